/*
 * Lets the user browse, add, change and delete currency rates. The left grid lists DOVIZ codes and
 * the right grid the KURDEGER rows of the current code; an edited rate cell is stored at once
 * through KurDegerKaydet. Each rate row carries its stored moment in an item role. An invalid
 * moment marks a new row, which waits until both rates are typed and is dropped with a warning
 * when the user leaves it. m_loading silences the rate grid's handlers while code fills or trims
 * the model, and m_siralaniyor does so while a header sort moves rows. DovizKuruSec reuses one
 * window in pick mode to return a selling rate.
 */
#include "currency/dovizk.h"
#include "context/SameSession.h"
#include "controls/HucreDugmesi.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"

#include "currency/KurDeger.h"
#include "currency/Takv.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QStyledItemDelegate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tornaly {

// The one window that DovizKuruSec reuses; the QPointer turns null once the window is deleted.
QPointer<TFormDoviz> FormDoviz;

namespace {
constexpr int kTarihCol = 0, kAlisCol = 1, kSatisCol = 2;
// Holds the moment as stored. It is invalid on a row not yet stored, which makes that row's next
// store an insert instead of an update.
constexpr int kOldMomentRole = Qt::UserRole + 1;
// The last text of a rate cell that was stored, put back when a typed one is refused.
constexpr int kStoredTextRole = Qt::UserRole + 2;
const QString kRateFormat = QStringLiteral(",0.00###");

// An empty or unreadable cell gives a null double, the same as no rate, which KurDegerKaydet
// refuses.
QVariant rateValue(const QStandardItem* it)
{
    if (!it || it->text().trimmed().isEmpty())
        return QVariant(QMetaType(QMetaType::Double));
    double v = 0;
    if (!ParseMoney(it->text(), &v))
        return QVariant(QMetaType(QMetaType::Double));
    return v;
}

QString rateText(const QVariant& v)
{
    // A null or invalid rate shows as an empty cell.
    return v.isNull() || !v.isValid() ? QString() : FormatMoney(v.toDouble(), kRateFormat);
}

// The moment of a rate as the list shows it: "dd.mm.yy hh:nn"; the current
// cell's "..." opens the calendar.
class MomentDelegate : public HucreDugmesi {
public:
    using HucreDugmesi::HucreDugmesi;
    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        // A moment of 5 March 2024 at 14:07 shows as "05.03.24 14:07"; other values keep the base
        // display.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString(QStringLiteral("dd.MM.yy HH:mm"));
        return HucreDugmesi::displayText(value, locale);
    }
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QWidget* w = HucreDugmesi::createEditor(parent, option, index);
        // Only a date-time editor gets the short format, so the text being typed matches what the
        // cell shows.
        if (auto* e = qobject_cast<QDateTimeEdit*>(w))
            e->setDisplayFormat(QStringLiteral("dd.MM.yy HH:mm"));
        return w;
    }
};
} // namespace

