#pragma once
#include <QDate>
#include <QString>
#include <QStringList>
#include <QList>
#include <QVariant>

#include <functional>
#include <optional>
#include <initializer_list>

class QDateEdit;
class QGridLayout;
class QLabel;
class QTableWidget;
class QWidget;
class QLineEdit;
class QPushButton;
class QBoxLayout;
class QSplitter;

namespace tornaly { struct SessionContext; class Db; struct SheetTable; }

namespace tornaly::invoicing {

class SiparisStokPaneli;

// A read-only grid with the given captions (the order forms' lists).
QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QStringList& basliklar);
// Puts a value into a cell as the grids show it (quantities with two
// decimals, days as dd.MM.yyyy; amounts come as text in the money format);
// `duzenlenir` lets the user change it.
void SiparisHucre(QTableWidget* t, int satir, int sutun, const QVariant& deger, bool duzenlenir = false);
// A line's "Teslim Tarihi" typed as the clerk writes a day ("05.04.2025");
// empty for none, anything else refused.
QDate SiparisTeslimTarihi(const QString& metin);
// The grid's row count; the field name a column's header carries.
void SiparisSatirSayisi(QTableWidget* t, int satirlar);
void SiparisKolonAdi(QTableWidget* t, int sutun, const QString& alan);
// One column of an order grid over a row type: its caption, its value on a
// row (shown as SiparisHucre shows it), whether the user may type into it
// now (none: never), and the field name its header carries (none: no name).
template <class Satir>
struct SiparisSutunu {
    using Deger = std::function<QVariant(const Satir&)>;
    SiparisSutunu(const char* b, Deger d, std::function<bool()> y = nullptr, const char* a = nullptr)
        : baslik(b), deger(std::move(d)), duzenlenir(std::move(y)), alan(a)
    {
    }
    const char* baslik;
    Deger deger;
    std::function<bool()> duzenlenir;
    const char* alan;
};

template <class Satir>
QStringList SiparisBasliklari(const QList<SiparisSutunu<Satir>>& kolonlar)
{
    QStringList l;
    for (const SiparisSutunu<Satir>& k : kolonlar)
        l << QString::fromUtf8(k.baslik);
    return l;
}

// A grid over the columns: SiparisTablosu with their captions and field names.
template <class Satir>
QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QList<SiparisSutunu<Satir>>& kolonlar)
{
    QTableWidget* t = SiparisTablosu(parent, ad, SiparisBasliklari(kolonlar));
    for (int c = 0; c < kolonlar.size(); ++c)
        if (kolonlar.at(c).alan)
            SiparisKolonAdi(t, c, QString::fromLatin1(kolonlar.at(c).alan));
    return t;
}

// The rows into the grid, one cell per column.
template <class Satir>
void SiparisSatirlariYaz(QTableWidget* t, const QList<Satir>& satirlar, const QList<SiparisSutunu<Satir>>& kolonlar)
{
    SiparisSatirSayisi(t, int(satirlar.size()));
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < kolonlar.size(); ++c) {
            const SiparisSutunu<Satir>& k = kolonlar.at(c);
            SiparisHucre(t, r, c, k.deger(satirlar.at(r)), k.duzenlenir && k.duzenlenir());
        }
}

// Widens the columns to their captions and values (at most 320 pixels each)
// the first time the grid has rows; later fills keep the widths the user set.
void SiparisSutunlariSigdir(QTableWidget* t);

// The search fields above an editor's lines: the first of the values (a
// line's code or name) that starts with the typed text, case folded the
// Turkish way; -1 for none or an empty text.
int SiparisSatiriBul(const QStringList& degerler, const QString& aranan);

// The row (none for -1) becomes current in that column, with the focus.
void SiparisSatirinaGec(QTableWidget* t, int satir, int sutun);
// Makes the first line whose code (`kodla`) or name starts with `aranan`
// current, in the code's or the name's column, and gives the grid the focus.
template <class Satir>
void SiparisSatirinaGit(QTableWidget* t, const QList<Satir>& satirlar, bool kodla, const QString& aranan,
                        int kodSutunu, int adSutunu)
{
    QStringList degerler;
    for (const Satir& l : satirlar)
        degerler << (kodla ? l.STOK_KODU : l.STOK_ADI);
    SiparisSatirinaGec(t, SiparisSatiriBul(degerler, aranan), kodla ? kodSutunu : adSutunu);
}
// The fields both order headers open with: the order's number and day, the
// account's code with its picker "..." and its name, and the discount. A code
// typed into "Cari Kodu" and left with Tab or Enter is looked up: an unknown
// one is refused with its message, a new known one goes to `cariAta`
// (`cariKodu` gives the order's own). "Sipariş No" stands at the top left
// and "Cari Kodu" with its picker and name on row `cariSatiri`; the editor
// places the rest.
struct SiparisBasligi {
    QLabel* LblNo = nullptr;
    QDateEdit* EditTarih = nullptr;
    QLineEdit* EditCari = nullptr;
    QPushButton* BtnCari = nullptr;
    QLabel* LblCariAdi = nullptr;
    QLineEdit* EditIskonto = nullptr;

