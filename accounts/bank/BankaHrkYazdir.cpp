/*
 * Builds the printed bank voucher as a list report. The header lines come from the company record,
 * the server's date and the voucher head. The lines are then turned into one row of values each,
 * keyed by a "bank|account" group string. Each group's debit-less-credit total is worked out first
 * and copied onto every row of that group. The rows then go to the report builder, whose group
 * header and footer read the bank, account and total from them.
 */
#include "accounts/bank/BankaHrkYazdir.h"
#include "util/Utf8.h"

#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"

#include <QMap>

namespace tornaly::accounts {

using text::S;

report::Report BankaHrkFisRaporu(const Db& db, const BankaHrkFisi& fis)
{
    const FirmaBasligi firma = FirmaBasligiOku(db);
    QStringList bas;
    bas << S("Döküm Tarihi : ") + TarihYazi(ServerToday(db));
    bas << BankaHrkTipMetni(fis.TIP);
    bas << S("Tarih : ") + TarihYazi(fis.TARIH) + S("   Referans No : ") + DisplayText(fis.HRK_NO, true) +
               S("   Muh. Ref. No : ") + DisplayText(fis.FIS_NO, true);

    // Each group's sum of debit less credit, with its sign (money taken out
    // prints below zero), written on its rows for its footer.
    const auto grup = [](const BankaHrkaSatiri& s) { return s.BANKA_KOD + QLatin1Char('|') + s.HESAP_NO; };
    // Example: two lines in group "B1|123", one debit 100 and one credit 30, give 70 on both rows.
    QMap<QString, double> farklar;
    for (const BankaHrkaSatiri& s : fis.satirlar)
        farklar[grup(s)] += s.BORC - s.ALACAK;
    QVector<QVector<QVariant>> satirlar;
    for (const BankaHrkaSatiri& s : fis.satirlar) {
        // Looked up for every line with no caching, so a voucher with n lines costs n bank-name
        // queries plus one per line that has a current account.
        const QString banka = SqlLookup(db, S("SELECT BANKA_ADI FROM BANKA WHERE BANKA_KOD = :K"), s.BANKA_KOD).toString();
        // A line with no current account leaves the Cari column blank and runs no query.
        const QString cari = s.CARI_KOD.isEmpty()
            ? QString()
            : s.CARI_KOD + S(" - ") +
                  SqlLookup(db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"), s.CARI_KOD).toString();
        // The order of these values must match the column names given to RecordsSource below.
        // TUTAR drops the side: a line with credit 250 prints 250, and the sign shows only in the
        // group total.
        satirlar << QVector<QVariant>{grup(s),
                                      s.BANKA_KOD + S(" - ") + banka,
                                      s.HESAP_NO,
                                      cari,
                                      std::max(s.BORC, s.ALACAK),
                                      s.ACIKLAMA,
                                      FormatMoney(farklar.value(grup(s)), MoneyDisplayFormat())};
    }
    // Only CARI, TUTAR and ACIKLAMA are printed columns. BANKA and HESAP_NO appear in the group
    // header, and GRUP_TOPLAM appears in the footer.
    return report::ListReportBuilder(firma.EADI)
        .name(S("QuickRep1"))
        .companyLines({firma.ADR1, firma.ADR2, firma.ADR3, firma.ILI, firma.TLF})
        .source(report::RecordsSource(
            {S("GRUP"), S("BANKA"), S("HESAP_NO"), S("CARI"), S("TUTAR"), S("ACIKLAMA"), S("GRUP_TOPLAM")},
            std::move(satirlar)))
        .subtitle(bas.join(QLatin1Char('\n')))
        .groupBy(
            S("GRUP"),
            [](const report::RenderContext& c) {
                return S("Banka : ") + c.str(S("BANKA")) + S("   Hesap No : ") + c.str(S("HESAP_NO"));
            },
            [](const report::RenderContext& c) {
                // GRUP_TOPLAM is the same on every row of a group, so whichever row the footer
                // reads gives the same total.
                return S("Toplam : ") + c.str(S("GRUP_TOPLAM")) + S("                    Teslim Alan");
            })
        .text(S("CARI"), S("Cari"), 60)
        .money(S("TUTAR"), S("Tutarı"), 30, false)
        .text(S("ACIKLAMA"), S("Açıklama"), 95)
        .build();
}

} // namespace tornaly::accounts
