// Order lists with their lines, warranty claims, damage files and the
// service survey: which rows each condition keeps, what prints under each
// order, and the survey's shares.
#include "invoicing/orders/AlSip.h"
#include "reports/criteria/Kosullar.h"
#include "reports/invoicing/SiparisListeleri.h"
#include "reports/aftersales/TalepListeleri.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/tests/ListelerFixture.h"
#include "reports/tests/ParaBicimi.h"
#include "accounts/cards/brcari2.h"
#include "connection/DialogRunner.h"
#include "workshop/vehicles/forms/Beyan.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Each test starts from ListelerFixture's data plus three customer cards: C1 and C2 in group K,
// and D1 in group T. D1 is the supplier on the given-order rows.
class SiparisTalep : public test::ListelerFixture {
protected:
    void SetUp() override
    {
        ListelerFixture::SetUp();
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) VALUES ('C1', 'Ali', 'K'), ('C2', 'Veli', 'K'),"
                               " ('D1', 'Dağıtıcı', 'T')"));
    }
    static QStringList nolar(const QStringList& l)
    {
        QStringList out;
        for (const QString& n : l)
            out << QString::number(n.toDouble());
        return out;
    }
    // The documents a command previews.
    static QList<report::Document> onizlenen(const std::function<void()>& komut)
    {
        QList<report::Document> shown;
        report::SetPreviewHook([&](const report::Document& d) { shown << d; });
        komut();
        report::SetPreviewHook({});
        return shown;
    }
    // The detail lines each order printed, as "order:code" in print order.
    static QStringList basilanSatirlar(const report::Document& d, const QString& ustAlan, const QString& satirAlan)
    {
        QStringList out;
        QString ust;
        for (const report::RenderedPage& p : d.pages)
            for (const report::LayoutItem& it : p.items) {
                if (it.band == QStringLiteral("Detail") && it.element == ustAlan)
                    ust = it.text;
                else if (it.band == QStringLiteral("Satirlar") && it.element == satirAlan)
                    out << ust + QLatin1Char(':') + it.text;
            }
        return out;
    }
};

} // namespace

TEST_F(SiparisTalep, ReceivedOrdersByReservationPrintOnlyTheMatchingLines)
{
    // Order 2 is stamped 23:45 on 31 January, order 3 has type A, and customer C2 owns orders 2
    // and 3.
    db.exec(QStringLiteral("INSERT INTO ALSIPMAS (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, CARI_KODU, TOPLAM_TUTAR) VALUES"
                           " (1, :T1, 'N', 'C1', 100), (2, :T2, 'N', 'C2', 200), (3, :T3, 'A', 'C2', 300)"),
            {{QStringLiteral("T1"), at(2026, 1, 10)}, {QStringLiteral("T2"), at(2026, 1, 31, 23, 45)}, {QStringLiteral("T3"), at(2026, 2, 1)}});
    // P-A reserves nothing, P-B and P-C are fully reserved, and P-D's reservation is NULL. The
    // cases show that NULL counts as nothing reserved.
    db.exec(QStringLiteral("INSERT INTO ALSIPDET (SIP_NO, SIRA_NO, STOK_KODU, SIP_MIK, REZERV_MIK, BRM_FYT, GER_TUT) VALUES"
                           " (1, 1, 'P-A', 2, 0, 10, 20), (1, 2, 'P-B', 3, 3, 10, 30),"
                           " (2, 1, 'P-C', 1, 1, 50, 50), (3, 1, 'P-D', 4, NULL, 25, 100)"));
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList siparis;
        QStringList satirlar;
    };
    // Each case checks both the orders the query keeps and the lines printed under them. Filtering
    // by reservation prints only the matching lines, so order 1 shows P-A in one list and P-B in
    // the other.
    const QList<Case> cases{
        {"all", {}, {"1", "2", "3"}, {"1:P-A", "1:P-B", "2:P-C", "3:P-D"}},
        {"with a line nothing is reserved for", [](TSorgu& s) { s.SorguInt = 1; }, {"1", "3"}, {"1:P-A", "3:P-D"}},
        {"with a reserved line", [](TSorgu& s) { s.SorguInt = 2; }, {"1", "2"}, {"1:P-B", "2:P-C"}},
        {"to a day, its last hour included", [](TSorgu& s) { s.SorguStrY = QStringLiteral("31.01.2026"); }, {"1", "2"},
         {"1:P-A", "1:P-B", "2:P-C"}},
        {"customer range and type", [](TSorgu& s) { s.SorguSecStr = QStringLiteral("C2"); s.str1 = QStringLiteral("C2"); s.SorguStrP = QStringLiteral("A"); },
         {"3"}, {"3:P-D"}},
    };
    for (const Case& c : cases) {
        SipAlKriter k;
        QString hata;
        ASSERT_TRUE(SipAlKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        // SipAlSiralama supplies the ordering, so the expected numbers also check the sort.
        EXPECT_EQ(nolar(column(SipAlSql(k, &b) + QLatin1Char(' ') + SipAlSiralama(k), b, QStringLiteral("SIPARIS_NO"))), c.siparis)
            << c.ad;
        // The report is rendered from the same criteria, so its printed lines must agree with the
        // query's rows.
        const report::Document d = report::Render(SipAlRaporu(db, k, env));
        EXPECT_EQ(basilanSatirlar(d, QStringLiteral("SIPARIS_NO"), QStringLiteral("STOK_KODU")), c.satirlar) << c.ad;
    }
}

