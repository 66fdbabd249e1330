// Labour reports: every line, hour and amount against a plain SQL sum of the
// same lines, the technician figures per person, the ranking held to the
// work-order list's own conditions, and the labour-code browser.
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/IscilikRapor.h"
#include "reports/workshop/ServisIcmal.h"
#include "testsupport/IlerlemeSupport.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/tests/ServisFixture.h"
#include "workshop/labour/forms/FRTBr.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <cmath>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Fixture seeding five labour cards, three personnel cards, four work orders and seven labour
// lines. Every expectation below is worked out by hand from these rows.
class Iscilik : public test::ServisFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first so that db exists before the rows are inserted.
        ServisFixture::SetUp();
        // Code A1 is seeded twice: under ZZ with letter M and under M1 with letter B. The category
        // cases depend on that pair. In SQL, 'K''1' stores the code K'1, which checks that quoted
        // codes survive the filters.
        db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY) VALUES"
                               " ('ZZ', 'A1', 'Yağ değişimi', 'M'), ('M1', 'A1', 'Yağ değişimi', 'B'),"
                               " ('ZZ', 'K''1', 'Kapı onarımı', 'K'), ('ZZ', 'B1', 'Boya', 'B'), ('ZZ', 'A10', 'Fren', 'M')"));
        // P9 is booked on a labour line but is never given a card here. That is why P9 is missing
        // from the technician figures and the ranking.
        db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, GOREVI) VALUES"
                               " ('P1', 'Usta Bir', 'Usta'), ('P2', 'Usta İki', 'Kalfa'), ('P3', 'Çırak', 'Çırak')"));
        // E1 closes at 23:30 on 2 March. The closing-range case on that single day counts it only
        // if the day's end is inclusive.
        isEmri({"E1", "B", "C1", "M1", at(2026, 3, 1, 9), at(2026, 3, 2, 23, 30), 0, 0, "34 A 1", "S1"});
        // E2 opens ten minutes before midnight on 5 March, so an opening bound of 05.03.2026 has
        // to include the last minutes of that day. The VAN case expects E2 and E4, the two orders
        // on model M2.
        isEmri({"E2", "A", "C2", "M2", at(2026, 3, 5, 23, 50), at(2026, 3, 6, 12), 0, 0, "06 B 2", "S2"});
        // E3 has no closing date and opens in April. Any opening bound in March leaves it out.
        isEmri({"E3", "B", "C1", "M1", at(2026, 4, 1), {}, 0, 0, "34 A 1", "S1"});
        isEmri({"E4", "B", "C2", "M2", at(2026, 4, 2), at(2026, 4, 3), 0, 0, "06 B 2", "S2", 2026, "E"}); // cancelled
        // With a 10% discount and 20% KDV, the net is 300 × 0.9 × 1.2 = 324.
        satir("E1", 1, "A1", 1.5, 2, 100, 10, 20, "P1", 2.0);   // 3 hours, 300
        satir("E1", 2, "K'1", 1.0, 1, 80, 0, 20, "P2", 1.5);    // a quote in the code
        // 0.5 h × 120 = 60. This is the second A1 line in the 760 print total.
        satir("E2", 1, "A1", 0.5, 1, 120, 0, 18, "P1", 0.25);
        satir("E2", 2, "B1", 2.0, 1, 90, 5, 20, "P2", 3.0);     // slower than the standard time
        satir("E2", 3, "X9", 1.0, 1, 50, 0, 20, "P9", 1.0);     // no labour card, no personnel card
        satir("E3", 1, "A10", 0.0, 1, 70, 0, 20, "P3", 1.0);    // no standard time
        // 4 h × 100 = 400 on the cancelled order. The labour list still counts it: the "all" case
        // and the seven form rows include it. The technician sums leave it out.
        satir("E4", 1, "A1", 4.0, 1, 100, 0, 20, "P1", 4.0);
    }
    // Inserts one labour line with FYILI fixed at 2026 and a placeholder name. Arguments follow
    // the column order: order, sequence, code, standard hours, quantity, unit price, discount %,
    // KDV %, technician, actual hours.
    void satir(const char* ie, int sira, const char* kod, double sure, int qty, double fiyat, double isk, double kdv,
               const char* per, double fiili)
    {
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY,"
                               " ISCILIK_B_FIYATI, ISK_ORAN, KDV, ONARAN_KISI, FIILISURE)"
                               " VALUES (:N, 2026, :S, :K, 'Ad', :SU, :Q, :F, :I, :KD, :P, :FI)"),
                {{QStringLiteral("N"), QString::fromUtf8(ie)}, {QStringLiteral("S"), sira},
                 {QStringLiteral("K"), QString::fromUtf8(kod)}, {QStringLiteral("SU"), sure},
                 {QStringLiteral("Q"), qty}, {QStringLiteral("F"), fiyat}, {QStringLiteral("I"), isk},
                 {QStringLiteral("KD"), kdv}, {QStringLiteral("P"), QString::fromUtf8(per)},
                 {QStringLiteral("FI"), fiili}});
    }
    // Aggregates compared between the report SQL and the hand sum: line count, hours (SURE × QTY),
    // gross, discount and net.
    struct Toplam {
        int adet = 0;
        double sure = 0, toplam = 0, isk = 0, net = 0;
    };
    // Wraps the report's own SQL as a derived table and sums its T_SURE, TOPLAM, ISK_TUT and
    // NETTUT columns. This gives the figures the report itself would show.
    Toplam liste(const IscilikKriter& k)
    {
        QVariantMap b;
        // IscilikSql writes its bind values into b. They must be bound before exec, or the named
        // placeholders stay unset.
        Query q(db, QStringLiteral("SELECT COUNT(*), SUM(T_SURE), SUM(TOPLAM), SUM(ISK_TUT), SUM(NETTUT) FROM (") +
                        IscilikSql(k, &b) + QStringLiteral(") T"));
        q.bindAll(b).exec();
        q.next();
        return {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    }
    // The same lines summed by hand, over the lines the case names.
    Toplam bagimsiz(const QString& isemriVeSira)
    {
        Query q(db, QStringLiteral("SELECT COUNT(*), SUM(SURE*QTY), SUM(ISCILIK_B_FIYATI*SURE*QTY),"
                                   " SUM(ISCILIK_B_FIYATI*SURE*QTY*ISK_ORAN/100),"
                                   " SUM(ISCILIK_B_FIYATI*SURE*QTY*(1-ISK_ORAN/100)*(1+KDV/100))"
                                   " FROM ISCILIK WHERE ") + isemriVeSira);
        q.exec();
        q.next();
        return {q.value(0).toInt(), q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble()};
    }
};

