/*
 * Turns the grid's search and filter input into SQL conditions with bound values. AramaTuruBelirle
 * classifies a column as a number, a date or text. That kind decides which operators
 * FiltreIslecleri offers and how typed values are parsed: numbers through ParseMoney, dates
 * through AramaTarihi. AramaKosuluOlustur builds the one-column quick search, and
 * FiltreKosullariOlustur joins many filter conditions with AND. Both write into the SQL text only
 * column names that pass the same identifier pattern, pass every value as a named parameter, and
 * report bad input in hata instead of producing a condition.
 */
#include "browse/BrowseRules.h"
#include "util/GunSiniri.h"

#include "context/User.h"
#include "money/Money.h"

#include <QDateTime>
#include <QRegularExpression>

namespace tornaly {

AramaTuru AramaTuruBelirle(QMetaType::Type type, const QVariant& ornek)
{
    // Declared numeric and date types map directly, and any type not listed falls to Metin.
    switch (type) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Double:
    case QMetaType::Float:
        return AramaTuru::Sayisal;
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime:
        return AramaTuru::Tarih;
    case QMetaType::QString: {
        // A computed column has no declared type: its value tells.
        if (ornek.typeId() == QMetaType::QDateTime || ornek.typeId() == QMetaType::QDate)
            return AramaTuru::Tarih;
        if (ornek.typeId() == QMetaType::Double || ornek.typeId() == QMetaType::Int
            || ornek.typeId() == QMetaType::LongLong)
            return AramaTuru::Sayisal;
        return AramaTuru::Metin;
    }
    default:
        return AramaTuru::Metin;
    }
}

QDateTime AramaTarihi(const QString& text)
{
    const QString t = text.trimmed();
    // Formats are tried in order and the first that parses wins. For each format a date-time is
    // tried first, then a bare date taken at the start of its day, so "5.3.2024" becomes 5 March
    // 2024 at 00:00.
    for (const char* f : {"dd.MM.yyyy HH:mm", "d.M.yyyy HH:mm", "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy", "d.M.yy",
                          "yyyy-MM-dd HH:mm", "yyyy-MM-dd"}) {
        const QString fmt = QString::fromLatin1(f);
        QDateTime dt = QDateTime::fromString(t, fmt);
        if (!dt.isValid()) {
            const QDate d = QDate::fromString(t, fmt);
            if (d.isValid())
                dt = d.startOfDay();
        }
        if (dt.isValid()) {
            // Qt reads a two-digit year into 1900–1999, and years before 1950 move forward a
            // century. So "05.03.24" gives 2024, while "05.03.75" stays 1975.
            if (fmt.contains(QLatin1String("yy")) && !fmt.contains(QLatin1String("yyyy")) && dt.date().year() < 1950)
                dt = dt.addYears(100);
            return dt;
        }
    }
    // Empty or unmatched text gives an invalid QDateTime, which callers test with isValid.
    return {};
}

AramaKosulu AramaKosuluOlustur(const Dialect& dialect, AramaTuru tur, const QString& kolon, const QString& aranan)
{
    AramaKosulu k;
    // Only a bare name or table.name is accepted, because kolon is written into the SQL text
    // itself while the value always goes through :ARANAN.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    if (!column.match(kolon).hasMatch()) {
        k.hata = QStringLiteral("Arama yapılacak alan seçilmemiş.");
        return k;
    }
    const QString text = aranan.trimmed();
    switch (tur) {
    case AramaTuru::Sayisal: {
        double v = 0;
        // An empty number is allowed; v stays 0, so the search runs from 0 upward.
        if (!text.isEmpty() && !ParseMoney(text, &v)) {
            k.hata = QStringLiteral("Aranan değer sayı olmalıdır. Lütfen geçerli bir sayı giriniz.");
            return k;
        }
        // Quick search on numbers and dates is a lower bound, not equality: "100" lists rows whose
        // column is 100 or more.
        k.kosul = QStringLiteral(" AND %1>=:ARANAN").arg(kolon);
        k.binds.insert(QStringLiteral("ARANAN"), v);
        return k;
    }
    case AramaTuru::Tarih: {
        if (text.isEmpty()) {
            // An empty date lists every row that has a date.
            k.kosul = QStringLiteral(" AND %1 IS NOT NULL").arg(kolon);
            return k;
        }
        const QDateTime dt = AramaTarihi(text);
        if (!dt.isValid()) {
            k.hata = QStringLiteral("Aranan değer tarih olmalıdır. Lütfen tarihi gg.aa.yyyy biçiminde giriniz.");
            return k;
        }
        k.kosul = QStringLiteral(" AND %1>=:ARANAN").arg(kolon);
        k.binds.insert(QStringLiteral("ARANAN"), dt);
        return k;
    }
    case AramaTuru::Metin:
        // The column is cast to text so that numbers and dates can also go through the dialect's
        // LIKE. The value, untrimmed, is passed through Dialect::escapeLike and wrapped in %, so
        // it may match anywhere in the text.
        k.kosul = QStringLiteral(" AND ")
                  + dialect.ciLike(QStringLiteral("CAST(%1 AS VARCHAR(255))").arg(kolon), QStringLiteral(":ARANAN"));
        k.binds.insert(QStringLiteral("ARANAN"),
                       QLatin1Char('%') + Dialect::escapeLike(aranan) + QLatin1Char('%'));
        return k;
    case AramaTuru::Yok:
        break;
    }
    // Yok, or any value outside the enum, ends here as an unselected field.
    k.hata = QStringLiteral("Arama yapılacak alan seçilmemiş.");
    return k;
}

