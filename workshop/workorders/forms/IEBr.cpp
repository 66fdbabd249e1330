/*
 * Shows the workshop's work-order list and the smaller windows it opens: a browser of work-order
 * types, a vehicle's past work orders with their lines, all parts and labour a vehicle used, a
 * parts-warranty check and a printable parts-order suggestion list. The list window copies its
 * filter widgets into an IEBrFiltre, lets IEBrSorgu build the bound statement, and remembers the
 * last filter applied, so that a re-sort or a refresh never applies half-typed filters. Enter,
 * Ctrl+C, F5 and F6 are routed through the event filter and shortcuts. The history and
 * parts-and-labour windows can be kept one per program in QPointer statics and reloaded with a new
 * chassis instead of opened again.
 */
#include "workshop/workorders/forms/IEBr.h"
#include "sql/TutarAlanlari.h"
#include "report/ReportEngine.h"
#include "report/RaporCikti.h"
#include "report/ListReport.h"
#include "controls/Siralama.h"
#include "controls/SurukleTasi.h"
#include "controls/TarihEdit.h"
#include "controls/YatayKaydirma.h"
#include "dm/LookupLists.h"
#include "guard/FormGuard.h"

#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"
#include "history/ChLogBr.h"
#include "workshop/vehicles/RecordIo.h"
#include "accounts/cards/BrCari.h"
#include "accounts/codes/CariGrupBr.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/ui/ListeModeli.h"
#include "mainwindow/Targets.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QAction>
#include <QKeyEvent>
#include <QApplication>
#include <QGroupBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QToolButton>
#include "mainwindow/EntryPoints.h"

#include <QVBoxLayout>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QStyledItemDelegate>

