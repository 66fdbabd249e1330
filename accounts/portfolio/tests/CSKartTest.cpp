#include "PortfoyFixture.h"

#include "accounts/bank/BrBanka.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/CSBordroYaz.h"
#include "accounts/portfolio/CSKart.h"
#include "accounts/portfolio/CSListeler.h"
#include "controls/TarihEdit.h"
#include "history/ChLogBr.h"
#include "money/Money.h"
#include "report/ReportEngine.h"
#include "report/TemplateStore.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/HucreTiklama.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QMenu>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;
using test::S;
using test::kGun;

namespace {


using CSKartTest = test::PortfoyTest;

// The card view shows a paper with its history and changes nothing; the card
// with history corrects only the descriptive columns.
TEST_F(CSKartTest, TheViewChangesNothingAndTheCardCorrectsOnlyItsDescriptions)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 1, kGun);
    CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), p, kGun.addDays(1));
    CSBordroYaz(ctx, db, banka);

    TFormCSKGor gor(ctx, p[0]);
    EXPECT_EQ(gor.windowTitle(), S("Çek Senet Kartı"));
    EXPECT_EQ(gor.GridHareket->rowCount(), 2);
    EXPECT_EQ(gor.LblDurum->text(), S("Bankaya tahsil verildi"));
    EXPECT_TRUE(gor.EditBorclusu->isReadOnly());
    EXPECT_TRUE(gor.BtnKaydet->isHidden());
    EXPECT_EQ(gor.BtnIptal->text(), S("&Kapat"));

    TFormCSKart kart(ctx, p[0]);
    EXPECT_TRUE(kart.EditTutar->isReadOnly());
    EXPECT_TRUE(kart.EditVade->isReadOnly());
    EXPECT_TRUE(kart.EditCariKod->isReadOnly());
    EXPECT_FALSE(kart.BtnBankaSec->isEnabled()) << "a customer's paper keeps its drawer's bank";
    kart.EditBorclusu->setText(S("Mehmet Kaya"));
    kart.EditSeriNo->setText(S("XY-77"));
    kart.EditTutar->setText(S("5,00"));
    kart.BtnKaydet->click();
    EXPECT_EQ(kart.result(), QDialog::Accepted);
    const auto k = CSKartOku(db, p[0]);
    EXPECT_EQ(k->BORCLUSU, S("Mehmet Kaya"));
    EXPECT_EQ(k->SERI_NO, S("XY-77"));
    EXPECT_DOUBLE_EQ(k->TUTAR, 1000);
    EXPECT_EQ(k->SON_DURUMU, S("V"));

    // A user who may not change cards saves nothing.
    ctx.AktifKullanici.diger09 = S("N");
    TFormCSKart salt(ctx, p[0]);
    EXPECT_FALSE(salt.BtnKaydet->isEnabled());
}

// An own paper that no later slip has moved may be drawn on another account:
// the card stores the account picked beside its name ("Seç"). A customer's
// paper keeps its drawer's bank whatever a copy of its card says.
TEST_F(CSKartTest, TheCardStoresTheBankAccountItsPickerChose)
{
    BankaKaydet(db, {S("YB"), S("Yeni Banka"), S("Şube")}, true);
    hesap(S("300"), S("1"), S("YB"));

    const double kendi = kagitGir(QLatin1Char('1'), 1, kGun).at(0);
    TFormCSKart kart(ctx, kendi);
    kart.show();
    ASSERT_TRUE(kart.BtnBankaSec->isEnabled());
    test::UsttekiPencereyle([](QWidget* w) {
        auto* secici = qobject_cast<TFormBankaBr*>(w);
        if (!secici)
            return false;
        secici->konumlan(S("YB"), S("300"));
        secici->BtnSec->click();
        return true;
    });
    kart.BtnBankaSec->click();
    EXPECT_EQ(kart.EditBankaKod->text(), S("YB"));
    kart.BtnKaydet->click();
    EXPECT_EQ(kart.result(), QDialog::Accepted) << messages.lastText().toStdString();
    const auto k = CSKartOku(db, kendi);
    EXPECT_EQ(k->BANKA_KOD, S("YB"));
    EXPECT_EQ(k->HESAP_NO, S("300"));
    EXPECT_EQ(k->BANKA_ADI, S("Yeni Banka"));

    const double musteri = kagitGir(QLatin1Char('0'), 1, kGun).at(0);
    CSKartBilgisi kopya = *CSKartOku(db, musteri);
    kopya.BANKA_KOD = S("YB");
    kopya.HESAP_NO = S("300");
    kopya.SERI_NO = S("XY-78");
    CSKartDuzelt(ctx, db, kopya);
    const auto m = CSKartOku(db, musteri);
    EXPECT_EQ(m->SERI_NO, S("XY-78"));
    EXPECT_EQ(m->BANKA_KOD, S("ZB"));
    EXPECT_EQ(m->HESAP_NO, S("100"));
}