// "Sipariş Tipine Göre Grupla" puts a heading row before each type's orders in
// the grid too; without it the grid holds the orders alone.
TEST_F(SiparisTalep, GroupedReceivedOrdersShowAHeadingPerTypeInTheGrid)
{
    // Three orders, two of type N and one of type A, are created and saved through the invoicing
    // calls instead of raw inserts.
    for (const auto& [tip, cari] : {std::pair{"N", "C1"}, std::pair{"A", "C2"}, std::pair{"N", "C2"}}) {
        invoicing::AlSip sip = invoicing::YeniAlSip(ctx, db);
        sip.SIPARIS_TURU = QString::fromLatin1(tip);
        sip.CARI_KODU = QString::fromLatin1(cari);
        invoicing::AlSipKaydet(ctx, db, sip);
    }
    for (const bool grupla : {false, true}) {
        // sec0=1 asks for grouping by order type.
        auto f = SipAlListesi(env, tamam([grupla](TSorgu& s) { s.sec0 = grupla ? 1 : 0; }));
        ASSERT_TRUE(f);
        f->open();
        f->show();
        const QAbstractItemModel* m = f->Grid->model();
        QStringList gorunen;
        for (int r = 0; r < m->rowCount(); ++r) {
            const QString ilk = m->index(r, 0).data().toString();
            // Every non-heading row is reduced to "sipariş", so the comparison checks only where
            // the headings fall.
            gorunen << (ilk.startsWith(QStringLiteral("Sipariş Tipi : ")) ? ilk : QStringLiteral("sipariş"));
            if (ilk.startsWith(QStringLiteral("Sipariş Tipi : "))) {
                // A heading row spans the full width of the grid.
                EXPECT_EQ(f->Grid->columnSpan(r, 0), m->columnCount()) << r;
            }
        }
        // rowCount counts orders, so it stays 3 whether or not heading rows are shown.
        EXPECT_EQ(f->rowCount(), 3);
        // A screenshot is saved only when TORNALY_LOOK_DIR is set and the list is grouped.
        if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); grupla && !dir.isEmpty())
            f->grab().save(dir + QStringLiteral("/received-orders-grouped.png"));
        // When grouped, the types come out A then N, each heading directly before its own orders.
        EXPECT_EQ(gorunen, grupla ? (QStringList{QStringLiteral("Sipariş Tipi : A"), QStringLiteral("sipariş"),
                                                 QStringLiteral("Sipariş Tipi : N"), QStringLiteral("sipariş"),
                                                 QStringLiteral("sipariş")})
                                  : (QStringList{QStringLiteral("sipariş"), QStringLiteral("sipariş"), QStringLiteral("sipariş")}))
            << grupla;
    }
}

TEST_F(SiparisTalep, GivenOrdersByPartRangeListAnOrderWhenAnyLineFallsInIt)
{
    // Order 4's supplier has no customer card and is never listed. Order 3's type X has no text of
    // its own.
    db.exec(QStringLiteral("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, SIP_NO_MAL, CARI_KODU, TOPLAM_TUTAR)"
                           " VALUES (1, :T, 'S', 'V-001', 'D1', 10), (2, :T, 'A', 'V-002', 'D1', 20), (3, :T, 'X', 'V-003', 'D1', 30),"
                           " (4, :T, 'S', 'V-004', 'YOK', 40)"),
            {{QStringLiteral("T"), at(2026, 3, 1)}});
    // Order 1 has two lines: A-1, and K-5 with a back order of 2. M-9 and B-3 are back-ordered
    // too, but B-3 belongs to order 4.
    db.exec(QStringLiteral("INSERT INTO VERSIPDE (SIP_NO, SIRA_NO, STOK_KODU, SIP_MIK, GELEN_MIK, BACK_ORDER) VALUES"
                           " (1, 1, 'A-1', 1, 1, 0), (1, 2, 'K-5', 2, 0, 2), (2, 1, 'M-9', 1, 0, 1), (3, 1, 'B-2', 1, 1, 0),"
                           " (4, 1, 'B-3', 1, 0, 1)"));
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList siparis;
        QStringList satirlar;
    };
    // An order is listed when any of its lines falls in the part range, but only those lines
    // print. With B to L, order 1 keeps K-5 and drops A-1. A lone lower bound of L keeps only M-9.
    // The order-number bounds filter on SIP_NO_MAL.
    const QList<Case> cases{
        {"all with a known supplier", {}, {"V-001", "V-002", "V-003"}, {"V-001:A-1", "V-001:K-5", "V-002:M-9", "V-003:B-2"}},
        {"part range", [](TSorgu& s) { s.SorguStrQ = QStringLiteral("B"); s.str2 = QStringLiteral("L"); }, {"V-001", "V-003"},
         {"V-001:K-5", "V-003:B-2"}},
        {"part from only", [](TSorgu& s) { s.SorguStrQ = QStringLiteral("L"); }, {"V-002"}, {"V-002:M-9"}},
        {"back order", [](TSorgu& s) { s.SorguInt = 1; }, {"V-001", "V-002"}, {"V-001:K-5", "V-002:M-9"}},
        {"order numbers", [](TSorgu& s) { s.SorguStrA = QStringLiteral("V-002"); s.SorguStrB = QStringLiteral("V-003"); },
         {"V-002", "V-003"}, {"V-002:M-9", "V-003:B-2"}},
    };
    for (const Case& c : cases) {
        SipVerKriter k;
        QString hata;
        ASSERT_TRUE(SipVerKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(column(SipVerSql(k, &b) + QLatin1Char(' ') + SipVerSiralama(k), b, QStringLiteral("SIP_NO_MAL")), c.siparis)
            << c.ad;
        const report::Document d = report::Render(SipVerRaporu(db, k, env));
        EXPECT_EQ(basilanSatirlar(d, QStringLiteral("SIP_NO_MAL"), QStringLiteral("STOK_KODU")), c.satirlar) << c.ad;
    }
    // The order type prints as its text; an unknown one as stored.
    QVariantMap b;
    // With default criteria, the type column turns S into "STOK" and A into "ACİL", and leaves X
    // as stored.
    EXPECT_EQ(column(SipVerSql({}, &b) + QStringLiteral(" ORDER BY VERSIPMA.SIPARIS_NO"), b, QStringLiteral("TUR_ADI")),
              (QStringList{"STOK", "ACİL", "X"}));
}

