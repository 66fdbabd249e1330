// A new user's first day on the demo company, as every module of the program
// makes it: the demo is made without a word, every counter is past the
// demo's rows, the user with every right is refused nothing, and the demo's
// work order reaches the ledger as a balanced voucher.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "accounting/chart/HesapKarti.h"
#include "accounting/chart/HesapSec.h"
#include "accounting/ledger/MuhFisBr.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/plans/OdePlanBr.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/statements/CariEkstre.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/statements/carihrk.h"
#include "invoicing/workorder/forms/BrIEFatura.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StokFisBak.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/labour/forms/SecFrt.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "stock/cards/StokBr.h"
#include "stock/cards/StokSakla.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/labour/forms/FrtSakla.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "workshop/workorders/forms/IsEmri.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/receipts/MakbuzTemplate.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "controls/SayiAlani.h"
#include "invoicing/print/IEFatYaz.h"
#include "report/ReportEngine.h"
#include "report/ReportPreview.h"
#include "aftersales/claims/forms/brClaim.h"
#include "workshop/prints/IsEmriYaz.h"
#include "parameters/parametr.h"
#include "personnel/personSakla.h"
#include "accounts/cards/CariKart.h"
#include "dm/DATA1.h"
#include "invoicing/workorder/IEFatura.h"
#include "login/Kullanici.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Commands.h"
#include "mainwindow/Targets.h"
#include "util/Programs.h"
#include "startup/EmbeddedDemo.h"
#include "stock/cards/StokKart.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"
#include "util/Utf8.h"
#include "workshop/workorders/WorkOrders.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QTableWidget>
#include <QTest>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QImage>
#include <QLineEdit>
#include <QTableView>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace tornaly;

namespace {

using tornaly::text::S;

class FirstDayTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        bugun = QDate::currentDate();
        SeedDemoCompany(db, QString::number(bugun.year()));
        demoMesajlari = messages.texts();
        messages.clear();
        // The session as the start-up opens it for the demo's user.
        ASSERT_TRUE(DemoOturumuAc(ctx, db, bugun));
    }

    QVariant deger(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        for (auto it = b.cbegin(); it != b.cend(); ++it)
            q.bind(it.key(), it.value());
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    }

    // The demo's first open work order with parts, invoiced and saved as the
    // invoice window's routines do it; the saved invoice.
    invoicing::IEFatura demoIsEmriFaturasi()
    {
        Query q(db, S("SELECT I.IS_EMRI_NO, I.FYILI FROM ISEMRI I WHERE I.KAPANDI = 'H' AND I.IE_TIP = 'B' "
                      "AND I.IS_EMRI_NO NOT LIKE 'D%' "  // the service reports' demo work orders
                      "AND EXISTS (SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = I.IS_EMRI_NO) ORDER BY I.IS_EMRI_NO"));
        q.exec();
        invoicing::IEFatura f = invoicing::YeniIEFatura(ctx, db, S("I"));
        if (!q.next()) {
            ADD_FAILURE() << "the demo has no open work order with parts";
            return f;
        }
        const QString no = q.str(S("IS_EMRI_NO"));
        const int fyili = int(q.num(S("FYILI")));
        q.finish();
        f.set(S("TARIH"), QDateTime(bugun, QTime(0, 0)));
        messages.answer(MsgYes);
        EXPECT_TRUE(invoicing::IsEmriFaturaOlustur(ctx, db, f, no, fyili)) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_TRUE(invoicing::IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
        return f;
    }

    QDate bugun;
    QStringList demoMesajlari;
};

// The open window of kind T: a child of the main window or a window of its own.
template <typename T>
T* acikPencere(QWidget* ana)
{
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(top); f && f->isVisible())
            return f;
    return ana->findChild<T*>();
}

TEST_F(FirstDayTest, TheDemoIsMadeWithoutAMessage)
{
    EXPECT_TRUE(demoMesajlari.isEmpty()) << demoMesajlari.join(S(" | ")).toStdString();
    // Its slips reached the ledger, each voucher balanced.
    EXPECT_GT(deger(S("SELECT COUNT(*) FROM FIS")).toInt(), 0);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FIS WHERE ABS(BORC - ALACAK) > 0.001")).toInt(), 0);
}

