#include "settings/Settings.h"
#include "BaslikTikla.h"
#include "InvoiceFixture.h"
#include "aftersales/calls/forms/ServisAramaPer.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "browse/BrowseFiltre.h"
#include "controls/SayiAlani.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "invoicing/dialogs/YanFormlar.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "invoicing/numbering/FatNo.h"
#include "invoicing/workorder/IEFatListe.h"
#include "invoicing/workorder/forms/IEFatBak.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/workorders/forms/IEBr.h"
#include "mainwindow/EntryPoints.h"
#include "invoicing/workorder/forms/BrIEFatura.h"
#include "accounts/plans/OdePlanBr.h"
#include "invoicing/dialogs/FatTur.h"
#include "testsupport/DugmeMetinleri.h"
#include <QTimer>
#include "invoicing/print/IEFatListeYaz.h"
#include "history/ChLogBr.h"
#include "report/ReportEngine.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QScopeGuard>
#include <QStyleOptionFrame>
#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QTest>

#include <QDateEdit>
#include <functional>
#include <numeric>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;

// The dispositions' "İş Emri Fatura" on the fixture's work order: the form
// opens a new invoice of it, the question answered Yes.
void isEmrindenYeniFatura(TFormIEFatura& f, ScriptedMessages& messages)
{
    f.ieno = S("W000001");
    f.ieFYili = 2025;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    ASSERT_TRUE(f.yenikayit);
}

// The column of the lines grid whose header reads `baslik`.
int baslikKolonu(const QTableWidget* grid, const char* baslik)
{
    for (int c = 0; c < grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c)->text() == S(baslik))
            return c;
    ADD_FAILURE() << baslik;
    return 0;
}

// Types into a cell of the lines grid as the clerk does: F2, the text, Enter.
void hucreyeYaz(QTableWidget* grid, int r, int c, const QString& text)
{
    grid->setFocus();
    grid->setCurrentCell(r, c);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* editor = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
} // namespace

TEST_F(InvoiceTest, FormFromTheDispositionsBuildsAndSaves)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.ieno = S("W000001");
    f.ieFYili = 2025;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    EXPECT_EQ(messages.texts().first(), S("Bu işemrinin faturası mevcut değil oluşturmak ister misiniz?"));
    ASSERT_EQ(f.fatura().satirlar.size(), 4);
    EXPECT_EQ(f.findChild<QTableWidget*>(S("cxGrid1"))->rowCount(), 4);
    EXPECT_EQ(f.findChild<QLabel*>(S("DBTextNET_TUTAR"))->text(), S("576,00"));
    f.fatura().set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    f.tabloyuDoldur();
    f.findChild<QLineEdit*>(S("DBEditFAT_NO"))->setText(S("A000001"));
    // The date edit carries the invoice date into the save.
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    f.show();
    f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(f.yenikayit);
    EXPECT_FALSE(f.findChild<QPushButton*>(S("BtnSAKLA"))->isEnabled());

    // "Müsteri &Arama" shows the work order's call-back dates the save wrote.
    ASSERT_TRUE(f.BtnMusteriArama->isEnabled());
    int aramaSatiri = -1;
    SetModalRunner([&](QDialog& d) {
        if (auto* a = qobject_cast<aftersales::TFormServisAramaPer*>(&d)) {
            aramaSatiri = a->Grid->rowCount();
            EXPECT_EQ(a->Grid->item(0, 2)->text(), S("1 Ay"));
        }
        return int(QDialog::Rejected);
    });
    f.BtnMusteriArama->click();
    SetModalRunner({});
    EXPECT_EQ(aramaSatiri, 1);

    // Opened again from the dispositions: the invoice is shown, no second one started.
    messages.clear();
    TFormIEFatura g(ctx);
    g.ieno = S("W000001");
    g.isEmriIcinAc();
    EXPECT_EQ(messages.texts().value(0), S("[W000001] Bu İşEmrine Fatura Kesilmiş!!!"));
    EXPECT_EQ(g.fatura().satisNo(), f.fatura().satisNo());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1);
}

// A saved invoice whose line figures carry more decimals than the grid
// shows, opened again, changed ("Değiştir", a field typed) and saved: the
// lines keep every figure they were not given, at full precision.
TEST_F(InvoiceTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.ieno = S("W000001");
    f.ieFYili = 2025;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    ASSERT_FALSE(f.fatura().satirlar.isEmpty());
    f.fatura().satirlar[0].BIRIM_FIYAT = 12.34567;
    f.fatura().satirlar[0].MIKTAR = 1.125;
    f.fatura().satirlar[0].ISKONTO = 7.125;
    f.fatura().set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    f.tabloyuDoldur();
    f.findChild<QLineEdit*>(S("DBEditFAT_NO"))->setText(S("A000001"));
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    f.show();
    f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1) << messages.texts().join(S(" | ")).toStdString();
    const int sira = f.fatura().satirlar[0].SIRA;
    f.close();

    messages.clear();
    TFormIEFatura g(ctx);
    g.ieno = S("W000001");
    g.isEmriIcinAc();
    g.show();
    QApplication::setActiveWindow(&g);
    g.findChild<QPushButton*>(S("BtnEdit"))->click();
    auto* belgeNo = g.findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"));
    belgeNo->setFocus();
    QTest::keyClicks(belgeNo, S("GB-9"));
    g.findChild<QPushButton*>(S("BtnSAKLA"))->click();
    EXPECT_EQ(scalar(S("SELECT GARANTI_BELGENO FROM SERFAT")).toString(), S("GB-9"))
        << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap n{{S("R"), sira}};
    EXPECT_DOUBLE_EQ(scalar(S("SELECT BIRIM_FIYAT FROM SERFATDT WHERE SIRA = :R"), n).toDouble(), 12.34567);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT MIKTAR FROM SERFATDT WHERE SIRA = :R"), n).toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(scalar(S("SELECT ISKONTO FROM SERFATDT WHERE SIRA = :R"), n).toDouble(), 7.125);
}

// A new invoice the clerk builds from a work order (F3, its number, Enter):
// Esc, "Kapat" and the close box each ask as the other invoices do before
// it is dropped; "Hayır" keeps it, "Evet" lets it go and nothing is written.
TEST_F(InvoiceTest, EveryWayOutOfAnUnsavedInvoiceAsksFirst)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.SONRAKI_FAT = 0;
    f.show();
    QApplication::setActiveWindow(&f);
    QTest::keyClick(&f, Qt::Key_F3);
    auto* isEmri = f.findChild<QLineEdit*>(S("Edit1"));
    QTest::keyClicks(isEmri, S("W000001"));
    QTest::keyClick(isEmri, Qt::Key_Return);
    ASSERT_EQ(f.fatura().satirlar.size(), 4) << messages.texts().join(S(" | ")).toStdString();
    // The work-order box is emptied whenever it gets the focus again.
    f.findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"))->setFocus();
    isEmri->setFocus();
    EXPECT_EQ(isEmri->text(), QString());
    const QString soru = S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
    HerYoldaSorar(&f, f.findChild<QPushButton*>(S("BtnKapat")), messages, soru, MsgNo);
    EXPECT_EQ(f.fatura().satirlar.size(), 4);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{soru});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);
}

// Outside an invoice being edited, the work-order number box only picks the
// work order to invoice next and the print options only say how to print:
// typed into, they leave nothing unsaved, and Esc closes quietly.
TEST_F(InvoiceTest, ThePickerAndThePrintOptionsLeaveNothingUnsaved)
{
    ctx.Database1 = db;
    for (const char* alan : {"Edit1", "chcboxdvz", "cbplaka", "cbEk"}) {
        SCOPED_TRACE(alan);
        TFormIEFatura f(ctx);
        f.show();
        QWidget* w = f.findChild<QWidget*>(S(alan));
        ASSERT_TRUE(w && w->isEnabled());
        w->setFocus();
        if (qobject_cast<QLineEdit*>(w))
            QTest::keyClicks(w, S("W000001"));
        else
            QTest::keyClick(w, Qt::Key_Space);
        EXPECT_FALSE(f.degisti());
        messages.clear();
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_FALSE(f.isVisible());
    }
}

// The document keys: no key is bound twice; Ctrl+N starts a new invoice as
// F3 does, Ctrl+Delete deletes the current line, Ctrl+S saves; the saved
// invoice closes on Esc without a question.
TEST_F(InvoiceTest, TheDocumentKeysStartDeleteAndSave)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.SONRAKI_FAT = 0;
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(S("; ")).toStdString();
    QTest::keyClick(&f, Qt::Key_N, Qt::ControlModifier);
    ASSERT_TRUE(f.yenikayit);
    auto* isEmri = f.findChild<QLineEdit*>(S("Edit1"));
    EXPECT_EQ(QApplication::focusWidget(), isEmri);
    QTest::keyClicks(isEmri, S("W000001"));
    QTest::keyClick(isEmri, Qt::Key_Return);
    ASSERT_EQ(f.fatura().satirlar.size(), 4) << messages.texts().join(S(" | ")).toStdString();

    auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
    grid->setCurrentCell(0, 3);
    const QString silinen = f.fatura().satirlar[0].PI_KOD;
    QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.fatura().satirlar.size(), 3);
    EXPECT_EQ(grid->rowCount(), 3);
    EXPECT_NE(f.fatura().satirlar[0].PI_KOD, silinen);

    f.findChild<QLineEdit*>(S("DBEditFAT_NO"))->setText(S("A000009"));
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT")), 3);
    EXPECT_FALSE(f.yenikayit);
    messages.clear();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_FALSE(f.isVisible());
}

// "POS ile Ödeme" is offered once the bank voucher is part of the program,
// and opens it with the invoice's amount and the bank plan's bank and
// account; a plan of another type leaves them for the voucher's picker.
TEST_F(InvoiceTest, PosPaymentOpensTheBankVoucherWithThePlansBankAccount)
{
    ctx.Database1 = db;
    Targets().unregister(S("BankaHrkFaturaOdeme"));
    {
        TFormIEFatura kapali(ctx);
        EXPECT_FALSE(kapali.findChild<QAction*>(S("BankaHareketleri"))->isEnabled());
    }
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    db.exec(S("INSERT INTO ODEPLAN (ODE_KOD, ADI, ODE_TIP, HESAP_KOD, HESAP_NO) VALUES "
              "('ZB', 'Ziraat Bankası', 'B', 'ZB', '100'), ('ACIK', 'Açık Hesap', 'A', 'XX', '999')"));
    QStringList istekler;
    RegisterRoutine(S("BankaHrkFaturaOdeme"), [&](const OpenRequest& r) { istekler << r.key; });
    struct Case {
        const char* plan;
        bool dugmeyle; // through "Ö&deme Sekli" rather than the menu item
        QString anahtar;
        QString mesaj;
    };
    const QString satis = QString::number(a.satisNo(), 'f', 0);
    const QVariantMap sn{{S("S"), a.satisNo()}};
    const QString net = QString::number(scalar(S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :S"), sn).toDouble(), 'g', 17);
    const QString fatNo = scalar(S("SELECT FAT_NO FROM SERFAT WHERE SATIS_NO = :S"), sn).toString();
    const QString onu = S("I\tB\tK\t") + net;
    const QString sonu = S("\tM001\t") + fatNo + S("\t") + satis;
    for (const Case& c : {Case{"ZB", true, onu + S("\t100\tZB") + sonu, {}},
                          Case{"ACIK", false, onu + S("\t\t") + sonu, {}},
                          Case{"", false, {}, S("Ödeme yapmadan önce Ödeme Tipini Seçiniz...")}}) {
        db.exec(S("UPDATE SERFAT SET ODE_KOD = :P WHERE SATIS_NO = :S"),
                {{S("P"), *c.plan ? QVariant(S(c.plan)) : QVariant()}, {S("S"), a.satisNo()}});
        istekler.clear();
        messages.clear();
        TFormIEFatura f(ctx);
        f.faturaAc(a.satisNo());
        auto* pos = f.findChild<QAction*>(S("BankaHareketleri"));
        ASSERT_TRUE(pos);
        EXPECT_EQ(pos->text(), S("POS ile Ödeme"));
        EXPECT_TRUE(pos->isEnabled());
        EXPECT_TRUE(f.findChild<QAction*>(S("NakitOdeme"))->isEnabled());
        if (c.dugmeyle)
            f.findChild<QPushButton*>(S("BtnOdeme"))->click();
        else
            pos->trigger();
        EXPECT_EQ(istekler, c.anahtar.isEmpty() ? QStringList{} : QStringList{c.anahtar}) << c.plan;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.plan;
    }
    Targets().unregister(S("BankaHrkFaturaOdeme"));
}

// A user who may only print invoices opens one for change: every command
// that would change its lines or its account is refused and changes nothing.
TEST_F(InvoiceTest, InvoicePrintingOnlyUserIsRefusedEveryChange)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    SessionContext k = ctx;
    k.AktifKullanici.iefatura = S("K");
    TFormIEFatura f(k);
    f.faturaAc(a.satisNo());
    f.findChild<QPushButton*>(S("BtnEdit"))->click();
    ASSERT_TRUE(f.yenikayit);
    const auto iskontolar = [&] {
        QList<double> r;
        for (const IEFatSatir& s : f.fatura().satirlar)
            r << s.ISKONTO;
        return r;
    };
    const QList<double> once = iskontolar();
    struct Case {
        const char* ad;
        std::function<void()> yap;
        QString mesaj;
    };
    const QList<Case> cases{
        {"line discount typed", [&] { f.findChild<QTableWidget*>(S("cxGrid1"))->item(0, 6)->setText(S("50")); },
         S("Yalnız fatura kesme yetkiniz var!")},
        {"Satir.Isk.Uygula",
         [&] {
             f.findChild<QLineEdit*>(S("EditIskonto"))->setText(S("25"));
             f.findChild<QPushButton*>(S("BtnSatirIsk"))->click();
         },
         S("Yalnız fatura kesme yetkiniz var!")},
        {"Yuvarla",
         [&] {
             f.findChild<QLineEdit*>(S("EditYuvarla"))->setText(S("500"));
             f.findChild<QPushButton*>(S("BtnYuvarla"))->click();
         },
         S("Yalnız fatura kesme yetkiniz var!")},
        {"Cari Seç", [&] { f.findChild<QPushButton*>(S("SpeedBKR"))->click(); },
         S("Yalnız fatura kesme yetkiniz vardır!")},
        {"account code typed",
         [&] {
             auto* e = f.findChild<QLineEdit*>(S("DBEditCARI_KOD"));
             e->setText(S("M002"));
             emit e->editingFinished();
         },
         S("Yalnız fatura kesme yetkiniz vardır!")},
    };
    for (const Case& c : cases) {
        messages.clear();
        c.yap();
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(iskontolar(), once) << c.ad;
        EXPECT_EQ(f.fatura().deger(S("CARI_KOD")).toString(), S("M001")) << c.ad;
    }
    EXPECT_EQ(scalar(S("SELECT SUM(ISKONTO) FROM SERFATDT")).toDouble(), std::accumulate(once.begin(), once.end(), 0.0));
}

// The invoice's account code takes a typed code as well as a picked one:
// left with Tab it is looked up and taken as the picker's choice; an unknown
// code is refused with a message, keeps the focus, and the invoice keeps its
// account.
TEST_F(InvoiceTest, AnAccountCodeTypedIsLookedUpOrRefused)
{
    ctx.Database1 = db;
    insert(S("CARI"), {{S("CARI_KOD"), S("M002")}, {S("FIRMA_ADI"), S("İKİNCİ MÜŞTERİ")}});
    TFormIEFatura f(ctx);
    f.ieno = S("W000001");
    f.ieFYili = 2025;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    f.show();
    QApplication::setActiveWindow(&f);
    auto* e = f.findChild<QLineEdit*>(S("DBEditCARI_KOD"));
    const auto yaz = [&](const char* kod) {
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, S(kod));
        QTest::keyClick(e, Qt::Key_Tab);
    };
    yaz("YOK1");
    EXPECT_EQ(messages.lastText(), S("Cari Kodu Bulunamadı: YOK1"));
    EXPECT_EQ(QApplication::focusWidget(), e);
    EXPECT_EQ(f.fatura().deger(S("CARI_KOD")).toString(), S("M001"));
    yaz("M002");
    EXPECT_EQ(f.fatura().deger(S("CARI_KOD")).toString(), S("M002")) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(f.findChild<QLineEdit*>(S("DBEditCARI_AD"))->text(), S("İKİNCİ MÜŞTERİ"));
}

// The cheque/note payment opens the voucher on the invoice and, once the
// voucher is closed, puts the focus back on the lines.
TEST_F(InvoiceTest, TheChequePaymentReturnsToTheLines)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    QStringList istekler;
    RegisterRoutine(S("TFormCSBordroHrk"), [&](const OpenRequest& r) { istekler << r.key; });
    const auto birak = qScopeGuard([] { Targets().unregister(S("TFormCSBordroHrk")); });
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    f.findChild<QLineEdit*>(S("DBEditFAT_NO"))->setFocus();
    auto* cek = f.findChild<QAction*>(S("CekSenetBordrosu"));
    ASSERT_TRUE(cek && cek->isEnabled());
    cek->trigger();
    EXPECT_EQ(istekler, QStringList{S("I\t") + QString::number(a.satisNo(), 'f', 0) + S("\tM001")});
    EXPECT_EQ(QApplication::focusWidget(), f.findChild<QTableWidget*>(S("cxGrid1")));
}

// Payment needs a plan first; a cash plan goes straight to the cash voucher.
TEST_F(InvoiceTest, PaymentWithoutAPlanIsRefused)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    auto* odeme = f.findChild<QPushButton*>(S("BtnOdeme"));
    ASSERT_TRUE(odeme->isEnabled());
    messages.clear();
    odeme->click();
    EXPECT_EQ(messages.lastText(), S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRKM")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR = 'N'")), 0);
}