// "&Tümü" lists every order, and the print header still shows the dates of
// the last run accepted with "&Tamam"; the list's commands carry their captions.
TEST_F(SiparisTalep, AllOrdersPrintTheDatesOfTheLastAcceptedRun)
{
    // Received orders dated 5 March and 5 May; given orders use the same two days, so a March
    // range keeps one order of each kind.
    db.exec(QStringLiteral("INSERT INTO ALSIPMAS (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, CARI_KODU, TOPLAM_TUTAR) VALUES"
                           " (1, :A, 'N', 'C1', 100), (2, :B, 'N', 'C2', 200)"),
            {{QStringLiteral("A"), at(2026, 3, 5)}, {QStringLiteral("B"), at(2026, 5, 5)}});
    db.exec(QStringLiteral("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, SIP_NO_MAL, CARI_KODU, TOPLAM_TUTAR)"
                           " VALUES (1, :A, 'S', 'V-001', 'D1', 10), (2, :B, 'S', 'V-002', 'D1', 20)"),
            {{QStringLiteral("A"), at(2026, 3, 5)}, {QStringLiteral("B"), at(2026, 5, 5)}});
    struct Case {
        const char* ad;
        // ac opens either the received or the given list with the same environment and record.
        std::function<std::unique_ptr<report::TListeForm>(ReportMenuEnv&, const TSorgu&)> ac;
        QString liste;
    };
    const QList<Case> cases{
        {"received", [](ReportMenuEnv& e, const TSorgu& s) -> std::unique_ptr<report::TListeForm> { return SipAlListesi(e, s); },
         QStringLiteral(" Liste Dökümü")},
        {"given", [](ReportMenuEnv& e, const TSorgu& s) -> std::unique_ptr<report::TListeForm> { return SipVerListesi(e, s); },
         QStringLiteral("  Liste Dökümü")},
    };
    const QString baslik = QStringLiteral("Sipariş Tarih Aralığı :01.03.2026 - 31.03.2026");
    for (const Case& c : cases) {
        // bas opens a list, checks its button captions, previews it, and returns the row count and
        // page 1's texts joined. An empty preview returns nothing, so the ASSERT below fails with
        // the case name.
        const auto bas = [&](const TSorgu& s) {
            auto f = c.ac(env, s);
            EXPECT_TRUE(f) << c.ad;
            if (!f)
                return QStringList();
            f->open();
            f->show();
            // The two lists' captions differ only in their leading spaces.
            EXPECT_EQ(f->BtnListe->text(), c.liste) << c.ad;
            EXPECT_EQ(f->BtnExcel->text(), QStringLiteral("Excel Aktar")) << c.ad;
            const QList<report::Document> shown = onizlenen([&] { f->BtnListe->click(); });
            EXPECT_EQ(shown.size(), 1) << c.ad;
            // The page number and the print day stand in the page header.
            QStringList ust;
            for (const report::LayoutItem& i : shown.isEmpty() ? QList<report::LayoutItem>{}
                                                                : shown.first().find(1, QStringLiteral("PageHeader")))
                ust << i.text;
            EXPECT_TRUE(ust.contains(QStringLiteral("Sayfa No : 1"))) << c.ad << ust.join('|').toStdString();
            // The print day is compared against QDate::currentDate, so the header carries today's
            // real date.
            EXPECT_TRUE(ust.contains(QStringLiteral("Döküm Trh: ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))))
                << c.ad << ust.join('|').toStdString();
            return shown.isEmpty() ? QStringList() : QStringList{QString::number(f->rowCount()), shown.first().texts(1).join(QLatin1Char('|'))};
        };
        // An accepted run with March dates lists one order and prints the March range in the
        // header.
        const QStringList kabul = bas(tamam([](TSorgu& s) {
            s.SorguStrX = QStringLiteral("01.03.2026");
            s.SorguStrY = QStringLiteral("31.03.2026");
        }));
        ASSERT_EQ(kabul.size(), 2) << c.ad;
        EXPECT_EQ(kabul[0], QStringLiteral("1")) << c.ad;
        EXPECT_TRUE(kabul[1].contains(baslik)) << c.ad << kabul[1].toStdString();
        // The 'H' record still carries an old start date. The list ignores it and shows both
        // orders, yet the header keeps the March range of the run accepted before.
        TSorgu tumu;
        tumu.GeriDon = QLatin1Char('H');
        tumu.SorguStrX = QStringLiteral("01.01.2020");
        const QStringList hepsi = bas(tumu);
        ASSERT_EQ(hepsi.size(), 2) << c.ad;
        EXPECT_EQ(hepsi[0], QStringLiteral("2")) << c.ad;
        EXPECT_TRUE(hepsi[1].contains(baslik)) << c.ad << hepsi[1].toStdString();
    }
}

TEST_F(SiparisTalep, ClaimsByInvoicingAndApprovalWithTheirAmounts)
{
    // claim inserts a claim with a fixed work order, chassis and customer, using the same moment
    // for repair and delivery. A nullptr durum stores a NULL status, and "" stores an empty one.
    const auto claim = [&](int no, const char* durum, const QDateTime& tamir) {
        db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP,"
                               " CL_CARI, CL_DURUM) VALUES (:N, 'W1', :T, :T, 'S1', 100, 'M1', 'C1', :D)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("T"), tamir},
                 {QStringLiteral("D"), durum ? QVariant(QString::fromLatin1(durum)) : QVariant(QMetaType(QMetaType::QString))}});
    };
    // Claim 1 is approved (O). Claim 2 has no status and is stamped 23:50 on 31 January. Claim 3
    // is refused (R), and claim 4 has an empty status.
    claim(1, "O", at(2026, 1, 5));
    claim(2, nullptr, at(2026, 1, 31, 23, 50));
    claim(3, "R", at(2026, 2, 5));
    claim(4, "", at(2026, 2, 6));
    // Part lines: claim 1 has 2 × 10.5 + 1 × 4 = 25 and claim 3 has 3 × 7 = 21, for 46 in all. The
    // only labour line, 1.5 × 20 = 30, belongs to claim 1. Claims 2 and 4 have no lines.
    db.exec(QStringLiteral("INSERT INTO CLAIMDP (CS_CLAIMNO, CS_SIRANO, CS_PARCA, CS_MIKTAR, CS_FIYAT) VALUES"
                           " (1, 1, 'P1', 2, 10.5), (1, 2, 'P2', 1, 4), (3, 1, 'P3', 3, 7)"));
    db.exec(QStringLiteral("INSERT INTO CLAIMDI (CS_CLAIMNO, CS_SIRANO, CS_ISCILIK, CS_MIKTAR, CS_FIYAT) VALUES (1, 1, 'L1', 1.5, 20)"));
    // Invoice lines, most of them without a claim number.
    db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO) VALUES (1)"));
    // Only the first invoice line names a claim, claim 1. The NULL claim numbers on the other
    // lines must not hide claims from the not-invoiced case.
    db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, KDV, CLAIM_NO) VALUES"
                           " (1, 1, 'P', 20, 1), (1, 2, 'P', 20, NULL), (1, 3, 'I', 20, NULL)"));
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Both the null and the empty status count as not sent (sec1=6).
    const QList<Case> cases{
        {"all", {}, {"1", "2", "3", "4"}},
        {"invoiced", [](TSorgu& s) { s.SorguInt = 1; }, {"1"}},
        {"not invoiced, though lines carry no number", [](TSorgu& s) { s.SorguInt = 2; }, {"2", "3", "4"}},
        {"not sent", [](TSorgu& s) { s.sec1 = 6; }, {"2", "4"}},
        {"refused", [](TSorgu& s) { s.sec1 = 2; }, {"3"}},
        {"claim numbers", [](TSorgu& s) { s.str4 = QStringLiteral("2"); s.str5 = QStringLiteral("3"); }, {"2", "3"}},
        {"repair to a day, its last hour included", [](TSorgu& s) { s.SorguStrB = QStringLiteral("31.01.2026"); }, {"1", "2"}},
    };
    for (const Case& c : cases) {
        ClaimKriter k;
        QString hata;
        ASSERT_TRUE(ClaimKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(nolar(column(ClaimSql(k, &b) + QStringLiteral(" ORDER BY CLAIMM.CL_CLAIMNO"), b, QStringLiteral("CL_CLAIMNO"))),
                  c.beklenen)
            << c.ad;
        // The list window's footer, summed off the window's thread, against
        // plain sums of the listed claims' lines.
        auto f = ClaimListesi(env, tamam(c.doldur));
        ASSERT_TRUE(f) << c.ad;
        f->open();
        f->waitForFooter();
        // Every case lists at least one claim, so the IN list built from the numbers is never
        // empty.
        const QString nos = c.beklenen.join(QLatin1Char(','));
        const double parca =
            scalar(QStringLiteral("SELECT COALESCE(SUM(CS_FIYAT*CS_MIKTAR),0) FROM CLAIMDP WHERE CS_CLAIMNO IN (%1)").arg(nos));
        const double iscilik =
            scalar(QStringLiteral("SELECT COALESCE(SUM(CS_FIYAT*CS_MIKTAR),0) FROM CLAIMDI WHERE CS_CLAIMNO IN (%1)").arg(nos));
        const auto para = [](double v) { return FormatMoney(v, QStringLiteral(",0.00")); };
        EXPECT_EQ(f->LblToplam->text(), QStringLiteral("Parça Toplamı : %1    İşçilik Tutarı : %2    Toplam Tutar : %3")
                                            .arg(para(parca), para(iscilik), para(parca + iscilik)))
            << c.ad;
    }
    QVariantMap b;
    // Status text: O gives ONAYLANDI, R gives RED, and both NULL and empty give GÖNDERİLMEDİ.
    EXPECT_EQ(column(ClaimSql({}, &b) + QStringLiteral(" ORDER BY CLAIMM.CL_CLAIMNO"), b, QStringLiteral("DURUM")),
              (QStringList{"ONAYLANDI", "GÖNDERİLMEDİ", "RED", "GÖNDERİLMEDİ"}));
    // The amounts against plain sums of the lines.
    const ClaimToplam t = ClaimToplami(db, {});
    EXPECT_NEAR(t.parca, scalar(QStringLiteral("SELECT SUM(CS_FIYAT*CS_MIKTAR) FROM CLAIMDP")), 0.005);
    EXPECT_NEAR(t.iscilik, scalar(QStringLiteral("SELECT SUM(CS_FIYAT*CS_MIKTAR) FROM CLAIMDI")), 0.005);
    EXPECT_NEAR(t.parca, 46, 0.005);
    // "&Tümü": every claim and no criteria line.
    TSorgu hepsi;
    // The 'H' record alone parses to criteria with no condition text.
    hepsi.GeriDon = QLatin1Char('H');
    ClaimKriter k;
    QString hata;
    ASSERT_TRUE(ClaimKriterOku(hepsi, &k, &hata));
    EXPECT_EQ(ClaimKriterMetni(k), QString());
    // Rendered with true, page 1 carries the part lines P1, P2 and P3, and the last page carries
    // the grand total of 76,00.
    const report::Document d = report::Render(ClaimRaporu(db, k, true, env));
    const QStringList son = d.texts(d.pageCount());
    EXPECT_TRUE(son.contains(QStringLiteral("76,00"))) << son.join('|').toStdString(); // 46 + 30
    QStringList parcalar;
    for (const report::LayoutItem& it : d.find(1, QStringLiteral("CS_PARCA")))
        parcalar << it.text;
    EXPECT_EQ(parcalar, (QStringList{"P1", "P2", "P3"}));
}

