#include "WorkOrderFixture.h"
#include "testsupport/KayitKorumaSupport.h"
#include "workshop/attendance/CalismaKarti.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/attendance/forms/WorkControl.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QLineEdit>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the work order's save, as its window
// makes it, and the campaign's and the daily work control card's saves,
// given the copy their windows hold, leave every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

class IsEmriKayitKorumaTest : public test::WorkOrderTest {
public:
    using test::WorkOrderTest::ctx;
    using test::WorkOrderTest::db;
    using test::WorkOrderTest::messages;
    using test::WorkOrderTest::validRow;
};

using Yer = test::KorunanYer<IsEmriKayitKorumaTest>;
const QDate kGun(2026, 3, 10);

QVariant isEmriKur(IsEmriKayitKorumaTest& t)
{
    QVariantMap row = t.validRow();
    row[QStringLiteral("ACIKLAMA")] = QStringLiteral("not");
    EXPECT_EQ(IsEmriKaydet(t.db, t.ctx, row, true, 0), KayitSonucu::Kaydedildi);
    return row.value(QStringLiteral("IS_EMRI_NO"));
}

std::function<void(bool)> isEmriAc(IsEmriKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormIsEmri>(t.ctx);
    f->yeniBaslatma();
    f->show();
    f->isemriac(no.toString());
    return [&t, f](bool degistir) {
        if (degistir) {
            auto* e = f->findChild<QLineEdit*>(QStringLiteral("EdAciklama"));
            e->setFocus();
            e->selectAll();
            e->insert(QStringLiteral("yeni not")); // an edit as the user's typing makes it
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant kampanyaKur(IsEmriKayitKorumaTest& t)
{
    QVariantMap k = KampIEYeni(t.db);
    k[QStringLiteral("ADI")] = QStringLiteral("BAHAR");
    // A start stored with its hour: a save that shows only the day keeps it.
    k[QStringLiteral("KAMPBASTRH")] = QDateTime(kGun.addDays(-2), QTime(10, 30, 13));
    KampIEKaydet(t.db, k);
    return k.value(QStringLiteral("SNO"));
}

// The campaign opened in its window and saved with "Kaydet"; the changed
// field is its name, typed.
std::function<void(bool)> kampanyaAc(IsEmriKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormKampIEYaz>(t.ctx, no.toDouble());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EdAdi->setFocus();
            QTest::keyClicks(f->EdAdi, QStringLiteral(" YAZ"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant calismaKur(IsEmriKayitKorumaTest& t)
{
    CalismaKarti k;
    k.PER_KOD = QStringLiteral("P1");
    k.TARIH = kGun;
    return CalismaKartiKaydet(t.db, k);
}

// The card shown in its window and saved with "Kartı Kaydet"; the changed
// field is the paid break, clicked.
std::function<void(bool)> calismaAc(IsEmriKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormWorkControl>(t.ctx);
    f->show();
    f->git(no.toDouble());
    return [&t, f](bool degistir) {
        const qsizetype onceki = t.messages.texts().size();
        if (degistir)
            QTest::mouseClick(f->CbMola, Qt::LeftButton, {}, QPoint(4, f->CbMola->height() / 2));
        f->findChild<QPushButton*>(QStringLiteral("BtnKaydet"))->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        // A work order closed by another operation is no longer saved from its
        // card; what its closing writes is kept as any other column.
        {"İş emri", {{"ISEMRI", "IS_EMRI_NO=:K", "IS_EMRI_NO"}}, {}, isEmriKur, isEmriAc, {},
         {QStringLiteral("ACIKLAMA")}, {QStringLiteral("KAPANDI"), QStringLiteral("IPTAL")},
         {QStringLiteral("VURUK"), QStringLiteral("CIZIK"), QStringLiteral("PAS"), QStringLiteral("BOYA_HATA")}},
        {"Kampanya", {{"KAMPIE", "SNO=:K", "SNO"}}, {}, kampanyaKur, kampanyaAc, {}, {QStringLiteral("ADI")}, {},
         {QStringLiteral("DETAYLI")}},
        // The card's hours are its lines' totals and its transfer mark is
        // cleared: the save writes them.
        {"Günlük çalışma kontrol kartı",
         {{"PERWORKM", "KONT_KART_NO=:K", "KONT_KART_NO"}},
         {QStringLiteral("AKTARILDI"), QStringLiteral("VERIMLI_SAAT"), QStringLiteral("CALIS_SAAT"),
          QStringLiteral("SATILAN_SAAT")},
         calismaKur,
         calismaAc,
         {},
         {QStringLiteral("UCRETLI_MOLA")},
         {}},
    };
    return l;
}

TEST_F(IsEmriKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
