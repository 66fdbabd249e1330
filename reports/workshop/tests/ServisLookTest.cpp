// The service reports over the demo company, opened from their menu nodes:
// each criteria window is answered with "Tamam", each list shows rows and
// prints. With TORNALY_LOOK_DIR set the windows and the first page of each
// print are kept there as pictures.
#include "progress/UzunIs.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "reports/ReportsEntry.h"
#include "reports/menu/listem.h"
#include "reports/workshop/AylikServis.h"
#include "reports/workshop/IsEmriFatura.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/ServisGenel.h"
#include "reports/workshop/ServisSure.h"
#include "connection/DialogRunner.h"
#include "reports/tests/ServisFixture.h"
#include "startup/EmbeddedDemo.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

using test::keep;
using test::lookDir;

// Answers the criteria windows with "Tamam" and, for every list, keeps its
// picture, runs its prints and closes it.
class Yanitlayici : public QObject {
public:
    // Installing the filter on qApp routes every object's events through eventFilter while this
    // object lives; the destructor removes it, so the answering stops when the test's scope ends.
    Yanitlayici() { qApp->installEventFilter(this); }
    ~Yanitlayici() override { qApp->removeEventFilter(this); }
    // Titles of the list windows in the order they were shown, compared by the test as one whole
    // list.
    QStringList listeler;
    // Titles of the criteria windows answered with "Tamam", in the order they came.
    QStringList kriterler;

protected:
    // Acts only on the Show event of a modal dialog that is neither a TFormListe nor the progress
    // window, and returns false on every path, so each event still reaches its target.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        // The progress window goes by itself when its work ends.
        if (!d || e->type() != QEvent::Show || !d->isModal() || qobject_cast<TFormListe*>(d)
            || qobject_cast<TIlerlemePenceresi*>(d))
            return false;
        if (auto* s = qobject_cast<report::TSorguDlg*>(d)) {
            kriterler << d->windowTitle();
            // The click is queued with a zero timer so it runs once the dialog's own modal loop is
            // processing events; with s as the context object the queued call is dropped if the
            // dialog is destroyed first.
            QTimer::singleShot(0, s, [s] { s->OKBtn->click(); });
            return false;
        }
        listeler << d->windowTitle();
        // Picture name from a two-digit running count and the object name: the third list with
        // object name X gives "03-X".
        const QString ad = QStringLiteral("%1-%2").arg(listeler.size(), 2, 10, QLatin1Char('0')).arg(d->objectName());
        // Queued for the same reason as the click above; the fixed 1280x720 size gives every kept
        // picture the same frame.
        QTimer::singleShot(0, d, [d, ad] {
            d->resize(1280, 720);
            keep(d, ad + QStringLiteral(".png"));
            // Each known list type gets its own commands called in turn; the monthly density form
            // keeps a second picture after its chart command and before its print command.
            if (auto* l = qobject_cast<TFormIsEmirList*>(d)) {
                l->BtnOZYAZClick();
                l->BitBtn1Click();
            } else if (auto* f = qobject_cast<TFormIsEmirFatList*>(d)) {
                f->yazdir(true);
                f->BitBtn4Click();
            } else if (auto* y = qobject_cast<TFormAylikIEYog*>(d)) {
                y->BtnToplamGrafikClick();
                keep(d, ad + QStringLiteral("-grafik.png"));
                y->BtnYazdirClick();
            } else if (auto* t = qobject_cast<TFormAylikFatTopList*>(d)) {
                t->BtnYazdirClick();
            } else if (auto* k = qobject_cast<TFormAracKalSureLis*>(d)) {
                k->BtnListeClick();
            } else if (auto* v = qobject_cast<TFormServisRapor*>(d)) {
                v->BtnAcikClick();
            }
            // Rejecting ends the dialog's modal loop, so the menu's double-click handler returns
            // and the test moves on to the next node.
            d->reject();
        });
        return false;
    }
};

class ServisLook : public test::ServisFixture {};

} // namespace

