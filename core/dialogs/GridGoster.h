#pragma once
#include <QDialog>
#include <QPointer>

class QPushButton;
class QTableView;

namespace tornaly {

class BoundQueryModel;

// The program's one window that shows a data set in a grid: a column for
// each field of the data set, its caption given by the caller, and "Kapat",
// which closes the data set and the window. Closing frees the window.
class TFormGridGoster : public QDialog {
    Q_OBJECT
public:
    explicit TFormGridGoster(QWidget* parent = nullptr);
    QTableView* cxGrid = nullptr;
    QPushButton* BtnKapat = nullptr;

    // Shows `kaynak` under the caption `baslik` (the data set stays the caller's).
    void bagla(BoundQueryModel* kaynak, const QString& baslik);
    BoundQueryModel* kaynak() const { return m_kaynak; }

public slots:
    void BtnKapatClick();

private:
    QPointer<BoundQueryModel> m_kaynak;
};

// Shows the data set `kaynak` in the window "FormGridGoster", made when the
// program has none; a window already open is bound to the new data set and
// caption, shown and brought forward (restored when minimised). Not modal.
TFormGridGoster* ShowDataGrid(BoundQueryModel* kaynak, const QString& baslik);

} // namespace tornaly
