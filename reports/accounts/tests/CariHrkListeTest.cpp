// The current-account movement list: criteria, opening balances, the running
// balance per account, the cumulative balance and the totals with their filter.
#include "accounts/AccountsSchema.h"
#include "accounts/cards/brcari2.h"
#include "connection/DialogRunner.h"
#include "dm/DatMLis.h"
#include "reports/ReportsEntry.h"
#include "reports/accounts/CHrkList.h"
#include "reports/menu/listem.h"
#include "reports/tests/CariSecYaniti.h"
#include "report/RaporCikti.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTableView>
#include <QTreeWidget>
#include <functional>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// In Turkish lira, 120.001 opens with a 300 debit and has a 10 credit on 2 January under the
// higher number 9, a 100 debit on 5 January and a 40 credit at 18:00 on 31 January. 120.002 opens
// with a 1000 credit and has a 200 debit on 10 January.
class CariHrkListeDb : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // The names hold Turkish letters, so they pass through QString::fromUtf8 before binding.
        for (const auto& [kod, ad] : {std::pair{"120.001", "Ayşe Yılmaz"}, std::pair{"120.002", "Işık Otomotiv"}})
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD) VALUES (:K, :A, 'K')"),
                    {{QStringLiteral("K"), QString::fromUtf8(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
        hareket(1, "120.001", QDateTime(QDate(2025, 12, 1), QTime(9, 0)), "S", 300, 0);   // opening of 120.001
        hareket(2, "120.001", QDateTime(QDate(2026, 1, 5), QTime(9, 0)), "S", 100, 0);
        hareket(3, "120.001", QDateTime(QDate(2026, 1, 31), QTime(18, 0)), "N", 0, 40);   // end day, 18:00
        hareket(4, "120.002", QDateTime(QDate(2025, 11, 1), QTime(9, 0)), "N", 0, 1000);  // opening of 120.002
        hareket(5, "120.002", QDateTime(QDate(2026, 1, 10), QTime(9, 0)), "S", 200, 0);
        // Back-dated: a higher number on an earlier day.
        hareket(9, "120.001", QDateTime(QDate(2026, 1, 2), QTime(9, 0)), "D", 0, 10);
    }
    // Adds one line per movement, with zero currency amounts and ODENDI_MI 'H'. Tests that need
    // other values update them afterwards.
    void hareket(double no, const char* kod, const QDateTime& t, const char* tur, double borc, double alacak)
    {
        db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, CRHRK_TUR, BORC, ALACAK, "
                               "BORC_DVZ, ALACAK_DVZ, ODENDI_MI) VALUES (:N, 1, :K, :T, :TUR, :B, :A, 0, 0, 'H')"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("T"), t},
                 {QStringLiteral("TUR"), QString::fromUtf8(tur)},
                 {QStringLiteral("B"), borc},
                 {QStringLiteral("A"), alacak}});
    }
    // The texts of one band kind on every page, or of its element named `element`.
    static QStringList bantMetinleri(const report::Document& d, report::BandKind kind, const QString& element = {})
    {
        // Collects across pages in page order. An empty element name matches every element of that
        // band kind.
        QStringList out;
        for (const report::RenderedPage& page : d.pages)
            for (const report::LayoutItem& it : page.items)
                if (it.bandKind == kind && (element.isEmpty() || it.element == element))
                    out.append(it.text);
        return out;
    }
    // Returns the printed BAKIYE cells of the detail bands, page by page, which is the running
    // balance column in printed row order. Pages are numbered from 1.
    static QStringList bakiyeler(const report::Document& d)
    {
        QStringList out;
        for (int p = 1; p <= d.pageCount(); ++p)
            for (const report::LayoutItem& it : d.find(p, QStringLiteral("BAKIYE")))
                if (it.bandKind == report::BandKind::Detail)
                    out.append(it.text);
        return out;
    }
};

} // namespace

TEST_F(CariHrkListeDb, RunningBalanceStartsAgainAtEachAccountFromItsOpening)
{
    TSorgu s;
    s.GeriDon = QLatin1Char('T');
    s.SorguStrA = QStringLiteral("01.01.2026");
    s.SorguStrB = QStringLiteral("31.01.2026");
    // All three selection fields are set to −1 here and in the menu test's no-match criteria.
    s.SorguInt = s.SorguSecLInt = s.SorguSecLInt1 = -1;
    CariHrkKriter k;
    QString hata;
    ASSERT_TRUE(KriterOku(s, &k, &hata));
    const auto rows = CariHrkListesiOku(db, k);
    // The criteria's end day must reach to the end of 31 January, not stop at midnight.
    ASSERT_EQ(rows.size(), 4); // the end day's 18:00 movement is in
    QStringList hesaplar;
    for (const auto& r : rows)
        hesaplar.append(r.CARI_KOD);
    const auto acilis = AcilisBakiyeleri(db, hesaplar, k.trhBas);
    // Credit minus debit before 1 January: 0 − 300 for 120.001 and 1000 for 120.002. The 2 January
    // movement numbered 9 is not part of the opening.
    EXPECT_DOUBLE_EQ(acilis.value(QStringLiteral("120.001")).alacakEksiBorc, -300);
    EXPECT_DOUBLE_EQ(acilis.value(QStringLiteral("120.002")).alacakEksiBorc, 1000);
    const report::Document d = report::Render(CariHrkListeRaporu(rows, acilis, k, false, {}));
    // 120.001 runs −300 + 10 = −290, then − 100 = −390, then + 40 = −350. 120.002 starts again
    // from its own 1000 and has 200 taken off to give 800. Negative balances print with (B) and
    // positive ones with (A).
    EXPECT_EQ(bakiyeler(d), (QStringList{QStringLiteral("290,00 (B)"), QStringLiteral("390,00 (B)"),
                                         QStringLiteral("350,00 (B)"), QStringLiteral("800,00 (A)")}));

    // Without a start day nothing is carried.
    EXPECT_TRUE(AcilisBakiyeleri(db, hesaplar, QDate()).isEmpty());
}

