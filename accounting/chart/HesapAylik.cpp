/*
 * Shows one ledger account's twelve months in two tabs: amounts in local currency with each
 * month's debit or credit balance, and unit quantities with a running remainder. The constructor
 * turns HesapAylik's month list into rows plus a total row. izgara lays each list out as a
 * read-only, unsortable table of thirteen rows.
 */
#include "accounting/chart/HesapAylik.h"

#include "accounting/chart/HesapPlani.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"


#include <QHeaderView>
#include <cmath>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounting {

namespace {

// Quantities: thousands separators and the decimals a quantity has, so that a
// month's figures and the running total agree (0,4 + 0,4 is 0,8).
QString miktar(double v) { return FormatMoney(v, QStringLiteral(",0.##")); }
// Amounts: 1.234,56.
QString aylikTutar(double v) { return FormatMoney(v, MoneyDisplayFormat()); }

// Row r takes its values from satirlar.at(r) for r from 0 to 12, so the caller passes twelve
// months and a total; a row shorter than the headers fills with 0. Only a NaN in the total row is
// shown blank.
QTableWidget* izgara(QWidget* parent, const QStringList& basliklar, const QList<QList<double>>& satirlar,
                     QString (*metin)(double))
{
    auto* t = new QTableWidget(13, int(basliklar.size()), parent);
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    SiralamaYok(t, QStringLiteral("the rows are the months in turn, with running balances and the year's total"));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < 13; ++r) {
        t->setItem(r, 0, new QTableWidgetItem(r < 12 ? AyAdlari().at(r) : QStringLiteral("TOPLAM")));
        for (int c = 1; c < basliklar.size(); ++c) {
            const double v = satirlar.at(r).value(c - 1);
            auto* it = new QTableWidgetItem(r == 12 && std::isnan(v) ? QString() : metin(v));
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            t->setItem(r, c, it);
        }
    }
    t->resizeColumnsToContents();
    t->horizontalHeader()->setStretchLastSection(true);
    return t;
}

} // namespace

TFormHesapAylik::TFormHesapAylik(const SessionContext& ctx, const QString& kod, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormHesapAylik"));
    setWindowTitle(kod + QStringLiteral(" Kodlu Hesabın Aylık Dağılımı"));
    const QList<HesapAyi> aylar = HesapAylik(ctx.Database1, kod);
    QList<QList<double>> yerel, birimli;
    QList<double> tYerel(4, 0), tBirimli(4, 0);
    double kumulatif = 0;
    for (const auto& a : aylar) {
        // Each month shows its net on one side only: debit 100 and credit 30 give a debit balance
        // of 70 and a credit balance of 0.
        const double fark = a.borc - a.alacak;
        const QList<double> y = {a.borc, a.alacak, fark > 0 ? fark : 0, fark < 0 ? -fark : 0};
        yerel << y;
        for (int i = 0; i < 4; ++i)
            tYerel[i] += y.at(i);
        const double kalan = a.giren - a.cikan;
        // kumulatif carries over from month to month: 10 in and 4 out in January gives 6, then 0
        // in and 2 out in February gives -2, so the running figure is 6 + (-2) = 4.
        kumulatif += kalan;
        birimli << QList<double>{a.giren, a.cikan, kalan, kumulatif};
        tBirimli[0] += a.giren;
        tBirimli[1] += a.cikan;
        // The total's running column sums all remainders and so equals the last month's running
        // figure. The remainder column is set to NaN below so that its total cell stays empty.
        tBirimli[3] += kalan;
    }
    yerel << tYerel;
    tBirimli[2] = std::nan("");
    birimli << tBirimli;

    PageControl1 = new QTabWidget(this);
    GridYerel = izgara(PageControl1, {QStringLiteral("AYLAR"), QStringLiteral("BORÇ"), QStringLiteral("ALACAK"),
                                      QStringLiteral("BAKİYE BORÇ"), QStringLiteral("BAKİYE ALACAK")},
                       yerel, aylikTutar);
    GridYerel->setObjectName(QStringLiteral("GridYerel"));
    GridBirimli = izgara(PageControl1, {QStringLiteral("AYLAR"), QStringLiteral("GİREN"), QStringLiteral("ÇIKAN"),
                                        QStringLiteral("KALAN"), QStringLiteral("KÜM.KALAN")},
                         birimli, miktar);
    GridBirimli->setObjectName(QStringLiteral("GridBirimli"));
    PageControl1->addTab(GridYerel, QStringLiteral("Yerel Para Birimi"));
    PageControl1->addTab(GridBirimli, QStringLiteral("Birimli"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    resize(640, 480);
}

void HesapAylikGoster(const SessionContext& ctx, const QString& kod, QWidget* owner)
{
    TFormHesapAylik f(ctx, kod, owner);
    RunModal(f);
}

} // namespace tornaly::accounting
