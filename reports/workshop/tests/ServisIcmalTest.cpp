// Service summaries by warranty type and by closing day: every cross-tab
// cell and total against sums the test asks the database for itself.
#include "reports/tests/ParaBicimi.h"
#include "reports/tests/ServisFixture.h"
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/PdksRaporlari.h"
#include "reports/workshop/ServisIcmal.h"

#include "connection/DialogRunner.h"
#include "report/RaporCikti.h"
#include "testsupport/IlerlemeSupport.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture for the service summaries. Its labour cards, stock groups, work orders and lines are
// chosen so that each summary rule changes some figure: a code with two categories, categories and
// groups without factors, lines without cards, a closing just after the range, a reopened order, a
// cancelled order and an order with no model.
class ServisIcmal : public test::ServisFixture {
protected:
    void SetUp() override
    {
        ServisFixture::SetUp();
        // L1 is body work on one model and mechanical on another: the code's category is the highest.
        frt("ZZ", "L1", "K");
        frt("M1", "L1", "B");
        frt("ZZ", "L2", "M");
        frt("ZZ", "L3", "H");
        frt("ZZ", "L4", "X"); // a category without split factors
        stok(1, "P1", "P");
        stok(2, "S1", "S");
        stok(3, "A1", "A");
        stok(4, "Z1", "Z"); // a parts group without split factors
        // Each order's closing time decides whether it is in the 1–6 March range. IE2 closes at
        // 23:30 on 6 March and is in, while IE3 closes at 00:10 on 7 March and is out.
        isEmri({"IE1", "A", "C1", "M1", at(2026, 3, 1), at(2026, 3, 5)});
        isEmri({"IE2", "B", "C1", "M2", at(2026, 3, 2), at(2026, 3, 6, 23, 30)});
        isEmri({"IE3", "A", "C2", "M1", at(2026, 3, 2), at(2026, 3, 7, 0, 10)}); // the day after the range
        isEmri({"IE4", "A", "C2", "M2", at(2026, 3, 3), at(2026, 3, 4)});        // opened again below
        // The tests treat IE5 as cancelled, so it is left out of every summary even though it
        // closes in the range.
        isEmri({"IE5", "A", "C2", "M1", at(2026, 3, 3), at(2026, 3, 4), 0, 0, "34 AB 1", "VRN1", 2026, "E"});
        isEmri({"IE6", "H", "C2", nullptr, at(2026, 3, 3), at(2026, 3, 4)});
        // IE4 is made open. It is still counted by the model distribution, but it drops out of the
        // closed-order sums.
        db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI='H' WHERE IS_EMRI_NO='IE4'"));
        isc("IE1", 1, "L1", 2, 100, "M");
        isc("IE1", 2, "L2", 1.5, 80, "G");
        isc("IE1", 3, "L9", 1, 50, "M"); // no labour card
        isc("IE2", 1, "L3", 3, 60, "S");
        isc("IE2", 2, "L4", 1, 70, "M");
        isc("IE6", 1, "L2", 2, 80, "K");
        isc("IE3", 1, "L1", 5, 100, "M");
        isc("IE4", 1, "L1", 7, 100, "M");
        isc("IE5", 1, "L1", 9, 100, "M");
        // The parts tables multiply STOK_MIKTAR by the price, while the closing-day table uses the
        // issued VERILEN_MIKTAR. For A1 this gives 1 × 40 = 40 against 0.5 × 40 = 20.
        par("IE1", 1, "P1", 2, 10, "M", 2);
        par("IE1", 2, "S1", 1, 30, "G", 1);
        par("IE2", 1, "A1", 1, 40, "S", 0.5);
        par("IE2", 2, "Z1", 3, 5, "M", 3);
        par("IE2", 3, "N1", 1, 9, "M", 1); // no stock card
        par("IE6", 1, "P1", 1, 10, "K", 1);
        par("IE3", 1, "P1", 4, 10, "M", 4);
        par("IE4", 1, "P1", 8, 10, "M", 8);
        par("IE5", 1, "P1", 16, 10, "M", 16);
    }
    void frt(const char* model, const char* kod, const char* kbmy)
    {
        // All cards share the name 'İşçilik'. Only the model, the code and the category letter
        // vary.
        db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY) VALUES (:M, :K, 'İşçilik', :B)"),
                {{QStringLiteral("M"), QString::fromLatin1(model)},
                 {QStringLiteral("K"), QString::fromLatin1(kod)},
                 {QStringLiteral("B"), QString::fromLatin1(kbmy)}});
    }
    void stok(double no, const char* kod, const char* pay)
    {
        // PAY is the parts group that becomes a column heading in the parts cross-tab.
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY) VALUES (:N, :K, 'Parça', :P)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("P"), QString::fromLatin1(pay)}});
    }
    void isc(const char* ie, int sira, const char* kod, double sure, double fiyat, const char* gt)
    {
        // QTY is 1 and the year is 2026 for every line, so the amount is decided by SURE and the
        // price alone.
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, ISCILIK_B_FIYATI,"
                               " GARANTI_TIPI) VALUES (:N, 2026, :S, :K, :SU, 1, :F, :G)"),
                {{QStringLiteral("N"), QString::fromLatin1(ie)}, {QStringLiteral("S"), sira}, {QStringLiteral("K"), QString::fromLatin1(kod)},
                 {QStringLiteral("SU"), sure}, {QStringLiteral("F"), fiyat}, {QStringLiteral("G"), QString::fromLatin1(gt)}});
    }
    void par(const char* ie, int sira, const char* kod, double miktar, double fiyat, const char* gt, double verilen)
    {
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR,"
                               " VERILEN_MIKTAR, STOK_FIYATI, GARANTI_TIPI) VALUES (:N, 2026, :S, :K, 'Parça', :M, :V, :F, :G)"),
                {{QStringLiteral("N"), QString::fromLatin1(ie)}, {QStringLiteral("S"), sira}, {QStringLiteral("K"), QString::fromLatin1(kod)},
                 {QStringLiteral("M"), miktar}, {QStringLiteral("V"), verilen}, {QStringLiteral("F"), fiyat},
                 {QStringLiteral("G"), QString::fromLatin1(gt)}});
    }
    // The end bound is the day after the last day, 7 March at 00:00. Together with the strict "<"
    // in kKapaliAralikta, this keeps all of 6 March in the range.
    static QVariantMap aralik()
    {
        return {{QStringLiteral("B"), QDateTime(QDate(2026, 3, 1), QTime(0, 0))},
                {QStringLiteral("S"), QDateTime(QDate(2026, 3, 7), QTime(0, 0))}};
    }
    // The category codes a column heading stands for.
    static QString kategoriKosulu(const QString& metin)
    {
        // A null heading is the totals column and adds no condition. An empty heading holds every
        // category outside the five letters, including a NULL category, which here means L4's X.
        static const QHash<QString, QString> kod{{"Bakım", "B"}, {"Dolum", "D"}, {"Hasar", "H"}, {"Kaporta", "K"}, {"Mekanik", "M"}};
        if (metin.isNull())
            return QStringLiteral("1=1");
        if (metin.isEmpty())
            return QStringLiteral("COALESCE(K.KBMY,'?') NOT IN ('B','D','H','K','M')");
        return QStringLiteral("K.KBMY='%1'").arg(kod.value(metin));
    }
    // A cross-tab's every line against the test's own statement; `sql` takes
    // %1 for the row condition and %2 for the column condition.
    void herHucre(const report::CrossTab& t, const QString& sql, const std::function<QString(const QString&)>& satir,
                  const std::function<QString(const QString&)>& sutun, const QVariantMap& binds)
    {
        // Each cell's row key and column key are bound as RK and CK. The row and column conditions
        // fill %1 and %2, and depth 0 stands for no condition.
        ASSERT_FALSE(t.isEmpty());
        for (int r = 0; r < t.rows().size(); ++r)
            for (int c = 0; c < t.cols().size(); ++c) {
                const auto& rl = t.rows()[r];
                const auto& cl = t.cols()[c];
                const QString rk = rl.depth ? rl.keys[0].toString() : QString();
                const QString ck = cl.depth ? cl.keys[0].toString() : QString();
                const QString rc = rl.depth ? satir(rk) : QStringLiteral("1=1");
                const QString cc = cl.depth ? sutun(ck) : QStringLiteral("1=1");
                QVariantMap b = binds;
                b.insert(QStringLiteral("RK"), rk);
                b.insert(QStringLiteral("CK"), ck);
                // The two conditions go into a single arg call, so text inside a condition is
                // never taken as another placeholder.
                const double beklenen = scalar(sql.arg(rc, cc), b);
                EXPECT_NEAR(t.value(r, c), beklenen, 1e-9)
                    << t.spec().caption.toStdString() << " " << rk.toStdString() << " x " << ck.toStdString();
            }
    }
};

