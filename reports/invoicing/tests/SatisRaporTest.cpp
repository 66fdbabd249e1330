// The sales invoice list and the cheque/note slip list: the criteria reach
// the list and its server totals alike, the totals agree with plain sums
// written here over the documents' own tables, and the lines shown under an
// invoice follow the line criteria.
#include "reports/ReportsSchema.h"
#include "reports/invoicing/AlFat.h"
#include "reports/invoicing/AracFat.h"
#include "reports/accounts/CSBordro.h"
#include "reports/invoicing/SatFat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "money/Money.h"
#include "reports/tests/ParaBicimi.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

using tornaly::text::S;
// Builds a local date and time. The default of 10:00 keeps a plain day well inside its date.
// Callers pass 23:59:59.500 where a range's last second must still count.
QDateTime at(int y, int m, int d, int h = 10, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms));
}

// Every sale as the documents hold it, written apart from the program's view.
const char* const kTumSatislar =
    "(SELECT SATIS_NO, CARIKOD, FATARIH, VADETRH, TIP, 'B' AS FT, BRUTTUT, INR_YUZD AS IND, NETTUT FROM SATIS"
    " UNION ALL SELECT SATIS_NO, CARI_KOD, TARIH, VADE_TRH, 'F', COALESCE(FAT_TUR, 'I'), BRUT_TUTAR, INDIRIM,"
    " NET_TUTAR FROM SERFAT)";

// The caption a closing band prints over the sum of `field` on the last
// page, and that sum: the last one printed in the caption's column, below
// it (empty texts where either is missing).
QPair<QString, QString> KapanisToplami(const report::Document& d, const QString& field)
{
    // Reads only the last page, where a closing band prints. The caption must be found exactly
    // once: none or several gives an empty pair, so a test then fails on the caption rather than
    // on a wrong sum.
    const int son = d.pageCount();
    // The caption's field name is the sum's field name with "Baslik" appended, e.g. "NETTUT" gives
    // "NETTUTBaslik".
    const auto baslik = d.find(son, field + S("Baslik"));
    if (baslik.size() != 1)
        return {};
    QString toplam;
    // The sum counts as "under" its caption when its left edge lies within 0.01 of the caption's
    // and it starts lower. The loop overwrites on each match, so the last such item in the order
    // find() returns wins.
    for (const report::LayoutItem& i : d.find(son, field))
        if (qAbs(i.rect.left() - baslik.first().rect.left()) < 0.01 && i.rect.top() > baslik.first().rect.top())
            toplam = i.text;
    return {baslik.first().text, toplam};
}

// Shared fixture for the sales tests. It seeds four accounts, two stock groups, four parts, six
// counter sales with their lines and three work-order style invoices with theirs. The derived
// fixtures call its SetUp and then add their own tables on top.
class SatisRapor : public test::DbTest {
protected:
    // Hooks the reports module's schema into the DbTest base. The queries below read its views
    // (V_SATIS, V_SATISAYR_2) next to the plain tables.
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The environment carries only the fixture's context; its two other members stay null in
        // every test here.
        env = ReportMenuEnv{&ctx, nullptr, nullptr};
        // "A'%1" holds a quote and a percent so that the criteria cases can check such a code
        // reaches the list exactly as typed. Group T is the one hidden in
        // HiddenAccountGroupsStayOutOfListAndTotals, and group R is the one the "account group R"
        // case picks.
        for (const auto& [kod, ad, grp] : {std::tuple{"120.001", "Ayşe Yılmaz", "K"},
                                           std::tuple{"120.002", "Işık Otomotiv", "R"},
                                           std::tuple{"A'%1", "Tırnaklı Kod", "K"},
                                           std::tuple{"320.001", "İthal Parça", "T"}})
            db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) VALUES (:K, :A, :G)"),
                    {{S("K"), S(kod)}, {S("A"), S(ad)}, {S("G"), S(grp)}});
        // G1 holds only P-100 (see the stock rows below), so a G1 criterion picks exactly the
        // invoices with a P-100 line.
        db.exec(S("INSERT INTO GRUP (GRUP_KODU, GRUP_ADI) VALUES ('G1', 'Motor'), ('G2', 'Kaporta')"));
        // PAY 'A' is set only on P-900, which is why "main group A" expects exactly the documents
        // with a P-900 line (2, 4, 5, 13). MALIYET_FYT_TL is the card cost that the line-cost test
        // falls back to: 10 for P-100 and 50 for P-900.
        db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, GRUP_NO, MALIYET_FYT_TL) VALUES"
                  " (1, 'P-100', 'Filtre', 'P', 'G1', 10), (2, 'P-900', 'Çamurluk', 'A', 'G2', 50),"
                  " (3, 'A-1', 'Conta', 'P', 'G2', 1), (4, 'Z-9', 'Vida', 'P', 'G2', 1)"));
        // Counter documents: an invoice, a dispatch note in the last second of
        // January, a return, a kind outside the list and a dollar invoice.
        satis(1, "120.001", "F", "A001", at(2026, 1, 10), 100, 10, 18, 108);
        // 23:59:59.500 on January 31: a January range must include it, so a bound written as "up
        // to 31.01 00:00" would drop this sale.
        satis(2, "120.002", "İ", "A002", at(2026, 1, 31, 23, 59, 59, 500), 200, 0, 40, 240);
        satis(3, "A'%1", "A", "A003", at(2026, 2, 15), 150.5, 0, 0, 150.5);
        // Kind "X" is not in the kind list: ticking every kind leaves it out, while ticking none,
        // or leaving the box untouched, lists it. The cases below that expect sale 4 rely on the
        // latter.
        satis(4, "120.001", "X", "A004", at(2026, 2, 20), 1000, 0, 0, 1000);
        // Dollar invoice at rate 30: the detailed print in the document currency must show 3000/30
        // = 100 gross and 600/30 = 20 VAT.
        satis(5, "120.001", "F", "A005", at(2026, 3, 1), 3000, 0, 600, 3600, "USD", 30);
        // Two G2 parts and no P-100 or RT-1, so this sale drops out of every part, labour and
        // group line criterion.
        satis(6, "120.002", "F", "A006", at(2026, 3, 2), 20, 0, 4, 24);
        satir(1, 1, "P", "P-100", 2, 50, 90, 20, "P1");
        // Labour line with salesperson P2. Together with 5/1 this makes "salesperson of a line"
        // expect sales 1 and 5.
        satir(1, 2, "I", "RT-1", 1, 10, 10, 20, "P2");
        satir(2, 1, "P", "P-900", 1, 200, 200, 20, "P1");
        // 3 × 50.1666 rounds to 150.5, the amount stored. Only the stored amount enters any sum.
        satir(3, 1, "P", "P-100", 3, 50.1666, 150.5, 0, "P1");
        satir(4, 1, "P", "P-900", 5, 200, 1000, 0, "P1");
        satir(5, 1, "P", "P-900", 15, 200, 3000, 20, "P2");
        satir(6, 1, "P", "A-1", 1, 10, 10, 20, "P1");
        satir(6, 2, "P", "Z-9", 1, 10, 10, 20, "P1");
        // Work-order, warranty and an invoice of the old kind without a letter.
        serfat(11, "I", "120.002", at(2026, 1, 20), 500, 50, 90, 540);
        // Warranty invoice for 320.001, the account of hidden group T, so hiding T removes exactly
        // this document.
        serfat(12, "G", "320.001", at(2026, 2, 1), 167, 0, 33.4, 200.4);
        // FAT_TUR is NULL here. kTumSatislar maps it to 'I', and the work-order case expects the
        // list to do the same. Its net of 100.4 lies just under the 100.45 floor of the amount
        // case.
        serfat(13, nullptr, "120.001", at(2026, 3, 10), 100.4, 0, 0, 100.4);
        // A P-100 line on invoice 11 puts it in the part-range case (1, 3, 11) and under the G1
        // stock group.
        serfatSatir(11, 1, "P", "P-100", 1, 100, 20);
        // RT-1 lines on invoices 11 and 12 put both in the labour-range case next to sale 1.
        serfatSatir(11, 2, "I", "RT-1", 1, 350, 20);
        serfatSatir(12, 1, "I", "RT-1", 1, 167, 20);
        serfatSatir(13, 1, "P", "P-900", 1, 100.4, 0);
    }
    // The hidden groups and the preview hook are process-wide. Clearing them here keeps one test's
    // settings out of the next. The base TearDown runs last, after these resets.
    void TearDown() override
    {
        OturumGizliGruplari().clear();
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    // Writes a counter sale with its due date 30 days after the invoice time. The currency
    // defaults to TL at rate 1, so only sale 5 is a foreign-currency document.
    void satis(double no, const char* cari, const char* tip, const char* fatNo, const QDateTime& t, double brut,
               double isk, double kdv, double net, const char* doviz = "TL", double kur = 1)
    {
        db.exec(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATIRSNO, FATARIH, VADETRH, BRUTTUT, INR_YUZD, KDVTUT,"
                  " NETTUT, DOVIZ_KODU, TL_KURDEGER) VALUES (:N, :C, :T, :F, :D, :V, :B, :I, :K, :NT, :DV, :KR)"),
                {{S("N"), no}, {S("C"), S(cari)}, {S("T"), S(tip)}, {S("F"), S(fatNo)}, {S("D"), t},
                 {S("V"), t.addDays(30)}, {S("B"), brut}, {S("I"), isk}, {S("K"), kdv}, {S("NT"), net},
                 {S("DV"), S(doviz)}, {S("KR"), kur}});
    }
    // STOK_KODU and STOK_ADI are both bound from :K, so each line's name equals its code.
    // MALIYET_FYT_TL stays unset, which is the "saved before" case of the cost test.
    void satir(double no, int sira, const char* tip, const char* kod, double miktar, double fiyat, double tutar,
               double kdv, const char* per)
    {
        db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_KODU, STOK_ADI, MIKTAR, FIYAT, GER_TUT, KDV,"
                  " PER_KOD) VALUES (:N, :S, :T, :K, :K, :M, :F, :G, :KDV, :P)"),
                {{S("N"), no}, {S("S"), sira}, {S("T"), S(tip)}, {S("K"), S(kod)}, {S("M"), miktar},
                 {S("F"), fiyat}, {S("G"), tutar}, {S("KDV"), kdv}, {S("P"), S(per)}});
    }
    // FAT_NO becomes "S" plus the number, TURU is always 'F', and the due date equals the invoice
    // time. A null tur is bound as a typed NULL string so the column really holds NULL, and
    // TOPLAM_TUTAR is gross minus discount.
    void serfat(double no, const char* tur, const char* cari, const QDateTime& t, double brut, double isk, double kdv,
                double net)
    {
        db.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, TURU, CARI_KOD, TARIH, VADE_TRH, BRUT_TUTAR, INDIRIM,"
                  " TOPLAM_TUTAR, KDV_TUTARI, NET_TUTAR) VALUES (:N, :F, :T, 'F', :C, :D, :D, :B, :I, :TT, :K, :NT)"),
                {{S("N"), no}, {S("F"), S("S%1").arg(no)},
                 {S("T"), tur ? QVariant(S(tur)) : QVariant(QMetaType(QMetaType::QString))}, {S("C"), S(cari)},
                 {S("D"), t}, {S("B"), brut}, {S("I"), isk}, {S("TT"), brut - isk}, {S("K"), kdv}, {S("NT"), net}});
    }
    // Both BIRIM_FIYAT and GER_TUT take `tutar`, so a line's unit price equals its amount whatever
    // the quantity.
    void serfatSatir(double no, int sira, const char* tip, const char* kod, double miktar, double tutar, double kdv)
    {
        db.exec(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, PI_AD, BIRIM_FIYAT, MIKTAR, KDV,"
                  " GER_TUT) VALUES (:N, :S, :T, :K, :K, :G, :M, :KDV, :G)"),
                {{S("N"), no}, {S("S"), sira}, {S("T"), S(tip)}, {S("K"), S(kod)}, {S("M"), miktar}, {S("G"), tutar},
                 {S("KDV"), kdv}});
    }
    // Returns the first column of the first row, or 0 when there is no row. A SUM over no rows
    // yields NULL, which also reads as 0.
    double sum(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
    // Criteria as the query dialog leaves them after "&Tamam" ('T'), with the three selection
    // indexes at -1. Cases that need an item set SorguSecLInt1 themselves.
    static TSorgu tamam()
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
        return s;
    }
    // The count a list's closing band prints beside its caption.
    // The caption of the closing band's count.
    static QString sayiBasligi(const report::Report& r)
    {
        // Renders the whole report and searches its last page, where the summary band closes the
        // list. The first "Caption" item in a Summary band is returned, or an empty string if
        // there is none.
        const report::Document d = report::Render(r);
        for (const report::LayoutItem& it : d.find(d.pageCount(), S("Caption")))
            if (it.bandKind == report::BandKind::Summary)
                return it.text;
        return {};
    }
    static QString basilanSayi(const report::Report& r)
    {
        const report::Document d = report::Render(r);
        // The count field's name comes from ListReportBuilder. Only the first match on the last
        // page is read, empty when the band printed no count.
        const auto it = d.find(d.pageCount(), report::ListReportBuilder::lineCount());
        return it.isEmpty() ? QString() : it.first().text;
    }
    QStringList kolon(BoundQueryModel* m, const char* field)
    {
        // fetchAll comes first so rowCount covers every row, not just the first page.
        m->fetchAll();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->record(r).value(S(field)).toString();
        return out;
    }
    // The invoice numbers of the whole list, read page after page.
    static QStringList sayfaSayfaSatisNolari(BoundQueryModel* m)
    {
        // Pages are fetched one by one until the model reports no more, as a scrolling grid would.
        // This exercises the paging path that fetchAll would bypass.
        while (m->canFetchMore())
            m->fetchMore();
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << QString::number(m->record(r).value(S("SATIS_NO")).toLongLong());
        return out;
    }
    ReportMenuEnv env;
};

