#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/ui/BantliBaslik.h"
#include "accounts/cards/brcari2.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/codes/IlIlceBr.h"
#include "accounts/codes/CariozelGrupBr.h"
#include "connection/DialogRunner.h"
#include "accounts/cash/Kasa.h"
#include "accounts/bank/Banka.h"
#include "personnel/Personel.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/plans/OdePlan.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "accounts/statements/carihrk.h"
#include "accounts/cards/CariArama.h"
#include "accounts/ui/ListeModeli.h"
#include "currency/KurDeger.h"
#include "currency/dovizk.h"
#include "dm/DATA1.h"
#include "testsupport/TestSupport.h"
#include "testsupport/ZipEntry.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "platform/Desktop.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "settings/Settings.h"
#include "controls/KartDiyalogu.h"
#include "sql/SqlHelpers.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "testsupport/LookSupport.h"
#include "counters/Counters.h"
#include "db/DbError.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "services/KurBul.h"

#include <QAction>
#include <QApplication>
#include <functional>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class FormlarTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.cari = QStringLiteral("Y");
        ctx.AktifKullanici.diger09 = QStringLiteral("Y");
        ctx.AktifKullanici.carihrk = QStringLiteral("H");
        ctx.AktifKullanici.caribakiye = QStringLiteral("H");
        const char* kayitlar[][4] = {{"12001", "Ayşe Yılmaz", "K", ""},   {"12002", "İSTANBUL OTO", "R", "B01"},
                                     {"12003", "ışık ltd", "B", "B01"},  {"3201", "Tedarik A.Ş.", "T", ""},
                                     {"1X", "Başka", "B", "B02"}};
        for (const auto& k : kayitlar)
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, MERKEZ_BAYI, TEL1, FAKS, "
                                   "DOVIZ) VALUES (:K, :A, :G, :B, '(212)555 1234', '(212)555 9999', 'TL')"),
                    {{QStringLiteral("K"), QLatin1String(k[0])}, {QStringLiteral("A"), QString::fromUtf8(k[1])},
                     {QStringLiteral("G"), QLatin1String(k[2])}, {QStringLiteral("B"), QLatin1String(k[3])}});
        db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, BORC, ALACAK) VALUES "
                               "(1, 1, '12002', 50, NULL), (1, 2, '12002', NULL, 200)"));
        KasaKaydi k;
        k.KASAKOD = QStringLiteral("MERKEZ");
        k.ADI = QStringLiteral("Merkez");
        KasaKaydet(db, k, true);
    }

    // A new voucher of a kind, dated 02.05.2026.
    static CariHrkFisi yeniFis(const char* tip)
    {
        CariHrkFisi f;
        f.TIP = QLatin1String(tip);
        f.TARIH = QDate(2026, 5, 2);
        return f;
    }

    // A debit voucher of 2 May 2026 open in its window, the window active.
    std::unique_ptr<TFormCariHarek> borcFisiAcik()
    {
        auto f = std::make_unique<TFormCariHarek>(ctx, yeniFis("D"), QString(), QString(), QString(), nullptr);
        f->show();
        QApplication::setActiveWindow(f.get());
        return f;
    }

    // The account picker the next step opens chooses `kod`.
    static void hesapSecilecek(const QString& kod)
    {
        test::UsttekiPencereyle([kod](QWidget* w) {
            auto* c = qobject_cast<TFormCariBr*>(w);
            if (!c || !c->aramaYap(CariAramaAlani::Kod, kod))
                return false;
            c->BtnSecClick();
            return true;
        });
    }
    // The movements window the next step opens is noted in `acilan` (its
    // account) and closed.
    static void hareketlerAcilacak(QStringList& acilan)
    {
        test::UsttekiPencereyle([&acilan](QWidget* w) {
            auto* h = qobject_cast<TFormCariHrk*>(w);
            if (!h)
                return false;
            acilan << h->LabelCari->text();
            h->reject();
            return true;
        });
    }
    static QStringList kodlar(const ListeModeli* m)
    {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->deger(r, QStringLiteral("CARI_KOD")).toString();
        return out;
    }
    static bool sec(QTableView* v, const ListeModeli* m, const QString& kod)
    {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->deger(r, QStringLiteral("CARI_KOD")).toString() == kod) {
                v->setCurrentIndex(m->index(r, 0));
                return true;
            }
        return false;
    }
};

TEST_F(FormlarTest, PickerModesAndTheirResults)
{
    // Mode 1: the list stays empty until a search; a pick returns code, record and balance.
    TFormCariBr f1(ctx, 1, nullptr);
    EXPECT_FALSE(f1.TableBr->isOpen());
    EXPECT_FALSE(f1.BtnSec->isHidden());
    EXPECT_TRUE(f1.BtnSec->isEnabled());
    EXPECT_TRUE(f1.BtnYeni->isEnabled());
    ASSERT_TRUE(f1.aramaYap(CariAramaAlani::Kod, QStringLiteral("120")));
    EXPECT_EQ(kodlar(f1.TableBr), (QStringList{QStringLiteral("12001"), QStringLiteral("12002"), QStringLiteral("12003")}));
    ASSERT_TRUE(sec(f1.cxGrid, f1.TableBr, QStringLiteral("12002")));
    EXPECT_EQ(f1.LblKalanBaslik->text(), QStringLiteral("KALAN (ALACAK)"));
    EXPECT_EQ(f1.LblKalan->text(), QStringLiteral("150,00"));
    f1.BtnSecClick();
    EXPECT_EQ(f1.result(), QDialog::Accepted);
    EXPECT_EQ(f1.sonuc, QStringLiteral("12002"));
    EXPECT_EQ(f1.secilen.CariAd, QStringLiteral("İSTANBUL OTO"));
    EXPECT_EQ(f1.secilen.CariFax, QStringLiteral("(212)555 9999"));
    EXPECT_DOUBLE_EQ(SecilenCariBakiye, -150);

    // A group limit survives a search.
    TFormCariBr g(ctx, 1, nullptr);
    g.grupSinirla(QStringLiteral("B"));
    g.aramaYap(CariAramaAlani::Kod, QStringLiteral("1"));
    EXPECT_EQ(kodlar(g.TableBr), (QStringList{QStringLiteral("12003"), QStringLiteral("1X")}));

    // Mode 2: one dealer's accounts, pick only.
    TFormCariBr f2(ctx, 2, nullptr);
    f2.bayiSinirla(QStringLiteral("B01"));
    f2.listeyiAc();
    EXPECT_EQ(kodlar(f2.TableBr), (QStringList{QStringLiteral("12002"), QStringLiteral("12003")}));
    EXPECT_FALSE(f2.BtnYeni->isEnabled());
    EXPECT_FALSE(f2.BtnDuzenle->isEnabled());
    f2.aramaYap(CariAramaAlani::Ad, QStringLiteral("IŞ"));
    EXPECT_EQ(kodlar(f2.TableBr), QStringList{QStringLiteral("12003")});
    f2.BtnSecClick();
    EXPECT_EQ(f2.secilen.CariKod, QStringLiteral("12003"));

    // Mode 5: a look-up; the pick button shows but does not act.
    TFormCariBr f5(ctx, 5, nullptr);
    EXPECT_FALSE(f5.BtnSec->isHidden());
    EXPECT_FALSE(f5.BtnSec->isEnabled());

    // The openers return what the form picked, and nothing on "Kapat".
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormCariBr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        f->aramaYap(CariAramaAlani::Kod, QStringLiteral("3201"));
        f->BtnSecClick();
    });
    EXPECT_EQ(CariSec(ctx, 1), QStringLiteral("3201"));
    QTimer::singleShot(0, [] {
        auto* f = qobject_cast<TFormCariBr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_EQ(FormlarTest::kodlar(f->TableBr), (QStringList{QStringLiteral("12003"), QStringLiteral("1X")}));
        f->BtnSecClick();
    });
    EXPECT_EQ(CariSecKayit(ctx, 1, QStringLiteral("B")).CariKod, QStringLiteral("12003"));
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>(QStringLiteral("BtnKapat"))->click(); });
    EXPECT_TRUE(CariSec2Grup(ctx, 1, QStringLiteral("B")).bos());
}

// "CARİ KAYITLARI" is a banded view: the code and the name stand under a band
// of their own above the captions, the other columns under a second; a click
// on a column's caption still sorts by that column.
TEST_F(FormlarTest, TheAccountListBandsTheCodeAndNameApart)
{
    TFormCariBr f(ctx, 0, nullptr);
    f.show();
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("1")));
    auto* h = qobject_cast<BantliBaslik*>(f.cxGrid->horizontalHeader());
    ASSERT_NE(h, nullptr) << "a plain header";
    ASSERT_EQ(h->bantlar().size(), 2);
    EXPECT_EQ(h->bantlar().at(0).kolonSayisi, 2);
    EXPECT_EQ(h->bantlar().at(1).kolonSayisi, BantliBaslik::Kalan);
    EXPECT_EQ(f.TableBr->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cari Kod"));
    EXPECT_EQ(f.TableBr->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Müşteri-Firma Adı "));
    QHeaderView duz(Qt::Horizontal);
    duz.setModel(f.TableBr);
    EXPECT_GT(h->height(), duz.sizeHint().height()) << "no row for the bands";
    test::BasliginaTikla(f.cxGrid, 1);
    EXPECT_EQ(h->sortIndicatorSection(), 1);
}

// "Excele Aktar" writes the listed accounts to a workbook and opens it.
TEST_F(FormlarTest, TheAccountListExportsItsRowsToAWorkbook)
{
    QTemporaryDir dir;
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& p) { acilan << p; });
    auto geriAl = qScopeGuard([] { SetOpenDocumentHook({}); });
    TFormCariBr f(ctx, 0, nullptr);
    f.show();
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("120")));
    ASSERT_TRUE(f.BtnExcel->isVisible());
    EXPECT_LE(f.minimumSizeHint().width(), 1366) << "the list with all its commands fits the smallest screen";
    messages.answerFile(dir.filePath(QStringLiteral("cariler")));
    f.BtnExcel->click();
    const QString yol = dir.filePath(QStringLiteral("cariler.xlsx"));
    ASSERT_EQ(acilan, QStringList{yol});
    const QString metin = QString::fromUtf8(test::ZipEntry(yol, QStringLiteral("xl/sharedStrings.xml")));
    EXPECT_TRUE(metin.contains(QStringLiteral("İSTANBUL OTO")));
    EXPECT_TRUE(metin.contains(QStringLiteral("Müşteri-Firma Adı")));
    EXPECT_FALSE(metin.contains(QStringLiteral("Tedarik A.Ş."))) << "an account the search left out";
}

// "Cari Hareketleri İzle" opens the current account's movements.
TEST_F(FormlarTest, WatchingMovementsOpensTheAccountsStatement)
{
    ctx.AktifKullanici.carihrkizle = QStringLiteral("O");
    TFormCariBr f(ctx, 0, nullptr);
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("12002")));
    ASSERT_TRUE(sec(f.cxGrid, f.TableBr, QStringLiteral("12002")));
    ASSERT_TRUE(f.BtnHareketIzle->isEnabled());
    QString acilan;
    QTimer::singleShot(0, [&] {
        QWidget* w = QApplication::activeModalWidget();
        ASSERT_TRUE(w);
        acilan = QString::fromLatin1(w->metaObject()->className());
        w->close();
    });
    f.BtnHareketIzle->click();
    EXPECT_EQ(acilan, QStringLiteral("tornaly::accounts::TFormCariHrk"));
}

TEST_F(FormlarTest, LightPickerFiltersByGroupAndReturnsTheRecord)
{
    TFormCariBr2 f(ctx, 1, nullptr);
    f.grupFiltresi(QStringLiteral("B"));
    f.aramaYap(CariAramaAlani::Kod, QStringLiteral("1"));
    EXPECT_EQ(kodlar(f.TableBr), (QStringList{QStringLiteral("12003"), QStringLiteral("1X")}));
    f.grupFiltresi(QString());
    f.listeyiAc();
    EXPECT_EQ(f.TableBr->rowCount(), 4);
    messages.answer(MsgYes);
    f.aramaYap(CariAramaAlani::Kod, QString());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Tüm kayıtları görmek istiyor musunuz?"));
    EXPECT_EQ(f.TableBr->rowCount(), 5);
    sec(f.cxGrid, f.TableBr, QStringLiteral("3201"));
    f.BtnSecClick();
    EXPECT_EQ(f.secilen.CariKod, QStringLiteral("3201"));
    EXPECT_EQ(f.secilen.CariTel, QStringLiteral("(212)555 1234"));
}