// Orders count only when closed, not cancelled, and with a closing date on or after :B and before
// :S.
const QString kKapaliAralikta = QStringLiteral(
    " E.KAPANDI='E' AND (E.IPTAL IS NULL OR E.IPTAL<>'E') AND E.TAHMINI_TES_TRH>=:B AND E.TAHMINI_TES_TRH<:S");

} // namespace

TEST_F(ServisIcmal, WarrantyCrossTabsEveryCellAgainstTheDatabase)
{
    // The three tables are the labour amount, the labour time and the parts amount.
    const auto tablolar = GarantiCaprazTablolari(db, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6)));
    ASSERT_EQ(tablolar.size(), 3);
    // The row condition compares the warranty type's GARANTIP name with RK, falling back to the
    // type code itself when the type has no name.
    const auto garanti = [](const QString&) {
        return QStringLiteral("COALESCE((SELECT G.GARANTI_ADI FROM GARANTIP G WHERE G.GARANTI_TIP=X.GARANTI_TIPI),"
                              " X.GARANTI_TIPI)=:RK");
    };
    const QString iscilik = QStringLiteral(
        "SELECT COALESCE(SUM(X.%3), 0) FROM ISCILIK X, ISEMRI E,"
        " (SELECT FRT_KODU, MAX(KBMY) AS KBMY FROM FRT GROUP BY FRT_KODU) K"
        " WHERE E.IS_EMRI_NO=X.ISEMRI_NO AND K.FRT_KODU=X.ARIZA_KODU AND") + kKapaliAralikta + QStringLiteral(" AND %1 AND %2");
    // %3 is filled here while "%1" and "%2" are put back literally. This leaves them for herHucre
    // to fill cell by cell.
    herHucre(tablolar[0], iscilik.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("ISCILIK_B_FIYATI*X.SURE")),
             garanti, kategoriKosulu, aralik());
    herHucre(tablolar[1], iscilik.arg(QStringLiteral("%1"), QStringLiteral("%2"), QStringLiteral("SURE")), garanti,
             kategoriKosulu, aralik());
    herHucre(tablolar[2],
             QStringLiteral("SELECT COALESCE(SUM(X.STOK_MIKTAR*X.STOK_FIYATI), 0) FROM ISEAYRIN X, ISEMRI E"
                            " WHERE E.IS_EMRI_NO=X.ISEMRI_NO AND") + kKapaliAralikta + QStringLiteral(" AND %1 AND %2"),
             garanti,
             [](const QString& grup) {
                 // "Grupsuz parçalar" covers parts with no stock card or with an empty PAY. Every
                 // other column compares PAY with CK.
                 return grup == QStringLiteral("Grupsuz parçalar")
                            ? QStringLiteral("COALESCE((SELECT S.PAY FROM STOK S WHERE S.STOK_KOD_NO=X.STOK_KOD_NO),'')=''")
                            : QStringLiteral("(SELECT S.PAY FROM STOK S WHERE S.STOK_KOD_NO=X.STOK_KOD_NO)=:CK");
             },
             aralik());
    // Every part of the covered work orders is in the parts table: a group
    // without split factors (Z1) under its group, a part without a card (N1)
    // under "Grupsuz parçalar", so the table's total is the parts total.
    const auto& parca = tablolar[2];
    EXPECT_GE(parca.findCol({"Z"}), 0);
    EXPECT_GE(parca.findCol({"Grupsuz parçalar"}), 0);
    EXPECT_NEAR(parca.value(parca.findRow({}), parca.findCol({})),
                scalar(QStringLiteral("SELECT SUM(X.STOK_MIKTAR*X.STOK_FIYATI) FROM ISEAYRIN X, ISEMRI E"
                                      " WHERE E.IS_EMRI_NO=X.ISEMRI_NO AND") + kKapaliAralikta, aralik()),
                1e-9);
    // The screen's parts grid splits only parts with factors: each warranty
    // type's grid total is the table's row less the unsplit groups.
    int karsilanan = 0;
    // For type M, the table row is 20 + Z1 15 + N1 9 = 44. Removing the unsplit 15 and 9 leaves
    // 20, which is the grid's ttut. A type missing from the table must show 0.
    for (const GarantiParca& g : GarantiParcalari(db, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6)))) {
        const int r = parca.findRow({g.ad});
        double bolunmeyen = 0;
        for (const char* grup : {"Z", "Grupsuz parçalar"})
            if (r >= 0 && parca.findCol({QString::fromUtf8(grup)}) >= 0)
                bolunmeyen += parca.value(r, parca.findCol({QString::fromUtf8(grup)}));
        EXPECT_NEAR(r < 0 ? 0.0 : parca.value(r, parca.findCol({})) - bolunmeyen, g.ttut(), 1e-9) << g.ad.toStdString();
        karsilanan += r >= 0;
    }
    // Four types have a row in the parts table: M, G, S and K.
    EXPECT_EQ(karsilanan, 4);

    // A few cells spelt out: labour without a card is missing, the code's highest category counts.
    struct Case {
        int tablo;
        QStringList satir, sutun;
        QString metin;
    } cases[] = {
        {0, {"Müşteri"}, {"Kaporta"}, "200"},   // L1: B and K, K wins
        {0, {"Müşteri"}, {}, "270"},            // L1 200 + L4 70; L9 has no card
        {0, {"Servis"}, {"Hasar"}, "180"},
        {0, {"Kampanya"}, {"Mekanik"}, "160"},  // IE6 has no model but counts
        {1, {}, {}, "10"},                      // 2 + 1.5 + 3 + 1 + 2 (rounded)
        {2, {"Müşteri"}, {"P"}, "20"},
        {2, {}, {}, "124"},                     // 20 + 30 + 40 + 10 + Z1 15 + N1 9
        {2, {"Müşteri"}, {"Z"}, "15"},
        {2, {"Müşteri"}, {"Grupsuz parçalar"}, "9"},
        {0, {"Garanti"}, {"Kaporta"}, ""},      // nothing there: blank
    };
    for (const Case& c : cases) {
        const auto& t = tablolar[c.tablo];
        EXPECT_EQ(t.text(t.findRow(c.satir), t.findCol(c.sutun)), c.metin) << c.tablo << c.satir.join(',').toStdString();
    }
}

