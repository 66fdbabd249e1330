#include "accounts/AccountsSchema.h"
#include "accounts/ui/ListeModeli.h"
#include "testsupport/TestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QHeaderView>
#include <QTableView>

#include <string_view>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

class KolonlarTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }

    // 300 rows: texts with fewer but wider letters, a long negative amount,
    // captions made from letters, codes of one length, a note on one row.
    void doldur()
    {
        db.exec(QStringLiteral("CREATE TABLE TKOLON (NO INTEGER PRIMARY KEY, KOD VARCHAR(10), AD VARCHAR(40), "
                               "TUTAR NUMERIC(15,2), TARIH DATE, DURUM VARCHAR(1), TIP VARCHAR(1), NOTU VARCHAR(40))"));
        Transaction t(db);
        for (int i = 1; i <= 300; ++i) {
            const QString ad = i == 201 ? QStringLiteral("WWWWWWWWW") : QStringLiteral("iiiiiiiiiiiiiiiiii");
            const double tutar = i == 151 ? -1234567.89 : i * 1.5;
            const QString durum = i == 221 ? QStringLiteral("K") : QStringLiteral("A");
            const QString tip = (i >= 100 && i < 106) || i == 221 ? QStringLiteral("B") : QStringLiteral("A");
            db.exec(QStringLiteral("INSERT INTO TKOLON VALUES (:N, :K, :A, :T, :D, :S, :P, :O)"),
                    {{QStringLiteral("N"), i},
                     {QStringLiteral("K"), QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0'))},
                     {QStringLiteral("A"), ad},
                     {QStringLiteral("T"), tutar},
                     {QStringLiteral("D"), QDate(2026, 1, 1).addDays(i)},
                     {QStringLiteral("S"), durum},
                     {QStringLiteral("P"), tip},
                     {QStringLiteral("O"), i == 240 ? QStringLiteral("Şişli Şubesi İçin Özel Ödeme") : QVariant()}});
        }
        t.commit();
    }

    static void bicimle(ListeModeli& m)
    {
        m.setOrderKeys({QStringLiteral("NO")});
        m.paraBicimi({QStringLiteral("TUTAR")});
        m.tarihBicimi({QStringLiteral("TARIH")});
        m.setSatirBicimi(QStringLiteral("DURUM"), [&m](int r) {
            return m.harfi(r, "DURUM") == QLatin1Char('K') ? QStringLiteral("Karşılıksız İade Edildi")
                                                            : QStringLiteral("Açık");
        });
        // A caption of two letters, named as read: the widest comes only where
        // the second letter differs too (a formatter told apart by its first
        // letter alone would be measured on the wrong row).
        m.setSatirBicimi(
            QStringLiteral("TIP"),
            [&m](int r) {
                if (m.harfi(r, "TIP") != QLatin1Char('B'))
                    return QStringLiteral("Tek");
                return m.harfi(r, "DURUM") == QLatin1Char('K') ? QStringLiteral("Bordrodan Karşılıksız Çıkış Yapıldı")
                                                                : QStringLiteral("Bordro");
            },
            {QStringLiteral("TIP"), QStringLiteral("DURUM")});
    }
};

// A long list's columns come out as wide as the grid measuring every row
// would make them, though the grid measures a few texts of each.
TEST_F(KolonlarTest, ALongListsColumnsFitEveryTextAsMeasuringEveryRowWould)
{
    doldur();
    ListeModeli m;
    bicimle(m);
    m.setStatement(db, QStringLiteral("SELECT NO, KOD, AD, TUTAR, TARIH, DURUM, TIP, NOTU FROM TKOLON ORDER BY NO"));
    m.open();
    ASSERT_GT(m.rowCount(), KolonHepsiOlculur);
    ASSERT_GT(m.rowCount(), 240);

    QTableView olculen, hepsi;
    olculen.setModel(&m);
    hepsi.setModel(&m);
    hepsi.setWordWrap(false);
    hepsi.horizontalHeader()->setResizeContentsPrecision(-1);
    hepsi.resizeColumnsToContents();
    const int son = m.columnCount() - 1;
    // Sized once as read, and again after an open that weighed the texts
    // in the grid's font on the way.
    for (const char* acilis : {"first open", "opened again"}) {
        SCOPED_TRACE(acilis);
        if (std::string_view(acilis) != "first open")
            m.open();
        KolonlariAyarla(&olculen);
        for (int c = 0; c < son; ++c)
            EXPECT_EQ(olculen.columnWidth(c), hepsi.columnWidth(c)) << m.fieldName(c).toStdString();
        // The last column also fills what the grid leaves.
        EXPECT_GE(olculen.columnWidth(son), hepsi.columnWidth(son));
    }

    // With TORNALY_LOOK_DIR set the grid is kept as a picture, scrolled to the widest texts.
    if (const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR"); !dir.isEmpty()) {
        olculen.resize(1100, 420);
        olculen.show();
        olculen.scrollTo(m.index(200, 0), QAbstractItemView::PositionAtTop);
        QCoreApplication::processEvents();
        olculen.grab().save(QDir(dir).filePath(QStringLiteral("long-list-columns.png")));
    }
}


