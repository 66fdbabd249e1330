// The labour and follow-up reports over the demo company, opened from their
// menu nodes: each criteria window is answered with "Tamam", each list shows
// rows and prints. With TORNALY_LOOK_DIR set the windows and the first page
// of each print are kept there as pictures.
#include "progress/UzunIs.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "reports/ReportsEntry.h"
#include "reports/menu/listem.h"
#include "reports/tests/ServisFixture.h"
#include "reports/workshop/IscilikRapor.h"
#include "reports/aftersales/SerGelmeyen.h"
#include "startup/EmbeddedDemo.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

using test::keep;
using test::lookDir;

// Application-wide filter that answers each modal dialog as it shows: criteria windows get their
// OK button pressed, and list windows are filled, counted, pictured, printed and closed.
class RaporYanitlayici : public QObject {
public:
    // Installing in the constructor and removing in the destructor limits the answering to this
    // object's lifetime, so a stack instance covers exactly one test body.
    RaporYanitlayici() { qApp->installEventFilter(this); }
    ~RaporYanitlayici() override { qApp->removeEventFilter(this); }
    // Titles of the answered list windows, in the order they showed; kriterler holds the criteria
    // window titles the same way, and satirlar sums the rows seen in every list.
    QStringList listeler;
    QStringList kriterler;
    int satirlar = 0;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        // The progress window goes by itself when its work ends.
        if (!d || e->type() != QEvent::Show || !d->isModal() || qobject_cast<TFormListe*>(d)
            || qobject_cast<TIlerlemePenceresi*>(d))
            return false;
        if (auto* s = qobject_cast<report::TSorguDlg*>(d)) {
            kriterler << d->windowTitle();
            // The click is queued rather than made inside the Show event, so the dialog finishes
            // showing first; with s as context, the queued call is dropped if s is destroyed.
            QTimer::singleShot(0, s, [s] { s->OKBtn->click(); });
            return false;
        }
        listeler << d->windowTitle();
        // The counter is taken after the title is appended, so it starts at 1; for example, the
        // third list with object name W becomes "servis3-03-W".
        const QString ad = QStringLiteral("servis3-%1-%2").arg(listeler.size(), 2, 10, QLatin1Char('0')).arg(d->objectName());
        QTimer::singleShot(0, d, [this, d, ad] {
            d->resize(1280, 720);
            // This window type needs ChkTum checked and an explicit query before its model has
            // rows; its list is then printed with ListeClick.
            if (auto* b = qobject_cast<TFormPBZaman*>(d)) {
                b->ChkTum->setChecked(true);
                b->SorgulaClick();
                satirlar += b->model()->rowCount();
                keep(d, ad + QStringLiteral(".png"));
                b->ListeClick();
            } else if (auto* l = qobject_cast<report::TListeForm*>(d)) {
                satirlar += l->rowCount();
                keep(d, ad + QStringLiteral(".png"));
                // Preview output makes the print reach the preview hook set in the test, which
                // counts it.
                l->CmbCikti->setCurrentText(report::OutputPreview);
                l->BtnListeClick();
            }
            // Rejecting closes the modal window so the menu's double-click can return and the next
            // node can open.
            d->reject();
        });
        return false;
    }
};

class ServisLook3 : public test::ServisFixture {};

} // namespace

TEST_F(ServisLook3, TheLabourAndFollowUpReportsOpenFromTheirMenuNodesOverTheDemo)
{
    RegisterEntryPoints();
    RunDemoSeeds(db);
    ASSERT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD IN ('T01','T02','T03')")), 3);
    int baski = 0;
    // Every preview bumps baski; with a look directory set, page 0 is saved as
    // "servis3-baski-01.png", then "-02", and so on.
    report::SetPreviewHook([&](const report::Document& doc) {
        ++baski;
        if (!lookDir().isEmpty() && doc.pageCount() > 0)
            report::PageImage(doc, 0, 110).save(
                QDir(lookDir()).filePath(QStringLiteral("servis3-baski-%1.png").arg(baski, 2, 10, QLatin1Char('0'))));
    });
    RaporYanitlayici y;
    TFormListe menu(ctx);
    const QStringList dugumler{QStringLiteral("Yapılan İşçilikler Listesi"), QStringLiteral("Personel - Tamir Listesi"),
                               QStringLiteral("Servise Gelen/Gelmeyen Araçlar"),
                               QStringLiteral("Tahmini Geliş Zamanı/Ortalama Bakım Km")};
    for (const QString& d : dugumler) {
        const auto found = menu.tvListe->findItems(d, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << d.toStdString();
        menu.tvListe->setCurrentItem(found.first());
        menu.tvListeDblClick();
    }
    // The hook captures the local baski by reference, so it is cleared before baski goes out of
    // scope.
    report::SetPreviewHook({});
    // Only three criteria windows are expected for the four nodes; on failure the collected
    // messages are printed.
    EXPECT_EQ(y.kriterler, (QStringList{QStringLiteral("İşçilik Sorgusu"), QStringLiteral("Personel İşçilik Listesi"),
                                        QStringLiteral("Servise Gelen / Gelmeyen Araçlar")}))
        << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(y.listeler, (QStringList{QStringLiteral("İşçilik Raporu"), QStringLiteral("Personel İşçilik Raporu"),
                                       QStringLiteral("Tahmini Periyodik Bakım Zamanı")}))
        << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_GT(y.satirlar, 20);
    // Four previews are expected, one more than the three list windows counted above.
    EXPECT_EQ(baski, 4);
}
