// The monthly service and parts figures: each figure against sums worked by
// hand and against plain SQL written here, the stored month and its
// replacement, the turnover chain, charts, details, the yearly form and the
// list of stored months.
#include "StokMaliyetFixture.h"

#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "controls/Siralama.h"
#include "reports/stock/IscilikMaliyet.h"
#include "reports/stock/SrAylikRapor2.h"
#include "reports/stock/srAylikRapList.h"
#include "reports/stock/StokListeleri.h"
#include "reports/tests/ParaBicimi.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/IlerlemeSupport.h"
#include "util/Utf8.h"
#include "platform/Desktop.h"
#include "testsupport/ZipEntry.h"

#include <QChartView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QTableWidget>

#include <algorithm>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Builds on StokMaliyetTest: a firm, parts of four more main groups and labour codes of each kind,
// plus helpers that write every kind of document one month of the report reads.
class AylikRapor : public StokMaliyetTest {
protected:
    void SetUp() override
    {
        StokMaliyetTest::SetUp();
        // TED_CKOD 'T1' is the supplier code the purchase invoices use, as against C9; URET_BKOD
        // and EADI come back as "Bayi Kodu : B123" and the dealer name on the yearly form.
        db.exec(S("INSERT INTO FIRKIM (ADI, TED_CKOD, URET_BKOD, EADI) VALUES ('Deneme Otomotiv', 'T1', 'B123', "
                  "'Deneme Bayi')"));
        // Parts of four main groups beside the fixture's three.
        for (const auto& [no, kod, pay] : std::initializer_list<std::tuple<int, const char*, const char*>>{
                 {11, "YAG-1", "Y"}, {12, "SARF-1", "S"}, {13, "AKS-1", "A"}, {14, "LAS-1", nullptr}})
            ekle("STOK", {{"STOK_NO", no}, {"STOK_KOD_NO", S(kod)}, {"STOK_ADI_TR", S(kod)}, {"PAY", pay ? S(pay) : QStringLiteral("")}}); // a card's main group is never NULL: empty
        // Labour codes by KBMY kind (M, K, B, Y), and TNM1 with a NULL kind, which the details
        // show under TANIMSIZ; YOK1, used on invoice 1, has no row here.
        for (const auto& [kod, kbmy] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"MEK1", "M"}, {"KAP1", "K"}, {"BOY1", "B"}, {"YOL1", "Y"}, {"TNM1", nullptr}})
            ekle("FRT", {{"MODEL_KODU", S("M1")}, {"FRT_KODU", S(kod)}, {"FRT_ADI", S(kod)},
                         {"KBMY", kbmy ? QVariant(S(kbmy)) : QVariant()}});
    }

    // Inserts one row whose column list is the map's keys, each bound to a placeholder of the same
    // name. Names and values therefore line up whatever order QVariantMap keeps them in. The table
    // and column names go into the SQL text as given.
    void ekle(const char* tablo, const QVariantMap& v)
    {
        QStringList adlar, yerler;
        for (auto it = v.cbegin(); it != v.cend(); ++it) {
            adlar << it.key();
            yerler << QStringLiteral(":") + it.key();
        }
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                    .arg(QString::fromLatin1(tablo), adlar.join(QStringLiteral(", ")), yerler.join(QStringLiteral(", "))),
                v);
    }
    // A null closed or cancelled flag is stored as SQL NULL, so the counts must read it as open
    // and not cancelled (KAPANDI IS NULL, COALESCE(IPTAL,'')).
    void isEmri(const char* no, const char* tip, const QDateTime& giris, const char* kapandi, const char* iptal = nullptr)
    {
        ekle("ISEMRI", {{"IS_EMRI_NO", S(no)},
                        {"IE_TIP", S(tip)},
                        {"ARAC_GIRIS_TRH", giris},
                        {"KAPANDI", kapandi ? QVariant(S(kapandi)) : QVariant()},
                        {"IPTAL", iptal ? QVariant(S(iptal)) : QVariant()}});
    }
    // A service invoice and its lines: (P or I, code, amount).
    void servisFaturasi(double no, const char* tur, const QDateTime& t,
                        std::initializer_list<std::tuple<const char*, const char*, double>> satirlar)
    {
        ekle("SERFAT", {{"SATIS_NO", no}, {"FAT_TUR", S(tur)}, {"TARIH", t}});
        // Line numbers restart at 1 for each invoice.
        int sira = 0;
        for (const auto& [pi, kod, tut] : satirlar)
            ekle("SERFATDT", {{"SATIS_NO", no}, {"SIRA", ++sira}, {"PARCA_ISCILIK", S(pi)}, {"PI_KOD", S(kod)},
                              {"KDV", 20}, {"GER_TUT", tut}});
    }
    // A sale and its lines: (SAT_TIP, code, amount).
    void satisFaturasi(double no, const char* tip, const QDateTime& t,
                       std::initializer_list<std::tuple<const char*, const char*, double>> satirlar)
    {
        ekle("SATIS", {{"SATIS_NO", no}, {"CARIKOD", S("C1")}, {"TIP", S(tip)}, {"FATARIH", t}});
        int sira = 0;
        for (const auto& [sat, kod, tut] : satirlar)
            ekle("SATISAYR", {{"SATIS_NO", no}, {"SIRANO", ++sira}, {"SAT_TIP", S(sat)}, {"STOK_KODU", S(kod)},
                              {"GER_TUT", tut}});
    }
    // One purchase line: SAT_TIP, stock code, stock number, quantity, amount and the order it
    // fills.
    struct AlisSatiri {
        const char* satTip;
        const char* kod;
        double stokNo, mik, tut, sipNo;
    };
    void alisFaturasi(double no, const char* tip, const char* cari, const QDateTime& t,
                      std::initializer_list<AlisSatiri> satirlar)
    {
        ekle("ALIS", {{"ALIS_NO", no}, {"TIP", S(tip)}, {"CARIKOD", S(cari)}, {"FATARIH", t}});
        int sira = 0;
        for (const AlisSatiri& s : satirlar)
            ekle("ALISAYR", {{"ALIS_NO", no}, {"SIRANO", ++sira}, {"SAT_TIP", S(s.satTip)}, {"STOK_KODU", S(s.kod)},
                             {"STOK_NO", s.stokNo}, {"MIKTAR", s.mik}, {"GER_TUT", s.tut},
                             {"SIP_NO", s.sipNo > 0 ? QVariant(s.sipNo) : QVariant()}});
    }
    // An order header and one line per back-order value; a null QVariant stores a NULL back order.
    void siparis(double no, const char* tur, const QDateTime& t, std::initializer_list<QVariant> backOrder)
    {
        ekle("VERSIPMA", {{"SIPARIS_NO", no}, {"SIPARIS_TURU", S(tur)}, {"SIPARIS_TRH", t}});
        int sira = 0;
        for (const QVariant& b : backOrder)
            ekle("VERSIPDE", {{"SIP_NO", no}, {"SIRA_NO", ++sira}, {"BACK_ORDER", b}});
    }
    // A stored month with just stock value and parts revenue, the two columns the turnover reads
    // back from the months before.
    void sakliAy(int yil, int ay, double stkTut, double pgTpl)
    {
        ekle("SERRAP2", {{"YIL", yil}, {"AY", ay}, {"STK_TUT", stkTut}, {"PG_TPL", pgTpl}});
    }

    // March 2026 with a document of every kind, and some just outside it.
    void mart()
    {
        // W1–W5 and W8 fall in March and are not cancelled, so IE_TPL is 6. W2 (NULL) and W3 ('H')
        // are not closed, so IE_TIP_8 is 2 and IE_KAPA is 6−2 = 4.
        isEmri("W1", "B", gun(3, 1), "E");
        isEmri("W2", "A", gun(3, 2), nullptr);
        isEmri("W3", "H", gun(3, 3), "H");
        isEmri("W4", "G", gun(3, 4), "E");
        isEmri("W5", "X", gun(3, 5), "E");
        isEmri("W6", "B", gun(3, 6), "E", "E");                              // cancelled
        isEmri("W7", "B", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), "E");    // next month
        // Half a second before April still counts: the month is the half-open range from March 1
        // to April 1.
        isEmri("W8", "H", QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 500)), "E");
        // One second before March does not count, which tests the lower bound.
        isEmri("W9", "B", QDateTime(QDate(2026, 2, 28), QTime(23, 59, 59)), nullptr);

        // Kind I: labour 100+50+7+3 = 160 (IG_MEK_ATL) and parts 200+40 = 240 (PG_MEK_ATL).
        servisFaturasi(1, "I", gun(3, 10),
                       {{"I", "MEK1", 100}, {"I", "KAP1", 50}, {"I", "TNM1", 7}, {"I", "YOK1", 3}, {"P", "P-1", 200},
                        {"P", "YAG-1", 40}});
        servisFaturasi(2, "E", gun(3, 11), {{"I", "BOY1", 80}, {"P", "SARF-1", 30}});
        servisFaturasi(3, "G", gun(3, 12), {{"I", "YOL1", 20}, {"P", "P-1", 60}});
        servisFaturasi(4, "I", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), {{"I", "MEK1", 999}});
        // Kind B is in no revenue total, yet its MEK1 11 and oil 5 count in GENEL_01 (100+11 =
        // 111) and PG_YAG (40+5+15 = 60).
        servisFaturasi(5, "B", gun(3, 13), {{"I", "MEK1", 11}, {"P", "YAG-1", 5}});

        satisFaturasi(10, "F", gun(3, 14), {{"I", "MEK1", 25}, {"P", "YAG-1", 15}, {"F", "AKS-1", 35}, {"P", "P-1", 10}});
        // The other 4 of PG_DIGER's 64.
        satisFaturasi(11, "A", gun(3, 15), {{"P", "SARF-1", 4}});
        // Kind M: its labour 500 is PRIM_FAT alone. SG_TPL is 285+394+500 = 1179.
        satisFaturasi(12, "M", gun(3, 16), {{"I", "X", 500}, {"P", "P-1", 77}});
        // TIP 'L' is in none of the TIP lists the checks use.
        satisFaturasi(13, "L", gun(3, 17), {{"P", "P-1", 1000}});

        // Order 500 (type A) has back orders 1.0 and 0.0, and 501 (type S) has 0.0, 2.0 and NULL.
        // BUL_ACL_SIP is one line in two (0.5) and BUL_STK_SIP one in three. Order 502 falls in
        // April.
        siparis(500, "A", gun(3, 2), {1.0, 0.0});
        siparis(501, "S", gun(3, 3), {0.0, 2.0, QVariant()});
        siparis(502, "A", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), {5.0});
        // Type İ is outside F/R/A/E, so its 150 misses PA_TPL. Its line on order 500 (100) still
        // joins invoice 22's 30 in PA_ACIL 130, and YD_I1 counts those 2 lines.
        alisFaturasi(20, "İ", "T1", gun(3, 20), {{"P", "P-1", 1, 10, 100, 500}, {"P", "P-1", 1, 5, 50, 501}});
        // Supplier T1 lines within F/R/A/E: this 70 plus invoice 22's 30 make PA_TedTop 100.
        alisFaturasi(21, "F", "T1", gun(3, 21), {{"P", "P-1", 1, 7, 70, 501}});
        alisFaturasi(22, "R", "T1", gun(3, 22), {{"P", "P-1", 1, 3, 30, 500}});
        // From C9: oil 12 (PA_YAG), consumables 8 (PA_SARF) and P-1 20 (PA_TedDisiDiger). With
        // invoices 21 and 22 they make PA_TPL 70+30+40 = 140 over 5 lines (YD_I3).
        alisFaturasi(23, "F", "C9", gun(3, 23),
                     {{"P", "YAG-1", 11, 2, 12, 0}, {"P", "SARF-1", 12, 1, 8, 0}, {"P", "P-1", 1, 2, 20, 0}});
        // A labour line, kept out of PA_TPL and YD_I3 by SAT_TIP<>'I'.
        alisFaturasi(24, "F", "C9", gun(3, 24), {{"I", "MEK1", 0, 1, 999, 0}});

        // The ledger: part 1 with an opening, an intake, an issue and one row
        // of the next month; part 11 with no cost; part 12 at zero; part 13
        // moved between warehouses.
        hrk(1, "1", gun(1, 1), "D", 10, 0, 5);
        // Part 1 ends March with 10+10−4 = 16 on hand. April's issue of 100 takes it below zero,
        // which is why June counts one stock line fewer.
        hrk(1, "1", gun(2, 1), "A", 10, 0, 10);
        hrk(1, "1", gun(3, 5), "S", 0, 4, 12);
        hrk(1, "1", QDateTime(QDate(2026, 4, 1), QTime(0, 0)), "S", 0, 100, 12);
        // Part 11 keeps 3 in warehouse 2 yet adds nothing to STK_TUT. It is still one of
        // YP_STK_KALEM's 3 lines, with parts 1 and 13.
        hrk(11, "2", gun(3, 1), "A", 5, 0, 6);
        hrk(11, "2", gun(3, 2), "S", 0, 2, 6);
        // Part 12 goes in and out in March and ends at zero, so it is in neither the value nor the
        // line count.
        hrk(12, "1", gun(3, 1), "A", 2, 0, 4);
        hrk(12, "1", gun(3, 2), "S", 0, 2, 4);
        // Part 13's 3 at 10 leave warehouse 1 and reach warehouse 3 the same day. Its stock stays
        // 3 and adds 30 to STK_TUT.
        hrk(13, "1", gun(1, 2), "D", 3, 0, 10);
        hrk(13, "1", gun(3, 3), "O", 0, 3, 10);
        hrk(13, "3", gun(3, 3), "O", 3, 0, 10);
        // January and February stored with stock 100 and 200 and parts revenue 50 and 30, the two
        // earlier months STK_DEVIR reads.
        sakliAy(2026, 1, 100, 50);
        sakliAy(2026, 2, 200, 30);
    }
};

} // namespace

