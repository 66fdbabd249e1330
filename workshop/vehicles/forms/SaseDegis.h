#pragma once
#include "context/SessionContext.h"

#include <QDialog>
#include <QList>
#include <QPair>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tornaly::workshop {

// "Şase Değiştirme": corrects a mistyped chassis number in every table that
// carries it. Stays open for further changes until "&Kapat".
class TFormSaseDegis : public QDialog {
    Q_OBJECT
public:
    TFormSaseDegis(SessionContext& ctx, const QString& sase, QWidget* parent = nullptr);
    QLineEdit* EdEski = nullptr;
    QLineEdit* EdYeni = nullptr;
    QLabel* LblArac = nullptr;
    QPushButton* BtnSaseSec = nullptr;
    QPushButton* BtnDegistir = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void EskiAra();
    void BtnSaseSecClick();
    void BtnDegistirClick();

    // The number a vehicle carries now after the changes made in this
    // dialog (the number itself when none moved it).
    QString guncelNumara(const QString& sase) const;

private:
    SessionContext& m_ctx;
    QList<QPair<QString, QString>> m_degisenler; // old and new number of each change made here, in order
};

// Opens the dialog on a chassis number (empty: an empty dialog). Answers the
// number the vehicle carries when the dialog closes, so that a window holding
// the vehicle goes on under its new number.
QString SaseDegistir(SessionContext& ctx, const QString& sase, QWidget* owner = nullptr);

} // namespace tornaly::workshop