TEST_F(CariHrkListeDb, CriteriaAreBoundAndTheKindIsChosen)
{
    CariHrkKriter k;
    k.grup = QStringLiteral("K' OR '1'='1");
    EXPECT_TRUE(CariHrkListesiOku(db, k).isEmpty()); // typed text is a value, never SQL
    k = CariHrkKriter();
    // Two movements have kind "N", 3 and 4.
    k.hrkTuru = 5; // "Nakit"
    const auto nakit = CariHrkListesiOku(db, k);
    ASSERT_EQ(nakit.size(), 2);
    EXPECT_EQ(nakit.at(0).CRHRK_TUR, QStringLiteral("N"));
    // Kind 6 maps to the letter U+00C7.
    EXPECT_EQ(HrkTuruHarfi(6), QChar(0x00C7)); // "Çek"
    k = CariHrkKriter();
    // Movements 1, 2 and 5 are the three with a debit amount.
    k.borcAlacak = 1;
    EXPECT_EQ(CariHrkListesiOku(db, k).size(), 3);

    TSorgu bad;
    bad.GeriDon = QLatin1Char('T');
    // 31 February does not exist, so reading the criteria must fail with a message.
    bad.SorguStrA = QStringLiteral("31.02.2026");
    QString hata;
    EXPECT_FALSE(KriterOku(bad, &k, &hata));
    EXPECT_EQ(hata, QStringLiteral("Geçerli bir tarih giriniz."));

    // Dates typed without leading zeros are dates, as the date fields take them.
    TSorgu kisa;
    kisa.GeriDon = QLatin1Char('T');
    kisa.SorguStrA = QStringLiteral("1.1.2026");
    kisa.SorguStrB = QStringLiteral("31.1.2026");
    hata.clear();
    ASSERT_TRUE(KriterOku(kisa, &k, &hata)) << hata.toStdString();
    EXPECT_EQ(k.trhBas, QDate(2026, 1, 1));
    EXPECT_EQ(k.trhSon, QDate(2026, 1, 31));
}

// Movement 2's balance must count every movement of its account up to its date and time. That
// includes number 9, which is dated earlier even though its number is higher.
TEST_F(CariHrkListeDb, CumulativeBalanceCountsBackDatedMovements)
{
    // Up to movement 2 (5 January): 300 debit, 10 credit of 2 January (number 9).
    const KumulatifBakiye k = KumulatifBakiyeOku(db, QStringLiteral("120.001"),
                                                 QDateTime(QDate(2026, 1, 5), QTime(9, 0)), 2);
    // 10 credit minus 300 + 100 debit gives −390.
    EXPECT_DOUBLE_EQ(k.bakiye, 10 - 400);
    EXPECT_EQ(ListeBakiye(k.bakiye), QStringLiteral("390,00 (B)"));
    // A zero balance prints as a dash with padding instead of an amount and side.
    EXPECT_EQ(ListeBakiye(0), QStringLiteral("---   "));
}

TEST_F(CariHrkListeDb, TotalsOrderByTheNamedColumnAndFilterByBalance)
{
    // Ordered by the debit total column in ascending order, so 120.002 (200) comes before 120.001
    // (400).
    const auto rows = CariHrkToplamlariOku(db, CariHrkKriter(), QStringLiteral("Top.Borç YTL"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.at(0).CARI_KOD, QStringLiteral("120.002")); // 200 before 400
    // KALAN is credit minus debit: 1000 − 200 = 800 and 50 − 400 = −350.
    EXPECT_DOUBLE_EQ(rows.at(0).KALAN(), 800);
    EXPECT_DOUBLE_EQ(rows.at(1).KALAN(), -350);
    struct Case {
        int filtre;
        double minimum;
        bool a, b;
    } cases[] = {{0, 0, true, true}, {1, 500, true, false}, {2, 100, false, true}, {3, 100, true, false},
                 {3, 900, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(ToplamFiltredenGecer(rows.at(0), c.filtre, c.minimum), c.a) << c.filtre << "/" << c.minimum;
        EXPECT_EQ(ToplamFiltredenGecer(rows.at(1), c.filtre, c.minimum), c.b) << c.filtre << "/" << c.minimum;
    }
    // Printed with filter 3 and a minimum of 100, the 800 credit row appears and 120.001's row,
    // named Ayşe Yılmaz, does not.
    const report::Document d = report::Render(CariHrkToplamRaporu(rows, CariHrkKriter(), false, {}, 3, 100));
    EXPECT_TRUE(d.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("800,00 (A)")));
    EXPECT_FALSE(d.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("Ayşe Yılmaz")));
}

