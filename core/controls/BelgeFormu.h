#pragma once
#include "controls/DegisiklikSorusu.h"
#include "controls/KartDiyalogu.h"
#include "controls/SatirKolonlari.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <utility>

class QAbstractButton;
class QAction;
class QDate;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QShowEvent;
class QTableWidget;
class QVBoxLayout;

namespace tornaly {

// What a key means in every document editor. The kit gives each meaning one
// key, the same in all of them; a window keeps besides it the keys its own
// documents name for that command (F2, F9 ...).
enum class BelgeKomutu {
    Kaydet,    // Ctrl+S
    Yeni,      // Ctrl+N
    Yazdir,    // Ctrl+P
    SatirEkle, // Insert
    SatirSil,  // Ctrl+Delete
};
QKeySequence KitTusu(BelgeKomutu anlam);

// The base of every window that edits one document (a voucher, a slip, an
// invoice, an order, a quote, a work order and its lines). It owns the
// skeleton they share and knows no picker and no service:
//   - the header strip: named labels and the date on its left, the totals at
//     its right end;
//   - the line grid, its captions from a column table; a typed cell goes to
//     hucreDuzenlendi() and marks the document changed when taken, while the
//     form's own drawing of the lines (Yukleme) is never taken as typing;
//   - the dirty flag and the one unsaved-changes rule, asked alike on Esc,
//     "Kapat" and the close box (through DuzenlemeDiyalogu); on request the
//     head's typed fields count as well (basligiIzle);
//   - the command row (KomutlariKur fills it) and the one hook that enables
//     the commands by the document's state (durumuGuncelle);
//   - "save, then post in its own guard".
class BelgeFormu : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    // What leaving the window with unsaved work does.
    enum class Kapanis {
        Sormadan,  // closes as it is: the editor keeps nothing worth asking about
        Uyarir,    // says `metin` and stays open: save or cancel first
        Sorar,     // asks `metin`; "Evet" lets the work go
    };

    // `ad` is the window's object name, `baslik` its caption.
    BelgeFormu(const char* ad, const QString& baslik, QWidget* parent = nullptr);

    // A line typed, or (basligiIzle) a field of the head holds another
    // value than when the document was shown or last saved.
    bool degisti() const { return m_degisti || baslikIziDegisti(); }

    // The keys this editor binds through the kit, each with its meaning.
    const QList<std::pair<QKeySequence, BelgeKomutu>>& tuslar() const { return m_tuslar; }

protected:
    // Makes the editor a window of its own beside the main window (with its
    // own minimise and maximise buttons), not a dialog over it. Esc, "Kapat"
    // and the close box still ask alike.
    void pencereOlarak();

    // The key layer: a meaning bound to the command's button (or action). The
    // kit's key and the window's own keys press it, only while it is enabled
    // and shown, so a right that disables the button disables its keys.
    QAction* tusBagla(BelgeKomutu anlam, QAbstractButton* dugme, const QList<QKeySequence>& pencereninTuslari = {});
    QAction* tusBagla(BelgeKomutu anlam, QAction* komut, const QList<QKeySequence>& pencereninTuslari = {});
    // A meaning with no button of its own (a grid's new or deleted line).
    QAction* tusBagla(BelgeKomutu anlam, std::function<void()> is, const QList<QKeySequence>& pencereninTuslari = {});
    // The window's own documents give the kit's key of `anlam` another
    // meaning (the dispositions' Ctrl+P): the kit leaves that key to it.
    // Call before binding `anlam`.
    void kitTusunuBirak(BelgeKomutu anlam) { m_birakilan << anlam; }
    // A key the window's documents give `anlam` only in the line grid (a
    // bank voucher's Delete): pressed on the grid, not in a cell being typed,
    // it runs what the kit binds to `anlam`. Call after binding `anlam`.
    void satirTusuBagla(BelgeKomutu anlam, const QKeySequence& tus);
    // Runs the command the kit binds to `tus`, for a key a child takes before
    // the shortcuts see it; true when one was bound.
    bool kitTusunuCalistir(const QKeySequence& tus);

    // A stored document the clerk may look at but not change (its date in
    // the locked period, or a voucher its save may not post again): the line
    // commands are off and the grid takes no typing, so no key of the kit
    // takes a line away or adds one, not even on screen.
    void satirlariKilitle(std::initializer_list<QAbstractButton*> satirKomutlari);

    // false: the document is as saved (or as opened), its head included.
    // Either way the commands follow the document's state (durumuGuncelle).
    void setDegisti(bool degisti = true);
    // Enables and disables the commands and fields by the document's state.
    // The base calls it when the window is first shown, whenever the
    // document is marked loaded, saved or changed (setDegisti, a typed line)
    // and after a refused save (kaydetSonraMuhasebele); an editor
    // calls it itself after any other change of the state it reads. It sets
    // state only, so a call more than needed changes nothing.
    virtual void durumuGuncelle() {}
    // The head's fields (those under ust(), but for fields marked
    // KayittanBagimsiz: a search box, a picker's number) are part of the
    // document: a value typed there and not put back is unsaved work as a
    // typed line is. They are read as saved when the editor is first shown
    // and at every setDegisti(false) while it is shown.
    void basligiIzle() { m_baslikIzlenir = true; }
    // `onde`: the button of the question Enter presses (Sorar).
    void kapanisKurali(Kapanis kural, const QString& metin = {}, MsgButton onde = MsgYes);

