/*
 * Prepares the invoicing area's company-database schema with SchemaRegistry, after the workshop
 * and aftersales schemas it depends on. Two code steps, numbered 47 and 185, create
 * trigger-written change-log tables. One covers the placed parts orders; the other covers counter
 * sales, purchases and work-order invoices. Each log table is indexed on its document number. The
 * area also declares which of its columns hold a current-account code and registers a separate
 * central "merkez_siparis" schema.
 */
#include "InvoicingSchema.h"
#include "aftersales/AftersalesSchema.h"
#include "workshop/WorkshopSchema.h"
#include "db/Schema.h"
#include "history/ChangeLogSchema.h"
#include "maintenance/VeriOnarim.h"

namespace tornaly::invoicing {

namespace {

// The history of the placed orders ("Kayıt Geçmişi"): triggers write it, so
// a row lands in the transaction of the save that made it and goes with its
// rollback. A database where the history was switched on by hand keeps it.
void SiparisGecmisi(const Db& db)
{
    // Shortens the repeated calls; only the columns listed for a table are handed to its change
    // log, so logging a further column means adding it here.
    const auto tablo = [&](const QString& ad, const QList<ChangeLogColumn>& kolonlar) {
        CreateChangeLogIfMissing(db, ad, kolonlar);
    };
    // Every amount and quantity column in these logs is declared DOUBLE PRECISION, as is the order
    // number itself.
    const QString para = QStringLiteral("DOUBLE PRECISION");
    tablo(QStringLiteral("VERSIPMA"), {{QStringLiteral("SIPARIS_NO"), para},
                                       {QStringLiteral("SIP_NO_MAL"), QStringLiteral("VARCHAR(17)")},
                                       {QStringLiteral("SIPARIS_TRH"), QStringLiteral("TIMESTAMP")},
                                       {QStringLiteral("SIPARIS_TURU"), QStringLiteral("VARCHAR(10)")},
                                       {QStringLiteral("CARI_KODU"), QStringLiteral("VARCHAR(11)")},
                                       {QStringLiteral("TOPLAM_TUTAR"), para},
                                       {QStringLiteral("NET_TUTAR"), para},
                                       {QStringLiteral("KDV_TUTAR"), para},
                                       {QStringLiteral("GENEL_TOPLAM"), para},
                                       {QStringLiteral("TED_AKTAR"), QStringLiteral("SMALLINT")}});
    // The order lines carry their order number as SIP_NO rather than SIPARIS_NO, which is why
    // their index below names a different column.
    tablo(QStringLiteral("VERSIPDE"), {{QStringLiteral("SIP_NO"), para},
                                       {QStringLiteral("SIRA_NO"), QStringLiteral("INTEGER")},
                                       {QStringLiteral("STOK_KODU"), QStringLiteral("VARCHAR(25)")},
                                       {QStringLiteral("STOK_ADI"), QStringLiteral("VARCHAR(45)")},
                                       {QStringLiteral("SIP_MIK"), para},
                                       {QStringLiteral("GELEN_MIK"), para},
                                       {QStringLiteral("BACK_ORDER"), para},
                                       {QStringLiteral("BRM_FYT"), para},
                                       {QStringLiteral("SIP_TUTAR"), para},
                                       {QStringLiteral("IS_EMRI_NO"), QStringLiteral("VARCHAR(7)")},
                                       {QStringLiteral("ACIKLAMA"), QStringLiteral("VARCHAR(30)")}});
    // One index per log on the order number, so the history of a single order is found by that
    // number.
    db.exec(QStringLiteral("CREATE INDEX IX_CLOG_VERSIPMA_NO ON CLOG_VERSIPMA (SIPARIS_NO)"));
    db.exec(QStringLiteral("CREATE INDEX IX_CLOG_VERSIPDE_NO ON CLOG_VERSIPDE (SIP_NO)"));
}

// The history of the counter sales, the purchases and the work-order invoices
// ("Kayıt Geçmişi" of their browsers), kept by triggers as the stock slips'.
void FaturaGecmisi(const Db& db)
{
    const QString para = QStringLiteral("DOUBLE PRECISION");
    const QString zaman = QStringLiteral("TIMESTAMP");
    // Builds a text type of the given length, e.g. metin(25) gives "VARCHAR(25)".
    const auto metin = [](int n) { return QStringLiteral("VARCHAR(%1)").arg(n); };
    // Header columns shared by the sale and purchase logs. The sale prepends SATIS_NO and TIP, the
    // purchase only ALIS_NO.
    const QList<ChangeLogColumn> basBelge{{QStringLiteral("FATARIH"), zaman},  {QStringLiteral("SAAT"), zaman},
                                          {QStringLiteral("FATIRSNO"), metin(25)}, {QStringLiteral("CARIKOD"), metin(11)},
                                          {QStringLiteral("FIS_NO"), para},    {QStringLiteral("BRUTTUT"), para},
                                          {QStringLiteral("KDVTUT"), para},    {QStringLiteral("YUZDE"), para},
                                          {QStringLiteral("INR_YUZD"), para},  {QStringLiteral("NETTUT"), para}};
    CreateChangeLogIfMissing(db, QStringLiteral("SATIS"),
                             QList<ChangeLogColumn>{{QStringLiteral("SATIS_NO"), para}, {QStringLiteral("TIP"), metin(1)}} +
                                 basBelge);
    CreateChangeLogIfMissing(db, QStringLiteral("SATISAYR"),
                             {{QStringLiteral("SATIS_NO"), para},
                              {QStringLiteral("SIRANO"), QStringLiteral("INTEGER")},
                              {QStringLiteral("STOK_KODU"), metin(25)},
                              {QStringLiteral("STOK_ADI"), metin(60)},
                              {QStringLiteral("KDV"), para},
                              {QStringLiteral("MIKTAR"), para},
                              {QStringLiteral("FIYAT"), para}});
    CreateChangeLogIfMissing(db, QStringLiteral("ALIS"),
                             QList<ChangeLogColumn>{{QStringLiteral("ALIS_NO"), para}} + basBelge);
    CreateChangeLogIfMissing(db, QStringLiteral("ALISAYR"),
                             {{QStringLiteral("ALIS_NO"), para},
                              {QStringLiteral("SIRANO"), QStringLiteral("INTEGER")},
                              {QStringLiteral("STOK_KODU"), metin(25)},
                              {QStringLiteral("STOK_ADI"), metin(60)},
                              {QStringLiteral("KDV"), para},
                              {QStringLiteral("FIYAT_DOVIZ"), para},
                              {QStringLiteral("DOVIZ_KODU"), metin(5)},
                              {QStringLiteral("FIYAT_TL"), para},
                              {QStringLiteral("MIKTAR"), para}});
    // The work-order invoice header and lines are keyed by SATIS_NO, like the counter sales, so
    // they join the SATIS index loop below.
    CreateChangeLogIfMissing(db, QStringLiteral("SERFAT"),
                             {{QStringLiteral("SATIS_NO"), para},
                              {QStringLiteral("FAT_NO"), metin(25)},
                              {QStringLiteral("FAT_TUR"), metin(1)},
                              {QStringLiteral("IS_EMRI_NO"), metin(7)},
                              {QStringLiteral("TARIH"), zaman},
                              {QStringLiteral("SAAT"), zaman},
                              {QStringLiteral("CARI_KOD"), metin(11)},
                              {QStringLiteral("CARI_AD"), metin(40)},
                              {QStringLiteral("TOPLAM_TUTAR"), para},
                              {QStringLiteral("GARANTI_TUTAR"), para},
                              {QStringLiteral("KDV_TUTARI"), para},
                              {QStringLiteral("FIS_NO"), para},
                              {QStringLiteral("INDIRIM"), para},
                              {QStringLiteral("NET_TUTAR"), para}});
    CreateChangeLogIfMissing(db, QStringLiteral("SERFATDT"),
                             {{QStringLiteral("SATIS_NO"), para},
                              {QStringLiteral("SIRA"), QStringLiteral("SMALLINT")},
                              {QStringLiteral("PARCA_ISCILIK"), metin(1)},
                              {QStringLiteral("PI_KOD"), metin(25)},
                              {QStringLiteral("PI_AD"), metin(45)},
                              {QStringLiteral("MIKTAR"), para},
                              {QStringLiteral("BIRIM_FIYAT"), para},
                              {QStringLiteral("KDV"), para}});
    // %1 fills both the index and table name: "SATIS" gives IX_CLOG_SATIS_NO ON CLOG_SATIS
    // (SATIS_NO). IF NOT EXISTS keeps a second run of the step from failing on an index that is
    // already there.
    for (const char* t : {"SATIS", "SATISAYR", "SERFAT", "SERFATDT"})
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CLOG_%1_NO ON CLOG_%1 (SATIS_NO)").arg(QLatin1String(t)));
    // The purchase header and lines share the ALIS_NO key, so they get their own loop with that
    // column.
    for (const char* t : {"ALIS", "ALISAYR"})
        db.exec(QStringLiteral("CREATE INDEX IF NOT EXISTS IX_CLOG_%1_NO ON CLOG_%1 (ALIS_NO)").arg(QLatin1String(t)));
}

} // namespace

void RegisterSchema()
{
    // The workshop and aftersales schemas are registered before this area's own entry, ahead of
    // the code steps that follow.
    workshop::RegisterSchema();
    // The claim items the parts orders read are a view over the claims' lines.
    aftersales::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("invoicing"), DatabaseKind::Company);
    // Each code step is tied to the invoicing schema at a fixed step number, 47 for the order
    // history and 185 for the invoice history, with its own name and function.
    SchemaRegistry::addCodeStep(QStringLiteral("invoicing"), 47, QStringLiteral("siparis_gecmisi"), SiparisGecmisi);
    SchemaRegistry::addCodeStep(QStringLiteral("invoicing"), 185, QStringLiteral("fatura_gecmisi"), FaturaGecmisi);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("invoicing"), {
        {"SERFAT", "MUSTERI_KOD"},   {"SERFAT", "CARI_KOD"},     {"SATIS", "CARIKOD"},      {"SATIS", "SEVK_CARI"},
        {"ALIS", "CARIKOD"},         {"ALSIPMAS", "CARI_KODU"},  {"ALSIPMAS", "SEVK_CARI"},  {"VERSIPMA", "CARI_KODU"},
        {"AALIS", "CARIKOD"},        {"ASATIS", "CARIKOD"},      {"TEKLIF", "CARI_KODU"},
        {"POLICE", "POL_CARIKOD"},   {"POLICE", "POL_SIGCARI"},  {"POLIKOM", "SIGCARI_KOD"}, {"PRIMFAT", "CARIKOD"},
    });
    // Registered as a separate schema of the Central database kind, not as part of the company
    // schema above.
    SchemaRegistry::add(QStringLiteral("merkez_siparis"), DatabaseKind::Central);
}

} // namespace tornaly::invoicing
