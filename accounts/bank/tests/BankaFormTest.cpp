#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/bank/BankHrk.h"
#include "accounts/bank/BankaHrkYazdir.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cards/BrCari.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/bank/Bnhrk.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/bank/BrBnkHrk.h"
#include "accounts/cash/BrMFis.h"
#include "accounts/cash/Kasa.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/cash/MFis.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/tests/BaslikTiklama.h"
#include "connection/DialogRunner.h"
#include "controls/KolonUzunlugu.h"
#include "controls/TarihEdit.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "guard/SatirKontrol.h"
#include "history/ChLogBr.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "sql/SqlHelpers.h"
#include "services/MuhasebeHesapSec.h"
#include "services/IscilikSecici.h"
#include "sql/SqlHelpers.h"
#include "currency/KurDeger.h"
#include "currency/dovizk.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/BekleImleciSupport.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/LookSupport.h"
#include "testsupport/TestSupport.h"
#include "stock/cards/StokBr.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <set>
#include <tuple>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

class BankaFormTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.AktifKullanici.diger09 = S("Y");
        BankaKaydet(db, {S("ZB"), S("Ziraat Bankası"), S("Merkez")}, true);
        for (const auto& [no, tur] : {std::pair{"100", "1"}, std::pair{"200", "2"}})
            hesapKaydet("ZB", no, tur);
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('C1', 'Ayşe Yılmaz')"));
    }
    // A stored account of a bank, of a kind (and a currency where given).
    void hesapKaydet(const char* banka, const char* no, const char* tur, const char* doviz = nullptr)
    {
        BankaHesabi h;
        h.BANKA_KOD = S(banka);
        h.HESAP_NO = S(no);
        h.HESAR_TURU = S(tur);
        if (doviz)
            h.DOVIZ_KODU = S(doviz);
        BankaHesabiKaydet(ctx, db, h, true);
    }
    // A new account started under the bank the cursor is on, as the clerk
    // does: a click on the account grid, Insert, the name typed into the cell
    // that opens, and the kind "1.Ticari Hesap" picked. Returns its row.
    static int yeniHesapSatiri(QTableWidget* g, const QString& ad)
    {
        QTest::mouseClick(g->viewport(), Qt::LeftButton);
        g->setFocus();
        QTest::keyClick(g, Qt::Key_Insert);
        const int h = g->rowCount() - 1;
        test::AcikHucreyeYaz(g, ad);
        test::HucredenSec(g, h, 1, S("1.Ticari Hesap"));
        return h;
    }
    // A new voucher of a kind, dated 10.03.2026, as "Yeni" makes it.
    BankaHrkFisi yeniFis(const char* tip) const
    {
        BankaHrkFisi f;
        f.HRK_NO = YeniBankaHrkNo(db);
        f.TIP = S(tip);
        f.TARIH = QDate(2026, 3, 10);
        return f;
    }
    // A new offset slip of a kind, dated 10.03.2026, as its list's "&Yeni" makes it.
    MahsupFisi yeniMahsup(const char* tip) const
    {
        MahsupFisi m;
        m.HRK_NO = YeniMahsupFisNo(db);
        m.TIP = S(tip);
        m.TARIH = QDate(2026, 3, 10);
        return m;
    }
    // A voucher of one debit line on Ziraat's account 100, saved as its window saves it.
    void borcFisi(const char* tip, double tutar, const QDate& gun = QDate(2026, 3, 10), const char* cari = nullptr)
    {
        BankaHrkFisi f = yeniFis(tip);
        f.TARIH = gun;
        BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = tutar;
        s.DOVIZ_KODU = S("TL");
        if (cari)
            s.CARI_KOD = S(cari);
        f.satirlar << s;
        BankaHrkKaydet(ctx, db, f);
    }
    // An opening voucher on Ziraat's account 100 in TL at 40 TL the dollar: one
    // line per debit and credit pair.
    void acilisFisi(const QList<QPair<double, double>>& satirlar)
    {
        BankaHrkFisi f = yeniFis("A");
        for (const auto& [borc, alacak] : satirlar) {
            BankaHrkaSatiri s;
            s.SIRANO = double(f.satirlar.size() + 1);
            s.BANKA_KOD = S("ZB");
            s.HESAP_NO = S("100");
            s.BORC = borc;
            s.ALACAK = alacak;
            s.DOVIZ_KODU = S("TL");
            s.TL_USDEGER = 40;
            f.satirlar << s;
        }
        BankaHrkKaydet(ctx, db, f);
    }
    int say(const char* sql) const
    {
        Query q(db, S(sql));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
};

TEST_F(BankaFormTest, ThePickerTakesOnlyAnAccountOfTheAskedType)
{
    TFormBankaBr f(ctx, 1, S("1"), {});
    EXPECT_EQ(f.windowTitle(), S("BANKA KAYITLARI"));
    EXPECT_FALSE(f.BtnSec->isHidden());
    f.konumlan(S("ZB"), S("200"));
    f.BtnSec->click();
    EXPECT_EQ(messages.lastText(), S("Hesap Türü Uyumsuz !"));
    EXPECT_TRUE(f.secim.BanKodu.isEmpty());
    f.konumlan(S("ZB"), S("100"));
    f.BtnSec->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.secim.BanKodu, S("ZB"));
    EXPECT_EQ(f.secim.BankAd, S("Ziraat Bankası"));
    EXPECT_EQ(f.secim.BankHspNo, S("100"));
    EXPECT_EQ(f.secim.BSubesi, S("Merkez"));
}

// Enter on a row of the bank list, of its totals or of its account list
// picks, as a double click does.
TEST_F(BankaFormTest, EnterOnARowPicksAsADoubleClickDoes)
{
    for (QTableWidget* TFormBankaBr::*grid : {&TFormBankaBr::GridBanka, &TFormBankaBr::GridBankaToplam,
                                              &TFormBankaBr::GridHesap}) {
        TFormBankaBr f(ctx, 1, S("1"), {});
        f.show();
        f.konumlan(S("ZB"), S("100"));
        QTableWidget* liste = f.*grid;
        SCOPED_TRACE(liste->objectName().toStdString());
        ASSERT_GT(liste->rowCount(), 0);
        if (!liste->currentIndex().isValid())
            liste->setCurrentCell(0, 0); // the totals: the bank's row
        liste->setFocus();
        QTest::keyClick(liste, Qt::Key_Return);
        EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
        EXPECT_EQ(f.secim.BanKodu, S("ZB"));
        EXPECT_EQ(f.secim.BankHspNo, S("100"));
    }
}

TEST_F(BankaFormTest, RightsDecideTheBankCommands)
{
    struct Case {
        const char* harf;
        bool ekle, sil;
    };
    for (const Case c : {Case{"Y", true, true}, Case{"D", true, false}, Case{"N", true, false}, Case{"H", false, false}}) {
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormBankaBr f(ctx, 0, {}, {});
        EXPECT_EQ(f.BtnBankaEkle->isEnabled(), c.ekle) << c.harf;
        EXPECT_EQ(f.BtnBankaSil->isEnabled(), c.sil) << c.harf;
        EXPECT_EQ(f.BtnHesapSil->isEnabled(), c.sil) << c.harf;
        EXPECT_TRUE(f.BtnSec->isHidden()) << c.harf;
    }
}

// "&Hesap Sil" (or Ctrl+Delete in the account grid) asks "Kayıt Silinsin
// mi?"; on Yes an account without movements leaves the grid and the table,
// one with a movement stays with the refusal; any other answer keeps it. A
// bank without accounts has nothing to delete and asks nothing.
TEST_F(BankaFormTest, AnAccountIsDeletedFromTheBankListOnlyWhenAskedAndFreeOfMovements)
{
    borcFisi("A", 100);
    BankaKaydet(db, {S("AK"), S("Akbank"), S("Levent")}, true);
    const auto kayitli = [&](const char* no) {
        return SqlLookup(db, S("SELECT COUNT(*) FROM BANKAYR WHERE BANKA_KOD = 'ZB' AND HESAP_NO = :H"), S(no)).toInt() == 1;
    };
    struct Durum {
        const char* ad;
        const char* hesap;
        bool tus; // Ctrl+Delete in the grid, else a click on the button
        MsgButton cevap;
        bool kalir;
        QStringList mesajlar;
    };
    const QString soru = S("Kayıt Silinsin mi?");
    const Durum durumlar[] = {
        {"answered No", "200", false, MsgNo, true, {soru}},
        {"answered Cancel", "200", true, MsgCancel, true, {soru}},
        {"an account with a movement", "100", false, MsgYes, true, {soru, BankaHesapHareketVarText()}},
        {"answered Yes by the key", "200", true, MsgYes, false, {soru}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        QApplication::setActiveWindow(&f);
        f.konumlan(S("ZB"), S(d.hesap));
        ASSERT_EQ(f.hesapNo(), S(d.hesap));
        messages.clear();
        messages.answer(d.cevap);
        if (d.tus) {
            f.GridHesap->setFocus();
            QTest::keyClick(f.GridHesap, Qt::Key_Delete, Qt::ControlModifier);
        } else {
            QTest::mouseClick(f.BtnHesapSil, Qt::LeftButton);
        }
        EXPECT_EQ(messages.texts(), d.mesajlar);
        EXPECT_EQ(kayitli(d.hesap), d.kalir);
        EXPECT_EQ(test::kolonMetinleri(f.GridHesap, 2).contains(S(d.hesap)), d.kalir);
        EXPECT_EQ(f.bankaKod(), S("ZB"));
    }
    EXPECT_TRUE(kayitli("100"));

    // A bank without accounts: nothing asked, nothing deleted.
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    f.konumlan(S("AK"));
    ASSERT_EQ(f.GridHesap->rowCount(), 0);
    messages.clear();
    QTest::mouseClick(f.BtnHesapSil, Qt::LeftButton);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM BANKAYR")).toInt(), 1);
}

// Each cell of the two grids says what it takes: a stored bank's code and an
// account's number, type and currency are never typed over, and the letter
// of the user's right decides whether a stored row may be changed at all.
TEST_F(BankaFormTest, TheGridsCellsAreTypedAsTheRightAndTheRowAllow)
{
    struct Case {
        const char* harf;
        bool degistirir;
    };
    for (const Case c : {Case{"Y", true}, Case{"D", true}, Case{"N", false}}) {
        SCOPED_TRACE(c.harf);
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        const auto yazilir = [](QTableWidget* g, int r, int k) {
            return bool(g->item(r, k)->flags() & Qt::ItemIsEditable);
        };
        EXPECT_FALSE(yazilir(f.GridBanka, 0, 0));
        EXPECT_EQ(yazilir(f.GridBanka, 0, 1), c.degistirir);
        EXPECT_EQ(yazilir(f.GridBanka, 0, 2), c.degistirir);
        for (const int k : {1, 2, 4, 5})
            EXPECT_FALSE(yazilir(f.GridHesap, 0, k)) << k;
        EXPECT_EQ(yazilir(f.GridHesap, 0, 0), c.degistirir);
        EXPECT_EQ(yazilir(f.GridHesap, 0, 3), c.degistirir);
        // A new bank's and a new account's keys are typed.
        QTest::mouseClick(f.BtnBankaEkle, Qt::LeftButton);
        const int yeni = f.GridBanka->rowCount() - 1;
        EXPECT_EQ(yeni, 1);
        for (const int k : {0, 1, 2})
            EXPECT_TRUE(yazilir(f.GridBanka, yeni, k)) << k;
        // Insert in the account grid: the new bank, left untyped, goes unstored.
        QTest::mouseClick(f.GridHesap->viewport(), Qt::LeftButton);
        QTest::keyClick(f.GridHesap, Qt::Key_Insert);
        EXPECT_EQ(f.GridBanka->rowCount(), 1);
        const int hesap = f.GridHesap->rowCount() - 1;
        EXPECT_EQ(hesap, 2);
        for (const int k : {0, 1, 2, 3, 4})
            EXPECT_TRUE(yazilir(f.GridHesap, hesap, k)) << k;
        EXPECT_EQ(f.GridHesap->item(hesap, 4)->text(), S("TL")); // the local currency to start with
        EXPECT_FALSE(yazilir(f.GridHesap, hesap, 5)); // the value days stay hidden
    }
    // Each typed cell takes no more than its column holds.
    ctx.AktifKullanici.diger09 = S("Y");
    TFormBankaBr f(ctx, 0, {}, {});
    const struct {
        QTableWidget* grid;
        int kolon;
        const char* bagli;
    } hucreler[] = {{f.GridBanka, 0, "BANKA.BANKA_KOD"}, {f.GridBanka, 1, "BANKA.BANKA_ADI"},
                    {f.GridBanka, 2, "BANKA.BANKA_SUBE"}, {f.GridHesap, 0, "BANKAYR.HESAP_ADI"},
                    {f.GridHesap, 2, "BANKAYR.HESAP_NO"}, {f.GridHesap, 3, "BANKAYR.IBAN"}};
    for (const auto& h : hucreler)
        EXPECT_EQ(BagliKolon(h.grid, h.kolon), S(h.bagli)) << h.bagli;
}

// A bank and an account are typed in their grids as the clerk types them,
// stored once the row is left, and found as typed when the list is opened
// again; a type 1 account keeps the local currency whatever was chosen.
TEST_F(BankaFormTest, ABankAndItsAccountsTypedInTheGridsAreStoredAndReopened)
{
    struct Case {
        const char* ad;
        const char* tur;
        const char* doviz;
        const char* saklanan;
    };
    const Case cases[] = {{"Doviz Hesap", "3.Dvz.li Tic.Hesap", "USD", "USD"},
                          {"Ticari Hesap", "1.Ticari Hesap", "USD", "TL"}};
    {
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTest::mouseClick(f.BtnBankaEkle, Qt::LeftButton);
        const int r = f.GridBanka->rowCount() - 1;
        test::AcikHucreyeYaz(f.GridBanka, S("HB"));
        test::HucreyeYaz(f.GridBanka, r, 1, S("Halkbank"));
        test::HucreyeYaz(f.GridBanka, r, 2, S("Kadıköy"));
        EXPECT_FALSE(BankaOku(db, S("HB"))) << "stored before the row is left";
        // Into the account grid: the bank's row is stored and stays current.
        QTest::mouseClick(f.GridHesap->viewport(), Qt::LeftButton);
        QApplication::processEvents();
        const auto b = BankaOku(db, S("HB"));
        ASSERT_TRUE(b);
        EXPECT_EQ(b->BANKA_ADI, S("Halkbank"));
        EXPECT_EQ(b->BANKA_SUBE, S("Kadıköy"));
        EXPECT_EQ(f.bankaKod(), S("HB"));
        EXPECT_EQ(f.GridHesap->rowCount(), 0);
        for (int i = 0; i < 2; ++i) {
            const Case& c = cases[i];
            f.GridHesap->setFocus();
            QTest::keyClick(f.GridHesap, Qt::Key_Insert);
            const int h = f.GridHesap->rowCount() - 1;
            ASSERT_EQ(h, i);
            test::AcikHucreyeYaz(f.GridHesap, S(c.ad));
            test::HucredenSec(f.GridHesap, h, 1, S(c.tur));
            test::HucreyeYaz(f.GridHesap, h, 2, QString::number(500 + i));
            test::HucreyeYaz(f.GridHesap, h, 3, S("TR12 0001"));
            test::HucredenSec(f.GridHesap, h, 4, S(c.doviz));
            // Leaving the grid for the search field stores the account.
            QTest::mouseClick(f.EditArananKod, Qt::LeftButton);
            QApplication::processEvents();
        }
        EXPECT_EQ(messages.texts(), QStringList{});
        test::EscSormadanKapatir(&f, messages, "everything typed is stored");
    }
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.konumlan(S("HB"));
    ASSERT_EQ(f.GridHesap->rowCount(), 2);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(cases[i].ad);
        const auto h = BankaHesabiOku(db, S("HB"), QString::number(500 + i));
        ASSERT_TRUE(h);
        EXPECT_EQ(h->HESAP_ADI, S(cases[i].ad));
        EXPECT_EQ(h->IBAN, S("TR12 0001"));
        EXPECT_EQ(h->DOVIZ_KODU, S(cases[i].saklanan));
        EXPECT_EQ(f.GridHesap->item(i, 0)->text(), S(cases[i].ad));
        EXPECT_EQ(f.GridHesap->item(i, 1)->text(), S(cases[i].tur));
        EXPECT_EQ(f.GridHesap->item(i, 4)->text(), S(cases[i].saklanan));
    }
}

// A stored row changed in its cell is stored when the cursor moves to
// another row; the commission is typed on the ledger tab and Enter stores it.
TEST_F(BankaFormTest, AStoredRowChangedInItsCellIsStoredWhenTheCursorMoves)
{
    BankaKaydet(db, {S("AK"), S("Akbank"), S("Levent")}, true);
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.konumlan(S("ZB"));
    const int zb = f.GridBanka->currentRow();
    test::HucreyeYaz(f.GridBanka, zb, 2, S("Ulus"));
    EXPECT_EQ(BankaOku(db, S("ZB"))->BANKA_SUBE, S("Merkez"));
    QTest::keyClick(f.GridBanka, zb == 0 ? Qt::Key_Down : Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(BankaOku(db, S("ZB"))->BANKA_SUBE, S("Ulus"));
    EXPECT_EQ(f.bankaKod(), S("AK")) << "the cursor stays where the clerk moved it";
    f.konumlan(S("ZB"), S("200"));
    test::HucreyeYaz(f.GridHesap, f.GridHesap->currentRow(), 0, S("Kredi"));
    QTest::keyClick(f.GridHesap, Qt::Key_Up);
    QApplication::processEvents();
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("200"))->HESAP_ADI, S("Kredi"));
    f.Sayfalar->setCurrentIndex(1);
    EXPECT_EQ(f.hesapNo(), S("100"));
    f.EditKomisyon->setFocus();
    f.EditKomisyon->selectAll();
    QTest::keyClicks(f.EditKomisyon, S("2,5"));
    QTest::keyClick(f.EditKomisyon, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(BankaHesabiOku(db, S("ZB"), S("100"))->KOMISYON, 2.5);
    EXPECT_EQ(messages.texts(), QStringList{});
}

// A row typed and not stored is asked about on every way out; "Evet" stores it.
TEST_F(BankaFormTest, ARowLeftUnsavedIsAskedAboutOnEveryWayOut)
{
    for (const bool banka : {true, false}) {
        SCOPED_TRACE(banka ? "bank" : "account");
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTableWidget* g = banka ? f.GridBanka : f.GridHesap;
        test::HucreyeYaz(g, 0, banka ? 1 : 3, S("Yeni"));
        test::HerYoldaSorar(&f, f.BtnKapat, messages, SatirDegisiklikSorusu(), MsgCancel);
        messages.clear();
        messages.answer(MsgYes);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(banka ? BankaOku(db, S("ZB"))->BANKA_ADI : BankaHesabiOku(db, S("ZB"), S("100"))->IBAN, S("Yeni"));
    }
}

// A row another workstation stored after this one began typing it is not
// overwritten: the save is refused and what the other stored stands.
TEST_F(BankaFormTest, ARowStoredElsewhereWhileTypedIsNotOverwritten)
{
    for (const bool banka : {true, false}) {
        SCOPED_TRACE(banka ? "bank" : "account");
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTableWidget* g = banka ? f.GridBanka : f.GridHesap;
        test::HucreyeYaz(g, 0, banka ? 1 : 0, S("Buradan"));
        if (banka) {
            BankaKaydi b = *BankaOku(db, S("ZB"));
            b.BANKA_ADI = S("Oradan");
            BankaKaydet(db, b, false);
        } else {
            BankaHesabi h = *BankaHesabiOku(db, S("ZB"), S("100"));
            h.HESAP_ADI = S("Oradan");
            BankaHesabiKaydet(ctx, db, h, false);
        }
        messages.clear();
        QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{KayitEskiKopyaMesaji()});
        EXPECT_EQ(banka ? BankaOku(db, S("ZB"))->BANKA_ADI : BankaHesabiOku(db, S("ZB"), S("100"))->HESAP_ADI,
                  S("Oradan"));
        EXPECT_EQ(g->item(0, banka ? 1 : 0)->text(), S("Buradan")) << "the row keeps what was typed";
        messages.answer(MsgNo);
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.isVisible());
    }
}

