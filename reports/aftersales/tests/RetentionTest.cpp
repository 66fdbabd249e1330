// Customer retention: which vehicles came back, how often, and the year
// codes of their chassis numbers.
#include "reports/tests/CariSecYaniti.h"
#include "reports/tests/ServisFixture.h"
#include "reports/aftersales/RetentionRate.h"

#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "testsupport/IlerlemeSupport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::reports;

// The year code repeats every 30 years, so 1980, 2010 and 2040 all give A. Reading a code back
// picks the latest year in its cycle that is not after the reference year. For example, W could
// mean 1998 or 2028, and 2028 is after 2027, so it reads as 1998.
TEST(VinYil, CodesCoverTheWholeCycleBothWays)
{
    struct Case {
        int yil;
        char kod;
        int okunan; // read back against 2027
    } cases[] = {
        {1980, 'A', 2010}, {1990, 'L', 2020}, {1999, 'X', 1999}, {2000, 'Y', 2000}, {2001, '1', 2001},
        {2009, '9', 2009}, {2010, 'A', 2010}, {2014, 'E', 2014}, {2015, 'F', 2015}, {2024, 'R', 2024},
        {2027, 'V', 2027}, {2028, 'W', 1998}, {2039, '9', 2009}, {2040, 'A', 2010},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(VinYilKodu(c.yil), QChar::fromLatin1(c.kod)) << c.yil;
        EXPECT_EQ(VinKodYili(QChar::fromLatin1(c.kod), 2027), c.okunan) << c.yil;
    }
    // Letters that are no year code (I, O, Q, U, Z, 0) read as 1990.
    for (char k : {'I', 'O', 'Q', 'U', 'Z', '0'})
        EXPECT_EQ(VinKodYili(QChar::fromLatin1(k), 2027), 1990) << k;
}

namespace {

// Six vehicles and seven work orders, laid out so that each filter case below drops a different
// subset of them.
class Retention : public test::ServisFixture {
protected:
    void SetUp() override
    {
        ServisFixture::SetUp();
        ctx.UretBKod = QStringLiteral("B01");
        // The tenth character of each chassis number is its year code (F here), so the model-year
        // filters read it from there rather than from ARC_MODEL_TRH.
        arac("VRNABCDEFF0000001", "B01", QDate(2015, 5, 1)); // 2015, came twice
        arac("VRNABCDEFF0000002", "X99", QDate(2015, 6, 1)); // only PDI
        arac("VRNABCDEFR0000003", "X99", QDate(2024, 1, 1)); // 2024, came in 2025 only
        arac("VRNABCDEFR0000004", "X99", QDate(2024, 2, 1)); // never came
        // ARC_MODEL_TRH stores 2024 for this vehicle, but its chassis reads as 1990. That keeps it
        // out of the 2015–2024 model-year case.
        arac("KISA", "X99", QDate(2024, 3, 1));              // too short for a year code, came once
        arac("VRN'QUOTEF0000006", "X99", QDate(2015, 7, 1)); // only a cancelled visit
        ziyaret("R1", "VRNABCDEFF0000001", "A", at(2026, 3, 1), 2.0);
        ziyaret("R2", "VRNABCDEFF0000001", "B", at(2026, 4, 1), 1.5);
        ziyaret("R3", "VRNABCDEFF0000001", "P", at(2026, 4, 2), 9.0); // PDI: no visit, no hours
        ziyaret("R4", "VRNABCDEFF0000002", "P", at(2026, 3, 1), 4.0);
        ziyaret("R5", "VRNABCDEFR0000003", "A", at(2025, 6, 1), 3.0);
        ziyaret("R6", "KISA", "B", at(2026, 3, 5), 1.0);
        ziyaret("R7", "VRN'QUOTEF0000006", "A", at(2026, 3, 5), 5.0, "E");
    }
    // Stores a sold vehicle with owner C1, a fixed plate and model year taken from the invoice
    // year. The dealer code decides whether the "own sales" filter counts it.
    void arac(const char* sase, const char* bayi, const QDate& fat)
    {
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, CARI_KOD, BAYI_KOD, FAT_TRH, PLAKA)"
                               " VALUES (:S, 'M1', :Y, 'C1', :B, :F, '34 X 1')"),
                {{QStringLiteral("S"), QString::fromLatin1(sase)}, {QStringLiteral("Y"), fat.year()},
                 {QStringLiteral("B"), QString::fromLatin1(bayi)}, {QStringLiteral("F"), fat.startOfDay()}});
    }
    // Adds a work order of type tip that ends the day after giris and carries one labour line of
    // saat hours. Passing "E" as iptal marks it cancelled.
    void ziyaret(const char* no, const char* sase, const char* tip, const QDateTime& giris, double saat,
                 const char* iptal = nullptr)
    {
        isEmri({no, tip, "C1", "M1", giris, giris.addDays(1), 0, 0, "34 X 1", sase, 2026, iptal});
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY) VALUES (:N, 2026, 1, 'L', :S, 1)"),
                {{QStringLiteral("N"), QString::fromLatin1(no)}, {QStringLiteral("S"), saat}});
    }
    // Pins sonYil to 2027 so chassis codes read the same as in the VinYil table, whatever today's
    // date is.
    RetentionKriter kriter(const RetentionAlanlari& a)
    {
        RetentionKriter k;
        QString hata;
        EXPECT_TRUE(RetentionKriterOku(a, &ctx, &k, &hata)) << hata.toStdString();
        k.sonYil = 2027;
        return k;
    }
};

} // namespace

