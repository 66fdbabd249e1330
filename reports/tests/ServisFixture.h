// A small workshop: customers, models, vehicles, work orders with their
// parts and labour lines, and the invoices that charged them.
#pragma once
#include "reports/ReportsSchema.h"
#include "reports/menu/ReportRegistry.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QWidget>

namespace tornaly::test {

// Where the look tests keep their pictures (TORNALY_LOOK_DIR); none when unset.
inline QString lookDir() { return qEnvironmentVariable("TORNALY_LOOK_DIR"); }
// Does nothing when no look directory is set. Otherwise it creates the directory path and saves a
// grab of the widget. The image format follows the name's extension, and a failed save is not
// reported.
inline void keep(QWidget* w, const QString& name)
{
    if (lookDir().isEmpty())
        return;
    QDir().mkpath(lookDir());
    w->grab().save(QDir(lookDir()).filePath(name));
}

// SetUp runs the base first, then points env at ctx with two nulls and makes 2026 the working
// year. It adds three customers in groups K, F and X; C2's doubled quote puts a literal apostrophe
// in the name. It also adds two VRN models, a sedan in group H and a van in group T.
class ServisFixture : public DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = reports::ReportMenuEnv{&ctx, nullptr, nullptr};
        ctx.CalismaYili = QStringLiteral("2026");
        ctx.CalismaYiliNo = 2026;
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, TEL1) VALUES"
                               " ('C1', 'Ali Usta', 'K', '111'), ('C2', 'O''Brien Ltd', 'F', '222'), ('C3', 'Gizli AŞ', 'X', '333')"));
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, ARAC_GRUP) VALUES"
                               " ('M1', 'Sedan 1.6', 'VRN', 'SEDAN', 'ZZ', 'H'), ('M2', 'Van 2.0', 'VRN', 'VAN', 'ZZ', 'T')"));
    }
    // With no hour or minute given, the time is 10:00.
    static QDateTime at(int y, int m, int d, int h = 10, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }

    // One work order row. A null model or iptal is written as NULL, and the plate, chassis and
    // year have defaults.
    struct IE {
        const char* no;
        const char* tip;
        const char* cari;
        const char* model;
        QDateTime giris, kapanis; // an invalid closing: still open
        double parca = 0, iscilik = 0;
        const char* plaka = "34 AB 1";
        const char* sase = "VRN1";
        int yil = 2026;
        const char* iptal = nullptr;
    };
    // Whether the closing time is valid decides both KAPANDI (E or H) and whether TAHMINI_TES_TRH
    // is NULL. TOP_TUTAR is parca plus iscilik: 120 and 80 store 200. YABANCI_ARAC is always 'H'.
    void isEmri(const IE& e)
    {
        const bool kapali = e.kapanis.isValid();
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, ARAC_TIP, PLAKA_NO, SASI_NO,"
                               " ARAC_GIRIS_TRH, TAHMINI_TES_TRH, PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR, KAPANDI,"
                               " YABANCI_ARAC, IPTAL) VALUES (:N, :Y, :T, :C, :M, :P, :S, :G, :K, :PT, :IT, :TT, :KP, 'H', :IP)"),
                {{QStringLiteral("N"), QString::fromUtf8(e.no)},
                 {QStringLiteral("Y"), e.yil},
                 {QStringLiteral("T"), QString::fromUtf8(e.tip)},
                 {QStringLiteral("C"), QString::fromUtf8(e.cari)},
                 {QStringLiteral("M"), e.model ? QVariant(QString::fromUtf8(e.model)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("P"), QString::fromUtf8(e.plaka)},
                 {QStringLiteral("S"), QString::fromUtf8(e.sase)},
                 {QStringLiteral("G"), e.giris},
                 {QStringLiteral("K"), kapali ? QVariant(e.kapanis) : QVariant(QMetaType(QMetaType::QDateTime))},
                 {QStringLiteral("PT"), e.parca},
                 {QStringLiteral("IT"), e.iscilik},
                 {QStringLiteral("TT"), e.parca + e.iscilik},
                 {QStringLiteral("KP"), kapali ? QStringLiteral("E") : QStringLiteral("H")},
                 {QStringLiteral("IP"), e.iptal ? QVariant(QString::fromUtf8(e.iptal)) : QVariant(QMetaType(QMetaType::QString))}});
    }
    // FYILI is always 2026, so the line goes with a work order inserted with yil 2026. gt defaults
    // to "M".
    void parca(const char* ie, int sira, const char* kod, double miktar, const char* gt = "M", const char* ad = "Parça")
    {
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, VERILEN_MIKTAR,"
                               " GARANTI_TIPI) VALUES (:N, 2026, :S, :K, :A, :M, :G)"),
                {{QStringLiteral("N"), QString::fromUtf8(ie)},
                 {QStringLiteral("S"), sira},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("A"), QString::fromUtf8(ad)},
                 {QStringLiteral("M"), miktar},
                 {QStringLiteral("G"), QString::fromUtf8(gt)}});
    }
    // A labour line with its time, quantity and warranty type. FIILISURE defaults to 0.
    void iscilik(const char* ie, int sira, const char* kod, double sure, int qty, const char* gt = "M", double fiili = 0)
    {
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, SURE, QTY, GARANTI_TIPI,"
                               " FIILISURE) VALUES (:N, 2026, :S, :K, :SU, :Q, :G, :F)"),
                {{QStringLiteral("N"), QString::fromUtf8(ie)},
                 {QStringLiteral("S"), sira},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("SU"), sure},
                 {QStringLiteral("Q"), qty},
                 {QStringLiteral("G"), QString::fromUtf8(gt)},
                 {QStringLiteral("F"), fiili}});
    }
    // no is used both as the sale number and to build FAT_NO. tur defaults to "I".
    struct Fat {
        double no;
        const char* ie;
        const char* cari;
        QDateTime tarih;
        double net, parca, iscilik;
        const char* tur = "I";
    };
    // FAT_NO is "F" followed by no, so 5 gives "F5". TOPLAM_TUTAR and BRUT_TUTAR both store parca
    // plus iscilik. The discount columns are fixed at 1, 2 and 3, and CARI_AD is always 'Ad'. A
    // null ie is stored as NULL.
    void fatura(const Fat& f)
    {
        db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, IS_EMRI_NO, CARI_KOD, CARI_AD, TARIH,"
                               " NET_TUTAR, TOPLAM_TUTAR, IND_TUT_PAR, IND_TUT_ISCI, IND_YUZ_PAR, IND_YUZ_ISCI, INDIRIM,"
                               " BRUT_TUTAR) VALUES (:S, :F, :T, :IE, :C, 'Ad', :TR, :N, :TT, :P, :I, 1, 2, 3, :TT)"),
                {{QStringLiteral("S"), f.no},
                 {QStringLiteral("F"), QStringLiteral("F%1").arg(f.no)},
                 {QStringLiteral("T"), QString::fromUtf8(f.tur)},
                 {QStringLiteral("IE"), f.ie ? QVariant(QString::fromUtf8(f.ie)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("C"), QString::fromUtf8(f.cari)},
                 {QStringLiteral("TR"), f.tarih},
                 {QStringLiteral("N"), f.net},
                 {QStringLiteral("TT"), f.parca + f.iscilik},
                 {QStringLiteral("P"), f.parca},
                 {QStringLiteral("I"), f.iscilik}});
    }
    // KDV 20, BIRIM_FIYAT 10 and ISK_TUT 1 are fixed on every line. pi fills PARCA_ISCILIK, and a
    // null ie or exper is stored as NULL.
    void faturaSatiri(double no, int sira, const char* ie, const char* pi, const char* kod, double miktar,
                      const char* gt = "M", const char* exper = nullptr, double gerTut = 0)
    {
        db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, MIKTAR, KDV, IENO, GARANTI_TIP,"
                               " EXPER, GER_TUT, BIRIM_FIYAT, ISK_TUT) VALUES (:S, :R, :P, :K, :M, 20, :IE, :G, :E, :GT, 10, 1)"),
                {{QStringLiteral("S"), no},
                 {QStringLiteral("R"), sira},
                 {QStringLiteral("P"), QString::fromUtf8(pi)},
                 {QStringLiteral("K"), QString::fromUtf8(kod)},
                 {QStringLiteral("M"), miktar},
                 {QStringLiteral("IE"), ie ? QVariant(QString::fromUtf8(ie)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("G"), QString::fromUtf8(gt)},
                 {QStringLiteral("E"), exper ? QVariant(QString::fromUtf8(exper)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("GT"), gerTut}});
    }
    // Returns the first column of every row as text, in the order the query gives them. When no
    // row matches, it returns an empty list.
    QStringList column(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    // Returns the first row's first column as a number. When no row matches it returns 0, which
    // cannot be told apart from a stored 0.
    double scalar(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }

    // Built in SetUp around this fixture's ctx.
    reports::ReportMenuEnv env;
};

} // namespace tornaly::test
