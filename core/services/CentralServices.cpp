#include "services/CentralServices.h"

#include "connection/ConnectionModule.h"
#include "db/Schema.h"
#include "db/udbconn.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

#include <QApplication>

namespace tornaly {

QDateTime SunucuTarihSaat(const Db& db)
{
    return ServerNow(db);
}

QDate SunucuTarih(const Db& db)
{
    return SunucuTarihSaat(db).date();
}

bool MerkezBaglan(const SessionContext& ctx)
{
    // An open central connection is shared by every window: it is reused,
    // never reopened, so that no form loses the connection another one holds.
    const Db open = DBConn().dbMerkez();
    if (open.isValid() && open.isOpen())
        return true;
    ConnectionProfile& p = DBConn().MerkezProfile;
    if ((p.backend == Backend::SQLite && p.filePath.isEmpty()) ||
        (p.backend == Backend::PostgreSQL && p.database.isEmpty()))
        return false;
    // Labelled now, with the dealer code and the login of this session.
    p.applicationName = MerkezBaglantiEtiketi(ctx.UretBKod, ctx.AktifKullanici.login);
    try {
        const Db central = DBConn().openMerkez();
        // A centre made by an earlier version of the program gets the tables
        // and columns this one reads before any window uses it.
        ApplyMigrations(central, DatabaseKind::Central);
        return central.isOpen();
    } catch (const DbError& e) {
        LogDbError(e);
        Db::close(TDBConn::MerkezName);
        return false;
    }
}

Db MerkezBaglantisi(const SessionContext& ctx)
{
    Db central = Db::attach(TDBConn::MerkezName);
    if (!(central.isValid() && central.isOpen()) && MerkezBaglan(ctx))
        central = Db::attach(TDBConn::MerkezName);
    return central.isValid() && central.isOpen() ? central : Db();
}

bool MerkezBaglantiSor(const SessionContext& ctx, const Db& central)
{
    if (central.isValid() && central.isOpen())
        return true;
    if (AskYesNoCancel(QStringLiteral("Merkez servera bağlanılsın mı?")) == MsgYes)
        return MerkezBaglan(ctx);
    return false;
}

void CariMesajKontrol(SessionContext& ctx, const Db& db, const QString& CARI_KOD, const QString& name)
{
    if (ctx.CariMsgVar != QLatin1String("1"))
        return;
    const QString note = SqlLookup(db, QStringLiteral("SELECT ACIKLAMA FROM CARI WHERE CARI_KOD=:KOD"),
                                   CARI_KOD)
                             .toString();
    if (note.trimmed().isEmpty())
        return;
    if (!AskYesNo(name + QStringLiteral(" ile İlgili Mesaj Var. Görmek İstiyormusunuz?")))
        return;
    Messages().show(MsgIcon::None, note, MsgOk, MsgOk, QString());
    const RoutineOpener hareketler = Targets().routine(QLatin1String(entry::CariHareketGoster));
    if (!hareketler)
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::CariHareketGoster);
    r.ctx = &ctx;
    r.owner = QApplication::activeWindow();
    r.key = CARI_KOD;
    hareketler(r);
}

} // namespace tornaly
