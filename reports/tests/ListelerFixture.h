// A dealer's small book: vehicle types, portfolio vehicles with their
// purchase invoices, and the helpers the list tests share.
#pragma once
#include "criteria/Sorgu.h"
#include "report/ReportEngine.h"
#include "reports/ReportsSchema.h"
#include "reports/menu/ReportRegistry.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>
#include <functional>

namespace tornaly::test {

// A DbTest over the reports schema whose SetUp adds three models and two colours; a test adds
// portfolio vehicles through arac and reads results back through scalar and column, while env
// hands report menu entries this fixture's ctx.
class ListelerFixture : public DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    // The base SetUp runs first; the rows below then go through its db.
    void SetUp() override
    {
        DbTest::SetUp();
        env = reports::ReportMenuEnv{&ctx, nullptr, nullptr};
        // Three models with their selling prices in currency 100, 250 and 400: M1 and M2 under
        // brand VRN, M3 under ZET, all three with OZEL1 'ZZ'.
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, SATIS_FIYAT_DOVIZ) VALUES"
                               " ('M1', 'Sedan 1.6', 'VRN', 'SEDAN', 'ZZ', 100), ('M2', 'Van 2.0', 'VRN', 'VAN', 'ZZ', 250),"
                               " ('M3', 'Coupe', 'ZET', 'COUPE', 'ZZ', 400)"));
        db.exec(QStringLiteral("INSERT INTO RENK (ARC_RENK_KODU, ARC_RENK_ADI) VALUES ('BEY', 'Beyaz'), ('SYH', 'Siyah')"));
    }
    // SetServerClock gets a default-constructed value before the base teardown, so a clock set by
    // one test does not carry into the next.
    void TearDown() override
    {
        SetServerClock({});
        DbTest::TearDown();
    }
    // The hour defaults to 10:00, so at(2026, 1, 5) is 5 January 2026 at 10:00.
    static QDateTime at(int y, int m, int d, int h = 10, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
    // A null that still carries its type, so a bind writes a typed NULL; arac binds it for each
    // date a vehicle lacks.
    static QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }
    static QVariant nullNum() { return QVariant(QMetaType(QMetaType::Double)); }
    // A criteria record answered with "Tamam", filled by `doldur`.
    static TSorgu tamam(const std::function<void(TSorgu&)>& doldur = {})
    {
        // GeriDon 'T' is the answer "Tamam"; every other field keeps its default unless doldur
        // sets it.
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        if (doldur)
            doldur(s);
        return s;
    }
    // The lines of a print's first page that name a date range ("… Trh.Aralığı:…"), one to a line.
    static QString aralikSatirlari(const report::Report& r)
    {
        // Lines come only from the first page; when none holds "Aralığı" the result is an empty
        // string, which the "none" cases of ikiAralikBasliklari expect.
        QStringList aralik;
        for (const QString& m : report::Render(r).texts(1))
            if (m.contains(QStringLiteral("Aralığı")))
                aralik << m;
        return aralik.join(QLatin1Char('\n'));
    }
    // Criteria with two date ranges (SorguStrA-B, SorguStrX-Y) and the heading
    // lines a print shows for them: each range whose end is given, under its
    // caption (`ilk`, `ikinci`), one to a line.
    struct IkiAralik {
        const char* ad;
        std::function<void(TSorgu&)> doldur;
        QString baslik;
    };
    // Five cases with the heading each expects, joined by newline as aralikSatirlari joins them.
    static QList<IkiAralik> ikiAralikBasliklari(const QString& ilk, const QString& ikinci)
    {
        const auto ilkAralik = [](TSorgu& s) {
            s.SorguStrA = QStringLiteral("01.01.2026");
            s.SorguStrB = QStringLiteral("31.01.2026");
        };
        // Only Y set gives ikinci + "-28.02.2026": no from-date, so the text starts at the dash;
        // only X set expects no line at all.
        return {{"none", {}, {}},
                {"the first range", ilkAralik, ilk + QStringLiteral("01.01.2026-31.01.2026")},
                {"only the second's from-date names nothing", [](TSorgu& s) { s.SorguStrX = QStringLiteral("01.02.2026"); }, {}},
                {"the second's to-date", [](TSorgu& s) { s.SorguStrY = QStringLiteral("28.02.2026"); },
                 ikinci + QStringLiteral("-28.02.2026")},
                {"both",
                 [ilkAralik](TSorgu& s) {
                     // The "both" case reuses the first range, captured by value, and then adds
                     // the second.
                     ilkAralik(s);
                     s.SorguStrX = QStringLiteral("01.02.2026");
                     s.SorguStrY = QStringLiteral("28.02.2026");
                 },
                 ilk + QStringLiteral("01.01.2026-31.01.2026\n") + ikinci + QStringLiteral("01.02.2026-28.02.2026")}};
    }

    // A portfolio vehicle; an invalid date leaves its mark empty. A bought
    // vehicle gets its purchase invoice (net, tax, rate).
    struct Arac {
        const char* sase;
        const char* model;
        const char* renk;
        QDateTime alis, satis, siparis;
        double net = 0, kdv = 0, kur = 1;
    };
    // Each call takes the next number from a static counter that is never reset, so numbers keep
    // rising across tests; ALIS_NO, SATIS_NO, SIP_NO and invoice number all use it, so the third
    // call writes ALIS_NO 3 and invoice F3.
    void arac(const Arac& a)
    {
        static int no = 0;
        ++no;
        // Only a valid purchase date makes the vehicle bought; otherwise ALIS_NO and ALIS_TRH are
        // typed nulls.
        const bool alindi = a.alis.isValid();
        db.exec(QStringLiteral("INSERT INTO ARCPRTFY (SASE_NO, MOTOR_NO, MODEL_KOD, RENK_KOD, ALIS_NO, ALIS_TRH, SATIS_NO,"
                               " SATIS_TRH, SIP_NO, SIP_TRH) VALUES (:S, :MO, :M, :R, :AN, :AT, :SN, :ST, :PN, :PT)"),
                {{QStringLiteral("S"), QString::fromUtf8(a.sase)},
                 {QStringLiteral("MO"), QStringLiteral("MTR-") + QString::fromUtf8(a.sase)},
                 {QStringLiteral("M"), QString::fromUtf8(a.model)},
                 {QStringLiteral("R"), QString::fromUtf8(a.renk)},
                 {QStringLiteral("AN"), alindi ? QVariant(double(no)) : nullNum()},
                 {QStringLiteral("AT"), alindi ? QVariant(a.alis) : nullDate()},
                 {QStringLiteral("SN"), a.satis.isValid() ? QVariant(double(no)) : nullNum()},
                 {QStringLiteral("ST"), a.satis.isValid() ? QVariant(a.satis) : nullDate()},
                 {QStringLiteral("PN"), a.siparis.isValid() ? QVariant(double(no)) : nullNum()},
                 {QStringLiteral("PT"), a.siparis.isValid() ? QVariant(a.siparis) : nullDate()}});
        // Only a bought vehicle gets its AALIS row: type 'A', account 'D1', NETTUT net, KDVTUT
        // kdv, IND_KUR kur (1 unless given).
        if (alindi)
            db.exec(QStringLiteral("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, NETTUT, KDVTUT,"
                                   " IND_KUR) VALUES (:N, 'A', 'D1', :T, :F, :S, :NT, :K, :KUR)"),
                    {{QStringLiteral("N"), double(no)},
                     {QStringLiteral("T"), a.alis},
                     {QStringLiteral("F"), QStringLiteral("F%1").arg(no)},
                     {QStringLiteral("S"), QString::fromUtf8(a.sase)},
                     {QStringLiteral("NT"), a.net},
                     {QStringLiteral("K"), a.kdv},
                     {QStringLiteral("KUR"), a.kur}});
    }
    // First column of the first row as a double; no row also gives 0, so a zero sum and an empty
    // result read alike.
    double scalar(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
    // The named field of each row, in the query's order.
    QStringList column(const QString& sql, const QVariantMap& binds, const QString& field)
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        QStringList out;
        while (q.next())
            out << q.str(field);
        return out;
    }

    reports::ReportMenuEnv env;
};

} // namespace tornaly::test