// In the account pickers a search box's Enter searches; Enter again, nothing
// typed since, moves to the list, whose Enter picks the account found.
TEST_F(FormlarTest, AccountPickerSecondEnterMovesToTheListWhoseEnterPicks)
{
    {
        TFormCariBr f(ctx, 1, nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(f.BtnSec->isVisible());
        f.EditKod->setFocus();
        f.EditKod->setText(QStringLiteral("3201"));
        QTest::keyClick(f.EditKod, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "the first Enter searches";
        QTest::keyClick(f.EditKod, Qt::Key_Return);
        EXPECT_TRUE(f.isVisible()) << "the second Enter only moves to the list";
        EXPECT_EQ(f.focusWidget(), f.cxGrid);
        QTest::keyClick(f.cxGrid, Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_FALSE(f.isVisible());
    }
    TFormCariBr2 f(ctx, 1, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditKod->setFocus();
    f.EditKod->setText(QStringLiteral("3201"));
    QTest::keyClick(f.EditKod, Qt::Key_Return);
    EXPECT_TRUE(f.isVisible()) << "the first Enter searches";
    EXPECT_TRUE(f.secilen.CariKod.isEmpty());
    QTest::keyClick(f.EditKod, Qt::Key_Return);
    EXPECT_TRUE(f.secilen.CariKod.isEmpty()) << "the second Enter only moves to the list";
    EXPECT_EQ(f.focusWidget(), f.cxGrid);
    QTest::keyClick(f.cxGrid, Qt::Key_Return);
    EXPECT_EQ(f.secilen.CariKod, QStringLiteral("3201"));
    EXPECT_EQ(f.result(), QDialog::Accepted);
}

TEST_F(FormlarTest, CardFormSavesTypedFieldsAndShowsTheChecks)
{
    TFormCariSakla f(ctx, QString(), 1, nullptr);
    EXPECT_TRUE(f.BtnSonKod->isEnabled());
    QTest::keyClicks(f.alan(QStringLiteral("CARI_KOD")), QStringLiteral("120"));
    f.BtnSonKodClick();
    EXPECT_EQ(f.text(QStringLiteral("CARI_KOD")), QStringLiteral("12003"));
    f.setText(QStringLiteral("CARI_KOD"), QStringLiteral("12004"));
    f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Müşteri"));
    QTest::keyClicks(f.alan(QStringLiteral("TEL3")), QStringLiteral("5321112233"));
    QTest::keyClicks(f.alan(QStringLiteral("RISK_LIMITI")), QStringLiteral("1.500,50"));
    f.BtnSaklaClick();
    EXPECT_EQ(messages.lastText(), QStringLiteral("İli Alanı Boş Geçilemez."));
    EXPECT_EQ(f.result(), 0);

    qobject_cast<QComboBox*>(f.alan(QStringLiteral("ULKE")))->addItem(QStringLiteral("ALMANYA"));
    f.setText(QStringLiteral("ULKE"), QStringLiteral("ALMANYA"));
    f.BtnSaklaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    const auto k = CariKartOku(db, QStringLiteral("12004"));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->str("TEL3"), QStringLiteral("(532)111 2233"));
    EXPECT_DOUBLE_EQ(k->cari.value(QStringLiteral("RISK_LIMITI")).toDouble(), 1500.5);
    EXPECT_EQ(k->str("DOVIZ"), QStringLiteral("TL"));

    // Mode 0 on a code that does not exist starts a new card with the code locked.
    TFormCariSakla yok(ctx, QStringLiteral("999"), 0, nullptr);
    EXPECT_TRUE(yok.yeniKayit());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(yok.alan(QStringLiteral("CARI_KOD")))->isReadOnly());
    EXPECT_FALSE(yok.BtnSonKod->isEnabled());

    // A copy saved under its source's code is refused.
    TFormCariSakla kopya(ctx, QStringLiteral("12004"), 1, nullptr);
    EXPECT_EQ(kopya.text(QStringLiteral("FIRMA_ADI")), QStringLiteral("Yeni Müşteri"));
    // The button runs the save through the window's guard, which shows the refusal.
    kopya.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), CariKoduKullanilmisText());
    EXPECT_EQ(kopya.result(), 0);

    // A bank row needs a code first.
    TFormCariSakla bos(ctx, QString(), 1, nullptr);
    bos.BtnBankaEkleClick();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Cari kodu girdikten sonra tanımlayınız!"));
    EXPECT_EQ(bos.GridBanka->rowCount(), 0);

    ctx.AktifKullanici.cari = QStringLiteral("O");
    EXPECT_TRUE(CariKartAc(ctx, QStringLiteral("12004"), 0).isEmpty());
    EXPECT_EQ(messages.lastText(), CariKartYetkiYokText());
}

// A name typed on the account card, an existing one or a new one, is asked
// about on Esc, "İptal" and the close box: "Hayır" keeps the card with the
// text, "Evet" closes it and nothing is stored; an untouched card closes.
TEST_F(FormlarTest, TheCardAsksBeforeATypedChangeIsLost)
{
    const QString kod = QStringLiteral("12001");
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        test::KartHerYoldaSorar(
            messages,
            {[&]() -> std::unique_ptr<QDialog> {
                 auto f = std::make_unique<TFormCariSakla>(ctx, mode == 0 ? kod : QString(), mode, nullptr);
                 f->show();
                 return f;
             },
             [](QDialog* d) {
                 return qobject_cast<QLineEdit*>(static_cast<TFormCariSakla*>(d)->alan(QStringLiteral("YETKILI_ADI")));
             },
             [](QDialog* d) -> QAbstractButton* { return static_cast<TFormCariSakla*>(d)->BtnIptal; },
             VarsayilanKapanisSorusu()});
    }
    EXPECT_EQ(CariKartOku(db, kod)->str("YETKILI_ADI"), QString()) << "nothing stored";
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM CARI")).toInt(), 5);
}