TEST_F(CariHrkListeDb, MenuRunsCriteriaListAndStatement)
{
    RegisterEntryPoints();
    QList<report::Document> shown;
    // Collects each previewed document instead of showing it.
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    TFormListe menu(ctx);
    menu.refreshNodes();
    const auto node = menu.tvListe->findItems(QStringLiteral("Cari Hareketler Listesi"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_EQ(node.size(), 1);
    // The menu must offer the list as an item that can be chosen.
    EXPECT_FALSE(node.first()->isDisabled());

    TSorgu s;
    ReportMenuEnv dlgEnv{&ctx, nullptr};
    THarekSorDlg dlg(dlgEnv, s);
    dlg.EditKod1->setText(QStringLiteral("120.002"));
    // Confirming the dialog with only the first code filled in gives criteria that match 120.002's
    // two movements.
    dlg.BtnTamam->click();
    EXPECT_EQ(s.GeriDon, QLatin1Char('T'));
    CariHrkKriter k;
    QString hata;
    ASSERT_TRUE(KriterOku(s, &k, &hata));
    TFormCHrkList list(ctx, k, CariHrkListesiOku(db, k));
    EXPECT_EQ(list.satirlar().size(), 2);
    // Asking for the currency list without choosing a currency prints nothing and explains why.
    list.CBDovizli->setChecked(true);
    EXPECT_TRUE(list.BtnListeClick().isEmpty());
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Herhangi bir döviz kodu seçiniz"));
    list.CBDovizli->setChecked(false);
    list.BtnListeClick();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().texts(1).join(QLatin1Char('|')).contains(QStringLiteral("CARİ HAREKET LİSTESİ")));

    // No movement matches: the list says so and shows nothing.
    TSorgu none;
    none.GeriDon = QLatin1Char('T');
    none.str1 = QStringLiteral("999");
    none.SorguInt = none.SorguSecLInt = none.SorguSecLInt1 = -1;
    ReportMenuEnv env{&ctx, nullptr};
    CariHrkListele(env, none);
    EXPECT_EQ(messages.texts().last(), QStringLiteral("Hareket Bilgisi Yok"));
    // The hook captures the local list by reference, so it is cleared before that list goes out of
    // scope.
    report::SetPreviewHook({});
}

// The list shows the paid flag and the amount's base by their captions.
TEST_F(CariHrkListeDb, TheListShowsThePaidFlagAndTheBaseByTheirCaptions)
{
    // Movement 5 is marked paid with base 'U' and movement 4 gets base 'T', so each row shows a
    // different caption.
    db.exec(QStringLiteral("UPDATE CARIHRK SET ODENDI_MI='E', PARA_BAZ='U' WHERE CARI_NO=5"));
    db.exec(QStringLiteral("UPDATE CARIHRK SET PARA_BAZ='T' WHERE CARI_NO=4"));
    CariHrkKriter k;
    k.kodBas = k.kodSon = QStringLiteral("120.002");
    TFormCHrkList list(ctx, k, CariHrkListesiOku(db, k));
    const QAbstractItemModel* m = list.Grid->model();
    // Finds a column by its header caption and returns −1 when it is missing, which the ASSERTs
    // then stop on.
    const auto kolon = [m](const QString& baslik) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == baslik)
                return c;
        return -1;
    };
    const int odendi = kolon(QStringLiteral("Ödedimi")), baz = kolon(QStringLiteral("H.Bazı"));
    ASSERT_GE(odendi, 0);
    ASSERT_GE(baz, 0);
    QStringList satirlar;
    for (int r = 0; r < m->rowCount(); ++r)
        satirlar << m->index(r, baz).data().toString() + QLatin1Char('|') + m->index(r, odendi).data().toString();
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("TL|Hayır"), QStringLiteral("USD|Evet")}));
}

