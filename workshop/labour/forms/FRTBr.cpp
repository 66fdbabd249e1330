/*
 * Browses labour codes in a modal dialog and answers the one picked. Three search fields drive
 * ara, which fills an FrtArama and runs the SQL that FrtListeSorgusu returns. It copies each
 * result row into m_rows and fills a read-only grid from that list. eventFilter sends Enter in a
 * field to AlanEnter, which searches on the first Enter and moves to the grid on the next;
 * m_enterOldu carries that state between key presses. BtnSecClick turns the current m_rows entry
 * into Sonuc through FrtDonPara and accepts, and FRTSec returns Sonuc only in that case.
 */
#include "workshop/labour/forms/FRTBr.h"
#include "controls/Siralama.h"
#include "controls/SatirKolonlari.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/SqlHelpers.h"
#include "workshop/labour/Frt.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace tornaly::workshop {

namespace {
// The order matches the grid headers, and hucreMetni and the column loop in ara index this array
// by position: 6 is the time and 7 the unit price.
const char* const kKolonlar[] = {"FRT_KODU",  "FRT_ADI",        "FRT_ING_ADI", "MODEL_KODU", "FRT_GRP_KODU", "FRT_GRP_ADI",
                                 "FRT_ZAMAN", "BIRIM_FIYAT_TL", "KDV",         "KBMY",       "KLEIM_TURU"};

// A cell of the grid: the time with two decimals whatever the working year,
// the unit price as money, the VAT rate as in every year.
QString hucreMetni(int kolon, const QVariant& v)
{
    // A null time falls through to KayitHucreMetni, while a null unit price reaches FormatMoney as
    // 0.
    if (kolon == 6 && !v.isNull())
        return FormatMoney(v.toDouble(), QStringLiteral(",0.00"));
    return kolon == 7 ? FormatMoney(v.toDouble(), MoneyDisplayFormat()) : KayitHucreMetni(v);
}
}