// The card's banks ("Çalıştığı Banka", "Teminat Bnk") are chosen from the
// bank names, the customer representative from the personnel by name; the
// bank rows' "Banka" offers the bank names and "Döviz" the currencies. What
// is chosen is stored (a bank name in the 15 letters of its column); a stored
// value no list holds any more is shown and kept.
TEST_F(FormlarTest, TheCardsBanksAndRepresentativeAreChosenFromTheirLists)
{
    ctx.YerelPara = QStringLiteral("TL");
    BankaKaydet(db, {QStringLiteral("ZB"), QStringLiteral("Ziraat Bankası"), QStringLiteral("Merkez")}, true);
    BankaKaydet(db, {QStringLiteral("IB"), QStringLiteral("Türkiye İş Bankası"), QStringLiteral("Merkez")}, true);
    BankaKaydet(db, {QStringLiteral("IB2"), QStringLiteral("Türkiye İş Bankası"), QStringLiteral("Kadıköy")}, true);
    for (const auto& [kod, ad] : {std::pair{"P2", "Zeynep Kaya"}, std::pair{"P1", "Ali Veli"}}) {
        TPersonelKart p = YeniPersonelKarti(db);
        p.insert(QStringLiteral("ISCI_KOD"), QLatin1String(kod));
        p.insert(QStringLiteral("ISCI_ADI"), QLatin1String(ad));
        ASSERT_EQ(PersonelKaydet(db, p, true, {}), QString());
    }
    {
        CariKartKaydi k = *CariKartOku(db, QStringLiteral("12001"));
        k.cari.insert(QStringLiteral("PER_KOD"), QStringLiteral("ESKI"));
        k.cari.insert(QStringLiteral("BANKA_2"), QStringLiteral("Kapanan Banka"));
        k.cari.insert(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
        k.bankalar = {{{QStringLiteral("CB_NO"), 1},
                       {QStringLiteral("CB_BANKA"), QStringLiteral("Eski Banka")},
                       {QStringLiteral("CB_HESAP_DVZ"), QStringLiteral("TL")}}};
        CariKartKaydet(db, k, false);
    }
    TFormCariSakla f(ctx, QStringLiteral("12001"), 0, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto kutu = [&f](const char* kolon) { return qobject_cast<QComboBox*>(f.alan(QLatin1String(kolon))); };
    const QStringList bankalar{QString(), QStringLiteral("Türkiye İş Bankası"), QStringLiteral("Ziraat Bankası")};
    for (const char* kolon : {"BANKA_1", "BANKA_2", "TEM_BANK_1", "TEM_BANK_2", "PER_KOD"})
        ASSERT_NE(kutu(kolon), nullptr) << kolon << " is typed freely";
    for (const char* kolon : {"BANKA_1", "TEM_BANK_1", "TEM_BANK_2"})
        EXPECT_EQ(test::ListeMetinleri(kutu(kolon)), bankalar) << kolon;
    EXPECT_EQ(kutu("BANKA_2")->currentText(), QStringLiteral("Kapanan Banka"));
    EXPECT_EQ(test::ListeMetinleri(kutu("PER_KOD")).mid(0, 3),
              (QStringList{QString(), QStringLiteral("Ali Veli"), QStringLiteral("Zeynep Kaya")}));
    EXPECT_EQ(kutu("PER_KOD")->currentText(), QStringLiteral("ESKI"));
    kutu("BANKA_1")->setCurrentIndex(kutu("BANKA_1")->findText(QStringLiteral("Türkiye İş Bankası")));
    kutu("TEM_BANK_2")->setCurrentIndex(kutu("TEM_BANK_2")->findText(QStringLiteral("Ziraat Bankası")));

    const auto sayfayiAc = [&f](const QString& baslik) {
        QTabBar* sekmeler = f.PageControl->tabBar();
        for (int i = 0; i < sekmeler->count(); ++i)
            if (sekmeler->tabText(i) == baslik)
                QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(i).center());
    };
    sayfayiAc(QStringLiteral(" Bankalar "));
    QComboBox* banka = test::HucreninListesi(f.GridBanka, 0, 1);
    EXPECT_EQ(test::ListeMetinleri(banka), bankalar + QStringList{QStringLiteral("Eski Banka")});
    EXPECT_EQ(banka ? banka->currentText() : QString(), QStringLiteral("Eski Banka"));
    if (banka)
        QTest::keyClick(banka, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::HucredenSec(f.GridBanka, 0, 1, QStringLiteral("Ziraat Bankası"));
    QComboBox* doviz = test::HucreninListesi(f.GridBanka, 0, 4);
    EXPECT_TRUE(test::ListeMetinleri(doviz).contains(QStringLiteral("USD")));
    if (doviz)
        QTest::keyClick(doviz, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::HucredenSec(f.GridBanka, 0, 4, QStringLiteral("USD"));
    f.BtnSaklaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    auto k = CariKartOku(db, QStringLiteral("12001"));
    ASSERT_TRUE(k);
    EXPECT_EQ(k->str("BANKA_1"), QStringLiteral("Türkiye İş Bank"));
    EXPECT_EQ(k->str("BANKA_2"), QStringLiteral("Kapanan Banka"));
    EXPECT_EQ(k->str("TEM_BANK_2"), QStringLiteral("Ziraat Bankası"));
    EXPECT_EQ(k->str("PER_KOD"), QStringLiteral("ESKI"));
    ASSERT_EQ(k->bankalar.size(), 1);
    EXPECT_EQ(k->bankalar[0].value(QStringLiteral("CB_BANKA")).toString(), QStringLiteral("Ziraat Bankası"));
    EXPECT_EQ(k->bankalar[0].value(QStringLiteral("CB_HESAP_DVZ")).toString(), QStringLiteral("USD"));

    TFormCariSakla ikinci(ctx, QStringLiteral("12001"), 0, nullptr);
    EXPECT_EQ(qobject_cast<QComboBox*>(ikinci.alan(QStringLiteral("BANKA_1")))->currentText(),
              QStringLiteral("Türkiye İş Bankası"));
    auto* per = qobject_cast<QComboBox*>(ikinci.alan(QStringLiteral("PER_KOD")));
    per->setCurrentIndex(per->findText(QStringLiteral("Zeynep Kaya")));
    ikinci.BtnSaklaClick();
    ASSERT_EQ(ikinci.result(), QDialog::Accepted) << messages.lastText().toStdString();
    EXPECT_EQ(CariKartOku(db, QStringLiteral("12001"))->str("PER_KOD"), QStringLiteral("P2"));
}

// The card's amounts (risk limit, capital, collaterals) show with their
// thousands grouped, are read back so typed, and an untouched one keeps its
// stored value.
TEST_F(FormlarTest, TheCardsAmountsShowTheirThousandsGrouped)
{
    {
        CariKartKaydi k = *CariKartOku(db, QStringLiteral("12001"));
        k.cari.insert(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
        k.cari.insert(QStringLiteral("RISK_LIMITI"), 1250000.0);
        k.cari.insert(QStringLiteral("SERMAYE"), 1234.5);
        k.cari.insert(QStringLiteral("TEMINAT_1"), 0.5);
        k.cari.insert(QStringLiteral("TEMINAT_2"), 1000.125);
        CariKartKaydet(db, k, false);
    }
    TFormCariSakla f(ctx, QStringLiteral("12001"), 0, nullptr);
    const char* gosterilen[][2] = {{"RISK_LIMITI", "1.250.000,00"}, {"SERMAYE", "1.234,50"}, {"TEMINAT_1", "0,50"},
                                   {"TEMINAT_2", "1.000,13"}};
    for (const auto& [kolon, metin] : gosterilen)
        EXPECT_EQ(f.text(QLatin1String(kolon)), QString::fromLatin1(metin)) << kolon;
    auto* sermaye = qobject_cast<QLineEdit*>(f.alan(QStringLiteral("SERMAYE")));
    sermaye->selectAll();
    QTest::keyClicks(sermaye, QStringLiteral("2.000.000,75"));
    f.BtnSaklaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    const auto k = CariKartOku(db, QStringLiteral("12001"));
    ASSERT_TRUE(k);
    EXPECT_DOUBLE_EQ(k->cari.value(QStringLiteral("SERMAYE")).toDouble(), 2000000.75);
    EXPECT_DOUBLE_EQ(k->cari.value(QStringLiteral("RISK_LIMITI")).toDouble(), 1250000);
    EXPECT_DOUBLE_EQ(k->cari.value(QStringLiteral("TEMINAT_2")).toDouble(), 1000.125);
}

// The card's "E.F.Posta Kutusu" offers the registered e-invoice mailboxes of
// the card's tax number; one not (yet) registered can still be typed.
TEST_F(FormlarTest, TheMailboxColumnOffersTheRegisteredMailboxesOfTheTaxNumber)
{
    // The registered taxpayers' list comes from outside; read only here.
    const char* kayitli[][3] = {{"1234567890", "urn:mail:defaultpk@a.com", "A Ltd"},
                                {"1234567890", "urn:mail:fatura@a.com", "A Ltd"},
                                {"9999999990", "urn:mail:x@b.com", "B Ltd"}};
    int id = 0;
    for (const auto& r : kayitli)
        db.exec(QStringLiteral("INSERT INTO EF_MUKELLEF (ID, VERGI_NO, POSTA_KUTUSU, UNVAN) VALUES (:I, :V, :P, :U)"),
                {{QStringLiteral("I"), ++id},
                 {QStringLiteral("V"), QLatin1String(r[0])},
                 {QStringLiteral("P"), QLatin1String(r[1])},
                 {QStringLiteral("U"), QLatin1String(r[2])}});
    TFormCariSakla f(ctx, QStringLiteral("12002"), 0, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
    f.setText(QStringLiteral("CINSIYET"), QStringLiteral("F"));
    f.CINSIYETChange();
    f.alan(QStringLiteral("VN"))->setFocus();
    QTest::keyClick(f.alan(QStringLiteral("VN")), Qt::Key_Home);
    QTest::keyClicks(f.alan(QStringLiteral("VN")), QStringLiteral("1234567890"));
    ASSERT_EQ(f.text(QStringLiteral("VN")), QStringLiteral("1234567890"));
    QTabBar* sekmeler = f.PageControl->tabBar();
    for (int i = 0; i < sekmeler->count(); ++i)
        if (sekmeler->tabText(i) == QStringLiteral("E-Fatura Bilgileri"))
            QTest::mouseClick(sekmeler, Qt::LeftButton, {}, sekmeler->tabRect(i).center());
    QTest::mouseClick(f.BtnPostaKutusuEkle, Qt::LeftButton);
    QTest::mouseClick(f.BtnPostaKutusuEkle, Qt::LeftButton);
    ASSERT_EQ(f.GridPostaKutusu->rowCount(), 2);
    QComboBox* kutu = test::HucreninListesi(f.GridPostaKutusu, 0, 0);
    EXPECT_EQ(test::ListeMetinleri(kutu), (QStringList{QString(), QStringLiteral("urn:mail:defaultpk@a.com"),
                                                       QStringLiteral("urn:mail:fatura@a.com")}));
    if (kutu)
        QTest::keyClick(kutu, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    test::HucredenSec(f.GridPostaKutusu, 0, 0, QStringLiteral("urn:mail:fatura@a.com"));
    test::HucreyeYaz(f.GridPostaKutusu, 1, 0, QStringLiteral("urn:mail:yeni@a.com"));
    // "Default" is a mark, ticked with Space on its cell: 1 for the ticked mailbox, 0 for the other.
    const int varsayilan = 2;
    ASSERT_EQ(f.GridPostaKutusu->horizontalHeaderItem(varsayilan)->text(), QStringLiteral("Default"));
    QTableWidgetItem* isaret = f.GridPostaKutusu->item(1, varsayilan);
    ASSERT_TRUE(isaret && (isaret->flags() & Qt::ItemIsUserCheckable));
    EXPECT_FALSE(isaret->flags() & Qt::ItemIsEditable);
    f.GridPostaKutusu->setCurrentCell(1, varsayilan);
    f.GridPostaKutusu->setFocus();
    QTest::keyClick(f.GridPostaKutusu, Qt::Key_Space);
    EXPECT_EQ(isaret->checkState(), Qt::Checked);
    f.BtnSaklaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    QStringList kutular;
    const auto kart = CariKartOku(db, QStringLiteral("12002"));
    ASSERT_TRUE(kart);
    for (const QVariantMap& r : kart->postaKutulari)
        kutular << r.value(QStringLiteral("EF_POSTAKUTUSU")).toString() + QLatin1Char(' ')
                       + r.value(QStringLiteral("PK_DEFAULT")).toString();
    kutular.sort();
    EXPECT_EQ(kutular, (QStringList{QStringLiteral("urn:mail:fatura@a.com 0"), QStringLiteral("urn:mail:yeni@a.com 1")}));
}

// "İl/İlçe Tanımları" opens the province list; a province added there is in
// the card's province lists when it closes, and the chosen one stays chosen.
TEST_F(FormlarTest, TheProvinceListOpensFromTheCardAndItsAdditionsReachTheCard)
{
    TFormCariSakla f(ctx, QString(), 1, nullptr);
    f.show();
    auto* il = qobject_cast<QComboBox*>(f.alan(QStringLiteral("ILI")));
    auto* nil = qobject_cast<QComboBox*>(f.alan(QStringLiteral("N_IL")));
    ASSERT_TRUE(il && nil);
    ASSERT_GT(il->count(), 1);
    const QString secili = il->itemText(1);
    il->setCurrentIndex(1);
    EXPECT_EQ(il->findText(QStringLiteral("YENİ İL")), -1);
    EXPECT_EQ(f.BtnIlIlce->text(), QStringLiteral("İl/İlçe Tanımları"));
    bool acildi = false;
    QTimer::singleShot(0, [&] {
        if (auto* d = qobject_cast<TFormIlIlceBr*>(QApplication::activeModalWidget())) {
            acildi = true;
            SehirKaydet(db, {QStringLiteral("YENİ İL"), QStringLiteral("999"), QStringLiteral("99")});
            d->reject();
        }
    });
    QTest::mouseClick(f.BtnIlIlce, Qt::LeftButton);
    EXPECT_TRUE(acildi);
    EXPECT_GE(il->findText(QStringLiteral("YENİ İL")), 0);
    EXPECT_GE(nil->findText(QStringLiteral("YENİ İL")), 0);
    EXPECT_EQ(il->currentText(), secili);
}

// "..." beside the group opens the group list and beside each special code its
// definitions; what was changed there is in the card's lists afterwards, and
// the card keeps what it showed.
TEST_F(FormlarTest, TheCardsDotButtonsOpenTheCodeListsAndReadThemAgain)
{
    TFormCariSakla f(ctx, QString(), 1, nullptr);
    f.show();
    QString degisen;
    for (const CariGrubu& g : CariGruplari(db))
        if (!g.sabit)
            degisen = g.GRUP_KODU;
    QStringList acilan;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* o = qobject_cast<TFormCariozelGrupBr*>(&d))
            CariOzelKodEkle(db, o->grupNo(), QStringLiteral("YENİ-%1").arg(o->grupNo()));
        else if (!degisen.isEmpty())
            CariGrupAdiDegistir(db, degisen, QStringLiteral("Yeni Ad"));
        return int(QDialog::Rejected);
    });
    auto* grp = qobject_cast<QComboBox*>(f.alan(QStringLiteral("CARI_GRP_KOD")));
    grp->setCurrentIndex(1);
    const QVariant secili = grp->currentData();
    EXPECT_EQ(f.BtnCariGrup->text(), QStringLiteral("..."));
    QTest::mouseClick(f.BtnCariGrup, Qt::LeftButton);
    EXPECT_EQ(grp->currentData(), secili);
    if (!degisen.isEmpty()) {
        EXPECT_EQ(grp->itemText(grp->findData(degisen)), QStringLiteral("Yeni Ad"));
    }
    for (int n = 1; n <= 3; ++n) {
        QPushButton* b = n == 1 ? f.BtnOzelKod1 : n == 2 ? f.BtnOzelKod2 : f.BtnOzelKod3;
        QTest::mouseClick(b, Qt::LeftButton);
        auto* c = qobject_cast<QComboBox*>(f.alan(QStringLiteral("OZEL_KOD_%1").arg(n)));
        EXPECT_GE(c->findText(QStringLiteral("YENİ-%1").arg(n)), 0) << n;
    }
    SetModalRunner(onceki);
    EXPECT_EQ(acilan.size(), 4);
}

// Choosing a province puts its area code into the empty phones; a phone left
// with only that code is stored as nothing, a typed one as typed.
TEST_F(FormlarTest, APhoneLeftWithItsAreaCodeAloneIsStoredAsNothing)
{
    TFormCariSakla f(ctx, QString(), 1, nullptr);
    f.setText(QStringLiteral("CARI_KOD"), QStringLiteral("12005"));
    f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Alan Kodlu Müşteri"));
    f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
    f.ILIExit();
    EXPECT_EQ(f.text(QStringLiteral("TEL1")), QString());
    EXPECT_TRUE(qobject_cast<QLineEdit*>(f.alan(QStringLiteral("TEL1")))->displayText().startsWith(QStringLiteral("(212)")));
    QTest::keyClicks(f.alan(QStringLiteral("TEL3")), QStringLiteral("5321112233"));
    f.BtnSaklaClick();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    Query q(db, QStringLiteral("SELECT TEL1, TEL2, TEL3, FAKS FROM CARI WHERE CARI_KOD = '12005'"));
    q.exec();
    ASSERT_TRUE(q.next());
    for (const char* kolon : {"TEL1", "TEL2", "FAKS"})
        EXPECT_EQ(q.str(QLatin1String(kolon)), QString()) << kolon;
    EXPECT_EQ(q.str(QStringLiteral("TEL3")), QStringLiteral("(532)111 2233"));
}

// A birth date typed on the card is read as the date fields read it, with or
// without leading zeros; one that does not read is refused naming the field
// and no card is stored, rather than stored without its date.
TEST_F(FormlarTest, ABirthDateTypedOnTheCardIsReadOrRefused)
{
    struct Case {
        const char* yazilan;
        QDate saklanan;
        const char* red;
    };
    const Case cases[] = {
        {"05.05.1980", {1980, 5, 5}, nullptr},
        {"5.5.1980", {1980, 5, 5}, nullptr},
        {"", {}, nullptr},
        {"5.5.80", {}, "Doğum Tarihi: \"5.5.80\" geçerli bir tarih değil."},
        {"31.2.1980", {}, "Doğum Tarihi: \"31.2.1980\" geçerli bir tarih değil."},
    };
    int no = 12010;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        const QString kod = QString::number(no++);
        TFormCariSakla f(ctx, QString(), 1, nullptr);
        f.setText(QStringLiteral("CARI_KOD"), kod);
        f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Doğum Günlü Müşteri"));
        f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
        QTest::keyClicks(f.alan(QStringLiteral("TEL3")), QStringLiteral("5321112233"));
        QTest::keyClicks(f.alan(QStringLiteral("DOGUM_TRH")), QString::fromUtf8(c.yazilan));
        if (c.red) {
            EXPECT_TRUE(test::RefusedWithNothingWritten(db, messages, [&] { f.BtnSaklaClick(); },
                                                        QString::fromUtf8(c.red)));
            EXPECT_NE(f.result(), QDialog::Accepted);
            continue;
        }
        f.BtnSaklaClick();
        ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
        const auto k = CariKartOku(db, kod);
        ASSERT_TRUE(k);
        EXPECT_EQ(Query::toDate(k->cari.value(QStringLiteral("DOGUM_TRH"))), c.saklanan);
    }
}

TEST(CariMaske, APhoneIsStoredAsTypedOrNotAtAll)
{
    struct C {
        const char* deger;
        const char* saklanan;
    } const durumlar[] = {{"(212)      -", ""},
                          {"(212)", ""},
                          {"(   )   -", ""},
                          {"(212)555 1234-", "(212)555 1234"},
                          {"(212)555 1234-12", "(212)555 1234-12"},
                          {"(532)111 2233", "(532)111 2233"},
                          {"12345678901", "12345678901"}};
    for (const C& c : durumlar)
        EXPECT_EQ(TelefonDegeri(QString::fromLatin1(c.deger)), QString::fromLatin1(c.saklanan)) << c.deger;
}

// Phones that earlier versions stored with the mask alone are cleared when the
// company is opened; typed numbers stay.
TEST_F(FormlarTest, PhonesStoredWithTheMaskAloneAreCleared)
{
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, TEL1, TEL2, TEL3, FAKS) VALUES "
                           "('M1', '(212)      -', '(212)555 1234-', '(532)111 2233', '(212)')"));
    EXPECT_EQ(CariTelefonlariniTemizle(db), 3);
    Query q(db, QStringLiteral("SELECT TEL1, TEL2, TEL3, FAKS FROM CARI WHERE CARI_KOD = 'M1'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_TRUE(q.value(QStringLiteral("TEL1")).isNull());
    EXPECT_EQ(q.str(QStringLiteral("TEL2")), QStringLiteral("(212)555 1234"));
    EXPECT_EQ(q.str(QStringLiteral("TEL3")), QStringLiteral("(532)111 2233"));
    EXPECT_TRUE(q.value(QStringLiteral("FAKS")).isNull());
    EXPECT_EQ(CariTelefonlariniTemizle(db), 0);
}

// On the voucher entry a double click on a line's account picks it and
// offers the account's note, one on a rate cell picks the rate from the rates
// window; "Cari Hareketleri Göster" opens the movements of the current line's
// account, and with no account it opens nothing.
TEST_F(FormlarTest, TheVoucherEntryPicksAccountAndRateAndShowsTheAccountsMovements)
{
    delete FormDoviz.data();
    KurDegerKaydet(ctx, db, {QStringLiteral("USD"), QDateTime(QDate(2026, 5, 1), QTime(9, 0)), 32.0, 32.4});
    db.exec(QStringLiteral("UPDATE CARI SET ACIKLAMA = 'Önce arayınız' WHERE CARI_KOD = '12002'"));
    ctx.CariMsgVar = QStringLiteral("1"); // the company offers the account notes
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("N");
    fis.TARIH = QDate(2026, 5, 2);
    TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.BtnCariHareket->isVisible());
    EXPECT_EQ(f.BtnCariHareket->text(), QStringLiteral("Cari Hareketleri Göster"));

    QTest::mouseClick(f.BtnCariHareket, Qt::LeftButton); // no line: nothing opens
    const int r = f.satirEkle();
    f.cxGrid->setCurrentCell(r, TFormCariHarek::K_ALACAK);
    hesapSecilecek(QStringLiteral("12002"));
    messages.clear();
    messages.answer(MsgNo);
    test::HucreyeCiftTikla(f.cxGrid, r, TFormCariHarek::K_CARI_KOD);
    EXPECT_EQ(f.fis().satirlar.at(r).CARI_KOD, QStringLiteral("12002"));
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("İSTANBUL OTO ile İlgili Mesaj Var. Görmek İstiyormusunuz?")});
    // The foot shows the picked account's debits, credits and balance.
    EXPECT_EQ(f.LblCariBorc->text(), QStringLiteral("50,00"));
    EXPECT_EQ(f.LblCariAlacak->text(), QStringLiteral("200,00"));
    EXPECT_EQ(f.LblKalanBaslik->text(), QStringLiteral("KALAN (ALACAK)"));
    EXPECT_EQ(f.LblKalan->text(), QStringLiteral("150,00"));

    test::UsttekiPencereyle([](QWidget* w) {
        if (!FormDoviz || w != FormDoviz.data() || FormDoviz->currentCurrency() != QStringLiteral("USD"))
            return false;
        FormDoviz->BtnSec->click();
        return true;
    });
    test::HucreyeCiftTikla(f.cxGrid, r, TFormCariHarek::K_TL_USDEGER);
    EXPECT_DOUBLE_EQ(f.fis().satirlar.at(r).TL_USDEGER, 32.4);
    test::LookSupport().sakla(&f, "cari-hareket-girisi.png");

    QStringList acilan;
    hareketlerAcilacak(acilan);
    QTest::mouseClick(f.BtnCariHareket, Qt::LeftButton);
    EXPECT_EQ(acilan, QStringList{QStringLiteral("12002-İSTANBUL OTO")});
    delete FormDoviz.data();
}

