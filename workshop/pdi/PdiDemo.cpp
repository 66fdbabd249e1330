/*
 * Fills an empty database with sample PDI data: the fault places and fault codes, up to two new
 * vehicles of model VRN16SED, one inspection record with a single fault, and the questions of the
 * final check form. Each block first checks whether its table or row is already there, so running
 * it again adds nothing that exists. The vehicles and the record are added only when model
 * VRN16SED is present in MODEL.
 */
#include "workshop/pdi/PdiDemo.h"
#include "workshop/pdi/Pdi.h"
#include "workshop/vehicles/RecordIo.h"

namespace tornaly::workshop {

namespace {
// True when the table has no row; the query reads at most one row, whatever the table's size.
bool tabloBos(const Db& db, const QString& tablo)
{
    // Table names come from this file only.
    return ReadRows(db, QStringLiteral("SELECT 1 AS X FROM %1 LIMIT 1").arg(tablo)).isEmpty();
}
} // namespace

void SeedPdiDemo(const Db& db)
{
    // Codes are inserted only into an empty table, so a table that someone has already filled is
    // left as it is.
    if (tabloBos(db, QStringLiteral("PDIHYER"))) {
        for (const auto& [k, a] : {std::pair{"OTP", "Ön Tampon"}, std::pair{"ATP", "Arka Tampon"}, std::pair{"SOK", "Sol Ön Kapı"},
                                   std::pair{"SAK", "Sağ Arka Kapı"}, std::pair{"KPT", "Kaput"}, std::pair{"TAV", "Tavan"},
                                   std::pair{"ICD", "İç Döşeme"}})
            db.exec(QStringLiteral("INSERT INTO PDIHYER (HATA_YERI_KODU, HATA_YERI_ADI) VALUES (:K, :A)"),
                    {{QStringLiteral("K"), QString::fromUtf8(k)}, {QStringLiteral("A"), QString::fromUtf8(a)}});
    }
    if (tabloBos(db, QStringLiteral("PDIHATAD"))) {
        for (const auto& [k, a] : {std::pair{"CZK", "Çizik"}, std::pair{"GCK", "Göçük"}, std::pair{"BYH", "Boya Hatası"},
                                   std::pair{"LKE", "Leke"}, std::pair{"AYR", "Ayar Bozuk"}, std::pair{"EKS", "Eksik Parça"}})
            db.exec(QStringLiteral("INSERT INTO PDIHATAD (PDI_HATA_KODU, PDI_HATA_ADI) VALUES (:K, :A)"),
                    {{QStringLiteral("K"), QString::fromUtf8(k)}, {QStringLiteral("A"), QString::fromUtf8(a)}});
    }
    // A new vehicle, just delivered by the factory, that has no inspection yet.
    if (ReadRows(db, QStringLiteral("SELECT 1 AS X FROM ARAC WHERE SASE_NO = 'VNK1SED2026000901'")).isEmpty()
        && !ReadRows(db, QStringLiteral("SELECT 1 AS X FROM MODEL WHERE ARC_MODEL_KODU = 'VRN16SED'")).isEmpty())
        db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, MOTOR_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU) "
                               "VALUES ('VNK1SED2026000901', 'M16A140901', 'VRN16SED', 2026, 'KRM1')"));
    // A second new vehicle, inspected on delivery: its record holds one fault.
    if (tabloBos(db, QStringLiteral("PDIMAST"))
        && !ReadRows(db, QStringLiteral("SELECT 1 AS X FROM MODEL WHERE ARC_MODEL_KODU = 'VRN16SED'")).isEmpty()) {
        // This chassis is added to ARAC only when it is missing, so a vehicle entered by hand is
        // reused instead of duplicated.
        const QString sase = QStringLiteral("VNK1SED2026000905");
        if (ReadRows(db, QStringLiteral("SELECT 1 AS X FROM ARAC WHERE SASE_NO = :S"), {{QStringLiteral("S"), sase}}).isEmpty())
            db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, MOTOR_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU) "
                                   "VALUES (:S, 'M16A140905', 'VRN16SED', 2026, 'KRM1')"),
                    {{QStringLiteral("S"), sase}});
        // The record goes through PdiYeni and PdiKaydet like a typed one, so it takes the next
        // NEWPDI number and must pass the same chassis checks, including the check that no other
        // record holds this chassis.
        PdiKaydi k = PdiYeni(db);
        k.row[QStringLiteral("SASE_NO")] = sase;
        k.row[QStringLiteral("MOTOR_NO")] = QStringLiteral("M16A140905");
        k.row[QStringLiteral("MODEL_KODU")] = QStringLiteral("VRN16SED");
        k.row[QStringLiteral("RENK_KODU")] = QStringLiteral("KRM1");
        k.row[QStringLiteral("LASTIK_MARKASI")] = QStringLiteral("MICHELIN");
        k.row[QStringLiteral("AKU_MARKASI")] = QStringLiteral("VARTA");
        // The line's SIRA_NO is left at 0; PdiKaydet numbers the lines from 1.
        PdiHata h;
        h.HATA_YERI_KODU = QStringLiteral("OTP");
        h.HATA_ADI_KODU = QStringLiteral("CZK");
        k.hatalar << h;
        PdiKaydet(db, k, true);
    }
    if (tabloBos(db, QStringLiteral("BELGEFORMSORU"))) {
        struct Soru {
            int no;
            const char* metin;
            int tip;
        };
        // Heading rows carry question number 0 and type 1; check points carry type 0 and numbers 1
        // to 9.
        const Soru sorular[] = {
            {0, "DIŞ KONTROLLER", 1},
            {1, "Kaporta ve boya yüzeyi hasarsız", 0},
            {2, "Lastik basınçları ve stepne", 0},
            {3, "Farlar, stoplar ve sinyaller çalışıyor", 0},
            {0, "MOTOR BÖLÜMÜ", 1},
            {4, "Motor yağı seviyesi", 0},
            {5, "Soğutma suyu ve antifriz", 0},
            {6, "Fren hidroliği seviyesi", 0},
            {0, "ARAÇ İÇİ", 1},
            {7, "Klima ve havalandırma", 0},
            {8, "Radyo ve multimedya ayarları", 0},
            {9, "Kullanım kitabı ve garanti belgesi araçta", 0},
        };
        // BS_SIRA_NO counts every row, headings included: the first heading is 1, question 1 is 2,
        // and the last question is 12.
        int sira = 0;
        for (const Soru& s : sorular)
            db.exec(QStringLiteral("INSERT INTO BELGEFORMSORU (BS_BELGE_TIP, BS_SIRA_NO, BS_SORU_NO, BS_SORU_TEXT, BS_SORU_TIP, "
                                   "BS_AKTIF) VALUES (1, :SIRA, :NO, :METIN, :TIP, 1)"),
                    {{QStringLiteral("SIRA"), ++sira},
                     {QStringLiteral("NO"), s.no},
                     {QStringLiteral("METIN"), QString::fromUtf8(s.metin)},
                     {QStringLiteral("TIP"), s.tip}});
    }
}

} // namespace tornaly::workshop