// Each case sets one criterion on the list and writes the same limit by hand over kTumSatislar.
// The list's row count, its server-side count and its three sums must then all match plain SQL.
TEST_F(SatisRapor, InvoiceListAndItsTotalsAgreeWithPlainSums)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        QString where; // the same limit written over the documents (X)
    };
    // Worked examples: "amounts compared exactly" keeps nets 108 (1), 150.5 (3) and 200.4 (12),
    // while 100.4 (13) falls below 100.45 and 240 exceeds 200.6. For "minimum turnover", 120.001
    // has 90+1000+3000+100.4 and 120.002 has 200+20+450 = 670, both over 500. A'%1 (150.5) and
    // 320.001 (167) stay out, and sale 4's kind X counts toward turnover.
    const QList<Case> cases{
        {"every kind ticked leaves out a counter kind outside the list",
         [](TSorgu& s) { s.SorguOzel = S("111111111111"); }, S("NOT (X.FT='B' AND X.TIP='X')")},
        {"no kind ticked lists every kind", [](TSorgu& s) { s.SorguOzel = S("000000000000"); }, S("1=1")},
        {"work-order invoices, the letterless one included", [](TSorgu& s) { s.SorguOzel = S("000000001000"); },
         S("X.FT='I'")},
        {"counter invoices and warranty invoices", [](TSorgu& s) { s.SorguOzel = S("100000000010"); },
         S("(X.FT='B' AND X.TIP='F') OR X.FT='G'")},
        {"January, its last second included",
         [](TSorgu& s) { s.SorguStrA = S("01.01.2026"); s.SorguStrB = S("31.01.2026"); },
         S("X.FATARIH>='2026-01-01' AND X.FATARIH<'2026-02-01'")},
        {"a code with a quote and a percent", [](TSorgu& s) { s.SorguSecStr = s.str3 = S("A'%1"); },
         S("X.CARIKOD='A''%1'")},
        {"amounts compared exactly", [](TSorgu& s) { s.NumMadde = 100.45; s.NumMadde2 = 200.6; },
         S("X.NETTUT>=100.45 AND X.NETTUT<=200.6")},
        {"a part in the range", [](TSorgu& s) { s.str5 = s.str6 = S("P-100"); },
         S("X.SATIS_NO IN (1, 3, 11)")},
        {"a labour line in the range", [](TSorgu& s) { s.str7 = S("RT-1"); s.str8 = S("RT-1"); },
         S("X.SATIS_NO IN (1, 11, 12)")},
        {"main group A", [](TSorgu& s) { s.str4 = S("A"); }, S("X.SATIS_NO IN (2, 4, 5, 13)")},
        {"salesperson of a line", [](TSorgu& s) { s.str1b = S("P2"); }, S("X.SATIS_NO IN (1, 5)")},
        {"account group R", [](TSorgu& s) { s.SorguSec1 = S("R"); },
         S("X.CARIKOD IN (SELECT CARI_KOD FROM CARI WHERE CARI_GRP_KOD='R')")},
        {"minimum turnover", [](TSorgu& s) { s.num1 = 500; },
         S("X.CARIKOD IN (SELECT Y.CARIKOD FROM ") + S(kTumSatislar) +
             S(" Y GROUP BY Y.CARIKOD HAVING SUM(COALESCE(Y.BRUTTUT,0)-COALESCE(Y.IND,0))>500)")},
    };
    for (const Case& c : cases) {
        // Each case starts from fresh accepted criteria, so no setting leaks from the previous
        // case.
        TSorgu s = tamam();
        c.set(s);
        auto f = SatFatListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        const QString plain = S(" FROM ") + S(kTumSatislar) + S(" X WHERE ") + c.where;
        // A case matching nothing would prove little, so each must match at least one document.
        const int n = int(sum(S("SELECT COUNT(*)") + plain));
        EXPECT_GT(n, 0) << c.name;
        EXPECT_EQ(f->rowCount(), n) << c.name;
        // The sums come back in the order the columns are requested: gross, net, then gross minus
        // discount.
        const auto t = f->model()->totals({S("BRUTTUT"), S("NETTUT"), S("ARA_TOPLAM")});
        EXPECT_EQ(t.count, n) << c.name;
        EXPECT_NEAR(t.sums.value(0), sum(S("SELECT SUM(X.BRUTTUT)") + plain), 0.005) << c.name;
        EXPECT_NEAR(t.sums.value(1), sum(S("SELECT SUM(X.NETTUT)") + plain), 0.005) << c.name;
        // ARA_TOPLAM treats a missing gross or discount as 0, as the COALESCE in the plain sum
        // does.
        EXPECT_NEAR(t.sums.value(2), sum(S("SELECT SUM(COALESCE(X.BRUTTUT,0)-COALESCE(X.IND,0))") + plain), 0.005)
            << c.name;
        // The footer label is read only after waitForFooter returns; its text must start with the
        // same count the grid holds.
        f->waitForFooter();
        EXPECT_TRUE(f->LblToplam->text().startsWith(S("Satış Sayısı : %1").arg(n))) << c.name;
    }
}

// Every order the list offers, going up and going down, read two rows a
// page as the grid scrolls: the same invoices in the same order as the whole
// list sorted at once over the documents' own tables (the list's rule: NULL
// first going up, last going down; the invoice number settles ties), with
// ties in every order's leading column and a criterion narrowing both kinds.
TEST_F(SatisRapor, PagesOfEveryOrderFollowTheWholeSortedList)
{
    // Equal amounts, days and names across both kinds, an account with no
    // card (no name) and an invoice with no due day.
    satis(7, "999.001", "F", "A007", at(2026, 1, 10), 100, 10, 18, 108);
    // Account 999.001 has no CARI row, so its name is NULL under the left join. That tests NULL
    // placement in the "Firma Adı" order.
    satis(8, "120.002", "F", "A008", at(2026, 1, 20), 500, 50, 90, 540);
    // Invoice 14 shares January 10 with sales 1 and 7, and its due date is nulled below. This
    // gives ties on the invoice day and a NULL in the due-date order.
    serfat(14, "I", "120.001", at(2026, 1, 10), 200, 0, 40, 240);
    // Kind 'E' on March 2 ties sale 6 on the day, and its 100/108 amounts tie sales 1 and 7, so
    // the amount orders meet ties across both kinds.
    serfat(15, "E", "999.001", at(2026, 3, 2), 100, 10, 18, 108);
    db.exec(S("UPDATE SERFAT SET VADE_TRH = NULL WHERE SATIS_NO = 14"));
    // Only PostgreSQL gets NULLS FIRST/LAST written out. On the other backends the plain ASC/DESC
    // placement is taken as already matching the list's rule.
    const bool pg = db.backend() == Backend::PostgreSQL;
    // The documents as the list should see them: counter sales without kind X, and SERFAT rows
    // with a NULL TURU read as 'F'. They are joined to CARI for the name order.
    const QString belgeler =
        S("(SELECT SATIS_NO, CARIKOD, FATARIH, VADETRH, TIP, FATIRSNO, BRUTTUT, NETTUT FROM SATIS WHERE TIP <> 'X'"
          " UNION ALL SELECT SATIS_NO, CARI_KOD, TARIH, VADE_TRH, COALESCE(TURU, 'F'), FAT_NO, BRUT_TUTAR, NET_TUTAR"
          " FROM SERFAT) X LEFT OUTER JOIN CARI C ON (C.CARI_KOD = X.CARIKOD)");
    // Maps each radio caption to the columns it sorts by. "Tip/Belge No" sorts by kind and then
    // document number.
    const QMap<QString, QStringList> kolonlar{
        {S("Cari Kodu"), {S("X.CARIKOD")}},  {S("Firma Adı"), {S("C.FIRMA_ADI")}},
        {S("Vade Tarihi"), {S("X.VADETRH")}}, {S("Fatura Tarihi"), {S("X.FATARIH")}},
        {S("Net Toplamı"), {S("X.NETTUT")}},  {S("Brüt Toplamı"), {S("X.BRUTTUT")}},
        {S("Tip/Belge No"), {S("X.TIP"), S("X.FATIRSNO")}}};
    // Builds the whole expected order in one statement. Every column follows the chosen direction,
    // and the invoice number, in that same direction, settles remaining ties.
    const auto beklenen = [&](const QString& ad, bool artan) {
        QStringList sira;
        for (const QString& kolon : kolonlar.value(ad)) {
            // Names order by the Turkish alphabet, as the list orders them.
            const QString k = kolon == S("C.FIRMA_ADI") ? db.dialect().turkishOrderExpr(kolon) : kolon;
            sira << (pg ? k + (artan ? S(" ASC NULLS FIRST") : S(" DESC NULLS LAST")) : k + (artan ? S(" ASC") : S(" DESC")));
        }
        sira << (artan ? S("X.SATIS_NO ASC") : S("X.SATIS_NO DESC"));
        Query q(db, S("SELECT X.SATIS_NO FROM ") + belgeler + S(" ORDER BY ") + sira.join(S(", ")));
        q.exec();
        QStringList out;
        while (q.next())
            out << QString::number(q.value(0).toLongLong());
        return out;
    };
    // Twelve documents are listed: the nine seeded plus 7, 8, 14 and 15, less sale 4 of kind X.
    TSorgu s = tamam();
    s.SorguOzel = S("111111111111"); // every kind ticked: the counter kind X stays out
    auto f = SatFatListesi(env, s);
    ASSERT_TRUE(f);
    // Pages of two rows make every order cross several page boundaries, several of them inside a
    // tie.
    f->model()->setPageSize(2);
    f->show();
    f->open();
    for (const bool artan : {true, false}) {
        // The direction box is clicked only when it differs, since each click toggles it.
        if (f->CbArtan->isChecked() != artan)
            f->CbArtan->click();
        for (const auto& [ad, satir] : SatFatSiralamalari(artan)) {
            SCOPED_TRACE((ad + (artan ? S(" artan") : S(" azalan"))).toStdString());
            QRadioButton* secim = nullptr;
            for (QRadioButton* rb : f->findChildren<QRadioButton*>())
                if (rb->text() == ad)
                    secim = rb;
            ASSERT_TRUE(secim);
            // Clicking the radio is what makes the list requery. orderName must then report the
            // same caption.
            secim->click();
            EXPECT_EQ(f->orderName(), ad);
            BoundQueryModel* m = f->model();
            // Right after the click only the first page is loaded, so rowCount equals the page
            // size of 2. Paging must be keyset based for the following pages to continue from the
            // last row seen.
            EXPECT_TRUE(m->isKeyset());
            EXPECT_EQ(m->rowCount(), 2);
            EXPECT_EQ(sayfaSayfaSatisNolari(m), beklenen(ad, artan));
            f->waitForFooter();
            // The footer count stays at 12 in every order, since sorting must neither add nor drop
            // documents.
            EXPECT_TRUE(f->LblToplam->text().startsWith(S("Satış Sayısı : 12"))) << f->LblToplam->text().toStdString();
        }
    }
}

