/*
 * GoogleTest cases for the workshop planning forms: the plan entry form, the date-time dialog and
 * edit, the free stall and person pickers, the live stall chart and the stall list. Each test
 * builds its data with the PlanTest helpers and opens the real forms. Modal dialogs are answered
 * by a runner installed with SetModalRunner, and printing is caught through the report preview
 * hook. Results are checked in the form's plan lines, its grid cells, the recorded messages and
 * the database.
 */
#include "PlanFixture.h"
#include "../../common/tests/BaslikTiklama.h"

#include "connection/DialogRunner.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "testsupport/HucreTiklama.h"
#include "util/Utf8.h"
#include "workshop/WorkshopEntry.h"
#include "controls/HucreDugmesi.h"
#include "workshop/planning/forms/BosSec.h"
#include "workshop/planning/forms/DlgDateTime.h"
#include "workshop/planning/forms/Gantt.h"
#include "workshop/planning/forms/IsDagit.h"
#include "workshop/planning/forms/RealTimeStol.h"
#include "workshop/planning/forms/StolBr.h"
#include "workshop/vehicles/RecordIo.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <algorithm>

namespace tornaly::test {
namespace {
using namespace workshop;
using text::S;

class PlanFormsTest : public PlanTest {
protected:
    // The modal runner and the preview hook are global, so they are reset here. Otherwise a runner
    // capturing a finished test's locals would answer the next test's dialogs.
    void TearDown() override
    {
        SetModalRunner({});
        report::SetPreviewHook({});
        PlanTest::TearDown();
    }
    // A runner that picks the row of `kod` in a free stall/person picker and presses "&Seç"
    // (or Enter on the row).
    static ModalRunner secici(const QString& kod, bool enterIle = false)
    {
        // The runner returns Rejected for any dialog that is not a free stall/person picker. Tests
        // can therefore leave it installed while other dialogs open.
        return [kod, enterIle](QDialog& d) {
            auto* f = dynamic_cast<BosSecimFormu*>(&d);
            if (!f)
                return int(QDialog::Rejected);
            // The loop does not stop at the first match, so with duplicate codes the last matching
            // row becomes current.
            for (int i = 0; i < f->Grid->rowCount(); ++i)
                if (f->Grid->item(i, 0)->text() == kod)
                    f->Grid->setCurrentCell(i, 0);
            if (enterIle)
                QTest::keyClick(f->Grid, Qt::Key_Return);
            else
                f->BtnSec->click();
            // The picker's own result is returned, so the caller sees Accepted only when the
            // button or Enter actually accepted the dialog.
            return f->result();
        };
    }
    // Counts the chart bars on one chart row drawn in one colour. Both row and colour must match.
    static int cubukSayisi(const TGanttGrafik* g, int satir, const QColor& renk)
    {
        int n = 0;
        for (const GanttCubuk& c : g->cubuklar())
            n += c.satir == satir && c.renk == renk;
        return n;
    }
};

TEST_F(PlanFormsTest, CancellingThePlanLeavesTheJobsAsTheyWere)
{
    addJob(S("A000001"), 1, S("S1"), S("U1"), 2, at(15, 8));
    // The runner adds three lines to a plan that already holds one stored line, giving four grid
    // rows, and then presses cancel.
    SetModalRunner([](QDialog& d) {
        auto* f = dynamic_cast<TFormIsDagit*>(&d);
        for (int i = 0; i < 3; ++i)
            f->BtnSatirEkle->click();
        EXPECT_EQ(f->Grid->rowCount(), 4);
        f->BtnVazgec->click();
        return f->result();
    });
    // After cancel, IsPlanGir returns an empty result, and the one stored plan line is still the
    // only row in IEPMEK.
    EXPECT_TRUE(IsPlanGir(ctx, S("A000001"), 1).isEmpty());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK")), 1);
}

TEST_F(PlanFormsTest, TheWorkshopColumnTurnsEveryKeyIntoALetter)
{
    TFormIsDagit f(ctx, S("A000001"));
    f.BtnSatirEkle->click();
    f.BtnSatirEkle->click();
    f.Grid->setFocus();
    // Any key in the workshop column sets a workshop letter. K is kept as K, while X, which is not
    // taken, becomes M.
    f.Grid->setCurrentCell(0, TFormIsDagit::KAtolye);
    QTest::keyClick(f.Grid, Qt::Key_K);
    f.Grid->setCurrentCell(1, TFormIsDagit::KAtolye);
    QTest::keyClick(f.Grid, Qt::Key_X);
    EXPECT_EQ(f.Plan.satirlar[0].ATOLYE, S("K"));
    EXPECT_EQ(f.Plan.satirlar[1].ATOLYE, S("M"));
    EXPECT_EQ(f.Grid->item(0, TFormIsDagit::KAtolye)->text(), S("K"));
}

// A stall typed into its cell is upper-cased the Turkish way and held to the
// four letters of its column after that, as the cell then shows it.
TEST_F(PlanFormsTest, TheStallCellUpperCasesTheTurkishWayWithinItsColumn)
{
    // In the second case ß becomes SS and the Turkish i becomes dotted İ. The result is then cut
    // to the column's four letters, so the trailing 1 is dropped.
    const QList<std::pair<QString, QString>> cases{{S("işçi"), S("İŞÇİ")}, {S("ßiş1"), S("SSİŞ")}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        TFormIsDagit f(ctx, S("A000001"));
        f.show();
        // The form must be shown and active so that the mouse and key events sent by hucreyeYaz
        // reach its grid and editor.
        QApplication::setActiveWindow(&f);
        f.BtnSatirEkle->click();
        hucreyeYaz(f.Grid, 0, TFormIsDagit::KStol, typed);
        EXPECT_EQ(f.Plan.satirlar[0].STOLKOD, stored);
        EXPECT_EQ(f.Grid->item(0, TFormIsDagit::KStol)->text(), stored);
    }
}

// A stall stored before codes were upper-cased the Turkish way keeps its
// plain "I" (LIFT): its lower-case spelling still names it in the plan's cell,
// and the plan saves on it.
TEST_F(PlanFormsTest, AStallKeptWithAPlainIIsTakenFromItsLowerCaseSpelling)
{
    // The code is stored with a plain I. A Turkish upper-casing of "lift" gives a dotted İ, so the
    // cell must still find the stored LIFT.
    addStall(S("LIFT"));
    TFormIsDagit f(ctx, S("A000001"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.BtnSatirEkle->click();
    hucreyeYaz(f.Grid, 0, TFormIsDagit::KStol, S("lift"));
    EXPECT_EQ(f.Plan.satirlar[0].STOLKOD, S("LIFT"));
    // Duration and start are set directly because the save needs them. The test only checks that
    // the line saves on the stall found.
    f.Plan.satirlar[0].TAHSURE = 1.0;
    f.Plan.satirlar[0].BASTRH = at(15, 10);
    // Clearing the messages first makes lastText in the failure output show only what the save
    // reported.
    messages.clear();
    f.BtnSakla->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted)) << messages.lastText().toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001' AND STOLKOD = 'LIFT'")), 1);
}

// The start and end cells carry an ellipsis button that opens the date-time
// dialog on the cell; a click on a cell that showed no button yet only makes
// it current.
TEST_F(PlanFormsTest, TheStartAndEndCellsOpenTheDateDialogFromTheirEllipsis)
{
    // The date runner below only answers TDlgDateTime and rejects anything else.
    TFormIsDagit f(ctx, S("A000001"));
    f.show();
    f.BtnSatirEkle->click();
    int acildi = 0;
    SetModalRunner([&](QDialog& d) {
        auto* dlg = dynamic_cast<TDlgDateTime*>(&d);
        if (!dlg)
            return int(QDialog::Rejected);
        ++acildi;
        dlg->Calendar1->setSelectedDate(QDate(2026, 3, 5));
        dlg->TimePicker->setTime(QTime(10, 15));
        dlg->BtnTamam->click();
        return dlg->result();
    });
    const QDateTime secilen(QDate(2026, 3, 5), QTime(10, 15));
    for (const int kolon : {int(TFormIsDagit::KBas), int(TFormIsDagit::KBit)}) {
        SCOPED_TRACE(kolon);
        const QModelIndex hucre = f.Grid->model()->index(0, kolon);
        // The click point is the centre of the ellipsis area that HucreDugmesi computes for the
        // cell's rect.
        const QPoint dugme = HucreDugmesi::alani(f.Grid->visualRect(hucre)).center();
        const int once = acildi;
        // The first click only makes the cell current, and no dialog opens. The second click on
        // the same point opens the dialog once.
        QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, dugme);
        EXPECT_EQ(f.Grid->currentIndex(), hucre);
        EXPECT_EQ(acildi, once);
        QTest::mouseClick(f.Grid->viewport(), Qt::LeftButton, {}, dugme);
        EXPECT_EQ(acildi, once + 1);
    }
    EXPECT_EQ(f.Plan.satirlar[0].BASTRH, secilen);
    // Both the start and end cells receive the dialog's 10:15 value, and the start cell shows it
    // in PlanZamanMetni's form.
    EXPECT_EQ(f.Plan.satirlar[0].BITRH, secilen);
    EXPECT_EQ(f.Grid->item(0, TFormIsDagit::KBas)->text(), PlanZamanMetni(secilen));
}

// Stall S1 is busy from 08:00 to 10:00 and from 13:00 to 16:00 on day 15 (08:00 + 2h and 13:00 +
// 3h). Its free-from time is therefore expected at 16:00.
TEST_F(PlanFormsTest, PickingAFreeStallTakesItsFreeFromTimeOnlyForALineWithoutStart)
{
    addJob(S("A000002"), 1, S("S1"), S("U1"), 2, at(15, 8));
    addJob(S("A000002"), 2, S("S1"), S("U1"), 3, at(15, 13));
    struct Case {
        const char* ad;
        QString stol;
        QDateTime bas, beklenen;
    };
    // Picking a stall gives a line with no start the stall's free-from time. A line that already
    // has a start keeps it. The idle stall S2 gives no start at all.
    const QList<Case> cases{
        {"no start: the stall's free-from time", S("S1"), {}, at(15, 16)},
        {"a start stays", S("S1"), at(17, 9), at(17, 9)},
        {"an idle stall gives no start", S("S2"), {}, {}},
    };
    for (const Case& c : cases) {
        TFormIsDagit f(ctx, S("A000001"));
        f.BtnSatirEkle->click();
        // Each case gets a fresh form with one empty line, so the start set here is the only start
        // the picker can see.
        f.Plan.satirlar[0].BASTRH = c.bas;
        SetModalRunner(secici(c.stol));
        f.BtnStolSec->click();
        EXPECT_EQ(f.Plan.satirlar[0].STOLKOD, c.stol) << c.ad;
        EXPECT_EQ(f.Plan.satirlar[0].BASTRH, c.beklenen) << c.ad;
    }
    // The person picker sets the person the same way; Enter on its row picks as "&Seç" does.
    TFormIsDagit f(ctx, S("A000001"));
    f.BtnSatirEkle->click();
    // The second argument makes the picker accept with Enter on the row instead of the "&Seç"
    // button.
    SetModalRunner(secici(S("U1"), true));
    f.BtnPersonelSec->click();
    EXPECT_EQ(f.Plan.satirlar[0].PERSON_KOD, S("U1"));
    // U1 holds the same two jobs as S1, so the person's free-from time is also 16:00.
    EXPECT_EQ(f.Plan.satirlar[0].BASTRH, at(15, 16));
    EXPECT_EQ(f.Grid->item(0, TFormIsDagit::KPersonel)->text(), S("CEM USTA"));
}

TEST_F(PlanFormsTest, AClashKeepsTheFormOpenWithItsLines)
{
    // This job holds S1 from 09:00 to 11:00, so a one-hour line at 10:00 overlaps it. A line
    // starting at 11:00 only touches its end, and the test expects that to save.
    addJob(S("A000002"), 1, S("S1"), {}, 2, at(15, 9));
    TFormIsDagit f(ctx, S("A000001"));
    f.BtnSatirEkle->click();
    PlanSatiri& s = f.Plan.satirlar[0];
    s.STOLKOD = S("S1");
    s.TAHSURE = 1.0;
    s.BASTRH = at(15, 10);
    f.BtnSakla->click();
    // The clash message names both the stall and the other work order, built by StolCakismaMetni.
    EXPECT_EQ(messages.lastText(), StolCakismaMetni(S("S1"), S("A000002")));
    EXPECT_NE(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.Plan.satirlar.size(), 1);
    // Moved to 11:00 it saves and the form closes with the work order.
    f.Plan.satirlar[0].BASTRH = at(15, 11);
    f.BtnSakla->click();
    EXPECT_EQ(f.result(), int(QDialog::Accepted));
    EXPECT_EQ(f.Sonuc, S("A000001"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'")), 1);
}

TEST_F(PlanFormsTest, ThePlanningSheetPrintsTheLines)
{
    addJob(S("A000001"), 1, S("S1"), S("U1"), 2, at(15, 8));
    QStringList printed;
    // The hook receives the document instead of a preview window. texts(1) collects the text
    // pieces that the test searches.
    report::SetPreviewHook([&](const report::Document& doc) { printed = doc.texts(1); });
    TFormIsDagit f(ctx, S("A000001"));
    f.BtnYazdir->click();
    for (const char* t : {"İŞ PLANLAMA FİŞİ", "İŞ EMRİ NO :", "A000001", "PLAKA NO :", "34AB12", "CARİ ADI :", "AYŞE YILMAZ",
                          "ATÖLYE", "YAPILACAK İŞ", "STOL", "PERSONEL", "BAŞ.TARİH", "BİT.TARİH", "CEM USTA",
                          "15.03.2026 08:00", "Mekanik"})
        EXPECT_TRUE(printed.contains(S(t))) << t;

    // A form opened with no work order number refuses to print. It reports a message, and the
    // preview hook is never called.
    TFormIsDagit bos(ctx, QString());
    printed.clear();
    bos.BtnYazdir->click();
    EXPECT_EQ(messages.lastText(), S("Lütfen Önce İşi Yapacak Atölyeyi ve İş Emri No Girin!"));
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(PlanFormsTest, TheDateTimeDialog)
{
    struct Case {
        const char* ad;
        bool dateOnly;
        QDateTime start;
        bool tamam;
        QDateTime beklenen;
    };
    // Time 14:45 checks that date-only mode drops the time, giving 00:00 on the chosen day.
    const QDateTime start(QDate(2026, 3, 1), QTime(14, 45));
    const QList<Case> cases{
        {"date only drops the time", true, start, true, QDateTime(QDate(2026, 3, 5), QTime(0, 0))},
        {"date and time", false, start, true, QDateTime(QDate(2026, 3, 5), QTime(10, 15))},
        {"cancel gives the start back", false, start, false, start},
        {"cancel on an empty value stays empty", false, QDateTime(), false, QDateTime()},
    };
    for (const Case& c : cases) {
        QDate gosterilen;
        SetModalRunner([&](QDialog& d) {
            auto* dlg = dynamic_cast<TDlgDateTime*>(&d);
            gosterilen = dlg->Calendar1->selectedDate();
            EXPECT_EQ(dlg->TimePicker->isVisibleTo(dlg), !c.dateOnly) << c.ad;
            dlg->Calendar1->setSelectedDate(QDate(2026, 3, 5));
            dlg->TimePicker->setTime(QTime(10, 15));
            (c.tamam ? dlg->BtnTamam : dlg->BtnVazgec)->click();
            return dlg->result();
        });
        TDlgDateTime dlg;
        EXPECT_EQ(dlg.Execute(c.dateOnly, c.start), c.beklenen) << c.ad;
        // The calendar opens on the start value's date, or on today's date when the start value is
        // invalid.
        EXPECT_EQ(gosterilen, c.start.isValid() ? c.start.date() : QDate::currentDate()) << c.ad;
    }

    // The edit: any key opens the dialog; a read-only one never does.
    int acildi = 0;
    SetModalRunner([&](QDialog& d) {
        ++acildi;
        auto* dlg = dynamic_cast<TDlgDateTime*>(&d);
        dlg->Calendar1->setSelectedDate(QDate(2026, 3, 5));
        dlg->BtnTamam->click();
        return dlg->result();
    });
    // With no start value, the keyed date comes back at 00:00 and the edit shows it as dd.MM.yyyy.
    TDBDateTimeEdit e;
    e.DateOnly = true;
    QTest::keyClick(&e, Qt::Key_A);
    EXPECT_EQ(acildi, 1);
    EXPECT_EQ(e.deger(), QDateTime(QDate(2026, 3, 5), QTime(0, 0)));
    EXPECT_EQ(e.text(), S("05.03.2026"));
    // Once read-only, neither a key nor ComeTimeDate opens the dialog, so the count stays at one.
    e.setSaltOkunur(true);
    QTest::keyClick(&e, Qt::Key_A);
    e.ComeTimeDate();
    EXPECT_EQ(acildi, 1);
}

TEST_F(PlanFormsTest, ThePickersListTheirCandidatesAndDrawTheDay)
{
    addJob(S("A000001"), 1, S("S1"), S("U1"), 2, at(15, 8));
    addJob(S("A000001"), 2, S("S1"), S("U1"), 2.5, at(15, 13));
    TFormStolSec stol(ctx);
    stol.gunuCiz(QDate(2026, 3, 15));
    EXPECT_EQ(stol.windowTitle(), S("Stol ve Zaman Seçimi"));
    // Row 0 is S1, whose jobs end at 10:00 and at 15:00 per the bar check below. The grid gives
    // 15:00 as its free-from time. S2 on row 1 has no jobs and shows nothing.
    EXPECT_EQ(stol.Grid->item(0, 1)->text(), S("15.03.2026 Saati 15:00"));
    EXPECT_TRUE(stol.Grid->item(1, 1)->text().isEmpty());
    EXPECT_EQ(stol.Grafik->baslik(), S("Stolların Dolu Boş Zamanları"));
    // On S1's row the chart draws one white bar and two red bars, one red bar for each job. Row 1
    // draws no red bar.
    EXPECT_EQ(cubukSayisi(stol.Grafik, 0, Qt::white), 1);
    EXPECT_EQ(cubukSayisi(stol.Grafik, 0, Qt::red), 2);
    EXPECT_EQ(cubukSayisi(stol.Grafik, 1, Qt::red), 0);
    // The axis labels start at 00:00 in steps of one hour.
    EXPECT_EQ(stol.Grafik->eksenEtiketleri().first(), S("00:00"));
    EXPECT_EQ(stol.Grafik->eksenEtiketleri().at(1), S("01:00"));
    for (const GanttCubuk& c : stol.Grafik->cubuklar()) {
        // The job of 13:00 lasts 2.5 hours but its red bar ends at 15:00, not 15:30.
        if (c.renk == QColor(Qt::red) && c.bas == at(15, 13)) {
            EXPECT_EQ(c.bit, at(15, 15)) << "2.5 hours end after two";
        }
    }

    TFormBosPerSec kisi(ctx);
    EXPECT_EQ(kisi.windowTitle(), S("Personel ve Zaman Seçimi"));
    QStringList kodlar;
    for (int i = 0; i < kisi.Grid->rowCount(); ++i)
        kodlar << kisi.Grid->item(i, 0)->text();
    // The manager, type M, is not listed, and the three others do not appear in code order.
    EXPECT_EQ(kodlar, (QStringList{S("F1"), S("C1"), S("U1")}));
    EXPECT_EQ(kisi.Grid->item(2, 3)->text(), S("Usta"));
    // "Vazgeç" and the close box both leave the code empty.
    SetModalRunner([](QDialog& d) {
        d.findChild<QPushButton*>(S("BtnVazgec"))->click();
        return d.result();
    });
    // Cancel leaves KodNo empty. So does closing the picker through the window with Rejected.
    EXPECT_TRUE(BosPersonelSec(ctx).KodNo.isEmpty());
    SetModalRunner([](QDialog& d) {
        d.close();
        return int(QDialog::Rejected);
    });
    EXPECT_TRUE(BosStolSec(ctx).KodNo.isEmpty());
}

TEST_F(PlanFormsTest, TheStallChartGrowsTheRunningBarEachMinute)
{
    addJob(S("A000001"), 1, S("S1"), {}, 3, at(15, 9));
    addJob(S("A000002"), 1, S("S1"), {}, 1, at(15, 7));
    QDateTime simdi = at(15, 10, 30);
    // The form takes its current time from the lambda, so the test moves "now" by changing simdi
    // instead of waiting.
    TFormRealTimeStol f(ctx, nullptr, [&] { return simdi; });
    f.DtGun->setDate(QDate(2026, 3, 15));
    f.yenidenCiz();
    // Drawing reads the day's table before the chart is built. The test waits for that read before
    // it looks at the bars.
    f.okumayiBekle();
    const auto cubuk = [&](int satir, const QColor& renk, const QDateTime& bas) -> GanttCubuk {
        for (const GanttCubuk& c : f.Grafik->cubuklar())
            if (c.satir == satir && c.renk == renk && c.bas == bas)
                return c;
        return {};
    };
    // Stall S1 on rows 0 and 1: the job of 09:00 runs, the job of 07:00 is over.
    EXPECT_EQ(cubuk(0, Qt::red, at(15, 9)).bit, at(15, 12));
    // Each stall uses two rows: the upper row carries the plate and progress bars, the lower row
    // the work order bar in kIsRengi.
    EXPECT_EQ(cubuk(0, Qt::red, at(15, 9)).etiket, S("34AB12"));
    GanttCubuk yesil = cubuk(0, Qt::green, at(15, 9));
    // The green progress bar runs from the job's start to "now". With the end at 12:00 and now at
    // 10:30, the remaining time is 1 hour 30 minutes, shown as ":30".
    EXPECT_EQ(yesil.bit, at(15, 10, 30));
    EXPECT_EQ(yesil.etiket, S("KALAN SÜRE: 1 SAAT :30 DAKİKA AYŞE YILMAZ 34AB12"));
    EXPECT_EQ(cubuk(1, kIsRengi, at(15, 9)).etiket, S("A000001"));
    // The 07:00 job of one hour ended at 08:00, before now. Its green bar has only the plate, and
    // its red bar has no label.
    const GanttCubuk bitmis = cubuk(0, Qt::green, at(15, 7));
    EXPECT_EQ(bitmis.etiket, S("34AB12")) << "no remaining-time label once its end has passed";
    EXPECT_EQ(cubuk(0, Qt::red, at(15, 7)).etiket, QString());
    // Idle stalls: S2 on rows 2 and 3, S3 on rows 4 and 5.
    EXPECT_EQ(cubuk(3, kIsRengi, at(15, 8)).etiket, S("İŞ EMRİ YOK"));
    EXPECT_EQ(cubuk(3, kIsRengi, at(15, 8)).bit, at(15, 8));
    EXPECT_EQ(cubuk(2, Qt::green, at(15, 8)).etiket, S("TÜM GÜN BOŞ"));
    EXPECT_EQ(cubuk(2, kGunRengi, at(15, 8)).bit, at(15, 20));
    EXPECT_EQ(cubuk(4, kGunRengi, at(15, 8)).etiket, S("S:S3"));

    // A minute later the green bar reaches 10:31; one progress bar per job.
    simdi = at(15, 10, 31);
    // tik redraws with the new time, 10:31, so the remaining time drops to 1 hour 29 minutes.
    f.tik();
    yesil = cubuk(0, Qt::green, at(15, 9));
    EXPECT_EQ(yesil.bit, at(15, 10, 31));
    EXPECT_EQ(yesil.etiket, S("KALAN SÜRE: 1 SAAT :29 DAKİKA AYŞE YILMAZ 34AB12"));
    int ilerleme = 0;
    for (const GanttCubuk& c : f.Grafik->cubuklar())
        ilerleme += c.etiket.startsWith(S("KALAN SÜRE:"));
    // Only one bar carries a remaining-time label, so the tick replaced the earlier progress bar
    // rather than adding another.
    EXPECT_EQ(ilerleme, 1);

    // The redraw reads afresh: a job finished meanwhile leaves the chart.
    db.exec(S("UPDATE IEPMEK SET BITRH = :T WHERE ISEMRINO = 'A000001'"), {{S("T"), at(15, 10, 31)}});
    // The job of A000001 now has an end time, so after this read its red bar no longer carries the
    // plate.
    f.yenidenCiz();
    f.okumayiBekle();
    EXPECT_EQ(cubuk(0, Qt::red, at(15, 9)).etiket, QString());
    // Another day picked: that day's table.
    f.DtGun->setDate(QDate(2026, 3, 16));
    f.okumayiBekle();
    // On a day with no jobs each of the three stalls gets one row marked "İŞ EMRİ YOK".
    EXPECT_EQ(f.Tablo.size(), 3);
    EXPECT_EQ(f.Tablo[0].ISEMRINO, S("İŞ EMRİ YOK"));

    // Closing stops both timers.
    f.TimerDakika->start();
    f.TimerCizim->start();
    // Both timers are started by hand so that reject can be seen stopping them.
    f.reject();
    EXPECT_FALSE(f.TimerDakika->isActive());
    EXPECT_FALSE(f.TimerCizim->isActive());
    // One minute for the progress tick and ten minutes for a full redraw.
    EXPECT_EQ(f.TimerDakika->interval(), 60000);
    EXPECT_EQ(f.TimerCizim->interval(), 600000);
}

TEST_F(PlanFormsTest, TheStallListKeepsItsStalls)
{
    addJob(S("A000001"), 1, S("S1"), {}, 2, at(15, 8));
    TFormStolBr f(ctx, 0);
    EXPECT_EQ(f.windowTitle(), S("STALL KAYIT"));
    // The new row is the last row. Setting its code text saves it straight away: the code is
    // stored as L4 and the lift flag defaults to E.
    f.BtnYeniClick();
    const int yeni = f.Grid->rowCount() - 1;
    f.Grid->item(yeni, TFormStolBr::KKod)->setText(S("l4"));
    EXPECT_EQ(scalar(S("SELECT LIFTVARMI FROM STOL WHERE STOLKOD = 'L4'")).toString(), S("E"));
    // After the save the list puts L4 first, ahead of the S codes.
    ASSERT_EQ(f.Grid->item(0, TFormStolBr::KKod)->text(), S("L4"));
    f.Grid->setCurrentCell(0, TFormStolBr::KLift);
    // liftTusu upper-cases the key, so h stores H.
    f.liftTusu(0, S("h"));
    EXPECT_EQ(scalar(S("SELECT LIFTVARMI FROM STOL WHERE STOLKOD = 'L4'")).toString(), S("H"));
    // The search moves to the nearest code at or after the text.
    f.EdAranan->setText(S("S2"));
    // EdArananChange is called directly because setText alone is not relied on here to move the
    // current row.
    f.EdArananChange();
    EXPECT_EQ(f.Grid->item(f.Grid->currentRow(), 0)->text(), S("S2"));
    // The arrows in the search box move to the previous and next rows.
    QTest::keyClick(f.EdAranan, Qt::Key_Up);
    // From S2, Up goes to S1, and two presses of Down go to S3.
    EXPECT_EQ(f.Grid->item(f.Grid->currentRow(), 0)->text(), S("S1"));
    QTest::keyClick(f.EdAranan, Qt::Key_Down);
    QTest::keyClick(f.EdAranan, Qt::Key_Down);
    EXPECT_EQ(f.Grid->item(f.Grid->currentRow(), 0)->text(), S("S3"));

    // The queued yes answers the delete confirmation, so a refusal seen next comes from the stall
    // being in use.
    messages.answer(MsgYes);
    f.Grid->setCurrentCell(1, 0); // S1, used by a job
    f.BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("Bu Stol Kodu ile ilgili işlem var.Silinemez!"));
    f.Grid->setCurrentCell(2, 0); // S2
    f.BtnSil->click();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL WHERE STOLKOD = 'S2'")), 0);
    // S2 is deleted and S1 stays, leaving L4, S1 and S3.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL")), 3);
}

// The stall list opens on its first row: "Kayıt Sil" (Ctrl+Delete) at once
// deletes that stall.
// The search finds a stall kept with a plain "I" from either spelling typed.
TEST_F(PlanFormsTest, TheStallListSearchFindsACodeKeptWithAPlainI)
{
    // LZZZ sorts after LIFT. A search that matched the code spelled with a dotted İ would go past
    // LIFT and land on LZZZ.
    addStall(S("LIFT"));
    addStall(S("LZZZ"));
    TFormStolBr f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    for (const char* yazilan : {"LIFT", "lift", "li", "Li"}) {
        SCOPED_TRACE(yazilan);
        f.EdAranan->clear();
        // The current row is reset before each try, so every spelling has to move the row onto
        // LIFT itself.
        f.Grid->setCurrentCell(0, TFormStolBr::KKod);
        test::HarfHarfYaz(f.EdAranan, S(yazilan));
        EXPECT_EQ(f.Grid->item(f.Grid->currentRow(), TFormStolBr::KKod)->text(), S("LIFT"));
    }
}

TEST_F(PlanFormsTest, TheStallListOpensOnItsFirstRow)
{
    TFormStolBr f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    // The form opens with row 0 already current, so Ctrl+Delete has a stall to act on without a
    // click.
    ASSERT_EQ(f.Grid->currentRow(), 0);
    const QString ilk = f.Grid->item(0, TFormStolBr::KKod)->text();
    const int once = count(S("SELECT COUNT(*) FROM STOL"));
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL")), once - 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL WHERE STOLKOD = :K"), {{S("K"), ilk}}), 0);
}

