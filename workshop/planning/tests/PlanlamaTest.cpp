/*
 * Tests for the work-order planning rules, run against the PlanTest fixture's database. They cover
 * how IsBitisi rounds a job's end down to whole hours and how Cakisir decides whether two spans
 * overlap. They check how IsPlanKaydet numbers lines, which broken or clashing line it names
 * first, and that a refused save writes nothing. The free-time queries, the stall delete guard,
 * the check that refuses a save made from an older copy, and eight workstations saving at once on
 * competing bookings are tested too. The at(day, hour, minute) times used throughout fall in March
 * 2026, as the comments in the cases state.
 */
#include "PlanFixture.h"

#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "util/Utf8.h"
#include "workshop/vehicles/RecordIo.h"

#include <QMutex>

namespace tornaly::test {
namespace {
using namespace workshop;
using text::S;

// IsBitisi counts only the whole hours of the estimate. With a 09:00 start, 1.5 gives 10:00 and
// 0.5 gives 09:00, the start itself. An invalid start gives an invalid end, and an end may fall on
// the next day.
TEST(OccupationRule, WholeHoursFromTheStart)
{
    struct Case {
        const char* ad;
        QDateTime bas;
        double saat;
        QDateTime bit;
    };
    const QDateTime dokuz(QDate(2026, 3, 15), QTime(9, 0));
    const QList<Case> cases{
        {"1.5 hours end after one", dokuz, 1.5, dokuz.addSecs(3600)},
        {"2.5 hours end after two", dokuz, 2.5, dokuz.addSecs(7200)},
        {"half an hour occupies nothing", dokuz, 0.5, dokuz},
        {"three whole hours", dokuz, 3, dokuz.addSecs(3 * 3600)},
        {"past midnight", QDateTime(QDate(2026, 3, 15), QTime(23, 0)), 3, QDateTime(QDate(2026, 3, 16), QTime(2, 0))},
        {"no start, no end", QDateTime(), 2, QDateTime()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsBitisi(c.bas, c.saat), c.bit) << c.ad;
}

// The spans are half-open: 09:00–10:00 and 10:00–11:00 share no moment, and a zero-length span
// clashes even with a span that contains it. Each case is also checked with its arguments swapped,
// so the rule must hold in both orders.
TEST(OccupationRule, SpansClashOnlyWhenTheyShareAMoment)
{
    const auto t = [](int h, int m = 0) { return QDateTime(QDate(2026, 3, 15), QTime(h, m)); };
    struct Case {
        const char* ad;
        QDateTime a1, a2, b1, b2;
        bool cakisir;
    };
    const QList<Case> cases{
        {"overlap", t(9), t(12), t(11), t(13), true},
        {"inside", t(9), t(12), t(10), t(11), true},
        {"touching ends", t(9), t(10), t(10), t(11), false},
        {"apart", t(9), t(10), t(11), t(12), false},
        {"empty span inside another", t(9), t(12), t(10), t(10), false},
        {"same span", t(9), t(10), t(9), t(10), true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(workshop::Cakisir(c.a1, c.a2, c.b1, c.b2), c.cakisir) << c.ad;
        EXPECT_EQ(workshop::Cakisir(c.b1, c.b2, c.a1, c.a2), c.cakisir) << c.ad << " (reversed)";
    }
}

class PlanSaveTest : public PlanTest {
protected:
    // The plan is reopened from the database, so these are the stored SIRANO values and not the
    // ones in memory.
    QList<int> numbers(const QString& no)
    {
        QList<int> l;
        for (const PlanSatiri& s : IsPlanAc(db, no).satirlar)
            l << s.SIRANO;
        return l;
    }
    // SatirEkle returns the new line's index in satirlar. The reference handed back stays good
    // only until the list grows again, so callers fill the line before adding the next one.
    PlanSatiri& yeniSatir(IsPlani& p, const QString& stol, const QString& kisi, double saat, const QDateTime& bas)
    {
        PlanSatiri& s = p.satirlar[SatirEkle(p)];
        s.STOLKOD = stol;
        s.PERSON_KOD = kisi;
        s.TAHSURE = saat;
        s.BASTRH = bas;
        return s;
    }
};

TEST_F(PlanSaveTest, LinesAreNumberedFromTheLastStoredLine)
{
    IsPlani p = IsPlanAc(db, S("A000001"));
    ASSERT_TRUE(p.yeni);
    EXPECT_EQ(p.isEmri.value(S("FIRMA_ADI")).toString(), S("AYŞE YILMAZ"));
    for (int h : {8, 10, 13})
        yeniSatir(p, S("S%1").arg(h == 8 ? 1 : h == 10 ? 2 : 3), {}, 1, at(15, h));
    IsPlanKaydet(db, p);
    EXPECT_EQ(numbers(S("A000001")), (QList<int>{1, 2, 3}));

    // Line 2 is deleted and saved; a line added on reopening follows the last one.
    p = IsPlanAc(db, S("A000001"));
    // Index 1 is the second line, the one numbered 2.
    SatirSil(p, 1);
    IsPlanKaydet(db, p);
    p = IsPlanAc(db, S("A000001"));
    EXPECT_FALSE(p.yeni);
    yeniSatir(p, S("S2"), {}, 1, at(16, 8));
    IsPlanKaydet(db, p);
    // The line added after the delete gets 4, one past the highest number stored. Counting the
    // lines held plus one would give 3 and repeat a number already stored.
    EXPECT_EQ(numbers(S("A000001")), (QList<int>{1, 3, 4}));

    // On a new plan a line dropped before the save never makes a number repeat.
    IsPlani q = IsPlanAc(db, S("A000002"));
    yeniSatir(q, S("S1"), {}, 1, at(20, 8));
    yeniSatir(q, S("S2"), {}, 1, at(20, 8));
    SatirSil(q, 0);
    yeniSatir(q, S("S3"), {}, 1, at(20, 8));
    IsPlanKaydet(db, q);
    EXPECT_EQ(numbers(S("A000002")), (QList<int>{2, 3}));
}

TEST_F(PlanSaveTest, WorkshopAndLiftLettersFromTheTypedKey)
{
    // Only k or K gives workshop letter K, and any other key, such as x, gives M. Only h or H
    // gives lift letter H, and anything else gives E.
    const QList<std::tuple<QString, QString, QString>> cases{
        {S("k"), S("K"), S("E")}, {S("K"), S("K"), S("E")}, {S("x"), S("M"), S("E")},
        {S("m"), S("M"), S("E")}, {S("h"), S("M"), S("H")}, {S("H"), S("M"), S("H")}};
    for (const auto& [typed, atolye, lift] : cases) {
        EXPECT_EQ(AtolyeHarfi(typed), atolye) << typed.toStdString();
        EXPECT_EQ(LiftHarfi(typed), lift) << typed.toStdString();
    }
}

// A stall code is upper-cased the Turkish way before it is held to the four
// letters of its column: a Turkish text at the limit keeps its dotted capitals,
// and one that upper-casing lengthens is stored within the column.
TEST_F(PlanSaveTest, AStallCodeIsUpperCasedTheTurkishWayAndStoredWithinItsColumn)
{
    const QList<std::pair<QString, QString>> cases{
        {S("işçi"), S("İŞÇİ")}, {S("ßab1"), S("SSAB")}, {S(" ğü9 "), S("ĞÜ9")}};
    for (const auto& [typed, stored] : cases) {
        SCOPED_TRACE(typed.toStdString());
        EXPECT_EQ(StolKodu(typed), stored);
        EXPECT_TRUE(Guard([&] { StolKaydet(db, typed, S("M"), S("E"), true, YeniKayitSurumu); }))
            << messages.lastText().toStdString();
        // Exactly one STOL row must carry the converted code, so the save stored the same key that
        // StolKodu returns.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL WHERE STOLKOD = :K"), {{S("K"), stored}}), 1);
    }
}

TEST_F(PlanSaveTest, BadLinesAreRefusedAndNothingIsWritten)
{
    struct Case {
        const char* ad;
        std::function<void(PlanSatiri&)> boz;
        QString mesaj;
    };
    const QList<Case> cases{
        {"no workshop", [](PlanSatiri& s) { s.ATOLYE.clear(); }, S("1. satır: Atölye girilmeden satır saklanamaz!")},
        {"no stall", [](PlanSatiri& s) { s.STOLKOD.clear(); }, S("1. satır: Stol girilmeden satır saklanamaz!")},
        {"no hours", [](PlanSatiri& s) { s.TAHSURE = QVariant(); }, S("1. satır: Tahmini süre girilmeden satır saklanamaz!")},
        {"zero hours", [](PlanSatiri& s) { s.TAHSURE = 0.0; }, S("1. satır: Tahmini süre sıfırdan büyük olmalı!")},
        {"negative hours", [](PlanSatiri& s) { s.TAHSURE = -2.0; }, S("1. satır: Tahmini süre sıfırdan büyük olmalı!")},
        {"no start", [](PlanSatiri& s) { s.BASTRH = {}; },
         S("1. satır: Başlangıç tarih ve saati girilmeden satır saklanamaz!")},
        {"unknown stall", [](PlanSatiri& s) { s.STOLKOD = S("X9"); }, S("1. satır: X9 Nolu Stol tanımlı değil!")},
        {"unknown person", [](PlanSatiri& s) { s.PERSON_KOD = S("Y9"); }, S("1. satır: Y9 Kodlu Personel tanımlı değil!")},
        // Longer than the columns: no card can have them, and the write must not fail on the column first.
        {"stall code too long", [](PlanSatiri& s) { s.STOLKOD = S("S1234"); },
         S("1. satır: S1234 Nolu Stol tanımlı değil!")},
        {"person code too long", [](PlanSatiri& s) { s.PERSON_KOD = S("U12345678901"); },
         S("1. satır: U12345678901 Kodlu Personel tanımlı değil!")},
    };
    // Each case starts from a freshly opened plan with a valid line (S1, U1, two hours, 15th at
    // 09:00), and boz then breaks a single field of it.
    for (const Case& c : cases) {
        IsPlani p = IsPlanAc(db, S("A000001"));
        c.boz(yeniSatir(p, S("S1"), S("U1"), 2, at(15, 9)));
        EXPECT_FALSE(Guard([&] { IsPlanKaydet(db, p); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        // Both the plan header and its lines stay empty, so a refused save leaves no partial write
        // behind.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK")), 0) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPLAN")), 0) << c.ad;
        // A refused save keeps the line in the plan in memory, so it can be corrected and saved
        // again.
        EXPECT_EQ(p.satirlar.size(), 1) << c.ad << ": the line stays pending";
    }
}

TEST_F(PlanSaveTest, MissingCardsAreToldForTheFirstLineThatNamesOne)
{
    // The check runs over the written lines; the message still follows the
    // plan's own line order, and a line's stall comes before its person.
    addJob(S("A000002"), 1, S("S1"), S("U1"), 2, at(15, 9));
    struct Case {
        const char* ad;
        QString stol1, kisi1, stol2, kisi2;
        QString mesaj;
    };
    const QList<Case> cases{
        {"person of line 1 before stall of line 2", S("S2"), S("Y9"), S("X9"), S("U1"),
         S("1. satır: Y9 Kodlu Personel tanımlı değil!")},
        {"stall before person on one line", S("S2"), S("U1"), S("X9"), S("Y9"), S("2. satır: X9 Nolu Stol tanımlı değil!")},
        {"a missing card before a clash on an earlier line", S("S1"), S("U1"), S("S3"), S("Y9"),
         S("2. satır: Y9 Kodlu Personel tanımlı değil!")},
    };
    for (const Case& c : cases) {
        IsPlani p = IsPlanAc(db, S("A000001"));
        yeniSatir(p, c.stol1, c.kisi1, 2, at(15, 9));
        yeniSatir(p, c.stol2, c.kisi2, 2, at(16, 9));
        EXPECT_FALSE(Guard([&] { IsPlanKaydet(db, p); })) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'")), 0) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPLAN WHERE ISEMRINO = 'A000001'")), 0) << c.ad;
    }
}

// The save is checked against jobs of other orders that are still open; a job given an end time no
// longer takes part.
TEST_F(PlanSaveTest, ClashesWithOtherOpenJobsAreRefused)
{
    // A000002 holds S1 and U1 on 15 March 09:00 for 1.5 hours (until 10:00),
    // and S2 with F1 from 23:00 for three hours (until 02:00 on the 16th);
    // a finished job on S3 from 09:00 no longer occupies it.
    addJob(S("A000002"), 1, S("S1"), S("U1"), 1.5, at(15, 9));
    addJob(S("A000002"), 2, S("S2"), S("F1"), 3, at(15, 23));
    addJob(S("A000002"), 3, S("S3"), S("C1"), 8, at(15, 9), at(15, 11));
    struct Case {
        const char* ad;
        QString stol, kisi;
        double saat;
        QDateTime bas;
        QString mesaj; // empty: saved
    };
    // U1's 1.5 hours from 09:00 count as one whole hour, so a start at 10:00 is free. S2's three
    // hours from 23:00 run until 02:00 on the 16th, so 01:00 is taken and 02:00 is free.
    const QList<Case> cases{
        {"same stall, overlapping", S("S1"), {}, 2, at(15, 8), StolCakismaMetni(S("S1"), S("A000002"))},
        {"same person on another stall", S("S3"), S("U1"), 1, at(15, 9, 30), PersonelCakismaMetni(S("U1"), S("A000002"))},
        {"the dropped half hour is free", S("S1"), S("U1"), 1, at(15, 10), {}},
        {"ending where the other starts", S("S1"), {}, 1, at(15, 8), {}},
        {"a finished job frees its stall", S("S3"), {}, 2, at(15, 9), {}},
        {"past midnight the stall is still taken", S("S2"), {}, 1, at(16, 1), StolCakismaMetni(S("S2"), S("A000002"))},
        {"past midnight the person is still taken", S("S3"), S("F1"), 1, at(16, 1, 30),
         PersonelCakismaMetni(S("F1"), S("A000002"))},
        {"free from two o'clock", S("S2"), S("F1"), 1, at(16, 2), {}},
        {"a half-hour job occupies nothing", S("S1"), S("U1"), 0.5, at(15, 9), {}},
    };
    for (const Case& c : cases) {
        // The previous case's saved line is removed first, so each case is checked against
        // A000002's jobs only.
        db.exec(S("DELETE FROM IEPMEK WHERE ISEMRINO = 'A000001'"));
        db.exec(S("DELETE FROM IEPLAN WHERE ISEMRINO = 'A000001'"));
        IsPlani p = IsPlanAc(db, S("A000001"));
        yeniSatir(p, c.stol, c.kisi, c.saat, c.bas);
        // Cleared before the save so that a successful save leaves lastText empty, which is what
        // the cases expect.
        messages.clear();
        const bool ok = Guard([&] { IsPlanKaydet(db, p); });
        EXPECT_EQ(ok, c.mesaj.isEmpty()) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'")), ok ? 1 : 0) << c.ad;
        // A000002's three jobs are untouched whatever happens to A000001.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000002'")), 3) << c.ad;
    }
}

TEST_F(PlanSaveTest, AmongSeveralClashesAStallIsToldFirstThenTheEarliestLine)
{
    // A000002 holds S1 with U1 from 09:00 and S2 with F1 from 13:00, two hours each;
    // A000003 holds S3 with C1 from 09:00.
    addJob(S("A000002"), 1, S("S1"), S("U1"), 2, at(15, 9));
    addJob(S("A000002"), 2, S("S2"), S("F1"), 2, at(15, 13));
    addJob(S("A000003"), 1, S("S3"), S("C1"), 2, at(15, 9));
    struct Line {
        QString stol, kisi;
        QDateTime bas;
    };
    struct Case {
        const char* ad;
        QList<Line> satirlar;
        QString mesaj;
    };
    const QList<Case> cases{
        {"a stall on line 2 before a person on line 1",
         {{S("S2"), S("C1"), at(15, 9)}, {S("S1"), {}, at(15, 10)}},
         StolCakismaMetni(S("S1"), S("A000002"))},
        {"the earlier of two stall clashes",
         {{S("S3"), {}, at(15, 10)}, {S("S1"), {}, at(15, 9)}},
         StolCakismaMetni(S("S3"), S("A000003"))},
        {"the earlier of two person clashes",
         {{S("S1"), S("F1"), at(15, 14)}, {S("S2"), S("U1"), at(15, 9)}},
         PersonelCakismaMetni(S("F1"), S("A000002"))},
        {"a closed line of the plan clashes with nothing",
         {{S("S1"), S("U1"), at(15, 9)}, {S("S3"), S("M1"), at(16, 9)}},
         QString()},
    };
    for (const Case& c : cases) {
        IsPlani p = IsPlanAc(db, S("A000001"));
        for (const Line& l : c.satirlar)
            yeniSatir(p, l.stol, l.kisi, 2, l.bas);
        if (c.mesaj.isEmpty())
            p.satirlar[0].BITRH = at(15, 8);
        messages.clear();
        const bool ok = Guard([&] { IsPlanKaydet(db, p); });
        EXPECT_EQ(ok, c.mesaj.isEmpty()) << c.ad;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'")), ok ? 2 : 0) << c.ad;
        // The saved lines are removed after each case so the next case starts from a new plan.
        db.exec(S("DELETE FROM IEPMEK WHERE ISEMRINO = 'A000001'"));
        db.exec(S("DELETE FROM IEPLAN WHERE ISEMRINO = 'A000001'"));
    }
}

TEST_F(PlanSaveTest, TwoLinesOfOnePlanMayNotShareAStall)
{
    IsPlani p = IsPlanAc(db, S("A000001"));
    yeniSatir(p, S("S1"), {}, 2, at(15, 9));
    // 09:00–11:00 and 10:00–12:00 on the same stall overlap, and the message names this plan's own
    // order number.
    yeniSatir(p, S("S1"), {}, 2, at(15, 10));
    EXPECT_FALSE(Guard([&] { IsPlanKaydet(db, p); }));
    EXPECT_EQ(messages.lastText(), StolCakismaMetni(S("S1"), S("A000001")));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK")), 0);
    // Moving the second line after the first saves both.
    p.satirlar[1].BASTRH = at(15, 11);
    IsPlanKaydet(db, p);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK")), 2);
}

TEST_F(PlanSaveTest, FreeFromTimesOfStallsAndPeople)
{
    addJob(S("A000001"), 1, S("S1"), S("U1"), 2, at(15, 8));
    addJob(S("A000001"), 2, S("S1"), S("U1"), 3, at(15, 13));
    addJob(S("A000002"), 1, S("S2"), S("F1"), 2.5, at(15, 9));
    addJob(S("A000003"), 1, S("S3"), S("C1"), 4, at(15, 9), at(15, 12));
    QHash<QString, QDateTime> stollar;
    for (const BosAday& a : BosStollar(db))
        stollar.insert(a.kod, a.bosZaman);
    // All three stalls are listed, including S3, which has only a finished job.
    EXPECT_EQ(stollar.keys().size(), 3);
    // S1's open jobs run 08:00–10:00 and 13:00–16:00, so it is free from the end of the later one.
    EXPECT_EQ(stollar.value(S("S1")), at(15, 16));
    EXPECT_EQ(stollar.value(S("S2")), at(15, 11)) << "2.5 hours end after two";
    EXPECT_FALSE(stollar.value(S("S3")).isValid()) << "only finished jobs";

    QStringList adlar;
    QHash<QString, BosAday> kisiler;
    for (const BosAday& a : BosPersoneller(db)) {
        adlar << a.ad;
        kisiler.insert(a.kod, a);
    }
    // The list is ordered by name, and the manager is left out.
    EXPECT_EQ(adlar, (QStringList{S("ALİ FORMEN"), S("BORA ÇIRAK"), S("CEM USTA")})) << "by name, no manager";
    EXPECT_EQ(kisiler.value(S("U1")).bosZaman, at(15, 16));
    EXPECT_EQ(kisiler.value(S("U1")).pozisyon, S("Usta"));
    EXPECT_EQ(kisiler.value(S("U1")).bolum, S("Mekanik"));
    EXPECT_FALSE(kisiler.value(S("C1")).bosZaman.isValid());

    // The day's open jobs, by stall and start, with the whole-hour end.
    const QList<GunIsi> gun = GunIsleri(db, QDate(2026, 3, 15), true);
    ASSERT_EQ(gun.size(), 3);
    EXPECT_EQ(gun[0].kod, S("S1"));
    EXPECT_EQ(gun[0].bit, at(15, 10));
    EXPECT_EQ(gun[1].bas, at(15, 13));
    EXPECT_EQ(gun[2].bit, at(15, 11));
    EXPECT_TRUE(GunIsleri(db, QDate(2026, 3, 16), true).isEmpty());
}

TEST_F(PlanSaveTest, DeletingAStallInUseIsRefused)
{
    // The job is already finished, yet it still blocks the delete of S1.
    addJob(S("A000001"), 1, S("S1"), {}, 2, at(15, 8), at(15, 9));
    EXPECT_FALSE(Guard([&] { StolSil(db, S("S1")); }));
    EXPECT_EQ(messages.lastText(), S("Bu Stol Kodu ile ilgili işlem var.Silinemez!"));
    StolSil(db, S("S2"));
    // S2 had no job and is deleted, leaving two of the three stalls.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL")), 2);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM STOL WHERE STOLKOD = 'S1'")), 1);
}

// Two workstations open the same plan and each adds a line: the first save
// stands, the second is refused and writes nothing, for a plan that was new
// on both copies and for one that was stored before.
TEST_F(PlanSaveTest, ASaveFromACopyAnotherWorkstationSavedFirstIsRefused)
{
    // A second connection stands for another workstation reading and writing the same database.
    const Db ikinci = database->open(S("plan-ikinci"));
    // The first round's save stores the plan, so the second round opens it as already stored.
    for (const bool kayitli : {false, true}) {
        SCOPED_TRACE(kayitli ? "a stored plan" : "a new plan");
        const int once = count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'"));
        IsPlani birinci = IsPlanAc(db, S("A000001"));
        IsPlani oteki = IsPlanAc(ikinci, S("A000001"));
        ASSERT_EQ(birinci.yeni, !kayitli);
        // The second round books on the 16th, so its S1/U1 line does not clash with the one the
        // first round stored on the 15th.
        const int gun = kayitli ? 16 : 15;
        yeniSatir(birinci, S("S1"), S("U1"), 1, at(gun, 9));
        yeniSatir(oteki, S("S2"), S("F1"), 1, at(gun, 13));
        IsPlanKaydet(db, birinci);
        EXPECT_FALSE(Guard([&] { IsPlanKaydet(ikinci, oteki); }));
        EXPECT_EQ(messages.lastText(), PlanBaskasiSakladiMetni());
        // Only the first copy's line was added.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE ISEMRINO = 'A000001'")), once + 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE STOLKOD = 'S2'")), 0);
        // The refused copy saves once it is opened again.
        oteki = IsPlanAc(ikinci, S("A000001"));
        yeniSatir(oteki, S("S2"), S("F1"), 1, at(gun, 13));
        IsPlanKaydet(ikinci, oteki);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM IEPMEK WHERE STOLKOD = 'S2'")), 1);
        // The S2 line is removed so the next round's S2 checks start from zero.
        db.exec(S("DELETE FROM IEPMEK WHERE STOLKOD = 'S2'"));
    }
}

// Two workstations open the same stored plan and change the line both hold
// (or its start, or delete it): the first save stands, the second is refused
// and the line keeps the first one's values; a later save of the first copy
// and a save of the plan opened again go through.
TEST_F(PlanSaveTest, AChangeToALineBothCopiesHoldIsRefusedOnTheOlderCopy)
{
    const Db ikinci = database->open(S("plan-surum"));
    IsPlani p = IsPlanAc(db, S("A000001"));
    // One stored line with its text, which the refused copies below must not overwrite.
    yeniSatir(p, S("S1"), S("U1"), 1, at(16, 9)).YAPILACAKIS = S("YAĞ");
    IsPlanKaydet(db, p);
    struct Durum {
        const char* ad;
        std::function<void(IsPlani&)> degistir;
    };
    const Durum durumlar[] = {
        {"the job's text", [](IsPlani& x) { x.satirlar[0].YAPILACAKIS = S("FREN"); }},
        {"the plan's start", [](IsPlani& x) { x.IEBASTRH = QDateTime(QDate(2026, 3, 20), QTime(8, 0)); }},
        {"the line deleted", [](IsPlani& x) { SatirSil(x, 0); }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        IsPlani birinci = IsPlanAc(db, S("A000001"));
        IsPlani oteki = IsPlanAc(ikinci, S("A000001"));
        // Each round, the first copy saves a new estimate before the other copy, opened at the
        // same time, tries its change.
        birinci.satirlar[0].TAHSURE = 2;
        IsPlanKaydet(db, birinci);
        d.degistir(oteki);
        EXPECT_FALSE(Guard([&] { IsPlanKaydet(ikinci, oteki); }));
        EXPECT_EQ(messages.lastText(), PlanBaskasiSakladiMetni());
        // After the refusal the line keeps its text and the first copy's two hours, and the plan's
        // start stays unset, so nothing from the refused copy was written.
        const QVariantMap satir = ReadRow(db, S("SELECT YAPILACAKIS, TAHSURE FROM IEPMEK WHERE ISEMRINO = 'A000001'"), {});
        EXPECT_EQ(satir.value(S("YAPILACAKIS")).toString().trimmed(), S("YAĞ"));
        EXPECT_DOUBLE_EQ(satir.value(S("TAHSURE")).toDouble(), 2);
        EXPECT_FALSE(Query::toDateTime(scalar(S("SELECT IEBASTRH FROM IEPLAN WHERE ISEMRINO = 'A000001'"))).isValid());
        // The first copy, whose own save is the newest, saves again. Setting the estimate back to
        // 1 also makes the next round's change to 2 a real change.
        birinci.satirlar[0].TAHSURE = 1;
        EXPECT_TRUE(Guard([&] { IsPlanKaydet(db, birinci); })) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(scalar(S("SELECT TAHSURE FROM IEPMEK WHERE ISEMRINO = 'A000001'")).toDouble(), 1);
    }
    // A copy opened after all these saves is current and goes through.
    IsPlani yeniden = IsPlanAc(ikinci, S("A000001"));
    yeniden.satirlar[0].YAPILACAKIS = S("FREN");
    IsPlanKaydet(ikinci, yeniden);
    EXPECT_EQ(scalar(S("SELECT YAPILACAKIS FROM IEPMEK WHERE ISEMRINO = 'A000001'")).toString().trimmed(), S("FREN"));
}

TEST_F(PlanSaveTest, EightWorkstationsNeverDoubleBookAStallOrAPerson)
{
    constexpr int kIstasyon = 8;
    // Orders A000004 to A000008 are added, so that station i, for i from 0 to 7, plans its own
    // order A00000(i+1).
    for (int i = 4; i <= kIstasyon; ++i)
        addWorkOrder(S("A00000%1").arg(i), S("VF1AAA11111111111"), 1000);
    ConnectionProfile profile = database->profile();
    // Each station gets up to 20000 ms to wait for a lock held by another.
    profile.lockTimeoutMs = 20000;
    QMutex mutex;
    int kaydedilen = 0;
    // Every station books S1 (or, on odd stations, U1 on a stall of its own)
    // on 15 March around 09:00; the spans all overlap.
    const QStringList hatalar = OnWorkstations(profile, kIstasyon, [&](const Db& own, int i) {
        IsPlani p = IsPlanAc(own, S("A00000%1").arg(i + 1));
        PlanSatiri& s = p.satirlar[SatirEkle(p)];
        // Even i gives S1; odd i gives 2 + 1, so every odd station books S3. All of them book U1,
        // starting at 09:00 plus i minutes for two hours, so every pair clashes on U1 at least.
        s.STOLKOD = i % 2 ? S("S%1").arg(2 + i % 2) : S("S1");
        s.PERSON_KOD = S("U1");
        s.TAHSURE = 2;
        s.BASTRH = at(15, 9).addSecs(i * 60);
        IsPlanKaydet(own, p);
        // The stations run at once, so the count is raised under the mutex.
        QMutexLocker l(&mutex);
        ++kaydedilen;
    });
    EXPECT_EQ(kaydedilen, 1);
    // Each of the seven refused stations hands back its error text, which names the order already
    // holding the time.
    ASSERT_EQ(hatalar.size(), kIstasyon - 1) << hatalar.join(S("\n")).toStdString();
    for (const QString& h : hatalar)
        EXPECT_TRUE(h.contains(S(" bu saatlerde ")) && h.contains(S(" Nolu İş Emrine planlı!"))) << h.toStdString();
    // No two open jobs overlap on a stall or a person.
    const QList<QVariantMap> isler =
        ReadRows(db, S("SELECT STOLKOD, PERSON_KOD, BASTRH, TAHBIT FROM IEPMEK WHERE BITRH IS NULL"));
    // Every pair of open jobs left in the database is checked. Any two that share a stall or a
    // person must not overlap between BASTRH and the stored TAHBIT.
    for (int a = 0; a < isler.size(); ++a)
        for (int b = a + 1; b < isler.size(); ++b) {
            const bool ayni = isler[a].value(S("STOLKOD")) == isler[b].value(S("STOLKOD"))
                              || isler[a].value(S("PERSON_KOD")) == isler[b].value(S("PERSON_KOD"));
            EXPECT_FALSE(ayni && workshop::Cakisir(Query::toDateTime(isler[a].value(S("BASTRH"))),
                                         Query::toDateTime(isler[a].value(S("TAHBIT"))),
                                         Query::toDateTime(isler[b].value(S("BASTRH"))),
                                         Query::toDateTime(isler[b].value(S("TAHBIT")))));
        }
}

} // namespace
} // namespace tornaly::test
