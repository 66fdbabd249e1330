#pragma once
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <variant>

namespace tornaly {

// The side of a voucher line an amount column belongs to: a line takes one
// side only.
enum class Yan { Yok, Borc, Alacak };

// How a typed text goes into a text field.
enum class MetinKurali {
    Oldugu,  // as typed
    Kirp,    // without the spaces around it
    Buyuk,   // without the spaces around it, in capitals
};

// One column of a line grid over lines held in a struct: its index in the
// grid, its caption, the field it shows and edits, and the rules of that
// field. A column with no field (`{}`) is the form's own (a looked-up name,
// a letter shown as a word): the table gives its caption only. A whole-number
// field (a line's number, a link's line) shows and takes whole numbers.
//
//   const SatirKolonu<BankaHrkaSatiri> kKolonlar[] = {
//       {K_BANKA_KOD, "Banka Kodu", &BankaHrkaSatiri::BANKA_KOD, {.kural = MetinKurali::Kirp}},
//       {K_BORC, "Borç", &BankaHrkaSatiri::BORC, {.yan = Yan::Borc}},
//       {K_BELGE_NO, "Belge No", &BankaHrkaSatiri::BELGE_NO, {.uzunluk = 10}},
//   };
struct KolonKurali {
    Yan yan = Yan::Yok;
    int uzunluk = 0;                        // a text is cut to this length (kept as typed: its cell takes no more)
    MetinKurali kural = MetinKurali::Oldugu;
    bool salt = false;                      // shown, never typed into
    bool eksiOlur = false;                  // an amount may be below zero
    const char* bicim = nullptr;            // how a figure is shown (none: an amount in the session's money
                                            // format, a record's field that is not one as 1.234,56)
    bool sifirGorunur = false;              // an amount of zero shows as a figure, not blank
    int enAzGenislik = 0;                   // the column is widened to this after the lines are shown
};

// A field of a line held as a record (a QVariantMap, as the workshop keeps a
// work order's parts and labour), by its name. `tutar`: an amount, shown as
// 1.234,56 (zero as the column's rule says) and typed as one. `hesap`: a value the column works out from the
// line (a total, a looked-up name), shown and never typed into.
//
//   const SatirKolonu<QVariantMap> kKolonlar[] = {
//       {K_STOK_KOD_NO, "Parça Kod", KayitAlani{"STOK_KOD_NO"}, {.salt = true}},
//       {K_STOK_FIYATI, "Fiyat", KayitAlani{"STOK_FIYATI", true}},
//       {K_TUTAR, "Tutar", KayitAlani{"TUTAR", true, [](const QVariantMap& s) { return ...; }}},
//   };
struct KayitAlani {
    const char* ad = "";
    bool tutar = false;
    std::function<QVariant(const QVariantMap&)> hesap{};
};

// A value of a record field that is not an amount as a cell shows it (days as
// 31.12.2024, figures in `bicim` or, with none, as 1.234,56 in every working
// year, nothing for none).
QString KayitHucreMetni(const QVariant& v, const char* bicim = nullptr);

namespace satirkolonu {
// The place of KayitAlani in the field of a column over lines that are not records.
struct KayitDisi {};
template <class Satir>
inline constexpr bool kayitMi = std::is_same_v<Satir, QVariantMap>;
template <class Satir>
using KayitAlaniTuru = std::conditional_t<kayitMi<Satir>, KayitAlani, KayitDisi>;
} // namespace satirkolonu

template <class Satir>
struct SatirKolonu {
    using Alan = std::variant<std::monostate, double Satir::*, QVariant Satir::*, QString Satir::*, int Satir::*,
                              satirkolonu::KayitAlaniTuru<Satir>>;
    int kolon = 0;
    const char* baslik = "";
    Alan alan{};
    KolonKurali kural{};
};

// What became of a typed cell.
enum class HucreSonucu {
    Yabanci,     // the column has no field in the table: the form handles it
    Yazildi,     // the field took the text
    Reddedildi,  // refused: an amount that does not parse, below zero, or on the other side of the line
};

// A table of columns with what a line grid does with it: the captions, the
// text of each cell, and a typed text written into the line by the column's
// rules (amounts read as 1.234,56; one side per line; texts trimmed and cut).
template <class Satir>
class SatirKolonlari {
public:
    using Kolon = SatirKolonu<Satir>;