TEST_F(AylikRapor, EachFigureOfAMonthIsWhatItsDocumentsSay)
{
    mart();
    // Only computes; nothing is stored by this call.
    const AylikRakamlar r = AylikRakamHesapla(db, 2026, 3);
    // :B and :S bound March as a half-open range for every plain query below.
    const QVariantMap ay{{QStringLiteral("B"), QDate(2026, 3, 1).startOfDay()},
                         {QStringLiteral("S"), QDate(2026, 4, 1).startOfDay()}};
    // The subquery's parenthesis is closed by the suffix each case adds after its FAT_TUR or TIP
    // condition.
    const QString serfat = QStringLiteral("SELECT SUM(GER_TUT) FROM SERFATDT WHERE SATIS_NO IN (SELECT SATIS_NO FROM SERFAT "
                                          "WHERE TARIH>=:B AND TARIH<:S");
    const QString satis = QStringLiteral("SELECT SUM(GER_TUT) FROM SATISAYR WHERE SATIS_NO IN (SELECT SATIS_NO FROM SATIS "
                                         "WHERE FATARIH>=:B AND FATARIH<:S");
    const QString alis = QStringLiteral("FROM ALISAYR WHERE SAT_TIP<>'I' AND ALIS_NO IN (SELECT ALIS_NO FROM ALIS "
                                        "WHERE FATARIH>=:B AND FATARIH<:S");
    // 230 is the opening 10 at 5 (50) plus 180, spread over 28 units; 16 of those units are on
    // hand at the end of March.
    const double stk1 = 16 * 230.0 / 28; // 10 at 5, 10+5+3 stock-bearing purchases for 180
    // Totals by hand: IG_TPL 160+80+20+25 = 285 and PG_TPL 240+30+60+64 = 394. PG_DigerParca 300
    // equals 394 less oil 60 and consumables 34. GENEL_04 is TNM1 7 + YOK1 3 + YOL1 20 = 30.
    struct Case {
        const char* kolon;
        double elle;   // worked by hand from the fixture
        QString sql;   // the same figure by plain SQL, empty where only the hand figure applies
    };
    // STK_DEVIR: March's parts revenue 394 plus the stored 50 and 30, times 12, over March's stock
    // stk1+30 plus the stored 200 and 100.
    const QList<Case> cases{
        {"IE_TIP_1", 2, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE ARAC_GIRIS_TRH>=:B AND ARAC_GIRIS_TRH<:S "
                                       "AND COALESCE(IPTAL,'')<>'E' AND (IE_TIP='B' OR IE_TIP='A')")},
        {"IE_TIP_2", 2, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE ARAC_GIRIS_TRH>=:B AND ARAC_GIRIS_TRH<:S "
                                       "AND COALESCE(IPTAL,'')<>'E' AND IE_TIP='H'")},
        {"IE_TIP_3", 1, {}},
        {"IE_TIP_4", 1, {}},
        {"IE_TPL", 6, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE ARAC_GIRIS_TRH>=:B AND ARAC_GIRIS_TRH<:S "
                                     "AND COALESCE(IPTAL,'')<>'E'")},
        {"IE_TIP_8", 2, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE ARAC_GIRIS_TRH>=:B AND ARAC_GIRIS_TRH<:S "
                                       "AND COALESCE(IPTAL,'')<>'E' AND (KAPANDI IS NULL OR KAPANDI<>'E')")},
        {"IE_KAPA", 4, {}},
        {"IG_MEK_ATL", 160, serfat + QStringLiteral(" AND FAT_TUR='I') AND PARCA_ISCILIK='I'")},
        {"IG_KB_ATL", 80, serfat + QStringLiteral(" AND FAT_TUR='E') AND PARCA_ISCILIK='I'")},
        {"IG_GAR", 20, serfat + QStringLiteral(" AND FAT_TUR='G') AND PARCA_ISCILIK='I'")},
        {"YD_F2", 25, satis + QStringLiteral(" AND TIP IN ('F','R','A','E')) AND SAT_TIP='I'")},
        {"IG_TPL", 285, {}},
        {"PG_MEK_ATL", 240, serfat + QStringLiteral(" AND FAT_TUR='I') AND PARCA_ISCILIK='P'")},
        {"PG_KB_ATL", 30, serfat + QStringLiteral(" AND FAT_TUR='E') AND PARCA_ISCILIK='P'")},
        {"PG_GAR", 60, serfat + QStringLiteral(" AND FAT_TUR='G') AND PARCA_ISCILIK='P'")},
        {"PG_DIGER", 64, satis + QStringLiteral(" AND TIP IN ('F','R','A','E')) AND SAT_TIP IN ('P','F')")},
        {"PG_TPL", 394, {}},
        // Oil from every kind of service invoice and from the counter.
        {"PG_YAG", 60, {}},
        {"PG_SARF", 34, {}},
        {"PRIM_FAT", 500, satis + QStringLiteral(" AND TIP='M') AND SAT_TIP='I'")},
        {"SG_TPL", 1179, {}},
        {"PG_DigerParca", 300, {}},
        {"GENEL_01", 111, serfat + QStringLiteral(") AND PARCA_ISCILIK='I' AND PI_KOD='MEK1'")},
        {"GENEL_02", 50, {}},
        {"GENEL_03", 80, {}},
        // A labour code with no kind, one that is no labour operation and road help.
        {"GENEL_04", 30, {}},
        {"PA_ACIL", 130, {}},
        {"YD_I1", 2, {}},
        {"PA_STOK", -30, {}},
        {"YD_I2", 0, {}},
        {"PA_YAG", 12, QStringLiteral("SELECT SUM(GER_TUT) ") + alis +
                           QStringLiteral(" AND CARIKOD<>'T1' AND TIP IN ('F','R','A','E')) AND STOK_KODU='YAG-1'")},
        {"PA_SARF", 8, {}},
        {"PA_TPL", 140, QStringLiteral("SELECT SUM(GER_TUT) ") + alis + QStringLiteral(" AND TIP IN ('F','R','A','E'))")},
        {"YD_I3", 5, QStringLiteral("SELECT COUNT(*) ") + alis + QStringLiteral(" AND TIP IN ('F','R','A','E'))")},
        {"PA_DIGER", 40, {}},
        {"PA_TedTop", 100, {}},
        {"PA_TedDisiDiger", 20, {}},
        {"YP_STK_KALEM", 3, {}},
        {"STK_TUT", stk1 + 30, {}},
        {"BUL_ACL_SIP", 0.5, {}},
        {"BUL_STK_SIP", 1.0 / 3, {}},
        {"STK_DEVIR", (394.0 + 50 + 30) * 12 / (stk1 + 30 + 300), {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kolon);
        // A tolerance rather than equality, for ratios such as 1/3 and the averaged stock value.
        EXPECT_NEAR(r[c.kolon], c.elle, 1e-9);
        if (!c.sql.isEmpty()) {
            EXPECT_NEAR(r[c.kolon], tek(c.sql, ay), 1e-9);
        }
    }
}

