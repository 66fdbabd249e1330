#pragma once
#include "invoicing/workorder/IEFatListe.h"
#include "invoicing/workorder/IEFatura.h"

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

    QComboBox* cbAramaSec = nullptr;
    QLineEdit* Tanim = nullptr;
    QTableView* cxGrid1 = nullptr;
    IEFatListeModeli* TableBr = nullptr;
    QLabel* SortField = nullptr; // the caption of the column the list is sorted by
    QPushButton *BitBtnYeni = nullptr, *BitBtnDuzenle = nullptr, *BitBtnSil = nullptr, *BitBtnSec = nullptr,
                *BtnYazdir = nullptr, *BtnExcel = nullptr, *BitBtnKapat = nullptr;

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

protected:
    // The list is read again whenever the window comes back to the front.
    bool event(QEvent* e) override;

private:
    SessionContext& m_ctx;
    QLabel* LabelKayit = nullptr;
    bool m_kolonlarAyarli = false;
};

} // namespace tornaly::invoicing