// A long list arrives page by page in every offered order: each movement line
// once, in the order chosen, the first page long before the whole list.
// Many lines share a movement number (ties settled by the line number), many
// have no due day and many share an amount.
TEST_F(CariHrkListeDb, PagesOfTheMovementListGiveEveryLineOnceInOrder)
{
    {
        Transaction tr(db);
        for (int i = 0; i < 700; ++i)
            db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, "
                                   "ALACAK, ODENDI_MI) VALUES (:N, :S, :K, :T, :V, 'S', :B, :A, 'H')"),
                    {{QStringLiteral("N"), double(100 + i / 300)}, // 300 lines under one number
                     {QStringLiteral("S"), i % 300 + 1},
                     {QStringLiteral("K"), i % 2 ? QStringLiteral("120.001") : QStringLiteral("120.002")},
                     {QStringLiteral("T"), QDateTime(QDate(2026, 3, 1 + i % 3), QTime(10, 0))},
                     {QStringLiteral("V"), i % 4 ? QVariant(QDateTime(QDate(2026, 4, 1 + i % 5), QTime(0, 0)))
                                                 : QVariant(QMetaType(QMetaType::QDateTime))},
                     {QStringLiteral("B"), double(i % 7)},
                     {QStringLiteral("A"), double(i % 3)}});
        tr.commit();
    }
    // 700 new lines plus the fixture's 6.
    const int toplam = 706;
    // Each order's own columns; the line's number and line settle the rest.
    using Anahtar = std::function<QVariantList(const CariHrkListeSatiri&)>;
    // Maps an invalid due day to a null QVariant, so once() places it first.
    const auto gun = [](const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(); };
    // Each order lists its own key columns. The number and line appended later settle ties, so
    // "Hrk.No" needs no extra column.
    const QList<std::pair<QString, Anahtar>> siralar{
        {QStringLiteral("Cari Kod"), [](const CariHrkListeSatiri& r) { return QVariantList{r.CARI_KOD, r.TARIH}; }},
        {QStringLiteral("Tarih"), [](const CariHrkListeSatiri& r) { return QVariantList{r.TARIH}; }},
        {QStringLiteral("Vade"), [&](const CariHrkListeSatiri& r) { return QVariantList{gun(r.VADE_TRH)}; }},
        {QStringLiteral("Hrk.No"), [](const CariHrkListeSatiri&) { return QVariantList{}; }},
        {QStringLiteral("Borç"), [](const CariHrkListeSatiri& r) { return QVariantList{r.BORC}; }},
        {QStringLiteral("Alacak"), [](const CariHrkListeSatiri& r) { return QVariantList{r.ALACAK}; }},
        {QStringLiteral("Cari Adı"), [](const CariHrkListeSatiri& r) { return QVariantList{r.FIRMA_ADI, r.TARIH}; }}};
    // NULL comes first; then values compare by their own kind.
    const auto once = [](const QVariant& a, const QVariant& b) {
        if (a.isNull() || b.isNull())
            return !a.isNull() ? 1 : (!b.isNull() ? -1 : 0);
        const QPartialOrdering o = QVariant::compare(a, b);
        return o == QPartialOrdering::Less ? -1 : (o == QPartialOrdering::Greater ? 1 : 0);
    };
    for (const auto& [siralama, anahtar] : siralar) {
        CariHrkListesi liste(db, CariHrkKriter(), siralama);
        // The first page must be shorter than the list and leave the reader unfinished. Otherwise
        // this test would not exercise paging.
        QVector<CariHrkListeSatiri> hepsi = liste.sonrakiSayfa();
        EXPECT_LT(hepsi.size(), toplam) << qPrintable(siralama); // the first page is not the whole list
        EXPECT_FALSE(liste.bitti()) << qPrintable(siralama);
        while (!liste.bitti())
            hepsi += liste.sonrakiSayfa();
        // Once the reader reports it is done, a further page is empty.
        EXPECT_TRUE(liste.sonrakiSayfa().isEmpty()) << qPrintable(siralama);
        ASSERT_EQ(hepsi.size(), toplam) << qPrintable(siralama);
        QSet<std::pair<double, int>> gorulen;
        for (int i = 0; i < hepsi.size(); ++i) {
            const CariHrkListeSatiri& r = hepsi.at(i);
            // The (number, line) pair is unique, so a repeat means two pages overlapped.
            EXPECT_FALSE(gorulen.contains({r.CARI_NO, r.SIRANO}))
                << qPrintable(siralama) << " twice: " << r.CARI_NO << "/" << r.SIRANO;
            gorulen.insert({r.CARI_NO, r.SIRANO});
            if (i == 0)
                continue;
            const CariHrkListeSatiri& o = hepsi.at(i - 1);
            // The key is extended with number and line, so any two distinct rows differ somewhere
            // and the check can demand a strict "before".
            QVariantList a = anahtar(o) << o.CARI_NO << o.SIRANO, b = anahtar(r) << r.CARI_NO << r.SIRANO;
            int fark = 0;
            for (int c = 0; c < a.size() && fark == 0; ++c)
                fark = once(a.at(c), b.at(c));
            EXPECT_LT(fark, 0) << qPrintable(siralama) << " out of order at " << i;
        }
        // The whole list at once is the same list.
        const QVector<CariHrkListeSatiri> birden = CariHrkListesiOku(db, CariHrkKriter(), siralama);
        ASSERT_EQ(birden.size(), toplam);
        for (int i = 0; i < toplam; ++i)
            EXPECT_TRUE(birden.at(i).CARI_NO == hepsi.at(i).CARI_NO && birden.at(i).SIRANO == hepsi.at(i).SIRANO)
                << qPrintable(siralama) << " at " << i;
    }

    // The window shows the first page and reads on as the grid reaches its end;
    // the statement prints every line.
    auto liste = std::make_unique<CariHrkListesi>(db, CariHrkKriter());
    QVector<CariHrkListeSatiri> ilk = liste->sonrakiSayfa();
    // The form takes the first page together with ownership of the reader, so it can read on by
    // itself.
    TFormCHrkList form(ctx, CariHrkKriter(), ilk, std::move(liste));
    EXPECT_EQ(form.satirlar().size(), ilk.size());
    // Reads page after page until the form reports there is no more.
    while (form.sonrakiSayfa()) {
    }
    EXPECT_EQ(form.satirlar().size(), toplam);
    EXPECT_EQ(form.Grid->model()->rowCount(), toplam);
}

