/*
 * Reads dealer stock, central stock and a dealer's open order lines from a central database,
 * returning each row as a map of column name to value. MerkezStokKaynagiAc picks the source: the
 * factory stored through SetMerkezStokFabrikasi when one is set, otherwise MerkezVeritabani over
 * the given Db. YazilanDesen prepares typed text for the LIKE filters, and BayiMiktarMetni turns
 * the quantities of the dealer query back into text.
 */
#include "stock/central/MerkezStok.h"
#include "util/Teshis.h"

#include "sql/SqlHelpers.h"

#include <QSqlRecord>
#include "services/ProgramHooks.h"

namespace tornaly::stock {

namespace {

// Column names are upper-cased, so the keys are the same whether the database reports them in
// upper or lower case.
QList<QVariantMap> satirlar(Query& q)
{
    QList<QVariantMap> out;
    while (q.next()) {
        const QSqlRecord r = q.record();
        QVariantMap m;
        // PostgreSQL names its columns in lower case: the rows carry the
        // names as the callers spell them.
        for (int i = 0; i < r.count(); ++i)
            m.insert(r.fieldName(i).toUpper(), q.value(i));
        out << m;
    }
    return out;
}

class MerkezVeritabani : public MerkezStokKaynagi {
public:
    explicit MerkezVeritabani(const Db& db) : m_db(db) {}

    // Stock not flagged idle (ATIL other than 'E', with NULL counted as 'H') hides its count. A
    // positive MIKTAR becomes MiktarVar and anything else becomes MiktarYok; only idle stock shows
    // its real quantity. For example, a non-idle 7 comes back as MiktarVar, which BayiMiktarMetni
    // shows as 'Var'. Both constants are written into the SQL as whole numbers.
    QList<QVariantMap> bayiStoklari(const BayiStokSorgusu& s) override
    {
        QString sql = QStringLiteral(
            "SELECT BS.SER_KOD, BS.STOK_KOD, SS.STOK_ADI_TR, SS.SAT_FYT_TL, BS.ATILSTK_ISK, "
            "CASE WHEN COALESCE(BS.ATIL,'H')='E' THEN BS.MIKTAR WHEN BS.MIKTAR>0 THEN %1 ELSE %2 END AS MIKTAR, "
            "BS.UPTRH, BS.ATIL FROM SERSTK BS LEFT OUTER JOIN MRK_STOK SS ON (BS.STOK_KOD=SS.STOK_KOD_NO) WHERE 1=1")
                          .arg(MiktarVar, 0, 'f', 0)
                          .arg(MiktarYok, 0, 'f', 0);
        QVariantMap b;
        // Filters follow 'WHERE 1=1', so each one is appended as ' AND …' whichever of them apply.
        if (!s.bayiKod.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND BS.SER_KOD=:BAYI");
            b.insert(QStringLiteral("BAYI"), s.bayiKod.trimmed());
        }
        // A name search is case-insensitive through the dialect and matches anywhere in the name.
        // A code search uses the escaped text as its whole pattern, so it matches partially only
        // when the clerk types '%' wildcards.
        if (s.adaGore && !s.parcaAdi.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND ") + m_db.dialect().ciLike(QStringLiteral("SS.STOK_ADI_TR"), QStringLiteral(":AD"));
            b.insert(QStringLiteral("AD"), QLatin1Char('%') + YazilanDesen(s.parcaAdi.trimmed()) + QLatin1Char('%'));
        } else if (!s.adaGore && !s.parcaKod.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND BS.STOK_KOD LIKE :PARCA ESCAPE '\\'");
            b.insert(QStringLiteral("PARCA"), YazilanDesen(s.parcaKod.trimmed()));
        }
        if (s.yalnizAtil)
            sql += QStringLiteral(" AND BS.ATIL='E'");
        sql += s.bayiSirasi ? QStringLiteral(" ORDER BY BS.SER_KOD, BS.STOK_KOD")
                            : QStringLiteral(" ORDER BY BS.STOK_KOD, BS.SER_KOD");
        sql += QStringLiteral(" LIMIT %1").arg(BayiStokSiniri);
        SorguMetniniGoster(1, sql, b); // the "D" start parameter
        Query q(m_db, sql);
        q.bindAll(b).exec();
        return satirlar(q);
    }

