#pragma once
#include "db/Database.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/forms/SiparisTablo.h"

#include <QList>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QLineEdit;
class QTableWidget;
class QVBoxLayout;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::invoicing {

class TDepoSeridi;

// The stock list of the two order editors: the search box with its mode box,
// the parts found, the warehouse strip and the list's mode line. The editor
// gives the list's columns and its search; the panel says which part the user
// took (Enter, a double click or a scanned barcode) and which row became
// current. F2 in the list (or the mode button) sets the list to barcode mode:
// the search looks for barcodes and Enter or a double click in the list takes
// nothing.
class SiparisStokPaneli : public QWidget {
    Q_OBJECT
public:
    using Kolon = SiparisSutunu<SipStok>;
    using Arama = std::function<QList<SipStok>(SipStokArama, const QString&)>;

    // `pencere` is the editor: the search's keys reach it from the box.
    // `aramaModlari` are the captions of the code, name and barcode modes.
    SiparisStokPaneli(const Db& db, QWidget* pencere, const QStringList& aramaModlari, QList<Kolon> kolonlar,
                      Arama arama);

    const QList<SipStok>& stoklar() const { return m_stoklar; }
    // The part on the list's current row; none when there is none.
    const SipStok* secili() const;
    // Rows the editor adds below the warehouse strip.
    QVBoxLayout* govde() const { return m_govde; }
    // The list's barcode mode, its label and button captions; off again the
    // search goes back to codes.
    bool barkodListe() const { return m_barkodListe; }
    void listeModu(bool barkod);
    // The list's pop-up menu of the search modes: "Koda Göre Ara", "Ada Göre
    // Ara" and "Barkod a Göre Arama" (`barkod`, the editor's barcode command;
    // the search's own when none), each with its key.
    void aramaMenusuKur(QAction* barkod = nullptr);

    QComboBox* CmbAramaModu = nullptr;
    QLineEdit* EditAra = nullptr;
    QTableWidget* GridStok = nullptr;
    TDepoSeridi* GridDepo = nullptr;
    stock::SatirArama* arama = nullptr;
    QLabel* LblListeModu = nullptr;
    QPushButton* BtnListeModu = nullptr;

signals:
    // `tarama`: handed over by a barcode scan in the search, not from the list.
    void secildi(int sira, bool tarama);
    void satirDegisti(int sira);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void goster(const QList<SipStok>& stoklar);
    void kurListeModu();

    QList<Kolon> m_kolonlar;
    QList<SipStok> m_stoklar;
    bool m_tarama = false; // the last search was a barcode scan
    bool m_barkodListe = false; // Enter in the list adds nothing
    QVBoxLayout* m_govde = nullptr;
};

} // namespace tornaly::invoicing
