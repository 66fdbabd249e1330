#pragma once
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"

#include <QFontMetricsF>
#include <QHash>
#include <array>
#include <functional>
#include <string>
#include <vector>

class QPushButton;
class QTableView;
class QWidget;

namespace tornaly::accounts {

// How wide texts come out in a grid's font, added up from their characters'
// advances (kerning aside): close enough to tell which of a column's texts
// are the widest, which the grid then measures itself.
class HarfGenislikleri {
public:
    explicit HarfGenislikleri(const QFont& font);
    // The widths of a font as the program has learnt them so far (kept
    // for the life of the program; grids share few fonts).
    static const HarfGenislikleri& icin(const QFont& font);
    qreal harf(char32_t c) const
    {
        if (c < m_tablo.size() && m_tablo[c] >= 0)
            return m_tablo[c];
        return harfiOlc(c);
    }
    qreal metin(QStringView s) const;
    qreal utf8(QByteArrayView b) const;

private:
    qreal harfiOlc(char32_t c) const;
    QFontMetricsF m_olcu;
    // Latin letters with the Turkish ones: the first 128 asked when the
    // table is made, the rest once each as met (below zero until then);
    // others kept as asked.
    mutable std::array<float, 0x180> m_tablo;
    mutable QHash<char32_t, qreal> m_diger;
};

inline constexpr int KolonHepsiOlculur = 64;
inline constexpr int KolonAdaylari = 3;
// The kinds of row a column's caption formatter is asked for one by one at most.
inline constexpr size_t KolonTurSiniri = 64;

// A list model whose columns show through formatters: money in the Turkish
// form, dates as "31.12.2026", kind letters by their captions.
class ListeModeli final : public BoundQueryModel {
    Q_OBJECT
public:
    using Bicim = std::function<QString(const QVariant&, int row)>;
    // A formatter that reads what it shows from the row itself (harfi, deger).
    using SatirBicimi = std::function<QString(int row)>;
    using BoundQueryModel::BoundQueryModel;

