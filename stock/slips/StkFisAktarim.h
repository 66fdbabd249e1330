#pragma once
#include "stock/slips/StokFisi.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QTableWidget;

namespace tornaly::stock {

// The review panel of the slip's "Excelden Aktar": the rows read correctly
// and the faulty ones side by side, each list exportable to a workbook;
// "Aktar" takes the correct rows, with their cost when "Maliyeti Aktar" is
// ticked; "Kapat" takes nothing.
class TFormStkFisAktarim : public QDialog {
    Q_OBJECT
public:
    TFormStkFisAktarim(const FisAktarimi& aktarim, QWidget* parent = nullptr);

    bool maliyetiAktar() const;

    QTableWidget* GridDogru = nullptr;
    QTableWidget* GridHatali = nullptr;
    QPushButton* BtnDogruExcel = nullptr;
    QPushButton* BtnHataliExcel = nullptr;
    QCheckBox* ChkMaliyet = nullptr;
    QPushButton* BtnAktar = nullptr;
    QPushButton* BtnKapat = nullptr;

private:
    FisAktarimi m_aktarim;
};

} // namespace tornaly::stock