// The opening card offers the statuses its type and owner may take.
TEST_F(CSKartTest, TheOpeningCardOffersTheStatusesOfItsTypeAndOwner)
{
    struct Case {
        const char* tip;
        const char* sahip;
        QStringList harfler;
        bool yerPaneli;
    };
    for (const Case& c : {Case{"Ç", "M", {S("P"), S("C"), S("B"), S("V"), S("K"), S("9")}, true},
                          Case{"E", "M", {S("P"), S("C"), S("B"), S("V"), S("K"), S("R"), S("9")}, true},
                          Case{"Ç", "F", {S("P")}, false},
                          Case{"E", "F", {S("P"), S("C"), S("9")}, false}}) {
        CSKartBilgisi k;
        k.CS_TIP = S(c.tip);
        k.SAHIP = S(c.sahip);
        k.SON_DURUMU = S("P");
        TFormCSDevir f(ctx, k);
        QStringList harfler;
        for (int i = 0; i < f.CbDurum->count(); ++i)
            harfler << f.CbDurum->itemData(i).toString();
        EXPECT_EQ(harfler, c.harfler) << c.tip << c.sahip;
        EXPECT_EQ(f.PanelYer->isVisibleTo(&f), c.yerPaneli) << c.tip << c.sahip;
        EXPECT_EQ(f.CbDurum->currentText(), QString(c.sahip) == QLatin1String("F") && QString(c.tip) == QLatin1String("Ç")
                                                ? S("Kendi Çekimiz")
                                                : f.CbDurum->itemText(0));
    }
}

// "Cari  Seç Ctrl-C": Ctrl+C typed in the card's account field opens the
// account picker, not the field's copy.
TEST_F(CSKartTest, CtrlCInTheOpeningCardsAccountFieldOpensTheAccountPicker)
{
    CSKartBilgisi k;
    k.CS_TIP = S("Ç");
    k.SAHIP = S("M");
    k.SON_DURUMU = S("P");
    TFormCSDevir f(ctx, k);
    f.show();
    QApplication::setActiveWindow(&f);
    bool acildi = false;
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* d = qobject_cast<QDialog*>(w);
        if (!d || w == &f)
            return false;
        acildi = true;
        d->reject();
        return true;
    });
    f.EditCariKod->setFocus();
    QTest::keyClicks(f.EditCariKod, S("C"));
    QTest::keyClick(f.EditCariKod, Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(acildi);
}

