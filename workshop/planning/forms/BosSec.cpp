/*
 * A modal picker of a free stall or a free person. The constructor builds a list grid beside a
 * Gantt chart, fills the list once from BosStollar or BosPersoneller, then draws the chart for the
 * server's today. The chart's rows are the candidates by index in m_adaylar, so a resort of the
 * grid reorders m_adaylar and redraws the chart; grid row i, chart row i and BtnSecClick's index
 * then all name the same candidate. "&Seç" copies the current row into Sonuc, and "Vazgeç" clears
 * its code. BosStolSec and BosPersonelSec run the dialog modally and return Sonuc.
 */
#include "workshop/planning/forms/BosSec.h"
#include "controls/Arayuz.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/planning/forms/Gantt.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using text::S;
}

QString BosZamanMetni(const QDateTime& t)
{
    // A candidate with no open job has an invalid moment and shows an empty cell instead of text.
    return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy 'Saati' HH:mm")) : QString();
}

BosSecimFormu::BosSecimFormu(SessionContext& ctx, bool stolIcin, QWidget* parent)
    : QDialog(parent), m_db(ctx.Database1), m_stol(stolIcin)
{
    setObjectName(stolIcin ? QStringLiteral("FormStolSec") : QStringLiteral("FormBosPerSec"));
    setWindowTitle(stolIcin ? S("Stol ve Zaman Seçimi") : S("Personel ve Zaman Seçimi"));
    DtGun = GunSecici(this);
    Grid = new QTableWidget(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    // The chart's rows stand beside the list's: they follow its order.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) {
        // m_adaylar is reordered to the grid's new order before the redraw, because gunuCiz and
        // BtnSecClick both index it by row.
        SirayaKoy(m_adaylar, eskiSira);
        gunuCiz(DtGun->date());
    });
    Grafik = new TGanttGrafik(this);
    Grafik->setObjectName(QStringLiteral("Grafik"));
    Grafik->setBaslik(stolIcin ? S("Stolların Dolu Boş Zamanları") : S("Personellerin Dolu Boş Zamanları"));
    BtnSec = new QPushButton(S("&Seç"), this);
    BtnSec->setObjectName(QStringLiteral("BtnSec"));
    BtnVazgec = new QPushButton(S("Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    BtnVazgec->setToolTip(S("Alt-F4 Tuşu"));

    auto* lay = new QVBoxLayout(this);
    auto* ust = GunSatiri(this, DtGun);
    ust->addStretch(1);
    lay->addLayout(ust);
    auto* bol = new QSplitter(Qt::Horizontal, this);
    bol->addWidget(Grid);
    bol->addWidget(Grafik);
    bol->setStretchFactor(1, 2);
    // The stall list has two columns and the person list five, so the people's side starts wider.
    bol->setSizes({stolIcin ? 380 : 620, 800});
    lay->addWidget(bol, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(BtnSec);
    alt->addWidget(BtnVazgec);
    lay->addLayout(alt);

    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &BosSecimFormu::BtnSecClick));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &BosSecimFormu::BtnVazgecClick));
    // A double click on a row picks it just as "&Seç" does.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnSecClick(); }));
    EnterIleCiftTikla(Grid);
    connect(DtGun, &QDateEdit::dateChanged, this, Guarded([this](const QDate& d) { gunuCiz(d); }));

    listeyiDoldur();
    const QDate bugun = ServerNow(m_db).date();
    // The date's signal is blocked while it is set so that the chart is drawn only once, by the
    // explicit call below, and only after the list exists to give it rows.
    DtGun->blockSignals(true);
    DtGun->setDate(bugun);
    DtGun->blockSignals(false);
    gunuCiz(bugun);
    resize(stolIcin ? 1200 : 1340, 520);
}