TFormDoviz::TFormDoviz(const SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormDoviz"));
    setWindowTitle(QStringLiteral("Kur Değerleri"));
    auto* lay = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Kur Değeri Kayıt için Varsayılan Tarih"), this));
    MaskEdTarih = new TTarihEdit(this);
    MaskEdTarih->setObjectName(QStringLiteral("MaskEdTarih"));
    MaskEdTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    MaskEdSaat = new QTimeEdit(this);
    MaskEdSaat->setObjectName(QStringLiteral("MaskEdSaat"));
    MaskEdSaat->setDisplayFormat(QStringLiteral("HH:mm"));
    top->addWidget(MaskEdTarih);
    top->addWidget(MaskEdSaat);
    top->addWidget(new QLabel(QStringLiteral("Fiyat Güncellemek için Kur Tarihi "), this));
    DateEditGun = new TTarihEdit(this);
    DateEditGun->setObjectName(QStringLiteral("DateEditGun"));
    DateEditGun->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    top->addWidget(DateEditGun);
    CheckBoxAlKur = new QCheckBox(QStringLiteral("Alış TL Kur Değerine Göre Hesapla"), this);
    CheckBoxAlKur->setObjectName(QStringLiteral("CheckBoxAlKur"));
    top->addWidget(CheckBoxAlKur);
    lay->addLayout(top);

    auto* grids = new QHBoxLayout;
    m_doviz = new QStandardItemModel(0, 2, this);
    m_doviz->setHorizontalHeaderLabels({QStringLiteral("Döviz Kodu"), QStringLiteral("Döviz Adı")});
    GridDoviz = new QTableView(this);
    GridDoviz->setObjectName(QStringLiteral("GridDoviz"));
    GridDoviz->setModel(m_doviz);
    GridDoviz->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDoviz->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridDoviz->setWordWrap(false);
    GridDoviz->verticalHeader()->hide();
    GridDoviz->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    GridDoviz->horizontalHeader()->setStretchLastSection(true);
    // The keys of both grids pass through eventFilter: search keys on the currency list, and
    // Insert, Delete and Enter on the rates.
    GridDoviz->installEventFilter(this);
    m_kur = new QStandardItemModel(0, 3, this);
    m_kur->setHorizontalHeaderLabels(
        {QStringLiteral("Kur Tarihi"), QStringLiteral("Alış TL Değeri"), QStringLiteral("Satış TL Değeri")});
    GridKurDeger = new QTableView(this);
    GridKurDeger->setObjectName(QStringLiteral("GridKurDeger"));
    GridKurDeger->setModel(m_kur);
    GridKurDeger->setItemDelegateForColumn(
        kTarihCol, new MomentDelegate(GridKurDeger, Guarded([this](int row, int) { kurTarihiSec(row); })));
    GridKurDeger->setWordWrap(false);
    GridKurDeger->verticalHeader()->hide();
    GridKurDeger->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    GridKurDeger->setTabKeyNavigation(true);
    GridKurDeger->installEventFilter(this);
    grids->addWidget(GridDoviz, 2);
    grids->addWidget(GridKurDeger, 3);
    lay->addLayout(grids);
    LabelAranan = new QLabel(this);
    LabelAranan->setObjectName(QStringLiteral("LabelAranan"));
    LabelAranan->hide();
    lay->addWidget(LabelAranan);

    auto* bottom = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        bottom->addWidget(b);
        return b;
    };
    btnKurIndir = button(QStringLiteral("btnKurIndir"), QStringLiteral("TCMB'ndan Kurları Al"));
    btnKurIndir->setToolTip(QStringLiteral("Lütfen  günün kurunu saat 15:30 a kadar güncelleyiniz,"));
    BtnStkFyt = button(QStringLiteral("BtnStkFyt"), QStringLiteral("Kur Fiyatlarına Göre Stok Fiyatlarını Güncelle"));
    bottom->addStretch();
    // A new rate of the current currency, at the default moment above; Alt+Y or Insert in the list.
    BtnYeniKur = button(QStringLiteral("BtnYeniKur"), QStringLiteral("&Yeni Kur"));
    BtnYeniKur->setToolTip(QStringLiteral("Seçili döviz için yeni kur satırı (Insert)"));
    BtnSec = button(QStringLiteral("BtnSec"), QStringLiteral("&Seç"));
    BtnSec->hide();
    BitBtn1 = button(QStringLiteral("BitBtn1"), QStringLiteral("&Kapat"));
    lay->addLayout(bottom);
    // Enter belongs to the grid cell being typed in: no button of this form
    // is pressed by it.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    // The stock price button works only while a routine is installed.
    BtnStkFyt->setEnabled(StokFiyatGuncelleyiciVar());
    if (!BtnStkFyt->isEnabled())
        BtnStkFyt->setToolTip(QStringLiteral("Stok fiyatı güncellemesi bu kurulumda yüklü değil."));
    resize(940, 520);

    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormDoviz::BtnSecClick));
    connect(BitBtn1, &QPushButton::clicked, this, Guarded(this, &TFormDoviz::BitBtn1Click));
    connect(BtnYeniKur, &QPushButton::clicked, this, Guarded(this, &TFormDoviz::yeniKur));
    connect(btnKurIndir, &QPushButton::clicked, this, Guarded(this, &TFormDoviz::btnKurIndirClick));
    connect(BtnStkFyt, &QPushButton::clicked, this, Guarded(this, &TFormDoviz::BtnStkFytClick));
    // A click on a header puts a grid's rows in order: the cursor going with
    // its row is no move to another row.
    for (QTableView* g : {GridDoviz, GridKurDeger}) {
        connect(g->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this] { m_siralaniyor = true; }));
        // The callback given to SiralanabilirYap ends the sorting state once the rows are in
        // order.
        SiralanabilirYap(g, [this](const QList<int>&) { m_siralaniyor = false; });
    }
    connect(GridDoviz->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] {
        if (m_siralaniyor)
            return;
        Guard([this] {
            // An unfinished new row belongs to the currency being left, so it is dropped before
            // the other currency's rows replace it.
            dropUnfinishedRow();
            loadRates();
        });
    }));
    connect(GridKurDeger->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this](const QModelIndex& now, const QModelIndex& before) {
                // A row being dropped moves the cursor as it goes: it is not dropped twice.
                if (!m_loading && !m_siralaniyor && before.isValid() && now.row() != before.row())
                    Guard([&] { dropUnfinishedRow(before.row()); });
            }));
    // Every edit of a rate or moment cell is stored at once. Fills and removals done by code run
    // with m_loading set and are not stored.
    connect(m_kur, &QStandardItemModel::itemChanged, this, Guarded([this](QStandardItem* it) {
        if (!m_loading)
            Guard([&] { rateEdited(it->row(), it->column()); });
    }));
    connect(GridKurDeger, &QTableView::doubleClicked, this, Guarded([this](const QModelIndex& idx) {
        if (idx.column() == kTarihCol)
            kurTarihiSec(idx.row());
    }));
}

