#pragma once
#include "context/SessionContext.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tornaly::workshop {

// "STALL KAYIT": the stalls, edited in the grid; a stall is written as soon
// as its code is typed and again on each change.
class TFormStolBr : public QDialog {
    Q_OBJECT
public:
    TFormStolBr(SessionContext& ctx, int mode, QWidget* parent = nullptr);

    enum Kolon { KKod, KBolum, KLift };
    QTableWidget* Grid = nullptr;
    QLineEdit* EdAranan = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnKapat = nullptr;

    void liftTusu(int satir, const QString& tus);
    void yenile(const QString& git = {});

public slots:
    void BtnYeniClick();
    void BtnSilClick();
    void EdArananChange();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void hucreDegisti(int satir, int kolon);
    void satiriYaz(int satir);
    Db m_db;
    QStringList m_kayitli; // the stored code of each row; empty for a row not yet written
    bool m_dolduruluyor = false;
};

void StolSec(SessionContext& ctx, int mode, QWidget* owner = nullptr);

} // namespace tornaly::workshop