// A saved invoice takes its payment from its own window: "Ö&deme Sekli" is
// open while the invoice is not being changed and asks for a plan first;
// "Ödeme Planı" stays open too and puts the invoice into change with the
// plan chosen; once that is saved "Ö&deme Sekli" is open again.
TEST_F(InvoiceTest, ASavedInvoicePicksItsPlanAndTakesItsPaymentInItsOwnWindow)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    db.exec(S("INSERT INTO ODEPLAN (ODE_KOD, ADI, ODE_TIP, HESAP_KOD) VALUES ('NK', 'Nakit', 'N', 'MERKEZ')"));
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    f.show();
    auto* odeme = f.findChild<QPushButton*>(S("BtnOdeme"));
    auto* plan = f.findChild<QPushButton*>(S("SpeedOdePlan"));
    auto* sakla = f.findChild<QPushButton*>(S("BtnSAKLA"));
    ASSERT_FALSE(f.yenikayit);
    ASSERT_TRUE(odeme->isEnabled());
    ASSERT_TRUE(plan->isEnabled());
    messages.clear();
    odeme->click();
    EXPECT_EQ(messages.lastText(), S("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));

    QTimer::singleShot(0, [] {
        auto* secici = qobject_cast<accounts::TFormOdePlanBr*>(QApplication::activeModalWidget());
        ASSERT_NE(secici, nullptr);
        EXPECT_TRUE(secici->konumlan(S("NK")));
        secici->btnSelect->click();
    });
    plan->click();
    EXPECT_TRUE(f.yenikayit);
    EXPECT_EQ(f.fatura().deger(S("ODE_KOD")).toString(), S("NK"));
    EXPECT_FALSE(odeme->isEnabled()) << "paid once the change is saved";
    messages.answer(MsgNo);
    sakla->click();
    ASSERT_FALSE(f.yenikayit) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap sn{{S("S"), a.satisNo()}};
    EXPECT_EQ(scalar(S("SELECT ODE_KOD FROM SERFAT WHERE SATIS_NO = :S"), sn).toString(), S("NK"));
    EXPECT_TRUE(odeme->isEnabled());
}

// A customer who owes from before is warned with a beep first.
TEST_F(InvoiceTest, ACustomerWhoOwesIsWarnedWithABeepFirst)
{
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000);
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    messages.clear();
    QList<int> bipler; // the number of messages shown at each beep
    SetIEFatBakiyeBipi([&] { bipler << messages.count(); });
    build(S("W000002"));
    SetIEFatBakiyeBipi({});
    const int uyari = int(messages.texts().indexOf(S("Müşterinin Önceki Bakiyesini Kontrol Ediniz!")));
    ASSERT_GE(uyari, 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(bipler, QList<int>{uyari});
}

// Invoicing without a work order starts a new invoice of the kind chosen,
// asking nothing about a work order's invoice.
TEST_F(InvoiceTest, InvoicingWithoutAWorkOrderStartsANewInvoiceOfTheChosenKind)
{
    ctx.Database1 = db;
    QStringList acilan;
    bool yeni = false;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* f = qobject_cast<TFormIEFatura*>(&d)) {
            yeni = f->yenikayit;
            return int(QDialog::Rejected);
        }
        return int(QDialog::Accepted); // the kind chooser: its default
    });
    IsEmriFaturaKes(ctx, QString(), S("H"), 0);
    SetModalRunner({});
    EXPECT_EQ(acilan, (QStringList{S("FormFatTur"), S("FormIEFatura")}));
    EXPECT_TRUE(yeni);
    EXPECT_FALSE(messages.contains(S("Bu işemrinin faturası mevcut değil oluşturmak ister misiniz?")))
        << messages.texts().join(S(" | ")).toStdString();
}

// A cancelled kind chooser starts no invoice and leaves the invoice window
// open without one, from the list's "Yeni" as from invoicing without a work
// order; nothing is written.
TEST_F(InvoiceTest, ACancelledKindChooserLeavesTheInvoiceWindowOpenWithoutAnInvoice)
{
    ctx.Database1 = db;
    const double sayac = scalar(S("SELECT YENINO FROM NEWSATIS")).toDouble();
    QStringList acilan;
    bool bos = false;
    SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* f = qobject_cast<TFormIEFatura*>(&d))
            bos = !f->yenikayit && f->fatura().baslik.isEmpty();
        return int(QDialog::Rejected); // the chooser: "İptal"
    });
    IsEmriFaturaKes(ctx, QString(), S("H"), 0);
    EXPECT_EQ(acilan, (QStringList{S("FormFatTur"), S("FormIEFatura")}));
    EXPECT_TRUE(bos);

    acilan.clear();
    IEFaturaGoster(ctx, 1, -1);
    SetModalRunner({});
    EXPECT_EQ(acilan, QStringList{S("FormFatTur")});
    TFormIEFatura* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormIEFatura*>(w); g && g->isVisible())
            f = g;
    ASSERT_NE(f, nullptr) << "the window stays open";
    EXPECT_FALSE(f->yenikayit);
    EXPECT_TRUE(f->fatura().baslik.isEmpty());
    f->close();
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM SERFAT")).toInt(), 0);
    EXPECT_EQ(scalar(S("SELECT YENINO FROM NEWSATIS")).toDouble(), sayac);
}

// "Faturalama Türü" and the invoice window read Turkish on every button.
TEST_F(InvoiceTest, TheKindChooserAndTheInvoiceReadTurkishOnEveryButton)
{
    ctx.Database1 = db;
    TFormFatTur secici;
    secici.show();
    EXPECT_EQ(IngilizceDugmeMetinleri(&secici), QStringList());
    const QList<QAbstractButton*> dugmeler = secici.findChildren<QAbstractButton*>();
    QStringList metinler;
    for (const QAbstractButton* b : dugmeler)
        metinler << b->text();
    EXPECT_TRUE(metinler.contains(S("Tamam"))) << metinler.join(S(", ")).toStdString();
    EXPECT_TRUE(metinler.contains(S("İptal"))) << metinler.join(S(", ")).toStdString();
    TFormIEFatura f(ctx);
    f.show();
    EXPECT_EQ(IngilizceDugmeMetinleri(&f), QStringList());
}

TEST_F(InvoiceTest, ListFindsByAccountNameAndPlateAndMovesEInvoicesInBulk)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    const QString ad = a.deger(S("CARI_AD")).toString();
    const QString plaka = scalar(S("SELECT PLAKA_NO FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'")).toString();
    ASSERT_GE(ad.size(), 3);
    struct Case {
        const char* ad;
        QString cariKodAdi, plaka;
        int bulunan;
    };
    const QList<Case> cases{
        {"account code", S("M001"), {}, 1},
        {"part of the name, other case", ad.mid(1, 3).toLower(), {}, 1},
        {"a name of no one", S("ZZZ"), {}, 0},
        {"typed SQL is a value", S("' OR '1'='1"), {}, 0},
        {"plate, other case", {}, plaka.toLower(), plaka.isEmpty() ? 0 : 1},
        {"another plate", {}, S("99XX999"), 0},
    };
    for (const Case& c : cases) {
        IEFatListeFiltre f;
        f.cariKodAdi = c.cariKodAdi;
        f.plaka = c.plaka;
        EXPECT_EQ(IEFatListe(ctx, db, f).size(), c.bulunan) << c.ad;
    }
    db.exec(S("UPDATE SERFAT SET EF_STATU = 1"));
    EXPECT_EQ(EFaturaTopluDurum(db, {a.satisNo()}, 1), 0) << "only invoices ready to send go back";
    EXPECT_EQ(EFaturaTopluDurum(db, {a.satisNo()}, 2), 1);
    EXPECT_EQ(EFaturaTopluDurum(db, {a.satisNo()}, 2), 0);
    EXPECT_EQ(scalar(S("SELECT EF_STATU FROM SERFAT")).toInt(), 2);
}

// The list's e-invoice menu: one invoice keeps its row current; the bulk
// commands change only the listed invoices in the state they move from.
TEST_F(InvoiceTest, EInvoiceMenuCommandsKeepTheRowAndCountTheBulk)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 100);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    db.exec(S("UPDATE SERFAT SET EF_STATU = 1"));
    const auto durum = [&](double no) {
        return scalar(S("SELECT EF_STATU FROM SERFAT WHERE SATIS_NO = :N"), {{S("N"), no}}).toInt();
    };

    TFormIEFatBak l(ctx, 0);
    l.listele();
    auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 2);
    grid->setCurrentCell(1, 0); // newest first: the older invoice
    ASSERT_EQ(l.currentSatisNo(), a.satisNo());
    const auto komut = [&](const char* ad) { l.findChild<QAction*>(S(ad))->trigger(); };
    komut("EFatHazir");
    EXPECT_EQ(durum(a.satisNo()), 2);
    EXPECT_EQ(durum(b.satisNo()), 1);
    EXPECT_EQ(l.currentSatisNo(), a.satisNo()) << "the list comes back on the same invoice";
    komut("EFatHazir");
    EXPECT_EQ(messages.lastText(),
              S("Sadece \"E-Faturaya Tabi\" Statüsündeki Faturaları \"Gönderilmeye Hazır\" hale getirebilirsiniz."));

    // A rejected invoice asks before its number goes; "Hayır" changes nothing.
    db.exec(S("UPDATE SERFAT SET EF_STATU = 5, FAT_NO = 'X1' WHERE SATIS_NO = :N"), {{S("N"), a.satisNo()}});
    messages.answer(MsgNo);
    komut("EFatHazirDegil");
    EXPECT_EQ(messages.lastText(), S("Bu E-Fatura \"İptal\" yada \"Red\" edilmiş. Fatura numarasının silinip yeniden "
                                     "\"Hazır Değil\" duruma getirlmesini ister misiniz?"));
    EXPECT_EQ(durum(a.satisNo()), 5);
    messages.answer(MsgYes);
    komut("EFatHazirDegil");
    EXPECT_EQ(durum(a.satisNo()), 1);
    EXPECT_TRUE(scalar(S("SELECT FAT_NO FROM SERFAT WHERE SATIS_NO = :N"), {{S("N"), a.satisNo()}}).isNull());

    // Bulk, over the list as filtered: the invoice number search leaves one.
    messages.answer(MsgYes);
    komut("EFatTopluHazir");
    EXPECT_EQ(messages.lastText(), S("2 adet E-fatura \"Gönderilmeye Hazır\" hale getirildi."));
    l.findChild<QLineEdit*>(S("EditSATNO"))->setText(QString::number(b.satisNo(), 'f', 0));
    l.listele();
    ASSERT_EQ(grid->rowCount(), 1);
    messages.answer(MsgYes);
    komut("EFatTopluHazirDegil");
    EXPECT_EQ(messages.lastText(), S("1 adet E-Fatura \"Hazır Değil\" olarak ayarlandı."));
    EXPECT_EQ(durum(b.satisNo()), 1);
    EXPECT_EQ(durum(a.satisNo()), 2);
}

// "Kayıt Geçmişi" of the invoice list shows the chosen invoice's history
// with its part and labour lines.
TEST_F(InvoiceTest, ListHistoryShowsTheChosenInvoiceAndItsLines)
{
    ctx.AktifKullanici.diger27 = S("H");
    ctx.AktifKullanici.u_type = S("A");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 100);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));

    TFormIEFatBak l(ctx, 0);
    l.show();
    l.listele();
    auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_GE(grid->rowCount(), 1);
    for (int r = 0; r < grid->rowCount() && l.currentSatisNo() != b.satisNo(); ++r)
        grid->setCurrentCell(r, 0);
    ASSERT_EQ(l.currentSatisNo(), b.satisNo());
    l.findChild<QAction*>(S("KayitGecmisi"))->trigger();
    std::unique_ptr<TFormChLogBr> gecmis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormChLogBr*>(w))
            gecmis.reset(g);
    ASSERT_TRUE(gecmis) << messages.lastText().toStdString();
    EXPECT_EQ(gecmis->windowTitle(), S("İşemri Fatura Geçmiş Listesi"));
    const auto kolon = [](BoundQueryModel* m, const char* ad) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, m->columnOf(S(ad))).data().toString();
        return out;
    };
    const QStringList isEmirleri = kolon(gecmis->TableBr, "IS_EMRI_NO");
    ASSERT_FALSE(isEmirleri.isEmpty());
    EXPECT_EQ(isEmirleri.count(S("W000002")), isEmirleri.size()) << isEmirleri.join(S(",")).toStdString();
    gecmis->dbgridbr->setCurrentIndex(gecmis->TableBr->index(0, 0));
    gecmis->openLines();
    EXPECT_TRUE(kolon(gecmis->QAyr, "PI_KOD").contains(S("BALATA"))) << kolon(gecmis->QAyr, "PI_KOD").join(S(",")).toStdString();
}

TEST_F(InvoiceTest, PreviousAndNextRecordStopAtTheEnds)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 100);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    ASSERT_LT(a.satisNo(), b.satisNo());
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    auto* onceki = f.findChild<QPushButton*>(S("BtnOnceki"));
    auto* sonraki = f.findChild<QPushButton*>(S("BtnSonraki"));
    onceki->click();
    EXPECT_EQ(f.fatura().satisNo(), a.satisNo()) << "nothing below the first";
    sonraki->click();
    EXPECT_EQ(f.fatura().satisNo(), b.satisNo());
    sonraki->click();
    EXPECT_EQ(f.fatura().satisNo(), b.satisNo()) << "nothing above the last";
    onceki->click();
    EXPECT_EQ(f.fatura().satisNo(), a.satisNo());
}

// "Değiştir" on a saved invoice only opens it for change: left untouched it
// closes without a question; a field typed, or a line changed, is asked about.
TEST_F(InvoiceTest, ASavedInvoiceOpenedForChangeAsksOnlyWhenSomethingWasTyped)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    const QString soru = S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        TFormIEFatura f(ctx);
        f.faturaAc(a.satisNo());
        f.show();
        QApplication::setActiveWindow(&f);
        auto* kapat = f.findChild<QPushButton*>(S("BtnKapat"));
        f.findChild<QPushButton*>(S("BtnEdit"))->click();
        ASSERT_TRUE(f.yenikayit) << messages.texts().join(S(" | ")).toStdString();
        messages.clear();
        Birak(&f, d.yol, kapat);
        EXPECT_EQ(messages.texts(), QStringList{});
        EXPECT_FALSE(f.isVisible());
    }
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    f.findChild<QPushButton*>(S("BtnEdit"))->click();
    auto* garanti = f.findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"));
    garanti->setFocus();
    QTest::keyClicks(garanti, S("GB"));
    HerYoldaSorar(&f, f.findChild<QPushButton*>(S("BtnKapat")), messages, soru, MsgNo);
    // Typed back as it was: nothing left unsaved.
    QTest::keyClick(garanti, Qt::Key_Backspace);
    QTest::keyClick(garanti, Qt::Key_Backspace);
    EscSormadanKapatir(&f, messages, "the typing was taken back");
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE GARANTI_BELGENO IS NOT NULL AND GARANTI_BELGENO <> ''")), 0);
}

// A work order typed into "İş emri no" (Enter) or picked with F4 builds a
// new invoice only: a saved invoice opened for change keeps its work order,
// its lines and its number, and its "Yeni Fatura F4" is off.
TEST_F(InvoiceTest, AWorkOrderTypedOrPickedOnASavedInvoiceDoesNotRebuildIt)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 100);
    TFormIEFatura f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    f.faturaAc(a.satisNo());
    f.findChild<QPushButton*>(S("BtnEdit"))->click();
    ASSERT_TRUE(f.yenikayit);
    EXPECT_FALSE(f.findChild<QPushButton*>(S("SpeedButton1"))->isEnabled());
    const QString fatNo = f.fatura().deger(S("FAT_NO")).toString();
    const auto satirlar = f.fatura().satirlar;
    auto* edit1 = f.findChild<QLineEdit*>(S("Edit1"));
    edit1->setFocus();
    QTest::keyClicks(edit1, S("W000002"));
    QTest::keyClick(edit1, Qt::Key_Return);
    int secimler = 0;
    SetModalRunner([&](QDialog&) {
        ++secimler;
        return int(QDialog::Rejected);
    });
    f.findChild<QAction*>(S("YeniKayitIsEmriSec"))->trigger();
    SetModalRunner({});
    EXPECT_EQ(secimler, 0);
    EXPECT_EQ(f.fatura().isEmriNo(), S("W000001"));
    EXPECT_EQ(f.fatura().deger(S("FAT_NO")).toString(), fatNo);
    EXPECT_EQ(f.fatura().satirlar, satirlar);
    EXPECT_EQ(FatNoOku(db).numara(), S("A000002"));
}

// A saved invoice changes its account only once it is being changed: F5
// "Cari Seç" opens no picker on it, so "Ö&deme Sekli" cannot pay another
// account's receipt. While it is changed, F7 "Degistir" does not read the
// stored header back over the one typed.
TEST_F(InvoiceTest, F5ChoosesAnAccountOnlyWhileEditingAndF7KeepsWhatWasTyped)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    auto* cariSec = f.findChild<QAction*>(S("CariSec1"));
    auto* degistir = f.findChild<QAction*>(S("Degistir1"));
    ASSERT_TRUE(cariSec && degistir);
    // A picker that opens is counted and closed (it runs its own loop).
    int secimler = 0;
    QTimer kapatici;
    kapatici.setInterval(10);
    QObject::connect(&kapatici, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++secimler;
            d->reject();
        }
    });
    kapatici.start();
    EXPECT_FALSE(cariSec->isEnabled());
    EXPECT_TRUE(degistir->isEnabled());
    QTest::keyClick(&f, Qt::Key_F5);
    f.SpeedBKRClick();
    EXPECT_EQ(secimler, 0) << "no account picker on a saved invoice";
    EXPECT_FALSE(f.yenikayit);
    EXPECT_EQ(f.fatura().deger(S("CARI_KOD")).toString(), S("M001"));

    f.findChild<QPushButton*>(S("BtnEdit"))->click();
    ASSERT_TRUE(f.yenikayit);
    EXPECT_TRUE(cariSec->isEnabled());
    EXPECT_FALSE(degistir->isEnabled());
    auto* garanti = f.findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"));
    garanti->setFocus();
    QTest::keyClicks(garanti, S("GB"));
    QTest::keyClick(&f, Qt::Key_F7);
    f.BtnEditClick();
    EXPECT_EQ(garanti->text(), S("GB"));
}

