/*
 * A delegate that edits a grid cell through a combo box filled by a choice function, each choice
 * pairing a list text with a cell text. setEditorData selects the choice whose cell text matches
 * the cell, and setModelData writes back only when the value has changed. DovizHucresi puts such a
 * delegate on a currency column. SatirDovizYaz checks a typed code against the same currency list.
 */
#include "accounts/ui/HucreSecimi.h"

#include "currency/DovizKodlari.h"
#include "db/Database.h"
#include "messages/Messages.h"

#include <QComboBox>
#include <QTableWidget>

namespace tornaly::accounts {

HucreSecimi::HucreSecimi(Secenekler secenekler, QObject* parent, bool yazilir)
    : QStyledItemDelegate(parent), m_secenekler(std::move(secenekler)), m_yazilir(yazilir)
{
}

QWidget* HucreSecimi::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QStringLiteral("HucreSecimi"));
    c->setEditable(m_yazilir);
    c->setInsertPolicy(QComboBox::NoInsert);
    // The choice function is called each time an editor opens, so choices added since the last
    // edit appear.
    for (const auto& [listede, hucrede] : m_secenekler())
        c->addItem(listede, hucrede);
    return c;
}

void HucreSecimi::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    auto* c = static_cast<QComboBox*>(editor);
    const QString hucrede = index.data(Qt::EditRole).toString().trimmed();
    // findData matches against each choice's cell text, which is kept as the item data, not
    // against its list text.
    int i = c->findData(hucrede);
    if (i < 0 && !hucrede.isEmpty()) {
        c->addItem(hucrede, hucrede);
        i = c->count() - 1;
    }
    // An empty cell that no choice matches opens on the first choice.
    c->setCurrentIndex(i >= 0 ? i : 0);
}

void HucreSecimi::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const auto* c = static_cast<QComboBox*>(editor);
    const QString hucrede = index.data(Qt::EditRole).toString().trimmed();
    // In an editable box the typed text, trimmed, is what gets written, and only when it differs
    // from the cell.
    if (m_yazilir) {
        if (c->currentText().trimmed() != hucrede)
            model->setData(index, c->currentText().trimmed(), Qt::EditRole);
        return;
    }
    // A choice the cell already shows is no change.
    if (c->currentIndex() >= 0 && c->currentData().toString() != hucrede)
        model->setData(index, c->currentText(), Qt::EditRole);
}

void DovizHucresi(QTableWidget* grid, int kolon, const Db& db, const QString& yerelPara)
{
    // The grid is the delegate's parent, so the grid deletes it; db and yerelPara are captured by
    // value for later editor openings.
    grid->setItemDelegateForColumn(kolon, new HucreSecimi(
                                              [db, yerelPara] {
                                                  QList<QPair<QString, QString>> l;
                                                  for (const QString& kod : DovizKodlari(db, yerelPara))
                                                      l.append({kod, kod});
                                                  return l;
                                              },
                                              grid));
}

bool SatirDovizYaz(const Db& db, const QString& yazilan, const QString& yerelPara, QString& doviz)
{
    // Example: " usd " becomes "USD" and matches a listed "usd" or "USD"; doviz gets the listed
    // code trimmed, in the list's own letter case.
    const QString kod = yazilan.trimmed().toUpper();
    if (kod.isEmpty()) {
        doviz = yerelPara;
        return true;
    }
    for (const QString& k : DovizKodlari(db, yerelPara))
        if (k.trimmed().toUpper() == kod) {
            doviz = k.trimmed();
            return true;
        }
    ShowWarning(QStringLiteral("Döviz Kodu Bulunamadı: ") + yazilan.trimmed());
    return false;
}

} // namespace tornaly::accounts
