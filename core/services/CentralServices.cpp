#include "services/CentralServices.h"

#include "connection/ConnectionModule.h"
#include "db/Schema.h"
#include "db/udbconn.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

#include <QApplication>
#include <QRegularExpression>

#include <algorithm>

namespace tornaly {

QDateTime SunucuTarihSaat(const Db& db)
{
    return ServerNow(db);
}

QDate SunucuTarih(const Db& db)
{
    return SunucuTarihSaat(db).date();
}

namespace {

// Whether the centre lacks a table, column or function this program reads:
// its stored versions are read first, so that a login without the right to
// create anything connects to a centre that is up to date.
bool MerkezGeride(const Db& db)
{
    if (!db.dialect().tableExists(db, QStringLiteral("SCHEMA_SURUM")))
        return true;
    static const QRegularExpression fonksiyonAdi(QStringLiteral("FUNCTION\\s+(\\w+)\\s*\\("));
    for (const QString& komut : db.dialect().caseFoldingFunctions()) {
        const QRegularExpressionMatch m = fonksiyonAdi.match(komut);
        if (m.hasMatch() &&
            SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM pg_proc WHERE proname = :N"), m.captured(1).toLower())
                    .toInt() == 0)
            return true;
    }
    for (const QString& modul : SchemaRegistry::modules(DatabaseKind::Central)) {
        int son = 0;
        for (const SchemaStep& adim : schemaSteps(modul, db.backend()))
            son = std::max(son, adim.version);
        if (SchemaVersion(db, modul) < son)
            return true;
    }
    return false;
}

} // namespace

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
        if (MerkezGeride(central))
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