// "Cari Seç" dates the invoice by the account's payment days, whatever due
// date it had; leaving the invoice date or the due date applies the header's
// rule at once: a due date before the invoice date becomes the invoice date
// plus the days, a later one is kept.
TEST_F(InvoiceTest, TheAccountsPaymentDaysDateTheInvoiceOnChoiceAndOnLeavingTheDates)
{
    ctx.Database1 = db;
    db.exec(S("UPDATE CARI SET VADEGUN = 30"));
    TFormIEFatura f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(f.yeniFatura(0));
    auto* tarihEdit = f.findChild<QDateEdit*>(S("DBDateTARIH"));
    auto* vadeEdit = f.findChild<QDateEdit*>(S("DBDateVADE_TRH"));
    auto* fatNo = f.findChild<QLineEdit*>(S("DBEditFAT_NO"));
    const QDate tarih = tarihEdit->date();
    vadeEdit->setDate(tarih.addDays(90));
    f.cariAta(S("M001"));
    EXPECT_EQ(Query::toDate(f.fatura().deger(S("VADE_TRH"))), tarih.addDays(30));
    EXPECT_EQ(vadeEdit->date(), tarih.addDays(30));

    const auto birak = [&](QDateEdit* e, const QDate& d) {
        e->setFocus();
        e->setDate(d);
        fatNo->setFocus();
        QApplication::processEvents();
    };
    const QDate sonra = tarih.addDays(40); // after the due date shown
    birak(tarihEdit, sonra);
    EXPECT_EQ(vadeEdit->date(), sonra.addDays(30));
    birak(vadeEdit, sonra.addDays(-1));
    EXPECT_EQ(vadeEdit->date(), sonra.addDays(30)) << "a due date before the invoice date";
    birak(vadeEdit, sonra.addDays(75));
    EXPECT_EQ(vadeEdit->date(), sonra.addDays(75)) << "a later due date is the clerk's";
    birak(tarihEdit, sonra.addDays(5));
    EXPECT_EQ(vadeEdit->date(), sonra.addDays(75));
}

// Opened from a list ("Düzenle", a ledger row), the form shows the invoice
// it was given and no "&Eski Fatura" to pick another.
TEST_F(InvoiceTest, OpenedFromAListTheFormHasNoOldInvoiceCommand)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    IEFaturaGoster(ctx, 0, a.satisNo());
    TFormIEFatura* f = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormIEFatura*>(w); g && g->isVisible())
            f = g;
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->fatura().satisNo(), a.satisNo());
    EXPECT_FALSE(f->findChild<QPushButton*>(S("BitBtnEski"))->isVisible());
    f->close();
    TFormIEFatura kendi(ctx);
    kendi.show();
    EXPECT_TRUE(kendi.findChild<QPushButton*>(S("BitBtnEski"))->isVisible()) << "the form opened on its own keeps it";
}

// "Müsteri &Arama" (the work order's call-back dates) is offered on a saved
// work-order, expertise or other invoice, not on a warranty invoice.
TEST_F(InvoiceTest, NoCallBacksAreOfferedOnAWarrantyInvoice)
{
    ctx.Database1 = db;
    ctx.DistCKod = S("M001");
    IEFatura g = YeniIEFatura(ctx, db, S("G"));
    g.set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    g.set(S("FAT_NO"), S("G00001"));
    IEFatSatir s;
    s.SIRA = 1;
    s.PARCA_ISCILIK = S("I");
    s.PI_KOD = S("BAKIM");
    s.PI_AD = S("BAKIM");
    s.BIRIM_FIYAT = 100;
    s.MIKTAR = 1;
    s.KDV = 20;
    SatirTutarlariniHesapla(s);
    g.satirlar << s;
    ASSERT_TRUE(GuardOr(false, [&] { return IEFaturaKaydet(ctx, db, g); }))
        << messages.texts().join(S(" | ")).toStdString();
    IEFatura i = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, i));
    const struct {
        double satisNo;
        int tur;
        bool arama;
    } durumlar[] = {{g.satisNo(), 2, false}, {i.satisNo(), 0, true}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.tur);
        TFormIEFatura f(ctx);
        f.faturaAc(d.satisNo);
        ASSERT_EQ(f.FAT_TUR, d.tur);
        EXPECT_EQ(f.findChild<QPushButton*>(S("BtnMusteriArama"))->isEnabled(), d.arama);
    }
}

// "Toplamlar" shows the worked-out figures beside the stored ones: parts and
// labour together, the customer's share (net less warranty), the amount
// before the withholding ("Tev.a Dahil Tutar") and its currency twin.
TEST_F(InvoiceTest, TheTotalsShowTheAmountBeforeWithholdingAndTheCustomersShare)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    isEmrindenYeniFatura(f, messages);
    f.show();
    auto* tev = f.findChild<QComboBox*>(S("cbKDVTEV"));
    tev->setCurrentIndex(tev->findData(S("8"))); // 5/10 of the VAT withheld
    const auto deger = [&](const char* ad) { return f.findChild<QLabel*>(S(ad))->text(); };
    EXPECT_EQ(deger("DBTextNET_TUTAR"), S("528,00"));
    EXPECT_EQ(deger("DBTextIND_TOP"), S("500,00"));
    EXPECT_EQ(deger("DBTextUCR_TUT"), S("528,00"));
    EXPECT_EQ(deger("DBTextTEVSIZ_TUTAR"), S("576,00"));
    EXPECT_EQ(deger("DBTextTEVSIZ_TUTAR_DVZ"), S("576,00"));
    QStringList basliklar;
    for (QLabel* l : f.findChildren<QLabel*>())
        basliklar << l->text();
    EXPECT_TRUE(basliklar.contains(S("Tev.a Dahil Tutar"))) << basliklar.join(S(" | ")).toStdString();
}

// "Değiştir" checks the invoice's currency against its account's: an account
// now kept in euros gives the invoice euros at the invoice day's rate, an
// account without a currency the local currency at rate 1.
TEST_F(InvoiceTest, ChangingAnInvoiceTakesItsAccountsCurrency)
{
    ctx.Database1 = db;
    addEuroRate(30.0);
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    const struct {
        const char* hesapDoviz; // the account's currency now
        const char* doviz;      // the invoice's after "Değiştir"
        double kur;
    } durumlar[] = {{"EUR", "EUR", 30.0}, {"", "TL", 1.0}};
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.hesapDoviz);
        db.exec(S("UPDATE CARI SET DOVIZ = :D WHERE CARI_KOD = 'M001'"),
                {{S("D"), *d.hesapDoviz ? QVariant(S(d.hesapDoviz)) : QVariant()}});
        TFormIEFatura f(ctx);
        f.faturaAc(a.satisNo());
        f.show();
        QApplication::setActiveWindow(&f);
        f.findChild<QPushButton*>(S("BtnEdit"))->click();
        ASSERT_TRUE(f.yenikayit);
        EXPECT_EQ(f.findChild<QLineEdit*>(S("DBEditDOVIZ_KODU"))->text().trimmed(), S(d.doviz));
        EXPECT_DOUBLE_EQ(f.fatura().deger(S("TL_KURDEGER")).toDouble(), d.kur);
        f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
        ASSERT_FALSE(f.yenikayit) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(scalar(S("SELECT DOVIZ_KODU FROM SERFAT WHERE SATIS_NO = :S"), {{S("S"), a.satisNo()}})
                      .toString()
                      .trimmed(),
                  S(d.doviz));
    }
}

// Enter on a row of either invoice list in pick mode chooses it as a double
// click does.
TEST_F(InvoiceTest, EnterOnAListRowPicksTheInvoice)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    {
        TFormIEFatBak l(ctx, 1);
        l.show();
        QApplication::setActiveWindow(&l);
        l.listele();
        auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_EQ(grid->rowCount(), 1);
        grid->setFocus();
        grid->setCurrentCell(0, 0);
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(l.result(), int(QDialog::Accepted));
        EXPECT_EQ(l.secilen, a.satisNo());
    }
    {
        TFormBrIEFatura l(ctx, 1);
        l.show();
        QApplication::setActiveWindow(&l);
        auto* grid = l.findChild<QTableView*>(S("cxGrid1"));
        ASSERT_TRUE(grid && grid->model() && grid->model()->rowCount() == 1);
        // The label beside the search names the column the list is sorted by.
        const int fatNo = BaslikKolonu(grid, S("Fatura No"));
        ASSERT_GE(fatNo, 0);
        BasligaTikla(grid, fatNo);
        EXPECT_EQ(l.SortField->text(), S("Fatura No"));
        grid->setFocus();
        grid->setCurrentIndex(grid->model()->index(0, 0));
        QTest::keyClick(grid, Qt::Key_Return);
        EXPECT_EQ(l.result(), int(QDialog::Accepted));
        EXPECT_EQ(l.secilen, a.satisNo());
    }
}

// The "İş Emri No" search lists the invoices in work-order order, the other
// searches newest first.
TEST_F(InvoiceTest, TheWorkOrderSearchListsInWorkOrderOrder)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000, S("A"), S("E"));
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    ASSERT_GT(b.satisNo(), a.satisNo());
    IEFatListeFiltre f;
    EXPECT_EQ(IEFatListe(ctx, db, f).first().IS_EMRI_NO, S("W000002")) << "newest first";
    f.isEmriNo = S("W");
    EXPECT_TRUE(IEFatListe(ctx, db, f).isEmpty()) << "the work order itself, not its start";
    f.isEmriNo = S("W000001");
    const QList<IEFatListeSatiri> l = IEFatListe(ctx, db, f);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first().IS_EMRI_NO, S("W000001"));
}

// The old-invoice list shows each invoice's e-invoice, print and accounting
// states, time, payment code and clerk; a choice in one of its three groups
// filters at once.
TEST_F(InvoiceTest, TheOldInvoiceListShowsTheStatesAndItsGroupsFilterAtOnce)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000, S("A"), S("E"));
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    db.exec(S("UPDATE SERFAT SET EF_STATU = 2, STATU = 1, FIS_NO = 77, SAAT = :T, ODE_KOD = 'NK1', PER_KOD = 'P009' "
              "WHERE SATIS_NO = :N"),
            {{S("N"), b.satisNo()}, {S("T"), QDateTime(invoiceDay, QTime(14, 25))}});
    SetSonIEFatSatisNo(0);
    TFormIEFatBak l(ctx, 0);
    l.show();
    EXPECT_TRUE(l.findChildren<QLabel*>().end() !=
                std::find_if(l.findChildren<QLabel*>().begin(), l.findChildren<QLabel*>().end(),
                             [](QLabel* x) { return x->text() == QStringLiteral("Fatura/İrs.No"); }));
    l.listele();
    auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 2);
    const auto hucre = [&](int r, const QString& baslik) {
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->horizontalHeaderItem(c)->text() == baslik)
                return grid->item(r, c) ? grid->item(r, c)->text() : QString();
        ADD_FAILURE() << "no column " << baslik.toStdString();
        return QString();
    };
    ASSERT_EQ(l.currentSatisNo(), b.satisNo()); // newest first
    EXPECT_EQ(hucre(0, S("E-Fatura")), S("2:Gönderilmeye Hazır"));
    EXPECT_EQ(hucre(0, S("Döküm")), S("Alındı"));
    EXPECT_EQ(hucre(0, S("Muhasebe")), S("Muhasebeleşmiş"));
    EXPECT_EQ(hucre(0, S("Saat")), S("14:25"));
    EXPECT_EQ(hucre(0, S("Ödeme Kodu")), S("NK1"));
    EXPECT_EQ(hucre(0, S("Per.Kod")), S("P009"));
    EXPECT_EQ(hucre(1, S("Döküm")), S("Alınmadı"));
    EXPECT_EQ(hucre(1, S("Muhasebe")), S("Muhasebeleşmemiş"));

    // Picked as the user picks: the list follows at once.
    auto* muh = l.findChild<QComboBox*>(S("RGMUH"));
    muh->setFocus();
    QTest::keyClick(muh, Qt::Key_Down);
    EXPECT_EQ(muh->currentIndex(), 1);
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(l.currentSatisNo(), b.satisNo());
    auto* dokum = l.findChild<QComboBox*>(S("rgDokum"));
    dokum->setFocus();
    QTest::keyClick(dokum, Qt::Key_Down);
    QTest::keyClick(dokum, Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), 0);
    l.findChild<QPushButton*>(S("BtnFiltreKaldir"))->click();
    EXPECT_EQ(grid->rowCount(), 2);

    // "Kayıt Geçmişi" is a button of the list as well.
    l.findChild<QPushButton*>(S("BtnKayitGecmisi"))->click();
    std::unique_ptr<TFormChLogBr> gecmis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormChLogBr*>(w))
            gecmis.reset(g);
    ASSERT_TRUE(gecmis) << messages.lastText().toStdString();
    EXPECT_EQ(gecmis->windowTitle(), S("İşemri Fatura Geçmiş Listesi"));
}

// "İşemri Faturaları" opened to pick gives back the picked invoice, -1 when
// closed without one.
TEST_F(InvoiceTest, TheInvoiceListOpenedToPickGivesThePickedInvoice)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    for (const bool sec : {true, false}) {
        SetModalRunner([&](QDialog& d) {
            auto* grid = d.findChild<QTableView*>(S("cxGrid1"));
            if (!sec || !grid || grid->model()->rowCount() != 1)
                return int(QDialog::Rejected);
            grid->setCurrentIndex(grid->model()->index(0, 0));
            d.findChild<QPushButton*>(S("BitBtnSec"))->click();
            return d.result();
        });
        EXPECT_EQ(IEFaturaListeSec(ctx, 1), sec ? a.satisNo() : -1);
        SetModalRunner({});
    }
}

// The old-invoice list comes back to the invoice saved last whenever it is
// activated again (the invoice opened from it is not modal), not only when shown.
TEST_F(InvoiceTest, TheOldInvoiceListComesBackToTheLastSavedInvoiceOnEveryActivation)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    SetSonIEFatSatisNo(0);
    TFormIEFatBak l(ctx, 0);
    l.show();
    QApplication::setActiveWindow(&l);
    auto* sat = l.findChild<QLineEdit*>(S("EditSATNO"));
    EXPECT_TRUE(sat->text().isEmpty());
    QWidget fatura; // the invoice window the user works in meanwhile
    fatura.show();
    QApplication::setActiveWindow(&fatura);
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000, S("A"), S("E"));
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    QApplication::setActiveWindow(&l);
    QApplication::processEvents();
    EXPECT_EQ(sat->text(), QString::number(b.satisNo(), 'f', 0));
    auto* grid = l.findChild<QTableView*>(S("cxGrid1"));
    ASSERT_TRUE(grid && grid->model());
    ASSERT_EQ(grid->model()->rowCount(), 1) << "from the invoice saved last on";
}

TEST_F(InvoiceTest, ListFiltersBindTypedText)
{
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    IEFatListeFiltre f;
    EXPECT_EQ(IEFatListe(ctx, db, f).size(), 1);
    f.satisNo = S("0 OR 1=1");
    EXPECT_TRUE(IEFatListe(ctx, db, f).isEmpty()) << "a typed number that is no number finds nothing";
    f = {};
    f.fatNo = S("a000'");
    EXPECT_TRUE(IEFatListe(ctx, db, f).isEmpty());
    f.fatNo = S("A0000");
    EXPECT_TRUE(IEFatListe(ctx, db, f).isEmpty()) << "the number itself, not its start";
    f.fatNo = scalar(S("SELECT FAT_NO FROM SERFAT")).toString();
    EXPECT_EQ(IEFatListe(ctx, db, f).size(), 1);
    f = {};
    f.ilkTarih = invoiceDay;
    f.sonTarih = invoiceDay;
    EXPECT_EQ(IEFatListe(ctx, db, f).size(), 1);
    db.exec(S("UPDATE SERFAT SET TARIH = :T"), {{S("T"), QDateTime(invoiceDay, QTime(23, 59, 59, 500))}});
    EXPECT_EQ(IEFatListe(ctx, db, f).size(), 1) << "the last second of the day is inside";
    f.sonTarih = invoiceDay.addDays(-1);
    EXPECT_TRUE(IEFatListe(ctx, db, f).isEmpty());
    EXPECT_EQ(IEFatListe(ctx, db, {}).first().ODEMEDRM, S("AÇIK"));

    ctx.AktifKullanici.diger27 = S("E");
    ctx.AktifKullanici.per_kod = S("BASKA");
    EXPECT_TRUE(IEFatListe(ctx, db, {}).isEmpty()) << "only the user's own invoices";

    // In the window a sale number that is no number is told and not searched.
    {
        ctx.AktifKullanici.diger27 = S("H");
        TFormIEFatBak l(ctx, 0);
        l.listele();
        auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
        ASSERT_EQ(grid->rowCount(), 1);
        for (const char* yanlis : {"12a", "1,5"}) {
            messages.clear();
            l.findChild<QLineEdit*>(S("EditSATNO"))->setText(S(yanlis));
            l.FiltreleClick();
            EXPECT_EQ(messages.lastText(), SayiDegilMesaji(S(yanlis))) << yanlis;
            EXPECT_EQ(grid->rowCount(), 1) << "the list stays as it was";
        }
    }

    // E-invoice states.
    EXPECT_EQ(EFaturaDurumDegistir(db, a.satisNo(), 2, [](const QString&) { return true; }),
              S("Sadece \"E-Faturaya Tabi\" Statüsündeki Faturaları \"Gönderilmeye Hazır\" hale getirebilirsiniz."));
    db.exec(S("UPDATE SERFAT SET EF_STATU = 5"));
    EXPECT_TRUE(EFaturaDurumDegistir(db, a.satisNo(), 2, [](const QString&) { return true; }).isEmpty());
    EXPECT_EQ(scalar(S("SELECT EF_STATU FROM SERFAT")).toInt(), 2);
    EXPECT_TRUE(scalar(S("SELECT FAT_NO FROM SERFAT")).isNull());
}

// A ready text emptied in the list is not stored: the clerk is told, and the
// row shows its stored text again, so "&Seç" never hands over a blank.
TEST_F(InvoiceTest, AnEmptiedReadyTextIsRefusedAndShownAsStored)
{
    HazirMetin m{0, S("Yağ değişimi yapıldı")};
    ASSERT_TRUE(HazirMetinYaz(db, m));
    TFormHazirMetin d(ctx, 1);
    auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 1);
    grid->item(0, 0)->setText(S("  "));
    EXPECT_EQ(messages.lastText(), S("Açıklama boş olamaz."));
    EXPECT_EQ(scalar(S("SELECT MT_ACIKLA FROM HAZIRMETIN")).toString(), S("Yağ değişimi yapıldı"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), S("Yağ değişimi yapıldı"));
}

