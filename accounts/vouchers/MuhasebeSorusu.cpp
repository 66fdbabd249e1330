/*
 * Decides whether saved documents go to accounting, opens the accounting voucher list on a
 * document's voucher, and guards the delete of documents that may already be posted.
 * KayittanSonraMuhasebele combines the user's diger10 right with the transfer switch read by
 * MuhasebelensinMi before calling MuhasebeEntegre. MuhasebesizBelgeyiSil checks the posting mark
 * twice: first from the caller's read, then under a row lock inside one transaction, before it
 * runs the caller's delete.
 */
#include "accounts/vouchers/MuhasebeSorusu.h"

#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "services/BelgeKilidi.h"
#include "sql/SqlHelpers.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"

#include <QWidget>

namespace tornaly::accounts {

bool MuhasebelensinMi(const Db& db, QChar belgeTuru, QChar kagitTipi)
{
    // Only Aktarma refuses without asking. Sor returns the user's answer, and Aktar falls through
    // to true.
    switch (MuhasebeAktarimSecimi(db, belgeTuru, kagitTipi)) {
    case MuhasebeAktarimi::Aktarma:
        return false;
    case MuhasebeAktarimi::Sor:
        return AskYesNo(QStringLiteral("Muhasebe Kaydı Yapılsın mı?"));
    case MuhasebeAktarimi::Aktar:
        break;
    }
    return true;
}

bool KayittanSonraMuhasebele(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek)
{
    // The posting is offered to the accounting right alone.
    if (ctx.AktifKullanici.diger10 != QLatin1String("Y") || !MuhasebelensinMi(db, istek.belgeTuru))
        return false;
    MuhasebeEntegre(ctx, db, istek);
    return true;
}

bool MuhasebeAcilabilir(const SessionContext& ctx)
{
    // Every letter but "H", as the main window's "Muhasebe" opens the voucher list.
    return ctx.AktifKullanici.diger10 != QLatin1String("H") &&
           Targets().isRegistered(QLatin1String(entry::TFormMuhFisBr));
}

void MuhasebeFisiniAc(SessionContext& ctx, QWidget* owner, double fisNo)
{
    const FormFactory yap = Targets().form(QLatin1String(entry::TFormMuhFisBr));
    // Nothing opens when the browse form is not registered, when the voucher number is zero or
    // negative (not posted), or when the user lacks the right.
    if (!yap || fisNo <= 0 || !MuhasebeAcilabilir(ctx))
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::TFormMuhFisBr);
    r.ctx = &ctx;
    r.owner = owner;
    // The key has no decimals, so a voucher number of 1234.0 is passed as "1234".
    r.key = QString::number(fisNo, 'f', 0);
    if (QWidget* w = yap(r))
        w->show();
}

void BelgeninMuhasebeFisiniAc(SessionContext& ctx, const Db& db, QWidget* owner, const QString& fisSorgusu,
                              const QVariant& belgeNo)
{
    // A lookup value that converts to 0 reaches MuhasebeFisiniAc, which then opens nothing.
    MuhasebeFisiniAc(ctx, owner, SqlLookup(db, fisSorgusu, belgeNo).toDouble());
}

void MuhasebesizBelgeyiSil(const SessionContext& ctx, const Db& db, const SilinecekBelge& belge,
                           const std::function<void()>& sil)
{
    const QString aktarildi = QStringLiteral("Bu Hareketin Muhasebe Kayıt Fişi Var. Silinemez.");
    // This first check uses the mark as the caller read it, so the refusal comes before any
    // transaction is opened.
    if (MuhasebelesmisMi(belge.fisNo))
        throw IslemReddi(aktarildi, MsgIcon::Warning);
    if (IsDateLocked(ctx, false, belge.tarih))
        throw IslemReddi(QStringLiteral("İlgili tarih için işlem yapılamaz!"), MsgIcon::Warning);
    Transaction tx(db);
    // The head row is read again with the dialect's row-lock suffix, so a posting made since the
    // caller's read is still caught.
    Query kilit(db, QStringLiteral("SELECT FIS_NO FROM ") + belge.yer.tablo + QStringLiteral(" WHERE ") +
                        belge.yer.kosul + db.dialect().rowLockSuffix());
    kilit.bindAll(belge.yer.anahtar).exec();
    // When no head row is found there is no refusal, and the delete still runs.
    if (kilit.next() && MuhasebelesmisMi(kilit.value(QStringLiteral("FIS_NO"))))
        throw IslemReddi(aktarildi, MsgIcon::Warning);
    // The lock query is finished before `sil` issues its own statements; the commit after the
    // delete ends the transaction.
    kilit.finish();
    sil();
    tx.commit();
}

} // namespace tornaly::accounts
