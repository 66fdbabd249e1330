// The attendance windows, driven offscreen, and their road from the main window.
#include "PdksFixture.h"
#include "connection/DialogRunner.h"
#include "controls/TarihEdit.h"
#include "personnel/PersonBr.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "settings/Settings.h"
#include "startup/EmbeddedDemo.h"
#include "progress/UzunIs.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/IlerlemeSupport.h"
#include "workshop/WorkshopEntry.h"
#include "report/ReportEngine.h"
#include "workshop/attendance/CalismaKarti.h"
#include "workshop/attendance/PdksRapor.h"
#include "workshop/attendance/forms/BakCihazdanGelen.h"
#include "workshop/attendance/forms/CihazdanGelenBak.h"
#include "workshop/attendance/forms/CihazdanGelenm.h"
#include "workshop/attendance/forms/PdksGunluk.h"
#include "workshop/attendance/forms/WaitBox.h"
#include "workshop/attendance/forms/WorkControl.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "util/Utf8.h"
#include "util/FormHelpers.h"
#include <QScreen>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTableWidget>
#include <QTimeEdit>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::PdksTest;

namespace {

using tornaly::text::S;

// Closes the wait boxes still open, as their timers would.
void kutulariKapat()
{
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<TWaitBox*>(w))
            b->TimerTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QStringList kutuMetinleri()
{
    QStringList out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* b = qobject_cast<TWaitBox*>(w))
            out << b->Text();
    return out;
}

// Whether a key typed into a line edit reaches it.
bool tusUlasir()
{
    QLineEdit e;
    QKeyEvent k(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
    QApplication::sendEvent(&e, &k);
    return e.text() == QLatin1String("a");
}

TEST(PdksWaitBox, InputStaysBlockedUntilTheLastBoxCloses)
{
    ASSERT_TRUE(tusUlasir());
    TWaitBox* a = ShowWaitMessage(S("Giriş Kaydedildi!"), nullptr, 16, 3);
    EXPECT_EQ(a->Label->font().pointSize(), 16);
    EXPECT_EQ(a->autoDestructMs(), 3000);
    EXPECT_TRUE(a->Timer->isActive());
    TWaitBox* b = ShowWaitMessage(S("Kayıt İptal Edildi!"), nullptr, 0, 0);
    EXPECT_EQ(b->autoDestructMs(), 1000);
    EXPECT_FALSE(tusUlasir());
    a->TimerTimer();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tusUlasir()); // the second box still holds the input
    delete b;
    EXPECT_TRUE(tusUlasir());
    EXPECT_FALSE(TWaitBox::GirisEngelli());
}

// The box stands in the middle of the screen, wherever its owner is, with
// the gauge and without it.
TEST(PdksWaitBox, TheBoxIsCentredOnTheScreen)
{
    QWidget sahip;
    sahip.setGeometry(10, 10, 200, 150);
    sahip.show();
    for (const bool gosterge : {false, true}) {
        SCOPED_TRACE(gosterge ? "with the gauge" : "without the gauge");
        TWaitBox box(&sahip);
        box.setProgressBarEnabled(gosterge);
        box.Show();
        ASSERT_NE(box.screen(), nullptr);
        EXPECT_EQ(box.geometry().center(), box.screen()->geometry().center());
    }
}

TEST(PdksWaitBox, ProgressOnlyWithinItsRangeAndWhileEnabled)
{
    TWaitBox box;
    box.setMinValue(0);
    box.setMaxValue(10);
    const int once = box.Progress();
    box.setProgress(5);
    EXPECT_EQ(box.Progress(), once); // the gauge is off
    box.setProgressBarEnabled(true);
    box.setProgress(7);
    EXPECT_EQ(box.Progress(), 7);
    box.setProgress(11);
    box.setProgress(-1);
    EXPECT_EQ(box.Progress(), 7);
    box.setText(QString());
    EXPECT_EQ(box.Text(), S("Lütfen biraz bekleyin..."));
}

TEST(PdksCalismaKarti, TotalsOfTheCard)
{
    struct Satir {
        const char* tip;
        double fiili, satilan;
    };
    struct Case {
        const char* ad;
        QList<Satir> satirlar;
        bool mola;
        double verimli, calis, satilan;
    };
    const QList<Case> cases{
        {"paid break", {{"M", 2, 1.5}, {"W2", 1, 0}, {"W5", 4, 0.5}}, true, 2, 2.5, 2},
        {"no paid break", {{"M", 2, 1.5}, {"W2", 1, 0}, {"W5", 4, 0.5}}, false, 2, 3, 2},
        {"break larger than the work", {{"W2", 0.25, 0}}, true, 0, 0.25, 0},
        {"productive kinds", {{"D", 1, 0}, {"G", 1, 0}, {"P", 1, 0}, {"W9", 1, 1}, {"W13", 1, 1}}, false, 3, 4, 2},
    };
    for (const Case& c : cases) {
        CalismaToplami t;
        t.ucretliMola(c.mola);
        for (const Satir& s : c.satirlar)
            t.ekle(QString::fromLatin1(s.tip), s.fiili, s.satilan);
        EXPECT_DOUBLE_EQ(t.verimli(), c.verimli) << c.ad;
        EXPECT_DOUBLE_EQ(t.calisilan(), c.calis) << c.ad;
        EXPECT_DOUBLE_EQ(t.satilan(), c.satilan) << c.ad;
    }
    EXPECT_EQ(CalismaSatirTipi(S("W8 Diğer   ")), S("W8"));
    EXPECT_EQ(CalismaSatirTipi(S("M  Müşteri İşleri")), S("M"));
    EXPECT_EQ(CalismaSatirTipi(QString()), S("M"));
    EXPECT_DOUBLE_EQ(CalismaFiiliSaat(QTime(13, 0), QTime(17, 15)), 4.25);
}

