#pragma once
#include "controls/KartDiyalogu.h"
#include "report/LayoutDesign.h"

#include <QDialog>
#include <QHash>
#include <functional>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::invoicing {

// A printed item's pair of editors ("Soldan", "Üstten") in whole millimetres.
struct DesignerPair {
    QString caption;   // the editor's caption
    QString item;      // the column pair item_S / item_U
    QString label;     // the preview label's caption; empty: no label
    int tab = 0;
    int minS = -999, maxS = 999, minU = -999, maxU = 999;
    // >= 0: the editor's upper bound is the page's width (height) less this.
    int pageSlackS = -1, pageSlackU = -1;
    bool hidden = false;
    QString colS, colU; // the columns when they are not item_S, item_U

    QString sColumn() const { return colS.isEmpty() ? item + QStringLiteral("_S") : colS; }
    QString uColumn() const { return colU.isEmpty() ? item + QStringLiteral("_U") : colU; }
};

// A line column: a left and a width editor, or a width alone.
struct DesignerColumn {
    QString caption;
    QString item;
    QString label;
    int minW = 0, maxW = 999;
};

struct DesignerSpec {
    QString objectName;
    QString title;
    const report::LayoutTable* table = nullptr;
    QStringList tabs{QStringLiteral("Başlıklar")};
    QList<DesignerPair> pairs;
    QList<DesignerColumn> columns;
    bool widthsOnly = false;  // the work-order designs keep column widths only
    int columnTab = 0;
    QList<std::pair<QString, QString>> texts;  // fixed text column, its hint; hidden from index hiddenTexts
    int hiddenTexts = 99;
    QList<std::pair<QString, QString>> checks; // flag column, caption
    int designType = 0;                        // 1 KOORIE, 2 KOORFAT: the design lookup and "..."
    bool pageFromSayfa = false;                // the preview's page is the invoice page setup
    bool pageEditors = false;                  // "Sayfa Boyutu" with width and height
    bool initialCommand = true;                // "İlk Tanım"
    bool pixelOffsets = false;                 // the page start moves the form by pixels, unscaled
    bool readyText = false;                    // " Seç" of the first fixed text
    // Where the print puts the line columns; the preview shows them there.
    std::function<QList<report::PlacedColumn>(const report::LayoutRow&)> placeColumns;
};

// One layout designer: editors, a scaled preview of the page, save with a
// version check, "İlk Tanım", the exchange file and the design choice. A
// position, text or flag changed and not saved (typed, read from a file or
// from "İlk Tanım") is asked about on Esc, "&Kapat" and the close box.
class TLayoutDesigner : public KartDiyalogu {
    Q_OBJECT
public:
    TLayoutDesigner(SessionContext& ctx, DesignerSpec spec, QWidget* parent = nullptr);

    QSpinBox* editor(const QString& column) const { return m_editors.value(column); }
    QLabel* previewLabel(const QString& item) const { return m_labels.value(item); }
    QLineEdit* textEditor(const QString& column) const { return m_texts.value(column); }
    QCheckBox* check(const QString& column) const { return m_checks.value(column); }
    QWidget* formPanel() const { return m_form; }
    QWidget* paperPanel() const { return m_paper; }
    QComboBox* designLookup() const { return LCformadi; }
    const report::OpenLayout& openLayout() const { return m_open; }
    const report::LayoutRow& working() const { return m_work; }
    report::PreviewScale scale() const { return m_scale; }
    // The screen's pixels per inch the preview is scaled with.
    int FormPerPix() const { return m_scale.ppi; }
    // The last folder an exchange file was read from or written to.
    void setExchangeFolder(const QString& dir) { m_folder = dir; }

    QPushButton* BtnSakla = nullptr;
    QPushButton* BtnIlkTanim = nullptr;
    QPushButton* BtnDosyayaYaz = nullptr;
    QPushButton* BtnDosyadanAl = nullptr;
    QPushButton* BtnFormlar = nullptr;
    QPushButton* BtnKapat = nullptr;
    QComboBox* CBSayfa = nullptr;

public slots:
    void BtnSaklaClick();
    void BtnIlkTanimClick();
    void BtnDosyayaYazClick();
    void BtnDosyadanAlClick();
    void BtnFormlarClick();
    void BtnSecClick();
    void chooseDesign(int id);
    // Another design chosen in the list: asks first when typed values would be lost.
    void baskaTasarimaGec(int id);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QWidget* kurEditorler();
    QWidget* kurOnizleme();
    void kurDugmeler(QBoxLayout* lay);
    QSpinBox* spin(const QString& column, int lo, int hi);
    QString usttenBasligi() const;
    void reloadNames();
    void SayfaDuzenDegis();
    void DegerVer();
    void SolUstVer();
    void editorChanged(const QString& column, int value);
    void CBSayfaChange();
    void OzetSakla(bool overwrite);
    QString fileFilter() const;