// An account's note read on Yes opens the account's movements window: here
// after a pick on the voucher entry.
TEST_F(FormlarTest, ReadingAnAccountsNoteOpensItsMovements)
{
    accounts::RegisterEntryPoints();
    db.exec(QStringLiteral("UPDATE CARI SET ACIKLAMA = 'Önce arayınız' WHERE CARI_KOD = '12002'"));
    ctx.CariMsgVar = QStringLiteral("1");
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("N");
    fis.TARIH = QDate(2026, 5, 2);
    TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    const int r = f.satirEkle();
    QStringList acilan;
    test::UsttekiPencereyle([&acilan](QWidget* w) {
        auto* c = qobject_cast<TFormCariBr*>(w);
        if (!c || !c->aramaYap(CariAramaAlani::Kod, QStringLiteral("12002")))
            return false;
        hareketlerAcilacak(acilan);
        c->BtnSecClick();
        return true;
    });
    messages.clear();
    messages.answer(MsgYes);
    test::HucreyeCiftTikla(f.cxGrid, r, TFormCariHarek::K_CARI_KOD);
    EXPECT_EQ(messages.texts(), (QStringList{QStringLiteral("İSTANBUL OTO ile İlgili Mesaj Var. Görmek İstiyormusunuz?"),
                                             QStringLiteral("Önce arayınız")}));
    EXPECT_EQ(acilan, QStringList{QStringLiteral("12002-İSTANBUL OTO")});
    EXPECT_EQ(f.fis().satirlar.at(r).CARI_KOD, QStringLiteral("12002"));
}

// A new cash receipt's line shows its typed amount on one line before any
// save: the "Alacak" column holds 1.234.567,89 from the line's first cell.
TEST_F(FormlarTest, ANewReceiptLinesAmountIsWholeBeforeTheSave)
{
    for (const auto& [yazilan, gorunen] : {std::pair{"6624", "6.624,00"}, std::pair{"1234567,89", "1.234.567,89"}}) {
        SCOPED_TRACE(yazilan);
        CariHrkFisi fis;
        fis.TIP = QStringLiteral("N");
        fis.TARIH = QDate(2026, 5, 2);
        TFormCariHarek f(ctx, fis, QStringLiteral("B"), QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"), nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        ASSERT_EQ(f.cxGrid->rowCount(), 1);
        const int gerek = f.cxGrid->fontMetrics().horizontalAdvance(QStringLiteral("1.234.567,89"));
        EXPECT_GE(f.cxGrid->columnWidth(TFormCariHarek::K_ALACAK), gerek) << "as soon as the line is added";
        test::HucreyeYaz(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QLatin1String(yazilan));
        const QTableWidgetItem* hucre = f.cxGrid->item(0, TFormCariHarek::K_ALACAK);
        ASSERT_NE(hucre, nullptr);
        EXPECT_EQ(hucre->text(), QLatin1String(gorunen));
        EXPECT_TRUE(test::TekSatirda(f.cxGrid, 0, TFormCariHarek::K_ALACAK)) << "drawn on one line";
    }
}

// A stored foreign line's rates and amount, finer than the cells show, stay
// as stored when the clerk changes another cell and saves.
TEST_F(FormlarTest, AVouchersRatesFinerThanTheirCellsKeepTheirPrecisionThroughASave)
{
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("N");
    fis.TARIH = QDate(2026, 5, 2);
    CariHrkFisSatiri s;
    s.SIRANO = 1;
    s.CARI_KOD = QStringLiteral("12001");
    s.KASAKOD = QStringLiteral("MERKEZ");
    s.PARA_BAZ = QLatin1Char('D');
    s.DOVIZ_KODU = QStringLiteral("EUR");
    s.ALACAK_DVZ = 10.123456;
    s.TL_KURDEGER = 32.123456789;
    s.TL_USDEGER = 30.987654321;
    fis.satirlar << s;
    const double no = CariHrkFisKaydet(ctx, db, fis);
    const auto okunan = CariHrkFisOku(db, no);
    ASSERT_TRUE(okunan);
    const double alacak = okunan->satirlar.first().ALACAK.toDouble();

    TFormCariHarek f(ctx, *okunan, QStringLiteral("B"), {}, {}, nullptr);
    f.show();
    test::HucreyeYaz(f.cxGrid, 0, TFormCariHarek::K_ACIKLAMA, QStringLiteral("kur farki"));
    messages.answer(MsgYes);
    f.BtnSaklaClick();
    const auto sonra = CariHrkFisOku(db, no);
    ASSERT_TRUE(sonra);
    const CariHrkFisSatiri& t = sonra->satirlar.first();
    EXPECT_EQ(t.ACIKLAMA, QStringLiteral("kur farki")) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(t.ALACAK_DVZ.toDouble(), 10.123456);
    EXPECT_EQ(t.TL_KURDEGER, 32.123456789);
    EXPECT_EQ(t.TL_USDEGER, 30.987654321);
    EXPECT_EQ(t.ALACAK.toDouble(), alacak);
}

// A stored voucher opens on its first line: the foot shows that line's
// account's debits, credits and balance as stored, before any line is clicked.
TEST_F(FormlarTest, AStoredVoucherOpensWithItsFirstLinesAccountBalance)
{
    CariHrkFisi fis = yeniFis("D");
    for (const char* kod : {"12002", "12001"}) {
        CariHrkFisSatiri s;
        s.SIRANO = int(fis.satirlar.size()) + 1;
        s.CARI_KOD = QLatin1String(kod);
        s.PARA_BAZ = QLatin1Char('T');
        s.BORC = 75.0;
        fis.satirlar << s;
    }
    const double no = CariHrkFisKaydet(ctx, db, fis);
    const auto okunan = CariHrkFisOku(db, no);
    ASSERT_TRUE(okunan);
    const CariToplamlari t = CariToplamlariOku(db, QStringLiteral("12002"));
    ASSERT_NE(t.kalan(), 0.0);

    TFormCariHarek f(ctx, *okunan, {}, {}, {}, nullptr);
    f.show();
    EXPECT_EQ(f.cxGrid->currentRow(), 0);
    EXPECT_EQ(f.LblCariBorc->text(), TutarYazi(t.BORCT));
    EXPECT_EQ(f.LblCariAlacak->text(), TutarYazi(t.ALAT));
    EXPECT_EQ(f.LblKalanBaslik->text(), t.kalanBasligi());
    EXPECT_EQ(f.LblKalan->text(), TutarYazi(t.kalan()));
}

TEST_F(FormlarTest, VoucherFormKeepsOneSidePerLineAndSavesWithMirrors)
{
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("N");
    fis.TARIH = QDate(2026, 5, 2);
    TFormCariHarek f(ctx, fis, QStringLiteral("B"), QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"), nullptr);
    EXPECT_EQ(f.LblTipi->text(), QStringLiteral("Nakit Tahsilat"));
    EXPECT_TRUE(f.cxGrid->isColumnHidden(TFormCariHarek::K_BORC));
    EXPECT_FALSE(f.cxGrid->isColumnHidden(TFormCariHarek::K_ALACAK));
    EXPECT_FALSE(f.EditBelgeNo->isHidden());

    const int r = f.satirEkle();
    EXPECT_EQ(f.fis().satirlar.at(r).CARI_KOD, QStringLiteral("12001"));
    f.fis();
    EXPECT_FALSE(f.hucreYaz(r, TFormCariHarek::K_ALACAK, QStringLiteral("on iki")));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Geçersiz tutar: on iki"));
    EXPECT_TRUE(f.hucreYaz(r, TFormCariHarek::K_ALACAK, QStringLiteral("1.234,50")));
    EXPECT_FALSE(f.hucreYaz(r, TFormCariHarek::K_BORC, QStringLiteral("5")));
    EXPECT_EQ(f.LblToplamAlacak->text(), QStringLiteral("1.234,50"));

    // No cash box yet (no default): refused, nothing written.
    EXPECT_FALSE(f.kaydet());
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kasa Kodu Seçilmelidir !"));
    Query q0(db, QStringLiteral("SELECT COUNT(*) FROM CARIHRKM"));
    q0.exec();
    q0.next();
    EXPECT_EQ(q0.value(0).toInt(), 0);

    auto fisCopy = f.fis();
    fisCopy.satirlar[0].KASAKOD = QStringLiteral("MERKEZ");
    TFormCariHarek f2(ctx, fisCopy, QStringLiteral("B"), {}, {}, nullptr);
    messages.answer(MsgYes);
    f2.BtnSaklaClick();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt saklandı. Şimdi çıkmak istiyor musunuz?"));
    EXPECT_EQ(f2.result(), QDialog::Accepted);
    EXPECT_GT(f2.A_KODU, 0);
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")), 1234.5);

    // The browse lists it and refuses to delete it once posted.
    TFormCariHrkBr br(ctx, 0, QString(), QString(), nullptr);
    EXPECT_EQ(br.TableBr->rowCount(), 1);
    // Amounts and dates as the list shows them.
    EXPECT_EQ(br.TableBr->index(0, br.TableBr->columnOf(QStringLiteral("ALACAK"))).data().toString(),
              QStringLiteral("1.234,50"));
    EXPECT_EQ(br.TableBr->index(0, br.TableBr->columnOf(QStringLiteral("TARIH"))).data().toString(),
              QStringLiteral("02.05.26"));
    EXPECT_EQ(br.QAyr->rowCount(), 1);
    db.exec(QStringLiteral("UPDATE CARIHRKM SET FIS_NO=5"));
    br.listeyiAc();
    br.btnDeleteClick();
    EXPECT_EQ(messages.lastText(), MuhasebeFisiVarText());
    db.exec(QStringLiteral("UPDATE CARIHRKM SET FIS_NO=NULL"));
    br.listeyiAc();
    messages.answer(MsgYes);
    br.btnDeleteClick();
    EXPECT_EQ(br.TableBr->rowCount(), 0);
    EXPECT_DOUBLE_EQ(KasaBakiye(db, QStringLiteral("MERKEZ")), 0);
}

TEST(CariHrkListe, SortChoicesUseTheirOwnColumnsAndFiltersAreBound)
{
    const Db db;
    Q_UNUSED(db);
    test::TestDatabase d;
    CariHrkFiltresi f;
    f.tip = QStringLiteral("N");
    f.son = QDate(2026, 3, 31);
    f.cariKod = QStringLiteral("12'%");
    const SqlText t = CariHrkListeSorgusu(d.db(), f, CariHrkSiralama::Tarih);
    EXPECT_TRUE(t.lines.last().endsWith(QStringLiteral("CARIHRKM.TARIH")));
    EXPECT_TRUE(CariHrkListeSorgusu(d.db(), {}, CariHrkSiralama::HrkNo).lines.last().endsWith(QStringLiteral("CARI_NO")));
    EXPECT_FALSE(t.text().contains(QStringLiteral("12'")));
    EXPECT_EQ(t.binds.value(QStringLiteral("KOD")).toString(), QStringLiteral("12'\\%%"));
    EXPECT_EQ(t.binds.value(QStringLiteral("SON")).toDate(), QDate(2026, 4, 1));
}

} // namespace

namespace {

// The account list reads the balances of the current row as the user moves in
// it. A database failure there (here the account movements it sums are gone) is one
// message, and the list stays open and searchable.
TEST_F(FormlarTest, ABalanceThatCannotBeReadIsOneMessageAndTheListStaysUsable)
{
    TFormCariBr f(ctx, 1, nullptr);
    f.show();
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("120")));
    db.exec(QStringLiteral("ALTER TABLE CARIHRK RENAME TO CARIHRK_YOK"));
    messages.clear();

    ASSERT_TRUE(sec(f.cxGrid, f.TableBr, QStringLiteral("12002")));
    ASSERT_EQ(messages.count(), 1) << messages.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(messages.lastText(), FailureText(std::make_exception_ptr(DbError(DbError::Kind::Other, {}))));

    // "Seç" reads the balance too: one more message, the list is not closed.
    f.BtnSec->click();
    EXPECT_EQ(messages.count(), 2);
    EXPECT_TRUE(f.isVisible());
    EXPECT_NE(f.result(), QDialog::Accepted);

    // Once the table is back, the same window searches and picks.
    db.exec(QStringLiteral("ALTER TABLE CARIHRK_YOK RENAME TO CARIHRK"));
    f.aramaYap(CariAramaAlani::Kod, QStringLiteral("3201")); // the first Enter after a search moves to the grid
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("3201")));
    EXPECT_EQ(kodlar(f.TableBr), QStringList{QStringLiteral("3201")});
    ASSERT_TRUE(sec(f.cxGrid, f.TableBr, QStringLiteral("3201")));
    f.BtnSec->click();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(f.sonuc, QStringLiteral("3201"));
    EXPECT_EQ(messages.count(), 2);
}