// A header click while a new row is typed keeps each row of the grid with the
// bank or account it shows: what is typed next into a stored row goes to that
// row, and the new row is stored as typed.
TEST_F(BankaFormTest, AHeaderClickWhileANewRowIsTypedKeepsEachRowWithItsRecord)
{
    BankaKaydet(db, {S("AK"), S("Akbank"), S("Levent")}, true);
    for (const bool banka : {true, false}) {
        SCOPED_TRACE(banka ? "bank" : "account");
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QTableWidget* g = banka ? f.GridBanka : f.GridHesap;
        if (banka) {
            QTest::mouseClick(f.BtnBankaEkle, Qt::LeftButton);
            test::AcikHucreyeYaz(g, S("MB"));
            test::HucreyeYaz(g, g->rowCount() - 1, 1, S("Merkez Bank"));
        } else {
            f.konumlan(S("ZB"));
            test::HucreyeYaz(g, yeniHesapSatiri(g, S("Yeni Hesap")), 2, S("300"));
        }
        // Twice on the key's header: the keys in reverse order.
        const int anahtar = banka ? 0 : 2;
        test::basligaTikla(g, anahtar);
        test::basligaTikla(g, anahtar);
        const QString hedef = banka ? S("ZB") : S("200");
        const auto satiri = [&] {
            for (int i = 0; i < g->rowCount(); ++i)
                if (g->item(i, anahtar)->text() == hedef)
                    return i;
            return -1;
        };
        // The cursor moves to the stored row (the new one is stored on the
        // way), and its cell is typed.
        ASSERT_GE(satiri(), 0);
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(g->item(satiri(), 1)).center());
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(banka ? f.bankaKod() : f.hesapNo(), hedef);
        ASSERT_GE(satiri(), 0);
        test::HucreyeYaz(g, satiri(), banka ? 2 : 0, S("Ulus"));
        QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
        QApplication::processEvents();
        QApplication::processEvents();
        EXPECT_EQ(messages.texts(), QStringList{});
        if (banka) {
            EXPECT_EQ(BankaOku(db, S("ZB"))->BANKA_SUBE, S("Ulus"));
            EXPECT_EQ(BankaOku(db, S("AK"))->BANKA_SUBE, S("Levent"));
            ASSERT_TRUE(BankaOku(db, S("MB")));
            EXPECT_EQ(BankaOku(db, S("MB"))->BANKA_ADI, S("Merkez Bank"));
        } else {
            EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("200"))->HESAP_ADI, S("Ulus"));
            EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("100"))->HESAP_ADI, QString());
            ASSERT_TRUE(BankaHesabiOku(db, S("ZB"), S("300")));
            EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("300"))->HESAP_ADI, S("Yeni Hesap"));
        }
        // Each row answers for what it shows.
        for (int i = 0; i < g->rowCount(); ++i) {
            g->setCurrentCell(i, 1);
            EXPECT_EQ(banka ? f.bankaKod() : f.hesapNo(), g->item(i, anahtar)->text()) << i;
        }
    }
}

// "Banka Sil" with an account typed under the bank stores the account first,
// as every other command does; the bank, now with an account, is kept.
TEST_F(BankaFormTest, DeletingABankWhileItsAccountIsTypedStoresTheAccountAndKeepsTheBank)
{
    BankaKaydet(db, {S("YB"), S("Yeni Bank"), S("")}, true);
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.konumlan(S("YB"));
    ASSERT_EQ(f.bankaKod(), S("YB"));
    const int h = yeniHesapSatiri(f.GridHesap, S("Vadesiz"));
    test::HucreyeYaz(f.GridHesap, h, 2, S("900"));
    messages.clear();
    messages.answer(MsgYes);
    QTest::mouseClick(f.BtnBankaSil, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), (QStringList{S("Kayıt Silinsin mi?"), BankaHesabiVarText()}));
    EXPECT_TRUE(BankaOku(db, S("YB")));
    ASSERT_TRUE(BankaHesabiOku(db, S("YB"), S("900")));
    EXPECT_EQ(BankaHesabiOku(db, S("YB"), S("900"))->HESAP_ADI, S("Vadesiz"));
}

// An account refused on its save (here without a number) keeps the cursor on
// its bank when another bank is clicked, with everything typed; once the
// number is typed it is stored under that bank.
TEST_F(BankaFormTest, ARefusedAccountKeepsItsBankAndWhatWasTyped)
{
    BankaKaydet(db, {S("AK"), S("Akbank"), S("Levent")}, true);
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.konumlan(S("ZB"));
    yeniHesapSatiri(f.GridHesap, S("Unutulan"));
    messages.clear();
    int ak = -1;
    for (int r = 0; r < f.GridBanka->rowCount(); ++r)
        if (f.GridBanka->item(r, 0)->text() == S("AK"))
            ak = r;
    ASSERT_GE(ak, 0);
    QTest::mouseClick(f.GridBanka->viewport(), Qt::LeftButton, {},
                      f.GridBanka->visualItemRect(f.GridBanka->item(ak, 1)).center());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{BankaHesapNoGerekliText()});
    EXPECT_EQ(f.bankaKod(), S("ZB"));
    ASSERT_EQ(f.GridHesap->rowCount(), 3);
    EXPECT_EQ(f.GridHesap->item(2, 0)->text(), S("Unutulan"));
    EXPECT_EQ(f.GridHesap->item(2, 1)->text(), S("1.Ticari Hesap"));
    messages.clear();
    test::HucreyeYaz(f.GridHesap, 2, 2, S("300"));
    QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{});
    ASSERT_TRUE(BankaHesabiOku(db, S("ZB"), S("300")));
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("300"))->HESAP_ADI, S("Unutulan"));
}

// An account typed under a bank that another workstation deletes meanwhile
// (the account refused first for its missing number) is refused again when
// its number is given, naming the bank: no account of a missing bank is
// stored, and the row keeps what was typed and is asked about on the way out.
TEST_F(BankaFormTest, AnAccountOfABankDeletedMeanwhileIsRefusedAndKeptOnTheGrid)
{
    BankaKaydet(db, {S("AK"), S("Akbank"), S("Levent")}, true);
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.konumlan(S("AK"));
    ASSERT_EQ(yeniHesapSatiri(f.GridHesap, S("Yetim")), 0);
    messages.clear();
    QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{BankaHesapNoGerekliText()});

    BankaSil(db, S("AK")); // another workstation: the bank has no stored account

    messages.clear();
    test::HucreyeYaz(f.GridHesap, 0, 2, S("300"));
    QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{KartYokMetni({KartTuru::Banka, S("AK"), {}, {}})});
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM BANKAYR WHERE BANKA_KOD = 'AK'")).toInt(), 0);
    ASSERT_EQ(f.GridHesap->rowCount(), 1);
    EXPECT_EQ(f.GridHesap->item(0, 0)->text(), S("Yetim"));
    EXPECT_EQ(f.GridHesap->item(0, 2)->text(), S("300"));
    // The way out asks about the typed row; "Hayır" leaves it, nothing stored.
    messages.clear();
    messages.answer(MsgNo);
    f.close();
    EXPECT_FALSE(messages.texts().isEmpty());
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM BANKAYR WHERE BANKA_KOD = 'AK'")).toInt(), 0);
}

TEST_F(BankaFormTest, ALedgerCodePickedBesideItsFieldIsStoredAtOnce)
{
    QStringList istenen;
    SetMuhasebeHesapSec([&](const SessionContext&, int mode, QWidget*) {
        istenen << QString::number(mode);
        return istenen.size() == 1 ? S("102.01.001") : QString();
    });
    TFormBankaBr f(ctx, 0, {}, {});
    auto* sec = f.findChild<QPushButton*>(S("BtnSec_MUH_KOMISYON"));
    ASSERT_TRUE(sec);
    ASSERT_TRUE(sec->isEnabled());
    sec->click();
    // A cancelled pick leaves the stored code as it is.
    sec->click();
    SetMuhasebeHesapSec({});
    EXPECT_EQ(istenen, (QStringList{S("1"), S("1")}));
    Query q(db, S("SELECT HESAP_NO, MUH_KOMISYON, MUH_CHES FROM BANKAYR WHERE MUH_KOMISYON IS NOT NULL"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("MUH_KOMISYON")), S("102.01.001"));
    EXPECT_TRUE(q.isNull(S("MUH_CHES")));
    EXPECT_FALSE(q.next());
    EXPECT_FALSE(TFormBankaBr(ctx, 0, {}, {}).findChild<QPushButton*>(S("BtnSec_MUH_KOMISYON"))->isEnabled());
}

// The nine ledger codes are filled only through their "Seç" buttons: a
// code typed into a field goes nowhere, and a pick is stored only for a user
// whose letter lets accounts change (D, Y); the service refuses the others.
TEST_F(BankaFormTest, LedgerCodesArePickedOnlyAndOnlyWhereAccountsMayChange)
{
    SetMuhasebeHesapSec([](const SessionContext&, int, QWidget*) { return S("102.01.001"); });
    const auto birak = qScopeGuard([] { SetMuhasebeHesapSec({}); });
    const auto kod = [&] {
        return SqlLookup(db, S("SELECT MUH_CHES FROM BANKAYR WHERE BANKA_KOD = 'ZB' AND HESAP_NO = '100'"));
    };
    {
        TFormBankaBr f(ctx, 0, {}, {});
        f.show();
        f.konumlan(S("ZB"), S("100"));
        f.Sayfalar->setCurrentIndex(1);
        auto* alan = f.findChild<QLineEdit*>(S("MUH_CHES"));
        ASSERT_TRUE(alan);
        alan->setFocus();
        QTest::keyClicks(alan, S("XYZ.999"));
        EXPECT_TRUE(alan->text().isEmpty()) << alan->text().toStdString();
        EXPECT_TRUE(alan->isReadOnly());
        EXPECT_TRUE(kod().isNull()) << kod().toString().toStdString();
    }
    struct Case {
        const char* harf;
        bool secer;
    };
    for (const Case c : {Case{"N", false}, Case{"H", false}, Case{"D", true}, Case{"Y", true}}) {
        SCOPED_TRACE(c.harf);
        db.exec(S("UPDATE BANKAYR SET MUH_CHES = NULL"));
        ctx.AktifKullanici.diger09 = S(c.harf);
        TFormBankaBr f(ctx, 0, {}, {});
        f.konumlan(S("ZB"), S("100"));
        auto* sec = f.findChild<QPushButton*>(S("BtnSec_MUH_CHES"));
        ASSERT_TRUE(sec);
        EXPECT_EQ(sec->isEnabled(), c.secer);
        sec->click();
        EXPECT_EQ(kod().toString(), c.secer ? S("102.01.001") : QString());
        if (!c.secer) {
            EXPECT_TRUE(test::RefusedWithNothingWritten(db, messages, [&] {
                BankaHesabiMuhKoduYaz(ctx, db, S("ZB"), S("100"), S("MUH_CHES"), S("102.01.001"));
            }));
        }
    }
}

// A bank operation's counter account: a double click on its cell opens the
// chart picker; the picked code fills the cell, a cancelled pick keeps it.
TEST_F(BankaFormTest, TheCounterAccountCodeIsPickedFromTheChartOnItsCell)
{
    QStringList cevaplar{S("770.01"), QString()};
    QStringList istenen;
    SetMuhasebeHesapSec([&](const SessionContext&, int mode, QWidget*) {
        istenen << QString::number(mode);
        return cevaplar.isEmpty() ? QString() : cevaplar.takeFirst();
    });
    TFormBankaHrk f(ctx, yeniFis("M"));
    f.show();
    ASSERT_FALSE(f.GridSatir->isColumnHidden(TFormBankaHrk::K_MUH_KARSI));
    f.BtnSatirEkle->click();
    const auto ciftTikla = [&] {
        const QModelIndex i = f.GridSatir->model()->index(0, TFormBankaHrk::K_MUH_KARSI);
        f.GridSatir->scrollTo(i);
        const QPoint p = f.GridSatir->visualRect(i).center();
        QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseDClick(f.GridSatir->viewport(), Qt::LeftButton, {}, p);
    };
    ciftTikla();
    EXPECT_EQ(f.fis().satirlar.at(0).MUH_KARSI, S("770.01"));
    EXPECT_EQ(f.GridSatir->item(0, TFormBankaHrk::K_MUH_KARSI)->text(), S("770.01"));
    ciftTikla();
    SetMuhasebeHesapSec({});
    EXPECT_EQ(istenen, (QStringList{S("1"), S("1")}));
    EXPECT_EQ(f.fis().satirlar.at(0).MUH_KARSI, S("770.01"));
    f.close();
}

// The offset slip's cells open their pickers as its Part's columns do: a
// service line takes its labour operation when it is added, the ledger code
// comes from the chart, and each rate from the rates window opened on the
// line's currency or on the dollar; the bank voucher's rates likewise. A
// closed picker changes nothing.
TEST_F(BankaFormTest, TheSlipsCellsOpenTheLabourLedgerAndRatePickers)
{
    delete FormDoviz.data();
    ctx.Database1 = db;
    ctx.AktifKullanici.diger21 = S("Y");
    const QDateTime an(QDate(2026, 3, 1), QTime(10, 0));
    KurDegerKaydet(ctx, db, {S("EUR"), an, 35.0, 35.5});
    KurDegerKaydet(ctx, db, {S("USD"), an, 32.0, 32.4});
    QStringList iscilik{S("BAK-01")};
    SetIscilikSecici([&](const SessionContext&, QWidget*) {
        return iscilik.isEmpty() ? IscilikSecimi{} : IscilikSecimi{iscilik.takeFirst(), S("Periyodik Bakım"), S("EUR")};
    });
    QStringList muh{S("770.01"), QString()};
    SetMuhasebeHesapSec([&](const SessionContext&, int, QWidget*) { return muh.isEmpty() ? QString() : muh.takeFirst(); });
    QStringList kurAcilan;
    const auto kurPenceresi = [&kurAcilan](bool sec) {
        QTimer::singleShot(0, [&kurAcilan, sec] {
            if (!FormDoviz || QApplication::activeModalWidget() != FormDoviz.data()) {
                ADD_FAILURE() << "the rates window is not on top";
                if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                    d->reject();
                return;
            }
            kurAcilan << FormDoviz->currentCurrency();
            (sec ? FormDoviz->BtnSec : FormDoviz->BitBtn1)->click();
        });
    };

    MahsupFisi fis;
    fis.HRK_NO = YeniMahsupFisNo(db);
    fis.TIP = S("V");
    fis.TARIH = QDate(2026, 3, 10);
    TFormMFis m(ctx, fis, QString(), QString());
    m.show();
    QApplication::setActiveWindow(&m);
    m.CbSatirTipi->setCurrentIndex(m.CbSatirTipi->findData(S("M")));
    QTest::mouseClick(m.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(m.fis().satirlar.size(), 1);
    EXPECT_EQ(m.fis().satirlar[0].KOD, S("BAK-01"));
    EXPECT_EQ(m.fis().satirlar[0].ACIKLAMA1, S("Periyodik Bakım"));
    EXPECT_EQ(m.fis().satirlar[0].DOVIZ_CINS, S("EUR"));
    test::HucreyeCiftTikla(m.GridSatir, 0, TFormMFis::K_MUH_KARSI);
    test::HucreyeCiftTikla(m.GridSatir, 0, TFormMFis::K_MUH_KARSI);
    EXPECT_EQ(m.fis().satirlar[0].MUH_KARSI, S("770.01"));
    EXPECT_EQ(m.GridSatir->item(0, TFormMFis::K_MUH_KARSI)->text(), S("770.01"));
    kurPenceresi(true);
    test::HucreyeCiftTikla(m.GridSatir, 0, TFormMFis::K_KUR_BAZ);
    kurPenceresi(true);
    test::HucreyeCiftTikla(m.GridSatir, 0, TFormMFis::K_KUR_DVZ);
    kurPenceresi(false);
    test::HucreyeCiftTikla(m.GridSatir, 0, TFormMFis::K_KUR_BAZ);
    EXPECT_DOUBLE_EQ(m.fis().satirlar[0].KUR_BAZ, 35.5);
    EXPECT_DOUBLE_EQ(m.fis().satirlar[0].KUR_DVZ, 32.4);
    test::LookSupport().sakla(&m, "mahsup-fisi-secimler.png");
    // An expense-note line whose picker is closed keeps no code.
    m.CbSatirTipi->setCurrentIndex(m.CbSatirTipi->findData(S("G")));
    QTest::mouseClick(m.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(m.fis().satirlar.size(), 2);
    EXPECT_TRUE(m.fis().satirlar[1].KOD.isEmpty());

    TFormBankaHrk b(ctx, yeniFis("M"));
    b.show();
    QApplication::setActiveWindow(&b);
    b.BtnSatirEkle->click();
    ASSERT_TRUE(b.hucreYaz(0, TFormBankaHrk::K_DOVIZ_KODU, S("EUR")));
    kurPenceresi(true);
    test::HucreyeCiftTikla(b.GridSatir, 0, TFormBankaHrk::K_TL_KURDEGER);
    kurPenceresi(true);
    test::HucreyeCiftTikla(b.GridSatir, 0, TFormBankaHrk::K_TL_USDEGER);
    EXPECT_DOUBLE_EQ(b.fis().satirlar[0].TL_KURDEGER, 35.5);
    EXPECT_DOUBLE_EQ(b.fis().satirlar[0].TL_USDEGER, 32.4);
    EXPECT_EQ(kurAcilan, (QStringList{S("EUR"), S("USD"), S("EUR"), S("EUR"), S("USD")}));

    SetIscilikSecici({});
    SetMuhasebeHesapSec({});
    delete FormDoviz.data();
}

// A changed amount shows the line's other two amounts at once, as the save
// will store them; a line whose currency has no rate keeps what was typed.
TEST_F(BankaFormTest, AChangedAmountShowsItsOtherCurrenciesAtOnce)
{
    const QDateTime an(QDate(2026, 3, 1), QTime(10, 0));
    KurDegerKaydet(ctx, db, {S("EUR"), an, 35.0, 35.5});
    KurDegerKaydet(ctx, db, {S("USD"), an, 32.0, 32.4});
    TFormBankaHrk f(ctx, yeniFis("M"));
    f.show();
    f.BtnSatirEkle->click();
    ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_DOVIZ_KODU, S("EUR")));
    const auto hucre = [&f](int k) { return f.GridSatir->item(0, k)->text(); };
    const struct {
        const char* adim;
        int kolon;
        const char* metin;
        double borc, dvz, usd;
    } adimlar[] = {
        {"lira typed", TFormBankaHrk::K_BORC, "3.550,00", 3550, 100, 3550 / 32.4},
        {"lira changed", TFormBankaHrk::K_BORC, "7.100", 7100, 200, 7100 / 32.4},
        {"currency base", TFormBankaHrk::K_PARA_BAZ, "D", 7100, 200, 7100 / 32.4},
        {"currency typed", TFormBankaHrk::K_BORC_DVZ, "10", 355, 10, 355 / 32.4},
    };
    for (const auto& a : adimlar) {
        ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::Kolon(a.kolon), S(a.metin))) << a.adim;
        const BankaHrkaSatiri& s = f.fis().satirlar[0];
        EXPECT_NEAR(s.BORC, a.borc, 1e-9) << a.adim;
        EXPECT_NEAR(s.BORC_DVZ, a.dvz, 1e-9) << a.adim;
        EXPECT_NEAR(s.BORC_USD, a.usd, 1e-9) << a.adim;
        EXPECT_EQ(hucre(TFormBankaHrk::K_BORC_DVZ), FormatMoney(a.dvz, S(",0.00"))) << a.adim;
        EXPECT_EQ(hucre(TFormBankaHrk::K_BORC), FormatMoney(a.borc, S(",0.00"))) << a.adim;
    }
    // A currency without a rate: the amount stays as typed, nothing is said
    // until the save refuses it.
    messages.clear();
    ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_DOVIZ_KODU, S("GBP")));
    ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_TL_KURDEGER, S("0")));
    ASSERT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_BORC_DVZ, S("20")));
    EXPECT_DOUBLE_EQ(f.fis().satirlar[0].BORC_DVZ, 20);
    EXPECT_DOUBLE_EQ(f.fis().satirlar[0].BORC, 355);
    EXPECT_TRUE(messages.texts().isEmpty());
}

