#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "stock/central/MerkezStok.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace tornaly::stock {

// The dealer picker of the accounts area ("&Seç" beside "&Bayi Kod"); the
// accounts library installs it. The chosen dealer code, empty when none.
using BayiSeciciFn = std::function<QString(SessionContext&, QWidget* owner)>;
void SetBayiSecici(BayiSeciciFn secici);

// One column of a result grid: the field, its caption and how it is shown.
struct SonucKolonu {
    const char* alan;
    const char* baslik;
    std::function<QString(const QVariantMap&)> goster = {};
};
void SonucDoldur(QTableWidget* grid, const QList<SonucKolonu>& kolonlar, const QList<QVariantMap>& satirlar);

// "Bayi Stokları": other dealers' stock and idle stock of a part, read from
// the centre; one window, kept open beside other work.
class TFormAtilSorgula : public QDialog {
    Q_OBJECT
public:
    TFormAtilSorgula(SessionContext& ctx, QWidget* parent = nullptr);

    QLineEdit* EditBayiKod = nullptr;
    QLineEdit* EditParcaKod = nullptr;
    QLineEdit* EditParcaAdi = nullptr;
    QPushButton* BtnBayiSec = nullptr;
    QPushButton* BtnStokSec = nullptr;
    QCheckBox* ChkAtil = nullptr;
    QRadioButton* RbBayi = nullptr;
    QRadioButton* RbStok = nullptr;
    QTableWidget* Grid = nullptr;
    QLabel* LblDurum = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;

    // Runs the search from the box last used (the part box by default).
    void Sorgula();
    void parcaKoduIleSorgula(const QString& kod);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QHBoxLayout* kurKutular();
    void kurDugmeler();
    Db merkez() const;
    QString bayiAdi(const QString& kod);

    SessionContext& m_ctx;
    bool m_adaGore = false;
    bool m_acik = false;
    bool m_arandi = false; // a search ran from the box; the next Enter goes to the grid
    QHash<QString, QString> m_bayiAdlari;
};

// "Merkezin Yedek Parça Stokları": the centre's own stock of a part number.
class TFormMerkezYPStok : public QDialog {
    Q_OBJECT
public:
    TFormMerkezYPStok(SessionContext& ctx, QWidget* parent = nullptr);

    QLineEdit* EditParcaKodu = nullptr;
    QPushButton* BtnSorgula = nullptr;
    QPushButton* BtnSec = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnKapat = nullptr;

    void BtnSorgulaClick();

private:
    SessionContext& m_ctx;
};

// "Merkez Sipariş Kalan Listesi": the dealer's open back orders at the centre.
class TFormMerSipBOList : public QDialog {
    Q_OBJECT
public:
    TFormMerSipBOList(SessionContext& ctx, QWidget* parent = nullptr);

    QTableWidget* Grid = nullptr;
    QLabel* LblToplam = nullptr;
    QPushButton* BtnYenile = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnCikis = nullptr;

    void Yenile();

private:
    SessionContext& m_ctx;
};

void BayiStokSorgula(SessionContext& ctx, int mode, const QString& parcaKod, QWidget* owner = nullptr);
void MerkezStokSorgula(SessionContext& ctx, const QString& parcaKod, QWidget* owner = nullptr);
void MerkezSiparisKalanListesi(SessionContext& ctx, QWidget* owner = nullptr);

} // namespace tornaly::stock