    // Always returns exactly one row. An unknown code still yields the code, a NULL name and
    // price, and ACIKLAMA 'Yok'. A found item gets 'Var' only when MIKTAR > 0; the count itself is
    // not returned. SYSDATE is the server time read before the query.
    QList<QVariantMap> merkezStoku(const QString& stokKod) override
    {
        const QDateTime simdi = ServerNow(m_db);
        Query q(m_db, QStringLiteral("SELECT STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, MIKTAR FROM MRK_STOK "
                                     "WHERE STOK_KOD_NO=:K"));
        q.bind(QStringLiteral("K"), stokKod.trimmed()).exec();
        QVariantMap m;
        m.insert(QStringLiteral("STOK_KOD_NO"), stokKod.trimmed());
        m.insert(QStringLiteral("STOK_ADI"), QVariant());
        m.insert(QStringLiteral("SAT_SKFYT_TL"), QVariant());
        m.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("Yok"));
        if (q.next()) {
            m.insert(QStringLiteral("STOK_ADI"), q.value(QStringLiteral("STOK_ADI_TR")));
            m.insert(QStringLiteral("SAT_SKFYT_TL"), q.value(QStringLiteral("SAT_FYT_TL")));
            if (q.num(QStringLiteral("MIKTAR")) > 0)
                m.insert(QStringLiteral("ACIKLAMA"), QStringLiteral("Var"));
        }
        m.insert(QStringLiteral("SYSDATE"), simdi);
        return {m};
    }

    QList<QVariantMap> siparisKalanlari(const QString& bayiKod) override
    {
        const QDateTime simdi = ServerNow(m_db);
        // Only lines with quantity left are listed, meaning SIP_MIK − SEV_MIK > 0 with NULLs
        // counted as 0.
        Query q(m_db, QStringLiteral(
                          "SELECT MSIP_NO, MSIRA_NO, SIP_TARIH, SIP_SEKLI, STOK_KOD, STOK_ADI, SIP_MIK, SIP_FIYAT, "
                          "SEV_MIK, COALESCE(SIP_MIK,0)-COALESCE(SEV_MIK,0) AS SIP_KALAN, SEV_EDILECEK, TERMIN_TRH, "
                          "ACIKLAMA, GUNCELLEME, COALESCE(SIP_MIK,0)*COALESCE(SIP_FIYAT,0) AS SIP_TUTAR FROM MRK_YPBO "
                          "WHERE BAYI_KOD=:B AND COALESCE(SIP_MIK,0)-COALESCE(SEV_MIK,0)>0 ORDER BY MSIP_NO, MSIRA_NO"));
        q.bind(QStringLiteral("B"), bayiKod).exec();
        QList<QVariantMap> out = satirlar(q);
        // GUNCELLEME is replaced by GUN_DK, the whole minutes from it to server time. An update
        // 125 seconds before now gives 2; an invalid time gives NULL.
        for (QVariantMap& m : out) {
            const QDateTime g = Query::toDateTime(m.take(QStringLiteral("GUNCELLEME")));
            m.insert(QStringLiteral("GUN_DK"), g.isValid() ? int(g.secsTo(simdi) / 60) : QVariant());
        }
        return out;
    }

private:
    Db m_db;
};

MerkezStokFabrikasi& fabrika()
{
    // The reference is bound once, on first use, to the hook's storage. SetMerkezStokFabrikasi
    // assigns into it, and MerkezStokKaynagiAc tests whether it is set.
    static MerkezStokFabrikasi& f = NewProgramHook<MerkezStokFabrikasi>();
    return f;
}

} // namespace

// At or above MiktarVar reads 'Var', and at or below MiktarYok reads 'Yok'. A value in between is
// a real quantity in Turkish format: whole numbers get no decimals and others get two, so 3 gives
// '3' and 2.5 gives '2,50'.
QString BayiMiktarMetni(const QVariant& miktar)
{
    const double m = miktar.toDouble();
    if (m >= MiktarVar)
        return QStringLiteral("Var");
    if (m <= MiktarYok)
        return QStringLiteral("Yok");
    return QLocale(QLocale::Turkish).toString(m, 'f', m == qRound64(m) ? 0 : 2);
}

std::unique_ptr<MerkezStokKaynagi> MerkezStokVeritabani(const Db& central)
{
    return std::make_unique<MerkezVeritabani>(central);
}

void SetMerkezStokFabrikasi(MerkezStokFabrikasi f) { fabrika() = std::move(f); }

std::unique_ptr<MerkezStokKaynagi> MerkezStokKaynagiAc(const Db& central)
{
    return fabrika() ? fabrika()(central) : MerkezStokVeritabani(central);
}

// A backslash goes before each '\' and '_' so they match literally under ESCAPE '\'. '%' is left
// alone and stays a wildcard. For example, 'A_1' becomes 'A\_1'.
QString YazilanDesen(const QString& typed)
{
    QString out;
    out.reserve(typed.size() + 4);
    for (const QChar c : typed) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('_'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace tornaly::stock