// An opening card is refused without what its status needs and saved with
// its place; the opening history line carries the place.
TEST_F(CSKartTest, AnOpeningCardNeedsThePlaceItsStatusNames)
{
    struct Case {
        const char* durum;
        const char* yer;   // picked place (account or bank)
        const char* hesap; // the bank account picked with it
        QString mesaj;
    };
    for (const Case& c : {Case{"C", "", "", S("Cirolandığı Cari Kodu Seçilmelidir!")},
                          Case{"V", "", "", S("İlgili Banka Kodu Seçilmelidir!")},
                          Case{"C", "C2", "", {}},
                          Case{"V", "ZB", "100", {}},
                          Case{"K", "", "", {}}}) {
        messages.clear();
        const int once = say(S("CSKART"));
        CSKartBilgisi k;
        k.CS_TIP = S("Ç");
        k.SAHIP = S("M");
        k.SON_DURUMU = S("P");
        k.DOVIZ_KOD = S("TL");
        k.tutarVar = false;
        TFormCSDevir f(ctx, k);
        f.cariSecildi(S("C1"));
        static_cast<TTarihEdit*>(f.EditVade)->setTarih(kGun.addDays(20));
        f.EditTutar->setText(S("750,00"));
        f.CbDurum->setCurrentIndex(f.CbDurum->findData(S(c.durum)));
        f.yerSecildi(S(c.yer), S(c.hesap));
        f.findChild<QPushButton*>(S("BtnKaydet"))->click();
        if (!c.mesaj.isEmpty()) {
            EXPECT_EQ(messages.lastText(), c.mesaj) << c.durum;
            EXPECT_EQ(say(S("CSKART")), once) << c.durum;
            continue;
        }
        ASSERT_GT(f.sonuc, 0) << c.durum << " " << messages.texts().join(S(" | ")).toStdString();
        const auto kart = CSKartOku(db, f.sonuc);
        EXPECT_EQ(kart->SON_DURUMU, S(c.durum));
        EXPECT_EQ(kart->CIRO_CKOD, S(c.yer));
        EXPECT_EQ(kart->TEMTAHSP_NO, S(c.hesap));
        EXPECT_EQ(metin(S("SELECT HESAP_NO FROM CSBORAYR WHERE BORDRONO = 0 AND PORTFOYNO = :P"), {{S("P"), f.sonuc}}),
                  S(c.hesap))
            << c.durum;
    }
}

// The amounts follow the one typed and the rates.
TEST_F(CSKartTest, TheAmountsFollowTheBaseAndTheRates)
{
    struct Case {
        const char* baz;
        const char* doviz;
        double tl, usd, dvz, kur, usdKur;
        double beklenenTl, beklenenUsd, beklenenDvz;
    };
    for (const Case& c : {Case{"U", "TL", 0, 100, 0, 1, 30, 3000, 100, 3000},
                          Case{"U", "", 0, 100, 0, 1, 30, 3000, 100, 0},
                          Case{"T", "TL", 600, 0, 0, 1, 30, 600, 20, 600},
                          Case{"D", "EUR", 0, 0, 10, 35, 30, 350, 350.0 / 30, 10}}) {
        CSKartBilgisi k;
        k.PARA_BAZ = S(c.baz);
        k.DOVIZ_KOD = S(c.doviz);
        k.TUTAR = c.tl;
        k.TUTAR_USD = c.usd;
        k.TUTAR_DOVIZ = c.dvz;
        k.TL_KURDEGER = c.kur;
        k.TL_USDEGER = c.usdKur;
        // A card keeps the rates it has.
        CSTutarHesapla(ctx, db, k, kGun);
        EXPECT_NEAR(k.TUTAR, c.beklenenTl, 1e-9) << c.baz << c.doviz;
        EXPECT_NEAR(k.TUTAR_USD, c.beklenenUsd, 1e-9) << c.baz << c.doviz;
        EXPECT_NEAR(k.TUTAR_DOVIZ, c.beklenenDvz, 1e-9) << c.baz << c.doviz;
    }
}

