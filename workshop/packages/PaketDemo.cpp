/*
 * Seeds the demo packages, once, into an empty IPAKET table. Each demo entry opens a new package
 * of its type and fills the header. Part lines come from stock cards and labour lines from labour
 * cards, added through the same functions the editor's double clicks use. The package is then
 * saved with IPaketKaydet. A code whose card is missing is skipped rather than failing the seed.
 */
#include "workshop/packages/PaketDemo.h"

#include "workshop/common/RowValues.h"
#include "workshop/packages/Paket.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;

struct DemoPaketi {
    const char* tip;
    const char* ad;
    const char* model;
    int km;
    QList<std::pair<const char*, double>> parcalar; // part code, quantity
    QList<const char*> iscilikler;                  // labour codes
};

// Reads the first row bound by :K into a map keyed by upper-cased column names. It answers an
// empty map when no row matches, which the caller treats as a missing card.
QVariantMap demoKarti(const Db& db, const QString& sql, const QString& kod)
{
    Query q(db, sql);
    q.bind(K("K"), kod).exec();
    QVariantMap r;
    if (q.next()) {
        const QSqlRecord rec = q.record();
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), rec.value(i));
    }
    return r;
}
} // namespace

void SeedPaketDemo(const Db& db)
{
    // Any existing package stops the seed, so running it again adds no duplicates.
    Query have(db, QStringLiteral("SELECT COUNT(*) FROM IPAKET"));
    if (have.exec().next() && have.value(0).toInt() > 0)
        return;
    const QList<DemoPaketi> paketler{
        {"B", "15.000 KM BAKIM", "VRN-SED", 15000, {{"90915-YZZD4", 1}, {"08880-83717", 4}, {"87139-0D070", 1}, {"17801-0T030", 1}}, {"BAKIM-15"}},
        {"S", "FREN BAKIM PAKETİ", "VRN-SED", 0, {{"04465-0K240", 1}, {"43512-0K150", 2}}, {"FREN-ON", "FREN-DSK"}},
        {"T", "KLİMA KAMPANYASI", "", 0, {}, {"KLIMA-01"}},
    };
    for (const DemoPaketi& d : paketler) {
        IPaket p = IPaketAc(db, -1, K(d.tip));
        p.baslik[K("ADI")] = QString::fromUtf8(d.ad);
        p.baslik[K("MODEL")] = K(d.model);
        p.baslik[K("KM")] = d.km;
        if (*d.tip == 'T')
            p.baslik[K("KAMP_KOD")] = K("KLM-2025");
        const QString iscKod = ModelIscilikKodu(db, K(d.model));
        for (const auto& [kod, miktar] : d.parcalar) {
            const QVariantMap s = demoKarti(db, QStringLiteral("SELECT STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV FROM STOK "
                                                          "WHERE STOK_KOD_NO = :K"),
                                       K(kod));
            if (s.isEmpty())
                continue;
            const int i = PaketParcaEkle(p, s);
            // PaketParcaEkle starts a new line at quantity 1. The demo quantity then overwrites
            // it, for example 4 for 08880-83717.
            p.parcalar[i][K("MIKTAR")] = miktar;
        }
        for (const char* kod : d.iscilikler) {
            // Prefers the card of the model's labour code and falls back to the first other card
            // ordered by MODEL_KODU.
            Query q(db, QStringLiteral("SELECT FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV FROM FRT WHERE FRT_KODU = :K "
                                       "ORDER BY CASE WHEN MODEL_KODU = :M THEN 0 ELSE 1 END, MODEL_KODU"));
            q.bind(K("K"), K(kod)).bind(K("M"), iscKod).exec();
            if (!q.next())
                continue;
            QVariantMap f;
            for (const char* c : {"FRT_KODU", "FRT_ADI", "FRT_ZAMAN", "BIRIM_FIYAT_TL", "KDV"})
                f[K(c)] = q.value(K(c));
            PaketIscilikEkle(p, f);
        }
        // A 10% discount on the first part line, inside the 0 to 100 range PaketSatirKontrol
        // accepts.
        if (!p.parcalar.isEmpty())
            p.parcalar[0][K("ISK_ORAN")] = 10.0;
        IPaketKaydet(db, p);
    }
}

} // namespace tornaly::workshop