class PdksFormsTest : public PdksTest {
protected:
    void SetUp() override
    {
        PdksTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        WriteSetting(S("Kalvesa.ini"), S("PDKS"), S("ElleGiris"), S("H"));
        onceki = SetModalRunner([this](QDialog& d) {
            acilan << d.objectName();
            return cevap ? cevap(d) : int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        SetModalRunner(onceki);
        kutulariKapat();
        PdksTest::TearDown();
    }
    // A card of U1 on the day with a customer-work line from 08:00 to `bit`
    // for each work order; answers its number.
    double kontrolKarti(const QStringList& isEmirleri, const QTime& bit = QTime(9, 0))
    {
        CalismaKarti kart;
        kart.PER_KOD = S("U1");
        kart.TARIH = gun;
        const double no = CalismaKartiKaydet(db, kart);
        for (const QString& ie : isEmirleri) {
            CalismaSatiri s;
            s.IS_TIP = S("M");
            s.IS_EMRI_NO = ie;
            s.BAS_SAAT = QTime(8, 0);
            s.BIT_SAAT = bit;
            CalismaSatiriKaydet(db, no, s);
        }
        return no;
    }
    void girisModu()
    {
        if (db.backend() == Backend::PostgreSQL) {
            db.exec(QStringLiteral("ALTER TABLE PEROKU ALTER COLUMN SIRANO SET NOT NULL"));
            db.exec(QStringLiteral("ALTER TABLE PEROKU ALTER COLUMN SIRANO ADD GENERATED BY DEFAULT AS IDENTITY"));
        } else {
            WriteSetting(S("Kalvesa.ini"), S("PDKS"), S("ElleGiris"), S("E"));
        }
    }
    QStringList acilan;
    std::function<int(QDialog&)> cevap;
    ModalRunner onceki;
};

TEST_F(PdksFormsTest, ImportFormReadsTheFileAndPairs)
{
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), S("SON"), satir(2, S("1001"), gun, QTime(17, 0)),
           S("      3 1001           02.13.26 09:00 C")});
    TFormCihazdanGelenm f(ctx);
    f.DateEditOku->setDate(gun);
    EXPECT_EQ(f.windowTitle(), S("Cihazdan Çalışma Saatlerini Okutma"));
    f.BtnYENIBIL->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU")), 3); // the bad date stored with the day's
    EXPECT_EQ(araliklar(S("C")), QStringList{S("08:00-17:00")});
    EXPECT_EQ(f.LabelLSAY->text(), S("İşlem Tamam")) << "the label says the pairing ended";
    // One warning names the line whose date did not convert and the line skipped for its number.
    ASSERT_EQ(messages.count(), 1);
    EXPECT_TRUE(messages.lastText().contains(S("7. satır"))) << messages.lastText().toStdString();
    EXPECT_TRUE(messages.lastText().contains(S("kayıt numarası okunamayan satırlar atlandı:\n5. satır: SON")))
        << messages.lastText().toStdString();
    db.exec(QStringLiteral("UPDATE FIRKIM SET BBSDIZIN = 'yok.txt'"));
    f.BtnTUM->click();
    EXPECT_EQ(messages.lastText(), S("Dosyaya Ulaşılamadı!, Parametrelerden PDKS Dosyası Yolunu Kontrol Ediniz!"));
    EXPECT_TRUE(f.LabelLSAY->text().isEmpty()) << "a run that reads nothing ends nothing";
}

// The file is read and paired off the window's thread under the progress
// window: "İptal" while the lines are read (the header's, the readings') or
// while they are paired leaves every table as it was; the same run without a
// cancel writes.
TEST_F(PdksFormsTest, ImportCancelledInMidRunWritesNothing)
{
    dosya({satir(1, S("1001"), gun, QTime(8, 0)), satir(2, S("1001"), gun, QTime(17, 0)),
           satir(3, S("1002"), gun, QTime(8, 30)), satir(4, S("1002"), gun, QTime(16, 0))});
    TFormCihazdanGelenm f(ctx);
    f.show();
    f.DateEditOku->setDate(gun);
    const QStringList once = test::DatabaseSnapshot(db);
    // Seven lines (three of them the header), then the pairing's one batch.
    for (int adim : {1, 4, 7, 8}) {
        test::IptalAdimda iptal(adim);
        messages.clear();
        f.BtnTUM->click();
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
        EXPECT_TRUE(f.LabelLSAY->text().isEmpty()) << adim;
    }
    f.BtnTUM->click();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU")), 4);
    EXPECT_EQ(araliklar(S("C")).size(), 2);
    EXPECT_EQ(f.LabelLSAY->text(), S("İşlem Tamam"));
}

TEST_F(PdksFormsTest, ScanningBadgeAndTypeCardsSavesReadings)
{
    girisModu();
    addVehicle(QStringLiteral("VF1AAA11111111111"));
    addWorkOrder(QStringLiteral("W000001"), QStringLiteral("VF1AAA11111111111"), 1000, QStringLiteral("A"),
                 QStringLiteral("H"), QDate(2026, 1, 10));
    test::FixedServerClock saat(QDateTime(gun, QTime(9, 41, 30)));
    qint64 ms = 0;
    TFormPdksEdit f(ctx, 0, nullptr, [&] { return ms; });
    const auto okut = [&](const char* metin) {
        f.EdGiris->setText(S(metin));
        Guard([&] { f.GirisEnter(); });
    };
    struct Case {
        const char* ad;
        QStringList kartlar;
        const char* tip;
        const char* ieno;
    };
    const QList<Case> cases{
        {"badge then work order", {S("1001"), S("IW000001")}, "I", "W000001"},
        {"exit card then badge", {S("C"), S("1002")}, "C", "C"},
        {"excuse card", {S("1001"), S("M005")}, "M", "005"},
        {"excuse code outside the list", {S("1001"), S("M014")}, "M", "014"},
    };
    int beklenen = 0;
    for (const Case& c : cases) {
        for (const QString& k : c.kartlar)
            okut(k.toUtf8().constData());
        ++beklenen;
        ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU")), beklenen) << c.ad;
        EXPECT_EQ(scalar(QStringLiteral("SELECT IENO FROM PEROKU WHERE TIPKOD = :T ORDER BY SIRANO DESC"),
                         {{S("T"), S(c.tip)}})
                      .toString(),
                  S(c.ieno))
            << c.ad;
        EXPECT_FALSE(f.okumaVar()) << c.ad;
        EXPECT_TRUE(kutuMetinleri().contains(S("Giriş Kaydedildi!"))) << c.ad;
        kutulariKapat();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT SAAT FROM PEROKU WHERE TIPKOD = 'I'")).toDateTime(),
              QDateTime(gun, QTime(9, 41)));
    // A work order of no working year is refused and the reading waits.
    okut("1001");
    okut("IW999999");
    EXPECT_EQ(messages.lastText(), S("İş emri no sistemde mevcut değil!"));
    EXPECT_TRUE(f.okumaVar());
}

// "Yeni Kayıt" opens the entry form on a new reading of today at the current
// time: choosing the person and the type and pressing "&Sakla" saves it.
TEST_F(PdksFormsTest, ANewReadingByHandStartsTodayAtTheCurrentTime)
{
    girisModu();
    test::FixedServerClock saat(QDateTime(gun, QTime(9, 41, 30)));
    TFormPdksEdit f(ctx, 0, nullptr, [] { return qint64(0); });
    f.show();
    EXPECT_TRUE(f.okumaVar());
    EXPECT_EQ(f.EdTarih->tarih(), gun);
    EXPECT_EQ(f.EdSaat->time(), QTime(9, 41));
    f.CmbPersonel->setCurrentIndex(f.CmbPersonel->findData(S("1001")));
    f.CmbTip->setCurrentIndex(f.CmbTip->findData(S("C")));
    QTest::mouseClick(f.BtnSakla, Qt::LeftButton);
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU")), 1) << messages.lastText().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SAAT FROM PEROKU")).toDateTime(), QDateTime(gun, QTime(9, 41)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PORTNO FROM PEROKU")).toInt(), 99);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CIHAZ_ID FROM PEROKU")).toString(), S("1001"));
    f.hide();
}

