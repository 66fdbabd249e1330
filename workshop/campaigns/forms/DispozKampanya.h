#pragma once
#include "context/SessionContext.h"

#include <QWidget>

class QComboBox;
class QPushButton;

namespace tornaly::workshop {

// The technical-campaign strip of the dispositions form: the vehicle's open
// campaign documents ("Teknik Kamp.No") and the report of the work done to
// the distributor ("Tek.Kamp.Merkeze Gön."). Shown only while the loaded
// work order's vehicle has an open campaign.
class TeknikKampanyaPaneli : public QWidget {
    Q_OBJECT
public:
    TeknikKampanyaPaneli(SessionContext& ctx, QWidget* parent = nullptr);
    QComboBox* CbTekKampNo = nullptr;
    QPushButton* BtnTekKampGonder = nullptr;

    // Called whenever the form loads a work order (empty number: none).
    void isEmriAc(const QString& isEmriNo, const QString& sase);

public slots:
    void BtnTekKampGonderClick();

private:
    SessionContext& m_ctx;
    QString m_isEmriNo, m_sase;
};

} // namespace tornaly::workshop