// The lines of the vouchers stored with a foreign currency at the rate of
// the local one (a rate left from before the currency was typed): what a
// dealer looks for after the fault that stored them.
const char* const kKuruBirOlanSatirlar =
    "SELECT a.HRK_NO, a.SIRANO, a.TARIH, a.DOVIZ_KODU, a.PARA_BAZ, a.BORC, a.BORC_DVZ, a.ALACAK, a.ALACAK_DVZ "
    "FROM BANKHRKA a JOIN BANKHRK h ON h.HRK_NO = a.HRK_NO AND h.TIP = a.TIP "
    "WHERE a.DOVIZ_KODU IS NOT NULL AND a.DOVIZ_KODU <> :YEREL AND a.TL_KURDEGER = 1 ORDER BY a.HRK_NO, a.SIRANO";

// A line takes the rates of the currency and the day it is saved with,
// whatever the clerk typed first: the amount before the currency, the date
// changed after the amount, a euro account picked after the amount.
TEST_F(BankaFormTest, TheStoredFiguresDoNotDependOnTheOrderOfTyping)
{
    KurDegerKaydet(ctx, db, {S("EUR"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 35.0, 35.5});
    KurDegerKaydet(ctx, db, {S("USD"), QDateTime(QDate(2026, 3, 1), QTime(10, 0)), 32.0, 32.4});
    KurDegerKaydet(ctx, db, {S("EUR"), QDateTime(QDate(2026, 3, 20), QTime(10, 0)), 39.5, 40.0});
    KurDegerKaydet(ctx, db, {S("USD"), QDateTime(QDate(2026, 3, 20), QTime(10, 0)), 35.5, 36.0});
    // One account each: a typed bank code fills its line from it.
    BankaKaydet(db, {S("TB"), S("Türk Bankası"), S("Merkez")}, true);
    BankaKaydet(db, {S("EB"), S("Euro Bank"), S("Merkez")}, true);
    for (const auto& [banka, no, tur, doviz] :
         {std::tuple{"TB", "400", "1", ""}, std::tuple{"EB", "500", "3", "EUR"}})
        hesapKaydet(banka, no, tur, doviz);
    using F = TFormBankaHrk;
    struct Adim {
        int kolon; // -1: the voucher's date
        const char* metin;
    };
    const struct {
        const char* ad;
        QDate acilis;
        QList<Adim> adimlar;
    } durumlar[] = {
        {"currency, then amount", QDate(2026, 3, 10), {{F::K_BANKA_KOD, "TB"}, {F::K_DOVIZ_KODU, "EUR"}, {F::K_BORC, "3.550"}}},
        {"amount, then currency", QDate(2026, 3, 10), {{F::K_BANKA_KOD, "TB"}, {F::K_BORC, "3.550"}, {F::K_DOVIZ_KODU, "EUR"}}},
        {"amount, then the date", QDate(2026, 3, 25),
         {{F::K_BANKA_KOD, "TB"}, {F::K_DOVIZ_KODU, "EUR"}, {F::K_BORC, "3.550"}, {-1, "10.03.2026"}}},
        {"amount, then a euro account", QDate(2026, 3, 10), {{F::K_BORC, "3.550"}, {F::K_BANKA_KOD, "EB"}}},
        {"a euro account, then its amount", QDate(2026, 3, 10), {{F::K_BANKA_KOD, "EB"}, {F::K_BORC_DVZ, "100"}}},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        BankaHrkFisi fis = yeniFis("M");
        fis.TARIH = d.acilis;
        TFormBankaHrk f(ctx, fis);
        f.show();
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        for (const Adim& a : d.adimlar) {
            if (a.kolon < 0)
                f.EditTarih->setDate(QDate::fromString(S(a.metin), S("dd.MM.yyyy")));
            else
                test::HucreyeYaz(f.GridSatir, 0, a.kolon, S(a.metin));
        }
        EXPECT_EQ(f.GridSatir->item(0, F::K_BORC_DVZ)->text(), S("100,00")) << "shown before the save";
        messages.clear();
        QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
        ASSERT_EQ(f.result(), int(QDialog::Accepted)) << messages.texts().join(S("|")).toStdString();
        Query q(db, S("SELECT DOVIZ_KODU, TL_KURDEGER, TL_USDEGER, BORC, BORC_DVZ, BORC_USD FROM BANKHRKA "
                      "WHERE HRK_NO = :N"));
        q.bind(S("N"), fis.HRK_NO).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(S("DOVIZ_KODU")), S("EUR"));
        EXPECT_DOUBLE_EQ(q.num(S("TL_KURDEGER")), 35.5);
        EXPECT_DOUBLE_EQ(q.num(S("TL_USDEGER")), 32.4);
        EXPECT_NEAR(q.num(S("BORC")), 3550, 1e-9);
        EXPECT_NEAR(q.num(S("BORC_DVZ")), 100, 1e-9);
        EXPECT_NEAR(q.num(S("BORC_USD")), 3550 / 32.4, 1e-9);
    }

    // The query a dealer runs finds a line stored at the local rate, as the
    // fault stored them, and none of the lines above.
    BankaHrkFisi eski = yeniFis("M");
    BankaHrkaSatiri s;
    s.SIRANO = 1;
    s.BANKA_KOD = S("TB");
    s.HESAP_NO = S("400");
    s.DOVIZ_KODU = S("EUR");
    s.TL_KURDEGER = 1;
    s.BORC = 3550;
    eski.satirlar << s;
    BankaHrkKaydet(ctx, db, eski);
    Query bul(db, S(kKuruBirOlanSatirlar));
    bul.bind(S("YEREL"), ctx.YerelPara).exec();
    ASSERT_TRUE(bul.next());
    EXPECT_DOUBLE_EQ(bul.num(S("HRK_NO")), eski.HRK_NO);
    EXPECT_NEAR(bul.num(S("BORC_DVZ")), 3550, 1e-9);
    EXPECT_FALSE(bul.next());
}

// Deleting a line asks "Silinsin mi?"; a new voucher numbers its lines 1..n
// again, a saved one keeps its gaps and counts on from the highest number it
// has given, even when that line was the one deleted.
TEST_F(BankaFormTest, DeletedLinesRenumberANewVoucherAndLeaveGapsInASavedOne)
{
    BankaHrkFisi kayitli = yeniFis("M");
    for (int i = 1; i <= 3; ++i) {
        BankaHrkaSatiri s;
        s.SIRANO = i;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = 10 * i;
        s.DOVIZ_KODU = S("TL");
        kayitli.satirlar << s;
    }
    BankaHrkKaydet(ctx, db, kayitli);
    const auto okunan = BankaHrkOku(db, kayitli.HRK_NO);
    ASSERT_TRUE(okunan);
    const struct {
        const char* ad;
        BankaHrkFisi fis;
        int silinen;
        QList<double> kalan, eklenince;
    } cases[] = {
        {"new, middle line", yeniFis("M"), 1, {1, 2}, {1, 2, 3}},
        {"saved, middle line", *okunan, 1, {1, 3}, {1, 3, 4}},
        {"saved, last line", *okunan, 2, {1, 2}, {1, 2, 4}},
    };
    const auto siralar = [](const TFormBankaHrk& f) {
        QList<double> l;
        for (const BankaHrkaSatiri& s : f.fis().satirlar)
            l << s.SIRANO;
        return l;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        TFormBankaHrk f(ctx, c.fis);
        f.show();
        while (f.fis().satirlar.size() < 3)
            f.satirEkle();
        f.GridSatir->setCurrentCell(c.silinen, TFormBankaHrk::K_ACIKLAMA);
        messages.clear();
        messages.answer(MsgNo);
        f.BtnSatirSil->click();
        EXPECT_EQ(messages.lastText(), S("Silinsin mi?"));
        EXPECT_EQ(f.fis().satirlar.size(), 3) << "\"Hayır\" keeps the line";
        messages.answer(MsgYes);
        f.GridSatir->setCurrentCell(c.silinen, TFormBankaHrk::K_ACIKLAMA);
        f.BtnSatirSil->click();
        EXPECT_EQ(siralar(f), c.kalan);
        f.BtnSatirEkle->click();
        EXPECT_EQ(siralar(f), c.eklenince);
        messages.answer(MsgYes);
        f.BtnIptal->click();
    }
}

// A clerk types a transfer received from a customer, tries the other side
// of the line, saves, and finds it in the list; then deletes it there.
// A cash voucher's line whose cash box is unknown is refused with the text an
// empty box gets, and the grid takes the focus on the line's "Kasa" cell.
TEST_F(BankaFormTest, ALineWithAnUnknownCashBoxIsRefusedWithTheCursorOnItsBox)
{
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    BankaHrkFisi fis = yeniFis("I");
    for (const char* kasa : {"MERKEZ", "YOK"}) {
        BankaHrkaSatiri s;
        s.SIRANO = double(fis.satirlar.size() + 1);
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.BORC = 10;
        s.DOVIZ_KODU = S("TL");
        s.KASAKOD = S(kasa);
        fis.satirlar << s;
    }
    TFormBankaHrk f(ctx, fis);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_FALSE(f.GridSatir->isColumnHidden(TFormBankaHrk::K_KASAKOD));
    f.GridSatir->setCurrentCell(0, TFormBankaHrk::K_BORC);
    f.BtnKaydet->setFocus();
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts(), QStringList{S("Kasa Kodu Seçilmelidir !")});
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(say("SELECT COUNT(*) FROM BANKHRKA"), 0);
    EXPECT_EQ(QApplication::focusWidget(), f.GridSatir);
    EXPECT_EQ(f.GridSatir->currentRow(), 1);
    EXPECT_EQ(f.GridSatir->currentColumn(), int(TFormBankaHrk::K_KASAKOD));
}