// The statement and the totals read what they print off the window's thread
// under the progress window, on a connection of their own: "İptal" at any
// step prints nothing, writes nothing and leaves the grid at the rows it had;
// run to the end the statement prints every line with the balances of a list
// read whole.
TEST_F(CariHrkListeDb, TheStatementIsReadUnderTheProgressWindowAndACancelPrintsNothing)
{
    {
        Transaction tr(db);
        // Numbers 100 to 699 alternate between the two accounts across twenty February days.
        // Together with the fixture's 6 rows, that makes 606.
        for (int i = 0; i < 600; ++i)
            hareket(100 + i, i % 2 ? "120.001" : "120.002", QDateTime(QDate(2026, 2, 1 + i % 20), QTime(10, 0)),
                    "S", double(i % 7), double(i % 3));
        tr.commit();
    }
    const int toplam = 606;
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    auto liste = std::make_unique<CariHrkListesi>(db, CariHrkKriter());
    const QVector<CariHrkListeSatiri> ilk = liste->sonrakiSayfa();
    ASSERT_LT(ilk.size(), toplam);
    TFormCHrkList form(ctx, CariHrkKriter(), ilk, std::move(liste));
    form.show();
    // A snapshot taken before any cancel. Every cancelled run must leave the database identical to
    // it.
    const QStringList once = test::DatabaseSnapshot(db);
    struct Case {
        const char* ad;
        std::function<QString()> bas;
        // Each case gives the steps at which to cancel: two for the statement and one for the
        // totals.
        QList<int> adimlar;
    } cases[] = {
        {"statement", [&] { return form.BtnListeClick(); }, {1, 2}},
        {"totals", [&] { return form.BtnToplamClick(); }, {1}},
    };
    for (const Case& c : cases)
        for (int adim : c.adimlar) {
            // The test expects the progress window to be seen, an empty result, the cancel
            // message, no preview and the grid still holding only the first page.
            test::IptalAdimda iptal(adim);
            EXPECT_TRUE(c.bas().isEmpty()) << c.ad << " " << adim;
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            EXPECT_TRUE(shown.isEmpty()) << c.ad << " " << adim;
            EXPECT_EQ(form.satirlar().size(), ilk.size()) << c.ad << " " << adim;
            EXPECT_EQ(form.Grid->model()->rowCount(), ilk.size()) << c.ad << " " << adim;
        }
    EXPECT_EQ(test::DatabaseSnapshot(db), once);

    // Run to the end, the statement reads the remaining pages, so the grid grows to all 606 rows.
    form.BtnListeClick();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(form.satirlar().size(), toplam);
    EXPECT_EQ(form.Grid->model()->rowCount(), toplam);
    TFormCHrkList butun(ctx, CariHrkKriter(), CariHrkListesiOku(db, CariHrkKriter()));
    butun.BtnListeClick();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(bakiyeler(shown[0]).size(), toplam);
    // The paged form and a form given the whole list must print the same balances, one per line.
    EXPECT_EQ(bakiyeler(shown[0]), bakiyeler(shown[1]));
    form.BtnToplamClick();
    EXPECT_EQ(shown.size(), 3);
    report::SetPreviewHook({});
}