    // The day, the account and the discount into the order `s`. A code typed
    // but never looked up is looked up now: an unknown one, or a discount that
    // is no number, is refused (IslemReddi).
    template <class Siparis>
    void basligiOku(const Db& db, Siparis& s) const
    {
        s.SIPARIS_TRH = tarih();
        s.CARI_KODU = cariKodu(db, s.CARI_KODU);
        s.ISKONTO = iskonto();
    }
    QDate tarih() const;
    QString cariKodu(const Db& db, const QString& onceki) const;
    // The discount the field stands for: the one put in by iskontoGoster while
    // the field still shows it, so a save never rounds a discount nobody changed.
    double iskonto() const;
    // Puts a discount into the field as the clerk types one ("12,5"; empty for none).
    void iskontoGoster(double isk) const;
};
// One field of an order header and where it stands; its caption (none for
// nullptr) stands in the column before it.
struct BaslikAlani {
    const char* baslik;
    QWidget* alan;
    int satir, sutun, en = 1;
};
void BaslikYerlestir(QWidget* kutu, QGridLayout* l, std::initializer_list<BaslikAlani> alanlar);
// Shows or hides a header field with its caption.
void BaslikAlaniGoster(QWidget* alan, bool goster);

void SiparisBasligiKur(SiparisBasligi& b, const Db& db, QWidget* kutu, QGridLayout* l, int cariSatiri,
                       std::function<QString()> cariKodu, std::function<void(const QString&)> cariAta);

// The editor's lines with those two search fields above them, named
// "EditAranKod"/"EditAranAd" and captioned as the editor's Part names them;
// Enter in either calls `git` (true: by code).
QWidget* SiparisSatirlari(QWidget* parent, QTableWidget* satirlar, const QString& kodBasligi,
                          const QString& adBasligi, QLineEdit** kod, QLineEdit** ad,
                          const std::function<void(bool kodla)>& git);

// The middle both order editors share, in one splitter: the lines (the
// document base's line grid, given the order editors' look) with the two
// search fields above them (SiparisSatirlari), then the stock panel the
// editor makes (`stokPaneli`), and the one key handler of the lines over that
// panel's search.
QSplitter* SiparisBolmesi(QWidget* pencere, QTableWidget* satirlar, const QString& kodBasligi, const QString& adBasligi,
                          QLineEdit** kod, QLineEdit** ad, const std::function<void(bool kodla)>& git,
                          const std::function<SiparisStokPaneli*()>& stokPaneli);

// "Excelden Al" of an order editor: the sheet's layout `bicim` is shown
// first; the sheet the user then picks, or none when either is cancelled.
std::optional<SheetTable> SiparisExceli(const QString& bicim);

// An import into an order editor's lines ("Tekliften Al", "Excelden Al",
// "Sorgula Listeye Ekle" and the like): the header is read into the order
// first (`basligiAl`), the import `al` runs on a copy of it, and only a copy
// that came through takes the order's place, marks the editor changed and
// shows the lines (`goster`). A refused import throws with the order, its
// lines and the changed mark as they were.
template <class Siparis>
void SiparisIceAktar(Siparis& siparis, const std::function<void()>& degisti, const std::function<void()>& basligiAl,
                     const std::function<void(Siparis&)>& al, const std::function<void()>& goster)
{
    basligiAl();
    Siparis kopya = siparis;
    al(kopya);
    siparis = std::move(kopya);
    degisti();
    goster();
}

// The part an order editor's information commands work on: the order line's
// or the stock list row's, whichever grid had the focus last.
struct OdaktakiParca {
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI;
};
// That part: the stock list's row `stok` when the list had the focus last
// (`stokOdak`), else line `satir` of the order's lines; none when there is none.
template <class Stok, class Satir>
OdaktakiParca OdaktakiParcaBul(bool stokOdak, const Stok* stok, int satir, const QList<Satir>& satirlar)
{
    if (stokOdak && stok)
        return {stok->STOK_NO, stok->STOK_KOD_NO, stok->STOK_ADI_TR};
    if (!stokOdak && satir >= 0 && satir < satirlar.size())
        return {satirlar.at(satir).STOK_NO, satirlar.at(satir).STOK_KODU, satirlar.at(satir).STOK_ADI};
    return {};
}
// "S&tok Kartı" (the card of the part; disabled for a stock right H or O) and
// "Stok Hareketleri" (its warehouse movements), added to `yer`.
struct ParcaBilgiDugmeleri {
    QPushButton* BtnStokKarti = nullptr;
    QPushButton* BtnStokHareket = nullptr;
};
ParcaBilgiDugmeleri ParcaBilgiDugmeleriKur(SessionContext& ctx, QWidget* form, QBoxLayout* yer,
                                           std::function<OdaktakiParca()> odaktaki);

} // namespace tornaly::invoicing
