#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "stock/StockDemo.h"
#include "stock/StockEntry.h"
#include "stock/StockSchema.h"
#include "stock/cards/StokBr.h"
#include "stock/cards/StokSakla.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <functional>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

// Runs `is` on the modal window of type T once it is the active one, however
// long a busy machine takes to show it. The check repeats on a timer of
// `sahip` until then.
template <class T>
void modalGelince(QObject* sahip, std::function<void(T*)> is)
{
    auto* t = new QTimer(sahip);
    t->setInterval(10);
    QObject::connect(t, &QTimer::timeout, sahip, [t, is] {
        if (auto* w = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            is(w);
        }
    });
    t->start();
}

class StockLookTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
};

// Opens the stock browse from the main window's tile with the demo stock,
// then a card from the browse, the way a parts clerk does; with
// TORNALY_LOOK_DIR set the windows are kept there as pictures.
TEST_F(StockLookTest, BrowseAndCardFromTheMainWindow)
{
    {
        Transaction tx(db);
        StokDemoVerisi(db);
        tx.commit();
    }
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    ctx.AktifKullanici.maliyet = QStringLiteral("Y");
    ctx.AktifKullanici.diger16 = QStringLiteral("Y");
    Targets().clear();
    stock::RegisterEntryPoints();
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    auto keep = [&](QWidget* w, const char* name) {
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(name)));
        }
    };
    bool sawBrowse = false, sawCard = false;
    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    modalGelince<TFormStokBr>(&main, [&](TFormStokBr* br) {
        sawBrowse = true;
        br->DBGrid1->setCurrentIndex(br->Liste->index(3, 1));
        QApplication::processEvents();
        keep(br, "stock-browse.png");
        modalGelince<TFormStokSakla>(&main, [&, br](TFormStokSakla* card) {
            sawCard = true;
            keep(card, "stock-card.png");
            card->BtnIptal->click();
            QTimer::singleShot(100, br, &QDialog::reject);
        });
        br->BtnDuzenleClick();
    });
    main.triggerCommand(QStringLiteral("TileStokKayitlari"));
    EXPECT_TRUE(sawBrowse);
    EXPECT_TRUE(sawCard);
    Targets().clear();
}

} // namespace