// Opening balances of many accounts in a few grouped statements agree with
// each account's own rows before the start day, in the chosen currency too.
TEST_F(CariHrkListeDb, OpeningBalancesOfManyAccountsAgreeWithTheirRows)
{
    const QDate bas(2026, 1, 1);
    QHash<QString, AcilisBakiyesi> beklenen;
    QStringList hesaplar;
    {
        Transaction tr(db);
        // 1100 accounts exceed what one statement takes. Each is named twice, and the result must
        // still hold 1100 entries.
        for (int i = 0; i < 1100; ++i) { // more accounts than one statement takes
            const QString kod = QStringLiteral("320.%1").arg(i, 4, 10, QLatin1Char('0'));
            hesaplar << kod << kod; // an account named twice counts once
            for (int j = 0; j < i % 4; ++j) {
                // Rows with j < i % 4 are inserted. Only j = 0 and j = 1 fall before the start
                // day.
                const bool once = j != 2; // the third row falls on the start day: not carried
                const QString dvz = j == 1 ? QStringLiteral("EUR") : QStringLiteral("USD");
                db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, BORC, ALACAK, BORC_USD, "
                                       "ALACAK_USD, BORC_DVZ, ALACAK_DVZ, DOVIZ_KODU) "
                                       "VALUES (:N, 1, :K, :T, :B, :A, 1, 0, :BD, :AD, :D)"),
                        {{QStringLiteral("N"), double(10000 + i * 4 + j)},
                         {QStringLiteral("K"), kod},
                         {QStringLiteral("T"), once ? bas.addDays(-1 - j).startOfDay() : bas.startOfDay()},
                         {QStringLiteral("B"), double(i)},
                         {QStringLiteral("A"), double(j * 10)},
                         {QStringLiteral("BD"), double(j + 1)},
                         {QStringLiteral("AD"), 0.5},
                         {QStringLiteral("D"), dvz}});
                if (once) {
                    AcilisBakiyesi& a = beklenen[kod];
                    // Worked case i = 3: j = 0 gives −3, j = 1 gives 10 − 3 = 7, and j = 2 is
                    // skipped, for a total of 4. usd is −2, and the EUR row (j = 1) gives 0.5 − 2
                    // = −1.5.
                    a.alacakEksiBorc += j * 10 - i;
                    a.usd -= 1;
                    if (dvz == QLatin1String("EUR"))
                        a.doviz += 0.5 - (j + 1);
                }
            }
        }
        tr.commit();
    }
    for (const QString& doviz : {QString(), QStringLiteral("EUR")}) {
        const auto acilis = AcilisBakiyeleri(db, hesaplar, bas, doviz);
        // Accounts with no rows, where i % 4 is 0, are still in the result, with zero amounts.
        ASSERT_EQ(acilis.size(), 1100);
        for (int i = 0; i < 1100; ++i) {
            const QString kod = hesaplar.at(2 * i);
            const AcilisBakiyesi a = acilis.value(kod), e = beklenen.value(kod);
            EXPECT_DOUBLE_EQ(a.alacakEksiBorc, e.alacakEksiBorc) << qPrintable(kod);
            EXPECT_DOUBLE_EQ(a.usd, e.usd) << qPrintable(kod);
            // Without a currency every currency's amounts count.
            const double dvzBeklenen = doviz.isEmpty() ? (i % 4 == 0 ? 0.0 : [&] {
                double t = 0;
                for (int j = 0; j < i % 4; ++j)
                    if (j != 2)
                        t += 0.5 - (j + 1);
                return t;
            }())
                                                       : e.doviz;
            EXPECT_DOUBLE_EQ(a.doviz, dvzBeklenen) << qPrintable(kod) << " " << qPrintable(doviz);
        }
    }
}

// The two accounts' movements interleave in time; in every order the list
// offers, a row shows its own account's balance after that row.
TEST_F(CariHrkListeDb, RunningBalanceIsTheSameInEverySortOrder)
{
    CariHrkKriter k;
    k.trhBas = QDate(2026, 1, 1);
    k.trhSon = QDate(2026, 1, 31);
    // Each row's balance depends only on its own account's movements in date order, so it is keyed
    // by movement number, whatever the printed order.
    const QHash<double, QString> beklenen{
        {9, QStringLiteral("290,00 (B)")},  // 120.001: -300 opening, +10
        {2, QStringLiteral("390,00 (B)")},  // 120.001: -100
        {5, QStringLiteral("800,00 (A)")},  // 120.002: +1000 opening, -200
        {3, QStringLiteral("350,00 (B)")}}; // 120.001: +40
    const auto acilis =
        AcilisBakiyeleri(db, {QStringLiteral("120.001"), QStringLiteral("120.002")}, k.trhBas);
    for (const QString& siralama : SiralamaSecenekleri()) {
        const auto rows = CariHrkListesiOku(db, k, siralama);
        ASSERT_EQ(rows.size(), 4) << siralama.toStdString();
        // One balance per row is required before the rows are matched to them by position.
        const QStringList metinler = bakiyeler(report::Render(CariHrkListeRaporu(rows, acilis, k, false, {})));
        ASSERT_EQ(metinler.size(), rows.size()) << siralama.toStdString();
        for (qsizetype i = 0; i < rows.size(); ++i)
            EXPECT_EQ(metinler.at(i), beklenen.value(rows.at(i).CARI_NO))
                << siralama.toStdString() << " row " << rows.at(i).CARI_NO;
    }
}

