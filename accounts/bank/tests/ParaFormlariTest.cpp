// The money windows as the clerk drives them by keyboard: the keys of the
// cash slip list, the cash list, the bank voucher list, the current-account
// voucher list and the bank window, the rate pickers of the
// cash entry, the base cell of a bank voucher line, and the account row an
// invoice paid through the bank leaves.
#include "accounts/AccountsSchema.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cash/BrMFis.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/bank/BrBnkHrk.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "controls/SayiAlani.h"
#include "currency/KurDeger.h"
#include "currency/dovizk.h"
#include "services/MuhasebeHesapSec.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <map>
#include <memory>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

// The rights of the money lists (diger21 of the cash, diger09 of the
// vouchers): Y adds and deletes, D adds, H neither.
struct CashRight {
    const char* harf;
    bool yeni, sil;
};
const CashRight kCashRights[] = {{"Y", true, true}, {"D", true, false}, {"H", false, false}};

// A bank (Ziraat) with a commercial (100) and a loan account (200), a bank
// without accounts (Halkbank), an account, two cash boxes and the dollar's
// rates: 38 on 1 February, 40 from 1 March.
class ParaFormlariTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.DonemBasTarih = QDate(2026, 1, 1);
        ctx.DonemBitTarih = QDate(2026, 12, 31);
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        BankaKaydet(db, {S("HB"), S("Halkbank"), {}}, true);
        for (const auto& [no, tur] : {std::pair{"100", "1"}, std::pair{"200", "2"}}) {
            BankaHesabi h;
            h.BANKA_KOD = S("ZB");
            h.HESAP_NO = S(no);
            h.HESAR_TURU = S(tur);
            BankaHesabiKaydet(ctx, db, h, true);
        }
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
        KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
        KasaKaydet(db, {S("SERVIS"), S("Servis Kasası")}, true);
        KurDegerKaydet(ctx, db, {S("USD"), QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 37.5, 38});
        KurDegerKaydet(ctx, db, {S("USD"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 39.5, 40});
        KurDegerKaydet(ctx, db, {S("EUR"), QDateTime(QDate(2026, 2, 1), QTime(0, 0)), 41, 42});
        KurDegerKaydet(ctx, db, {S("EUR"), QDateTime(QDate(2026, 3, 1), QTime(0, 0)), 43, 44});
    }
    void TearDown() override
    {
        delete FormDoviz.data();
        SetMuhasebeHesapSec({});
        test::DbTest::TearDown();
    }
    int say(const char* sql) const
    {
        Query q(db, S(sql));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // A collection slip of the main box from the account, saved as its window saves it.
    double tahsilat(double tutar)
    {
        MahsupFisi f;
        f.TIP = S("N");
        f.TARIH = QDate(2026, 3, 10);
        for (const auto& [tip, kod, borc, alacak] :
             {std::tuple{"K", "MERKEZ", tutar, 0.0}, std::tuple{"C", "C1", 0.0, tutar}}) {
            MahsupSatiri s;
            s.SIRA_NO = f.satirlar.size() + 1;
            s.TIP = S(tip);
            s.KOD = S(kod);
            s.BORC = borc;
            s.ALACAK = alacak;
            s.DOVIZ_CINS = S("TL");
            f.satirlar << s;
        }
        return MahsupFisKaydet(ctx, db, f);
    }
    // An opening of the main box in the local currency, as "İlk Açılış (Borç)" starts it.
    static KasaHareketi acilisHareketi(const QDate& gun)
    {
        KasaHareketi h;
        h.TARIH = gun;
        h.HRK_TURU = QLatin1Char('I');
        h.KASAKOD = S("MERKEZ");
        h.DOVIZ_KOD = S("TL");
        h.TL_KURDEGER = 1;
        return h;
    }
    // An opening saved as its window saves it.
    double acilis(const QDate& gun, double tutar)
    {
        KasaHareketi h = acilisHareketi(gun);
        h.TUTAR = tutar;
        return KasaHareketKaydet(ctx, db, h);
    }
    // The rates window the next step opens, answered on the row of `gun`
    // with "&Seç" (or closed with `sec` false); the currency it showed is
    // added to `acilan`.
    static void kurPenceresi(QStringList& acilan, const QDate& gun, bool sec = true)
    {
        test::UsttekiPencereyle([&acilan, gun, sec](QWidget* w) {
            if (!FormDoviz || w != FormDoviz.data())
                return false;
            acilan << FormDoviz->currentCurrency();
            const QAbstractItemModel* m = FormDoviz->GridKurDeger->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data(Qt::EditRole).toDateTime().date() == gun)
                    FormDoviz->GridKurDeger->setCurrentIndex(m->index(r, 0));
            (sec ? FormDoviz->BtnSec : FormDoviz->BitBtn1)->click();
            return true;
        });
    }
    // A voucher of the account and the main box, dated `gun`, saved as its window saves it.
    double cariFisi(const QDate& gun)
    {
        CariHrkFisi f;
        f.TIP = S("D");
        f.TARIH = gun;
        for (const bool borc : {true, false}) {
            CariHrkFisSatiri s;
            s.CARI_KOD = S("C1");
            (borc ? s.BORC : s.ALACAK) = 10;
            f.satirlar << s;
        }
        return CariHrkFisKaydet(ctx, db, f);
    }
    // A bank voucher of one line on the commercial account, dated `gun`.
    double bankaFisi(const QDate& gun)
    {
        BankaHrkFisi f;
        f.TIP = S("M");
        f.TARIH = gun;
        BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = 10;
        s.DOVIZ_KODU = S("TL");
        s.TL_USDEGER = 40;
        f.satirlar = {s};
        return BankaHrkKaydet(ctx, db, f);
    }
    // Down twice and Up once in `alan` move the list from its first row to
    // its second; the cursor stays in the field.
    static void oklarListeyiGezer(QTableView* liste, QWidget* alan)
    {
        liste->setCurrentIndex(liste->model()->index(0, 0));
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_Down);
        QTest::keyClick(alan, Qt::Key_Down);
        EXPECT_EQ(liste->currentIndex().row(), 2) << alan->objectName().toStdString();
        QTest::keyClick(alan, Qt::Key_Up);
        EXPECT_EQ(liste->currentIndex().row(), 1) << alan->objectName().toStdString();
        EXPECT_EQ(QApplication::focusWidget(), alan);
    }
    // A list of money documents with its keys: the list, a search field, a
    // text field and a drop-down of its window, its "new" menu and its table.
    struct ParaListesi {
        QWidget* liste;
        QWidget* arama;
        QLineEdit* yazi;
        QWidget* secim;
        QMenu* menu;
        const char* tablo;
    };
    void listeTuslari(const ParaListesi& l, const CashRight& hak)
    {
        // Insert, on the list and in a search field, drops down the kinds of a new document.
        for (QWidget* w : {l.liste, l.arama}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Insert);
            EXPECT_EQ(l.menu->isVisible(), hak.yeni) << w->objectName().toStdString();
            l.menu->close();
        }
        // Delete in a text field takes a letter away there.
        l.yazi->setText(S("MERKEZ"));
        l.yazi->setFocus();
        l.yazi->setCursorPosition(0);
        messages.clear();
        QTest::keyClick(l.yazi, Qt::Key_Delete);
        EXPECT_EQ(l.yazi->text(), S("ERKEZ"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        // On the list and on a drop-down: "Hayır" keeps the row, "Evet" deletes it.
        const QByteArray sayim = "SELECT COUNT(*) FROM " + QByteArray(l.tablo);
        const int once = say(sayim.constData());
        for (QWidget* w : {l.liste, l.secim}) {
            messages.answer(MsgNo);
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Delete);
            EXPECT_EQ(messages.contains(S("Kayıt Silinsin mi?")), hak.sil) << w->objectName().toStdString();
            messages.clear();
        }
        EXPECT_EQ(say(sayim.constData()), once);
        messages.answer(MsgYes);
        l.liste->setFocus();
        QTest::keyClick(l.liste, Qt::Key_Delete);
        EXPECT_EQ(say(sayim.constData()), hak.sil ? once - 1 : once);
        messages.clear();
    }
};