// The pop-up entry "Barkod Okut" (F5) empties the scan box, focuses it and
// restarts the wait.
TEST_F(PdksFormsTest, BarkodOkutIsAPopUpEntryOnF5)
{
    girisModu();
    qint64 ms = 1000;
    TFormPdksEdit f(ctx, 0, nullptr, [&] { return ms; });
    f.show();
    QApplication::setActiveWindow(&f);
    auto* a = f.findChild<QAction*>(S("ActBarkodOkut"));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(), S("Barkod Okut"));
    EXPECT_EQ(a->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(f.actions().contains(a));
    EXPECT_EQ(f.contextMenuPolicy(), Qt::ActionsContextMenu);
    f.EdGiris->setText(S("10"));
    f.BtnSakla->setFocus();
    ms += TFormPdksEdit::IptalSuresiMs - 1;
    QTest::keyClick(&f, Qt::Key_F5);
    EXPECT_TRUE(f.EdGiris->text().isEmpty());
    EXPECT_TRUE(f.EdGiris->hasFocus());
    ms += TFormPdksEdit::IptalSuresiMs - 1;
    f.SureDenetle();
    EXPECT_TRUE(f.okumaVar()) << "the wait restarted";
    f.hide();
}

TEST_F(PdksFormsTest, AHalfEnteredReadingIsDiscardedFifteenSecondsAfterTheLastKey)
{
    girisModu();
    qint64 ms = 1000;
    TFormPdksEdit f(ctx, 0, nullptr, [&] { return ms; });
    f.EdGiris->setText(S("1001"));
    f.GirisEnter();
    ASSERT_TRUE(f.okumaVar());
    ms += 10000;
    f.GirisTusBirakildi(); // a key restarts the wait
    ms += TFormPdksEdit::IptalSuresiMs - 1;
    f.SureDenetle();
    EXPECT_TRUE(f.okumaVar());
    EXPECT_TRUE(kutuMetinleri().isEmpty());
    ms += 1;
    f.SureDenetle();
    EXPECT_FALSE(f.okumaVar());
    EXPECT_EQ(kutuMetinleri(), QStringList{S("Kayıt İptal Edildi!")});
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PEROKU")), 0);
    kutulariKapat();
    ms += 60000;
    f.SureDenetle(); // fires once
    EXPECT_TRUE(kutuMetinleri().isEmpty());
}

TEST_F(PdksFormsTest, DailyListShowsEntryCommandsOnlyInEntryInstallations)
{
    okuma(7, S("1001"), gun, QTime(8, 0), S("C"));
    okuma(8, S("1002"), gun, QTime(8, 5), S("C"));
    {
        TFormPdksGunlukBilgiList f(ctx, S("U1"), gun);
        f.FiltreleClick();
        EXPECT_EQ(f.Grid->rowCount(), 1);
        EXPECT_EQ(f.Grid->item(0, 3)->text(), S("Çıkış"));
        EXPECT_FALSE(f.girisModu());
        for (QPushButton* b : {f.BtnBarkod, f.BtnYeni, f.BtnDegistir, f.BtnHesapla})
            EXPECT_TRUE(b->isHidden()) << b->text().toStdString();
        const report::Document d = report::Render(PdksGunlukRaporu(db, gun, {}));
        const QString yazi = d.dump();
        EXPECT_TRUE(yazi.contains(S("Personel Adı Soyadı : ALİ USTA    Personel Kodu : U1    Tarih : 02.03.2026")))
            << yazi.toStdString();
        EXPECT_TRUE(yazi.contains(S("VELİ KALFA")));
        EXPECT_TRUE(yazi.contains(S("08:05")));
        f.EdPerKod->setText(S("U1' OR '1'='1"));
        f.FiltreleClick();
        EXPECT_EQ(f.Grid->rowCount(), 0);
    }
    girisModu();
    TFormPdksGunlukBilgiList f(ctx, {}, gun);
    EXPECT_TRUE(f.girisModu());
    EXPECT_FALSE(f.BtnHesapla->isHidden());
    f.HesaplaClick();
    EXPECT_EQ(messages.lastText(), S("Hesaplama tamamlandı!"));
}

