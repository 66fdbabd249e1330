/*
 * Tests PDI records and their work orders against the PdiTest fixture's database. PdiYeni draws
 * the record number from the NEWPDI counter, and PdiKaydet checks the chassis and the record
 * version read before writing. PdiIsemriAc builds one work order per record from its fault lines,
 * drawing its number from the PARAMSER counter shared with the work-order card. Refusals are
 * checked through Guard and the last message, with row counts showing nothing was written. The
 * last test runs eight workstations at once to show that no number is ever handed out twice.
 */
#include "PdiFixture.h"
#include "workshop/workorders/WorkOrders.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "counters/Counters.h"
#include "db/KayitSurumu.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

#include <QMutex>

using namespace tornaly;
using namespace tornaly::test;
using namespace tornaly::workshop;

namespace {
using tornaly::text::S;
}

TEST_F(PdiTest, NewRecordTakesTheCounterInSixDigits)
{
    struct Case {
        double yeniNo;
        const char* pdiNo;
    };
    // The counter is formatted as six digits with leading zeros: 42 gives 000042, 1 gives 000001,
    // and 999999 still fits.
    for (const Case& c : {Case{42, "000042"}, Case{1, "000001"}, Case{999999, "999999"}}) {
        db.exec(S("UPDATE NEWPDI SET YENINO = :N"), {{S("N"), c.yeniNo}});
        const PdiKaydi k = PdiYeni(db);
        EXPECT_EQ(k.row.value(S("PDI_NO")).toString(), S(c.pdiNo));
        // The number is used up even though the record is never saved.
        EXPECT_EQ(scalar(S("SELECT YENINO FROM NEWPDI")).toDouble(), c.yeniNo + 1);
        EXPECT_EQ(Query::toDate(k.row.value(S("TARIH"))), ServerToday(db));
    }
    // PdiYeni alone writes no PDIMAST row, even after three numbers were drawn.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIMAST")), 0);
}

TEST_F(PdiTest, ABadChassisIsRefusedAndNothingWritten)
{
    // A saved record with kSase, so the last case meets a chassis already in use.
    const QString var = addPdi(kSase);
    struct Case {
        const char* ad;
        QString sase;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"sixteen characters", S("VNK1SED202600090"), "Şase 17 hane olmalı!"},
        {"eighteen characters", S("VNK1SED20260009011"), "Şase 17 hane olmalı!"},
        {"a lower-case letter", S("VNK1SEd2026000902"), "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
        {"a blank inside", S("VNK1SED 026000902"), "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
        {"a Turkish letter", S("VNK1SEÇ2026000902"), "ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."},
        {"the chassis of another record", kSase, "Bu Aracın PDI ı var!"},
    };
    // The length check comes first: 16 and 18 characters get the 17-digit message. A lower-case
    // letter, a blank or a Turkish letter fail the character check. PDIMAST keeps only its one
    // record each time.
    for (const Case& c : cases) {
        PdiKaydi k = PdiYeni(db);
        k.row[S("SASE_NO")] = c.sase;
        // Cleared each round so lastText belongs to this case.
        messages.clear();
        EXPECT_FALSE(Guard([&] { PdiKaydet(db, k, true); })) << c.ad;
        EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.ad;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIMAST")), 1) << c.ad;
    }
    // The database's key refuses the second record of a vehicle as well.
    EXPECT_THROW(db.exec(S("INSERT INTO PDIMAST (PDI_NO, SASE_NO) VALUES ('999999', :S)"), {{S("S"), kSase}}), DbError);
    EXPECT_FALSE(var.isEmpty());
}

TEST_F(PdiTest, SavingKeepsTheFaultNumbersAndClearsTheTransferMark)
{
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}, {S("KPT"), S("GCK")}});
    // The record is marked as transferred first, so the save can be seen clearing AKTARILDI.
    db.exec(S("UPDATE PDIMAST SET AKTARILDI = :A WHERE PDI_NO = :N"), {{S("A"), true}, {S("N"), no}});
    PdiKaydi k = PdiOku(db, no);
    ASSERT_EQ(k.hatalar.size(), 2);
    EXPECT_EQ(k.hatalar.at(1).PDI_HATA_ADI, S("Göçük"));
    k.hatalar.removeFirst();
    PdiHata h;
    h.SIRA_NO = PdiYeniSiraNo(k.hatalar);
    EXPECT_EQ(h.SIRA_NO, 3);
    h.HATA_YERI_KODU = S("TAV");
    h.HATA_ADI_KODU = S("A2");
    k.hatalar << h;
    PdiKaydet(db, k, false);
    const PdiKaydi yeniden = PdiOku(db, no);
    ASSERT_EQ(yeniden.hatalar.size(), 2);
    EXPECT_EQ(yeniden.hatalar.at(0).SIRA_NO, 2) << "the remaining line keeps its number";
    EXPECT_EQ(yeniden.hatalar.at(1).SIRA_NO, 3);
    EXPECT_EQ(yeniden.hatalar.at(1).HATA_YERI_ADI, S("Tavan"));
    EXPECT_FALSE(yeniden.row.value(S("AKTARILDI")).toBool());
    // PdiSil removes the fault lines together with the record.
    PdiSil(db, no);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIDET")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIMAST")), 0);
}

