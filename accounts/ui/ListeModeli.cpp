#include "accounts/ui/ListeModeli.h"
#include "util/ShortBytes.h"

#include "money/Money.h"
#include "sql/TutarAlanlari.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace tornaly::accounts {

namespace {

// A day formatter's two plain forms ("31.12.2026", "31.12.26"), made
// straight from the stored day; every text of such a column is as wide.
bool duzGunBicimi(const QString& format)
{
    return format == QLatin1String("dd.MM.yyyy") || format == QLatin1String("dd.MM.yy");
}

// The rows of the `kac` widest texts (widest first, the earlier row first
// among equals), then the rows of `digerleri` not among them.
std::vector<int> enGenisleri(std::vector<std::pair<qreal, int>>& yazilar, int kac, std::initializer_list<int> digerleri)
{
    std::vector<int> sonuc;
    const auto ilk = yazilar.begin() + std::min(qsizetype(kac), qsizetype(yazilar.size()));
    std::partial_sort(yazilar.begin(), ilk, yazilar.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    for (auto it = yazilar.begin(); it != ilk; ++it)
        sonuc.push_back(it->second);
    for (const int r : digerleri)
        if (r >= 0 && std::find(sonuc.begin(), sonuc.end(), r) == sonuc.end())
            sonuc.push_back(r);
    return sonuc;
}

} // namespace

void ListeModeli::setBicim(const QString& alan, Bicim b)
{
    Tanim t;
    t.bicim = std::move(b);
    m_bicimler.insert(alan.toUpper(), std::move(t));
    m_kolonSurumu = ~quint64(0);
    m_ogrenim.gecerli = false;
}

void ListeModeli::setSatirBicimi(const QString& alan, SatirBicimi b, const QStringList& okudugu)
{
    Tanim t;
    t.satir = std::move(b);
    t.okudugu = okudugu;
    m_bicimler.insert(alan.toUpper(), std::move(t));
    m_kolonSurumu = ~quint64(0);
    m_ogrenim.gecerli = false;
}

void ListeModeli::setKodBasligi(const QString& alan, std::function<QString(const QVariant&)> baslik)
{
    setBicim(alan, [baslik](const QVariant& v, int) { return baslik(v); });
    setShownText(alan, [baslik](const QVariantList& v) { return baslik(v.value(0)); });
}

void ListeModeli::setKodBasligi(const QString& alan, const QStringList& okudugu,
                                std::function<QString(const QVariantList&)> baslik)
{
    setBicim(alan, [this, okudugu, baslik](const QVariant&, int row) {
        QVariantList v;
        for (const QString& f : okudugu)
            v << deger(row, f);
        return baslik(v);
    });
    setShownText(alan, baslik, okudugu);
}

void ListeModeli::paraBicimi(const QStringList& alanlar, const QString& format)
{
    for (const QString& a : alanlar) {
        Tanim t;
        t.bicim = [format](const QVariant& v, int) {
            return v.isNull() || !v.isValid() ? QString() : FormatMoney(v.toDouble(), format);
        };
        t.hazir = Hazir::Para;
        t.format = format;
        m_bicimler.insert(a.toUpper(), std::move(t));
    }
    // The list says which of its columns it shows as money and which in a
    // number format of their own.
    if (format == MoneyDisplayFormat()) {
        TutarAlanlariEkle(*this, alanlar);
    } else {
        QMap<QString, QString> bicimler;
        for (const QString& a : alanlar)
            bicimler.insert(a, format);
        SayiBicimleriEkle(*this, bicimler);
    }
    m_kolonSurumu = ~quint64(0);
    m_ogrenim.gecerli = false;
}

void ListeModeli::tarihBicimi(const QStringList& alanlar, const QString& format)
{
    for (const QString& a : alanlar) {
        Tanim t;
        t.bicim = [format](const QVariant& v, int) {
            const QDate d = Query::toDate(v);
            return d.isValid() ? d.toString(format) : QString();
        };
        t.hazir = Hazir::Tarih;
        t.format = format;
        m_bicimler.insert(a.toUpper(), std::move(t));
    }
    m_kolonSurumu = ~quint64(0);
    m_ogrenim.gecerli = false;
}

void ListeModeli::kolonlariHazirla() const
{
    if (m_kolonSurumu == columnsVersion())
        return;
    m_kolonSurumu = columnsVersion();
    m_harfKolonlari.clear();
    m_kolonlar.assign(size_t(columnCount()), Kolon());
    for (int c = 0; c < columnCount(); ++c) {
        const auto it = m_bicimler.constFind(fieldName(c));
        if (it == m_bicimler.cend())
            continue;
        Kolon& k = m_kolonlar[size_t(c)];
        k.tanim = &it.value();
        for (const QString& alan : it->okudugu) {
            const int o = columnOf(alan);
            if (o < 0) { // a field the list lacks: the rows are not told apart by it
                k.okunan.clear();
                break;
            }
            k.okunan.push_back(o);
        }
    }
}

QVariant ListeModeli::data(const QModelIndex& index, int role) const
{
    const bool hucre = index.isValid() && index.row() < BoundQueryModel::rowCount()
        && index.column() < BoundQueryModel::columnCount();
    if (role == Qt::DisplayRole)
        return hucre ? gosterilen(index.row(), index.column()) : QVariant();
    if (role == Qt::TextAlignmentRole && hucre)
        return hizasi(index);
    return BoundQueryModel::data(index, role);
}

void ListeModeli::multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const
{
    const int r = index.row(), c = index.column();
    const bool hucre = index.isValid() && r < BoundQueryModel::rowCount() && c < BoundQueryModel::columnCount();
    // The text and the alignment are both made from one look at the cell.
    RowStore::Raw ham;
    bool bakildi = false;
    const auto hucreyeBak = [&]() -> const RowStore::Raw* {
        if (!bakildi) {
            ham = rawCell(r, c);
            bakildi = true;
        }
        return &ham;
    };
    for (QModelRoleData& d : roleDataSpan) {
        QVariant& v = d.data();
        switch (d.role()) {
        case Qt::DisplayRole:
            if (hucre)
                v = gosterilen(r, c, hucreyeBak);
            else
                v.clear();
            break;
        case Qt::TextAlignmentRole:
            if (hucre)
                v = hizasi(index, *hucreyeBak()); // the kept one, copied once
            else
                v.clear();
            break;
        case Qt::EditRole: v = BoundQueryModel::data(index, Qt::EditRole); break;
        default:
            // The list answers no other role (nor does the list it is made on);
            // a view's roles come empty, and are left so without asking more.
            if (v.metaType().iface())
                v.clear();
            break;
        }
    }
}

QVariant ListeModeli::gosterilen(int r, int c) const
{
    RowStore::Raw ham;
    return gosterilen(r, c, [&] {
        ham = rawCell(r, c);
        return &ham;
    });
}

template <typename Bak>
QVariant ListeModeli::gosterilen(int r, int c, Bak&& hucreyeBak) const
{
    if (m_bicimler.isEmpty())
        return displayValue(r, c, *hucreyeBak());
    // The formatters take the stored value, not the list's own display text.
    kolonlariHazirla();
    Kolon& k = m_kolonlar[size_t(c)];
    const Tanim* t = k.tanim;
    if (!t)
        return displayValue(r, c, *hucreyeBak());
    if (t->satir)
        return t->satir(r);
    if (t->hazir != Hazir::Yok) {
        // Money and the two day forms straight from the stored cell;
        // anything else goes through the formatter below.
        const RowStore::Raw& v = *hucreyeBak();
        const bool saklanir = v.stored.size() > 0 && v.stored.size() <= qsizetype(sizeof k.hucre);
        if (saklanir && k.boy == v.stored.size() && SameShortBytes(k.hucre, v.stored.data(), size_t(k.boy)))
            return k.yazi;
        bool hazir = true;
        QString yazi;
        if (v.kind == RowStore::Kind::Null)
            yazi = QString();
        else if (t->hazir == Hazir::Para && v.kind == RowStore::Kind::Real)
            yazi = FormatMoney(v.real, t->format);
        else if (t->hazir == Hazir::Para && v.kind == RowStore::Kind::Int)
            yazi = FormatMoney(double(v.integer), t->format);
        else if (t->hazir == Hazir::Tarih && (v.kind == RowStore::Kind::Stamp || v.kind == RowStore::Kind::Day)
                 && duzGunBicimi(t->format))
            yazi = DayText(v.julianDay, t->format.size() == 8);
        else
            hazir = false;
        if (hazir) {
            if (saklanir) {
                CopyShortBytes(k.hucre, v.stored.data(), size_t(v.stored.size()));
                k.boy = quint8(v.stored.size());
                k.yazi = yazi;
            }
            return yazi;
        }
    }
    return t->bicim(BoundQueryModel::data(index(r, c), Qt::EditRole), r);
}

QVariant ListeModeli::hizasi(const QModelIndex& index) const
{
    return hizasi(index, rawCell(index.row(), index.column()));
}

const QVariant& ListeModeli::hizasi(const QModelIndex& index, const RowStore::Raw& v) const
{
    // Numbers stand on the right: a number's cell, or a null of a number column.
    const int c = index.column();
    const int tip = v.kind == RowStore::Kind::Null ? columnType(c).id() : QMetaType::UnknownType;
    if (v.kind == RowStore::Kind::Int || v.kind == RowStore::Kind::Real || tip == QMetaType::Double
        || tip == QMetaType::Int || tip == QMetaType::LongLong) {
        static const QVariant sag(int(Qt::AlignRight | Qt::AlignVCenter));
        return sag;
    }
    // Otherwise as the list it is made on aligns the column.
    kolonlariHazirla();
    Kolon& k = m_kolonlar[size_t(c)];
    if (!k.hiza.isValid())
        k.hiza = BoundQueryModel::data(index, Qt::TextAlignmentRole);
    return k.hiza;
}

QVariant ListeModeli::deger(int row, const QString& alan) const
{
    const int c = columnOf(alan);
    if (row < 0 || row >= rowCount() || c < 0)
        return {};
    return BoundQueryModel::data(index(row, c), Qt::EditRole);
}

QChar ListeModeli::harfi(int row, const char* alan) const
{
    kolonlariHazirla();
    int c = -1;
    bool bulundu = false;
    for (const auto& [ad, kolon] : m_harfKolonlari)
        if (ad == alan) {
            c = kolon;
            bulundu = true;
            break;
        }
    if (!bulundu) {
        c = columnOf(QLatin1String(alan));
        m_harfKolonlari.emplace_back(alan, c);
    }
    const RowStore::Raw v = rawCell(row, c);
    if ((v.kind == RowStore::Kind::Text || v.kind == RowStore::Kind::Other) && !v.bytes.isEmpty()) {
        const auto* p = reinterpret_cast<const uchar*>(v.bytes.data());
        if (p[0] < 0x80)
            return QChar(p[0]);
        if (p[0] >= 0xC2 && p[0] <= 0xDF && v.bytes.size() >= 2 && (p[1] & 0xC0) == 0x80)
            return QChar(char16_t(((p[0] & 0x1F) << 6) | (p[1] & 0x3F)));
    }
    // Other values and letters take the long way.
    const QString s = c >= 0 ? deger(row, QLatin1String(alan)).toString() : QString();
    return s.isEmpty() ? QChar() : s.at(0);
}

HarfGenislikleri::HarfGenislikleri(const QFont& font)
    : m_olcu(font)
{
    m_tablo.fill(-1);
    // The plain letters, digits and signs are asked at once: a text made of
    // them is then weighed straight from the table.
    for (char32_t c = 0; c < 0x80; ++c)
        harfiOlc(c);
}

const HarfGenislikleri& HarfGenislikleri::icin(const QFont& font)
{
    static QHash<QString, std::shared_ptr<const HarfGenislikleri>> bilinen;
    const QString anahtar = font.key();
    auto it = bilinen.constFind(anahtar);
    if (it == bilinen.cend())
        it = bilinen.insert(anahtar, std::make_shared<const HarfGenislikleri>(font));
    return *it.value();
}

qreal HarfGenislikleri::harfiOlc(char32_t c) const
{
    if (c < m_tablo.size())
        return m_tablo[c] = float(m_olcu.horizontalAdvance(QChar(char16_t(c))));
    auto it = m_diger.constFind(c);
    if (it == m_diger.cend())
        it = m_diger.insert(c, m_olcu.horizontalAdvance(QString::fromUcs4(&c, 1)));
    return it.value();
}

qreal HarfGenislikleri::metin(QStringView s) const
{
    qreal w = 0;
    for (qsizetype i = 0; i < s.size(); ++i) {
        char32_t c = s[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(char16_t(c), s[++i].unicode());
        w += harf(c);
    }
    return w;
}

qreal HarfGenislikleri::utf8(QByteArrayView b) const
{
    qreal w = 0;
    const auto* p = reinterpret_cast<const uchar*>(b.data());
    const auto* son = p + b.size();
    const float* const ascii = m_tablo.data();
    while (p < son) {
        // Plain letters go straight from the table (asked when it was made).
        if (*p < 0x80) {
            w += ascii[*p++];
            continue;
        }
        char32_t c = *p++;
        if (c >= 0x80) {
            // Two, three or four bytes; a broken sequence counts as one wide letter.
            const int ek = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
            c &= ek == 3 ? 0x07 : ek == 2 ? 0x0F : 0x1F;
            for (int i = 0; i < ek && p < son && (*p & 0xC0) == 0x80; ++i)
                c = (c << 6) | (*p++ & 0x3F);
            if (ek == 0)
                c = U'W';
        }
        w += harf(c);
    }
    return w;
}

void ListeModeli::setKolonOlcusu(const HarfGenislikleri* g, const QStringList& gizli)
{
    if (g == m_ogrenim.olcu && gizli == m_ogrenim.gizli)
        return;
    m_ogrenim.olcu = g;
    m_ogrenim.gizli = gizli;
    m_ogrenim.gecerli = false;
    setWatchRows(g != nullptr);
}

void ListeModeli::ogrenmeyeBasla(int columns)
{
    m_ogrenim.gecerli = true;
    m_ogrenim.satir = 0;
    m_ogrenim.kolonSurumu = columnsVersion();
    // Each page read from the top starts over; what the columns hold keeps its room.
    m_ogrenim.kolonlar.resize(size_t(columns));
    if (!m_bicimler.isEmpty())
        kolonlariHazirla();
    for (int c = 0; c < columns; ++c) {
        KolonOgrenimi& o = m_ogrenim.kolonlar[size_t(c)];
        o.gun = o.saatli = o.enBuyuk = o.enKucuk = -1;
        o.buyuk = o.kucuk = 0;
        o.genisAdet = 0;
        o.sonBoy = -1;
        o.sonGenislik = 0;
        if (!o.turler.empty())
            o.kisaYer.fill(0);
        o.turler.clear();
        const Tanim* t = m_bicimler.isEmpty() || size_t(c) >= m_kolonlar.size() ? nullptr : m_kolonlar[size_t(c)].tanim;
        o.tanimli = t != nullptr;
        if (!t)
            o.yol = KolonOgrenimi::Yol::Ham;
        else if (t->hazir == Hazir::Tarih && duzGunBicimi(t->format))
            o.yol = KolonOgrenimi::Yol::Gun;
        else if (t->satir && !t->okudugu.isEmpty() && !m_kolonlar[size_t(c)].okunan.empty())
            o.yol = KolonOgrenimi::Yol::Tur;
        else if (!t->satir && t->hazir != Hazir::Yok)
            o.yol = KolonOgrenimi::Yol::Ham;
        else // a formatter that may read anything: gone through when asked
            o.yol = KolonOgrenimi::Yol::Yok;
    }
    // What the grid hides is not weighed (gone through should it be asked).
    for (const QString& alan : std::as_const(m_ogrenim.gizli))
        if (const int c = columnOf(alan); c >= 0 && c < columns)
            m_ogrenim.kolonlar[size_t(c)].yol = KolonOgrenimi::Yol::Yok;
    m_ogrenim.ogrenilen.clear();
    for (int c = 0; c < columns; ++c)
        if (m_ogrenim.kolonlar[size_t(c)].yol != KolonOgrenimi::Yol::Yok)
            m_ogrenim.ogrenilen.push_back(c);
}

void ListeModeli::rowsRead(int first, int count, const Query::Cell* cells, const bool* given, int columns)
{
    using Yol = KolonOgrenimi::Yol;
    using K = Query::Cell::Kind;
    if (!m_ogrenim.olcu || count <= 0)
        return;
    if (first == 0)
        ogrenmeyeBasla(columns);
    if (!m_ogrenim.gecerli || first != m_ogrenim.satir || columns != int(m_ogrenim.kolonlar.size())) {
        m_ogrenim.gecerli = false;
        return;
    }
    const size_t adim = size_t(columns);
    KolonOgrenimi* const kolonlar = m_ogrenim.kolonlar.data();
    // Column by column down the rows told: the columns learn apart from
    // one another, each as its rows come in order.
    for (const int c : m_ogrenim.ogrenilen) {
        KolonOgrenimi& o = kolonlar[c];
        switch (o.yol) {
        case Yol::Yok: continue;
        case Yol::Tur:
            for (int i = 0; i < count && o.yol == Yol::Tur; ++i)
                turuOgren(o, first + i, c, cells + size_t(i) * adim, given + size_t(i) * adim);
            continue;
        case Yol::Gun:
            // The first day stands for all; a cell that came another way
            // is not told apart here, and the column is gone through when asked.
            for (int i = 0; i < count && o.gun < 0; ++i) {
                if (!given[size_t(i) * adim + size_t(c)]) {
                    o.yol = Yol::Yok;
                    break;
                }
                if (cells[size_t(i) * adim + size_t(c)].kind != K::Null)
                    o.gun = first + i;
            }
            continue;
        case Yol::Ham: break;
        }
        for (int i = 0; i < count && o.yol == Yol::Ham; ++i) {
            const int row = first + i;
            if (!given[size_t(i) * adim + size_t(c)]) {
                o.yol = Yol::Yok;
                break;
            }
            const Query::Cell& h = cells[size_t(i) * adim + size_t(c)];
            switch (h.kind) {
            case K::Null: break;
            case K::Int:
            case K::Real: {
                const double sayi = h.kind == K::Int ? double(h.integer) : h.real;
                if (o.enBuyuk < 0 || sayi > o.buyuk) {
                    o.enBuyuk = row;
                    o.buyuk = sayi;
                }
                if (o.enKucuk < 0 || sayi < o.kucuk) {
                    o.enKucuk = row;
                    o.kucuk = sayi;
                }
                break;
            }
            case K::Moment:
            case K::Day:
                // A day stored without its time counts as a plain day.
                if (h.kind == K::Moment && h.msecs != 0 && !o.tanimli) {
                    if (o.saatli < 0)
                        o.saatli = row;
                } else if (o.gun < 0) {
                    o.gun = row;
                }
                break;
            case K::Text: {
                if (o.tanimli) { // a formatter decides the text of a stored text
                    o.yol = Yol::Yok;
                    break;
                }
                const int n = int(h.utf8.size());
                if (n != o.sonBoy || !SameShortBytes(o.son, h.utf8.data(), size_t(n))) {
                    o.sonGenislik = m_ogrenim.olcu->utf8(h.utf8);
                    if (unsigned(n) <= sizeof o.son) {
                        CopyShortBytes(o.son, h.utf8.data(), size_t(n));
                        o.sonBoy = n;
                    } else {
                        o.sonBoy = -1;
                    }
                }
                // Among the widest so far? Rows come in order: an equal width stays behind.
                const qreal w = o.sonGenislik;
                int k = o.genisAdet;
                while (k > 0 && o.enGenis[size_t(k - 1)].first < w)
                    --k;
                if (k >= KolonAdaylari)
                    break;
                for (int j = std::min(o.genisAdet, KolonAdaylari - 1); j > k; --j)
                    o.enGenis[size_t(j)] = o.enGenis[size_t(j - 1)];
                o.enGenis[size_t(k)] = {w, row};
                o.genisAdet = std::min(o.genisAdet + 1, KolonAdaylari);
                break;
            }
            case K::Flag: o.yol = Yol::Yok; break; // shown as its text: gone through when asked
            }
        }
    }
    m_ogrenim.satir = first + count;
}

void ListeModeli::turuOgren(KolonOgrenimi& o, int row, int column, const Query::Cell* cells, const bool* given)
{
    using K = Query::Cell::Kind;
    // The kind of row: the cells the formatter reads, each with its kind.
    // Nulls and short texts (status and kind letters) fit in one number;
    // other kinds are kept as their bytes.
    const std::vector<int>& okunan = m_kolonlar[size_t(column)].okunan;
    quint64 kisa = 0;
    int bayt = 0;
    bool sigdi = true;
    for (const int k : okunan) {
        if (!given[k]) { // a cell that came another way: the column is gone through when asked
            o.yol = KolonOgrenimi::Yol::Yok;
            return;
        }
        const Query::Cell& h = cells[k];
        const int n = h.kind == K::Text ? int(h.utf8.size()) : 0;
        if ((h.kind != K::Null && (h.kind != K::Text || n > 3)) || bayt + 1 + n > 8) {
            sigdi = false;
            break;
        }
        kisa |= quint64(h.kind == K::Null ? 0x80u : 0x10u | unsigned(n)) << (8 * bayt++);
        for (int i = 0; i < n; ++i)
            kisa |= quint64(quint8(h.utf8[i])) << (8 * bayt++);
    }
    std::string anahtar;
    if (!sigdi) {
        for (const int k : okunan) {
            const Query::Cell& h = cells[k];
            const char* veri = nullptr;
            size_t n = 0;
            switch (h.kind) {
            case K::Null: break;
            case K::Int:
            case K::Flag: veri = reinterpret_cast<const char*>(&h.integer); n = sizeof h.integer; break;
            case K::Real: veri = reinterpret_cast<const char*>(&h.real); n = sizeof h.real; break;
            case K::Day: veri = reinterpret_cast<const char*>(&h.julianDay); n = sizeof h.julianDay; break;
            case K::Moment:
                anahtar.append(reinterpret_cast<const char*>(&h.msecs), sizeof h.msecs);
                veri = reinterpret_cast<const char*>(&h.julianDay);
                n = sizeof h.julianDay;
                break;
            case K::Text: veri = h.utf8.data(); n = size_t(h.utf8.size()); break;
            }
            const quint32 boy = quint32(n);
            anahtar.push_back(char(h.kind));
            anahtar.append(reinterpret_cast<const char*>(&boy), sizeof boy);
            if (n)
                anahtar.append(veri, n);
        }
    }
    const auto ekle = [row](KolonOgrenimi::Tur& tur) {
        if (tur.adet < KolonAdaylari)
            tur.satirlar[size_t(tur.adet++)] = row;
    };
    // A short kind is looked up by its number, the others one by one.
    size_t yer = size_t((kisa * 0x9E3779B97F4A7C15ull) >> 57) & (o.kisaYer.size() - 1);
    if (sigdi) {
        for (; o.kisaYer[yer] != 0; yer = (yer + 1) & (o.kisaYer.size() - 1))
            if (KolonOgrenimi::Tur& tur = o.turler[size_t(o.kisaYer[yer] - 1)]; tur.iz == kisa) {
                ekle(tur);
                return;
            }
    } else {
        for (KolonOgrenimi::Tur& tur : o.turler)
            if (!tur.kisa && tur.anahtar == anahtar) {
                ekle(tur);
                return;
            }
    }
    if (o.turler.size() >= KolonTurSiniri) { // too many kinds to keep: gone through when asked
        o.yol = KolonOgrenimi::Yol::Yok;
        return;
    }
    if (sigdi)
        o.kisaYer[yer] = quint8(o.turler.size() + 1);
    KolonOgrenimi::Tur yeni;
    yeni.kisa = sigdi;
    yeni.iz = kisa;
    yeni.anahtar = std::move(anahtar);
    yeni.satirlar[0] = row;
    yeni.adet = 1;
    o.turler.push_back(std::move(yeni));
}

std::vector<int> ListeModeli::ogrenilenSatirlar(const KolonOgrenimi& o, int column, int kac,
                                                const HarfGenislikleri& g) const
{
    using Yol = KolonOgrenimi::Yol;
    if (o.yol == Yol::Gun)
        return o.gun >= 0 ? std::vector<int>{o.gun} : std::vector<int>();
    std::vector<std::pair<qreal, int>> adaylar;
    if (o.yol == Yol::Tur) {
        // Each kind's text weighed once, on its first row.
        const Tanim* t = m_kolonlar[size_t(column)].tanim;
        for (const KolonOgrenimi::Tur& tur : o.turler) {
            const qreal w = g.metin(t->satir(tur.satirlar[0]));
            for (int i = 0; i < tur.adet; ++i)
                adaylar.emplace_back(w, tur.satirlar[size_t(i)]);
        }
        return enGenisleri(adaylar, kac, {});
    }
    adaylar.assign(o.enGenis.begin(), o.enGenis.begin() + o.genisAdet);
    return enGenisleri(adaylar, kac, {o.enBuyuk, o.enKucuk, o.saatli, o.gun});
}

std::vector<int> ListeModeli::enGenisSatirlar(int column, int kac, const HarfGenislikleri& g) const
{
    const int satir = rowCount();
    if (column < 0 || column >= columnCount() || kac <= 0 || satir == 0)
        return {};
    const Tanim* t = nullptr;
    if (!m_bicimler.isEmpty()) {
        kolonlariHazirla();
        t = m_kolonlar[size_t(column)].tanim;
    }
    // Learnt as the rows were read, in this font, of these very rows.
    if (m_ogrenim.gecerli && m_ogrenim.olcu == &g && m_ogrenim.satir == satir
        && m_ogrenim.kolonSurumu == columnsVersion() && kac <= KolonAdaylari
        && size_t(column) < m_ogrenim.kolonlar.size()
        && m_ogrenim.kolonlar[size_t(column)].yol != KolonOgrenimi::Yol::Yok)
        return ogrenilenSatirlar(m_ogrenim.kolonlar[size_t(column)], column, kac, g);
    std::vector<int> sonuc;
    // Days shown as "31.12.2026" or "31.12.26" all come out alike: the first one stands for them.
    if (t && t->hazir == Hazir::Tarih && duzGunBicimi(t->format)) {
        for (int r = 0; r < satir; ++r)
            if (rawCell(r, column).kind != RowStore::Kind::Null) {
                sonuc.push_back(r);
                break;
            }
        return sonuc;
    }
    // A formatter decides its text; money, numbers, days and stored texts
    // are looked at as they lie.
    const bool kendiBicimi = t && (t->satir || t->hazir == Hazir::Yok);
    // Numbers: the greatest and the least (its sign) come out widest, their
    // decimals alike down a column.
    int enBuyuk = -1, enKucuk = -1;
    double buyuk = 0, kucuk = 0;
    // Days with or without a time of day: one of each.
    int gun = -1, saatli = -1;
    std::vector<std::pair<qreal, int>> yazilar;
    yazilar.reserve(size_t(satir));
    std::vector<std::pair<QString, qreal>> olculenler;
    QByteArrayView sonHucre;
    qreal sonHucreGenisligi = 0;
    // A formatter that names the cells it reads: one text per kind of row,
    // the kind told by those cells as they lie.
    const std::vector<int>* okunan = kendiBicimi && t->satir && !t->okudugu.isEmpty()
        ? &m_kolonlar[size_t(column)].okunan
        : nullptr;
    if (okunan && okunan->empty())
        okunan = nullptr;
    QVarLengthArray<char, 64> tur;
    std::vector<std::pair<QByteArray, qreal>> turler;
    for (int r = 0; r < satir; ++r) {
        if (okunan) {
            tur.clear();
            for (const int o : *okunan) {
                const QByteArrayView h = rawCell(r, o).stored;
                tur.append(h.data(), h.size());
            }
            const QByteArrayView bu(tur.constData(), tur.size());
            qreal w = -1;
            for (const auto& [bilinen, genislik] : turler)
                if (bilinen.size() == bu.size() && std::memcmp(bilinen.constData(), bu.data(), size_t(bu.size())) == 0) {
                    w = genislik;
                    break;
                }
            if (w < 0) {
                w = g.metin(t->satir(r));
                if (turler.size() < 64)
                    turler.emplace_back(bu.toByteArray(), w);
            }
            yazilar.emplace_back(w, r);
            continue;
        }
        if (!kendiBicimi) {
            const RowStore::Raw v = rawCell(r, column);
            double sayi = 0;
            switch (v.kind) {
            case RowStore::Kind::Missing:
            case RowStore::Kind::Null: continue;
            case RowStore::Kind::Int:
            case RowStore::Kind::Real:
                sayi = v.kind == RowStore::Kind::Int ? double(v.integer) : v.real;
                if (enBuyuk < 0 || sayi > buyuk) {
                    enBuyuk = r;
                    buyuk = sayi;
                }
                if (enKucuk < 0 || sayi < kucuk) {
                    enKucuk = r;
                    kucuk = sayi;
                }
                continue;
            case RowStore::Kind::Day:
            case RowStore::Kind::Stamp:
                if (v.msecs != 0 && !t) {
                    if (saatli < 0)
                        saatli = r;
                } else if (gun < 0) {
                    gun = r;
                }
                continue;
            case RowStore::Kind::Text:
            case RowStore::Kind::Other:
                if (t)
                    break;
                // A column's repeated value (a bank, a place) is measured once.
                if (yazilar.empty() || v.stored.size() != sonHucre.size()
                    || std::memcmp(v.stored.data(), sonHucre.data(), size_t(sonHucre.size())) != 0) {
                    sonHucre = v.stored;
                    sonHucreGenisligi = g.utf8(v.bytes);
                }
                yazilar.emplace_back(sonHucreGenisligi, r);
                continue;
            default: break;
            }
        }
        // A formatter's captions come again and again as the same few
        // shared texts: each is measured once.
        const QString yazi = t && t->satir ? t->satir(r) : gosterilen(r, column).toString();
        qreal w = -1;
        for (const auto& [bilinen, genislik] : olculenler)
            if (bilinen.isSharedWith(yazi)) {
                w = genislik;
                break;
            }
        if (w < 0) {
            w = g.metin(yazi);
            if (olculenler.size() < 16)
                olculenler.emplace_back(yazi, w);
        }
        yazilar.emplace_back(w, r);
    }
    return enGenisleri(yazilar, kac, {enBuyuk, enKucuk, saatli, gun});
}

QString TarihYazi(const QDate& d)
{
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString TutarYazi(double v, const QString& format)
{
    return FormatMoney(v, format);
}

void KolonlariAyarla(QTableView* view)
{
    if (!view || !view->model())
        return;
    view->setWordWrap(false);
    QHeaderView* h = view->horizontalHeader();
    auto* liste = qobject_cast<ListeModeli*>(view->model());
    if (liste) {
        // From now on the list weighs its texts in the grid's font as it reads them.
        view->ensurePolished();
        QStringList gizli;
        for (int c = 0; c < liste->columnCount(); ++c)
            if (view->isColumnHidden(c))
                gizli << liste->fieldName(c).toUpper();
        liste->setKolonOlcusu(&HarfGenislikleri::icin(view->font()), gizli);
    }
    if (liste && liste->rowCount() > KolonHepsiOlculur) {
        // Measuring every text of a long page costs more than reading it:
        // the grid measures the few texts of each column that come out
        // widest, and the caption.
        const HarfGenislikleri& g = HarfGenislikleri::icin(view->font());
        const int izgara = view->showGrid() ? 1 : 0;
        for (int c = 0; c < liste->columnCount(); ++c) {
            if (view->isColumnHidden(c))
                continue;
            int w = h->sectionSizeHint(c);
            for (const int r : liste->enGenisSatirlar(c, KolonAdaylari, g))
                w = std::max(w, view->sizeHintForIndex(liste->index(r, c)).width() + izgara);
            h->resizeSection(c, std::clamp(w, h->minimumSectionSize(),
                                           std::max(h->minimumSectionSize(), h->maximumSectionSize())));
        }
    } else {
        view->resizeColumnsToContents();
    }
    h->setStretchLastSection(false);
    int enGenis = -1, genislik = 0, toplam = 0;
    for (int c = 0; c < view->model()->columnCount(); ++c) {
        if (view->isColumnHidden(c))
            continue;
        toplam += h->sectionSize(c);
        const QVariant ornek = view->model()->data(view->model()->index(0, c), Qt::EditRole);
        // Text columns only; timestamps kept as text are dates, not text.
        const bool metin = !ornek.isNull() && ornek.typeId() == QMetaType::QString && !Query::toDate(ornek).isValid();
        if (metin && h->sectionSize(c) > genislik) {
            genislik = h->sectionSize(c);
            enGenis = c;
        }
    }
    // The widest text column takes the room the others leave; before the
    // grid is shown its width is unknown and the last column fills the row.
    const int bos = view->isVisible() ? view->viewport()->width() - toplam : 0;
    if (enGenis >= 0 && bos > 0)
        h->resizeSection(enGenis, genislik + bos);
    else
        h->setStretchLastSection(true);
}

} // namespace tornaly::accounts
