// The money reports that read inside their own windows, on the demo company:
// each run reads off the window's thread under the progress window. "İptal"
// at any of its steps shows no report, writes nothing and leaves the window
// as it was and usable; run to the end it shows what a plain read gives.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"
#include "reports/accounting/BaBs.h"
#include "reports/accounting/FinansalRapor.h"
#include "reports/accounting/GelirGider.h"
#include "reports/accounting/KdvRapor.h"
#include "reports/accounts/BorcKapamaRapor.h"
#include "reports/accounts/Kasa.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/MaliOrtak.h"
#include "reports/tests/DemoOturumu.h"
#include "reports/tests/ServisFixture.h"
#include "reports/tests/ListeVeRaporlar.h"
#include "mainwindow/Targets.h"

#include "progress/UzunIs.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "sql/SqlHelpers.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QTimer>
#include <QTreeWidget>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItem>
#include <QStandardItemModel>
#include <QTableView>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// What a window shows: every grid's headings and cells, every label.
QStringList Gorunen(const QWidget& w)
{
    // One entry per grid: its object name and headings joined with '|', then one entry per row.
    // Grids with no model are skipped, and every label's text comes after all grids. Comparing two
    // results shows any change in headings, cells or labels.
    QStringList out;
    for (const QTableView* g : w.findChildren<QTableView*>()) {
        const QAbstractItemModel* m = g->model();
        if (!m)
            continue;
        QStringList satir;
        for (int c = 0; c < m->columnCount(); ++c)
            satir << m->headerData(c, Qt::Horizontal).toString();
        out << g->objectName() + QLatin1Char(':') + satir.join(QLatin1Char('|'));
        for (int r = 0; r < m->rowCount(); ++r) {
            satir.clear();
            for (int c = 0; c < m->columnCount(); ++c)
                satir << m->index(r, c).data().toString();
            out << satir.join(QLatin1Char('|'));
        }
    }
    for (const QLabel* l : w.findChildren<QLabel*>())
        out << l->text();
    return out;
}

// Money is put through the same cell maker the windows use, so expected and shown amounts format
// alike. The unique_ptr deletes the item once its text is read.
QString Para(double v) { return std::unique_ptr<QStandardItem>(ParaHucresi(v))->text(); }
QString Para(const std::optional<double>& v) { return std::unique_ptr<QStandardItem>(ParaHucresi(v))->text(); }

// Each row becomes one space-separated line. A window's rows and a plain read can then be compared
// as lists, in order.
QStringList Dokum(const QVector<KdvSatiri>& v)
{
    QStringList out;
    for (const KdvSatiri& r : v)
        out << QStringLiteral("%1 %2 %3 %4 %5").arg(r.AY).arg(r.KDV).arg(Para(r.ALISMATRAH), Para(r.SATISMATRAH),
                                                                        Para(r.fark()));
    return out;
}

QStringList Dokum(const QVector<BaBsBelge>& v)
{
    QStringList out;
    for (const BaBsBelge& b : v)
        out << b.TIP + QLatin1Char(' ') + b.CARIKOD + QLatin1Char(' ') + QString::number(b.HRK_NO) + QLatin1Char(' ') +
                   Para(b.NETTUT) + QLatin1Char(' ') + Para(b.KDVTUT);
    return out;
}

QStringList Dokum(const QVector<GGSatir>& v)
{
    QStringList out;
    for (const GGSatir& s : v)
        out << s.GGKOD + QLatin1Char(' ') + Para(s.TUTAR);
    return out;
}

QStringList Dokum(const QVector<FinansSatiri>& v)
{
    QStringList out;
    for (const FinansSatiri& s : v)
        out << s.ACIKLAMA + QLatin1Char(' ') + Para(s.DevredenGiren) + QLatin1Char(' ') + Para(s.DevredenCikan) +
                   QLatin1Char(' ') + Para(s.Giren) + QLatin1Char(' ') + Para(s.Cikan);
    return out;
}

