// Vehicles in service, time in service and the monthly tables: days counted
// in date boundaries on both engines, and every count and amount against a
// plain SQL sum.
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/ServisSure.h"
#include "report/RaporCikti.h"
#include "report/ListePattern.h"
#include "report/ReportEngine.h"
#include "reports/tests/ServisFixture.h"
#include "testsupport/HucreTiklama.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>

#include <algorithm>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

class ServisSure : public test::ServisFixture {
protected:
    // Inserts a vehicle card. Without a plate, the PLAKA value is a typed null QString variant,
    // which binds as SQL NULL rather than as an empty string.
    void arac(const char* sase, const char* model, int yil, const char* plaka = nullptr)
    {
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, PLAKA) VALUES (:S, :M, :Y, :P)"),
                {{QStringLiteral("S"), QString::fromUtf8(sase)},
                 {QStringLiteral("M"), QString::fromUtf8(model)},
                 {QStringLiteral("Y"), yil},
                 {QStringLiteral("P"), plaka ? QVariant(QString::fromUtf8(plaka)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    // Runs the time-in-service SQL for criteria k, binding the values KalisSureSql collects into
    // b, and maps each IS_EMRI_NO to its GUN_FARKI. QMap keeps its keys sorted, so keys() come
    // back in ascending order.
    QMap<QString, QVariant> gunler(const KalisSureKriter& k)
    {
        QVariantMap b;
        Query q(db, KalisSureSql(db, k, QStringLiteral("ORDER BY Isemri.IS_EMRI_NO"), &b));
        q.bindAll(b).exec();
        QMap<QString, QVariant> out;
        while (q.next())
            out.insert(q.value(QStringLiteral("IS_EMRI_NO")).toString(), q.value(QStringLiteral("GUN_FARKI")));
        return out;
    }
};

} // namespace

TEST_F(ServisSure, DaysInServiceCountMidnightsNotHours)
{
    struct Case {
        const char* no;
        QDateTime giris, cikis;
        int gun;
    };
    // Days are midnights crossed, not 24-hour spans. D2 spans two hours yet counts 1, and D3 spans
    // 47 h 58 min yet counts 1. D5 crosses 28 February and 1 March of 2026, a year without 29
    // February, so it counts 2.
    const QList<Case> cases{
        {"D1", at(2026, 3, 10, 8), at(2026, 3, 10, 18), 0},           // same day
        {"D2", at(2026, 3, 10, 23), at(2026, 3, 11, 1), 1},           // across midnight, two hours
        {"D3", at(2026, 3, 10, 0, 1), at(2026, 3, 11, 23, 59), 1},    // almost two days, one midnight
        {"D4", at(2025, 12, 31, 22), at(2026, 1, 2, 9), 2},           // across the year's end
        {"D5", at(2026, 2, 27, 12), at(2026, 3, 1, 12), 2},           // February of a common year
    };
    arac("VRN1", "M1", 2024);
    for (const Case& c : cases)
        isEmri({c.no, "B", "C1", "M1", c.giris, c.cikis});
    // Empty criteria; the size check makes sure no case is dropped or repeated.
    const auto g = gunler({});
    ASSERT_EQ(g.size(), cases.size());
    for (const Case& c : cases)
        EXPECT_EQ(g.value(QString::fromUtf8(c.no)).toInt(), c.gun) << c.no;

    // The same figure reaches the vehicles-in-service list.
    QVariantMap b;
    // The list SQL gets its own ORDER BY so its rows come out D1 to D5, in the same order as the
    // cases.
    Query q(db, ServistekiAraclarSql(db, true, {}, {}, &b) + QStringLiteral(" ORDER BY ISEMRI.IS_EMRI_NO"));
    q.bindAll(b).exec();
    for (const Case& c : cases) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(QStringLiteral("GUN_FARKI")).toInt(), c.gun) << c.no;
    }
}