// A range of invoice days, wide or narrow against the days the sales span
// (a wide one is read from the account index, a narrow one from the day
// index): in pages of two rows, in the account order and the day order both
// ways, the same invoices in the same order as the whole list sorted at once
// over the documents' own tables, and the same totals.
TEST_F(SatisRapor, ARangeOfDaysListsTheSameInvoicesWhetherWideOrNarrow)
{
    // More days on both kinds, so that a day is a narrow share of the span.
    satis(7, "120.002", "F", "A007", at(2026, 6, 30), 70, 0, 14, 84);
    // A second document on January 10, so the narrow one-day case has two invoices that tie on the
    // day.
    serfat(14, "I", "120.001", at(2026, 1, 10), 200, 0, 40, 240);
    // 23:59:59 on December 31 tests that the year's last second is inside both "the whole year"
    // and "the last day".
    serfat(15, "E", "A'%1", at(2026, 12, 31, 23, 59, 59), 100, 10, 18, 108);
    struct Case {
        const char* ad;
        const char* bas;
        const char* son;
        bool genis;
        const char* where; // the same days written over the documents (X)
    };
    const QList<Case> cases{
        {"the whole year", "01.01.2026", "31.12.2026", true, "X.FATARIH>='2026-01-01' AND X.FATARIH<'2027-01-01'"},
        {"January, its last second included", "01.01.2026", "31.01.2026", true,
         "X.FATARIH>='2026-01-01' AND X.FATARIH<'2026-02-01'"},
        {"from March on", "01.03.2026", "", true, "X.FATARIH>='2026-03-01'"},
        {"up to February", "", "28.02.2026", true, "X.FATARIH<'2026-03-01'"},
        {"one day of two invoices", "10.01.2026", "10.01.2026", false,
         "X.FATARIH>='2026-01-10' AND X.FATARIH<'2026-01-11'"},
        {"one day", "02.03.2026", "02.03.2026", false, "X.FATARIH>='2026-03-02' AND X.FATARIH<'2026-03-03'"},
        {"the last day, its last second", "31.12.2026", "31.12.2026", false,
         "X.FATARIH>='2026-12-31' AND X.FATARIH<'2027-01-01'"},
    };
    const bool pg = db.backend() == Backend::PostgreSQL;
    const QString belgeler = S("(SELECT SATIS_NO, CARIKOD, FATARIH, NETTUT FROM SATIS WHERE TIP <> 'X'"
                               " UNION ALL SELECT SATIS_NO, CARI_KOD, TARIH, NET_TUTAR FROM SERFAT) X");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        TSorgu s = tamam();
        s.SorguOzel = S("111111111111"); // the counter kind X stays out
        s.SorguStrA = S(c.bas);
        s.SorguStrB = S(c.son);
        SatFatKriter k;
        QString hata;
        // The criteria are read and planned here only to check which plan was chosen. The list
        // below reads its own criteria from s.
        ASSERT_TRUE(SatFatKriterOku(s, &k, &hata)) << hata.toStdString();
        // Planning sets genisFatAraligi for a range wide against the sales' span and leaves it
        // empty for a single day. Each case states which outcome it expects.
        SatFatPlanla(db, &k);
        EXPECT_EQ(k.genisFatAraligi.has_value(), c.genis);
        const QString kosul = S(" WHERE ") + S(c.where);
        auto f = SatFatListesi(env, s);
        ASSERT_TRUE(f);
        f->model()->setPageSize(2);
        f->show();
        f->open();
        for (const bool artan : {true, false}) {
            if (f->CbArtan->isChecked() != artan)
                f->CbArtan->click();
            // Only the account and the invoice-day orders are checked here.
            for (const auto& [ad, kolon] : {std::pair{"Cari Kodu", "X.CARIKOD"}, std::pair{"Fatura Tarihi", "X.FATARIH"}}) {
                SCOPED_TRACE(std::string(ad) + (artan ? " artan" : " azalan"));
                for (QRadioButton* rb : f->findChildren<QRadioButton*>())
                    if (rb->text() == S(ad))
                        rb->click();
                ASSERT_EQ(f->orderName(), S(ad));
                // Same direction and NULL rule as the previous test; the invoice number again
                // breaks ties.
                const QString yon = artan ? (pg ? S(" ASC NULLS FIRST") : S(" ASC")) : (pg ? S(" DESC NULLS LAST") : S(" DESC"));
                Query q(db, S("SELECT X.SATIS_NO FROM ") + belgeler + kosul + S(" ORDER BY ") + S(kolon) + yon +
                                S(", X.SATIS_NO") + (artan ? S(" ASC") : S(" DESC")));
                q.exec();
                QStringList beklenen;
                while (q.next())
                    beklenen << QString::number(q.value(0).toLongLong());
                // The expected result is released before the list's model runs its own queries on
                // the same database.
                q.finish();
                // Each range must match something, or the order comparison would be empty.
                EXPECT_FALSE(beklenen.isEmpty());
                BoundQueryModel* m = f->model();
                EXPECT_EQ(sayfaSayfaSatisNolari(m), beklenen);
                const auto t = m->totals({S("NETTUT")});
                EXPECT_EQ(t.count, beklenen.size());
                // The count and the net sum must also agree in both orders, since a range read
                // through either index must give the same documents.
                EXPECT_NEAR(t.sums.value(0), sum(S("SELECT SUM(X.NETTUT) FROM ") + belgeler + kosul), 0.005);
            }
        }
        // Each list's footer is awaited before the next case builds a new list.
        f->waitForFooter();
    }
}

TEST_F(SatisRapor, HiddenAccountGroupsStayOutOfListAndTotals)
{
    // Group T holds only 320.001, whose one document is invoice 12.
    OturumGizliGruplari() = QStringList{S("T")};
    auto f = SatFatListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    EXPECT_FALSE(kolon(f->model(), "SATIS_NO").contains(S("12")));
    // Nine documents, sale 4 included since the kinds are left untouched, less invoice 12 gives 8.
    EXPECT_EQ(f->model()->totals({S("NETTUT")}).count, 8);
}

// Each case names an invoice and the lines its line criteria should leave under it. Making that
// invoice current in the grid is what fills kalemler().
TEST_F(SatisRapor, LineCriteriaChooseTheLinesShownUnderEachInvoice)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        double satisNo;
        QStringList codes;
    };
    const QList<Case> cases{
        {"no line criteria", [](TSorgu&) {}, 1, {S("P-100"), S("RT-1")}},
        {"a stock group shows its parts only", [](TSorgu& s) { s.str2a = S("G1"); }, 1, {S("P-100")}},
        {"a stock group of a work-order invoice", [](TSorgu& s) { s.str2a = S("G1"); }, 11, {S("P-100")}},
        {"parts and labour ranges show both kinds",
         [](TSorgu& s) { s.str5 = s.str6 = S("P-100"); s.str7 = s.str8 = S("RT-1"); }, 11, {S("P-100"), S("RT-1")}},
        {"a labour range alone", [](TSorgu& s) { s.str7 = S("RT-1"); }, 11, {S("RT-1")}},
        {"a line's salesperson", [](TSorgu& s) { s.str1b = S("P2"); }, 1, {S("RT-1")}},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        auto f = SatFatListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        // All rows are fetched so that the search below finds the invoice wherever it lies.
        f->model()->fetchAll();
        int row = -1;
        for (int r = 0; r < f->model()->rowCount(); ++r)
            if (f->model()->record(r).value(S("SATIS_NO")).toDouble() == c.satisNo)
                row = r;
        ASSERT_GE(row, 0) << c.name;
        // Setting the current index drives kalemler() to the lines of that invoice.
        f->Grid->setCurrentIndex(f->model()->index(row, 0));
        EXPECT_EQ(kolon(f->kalemler(), "STOK_KODU"), c.codes) << c.name;
    }
    // A stock group alone still lists every invoice.
    TSorgu s = tamam();
    s.str2a = S("G1");
    auto f = SatFatListesi(env, s);
    f->open();
    // A stock group narrows only the lines under each invoice, not the invoices themselves: all
    // nine stay. A part range, by contrast, narrows the invoice list too.
    EXPECT_EQ(f->model()->totals({S("NETTUT")}).count, 9);
}

// A part line's cost is the cost price it was sold at; a line saved before
// that was kept counts at the part's cost price now.
TEST_F(SatisRapor, LineCostAndProfitComeFromTheCostTheLineWasSoldAtElseThePartsCostPrice)
{
    // Only these two lines get a stored cost, so every other part line falls back to its card
    // cost.
    db.exec(S("UPDATE SATISAYR SET MALIYET_FYT_TL = 50 WHERE SATIS_NO = 1 AND SIRANO = 1"));
    db.exec(S("UPDATE SERFATDT SET MALIYET_FYT_TL = 4 WHERE SATIS_NO = 11 AND SIRA = 1"));
    Query q(db, S("SELECT SATIS_NO, SIRANO, MALIYET_FYT FROM V_SATISAYR_2 ORDER BY SATIS_NO, SIRANO"));
    q.exec();
    QMap<QString, double> cost;
    while (q.next())
        cost.insert(S("%1/%2").arg(q.value(0).toInt()).arg(q.value(1).toInt()), q.value(2).toDouble());
    EXPECT_DOUBLE_EQ(cost.value(S("1/1")), 2 * 50.0);  // two parts sold at a cost of 50 (the card says 10)
    EXPECT_DOUBLE_EQ(cost.value(S("1/2")), 0.0);       // labour
    EXPECT_DOUBLE_EQ(cost.value(S("11/1")), 1 * 4.0);  // a work-order invoice's part sold at 4
    EXPECT_DOUBLE_EQ(cost.value(S("5/1")), 15 * 50.0); // saved before: the card's cost
}