    // The header strip, left to right (made when first used).
    QLabel* baslikEtiketi(const char* ad, const QString& metin = {});
    // A caption and the document's date (object name "EditTarih").
    QDateEdit* baslikTarihi(const QString& etiket, const QDate& tarih);
    // Any other field of the strip (a search box, a picker's button), placed
    // at its left after those before it.
    void baslikAlani(QWidget* alan);
    // A label at the strip's right end (totals), in the order added.
    QLabel* toplamEtiketi(const char* ad);
    // Above the lines: the strip, or a head the form lays out itself.
    QVBoxLayout* ust() const { return m_ust; }

    // The line grid: one column per caption; vertical header hidden, one
    // cell selected at a time. Sits in govde(), which takes the window's
    // spare height and may hold more below it.
    QTableWidget* satirGridiKur(const char* ad, const QStringList& basliklar);
    // A line grid the form places itself (on a tab, under a search row of its
    // own, beside a second kind of line): made as the one above in `yer`, a
    // typed cell going to `duzenlendi` (true: the document took it). The
    // first grid made is satirGridi(); each takes its cell being typed before
    // the closing question.
    QTableWidget* satirGridiKur(const char* ad, const QStringList& basliklar, QWidget* yer,
                                std::function<bool(int row, int kolon, const QString& text)> duzenlendi);
    // A line grid the form places itself (`yer`: a splitter, a page), one of
    // several: made and typed into as the one above, its typed cells go to
    // the hucreDuzenlendi that names the grid. It is not satirGridi().
    QTableWidget* satirGridiKur(const char* ad, const QStringList& basliklar, QWidget* yer);
    // A further grid of the document's lines beside the first (a package's
    // labour beside its parts), made and placed as the line grid is; its
    // typed cells go to `duzenlendi` (true: the document took it), as the
    // first grid's go to hucreDuzenlendi(). satirGridi() stays the first.
    QTableWidget* satirGridiEkle(const char* ad, const QStringList& basliklar,
                                 std::function<bool(int row, int kolon, const QString& text)> duzenlendi);
    QTableWidget* satirGridi() const { return m_grid; }
    QVBoxLayout* govde() const { return m_govde; }
    QHBoxLayout* komutSatiri() const { return m_komutlar; }

    // A cell typed into the line grid: true when the document took it.
    virtual bool hucreDuzenlendi(int row, int kolon, const QString& text);
    // The same naming the grid, for a form with several; by default the
    // cells of satirGridi() go to the one above.
    virtual bool hucreDuzenlendi(QTableWidget* grid, int row, int kolon, const QString& text);
    // Called while a typed cell is handled: the cell keeps the cursor,
    // whether it was left with Tab, Enter or a click elsewhere.
    void hucredeKal() { m_kal = true; }
    // A code typed into a line's code cell and left. The same code changes
    // nothing; an emptied cell clears what the code brought (`temizle`);
    // another code is looked up: `bul` fills the line from it, or returns the
    // refusal, which is said while the cell keeps the cursor. True when the
    // line changed; the form draws it again either way.
    bool kodYazildi(const QString& yazilan, const QString& onceki, const std::function<void()>& temizle,
                    const std::function<QString(const QString&)>& bul);

    // While a Yukleme lives, the grid's changes are the form's own drawing.
    class Yukleme {
    public:
        explicit Yukleme(BelgeFormu* f) : m_f(f), m_onceki(f->m_yukleniyor) { f->m_yukleniyor = true; }
        ~Yukleme() { m_f->m_yukleniyor = m_onceki; }
        Yukleme(const Yukleme&) = delete;
        Yukleme& operator=(const Yukleme&) = delete;

    private:
        BelgeFormu* m_f;
        bool m_onceki;
    };