void TFormDoviz::kurTarihiSec(int row)
{
    // The calendar opens at today, not at the row's moment. The chosen day gets the current hour
    // and minute, with seconds dropped.
    const QDate d = TakvimTarihSec(QDate::currentDate());
    if (!d.isValid())
        return;
    const QTime now = QTime::currentTime();
    // Setting the data raises itemChanged, so rateEdited stores the new moment at once. A stored
    // row is updated; a new row is stored only once both its rates are there.
    m_kur->item(row, kTarihCol)->setData(QDateTime(d, QTime(now.hour(), now.minute())), Qt::EditRole);
}

void TFormDoviz::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Each show reloads both lists, because the window is kept between DovizKuruSec calls.
    FormShow();
}

void TFormDoviz::loadCurrencies()
{
    // With the selection model blocked, rebuilding the list does not trigger drops and rate loads
    // row by row.
    QSignalBlocker block(GridDoviz->selectionModel());
    m_loading = true;
    SiralamayiBirak(GridDoviz);
    m_doviz->removeRows(0, m_doviz->rowCount());
    Query q(m_ctx.Database1, QStringLiteral("SELECT DOVIZ_KODU, DOVIZ_ADI FROM DOVIZ ORDER BY DOVIZ_KODU"));
    q.exec();
    while (q.next())
        m_doviz->appendRow({new QStandardItem(q.str(QStringLiteral("DOVIZ_KODU"))),
                            new QStandardItem(q.str(QStringLiteral("DOVIZ_ADI")))});
    m_loading = false;
}

QString TFormDoviz::currentCurrency() const
{
    const int row = GridDoviz->currentIndex().row();
    // Answers an empty code when no currency is current; callers treat that as nothing selected.
    return row < 0 ? QString() : m_doviz->item(row, 0)->text();
}

void TFormDoviz::selectCurrency(const QString& code)
{
    for (int r = 0; r < m_doviz->rowCount(); ++r)
        if (m_doviz->item(r, 0)->text().compare(code, Qt::CaseInsensitive) == 0) {
            GridDoviz->setCurrentIndex(m_doviz->index(r, 0));
            return;
        }
}

int TFormDoviz::rateRowCount() const
{
    return m_kur->rowCount();
}

void TFormDoviz::loadRates()
{
    m_loading = true;
    SiralamayiBirak(GridKurDeger);
    m_kur->removeRows(0, m_kur->rowCount());
    // m_rowsOf keeps the code these rows belong to, so stores and deletes use it even if the
    // currency cursor moves later.
    m_rowsOf = currentCurrency();
    if (!m_rowsOf.isEmpty())
        for (const KurDegerSatiri& s : KurDegerleri(m_ctx.Database1, m_rowsOf)) {
            auto* t = new QStandardItem;
            // EditRole holds the moment the user may change, while kOldMomentRole keeps the stored
            // one for the update's WHERE.
            t->setData(s.TARIH, Qt::EditRole);
            t->setData(s.TARIH, kOldMomentRole);
            auto num = [](const QVariant& v) {
                auto* it = new QStandardItem(rateText(v));
                // The formatted text is kept so that a refused edit can put it back.
                it->setData(it->text(), kStoredTextRole);
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                return it;
            };
            m_kur->appendRow({t, num(s.TLDEGERI_ALIS), num(s.TLDEGERI_SATIS)});
        }
    m_loading = false;
}

