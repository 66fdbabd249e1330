#include "workshop/planning/StolGrafik.h"
#include "util/GunSiniri.h"

#include "util/Utf8.h"

#include <QApplication>
#include <QPalette>
#include <QSet>

namespace tornaly::workshop {

namespace {
using text::S;

// Progress bars of the tick carry this prefix so that the next tick finds them.
bool stolIlerlemeCubugu(const GanttCubuk& c) { return c.etiket.startsWith(S("KALAN SÜRE:")); }
} // namespace

QString StolGrafikStollari() { return QStringLiteral("SELECT STOLKOD FROM STOL ORDER BY STOLKOD"); }

QString StolGrafikIsleri()
{
    return QStringLiteral("SELECT P.STOLKOD, P.ISEMRINO, P.BASTRH, P.TAHBIT, P.TAHSURE, I.PLAKA_NO, C.CARI_KOD, "
                               "C.FIRMA_ADI FROM IEPMEK P LEFT OUTER JOIN ISEMRI I ON (I.IS_EMRI_NO = P.ISEMRINO) "
                               "LEFT OUTER JOIN CARI C ON (C.CARI_KOD = I.CARI_KOD) WHERE P.BITRH IS NULL "
                               "AND P.BASTRH >= :D1 AND P.BASTRH < :D2 ORDER BY P.STOLKOD, P.BASTRH");
}

QList<StolGrafikSatiri> StolGrafikOku(const Db& db, const QDate& gun)
{
    QList<StolGrafikSatiri> tablo;
    QStringList stollar;
    {
        Query q(db, StolGrafikStollari());
        q.exec();
        while (q.next())
            stollar << q.text(0).trimmed();
    }
    // The day's jobs in the statement's order (by stall and start), and where
    // each stall's run of them lies.
    QList<StolGrafikSatiri> isler;
    QHash<QString, std::pair<qsizetype, qsizetype>> yerler;
    Query q(db, StolGrafikIsleri());
    q.bind(QStringLiteral("D1"), QDateTime(gun, QTime(0, 0)))
        .bind(QStringLiteral("D2"), GunSonuSiniri(gun))
        .exec();
    // A day's jobs start and end at a few moments only: each moment becomes a
    // local QDateTime once (its time zone look-up costs more than the row).
    QHash<qint64, QDateTime> anlar;
    const auto an = [&](int kolon) {
        qint32 gunNo = 0, ms = 0;
        const Query::StampKind tur = q.stamp(kolon, &gunNo, &ms);
        if (tur == Query::StampKind::None)
            return Query::toDateTime(q.value(kolon));
        const qint64 anahtar = qint64(gunNo) * 86400000 + ms;
        auto it = anlar.constFind(anahtar);
        if (it == anlar.cend())
            it = anlar.insert(anahtar, QDateTime(QDate::fromJulianDay(gunNo), QTime::fromMSecsSinceStartOfDay(ms)));
        return it.value();
    };
    // A text cell as the chart shows it; an empty one (a job without its work
    // order or customer) makes no string.
    const auto metin = [&](int kolon) {
        Query::Cell h;
        if (q.cell(kolon, &h)) {
            if (h.kind == Query::Cell::Kind::Null)
                return QString();
            if (h.kind == Query::Cell::Kind::Text)
                return QString::fromUtf8(h.utf8).trimmed();
        }
        return q.text(kolon).trimmed();
    };
    QString stol;
    while (q.next()) {
        // Texts straight from the client, without a QVariant each; a stall's
        // code is made once for its run of rows.
        const QByteArrayView kod = q.utf8(0);
        if (kod.isNull() || stol.isEmpty() || !QAnyStringView::equal(QUtf8StringView(kod), stol)) {
            const QString t = q.text(0).trimmed();
            if (t != stol || !yerler.contains(t)) {
                stol = t;
                yerler.insert(stol, {isler.size(), isler.size()});
            }
        }
        StolGrafikSatiri s;
        s.STOLKOD = stol;
        s.ISEMRINO = metin(1);
        s.BAS = an(2);
        s.BIT = an(3);
        s.TAHSURE = q.value(4).toDouble();
        s.PLAKA = metin(5);
        s.CARI_KOD = metin(6);
        s.CARIAD = metin(7);
        s.ARTANZAMAN = s.BAS;
        isler.append(std::move(s));
        yerler[stol].second = isler.size();
    }
    int k = 0;
    tablo.reserve(stollar.size() + isler.size());
    for (const QString& kodu : std::as_const(stollar)) {
        // Each stall's rows move into the table: they are read once.
        if (const auto it = yerler.constFind(kodu); it != yerler.cend()) {
            for (qsizetype i = it->first; i < it->second; ++i) {
                isler[i].GANUM = k;
                tablo.append(std::move(isler[i]));
            }
        } else {
            StolGrafikSatiri s;
            s.STOLKOD = kodu;
            s.GANUM = k;
            s.ISEMRINO = S("İŞ EMRİ YOK");
            s.BAS = s.BIT = s.ARTANZAMAN = QDateTime(gun, QTime(8, 0));
            s.PLAKA = s.CARI_KOD = s.CARIAD = S("TÜM GÜN BOŞ");
            tablo << s;
        }
        k += 2;
    }
    return tablo;
}

QString KalanSureMetni(const QDateTime& simdi, const QDateTime& bit)
{
    const qint64 dakika = std::max<qint64>(0, simdi.secsTo(bit) / 60);
    return S("KALAN SÜRE: %1 SAAT :%2 DAKİKA ").arg(dakika / 60).arg(dakika % 60, 2, 10, QLatin1Char('0'));
}

QList<GanttCubuk> StolGrafikCiz(QList<StolGrafikSatiri>& tablo, const QDate& gun, const QDateTime& simdi)
{
    QList<GanttCubuk> c;
    const QDateTime sekiz(gun, QTime(8, 0)), yirmi(gun, QTime(20, 0));
    const QColor dugme = QApplication::palette().color(QPalette::Button);
    // The day bars lie under the jobs, so they come first.
    QSet<int> gunCizildi;
    for (const StolGrafikSatiri& s : std::as_const(tablo))
        if (!gunCizildi.contains(s.GANUM)) {
            gunCizildi.insert(s.GANUM);
            c << GanttCubuk{s.GANUM, sekiz, yirmi, kGunRengi, S("S:") + s.STOLKOD};
            c << GanttCubuk{s.GANUM + 1, sekiz, yirmi, dugme, S("S:") + s.STOLKOD};
        }
    for (StolGrafikSatiri& s : tablo) {
        c << GanttCubuk{s.GANUM + 1, s.BAS, s.BIT, kIsRengi, s.ISEMRINO};
        if (simdi > s.BIT)
            c << GanttCubuk{s.GANUM, s.BAS, s.BIT, QColor(Qt::green), s.PLAKA};
        else if (simdi < s.BIT)
            c << GanttCubuk{s.GANUM, s.BAS, s.BIT, QColor(Qt::red), s.PLAKA};
        if (s.BAS <= simdi && simdi <= s.BIT)
            s.ARTANZAMAN = simdi;
    }
    return c;
}

void StolGrafikTik(QList<StolGrafikSatiri>& tablo, QList<GanttCubuk>& cubuklar, const QDateTime& simdi)
{
    for (StolGrafikSatiri& s : tablo) {
        if (!(s.BAS <= simdi && simdi <= s.BIT))
            continue;
        cubuklar.removeIf([&](const GanttCubuk& c) { return c.satir == s.GANUM && c.bas == s.BAS && stolIlerlemeCubugu(c); });
        cubuklar << GanttCubuk{s.GANUM, s.BAS, s.ARTANZAMAN, QColor(Qt::green),
                               KalanSureMetni(s.ARTANZAMAN, s.BIT) + s.CARIAD + QLatin1Char(' ') + s.PLAKA};
        s.ARTANZAMAN = s.ARTANZAMAN.addSecs(60);
    }
}

} // namespace tornaly::workshop
