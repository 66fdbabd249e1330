// The service reports and the contact, vehicle, order and user-defined
// reports over the demo company, opened the way a user reaches them: the
// main window's "Liste Ve Raporlar", then each report's node. Criteria
// windows are answered, every list and chart is looked at and printed.
// With TORNALY_LOOK_DIR set, the windows and the first page of each print
// are kept there as pictures and the prints as PDF files.
#include "progress/UzunIs.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "report/horLabelsr1.h"
#include "reports/ReportsEntry.h"
#include "reports/userdefined/EndUser.h"
#include "reports/aftersales/MusteriListeleri.h"
#include "reports/workshop/PdksRaporlari.h"
#include "reports/menu/listem.h"
#include "reports/workshop/IsEmriListe.h"
#include "reports/aftersales/RetentionRate.h"
#include "reports/workshop/ServisGenel.h"
#include "reports/workshop/ServisIcmal.h"
#include "reports/tests/ListeVeRaporlar.h"
#include "reports/tests/ServisFixture.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"

#include <QApplication>
#include <iostream>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

using test::keep;
using test::lookDir;

// Numbers the file with three digits and turns every character that is not a letter or digit into
// a dash, keeping at most 48 of them: 7 and "Servis Rapor (Garanti)" give
// "007-Servis-Rapor--Garanti-". Turkish letters count as letters and stay.
QString dosyaAdi(int n, const QString& ad)
{
    QString s;
    for (const QChar c : ad)
        s += c.isLetterOrNumber() ? c : QLatin1Char('-');
    return QStringLiteral("%1-%2").arg(n, 3, 10, QLatin1Char('0')).arg(s.left(48));
}

// Answers every window the reports open: criteria with their defaults (the
// date windows reach back over the demo's months), lists and charts are
// pictured and printed, then closed.
class Yanitlayici : public QObject {
public:
    // The filter sits on the whole application, so it sees every window's events. It lives only as
    // long as this object, and the destructor takes it off again.
    explicit Yanitlayici(QDate bugun) : m_bugun(bugun) { qApp->installEventFilter(this); }
    ~Yanitlayici() override { qApp->removeEventFilter(this); }
    // kriterler gathers the titles of the criteria windows that were answered. pencereler gathers
    // the titles of every other window that was opened. The test counts pencereler to tell whether
    // a node opened anything.
    QStringList kriterler, pencereler;
    // The test's preview hook shares this counter with the pictures, so windows and prints get one
    // rising sequence of file numbers in the order they were taken.
    int sira = 0;

protected:
    // Only the Show of a dialog is handled. The menu, the progress window and any dialog that is
    // not modal are passed over, except the general service lists. The answer is queued with a
    // zero timer so the window finishes showing first. A queued call whose dialog is destroyed
    // before it runs is dropped, because the dialog is the timer's context. Returning false lets
    // the show go on.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        // The general service lists' window stays open beside the menu.
        // The progress window goes by itself when its work ends.
        if (!d || e->type() != QEvent::Show || qobject_cast<TFormListe*>(d) || qobject_cast<TIlerlemePenceresi*>(d)
            || (!d->isModal() && !qobject_cast<TFormServisGenel*>(d)))
            return false;
        QTimer::singleShot(0, d, [this, d] { yanitla(d); });
        return false;
    }

