/*
 * Builds and runs the SQL that the document editors use to search their lines, over STOK for parts
 * or FRT for labour. AramaSorgusu chooses the conditions for the mode (code, name or barcode) and
 * binds the trimmed text as LIKE patterns, escaped so that it is taken literally. It then adds the
 * caller's extra condition and its values, an ordering and a row limit. KodAdAra runs that
 * statement and returns each row as a map keyed by the names that kolonAdi derives from the same
 * column list the SELECT used.
 */
#include "stock/search/KodAdArama.h"

#include "db/Dialect.h"

#include <QRegularExpression>

namespace tornaly::stock {

QString KodKolonu(AramaKaynagi kaynak)
{
    return kaynak == AramaKaynagi::Parca ? QStringLiteral("STOK_KOD_NO") : QStringLiteral("FRT_KODU");
}

QString AdKolonu(AramaKaynagi kaynak)
{
    return kaynak == AramaKaynagi::Parca ? QStringLiteral("STOK_ADI_TR") : QStringLiteral("FRT_ADI");
}

namespace {

// Parts lead with STOK_NO, then code and name; labour has no number and starts at its code.
QStringList temelKolonlar(AramaKaynagi kaynak)
{
    if (kaynak == AramaKaynagi::Parca)
        return {QStringLiteral("STOK_NO"), KodKolonu(kaynak), AdKolonu(kaynak)};
    return {KodKolonu(kaynak), AdKolonu(kaynak)};
}

// The name a result column is read under: the alias after AS, else the column.
QString kolonAdi(const QString& ifade)
{
    // Example: "S.SAT_FYT_TL AS fiyat" gives "FIYAT", "S.SAT_FYT_TL" gives "SAT_FYT_TL"; names are
    // upper-cased so they match the keys read back by KodAdAra.
    static const QRegularExpression as(QStringLiteral("\\s+AS\\s+(\\w+)\\s*$"), QRegularExpression::CaseInsensitiveOption);
    const auto m = as.match(ifade);
    if (m.hasMatch())
        return m.captured(1).toUpper();
    QString k = ifade.trimmed();
    const int nokta = k.lastIndexOf(QLatin1Char('.'));
    return (nokta >= 0 ? k.mid(nokta + 1) : k).toUpper();
}

} // namespace

SqlText AramaSorgusu(const Dialect& d, const AramaIstegi& istek)
{
    const QString tablo = istek.kaynak == AramaKaynagi::Parca ? QStringLiteral("STOK") : QStringLiteral("FRT");
    const QString kod = KodKolonu(istek.kaynak);
    const QString ad = AdKolonu(istek.kaynak);
    SqlText s;
    // "WHERE 1=1" lets every later condition, the caller's included, start with AND.
    s.lines << QStringLiteral("SELECT ") + (temelKolonlar(istek.kaynak) + istek.ekKolonlar).join(QStringLiteral(", "))
            << QStringLiteral("FROM ") + tablo << QStringLiteral("WHERE 1=1");
    const QString t = istek.metin.trimmed();
    QString siralama = kod;
    switch (istek.mod) {
    case AramaModu::Kod:
        // The parts counter's mode: ARANAN matches the text anywhere in the code, and ARANAN_BAS
        // finds the cards whose code starts with it, bringing in the codes those cards name as
        // their old part number; for "AB" the binds are "%AB%" and "AB%".
        if (!t.isEmpty() && istek.kaynak == AramaKaynagi::Parca && istek.parcaTeslimKodu) {
            s.lines << QStringLiteral("AND (%1 OR STOK_KOD_NO IN (SELECT O.ESKI_PART_NO FROM STOK O WHERE %2))")
                           .arg(d.ciLike(kod, QStringLiteral("ARANAN")),
                                d.ciLike(QStringLiteral("O.STOK_KOD_NO"), QStringLiteral("ARANAN_BAS")));
            s.binds.insert(QStringLiteral("ARANAN"), QLatin1Char('%') + Dialect::escapeLike(t) + QLatin1Char('%'));
            s.binds.insert(QStringLiteral("ARANAN_BAS"), Dialect::escapeLike(t) + QLatin1Char('%'));
        } else if (!t.isEmpty()) {
            QString kosul = d.ciLike(kod, QStringLiteral("ARANAN"));
            // A part is also found by its old part number, and the card named
            // as the old part number of a part found comes along.
            if (istek.kaynak == AramaKaynagi::Parca)
                kosul = QStringLiteral("(%1 OR %2 OR STOK_KOD_NO IN (SELECT O.ESKI_PART_NO FROM STOK O WHERE %3))")
                            .arg(kosul, d.ciLike(QStringLiteral("ESKI_PART_NO"), QStringLiteral("ARANAN")),
                                 d.ciLike(QStringLiteral("O.STOK_KOD_NO"), QStringLiteral("ARANAN")));
            s.lines << QStringLiteral("AND ") + kosul;
            // With kodIcinde off, "p-1" binds "p-1%" (starts with); with it on, "%p-1%". Code, old
            // part number and subquery all share this one pattern.
            s.binds.insert(QStringLiteral("ARANAN"), (istek.kodIcinde ? QStringLiteral("%") : QString()) +
                                                          Dialect::escapeLike(t) + QLatin1Char('%'));
        }
        break;
    case AramaModu::Ad:
        if (!t.isEmpty()) {
            s.lines << QStringLiteral("AND ") + d.ciLike(ad, QStringLiteral("ARANAN"));
            // adBasta binds "t%" instead of "%t%".
            s.binds.insert(QStringLiteral("ARANAN"), (istek.adBasta ? QString() : QStringLiteral("%")) +
                                                          Dialect::escapeLike(t) + QLatin1Char('%'));
        }
        // Names in the Turkish alphabet.
        siralama = d.turkishOrderExpr(ad);
        break;
    case AramaModu::Barkod:
        // Labour has no barcode: its barcode search is the exact code.
        s.lines << (istek.kaynak == AramaKaynagi::Parca ? QStringLiteral("AND BARKOD = :ARANAN")
                                                         : QStringLiteral("AND ") + kod + QStringLiteral(" = :ARANAN"));
        // The text is bound as it is, even when empty.
        s.binds.insert(QStringLiteral("ARANAN"), t);
        break;
    }
    // The caller's binds are inserted after the search's own, so a key named ARANAN or ARANAN_BAS
    // would replace the search text.
    if (!istek.ekKosul.isEmpty()) {
        s.lines << istek.ekKosul;
        for (auto it = istek.ekDegerler.cbegin(); it != istek.ekDegerler.cend(); ++it)
            s.binds.insert(it.key(), it.value());
    }
    // One labour code may stand once per model: the model orders them.
    s.lines << QStringLiteral("ORDER BY ") + siralama + (siralama == kod ? QString() : QStringLiteral(", ") + kod)
                   + (istek.kaynak == AramaKaynagi::Iscilik ? QStringLiteral(", MODEL_KODU") : QString());
    // A limit of zero or below reads every row.
    if (istek.sinir > 0)
        s.lines << QStringLiteral("LIMIT ") + QString::number(istek.sinir);
    return s;
}

QList<QVariantMap> KodAdAra(const Db& db, const AramaIstegi& istek)
{
    const SqlText s = AramaSorgusu(db.dialect(), istek);
    QStringList adlar;
    // Names are taken from the same list the SELECT was built from, so each map holds every
    // column, null ones included.
    for (const QString& k : temelKolonlar(istek.kaynak) + istek.ekKolonlar)
        adlar << kolonAdi(k);
    Query q(db, s.text());
    q.bindAll(s.binds).exec();
    QList<QVariantMap> satirlar;
    while (q.next()) {
        QVariantMap m;
        for (const QString& a : adlar)
            m.insert(a, q.value(a));
        satirlar << m;
    }
    return satirlar;
}

} // namespace tornaly::stock