// The demo shows the front desk's cases: a closed work order invoiced for its
// customer's lines whose warranty lines wait ("Fat.Kesilmemiş" among the closed
// ones, as the invoicing chooser opens), a batch-tracked part and claims typed
// with the demo's claim codes.
TEST_F(FirstDayTest, TheDemoHoldsAPartlyInvoicedWorkOrderAndABatchTrackedPart)
{
    workshop::IEBrFiltre f;
    f.durum = workshop::IEBrFiltre::Durum::Kapali;
    f.fatura = workshop::IEBrFiltre::Fatura::Kesilmemis;
    f.calismaYili = bugun.addDays(-40).year();
    workshop::Sorgu liste;
    workshop::IEBrSorgu(db, f, liste);
    Query q(db, liste.statement);
    q.bindAll(liste.binds).exec();
    QStringList kismen;
    // The service reports' demo work orders (D…) invoiced for their parts only are left aside.
    while (q.next())
        if (!q.str(S("IS_EMRI_NO")).startsWith(QLatin1Char('D')) &&
            deger(S("SELECT COUNT(*) FROM SERFAT WHERE IS_EMRI_NO = :N"), {{S("N"), q.str(S("IS_EMRI_NO"))}}).toInt() > 0)
            kismen << q.str(S("IS_EMRI_NO"));
    ASSERT_EQ(kismen.size(), 1);
    const QVariantMap n{{S("N"), kismen.first()}};
    EXPECT_GT(deger(S("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :N AND GARANTI_TIPI = 'G'"), n).toInt(), 0);
    EXPECT_TRUE(deger(S("SELECT FIS_NO FROM SERFAT WHERE IS_EMRI_NO = :N"), n).isNull())
        << "made by a clerk without the accounting right";
    EXPECT_EQ(deger(S("SELECT STOK_ADI_TR FROM STOK WHERE SERITAKIP = 'E'")).toString(), S("Akü 60 Ah"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CLAIMM WHERE CL_GARTIP IN (SELECT CC_KOD FROM CLKODTIP WHERE CC_TIP = 1)"))
                  .toInt(),
              deger(S("SELECT COUNT(*) FROM CLAIMM")).toInt());
}

// The money desk's demo: an e-invoice customer with two mailboxes, a cash
// payment plan, an invoice paid through it and posted with its payment, and
// cheques and notes in several places.
TEST_F(FirstDayTest, TheDemoHoldsAPostedCashInvoiceAndPapersInSeveralStatuses)
{
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM CARIPK P JOIN CARI C ON C.CARI_KOD = P.CARI_KOD WHERE C.EF_MUKELLEF = 1"))
                  .toInt(),
              2);
    const QVariant no = deger(S("SELECT SATIS_NO FROM SERFAT WHERE ODE_KOD = 'MERKEZ' AND ODE_TIP = 'N'"));
    ASSERT_FALSE(no.isNull());
    const QVariantMap n{{S("N"), no}};
    EXPECT_FALSE(deger(S("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO = :N"), n).isNull()) << "the invoice is posted";
    // Its cash payment closes it, and the payment's own voucher is posted too.
    EXPECT_NEAR(deger(S("SELECT SUM(ALACAK) FROM CARIHRK WHERE REF_NO = :N AND CRHRK_TUR = 'N'"), n).toDouble(),
                deger(S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :N"), n).toDouble(), 0.005);
    EXPECT_FALSE(deger(S("SELECT FIS_NO FROM CARIHRKM WHERE REF_NO = :N AND REF_TIP = 'I'"), n).isNull());
    EXPECT_GE(deger(S("SELECT COUNT(DISTINCT SON_DURUMU) FROM CSKART")).toInt(), 4);
}

// Every number a "Yeni" proposes on the fresh demo is free, so each new card
// or document saves at once.
TEST_F(FirstDayTest, EveryCounterIsPastTheDemosRows)
{
    struct Sayac {
        const char* sayac;
        const char* tablo;
        const char* kolon;
        const char* kosul = "1 = 1";
    };
    for (const Sayac& s : {Sayac{"NEWSTOK", "STOK", "STOK_NO"}, Sayac{"NEWCARI", "CARIHRKM", "CARI_NO"},
                           Sayac{"NEWCARI", "CARIHRK", "CARI_NO"}, Sayac{"NEWKASA", "KASAHRKT", "HRKNO", "REF_TIP = 'w'"},
                           Sayac{"NEWSATIS", "SERFAT", "SATIS_NO"}, Sayac{"NEWFIS", "FIS", "FISNO"},
                           Sayac{"NEWFISAYR", "FISAYR", "FA_ID"}}) {
        SCOPED_TRACE(s.sayac);
        const double sonraki = deger(S("SELECT YENINO FROM %1").arg(S(s.sayac))).toDouble();
        const double enBuyuk = deger(S("SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE %3").arg(S(s.kolon), S(s.tablo), S(s.kosul))).toDouble();
        EXPECT_GT(sonraki, enBuyuk) << s.tablo;
    }
    const workshop::IsEmriNumarasi ie = workshop::IsEmriNoOner(db, bugun);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), ie.isEmriNo}}).toInt(), 0);

    // A new stock card saves at once, and its VAT rate is the company's.
    stock::StokKarti k = stock::YeniStokKarti(db, ctx, bugun);
    EXPECT_EQ(k.alan.value(S("KDV")).toInt(), 20);
    k.alan.insert(S("STOK_KOD_NO"), S("YENİ-0001"));
    k.alan.insert(S("STOK_ADI_TR"), S("Yeni Parça"));
    k.alan.insert(S("SAT_FYT_TL"), 100.0);
    EXPECT_EQ(stock::StokKartiKaydet(db, k), QString());
    EXPECT_DOUBLE_EQ(stock::StokHesapliFiyatlariBul(db, ctx, k.alan).SATIS_KDVLI, 120.0);

    // A new customer under the demo's private customers saves at once.
    accounts::CariKartKaydi c = accounts::YeniCariKart(ctx);
    const std::optional<QString> son = accounts::SonCariKodu(db, S("120.0"));
    ASSERT_TRUE(son.has_value());
    c.cari[S("CARI_KOD")] = S("120.009");
    EXPECT_EQ(*son, S("120.008"));
    c.cari[S("FIRMA_ADI")] = S("Yeni Müşteri");
    c.cari[S("ILI")] = S("KONYA");
    c.cari[S("TEL1")] = S("(332)555 1234");
    EXPECT_FALSE(accounts::CariKartKontrol(c, false).has_value());
    EXPECT_EQ(accounts::CariKartKaydet(db, c, true), S("120.009"));
}