// "KASA FİŞİ GİRİŞLERİ": Insert drops down the kinds of a new slip, Delete
// anywhere in the window deletes the current slip after its question, but a
// text field keeps its own Delete; each key only while the user's right
// enables its command. "Tipi" offers "Tümü" alone.
TEST_F(ParaFormlariTest, TheSlipListOffersNewSlipsOnInsertAndDeletesOnDeleteAnywhere)
{
    for (const CashRight& c : kCashRights) {
        SCOPED_TRACE(c.harf);
        ctx.AktifKullanici.diger21 = S("Y");
        tahsilat(100);
        ctx.AktifKullanici.diger21 = S(c.harf);
        TFormMFisBr br(ctx, 0, {}, {});
        br.show();
        QApplication::setActiveWindow(&br);
        auto* tipi = br.findChild<QComboBox*>(S("CbTipi"));
        ASSERT_NE(tipi, nullptr);
        EXPECT_EQ(tipi->count(), 1);
        EXPECT_EQ(tipi->itemText(0), S("Tümü"));
        auto* araNo = br.findChild<QLineEdit*>(S("EditAraHrkNo"));
        ASSERT_NE(araNo, nullptr);
        listeTuslari({br.GridFis, araNo, br.EditKod, br.CbSiralama, br.MenuYeni, "FISG"}, c);
    }
}

