// The account reports' grids sort by the column whose header a user clicks:
// amounts and days by value, the other way round on a second click, and what
// the window does with a row (the cumulative balance, the printed periods)
// is about the record shown in it.
#include "reports/ReportsSchema.h"
#include "dm/DatMLis.h"
#include "reports/accounts/BorcKapamaRapor.h"
#include "reports/accounts/CHrkList.h"
#include "reports/accounts/Kasa.h"
#include "reports/accounts/tests/SiralamaDenetimi.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTableView>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

using namespace tornaly;
using namespace tornaly::reports;

namespace {

// Turns UTF-8 literals into QString so captions and names with Turkish letters compare equal to
// what the grids show.
QString U8(const char* s) { return QString::fromUtf8(s); }

using test::basligin;
using test::SiraTuru;

// Fills a test database before each case with four accounts, six movements and one cash box with
// four days of collections. No grid column is in value order before its header is clicked.
class HesapRaporSiralama : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        // Must be created before `env`, which keeps a raw pointer to it. The fixture owns it for
        // the whole test, so that pointer stays valid.
        datm = std::make_unique<TDatM>(ctx); // the look-ups: the cash boxes to choose from
        env = ReportMenuEnv{&ctx, nullptr, datm.get()};
        // The working year matches the 2026 dates of every movement and cash row below.
        ctx.CalismaYiliNo = 2026;
        db.exec(U8("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, CARI_GRP_KOD, VADEGUN) VALUES "
                   "('C1', 'Bir', 'T', 30), ('C2', 'İki', 'K', 0), ('C3', 'Üç', 'K', 0), ('C4', 'Dört', 'K', 0)"));
        // Amounts and days out of the accounts' order.
        hrk("C1", 1, QDate(2026, 2, 1), 100, 0);
        // Movement numbers rise, but debits run 100, 50, 700, 30, 0, 260 and days run Feb 1, Jan
        // 9, Feb 3, Jan 20, Jan 2, Feb 5. Neither order is sorted, which the header check requires
        // before its first click.
        hrk("C1", 2, QDate(2026, 1, 9), 50, 0);
        hrk("C2", 3, QDate(2026, 2, 3), 700, 0);
        hrk("C3", 4, QDate(2026, 1, 20), 30, 0);
        // C3's second movement is a 20 credit with no debit.
        hrk("C3", 5, QDate(2026, 1, 2), 0, 20);
        hrk("C4", 6, QDate(2026, 2, 5), 260, 0);
        db.exec(QStringLiteral("INSERT INTO KASA (KASAKOD, ADI) VALUES ('K1', 'Merkez Kasa')"));
        // The collections 300, 900, 120, 450 are out of order, so the "Tahsilatlar" column needs a
        // click to sort. Each USD amount is the amount divided by 40.
        const QList<QPair<QDate, double>> kasa{{QDate(2026, 1, 5), 300}, {QDate(2026, 1, 6), 900},
                                               {QDate(2026, 1, 7), 120}, {QDate(2026, 1, 8), 450}};
        // Pre-incremented in the loop, so the cash rows get HRKNO 1 to 4.
        int no = 0;
        for (const auto& [gun, tutar] : kasa)
            db.exec(QStringLiteral("INSERT INTO KASAHRKT (KASAKOD, TARIH, HRKNO, SIRANO, HRK_TURU, REF_TIP, TIP, TUTAR, "
                                   "TUTAR_USD) VALUES ('K1', :T, :N, 1, 'w', 'C', 'B', :TU, :US)"),
                    {{QStringLiteral("T"), QDateTime(gun, QTime(10, 0))},
                     {QStringLiteral("N"), ++no},
                     {QStringLiteral("TU"), tutar},
                     {QStringLiteral("US"), tutar / 40}});
    }
    void hrk(const char* cari, double no, const QDate& gun, double borc, double alacak)
    {
        db.exec(QStringLiteral("INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, BORC, "
                               "ALACAK, BORC_DVZ, ALACAK_DVZ, KAPANANB, KAPANANA, ODENDI_MI) "
                               "VALUES (:N, 1, :K, :T, :V, 'S', :B, :A, 0, 0, 0, 0, 'H')"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("K"), U8(cari)},
                 {QStringLiteral("T"), QDateTime(gun, QTime(9, 0))},
                 {QStringLiteral("V"), gun.addDays(30).startOfDay()},
                 {QStringLiteral("B"), borc},
                 {QStringLiteral("A"), alacak}});
    }
    // Lives in the fixture so `env` can point to it for every case.
    std::unique_ptr<TDatM> datm;
    ReportMenuEnv env;
};

// The cumulative balance line the movement list shows for the movement `no`.
QString kumulatifMetni(const Db& db, double no)
{
    // Looks up the movement's account and date, because the balance is read as of that movement.
    Query q(db, QStringLiteral("SELECT CARI_KOD, TARIH FROM CARIHRK WHERE CARI_NO=:N"));
    q.bind(QStringLiteral("N"), no).exec();
    // An unknown movement number gives an empty string, so the label check then fails unless the
    // label is empty too.
    if (!q.next())
        return {};
    // The text is built from the database, independently of the form, so a wrong row choice by the
    // form shows up as a mismatch.
    const KumulatifBakiye k = KumulatifBakiyeOku(db, q.value(0).toString(), Query::toDateTime(q.value(1)), no);
    return QStringLiteral("Küm.Bakiye : %1    Küm.bakiyeusd : %2    Küm.bakiye Döviz : %3")
        .arg(ListeBakiye(k.bakiye), ListeBakiye(k.usd), ListeBakiye(k.doviz));
}

} // namespace