// The demo's open work order is invoiced; the save posts a balanced voucher
// that names the invoice, with no missing account codes on the way.
TEST_F(FirstDayTest, TheDemoWorkOrderInvoicePostsABalancedVoucher)
{
    const invoicing::IEFatura f = demoIsEmriFaturasi();
    ASSERT_GT(f.satisNo(), 0);
    const QVariantMap sn{{S("S"), f.satisNo()}};
    const double fis = deger(S("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble();
    ASSERT_GT(fis, 0) << messages.texts().join(S(" | ")).toStdString();
    for (const QString& t : messages.texts())
        EXPECT_FALSE(t.contains(S("Eksik Muhasebe Kodları")) || t.contains(S("Dengesiz"))) << t.toStdString();
    const QVariantMap fn{{S("F"), fis}};
    const double borc = deger(S("SELECT SUM(BORC) FROM FISAYR WHERE FISNO = :F"), fn).toDouble();
    const double alacak = deger(S("SELECT SUM(ALACAK) FROM FISAYR WHERE FISNO = :F"), fn).toDouble();
    EXPECT_GT(borc, 0);
    EXPECT_NEAR(borc, alacak, 0.001);
    EXPECT_NEAR(borc, deger(S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble(), 0.001);
    EXPECT_EQ(deger(S("SELECT ENT_TIP FROM FIS WHERE FISNO = :F"), fn).toString(), S("I"));
}

// "Muhasebe" on the main window opens the program's own voucher list; "Sil"
// deletes the selected voucher and clears its document's mark, but not on
// or before the accounting lock date.
TEST_F(FirstDayTest, TheAccountingButtonOpensTheVoucherList)
{
    TAnaForm w(ctx);
    w.user_view();
    w.triggerCommand(S("BtnMuhasebe"));
    auto* f = acikPencere<accounting::TFormMuhFisBr>(&w);
    ASSERT_NE(f, nullptr) << messages.texts().join(S(" | ")).toStdString();
    const double fis = f->seciliFisNo();
    ASSERT_GT(fis, 0);
    const QVariantMap fn{{S("F"), fis}};
    const double belge = deger(S("SELECT ENT_REF_NO FROM FIS WHERE FISNO = :F"), fn).toDouble();
    ASSERT_EQ(deger(S("SELECT FIS_NO FROM CARIHRKM WHERE CARI_NO = :C"), {{S("C"), belge}}).toDouble(), fis);

    // A closed period refuses, and nothing goes.
    db.exec(S("UPDATE PARAMUH SET KILIT_TRH = :T"), {{S("T"), QDateTime(bugun, QTime(0, 0))}});
    messages.answer(MsgYes);
    f->BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("İlgili tarih için işlem yapılamaz!"));
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FIS WHERE FISNO = :F"), fn).toInt(), 1);

    db.exec(S("UPDATE PARAMUH SET KILIT_TRH = NULL"));
    messages.answer(MsgYes);
    f->BtnSil->click();
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FIS WHERE FISNO = :F"), fn).toInt(), 0);
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM FISAYR WHERE FISNO = :F"), fn).toInt(), 0);
    EXPECT_TRUE(deger(S("SELECT FIS_NO FROM CARIHRKM WHERE CARI_NO = :C"), {{S("C"), belge}}).isNull() ||
                deger(S("SELECT FIS_NO FROM CARIHRKM WHERE CARI_NO = :C"), {{S("C"), belge}}).toDouble() == 0);
    EXPECT_NE(f->seciliFisNo(), fis);
    f->close();
}

// Closes whatever modal window a command opens, so that each one returns.
class ModalKapatici : public QObject {
public:
    ModalKapatici()
    {
        connect(&zamanlayici, &QTimer::timeout, this, [] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        zamanlayici.start(0);
    }
    QTimer zamanlayici;
};

// The demo's user has every right: no tile, menu item or button of the main
// window refuses them.
TEST_F(FirstDayTest, TheUserWithEveryRightIsRefusedNothing)
{
    SetProgramStartHook([](const ProgramStart&) { return true; });
    {
        TAnaForm w(ctx);
        w.user_view();
        for (const MenuDef& m : MainMenus())
            if (!m.hidden) {
                EXPECT_TRUE(w.isMenuEnabled(m.id)) << m.id.toStdString();
            }
        ModalKapatici kapatici;
        for (const Command& c : MainCommands()) {
            if (c.hidden || c.way == Way::Exit || c.way == Way::Relogin || c.way == Way::Help)
                continue;
            SCOPED_TRACE(c.id.toStdString());
            EXPECT_TRUE(c.run.passes(ctx.AktifKullanici));
            // A command of a module this build leaves out stays disabled, for every user.
            if (c.target.isEmpty() || c.way == Way::Program || Targets().isRegistered(c.target)) {
                EXPECT_TRUE(w.isCommandEnabled(c.id));
            }
            messages.clear();
            w.triggerCommand(c.id);
            for (const QString& t : messages.texts())
                EXPECT_NE(t, NoRightText());
            // Windows the command left open go before the next one.
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &w && top->isVisible())
                    top->close();
        }
    }
    SetProgramStartHook({});
}

// Every number and money field of the cash, receipt, parameters, personnel
// and claim windows refuses text that is no number: the clerk is told, and
// nothing is written.
TEST_F(FirstDayTest, NumberFieldsRefuseTextThatIsNoNumber)
{
    const double claimNo = deger(S("SELECT MIN(CL_CLAIMNO) FROM CLAIMM")).toDouble();
    ASSERT_GT(claimNo, 0);
    struct Durum {
        const char* ad;
        const char* yazilan;
        const char* iz; // what must read the same before and after
        std::function<void(const QString&)> dene;
    } const durumlar[] = {
        {"cash movement amount", "12a5x", "SELECT COUNT(*) || '/' || COALESCE(SUM(TUTAR), 0) FROM KASAHRKT",
         [&](const QString& t) {
             accounts::KasaHareketi h;
             h.TARIH = bugun;
             h.HRK_TURU = QLatin1Char('I');
             h.KASAKOD = S("MERKEZ");
             accounts::TFormKasaHrkYaz f(ctx, h);
             f.TUTAR->setText(t);
             f.BtnSakla->click();
         }},
        {"cash movement rate", "4a,5", "SELECT COUNT(*) || '/' || COALESCE(SUM(TUTAR), 0) FROM KASAHRKT",
         [&](const QString& t) {
             accounts::KasaHareketi h;
             h.TARIH = bugun;
             h.HRK_TURU = QLatin1Char('I');
             h.KASAKOD = S("MERKEZ");
             accounts::TFormKasaHrkYaz f(ctx, h);
             f.TUTAR->setText(S("100"));
             f.TL_KURDEGER->setText(t);
             f.BtnSakla->click();
         }},
        {"receipt template VAT rate", "1a0,5b", "SELECT COUNT(*) || '/' || COALESCE(SUM(HSP_KDV_ORAN), 0) FROM MAKBUZTMP",
         [&](const QString& t) {
             accounts::TFormMakbuzTemplate f(ctx, 1);
             f.cxGrid->setCurrentIndex(f.TableBr->index(0, 0));
             f.BtnSecClick();
             f.EditGider->setText(S("1.000"));
             f.EditKdvOran->setText(t);
             f.BtnAktarClick();
             EXPECT_EQ(f.result(), 0);
         }},
        {"parameters: warranty years", "2y", "SELECT COALESCE(GARANTI_SURE, -1) FROM PARAMET",
         [&](const QString& t) {
             TFormParam f(ctx);
             qobject_cast<QLineEdit*>(f.alan(S("PARAMET.GARANTI_SURE")))->setText(t);
             f.BtnKaydet->click();
             EXPECT_EQ(f.result(), 0);
         }},
        {"parameters: order discount", "5,x", "SELECT COALESCE(STOK_ISKONTO, -1) FROM PARAMET",
         [&](const QString& t) {
             TFormParam f(ctx);
             qobject_cast<QLineEdit*>(f.alan(S("PARAMET.STOK_ISKONTO")))->setText(t);
             f.BtnKaydet->click();
         }},
        {"personnel net wage", "12a5x", "SELECT COUNT(*) FROM ISCIUSTA",
         [&](const QString& t) {
             TFormpersonSakla f(ctx, QString(), 1);
             qobject_cast<QLineEdit*>(f.alan(S("ISCI_KOD")))->setText(S("P99"));
             qobject_cast<QLineEdit*>(f.alan(S("ISCI_UCRET_NET")))->setText(t);
             f.BtnSakla->click();
         }},
        {"personnel children", "2,5", "SELECT COUNT(*) FROM ISCIUSTA",
         [&](const QString& t) {
             TFormpersonSakla f(ctx, QString(), 1);
             qobject_cast<QLineEdit*>(f.alan(S("ISCI_KOD")))->setText(S("P99"));
             qobject_cast<QLineEdit*>(f.alan(S("COCUK")))->setText(t);
             f.BtnSakla->click();
         }},
        {"claim km", "12a5x", "SELECT COALESCE(CL_KM, -1) FROM CLAIMM WHERE CL_CLAIMNO = (SELECT MIN(CL_CLAIMNO) FROM CLAIMM)",
         [&](const QString& t) {
             aftersales::TFormClaim2 f(ctx, 2, QString(), claimNo);
             f.alan(S("CL_KM"))->setText(t);
             f.BtnSakla->click();
         }},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        const QString once = deger(S(c.iz)).toString();
        messages.clear();
        c.dene(S(c.yazilan));
        EXPECT_EQ(messages.texts(), QStringList{SayiDegilMesaji(S(c.yazilan))});
        EXPECT_EQ(deger(S(c.iz)).toString(), once);
    }
}

// The opening form prints the company's header, the date and the adviser as
// typed (a code of the personnel list prints its name); a phone holding only
// its area code prints nothing.
TEST_F(FirstDayTest, TheOpeningFormPrintsTheHeaderTheDateAndTheAdviser)
{
    const QString no = deger(S("SELECT MIN(IS_EMRI_NO) FROM ISEMRI")).toString();
    ASSERT_FALSE(no.isEmpty());
    const QString cari = deger(S("SELECT CARI_KOD FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toString();
    db.exec(S("UPDATE CARI SET TEL1 = NULL WHERE CARI_KOD = :C"), {{S("C"), cari}});
    struct Durum {
        const char* yazilan;
        const char* basilan;
    } const durumlar[] = {{"Ahmet Usta", "Servis Danışmanı : Ahmet Usta"}, {"P002", "Servis Danışmanı : Elif Şahin"}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.yazilan);
        db.exec(S("UPDATE ISEMRI SET ARAC_TESLIM_ALAN = :A WHERE IS_EMRI_NO = :N"), {{S("A"), S(d.yazilan)}, {S("N"), no}});
        const workshop::IsEmriBaskiVerisi v = workshop::IsEmriBaskiOku(db, no);
        const report::Document doc = report::Render(workshop::IsEmriKapaYaz(1, v));
        const auto metin = [&](const char* ad) {
            const QList<report::LayoutItem> l = doc.find(1, S(ad));
            return l.isEmpty() ? QString() : l.first().text;
        };
        EXPECT_EQ(metin("FIRMA"), kDemoFirma);
        EXPECT_TRUE(metin("FIRMA_ADRES").contains(S("Sanayi Sitesi"))) << metin("FIRMA_ADRES").toStdString();
        EXPECT_EQ(metin("BASKI_TARIHI"), S("Tarih : ") + bugun.toString(S("dd.MM.yyyy")));
        EXPECT_TRUE(metin("ACILIS_TARIHI").contains(QRegularExpression(S("\\d\\d\\.\\d\\d\\.\\d{4}"))))
            << metin("ACILIS_TARIHI").toStdString();
        EXPECT_EQ(metin("DANISMAN"), S(d.basilan));
        for (const QString& t : doc.texts(1))
            EXPECT_FALSE(t.trimmed().startsWith(S("(")) && t.contains(S(")")) && !t.contains(QRegularExpression(S("\\)\\d"))))
                << t.toStdString();
    }
}

// The A4 invoice: every column caption fits its column in the header's bold
// type, no two columns overlap, and the company block has its address and
// tax number.
TEST_F(FirstDayTest, TheA4InvoiceHeaderFitsAndNamesTheCompany)
{
    const double satisNo = demoIsEmriFaturasi().satisNo();
    ASSERT_GT(satisNo, 0);
    const invoicing::IEFatBaskiVerisi v = invoicing::IEFatBaskiOku(ctx, db, satisNo);
    const report::Document doc = report::Render(invoicing::IEFatA4Raporu(v, false));
    QImage nokta(1, 1, QImage::Format_RGB32);
    nokta.setDotsPerMeterX(int(72 / 0.0254)); // one pixel a point, both ways
    nokta.setDotsPerMeterY(int(72 / 0.0254));
    QList<report::LayoutItem> basliklar;
    for (const report::LayoutItem& it : doc.pages.first().items)
        if (it.bandKind == report::BandKind::ColumnHeader && it.kind == report::ElementKind::Label && !it.text.isEmpty())
            basliklar << it;
    ASSERT_GE(basliklar.size(), 8);
    std::sort(basliklar.begin(), basliklar.end(),
              [](const report::LayoutItem& a, const report::LayoutItem& b) { return a.rect.left() < b.rect.left(); });
    for (int i = 0; i < basliklar.size(); ++i) {
        const report::LayoutItem& b = basliklar.at(i);
        const double genislikMm = QFontMetricsF(report::ToQFont(b.font), &nokta).horizontalAdvance(b.text) * 25.4 / 72;
        EXPECT_LE(genislikMm, b.rect.width()) << b.text.toStdString();
        if (i + 1 < basliklar.size()) {
            EXPECT_LE(b.rect.right(), basliklar.at(i + 1).rect.left()) << b.text.toStdString();
        }
    }
    const QString sayfa = doc.texts(1).join(S(" | "));
    EXPECT_TRUE(sayfa.contains(S("Sanayi Sitesi 1. Cadde No: 1"))) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(S("V.N. : 2950123456"))) << sayfa.toStdString();
}

// Runs `adim` on the modal window that `ac` opens, while it is open; a window
// that does not close by itself is closed after it.
void modalda(const std::function<void()>& ac, const std::function<void(QWidget*)>& adim)
{
    QTimer::singleShot(0, [adim] {
        QWidget* w = QApplication::activeModalWidget();
        if (!w) {
            ADD_FAILURE() << "no window opened";
            return;
        }
        adim(w);
        if (w->isVisible())
            if (auto* d = qobject_cast<QDialog*>(w))
                d->reject();
    });
    ac();
}

// A window the road did not expect (a picker, a question of the platform)
// fails the test and is closed once it has stayed on top for many turns of
// the event loop, so that the road never waits for a hand.
class Bekci : public QObject {
public:
    Bekci()
    {
        connect(&zamanlayici, &QTimer::timeout, this, [this] {
            QWidget* w = QApplication::activeModalWidget();
            if (w != son) {
                son = w;
                tur = 0;
                return;
            }
            if (w && ++tur > 5000) {
                ADD_FAILURE() << "an unexpected window stayed open: " << w->objectName().toStdString();
                if (auto* d = qobject_cast<QDialog*>(w))
                    d->reject();
                else
                    w->close();
            }
        });
        zamanlayici.start(0);
    }
    QTimer zamanlayici;
    QPointer<QWidget> son;
    int tur = 0;
};

template <typename T>
T* pencere(QWidget* w, const char* ne)
{
    auto* f = qobject_cast<T*>(w);
    if (!f)
        ADD_FAILURE() << ne << " did not open, " << (w ? w->objectName().toStdString() : std::string("nothing")) << " did";
    return f;
}

// A service adviser's first day through the windows, as a user walks it: a
// new stock card, a new customer, a new vehicle, its work order with that
// customer as owner, the part issued and a labour line picked at the parts
// counter, the work order closed and invoiced, the voucher in the accounting
// window and the customer's statement.
TEST_F(FirstDayTest, TheRoadThroughTheWindows)
{
    SetProgramStartHook([](const ProgramStart&) { return true; });
    Bekci bekci;
    TAnaForm w(ctx);
    w.user_view();
    w.resize(1366, 768);
    w.show();
    const QString parca = S("YOL-0001"), cari = S("120.090"), sase = S("VF1YOL0000000001"), plaka = S("34YOL90"),
                  muhKod = S("120.001.090");
    const auto mesajlar = [&] { return messages.texts().join(S(" | ")).toStdString(); };
    // With TORNALY_LOOK_DIR set, each window is saved as the user sees it.
    const QString bakDizin = qEnvironmentVariable("TORNALY_LOOK_DIR");
    int bakSira = 0;
    const auto bak = [&](QWidget* p, const char* ad) {
        if (bakDizin.isEmpty() || !p)
            return;
        QCoreApplication::processEvents();
        p->grab().save(QDir(bakDizin).filePath(S("yol-%1-%2.png").arg(++bakSira, 2, 10, QLatin1Char('0')).arg(S(ad))));
    };
    bak(&w, "ana-pencere");
    // A question as the running program asks it, saved as the user sees it over `ust`,
    // then answered "Hayır".
    const auto soruyaBak = [&](QWidget* ust, const QString& soru, const char* ad) {
        if (bakDizin.isEmpty())
            return;
        QTimer::singleShot(0, [&, ad] {
            if (auto* kutu = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                bak(kutu, ad);
                kutu->reject();
            }
        });
        ust->activateWindow();
        WidgetMessageService().show(MsgIcon::Confirmation, soru, MsgYes | MsgNo, MsgNo, {});
    };
    // A previewed document: kept for the checks and, when looking, shown in the preview window.
    const auto onizlemeyeBak = [&](const report::Document& d, const char* ad) {
        if (bakDizin.isEmpty())
            return;
        report::TFormOnizleme p(d);
        p.resize(1000, 760);
        p.show();
        bak(&p, ad);
    };

    // 1. "Y.P. Stok" -> "Kopyala": the stock card, copied from the demo's oil filter, so that
    // it takes the demo card's account codes (the card shows no fields for them).
    const QString kaynak = S("90915-YZZD4");
    modalda([&] { w.triggerCommand(S("BtnYPStok")); },
            [&](QWidget* m) {
                auto* liste = pencere<stock::TFormStokBr>(m, "stock list");
                if (!liste)
                    return;
                QTest::keyClicks(liste->EditKod, kaynak);
                QTest::keyClick(liste->EditKod, Qt::Key_Return);
                EXPECT_EQ(liste->deger(S("STOK_KOD_NO")).toString(), kaynak);
                modalda([&] { liste->BtnKopyala->click(); },
                        [&](QWidget* k) {
                            auto* kart = pencere<stock::TFormStokSakla>(k, "stock card");
                            if (!kart)
                                return;
                            EXPECT_EQ(kart->EditParcaNo->text(), kaynak);
                            kart->EditParcaNo->setText(parca);
                            kart->EditStokAdiTr->setText(S("Yol Yağ Filtresi"));
                            for (const char* fiyat : {"SAT_FYT_TL", "SAT_FYT_DOVIZ"})
                                if (QLineEdit* e = kart->fiyatKutulari.value(S(fiyat)))
                                    e->setText(S("250"));
                            bak(kart, "stok-karti");
                            kart->BtnKaydet->click();
                        });
            });
    const double stokNo = deger(S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :P"), {{S("P"), parca}}).toDouble();
    ASSERT_GT(stokNo, 0) << mesajlar();
    for (const char* kolon : {"MUH_A", "MUH_S", "MUH_IADE_A", "MUH_IADE_S", "MUH_ISK_A", "MUH_ISK_S", "MUH_KDV_A",
                              "MUH_KDV_S", "MUH_GRSAT", "MUH_GRSATISK"}) {
        const QString sql = S("SELECT %1 FROM STOK WHERE STOK_KOD_NO = :P").arg(S(kolon));
        EXPECT_EQ(deger(sql, {{S("P"), parca}}).toString(), deger(sql, {{S("P"), kaynak}}).toString()) << kolon;
        EXPECT_FALSE(deger(sql, {{S("P"), parca}}).toString().isEmpty()) << kolon;
    }

    // 2. "Cari" -> "Yeni": the customer.
    modalda([&] { w.triggerCommand(S("BtnCari")); },
            [&](QWidget* m) {
                auto* liste = pencere<accounts::TFormCariBr>(m, "customer list");
                if (!liste)
                    return;
                modalda([&] { liste->BtnYeni->click(); },
                        [&](QWidget* k) {
                            auto* kart = pencere<accounts::TFormCariSakla>(k, "customer card");
                            if (!kart)
                                return;
                            kart->setText(S("CARI_KOD"), cari);
                            kart->setText(S("FIRMA_ADI"), S("Yolcu Müşteri"));
                            kart->setText(S("ILI"), S("KONYA"));
                            kart->ILIExit();
                            QTest::keyClicks(kart->alan(S("TEL3")), S("5321112233"));
                            QTest::keyClicks(kart->alan(S("KIMLIKNO")), S("10000000146"));
                            // "Seç" beside "Muhasebe Kodu": a new account of its own under the customers'.
                            modalda([&] { kart->BtnMuhKod->click(); },
                                    [&](QWidget* h) {
                                        auto* plan = pencere<accounting::TFormHesapSec>(h, "account picker");
                                        if (!plan)
                                            return;
                                        plan->EditKod->setText(S("120.001"));
                                        plan->EditKodEnter();
                                        modalda([&] { plan->BtnYeni->click(); },
                                                [&](QWidget* y) {
                                                    auto* hesap = pencere<accounting::TFormHesapKarti>(y, "account card");
                                                    if (!hesap)
                                                        return;
                                                    hesap->EditTali->setText(S("090"));
                                                    hesap->EditHesapAdi->setText(S("Yolcu Müşteri"));
                                                    bak(hesap, "hesap-karti");
                                                    hesap->BtnSakla->click();
                                                });
                                        const QModelIndexList bulunan = plan->cxGrid->model()->match(
                                            plan->cxGrid->model()->index(0, 0), Qt::DisplayRole, muhKod, 1, Qt::MatchExactly);
                                        if (bulunan.isEmpty()) {
                                            ADD_FAILURE() << "the new account is not listed";
                                            return;
                                        }
                                        plan->cxGrid->setCurrentIndex(bulunan.first());
                                        plan->BtnSec->click();
                                    });
                            EXPECT_EQ(kart->text(S("MUH_KOD")), muhKod);
                            bak(kart, "cari-kart");
                            kart->BtnSaklaClick();
                        });
                // The list shows the new customer without being reopened by hand.
                QCoreApplication::processEvents();
                EXPECT_TRUE(liste->selectKod(cari));
                bak(liste, "cari-listesi");
            });
    ASSERT_EQ(deger(S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = :C"), {{S("C"), cari}}).toInt(), 1) << mesajlar();
    EXPECT_EQ(deger(S("SELECT ILCE_SAYISI FROM (SELECT COUNT(*) AS ILCE_SAYISI FROM ILCE WHERE ILCE_KOD = 42) X")).toInt(), 31);
    EXPECT_EQ(deger(S("SELECT MUH_KOD FROM CARI WHERE CARI_KOD = :C"), {{S("C"), cari}}).toString(), muhKod);

    // 3. "Kartlar" -> "Araç Tanımları" -> "Yeni": the vehicle.
    const QString model = deger(S("SELECT MIN(ARC_MODEL_KODU) FROM MODEL")).toString();
    ASSERT_FALSE(model.isEmpty());
    modalda([&] { w.triggerCommand(S("AracTanimlari1")); },
            [&](QWidget* m) {
                auto* liste = pencere<workshop::TFormAracBr>(m, "vehicle list");
                if (!liste)
                    return;
                modalda([&] { liste->BtnYeni->click(); },
                        [&](QWidget* k) {
                            auto* kart = pencere<workshop::TFormAracSakla>(k, "vehicle card");
                            if (!kart)
                                return;
                            kart->row().insert(S("ARC_MODEL_KODU"), model);
                            // Typed as a user types, so that the card sees its fields changed.
                            for (const auto& [kolon, metin] : {std::pair{S("SASE_NO"), sase}, std::pair{S("PLAKA"), plaka},
                                                               std::pair{S("ARC_MODEL_TRH"), QString::number(bugun.year())}}) {
                                QLineEdit* e = kart->Panel->editor(kolon);
                                e->selectAll();
                                e->insert(metin);
                            }
                            bak(kart, "arac-karti");
                            kart->BtnSakla->click();
                        });
            });
    ASSERT_EQ(deger(S("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = :S"), {{S("S"), sase}}).toInt(), 1) << mesajlar();

    // 4. "Stok Fişleri" -> "Dönem Başı  Devir": the new part's opening stock in the main depot.
    w.triggerCommand(S("TileStokFisleri"));
    auto* fisler = acikPencere<stock::TFormStokFisBak>(&w);
    ASSERT_TRUE(fisler);
    fisler->MenuTip->findChild<QAction*>(S("YeniFisD"))->trigger();
    stock::TFormStkFis* stokFisi = fisler->sonPencere();
    ASSERT_TRUE(stokFisi) << mesajlar();
    stokFisi->EditAra->setText(parca);
    stokFisi->EditAraEnter();
    stokFisi->StokEkle();
    ASSERT_EQ(stokFisi->GridSatir->rowCount(), 1) << mesajlar();
    stokFisi->GridSatir->item(0, 3)->setText(S("4"));
    stokFisi->CmbGirDepo->setCurrentIndex(stokFisi->CmbGirDepo->findData(workshop::AnaDepoKodu()));
    stokFisi->EditAciklama1->setText(S("Açılış stoku"));
    bak(stokFisi, "stok-fisi");
    stokFisi->BtnSakla->click();
    EXPECT_DOUBLE_EQ(deger(S("SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :S"), {{S("S"), stokNo}}).toDouble(), 4.0)
        << mesajlar();
    fisler->Yenile();
    bak(fisler, "stok-fisleri");
    fisler->close();

    // 5. "Araç Ruhsat": the new vehicle gets its owner, the new customer, picked from the list.
    w.triggerCommand(S("BtnAracRuhsat"));
    auto* ruhsat = acikPencere<workshop::TFrmBeyanList>(&w);
    ASSERT_TRUE(ruhsat);
    ruhsat->EdSase->setText(sase);
    QTest::keyClick(ruhsat->EdSase, Qt::Key_Return);
    ASSERT_TRUE(ruhsat->locate(S("SASE_NO"), sase));
    modalda([&] { ruhsat->BtnDuzenle->click(); },
            [&](QWidget* m) {
                auto* beyan = pencere<workshop::TFormBeyan>(m, "registration form");
                if (!beyan)
                    return;
                modalda([&] { beyan->BtnCariSec->click(); },
                        [&](QWidget* k) {
                            auto* liste = pencere<accounts::TFormCariBr>(k, "customer picker");
                            if (!liste)
                                return;
                            QTest::keyClicks(liste->EditKod, cari);
                            QTest::keyClick(liste->EditKod, Qt::Key_Return);
                            EXPECT_TRUE(liste->selectKod(cari));
                            liste->BtnSec->click();
                        });
                bak(beyan, "arac-ruhsat");
                beyan->BtnKaydet->click();
                beyan->BtnKapat->click();
            });
    ASSERT_EQ(deger(S("SELECT CARI_KOD FROM ARAC WHERE SASE_NO = :S"), {{S("S"), sase}}).toString(), cari) << mesajlar();
    ruhsat->close();

    // 6. "İşemri Aç": the vehicle's plate finds it, and its owner comes with it.
    w.triggerCommand(S("BtnIsemriAc"));
    auto* isEmri = acikPencere<workshop::TFormIsEmri>(&w);
    ASSERT_TRUE(isEmri);
    ASSERT_TRUE(isEmri->Kart.giriste());
    QTest::keyClicks(isEmri->EdPlaka, plaka);
    QTest::keyClick(isEmri->EdPlaka, Qt::Key_Return);
    EXPECT_EQ(isEmri->EdCariKod->text(), cari) << mesajlar();
    EXPECT_EQ(isEmri->LblCariAdi->text(), S("Yolcu Müşteri"));
    isEmri->CbTip->setCurrentIndex(isEmri->CbTip->findData(S("B")));
    isEmri->EdKm->setText(S("1.250"));
    // "Trf. Çıkış Trh": the vehicle went on the road this month.
    isEmri->DtTrfCikis->setDate(QDate(bugun.year(), bugun.month(), 1));
    bak(isEmri, "is-emri");
    isEmri->BtnSakla->click();
    const QString no = isEmri->EdIsEmriNo->text().trimmed();
    ASSERT_FALSE(no.isEmpty()) << mesajlar();
    EXPECT_EQ(deger(S("SELECT CARI_KOD FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toString(), cari) << mesajlar();
    EXPECT_EQ(deger(S("SELECT SASI_NO FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toString(), sase);
    EXPECT_DOUBLE_EQ(deger(S("SELECT KM FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toDouble(), 1250.0);
    isEmri->close();

    // 7. "İ.E Yedek Parça": the new part issued; "İşçilik Seç" brings the parts of a labour.
    w.triggerCommand(S("BtnIEYedekParca"));
    auto* yp = acikPencere<workshop::TFormIsDetay>(&w);
    ASSERT_TRUE(yp);
    yp->EdAra->setText(no);
    QTest::keyClick(yp->EdAra, Qt::Key_Return);
    ASSERT_EQ(yp->Belge.no(), no);
    yp->BtnDuzenle->click();
    yp->EdStokAra->setText(parca);
    QTest::keyClick(yp->EdStokAra, Qt::Key_Return);
    ASSERT_GT(yp->GridStok->rowCount(), 0) << mesajlar();
    yp->GridStok->setCurrentCell(0, 0);
    yp->GridStokDblClick();
    ASSERT_EQ(yp->GridParca->rowCount(), 1) << mesajlar();
    yp->GridParca->item(0, workshop::TFormIsDetay::K_STOK_MIKTAR)->setText(S("2"));
    yp->GridParca->item(0, workshop::TFormIsDetay::K_TESLIM_MIKTAR)->setText(S("2"));
    bak(yp, "yedek-parca");
    yp->BtnKaydet->click();
    EXPECT_DOUBLE_EQ(deger(S("SELECT SUM(VERILEN_MIKTAR) FROM ISEAYRIN WHERE ISEMRI_NO = :N AND STOK_NO = :S"),
                           {{S("N"), no}, {S("S"), stokNo}})
                         .toDouble(),
                     2.0)
        << mesajlar();
    const QString frt = deger(S("SELECT MIN(FRT_KODU) FROM FRT WHERE MODEL_KODU = 'ZZ' AND KLEIM_TURU = 'A'")).toString();
    ASSERT_FALSE(frt.isEmpty());
    yp->BtnDuzenle->click();
    // "&İşçilik Seç" opens "Arızaya Göre Yedek Parça"; its "Seç" picks the labour from the
    // labour list. The labour has no parts list, so no line comes; the labour line itself is
    // typed on the closing form.
    modalda([&] { yp->BtnIscilikSec->click(); },
            [&](QWidget* m) {
                auto* secim = pencere<workshop::TFormSecFrt>(m, "labour parts picker");
                if (!secim)
                    return;
                modalda([&] { secim->BtnArizaSec->click(); },
                        [&](QWidget* m2) {
                            auto* liste = pencere<workshop::TFormFRTBr1>(m2, "labour picker");
                            if (!liste)
                                return;
                            liste->EdKod->setText(frt);
                            liste->EdModel->setText(S("ZZ"));
                            liste->Ara(0);
                            liste->Grid->setCurrentCell(0, 0);
                            bak(liste, "iscilik-secimi");
                            liste->BtnSecClick();
                        });
                EXPECT_EQ(secim->EdAriza->text(), frt);
                secim->BtnSec->click();
            });
    bak(yp, "yedek-parca-iscilik");
    EXPECT_EQ(yp->GridParca->rowCount(), 1) << mesajlar();
    EXPECT_EQ(deger(S("SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = :N"), {{S("N"), no}}).toInt(), 0) << mesajlar();
    yp->BtnVazgec->click();

    // 8. "İş Emri Kapama" from the parts counter: the labour is typed and saved, and the
    // work order is closed.
    modalda([&] { yp->BtnIsEmriKapama->click(); },
            [&](QWidget* m) {
                auto* kapama = pencere<workshop::TFormDispoz>(m, "closing form");
                if (!kapama)
                    return;
                kapama->EditFRT->setText(frt);
                kapama->EditFRTKeyPress();
                ASSERT_GT(kapama->GridFrt->rowCount(), 0) << mesajlar();
                kapama->GridFrt->setCurrentCell(0, 0);
                kapama->FRTEkle();
                kapama->BtnSakla->click();
                EXPECT_EQ(deger(S("SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = :N AND ARIZA_KODU = :K"),
                                {{S("N"), no}, {S("K"), frt}})
                              .toInt(),
                          1)
                    << mesajlar();
                bak(kapama, "kapama");
                messages.answer(MsgYes);
                kapama->btnIsemriKapat->click();
                bak(kapama, "kapandi");
            });
    EXPECT_EQ(deger(S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), no}}).toString(), S("E")) << mesajlar();
    yp->close();

    // 9. "İşemri Fatura" -> "Yeni": the invoice of the work order, typed into its number box and
    // saved. The save asks whether to post it: "Hayır", so that "Fatura A4" prints it; then
    // "Değiştir" and "Sakla" post it with "Evet", and a posted invoice prints no more.
    QList<report::Document> onizlenen;
    report::SetPreviewHook([&](const report::Document& d) { onizlenen << d; });
    double satisNo = 0;
    QString netMetni;
    bool sonraBasilir = true;
    modalda([&] { w.triggerCommand(S("BtnIsemriFatura")); },
            [&](QWidget* m) {
                auto* liste = pencere<invoicing::TFormBrIEFatura>(m, "invoice list");
                if (!liste)
                    return;
                modalda([&] { liste->BitBtnYeni->click(); },
                        [&](QWidget* t) {
                            // "Faturalama Türünü Seç": the work-order invoice, its default.
                            auto* tur = qobject_cast<QDialog*>(t);
                            EXPECT_EQ(t ? t->objectName() : QString(), S("FormFatTur"));
                            if (tur)
                                tur->accept();
                        });
                auto* fatura = acikPencere<invoicing::TFormIEFatura>(liste);
                if (!fatura) {
                    ADD_FAILURE() << "no invoice window";
                    return;
                }
                auto* no1 = fatura->findChild<QLineEdit*>(S("Edit1"));
                QTest::keyClicks(no1, no);
                QTest::keyClick(no1, Qt::Key_Return);
                EXPECT_EQ(fatura->fatura().satirlar.size(), 2) << mesajlar();
                bak(fatura, "fatura");
                messages.clear();
                messages.answer(MsgNo);
                fatura->findChild<QPushButton*>(S("BtnSAKLA"))->click();
                EXPECT_EQ(messages.texts(), QStringList{S("Muhasebe Kaydı Yapılsın mı?")});
                soruyaBak(fatura, S("Muhasebe Kaydı Yapılsın mı?"), "fatura-muhasebe-sorusu");
                satisNo = fatura->fatura().satisNo();
                netMetni = fatura->findChild<QLabel*>(S("DBTextNET_TUTAR"))->text();
                bak(fatura, "fatura-saklandi");
                EXPECT_EQ(deger(S("SELECT COALESCE(FIS_NO, 0) FROM SERFAT WHERE SATIS_NO = :S"), {{S("S"), satisNo}}).toDouble(), 0);
                auto* a4 = fatura->findChild<QPushButton*>(S("btnFatA4"));
                EXPECT_TRUE(a4->isEnabled());
                onizlenen.clear();
                a4->click();
                EXPECT_EQ(onizlenen.size(), 1) << mesajlar();
                if (!onizlenen.isEmpty())
                    onizlemeyeBak(onizlenen.first(), "fatura-a4-onizleme");
                // "Değiştir", then "Sakla" and "Evet": the voucher is made.
                fatura->findChild<QPushButton*>(S("BtnEdit"))->click();
                messages.clear();
                messages.answer(MsgYes);
                fatura->findChild<QPushButton*>(S("BtnSAKLA"))->click();
                EXPECT_EQ(messages.texts(), QStringList{S("Muhasebe Kaydı Yapılsın mı?")});
                bak(fatura, "fatura-muhasebelesti");
                sonraBasilir = a4->isEnabled() || fatura->findChild<QWidget*>(S("BtnFATKES"))->isEnabled();
                fatura->close();
                // Back in the list, the new invoice heads it.
                liste->listele();
                EXPECT_EQ(liste->TableBr->satisNo(0), satisNo);
                bak(liste, "fatura-listesi");
            });
    report::SetPreviewHook({});
    ASSERT_GT(satisNo, 0) << mesajlar();
    EXPECT_FALSE(sonraBasilir) << "a posted invoice is printed no more";
    ASSERT_EQ(onizlenen.size(), 1);
    if (!bakDizin.isEmpty())
        report::WritePdf(onizlenen.first(), QDir(bakDizin).filePath(S("yol-fatura-a4.pdf")));
    const QVariantMap sn{{S("S"), satisNo}};
    EXPECT_EQ(deger(S("SELECT IS_EMRI_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), no);
    EXPECT_EQ(deger(S("SELECT CARI_KOD FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), cari);
    // What was entered: two of the part at 250 and the labour line at its card's price, 20 % VAT.
    const double iscilik = deger(S("SELECT SUM(GER_TUT) FROM SERFATDT WHERE SATIS_NO = :S AND PARCA_ISCILIK <> 'P'"), sn).toDouble();
    const double parcaTutari = deger(S("SELECT SUM(GER_TUT) FROM SERFATDT WHERE SATIS_NO = :S AND PARCA_ISCILIK = 'P'"), sn).toDouble();
    EXPECT_NEAR(parcaTutari, 500.0, 0.001);
    const double netTutar = deger(S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble();
    EXPECT_NEAR(netTutar, (parcaTutari + iscilik) * 1.2, 0.01);
    EXPECT_EQ(netMetni, FormatMoney(netTutar, S(",0.00")));
    // The A4 invoice "Fatura A4" previewed, as the print layer laid it out.
    {
        const QString sayfa = onizlenen.first().texts(1).join(S(" | "));
        EXPECT_TRUE(sayfa.contains(FormatMoney(netTutar, S(",0.00")))) << sayfa.toStdString();
        EXPECT_TRUE(sayfa.contains(S("Yol Yağ Filtresi"))) << sayfa.toStdString();
    }

    // 10. "Muhasebe": the newest voucher is the invoice's, balanced, its lines as the invoice's total.
    const double fis = deger(S("SELECT FIS_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble();
    ASSERT_GT(fis, 0) << mesajlar();
    w.triggerCommand(S("BtnMuhasebe"));
    auto* muhasebe = acikPencere<accounting::TFormMuhFisBr>(&w);
    ASSERT_TRUE(muhasebe);
    EXPECT_EQ(muhasebe->seciliFisNo(), fis);
    bak(muhasebe, "muhasebe");
    double borc = 0, alacak = 0;
    QAbstractItemModel* satirlar = muhasebe->GridSatir->model();
    for (int r = 0; r < satirlar->rowCount(); ++r) {
        double b = 0, a = 0;
        EXPECT_TRUE(ParseMoney(satirlar->index(r, 3).data().toString(), &b) || satirlar->index(r, 3).data().isNull());
        EXPECT_TRUE(ParseMoney(satirlar->index(r, 4).data().toString(), &a) || satirlar->index(r, 4).data().isNull());
        borc += b;
        alacak += a;
    }
    EXPECT_NEAR(borc, netTutar, 0.001);
    EXPECT_NEAR(alacak, netTutar, 0.001);
    muhasebe->close();

    // 11. "Cari" -> "Cari Hareketleri İzle": the invoice is the customer's one debt; "Ekstre" prints it.
    report::SetPreviewHook([&](const report::Document& d) { onizlenen << d; });
    onizlenen.clear();
    modalda([&] { w.triggerCommand(S("BtnCari")); },
            [&](QWidget* m) {
                auto* liste = pencere<accounts::TFormCariBr>(m, "customer list");
                if (!liste)
                    return;
                QTest::keyClicks(liste->EditKod, cari);
                QTest::keyClick(liste->EditKod, Qt::Key_Return);
                if (!liste->selectKod(cari)) {
                    ADD_FAILURE() << "the customer is not listed";
                    return;
                }
                modalda([&] { liste->BtnHareketIzle->click(); },
                        [&](QWidget* h) {
                            auto* hareket = pencere<accounts::TFormCariHrk>(h, "statement window");
                            if (!hareket)
                                return;
                            bak(hareket, "cari-hareketleri");
                            EXPECT_EQ(hareket->gosterilen().size(), 1);
                            EXPECT_EQ(hareket->GridTop->item(0, 0)->text(), FormatMoney(netTutar, S(",0.00")));
                            EXPECT_EQ(hareket->GridTop->item(0, 1)->text(), FormatMoney(0, S(",0.00")));
                            EXPECT_EQ(hareket->GridTop->item(0, 2)->text(), FormatMoney(netTutar, S(",0.00")));
                            EXPECT_EQ(hareket->GridTop->horizontalHeaderItem(2)->text(), accounts::BakiyeBasligi(netTutar));
                            // "Cari Ekstre Yazdır" with "Ön İzleme" chosen: the statement's preview.
                            hareket->RGYazim->setCurrentText(S("Ön İzleme"));
                            EXPECT_EQ(hareket->RGYazim->currentText(), S("Ön İzleme"));
                            messages.clear();
                            hareket->BtnEkstre->click();
                            EXPECT_TRUE(messages.texts().isEmpty()) << mesajlar();
                            if (!onizlenen.isEmpty())
                                onizlemeyeBak(onizlenen.first(), "ekstre-onizleme");
                        });
            });
    report::SetPreviewHook({});
    ASSERT_EQ(onizlenen.size(), 1) << mesajlar();
    const QString ekstre = onizlenen.first().texts(1).join(S(" | "));
    EXPECT_TRUE(ekstre.contains(S("Yolcu Müşteri"))) << ekstre.toStdString();
    EXPECT_TRUE(ekstre.contains(FormatMoney(netTutar, S(",0.00")))) << ekstre.toStdString();
    if (!bakDizin.isEmpty())
        report::WritePdf(onizlenen.first(), QDir(bakDizin).filePath(S("yol-ekstre.pdf")));
    for (const QString& t : messages.texts())
        EXPECT_FALSE(t.contains(S("Eksik Muhasebe Kodları")) || t.contains(S("Dengesiz"))) << t.toStdString();

    // 12. "Kartlar" -> "Garanti Talep": the demo's approved claim; its claim type drops down
    // the demo's claim types.
    modalda([&] { w.triggerCommand(S("GarantiTalep1")); },
            [&](QWidget* m) {
                auto* liste = pencere<aftersales::TFormClaimBr>(m, "claim list");
                if (!liste)
                    return;
                if (liste->rowCount() == 0) {
                    ADD_FAILURE() << "the demo's approved claim is not listed";
                    return;
                }
                liste->Grid->setCurrentIndex(liste->Grid->model()->index(0, 0));
                bak(liste, "garanti-talepleri");
                modalda([&] { liste->BtnDuzenle->click(); },
                        [&](QWidget* k) {
                            auto* claim = pencere<aftersales::TFormClaim2>(k, "claim form");
                            if (!claim)
                                return;
                            QComboBox* tip = claim->kodListesi(S("CL_GARTIP"));
                            EXPECT_EQ(tip->currentText(), S("STD"));
                            EXPECT_EQ(tip->count(), 2);
                            bak(claim, "garanti-talep");
                            tip->showPopup();
                            bak(tip->view()->window(), "garanti-talep-kleym-tipleri");
                            tip->hidePopup();
                        });
            });
    SetProgramStartHook({});
}

} // namespace
