/*
 * Builds sales test data on top of the invoice fixture. SetUp gives the clerk sales rights,
 * creates the FILTRE and BUJI cards and books 10 and 3 pieces of them into warehouse 1 through the
 * stock ledger. Tests then call newSale, addLine and save in that order, or savedSale for all
 * three, and read stock back with stockAt.
 */
#include "SalesFixture.h"
#include "guard/FormGuard.h"
#include "stock/ledger/DepoHrk.h"

namespace tornaly::test {

using namespace tornaly::invoicing;

void SalesTest::registerSchema()
{
    InvoiceTest::registerSchema();
}

void SalesTest::SetUp()
{
    InvoiceTest::SetUp();
    ctx.AktifKullanici.satis = QStringLiteral("Y");
    ctx.AktifKullanici.depo = QStringLiteral("99");
    addStockCard(QStringLiteral("FILTRE"), 40);
    addStockCard(QStringLiteral("BUJI"), 10);
    // The stock numbers are read back by code so that stockIn, addLine and the tests can refer to
    // the two parts.
    filtre = scalar(QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'FILTRE'")).toDouble();
    buji = scalar(QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = 'BUJI'")).toDouble();
    stockIn(filtre, QStringLiteral("1"), 10);
    stockIn(buji, QStringLiteral("1"), 3);
    insert(QStringLiteral("PERIYOT"), {{QStringLiteral("SAT_SER"), QStringLiteral("B")},
                                       {QStringLiteral("ARA_TIP"), QStringLiteral("T")},
                                       {QStringLiteral("PER_GUN"), 7}});
}

void SalesTest::stockIn(double stokNo, const QString& depo, double miktar)
{
    // The counter is static, so it lives for the whole test run: each ledger document gets a new
    // number (900001, 900002, and so on), even across tests.
    static double belge = 900000;
    belge += 1;
    stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(belge, QLatin1Char('A')),
                      {stock::DepoHrkHareket(QLatin1Char('A'), 1, QStringLiteral("T001"), stokNo, depo,
                                             QDateTime(QDate(2025, 1, 2), QTime(0, 0)), miktar, 1.0)});
}

Satis SalesTest::newSale(const QString& tip, const QString& cari)
{
    Satis s = YeniSatis(ctx, db);
    s.set(QStringLiteral("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    SatisCariAta(ctx, db, s, cari);
    SatisTipSec(ctx, db, s, tip);
    // Dispatch-note kinds also get a note number built from the sale number, for example IRS-5 for
    // sale 5, dated on the invoice day.
    if (SatisIrsaliyeTipi(tip)) {
        s.set(QStringLiteral("IRS_NO"), QStringLiteral("IRS-%1").arg(s.satisNo()));
        s.set(QStringLiteral("IRSTARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    }
    return s;
}

void SalesTest::addLine(Satis& s, double stokNo, double miktar, double fiyat, double kdv, const QString& depo)
{
    SatisSatir l;
    // The row number is taken before the line is appended.
    l.SIRANO = SatisYeniSira(s);
    l.SAT_TIP = QStringLiteral("P");
    l.STOK_NO = stokNo;
    l.STOK_KODU = scalar(QStringLiteral("SELECT STOK_KOD_NO FROM STOK WHERE STOK_NO = :N"), {{QStringLiteral("N"), stokNo}})
                      .toString();
    l.STOK_ADI = l.STOK_KODU;
    l.MIKTAR = miktar;
    l.FIYAT = fiyat;
    l.KDV = kdv;
    l.DEPO_KODU = depo;
    s.satirlar << l;
    // Totals are recomputed after each line so that the sale's totals include it.
    UpdateTotals(ctx, db, s);
}

SatisKayitSonucu SalesTest::save(Satis& s, const SatisKayitSecenekleri& sec)
{
    SatisKayitSonucu r;
    Guard([&] { r = SatisKaydet(ctx, db, s, sec); });
    return r;
}

Satis SalesTest::savedSale(const QString& tip, double fiyat)
{
    Satis s = newSale(tip);
    addLine(s, filtre, 1, fiyat);
    // EXPECT rather than ASSERT: the sale is returned even when it was not stored, and the failure
    // shows the recorded messages.
    EXPECT_TRUE(save(s).kaydedildi) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    return s;
}

double SalesTest::stockAt(double stokNo, const QString& depo)
{
    // COALESCE turns a missing STOKMIK row into 0.
    return scalar(QStringLiteral("SELECT COALESCE(SUM(MIKTAR), 0) FROM STOKMIK WHERE STOK_NO = :N AND DEPO_KOD = :D"),
                  {{QStringLiteral("N"), stokNo}, {QStringLiteral("D"), depo}})
        .toDouble();
}

} // namespace tornaly::test