TEST_F(PdksFormsTest, IntervalsBrowseRefusesAssignedIntervalsAndDeletesOthers)
{
    okuma(1, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(2, S("1001"), gun, QTime(10, 0), S("I"), S("W00002"));
    PdksEsle(db, {gun, QDateTime(gun.addDays(1), QTime(7, 0)), {}});
    db.exec(QStringLiteral("UPDATE PEROKUM SET ARIZA_KODU = 'M100', SATILAN_SURE = 1.5 WHERE IENO = 'W00001'"));
    TFormCihazdanGelenBak f(ctx);
    f.Listele();
    ASSERT_EQ(f.Grid->rowCount(), 3);
    // The footer's sums show no more decimals than they have.
    EXPECT_EQ(f.LblToplam->text(), S("Kayıt: 3   Fiili Süre: 200   Satılan Süre: 1,5   Top.Süre(Dakika): 120"));
    const auto sec = [&](const char* ieno) {
        for (int r = 0; r < f.Grid->rowCount(); ++r)
            if (f.Grid->item(r, 8)->text() == QLatin1String(ieno))
                f.Grid->selectRow(r);
    };
    sec("W00001");
    f.SilClick();
    EXPECT_EQ(messages.lastText(), S("Arıza Kodu atanmış işlem silinemez!.."));
    f.DegistirClick();
    EXPECT_EQ(messages.lastText(), S("Arıza Kodu atanmış işlem üzerinde değişiklik yapılamaz!.."));
    EXPECT_TRUE(acilan.isEmpty());
    sec("W00002");
    messages.answer(MsgNo);
    f.SilClick();
    EXPECT_EQ(f.Grid->rowCount(), 3);
    f.SilClick();
    EXPECT_EQ(messages.texts().mid(messages.count() - 2),
              (QStringList{S("Kaydı silmek istediğinizden emin misiniz?"), S("Kayıt Silindi!..")}));
    EXPECT_EQ(f.Grid->rowCount(), 2);
    f.CmbIsTipi->setCurrentText(S("I İş Emri"));
    f.FiltreleClick();
    EXPECT_EQ(f.Grid->rowCount(), 1);
}

// "Cari  Seç Ctrl-C": Ctrl+C typed in a field of the daily list or of the
// intervals browse opens the personnel picker, whose person fills "Pers. Kodu".
TEST_F(PdksFormsTest, CtrlCPicksThePersonAsTheHintSays)
{
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    QString secilen; // the person the picker stands on, taken
    cevap = [&](QDialog& d) {
        secilen = dynamic_cast<TFormPersonBr&>(d).currentValue(S("ISCI_KOD")).toString();
        return int(QDialog::Accepted);
    };
    TFormPdksGunlukBilgiList gunluk(ctx, {}, gun);
    TFormCihazdanGelenBak bak(ctx);
    const std::tuple<QDialog*, QLineEdit*, QLineEdit*> durumlar[] = {
        {&gunluk, gunluk.EdPerKod, gunluk.EdPerKod},
        {&bak, bak.EdAraPerKod, bak.EdPerKod},
    };
    for (const auto& [pencere, alan, kod] : durumlar) {
        SCOPED_TRACE(pencere->objectName().toStdString());
        acilan.clear();
        pencere->show();
        QApplication::setActiveWindow(pencere);
        alan->setFocus();
        QTest::keyClick(alan, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(acilan, QStringList{S("FormPersonBr")});
        EXPECT_FALSE(secilen.isEmpty());
        EXPECT_EQ(kod->text(), secilen);
        pencere->hide();
    }
}

// The intervals browse finds a person's first row and a day's first row on
// Enter, walks the list with Down and Up from the date box, and orders by
// person when asked.
TEST_F(PdksFormsTest, IntervalsBrowseFindsAndOrders)
{
    const QDate ertesi = gun.addDays(1);
    okuma(1, S("1001"), gun, QTime(9, 0), S("I"), S("W00001"));
    okuma(2, S("1001"), gun, QTime(10, 0), S("I"), S("W00002"));
    okuma(3, S("1002"), ertesi, QTime(9, 0), S("I"), S("W00003"));
    PdksEsle(db, {gun, QDateTime(ertesi.addDays(1), QTime(7, 0)), {}});
    TFormCihazdanGelenBak f(ctx);
    f.show();
    QApplication::setActiveWindow(&f);
    f.Listele();
    ASSERT_EQ(f.Grid->rowCount(), 5); // each day's presence and its work intervals
    const auto hucre = [&](int kolon) { return f.Grid->item(f.Grid->currentRow(), kolon)->text(); };
    EXPECT_EQ(hucre(9), S("U2")); // the newest day first

    f.EdAraPerKod->setFocus();
    QTest::keyClicks(f.EdAraPerKod, S("U1"));
    QTest::keyClick(f.EdAraPerKod, Qt::Key_Return);
    EXPECT_EQ(hucre(9), S("U1"));

    f.EdAraTarih->setFocus();
    f.EdAraTarih->setDate(ertesi);
    QTest::keyClick(f.EdAraTarih, Qt::Key_Return);
    EXPECT_EQ(f.Grid->currentRow(), 0);
    EXPECT_EQ(hucre(0), ertesi.toString(S("dd.MM.yyyy")));
    QTest::keyClick(f.EdAraTarih, Qt::Key_Down);
    EXPECT_EQ(f.Grid->currentRow(), 1);
    EXPECT_EQ(f.EdAraTarih->date(), ertesi) << "the keys walk the list, not the date";
    QTest::keyClick(f.EdAraTarih, Qt::Key_Up);
    EXPECT_EQ(f.Grid->currentRow(), 0);

    QTest::mouseClick(f.RbPerKod, Qt::LeftButton, {}, QPoint(6, f.RbPerKod->height() / 2)); // on its mark
    QStringList kisiler;
    for (int r = 0; r < f.Grid->rowCount(); ++r)
        kisiler << f.Grid->item(r, 9)->text();
    EXPECT_EQ(kisiler, (QStringList{S("U1"), S("U1"), S("U1"), S("U2"), S("U2")}));
    f.hide();
}

// The overtime/leave entry as the clerk fills it: each missing field is
// told with the cursor put on it; the work-order number shows only for the
// types that need one; the times give the actual and the minute totals.
TEST_F(PdksFormsTest, OvertimeEntryPointsAtTheFieldItsWarningNames)
{
    TFormPerEkCalisizin f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    struct Adim {
        std::function<void()> yap;
        const char* mesaj;
        QWidget* odak;
    };
    const Adim adimlar[] = {
        {[] {}, "Lütfen Personel Seçiniz!..", f.CmbPersonel},
        {[&] { f.CmbPersonel->setCurrentText(S("ALİ USTA")); }, "Lütfen İş Tipini Seçiniz!..", f.CmbIsTipi},
        {[&] {
             f.CmbIsTipi->setCurrentIndex(f.CmbIsTipi->findData(S("I")));
             f.EdIeNo->setText(S("W999999"));
         },
         "Lütfen Bitiş Saatini Giriniz!..", f.EdBit},
        {[&] { f.EdBit->setTime(QTime(9, 30)); }, "Kayıtlı İş Emri Bulunamadı!..", f.EdIeNo},
    };
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.mesaj);
        a.yap();
        messages.clear();
        QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
        EXPECT_EQ(messages.texts(), QStringList{S(a.mesaj)});
        EXPECT_TRUE(a.odak->hasFocus());
        EXPECT_EQ(f.result(), 0);
    }
    EXPECT_TRUE(f.EdIeNo->isVisibleTo(&f));
    f.CmbIsTipi->setCurrentIndex(f.CmbIsTipi->findData(S("005")));
    EXPECT_FALSE(f.EdIeNo->isVisibleTo(&f));
    EXPECT_FALSE(f.BtnSec->isVisibleTo(&f));
    f.EdBas->setTime(QTime(8, 0));
    f.EdBit->setTime(QTime(9, 30));
    EXPECT_EQ(f.LblTopSure->text(), S("90"));
    EXPECT_EQ(f.LblFiili->text(), S("150,00"));
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(scalar(S("SELECT FIILISURE FROM PEROKUM")).toDouble(), 150);
    EXPECT_EQ(scalar(S("SELECT IENO FROM PEROKUM")).toString(), QString());
    EXPECT_EQ(scalar(S("SELECT TIPKOD FROM PEROKUM")).toString(), S("M"));
}

