#include "PortfoyFixture.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/LookSupport.h"

#include "accounts/AccountsEntry.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/cash/KasaBr.h"
#include "services/MuhasebeHesapSec.h"
#include "controls/SayiAlani.h"
#include "accounts/portfolio/CSListeler.h"
#include "accounts/portfolio/CSKart.h"
#include "accounts/tests/BaslikTiklama.h"

#include <algorithm>
#include "accounts/portfolio/CekSenetDurum.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "services/KurBul.h"
#include "settings/GridLayout.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QComboBox>
#include <QGroupBox>
#include <QSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <array>
#include <functional>

using namespace tornaly;
using namespace tornaly::accounts;
using test::S;
using test::kGun;

namespace {


class CSFormTest : public test::PortfoyTest {
protected:
    // Two customer cheques, one of them given to the bank for collection,
    // and a customer note, as the register lists them; the cheques' numbers.
    QList<double> kayitOrnegi()
    {
        const QList<double> p = kagitGir(QLatin1Char('0'), 2, kGun);
        kagitGir(QLatin1Char('6'), 1, kGun);
        CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), {p[1]}, kGun.addDays(1));
        CSBordroYaz(ctx, db, banka);
        return p;
    }
    // The column of a list that shows `alan`.
    static int kolonu(const QAbstractItemModel* m, const char* alan)
    {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, FieldNameRole).toString() == QLatin1String(alan))
                return c;
        return -1;
    }
    // The card dialog as the clerk fills it.
    CSSatir kartGir(TFormCSBordroHrk& f, const char* tutar, const QDate& vade)
    {
        CSSatir s = CSYeniKagit(ctx, db, f.bordro(), {});
        TFormCekSenet k(ctx, s, f.bordro().BORDROTRH, f.bordro().B_TUR, S("Müşteri Çeki Girişi"));
        static_cast<TTarihEdit*>(k.EditVade)->setTarih(vade);
        k.EditTutar->setText(S(tutar));
        k.EditSeriNo->setText(S("AB-1"));
        k.BtnSakla->click();
        EXPECT_EQ(k.result(), QDialog::Accepted) << messages.texts().value(0).toStdString();
        return k.satir();
    }
};

TEST_F(CSFormTest, TheOpenersAreRegisteredForTheMainWindowAndTheInvoice)
{
    accounts::RegisterEntryPoints();
    for (const char* ad : {entry::BordroSec, entry::CekSenetSec, entry::BordroHrkGir, "TFormCSBordroHrk"})
        EXPECT_TRUE(Targets().isRegistered(QLatin1String(ad))) << ad;
}

