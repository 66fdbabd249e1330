#include "testsupport/TurkceDenetim.h"

#include "db/StatementWatch.h"

#include <QMutexLocker>
#include <QRegularExpression>

namespace tornaly::test {

namespace {

bool adKolonu(const QString& kolon)
{
    static const QRegularExpression ad(
        QStringLiteral(R"(^(?:\w+\.)?(?:\w*(ADI|ADI_TR|ADI_ING|_AD|UNVAN|UNVANI|BORCLUSU|ISIM|ISMI|SOYAD|SOYADI|SEHIR|_NAME)|\w*ACIKLA\w*|MARKA|MODEL|PA_MODEL|\w*_RENK)$)"),
        QRegularExpression::CaseInsensitiveOption);
    return ad.match(kolon).hasMatch();
}

// Columns whose values are codes kept as typed (digits, Latin capitals).
bool kodKolonu(const QString& kolon)
{
    static const QSet<QString> kodlar{QStringLiteral("KOD"),      QStringLiteral("CARI_KOD"), QStringLiteral("CARIKOD"),
                                     QStringLiteral("STOK_KOD"), QStringLiteral("FRT_KODU"), QStringLiteral("SASE_NO"),
                                     QStringLiteral("PLAKA")};
    return kodlar.contains(kolon.section(QLatin1Char('.'), -1).toUpper());
}

// The ORDER BY list that starts at `bas`: up to the end of its parenthesis
// or of the statement, or a LIMIT, OFFSET, FOR or UNION.
QString siralamaListesi(const QString& s, int bas)
{
    int derinlik = 0;
    int i = bas;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('('))
            ++derinlik;
        else if (c == QLatin1Char(')')) {
            if (derinlik == 0)
                break;
            --derinlik;
        } else if (c == QLatin1Char(';') && derinlik == 0)
            break;
    }
    QString l = s.mid(bas, i - bas);
    static const QRegularExpression son(QStringLiteral(R"(\b(LIMIT|OFFSET|FOR|UNION|FETCH)\b)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const auto m = son.match(l);
    if (m.hasMatch())
        l.truncate(m.capturedStart());
    return l;
}

QStringList ustDuzeydeBol(const QString& l)
{
    QStringList parcalar;
    int derinlik = 0, bas = 0;
    for (int i = 0; i < l.size(); ++i) {
        const QChar c = l.at(i);
        if (c == QLatin1Char('('))
            ++derinlik;
        else if (c == QLatin1Char(')'))
            --derinlik;
        else if (c == QLatin1Char(',') && derinlik == 0) {
            parcalar << l.mid(bas, i - bas);
            bas = i + 1;
        }
    }
    parcalar << l.mid(bas);
    return parcalar;
}

// The item `sira` (from 1) of the select list the ORDER BY at `siralama`
// belongs to (the first SELECT of its own parenthesis, the first of a UNION),
// without its alias; empty when the list cannot be read ("*").
QString secimOgesi(const QString& s, int siralama, int sira)
{
    static const QRegularExpression secim(QStringLiteral(R"(^SELECT\s+(?:DISTINCT\s+)?)"),
                                          QRegularExpression::CaseInsensitiveOption);
    int bas = -1, sonu = -1;
    int derinlik = 0;
    for (int i = siralama - 1; i >= 0; --i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char(')'))
            ++derinlik;
        else if (c == QLatin1Char('(')) {
            if (derinlik == 0)
                break;
            --derinlik;
        } else if (derinlik == 0 && (i == 0 || !s.at(i - 1).isLetterOrNumber())) {
            const auto m = secim.match(s.mid(i, 20));
            if (m.hasMatch()) {
                bas = i;
                sonu = i + m.capturedEnd();
            }
        }
    }
    if (bas < 0)
        return {};
    int i = sonu;
    derinlik = 0;
    static const QRegularExpression from(QStringLiteral(R"(^FROM\b)"), QRegularExpression::CaseInsensitiveOption);
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c == QLatin1Char('('))
            ++derinlik;
        else if (c == QLatin1Char(')'))
            --derinlik;
        else if (derinlik == 0 && !s.at(i - 1).isLetterOrNumber() && from.match(s.mid(i, 5)).hasMatch())
            break;
    }
    const QStringList ogeler = ustDuzeydeBol(s.mid(sonu, i - sonu));
    if (sira < 1 || sira > ogeler.size())
        return {};
    static const QRegularExpression takma(QStringLiteral(R"(\s+(?:AS\s+)?\w+$)"), QRegularExpression::CaseInsensitiveOption);
    QString oge = ogeler.at(sira - 1).simplified();
    if (oge.contains(QLatin1Char(' ')))
        oge.remove(takma);
    return oge;
}