TEST_F(ServisSure, TimeInServiceNeedsTheVehicleCardAndSumsLikeSql)
{
    arac("VRN1", "M1", 2024);
    arac("VRN2", "M2", 2025);
    // K1 runs 5 to 8 January and K2 from 31 January 23:00 to 3 February, 3 days each by midnights.
    // K3's chassis has no card and K4 has no exit, so neither should appear.
    isEmri({"K1", "B", "C1", "M1", at(2026, 1, 5), at(2026, 1, 8), 0, 0, "34 A 1", "VRN1"});
    isEmri({"K2", "A", "C2", "M2", at(2026, 1, 31, 23), at(2026, 2, 3), 0, 0, "06 B 2", "VRN2"});
    isEmri({"K3", "A", "C2", "M2", at(2026, 2, 1), at(2026, 2, 9), 0, 0, "06 C 3", "NOCARD"}); // no vehicle card
    isEmri({"K4", "A", "C1", "M1", at(2026, 2, 2), {}, 0, 0, "34 A 1", "VRN1"});               // still open
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // The to-date 31.01.2026 still takes K2, entered at 23:00 that day. The from-date 01.02.2026
    // leaves only K3 and K4, which are out for other reasons, so the result is empty. "SEDAN"
    // picks K1 alone through its card's model.
    const QList<Case> cases{
        {"all closed with a card", [](TSorgu&) {}, {"K1", "K2"}},
        {"entry up to a day, its last hour included", [](TSorgu& s) { s.SorguStrB = QStringLiteral("31.01.2026"); }, {"K1", "K2"}},
        {"entry from a day", [](TSorgu& s) { s.SorguStrA = QStringLiteral("01.02.2026"); }, {}},
        {"plate", [](TSorgu& s) { s.SorguStrX = QStringLiteral("06 B 2"); }, {"K2"}},
        {"main model of the card", [](TSorgu& s) { s.SorguStrP = QStringLiteral("SEDAN"); }, {"K1"}},
    };
    for (const Case& c : cases) {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        c.doldur(s);
        KalisSureKriter k;
        QString hata;
        ASSERT_TRUE(KalisSureKriterOku(s, &k, &hata)) << c.ad;
        // The expected lists are written in ascending order to match the sorted map keys.
        EXPECT_EQ(gunler(k).keys(), c.beklenen) << c.ad;
    }
    // The print's count, total and average days.
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    KalisSureKriter k;
    QString hata;
    ASSERT_TRUE(KalisSureKriterOku(s, &k, &hata));
    // Over the default criteria the last page shows the count 2, the total 3 + 3 = 6 days and the
    // average 6 / 2 = 3. With no dates given, the entry-date line prints with both bounds empty.
    const report::Document d = report::Render(KalisSureRaporu(db, k, s, env));
    const QStringList t = d.texts(d.pageCount());
    EXPECT_TRUE(t.contains(QStringLiteral("2"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("6"))) << t.join('|').toStdString(); // 3 + 3 days
    EXPECT_TRUE(t.contains(QStringLiteral("3"))) << t.join('|').toStdString(); // average
    EXPECT_TRUE(t.contains(QStringLiteral("Araç Giriş Trh. :  - ")));
}

TEST_F(ServisSure, EmptyListsAndBadDatesSayTheirMessages)
{
    // Runs over an empty database, so each list reports its own no-data message.
    ServistekiAraclarGoster(env);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Sorguya Ait Bilgi Yok"));
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    AracKalisSureListe(env, s);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Verilen Sınırlara Dahil Bilgi Yok"));
    // A from-date later than the to-date makes the list call return null and show the message.
    s.SorguStrA = QStringLiteral("10.02.2026");
    s.SorguStrB = QStringLiteral("01.02.2026");
    EXPECT_EQ(AracKalisSureListesi(env, s), nullptr);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
}

TEST_F(ServisSure, OpenListIgnoresDatesAndClosedPrintTakesThemFresh)
{
    // A1 and A2 are open, Z1 and Z2 closed; the open list shows 2 rows with no dates given.
    isEmri({"A1", "B", "C1", "M1", at(2026, 1, 5), {}});
    isEmri({"A2", "B", "C1", "M1", at(2026, 3, 5), {}});
    isEmri({"Z1", "B", "C1", "M1", at(2026, 1, 5), at(2026, 1, 6)});
    isEmri({"Z2", "B", "C1", "M1", at(2026, 3, 5, 23, 30), at(2026, 3, 6)});
    auto f = ServistekiAraclarFormu(env);
    f->open();
    EXPECT_EQ(f->rowCount(), 2);
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    // Only the to-date is given. Z2, entered at 23:30 on 5 March, is still included, so the bound
    // covers the whole day; rows print newest entry first.
    f->DateEdit2->setText(QStringLiteral("05.03.2026")); // only the to-date
    f->BtnKapaliClick();
    // The open print takes A2 and A1 even though A2's entry falls after the to-date in the field.
    f->BtnAcikClick();
    // Month 13 is not a date: no third print is shown, and the message repeats the text entered.
    f->DateEdit2->setText(QStringLiteral("05.13.2026"));
    f->BtnKapaliClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 2);
    // Collects work-order numbers from page 1, keeping only detail bands and leaving out every
    // other band kind.
    const auto nolar = [](const report::Document& d) {
        QStringList n;
        for (const report::LayoutItem& it : d.find(1, QStringLiteral("IS_EMRI_NO")))
            if (it.bandKind == report::BandKind::Detail)
                n << it.text;
        return n;
    };
    EXPECT_EQ(nolar(shown[0]), (QStringList{"Z2", "Z1"}));
    EXPECT_EQ(nolar(shown[1]), (QStringList{"A2", "A1"}));
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 05.13.2026"));
}

