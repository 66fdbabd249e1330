#include "controls/KolonUzunlugu.h"

#include "db/Database.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QStyledItemDelegate>

namespace tornaly {

namespace {

constexpr char kKolon[] = "tornalyKolon";

// The cells' text editor takes no more than `uzunluk` characters.
class KolonaSiganHucre : public QStyledItemDelegate {
public:
    KolonaSiganHucre(int uzunluk, QObject* parent) : QStyledItemDelegate(parent), m_uzunluk(uzunluk) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(parent, option, index);
        if (auto* e = qobject_cast<QLineEdit*>(w); e && m_uzunluk < e->maxLength())
            e->setMaxLength(m_uzunluk);
        return w;
    }

private:
    int m_uzunluk;
};

} // namespace

void KolonaSigdir(QLineEdit* alan, const Db& db, const QString& tablo, const QString& kolon)
{
    if (!alan)
        return;
    alan->setProperty(kKolon, QString(tablo + QLatin1Char('.') + kolon));
    if (const int uzunluk = db.columnSize(tablo, kolon); uzunluk > 0 && uzunluk < alan->maxLength())
        alan->setMaxLength(uzunluk);
}

void KolonaSigdir(QPlainTextEdit* alan, const Db& db, const QString& tablo, const QString& kolon)
{
    if (!alan)
        return;
    alan->setProperty(kKolon, QString(tablo + QLatin1Char('.') + kolon));
    const int uzunluk = db.columnSize(tablo, kolon);
    if (uzunluk <= 0)
        return;
    QObject::connect(alan, &QPlainTextEdit::textChanged, alan, [alan, uzunluk] {
        const int fazla = int(alan->toPlainText().size()) - uzunluk;
        if (fazla <= 0)
            return;
        // What was typed or pasted last goes: the characters before the cursor,
        // else the text's end.
        QTextCursor imlec = alan->textCursor();
        int son = imlec.position();
        int bas = son - fazla;
        if (bas < 0) {
            bas = uzunluk;
            son = uzunluk + fazla;
        }
        imlec.setPosition(bas);
        imlec.setPosition(son, QTextCursor::KeepAnchor);
        imlec.removeSelectedText();
    });
}

void KolonaSigdir(const Db& db, const QString& tablo, std::initializer_list<KolonAlani> alanlar)
{
    for (const KolonAlani& a : alanlar)
        KolonaSigdir(a.alan, db, tablo, QLatin1String(a.kolon));
}

static QByteArray sutunAdi(int sutun)
{
    return QByteArray(kKolon) + ':' + QByteArray::number(sutun);
}

void KolonaSigdir(QAbstractItemView* grid, int sutun, const Db& db, const QString& tablo, const QString& kolon)
{
    if (!grid)
        return;
    grid->setProperty(sutunAdi(sutun).constData(), QString(tablo + QLatin1Char('.') + kolon));
    if (const int uzunluk = db.columnSize(tablo, kolon); uzunluk > 0)
        grid->setItemDelegateForColumn(sutun, new KolonaSiganHucre(uzunluk, grid));
}

QString BagliKolon(const QWidget* alan)
{
    return alan ? alan->property(kKolon).toString() : QString();
}

QString BagliKolon(const QAbstractItemView* grid, int sutun)
{
    return grid ? grid->property(sutunAdi(sutun).constData()).toString() : QString();
}

} // namespace tornaly
