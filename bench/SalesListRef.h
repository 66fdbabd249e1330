#pragma once
// What the engine's own client reads for "Satış Faturaları Listesi": the
// list's own statement (a branch per document table), each branch cut at a
// page in the list's order and the pages merged; the footer's count and
// sums, each branch summed and the branches added.
#include "report/ListePattern.h"
#include "reports/invoicing/SatFat.h"

#include <QPair>
#include <QString>
#include <QVariantMap>

// The list's statement in its first order, with its values, as the window
// makes it for `sorgu` on `db`.
inline QPair<QString, QVariantMap> SalesListStatement(const tornaly::Db& db, const tornaly::TSorgu& sorgu)
{
    using namespace tornaly::reports;
    SatFatKriter k;
    QString hata;
    SatFatKriterOku(sorgu, &k, &hata);
    SatFatPlanla(db, &k);
    QVariantMap b;
    const QString sql = SatFatSql(k, SatFatSiralamalari(true).first().second, &b);
    return {sql, b};
}

// The engine's own page: each branch of the list's statement cut at a page
// in the list's order, the pages merged and cut again.
inline QString SalesListEnginePage(const QString& liste)
{
    const int order = int(liste.lastIndexOf(QStringLiteral(" ORDER BY ")));
    const QStringList dallar = liste.left(order).split(QStringLiteral("\nUNION ALL\n"));
    const QString sira = QStringLiteral(" ORDER BY CARIKOD, SATIS_NO LIMIT ") +
                         QString::number(tornaly::BoundQueryModel::DefaultPageSize);
    QStringList sayfalar;
    for (int i = 0; i < dallar.size(); ++i)
        sayfalar << QStringLiteral("SELECT * FROM (SELECT * FROM (%1) D%2%3) P%2").arg(dallar.at(i), QString::number(i), sira);
    return QStringLiteral("SELECT * FROM (") + sayfalar.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") T") + sira;
}

// The footer's count and sums: each branch summed, the branches added.
inline QString SalesListEngineTotals(const QString& liste)
{
    QStringList dallar;
    for (const QString& d :
         liste.left(liste.lastIndexOf(QStringLiteral(" ORDER BY "))).split(QStringLiteral("\nUNION ALL\n")))
        dallar << QStringLiteral("SELECT COUNT(*) AS N, SUM(BRUTTUT) AS B, SUM(INDIRIM) AS I, SUM(ARA_TOPLAM) AS A, "
                                 "SUM(KDVTUT) AS K, SUM(NETTUT) AS T FROM (") +
                      d + QStringLiteral(") D");
    return QStringLiteral("SELECT SUM(N), SUM(B), SUM(I), SUM(A), SUM(K), SUM(T) FROM (") +
           dallar.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") X");
}