// "KASA İŞLEMLERİ": the arrow keys in "Aranan Hrk.No" move the list, Insert
// offers the new movements, Delete anywhere deletes the current row after
// its question while a text field keeps its own Delete; each key only while
// the user's right enables its command.
TEST_F(ParaFormlariTest, TheCashListsKeysMoveOfferAndDelete)
{
    for (const CashRight& c : kCashRights) {
        SCOPED_TRACE(c.harf);
        ctx.AktifKullanici.diger21 = S("Y");
        for (const int gun : {2, 3, 4})
            acilis(QDate(2026, 3, gun), 10 * gun);
        ctx.AktifKullanici.diger21 = S(c.harf);
        TFormKasaHrkBr liste(ctx, 0);
        liste.show();
        QApplication::setActiveWindow(&liste);
        const auto satir = [&liste] { return liste.dbgridbr->currentIndex().row(); };
        liste.dbgridbr->setCurrentIndex(liste.TableBr->index(0, 0));
        liste.EditAraHrkNo->setFocus();
        QTest::keyClick(liste.EditAraHrkNo, Qt::Key_Down);
        QTest::keyClick(liste.EditAraHrkNo, Qt::Key_Down);
        EXPECT_EQ(satir(), 2);
        QTest::keyClick(liste.EditAraHrkNo, Qt::Key_Up);
        EXPECT_EQ(satir(), 1);
        EXPECT_EQ(QApplication::focusWidget(), liste.EditAraHrkNo);
        listeTuslari({liste.dbgridbr, liste.EditAraHrkNo, liste.EditKasaKod, liste.CbTipi, liste.PopupYeni, "KASAHRKT"},
                     c);
    }
}

// "CARİ HAREKETLER GİRİŞLERİ": the arrow keys in its three searches move the
// list, Insert anywhere drops down the kinds of a new voucher, Delete
// anywhere deletes the current voucher after its question while a text field
// keeps its own Delete; each key only while the user's right enables its
// command.
TEST_F(ParaFormlariTest, TheVoucherListsKeysMoveOfferAndDelete)
{
    ctx.AktifKullanici.carihrk = S("H");
    for (const CashRight& c : kCashRights) {
        SCOPED_TRACE(c.harf);
        ctx.AktifKullanici.diger09 = S("Y");
        for (const int gun : {2, 3, 4})
            cariFisi(QDate(2026, 3, gun));
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormCariHrkBr liste(ctx, 0, {}, {}, nullptr);
        liste.show();
        QApplication::setActiveWindow(&liste);
        for (QWidget* alan : std::initializer_list<QWidget*>{liste.EditAraHrkNo, liste.EditAraMuhRef, liste.EditAraTarih})
            oklarListeyiGezer(liste.dbgridbr, alan);
        listeTuslari({liste.dbgridbr, liste.EditAraMuhRef, liste.EditCariKodu, liste.CbTipi, liste.PopupYeni, "CARIHRKM"},
                     c);
    }
}