// Two workstations hold the stall list open: a change typed into a row read
// before the other's save of that stall is refused and writes nothing; a
// list opened afterwards saves, and saves again.
TEST_F(PlanFormsTest, AStallChangedOnAnotherWorkstationIsNotOverwritten)
{
    // The row of a code is looked up rather than assumed, since the lists are read at different
    // times and their rows can differ.
    auto satir = [](TFormStolBr& f, const char* kod) {
        for (int i = 0; i < f.Grid->rowCount(); ++i)
            if (f.Grid->item(i, TFormStolBr::KKod)->text() == QLatin1String(kod))
                return i;
        ADD_FAILURE() << kod << " not listed";
        return 0;
    };
    auto stol = [&](const char* kod) {
        const QVariantMap r = ReadRow(db, S("SELECT BOLUMU, LIFTVARMI FROM STOL WHERE STOLKOD = :K"), {{S("K"), S(kod)}});
        // BOLUMU and LIFTVARMI are joined as "department/lift". A deleted stall gives an empty
        // string.
        return r.isEmpty() ? QString() : Trimmed(r, "BOLUMU") + S("/") + Trimmed(r, "LIFTVARMI");
    };
    // This list is read before the other list's changes, so its copies of S1 and S3 become stale.
    TFormStolBr bizim(ctx, 0);
    bizim.show();
    {
        // The scope ends the other list before ours edits, so only the stored changes remain.
        TFormStolBr oteki(ctx, 0);
        oteki.show();
        HucreyeYaz(oteki.Grid, satir(oteki, "S1"), TFormStolBr::KBolum, S("K"));
        ASSERT_EQ(stol("S1"), S("K/E"));
        messages.answer(MsgYes);
        oteki.Grid->setCurrentCell(satir(oteki, "S3"), TFormStolBr::KKod);
        oteki.BtnSil->click();
        ASSERT_EQ(stol("S3"), QString());
    }
    // The department typed and the lift key, each over the older copy.
    HucreyeYaz(bizim.Grid, satir(bizim, "S1"), TFormStolBr::KBolum, S("M"));
    // Both the department edit and the lift key on the stale S1 row are refused with the
    // older-copy message, and S1 keeps K/E.
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    bizim.Grid->setCurrentCell(satir(bizim, "S1"), TFormStolBr::KLift);
    QTest::keyClick(bizim.Grid, Qt::Key_H);
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(stol("S1"), S("K/E"));
    HucreyeYaz(bizim.Grid, satir(bizim, "S3"), TFormStolBr::KBolum, S("M"));
    // Editing the S3 row, which was deleted meanwhile, gets the deleted-record message and writes
    // nothing.
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(stol("S3"), QString());

    messages.clear();
    // A list opened after the other's changes reads the current copies. It can save the department
    // and then the lift on the same row with no message between the two saves.
    TFormStolBr yeniden(ctx, 0);
    yeniden.show();
    HucreyeYaz(yeniden.Grid, satir(yeniden, "S1"), TFormStolBr::KBolum, S("M"));
    yeniden.Grid->setCurrentCell(satir(yeniden, "S1"), TFormStolBr::KLift);
    QTest::keyClick(yeniden.Grid, Qt::Key_H);
    EXPECT_EQ(stol("S1"), S("M/H"));
    EXPECT_TRUE(messages.lastText().isEmpty()) << messages.lastText().toStdString();
}