TEST_F(SatisRapor, EmptyResultsAndBadCriteriaShowAMessage)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        QString message;
    };
    const QList<Case> cases{
        {"a range no single line lies in", [](TSorgu& s) { s.str5 = S("M"); s.str6 = S("N"); },
         S("Verilen Sınırlara Dahil Satış Faturası Bilgisi Yok")},
        {"a year without sales", [](TSorgu& s) { s.SorguStrA = S("01.01.2030"); },
         S("Verilen Sınırlara Dahil Satış Faturası Bilgisi Yok")},
        {"from after to", [](TSorgu& s) { s.SorguStrA = S("01.02.2026"); s.SorguStrB = S("31.01.2026"); },
         S("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
        {"no such day", [](TSorgu& s) { s.SorguStrX = S("30.02.2026"); }, S("Geçerli bir tarih giriniz: 30.02.2026")},
        {"an amount range upside down", [](TSorgu& s) { s.NumMadde = 300; s.NumMadde2 = 100; },
         S("Tutar aralığının başı sonundan büyük olamaz.")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        // Messages are cleared first so that each case sees only what its own call showed.
        messages.clear();
        SatFatListele(env, s);
        // Exactly one message per case: the list opens for none of them.
        EXPECT_EQ(messages.texts(), QStringList{c.message}) << c.name;
    }
}

TEST_F(SatisRapor, PrintedListsSumWhatTheListShows)
{
    TSorgu s = tamam();
    s.SorguStrA = S("01.01.2026");
    s.SorguStrB = S("31.01.2026");
    SatFatKriter k;
    QString hata;
    // January covers sales 1 and 2 and work-order invoice 11.
    ASSERT_TRUE(SatFatKriterOku(s, &k, &hata));
    int rows = 0;
    QVariantMap binds;
    // One printed line per shown invoice line.
    Query q(db, SatFatUrunSql(k, &binds));
    q.bindAll(binds).exec();
    double kdv = 0;
    while (q.next()) {
        ++rows;
        kdv += q.value(S("KDV_TUT")).toDouble();
    }
    // Worked example: sales 1 and 2 have 2 + 1 lines and invoice 11 has 2, so 5 lines.
    EXPECT_EQ(rows, int(sum(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO IN (1, 2)") )) +
                        int(sum(S("SELECT COUNT(*) FROM SERFATDT WHERE SATIS_NO = 11"))));
    // Worked example: 90×20% + 10×20% + 200×20% on the sales and 100×20% + 350×20% on invoice 11
    // give 18 + 2 + 40 + 20 + 70 = 150.
    EXPECT_NEAR(kdv, sum(S("SELECT SUM(GER_TUT*KDV/100) FROM SATISAYR WHERE SATIS_NO IN (1, 2)")) +
                         sum(S("SELECT SUM(GER_TUT*KDV/100) FROM SERFATDT WHERE SATIS_NO = 11")),
                0.005);
    // Each print style must render at least one page for the January criteria.
    for (SatFatDokum d : {SatFatDokum::Ozet, SatFatDokum::UrunCari, SatFatDokum::Detayli}) {
        const report::Document doc = report::Render(SatFatRaporu(db, k, d, false, env));
        EXPECT_GE(doc.pageCount(), 1);
    }
    // "Satış Sayısı" counts January's invoices of both kinds, "Kalem Sayısı"
    // their lines.
    EXPECT_EQ(basilanSayi(SatFatRaporu(db, k, SatFatDokum::Ozet, false, env)), S("3"));
    EXPECT_EQ(basilanSayi(SatFatRaporu(db, k, SatFatDokum::UrunCari, false, env)), QString::number(rows));
    EXPECT_EQ(sayiBasligi(SatFatRaporu(db, k, SatFatDokum::Ozet, false, env)), S("Satış Sayısı"));
    EXPECT_EQ(sayiBasligi(SatFatRaporu(db, k, SatFatDokum::UrunCari, false, env)), S("Kalem Sayısı"));
}

// The closing bands name their sums; the product report also sums each
// line with its VAT ("Genel Toplam").
TEST_F(SatisRapor, ClosingBandsNameTheirSumsAndTheProductReportItsGrossTotal)
{
    TSorgu s = tamam();
    s.SorguStrA = S("01.01.2026");
    s.SorguStrB = S("31.01.2026");
    SatFatKriter k;
    QString hata;
    ASSERT_TRUE(SatFatKriterOku(s, &k, &hata));
    // The invoices of January across both kinds, read through V_SATIS for the summary print's
    // sums.
    const QString faturalar = S(" WHERE SATIS_NO IN (1, 2, 11)");
    // The lines of both kinds under one alias, for the product print's line sums.
    const QString satirlar = S("(SELECT SATIS_NO, GER_TUT, KDV FROM SATISAYR UNION ALL SELECT SATIS_NO, GER_TUT, KDV"
                               " FROM SERFATDT) L WHERE SATIS_NO IN (1, 2, 11)");
    struct Case {
        SatFatDokum dokum;
        const char* alan;
        const char* baslik;
        QString sql;
    };
    const QList<Case> cases{
        {SatFatDokum::Ozet, "BRUTTUT", "Brüt Toplam", S("SELECT SUM(BRUTTUT) FROM V_SATIS") + faturalar},
        {SatFatDokum::Ozet, "INDIRIM", "İskonto Tutar", S("SELECT SUM(INDIRIM) FROM V_SATIS") + faturalar},
        {SatFatDokum::Ozet, "ARA_TOPLAM", "Ara Toplam", S("SELECT SUM(ARA_TOPLAM) FROM V_SATIS") + faturalar},
        {SatFatDokum::Ozet, "KDVTUT", "KDV Toplam", S("SELECT SUM(KDVTUT) FROM V_SATIS") + faturalar},
        {SatFatDokum::Ozet, "NETTUT", "Genel Toplam", S("SELECT SUM(NETTUT) FROM V_SATIS") + faturalar},
        {SatFatDokum::UrunCari, "GER_TUT", "Ara Toplam", S("SELECT SUM(GER_TUT) FROM ") + satirlar},
        {SatFatDokum::UrunCari, "KDV_TUT", "KDV Tutar", S("SELECT SUM(GER_TUT*KDV/100) FROM ") + satirlar},
        {SatFatDokum::UrunCari, "GENEL_TUT", "Genel Toplam", S("SELECT SUM(GER_TUT*(100+KDV)/100) FROM ") + satirlar},
    };
    for (const Case& c : cases) {
        const auto [baslik, toplam] =
            KapanisToplami(report::Render(SatFatRaporu(db, k, c.dokum, false, env)), S(c.alan));
        EXPECT_EQ(baslik, S(c.baslik));
        // The printed sum must equal the plain sum formatted the way the print formats money.
        EXPECT_EQ(toplam, FormatMoney(sum(c.sql), S(",0.00"))) << c.baslik;
    }
}

// The product and detailed reports print the lines in the order chosen for
// the list; the detailed report in the document currency heads each invoice
// in that currency; each heading line of a date range stands only when the
// range's end is given, the product report's heading holds both as typed.
TEST_F(SatisRapor, LineReportsFollowTheListsOrderCurrencyAndHeadings)
{
    TSorgu s = tamam();
    s.SorguStrA = S("01.01.2026");
    SatFatKriter k;
    QString hata;
    // With only a start date the list heading stays empty. The product heading still holds both
    // ranges, the missing ends left blank after the dashes.
    ASSERT_TRUE(SatFatKriterOku(s, &k, &hata));
    EXPECT_EQ(k.baslik, QString());
    EXPECT_EQ(k.urunBaslik, S("Fatura Trh.Aralığı:01.01.2026-\nVade Trh.Aralığı:-"));
    s.SorguStrB = S("31.12.2026");
    s.SorguStrY = S("31.12.2026");
    ASSERT_TRUE(SatFatKriterOku(s, &k, &hata));
    // Both heading lines are present once their ends are given. The due range has no start, so it
    // reads "-31.12.2026".
    EXPECT_EQ(k.baslik, S("Fatura Trh.Aralığı:01.01.2026-31.12.2026\nVade Trh.Aralığı:-31.12.2026"));

    // For every descending order the list offers, the product print must give its invoices in the
    // list's own order.
    for (const auto& [ad, sira] : SatFatSiralamalari(false)) {
        QVariantMap b;
        const QStringList liste = [&] {
            Query q(db, SatFatSql(k, sira, &b));
            q.bindAll(b).exec();
            QStringList out;
            while (q.next())
                out << q.value(S("FATIRSNO")).toString();
            return out;
        }();
        QStringList basilan;
        const report::Document d = report::Render(SatFatRaporu(db, k, SatFatDokum::UrunCari, false, env, sira));
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, S("FATIRSNO")))
                if (it.bandKind == report::BandKind::Detail && (basilan.isEmpty() || basilan.last() != it.text))
                    basilan << it.text;
        QStringList beklenen;
        // Invoices that printed no lines are dropped from the list's order before the comparison.
        for (const QString& no : liste)
            if (basilan.contains(no))
                beklenen << no;
        EXPECT_EQ(basilan, beklenen) << ad.toStdString();
    }

    // The detailed print with the currency flag set heads each invoice in its own currency; A005
    // is the dollar invoice.
    const report::Document d = report::Render(SatFatRaporu(db, k, SatFatDokum::Detayli, true, env));
    QString dolarli;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const QString& t : d.texts(p))
            if (t.contains(S("A005")))
                dolarli = t;
    // 3000 TL at 30: 100 dollars before VAT, 20 of VAT.
    EXPECT_TRUE(dolarli.contains(S("Brüt Tutar: 100,00"))) << dolarli.toStdString();
    EXPECT_TRUE(dolarli.contains(S("Kdv Tutar: 20,00"))) << dolarli.toStdString();
}

// "Özel Kod 1/2/3" offer the account special codes of their own number.
TEST_F(SatisRapor, SpecialCodesArePickedFromTheirOwnLists)
{
    // Special codes of numbers 1, 2 and 3. Each combo must offer only its own number's codes,
    // after an empty first item.
    db.exec(S("INSERT INTO CARIG (CG_NO, CG_KOD) VALUES (1, 'BAYİ'), (1, 'FİLO'), (2, 'EGE'), (3, 'VIP')"));
    TSorgu s = tamam();
    TFormSatFatSor dlg(env, s);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    const auto kodlar = [](QComboBox* c) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemData(i).toString();
        return out;
    };
    EXPECT_EQ(kodlar(dlg.LCOzel[0]), (QStringList{QString(), S("BAYİ"), S("FİLO")}));
    EXPECT_EQ(kodlar(dlg.LCOzel[1]), (QStringList{QString(), S("EGE")}));
    EXPECT_EQ(kodlar(dlg.LCOzel[2]), (QStringList{QString(), S("VIP")}));
    dlg.LCOzel[0]->setFocus();
    // Two steps down from the empty item select "FİLO", the second code of number 1.
    QTest::keyClick(dlg.LCOzel[0], Qt::Key_Down);
    QTest::keyClick(dlg.LCOzel[0], Qt::Key_Down);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(s.ozelkod1, S("FİLO"));
    // An untouched combo leaves its code empty.
    EXPECT_EQ(s.ozelkod2, QString());
}

// ---------------------------------------------------------------------------

