/*
 * Holds typed text to the length the database declares for its column, and records the column
 * ("TABLO.KOLON") in dynamic properties on each field or grid column. A line field gets a shorter
 * maxLength. A plain-text field cuts itself back on each change. A grid column gets a
 * KolonaSiganHucre that wraps the delegate it had and puts a KirpilmisUzunluk validator on each
 * line editor it opens. Code columns only get properties. BagliKolon, KodHucresi and
 * KodHucresiKodlari read those properties back.
 */
#include "controls/KolonUzunlugu.h"

#include "db/Database.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QValidator>

#include <algorithm>

namespace tornaly {

namespace {

// Property names: kKolon alone on a widget, kKolon plus ":<column>" on a grid, and kKod plus
// ":<column>" or "Lari:<column>" for a code column's flag and code list.
constexpr char kKolon[] = "tornalyKolon";
constexpr char kKod[] = "tornalyKod";

// A cell's text takes no more than `uzunluk` characters without the spaces
// around it where the line takes the text trimmed, with them where it keeps
// the text as typed: what goes over is what was typed or pasted last, the
// characters before the cursor. A validator the editor had still refuses what
// it refused.
class KirpilmisUzunluk : public QValidator {
public:
    // `onceki` is the validator the editor already had. It is held by QPointer, so once it is
    // deleted it is simply skipped.
    KirpilmisUzunluk(int uzunluk, bool olduguGibi, const QValidator* onceki, QObject* parent)
        : QValidator(parent), m_uzunluk(uzunluk), m_olduguGibi(olduguGibi), m_onceki(onceki)
    {
    }
    State validate(QString& metin, int& imlec) const override
    {
        // The wrapped validator runs first. Invalid goes back untouched; otherwise the text is cut
        // and the wrapped verdict (Intermediate or Acceptable) is kept.
        const State durum = m_onceki ? m_onceki->validate(metin, imlec) : Acceptable;
        if (durum == Invalid)
            return durum;
        kes(metin, imlec);
        return durum;
    }
    void fixup(QString& metin) const override
    {
        if (m_onceki)
            m_onceki->fixup(metin);
        // fixup has no cursor, so one is placed at the end, and kes then takes back the text's
        // last characters.
        int imlec = int(metin.size());
        kes(metin, imlec);
    }

private:
    int sayilan(const QString& metin) const { return int(m_olduguGibi ? metin.size() : metin.trimmed().size()); }
    void kes(QString& metin, int& imlec) const
    {
        // Example: limit 5, trimmed counting, text "  abcdefg" with the cursor at 9. The count is
        // 7, so fazla is 2. "fg" is removed at 7, leaving "  abcde" (count 5) with the cursor at
        // 7.
        const int fazla = sayilan(metin) - m_uzunluk;
        if (fazla <= 0)
            return;
        if (imlec >= fazla) {
            QString kalan = metin;
            kalan.remove(imlec - fazla, fazla);
            // Taking back before the cursor can fall short. Example: "abcdef  " with the cursor at
            // 8 removes one space, but the trimmed count stays 6, so the fallback below gives
            // "abcde".
            if (sayilan(kalan) <= m_uzunluk) {
                metin = kalan;
                imlec -= fazla;
                return;
            }
        }
        // Nothing typed before the cursor to take back: the text's end goes.
        int on = 0;
        // In trimmed counting, leading spaces are kept on top of the limit, so they do not use it
        // up.
        while (!m_olduguGibi && on < metin.size() && metin.at(on).isSpace())
            ++on;
        metin = metin.left(on + m_uzunluk);
        // The cursor is clamped to the shortened text.
        imlec = std::min(imlec, int(metin.size()));
    }