private:
    // Gives the date that lies geri days before m_bugun as dd.MM.yyyy. With geri = 250 the date
    // windows reach back about eight months.
    QString gun(int geri) const { return m_bugun.addDays(-geri).toString(QStringLiteral("dd.MM.yyyy")); }
    // The picture's name takes the next sira, then the optional prefix ek, then the window title.
    void resim(QWidget* w, const QString& ek = {})
    {
        keep(w, dosyaAdi(++sira, ek + w->windowTitle()) + QStringLiteral(".png"));
    }
    // The order of the checks matters. The criteria windows (query, date and vehicle entry), the
    // label window and the report browser return early and are never added to pencereler. Every
    // other window is counted, resized, pictured, driven by type and then swept for its print
    // buttons.
    void yanitla(QDialog* d)
    {
        // Accepted as it stands, so the report runs with its default criteria.
        if (auto* s = qobject_cast<report::TSorguDlg*>(d)) {
            kriterler << d->windowTitle();
            resim(d);
            s->OKBtn->click();
            return;
        }
        // Only the start date is moved back. BtnRaporClick then runs the report directly, without
        // clicking a button.
        if (auto* t = qobject_cast<TFormServTrh*>(d)) {
            kriterler << d->windowTitle();
            t->DateEdit1->setText(gun(250));
            resim(d);
            t->BtnRaporClick();
            return;
        }
        // The start field is found by its object name. If the window has no such field, the
        // default date stays.
        if (auto* a = qobject_cast<TFormAracGiris*>(d)) {
            kriterler << d->windowTitle();
            if (auto* bas = a->findChild<QLineEdit*>(QStringLiteral("MaskEdit1")))
                bas->setText(gun(250));
            resim(d);
            a->OKBtn->click();
            return;
        }
        // The window is rejected afterwards, so it never counts in pencereler. Its two previews
        // reach the test through the preview hook instead.
        if (auto* l = qobject_cast<report::TfrmHorLabelsr1*>(d)) {
            // The first preset on A4, then on Letter.
            l->SizeCbo->setCurrentIndex(0);
            for (const QString& sayfa : {QStringLiteral("A4"), QStringLiteral("Letter")}) {
                // MatchContains picks the first entry whose text contains the size name. If none
                // does, the current page stays selected and the preview still runs on it.
                const int i = l->cbSayfa->findText(sayfa, Qt::MatchContains);
                if (i >= 0)
                    l->cbSayfa->setCurrentIndex(i);
                resim(d, sayfa + QStringLiteral("-"));
                l->btnPreview->click();
            }
            d->reject();
            return;
        }
        // The saved report opens only when sec finds it by that name. The browser is rejected
        // either way.
        if (auto* g = qobject_cast<TRaporGezgini*>(d)) {
            resim(d);
            if (g->sec(QStringLiteral("Modele Göre Servis Girişleri")))
                g->BtnAcClick();
            d->reject();
            return;
        }
        // Each window from here on counts as opened. It is also given one fixed size so its
        // pictures line up.
        pencereler << d->windowTitle();
        d->resize(1400, 820);
        // The user-defined report editor runs first, so its picture shows the results. Then it
        // previews.
        if (auto* r = qobject_cast<TKullaniciRaporDuzen*>(d)) {
            r->BtnCalistirClick();
            resim(d);
            r->BtnOnizlemeClick();
            d->reject();
            return;
        }
        resim(d);
        // The output is switched to preview. Listing runs only when the form has a report builder.
        if (auto* f = qobject_cast<report::TListeForm*>(d)) {
            if (f->CmbCikti)
                f->CmbCikti->setCurrentText(report::OutputPreview);
            if (f->reportBuilder)
                f->BtnListeClick();
        }
        if (auto* f = qobject_cast<TFormIsEmirList*>(d)) {
            f->BitBtn1Click();
            f->BitBtn2Click();
        } else if (auto* m = qobject_cast<TFormMusBList*>(d)) {
            m->BtnEtiketClick();
        } else if (auto* i = qobject_cast<TFormServisIcmalRapor*>(d)) {
            i->BtnAracTipClick();
            i->BtnDagilimClick();
        } else if (auto* i2 = qobject_cast<TFormServisIcmal2Rapor*>(d)) {
            i2->BtnListeClick();
        } else if (auto* sg = qobject_cast<TFormServisGenel*>(d)) {
            // Closed over the demo's months.
            sg->DateEdit1->setText(gun(250));
            // These windows are not modal, so close rather than reject ends them. The return also
            // skips the general button sweep below.
            for (QPushButton* b : {sg->BitBtn3, sg->BitBtn1, sg->BitBtn6})
                b->click();
            d->close();
            return;
        } else if (auto* ms = qobject_cast<TFormServisMusSay*>(d)) {
            ms->BtnListeClick();
        } else if (auto* rr = qobject_cast<TFormRetentionRate*>(d)) {
            rr->BtnRR->click();
            rr->BtnFrekans->click();
        } else if (auto* y = qobject_cast<TFormAylikPersYog*>(d)) {
            // The chart of the busiest technician (the row above the totals).
            y->Grid->setCurrentIndex(y->Grid->model()->index(y->Grid->model()->rowCount() - 2, 0));
            // The chart is pictured with a "grafik-" prefix before the print. Because the print
            // has already run, the sweep below skips this window's Yazdır button.
            y->BtnGrafikClick();
            resim(d, QStringLiteral("grafik-"));
            y->BtnYazdirClick();
        } else if (auto* v = qobject_cast<TFormPdksAylikVerList*>(d)) {
            v->BtnDokumClick();
        }
        // List forms have already listed through BtnListeClick, so the sweep clicks neither their
        // Yazdır nor their Liste Dökümü. Their chart button is still clicked.
        const bool liste = qobject_cast<report::TListeForm*>(d) != nullptr;
        // Only visible buttons are clicked. Yazdır must match exactly, while Liste Dökümü is
        // compared after trimming. The two summary forms are skipped for Liste Dökümü because
        // their BtnListeClick has already listed.
        for (QPushButton* b : d->findChildren<QPushButton*>()) {
            if (!b->isVisible())
                continue;
            if (!liste && b->text() == QStringLiteral("Yazdır") && !qobject_cast<TFormAylikPersYog*>(d))
                b->click();
            else if (!liste && b->text().trimmed() == QStringLiteral("Liste Dökümü") && !qobject_cast<TFormServisIcmal2Rapor*>(d) && !qobject_cast<TFormServisMusSay*>(d))
                b->click();
            else if (b->text() == QStringLiteral("Toplam Grafiğini Çizdir")) {
                // The chart is pictured right after it is drawn, while the window still shows it.
                b->click();
                resim(d, QStringLiteral("grafik-"));
            }
        }
        // Rejecting ends the window's modal loop, so control returns to the menu's double-click.
        d->reject();
    }
    // The base date for gun. The test passes the current date, which keeps the reach-back inside
    // the demo's months.
    QDate m_bugun;
};

