// An embedded company moved to a PostgreSQL server: the demo made as a first
// run makes it, moved by the command's own steps, arrives whole (every
// table's rows, the books check clean), the embedded files untouched, and a
// document saved on the server afterwards takes the next number. A second move
// onto the same server is refused and leaves the first one's data.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "accounting/check/DefterKontrol.h"
#include "accounting/transfer/MuhEntegre.h"
#include "connection/ConnectionSettings.h"
#include "db/Schema.h"
#include "db/VeriTasima.h"
#include "invoicing/sales/Satis.h"
#include "reports/tests/DemoOturumu.h"
#include "startup/EmbeddedDemo.h"
#include "startup/PostgreseTasima.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

using namespace tornaly;

namespace {

using tornaly::text::S;

QByteArray folderDigest(const QString& folder)
{
    QCryptographicHash h(QCryptographicHash::Sha256);
    const QDir d(folder);
    for (const QString& f : d.entryList(QDir::Files, QDir::Name)) {
        QFile file(d.filePath(f));
        if (file.open(QIODevice::ReadOnly)) {
            h.addData(f.toUtf8());
            h.addData(file.readAll());
        }
    }
    return h.result();
}

QVariant one(const Db& db, const QString& sql)
{
    Query q(db, sql);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

class PostgreseTasimaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("TORNALY_TEST_BACKEND") != QLatin1String("postgres"))
            GTEST_SKIP() << "moves onto the PostgreSQL test server";
        SetMessageService(&messages);
        reports::RegisterSchema();
        reports::RegisterEntryPoints();
        accounting::MuhasebeBaglantisiniKur();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(EnsureEmbeddedDemo(dir.filePath(S("gomulu.ini")), dir.filePath(S("veri"))));
        kaynak.Surucu = Backend::SQLite;
        kaynak.SunucuAdi = dir.filePath(S("veri"));
        const ConnectionProfile base = test::FreshProfile(dir.path());
        hedef.Surucu = Backend::PostgreSQL;
        hedef.SunucuAdi = base.host + QLatin1Char(':') + QString::number(base.port);
        hedef.DbKullaniciAdi = base.user;
        yil = QDate::currentDate().year();
        sirket = S("DEMO%1").arg(yil);
        // What an earlier, interrupted run may have left on the server.
        for (const QString& ad : {FirmalarVeritabani, sirket})
            if (DatabaseExists(ProfileFor(hedef, ad)))
                DropDatabase(ProfileFor(hedef, ad));
    }
    void TearDown() override
    {
        if (qEnvironmentVariable("TORNALY_TEST_BACKEND") == QLatin1String("postgres"))
            for (const QString& ad : {FirmalarVeritabani, sirket})
                if (!ad.isEmpty() && DatabaseExists(ProfileFor(hedef, ad)))
                    DropDatabase(ProfileFor(hedef, ad));
        SetMessageService(nullptr);
    }

    ScriptedMessages messages;
    QTemporaryDir dir;
    TConnectionSettings kaynak;
    TConnectionSettings hedef;
    int yil = 0;
    QString sirket;

    void tasiVeDenetle();
};

TEST_F(PostgreseTasimaTest, TheDemoArrivesWholeAndTheServerTakesTheNextNumbers)
{
    try {
        tasiVeDenetle();
    } catch (const DbError& e) {
        FAIL() << e.text().toStdString() << " | " << e.driverText().toStdString() << " | "
               << e.statement().toStdString();
    }
}

