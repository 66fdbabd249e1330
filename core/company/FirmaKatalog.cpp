/*
 * Reads the company catalogue table and keeps the last company choice in the settings. companies
 * lists distinct company names, and years lists one row per year of a company. ApplyCompanyChoice
 * turns a chosen year row into session context fields and the company database parameters. It
 * stores the choice so RememberedCompany and RememberedYear can reselect it next time.
 */
#include "company/FirmaKatalog.h"
#include "context/SessionContext.h"
#include "settings/Settings.h"

namespace tornaly {

QStringList TFirmaKatalog::companies(bool includeHidden) const
{
    // Names in the Turkish order, over the distinct names (PostgreSQL takes
    // no collated order beside a DISTINCT).
    QString sql = QStringLiteral("SELECT FIRMA_ADI FROM (SELECT DISTINCT FIRMA_ADI FROM FIRMALAR");
    // Rows with FIRMA_NO 'X' are hidden. NULL needs its own test because NULL<>'X' is not true in
    // SQL and would drop those rows too.
    if (!includeHidden)
        sql += QStringLiteral("\nWHERE FIRMA_NO IS NULL OR FIRMA_NO<>'X'");
    sql += QStringLiteral(") F\nORDER BY ") + m_db.dialect().turkishOrderExpr(QStringLiteral("FIRMA_ADI"));
    Query q(m_db, sql);
    q.exec();
    QStringList out;
    while (q.next())
        out << q.str(QStringLiteral("FIRMA_ADI"));
    return out;
}

QList<TFirmaYili> TFirmaKatalog::years(const QString& company) const
{
    Query q(m_db, QStringLiteral("SELECT FIRMA_ADI, FIRMA_NO, YILI, ALIASADI, DATABASE_NAME, FIRMA_ID "
                                 "FROM FIRMALAR WHERE FIRMA_ADI = :FIRMA_ADI ORDER BY YILI"));
    // The company name is bound as a parameter rather than spliced into the SQL text.
    q.bind(QStringLiteral("FIRMA_ADI"), company).exec();
    QList<TFirmaYili> out;
    while (q.next())
        out.append({q.str(QStringLiteral("FIRMA_ADI")), q.str(QStringLiteral("FIRMA_NO")),
                    q.str(QStringLiteral("YILI")), q.str(QStringLiteral("ALIASADI")),
                    q.str(QStringLiteral("DATABASE_NAME")), q.str(QStringLiteral("FIRMA_ID"))});
    return out;
}

// Falls back to the legacy store only when the registry has no name.
QString RememberedCompany()
{
    QString name = ReadSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), StoreRegistry);
    if (name.isEmpty())
        name = ReadSetting({}, QStringLiteral("TFormFirmaSec"), QStringLiteral("Label3_Caption"), StoreLegacy);
    return name;
}

QString RememberedYear()
{
    return ReadSetting({}, QStringLiteral("Login"), QStringLiteral("Company Year"), StoreRegistry);
}

void RememberCompanyChoice(const QString& company, const QString& year)
{
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), company, StoreRegistry);
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("Company Year"), year, StoreRegistry);
}

// The year is trimmed first. An empty year keeps the context's current year number. "2024" gives
// 2024 and a period from 2024-01-01 to 2024-12-31, while "20x" returns YearNotNumber before any
// field changes.
FirmaSecimSonucu ApplyCompanyChoice(const TFirmaYili& row, const TConnectionSettings& settings,
                                    SessionContext& ctx, TDbParamLists& lists)
{
    const QString year = row.YILI.trimmed();
    bool ok = true;
    const int yearNo = year.isEmpty() ? ctx.CalismaYiliNo : year.toInt(&ok);
    if (!ok)
        return FirmaSecimSonucu::YearNotNumber;
    ctx.FirmaAdi = row.FIRMA_ADI;
    ctx.FirmaVeritabani = row.DATABASE_NAME;
    // Stores the year untrimmed, as the combo shows it, so fillCompanies can match it against YILI
    // later.
    RememberCompanyChoice(row.FIRMA_ADI, row.YILI);
    ctx.CalismaYili = year;
    // A FIRMA_ID that is not a number becomes 0.
    ctx.FirmaId = row.FIRMA_ID.trimmed().toInt();
    ctx.CalismaYiliNo = yearNo;
    ctx.FirmaAlias = row.DATABASE_NAME + QStringLiteral("MS");
    ctx.DonemBasTarih = QDate(yearNo, 1, 1);
    ctx.DonemBitTarih = QDate(yearNo, 12, 31);
    ctx.SunucuAdi = settings.SunucuAdi;
    ctx.DbKullaniciAdi = settings.DbKullaniciAdi;
    // Checked only after the context and the remembered choice are written, so NoDatabase leaves
    // them set while FirmaDbParams is left unchanged.
    if (ctx.FirmaVeritabani.isEmpty())
        return FirmaSecimSonucu::NoDatabase;
    lists.FirmaDbParams = MakeDbParams(settings, ctx.FirmaVeritabani);
    return FirmaSecimSonucu::Ok;
}

} // namespace tornaly