TEST_F(AylikRapor, AMonthWithoutDocumentsStoresZerosAndTheStockAtItsEnd)
{
    mart();
    // June: no document, the stock as it stood at the end of March less April's issue.
    const AylikRakamlar haziran = AylikRakamHesapla(db, 2026, 6);
    for (const char* k : {"IE_TPL", "IE_TIP_8", "IG_TPL", "PG_TPL", "PA_TPL", "PRIM_FAT", "BUL_ACL_SIP", "BUL_STK_SIP"})
        EXPECT_EQ(haziran[k], 0.0) << k;
    EXPECT_EQ(haziran["YP_STK_KALEM"], 2); // part 1 went below zero in April
    // A month before any movement: no stock, and the turnover is 0, not a division by zero.
    const AylikRakamlar once = AylikRakamHesapla(db, 2025, 6);
    // With no stock in any of the three months the denominator is 0, and the turnover must come
    // out 0.
    EXPECT_EQ(once["YP_STK_KALEM"], 0);
    EXPECT_EQ(once["STK_TUT"], 0);
    EXPECT_EQ(once["STK_DEVIR"], 0);
}

TEST_F(AylikRapor, JanuaryTurnsOverWithNovemberAndDecemberOfTheYearBefore)
{
    // 10 at 8 bought before January gives January a stock value of 80.
    hrk(1, "1", gun(12, 1, 2025), "D", 10, 0, 8);
    sakliAy(2025, 11, 40, 100);
    sakliAy(2025, 12, 40, 20);
    sakliAy(2025, 10, 1000, 1000); // three months back: not counted
    const AylikRakamlar ocak = AylikRakamHesapla(db, 2026, 1);
    EXPECT_NEAR(ocak["STK_TUT"], 80, 1e-9);
    // Parts revenue 100+20 from November and December (January has none), times 12, over stock
    // 40+40+80 = 160. The two months before January come from the year before.
    EXPECT_NEAR(ocak["STK_DEVIR"], 120.0 * 12 / 160, 1e-9);
}