namespace tornaly::workshop {

namespace {
// Every row value is read through this, so padded text columns compare equal to the bare letters
// and numbers used below (for example KAPANDI == "E").
QString t(const QVariant& v) { return v.toString().trimmed(); }
// The work plan of a work order; the command stays off until the plan registers.
const QString kIsPlanGir = QString::fromLatin1(entry::IsPlanGir);

// In the order of the list's statement; the last two are read for the row
// picked and not shown.
const QStringList kListeBasliklari{
    QStringLiteral("Yıl"), QStringLiteral("İşEmriNo"), QStringLiteral("Giriş#"), QStringLiteral("İETip"),
    QStringLiteral("Giriş Tarih"), QStringLiteral("Çıkış Tarih"), QStringLiteral("Durum"), QStringLiteral("BackOrder"),
    QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"), QStringLiteral("Plaka"), QStringLiteral("Şase No"),
    QStringLiteral("Model"), QStringLiteral("Model Adı"), QStringLiteral("Trf.Çık.Trh"), QStringLiteral("Model Yılı"),
    QStringLiteral("Km"), QStringLiteral("Parça"), QStringLiteral("İşçilik"), QStringLiteral("Toplam"),
    QStringLiteral("Araç Teslim Alan"), QStringLiteral("İptal"), QStringLiteral("Atölye"), QStringLiteral("Araç Durum"),
    QStringLiteral("Motor No"), QStringLiteral("Renk")};

} // namespace

// A date box whose minimum date means "no date": the special value text is shown only while the
// date equals the minimum, and the box starts there, so it opens blank.
QDateEdit* BosTarihEdit(QWidget* parent, const char* name)
{
    auto* d = new TTarihEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    // The minimum is the empty marker; BosTarih and BosTarihSil both depend on it.
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setSpecialValueText(QStringLiteral(" "));
    d->setDate(d->minimumDate());
    return d;
}
// Any date after the minimum is a real date; the minimum itself reads as an invalid QDate, so
// 01.01.1900 can never be chosen as a real value.
QDate BosTarih(const QDateEdit* d) { return d->date() > d->minimumDate() ? d->date() : QDate(); }
void BosTarihSil(QDateEdit* d) { d->setDate(d->minimumDate()); }

// Opens a list row on the work-order card; a closed row ("E") asks first, and because No is the
// default, any answer other than Yes opens nothing.
void IsEmriKartindaAc(SessionContext& ctx, const QVariantMap& row, QWidget* parent)
{
    if (t(row.value(QStringLiteral("KAPANDI"))) == QLatin1String("E")
        && Messages().show(MsgIcon::Warning,
                           QStringLiteral("Bu İş Emri Kapalı, Değişiklik Yapamazsınız, Görmek İstiyor musunuz?"),
                           MsgYes | MsgNo, MsgNo, QStringLiteral("Uyarı!"))
               != MsgYes)
        return;
    IsEmriKartindaGoster(ctx, t(row.value(QStringLiteral("IS_EMRI_NO"))), parent);
}

// Colours the text of every cell in a row by the value of one named column of that row. The column
// is looked up by name on each paint, so it still works after the statement's columns change. A
// model that is not a BoundQueryModel, or one without the column, keeps the default colours.
void SatirRengi::initStyleOption(QStyleOptionViewItem* o, const QModelIndex& i) const
{
    QStyledItemDelegate::initStyleOption(o, i);
    const auto* m = qobject_cast<const BoundQueryModel*>(i.model());
    const int kolon = m ? m->columnOf(m_kolon) : -1;
    if (kolon < 0)
        return;
    // EditRole gives the stored value, not a caption a model may show in its place, so the colour
    // function receives the raw letter.
    const QColor c = m_renk(m->index(i.row(), kolon).data(Qt::EditRole).toString().trimmed());
    // An invalid colour from the function leaves the palette untouched.
    if (c.isValid())
        o->palette.setColor(QPalette::Text, c);
}

// Mode 2 opens as the base's mode 1 (a pick list) but with new and change turned off; mode 5 shows
// only unplanned work orders; mode 10 shows closed work orders with something left to invoice.
TFormIEBr::TFormIEBr(SessionContext& ctx, int mode, const QString& tipFiltre, QWidget* parent)
    : VehicleListBase(ctx, mode == 2 ? 1 : mode, parent, new accounts::ListeModeli), m_tipFiltre(tipFiltre)
{
    setObjectName(QStringLiteral("FormIEBr"));
    setWindowTitle(QStringLiteral("İŞ EMİRLERİ"));
    // The work order's totals read as amounts even when they are whole.
    SetTutarAlanlari(*Liste, {QStringLiteral("TOP_TUTAR"), QStringLiteral("IS_TOP_TUTAR"),
                              QStringLiteral("PAR_TOP_TUTAR")});
    // The km with its thousands separator ("15.020").
    SetSayiBicimleri(*Liste, {{QStringLiteral("KM"), QStringLiteral(",0")}});
    SetSayiAlanlari(*Liste, {QStringLiteral("BO_MIK")});
    // The footer counts the work orders and sums their three amounts.
    m_toplamlar = {{QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("Parça")},
                   {QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("İşçilik")},
                   {QStringLiteral("TOP_TUTAR"), QStringLiteral("Toplam")}};
    // kurFiltreler has to run first: faturaPaneli adds to m_filtreSatiri, which kurFiltreler
    // creates, and setFiltre and BtnFiltreleClick below read the widgets both of them build.
    kurFiltreler();
    kurKomutlar();
    faturaPaneli();
    BtnKapat->setText(QStringLiteral("Kapat"));
    BtnExcel->setText(QStringLiteral("Excel"));
    // The state reads as words; the row keeps its letter.
    static_cast<accounts::ListeModeli*>(Liste)->setKodBasligi(QStringLiteral("KAPANDI"), [](const QVariant& v) {
        // "E" reads "Kapalı", "H" reads "Açık", and any other letter is shown unchanged.
        const QString harf = v.toString().trimmed();
        return harf == QLatin1String("E")   ? QStringLiteral("Kapalı")
               : harf == QLatin1String("H") ? QStringLiteral("Açık")
                                            : harf;
    });
    // Damage work orders are drawn in red, warranty ones in green.
    Grid->setItemDelegate(new SatirRengi(QStringLiteral("IE_TIP"), [](const QString& tip) {
        // An IE_TIP of "H" gives red, "G" dark green, and anything else an invalid colour, which
        // SatirRengi leaves at the default.
        return tip == QLatin1String("H") ? QColor(Qt::red) : tip == QLatin1String("G") ? QColor(Qt::darkGreen) : QColor();
    }, Grid));

    const QString hak = m_ctx.AktifKullanici.isemri;
    // New and change need both the user's work-order right letter and a mode other than 2; delete
    // depends only on the right.
    BtnYeni->setEnabled(mode != 2 && IsEmriYeniHakki(hak));
    BtnDuzenle->setEnabled(mode != 2 && IsEmriDegistirHakki(hak));
    BtnSil->setEnabled(IsEmriSilHakki(hak));
    // The pick button exists only in the pick modes 1, 2 and 10.
    BtnSec->setVisible(mode == 1 || mode == 2 || mode == 10);
    BtnSec->setEnabled(mode != 5);

    // Opening filters of each mode.
    IEBrFiltre f;
    // The list opens on the working year's work orders; the year goes through the same typed-year
    // field the user edits.
    f.yil = m_ctx.CalismaYili;
    if (mode == 5)
        f.plan = IEBrFiltre::Plan::Hayir;
    if (mode == 10) {
        // The invoicing chooser offers closed work orders with something left to invoice.
        f.durum = IEBrFiltre::Durum::Kapali;
        f.fatura = IEBrFiltre::Fatura::Kesilmemis;
    }
    // A caller's type filter ticks only that type in the type menu; a letter not in ISEMRITIP
    // ticks nothing, which then means every type.
    if (!tipFiltre.isEmpty())
        f.tipler = {tipFiltre};
    // The opening filter is written into the widgets and read back by BtnFiltreleClick, so the
    // first list always matches what the panel shows. CbSira is not set by setFiltre and stays on
    // its first order.
    setFiltre(f);
    BtnFiltreleClick();
    EdAraNo->setFocus();
    resize(1360, 680);
}

// Lays the panel out as label-and-field pairs in column pairs: searches in 0–1, filters in 2–3,
// date ranges in 4–5, combos in 6–7, check boxes and the filter buttons in 8, workshop and vehicle
// state in 9–10.
void TFormIEBr::kurFiltreler()
{
    auto* grid = new QGridLayout;
    auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    EdAraNo = edit("EdAraNo");
    EdAraCari = edit("EdAraCari");
    EdAraPlaka = edit("EdAraPlaka");
    DtAraGiris = BosTarihEdit(this, "DtAraGiris");
    EdFiltCari = edit("EdFiltCari");
    EdFiltYil = edit("EdFiltYil");
    EdFiltPlaka = edit("EdFiltPlaka");
    // Wide enough for what each holds: a work-order number, a plate, an
    // account code, a four-digit year.
    const QFontMetrics fm(font());
    // Each box is sized to its sample text plus 16 pixels for the frame and margins.
    for (auto [e, sample] : {std::pair{EdAraNo, "IS000000"}, std::pair{EdAraPlaka, "34 ABC 1234"},
                             std::pair{EdAraCari, "120.000.000"}, std::pair{EdFiltCari, "120.000.000"},
                             std::pair{EdFiltYil, "20000"}})
        e->setMinimumWidth(fm.horizontalAdvance(QString::fromLatin1(sample)) + 16);
    auto combo = [this](const char* name, const QStringList& items) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        return c;
    };
    // The item order of these four combos must match the enums IEBrFiltre::Durum, Fatura, Plan and
    // Sira, because filtre() and setFiltre() convert plain indexes to and from them. Reordering
    // items without the enum silently changes the filter.
    CbDurum = combo("CbDurum", {QStringLiteral("Açık"), QStringLiteral("Kapalı"), QStringLiteral("Tümü")});
    CbFatura = combo("CbFatura", {QStringLiteral("Tümü"), QStringLiteral("Fat.Kesilmiş"), QStringLiteral("Fat.Kesilmemiş")});
    CbPlan = combo("CbPlan", {QStringLiteral("Tümü"), QStringLiteral("Evet"), QStringLiteral("Hayır")});
    CbSira = combo("CbSira", {QStringLiteral("İ.E.No"), QStringLiteral("Cari Kod"), QStringLiteral("Grş.Trh.i"),
                              QStringLiteral("Çkş.Trh.i"), QStringLiteral("Plaka"), QStringLiteral("Şase No")});
    // The types are a multiple choice: a tool button whose menu holds one checkable action per
    // type, with the type letter in the action's data.
    CbTip = new QToolButton(this);
    CbTip->setObjectName(QStringLiteral("CbTip"));
    CbTip->setPopupMode(QToolButton::InstantPopup);
    auto* tipMenu = new QMenu(CbTip);
    // The type menu is filled once, when the window is built, in type order; a type added later
    // appears only in a window opened later.
    Query q(m_db, QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP ORDER BY ISEMRI_TIP"));
    q.exec();
    while (q.next()) {
        QAction* a = tipMenu->addAction(q.str(QStringLiteral("ISEMRI_TIP")) + QStringLiteral(" - ")
                                        + q.str(QStringLiteral("ISEMRI_TIP_ADI")));
        a->setData(q.str(QStringLiteral("ISEMRI_TIP")));
        a->setCheckable(true);
        // Each tick rewrites the button's text; nothing is listed again until Filtrele.
        connect(a, &QAction::toggled, this, Guarded([this] { tipYazisi(); }));
    }
    CbTip->setMenu(tipMenu);
    tipYazisi();
    Chk15Gun = new QCheckBox(QStringLiteral("15 İşgününü geçen açık iş emrileri"), this);
    Chk15Gun->setObjectName(QStringLiteral("Chk15Gun"));
    ChkBackOrder = new QCheckBox(QStringLiteral("BackOrder Olan"), this);
    ChkBackOrder->setObjectName(QStringLiteral("ChkBackOrder"));
    DtGirisBas = BosTarihEdit(this, "DtGirisBas");
    DtGirisSon = BosTarihEdit(this, "DtGirisSon");
    DtCikisBas = BosTarihEdit(this, "DtCikisBas");
    DtCikisSon = BosTarihEdit(this, "DtCikisSon");
    // `add` captures c by reference, so each call places its label and widget in columns c and c+1
    // of whatever column pair c names at that moment.
    int c = 0;
    auto add = [&](const QString& label, QWidget* w, int row) {
        auto* l = new QLabel(label, this);
        l->setBuddy(w);
        grid->addWidget(l, row, c);
        grid->addWidget(w, row, c + 1);
    };
    add(QStringLiteral("Aranan I.E. &No"), EdAraNo, 0);
    // The customer searches take a picked code too ("Cari  Seç Ctrl-C").
    const auto cariSecli = [this](QLineEdit* alan, const char* ad) {
        auto* satir = new QHBoxLayout;
        satir->setContentsMargins(0, 0, 0, 0);
        auto* b = new QPushButton(QStringLiteral("..."), this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setToolTip(QStringLiteral("Cari  Seç Ctrl-C"));
        b->setAutoDefault(false);
        b->setMaximumWidth(28);
        satir->addWidget(alan, 1);
        satir->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded([this, alan] { cariSecIle(alan); }));
        auto* w = new QWidget(this);
        w->setLayout(satir);
        return w;
    };
    add(QStringLiteral("Aranan C&ari Kod"), cariSecli(EdAraCari, "BtnAraCariSec"), 1);
    add(QStringLiteral("Aranan &Plaka"), EdAraPlaka, 2);
    add(QStringLiteral("Aranan Giriş &Tarih"), DtAraGiris, 3);
    c = 2;
    add(QStringLiteral("Cari Kod"), cariSecli(EdFiltCari, "BtnFiltCariSec"), 0);
    add(QStringLiteral("İ.E.Yılı"), EdFiltYil, 1);
    add(QStringLiteral("Plaka"), EdFiltPlaka, 2);
    add(QStringLiteral("İş Emri Tip"), CbTip, 3);
    c = 4;
    add(QStringLiteral("Giriş Tarih Aralığı"), DtGirisBas, 0);
    add(QString(), DtGirisSon, 1);
    add(QStringLiteral("Çıkış Tarih Aralığı"), DtCikisBas, 2);
    add(QString(), DtCikisSon, 3);
    c = 6;
    add(QStringLiteral("Durum"), CbDurum, 0);
    add(QStringLiteral("Fatura Durum"), CbFatura, 1);
    add(QStringLiteral("İş Planlaması Yapılmış"), CbPlan, 2);
    add(QStringLiteral("Sıralama Değiş"), CbSira, 3);
    grid->addWidget(Chk15Gun, 0, 8);
    grid->addWidget(ChkBackOrder, 1, 8);
    // The workshop and the vehicle's state, by their letters; blank: all.
    const auto harfler = [this](const char* name, const TLookupList& liste) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(name));
        c->addItem(QString(), QString());
        for (const auto& [harf, ad] : liste)
            c->addItem(ad, harf);
        return c;
    };
    CbAtolye = harfler("CbAtolye", RepAtolye(m_ctx));
    CbAracDurum = harfler("CbAracDurum", RepIsemriDurum());
    c = 9;
    add(QStringLiteral("Atölye"), CbAtolye, 0);
    add(QStringLiteral("Durum"), CbAracDurum, 1);
    // Offered on the panel as it always was; it narrows nothing.
    auto* garanti = new QCheckBox(QStringLiteral("Garanti Dahilinde"), this);
    garanti->setObjectName(QStringLiteral("ChkGarantiDahilinde"));
    grid->addWidget(garanti, 2, 9, 1, 2);
    BtnFiltrele = new QPushButton(QStringLiteral("Filtrele F6"), this);
    BtnFiltrele->setObjectName(QStringLiteral("BtnFiltrele"));
    BtnFiltKaldir = new QPushButton(QStringLiteral("&Filt.Kaldır F5"), this);
    BtnFiltKaldir->setObjectName(QStringLiteral("BtnFiltKaldir"));
    grid->addWidget(BtnFiltrele, 2, 8);
    grid->addWidget(BtnFiltKaldir, 3, 8);
    // The filters and the status panel scroll sideways on a small screen.
    m_filtreSatiri = new QHBoxLayout;
    m_filtreSatiri->addLayout(grid);

    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormIEBr::BtnFiltreleClick));
    connect(BtnFiltKaldir, &QPushButton::clicked, this, Guarded(this, &TFormIEBr::BtnFiltKaldirClick));
    // F6 and F5 act at once, from whichever field has the cursor.
    const auto tus = [this](Qt::Key k, const char* ad, void (TFormIEBr::*komut)()) {
        auto* kisayol = new QShortcut(QKeySequence(k), this);
        kisayol->setObjectName(QLatin1String(ad));
        connect(kisayol, &QShortcut::activated, this, Guarded(this, komut));
    };
    tus(Qt::Key_F6, "TusFiltrele", &TFormIEBr::BtnFiltreleClick);
    tus(Qt::Key_F5, "TusFiltKaldir", &TFormIEBr::BtnFiltKaldirClick);
    connect(CbSira, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormIEBr::SiralamaDegisti));
    // The number search runs the typed text through IsEmriNoFromSearch, so a scanned "I" + number
    // finds the plain number.
    connect(EdAraNo, &QLineEdit::textEdited, this,
            Guarded([this](const QString& s) { locate(QStringLiteral("IS_EMRI_NO"), IsEmriNoFromSearch(s)); }));
    connect(EdAraCari, &QLineEdit::textEdited, this,
            Guarded([this](const QString& s) { locate(QStringLiteral("CARI_KOD"), s); }));
    connect(EdAraPlaka, &QLineEdit::textEdited, this, Guarded([this](const QString& s) { locate(QStringLiteral("PLAKA_NO"), s); }));
    connect(DtAraGiris, &QDateEdit::dateChanged, this, Guarded(this, &TFormIEBr::DtAraGirisChange));
    // The date fields' own text boxes hear Ctrl+C as well (see eventFilter).
    for (QDateEdit* d : {DtAraGiris, DtGirisBas, DtGirisSon, DtCikisBas, DtCikisSon})
        if (auto* e = d->findChild<QLineEdit*>())
            e->installEventFilter(this);
    // Up and Down in the searches move through the list.
    for (QWidget* w : std::initializer_list<QWidget*>{EdAraNo, EdAraCari, EdAraPlaka, DtAraGiris})
        accounts::OklarListeyiGezer(w, Grid);
}