// The page footer's "Sayfa Toplamı" carries the page's credit minus debit
// plus the opening balance, and "Genel Toplam" the same from the first page.
TEST(CariHrkListeSayfa, EachPageFooterCarriesItsBalance)
{
    // Runs without a database: 60 rows of one account, 59 debits of 10 and a final credit of 5.
    CariHrkKriter k;
    QVector<CariHrkListeSatiri> rows;
    for (int i = 0; i < 60; ++i) {
        CariHrkListeSatiri r;
        r.CARI_KOD = QStringLiteral("120.001");
        r.FIRMA_ADI = QStringLiteral("Ayşe Yılmaz");
        r.CARI_NO = i + 1;
        r.TARIH = QDateTime(QDate(2026, 1, 1).addDays(i % 28), QTime(9, 0));
        r.BORC = i == 59 ? 0 : 10;
        r.ALACAK = i == 59 ? 5 : 0;
        rows.append(r);
    }
    QHash<QString, AcilisBakiyesi> acilis;
    acilis[QStringLiteral("120.001")].alacakEksiBorc = 1000;
    const report::Document d = report::Render(CariHrkListeRaporu(rows, acilis, k, false, {}));
    // Two or more pages are needed, so that each footer can be told apart from the grand total.
    ASSERT_GE(d.pageCount(), 2);
    const auto metin = [&](int p, const char* ad) {
        const auto l = d.find(p, QString::fromLatin1(ad));
        return l.isEmpty() ? QStringLiteral("<yok>") : l.first().text;
    };
    // Counts the rows printed on earlier pages, so each page's detail lines map back to rows in
    // order.
    int onceki = 0;
    for (int p = 1; p <= d.pageCount(); ++p) {
        SCOPED_TRACE(p);
        double sayfaHareketi = 0;
        int satir = 0;
        for (const report::LayoutItem& it : d.find(p, QStringLiteral("BAKIYE")))
            if (it.bandKind == report::BandKind::Detail) {
                const CariHrkListeSatiri& r = rows.at(onceki + satir++);
                sayfaHareketi += r.ALACAK - r.BORC;
            }
        ASSERT_GT(satir, 0);
        onceki += satir;
        // The page balance is the opening plus only this page's movements, not a running total. A
        // page of 30 debits would read 1000 − 300 = 700, printed as "700,00 (A)".
        EXPECT_EQ(metin(p, "SayfaBakiye"), ListeBakiye(1000 + sayfaHareketi));
    }
    EXPECT_EQ(onceki, 60);
    EXPECT_EQ(metin(d.pageCount(), "GenelBakiye"), QStringLiteral("415,00 (A)")); // 1000 - 59 x 10 + 5
}

// The criteria dialog picks the account range with "Cari Seç" (the first
// fills both ends, the second only the upper one, a cancelled pick changes
// nothing), lists every account group of the table under its own name and
// offers each special code box the codes of its own number.
TEST_F(CariHrkListeDb, CriteriaPickAccountsAndListEveryGroupAndSpecialCode)
{
    // Special code numbers 1, 2 and 3 get two codes, one code and one code, so each box's list can
    // be told apart.
    db.exec(QStringLiteral("INSERT INTO CARIG (CG_NO, CG_KOD) VALUES (1, 'BAYİ'), (1, 'FİLO'), (2, 'EGE'), (3, 'VIP')"));
    db.exec(QStringLiteral("UPDATE CARIYETKIGRUP SET GRUP_ADI='Bayiler' WHERE GRUP_KODU='B'"));
    TDatM datm(ctx);
    ReportMenuEnv env{&ctx, nullptr, &datm};
    QString secilecek;
    // Each account pick answers with the current value of secilecek. The previous runner is kept
    // and restored once the picks are done.
    const ModalRunner once = test::CariSeciminiYanitla(secilecek);
    TSorgu s;
    THarekSorDlg dlg(env, s);
    dlg.show();
    const struct {
        const char* dugme;
        QString secilen, ilk, son;
    } secimler[] = {{"BtnKod1", QStringLiteral("120.001"), QStringLiteral("120.001"), QStringLiteral("120.001")},
                    {"BtnKod2", QStringLiteral("120.002"), QStringLiteral("120.001"), QStringLiteral("120.002")},
                    {"BtnKod1", QString(), QStringLiteral("120.001"), QStringLiteral("120.002")}};
    for (const auto& c : secimler) {
        auto* b = dlg.findChild<QPushButton*>(QString::fromLatin1(c.dugme));
        ASSERT_NE(b, nullptr) << c.dugme;
        EXPECT_EQ(b->text(), QStringLiteral("Cari Seç"));
        secilecek = c.secilen;
        b->click();
        EXPECT_EQ(dlg.EditKod1->text(), c.ilk) << c.dugme;
        EXPECT_EQ(dlg.EditKod2->text(), c.son) << c.dugme;
    }
    SetModalRunner(once);

    Query q(db, QStringLiteral("SELECT GRUP_KODU, GRUP_ADI FROM CARIYETKIGRUP"));
    q.exec();
    int gruplar = 0;
    while (q.next()) {
        ++gruplar;
        // Codes and names are compared trimmed, so padding stored in the table does not stop a
        // match.
        const int i = dlg.LCGrup->findData(q.value(0).toString().trimmed());
        ASSERT_GE(i, 0) << q.value(0).toString().toStdString();
        EXPECT_EQ(dlg.LCGrup->itemText(i), q.value(1).toString().trimmed());
    }
    // Eight rows in the group table. The dialog must list each one.
    EXPECT_EQ(gruplar, 8);
    EXPECT_EQ(dlg.LCGrup->count(), gruplar + 1); // the empty item first: any group

    const QStringList kodlar[] = {{QString(), QStringLiteral("BAYİ"), QStringLiteral("FİLO")},
                                  {QString(), QStringLiteral("EGE")},
                                  {QString(), QStringLiteral("VIP")}};
    for (int i = 0; i < 3; ++i) {
        QStringList items;
        for (int j = 0; j < dlg.LCOzel[i]->count(); ++j)
            items.append(dlg.LCOzel[i]->itemText(j));
        EXPECT_EQ(items, kodlar[i]) << "Özel Kod " << i + 1;
    }
    dlg.LCGrup->setCurrentIndex(dlg.LCGrup->findData(QStringLiteral("B")));
    dlg.LCOzel[0]->setCurrentText(QStringLiteral("FİLO"));
    dlg.LCOzel[2]->setCurrentText(QStringLiteral("VIP"));
    dlg.BtnTamam->click();
    EXPECT_EQ(s.GeriDon, QLatin1Char('T'));
    EXPECT_EQ(s.SorguSec1, QStringLiteral("B"));
    EXPECT_EQ(s.str1, QStringLiteral("120.001"));
    EXPECT_EQ(s.str2, QStringLiteral("120.002"));
    EXPECT_EQ(s.ozelkod1, QStringLiteral("FİLO"));
    EXPECT_TRUE(s.ozelkod2.isEmpty());
    EXPECT_EQ(s.ozelkod3, QStringLiteral("VIP"));
}

