#pragma once
#include <QDialog>

class QPushButton;
class QSpinBox;

namespace tornaly::accounts {

// The picture-resize tool: limits and quality, and a command that shrinks a
// chosen picture into its "_resized.jpg" copy with them. The documents and
// the personnel photo call ResimBoyutla with their own limits; no window of
// the program opens this one.
class TFormImageResize : public QDialog {
    Q_OBJECT
public:
    explicit TFormImageResize(QWidget* parent = nullptr);

    QSpinBox* EditMaxWidth = nullptr;
    QSpinBox* EditMaxHeight = nullptr;
    QSpinBox* EditQuality = nullptr;
    QPushButton* BtnDosyaSec = nullptr;
    // The copy the last command wrote; empty before one.
    QString sonDosya;

public slots:
    void BtnDosyaSecClick();
};

} // namespace tornaly::accounts
