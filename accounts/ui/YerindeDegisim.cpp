/*
 * Makes one column of a list editable in place through an identity proxy that the grid shows
 * instead of the list. A changed text goes, with its row, to the caller's function under Guard,
 * and that function makes the change itself.
 */
#include "accounts/ui/YerindeDegisim.h"

#include "controls/Siralama.h"
#include "guard/FormGuard.h"

#include <QIdentityProxyModel>
#include <QTableView>

namespace tornaly::accounts {

namespace {

class YerindeDegisim : public QIdentityProxyModel {
public:
    YerindeDegisim(int kolon, std::function<void(int, const QString&)> degistir, QObject* parent)
        : QIdentityProxyModel(parent), m_kolon(kolon), m_degistir(std::move(degistir))
    {
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override
    {
        const Qt::ItemFlags f = QIdentityProxyModel::flags(index);
        return index.column() == m_kolon ? f | Qt::ItemIsEditable : f;
    }
    bool setData(const QModelIndex& index, const QVariant& value, int role) override
    {
        // Text left unchanged, other roles and other columns are refused, so the function runs
        // only on a real change.
        if (role != Qt::EditRole || index.column() != m_kolon || value.toString() == index.data().toString())
            return false;
        return Guard([&] { m_degistir(index.row(), value.toString()); });
    }

private:
    int m_kolon;
    std::function<void(int, const QString&)> m_degistir;
};

} // namespace

void YerindeDuzenlenir(QTableView* grid, QAbstractItemModel* liste, int kolon,
                       std::function<void(int row, const QString& yeni)> degistir)
{
    auto* m = new YerindeDegisim(kolon, std::move(degistir), grid);
    m->setSourceModel(liste);
    ModelSiralar(m);
    // The proxy belongs to the grid, so it lives as long as the grid.
    grid->setModel(m);
    grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
}

} // namespace tornaly::accounts