TEST_F(ServisIcmal, WarrantyGridsListEveryTypeAndSplitByTheFactors)
{
    const ServisIcmalKapsam k = TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6));
    const auto isc = GarantiIscilikleri(db, k);
    QStringList sira;
    for (const auto& g : isc)
        sira << g.tip;
    EXPECT_EQ(sira, QStringList({"D", "I", "K", "M", "S", "G"})); // by number, highest first
    struct Case {
        QString tip;
        double k, ks, b, bs, m, ms;
    } cases[] = {
        {"M", 200, 2, 0, 0, 0, 0},   // L4's category has no factors: adds nothing
        {"S", 90, 1.5, 90, 1.5, 0, 0},
        {"G", 0, 0, 0, 0, 120, 1.5},
        {"K", 0, 0, 0, 0, 160, 2},
        {"D", 0, 0, 0, 0, 0, 0},     // no lines: listed with nothing
    };
    // The M case shows splitting at work. L1, counted as Kaporta, gives k 200 over 2 units, L4's X
    // adds nothing, and L9 has no card. S's Hasar line of 180 over 3 units shows 90 and 1.5 in
    // both k and b.
    for (const Case& c : cases) {
        const auto it = std::find_if(isc.begin(), isc.end(), [&](const GarantiIscilik& g) { return g.tip == c.tip; });
        ASSERT_NE(it, isc.end());
        EXPECT_DOUBLE_EQ(it->ktut, c.k) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->ksure, c.ks) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->btut, c.b) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->bsure, c.bs) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->mtut, c.m) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->msure, c.ms) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->ttut(), c.k + c.b + c.m);
    }
    // Only groups with factors are split. M gets P1's 20 but not Z1 or N1, and S gets A1's full 1
    // × 40 rather than the issued half.
    const auto par = GarantiParcalari(db, k);
    struct PCase {
        QString tip;
        double p, y, a;
    } pcases[] = {{"M", 20, 0, 0}, {"G", 0, 30, 0}, {"S", 0, 0, 40}, {"K", 10, 0, 0}, {"I", 0, 0, 0}};
    for (const PCase& c : pcases) {
        const auto it = std::find_if(par.begin(), par.end(), [&](const GarantiParca& g) { return g.tip == c.tip; });
        ASSERT_NE(it, par.end());
        EXPECT_DOUBLE_EQ(it->ptut, c.p) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->ytut, c.y) << c.tip.toStdString();
        EXPECT_DOUBLE_EQ(it->atut, c.a) << c.tip.toStdString();
    }
}

