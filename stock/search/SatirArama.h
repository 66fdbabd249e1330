#pragma once
#include "db/Database.h"
#include "stock/search/KodAdArama.h"

#include <QStringList>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class QAbstractItemView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableView;

namespace tornaly::stock {

// The part or labour search of a document editor: a search box, its mode and
// a result grid, the widgets of the editor's own layout (their names stay the
// editor's). The grid is filled from the column list when it is a table
// widget; a grid over a model of the editor's own is filled by the editor's
// own search (setKendiAramasi). The keys are the same in every editor:
//   Enter in the box searches; a second Enter (nothing typed since) goes to
//   the results; Up/Down/PageUp/PageDown in the box move in the results;
//   Enter (or a double click) on a result hands the row to the editor
//   (`secildi`) and puts the focus back into the box; in the barcode mode a
//   search hands the part it finds over at once, and empties the box for the
//   next scan whether it found one or not.
//   The mode keys (Ctrl+K code, Ctrl+A name, Ctrl+B barcode by default) work
//   with the focus anywhere in the window, the search box included.
class SatirArama : public QObject {
    Q_OBJECT
public:
    enum class Bicim { Metin, Para, Miktar };
    struct Kolon {
        QString alan;    // column name of a result row
        QString baslik;  // grid caption
        Bicim bicim = Bicim::Metin;
    };

    SatirArama(const Db& db, AramaKaynagi kaynak, QWidget* pencere, QLineEdit* kutu, QTableView* sonuclar);

    // The result grid's columns, and the further select expressions they need
    // beyond the code, the name (and STOK_NO of a part).
    void setKolonlar(const QList<Kolon>& kolonlar, const QStringList& ekIfadeler = {});
    // The editor's own condition ("AND ...", values), asked at every search.
    void setEkKosul(std::function<QPair<QString, QVariantMap>()> kosul);
    // An editor that keeps its own list of results searches and fills the
    // grid itself (through the one part search): the function gets the mode
    // and the typed text and returns the number of rows shown; each result
    // row is then {"SIRA": its row}.
    void setKendiAramasi(std::function<int(AramaModu, const QString&)> ara);
    // A question asked before an empty search lists everything (empty: no question).
    void setBosAramaSorusu(const QString& soru) { m_bosSoru = soru; }
    // A box of its own for the name search, beside the code box (editors
    // that show "İşçilik Kod Ara" and "İşçilik Ad Ara" side by side): Enter in
    // it searches by name, with the same keys as the code box; the name key
    // puts the focus in it and the code key in the code box. After a result
    // is handed over the focus goes back to the box last searched.
    void setAdKutusu(QLineEdit* kutu);
    // The mode keys; an empty sequence leaves a mode without a key.
    void setModTuslari(const QKeySequence& kod, const QKeySequence& ad, const QKeySequence& barkod);
    // A combo box (0 code, 1 name, 2 barcode) or a label that shows the mode.
    void setModKutusu(QComboBox* kutu);
    void setModEtiketi(QLabel* etiket, const QStringList& metinler);
    // The warning shown when a scanned barcode finds no part (empty: none).
    void setBarkodYokMesaji(const QString& mesaj) { m_barkodYok = mesaj; }
    // The action of a mode key, for the editor's menu (null when it has no key).
    QAction* modEylemi(AramaModu mod) const;
    // Where the focus goes after a result was handed over (default: the box).
    void setSecimSonrasiKutuya(bool kutuya) { m_kutuya = kutuya; }
    void setSinir(int sinir) { m_sinir = sinir; }
    // The code mode finds the text anywhere in the code (AramaIstegi::kodIcinde).
    void setKodIcinde(bool icinde) { m_kodIcinde = icinde; }

    AramaModu mod() const { return m_mod; }
    void setMod(AramaModu mod);
    AramaKaynagi kaynak() const { return m_kaynak; }

    // Searches for the box's text now, in the current mode or in `mod`
    // (the mode stays as it is).
    void ara();
    void araModla(AramaModu mod);
    // Searches again for the same text after the editor changed a filter
    // (no question before an empty search, no barcode hand-over).
    void yenile();
    // The row under the grid's cursor (empty when none).
    QVariantMap seciliSatir() const;
    const QList<QVariantMap>& satirlar() const { return m_satirlar; }
    QLineEdit* kutu() const { return m_kutu; }
    QTableView* sonuclar() const { return m_grid; }
    // Enter in the box: searches, or goes to the results already found.
    void enter();
    // Hands the current result over as Enter on it does.
    void seciliyiEkle();

signals:
    void secildi(const QVariantMap& satir);
    void modDegisti(tornaly::stock::AramaModu mod);
    void arandi();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void doldur();
    void bulundu(AramaModu mod);  // after a search: a scanned part is handed over
    void gosterMod();
    bool kutuMu(const QObject* o) const;
    AramaModu kutuModu() const;
    QString hucre(const QVariantMap& satir, const Kolon& k) const;

    Db m_db;
    AramaKaynagi m_kaynak;
    QPointer<QWidget> m_pencere;
    QLineEdit* m_kutu;
    QPointer<QLineEdit> m_adKutu;
    QLineEdit* m_etkin;     // the box the last Enter or key went to
    QLineEdit* m_arananKutu = nullptr;
    QTableView* m_grid;
    QList<Kolon> m_kolonlar;
    QStringList m_ekIfadeler;
    std::function<QPair<QString, QVariantMap>()> m_ekKosul;
    std::function<int(AramaModu, const QString&)> m_kendiAramasi;
    QString m_bosSoru;
    QString m_barkodYok;
    QObject* m_alanTuslari = nullptr; // the mode keys in the window's other fields
    QAction* m_tusKod = nullptr;
    QAction* m_tusAd = nullptr;
    QAction* m_tusBarkod = nullptr;
    QPointer<QComboBox> m_modKutusu;
    QPointer<QLabel> m_modEtiketi;
    QStringList m_modMetinleri;
    AramaModu m_mod = AramaModu::Kod;
    QList<QVariantMap> m_satirlar;
    bool m_arandi = false;  // the box's text was searched; a second Enter goes to the results
    QString m_arananMetin;  // the text searched
    bool m_kutuya = true;
    bool m_yenileniyor = false;
    int m_sinir = 500;
    bool m_kodIcinde = false;
};

// The keys of a document editor's line grid, the same in every editor:
// Ctrl+L puts the focus in the lines, Ctrl+U in the search results;
// Ctrl+Del deletes the current line where the editor gives a deletion.
class SatirTuslari : public QObject {
    Q_OBJECT
public:
    SatirTuslari(QWidget* pencere, QAbstractItemView* satirlar, SatirArama* arama);
    // The editor's deletion of its current line (Ctrl+Del).
    void setSatirSil(std::function<void()> sil);

private:
    QPointer<QAbstractItemView> m_satirlar;
    QPointer<SatirArama> m_arama;
    QAction* m_sil = nullptr;
    std::function<void()> m_silFonk;
};

// The search boxes above an editor's lines ("Aranan Stok Kodu", "Aranan
// Stok Adı"): the first of the values (a line's code or name) that holds the
// typed text, case folded the Turkish way; -1 for none or an empty text.
int SatirBul(const QStringList& degerler, const QString& aranan);

} // namespace tornaly::stock
