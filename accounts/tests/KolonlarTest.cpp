#include "accounts/AccountsSchema.h"
#include "accounts/ui/ListeModeli.h"
#include "sql/TutarAlanlari.h"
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


// What a grid's delegate gets for a cell in one call is what the list shows
// role by role: each kind of column's text and side (texts, whole numbers,
// amounts, days, moments), with nulls, empty texts, negative and large
// values; the roles the list has nothing for come empty, even when the
// delegate's span still holds values of its own.
TEST_F(KolonlarTest, ADelegatesOneCallGetsEachKindOfCellAsTheListShowsIt)
{
    db.exec(QStringLiteral("CREATE TABLE TTUR (NO INTEGER PRIMARY KEY, AD VARCHAR(30), ADET INTEGER, "
                           "TUTAR NUMERIC(15,2), GUN DATE, AN TIMESTAMP)"));
    struct Satir {
        QVariant ad, adet, tutar, gun, an;
        QStringList gosterilen; // AD, ADET, TUTAR, GUN, AN as shown
    };
    const QVariant bos;
    const std::vector<Satir> satirlar{
        {QStringLiteral("Şişli Şubesi"), 7, 1234.5, QDate(2026, 3, 10), QDateTime(QDate(2026, 3, 10), QTime(14, 5)),
         {QStringLiteral("Şişli Şubesi"), QStringLiteral("7"), QStringLiteral("1.234,50"), QStringLiteral("10.03.26"),
          QStringLiteral("10.03.26 14:05")}},
        {bos, bos, bos, bos, bos, {QString(), QString(), QString(), QString(), QString()}},
        {QString(QLatin1String("")), -42, -1234567.89, QDate(1999, 12, 31), QDateTime(QDate(2026, 1, 2), QTime(0, 0)),
         {QString(), QStringLiteral("-42"), QStringLiteral("-1.234.567,89"), QStringLiteral("31.12.99"),
          QStringLiteral("02.01.2026")}},
        {QStringLiteral("W"), 123456789, 987654321012.34, QDate(2100, 2, 28), QDateTime(QDate(2026, 12, 31), QTime(23, 59)),
         {QStringLiteral("W"), QStringLiteral("123456789"), QStringLiteral("987.654.321.012,34"),
          QStringLiteral("28.02.00"), QStringLiteral("31.12.26 23:59")}},
        {QStringLiteral("0"), 0, 0.0, QDate(2026, 1, 1), QDateTime(QDate(2026, 1, 1), QTime(0, 0, 0, 1)),
         {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0,00"), QStringLiteral("01.01.26"),
          QStringLiteral("01.01.26 00:00")}},
    };
    {
        Transaction t(db);
        for (size_t i = 0; i < satirlar.size(); ++i) {
            const Satir& s = satirlar[i];
            db.exec(QStringLiteral("INSERT INTO TTUR VALUES (:N, :A, :D, :T, :G, :M)"),
                    {{QStringLiteral("N"), int(i) + 1},
                     {QStringLiteral("A"), s.ad},
                     {QStringLiteral("D"), s.adet},
                     {QStringLiteral("T"), s.tutar},
                     {QStringLiteral("G"), s.gun},
                     {QStringLiteral("M"), s.an}});
        }
        t.commit();
    }
    ListeModeli m;
    m.setOrderKeys({QStringLiteral("NO")});
    m.paraBicimi({QStringLiteral("TUTAR")});
    m.tarihBicimi({QStringLiteral("GUN")}, QStringLiteral("dd.MM.yy"));
    m.setStatement(db, QStringLiteral("SELECT AD, ADET, TUTAR, GUN, AN, NO FROM TTUR ORDER BY NO"));
    m.open();
    ASSERT_EQ(m.rowCount(), int(satirlar.size()));
    // Numbers stand on the right (a null of a number column too), the rest on the left.
    const std::array<Qt::Alignment, 5> yan{Qt::AlignLeft, Qt::AlignRight, Qt::AlignRight, Qt::AlignLeft, Qt::AlignLeft};
    for (int r = 0; r < m.rowCount(); ++r)
        for (int c = 0; c < 5; ++c) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(r).arg(m.fieldName(c)).toStdString());
            const QModelIndex i = m.index(r, c);
            // The roles a delegate asks for, holding what an earlier cell left in them.
            std::array<QModelRoleData, 7> roller{QModelRoleData(Qt::FontRole),       QModelRoleData(Qt::TextAlignmentRole),
                                                 QModelRoleData(Qt::ForegroundRole),  QModelRoleData(Qt::CheckStateRole),
                                                 QModelRoleData(Qt::DecorationRole),  QModelRoleData(Qt::DisplayRole),
                                                 QModelRoleData(Qt::BackgroundRole)};
            for (QModelRoleData& d : roller)
                d.setData(QStringLiteral("önceki"));
            m.multiData(i, roller);
            // As the delegate writes it: a null shows nothing.
            const QVariant& yazi = roller[5].data();
            EXPECT_EQ(yazi.isNull() ? QString() : yazi.toString(), satirlar[size_t(r)].gosterilen[c]);
            EXPECT_EQ(roller[5].data(), i.data(Qt::DisplayRole));
            // An empty text is no null: only the second row holds nulls.
            EXPECT_EQ(i.data(Qt::EditRole).isNull(), r == 1);
            EXPECT_EQ(roller[1].data(), i.data(Qt::TextAlignmentRole));
            EXPECT_EQ(Qt::Alignment(roller[1].data().toInt()) & Qt::AlignHorizontal_Mask, yan[size_t(c)]);
            for (const size_t bosRol : {0, 2, 3, 4, 6})
                EXPECT_FALSE(roller[bosRol].data().isValid()) << roller[bosRol].role();
        }
    // A cell outside the list answers nothing.
    std::array<QModelRoleData, 2> disari{QModelRoleData(Qt::DisplayRole), QModelRoleData(Qt::TextAlignmentRole)};
    for (QModelRoleData& d : disari)
        d.setData(QStringLiteral("önceki"));
    m.multiData(QModelIndex(), disari);
    EXPECT_FALSE(disari[0].data().isValid());
    EXPECT_FALSE(disari[1].data().isValid());
}