class BordroListe : public SatisRapor {
protected:
    void SetUp() override
    {
        SatisRapor::SetUp();
        // Slip 1 of kind "0" for account 120.001, with two cards below.
        bordro(1, "0", nullptr, "120.001", nullptr, at(2026, 1, 5), at(2026, 3, 1), 1500);
        // No account but operation "3": the party column names the operation instead. 23:59:59.500
        // on January 31 again tests the month's last second.
        bordro(2, "4", "3", nullptr, nullptr, at(2026, 1, 31, 23, 59, 59, 500), at(2026, 2, 1), 700);
        // An account with a bank account number: the party text appends it as "(TR12 No.lu)".
        bordro(3, "2", nullptr, "A'%1", "TR12", at(2026, 2, 10), at(2026, 4, 1), 250.25);
        // An empty account string, unlike the NULL of slip 2. It is still named by its operation,
        // and the hidden-group filter keeps it.
        bordro(4, "R", "9", "", nullptr, at(2026, 3, 1), at(2026, 5, 1), 90);
        // Account 320.001 is in group T, so hiding T drops this slip only.
        bordro(5, "6", nullptr, "320.001", nullptr, at(2026, 3, 5), at(2026, 6, 1), 400);
        kart(101, "120.001", "SR-1", "Ali");
        kart(102, "120.001", "SR-2", "Veli");
        kart(103, "A'%1", "SR-3", "Can");
        kalem(1, 101, 1000);
        kalem(1, 102, 500);
        kalem(2, 101, 700);
        kalem(3, 103, 250.25);
    }
    void bordro(double no, const char* tur, const char* is, const char* cari, const char* hsp, const QDateTime& t,
                const QDateTime& vade, double tutar)
    {
        // Turns a null pointer into a typed NULL string, so the column holds NULL rather than an
        // empty text.
        const auto v = [](const char* x) { return x ? QVariant(S(x)) : QVariant(QMetaType(QMetaType::QString)); };
        db.exec(S("INSERT INTO CSBORDRO (BORDRONO, B_TUR, IS_TUR, B_CARIKOD, B_HSPNO, BORDROTRH, ORTVADE, TUTAR_T)"
                  " VALUES (:N, :T, :I, :C, :H, :D, :V, :TT)"),
                {{S("N"), no}, {S("T"), S(tur)}, {S("I"), v(is)}, {S("C"), v(cari)}, {S("H"), v(hsp)},
                 {S("D"), t}, {S("V"), vade}, {S("TT"), tutar}});
    }
    void kart(double no, const char* cari, const char* seri, const char* borclu)
    {
        // Every card is a 'Ç' of owner 'M'; only the account, serial and debtor differ.
        db.exec(S("INSERT INTO CSKART (PORTFOYNO, CS_TIP, SAHIP, CARIKOD, SERI_NO, BORCLUSU) VALUES"
                  " (:N, 'Ç', 'M', :C, :S, :B)"),
                {{S("N"), no}, {S("C"), S(cari)}, {S("S"), S(seri)}, {S("B"), S(borclu)}});
    }
    void kalem(double bordro, double portfoy, double tutar)
    {
        // All cards on the slips fall due on March 1; only their slip, card and amount differ.
        db.exec(S("INSERT INTO CSBORAYR (BORDRONO, PORTFOYNO, TUTAR, VADETARIH) VALUES (:B, :P, :T, :V)"),
                {{S("B"), bordro}, {S("P"), portfoy}, {S("T"), tutar}, {S("V"), at(2026, 3, 1)}});
    }
};

// Case table for the party text. "3X" gives the same text as "3", kinds "L" and "5" without an
// account give an empty text, and an account wins over any operation.
TEST_F(BordroListe, PartyColumnNamesTheAccountOrTheOperation)
{
    struct Case {
        const char *tur, *is, *cari, *hsp, *text;
    };
    const Case cases[] = {
        {"0", "", "120.001", "", "120.001"},
        {"2", "", "A'%1", "TR12", "A'%1(TR12 No.lu)"},
        {"4", "3", "", "", "Bankada Karşılıksız M.Çeki İşlem Bordrosu"},
        {"4", "3X", "", "", "Bankada Karşılıksız M.Çeki İşlem Bordrosu"},
        {"R", "9", "", "", "Tahsil Edilemeyen Firamamız Senedi İşlem Bordrosu"},
        {"L", "Y", "", "", ""},
        {"5", "", "", "", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BordroTarafMetni(S(c.tur), S(c.is), S(c.cari), S(c.hsp)), S(c.text)) << c.tur << c.is;
    // The server writes the same text into the list.
    auto f = CSBordroListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    EXPECT_EQ(kolon(f->model(), "CARI_TARAF"),
              (QStringList{S("120.001"), S("Bankada Karşılıksız M.Çeki İşlem Bordrosu"), S("A'%1(TR12 No.lu)"),
                           S("Tahsil Edilemeyen Firamamız Senedi İşlem Bordrosu"), S("320.001")}));
    // Slip 2 is of kind "4", whose operation name is checked here.
    EXPECT_EQ(kolon(f->model(), "ISLEM_TURU").at(1), S("Müşteri Çek İşlemleri"));
}

TEST_F(BordroListe, CriteriaReachTheListAndItsTotal)
{
    struct Case {
        const char* name;
        std::function<void(TSorgu&)> set;
        QString where;
    };
    const QList<Case> cases{
        {"everything", [](TSorgu&) {}, S("1=1")},
        {"January, its last second included",
         [](TSorgu& s) { s.SorguStrA = S("01.01.2026"); s.SorguStrB = S("31.01.2026"); },
         S("BORDROTRH>='2026-01-01' AND BORDROTRH<'2026-02-01'")},
        {"average due dates", [](TSorgu& s) { s.SorguStrX = S("01.03.2026"); s.SorguStrY = S("30.04.2026"); },
         S("ORTVADE>='2026-03-01' AND ORTVADE<'2026-05-01'")},
        {"a code with a quote and a percent", [](TSorgu& s) { s.str1 = s.str2 = S("A'%1"); }, S("B_CARIKOD='A''%1'")},
        {"customer cheque operations (item 5)", [](TSorgu& s) { s.SorguSecLInt1 = 5; }, S("B_TUR='4'")},
        {"own note operations (item 12)", [](TSorgu& s) { s.SorguSecLInt1 = 12; }, S("B_TUR='R'")},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        auto f = CSBordroListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        const QString plain = S(" FROM CSBORDRO WHERE ") + c.where;
        const int n = int(sum(S("SELECT COUNT(*)") + plain));
        EXPECT_GT(n, 0) << c.name;
        const auto t = f->model()->totals({S("TUTAR_T")});
        EXPECT_EQ(t.count, n) << c.name;
        EXPECT_NEAR(t.sums.value(0), sum(S("SELECT SUM(TUTAR_T)") + plain), 0.005) << c.name;
    }
    // The hidden groups leave out slips of such accounts, not slips without one.
    OturumGizliGruplari() = QStringList{S("T")};
    auto f = CSBordroListesi(env, tamam());
    f->open();
    EXPECT_EQ(f->model()->totals({S("TUTAR_T")}).count, 4);
    // Nothing matches: the message and no list.
    TSorgu s = tamam();
    // No slip lies in 2030, so the list must not open and must show the message instead.
    s.SorguStrA = S("01.01.2030");
    messages.clear();
    CSBordroListele(env, s);
    EXPECT_EQ(messages.texts(), QStringList{S("Hareket Bilgisi Yok")});
}

TEST_F(BordroListe, LinesOfTheCurrentSlipAndTheDetailedPrint)
{
    auto f = CSBordroListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    // The first row is slip 1, whose two cards carry SR-1 and SR-2.
    f->Grid->setCurrentIndex(f->model()->index(0, 0));
    EXPECT_EQ(kolon(f->kalemler(), "SERI_NO"), (QStringList{S("SR-1"), S("SR-2")}));
    CSBordroKriter k;
    QString hata;
    // Criteria read from untouched settings print every slip, both in summary and in detail.
    ASSERT_TRUE(CSBordroKriterOku(tamam(), &k, &hata));
    const report::Document ozet = report::Render(CSBordroRaporu(db, k, false, env));
    const report::Document ayrinti = report::Render(CSBordroRaporu(db, k, true, env));
    EXPECT_GE(ozet.pageCount(), 1);
    EXPECT_GE(ayrinti.pageCount(), 1);
}

// ---------------------------------------------------------------------------

class AlisListe : public SatisRapor {
protected:
    void SetUp() override
    {
        SatisRapor::SetUp();
        // Two orders of types 'S' and 'A'. Purchase lines link to them by SIP_NO, and the
        // order-type case expects only purchase 1, whose line refers to order 500.
        db.exec(S("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TURU) VALUES (500, 'S'), (501, 'A')"));
        // Invoice day and waybill day differ, so each date criterion can be told apart from the
        // other.
        alis(1, "F", "120.001", at(2026, 1, 10), at(2026, 1, 8), 100, 10, 18, 108);
        // Again the last half-second of January, for the January invoice range.
        alis(2, "İ", "320.001", at(2026, 1, 31, 23, 59, 59, 500), at(2026, 1, 31), 200, 0, 40, 240);
        alis(3, "A", "A'%1", at(2026, 2, 15), at(2026, 2, 1), 50.5, 0, 0, 50.5);
        // Kind "X" here too is listed when no kind is ticked, as the first case expects.
        alis(4, "X", "120.002", at(2026, 3, 1), at(2026, 3, 1), 70, 0, 14, 84);
        alisSatir(1, 1, "P", "P-100", 90, 500);
        alisSatir(1, 2, "I", "RT-1", 10, 0);
        alisSatir(2, 1, "P", "P-900", 200, 501);
        alisSatir(3, 1, "P", "P-100", 50.5, 0);
        alisSatir(4, 1, "P", "Z-9", 70, 0);
    }
    void alis(double no, const char* tip, const char* cari, const QDateTime& fat, const QDateTime& irs, double brut,
              double isk, double kdv, double net)
    {
        // FATIRSNO becomes "AL" plus the number, which the detail print's headings show, and the
        // due date is 60 days after the invoice.
        db.exec(S("INSERT INTO ALIS (ALIS_NO, TIP, CARIKOD, FATIRSNO, FATARIH, IRSTARIH, VADETRH, BRUTTUT, INR_YUZD,"
                  " KDVTUT, NETTUT) VALUES (:N, :T, :C, :F, :D, :I, :V, :B, :IS, :K, :NT)"),
                {{S("N"), no}, {S("T"), S(tip)}, {S("C"), S(cari)}, {S("F"), S("AL%1").arg(no)}, {S("D"), fat},
                 {S("I"), irs}, {S("V"), fat.addDays(60)}, {S("B"), brut}, {S("IS"), isk}, {S("K"), kdv},
                 {S("NT"), net}});
    }
    void alisSatir(double no, int sira, const char* tip, const char* kod, double tutar, double sip)
    {
        // Quantity 1 and VAT 20 on every line, with FIYAT_TL equal to the amount.
        db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_KODU, STOK_ADI, MIKTAR, FIYAT_TL, GER_TUT, KDV,"
                  " SIP_NO) VALUES (:N, :S, :T, :K, :K, 1, :G, :G, 20, :SP)"),
                {{S("N"), no}, {S("S"), sira}, {S("T"), S(tip)}, {S("K"), S(kod)}, {S("G"), tutar},
                 {S("SP"), sip > 0 ? QVariant(sip) : QVariant(QMetaType(QMetaType::Double))}});
    }
};