// "Yeni Kayıt" opens an empty row for typing: no warning comes before the
// clerk has typed, and the text typed and committed is stored.
TEST_F(InvoiceTest, ANewReadyTextIsTypedIntoTheNewRowAndStored)
{
    TFormHazirMetin d(ctx, 0);
    d.show();
    auto* grid = d.findChild<QTableWidget*>(S("cxGrid1"));
    messages.clear();
    d.findChild<QPushButton*>(S("BtnYeni"))->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    ASSERT_EQ(grid->rowCount(), 1);
    auto* ed = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    QTest::keyClicks(ed, S("Fren kontrol edildi"));
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents(); // the editor's Enter commits through a queued call
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(scalar(S("SELECT MT_ACIKLA FROM HAZIRMETIN")).toString(), S("Fren kontrol edildi"));
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), S("Fren kontrol edildi"));

    // A new row committed without text is refused when committed and not stored.
    d.findChild<QPushButton*>(S("BtnYeni"))->click();
    EXPECT_TRUE(messages.texts().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the first editor is gone
    ed = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(ed, nullptr);
    QTest::keyClicks(ed, S(" "));
    QTest::keyClick(ed, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(messages.lastText(), S("Açıklama boş olamaz."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM HAZIRMETIN")), 1);
    EXPECT_EQ(grid->rowCount(), 1);
}

TEST_F(InvoiceTest, SeriesReadyTextsAndDiscountRates)
{
    EXPECT_EQ(FatNoBicim(S("A"), 1234), S("A001234"));
    EXPECT_EQ(FatNoBicim(S("ABC"), 1234567), S("ABC1234567"));
    EXPECT_EQ(FatNoBicim(QString(), 15), S("000015"));
    EXPECT_EQ(FatNoBicim(S("X"), 999999), S("X999999"));

    // The letters hold five characters: more are refused naming the column, not cut.
    FatTaniDegerleri d = FatTaniOku(db);
    d.SABITHARF = S("ABCDEFG");
    d.FATNO = 77;
    EXPECT_FALSE(Guard([&] { FatTaniYaz(db, d); }));
    EXPECT_TRUE(messages.lastText().startsWith(S("SABITHARF alanına en çok 5 karakter"))) << messages.lastText().toStdString();
    d.SABITHARF = S("ABCDE");
    FatTaniYaz(db, d);
    EXPECT_EQ(FatNoOku(db).numara(), S("ABCDE000077"));

    HazirMetin bos{0, S("   ")};
    EXPECT_FALSE(HazirMetinYaz(db, bos));
    HazirMetin uzun{0, QString(101, QLatin1Char('x'))};
    EXPECT_FALSE(Guard([&] { HazirMetinYaz(db, uzun); }));
    HazirMetin tam{0, QString(100, QLatin1Char('x'))};
    ASSERT_TRUE(HazirMetinYaz(db, tam));
    EXPECT_GT(tam.MT_ID, 0);
    EXPECT_EQ(HazirMetinler(db).first().MT_ACIKLA.size(), 100);

    IskontoOraniYaz(db, {3, 30, 2.5, S("30 GÜN")});
    IskontoOraniYaz(db, {3, 45, 3.0, S("45 GÜN")});
    EXPECT_EQ(IskontoOranlari(db).size(), 1);
    EXPECT_EQ(IskontoOraniOku(db, 3).ISK_GUN, 45);
    IskontoOraniSil(db, 3);
    EXPECT_TRUE(IskontoOranlari(db).isEmpty());

    ctx.Database1 = db;
    TFormFatTani form(ctx);
    form.findChild<QLineEdit*>(S("EditFATNO"))->setText(S("1200"));
    form.findChild<QLineEdit*>(S("EditSABITHARF"))->setText(S("TRN"));
    form.findChild<QPushButton*>(S("BtnSakla"))->click();
    EXPECT_EQ(FatNoOku(db).numara(), S("TRN001200"));
}

// The series window stays open beside the invoices: a save writes only what
// was changed in it, and never sets back a number an invoice moved meanwhile.
TEST_F(InvoiceTest, TheSeriesWindowNeverSetsBackANumberAnInvoiceMoved)
{
    ctx.Database1 = db;
    FatTaniDegerleri d = FatTaniOku(db);
    d.SABITHARF = S("A");
    d.FATNO = 100;
    d.IRS_NO = 50;
    FatTaniYaz(db, d);
    const auto fatno = [&] { return FatTaniOku(db).FATNO; };
    struct Durum {
        const char* ad;
        const char* alan;  // the field typed into, none when nothing is typed
        const char* metin;
        bool faturaKesildi; // an invoice moved FATNO after the window opened
        double fatno;       // FATNO afterwards
        const char* harf;   // SABITHARF afterwards
        bool kapandi;
    };
    const Durum durumlar[] = {
        {"letters changed while an invoice was saved", "EditSABITHARF", "B", true, 101, "B", true},
        {"nothing changed while an invoice was saved", nullptr, nullptr, true, 101, "A", true},
        {"number changed while an invoice was saved", "EditFATNO", "500", true, 101, "A", false},
        {"number changed, no invoice between", "EditFATNO", "500", false, 500, "A", true},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        FatTaniDegerleri sifir = FatTaniOku(db);
        sifir.SABITHARF = S("A");
        sifir.FATNO = 100;
        FatTaniYaz(db, sifir);
        TFormFatTani form(ctx);
        form.show();
        if (c.alan)
            form.findChild<QLineEdit*>(S(c.alan))->setText(S(c.metin));
        if (c.faturaKesildi)
            db.exec(S("UPDATE NEWSATIS SET FATNO = FATNO + 1"));
        messages.clear();
        form.findChild<QPushButton*>(S("BtnSakla"))->click();
        EXPECT_EQ(fatno(), c.fatno);
        EXPECT_EQ(FatTaniOku(db).SABITHARF, S(c.harf));
        EXPECT_EQ(FatTaniOku(db).IRS_NO, 50);
        EXPECT_EQ(form.result() == QDialog::Accepted, c.kapandi);
        EXPECT_EQ(messages.count() > 0, !c.kapandi);
    }
}

// The series window reads its numbers as every figure of the program is
// read: "12.345" is twelve thousand three hundred and forty-five; a fraction,
// a negative or a text is refused with "Geçerli bir sayı yazınız." and
// nothing is written.
TEST_F(InvoiceTest, TheSeriesWindowTakesWholeNumbersOnly)
{
    ctx.Database1 = db;
    FatTaniDegerleri d = FatTaniOku(db);
    d.SABITHARF = S("A");
    d.FATNO = 100;
    d.IRS_NO = 50;
    d.IRS_FAT_NO = 70;
    FatTaniYaz(db, d);
    struct Durum {
        const char* alan;
        const char* metin;
        double fatno, irsNo; // stored afterwards
        bool kapandi;
    } const durumlar[] = {
        {"EditFATNO", "12.345", 12345, 50, true},  {"EditFATNO", "1200", 1200, 50, true},
        {"EditFATNO", "7,5", 1200, 50, false},     {"EditFATNO", "-3", 1200, 50, false},
        {"EditIRS_NO", "12a", 1200, 50, false},    {"EditIRS_NO", "2.000", 1200, 2000, true},
        {"EditIRS_FAT_NO", "0,25", 1200, 2000, false},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(std::string(c.alan) + " " + c.metin);
        TFormFatTani form(ctx);
        form.show();
        form.findChild<QLineEdit*>(S(c.alan))->setText(S(c.metin));
        messages.clear();
        form.findChild<QPushButton*>(S("BtnSakla"))->click();
        EXPECT_EQ(FatTaniOku(db).FATNO, c.fatno);
        EXPECT_EQ(FatTaniOku(db).IRS_NO, c.irsNo);
        EXPECT_EQ(FatTaniOku(db).IRS_FAT_NO, 70);
        EXPECT_EQ(form.result() == QDialog::Accepted, c.kapandi);
        EXPECT_EQ(messages.texts().value(0), c.kapandi ? QString() : S("Geçerli bir sayı yazınız."));
    }
}

} // namespace tornaly::test

// The look of the invoice on the demo company: run with
// TORNALY_SCREENSHOT_DIR set (and a real display, e.g. under Xvfb) to write
// the screens as PNG files.
#include "invoicing/InvoicingEntry.h"
#include "startup/EmbeddedDemo.h"

#include <QApplication>
#include <QTimer>

namespace tornaly::test {

// The tool row's boxes are named only by the grey text they show empty: each
// shows it whole, on the smallest screen the window is made for.
TEST_F(InvoiceTest, TheToolBoxesShowTheirWholeNames)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.show();
    QApplication::processEvents();
    EXPECT_LE(f.frameGeometry().width(), 1366);
    for (const char* ad : {"EditIskonto", "EditYuvarla", "EditKOD", "EditAD"}) {
        auto* e = f.findChild<QLineEdit*>(QString::fromLatin1(ad));
        ASSERT_TRUE(e && e->isVisible()) << ad;
        QStyleOptionFrame o;
        o.initFrom(e);
        o.rect = e->rect();
        o.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e);
        // The box's text area, less the two-pixel margin either side the box
        // keeps and the overhang of the font's first letter; the grey text is
        // cut to fit it as the box draws it.
        const QFontMetrics fm = e->fontMetrics();
        const int yer = e->style()->subElementRect(QStyle::SE_LineEditContents, &o, e).width() - 4 -
                        std::max(0, -fm.minLeftBearing());
        EXPECT_EQ(fm.elidedText(e->placeholderText(), Qt::ElideRight, yer), e->placeholderText())
            << e->objectName().toStdString() << ": " << e->width() << " pixels";
    }
}

TEST_F(InvoiceTest, DemoWorkOrderToInvoiceScreens)
{
    const QString klasor = qEnvironmentVariable("TORNALY_SCREENSHOT_DIR");
    if (klasor.isEmpty())
        GTEST_SKIP() << "screens only on request";
    invoicing::RegisterEntryPoints();
    // A company of its own: the demo brings its own customers, parts and work orders.
    TestDatabase demo;
    const Db d = demo.db();
    {
        Transaction tr(d);
        RunDemoSeeds(d);
        tr.commit();
    }
    ctx.Database1 = d;
    ctx.DonemBasTarih = QDate(QDate::currentDate().year(), 1, 1);
    ctx.DonemBitTarih = QDate(QDate::currentDate().year(), 12, 31);
    Query q(d, QStringLiteral("SELECT I.IS_EMRI_NO, I.FYILI FROM ISEMRI I WHERE I.KAPANDI = 'H' AND I.IE_TIP = 'B' "
                               "AND EXISTS (SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = I.IS_EMRI_NO) ORDER BY I.IS_EMRI_NO"));
    q.exec();
    ASSERT_TRUE(q.next());
    const QString ie = q.str(QStringLiteral("IS_EMRI_NO"));
    const int fyili = int(q.num(QStringLiteral("FYILI")));
    q.finish();
    // The demo brings invoices of its own: the save adds one.
    const auto faturalar = [&d] {
        Query n(d, QStringLiteral("SELECT COUNT(*) FROM SERFAT"));
        n.exec();
        return n.next() ? n.value(0).toInt() : -1;
    };
    const int once = faturalar();

    TFormIEFatura f(ctx);
    f.ieno = ie;
    f.ieFYili = fyili;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    f.show();
    QApplication::processEvents();
    f.grab().save(klasor + QStringLiteral("/iefatura_yeni.png"));
    f.findChild<QPushButton*>(QStringLiteral("BtnSAKLA"))->click();
    QApplication::processEvents();
    ASSERT_EQ(faturalar(), once + 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    f.grab().save(klasor + QStringLiteral("/iefatura_kayitli.png"));

    TFormIEFatBak b(ctx, 0);
    b.show();
    b.FiltreKaldirClick();
    QApplication::processEvents();
    b.grab().save(klasor + QStringLiteral("/iefatbak.png"));
}

} // namespace tornaly::test

namespace tornaly::test {

// F4 picks the work order from the invoicing chooser; the grid shows each
// part's unit from its card and "TU" for labour.
TEST_F(InvoiceTest, F4PicksTheWorkOrderAndTheGridShowsUnits)
{
    ctx.Database1 = db;
    db.exec(S("UPDATE ISEMRI SET KAPANDI = 'E' WHERE IS_EMRI_NO = 'W000001'"));
    db.exec(S("UPDATE STOK SET BIRIMI = 'ADET' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    TFormIEFatura f(ctx);
    f.SONRAKI_FAT = 0;
    int listeler = 0;
    SetModalRunner([&](QDialog& d) {
        auto* l = qobject_cast<workshop::TFormIEBr*>(&d);
        if (!l)
            return int(QDialog::Rejected);
        ++listeler;
        QTest::keyClicks(l->EdAraNo, S("IW000001"));
        l->BtnSec->click();
        return d.result();
    });
    auto* f4 = f.findChild<QAction*>(S("YeniKayitIsEmriSec"));
    EXPECT_EQ(f4->shortcut(), QKeySequence(Qt::Key_F4));
    f4->trigger();
    SetModalRunner({});
    EXPECT_EQ(listeler, 1);
    ASSERT_EQ(f.fatura().isEmriNo(), S("W000001")) << messages.texts().join(S(" | ")).toStdString();
    auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
    ASSERT_EQ(grid->rowCount(), 4);
    QStringList birimler;
    for (int r = 0; r < grid->rowCount(); ++r)
        birimler << grid->item(r, 5)->text();
    // YAGFILTRE, BALATA (no unit on its card), labour, text line.
    EXPECT_EQ(birimler, (QStringList{S("ADET"), QString(), S("TU"), QString()}));
}

// "Ödeyen" and "Exp" are typed one key at a time by the lines' key rules:
// D, G, I (also ı, İ), K, M, S upper-cased, anything else "M"; blank or E,
// anything else blank. Who pays decides what the line bills.
TEST_F(InvoiceTest, ThePayerAndExpertCellsTakeTheirKeys)
{
    const struct {
        const char* tus;
        const char* garanti;
        bool kabul;
    } garantiler[] = {{"g", "G", true}, {"ı", "I", true}, {"İ", "I", true}, {"s", "S", true}, {"x", "M", false},
                      {"5", "M", false}};
    for (const auto& c : garantiler) {
        bool kabul = !c.kabul;
        EXPECT_EQ(GarantiTipTusu(S(c.tus), &kabul), S(c.garanti)) << c.tus;
        EXPECT_EQ(kabul, c.kabul) << c.tus;
    }
    EXPECT_EQ(ExperTusu(S("e")), S("E"));
    EXPECT_EQ(ExperTusu(S(" ")), QString());
    EXPECT_EQ(ExperTusu(S("k")), QString());

    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.ieno = S("W000001");
    f.ieFYili = 2025;
    messages.answer(MsgYes);
    f.isEmriIcinAc();
    f.show();
    ASSERT_TRUE(f.yenikayit);
    auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
    int odeyen = -1, exp = -1;
    for (int c = 0; c < grid->columnCount(); ++c) {
        if (grid->horizontalHeaderItem(c)->text() == S("Ödeyen"))
            odeyen = c;
        if (grid->horizontalHeaderItem(c)->text() == S("Exp"))
            exp = c;
    }
    ASSERT_GE(odeyen, 0);
    ASSERT_GE(exp, 0);
    const double tutar = f.fatura().satirlar.at(0).GER_TUT;
    ASSERT_GT(tutar, 0);
    const auto yaz = [&](int sutun, const QString& tus) {
        grid->setFocus();
        grid->setCurrentCell(0, sutun);
        QTest::keyClicks(grid, tus);
        auto* editor = grid->viewport()->findChild<QLineEdit*>();
        ASSERT_TRUE(editor);
        QTest::keyClick(editor, Qt::Key_Return);
        // Enter commits the cell through a queued call, as it does between two user events:
        // deliver it, then let the closed editor go.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    yaz(odeyen, S("g"));
    EXPECT_EQ(f.fatura().satirlar.at(0).GARANTI_TIP, S("G"));
    EXPECT_DOUBLE_EQ(f.fatura().satirlar.at(0).GER_TUT, 0) << "a warranty line is listed at 0";
    EXPECT_EQ(grid->item(0, odeyen)->text(), S("G (Garanti)"));
    // Backspace empties the cell's editor but names no payer: the line keeps
    // its own and the cell shows it again.
    grid->setCurrentCell(0, odeyen);
    QTest::keyClick(grid, Qt::Key_F2);
    auto* silinen = grid->viewport()->findChild<QLineEdit*>();
    ASSERT_TRUE(silinen);
    QTest::keyClick(silinen, Qt::Key_End);
    QTest::keyClick(silinen, Qt::Key_Backspace);
    EXPECT_TRUE(silinen->text().isEmpty());
    QTest::keyClick(silinen, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.fatura().satirlar.at(0).GARANTI_TIP, S("G"));
    EXPECT_DOUBLE_EQ(f.fatura().satirlar.at(0).GER_TUT, 0);
    EXPECT_EQ(grid->item(0, odeyen)->text(), S("G (Garanti)")) << "the cell shows another payer than the line's";
    yaz(odeyen, S("x"));
    EXPECT_EQ(f.fatura().satirlar.at(0).GARANTI_TIP, S("M"));
    EXPECT_DOUBLE_EQ(f.fatura().satirlar.at(0).GER_TUT, tutar);
    yaz(exp, S("e"));
    EXPECT_EQ(f.fatura().satirlar.at(0).EXPER, S("E"));
    yaz(exp, S("q"));
    EXPECT_EQ(f.fatura().satirlar.at(0).EXPER, QString());

    // "Kod Ara" / "Ad Ara": Enter goes to the first line whose code (name) starts with the text.
    const QList<IEFatSatir>& satirlar = f.fatura().satirlar;
    for (const bool kodla : {true, false}) {
        auto* kutu = f.findChild<QLineEdit*>(kodla ? S("EditKOD") : S("EditAD"));
        ASSERT_TRUE(kutu);
        for (int i = 0; i < satirlar.size(); ++i) {
            const QString metin = (kodla ? satirlar[i].PI_KOD : satirlar[i].PI_AD).left(3);
            if (metin.trimmed().isEmpty())
                continue;
            int beklenen = 0;
            while (!(kodla ? satirlar[beklenen].PI_KOD : satirlar[beklenen].PI_AD).startsWith(metin, Qt::CaseInsensitive))
                ++beklenen;
            grid->setCurrentCell(-1, -1);
            kutu->setFocus();
            kutu->clear();
            // Lower case finds upper case; an "i" would fold to "İ", so such a text is typed as it stands.
            const bool iHarfli = metin.contains(QLatin1Char('I')) || metin.contains(QChar(0x130));
            QTest::keyClicks(kutu, iHarfli ? metin : metin.toLower());
            QTest::keyClick(kutu, Qt::Key_Return);
            EXPECT_EQ(grid->currentRow(), beklenen) << metin.toStdString();
        }
    }
}

// The lines' cells show and take what the line's kind and the user's rights
// allow: a text line shows no figures and takes its name only, a part's price
// is typed only with the right to, a discount over the user's cap is cut to
// it, a figure that does not read is refused and the line keeps its value.
TEST_F(InvoiceTest, TheLinesCellsTakeWhatTheirKindAndTheUsersRightsAllow)
{
    ctx.Database1 = db;
    SessionContext k = ctx;
    k.AktifKullanici.ief_yp_fyt = true;
    k.AktifKullanici.max_isk_prc = 20;
    TFormIEFatura f(k);
    isEmrindenYeniFatura(f, messages);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
    const auto kolon = [&](const char* baslik) { return baslikKolonu(grid, baslik); };
    const auto satir = [&](const char* tur) {
        for (int r = 0; r < f.fatura().satirlar.size(); ++r)
            if (f.fatura().satirlar.at(r).PARCA_ISCILIK == S(tur))
                return r;
        ADD_FAILURE() << tur;
        return 0;
    };
    const int parca = satir("P"), iscilik = satir("I"), metin = satir("A");
    const int ad = kolon("Parça / İşçilik Adı"), fiyat = kolon("Birim Fiyat"), isk = kolon("İsk %"),
              tutar = kolon("Tutar");
    const auto yazilir = [&](int r, int c) { return bool(grid->item(r, c)->flags() & Qt::ItemIsEditable); };
    for (const char* b : {"Miktar", "Birim Fiyat", "İsk %", "KDV %", "Tutar", "KDV Tutar"})
        EXPECT_EQ(grid->item(metin, kolon(b))->text(), QString()) << "a text line shows no " << b;
    EXPECT_TRUE(yazilir(metin, ad));
    EXPECT_FALSE(yazilir(metin, isk));
    EXPECT_FALSE(yazilir(parca, ad)) << "no right to rename parts";
    EXPECT_TRUE(yazilir(parca, fiyat));
    EXPECT_FALSE(yazilir(iscilik, fiyat)) << "no right to price labour";
    EXPECT_TRUE(yazilir(iscilik, isk));
    EXPECT_FALSE(yazilir(parca, tutar));
    EXPECT_EQ(grid->item(parca, tutar)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));

    const auto yaz = [&](int r, int c, const QString& text) { hucreyeYaz(grid, r, c, text); };
    const IEFatSatir once = f.fatura().satirlar.at(parca);
    messages.clear();
    yaz(parca, isk, S("abc"));
    EXPECT_EQ(messages.lastText(), S("\"abc\" geçerli bir sayı değil."));
    EXPECT_EQ(f.fatura().satirlar.at(parca).ISKONTO, once.ISKONTO);
    EXPECT_EQ(grid->item(parca, isk)->text(), FormatMoney(once.ISKONTO, S(",0.##")));

    messages.clear();
    yaz(parca, isk, S("35"));
    EXPECT_EQ(messages.lastText(),
              S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %20 olarak belirlenmiştir."));
    EXPECT_EQ(f.fatura().satirlar.at(parca).ISKONTO, 20);
    EXPECT_EQ(grid->item(parca, isk)->text(), S("20"));

    yaz(parca, fiyat, S("1.234,5"));
    const IEFatSatir& p = f.fatura().satirlar.at(parca);
    EXPECT_EQ(p.BIRIM_FIYAT, 1234.5);
    EXPECT_EQ(p.FYT_DOVIZ, 0) << "a price typed in lira leaves no currency price";
    EXPECT_EQ(p.DOVIZ_KODU, QString());
    EXPECT_EQ(grid->item(parca, fiyat)->text(), S("1.234,50"));
    EXPECT_EQ(grid->item(parca, tutar)->text(), FormatMoney(1234.5 * p.MIKTAR, S(",0.00")));

    const QString uzun = S("Bakim notu satiri ").repeated(3);
    yaz(metin, ad, uzun);
    EXPECT_EQ(f.fatura().satirlar.at(metin).PI_AD, uzun.left(45));
}

// A line priced in a foreign currency shows its currency price and its
// currency; with the right to price it, its currency price is typed and its
// lira price follows at the line's rate. A lira line has no currency price to
// type; a lira price typed makes a foreign line a lira line.
TEST_F(InvoiceTest, ALinesCurrencyPriceShowsWithItsCurrencyAndIsTyped)
{
    ctx.Database1 = db;
    addEuroRate(30.0);
    db.exec(S("UPDATE ISEAYRIN SET DOVIZ_KODU = 'EUR', FYT_DOVIZ = 3 WHERE SIRANO = 1"));
    SessionContext k = ctx;
    k.AktifKullanici.ief_yp_fyt = true;
    k.AktifKullanici.ief_is_fyt = true;
    TFormIEFatura f(k);
    ASSERT_TRUE(f.yeniFatura(0));
    f.fatura().set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    ASSERT_TRUE(f.isEmrindenOlustur(S("W000001"), 2025)) << messages.texts().join(S(" | ")).toStdString();
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    f.show();
    QApplication::setActiveWindow(&f);
    auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
    const auto kolon = [&](const char* baslik) { return baslikKolonu(grid, baslik); };
    const int dvzFiyat = kolon("Döviz Fiyat"), doviz = kolon("Döviz"), fiyat = kolon("Birim Fiyat");
    const int parca = 0, iscilik = 2;
    ASSERT_EQ(f.fatura().satirlar.at(parca).PI_KOD, S("YAGFILTRE"));
    ASSERT_EQ(f.fatura().satirlar.at(iscilik).PARCA_ISCILIK, S("I"));
    EXPECT_EQ(grid->item(parca, doviz)->text().trimmed(), S("EUR"));
    EXPECT_EQ(grid->item(parca, dvzFiyat)->text(), S("3,00"));
    EXPECT_EQ(grid->item(parca, fiyat)->text(), S("90,00"));
    EXPECT_EQ(grid->item(iscilik, doviz)->text(), QString());
    const auto yazilir = [&](int r, int c) { return bool(grid->item(r, c)->flags() & Qt::ItemIsEditable); };
    EXPECT_TRUE(yazilir(parca, dvzFiyat));
    EXPECT_FALSE(yazilir(iscilik, dvzFiyat)) << "a lira line has no currency price";
    EXPECT_FALSE(yazilir(parca, doviz));

    const auto yaz = [&](int r, int c, const QString& text) { hucreyeYaz(grid, r, c, text); };
    yaz(parca, dvzFiyat, S("4"));
    EXPECT_DOUBLE_EQ(f.fatura().satirlar.at(parca).FYT_DOVIZ, 4);
    EXPECT_DOUBLE_EQ(f.fatura().satirlar.at(parca).BIRIM_FIYAT, 120);
    EXPECT_EQ(grid->item(parca, fiyat)->text(), S("120,00"));

    yaz(parca, fiyat, S("150"));
    const IEFatSatir& p = f.fatura().satirlar.at(parca);
    EXPECT_DOUBLE_EQ(p.BIRIM_FIYAT, 150);
    EXPECT_DOUBLE_EQ(p.FYT_DOVIZ, 0);
    EXPECT_EQ(p.DOVIZ_KODU, QString());
    EXPECT_DOUBLE_EQ(p.TL_KURDEGER, 0);
    EXPECT_EQ(grid->item(parca, doviz)->text(), QString());
    EXPECT_FALSE(yazilir(parca, dvzFiyat));
}

// The tools under the lines are tabbed from each box to the command that
// applies it, and Enter on a focused command presses it.
TEST_F(InvoiceTest, TheToolsAreTabbedFromEachBoxToItsCommand)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    isEmrindenYeniFatura(f, messages);
    f.show();
    QApplication::setActiveWindow(&f);
    const auto w = [&](const char* ad) { return f.findChild<QWidget*>(S(ad)); };
    const char* sira[] = {"EditIskonto", "BtnSatirIsk", "EditYuvarla", "BtnYuvarla", "BtnCariIsk", "BtnNetHesap",
                          "BitBtn3",     "EditKOD",     "EditAD"};
    w(sira[0])->setFocus();
    for (std::size_t i = 1; i < std::size(sira); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), w(sira[i])) << sira[i - 1] << " -> " << sira[i];
    }
    w("DBEditODE_KOD")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w("SpeedOdePlan"));

    auto* iskonto = f.findChild<QLineEdit*>(S("EditIskonto"));
    iskonto->setFocus();
    QTest::keyClicks(iskonto, S("10"));
    QTest::keyClick(iskonto, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    for (const IEFatSatir& s : f.fatura().satirlar) {
        if (!MetinSatiri(s)) {
            EXPECT_EQ(s.ISKONTO, 10) << s.PI_KOD.toStdString();
        }
    }
}

// Ctrl+Delete on a line: who may delete, and what a warranty invoice asks.
TEST_F(InvoiceTest, LineDeleteFollowsTheUsersRights)
{
    ctx.Database1 = db;
    struct Case {
        const char* ad;
        QString iefatura, uType, tur;
        MsgButton cevap;
        int kalan;
        QString mesaj;
    };
    const QList<Case> cases{
        {"adviser deletes", S("Y"), S("S"), S("I"), MsgYes, 3, {}},
        {"admin deletes", S("Y"), S("A"), S("I"), MsgYes, 3, {}},
        {"clerk: nothing, no word", S("Y"), S("K"), S("I"), MsgYes, 4, {}},
        {"print-only user refused", S("K"), S("A"), S("I"), MsgYes, 4, S("Yalnız fatura kesme yetkiniz var!")},
        {"warranty claim, yes: all its lines", S("Y"), S("K"), S("G"), MsgYes, 2,
         S("'77' nolu Garanti Talep Kalemlerinin hepsini silmek istiyor musunuz?")},
        {"warranty claim, no", S("Y"), S("K"), S("G"), MsgNo, 4,
         S("'77' nolu Garanti Talep Kalemlerinin hepsini silmek istiyor musunuz?")},
    };
    for (const Case& c : cases) {
        SessionContext k = ctx;
        k.AktifKullanici.iefatura = c.iefatura;
        k.AktifKullanici.u_type = c.uType;
        TFormIEFatura f(k);
        if (c.iefatura == QLatin1String("K")) {
            // A print-only user cannot build one: he is handed an invoice being edited.
            f.fatura() = build(S("W000001"));
            f.yenikayit = true;
            f.tabloyuDoldur();
        } else {
            ASSERT_TRUE(f.yeniFatura(0)) << c.ad;
            ASSERT_TRUE(f.isEmrindenOlustur(S("W000001"), 2025)) << c.ad;
        }
        if (c.tur == QLatin1String("G")) {
            f.fatura().set(S("FAT_TUR"), S("G"));
            f.fatura().satirlar[0].CLAIM_NO = 77;
            f.fatura().satirlar[2].CLAIM_NO = 77;
        }
        ASSERT_EQ(f.fatura().satirlar.size(), 4) << c.ad;
        auto* grid = f.findChild<QTableWidget*>(S("cxGrid1"));
        grid->setCurrentCell(0, 3);
        messages.clear();
        messages.answer(c.cevap);
        f.findChild<QAction*>(S("SatirSil"))->trigger();
        EXPECT_EQ(f.fatura().satirlar.size(), c.kalan) << c.ad;
        EXPECT_EQ(grid->rowCount(), c.kalan) << c.ad;
        EXPECT_EQ(messages.texts().value(0), c.mesaj) << c.ad;
    }
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT")), 0);
}

// "&Fiyatlari Güncelle": card prices for part lines, a foreign card price at
// the invoice day's rate, expertise lines and labour untouched.
TEST_F(InvoiceTest, PriceRefreshTakesTheCardPrices)
{
    ctx.Database1 = db;
    addEuroRate(30.0);
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 150 WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 999, FYT_KUR = 'EUR', SAT_FYT_DOVIZ = 20 WHERE STOK_KOD_NO = 'BALATA'"));
    addStockCard(S("CONTA"));
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 5 WHERE STOK_KOD_NO = 'CONTA'"));
    addPart(S("W000001"), 3, S("CONTA"), 1, 1, 70.0, S("M"), 0, S("E"));
    TFormIEFatura f(ctx);
    ASSERT_TRUE(f.yeniFatura(1));
    f.fatura().set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    ASSERT_TRUE(f.isEmrindenOlustur(S("W000001"), 2025));
    f.fatura().satirlar.append(build(S("W000001")).satirlar);
    f.tabloyuDoldur();
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    ASSERT_TRUE(f.findChild<QPushButton*>(S("BitBtn3"))->isEnabled());
    f.findChild<QPushButton*>(S("BitBtn3"))->click();
    QMap<QString, double> fiyat;
    for (const IEFatSatir& s : f.fatura().satirlar)
        fiyat[s.PI_KOD] = s.BIRIM_FIYAT;
    EXPECT_DOUBLE_EQ(fiyat.value(S("CONTA")), 70.0);     // expertise line
    EXPECT_DOUBLE_EQ(fiyat.value(S("YAGFILTRE")), 150.0);
    EXPECT_DOUBLE_EQ(fiyat.value(S("BALATA")), 600.0);   // 20 EUR x 30
    EXPECT_DOUBLE_EQ(fiyat.value(S("BAKIM")), 200.0);    // labour
    EXPECT_NE(f.findChild<QLabel*>(S("DBTextNET_TUTAR"))->text(), S("576,00"));
}


// The header's own fields reach the stored row; an e-invoice customer with
// two mailboxes must have one chosen before the save.
// A save refused for a date outside the working period or a missing number
// puts the clerk on that field.
TEST_F(InvoiceTest, ARefusedSaveLandsOnTheFieldItNames)
{
    ctx.Database1 = db;
    struct Case {
        const char* alan;
        QDate tarih;
        const char* fatNo;
        const char* mesaj;
    };
    const Case cases[] = {
        {"DBDateTARIH", QDate(2026, 2, 1), "A000009", "Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"},
        {"DBEditFAT_NO", invoiceDay, "", "Fatura No Yazılmadan Kayıt Saklanamaz."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alan);
        TFormIEFatura f(ctx);
        ASSERT_NO_FATAL_FAILURE(isEmrindenYeniFatura(f, messages));
        f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(c.tarih);
        f.findChild<QLineEdit*>(S("DBEditFAT_NO"))->setText(S(c.fatNo));
        f.show();
        QApplication::setActiveWindow(&f);
        f.findChild<QTableWidget*>(S("cxGrid1"))->setFocus();
        messages.clear();
        f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
        EXPECT_EQ(messages.lastText(), S(c.mesaj));
        EXPECT_EQ(QApplication::focusWidget(), f.findChild<QWidget*>(S(c.alan)));
        EXPECT_TRUE(f.yenikayit);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);
    }
}

TEST_F(InvoiceTest, HeaderFieldsAndTheMailboxReachTheSave)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.per_kod = S("P01");
    db.exec(S("UPDATE CARI SET EF_MUKELLEF = 1 WHERE CARI_KOD = 'M001'"));
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:ayse@a")}, {S("PK_DEFAULT"), 1}});
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:ayse@b")}, {S("PK_DEFAULT"), 0}});
    db.exec(S("UPDATE ISEMRI SET MUSTALIM_1 = 'FREN SESİ', MUSTALIM_3 = 'YAĞ KAÇAĞI' WHERE IS_EMRI_NO = 'W000001'"));
    QStringList sms; // what the SMS form was opened on
    RegisterRoutine(QLatin1String(entry::SmsFormAc), [&](const OpenRequest& r) { sms << r.key; });
    const auto smsBirak = qScopeGuard([] { Targets().unregister(QLatin1String(entry::SmsFormAc)); });
    TFormIEFatura f(ctx);
    ASSERT_NO_FATAL_FAILURE(isEmrindenYeniFatura(f, messages));
    EXPECT_EQ(f.findChild<QLabel*>(S("DBTextEF_STATU"))->text(), S("1:E-Faturaya Tabi"));
    EXPECT_EQ(f.findChild<QLineEdit*>(S("DBEditPER_KOD"))->text(), S("P01"));
    auto* kutu = f.findChild<QComboBox*>(S("DBLookupEF_POSTAKUTUSU"));
    ASSERT_TRUE(kutu->isEnabled());
    EXPECT_EQ(kutu->count(), 3);
    f.findChild<QDateEdit*>(S("DBDateTARIH"))->setDate(invoiceDay);
    f.findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"))->setText(S("GB-17"));
    f.findChild<QCheckBox*>(S("DBCheckENT_KOD"))->setChecked(true);
    f.findChild<QCheckBox*>(S("DBCheckSTATU"))->setChecked(true);
    f.findChild<QCheckBox*>(S("cbEk"))->setChecked(true);
    f.findChild<QLineEdit*>(S("DBEditEK1"))->setText(S("Teşekkür ederiz"));
    f.show();
    messages.clear();
    QApplication::setActiveWindow(&f);
    f.findChild<QTableWidget*>(S("cxGrid1"))->setFocus();
    f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
    EXPECT_EQ(messages.lastText(), S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"));
    EXPECT_EQ(QApplication::focusWidget(), kutu) << "the refusal lands on the mailbox";
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0);
    kutu->setCurrentText(S("urn:mail:ayse@b"));
    f.findChild<QPushButton*>(S("BtnSAKLA"))->click();
    ASSERT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 1) << messages.texts().join(S(" | ")).toStdString();
    const auto kolon = [&](const char* k) { return scalar(S("SELECT ") + S(k) + S(" FROM SERFAT")); };
    EXPECT_EQ(kolon("EF_POSTAKUTUSU").toString(), S("urn:mail:ayse@b"));
    EXPECT_EQ(kolon("GARANTI_BELGENO").toString(), S("GB-17"));
    EXPECT_EQ(kolon("PER_KOD").toString(), S("P01"));
    EXPECT_EQ(kolon("EK1").toString(), S("Teşekkür ederiz"));
    EXPECT_EQ(kolon("ENT_KOD").toInt(), 1);
    EXPECT_EQ(kolon("STATU").toInt(), 1);

    // "Müşteri Şikayeti Göster" shows the work order's complaints; "Kapat" hides them.
    f.findChild<QPushButton*>(S("BtnSikayet"))->click();
    auto* panel = f.findChild<QWidget*>(S("PanelSikayet"));
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(f.findChild<QLabel*>(S("LabelSikayet"))->text(), S("1. FREN SESİ\n3. YAĞ KAÇAĞI"));
    f.findChild<QPushButton*>(S("BtnSikayetKapat"))->click();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_FALSE(f.findChild<QPushButton*>(S("BtnCariHesapIslemleri"))->isVisible());

    // "&İş Emri Kapama" goes back to the work order's dispositions.
    QString dispozisyon;
    SetModalRunner([&](QDialog& d) {
        if (auto* k = qobject_cast<workshop::TFormDispoz*>(&d))
            dispozisyon = k->Belge.no();
        return int(QDialog::Rejected);
    });
    auto* kapama = f.findChild<QPushButton*>(S("BtnIsEmriKapama"));
    ASSERT_TRUE(kapama && kapama->isEnabled());
    kapama->click();
    SetModalRunner({});
    EXPECT_EQ(dispozisyon, S("W000001"));
    // "Sms &Gönder" opens the SMS form on the invoice's account.
    auto* smsDugme = f.findChild<QPushButton*>(S("BtnSms"));
    ASSERT_TRUE(smsDugme && smsDugme->isEnabled());
    smsDugme->click();
    EXPECT_EQ(sms, QStringList{S("M001")});

    // F7 puts the saved invoice into edit.
    auto* f7 = f.findChild<QAction*>(S("Degistir1"));
    EXPECT_EQ(f7->shortcut(), QKeySequence(Qt::Key_F7));
    f7->trigger();
    EXPECT_TRUE(f.yenikayit) << messages.texts().join(S(" | ")).toStdString();
}