TEST_F(ServisSure, TheGridShowsEachOfTheTenInstructionsInItsOwnColumn)
{
    isEmri({"A1", "B", "C1", "M1", at(2026, 1, 5), {}});
    // Only instructions 1, 3 and 10 are set; the rest stay empty.
    db.exec(QStringLiteral("UPDATE ISEMRI SET MUSTALIM_1 = 'Yağ değişimi', MUSTALIM_3 = 'Fren sesi',"
                           " MUSTALIM_10 = 'Yıkama' WHERE IS_EMRI_NO = 'A1'"));
    auto f = ServistekiAraclarFormu(env);
    f->open();
    ASSERT_EQ(f->rowCount(), 1);
    const BoundQueryModel* m = f->model();
    const QMap<int, QString> beklenen{{1, QStringLiteral("Yağ değişimi")}, {3, QStringLiteral("Fren sesi")},
                                      {10, QStringLiteral("Yıkama")}};
    for (int i = 1; i <= 10; ++i) {
        const int c = m->columnOf(QStringLiteral("MUSTALIM_%1").arg(i));
        ASSERT_GE(c, 0) << i;
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), QStringLiteral("Talimat %1").arg(i));
        // QMap::value gives an empty QString for keys not in the map, so columns 2 and 4 to 9 must
        // show empty text.
        EXPECT_EQ(m->index(0, c).data().toString(), beklenen.value(i)) << i;
    }
}

// The time-in-service list names its sort row "Sıralama Değiştirme Kriteri"
// and its export "  Excel"; "Plaka" orders by the vehicle card's plate.
TEST_F(ServisSure, TheTimeInServiceListCaptionsItsCommandsAndSortsByTheCardsPlate)
{
    // The work orders' plates run the other way round from the cards'.
    arac("VRN1", "M1", 2024, "99 Z 9");
    // K1's card has plate "99 Z 9" but its work order "01 A 1", and K2's is the reverse. Sorting
    // by the card's plate therefore gives K2 then K1, while the work orders' plates would give K1
    // then K2.
    arac("VRN2", "M2", 2025, "01 B 2");
    isEmri({"K1", "B", "C1", "M1", at(2026, 1, 5), at(2026, 1, 8), 0, 0, "01 A 1", "VRN1"});
    isEmri({"K2", "A", "C2", "M2", at(2026, 1, 6), at(2026, 1, 9), 0, 0, "99 B 2", "VRN2"});
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    auto f = AracKalisSureListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    f->show();
    auto* kutu = f->findChild<QGroupBox*>(QStringLiteral("RgSiralama"));
    ASSERT_TRUE(kutu);
    EXPECT_EQ(kutu->title(), QStringLiteral("Sıralama Değiştirme Kriteri"));
    EXPECT_EQ(f->BtnExcel->text(), QStringLiteral("  Excel"));
    QRadioButton* plaka = nullptr;
    for (QRadioButton* rb : kutu->findChildren<QRadioButton*>())
        if (rb->text() == QStringLiteral("Plaka"))
            plaka = rb;
    ASSERT_TRUE(plaka);
    // Clicks 4 pixels from the left edge at mid-height, over the button's indicator, as a user
    // would.
    QTest::mouseClick(plaka, Qt::LeftButton, {}, QPoint(4, plaka->height() / 2));
    EXPECT_EQ(f->orderName(), QStringLiteral("Plaka"));
    EXPECT_EQ(test::KolonMetinleri(f->Grid, f->model()->columnOf(QStringLiteral("IS_EMRI_NO"))),
              (QStringList{QStringLiteral("K2"), QStringLiteral("K1")}));
}