// Builds criteria with GeriDon preset to 'T', then lets the filler change any field, GeriDon
// included.
TSorgu tamam(const std::function<void(TSorgu&)>& doldur)
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    doldur(s);
    return s;
}

} // namespace

TEST_F(Iscilik, LabourListTotalsMatchThePlainSums)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        const char* satirlar;
    };
    // Each case pairs a filler for the criteria with the WHERE clause that selects the same lines
    // straight from ISCILIK.
    const QList<Case> cases{
        {"all", [](TSorgu&) {}, "1=1"},
        {"labour code with a quote, as typed", [](TSorgu& s) { s.SorguStrP = QStringLiteral("K'1"); }, "ARIZA_KODU='K''1'"},
        {"code is exact, not a prefix", [](TSorgu& s) { s.SorguStrP = QStringLiteral("A1"); }, "ARIZA_KODU='A1'"},
        {"main model of the vehicle type", [](TSorgu& s) { s.SorguStrX = QStringLiteral("VAN"); }, "ISEMRI_NO IN ('E2','E4')"},
        // A1 is 'B' for M1 and 'M' for every model: the highest letter, M, wins.
        {"category M", [](TSorgu& s) { s.SorguStrY = QStringLiteral("M"); }, "ARIZA_KODU IN ('A1','A10')"},
        {"category B", [](TSorgu& s) { s.SorguStrY = QStringLiteral("B"); }, "ARIZA_KODU='B1'"},
        {"category \"Diğer\" lists every group", [](TSorgu& s) { s.SorguStrY = QString(); }, "1=1"},
        {"opening up to a day, its last minutes included", [](TSorgu& s) { s.SorguStrB = QStringLiteral("05.03.2026"); },
         "ISEMRI_NO IN ('E1','E2')"},
        {"closing within a day range", [](TSorgu& s) {
             s.str3 = QStringLiteral("02.03.2026");
             s.str4 = QStringLiteral("02.03.2026");
         }, "ISEMRI_NO='E1'"},
    };
    for (const Case& c : cases) {
        IscilikKriter k;
        QString hata;
        // Reading the criteria must succeed for every case. A failure stops the test and names the
        // case.
        ASSERT_TRUE(IscilikKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        const Toplam l = liste(k), b = bagimsiz(QString::fromUtf8(c.satirlar));
        // All five aggregates are compared within 1e-9, so floating-point rounding of the sums
        // does not count as a mismatch.
        EXPECT_EQ(l.adet, b.adet) << c.ad;
        EXPECT_NEAR(l.sure, b.sure, 1e-9) << c.ad;
        EXPECT_NEAR(l.toplam, b.toplam, 1e-9) << c.ad;
        EXPECT_NEAR(l.isk, b.isk, 1e-9) << c.ad;
        EXPECT_NEAR(l.net, b.net, 1e-9) << c.ad;
    }
    // Quantity 2 of a 1.5-hour operation: 3 hours and 3 × the unit price.
    IscilikKriter k;
    QString hata;
    // Only E1 opened by 1 March, so only its A1 line is left: 1.5 h × 2.
    ASSERT_TRUE(IscilikKriterOku(tamam([](TSorgu& s) { s.SorguStrP = QStringLiteral("A1"); s.SorguStrB = QStringLiteral("01.03.2026"); }), &k, &hata));
    EXPECT_DOUBLE_EQ(liste(k).sure, 3.0);
    EXPECT_DOUBLE_EQ(liste(k).toplam, 300.0);
}