// The main window's list: its search box, the hidden account groups, the
// detailed list and the delete.
TEST_F(InvoiceTest, PlainListSearchesPrintsAndDeletes)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    const double no = a.satisNo();

    // Hidden groups leave the group's accounts out, and only theirs.
    db.exec(S("UPDATE CARI SET CARI_GRP_KOD = 'Z' WHERE CARI_KOD = 'M001'"));
    for (const auto& [gruplar, bulunan] : {std::pair{QStringList{S("Z")}, 0}, std::pair{QStringList{S("Y")}, 1},
                                          std::pair{QStringList{}, 1}, std::pair{QStringList{S("Y"), S("Z")}, 0}}) {
        IEFatListeFiltre f;
        f.gizliGruplar = gruplar;
        EXPECT_EQ(IEFatListe(ctx, db, f).size(), bulunan) << gruplar.join(S(",")).toStdString();
    }

    TFormBrIEFatura b(ctx, 0);
    EXPECT_EQ(b.windowTitle(), S("İşemri Faturaları"));
    b.show();
    b.listele();
    ASSERT_EQ(b.TableBr->rowCount(), 1);
    EXPECT_TRUE(b.cxGrid1->isColumnHidden(b.TableBr->kolon("NET_TUTAR"))) << "only the list's own columns show";
    EXPECT_FALSE(b.cxGrid1->isColumnHidden(b.TableBr->kolon("CARI_AD")));
    EXPECT_EQ(b.TableBr->index(0, b.TableBr->kolon("SATIS_NO")).data().toString(), QString::number(no, 'f', 0));
    // The invoice date is a day, whatever time was stored with it.
    db.exec(S("UPDATE SERFAT SET TARIH = :T"), {{S("T"), QDateTime(invoiceDay, QTime(17, 30))}});
    b.listele();
    EXPECT_EQ(b.TableBr->index(0, b.TableBr->kolon("TARIH")).data().toString(), invoiceDay.toString(S("dd.MM.yyyy")));
    EXPECT_FALSE(b.BitBtnSec->isVisible());
    // A column the user widened keeps its width when the list is read again.
    const int fatNoKolonu = b.TableBr->kolon("FAT_NO");
    b.cxGrid1->setColumnWidth(fatNoKolonu, 311);
    b.listele();
    EXPECT_EQ(b.cxGrid1->columnWidth(fatNoKolonu), 311);
    b.cbAramaSec->setCurrentIndex(1);
    b.Tanim->setText(S("yok böyle"));
    b.TanimEnter();
    EXPECT_EQ(b.currentSatisNo(), no) << "a search that finds nothing leaves the current row";
    b.Tanim->setText(S("a00"));
    b.TanimEnter();
    EXPECT_EQ(b.currentSatisNo(), no);

    // "AYRINTILI İŞ EMRİ FATURASI LİSTESİ": the invoice's values, then its lines.
    QList<IEFatListeSatiri> liste = IEFatListe(ctx, db, IEFatListeFiltre{});
    const report::Document d = report::Render(AyrintiliIEFatListesi(db, liste));
    const QString sayfa = d.texts(1).join(QLatin1Char('|'));
    for (const QString& t : {S("AYRINTILI İŞ EMRİ FATURASI LİSTESİ"), S("Cari Kodu  :"), S("M001"), S("Fatura/İrs.No :"),
                             S("A000001"), S("İş Emri No :"), S("W000001"), S("P/I Kodu"), S("YAGFILTRE"), S("BAKIM")})
        EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.toStdString();

    // "Kayıt Sil" goes through the one invoice delete.
    messages.answer(MsgYes);
    b.BitBtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 0) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(b.TableBr->rowCount(), 0);
}