void TFormDoviz::FormShow()
{
    Guard([this] { showRates(); });
}

void TFormDoviz::showRates()
{
    loadCurrencies();
    if (m_doviz->rowCount() > 0)
        GridDoviz->setCurrentIndex(m_doviz->index(m_doviz->rowCount() - 1, 0));
    // Pick mode is the case where BtnSec is not hidden; DovizKuruSec arranges this before exec.
    if (BtnSec->isVisible() || !BtnSec->isHidden()) {
        selectCurrency(aranan);
        // The rate nearest to now: the first at or after it, else the last.
        const QDateTime now = QDateTime::currentDateTime();
        // With rows at 01.03 and 05.03 and now at 03.03, the 05.03 row is picked. When now is past
        // all rows, the last row is picked. With no rows, pick stays -1 and nothing is selected.
        int pick = m_kur->rowCount() - 1;
        for (int r = 0; r < m_kur->rowCount(); ++r)
            if (m_kur->item(r, kTarihCol)->data(Qt::EditRole).toDateTime() >= now) {
                pick = r;
                break;
            }
        if (pick >= 0)
            GridKurDeger->setCurrentIndex(m_kur->index(pick, kSatisCol));
    }
    // The default moment and the price date are reset to now at each show.
    MaskEdTarih->setDate(QDate::currentDate());
    MaskEdSaat->setTime(QTime::currentTime());
    DateEditGun->setDate(QDate::currentDate());
}

void TFormDoviz::restoreCell(int row, int column)
{
    QStandardItem* it = m_kur->item(row, column);
    // Signals are blocked so the restore does not come back into rateEdited; a blocked model tells
    // the view nothing, hence the explicit update.
    const QSignalBlocker block(m_kur);
    it->setText(it->data(kStoredTextRole).toString());
    GridKurDeger->update(it->index());
}

void TFormDoviz::rateEdited(int row, int column)
{
    QStandardItem* t = m_kur->item(row, kTarihCol);
    QStandardItem* edited = m_kur->item(row, column);
    if (!t || !edited)
        return;
    const QDateTime old = t->data(kOldMomentRole).toDateTime();
    const bool isNew = !old.isValid();
    // Rate cells are checked before anything is built. Unreadable text is refused and the stored
    // text put back. Emptying a stored row's rate is refused too, because a stored row must keep
    // both rates. On a new row an empty cell is allowed while the user is still typing.
    if (column != kTarihCol) {
        const QString typed = edited->text().trimmed();
        double v = 0;
        if (!typed.isEmpty() && !ParseMoney(typed, &v)) {
            ShowWarning(QStringLiteral("\"%1\" geçerli bir kur değeri değil. Kur değerini 40,5 ya da 1.234,5678 "
                                       "biçiminde giriniz; eski değer korundu.")
                            .arg(typed));
            restoreCell(row, column);
            return;
        }
        if (typed.isEmpty() && !isNew) {
            ShowWarning(KurEksikMesaji());
            restoreCell(row, column);
            return;
        }
    }
    KurDegerSatiri s;
    s.DOVIZ_KODU = m_rowsOf;
    s.TARIH = t->data(Qt::EditRole).toDateTime();
    s.TLDEGERI_ALIS = rateValue(m_kur->item(row, kAlisCol));
    s.TLDEGERI_SATIS = rateValue(m_kur->item(row, kSatisCol));
    // Without a currency or a moment nothing can be stored.
    if (s.DOVIZ_KODU.isEmpty() || !s.TARIH.isValid())
        return;
    // A new row waits until both rates are typed; leaving it earlier drops it with a message.
    if (isNew && (s.TLDEGERI_ALIS.isNull() || s.TLDEGERI_SATIS.isNull()))
        return;
    try {
        // The old moment decides: an invalid one inserts, and a valid one updates the row stored
        // under it, even when the moment cell itself was edited.
        KurDegerKaydet(m_ctx, m_ctx.Database1, s, old);
    } catch (...) {
        // A refused new row stays for the user to correct its moment; a
        // refused change shows the rows as they are stored.
        if (!isNew)
            loadRates();
        throw;
    }
    // Stored: the row keeps its place (and the cursor its cell), shown as stored.
    const QSignalBlocker block(m_kur);
    // From here the row counts as stored under its new moment, so a later edit updates it.
    t->setData(s.TARIH, kOldMomentRole);
    for (int c : {kAlisCol, kSatisCol}) {
        QStandardItem* it = m_kur->item(row, c);
        // Rates are rewritten in the list's format, so the cell shows what was stored rather than
        // what was typed; the same text becomes the restore text.
        it->setText(rateText(c == kAlisCol ? s.TLDEGERI_ALIS : s.TLDEGERI_SATIS));
        it->setData(it->text(), kStoredTextRole);
    }
    // Signals are blocked, so the view is told to repaint by hand.
    GridKurDeger->viewport()->update();
}

