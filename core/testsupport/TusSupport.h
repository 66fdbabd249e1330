#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QKeySequence>
#include <QMap>
#include <QSet>
#include <QShortcut>
#include <QStringList>
#include <QWidget>

namespace tornaly::test {

// Every key the window `w` binds (its actions and their widgets' actions,
// its shortcuts and the keys given to its buttons), each with what binds it.
// A key listed twice is ambiguous: Qt then runs neither. A button's Alt key
// from the "&" of its caption is left out: captions are the documents' own,
// and Qt moves between buttons that share one.
inline QMap<QKeySequence, QStringList> BagliTuslar(QWidget* w)
{
    QMap<QKeySequence, QStringList> tuslar;
    auto ekle = [&](const QKeySequence& t, const QString& kim) {
        if (!t.isEmpty())
            tuslar[t] << kim;
    };
    QList<QWidget*> parcalar = w->findChildren<QWidget*>();
    parcalar.prepend(w);
    // One action shown on several widgets (the window and a box's menu) is
    // one binding of its key: Qt runs it.
    QSet<QAction*> sayilan;
    for (QWidget* p : parcalar) {
        if (p->window() != w)
            continue;
        for (QAction* a : p->actions()) {
            if ((a->shortcutContext() == Qt::WidgetShortcut && p != w) || sayilan.contains(a))
                continue;
            sayilan.insert(a);
            for (const QKeySequence& t : a->shortcuts())
                ekle(t, a->objectName().isEmpty() ? a->text() : a->objectName());
        }
        if (auto* b = qobject_cast<QAbstractButton*>(p))
            if (b->shortcut() != QKeySequence::mnemonic(b->text()))
                ekle(b->shortcut(), b->objectName());
    }
    for (QShortcut* s : w->findChildren<QShortcut*>())
        if (s->context() != Qt::WidgetShortcut)
            for (const QKeySequence& t : s->keys())
                ekle(t, s->objectName().isEmpty() ? QStringLiteral("QShortcut") : s->objectName());
    return tuslar;
}

// The keys `w` binds more than once, as "key: who, who".
inline QStringList CakisanTuslar(QWidget* w)
{
    QStringList cakisan;
    const auto tuslar = BagliTuslar(w);
    for (auto it = tuslar.begin(); it != tuslar.end(); ++it)
        if (it.value().size() > 1)
            cakisan << it.key().toString() + QStringLiteral(": ") + it.value().join(QStringLiteral(", "));
    return cakisan;
}

} // namespace tornaly::test
