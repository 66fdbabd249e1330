#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStyledItemDelegate>

#include <functional>

class QTableWidget;

namespace tornaly {
class Db;
}

namespace tornaly::accounts {

// A line grid's cell filled from a pick list: its editor lists the choices,
// the arrow keys and the letters move in it, and Enter, Tab or leaving the
// cell write the chosen text into the cell, where the form reads it as it
// reads a typed text. Each choice is the text the list shows and the text the
// cell shows for it (the list opens on the choice the cell shows; a text the
// cell holds that no choice shows is offered as it is, so that passing
// through the cell keeps it). With `yazilir` the list only offers: another
// text may be typed.
class HucreSecimi : public QStyledItemDelegate {
public:
    using Secenekler = std::function<QList<QPair<QString, QString>>()>;
    HucreSecimi(Secenekler secenekler, QObject* parent, bool yazilir = false);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    Secenekler m_secenekler;
    bool m_yazilir;
};

// A line's currency column chosen from the currency list (the local
// currency first, then DOVIZ by code).
void DovizHucresi(QTableWidget* grid, int kolon, const Db& db, const QString& yerelPara);

// Writes the currency typed or chosen into a line's cell into `doviz`: a
// code of the currency list (letter case ignored), or the local currency for
// none. Another text is refused with a message and leaves `doviz` as it was.
bool SatirDovizYaz(const Db& db, const QString& yazilan, const QString& yerelPara, QString& doviz);

} // namespace tornaly::accounts
