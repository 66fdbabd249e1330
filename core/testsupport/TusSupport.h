#pragma once
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QList>
#include <QMap>
#include <QMenuBar>
#include <QPair>
#include <QSet>
#include <QShortcut>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

#include <functional>

namespace tornaly::test {

// What binds a key of a window, and the pages of stacked widgets (a tab's
// page) it stands on: two binders on different pages of one stack are never
// in sight together, so they share no key.
struct TusBaglayan {
    QString ad;
    QList<QPair<const QWidget*, const QWidget*>> sayfalar; // stack, page
};

// Whether `w` is in sight in the window's present state, a page of a stack
// that is not in front counting as in sight (a click on its tab shows it);
// `sayfalar` receives the pages it stands on. A widget hidden otherwise binds
// no key: Qt leaves it out.
inline bool Gorunur(const QWidget* w, QList<QPair<const QWidget*, const QWidget*>>& sayfalar)
{
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget()) {
        const auto* yigin = qobject_cast<const QStackedWidget*>(p->parentWidget());
        if (yigin)
            sayfalar.append({yigin, p});
        else if (p->isHidden())
            return false;
    }
    return true;
}

// The Alt keys the window's captions give ("&Kaydet": Alt+K): its buttons'
// (where no other key replaced it), its tabs', its group boxes', the labels'
// that name a field, and its menu bar's.
inline void AltTuslari(QWidget* p, const std::function<void(const QKeySequence&, const QString&)>& ekle)
{
    const auto ad = [](const QObject* o, const QString& metin) {
        return (o->objectName().isEmpty() ? QString() : o->objectName() + QLatin1Char(' ')) + QLatin1Char('"') +
               metin + QLatin1Char('"');
    };
    if (auto* b = qobject_cast<QAbstractButton*>(p)) {
        if (!b->text().isEmpty() && b->shortcut() == QKeySequence::mnemonic(b->text()))
            ekle(b->shortcut(), ad(b, b->text()));
    } else if (auto* t = qobject_cast<QTabBar*>(p)) {
        for (int i = 0; i < t->count(); ++i)
            ekle(QKeySequence::mnemonic(t->tabText(i)), ad(t, t->tabText(i)));
    } else if (auto* g = qobject_cast<QGroupBox*>(p)) {
        ekle(QKeySequence::mnemonic(g->title()), ad(g, g->title()));
    } else if (auto* l = qobject_cast<QLabel*>(p)) {
        if (l->buddy())
            ekle(QKeySequence::mnemonic(l->text()), ad(l, l->text()));
    } else if (auto* m = qobject_cast<QMenuBar*>(p)) {
        for (QAction* a : m->actions())
            if (a->isVisible())
                ekle(QKeySequence::mnemonic(a->text()), ad(a, a->text()));
    }
}

// Every key the window `w` binds in its present state (its actions and their
// widgets' actions, its shortcuts, the keys given to its buttons and the Alt
// keys of its captions, of the widgets in sight), each with what binds it and
// where.
inline QMap<QKeySequence, QList<TusBaglayan>> BagliTuslar(QWidget* w)
{
    QMap<QKeySequence, QList<TusBaglayan>> tuslar;
    const QWidget* yer = w;
    auto ekle = [&](const QKeySequence& t, const QString& kim) {
        QList<QPair<const QWidget*, const QWidget*>> sayfalar;
        if (!t.isEmpty() && Gorunur(yer, sayfalar))
            tuslar[t].append({kim, sayfalar});
    };
    QList<QWidget*> parcalar = w->findChildren<QWidget*>();
    parcalar.prepend(w);
    // One action shown on several widgets (the window and a box's menu) is
    // one binding of its key: Qt runs it.
    QSet<QAction*> sayilan;
    for (QWidget* p : parcalar) {
        if (p->window() != w)
            continue;
        yer = p;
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
        AltTuslari(p, ekle);
    }
    for (QShortcut* s : w->findChildren<QShortcut*>()) {
        if (s->context() == Qt::WidgetShortcut)
            continue;
        yer = qobject_cast<const QWidget*>(s->parent());
        if (!yer)
            yer = w;
        for (const QKeySequence& t : s->keys())
            ekle(t, s->objectName().isEmpty() ? QStringLiteral("QShortcut") : s->objectName());
    }
    return tuslar;
}

// Two binders of one key clash unless they stand on different pages of one stack.
inline bool Cakisir(const TusBaglayan& a, const TusBaglayan& b)
{
    for (const auto& [yigin, sayfa] : a.sayfalar)
        for (const auto& [digerYigin, digerSayfa] : b.sayfalar)
            if (yigin == digerYigin && sayfa != digerSayfa)
                return false;
    return true;
}

// The keys `w` binds more than once, as "key: who, who". A key bound twice is
// ambiguous: Qt then runs neither (two captions' Alt key only moves the focus).
inline QStringList CakisanTuslar(QWidget* w)
{
    QStringList cakisan;
    const auto tuslar = BagliTuslar(w);
    for (auto it = tuslar.begin(); it != tuslar.end(); ++it) {
        const QList<TusBaglayan>& b = it.value();
        QStringList kimler;
        for (qsizetype i = 0; i < b.size(); ++i)
            for (qsizetype j = i + 1; j < b.size(); ++j)
                if (Cakisir(b[i], b[j]))
                    for (const QString& kim : {b[i].ad, b[j].ad})
                        if (!kimler.contains(kim))
                            kimler << kim;
        if (!kimler.isEmpty())
            cakisan << it.key().toString() + QStringLiteral(": ") + kimler.join(QStringLiteral(", "));
    }
    return cakisan;
}

// The captions of `w` in sight that underline a letter ("&Kod") but lead
// nowhere: no field of their own (a buddy) and no command of the window on
// that Alt key. Alt+letter then does nothing. `bakilan` receives the
// underlined captions looked at.
inline QStringList SahipsizHarfler(QWidget* w, QStringList* bakilan = nullptr)
{
    QStringList sahipsiz;
    QMap<QKeySequence, QList<TusBaglayan>> tuslar;
    bool okundu = false;
    for (QLabel* l : w->findChildren<QLabel*>()) {
        QList<QPair<const QWidget*, const QWidget*>> sayfalar;
        if (l->window() != w || !Gorunur(l, sayfalar) || l->textFormat() == Qt::RichText
            || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text())))
            continue;
        const QKeySequence harf = QKeySequence::mnemonic(l->text());
        if (harf.isEmpty())
            continue;
        const QString ad = (l->objectName().isEmpty() ? QString() : l->objectName() + QLatin1Char(' '))
                           + QLatin1Char('"') + l->text() + QLatin1Char('"');
        if (bakilan)
            *bakilan << ad;
        if (l->buddy())
            continue;
        if (!okundu) {
            tuslar = BagliTuslar(w);
            okundu = true;
        }
        if (!tuslar.contains(harf))
            sahipsiz << ad;
    }
    return sahipsiz;
}

} // namespace tornaly::test