// While another workstation holds the cash counter, "Vazgeç" on the busy box
// ends the save: the window stays open with what the clerk typed and nothing
// is written; once the counter is free the same window saves.
TEST_F(FormlarTest, VazgecOnTheBusyBoxKeepsTheCashWindowAsTyped)
{
    KasaKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    ConnectionProfile p = database->profile();
    p.lockTimeoutMs = 200;
    {
        Db holder = Db::open(p, QStringLiteral("holder"));
        SessionContext seat = ctx;
        seat.Database1 = Db::open(p, QStringLiteral("seat"));
        auto held = std::make_unique<Transaction>(holder);
        // SQLite holds the whole file for writing, PostgreSQL the counter's row.
        if (holder.backend() == Backend::PostgreSQL)
            holder.exec(QStringLiteral("SELECT YENINO FROM NEWKASA") + holder.dialect().rowLockSuffix());
        else
            holder.exec(QStringLiteral("UPDATE NEWKASA SET YENINO = YENINO"));

        KasaHareketi h;
        h.TARIH = QDate(2026, 3, 10);
        h.HRK_TURU = QLatin1Char('B');
        h.KASAKOD = QStringLiteral("MERKEZ");
        h.KARSIKOD = QStringLiteral("SERVIS");
        h.TUTAR = 250;
        TFormKasaHrkYaz f(seat, h, nullptr);
        f.show();
        f.TUTAR->selectAll();
        QTest::keyClicks(f.TUTAR, QStringLiteral("321"));
        messages.clear();
        messages.answer(MsgNone);
        f.BtnSakla->click();
        ASSERT_EQ(messages.count(), 2) << messages.texts().join(u'|').toStdString();
        EXPECT_EQ(messages.entries().at(0).text, CounterBusyText());
        EXPECT_EQ(messages.entries().at(0).buttons, MsgOk);
        EXPECT_TRUE(f.isVisible());
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.TUTAR->text(), QStringLiteral("321"));
        held.reset();
        {
            Query none(db, QStringLiteral("SELECT COUNT(*) FROM KASAHRKT"));
            none.exec();
            ASSERT_TRUE(none.next());
            EXPECT_EQ(none.value(0).toInt(), 0);
        }

        f.BtnSakla->click();
        EXPECT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    }
    Db::close(QStringLiteral("holder"));
    Db::close(QStringLiteral("seat"));
    Query q(db, QStringLiteral("SELECT COUNT(*), MAX(TUTAR) FROM KASAHRKT"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2) << "the transfer and its partner";
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 321);
}

// The cash windows leave what their services throw to the button's guard:
// the clerk reads one message, the window stays open and nothing is written.
TEST_F(FormlarTest, CashWindowsShowWhatTheirServicesThrowAndWriteNothing)
{
    KasaKaydet(db, {QStringLiteral("SERVIS"), QStringLiteral("Servis")}, true);
    const QDate gun(2026, 3, 10);
    auto hareketSakla = [&](QChar tur, QChar baz, const QString& karsi) {
        KasaHareketi h;
        h.TARIH = gun;
        h.HRK_TURU = tur;
        h.KASAKOD = QStringLiteral("MERKEZ");
        h.KARSIKOD = karsi;
        h.PARA_BAZ = baz;
        h.TUTAR = 250;
        h.TUTAR_USD = baz == QLatin1Char('U') ? 10 : 0;
        TFormKasaHrkYaz f(ctx, h, nullptr);
        f.BtnSakla->click();
        return f.result();
    };
    struct Case {
        const char* ad;
        std::function<void()> hazirla;
        std::function<int()> tikla;
        QString mesaj;
        MsgIcon ikon;
    };
    const QList<Case> cases{
        {"a transfer whose second row the database refuses",
         [&] { db.exec(QStringLiteral("CREATE UNIQUE INDEX KASAHRKT_TEK_NO ON KASAHRKT (HRKNO)")); },
         [&] { return hareketSakla(QLatin1Char('B'), QLatin1Char('T'), QStringLiteral("SERVIS")); },
         FailureText(std::make_exception_ptr(DbError(DbError::Kind::UniqueViolation, {}))), MsgIcon::Error},
        {"an opening in dollars on a day without a dollar rate", [] {},
         [&] { return hareketSakla(QLatin1Char('I'), QLatin1Char('U'), {}); }, KurYokMesaji(QStringLiteral("USD"), gun),
         MsgIcon::Warning},
        {"a box card under a code in use", [] {},
         [&] {
             TFormKasaSakla f(ctx, {}, true, nullptr);
             f.KASAKOD->setText(QStringLiteral("MERKEZ"));
             f.ADI->setText(QStringLiteral("Başka"));
             f.BtnSakla->click();
             return f.result();
         },
         KasaKoduKullanilmisText(), MsgIcon::Warning},
    };
    auto say = [&](const QString& sql) {
        Query q(db, sql);
        q.exec();
        q.next();
        return q.value(0).toInt();
    };
    for (const Case& c : cases) {
        c.hazirla();
        messages.clear();
        EXPECT_NE(c.tikla(), QDialog::Accepted) << c.ad;
        ASSERT_EQ(messages.count(), 1) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(messages.entries().last().icon, c.ikon) << c.ad;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASAHRKT")), 0) << c.ad;
        EXPECT_EQ(say(QStringLiteral("SELECT COUNT(*) FROM KASA WHERE ADI <> 'Merkez' AND ADI <> 'Servis'")), 0)
            << c.ad;
    }
}

} // namespace

