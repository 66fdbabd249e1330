// A refused save keeps the typed work. Every window the main window's
// commands open on the demo company, and every window a double click on the
// first row of one of their lists opens, that shows a save command ("Kaydet",
// "Sakla", "Kartı Kaydet", F2) and a text field the clerk can type in, gets a
// value typed into its first such field while every other such field is
// emptied as the clerk empties it (a required code or name left blank); the
// save is pressed and every box answered. When the save is refused with a
// message, the window must still be open, still take typing where it took it
// before, and every field must still hold what it held when the save was
// pressed.
#include "reports/tests/PencereYolu.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>

#include <cstdlib>
#include <iostream>

using namespace tornaly;

namespace kayit_reddi {

using namespace pencere_yolu;

// The window's save command: its caption names saving, or F2 presses it.
QAbstractButton* saklaDugmesi(QWidget* pencere)
{
    static const QRegularExpression kaydet(S("\\b(Kaydet|Sakla)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>()) {
        if (b->window() != pencere || !b->isVisible() || !b->isEnabled())
            continue;
        const QString yazi = b->text().remove(QLatin1Char('&')).trimmed();
        if (yazi.contains(kaydet) || b->shortcut() == QKeySequence(Qt::Key_F2)
            || (yazi.size() <= 1 && b->toolTip().contains(kaydet)))
            return b;
    }
    return nullptr;
}

// The window's command that puts it in edit ("Yeni", "Düzelt", "Değiştir").
QAbstractButton* duzenDugmesi(QWidget* pencere)
{
    static const QRegularExpression duzen(S("^(Yeni|Düzelt|Değiştir)\\b"));
    for (QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (b->window() == pencere && b->isVisible() && b->isEnabled()
            && b->text().remove(QLatin1Char('&')).trimmed().contains(duzen))
            return b;
    return nullptr;
}

// Whether `w` is one of the window's own fields, not a grid's cell editor.
bool kendiAlani(QWidget* pencere, QWidget* w)
{
    for (QWidget* p = w->parentWidget(); p && p != pencere; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p))
            return false;
    return w->window() == pencere;
}

// The text fields the clerk can type in, in the order they were made.
QList<QLineEdit*> yazilanAlanlar(QWidget* pencere)
{
    QList<QLineEdit*> liste;
    for (QLineEdit* e : pencere->findChildren<QLineEdit*>())
        if (kendiAlani(pencere, e) && e->isVisible() && e->isEnabled() && !e->isReadOnly()
            && !qobject_cast<QAbstractSpinBox*>(e->parentWidget()) && !qobject_cast<QComboBox*>(e->parentWidget()))
            liste << e;
    return liste;
}

// What every field of the window holds, and whether it takes typing.
QStringList alanlar(QWidget* pencere)
{
    QStringList liste;
    for (QWidget* w : pencere->findChildren<QWidget*>()) {
        if (!kendiAlani(pencere, w) || !w->isVisible())
            continue;
        const QString ad = QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') + w->objectName();
        const QString duzen = w->isEnabled() ? S("") : S(" (closed)");
        if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(e->parentWidget()))
            liste << ad + duzen + (e->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + e->text();
        else if (auto* c = qobject_cast<QComboBox*>(w))
            liste << ad + duzen + S(": ") + c->currentText();
        else if (auto* k = qobject_cast<QCheckBox*>(w))
            liste << ad + duzen + S(": ") + QString::number(k->checkState());
        else if (auto* t = qobject_cast<QPlainTextEdit*>(w))
            liste << ad + duzen + (t->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + t->toPlainText();
        else if (auto* t = qobject_cast<QTextEdit*>(w))
            liste << ad + duzen + (t->isReadOnly() ? S(" (read-only)") : S("")) + S(": ") + t->toPlainText();
    }
    return liste;
}

// The lines in which the two lists differ.
QStringList farklar(const QStringList& once, const QStringList& sonra)
{
    QStringList liste;
    for (qsizetype i = 0; i < std::max(once.size(), sonra.size()); ++i)
        if (once.value(i) != sonra.value(i))
            liste << S("was \"") + once.value(i) + S("\", is \"") + sonra.value(i) + S("\"");
    return liste;
}

// Whether the save was refused: a box warned or said an error (a question
// asked or a note that the record was stored is no refusal).
bool reddetti(const ScriptedMessages& m)
{
    for (const auto& e : m.entries())
        if (e.icon == MsgIcon::Warning || e.icon == MsgIcon::Error)
            return true;
    return false;
}

using RefusedSaveTest = PencereYoluTest;

TEST_F(RefusedSaveTest, ARefusedSaveLeavesTheWindowInEditWithEverythingTyped)
{
    QList<Yol> tablo;
    for (const Pencere& p : anaPencereninPencereleri())
        tablo << yolu(p);
    tablo << rutinYollari();
    ASSERT_FALSE(tablo.isEmpty());
    const qsizetype anaPencereler = tablo.size();
    QSet<QByteArray> siniflar;
    const bool iz = std::getenv("TORNALY_RED_IZI") != nullptr;
    int yurunen = 0, reddedilen = 0;
    QStringList hatalar;
    for (qsizetype t = 0; t < tablo.size(); ++t) {
        const Yol p = tablo.at(t);
        SCOPED_TRACE(p.ad.toStdString());
        QWidget sahip;
        p.ac(ctx, &sahip, [&](QWidget* w) {
            const QPointer<QWidget> pencere = w;
            siniflar.insert(w->metaObject()->className());
            // The windows the window's lists open, each kind of window once.
            const QList<QAbstractItemView*> listeler = izgaralar(w);
            for (int i = 0; t < anaPencereler && i < listeler.size(); ++i) {
                QAbstractItemView* v = izgaralar(w).value(i);
                if (!v || !v->isVisible() || v->model()->rowCount() == 0
                    || v->editTriggers() != QAbstractItemView::NoEditTriggers)
                    continue;
                QByteArray sinif;
                satirdanAc(v, [&](QWidget* acilan) { sinif = acilan->metaObject()->className(); });
                messages.clear();
                if (!pencere)
                    return;
                if (sinif.isEmpty() || siniflar.contains(sinif))
                    continue;
                siniflar.insert(sinif);
                tablo << Yol{p.ad + S(" > ") + QString::fromLatin1(sinif),
                             [p, i](SessionContext& c, QWidget* sahibi, const std::function<void(QWidget*)>& adim) {
                                 p.ac(c, sahibi, [&](QWidget* ust) {
                                     if (QAbstractItemView* g = izgaralar(ust).value(i))
                                         satirdanAc(g, adim);
                                 });
                             }};
            }
            // A window that shows its record closed for typing is put in edit.
            if (yazilanAlanlar(w).isEmpty())
                if (QAbstractButton* d = duzenDugmesi(w)) {
                    d->click();
                    QApplication::processEvents();
                    messages.clear();
                    if (!pencere)
                        return;
                }
            QAbstractButton* sakla = saklaDugmesi(w);
            const QList<QLineEdit*> yazilanlar = yazilanAlanlar(w);
            if (!sakla || yazilanlar.isEmpty())
                return;
            ++yurunen;
            test::HarfHarfYaz(yazilanlar.first(), S("Dene"));
            for (QLineEdit* e : yazilanlar.mid(1))
                if (pencere && e->isVisible() && e->isEnabled() && !e->isReadOnly() && !e->text().isEmpty()) {
                    e->setFocus();
                    e->selectAll();
                    QTest::keyClick(e, Qt::Key_Backspace);
                }
            QApplication::processEvents();
            if (!pencere)
                return;
            const QStringList once = alanlar(w);
            messages.clear();
            if (!(sakla = saklaDugmesi(w)))
                return;
            sakla->click();
            QApplication::processEvents();
            const bool red = reddetti(messages);
            if (iz)
                std::cerr << p.ad.toStdString() << ": " << (red ? "refused: " : "saved: ")
                          << messages.texts().join(S(" | ")).toStdString() << std::endl;
            if (!red)
                return;
            ++reddedilen;
            if (!pencere || !w->isVisible()) {
                hatalar << p.ad + S(": the window closed on a refused save");
                return;
            }
            const QStringList fark = farklar(once, alanlar(w));
            if (!fark.isEmpty())
                hatalar << p.ad + S(" (") + messages.texts().join(S(" | ")) + S("): ") + fark.join(S("; "));
            messages.clear();
        });
        messages.clear();
    }
    if (iz)
        std::cerr << tablo.size() << " windows, " << yurunen << " saved, " << reddedilen << " refused, "
                  << hatalar.size() << " wrong" << std::endl;
    EXPECT_GT(reddedilen, 0);
    EXPECT_TRUE(hatalar.isEmpty()) << hatalar.join(S("\n")).toStdString();
}

} // namespace kayit_reddi
