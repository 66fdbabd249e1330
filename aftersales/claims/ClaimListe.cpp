/*
 * Builds the claim list's SQL from a filter and an optional search, and lists a work order's claim
 * numbers. The WHERE fragments and their named bind values are kept in separate members, filter
 * and search, so that sql() and binds() always agree. filtrele and filtreKaldir reset both parts,
 * while araClaimNo and araIsemri replace only the search part, so a search has to follow the
 * filter. captions() gives the grid headings in sql()'s column order.
 */
#include "aftersales/claims/ClaimListe.h"
#include "util/GunSiniri.h"

namespace tornaly::aftersales {

void ClaimListeSorgu::filtrele(const ClaimListeFiltre& f)
{
    // Every filter call starts from scratch, so an earlier search is dropped and has to be run
    // again.
    m_filtre.clear();
    m_filtreBinds.clear();
    m_arama.clear();
    m_aramaBinds.clear();
    switch (f.durum) {
    case ClaimListeFiltre::Onaylandi: m_filtre += QStringLiteral(" AND (CL_DURUM='O')"); break;
    case ClaimListeFiltre::Red: m_filtre += QStringLiteral(" AND (CL_DURUM='R')"); break;
    case ClaimListeFiltre::OnayBekliyor: m_filtre += QStringLiteral(" AND (CL_DURUM='B')"); break;
    case ClaimListeFiltre::Gonderilmedi: m_filtre += QStringLiteral(" AND (CL_DURUM IS NULL)"); break;
    case ClaimListeFiltre::Tumu: break;
    }
    if (f.fatura == ClaimListeFiltre::Faturalanmayanlar)
        m_filtre += QStringLiteral(" AND (CL_FATURA='H')");
    else if (f.fatura == ClaimListeFiltre::Faturalananlar)
        m_filtre += QStringLiteral(" AND (CL_FATURA='E')");
    // Both bounds test one column: the delivery date when teslimTarihi is set, else the repair
    // date. An invalid bound, or one on or before 9 April 1900, adds no condition and leaves that
    // side open.
    const QString col = f.teslimTarihi ? QStringLiteral("CL_TESLIMTRH") : QStringLiteral("CL_TAMIRTRH");
    // Both bounds take whole days: the end bound runs to the start of the next day.
    if (f.trh1.isValid() && f.trh1 > QDate(1900, 4, 9)) {
        m_filtre += QStringLiteral(" AND %1>=:trh1").arg(col);
        m_filtreBinds.insert(QStringLiteral("trh1"), f.trh1.startOfDay());
    }
    if (f.trh2.isValid() && f.trh2 > QDate(1900, 4, 9)) {
        m_filtre += QStringLiteral(" AND %1<:trh2").arg(col);
        m_filtreBinds.insert(QStringLiteral("trh2"), GunSonuSiniri(f.trh2));
    }
}

void ClaimListeSorgu::filtreKaldir()
{
    m_filtre.clear();
    m_filtreBinds.clear();
    m_arama.clear();
    m_aramaBinds.clear();
}

void ClaimListeSorgu::araClaimNo(const QString& text)
{
    // A blank text keeps whatever search was set before.
    if (text.trimmed().isEmpty())
        return;
    bool ok = false;
    // Text that doesn't parse binds -1.0 instead of failing, so for example "12A" searches for
    // claim number -1.
    const double no = text.trimmed().toDouble(&ok);
    m_arama = QStringLiteral(" AND CL_CLAIMNO=:no");
    m_aramaBinds = {{QStringLiteral("no"), ok ? QVariant(no) : QVariant(-1.0)}};
}

void ClaimListeSorgu::araIsemri(const QString& text)
{
    if (text.trimmed().isEmpty())
        return;
    m_arama = QStringLiteral(" AND CL_ISEMRI=:no");
    m_aramaBinds = {{QStringLiteral("no"), text.trimmed()}};
}

QString ClaimListeSorgu::sql() const
{
    // The constant 1=1 lets every fragment begin with AND. Filter conditions come first, then the
    // search, and the newest claim is listed first.
    return QStringLiteral("SELECT CL_CLAIMNO,CL_SAYFA,CL_ISEMRI,CL_TAMIRTRH,CL_TESLIMTRH,CL_SASE,CL_CARI,CL_PLAKA,CL_KM,"
                          "CL_ARACTIP,CL_DISSNO,CL_GARTIP,CL_ONAY,CL_FATURA,CL_DURUM,CL_GONTRH,CL_DONUSTRH,CL_ACIKLA "
                          "FROM CLAIMM WHERE 1=1")
        + m_filtre + m_arama + QStringLiteral(" ORDER BY CL_CLAIMNO DESC");
}

QVariantMap ClaimListeSorgu::binds() const
{
    // Search binds are added over the filter binds. Their names ("no" against "trh1" and "trh2")
    // never clash.
    QVariantMap b = m_filtreBinds;
    for (auto it = m_aramaBinds.cbegin(); it != m_aramaBinds.cend(); ++it)
        b.insert(it.key(), it.value());
    return b;
}

QStringList ClaimListeSorgu::captions()
{
    // One caption per sql() column, 18 of each, matched by position.
    return {QStringLiteral("TalepNo"), QStringLiteral("Sayfa"),     QStringLiteral("İşemri"),
            QStringLiteral("TamirTrh"), QStringLiteral("TeslimTrh"), QStringLiteral("Şase"),
            QStringLiteral("CariKod"),  QStringLiteral("Plaka"),     QStringLiteral("Km"),
            QStringLiteral("AraçTip"),  QStringLiteral("DISS BA-ID NO"), QStringLiteral("GrnTip"),
            QStringLiteral("Ser.Onay"), QStringLiteral("Faturalandı"), QStringLiteral("Durum"),
            QStringLiteral("GönTrh"),   QStringLiteral("DönüşTrh"),  QStringLiteral("Açıklama")};
}

std::vector<double> IsemriClaimleri(const Db& db, const QString& isemri)
{
    std::vector<double> out;
    Query q(db, QStringLiteral("SELECT CL_CLAIMNO FROM CLAIMM WHERE CL_ISEMRI = :IE ORDER BY CL_CLAIMNO"));
    q.bind(QStringLiteral("IE"), isemri).exec();
    while (q.next())
        out.push_back(q.value(0).toDouble());
    return out;
}

} // namespace tornaly::aftersales