// Every page of the claim report ends with the part, labour and whole
// totals of the claims printed up to that page.
TEST_F(SiparisTalep, ClaimPrintFootsEveryPageWithTheTotalsSoFar)
{
    // Ninety claims, each with one part line of 10 and one labour line of 5, are enough for at
    // least two pages.
    for (int no = 1; no <= 90; ++no) {
        db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM,"
                               " CL_ARACTIP, CL_CARI, CL_DURUM) VALUES (:N, 'W1', :T, :T, 'S1', 100, 'M1', 'C1', 'O')"),
                {{QStringLiteral("N"), no}, {QStringLiteral("T"), at(2026, 1, 5)}});
        db.exec(QStringLiteral("INSERT INTO CLAIMDP (CS_CLAIMNO, CS_SIRANO, CS_PARCA, CS_MIKTAR, CS_FIYAT) VALUES (:N, 1, 'P1', 1, 10)"),
                {{QStringLiteral("N"), no}});
        db.exec(QStringLiteral("INSERT INTO CLAIMDI (CS_CLAIMNO, CS_SIRANO, CS_ISCILIK, CS_MIKTAR, CS_FIYAT) VALUES (:N, 1, 'L1', 1, 5)"),
                {{QStringLiteral("N"), no}});
    }
    const report::Document d = report::Render(ClaimRaporu(db, {}, false, env));
    ASSERT_GE(d.pageCount(), 2);
    int yazilan = 0;
    for (int p = 1; p <= d.pageCount(); ++p) {
        // Claim numbers are counted only in the Detail band, so the running count is the claims
        // printed up to and including page p.
        for (const report::LayoutItem& it : d.find(p, QStringLiteral("CL_CLAIMNO")))
            yazilan += it.bandKind == report::BandKind::Detail ? 1 : 0;
        // Takes the last item with that name on the page and accepts it only from the page footer
        // band. Any other case gives an empty string, which fails the comparison.
        const auto alt = [&](const char* ad) {
            const auto it = d.find(p, QString::fromLatin1(ad));
            return it.isEmpty() || it.last().bandKind != report::BandKind::PageFooter ? QString() : it.last().text;
        };
        const auto para = [](double v) { return FormatMoney(v, QStringLiteral(",0.00")); };
        // Page totals are running sums: after n claims the footer shows 10 × n for parts, 5 × n
        // for labour and 15 × n in all.
        EXPECT_EQ(alt("ParcaToplami"), para(10.0 * yazilan)) << "page " << p;
        EXPECT_EQ(alt("IscilikToplami"), para(5.0 * yazilan)) << "page " << p;
        EXPECT_EQ(alt("ToplamTutar"), para(15.0 * yazilan)) << "page " << p;
        EXPECT_TRUE(d.texts(p).contains(QStringLiteral("Parça Toplamı"))) << "page " << p;
    }
    // Every claim must print exactly once across the pages.
    EXPECT_EQ(yazilan, 90);
}