TEST_F(BankaFormTest, AVoucherTypedInTheFormIsSavedListedAndDeleted)
{
    TFormBankaHrk f(ctx, yeniFis("G"));
    EXPECT_TRUE(f.GridSatir->isColumnHidden(TFormBankaHrk::K_ALACAK));
    EXPECT_FALSE(f.GridSatir->isColumnHidden(TFormBankaHrk::K_CARI_KOD));
    const int r = f.satirEkle();
    f.bankaSecildi(r, TBankParam{S("ZB"), S("Ziraat Bankası"), S("100"), 0, S("1"), S("TL"), S("Merkez"), {}}, true);
    f.cariSecildi(r, S("C1"));
    EXPECT_TRUE(f.hucreYaz(r, TFormBankaHrk::K_BORC, S("1.250,50")));
    EXPECT_FALSE(f.hucreYaz(r, TFormBankaHrk::K_ALACAK, S("10")));
    EXPECT_FALSE(f.hucreYaz(r, TFormBankaHrk::K_BORC_DVZ, S("abc")));
    EXPECT_EQ(f.fis().satirlar[0].ALACAK, 0);
    EXPECT_EQ(f.fis().satirlar[0].ACIKLAMA,
              S(" Ziraat Bankası-100 Hesap No.lu Banka  C1-Ayşe Yılmaz Carinin Gelen Havaleler İşlemi."));
    f.BtnKaydet->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(say("SELECT COUNT(*) FROM BANKHRKA"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='G' AND ALACAK > 1250.49 AND ALACAK < 1250.51"), 1);

    // Opened again, the voucher shows its first line's account totals at once.
    {
        const auto okunan = BankaHrkOku(db, say("SELECT MAX(HRK_NO) FROM BANKHRK"));
        ASSERT_TRUE(okunan);
        TFormBankaHrk acik(ctx, *okunan);
        acik.show();
        ASSERT_EQ(acik.GridCariToplam->rowCount(), 1);
        const CariBakiye bakiye = CariBakiyeOku(db, S("C1"));
        EXPECT_EQ(acik.GridCariToplam->item(0, 1)->text(), FormatMoney(bakiye.alacak, S(",0.00")));
        EXPECT_NE(acik.GridCariToplam->item(0, 1)->text(), S("0,00"));
        EXPECT_EQ(acik.GridCariToplam->horizontalHeaderItem(2)->text(), S("KALAN (ALACAK)"));

        // "Yazdır" on the form and "Seçili Satırı Yaz" in the list print the
        // voucher: its bank account group, the account, the amount and the total.
        QStringList basilan;
        report::SetPreviewHook([&](const report::Document& d) { basilan << d.texts(1).join(S("|")); });
        acik.BtnYazdir->click();
        TFormBankHrkBr liste(ctx, 0);
        liste.show();
        ASSERT_EQ(liste.satirSayisi(), 1);
        liste.BtnSeciliYaz->click();
        report::SetPreviewHook({});
        ASSERT_EQ(basilan.size(), 2) << messages.lastText().toStdString();
        for (const QString& metin : basilan)
            for (const QString& t : {S("Döküm Tarihi : "), S("Gelen Havaleler"), S("Referans No : "),
                                     S("Banka : ZB - Ziraat Bankası   Hesap No : 100"), S("C1 - Ayşe Yılmaz"),
                                     S("1.250,50"), S("Toplam : 1.250,50"), S("Teslim Alan")})
                EXPECT_TRUE(metin.contains(t)) << t.toStdString() << " in " << metin.toStdString();
    }

    TFormBankHrkBr br(ctx, 0);
    ASSERT_EQ(br.satirSayisi(), 1);
    EXPECT_EQ(br.GridFis->item(0, 1)->text(), S("10 Mart 2026 Salı"));
    // The day search starts on that day and finds the voucher by it.
    auto* araTarih = br.findChild<QLineEdit*>(S("EditAraTarih"));
    EXPECT_EQ(araTarih->text(), S("10.03.2026"));
    EXPECT_EQ(AramaSatiri(br.GridFis, {"EditAraTarih", S("Aranan Trh."), 1, AramaAlani::Tarih}, S("9.3.2026")), 0);
    EXPECT_EQ(br.GridFis->item(0, 4)->text(), S("Gelen Havaleler"));
    EXPECT_EQ(br.GridSatir->rowCount(), 1);
    EXPECT_EQ(br.MenuYeni->actions().size(), 8);
    br.CbTipi->setCurrentIndex(br.CbTipi->findData(S("H")));
    br.BtnFiltrele->click();
    EXPECT_EQ(br.satirSayisi(), 0);
    br.BtnFiltreKaldir->click();
    ASSERT_EQ(br.satirSayisi(), 1);
    // "Muhasebe" looks the chosen voucher's accounting number up on either engine.
    Targets().registerForm(QLatin1String(entry::TFormMuhFisBr), [](const OpenRequest&) -> QWidget* { return nullptr; });
    ctx.AktifKullanici.diger10 = S("Y");
    TFormBankHrkBr muh(ctx, 0);
    muh.show();
    muh.GridFis->setCurrentCell(0, 0);
    ASSERT_TRUE(muh.BtnMuhasebe->isEnabled());
    messages.clear();
    muh.BtnMuhasebe->click();
    for (const QString& t : messages.texts())
        EXPECT_FALSE(t.startsWith(S("Veritabanı işlemi tamamlanamadı"))) << t.toStdString();
    messages.answer(MsgYes);
    br.BtnSil->click();
    EXPECT_EQ(br.satirSayisi(), 0);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRK"), 0);
}

// Naming an account on a money document offers the account's note, as the
// invoices do, only where the company asks for the notes (`CariMsgVar` "1"):
// the bank voucher, the offset slip, the cheque slip and the account voucher.
TEST_F(BankaFormTest, PickingAnAccountOffersItsNote)
{
    db.exec(S("UPDATE CARI SET ACIKLAMA = 'Havale önce teyit edilecek' WHERE CARI_KOD = 'C1'"));
    const auto cariSec = [](const QString& kod) {
        QTimer::singleShot(0, [kod] {
            auto* f = qobject_cast<TFormCariBr*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->aramaYap(CariAramaAlani::Kod, kod));
            f->BtnSecClick();
        });
    };
    const QString soru = S("Ayşe Yılmaz ile İlgili Mesaj Var. Görmek İstiyormusunuz?");
    ctx.AktifKullanici.diger21 = S("Y");
    ctx.AktifKullanici.carihrk = S("Y");

    const struct {
        const char* belge;
        std::function<void()> cariAdla; // names C1 on the document as the clerk does
    } belgeler[] = {
        {"bank voucher",
         [&] {
             TFormBankaHrk banka(ctx, yeniFis("G"));
             banka.show();
             banka.satirEkle();
             cariSec(S("C1"));
             QTest::mouseClick(banka.BtnCariSec, Qt::LeftButton);
             EXPECT_EQ(banka.fis().satirlar[0].CARI_KOD, S("C1"));
         }},
        {"offset slip",
         [&] {
             MahsupFisi fis;
             fis.HRK_NO = YeniMahsupFisNo(db);
             fis.TIP = S("V");
             fis.TARIH = QDate(2026, 3, 10);
             TFormMFis mahsup(ctx, fis, QString(), QString());
             mahsup.show();
             mahsup.satirEkle(S("C"));
             mahsup.GridSatir->setCurrentCell(0, 0);
             cariSec(S("C1"));
             QTest::mouseClick(mahsup.BtnKodSec, Qt::LeftButton);
             EXPECT_EQ(mahsup.fis().satirlar[0].KOD, S("C1"));
         }},
        {"cheque slip",
         [&] {
             CSBordro b;
             b.B_TUR = QLatin1Char('0');
             b.IS_TUR = QLatin1Char('Y');
             b.BORDROTRH = QDate(2026, 3, 10);
             TFormCSBordroHrk cs(ctx, b);
             cs.show();
             QApplication::setActiveWindow(&cs);
             cs.EditKod->setFocus();
             QTest::keyClicks(cs.EditKod, S("C1"));
             QTest::keyClick(cs.EditKod, Qt::Key_Tab);
             EXPECT_EQ(cs.LblAdi->text(), S("Ayşe Yılmaz"));
         }},
        {"account voucher",
         [&] {
             CariHrkFisi fis;
             fis.TIP = S("N");
             fis.TARIH = QDate(2026, 3, 10);
             TFormCariHarek cari(ctx, fis, {}, {}, {}, nullptr);
             cari.show();
             const int r = cari.satirEkle();
             cariSec(S("C1"));
             test::HucreyeCiftTikla(cari.cxGrid, r, TFormCariHarek::K_CARI_KOD);
             EXPECT_EQ(cari.fis().satirlar.at(r).CARI_KOD, S("C1"));
         }},
    };
    for (const char* ayar : {"1", "0"}) {
        ctx.CariMsgVar = S(ayar);
        for (const auto& b : belgeler) {
            SCOPED_TRACE(std::string(b.belge) + ", CariMsgVar " + ayar);
            messages.clear();
            messages.answer(MsgNo); // "No" leaves the note unread
            b.cariAdla();
            EXPECT_EQ(messages.texts(), ayar == std::string("1") ? QStringList{soru} : QStringList{});
        }
    }
}

// A money document with typed work asks before Esc or the close box drops
// it, as the other editors do; the explicit discard ("&İptal", the cash
// entry's "&Vazgeç") closes as the clerk asked, the account voucher's
// "&Vazgeç" with its own one question.
TEST_F(BankaFormTest, EveryWayOutOfATypedMoneyDocumentAsksFirst)
{
    const QString soru = S("Değişikliği iptal etmek istiyor musunuz?");
    ctx.AktifKullanici.carihrk = S("Y");
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    const struct {
        const char* belge;
        std::function<std::unique_ptr<QDialog>()> ac; // opens the document and types into it
        const char* vazgec;
        bool vazgecSorar;
    } belgeler[] = {
        {"bank voucher",
         [&]() -> std::unique_ptr<QDialog> {
             auto f = std::make_unique<TFormBankaHrk>(ctx, yeniFis("M"));
             f->show();
             QTest::mouseClick(f->BtnSatirEkle, Qt::LeftButton);
             test::HucreyeYaz(f->GridSatir, 0, TFormBankaHrk::K_BORC, S("100"));
             return f;
         },
         "BtnIptal", false},
        {"cash entry",
         [&]() -> std::unique_ptr<QDialog> {
             KasaHareketi h;
             h.TARIH = QDate(2026, 3, 10);
             h.HRK_TURU = QLatin1Char('I');
             h.KASAKOD = S("MERKEZ");
             auto f = std::make_unique<TFormKasaHrkYaz>(ctx, h);
             f->show();
             QApplication::setActiveWindow(f.get());
             f->TUTAR->setFocus();
             QTest::keyClicks(f->TUTAR, S("250"));
             QTest::keyClicks(f->ACIKLAMA, S("Acilis"));
             return f;
         },
         "BtnVazgec", false},
        {"account voucher",
         [&]() -> std::unique_ptr<QDialog> {
             CariHrkFisi fis;
             fis.TIP = S("N");
             fis.TARIH = QDate(2026, 3, 10);
             auto f = std::make_unique<TFormCariHarek>(ctx, fis, QString(), QString(), QString(), nullptr);
             f->show();
             QApplication::setActiveWindow(f.get());
             QTest::keyClicks(f->EditBelgeNo, S("D-1"));
             return f;
         },
         "BtnVazgec", true},
        {"cheque slip",
         [&]() -> std::unique_ptr<QDialog> {
             CSBordro b;
             b.B_TUR = QLatin1Char('0');
             b.IS_TUR = QLatin1Char('Y');
             b.BORDROTRH = QDate(2026, 3, 10);
             auto f = std::make_unique<TFormCSBordroHrk>(ctx, b);
             f->show();
             QApplication::setActiveWindow(f.get());
             QTest::keyClicks(f->EditAciklama, S("Mart cekleri"));
             return f;
         },
         "BtnIptal", false},
    };
    for (const auto& b : belgeler) {
        SCOPED_TRACE(b.belge);
        const std::unique_ptr<QDialog> f = b.ac();
        test::HerYoldaSorar(f.get(), nullptr, messages, soru, MsgNo);
        messages.clear();
        messages.answer(MsgYes);
        auto* vazgec = f->findChild<QPushButton*>(S(b.vazgec));
        ASSERT_TRUE(vazgec);
        QTest::mouseClick(vazgec, Qt::LeftButton);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(f->result(), int(QDialog::Rejected));
        EXPECT_EQ(messages.texts(), b.vazgecSorar ? QStringList{soru} : QStringList{});
    }
}

// The form carries the version it opened: a save another workstation made
// meanwhile is not overwritten, and the window stays open with its change.
TEST_F(BankaFormTest, AVoucherSavedElsewhereAfterTheFormOpenedIsNotOverwritten)
{
    BankaHrkFisi v;
    v.HRK_NO = YeniBankaHrkNo(db);
    v.TIP = S("G");
    v.TARIH = QDate(2026, 3, 10);
    BankaHrkaSatiri s;
    s.SIRANO = 1;
    s.BANKA_KOD = S("ZB");
    s.HESAP_NO = S("100");
    s.CARI_KOD = S("C1");
    s.DOVIZ_KODU = ctx.YerelPara;
    s.BORC = 1000;
    v.satirlar << s;
    BankaHrkKaydet(ctx, db, v);

    TFormBankaHrk f(ctx, *BankaHrkOku(db, v.HRK_NO));
    f.show();
    const Db b = database->open(S("B"));
    BankaHrkFisi baska = *BankaHrkOku(b, v.HRK_NO);
    baska.satirlar[0].BORC = 2000;
    baska.satirlar[0].BORC_USD = baska.satirlar[0].BORC_DVZ = 0;
    BankaHrkKaydet(ctx, b, baska);

    EXPECT_TRUE(f.hucreYaz(0, TFormBankaHrk::K_BORC, S("1.500,00")));
    f.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(say("SELECT COUNT(*) FROM BANKHRKA WHERE BORC > 1999.99 AND BORC < 2000.01"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRK WHERE ALACAK > 1999.99 AND ALACAK < 2000.01"), 1);
}

TEST_F(BankaFormTest, TheStatementShowsRowsKindsAndBalance)
{
    acilisFisi({{1500, 0}});
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    EXPECT_EQ(e.windowTitle(), S("Ziraat Bankası/ZB/100"));
    EXPECT_EQ(e.QHareket->rowCount(), 1);
    EXPECT_EQ(e.QHareket->data(e.QHareket->index(0, 1)).toString(), S("Açılış"));
    EXPECT_EQ(e.GridTurToplam->rowCount(), 1);
    EXPECT_EQ(e.GridBakiye->item(0, 3)->text(), S("1.500,000 (B)"));
}

// The statement is read under the wait cursor; the window then waits for the
// clerk with the normal one.
TEST_F(BankaFormTest, TheStatementOpensUnderTheWaitCursor)
{
    test::BekleImleciIzleyici izleyici(S("FormBHrkBak"));
    BankaHesapEkstre(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    ASSERT_FALSE(izleyici.kurulurken.isEmpty());
    EXPECT_FALSE(izleyici.kurulurken.contains(false));
    EXPECT_FALSE(izleyici.gosterirken);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The account groups of the second tab show, per currency, the debit and
// credit sums (local amounts whole, dollar and currency amounts with
// kuruş) beside the balances.
TEST_F(BankaFormTest, TheAccountGroupsShowTheirDebitAndCreditSumsBesideTheBalances)
{
    acilisFisi({{12500, 0}, {0, 2000.4}});
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    e.Sayfalar->setCurrentIndex(1);
    QStringList basliklar;
    for (int c = 0; c < e.GridDurum->columnCount(); ++c)
        basliklar << e.GridDurum->horizontalHeaderItem(c)->text();
    EXPECT_EQ(basliklar, (QStringList{S("Grup"), S("Döviz"), S("Tutar Dvz"), S("Tutar"), S("Tutar $"),
                                      S("Borç Dvz"), S("Alacak Dvz"), S("Borç"), S("Alacak"), S("Borç $"),
                                      S("Alacak $")}));
    const BankaBakiyeleri bk = BankaBakiyeleriOku(db, S("ZB"), S("100"));
    ASSERT_EQ(bk.cariHesap.size(), 1);
    const BankaToplami& t = bk.cariHesap.front();
    const QStringList beklenen{FormatMoney(t.borcDvz, S(",0.00")), FormatMoney(t.alacakDvz, S(",0.00")),
                               S("12.500"), S("2.000"), S("312,50"), S("50,01")};
    int gruplar = 0;
    for (int r = 0; r < e.GridDurum->rowCount(); ++r) {
        const QString grup = e.GridDurum->item(r, 0)->text();
        if (!grup.contains(S("Hesap Toplamı")))
            continue;
        ++gruplar;
        QStringList toplamlar;
        for (int c = 5; c < 11; ++c)
            toplamlar << e.GridDurum->item(r, c)->text();
        EXPECT_EQ(toplamlar, beklenen) << grup.toStdString();
        EXPECT_EQ(e.GridDurum->item(r, 3)->text(), S("10.499,6 B")) << grup.toStdString();
    }
    EXPECT_EQ(gruplar, 3);
}

// On a 1366 x 768 screen every column header of the bank list's grids and of
// its totals stands whole in its column.
TEST_F(BankaFormTest, EveryHeaderOfTheBankListStandsWholeInItsColumn)
{
    borcFisi("A", 1234567.89);
    TFormBankaBr f(ctx, 0, {}, {});
    f.resize(std::min(f.width(), 1366), std::min(f.height(), 768));
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.konumlan(S("ZB"), S("100"));
    for (QTableWidget* g : {f.GridBanka, f.GridHesap, f.GridBankaToplam, f.GridDovizToplam}) {
        f.Sayfalar->setCurrentWidget(g == f.GridDovizToplam ? static_cast<QWidget*>(g) : f.GridHesap);
        QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < g->columnCount(); ++c) {
            if (g->isColumnHidden(c))
                continue;
            const QString baslik = g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString();
            if (baslik.isEmpty())
                continue;
            EXPECT_GE(h->sectionSize(c), h->sectionSizeHint(c))
                << g->objectName().toStdString() << ": " << baslik.toStdString();
        }
    }
}

// The bank windows' lists sort on a click of a column's header, a second
// click turning the order round; the pick and the lines below act on the
// record each row shows. A statement sorted by a column is listed in the
// date order again by a new filter.
TEST_F(BankaFormTest, HeaderClicksSortTheBankListsAndTheirCommandsFollowTheRows)
{
    BankaKaydet(db, {S("AK"), S("Yapı Kredi"), S("Levent")}, true);
    BankaKaydet(db, {S("HL"), S("Akbank"), S("Kadıköy")}, true);
    hesapKaydet("HL", "300", "1");
    struct Secim {
        int bankaSatiri;
        const char* banka;
        int hesapTiklama; // clicks on "Hesap No"
        int hesapSatiri;
        const char* hesap;
    };
    for (const Secim& c : {Secim{0, "HL", 0, 0, "300"}, Secim{2, "ZB", 2, 1, "100"}, Secim{2, "ZB", 1, 0, "100"}}) {
        SCOPED_TRACE(c.banka);
        TFormBankaBr f(ctx, 1, S("1"), {});
        f.show();
        test::basligaTikla(f.GridBanka, 1);
        EXPECT_EQ(test::kolonMetinleri(f.GridBanka, 1), (QStringList{S("Akbank"), S("Yapı Kredi"), S("Ziraat Bankası")}));
        EXPECT_EQ(test::kolonMetinleri(f.GridBanka, 0), (QStringList{S("HL"), S("AK"), S("ZB")}));
        f.GridBanka->selectRow(c.bankaSatiri);
        EXPECT_EQ(f.bankaKod(), S(c.banka));
        for (int i = 0; i < c.hesapTiklama; ++i)
            test::basligaTikla(f.GridHesap, 2);
        f.GridHesap->selectRow(c.hesapSatiri);
        EXPECT_EQ(f.GridHesap->item(c.hesapSatiri, 2)->text(), S(c.hesap));
        f.BtnSec->click();
        EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
        EXPECT_EQ(f.secim.BanKodu, S(c.banka));
        EXPECT_EQ(f.secim.BankHspNo, S(c.hesap));
    }

    // Three vouchers of different amounts and days.
    for (const auto& [tutar, gun] : {std::pair{1500.0, 10}, std::pair{250.0, 12}, std::pair{12000.0, 11}})
        borcFisi("A", tutar, QDate(2026, 3, gun));
    struct Liste {
        int kolon, tiklama, satir;
        QStringList tutarlar;
    };
    for (const Liste& c : {Liste{2, 1, 0, {S("250,00"), S("1.500,00"), S("12.000,00")}},
                           Liste{2, 2, 2, {S("12.000,00"), S("1.500,00"), S("250,00")}},
                           Liste{1, 2, 1, {S("250,00"), S("12.000,00"), S("1.500,00")}}}) {
        SCOPED_TRACE(c.satir);
        TFormBankHrkBr br(ctx, 1);
        br.show();
        for (int i = 0; i < c.tiklama; ++i)
            test::basligaTikla(br.GridFis, c.kolon);
        EXPECT_EQ(test::kolonMetinleri(br.GridFis, 2), c.tutarlar);
        br.GridFis->selectRow(c.satir);
        // The lines below are the shown voucher's, and "Seç" picks it.
        ASSERT_EQ(br.GridSatir->rowCount(), 1);
        QStringList satir;
        for (int k = 0; k < br.GridSatir->columnCount(); ++k)
            satir << (br.GridSatir->item(0, k) ? br.GridSatir->item(0, k)->text() : QString());
        EXPECT_TRUE(satir.contains(c.tutarlar.at(c.satir))) << satir.join(S("|")).toStdString();
        double gosterilen = -1;
        ASSERT_TRUE(ParseMoney(br.GridFis->item(c.satir, 0)->text(), &gosterilen));
        br.BtnSec->click();
        EXPECT_EQ(br.secim, gosterilen);
        const auto fis = BankaHrkOku(db, br.secim);
        ASSERT_TRUE(fis);
        EXPECT_EQ(FormatMoney(fis->satirlar.value(0).BORC, S(",0.00")), c.tutarlar.at(c.satir));
    }

    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    e.show();
    const int borc = e.QHareket->columnOf(S("BORC"));
    const QStringList tarihSirasi = test::kolonMetinleri(e.GridHareket, borc);
    test::basligaTikla(e.GridHareket, borc);
    EXPECT_EQ(test::kolonMetinleri(e.GridHareket, borc), (QStringList{S("250,00"), S("1.500,00"), S("12.000,00")}));
    e.BtnFiltrele->click();
    EXPECT_EQ(e.GridHareket->horizontalHeader()->sortIndicatorSection(), -1);
    EXPECT_EQ(test::kolonMetinleri(e.GridHareket, borc), tarihSirasi) << "a new filter lists in the date order again";
}

// A header sort of the banks or of the accounts stays when a changed row is
// stored: the rows keep the chosen order and the cursor the row it moved to.
TEST_F(BankaFormTest, TheHeaderSortOfTheBankGridsStaysAfterASave)
{
    BankaKaydet(db, {S("AK"), S("Yapı Kredi"), S("Levent")}, true);
    BankaKaydet(db, {S("HL"), S("Akbank"), S("Kadıköy")}, true);
    hesapKaydet("ZB", "300", "1");
    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    const auto satiri = [](QTableWidget* g, int kolon, const QString& metin) {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, kolon) && g->item(r, kolon)->text() == metin)
                return r;
        return -1;
    };

    // The banks by name; the branch of "Akbank" changed, the cursor then moved to "Ziraat Bankası".
    test::basligaTikla(f.GridBanka, 1);
    const QStringList adlar{S("Akbank"), S("Yapı Kredi"), S("Ziraat Bankası")};
    ASSERT_EQ(test::kolonMetinleri(f.GridBanka, 1), adlar);
    test::HucreyeYaz(f.GridBanka, 0, 2, S("Moda"));
    QTest::mouseClick(f.GridBanka->viewport(), Qt::LeftButton, {},
                      f.GridBanka->visualItemRect(f.GridBanka->item(2, 1)).center());
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(BankaOku(db, S("HL"))->BANKA_SUBE, S("Moda"));
    EXPECT_EQ(test::kolonMetinleri(f.GridBanka, 1), adlar);
    EXPECT_EQ(f.GridBanka->horizontalHeader()->sortIndicatorSection(), 1);
    EXPECT_EQ(f.bankaKod(), S("ZB"));
    EXPECT_EQ(f.GridBanka->currentRow(), 2);

    // Ziraat's accounts by number, descending; a name typed on "200", stored on leaving the grid.
    test::basligaTikla(f.GridHesap, 2);
    test::basligaTikla(f.GridHesap, 2);
    const QStringList numaralar{S("300"), S("200"), S("100")};
    ASSERT_EQ(test::kolonMetinleri(f.GridHesap, 2), numaralar);
    const int r = satiri(f.GridHesap, 2, S("200"));
    test::HucreyeYaz(f.GridHesap, r, 0, S("Maaş"));
    QTest::mouseClick(f.EditArananAd, Qt::LeftButton);
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(messages.texts(), QStringList{});
    EXPECT_EQ(BankaHesabiOku(db, S("ZB"), S("200"))->HESAP_ADI, S("Maaş"));
    EXPECT_EQ(test::kolonMetinleri(f.GridHesap, 2), numaralar);
    EXPECT_EQ(f.GridHesap->horizontalHeader()->sortIndicatorSection(), 2);
    EXPECT_EQ(f.GridHesap->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(f.hesapNo(), S("200"));
    // Every row still answers for what it shows.
    for (int i = 0; i < f.GridHesap->rowCount(); ++i) {
        f.GridHesap->setCurrentCell(i, 1);
        EXPECT_EQ(f.hesapNo(), f.GridHesap->item(i, 2)->text()) << i;
    }
    for (int i = 0; i < f.GridBanka->rowCount(); ++i) {
        f.GridBanka->setCurrentCell(i, 1);
        EXPECT_EQ(f.bankaKod(), f.GridBanka->item(i, 0)->text()) << i;
    }
}

// The account's movement list sorts its kinds by the words it shows for
// them, in the Turkish alphabet, not by their stored letters.
TEST_F(BankaFormTest, TheMovementKindsSortByTheirWords)
{
    for (const char* tip : {"K", "A", "M"})
        borcFisi(tip, 100, QDate(2026, 3, 10), "C1"); // a card's line names its account
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    e.show();
    const int tip = e.QHareket->columnOf(S("TIP"));
    ASSERT_GE(tip, 0);
    test::basligaTikla(e.GridHareket, tip);
    const QStringList artan{S("Açılış"), S("Diğer Banka İşlemleri"), S("Kredi K.İşlemleri")};
    EXPECT_EQ(test::kolonMetinleri(e.GridHareket, tip), artan);
    test::basligaTikla(e.GridHareket, tip);
    EXPECT_EQ(test::kolonMetinleri(e.GridHareket, tip), (QStringList{artan[2], artan[1], artan[0]}));
}

// A customer's cheque given to the bank for collection is a movement of the
// account from that day, but money only once collected: the bank card's
// account row shows the cash balance without it, the general row beside it
// adds it, and that is what the account's movements add up to.
TEST_F(BankaFormTest, TheBankCardShowsTheCashBalanceAndTheGeneralOneOfItsMovements)
{
    const QDate gun(2026, 3, 10);
    borcFisi("A", 85000, gun);
    CSBordro giris;
    giris.B_TUR = QLatin1Char('0');
    giris.IS_TUR = QLatin1Char('Y');
    giris.BORDROTRH = gun;
    giris.B_CARIKOD = S("C1");
    CSSatir cek = CSYeniKagit(ctx, db, giris, {});
    cek.kart.VADETARIH = gun.addDays(30);
    cek.kart.TUTAR = cek.kart.TUTAR_DOVIZ = 12500;
    cek.kart.tutarVar = true;
    cek.kart.SERI_NO = S("GB-1");
    giris.satirlar << cek;
    CSBordroYaz(ctx, db, giris);
    CSBordro tahsile;
    tahsile.B_TUR = QLatin1Char('2');
    tahsile.IS_TUR = QLatin1Char('Y');
    tahsile.BORDROTRH = gun.addDays(1);
    tahsile.B_CARIKOD = S("ZB");
    tahsile.B_HSPNO = S("100");
    tahsile.satirlar << CSTopluSatir(db, tahsile, *CSKartOku(db, giris.satirlar[0].kart.PORTFOYNO));
    CSBordroYaz(ctx, db, tahsile);

    TFormBankaBr f(ctx, 0, {}, {});
    f.show();
    f.konumlan(S("ZB"), S("100"));
    const QTableWidget* t = f.GridBankaToplam;
    ASSERT_EQ(t->rowCount(), 3);
    const auto satir = [&](int r) {
        return QStringList{t->item(r, 0)->text(), t->item(r, 1)->text(), t->item(r, 3)->text()};
    };
    EXPECT_EQ(satir(1), (QStringList{S("Hesabın"), S("85.000,00"), S("85.000,00 (B)")}));
    EXPECT_EQ(satir(2), (QStringList{S("Genel Hesap Toplamı"), S("97.500,00"), S("97.500,00 (B)")}));
    double borc = 0;
    for (const BankaTurToplami& k : BankaEkstreTurToplamlari(db, {}, S("ZB"), S("100")))
        borc += k.borc;
    EXPECT_DOUBLE_EQ(borc, 97500) << "the statement's movements add up to the general balance";
}

// 300 deposits of 10 on consecutive days: the statement reads them page by
// page under the columns of its movement grid, with no running balance and
// no balance carried in; the balance grid gives the balance at the end day.
TEST_F(BankaFormTest, TheStatementListsItsRowsPageByPageUnderItsOwnColumns)
{
    Query ins(db, S("INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, TIP, BANKA_KOD, HESAP_NO, BORC, ALACAK, "
                    "BORC_USD, ALACAK_USD, BORC_DVZ, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ) "
                    "VALUES (:N, 1, :T, 'M', 'ZB', '100', 10, 0, 0, 0, 0, 0, 'TL', 'T')"));
    const QDate ilk(2026, 1, 1);
    for (int i = 1; i <= 300; ++i)
        ins.bind(S("N"), i).bind(S("T"), ilk.addDays(i - 1).startOfDay().addSecs(3600)).exec();
    struct Durum {
        const char* ad;
        QDate bas, bit;
        int satir;
        const char* bakiye;
    };
    const QList<Durum> durumlar{
        {"whole account", {}, {}, 300, "3.000,000 (B)"},
        {"days 101 to 200", ilk.addDays(100), ilk.addDays(199), 100, "2.000,000 (B)"},
        {"from day 2 on", ilk.addDays(1), {}, 299, "3.000,000 (B)"},
    };
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    e.show();
    QStringList basliklar;
    for (int c = 0; c < e.QHareket->columnCount(); ++c)
        basliklar << e.QHareket->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(basliklar, (QStringList{S("Tarih"), S("Hrk.Tipi"), S("Borç"), S("Borç $"), S("Borç Dvz"), S("Alacak"),
                                      S("Alacak$"), S("Alacak Dvz"), S("Döviz Kuru"), S("Usd Kuru"), S("Döviz"),
                                      S("H.Bz"), S("İlgili Cari Kod"), S("Hrk.Rf.No"), S("PörtföyNo"), S("Ç/Se"),
                                      S("Belge No"), S("Açıklama"), S("Kasa Kodu"), S("Hrk.No"), S("S.No")}));
    for (const Durum& d : durumlar) {
        static_cast<TTarihEdit*>(e.EditTarih1)->setTarih(d.bas);
        static_cast<TTarihEdit*>(e.EditTarih2)->setTarih(d.bit);
        e.BtnFiltrele->click();
        for (const QLabel* l : e.findChildren<QLabel*>())
            EXPECT_FALSE(l->isVisible() && l->text().startsWith(S("Devreden"))) << d.ad << ": " << l->text().toStdString();
        EXPECT_TRUE(e.QHareket->canFetchMore() == (d.satir > e.QHareket->rowCount())) << d.ad;
        while (e.QHareket->canFetchMore())
            e.QHareket->fetchMore();
        ASSERT_EQ(e.QHareket->rowCount(), d.satir) << d.ad;
        EXPECT_EQ(e.GridBakiye->item(0, 3)->text(), S(d.bakiye)) << d.ad;
        ASSERT_EQ(e.GridTurToplam->rowCount(), 1) << d.ad;
        EXPECT_EQ(e.GridTurToplam->item(0, 2)->text(), FormatMoney(10.0 * d.satir, S(",0.00"))) << d.ad;
    }
}

// The print takes the rows the paper choice keeps, ends each page with its
// sums and the report with the balance.
TEST_F(BankaFormTest, TheStatementPrintKeepsThePaperChoiceAndEndsWithTheBalance)
{
    db.exec(S("INSERT INTO BANKHRKA (HRK_NO, SIRANO, TARIH, TIP, BANKA_KOD, HESAP_NO, BORC, ALACAK, BORC_USD, "
              "ALACAK_USD, BORC_DVZ, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ, PORTFOYNO, ACIKLAMA) VALUES "
              "(1, 1, '2026-03-01 10:00:00', 'M', 'ZB', '100', 700, 0, 0, 0, 0, 0, 'TL', 'T', NULL, 'Yatan'), "
              "(2, 1, '2026-03-02 10:00:00', 'I', 'ZB', '100', 0, 200, 0, 0, 0, 0, 'TL', 'T', 5, 'Çek')"));
    db.exec(S("DELETE FROM FIRKIM"));
    db.exec(S("INSERT INTO FIRKIM (EADI, ADR1, ADR3, TLF, FAX) VALUES "
              "('Tornaly Otomotiv', 'Sanayi Sitesi 3', 'Kocaeli', '0262 111', '0262 112')"));
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    report::Document doc;
    report::SetPreviewHook([&doc](const report::Document& d) { doc = d; });
    const struct {
        int secim;
        QStringList var, yok;
    } durumlar[] = {
        {0,
         {S("Yatan"), S("Çek"), S("Sayfa Toplamı"), S("Kalan :"), S("700 (B)"), S("Tornaly Otomotiv"),
          S("Sanayi Sitesi 3"), S("Kocaeli"), S("Tel: 0262 111 Faks:0262 112")},
         {}},
        {1, {S("Yatan")}, {S("Çek")}},
        {2, {S("Çek")}, {S("Yatan")}},
    };
    e.CbAciklama->setChecked(true);
    for (const auto& d : durumlar) {
        e.CbCekSenet->setCurrentIndex(d.secim);
        e.genelEkstreYazdir(S("Ön İzleme"));
        const QString metin = doc.texts(1).join(S("|"));
        EXPECT_TRUE(metin.contains(S("Banka Hareketleri Ekstresi"))) << d.secim;
        for (const QString& v : d.var)
            EXPECT_TRUE(metin.contains(v)) << d.secim << " " << v.toStdString();
        for (const QString& y : d.yok)
            EXPECT_FALSE(metin.contains(y)) << d.secim << " " << y.toStdString();
    }
    e.hesapDurumuYazdir(S("Ön İzleme"));
    EXPECT_TRUE(doc.texts(1).join(S("|")).contains(S("Nakit Hesap Toplamı (C.Hesap+Tahsil Olunmuşlar)")));
    report::SetPreviewHook({});
}

// The last day the date fields take, 31.12.9999, closes a day range like
// any other: the rows up to it are listed, and no bound past the year 9999
// reaches the database.
TEST_F(BankaFormTest, TheStatementRunsToTheLastDayTheDatesHold)
{
    acilisFisi({{1500, 0}});
    TFormBHrkBak e(ctx, S("Ziraat Bankası"), S("ZB"), S("100"));
    messages.clear();
    e.EditTarih1->setDate(QDate(2026, 1, 1));
    e.EditTarih2->setDate(QDate(9999, 12, 31));
    ASSERT_EQ(e.EditTarih2->date(), QDate(9999, 12, 31));
    e.BtnFiltreleClick();
    EXPECT_EQ(messages.count(), 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(e.QHareket->rowCount(), 1);
    EXPECT_EQ(BankaNakitToplami(db, S("ZB"), S("100"), QDate(9999, 12, 31)).borc, 1500);
}

// The voucher print's footer under each bank account is its debit less its
// credit with the sign: money taken out does not print like money paid in.
TEST_F(BankaFormTest, TheVoucherPrintsFooterIsDebitLessCreditWithItsSign)
{
    const struct {
        const char* ad;
        QList<QPair<double, double>> satirlar; // debit, credit on Ziraat's account 100
        const char* toplam;
    } durumlar[] = {
        {"debit only", {{1000, 0}}, "Toplam : 1.000,00 "},
        {"credit only", {{0, 1000}}, "Toplam : -1.000,00 "},
        {"credit over debit", {{300, 0}, {0, 1000}}, "Toplam : -700,00 "},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        BankaHrkFisi f = yeniFis("M");
        for (const auto& [borc, alacak] : d.satirlar) {
            BankaHrkaSatiri s;
            s.SIRANO = double(f.satirlar.size() + 1);
            s.BANKA_KOD = S("ZB");
            s.HESAP_NO = S("100");
            s.BORC = borc;
            s.ALACAK = alacak;
            s.DOVIZ_KODU = S("TL");
            f.satirlar << s;
        }
        BankaHrkKaydet(ctx, db, f);
        const std::optional<BankaHrkFisi> kayitli = BankaHrkOku(db, f.HRK_NO);
        ASSERT_TRUE(kayitli);
        const QStringList metinler = report::Render(BankaHrkFisRaporu(db, *kayitli)).texts(1);
        QStringList toplamlar;
        for (const QString& m : metinler)
            if (m.startsWith(S("Toplam : ")))
                toplamlar << m;
        ASSERT_EQ(toplamlar.size(), 1) << metinler.join(S("|")).toStdString();
        EXPECT_TRUE(toplamlar.at(0).startsWith(S(d.toplam))) << toplamlar.at(0).toStdString();
    }
}

// A code typed into a voucher line is looked up as the picker finds it: a
// known account (or, on the offset slip, a cash box) fills the line as the
// picker does; an unknown code is refused with a message and the line keeps
// what it had.
TEST_F(BankaFormTest, ACodeTypedIntoALineIsLookedUpOrRefused)
{
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    BankaHrkFisi b;
    b.HRK_NO = YeniBankaHrkNo(db);
    b.TIP = S("G");
    b.TARIH = QDate(2026, 3, 10);
    TFormBankaHrk banka(ctx, b);
    const int bs = banka.satirEkle();
    MahsupFisi m;
    m.HRK_NO = YeniMahsupFisNo(db);
    m.TIP = S("N");
    m.TARIH = QDate(2026, 3, 10);
    TFormMFis mahsup(ctx, m, {}, {});
    const int mc = mahsup.satirEkle(S("C"));
    const int mk = mahsup.satirEkle(S("K"));
    const struct {
        const char* ad;
        QTableWidget* grid;
        int satir, kolon;
        const char* kod;
        const char* red;
        std::function<QString()> kodu, adi;
    } durumlar[] = {
        {"offset slip account", mahsup.GridSatir, mc, TFormMFis::K_KOD, "C1", "Cari Kodu Bulunamadı: YOK1",
         [&] { return mahsup.fis().satirlar[mc].KOD; }, [&] { return mahsup.fis().satirlar[mc].ACIKLAMA1; }},
        {"offset slip cash box", mahsup.GridSatir, mk, TFormMFis::K_KOD, "MERKEZ", "Kasa Kodu Bulunamadı: YOK1",
         [&] { return mahsup.fis().satirlar[mk].KOD; }, [&] { return mahsup.fis().satirlar[mk].ACIKLAMA1; }},
    };
    banka.show();
    mahsup.show();
    // The bank voucher's account is only picked: its cell takes no code.
    EXPECT_FALSE(banka.GridSatir->item(bs, TFormBankaHrk::K_CARI_KOD)->flags() & Qt::ItemIsEditable);
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ASSERT_TRUE(d.grid->item(d.satir, d.kolon)->flags() & Qt::ItemIsEditable);
        d.grid->item(d.satir, d.kolon)->setText(S("YOK1"));
        EXPECT_EQ(messages.lastText(), S(d.red));
        EXPECT_TRUE(d.kodu().isEmpty());
        EXPECT_TRUE(d.grid->item(d.satir, d.kolon)->text().isEmpty());
        d.grid->item(d.satir, d.kolon)->setText(S(d.kod));
        EXPECT_EQ(d.kodu(), S(d.kod));
        EXPECT_EQ(d.adi(), S(d.kod) == S("C1") ? S("Ayşe Yılmaz") : S("Merkez Kasa"));
    }
}

// A code typed into a line's code cell, as the user types it, and left with
// Tab or Enter: a known one fills its neighbours as the picker does, an
// unknown one is refused with a message and the cell keeps the cursor, an
// emptied one takes its neighbours with it. A walk-in customer's number that
// no earlier slip has is a new customer and is kept as typed.
TEST_F(BankaFormTest, ACodeTypedIntoACellAndLeftFillsItsLineOrKeepsTheCursor)
{
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES ('C2', 'Veli Kaya', '120.02')"));
    BankaKaydet(db, {S("IB"), S("İş Bankası"), S("Şube")}, true);
    hesapKaydet("IB", "300", "3", "EUR");
    // An earlier cash purchase from a walk-in customer, saved as the slip window saves it.
    {
        MahsupFisi onceki;
        onceki.TIP = S("A");
        onceki.TARIH = QDate(2026, 3, 9);
        MahsupSatiri k;
        k.SIRA_NO = 1;
        k.TIP = S("K");
        k.KOD = S("MERKEZ");
        k.ALACAK = 100;
        MahsupSatiri p;
        p.SIRA_NO = 2;
        p.TIP = S("P");
        p.KOD = S("11111111111");
        p.ACIKLAMA1 = S("Ali Veli");
        p.MUH_KARSI = S("120.99");
        p.BORC = 100;
        onceki.satirlar = {k, p};
        MahsupFisKaydet(ctx, db, onceki);
    }
    TFormBankaHrk banka(ctx, yeniFis("G"));
    const int bs = banka.satirEkle();
    banka.bankaSecildi(bs, TBankParam{S("ZB"), S("Ziraat Bankası"), S("100"), 0, S("1"), S("TL"), S("Merkez"), {}},
                       false);
    banka.cariSecildi(bs, S("C1"));
    MahsupFisi m;
    m.HRK_NO = YeniMahsupFisNo(db);
    m.TIP = S("A");
    m.TARIH = QDate(2026, 3, 10);
    TFormMFis mahsup(ctx, m, {}, {});
    const int mc = mahsup.satirEkle(S("C"));
    const int mk = mahsup.satirEkle(S("K"));
    const int mp = mahsup.satirEkle(S("P"));
    const auto bankaSatiri = [&] { return banka.fis().satirlar[bs]; };
    const auto mahsupSatiri = [&](int r) { return mahsup.fis().satirlar[r]; };
    const struct {
        const char* ad;
        QTableWidget* grid;
        int satir, kolon;
        const char* yazilan;
        Qt::Key cikis;
        const char* red; // the message of a refused code, or none
        std::function<QString()> sonuc; // what the line holds afterwards, joined by "|"
        const char* beklenen;
        std::function<bool(QWidget*)> secici = {}; // the answer to a picker the code opens
    } durumlar[] = {
        {"bank of one account", banka.GridSatir, bs, TFormBankaHrk::K_BANKA_KOD, "IB", Qt::Key_Tab, nullptr,
         [&] {
             const auto s = bankaSatiri();
             return QStringList{s.BANKA_KOD, s.HESAP_NO, s.DOVIZ_KODU, QString(s.PARA_BAZ),
                                banka.GridSatir->item(bs, TFormBankaHrk::K_BANKA_ADI)->text()}
                 .join(S("|"));
         },
         "IB|300|EUR|D|İş Bankası"},
        {"bank of two accounts opens the picker on them", banka.GridSatir, bs, TFormBankaHrk::K_BANKA_KOD, "ZB",
         Qt::Key_Return, nullptr,
         [&] {
             const auto s = bankaSatiri();
             return QStringList{s.BANKA_KOD, s.HESAP_NO,
                                banka.GridSatir->item(bs, TFormBankaHrk::K_BANKA_ADI)->text()}
                 .join(S("|"));
         },
         "ZB|200|Ziraat Bankası",
         [](QWidget* w) {
             auto* p = qobject_cast<TFormBankaBr*>(w);
             if (!p || p->bankaKod() != S("ZB"))
                 return false;
             p->konumlan(S("ZB"), S("200"));
             p->BtnSec->click();
             return true;
         }},
        {"unknown bank", banka.GridSatir, bs, TFormBankaHrk::K_BANKA_KOD, "YOK", Qt::Key_Tab,
         "Banka Kodu Bulunamadı: YOK",
         [&] { return QStringList{bankaSatiri().BANKA_KOD, bankaSatiri().HESAP_NO}.join(S("|")); }, "ZB|200"},
        {"bank emptied", banka.GridSatir, bs, TFormBankaHrk::K_BANKA_KOD, "", Qt::Key_Tab, nullptr,
         [&] {
             return QStringList{bankaSatiri().BANKA_KOD, bankaSatiri().HESAP_NO,
                                banka.GridSatir->item(bs, TFormBankaHrk::K_BANKA_ADI)->text()}
                 .join(S("|"));
         },
         "||"},
        {"slip account", mahsup.GridSatir, mc, TFormMFis::K_KOD, "C2", Qt::Key_Tab, nullptr,
         [&] { return QStringList{mahsupSatiri(mc).KOD, mahsupSatiri(mc).ACIKLAMA1, mahsupSatiri(mc).MUH_KARSI}.join(S("|")); },
         "C2|Veli Kaya|120.02"},
        {"slip account emptied", mahsup.GridSatir, mc, TFormMFis::K_KOD, "", Qt::Key_Return, nullptr,
         [&] { return QStringList{mahsupSatiri(mc).KOD, mahsupSatiri(mc).ACIKLAMA1, mahsupSatiri(mc).MUH_KARSI}.join(S("|")); },
         "||"},
        {"unknown cash box", mahsup.GridSatir, mk, TFormMFis::K_KOD, "YOK2", Qt::Key_Tab, "Kasa Kodu Bulunamadı: YOK2",
         [&] { return mahsupSatiri(mk).KOD; }, ""},
        {"cash box", mahsup.GridSatir, mk, TFormMFis::K_KOD, "MERKEZ", Qt::Key_Return, nullptr,
         [&] { return mahsupSatiri(mk).KOD + S("|") + mahsupSatiri(mk).ACIKLAMA1; }, "MERKEZ|Merkez Kasa"},
        {"walk-in customer of an earlier slip", mahsup.GridSatir, mp, TFormMFis::K_KOD, "11111111111", Qt::Key_Tab,
         nullptr,
         [&] { return QStringList{mahsupSatiri(mp).KOD, mahsupSatiri(mp).ACIKLAMA1, mahsupSatiri(mp).MUH_KARSI}.join(S("|")); },
         "11111111111|Ali Veli|120.99"},
        {"new walk-in customer", mahsup.GridSatir, mp, TFormMFis::K_KOD, "22222222222", Qt::Key_Return, nullptr,
         [&] { return mahsupSatiri(mp).KOD + S("|") + mahsupSatiri(mp).ACIKLAMA1; }, "22222222222|"},
        {"walk-in customer emptied", mahsup.GridSatir, mp, TFormMFis::K_KOD, "", Qt::Key_Tab, nullptr,
         [&] { return QStringList{mahsupSatiri(mp).KOD, mahsupSatiri(mp).ACIKLAMA1, mahsupSatiri(mp).MUH_KARSI}.join(S("|")); },
         "||"},
    };
    banka.show();
    mahsup.show();
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QWidget* pencere = d.grid->window();
        QApplication::setActiveWindow(pencere);
        messages.clear();
        d.grid->setFocus();
        d.grid->setCurrentCell(d.satir, d.kolon);
        // F2 opens the cell's editor; what stands in it is replaced by the typing.
        QTest::keyClick(d.grid, Qt::Key_F2);
        QWidget* editor = QApplication::focusWidget();
        ASSERT_TRUE(editor && editor != d.grid && d.grid->isAncestorOf(editor));
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, S(d.yazilan));
        // Tab leaves the cell at once; the grid hands an Enter on through its
        // event queue. The picker's answer waits for the picker either way.
        if (d.secici && d.cikis == Qt::Key_Tab)
            test::UsttekiPencereyle(d.secici);
        QTest::keyClick(editor, d.cikis);
        if (d.secici && d.cikis != Qt::Key_Tab)
            test::UsttekiPencereyle(d.secici);
        QApplication::processEvents();
        EXPECT_EQ(d.sonuc(), S(d.beklenen));
        if (d.red) {
            EXPECT_EQ(messages.lastText(), S(d.red));
            EXPECT_EQ(d.grid->currentRow(), d.satir);
            EXPECT_EQ(d.grid->currentColumn(), d.kolon);
        } else {
            EXPECT_TRUE(messages.texts().isEmpty()) << messages.lastText().toStdString();
            // Tab moves on as ever; Enter stays.
            EXPECT_EQ(d.grid->currentColumn() == d.kolon, d.cikis != Qt::Key_Tab);
        }
        // A cell the key opened next is left as it is.
        if (QWidget* e = QApplication::focusWidget(); e && e != d.grid && d.grid->isAncestorOf(e))
            QTest::keyClick(e, Qt::Key_Escape);
    }
}

// The cashier takes money from a customer on a collection slip, is warned
// when a cash line goes out, saves, and deletes the slip from the list.
TEST_F(BankaFormTest, ACollectionSlipTypedInTheFormIsSavedListedAndDeleted)
{
    ctx.AktifKullanici.diger21 = S("Y");
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    MahsupFisi yeni;
    yeni.HRK_NO = YeniMahsupFisNo(db);
    yeni.TIP = S("N");
    yeni.TARIH = QDate(2026, 3, 10);
    TFormMFis f(ctx, yeni, S("C1"), S("Ayşe Yılmaz"));
    EXPECT_EQ(f.LblTipi->text(), S("Kasa Tahsil Fişi"));
    EXPECT_EQ(f.LblSecilenCari->text(), S("Seçilen Cari : C1 Ayşe Yılmaz"));
    const int k = f.satirEkle(S("K"));
    f.kodSecildi(k, S("MERKEZ"), S("Merkez Kasa"));
    EXPECT_TRUE(f.hucreYaz(k, TFormMFis::K_ALACAK, S("250")));
    EXPECT_EQ(messages.lastText(), KasaKuraliText());
    EXPECT_TRUE(f.hucreYaz(k, TFormMFis::K_ALACAK, S("")));
    EXPECT_TRUE(f.hucreYaz(k, TFormMFis::K_BORC, S("250")));
    const int c = f.satirEkle(S("C"));
    f.kodSecildi(c, S("C1"), S("Ayşe Yılmaz"));
    EXPECT_FALSE(f.hucreYaz(c, TFormMFis::K_KOD, S("BASKA")));
    EXPECT_TRUE(f.hucreYaz(c, TFormMFis::K_ALACAK, S("250")));
    EXPECT_FALSE(f.hucreYaz(c, TFormMFis::K_BORC, S("1")));
    f.BtnSakla->click();
    ASSERT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(say("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='M' AND TIP='B'"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='M'"), 1);

    TFormMFisBr br(ctx, 0, {}, {});
    ASSERT_EQ(br.satirSayisi(), 1);
    EXPECT_EQ(br.GridFis->item(0, 2)->text(), S("Kasa Tahsil Fişi"));
    EXPECT_EQ(br.GridFis->item(0, 3)->text(), S("250,00"));
    EXPECT_EQ(br.GridSatir->rowCount(), 2);
    EXPECT_EQ(br.MenuYeni->actions().size(), 4);
    br.EditKod->setText(S("ZZ"));
    br.BtnFiltrele->click();
    EXPECT_EQ(br.satirSayisi(), 0);
    br.EditKod->setText(S("C"));
    br.BtnFiltrele->click();
    ASSERT_EQ(br.satirSayisi(), 1);

    // The receipt of the current slip: a collection, for the account, in
    // figures and words; the cash box line is the other side and not listed.
    br.show();
    ASSERT_EQ(br.CbYazim->currentText(), report::OutputPreview);
    report::Document makbuz;
    int onizleme = 0;
    report::SetPreviewHook([&](const report::Document& d) {
        makbuz = d;
        ++onizleme;
    });
    br.BtnSeciliYaz->click();
    report::SetPreviewHook({});
    ASSERT_EQ(onizleme, 1) << messages.lastText().toStdString();
    const QString metin = makbuz.texts(1).join(S("|"));
    for (const QString& t : {S(" T A H S İ L A T    M A K B U Z U"), S("Nakit Tahsilat"), S("C1"), S("Ayşe Yılmaz"),
                             S("Toplam :250,00 Yanlız "), S("Teslim Alan")})
        EXPECT_TRUE(metin.contains(t)) << t.toStdString() << " in " << metin.toStdString();
    EXPECT_FALSE(metin.contains(S("MERKEZ"))) << metin.toStdString();

    messages.answer(MsgYes);
    br.BtnSil->click();
    EXPECT_EQ(br.satirSayisi(), 0);
    EXPECT_EQ(say("SELECT COUNT(*) FROM KASAHRKT") + say("SELECT COUNT(*) FROM CARIHRK"), 0);
}

// An offset slip with a line the clerk added: Esc and the close box refuse
// with the slip's own words and keep the line; "Vazgeç" asks its question,
// "Hayır" keeps the slip and "Evet" drops it.
TEST_F(BankaFormTest, EveryWayOutOfAnUnsavedSlipAsksFirst)
{
    ctx.AktifKullanici.diger21 = S("Y");
    MahsupFisi yeni;
    yeni.HRK_NO = YeniMahsupFisNo(db);
    yeni.TIP = S("N");
    yeni.TARIH = QDate(2026, 3, 10);
    TFormMFis f(ctx, yeni, S("C1"), S("Ayşe Yılmaz"));
    f.show();
    // "Satır Ekle" opens the cash box picker at once; the clerk leaves it.
    test::LookSupport look;
    look.acilinca<QDialog>("kasa-secimi", [](QDialog*) {});
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(f.GridSatir->rowCount(), 1);
    test::HerYoldaSorar(&f, nullptr, messages, S("Değişikliği saklayın yada iptal ediniz!"), {});
    EXPECT_EQ(f.GridSatir->rowCount(), 1);
    const QString vazgec = S("Değişikliği iptal etmek istiyor musunuz?");
    for (const MsgButton cevap : {MsgNo, MsgYes}) {
        messages.clear();
        messages.answer(cevap);
        QTest::mouseClick(f.BtnVazgec, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{vazgec});
        EXPECT_EQ(f.isVisible(), cevap == MsgNo);
    }
    EXPECT_EQ(f.result(), int(QDialog::Rejected));
    EXPECT_EQ(say("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='M'"), 0);
}

// Each line of a slip is worked out as it is typed, as the save will store
// it: a dollar or currency amount shows its local amount and "Fark" counts
// it, "KDV Ekle" on a dollar line keeps the tax through the save, and a stock
// line of no quantity is one piece. The totals need not balance.
TEST_F(BankaFormTest, EachSlipLineIsWorkedOutAsItIsTyped)
{
    ctx.AktifKullanici.diger21 = S("Y");
    const QDateTime an(QDate(2026, 3, 1), QTime(10, 0));
    KurDegerKaydet(ctx, db, {S("EUR"), an, 31.0, 32.0});
    KurDegerKaydet(ctx, db, {S("USD"), an, 29.0, 30.0});
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, DOVIZ) VALUES ('C2', 'Euro Ltd', 'EUR')"));
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV) VALUES (7, 'FLT-1', 'Filtre', 'P', 18)"));
    MahsupFisi yeni;
    yeni.HRK_NO = YeniMahsupFisNo(db);
    yeni.TIP = S("V");
    yeni.TARIH = QDate(2026, 3, 10);
    TFormMFis f(ctx, yeni, {}, {});
    f.show();
    QApplication::setActiveWindow(&f);
    const int dolar = f.satirEkle(S("C"));
    const int euro = f.satirEkle(S("C"));
    const int masraf = f.satirEkle(S("M"));
    const int stok = f.satirEkle(S("S"));
    f.kodSecildi(stok, S("FLT-1"), S("Filtre"), {}, {}, 7);
    const struct {
        int satir, kolon;
        const char* yazilan;
    } yazim[] = {
        {dolar, TFormMFis::K_KOD, "C1"},        {dolar, TFormMFis::K_PARA_BAZ, "usd"},
        {dolar, TFormMFis::K_BORC_USD, "100"},  {euro, TFormMFis::K_KOD, "C2"},
        {euro, TFormMFis::K_PARA_BAZ, "Döviz"}, {euro, TFormMFis::K_ALACAK_DVZ, "50"},
        {masraf, TFormMFis::K_KOD, "ISC"},      {masraf, TFormMFis::K_PARA_BAZ, "U"},
        {masraf, TFormMFis::K_KDV, "20"},       {masraf, TFormMFis::K_BORC_USD, "10"},
        {stok, TFormMFis::K_KDV, "18"},         {stok, TFormMFis::K_BORC, "118"},
        {stok, TFormMFis::K_MIKTAR, "0"},
    };
    for (const auto& y : yazim)
        test::HucreyeYaz(f.GridSatir, y.satir, y.kolon, S(y.yazilan));
    const auto hucre = [&f](int r, int k) { return f.GridSatir->item(r, k)->text(); };
    EXPECT_EQ(hucre(dolar, TFormMFis::K_BORC), S("3.000,00"));
    EXPECT_EQ(hucre(euro, TFormMFis::K_ALACAK), S("1.600,00"));
    EXPECT_EQ(hucre(masraf, TFormMFis::K_BORC), S("300,00"));
    EXPECT_EQ(hucre(masraf, TFormMFis::K_KDV_TUT), S("50,00"));
    EXPECT_EQ(hucre(stok, TFormMFis::K_KDV_TUT), S("18,00"));
    EXPECT_DOUBLE_EQ(f.fis().satirlar[stok].MIKTAR, 1);
    EXPECT_EQ(hucre(stok, TFormMFis::K_MIKTAR), S("1,00"));
    EXPECT_EQ(f.LblToplam->text(), S("Borç: 3.418,00   Alacak: 1.600,00   Fark: 1.818,00"));

    // "KDV Ekle" on the dollar line: its dollar amount takes the tax.
    f.GridSatir->setCurrentCell(masraf, TFormMFis::K_BORC_USD);
    QTest::mouseClick(f.BtnKdvEkle, Qt::LeftButton);
    EXPECT_EQ(hucre(masraf, TFormMFis::K_BORC_USD), S("12,00"));
    EXPECT_EQ(hucre(masraf, TFormMFis::K_BORC), S("360,00"));
    EXPECT_EQ(f.LblToplam->text(), S("Borç: 3.478,00   Alacak: 1.600,00   Fark: 1.878,00"));

    messages.clear();
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
    const auto satir = [&](int sira, const char* kolon) {
        return SqlLookup(db, S("SELECT %1 FROM FISGA WHERE HRK_NO=:N AND SIRA_NO=%2").arg(S(kolon)).arg(sira),
                         yeni.HRK_NO)
            .toDouble();
    };
    EXPECT_DOUBLE_EQ(satir(1, "BORC"), 3000);
    EXPECT_DOUBLE_EQ(satir(2, "ALACAK"), 1600);
    EXPECT_DOUBLE_EQ(satir(3, "BORC"), 360);
    EXPECT_DOUBLE_EQ(satir(3, "KDV_TUT"), 60);
    EXPECT_DOUBLE_EQ(satir(4, "MIKTAR"), 1);
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT BORC - ALACAK FROM FISG WHERE HRK_NO=:N"), yeni.HRK_NO).toDouble(), 1878);
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT GIRMIK FROM DEPOHRK WHERE SATISNO=:N AND TIP='M'"), yeni.HRK_NO).toDouble(),
                     1);
}