TEST_F(ServisIcmal, ModelDistributionCountsOpenOrdersButNotCancelledOnes)
{
    // The distribution counts by the closing date in the range and leaves cancelled orders out,
    // without asking whether an order is closed.
    const ServisIcmalKapsam k = TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6));
    const auto m = ModelDagilimi(db, k);
    qint64 adet = 0;
    for (const auto& r : m)
        adet += r.adet;
    // IE1, IE2, IE4 (open), IE6 (no model); IE3 closes after the range, IE5 is cancelled.
    EXPECT_EQ(adet, 4);
    EXPECT_EQ(AracSayisi(db, k), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM ISEMRI E WHERE (E.IPTAL IS NULL OR E.IPTAL<>'E')"
                                    " AND E.TAHMINI_TES_TRH>=:B AND E.TAHMINI_TES_TRH<:S"),
                     aralik()),
              4.0);
    // IE2 and IE4 both have model M2, and the row named VAN holds both of them.
    const auto it = std::find_if(m.begin(), m.end(), [](const ModelDagilim& r) { return r.model == "VAN"; });
    ASSERT_NE(it, m.end());
    EXPECT_EQ(it->adet, 2); // IE2 and the open IE4
}

TEST_F(ServisIcmal, ClosingDayCrossTabsKeepUncategorisedLabourAndTheLastDay)
{
    const auto t = TarihCaprazTablolari(db, QDate(2026, 3, 1), QDate(2026, 3, 6));
    const auto satir = [&](int tablo, const QDate& d, const QString& sutun) {
        const auto& tab = t[tablo];
        for (int r = 0; r < tab.rows().size(); ++r)
            if (tab.rows()[r].depth == 1 && tab.rowHeading(r, 0) == d.toString(QStringLiteral("dd.MM.yyyy")))
                return tab.text(r, tab.findCol(sutun.isNull() ? QStringList() : QStringList{sutun}));
        return QStringLiteral("<none>");
    };
    struct Case {
        int tablo;
        QDate gun;
        QString sutun;
        QString metin;
    } cases[] = {
        {0, QDate(2026, 3, 5), QString(), "370"},      // 200 + 120 + L9's 50 under no category
        {0, QDate(2026, 3, 5), QString(""), "50"},
        {0, QDate(2026, 3, 6), QString(""), "70"},     // 23:30 on the last day is in
        {0, QDate(2026, 3, 6), "Hasar", "180"},
        {2, QDate(2026, 3, 6), "A", "20"},             // issued quantities: 0.5 x 40
        {2, QDate(2026, 3, 6), QString(), "44"},       // 20 + 15 + 9
        {0, QDate(2026, 3, 7), QString(), "<none>"},   // the day after
    };
    for (const Case& c : cases)
        EXPECT_EQ(satir(c.tablo, c.gun, c.sutun), c.metin) << c.tablo << " " << c.gun.toString().toStdString();
    // The labour grand total equals the SUM over closed orders in the range. Here L9, which has no
    // card, is counted, unlike in the warranty tables.
    const auto& top = t[0];
    EXPECT_DOUBLE_EQ(top.value(top.findRow({}), top.findCol({})),
                     scalar(QStringLiteral("SELECT SUM(X.ISCILIK_B_FIYATI*X.SURE) FROM ISCILIK X, ISEMRI E"
                                           " WHERE E.IS_EMRI_NO=X.ISEMRI_NO AND") + kKapaliAralikta,
                            aralik()));
}