// The slip list filters by slip and average due dates; the register by amount,
// dates, bank name and account prefix; the search fields find a card.
TEST_F(CSKartTest, TheListsFilterByDatesAndAmountsAndTheSearchFindsACard)
{
    const QList<double> ilk = kagitGir(QLatin1Char('0'), 2, kGun, 500);
    const QList<double> son = kagitGir(QLatin1Char('0'), 1, kGun.addDays(10), 2500);
    db.exec(S("UPDATE CSKART SET BANKA_ADI = 'Halkbank' WHERE PORTFOYNO = :P"), {{S("P"), son[0]}});

    struct BordroCase {
        QDate t1, t2, v1, v2;
        int bulunan;
    };
    for (const BordroCase& c : {BordroCase{kGun, kGun, {}, {}, 1}, BordroCase{kGun.addDays(1), {}, {}, {}, 1},
                                BordroCase{{}, {}, kGun.addDays(40), {}, 1}, BordroCase{{}, {}, {}, {}, 2},
                                BordroCase{kGun.addDays(11), {}, {}, {}, 0}}) {
        TFormBordroBr br(ctx, 0);
        static_cast<TTarihEdit*>(br.EditTarih1)->setTarih(c.t1);
        static_cast<TTarihEdit*>(br.EditTarih2)->setTarih(c.t2);
        static_cast<TTarihEdit*>(br.EditVade1)->setTarih(c.v1);
        static_cast<TTarihEdit*>(br.EditVade2)->setTarih(c.v2);
        br.BtnFiltrele->click();
        EXPECT_EQ(br.satirSayisi(), c.bulunan) << c.t1.toString().toStdString() << c.v1.toString().toStdString();
    }

    struct KayitCase {
        const char* ad;
        std::function<void(TFormCekSenBr&)> doldur;
        int bulunan;
    };
    const auto tarih = [](QWidget* e, const QDate& d) { static_cast<TTarihEdit*>(e)->setTarih(d); };
    for (const KayitCase& c : {KayitCase{"tutar alt", [](TFormCekSenBr& r) { r.EditTutar1->setText(S("1.000")); }, 1},
                               KayitCase{"tutar üst", [](TFormCekSenBr& r) { r.EditTutar2->setText(S("500")); }, 2},
                               KayitCase{"işlem tarihi", [&](TFormCekSenBr& r) { tarih(r.EditTarih1, kGun.addDays(5)); }, 1},
                               KayitCase{"vade", [&](TFormCekSenBr& r) { tarih(r.EditVade2, kGun.addDays(30)); }, 1},
                               KayitCase{"banka adı", [](TFormCekSenBr& r) { r.EditBankaAdi->setText(S("Halk")); }, 1},
                               KayitCase{"cari", [](TFormCekSenBr& r) { r.EditCariKod->setText(S("C")); }, 3}}) {
        TFormCekSenBr r(ctx, 0);
        c.doldur(r);
        r.BtnFiltrele->click();
        EXPECT_EQ(r.satirSayisi(), c.bulunan) << c.ad;
    }

    TFormCekSenBr r(ctx, 0);
    EXPECT_TRUE(r.ara(S("SERI_NO"), S("sr1")));
    EXPECT_EQ(r.portfoyNo(), ilk[1]);
    EXPECT_TRUE(r.ara(S("PORTFOYNO"), QString::number(son[0], 'f', 0)));
    EXPECT_EQ(r.portfoyNo(), son[0]);
    EXPECT_TRUE(r.ara(S("VADETARIH"), kGun.addDays(31).toString(Qt::ISODate)));
    EXPECT_EQ(r.portfoyNo(), ilk[1]);
    EXPECT_FALSE(r.ara(S("CARIKOD"), S("YOK")));
}

// The register finds a bank's name in Turkish case ("izmir" finds "İZMİR")
// and lists debtors in the Turkish alphabet (Ç after C, Ü after U, not after Z).
TEST_F(CSKartTest, TheRegisterMatchesAndSortsNamesInTurkish)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 6, kGun, 500);
    const QStringList borclular{S("Zeki"), S("Ümit"), S("Çelik"), S("Uğur"), S("Cem"), S("Dilek")};
    for (int i = 0; i < p.size(); ++i) {
        CSKartBilgisi k = *CSKartOku(db, p[i]);
        k.BORCLUSU = borclular[i];
        k.BANKA_ADI = i == 0 ? S("İZMİR BANKASI") : S("Halkbank");
        CSKartDuzelt(ctx, db, k);
    }

    TFormCekSenBr r(ctx, 0);
    r.EditBankaAdi->setText(S("izmir"));
    r.BtnFiltrele->click();
    EXPECT_EQ(r.satirSayisi(), 1);

    CSKayitFiltresi f;
    f.siralama = S("BORCLUSU");
    QVariantMap b;
    Query q(db, CSKayitSorgusu(db, f, b));
    q.bindAll(b).exec();
    QStringList sira;
    while (q.next())
        sira << q.str(S("BORCLUSU"));
    EXPECT_EQ(sira, (QStringList{S("Cem"), S("Çelik"), S("Dilek"), S("Uğur"), S("Ümit"), S("Zeki")}));
}