// A line's kind is typed on its cell while the line has no code (c, k, m
// and s in either case, p on a cash purchase; every other key is ignored)
// or picked from the cell's list at any time, where another kind empties
// the code and its name.
TEST_F(BankaFormTest, ASlipLinesKindIsTypedOrPickedInItsCell)
{
    ctx.AktifKullanici.diger21 = S("Y");
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    const QStringList turler{S("K Kasa"), S("C Cari"), S("S Stok"), S("M Hizmet/Masraf"), S("G Gider Pusulası"),
                             S("B Banka")};
    for (const char* fisTipi : {"V", "A"}) {
        SCOPED_TRACE(fisTipi);
        const bool pesin = QLatin1String(fisTipi) == QLatin1String("A");
        TFormMFis f(ctx, yeniMahsup(fisTipi), {}, {});
        f.show();
        QApplication::setActiveWindow(&f);
        // "Satır Ekle" opens the cash box picker of the kind beside it; closed, the line has no code.
        test::UsttekiPencereyle([](QWidget* w) {
            auto* k = qobject_cast<TFormKasaBr*>(w);
            if (k)
                k->reject();
            return k != nullptr;
        });
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        ASSERT_EQ(f.fis().satirlar.size(), 1);
        const auto tus = [&f](const char* harf) {
            const QRect hucre = f.GridSatir->visualItemRect(f.GridSatir->item(0, TFormMFis::K_TIP));
            QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {}, hucre.center());
            QTest::keyClicks(f.GridSatir, S(harf));
            return f.fis().satirlar[0].TIP;
        };
        const struct {
            const char* harf;
            const char* tip;
        } yazimlar[] = {{"s", "S"}, {"x", "S"}, {"g", "S"}, {"C", "C"}, {"b", "C"},
                        {"m", "M"}, {"p", pesin ? "P" : "M"}, {"k", "K"}};
        for (const auto& y : yazimlar)
            EXPECT_EQ(tus(y.harf), S(y.tip)) << "typed " << y.harf;
        EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_TIP)->text(), S("Kasa"));
        // Once the line has its code, a key on the kind changes nothing.
        test::HucreyeYaz(f.GridSatir, 0, TFormMFis::K_KOD, S("MERKEZ"));
        ASSERT_EQ(f.fis().satirlar[0].KOD, S("MERKEZ"));
        EXPECT_EQ(tus("s"), S("K"));
        EXPECT_EQ(f.fis().satirlar[0].KOD, S("MERKEZ"));
        // The list offers the slip's kinds and opens on the line's.
        QComboBox* liste = test::HucreninListesi(f.GridSatir, 0, TFormMFis::K_TIP);
        ASSERT_TRUE(liste);
        EXPECT_EQ(test::ListeMetinleri(liste), pesin ? turler + QStringList{S("P:Peşin Cari")} : turler);
        EXPECT_EQ(liste->currentText(), S("K Kasa"));
        QTest::keyClick(liste, Qt::Key_Escape);
        EXPECT_EQ(f.fis().satirlar[0].KOD, S("MERKEZ"));
        // Another kind from the list empties what the code brought.
        test::HucredenSec(f.GridSatir, 0, TFormMFis::K_TIP, S("B Banka"));
        EXPECT_EQ(f.fis().satirlar[0].TIP, S("B"));
        EXPECT_EQ(f.fis().satirlar[0].KOD, QString());
        EXPECT_EQ(f.fis().satirlar[0].ACIKLAMA1, QString());
        EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_TIP)->text(), S("Banka"));
        EXPECT_EQ(f.GridSatir->item(0, TFormMFis::K_KOD)->text(), QString());
    }
}