// Two workstations open the same record: the save from the copy read before
// the other's save is refused and keeps the other's faults; the first copy
// saves again; a save of a record deleted meanwhile is refused.
TEST_F(PdiTest, ASaveOverAnOlderCopyOfTheRecordIsRefused)
{
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}});
    // Two copies read before either saves; copy a saves first with its only fault line removed.
    PdiKaydi a = PdiOku(db, no);
    PdiKaydi b = PdiOku(db, no);
    a.row[S("TEYP_KOD")] = S("1111");
    a.hatalar.removeLast();
    PdiKaydet(db, a, false);
    b.row[S("TEYP_KOD")] = S("2222");
    // b still holds the version read before a's save, so it is refused with the old-copy message;
    // neither its TEYP_KOD nor its fault line is written.
    EXPECT_FALSE(Guard([&] { PdiKaydet(db, b, false); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(SqlLookup(db, S("SELECT TEYP_KOD FROM PDIMAST WHERE PDI_NO = :N"), no).toString().trimmed(), S("1111"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIDET")), 0) << "the first copy's faults stay";
    a.row[S("TEYP_KOD")] = S("3333");
    // a's own save moved its copy to the new version, so a second save from it is accepted.
    EXPECT_TRUE(Guard([&] { PdiKaydet(db, a, false); })) << messages.lastText().toStdString();
    EXPECT_EQ(SqlLookup(db, S("SELECT TEYP_KOD FROM PDIMAST WHERE PDI_NO = :N"), no).toString().trimmed(), S("3333"));
    PdiSil(db, no);
    // After PdiSil the same copy is refused with the deleted-record message, and no row is created
    // again.
    EXPECT_FALSE(Guard([&] { PdiKaydet(db, a, false); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM PDIMAST")), 0);
}

TEST_F(PdiTest, OpeningTheWorkOrderTwiceUpdatesTheSameOne)
{
    // With SERI_NO at 5 the work order becomes 000005 and the counter moves to 6.
    setSeriNo(5);
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}, {S("KPT"), S("GCK")}, {S("TAV"), S("A2")}});
    const QString ie = PdiIsemriAc(db, ctx, no);
    // Six digits, no series letter; the card's counter moved on by one.
    EXPECT_EQ(ie, S("000005"));
    EXPECT_EQ(scalar(S("SELECT SERI_NO FROM PARAMSER")).toDouble(), 6);
    // The work order's number is kept in the record's MODEL_SERISI.
    EXPECT_EQ(scalar(S("SELECT MODEL_SERISI FROM PDIMAST WHERE PDI_NO = :N"), {{S("N"), no}}).toString(), ie);
    const QVariantMap w = ReadIsEmri(db, ie);
    // Type P with the fixed values 999, PDI and B1234, plus the vehicle's chassis, type and model
    // year. Each fault line becomes one complaint, the place name then the code name: OTP/CZK
    // gives "Ön Tampon Çizik".
    EXPECT_EQ(w.value(S("IE_TIP")).toString(), S("P"));
    EXPECT_EQ(w.value(S("IS_ENO")).toString(), S("999"));
    EXPECT_EQ(w.value(S("CARI_KOD")).toString(), S("PDI"));
    EXPECT_EQ(w.value(S("SERVIS_KOD")).toString(), S("B1234"));
    EXPECT_EQ(w.value(S("SASI_NO")).toString(), kSase);
    EXPECT_EQ(w.value(S("MOTOR_NO")).toString().trimmed(), QString());
    EXPECT_EQ(w.value(S("ARAC_TIP")).toString(), S("VRN1600"));
    EXPECT_EQ(w.value(S("ARAC_MODEL")).toString(), S("2024"));
    EXPECT_EQ(w.value(S("ARAC_TESLIM_ALAN")).toString(), S("P1"));
    EXPECT_EQ(w.value(S("FYILI")).toInt(), 2026);
    EXPECT_EQ(w.value(S("KAPANDI")).toString(), S("H"));
    EXPECT_EQ(w.value(S("MUSTALIM_1")).toString(), S("Ön Tampon Çizik"));
    EXPECT_EQ(w.value(S("MUSTALIM_3")).toString(), S("Tavan Ayar"));

    // One fault mended: the second run writes the same work order and draws
    // no number; the complaints beyond its fault lines keep what they held.
    PdiKaydi k = PdiOku(db, no);
    k.hatalar.removeLast();
    PdiKaydet(db, k, false);
    // A different working year on the second run shows FYILI is not overwritten once set.
    ctx.CalismaYili = S("2027");
    EXPECT_EQ(PdiIsemriAc(db, ctx, no), ie);
    EXPECT_EQ(scalar(S("SELECT SERI_NO FROM PARAMSER")).toDouble(), 6);
    // Still one work order and no number drawn: the second run writes to the one already made.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), 1);
    const QVariantMap w2 = ReadIsEmri(db, ie);
    EXPECT_EQ(w2.value(S("MUSTALIM_2")).toString(), S("Kaput Göçük"));
    EXPECT_EQ(w2.value(S("MUSTALIM_3")).toString(), S("Tavan Ayar"));
    EXPECT_EQ(w2.value(S("FYILI")).toInt(), 2026); // kept once set
}

// "İşemri Aç" writes only the complaints its fault lines give: a complaint
// typed on the work-order card after them survives the next run.
TEST_F(PdiTest, AComplaintTypedOnTheCardSurvivesTheNextWorkOrderRun)
{
    struct Case {
        const char* ad;
        int hatalar;
        const char* mustalim1; // after the second run
    };
    const QList<Case> cases{
        {"two fault lines", 2, "Ön Tampon Çizik"},
        {"no fault lines: the first complaint a blank", 0, " "},
    };
    addCustomer(S("PDI"), S("PDI ARAÇLARI"));
    double seri = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // A fresh series number each round, so the two cases do not draw the same work-order
        // number.
        setSeriNo(seri++);
        QList<std::pair<QString, QString>> h{{S("OTP"), S("CZK")}, {S("KPT"), S("GCK")}};
        // h.mid(0, n) takes the first n fault lines: both, or none.
        const QString no = addPdi(kSase, h.mid(0, c.hatalar));
        const QString ie = PdiIsemriAc(db, ctx, no);
        QVariantMap kart = ReadIsEmri(db, ie);
        // MUSTALIM_5 lies beyond both cases' fault lines, so the next PdiIsemriAc run must leave
        // it as typed on the card.
        kart[S("MUSTALIM_5")] = S("Klima sesi");
        ASSERT_EQ(IsEmriKaydet(db, ctx, kart, false, 0), KayitSonucu::Kaydedildi) << messages.lastText().toStdString();
        ASSERT_EQ(ReadIsEmri(db, ie).value(S("MUSTALIM_5")).toString(), S("Klima sesi"));
        EXPECT_EQ(PdiIsemriAc(db, ctx, no), ie);
        const QVariantMap w = ReadIsEmri(db, ie);
        // With no fault lines, the first complaint is a single blank, the same as in
        // FaultLinesBecomeComplaints.
        EXPECT_EQ(w.value(S("MUSTALIM_1")).toString(), S(c.mustalim1));
        EXPECT_EQ(w.value(S("MUSTALIM_5")).toString(), S("Klima sesi"));
        PdiSil(db, no);
    }
}

TEST_F(PdiTest, FaultLinesBecomeComplaints)
{
    struct Case {
        const char* ad;
        int hatalar;
        QStringList beklenen; // MUSTALIM_1 .. _10
    };
    QStringList on;
    // Twelve faults are cut to the ten MUSTALIM columns, each holding KPT/CZK's "Kaput Çizik".
    for (int i = 0; i < 10; ++i)
        on << S("Kaput Çizik");
    const QList<Case> cases{
        {"no faults: a single blank", 0, {S(" ")}},
        {"two faults", 2, {S("Kaput Çizik"), S("Kaput Çizik")}},
        {"twelve faults: ten complaints", 12, on},
    };
    double seri = 10;
    for (const Case& c : cases) {
        setSeriNo(seri++);
        QList<std::pair<QString, QString>> h;
        for (int i = 0; i < c.hatalar; ++i)
            h << std::pair{S("KPT"), S("CZK")};
        // seri has already been incremented, so the rounds use 11, 12 and 13, giving chassis
        // VNK1SED2026000911 to ...0913; each record needs a chassis of its own.
        const QString sase = S("VNK1SED20260009%1").arg(int(seri), 2, 10, QLatin1Char('0'));
        const QString ie = PdiIsemriAc(db, ctx, addPdi(sase, h));
        const QVariantMap w = ReadIsEmri(db, ie);
        for (int i = 0; i < 10; ++i) {
            const QString kolon = S("MUSTALIM_%1").arg(i + 1);
            const QString v = w.value(kolon).toString();
            // Columns past the expected list must stay empty.
            if (i < c.beklenen.size())
                EXPECT_EQ(v, c.beklenen.at(i)) << c.ad << " " << kolon.toStdString();
            else
                EXPECT_TRUE(v.isEmpty()) << c.ad << " " << kolon.toStdString();
        }
    }
}

TEST_F(PdiTest, TheWorkOrderNumberSkipsNumbersInUseAndSharesTheCardsCounter)
{
    setSeriNo(7);
    // A work order 000007 already exists, so with the counter at 7 the PDI work order skips to
    // 000008.
    addWorkOrder(S("000007"), S("X1"), 10);
    const QString ie = PdiIsemriAc(db, ctx, addPdi(kSase));
    EXPECT_EQ(ie, S("000008"));
    // The card's next work order continues after the PDI one.
    QVariantMap row = validRow();
    // The card's own new work order then gets 9 with its S letter, showing both draw on one
    // counter.
    ASSERT_EQ(IsEmriKaydet(db, ctx, row, true, 0), KayitSonucu::Kaydedildi);
    EXPECT_EQ(row.value(S("IS_EMRI_NO")).toString(), S("S000009"));
}

TEST_F(PdiTest, AFailureInsideLeavesNoWorkOrderAndTheCountersUnchanged)
{
    setSeriNo(5);
    const QString no = addPdi(kSase, {{S("OTP"), S("CZK")}});
    // The extra argument is a callable passed to PdiIsemriAc. Its throw must leave everything as
    // before: no work order, SERI_NO still 5, and MODEL_SERISI still null.
    EXPECT_FALSE(Guard([&] { PdiIsemriAc(db, ctx, no, [] { throw DbError(DbError::Kind::Other, S("kesinti")); }); }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), 0);
    EXPECT_EQ(scalar(S("SELECT SERI_NO FROM PARAMSER")).toDouble(), 5);
    EXPECT_TRUE(scalar(S("SELECT MODEL_SERISI FROM PDIMAST WHERE PDI_NO = :N"), {{S("N"), no}}).isNull());
    // A record whose chassis no longer passes the checks makes no work order.
    db.exec(S("UPDATE PDIMAST SET SASE_NO = 'VNK1SED 026000901' WHERE PDI_NO = :N"), {{S("N"), no}});
    messages.clear();
    EXPECT_FALSE(Guard([&] { PdiIsemriAc(db, ctx, no); }));
    EXPECT_EQ(messages.lastText(), S("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), 0);
    EXPECT_EQ(scalar(S("SELECT SERI_NO FROM PARAMSER")).toDouble(), 5);
}

TEST_F(PdiTest, TheChassisSearchKeepsTheUsersWildcardOnly)
{
    // Four records; three share the VNK1 prefix, and two of those share VNK1SED.
    for (const char* s : {"VNK1SED2026000901", "VNK1SED2026000902", "VNK1HBC2026000903", "KRS4SUV2026000904"})
        addPdi(S(s));
    struct Case {
        const char* aranan;
        QStringList bulunan;
    };
    const QList<Case> cases{
        {"VNK1SED%", {S("VNK1SED2026000901"), S("VNK1SED2026000902")}},
        {"vnk1%", {S("VNK1HBC2026000903"), S("VNK1SED2026000901"), S("VNK1SED2026000902")}},
        {"%0903", {S("VNK1HBC2026000903")}},
        {"VNK1SED2026000902", {S("VNK1SED2026000902")}},
        // An underscore is a character like any other, not "any one".
        {"VNK1SED202600090_", {}},
        {"VNK1SED", {}},
    };
    // % is the user's wildcard and case is ignored ("vnk1%" finds three). _ matches only itself,
    // and a bare prefix without % finds nothing. Results come in chassis order.
    for (const Case& c : cases) {
        QStringList got;
        for (const PdiSaseSonucu& r : PdiSaseAra(db, S(c.aranan)))
            got << r.SASE_NO;
        EXPECT_EQ(got, c.bulunan) << c.aranan;
    }
}

TEST_F(PdiTest, TheVehicleLookUpFillsFromTheFocusedField)
{
    QVariantMap row{{S("SASE_NO"), kSase}, {S("MODEL_KODU"), S("ESKI")}};
    // The engine number finds the vehicle. The chassis is kept, MODEL_KODU ESKI is replaced by
    // VRN1600, and the colour becomes BYZ.
    EXPECT_TRUE(PdiAracBul(db, row, PdiAracAlani::Motor, S("M16A140901")));
    EXPECT_EQ(row.value(S("SASE_NO")).toString(), kSase);
    EXPECT_EQ(row.value(S("MODEL_KODU")).toString(), S("VRN1600"));
    EXPECT_EQ(row.value(S("RENK_KODU")).toString(), S("BYZ"));
    EXPECT_EQ(PdiModelAdi(db, S("VRN1600")), S("VARNEK 1.6 SEDAN"));
    // The engine number of this vehicle typed in the chassis field finds nothing.
    EXPECT_FALSE(PdiAracBul(db, row, PdiAracAlani::Sase, S("M16A140901")));
    // A failed look-up clears model and colour instead of leaving the old values.
    EXPECT_TRUE(row.value(S("MODEL_KODU")).toString().isEmpty());
    EXPECT_TRUE(row.value(S("RENK_KODU")).toString().isEmpty());
}

TEST_F(PdiTest, EightWorkstationsNeverShareANumber)
{
    // Rounds per workstation.
    constexpr int kTur = 4;
    // Questions so that check lists can be saved.
    addSoru(1, 1, S("Boya"));
    QMutex mutex;
    QStringList isEmirleri, pdiNolari, belIdleri, siraNolari;
    for (int i = 0; i < 8 * kTur; ++i)
        addVehicle(S("VNK1SED202690%1").arg(i, 4, 10, QLatin1Char('0')));
    ConnectionProfile profile = database->profile();
    // A long lock wait, so the eight sessions queue on the counters instead of timing out.
    profile.lockTimeoutMs = 20000;
    const QVariantMap kart = validRow();
    // Runs the lambda on eight connections from the profile, each with its own Db and index; the
    // returned list must be empty.
    const QStringList hatalar = OnWorkstations(profile, 8, [&](const Db& own, int index) {
        SessionContext c = ctx;
        c.Database1 = own;
        for (int t = 0; t < kTur; ++t) {
            // index % 3 splits the eight. Stations 0, 3 and 6 are PDI desks, 1, 4 and 7 reception,
            // and 2 and 5 final check. So six stations make 6 × kTur work orders and two make 2 ×
            // kTur check lists.
            switch (index % 3) {
            case 0: { // the PDI desk: a record and its work order
                PdiKaydi k = PdiYeni(own);
                k.row[S("SASE_NO")] = S("VNK1SED202690%1").arg(index * kTur + t, 4, 10, QLatin1Char('0'));
                RetryAfterAsking(own, [&] { PdiKaydet(own, k, true); });
                QString ie;
                RetryAfterAsking(own, [&] { ie = PdiIsemriAc(own, c, k.row.value(S("PDI_NO")).toString()); });
                // The shared lists are only appended to under the mutex.
                QMutexLocker l(&mutex);
                isEmirleri << ie;
                pdiNolari << k.row.value(S("PDI_NO")).toString();
                break;
            }
            case 1: { // the reception: work orders on the card
                QVariantMap row = kart;
                if (IsEmriKaydet(own, c, row, true, 0) != KayitSonucu::Kaydedildi)
                    throw std::runtime_error("work order refused");
                QMutexLocker l(&mutex);
                // mid(1) drops the card's series letter, so its numbers compare with the PDI work
                // orders' six digits.
                isEmirleri << row.value(S("IS_EMRI_NO")).toString().mid(1); // the same series, letter aside
                break;
            }
            default: { // the final check
                BelgeFormKaydi b = BelgeFormYeni(own, c, 1);
                for (BelgeSoru& s : b.sorular)
                    s.BS_DEGER = 1;
                BelgeFormKaydet(own, c, b);
                QMutexLocker l(&mutex);
                belIdleri << b.row.value(S("BEL_ID")).toString();
                siraNolari << b.row.value(S("BEL_SIRA_NO")).toString();
            }
            }
        }
    });
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(QLatin1Char('\n')).toStdString();
    // No list may hold a duplicate: each number, BEL_ID and BEL_SIRA_NO was handed out once.
    for (const QStringList* l : {&isEmirleri, &pdiNolari, &belIdleri, &siraNolari}) {
        QStringList farkli = *l;
        farkli.removeDuplicates();
        EXPECT_EQ(farkli.size(), l->size()) << l->join(QLatin1Char(' ')).toStdString();
    }
    EXPECT_EQ(isEmirleri.size(), 6 * kTur);
    EXPECT_EQ(belIdleri.size(), 2 * kTur);
    // ISEMRI holds exactly the collected work orders, so no save was lost or doubled.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI")), isEmirleri.size());
}