// Each test opens the demo company as of today. Every document sent to preview is collected in
// shown instead of being displayed.
class RaporIptal : public test::DbTest {
protected:
    // The schema, and the seeds the demo company is made of.
    void registerSchema() override
    {
        reports::RegisterSchema();
        reports::RegisterEntryPoints();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, bugun));
        messages.clear();
        env.ctx = &ctx;
        // The hook appends to this fixture's list. TearDown removes it before the fixture goes
        // away, so no later preview writes into a destroyed list.
        report::SetPreviewHook([this](const report::Document& d) { shown.append(d); });
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    const QDate bugun = QDate::currentDate();
    ReportMenuEnv env;
    QList<report::Document> shown;
};

} // namespace

TEST_F(RaporIptal, ACancelAtAnyStepShowsNothingWritesNothingAndAFullRunShowsThePlainFigures)
{
    struct Case {
        const char* ad;
        std::function<QDialog*()> ac;
        std::function<void(QDialog&)> calistir;
        // What the finished run shows, and the same read plainly.
        std::function<QStringList(QDialog&)> sonuc, beklenen;
    };
    // Each case's opener creates exactly the window type its cast names. The casts rely on that
    // pairing.
    const auto kasa = [](QDialog& d) -> TFormKasaEx& { return static_cast<TFormKasaEx&>(d); };
    const auto borc = [](QDialog& d) -> TFormBorcKapamaRapor& { return static_cast<TFormBorcKapamaRapor&>(d); };
    const auto babs = [](QDialog& d) -> TBABSRapor& { return static_cast<TBABSRapor&>(d); };
    const auto gg = [](QDialog& d) -> TFormGGRap& { return static_cast<TFormGGRap&>(d); };
    const auto fin = [](QDialog& d) -> TFormKRapAyr& { return static_cast<TFormKRapAyr&>(d); };
    // Empty when nothing was previewed; otherwise only the last document counts.
    const auto gosterilen = [this](QDialog&) {
        return shown.isEmpty() ? QStringList() : QStringList{shown.last().dump()};
    };
    // The debt closing criteria the window starts with.
    BorcKapamaRaporKriteri bk;
    // Only the plan date and hidden groups are set; every other criterion keeps its default. This
    // has to match what the window starts with, or the plain read differs.
    bk.planTarih = bugun;
    bk.gizliGruplar = OturumGizliGruplari();
    const Case cases[] = {
        {"Kasa Ekstresi",
         [&] {
             auto* f = new TFormKasaEx(env);
             // Both bounds are emptied. The expected side passes two empty bounds to
             // KasaEkstresiAraligi with the server's date, so it resolves the same span.
             f->EditIlk->clear(); // every day the statement reaches
             f->EditSon->clear();
             return f;
         },
         [&](QDialog& d) { kasa(d).BtnYazdir->click(); }, gosterilen,
         [&](QDialog& d) {
             const auto [ilk, son] = KasaEkstresiAraligi({}, {}, ServerNow(db).date());
             return QStringList{report::Render(KasaEkstresiRaporu(db, kasa(d).LCKasa->currentData().toString(), ilk,
                                                                  son, false, env))
                                    .dump()};
         }},
        {"Borç Kapama Rapor: Listele", [&] { return new TFormBorcKapamaRapor(env); },
         [&](QDialog& d) { borc(d).BtnListele->click(); },
         [&](QDialog& d) {
             QStringList out;
             for (const QSqlRecord& r : borc(d).hareketler())
                 out << r.value(QStringLiteral("CARI_KOD")).toString() + QLatin1Char(' ') +
                            r.value(QStringLiteral("KALAN")).toString();
             // The summary and plan grids are compared by row count only; the movements are
             // compared by account code and remaining amount.
             out << QString::number(borc(d).ozet()->rowCount()) << QString::number(borc(d).plan()->rowCount());
             return out;
         },
         [&](QDialog&) {
             QStringList out;
             for (const QSqlRecord& r : BkHareketler(db, BkHareketSorgusu(db, bk, QDate::currentDate())))
                 out << r.value(QStringLiteral("CARI_KOD")).toString() + QLatin1Char(' ') +
                            r.value(QStringLiteral("KALAN")).toString();
             out << QString::number(BkOzet(db, bk, QDate::currentDate()).size())
                 << QString::number(BkPlan(db, bk).size());
             return out;
         }},
        {"Borç Kapama Rapor: Tahsilatlarımızın Oranları", [&] { return new TFormBorcKapamaRapor(env); },
         [&](QDialog& d) { borc(d).BtnHesaplaTahsil->click(); },
         [&](QDialog& d) {
             QStringList out;
             for (int r = 0; r < borc(d).tahsil()->rowCount(); ++r)
                 out << borc(d).tahsil()->item(r, 1)->text() + QLatin1Char(' ') + borc(d).tahsil()->item(r, 4)->text();
             return out;
         },
         [&](QDialog&) {
             QStringList out;
             // Read for the current year with every other filter left empty, as the window starts.
             for (const BkOranSatiri& r : BkOranlar(db, bugun.year(), {}, {}, {}, false))
                 out << Para(r.DEVIR) + QLatin1Char(' ') + Para(r.TAHSILAT);
             return out;
         }},
        {"KDV Raporu", [&] { return new TFormKDVRapList(env); },
         [&](QDialog& d) { static_cast<TFormKDVRapList&>(d).btnKDVRap->click(); },
         [&](QDialog& d) {
             // The count of previewed documents is part of the result. The expected side's "1"
             // demands that a full run previews exactly one document.
             return Dokum(static_cast<TFormKDVRapList&>(d).satirlar()) + QStringList{QString::number(shown.size())};
         },
         [&](QDialog&) { return Dokum(KdvRaporu(db, bugun.year())) + QStringList{QStringLiteral("1")}; }},
        {"BA-BS Raporu",
         [&] {
             auto* f = new TBABSRapor(env);
             // A span of 400 days each side of today. rgTur index 1 corresponds to BaBsTur::BS on
             // the expected side.
             f->dBaslangic->setText(bugun.addDays(-400).toString(QStringLiteral("dd.MM.yyyy")));
             f->dBitis->setText(bugun.addDays(400).toString(QStringLiteral("dd.MM.yyyy")));
             f->rgTur->setCurrentIndex(1);
             return f;
         },
         [&](QDialog& d) { babs(d).BtnHesapla->click(); }, [&](QDialog& d) { return Dokum(babs(d).belgeler()); },
         [&](QDialog&) { return Dokum(BaBsBelgeleri(db, BaBsTur::BS, bugun.addDays(-400), bugun.addDays(400))); }},
        {"Gelir-Gider Tablosu", [&] { return new TFormGGRap(env); }, [&](QDialog& d) { gg(d).BtnHesapla->click(); },
         [&](QDialog& d) { return Dokum(gg(d).satirlar()); },
         [&](QDialog& d) {
             // The month worked out again on the window's connection.
             const int y = gg(d).CmbYil->currentData().toInt(), a = gg(d).CmbAy->currentData().toInt();
             // Runs the calculation and then reads the table on the same connection, with the year
             // and month taken from the window's combos.
             GelirGiderHesapla(db, y, a);
             return Dokum(GelirGiderTablosu(db, y, a));
         }},
        {"Ayrıntılı Finansal Rapor", [&] { return new TFormKRapAyr(env); },
         [&](QDialog& d) { fin(d).BtnHesapla->click(); }, [&](QDialog& d) { return Dokum(fin(d).satirlar()); },
         [&](QDialog&) { return Dokum(FinansTablosu(db, ctx.DonemBasTarih, bugun)); }},
    };
    for (const Case& c : cases) {
        shown.clear();
        // The dialog is deleted at the end of each case. Each case starts from a fresh window and
        // an empty preview list.
        std::unique_ptr<QDialog> d(c.ac());
        d->show();
        // The empty window's picture and the database's contents before any run. Every cancelled
        // run must leave both exactly as they are.
        const QStringList bos = Gorunen(*d);
        const QStringList once = test::DatabaseSnapshot(db);
        // "İptal" at the first step, at the second, ... until the run ends
        // before the step it would be pressed at.
        int adim = 1;
        for (;; ++adim) {
            messages.clear();
            // Presses "İptal" at step adim. If the run ends before reaching that step, basildi
            // stays false and the run counts as finished. A run of three steps is cancelled at
            // steps 1, 2 and 3, then completes when adim is 4.
            test::IptalAdimda iptal(adim);
            c.calistir(*d);
            if (!iptal.basildi)
                break;
            EXPECT_TRUE(iptal.gorundu) << c.ad << " " << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << c.ad << " " << adim;
            EXPECT_TRUE(shown.isEmpty()) << c.ad << " " << adim;
            EXPECT_EQ(Gorunen(*d), bos) << c.ad << " " << adim;
            EXPECT_EQ(test::DatabaseSnapshot(db), once) << c.ad << " " << adim;
            // A cancelled run must also close its progress window.
            EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << c.ad << " " << adim;
            // Stops a run whose step count keeps growing, instead of looping forever.
            ASSERT_LT(adim, 100) << c.ad << " never ends";
        }
        // adim is still 1 only if not even the first step was reached. That means the run never
        // reported progress.
        EXPECT_GT(adim, 1) << c.ad << " reported no step";
        EXPECT_FALSE(messages.contains(IptalEdildiMetni())) << c.ad;
        EXPECT_TRUE(d->isVisible()) << c.ad;
        const QStringList sonuc = c.sonuc(*d);
        // The run must have changed the window or previewed something. Otherwise an empty result
        // could equal an equally empty plain read.
        EXPECT_TRUE(Gorunen(*d) != bos || !shown.isEmpty()) << c.ad << " shows its run";
        EXPECT_EQ(sonuc, c.beklenen(*d)) << c.ad;
        EXPECT_FALSE(sonuc.isEmpty()) << c.ad;

        // A cancelled run after a finished one keeps what the window shows.
        const QStringList dolu = Gorunen(*d);
        const int gosterilmis = shown.size();
        {
            // A cancel at the very first step after a finished run must leave the filled window
            // and the preview count untouched.
            test::IptalAdimda iptal(1);
            c.calistir(*d);
            EXPECT_TRUE(iptal.basildi) << c.ad;
        }
        EXPECT_EQ(Gorunen(*d), dolu) << c.ad;
        EXPECT_EQ(shown.size(), gosterilmis) << c.ad;
    }
}

