#pragma once
#include "report/ReportEngine.h"
#include "report/ReportTemplate.h"

#include <QGraphicsView>
#include <QPair>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFontComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QToolButton;
class QUndoStack;

namespace tornaly::report {

// The bands of a report in the designer's order: title, page header, column
// headers, detail, the groups' headers and footers, the sub-details, summary,
// page footer. A band's index in this list names it in the designer.
QList<Band*> DesignBands(Report& report);

// The item kinds the designer adds, with their captions ("Yazı", "Alan" ...).
const QList<std::pair<ElementKind, QString>>& DesignKinds();
QString DesignKindCaption(ElementKind kind);
// What an item's text shows and edits: the field of a field, total or
// barcode, the formula of an expression, else its text.
QString& DesignText(Element& e);

// An element of the designer: its band and its place in the band.
using DesignItem = QPair<int, int>;

class DesignScene;

// The drawn page of the report designer: the bands one under the other at
// their heights, each with its items at their places. Items are chosen with
// the mouse (Ctrl adds to the choice, a frame drawn on the empty page chooses
// what it touches), moved by dragging or with the arrow keys, resized by
// their corner or with Shift and the arrow keys; a band grows or shrinks by
// its lower edge. Moves snap to the grid when it is on. Every change is one
// step of the designer's undo stack; the bar above the page sets the font,
// size, weight, slant, alignment and text of the chosen items.
class TSayfaTasarim : public QWidget {
    Q_OBJECT
public:
    // `edit` runs a change of the report as one undoable step.
    using EditFn = std::function<void(const QString& what, const std::function<void(Report&)>& change)>;
    TSayfaTasarim(Report& report, QUndoStack& undo, EditFn edit, QWidget* parent = nullptr);

    // Draws the report again after a change (in place while its items stay the same).
    void refresh();
    QList<DesignItem> selection() const;
    void select(const QList<DesignItem>& items);
    // The point of the page view (viewport coordinates) at `mm` from an item's top-left corner.
    QPoint itemPoint(const DesignItem& item, const QPointF& mm) const;
    // The point of the page view at `mm` from a band's top-left corner.
    QPoint bandPoint(int band, const QPointF& mm) const;
    // The band last clicked or holding the first chosen item; -1 when none.
    int currentBand() const;
    // The place in the current band where the next added item goes.
    QPointF insertPoint() const;
    double grid() const; // mm; 0 when snapping is off
    // Removes the chosen items as one step.
    void deleteSelection();

    QGraphicsView* Gorunum = nullptr;
    QCheckBox* CBIzgara = nullptr;
    QDoubleSpinBox* SEIzgara = nullptr;
    QDoubleSpinBox* SEYakinlik = nullptr;
    QToolButton* BtnGeriAl = nullptr;
    QToolButton* BtnYinele = nullptr;
    QFontComboBox* CmbYaziTipi = nullptr;
    QDoubleSpinBox* SEPunto = nullptr;
    QToolButton* BtnKalin = nullptr;
    QToolButton* BtnItalik = nullptr;
    QToolButton* BtnSola = nullptr;
    QToolButton* BtnOrtala = nullptr;
    QToolButton* BtnSaga = nullptr;
    QLineEdit* EditMetin = nullptr;

signals:
    void bandChosen(int band);

private:
    friend class DesignScene;
    QWidget* kurAracCubugu();
    QWidget* kurOzellikler();
    void showProperties();
    void applyToSelection(const QString& what, const std::function<void(Element&)>& change);
    // Writes the places and sizes the mouse gave the items into the report as one step.
    void commitGeometry(const QString& what);
    void moveSelection(double dx, double dy, double dw, double dh);
    void setZoom(double percent);
    // The page's keys: arrows, Shift+arrows, Delete, Ctrl+Z, Ctrl+Y; true when the key is the page's.
    bool key(QKeyEvent* e);

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    Report& m_report;
    QUndoStack& m_undo;
    EditFn m_edit;
    DesignScene* m_scene = nullptr;
    bool m_filling = false;
};

// The live preview beside the page: the report's first page over the
// holder's sample document, drawn again after every change.
class TCanliOnizleme : public QWidget {
    Q_OBJECT
public:
    TCanliOnizleme(const PipelineSet& data, QWidget* parent = nullptr);
    void draw(const Report& report, const QString& master);
    // The document last laid out (empty when the design cannot be printed yet).
    const Document& document() const { return m_doc; }

    QCheckBox* CBCanli = nullptr;
    QLabel* LblSayfa = nullptr;

private:
    const PipelineSet& m_data;
    Document m_doc;
};

} // namespace tornaly::report