// The register's keys: Up and Down in a search field move the list, Insert
// on the list offers the new opening cards, Ctrl+Del deletes the current card
// after the question, and Enter in the picker takes the history line.
TEST_F(CSKartTest, TheRegistersKeysMoveOfferDeleteAndPick)
{
    QList<double> acilis;
    for (const char* seri : {"A-1", "A-2", "A-3"}) {
        CSKartBilgisi k;
        k.CS_TIP = S("Ç");
        k.SAHIP = S("M");
        k.CARIKOD = S("C1");
        k.VADETARIH = kGun.addDays(40);
        k.TUTAR = 1500;
        k.TUTAR_DOVIZ = 1500;
        k.DOVIZ_KOD = S("TL");
        k.SERI_NO = S(seri);
        k.SON_DURUMU = S("P");
        k.TARIH = kGun.addDays(-5);
        acilis << CSDevirKaydet(ctx, db, k);
    }
    TFormCekSenBr r(ctx, 0);
    r.show();
    QApplication::setActiveWindow(&r);
    r.listeyiAc(acilis[0]);
    for (QLineEdit* e : {r.EditAraPortfoy, r.EditAraCariKod, r.EditAraSeriNo}) {
        r.listeyiAc(acilis[0]);
        e->setFocus();
        QTest::keyClick(e, Qt::Key_Down);
        QTest::keyClick(e, Qt::Key_Down);
        EXPECT_EQ(r.portfoyNo(), acilis[2]) << e->objectName().toStdString();
        QTest::keyClick(e, Qt::Key_Up);
        EXPECT_EQ(r.portfoyNo(), acilis[1]) << e->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), e);
    }

    r.Grid->setFocus();
    QTest::keyClick(r.Grid, Qt::Key_Insert);
    EXPECT_TRUE(r.MenuYeni->isVisible());
    r.MenuYeni->close();

    // Answered No, the card stays; answered Yes, it goes.
    const int once = say(S("CSKART"));
    messages.answer(MsgNo);
    QTest::keyClick(r.Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(say(S("CSKART")), once);
    messages.answer(MsgYes);
    QTest::keyClick(r.Grid, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(say(S("CSKART")), once - 1);
    EXPECT_FALSE(CSKartOku(db, acilis[1]).has_value());

    TFormCekSenBr secici(ctx, 1);
    secici.show();
    secici.listeyiAc(acilis[2]);
    secici.Grid->setFocus();
    QTest::keyClick(secici.Grid, Qt::Key_Return);
    EXPECT_EQ(secici.result(), int(QDialog::Accepted));
    EXPECT_EQ(secici.secim, 0); // the opening line's slip number
}

// The slip list's keys: the slip number search locates as it is typed,
// Insert on the list offers the new slips, Delete deletes the current slip
// after the question.
TEST_F(CSKartTest, TheSlipListsKeysSearchOfferAndDelete)
{
    kagitGir(QLatin1Char('0'), 1, kGun);
    const double ilk = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    kagitGir(QLatin1Char('0'), 1, kGun);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    TFormBordroBr br(ctx, 0);
    br.show();
    QApplication::setActiveWindow(&br);
    ASSERT_TRUE(br.bordroyaGit(ilk));
    auto* ara = br.findChild<QLineEdit*>(S("EditAraHrkNo"));
    ara->setFocus();
    QTest::keyClicks(ara, QString::number(qRound64(no)));
    EXPECT_EQ(br.bordroNo(), no);
    QTest::keyClick(ara, Qt::Key_Up);
    EXPECT_EQ(br.bordroNo(), ilk);
    QTest::keyClick(ara, Qt::Key_Down);
    EXPECT_EQ(br.bordroNo(), no);
    br.Grid->setFocus();
    QTest::keyClick(br.Grid, Qt::Key_Insert);
    EXPECT_TRUE(br.MenuYeni->isVisible());
    br.MenuYeni->close();
    messages.answer(MsgNo);
    QTest::keyClick(br.Grid, Qt::Key_Delete);
    EXPECT_EQ(messages.lastText(), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(say(S("CSBORDRO")), 2);
    messages.answer(MsgYes);
    QTest::keyClick(br.Grid, Qt::Key_Delete);
    EXPECT_EQ(say(S("CSBORDRO")), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CSBORDRO WHERE BORDRONO = :B"), {{S("B"), no}}), 0);
}

// A slip's history lists the papers of that slip, found by its slip number,
// not the papers whose portfolio number happens to equal the slip's number.
TEST_F(CSKartTest, TheSlipHistoryListsTheSlipsOwnPapers)
{
    const QList<double> ilk = kagitGir(QLatin1Char('0'), 2, kGun);
    const QList<double> ikinci = kagitGir(QLatin1Char('0'), 2, kGun);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    ctx.AktifKullanici.u_type = S("A");
    std::unique_ptr<TFormChLogBr> f(ShowChangeLog(ctx, S("CSBORDRO"), no));
    ASSERT_TRUE(f);
    f->openLines();
    QList<double> kagitlar;
    const int kol = f->QAyr->columnOf(S("PORTFOYNO"));
    ASSERT_GE(kol, 0);
    for (int r = 0; r < f->QAyr->rowCount(); ++r)
        kagitlar << f->QAyr->index(r, kol).data().toDouble();
    std::sort(kagitlar.begin(), kagitlar.end());
    QList<double> beklenen = ikinci;
    std::sort(beklenen.begin(), beklenen.end());
    EXPECT_EQ(kagitlar, beklenen) << "first slip's papers: " << ilk.size();
}

// "Kayıt Geçmişi" of the slip list: the save and the delete of a slip are in
// its history, head and lines.
TEST_F(CSKartTest, TheSlipHistoryHoldsItsSaveAndDelete)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 2, kGun);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CLOG_CSBORDRO WHERE BORDRONO = :B AND LOG_STATE = 0"), {{S("B"), no}}), 1);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CLOG_CSBORAYR WHERE BORDRONO = :B AND LOG_STATE = 0"), {{S("B"), no}}), 2);
    CSBordroSil(ctx, db, no);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CLOG_CSBORDRO WHERE BORDRONO = :B AND LOG_STATE = 2"), {{S("B"), no}}), 1);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CLOG_CSBORAYR WHERE BORDRONO = :B AND LOG_STATE = 2"), {{S("B"), no}}), 2);
    TFormBordroBr br(ctx, 0);
    EXPECT_TRUE(br.BtnGecmis->isEnabled());
}

