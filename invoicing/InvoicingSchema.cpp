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
    const auto tablo = [&](const QString& ad, const QList<ChangeLogColumn>& kolonlar) {
        if (db.dialect().tableExists(db, QStringLiteral("CLOG_") + ad))
            return;
        for (const QString& sql : ChangeLogDdl(db.backend(), ad, kolonlar))
            db.exec(sql);
    };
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
    db.exec(QStringLiteral("CREATE INDEX IX_CLOG_VERSIPMA_NO ON CLOG_VERSIPMA (SIPARIS_NO)"));
    db.exec(QStringLiteral("CREATE INDEX IX_CLOG_VERSIPDE_NO ON CLOG_VERSIPDE (SIP_NO)"));
}

} // namespace

void RegisterSchema()
{
    workshop::RegisterSchema();
    // The claim items the parts orders read are a view over the claims' lines.
    aftersales::RegisterSchema();
    SchemaRegistry::add(QStringLiteral("invoicing"), DatabaseKind::Company);
    SchemaRegistry::addCodeStep(QStringLiteral("invoicing"), 47, QStringLiteral("siparis_gecmisi"), SiparisGecmisi);
    // The columns of this area's tables that hold a current-account code (the code rename moves them).
    CariKodKolonlariTanimla(QStringLiteral("invoicing"), {
        {"SERFAT", "MUSTERI_KOD"},   {"SERFAT", "CARI_KOD"},     {"SATIS", "CARIKOD"},      {"SATIS", "SEVK_CARI"},
        {"ALIS", "CARIKOD"},         {"ALSIPMAS", "CARI_KODU"},  {"ALSIPMAS", "SEVK_CARI"},  {"VERSIPMA", "CARI_KODU"},
        {"AALIS", "CARIKOD"},        {"ASATIS", "CARIKOD"},      {"TEKLIF", "CARI_KODU"},
        {"POLICE", "POL_CARIKOD"},   {"POLICE", "POL_SIGCARI"},  {"POLIKOM", "SIGCARI_KOD"}, {"PRIMFAT", "CARIKOD"},
    });
    SchemaRegistry::add(QStringLiteral("merkez_siparis"), DatabaseKind::Central);
}

} // namespace tornaly::invoicing