    int m_uzunluk;
    bool m_olduguGibi;
    QPointer<const QValidator> m_onceki;
};

// The cells' text editor takes no more than `uzunluk` characters. All else
// is the delegate the cells had before (a pick list stays one): each call is
// passed on to it. What it signals is signalled on where the grid no longer
// hears it (a column's own delegate; the grid's own it still hears).
class KolonaSiganHucre : public QStyledItemDelegate {
public:
    // Relaying is set up only for a column's own delegate. The grid's own delegate stays connected
    // to the grid, and relaying its signals as well would reach the grid twice.
    KolonaSiganHucre(int uzunluk, bool olduguGibi, QAbstractItemDelegate* onceki, bool duyurur, QObject* parent)
        : QStyledItemDelegate(parent), m_uzunluk(uzunluk), m_olduguGibi(olduguGibi), m_onceki(onceki)
    {
        if (!m_onceki || !duyurur)
            return;
        connect(m_onceki, &QAbstractItemDelegate::commitData, this, &QAbstractItemDelegate::commitData);
        connect(m_onceki, &QAbstractItemDelegate::closeEditor, this, &QAbstractItemDelegate::closeEditor);
        connect(m_onceki, &QAbstractItemDelegate::sizeHintChanged, this, &QAbstractItemDelegate::sizeHintChanged);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = m_onceki ? m_onceki->createEditor(parent, option, index)
                              : QStyledItemDelegate::createEditor(parent, option, index);
        // Only a QLineEdit editor whose maxLength exceeds the column length gets the validator.
        // Other editors, such as a pick list, are left as they are. The validator is parented to
        // the editor, so it goes with it.
        if (auto* e = qobject_cast<QLineEdit*>(w); e && m_uzunluk < e->maxLength())
            e->setValidator(new KirpilmisUzunluk(m_uzunluk, m_olduguGibi, e->validator(), e));
        return w;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        m_onceki ? m_onceki->setEditorData(editor, index) : QStyledItemDelegate::setEditorData(editor, index);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        m_onceki ? m_onceki->setModelData(editor, model, index) : QStyledItemDelegate::setModelData(editor, model, index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_onceki ? m_onceki->updateEditorGeometry(editor, option, index)
                 : QStyledItemDelegate::updateEditorGeometry(editor, option, index);
    }
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override
    {
        m_onceki ? m_onceki->destroyEditor(editor, index) : QStyledItemDelegate::destroyEditor(editor, index);
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_onceki ? m_onceki->paint(painter, option, index) : QStyledItemDelegate::paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return m_onceki ? m_onceki->sizeHint(option, index) : QStyledItemDelegate::sizeHint(option, index);
    }
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override
    {
        return m_onceki ? m_onceki->editorEvent(event, model, option, index)
                        : QStyledItemDelegate::editorEvent(event, model, option, index);
    }
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        return m_onceki ? m_onceki->helpEvent(event, view, option, index)
                        : QStyledItemDelegate::helpEvent(event, view, option, index);
    }

protected:
    // The editor's keys (Enter, Tab, Esc) go as the delegate before had them.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The view installs this delegate as the editor's event filter. The cast reaches
        // eventFilter through QObject, where it is public, and the virtual call runs the wrapped
        // delegate's override.
        return m_onceki ? static_cast<QObject*>(m_onceki.data())->eventFilter(o, e)
                        : QStyledItemDelegate::eventFilter(o, e);
    }

public:
    // Lets a later KolonaSigdir or KodKolonunaBagla unwrap this delegate rather than wrap it
    // again.
    QAbstractItemDelegate* onceki() const { return m_onceki; }

private:
    int m_uzunluk;
    bool m_olduguGibi;
    QPointer<QAbstractItemDelegate> m_onceki;
};

} // namespace

void KolonaSigdir(QLineEdit* alan, const Db& db, const QString& tablo, const QString& kolon)
{
    if (!alan)
        return;
    // The column is recorded before the length check, so a field whose column declares no length
    // still reports it.
    alan->setProperty(kKolon, QString(tablo + QLatin1Char('.') + kolon));
    // The limit only ever shortens. A length of 0 or less, or one not below the current maxLength,
    // changes nothing.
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
        // Example: limit 10, eight characters, five pasted at the end. That makes 13 with the
        // cursor at 13, so fazla is 3 and positions 10 to 13 go: the pasted tail.
        const int fazla = int(alan->toPlainText().size()) - uzunluk;
        if (fazla <= 0)
            return;
        // What was typed or pasted last goes: the characters before the cursor,
        // else the text's end.
        QTextCursor imlec = alan->textCursor();
        int son = imlec.position();
        int bas = son - fazla;
        // With the cursor nearer the start than the excess, the part past the limit is cut
        // instead: uzunluk up to uzunluk+fazla, which is the text's end. The removal signals
        // textChanged again, where fazla is 0.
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
    // Example: column 3 gives "tornalyKolon:3".
    return QByteArray(kKolon) + ':' + QByteArray::number(sutun);
}