// "&Yazdır" of a saved slip: its head, counterpart, one row per paper and the total.
TEST_F(CSKartTest, TheSlipPrintShowsTheHeadThePapersAndTheTotal)
{
    db.exec(S("UPDATE CARI SET FIRMA_ADI = 'Ayşe Yılmaz', ILI = 'Kocaeli', TEL1 = '0262 555' WHERE CARI_KOD = 'C1'"));
    kagitGir(QLatin1Char('0'), 2, kGun, 1250);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    const report::Document d = report::Render(CSBordroRaporu(db, no));
    const QString sayfa = d.texts(1).join(QLatin1Char('|'));
    for (const QString& t : {S("ÇEK/SENET BORDROSU"), S("Çek Giriş"), S("Ayşe Yılmaz"), S("Kocaeli"), S("0262 555"),
                             S("SR0"), S("SR1"), S("2.500,00")})
        EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();
    const auto b = CSBordroOku(db, no);
    TFormCSBordroHrk f(ctx, *b);
    EXPECT_TRUE(f.BtnYazdir->isEnabled());
    EXPECT_TRUE(f.BtnDizaynli->isEnabled());
    EXPECT_TRUE(f.findChild<QPushButton*>(S("BtnMakbuzDizayn")));
    TFormCSBordroHrk yeni(ctx, bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun));
    EXPECT_FALSE(yeni.BtnDizaynli->isEnabled()) << "a slip prints once it is saved";
}

