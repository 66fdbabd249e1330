/*
 * Declares the expertise list dialog. The filter, search and command widgets are public pointers
 * that the constructor creates. The private ac() reloads the model from m_sorgu, and dosyaFormu
 * opens the shared file window.
 */
#pragma once
#include "aftersales/expertise/ExpertListe.h"
#include "context/SessionContext.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tornaly {
class BoundQueryModel;
}

namespace tornaly::aftersales {

// "Hasar/Expertiz": filters, searches, prints and exports the expertise files
// and opens, adds and deletes them through the file form.
class TFormBrExpert : public QDialog {
    Q_OBJECT
public:
    // `mode` is accepted but not used by the dialog.
    TFormBrExpert(SessionContext& ctx, int mode, QWidget* parent = nullptr);

    int rowCount() const;
    // Empty when no row is current.
    QString currentIsEmriNo() const;
    bool selectIsEmriNo(const QString& isEmriNo);

    QLineEdit* EdCari = nullptr;
    QPushButton* BtnCariSec = nullptr;
    QDateEdit* DtHasarBas = nullptr;
    QDateEdit* DtHasarSon = nullptr;
    QLineEdit* EdKmBas = nullptr;
    QLineEdit* EdKmSon = nullptr;
    QComboBox* CbFatura = nullptr;
    QComboBox* CbAranan = nullptr;
    QLineEdit* EdAranan = nullptr;
    QPushButton* BtnFiltrele = nullptr;
    QPushButton* BtnFiltreKaldir = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnYazdir = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnKapat = nullptr;
    QTableView* Grid = nullptr;
    QLabel* LblSayi = nullptr;

public slots:
    void BtnFiltreleClick();
    void BtnFiltreKaldirClick();
    void BtnCariSecClick();
    void EdArananReturn();
    void BtnYeniClick();
    void BtnDegistirClick();
    void BtnSilClick();
    void BtnYazdirClick();
    void BtnExcelClick();

protected:
    void changeEvent(QEvent* e) override;

private:
    void ac(const QString& gidilecek = {});
    void dosyaFormu(const QString& isEmriNo);
    // The session must outlive the dialog; its Database1 and the current user are read on every
    // reload and rights check.
    SessionContext& m_ctx;
    // The current statement and its bind values, replaced by the filter buttons and read by each
    // ac().
    ExpertListeSorgu m_sorgu;
    BoundQueryModel* m_model = nullptr;
};

} // namespace tornaly::aftersales
