#pragma once
#include "invoicing/dialogs/YanTablolar.h"

#include <QHash>
#include <QDialog>

class QLineEdit;
class QTableWidget;
class QTableWidgetItem;
class QPushButton;

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// "Fatura No Tanım": the letters and next numbers of the invoice series.
class TFormFatTani : public QDialog {
    Q_OBJECT
public:
    TFormFatTani(const SessionContext& ctx, QWidget* parent = nullptr);
public slots:
    void BtnSaklaClick();

private:
    const SessionContext& m_ctx;
    FatTaniDegerleri m_okunan; // the row as shown: a save writes only what was changed in it
    QLineEdit *EditSABITHARF, *EditFATNO, *EditIRS_HARF, *EditIRS_NO, *EditIRS_FAT_HARF, *EditIRS_FAT_NO;
};

// "HAZIR METİNLER": ready texts, edited in the grid; "&Seç" in mode 1.
class TFormHazirMetin : public QDialog {
    Q_OBJECT
public:
    TFormHazirMetin(const SessionContext& ctx, int mode, QWidget* parent = nullptr);
    QString secilen;
    void yukle();

private:
    const SessionContext& m_ctx;
    QTableWidget* cxGrid1;
    bool m_yukleniyor = false;
};
// The chosen text; empty when cancelled.
QString SelectHazirMetin(const SessionContext& ctx, int mode, QWidget* parent = nullptr);

// "İSKONTO ORANLARI KAYITLARI": discount rates, edited in the grid.
class TFormIskontoBr : public QDialog {
    Q_OBJECT
public:
    TFormIskontoBr(const SessionContext& ctx, int mode, QWidget* parent = nullptr);
    int secilen = -1;
    void yukle();

protected:
    // Down on the last row starts a new row.
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    // "Yeni Kayıt": a row numbered after the highest, its rate opened; a new
    // row not stored yet is gone back to instead.
    void yeniSatir();
    // A cell typed: the row stored, or a figure that is no number refused
    // (the cell shows what the row holds).
    void satirDegisti(QTableWidgetItem* it);

    const SessionContext& m_ctx;
    QTableWidget* cxGrid1;
    bool m_yukleniyor = false;
    // The stored row of each ISK_NO: the grid shows the rate with two
    // decimals, and a row whose rate was not typed keeps what was stored.
    QHash<int, IskontoOrani> m_kayitli;
};
// The chosen ISK_NO; -1 when nothing was chosen.
int SelectIskonto(const SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