// Rows are told to the list a few at a time, their texts where the store
// keeps them: long texts that fill more than one block of the store (a row
// moved to a new block as it was read among them) are weighed as stored,
// and the list picks the rows a full look picks.
TEST_F(KolonlarTest, LongTextsOverTheStoresBlocksPickTheRowsAFullLookPicks)
{
    db.exec(QStringLiteral("CREATE TABLE TUZUN (NO INTEGER PRIMARY KEY, A VARCHAR(6000), B VARCHAR(10))"));
    constexpr int satir = 300;
    {
        Transaction t(db);
        for (int i = 0; i < satir; ++i)
            db.exec(QStringLiteral("INSERT INTO TUZUN VALUES (:N, :A, :B)"),
                    {{QStringLiteral("N"), i},
                     {QStringLiteral("A"), QString(4000 + (i * 7919) % 1000, QLatin1Char('i'))
                                               + QString(i % 7, QLatin1Char('W'))},
                     {QStringLiteral("B"), QStringLiteral("b%1").arg(i % 11)}});
        t.commit();
    }
    ListeModeli m;
    m.setOrderKeys({QStringLiteral("NO")});
    const HarfGenislikleri& g = HarfGenislikleri::icin(QFont());
    m.setKolonOlcusu(&g);
    m.setPageSize(satir);
    m.setStatement(db, QStringLiteral("SELECT NO, A, B FROM TUZUN ORDER BY NO"));
    m.open();
    ASSERT_EQ(m.rowCount(), satir);
    ASSERT_GT(m.heldBytes(), qsizetype(RowStore::BlockSize));
    std::vector<std::vector<int>> ogrenilen;
    for (int c = 0; c < m.columnCount(); ++c)
        ogrenilen.push_back(m.enGenisSatirlar(c, KolonAdaylari, g));
    m.setKolonOlcusu(nullptr);
    for (int c = 0; c < m.columnCount(); ++c)
        EXPECT_EQ(ogrenilen[size_t(c)], m.enGenisSatirlar(c, KolonAdaylari, g)) << m.fieldName(c).toStdString();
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

namespace {

// The columns the list formats as money or in a number format of its own are
// declared so: the check of every list hears only of the float columns it
// leaves to the plain number, and a declaration made before stays.
TEST_F(KolonlarTest, ColumnsTheListFormatsAreDeclaredToTheCheckOfEveryList)
{
    db.exec(QStringLiteral("CREATE TABLE TBICIM (NO DOUBLE PRECISION, TUTAR DOUBLE PRECISION, KUR DOUBLE PRECISION, "
                           "BAKIYE DOUBLE PRECISION, ORAN DOUBLE PRECISION)"));
    db.exec(QStringLiteral("INSERT INTO TBICIM VALUES (7, 1234.5, 38.25, 10, 18)"));
    QStringList anlatilan;
    BildirilmemisKesirliAlanKancasi() = [&](const BoundQueryModel&, const QString& alan) { anlatilan << alan.toUpper(); };
    ListeModeli m;
    m.setStatement(db, QStringLiteral("SELECT NO, TUTAR, KUR, BAKIYE, ORAN FROM TBICIM"));
    SetTutarAlanlari(m, {QStringLiteral("BAKIYE")});
    m.paraBicimi({QStringLiteral("TUTAR")});
    m.paraBicimi({QStringLiteral("KUR")}, QStringLiteral(",0.######"));
    m.open();
    BildirilmemisKesirliAlanKancasi() = nullptr;
    ASSERT_EQ(m.rowCount(), 1);
    EXPECT_EQ(anlatilan, QStringList({QStringLiteral("NO"), QStringLiteral("ORAN")}));
    EXPECT_EQ(m.index(0, 1).data().toString(), QStringLiteral("1.234,50"));
    EXPECT_EQ(m.index(0, 2).data().toString(), QStringLiteral("38,25"));
    EXPECT_EQ(m.index(0, 3).data().toString(), QStringLiteral("10,00"));
}

} // namespace