TEST_F(AylikRapor, StoringAMonthReplacesItsFiguresAndKeepsTheOtherColumns)
{
    mart();
    // The first store inserts the row: exactly one row, with IE_TPL 6.
    AylikRakamSakla(db, 2026, 3);
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 1);
    EXPECT_EQ(tek(QStringLiteral("SELECT IE_TPL FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 6);
    // ACIKLAMA and PS_TPL are not computed columns; the second store must leave them as set here.
    db.exec(QStringLiteral("UPDATE SERRAP2 SET ACIKLAMA='not', PS_TPL=7 WHERE YIL=2026 AND AY=3"));
    isEmri("W10", "G", gun(3, 20), "E");
    // W10 makes 7 work orders; the store returns the new figures and writes them over the existing
    // row.
    const AylikRakamlar yeni = AylikRakamSakla(db, 2026, 3);
    EXPECT_EQ(yeni["IE_TPL"], 7);
    const std::optional<AylikRakamlar> okunan = AylikRakamOku(db, 2026, 3);
    ASSERT_TRUE(okunan);
    // Every computed column read back matches what the store returned.
    for (const QString& k : AylikHesapKolonlari())
        EXPECT_NEAR(okunan->deger.value(k), yeni.deger.value(k), 1e-9) << k.toStdString();
    EXPECT_EQ(tek(QStringLiteral("SELECT PS_TPL FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 7);
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM SERRAP2 WHERE YIL=2026 AND AY=3 AND ACIKLAMA='not'")), 1);
    // Months never computed have no row.
    EXPECT_FALSE(AylikRakamOku(db, 2026, 4));
}

TEST_F(AylikRapor, AFailedStoreLeavesTheStoredMonthAsItWas)
{
    mart();
    AylikRakamSakla(db, 2026, 3);
    // A trigger that refuses every UPDATE of SERRAP2 makes the second store fail at its write.
    // SQLite raises inside the trigger; the other branch uses a plpgsql function.
    if (db.backend() == Backend::SQLite) {
        db.exec(QStringLiteral("CREATE TRIGGER SERRAP2_BOZUK BEFORE UPDATE ON SERRAP2 BEGIN SELECT RAISE(ABORT, 'bozuk'); END"));
    } else {
        db.exec(QStringLiteral("CREATE FUNCTION SERRAP2_BOZUK() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'bozuk'; END $$ "
                               "LANGUAGE plpgsql"));
        db.exec(QStringLiteral("CREATE TRIGGER SERRAP2_BOZUK BEFORE UPDATE ON SERRAP2 FOR EACH ROW EXECUTE FUNCTION "
                               "SERRAP2_BOZUK()"));
    }
    isEmri("W10", "G", gun(3, 20), "E");
    // The stamp count before the failing store; an equal count afterwards shows the stamp rolled
    // back with the store.
    const double damgalar = tek(QStringLiteral("SELECT COUNT(*) FROM LOG_TARIH"));
    EXPECT_ANY_THROW(AylikRakamSakla(db, 2026, 3));
    EXPECT_EQ(tek(QStringLiteral("SELECT IE_TPL FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 6);
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM LOG_TARIH")), damgalar);
}

TEST_F(AylikRapor, TheFormRecomputesOnlyWhenToldYes)
{
    mart();
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapor2 f(env);
    EXPECT_EQ(f.windowTitle(), S("Aylık Yedek Parça Raporu"));
    // cbAy index 2 is March, so the indices count from 0 for January.
    EXPECT_EQ(f.d_yil, 2026); // the working year, as the box shows
    f.cbAy->setCurrentIndex(2);
    EXPECT_EQ(f.d_ay, 3);
    // An empty field marks a month never computed, not a zero.
    EXPECT_TRUE(f.alanMetni(QStringLiteral("IE_TPL")).isEmpty()); // never computed
    EXPECT_TRUE(f.PanelAlim->isHidden());
    EXPECT_TRUE(f.BtnParcaTakip->isHidden());

    EXPECT_TRUE(f.BtnHesaplaClick()); // a new month is computed without a question
    EXPECT_EQ(messages.count(), 0);
    EXPECT_EQ(f.alanMetni(QStringLiteral("IE_TPL")), QStringLiteral("6"));
    // Money shows two decimals with a comma. The ratio 0.5 prints as "% 0,50", so it is shown as
    // stored, not multiplied by 100.
    EXPECT_EQ(f.alanMetni(QStringLiteral("IG_TPL")), QStringLiteral("285,00"));
    EXPECT_EQ(f.alanMetni(QStringLiteral("BUL_ACL_SIP")), QStringLiteral("% 0,50"));
    EXPECT_EQ(f.alanMetni(QStringLiteral("IE_KAPA")), QStringLiteral("4"));
    // No progress window is left open after the run.
    EXPECT_EQ(AcikIlerlemePenceresi(), nullptr);

    isEmri("W10", "G", gun(3, 20), "E");
    // No and Cancel both refuse: the click returns false and the stored IE_TPL stays 6.
    for (MsgButton cevap : {MsgNo, MsgCancel}) {
        messages.answer(cevap);
        EXPECT_FALSE(f.BtnHesaplaClick());
        EXPECT_EQ(messages.lastText(),
                  S("Bu Ay a ait önceden hesaplanmış değerler silinecektir!. Devam Etmek İstiyor musunuz?"));
        EXPECT_EQ(tek(QStringLiteral("SELECT IE_TPL FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 6);
    }
    messages.answer(MsgYes);
    EXPECT_TRUE(f.BtnHesaplaClick());
    EXPECT_EQ(tek(QStringLiteral("SELECT IE_TPL FROM SERRAP2 WHERE YIL=2026 AND AY=3")), 7);
    EXPECT_EQ(f.alanMetni(QStringLiteral("IE_TPL")), QStringLiteral("7"));
}

// "Hesapla" works the month out under the progress window: "İptal" at a
// step of the computation, or at the last one after the store, leaves the
// month as it was, new or computed before.
TEST_F(AylikRapor, ARecomputeCancelledInMidRunWritesNothing)
{
    mart();
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapor2 f(env);
    f.show();
    f.cbAy->setCurrentIndex(2);
    // The first pass starts with the month new. Its final full run stores the month, so in the
    // second pass each click must first answer Yes to the overwrite question.
    for (bool hesaplanmis : {false, true}) {
        const QStringList once = test::DatabaseSnapshot(db);
        // Cancels at steps 1 and 4 and at the last one.
        for (int adim : {1, 4, AylikAdimSayisi}) {
            test::IptalAdimda iptal(adim);
            if (hesaplanmis)
                messages.answer(MsgYes);
            EXPECT_FALSE(f.BtnHesaplaClick()) << adim;
            EXPECT_TRUE(iptal.gorundu) << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
            // The whole database is compared, not just SERRAP2, so neither the figures nor a stamp
            // may be left behind.
            EXPECT_EQ(test::DatabaseSnapshot(db), once) << hesaplanmis << " " << adim;
        }
        if (hesaplanmis)
            messages.answer(MsgYes);
        // A run with no cancel then succeeds; no W10 here, so IE_TPL is 6.
        EXPECT_TRUE(f.BtnHesaplaClick());
        EXPECT_EQ(f.alanMetni(QStringLiteral("IE_TPL")), QStringLiteral("6"));
    }
}

// A month stored by "Hesapla" stamps the report log's date (table 200) with
// the server's time, in the store's own transaction: a refused, cancelled or
// failed run stamps nothing.
TEST_F(AylikRapor, StoringAMonthStampsTheReportLogDateOnce)
{
    mart();
    const QDateTime sunucu(QDate(2026, 4, 1), QTime(8, 15));
    // Pins the server time the stamp must carry.
    FixedServerClock saat(sunucu);
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapor2 f(env);
    f.show();
    f.cbAy->setCurrentIndex(2);
    const auto damgalar = [this] { return tek(QStringLiteral("SELECT COUNT(*) FROM LOG_TARIH WHERE TAB=200")); };
    EXPECT_EQ(damgalar(), 0);
    EXPECT_TRUE(f.BtnHesaplaClick());
    // One LOG_TARIH row in all, so the store writes no other log row.
    EXPECT_EQ(tek(QStringLiteral("SELECT COUNT(*) FROM LOG_TARIH")), 1);
    Query q(db, QStringLiteral("SELECT LOG_DATE FROM LOG_TARIH WHERE TAB=200"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(Query::toDateTime(q.value(0)), sunucu);
    // Releases the open SELECT before the form writes again.
    q.finish();
    for (MsgButton cevap : {MsgNo, MsgCancel}) {
        messages.answer(cevap);
        EXPECT_FALSE(f.BtnHesaplaClick());
        EXPECT_EQ(damgalar(), 1) << int(cevap);
    }
    {
        test::IptalAdimda iptal(AylikAdimSayisi);
        messages.answer(MsgYes);
        EXPECT_FALSE(f.BtnHesaplaClick());
        EXPECT_TRUE(iptal.gorundu);
        EXPECT_EQ(damgalar(), 1);
    }
    messages.answer(MsgYes);
    EXPECT_TRUE(f.BtnHesaplaClick());
    // Each accepted store adds its own stamp row instead of updating the first.
    EXPECT_EQ(damgalar(), 2);
}

TEST_F(AylikRapor, AChartShowsTwelveMonthsWithZeroForMonthsNotComputed)
{
    // PRIM_FAT 9 must stay out of the revenue sum.
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 1}, {"IG_TPL", 1000}, {"PG_TPL", 2500}, {"PRIM_FAT", 9}});
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 3}, {"IG_TPL", 200}, {"PG_TPL", 300}});
    // A row of another year; its 7777 must not reach the 2026 chart.
    ekle("SERRAP2", {{"YIL", 2025}, {"AY", 2}, {"IG_TPL", 7777}, {"PG_TPL", 0}});
    // A chart field is an SQL expression with its alias plus the label used in the title.
    const report::ChartSpec c =
        AylikGrafik(db, 2026, {QStringLiteral("IG_TPL+PG_TPL AS TPLM"), S("Toplam Servis Geliri")});
    EXPECT_EQ(c.title, S("Aylara Göre Toplam Servis Geliri Grafiği"));
    ASSERT_EQ(c.categories.size(), 12);
    EXPECT_EQ(c.categories[7], S("Ağus."));
    const QList<double> beklenen{3500, 0, 500, 0, 0, 0, 0, 0, 0, 0, 0, 0}; // premium invoices left out
    EXPECT_EQ(c.series.value(0).second, beklenen);

    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapor2 f(env);
    // Each chart button is named BtnGrafik_ followed by its field.
    auto* b = f.findChild<QPushButton*>(QStringLiteral("BtnGrafik_IG_TPL"));
    ASSERT_TRUE(b);
    b->click();
    EXPECT_EQ(f.grafik().title, S("Aylara Göre Toplam İşçilik Geliri Grafiği"));
    // March's 200 sits at index 2, January being index 0.
    EXPECT_EQ(f.grafik().series.value(0).second.value(2), 200);
    auto* stack = f.findChild<QStackedWidget*>();
    EXPECT_EQ(stack->currentWidget(), f.PanelGrafik);
    // The chart's only command is "Grafikten Çık".
    QStringList komutlar;
    for (const QPushButton* k : f.PanelGrafik->findChildren<QPushButton*>())
        komutlar << k->text();
    EXPECT_EQ(komutlar, QStringList{S("Grafikten Çık")});
    f.BtnGrafikCik->click();
    EXPECT_NE(stack->currentWidget(), f.PanelGrafik);
}

TEST_F(AylikRapor, DetailsSplitTheRevenueByLabourKindAndMainGroup)
{
    mart();
    // Only invoice 1's labour counts here. Invoices 2 (E), 3 (G) and 5 (B) stay out, so MEKANIK is
    // 100 rather than 111 and BOYA and YOL YARDIM are 0.
    const AylikDetay isc = IscilikDetayi(db, 2026, 3, DetayKaynagi::IsEmri);
    EXPECT_EQ(isc.BASLIK, S("İŞEMRİ FATURA İŞÇİLİKLERİ"));
    const QStringList basliklar{S("KAPORTA"), S("BOYA"),       S("MEKANIK"), S("DIS ISCILIK"), S("YOL YARDIM"),
                                S("HIZMET  MASRAF"), S("DIGER"), S("TANIMSIZ"), S("TOPLAM")};
    EXPECT_EQ(isc.basliklar, basliklar);
    // The code that is no labour operation (3) is not counted; the one without a kind is undefined.
    EXPECT_EQ(isc.tutarlar, (QVector<double>{50, 0, 100, 0, 0, 0, 0, 7, 157}));
    const AylikDetay banko = IscilikDetayi(db, 2026, 3, DetayKaynagi::Banko);
    EXPECT_EQ(banko.BASLIK, S("BANKO FATURA İŞÇİLİKLERİ"));
    // The counter sale's MEK1 25 lands in MEKANIK, index 2.
    EXPECT_EQ(banko.tutarlar.value(2), 25);
    EXPECT_EQ(banko.tutarlar.last(), 25);

    const AylikDetay prc = ParcaDetayi(db, 2026, 3, DetayKaynagi::Banko);
    EXPECT_EQ(prc.BASLIK, S("BANKO FATURA PARÇA GELİRİ"));
    EXPECT_EQ(prc.basliklar.first(), S("YEDEK PARÇA"));
    // Counter parts lines of kind P only: 15 oil, 10 spare part, 4 consumables (the return to the supplier).
    EXPECT_EQ(prc.tutarlar, (QVector<double>{10, 0, 15, 4, 0, 0, 0, 0, 0, 29}));
    const AylikDetay gar = ParcaDetayi(db, 2026, 3, DetayKaynagi::Garanti);
    EXPECT_EQ(gar.BASLIK, S("GARANTİ FATURA PARÇA GELİRİ"));
    // The warranty invoice's P-1 line of 60.
    EXPECT_EQ(gar.tutarlar.last(), 60);

    // Printed on one Letter page with the row.
    const report::Document d = report::Render(AylikDetayRaporu(isc, QStringLiteral("Deneme")));
    EXPECT_EQ(d.page.paperId, QPageSize::Letter);
    EXPECT_TRUE(d.texts(1).contains(QStringLiteral("157,00")));
}

TEST_F(AylikRapor, TheYearlyRevenueFormListsEveryMonthWithItsTotals)
{
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 2}, {"IE_TPL", 5}, {"IG_TPL", 100}, {"PG_TPL", 200}, {"PRIM_FAT", 40}});
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 5}, {"IE_TPL", 3}, {"IG_TPL", 10}, {"PG_TPL", 20}});
    // Twelve rows whatever is stored, one per month.
    const QVector<ServisGelirSatiri> yil = ServisGelirYili(db, 2026);
    ASSERT_EQ(yil.size(), 12);
    EXPECT_EQ(yil[1].AYADI, S("Şubat"));
    ASSERT_TRUE(yil[1].rakam);
    EXPECT_EQ((*yil[1].rakam)["SG_TPL"], 300); // premium invoices apart
    // January has no stored row, so it carries no figures at all.
    EXPECT_FALSE(yil[0].rakam);
    const report::Document d = report::Render(ServisGelirRaporu(yil, 2026, QStringLiteral("B123"), S("Deneme Bayi")));
    const QStringList t = d.texts(1);
    EXPECT_TRUE(t.contains(S("BAYİ SERVİS VE YEDEK PARÇA SATIŞ FORMU")));
    EXPECT_TRUE(t.contains(S("Bayi Kodu : B123")));
    EXPECT_TRUE(t.contains(S("NOT : Yağ ve Sarf Malzeme Ciroları Toplam Ciroya Dahildir. Ayrıca Hesaplanmamalıdır.")));
    // February's 300 plus May's 10+20.
    EXPECT_TRUE(t.contains(QStringLiteral("330,00"))); // "Toplam Ciro" over the year
    // Work orders 5 + 3.
    EXPECT_TRUE(t.contains(QStringLiteral("8")));      // work orders over the year
}

// "Tümünü Excele Aktar" writes the year's query: every month with every
// stored column of the shown year, the figures as numbers.
TEST_F(AylikRapor, TheWholeYearGoesToTheWorkbookAsStoredNumbers)
{
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 2}, {"IG_TPL", 1234.5}, {"PG_TPL", 200}, {"BUL_ACL_SIP", 0.25}});
    ekle("SERRAP2", {{"YIL", 2025}, {"AY", 2}, {"IG_TPL", 777}});
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapor2 f(env);
    QStringList acilan;
    // Collects the path of the opened workbook instead of opening it.
    SetOpenDocumentHook([&](const QString& p) { acilan << p; });
    f.BtnExcel->click();
    SetOpenDocumentHook({});
    ASSERT_EQ(acilan.size(), 1);
    const QString kitap = acilan.first();
    // The .xlsx is a zip: labels sit in the shared strings and the numbers in sheet1.
    const QString metinler = QString::fromUtf8(test::ZipEntry(kitap, QStringLiteral("xl/sharedStrings.xml")));
    const QString sayfa = QString::fromUtf8(test::ZipEntry(kitap, QStringLiteral("xl/worksheets/sheet1.xml")));
    for (const char* alan : {"AYNO", "AYADI", "YIL", "IG_TPL", "BUL_ACL_SIP", "SG_TPL"})
        EXPECT_TRUE(metinler.contains(S(alan))) << alan;
    EXPECT_TRUE(metinler.contains(S("Şubat")));
    EXPECT_TRUE(sayfa.contains(QStringLiteral("<v>1234.5</v>"))) << "a figure as a number";
    // IG_TPL 1234.5 plus PG_TPL 200.
    EXPECT_TRUE(sayfa.contains(QStringLiteral("<v>1434.5</v>"))) << "the revenue without premium invoices";
    EXPECT_TRUE(sayfa.contains(QStringLiteral("<v>0.25</v>"))) << "a ratio as stored";
    EXPECT_FALSE(sayfa.contains(QStringLiteral("<v>777</v>"))) << "another year";
    // A header row and twelve months make row 13 the last.
    EXPECT_TRUE(sayfa.contains(QStringLiteral("<row r=\"13\"")));
    EXPECT_FALSE(sayfa.contains(QStringLiteral("<row r=\"14\"")));
    // Deletes the workbook written for the test.
    QFile::remove(kitap);
}