// Enter or Backspace on a line's code opens the picker of the line's kind;
// a walk-in customer's number is typed, so there the keys open nothing.
TEST_F(BankaFormTest, EnterAndBackspaceOnASlipLinesCodeOpenItsKindsPicker)
{
    ctx.AktifKullanici.diger21 = S("Y");
    ctx.AktifKullanici.stok = S("Y");
    QStringList acilan;
    SetIscilikSecici([&acilan](const SessionContext&, QWidget*) {
        acilan << S("iscilik");
        return IscilikSecimi{};
    });
    TFormMFis f(ctx, yeniMahsup("A"), {}, {});
    f.show();
    QApplication::setActiveWindow(&f);
    const struct {
        const char* tip;
        Qt::Key tus;
        const char* pencere;
    } durumlar[] = {
        {"K", Qt::Key_Return, "tornaly::accounts::TFormKasaBr"},
        {"C", Qt::Key_Backspace, "tornaly::accounts::TFormCariBr"},
        {"S", Qt::Key_Enter, "tornaly::stock::TFormStokBr"},
        {"B", Qt::Key_Backspace, "tornaly::accounts::TFormBankaBr"},
        {"M", Qt::Key_Return, "iscilik"},
        {"G", Qt::Key_Backspace, "iscilik"},
        {"P", Qt::Key_Return, ""},
        {"P", Qt::Key_Backspace, ""},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(std::string(d.tip) + " " + QKeySequence(d.tus).toString().toStdString());
        const int r = f.satirEkle(S(d.tip));
        acilan.clear();
        const QRect hucre = f.GridSatir->visualItemRect(f.GridSatir->item(r, TFormMFis::K_KOD));
        QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {}, hucre.center());
        // Whatever window the key opens is noted and closed.
        QTimer::singleShot(0, [&acilan] {
            if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                acilan << QString::fromLatin1(w->metaObject()->className());
                w->reject();
            }
        });
        QTest::keyClick(f.GridSatir, d.tus);
        QApplication::processEvents();
        EXPECT_EQ(acilan, *d.pencere ? QStringList{S(d.pencere)} : QStringList{});
        EXPECT_EQ(f.fis().satirlar[r].TIP, S(d.tip));
    }
    SetIscilikSecici({});
}