    SessionContext& m_ctx;
    DesignerSpec m_spec;
    report::OpenLayout m_open;
    report::LayoutRow m_work;
    report::PreviewScale m_scale;
    int m_pageW = 210, m_pageH = 297;
    bool m_loading = false;
    QString m_folder;
    QHash<QString, QSpinBox*> m_editors;
    QHash<QString, QLabel*> m_labels;
    QHash<QString, QLineEdit*> m_texts;
    QHash<QString, QCheckBox*> m_checks;
    QComboBox* LCformadi = nullptr;
    QWidget* m_paper = nullptr;
    QWidget* m_form = nullptr;
};

// The five designers, each a designer with its description.
class TParFatForm : public TLayoutDesigner {
public:
    explicit TParFatForm(SessionContext& ctx, QWidget* parent = nullptr);
};
class TParIEForm : public TLayoutDesigner {
public:
    explicit TParIEForm(SessionContext& ctx, QWidget* parent = nullptr);
};
class TParIEKapaForm : public TLayoutDesigner {
public:
    explicit TParIEKapaForm(SessionContext& ctx, QWidget* parent = nullptr);
};
class TBeyannameForm : public TLayoutDesigner {
public:
    explicit TBeyannameForm(SessionContext& ctx, QWidget* parent = nullptr);
};
class TFormGarYaz : public TLayoutDesigner {
public:
    explicit TFormGarYaz(SessionContext& ctx, QWidget* parent = nullptr);
};

// The five designers' descriptions.
DesignerSpec FaturaTasarimSpec();
DesignerSpec IEFormTasarimSpec();
DesignerSpec IEKapamaFormTasarimSpec();
DesignerSpec BeyannameTasarimSpec();
DesignerSpec GarantiFormTasarimSpec();

// Each creates its designer, shows it modally and frees it.
void FaturaTasarimGoster(SessionContext& ctx, QWidget* parent = nullptr);
void IEFormTasarimGoster(SessionContext& ctx, QWidget* parent = nullptr);
void IEKapamaFormTasarimGoster(SessionContext& ctx, QWidget* parent = nullptr);
void BeyannameTasarimGoster(SessionContext& ctx, QWidget* parent = nullptr);
void GarantiFormTasarimGoster(SessionContext& ctx, QWidget* parent = nullptr);

// The text with every space removed.
QString BoslukSil(const QString& text);

// "Form Tasarımları": the names of the KOORIE (type 1) or KOORFAT (type 2)
// designs; new, rename, delete and "&Seç". Returns the chosen ID, 0 when the
// list was closed. `openId` is the design the caller has open: it cannot be
// deleted from here.
class TFormTasarimFormBr : public QDialog {
    Q_OBJECT
public:
    TFormTasarimFormBr(SessionContext& ctx, int type, int openId, QWidget* parent = nullptr);
    int chosenId() const { return m_chosen; }
    QTableWidget* Grid = nullptr;
    QPushButton* BtnYeni = nullptr;
    QPushButton* BtnDuzenle = nullptr;
    QPushButton* BtnSil = nullptr;
    QPushButton* BtnSec = nullptr;
    QPushButton* BtnKapat = nullptr;

public slots:
    void BtnYeniClick();
    void BtnDuzenleClick();
    void BtnSilClick();
    void BtnSecClick();

private:
    void reload();
    int currentId() const;
    SessionContext& m_ctx;
    const report::LayoutTable& m_table;
    int m_openId = 0;
    int m_chosen = 0;
};
int SelectFormTasarim(SessionContext& ctx, int type, QWidget* parent = nullptr, int openId = 0);

// The design list's writes: a new name, a rename, a delete that refuses the
// design `openId` a designer has open.
int YeniFormTasarimi(const Db& db, const report::LayoutTable& t, const QString& name);
void FormTasarimiAdlandir(const Db& db, const report::LayoutTable& t, int id, const QString& name);
void FormTasarimiSil(const Db& db, const report::LayoutTable& t, int id, int openId);

} // namespace tornaly::invoicing