TEST_F(HesapRaporSiralama, AHeaderClickSortsByValueAndTheRowCommandActsOnTheRowShown)
{
    // One row of the table-driven test: how to open a report, which grid and caption to click, how
    // to parse the column, and an optional row check.
    struct Case {
        const char* ad;
        std::function<std::unique_ptr<QDialog>()> ac; // opened and filled as a user does
        // Object name of the QTableView to look up inside the dialog.
        const char* grid;
        // Matched exactly against the horizontal header text.
        const char* baslik;
        SiraTuru tur;
        // What the window does with the row `satir` is about the record shown there.
        std::function<void(QDialog*, QTableView*, int satir)> satirKomutu;
    };
    const auto borcKapama = [this] {
        auto f = std::make_unique<TFormBorcKapamaRapor>(env);
        // A minimum balance of 0 lets every account into the lists; the listing itself must report
        // success.
        f->ceMinBakiye->setText(QStringLiteral("0"));
        EXPECT_TRUE(f->BtnListeleClick());
        return std::unique_ptr<QDialog>(std::move(f));
    };
    const auto kasa = [this] {
        auto f = std::make_unique<TFormKasaTopList>(env);
        // Selects the cash box by its item data, not by its visible name.
        f->LCKasa->setCurrentIndex(f->LCKasa->findData(QStringLiteral("K1")));
        f->RGDonem->setCurrentIndex(0);
        f->BtnHazirlaClick();
        return std::unique_ptr<QDialog>(std::move(f));
    };
    // Read page by page (sorted again by the database) or held whole.
    const auto hareketler = [this](bool sayfali) {
        std::unique_ptr<QDialog> f;
        // The paged form gets the first page already read plus the list object, so it can fetch
        // further pages itself.
        if (sayfali) {
            auto liste = std::make_unique<CariHrkListesi>(db, CariHrkKriter());
            QVector<CariHrkListeSatiri> ilk = liste->sonrakiSayfa();
            f = std::make_unique<TFormCHrkList>(ctx, CariHrkKriter(), std::move(ilk), std::move(liste));
        } else {
            // The whole movement list is read up front and handed over at once.
            f = std::make_unique<TFormCHrkList>(ctx, CariHrkKriter(), CariHrkListesiOku(db, CariHrkKriter()));
        }
        return f;
    };
    // The printed cash list takes each period from its row.
    const auto donemSatiri = [](QDialog* w, QTableView* g, int satir) {
        auto* f = static_cast<TFormKasaTopList*>(w);
        // The period list must have one entry per grid row, so indexing it by the grid row is
        // meaningful.
        ASSERT_EQ(f->liste().donemler.size(), g->model()->rowCount());
        const KasaDonemSatiri& d = f->liste().donemler.at(satir);
        EXPECT_EQ(g->model()->index(satir, basligin(g, QStringLiteral("Bas Trh."))).data().toString(),
                  d.bas.toString(QStringLiteral("dd.MM.yyyy")));
        // Column 1 is read as the collections amount. `value_or(-1)` makes an unparsable cell fail
        // against the stored total.
        EXPECT_EQ(test::siraDegeri(g->model()->index(satir, 1).data().toString(), SiraTuru::Para).value_or(-1),
                  d.tahsilat);
    };
    // The movement list's cumulative balance is the current row's movement's.
    const auto kumulatif = [this](QDialog* w, QTableView* g, int satir) {
        auto* f = static_cast<TFormCHrkList*>(w);
        // Makes the row current before reading the cumulative label, as a user's selection would.
        g->setCurrentIndex(g->model()->index(satir, 0));
        // The movement number is read from the grid cell, then compared with the form's own row
        // data at the same index. The comparison shows the sort reordered both.
        const double no = g->model()->index(satir, basligin(g, QStringLiteral("Cari Hrk No"))).data().toDouble();
        EXPECT_EQ(f->satirlar().at(satir).CARI_NO, no);
        EXPECT_EQ(f->LabelKumulatif->text(), kumulatifMetni(db, no));
    };
    // Cases without a row command check only the order of the rows. The movement list is checked
    // paged and held whole, because the two are sorted differently.
    const Case cases[] = {
        {"debt_summary_by_total_debit", borcKapama, "OZETRAP", "Toplam Borç", SiraTuru::Para, {}},
        {"debt_plan_by_balance", borcKapama, "TAHSILPLAN", "Bakiye", SiraTuru::Para, {}},
        {"cash_periods_by_collections", kasa, "Grid", "Tahsilatlar", SiraTuru::Para, donemSatiri},
        {"movements_paged_by_debit", [&] { return hareketler(true); }, "Grid", "Borç", SiraTuru::Para, kumulatif},
        {"movements_paged_by_day", [&] { return hareketler(true); }, "Grid", "Hrk.Trh.", SiraTuru::Gun, kumulatif},
        {"movements_held_by_debit", [&] { return hareketler(false); }, "Grid", "Borç", SiraTuru::Para, kumulatif},
    };
    for (const Case& c : cases) {
        // Names the case in every failure message from this iteration.
        SCOPED_TRACE(c.ad);
        std::unique_ptr<QDialog> w = c.ac();
        w->show();
        // A missing grid stops this test at the assertion instead of clicking a null view.
        auto* g = w->findChild<QTableView*>(QString::fromLatin1(c.grid));
        ASSERT_NE(g, nullptr);
        // With 0 fixed rows at the bottom, every row takes part in the sort. The row command runs
        // on the first and last row after each of the two clicks.
        test::BaslikSiralamasiniDenetle(g, U8(c.baslik), c.tur, 0, [&](int satir) {
            if (c.satirKomutu)
                c.satirKomutu(w.get(), g, satir);
        });
        // No message box may be raised while sorting; the last message text is printed if one was.
        EXPECT_EQ(messages.count(), 0) << messages.lastText().toStdString();
    }
}
