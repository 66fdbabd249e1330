/*
 * Builds the two printed receipts of a cash or offset slip. MahsupMakbuzRaporu lays out a slip
 * already held in memory as a list report. KasaFisMakbuzRaporu reads a stored slip by its number,
 * fills a receipt head and hands FisMakbuzRaporu a query over the slip's lines other than the cash
 * box lines.
 */
#include "accounts/cash/MahsupMakbuz.h"
#include "util/Utf8.h"

#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"

namespace tornaly::accounts {

using text::S;

report::Report MahsupMakbuzRaporu(const Db& db, const MahsupFisi& fis, const QDate& bugun)
{
    // Company lines that are blank after trimming are left out, so the subtitle carries no empty
    // lines before the slip's own lines.
    const FirmaBasligi firma = FirmaBasligiOku(db);
    QStringList bas;
    for (const QString& s : {firma.ADI, firma.ADR1, firma.ADR2, firma.ADR3, firma.TLF})
        if (!s.trimmed().isEmpty())
            bas << s.trimmed();
    bas << MahsupFisTipMetni(fis.TIP, false);
    bas << S("Tarih            : ") + TarihYazi(fis.TARIH);
    bas << S("Makbuz No  : ") + DisplayText(fis.HRK_NO, true);
    bas << S("Muh. Ref. No: ") + DisplayText(fis.FIS_NO, true);
    bas << S("Döküm Tarihi : ") + TarihYazi(bugun);
    // The values of each row follow the order of the column names given to the source below;
    // changing one list means changing the other.
    QVector<QVector<QVariant>> satirlar;
    for (const MahsupSatiri& s : fis.satirlar)
        satirlar << QVector<QVariant>{s.SIRA_NO, s.TIP, s.KOD, s.ACIKLAMA1, s.ACIKLAMA2, s.BORC, s.ALACAK, s.KDV,
                                      s.KDV_TUT};
    report::Report r =
        report::ListReportBuilder(firma.EADI)
            .name(S("QuickRep1"))
            .source(report::RecordsSource({S("SIRA_NO"), S("TIP"), S("KOD"), S("ACIKLAMA1"), S("ACIKLAMA2"),
                                           S("BORC"), S("ALACAK"), S("KDV"), S("KDV_TUT")},
                                          std::move(satirlar)))
            .subtitle(bas.join(QLatin1Char('\n')))
            .number(S("SIRA_NO"), S("No"), 10)
            .text(S("TIP"), S("Tip"), 10)
            .text(S("KOD"), S("Kod"), 25)
            .text(S("ACIKLAMA1"), S("Açıklama"), 45)
            .text(S("ACIKLAMA2"), S("Bilgi"), 35)
            .money(S("BORC"), S("Borç"), 24)
            .money(S("ALACAK"), S("Alacak"), 24)
            .number(S("KDV"), S("Kdv"), 10)
            .money(S("KDV_TUT"), S("Kdv Tutar"), 22, false)
            .summary(S("Toplam"))
            .build();
    return r;
}

report::Report KasaFisMakbuzRaporu(const SessionContext& ctx, const Db& db, double hrkNo)
{
    // A number of 0 or below, or one that reads no slip, gives a default slip, so the head is
    // built from its empty values.
    const MahsupFisi f = (hrkNo > 0 ? MahsupFisOku(db, hrkNo) : std::nullopt).value_or(MahsupFisi{});
    FisMakbuzBasi bas;
    bas.rapor = S("Kasa Fişi Makbuzu");
    bas.baslik = CariHrkFisBasligi(f.TIP, f.ALACAK);
    // For kind N the side decides the title: a slip with a credit total above 0 prints as a cash
    // collection, otherwise as a cash payment.
    bas.fisTuru = f.TIP == QLatin1String("N") ? (f.ALACAK > 0 ? S("Nakit Tahsilat") : S("Nakit Ödeme"))
                                              : MahsupFisTipMetni(f.TIP, false);
    bas.tarih = TarihYazi(f.TARIH);
    bas.referansNo = DisplayText(f.HRK_NO, true);
    bas.muhRefNo = DisplayText(f.FIS_NO, true);
    // The cash box lines are the other side of what was received or paid:
    // the receipt shows whom and what for.
    const QString sql =
        S("SELECT A.SIRA_NO, A.KOD AS CARI_KOD, COALESCE(C.FIRMA_ADI, A.ACIKLAMA1) AS FIRMA_ADI, C.ADRES_1, "
          "C.ADRES_2, C.SEMT, C.ILI, C.TEL1, A.BORC, A.ALACAK, A.ACIKLAMA1 AS ACIKLAMA\n"
          "FROM FISGA A LEFT OUTER JOIN CARI C ON C.CARI_KOD = A.KOD AND A.TIP IN ('C', 'P')\n"
          "WHERE A.HRK_NO = :HRK_NO AND A.TIP <> 'K'\nORDER BY A.KOD, A.SIRA_NO");
    // The account join applies only to C and P lines, so other lines show their first description
    // as the name; ordering by code keeps the lines of one code together.
    return FisMakbuzRaporu(ctx, db, bas, sql, {{S("HRK_NO"), hrkNo}});
}

} // namespace tornaly::accounts
