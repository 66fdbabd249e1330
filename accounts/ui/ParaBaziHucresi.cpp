#include "accounts/ui/ParaBaziHucresi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyledItemDelegate>

namespace tornaly::accounts {

namespace {

const QStringList& bazlar()
{
    static const QStringList b{QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("DÖVİZ")};
    return b;
}

// The drop-down of the cell: the first letter typed chooses (D the line's
// currency, U the dollar, any other the local currency); the letters after it
// are the rest of the word ("döviz", "usd", "TL") and change nothing, so a
// base typed in full is the base it names. Backspace lets the next letter
// choose again.
class ParaBaziKutusu : public QComboBox {
public:
    using QComboBox::QComboBox;

protected:
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_Backspace) {
            m_kelimede = false;
            e->accept();
            return;
        }
        const QString t = e->text();
        if (t.isEmpty() || !t.at(0).isPrint() || (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            QComboBox::keyPressEvent(e);
            return;
        }
        if (!m_kelimede) {
            const QChar c = t.at(0).toUpper();
            setCurrentIndex(c == QLatin1Char('D') ? 2 : c == QLatin1Char('U') ? 1 : 0);
            m_kelimede = true;
        }
        e->accept();
    }

private:
    bool m_kelimede = false;
};

// The cell's editor is the drop-down (its text is what the cell takes); a
// choice made in its list goes into the cell at once.
class ParaBaziSecimi : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* kutu = new ParaBaziKutusu(parent);
        kutu->setObjectName(QStringLiteral("ParaBaziSecimi"));
        kutu->addItems(bazlar());
        connect(kutu, &QComboBox::activated, this, [this, kutu] { secildi(kutu); }); // unguarded: ui only
        return kutu;
    }

private:
    void secildi(QWidget* kutu) const
    {
        auto* self = const_cast<ParaBaziSecimi*>(this);
        emit self->commitData(kutu);
        emit self->closeEditor(kutu);
    }
};

} // namespace

void ParaBaziSecimiKur(QAbstractItemView* grid, int kolon)
{
    grid->setItemDelegateForColumn(kolon, new ParaBaziSecimi(grid));
}

} // namespace tornaly::accounts