// The texts a list weighs as it reads its rows pick the very rows going
// through them afterwards picks: on the first page, after more pages, after
// an open that reads fewer rows, with a column that holds no text at all
// and one whose formatter reads the row as it likes.
TEST_F(KolonlarTest, TextsWeighedWhileReadingPickTheRowsAFullLookPicks)
{
    doldur();
    ListeModeli m;
    bicimle(m);
    // Captions of many kinds of row: 31 kinds, and more than a list keeps
    // (each kind's caption as wide as its number says).
    for (const char* alan : {"IKI", "UC"})
        m.setSatirBicimi(QString::fromLatin1(alan), [&m, alan](int r) {
            return QString(m.deger(r, QString::fromLatin1(alan)).toInt() % 13 + 1, QLatin1Char('W'));
        }, {QString::fromLatin1(alan)});
    const HarfGenislikleri& g = HarfGenislikleri::icin(QFont());
    const auto adaylar = [&] {
        std::vector<std::vector<int>> l;
        for (int c = 0; c < m.columnCount(); ++c)
            l.push_back(m.enGenisSatirlar(c, KolonAdaylari, g));
        return l;
    };
    // What a list that does not weigh its texts finds, on the same rows.
    const auto hepsineBakarak = [&] {
        m.setKolonOlcusu(nullptr);
        const auto l = adaylar();
        m.setKolonOlcusu(&g);
        return l;
    };
    const QString sql = QStringLiteral("SELECT NO, KOD, AD, TUTAR, TARIH, DURUM, TIP, NOTU, NULL AS BOS, "
                                       "SUBSTR(KOD, 4, 2) AS IKI, SUBSTR(KOD, 3, 3) AS UC FROM TKOLON "
                                       "WHERE NO >= :ILK ORDER BY NO");
    struct Durum {
        const char* ne;
        int ilk;
        bool hepsi;
    };
    for (const Durum& d : {Durum{"first page", 1, false}, Durum{"every page", 1, true},
                           Durum{"fewer rows, the widest gone", 230, false}}) {
        SCOPED_TRACE(d.ne);
        m.setKolonOlcusu(&g);
        m.setStatement(db, sql, {{QStringLiteral("ILK"), d.ilk}});
        m.open();
        if (d.hepsi)
            m.fetchAll();
        ASSERT_GT(m.rowCount(), KolonHepsiOlculur);
        const auto ogrenilen = adaylar();
        // Asked again without weighing: a learnt list must not differ.
        const auto bakilan = hepsineBakarak();
        ASSERT_EQ(ogrenilen.size(), bakilan.size());
        for (size_t c = 0; c < bakilan.size(); ++c)
            EXPECT_EQ(ogrenilen[c], bakilan[c]) << m.fieldName(int(c)).toStdString();
    }
    // A formatter changed after the rows were read is asked anew.
    m.setSatirBicimi(QStringLiteral("KOD"), [](int r) { return r == 70 ? QStringLiteral("WWWWWWWWWWWW") : QString(); },
                     {QStringLiteral("NO")});
    const int kod = m.columnOf(QStringLiteral("KOD"));
    EXPECT_EQ(m.enGenisSatirlar(kod, 1, g), std::vector<int>{70});
}

} // namespace
