// The account-code rename on the company database as every area migrates it:
// each column that holds an account code is declared by its area and moved in
// one transaction; a failure half way leaves every code where it was. The
// chassis change moves the columns declared as chassis numbers the same way.
#include "maintenance/VeriOnarim.h"
#include "parameters/Parametreler.h"
#include "stock/prices/IskKural.h"
#include "stock/prices/StokFiyatlari.h"
#include "reports/ReportsSchema.h"
#include "testsupport/TestSupport.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

using namespace tornaly;

namespace {

QString S(const char* s) { return QString::fromUtf8(s); }

// A column of the company database; `metin` is the longest text it takes
// (0: any length), -1 when it is no text.
struct Kolon {
    QString tablo, ad;
    int metin = -1;
    QString tam() const { return tablo + QLatin1Char('.') + ad; }
};

// The text columns that hold neither an account code nor a chassis number,
// as the list beside this test names them ("TABLE: COLUMN COLUMN ...").
const QSet<QString>& kodOlmayanlar()
{
    static const QSet<QString> k = [] {
        QSet<QString> out;
        QFile f(S(":/kodlar/KodOlmayanKolonlar.txt"));
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
            return out;
        const QStringList satirlar = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
        for (const QString& satir : satirlar) {
            if (satir.trimmed().isEmpty() || satir.startsWith(QLatin1Char('#')))
                continue;
            const QString tablo = satir.section(QLatin1Char(':'), 0, 0).trimmed();
            for (const QString& kolon : satir.section(QLatin1Char(':'), 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                out.insert(tablo + QLatin1Char('.') + kolon);
        }
        return out;
    }();
    return k;
}

QSet<QString> adlar(const QList<TKodKolonu>& kolonlar)
{
    QSet<QString> out;
    for (const TKodKolonu& k : kolonlar)
        out.insert(QString::fromLatin1(k.tablo) + QLatin1Char('.') + QString::fromLatin1(k.kolon));
    return out;
}

class CariKodDegisimTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    // Every column of every table. Views are left out (they are not moved),
    // and so is the change history, which keeps the codes as they were when
    // a change was made.
    QList<Kolon> kolonlar()
    {
        const QString sql =
            db.backend() == Backend::SQLite
                ? S("SELECT m.name AS T, p.name AS C, p.type AS TUR, NULL AS UZUNLUK FROM sqlite_master m "
                    "JOIN pragma_table_info(m.name) p WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite_%'")
                : S("SELECT c.table_name AS T, c.column_name AS C, c.data_type AS TUR, "
                    "c.character_maximum_length AS UZUNLUK FROM information_schema.columns c "
                    "JOIN information_schema.tables t ON t.table_schema = c.table_schema AND t.table_name = c.table_name "
                    "WHERE c.table_schema = current_schema() AND t.table_type = 'BASE TABLE'");
        static const QRegularExpression metin(
            S("^\\s*(N?VARCHAR|N?CHAR|CHARACTER VARYING|CHARACTER|TEXT|CLOB)\\s*(\\((\\d+)\\))?\\s*$"),
            QRegularExpression::CaseInsensitiveOption);
        QList<Kolon> out;
        Query q(db, sql);
        q.exec();
        while (q.next()) {
            Kolon k{q.str(S("T")).toUpper(), q.str(S("C")).toUpper()};
            if (k.tablo.startsWith(S("CLOG_")))
                continue;
            // A column of no declared type on SQLite takes a text of any length.
            const QRegularExpressionMatch m = metin.match(q.str(S("TUR")));
            if (q.str(S("TUR")).trimmed().isEmpty())
                k.metin = 0;
            else if (m.hasMatch())
                k.metin = q.isNull(S("UZUNLUK")) ? m.captured(3).toInt() : q.str(S("UZUNLUK")).toInt();
            out << k;
        }
        return out;
    }
    int genislik(const QString& tablo, const QString& kolon)
    {
        for (const Kolon& k : kolonlar())
            if (k.tablo == tablo && k.ad == kolon)
                return k.metin;
        return -1;
    }
    // Every text column that can hold a code of `width` characters must be
    // declared for one of the renames, or named as holding no code (the list
    // beside this test, or `istisnalar` with their reasons): a new column that
    // holds a code cannot be forgotten by the rename, whatever its name.
    // Declared columns must exist (a misspelt one is never moved).
    void herKolonSiniflanmis(int width, const QSet<QString>& istisnalar)
    {
        ASSERT_GT(width, 0);
        ASSERT_FALSE(kodOlmayanlar().isEmpty()) << "the list of columns that hold no code was not read";
        const QSet<QString> bildirilen = adlar(CariKodKolonlari()) + adlar(SaseKolonlari());
        QMap<QString, QStringList> eksik;
        QSet<QString> bulunan, tablolar;
        for (const Kolon& k : kolonlar()) {
            bulunan.insert(k.tam());
            tablolar.insert(k.tablo);
            if (k.metin < 0 || (k.metin > 0 && k.metin < width))
                continue;
            if (!bildirilen.contains(k.tam()) && !kodOlmayanlar().contains(k.tam()) && !istisnalar.contains(k.tam()))
                eksik[k.tablo] << k.ad;
        }
        QStringList satirlar;
        for (auto it = eksik.cbegin(); it != eksik.cend(); ++it)
            satirlar << it.key() + S(": ") + it.value().join(QLatin1Char(' '));
        EXPECT_TRUE(satirlar.isEmpty())
            << "columns that may hold a code and are neither declared for a rename nor listed as holding none:\n"
            << satirlar.join(QLatin1Char('\n')).toStdString();
        QStringList yanlis;
        for (const QString& b : bildirilen)
            if (tablolar.contains(b.section(QLatin1Char('.'), 0, 0)) && !bulunan.contains(b))
                yanlis << b;
        EXPECT_TRUE(yanlis.isEmpty()) << yanlis.join(S(", ")).toStdString();
    }
    qint64 say(const QString& sql) { return scalarCount(sql); }
    qint64 scalarCount(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // Where the code of each test row stands, as one text to compare before and after.
    QString yerler()
    {
        QStringList out;
        for (const char* sql :
             {"SELECT CARI_KOD FROM CARI ORDER BY CARI_KOD", "SELECT CARI_KOD FROM CARIHRK ORDER BY CARI_NO",
              "SELECT CP_CARI_KOD FROM CARIPER", "SELECT CARI_KOD FROM CARIBANKA", "SELECT CARI_KOD FROM CARIPK",
              "SELECT KARSIKOD FROM KASAHRKT ORDER BY HRKNO", "SELECT KOD FROM FISGA ORDER BY SIRA_NO",
              "SELECT CARI_KOD || '/' || MUSTERI_KOD FROM SERFAT", "SELECT CARIKOD FROM DEPOHRK"}) {
            Query q(db, S(sql));
            q.exec();
            QStringList r;
            while (q.next())
                r << q.value(0).toString();
            out << r.join(QLatin1Char(','));
        }
        return out.join(QLatin1Char('|'));
    }
};

// Columns that hold an account code or a chassis number and keep the one
// they were written with, each with its reason.
const QSet<QString>& tasinmayanKodlar()
{
    static const QSet<QString> k{
        S("CARI_ADI_ARA.KOD"),      // the name search of SQLite: CARI's triggers keep it
        S("CARI_ADI_ARA_CONTENT.C1"),
        S("TMPCARI.CARI_KOD"),      // cards being imported from an outside file, not yet accounts
        S("BEYAN.SASE_NO"),         // the registration declaration keeps the number it was filed under
        S("SASEESKI.E_SASE"),       // the record of the chassis changes themselves
        S("SASEESKI.Y_SASE"),
        S("LOG_ARACSTATU.SASE_NO"), // the vehicle-status log: what happened under which number
        S("TEKLIF.SASE_NO"),        // a quote keeps the vehicle data it was given with
        S("VERSIPMA.SASE_NO"),      // a parts order as it was sent to the supplier
        S("EXPER.UC_SAH_SASE_NO"),  // the other party's vehicle in a damage file
    };
    return k;
}

TEST_F(CariKodDegisimTest, EveryAccountCodeColumnIsDeclared)
{
    herKolonSiniflanmis(genislik(S("CARI"), S("CARI_KOD")), tasinmayanKodlar());
}

TEST_F(CariKodDegisimTest, EveryChassisColumnIsDeclared)
{
    // A chassis number has 17 characters.
    herKolonSiniflanmis(17, tasinmayanKodlar());
}

TEST_F(CariKodDegisimTest, RenameMovesEveryTableInOneTransaction)
{
    const auto ekle = [&](const char* sql) { db.exec(S(sql)); };
    ekle("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M001', 'Ayşe Işık')");
    ekle("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M002', 'Başka')");
    ekle("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, CRHRK_TUR, BORC) VALUES (1, 1, 'M001', 'S', 10)");
    ekle("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, CRHRK_TUR, BORC) VALUES (2, 1, 'M002', 'S', 20)");
    ekle("INSERT INTO CARIPER (CP_CARI_KOD, CP_PER_AD) VALUES ('M001', 'Ali')");
    ekle("INSERT INTO CARIBANKA (CARI_KOD, CB_NO) VALUES ('M001', 1)");
    ekle("INSERT INTO CARIPK (CARI_KOD, EF_POSTAKUTUSU) VALUES ('M001', 'urn:mail:a')");
    // A cash mirror of a voucher names the account; a bank mirror names a bank that happens to share the code.
    ekle("INSERT INTO KASAHRKT (HRKNO, SIRANO, REF_TIP, KASAKOD, KARSIKOD, TIP) VALUES (1, 1, 'C', 'K01', 'M001', 'B')");
    ekle("INSERT INTO KASAHRKT (HRKNO, SIRANO, REF_TIP, KASAKOD, KARSIKOD, TIP) VALUES (2, 1, 'B', 'K01', 'M001', 'A')");
    // An account line of a cash slip, and a cash line whose box has the same code.
    ekle("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1) VALUES (1, 1, 'C', 'M001', 'Ayşe Işık')");
    ekle("INSERT INTO FISGA (HRK_NO, SIRA_NO, TIP, KOD, ACIKLAMA1) VALUES (1, 2, 'K', 'M001', 'Kasa')");
    ekle("INSERT INTO SERFAT (SATIS_NO, CARI_KOD, MUSTERI_KOD) VALUES (1, 'M001', 'M001')");
    ekle("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, CARIKOD, STOK_NO, DEPO_KODU) VALUES (1, 'C', 1, 'M001', 1, '2')");
    const QString once = yerler();

    // A code in use is refused; nothing moves.
    EXPECT_EQ(CariKodDegistir(db, S("M001"), S("M002")).hata,
              S("Yeni Verilen Kod Kullanımda, Lütfen Kullanılmayan Bir kod Veriniz!"));
    EXPECT_EQ(yerler(), once);

    // A failure half way: the columns moved before it move back.
    int adim = 0;
    EXPECT_THROW(CariKodDegistir(db, S("M001"), S("M900"),
                                 [&](const QString&) {
                                     if (++adim == 5) // accounts' columns are moved by then
                                         throw DbError(DbError::Kind::Other, S("kesinti"));
                                 }),
                 DbError);
    EXPECT_EQ(yerler(), once);

    const TCariKodDegisimi d = CariKodDegistir(db, S("M001"), S("M900"));
    ASSERT_TRUE(d.hata.isEmpty()) << d.hata.toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = 'M001'")), 0);
    EXPECT_EQ(yerler(), S("M002,M900|M900,M002|M900|M900|M900|M900,M001|M900,M001|M900/M900|M900"));
}

// A renamed customer keeps its discount rules (and an account later given the
// old code does not inherit them); a renamed insurer keeps its policies; the
// company's distributor and supplier accounts follow their cards.
TEST_F(CariKodDegisimTest, RulesPoliciesAndTheCompanysAccountsFollowTheRename)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M001', 'Ayşe Işık')"));
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, SAT_FYT_TL) VALUES (1, 'P-1', 100)"));
    stock::IskKurali kural;
    kural.CARI = S("M001");
    kural.STOK_NO = 1;
    kural.ORAN = 15;
    stock::IskKuraliSakla(db, kural);
    QVariantMap firma = FirmaBilgileriOku(db);
    firma.insert(S("DIST_CKOD"), S("M001"));
    firma.insert(S("TED_CKOD"), S("M001"));
    FirmaBilgileriKaydet(db, firma, std::nullopt);
    // No window writes policies yet; the demo's are written as this one.
    db.exec(S("INSERT INTO POLICE (POL_NO, POL_CARIKOD, POL_SIGCARI, POL_POLNO) VALUES (1, 'M002', 'M001', 'P-77')"));

    const TCariKodDegisimi d = CariKodDegistir(db, S("M001"), S("M900"));
    ASSERT_TRUE(d.hata.isEmpty()) << d.hata.toStdString();

    EXPECT_EQ(say(S("SELECT COUNT(*) FROM ISKKURAL WHERE CARI = 'M900'")), 1);
    const auto oran = [&](const char* cari) {
        const stock::IskontoKurali k = stock::IskontoKuraliBul(db, stock::IskontoSorgusuHazirla(S(cari), {}, {}, 1));
        return k.FIYAT_TUR.isNull() ? -1.0 : k.ORAN;
    };
    EXPECT_DOUBLE_EQ(oran("M900"), 15);
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M001', 'Yeni Müşteri')"));
    EXPECT_DOUBLE_EQ(oran("M001"), -1);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM POLICE WHERE POL_SIGCARI = 'M900' AND POL_CARIKOD = 'M002'")), 1);
    const QVariantMap sonra = FirmaBilgileriOku(db);
    EXPECT_EQ(sonra.value(S("DIST_CKOD")).toString(), S("M900"));
    EXPECT_EQ(sonra.value(S("TED_CKOD")).toString(), S("M900"));
}

// A vehicle of the portfolio names the account it was sold to and the one it
// was ordered for; the rename moves both.
TEST_F(CariKodDegisimTest, ThePortfoliosSaleAndOrderAccountsFollowTheRename)
{
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('M001', 'Ayşe Işık')"));
    // No window writes the portfolio's order account; the row is written as the data transfer brings it.
    db.exec(S("INSERT INTO ARCPRTFY (SASE_NO, SATIS_CARI, SIP_CARI) VALUES ('S1', 'M001', 'M001')"));

    const TCariKodDegisimi d = CariKodDegistir(db, S("M001"), S("M900"));
    ASSERT_TRUE(d.hata.isEmpty()) << d.hata.toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM ARCPRTFY WHERE SATIS_CARI = 'M900' AND SIP_CARI = 'M900'")), 1);
}

} // namespace