// "BANKA HAREKETLERİ": Insert, on the list and in a search field, drops down
// the kinds of a new voucher; Ctrl+Delete on the list deletes the current
// voucher after its question, while a search field keeps it for its text;
// each key only while the user's right enables its command.
TEST_F(ParaFormlariTest, TheBankVoucherListOffersNewOnInsertAndDeletesOnCtrlDelete)
{
    for (const CashRight& c : kCashRights) {
        SCOPED_TRACE(c.harf);
        ctx.AktifKullanici.diger09 = S("Y");
        bankaFisi(QDate(2026, 3, 10));
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormBankHrkBr liste(ctx, 0);
        liste.show();
        QApplication::setActiveWindow(&liste);
        auto* araNo = liste.findChild<QLineEdit*>(S("EditAraHrkNo"));
        ASSERT_NE(araNo, nullptr);
        for (QWidget* w : std::initializer_list<QWidget*>{liste.GridFis, araNo}) {
            w->setFocus();
            QTest::keyClick(w, Qt::Key_Insert);
            EXPECT_EQ(liste.MenuYeni->isVisible(), c.yeni) << w->objectName().toStdString();
            liste.MenuYeni->close();
        }
        const int once = say("SELECT COUNT(*) FROM BANKHRK");
        araNo->setText(S("12 34"));
        araNo->setFocus();
        araNo->setCursorPosition(0);
        messages.clear();
        QTest::keyClick(araNo, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(araNo->text(), S("34"));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(u'|').toStdString();
        for (const MsgButton cevap : {MsgNo, MsgYes}) {
            messages.answer(cevap);
            liste.GridFis->setFocus();
            QTest::keyClick(liste.GridFis, Qt::Key_Delete, Qt::ControlModifier);
            EXPECT_EQ(messages.contains(S("Kayıt Silinsin mi?")), c.sil);
            messages.clear();
        }
        EXPECT_EQ(say("SELECT COUNT(*) FROM BANKHRK"), c.sil ? once - 1 : once);
    }
}

// "BANKA HAREKETLERİ": "Aranan Trh." opens on the first voucher's day, or on
// today when the list is empty.
TEST_F(ParaFormlariTest, TheBankVoucherListsDaySearchStartsOnTheFirstVoucher)
{
    ctx.AktifKullanici.diger09 = S("Y");
    const auto gun = [this] {
        TFormBankHrkBr liste(ctx, 0);
        auto* tarih = liste.findChild<QLineEdit*>(S("EditAraTarih"));
        return tarih ? tarih->text() : S("no field");
    };
    EXPECT_EQ(gun(), QDate::currentDate().toString(S("dd.MM.yyyy")));
    bankaFisi(QDate(2026, 3, 12));
    bankaFisi(QDate(2026, 3, 9));
    EXPECT_EQ(gun(), S("09.03.2026"));
}

// The small buttons beside "Döviz Kuru" and "USD Kuru" open the rates window
// on the row's currency and on the dollar; the rate picked goes into its
// field, the cursor with it, and the movement is stored with it. A closed
// window changes nothing; a row in the local currency opens no window.
TEST_F(ParaFormlariTest, TheCashEntryTakesItsRatesFromTheRatesWindow)
{
    ctx.AktifKullanici.diger21 = S("Y");
    TFormKasaHrkYaz f(ctx, acilisHareketi(QDate(2026, 3, 10)));
    f.show();
    QApplication::setActiveWindow(&f);
    auto* dovizKuru = f.findChild<QPushButton*>(S("BtnDovizKuruSec"));
    auto* usdKuru = f.findChild<QPushButton*>(S("BtnUsdKuruSec"));
    ASSERT_NE(dovizKuru, nullptr);
    ASSERT_NE(usdKuru, nullptr);
    EXPECT_TRUE(f.TL_USDEGER->isReadOnly()) << "the dollar's rate comes from its button";

    QStringList acilan;
    QTest::mouseClick(dovizKuru, Qt::LeftButton);
    EXPECT_TRUE(acilan.isEmpty()) << "a row in the local currency has no rate to pick";

    const int eur = f.DOVIZ_KOD->findText(S("EUR"));
    ASSERT_GE(eur, 0);
    f.DOVIZ_KOD->setCurrentIndex(eur);
    emit f.DOVIZ_KOD->activated(eur);
    kurPenceresi(acilan, QDate(2026, 2, 1));
    QTest::mouseClick(dovizKuru, Qt::LeftButton);
    EXPECT_EQ(SayiDegeri(f.TL_KURDEGER), 42);
    EXPECT_EQ(f.focusWidget(), f.TL_KURDEGER);
    kurPenceresi(acilan, QDate(2026, 2, 1));
    QTest::mouseClick(usdKuru, Qt::LeftButton);
    EXPECT_EQ(SayiDegeri(f.TL_USDEGER), 38);
    EXPECT_EQ(f.focusWidget(), f.TL_USDEGER);
    kurPenceresi(acilan, QDate(2026, 3, 1), false);
    QTest::mouseClick(usdKuru, Qt::LeftButton);
    EXPECT_EQ(SayiDegeri(f.TL_USDEGER), 38) << "a closed window keeps the rate";
    EXPECT_EQ(acilan, (QStringList{S("EUR"), S("USD"), S("USD")}));

    f.TUTAR_DVZ->setFocus();
    f.TUTAR_DVZ->selectAll();
    QTest::keyClicks(f.TUTAR_DVZ, S("100"));
    QTest::keyClick(f.TUTAR_DVZ, Qt::Key_Return);
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << messages.texts().join(u'|').toStdString();
    Query q(db, S("SELECT TL_KURDEGER, TL_USDEGER, TUTAR, TUTAR_USD FROM KASAHRKT"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.num(S("TL_KURDEGER")), 42);
    EXPECT_DOUBLE_EQ(q.num(S("TL_USDEGER")), 38);
    EXPECT_DOUBLE_EQ(q.num(S("TUTAR")), 4200);
    EXPECT_NEAR(q.num(S("TUTAR_USD")), 4200.0 / 38, 1e-9);
}

// "BANKA KAYITLARI": Ctrl+Delete deletes in the bank list and in the account
// list after the question (for a user who may delete); in the picker Alt+S
// and Enter in either search field pick the account; Alt+H is the
// statement's alone.
TEST_F(ParaFormlariTest, TheBankWindowsKeysDeletePickAndOpenTheStatement)
{
    struct SilCase {
        const char* ad;
        bool hesapListesi;
        const char* harf;
        bool sorar;
    };
    // The cases without the right come first: the others delete what they ask about.
    for (const SilCase c : {SilCase{"bank, no right", false, "D", false},
                            SilCase{"account, no right", true, "D", false}, SilCase{"bank", false, "Y", true},
                            SilCase{"account", true, "Y", true}}) {
        SCOPED_TRACE(c.ad);
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        QApplication::setActiveWindow(&f);
        f.konumlan(c.hesapListesi ? S("ZB") : S("HB"), S("200"));
        QTableWidget* liste = c.hesapListesi ? f.GridHesap : f.GridBanka;
        messages.answer(MsgNo);
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(messages.contains(S("Kayıt Silinsin mi?")), c.sorar);
        messages.clear();
        messages.answer(MsgYes);
        QTest::keyClick(liste, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(say(c.hesapListesi ? "SELECT COUNT(*) FROM BANKAYR WHERE HESAP_NO='200'"
                                     : "SELECT COUNT(*) FROM BANKA WHERE BANKA_KOD='HB'"),
                  c.sorar ? 0 : 1);
        messages.clear();
    }

    ctx.AktifKullanici.diger09 = S("Y");
    const auto secici = [this] {
        auto f = std::make_unique<TFormBankaBr>(ctx, 1, QString(), QString());
        f->show();
        QApplication::setActiveWindow(f.get());
        f->konumlan(S("ZB"), S("100"));
        return f;
    };
    // An Alt key presses its one button (which then clicks it): the pick
    // answers Alt+S, the statement Alt+H, and no other button shares them.
    struct AltCase {
        Qt::Key tus;
        QPushButton* TFormBankaBr::*basilan;
    };
    for (const AltCase c :
         {AltCase{Qt::Key_S, &TFormBankaBr::BtnSec}, AltCase{Qt::Key_H, &TFormBankaBr::BtnHesapHareketleri}}) {
        auto f = secici();
        std::map<QPushButton*, std::unique_ptr<QSignalSpy>> basilanlar;
        for (QPushButton* b : f->findChildren<QPushButton*>())
            basilanlar[b] = std::make_unique<QSignalSpy>(b, &QAbstractButton::pressed);
        f->GridBanka->setFocus();
        QTest::keyClick(f.get(), c.tus, Qt::AltModifier);
        for (const auto& [b, spy] : basilanlar)
            EXPECT_EQ(spy->count(), b == (*f).*c.basilan ? 1 : 0)
                << b->objectName().toStdString() << " on Alt+" << char(c.tus);
    }
    for (const bool adla : {false, true}) {
        auto f = secici();
        QLineEdit* e = adla ? f->EditArananAd : f->EditArananKod;
        e->setFocus();
        QTest::keyClicks(e, adla ? S("zir") : S("Z"));
        QTest::keyClick(e, Qt::Key_Return);
        EXPECT_EQ(f->result(), int(QDialog::Accepted)) << e->objectName().toStdString();
        EXPECT_EQ(f->secim.BanKodu, S("ZB"));
    }
}

// A ledger code's "Seç" on a bank without accounts says so and opens no chart.
TEST_F(ParaFormlariTest, ALedgerCodePickOnABankWithoutAccountsSaysSo)
{
    int acilan = 0;
    SetMuhasebeHesapSec([&acilan](const SessionContext&, int, QWidget*) {
        ++acilan;
        return S("102.01");
    });
    TFormBankaBr f(ctx, 0, {}, {});
    f.konumlan(S("HB"));
    auto* sec = f.findChild<QPushButton*>(S("BtnSec_MUH_CHES"));
    ASSERT_NE(sec, nullptr);
    ASSERT_TRUE(sec->isEnabled());
    sec->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Lütfen Önce Bankanın Hesaplarını Tanımlayın")});
    ASSERT_EQ(messages.entries().size(), 1);
    EXPECT_EQ(messages.entries().first().icon, MsgIcon::Warning);
    EXPECT_EQ(acilan, 0);
}

// A new voucher of kind M, shown, with one line added by its button.
BankaHrkFisi YeniMFisi(const Db& db)
{
    BankaHrkFisi fis;
    fis.HRK_NO = YeniBankaHrkNo(db);
    fis.TIP = S("M");
    fis.TARIH = QDate(2026, 3, 10);
    return fis;
}

void BirSatirEkle(TFormBankaHrk& f)
{
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
}

// A bank voucher line's base ("H.Baz") is chosen from a drop-down of "TL",
// "USD" and "DÖVİZ"; a letter typed on the cell picks by the old keys: D the
// line's currency, U the dollar, any other the local currency.
TEST_F(ParaFormlariTest, TheVoucherLinesBaseIsADropDown)
{
    TFormBankaHrk f(ctx, YeniMFisi(db));
    BirSatirEkle(f);
    ASSERT_EQ(f.fis().satirlar.size(), 1);
    QTableWidget* g = f.GridSatir;
    const QModelIndex hucre = g->model()->index(0, TFormBankaHrk::K_PARA_BAZ);
    g->setCurrentIndex(hucre);
    g->setFocus();
    QTest::keyClick(g, Qt::Key_F2);
    QComboBox* acilir = nullptr;
    for (QComboBox* c : g->viewport()->findChildren<QComboBox*>())
        if (c->isVisible())
            acilir = c;
    ASSERT_NE(acilir, nullptr) << "the cell opens no drop-down";
    QStringList secenekler;
    for (int i = 0; i < acilir->count(); ++i)
        secenekler << acilir->itemText(i);
    EXPECT_EQ(secenekler, (QStringList{S("TL"), S("USD"), S("DÖVİZ")}));
    acilir->setCurrentIndex(1);
    emit acilir->activated(1);
    QApplication::processEvents();
    EXPECT_EQ(f.fis().satirlar[0].PARA_BAZ, QLatin1Char('U'));
    EXPECT_EQ(g->item(0, TFormBankaHrk::K_PARA_BAZ)->text(), S("USD"));

    struct Case {
        Qt::Key tus;
        QChar baz;
    };
    for (const Case c : {Case{Qt::Key_D, QLatin1Char('D')}, Case{Qt::Key_X, QLatin1Char('T')},
                         Case{Qt::Key_U, QLatin1Char('U')}}) {
        g->setCurrentIndex(hucre);
        g->setFocus();
        QTest::keyClick(g, c.tus);
        QWidget* e = QApplication::focusWidget();
        ASSERT_TRUE(e && g->isAncestorOf(e)) << "the key opens the cell";
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f.fis().satirlar[0].PARA_BAZ, c.baz) << int(c.tus);
    }
}

// An invoice paid through the bank: the voucher's head and line name the
// invoice (its kind and number), but the account's row of the line leaves
// the kind empty: the invoice lists count an account row of an invoice kind
// as a payment of the invoice its REF_NO numbers, and this row's REF_NO is
// the voucher's own number.
TEST_F(ParaFormlariTest, AnInvoicePaymentsAccountRowNamesNoInvoice)
{
    struct Case {
        const char* refTip;
        const char* taraf;
        const char* tip;
        double refNo;
    };
    for (const Case c : {Case{"I", "B", "K", 4711}, Case{"S", "B", "K", 4712}, Case{"A", "A", "H", 4713}}) {
        BankaHrkFisi f = BankaHrkFaturaOdemeHazirla(ctx, db, S(c.refTip), S(c.taraf), S(c.tip), 1180, S("100"),
                                                    S("ZB"), S("C1"), S("F-") + S(c.refTip), c.refNo);
        const double no = BankaHrkKaydet(ctx, db, f);
        EXPECT_EQ(BankaHrkOku(db, no)->satirlar.value(0).REF_TIP, S(c.refTip));
        Query q(db, S("SELECT REF_TIP, REF_NO FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:N"));
        q.bindAll({{S("T"), S(c.tip)}, {S("N"), no}}).exec();
        ASSERT_TRUE(q.next()) << c.refTip;
        EXPECT_TRUE(q.isNull(S("REF_TIP"))) << c.refTip;
    }
}

// "H.Baz" typed as a word through the keyboard is the base the word names:
// its first letter picks as the single keys do and the rest changes nothing;
// Backspace lets the next letter pick again.
TEST_F(ParaFormlariTest, TheVoucherLinesBaseTypedAsAWordIsTheBaseItNames)
{
    TFormBankaHrk f(ctx, YeniMFisi(db));
    BirSatirEkle(f);
    ASSERT_EQ(f.fis().satirlar.size(), 1);
    QTableWidget* g = f.GridSatir;
    const QModelIndex hucre = g->model()->index(0, TFormBankaHrk::K_PARA_BAZ);
    const struct {
        const char* yazilan;
        char baz;
    } cases[] = {{"döviz", 'D'}, {"usd", 'U'}, {"Döviz", 'D'}, {"DOVIZ", 'D'}, {"USD", 'U'}, {"TL", 'T'},
                 {"u\bd", 'D'}, {"dx", 'D'}};
    for (const auto& c : cases) {
        const QString t = QString::fromUtf8(c.yazilan);
        g->setCurrentIndex(hucre);
        g->setFocus();
        // Each character as the keyboard sends it (QTest::keyClicks knows ASCII only).
        const auto tus = [](QWidget* w, QChar c) {
            const Qt::Key k = c.isLetter() && c.unicode() < 128 ? Qt::Key(c.toUpper().unicode())
                            : c == QChar(0xF6) || c == QChar(0xD6) ? Qt::Key_Odiaeresis : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, w, k, QString(c), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        };
        tus(g, t.at(0));
        QWidget* e = QApplication::focusWidget();
        ASSERT_TRUE(e && g->isAncestorOf(e)) << "the key opens the cell";
        for (const QChar c : t.mid(1)) {
            if (c == QLatin1Char('\b'))
                QTest::keyClick(e, Qt::Key_Backspace);
            else
                tus(e, c);
        }
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(f.fis().satirlar[0].PARA_BAZ, QLatin1Char(c.baz)) << QString::fromUtf8(c.yazilan).toStdString() << " shows "
            << g->item(0, TFormBankaHrk::K_PARA_BAZ)->text().toStdString();
    }
}

} // namespace