// TearDown removes the preview hook, whose lambda holds references to the test body's locals. It
// also empties Targets() before the base class tears the database down.
class RaporlarLook : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void TearDown() override
    {
        // Cleared first, so no print made during teardown reaches locals that no longer exist.
        report::SetPreviewHook({});
        Targets().clear();
        DbTest::TearDown();
    }
};

} // namespace

TEST_F(RaporlarLook, ServiceListAndUserReportsFromTheMainWindowOverTheDemo)
{
    // The test starts from an empty Targets() before RegisterEntryPoints fills it.
    Targets().clear();
    RegisterEntryPoints();
    RunDemoSeeds(db);
    // The context reads the demo database, with the current year as the working year, both as text
    // and as a number.
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(QDate::currentDate().year());
    ctx.CalismaYiliNo = QDate::currentDate().year();
    // The demo holds what the lists read.
    for (const char* t : {"POTANMUS", "MBILGFRM", "POQDET", "ARCALSIP", "rb_item", "SERFAT"})
        EXPECT_GT(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))).toInt(), 0) << t;
    // The vehicle and work-order lists need purchased vehicles and work orders whose chassis
    // starts with VRN. Without them the lists could open empty.
    EXPECT_GT(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM ARCPRTFY WHERE ALIS_NO IS NOT NULL")).toInt(), 0);
    EXPECT_GT(SqlLookup(db, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE SASI_NO LIKE 'VRN%'")).toInt(), 0);

    // Created before the main window, so every dialog opened from the menu onward is answered.
    Yanitlayici y(QDate::currentDate());
    QStringList baskilar;
    // Every preview records its title. Only when a look directory is set and the document has
    // pages is page 0 drawn by PageImage with 110 and saved as PNG, and the whole document written
    // as PDF. Both files take the next shared sira.
    report::SetPreviewHook([&](const report::Document& doc) {
        baskilar << doc.title;
        if (lookDir().isEmpty() || doc.pageCount() == 0)
            return;
        const QString ad = dosyaAdi(++y.sira, QStringLiteral("baski-") + doc.title);
        report::PageImage(doc, 0, 110).save(QDir(lookDir()).filePath(ad + QStringLiteral(".png")));
        report::WritePdf(doc, QDir(lookDir()).filePath(ad + QStringLiteral(".pdf")));
    });
    TAnaForm ana(ctx);
    ana.resize(1400, 860);
    // The helper opens the menu the way a user reaches it from the main window. A null result
    // stops the test, because every node below needs the menu.
    TFormListe* menu = test::ListeVeRaporlarAc(ana);
    ASSERT_NE(menu, nullptr);
    // Expanded so the menu's picture shows every node, including the nested ones.
    menu->tvListe->expandAll();
    keep(&ana, QStringLiteral("000-ana-pencere.png"));
    keep(menu, QStringLiteral("000-liste-ve-raporlar.png"));

    const QStringList dugumler{
        // Service reports.
        QStringLiteral("İş Emirleri Listesi"), QStringLiteral("Servis İşemri Faturaları"),
        QStringLiteral("Servis Rapor (Garanti)"), QStringLiteral("Servis Rapor (Tarihe Göre)"),
        QStringLiteral("Servisteki Araçlar Listesi"), QStringLiteral("Araçların Serviste Kalış Süreleri"),
        QStringLiteral("Genel Servis Listeleri"), QStringLiteral("Yapılan İşçilikler Listesi"),
        QStringLiteral("Personel - Tamir Listesi"), QStringLiteral("Müşteri Bağlılık (Retention Rate) Raporu"),
        QStringLiteral("Servise Gelen/Gelmeyen Araçlar"), QStringLiteral("Aylık İşemri Yoğunluğu"),
        QStringLiteral("Aylık Y.P. Fatura Toplamları"),
        // Contact, vehicle, attendance, claim and order lists; user-defined reports.
        QStringLiteral("Müşteri Bilgileri"), QStringLiteral("Potansiyel Müşteri Bilgileri"),
        QStringLiteral("Yeni Müşteri Listesi"), QStringLiteral("Araç Sigorta Raporu"), QStringLiteral("Araç Stok Listesi"),
        QStringLiteral("Araç Satış Raporu"), QStringLiteral("Araç Alış Raporu"),
        QStringLiteral("Alınan Araç Siparişleri Listesi"), QStringLiteral("Araç Satış Personeli Performansı"),
        QStringLiteral("Günlük Çalışma Kontrol Listesi"), QStringLiteral("PDKS Aylık Personel Verimliliği"),
        QStringLiteral("Aylık İşemri Çalışma Yoğunluğu"), QStringLiteral("Garanti Talep Raporu"),
        QStringLiteral("Hasar Listeleri"), QStringLiteral("Alınan Siparişler Listesi"),
        QStringLiteral("Verilen Siparişler Listesi"), QStringLiteral("Satış Telefon Raporları"), QStringLiteral("Report Builder"),
        QStringLiteral("Personel Bilgileri"),
        // The sales invoice list over the counter and work-order invoices.
        QStringLiteral("Satış Fat.Banko-İşemri")};
    // Each node is found by exact text anywhere in the tree, made current and double-clicked. Five
    // event passes give queued answers a chance to run. A node passes only if pencereler plus
    // prints grew: answering criteria alone counts for nothing. A criteria window followed by one
    // print raises the sum by 1.
    for (const QString& d : dugumler) {
        const auto found = menu->tvListe->findItems(d, Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << d.toStdString();
        menu->tvListe->setCurrentItem(found.first());
        // The count is taken before the double-click, so only what this node opened is measured.
        const int once = int(y.pencereler.size() + baskilar.size());
        menu->tvListeDblClick();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        EXPECT_GT(int(y.pencereler.size() + baskilar.size()), once)
            << d.toStdString() << ": " << messages.texts().join(QLatin1Char('|')).toStdString();
    }
    // Labels on two page sizes, the composite summary, the cross-tabs and the saved report's print.
    EXPECT_GE(baskilar.count(QStringLiteral("ARAÇ MODEL DAĞILIMI")), 2) << baskilar.join(QLatin1Char('|')).toStdString();
    // The warranty service report must have reached the preview hook under this exact title.
    EXPECT_TRUE(baskilar.contains(QStringLiteral("SERVİS RAPORU (GARANTİ)"))) << baskilar.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(baskilar.contains(QStringLiteral("Personel-İşçilik Listesi")));
    EXPECT_TRUE(baskilar.contains(QStringLiteral("PERSONEL BİLGİLERİ"))) << baskilar.join(QLatin1Char('|')).toStdString();
    // The gathered titles and messages go to standard output, to be read when a node fails.
    std::cout << "criteria: " << y.kriterler.join(QLatin1Char('|')).toStdString() << "\nwindows: "
              << y.pencereler.join(QLatin1Char('|')).toStdString() << "\nprints: "
              << baskilar.join(QLatin1Char('|')).toStdString() << "\nmessages: "
              << messages.texts().join(QLatin1Char('|')).toStdString() << std::endl;
    // The menu is not modal and stays open after the loop, so it is closed here.
    menu->close();
}