TEST_F(AylikRapor, TheListShowsStoredMonthsWithServerSums)
{
    // IE_TPL is 10, 20, 30 and IG_TPL 100.5, 201, 301.5; PG_TPL is 1000 in each month.
    for (int ay : {1, 2, 3})
        ekle("SERRAP2", {{"YIL", 2026}, {"AY", ay}, {"IE_TPL", ay * 10}, {"IG_TPL", 100.5 * ay}, {"PG_TPL", 1000},
                         {"PRIM_FAT", 7}, {"YD_I1", 2}, {"YD_I2", ay}, {"BUL_ACL_SIP", 0.25}});
    ekle("SERRAP2", {{"YIL", 2025}, {"AY", 12}, {"IE_TPL", 1}, {"PG_TPL", 1}});
    struct Case {
        std::optional<int> yil, ay;
        int satir;
    };
    // Year only gives 3 rows and year with month 1. No filter gives all 4, including December
    // 2025, as does month 12 with any year. Year 2024 gives 0 rows, where the sums must be 0, as
    // COALESCE gives.
    for (const Case& c : {Case{2026, std::nullopt, 3}, Case{2026, 2, 1}, Case{std::nullopt, std::nullopt, 4},
                          Case{std::nullopt, 12, 1}, Case{2024, std::nullopt, 0}}) {
        AylikRakamlar toplam;
        const QVector<AylikRakamlar> l = AylikRaporListesi(db, {c.yil, c.ay}, &toplam);
        EXPECT_EQ(l.size(), c.satir);
        // "1=1" lets each filter be appended with AND.
        QString kosul = QStringLiteral(" WHERE 1=1");
        if (c.yil)
            kosul += QStringLiteral(" AND YIL=%1").arg(*c.yil);
        if (c.ay)
            kosul += QStringLiteral(" AND AY=%1").arg(*c.ay);
        for (const char* k : {"IE_TPL", "IG_TPL", "PG_TPL", "PRIM_FAT"})
            EXPECT_NEAR(toplam[k], tek(QStringLiteral("SELECT COALESCE(SUM(%1),0) FROM SERRAP2").arg(QString::fromLatin1(k)) + kosul),
                        1e-9)
                << k;
        // SG_TPL sums IG_TPL+PG_TPL with each NULL taken as 0.
        EXPECT_NEAR(toplam["SG_TPL"],
                    tek(QStringLiteral("SELECT COALESCE(SUM(COALESCE(IG_TPL,0)+COALESCE(PG_TPL,0)),0) FROM SERRAP2") + kosul), 1e-9);
    }

    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapList f(env);
    EXPECT_EQ(f.windowTitle(), S("Aylık Rapor Listesi"));
    // An empty month box means every month of the year.
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.cbAy->setCurrentText(QString());
    ASSERT_TRUE(f.BtnGosterClick());
    auto* m = f.Grid->model();
    ASSERT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), S("Yıl"));
    EXPECT_EQ(m->headerData(21, Qt::Horizontal).toString(), S("Servis Cirosu"));
    // February: 201 + 1000 = 1201, shown with a thousands dot and decimal comma.
    EXPECT_EQ(m->index(1, 21).data().toString(), QStringLiteral("1.201,00")); // premium invoices left out
    EXPECT_EQ(m->index(0, 32).data().toString(), QStringLiteral("3"));        // "Yet.Ted.Top.Par.Kalem"
    EXPECT_EQ(m->index(0, 39).data().toString(), QStringLiteral("% 0,25"));
    // Column 6 holds IE_TPL (10+20+30) and column 11 IG_TPL (100.5+201+301.5 = 603).
    EXPECT_EQ(f.GridToplam->model()->index(0, 6).data().toString(), QStringLiteral("60"));
    EXPECT_EQ(f.GridToplam->model()->index(0, 11).data().toString(), QStringLiteral("603,00"));

    // A box that holds no number: a message, the list as it was.
    for (const auto& [yil, ay, mesaj] : {std::tuple{"20x6", "", "\"20x6\" geçerli bir yıl değil!"},
                                         std::tuple{"2026", "13", "Ay 1 ile 12 arasında olmalıdır!"}}) {
        f.cbYil->setCurrentText(S(yil));
        f.cbAy->setCurrentText(S(ay));
        EXPECT_FALSE(f.BtnGosterClick());
        EXPECT_EQ(messages.lastText(), S(mesaj));
        // The model fetched earlier still holds 3 rows.
        EXPECT_EQ(m->rowCount(), 3);
    }
    // Printed in blocks of columns, each with the year and month.
    const report::Document d = AylikListeBelgesi(f.satirlar(), QStringLiteral("Deneme"));
    // More than two landscape pages, each repeating the year column.
    ASSERT_GT(d.pageCount(), 2);
    for (int p = 1; p <= d.pageCount(); ++p)
        EXPECT_TRUE(d.texts(p).contains(S("Yıl"))) << p;
    EXPECT_EQ(d.page.landscape, true);
}