    template <std::size_t N>
    SatirKolonlari(const Kolon (&kolonlar)[N]) : m_kolonlar(kolonlar, kolonlar + N)
    {
    }

    const QList<Kolon>& kolonlar() const { return m_kolonlar; }

    // The grid's captions, one per column index up to the largest.
    QStringList basliklar() const
    {
        int sayi = 0;
        for (const Kolon& k : m_kolonlar)
            sayi = std::max(sayi, k.kolon + 1);
        QStringList l;
        for (int i = 0; i < sayi; ++i)
            l << QString();
        for (const Kolon& k : m_kolonlar)
            l[k.kolon] = QString::fromUtf8(k.baslik);
        return l;
    }

    const Kolon* bul(int kolon) const
    {
        for (const Kolon& k : m_kolonlar)
            if (k.kolon == kolon)
                return &k;
        return nullptr;
    }

    // True for a column over an amount or a whole number (shown right-aligned).
    bool tutarMi(int kolon) const
    {
        const Kolon* k = bul(kolon);
        if (const KayitAlani* a = kayitAlani(k))
            return a->tutar;
        return k && (std::holds_alternative<double Satir::*>(k->alan) ||
                     std::holds_alternative<QVariant Satir::*>(k->alan) || std::holds_alternative<int Satir::*>(k->alan));
    }

    // True for a cell shown right-aligned: an amount column, or a figure in a
    // record's field.
    bool sagdaMi(const Satir& s, int kolon) const
    {
        if (const KayitAlani* a = kayitAlani(bul(kolon)); a && !a->tutar)
            return deger(s, *a).typeId() == QMetaType::Double;
        return tutarMi(kolon);
    }

    // The column bound to the record field `ad`, or -1.
    int kolonu(const QString& ad) const
    {
        for (const Kolon& k : m_kolonlar)
            if (const KayitAlani* a = kayitAlani(&k); a && QLatin1String(a->ad) == ad)
                return k.kolon;
        return -1;
    }

    // The name of the record field a column is bound to (empty for none).
    QString alanAdi(int kolon) const
    {
        const KayitAlani* a = kayitAlani(bul(kolon));
        return a ? QString::fromLatin1(a->ad) : QString();
    }

    bool alaniVar(int kolon) const
    {
        const Kolon* k = bul(kolon);
        return k && !std::holds_alternative<std::monostate>(k->alan);
    }

    // Not typed into: marked so, or worked out from the line.
    bool saltMi(int kolon) const
    {
        const Kolon* k = bul(kolon);
        const KayitAlani* a = kayitAlani(k);
        return k && (k->kural.salt || (a && a->hesap));
    }

    // A column the clerk's rights open or close for typing.
    void saltYap(int kolon, bool salt)
    {
        for (Kolon& k : m_kolonlar)
            if (k.kolon == kolon)
                k.kural.salt = salt;
    }

    // The cell's text: an amount of zero (or none) shows blank, unless the
    // column shows its zero.
    QString metin(const Satir& s, int kolon) const
    {
        const Kolon* k = bul(kolon);
        if (!k)
            return {};
        const QString bicim = k->kural.bicim ? QString::fromLatin1(k->kural.bicim) : MoneyDisplayFormat();
        if (auto d = std::get_if<double Satir::*>(&k->alan))
            return s.**d == 0.0 && !k->kural.sifirGorunur ? QString() : FormatMoney(s.**d, bicim);
        if (auto v = std::get_if<QVariant Satir::*>(&k->alan)) {
            const QVariant& x = s.**v;
            return x.isNull() || !x.isValid() ? QString() : FormatMoney(x.toDouble(), bicim);
        }
        if (auto t = std::get_if<QString Satir::*>(&k->alan))
            return s.**t;
        if (auto n = std::get_if<int Satir::*>(&k->alan))
            return s.**n == 0 && !k->kural.sifirGorunur ? QString() : QString::number(s.**n);
        if (const KayitAlani* a = kayitAlani(k)) {
            const QVariant x = deger(s, *a);
            if (!a->tutar)
                return KayitHucreMetni(x, k->kural.bicim).trimmed();
            return x.isNull() || !x.isValid() || (x.toDouble() == 0.0 && !k->kural.sifirGorunur)
                       ? QString()
                       : FormatMoney(x.toDouble(), bicim);
        }
        return {};
    }