TEST_F(Iscilik, TheLabourPrintSumsPerCodeAndOverall)
{
    IscilikKriter k;
    QString hata;
    const TSorgu s = tamam([](TSorgu& r) { r.SorguStrP = QStringLiteral("A1"); });
    ASSERT_TRUE(IscilikKriterOku(s, &k, &hata));
    // The totals sit on the last page, so only that page's texts are searched.
    const report::Document d = report::Render(IscilikRaporu(db, k, s, env));
    const QStringList t = d.texts(d.pageCount());
    EXPECT_TRUE(t.contains(QStringLiteral("İşçilik Listesi"))) << t.join('|').toStdString();
    EXPECT_TRUE(t.contains(QStringLiteral("Genel Toplam :"))) << t.join('|').toStdString();
    // The 400 is the cancelled E4 line, which this print includes.
    EXPECT_TRUE(t.contains(QStringLiteral("760,00"))) << t.join('|').toStdString(); // 300 + 60 + 400, as listed
}

TEST_F(Iscilik, TechnicianFiguresPerPerson)
{
    PersonelKriter k;
    QString hata;
    // Empty criteria: no filter on technician or date.
    ASSERT_TRUE(PersonelKriterOku(tamam([](TSorgu&) {}), &k, &hata));
    const Kosullar c = PersonelKosullari(k);
    // Ordering by code makes the rows come back as P1, P2, P3 in the order the expectations list
    // them.
    Query q(db, PersonelIscilikSql(c, QStringLiteral("ORDER BY ISCILIK.ONARAN_KISI")));
    q.bindAll(c.binds()).exec();
    struct Beklenen {
        const char* kod;
        double sure, fiili, verim;
        int adet, ieAdet;
        double tutar;
    };
    // P1: E1 3h/2h and E2 0.5h/0.25h, E4 cancelled; P2 slower than standard; P3 has no standard time; P9 has no card.
    const QList<Beklenen> beklenen{
        {"P1", 3.5, 2.25, (3.5 - 2.25) * 100 / 3.5, 2, 2, 360},
        {"P2", 3.0, 4.5, (3.0 - 4.5) * 100 / 3.0, 2, 2, 260},
        {"P3", 0.0, 1.0, 0.0, 1, 1, 0},
    };
    for (const Beklenen& b : beklenen) {
        ASSERT_TRUE(q.next()) << b.kod;
        EXPECT_EQ(q.str(QStringLiteral("ONARAN_KISI")), QString::fromUtf8(b.kod));
        EXPECT_NEAR(q.num(QStringLiteral("T_SURE")), b.sure, 1e-9) << b.kod;
        EXPECT_NEAR(q.num(QStringLiteral("FIILI_SURE")), b.fiili, 1e-9) << b.kod;
        EXPECT_NEAR(q.num(QStringLiteral("VERIM")), b.verim, 1e-9) << b.kod;
        EXPECT_EQ(q.integer(QStringLiteral("ADET")), b.adet) << b.kod;
        EXPECT_EQ(q.integer(QStringLiteral("IE_ADET")), b.ieAdet) << b.kod;
        EXPECT_NEAR(q.num(QStringLiteral("TOPLAM_TUTAR")), b.tutar, 1e-9) << b.kod;
    }
    // No fourth row: P9's line has no personnel card to join.
    EXPECT_FALSE(q.next());
}