// A new interval opens with its end blank: saved so it is refused with the
// end's message and the cursor on it, and nothing is stored; an end typed
// after it saves the interval with its minutes.
TEST_F(PdksFormsTest, ANewIntervalWithoutAnEndTimeIsRefused)
{
    TFormPerEkCalisizin f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.CmbPersonel->setCurrentText(S("ALİ USTA"));
    f.CmbIsTipi->setCurrentIndex(f.CmbIsTipi->findData(S("005")));
    EXPECT_TRUE(f.bitisBos());
    EXPECT_TRUE(f.EdBit->text().trimmed().isEmpty());
    messages.clear();
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Lütfen Bitiş Saatini Giriniz!..")});
    EXPECT_TRUE(f.EdBit->hasFocus());
    EXPECT_EQ(f.result(), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PEROKUM")), 0);
    f.EdBas->setTime(QTime(8, 0));
    f.EdBit->setTime(QTime(9, 30));
    EXPECT_FALSE(f.bitisBos());
    EXPECT_EQ(f.LblTopSure->text(), S("90"));
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PEROKUM")), 1);
}

// An end of midnight typed into the blank end box is an end given: the
// interval is saved ending at 00:00 the next day; a box the clerk has not
// touched is still refused.
TEST_F(PdksFormsTest, AnEndOfMidnightTypedIntoTheBlankEndIsSaved)
{
    TFormPerEkCalisizin f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    f.CmbPersonel->setCurrentText(S("ALİ USTA"));
    f.CmbIsTipi->setCurrentIndex(f.CmbIsTipi->findData(S("005")));
    f.EdBas->setTime(QTime(22, 0));
    ASSERT_TRUE(f.bitisBos());
    f.EdBit->setFocus();
    QTest::keyClicks(f.EdBit, S("0000"));
    EXPECT_EQ(f.EdBit->time(), QTime(0, 0));
    EXPECT_FALSE(f.bitisBos());
    EXPECT_EQ(f.EdBit->text(), S("00:00"));
    EXPECT_EQ(f.LblTopSure->text(), S("120"));
    messages.clear();
    QTest::mouseClick(f.BtnKaydet, Qt::LeftButton);
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PEROKUM")), 1);
    Query q(db, S("SELECT SAATBIT FROM PEROKUM"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.dateTime(S("SAATBIT")), QDateTime(f.EdTarih->tarih().addDays(1), QTime(0, 0)));
}

// The control card, laid out for a 1024 x 768 screen, takes the same share
// of the screen it opens on and never more than its free area.
TEST_F(PdksFormsTest, ControlCardIsScaledToTheScreen)
{
    TFormWorkControl f(ctx);
    const QRect serbest = f.screen()->availableGeometry();
    const QSize beklenen = QSize(qRound(900.0 * serbest.width() / 1024), qRound(600.0 * serbest.height() / 768))
                               .boundedTo(serbest.size());
    EXPECT_EQ(f.size(), beklenen);

    QWidget tasarim;
    tasarim.resize(512, 300);
    ScaleFormToScreen(&tasarim, serbest.width() / 2, serbest.height());
    EXPECT_EQ(tasarim.size(), QSize(1024, 300).boundedTo(serbest.size())) << "a screen twice as wide doubles the width";
}

TEST_F(PdksFormsTest, ControlCardTotalsItsLines)
{
    TFormWorkControl f(ctx);
    f.YeniKart();
    EXPECT_TRUE(f.BtnPersonelSec->isEnabled());
    f.EdPerKod->setText(S("U1"));
    f.KartKaydet();
    EXPECT_FALSE(f.BtnPersonelSec->isEnabled());
    EXPECT_EQ(f.kartNo(), 1);
    const auto satir = [&](int tip, const QTime& bas, const QTime& bit) {
        f.CmbIsTip->setCurrentIndex(tip);
        f.EdBas->setTime(bas);
        f.EdBit->setTime(bit);
        f.SatirEkle();
    };
    satir(0, QTime(8, 0), QTime(10, 0));  // no type: stored as M, productive
    satir(6, QTime(10, 0), QTime(11, 0)); // W2
    satir(9, QTime(13, 0), QTime(17, 0)); // W5
    EXPECT_EQ(f.GridSatir->item(0, 1)->text(), S("M"));
    EXPECT_EQ(f.LblVerimli->text(), S("2,00"));
    EXPECT_EQ(f.LblCalis->text(), S("2,50"));
    f.CbMola->click();
    EXPECT_EQ(f.LblCalis->text(), S("3,00"));
    f.YeniKart();
    f.EdPerKod->setText(S("U2"));
    f.KartKaydet();
    EXPECT_EQ(f.kartNo(), 2);
    f.KartSil();
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERWORKM")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM PERWORKD")), 3);
}

