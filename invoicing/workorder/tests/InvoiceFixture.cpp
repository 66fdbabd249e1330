/*
 * Sets up the invoicing tests. registerSchema adds the invoicing and after-sales tables. SetUp
 * builds on the work-order fixture: it creates a user who may invoice, a 2025 working period, and
 * work order W000001 with stock cards, two part lines, two labour lines and a call-back period.
 * The helpers insert rows for further work orders, stock cards and euro rates. build makes an
 * invoice of a work order dated invoiceDay. stockOf and ledgerOf read back stock and movement
 * totals for a stock code.
 */
#include "InvoiceFixture.h"
#include "aftersales/AftersalesSchema.h"
#include "invoicing/InvoicingSchema.h"

namespace tornaly::test {

void InvoiceTest::registerSchema()
{
    invoicing::RegisterSchema();
    aftersales::RegisterSchema();
}

void InvoiceTest::SetUp()
{
    // The base SetUp must run first so that ctx and db exist before the user, the period and the
    // rows below are set.
    WorkOrderTest::SetUp();
    ctx.AktifKullanici.iefatura = QStringLiteral("Y");
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    ctx.DonemBasTarih = QDate(2025, 1, 1);
    ctx.DonemBitTarih = QDate(2025, 12, 31);
    ctx.CalismaYili = QStringLiteral("2025");
    addWorkOrder(QStringLiteral("W000001"), QStringLiteral("VF1AAA11111111111"), 15000);
    addStockCard(QStringLiteral("YAGFILTRE"), 50);
    addStockCard(QStringLiteral("BALATA"), 80);
    // YAGFILTRE is asked and given twice at 100 with a 10 % discount; BALATA carries payer type
    // "G".
    addPart(QStringLiteral("W000001"), 1, QStringLiteral("YAGFILTRE"), 2, 2, 100.0, QStringLiteral("M"), 10);
    addPart(QStringLiteral("W000001"), 2, QStringLiteral("BALATA"), 1, 1, 400.0, QStringLiteral("G"));
    addLabour(QStringLiteral("W000001"), 1, QStringLiteral("BAKIM"), 1.5, 200.0);
    // This labour line has no duration or price and carries group "A".
    addLabour(QStringLiteral("W000001"), 2, QStringLiteral("NOT1"), 0, 0, QStringLiteral("M"), QStringLiteral("A"));
    insert(QStringLiteral("PERIYOT"), {{QStringLiteral("SAT_SER"), QStringLiteral("S")},
                                       {QStringLiteral("ARA_TIP"), QStringLiteral("1")},
                                       {QStringLiteral("PER_GUN"), 30}});
}

void InvoiceTest::addPart(const QString& ie, int sira, const QString& kod, double istenen, double verilen,
                          double fiyat, const QString& garanti, double isk, const QString& exp)
{
    QVariantMap r{{QStringLiteral("ISEMRI_NO"), ie},      {QStringLiteral("FYILI"), 2025},
                  {QStringLiteral("SIRANO"), sira},       {QStringLiteral("STOK_KOD_NO"), kod},
                  {QStringLiteral("YEDEK_P_ADI"), kod},   {QStringLiteral("STOK_MIKTAR"), istenen},
                  {QStringLiteral("VERILEN_MIKTAR"), verilen}, {QStringLiteral("STOK_FIYATI"), fiyat},
                  {QStringLiteral("KDV"), 20.0},          {QStringLiteral("GARANTI_TIPI"), garanti},
                  {QStringLiteral("ISK_ORAN"), isk}};
    // EXP is written only when given; otherwise the column is left out of the insert.
    if (!exp.isEmpty())
        r.insert(QStringLiteral("EXP"), exp);
    insert(QStringLiteral("ISEAYRIN"), r);
}

void InvoiceTest::addLabour(const QString& ie, int sira, const QString& kod, double sure, double fiyat,
                            const QString& garanti, const QString& grup, const QString& exp)
{
    QVariantMap r{{QStringLiteral("ISEMRI_NO"), ie},    {QStringLiteral("FYILI"), 2025},
                  {QStringLiteral("SIRANO"), sira},     {QStringLiteral("ARIZA_KODU"), kod},
                  {QStringLiteral("ARIZA_ADI"), kod},   {QStringLiteral("SURE"), sure},
                  {QStringLiteral("QTY"), 1},           {QStringLiteral("ISCILIK_B_FIYATI"), fiyat},
                  {QStringLiteral("KDV"), 20.0},        {QStringLiteral("GARANTI_TIPI"), garanti}};
    if (!grup.isEmpty())
        r.insert(QStringLiteral("ARIZA_GRUP"), grup);
    if (!exp.isEmpty())
        r.insert(QStringLiteral("EXP"), exp);
    insert(QStringLiteral("ISCILIK"), r);
}

void InvoiceTest::addStockCard(const QString& kod, double maliyet)
{
    // Cards are numbered by the current row count plus one, so the first card gets 1 and the
    // second 2.
    const double no = count(QStringLiteral("SELECT COUNT(*) FROM STOK")) + 1;
    insert(QStringLiteral("STOK"), {{QStringLiteral("STOK_NO"), no},
                                    {QStringLiteral("STOK_KOD_NO"), kod},
                                    {QStringLiteral("STOK_ADI_TR"), kod},
                                    {QStringLiteral("MALIYET_FYT_TL"), maliyet}});
}

void InvoiceTest::addEuroRate(double kur)
{
    // The EUR currency row is inserted only once; each later call adds another rate row for
    // invoiceDay.
    if (count(QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        insert(QStringLiteral("DOVIZ"), {{QStringLiteral("DOVIZ_KODU"), QStringLiteral("EUR")},
                                         {QStringLiteral("DOVIZ_ADI"), QStringLiteral("EURO")}});
    insert(QStringLiteral("KURDEGER"), {{QStringLiteral("DOVIZ_KODU"), QStringLiteral("EUR")},
                                        {QStringLiteral("TARIH"), QDateTime(invoiceDay, QTime(0, 0))},
                                        {QStringLiteral("TLDEGERI_SATIS"), kur},
                                        {QStringLiteral("TLDEGERI_ALIS"), kur}});
}

invoicing::IEFatura InvoiceTest::build(const QString& ie, const QString& tur)
{
    invoicing::IEFatura f = invoicing::YeniIEFatura(ctx, db, tur);
    // The date is set before the work order's lines are read in, so that step sees invoiceDay, the
    // day addEuroRate dates its rates.
    f.set(QStringLiteral("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    const bool ok = invoicing::IsEmriFaturaOlustur(ctx, db, f, ie, 2025);
    // A failed build is reported with every message shown, but the invoice is still returned.
    EXPECT_TRUE(ok) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    return f;
}

double InvoiceTest::stockOf(const QString& kod)
{
    // COALESCE turns a code with no STOKMIK rows into 0 rather than null.
    return scalar(QStringLiteral("SELECT COALESCE(SUM(M.MIKTAR), 0) FROM STOKMIK M JOIN STOK S ON S.STOK_NO = M.STOK_NO "
                                 "WHERE S.STOK_KOD_NO = :K"),
                  {{QStringLiteral("K"), kod}})
        .toDouble();
}

double InvoiceTest::ledgerOf(const QString& kod)
{
    // This is the net of all in and out movements for the code: GIRMIK minus CIKMIK, summed over
    // DEPOHRK.
    return scalar(QStringLiteral("SELECT COALESCE(SUM(H.GIRMIK - H.CIKMIK), 0) FROM DEPOHRK H JOIN STOK S ON "
                                 "S.STOK_NO = H.STOK_NO WHERE S.STOK_KOD_NO = :K"),
                  {{QStringLiteral("K"), kod}})
        .toDouble();
}

} // namespace tornaly::test
