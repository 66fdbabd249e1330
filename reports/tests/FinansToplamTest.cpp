// The finance lists on the demo company, whose documents were saved through
// the windows' own services: each print's sums equal the rows it prints, each
// group's sums its group's rows, and the rows printed add up to the rows the
// list window shows and to its footer.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "dm/DatMLis.h"
#include "money/Money.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "reports/accounts/BankaHrk.h"
#include "reports/accounts/Kasa.h"
#include "reports/invoicing/AlFat.h"
#include "reports/invoicing/SatFat.h"
#include "reports/menu/ReportRegistry.h"
#include "reports/tests/DemoOturumu.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QTableView>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

using tornaly::text::S;

// The demo company seeded and signed in on the test database, with a TDatM and a ReportMenuEnv
// that every list window here is opened with; the fixture owns the TDatM and the env only points
// at it.
class FinansToplam : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        // DemoSirketiAc seeds the demo for the current year and signs its user in; ASSERT stops
        // the test when sign-in fails, and the messages the seeding leaves are cleared so they
        // never reach a later check.
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
        messages.clear();
        datm = std::make_unique<TDatM>(ctx);
        // env keeps the raw pointer from datm, so datm must stay alive for as long as any window
        // built from env is in use.
        env = ReportMenuEnv{&ctx, nullptr, datm.get()};
    }
    void TearDown() override
    {
        // The cash-list test installs a hook that captures a local list by reference; clearing it
        // before datm goes keeps later prints from writing into a dead test's variables.
        report::SetPreviewHook({});
        datm.reset();
        DbTest::TearDown();
    }
    // The list criteria every test here uses: GeriDon 'T' and the three selection indices at -1,
    // built fresh on each call.
    static TSorgu tamam()
    {
        TSorgu s;
        s.GeriDon = QLatin1Char('T');
        s.SorguSecLInt = s.SorguSecLInt1 = s.SorguInt = -1;
        return s;
    }
    double sql(const QString& statement) const
    {
        Query q(db, statement);
        q.exec();
        // A statement giving no row, or a SUM over no rows (NULL), comes back as 0.
        return q.next() ? q.value(0).toDouble() : 0;
    }
    // The sum of a field over every row of a list window.
    static double listeToplami(BoundQueryModel* m, const QString& alan)
    {
        // fetchAll first, so rowCount covers every row rather than only the rows loaded so far.
        m->fetchAll();
        const int c = m->columnOf(alan);
        // EXPECT, not ASSERT, since the function returns a value; an unknown field gives -1, the
        // reads then yield invalid data, and the sum is 0 besides the reported failure.
        EXPECT_GE(c, 0) << alan.toStdString();
        double t = 0;
        for (int r = 0; r < m->rowCount(); ++r)
            t += m->index(r, c).data(Qt::EditRole).toDouble();
        return t;
    }
    // A print's sums of `alan` against the rows it prints: each group footer
    // against its group's rows, and the last `kapanis` (the closing band's
    // sum or the running page footer's) against all of them. Gives the sum
    // of the printed rows.
    static double yazilanToplam(const report::Document& d, const QString& alan, const QString& kapanis)
    {
        // grup restarts at each group footer and hepsi never does, e.g. rows 10 and 20, footer 30
        // checked, then row 5, footer 5 checked, leaving hepsi 35.
        double grup = 0, hepsi = 0;
        int satir = 0, grupSayisi = 0;
        QVariant son;
        for (const report::RenderedPage& p : d.pages)
            for (const report::LayoutItem& it : p.items) {
                if (it.element == alan && it.bandKind == report::BandKind::Detail) {
                    grup += it.value.toDouble();
                    hepsi += it.value.toDouble();
                    ++satir;
                } else if (it.element == alan && it.bandKind == report::BandKind::GroupFooter) {
                    EXPECT_NEAR(it.value.toDouble(), grup, 0.005) << alan.toStdString() << " group " << grupSayisi;
                    ++grupSayisi;
                    grup = 0;
                }
                // Each match overwrites son, so only the last closing value in the document, the
                // final total, is compared with every printed row.
                if (it.element == kapanis && (it.bandKind == report::BandKind::Summary
                                              || it.bandKind == report::BandKind::PageFooter))
                    son = it.value;
            }
        EXPECT_GT(satir, 0) << alan.toStdString();
        EXPECT_TRUE(son.isValid()) << kapanis.toStdString();
        EXPECT_NEAR(son.toDouble(), hepsi, 0.005) << kapanis.toStdString();
        return hepsi;
    }
    std::unique_ptr<TDatM> datm;
    ReportMenuEnv env;
};

} // namespace