TEST_F(CSFormTest, ACustomerChequeIsKeyedInAndSaved)
{
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    b.B_CARIKOD.clear();
    TFormCSBordroHrk f(ctx, b);
    EXPECT_EQ(f.windowTitle(), S("Bordro Hareketleri Girişi"));
    EXPECT_EQ(f.LblTur->text(), S("Çek Giriş"));
    EXPECT_EQ(f.BtnEkle->text(), S("Müşteri Çeki Ekle"));
    EXPECT_TRUE(f.PanelKod->isVisibleTo(&f));
    EXPECT_FALSE(f.BtnToplu->isVisibleTo(&f));
    f.satirEkle(kartGir(f, "1.000,00", kGun.addDays(10)));
    f.satirEkle(kartGir(f, "3.000,00", kGun.addDays(30)));
    EXPECT_EQ(f.LblToplam->text(), S("4.000,00"));
    EXPECT_EQ(f.LblOrtVade->text(), kGun.addDays(25).toString(S("dd.MM.yyyy")));

    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts().value(0), S("Hesap Kodu Seçilmelidir !"));
    EXPECT_EQ(say(S("CSBORDRO")), 0);

    messages.clear();
    f.karsiTarafSecildi(S("C1"), {});
    EXPECT_EQ(f.LblAdi->text(), S("C1"));
    f.BtnKaydet->click();
    ASSERT_GT(f.A_KODU, 0) << messages.texts().value(0).toStdString();
    EXPECT_EQ(say(S("CSKART")), 2);
    EXPECT_EQ(deger(S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD='C1'")), 4000);
}

// The clerk types the account's code into "Kodu" instead of picking it:
// leaving the field with Tab fills the name as the picker does and the slip
// saves for that account; an unknown code is refused with a message and
// keeps the account chosen before.
TEST_F(CSFormTest, ATypedAccountCodeIsLookedUpWhenTheFieldIsLeft)
{
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    b.B_CARIKOD.clear();
    TFormCSBordroHrk f(ctx, b);
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditKod->setFocus();
    QTest::keyClicks(f.EditKod, S("C1"));
    QTest::keyClick(f.EditKod, Qt::Key_Tab);
    EXPECT_EQ(f.LblAdi->text(), S("C1"));
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();

    f.EditKod->setFocus();
    f.EditKod->selectAll();
    QTest::keyClicks(f.EditKod, S("YOK-9"));
    QTest::keyClick(f.EditKod, Qt::Key_Return);
    EXPECT_EQ(messages.texts(), QStringList{S("Cari Kodu Bulunamadı: YOK-9")});
    EXPECT_EQ(QApplication::focusWidget(), f.EditKod);
    EXPECT_EQ(f.LblAdi->text(), S("C1"));

    messages.clear();
    f.EditKod->setText(S("C1"));
    f.satirEkle(kartGir(f, "1.000,00", kGun.addDays(10)));
    f.BtnKaydet->click();
    ASSERT_GT(f.A_KODU, 0) << messages.texts().value(0).toStdString();
    EXPECT_EQ(deger(S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD='C1'")), 1000);
}

// "Kodu" refused where it was typed, or emptied, keeps what the clerk left
// in it; the save then refuses on the field rather than storing the account
// chosen before, and stores the slip once the field names an account.
TEST_F(CSFormTest, TheSaveTakesTheAccountCodeTheFieldShows)
{
    struct Case {
        const char* yazilan;
        const char* mesaj;
    };
    const Case cases[] = {{"YOK-9", "Cari Kodu Bulunamadı: YOK-9"}, {"", "Hesap Kodu Seçilmelidir !"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yazilan);
        CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
        b.B_CARIKOD.clear();
        TFormCSBordroHrk f(ctx, b);
        f.show();
        QApplication::setActiveWindow(&f);
        const auto yaz = [&](const QString& metin) {
            f.EditKod->setFocus();
            f.EditKod->selectAll();
            QTest::keyClick(f.EditKod, Qt::Key_Backspace);
            QTest::keyClicks(f.EditKod, metin);
            QTest::keyClick(f.EditKod, Qt::Key_Return);
        };
        yaz(S("C1"));
        ASSERT_EQ(f.LblAdi->text(), S("C1")) << messages.texts().join(S(" | ")).toStdString();
        f.satirEkle(kartGir(f, "1.000,00", kGun.addDays(10)));
        const int once = say(S("CSBORDRO"));

        yaz(S(c.yazilan));
        messages.clear();
        f.BtnKaydet->click();
        EXPECT_EQ(messages.texts(), QStringList{S(c.mesaj)});
        EXPECT_EQ(f.A_KODU, 0);
        EXPECT_EQ(say(S("CSBORDRO")), once);
        EXPECT_EQ(f.EditKod->text(), S(c.yazilan));
        EXPECT_EQ(QApplication::focusWidget(), f.EditKod);

        messages.clear();
        yaz(S("C1"));
        f.BtnKaydet->click();
        ASSERT_GT(f.A_KODU, 0) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CSBORDRO WHERE B_CARIKOD='C1' AND BORDRONO=:N"), {{S("N"), f.A_KODU}}),
                  1);
    }
}

TEST_F(CSFormTest, TheCardDialogRefusesMissingAmountAndAsksAboutAnEarlyDueDate)
{
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    CSSatir s = CSYeniKagit(ctx, db, b, {});
    {
        TFormCekSenet k(ctx, s, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi"));
        static_cast<TTarihEdit*>(k.EditVade)->setTarih(kGun.addDays(5));
        k.BtnSakla->click();
        EXPECT_EQ(messages.texts().value(0), S("Tutar yazılmalıdır!"));
        EXPECT_NE(k.result(), QDialog::Accepted);
    }
    messages.clear();
    {
        TFormCekSenet k(ctx, s, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi"));
        static_cast<TTarihEdit*>(k.EditVade)->setTarih(kGun.addDays(-3));
        k.EditTutar->setText(S("10"));
        messages.answer(MsgNo);
        k.BtnSakla->click();
        EXPECT_EQ(messages.texts().value(0), S("Bordro Tarihi Vade Tarihinden Daha Büyük İşleme Devam Edilsin mi?"));
        EXPECT_NE(k.result(), QDialog::Accepted);
        messages.answer(MsgYes);
        k.BtnSakla->click();
        EXPECT_EQ(k.result(), QDialog::Accepted);
    }
}

// The card's rates are shown, can be typed or picked ("Ara") and are kept;
// a foreign paper without a rate is refused.
TEST_F(CSFormTest, TheCardDialogConvertsWithTheRatesItShows)
{
    db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES ('EUR', :T, 34, 35)"),
            {{S("T"), QDateTime(kGun.addDays(-2), QTime(10, 0))}});
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    const CSSatir s = CSYeniKagit(ctx, db, b, S("EUR"));
    EXPECT_EQ(s.kart.TL_KURDEGER, 35);
    TFormCekSenet k(ctx, s, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi"));
    EXPECT_EQ(k.EditKurDeger->text(), S("35,0000"));
    EXPECT_EQ(k.ComboParaBaz->count(), 3);
    // Typed over by the clerk, then left.
    const auto birak = [](QLineEdit* e, const char* metin) {
        e->selectAll();
        QTest::keyClicks(e, S(metin));
        emit e->editingFinished();
    };
    birak(k.EditTutarDvz, "10");
    EXPECT_EQ(k.ComboParaBaz->currentData().toString(), S("D"));
    EXPECT_EQ(k.EditTutar->text(), S("350,00"));
    // A rate typed by the clerk is the one converted with, not the day's.
    birak(k.EditKurDeger, "36");
    EXPECT_EQ(k.EditTutar->text(), S("360,00"));
    k.kurSecildi(true, 40);
    EXPECT_EQ(k.EditUsdKur->text(), S("40,0000"));
    EXPECT_EQ(k.EditTutarUsd->text(), S("9,00"));
    k.kurSecildi(false, -1); // the rates window closed without a choice
    EXPECT_EQ(k.EditKurDeger->text(), S("36,0000"));
    // The base chosen decides which amount the others follow.
    k.ComboParaBaz->setCurrentIndex(k.ComboParaBaz->findData(S("U")));
    emit k.ComboParaBaz->activated(k.ComboParaBaz->currentIndex());
    birak(k.EditUsdKur, "50");
    EXPECT_EQ(k.EditTutar->text(), S("450,00"));
    EXPECT_EQ(k.EditTutarDvz->text(), S("12,50"));

    // Another currency takes its own rate of the day; with none the card is refused.
    birak(k.EditDoviz, "GBP");
    EXPECT_TRUE(k.EditKurDeger->text().isEmpty());
    static_cast<TTarihEdit*>(k.EditVade)->setTarih(kGun.addDays(20));
    k.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), KurYokMesaji(S("GBP"), kGun));
    EXPECT_NE(k.result(), QDialog::Accepted);
    birak(k.EditKurDeger, "45");
    k.BtnSakla->click();
    EXPECT_EQ(k.result(), QDialog::Accepted);
    EXPECT_EQ(k.satir().kart.TL_KURDEGER, 45);
    EXPECT_EQ(k.satir().kart.DOVIZ_KOD, S("GBP"));
}

// A card shows its amounts in the working year's money format; saved without
// them typed over it keeps the figures it holds, and the amounts it works out
// from a rate keep the figure worked out, in a 2004 year as after it.
TEST_F(CSFormTest, TheCardKeepsItsAmountsWhenSavedUntouchedInEveryWorkingYear)
{
    db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES ('EUR', :T, 34, 35)"),
            {{S("T"), QDateTime(kGun.addDays(-2), QTime(10, 0))}});
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    CSSatir lira = CSYeniKagit(ctx, db, b, {});
    lira.kart.TUTAR = lira.kart.TUTAR_DOVIZ = 1234.56;
    lira.kart.PUL = 7.25;
    lira.kart.tutarVar = true;
    const CSSatir euro = CSYeniKagit(ctx, db, b, S("EUR"));
    struct Case {
        const char* yil;
        const char* tutar;     // 1234,56 shown
        const char* hesaplanan; // 10,01 EUR at 35 shown
    } const cases[] = {{"2004", "1.235", "350"}, {"2026", "1.234,56", "350,35"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yil);
        ctx.CalismaYili = S(c.yil);
        SetupMoneyFormats(ctx);
        {
            TFormCekSenet k(ctx, lira, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi"));
            static_cast<TTarihEdit*>(k.EditVade)->setTarih(kGun.addDays(10));
            EXPECT_EQ(k.EditTutar->text(), S(c.tutar));
            k.BtnSakla->click();
            ASSERT_EQ(k.result(), QDialog::Accepted) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_DOUBLE_EQ(k.satir().kart.TUTAR, 1234.56);
            EXPECT_DOUBLE_EQ(k.satir().kart.TUTAR_DOVIZ, 1234.56);
            EXPECT_DOUBLE_EQ(k.satir().kart.PUL, 7.25);
        }
        {
            TFormCekSenet k(ctx, euro, kGun, QLatin1Char('0'), S("Müşteri Çeki Girişi"));
            static_cast<TTarihEdit*>(k.EditVade)->setTarih(kGun.addDays(10));
            k.EditTutarDvz->selectAll();
            QTest::keyClicks(k.EditTutarDvz, S("10,01"));
            emit k.EditTutarDvz->editingFinished();
            EXPECT_EQ(k.EditTutar->text(), S(c.hesaplanan));
            k.BtnSakla->click();
            ASSERT_EQ(k.result(), QDialog::Accepted) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_DOUBLE_EQ(k.satir().kart.TUTAR_DOVIZ, 10.01);
            EXPECT_NEAR(k.satir().kart.TUTAR, 350.35, 1e-9);
        }
    }
}

// A clerk on a day without a dollar rate keys a customer's cheque in lira
// and tabs through the whole card: the typed amount and its base stay, the
// slip saves it. Entering it in dollars is refused at the card, with the
// rate message, before any line is made; the lira amount stays as typed.
TEST_F(CSFormTest, TabbingThroughTheChequeCardKeepsTheTypedAmountAndItsBase)
{
    ASSERT_FALSE(KurBul(ctx, db, S("USD"), 2, kGun).has_value());
    ctx.Database1 = db;
    TFormCSBordroHrk f(ctx, bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun));
    f.show();
    QApplication::setActiveWindow(&f);
    struct Kart {
        TFormCekSenet* k = nullptr;
        void yaz(QWidget* w, const char* metin) const
        {
            w->setFocus();
            if (auto* e = qobject_cast<QLineEdit*>(w))
                e->selectAll();
            QTest::keyClicks(w, S(metin));
        }
        // Tab from the focused field until `hedef` has the focus (the whole card at most).
        void sekme(QWidget* hedef) const
        {
            for (int i = 0; i < 40 && QApplication::focusWidget() && QApplication::focusWidget() != hedef; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), hedef);
        }
        QString baz() const { return k->ComboParaBaz->currentData().toString(); }
    };
    const auto kartla = [&](const std::function<void(const Kart&)>& islem) {
        bool acildi = false;
        QTimer::singleShot(0, [&] {
            Kart c{qobject_cast<TFormCekSenet*>(QApplication::activeModalWidget())};
            if (!c.k) {
                ADD_FAILURE() << "the cheque card is not on top";
                return;
            }
            acildi = true;
            QApplication::setActiveWindow(c.k);
            EXPECT_EQ(c.k->findChild<QLabel*>(S("LblBaslik"))->text(), S("Müşteri Çeki Girişi"));
            static_cast<TTarihEdit*>(c.k->EditVade)->setTarih(kGun.addDays(30));
            islem(c);
            if (c.k->isVisible())
                c.k->BtnVazgec->click();
        });
        f.BtnEkle->click();
        EXPECT_TRUE(acildi);
    };

    // Lira, tabbed through every field to the buttons.
    kartla([&](const Kart& c) {
        c.yaz(c.k->EditTutar, "3000");
        c.sekme(c.k->BtnSakla);
        EXPECT_EQ(c.baz(), S("T"));
        EXPECT_EQ(c.k->EditTutar->text(), S("3.000,00"));
        QTest::keyClick(c.k->BtnSakla, Qt::Key_Space);
    });
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    ASSERT_EQ(f.bordro().satirlar.size(), 1);
    EXPECT_DOUBLE_EQ(f.bordro().satirlar[0].kart.TUTAR, 3000);
    EXPECT_EQ(f.bordro().satirlar[0].kart.PARA_BAZ, S("T"));

    // Dollars without the dollar's rate: refused at the card, the lira amount kept.
    kartla([&](const Kart& c) {
        c.yaz(c.k->EditTutar, "3000");
        c.sekme(c.k->ComboParaBaz);
        QTest::keyClick(c.k->ComboParaBaz, Qt::Key_Down);
        EXPECT_EQ(messages.lastText(), KurYokMesaji(S("USD"), kGun));
        EXPECT_EQ(c.baz(), S("T"));
        EXPECT_EQ(c.k->EditTutar->text(), S("3.000,00"));
        messages.clear();
        c.yaz(c.k->EditTutarUsd, "100");
        c.sekme(c.k->BtnSakla);
        EXPECT_EQ(messages.lastText(), KurYokMesaji(S("USD"), kGun));
        EXPECT_EQ(c.k->EditTutar->text(), S("3.000,00"));
        messages.clear();
        QTest::keyClick(c.k->BtnSakla, Qt::Key_Space);
        EXPECT_EQ(messages.lastText(), KurYokMesaji(S("USD"), kGun));
        EXPECT_TRUE(c.k->isVisible()) << "the card stays open";
    });
    EXPECT_EQ(f.bordro().satirlar.size(), 1) << "no line made";

    messages.clear();
    f.BtnKaydet->click();
    ASSERT_GT(f.A_KODU, 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(deger(S("SELECT TUTAR FROM CSKART")), 3000);
    EXPECT_DOUBLE_EQ(deger(S("SELECT SUM(ALACAK) FROM CARIHRK WHERE CARI_KOD='C1'")), 3000);
}

TEST_F(CSFormTest, BulkPickOffersOnlyThePapersTheKindTakes)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 3, kGun);
    durumaGetir(p[2], QLatin1Char('C'));
    TFormCSAktar a(ctx, QLatin1Char('2'), QLatin1Char('Y'));
    EXPECT_EQ(a.windowTitle(), S("Toplu Aktarma"));
    EXPECT_EQ(a.Grid->rowCount(), 2);
    EXPECT_EQ(a.LblSayi->text(), S("Listedeki Kayıt Sayısı: 2"));
    a.Grid->selectAll();
    CSBordro b = bordro(QLatin1Char('2'), QLatin1Char('Y'), kGun.addDays(1));
    TFormCSBordroHrk f(ctx, b);
    EXPECT_EQ(f.BtnToplu->text(), S("Müşteri Çekleri Ekle"));
    f.topluEkle(a.secilenler());
    EXPECT_EQ(f.Grid->rowCount(), 2);
    f.BtnKaydet->click();
    ASSERT_GT(f.A_KODU, 0) << messages.texts().value(0).toStdString();
    EXPECT_EQ(CSKartOku(db, p[0])->SON_DURUMU, S("V"));
}