// Opened to pick, Enter in a search box picks the row the search found (the
// searches find as the user types); in a filter box the first Enter applies
// the filters and Enter again, nothing typed since, goes to the list (where
// Enter picks). Ctrl+C in any field picks a customer: from a search field
// into the customer search, from a filter field into the customer filter
// (the field's own copy on the key comes after).
bool TFormIEBr::eventFilter(QObject* o, QEvent* e)
{
    // Ctrl+C is taken only from a text or spin box inside this window other than the grid.
    // Returning true stops any other handling of that key press.
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        if (k == Qt::Key_C && static_cast<QKeyEvent*>(e)->modifiers() == Qt::ControlModifier && o != Grid
            && o->isWidgetType() && isAncestorOf(static_cast<QWidget*>(o))
            && (qobject_cast<QLineEdit*>(o) || qobject_cast<QAbstractSpinBox*>(o))) {
            auto* w = static_cast<QWidget*>(o);
            // DtAraGiris->isAncestorOf catches the date search's inner line edit, which is the
            // object that actually receives the key.
            const bool aramada =
                w == EdAraNo || w == EdAraCari || w == EdAraPlaka || w == DtAraGiris || DtAraGiris->isAncestorOf(w);
            QLineEdit* hedef = aramada ? EdAraCari : EdFiltCari;
            Guard([this, hedef] { cariSecIle(hedef); });
            return true;
        }
        auto* kutu = qobject_cast<QLineEdit*>(o);
        const bool arama = kutu == EdAraNo || kutu == EdAraCari || kutu == EdAraPlaka;
        const bool filt = kutu == EdFiltCari || kutu == EdFiltYil || kutu == EdFiltPlaka;
        if ((k == Qt::Key_Return || k == Qt::Key_Enter) && (arama || filt)) {
            // A row is pickable only while the pick button is visible and enabled and the grid has
            // a current row.
            const bool secilir = !BtnSec->isHidden() && BtnSec->isEnabled() && Grid->currentIndex().isValid();
            // Enter in a search box is always consumed; it picks only when a row is pickable and
            // otherwise does nothing.
            if (arama) {
                if (secilir)
                    Guard([this] { BtnSecClick(); });
                return true;
            }
            // Example: typing "34" in the plate filter and pressing Enter lists; a second Enter,
            // text still "34", moves to the grid; changing it to "34A" makes the next Enter list
            // again.
            if (kutu == m_sonFiltKutu && kutu->text() == m_sonFiltMetin) {
                Grid->setFocus();
                return true;
            }
            Guard([this] { BtnFiltreleClick(); });
            // The box and its text are remembered after the list was run, so that the next Enter
            // can tell whether anything was typed since.
            m_sonFiltKutu = kutu;
            m_sonFiltMetin = kutu->text();
            return true;
        }
    }
    return VehicleListBase::eventFilter(o, e);
}

// A picked account code into the customer search (which then finds its first
// row) or into the customer filter.
void TFormIEBr::cariSecIle(QLineEdit* alan)
{
    // An empty code means the pick was given up, and the field then stays as it was.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    alan->setText(kod);
    // Only the customer search finds at once; a code put in the customer filter waits for
    // Filtrele.
    if (alan == EdAraCari)
        locate(QStringLiteral("CARI_KOD"), kod);
}

