#pragma once
#include "connection/DonPara.h"
#include "context/SessionContext.h"

#include <QDialog>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

// "RTT": the labour-code browser the report and invoice criteria dialogs
// pick a labour operation with. Enter in a search field runs the search
// (an empty field asks first); a second Enter goes to the grid. Mode 1
// shows "&Seç", which answers the row's code and model code.
class TFormFRTBr : public QDialog {
    Q_OBJECT
public:
    TFormFRTBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);
    TDonPara Sonuc;
    QLineEdit* Edit2 = nullptr; // "RTT &Kodu"
    QLineEdit* Edit3 = nullptr; // "RTT &Adı"
    QLineEdit* Edit5 = nullptr; // "&Model Kodu"
    QTableWidget* Grid = nullptr;
    QPushButton* BtnIlk = nullptr;
    QPushButton* BtnOnceki = nullptr;
    QPushButton* BtnSonraki = nullptr;
    QPushButton* BtnSon = nullptr;
    QPushButton* BtnYenile = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;
    // Enter in one of the search fields (0 code, 1 name, 2 model).
    void AlanEnter(int alan);
    void BtnSecClick();
    void BtnYenileClick();
    void Git(int satir);
    int satirSayisi() const { return int(m_rows.size()); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ara(int alan);
    SessionContext& m_ctx;
    QList<QVariantMap> m_rows;
    bool m_enterOldu = false; // the last key in a search field was an Enter that searched
    int m_sonAlan = -1;
};

// Empties the answer, shows the browser modally; on OK the picked labour
// code (KodStr) and its model code (IlkStr), else an empty answer.
TDonPara FRTSec(SessionContext& ctx, int mode, QWidget* parent = nullptr);

} // namespace tornaly::workshop
