#pragma once
#include "browse/BrowseFiltre.h"
#include "invoicing/workorder/IEFatListe.h"
#include "invoicing/workorder/IEFatura.h"
#include "report/ReportModel.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class QLabel;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// The distributor's counter-code dialog for deleting a warranty invoice, over
// `parent`: both invoice lists delete through it.
GarantiSilmeKarsiKodu GarantiSilmeKarsiKoduSor(SessionContext& ctx, QWidget* parent);

// "İşemri Faturaları": the main window's plain list of every work-order
// invoice, read page by page, with the search on top ("Satış No", "Fatura No"
// or "İş Emri No": Enter goes to the first invoice that starts with the text).
// It opens the invoice form for new and changed invoices and deletes with the
// invoice delete.
class TFormBrIEFatura : public QDialog {
    Q_OBJECT
public:
    TFormBrIEFatura(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    double secilen = -1;
    void listele();
    double currentSatisNo() const;
    // "Yazdır"'s print of the grid's rows.
    report::Report listeRaporu() const;

    QComboBox* cbAramaSec = nullptr;
    QLineEdit* Tanim = nullptr;
    QTableView* cxGrid1 = nullptr;
    IEFatListeModeli* TableBr = nullptr;
    QLabel* SortField = nullptr; // the caption of the column the list is sorted by
    // The grid's filter box on top: what the grid filter narrows the list by,
    // "Özelleştir..." (the filter dialog on it) and "Filtreyi Temizle".
    QWidget* FiltreKutusu = nullptr;
    QLabel* lblFiltre = nullptr;
    QPushButton *btnFiltreOzellestir = nullptr, *btnFiltreTemizle = nullptr;
    // Narrows the list to the conditions (each must hold); a value that does
    // not fit its column is refused with a message and the filter stays.
    bool setFiltre(const QList<FiltreKosulu>& kosullar);
    const QList<FiltreKosulu>& filtre() const { return m_filtre; }
    // The columns the filter may narrow: the grid's own, but the payment state.
    QList<FiltreAlani> filtreAlanlari() const;
    QPushButton *BitBtnYeni = nullptr, *BitBtnDuzenle = nullptr, *BitBtnSil = nullptr, *BitBtnSec = nullptr,
                *BtnYazdir = nullptr, *BtnExcel = nullptr, *BitBtnKapat = nullptr;

    // The browse operations the list publishes for other programs.
    // The remembered key: `xval` when its text is not empty, else the current invoice's SATIS_NO.
    QVariant key_value;
    void setkeyvalue(const QVariant& xval);
    // Reads the list again and goes to `xval` when its text is not empty;
    // else to the last row when no key is remembered, else to the remembered key.
    void locatekeyvalue(const QVariant& xval);
    // "Yeni" enabled and shown.
    bool newok() const;
    // "Değiştir" enabled and shown, on an invoice.
    bool editok() const;
    // "Kayıt Sil" enabled and shown, on an invoice, and "Kayıt Silinsin mi?"
    // answered Yes; with `xdel` the invoice is then deleted (deleteselected).
    bool deleteok(bool xdel);
    // Reads the list again.
    void tablerefresh();
    // Deletes the current invoice with the invoice delete (its refusals shown,
    // its confirmation left to the caller) and reads the list again; false
    // when nothing was deleted.
    bool deleteselected();

public slots:
    void BitBtnYeniClick();
    void BitBtnDuzenleClick();
    void BitBtnSilClick();
    void BitBtnSecClick();
    void BtnYazdirClick();
    void BtnExcelClick();
    // Enter in the search box: the first invoice whose chosen column starts
    // with the text becomes the current row; the grid takes the focus.
    void TanimEnter();
    void FiltreOzellestirClick();
    void FiltreTemizleClick();

protected:
    // The list is read again whenever the window comes back to the front.
    bool event(QEvent* e) override;

private:
    SessionContext& m_ctx;
    QLabel* LabelKayit = nullptr;
    bool m_kolonlarAyarli = false;
    QList<FiltreKosulu> m_filtre;
    void filtreKutusunuGoster();
};

} // namespace tornaly::invoicing
