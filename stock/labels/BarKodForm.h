#pragma once
#include "context/SessionContext.h"
#include "controls/DegisiklikSorusu.h"
#include "db/Database.h"
#include "stock/labels/BarKod.h"

#include <QDialog>
#include <QSet>
#include <functional>

class QBoxLayout;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::stock {

// The purchase picker of the invoicing area ("Alış Fat. Seç"); the invoicing
// library installs it. The chosen ALIS_NO, 0 when none.
using AlisSeciciFn = std::function<double(SessionContext&, QWidget* owner)>;
void SetAlisSecici(AlisSeciciFn secici);

// "Ürün Barkod Etiketi Yazdır": the parts of a warehouse with their label
// counts, shelves and barcodes; sets the counts and prints the labels.
class TFormBarKod : public DuzenlemeDiyalogu {
    Q_OBJECT
public:
    TFormBarKod(SessionContext& ctx, QWidget* parent = nullptr);

    QComboBox* CmbDepo = nullptr;
    QLineEdit* EditStokKod = nullptr;
    QLineEdit* EditStokAdi = nullptr;
    QLineEdit* EditRafYeri = nullptr;
    QButtonGroup* RgListeSira = nullptr;
    QButtonGroup* RgBaskiSira = nullptr;
    QCheckBox* ChkOtomatikSakla = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnKaydet = nullptr;
    QPushButton* BtnAdetleriSil = nullptr;
    QPushButton* BtnAlisFatSec = nullptr;
    QPushButton* BtnEtiketlenecek = nullptr;
    QPushButton* BtnStokMiktarina = nullptr;
    QPushButton* BtnTumunuBas = nullptr;
    QPushButton* BtnSecilenleriBas = nullptr;
    QPushButton* BtnEtiketTasarla = nullptr;
    QPushButton* BtnKapat = nullptr;

    QString depo() const;
    // Reopens the list with a condition (after "&Kaydet").
    void listele(const EtiketKosulu& kosul);
    // The counts of a purchase, as "Barkod Etiketi Bas" of the purchase list gives them.
    void alisFaturasindan(double alisNo);

    void BtnKaydetClick();
    void BtnAdetleriSilClick();
    void BtnAlisFatSecClick();
    void BtnEtiketlenecekClick();
    void BtnStokMiktarinaClick();
    void BtnTumunuBasClick();
    void BtnSecilenleriBasClick();
    void BtnEtiketTasarlaClick();

protected:
    // Esc, "Kapat" and the close box alike offer to keep the edited rows.
    bool kapanisSorusu() override;

private:
    QWidget* kurUst();
    QWidget* kurSiralar();
    void kurDugmeler(QBoxLayout* lay);
    void doldur();
    void bas(bool secilenler);
    EtiketSirasi sira(const QButtonGroup* g) const;

    SessionContext& m_ctx;
    Db m_db;
    EtiketKosulu m_kosul;
    QSet<int> m_degisen; // rows edited since the last write
    bool m_dolduruluyor = false;
};

// Opens (or brings forward) the one label window.
TFormBarKod* BarKodFormuAc(SessionContext& ctx, QWidget* owner = nullptr);

} // namespace tornaly::stock
