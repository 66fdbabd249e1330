/*
 * Seeds demo labour data once: nothing happens when FRT already holds any row. It inserts labour
 * cards, sets group prices on FRTFYT rows that already exist, and links three parts to BAKIM-15
 * for model "ZZ". It then loads the first open maintenance work order and, if that order has no
 * parts yet, gives it parts and two labour lines, written through IsEmriSatirlariYaz.
 */
#include "workshop/common/RowValues.h"
#include "workshop/labour/LabourDemo.h"

#include "context/SessionContext.h"
#include "workshop/common/IsEmriSatirlari.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;
}

void SeedLabourDemo(const Db& db)
{
    // Any existing FRT row stops the whole seeding, including the work order part.
    Query have(db, QStringLiteral("SELECT COUNT(*) FROM FRT"));
    have.exec();
    if (have.next() && have.value(0).toLongLong() > 0)
        return;
    // The count query is finished before the inserts so it holds no open result.
    have.finish();
    struct Frt {
        const char *model, *kod, *ad, *kbmy;
        double zaman, fiyat;
        const char *onceki, *not1;
    };
    // BAKIM-15 exists for "ZZ" at 850 and for VS01 at 900, so FrtListeFiyati gives 900 for VS01
    // and 850 for other models. The onceki field fills PREW_KOD1.
    const Frt frtler[] = {
        {"ZZ", "BAKIM-15", "15.000 KM Periyodik Bakım", "M", 1.5, 850, "", "Yağ, yağ filtresi ve polen filtresi"},
        {"VS01", "BAKIM-15", "15.000 KM Periyodik Bakım (Varnek Sedan)", "M", 1.8, 900, "", ""},
        {"ZZ", "BAKIM-30", "30.000 KM Periyodik Bakım", "M", 2.5, 850, "", ""},
        {"ZZ", "FREN-ON", "Ön Fren Balatası Değişimi", "M", 0.8, 850, "", ""},
        {"ZZ", "FREN-DSK", "Ön Fren Diski Değişimi", "M", 1.2, 850, "FREN-ON", ""},
        {"ZZ", "KLIMA-01", "Klima Gazı Dolumu", "M", 0.5, 850, "", ""},
        {"ZZ", "AKU-01", "Akü Değişimi ve Test", "M", 0.3, 850, "", ""},
        {"KS01", "TRIGER-01", "Triger Seti Değişimi (Korsa SUV)", "M", 3.5, 950, "", ""},
        {"ZZ", "KAP-01", "Kapı Tamiri", "K", 2, 1000, "", ""},
        {"ZZ", "BOYA-01", "Kapı Boyama", "B", 3, 1100, "", ""},
        {"ZZ", "DIS01", "Dış Hizmet", "D", 1, 600, "", ""},
        // Expense codes (KBMY H) the cash and offset slips and the receipt template name.
        {"ZZ", "TEMIZLIK", "Atölye Temizliği", "H", 0, 0, "", ""},
        {"ZZ", "YOLYARDIM", "Yol Yardım Hizmeti", "H", 0, 0, "", ""},
        {"ZZ", "KIRA", "Showroom Kirası", "H", 0, 0, "", ""},
        {"ZZ", "KIRA-KDV", "Kira KDV'si", "H", 0, 0, "", ""},
        {"ZZ", "KIRA-STP", "Kira Stopajı", "H", 0, 0, "", ""},
    };
    // Every card gets KDV 20, currency 'TL' and KLEIM_TURU 'A'; an empty onceki or note is bound
    // as a typed NULL string instead of "".
    for (const Frt& f : frtler)
        db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV, "
                               "DOVIZ_KODU, KLEIM_TURU, PREW_KOD1, ACIKLAMA1) VALUES (:M, :K, :A, :T, :Z, :F, 20, 'TL', "
                               "'A', :P, :N)"),
                {{K("M"), K(f.model)}, {K("K"), K(f.kod)}, {K("A"), QString::fromUtf8(f.ad)}, {K("T"), K(f.kbmy)},
                 {K("Z"), f.zaman}, {K("F"), f.fiyat},
                 {K("P"), *f.onceki ? QVariant(K(f.onceki)) : QVariant(QMetaType(QMetaType::QString))},
                 {K("N"), *f.not1 ? QVariant(QString::fromUtf8(f.not1)) : QVariant(QMetaType(QMetaType::QString))}});
    // These only update existing FRTFYT rows; a group letter with no row is not created.
    for (const auto& [g, p] : {std::pair{"K", 1000.0}, std::pair{"B", 1100.0}, std::pair{"M", 850.0},
                               std::pair{"G", 700.0}, std::pair{"D", 600.0}})
        db.exec(QStringLiteral("UPDATE FRTFYT SET BR_FIYAT_TL = :P WHERE GRUP_KOD = :G"), {{K("P"), p}, {K("G"), K(g)}});
    // INSERT … SELECT from STOK adds a link only for a part that exists in STOK; a missing part
    // adds nothing.
    for (const char* p : {"90915-YZZD4", "08880-83717", "87139-0D070"})
        db.exec(QStringLiteral("INSERT INTO TARIZPAR (IZP_KODU, IZP_ARAC_TIPI, IZP_MALZEME) "
                               "SELECT 'BAKIM-15', 'ZZ', STOK_KOD_NO FROM STOK WHERE STOK_KOD_NO = :P"),
                {{K("P"), K(p)}});

    // The open maintenance work order gets its parts and labour.
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE KAPANDI = 'H' AND IE_TIP = 'B' ORDER BY IS_EMRI_NO"));
    q.exec();
    // Without an open order of type 'B' the cards stay seeded and the function ends.
    if (!q.next())
        return;
    const QString no = q.str(K("IS_EMRI_NO"));
    q.finish();
    IsEmriBelgesi b = IsEmriBelgesiYukle(db, no);
    // An order that failed to load or already has parts is left untouched.
    if (!b.yuklu() || !b.parcalar.isEmpty())
        return;
    int sira = 0;
    // The fourth part is not among the BAKIM-15 links and gets no labour link below.
    for (const auto& [kod, miktar] : {std::pair{"90915-YZZD4", 1.0}, std::pair{"08880-83717", 1.0},
                                      std::pair{"87139-0D070", 1.0}, std::pair{"04465-0K240", 1.0}}) {
        Query s(db, QStringLiteral("SELECT STOK_NO, STOK_ADI_TR, SAT_FYT_TL, KDV FROM STOK WHERE STOK_KOD_NO = :K"));
        s.bind(K("K"), K(kod)).exec();
        if (!s.next())
            continue;
        // sira counts only parts found in STOK, so line numbers stay consecutive; the "sira < 4"
        // choices follow that count.
        ++sira;
        b.parcalar << QVariantMap{{K("ISEMRI_NO"), no}, {K("FYILI"), b.fyili()}, {K("SIRANO"), sira},
                                  {K("STOK_NO"), s.num(K("STOK_NO"))}, {K("STOK_KOD_NO"), K(kod)},
                                  {K("YEDEK_P_ADI"), s.str(K("STOK_ADI_TR"))}, {K("STOK_MIKTAR"), miktar},
                                  {K("VERILEN_MIKTAR"), sira < 4 ? miktar : 0.0},
                                  {K("TESLIM_MIKTAR"), sira < 4 ? miktar : 0.0},
                                  {K("TESLIM_TRH"), b.isemri.value(K("ARAC_GIRIS_TRH"))},
                                  {K("STOK_FIYATI"), s.num(K("SAT_FYT_TL"))}, {K("KDV"), s.num(K("KDV"))},
                                  {K("ISK_ORAN"), sira == 2 ? 10.0 : 0.0}, {K("GARANTI_TIPI"), K("M")},
                                  {K("DEPO_KODU"), AnaDepoKodu()},
                                  {K("ARIZA_KODU"), sira < 4 ? QVariant(K("BAKIM-15")) : QVariant()},
                                  {K("ISC_SIRANO"), sira < 4 ? QVariant(1) : QVariant()}};
    }
    // Each TOPLAM equals SURE × ISCILIK_B_FIYATI: 1.8 × 900 = 1620 and 0.8 × 850 = 680. The first
    // line uses the VS01 card's time and price.
    b.iscilikler << QVariantMap{{K("ISEMRI_NO"), no}, {K("FYILI"), b.fyili()}, {K("SIRANO"), 1},
                                {K("ARIZA_KODU"), K("BAKIM-15")}, {K("ARIZA_ADI"), QStringLiteral("15.000 KM Periyodik Bakım (Varnek Sedan)")},
                                {K("SURE"), 1.8}, {K("QTY"), 1}, {K("ISCILIK_B_FIYATI"), 900.0}, {K("TOPLAM"), 1620.0},
                                {K("KDV"), 20.0}, {K("GARANTI_TIPI"), K("M")}, {K("A_T"), K("A")}}
                  << QVariantMap{{K("ISEMRI_NO"), no}, {K("FYILI"), b.fyili()}, {K("SIRANO"), 2},
                                 {K("ARIZA_KODU"), K("FREN-ON")}, {K("ARIZA_ADI"), QStringLiteral("Ön Fren Balatası Değişimi")},
                                 {K("SURE"), 0.8}, {K("QTY"), 1}, {K("ISCILIK_B_FIYATI"), 850.0}, {K("TOPLAM"), 680.0},
                                 {K("KDV"), 20.0}, {K("GARANTI_TIPI"), K("M")}, {K("A_T"), K("T")}};
    // A default SessionContext is passed, with DISPOZ_YAP set to "E" as the only header value.
    SessionContext ctx;
    IsEmriYazimi w;
    w.basliklar.insert(K("DISPOZ_YAP"), K("E"));
    IsEmriSatirlariYaz(db, ctx, b, w);
}

} // namespace tornaly::workshop