TEST_F(AlisListe, DocumentAndLineListsAgreeWithPlainSums)
{
    struct Case {
        const char* name;
        int mode;
        std::function<void(TSorgu&)> set;
        QString from; // the rows the list must hold, as plain SQL
        const char* amount;
    };
    // Dates are passed as the start of each day; a range's last day must still include everything
    // on that day.
    const auto gun = [](int y, int m, int d) { return QDate(y, m, d).startOfDay(); };
    // "waybill dates" up to March 1 must include purchase 4's waybill on March 1, hence the plain
    // bound "< 2026-03-02".
    const QList<Case> cases{
        {"no kind ticked lists every kind", 0, [](TSorgu&) {}, S("ALIS"), "NETTUT"},
        {"invoices and waybills", 0, [](TSorgu& s) { s.SorguOzel = S("110000"); }, S("ALIS WHERE TIP IN ('F','İ')"),
         "NETTUT"},
        {"January invoices, the last second included", 0,
         [&](TSorgu& s) { s.trh1 = gun(2026, 1, 1); s.trh2 = gun(2026, 1, 31); },
         S("ALIS WHERE FATARIH>='2026-01-01' AND FATARIH<'2026-02-01'"), "NETTUT"},
        {"waybill dates", 0, [&](TSorgu& s) { s.trh3 = gun(2026, 2, 1); s.trh4 = gun(2026, 3, 1); },
         S("ALIS WHERE IRSTARIH>='2026-02-01' AND IRSTARIH<'2026-03-02'"), "NETTUT"},
        {"a code with a quote and a percent", 0, [](TSorgu& s) { s.SorguSecStr = s.str7 = S("A'%1"); },
         S("ALIS WHERE CARIKOD='A''%1'"), "NETTUT"},
        {"an order type", 0, [](TSorgu& s) { s.SorguStrP = S("S"); }, S("ALIS WHERE ALIS_NO=1"), "NETTUT"},
        {"a part in the range", 0, [](TSorgu& s) { s.str1 = s.str3 = S("P-100"); }, S("ALIS WHERE ALIS_NO IN (1, 3)"),
         "NETTUT"},
        {"lines: a part range shows part lines in it", 1, [](TSorgu& s) { s.str1 = s.str3 = S("P-100"); },
         S("ALISAYR WHERE STOK_KODU='P-100' AND SAT_TIP='P'"), "GER_TUT"},
        {"lines: both ranges show lines of either kind", 1,
         [](TSorgu& s) { s.str1 = s.str3 = S("P-100"); s.str2 = s.str4 = S("RT-1"); },
         S("ALISAYR WHERE STOK_KODU IN ('P-100', 'RT-1')"), "GER_TUT"},
        {"lines: everything", 1, [](TSorgu&) {}, S("ALISAYR"), "GER_TUT"},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        // Mode 0 lists documents and mode 1 lists lines; the amount column summed differs
        // accordingly.
        s.sec1 = c.mode;
        c.set(s);
        auto f = AlFatListesi(env, s);
        ASSERT_TRUE(f) << c.name;
        f->open();
        // The plain count of the rows the list must hold; it must be non-zero so each case tests
        // something.
        const int n = int(sum(S("SELECT COUNT(*) FROM ") + c.from));
        EXPECT_GT(n, 0) << c.name;
        const auto t = f->model()->totals({S(c.amount)});
        EXPECT_EQ(t.count, n) << c.name;
        EXPECT_NEAR(t.sums.value(0), sum(S("SELECT SUM(%1) FROM ").arg(S(c.amount)) + c.from), 0.005) << c.name;
    }
    // Nothing matches: the message.
    TSorgu s = tamam();
    s.str1 = S("M");
    s.str3 = S("N");
    messages.clear();
    AlFatListele(env, s);
    EXPECT_EQ(messages.texts(), QStringList{S("Verilen Sınırlara Dahil Alış Faturası Bilgisi Yok")});
}

TEST_F(AlisListe, DetailPrintShowsTheChosenLinesOfEachDocument)
{
    TSorgu s = tamam();
    // Only a labour range is set, so the detail lines must be RT-1 only.
    s.str2 = s.str4 = S("RT-1");
    AlFatKriter k;
    QString hata;
    ASSERT_TRUE(AlFatKriterOku(s, &k, &hata));
    QVariantMap b;
    Query q(db, AlFatDetaySql(k, &b));
    // The detail statement takes the document number as a bind of its own, added here after the
    // criteria's binds.
    b.insert(S("ALIS_NO"), 1);
    q.bindAll(b).exec();
    QStringList kodlar;
    while (q.next())
        kodlar << q.value(S("STOK_KODU")).toString();
    EXPECT_EQ(kodlar, QStringList{S("RT-1")});
    EXPECT_GE(report::Render(AlFatRaporu(db, k, true, env)).pageCount(), 1);
    EXPECT_GE(report::Render(AlFatRaporu(db, k, false, env)).pageCount(), 1);
    // The closing bands count the documents and the chosen lines.
    EXPECT_EQ(basilanSayi(AlFatRaporu(db, k, false, env)),
              QString::number(int(sum(S("SELECT COUNT(DISTINCT ALIS_NO) FROM ALISAYR WHERE STOK_KODU='RT-1'")))));
    EXPECT_EQ(basilanSayi(AlFatRaporu(db, k, true, env)),
              QString::number(int(sum(S("SELECT COUNT(*) FROM ALISAYR WHERE STOK_KODU='RT-1'")))));
    // In every order the list offers, the same lines.
    for (const auto& [ad, sira] : AlFatSiralamalari())
        EXPECT_EQ(basilanSayi(AlFatRaporu(db, k, true, env, sira)), basilanSayi(AlFatRaporu(db, k, true, env)))
            << ad.toStdString();
}

// "Detay Döküm" heads every listed document, one without lines too; it
// counts no line for it.
TEST_F(AlisListe, DetailPrintHeadsEveryListedDocument)
{
    // A purchase with no lines. The detail print must still head it, while the line count stays
    // that of ALISAYR.
    alis(5, "F", "120.001", at(2026, 3, 5), at(2026, 3, 5), 0, 0, 0, 0);
    AlFatKriter k;
    QString hata;
    ASSERT_TRUE(AlFatKriterOku(tamam(), &k, &hata));
    const report::Document d = report::Render(AlFatRaporu(db, k, true, env));
    QStringList basliklar;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const report::LayoutItem& it : d.find(p, S("GrupBaslik")))
            basliklar << it.text.section(S("No: "), 1).section(S(" "), 0, 0);
    EXPECT_EQ(basliklar, (QStringList{S("AL1"), S("AL2"), S("AL3"), S("AL4"), S("AL5")}));
    EXPECT_EQ(basilanSayi(AlFatRaporu(db, k, true, env)),
              QString::number(int(sum(S("SELECT COUNT(*) FROM ALISAYR")))));
}

// The document list's sort box and the closing bands of both printed lists
// carry their own captions; the list opens in invoice-date order.
TEST_F(AlisListe, SortBoxAndClosingBandsCarryTheirCaptions)
{
    // The list is built but not opened yet, to check the sort box as it first appears.
    auto f = AlFatListesi(env, tamam());
    ASSERT_TRUE(f);
    QGroupBox* kutu = nullptr;
    for (QGroupBox* g : f->findChildren<QGroupBox*>())
        if (g->title().startsWith(S("Sıralama")))
            kutu = g;
    ASSERT_TRUE(kutu);
    EXPECT_EQ(kutu->title(), S("Sıralama Değiştirme Kriteri :"));
    QStringList secenekler;
    for (QRadioButton* r : kutu->findChildren<QRadioButton*>()) {
        secenekler << r->text();
        // No order is ticked at first; the list opens in invoice-date order without one.
        EXPECT_FALSE(r->isChecked()) << r->text().toStdString();
    }
    EXPECT_EQ(secenekler, (QStringList{S("Cari Kodu"), S("Firma Adı"), S("Vade Tarihi"), S("Fatura Tarihi"),
                                       S("Net Toplamı"), S("Brüt Toplamı")}));
    f->open();
    EXPECT_GT(f->rowCount(), 0);

    AlFatKriter k;
    QString hata;
    ASSERT_TRUE(AlFatKriterOku(tamam(), &k, &hata));
    const report::Document liste = report::Render(AlFatRaporu(db, k, false, env));
    for (const auto& [alan, baslik] : {std::pair{"BRUTTUT", "Brüt Toplam"}, std::pair{"INR_YUZD", "İskonto Toplam"},
                                       std::pair{"ARA_TOPLAM", "Ara Toplam"}, std::pair{"KDVTUT", "KDV Toplam"},
                                       std::pair{"NETTUT", "Genel Toplam"}})
        EXPECT_EQ(KapanisToplami(liste, S(alan)).first, S(baslik)) << alan;
    const report::Document ayrinti = report::Render(AlFatRaporu(db, k, true, env));
    for (const auto& [alan, baslik] : {std::pair{"KDV_TUT", "KDV Tutar"}, std::pair{"GENEL_TUT", "Genel Toplam"}})
        EXPECT_EQ(KapanisToplami(ayrinti, S(alan)).first, S(baslik)) << alan;
    // The last page must carry exactly one count caption: documents for the list, lines for the
    // detail.
    for (const auto& [d, sayi] : {std::pair{&liste, "Alış Sayısı"}, std::pair{&ayrinti, "Kalem Sayısı"}}) {
        const auto c = d->find(d->pageCount(), S("Caption"));
        ASSERT_EQ(c.size(), 1) << sayi;
        EXPECT_EQ(c.first().text, S(sayi));
    }
}

// ---------------------------------------------------------------------------

// The sales the vehicle lists show: those whose chassis was bought on an invoice.
#define ALINMIS_SASELER " WHERE SASE_NO IN (SELECT SASE_NO FROM AALIS)"

class AracListe : public SatisRapor {
protected:
    void SetUp() override
    {
        SatisRapor::SetUp();
        // One model, M1, with a local cost of 900 and a currency cost of 30; the cost print shows
        // one or the other.
        db.exec(S("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, MALIYET_FYT_TL,"
                  " MALIYET_FYT_DOVIZ) VALUES ('M1', 'Sedan 1.6', 'MRK', 'SEDAN', 'X', 900, 30)"));
        // The first chassis was bought twice (a second invoice after a
        // return); the third was never bought on an invoice.
        alis(1, "S1", 800, "USD", 0);
        alis(2, "S1", 850, "USD", 0);
        // Only this purchase has a rate (35); the others store NULL.
        alis(3, "S2", 700, "EUR", 35);
        // Sales are dated in February on the day of their number. Sale 10 carries a discount of
        // 100 and rate 40.
        satis(10, "120.001", "S1", 1000, 100, 1180, 40);
        // Chassis S3 was never bought, so the sales list leaves this sale out.
        satis(11, "120.002", "S3", 2000, 0, 2360, 40);
        // Rate 0 is stored as NULL, so this sale's currency amounts equal its local ones.
        satis(12, "A'%1", "S2", 1500, 0, 1770, 0);
        // The accessories are inserted out of order; the list shows them sorted.
        db.exec(S("INSERT INTO ARCAKS (SASE_NO, AKS_KOD) VALUES ('S2', 'A2'), ('S2', 'A1')"));
    }
    void alis(double no, const char* sase, double brut, const char* dvz, double kur)
    {
        db.exec(S("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, BRUTTUT, INR_YUZD, KDVTUT,"
                  " NETTUT, MODEL_KOD, IND_DOVIZ, IND_KUR) VALUES (:N, 'F', '320.001', :T, :F, :S, :B, 0, :K, :NT,"
                  " 'M1', :D, :R)"),
                {{S("N"), no}, {S("T"), at(2026, 1, int(no))}, {S("F"), S("AA%1").arg(no)}, {S("S"), S(sase)},
                 {S("B"), brut}, {S("K"), brut * 0.2}, {S("NT"), brut * 1.2}, {S("D"), S(dvz)},
                 {S("R"), kur > 0 ? QVariant(kur) : QVariant(QMetaType(QMetaType::Double))}});
    }
    void satis(double no, const char* cari, const char* sase, double brut, double isk, double net, double kur)
    {
        db.exec(S("INSERT INTO ASATIS (SATIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, BRUTTUT, INR_YUZD, KDVTUT,"
                  " NETTUT, OTV, MODEL_KOD, IND_KUR) VALUES (:N, 'F', :C, :T, :F, :S, :B, :I, :K, :NT, 10, 'M1', :R)"),
                {{S("N"), no}, {S("C"), S(cari)}, {S("T"), at(2026, 2, int(no))}, {S("F"), S("AS%1").arg(no)},
                 {S("S"), S(sase)}, {S("B"), brut}, {S("I"), isk}, {S("K"), (brut - isk) * 0.18}, {S("NT"), net},
                 {S("R"), kur > 0 ? QVariant(kur) : QVariant(QMetaType(QMetaType::Double))}});
    }
};