// The closing-day form shows its two queries' rows: the labour per closing
// day and category with its amount and its time units, the parts per closing
// day and group with their amount; the cross-tabs are the print's.
TEST_F(ServisIcmal, ClosingDayFormShowsTheLabourAndPartsQueriesWithTheTimeUnits)
{
    // Both grids come from the two queries for 1–6 March.
    const QDate bas(2026, 3, 1), son(2026, 3, 6);
    TFormServisIcmal2Rapor f(db, env, bas, son);
    f.show();
    EXPECT_EQ(f.findChildren<QTableView*>().size(), 2);
    // Shown numbers use "." for thousands and "," for decimals. For example, "1.234,56" becomes
    // 1234.56.
    const auto sayi = [](const QAbstractItemModel* m, int r, int c) {
        QString t = m->index(r, c).data().toString();
        t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        return t.toDouble();
    };
    const auto basliklar = [](const QAbstractItemModel* m) {
        QStringList l;
        for (int c = 0; c < m->columnCount(); ++c)
            l << m->headerData(c, Qt::Horizontal).toString();
        return l;
    };
    // This returns the first row whose closing day and code match, or −1 when none does.
    const auto satir = [](const QAbstractItemModel* m, const QString& gun, const QString& kod) {
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->index(r, 0).data().toString() == gun && m->index(r, 1).data().toString() == kod)
                return r;
        return -1;
    };
    const QAbstractItemModel* isc = f.GridIscilik->model();
    EXPECT_TRUE(f.GridIscilik->isVisible());
    EXPECT_EQ(basliklar(isc), (QStringList{QStringLiteral("Kapanış Tarihi"), QStringLiteral("Kategori"),
                                           QStringLiteral("Tutar"), QStringLiteral("TU(Time Unit)")}));
    const QAbstractItemModel* par = f.GridParca->model();
    EXPECT_TRUE(f.GridParca->isVisible());
    EXPECT_EQ(basliklar(par), (QStringList{QStringLiteral("Kapanış Tarihi"), QStringLiteral("Parça Grubu"),
                                           QStringLiteral("Tutar")}));
    struct Case {
        const QAbstractItemModel* m;
        const char* gun;
        const char* kod;
        double tutar;
    } const cases[] = {
        {isc, "05.03.2026", "", 50}, {isc, "06.03.2026", "", 70}, {isc, "06.03.2026", "Hasar", 180},
        {par, "06.03.2026", "A", 20},
    };
    for (const Case& c : cases) {
        const int r = satir(c.m, QString::fromUtf8(c.gun), QString::fromUtf8(c.kod));
        ASSERT_GE(r, 0) << c.gun << " " << c.kod;
        EXPECT_DOUBLE_EQ(sayi(c.m, r, 2), c.tutar) << c.gun << " " << c.kod;
    }
    // One row per day and category, no totals row: the rows sum to the
    // closed work orders' labour, in amount and in time units.
    double tutar = 0, sure = 0;
    // Every row must carry a day, which shows there is no totals row. The amounts and time units
    // are then summed.
    for (int r = 0; r < isc->rowCount(); ++r) {
        EXPECT_FALSE(isc->index(r, 0).data().toString().isEmpty()) << r;
        tutar += sayi(isc, r, 2);
        sure += sayi(isc, r, 3);
    }
    const QString kapali = QStringLiteral(" FROM ISCILIK X, ISEMRI E WHERE E.IS_EMRI_NO=X.ISEMRI_NO AND") + kKapaliAralikta;
    // The tolerance of 0.005 allows for cells shown with two decimals.
    EXPECT_NEAR(tutar, scalar(QStringLiteral("SELECT SUM(X.ISCILIK_B_FIYATI*X.SURE)") + kapali, aralik()), 0.005);
    EXPECT_NEAR(sure, scalar(QStringLiteral("SELECT SUM(X.SURE)") + kapali, aralik()), 0.005);
    // Time units are shown separately from the amount, so the time column must not be equal to the
    // amount column.
    EXPECT_NE(sure, tutar);
}