// ---------------------------------------------------------------------------

TEST_F(ServisSure, MonthlyDensityCountsClosedWorkOrdersAndTheTotalAlsoCountsCancelledOnes)
{
    // Months go by exit date: Y2 enters on 30 January and leaves on 1 February, so it counts in
    // February (index 1), and January holds Y1 alone.
    isEmri({"Y1", "B", "C1", "M1", at(2026, 1, 3), at(2026, 1, 31, 23, 59)});
    isEmri({"Y2", "B", "C1", "M1", at(2026, 1, 30), at(2026, 2, 1)});
    isEmri({"Y3", "B", "C1", "M2", at(2026, 3, 3), at(2026, 3, 4)});
    // Y4 has no model and gets its own model row; Y6 left in 2025 and Y7 never left, so neither
    // counts.
    isEmri({"Y4", "B", "C1", nullptr, at(2026, 12, 31), at(2026, 12, 31, 23, 59)}); // no model
    isEmri({"Y5", "B", "C1", "M2", at(2026, 5, 3), at(2026, 5, 4), 0, 0, "x", "y", 2026, "E"}); // cancelled
    isEmri({"Y6", "B", "C1", "M2", at(2025, 12, 30), at(2025, 12, 31, 23, 59)});                // last year
    isEmri({"Y7", "B", "C1", "M2", at(2026, 6, 1), {}});                                        // open
    const AylikYogunluk y = AylikIEYogunlugu(db, 2026);
    // There are three model rows: M1 with Y1 and Y2, M2 with Y3 only (Y5 is cancelled), and the
    // row without a model holding Y4.
    ASSERT_EQ(y.modeller.size(), 3);
    // The model rows add up to the total less the cancelled closed order of May.
    std::array<qint64, 12> toplam{};
    for (const AylikSayim& s : y.modeller)
        for (int m = 0; m < 12; ++m)
            toplam[m] += s.ay[m];
    // Index 4 is May, where the cancelled Y5 counts in the total but in no model row.
    toplam[4] += 1;
    EXPECT_EQ(y.toplam.ay, toplam);
    // Y1, Y2, Y3, Y4 and Y5 make up the yearly total of 5.
    EXPECT_EQ(y.toplam.yillik, 5);
    EXPECT_EQ(y.toplam.ay[0], 1);
    EXPECT_EQ(y.toplam.ay[1], 1);
    EXPECT_EQ(y.toplam.ay[4], 1); // the cancelled one counts in the total only
    EXPECT_EQ(y.toplam.ay[5], 0); // the open one nowhere
    EXPECT_EQ(y.toplam.ay[11], 1);
    EXPECT_EQ(y.modeller.last().kod, QStringLiteral("M1"));
    EXPECT_EQ(y.modeller.last().yillik, 2);
    // An empty year: no model rows and a total of zeros.
    const AylikYogunluk bos = AylikIEYogunlugu(db, 2020);
    EXPECT_TRUE(bos.modeller.isEmpty());
    EXPECT_EQ(bos.toplam.yillik, 0);

    // The form draws the chart and prints the table with it.
    TFormAylikIEYog f(env);
    // The whole-year chart comes first, then the chart for the model in grid row 2, whose title
    // carries that model's name.
    f.BtnToplamGrafikClick();
    EXPECT_EQ(f.grafikBasligi(), QStringLiteral("Aylara Göre Yıllık Toplam İ.E. Yoğunluğu Grafiği"));
    f.GridModel->setCurrentIndex(f.GridModel->model()->index(2, 0));
    f.BtnModelGrafikClick();
    EXPECT_EQ(f.grafikBasligi(), QStringLiteral("Aylara Göre Sedan 1.6 İ.E. Yoğunluğu Grafiği"));
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    f.BtnYazdirClick();
    report::SetPreviewHook({});
    ASSERT_EQ(shown.size(), 1);
    // The print's last page must carry a Summary band.
    EXPECT_FALSE(shown[0].find(shown[0].pageCount(), QStringLiteral("Summary")).isEmpty());

    // A header click puts the models in order by name, then by their year's
    // count; the chart is drawn for the model shown in the row chosen, and
    // the totals below keep their one row.
    f.show();
    const QAbstractItemModel* m = f.GridModel->model();
    // For column 0 and then column 1, a header click sorts the rows. Each row's chart title is
    // checked against the name shown in that row, so the chart follows the sorted view, and the
    // totals grid keeps its single row with 5.
    for (const int kolon : {0, 1}) {
        test::BasliginaTikla(f.GridModel, kolon);
        QStringList adlar;
        QList<int> sayilar;
        for (int r = 0; r < m->rowCount(); ++r) {
            adlar << m->index(r, 0).data().toString();
            sayilar << m->index(r, 1).data().toString().toInt();
            f.GridModel->setCurrentIndex(m->index(r, 0));
            f.BtnModelGrafikClick();
            EXPECT_EQ(f.grafikBasligi(), QStringLiteral("Aylara Göre %1 İ.E. Yoğunluğu Grafiği").arg(adlar.last())) << kolon;
        }
        if (kolon == 0) {
            // Column 0 must leave the names in order; column 1 must leave the counts, parsed from
            // their text, in order.
            EXPECT_TRUE(std::is_sorted(adlar.begin(), adlar.end())) << adlar.join(QLatin1Char(',')).toStdString();
        } else {
            EXPECT_TRUE(std::is_sorted(sayilar.begin(), sayilar.end()));
        }
        EXPECT_EQ(f.GridToplam->model()->rowCount(), 1);
        EXPECT_EQ(f.GridToplam->model()->index(0, 1).data().toString(), QStringLiteral("5"));
    }
}

