#pragma once
#include "db/Database.h"
#include "report/AdresEtiket.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace tornaly::report {

// "Adres Etiket Döküm": the sheet, page, font and rows to skip, then the
// labels of the caller's rows in preview or on the printer. Writes nothing.
class TfrmHorLabelsr1 : public QDialog {
    Q_OBJECT
public:
    TfrmHorLabelsr1(const Db& db, SourcePtr source, QWidget* parent = nullptr);

    // The options as the window shows them.
    EtiketAyar ayar() const;
    // What the last preview or print was given (tests read it).
    const Report& sonRapor() const { return m_sonRapor; }

    THLabel LabelSize = THLabel::L7159;
    int SkipRow = 0;

    QComboBox* SizeCbo = nullptr;
    QFontComboBox* rxFont = nullptr;
    QSpinBox* rxFontSize = nullptr;
    QCheckBox* cbBold = nullptr;
    QCheckBox* cbItalik = nullptr;
    QLineEdit* SkipEdt = nullptr;
    QDoubleSpinBox* rxUstBos = nullptr;
    QDoubleSpinBox* rxSagBos = nullptr;
    QComboBox* cbSayfa = nullptr;
    QDoubleSpinBox* rSEn = nullptr;
    QDoubleSpinBox* rSBoy = nullptr;
    QDoubleSpinBox* rYuk = nullptr;
    QDoubleSpinBox* rGen = nullptr;
    QDoubleSpinBox* rSag = nullptr;
    QDoubleSpinBox* rUst = nullptr;
    QDoubleSpinBox* rAlt = nullptr;
    QComboBox* cbColon = nullptr;
    QPushButton* btnPreview = nullptr;
    QPushButton* btnPrint = nullptr;
    QPushButton* Button1 = nullptr;

public slots:
    void btnPreviewClick();
    void btnPrintClick();
    void SizeCboChange();
    void cbSayfaChange();

private:
    QWidget* kurEtiket();
    QWidget* kurSayfa();
    QLayout* kurDugmeler();
    void bas(bool onizleme);

    Db m_db;
    SourcePtr m_source;
    Report m_sonRapor;
};

// Opens the label window over the caller's rows, modally.
void AdresEtiketDokum(const Db& db, const SourcePtr& source, QWidget* parent = nullptr);

} // namespace tornaly::report