TEST_F(Iscilik, TheRankingCountsExactlyTheListedWorkOrders)
{
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        // Expected technicians in descending order of summed standard hours. P3's only line is 0
        // h, so it comes last when it appears.
        QStringList personel; // by standard hours, most first
    };
    const QList<Case> cases{
        {"every work order", [](TSorgu&) {}, {"P1", "P2", "P3"}},
        {"a plate only the list knows", [](TSorgu& s) { s.SorguStrX = QStringLiteral("06 B 2"); }, {"P2", "P1"}},
        {"closed in March", [](TSorgu& s) {
             // The range covers E1's and E2's closing dates. E3 has none and E4 closes in April,
             // so P3 drops out.
             s.SorguStrA = QStringLiteral("01.03.2026");
             s.SorguStrB = QStringLiteral("31.03.2026");
         }, {"P1", "P2"}},
    };
    for (const Case& c : cases) {
        const TSorgu s = tamam(c.doldur);
        IsEmriKriter k;
        QString hata;
        ASSERT_TRUE(IsEmriKriterOku(s, &k, &hata)) << c.ad << hata.toStdString();
        // The ranking's conditions come from the work-order list's own criteria. That keeps both
        // on the same orders.
        const Kosullar kos = PersonelSiraKosullari(k);
        // Ties on hours fall back to the technician code, so the order is deterministic.
        Query q(db, PersonelIscilikSql(kos, QStringLiteral("ORDER BY SUM(ISCILIK.SURE*ISCILIK.QTY) DESC, ISCILIK.ONARAN_KISI")));
        q.bindAll(kos.binds()).exec();
        QStringList got;
        double sure = 0;
        while (q.next()) {
            got << q.str(QStringLiteral("ONARAN_KISI"));
            sure += q.num(QStringLiteral("T_SURE"));
        }
        EXPECT_EQ(got, c.personel) << c.ad;
        // Against the list's own work orders, summed by hand.
        QVariantMap b;
        // The list SQL fills b. The hand sum below reuses b, so both queries see the same bind
        // values.
        const QString liste = IsEmriListeSql(db, k, {}, &b);
        // The hand sum takes the listed orders, joins personnel cards (dropping P9), and removes
        // E4 by name. The ranking must match that total.
        EXPECT_NEAR(sure,
                    scalar(QStringLiteral("SELECT SUM(SURE*QTY) FROM ISCILIK INNER JOIN ISCIUSTA ON (ISCI_KOD=ONARAN_KISI)"
                                          " WHERE ISEMRI_NO IN (SELECT IS_EMRI_NO FROM (") + liste +
                               QStringLiteral(") L) AND ISEMRI_NO<>'E4'"),
                           b),
                    1e-9)
            << c.ad;
        // Its print starts with the ranking's own title.
        const report::Document d = report::Render(PersonelIscilikSirala(db, k, s, env));
        // Only the first page is checked for the title.
        EXPECT_TRUE(d.texts(1).contains(QStringLiteral("Personel-İşçilik Listesi"))) << c.ad;
    }
}