// With no filter, sold is 6 and came is 3 (vehicles 1, 3 and KISA), giving 50%. The hours are
// 2.0+1.5+3.0+1.0 = 7.5, which leaves out PDI R3 and R4 and cancelled R7. The 2015–2024 case gives
// 2 of 5, or 40%. Selling in 2024 gives vehicles 3 and KISA out of three, so 2 of 3 is 66.67% with
// 4.0 hours.
TEST_F(Retention, RateCountsVehiclesThatCameBackWithoutPdiOrCancelledVisits)
{
    struct Case {
        const char* ad;
        std::function<void(RetentionAlanlari&)> ayar;
        qint64 satilan, gelen;
        double saat;
        QString rr;
    } cases[] = {
        {"all", [](RetentionAlanlari&) {}, 6, 3, 7.5, "50,00"},
        {"service dates leave the 2025 visit out",
         [](RetentionAlanlari& a) { a.servBas = QStringLiteral("01.01.2026"); a.servSon = QStringLiteral("31.12.2026"); }, 6, 2, 4.5, "33,33"},
        {"model year 2015 by the chassis code", [](RetentionAlanlari& a) { a.modelYil = QStringLiteral("2015"); }, 3, 1, 3.5, "33,33"},
        {"model years 2015 to 2024", [](RetentionAlanlari& a) { a.modelYil = QStringLiteral("2015"); a.modelYil2 = QStringLiteral("2024"); }, 5, 2, 6.5, "40,00"},
        {"own sales only", [](RetentionAlanlari& a) { a.kendiSattigi = true; }, 1, 1, 3.5, "100,00"},
        {"sold in 2024", [](RetentionAlanlari& a) { a.satBas = QStringLiteral("01.01.2024"); a.satSon = QStringLiteral("31.12.2024"); }, 3, 2, 4.0, "66,67"},
        {"no vehicle at all", [](RetentionAlanlari& a) { a.sase = QStringLiteral("YOK"); }, 0, 0, 0.0, "0,00"},
        {"a quote in the chassis as typed", [](RetentionAlanlari& a) { a.sase = QStringLiteral("VRN'QUOTEF0000006"); }, 1, 0, 0.0, "0,00"},
    };
    // Each case starts from default fields, so only the case's own setting narrows the result.
    for (const Case& c : cases) {
        RetentionAlanlari a;
        c.ayar(a);
        // kriter reads the fields as the form would and fails the case if they are refused.
        const RetentionSonuc s = RetentionHesapla(db, kriter(a));
        EXPECT_EQ(s.satilan, c.satilan) << c.ad;
        EXPECT_EQ(s.gelen, c.gelen) << c.ad;
        EXPECT_DOUBLE_EQ(s.satilanSaat, c.saat) << c.ad;
        // The rate is printed with a decimal comma. Zero sold shows as 0,00 and does not fail.
        EXPECT_EQ(report::FormatValue(s.rr(), QStringLiteral("0.00")), c.rr) << c.ad;
    }
    // The vehicles that came, counted independently.
    EXPECT_EQ(RetentionHesapla(db, kriter({})).gelen,
              qint64(scalar(QStringLiteral("SELECT COUNT(*) FROM ARAC A WHERE EXISTS (SELECT 1 FROM ISEMRI E"
                                           " WHERE E.SASI_NO=A.SASE_NO AND E.IE_TIP<>'P' AND (E.IPTAL IS NULL OR E.IPTAL<>'E'))"))));
}