namespace {

// Runs each report a window opens as a user would (the statement from every
// day, BA-BS over the last and next months), keeps a picture of the window
// and of the progress window at the run's first step, and presses "İptal".
class Iptalci : public QObject {
public:
    // Watches every object in the application for dialogs being shown. The step hook is called on
    // the reading thread.
    explicit Iptalci(QDate bugun) : m_bugun(bugun)
    {
        qApp->installEventFilter(this);
        IsIzleyici::setAdimKancasi([this](int, int) {
            // Only the first step after each yeni() acts; later steps of the same run pass
            // straight on.
            if (m_basildi.exchange(true))
                return;
            // The reading thread blocks until the window's thread has pictured the progress window
            // and pressed "İptal". The cancel therefore lands at this step, before the read goes
            // on.
            QMetaObject::invokeMethod(
                qApp,
                [this] {
                    TIlerlemePenceresi* p = AcikIlerlemePenceresi();
                    // Without a visible progress window nothing is pictured or counted.
                    if (!p || !p->isVisible())
                        return;
                    ++gorulen;
                    test::keep(p, QStringLiteral("%1-ilerleme.png").arg(ad));
                    p->BtnIptal->click();
                },
                Qt::BlockingQueuedConnection);
        });
    }
    ~Iptalci() override
    {
        // Both the hook and the filter are removed, so nothing calls into a destroyed object.
        IsIzleyici::setAdimKancasi({});
        qApp->removeEventFilter(this);
    }
    void yeni(const QString& dugum)
    {
        ad = dugum;
        // Spaces become dashes so the node's name can serve as a picture file name.
        ad.replace(QLatin1Char(' '), QLatin1Char('-'));
        m_basildi = false;
    }
    QString ad;
    int gorulen = 0;
    QStringList pencereler;

protected:
    // Only modal dialogs count, other than the progress window and the report list. Running them
    // through singleShot(0) lets the dialog's own event loop start first. The filter never
    // swallows an event.
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        if (d && e->type() == QEvent::Show && d->isModal() && !qobject_cast<TIlerlemePenceresi*>(d) &&
            !qobject_cast<TFormListe*>(d))
            QTimer::singleShot(0, d, [this, d] { calistir(d); });
        return false;
    }

private:
    // Records the title, fills the same inputs the first test uses and pictures the window. It
    // then presses the run button, if this window type has one, and closes the dialog by rejecting
    // it.
    void calistir(QDialog* d)
    {
        pencereler << d->windowTitle();
        QPushButton* bas = nullptr;
        if (auto* k = qobject_cast<TFormKasaEx*>(d)) {
            k->EditIlk->clear();
            k->EditSon->clear();
            bas = k->BtnYazdir;
        } else if (auto* b = qobject_cast<TBABSRapor*>(d)) {
            // Only the start is moved back 400 days; the end keeps what the window shows.
            b->dBaslangic->setText(m_bugun.addDays(-400).toString(QStringLiteral("dd.MM.yyyy")));
            b->rgTur->setCurrentIndex(1);
            bas = b->BtnHesapla;
        } else if (auto* r = qobject_cast<TFormBorcKapamaRapor*>(d)) {
            bas = r->BtnListele;
        } else if (auto* g = qobject_cast<TFormGGRap*>(d)) {
            bas = g->BtnHesapla;
        } else if (auto* f = qobject_cast<TFormKRapAyr*>(d)) {
            bas = f->BtnHesapla;
        }
        test::keep(d, ad + QStringLiteral(".png"));
        if (bas)
            bas->click();
        d->reject();
    }
    QDate m_bugun;
    std::atomic<bool> m_basildi{false};
};

} // namespace

