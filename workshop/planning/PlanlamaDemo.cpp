/*
 * Fills an empty planning setup with demo data: five stalls, then the plans of up to two open work
 * orders for today, then up to two of today's appointments. Everything goes through the same calls
 * the forms use (StolKaydet, IsPlanAc/SatirEkle/IsPlanKaydet, RandevuYeni/RandevuKaydet), so their
 * numbering, locks and clash checks apply to the seeded rows too. The stalls are stored first
 * because the plan's check reads stall cards and the appointment save refuses a stall that has no
 * card.
 */
#include "workshop/planning/PlanlamaDemo.h"

#include "sql/SqlHelpers.h"
#include "workshop/planning/Planlama.h"
#include "db/KayitSurumu.h"
#include "workshop/planning/Randevu.h"
#include "workshop/vehicles/RecordIo.h"

#include <QSet>

namespace tornaly::workshop {

void SeedPlanlamaDemo(const Db& db)
{
    // Any stored stall counts as already seeded, so a second run adds nothing, not even the plans
    // or appointments.
    if (!ReadRow(db, QStringLiteral("SELECT STOLKOD FROM STOL"), {}).isEmpty())
        return;
    // Each tuple is code, workshop letter and lift letter; every stall is saved as new, with the
    // new-record version.
    for (const auto& [kod, bolum, lift] : {std::tuple{"M01", "M", "E"}, std::tuple{"M02", "M", "E"}, std::tuple{"M03", "M", "H"},
                                           std::tuple{"K01", "K", "E"}, std::tuple{"K02", "K", "H"}})
        StolKaydet(db, QString::fromLatin1(kod), QString::fromLatin1(bolum), QString::fromLatin1(lift), true, YeniKayitSurumu);
    // The person codes the database really holds; a demo person missing from ISCIUSTA is left
    // empty below instead of naming a person without a card.
    QSet<QString> kisiler;
    for (const QVariantMap& r : ReadRows(db, QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA")))
        kisiler.insert(Trimmed(r, "ISCI_KOD"));
    const QDate bugun = ServerNow(db).date();
    struct Is {
        const char *atolye, *is, *stol, *kisi;
        int saat, dakika;
        double sure;
    };
    // One inner list per plan, paired by position with the open work orders below. K01 from 08:30
    // for 4.5 hours occupies its stall until 12:30, because the occupation rule drops the half
    // hour. Every line has its own stall and person, so the save's clash check passes.
    const QList<QList<Is>> planlar{
        {{"M", "15.000 KM PERİYODİK BAKIM", "M01", "P005", 9, 0, 3},
         {"M", "ÖN SOL KAPI TIKIRTISI", "M02", "P006", 13, 0, 2}},
        {{"M", "MOTOR ARIZA LAMBASI TESPİTİ", "M03", "P004", 10, 0, 2},
         {"K", "KLİMA GAZ KONTROLÜ", "K01", "P007", 8, 30, 4.5}},
    };
    const QList<QVariantMap> acik =
        ReadRows(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE KAPANDI = 'H' ORDER BY IS_EMRI_NO"));
    // Only as many plans as there are both demo plans and open work orders, lowest work order
    // numbers first.
    for (int i = 0; i < planlar.size() && i < acik.size(); ++i) {
        IsPlani p = IsPlanAc(db, Trimmed(acik.at(i), "IS_EMRI_NO"));
        p.IEBASTRH = QDateTime(bugun, QTime(8, 30));
        for (const Is& x : planlar.at(i)) {
            // SatirEkle numbers the line and returns its index; the reference is taken right
            // after, before the next append can move the list.
            PlanSatiri& s = p.satirlar[SatirEkle(p)];
            s.ATOLYE = QString::fromLatin1(x.atolye);
            s.YAPILACAKIS = QString::fromUtf8(x.is);
            s.STOLKOD = QString::fromLatin1(x.stol);
            s.PERSON_KOD = kisiler.contains(QString::fromLatin1(x.kisi)) ? QString::fromLatin1(x.kisi) : QString();
            s.TAHSURE = x.sure;
            s.BASTRH = QDateTime(bugun, QTime(x.saat, x.dakika));
        }
        IsPlanKaydet(db, p);
    }

    // Today's appointments for two registered vehicles.
    const QList<QVariantMap> araclar = ReadRows(
        db, QStringLiteral("SELECT A.SASE_NO, A.PLAKA, A.ARC_MODEL_KODU, A.ARC_MODEL_TRH, A.CARI_KOD, C.FIRMA_ADI, C.TEL1 "
                           "FROM ARAC A INNER JOIN CARI C ON (C.CARI_KOD = A.CARI_KOD) WHERE A.PLAKA IS NOT NULL "
                           "ORDER BY A.SASE_NO"));
    struct Ran {
        int saat;
        const char *talimat1, *talimat2, *stol, *kisi;
    };
    const Ran randevular[] = {{14, "YAĞ VE FİLTRE DEĞİŞİMİ", "FREN KONTROLÜ", "M02", "P004"},
                              {16, "LASTİK ROTASYONU", "KLİMA BAKIMI", "K02", "P007"}};
    // At most two appointments, for the first two vehicles with a plate in chassis order.
    for (int i = 0; i < 2 && i < araclar.size(); ++i) {
        const QVariantMap& a = araclar.at(i);
        Randevu r = RandevuYeni(db);
        r.row[QStringLiteral("RAN_TARIH")] = QDateTime(bugun, QTime(0, 0));
        // The hour is stored through SaatDegeri, the same form the save normalises RAN_SAAT to.
        r.row[QStringLiteral("RAN_SAAT")] = SaatDegeri(QTime(randevular[i].saat, 0));
        // The appointment's number within the day: today's stored appointments plus one, so the
        // two seeded ones follow each other.
        r.row[QStringLiteral("SIRA_NO")] = RandevuSiraNo(db, bugun);
        r.row[QStringLiteral("CARI_KOD")] = Trimmed(a, "CARI_KOD");
        r.row[QStringLiteral("CARI_AD")] = Trimmed(a, "FIRMA_ADI");
        r.row[QStringLiteral("TELEFON")] = Trimmed(a, "TEL1");
        r.row[QStringLiteral("SASE")] = Trimmed(a, "SASE_NO");
        r.row[QStringLiteral("PLAKA")] = Trimmed(a, "PLAKA");
        r.row[QStringLiteral("MODEL_KOD")] = Trimmed(a, "ARC_MODEL_KODU");
        r.row[QStringLiteral("MODEL_YIL")] = a.value(QStringLiteral("ARC_MODEL_TRH")).toInt();
        // Instructions of 1 and 0.5 hours; the save sums them into TOPLAM_SURE, 1.5 here.
        TalimatEkle(r) = {1, QString::fromUtf8(randevular[i].talimat1), QString::fromLatin1(randevular[i].kisi), 1};
        TalimatEkle(r) = {2, QString::fromUtf8(randevular[i].talimat2), QString(), 0.5};
        // PlanSatiriEkle needs the date and hour set above and starts the line at 14:00 or 16:00
        // today.
        RandevuPlanSatiri& p = PlanSatiriEkle(r);
        p.STALL = QString::fromLatin1(randevular[i].stol);
        p.PER_KOD = kisiler.contains(QString::fromLatin1(randevular[i].kisi)) ? QString::fromLatin1(randevular[i].kisi) : QString();
        p.ACIKLAMA = QString::fromUtf8(randevular[i].talimat1);
        RandevuKaydet(db, r);
    }
}

} // namespace tornaly::workshop