void KolonaSigdir(QAbstractItemView* grid, int sutun, const Db& db, const QString& tablo, const QString& kolon,
                  bool olduguGibi)
{
    if (!grid)
        return;
    grid->setProperty(sutunAdi(sutun).constData(), QString(tablo + QLatin1Char('.') + kolon));
    if (const int uzunluk = db.columnSize(tablo, kolon); uzunluk > 0) {
        QAbstractItemDelegate* onceki = grid->itemDelegateForColumn(sutun);
        // A column already wrapped hands over its inner delegate, so wrappers do not stack and the
        // newest length applies.
        if (dynamic_cast<KolonaSiganHucre*>(onceki))
            onceki = static_cast<KolonaSiganHucre*>(onceki)->onceki();
        // `kendi` is true only when the column had a delegate other than the grid's own. With
        // none, the grid's delegate is wrapped and nothing is relayed.
        const bool kendi = onceki && onceki != grid->itemDelegate();
        grid->setItemDelegateForColumn(sutun,
                                       new KolonaSiganHucre(uzunluk, olduguGibi, kendi ? onceki : grid->itemDelegate(), kendi, grid));
    }
}

void KolonaSigdir(QAbstractItemView* grid, const Db& db, const QString& tablo,
                  std::initializer_list<HucreKolonu> kolonlar)
{
    for (const HucreKolonu& k : kolonlar) {
        // A code column gets no length: its cells show a word, not the stored code.
        if (k.kod)
            KodKolonunaBagla(grid, k.sutun, tablo, QLatin1String(k.kolon), k.kodlar);
        else
            KolonaSigdir(grid, k.sutun, db, tablo, QLatin1String(k.kolon), k.olduguGibi);
    }
}

void KodKolonunaBagla(QAbstractItemView* grid, int sutun, const QString& tablo, const QString& kolon,
                      const QStringList& kodlar)
{
    if (!grid)
        return;
    grid->setProperty(sutunAdi(sutun).constData(), QString(tablo + QLatin1Char('.') + kolon));
    grid->setProperty((QByteArray(kKod) + ':' + QByteArray::number(sutun)).constData(), true);
    grid->setProperty((QByteArray(kKod) + "Lari:" + QByteArray::number(sutun)).constData(), kodlar);
    // A column fitted before as a text gets its own cells back.
    if (auto* h = dynamic_cast<KolonaSiganHucre*>(grid->itemDelegateForColumn(sutun))) {
        QAbstractItemDelegate* onceki = h->onceki();
        // The wrapped delegate goes back to the column. When that delegate was the grid's own, the
        // column is cleared instead, so the grid's delegate serves it as it did before. The
        // wrapper is deleted later, from the event loop.
        grid->setItemDelegateForColumn(sutun, onceki == grid->itemDelegate() ? nullptr : onceki);
        h->deleteLater();
    }
}

QString BagliKolon(const QWidget* alan)
{
    // A field never bound has no property, and an empty QVariant gives an empty text.
    return alan ? alan->property(kKolon).toString() : QString();
}

QString BagliKolon(const QAbstractItemView* grid, int sutun)
{
    return grid ? grid->property(sutunAdi(sutun).constData()).toString() : QString();
}

bool KodHucresi(const QAbstractItemView* grid, int sutun)
{
    // An unset property reads as false.
    return grid && grid->property((QByteArray(kKod) + ':' + QByteArray::number(sutun)).constData()).toBool();
}

QStringList KodHucresiKodlari(const QAbstractItemView* grid, int sutun)
{
    return grid ? grid->property((QByteArray(kKod) + "Lari:" + QByteArray::number(sutun)).constData()).toStringList()
                : QStringList();
}

} // namespace tornaly
