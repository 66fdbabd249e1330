/*
 * Adds the four accounting reports to the report menu registry, each with the function that shows
 * it and the names of the tables it reads.
 */
#include "reports/accounting/AccountingReports.h"

#include "reports/accounting/BaBs.h"
#include "reports/accounting/FinansalRapor.h"
#include "reports/accounting/GelirGider.h"
#include "reports/accounting/KdvRapor.h"
#include "reports/menu/ReportRegistry.h"

namespace tornaly::reports {

void RegisterAccountingReports()
{
    // Turns a braced list of Latin-1 table names into a QStringList, so each registration below
    // can list its tables as plain literals.
    const auto t = [](std::initializer_list<const char*> names) {
        QStringList l;
        for (const char* n : names)
            l << QString::fromLatin1(n);
        return l;
    };
    // BA-BS reads the same tables as the VAT report plus CARI, which BaBsBelgeleri joins for each
    // partner's name, numbers and address.
    ReportRegistry::add(QStringLiteral("BA-BS Formu"), &BABSRaporGoster,
                        t({"CARI", "ALIS", "ALISAYR", "SATIS", "SATISAYR", "SERFAT", "SERFATDT", "AALIS", "ASATIS",
                           "PRIMFAT", "PRIMFATD", "FISG", "FISGA"}));
    ReportRegistry::add(QStringLiteral("KDV Raporu"), &KdvRaporuGoster,
                        t({"ALIS", "ALISAYR", "SATIS", "SATISAYR", "SERFAT", "SERFATDT", "AALIS", "ASATIS", "PRIMFAT",
                           "PRIMFATD", "FISG", "FISGA"}));
    ReportRegistry::add(QString::fromUtf8("Ayrıntılı Finansal Rapor"), &FinansalRaporGoster,
                        t({"KASAHRKT", "CSKART", "BANKHRKA", "CARIHRK", "ALIS", "SATIS"}));
    ReportRegistry::add(QStringLiteral("Gelir-Gider Tablosu"), &GelirGiderGoster,
                        t({"GGHESAP", "MUH2GG", "GGTABLO", "FIS", "FISAYR", "ASATIS"}));
}

} // namespace tornaly::reports
