#pragma once
#include "messages/ScriptedMessages.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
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
// a text field of it, `kapat` its "Kapat" (or "Vazgeç", "İptal"). A typed
// change is asked `soru` on every way out: "Hayır" keeps the window with the
// text, "Evet" closes it unsaved. A card with nothing typed, or with the
// typing taken back, closes on each way without a question.
struct KartKapanisi {
    std::function<std::unique_ptr<QDialog>()> yeni;
    std::function<QLineEdit*(QDialog*)> alan;
    std::function<QAbstractButton*(QDialog*)> kapat;
    QString soru;
};

inline void KartHerYoldaSorar(ScriptedMessages& messages, const KartKapanisi& k)
{
    const auto yaz = [](QLineEdit* e) {
        e->setFocus();
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClicks(e, QStringLiteral("xy"));
    };
    {
        SCOPED_TRACE("typed, kept");
        std::unique_ptr<QDialog> kart = k.yeni();
        QLineEdit* alan = k.alan(kart.get());
        yaz(alan);
        const QString yazilan = alan->text();
        HerYoldaSorar(kart.get(), k.kapat(kart.get()), messages, k.soru, MsgNo);
        EXPECT_EQ(alan->text(), yazilan);
    }
    for (const KapanisDenemesi& d : kKapanisYollari) {
        SCOPED_TRACE(d.ad);
        {
            std::unique_ptr<QDialog> kart = k.yeni();
            yaz(k.alan(kart.get()));
            messages.clear();
            messages.answer(MsgYes);
            Birak(kart.get(), d.yol, k.kapat(kart.get()));
            EXPECT_EQ(messages.texts(), QStringList{k.soru});
            EXPECT_FALSE(kart->isVisible());
            EXPECT_EQ(kart->result(), QDialog::Rejected);
        }
        for (const bool geriAlindi : {false, true}) {
            std::unique_ptr<QDialog> kart = k.yeni();
            if (geriAlindi) {
                QLineEdit* alan = k.alan(kart.get());
                yaz(alan);
                QTest::keyClick(alan, Qt::Key_Backspace);
                QTest::keyClick(alan, Qt::Key_Backspace);
            }
            messages.clear();
            Birak(kart.get(), d.yol, k.kapat(kart.get()));
            EXPECT_EQ(messages.texts(), QStringList{}) << (geriAlindi ? "typed and taken back" : "nothing typed");
            EXPECT_FALSE(kart->isVisible());
        }
    }
    messages.clear();
}

} // namespace tornaly::test