// The commands beside the list; those of windows not in the program yet stay
// disabled until their opener is registered.
void TFormIEBr::kurKomutlar()
{
    // Every button added here runs its slot inside Guarded.
    auto* row = new QHBoxLayout;
    auto btn = [&](QPushButton*& b, const char* name, const QString& text, void (TFormIEBr::*slot)()) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    };
    btn(BtnGecmis, "BtnGecmis", QStringLiteral("Ara&cın İş Emirleri"), &TFormIEBr::BtnGecmisClick);
    btn(BtnAracPrcIsc, "BtnAracPrcIsc", QStringLiteral("Araç Parça.İşç."), &TFormIEBr::BtnAracPrcIscClick);
    btn(BtnYedekParca, "BtnYedekParca", QStringLiteral("Yedek Parça"), &TFormIEBr::BtnYedekParcaClick);
    btn(BtnIEKapama, "BtnIEKapama", QStringLiteral("İE Kapama"), &TFormIEBr::BtnIEKapamaClick);
    btn(BtnSipOneri, "BtnSipOneri", QStringLiteral("Y.P.Sip.Öneri"), &TFormIEBr::BtnSipOneriClick);
    btn(BtnKayitGecmisi, "BtnKayitGecmisi", QStringLiteral("Kayıt Geçmişi"), &TFormIEBr::BtnKayitGecmisiClick);
    btn(BtnIsPlan, "BtnIsPlan", QStringLiteral("İş Planlaması"), &TFormIEBr::BtnIsPlanClick);
    row->addStretch(1);
    // A row of their own under the filters, always in sight.
    if (auto* ana = qobject_cast<QBoxLayout*>(layout()))
        ana->insertLayout(ana->indexOf(SearchRow) + 1, row);
    // The number search by barcode; F5 stays with "&Filt.Kaldır F5".
    ActBarkodlaAra = new QAction(QStringLiteral("Barkodla Ara"), this);
    ActBarkodlaAra->setObjectName(QStringLiteral("ActBarkodlaAra"));
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    Grid->addAction(ActBarkodlaAra);
    connect(ActBarkodlaAra, &QAction::triggered, this, Guarded(this, &TFormIEBr::BarkodlaAraClick));
    // Enabled only while the work-plan window is registered and the list has at least one row; it
    // is checked again whenever either of these can change.
    auto durum = [this] { BtnIsPlan->setEnabled(Targets().isRegistered(kIsPlanGir) && Liste->rowCount() > 0); };
    connect(&Targets(), &TargetRegistry::changed, this, Guarded(durum));
    connect(Liste, &QAbstractItemModel::modelReset, this, Guarded(durum));
    // The first page comes with the reset, later pages as rows added.
    connect(Liste, &QAbstractItemModel::rowsInserted, this, Guarded(durum));
}

// Builds a hidden 3×2 panel of caption-and-count pairs: rows for customer, insurance expertise and
// warranty, columns for the work order's codes (İş) and the invoiced codes (Ft). Captions sit in
// column c*2, values in c*2+1. listele decides when the panel is visible, and satirGuncelle fills
// it on every move of the current row.
void TFormIEBr::faturaPaneli()
{
    PnlFatura = new QGroupBox(QStringLiteral("İş Emri Kalem/Fatura Edilen Kalem Adetleri"), this);
    PnlFatura->setObjectName(QStringLiteral("PnlFatura"));
    auto* g = new QGridLayout(PnlFatura);
    auto hucre = [&](QLabel*& l, const char* name, const QString& baslik, int r, int c) {
        g->addWidget(new QLabel(baslik, PnlFatura), r, c * 2);
        l = new QLabel(QStringLiteral("0"), PnlFatura);
        l->setObjectName(QString::fromLatin1(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setMinimumWidth(32);
        g->addWidget(l, r, c * 2 + 1);
    };
    hucre(LblMusIs, "LblMusIs", QStringLiteral("Müş.İş"), 0, 0);
    hucre(LblMusFt, "LblMusFt", QStringLiteral("Müş.Ft."), 0, 1);
    hucre(LblHsrIs, "LblHsrIs", QStringLiteral("Hsr.İş."), 1, 0);
    hucre(LblHsrFt, "LblHsrFt", QStringLiteral("Hsr.Ft."), 1, 1);
    hucre(LblGrnIs, "LblGrnIs", QStringLiteral("Grn.İş."), 2, 0);
    hucre(LblGrnFt, "LblGrnFt", QStringLiteral("Grn.Ft."), 2, 1);
    m_filtreSatiri->addWidget(PnlFatura);
    m_filtreSatiri->addStretch(1);
    // The scroller takes the whole filter row, counts panel included, into the search row, so
    // filters and panel scroll together.
    SearchRow->addWidget(new TYatayKaydirma(m_filtreSatiri, this));
    PnlFatura->hide();
    SurukleTasinir(PnlFatura);
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded(this, &TFormIEBr::satirGuncelle));
}

void TFormIEBr::satirGuncelle()
{
    // While the panel is hidden no count query is run, so moving through the list costs nothing
    // extra.
    if (!PnlFatura->isVisibleTo(this))
        return;
    const FaturaKalemAdetleri a = IEFaturaKalemAdetleri(m_db, t(currentRow().value(QStringLiteral("IS_EMRI_NO"))));
    LblMusIs->setNum(a.musIs);
    LblMusFt->setNum(a.musFt);
    LblHsrIs->setNum(a.hsrIs);
    LblHsrFt->setNum(a.hsrFt);
    LblGrnIs->setNum(a.grnIs);
    LblGrnFt->setNum(a.grnFt);
}

// Returns the letters of the ticked types in menu order; an empty list means every type, as
// IEBrFiltre::tipler reads it.
QStringList TFormIEBr::seciliTipler() const
{
    QStringList out;
    for (QAction* a : CbTip->menu()->actions())
        if (a->isChecked())
            out << a->data().toString();
    return out;
}

// Ticks exactly the given letters; letters with no menu entry are ignored.
void TFormIEBr::tipleriSec(const QStringList& tipler)
{
    for (QAction* a : CbTip->menu()->actions())
        a->setChecked(tipler.contains(a->data().toString()));
    tipYazisi();
}

void TFormIEBr::tipYazisi()
{
    const QStringList s = seciliTipler();
    // Example: "H" and "G" ticked gives "H,G"; nothing ticked gives "Tümü".
    CbTip->setText(s.isEmpty() ? QStringLiteral("Tümü") : s.join(QLatin1Char(',')));
}

// Reads the panel into a filter. The year is the typed text, checked later by IEBrSorgu, while
// calismaYili comes from the session; blank date boxes give invalid dates.
IEBrFiltre TFormIEBr::filtre() const
{
    IEBrFiltre f;
    f.onbesGun = Chk15Gun->isChecked();
    f.cariKod = EdFiltCari->text();
    f.yil = EdFiltYil->text();
    f.plaka = EdFiltPlaka->text();
    f.girisBas = BosTarih(DtGirisBas);
    f.girisSon = BosTarih(DtGirisSon);
    f.cikisBas = BosTarih(DtCikisBas);
    f.cikisSon = BosTarih(DtCikisSon);
    f.durum = static_cast<IEBrFiltre::Durum>(CbDurum->currentIndex());
    f.tipler = seciliTipler();
    f.backOrder = ChkBackOrder->isChecked();
    f.plan = static_cast<IEBrFiltre::Plan>(CbPlan->currentIndex());
    f.fatura = static_cast<IEBrFiltre::Fatura>(CbFatura->currentIndex());
    f.calismaYili = m_ctx.CalismaYili.toInt();
    f.sira = static_cast<IEBrFiltre::Sira>(CbSira->currentIndex());
    f.atolye = CbAtolye->currentData().toString();
    f.aracDurum = CbAracDurum->currentData().toString();
    return f;
}

// Writes a filter into the panel; an invalid date leaves its box blank, and a workshop or state
// letter not in its combo falls back to the blank "all" item through qMax(0, -1).
void TFormIEBr::setFiltre(const IEBrFiltre& f)
{
    Chk15Gun->setChecked(f.onbesGun);
    EdFiltCari->setText(f.cariKod);
    EdFiltYil->setText(f.yil);
    EdFiltPlaka->setText(f.plaka);
    DtGirisBas->setDate(f.girisBas.isValid() ? f.girisBas : DtGirisBas->minimumDate());
    DtGirisSon->setDate(f.girisSon.isValid() ? f.girisSon : DtGirisSon->minimumDate());
    DtCikisBas->setDate(f.cikisBas.isValid() ? f.cikisBas : DtCikisBas->minimumDate());
    DtCikisSon->setDate(f.cikisSon.isValid() ? f.cikisSon : DtCikisSon->minimumDate());
    CbDurum->setCurrentIndex(int(f.durum));
    CbFatura->setCurrentIndex(int(f.fatura));
    CbPlan->setCurrentIndex(int(f.plan));
    tipleriSec(f.tipler);
    ChkBackOrder->setChecked(f.backOrder);
    CbAtolye->setCurrentIndex(qMax(0, CbAtolye->findData(f.atolye)));
    CbAracDurum->setCurrentIndex(qMax(0, CbAracDurum->findData(f.aracDurum)));
}

void TFormIEBr::BtnFiltreleClick() { listele(filtre()); }

// "Sıralama Değiş" changes only the order of the list shown: filters typed
// and not yet applied stay unapplied.
void TFormIEBr::SiralamaDegisti()
{
    // Only the order changes: the last applied filter is reused if there is one, and only the
    // panel's own filter when nothing has been listed yet.
    IEBrFiltre f = m_uygulanan ? *m_uygulanan : filtre();
    f.sira = static_cast<IEBrFiltre::Sira>(CbSira->currentIndex());
    listele(f);
}

void TFormIEBr::listele(const IEBrFiltre& f)
{
    Sorgu s;
    // IEBrSorgu runs before anything is remembered or listed, so a refused year (IslemReddi)
    // leaves both the previous filter and the list as they were.
    IEBrSorgu(m_db, f, s);
    m_uygulanan = f;
    // With the 15-working-day check only open work orders come back, and the state combo is set to
    // "Açık" to match. The statement is already built, so this changes only the panel.
    if (f.onbesGun)
        CbDurum->setCurrentIndex(0);
    // The counts panel goes with the invoice filter, except while invoicing.
    PnlFatura->setVisible(f.fatura != IEBrFiltre::Fatura::Tumu && mode() != 10);
    runList(s.statement, s.binds, kListeBasliklari);
    // Motor number and colour come with every row for BtnSecClick and are hidden by name, whatever
    // their position.
    for (const QString& gizli : {QStringLiteral("MOTOR_NO"), QStringLiteral("RENK_KOD")})
        if (const int k = Liste->columnOf(gizli); k >= 0)
            Grid->setColumnHidden(k, true);
    satirGuncelle();
}

// Clears customer, plate, dates, invoice, plan and the 15-day check, and sets the state to "Tümü".
// The year, types, back-order, workshop, vehicle state and order stay as they are, and nothing is
// listed until Filtrele.
void TFormIEBr::BtnFiltKaldirClick()
{
    EdFiltCari->clear();
    EdFiltPlaka->clear();
    DtGirisBas->setDate(DtGirisBas->minimumDate());
    DtGirisSon->setDate(DtGirisSon->minimumDate());
    BosTarihSil(DtCikisBas);
    BosTarihSil(DtCikisSon);
    CbDurum->setCurrentIndex(2);
    CbFatura->setCurrentIndex(0);
    CbPlan->setCurrentIndex(0);
    Chk15Gun->setChecked(false);
}

void TFormIEBr::BtnYeniClick()
{
    // The enabled state carries both the right and the mode, so it is checked again for calls that
    // do not come through the button.
    if (!BtnYeni->isEnabled())
        return;
    PaylasilanIsEmriKarti(m_ctx, this);
}

void TFormIEBr::BtnDuzenleClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !BtnDuzenle->isEnabled())
        return;
    IsEmriKartindaAc(m_ctx, row, this);
}

