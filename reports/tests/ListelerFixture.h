// A dealer's small book: vehicle types, portfolio vehicles with their
// purchase invoices, and the helpers the list tests share.
#pragma once
#include "reports/ReportsSchema.h"
#include "reports/menu/ReportRegistry.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"

#include <QDateTime>

namespace tornaly::test {

class ListelerFixture : public DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        env = reports::ReportMenuEnv{&ctx, nullptr, nullptr};
        db.exec(QStringLiteral("INSERT INTO MODEL (ARC_MODEL_KODU, ARC_MODEL_ADI, MARKA, MODEL, OZEL1, SATIS_FIYAT_DOVIZ) VALUES"
                               " ('M1', 'Sedan 1.6', 'VRN', 'SEDAN', 'ZZ', 100), ('M2', 'Van 2.0', 'VRN', 'VAN', 'ZZ', 250),"
                               " ('M3', 'Coupe', 'ZET', 'COUPE', 'ZZ', 400)"));
        db.exec(QStringLiteral("INSERT INTO RENK (ARC_RENK_KODU, ARC_RENK_ADI) VALUES ('BEY', 'Beyaz'), ('SYH', 'Siyah')"));
    }
    void TearDown() override
    {
        SetServerClock({});
        DbTest::TearDown();
    }
    static QDateTime at(int y, int m, int d, int h = 10, int min = 0) { return QDateTime(QDate(y, m, d), QTime(h, min)); }
    static QVariant nullDate() { return QVariant(QMetaType(QMetaType::QDateTime)); }
    static QVariant nullNum() { return QVariant(QMetaType(QMetaType::Double)); }

    // A portfolio vehicle; an invalid date leaves its mark empty. A bought
    // vehicle gets its purchase invoice (net, tax, rate).
    struct Arac {
        const char* sase;
        const char* model;
        const char* renk;
        QDateTime alis, satis, siparis;
        double net = 0, kdv = 0, kur = 1;
    };
    void arac(const Arac& a)
    {
        static int no = 0;
        ++no;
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
    double scalar(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toDouble() : 0;
    }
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