// "İşemri Faturaları" has the grid's filter box on top: "Özelleştir..." opens
// the filter dialog on the list's columns, the list narrows to the conditions,
// the box says by what, a value that does not fit is refused, and "Filtreyi
// Temizle" lists every invoice again.
TEST_F(InvoiceTest, ThePlainListFiltersByTheBoxOnTopOfItsGrid)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000);
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura b2 = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b2));

    TFormBrIEFatura b(ctx, 0);
    b.show();
    b.listele();
    ASSERT_EQ(b.TableBr->rowCount(), 2);
    ASSERT_TRUE(b.FiltreKutusu->isVisible());
    EXPECT_LT(b.FiltreKutusu->geometry().bottom(), b.cxGrid1->geometry().top()) << "the box is above the grid";
    EXPECT_EQ(b.lblFiltre->text(), S("Filtre yok."));
    EXPECT_FALSE(b.btnFiltreTemizle->isEnabled());
    EXPECT_FALSE(b.filtreAlanlari().isEmpty());

    bool acildi = false;
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* d = qobject_cast<TFiltreDlg*>(w);
        if (!d)
            return false;
        acildi = true;
        QTest::mouseClick(d->BtnKosulEkle, Qt::LeftButton);
        auto* alan = d->findChild<QComboBox*>(S("CmbAlan0"));
        EXPECT_NE(alan->findText(S("Ödeme Durumu")), -1) << "the payment state is one of the grid's columns";
        alan->setCurrentIndex(alan->findText(S("Satış No")));
        auto* islec = d->findChild<QComboBox*>(S("CmbIslec0"));
        islec->setCurrentIndex(islec->findText(S("Eşit")));
        auto* deger = d->findChild<QLineEdit*>(S("EditDeger0"));
        QTest::keyClicks(deger, S("iki"));
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible()) << "a value that is no number stays in the dialog";
        EXPECT_EQ(messages.lastText(), S("\"Satış No\" filtresinin değeri sayı olmalıdır."));
        deger->clear();
        QTest::keyClicks(deger, QString::number(b2.satisNo(), 'f', 0));
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(b.btnFiltreOzellestir, Qt::LeftButton);
    ASSERT_TRUE(acildi);
    ASSERT_EQ(b.TableBr->rowCount(), 1);
    EXPECT_EQ(b.currentSatisNo(), b2.satisNo());
    EXPECT_EQ(b.findChild<QLabel*>(S("LabelKayit"))->text(), S("Kayıt Sayısı: 1"));
    EXPECT_EQ(b.lblFiltre->text(), S("Filtre: Satış No Eşit '%1'").arg(QString::number(b2.satisNo(), 'f', 0)));
    EXPECT_TRUE(b.btnFiltreTemizle->isEnabled());
    // The filter holds when the window comes back to the front.
    b.listele();
    EXPECT_EQ(b.TableBr->rowCount(), 1);

    // "Özelleştir..." starts from the filter as it stands; a work-order condition replaces it.
    test::UsttekiPencereyle([&](QWidget* w) {
        auto* d = qobject_cast<TFiltreDlg*>(w);
        if (!d)
            return false;
        EXPECT_EQ(d->satirSayisi(), 1);
        auto* alan = d->findChild<QComboBox*>(S("CmbAlan0"));
        alan->setCurrentIndex(alan->findText(S("İş Emri No")));
        auto* islec = d->findChild<QComboBox*>(S("CmbIslec0"));
        islec->setCurrentIndex(islec->findText(S("Eşit")));
        auto* deger = d->findChild<QLineEdit*>(S("EditDeger0"));
        deger->clear();
        QTest::keyClicks(deger, S("W000001"));
        QTest::mouseClick(d->BtnTamam, Qt::LeftButton);
        return true;
    });
    QTest::mouseClick(b.btnFiltreOzellestir, Qt::LeftButton);
    ASSERT_EQ(b.TableBr->rowCount(), 1);
    EXPECT_EQ(b.currentSatisNo(), a.satisNo());

    QTest::mouseClick(b.btnFiltreTemizle, Qt::LeftButton);
    EXPECT_EQ(b.TableBr->rowCount(), 2);
    EXPECT_EQ(b.lblFiltre->text(), S("Filtre yok."));
    EXPECT_FALSE(b.btnFiltreTemizle->isEnabled());

    // The payment state filters too: the first invoice paid in full is
    // "KAPALI", the second one paid in part "KISMI ÖDEME", and a third one
    // unpaid "AÇIK"; each state finds exactly its invoice, typed in any case.
    addWorkOrder(S("W000003"), S("VF1AAA33333333333"), 1000);
    addPart(S("W000003"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura c = build(S("W000003"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, c));
    const auto net = [&](double no) {
        Query q(db, S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :S"));
        q.bind(S("S"), no).exec();
        return q.next() ? q.num(S("NET_TUTAR")) : 0.0;
    };
    ASSERT_GT(net(a.satisNo()), 1.0);
    ASSERT_GT(net(b2.satisNo()), 1.0);
    int hrk = 9001;
    for (const auto& [no, tutar] : {std::pair{a.satisNo(), net(a.satisNo())}, std::pair{b2.satisNo(), 1.0}})
        db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, REF_TIP, BORC, ALACAK) "
                  "VALUES (:H, 1, 'M001', :T, 'K', :N, 'I', 0, :A)"),
                {{S("H"), hrk++}, {S("T"), QDateTime(invoiceDay, QTime(0, 0))}, {S("N"), no}, {S("A"), tutar}});
    const struct {
        const char* deger;
        double satisNo;
    } durumlar[] = {{"KAPALI", a.satisNo()}, {"kısmı ödeme", b2.satisNo()}, {"açık", c.satisNo()}};
    for (const auto& d : durumlar) {
        ASSERT_TRUE(b.setFiltre({FiltreKosulu{S("ODEMEDRM"), S("Ödeme Durumu"), S("F.ODEMEDRM"), AramaTuru::Metin,
                                              FiltreIslec::Esit, S(d.deger), QString()}}))
            << d.deger;
        ASSERT_EQ(b.TableBr->rowCount(), 1) << d.deger;
        EXPECT_EQ(b.currentSatisNo(), d.satisNo) << d.deger;
        EXPECT_EQ(b.TableBr->index(0, b.TableBr->kolon("ODEMEDRM")).data().toString().toUpper(),
                  S(d.deger).toUpper())
            << d.deger;
        EXPECT_EQ(b.findChild<QLabel*>(S("LabelKayit"))->text(), S("Kayıt Sayısı: 1")) << d.deger;
    }
}

// "Yazdır" of "İşemri Faturaları" prints the grid on landscape Letter paper
// with half-inch margins, the columns fitted between them, and the page
// number with the print date and time a quarter inch from the top edge.
TEST_F(InvoiceTest, ThePlainListPrintsOnLandscapeLetterWithHalfInchMargins)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    TFormBrIEFatura b(ctx, 0);
    b.show();
    b.listele();
    report::Report rapor = b.listeRaporu();
    rapor.printTime = QDateTime(QDate(2026, 3, 4), QTime(14, 35));
    const report::Document d = report::Render(rapor);
    EXPECT_EQ(d.page.paperId, QPageSize::Letter);
    EXPECT_NEAR(d.page.sizeMm.width(), 215.9, 0.01);
    EXPECT_NEAR(d.page.sizeMm.height(), 279.4, 0.01);
    EXPECT_TRUE(d.page.landscape);
    EXPECT_EQ(d.page.marginsMm, QMarginsF(12.7, 12.7, 12.7, 12.7));
    ASSERT_EQ(d.pageCount(), 1);
    const QList<report::LayoutItem> satis = d.find(1, S("SATIS_NO"));
    ASSERT_FALSE(satis.isEmpty());
    EXPECT_TRUE(d.texts(1).contains(QString::number(a.satisNo(), 'f', 0))) << d.texts(1).join(S("|")).toStdString();
    for (const report::RenderedPage& p : d.pages)
        for (const report::LayoutItem& it : p.items) {
            EXPECT_GE(it.rect.left(), 12.7 - 0.01) << it.text.toStdString();
            EXPECT_LE(it.rect.right(), 279.4 - 12.7 + 0.01) << it.text.toStdString();
            EXPECT_LE(it.rect.bottom(), 215.9 - 12.7 + 0.01) << it.text.toStdString();
        }
    EXPECT_NEAR(d.find(1, S("FYILI")).first().rect.right(), 279.4 - 12.7, 0.01) << "the last column ends at the margin";

    // The header line sits inside the top margin; the title and the grid start at the margin.
    int baslikta = 0;
    for (const report::LayoutItem& it : d.pages.first().items) {
        if (it.text == S("Döküm Tarihi : 04.03.2026 14:35") || it.text == S("Sayfa No : 1 / 1")) {
            ++baslikta;
            EXPECT_NEAR(it.rect.top(), 6.35, 0.01) << it.text.toStdString();
            EXPECT_LE(it.rect.bottom(), 12.7 + 0.01) << it.text.toStdString();
            continue;
        }
        EXPECT_GE(it.rect.top(), 12.7 - 0.01) << it.text.toStdString();
    }
    EXPECT_EQ(baslikta, 2) << d.texts(1).join(S("|")).toStdString();
    EXPECT_NEAR(d.find(1, S("Baslik")).first().rect.top(), 12.7, 0.01);
}

// The browse operations "İşemri Faturaları" publishes: the remembered key and
// going back to it, the may-add / may-change / may-delete answers from its
// buttons, the refresh, and the delete after "Kayıt Silinsin mi?" through the
// invoice delete (its refusals shown, "Satış Silinsin mi?" not asked again).
TEST_F(InvoiceTest, ThePlainListsBrowseOperationsKeyAskRefreshAndDelete)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    ctx.AktifKullanici.iefatura = S("Y");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA22222222222"), 1000);
    addPart(S("W000002"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura b2 = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b2));
    const double ilk = a.satisNo(), ikinci = b2.satisNo();

    // The answers follow the buttons' state, whatever right gave it.
    struct Hak {
        const char* harf;
        bool yeni, degistir;
    } const haklar[] = {{"Y", true, true}, {"D", true, true}, {"N", true, false}, {"H", false, false}};
    for (const Hak& h : haklar) {
        ctx.AktifKullanici.iefatura = S(h.harf);
        TFormBrIEFatura l(ctx, 0);
        l.show();
        l.listele();
        EXPECT_EQ(l.newok(), h.yeni) << h.harf;
        EXPECT_EQ(l.editok(), h.degistir) << h.harf;
        messages.clear();
        EXPECT_EQ(l.deleteok(false), S(h.harf) == S("Y")) << h.harf;
        EXPECT_EQ(messages.texts(), S(h.harf) == S("Y") ? QStringList{S("Kayıt Silinsin mi?")} : QStringList{}) << h.harf;
        l.BitBtnYeni->hide();
        l.BitBtnDuzenle->hide();
        EXPECT_FALSE(l.newok()) << "a hidden button allows nothing";
        EXPECT_FALSE(l.editok());
    }
    ctx.AktifKullanici.iefatura = S("Y");

    TFormBrIEFatura b(ctx, 0);
    b.show();
    b.listele();
    ASSERT_EQ(b.TableBr->rowCount(), 2);
    EXPECT_EQ(b.currentSatisNo(), ikinci) << "newest first";
    // The key: the current invoice's, or the one given.
    b.setkeyvalue(QVariant());
    EXPECT_EQ(b.key_value.toDouble(), ikinci);
    b.setkeyvalue(ilk);
    EXPECT_EQ(b.key_value.toDouble(), ilk);
    b.locatekeyvalue(QVariant());
    EXPECT_EQ(b.currentSatisNo(), ilk) << "back to the remembered key";
    b.locatekeyvalue(ikinci);
    EXPECT_EQ(b.currentSatisNo(), ikinci) << "to the key given";
    b.key_value = QVariant();
    b.locatekeyvalue(QVariant());
    EXPECT_EQ(b.currentSatisNo(), ilk) << "no key remembered: the last row";

    // The refresh reads what was saved since.
    addWorkOrder(S("W000003"), S("VF1AAA33333333333"), 1000);
    addPart(S("W000003"), 1, S("YAGFILTRE"), 1, 1, 100.0);
    IEFatura c = build(S("W000003"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, c));
    EXPECT_EQ(b.TableBr->rowCount(), 2);
    b.tablerefresh();
    EXPECT_EQ(b.TableBr->rowCount(), 3);
    EXPECT_EQ(b.findChild<QLabel*>(S("LabelKayit"))->text(), S("Kayıt Sayısı: 3"));

    // "Kayıt Silinsin mi?": No and Cancel delete nothing; Yes without deleting only answers.
    b.locatekeyvalue(c.satisNo());
    for (MsgButton cevap : {MsgNo, MsgCancel}) {
        messages.clear();
        messages.answer(cevap);
        EXPECT_FALSE(b.deleteok(true));
        EXPECT_EQ(messages.texts(), QStringList{S("Kayıt Silinsin mi?")});
    }
    messages.answer(MsgYes);
    EXPECT_TRUE(b.deleteok(false));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 3);

    // Yes with the delete: the invoice goes through the invoice delete, asked once.
    messages.clear();
    messages.answer(MsgYes);
    EXPECT_TRUE(b.deleteok(true));
    EXPECT_EQ(messages.texts(), QStringList{S("Kayıt Silinsin mi?")});
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = %1").arg(c.satisNo(), 0, 'f', 0)), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO = %1").arg(c.satisNo(), 0, 'f', 0)), 0);
    EXPECT_EQ(b.TableBr->rowCount(), 2) << "the list is read again";

    // The invoice delete's refusals hold: a posted invoice stays, with its message.
    db.exec(S("UPDATE SERFAT SET FIS_NO = 12 WHERE SATIS_NO = :S"), {{S("S"), ikinci}});
    b.locatekeyvalue(ikinci);
    messages.clear();
    EXPECT_FALSE(b.deleteselected());
    EXPECT_EQ(messages.lastText(), S("Muhasebeleşmiş Kayıt Silinemez !"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT")), 2);
}

// The browser and the list leave out the invoices of the account groups the
// user may not see (USERCARI); a user with no rows there sees every group,
// and an account without a group stays visible.
TEST_F(InvoiceTest, TheBrowseShowsOnlyTheGroupsTheUserMaySee)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    const QString cari = a.deger(S("CARI_KOD")).toString();
    // The administrator's rows: ALİ may see groups K and T, VELİ has none.
    db.exec(S("INSERT INTO USERCARI (USER_KOD, CARI_GRP_KOD) VALUES ('ALİ', 'K'), ('ALİ', 'T')"));
    const struct {
        const char* kullanici;
        const char* grup; // the invoice's account's group, none when null
        int gorunen;
    } durumlar[] = {
        {"ALİ", "Z", 0}, {"ALİ", "K", 1}, {"ALİ", nullptr, 1}, {"VELİ", "Z", 1}, {"VELİ", "K", 1},
    };
    for (const auto& d : durumlar) {
        const std::string ad = std::string(d.kullanici) + '/' + (d.grup ? d.grup : "-");
        if (d.grup)
            db.exec(S("UPDATE CARI SET CARI_GRP_KOD = :G WHERE CARI_KOD = :C"), {{S("G"), S(d.grup)}, {S("C"), cari}});
        else
            db.exec(S("UPDATE CARI SET CARI_GRP_KOD = NULL WHERE CARI_KOD = :C"), {{S("C"), cari}});
        ctx.AktifKullanici.login = S(d.kullanici);
        TFormBrIEFatura b(ctx, 0);
        b.show();
        b.listele();
        EXPECT_EQ(b.TableBr->rowCount(), d.gorunen) << ad;
        EXPECT_EQ(IEFatListe(ctx, db, IEFatListeFiltre{}).size(), d.gorunen) << ad;
    }
}

