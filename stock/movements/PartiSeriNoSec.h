#pragma once
#include <QDialog>
#include <QString>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::stock {

// "Stoktaki Parti/Seri Nolar": the batches and serial numbers of a part that
// still hold stock (more in than out), with their quantities.
class TFormPartiSeriNoStok : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;
};

// The chosen batch or serial number of the part; empty when none was chosen.
QString PartiSeriNoSec(const SessionContext& ctx, double stokNo, QWidget* parent = nullptr);

} // namespace tornaly::stock