TEST_F(SiparisTalep, DamageFilesByWorkOrderStateAndInvoicing)
{
    // W1 and W3 are closed (KAPANDI 'E') and W2 is open; W3 belongs to C2.
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, KAPANDI) VALUES"
                           " ('W1', 2026, 'H', 'C1', 'E'), ('W2', 2026, 'H', 'C1', 'H'), ('W3', 2026, 'H', 'C2', 'E')"));
    // Damage amounts of 100, 200 and 300 add up to the 600,00 that the report's last page shows.
    db.exec(QStringLiteral("INSERT INTO EXPER (IS_EMRI_NO, SERVIS_KODU, HASAR_TRH, HASAR_TUT, T_ISCILIK_TUT, T_YP_TUT) VALUES"
                           " ('W1', 'C1', :T, 100, 40, 60), ('W2', 'C1', :T, 200, 50, 150), ('W3', 'C2', :T, 300, 100, 200)"),
            {{QStringLiteral("T"), at(2026, 4, 1)}});
    // An invoice without a work order must not empty the not-invoiced list.
    db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, IS_EMRI_NO) VALUES (1, 'W1'), (2, NULL)"));
    struct Case {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QStringList beklenen;
    };
    // Closed and open come from the work order. Invoiced means an invoice names the work order,
    // which only W1 has.
    const QList<Case> cases{
        {"all", {}, {"W1", "W2", "W3"}},
        {"closed", [](TSorgu& s) { s.SorguSecLInt1 = 1; }, {"W1", "W3"}},
        {"open", [](TSorgu& s) { s.SorguSecLInt1 = 2; }, {"W2"}},
        {"invoiced", [](TSorgu& s) { s.sec1 = 1; }, {"W1"}},
        {"not invoiced", [](TSorgu& s) { s.sec1 = 2; }, {"W2", "W3"}},
        {"account range", [](TSorgu& s) { s.SorguStrP = QStringLiteral("C2"); }, {"W3"}},
    };
    for (const Case& c : cases) {
        ExperKriter k;
        QString hata;
        ASSERT_TRUE(ExperKriterOku(tamam(c.doldur), &k, &hata)) << c.ad;
        QVariantMap b;
        EXPECT_EQ(column(ExperSql(k, &b) + QStringLiteral(" ORDER BY EXPER.IS_EMRI_NO"), b, QStringLiteral("IS_EMRI_NO")), c.beklenen)
            << c.ad;
    }
    // With default criteria, the last page carries the total of 600,00 and a "3" for the three
    // files.
    const report::Document d = report::Render(ExperRaporu(db, {}, env));
    const QStringList son = d.texts(d.pageCount());
    EXPECT_TRUE(son.contains(QStringLiteral("600,00"))) << son.join('|').toStdString();
    EXPECT_TRUE(son.contains(QStringLiteral("3")));
}

TEST_F(SiparisTalep, SurveySharesAreWholePercentsAndNothingIsDividedByZero)
{
    // rapor stores a phone report with its SER_1 and GNL_2 answers. A nullptr leaves GNL_2 NULL,
    // an unanswered question.
    const auto rapor = [&](int no, const char* ser1, const char* gnl2, const QDateTime& arama) {
        db.exec(QStringLiteral("INSERT INTO SRTELRAP (RAP_NO, PER_KOD, CARI_KOD, CARI_AD, ISEMRI_NO, ARAMA_TRH, SER_1, GNL_2, ARC_10)"
                               " VALUES (:N, 'P1', 'C1', 'Ali', :IE, :T, :S, :G, 'E')"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("IE"), QStringLiteral("W%1").arg(no)},
                 {QStringLiteral("T"), arama},
                 {QStringLiteral("S"), QString::fromLatin1(ser1)},
                 {QStringLiteral("G"), gnl2 ? QVariant(QString::fromLatin1(gnl2)) : QVariant(QMetaType(QMetaType::QString))}});
    };
    struct Case {
        const char* ad;
        TelRapKriter k;
        int ser1Evet, ser1Hayir, gnl2Evet, gnl2Hayir;
    };
    // No reports at all: every share is 0.
    for (const AnketSorusu& a : AnketYuzdeleri(db, {})) {
        EXPECT_EQ(a.evet, 0) << a.alan.toStdString();
        EXPECT_EQ(a.hayir, 0) << a.alan.toStdString();
    }
    // The SER_1 answers are E, E, E, H, and the GNL_2 answers are E, H, none, E.
    rapor(1, "E", "E", at(2026, 5, 1));
    rapor(2, "E", "H", at(2026, 5, 2));
    rapor(3, "E", nullptr, at(2026, 5, 3, 23, 59));
    rapor(4, "H", "E", at(2026, 6, 1));
    // Shares are whole percents of all reports in range, unanswered ones included. Four reports
    // give SER_1 3/4 = 75 and 1/4 = 25, and GNL_2 2/4 = 50 and 1/4 = 25. The three May reports
    // give GNL_2 1/3 and 1/3, both shown as 33. The second date pair limits call days, and 3 May
    // 23:59 counts as that day.
    const QList<Case> cases{
        {"four reports", {}, 75, 25, 50, 25},
        {"call days in May, the last minute included", {{}, {}, QDate(2026, 5, 1), QDate(2026, 5, 3)}, 100, 0, 33, 33},
        {"a range with no report", {{}, {}, QDate(2027, 1, 1), QDate(2027, 1, 31)}, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const QList<AnketSorusu> y = AnketYuzdeleri(db, c.k);
        // Eight questions come back, with SER_1 first and GNL_2 last.
        ASSERT_EQ(y.size(), 8) << c.ad;
        EXPECT_EQ(y[0].alan, QStringLiteral("SER_1"));
        EXPECT_EQ(y[0].evet, c.ser1Evet) << c.ad;
        EXPECT_EQ(y[0].hayir, c.ser1Hayir) << c.ad;
        EXPECT_EQ(y[7].alan, QStringLiteral("GNL_2"));
        EXPECT_EQ(y[7].evet, c.gnl2Evet) << c.ad;
        EXPECT_EQ(y[7].hayir, c.gnl2Hayir) << c.ad;
    }
    // The service report prints the question text and SER_1's share of 75.
    const report::Document d = report::Render(TelRapRaporu(db, TelRapor::Servis, {}));
    const QStringList son = d.texts(d.pageCount());
    EXPECT_TRUE(son.contains(QStringLiteral("SERVİS SONRASI ARACIN DURUMUNDAN MEMNUNMUSUNUZ?")));
    EXPECT_TRUE(son.contains(QStringLiteral("75"))) << son.join('|').toStdString();
}