// The browser reads its invoices page by page: each page's payment state
// comes from the account, bank and cheque rows of exactly its invoices, the
// count is the whole list's, and a search reaches an invoice pages further on.
TEST_F(InvoiceTest, PagedListPaysEachPageAndCountsTheWholeList)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    const auto var = [&](const char* tablo) { return db.dialect().tableExists(db, S(tablo)); };
    struct Fatura {
        int no;
        const char* cari;
        double cariOdeme, bankaOdeme, cekOdeme, baskaTurOdeme;
        const char* durum;
        double net = 100;
    };
    // Invoice 7's payment carries another reference kind: it pays nothing here.
    const QList<Fatura> faturalar{{1, "M001", 100, 0, 0, 0, "KAPALI"},     {2, "M002", 40, 0, 0, 0, "KISMI ÖDEME"},
                                  {3, "M001", 0, 100, 0, 0, "KAPALI"},     {4, "M002", 0, 0, 30, 0, "KISMI ÖDEME"},
                                  {5, "M001", 60, 20, 20, 0, "KAPALI"},    {6, "M002", 0, 0, 0, 0, "AÇIK"},
                                  {7, "M001", 0, 0, 0, 100, "AÇIK"},
                                  // Half a cent: the sums are rounded a half away from zero on both engines.
                                  {8, "M003", 0, 100.125, 0, 0, "KAPALI", 100.13}};
    int hrk = 1;
    for (const Fatura& f : faturalar) {
        db.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, CARI_KOD, CARI_AD, TARIH, NET_TUTAR) "
                  "VALUES (:N, :F, 'I', :C, :C, :T, :NT)"),
                {{S("N"), f.no}, {S("NT"), f.net}, {S("F"), S("F%1").arg(f.no, 6, 10, QLatin1Char('0'))}, {S("C"), S(f.cari)},
                 {S("T"), QDateTime(invoiceDay, QTime(0, 0))}});
        const auto cariOdeme = [&](double tutar, const char* tip) {
            if (tutar != 0)
                db.exec(S("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, REF_NO, REF_TIP, BORC, "
                          "ALACAK) VALUES (:H, 1, :C, :T, 'K', :N, :R, 0, :A)"),
                        {{S("H"), 1000 + hrk++}, {S("C"), S(f.cari)}, {S("T"), QDateTime(invoiceDay, QTime(0, 0))},
                         {S("N"), f.no}, {S("R"), S(tip)}, {S("A"), tutar}});
        };
        cariOdeme(f.cariOdeme, "I");
        cariOdeme(f.baskaTurOdeme, "S");
        if (f.bankaOdeme != 0 && var("BANKHRK"))
            db.exec(S("INSERT INTO BANKHRK (HRK_NO, TARIH, BORC, REF_NO, REF_TIP) VALUES (:H, :T, :B, :N, 'I')"),
                    {{S("H"), hrk++}, {S("T"), QDateTime(invoiceDay, QTime(0, 0))}, {S("B"), f.bankaOdeme},
                     {S("N"), f.no}});
        if (f.cekOdeme != 0 && var("CSBORDRO"))
            db.exec(S("INSERT INTO CSBORDRO (BORDRONO, TUTAR_T, REF_NO, REF_TIP) VALUES (:H, :B, :N, 'I')"),
                    {{S("H"), hrk++}, {S("B"), f.cekOdeme}, {S("N"), f.no}});
    }
    ASSERT_TRUE(var("BANKHRK") && var("CSBORDRO")) << "the payment tables belong to the company's schema";

    TFormBrIEFatura b(ctx, 0);
    b.TableBr->liste()->setPageSize(2);
    b.listele();
    EXPECT_EQ(b.TableBr->rowCount(), 2) << "one page read";
    EXPECT_EQ(b.findChild<QLabel*>(S("LabelKayit"))->text(), S("Kayıt Sayısı: 8")) << "the count is the whole list's";

    // "Fatura No" reaches invoice 2 on the fourth page; the pages before it come too.
    b.cbAramaSec->setCurrentIndex(1);
    b.Tanim->setText(S("f000002"));
    b.TanimEnter();
    EXPECT_EQ(b.currentSatisNo(), 2);
    b.cbAramaSec->setCurrentIndex(0);
    b.Tanim->setText(S("5"));
    b.TanimEnter();
    EXPECT_EQ(b.currentSatisNo(), 5);

    while (b.TableBr->canFetchMore(QModelIndex()))
        b.TableBr->fetchMore(QModelIndex());
    ASSERT_EQ(b.TableBr->rowCount(), faturalar.size());
    for (int r = 0; r < b.TableBr->rowCount(); ++r) {
        const int no = int(b.TableBr->satisNo(r));
        EXPECT_EQ(no, int(faturalar.size()) - r) << "newest first";
        const auto f = std::find_if(faturalar.begin(), faturalar.end(), [&](const Fatura& x) { return x.no == no; });
        ASSERT_NE(f, faturalar.end());
        EXPECT_EQ(b.TableBr->index(r, b.TableBr->kolon("ODEMEDRM")).data().toString(), S(f->durum)) << no;
    }

    // The account search: the code itself, or the accounts whose name holds the text.
    addCustomer(S("M002"), S("İKİNCİ MÜŞTERİ"));
    const QList<std::pair<QString, int>> aramalar{{S("M001"), 4}, {S("kinci"), 3}, {S("M00"), 0}, {S("%"), 0}};
    for (const auto& [metin, bulunan] : aramalar) {
        IEFatListeFiltre f;
        f.cariKodAdi = metin;
        IEFatListeModeli m;
        m.ac(ctx, db, f);
        EXPECT_EQ(m.kayitSayisi(), bulunan) << metin.toStdString();
        EXPECT_EQ(IEFatListe(ctx, db, f).size(), bulunan) << metin.toStdString();
    }
}

} // namespace tornaly::test

namespace tornaly::test {

// "Cari Karttan Isk% Güncelle": labour by the work order's type, parts by
// their stock card's group, past the clerk's discount cap.
TEST_F(InvoiceTest, AccountCardDiscountsFollowTheWorkOrderTypeAndTheStockGroup)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.max_isk_prc = 1;
    ctx.AktifKullanici.max_isk_isc = 1;
    db.exec(S("UPDATE CARI SET IND_YUZ_ARZ = 5, IND_YUZ_BKM = 7, IND_YUZ_HSR = 9, IND_YUZ_AKS = 11, IND_YUZ_PAR = 13, "
              "IND_YUZ_SRF = 15 WHERE CARI_KOD = 'M001'"));
    db.exec(S("UPDATE STOK SET PAY = 'P' WHERE STOK_KOD_NO = 'BALATA'"));
    struct Case {
        const char* ieTip;
        const char* pay;
        double iscilik, parca; // BAKIM's and YAGFILTRE's discounts afterwards
        QStringList uyarilar;
    };
    // Before the command BAKIM holds 3 % and YAGFILTRE its work order's 10 %.
    const QList<Case> cases{
        {"A", "A", 5, 11, {}},  {"E", "P", 5, 13, {}}, {"Y", "S", 5, 15, {}}, {"B", "Y", 7, 15, {}},
        {"H", "Q", 9, 0, {}},   {"X", "P", 0, 13, {}},
        {"", "", 3, 10, {S("YAGFILTRE nolu stoğun grubu belirsiz!")}},
    };
    for (const Case& c : cases) {
        db.exec(S("UPDATE STOK SET PAY = :P WHERE STOK_KOD_NO = 'YAGFILTRE'"),
                {{S("P"), QVariant(*c.pay ? S(c.pay) : QStringLiteral(""))}}); // a card's main group is never NULL: empty
        IEFatura f = build(S("W000001"));
        f.set(S("IE_TIP"), S(c.ieTip));
        const auto satir = [&f](const char* kod) -> IEFatSatir& {
            return *std::find_if(f.satirlar.begin(), f.satirlar.end(), [&](const IEFatSatir& s) { return s.PI_KOD == S(kod); });
        };
        satir("BAKIM").ISKONTO = 3;
        ASSERT_EQ(satir("YAGFILTRE").ISKONTO, 10) << c.ieTip;
        EXPECT_EQ(IEFatCariIskontolari(ctx, db, f), c.uyarilar) << c.ieTip;
        EXPECT_EQ(satir("BAKIM").ISKONTO, c.iscilik) << c.ieTip;
        EXPECT_EQ(satir("YAGFILTRE").ISKONTO, c.parca) << c.ieTip;
        EXPECT_EQ(satir("BALATA").ISKONTO, 13) << c.ieTip;
        for (const IEFatSatir& m : f.satirlar) {
            if (m.PARCA_ISCILIK == S("A")) {
                EXPECT_EQ(m.ISKONTO, 0) << "a text line carries no discount";
            }
        }
    }

    // From the form: the question first; "Hayır" changes nothing, a K clerk is refused.
    db.exec(S("UPDATE STOK SET PAY = 'A' WHERE STOK_KOD_NO = 'YAGFILTRE'"));
    db.exec(S("UPDATE ISEMRI SET IE_TIP = 'B' WHERE IS_EMRI_NO = 'W000001'"));
    TFormIEFatura form(ctx);
    form.ieno = S("W000001");
    form.ieFYili = 2025;
    messages.answer(MsgYes);
    form.isEmriIcinAc();
    const auto iskonto = [&form](const char* kod) {
        for (const IEFatSatir& s : form.fatura().satirlar)
            if (s.PI_KOD == S(kod))
                return s.ISKONTO;
        return -1.0;
    };
    messages.clear();
    messages.answer(MsgNo);
    form.findChild<QPushButton*>(S("BtnCariIsk"))->click();
    EXPECT_EQ(messages.texts().value(0), S("Cari Kartta Tanımlı iskonto oranlarını ugulamak istiyor musunuz?"));
    EXPECT_EQ(iskonto("YAGFILTRE"), 10);
    messages.answer(MsgYes);
    form.findChild<QPushButton*>(S("BtnCariIsk"))->click();
    EXPECT_EQ(iskonto("YAGFILTRE"), 11);
    EXPECT_EQ(iskonto("BAKIM"), 7);
    ctx.AktifKullanici.iefatura = S("K");
    messages.clear();
    form.findChild<QPushButton*>(S("BtnCariIsk"))->click();
    EXPECT_EQ(messages.texts().value(0), S("Yalnız fatura kesme yetkiniz var!"));
}

// "&Garanti Talep Ekle": a warranty invoice takes an approved claim's labour
// and parts once, numbered after its lines; other kinds do not offer it.
TEST_F(InvoiceTest, WarrantyClaimLinesComeOntoTheWarrantyInvoiceOnce)
{
    ctx.Database1 = db;
    const QDateTime gun(invoiceDay, QTime(0, 0));
    insert(S("CLAIMM"), {{S("CL_CLAIMNO"), 501}, {S("CL_ISEMRI"), S("W000001")}, {S("CL_TAMIRTRH"), gun},
                         {S("CL_TESLIMTRH"), gun}, {S("CL_SASE"), S("VF1AAA11111111111")}, {S("CL_KM"), 15000},
                         {S("CL_ARACTIP"), S("CLIO")}, {S("CL_DURUM"), S("O")}, {S("CL_FATURA"), S("H")}});
    insert(S("CLAIMDI"), {{S("CS_CLAIMNO"), 501}, {S("CS_SIRANO"), 1}, {S("CS_ISCILIK"), S("BAKIM")},
                          {S("CS_MIKTAR"), 2}, {S("CS_SURE"), 1.5}, {S("CS_FIYAT"), 150}, {S("CS_ISKONTO"), 5},
                          {S("CS_REFSIRA"), 1}});
    insert(S("CLAIMDP"), {{S("CS_CLAIMNO"), 501}, {S("CS_SIRANO"), 1}, {S("CS_PARCA"), S("BALATA")},
                          {S("CS_MIKTAR"), 1}, {S("CS_FIYAT"), 400}, {S("CS_ISKONTO"), 0}, {S("CS_REFSIRA"), 2}});
    insert(S("FRT"), {{S("MODEL_KODU"), S("CLIO")}, {S("FRT_KODU"), S("BAKIM")}, {S("FRT_ADI"), S("PERİYODİK BAKIM")},
                      {S("KDV"), 20}});
    db.exec(S("UPDATE ISEAYRIN SET EXP = 'R' WHERE STOK_KOD_NO = 'BALATA'"));

    TFormIEFatura f(ctx);
    auto* claimEkle = f.findChild<QPushButton*>(S("ClaimEkle"));
    ASSERT_TRUE(f.yeniFatura(0));
    EXPECT_TRUE(claimEkle->isHidden()) << "a work-order invoice does not take claims";
    ASSERT_TRUE(f.yeniFatura(2));
    EXPECT_FALSE(claimEkle->isHidden());
    ASSERT_TRUE(claimEkle->isEnabled());
    int secimler = 0;
    SetModalRunner([&](QDialog& d) {
        auto* grid = d.findChild<QTableView*>(S("Grid"));
        if (!grid || grid->model()->rowCount() == 0)
            return int(QDialog::Rejected);
        ++secimler;
        grid->setCurrentIndex(grid->model()->index(0, 0));
        d.findChild<QPushButton*>(S("BtnSec"))->click();
        return d.result();
    });
    claimEkle->click();
    ASSERT_EQ(secimler, 1) << messages.texts().join(S(" | ")).toStdString();
    const QList<IEFatSatir>& s = f.fatura().satirlar;
    ASSERT_EQ(s.size(), 2);
    EXPECT_EQ(s[0].SIRA, 1);
    EXPECT_EQ(s[0].PARCA_ISCILIK, S("I"));
    EXPECT_EQ(s[0].PI_AD, S("PERİYODİK BAKIM"));
    EXPECT_EQ(s[0].MIKTAR, 3) << "hours times count";
    EXPECT_EQ(s[0].ISKONTO, 5);
    EXPECT_EQ(s[0].CLAIM_NO, 501);
    EXPECT_EQ(s[0].IENO, S("W000001"));
    EXPECT_EQ(s[1].SIRA, 2);
    EXPECT_EQ(s[1].PARCA_ISCILIK, S("P"));
    EXPECT_EQ(s[1].PI_KOD, S("BALATA"));
    EXPECT_EQ(s[1].EXPER, S("R")) << "the work order's line marked R";
    EXPECT_EQ(s[1].BIRIM_FIYAT, 400);

    messages.clear();
    claimEkle->click();
    SetModalRunner({});
    EXPECT_EQ(messages.texts().value(0), S("Seçilen Garanti Talebi Faturada Mevcut !"));
    EXPECT_EQ(f.fatura().satirlar.size(), 2);
}

} // namespace tornaly::test

namespace tornaly::test {

// The invoice window fits a 1280-pixel wide screen.
TEST_F(InvoiceTest, TheInvoiceWindowFitsA1280PixelScreen)
{
    ctx.Database1 = db;
    TFormIEFatura f(ctx);
    f.faturaAc(-1);
    EXPECT_LE(f.minimumSizeHint().width(), 1280);
    EXPECT_LE(f.sizeHint().width(), 1280);
}

} // namespace tornaly::test