// Vehicle 1 has two real visits, since R3 is a PDI. Vehicle 3 and KISA have one each. The row-"1"
// cell with an empty column list holds 2, and the one with both lists empty holds all 3.
TEST_F(Retention, FrequencyCrossTabByModelYearCode)
{
    // kriter({}) applies no filter, so all three returning vehicles are tabulated.
    const report::CrossTab t = FrekansTablosu(db, kriter({}));
    struct Case {
        QStringList satir, sutun;
        QString metin;
    } cases[] = {
        {{"2"}, {"2015"}, "1"}, // F read against 2027
        {{"1"}, {"2024"}, "1"}, // R
        {{"1"}, {"1990"}, "1"}, // too short for a code
        {{"1"}, {}, "2"},
        {{}, {}, "3"},
    };
    // findRow and findCol take the key lists shown, and text reads the cell's printed value.
    for (const Case& c : cases)
        EXPECT_EQ(t.text(t.findRow(c.satir), t.findCol(c.sutun)), c.metin) << c.satir.join(',').toStdString();
    // The server's reading of every code agrees with the program's.
    for (const QChar k : QStringLiteral("ABCDEFGHJKLMNPRSTVWXY123456789IZ"))
        EXPECT_EQ(scalar(QStringLiteral("SELECT ") + VinYiliSql(QStringLiteral("CAST(:S AS VARCHAR(20))"), 2027) + QStringLiteral(" AS Y"),
                         {{QStringLiteral("S"), QStringLiteral("VRNABCDEF") + k + QStringLiteral("00")}}),
                  double(VinKodYili(k, 2027)))
            << QString(k).toStdString();
}

