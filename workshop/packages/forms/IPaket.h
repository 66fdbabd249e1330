#pragma once
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"
#include "workshop/packages/Paket.h"

#include <QDialog>

class QBoxLayout;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace tornaly::stock {
class SatirArama;
}

namespace tornaly::workshop {

// The package a caller wants the chooser to stand on (the vehicle's
// technical-campaign package); -1 after a choice.
extern double KampanyaPaketNo;
// The type letter of the package the editor copies from.
extern QString KopyaPaketTipi;

// The chooser's answer: package number in SipNo (-1 without a choice), its type letter in SipCari.
struct TypeAracSip {
    QString SaseNo;
    double SipNo = -1;
    QString SipCari;
};

// "Periyodik Bakım ve İşçilik Paketleri": the package editor.
class TFormIPaketYaz : public tornaly::BelgeFormu {
    Q_OBJECT
public:
    TFormIPaketYaz(SessionContext& ctx, IPaket paket, QWidget* parent = nullptr);
    double ARA_NO = -1;
    IPaket Paket;

    QComboBox* CbTip = nullptr;
    QLineEdit* EdNo = nullptr;
    QLineEdit* EdAdi = nullptr;
    QComboBox* CbCariGrup = nullptr;
    QWidget* PnlArac = nullptr;
    QWidget* PnlKampanya = nullptr;
    QLineEdit* EdKm = nullptr;
    QComboBox* CbModel = nullptr;
    QLineEdit* EdYil = nullptr;
    QLabel* LblIscKod = nullptr;
    QLineEdit* EdMotor = nullptr;
    QLineEdit* EdKampKod = nullptr;
    QLineEdit* EdGarTip = nullptr;
    QLineEdit* EdAranan = nullptr;
    QComboBox* CbAramaTuru = nullptr;
    QTableWidget* GridStok = nullptr;
    QLineEdit* EdIscKodAra = nullptr;
    QLineEdit* EdIscAdAra = nullptr;
    QTableWidget* GridFrt = nullptr;
    QTableWidget* GridParca = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QLabel* LblToplam = nullptr;
    QPushButton* BtnParcaSil = nullptr;
    QPushButton* BtnIscilikSil = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void StokAra();
    // Lists the labour operations of the code (or name) typed in its box.
    void IscilikAra(bool adaGore);
    void ParcaEkle(int row);
    void FrtEkle(int row);
    void BtnSaklaClick();


private:
    QWidget* kurBaslik();
    QWidget* kurAramalar();
    QWidget* kurSatirlar();
    void baglan();
    void basligiGoster();
    void basligiAl();
    void satirlariGoster();
    // A typed cell of the parts' (or the labour's) lines: true when taken.
    bool satirDegisti(bool parca, int row, int col, const QString& metin);
    bool hucreDuzenlendi(int row, int kolon, const QString& text) override;
    void satirSil(bool parca);
    // The cursor is on the labour side (its search or its lines).
    bool iscilikTarafinda() const;
    // The labour search's own fill; answers the number of operations found.
    int iscilikListele(bool adaGore, const QString& metin);
    SessionContext& m_ctx;
    QList<QVariantMap> m_stok, m_frt;
    stock::SatirArama* m_stokArama = nullptr;
    stock::SatirArama* m_iscArama = nullptr;
    bool m_dolduruluyor = false;
};

// "Periyodik Bakım ve İşçilik Paketleri": the package list, and the chooser
// when a type letter is given.
class TFormIPaketGor : public QDialog {
    Q_OBJECT
public:
    TFormIPaketGor(SessionContext& ctx, const QString& model, const QString& grup, const QString& tipi,
                   QWidget* parent = nullptr);
    double SEC = -1;
    QString CRP;

    QComboBox* CbCariGrup = nullptr;
    QComboBox* CbModel = nullptr;
    QComboBox* CbTip = nullptr;
    QComboBox* CbSira = nullptr;
    QLineEdit* EdPaketNo = nullptr;
    QLineEdit* EdAdi = nullptr;
    QTableWidget* Grid = nullptr;
    QTableWidget* GridParca = nullptr;
    QTableWidget* GridIscilik = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnKopya = nullptr;
    QPushButton* BtnDuzelt = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnFiyat = nullptr;
    QPushButton* BtnTumFiyat = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;
    QComboBox* CbYazim = nullptr;
    QPushButton* BtnYazdir = nullptr;

    const QList<QVariantMap>& rows() const { return m_rows; }
    // Moves to the package with that number; false when the list has none.
    // Packages are keyed by number and type (a central and a dealer package may
    // share a number); an empty type takes the first package of the number.
    bool git(double no, const QString& tip = {});

public slots:
    void listele();
    void BtnYeniClick();
    void BtnKopyaClick();
    void BtnDuzeltClick();
    void BtnSilClick();
    void BtnFiyatClick();
    void BtnTumFiyatClick();
    void BtnSecClick();
    void BtnYazdirClick();

protected:
    // The model box: Delete clears the model (and so filters again).
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* kurFiltreler();
    void kurDugmeler(QBoxLayout* alt);
    void detayGoster();
    int satir() const;
    SessionContext& m_ctx;
    QString m_model, m_tipi;
    QList<QVariantMap> m_rows;
};

// Opens the editor for (letter, number); letter "Y" copies the package
// `no` of type KopyaPaketTipi into a new service package. The number after
// "&Sakla", -1 otherwise.
double IPaketGir(SessionContext& ctx, const QString& harf, double no, QWidget* owner = nullptr);
// The chooser: package number and type letter in SipNo and SipCari.
TypeAracSip IPaketSec(SessionContext& ctx, const QString& model, const QString& grup, const QString& harf,
                      QWidget* owner = nullptr);

} // namespace tornaly::workshop