void PostgreseTasimaTest::tasiVeDenetle()
{
    const QByteArray once = folderDigest(kaynak.SunucuAdi);
    const QString ini = dir.filePath(S("sunucu.ini"));
    QStringList satirlar;
    try {
        satirlar = PostgreseTasi(kaynak, hedef, ini, accounting::DefterBulgulari);
    } catch (const DbError& e) {
        FAIL() << e.text().toStdString() << " | " << e.driverText().toStdString() << " | "
               << e.statement().toStdString();
    }
    ASSERT_EQ(satirlar.size(), 2) << satirlar.join(S("\n")).toStdString();
    EXPECT_TRUE(satirlar.at(1).contains(S("defter kontrolü temiz"))) << satirlar.at(1).toStdString();
    EXPECT_EQ(folderDigest(kaynak.SunucuAdi), once) << "the embedded files were written";

    // The settings file names the server now.
    TConnectionSettings okunan;
    ReadConnectionSettings(okunan, ini);
    EXPECT_EQ(okunan.Surucu, Backend::PostgreSQL);
    EXPECT_EQ(okunan.SunucuAdi, hedef.SunucuAdi);

    const QString kName = S("tasima_test_k"), hName = S("tasima_test_h");
    const Db k = Db::open(ProfileFor(kaynak, sirket), kName);
    const Db h = Db::open(ProfileFor(hedef, sirket), hName);
    // Every table of the company, row for row, and what the rows hold.
    // (The embedded engine's search indexes, virtual tables and their own
    // tables, stay behind: the server searches otherwise.)
    Query t(k, S("SELECT T.name FROM sqlite_master T WHERE T.type = 'table' AND T.name NOT LIKE 'sqlite_%' AND NOT "
                 "EXISTS (SELECT 1 FROM sqlite_master V WHERE V.sql LIKE 'CREATE VIRTUAL TABLE%' AND (T.name = V.name "
                 "OR T.name LIKE V.name || '\\_%' ESCAPE '\\')) ORDER BY T.name"));
    t.exec();
    int tablolar = 0;
    while (t.next()) {
        const QString ad = t.value(0).toString();
        if (ad == QLatin1String("SCHEMA_SURUM"))
            continue;
        ++tablolar;
        EXPECT_EQ(one(k, S("SELECT COUNT(*) FROM %1").arg(ad)).toLongLong(),
                  one(h, S("SELECT COUNT(*) FROM %1").arg(ad)).toLongLong())
            << ad.toStdString();
    }
    EXPECT_GT(tablolar, 100);
    for (const char* toplam : {"SELECT SUM(BORC) - SUM(ALACAK) FROM CARIHRK", "SELECT SUM(GIRMIK) - SUM(CIKMIK) FROM DEPOHRK",
                               "SELECT COUNT(DISTINCT CARI_KOD) FROM CARI", "SELECT MAX(SATIS_NO) FROM SATIS"})
        EXPECT_NEAR(one(k, S(toplam)).toDouble(), one(h, S(toplam)).toDouble(), 0.005) << toplam;
    EXPECT_EQ(Query::toDateTime(one(k, S("SELECT MAX(FATARIH) FROM SATIS"))),
              Query::toDateTime(one(h, S("SELECT MAX(FATARIH) FROM SATIS"))));

    // A counter sale saved on the server, of a part and to a customer the
    // demo sold to, takes the number after the moved ones, and the books agree.
    SessionContext ctx;
    ctx.Database1 = h;
    ASSERT_TRUE(DemoOturumuAc(ctx, h, QDate::currentDate()));
    const double sonSatis = one(h, S("SELECT MAX(SATIS_NO) FROM SATIS")).toDouble();
    Query eski(h, S("SELECT S.CARIKOD, A.STOK_NO, A.STOK_KODU, A.STOK_ADI FROM SATIS S JOIN SATISAYR A ON "
                    "A.SATIS_NO = S.SATIS_NO WHERE A.STOK_NO IS NOT NULL AND S.CARIKOD IS NOT NULL "
                    "ORDER BY S.SATIS_NO, A.SIRANO"));
    eski.exec();
    ASSERT_TRUE(eski.next());
    invoicing::Satis satis = invoicing::YeniSatis(ctx, h);
    satis.set(S("FATARIH"), QDateTime(QDate::currentDate(), QTime(0, 0)));
    invoicing::SatisCariAta(ctx, h, satis, eski.value(0).toString());
    invoicing::SatisTipSec(ctx, h, satis, S("F"));
    invoicing::SatisSatir l;
    l.SIRANO = invoicing::SatisYeniSira(satis);
    l.STOK_NO = eski.value(1).toDouble();
    l.STOK_KODU = eski.value(2).toString();
    l.STOK_ADI = eski.value(3).toString();
    l.MIKTAR = 1;
    l.FIYAT = 45;
    l.KDV = 20;
    l.DEPO_KODU = S("1");
    eski.finish();
    satis.satirlar << l;
    invoicing::UpdateTotals(ctx, h, satis);
    messages.clear();
    ASSERT_TRUE(invoicing::SatisKaydet(ctx, h, satis).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_GT(satis.satisNo(), sonSatis);
    EXPECT_EQ(one(h, S("SELECT MAX(SATIS_NO) FROM SATIS")).toDouble(), satis.satisNo());
    EXPECT_EQ(accounting::DefterBulgulari(ctx, h), QStringList());

    // A second move onto the same server is refused and keeps what is there.
    try {
        PostgreseTasi(kaynak, hedef, {}, accounting::DefterBulgulari);
        ADD_FAILURE() << "a second move was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(S("zaten var"))) << e.text().toStdString();
    }
    EXPECT_TRUE(DatabaseExists(ProfileFor(hedef, sirket)));
    EXPECT_GT(one(h, S("SELECT COUNT(*) FROM CARI")).toLongLong(), 0);
    Db::close(kName);
    Db::close(hName);
}

// A source of another schema version, or with a table the server's schema
// lacks, is refused before a row is written.
TEST_F(PostgreseTasimaTest, ASourceOfAnotherSchemaIsRefused)
{
    const QString kName = S("tasima_test_k2"), hName = S("tasima_test_h2");
    {
        const Db k = Db::open(ProfileFor(kaynak, sirket), kName);
        k.exec(S("CREATE TABLE ELLE_ACILAN (A INTEGER)"));
        k.exec(S("INSERT INTO ELLE_ACILAN (A) VALUES (1)"));
    }
    Db::close(kName);
    try {
        PostgreseTasi(kaynak, hedef, {}, accounting::DefterBulgulari);
        ADD_FAILURE() << "a table the server lacks was taken";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.text().contains(S("ELLE_ACILAN"))) << e.text().toStdString();
    }
    // Nothing the failed move made stays on the server.
    EXPECT_FALSE(DatabaseExists(ProfileFor(hedef, FirmalarVeritabani)));
    EXPECT_FALSE(DatabaseExists(ProfileFor(hedef, sirket)));
    (void)hName;
}

} // namespace