// The portfolio's lists sort on a click of a column's header, a second click
// turning the order round: the papers picked for a bulk transfer stay picked
// as their rows move, and "Seç" in the slip list and in a paper's history
// picks the slip its row shows.
TEST_F(CSFormTest, HeaderClicksSortThePortfolioListsAndThePicksFollowTheRows)
{
    QList<double> kagit;
    for (const double tutar : {3000.0, 1000.0, 2000.0})
        kagit << kagitGir(QLatin1Char('0'), 1, kGun, tutar).at(0);
    {
        TFormCSAktar a(ctx, QLatin1Char('2'), QLatin1Char('Y'));
        a.show();
        ASSERT_EQ(a.Grid->rowCount(), 3);
        // The clerk ticks the paper of 1.000,00 by a click on its row.
        int bin = -1;
        for (int r = 0; r < 3; ++r)
            if (a.Grid->item(r, 4)->text() == S("1.000,00"))
                bin = r;
        ASSERT_GE(bin, 0);
        QTest::mouseClick(a.Grid->viewport(), Qt::LeftButton, {}, a.Grid->visualItemRect(a.Grid->item(bin, 0)).center());
        for (const auto& [tiklama, satir, tutarlar] :
             {std::tuple{1, 0, QStringList{S("1.000,00"), S("2.000,00"), S("3.000,00")}},
              std::tuple{2, 2, QStringList{S("3.000,00"), S("2.000,00"), S("1.000,00")}}}) {
            test::basligaTikla(a.Grid, 4);
            EXPECT_EQ(test::kolonMetinleri(a.Grid, 4), tutarlar) << tiklama;
            const QModelIndexList secili = a.Grid->selectionModel()->selectedRows();
            ASSERT_EQ(secili.size(), 1) << tiklama;
            EXPECT_EQ(secili.at(0).row(), satir) << tiklama;
            const QList<CSKartBilgisi> secilen = a.secilenler();
            ASSERT_EQ(secilen.size(), 1) << tiklama;
            EXPECT_EQ(secilen.at(0).PORTFOYNO, kagit.at(1)) << tiklama;
        }
    }

    // The paper of 2.000,00 goes to the bank: its history has two slips.
    CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), {kagit.at(2)}, kGun.addDays(1));
    const double bankaBordrosu = CSBordroYaz(ctx, db, banka);
    {
        TFormBordroBr br(ctx, 1);
        br.show();
        ASSERT_EQ(br.satirSayisi(), 4);
        test::basligaTikla(br.Grid, 6);
        test::basligaTikla(br.Grid, 6);
        EXPECT_EQ(test::kolonMetinleri(br.Grid, 6),
                  (QStringList{S("3.000,00"), S("2.000,00"), S("2.000,00"), S("1.000,00")}));
        br.Grid->selectRow(3);
        ASSERT_EQ(br.GridSatir->rowCount(), 1);
        EXPECT_EQ(br.GridSatir->item(0, 0)->text(), QString::number(qRound64(kagit.at(1))));
        const double gosterilen = br.Grid->item(3, 0)->text().toDouble();
        br.BtnSecClick();
        EXPECT_EQ(br.secim, gosterilen);
        EXPECT_EQ(deger(S("SELECT PORTFOYNO FROM CSBORAYR WHERE BORDRONO=:B"), {{S("B"), br.secim}}), kagit.at(1));
    }
    {
        TFormCekSenBr r(ctx, 1);
        r.show();
        r.listeyiAc(kagit.at(2));
        ASSERT_EQ(r.portfoyNo(), kagit.at(2));
        ASSERT_EQ(r.GridHareket->rowCount(), 2);
        // The history comes latest first; by slip number the bank's slip is the second row.
        EXPECT_EQ(r.GridHareket->item(0, 1)->text(), QString::number(qRound64(bankaBordrosu)));
        test::basligaTikla(r.GridHareket, 1);
        const QStringList nolar = test::kolonMetinleri(r.GridHareket, 1);
        EXPECT_LT(nolar.at(0).toDouble(), nolar.at(1).toDouble());
        EXPECT_EQ(nolar.at(1), QString::number(qRound64(bankaBordrosu)));
        r.GridHareket->selectRow(1);
        r.BtnSecClick();
        EXPECT_EQ(r.secim, bankaBordrosu);
    }
}

