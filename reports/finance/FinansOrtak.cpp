/*
 * Shared helpers for the finance reports. They turn one-letter codes into texts, in SQL or in
 * code, and show a credit-minus-debit balance as an amount marked (A) or (B). They also put the
 * company heading on a list report, fit grid columns, and report a failed criteria check.
 */
#include "reports/finance/FinansOrtak.h"

#include "dm/DatMLis.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/ListReport.h"

#include <QHeaderView>
#include <QTableView>
#include <cmath>

namespace tornaly::reports {

// Builds a CASE over the field with one WHEN per pair and doubles any single quote in the letters
// and texts. For example {{"A","X"}} on ALIS.TIP gives "CASE ALIS.TIP WHEN 'A' THEN 'X' ELSE ''
// END AS TIPI". Unknown letters come out as an empty text.
QString HarfMetniSql(const QString& field, const HarfMetinleri& texts, const QString& alias)
{
    QString sql = QStringLiteral("CASE %1").arg(field);
    for (const auto& [letter, text] : texts)
        sql += QStringLiteral(" WHEN '%1' THEN '%2'")
                   .arg(QString(letter).replace(QLatin1Char('\''), QStringLiteral("''")),
                        QString(text).replace(QLatin1Char('\''), QStringLiteral("''")));
    return sql + QStringLiteral(" ELSE '' END AS ") + alias;
}

// Returns the text of the first pair whose letter matches, or an empty string.
QString HarfMetni(const QString& letter, const HarfMetinleri& texts)
{
    for (const auto& [l, t] : texts)
        if (l == letter)
            return t;
    return {};
}

QString BakiyeMetni(double creditMinusDebit, const QString& zero)
{
    // Rounding to cents first keeps residues such as 0.004 from showing as a nonzero balance. For
    // example -12.345 becomes -12.35 and is shown as 12.35 with " (B)".
    const double v = std::round(creditMinusDebit * 100.0) / 100.0;
    if (v == 0)
        return zero;
    return FormatMoney(std::fabs(v), QStringLiteral(",0.00")) + (v > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)"));
}

QString BakiyeDelegate::displayText(const QVariant& value, const QLocale&) const
{
    // Invalid or null cells show the zero text, like a balance that rounds to zero.
    if (!value.isValid() || value.isNull())
        return m_zero;
    return BakiyeMetni(value.toDouble(), m_zero);
}

void FirmaBasligi(const ReportMenuEnv& env, report::ListReportBuilder& b)
{
    // Without a data module the report gets no company heading.
    if (!env.datm)
        return;
    b.company(env.datm->FirmaBaslik());
    b.companyLines(env.datm->FirmaSatirlari());
}

void KolonlariSigdir(QTableView* grid)
{
    grid->resizeColumnsToContents();
    grid->horizontalHeader()->setStretchLastSection(true);
}

// Returns true when the check failed, after showing the message, so callers can write "if
// (KriterHatasi(...)) return".
bool KriterHatasi(bool ok, const QString& hata)
{
    if (!ok)
        ShowWarning(hata);
    return !ok;
}

} // namespace tornaly::reports