    void setBicim(const QString& alan, Bicim b);
    // `okudugu`, when given, names every field the formatter reads: rows
    // alike in those give the same text, and a list sizing its columns
    // asks the formatter once for each such kind of row.
    void setSatirBicimi(const QString& alan, SatirBicimi b, const QStringList& okudugu = {});
    // A column of codes shown by their captions: the list shows `baslik` of
    // the value, and a sort on the column orders by the captions.
    void setKodBasligi(const QString& alan, std::function<QString(const QVariant&)> baslik);
    // The same for a caption made of the codes of several fields (`okudugu`, in order).
    void setKodBasligi(const QString& alan, const QStringList& okudugu,
                       std::function<QString(const QVariantList&)> baslik);
    void paraBicimi(const QStringList& alanlar, const QString& format = MoneyDisplayFormat());
    void tarihBicimi(const QStringList& alanlar, const QString& format = QStringLiteral("dd.MM.yyyy"));
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A grid's delegate asks for a cell's roles at once: they are answered
    // from one look at the cell.
    void multiData(const QModelIndex& index, QModelRoleDataSpan roleDataSpan) const override;
    QVariant deger(int row, const QString& alan) const;
    // The first letter of a field's text at a row (a kind or status code),
    // without a value on the way. `alan` is a literal: the column it names
    // is kept by its address until the columns change.
    QChar harfi(int row, const char* alan) const;
    // The rows whose shown texts in `column` come out widest: the `kac`
    // widest texts, widest first, then the greatest and the least number
    // and a day. Stored values are looked at as they lie; a text is made
    // only where a formatter decides it.
    std::vector<int> enGenisSatirlar(int column, int kac, const HarfGenislikleri& g) const;
    // The font a grid shows the list in: from then on each row's texts are
    // weighed as the row is read, and enGenisSatirlar() in that font needs
    // no second look at the rows. Null stops it. The fields the grid hides
    // (`gizli`) are not weighed.
    void setKolonOlcusu(const HarfGenislikleri* g, const QStringList& gizli = {});

protected:
    void rowsRead(int first, int count, const Query::Cell* cells, const bool* given, int columns) override;

private:
    enum class Hazir : char { Yok, Para, Tarih };
    struct Tanim {
        Bicim bicim;
        SatirBicimi satir;
        Hazir hazir = Hazir::Yok;
        QString format;
        QStringList okudugu;
    };
    // Per column of the open list: its formatter, and for money and dates
    // the text shown last with the stored cell it was made of (a column's
    // repeated values are shown without formatting them again).
    struct Kolon {
        const Tanim* tanim = nullptr;
        // The columns its row formatter reads, when it names them all.
        std::vector<int> okunan;
        char hucre[32];
        quint8 boy = 0;
        QString yazi;
        // The alignment of the column's texts, once asked for (it goes by the column's type).
        QVariant hiza;
    };
    // What the rows read so far tell of each column's widest texts, as
    // enGenisSatirlar() would find it going through them.
    struct KolonOgrenimi {
        // Yok: not learnt, the column is gone through when asked. Gun: the
        // first day stands for all. Tur: a formatter that names its cells,
        // one text per kind of row. Ham: stored values as they lie.
        enum class Yol : char { Yok, Gun, Tur, Ham };
        Yol yol = Yol::Yok;
        bool tanimli = false; // has a formatter (money, or days of another form)
        int gun = -1, saatli = -1, enBuyuk = -1, enKucuk = -1;
        double buyuk = 0, kucuk = 0;
        // The widest texts so far, widest first, the earlier row first among equals.
        std::array<std::pair<qreal, int>, KolonAdaylari> enGenis{};
        int genisAdet = 0;
        // The last text weighed (a column's repeated value is weighed once;
        // a longer one each time).
        char son[64];
        int sonBoy = -1; // none kept
        qreal sonGenislik = 0;
        // Tur: each kind of row by its cells, with its first rows.
        struct Tur {
            // Short kinds are told by one number, the rest by their bytes.
            bool kisa = false;
            quint64 iz = 0;
            std::string anahtar;
            std::array<int, KolonAdaylari> satirlar{};
            int adet = 0;
        };
        std::vector<Tur> turler;
        // Where each short kind lies in `turler` (plus one; 0: free), by its number.
        std::array<quint8, 2 * KolonTurSiniri> kisaYer{};
    };
    struct Ogrenim {
        const HarfGenislikleri* olcu = nullptr;
        QStringList gizli;
        bool gecerli = false;
        int satir = 0; // rows learnt, from the first
        quint64 kolonSurumu = 0;
        std::vector<KolonOgrenimi> kolonlar;
        // The columns learnt as rows come (the others are gone through when asked).
        std::vector<int> ogrenilen;
    };
    void ogrenmeyeBasla(int columns);
    void turuOgren(KolonOgrenimi& o, int row, int column, const Query::Cell* cells, const bool* given);
    std::vector<int> ogrenilenSatirlar(const KolonOgrenimi& o, int column, int kac, const HarfGenislikleri& g) const;
    Ogrenim m_ogrenim;
    void kolonlariHazirla() const;
    QVariant gosterilen(int row, int column) const;
    // `hucreyeBak()` gives the cell as the store keeps it, looked at once when first asked.
    template <typename Bak>
    QVariant gosterilen(int row, int column, Bak&& hucreyeBak) const;
    QVariant hizasi(const QModelIndex& index) const;
    // The column's kept alignment: the grid's delegate gets it without a copy made and dropped.
    const QVariant& hizasi(const QModelIndex& index, const RowStore::Raw& hucre) const;
    QHash<QString, Tanim> m_bicimler;
    mutable std::vector<Kolon> m_kolonlar;
    mutable quint64 m_kolonSurumu = ~quint64(0);
    mutable std::vector<std::pair<const char*, int>> m_harfKolonlari;
};

// Dates and amounts as the program shows them.
QString TarihYazi(const QDate& d);
QString TutarYazi(double v, const QString& format = MoneyDisplayFormat());

// Sizes the columns to their data, the widest text column taking the rest.
// A list longer than `KolonHepsiOlculur` rows has its columns sized to the
// `KolonAdaylari` texts of each column that come out widest in the grid's
// font, measured by the grid as it measures every row of a shorter list.
void KolonlariAyarla(QTableView* view);

} // namespace tornaly::accounts