    // The amount a column holds on a line (0 for none or for a text column).
    double tutar(const Satir& s, int kolon) const
    {
        const Kolon* k = bul(kolon);
        return k ? tutar(s, *k) : 0.0;
    }

    // True when any amount of that side is above zero on the line.
    bool yanDolu(const Satir& s, Yan yan) const
    {
        for (const Kolon& k : m_kolonlar)
            if (k.kural.yan == yan && tutar(s, k) > 0)
                return true;
        return false;
    }

    HucreSonucu yaz(Satir& s, int kolon, const QString& text) const
    {
        const Kolon* k = bul(kolon);
        if (!k || std::holds_alternative<std::monostate>(k->alan))
            return HucreSonucu::Yabanci;
        if (k->kural.salt)
            return HucreSonucu::Reddedildi;
        if (auto t = std::get_if<QString Satir::*>(&k->alan)) {
            s.**t = metniKur(k->kural, text);
            return HucreSonucu::Yazildi;
        }
        const KayitAlani* a = kayitAlani(k);
        if (a && a->hesap)
            return HucreSonucu::Reddedildi;
        if (a && !a->tutar) {
            kayitYaz(s, *a, metniKur(k->kural, text));
            return HucreSonucu::Yazildi;
        }
        const QString t = text.trimmed();
        if (auto n = std::get_if<int Satir::*>(&k->alan)) {
            bool sayi = true;
            const int v = t.isEmpty() ? 0 : t.toInt(&sayi);
            if (!sayi || (v < 0 && !k->kural.eksiOlur))
                return HucreSonucu::Reddedildi;
            s.**n = v;
            return HucreSonucu::Yazildi;
        }
        // One side per line: while the other side holds an amount, this side takes none.
        const Yan karsi = k->kural.yan == Yan::Borc ? Yan::Alacak : k->kural.yan == Yan::Alacak ? Yan::Borc : Yan::Yok;
        if (karsi != Yan::Yok && !t.isEmpty() && yanDolu(s, karsi))
            return HucreSonucu::Reddedildi;
        double v = 0;
        if (!t.isEmpty() && (!ParseMoney(t, &v) || (v < 0 && !k->kural.eksiOlur)))
            return HucreSonucu::Reddedildi;
        if (auto d = std::get_if<double Satir::*>(&k->alan))
            s.**d = v;
        else if (auto q = std::get_if<QVariant Satir::*>(&k->alan))
            s.**q = t.isEmpty() ? QVariant() : QVariant(v);
        else if (a)
            kayitYaz(s, *a, v); // emptied: zero, as a member amount takes it
        return HucreSonucu::Yazildi;
    }

private:
    static const KayitAlani* kayitAlani(const Kolon* k)
    {
        if constexpr (satirkolonu::kayitMi<Satir>)
            return k ? std::get_if<KayitAlani>(&k->alan) : nullptr;
        else
            return nullptr;
    }

    static QVariant deger(const Satir& s, const KayitAlani& a)
    {
        if constexpr (satirkolonu::kayitMi<Satir>)
            return a.hesap ? a.hesap(s) : s.value(QLatin1String(a.ad));
        else
            return {};
    }

    static void kayitYaz(Satir& s, const KayitAlani& a, const QVariant& v)
    {
        if constexpr (satirkolonu::kayitMi<Satir>)
            s.insert(QString::fromLatin1(a.ad), v);
    }

    static QString metniKur(const KolonKurali& kural, const QString& text)
    {
        QString v = kural.kural == MetinKurali::Oldugu ? text : text.trimmed();
        if (kural.kural == MetinKurali::Buyuk)
            v = v.toUpper();
        if (kural.uzunluk > 0)
            v = v.left(kural.uzunluk);
        return v;
    }

    double tutar(const Satir& s, const Kolon& k) const
    {
        if (auto d = std::get_if<double Satir::*>(&k.alan))
            return s.**d;
        if (auto v = std::get_if<QVariant Satir::*>(&k.alan))
            return (s.**v).isNull() ? 0.0 : (s.**v).toDouble();
        if (const KayitAlani* a = kayitAlani(&k); a && a->tutar)
            return deger(s, *a).toDouble();
        if (auto n = std::get_if<int Satir::*>(&k.alan))
            return s.**n;
        return 0.0;
    }

    QList<Kolon> m_kolonlar;
};

} // namespace tornaly