TEST_F(AracListe, EveryBoughtChassisSaleOnceWithItsLatestPurchase)
{
    auto f = AracFatListesi(env, tamam(), true);
    ASSERT_TRUE(f);
    f->open();
    f->model()->fetchAll();
    // A sale whose chassis was never bought is left out (it has no cost to set
    // against its price); none is doubled for two purchases.
    EXPECT_EQ(kolon(f->model(), "SATIS_NO"), (QStringList{S("10"), S("12")}));
    const auto t = f->model()->totals({S("NETTUT"), S("ARA_TOPLAM")});
    EXPECT_EQ(t.count, int(sum(S("SELECT COUNT(*) FROM ASATIS" ALINMIS_SASELER))));
    EXPECT_NEAR(t.sums.value(0), sum(S("SELECT SUM(NETTUT) FROM ASATIS" ALINMIS_SASELER)), 0.005);
    EXPECT_NEAR(t.sums.value(1), sum(S("SELECT SUM(BRUTTUT - INR_YUZD) FROM ASATIS" ALINMIS_SASELER)), 0.005);
    struct Row {
        int row;
        const char* alisFatNo;
        double kar;
    };
    const Row rows[] = {{0, "AA2", 900 - 850}, {1, "AA3", 1500 - 700}};
    for (const Row& r : rows) {
        const QSqlRecord rec = f->model()->record(r.row);
        EXPECT_EQ(rec.value(S("ALIS_FAT_NO")).toString(), S(r.alisFatNo)) << r.row;
        EXPECT_NEAR(rec.value(S("KAR")).toDouble(), r.kar, 0.005) << r.row;
    }
    // Without a rate the currency amounts are the local ones.
    EXPECT_NEAR(f->model()->record(1).value(S("NETTUT_DVZ")).toDouble(), 1770, 0.005);
    // Sale 10's rate of 40 turns its net of 1180 into 29.50.
    EXPECT_NEAR(f->model()->record(0).value(S("NETTUT_DVZ")).toDouble(), 1180 / 40.0, 0.005);
    // The purchase's own rate turns its price into its currency.
    EXPECT_NEAR(f->model()->record(1).value(S("ALIS_FYT_DOVIZ")).toDouble(), 700 / 35.0, 0.005);
    AracFatKriter k;
    QString hata;
    ASSERT_TRUE(AracFatKriterOku(tamam(), true, &k, &hata));
    for (AracFatDokum d : {AracFatDokum::Liste, AracFatDokum::Maliyet})
        for (bool dvz : {false, true})
            EXPECT_GE(report::Render(AracFatRaporu(db, k, d, dvz, env)).pageCount(), 1);
    // "Fatura Sayısı" and "Araç Sayısı": one per sale.
    for (AracFatDokum d : {AracFatDokum::Liste, AracFatDokum::Maliyet})
        EXPECT_EQ(basilanSayi(AracFatRaporu(db, k, d, false, env)), S("2"));
    EXPECT_EQ(sayiBasligi(AracFatRaporu(db, k, AracFatDokum::Liste, false, env)), S("Fatura Sayısı"));
    EXPECT_EQ(sayiBasligi(AracFatRaporu(db, k, AracFatDokum::Maliyet, false, env)), S("Araç Sayısı"));
    // The list's closing band sums the gross amounts and the discounts, in
    // local currency also in the currency print.
    for (bool dvz : {false, true}) {
        const report::Document d = report::Render(AracFatRaporu(db, k, AracFatDokum::Liste, dvz, env));
        const QStringList metinler = d.texts(d.pageCount());
        EXPECT_TRUE(metinler.contains(S("Brut Toplam :"))) << dvz;
        EXPECT_TRUE(metinler.contains(S("İskonto :"))) << dvz;
        for (const auto& [ad, sql] : {std::pair{"BrutToplam", "SELECT SUM(BRUTTUT) FROM ASATIS" ALINMIS_SASELER},
                                      std::pair{"Iskonto", "SELECT SUM(INR_YUZD) FROM ASATIS" ALINMIS_SASELER}}) {
            const auto it = d.find(d.pageCount(), S(ad));
            ASSERT_EQ(it.size(), 1) << ad;
            EXPECT_EQ(it.first().text, FormatMoney(sum(S(sql)), S(",0.00"))) << ad << " " << dvz;
        }
    }
    AracFatKriter alis;
    // The purchase list counts every purchase, both buys of S1 included: 3.
    ASSERT_TRUE(AracFatKriterOku(tamam(), false, &alis, &hata));
    EXPECT_EQ(basilanSayi(AracFatRaporu(db, alis, AracFatDokum::Liste, false, env)),
              QString::number(int(sum(S("SELECT COUNT(*) FROM AALIS")))));
}

// The sales list prints "Liste Dökümü" and "Maliyet Raporu" with commands of
// their own; the purchase list has no cost report.
TEST_F(AracListe, TheSalesListPrintsTheListAndTheCostReportByTheirOwnCommands)
{
    auto f = AracFatListesi(env, tamam(), true);
    ASSERT_TRUE(f);
    f->open();
    ASSERT_TRUE(f->BtnMaliyet);
    EXPECT_EQ(f->BtnMaliyet->text(), S("Maliyet Raporu"));
    QStringList basliklar;
    // The hook collects each previewed document's title in order, showing which print each command
    // produced.
    report::SetPreviewHook([&](const report::Document& d) { basliklar << d.title; });
    f->BtnListe->click();
    f->BtnMaliyet->click();
    report::SetPreviewHook({});
    EXPECT_EQ(basliklar, (QStringList{S("ARAÇ SATIŞ FATURALARI LİSTESİ"), S("ARAÇ MALİYET RAPORU")}));
    auto alis = AracFatListesi(env, tamam(), false);
    ASSERT_TRUE(alis);
    // The purchase list has no cost command at all.
    EXPECT_EQ(alis->BtnMaliyet, nullptr);
}

TEST_F(AracListe, EachClosingSumStandsUnderItsCaption)
{
    AracFatKriter satis, alis;
    QString hata;
    ASSERT_TRUE(AracFatKriterOku(tamam(), true, &satis, &hata));
    ASSERT_TRUE(AracFatKriterOku(tamam(), false, &alis, &hata));
    struct Case {
        bool satis;
        AracFatDokum dokum;
        const char* alan;
        const char* baslik;
        const char* sql;
    };
    // The cost print sets each sale against its chassis' latest purchase.
    const char* alislar = "SELECT SUM(A.BRUTTUT - A.INR_YUZD) FROM AALIS A WHERE A.ALIS_NO IN (2, 3)";
    const QList<Case> cases{
        {true, AracFatDokum::Liste, "ARA_TOPLAM", "Ara Toplam",
         "SELECT SUM(BRUTTUT - INR_YUZD) FROM ASATIS" ALINMIS_SASELER},
        {true, AracFatDokum::Liste, "OTV_NET", "ÖTV Net.",
         "SELECT SUM((BRUTTUT - INR_YUZD) * OTV / 100) FROM ASATIS" ALINMIS_SASELER},
        {true, AracFatDokum::Liste, "KDVTUT", "KDV Tutarı", "SELECT SUM(KDVTUT) FROM ASATIS" ALINMIS_SASELER},
        {true, AracFatDokum::Liste, "NETTUT", "Net Toplam", "SELECT SUM(NETTUT) FROM ASATIS" ALINMIS_SASELER},
        {true, AracFatDokum::Maliyet, "ARA_TOPLAM", "Satışlar Toplamı",
         "SELECT SUM(BRUTTUT - INR_YUZD) FROM ASATIS" ALINMIS_SASELER},
        {true, AracFatDokum::Maliyet, "ALIS_NET", "Alışlar Toplamı", alislar},
        {true, AracFatDokum::Maliyet, "KAR", "Kar Toplamı", nullptr},
        {false, AracFatDokum::Liste, "NET_TUTAR", "Net Tutar", "SELECT SUM(NETTUT - KDVTUT) FROM AALIS"},
        {false, AracFatDokum::Liste, "KDVTUT", "KDV Toplamı", "SELECT SUM(KDVTUT) FROM AALIS"},
        {false, AracFatDokum::Liste, "NETTUT", "Toplam", "SELECT SUM(NETTUT) FROM AALIS"},
    };
    for (const Case& c : cases) {
        const auto [baslik, toplam] =
            KapanisToplami(report::Render(AracFatRaporu(db, c.satis ? satis : alis, c.dokum, false, env)), S(c.alan));
        EXPECT_EQ(baslik, S(c.baslik));
        const double satislar = sum(S("SELECT SUM(BRUTTUT - INR_YUZD) FROM ASATIS" ALINMIS_SASELER));
        // The profit sum is sales minus purchases: (900 + 1500) − (850 + 700) = 850.
        const double beklenen = c.sql ? sum(S(c.sql)) : satislar - sum(S(alislar));
        EXPECT_EQ(toplam, FormatMoney(beklenen, S(",0.00"))) << c.baslik;
    }
}

