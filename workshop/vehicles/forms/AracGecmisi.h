#pragma once
#include "context/SessionContext.h"

#include <QDialog>
#include <QVariantMap>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

// "Araç Geçmişini Merkezden Sorgula": the vehicle's work orders on the
// distributor's server and the lines of the current one, read only.
class TFormAracGecmisi : public QDialog {
    Q_OBJECT
public:
    TFormAracGecmisi(SessionContext& ctx, QWidget* parent = nullptr);
    QLineEdit* EdSase = nullptr;
    QPushButton* BtnSorgula = nullptr;
    QTableWidget* GridIsEmri = nullptr;
    QTableWidget* GridSatir = nullptr;

    void sasiVer(const QString& sase);

public slots:
    void BtnSorgulaClick();

private:
    void satirlariGoster();
    SessionContext& m_ctx;
    QList<QVariantMap> m_isEmirleri;
};

// Refuses with "Yetkiniz yok!" when the user's vehicle-history right is H;
// otherwise shows the window for the chassis without waiting.
void AracGecmisiSorgula(SessionContext& ctx, const QString& sase, QWidget* owner = nullptr);

} // namespace tornaly::workshop