namespace tornaly::test {

// The invoicing chooser lists the closed work orders of the working year with
// a customer, campaign or service line still to invoice: one not invoiced, one
// invoiced in part, one whose invoice was deleted; not one invoiced in full,
// nor an open one. The same work orders as the year's comparison of every
// code gives, read whole or page by page; a list longer than its first page
// is counted by the database.
TEST_F(InvoiceTest, TheInvoicingChooserListsTheClosedWorkOrdersLeftToInvoice)
{
    ctx.Database1 = db;
    const auto isEmri = [&](const char* no, const char* sase) {
        addWorkOrder(S(no), S(sase), 1000, S("A"), S("E"));
        addPart(S(no), 1, S("YAGFILTRE"), 2, 2, 100.0);
        addLabour(S(no), 1, S("BAKIM"), 1.5, 200.0);
    };
    const auto kaydet = [&](IEFatura& f) {
        ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    };
    isEmri("W000002", "VF1AAA22222222222"); // not invoiced
    isEmri("W000003", "VF1AAA33333333333"); // its part invoiced, its labour not
    {
        IEFatura f = build(S("W000003"));
        for (int i = int(f.satirlar.size()) - 1; i >= 0; --i)
            if (f.satirlar.at(i).PARCA_ISCILIK == QLatin1String("I"))
                IEFatSatirSil(ctx, db, f, i, true);
        kaydet(f);
    }
    isEmri("W000004", "VF1AAA44444444444"); // invoiced in full
    {
        IEFatura f = build(S("W000004"));
        kaydet(f);
    }
    isEmri("W000005", "VF1AAA55555555555"); // invoiced, then the invoice deleted
    {
        IEFatura f = build(S("W000005"));
        kaydet(f);
        messages.answer(MsgYes);
        ASSERT_TRUE(IEFaturaSil(ctx, db, f.satisNo())) << messages.texts().join(S(" | ")).toStdString();
    }
    // The year's comparison of every code, read whole, for the closed ones.
    const auto karsilastirma = [&](workshop::IEBrFiltre::Fatura fatura) {
        Query q(db, S("SELECT IS_EMRI_NO FROM ISEMRI WHERE KAPANDI = 'E' AND IS_EMRI_NO IN (") +
                        workshop::IEFaturaDurumSorgusu(db, fatura) + S(") ORDER BY IS_EMRI_NO"));
        q.bind(S("FYIL"), 2025).exec();
        QStringList l;
        while (q.next())
            l << q.str(S("IS_EMRI_NO"));
        return l;
    };
    const QStringList kalan = karsilastirma(workshop::IEBrFiltre::Fatura::Kesilmemis);
    const QStringList kesilmis = karsilastirma(workshop::IEBrFiltre::Fatura::Kesilmis);
    EXPECT_EQ(kalan, (QStringList{S("W000002"), S("W000003"), S("W000005")}));
    EXPECT_EQ(kesilmis, (QStringList{S("W000003"), S("W000004")}));

    workshop::TFormIEBr w(ctx, 10, QString());
    const auto listelenen = [&] {
        w.sayimiBekle();
        while (w.Liste->canFetchMore())
            w.Liste->fetchMore();
        QStringList l;
        for (int r = 0; r < w.Liste->rowCount(); ++r)
            l << w.Liste->record(r).value(S("IS_EMRI_NO")).toString().trimmed();
        return l;
    };
    struct Case {
        const char* ad;
        int sayfa; // rows of the first page
        int fatura; // "Fatura Durum"
        QStringList beklenen;
    };
    EXPECT_EQ(listelenen(), kalan) << "as the chooser opens";
    // The footer counts the work orders, then sums their amounts.
    w.sayimiBekle();
    EXPECT_TRUE(w.LblSayi->text().startsWith(S("Kayıt Sayısı : 3   Parça : "))) << w.LblSayi->text().toStdString();
    const QList<Case> cases{
        {"left to invoice, page by page", 1, 2, kalan},
        {"left to invoice, read whole", 256, 2, kalan},
        {"a code invoiced in full", 256, 1, kesilmis},
        {"a code invoiced in full, page by page", 1, 1, kesilmis},
    };
    for (const Case& c : cases) {
        w.Liste->setPageSize(c.sayfa);
        w.CbFatura->setCurrentIndex(c.fatura);
        w.BtnFiltrele->click();
        EXPECT_EQ(listelenen(), c.beklenen) << c.ad;
        w.sayimiBekle();
        EXPECT_TRUE(w.LblSayi->text().startsWith(S("Kayıt Sayısı : %1   ").arg(c.beklenen.size())))
            << c.ad << " " << w.LblSayi->text().toStdString();
    }
}

} // namespace tornaly::test

// The invoice lists and the small pickers sort by a click on a column's
// header, a second click turning the order round; the window's command on
// the current row then acts on the record that row shows.
#include "BaslikTikla.h"
#include "money/Money.h"

#include <algorithm>
#include <memory>

namespace tornaly::test {

TEST_F(InvoiceTest, ListsSortByAHeaderClickAndActOnTheRowShown)
{
    ctx.Database1 = db;
    ctx.AktifKullanici.diger27 = S("H");
    // Two invoices: the newer one (b) worth far more than the older (a).
    IEFatura a = build(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a));
    addWorkOrder(S("W000002"), S("VF1AAA11111111111"), 16000);
    addPart(S("W000002"), 1, S("BALATA"), 1, 1, 10000);
    IEFatura b = build(S("W000002"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, b));
    db.exec(S("UPDATE SERFAT SET EF_STATU = 1"));
    // The invoice list opens on the last invoice saved when one was: not here.
    SetSonIEFatSatisNo(0);
    const auto net = [&](double no) {
        return FormatMoney(scalar(S("SELECT NET_TUTAR FROM SERFAT WHERE SATIS_NO = :N"), {{S("N"), no}}).toDouble(),
                           S(",0.00"));
    };
    const auto no = [](double n) { return QString::number(n, 'f', 0); };
    IskontoOraniYaz(db, {1, 30, 2.5, S("Otuz gün")});
    IskontoOraniYaz(db, {2, 10, 5.0, S("On gün")});
    IskontoOraniYaz(db, {3, 60, 1.0, S("Altmış gün")});
    for (const char* t : {"Zeytin", "armut", "Çilek"}) {
        HazirMetin m{0, S(t)};
        ASSERT_TRUE(HazirMetinYaz(db, m));
    }

    struct Durum {
        const char* ad;
        std::function<QDialog*()> ac;
        const char* grid;
        QString baslik;
        QStringList artan; // the column after the first click
        // Run with the first row current, the column ascending again.
        std::function<void(QDialog&, QTableView*)> komut;
    };
    const Durum durumlar[] = {
        {"work-order invoices by net amount", [&] { auto* l = new TFormIEFatBak(ctx, 0); l->listele(); return l; },
         "cxGrid1", S("Net T."), {net(a.satisNo()), net(b.satisNo())},
         [&](QDialog& d, QTableView* g) {
             auto& l = static_cast<TFormIEFatBak&>(d);
             ASSERT_EQ(l.currentSatisNo(), a.satisNo());
             EXPECT_EQ(g->model()->index(0, 1).data().toString(), no(a.satisNo()));
             // The lines under the list are the chosen invoice's.
             auto* satirlar = l.findChild<QTableWidget*>(S("cxGrid2"));
             EXPECT_TRUE(KolonMetinleri(satirlar, 3).contains(S("YAGFILTRE")));
             // Each line with its claim, code, name, figures, VAT rate and payer.
             QStringList basliklar;
             for (int c = 0; c < satirlar->columnCount(); ++c)
                 basliklar << satirlar->horizontalHeaderItem(c)->text();
             EXPECT_EQ(basliklar, (QStringList{S("Sıra"), S("Claim No"), S("P/I"), S("P/I Kodu"), S("P/I Adı"),
                                               S("Miktar"), S("Birim. Fiyatı"), S("İsk%"), S("KDV"), S("Grn.")}));
             EXPECT_FALSE(KolonMetinleri(satirlar, 8).filter(QRegularExpression(S("^\\d+$"))).isEmpty());
             l.findChild<QAction*>(S("EFatHazir"))->trigger();
             const auto durum = [&](double n) {
                 return scalar(S("SELECT EF_STATU FROM SERFAT WHERE SATIS_NO = :N"), {{S("N"), n}}).toInt();
             };
             EXPECT_EQ(durum(a.satisNo()), 2);
             EXPECT_EQ(durum(b.satisNo()), 1);
         }},
        {"work-order invoice browse by sale number, in the database",
         [&] {
             auto* l = new TFormBrIEFatura(ctx, 1);
             l->listele();
             return l;
         },
         "cxGrid1", S("Satış No"), {no(a.satisNo()), no(b.satisNo())},
         [&](QDialog& d, QTableView* g) {
             auto& l = static_cast<TFormBrIEFatura&>(d);
             SatiraCiftTikla(g, 0, BaslikKolonu(g, S("Satış No")));
             EXPECT_EQ(l.secilen, a.satisNo());
         }},
        {"discount rates by rate", [&] { return new TFormIskontoBr(ctx, 1); }, "cxGrid1", S("İskonto %"),
         {S("1"), S("2,5"), S("5")},
         [&](QDialog& d, QTableView* g) {
             auto& l = static_cast<TFormIskontoBr&>(d);
             // "Kayıt Sil" deletes the rate shown first: 1 %, number 3.
             messages.answer(MsgYes);
             l.findChild<QPushButton*>(S("BtnSil"))->click();
             QList<int> kalan;
             for (const IskontoOrani& o : IskontoOranlari(db))
                 kalan << o.ISK_NO;
             EXPECT_EQ(kalan, (QList<int>{1, 2}));
             // The list is read again in its own order; a double click picks the row shown.
             EXPECT_EQ(g->horizontalHeader()->sortIndicatorSection(), -1);
             BasligaTikla(g, 2);
             ASSERT_EQ(KolonMetinleri(g, 0), (QStringList{S("1"), S("2")}));
             BasligaTikla(g, 2);
             ASSERT_EQ(KolonMetinleri(g, 0), (QStringList{S("2"), S("1")}));
             SatiraCiftTikla(g, 0, 0);
             EXPECT_EQ(l.secilen, 2);
         }},
        {"ready texts alphabetically", [&] { return new TFormHazirMetin(ctx, 1); }, "cxGrid1", S("Açıklama"),
         {S("armut"), S("Çilek"), S("Zeytin")},
         [&](QDialog& d, QTableView* g) {
             SatiraCiftTikla(g, 0, 0);
             EXPECT_EQ(static_cast<TFormHazirMetin&>(d).secilen, S("armut"));
         }},
    };
    for (const Durum& c : durumlar) {
        SCOPED_TRACE(c.ad);
        std::unique_ptr<QDialog> pencere(c.ac());
        pencere->show();
        auto* g = pencere->findChild<QTableView*>(S(c.grid));
        ASSERT_TRUE(g);
        const int kolon = BaslikKolonu(g, c.baslik);
        ASSERT_GE(kolon, 0);
        BasligaTikla(g, kolon);
        EXPECT_EQ(KolonMetinleri(g, kolon), c.artan);
        EXPECT_EQ(g->horizontalHeader()->sortIndicatorSection(), kolon);
        BasligaTikla(g, kolon);
        QStringList azalan = c.artan;
        std::reverse(azalan.begin(), azalan.end());
        ASSERT_EQ(KolonMetinleri(g, kolon), azalan);
        // A third click turns it round again.
        BasligaTikla(g, kolon);
        ASSERT_EQ(KolonMetinleri(g, kolon), c.artan);
        g->setCurrentIndex(g->model()->index(0, kolon));
        c.komut(*pencere, g);
    }
}

} // namespace tornaly::test

#include "stock/slips/StkFisKK.h"

namespace tornaly::test {

// A brand dealer deletes a warranty invoice only with the distributor's
// counter code, from either invoice list: "Hayır" to the question or a
// dialog left without its code keeps the invoice. Other kinds, and a dealer
// who is no brand dealer, are not asked.
TEST_F(InvoiceTest, ABrandDealerDeletesAWarrantyInvoiceOnlyWithTheCounterCode)
{
    ctx.Database1 = db;
    // The distributor's secret the counter codes are worked out with.
    WriteSetting(S("Kalvesa"), S("Distributor"), S("KarsiKodSirri"), S("deneme-sirri"));
    const auto sirSil = qScopeGuard([] { WriteSetting(S("Kalvesa"), S("Distributor"), S("KarsiKodSirri"), {}); });
    ctx.AktifKullanici.diger27 = S("H");
    ctx.UretBKod = S("B042");
    const QString soru = S("Garanti faturalarını silmek için distribütörün satış sonrası biriminden karşı kod "
                           "almanız gerekir. Karşı kodu şimdi almak istiyor musunuz?");
    // The work order's invoice, of the kind given (a warranty invoice as the
    // claims would make it).
    const auto fatura = [&](const char* tur) {
        IEFatura f = build(S("W000001"));
        f.set(S("FAT_TUR"), S(tur));
        EXPECT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
        return f.satisNo();
    };
    const auto var = [&](double no) { return count(S("SELECT COUNT(*) FROM SERFAT WHERE SATIS_NO = :N"), {{S("N"), no}}); };
    struct Liste {
        const char* ad;
        std::function<void(double no)> sil; // the clerk's delete on the invoice's row
    };
    const Liste listeler[] = {
        {"Eski İş Emri Faturaları",
         [&](double no) {
             TFormIEFatBak l(ctx, 0);
             l.show();
             l.listele();
             auto* grid = l.findChild<QTableWidget*>(S("cxGrid1"));
             for (int r = 0; r < grid->rowCount() && l.currentSatisNo() != no; ++r)
                 grid->setCurrentCell(r, 0);
             ASSERT_EQ(l.currentSatisNo(), no);
             l.findChild<QPushButton*>(S("BtnSil"))->click();
         }},
        {"İşemri Faturaları",
         [&](double no) {
             TFormBrIEFatura l(ctx, 0);
             l.show();
             l.listele();
             auto* grid = l.findChild<QTableView*>(S("cxGrid1"));
             for (int r = 0; r < grid->model()->rowCount() && l.currentSatisNo() != no; ++r)
                 grid->setCurrentIndex(grid->model()->index(r, 0));
             ASSERT_EQ(l.currentSatisNo(), no);
             l.BitBtnSil->click();
         }},
    };
    int acilan = 0;
    bool karsiKodYaz = false;
    SetModalRunner([&](QDialog& d) {
        auto* k = qobject_cast<stock::TFormStkFisKK*>(&d);
        if (!k)
            return int(QDialog::Rejected);
        ++acilan;
        EXPECT_EQ(k->windowTitle(), S("İşemri Garanti Fat. Silme Kontrolü"));
        const auto anahtar = stock::AnahtarKodu::coz(k->EditAnahtar->text());
        if (!anahtar || !karsiKodYaz)
            return int(QDialog::Rejected);
        EXPECT_EQ(anahtar->tip, QLatin1Char('G'));
        k->EditKarsiKod->setText(stock::KarsiKodHesapla(*anahtar, stock::KarsiKodSirri()));
        k->BtnOK->click();
        return k->result();
    });
    const auto temizle = qScopeGuard([] { SetModalRunner({}); });
    ctx.MarkaBayiModu = true;
    for (const Liste& l : listeler) {
        SCOPED_TRACE(l.ad);
        const double no = fatura("G");
        // "Hayır": neither the dialog nor the delete.
        acilan = 0;
        messages.clear();
        messages.answer(MsgNo);
        l.sil(no);
        EXPECT_EQ(messages.texts().value(0), soru);
        EXPECT_EQ(acilan, 0);
        EXPECT_EQ(var(no), 1);
        // "Evet" and the dialog left without a code: the invoice stays, unasked.
        messages.clear();
        messages.answer(MsgYes);
        l.sil(no);
        EXPECT_EQ(acilan, 1);
        EXPECT_FALSE(messages.contains(S("Satış Silinsin mi?")));
        EXPECT_EQ(var(no), 1);
        // The code the distributor gave for the key: then the usual question.
        karsiKodYaz = true;
        messages.clear();
        messages.answer(MsgYes);
        messages.answer(MsgYes);
        l.sil(no);
        karsiKodYaz = false;
        EXPECT_EQ(acilan, 2);
        EXPECT_EQ(messages.texts(), (QStringList{soru, S("Satış Silinsin mi?")}));
        EXPECT_EQ(var(no), 0);
    }
    // A work-order invoice of a brand dealer, a warranty invoice of any other dealer.
    for (const bool markaBayi : {true, false}) {
        ctx.MarkaBayiModu = markaBayi;
        const double no = fatura(markaBayi ? "I" : "G");
        acilan = 0;
        messages.clear();
        messages.answer(MsgYes);
        listeler[0].sil(no);
        EXPECT_EQ(messages.texts(), QStringList{S("Satış Silinsin mi?")}) << markaBayi;
        EXPECT_EQ(acilan, 0);
        EXPECT_EQ(var(no), 0);
    }
}

} // namespace tornaly::test

namespace tornaly::test {

// The invoice window's figures add up as a tax inspector adds them: 2.175 at
// 52,5 % and 1.770 x 3 at 5 % come to 1.033,13 and 5.044,50, 6.077,63
// together, 20 % of it 1.215,53, the net 7.293,16.
TEST_F(InvoiceTest, TheWindowsFiguresAddUpAsATaxInspectorAddsThem)
{
    ctx.Database1 = db;
    IEFatura a = build(S("W000001"));
    QList<IEFatSatir*> faturali;
    for (IEFatSatir& s : a.satirlar)
        if (!MetinSatiri(s) && MusteriOdemeli(s.GARANTI_TIP))
            faturali << &s;
    ASSERT_EQ(faturali.size(), 2);
    const struct {
        double fiyat, miktar, iskonto;
    } fiyatlar[] = {{2175, 1, 52.5}, {1770, 3, 5}};
    for (qsizetype i = 0; i < faturali.size(); ++i) {
        faturali[i]->BIRIM_FIYAT = fiyatlar[i].fiyat;
        faturali[i]->MIKTAR = fiyatlar[i].miktar;
        faturali[i]->ISKONTO = fiyatlar[i].iskonto;
        faturali[i]->KDV = 20;
        SatirTutarlariniHesapla(*faturali[i]);
    }
    IEFatToplamGuncelle(ctx, db, a);
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, a)) << messages.texts().join(S(" | ")).toStdString();
    TFormIEFatura f(ctx);
    f.faturaAc(a.satisNo());
    f.show();
    const auto goster = [&](const char* ad) { return f.findChild<QLabel*>(S(ad))->text(); };
    EXPECT_EQ(goster("DBTextBRUT_TUTAR"), S("7.485,00"));
    EXPECT_EQ(goster("DBTextINDIRIM"), S("1.407,37"));
    EXPECT_EQ(goster("DBTextTOPLAM_TUTAR"), S("6.077,63"));
    EXPECT_EQ(goster("DBTextKDV_TUTARI"), S("1.215,53"));
    EXPECT_EQ(goster("DBTextNET_TUTAR"), S("7.293,16"));
}

} // namespace tornaly::test