TEST_F(FinansToplam, BankMovementsPrintTheSumsOfTheRowsTheListShows)
{
    const TSorgu s = tamam();
    auto f = BankaHrkListesi(env, s);
    ASSERT_TRUE(f);
    f->open();
    ASSERT_GT(f->rowCount(), 0);
    // The print is rendered before waiting for the footer; LblToplam is read only after
    // waitForFooter returns.
    const report::Document d = report::Render(f->reportBuilder());
    f->waitForFooter();
    for (const char* alan : {"BORC", "ALACAK"}) {
        const double yazilan = yazilanToplam(d, S(alan), S(alan) + S("_TOPLAM"));
        EXPECT_NEAR(yazilan, listeToplami(f->model(), S(alan)), 0.005) << alan;
        // The whole BANKHRKA table is the expected sum, so the criteria from tamam must not narrow
        // the list.
        EXPECT_NEAR(yazilan, sql(S("SELECT SUM(%1) FROM BANKHRKA").arg(S(alan))), 0.005) << alan;
        // The footer shows each total with its caption, as "Borç : " followed by the sum formatted
        // ",0.00".
        const QString altBilgi = (alan == std::string("BORC") ? S("Borç : ") : S("Alacak : "))
            + FormatMoney(yazilan, S(",0.00"));
        EXPECT_TRUE(f->LblToplam->text().contains(altBilgi)) << f->LblToplam->text().toStdString();
    }
}

TEST_F(FinansToplam, CashSlipsPrintTheSumsOfTheRowsTheListShows)
{
    auto f = FisGListesi(env, tamam());
    ASSERT_TRUE(f);
    f->open();
    ASSERT_GT(f->rowCount(), 0);
    f->waitForFooter();
    const report::Document d = report::Render(f->reportBuilder());
    for (const auto& [alan, baslik] : {std::pair{"BORC_1", "Borç : "}, std::pair{"ALACAK_1", "Alacak : "},
                                      std::pair{"KDV_TUT", "KDV : "}}) {
        // Here the closing sum carries the field's own name rather than a "_TOPLAM" one.
        const double yazilan = yazilanToplam(d, S(alan), S(alan));
        EXPECT_NEAR(yazilan, listeToplami(f->model(), S(alan)), 0.005) << alan;
        EXPECT_TRUE(f->LblToplam->text().contains(S(baslik) + FormatMoney(yazilan, S(",0.00"))))
            << f->LblToplam->text().toStdString();
    }
}

TEST_F(FinansToplam, TheCashListPrintsTheSumsOfThePeriodsItShows)
{
    TFormKasaTopList f(env);
    // findData gives -1 when the demo has no MERKEZ box, which the ASSERT catches.
    const int merkez = f.LCKasa->findData(S("MERKEZ"));
    ASSERT_GE(merkez, 0);
    f.LCKasa->setCurrentIndex(merkez);
    QList<report::Document> basilan;
    report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
    for (int donem = 0; donem < f.RGDonem->count(); ++donem) {
        f.RGDonem->setCurrentIndex(donem);
        f.BtnHazirlaClick();
        // Cleared after preparing, so the one document counted is the one the print button hands
        // to the hook.
        basilan.clear();
        f.BtnYazdirClick();
        ASSERT_EQ(basilan.size(), 1) << donem;
        // The period grid holds its cells as text; columns 1 and 2 are parsed back with ParseMoney
        // before being summed.
        const auto* m = qobject_cast<const QStandardItemModel*>(f.Grid->model());
        ASSERT_TRUE(m);
        ASSERT_GT(m->rowCount(), 0) << donem;
        for (const auto& [alan, kolon] : {std::pair{"TAHSILAT", 1}, std::pair{"ODEME", 2}}) {
            double gorunen = 0;
            for (int r = 0; r < m->rowCount(); ++r) {
                double v = 0;
                ASSERT_TRUE(ParseMoney(m->item(r, kolon)->text(), &v)) << m->item(r, kolon)->text().toStdString();
                gorunen += v;
            }
            EXPECT_NEAR(yazilanToplam(basilan.first(), S(alan), S(alan)), gorunen, 0.005) << alan << " " << donem;
        }
        // Collections less payments: the last period carries the box's balance.
        const double tahsilat = sql(S("SELECT SUM(TUTAR) FROM KASAHRKT WHERE KASAKOD = 'MERKEZ' AND TIP = 'B'"));
        const double odeme = sql(S("SELECT SUM(TUTAR) FROM KASAHRKT WHERE KASAKOD = 'MERKEZ' AND TIP = 'A'"));
        EXPECT_NEAR(f.liste().donemler.last().devreden, tahsilat - odeme, 0.005) << donem;
    }
}

TEST_F(FinansToplam, InvoiceListsPrintTheSumsOfTheInvoicesTheyShow)
{
    // ASSERT inside this lambda only leaves the lambda, so a failed list skips its own checks
    // while the next list still runs.
    const auto tut = [](report::TListeForm* f) {
        ASSERT_TRUE(f);
        f->open();
        ASSERT_GT(f->rowCount(), 0);
        const report::Document d = report::Render(f->reportBuilder());
        for (const char* alan : {"BRUTTUT", "ARA_TOPLAM", "KDVTUT", "NETTUT"})
            EXPECT_NEAR(yazilanToplam(d, S(alan), S(alan)), listeToplami(f->model(), S(alan)), 0.005) << alan;
    };
    // The unique_ptr returned is a temporary that lives until the end of the full expression,
    // which covers the whole call to tut.
    tut(SatFatListesi(env, tamam()).get());
    tut(AlFatListesi(env, tamam()).get());
}