void BosSecimFormu::listeyiDoldur()
{
    // The list and its free-from times are read only here, so changing the day redraws the chart
    // but never these times.
    m_adaylar = m_stol ? BosStollar(m_db) : BosPersoneller(m_db);
    const QStringList basliklar =
        m_stol ? QStringList{S("Stol Kodu"), S("Tahmini Süreye Göre Son İşin Biteceği Zaman")}
               : QStringList{S("Kodu"), S("Adı"), S("Bölümü"), S("Posizyonu"), S("Tahmini Süreye Göre Son İşinin Biteceği Zaman")};
    SiralamayiBirak(Grid);
    Grid->setColumnCount(int(basliklar.size()));

    Grid->setHorizontalHeaderLabels(basliklar);
    Grid->setRowCount(int(m_adaylar.size()));
    for (int i = 0; i < m_adaylar.size(); ++i) {
        const BosAday& a = m_adaylar.at(i);
        const QStringList degerler = m_stol ? QStringList{a.kod, BosZamanMetni(a.bosZaman)}
                                            : QStringList{a.kod, a.ad, a.bolum, a.pozisyon, BosZamanMetni(a.bosZaman)};
        for (int k = 0; k < degerler.size(); ++k)
            Grid->setItem(i, k, new QTableWidgetItem(degerler.at(k)));
        // The moment sorts as a moment, not as the words around it.
        if (a.bosZaman.isValid())
            Grid->item(i, int(degerler.size()) - 1)->setData(SiralamaDegeriRolu, a.bosZaman);
    }
    Grid->resizeColumnsToContents();
    // The first row is made current so that "&Seç" works at once; an empty list leaves no current
    // row, and BtnSecClick then does nothing.
    if (!m_adaylar.isEmpty())
        Grid->setCurrentCell(0, 0);
}

void BosSecimFormu::gunuCiz(const QDate& gun)
{
    // The axis runs from the day's midnight to the next day's midnight in hourly steps.
    const QDateTime bas(gun, QTime(0, 0));
    const QDateTime bit(gun.addDays(1), QTime(0, 0));
    QHash<QString, int> satirlar;
    QStringList adlar;
    QList<GanttCubuk> cubuklar;
    for (int i = 0; i < m_adaylar.size(); ++i) {
        const BosAday& a = m_adaylar.at(i);
        satirlar.insert(a.kod, i);
        adlar << a.ad;
        // Each candidate first gets a white bar over the whole day labelled with its name; the
        // busy jobs are painted over it afterwards.
        cubuklar << GanttCubuk{i, bas, bit, QColor(Qt::white), a.ad};
    }
    // A job whose code has no row in the list is dropped. Where two candidates share a code, the
    // later index wins, because QHash::insert replaces the earlier one.
    for (const GunIsi& g : GunIsleri(m_db, gun, m_stol))
        if (satirlar.contains(g.kod))
            cubuklar << GanttCubuk{satirlar.value(g.kod), g.bas, g.bit, QColor(Qt::red), g.isEmriNo};
    Grafik->setEksen(bas, bit, 60);
    Grafik->setSatirAdlari(adlar);
    Grafik->setCubuklar(cubuklar);
}

void BosSecimFormu::BtnSecClick()
{
    const int i = Grid->currentRow();
    // When no row is current (-1), the click does nothing and the dialog stays open.
    if (i < 0 || i >= m_adaylar.size())
        return;
    Sonuc.KodNo = m_adaylar.at(i).kod;
    Sonuc.Ad = m_adaylar.at(i).ad;
    // d1 stays invalid for a candidate with no open job, and callers read that as free now.
    Sonuc.d1 = m_adaylar.at(i).bosZaman;
    accept();
}

void BosSecimFormu::BtnVazgecClick()
{
    // Only the code is cleared, since an empty KodNo is how callers tell a cancel.
    Sonuc.KodNo.clear();
    reject();
}

stock::TypeSec BosStolSec(SessionContext& ctx, QWidget* owner)
{
    // The two pickers differ only in the flag their subclass passes. The answer travels in Sonuc,
    // not in RunModal's result.
    TFormStolSec f(ctx, owner);
    RunModal(f);
    return f.Sonuc;
}

stock::TypeSec BosPersonelSec(SessionContext& ctx, QWidget* owner)
{
    TFormBosPerSec f(ctx, owner);
    RunModal(f);
    return f.Sonuc;
}

} // namespace tornaly::workshop