TEST_F(SiparisTalep, EmptyListsAndBadInputSayTheirMessages)
{
    struct Case {
        const char* ad;
        std::function<void(ReportMenuEnv&, const TSorgu&)> liste;
        std::function<void(TSorgu&)> doldur;
        QString mesaj;
    };
    // Empty tables and bad input each end in exactly one message, whose text the case gives. Bad
    // input names the value it refused.
    const QList<Case> cases{
        {"received orders, empty", &SipAlListele, {}, QStringLiteral("Hareket Bilgisi Yok")},
        {"given orders, empty", &SipVerListele, {}, QStringLiteral("Hareket Bilgisi Yok")},
        {"claims, empty", &ClaimListele, {}, QStringLiteral("Sorguya Dahil Bilgi Yok")},
        {"damage files, empty", &ExpertizListele, {}, QStringLiteral("Sorguya Dahil Bilgi Yok")},
        {"claims, claim number", &ClaimListele, [](TSorgu& s) { s.str4 = QStringLiteral("12a"); },
         QStringLiteral("Talep No tam sayı olmalıdır: 12a")},
        {"received orders, order day", &SipAlListele, [](TSorgu& s) { s.SorguStrX = QStringLiteral("32.01.2026"); },
         QStringLiteral("Geçerli bir tarih giriniz: 32.01.2026")},
        {"damage files, damage days reversed", &ExpertizListele,
         [](TSorgu& s) { s.SorguStrA = QStringLiteral("02.01.2026"); s.SorguStrB = QStringLiteral("01.01.2026"); },
         QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz.")},
    };
    for (const Case& c : cases) {
        // The message count is taken before the call, so each call must add exactly one message.
        const int once = messages.texts().size();
        c.liste(env, tamam(c.doldur));
        ASSERT_EQ(messages.texts().size(), once + 1) << c.ad;
        EXPECT_EQ(messages.texts().last(), c.mesaj) << c.ad;
    }
    // A phone report with a day that does not parse runs nothing.
    TFormTelRap f(env, TelRapor::Sikayet);
    // An invalid date of 31 April in d3 must stop Tamam before any preview.
    f.d3->setText(QStringLiteral("31.04.2026"));
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown << d; });
    f.BtnTamamClick();
    report::SetPreviewHook({});
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Geçerli bir tarih giriniz: 31.04.2026"));
}

// Started with "D" as the second parameter, the claim list shows its statement first.
TEST_F(SiparisTalep, TheDiagnosticStartParameterShowsTheClaimStatement)
{
    // The start parameters are set to three items with "D" last. They are cleared right after each
    // call, so no later list shows its statement.
    BaslangicParametreleri() = {QStringLiteral("tornaly"), QStringLiteral("x"), QStringLiteral("D")};
    messages.clear();
    ClaimListele(env, tamam({}));
    BaslangicParametreleri().clear();
    const QStringList t = messages.texts();
    // Two messages: the statement first, then the empty-list message.
    ASSERT_EQ(t.size(), 2);
    EXPECT_TRUE(t.first().startsWith(QStringLiteral("SELECT CLAIMM.CL_CLAIMNO"))) << t.first().toStdString();
    EXPECT_EQ(t.last(), QStringLiteral("Sorguya Dahil Bilgi Yok"));
    // The statement shown carries the criteria's values in their places.
    BaslangicParametreleri() = {QStringLiteral("tornaly"), QStringLiteral("x"), QStringLiteral("D")};
    messages.clear();
    // Gives one numeric criterion and one string containing an apostrophe.
    ClaimListele(env, tamam([](TSorgu& s) {
        s.str4 = QStringLiteral("12");
        s.SorguSecStr = QStringLiteral("C'1");
    }));
    BaslangicParametreleri().clear();
    ASSERT_FALSE(messages.texts().isEmpty());
    const QString sql = messages.texts().first();
    // The statement is shown with its values in place: the number as written, and the string
    // quoted with its apostrophe doubled.
    EXPECT_TRUE(sql.contains(QStringLiteral("CLAIMM.CL_CLAIMNO>=12"))) << sql.toStdString();
    EXPECT_TRUE(sql.contains(QStringLiteral("'C''1'"))) << sql.toStdString();
    // No named placeholder such as ":NAME" may remain. The lookbehind skips a colon that follows
    // another colon or a word character, so those are not taken for placeholders.
    EXPECT_FALSE(sql.contains(QRegularExpression(QStringLiteral("(?<![:\\w]):[A-Z]")))) << sql.toStdString();
}