TEST_F(Iscilik, BadDatesAndEmptyResultsSayTheirMessages)
{
    // Three bad criteria: a day that does not exist, a start after an end, and a closing date that
    // is not numeric.
    const QList<std::function<void(TSorgu&)>> kotu{
        [](TSorgu& s) { s.SorguStrA = QStringLiteral("32.01.2026"); },
        [](TSorgu& s) { s.SorguStrA = QStringLiteral("05.03.2026"); s.SorguStrB = QStringLiteral("01.03.2026"); },
        [](TSorgu& s) { s.str4 = QStringLiteral("ab.cd.efgh"); },
    };
    // For each bad input, both list factories must return nothing and show exactly one message.
    for (const auto& d : kotu) {
        // Clearing before each call keeps the count limited to the call just made.
        messages.clear();
        EXPECT_FALSE(IscilikListesi(env, tamam(d)));
        EXPECT_EQ(messages.count(), 1);
        messages.clear();
        EXPECT_FALSE(PersonelIscilikListesi(env, tamam(d)));
        EXPECT_EQ(messages.count(), 1);
    }
    messages.clear();
    // No labour line has code YOK, so the list finds no rows and reports it.
    IscilikListele(env, tamam([](TSorgu& s) { s.SorguStrP = QStringLiteral("YOK"); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Sorguya Ait Bilgi Yok"));
    messages.clear();
    // P9 has a labour line but no personnel card, and the technician list is expected to come back
    // empty.
    PersonelIscilikListele(env, tamam([](TSorgu& s) { s.SorguStrX = QStringLiteral("P9"); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Sorguya Ait Bilgi Yok"));
}

TEST_F(Iscilik, TheListFormsShowTheRowsTheirFootersSum)
{
    auto f = IscilikListesi(env, tamam([](TSorgu&) {}));
    ASSERT_TRUE(f);
    f->open();
    // All seven lines, the cancelled E4 line included.
    EXPECT_EQ(f->rowCount(), 7);
    auto p = PersonelIscilikListesi(env, tamam([](TSorgu&) {}));
    ASSERT_TRUE(p);
    p->open();
    // P1, P2, P3. P9 has no card.
    EXPECT_EQ(p->rowCount(), 3);
    // The test waits for the footer before reading it.
    p->waitForFooter();
    // 360 + 260 + 0. P3's standard time is 0, so it adds no amount.
    EXPECT_TRUE(p->LblToplam->text().contains(QStringLiteral("620,00"))) << p->LblToplam->text().toStdString();
}

// Both labour lists export with "Excele Aktar"; the technician report also
// closes with "&Kapat", where only its title bar closed it.
TEST_F(Iscilik, TheLabourListsExportWithTheirCaptionAndTheTechnicianReportCloses)
{
    auto f = IscilikListesi(env, tamam([](TSorgu&) {}));
    auto p = PersonelIscilikListesi(env, tamam([](TSorgu&) {}));
    ASSERT_TRUE(f && p);
    // Both forms are viewed through the shared list-form base, where the export button lives.
    for (report::TListeForm* l : {static_cast<report::TListeForm*>(f.get()), static_cast<report::TListeForm*>(p.get())})
        EXPECT_EQ(l->BtnExcel->text(), QStringLiteral("Excele Aktar")) << l->windowTitle().toStdString();
    // The form is opened and shown, so the click below acts on a visible window.
    p->open();
    p->show();
    ASSERT_TRUE(p->isVisible());
    ASSERT_TRUE(p->BtnKapat);
    EXPECT_EQ(p->BtnKapat->text(), QStringLiteral("&Kapat"));
    // A real mouse click goes through the button's signal, not a direct slot call.
    QTest::mouseClick(p->BtnKapat, Qt::LeftButton);
    EXPECT_FALSE(p->isVisible());
    // Closing with the button ends the dialog as Rejected.
    EXPECT_EQ(p->result(), QDialog::Rejected);
}

TEST_F(Iscilik, LabourCodeBrowser)
{
    // With mode 1 the pick button is visible. The form built with mode 0 at the end hides it.
    workshop::TFormFRTBr f(ctx, 1, nullptr);
    EXPECT_TRUE(f.BtnSec->isVisibleTo(&f));
    // The typed quote goes into the filter as a literal character. The only match is the seeded
    // K'1 card.
    f.Edit2->setText(QStringLiteral("K'"));
    f.AlanEnter(0);
    ASSERT_EQ(f.satirSayisi(), 1);
    EXPECT_EQ(f.Grid->item(0, 0)->text(), QStringLiteral("K'1"));
    // An empty field asks first; "No" keeps what is on screen.
    f.Edit3->clear();
    // Presets the answer to the next question this form asks.
    messages.answer(MsgNo);
    QFocusEvent giris(QEvent::FocusIn);
    QCoreApplication::sendEvent(f.Edit3, &giris); // entering a field forgets the last Enter
    f.AlanEnter(1);
    EXPECT_TRUE(messages.contains(QStringLiteral("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?")));
    // Answering No leaves the single K'1 row on screen.
    EXPECT_EQ(f.satirSayisi(), 1);
    messages.answer(MsgYes);
    f.AlanEnter(1);
    // Answering Yes lists all five seeded labour cards.
    EXPECT_EQ(f.satirSayisi(), 5);
    // The model field alone lists that model's cards; the pick answers code and model.
    f.Edit5->setText(QStringLiteral("M1"));
    // Focus-in again resets the Enter state, so the first AlanEnter on this field runs the search.
    QCoreApplication::sendEvent(f.Edit5, &giris);
    f.AlanEnter(2);
    f.AlanEnter(2); // a second Enter only goes to the grid
    // Only A1 is seeded under M1.
    ASSERT_EQ(f.satirSayisi(), 1);
    f.Git(0);
    f.BtnSecClick();
    // The pick returns the row's code in KodStr and its model in IlkStr.
    EXPECT_EQ(f.Sonuc.KodStr, QStringLiteral("A1"));
    EXPECT_EQ(f.Sonuc.IlkStr, QStringLiteral("M1"));
    workshop::TFormFRTBr g(ctx, 0, nullptr);
    EXPECT_FALSE(g.BtnSec->isVisibleTo(&g));
}

TEST_F(Iscilik, TheWorkOrderListPrintsTheRankingAloneAndAfterTheSummary)
{
    QList<report::Document> gorulen;
    // The hook collects every previewed document instead of showing it.
    report::SetPreviewHook([&](const report::Document& d) { gorulen << d; });
    const TSorgu s = tamam([](TSorgu& r) { r.SorguStrX = QStringLiteral("06 B 2"); });
    auto f = IsEmriListesi(env, s);
    ASSERT_TRUE(f);
    // The output choice is set to preview, so clicks end up in the hook.
    f->CmbCikti->setCurrentText(report::OutputPreview);
    EXPECT_EQ(f->BitBtn2->text(), QStringLiteral(" Ayrıntılı İcmal"));
    EXPECT_EQ(f->persver->text(), QStringLiteral("Personel Verimlilik"));
    // The ranking button prints one document: the ranking alone.
    f->persver->click();
    ASSERT_EQ(gorulen.size(), 1);
    const QString sayfa = gorulen[0].texts(1).join(QLatin1Char('|'));
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Personel-İşçilik Listesi"))) << sayfa.toStdString();
    // P2 worked on E2, which is on the plate.
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Usta İki"))) << sayfa.toStdString();
    EXPECT_FALSE(sayfa.contains(QStringLiteral("Çırak"))) << sayfa.toStdString(); // not on the listed work orders
    gorulen.clear();
    // The composite: the service summary's model distribution over the
    // listed work orders (the plate's two, one of them cancelled), then the ranking.
    f->BitBtn2->click();
    ASSERT_EQ(gorulen.size(), 2);
    const QStringList model = gorulen[0].texts(1);
    EXPECT_TRUE(model.contains(QStringLiteral("ARAÇ MODEL DAĞILIMI"))) << model.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(model.join(QLatin1Char('|')).contains(QStringLiteral("Toplam Araç Sayısı : 1")))
        << model.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(gorulen[1].texts(1).contains(QStringLiteral("Personel-İşçilik Listesi")));
    // Clears the hook so later tests preview normally.
    report::SetPreviewHook({});
}

// " Ayrıntılı İcmal" reads both its reports' figures off the window's thread
// under one progress run before it prints either: "İptal" at any step prints
// none, writes nothing and leaves the list usable; run to the end it prints
// what the two reports read on the window's own connection print.
TEST_F(Iscilik, TheCompositeSummaryIsReadUnderOneRunAndACancelAtAnyStepPrintsNone)
{
    QList<report::Document> gorulen;
    report::SetPreviewHook([&](const report::Document& d) { gorulen << d; });
    const TSorgu s = tamam([](TSorgu& r) { r.SorguStrX = QStringLiteral("06 B 2"); });
    auto f = IsEmriListesi(env, s);
    ASSERT_TRUE(f);
    f->show();
    f->CmbCikti->setCurrentText(report::OutputPreview);
    // Snapshot taken before any run, to prove that cancelled runs leave the database unchanged.
    const QStringList once = test::DatabaseSnapshot(db);
    // The summary's four reads, then the ranking's rows.
    for (int adim : {1, 2, 3, 4, 5}) {
        messages.clear();
        // Cancels the progress run at the given step. gorundu records that the run reached it.
        test::IptalAdimda iptal(adim);
        // A cancelled run must return an empty result, show the cancel message, leave no progress
        // window, and keep the form usable.
        EXPECT_TRUE(f->BitBtn2Click().isEmpty()) << adim;
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_TRUE(gorulen.isEmpty()) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << adim;
        EXPECT_TRUE(f->isVisible() && f->BitBtn2->isEnabled()) << adim;
    }
    // Compared once, after all five cancels.
    EXPECT_EQ(test::DatabaseSnapshot(db), once);

    // An uncancelled run must print both documents.
    f->BitBtn2->click();
    ASSERT_EQ(gorulen.size(), 2);
    IsEmriKriter k;
    QString hata;
    ASSERT_TRUE(IsEmriKriterOku(s, &k, &hata)) << hata.toStdString();
    // The model distribution's rows and totals (its heading names the range).
    const auto govde = [](const report::Document& d) {
        QStringList out;
        for (const QString& line : d.dump().split(QLatin1Char('\n')))
            if (line.contains(QLatin1String("| Detail |")) || line.contains(QLatin1String("Toplam")))
                out << line.section(QLatin1Char('|'), 1, 3); // not where it stands
        return out;
    };
    // The expected summary is rendered directly from a service summary list built on the same
    // criteria.
    const QStringList beklenen = govde(report::Render(ServisIcmalListe(db, env, k, QString())->aracTipRaporu()));
    // Guards against two empty lists comparing equal.
    EXPECT_FALSE(beklenen.isEmpty());
    EXPECT_EQ(govde(gorulen[0]), beklenen);
    // The ranking must match a direct render, dump for dump.
    EXPECT_EQ(gorulen[1].dump(), report::Render(PersonelIscilikSirala(db, k, s, env)).dump());
    report::SetPreviewHook({});
}