// The slip print shows its papers' amounts and the total in the working
// year's money format: whole lira up to 2004.
TEST_F(CSKartTest, TheSlipPrintShowsTheWorkingYearsMoney)
{
    kagitGir(QLatin1Char('0'), 2, kGun, 1250.28);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    for (const auto& [yil, satir, toplam] :
         {std::tuple{"2004", "1.250", "2.501"}, std::tuple{"2005", "1.250,28", "2.500,56"}}) {
        SCOPED_TRACE(yil);
        ctx.CalismaYili = QLatin1String(yil);
        SetupMoneyFormats(ctx);
        const QStringList sayfa = report::Render(CSBordroRaporu(db, no)).texts(1);
        EXPECT_EQ(sayfa.count(QLatin1String(satir)), 2) << sayfa.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(sayfa.contains(QLatin1String(toplam))) << sayfa.join(QLatin1Char('|')).toStdString();
    }
}

// "Dizaynlı Yaz": the built-in layout while no template is stored, then the
// stored "CSBORDRO" template; both give each paper's amount in words.
TEST_F(CSKartTest, TheDesignedSlipPrintsTheStoredTemplateWithAmountsInWords)
{
    db.exec(S("UPDATE CARI SET FIRMA_ADI = 'Ayşe Yılmaz' WHERE CARI_KOD = 'C1'"));
    kagitGir(QLatin1Char('0'), 2, kGun, 1250);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    const auto metin = [&] {
        return report::Render(DizaynliCSBordro(ctx, db, no)).texts(1).join(QLatin1Char('|'));
    };
    QString sayfa = metin();
    for (const QString& t : {S("ÇEK/SENET BORDROSU"), S("Ayşe Yılmaz"), S("2.500,00"), S("1.250,00"), S("Yalnız"),
                             S("BinİkiYüzElli"), S("İkiBinBeşYüz"), S("SR1")})
        EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();

    RegisterCSBordroSablonu();
    const report::TemplateHolder* h = report::FindTemplateHolder(SablonCSBordro);
    ASSERT_TRUE(h);
    report::Report tasarim = h->builtIn();
    tasarim.detail.add(report::Label(0, 45, 80, 5, S("TASARIMLI BORDRO")));
    int surum = 0;
    report::SaveStoredTemplate(db, *h, report::SaveReportTemplate(tasarim, S("Bordro")), surum);
    sayfa = metin();
    for (const QString& t : {S("TASARIMLI BORDRO"), S("BinİkiYüzElli"), S("SR0")})
        EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();
    // The designer's sample is the latest slip.
    EXPECT_EQ(h->data(db, {}).pipelines.size(), 2);
}

// The paper typed on a slip and the paper's card take no more in a text
// field than its column of CSKART holds.
TEST_F(CSKartTest, TheCardsFieldsTakeNoMoreThanTheirColumns)
{
    const std::map<QString, QString> alanlar{
        {S("EditCariKod"), S("CSKART.CARIKOD")},     {S("EditBorclusu"), S("CSKART.BORCLUSU")},
        {S("EditSeriNo"), S("CSKART.SERI_NO")},      {S("EditDoviz"), S("CSKART.DOVIZ_KOD")},
        {S("EditBankaKod"), S("CSKART.BANKA_KOD")}, {S("EditBankaAdi"), S("CSKART.BANKA_ADI")},
        {S("EditHesapNo"), S("CSKART.HESAP_NO")},   {S("EditMuhabir"), S("CSKART.MUHABIR")},
        {S("EditKesideYer"), S("CSKART.KESIDEYER")}, {S("EditKefil1"), S("CSKART.KEFIL_1")},
        {S("EditKefil2"), S("CSKART.KEFIL_2")},     {S("EditTutar"), {}},
        {S("EditTutarUsd"), {}},                    {S("EditTutarDvz"), {}},
        {S("EditKurDeger"), {}},                    {S("EditUsdKur"), {}},
        {S("EditPul"), {}}};
    const QList<double> p = kagitGir(QLatin1Char('0'), 1, kGun);
    const CSSatir s = CSYeniKagit(ctx, db, bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun), {});
    const std::unique_ptr<QWidget> pencereler[] = {
        std::make_unique<TFormCekSenet>(ctx, s, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi")),
        std::make_unique<TFormCSKart>(ctx, p[0])};
    for (const std::unique_ptr<QWidget>& w : pencereler) {
        SCOPED_TRACE(w->objectName().toStdString());
        const QStringList farklar = test::UzunlukFarklari(w.get(), db, alanlar);
        EXPECT_TRUE(farklar.isEmpty()) << farklar.join(S("\n")).toStdString();
    }
}