void TFormIEBr::BtnSilClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty() || !BtnSil->isEnabled())
        return;
    // The delete right, the "Kayıt Silinsin mi?" question and the refusals are all handled by
    // IsEmriSil; the list is refreshed only when it returns true.
    if (IsEmriSil(m_ctx, m_db, t(row.value(QStringLiteral("IS_EMRI_NO"))),
                  IsEmriSilSorusu()))
        yenile();
}

void TFormIEBr::BtnSecClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // A work order from a year other than the working year asks first; No is the default, and any
    // answer other than Yes keeps the window open.
    if (row.value(QStringLiteral("FYILI")).toInt() != m_ctx.CalismaYili.toInt()
        && Messages().show(MsgIcon::Warning,
                           QStringLiteral("Dikkat İşemrinin  Yılı Farklı Yine de İşlem Yapmak İstiyor musunuz?"),
                           MsgYes | MsgNo, MsgNo, {})
               != MsgYes)
        return;
    // Starts from a blank TypeIsEmri, so fields not set below keep their defaults, and then copies
    // the row's values into it.
    m_secilen = TypeIsEmri();
    m_secilen.IsEmriNo = t(row.value(QStringLiteral("IS_EMRI_NO")));
    m_secilen.IsEmriTip = t(row.value(QStringLiteral("IE_TIP")));
    m_secilen.CariKod = t(row.value(QStringLiteral("CARI_KOD")));
    m_secilen.PlakaNo = t(row.value(QStringLiteral("PLAKA_NO")));
    m_secilen.SasiNo = t(row.value(QStringLiteral("SASI_NO")));
    m_secilen.MotorNo = t(row.value(QStringLiteral("MOTOR_NO")));
    m_secilen.Model = t(row.value(QStringLiteral("ARAC_TIP")));
    m_secilen.Kapandi = t(row.value(QStringLiteral("KAPANDI")));
    // The year is narrowed to 16 bits, which holds any four-digit year.
    m_secilen.FYili = qint16(row.value(QStringLiteral("FYILI")).toInt());
    m_secilen.KM = row.value(QStringLiteral("KM")).toDouble();
    // The number becomes the window's result and accept() ends RunModal with Accepted, which is
    // how IsemriSec returns secilen().
    m_result = m_secilen.IsEmriNo;
    accept();
}

void TFormIEBr::BtnGecmisClick()
{
    const QVariantMap row = currentRow();
    // Goes through the shared history window, which warns itself when the row has no chassis.
    if (!row.isEmpty())
        ShowIEGecmisPaylasilan(m_ctx, t(row.value(QStringLiteral("SASI_NO"))), this);
}

void TFormIEBr::BtnAracPrcIscClick()
{
    const QVariantMap row = currentRow();
    if (!row.isEmpty())
        ShowIEGecmisPrcIscPaylasilan(m_ctx, t(row.value(QStringLiteral("SASI_NO"))), QString(), this);
}

// Lists again with the filters applied last: filters typed and not yet
// applied stay unapplied.
void TFormIEBr::yenile() { listele(m_uygulanan ? *m_uygulanan : filtre()); }

void TFormIEBr::yenileVeDon(const QString& isEmriNo)
{
    // After the opened window returns, the list is run again with the last applied filters and the
    // cursor goes back to the same work order.
    yenile();
    locate(QStringLiteral("IS_EMRI_NO"), isEmriNo);
}