namespace {

// The voucher list's three searches move to the head they name; a number that
// does not parse is refused with the usual message and the row stays.
TEST_F(FormlarTest, VoucherListSearchesMoveToTheHead)
{
    const char* basliklar[][3] = {{"1", "2026-01-05", ""}, {"2", "2026-02-10", "77"}, {"3", "2026-03-15", ""}};
    for (const auto& b : basliklar)
        db.exec(QStringLiteral("INSERT INTO CARIHRKM (CARI_NO, TARIH, TIP, BORC, ALACAK, FIS_NO) VALUES "
                               "(:N, :T, 'D', 10, 10, :F)"),
                {{QStringLiteral("N"), QString::fromLatin1(b[0]).toDouble()},
                 {QStringLiteral("T"), QDateTime(QDate::fromString(QLatin1String(b[1]), Qt::ISODate), QTime(0, 0))},
                 {QStringLiteral("F"), *b[2] ? QVariant(QString::fromLatin1(b[2]).toDouble()) : QVariant()}});
    TFormCariHrkBr br(ctx, 0, QString(), QString(), nullptr);
    ASSERT_EQ(br.TableBr->rowCount(), 3);
    struct Case {
        const char* ad;
        std::function<void()> yap;
        double beklenen;
        QString mesaj;
    };
    const QList<Case> cases{
        {"Aranan Hrk. No", [&] { br.EditAraHrkNo->setText(QStringLiteral("3")); br.AraHrkNoEnter(); }, 3, {}},
        {"Muh.&Ref.No", [&] { br.EditAraMuhRef->setText(QStringLiteral("77")); br.AraMuhRefEnter(); }, 2, {}},
        {"Aranan Tarih",
         [&] {
             br.EditAraTarih->setDate(QDate(2026, 1, 5));
             QTest::keyClick(br.EditAraTarih, Qt::Key_Return);
         },
         1, {}},
        {"number that does not parse",
         [&] { br.EditAraHrkNo->setText(QStringLiteral("1x")); br.AraHrkNoEnter(); }, 1,
         QStringLiteral("\"1x\" geçerli bir sayı değil.")},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.yap();
        EXPECT_EQ(br.currentNo(), c.beklenen) << c.ad;
        EXPECT_EQ(messages.texts().value(0), c.mesaj) << c.ad;
    }
}

// While a voucher list is open the account list opens no second one; the
// grid's view is kept for the next opening.
TEST_F(FormlarTest, AccountListGuardsTheOpenVoucherListAndKeepsItsView)
{
    TFormCariBr f(ctx, 0, nullptr);
    ASSERT_TRUE(f.aramaYap(CariAramaAlani::Kod, QStringLiteral("12002")));
    ASSERT_TRUE(f.BtnHareketGiris->isEnabled());
    {
        TFormCariHrkBr acik(ctx, 0, QString(), QString(), nullptr);
        messages.clear();
        f.BtnHareketGiris->click();
        EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Cari Hareket Giriş Penceresi Açık!")});
    }
    EXPECT_EQ(CariHrkPenceresiAcik(), 0);
    // Without the SMS right "Sms &Gönder" is shown disabled.
    EXPECT_FALSE(f.BtnSms->isHidden());
    EXPECT_FALSE(f.BtnSms->isEnabled());

    f.cxGrid->setColumnHidden(1, true);
    f.findChild<QAction*>(QStringLiteral("GorunumuSakla"))->trigger();
    TFormCariBr g(ctx, 0, nullptr);
    ASSERT_TRUE(g.aramaYap(CariAramaAlani::Kod, QStringLiteral("12002")));
    EXPECT_TRUE(g.cxGrid->isColumnHidden(1));
    EXPECT_FALSE(g.cxGrid->isColumnHidden(0));
    // The other tests of this process see the full view again.
    g.cxGrid->setColumnHidden(1, false);
    g.GorunumuSaklaClick();
}

// The account card is open while another seat's debt closing writes the
// account's payment days. The clerk types a new name and saves: the name is
// written, the payment days keep the other seat's value and a risk limit with
// three decimals keeps them all. A card saved meanwhile through its own
// window is still refused as a stale copy.
TEST_F(FormlarTest, TheCardsSaveWritesWhatWasTypedAndKeepsWhatAnotherSeatWrote)
{
    CariKartKaydi k = YeniCariKart(ctx);
    k.cari.insert(QStringLiteral("CARI_KOD"), QStringLiteral("C9"));
    k.cari.insert(QStringLiteral("FIRMA_ADI"), QStringLiteral("Eski Ad"));
    k.cari.insert(QStringLiteral("ILI"), QStringLiteral("ANKARA"));
    k.cari.insert(QStringLiteral("TEL1"), QStringLiteral("(312)555 1234"));
    k.cari.insert(QStringLiteral("RISK_LIMITI"), 1234.567);
    k.cari.insert(QStringLiteral("VADEGUN"), 30);
    CariKartKaydet(db, k, true);

    TFormCariSakla f(ctx, QStringLiteral("C9"), 0, nullptr);
    f.show();
    const QString ad = QStringLiteral("diger_koltuk");
    VadeGunleriYaz(database->open(ad), {{QStringLiteral("C9"), QStringLiteral("Eski Ad"), 45}});
    Db::close(ad);

    auto* firma = qobject_cast<QLineEdit*>(f.alan(QStringLiteral("FIRMA_ADI")));
    firma->setFocus();
    firma->selectAll();
    QTest::keyClicks(firma, QStringLiteral("Yeni Ad"));
    f.BtnSakla->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    const auto okunan = CariKartOku(db, QStringLiteral("C9"));
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->str("FIRMA_ADI"), QStringLiteral("Yeni Ad"));
    EXPECT_EQ(okunan->cari.value(QStringLiteral("VADEGUN")).toInt(), 45);
    EXPECT_EQ(okunan->cari.value(QStringLiteral("RISK_LIMITI")).toDouble(), 1234.567);
    EXPECT_EQ(okunan->str("TEL1"), QStringLiteral("(312)555 1234"));

    TFormCariSakla eski(ctx, QStringLiteral("C9"), 0, nullptr);
    eski.show();
    CariKartKaydi baskasi = *CariKartOku(db, QStringLiteral("C9"));
    baskasi.cari.insert(QStringLiteral("FIRMA_ADI"), QStringLiteral("Başka Koltuk"));
    CariKartKaydet(db, baskasi, false);
    auto* eskiFirma = qobject_cast<QLineEdit*>(eski.alan(QStringLiteral("FIRMA_ADI")));
    eskiFirma->setFocus();
    QTest::keyClicks(eskiFirma, QStringLiteral(" Ltd"));
    eski.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_NE(eski.result(), QDialog::Accepted);
    EXPECT_EQ(CariKartOku(db, QStringLiteral("C9"))->str("FIRMA_ADI"), QStringLiteral("Başka Koltuk"));
}

// The voucher list in pick mode: Enter in the kind, order or date fields
// picks the current voucher, as on the list.
// The voucher list's "Muhasebe" is open to the accounting letters "O" and "Y" alone.
TEST_F(FormlarTest, TheVoucherListsAccountingButtonFollowsItsOwnLetters)
{
    const QString ad = QLatin1String(entry::TFormMuhFisBr);
    const bool kayitliydi = Targets().isRegistered(ad);
    if (!kayitliydi)
        Targets().registerForm(ad, [](const OpenRequest&) -> QWidget* { return nullptr; });
    const struct {
        const char* harf;
        bool acik;
    } durumlar[] = {{"O", true}, {"Y", true}, {"E", false}, {"", false}, {"H", false}, {"N", false}};
    for (const auto& d : durumlar) {
        ctx.AktifKullanici.diger10 = QLatin1String(d.harf);
        TFormCariHrkBr br(ctx, 0, QString(), QString(), nullptr);
        EXPECT_EQ(br.BtnMuhasebe->isEnabled(), d.acik) << d.harf;
    }
    if (!kayitliydi)
        Targets().unregister(ad);
}

TEST_F(FormlarTest, TheVoucherListInPickModeTakesEnterFromItsFilterFields)
{
    CariHrkFisi fis = yeniFis("N");
    CariHrkFisSatiri s;
    s.SIRANO = 1;
    s.CARI_KOD = QStringLiteral("12001");
    s.KASAKOD = QStringLiteral("MERKEZ");
    s.ALACAK = 100.0;
    fis.satirlar << s;
    const double no = CariHrkFisKaydet(ctx, db, fis);
    for (const char* ad : {"CbTipi", "CbSiralama", "EditIlk", "EditSon"}) {
        SCOPED_TRACE(ad);
        TFormCariHrkBr f(ctx, 1, QString(), QString(), nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        auto* alan = f.findChild<QWidget*>(QLatin1String(ad));
        ASSERT_TRUE(alan);
        alan->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_DOUBLE_EQ(f.SEC, no);
    }
}

// The bank rows' kind is not on the card: a save that only changes the name
// keeps it on every bank row.
TEST_F(FormlarTest, TheCardsSaveKeepsTheKindOfItsBankRows)
{
    CariKartKaydi k = *CariKartOku(db, QStringLiteral("12001"));
    k.cari.insert(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
    k.bankalar = {{{QStringLiteral("CB_NO"), 1},
                   {QStringLiteral("CB_BANKA"), QStringLiteral("Ziraat")},
                   {QStringLiteral("CB_HESAP_NO"), QStringLiteral("111")},
                   {QStringLiteral("CB_HESAP_TUR"), QStringLiteral("V")}},
                  {{QStringLiteral("CB_NO"), 2},
                   {QStringLiteral("CB_BANKA"), QStringLiteral("Garanti")},
                   {QStringLiteral("CB_HESAP_NO"), QStringLiteral("222")},
                   {QStringLiteral("CB_HESAP_TUR"), QStringLiteral("M")}}};
    CariKartKaydet(db, k, false);

    TFormCariSakla f(ctx, QStringLiteral("12001"), 0, nullptr);
    f.show();
    auto* firma = qobject_cast<QLineEdit*>(f.alan(QStringLiteral("FIRMA_ADI")));
    firma->setFocus();
    firma->end(false);
    QTest::keyClicks(firma, QStringLiteral(" Ltd"));
    f.BtnSakla->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    const auto okunan = CariKartOku(db, QStringLiteral("12001"));
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->str("FIRMA_ADI"), QStringLiteral("Ayşe Yılmaz Ltd"));
    QStringList bankalar;
    for (const QVariantMap& b : okunan->bankalar)
        bankalar << b.value(QStringLiteral("CB_NO")).toString() + QLatin1Char('|') +
                        b.value(QStringLiteral("CB_HESAP_NO")).toString() + QLatin1Char('|') +
                        b.value(QStringLiteral("CB_HESAP_TUR")).toString();
    EXPECT_EQ(bankalar, (QStringList{QStringLiteral("1|111|V"), QStringLiteral("2|222|M")}));
}

// A saved card is in the data module's account list at once.
TEST_F(FormlarTest, ASavedCardReadsTheSharedAccountListAgain)
{
    TDM1 dm(ctx, {}, {});
    dm.TanimlariYenile(QString());
    const int cariler = dm.QCari->rowCount();
    TFormCariSakla f(ctx, QString(), 1, nullptr);
    f.show();
    f.setText(QStringLiteral("CARI_KOD"), QStringLiteral("12009"));
    f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Müşteri"));
    f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
    f.setText(QStringLiteral("TEL1"), QStringLiteral("(212)555 1234"));
    f.BtnSakla->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    EXPECT_EQ(dm.QCari->rowCount(), cariler + 1);
}

// A user who may only add accounts cannot change one through the card, whichever
// window opened it; a new account is still saved.
TEST_F(FormlarTest, AnAddOnlyUserCannotChangeAnAccountThroughTheCard)
{
    ctx.AktifKullanici.cari = QStringLiteral("N");
    {
        TFormCariSakla f(ctx, QStringLiteral("12001"), 0, nullptr);
        f.show();
        f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Ad"));
        f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
        f.BtnSakla->click();
        EXPECT_NE(f.result(), QDialog::Accepted);
        EXPECT_EQ(messages.lastText(), NoRightText());
        EXPECT_EQ(CariKartOku(db, QStringLiteral("12001"))->str("FIRMA_ADI"), QStringLiteral("Ayşe Yılmaz"));
    }
    for (const int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        const QString kod = QStringLiteral("N%1").arg(mode);
        TFormCariSakla f(ctx, mode == 0 ? kod : QString(), mode, nullptr);
        f.show();
        f.setText(QStringLiteral("CARI_KOD"), kod);
        f.setText(QStringLiteral("FIRMA_ADI"), QStringLiteral("Yeni Müşteri"));
        f.setText(QStringLiteral("ILI"), QStringLiteral("İSTANBUL"));
        f.setText(QStringLiteral("TEL1"), QStringLiteral("(212)555 1234"));
        f.BtnSakla->click();
        ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
        EXPECT_EQ(CariKartOku(db, kod)->str("FIRMA_ADI"), QStringLiteral("Yeni Müşteri"));
    }
}

// Opening a card: a country frees the country picker and disables the
// province and district; a province alone disables the country; a row with
// both keeps the country free, so the address can still be changed.
TEST_F(FormlarTest, OpeningTheCardEnablesThePickersByCountryThenProvince)
{
    struct Vaka {
        const char* ad;
        const char* ili;
        const char* ulke;
        bool ulkeAcik, iliAcik;
    };
    const Vaka vakalar[] = {
        {"province only", "İSTANBUL", "", false, true},
        {"country only", "", "ALMANYA", true, false},
        {"province and country", "İSTANBUL", "TÜRKİYE", true, false},
        {"neither", "", "", true, true},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.ad);
        CariKartKaydi k = *CariKartOku(db, QStringLiteral("12001"));
        k.cari.insert(QStringLiteral("ILI"), QString::fromUtf8(v.ili));
        k.cari.insert(QStringLiteral("ULKE"), QString::fromUtf8(v.ulke));
        CariKartKaydet(db, k, false);
        TFormCariSakla f(ctx, QStringLiteral("12001"), 0, nullptr);
        f.show();
        EXPECT_EQ(f.alan(QStringLiteral("ULKE"))->isEnabled(), v.ulkeAcik);
        EXPECT_EQ(f.alan(QStringLiteral("ILI"))->isEnabled(), v.iliAcik);
        EXPECT_EQ(f.alan(QStringLiteral("SEMT"))->isEnabled(), v.iliAcik);
    }
}

} // namespace