// A part picked for a stock line brings its VAT rate and its purchase price
// as the line's debit, and the line is worked out with them at once; a line
// already holding a credit amount keeps its side and takes the rate only.
TEST_F(BankaFormTest, APartPickedOnASlipBringsItsVatRateAndPurchasePrice)
{
    ctx.AktifKullanici.diger21 = S("Y");
    ctx.AktifKullanici.stok = S("Y");
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL) "
              "VALUES (7, 'FLT-1', 'Filtre', 'P', 18, 118)"));
    const ModalRunner onceki = SetModalRunner([](QDialog& d) {
        auto* s = qobject_cast<stock::TFormStokBr*>(&d);
        if (!s)
            return int(QDialog::Rejected);
        s->secilen.StokNo = 7;
        s->secilen.StokKod = S("FLT-1");
        s->secilen.StokAd = S("Filtre");
        return int(QDialog::Accepted);
    });
    TFormMFis f(ctx, yeniMahsup("V"), {}, {});
    f.show();
    QApplication::setActiveWindow(&f);
    // A new stock line: "Satır Ekle" opens the stock list at once.
    f.CbSatirTipi->setCurrentIndex(f.CbSatirTipi->findData(S("S")));
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(f.fis().satirlar.size(), 1);
    const auto hucre = [&f](int r, int k) { return f.GridSatir->item(r, k)->text(); };
    EXPECT_EQ(f.fis().satirlar[0].KOD, S("FLT-1"));
    EXPECT_DOUBLE_EQ(f.fis().satirlar[0].KDV, 18);
    EXPECT_EQ(hucre(0, TFormMFis::K_BORC), S("118,00"));
    EXPECT_EQ(hucre(0, TFormMFis::K_KDV_TUT), S("18,00"));
    EXPECT_EQ(f.LblToplam->text(), S("Borç: 118,00   Alacak: 0,00   Fark: 118,00"));
    // A credit line picked again (Enter on its code) keeps its credit.
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(f.fis().satirlar.size(), 2);
    test::HucreyeYaz(f.GridSatir, 1, TFormMFis::K_BORC, QString());
    test::HucreyeYaz(f.GridSatir, 1, TFormMFis::K_ALACAK, S("59"));
    const QRect kod = f.GridSatir->visualItemRect(f.GridSatir->item(1, TFormMFis::K_KOD));
    QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {}, kod.center());
    QTest::keyClick(f.GridSatir, Qt::Key_Return);
    EXPECT_EQ(hucre(1, TFormMFis::K_BORC), QString());
    EXPECT_EQ(hucre(1, TFormMFis::K_ALACAK), S("59,00"));
    EXPECT_EQ(hucre(1, TFormMFis::K_KDV_TUT), S("9,00"));
    SetModalRunner(onceki);

    messages.clear();
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
    Query q(db, S("SELECT SIRA_NO, KDV, BORC, ALACAK, KDV_TUT FROM FISGA WHERE HRK_NO=:N ORDER BY SIRA_NO"));
    q.bind(S("N"), f.fis().HRK_NO).exec();
    for (const auto& [kdv, borc, alacak, kdvTut] : {std::tuple{18.0, 118.0, 0.0, 18.0}, std::tuple{18.0, 0.0, 59.0, 9.0}}) {
        ASSERT_TRUE(q.next());
        EXPECT_DOUBLE_EQ(q.num(S("KDV")), kdv);
        EXPECT_DOUBLE_EQ(q.num(S("BORC")), borc);
        EXPECT_DOUBLE_EQ(q.num(S("ALACAK")), alacak);
        EXPECT_DOUBLE_EQ(q.num(S("KDV_TUT")), kdvTut);
    }
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT FIYAT FROM DEPOHRK WHERE SATISNO=:N AND TIP='M' AND GIRMIK > 0"),
                               f.fis().HRK_NO)
                         .toDouble(),
                     100);
}

// The slip's currency column is chosen from the currency list, and is fixed
// where the company keeps its balances in foreign currency (DovizliBky 1).
TEST_F(BankaFormTest, ASlipLinesCurrencyIsPickedFromTheListUnlessBalancesAreForeign)
{
    ctx.AktifKullanici.diger21 = S("Y");
    for (const int dovizliBky : {0, 1}) {
        SCOPED_TRACE(dovizliBky);
        ctx.DovizliBky = dovizliBky;
        TFormMFis f(ctx, yeniMahsup("V"), {}, {});
        f.show();
        QApplication::setActiveWindow(&f);
        const int r = f.satirEkle(S("M"));
        const QTableWidgetItem* hucre = f.GridSatir->item(r, TFormMFis::K_DOVIZ_CINS);
        ASSERT_TRUE(hucre);
        EXPECT_EQ(hucre->text(), S("TL"));
        EXPECT_EQ(bool(hucre->flags() & Qt::ItemIsEditable), dovizliBky == 0);
        messages.clear();
        EXPECT_FALSE(f.hucreYaz(r, TFormMFis::K_DOVIZ_CINS, S("XYZ")));
        EXPECT_EQ(messages.texts(), dovizliBky == 0 ? QStringList{S("Döviz Kodu Bulunamadı: XYZ")} : QStringList{});
        EXPECT_EQ(f.fis().satirlar[r].DOVIZ_CINS, S("TL"));
        if (dovizliBky == 1)
            continue;
        QComboBox* liste = test::HucreninListesi(f.GridSatir, r, TFormMFis::K_DOVIZ_CINS);
        ASSERT_TRUE(liste);
        EXPECT_EQ(test::ListeMetinleri(liste), (QStringList{S("TL"), S("EUR"), S("GBP"), S("JPY"), S("USD")}));
        QTest::keyClick(liste, Qt::Key_Escape);
        test::HucredenSec(f.GridSatir, r, TFormMFis::K_DOVIZ_CINS, S("EUR"));
        EXPECT_EQ(f.fis().satirlar[r].DOVIZ_CINS, S("EUR"));
        EXPECT_EQ(f.GridSatir->item(r, TFormMFis::K_DOVIZ_CINS)->text(), S("EUR"));
    }
}

// The base column of the voucher entry ("H.Baz") and the offset slip reads a
// base however it is written, and refuses, keeping the line's base, a text
// that names none (the bank voucher's is a drop-down: its own test below). A voucher line typed "döviz" is a
// currency line and is saved as one.
TEST_F(BankaFormTest, EveryBaseColumnReadsTheBaseHoweverWrittenAndRefusesOtherText)
{
    ctx.AktifKullanici.diger21 = S("Y");
    const QDateTime an(QDate(2026, 3, 1), QTime(10, 0));
    KurDegerKaydet(ctx, db, {S("EUR"), an, 31.0, 32.0});
    KurDegerKaydet(ctx, db, {S("USD"), an, 29.0, 30.0});
    ctx.DovizliBky = 1; // the voucher's currency is chosen where balances are kept in foreign currency
    CariHrkFisi cf;
    cf.TIP = S("D");
    cf.TARIH = QDate(2026, 3, 10);
    TFormCariHarek cari(ctx, cf, {}, S("C1"), S("Ayşe Yılmaz"), nullptr);
    const int cs = cari.satirEkle();
    MahsupFisi mf;
    mf.HRK_NO = YeniMahsupFisNo(db);
    mf.TIP = S("V");
    mf.TARIH = QDate(2026, 3, 10);
    TFormMFis mahsup(ctx, mf, {}, {});
    const int ms = mahsup.satirEkle(S("C"));
    const struct {
        const char* ad;
        QTableWidget* grid;
        int satir, kolon;
        std::function<QChar()> baz;
    } kolonlar[] = {
        {"voucher entry", cari.cxGrid, cs, TFormCariHarek::K_PARA_BAZ, [&] { return cari.fis().satirlar[cs].PARA_BAZ; }},
        {"offset slip", mahsup.GridSatir, ms, TFormMFis::K_PARA_BAZ, [&] { return mahsup.fis().satirlar[ms].PARA_BAZ; }},
    };
    const QString red = S("Para bazı TL, USD veya DÖVİZ olmalıdır.");
    const struct {
        const char* yazilan;
        char baz;
        bool reddedilir;
    } yazimlar[] = {
        {"Döviz", 'D', false}, {"usd", 'U', false},  {"döviz", 'D', false}, {"U", 'U', false},
        {"DOVIZ", 'D', false}, {"TL", 'T', false},   {"D", 'D', false},     {"tl", 'T', false},
        {"DÖVİZ", 'D', false}, {"EURO", 'D', true},  {"Dolar", 'D', true},  {"", 'D', true},
        {"USD", 'U', false},   {"T", 'T', false},    {"x", 'T', true},
    };
    cari.show();
    mahsup.show();
    for (const auto& k : kolonlar) {
        QApplication::setActiveWindow(k.grid->window());
        for (const auto& y : yazimlar) {
            SCOPED_TRACE(std::string(k.ad) + " / \"" + y.yazilan + "\"");
            const QString once = k.grid->item(k.satir, k.kolon)->text();
            messages.clear();
            test::HucreyeYaz(k.grid, k.satir, k.kolon, S(y.yazilan));
            EXPECT_EQ(k.baz(), QLatin1Char(y.baz));
            EXPECT_EQ(messages.texts(), y.reddedilir ? QStringList{red} : QStringList{});
            if (y.reddedilir) {
                EXPECT_EQ(k.grid->item(k.satir, k.kolon)->text(), once);
            }
        }
    }

    // A currency amount on a line typed "döviz": the local amount at the day's rate.
    test::HucreyeYaz(cari.cxGrid, cs, TFormCariHarek::K_PARA_BAZ, S("döviz"));
    test::HucredenSec(cari.cxGrid, cs, TFormCariHarek::K_DVZ_KOD, S("EUR"));
    test::HucreyeYaz(cari.cxGrid, cs, TFormCariHarek::K_BORC_DVZ, S("10"));
    messages.clear();
    messages.answer(MsgYes);
    QTest::mouseClick(cari.BtnSakla, Qt::LeftButton);
    ASSERT_GT(cari.A_KODU, 0) << messages.texts().join(S(" | ")).toStdString();
    Query q(db, S("SELECT PARA_BAZ, BORC, BORC_DVZ FROM CARIHRK WHERE CARI_NO=:N"));
    q.bind(S("N"), cari.A_KODU).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("PARA_BAZ")), S("D"));
    EXPECT_DOUBLE_EQ(q.num(S("BORC_DVZ")), 10);
    EXPECT_DOUBLE_EQ(q.num(S("BORC")), 320);
}

TEST_F(BankaFormTest, TheSearchFieldsFindANumberOrADayInTheList)
{
    QTableWidget g(4, 2);
    const char* satirlar[][2] = {{"1.234", "05.03.2026"}, {"17", "01.03.2026"}, {"", "10.03.2026"}, {"1.240", "12.03.2026"}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 2; ++c)
            g.setItem(r, c, new QTableWidgetItem(S(satirlar[r][c])));
    const AramaAlani no{"EditAraHrkNo", S("Aranan Hrk.No"), 0};
    const AramaAlani trh{"EditAraTarih", S("Aranan Trh."), 1, AramaAlani::Tarih};
    struct Case {
        const AramaAlani* alan;
        const char* aranan;
        int satir;
    };
    for (const Case& c : {Case{&no, "1234", 0}, Case{&no, "17", 1}, Case{&no, "1.240", 3}, Case{&no, "0", -1},
                          Case{&trh, "01.03.2026", 1}, Case{&trh, "06.03.2026", 2}, Case{&trh, "13.03.2026", -1},
                          Case{&trh, "1.3.2026", 1}, Case{&trh, "5.3.2026", 0}, Case{&trh, "6.3.2026", 2}})
        EXPECT_EQ(AramaSatiri(&g, *c.alan, S(c.aranan)), c.satir) << c.aranan;
    EXPECT_FALSE(Guard([&] { AramaSatiri(&g, trh, S("31.02.2026")); }));
    EXPECT_EQ(messages.lastText(), S("31.02.2026 geçerli bir tarih değil."));

    // In the window, Enter in the field moves the list.
    TFormMFisBr br(ctx, 0, {}, {});
    EXPECT_TRUE(br.findChild<QLineEdit*>(S("EditAraFisNo")));
    EXPECT_TRUE(br.findChild<QLineEdit*>(S("EditAraTarih")));
}

TEST_F(BankaFormTest, TheOpenersAreRegisteredForTheMainWindowAndTheInvoice)
{
    accounts::RegisterEntryPoints();
    for (const char* ad : {entry::BankaSec, entry::BankaHrkSec, entry::BankaHrkGir, entry::BankaHrkFaturaOdeme,
                           entry::MFisSec, entry::MahsupFisiGir, entry::HizliBorcKapaAc, entry::DokumanlarAc})
        EXPECT_TRUE(Targets().isRegistered(QLatin1String(ad))) << ad;
}

} // namespace

namespace {

class BankaGecmisTest : public BankaFormTest {};

// The bookkeeper changes a voucher, then reads its history from the list:
// the head and its lines as first saved and as changed, and the delete.
TEST_F(BankaGecmisTest, TheVoucherListShowsWhatHappenedToTheVoucher)
{
    ctx.AktifKullanici.u_type = S("A");
    BankaHrkFisi f;
    f.TIP = S("M");
    f.TARIH = QDate(2026, 3, 10);
    BankaHrkaSatiri s;
    s.SIRANO = 1;
    s.BANKA_KOD = S("ZB");
    s.HESAP_NO = S("100");
    s.BORC = 100;
    s.DOVIZ_KODU = S("TL");
    s.TL_USDEGER = 40;
    f.satirlar << s;
    const double no = BankaHrkKaydet(ctx, db, f);
    f.HRK_NO = no;
    f.satirlar[0].BORC = 250;
    BankaHrkKaydet(ctx, db, f);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CLOG_BANKHRK WHERE LOG_STATE = 0"), 1);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CLOG_BANKHRKA WHERE BORC = 250"), 1);

    TFormBankHrkBr br(ctx, 0);
    br.show();
    ASSERT_EQ(br.satirSayisi(), 1);
    // The line grid shows the dollar and currency amounts and both rates as stored.
    ASSERT_EQ(br.GridSatir->rowCount(), 1);
    const auto hucre = [&](const char* baslik) {
        for (int c = 0; c < br.GridSatir->columnCount(); ++c)
            if (br.GridSatir->horizontalHeaderItem(c)->text() == S(baslik))
                return br.GridSatir->item(0, c)->text();
        return S("<yok: ") + S(baslik) + S(">");
    };
    Query satir(db, S("SELECT BORC, BORC_USD, BORC_DVZ, ALACAK_USD, ALACAK_DVZ, TL_KURDEGER, TL_USDEGER FROM BANKHRKA"));
    satir.exec();
    ASSERT_TRUE(satir.next());
    EXPECT_EQ(hucre("Borç"), S("250,00"));
    for (const auto& [baslik, alan] : {std::pair{"Borç USD", "BORC_USD"}, {"Borç Döviz", "BORC_DVZ"},
                                       {"Alacak USD", "ALACAK_USD"}, {"Alacak Döviz", "ALACAK_DVZ"}})
        EXPECT_EQ(hucre(baslik), FormatMoney(satir.num(S(alan)), S(",0.00"))) << baslik;
    EXPECT_EQ(hucre("USD Kur Değeri"), S("40,0000"));
    EXPECT_EQ(hucre("TL Kur Değeri"), FormatMoney(satir.num(S("TL_KURDEGER")), S(",0.0000")));
    EXPECT_NE(hucre("Borç USD"), S("0,00")) << "250 at 40 is 6,25 dollars";
    satir.finish();
    br.BtnGecmis->click();
    TFormChLogBr* g = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<TFormChLogBr*>(w))
            g = c;
    ASSERT_TRUE(g);
    std::unique_ptr<TFormChLogBr> kapat(g);
    EXPECT_EQ(g->windowTitle(), S("Banka Hareketi Geçmiş Listesi"));
    EXPECT_GE(g->TableBr->rowCount(), 1);
    EXPECT_GE(g->QAyr->rowCount(), 2) << "the line as first saved and as changed";

    BankaHrkSil(ctx, db, no);
    EXPECT_EQ(say("SELECT COUNT(*) FROM CLOG_BANKHRK WHERE LOG_STATE = 2"), 1);
}

// While the cash slip list is open, the account list refuses to open the
// voucher entry, as it does for the voucher list.
TEST_F(BankaGecmisTest, AnOpenCashSlipListKeepsTheVoucherEntryShut)
{
    ctx.AktifKullanici.carihrk = S("H");
    TFormCariBr cari(ctx, 0, nullptr);
    ASSERT_TRUE(cari.aramaYap(CariAramaAlani::Kod, S("C1")));
    ASSERT_TRUE(cari.BtnHareketGiris->isEnabled());
    {
        TFormMFisBr liste(ctx, 0, QString(), QString());
        messages.clear();
        cari.BtnHareketGiris->click();
        EXPECT_EQ(messages.texts(), QStringList{S("Cari Hareket Giriş Penceresi Açık!")});
    }
    EXPECT_EQ(CariHrkPenceresiAcik(), 0);
}

// A line's text cell takes no more than its column's length as it is typed:
// the bank voucher's document number (10) and description (200).
TEST_F(BankaFormTest, ALinesTextCellTakesNoMoreThanItsLength)
{
    TFormBankaHrk f(ctx, yeniFis("G"));
    f.show();
    QApplication::setActiveWindow(&f);
    const int r = f.satirEkle();
    for (const auto& [kolon, uzunluk] : {std::pair{int(TFormBankaHrk::K_BELGE_NO), 10},
                                         std::pair{int(TFormBankaHrk::K_ACIKLAMA), 200}}) {
        SCOPED_TRACE(kolon);
        QLineEdit* e = test::HucreyeYazarkenKal(f.GridSatir, r, kolon, QString(uzunluk + 5, QLatin1Char('7')));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text(), QString(uzunluk, QLatin1Char('7')));
        QTest::keyClick(e, Qt::Key_Return);
    }
    EXPECT_EQ(f.fis().satirlar[r].BELGE_NO, QString(10, QLatin1Char('7')));
}

// The bank voucher's "Cari Kod" is filled only by the picker: a code typed on
// the cell (straight away or after F2) opens no editor and names no account;
// a double click on the cell, as "Cari Seç", picks one.
TEST_F(BankaFormTest, TheBankVouchersAccountIsOnlyPicked)
{
    TFormBankaHrk banka(ctx, yeniFis("G"));
    const int r = banka.satirEkle();
    banka.show();
    QApplication::setActiveWindow(&banka);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&banka));
    banka.GridSatir->setFocus();
    banka.GridSatir->setCurrentCell(r, TFormBankaHrk::K_CARI_KOD);
    QTest::keyClick(banka.GridSatir, Qt::Key_F2);
    QTest::keyClicks(QApplication::focusWidget(), S("C1"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), banka.GridSatir) << "no editor opens on the cell";
    EXPECT_TRUE(banka.fis().satirlar[r].CARI_KOD.isEmpty());
    banka.GridSatir->item(r, TFormBankaHrk::K_CARI_KOD)->setText(S("C1"));
    EXPECT_TRUE(banka.fis().satirlar[r].CARI_KOD.isEmpty()) << "a code put in the cell names no account";

    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormCariBr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->aramaYap(CariAramaAlani::Kod, S("C1")));
        f->BtnSecClick();
    });
    test::HucreyeCiftTikla(banka.GridSatir, r, TFormBankaHrk::K_CARI_KOD);
    EXPECT_EQ(banka.fis().satirlar[r].CARI_KOD, S("C1"));
    EXPECT_EQ(banka.GridSatir->item(r, TFormBankaHrk::K_FIRMA_ADI)->text(), S("Ayşe Yılmaz"));
}