// In the totals list a row whose balance is zero prints "-" (the dollar
// balance too); only the footers print a zero sum as an amount with " (A)".
TEST_F(CariHrkListeDb, TotalsRowsPrintAZeroBalanceAsADashAndTheFootersAsAnAmount)
{
    // sifir has equal debit and credit totals, in lira and in dollars, so both its balances are
    // zero. borclu has only debits: 50 in lira and 2 in dollars.
    CariHrkToplamSatiri sifir;
    sifir.CARI_KOD = QStringLiteral("C1");
    sifir.T_BORC = sifir.T_ALACAK = 100;
    sifir.T_BORC_USD = sifir.T_ALACAK_USD = 5;
    CariHrkToplamSatiri borclu;
    borclu.CARI_KOD = QStringLiteral("C2");
    borclu.T_BORC = 50;
    borclu.T_BORC_USD = 2;
    const struct {
        const char* ad;
        QVector<CariHrkToplamSatiri> rows;
        QStringList kalan, kalanUsd, dipler;
    } cases[] = {
        {"zero only", {sifir}, {QStringLiteral("-")}, {QStringLiteral("-")}, {QStringLiteral("0,00 (A)")}},
        {"zero and debit",
         {sifir, borclu},
         {QStringLiteral("-"), QStringLiteral("50,00 (B)")},
         {QStringLiteral("-"), QStringLiteral("2,00 (B)")},
         {QStringLiteral("50,00 (B)")}},
    };
    for (const auto& c : cases) {
        const report::Document d = report::Render(CariHrkToplamRaporu(c.rows, CariHrkKriter(), true, {}, 0, 0));
        EXPECT_EQ(bantMetinleri(d, report::BandKind::Detail, QStringLiteral("KALAN")), c.kalan) << c.ad;
        EXPECT_EQ(bantMetinleri(d, report::BandKind::Detail, QStringLiteral("KALAN_USD")), c.kalanUsd) << c.ad;
        const QStringList dip = bantMetinleri(d, report::BandKind::PageFooter);
        for (const QString& t : c.dipler)
            EXPECT_TRUE(dip.contains(t)) << c.ad << ": " << dip.join(QLatin1Char('|')).toStdString();
    }
}

// The statement and the totals list carry the currency chosen under "Döviz
// Kodu" in their page footer, and nothing there when none is chosen.
TEST_F(CariHrkListeDb, PrintsCarryTheChosenCurrencyCodeInTheirFooter)
{
    QList<report::Document> shown;
    report::SetPreviewHook([&](const report::Document& d) { shown.append(d); });
    CariHrkKriter k;
    TFormCHrkList list(ctx, k, CariHrkListesiOku(db, k));
    for (const QString& doviz : {QStringLiteral("USD"), QString()}) {
        shown.clear();
        list.LCDoviz->setCurrentText(doviz);
        // Stops the test if the box did not take the text, since the footers would then be checked
        // against a currency that was never chosen.
        ASSERT_EQ(list.LCDoviz->currentText(), doviz);
        list.BtnListeClick();
        list.BtnToplamClick();
        ASSERT_EQ(shown.size(), 2);
        for (const report::Document& d : shown) {
            const QStringList dip = bantMetinleri(d, report::BandKind::PageFooter, QStringLiteral("DovizKodu"));
            // One currency code per page footer when a currency is chosen, and no such text at all
            // when none is.
            EXPECT_EQ(dip, doviz.isEmpty() ? QStringList() : QStringList(d.pageCount(), doviz)) << d.title.toStdString() << " " << doviz.toStdString();
        }
    }
    report::SetPreviewHook({});
}
