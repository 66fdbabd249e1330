/*
 * Declares the cash-ledger entry form for a single KasaHareketi, the dialog that lists and filters
 * the ledger's rows, and the two free functions that open them. The list's filter widgets fill a
 * KasaHrkFiltresi, and KasaHrkListeSorgusu builds the list's SQL text from it. KasaHrkTipleri
 * supplies the captions of the "Tipi" box, with "Tümü" at index 0, so the box's indexes line up
 * with KasaHrkFiltresi::tip.
 */
#pragma once
#include "accounts/cash/Kasa.h"
#include "accounts/ui/ListeModeli.h"
#include "context/SessionContext.h"
#include "controls/BelgeFormu.h"

#include "sql/SqlHelpers.h"

#include <QDate>
#include <QDialog>
#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;
class QWidget;

namespace tornaly::accounts {

// "Kasa İşlemleri": an opening or a transfer of the cash ledger.
class TFormKasaHrkYaz : public BelgeFormu {
    Q_OBJECT
public:
    // The movement to edit is passed by const reference; the form keeps its own KasaHareketi in
    // m_h, and hareket() returns the form's current movement.
    TFormKasaHrkYaz(SessionContext& ctx, const KasaHareketi& h, QWidget* parent = nullptr);
    KasaHareketi hareket() const;
    double sonuc = 0;

    QLabel* LblTur = nullptr;
    QDateEdit* TARIH = nullptr;
    QLineEdit* BELGE_NO = nullptr;
    QLineEdit* TUTAR = nullptr;
    QLineEdit* TUTAR_USD = nullptr;
    QLineEdit* TUTAR_DVZ = nullptr;
    QComboBox* DOVIZ_KOD = nullptr;
    QLineEdit* TL_KURDEGER = nullptr;
    QLineEdit* TL_USDEGER = nullptr;
    QComboBox* PARA_BAZ = nullptr;
    QLineEdit* ACIKLAMA = nullptr;
    QWidget* PanelVirman = nullptr;
    QLineEdit* KARSIKOD = nullptr;
    QPushButton* BtnKasaSec = nullptr;
    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnVazgec = nullptr;

public slots:
    void BtnSaklaClick();
    // A slot, so changes to the amount, currency or rate fields can be connected to it.
    void tutarlariHesapla();

private:
    SessionContext& m_ctx;
    // The form keeps its own Db handle alongside the session it references.
    Db m_db;
    KasaHareketi m_h;
};

// "KASA İŞLEMLERİ": every row of the cash ledger.
// The "Filtre" group of the cash list; every value is bound.
struct KasaHrkFiltresi {
    // A value of 0 leaves the kind out of the query; 1 selects the first kind after "Tümü".
    int tip = 0;              // index of "Tipi": 0 "Tümü", then the kinds in the list's order
    QString karsiKod, kasaKod;
    QDate ilk, son;           // inclusive days; invalid: open
};
// The captions of "Tipi", "Tümü" first.
QStringList KasaHrkTipleri();
// Returns SqlText rather than a plain string, so each filter value travels as a bound parameter
// and is not pasted into the query text.
SqlText KasaHrkListeSorgusu(const KasaHrkFiltresi& f);

class TFormKasaHrkBr : public QDialog {
    Q_OBJECT
public:
    TFormKasaHrkBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    // konum defaults to -1 when the caller gives no position.
    void listeyiAc(double konum = -1);

    ListeModeli* TableBr = nullptr;
    QTableView* dbgridbr = nullptr;
    QPushButton* btnNew = nullptr;
    QPushButton* btnEdit = nullptr;
    QPushButton* btnDelete = nullptr;
    QPushButton* btnSelect = nullptr;
    QPushButton* btnClose = nullptr;
    QMenu* PopupYeni = nullptr;
    QLabel* LblSayi = nullptr;
    QLineEdit* EditAraHrkNo = nullptr;  // "Aranan Hrk.No"
    QDateEdit* EditAraTarih = nullptr;  // "Aranan Tarih"
    QComboBox* CbTipi = nullptr;
    QLineEdit* EditKarsiKod = nullptr;
    QLineEdit* EditKasaKod = nullptr;
    QDateEdit* EditIlk = nullptr;
    QDateEdit* EditSon = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    // Holds the filter currently applied to the list, which is separate from the edit widgets
    // until the filter button copies their values.
    KasaHrkFiltresi filtre;
    // Starts at -1 when the dialog is created.
    double SEC = -1;

public slots:
    void yeniHareket(QChar tur);
    void btnEditClick();
    void btnDeleteClick();
    void BtnFiltreleClick();
    void BtnFiltreKaldirClick();
    void AraHrkNoEnter();
    void AraTarihEnter();
    double currentNo() const;

private:
    QWidget* kurFiltre();
    // Takes a column name and a predicate on that column's values, and returns whether it
    // succeeded, for the search-by-number and search-by-date entries.
    bool konumlan(const QString& kolon, const std::function<bool(const QVariant&)>& uyar);

    SessionContext& m_ctx;
    Db m_db;
};

// Both functions return a double and accept an optional parent widget for the dialog they show.
double KasaHrkGir(SessionContext& ctx, QChar tip, QChar hrkTuru, const QString& kasaKod, double hrkNo,
                  const QDate& tarih, QWidget* parent = nullptr);
double KasaHrkSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::accounts