namespace {

class YazilanHucreTest : public FormlarTest {};

// An amount typed into a saved voucher's line and not yet left: the save key
// takes it; a way out asks about it.
TEST_F(YazilanHucreTest, TheVouchersSaveKeyAndWayOutTakeTheCellBeingTyped)
{
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("D");
    fis.TARIH = QDate(2026, 5, 2);
    CariHrkFisSatiri s;
    s.CARI_KOD = QStringLiteral("12001");
    s.ALACAK = 100.0;
    fis.satirlar << s;
    const double no = CariHrkFisKaydet(ctx, db, fis);
    const auto alacak = [&] {
        Query q(db, QStringLiteral("SELECT ALACAK FROM CARIHRK WHERE CARI_NO=:N"));
        q.bind(QStringLiteral("N"), no).exec();
        q.next();
        return q.value(0).toDouble();
    };
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        if (d.yol == test::KapanisYolu::Esc)
            continue; // Esc in the cell takes the typing back, as in every grid
        SCOPED_TRACE(d.ad);
        TFormCariHarek f(ctx, *CariHrkFisOku(db, no), {}, {}, {}, nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        test::HucreyeYazarkenKal(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QStringLiteral("750"));
        messages.clear();
        messages.answer(MsgNo);
        test::Birak(&f, d.yol, f.BtnVazgec);
        EXPECT_EQ(messages.texts().value(0), QStringLiteral("Değişikliği iptal etmek istiyor musunuz?"));
        EXPECT_TRUE(f.isVisible()) << "the typed amount is dropped";
    }
    TFormCariHarek f(ctx, *CariHrkFisOku(db, no), {}, {}, {}, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    QLineEdit* e = test::HucreyeYazarkenKal(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QStringLiteral("750"));
    ASSERT_TRUE(e);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(e, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Kayıt saklandı. Şimdi çıkmak istiyor musunuz?"));
    EXPECT_DOUBLE_EQ(alacak(), 750.0);
}

} // namespace

namespace {

// A column the clerk moves is kept for the next voucher when grid layouts are
// kept, and only then; a voucher whose columns stayed put stores nothing.
TEST_F(FormlarTest, TheVoucherKeepsTheColumnsTheClerkMoved)
{
    const bool onceki = IzgaraAyarSakla();
    const auto yer = [](const TFormCariHarek& f) {
        return f.cxGrid->horizontalHeader()->visualIndex(TFormCariHarek::K_ACIKLAMA);
    };
    CariHrkFisi fis;
    fis.TIP = QStringLiteral("D");
    fis.TARIH = QDate(2026, 5, 2);
    for (const bool acik : {false, true}) {
        SCOPED_TRACE(acik);
        SetIzgaraAyarSakla(acik);
        int ilk = -1;
        {
            TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
            f.show();
            ilk = yer(f);
            f.cxGrid->horizontalHeader()->moveSection(ilk, 1);
            f.cxGrid->horizontalHeader()->resizeSection(TFormCariHarek::K_BORC, 233);
            test::Birak(&f, test::KapanisYolu::KapatmaKutusu, nullptr);
        }
        TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
        f.show();
        EXPECT_EQ(yer(f), acik ? 1 : ilk);
        // A kept width stays as the clerk left it when the lines are shown.
        if (acik) {
            EXPECT_EQ(f.cxGrid->columnWidth(TFormCariHarek::K_BORC), 233);
        }
        f.cxGrid->horizontalHeader()->moveSection(yer(f), ilk);
        test::Birak(&f, test::KapanisYolu::KapatmaKutusu, nullptr);
    }
    SetIzgaraAyarSakla(onceki);
}

// The light account list keeps the columns the clerk moved and widened when
// it closes with grid layouts kept, and shows them so the next time it lists
// accounts; with the switch off it keeps nothing.
TEST_F(FormlarTest, TheLightAccountListKeepsItsColumnsWhenLayoutsAreKept)
{
    const bool onceki = IzgaraAyarSakla();
    const auto ac = [&](TFormCariBr2& f) {
        f.show();
        QApplication::setActiveWindow(&f);
        f.EditKod->setFocus();
        QTest::keyClicks(f.EditKod, QStringLiteral("1"));
        QTest::keyClick(f.EditKod, Qt::Key_Return);
        EXPECT_GT(f.TableBr->rowCount(), 0);
    };
    const auto yer = [](const TFormCariBr2& f) { return f.cxGrid->horizontalHeader()->visualIndex(4); };
    for (const bool acik : {false, true}) {
        SCOPED_TRACE(acik);
        SetIzgaraAyarSakla(acik);
        int ilk = -1;
        {
            TFormCariBr2 f(ctx, 1, nullptr);
            ac(f);
            ilk = yer(f);
            f.cxGrid->horizontalHeader()->moveSection(ilk, 0);
            f.cxGrid->horizontalHeader()->resizeSection(2, 217);
            QTest::mouseClick(f.BtnKapat, Qt::LeftButton);
        }
        TFormCariBr2 f(ctx, 1, nullptr);
        ac(f);
        EXPECT_EQ(yer(f), acik ? 0 : ilk);
        EXPECT_EQ(f.cxGrid->columnWidth(2) == 217, acik);
        f.cxGrid->horizontalHeader()->moveSection(yer(f), ilk);
        QTest::mouseClick(f.BtnKapat, Qt::LeftButton);
    }
    SetIzgaraAyarSakla(onceki);
}

} // namespace

namespace {

// The account chosen for a line gives it a due date: picked on a debit or
// credit note, the account's term after the voucher's date; picked on a cash
// voucher, the voucher's date; picked by a key typed on the code cell, the
// account's term whatever the kind.
TEST_F(FormlarTest, TheChosenAccountGivesTheLineItsDueDate)
{
    db.exec(QStringLiteral("UPDATE CARI SET VADEGUN = 30 WHERE CARI_KOD = '12002'"));
    const QDate gun(2026, 5, 2);
    struct Vaka {
        const char* tip;
        bool yazilir;
        int vade;
    };
    for (const Vaka& v : {Vaka{"D", false, 30}, Vaka{"N", false, 0}, Vaka{"N", true, 30}, Vaka{"D", true, 30}}) {
        SCOPED_TRACE(std::string(v.tip) + (v.yazilir ? " typed" : " picked"));
        CariHrkFisi fis;
        fis.TIP = QLatin1String(v.tip);
        fis.TARIH = gun;
        TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        const int r = f.satirEkle();
        hesapSecilecek(QStringLiteral("12002"));
        if (v.yazilir) {
            f.cxGrid->setCurrentCell(r, TFormCariHarek::K_CARI_KOD);
            f.cxGrid->setFocus();
            QTest::keyClick(f.cxGrid, Qt::Key_1);
        } else {
            test::HucreyeCiftTikla(f.cxGrid, r, TFormCariHarek::K_CARI_KOD);
        }
        ASSERT_EQ(f.fis().satirlar.at(r).CARI_KOD, QStringLiteral("12002"));
        EXPECT_EQ(f.fis().satirlar.at(r).VADE_TRH, gun.addDays(v.vade));
    }
}

// A due date typed into a voucher line is read as the date fields read it,
// with or without leading zeros; one that does not read leaves the line's
// date as it was, and an emptied cell empties it.
TEST_F(FormlarTest, ADueDateTypedIntoAVoucherLineIsReadWithOrWithoutLeadingZeros)
{
    const auto f = borcFisiAcik();
    const int r = f->satirEkle(QStringLiteral("12001"));
    struct Case {
        const char* yazilan;
        QDate vade;
    };
    const Case cases[] = {
        {"05.06.2026", {2026, 6, 5}}, {"7.6.2026", {2026, 6, 7}}, {"31.6.2026", {2026, 6, 7}}, {"", {}},
    };
    for (const Case& c : cases) {
        test::HucreyeYaz(f->cxGrid, r, TFormCariHarek::K_VADE_TRH, QString::fromUtf8(c.yazilan));
        EXPECT_EQ(f->fis().satirlar.at(r).VADE_TRH, c.vade) << c.yazilan;
    }
}

} // namespace

namespace {

// A key typed on a line's account or payment-plan cell opens its picker and
// is the first character of the picker's search, where the clerk types the
// rest of the code, Enter and "Seç": the line gets the code typed.
TEST_F(FormlarTest, AKeyTypedOnAPickerCellStartsThePickersSearch)
{
    for (const char* plan : {"K10", "P20"})
        OdePlanKaydet(db, {QLatin1String(plan), QStringLiteral("Plan ") + QLatin1String(plan), QStringLiteral("N")}, true);
    struct Vaka {
        const char* tip;
        int kolon;
        const char* kutu;
        const char* dugme;
        const char* yazilan;
        QString CariHrkFisSatiri::*alan;
    };
    const Vaka vakalar[] = {
        {"N", TFormCariHarek::K_CARI_KOD, "EditKod", "BtnSec", "12002", &CariHrkFisSatiri::CARI_KOD},
        {"D", TFormCariHarek::K_ODE_KOD, "Tanim", "btnSelect", "P20", &CariHrkFisSatiri::ODE_KOD},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.yazilan);
        CariHrkFisi fis;
        fis.TIP = QLatin1String(v.tip);
        fis.TARIH = QDate(2026, 5, 2);
        TFormCariHarek f(ctx, fis, {}, {}, {}, nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        const int r = f.satirEkle();
        const QString yazilan = QLatin1String(v.yazilan);
        QString aramada;
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* kutu = w->findChild<QLineEdit*>(QLatin1String(v.kutu));
            if (!kutu)
                return false;
            QApplication::setActiveWindow(w); // as the window manager does
            QWidget* odak = w->focusWidget();
            EXPECT_EQ(odak, kutu) << "the clerk types on in the search box";
            QTest::keyClicks(odak ? odak : w, yazilan.mid(1));
            aramada = kutu->text();
            QTest::keyClick(odak ? odak : w, Qt::Key_Return);
            w->findChild<QPushButton*>(QLatin1String(v.dugme))->click();
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                d->reject(); // nothing found to pick
            return true;
        });
        f.cxGrid->setCurrentCell(r, v.kolon);
        f.cxGrid->setFocus();
        QTest::keyClicks(f.cxGrid, yazilan.left(1));
        EXPECT_EQ(aramada, yazilan);
        EXPECT_EQ(f.fis().satirlar.at(r).*v.alan, yazilan);
    }
}

// "Kod Ara": Enter moves to the first line of the typed account; the button
// beside it picks an account, writes its code there and moves to its line.
TEST_F(FormlarTest, TheVouchersCodeSearchMovesToTheAccountsLine)
{
    const auto f = borcFisiAcik();
    for (const char* kod : {"12001", "12002", "3201"})
        f->satirEkle(QLatin1String(kod));
    f->EditKodAra->setFocus();
    QTest::keyClicks(f->EditKodAra, QStringLiteral("3201"));
    QTest::keyClick(f->EditKodAra, Qt::Key_Return);
    EXPECT_EQ(f->cxGrid->currentRow(), 2);
    hesapSecilecek(QStringLiteral("12002"));
    QTest::mouseClick(f->BtnKodAra, Qt::LeftButton);
    EXPECT_EQ(f->EditKodAra->text(), QStringLiteral("12002"));
    EXPECT_EQ(f->cxGrid->currentRow(), 1);
}

} // namespace