// The sort box of both vehicle invoice lists offers the six documented
// orders only; the list opens in number order, with no item ticked.
TEST_F(AracListe, TheSortBoxOffersTheDocumentedOrdersAndTheListOpensByNumber)
{
    struct Case {
        bool satis;
        const char* no;
        QStringList maddeler;
    } const cases[] = {
        {true, "SATIS_NO", {S("Cari Kodu"), S("Firma Adı"), S("Vade Tarihi"), S("Fatura Tarihi"), S("Şasi No"), S("Model")}},
        {false, "ALIS_NO", {S("Cari Kodu"), S("Firma Adı"), S("Vade Tarihi"), S("Fatura Tarihi"), S("Şase"), S("Model")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.no);
        QStringList maddeler;
        // The offered orders come in this fixed order; the sales list says "Şasi No" and the
        // purchase list "Şase".
        for (const auto& o : AracFatSiralamalari(c.satis))
            maddeler << o.first;
        EXPECT_EQ(maddeler, c.maddeler);
        auto f = AracFatListesi(env, tamam(), c.satis);
        ASSERT_TRUE(f);
        f->open();
        f->model()->fetchAll();
        const QStringList nolar = kolon(f->model(), c.no);
        ASSERT_GE(nolar.size(), 2);
        // Numbers must strictly increase, i.e. number order with no sort item applied.
        for (int i = 1; i < nolar.size(); ++i)
            EXPECT_LT(nolar[i - 1].toLongLong(), nolar[i].toLongLong()) << nolar.join(',').toStdString();
        EXPECT_TRUE(f->orderLine().isEmpty()) << f->orderLine().toStdString();
    }
}

// "Sıralama Değiş" orders the vehicle sales list by the item picked, names
// it in the heading, and "&Vazgeç" keeps the order.
TEST_F(AracListe, TheSortBoxOrdersTheSalesAndNamesTheOrder)
{
    auto f = AracFatListesi(env, tamam(), true);
    ASSERT_TRUE(f);
    f->open();
    f->show();
    ASSERT_TRUE(f->BtnSiralama);
    EXPECT_EQ(f->BtnSiralama->text(), S("Sıralama Değiş"));
    const auto sec = [&](const char* madde, bool tamamla) {
        bool acildi = false;
        // The handler runs when a top-level window opens. It ignores any window other than the
        // sort dialog, clicks the item and then OK or cancel, and reports that it ran.
        test::UsttekiPencereyle([&](QWidget* w) {
            auto* d = qobject_cast<report::TSiralamaDlg*>(w);
            if (!d)
                return false;
            acildi = true;
            EXPECT_EQ(d->windowTitle(), S("SIRALAMA DEĞİŞTİR"));
            EXPECT_EQ(d->findChild<QGroupBox*>(S("RgSiralamaKriteri"))->title(), S("Sıralama Kriteri"));
            for (QRadioButton* rb : d->findChildren<QRadioButton*>())
                if (rb->text() == S(madde))
                    QTest::mouseClick(rb, Qt::LeftButton, {}, QPoint(4, rb->height() / 2));
            QTest::mouseClick(tamamla ? d->BtnTamam : d->BtnVazgec, Qt::LeftButton);
            return true;
        });
        QTest::mouseClick(f->BtnSiralama, Qt::LeftButton);
        EXPECT_TRUE(acildi) << madde;
    };
    struct Case {
        const char* madde;
        bool tamamla;
        QStringList nolar;
        const char* baslik;
    };
    // Cases run in sequence on one list. "Fatura Tarihi" puts sale 12 (February 12) before 10
    // (February 10). A cancelled "Şasi No" keeps both that order and its heading, and an accepted
    // one puts S1's sale 10 first. Under "Cari Kodu", 120.001 sorts before A'%1.
    const QList<Case> cases{
        {"Fatura Tarihi", true, {S("12"), S("10")}, "Fatura Tarihi Sıralı Liste"},
        {"Şasi No", false, {S("12"), S("10")}, "Fatura Tarihi Sıralı Liste"},
        {"Şasi No", true, {S("10"), S("12")}, "Şasi No Sıralı Liste"},
        {"Cari Kodu", true, {S("10"), S("12")}, "Cari Kodu Sıralı Liste"},
    };
    for (const Case& c : cases) {
        sec(c.madde, c.tamamla);
        f->model()->fetchAll();
        EXPECT_EQ(kolon(f->model(), "SATIS_NO"), c.nolar) << c.madde << " " << c.tamamla;
        EXPECT_EQ(f->LblBaslik->text(), S(c.baslik)) << c.madde;
    }
}

// The cost print numbers its rows in a first column "No" and shows the
// model's local cost, its currency cost in the currency print.
TEST_F(AracListe, TheCostPrintNumbersItsRowsAndShowsTheModelsCostInTheChosenCurrency)
{
    AracFatKriter k;
    QString hata;
    ASSERT_TRUE(AracFatKriterOku(tamam(), true, &k, &hata));
    // Both sales are of model M1: 900 in local currency, 30 in the currency print.
    for (const auto& [dovizli, beklenen] : {std::pair{false, 900.0}, std::pair{true, 30.0}}) {
        const report::Document d = report::Render(AracFatRaporu(db, k, AracFatDokum::Maliyet, dovizli, env));
        QStringList maliyetler;
        for (const report::LayoutItem& i : d.find(1, dovizli ? S("MALIYET_FYT_DOVIZ") : S("MALIYET_FYT_TL")))
            if (i.bandKind == report::BandKind::Detail)
                maliyetler << i.text;
        EXPECT_EQ(maliyetler, QStringList(2, FormatMoney(beklenen, S(",0.00")))) << dovizli;
        QStringList sira;
        double siraX = -1, satisX = -1;
        for (const report::LayoutItem& i : d.find(1, S("SIRA")))
            if (i.bandKind == report::BandKind::Detail) {
                sira << i.text;
                siraX = i.rect.left();
            }
        for (const report::LayoutItem& i : d.find(1, S("SATIS_NO")))
            if (i.bandKind == report::BandKind::Detail)
                satisX = i.rect.left();
        EXPECT_EQ(sira, (QStringList{S("1"), S("2")})) << dovizli;
        // The numbering column lies left of the sale number, and its caption "No" comes right
        // before "Sat.No" in the page's texts.
        EXPECT_LT(siraX, satisX) << dovizli;
        const QStringList t = d.texts(1);
        EXPECT_EQ(t.indexOf(S("No")) + 1, t.indexOf(S("Sat.No"))) << t.join(QLatin1Char('|')).toStdString();
    }
}

TEST_F(AracListe, CriteriaAndAccessories)
{
    // A company (R) and a dealer (B) buy bought chassis; an insurance
    // company (S) buys too and is neither.
    for (const auto& [kod, grp] : {std::pair{"120.003", "B"}, std::pair{"120.004", "S"}})
        db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) VALUES (:K, 'X', :G)"),
                {{S("K"), S(kod)}, {S("G"), S(grp)}});
    // Sale 13 goes to 120.002 (group R), 14 to the new B account and 15 to the new S account. S2
    // and S1 are both bought chassis, so all three are listed.
    satis(13, "120.002", "S2", 900, 0, 1062, 0);
    satis(14, "120.003", "S1", 900, 0, 1062, 0);
    satis(15, "120.004", "S1", 900, 0, 1062, 0);
    struct Case {
        const char* name;
        bool satis;
        std::function<void(TSorgu&)> set;
        QStringList rows;
    };
    // By item: 2 takes group R (13), 4 takes B (14), 3 takes none, and 1 takes the sales of
    // 120.001 and A'%1 (10, 12). The February 10–11 range holds sales 10 and 11, but 11's chassis
    // was never bought.
    const QList<Case> cases{
        {"a code with a quote and a percent", true, [](TSorgu& s) { s.SorguSecStr = S("A'%1"); }, {S("12")}},
        {"account group Şirket takes the company accounts (R)", true, [](TSorgu& s) { s.SorguSecLInt1 = 2; }, {S("13")}},
        {"account group Bayi takes the dealers (B)", true, [](TSorgu& s) { s.SorguSecLInt1 = 4; }, {S("14")}},
        {"account group Filo", true, [](TSorgu& s) { s.SorguSecLInt1 = 3; }, {}},
        {"users' group", true, [](TSorgu& s) { s.SorguSecLInt1 = 1; }, {S("10"), S("12")}},
        {"February 10 to 11 (11 never bought)", true,
         [](TSorgu& s) { s.SorguStrA = S("10.02.2026"); s.SorguStrB = S("11.02.2026"); }, {S("10")}},
        {"purchases of one model", false, [](TSorgu& s) { s.SorguStrP = S("SEDAN"); }, {S("1"), S("2"), S("3")}},
    };
    for (const Case& c : cases) {
        TSorgu s = tamam();
        c.set(s);
        auto f = AracFatListesi(env, s, c.satis);
        ASSERT_TRUE(f) << c.name;
        f->open();
        EXPECT_EQ(kolon(f->model(), c.satis ? "SATIS_NO" : "ALIS_NO"), c.rows) << c.name;
    }
    auto f = AracFatListesi(env, tamam(), false);
    f->open();
    // Only purchase 3, of chassis S2, has accessories. They print sorted, each preceded by ", ".
    EXPECT_EQ(kolon(f->model(), "AKSESUARLAR"), (QStringList{QString(), QString(), S(", A1, A2")}));
    const int aks = f->model()->columnOf(S("AKSESUARLAR"));
    EXPECT_EQ(f->model()->headerData(aks, Qt::Horizontal).toString(), S("Aksesuarlar"));
    EXPECT_EQ(f->model()->headerData(f->model()->columnOf(S("MOTOR_NO")), Qt::Horizontal).toString(), S("Motor"));
    messages.clear();
    TSorgu s = tamam();
    // No account has this code, so both lists must show their own "no data" message and open
    // nothing.
    s.SorguSecStr = S("YOK");
    AracSatFatListele(env, s);
    AracAlFatListele(env, s);
    EXPECT_EQ(messages.texts(), (QStringList{S("Verilen Sınırlara Dahil Satış Faturası Bilgisi Yok"),
                                             S("Verilen Sınırlara Dahil Alış Faturası Bilgisi Yok")}));
}

} // namespace

// In a working year up to 2004 the sales invoice list shows money as whole
// lira: the window's footer and the amounts the detailed print heads each
// invoice with. The quantities of its lines keep their decimals; a later year
// shows the kuruş.
class InvoicingMoneyFormatTest : public SatisRapor {};

TEST_F(InvoicingMoneyFormatTest, MoneyFollowsTheWorkingYearAndQuantitiesKeepTheirDecimals)
{
    // One sale of 1234.56 on May 5 with no discount or VAT, so the gross is 1234.56 and the VAT 0.
    satis(7, "120.001", "F", "A007", at(2026, 5, 5), 1234.56, 0, 0, 1234.56);
    // A quantity of 1.5 must keep its decimal in every working year.
    satir(7, 1, "P", "P-100", 1.5, 823.04, 1234.56, 0, "P1");
    TSorgu s = tamam();
    s.SorguStrA = s.SorguStrB = S("05.05.2026");
    SatFatKriter k;
    QString hata;
    ASSERT_TRUE(SatFatKriterOku(s, &k, &hata));
    // For each working year, `tutar` and `sifir` are the expected texts of 1234.56 and of 0 in
    // that year's money format.
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // The working year is set on the context for one pass of the loop.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = S(y.tutar), sifir = S(y.sifir);

        auto f = SatFatListesi(env, s);
        ASSERT_TRUE(f);
        f->open();
        f->waitForFooter();
        const QString alt = f->LblToplam->text();
        // The footer shows the gross in the year's format and the VAT as that year's zero.
        EXPECT_TRUE(alt.contains(S("Brüt Toplam : ") + para)) << alt.toStdString();
        EXPECT_TRUE(alt.contains(S("KDV Toplam : ") + sifir)) << alt.toStdString();

        const report::Document d = report::Render(SatFatRaporu(db, k, SatFatDokum::Detayli, false, env));
        // The detailed print's heading for A007 carries its amounts in the same format.
        const QString baslik = test::IcerenMetin(d, S("A007"));
        EXPECT_TRUE(baslik.contains(S("Brüt Tutar: ") + para + S("  İsk. Tutar: ") + sifir)) << baslik.toStdString();
        EXPECT_TRUE(baslik.contains(S("Kdv Tutar: ") + sifir)) << baslik.toStdString();
        // The quantity prints "1,5" whatever the year.
        EXPECT_TRUE(test::OgeMetinleri(d, S("MIKTAR")).contains(S("1,5")));
    }
}
