#pragma once
#include "messages/ScriptedMessages.h"

#include <QAbstractButton>
#include <QDialog>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QApplication>
#include <QTableWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

namespace tornaly::test {

// The three ways a clerk leaves an editor: Esc, its "Kapat" button and the
// window's close box (the close the window manager sends).
enum class KapanisYolu { Esc, Kapat, KapatmaKutusu };

struct KapanisDenemesi {
    KapanisYolu yol;
    const char* ad;
};

inline constexpr KapanisDenemesi kKapanisYollari[] = {
    {KapanisYolu::Esc, "Esc"},
    {KapanisYolu::Kapat, "Kapat"},
    {KapanisYolu::KapatmaKutusu, "close box"},
};

// Leaves the shown window `w` the given way; `kapat` is its "Kapat" button.
inline void Birak(QWidget* w, KapanisYolu yol, QAbstractButton* kapat)
{
    switch (yol) {
    case KapanisYolu::Esc:
        QTest::keyClick(w, Qt::Key_Escape);
        break;
    case KapanisYolu::Kapat:
        ASSERT_TRUE(kapat && kapat->isVisible()) << "\"Kapat\" is not there to press";
        QTest::mouseClick(kapat, Qt::LeftButton);
        break;
    case KapanisYolu::KapatmaKutusu:
        ASSERT_TRUE(w->windowHandle());
        w->windowHandle()->close();
        break;
    }
    QApplication::processEvents();
}

// The window holds nothing unsaved (`neden` says why): Esc closes it
// without a word.
inline void EscSormadanKapatir(QWidget* w, ScriptedMessages& messages, const char* neden = "")
{
    messages.clear();
    QTest::keyClick(w, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{}) << neden;
    EXPECT_FALSE(w->isVisible()) << neden;
}

// Double-clicks row `satir` of a grid on its first shown column, as the
// clerk picks a part from a result list.
inline void SatiraCiftTikla(QTableWidget* t, int satir)
{
    int kolon = 0;
    while (kolon < t->columnCount() && t->isColumnHidden(kolon))
        ++kolon;
    ASSERT_TRUE(t->isVisible() && t->item(satir, kolon));
    t->scrollToItem(t->item(satir, kolon));
    const QPoint p = t->visualItemRect(t->item(satir, kolon)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, p);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, p);
    QApplication::processEvents();
}

// The editor `w` holds unsaved work: each way of leaving it asks `soru`
// once and, answered `kal` (the answer that keeps the work; none where the
// editor only refuses), leaves the window open. An editor that turns its
// "Kapat" off while editing keeps the work there without a word; one with
// no "Kapat" at all passes none.
inline void HerYoldaSorar(QWidget* w, QAbstractButton* kapat, ScriptedMessages& messages, const QString& soru,
                          std::optional<MsgButton> kal)
{
    ASSERT_TRUE(w->isVisible()) << "the window is shown first";
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        if (d.yol == KapanisYolu::Kapat && !kapat)
            continue;
        messages.clear();
        if (kal)
            messages.answer(*kal);
        const bool kapatKapali = d.yol == KapanisYolu::Kapat && kapat && !kapat->isEnabled();
        Birak(w, d.yol, kapat);
        EXPECT_EQ(messages.texts(), kapatKapali ? QStringList{} : QStringList{soru});
        EXPECT_TRUE(w->isVisible()) << "the unsaved work is dropped";
    }
}

// A card (one record typed in a dialog) made and shown by `yeni`; `alan` is
// a field of it (a text, a text box or a number), `kapat` its "Kapat" (or
// "Vazgeç", "İptal"; none for a card without such a button). A change typed
// (two letters, or a step up) is asked `soru` on every way out: "Hayır" keeps
// the window with the change, "Evet" closes it unsaved. A card with nothing
// typed, or with the typing taken back, closes on each way without a question.
struct KartKapanisi {
    std::function<std::unique_ptr<QDialog>()> yeni;
    std::function<QWidget*(QDialog*)> alan;
    std::function<QAbstractButton*(QDialog*)> kapat;
    QString soru;
};

// What the field shows.
inline QString AlanMetni(QWidget* alan)
{
    if (auto* e = qobject_cast<QLineEdit*>(alan))
        return e->text();
    if (auto* s = qobject_cast<QAbstractSpinBox*>(alan))
        return s->text();
    if (auto* t = qobject_cast<QPlainTextEdit*>(alan))
        return t->toPlainText();
    ADD_FAILURE() << "not a text, text box or number field";
    return {};
}

// Types a change into the field as the clerk does; `geriAl` takes it back.
inline void AlanaYaz(QWidget* alan, bool geriAl = false)
{
    alan->setFocus();
    if (qobject_cast<QAbstractSpinBox*>(alan)) {
        QTest::keyClick(alan, geriAl ? Qt::Key_Down : Qt::Key_Up);
        return;
    }
    if (geriAl) {
        QTest::keyClick(alan, Qt::Key_Backspace);
        QTest::keyClick(alan, Qt::Key_Backspace);
        return;
    }
    QTest::keyClick(alan, Qt::Key_End, qobject_cast<QPlainTextEdit*>(alan) ? Qt::ControlModifier : Qt::NoModifier);
    QTest::keyClicks(alan, QStringLiteral("xy"));
}

inline void KartHerYoldaSorar(ScriptedMessages& messages, const KartKapanisi& k)
{
    const auto kapat = [&k](QDialog* d) -> QAbstractButton* { return k.kapat ? k.kapat(d) : nullptr; };
    {
        SCOPED_TRACE("typed, kept");
        std::unique_ptr<QDialog> kart = k.yeni();
        QWidget* alan = k.alan(kart.get());
        const QString once = AlanMetni(alan);
        AlanaYaz(alan);
        const QString yazilan = AlanMetni(alan);
        ASSERT_NE(yazilan, once) << "the field took no typing";
        HerYoldaSorar(kart.get(), kapat(kart.get()), messages, k.soru, MsgNo);
        EXPECT_EQ(AlanMetni(alan), yazilan);
    }
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        if (d.yol == KapanisYolu::Kapat && !k.kapat)
            continue;
        {
            std::unique_ptr<QDialog> kart = k.yeni();
            AlanaYaz(k.alan(kart.get()));
            messages.clear();
            messages.answer(MsgYes);
            Birak(kart.get(), d.yol, kapat(kart.get()));
            EXPECT_EQ(messages.texts(), QStringList{k.soru});
            EXPECT_FALSE(kart->isVisible());
            EXPECT_EQ(kart->result(), QDialog::Rejected);
        }
        for (const bool geriAlindi : {false, true}) {
            std::unique_ptr<QDialog> kart = k.yeni();
            if (geriAlindi) {
                QWidget* alan = k.alan(kart.get());
                AlanaYaz(alan);
                AlanaYaz(alan, true);
            }
            messages.clear();
            Birak(kart.get(), d.yol, kapat(kart.get()));
            EXPECT_EQ(messages.texts(), QStringList{}) << (geriAlindi ? "typed and taken back" : "nothing typed");
            EXPECT_FALSE(kart->isVisible());
        }
    }
    messages.clear();
}

} // namespace tornaly::test