// Two workstations add lines to one card at once: every line is kept, each
// under a number of its own, and the card's totals count them all.
TEST_F(PdksFormsTest, TwoWorkstationsAddLinesToOneCard)
{
    CalismaKarti kart;
    kart.PER_KOD = S("U1");
    kart.TARIH = gun;
    const double no = CalismaKartiKaydet(db, kart);
    constexpr int kSatir = 12;
    const QStringList hatalar = test::OnWorkstations(database->profile(), 2, [&](const Db& own, int i) {
        for (int n = 0; n < kSatir; ++n) {
            CalismaSatiri s;
            s.IS_TIP = i == 0 ? S("M") : S("W2");
            s.BAS_SAAT = QTime(8, 0);
            s.BIT_SAAT = QTime(8, 30);
            CalismaSatiriKaydet(own, no, s);
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("; ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE KONT_KART_NO = 1")), 2 * kSatir);
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT SIRA_NO) FROM PERWORKD")), 2 * kSatir);
    EXPECT_EQ(count(S("SELECT MAX(SIRA_NO) FROM PERWORKD")), 2 * kSatir);
    const CalismaKarti k = CalismaKartiOku(db, no);
    EXPECT_DOUBLE_EQ(k.VERIMLI_SAAT, 0.5 * kSatir); // every customer-work line of the first workstation

    // A line or a card another workstation deleted is refused, never brought back
    // or reported saved.
    const Db ikinci = database->open(S("ikinci"));
    CalismaSatiri silinen = CalismaSatirlari(db, no).first();
    CalismaSatiriSil(ikinci, no, silinen.SIRA_NO);
    silinen.IS_EMRI_NO = S("D000001");
    EXPECT_FALSE(Guard([&] { CalismaSatiriKaydet(db, no, silinen); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD")), 2 * kSatir - 1);
    CalismaKartiSil(ikinci, no);
    kart.KONT_KART_NO = no;
    kart.UCRETLI_MOLA = true;
    EXPECT_FALSE(Guard([&] { CalismaKartiKaydet(db, kart); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKM")), 0);
    CalismaSatiri s;
    s.BAS_SAAT = QTime(9, 0);
    s.BIT_SAAT = QTime(10, 0);
    EXPECT_FALSE(Guard([&] { CalismaSatiriKaydet(db, no, s); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD")), 0);
}

TEST_F(PdksFormsTest, DispositionsPickerTakesReadingsOfAWorkOrder)
{
    addVehicle(QStringLiteral("VF1AAA11111111111"));
    addWorkOrder(QStringLiteral("W000001"), QStringLiteral("VF1AAA11111111111"), 1000);
    for (double fs : {30.0, 45.0, 15.0})
        insert(QStringLiteral("PEROKUM"), {{S("IENO"), S("W000001")}, {S("PER_KOD"), S("U1")}, {S("CIHAZ_ID"), S("1001")},
                                           {S("TIPKOD"), S("I")}, {S("FIILISURE"), fs}, {S("TARIH"), QDateTime(gun, QTime(0, 0))},
                                           {S("SAATBAS"), QDateTime(gun, QTime(9, 0))}});
    DispozBelgesi b = DispozYukle(db, S("W000001"));
    QVariantMap satir{{S("SIRANO"), 1}, {S("ARIZA_KODU"), S("M100")}, {S("ARIZA_ADI"), S("FREN")}, {S("QTY"), 1},
                      {S("SURE"), 1.5}, {S("GARANTI_TIPI"), S("G")}};
    b.iscilikler << satir;
    TFormBakCihazdanGelen f(ctx, b, 0);
    EXPECT_EQ(f.LblIscilik->text(), S("M100 / FREN"));
    ASSERT_EQ(f.GridPersonel->rowCount(), 1);
    ASSERT_EQ(f.GridOkuma->rowCount(), 3);
    EXPECT_EQ(f.GridOkuma->item(1, 3)->text(), S("27")); // 45 hundredths of an hour
    f.GridOkuma->selectAll();
    f.SecClick();
    EXPECT_DOUBLE_EQ(f.sonuc().zaman, 90);
    EXPECT_EQ(f.sonuc().per_kod, S("U1"));
    ASSERT_EQ(b.pdks.size(), 3);
    EXPECT_DOUBLE_EQ(b.pdks[0].SURE, 1.5);
    EXPECT_DOUBLE_EQ(b.pdks[1].SURE + b.pdks[2].SURE, 0);
    EXPECT_EQ(b.pdks[0].IS_TIP, S("GA"));
}

template <typename T>
T* acikForm(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<T*>(w); f && f->objectName() == QLatin1String(name) && f->isVisible())
            return f;
    return nullptr;
}

// The demo's device file imported and its windows opened from the main
// window; with TORNALY_LOOK_DIR set they are kept there as pictures.
TEST_F(PdksFormsTest, DemoAttendanceFromTheMainWindow)
{
    Targets().clear();
    workshop::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.CalismaYiliNo = QDate::currentDate().year();
    ctx.AktifKullanici.personel = QStringLiteral("Y");
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    const auto keep = [&](QWidget* w, const char* name) {
        QApplication::processEvents();
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
        }
    };
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    cevap = [&](QDialog& d) {
        if (auto* f = qobject_cast<TFormCihazdanGelenm*>(&d)) {
            f->show();
            f->DateEditOku->setDate(QDate::currentDate().addDays(-7));
            // The progress window over the import, as it stands at the fifth line.
            IsIzleyici::setAdimKancasi([&](int bitti, int) {
                if (bitti != 5 || dir.isEmpty())
                    return;
                QMetaObject::invokeMethod(
                    qApp,
                    [&] {
                        if (TIlerlemePenceresi* p = AcikIlerlemePenceresi())
                            p->grab().save(QDir(dir).filePath(QStringLiteral("pdks-import-ilerleme.png")));
                    },
                    Qt::BlockingQueuedConnection);
            });
            f->BtnYENIBIL->click();
            IsIzleyici::setAdimKancasi({});
            keep(f, "pdks-import.png");
        } else if (auto* g = qobject_cast<TFormPdksGunlukBilgiList*>(&d)) {
            g->show();
            g->resize(1000, 520);
            g->EdTarih->setDate(QDate::currentDate().addDays(-1).dayOfWeek() == 7 ? QDate::currentDate().addDays(-2)
                                                                                  : QDate::currentDate().addDays(-1));
            g->FiltreleClick();
            keep(g, "pdks-daily.png");
        }
        return int(QDialog::Accepted);
    };
    main.triggerCommand(QStringLiteral("PdksOku1"));
    EXPECT_TRUE(acilan.contains(S("FormCihazdanGelenm")));
    EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM PEROKUM")), 0);
    // The demo's work readings name its open work orders whole; the
    // dispositions' picker lists them for a labour line.
    const QString ie = scalar(QStringLiteral("SELECT MIN(IENO) FROM PEROKUM WHERE TIPKOD = 'I'")).toString();
    ASSERT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO = :I"), {{S("I"), ie}}), 1) << ie.toStdString();
    DispozBelgesi belge = DispozYukle(db, ie);
    if (belge.iscilikler.isEmpty())
        belge.iscilikler << QVariantMap{{S("SIRANO"), 1}, {S("ARIZA_KODU"), S("BAKIM-15")},
                                        {S("ARIZA_ADI"), S("15.000 KM Periyodik Bakım")}, {S("QTY"), 1}, {S("SURE"), 1.5}};
    belge.iscilikler[0][S("ONARAN_KISI")] = QVariant();
    {
        TFormBakCihazdanGelen picker(ctx, belge, 0);
        picker.show();
        EXPECT_GT(picker.GridOkuma->rowCount(), 0);
        keep(&picker, "pdks-dispositions-picker.png");
    }
    main.triggerCommand(QStringLiteral("PdksBak1"));
    auto* bak = acikForm<TFormCihazdanGelenBak>("FormCihazdanGelenBak");
    ASSERT_NE(bak, nullptr);
    EXPECT_GT(bak->Grid->rowCount(), 0);
    keep(bak, "pdks-intervals.png");
    bak->close();
    main.triggerCommand(QStringLiteral("PdksGunluk1"));
    EXPECT_TRUE(acilan.contains(S("FormPdksGunlukBilgiList")));
    main.triggerCommand(QStringLiteral("BtnCalismaKarti"));
    auto* kart = acikForm<TFormWorkControl>("FormWorkControl");
    ASSERT_NE(kart, nullptr);
    kart->YeniKart();
    kart->EdPerKod->setText(S("P005"));
    kart->KartKaydet();
    kart->CmbIsTip->setCurrentIndex(1);
    kart->EdBas->setTime(QTime(8, 30));
    kart->EdBit->setTime(QTime(11, 45));
    kart->EdSatilan->setValue(3);
    kart->SatirEkle();
    keep(kart, "pdks-control-card.png");
    kart->close();
}

} // namespace

// Typed values of the card or of its line are never lost without a word:
// Esc, "&Kapat" and moving to another card ask; Yes stores them, Cancel
// stays, No lets them go. A line saved with its sold hours untouched keeps
// them unrounded.
TEST_F(PdksFormsTest, TheControlCardAsksBeforeTypedValuesAreLost)
{
    CalismaKarti kart;
    kart.PER_KOD = S("U1");
    kart.TARIH = gun;
    const double no = CalismaKartiKaydet(db, kart);
    CalismaSatiri s;
    s.IS_TIP = S("M");
    s.SATILAN_SAAT = 1.234;
    s.BAS_SAAT = QTime(8, 0);
    s.BIT_SAAT = QTime(9, 0);
    CalismaSatiriKaydet(db, no, s);
    const auto satilan = [&] {
        Query q(db, S("SELECT SATILAN_SAAT FROM PERWORKD"));
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1.0;
    };
    const auto isEmri = [&] {
        Query q(db, S("SELECT IS_EMRI_NO FROM PERWORKD"));
        q.exec();
        return q.next() ? q.value(0).toString().trimmed() : S("?");
    };
    struct Case {
        const char* yol;
        MsgButton cevap;
        bool acik;
        const char* kayitli;
    };
    const Case cases[] = {{"Esc", MsgCancel, true, ""},   {"Kapat", MsgNo, false, ""},
                          {"close box", MsgYes, false, "I000007"}, {"Önceki", MsgCancel, true, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yol);
        auto* f = new TFormWorkControl(ctx);
        QPointer<TFormWorkControl> p(f);
        f->show();
        f->git(no);
        f->GridSatir->setCurrentCell(0, 1);
        ASSERT_EQ(f->EdIsEmri->text(), isEmri());
        // Untouched: no question.
        if (std::string(c.yol) == "Esc") {
            messages.clear();
            f->SatirKaydet();
            EXPECT_TRUE(messages.texts().isEmpty());
            EXPECT_DOUBLE_EQ(satilan(), 1.234) << "sold hours shown rounded stay as stored";
        }
        f->EdIsEmri->setFocus();
        f->EdIsEmri->selectAll();
        QTest::keyClicks(f->EdIsEmri, S("I000007"));
        messages.clear();
        messages.answer(c.cevap);
        const std::string yol = c.yol;
        if (yol == "Esc")
            QTest::keyClick(f, Qt::Key_Escape);
        else if (yol == "Kapat")
            f->findChild<QPushButton*>(S("BtnKapat"))->click();
        else if (yol == "close box")
            f->close();
        else
            f->Onceki();
        EXPECT_EQ(messages.texts(), QStringList{S("Girişleri Saklamak İstiyor musunuz?")});
        EXPECT_EQ(f->isVisible(), c.acik);
        EXPECT_EQ(isEmri(), S(c.kayitli));
        EXPECT_DOUBLE_EQ(satilan(), 1.234);
        if (*c.kayitli) // back as it was for the next way out
            db.exec(S("UPDATE PERWORKD SET IS_EMRI_NO = NULL"));
        if (c.acik) {
            messages.answer(MsgNo);
            f->close();
        }
        delete p.data();
    }
}

// Moving to another line of the card takes the values typed for the line
// left first, as its save would; the next line then shows its own values.
TEST_F(PdksFormsTest, MovingToAnotherLineKeepsTheLineTyped)
{
    const double no = kontrolKarti({S("A000001"), S("A000002")});
    TFormWorkControl f(ctx);
    f.show();
    f.git(no);
    f.GridSatir->setCurrentCell(0, 1);
    ASSERT_EQ(f.EdIsEmri->text(), S("A000001"));
    f.EdIsEmri->setFocus();
    f.EdIsEmri->selectAll();
    QTest::keyClicks(f.EdIsEmri, S("B000009"));
    QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {},
                      f.GridSatir->visualItemRect(f.GridSatir->item(1, 1)).center());
    EXPECT_EQ(f.GridSatir->currentRow(), 1);
    EXPECT_EQ(f.EdIsEmri->text(), S("A000002"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE IS_EMRI_NO = 'B000009' AND SIRA_NO = 1")), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE IS_EMRI_NO = 'A000002'")), 1);
    EXPECT_FALSE(f.degisti());
}

// "Kartı Kaydet" saves the line being typed with the card: the line keeps
// the typed work order and stays selected, and nothing is left unsaved.
TEST_F(PdksFormsTest, SavingTheCardKeepsTheLineBeingTyped)
{
    const double no = kontrolKarti({S("A000001")});
    TFormWorkControl f(ctx);
    f.show();
    f.git(no);
    f.GridSatir->setCurrentCell(0, 1);
    ASSERT_EQ(f.EdIsEmri->text(), S("A000001"));
    f.EdIsEmri->setFocus();
    f.EdIsEmri->selectAll();
    QTest::keyClicks(f.EdIsEmri, S("I000007"));
    messages.clear();
    f.findChild<QPushButton*>(S("BtnKaydet"))->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE IS_EMRI_NO = 'I000007'")), 1);
    EXPECT_EQ(f.GridSatir->currentRow(), 0);
    EXPECT_EQ(f.EdIsEmri->text(), S("I000007"));
    EXPECT_FALSE(f.degisti());
}

// A line typed into the line's fields while no stored line is selected (a
// card without lines, a new card) is stored with the card on "Kartı Kaydet",
// on "Satır Ekle" of a new card and on Yes to the closing question, once; a
// refused card keeps the typed line on screen and writes nothing.
TEST_F(PdksFormsTest, SavingTheCardTakesTheNewLineBeingTyped)
{
    struct Case {
        const char* yol;
        bool yeniKart;       // "Yeni Kart" first, else a stored card without lines
        const char* personel; // typed on the new card
        const char* dugme;   // the button clicked; none: the close box answered Yes
        const char* mesaj;   // the refusal shown, none: stored
    };
    const char* kaydet = "BtnKaydet";
    const char* ekle = "BtnSatirEkle";
    const Case cases[] = {{"a card without lines", false, "", kaydet, nullptr},
                          {"a new card", true, "U1", kaydet, nullptr},
                          {"a new card and Satır Ekle", true, "U1", ekle, nullptr},
                          {"a new card closed with Yes", true, "U1", nullptr, nullptr},
                          {"a new card without an employee", true, "", kaydet,
                           "Personel Kod Bilgisini Vermeden Kayıt Saklanamaz."},
                          {"Satır Ekle on a new card without an employee", true, "", ekle,
                           "Personel Kod Bilgisini Vermeden Kayıt Saklanamaz."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yol);
        db.exec(S("DELETE FROM PERWORKD"));
        db.exec(S("DELETE FROM PERWORKM"));
        const double no = c.yeniKart ? 0 : kontrolKarti({});
        auto* f = new TFormWorkControl(ctx);
        QPointer<TFormWorkControl> p(f);
        f->show();
        if (c.yeniKart) {
            f->findChild<QPushButton*>(S("BtnYeni"))->click();
            f->EdPerKod->setFocus();
            QTest::keyClicks(f->EdPerKod, S(c.personel));
        } else {
            f->git(no);
        }
        ASSERT_EQ(f->GridSatir->rowCount(), 0);
        f->EdIsEmri->setFocus();
        f->EdIsEmri->selectAll();
        QTest::keyClicks(f->EdIsEmri, S("I000007"));
        messages.clear();
        const bool kapat = c.dugme == nullptr;
        if (kapat) {
            messages.answer(MsgYes);
            f->close();
        } else {
            f->findChild<QPushButton*>(S(c.dugme))->click();
        }
        if (c.mesaj) {
            EXPECT_TRUE(messages.texts().contains(S(c.mesaj))) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKM")), 0);
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD")), 0);
            EXPECT_EQ(f->EdIsEmri->text(), S("I000007"));
            EXPECT_TRUE(f->degisti());
            messages.answer(MsgNo);
        } else {
            if (!kapat) {
                EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
            }
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKM WHERE PER_KOD = 'U1'")), 1);
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD")), 1);
            EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE IS_EMRI_NO = 'I000007' AND IS_TIP = 'M'")), 1);
            if (!kapat) {
                EXPECT_EQ(f->GridSatir->rowCount(), 1);
                EXPECT_EQ(f->EdIsEmri->text(), S("I000007"));
                EXPECT_FALSE(f->degisti());
            }
        }
        if (p)
            f->close();
        delete p.data();
    }
}

// On a grid sorted by its header, the line the clerk worked on stays the
// selected one after "Satırı Kaydet" and "Toplam Saatleri Hesapla"; a move
// to another line selects the line clicked.
TEST_F(PdksFormsTest, TheSameLineStaysSelectedOnASortedGrid)
{
    struct Case {
        const char* yol;
        const char* butun;   // the command's button; none: a click on the first line shown
        const char* secilen; // the work order of the line selected afterwards
    };
    const Case cases[] = {{"Satırı Kaydet", "BtnSatirKaydet", "B000009"},
                          {"Toplam Saatleri Hesapla", "BitBtn3", "B000009"},
                          {"another line", nullptr, "A000003"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yol);
        const double no = kontrolKarti({S("A000001"), S("A000002"), S("A000003")});
        TFormWorkControl f(ctx);
        f.show();
        f.git(no);
        test::BasliginaTikla(f.GridSatir, 2);
        if (f.GridSatir->item(0, 2)->text() != S("A000003"))
            test::BasliginaTikla(f.GridSatir, 2);
        ASSERT_EQ(test::KolonMetinleri(f.GridSatir, 2), (QStringList{S("A000003"), S("A000002"), S("A000001")}));
        QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {},
                          f.GridSatir->visualItemRect(f.GridSatir->item(2, 1)).center());
        ASSERT_EQ(f.EdIsEmri->text(), S("A000001"));
        f.EdIsEmri->setFocus();
        f.EdIsEmri->selectAll();
        QTest::keyClicks(f.EdIsEmri, S("B000009"));
        if (c.butun)
            f.findChild<QPushButton*>(S(c.butun))->click();
        else
            QTest::mouseClick(f.GridSatir->viewport(), Qt::LeftButton, {},
                              f.GridSatir->visualItemRect(f.GridSatir->item(0, 1)).center());
        const int r = f.GridSatir->currentRow();
        ASSERT_GE(r, 0);
        EXPECT_EQ(f.GridSatir->item(r, 2)->text(), S(c.secilen));
        EXPECT_EQ(f.EdIsEmri->text(), S(c.secilen));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE IS_EMRI_NO = 'B000009'")), 1);
        f.close();
        CalismaKartiSil(db, no);
    }
}

// "Toplam Saatleri Hesapla" and the "Ücretli Mola" box take the line being
// typed first, as its save would, and count it: the selected line, or a new
// one, once, when no stored line is selected. The editors keep what was typed,
// the line stays selected and the totals include it.
TEST_F(PdksFormsTest, TheTotalsTakeTheLineBeingTyped)
{
    struct Case {
        const char* yol;
        bool mola;             // a click on the box, else the command
        bool yeni;             // typed on a card without lines, else over its stored line
        const char* calisilan; // worked hours after it (the box takes the paid break off)
    };
    const Case cases[] = {{"Toplam Saatleri Hesapla", false, false, "3,50"},
                          {"Ücretli Mola", true, false, "4,00"},
                          {"Toplam Saatleri Hesapla, a new line", false, true, "3,50"},
                          {"Ücretli Mola, a new line", true, true, "4,00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yol);
        const double no = c.yeni ? kontrolKarti({}) : kontrolKarti({QString()}, QTime(10, 0));
        TFormWorkControl f(ctx);
        f.show();
        f.git(no);
        if (c.yeni) {
            ASSERT_EQ(f.GridSatir->rowCount(), 0);
            f.EdBas->setFocus();
            f.EdBas->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClicks(f.EdBas, S("08"));
            ASSERT_EQ(f.EdBas->time(), QTime(8, 0));
        } else {
            f.GridSatir->setCurrentCell(0, 1);
            ASSERT_EQ(f.EdBit->time(), QTime(10, 0));
        }
        f.EdBit->setFocus();
        f.EdBit->setSelectedSection(QDateTimeEdit::HourSection);
        QTest::keyClicks(f.EdBit, S("12"));
        ASSERT_EQ(f.EdBit->time(), QTime(12, 0));
        messages.clear();
        if (c.mola)
            QTest::mouseClick(f.CbMola, Qt::LeftButton, {}, f.CbMola->rect().center());
        else
            f.findChild<QPushButton*>(S("BitBtn3"))->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        ASSERT_EQ(f.GridSatir->rowCount(), 1);
        EXPECT_EQ(f.GridSatir->currentRow(), 0);
        EXPECT_EQ(f.EdBit->time(), QTime(12, 0));
        EXPECT_EQ(f.GridSatir->item(0, 6)->text(), S("4,00"));
        EXPECT_EQ(f.LblVerimli->text(), S("4,00"));
        EXPECT_EQ(f.LblCalis->text(), S(c.calisilan));
        EXPECT_FALSE(f.degisti());
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD")), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKD WHERE FIILI_SAAT = 4")), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PERWORKM WHERE VERIMLI_SAAT = 4")), 1);
        f.close();
        CalismaKartiSil(db, no);
    }
}