TEST_F(PlanFormsTest, ThePlanIsReachableFromTheWorkOrderListsOnceRegistered)
{
    // The registry is cleared before and after, so the registrations under test are the only ones
    // and none leak into other tests.
    Targets().clear();
    workshop::RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::IsPlanGir)));
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::StolSec)));
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::StolGrafikGoster)));
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::TFormRandevu)));
    QString acilan;
    SetModalRunner([&](QDialog& d) {
        // The runner records the dialog's title and its work order field, showing which form was
        // opened and for which order.
        acilan = d.windowTitle() + S(" ") + d.findChild<QLineEdit*>(S("EdIsEmriNo"))->text();
        return int(QDialog::Rejected);
    });
    OpenRequest r;
    r.ctx = &ctx;
    r.key = S("A000001");
    // The request carries the context, the work order key and mode 1, as a work-order list would
    // send them.
    r.mode = 1;
    Targets().routine(QString::fromLatin1(entry::IsPlanGir))(r);
    EXPECT_EQ(acilan, S("Atölye İş Planlama A000001"));
    Targets().clear();
}

} // namespace
} // namespace tornaly::test

namespace tornaly::test {
namespace {
using namespace workshop;
using text::S;


// The stall list and the free person picker sort by a header click; the
// command given on a row acts on the stall or person the row shows, and the
// picker's chart follows the list's rows.
TEST_F(PlanFormsTest, PlanningListsSortByHeaderAndActOnTheRowShown)
{
    addJob(S("A000001"), 1, S("S1"), S("U1"), 2, at(15, 8));
    {
        TFormStolBr f(ctx, 0);
        f.show();
        // The codes as first listed are taken as ascending. Two clicks on the header reverse them.
        const QStringList artan = tornaly::test::KolonMetinleri(f.Grid, TFormStolBr::KKod);
        tornaly::test::BasligaTikla(f.Grid, TFormStolBr::KKod);
        tornaly::test::BasligaTikla(f.Grid, TFormStolBr::KKod);
        QStringList azalan = artan;
        std::reverse(azalan.begin(), azalan.end());
        ASSERT_EQ(tornaly::test::KolonMetinleri(f.Grid, TFormStolBr::KKod), azalan);
        // The search stands on the nearest code at or after the text, wherever it is shown.
        f.EdAranan->setText(S("S2"));
        f.EdArananChange();
        EXPECT_EQ(f.Grid->item(f.Grid->currentRow(), TFormStolBr::KKod)->text(), S("S2"));
        // The first row, the highest code, is the stall deleted.
        const QString ilk = azalan.first();
        // Row 0 in descending order holds the highest code. Deleting that row must remove that
        // stall from the database, not the stall that was first in ascending order.
        f.Grid->setCurrentCell(0, TFormStolBr::KKod);
        messages.answer(MsgYes);
        f.BtnSil->click();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL WHERE STOLKOD = :K"), {{S("K"), ilk}}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL")), int(artan.size()) - 1);
        // After the delete the list keeps its descending order and shows the remaining codes, the
        // original list minus its last code.
        EXPECT_EQ(tornaly::test::KolonMetinleri(f.Grid, TFormStolBr::KKod), artan.mid(0, artan.size() - 1));
    }
    {
        TFormBosPerSec kisi(ctx);
        kisi.show();
        // Setting the day draws U1's job of that day on the picker's chart.
        kisi.DtGun->setDate(QDate(2026, 3, 15));
        ASSERT_EQ(tornaly::test::KolonMetinleri(kisi.Grid, 0), (QStringList{S("F1"), S("C1"), S("U1")}));
        tornaly::test::BasligaTikla(kisi.Grid, 0);
        tornaly::test::BasligaTikla(kisi.Grid, 0);
        // Two clicks sort by code descending, moving U1 from the last row to the first.
        EXPECT_EQ(tornaly::test::KolonMetinleri(kisi.Grid, 0), (QStringList{S("U1"), S("F1"), S("C1")}));
        // U1's job is drawn on U1's row, the first now.
        EXPECT_EQ(cubukSayisi(kisi.Grafik, 0, Qt::red), 1);
        EXPECT_EQ(cubukSayisi(kisi.Grafik, 2, Qt::red), 0);
        // Row 2 now shows C1, so picking it must return C1 and not the code that was first on that
        // row before sorting.
        kisi.Grid->setCurrentCell(2, 0);
        kisi.BtnSec->click();
        EXPECT_EQ(kisi.Sonuc.KodNo, S("C1"));
    }
}
} // namespace
} // namespace tornaly::test