// The bulk pick's filters by bank name, amount range and due-date range each
// keep the others; "Filtre Kaldır" lists every paper again.
TEST_F(CSFormTest, BulkPickFiltersByBankAmountAndDueDateTogether)
{
    CSBordro giris = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    for (int i = 0; i < 4; ++i) {
        CSSatir k = CSYeniKagit(ctx, db, giris, {});
        k.kart.VADETARIH = kGun.addDays(30 + i % 2);
        k.kart.TUTAR = k.kart.TUTAR_DOVIZ = i < 2 ? 1000 : 2500;
        k.kart.tutarVar = true;
        k.kart.SERI_NO = S("BF%1").arg(i);
        k.kart.BANKA_KOD = S("ZB");
        k.kart.HESAP_NO = S("100");
        k.kart.BANKA_ADI = i % 2 ? S("GARANTİ") : S("ZİRAAT");
        giris.satirlar << k;
    }
    CSBordroYaz(ctx, db, giris);
    TFormCSAktar a(ctx, QLatin1Char('2'), QLatin1Char('Y'));
    a.show();
    ASSERT_EQ(a.Grid->rowCount(), 4);
    struct Case {
        const char* banka;
        const char* tutar1;
        const char* tutar2;
        int vade1, vade2; // days after the entry day, -1 empty
        int satir;
    };
    for (const Case& c : {Case{"", "2000", "", -1, -1, 2}, Case{"", "", "1.500,00", -1, -1, 2},
                          Case{"", "", "", 31, 31, 2}, Case{"GAR", "", "", 31, -1, 2},
                          Case{"GAR", "2000", "", 30, 31, 1}, Case{"ZİR", "", "900", -1, -1, 0}}) {
        a.BtnFiltreKaldir->click();
        a.EditBankaAdi->setText(S(c.banka)); // typed: letters outside ASCII cannot be keyed in a test
        QTest::keyClicks(a.EditTutar1, S(c.tutar1));
        QTest::keyClicks(a.EditTutar2, S(c.tutar2));
        if (c.vade1 >= 0)
            a.EditVade1->setTarih(kGun.addDays(c.vade1));
        if (c.vade2 >= 0)
            a.EditVade2->setTarih(kGun.addDays(c.vade2));
        a.BtnFiltrele->click();
        EXPECT_EQ(a.Grid->rowCount(), c.satir) << c.banka << " " << c.tutar1 << "-" << c.tutar2 << " " << c.vade1;
    }
    a.BtnFiltreKaldir->click();
    EXPECT_EQ(a.Grid->rowCount(), 4);
    EXPECT_TRUE(a.EditBankaAdi->text().isEmpty());
    QTest::keyClicks(a.EditTutar1, S("bin"));
    messages.clear();
    a.BtnFiltrele->click();
    EXPECT_EQ(messages.lastText(), SayiDegilMesaji(S("bin")));
    EXPECT_EQ(a.Grid->rowCount(), 4);
}

