// The money format of a working year for the report tests: each case a year
// and how 1234.56 and 0 show in it (whole lira up to 2004, kuruş after).
#pragma once
#include "testsupport/CalismaYili.h"
#include "report/ReportEngine.h"

#include <QStringList>

namespace tornaly::test {

struct ParaYili {
    const char* yil;
    const char* tutar; // 1234.56 as the year shows it
    const char* sifir; // 0
};
inline constexpr ParaYili kParaYillari[] = {{"2004", "1.235", "0"}, {"2026", "1.234,56", "0,00"}};

// The texts of a document's items of a band or element, every page.
inline QStringList OgeMetinleri(const report::Document& d, const QString& ad)
{
    QStringList out;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const report::LayoutItem& it : d.find(p, ad))
            out << it.text;
    return out;
}

// The last text printed that holds `parca`, empty when none does.
inline QString IcerenMetin(const report::Document& d, const QString& parca)
{
    QString son;
    for (int p = 1; p <= d.pageCount(); ++p)
        for (const QString& t : d.texts(p))
            if (t.contains(parca))
                son = t;
    return son;
}

} // namespace tornaly::test
