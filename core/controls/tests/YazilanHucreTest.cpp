#include "controls/Siralama.h"
#include "controls/YazilanHucre.h"
#include "messages/ScriptedMessages.h"
#include "testsupport/HucreTiklama.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

using namespace tornaly;
using namespace tornaly::test;
using tornaly::text::S;

namespace {

// A window whose list is typed in place and is not a document editor: the
// list on the first of two tabs, sorted by a header click, read again from
// what it keeps by a tool strip's button that takes no focus. A name typed
// empty is refused with a warning.
class OrnekListe : public QWidget {
public:
    OrnekListe()
    {
        auto* lay = new QVBoxLayout(this);
        BtnYenile = new QToolButton(this);
        BtnYenile->setFocusPolicy(Qt::NoFocus);
        lay->addWidget(BtnYenile);
        Sayfalar = new QTabWidget(this);
        lay->addWidget(Sayfalar);
        Grid = new QTableView;
        Sayfalar->addTab(Grid, S("Liste"));
        Sayfalar->addTab(new QWidget, S("Ayrıntı"));
        Grid->setModel(&model);
        SiralanabilirYap(Grid);
        oku();
        QObject::connect(BtnYenile, &QToolButton::clicked, this, [this] { oku(); });
        QObject::connect(&model, &QStandardItemModel::itemChanged, this, [this](QStandardItem* i) {
            if (m_okunuyor)
                return;
            if (i->text().trimmed().isEmpty()) {
                ShowWarning(S("Ad boş olamaz."));
                const QSignalBlocker b(&model);
                i->setText(tutulan.at(i->data(Qt::UserRole).toInt()));
                return;
            }
            tutulan[i->data(Qt::UserRole).toInt()] = i->text();
        });
    }

    // The list read again from what the window keeps.
    void oku()
    {
        ++okuma;
        m_okunuyor = true;
        model.clear();
        for (int k = 0; k < tutulan.size(); ++k) {
            auto* i = new QStandardItem(tutulan.at(k));
            i->setData(k, Qt::UserRole);
            model.appendRow(i);
        }
        m_okunuyor = false;
    }

    QStringList gorunen() const
    {
        QStringList s;
        for (int r = 0; r < model.rowCount(); ++r)
            s << model.index(r, 0).data().toString();
        return s;
    }

    QToolButton* BtnYenile = nullptr;
    QTabWidget* Sayfalar = nullptr;
    QTableView* Grid = nullptr;
    QStandardItemModel model;
    QStringList tutulan{S("Kaporta"), S("Boya"), S("Mekanik")};
    int okuma = 0;

private:
    bool m_okunuyor = false;
};

class YazilanHucreTest : public ::testing::Test {
protected:
    void SetUp() override { SetMessageService(&messages); }
    void TearDown() override { SetMessageService(nullptr); }
    ScriptedMessages messages;
};

void basliginaTikla(QTableView* g, int kolon)
{
    QHeaderView* h = g->horizontalHeader();
    QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(kolon) + 5, h->height() / 2));
}

// Whatever the window does next with its list (a sort by a header click, a
// tab change, reading it again from a button that takes no focus, or from the
// window's own code), the cell being typed goes in first: what was typed is
// what the window keeps and shows.
TEST_F(YazilanHucreTest, EveryNextStepOfAListTakesTheCellBeingTyped)
{
    struct Yol {
        const char* ad;
        std::function<void(OrnekListe&)> adim;
        QStringList gorunen;
    };
    const Yol yollar[] = {
        {"a sort by a header click", [](OrnekListe& w) { basliginaTikla(w.Grid, 0); },
         {S("Boya"), S("Mekanik"), S("Sasi")}},
        {"a tab change", [](OrnekListe& w) { QTest::mouseClick(w.Sayfalar->tabBar(), Qt::LeftButton, {}, w.Sayfalar->tabBar()->tabRect(1).center()); },
         {S("Sasi"), S("Boya"), S("Mekanik")}},
        {"a reload from a button that takes no focus", [](OrnekListe& w) { QTest::mouseClick(w.BtnYenile, Qt::LeftButton); },
         {S("Sasi"), S("Boya"), S("Mekanik")}},
        {"a reload by the window's own code", [](OrnekListe& w) { if (YazilanHucreyiAl(w.Grid)) w.oku(); },
         {S("Sasi"), S("Boya"), S("Mekanik")}},
        {"a shortcut", [](OrnekListe&) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5); },
         {S("Sasi"), S("Boya"), S("Mekanik")}},
    };
    for (const Yol& y : yollar) {
        SCOPED_TRACE(y.ad);
        OrnekListe w;
        auto* f5 = new QAction(&w);
        f5->setShortcut(Qt::Key_F5);
        w.addAction(f5);
        QObject::connect(f5, &QAction::triggered, &w, [&w] { w.oku(); });
        w.show();
        QApplication::setActiveWindow(&w);
        ASSERT_TRUE(HucreyeYazarkenKal(w.Grid, 0, 0, S("Sasi")));
        y.adim(w);
        EXPECT_EQ(w.tutulan, (QStringList{S("Sasi"), S("Boya"), S("Mekanik")}));
        EXPECT_EQ(w.gorunen(), y.gorunen);
        EXPECT_EQ(messages.count(), 0);
    }
}

// A typed cell the window refuses is said, and the command asked for does not
// run: the clerk corrects the cell first. With nothing typed it runs.
TEST_F(YazilanHucreTest, ACellRefusedStopsTheCommand)
{
    OrnekListe w;
    w.show();
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(HucreyeYazarkenKal(w.Grid, 1, 0, S(" ")));
    const int okuma = w.okuma;
    QTest::mouseClick(w.BtnYenile, Qt::LeftButton);
    EXPECT_EQ(messages.texts(), QStringList{S("Ad boş olamaz.")});
    EXPECT_EQ(w.okuma, okuma) << "the command ran over a refused cell";
    EXPECT_EQ(w.tutulan.at(1), S("Boya"));
    QTest::mouseClick(w.BtnYenile, Qt::LeftButton);
    EXPECT_EQ(w.okuma, okuma + 1);
}

} // namespace