    // Shows a cell of the grid; `salt` cells are not typed into, amounts
    // stand right-aligned.
    void hucreKoy(int row, int kolon, const QString& text, bool salt = false, bool sag = false);
    // Shows every column of the table that has a field, by its rules.
    template <class Satir>
    void alanlariGoster(int row, const SatirKolonlari<Satir>& kolonlar, const Satir& s)
    {
        const Yukleme y(this);
        alanlariGoster(m_grid, row, kolonlar, s);
    }
    // The same in another grid of lines the form keeps (a second list of
    // lines, a grid laid out with a search row of its own).
    template <class Satir>
    static void alanlariGoster(QTableWidget* grid, int row, const SatirKolonlari<Satir>& kolonlar, const Satir& s)
    {
        for (const auto& k : kolonlar.kolonlar())
            if (kolonlar.alaniVar(k.kolon))
                tabloHucresi(grid, row, k.kolon, kolonlar.metin(s, k.kolon), kolonlar.saltMi(k.kolon),
                             kolonlar.sagdaMi(s, k.kolon), yazimUzunlugu(k.kural));
    }
    // Every line into a grid of the form's (the form's drawing, not typing):
    // the columns then fit their contents, none narrower than its enAzGenislik.
    template <class Satir>
    void satirlariGoster(QTableWidget* grid, const SatirKolonlari<Satir>& kolonlar, const QList<Satir>& satirlar)
    {
        const Yukleme y(this);
        gridSatirSayisi(grid, int(satirlar.size()));
        for (int r = 0; r < satirlar.size(); ++r)
            alanlariGoster(grid, r, kolonlar, satirlar.at(r));
        QList<std::pair<int, int>> enAz;
        for (const auto& k : kolonlar.kolonlar())
            enAz.append({k.kolon, k.kural.enAzGenislik});
        gridiSigdir(grid, enAz);
    }
    // One line drawn again (a typed cell the line did not take).
    template <class Satir>
    void satirGoster(QTableWidget* grid, int row, const SatirKolonlari<Satir>& kolonlar, const Satir& s)
    {
        const Yukleme y(this);
        alanlariGoster(grid, row, kolonlar, s);
    }
    // The most a cell of the rule `k` takes as it is typed: its length where
    // the text is kept as typed; a text trimmed first is cut after the trim.
    static int yazimUzunlugu(const KolonKurali& k) { return k.kural == MetinKurali::Oldugu ? k.uzunluk : 0; }
    // `uzunluk`: the most the cell takes as it is typed (0: no limit).
    static void tabloHucresi(QTableWidget* grid, int row, int kolon, const QString& text, bool salt = false,
                             bool sag = false, int uzunluk = 0);
    // A typed cell into the line `s` by its column's rules, for a grid the
    // form reads itself: true when the line took it; false for a column of
    // the form's own or one not typed into. A figure that does not read is
    // refused (IslemReddi) with the text typed, and the line keeps its value.
    template <class Satir>
    static bool hucreyiYaz(const SatirKolonlari<Satir>& kolonlar, Satir& s, int kolon, const QString& metin)
    {
        if (kolonlar.yaz(s, kolon, metin) == HucreSonucu::Yazildi)
            return true;
        if (kolonlar.alaniVar(kolon) && !kolonlar.saltMi(kolon))
            throw IslemReddi(QStringLiteral("'%1' geçerli bir sayı değil.").arg(metin.trimmed()), MsgIcon::Warning);
        return false;
    }
    // The grid's line count or a new line at `row`, drawn by the form.
    void satirSayisi(int sayi);
    void satirAc(int row);

    // Saves; the window then closes as saved, and the posting runs after the
    // commit in its own guard: a refused posting is said and leaves the save
    // in place. A refused save keeps the window open with its work.
    template <class Kaydet, class Muhasebele>
    void kaydetSonraMuhasebele(Kaydet&& kaydet, Muhasebele&& muhasebele)
    {
        try {
            std::forward<Kaydet>(kaydet)();
        } catch (...) {
            // The checks of a refused save may have changed what the commands read.
            durumuGuncelle();
            throw;
        }
        m_degisti = false;
        m_baslikOkundu = false;
        accept();
        Guard(std::forward<Muhasebele>(muhasebele));
    }

    bool kapanisSorusu() override;
    void showEvent(QShowEvent* e) override;

private:
    QTableWidget* gridKur(const char* ad, const QStringList& basliklar, QWidget* yer,
                          std::function<bool(QTableWidget* grid, int row, int kolon, const QString& text)> duzenlendi);
    static void gridSatirSayisi(QTableWidget* grid, int sayi);
    // Columns to their contents, each (column, width) no narrower than its width.
    static void gridiSigdir(QTableWidget* grid, const QList<std::pair<int, int>>& enAzGenislikler);
    QHBoxLayout* baslikSeridi();
    QTableWidget* gridKur(const char* ad, const QStringList& basliklar,
                          std::function<bool(int row, int kolon, const QString& text)> duzenlendi);
    bool baslikIziDegisti() const { return m_baslikOkundu && m_baslikIzi.farkli(); }
    void baslikIziniAl();

    QVBoxLayout* m_ust = nullptr;
    QHBoxLayout* m_baslik = nullptr;
    int m_sol = 0;
    QVBoxLayout* m_govde = nullptr;
    QHBoxLayout* m_komutlar = nullptr;
    QTableWidget* m_grid = nullptr;
    QList<QTableWidget*> m_gridler;
    QWidget* m_tusTasiyici = nullptr;
    bool m_degisti = false;
    AlanIzi m_baslikIzi;
    bool m_baslikIzlenir = false;
    bool m_baslikOkundu = false;
    bool m_gosterildi = false;
    bool m_yukleniyor = false;
    bool m_kal = false;
    Kapanis m_kural = Kapanis::Sormadan;
    QString m_metin;
    MsgButton m_onde = MsgYes;
    QList<std::pair<QKeySequence, BelgeKomutu>> m_tuslar;
    QList<BelgeKomutu> m_birakilan;
};

} // namespace tornaly