// Bad input is rejected before any preview appears. Filling the frequency field disables the rate
// button.
TEST_F(Retention, FormRefusesBadInputAndFrequencyLimitsDisableTheRate)
{
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    struct Case {
        // A member pointer, so one loop can type into a different edit box on each form.
        QLineEdit* TFormRetentionRate::*alan;
        QString metin;
        QString mesaj;
    } cases[] = {
        {&TFormRetentionRate::Edit1, "20l5", "Model yılı bir sayı olmalıdır."},
        {&TFormRetentionRate::Edit7, "2024", "Önce başlangıç model yılını giriniz."},
        {&TFormRetentionRate::MaskEdFB, "32.01.2026", "Geçerli bir tarih giriniz: 32.01.2026"},
    };
    for (const Case& c : cases) {
        // A fresh form per case, so an earlier bad entry cannot be the one that triggers the
        // message.
        TFormRetentionRate f(ctx, QStringLiteral("Firma"));
        (f.*c.alan)->setText(c.metin);
        // A refused click returns false, and the last message shown is the check that failed.
        EXPECT_FALSE(f.BtnRRClick());
        EXPECT_EQ(messages.texts().last(), c.mesaj);
    }
    {
        TFormRetentionRate f(ctx, QStringLiteral("Firma"));
        f.de1->setText(QStringLiteral("10.03.2026"));
        f.de2->setText(QStringLiteral("01.03.2026"));
        EXPECT_FALSE(f.BtnFrekansClick());
        EXPECT_EQ(messages.texts().last(), QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
    }
    // None of the refused clicks reached a preview.
    EXPECT_TRUE(shown.isEmpty());

    TFormRetentionRate f(ctx, QStringLiteral("Firma"));
    // Any text in the frequency limit disables the rate button, and clearing it enables it again.
    f.Edit3->setText(QStringLiteral("2"));
    EXPECT_FALSE(f.BtnRR->isEnabled());
    f.Edit3->clear();
    EXPECT_TRUE(f.BtnRR->isEnabled());
    f.Edit3->setText(QStringLiteral("2"));
    // The detail box makes the frequency print list each vehicle's work orders.
    f.CheckBox2->setChecked(true);
    EXPECT_TRUE(f.BtnFrekansClick());
    TFormRetentionRate g(ctx, QStringLiteral("Firma"));
    // A new form, so the rate runs without the frequency limit set on f.
    EXPECT_TRUE(g.BtnRRClick());
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    // Only the vehicle that came twice, with its work orders under it.
    const QString liste = shown[0].texts(1).join('|');
    EXPECT_TRUE(liste.contains(QStringLiteral("VRNABCDEFF0000001"))) << liste.toStdString();
    EXPECT_FALSE(liste.contains(QStringLiteral("VRNABCDEFR0000003")));
    EXPECT_TRUE(liste.contains(QStringLiteral("R1")) && liste.contains(QStringLiteral("İşemriNo")));
    const QStringList rr = shown[1].texts(shown[1].pageCount());
    EXPECT_TRUE(rr.contains(QStringLiteral("Geri Dönüş Oranı"))) << rr.join('|').toStdString();
    EXPECT_TRUE(rr.contains(QStringLiteral("50,00 %"))) << rr.join('|').toStdString();
    // 7,50 is the 7.5 unfiltered labour hours from the rate test.
    EXPECT_TRUE(rr.contains(QStringLiteral("7,50 TU.")));
}

// The owner range's "Cari Seç" buttons: the first fills both ends with the
// code picked, the second only the upper end, a cancelled pick changes nothing.
TEST_F(Retention, TheOwnerPickersFillTheRangeAsEveryRangeDoes)
{
    QString secilecek;
    const ModalRunner once = test::CariSeciminiYanitla(secilecek);
    TFormRetentionRate f(ctx, QStringLiteral("Firma"));
    const struct {
        QPushButton* TFormRetentionRate::*dugme;
        QString secilen, ilk, son;
    } secimler[] = {{&TFormRetentionRate::BtnCari1, QStringLiteral("C1"), QStringLiteral("C1"), QStringLiteral("C1")},
                    {&TFormRetentionRate::BtnCari2, QStringLiteral("C9"), QStringLiteral("C1"), QStringLiteral("C9")},
                    {&TFormRetentionRate::BtnCari2, QString(), QStringLiteral("C1"), QStringLiteral("C9")},
                    {&TFormRetentionRate::BtnCari1, QString(), QStringLiteral("C1"), QStringLiteral("C9")},
                    {&TFormRetentionRate::BtnCari1, QStringLiteral("C5"), QStringLiteral("C5"), QStringLiteral("C5")}};
    // The rows run in order against one form. An empty secilen is a cancelled pick and leaves both
    // ends as the previous rows set them. Picking with the first button again overwrites both
    // ends.
    for (const auto& c : secimler) {
        // The pick answer must be set before the click, because the click opens the selection
        // modal.
        secilecek = c.secilen;
        (f.*c.dugme)->click();
        EXPECT_EQ(f.Edit5->text(), c.ilk) << c.secilen.toStdString();
        EXPECT_EQ(f.Edit6->text(), c.son) << c.secilen.toStdString();
    }
    SetModalRunner(once);
}

// Both prints read their figures off the window's thread under the progress
// window: "İptal" at any step shows nothing, writes nothing and keeps the
// window open and usable; run to the end, each shows what its report read on
// the window's own connection shows.
TEST_F(Retention, BothPrintsCancelledAtAnyStepShowNothingAndAFullRunShowsTheSameFigures)
{
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Unlike the fixture's kriter, this one leaves sonYil as RetentionKriterOku sets it, which is
    // the same value the form uses.
    const auto kriter = [&](const QString& frekBas) {
        RetentionAlanlari a;
        a.frekBas = frekBas;
        a.detay = !frekBas.isEmpty();
        RetentionKriter k;
        QString hata;
        EXPECT_TRUE(RetentionKriterOku(a, &ctx, &k, &hata)) << hata.toStdString();
        return k;
    };
    struct Case {
        const char* ad;
        QString frekBas;
        std::function<bool(TFormRetentionRate&)> bas;
        QList<int> adimlar;
        std::function<report::Report()> rapor;
    } cases[] = {
        {"rate", {}, [](TFormRetentionRate& f) { return f.BtnRRClick(); }, {1, 2},
         [&] { return RetentionRaporu(db, kriter({}), QStringLiteral("Firma")); }},
        // The vehicles' rows, then the work orders under them.
        {"frequency list", QStringLiteral("2"), [](TFormRetentionRate& f) { return f.BtnFrekansClick(); }, {1, 2},
         [&] { return FrekansRaporu(db, kriter(QStringLiteral("2")), QStringLiteral("Firma")); }},
    };
    // Taken before any run, so it covers writes from both cancelled and completed prints.
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Case& c : cases) {
        TFormRetentionRate f(ctx, QStringLiteral("Firma"));
        // Shown, so that isVisible can prove a cancel leaves the window open.
        f.show();
        f.Edit3->setText(c.frekBas);
        f.CheckBox2->setChecked(!c.frekBas.isEmpty());
        for (int adim : c.adimlar) {
            messages.clear();
            // Makes the progress window report İptal at the given step. gorundu records that the
            // window did appear.
            test::IptalAdimda iptal(adim);
            EXPECT_FALSE(c.bas(f)) << c.ad << " " << adim;
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_TRUE(shown.isEmpty()) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            // A cancel must also close the progress window it opened.
            EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << c.ad;
            // The frequency button staying enabled shows the form is still usable after the
            // cancel.
            EXPECT_TRUE(f.isVisible() && f.BtnFrekans->isEnabled()) << c.ad;
        }
        // The same form is run again after the cancels, this time to the end.
        EXPECT_TRUE(c.bas(f)) << c.ad;
        ASSERT_EQ(shown.size(), 1) << c.ad;
        // The preview must match the report rendered directly on db with the same criteria.
        EXPECT_EQ(shown[0].dump(), report::Render(c.rapor()).dump()) << c.ad;
        // Cleared so the next case's cancelled runs can assert that nothing was shown.
        shown.clear();
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once);
    report::SetPreviewHook({});
}