// A header click puts the stored months in order by the column's values (an
// amount above a thousand after a smaller one), a second click turns it round,
// the print follows the order shown and the sums stay under the list; "Göster"
// reads them in their own order again. The labour-cost months keep theirs.
TEST_F(AylikRapor, AHeaderClickSortsTheStoredMonthsUnderTheirSums)
{
    const double isEmri[] = {30, 10, 20}, iscilik[] = {5.5, 1000.25, 20};
    for (int ay : {1, 2, 3})
        ekle("SERRAP2", {{"YIL", 2026}, {"AY", ay}, {"IE_TPL", isEmri[ay - 1]}, {"IG_TPL", iscilik[ay - 1]}});
    // A column's index in the list by its field name, or −1 when no column has it.
    const auto kolonu = [](const char* alan) {
        const QList<AylikListeKolonu>& k = AylikListeKolonlari();
        for (int c = 0; c < k.size(); ++c)
            if (k[c].alan == QLatin1String(alan))
                return c;
        return -1;
    };
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormServisAylikRapList f(env);
    f.show();
    f.cbYil->setCurrentText(QStringLiteral("2026"));
    f.cbAy->setCurrentText(QString());
    ASSERT_TRUE(f.BtnGosterClick());
    const int ayKolonu = kolonu("AY");
    // The month column as the grid shows it, top to bottom.
    const auto gosterilen = [&] {
        QList<int> l;
        for (int r = 0; r < f.Grid->model()->rowCount(); ++r)
            l << f.Grid->model()->index(r, ayKolonu).data().toString().toInt();
        return l;
    };
    // The months in satirlar() order, the order the print takes.
    const auto basili = [&] {
        QList<int> l;
        for (const AylikRakamlar& r : f.satirlar())
            l << r.ay;
        return l;
    };
    const auto toplamlar = [&] {
        QStringList l;
        for (const char* alan : {"IE_TPL", "IG_TPL"})
            l << f.GridToplam->model()->index(0, kolonu(alan)).data().toString();
        return l;
    };
    // 10+20+30, and 5.5+1000.25+20 shown as "1.025,75".
    const QStringList toplam{QStringLiteral("60"), QStringLiteral("1.025,75")};
    ASSERT_EQ(toplamlar(), toplam);
    // The footer row refuses header sorting and gives a non-empty reason.
    EXPECT_FALSE(BaslikSiralar(f.GridToplam));
    EXPECT_FALSE(SiralamaYokNedeni(f.GridToplam).isEmpty());
    struct Case {
        const char* alan;
        QList<int> artan;
    };
    // Ascending orders: IE_TPL 10, 20, 30 gives months 2, 3, 1; IG_TPL 5.5, 20, 1000.25 gives 1,
    // 3, 2. Sorting the texts would put "1.000,25" first.
    for (const Case& c : {Case{"IE_TPL", {2, 3, 1}}, Case{"IG_TPL", {1, 3, 2}}, Case{"AY", {1, 2, 3}}}) {
        const int kolon = kolonu(c.alan);
        ASSERT_GE(kolon, 0) << c.alan;
        // Brings the header section on screen before the simulated click.
        f.Grid->scrollTo(f.Grid->model()->index(0, kolon));
        test::BasliginaTikla(f.Grid, kolon);
        EXPECT_EQ(gosterilen(), c.artan) << c.alan;
        EXPECT_EQ(basili(), c.artan) << c.alan;
        test::BasliginaTikla(f.Grid, kolon);
        QList<int> azalan = c.artan;
        std::reverse(azalan.begin(), azalan.end());
        EXPECT_EQ(gosterilen(), azalan) << c.alan;
        EXPECT_EQ(basili(), azalan) << c.alan;
        EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorOrder(), Qt::DescendingOrder) << c.alan;
        // The sums stay in their one row under the list.
        EXPECT_EQ(f.GridToplam->model()->rowCount(), 1) << c.alan;
        EXPECT_EQ(toplamlar(), toplam) << c.alan;
    }
    // Göster reloads the months and drops the sort order.
    ASSERT_TRUE(f.BtnGosterClick());
    EXPECT_EQ(gosterilen(), (QList<int>{1, 2, 3}));
    EXPECT_EQ(basili(), (QList<int>{1, 2, 3}));
    // −1: no column shows a sort indicator.
    EXPECT_EQ(f.Grid->horizontalHeader()->sortIndicatorSection(), -1);

    // The labour costs of a year: twelve months edited in place, in their order.
    ctx.AktifKullanici.maliyet = S("Y");
    TFormIscilikMaliyet im(env);
    im.show();
    // A header click on the labour cost grid leaves the months from Ocak to Aralık in place.
    test::BasliginaTikla(im.Grid, 1);
    EXPECT_FALSE(BaslikSiralar(im.Grid));
    EXPECT_EQ(im.Grid->item(0, 0)->text(), S("Ocak"));
    EXPECT_EQ(im.Grid->item(11, 0)->text(), S("Aralık"));
}