TEST_F(ServisIcmal, DateDialogRefusesBadDatesAndRunsNothing)
{
    struct Case {
        QString bas, son;
        QString mesaj; // empty: accepted
        QDate bitis;
    } cases[] = {
        {"31.02.2026", "01.03.2026", "Geçerli bir tarih giriniz: 31.02.2026", {}},
        {"10.03.2026", "01.03.2026", "Başlangıç tarihi bitiş tarihinden sonra olamaz.", {}},
        {"01.03.2026", "06.03.2026", "", QDate(2026, 3, 6)},
        {"01.03.2026", "", "", QDate::currentDate()}, // an empty end is today
    };
    for (const Case& c : cases) {
        // The dialog writes its result into rec. Sonuc is 1 when the dates are accepted and 0 when
        // they are refused.
        TQtrhDlg rec;
        TFormServTrh dlg(rec);
        dlg.DateEdit1->setText(c.bas);
        dlg.DateEdit2->setText(c.son);
        // The message count taken before the click shows that an accepted run adds no message.
        const int once = int(messages.texts().size());
        dlg.BtnRapor->click();
        if (c.mesaj.isEmpty()) {
            EXPECT_EQ(rec.Sonuc, 1);
            EXPECT_EQ(rec.SonZaman.date(), c.bitis);
            EXPECT_EQ(int(messages.texts().size()), once);
        } else {
            EXPECT_EQ(rec.Sonuc, 0) << c.bas.toStdString();
            ASSERT_GT(int(messages.texts().size()), once);
            EXPECT_EQ(messages.texts().last(), c.mesaj);
        }
    }
}

TEST_F(ServisIcmal, MenuRunsShowTheFormOrSayNothingWasFound)
{
    ReportMenuEnv e = env;
    // A range in 2025 finds nothing, so both entries end in the no-data message.
    TQtrhDlg bos{QDateTime(QDate(2025, 1, 1), QTime(0, 0)), QDateTime(QDate(2025, 1, 2), QTime(0, 0)), 1};
    ServisIcmalGoster(e, bos);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Sorguya Ait Bilgi Yok"));
    ServisIcmalRaporu(e, bos);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Sorguya Ait Bilgi Yok"));

    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Pressing the two buttons in the warranty form and BtnListe in the closing-day form yields
    // three previews, in this order.
    const ModalRunner eski = SetModalRunner([](QDialog& d) {
        if (auto* f = qobject_cast<TFormServisIcmalRapor*>(&d)) {
            f->BtnAracTip->click();
            f->BtnDagilim->click();
        } else if (auto* f2 = qobject_cast<TFormServisIcmal2Rapor*>(&d)) {
            f2->BtnListe->click();
        }
        return int(QDialog::Accepted);
    });
    TQtrhDlg mart{QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 6), QTime(0, 0)), 1};
    ServisIcmalGoster(e, mart);
    ServisIcmalRaporu(e, mart);
    SetModalRunner(eski);
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("ARAÇ MODEL DAĞILIMI")));
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("Tarih Aralığı: 01.03.2026 - 06.03.2026")))
        << shown[0].texts(1).join('|').toStdString();
    EXPECT_TRUE(shown[1].texts(1).contains(QStringLiteral("SERVİS RAPORU (GARANTİ)")));
    EXPECT_TRUE(shown[1].texts(1).contains(QStringLiteral("İşçilik Tutar Garanti Dağılımı")));
    EXPECT_TRUE(shown[2].texts(1).contains(QStringLiteral("SERVİS PARÇA VE İŞÇİLİK İCMAL RAPORU")));
}

// Both summaries read their figures off the window's thread under the
// progress window, on a connection of their own: "İptal" at any step shows
// neither the form nor a report, writes nothing and leaves the menu usable.
TEST_F(ServisIcmal, ACancelledSummaryRunShowsNothingAndWritesNothing)
{
    // Each dialog the runner is asked to show adds one to formlar. A cancelled run must leave it
    // at 0, and a full run must raise it to 1.
    ReportMenuEnv e = env;
    int formlar = 0;
    const ModalRunner eski = SetModalRunner([&](QDialog&) {
        ++formlar;
        return int(QDialog::Accepted);
    });
    const TQtrhDlg mart{QDateTime(QDate(2026, 3, 1), QTime(0, 0)), QDateTime(QDate(2026, 3, 6), QTime(0, 0)), 1};
    struct Case {
        const char* ad;
        void (*calistir)(ReportMenuEnv&, const TQtrhDlg&);
        QList<int> adimlar;
    } cases[] = {
        {"by warranty type", &ServisIcmalGoster, {1, 2, 4}},
        {"by closing day", &ServisIcmalRaporu, {1}},
    };
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Case& c : cases) {
        for (int adim : c.adimlar) {
            test::IptalAdimda iptal(adim);
            c.calistir(e, mart);
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            EXPECT_EQ(formlar, 0) << c.ad << " " << adim;
            EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << c.ad;
        }
        c.calistir(e, mart); // run to the end it shows its form
        EXPECT_EQ(formlar, 1) << c.ad;
        formlar = 0;
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once);

    // The warranty cross-tabs of "Parça/İşçilik Dağılım" are read the same way.
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    TFormServisIcmalRapor f(db, e, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6)));
    f.show();
    {
        // A cancelled BtnDagilimClick returns an empty report, previews nothing and leaves the
        // button enabled for another try.
        test::IptalAdimda iptal(1);
        EXPECT_TRUE(f.BtnDagilimClick().isEmpty());
        EXPECT_TRUE(iptal.gorundu);
    }
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(f.BtnDagilim->isEnabled());
    f.BtnDagilim->click();
    ASSERT_EQ(shown.size(), 1);
    // The report previewed after a click must be the rendering of the form's own dagilimRaporu.
    EXPECT_EQ(shown[0].dump(), report::Render(f.dagilimRaporu()).dump());
    report::SetPreviewHook({});
    SetModalRunner(eski);
}