TEST_F(SiparisTalep, ClaimAndDamageCriteriaPickVehiclesExpertsAndInsurers)
{
    // The only vehicle card the plate picker can return.
    db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU, PLAKA, CARI_KOD)"
                           " VALUES ('VF1AB000123', 'M1', 2024, 'BEY', '34ABC12', 'C1')"));
    QStringList acilan;
    // Every modal dialog goes through this runner instead of opening; the runner records the
    // dialog's class and answers it. The vehicle list clears its filter, picks the first row and
    // presses BtnSec. The account picker returns insurer S1, and any other dialog is rejected. The
    // previous runner is kept in once and restored at the end.
    const ModalRunner once = SetModalRunner([&](QDialog& d) {
        acilan << QString::fromLatin1(d.metaObject()->className());
        if (auto* l = qobject_cast<workshop::TFrmBeyanList*>(&d)) {
            l->show();
            l->FiltreKaldirClick();
            EXPECT_GE(l->Grid->model()->rowCount(), 1);
            l->Grid->setCurrentIndex(l->Grid->model()->index(0, 0));
            l->BtnSec->click();
            return d.result();
        }
        if (auto* c = qobject_cast<accounts::TFormCariBr2*>(&d)) {
            c->secilen.CariKod = QStringLiteral("S1");
            c->secilen.CariAd = QStringLiteral("Anadolu Sigorta");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    TSorgu s;
    TFormClaimASor talep(env, s);
    talep.show();
    // Picking a vehicle fills both the chassis and the plate.
    talep.BtnPlakaSec->click();
    EXPECT_EQ(talep.EditSase->text(), QStringLiteral("VF1AB000123"));
    EXPECT_EQ(talep.EditPlaka->text(), QStringLiteral("34ABC12"));
    TSorgu h;
    TExperSorDlg hasar(env, h);
    hasar.show();
    // The insurer button fills only the insurer field. The expert button then opens the same
    // account picker and fills the expert field.
    hasar.BtnSigortaSec->click();
    EXPECT_EQ(hasar.EditSigorta->text(), QStringLiteral("Anadolu Sigorta"));
    EXPECT_TRUE(hasar.EditExper->text().isEmpty());
    hasar.BtnExperSec->click();
    EXPECT_EQ(hasar.EditExper->text(), QStringLiteral("Anadolu Sigorta"));
    // The three dialogs opened, in order: the vehicle list once and the account picker twice.
    EXPECT_EQ(acilan, (QStringList{QStringLiteral("tornaly::workshop::TFrmBeyanList"),
                                   QStringLiteral("tornaly::accounts::TFormCariBr2"),
                                   QStringLiteral("tornaly::accounts::TFormCariBr2")}));
    SetModalRunner(once);
}

TEST_F(SiparisTalep, SalesCallsBySaleAndCallDayWithTheirCount)
{
    // Two sales invoiced in May and June, three calls after them and one
    // whose sale has no invoice.
    db.exec(QStringLiteral("INSERT INTO ASATIS (SATIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO) VALUES"
                           " (1, 'F', 'C1', :A, 'AS1'), (2, 'F', 'C2', :B, 'AS2')"),
            {{QStringLiteral("A"), at(2026, 5, 31, 23, 59)}, {QStringLiteral("B"), at(2026, 6, 10)}});
    const auto cagri = [&](int no, int satis, const QDateTime& tarih) {
        db.exec(QStringLiteral("INSERT INTO STTELRAP (RAP_NO, SATIS_NO, CARI_AD, SATIS_TRH, ARAMA_TRH, TARIH, PLAKA_NO,"
                               " SASE_NO, KM, MODEL_YIL) VALUES (:N, :S, 'Ali', :T, :T, :T, '34AB1', 'SASE', 1500, 2026)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("S"), satis}, {QStringLiteral("T"), tarih}});
    };
    // Call 4 points at sale 9, which has no row in ASATIS.
    cagri(1, 1, at(2026, 6, 2));
    cagri(2, 1, at(2026, 7, 1));
    cagri(3, 2, at(2026, 6, 20, 23, 59));
    cagri(4, 9, at(2026, 6, 21));
    struct Case {
        const char* ad;
        TelRapKriter k;
        QStringList nolar;
    };
    // Call 4 is listed whenever no sale range is given and never when one is. The sale range keeps
    // calls by their sale's invoice day, so both of sale 1's calls fall in May. Both ranges
    // together leave only call 3, whose sale is in June and whose call is on 20 June at 23:59.
    const QList<Case> cases{
        {"every call", {}, {"4", "1", "2", "3"}},
        {"sold in May, the last minute included", {QDate(2026, 5, 1), QDate(2026, 5, 31), {}, {}}, {"1", "2"}},
        {"called in June", {{}, {}, QDate(2026, 6, 1), QDate(2026, 6, 30)}, {"4", "1", "3"}},
        {"both ranges", {QDate(2026, 6, 1), QDate(2026, 6, 30), QDate(2026, 6, 1), QDate(2026, 6, 30)}, {"3"}},
    };
    for (const Case& c : cases) {
        QVariantMap b;
        Query q(db, TelRapSql(TelRapor::Satis, c.k, &b));
        q.bindAll(b).exec();
        QStringList nolar;
        while (q.next())
            nolar << QString::number(q.value(QStringLiteral("RAP_NO")).toInt());
        EXPECT_EQ(nolar, c.nolar) << c.ad;
        // The print counts what it lists.
        const report::Document d = report::Render(TelRapRaporu(db, TelRapor::Satis, c.k));
        // RaporAdet on the last page must equal the number of calls listed.
        const auto adet = d.find(d.pageCount(), QStringLiteral("RaporAdet"));
        ASSERT_FALSE(adet.isEmpty()) << c.ad;
        EXPECT_EQ(adet.first().text, QString::number(c.nolar.size())) << c.ad;
    }
    // The form: "Araç Satış Tarihi" and "Arama Tarihi", "Tamam" previews the report.
    TFormTelRap f(env, TelRapor::Satis);
    f.show();
    EXPECT_EQ(f.objectName(), QStringLiteral("FromSatTelRapSor"));
    // d3 and d4 set the call-day range to June, which keeps calls 4, 1 and 3.
    f.d3->setText(QStringLiteral("01.06.2026"));
    f.d4->setText(QStringLiteral("30.06.2026"));
    const QList<report::Document> shown = onizlenen([&] { f.BtnTamam->click(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("SATIŞ TELEFON RAPORLARI")));
    EXPECT_EQ(shown[0].find(shown[0].pageCount(), QStringLiteral("RaporAdet")).value(0).text, QStringLiteral("3"));
}

// The phone reports' criteria line is the condition text the form builds from
// the typed days; the expertise list exports from "Excel e Aktar".
TEST_F(SiparisTalep, PhoneReportsPrintTheirConditionsAsTheCriteriaLine)
{
    struct Case {
        TelRapor tur;
        TelRapKriter k;
        QString metin;
    };
    // In TelRapKriter, the first pair limits IEKAPATRH, ASATIS.FATARIH or GELIS_TRH, depending on
    // the report kind, and the second pair limits the call day. An unset bound adds no condition.
    const QDate a(2026, 6, 1), b(2026, 6, 30);
    // Dates print as quoted dd.MM.yyyy and the conditions are joined with AND in bound order. No
    // criteria at all give an empty text.
    const QList<Case> cases{
        {TelRapor::Sikayet, {}, QString()},
        {TelRapor::Sikayet, {a, b, a, {}}, QStringLiteral("IEKAPATRH>='01.06.2026' AND IEKAPATRH<='30.06.2026' AND ARATRH>='01.06.2026'")},
        {TelRapor::Satis, {{}, b, {}, b}, QStringLiteral("ASATIS.FATARIH<='30.06.2026' AND TARIH<='30.06.2026'")},
        {TelRapor::Servis, {a, {}, {}, b}, QStringLiteral("GELIS_TRH>='01.06.2026' AND ARAMA_TRH<='30.06.2026'")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TelRapKriterMetni(c.tur, c.k), c.metin) << c.metin.toStdString();

    // d1 and d4 give a start on GELIS_TRH and an end on ARAMA_TRH, and the preview's first page
    // prints that condition line.
    TFormTelRap f(env, TelRapor::Servis);
    f.show();
    f.d1->setText(QStringLiteral("01.06.2026"));
    f.d4->setText(QStringLiteral("30.06.2026"));
    const QList<report::Document> shown = onizlenen([&] { f.BtnTamam->click(); });
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].texts(1).contains(QStringLiteral("GELIS_TRH>='01.06.2026' AND ARAMA_TRH<='30.06.2026'")))
        << shown[0].texts(1).join(QLatin1Char('|')).toStdString();

    auto liste = ExpertizListesi(env, tamam());
    ASSERT_TRUE(liste);
    EXPECT_EQ(liste->BtnExcel->text(), QStringLiteral("Excel e Aktar"));
}

// In a working year up to 2004 the received-order and claim lists show money
// as whole lira: the windows' footers, the lines printed under each order and
// claim and the claim print's page totals. The quantities beside them keep
// their decimals; a later year shows the kuruş.
class OrderAndClaimMoneyFormatTest : public SiparisTalep {};

TEST_F(OrderAndClaimMoneyFormatTest, MoneyFollowsTheWorkingYearAndQuantitiesKeepTheirDecimals)
{
    // One order and one claim with an amount of 1234.56 and quantities of 1.5, so both the money
    // and the quantity formats are visible.
    db.exec(QStringLiteral("INSERT INTO ALSIPMAS (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, CARI_KODU, TOPLAM_TUTAR, GENEL_TOPLAM)"
                           " VALUES (1, :T, 'N', 'C1', 1234.56, 1234.56)"),
            {{QStringLiteral("T"), at(2026, 1, 10)}});
    db.exec(QStringLiteral("INSERT INTO ALSIPDET (SIP_NO, SIRA_NO, STOK_KODU, SIP_MIK, REZERV_MIK, BRM_FYT, GER_TUT) VALUES"
                           " (1, 1, 'P-A', 1.5, 0, 1234.56, 1234.56)"));
    db.exec(QStringLiteral("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP,"
                           " CL_CARI, CL_DURUM) VALUES (1, 'W1', :T, :T, 'S1', 100, 'M1', 'C1', 'O')"),
            {{QStringLiteral("T"), at(2026, 1, 5)}});
    db.exec(QStringLiteral("INSERT INTO CLAIMDP (CS_CLAIMNO, CS_SIRANO, CS_PARCA, CS_MIKTAR, CS_FIYAT) VALUES (1, 1, 'P1', 1, 1234.56)"));
    // The labour line costs 0, so the labour total is zero while its quantity is still 1.5.
    db.exec(QStringLiteral("INSERT INTO CLAIMDI (CS_CLAIMNO, CS_SIRANO, CS_ISCILIK, CS_MIKTAR, CS_FIYAT) VALUES (1, 1, 'L1', 1.5, 0)"));
    // For each working year in kParaYillari, the expected money text is y.tutar and the zero text
    // is y.sifir. ayar sets the year only until the iteration ends.
    for (const test::ParaYili& y : test::kParaYillari) {
        SCOPED_TRACE(y.yil);
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        const QString para = QString::fromLatin1(y.tutar);

        auto siparisler = SipAlListesi(env, tamam());
        ASSERT_TRUE(siparisler);
        siparisler->open();
        siparisler->waitForFooter();
        // The footer shows one order, with the same amount as both total and grand total.
        EXPECT_EQ(siparisler->LblToplam->text(),
                  QStringLiteral("Sipariş Sayısı : 1    Toplam : %1    Genel Toplam : %1").arg(para));
        SipAlKriter sk;
        QString hata;
        ASSERT_TRUE(SipAlKriterOku(tamam(), &sk, &hata));
        const report::Document sd = report::Render(SipAlRaporu(db, sk, env));
        EXPECT_EQ(test::OgeMetinleri(sd, QStringLiteral("BRM_FYT")), QStringList{para});
        EXPECT_EQ(test::OgeMetinleri(sd, QStringLiteral("GER_TUT")), QStringList{para});
        // The quantity keeps its decimal comma whatever the year.
        EXPECT_EQ(test::OgeMetinleri(sd, QStringLiteral("SIP_MIK")), QStringList{QStringLiteral("1,5")});

        auto talepler = ClaimListesi(env, tamam());
        ASSERT_TRUE(talepler);
        talepler->open();
        talepler->waitForFooter();
        // The part and whole totals equal the single part line, while labour shows the year's
        // zero.
        EXPECT_EQ(talepler->LblToplam->text(),
                  QStringLiteral("Parça Toplamı : %1    İşçilik Tutarı : %2    Toplam Tutar : %1")
                      .arg(para, QString::fromLatin1(y.sifir)));
        ClaimKriter ck;
        ASSERT_TRUE(ClaimKriterOku(tamam(), &ck, &hata));
        const report::Document cd = report::Render(ClaimRaporu(db, ck, true, env));
        const QStringList fiyatlar = test::OgeMetinleri(cd, QStringLiteral("CS_FIYAT"));
        EXPECT_TRUE(fiyatlar.contains(para)) << fiyatlar.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(test::OgeMetinleri(cd, QStringLiteral("CS_MIKTAR")).contains(QStringLiteral("1,5")));
        // The page total for parts matches the single part line.
        EXPECT_EQ(test::OgeMetinleri(cd, QStringLiteral("ParcaToplami")), QStringList{para});
    }
}