// The card's correction and the register's delete check the cheque right
// themselves, whichever window calls them: a letter that does not change
// (delete) is refused and the card stays as it was.
TEST_F(CSKartTest, TheCardServicesCheckTheChequeRightThemselves)
{
    struct Durum {
        const char* harf;
        bool duzeltir, siler;
    };
    for (const Durum d : {Durum{"N", false, false}, Durum{"D", true, false}, Durum{"Y", true, true}}) {
        SCOPED_TRACE(d.harf);
        ctx.AktifKullanici.diger09 = S("Y");
        CSKartBilgisi k;
        k.CS_TIP = S("Ç");
        k.SAHIP = S("M");
        k.CARIKOD = S("C1");
        k.VADETARIH = kGun.addDays(40);
        k.TUTAR = k.TUTAR_DOVIZ = 1500;
        k.DOVIZ_KOD = S("TL");
        k.SERI_NO = S("H-1");
        k.SON_DURUMU = S("P");
        k.TARIH = kGun.addDays(-5);
        const double no = CSDevirKaydet(ctx, db, k);
        ctx.AktifKullanici.diger09 = S(d.harf);
        CSKartBilgisi kopya = *CSKartOku(db, no);
        kopya.SERI_NO = S("H-2");
        if (d.duzeltir)
            EXPECT_NO_THROW(CSKartDuzelt(ctx, db, kopya));
        else
            EXPECT_THROW(CSKartDuzelt(ctx, db, kopya), IslemReddi);
        EXPECT_EQ(CSKartOku(db, no)->SERI_NO, d.duzeltir ? S("H-2") : S("H-1"));
        if (d.siler)
            EXPECT_NO_THROW(CSKartSil(ctx, db, no));
        else
            EXPECT_THROW(CSKartSil(ctx, db, no), IslemReddi);
        EXPECT_EQ(CSKartOku(db, no).has_value(), !d.siler);
    }
}

// The opening card's save checks the cheque right itself: a letter that does
// not add is refused and no card is made.
TEST_F(CSKartTest, TheOpeningCardsSaveChecksTheChequeRightItself)
{
    for (const char* harf : {"H", "O", ""}) {
        SCOPED_TRACE(harf);
        ctx.AktifKullanici.diger09 = S(harf);
        CSKartBilgisi k;
        k.CS_TIP = S("Ç");
        k.SAHIP = S("M");
        k.CARIKOD = S("C1");
        k.VADETARIH = kGun.addDays(40);
        k.TUTAR = k.TUTAR_DOVIZ = 1500;
        k.DOVIZ_KOD = S("TL");
        k.SERI_NO = S("R-1");
        k.SON_DURUMU = S("P");
        k.TARIH = kGun.addDays(-5);
        EXPECT_THROW(CSDevirKaydet(ctx, db, k), IslemReddi);
        Query q(db, S("SELECT COUNT(*) FROM CSKART WHERE SERI_NO='R-1'"));
        q.exec();
        q.next();
        EXPECT_EQ(q.value(0).toInt(), 0);
    }
}

} // namespace