TEST_F(ServisLook, EveryServiceReportOpensFromItsMenuNodeOverTheDemo)
{
    RegisterEntryPoints();
    RunDemoSeeds(db);
    // The working year is set in both its text and its numeric form from the current date.
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.CalismaYiliNo = QDate::currentDate().year();
    // Guards against an empty demo: with fewer than 20 work orders numbered from "D" the lists
    // could show no rows and the checks below would say little.
    ASSERT_GE(scalar(QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO LIKE 'D%'")), 20);
    int baski = 0;
    // Counts every print shown. Page 0 is saved only when the look directory is set and the
    // document has a page; the second print, for example, is saved as "baski-02.png".
    report::SetPreviewHook([&](const report::Document& doc) {
        ++baski;
        if (!lookDir().isEmpty() && doc.pageCount() > 0)
            report::PageImage(doc, 0, 110).save(QDir(lookDir()).filePath(QStringLiteral("baski-%1.png").arg(baski, 2, 10, QLatin1Char('0'))));
    });
    Yanitlayici y;
    TFormListe menu(ctx);
    const QStringList dugumler{QStringLiteral("İş Emirleri Listesi"), QStringLiteral("Servis İşemri Faturaları"),
                               QStringLiteral("Servisteki Araçlar Listesi"), QStringLiteral("Araçların Serviste Kalış Süreleri"),
                               QStringLiteral("Aylık İşemri Yoğunluğu"), QStringLiteral("Aylık Y.P. Fatura Toplamları")};
    for (const QString& d : dugumler) {
        // The match is exact and recursive, so the node may sit at any depth of the tree; the
        // first match is used.
        const auto found = menu.tvListe->findItems(d, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << d.toStdString();
        menu.tvListe->setCurrentItem(found.first());
        // Runs the node as a double-click would; the filter above answers and closes its windows,
        // so the call returns before the next node is opened.
        menu.tvListeDblClick();
    }
    // Cleared before the checks because the hook captures the local counter by reference.
    report::SetPreviewHook({});
    // There are six nodes but only three criteria windows: the other three nodes open their lists
    // without one.
    EXPECT_EQ(y.kriterler, (QStringList{QStringLiteral("İş Emri Listesi"), QStringLiteral("Servis İş Emirleri Fatura Sorgusu"),
                                        QStringLiteral("Araçların Serviste Kalış Süreleri Sorgusu")}));
    EXPECT_EQ(y.listeler,
              (QStringList{QStringLiteral("İş Emirleri Listesi"), QStringLiteral("İş Emri Faturaları Listesi"),
                           QStringLiteral("Servisteki Araçlar Raporu"), QStringLiteral("Araçların Serviste Kalış Süreleri Raporu"),
                           QStringLiteral("İş Emri Yoğunluğunun Aylık Dağılımı"),
                           QStringLiteral("Aylık Yedek Parça, İşçilik Fatura Toplamları")}))
        << messages.texts().join(QLatin1Char('|')).toStdString();
    // Eight prints in all across the six lists.
    EXPECT_EQ(baski, 8);
}

// "Genel Servis Listeleri" from its menu node over the demo: the distribution
// shows its window and the entries by chassis their print, each read under
// the progress window to its end.
TEST_F(ServisLook, TheGeneralServiceListsRunFromTheirMenuNodeOverTheDemo)
{
    RegisterEntryPoints();
    RunDemoSeeds(db);
    QStringList baskilar;
    report::SetPreviewHook([&](const report::Document& doc) {
        // Keeps the texts of page 1 of each print, joined with "|", for the content check at the
        // end.
        baskilar << doc.texts(1).join(QLatin1Char('|'));
        if (!lookDir().isEmpty() && doc.pageCount() > 0)
            report::PageImage(doc, 0, 110).save(QDir(lookDir()).filePath(QStringLiteral("genel-baski-%1.png").arg(baskilar.size())));
    });
    QStringList formlar;
    // Modal forms are shown, sized, pictured and accepted at once instead of waiting; the previous
    // runner is kept so it can be put back afterwards.
    const ModalRunner eski = SetModalRunner([&](QDialog& d) {
        formlar << d.objectName();
        d.show();
        d.resize(900, 600);
        keep(&d, QStringLiteral("genel-%1.png").arg(d.objectName()));
        return int(QDialog::Accepted);
    });
    TFormListe menu(ctx);
    const auto found = menu.tvListe->findItems(QStringLiteral("Genel Servis Listeleri"), Qt::MatchExactly | Qt::MatchRecursive);
    ASSERT_FALSE(found.isEmpty());
    menu.tvListe->setCurrentItem(found.first());
    menu.tvListeDblClick();
    TFormServisGenel* f = nullptr;
    // The form opened by the menu is looked up among the visible top-level widgets; if more than
    // one is visible, the last one in the list is taken.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* g = qobject_cast<TFormServisGenel*>(w); g && g->isVisible())
            f = g;
    ASSERT_NE(f, nullptr);
    keep(f, QStringLiteral("genel-FormServisGenel.png"));
    // Both date fields are emptied before the two commands run.
    f->DateEdit1->clear();
    f->DateEdit2->clear();
    f->BitBtn3->click();
    f->BitBtn6->click();
    SetModalRunner(eski);
    report::SetPreviewHook({});
    // One modal form and one print are expected; on failure the messages shown so far are printed.
    EXPECT_EQ(formlar, QStringList{QStringLiteral("FormServisMusSay")}) << messages.texts().join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(baskilar.size(), 1) << messages.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(baskilar[0].contains(QStringLiteral("Model Bazında Araç Giriş Raporu")));
    // The form opened from the menu is closed here because nothing else closes it.
    f->close();
}