// Each money report is reached from the main window's "Liste Ve Raporlar" and
// reads under the progress window, where "İptal" stops it.
TEST_F(RaporIptal, FromTheMainWindowEachMoneyReportRunsUnderTheProgressWindow)
{
    // The entry points are registered afresh into an empty target list before the main window is
    // made.
    Targets().clear();
    RegisterEntryPoints();
    TAnaForm ana(ctx);
    ana.resize(1366, 768);
    TFormListe* menu = test::ListeVeRaporlarAc(ana);
    ASSERT_NE(menu, nullptr);
    Iptalci iptalci(bugun);
    int n = 0;
    for (const char* dugum : {"Kasa Ekstresi", "Borç Kapama Rapor", "KDV Raporu", "BA-BS Formu", "Gelir-Gider Tablosu",
                              "Ayrıntılı Finansal Rapor"}) {
        // Looked up anywhere in the tree by its exact text.
        const auto found = menu->tvListe->findItems(QString::fromUtf8(dugum), Qt::MatchExactly | Qt::MatchRecursive);
        ASSERT_FALSE(found.isEmpty()) << dugum;
        messages.clear();
        iptalci.yeni(QString::fromUtf8(dugum));
        menu->tvListe->setCurrentItem(found.first());
        menu->tvListeDblClick();
        // Five passes of the event loop give the deferred run and the cancel time to happen.
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
        // Each node must add exactly one pressed "İptal" to the count.
        EXPECT_EQ(iptalci.gorulen, ++n) << dugum;
        EXPECT_TRUE(messages.contains(IptalEdildiMetni())) << dugum;
        EXPECT_TRUE(shown.isEmpty()) << dugum;
    }
    // Five of the six nodes are expected to open a modal dialog the filter catches.
    EXPECT_EQ(iptalci.pencereler.size(), 5) << iptalci.pencereler.join(QLatin1Char('|')).toStdString();
    menu->close();
}