// A paper collected into cash came to the slip with a cash box that does
// not exist: the save refuses, and the clerk mends the line on the slip
// itself with the pickers of "Kasa Kodu", "Muh.Kodu" and "Banka Kodu" (a
// double click on the cell). A closed picker changes nothing; the saved line
// keeps what was picked.
TEST_F(CSFormTest, ALinesCashBoxLedgerCodeAndBankAreMendedWithTheirPickers)
{
    KasaKaydet(db, {S("SERVIS"), S("Servis Kasa")}, true);
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    CSBordro b = hareket(QLatin1Char('4'), QLatin1Char('1'), {p}, kGun.addDays(1));
    b.satirlar[0].KASAKOD = S("YOK");
    TFormCSBordroHrk f(ctx, b);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_FALSE(f.Grid->isColumnHidden(TFormCSBordroHrk::K_KASAKOD));
    f.EditAciklama->setFocus();
    messages.clear();
    f.BtnKaydet->click();
    EXPECT_EQ(messages.texts().value(0), S("Kasa Kodu Seçilmelidir !"));
    EXPECT_EQ(say(S("CSBORDRO WHERE B_TUR='4'")), 0);
    // The grid takes the focus on the line's cash box.
    EXPECT_EQ(QApplication::focusWidget(), f.Grid);
    EXPECT_EQ(f.Grid->currentRow(), 0);
    EXPECT_EQ(f.Grid->currentColumn(), int(TFormCSBordroHrk::K_KASAKOD));

    test::UsttekiPencereyle([](QWidget* w) {
        auto* k = qobject_cast<TFormKasaBr*>(w);
        if (!k || !k->konumlan(S("SERVIS")))
            return false;
        k->btnSelect->click();
        return true;
    });
    test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_KASAKOD);
    EXPECT_EQ(f.bordro().satirlar[0].KASAKOD, S("SERVIS"));
    EXPECT_EQ(f.Grid->item(0, TFormCSBordroHrk::K_KASAKOD)->text(), S("SERVIS"));

    QStringList muhCevap{S("101.01"), QString()};
    SetMuhasebeHesapSec([&](const SessionContext&, int mode, QWidget*) {
        EXPECT_EQ(mode, 1);
        return muhCevap.isEmpty() ? QString() : muhCevap.takeFirst();
    });
    test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_MUH_KOD);
    test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_MUH_KOD);
    SetMuhasebeHesapSec({});
    EXPECT_EQ(f.bordro().satirlar[0].MUH_KOD, S("101.01"));
    EXPECT_EQ(f.Grid->item(0, TFormCSBordroHrk::K_MUH_KOD)->text(), S("101.01"));

    test::UsttekiPencereyle([](QWidget* w) {
        auto* k = qobject_cast<TFormBankaBr*>(w);
        if (!k)
            return false;
        k->konumlan(S("ZB"), S("200"));
        k->BtnSec->click();
        return true;
    });
    test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_BANK_KOD);
    EXPECT_EQ(f.bordro().satirlar[0].BANK_KOD, S("ZB"));
    EXPECT_EQ(f.bordro().satirlar[0].HESAP_NO, S("200"));
    EXPECT_EQ(f.Grid->item(0, TFormCSBordroHrk::K_HESAP_NO)->text(), S("200"));
    test::UsttekiPencereyle([](QWidget* w) {
        auto* k = qobject_cast<TFormBankaBr*>(w);
        if (!k)
            return false;
        k->reject();
        return true;
    });
    test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_HESAP_NO);
    EXPECT_EQ(f.bordro().satirlar[0].HESAP_NO, S("200"));
    test::LookSupport().sakla(&f, "cs-bordro-satir-kodlari.png");

    messages.clear();
    f.BtnKaydet->click();
    ASSERT_GT(f.A_KODU, 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(metin(S("SELECT KASAKOD || '/' || MUH_KOD || '/' || BANK_KOD || '/' || HESAP_NO FROM CSBORAYR "
                      "WHERE BORDRONO=:B"),
                    {{S("B"), f.A_KODU}}),
              S("SERVIS/101.01/ZB/200"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM KASAHRKT WHERE REF_TIP='E' AND KASAKOD='SERVIS'")), 1);
}

TEST_F(CSFormTest, SerialPapersAreNotMadeFromAnEndorsedPaperAndCancellingMakesNone)
{
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    TFormCSBordroHrk f(ctx, b);
    f.satirEkle(kartGir(f, "500", QDate(2026, 1, 31)));
    TSorgu iptal;
    iptal.SorguSecStr = S("Y");
    f.siraOlustur(iptal);
    EXPECT_EQ(f.Grid->rowCount(), 1);
    TSorgu aylik;
    aylik.SorguSecStr = S("H");
    aylik.SorguSecLInt1 = 2;
    f.siraOlustur(aylik);
    ASSERT_EQ(f.bordro().satirlar.size(), 3);
    EXPECT_EQ(f.bordro().satirlar[1].kart.VADETARIH, QDate(2026, 2, 28));
    EXPECT_EQ(f.bordro().satirlar[2].kart.VADETARIH, QDate(2026, 3, 31));

    TFormSiraCS d;
    EXPECT_EQ(d.windowTitle(), S("Sıra Çek Senet OluşturMA Sorgusu"));
    d.EditAdet->setValue(0);
    d.BtnOnayla->click();
    EXPECT_EQ(d.sonuc.SorguSecStr.str(), S("Y"));

    CSBordro c = bordro(QLatin1Char('1'), QLatin1Char('Y'), kGun);
    TFormCSBordroHrk g(ctx, c);
    CSSatir ciro;
    ciro.kart.CIRO_CKOD = S("C2");
    g.satirEkle(ciro);
    messages.clear();
    EXPECT_FALSE(Guard([&] { g.siraOlustur(aylik); }));
    EXPECT_EQ(messages.texts().value(0), S("Cirolanmış Ç/S den Sıra Ç/S Oluşturulmaz"));
}

TEST_F(CSFormTest, TheSlipBrowseListsAndDeletesASlip)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 1, kGun);
    CSBordro banka = hareket(QLatin1Char('4'), QLatin1Char('4'), p, kGun.addDays(1));
    CSBordroYaz(ctx, db, banka);
    TFormBordroBr br(ctx, 0);
    EXPECT_EQ(br.windowTitle(), S("ÇEK SENET BORDROLARI"));
    ASSERT_EQ(br.satirSayisi(), 2);
    EXPECT_EQ(br.Grid->item(1, 1)->text(), S("Portföyde Karşılıksız M.Çeki İşlem Bordrosu"));
    EXPECT_EQ(br.Grid->item(1, 2)->text(), S("Müşteri Çek İşlemleri"));
    EXPECT_TRUE(br.MenuYeni->findChild<QAction*>(S("Yeni41")));
    br.Grid->selectRow(0);
    messages.answer(MsgYes);
    br.BtnSil->click();
    // Asked first, then every line is tested: the entry's paper moved on later.
    EXPECT_EQ(messages.texts(), (QStringList{S("Kayıt Silinsin mi?"), S("Sonradan İşlem Görmüş Satırları var. Silenemez.")}));
    messages.clear();
    br.Grid->selectRow(1);
    messages.answer(MsgYes);
    br.BtnSil->click();
    EXPECT_EQ(messages.texts().value(0), S("Kayıt Silinsin mi?"));
    EXPECT_EQ(br.satirSayisi(), 1);
    EXPECT_EQ(CSKartOku(db, p[0])->SON_DURUMU, S("P"));
}