TFormFRTBr::TFormFRTBr(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormFRTBr"));
    setWindowTitle(QStringLiteral("RTT"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    const auto edit = [&](const char* name, const QString& cap) {
        auto* l = new QLabel(cap, this);
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        l->setBuddy(e);
        ust->addWidget(l);
        ust->addWidget(e);
        // Each search field is filtered, so Enter, the arrow keys and focus changes reach
        // eventFilter before the line edit sees them.
        e->installEventFilter(this);
        return e;
    };
    Edit2 = edit("Edit2", QStringLiteral("RTT &Kodu"));
    Edit3 = edit("Edit3", QStringLiteral("RTT &Adı"));
    Edit5 = edit("Edit5", QStringLiteral("&Model Kodu"));
    lay->addLayout(ust);
    Grid = new QTableWidget(0, 11, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({QStringLiteral("RTT Kodu"), QStringLiteral("RTT Adı"), QStringLiteral("İngilizce Adı"),
                                     QStringLiteral("Model Kodu"), QStringLiteral("Grup Kodu"), QStringLiteral("Grup Adı"),
                                     QStringLiteral("Süre"), QStringLiteral("Birim Fiyat"), QStringLiteral("KDV"),
                                     QStringLiteral("KBMY"), QStringLiteral("Kleim Türü")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting the grid reorders m_rows in step, so grid row r still addresses m_rows[r] when
    // BtnSecClick reads it.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    Grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    Grid->installEventFilter(this);
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    const auto btn = [&](const char* name, const QString& cap) {
        auto* b = new QPushButton(cap, this);
        b->setObjectName(QString::fromLatin1(name));
        // No button may become the dialog's default, so Enter in a field is left to eventFilter.
        b->setAutoDefault(false);
        alt->addWidget(b);
        return b;
    };
    BtnIlk = btn("BtnIlk", QStringLiteral("|<"));
    BtnOnceki = btn("BtnOnceki", QStringLiteral("<"));
    BtnSonraki = btn("BtnSonraki", QStringLiteral(">"));
    BtnSon = btn("BtnSon", QStringLiteral(">|"));
    BtnYenile = btn("BtnYenile", QStringLiteral("Yenile"));
    alt->addStretch();
    BtnSec = btn("BtnSec", QStringLiteral("&Seç"));
    BtnKapat = btn("BtnKapat", QStringLiteral("Kapat"));
    BtnSec->setVisible(mode == 1);
    lay->addLayout(alt);
    connect(BtnIlk, &QPushButton::clicked, this, Guarded([this] { Git(0); }));
    // Git clamps, so Previous on the first row stays there and Next on the last row stays there
    // too.
    connect(BtnOnceki, &QPushButton::clicked, this, Guarded([this] { Git(Grid->currentRow() - 1); }));
    connect(BtnSonraki, &QPushButton::clicked, this, Guarded([this] { Git(Grid->currentRow() + 1); }));
    connect(BtnSon, &QPushButton::clicked, this, Guarded([this] { Git(satirSayisi() - 1); }));
    connect(BtnYenile, &QPushButton::clicked, this, Guarded([this] { BtnYenileClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // A double-click picks a row only in mode 1, where Seç is visible.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (BtnSec->isVisible())
                    BtnSecClick();
            }));
    resize(1000, 560);
    Edit2->setFocus();
}

bool TFormFRTBr::eventFilter(QObject* watched, QEvent* event)
{
    const int alan = watched == Edit2 ? 0 : watched == Edit3 ? 1 : watched == Edit5 ? 2 : -1;
    // Focus entering a field restarts the Enter sequence, so the next Enter there searches instead
    // of jumping to the grid.
    if (alan >= 0 && event->type() == QEvent::FocusIn)
        m_enterOldu = false;
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (watched == Grid) {
        // In mode 1, Enter on the grid picks the row; otherwise the grid handles the key as usual.
        if (enter && BtnSec->isVisible()) {
            Guarded([this] { BtnSecClick(); })();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    if (alan < 0)
        return QDialog::eventFilter(watched, event);
    if (enter) {
        // Enter is consumed here and goes no further than AlanEnter.
        Guarded([this, alan] { AlanEnter(alan); })();
        return true;
    }
    m_enterOldu = false;
    if (key == Qt::Key_Down || key == Qt::Key_Up) {
        // Up and Down in a field move the grid selection by one row; both keys are consumed even
        // when the list is empty.
        if (!m_rows.isEmpty())
            Git(Grid->currentRow() + (key == Qt::Key_Down ? 1 : -1));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFormFRTBr::AlanEnter(int alan)
{
    // The second Enter in a row after a search hands focus to the grid.
    if (m_enterOldu) {
        Grid->setFocus();
        m_enterOldu = false;
        return;
    }
    const QLineEdit* e = alan == 0 ? Edit2 : alan == 1 ? Edit3 : Edit5;
    // Only the pressed field is checked for emptiness. Any answer but Yes leaves the grid and the
    // Enter state as they were.
    if (e->text().trimmed().isEmpty() && AskYesNoCancel(QStringLiteral("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?")) != MsgYes)
        return;
    ara(alan);
    m_enterOldu = true;
}

void TFormFRTBr::BtnYenileClick()
{
    if (m_sonAlan >= 0)
        ara(m_sonAlan);
}

void TFormFRTBr::ara(int alan)
{
    // Remembered so that Yenile repeats the same kind of search with the fields' current text.
    m_sonAlan = alan;
    FrtArama a;
    // The code or name filter comes only from the pressed field, and field 2 sets neither. The
    // model filter is applied in every case.
    if (alan == 0)
        a.kod = Edit2->text().trimmed();
    else if (alan == 1)
        a.ad = Edit3->text().trimmed();
    a.model = Edit5->text().trimmed();
    QVariantMap binds;
    Query q(m_ctx.Database1, FrtListeSorgusu(a, m_ctx.Database1, binds));
    q.bindAll(binds).exec();
    m_rows.clear();
    while (q.next()) {
        QVariantMap r;
        for (const char* c : kKolonlar)
            r.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
        // DOVIZ_KODU is kept with the row even though no column shows it.
        r.insert(QStringLiteral("DOVIZ_KODU"), q.value(QStringLiteral("DOVIZ_KODU")));
        m_rows << r;
    }
    Grid->setRowCount(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r)
        for (int c = 0; c < 11; ++c) {
            const QVariant v = m_rows[r].value(QString::fromLatin1(kKolonlar[c]));
            Grid->setItem(r, c, new QTableWidgetItem(hucreMetni(c, v)));
        }
    Grid->resizeColumnsToContents();
    // A non-empty result selects its first row, so Enter on the grid can pick it at once.
    if (!m_rows.isEmpty())
        Grid->selectRow(0);
}

void TFormFRTBr::Git(int satir)
{
    if (m_rows.isEmpty())
        return;
    // Out-of-range targets are clamped: with 5 rows, Git(7) selects row 4 and Git(-2) selects row
    // 0.
    Grid->selectRow(std::clamp(satir, 0, int(m_rows.size()) - 1));
}

void TFormFRTBr::BtnSecClick()
{
    const int r = Grid->currentRow();
    // With no current row, nothing is picked and the dialog stays open.
    if (r < 0 || r >= m_rows.size())
        return;
    Sonuc = FrtDonPara(m_rows[r]);
    accept();
}

TDonPara FRTSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormFRTBr f(ctx, mode, parent);
    // Any close other than accept answers an empty TDonPara.
    return RunModal(f) == QDialog::Accepted ? f.Sonuc : TDonPara{};
}

} // namespace tornaly::workshop