bool TFormDoviz::dropUnfinishedRow(int row)
{
    // Without a row, the search runs from the bottom, where yeniKur appends, and drops the first
    // unstored row it meets.
    if (row < 0) {
        for (int r = m_kur->rowCount() - 1; r >= 0; --r)
            if (!m_kur->item(r, kTarihCol)->data(kOldMomentRole).toDateTime().isValid())
                return dropUnfinishedRow(r);
        return false;
    }
    // A stored row or an out-of-range index is left alone and answers false; true means a row was
    // dropped after the warning.
    if (row >= m_kur->rowCount() || m_kur->item(row, kTarihCol)->data(kOldMomentRole).toDateTime().isValid())
        return false;
    ShowWarning(KurEksikMesaji() + QStringLiteral(" Yeni satır kaydedilmedi."));
    m_loading = true;
    m_kur->removeRow(row);
    m_loading = false;
    return true;
}

void TFormDoviz::yeniKur()
{
    if (currentCurrency().isEmpty())
        throw IslemReddi(QStringLiteral("Yeni kur için önce listeden bir döviz seçiniz."), MsgIcon::Warning);
    // A new row already waiting for its rates is the one typed into.
    for (int r = 0; r < m_kur->rowCount(); ++r)
        if (!m_kur->item(r, kTarihCol)->data(kOldMomentRole).toDateTime().isValid()) {
            alisaYaz(r);
            return;
        }
    // A new row is only typed into here; it is stored once both rates are there.
    auto* t = new QStandardItem;
    // The new row's moment comes from the default date and time fields, with seconds cut off.
    t->setData(QDateTime(MaskEdTarih->date(), QTime(MaskEdSaat->time().hour(), MaskEdSaat->time().minute())),
               Qt::EditRole);
    auto num = [] {
        auto* it = new QStandardItem;
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return it;
    };
    // The view must hear of the row (a blocked model hides it): only the
    // store waits, through m_loading.
    m_loading = true;
    m_kur->appendRow({t, num(), num()});
    m_loading = false;
    SiralamayiBirak(GridKurDeger); // the new row stands at the bottom, out of any order
    alisaYaz(m_kur->rowCount() - 1);
}

void TFormDoviz::alisaYaz(int row)
{
    const QModelIndex alis = m_kur->index(row, kAlisCol);
    // Focus comes first, so the editor opened on the buying cell receives the keys.
    GridKurDeger->setFocus();
    GridKurDeger->setCurrentIndex(alis);
    GridKurDeger->scrollTo(alis);
    GridKurDeger->edit(alis);
}