TEST_F(CSFormTest, TheRegisterFiltersByTypeAndStatusAndShowsTheHistory)
{
    const QList<double> p = kayitOrnegi();
    TFormCekSenBr r(ctx, 1);
    EXPECT_EQ(r.windowTitle(), S("ÇEK SENET KAYITLARI"));
    EXPECT_EQ(r.satirSayisi(), 3);
    // Each row shows its own status and kind captions, amounts and days,
    // read in the grid's order and again backwards.
    QAbstractItemModel* m = r.Grid->model();
    const auto kolon = [&](const char* alan) { return kolonu(m, alan); };
    const auto ham = [&](int row, const char* alan) { return m->index(row, kolon(alan)).data(Qt::EditRole); };
    const auto harfi = [&](int row, const char* alan) { return ham(row, alan).toString().at(0); };
    for (const bool geri : {false, true})
        for (int i = 0; i < m->rowCount(); ++i) {
            const int row = geri ? m->rowCount() - 1 - i : i;
            SCOPED_TRACE(row);
            const auto gosterilen = [&](const char* alan) { return m->index(row, kolon(alan)).data().toString(); };
            EXPECT_EQ(gosterilen("SON_DURUMU"), CSDurumBasligi(harfi(row, "SON_DURUMU"), harfi(row, "SAHIP"),
                                                               harfi(row, "CS_TIP"), CSDurumYeri::Liste));
            EXPECT_EQ(gosterilen("CS_TIP"), CSTuruBasligi(harfi(row, "CS_TIP"), harfi(row, "SAHIP")));
            EXPECT_EQ(gosterilen("TUTAR"), FormatMoney(ham(row, "TUTAR").toDouble(), S(",0.00")));
            EXPECT_EQ(gosterilen("VADETARIH"), Query::toDate(ham(row, "VADETARIH")).toString(S("dd.MM.yy")));
            EXPECT_EQ(gosterilen("PORTFOYNO"), QString::number(qRound64(ham(row, "PORTFOYNO").toDouble())));
        }
    // A grid's delegate asks for a cell's roles in one call, column by column
    // down the rows as it sizes them: it gets what it gets role by role, and
    // amounts stand on the right, texts on the left.
    for (int c = 0; c < m->columnCount(); ++c)
        for (int row = 0; row < m->rowCount(); ++row) {
            std::array<QModelRoleData, 5> roller{QModelRoleData(Qt::FontRole), QModelRoleData(Qt::TextAlignmentRole),
                                                 QModelRoleData(Qt::DecorationRole), QModelRoleData(Qt::DisplayRole),
                                                 QModelRoleData(Qt::EditRole)};
            m->multiData(m->index(row, c), roller);
            for (const QModelRoleData& d : roller)
                EXPECT_EQ(d.data(), m->index(row, c).data(d.role())) << row << " " << c << " " << d.role();
            EXPECT_FALSE(roller[0].data().isValid());
            EXPECT_FALSE(roller[2].data().isValid());
        }
    const auto hiza = [&](const char* alan) { return m->index(0, kolon(alan)).data(Qt::TextAlignmentRole).toInt(); };
    EXPECT_EQ(hiza("TUTAR") & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(hiza("BORCLUSU") & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    // Each caption stands over its own field; the fields the form only reads are hidden.
    for (const auto& [alan, baslik] : {std::pair{"CS_TIP", "Türü"}, {"MUHABIR", "Muh.Şube"}, {"KESIDEYER", "Keşide Yeri"},
                                       {"BORCLUSU", "Borçlusu"}, {"DOVIZ_KOD", "Dvz"}, {"TANZIMTARIH", "Tnz.Trh"}}) {
        EXPECT_EQ(m->headerData(kolon(alan), Qt::Horizontal).toString(), S(baslik)) << alan;
        EXPECT_FALSE(r.Grid->isColumnHidden(kolon(alan))) << alan;
    }
    for (const char* gizli : {"SAHIP", "BANKA_ADI", "CIRO_CKOD", "BORDRONO", "B_TUR"})
        EXPECT_TRUE(r.Grid->isColumnHidden(kolon(gizli))) << gizli;
    EXPECT_EQ(m->index(0, kolon("SON_DURUMU")).data().toString(), S("Portföyde"));
    EXPECT_EQ(m->index(0, kolon("CS_TIP")).data().toString(), S("Müşteri Çeki"));
    if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty()) {
        r.show();
        QApplication::processEvents();
        r.grab().save(QDir(dir).filePath(S("cheque-register.png")));
    }
    r.CbTuru->setCurrentIndex(1); // "Müşteri Çeki"
    r.CbDurum->setCurrentIndex(1); // "Portföyde"
    r.BtnFiltrele->click();
    ASSERT_EQ(r.satirSayisi(), 1);
    EXPECT_EQ(r.portfoyNo(), p[0]);
    r.CbDurum->setCurrentIndex(0);
    r.BtnFiltrele->click();
    r.listeyiAc(p[1]);
    ASSERT_EQ(r.GridHareket->rowCount(), 2);
    EXPECT_EQ(r.GridHareket->item(0, 0)->text(), S("Bankaya Tahsile verildi"));
    EXPECT_EQ(r.GridHareket->item(0, 2)->text(), S("Çek Çıkışı (Banka Tahsil)"));
    r.BtnSec->click();
    EXPECT_EQ(r.secim, deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO")));

    TFormCekSenBr sil(ctx, 0);
    sil.listeyiAc(p[0]);
    sil.BtnSil->click();
    EXPECT_EQ(messages.texts().value(0), S("Bu Ç/S ile ilgili İşlem var. İlk önce işlemleri siliniz..."));
}

// Opening the register, filtering it or finding a paper in it fills the
// history grid once, with the history of the row it ends on: not first that
// of the row the opening passed through, nor the same history twice.
TEST_F(CSFormTest, TheRegisterReadsTheHistoryOfItsCurrentRowOncePerOpening)
{
    const QList<double> p = kayitOrnegi();
    TFormCekSenBr r(ctx, 0);
    int eklenen = 0;
    QObject::connect(r.GridHareket->model(), &QAbstractItemModel::rowsInserted,
                     [&](const QModelIndex&, int ilk, int son) { eklenen += son - ilk + 1; });
    struct Acilis {
        const char* ne;
        std::function<void()> ac;
    };
    for (const Acilis& a : {Acilis{"filtered", [&] { r.BtnFiltrele->click(); }},
                            Acilis{"found", [&] { r.listeyiAc(p[1]); }},
                            Acilis{"reopened", [&] { r.listeyiAc(); }}}) {
        SCOPED_TRACE(a.ne);
        eklenen = 0;
        a.ac();
        EXPECT_GT(r.GridHareket->rowCount(), 0);
        EXPECT_EQ(eklenen, r.GridHareket->rowCount());
    }
    EXPECT_EQ(r.portfoyNo(), r.Grid->model()->index(0, kolonu(r.Grid->model(), "PORTFOYNO")).data(Qt::EditRole).toDouble());
}

// A header click on the status or the kind column orders the register by
// the words the column shows, a second click turning the order round.
// The register's history grid names a paper given to a bank as collateral
// its own way; the card view's history keeps the card forms' caption.
TEST_F(CSFormTest, TheRegistersHistoryNamesCollateralItsOwnWay)
{
    const QList<double> p = kagitGir(QLatin1Char('0'), 1, kGun);
    CSBordro teminat = hareket(QLatin1Char('3'), QLatin1Char('Y'), p, kGun.addDays(1));
    CSBordroYaz(ctx, db, teminat);
    TFormCekSenBr r(ctx, 0);
    r.listeyiAc(p[0]);
    ASSERT_EQ(r.GridHareket->rowCount(), 2);
    EXPECT_EQ(r.GridHareket->item(0, 0)->text(), S("Bankaya Teminata verildi"));
    EXPECT_EQ(r.GridHareket->item(1, 0)->text(), S("Portföyde"));
    TFormCSKGor v(ctx, p[0]);
    ASSERT_EQ(v.GridHareket->rowCount(), 2);
    EXPECT_EQ(v.GridHareket->item(0, 0)->text(), S("Bankaya Teminta verildi"));
}

// The slip list's new-slip menu: the firm's cheque operations begin with the
// collection from the portfolio (kind 4, sub-kind 1).
TEST_F(CSFormTest, TheFirmChequeMenuOffersCollectionFromThePortfolio)
{
    TFormBordroBr br(ctx, 0);
    QMenu* m5 = nullptr;
    for (QAction* a : br.MenuYeni->actions())
        if (a->menu() && a->text() == S("Firmamızın Çek İşlemleri"))
            m5 = a->menu();
    ASSERT_TRUE(m5);
    QStringList t, adlar;
    for (QAction* a : m5->actions()) {
        t << a->text();
        adlar << a->objectName();
    }
    EXPECT_EQ(t, (QStringList{S("Pörtföyden Tahsil"), S("Müşteriden İade"), S("Müşteride Tahsil")}));
    EXPECT_TRUE(adlar.value(0).endsWith(S("41"))) << adlar.value(0).toStdString();
    EXPECT_EQ(adlar.mid(1), (QStringList{S("Yeni50"), S("Yeni51")}));
}

// "&Kaydet" follows the right the save needs: a user who may only add begins
// slips, but finds a stored slip (as an invoice's cheque payment opens it)
// closed to saving, and it stays as it was.
TEST_F(CSFormTest, AUserWhoMayOnlyAddCannotSaveAStoredSlip)
{
    kagitGir(QLatin1Char('0'), 1, kGun);
    const double no = deger(S("SELECT MAX(BORDRONO) FROM CSBORDRO"));
    ctx.AktifKullanici.diger09 = S("N");
    TFormCSBordroHrk yeni(ctx, bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun));
    EXPECT_TRUE(yeni.BtnKaydet->isEnabled());
    TFormCSBordroHrk f(ctx, *CSBordroOku(db, no));
    f.show();
    EXPECT_FALSE(f.BtnKaydet->isEnabled());
    f.EditAciklama->setFocus();
    QTest::keyClicks(f.EditAciklama, S("degisti"));
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(metin(S("SELECT ACIKLAMA FROM CSBORDRO WHERE BORDRONO=:B"), {{S("B"), no}}), QString());
    ctx.AktifKullanici.diger09 = S("D");
    TFormCSBordroHrk d(ctx, *CSBordroOku(db, no));
    EXPECT_TRUE(d.BtnKaydet->isEnabled());
}

TEST_F(CSFormTest, TheRegisterSortsItsStatusAndKindColumnsByTheirWords)
{
    kayitOrnegi();
    TFormCekSenBr r(ctx, 1);
    r.show();
    QAbstractItemModel* m = r.Grid->model();
    const auto kolon = [&](const char* alan) { return kolonu(m, alan); };
    // By their letters the rows would stand P, P, V and E before Ç.
    struct Vaka {
        const char* alan;
        QStringList artan;
    };
    for (const Vaka& v : {Vaka{"SON_DURUMU", {S("Bankaya Tahsil verildi"), S("Portföyde"), S("Portföyde")}},
                          Vaka{"CS_TIP", {S("Müşteri Çeki"), S("Müşteri Çeki"), S("Müşteri Senedi")}}}) {
        SCOPED_TRACE(v.alan);
        test::basligaTikla(r.Grid, kolon(v.alan));
        EXPECT_EQ(test::kolonMetinleri(r.Grid, kolon(v.alan)), v.artan);
        test::basligaTikla(r.Grid, kolon(v.alan));
        QStringList azalan = v.artan;
        std::reverse(azalan.begin(), azalan.end());
        EXPECT_EQ(test::kolonMetinleri(r.Grid, kolon(v.alan)), azalan);
    }
}

// Each slip kind offers its own commands and columns: the new-paper button
// and its caption, the bulk pick and its caption, serial papers, the code
// panel, and the expense and cash-box columns by the sub-kind.
TEST_F(CSFormTest, EachSlipKindOffersItsOwnCommandsAndColumns)
{
    struct Vaka {
        char tur, isTur;
        const char* ekle; // "" hidden
        const char* toplu; // "" hidden
        bool sira, panel, masraf, kasa;
    };
    const Vaka vakalar[] = {
        {'0', 'Y', "Müşteri Çeki Ekle", "", true, true, false, false},
        {'1', 'Y', "Kendi Çekimizi Ekle", "Müşteri Çekleri Ekle", true, true, false, false},
        {'2', 'Y', "", "Müşteri Çekleri Ekle", false, true, false, false},
        {'3', 'Y', "", "Müşteri Çekleri Ekle", false, true, false, false},
        {'4', '0', "", "Müşteri Çekleri Ekle", false, false, true, false},
        {'4', '1', "", "Müşteri Çekleri Ekle", false, false, false, true},
        {'5', '5', "", "Müşteri Çekleri Ekle", false, false, true, false},
        {'6', 'Y', "Müşteri Senedi Ekle", "", true, true, false, false},
        {'7', 'Y', "Kendi Senedimizi Ekle", "Müşteri Senetleri Ekle", true, true, false, false},
        {'8', 'Y', "", "Müşteri Senetleri Ekle", false, true, false, false},
        {'9', 'Y', "", "Müşteri Senetleri Ekle", false, true, false, false},
        {'L', '7', "", "Müşteri Senetleri Ekle", false, false, true, false},
        {'R', '1', "", "Müşteri Senetleri Ekle", false, false, false, true},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE((std::string{v.tur, '/', v.isTur}));
        TFormCSBordroHrk f(ctx, bordro(QLatin1Char(v.tur), QLatin1Char(v.isTur), kGun));
        f.show();
        EXPECT_EQ(f.BtnEkle->isVisible(), *v.ekle != 0);
        if (*v.ekle) {
            EXPECT_EQ(f.BtnEkle->text(), S(v.ekle));
        }
        EXPECT_EQ(f.BtnToplu->isVisible(), *v.toplu != 0);
        if (*v.toplu) {
            EXPECT_EQ(f.BtnToplu->text(), S(v.toplu));
        }
        EXPECT_EQ(f.BtnSira->isVisible(), v.sira);
        EXPECT_EQ(f.PanelKod->isVisible(), v.panel);
        EXPECT_EQ(!f.Grid->isColumnHidden(TFormCSBordroHrk::K_MASRAF), v.masraf);
        EXPECT_EQ(!f.Grid->isColumnHidden(TFormCSBordroHrk::K_KASAKOD), v.kasa);
    }
}

// A line's expense is typed in its cell: a figure is taken and shown as an
// amount; a text that is no figure, or an expense below zero, is refused
// with its text and the line keeps the expense it had.
TEST_F(CSFormTest, ALinesTypedExpenseIsReadAsAnAmountOrRefused)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    TFormCSBordroHrk f(ctx, hareket(QLatin1Char('4'), QLatin1Char('0'), {p}, kGun.addDays(1)));
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_FALSE(f.Grid->isColumnHidden(TFormCSBordroHrk::K_MASRAF));
    EXPECT_EQ(f.Grid->item(0, TFormCSBordroHrk::K_MASRAF)->text(), S("0,00"));
    struct Vaka {
        const char* yazilan;
        double masraf;
        const char* hucre;
        const char* mesaj;
    };
    const Vaka vakalar[] = {
        {"1.234,5", 1234.5, "1.234,50", ""},
        {"on iki", 1234.5, "1.234,50", "'on iki' geçerli bir sayı değil."},
        {"-3", 1234.5, "1.234,50", "'-3' geçerli bir sayı değil."},
        {"12", 12, "12,00", ""},
    };
    for (const Vaka& v : vakalar) {
        SCOPED_TRACE(v.yazilan);
        messages.clear();
        test::HucreyeYaz(f.Grid, 0, TFormCSBordroHrk::K_MASRAF, S(v.yazilan));
        EXPECT_DOUBLE_EQ(f.bordro().satirlar[0].MASRAF, v.masraf);
        EXPECT_EQ(f.Grid->item(0, TFormCSBordroHrk::K_MASRAF)->text(), S(v.hucre));
        EXPECT_EQ(messages.texts(), *v.mesaj ? QStringList{S(v.mesaj)} : QStringList{});
    }
}