void TFormIEBr::BtnYedekParcaClick()
{
    const QString no = t(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    if (no.isEmpty())
        return;
    YPTeslimAc(m_ctx, no, this);
    yenileVeDon(no);
}

void TFormIEBr::BtnIEKapamaClick()
{
    const QString no = t(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    if (no.isEmpty())
        return;
    DispozGoster(m_ctx, no, this);
    yenileVeDon(no);
}

void TFormIEBr::BtnSipOneriClick()
{
    const QString no = t(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    if (!no.isEmpty())
        SipOneriGoster(m_ctx, no, this);
}

void TFormIEBr::BtnKayitGecmisiClick()
{
    const QString no = t(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    if (!no.isEmpty())
        ShowChangeLog(m_ctx, QStringLiteral("ISEMRI"), no);
}

void TFormIEBr::BtnIsPlanClick()
{
    // The button is enabled only while the plan window is registered, so the target exists when
    // this runs.
    IsEmriHedefiAc(m_ctx, this, kIsPlanGir, t(currentRow().value(QStringLiteral("IS_EMRI_NO"))), 1);
}

void TFormIEBr::BarkodlaAraClick()
{
    // Emptying and focusing the number search lets a scanner's typed "I" + number reach
    // IsEmriNoFromSearch.
    EdAraNo->clear();
    EdAraNo->setFocus();
}

void TFormIEBr::DtAraGirisChange()
{
    const QDate d = BosTarih(DtAraGiris);
    const int col = Liste->columnOf(QStringLiteral("ARAC_GIRIS_TRH"));
    // A blank date, or a statement without the reception-date column, finds nothing.
    if (!d.isValid() || col < 0)
        return;
    // Every page is fetched first, so a date beyond the first page can be found; the first row
    // whose date matches becomes current.
    Liste->fetchAll();
    for (int r = 0; r < Liste->rowCount(); ++r)
        if (Query::toDate(Liste->data(Liste->index(r, col), Qt::EditRole)) == d) {
            Grid->setCurrentIndex(Liste->index(r, col));
            Grid->scrollTo(Grid->currentIndex());
            return;
        }
}

// Opens the list modally on the stack; a closed or cancelled window returns a default TypeIsEmri.
TypeIsEmri IsemriSec(SessionContext& ctx, int mode, const QString& tipFiltre, QWidget* parent)
{
    TFormIEBr f(ctx, mode, tipFiltre, parent);
    if (RunModal(f) == QDialog::Accepted)
        return f.secilen();
    return {};
}

// ---- Types --------------------------------------------------------------

TFormIsemriTipBr::TFormIsemriTipBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormIsemriTipBr"));
    setWindowTitle(QStringLiteral("İşemri Tipleri"));
    // Types cannot be added or deleted here; only the user types can be renamed.
    BtnYeni->hide();
    BtnSil->hide();
    BtnSec->setVisible(mode == 1);
    auto* legend = new QLabel(QStringLiteral("Sabit İşemri Tipi"), this);
    legend->setStyleSheet(QStringLiteral("color: grey"));
    SearchRow->addWidget(legend);
    SearchRow->addStretch(1);
    // Fixed types are drawn grey, matching the grey legend placed in the search row.
    Grid->setItemDelegate(new SatirRengi(QStringLiteral("ISEMRI_TIP"), [](const QString& tip) {
        return IsemriTipSabitMi(tip) ? QColor(Qt::gray) : QColor();
    }, Grid));
    tablo();
    resize(420, 480);
}

void TFormIsemriTipBr::tablo()
{
    runList(QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP ORDER BY ISEMRI_TIP"), {},
            {QStringLiteral("Tip"), QStringLiteral("Adı")});
}

void TFormIsemriTipBr::BtnDuzenleClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    const QString tip = t(row.value(QStringLiteral("ISEMRI_TIP")));
    if (IsemriTipSabitMi(tip)) {
        // Called only to raise the refusal: for a fixed type IsemriTipAdiDegistir throws
        // IslemReddi, and the empty name is never written.
        IsemriTipAdiDegistir(m_db, tip, QString()); // refuses
        return;
    }
    // The account groups' card, its code the type's, read only.
    accounts::TFormCarigrupSakla kart(m_ctx, tip, t(row.value(QStringLiteral("ISEMRI_TIP_ADI"))), this,
                                      [this](const QString& kod, const QString& ad) {
                                          IsemriTipAdiDegistir(m_db, kod, ad);
                                      });
    if (RunModal(kart) != QDialog::Accepted)
        return;
    tablo();
    locate(QStringLiteral("ISEMRI_TIP"), tip);
}

QString IsemriTipSec(SessionContext& ctx, const QString& baslangic, int mode, QWidget* parent)
{
    // Mode 1 picks: a modal window on the stack, opened on the starting type, returning the picked
    // type or an empty text.
    if (mode == 1) {
        TFormIsemriTipBr f(ctx, 1, parent);
        f.locate(QStringLiteral("ISEMRI_TIP"), baslangic);
        return RunModal(f) == QDialog::Accepted ? f.result() : QString();
    }
    // Any other mode is a browse only: the window is on the heap, deletes itself on close, and
    // nothing is returned.
    auto* f = new TFormIsemriTipBr(ctx, mode, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    RunModal(*f);
    return {};
}

// ---- History ------------------------------------------------------------

TFormIEGecmis::TFormIEGecmis(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent)
    : VehicleListBase(ctx, 1, parent)
{
    setObjectName(QStringLiteral("FormIEGecmis"));
    SetTutarAlanlari(*Liste, {QStringLiteral("PDI_TUTAR"), QStringLiteral("HASAR_TUTAR"),
                              QStringLiteral("ARIZA_TUTAR"), QStringLiteral("PDI_IS_TUTAR"),
                              QStringLiteral("ARZ_IS_TUTAR"), QStringLiteral("HASAR_IS_TUTAR"),
                              QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("IS_TOP_TUTAR"),
                              QStringLiteral("TOP_TUTAR")});
    SetSayiAlanlari(*Liste, {QStringLiteral("KM"), QStringLiteral("GARANTI_KALAN_PUANI"),
                             QStringLiteral("IE_GAR_HARCA_PUAN")});
    setWindowTitle(QStringLiteral("Geçmiş İş Emirleri"));
    BtnYeni->hide();
    BtnDuzenle->hide();
    BtnSil->hide();
    // Under the list: the parts and the labour lines of the work order the row is on.
    auto* satirlar = new QWidget(this);
    auto* sl = new QHBoxLayout(satirlar);
    sl->setContentsMargins(0, 0, 0, 0);
    // Builds one read-only line grid inside a group box: its model, its captions, the amount and
    // number columns, sorting that survives reloads, and an equal share of the row under the list.
    const auto grid = [&](QTableView*& v, BoundQueryModel*& m, const char* ad, const QString& baslik,
                          const QStringList& kolonlar, const QStringList& tutarlar) {
        auto* kutu = new QGroupBox(baslik, satirlar);
        auto* kl = new QVBoxLayout(kutu);
        v = new QTableView(kutu);
        v->setObjectName(QString::fromLatin1(ad));
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        m = new BoundQueryModel(v);
        m->setCaptions(kolonlar);
        SetTutarAlanlari(*m, tutarlar);
        SetSayiAlanlari(*m, {QStringLiteral("KDV"), QStringLiteral("STOK_MIKTAR"), QStringLiteral("VERILEN_MIKTAR"),
                             QStringLiteral("SURE")});
        v->setModel(m);
        // The order chosen stays while the list follows the work order row.
        SiralanabilirYap(v);
        kl->addWidget(v);
        sl->addWidget(kutu, 1);
    };
    grid(GridParca, Parcalar, "GridParca", QStringLiteral("Parçalar"),
         {QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("İst.Mik"), QStringLiteral("Ver.Mik"),
          QStringLiteral("Fiyat"), QStringLiteral("KDV"), QStringLiteral("G.T."), QStringLiteral("EXP"),
          QStringLiteral("Açıklama"), QStringLiteral("Claim Türü"), QStringLiteral("İşçilik Kodu")},
         {QStringLiteral("STOK_FIYATI")});
    grid(GridIscilik, Iscilikler, "GridIscilik", QStringLiteral("İşçilikler"),
         {QStringLiteral("Sıra"), QStringLiteral("Kod"), QStringLiteral("Adı"), QStringLiteral("Süre"),
          QStringLiteral("Birim Fiyat"), QStringLiteral("KDV"), QStringLiteral("G.T."), QStringLiteral("EXP"),
          QStringLiteral("Açıklama"), QStringLiteral("Usta"), QStringLiteral("Bölüm")},
         {QStringLiteral("ISCILIK_B_FIYATI")});
    // The two line grids go under the row count with stretch 1, sharing the window's height with
    // the list.
    if (auto* ana = qobject_cast<QVBoxLayout*>(layout()))
        ana->insertWidget(ana->indexOf(LblSayi) + 1, satirlar, 1);
    yukle(sase, plaka);
    resize(1100, 640);
}

void TFormIEGecmis::yukle(const QString& sase, const QString& plaka)
{
    const Sorgu s = IEGecmisSorgu(sase, plaka);
    QStringList caps{QStringLiteral("Servis"), QStringLiteral("İşEmriNo"), QStringLiteral("Tip"),
                     QStringLiteral("Trf.Çık.Trh"), QStringLiteral("Çıkış Trh"), QStringLiteral("Cari"),
                     QStringLiteral("Giriş Trh"), QStringLiteral("Km")};
    runList(s.statement, s.binds, caps);
    // UniqueConnection keeps a reload from connecting the same handler twice, since the shared
    // window calls yukle again for each new chassis.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirlariGoster(); }), Qt::UniqueConnection);
    // Shows the lines of whatever row is current after the list opens, without waiting for a row
    // change.
    satirlariGoster();
}

void TFormIEGecmis::satirlariGoster()
{
    const QString no = t(currentRow().value(QStringLiteral("IS_EMRI_NO")));
    // Parts lines go to Parcalar and labour lines to Iscilikler, both read for the same work
    // order.
    for (const bool parca : {true, false}) {
        BoundQueryModel* m = parca ? Parcalar : Iscilikler;
        const Sorgu s = IEGecmisSatirSorgu(no, parca);
        m->setStatement(m_db, s.statement, s.binds);
        m->open();
    }
    GridParca->resizeColumnsToContents();
    GridIscilik->resizeColumnsToContents();
}

void TFormIEGecmis::BtnSecClick()
{
    const QVariantMap row = currentRow();
    if (row.isEmpty())
        return;
    // The card opens on this window's parent, and this window then closes, deleting itself when it
    // was opened with WA_DeleteOnClose.
    IsEmriKartindaGoster(m_ctx, t(row.value(QStringLiteral("IS_EMRI_NO"))), parentWidget());
    close();
}

void ShowIEGecmis(SessionContext& ctx, const QString& sase, const QString& plaka, bool secilebilir, QWidget* parent)
{
    // Either chassis or plate is enough here; only when both are blank is there a warning and no
    // window.
    if (sase.trimmed().isEmpty() && plaka.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Şase/Plaka mevcut değil!"));
        return;
    }
    // A new window on each call, unlike ShowIEGecmisPaylasilan; the pick button is always shown
    // and is enabled only when picking is allowed.
    auto* f = new TFormIEGecmis(ctx, sase, plaka, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->BtnSec->setVisible(true);
    f->BtnSec->setEnabled(secilebilir);
    f->show();
}

TFormIEGecmisPrcIsc::TFormIEGecmisPrcIsc(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("FormIEGecmisPrcIsc"));
    setWindowTitle(QStringLiteral("Geçmiş İş Emirlerinde Kullanılan Parça ve İşçiliklerin Tümü"));
    auto* lay = new QVBoxLayout(this);
    auto* tabs = new QTabWidget(this);
    lay->addWidget(tabs, 1);
    // Builds one tab: a read-only grid with its model, its amount and number columns, the query
    // opened at once, sorting, and columns sized to the rows read.
    auto sayfa = [&](BoundQueryModel*& m, const char* name, const QString& baslik, const Sorgu& s,
                     const QStringList& kolonlar) {
        auto* v = new QTableView(tabs);
        v->setObjectName(QString::fromLatin1(name));
        v->setEditTriggers(QAbstractItemView::NoEditTriggers);
        v->setSelectionBehavior(QAbstractItemView::SelectRows);
        m = new BoundQueryModel(v);
        m->setCaptions(kolonlar);
        SetTutarAlanlari(*m, {QStringLiteral("ARIZA_TUTAR"), QStringLiteral("ARZ_IS_TUTAR"),
                              QStringLiteral("FYT_DOVIZ"), QStringLiteral("FYT_USD"),
                              QStringLiteral("HASAR_IS_TUTAR"), QStringLiteral("HASAR_TUTAR"),
                              QStringLiteral("ISCILIK_B_FIYATI"), QStringLiteral("IS_TOP_TUTAR"),
                              QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("PDI_IS_TUTAR"),
                              QStringLiteral("PDI_TUTAR"), QStringLiteral("STOK_FIYATI"), QStringLiteral("TOPLAM"),
                              QStringLiteral("TOP_TUTAR")});
        SetSayiAlanlari(*m, {QStringLiteral("ISK_ORAN"), QStringLiteral("CLAIMNO"), QStringLiteral("FATURANO"),
                             QStringLiteral("FIILISURE"), QStringLiteral("GARANTI_KALAN_PUANI"),
                             QStringLiteral("GRUP_DEGER"), QStringLiteral("IE_GAR_HARCA_PUAN"), QStringLiteral("KDV"),
                             QStringLiteral("KM"), QStringLiteral("KUR"), QStringLiteral("PAKETNO"),
                             QStringLiteral("STOK_MIKTAR"), QStringLiteral("STOK_NO"), QStringLiteral("SURE"),
                             QStringLiteral("TESLIM_MIKTAR"), QStringLiteral("TL_KURDEGER"),
                             QStringLiteral("VERILEN_MIKTAR")});
        // The tabs are opened from the session's database here; m_db is set afterwards and is used
        // only by yukle.
        m->setStatement(ctx.Database1, s.statement, s.binds);
        m->open();
        v->setModel(m);
        SiralanabilirYap(v);
        v->resizeColumnsToContents();
        tabs->addTab(v, baslik);
    };
    sayfa(IsEmirleri, "GridIsEmirleri", QStringLiteral("Tüm İş Emirleri"), IEGecmisTumSorgu(sase, plaka),
          {QStringLiteral("Servis"), QStringLiteral("İşEmriNo"), QStringLiteral("Tip"), QStringLiteral("Trf.Çık.Trh"),
           QStringLiteral("Cari"), QStringLiteral("Giriş Trh"), QStringLiteral("Km")});
    sayfa(Parcalar, "GridParcalar", QStringLiteral("Araç İçin Kullanılan Tüm Parçalar"), IEGecmisParcaSorgu(sase, plaka), {});
    sayfa(Iscilikler, "GridIscilikler", QStringLiteral("Aracın Tüm İşçilikleri"), IEGecmisIscilikSorgu(sase, plaka), {});
    m_db = ctx.Database1;
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(kapat, &QPushButton::clicked, this, Guarded([this] { close(); }));
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(kapat);
    lay->addLayout(alt);
    resize(1100, 600);
}

void TFormIEGecmisPrcIsc::yukle(const QString& sase, const QString& plaka)
{
    // Reloads all three tabs on the same models for the new chassis and plate; the window and its
    // columns stay.
    const std::pair<BoundQueryModel*, Sorgu> listeler[] = {{IsEmirleri, IEGecmisTumSorgu(sase, plaka)},
                                                           {Parcalar, IEGecmisParcaSorgu(sase, plaka)},
                                                           {Iscilikler, IEGecmisIscilikSorgu(sase, plaka)}};
    for (const auto& [m, s] : listeler) {
        m->setStatement(m_db, s.statement, s.binds);
        m->open();
    }
}

namespace {
// The one past-work-orders window and the one parts-and-labour window that the
// work-order list and the invoice-status monitor hand their current chassis to.
QPointer<TFormIEGecmis>& paylasilanGecmis()
{
    static QPointer<TFormIEGecmis> f;
    return f;
}
QPointer<TFormIEGecmisPrcIsc>& paylasilanPrcIsc()
{
    static QPointer<TFormIEGecmisPrcIsc> f;
    return f;
}
// Shows the window, restores it when minimized and brings it to the front; used both for a new
// window and for a reused one.
void onaGetir(QWidget* f)
{
    f->show();
    f->setWindowState(f->windowState() & ~Qt::WindowMinimized);
    f->raise();
    f->activateWindow();
}
} // namespace

void ShowIEGecmisPaylasilan(SessionContext& ctx, const QString& sase, QWidget* parent, bool secilebilir)
{
    // This shared window needs a chassis; a plate alone is not enough here.
    if (sase.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen Şasesi Olan Bir Araç Seçin"));
        return;
    }
    QPointer<TFormIEGecmis>& f = paylasilanGecmis();
    // An open window is reloaded with the new chassis and an empty plate; ctx and parent are used
    // only when the window is first created.
    if (f) {
        f->yukle(sase, QString());
    } else {
        f = new TFormIEGecmis(ctx, sase, QString(), parent);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    // The pick settings are applied again on each call, so a reused window follows its latest
    // caller.
    f->BtnSec->setVisible(true);
    f->BtnSec->setEnabled(secilebilir);
    onaGetir(f);
}

void ShowIEGecmisPrcIscPaylasilan(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent)
{
    if (sase.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen Şasesi Olan Bir Araç Seçin"));
        return;
    }
    QPointer<TFormIEGecmisPrcIsc>& f = paylasilanPrcIsc();
    // Same reuse as the history window, with the plate passed through as well.
    if (f) {
        f->yukle(sase, plaka);
    } else {
        f = new TFormIEGecmisPrcIsc(ctx, sase, plaka, parent);
        f->setAttribute(Qt::WA_DeleteOnClose);
    }
    onaGetir(f);
}

void ShowIEGecmisPrcIsc(SessionContext& ctx, const QString& sase, const QString& plaka, QWidget* parent)
{
    // Unlike the shared version, a plate without a chassis is accepted.
    if (sase.trimmed().isEmpty() && plaka.trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Lütfen Şasesi Olan Bir Araç Seçin"));
        return;
    }
    auto* f = new TFormIEGecmisPrcIsc(ctx, sase, plaka, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

void SipOneriGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    const Sorgu s = SipOneriSorgu(isEmriNo);
    // The suggestions are read once just to see whether there is at least one; with none there is
    // a warning and no report.
    if (ReadRow(ctx.Database1, s.statement, s.binds).isEmpty()) {
        ShowWarning(QStringLiteral("İş Emrine Ait Yedek Parça Sipariş Önerisi Bulunmamaktadır..."));
        return;
    }
    Q_UNUSED(parent);
    // A printable list in the preview.
    report::Report r = report::ListReportBuilder(QStringLiteral("YEDEK PARÇA SİPARİŞ ÖNERİLERİ"))
                           .name(QStringLiteral("SipOneri"))
                           .source(report::QuerySource(ctx.Database1, s.statement, s.binds))
                           .text(QStringLiteral("ISEMRI_NO"), QStringLiteral("İşemri No"), 20)
                           .text(QStringLiteral("STOK_KOD_NO"), QStringLiteral("Stok Kodu"), 30)
                           .text(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Stok Adı"), 60)
                           .number(QStringLiteral("IHTIYAC_MIKTARI"), QStringLiteral("İhtiyaç Miktarı"), 25, QStringLiteral(",0.##"))
                           .date(QStringLiteral("TARIH"), QStringLiteral("Tarih"), 20)
                           .text(QStringLiteral("DURUM"), QStringLiteral("Durum"), 25)
                           .build();
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

TFormYPGarKontrol::TFormYPGarKontrol(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
    : VehicleListBase(ctx, 0, parent), m_isEmriNo(isEmriNo)
{
    setObjectName(QStringLiteral("FormYPGarKontrol"));
    setWindowTitle(QStringLiteral("Yedek Parça Garanti Kontrolü"));
    BtnYeni->hide();
    BtnDuzenle->hide();
    BtnSil->hide();
    // The work order and the reception date the period counts back from.
    const YPGarantiIsEmri ie = YPGarantiIsEmriOku(m_db, isEmriNo);
    // Each header field is read-only and labelled, showing the work order and the reception date
    // the check counts back from.
    const auto baslik = [this](const QString& etiket, const char* ad, const QString& deger) {
        auto* e = new QLineEdit(deger, this);
        e->setObjectName(QLatin1String(ad));
        e->setReadOnly(true);
        auto* l = new QLabel(etiket, this);
        l->setBuddy(e);
        SearchRow->addWidget(l);
        SearchRow->addWidget(e);
    };
    baslik(QStringLiteral("İşemri No"), "EdIsEmriNo", ie.isEmriNo);
    baslik(QStringLiteral("Araç Giriş Trh."), "EdAracGirisTrh", ie.giris.toString(QStringLiteral("dd.MM.yyyy")));
    SearchRow->addWidget(new QLabel(QStringLiteral(" Garanti Süresi  "), this));
    Rb12 = new QRadioButton(QStringLiteral("12 Ay"), this);
    Rb24 = new QRadioButton(QStringLiteral("24 Ay"), this);
    RbDiger = new QRadioButton(this);
    SpAy = new QSpinBox(this);
    // Any length from 1 to 240 months; 36 is set before the handler below is connected, so the
    // starting value leaves "24 Ay" selected.
    SpAy->setRange(1, 240);
    SpAy->setValue(36);
    Rb24->setChecked(true);
    auto* sorgula = new QPushButton(QStringLiteral("S&orgula"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{Rb12, Rb24, RbDiger, SpAy, sorgula})
        SearchRow->addWidget(w);
    SearchRow->addStretch(1);
    // Any change of the month count selects the third choice, so the typed value is what the check
    // uses.
    connect(SpAy, &QSpinBox::valueChanged, RbDiger, Guarded([this] { RbDiger->setChecked(true); }));
    connect(sorgula, &QPushButton::clicked, this, Guarded(this, &TFormYPGarKontrol::BtnSorgulaClick));
    // The check runs once on opening with the default 24 months.
    BtnSorgulaClick();
}

void TFormYPGarKontrol::BtnSorgulaClick()
{
    // Example: "12 Ay" gives 12, "24 Ay" gives 24, and the third choice gives the spin box's
    // value, such as 36.
    const int ay = Rb12->isChecked() ? 12 : Rb24->isChecked() ? 24 : SpAy->value();
    const Sorgu s = YPGarantiSorgu(m_db, m_isEmriNo, ay);
    runList(s.statement, s.binds,
            {QStringLiteral("İşemri No"), QStringLiteral("Araç Giriş Trh."), QStringLiteral("Çıkış Trh"),
             QStringLiteral("Teslim Trh"), QStringLiteral("İstenen"), QStringLiteral("Verilen"),
             QStringLiteral("Garanti Tipi"), QStringLiteral("Stok Kodu"), QStringLiteral("Parça Adı")});
}

void YPGarKontrolGoster(SessionContext& ctx, const QString& isEmriNo, QWidget* parent)
{
    // Not modal: the window deletes itself when closed.
    auto* f = new TFormYPGarKontrol(ctx, isEmriNo, parent);
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->show();
}

// The delete question of the list: Yes, No and Cancel with No as the default; IsEmriSil deletes
// only on the answer it accepts.
Soru IsEmriSilSorusu() { return Sor(MsgIcon::Confirmation, MsgYes | MsgNo | MsgCancel, MsgNo); }

} // namespace tornaly::workshop