BrowseKomutlari BrowseKomutlariniBelirle(int mode, const QString& hak)
{
    BrowseKomutlari k;
    k.acilir = RightOpens(hak);
    // Mode 2 reports the same tag as mode 1; every other mode keeps its own number.
    k.tag = mode == 2 ? 1 : mode;
    k.yeni = RightAdds(hak);
    k.duzenle = RightChanges(hak);
    k.sil = RightDeletes(hak);
    switch (mode) {
    case 0:
        break;
    case 1:
        k.secGorunur = k.secEtkin = true;
        break;
    case 2:
        k.secGorunur = k.secEtkin = true;
        // Mode 2 allows choosing but takes away adding and editing, whatever the rights say.
        k.yeni = k.duzenle = false;
        break;
    case 5:
        // Mode 5 shows the choose command but disables it, and puts focus on the search.
        k.secGorunur = true;
        k.secEtkin = false;
        k.aramaOdak = true;
        break;
    default:
        // Other positive modes, such as 3, show and enable choosing; negative modes turn both
        // flags off.
        k.secGorunur = k.secEtkin = mode > 0;
        break;
    }
    return k;
}


QString FiltreIslecAdi(FiltreIslec islec)
{
    switch (islec) {
    case FiltreIslec::Esit:
        return QStringLiteral("Eşit");
    case FiltreIslec::EsitDegil:
        return QStringLiteral("Eşit Değil");
    case FiltreIslec::BuyukEsit:
        return QStringLiteral("Büyük Eşit");
    case FiltreIslec::KucukEsit:
        return QStringLiteral("Küçük Eşit");
    case FiltreIslec::Arasinda:
        return QStringLiteral("Arasında");
    case FiltreIslec::Icerir:
        return QStringLiteral("İçerir");
    case FiltreIslec::IleBaslar:
        return QStringLiteral("İle Başlar");
    case FiltreIslec::Bos:
        return QStringLiteral("Boş");
    case FiltreIslec::BosDegil:
        return QStringLiteral("Boş Değil");
    }
    // A value outside the enum gets an empty caption.
    return {};
}

QList<FiltreIslec> FiltreIslecleri(AramaTuru tur)
{
    // Order matters: the dialog falls back to the first entry, Eşit, when a field change drops the
    // chosen operator.
    QList<FiltreIslec> out{FiltreIslec::Esit,      FiltreIslec::EsitDegil, FiltreIslec::BuyukEsit,
                           FiltreIslec::KucukEsit, FiltreIslec::Arasinda};
    // İçerir and İle Başlar are offered only for text and Yok columns; FiltreKosullariOlustur
    // refuses them on other kinds.
    if (tur == AramaTuru::Metin || tur == AramaTuru::Yok)
        out << FiltreIslec::Icerir << FiltreIslec::IleBaslar;
    out << FiltreIslec::Bos << FiltreIslec::BosDegil;
    return out;
}