TEST_F(ServisSure, MonthlyInvoiceTotalsPerGroupAgainstSql)
{
    // Work-order, warranty and assessment invoices; warranty-kind lines stay out.
    fatura({1, "W1", "C1", at(2026, 1, 10), 0, 0, 0, "I"});
    // Invoice 1 (kind I, January) gives work-order parts net 18 and labour net 9. Its third line
    // has warranty kind "G" and net 45, which no total may include.
    faturaSatiri(1, 1, "W1", "P", "P-1", 2, "M", nullptr, 18);
    faturaSatiri(1, 2, "W1", "I", "L-1", 1, "M", nullptr, 9);
    faturaSatiri(1, 3, "W1", "P", "P-2", 5, "G", nullptr, 45);
    // Invoice 2 (kind G) falls on 28 February at 23:59 and still counts in February. Invoice 3
    // (kind E) gives 27 of labour, and invoice 4 is in 2025 and stays out.
    fatura({2, "W2", "C1", at(2026, 2, 28, 23, 59), 0, 0, 0, "G"});
    faturaSatiri(2, 1, "W2", "P", "P-1", 1, "K", nullptr, 9);
    fatura({3, "W3", "C1", at(2026, 2, 3), 0, 0, 0, "E"});
    faturaSatiri(3, 1, "W3", "I", "L-1", 3, "M", nullptr, 27);
    fatura({4, "W4", "C1", at(2025, 12, 31, 23, 59), 0, 0, 0, "I"}); // another year
    faturaSatiri(4, 1, "W4", "P", "P-1", 1, "M", nullptr, 100);
    // Counter sales: a parts line, a labour line, a kind-A line; and a premium invoice.
    db.exec(QStringLiteral("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATARIH) VALUES (1, 'C1', 'F', :T1), (2, 'C1', 'M', :T2)"),
            {{QStringLiteral("T1"), at(2026, 1, 20)}, {QStringLiteral("T2"), at(2026, 1, 21)}});
    // Sale 1 (type F) gives parts net 90 (2 x 50 less 10) and labour 40, with its kind-A line left
    // out. Sale 2 (type M) nets 500 + 70 = 570, the premium invoice.
    db.exec(QStringLiteral("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, MIKTAR, FIYAT, ISK_TUT, GER_TUT) VALUES"
                           " (1, 1, 'P', 2, 50, 10, 90), (1, 2, 'I', 1, 40, 0, 40), (1, 3, 'A', 1, 99, 0, 99),"
                           " (2, 1, 'P', 1, 500, 0, 500), (2, 2, 'I', 1, 70, 0, 70)"));
    const QList<AyFaturaSatiri> r = AylikFaturaToplamlari(db, 2026);
    ASSERT_EQ(r.size(), 12);
    EXPECT_EQ(r[0].ay, QStringLiteral("Ocak"));
    struct Case {
        int ay;
        FaturaGrubu g;
        double tutar, indirim, net;
    };
    const QList<Case> cases{
        {1, FaturaGrubu::BankoParca, 100, 10, 90}, {1, FaturaGrubu::BankoIscilik, 40, 0, 40},
        {1, FaturaGrubu::IEParca, 20, 1, 18},      {1, FaturaGrubu::IEIscilik, 10, 1, 9},
        {2, FaturaGrubu::GRParca, 10, 1, 9},       {2, FaturaGrubu::ExpIscilik, 30, 1, 27},
        {2, FaturaGrubu::IEParca, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Each group holds three amounts in order: total, discount and net.
        const auto& g = r[c.ay - 1].grup[int(c.g)];
        EXPECT_DOUBLE_EQ(g[0], c.tutar) << c.ay << " " << int(c.g);
        EXPECT_DOUBLE_EQ(g[1], c.indirim) << c.ay << " " << int(c.g);
        EXPECT_DOUBLE_EQ(g[2], c.net) << c.ay << " " << int(c.g);
    }
    EXPECT_DOUBLE_EQ(r[0].servPrimFatNet, 570);
    // January: 90 + 40 + 18 + 9 + 570 = 727; February: 9 + 27 = 36.
    EXPECT_DOUBLE_EQ(r[0].topTut(), 90 + 40 + 18 + 9 + 570);
    EXPECT_DOUBLE_EQ(r[1].topTut(), 9 + 27);
    // Every net of the year against one SQL sum over the same rows.
    double yil = 0;
    for (const AyFaturaSatiri& s : r)
        yil += s.topTut();
    // The SQL side adds the 2026 service invoice lines without kind G, 18 + 9 + 9 + 27 = 63, to
    // every counter line except kind A, 90 + 40 + 500 + 70 = 700. That gives 763, the same as 727
    // + 36. The second sum spans every sale, and both sales fall in January 2026.
    const double sql = scalar(QStringLiteral("SELECT SUM(D.GER_TUT) FROM SERFATDT D INNER JOIN SERFAT F ON F.SATIS_NO=D.SATIS_NO"
                                             " WHERE F.TARIH>=:A AND F.TARIH<:B AND COALESCE(D.GARANTI_TIP,'')<>'G'"),
                              {{QStringLiteral("A"), at(2026, 1, 1, 0)}, {QStringLiteral("B"), at(2027, 1, 1, 0)}}) +
                       scalar(QStringLiteral("SELECT SUM(GER_TUT) FROM SATISAYR WHERE SAT_TIP<>'A'"));
    EXPECT_DOUBLE_EQ(yil, sql);
}