TEST_F(ServisIcmal, AQuoteInAWarrantyNameIsPlainText)
{
    // Type M is the row named "Müşteri" above. Renamed with a quote, it must still show its 270.
    db.exec(QStringLiteral("UPDATE GARANTIP SET GARANTI_ADI='O''Brien Grn' WHERE GARANTI_TIP='M'"));
    const auto t = GarantiCaprazTablolari(db, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6)));
    EXPECT_EQ(t[0].text(t[0].findRow({"O'Brien Grn"}), t[0].findCol({})), QStringLiteral("270"));
}

TEST_F(ServisIcmal, TheListsSummaryCoversTheListedWorkOrdersAndMatchesAQuoteAsTyped)
{
    // IE1 and IE3 share the plate with a quote. Their body labour is IE1's L1 2 × 100 plus IE3's
    // L1 5 × 100, which is 700.
    db.exec(QStringLiteral("UPDATE ISEMRI SET PLAKA_NO='34 O''B 1' WHERE IS_EMRI_NO IN ('IE1', 'IE3')"));
    struct Case {
        const char* ad;
        IsEmriKriter k;
        qint64 adet;
        double kaporta; // body labour of the "Müşteri" type
    } cases[] = {
        {"plate with a quote", [] { IsEmriKriter k; k.plaka = QStringLiteral("34 O'B 1"); return k; }(), 2, 700},
        {"closed in the range",
         [] {
             IsEmriKriter k;
             k.kapBas = QDate(2026, 3, 1);
             k.kapSon = QDate(2026, 3, 6);
             return k;
         }(),
         4, 200},
        {"a plate no one has", [] { IsEmriKriter k; k.plaka = QStringLiteral("' OR 1=1 --"); return k; }(), 0, 0},
    };
    for (const Case& c : cases) {
        // The form is built for each case so that bos can be checked. The figures themselves are
        // read with the same criteria through IsEmriKapsami.
        auto f = ServisIcmalListe(db, env, c.k, QStringLiteral("başlık"));
        const auto m = ModelDagilimi(db, IsEmriKapsami(c.k, {}));
        qint64 adet = 0;
        for (const auto& r : m)
            adet += r.adet;
        // An empty list must make the form report itself empty.
        EXPECT_EQ(adet, c.adet) << c.ad;
        EXPECT_EQ(f->bos(), c.adet == 0) << c.ad;
        const auto isc = GarantiIscilikleri(db, IsEmriKapsami(c.k, {}));
        const auto it = std::find_if(isc.begin(), isc.end(), [](const GarantiIscilik& g) { return g.tip == "M"; });
        ASSERT_NE(it, isc.end());
        EXPECT_DOUBLE_EQ(it->ktut, c.kaporta) << c.ad;
    }
}

namespace {

void basligaTikla(QTableView* v, int kolon)
{
    // The header laid out as a shown window has it.
    QApplication::processEvents();
    QHeaderView* h = v->horizontalHeader();
    // The click lands at the middle of the section both horizontally and vertically.
    const QPoint nokta(h->sectionViewportPosition(kolon) + h->sectionSize(kolon) / 2, h->height() / 2);
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, nokta);
}

// A cell's figure as shown ("1.234,56", "12").
double gosterilenSayi(const QAbstractItemModel* m, int r, int c)
{
    // Dots are dropped and the decimal comma becomes a point, so "12" reads as 12.
    QString s = m->index(r, c).data().toString();
    s.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    return s.toDouble();
}

} // namespace