// An expression with its foldings and COALESCE taken off: the column inside.
QString acilmis(QString ifade)
{
    static const QRegularExpression sarili(QStringLiteral(R"(^(?:TR_UPPER|UPPER|TR_LOWER|LOWER|TRIM|COALESCE)\s*\((.*)\)$)"),
                                           QRegularExpression::CaseInsensitiveOption);
    for (auto w = sarili.match(ifade); w.hasMatch(); w = sarili.match(ifade)) {
        const QStringList argumanlar = ustDuzeydeBol(w.captured(1));
        ifade = argumanlar.value(0).trimmed();
    }
    return ifade;
}

} // namespace

QStringList TurkceDisiParcalar(const QString& statement)
{
    QStringList bulunan;
    // A look at the columns a statement gives reads no row: its order is none.
    static const QRegularExpression satirsiz(QStringLiteral(R"(\bLIMIT\s+0\s*;?\s*$)"), QRegularExpression::CaseInsensitiveOption);
    if (satirsiz.match(statement).hasMatch())
        return bulunan;
    static const QRegularExpression siralama(QStringLiteral(R"(\bORDER\s+BY\b)"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression yon(QStringLiteral(R"(\s+(ASC|DESC|NULLS\s+FIRST|NULLS\s+LAST)\b.*$)"),
                                        QRegularExpression::CaseInsensitiveOption);
    for (auto it = siralama.globalMatch(statement); it.hasNext();) {
        const auto m = it.next();
        QStringList ogeler = ustDuzeydeBol(siralamaListesi(statement, m.capturedEnd()));
        // The positions the pager writes after its mark keep the rows of a
        // page stable; they order only rows equal on every key the list shows.
        for (qsizetype i = 0; i < ogeler.size(); ++i)
            if (ogeler.at(i).contains(QStringLiteral("/* TORNALY_PAGE_TIES */"))) {
                ogeler.resize(i);
                break;
            }
        for (const QString& oge : ogeler) {
            if (oge.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
                continue;
            QString ifade = oge.simplified();
            ifade.remove(yon);
            // "ORDER BY 1, 2": the items of the select list they name, each key.
            static const QRegularExpression sira(QStringLiteral(R"(^\d+$)"));
            if (sira.match(ifade).hasMatch()) {
                ifade = secimOgesi(statement, m.capturedStart(), ifade.toInt());
                if (ifade.contains(QStringLiteral("COLLATE"), Qt::CaseInsensitive))
                    continue;
            }
            if (adKolonu(acilmis(ifade)))
                bulunan << QStringLiteral("ORDER BY ") + oge.simplified();
        }
    }
    // A name compared by size with a typed value outside the Turkish order:
    // "X >= :P", "COALESCE(X, '') < :K0" (a page's bound, a "from this name on").
    // Bounded on both sides ("X >= :ALT AND X < :UST") it is a prefix's range,
    // which selects the same names in any order.
    static const QRegularExpression buyukluk(QStringLiteral(R"(([\w.]+|\))\s*(>=|<=|>|<)\s*(?:\w+\s*\(\s*)*[:?])"));
    QStringList alttan, ustten, adaylar;
    for (auto m = buyukluk.globalMatch(statement); m.hasNext();) {
        const auto e = m.next();
        int bas = e.capturedStart(1);
        if (e.captured(1) == QStringLiteral(")")) {
            int derinlik = 0;
            for (; bas >= 0; --bas) {
                if (statement.at(bas) == QLatin1Char(')'))
                    ++derinlik;
                else if (statement.at(bas) == QLatin1Char('(') && --derinlik == 0)
                    break;
            }
            if (bas < 0)
                continue;
            while (bas > 0 && (statement.at(bas - 1).isLetterOrNumber() || statement.at(bas - 1) == QLatin1Char('_')))
                --bas;
        }
        const QString sol = statement.mid(bas, e.capturedEnd(1) - bas).simplified();
        if (!adKolonu(acilmis(sol)))
            continue;
        (e.captured(2).startsWith(QLatin1Char('>')) ? alttan : ustten) << sol;
        adaylar << sol << e.captured(0).simplified();
    }
    for (int i = 0; i + 1 < adaylar.size(); i += 2)
        if (!(alttan.contains(adaylar[i]) && ustten.contains(adaylar[i])))
            bulunan << adaylar[i + 1];
    // A bound pattern not folded: "X LIKE :P", "UPPER(X) LIKE :P", "X ILIKE ...".
    static const QRegularExpression like(QStringLiteral(R"(([\w.]+|\))\s+(?:NOT\s+)?(I?LIKE)\s+(TR_UPPER\s*\()?)"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (auto m = like.globalMatch(statement); m.hasNext();) {
        const auto e = m.next();
        const QString sol = e.captured(1);
        const QString sag = statement.mid(e.capturedEnd()).trimmed();
        const bool ilike = e.captured(2).compare(QStringLiteral("ILIKE"), Qt::CaseInsensitive) == 0;
        const bool katli = !e.captured(3).isEmpty();
        // A bound value, maybe inside calls: ":P", "UPPER(:P)".
        static const QRegularExpression bagliDeger(QStringLiteral(R"(^(?:\w+\s*\(\s*)*[:?])"));
        const bool bagli = bagliDeger.match(sag).hasMatch();
        if (!ilike && !katli && !bagli)
            continue; // a pattern the program wrote
        if (!ilike && sol != QStringLiteral(")") && kodKolonu(sol))
            continue;
        if (!ilike && katli && sol == QStringLiteral(")")) {
            // Folded on both sides when the left one is "TR_UPPER(...)".
            int derinlik = 0, i = e.capturedStart(1);
            for (; i >= 0; --i) {
                if (statement.at(i) == QLatin1Char(')'))
                    ++derinlik;
                else if (statement.at(i) == QLatin1Char('(') && --derinlik == 0)
                    break;
            }
            if (i > 0 && statement.left(i).trimmed().endsWith(QStringLiteral("TR_UPPER"), Qt::CaseInsensitive))
                continue;
        }
        bulunan << (e.captured(0).simplified() + QLatin1Char(' ') + sag.left(20)).simplified();
    }
    return bulunan;
}

TurkceDenetimi::TurkceDenetimi()
{
    WatchStatements([this](const QString& s) {
        const QStringList p = TurkceDisiParcalar(s);
        QMutexLocker l(&m_kilit);
        ++m_bakilan;
        for (const QString& x : p)
            m_bulunan.insert(x + QStringLiteral("  <-  ") + s.simplified());
    });
}

TurkceDenetimi::~TurkceDenetimi()
{
    WatchStatements({});
}

QStringList TurkceDenetimi::bulunanlar() const
{
    QMutexLocker l(&m_kilit);
    QStringList b(m_bulunan.begin(), m_bulunan.end());
    b.sort();
    return b;
}

int TurkceDenetimi::bakilan() const
{
    QMutexLocker l(&m_kilit);
    return m_bakilan;
}

void TurkceDenetimi::temizle()
{
    QMutexLocker l(&m_kilit);
    m_bulunan.clear();
    m_bakilan = 0;
}

} // namespace tornaly::test