QString FiltreKosuluMetni(const FiltreKosulu& k)
{
    // Example: caption Tutar with Arasında, 10 and 20 gives "Tutar Arasında '10' - '20'", while
    // Boş gives just "Tutar Boş".
    QString t = (k.baslik.isEmpty() ? k.alan : k.baslik) + QLatin1Char(' ') + FiltreIslecAdi(k.islec);
    if (k.islec == FiltreIslec::Bos || k.islec == FiltreIslec::BosDegil)
        return t;
    t += QStringLiteral(" '%1'").arg(k.deger);
    if (k.islec == FiltreIslec::Arasinda)
        t += QStringLiteral(" - '%1'").arg(k.deger2);
    return t;
}

namespace {

// A typed value of the column's kind: a number, the start of a day (and,
// for a limit that takes the whole day, the start of the next), or the text.
bool filtreDegeri(AramaTuru tur, const QString& text, QVariant* v, QString* hata)
{
    // The trimmed text is parsed, but a text value is returned exactly as typed, spaces included.
    const QString t = text.trimmed();
    if (tur == AramaTuru::Sayisal) {
        double d = 0;
        // Unlike the quick search, an empty number is refused here. The reason is a sentence
        // fragment that FiltreKosullariOlustur places after "değeri".
        if (t.isEmpty() || !ParseMoney(t, &d)) {
            *hata = QStringLiteral("sayı olmalıdır");
            return false;
        }
        *v = d;
        return true;
    }
    if (tur == AramaTuru::Tarih) {
        const QDateTime dt = AramaTarihi(t);
        if (!dt.isValid()) {
            *hata = QStringLiteral("tarih olmalıdır (gg.aa.yyyy)");
            return false;
        }
        *v = dt;
        return true;
    }
    *v = text;
    return true;
}

// A date typed without its hour takes its whole day.
QDateTime gunSonrasi(const QString& text, const QDateTime& dt)
{
    // Input with a colon names a minute, since the formats stop at HH:mm, so the limit is one
    // minute later. Example: "05.03.2024 14:30" gives an exclusive limit of 14:31.
    return text.contains(QLatin1Char(':')) ? dt.addSecs(60) : GunSonuSiniri(dt.date());
}

} // namespace

