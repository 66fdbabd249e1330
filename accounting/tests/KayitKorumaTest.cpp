#include "MuhFixture.h"
#include "accounting/chart/HesapKarti.h"
#include "accounting/chart/HesapPlani.h"
#include "accounting/chart/MasMer.h"
#include "accounting/ledger/ElleFis.h"
#include "accounting/ledger/MuhFisGir.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the hand-typed ledger voucher's save,
// given the copy its window holds, and the chart card's and the cost-centre
// card's windows' "Sakla" leave every column they do not show and every
// column other operations write as stored, and refuse a copy older than the
// stored one.

using namespace tornaly;
using namespace tornaly::accounting;

namespace {

using tornaly::text::S;

class MuhKayitKorumaTest : public tornaly::accounting::test::MuhTest {
public:
    using tornaly::accounting::test::MuhTest::db;
    using tornaly::accounting::test::MuhTest::ctx;
    using tornaly::accounting::test::MuhTest::messages;
    SessionContext kisi() const { return muhasebeci(); }
};

using Yer = tornaly::test::KorunanYer<MuhKayitKorumaTest>;
const QDate kGun(2026, 5, 4);

QVariant elleFisKur(MuhKayitKorumaTest& t)
{
    ElleFis f;
    f.TARIH = kGun;
    f.TUR = QLatin1Char('C');
    f.ACIKLAMA = S("Kasa tahsilatı");
    f.satirlar = {ElleFisSatiri{S("100.01"), S("Kasaya giren"), 118, 0},
                  ElleFisSatiri{S("120.01"), S("Müşteriden"), 0, 100},
                  ElleFisSatiri{S("391.01"), S("KDV"), 0, 18}};
    EXPECT_EQ(ElleFisKaydet(t.kisi(), t.db, f), FisKontrolSonucu::Kabul);
    return f.FISNO;
}

// The voucher opened in its window and saved with its "Sakla"; the changed
// field is the first line's note, typed in its cell.
std::function<void(bool)> elleFisAc(MuhKayitKorumaTest& t, const QVariant& no)
{
    auto kisi = std::make_shared<SessionContext>(t.kisi());
    auto f = std::shared_ptr<TFormMuhFisGir>(new TFormMuhFisGir(*kisi, *ElleFisOku(*kisi, t.db, no.toDouble())),
                                             [kisi](TFormMuhFisGir* p) { delete p; });
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            const QTableWidgetItem* i = f->GridSatir->item(0, TFormMuhFisGir::K_ACIKLAMA);
            tornaly::test::HucreyeYaz(f->GridSatir, 0, TFormMuhFisGir::K_ACIKLAMA,
                                      i && i->text() == QLatin1String("yeni not") ? S("diger not") : S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        tornaly::test::PencereReddiniAt(t.messages, onceki);
    };
}

QVariant hesapKur(MuhKayitKorumaTest& t)
{
    // an account of the fixture's chart, its balance and balance-sheet kinds
    // chosen on its card
    HesapKaydi h = *HesapOku(t.db, S("120.01"));
    h.BAKIYETIP = S("B");
    h.BILANCOTIP = S("A");
    HesapKaydet(t.db, HesapParametreleriOku(t.db), h, false);
    return S("120.01");
}

// Types `metin` into a field of a card's window as the clerk does, over what
// it holds, and presses its "Sakla".
void pencereyeYaz(MuhKayitKorumaTest& t, QLineEdit* e, QPushButton* sakla, const QString& metin)
{
    if (e) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, e->text() == metin ? metin + QStringLiteral(" 2") : metin);
    }
    const qsizetype onceki = t.messages.texts().size();
    sakla->click();
    tornaly::test::PencereReddiniAt(t.messages, onceki);
}

// The account opened in its card's window and saved with its "Sakla"; the
// changed field is its note, typed.
std::function<void(bool)> hesapAc(MuhKayitKorumaTest& t, const QVariant& kod)
{
    auto f = std::make_shared<TFormHesapKarti>(t.ctx, kod.toString(), 120, S("01"), QString(), false);
    f->show();
    return [&t, f](bool degistir) { pencereyeYaz(t, degistir ? f->EditAciklama : nullptr, f->BtnSakla, S("yeni not")); };
}

QVariant masMerKur(MuhKayitKorumaTest& t)
{
    MasrafMerkezi m{S("MM1"), S("Atölye")};
    MasrafMerkeziKaydet(t.db, m, true);
    return m.MASRAFM_KOD;
}

// The cost centre opened in its card's window and saved with its "Sakla";
// the changed field is its name, typed.
std::function<void(bool)> masMerAc(MuhKayitKorumaTest& t, const QVariant& kod)
{
    auto f = std::make_shared<TFormMasMerKarti>(t.ctx, kod.toString(), false);
    f->show();
    return [&t, f](bool degistir) { pencereyeYaz(t, degistir ? f->EditAdi : nullptr, f->BtnSakla, S("Boya")); };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Elle muhasebe fişi",
         {{"FIS", "FISNO=:K", "FISNO"}, {"FISAYR", "FISNO=:K", "SIRANO"}},
         // a changed voucher's lines are written again from the window's
         // copy with new line ids: this save takes only vouchers typed by
         // hand (a document's voucher is refused), whose lines nothing but
         // this window writes
         {S("UPD_USER"), S("FA_ID")},
         elleFisKur,
         elleFisAc,
         {},
         {S("ACIKLAMA")},
         // a document's voucher is not changed by hand; a currency code
         // names a stored rate; the chart levels follow the line's code; the
         // cost centre, document and currency columns are written by the
         // documents' postings only, never on a voucher typed by hand
         {S("ENT_TIP"), S("ENT_REF_NO"), S("ENT_REF_TIP"), S("DOVIZ_KOD"), S("TALI"), S("DETAY"), S("MASRAFM_KOD"),
          S("BELGENO"), S("BELGE_TUR"), S("BELGE_NO"), S("GRUP1_KOD"), S("MIKTAR"), S("TL_DEGERI"), S("DVZ_ALACAK"),
          S("DVZ_BORC"),
          // a line stands on one side
          S("BORC"), S("ALACAK")}},
        {"Hesap planı kartı", {{"HSPLAN", "HKOD=:K", "HKOD"}}, {}, hesapKur, hesapAc, {}, {S("ACIKLAMA")},
         // the code's parts and the level are what the card shows and builds
         {S("KEBIR"), S("MUAVIN"), S("TALI"), S("DETAY"), S("MASRAFM_KOD"), S("KURFHSP_KOD")}},
        {"Masraf merkezi kartı", {{"MASRAFMR", "MASRAFM_KOD=:K", "MASRAFM_KOD"}}, {}, masMerKur, masMerAc, {},
         {S("MASRAFM_ADI")}, {}},
    };
    return l;
}

TEST_F(MuhKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    tornaly::test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