// A double click on a line of a stored entry slip corrects the paper in the
// card dialog while no later slip has moved it; once one has, the card is
// shown with its history and cannot be changed there.
TEST_F(CSFormTest, ALinesPaperIsCorrectedOnlyUntilALaterSlipMovesIt)
{
    const double p = kagitGir(QLatin1Char('0'), 1, kGun).value(0);
    const double giris = CSKartOku(db, p)->BORDRONO;
    for (const bool tasindi : {false, true}) {
        SCOPED_TRACE(tasindi);
        if (tasindi) {
            CSBordro banka = hareket(QLatin1Char('2'), QLatin1Char('Y'), {p}, kGun.addDays(1));
            CSBordroYaz(ctx, db, banka);
        }
        TFormCSBordroHrk f(ctx, *CSBordroOku(db, giris));
        f.show();
        QString acilan;
        test::UsttekiPencereyle([&acilan](QWidget* w) {
            if (!w)
                return false;
            acilan = QString::fromLatin1(w->metaObject()->className());
            static_cast<QDialog*>(w)->reject();
            return true;
        });
        test::HucreyeCiftTikla(f.Grid, 0, TFormCSBordroHrk::K_PORTFOYNO);
        EXPECT_TRUE(acilan.endsWith(tasindi ? S("TFormCSKGor") : S("TFormCekSenet"))) << acilan.toStdString();
    }
}

// The slip's "Açıklama" typed through the keyboard takes no more than its column.
TEST_F(CSFormTest, TheSlipsNoteTakesNoMoreThanItsColumn)
{
    CSBordro b = bordro(QLatin1Char('0'), QLatin1Char('Y'), kGun);
    TFormCSBordroHrk f(ctx, b);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* e = f.findChild<QLineEdit*>(S("EditAciklama"));
    ASSERT_NE(e, nullptr);
    e->setFocus();
    QTest::keyClicks(e, QString(120, QLatin1Char('x')));
    EXPECT_EQ(e->text().size(), db.columnSize(S("CSBORDRO"), S("ACIKLAMA")));
}

} // namespace
