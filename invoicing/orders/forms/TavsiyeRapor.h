#pragma once
#include "context/SessionContext.h"
#include "invoicing/orders/VerSipAktarim.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace tornaly::invoicing {

// "Tavsiye Sipariş Raporu": this workstation's order suggestion, recomputed
// on demand, filtered, and handed to the placed order editor.
class TFormAylikRapor : public QDialog {
    Q_OBJECT
public:
    TFormAylikRapor(SessionContext& ctx, QWidget* parent = nullptr);
    void listeyiAc();

public slots:
    void BtnHazirlaClick();

private:
    void tavsiyeDegisti(int satir, int sutun);

    SessionContext& m_ctx;
    Db m_db;
    QList<TavsiyeSatir> m_liste;
    bool m_gosteriliyor = false;

public:
    QSpinBox* SpinAy = nullptr;
    QCheckBox* ChkTavsiye = nullptr;
    QCheckBox* ChkHareket = nullptr;
    QTableWidget* Grid = nullptr;
    QPushButton* BtnHazirla = nullptr;
    QPushButton* BtnExcel = nullptr;
    QPushButton* BtnAktar = nullptr;
    QPushButton* BtnCikis = nullptr;
    QPushButton* BtnGorunumSakla = nullptr;
    QPushButton* BtnGorunumYukle = nullptr;

public slots:
    // The grid's columns (order, widths, hidden ones) and the two filters,
    // kept in the user's settings under "TAV_GRID".
    void GorunumSaklaClick();
    void GorunumYukleClick();
};

// True when the report was closed with "Siparişe Aktar".
bool TavsiyeSipRaporGoster(SessionContext& ctx, QWidget* parent = nullptr);

} // namespace tornaly::invoicing