AramaKosulu FiltreKosullariOlustur(const Dialect& dialect, const QList<FiltreKosulu>& kosullar)
{
    AramaKosulu out;
    // A failure returns a fresh result holding only the message, so binds collected for earlier
    // conditions are dropped and kosul stays empty.
    const auto red = [](const QString& hata) {
        AramaKosulu r;
        r.hata = hata;
        return r;
    };
    // The same identifier rule as the quick search applies, because kolon goes into the SQL text.
    static const QRegularExpression column(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*(\\.[A-Za-z_][A-Za-z0-9_]*)?$"));
    QStringList parcalar;
    for (int i = 0; i < kosullar.size(); ++i) {
        const FiltreKosulu& k = kosullar.at(i);
        const QString ad = k.baslik.isEmpty() ? k.alan : k.baslik;
        if (!column.match(k.kolon).hasMatch()) {
            return red(QStringLiteral("\"%1\" alanına göre filtre yapılamaz.").arg(ad));
        }
        // Parameter names come from the condition's position, e.g. FILTRE0 and FILTRE0B for the
        // first condition, so they cannot clash between conditions.
        const QString p = QStringLiteral("FILTRE%1").arg(i);
        const QString p2 = p + QLatin1Char('B');
        const QString col = k.kolon;
        const bool metin = k.tur == AramaTuru::Metin || k.tur == AramaTuru::Yok;
        const bool tarih = k.tur == AramaTuru::Tarih;
        const QString metinKolon = QStringLiteral("CAST(%1 AS VARCHAR(255))").arg(col);
        if (k.islec == FiltreIslec::Bos) {
            // For text, an empty string also counts as empty; other kinds test only for NULL.
            parcalar << (metin ? QStringLiteral("(%1 IS NULL OR %2 = '')").arg(col, metinKolon)
                               : QStringLiteral("%1 IS NULL").arg(col));
            continue;
        }
        if (k.islec == FiltreIslec::BosDegil) {
            parcalar << (metin ? QStringLiteral("(%1 IS NOT NULL AND %2 <> '')").arg(col, metinKolon)
                               : QStringLiteral("%1 IS NOT NULL").arg(col));
            continue;
        }
        QVariant v1, v2;
        QString neden;
        const bool arasinda = k.islec == FiltreIslec::Arasinda;
        // The second value is checked only for Arasında. A failure names the field and the reason,
        // e.g. "Tutar" filtresinin değeri sayı olmalıdır.
        if (!filtreDegeri(k.tur, k.deger, &v1, &neden)
            || (arasinda && !filtreDegeri(k.tur, k.deger2, &v2, &neden))) {
            return red(QStringLiteral("\"%1\" filtresinin değeri %2.").arg(ad, neden));
        }
        // Text equality goes through the same dialect LIKE as İçerir, only without wildcards: for
        // "ab", İçerir binds %ab%, İle Başlar binds ab% and Eşit binds ab. Eşit Değil wraps the
        // same test in NOT.
        if (metin && (k.islec == FiltreIslec::Icerir || k.islec == FiltreIslec::IleBaslar || k.islec == FiltreIslec::Esit
                      || k.islec == FiltreIslec::EsitDegil)) {
            QString desen = Dialect::escapeLike(k.deger);
            if (k.islec == FiltreIslec::Icerir)
                desen = QLatin1Char('%') + desen + QLatin1Char('%');
            else if (k.islec == FiltreIslec::IleBaslar)
                desen += QLatin1Char('%');
            out.binds.insert(p, desen);
            const QString like = dialect.ciLike(metinKolon, p);
            parcalar << (k.islec == FiltreIslec::EsitDegil ? QStringLiteral("NOT (%1)").arg(like) : like);
            continue;
        }
        // Non-text kinds reject İçerir and İle Başlar, which the dialog does not offer for them.
        if (k.islec == FiltreIslec::Icerir || k.islec == FiltreIslec::IleBaslar) {
            return red(QStringLiteral("\"%1\" alanında \"%2\" kullanılamaz.").arg(ad, FiltreIslecAdi(k.islec)));
        }
        if (tarih) {
            // A day compares as the whole day: from its start up to the next day's.
            const QDateTime bas = v1.toDateTime();
            // Example: Arasında 01.03.2024 – 05.03.2024 becomes col >= 1 March 00:00 AND col below
            // the limit gunSonrasi gives for 5 March, so all of 5 March is included.
            const QDateTime son = arasinda ? gunSonrasi(k.deger2, v2.toDateTime()) : gunSonrasi(k.deger, bas);
            switch (k.islec) {
            case FiltreIslec::Esit:
            case FiltreIslec::Arasinda:
                parcalar << QStringLiteral("(%1 >= :%2 AND %1 < :%3)").arg(col, p, p2);
                out.binds.insert(p, bas);
                out.binds.insert(p2, son);
                break;
            case FiltreIslec::EsitDegil:
                parcalar << QStringLiteral("(%1 < :%2 OR %1 >= :%3)").arg(col, p, p2);
                out.binds.insert(p, bas);
                out.binds.insert(p2, son);
                break;
            case FiltreIslec::BuyukEsit:
                parcalar << QStringLiteral("%1 >= :%2").arg(col, p);
                out.binds.insert(p, bas);
                break;
            // The remaining case is Küçük Eşit, which compares below the day's limit, so the named
            // day itself is included.
            default:
                parcalar << QStringLiteral("%1 < :%2").arg(col, p);
                out.binds.insert(p, son);
                break;
            }
            continue;
        }
        // Numbers, and texts compared by their order.
        out.binds.insert(p, v1);
        // Numbers bind as a double from filtreDegeri; text compared by order binds the untrimmed
        // text.
        switch (k.islec) {
        case FiltreIslec::Esit:
            parcalar << QStringLiteral("%1 = :%2").arg(col, p);
            break;
        case FiltreIslec::EsitDegil:
            parcalar << QStringLiteral("%1 <> :%2").arg(col, p);
            break;
        case FiltreIslec::BuyukEsit:
            parcalar << QStringLiteral("%1 >= :%2").arg(col, p);
            break;
        case FiltreIslec::KucukEsit:
            parcalar << QStringLiteral("%1 <= :%2").arg(col, p);
            break;
        // Only Arasında reaches here, and it is inclusive at both ends: 10–20 keeps rows at 10 and
        // at 20.
        default:
            parcalar << QStringLiteral("(%1 >= :%2 AND %1 <= :%3)").arg(col, p, p2);
            out.binds.insert(p2, v2);
            break;
        }
    }
    // Parts are wrapped and joined so the result can follow an existing WHERE: parts A and B give
    // " AND (A) AND (B)". With no parts, kosul keeps its default.
    if (!parcalar.isEmpty())
        out.kosul = QStringLiteral(" AND (") + parcalar.join(QStringLiteral(") AND (")) + QLatin1Char(')');
    return out;
}

} // namespace tornaly