// A code typed straight onto a line's code cell (the grid has the keys; no
// F2, no click) keeps its first key: the key opens the cell and is its first
// character, the rest follows, Enter takes the code.
TEST_F(BankaFormTest, ACodeTypedOntoACodeCellKeepsItsFirstKey)
{
    MahsupFisi m = yeniMahsup("A");
    TFormMFis mahsup(ctx, m, {}, {});
    struct Hucre {
        const char* ad;
        QWidget* pencere;
        QTableWidget* grid;
        int satir, kolon;
        std::function<QString()> kod;
    };
    const int mc = mahsup.satirEkle(S("C"));
    const Hucre hucreler[] = {
        {"offset voucher's account", &mahsup, mahsup.GridSatir, mc, TFormMFis::K_KOD,
         [&] { return mahsup.fis().satirlar[mc].KOD; }},
    };
    for (const Hucre& h : hucreler) {
        SCOPED_TRACE(h.ad);
        h.pencere->show();
        QApplication::setActiveWindow(h.pencere);
        h.grid->setCurrentCell(h.satir, h.kolon);
        h.grid->setFocus();
        QTest::keyClicks(h.grid, S("C"));
        QWidget* odak = QApplication::focusWidget();
        ASSERT_NE(odak, nullptr);
        QTest::keyClicks(odak, S("1"));
        QTest::keyClick(odak, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(h.kod(), S("C1"));
    }
}

// The accounts' editors take no more in a text field than its column holds,
// as the sale's and the purchase's do: each field's length is its column's.
TEST_F(BankaFormTest, TheEditorsFieldsTakeNoMoreThanTheirColumns)
{
    const auto kasaHareketi = [] {
        KasaHareketi h;
        h.TARIH = QDate(2026, 3, 10);
        h.HRK_TURU = QLatin1Char('I');
        return h;
    };
    const auto cariFisi = [] {
        CariHrkFisi f;
        f.TIP = S("N");
        f.TARIH = QDate(2026, 3, 10);
        return f;
    };
    const test::UzunlukPenceresi pencereler[] = {
        {"account card", [this] { return std::make_unique<TFormCariSakla>(ctx, QString(), 1); },
         {{S("CARI_KOD"), S("CARI.CARI_KOD")}, {S("FIRMA_ADI"), S("CARI.FIRMA_ADI")},
          {S("FIRMA_ADI2"), S("CARI.FIRMA_ADI2")}, {S("YETKILI_ADI"), S("CARI.YETKILI_ADI")},
          {S("YETKILI_SOYAD"), S("CARI.YETKILI_SOYAD")}, {S("ADRES_1"), S("CARI.ADRES_1")},
          {S("ADRES_2"), S("CARI.ADRES_2")}, {S("PK"), S("CARI.PK")}, {S("TEL1"), S("CARI.TEL1")},
          {S("TEL2"), S("CARI.TEL2")}, {S("TEL3"), S("CARI.TEL3")}, {S("TEL4"), S("CARI.TEL4")},
          {S("FAKS"), S("CARI.FAKS")}, {S("EMAIL"), S("CARI.EMAIL")}, {S("URL"), S("CARI.URL")},
          {S("VD"), S("CARI.VD")}, {S("VN"), S("CARI.VN")}, {S("KIMLIKNO"), S("CARI.KIMLIKNO")},
          {S("EF_UNVAN"), S("CARI.EF_UNVAN")}, {S("SOKAK"), S("CARI.SOKAK")}, {S("KAPI_NO"), S("CARI.KAPI_NO")},
          {S("DAIRE_NO"), S("CARI.DAIRE_NO")}, {S("BANKA_1"), S("CARI.BANKA_1")}, {S("BANKA_2"), S("CARI.BANKA_2")},
          {S("TEMINAT_1"), {}}, {S("TEM_BANK_1"), S("CARI.TEM_BANK_1")}, {S("TEMINAT_2"), {}},
          {S("TEM_BANK_2"), S("CARI.TEM_BANK_2")}, {S("SERMAYE"), {}}, {S("RISK_LIMITI"), {}}, {S("VADEGUN"), {}},
          {S("PER_KOD"), S("CARI.PER_KOD")}, {S("ACIKLAMA"), S("CARI.ACIKLAMA")}, {S("IND_YUZ_PAR"), {}},
          {S("IND_YUZ_AKS"), {}}, {S("IND_YUZ_SRF"), {}}, {S("IND_YUZ_ISCI"), {}}, {S("IND_YUZ_HSR"), {}},
          {S("IND_YUZ_BKM"), {}}, {S("IND_YUZ_ARZ"), {}}, {S("DOGUM_YERI"), S("CARI.DOGUM_YERI")}, {S("DOGUM_TRH"), {}},
          {S("BABA_ADI"), S("CARI.BABA_ADI")}, {S("ANA_ADI"), S("CARI.ANA_ADI")}, {S("KANGRUBU"), S("CARI.KANGRUBU")},
          {S("N_SERI"), S("CARI.N_SERI")}, {S("N_NO"), S("CARI.N_NO")}, {S("N_CILTNO"), S("CARI.N_CILTNO")},
          {S("N_AILESIRANO"), S("CARI.N_AILESIRANO")}, {S("N_SIRANO"), S("CARI.N_SIRANO")}}},
        {"cash card", [this] { return std::make_unique<TFormKasaSakla>(ctx, QString(), true); },
         {{S("KASAKOD"), S("KASA.KASAKOD")}, {S("ADI"), S("KASA.ADI")}, {S("ACIKLAMA1"), S("KASA.ACIKLAMA1")},
          {S("ACIKLAMA2"), S("KASA.ACIKLAMA2")}, {S("ACIKLAMA3"), S("KASA.ACIKLAMA3")}}},
        {"cash movement", [&] { return std::make_unique<TFormKasaHrkYaz>(ctx, kasaHareketi()); },
         {{S("BELGE_NO"), S("KASAHRKT.BELGE_NO")}, {S("TUTAR"), {}}, {S("TUTAR_USD"), {}}, {S("TUTAR_DVZ"), {}},
          {S("TL_KURDEGER"), {}}, {S("ACIKLAMA"), S("KASAHRKT.ACIKLAMA")}, {S("KARSIKOD"), S("KASAHRKT.KARSIKOD")}}},
        {"bank voucher", [this] { return std::make_unique<TFormBankaHrk>(ctx, yeniFis("M")); }, {}},
        {"offset voucher", [this] { return std::make_unique<TFormMFis>(ctx, yeniMahsup("V"), QString(), QString()); }, {}},
        {"account voucher", [&] { return std::make_unique<TFormCariHarek>(ctx, cariFisi(), QString(), QString(), QString(), nullptr); },
         {{S("BELGE_NO"), S("CARIHRKM.BELGE_NO")}, {S("EditKodAra"), {}}}},
    };
    const QStringList farklar = test::UzunlukFarklari(db, pencereler);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(S("\n")).toStdString();
}

} // namespace

// A bank plan takes its bank and account from the bank-account picker: a
// new plan is named and coded after the bank, and the account number is
// stored for the invoices' card payments.
#include "accounts/plans/OdePlan.h"
#include "accounts/plans/OdePlanBr.h"

#include <QTimer>

namespace {

TEST_F(BankaFormTest, ABankPlanTakesItsBankAndAccountFromThePicker)
{
    ctx.Database1 = db;
    TFormOdePlanBr br(ctx, 0);
    bool secildi = false;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(d);
        auto* tip = d->findChild<QComboBox*>(S("ODE_TIP"));
        tip->setCurrentIndex(tip->findData(S("B")));
        QTimer::singleShot(0, [&] {
            auto* p = qobject_cast<TFormBankaBr*>(QApplication::activeModalWidget());
            if (!p) {
                ADD_FAILURE() << "the bank-account picker is not on top";
                return;
            }
            p->konumlan(S("ZB"), S("100"));
            p->BtnSec->click();
            secildi = true;
        });
        d->findChild<QPushButton*>(S("BtnHesapSec"))->click();
        EXPECT_EQ(d->findChild<QLineEdit*>(S("HESAP_NO"))->text(), S("100"));
        d->accept();
    });
    ASSERT_TRUE(br.planDuzenle(true)) << messages.texts().join(S(" | ")).toStdString();
    ASSERT_TRUE(secildi);
    const auto plan = OdePlanOku(db, S("ZB"));
    ASSERT_TRUE(plan);
    EXPECT_EQ(plan->ODE_TIP, S("B"));
    EXPECT_EQ(plan->HESAP_KOD, S("ZB"));
    EXPECT_EQ(plan->HESAP_NO, S("100"));
    EXPECT_EQ(plan->ADI, S("Ziraat Bankası"));
}

// The bank's monthly totals: one row per month and year with rows, ordered
// by month and then by year; the balance is the difference without its sign
// and the side says which is larger, none when they are equal.
TEST_F(BankaFormTest, TheMonthlyTotalsShowEachMonthsBalanceAndSide)
{
    borcFisi("M", 100, QDate(2026, 3, 10));
    borcFisi("M", 250, QDate(2025, 3, 5));
    for (const auto& [gun, tutar] : {std::pair{QDate(2026, 3, 20), 100.0}, std::pair{QDate(2026, 1, 8), 40.0}}) {
        BankaHrkFisi f = yeniFis("M");
        f.TARIH = gun;
        BankaHrkaSatiri s;
        s.SIRANO = 1;
        s.BANKA_KOD = S("ZB");
        s.HESAP_NO = S("100");
        s.ALACAK = tutar;
        s.DOVIZ_KODU = S("TL");
        f.satirlar << s;
        BankaHrkKaydet(ctx, db, f);
    }
    TFormAylikBank f(ctx, S("ZB"));
    QList<QStringList> satirlar;
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        satirlar << QStringList{f.Grid->item(r, 0)->text(), f.Grid->item(r, 1)->text(), f.Grid->item(r, 2)->text(),
                                f.Grid->item(r, 3)->text(), f.Grid->item(r, 6)->text(), f.Grid->item(r, 7)->text()};
    EXPECT_EQ(satirlar, (QList<QStringList>{{S("Ocak"), S("2026"), S("0"), S("40"), S("40"), S("Alacak")},
                                            {S("Mart"), S("2025"), S("250"), S("0"), S("250"), S("Borç")},
                                            {S("Mart"), S("2026"), S("100"), S("100"), S("0"), S("")}}));
    // The navigator walks the months.
    f.show();
    for (const auto& [dugme, satir] : {std::pair{"BtnSon", 2}, std::pair{"BtnOnceki", 1}, std::pair{"BtnIlk", 0},
                                       std::pair{"BtnOnceki", 0}, std::pair{"BtnSonraki", 1}}) {
        auto* b = f.findChild<QPushButton*>(QLatin1String(dugme));
        ASSERT_TRUE(b) << dugme;
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(f.Grid->currentRow(), satir) << dugme;
    }
}

} // namespace

namespace {

// The account voucher's line keeps its document number and note as typed:
// spaces typed around a text as long as the column are counted, so what the
// line holds and the save writes is what the cell shows, never over the
// column.
TEST_F(BankaFormTest, TheAccountVouchersTypedCellsCountTheSpacesTheLineKeeps)
{
    ctx.AktifKullanici.diger21 = S("Y");
    CariHrkFisi cf;
    cf.TIP = S("D");
    cf.TARIH = QDate(2026, 3, 10);
    TFormCariHarek cari(ctx, cf, {}, S("C1"), S("Ayşe Yılmaz"), nullptr);
    const int r = cari.satirEkle();
    cari.show();
    QApplication::setActiveWindow(&cari);
    struct Hucre {
        int sutun;
        const char* kolon;
        QString CariHrkFisSatiri::* alan;
    };
    const Hucre hucreler[] = {
        {TFormCariHarek::K_ACIKLAMA, "ACIKLAMA", &CariHrkFisSatiri::ACIKLAMA},
        {TFormCariHarek::K_BELGE_NO, "BELGE_NO", &CariHrkFisSatiri::BELGE_NO},
    };
    for (const Hucre& h : hucreler) {
        SCOPED_TRACE(h.kolon);
        const int n = db.columnSize(S("CARIHRK"), QString::fromLatin1(h.kolon));
        ASSERT_GT(n, 0);
        test::HucreyeYaz(cari.cxGrid, r, h.sutun, S("   ") + QString(n, QLatin1Char('a')) + S("  "));
        const QString gorunen = cari.cxGrid->item(r, h.sutun)->text();
        EXPECT_LE(gorunen.size(), n);
        EXPECT_EQ(cari.fis().satirlar[r].*h.alan, gorunen);
    }
    test::HucreyeYaz(cari.cxGrid, r, TFormCariHarek::K_BORC, S("10"));
    messages.clear();
    messages.answer(MsgYes);
    QTest::mouseClick(cari.BtnSakla, Qt::LeftButton);
    ASSERT_GT(cari.A_KODU, 0) << messages.texts().join(S(" | ")).toStdString();
    Query q(db, S("SELECT ACIKLAMA, BELGE_NO FROM CARIHRK WHERE CARI_NO=:N"));
    q.bind(S("N"), cari.A_KODU).exec();
    ASSERT_TRUE(q.next());
    for (const Hucre& h : hucreler)
        EXPECT_EQ(q.str(QString::fromLatin1(h.kolon)), cari.cxGrid->item(r, h.sutun)->text()) << h.kolon;
}


// Every line cell of the money documents whose code is typed and looked up on
// leaving it (BelgeFormu::kodYazildi): a code picked (A), then a code typed
// over it that names nothing, or the cell emptied, and the save pressed, with
// the cell left by Enter or still being typed. The save either stores the
// code the cell shows, or refuses with the window open; never is the line
// stored with A while the cell shows another code. Once the cell names A
// again, the same window saves it.
struct KodHucresi {
    const char* ad;     // for the messages
    const char* kaynak; // the source that looks the cell up
    const char* kod;    // the code picked first (A)
    const char* tablo;  // the lines the save stores
    const char* kolon;  // their code column
    const char* satir;  // the line of the cell among them
    // Opens the document with the line's code A typed; its grid, row and column.
    std::function<std::tuple<QDialog*, QTableWidget*, int, int, QPushButton*>()> ac;
};

// Types into the cell as the clerk does: a click, the cell's editor, the text
// over what it held; Enter leaves it, or the editor stays open.
void KodHucresineYaz(QTableWidget* g, int row, int kolon, const QString& text, bool birak)
{
    QTableWidgetItem* i = g->item(row, kolon);
    ASSERT_TRUE(i);
    g->scrollToItem(i);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, g->visualItemRect(i).center());
    g->editItem(i);
    QLineEdit* editor = nullptr;
    for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible())
            editor = e;
    ASSERT_TRUE(editor) << "the cell opens no editor";
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClicks(editor, text);
    if (birak) {
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(BankaFormTest, ALineCodeTypedOverThePickedOneIsStoredAsShownOrRefused)
{
    ctx.AktifKullanici.diger21 = S("Y");
    KasaKaydet(db, {S("MERKEZ"), S("Merkez Kasa")}, true);
    BankaKaydet(db, {S("TB"), S("Türk Bankası"), S("Merkez")}, true);
    {
        BankaHesabi h;
        h.BANKA_KOD = S("TB");
        h.HESAP_NO = S("400");
        h.HESAR_TURU = S("1");
        BankaHesabiKaydet(ctx, db, h, true);
    }
    // A collection slip: the cash line takes 250, the account line gives it.
    const auto tahsilFisi = [this](const char* test) {
        MahsupFisi yeni = yeniMahsup("N");
        auto* f = new TFormMFis(ctx, yeni, {}, {});
        f->show();
        QApplication::setActiveWindow(f);
        const int k = f->satirEkle(S("K"));
        const int c = f->satirEkle(S("C"));
        const int r = test[0] == 'K' ? k : c;
        if (r != k)
            f->kodSecildi(k, S("MERKEZ"), S("Merkez Kasa"));
        else
            f->kodSecildi(c, S("C1"), S("Ayşe Yılmaz"));
        KodHucresineYaz(f->GridSatir, r, TFormMFis::K_KOD, S(test[0] == 'K' ? "MERKEZ" : "C1"), true);
        KodHucresineYaz(f->GridSatir, k, TFormMFis::K_BORC, S("250"), true);
        KodHucresineYaz(f->GridSatir, c, TFormMFis::K_ALACAK, S("250"), true);
        return std::tuple<QDialog*, QTableWidget*, int, int, QPushButton*>{f, f->GridSatir, r, TFormMFis::K_KOD,
                                                                          f->BtnSakla};
    };
    const KodHucresi hucreler[] = {
        {"offset slip's cash box", "accounts/cash/MFis.cpp", "MERKEZ", "FISGA", "KOD", "TIP = 'K'",
         [&] { return tahsilFisi("K"); }},
        {"offset slip's account", "accounts/cash/MFis.cpp", "C1", "FISGA", "KOD", "TIP = 'C'",
         [&] { return tahsilFisi("C"); }},
        {"bank voucher's bank", "accounts/bank/BankHrk.cpp", "TB", "BANKHRKA", "BANKA_KOD", "1=1",
         [&] {
             auto* f = new TFormBankaHrk(ctx, yeniFis("M"));
             f->show();
             QApplication::setActiveWindow(f);
             QTest::mouseClick(f->BtnSatirEkle, Qt::LeftButton);
             KodHucresineYaz(f->GridSatir, 0, TFormBankaHrk::K_BANKA_KOD, S("TB"), true);
             KodHucresineYaz(f->GridSatir, 0, TFormBankaHrk::K_BORC, S("100"), true);
             return std::tuple<QDialog*, QTableWidget*, int, int, QPushButton*>{
                 f, f->GridSatir, 0, TFormBankaHrk::K_BANKA_KOD, f->BtnKaydet};
         }},
    };

    // The table names every source whose line cells are looked up so.
    std::set<QString> tabloda, kaynakta;
    for (const KodHucresi& h : hucreler)
        tabloda.insert(S(h.kaynak));
    const QDir kok(test::SourceDir());
    QDirIterator it(kok.path(), {S("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString yol = it.next();
        const QString ad = kok.relativeFilePath(yol);
        if (ad.startsWith(S("build")) || ad.contains(S("/tests/")) || ad.endsWith(S("controls/BelgeFormu.cpp")))
            continue;
        QFile f(yol);
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains("kodYazildi("))
            kaynakta.insert(ad);
    }
    EXPECT_EQ(tabloda, kaynakta);

    const auto satirSay = [this](const KodHucresi& h) {
        Query q(db, S("SELECT COUNT(*) FROM %1 WHERE %2").arg(S(h.tablo), S(h.satir)));
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    };
    const auto sonKod = [this](const KodHucresi& h) {
        Query q(db, S("SELECT %1 FROM %2 WHERE %3 ORDER BY HRK_NO DESC").arg(S(h.kolon), S(h.tablo), S(h.satir)));
        q.exec();
        return q.next() ? q.value(0).toString().trimmed() : QString();
    };
    for (const KodHucresi& h : hucreler) {
        for (const bool birak : {true, false}) {
            for (const QString& yazilan : {S("YOK-9"), QString()}) {
                SCOPED_TRACE(std::string(h.ad) + " / \"" + yazilan.toStdString() + (birak ? "\" left" : "\" typed"));
                messages.clear();
                auto [w, g, row, kolon, kaydet] = h.ac();
                std::unique_ptr<QDialog> pencere(w);
                ASSERT_EQ(g->item(row, kolon)->text(), S(h.kod)) << messages.texts().join(S(" | ")).toStdString();
                ASSERT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
                const int once = satirSay(h);

                KodHucresineYaz(g, row, kolon, yazilan, birak);
                if (birak && !yazilan.isEmpty()) {
                    // Left, the code naming nothing is refused at once.
                    EXPECT_EQ(messages.texts().filter(S("Bulunamadı")).size(), 1)
                        << messages.texts().join(S(" | ")).toStdString();
                    messages.clear();
                }
                // What the clerk sees on pressing the save: the cell, or its editor.
                const QString gosterilen = birak ? g->item(row, kolon)->text().trimmed() : yazilan;
                kaydet->click();
                QApplication::processEvents();
                if (satirSay(h) > once) {
                    // Stored: with what the cell shows (the code the line kept
                    // after a refused one, or the one typed), never A under another.
                    EXPECT_EQ(sonKod(h), gosterilen);
                    EXPECT_TRUE(sonKod(h) != S(h.kod) || gosterilen == S(h.kod)) << "the code picked before was stored";
                    EXPECT_EQ(w->result(), int(QDialog::Accepted));
                    continue;
                }
                EXPECT_FALSE(messages.texts().isEmpty());
                EXPECT_NE(w->result(), int(QDialog::Accepted));
                if (!yazilan.isEmpty()) {
                    EXPECT_EQ(messages.texts().filter(S("Bulunamadı")).size(), 1)
                        << messages.texts().join(S(" | ")).toStdString();
                }

                // The cell naming A again, the same window saves it.
                messages.clear();
                QApplication::setActiveWindow(w);
                KodHucresineYaz(g, row, kolon, S(h.kod), true);
                kaydet->click();
                EXPECT_EQ(satirSay(h), once + 1) << messages.texts().join(S(" | ")).toStdString();
                EXPECT_EQ(sonKod(h), S(h.kod));
            }
        }
    }
}

} // namespace