TEST_F(AylikRapor, EveryChartButtonNamesAStoredColumn)
{
    // Each chart's field runs against the table, so none is misspelt.
    for (const AylikGrafikAlani& a : AylikGrafikAlanlari())
        EXPECT_NO_THROW(AylikGrafik(db, 2026, a)) << a.alan.toStdString();
}

// In a working year up to 2004 the stock reports show money as whole lira:
// the stored months' grid, sums and print, the labour costs of a year and the
// movement print's average prices. The counts and rates beside them keep
// their form; a later year shows the kuruş.
class StockMoneyFormatTest : public AylikRapor {};

TEST_F(StockMoneyFormatTest, MoneyFollowsTheWorkingYearAndRatesKeepTheirDecimals)
{
    // One money figure, one count and one ratio in the same stored month.
    ekle("SERRAP2", {{"YIL", 2026}, {"AY", 1}, {"IE_TPL", 10}, {"IG_TPL", 1234.56}, {"BUL_ACL_SIP", 0.25}});
    ctx.AktifKullanici.maliyet = S("Y");
    IscilikMaliyeti ocak;
    ocak.ay = 1;
    ocak.tl = 1234.56;
    // Both flags set, so January's 1234.56 is a stored amount.
    ocak.var = ocak.tlVar = true;
    IscilikMaliyetleriniKaydet(ctx, db, 2026, {ocak});
    // Part 3 brought in at 1234.56, the average price the movement print shows under ORTGIR.
    hrk(3, "1", QDateTime(QDate(2026, 7, 1), QTime(10, 0)), "A", 1.5, 0, 1234.56);
    TSorgu hepsi;
    hepsi.GeriDon = QLatin1Char('H');
    StokHrkKriter hk;
    QString hata;
    // Reads the movement criteria for the service warehouse; any failure fails the test here.
    ASSERT_TRUE(StokHrkKriterOku(hepsi, ctx.ServisDepoKodu, &hk, &hata));
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    // For each working year, y.tutar is the text 1234.56 must show as, whole lira or with kuruş.
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // Sets the working year for this pass of the loop.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = S(y.tutar);

        TFormServisAylikRapList f(env);
        f.cbYil->setCurrentText(QStringLiteral("2026"));
        f.cbAy->setCurrentText(QString());
        ASSERT_TRUE(f.BtnGosterClick());
        const QAbstractItemModel* m = f.Grid->model();
        ASSERT_EQ(m->rowCount(), 1);
        EXPECT_EQ(m->index(0, 11).data().toString(), para);                  // "Toplam İşçilik Cirosu"
        // The count and the ratio keep their form in every year.
        EXPECT_EQ(m->index(0, 6).data().toString(), QStringLiteral("10"));     // "Top.İşemriSayısı"
        EXPECT_EQ(m->index(0, 39).data().toString(), QStringLiteral("% 0,25")); // "Parça Bulunma (Acil Sip)"
        EXPECT_EQ(f.GridToplam->model()->index(0, 11).data().toString(), para);
        const report::Document aylik = AylikListeBelgesi(f.satirlar(), QStringLiteral("Deneme"));
        EXPECT_TRUE(test::OgeMetinleri(aylik, QStringLiteral("IG_TPL")).contains(para));

        TFormIscilikMaliyet im(env);
        im.show();
        EXPECT_EQ(im.Grid->item(0, 1)->text(), para);

        const report::Document hareket = report::Render(StokHrkRaporu(db, hk, env));
        EXPECT_TRUE(test::OgeMetinleri(hareket, QStringLiteral("ORTGIR")).contains(para));
    }
}