TEST_F(ServisIcmal, TheReportGridsSortByTheClickedHeaderKeepTheirTotalsLastAndChartTheRowShown)
{
    // Who repaired each line and how long it took, for the workload per person.
    db.exec(QStringLiteral("UPDATE ISCILIK SET ONARAN_KISI=ARIZA_KODU, FIILISURE=SURE"));
    struct Case {
        const char* ad;
        std::function<QDialog*()> ac;
        const char* grid;
        int kolon;         // -1: the last one
        int tiklama;       // one: rising, two: falling
        QString toplam;    // the totals row's heading that stays last (none: no totals row)
        QString ilk;       // the first row's heading after the sort (none: not checked)
        const char* grafik; // the command that charts the current row (none: no such command)
        std::function<QString(QDialog*)> baslik;
    } cases[] = {
        {"closing days, labour time units", [&] { return new TFormServisIcmal2Rapor(db, env, QDate(2026, 3, 1), QDate(2026, 3, 6)); },
         "DBGrid1", -1, 2, QString(), QString(), nullptr, {}},
        {"closing days, by day falling", [&] { return new TFormServisIcmal2Rapor(db, env, QDate(2026, 3, 1), QDate(2026, 3, 6)); },
         "DBGrid2", 0, 2, QString(), QStringLiteral("06.03.2026"), nullptr, {}},
        {"models by count", [&] { return new TFormServisIcmalRapor(db, env, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6))); },
         "DBGrid1", 2, 2, QString(), QString(), nullptr, {}},
        {"monthly work orders per model", [&] { return new TFormAylikIEYog(env); }, "GridModel", 1, 2, QString(),
         QStringLiteral("Sedan 1.6"), "BtnModelGrafik",
         [](QDialog* d) { return static_cast<TFormAylikIEYog*>(d)->grafikBasligi(); }},
        {"monthly workload per person", [&] { return new TFormAylikPersYog(env); }, "Grid", 1, 2, QStringLiteral("Toplam"),
         QStringLiteral("L1"), "BtnGrafik", [](QDialog* d) { return static_cast<TFormAylikPersYog*>(d)->grafikBasligi(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        std::unique_ptr<QDialog> f(c.ac());
        f->show();
        auto* grid = f->findChild<QTableView*>(QString::fromLatin1(c.grid));
        ASSERT_NE(grid, nullptr);
        const QAbstractItemModel* m = grid->model();
        // A totals row is left out of the ordering check. At least two other rows are needed for
        // the order to show anything.
        const int satir = m->rowCount() - (c.toplam.isNull() ? 0 : 1);
        ASSERT_GE(satir, 2);
        // A column of −1 picks the last column. For the closing-day labour grid, that is the time
        // units.
        const int kolon = c.kolon < 0 ? m->columnCount() - 1 : c.kolon;
        // Two clicks on the same header sort it falling, as each case below expects.
        for (int i = 0; i < c.tiklama; ++i)
            basligaTikla(grid, kolon);
        if (!c.ilk.isNull()) {
            EXPECT_EQ(m->index(0, 0).data().toString(), c.ilk);
        }
        if (!c.toplam.isNull()) {
            EXPECT_EQ(m->index(m->rowCount() - 1, 0).data().toString(), c.toplam);
        }
        // Falling by the clicked column's values.
        for (int r = 1; r < satir; ++r) {
            // Column 0 holds dates as text. They are compared as dates, since text order would put
            // 06.03 after 05.04.
            if (kolon == 0) {
                // A day may stand on several rows (one per category or group).
                EXPECT_GE(QDate::fromString(m->index(r - 1, 0).data().toString(), QStringLiteral("dd.MM.yyyy")),
                          QDate::fromString(m->index(r, 0).data().toString(), QStringLiteral("dd.MM.yyyy")));
            } else {
                EXPECT_GE(gosterilenSayi(m, r - 1, kolon), gosterilenSayi(m, r, kolon)) << r;
            }
        }
        if (!c.grafik)
            continue;
        // The chart is drawn for the row the user stands on, wherever the sort put it.
        for (int r = 0; r < satir; ++r) {
            // Rows without a heading have nothing to chart, so they are skipped.
            if (m->index(r, 0).data().toString().isEmpty())
                continue;
            // The current index goes on column 1 of row r. The chart must then follow the row and
            // not the sort.
            grid->setCurrentIndex(m->index(r, 1));
            f->findChild<QPushButton*>(QString::fromLatin1(c.grafik))->click();
            // The heading is surrounded by spaces so that a heading that is part of a longer one
            // cannot match.
            EXPECT_TRUE(c.baslik(f.get()).contains(QLatin1Char(' ') + m->index(r, 0).data().toString() + QLatin1Char(' ')))
                << c.baslik(f.get()).toStdString();
        }
    }
}

// The service summary's grids show their amounts as the working year shows
// money (whole lira up to 2004), while the times (TU) and the shares keep
// their decimals.
class ServiceSummaryMoneyFormatTest : public ServisIcmal {};

TEST_F(ServiceSummaryMoneyFormatTest, AmountsFollowTheWorkingYearAndTimesKeepTheirDecimals)
{
    struct Izgara {
        const char* ad;
        QList<int> tutarlar, sayilar; // money columns; times and shares
    } const izgaralar[] = {{"DBGrid1", {4, 5}, {3}}, {"DBGrid2", {1, 3, 5, 7}, {2, 4, 6, 8}}, {"DBGrid3", {1, 2, 3, 4}, {}}};
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        // The working year applies while ayar lives. The form is built after it, so its grids
        // format for that year.
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        // A year whose sample amount has no comma shows whole lira, so money cells must then carry
        // no comma.
        const bool tamLira = QString::fromLatin1(y.tutar).indexOf(QLatin1Char(',')) < 0;
        TFormServisIcmalRapor f(db, env, TarihKapsami(QDate(2026, 3, 1), QDate(2026, 3, 6)));
        for (const Izgara& iz : izgaralar) {
            const auto* grid = f.findChild<QTableView*>(QString::fromLatin1(iz.ad));
            ASSERT_NE(grid, nullptr) << iz.ad;
            const QAbstractItemModel* m = grid->model();
            ASSERT_GT(m->rowCount(), 0) << iz.ad;
            for (int r = 0; r < m->rowCount(); ++r) {
                for (int c : iz.tutarlar) {
                    const QString t = m->index(r, c).data().toString();
                    EXPECT_EQ(t.contains(QLatin1Char(',')), !tamLira) << iz.ad << " " << r << "," << c << " " << t.toStdString();
                }
                for (int c : iz.sayilar) {
                    const QString t = m->index(r, c).data().toString();
                    EXPECT_TRUE(t.contains(QLatin1Char(','))) << iz.ad << " " << r << "," << c << " " << t.toStdString();
                }
            }
        }
    }
}