void TFormDoviz::kurSil()
{
    const int row = GridKurDeger->currentIndex().row();
    // Only Yes deletes; No and Cancel leave everything as it is.
    if (row < 0 || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    const QDateTime old = m_kur->item(row, kTarihCol)->data(kOldMomentRole).toDateTime();
    // A row that was never stored has nothing in the table; either way, the reload below removes
    // it from the list.
    if (old.isValid())
        KurDegerSil(m_ctx, m_ctx.Database1, m_rowsOf, old);
    loadRates();
}

void TFormDoviz::BtnSecClick()
{
    // When a row is dropped the window stays open, so the user sees the warning and picks again
    // instead of getting a rate from the dropped row.
    if (dropUnfinishedRow())
        return;
    const int row = GridKurDeger->currentIndex().row();
    // Takes the current row's selling rate. No row or an empty cell gives 0, which DovizKuruSec
    // turns into 1.0.
    DovizKuruTL = row < 0 ? 0.0 : rateValue(m_kur->item(row, kSatisCol)).toDouble();
    accept();
}

void TFormDoviz::BitBtn1Click()
{
    dropUnfinishedRow();
    reject();
}

void TFormDoviz::btnKurIndirClick()
{
    // The button is disabled while the fetch runs, so a second click cannot start another fetch.
    btnKurIndir->setEnabled(false);
    Guard([this] {
        dropUnfinishedRow();
        TcmbKurlariAl(m_ctx.Database1, QDate::currentDate());
        // Reloaded so that the current currency shows any rates just stored.
        loadRates();
    });
    btnKurIndir->setEnabled(true);
}

void TFormDoviz::BtnStkFytClick()
{
    BtnStkFyt->setEnabled(false);
    Guard([this] {
        KurFiyatlarinaGoreStokGuncelle(m_ctx.Database1, DateEditGun->date(), CheckBoxAlKur->isChecked());
    });
    // Re-enabled only if a routine is still installed.
    BtnStkFyt->setEnabled(StokFiyatGuncelleyiciVar());
}

void TFormDoviz::searchKey(int key, const QString& text)
{
    if (key == Qt::Key_Escape || key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left
        || key == Qt::Key_Right) {
        // Navigation keys end the search, and Backspace takes back one character.
        aranan.clear();
    } else if (key == Qt::Key_Backspace) {
        aranan.chop(1);
    } else if (!text.isEmpty() && text.at(0).isPrint()) {
        aranan += text;
        // Past 36 characters the search starts over.
        if (aranan.size() > 36)
            aranan.clear();
        // Nearest code: the first not below the text; a code that does not
        // begin with it drops the character again.
        int found = -1;
        for (int r = 0; r < m_doviz->rowCount(); ++r)
            if (m_doviz->item(r, 0)->text().compare(aranan, Qt::CaseInsensitive) >= 0) {
                found = r;
                break;
            }
        // With codes EUR, GBP and USD, typing G selects GBP. A following X searches for GX and
        // reaches USD, which does not begin with GX, so the X is dropped and the search stays at
        // G.
        if (found < 0 || !m_doviz->item(found, 0)->text().startsWith(aranan, Qt::CaseInsensitive)) {
            aranan.chop(1);
        } else {
            GridDoviz->setCurrentIndex(m_doviz->index(found, 0));
        }
    }
    LabelAranan->setText(QStringLiteral("Aranan : ") + aranan);
    LabelAranan->setVisible(!aranan.isEmpty());
}

bool TFormDoviz::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Opened to pick, Enter on a currency picks its current rate, as "&Seç" does.
        if (o == GridDoviz && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !BtnSec->isHidden()) {
            Guard([this] { BtnSecClick(); });
            return true;
        }
        if (o == GridDoviz) {
            searchKey(k->key(), k->text());
            // Only the search's own keys stop here; the arrows, Home, End,
            // the page keys and Tab keep their list meaning.
            const int key = k->key();
            // Up and Down clear the search but are not consumed, so they still move the cursor.
            return key == Qt::Key_Escape || key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Backspace
                || (!k->text().isEmpty() && k->text().at(0).isPrint());
        }
        if (o == GridKurDeger && k->key() == Qt::Key_Insert) {
            Guard([this] { yeniKur(); });
            return true;
        }
        // Delete removes the current row only while the grid itself has focus.
        if (o == GridKurDeger && k->key() == Qt::Key_Delete && GridKurDeger->hasFocus()) {
            Guard([this] { kurSil(); });
            return true;
        }
        // Enter posts the cell (the editor has committed it by now) and
        // goes no further: it never reaches a button of the form.
        if (o == GridKurDeger && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

double DovizKuruSec(const SessionContext& ctx, const QString& code)
{
    // The window keeps the session it was made with: after a change of
    // company, server or user it would show the old company's rates.
    if (FormDoviz && !SameSession(FormDoviz->session(), ctx))
        delete FormDoviz.data();
    if (!FormDoviz)
        FormDoviz = new TFormDoviz(ctx, QApplication::activeWindow());
    // With the Seç button shown, showRates looks for the given code and its nearest rate.
    FormDoviz->BtnSec->setVisible(true);
    FormDoviz->aranan = code;
    FormDoviz->DovizKuruTL = 0;
    // Cancel, Esc or Kapat answer -1.
    if (FormDoviz->exec() != QDialog::Accepted)
        return -1;
    // A picked rate of 0, from no row or an empty selling rate, answers 1.0. The window stays
    // alive for the next call.
    return FormDoviz->DovizKuruTL == 0 ? 1.0 : FormDoviz->DovizKuruTL;
}

} // namespace tornaly