namespace {

// The account picker is opened by a key typed on a voucher without lines, or
// by a double click under the account column below the lines: a picked
// account makes its line (from the key, its due date as a typed code gives
// it; from the double click, the line's text and currency as a pick gives
// them); a closed picker makes none.
TEST_F(FormlarTest, AnAccountPickedBesideTheLinesMakesItsLine)
{
    db.exec(QStringLiteral("UPDATE CARI SET VADEGUN = 30, DOVIZ = 'EUR' WHERE CARI_KOD = '12002'"));
    const QDate gun = yeniFis("D").TARIH;
    const auto kapatilacak = [] {
        test::UsttekiPencereyle([](QWidget* w) {
            auto* c = qobject_cast<TFormCariBr*>(w);
            if (c)
                c->reject();
            return c != nullptr;
        });
    };
    TFormCariHarek f(ctx, yeniFis("D"), {}, {}, {}, nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.cxGrid->rowCount(), 0);
    const auto bosaCiftTikla = [&f] {
        const int y = f.cxGrid->rowCount() == 0 ? 5 : f.cxGrid->visualItemRect(f.cxGrid->item(f.cxGrid->rowCount() - 1, 0)).bottom() + 8;
        const QPoint p(f.cxGrid->columnViewportPosition(TFormCariHarek::K_CARI_KOD) + 4, y);
        QWidget* v = f.cxGrid->viewport();
        QTest::mouseClick(v, Qt::LeftButton, {}, p);
        QMouseEvent cift(QEvent::MouseButtonDblClick, p, v->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(v, &cift);
    };
    f.cxGrid->setFocus();
    kapatilacak();
    QTest::keyClick(f.cxGrid, Qt::Key_1);
    EXPECT_EQ(f.cxGrid->rowCount(), 0) << "a closed picker makes no line";
    hesapSecilecek(QStringLiteral("12002"));
    QTest::keyClick(f.cxGrid, Qt::Key_1);
    ASSERT_EQ(f.fis().satirlar.size(), 1);
    EXPECT_EQ(f.fis().satirlar.at(0).CARI_KOD, QStringLiteral("12002"));
    EXPECT_EQ(f.fis().satirlar.at(0).VADE_TRH, gun.addDays(30));
    EXPECT_EQ(f.cxGrid->item(0, TFormCariHarek::K_CARI_AD)->text(), QStringLiteral("İSTANBUL OTO"));

    kapatilacak();
    bosaCiftTikla();
    EXPECT_EQ(f.cxGrid->rowCount(), 1) << "a closed picker makes no line";
    hesapSecilecek(QStringLiteral("3201"));
    bosaCiftTikla();
    ASSERT_EQ(f.fis().satirlar.size(), 2);
    const CariHrkFisSatiri& s = f.fis().satirlar.at(1);
    EXPECT_EQ(s.CARI_KOD, QStringLiteral("3201"));
    EXPECT_EQ(s.SIRANO, 2);
    EXPECT_EQ(s.DOVIZ_KODU, QStringLiteral("TL"));
    EXPECT_TRUE(s.ACIKLAMA.startsWith(QStringLiteral("3201-Tedarik A.Ş. Carinin "))) << s.ACIKLAMA.toStdString();
    EXPECT_EQ(f.cxGrid->currentRow(), 1);
}

// The voucher's currency column is chosen from the currency list where the
// company keeps its balances in foreign currency (DovizliBky 1), and is
// fixed elsewhere; a code the list does not hold is refused.
TEST_F(FormlarTest, TheVouchersCurrencyIsChosenFromTheListOnlyWhereBalancesAreForeign)
{
    for (const int dovizliBky : {0, 1}) {
        SCOPED_TRACE(dovizliBky);
        ctx.DovizliBky = dovizliBky;
        TFormCariHarek f(ctx, yeniFis("D"), {}, QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"), nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        ASSERT_EQ(f.cxGrid->rowCount(), 1);
        const QTableWidgetItem* hucre = f.cxGrid->item(0, TFormCariHarek::K_DVZ_KOD);
        ASSERT_TRUE(hucre);
        EXPECT_EQ(hucre->text(), QStringLiteral("TL"));
        EXPECT_EQ(bool(hucre->flags() & Qt::ItemIsEditable), dovizliBky == 1);
        messages.clear();
        EXPECT_FALSE(f.hucreYaz(0, TFormCariHarek::K_DVZ_KOD, QStringLiteral("XYZ")));
        EXPECT_EQ(messages.texts(),
                  dovizliBky == 1 ? QStringList{QStringLiteral("Döviz Kodu Bulunamadı: XYZ")} : QStringList{});
        EXPECT_EQ(f.fis().satirlar.at(0).DOVIZ_KODU, QStringLiteral("TL"));
        if (dovizliBky == 0)
            continue;
        QComboBox* liste = test::HucreninListesi(f.cxGrid, 0, TFormCariHarek::K_DVZ_KOD);
        ASSERT_TRUE(liste);
        EXPECT_EQ(test::ListeMetinleri(liste),
                  (QStringList{QStringLiteral("TL"), QStringLiteral("EUR"), QStringLiteral("GBP"), QStringLiteral("JPY"),
                               QStringLiteral("USD")}));
        QTest::keyClick(liste, Qt::Key_Escape);
        test::HucredenSec(f.cxGrid, 0, TFormCariHarek::K_DVZ_KOD, QStringLiteral("EUR"));
        EXPECT_EQ(f.fis().satirlar.at(0).DOVIZ_KODU, QStringLiteral("EUR"));
        EXPECT_EQ(f.cxGrid->item(0, TFormCariHarek::K_DVZ_KOD)->text(), QStringLiteral("EUR"));
    }
}

// Every kind of voucher offers "Makbuz Dizayn" and "Dizaynlı Yaz"; the
// designed receipt prints the voucher as it stands (the amount still being
// typed included), headed by its kind, while "Makbuz Yaz" stays a cash
// voucher's and asks for a save first.
TEST_F(FormlarTest, EveryVoucherKindPrintsItsDesignedReceiptAsItStands)
{
    QList<report::Document> basilan;
    report::SetPreviewHook([&basilan](const report::Document& d) { basilan << d; });
    const auto sonunda = qScopeGuard([] { report::SetPreviewHook({}); });
    for (const char* tip : {"N", "D", "V", "O"}) {
        SCOPED_TRACE(tip);
        const bool nakit = QLatin1String(tip) == QLatin1String("N");
        TFormCariHarek f(ctx, yeniFis(tip), {}, QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"), nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        EXPECT_EQ(f.BtnMakbuzYaz->isVisible(), nakit);
        EXPECT_TRUE(f.BtnMakbuzDizayn->isVisible());
        EXPECT_TRUE(f.BtnDizaynliYaz->isVisible());
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        ASSERT_TRUE(test::HucreyeYazarkenKal(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QStringLiteral("750")));
        basilan.clear();
        messages.clear();
        QTest::mouseClick(f.BtnDizaynliYaz, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{});
        ASSERT_EQ(basilan.size(), 1);
        const QString metin = basilan.first().texts(1).join(QLatin1Char('|'));
        EXPECT_TRUE(metin.contains(QStringLiteral("750,00"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(
            CariHrkTurBasligi(CariHrkEkrani::FisBasligi, QLatin1Char(tip[0]), {}, true)))
            << metin.toStdString();
        if (!nakit)
            continue;
        basilan.clear();
        QTest::mouseClick(f.BtnMakbuzYaz, Qt::LeftButton);
        EXPECT_EQ(messages.lastText(), MakbuzOnceSaklaText());
        EXPECT_TRUE(basilan.isEmpty());
    }
}

// A cash voucher's line whose cash box was never chosen or has been deleted
// since it was picked is refused alike, with "Kasa Kodu Seçilmelidir !" and
// Cancel, and the window keeps its work.
TEST_F(FormlarTest, ACashLineWithoutItsBoxIsRefusedWhetherItWasNeverChosenOrDeleted)
{
    KasaKaydet(db, {QStringLiteral("SUBE"), QStringLiteral("Şube")}, true);
    for (const char* kasa : {"", "SUBE"}) {
        SCOPED_TRACE(kasa);
        TFormCariHarek f(ctx, yeniFis("N"), QStringLiteral("B"), QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"),
                         nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
        ASSERT_EQ(f.fis().satirlar.size(), 1);
        if (*kasa) {
            test::UsttekiPencereyle([kasa](QWidget* w) {
                auto* k = qobject_cast<TFormKasaBr*>(w);
                if (!k || !k->konumlan(QLatin1String(kasa)))
                    return false;
                k->btnSelectClick();
                return true;
            });
            test::HucreyeCiftTikla(f.cxGrid, 0, TFormCariHarek::K_KASAKOD);
            ASSERT_EQ(f.fis().satirlar.at(0).KASAKOD, QLatin1String(kasa));
            KasaSil(db, QLatin1String(kasa));
        }
        test::HucreyeYaz(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QStringLiteral("100"));
        messages.clear();
        QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
        ASSERT_EQ(messages.entries().size(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(messages.entries().first().text, QStringLiteral("Kasa Kodu Seçilmelidir !"));
        EXPECT_EQ(messages.entries().first().buttons, MsgButtons(MsgCancel));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.fis().satirlar.size(), 1);
        EXPECT_EQ(f.A_KODU, 0);
    }
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM CARIHRKM"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 0);
}

// The cash box of a line is read-only: a key typed on its cell opens the box
// picker, as the account and plan cells do, and the box picked is the line's;
// a closed picker leaves the line's box; the text typed is never taken.
TEST_F(FormlarTest, AKeyOnACashLinesBoxOpensTheBoxPicker)
{
    KasaKaydet(db, {QStringLiteral("SUBE"), QStringLiteral("Şube")}, true);
    TFormCariHarek f(ctx, yeniFis("N"), QStringLiteral("B"), QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"),
                     nullptr);
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::mouseClick(f.BtnSatirEkle, Qt::LeftButton);
    ASSERT_EQ(f.fis().satirlar.size(), 1);
    const QString ilk = f.fis().satirlar.at(0).KASAKOD;
    const auto tusla = [&](const QString& kasa) {
        bool acildi = false;
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* k = qobject_cast<TFormKasaBr*>(w);
            if (!k)
                return false;
            acildi = true;
            if (!kasa.isEmpty() && k->konumlan(kasa))
                k->btnSelectClick();
            else
                k->reject();
            return true;
        });
        f.cxGrid->setCurrentCell(0, TFormCariHarek::K_KASAKOD);
        f.cxGrid->setFocus();
        QTest::keyClicks(f.cxGrid, QStringLiteral("S"));
        return acildi;
    };
    EXPECT_TRUE(tusla({})) << "a key opens the picker";
    EXPECT_EQ(f.fis().satirlar.at(0).KASAKOD, ilk) << "a closed picker leaves the box";
    EXPECT_FALSE(f.cxGrid->isPersistentEditorOpen(f.cxGrid->currentIndex())) << "the cell is not typed into";
    EXPECT_FALSE(f.cxGrid->findChild<QLineEdit*>() && f.cxGrid->findChild<QLineEdit*>()->isVisible())
        << "the cell is not typed into";
    EXPECT_TRUE(tusla(QStringLiteral("SUBE")));
    EXPECT_EQ(f.fis().satirlar.at(0).KASAKOD, QStringLiteral("SUBE"));
    EXPECT_EQ(f.cxGrid->item(0, TFormCariHarek::K_KASAKOD)->text(), QStringLiteral("SUBE"));

    test::HucreyeYaz(f.cxGrid, 0, TFormCariHarek::K_ALACAK, QStringLiteral("100"));
    messages.clear();
    messages.answer(MsgYes);
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_GT(f.A_KODU, 0) << messages.texts().join(u'|').toStdString();
    Query q(db, QStringLiteral("SELECT KASAKOD FROM CARIHRK WHERE CARI_NO = :N"));
    q.bind(QStringLiteral("N"), f.A_KODU).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("SUBE"));
}

// The cash receipt of an invoice, saved, then opened again from the invoice
// and left as it stands: nothing was typed, so every way out closes it
// without asking to discard changes.
TEST_F(FormlarTest, AnInvoicesSavedReceiptOpenedAgainAndLeftUnchangedClosesWithoutAQuestion)
{
    CariHrkFisi ilk = FaturaOdemeFisiHazirla(ctx, db, QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("B"),
                                             2322, QStringLiteral("MERKEZ"), QStringLiteral("12001"),
                                             QStringLiteral("TRN004734"), 4711);
    ilk.CARI_NO = 900;
    ilk.TARIH = QDate(2026, 5, 2);
    CariHrkFisKaydet(ctx, db, ilk);
    for (const test::KapanisDenemesi& d : test::kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        const CariHrkFisi fis = FaturaOdemeFisiHazirla(ctx, db, QStringLiteral("I"), QStringLiteral("N"),
                                                       QStringLiteral("B"), 2322, QStringLiteral("MERKEZ"),
                                                       QStringLiteral("12001"), QStringLiteral("TRN004734"), 4711);
        ASSERT_EQ(fis.CARI_NO, 900);
        TFormCariHarek f(ctx, fis, QStringLiteral("B"), QStringLiteral("12001"), QStringLiteral("Ayşe Yılmaz"),
                         nullptr);
        f.show();
        QApplication::setActiveWindow(&f);
        messages.clear();
        test::Birak(&f, d.yol, f.BtnVazgec);
        EXPECT_EQ(messages.texts(), QStringList());
        EXPECT_FALSE(f.isVisible());
    }
}

} // namespace
