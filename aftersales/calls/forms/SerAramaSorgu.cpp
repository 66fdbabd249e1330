/*
 * Lists the follow-up calls due in a date period in a read-only grid, and lets the user record an
 * outcome, run a survey, send an SMS, print, dump address labels or export. The dialog keeps its
 * query conditions in m_filtre. Every button that changes them writes m_filtre and calls listeAc,
 * which reruns the statement on the BoundQueryModel, sizes the columns and restores the current
 * call. AramaListeModeli sits between that model and both views: it turns code letters into names
 * and sends header sorts back to the database. A second view, GridSabit, lies over Grid's left
 * edge and shares its model, selection and vertical scroll so the first band stays put. The
 * constructor reads nothing, so listeAc must run before the dialog is shown, as AramaSorguGoster
 * does.
 */
#include "aftersales/calls/forms/SerAramaSorgu.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "aftersales/sms/SmsForm.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"

#include "aftersales/calls/AramaRapor.h"
#include "connection/DialogRunner.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "report/horLabelsr1.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/WorkOrders.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QEvent>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {

// One column of the call list: alan is the field name the proxy and the code look values up by,
// and baslik is the header text; an empty baslik makes listeAc hide the column.
struct AramaSutun {
    const char* alan;
    const char* baslik;
};

// "Arama Bilgileri" first (the first kAramaBandi columns), then "Diğer
// Bilgiler"; the statement gives the columns in this order.
constexpr int kAramaBandi = 9;
// Indexed by view column in AramaListeModeli and listeAc, so its length and order must match
// AramaListeSql. With kAramaBandi = 9 the fixed band runs from ARAMA_ID to DURUM, and ARAMA_ID and
// MUS_TIP in it are hidden by their empty titles.
const AramaSutun kAramaSutunlari[] = {
    {"ARAMA_ID", ""},          {"MUS_TIP", ""},             {"ARA_TIP", "Arama Şekli"},
    {"IE_NO", "İşemri No"},    {"IE_TIP", "İE Tipi"},       {"REF_TRH", "IE.Trh"},
    {"DANISMAN", "Danışman"},  {"ARAMA_TRH", "Arama Trh"},  {"DURUM", "Durum"},
    {"ACIKLAMA", "Açıklama"},  {"FIRMA_ADI", "Müşteri"},    {"YETKILI_ADI", "Yetkili"},
    {"YETKILI_SOYAD", "Yetkili Soyadı"}, {"TEL1", "Tel 1"}, {"TEL2", "Tel 2"},
    {"TEL3", "Tel 3"},         {"ADRES_1", "Adres 1"},      {"ADRES_2", "Adres 2"},
    {"PK", "PK"},              {"SEMT", "Semt"},            {"ILI", "İli"},
    {"FAKS", "Faks"},          {"EMAIL", "E-Mail"},         {"ARC_MODEL_KODU", "Model"},
    {"MODEL_AD", "Model Adı"}, {"ARC_MODEL_TRH", "Model Yılı"}, {"SASE_NO", "Şase No"},
    {"MOTOR_NO", "Motor No"},  {"PLAKA", "Plaka"},          {"ARC_RENK_KODU", "Renk"},
    {"RAP_NO", "Rapor No"},    {"ANKET_ID", ""},            {"CARI_KOD", ""},
    {"SATIS_NO", ""},          {"FIRMA_ADI2", ""},
};

// Both period fields are built here so they share the dd.MM.yyyy form and the calendar popup.
QDateEdit* aramaTarihEdit(QWidget* parent, const char* name)
{
    auto* d = new TTarihEdit(parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    d->setCalendarPopup(true);
    return d;
}

// Names the widget and hands it back, so a widget can be created, named and stored in one
// expression.
template <typename T> T* aramaAdli(T* w, const char* name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

} // namespace

// Shows the one-letter columns by their names.
class AramaListeModeli : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only DisplayRole is translated; the stored letter is read through EditRole and stays in
        // the source model. For example, an ARA_TIP of "T" is shown by its AraTipAdi name, while
        // current("ARA_TIP") still returns "T".
        if (role == Qt::DisplayRole && index.isValid()) {
            const QString alan = QString::fromLatin1(kAramaSutunlari[index.column()].alan);
            const QString harf = QIdentityProxyModel::data(index, Qt::EditRole).toString();
            if (alan == QLatin1String("ARA_TIP"))
                return AraTipAdi(harf);
            if (alan == QLatin1String("DURUM"))
                return DurumAdi(harf);
            if (alan == QLatin1String("IE_TIP"))
                return IeTipAdi(harf);
            // These two come back as the plain EditRole text, in place of whatever display form
            // the source model would give them.
            if (alan == QLatin1String("ARC_MODEL_TRH") || alan == QLatin1String("RAP_NO"))
                return harf;
        }
        return QIdentityProxyModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        // Header texts come from kAramaSutunlari by section, so hidden columns get an empty title;
        // sections outside the table fall back to the source's own header.
        if (o == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < int(std::size(kAramaSutunlari)))
            return QString::fromUtf8(kAramaSutunlari[section].baslik);
        return QIdentityProxyModel::headerData(section, o, role);
    }
    // A header click orders the calls in the database and reads them all
    // again, as the list is read when it is filtered.
    void sort(int column, Qt::SortOrder order) override
    {
        // Sorting happens only when the source is a BoundQueryModel; fetchAll follows so every row
        // of the sorted result is read, as listeAc does after open.
        if (auto* liste = qobject_cast<BoundQueryModel*>(sourceModel())) {
            liste->sort(column, order);
            liste->fetchAll();
        }
    }
};

// The given day is kept in m_filtre.bugun next to the period AramaDonemi derives from it, so the
// statement, count and report all receive that day through the filter.
TFormSerAramaSorgu::TFormSerAramaSorgu(SessionContext& ctx, const QString& musteriTip, const QDate& bugun,
                                       QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormSerAramaSorgu"));
    setWindowTitle(QStringLiteral("Görüşülecek Müşteriler Sorgusu"));
    resize(1280, 640);
    const AramaDonem donem = AramaDonemi(bugun);
    m_filtre.musteriTip = musteriTip;
    m_filtre.begdate = donem.begdate;
    m_filtre.enddate = donem.enddate;
    m_filtre.bugun = bugun;

    DtBas = aramaTarihEdit(this, "DtBas");
    DtBit = aramaTarihEdit(this, "DtBit");
    BtnFiltrele = aramaAdli(new QPushButton(QStringLiteral("Filtrele"), this), "BtnFiltrele");
    BtnOncekiGun = aramaAdli(new QPushButton(QStringLiteral("Önceki Gün"), this), "BtnOncekiGun");
    BtnSonrakiGun = aramaAdli(new QPushButton(QStringLiteral("Sonraki Gün"), this), "BtnSonrakiGun");
    ChkSonuclananlar = aramaAdli(new QCheckBox(QStringLiteral("Sonuçlananlar"), this), "ChkSonuclananlar");
    ChkTelEtiket = aramaAdli(new QCheckBox(QStringLiteral("Adr.Etiketi Telefonlar için Dök"), this), "ChkTelEtiket");
    BtnAnket = aramaAdli(new QPushButton(QStringLiteral("&Anket Yap/Gör"), this), "BtnAnket");
    BtnSonuclandir = aramaAdli(new QPushButton(QStringLiteral("&Sonuçlandır"), this), "BtnSonuclandir");
    BtnSonuclandir->setToolTip(QStringLiteral("Anket dışında kayıt statüsünü sonuçlandırmak için tıklayınız."));
    MenuSonuc = aramaAdli(new QMenu(this), "MenuSonuc");
    MnSonuclandi = MenuSonuc->addAction(QStringLiteral("Sonuçlandı"));
    MnUlasilamadi = MenuSonuc->addAction(QStringLiteral("Ulaşılamadı"));
    MnTelYanlis = MenuSonuc->addAction(QStringLiteral("Telefon Yanlış"));
    MnRed = MenuSonuc->addAction(QStringLiteral("Görüşme Kabul Edilmedi"));
    MnSms = MenuSonuc->addAction(QStringLiteral("Sms Gönder"));
    MnSonuclandi->setObjectName(QStringLiteral("MnSonuclandi"));
    MnUlasilamadi->setObjectName(QStringLiteral("MnUlasilamadi"));
    MnTelYanlis->setObjectName(QStringLiteral("MnTelYanlis"));
    MnRed->setObjectName(QStringLiteral("MnRed"));
    MnSms->setObjectName(QStringLiteral("MnSms"));
    BtnSonuclandir->setMenu(MenuSonuc);
    BtnYazdir = aramaAdli(new QPushButton(QStringLiteral("&Yazdır"), this), "BtnYazdir");
    BtnEtiket = aramaAdli(new QPushButton(QStringLiteral("Adres E&tiket"), this), "BtnEtiket");
    BtnExcel = aramaAdli(new QPushButton(QStringLiteral("&Excel"), this), "BtnExcel");
    BtnKapat = aramaAdli(new QPushButton(QStringLiteral("&Kapat"), this), "BtnKapat");
    LblSayi = aramaAdli(new QLabel(this), "LblSayi");
    Grid = aramaAdli(new QTableView(this), "Grid");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->verticalHeader()->hide();
    // Both views show m_gorunum, while current and listeAc read records straight from m_model; the
    // identity proxy keeps row numbers equal, so a view row is a model row.
    m_model = new BoundQueryModel(this);
    SetSayiAlanlari(*m_model, {QStringLiteral("SATIS_NO")});
    m_gorunum = new AramaListeModeli(this);
    m_gorunum->setSourceModel(m_model);
    Grid->setModel(m_gorunum);
    ModelSiralar(m_gorunum);
    SiralanabilirYap(Grid);

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Tarih Aralığı"), this));
    ust->addWidget(DtBas);
    ust->addWidget(DtBit);
    for (QWidget* w : {static_cast<QWidget*>(BtnFiltrele), static_cast<QWidget*>(BtnOncekiGun),
                       static_cast<QWidget*>(BtnSonrakiGun), static_cast<QWidget*>(ChkSonuclananlar)})
        ust->addWidget(w);
    ust->addStretch();
    ust->addWidget(ChkTelEtiket);
    auto* alt = new QHBoxLayout;
    alt->addWidget(LblSayi);
    alt->addStretch();
    for (QPushButton* b : {BtnAnket, BtnSonuclandir, BtnYazdir, BtnEtiket, BtnExcel, BtnKapat})
        alt->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(kurBantlar());
    // Zero spacing for the whole layout puts the band captions right on the grid header;
    // addSpacing then puts back a gap before the bottom row only.
    lay->setSpacing(0);
    lay->addWidget(Grid, 1);
    lay->addSpacing(6);
    lay->addLayout(alt);

    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] { BtnFiltreleClick(); }));
    connect(BtnOncekiGun, &QPushButton::clicked, this, Guarded([this] { BtnOncekiGunClick(); }));
    connect(BtnSonrakiGun, &QPushButton::clicked, this, Guarded([this] { BtnSonrakiGunClick(); }));
    connect(ChkSonuclananlar, &QCheckBox::clicked, this, Guarded([this] { ChkSonuclananlarClick(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] { BtnYazdirClick(); }));
    connect(BtnEtiket, &QPushButton::clicked, this, Guarded([this] { BtnEtiketClick(); }));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { BtnExcelClick(); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(MnSonuclandi, &QAction::triggered, this, Guarded([this] { SonucVer(kDurumSonuclandi); }));
    connect(MnUlasilamadi, &QAction::triggered, this, Guarded([this] { SonucVer(kDurumUlasilamadi); }));
    // The survey writes its result into this call row in its own save.
    connect(BtnAnket, &QPushButton::clicked, this, Guarded([this] {
        // A survey needs a current call; with no row current gives null and nothing opens.
        const QVariant id = current(QStringLiteral("ARAMA_ID"));
        if (id.isNull())
            return;
        const int rapor = EditSerTelRap(m_ctx, current(QStringLiteral("RAP_NO")).toInt(),
                                        current(QStringLiteral("ANKET_ID")).toInt(),
                                        current(QStringLiteral("SASE_NO")).toString(),
                                        current(QStringLiteral("CARI_KOD")).toString(),
                                        Query::toDate(current(QStringLiteral("REF_TRH"))),
                                        current(QStringLiteral("IE_NO")).toString(), id, this);
        // Only a positive result from EditSerTelRap rereads the list, and listeAc keeps the same
        // call current while it is still listed.
        if (rapor > 0)
            listeAc();
    }));
    // The row is marked "S" by the outbox once the gateway has taken the message.
    connect(MnSms, &QAction::triggered, this, Guarded([this] {
        // The SMS command also needs a current call, for the same reason as the survey.
        const QVariant id = current(QStringLiteral("ARAMA_ID"));
        if (id.isNull())
            return;
        const QString ad = current(QStringLiteral("FIRMA_ADI")).toString();
        // The call's three phone numbers and a greeting of "SAYIN" followed by the customer name
        // go to the SMS window along with the call key; f is null when no window is opened.
        TFormSmsCek* f = SmsFormAc(m_ctx, ad, current(QStringLiteral("TEL1")).toString(),
                                   current(QStringLiteral("TEL2")).toString(), current(QStringLiteral("TEL3")).toString(),
                                   QString(), QStringLiteral("SAYIN ") + ad, this, id);
        // The list is read again once the SMS window closes: a row its send marked leaves the open list.
        if (f)
            connect(f, &QDialog::finished, this, Guarded([this] { listeAc(); }));
    }));
    connect(MnTelYanlis, &QAction::triggered, this, Guarded([this] { SonucVer(kDurumTelYanlis); }));
    connect(MnRed, &QAction::triggered, this, Guarded([this] { SonucVer(kDurumRed); }));
    // Any move to another row re-decides which commands are shown and enabled.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] { GridRowChanged(); }));

    // The date fields start at the period AramaDonemi gave; the grid stays empty until listeAc.
    tarihleriGoster();
}

void TFormSerAramaSorgu::tarihleriGoster()
{
    DtBas->setDate(m_filtre.begdate);
    DtBit->setDate(m_filtre.enddate);
}

// Counts the rows in the model, which after listeAc's fetchAll is the whole result.
int TFormSerAramaSorgu::rowCount() const { return m_model->rowCount(); }

QVariant TFormSerAramaSorgu::current(const QString& field) const
{
    // Grid's current index is a proxy index, but the proxy maps rows one to one, so its row reads
    // the matching record of m_model.
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return {};
    return m_model->record(i.row()).value(field);
}

// The grid's two bands: "Arama Bilgileri" stays at the left while "Diğer
// Bilgiler" scrolls sideways under it. The fixed part is a second view over
// the same rows and selection, laid over the grid's left edge.
QWidget* TFormSerAramaSorgu::kurBantlar()
{
    auto* bantlar = aramaAdli(new QWidget(this), "PnlBantlar");
    auto* bl = new QHBoxLayout(bantlar);
    bl->setContentsMargins(0, 0, 0, 0);
    bl->setSpacing(0);
    LblBantArama = aramaAdli(new QLabel(QStringLiteral("Arama Bilgileri"), bantlar), "LblBantArama");
    LblBantDiger = aramaAdli(new QLabel(QStringLiteral("Diğer Bilgiler"), bantlar), "LblBantDiger");
    for (QLabel* l : {LblBantArama, LblBantDiger}) {
        l->setAlignment(Qt::AlignCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setStyleSheet(QStringLiteral("font-weight: bold"));
    }
    bl->addWidget(LblBantArama);
    bl->addWidget(LblBantDiger, 1);

    // GridSabit is a child of Grid, so it is placed in Grid's coordinates. Sharing Grid's
    // selection model makes a row picked in either view current in both.
    GridSabit = aramaAdli(new QTableView(Grid), "GridSabit");
    GridSabit->setModel(m_gorunum);
    GridSabit->setSelectionModel(Grid->selectionModel());
    // The fixed columns stand over the list's own: a click on their header is
    // the list header's click.
    KendiSiralar(GridSabit);
    GridSabit->horizontalHeader()->setSectionsClickable(true);
    // Signal to signal: a click on a fixed header section re-emits Grid's own sectionClicked, so
    // the sort runs through Grid's header only.
    connect(GridSabit->horizontalHeader(), &QHeaderView::sectionClicked, Grid->horizontalHeader(),
            &QHeaderView::sectionClicked); // unguarded: ui only



    GridSabit->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridSabit->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Without focus the fixed view takes no keyboard input; arrow keys and the current cell stay
    // with Grid.
    GridSabit->setFocusPolicy(Qt::NoFocus);
    GridSabit->verticalHeader()->hide();
    GridSabit->verticalHeader()->setDefaultSectionSize(Grid->verticalHeader()->defaultSectionSize());
    // The overlay cannot be resized and has no scroll bars of its own. Its widths come from Grid
    // through sectionResized and listeAc, and its vertical position comes from Grid's scroll bar.
    GridSabit->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    GridSabit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridSabit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridSabit->setVerticalScrollMode(Grid->verticalScrollMode());
    // Grid's viewport goes under the overlay, so the fixed columns are painted on top of the
    // scrolling ones.
    Grid->viewport()->stackUnder(GridSabit);
    Grid->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The two vertical scroll bars follow each other. QAbstractSlider::setValue emits valueChanged
    // only when the value changes, so the pair settles after one round instead of looping.
    connect(Grid->verticalScrollBar(), &QScrollBar::valueChanged, GridSabit->verticalScrollBar(),
            &QScrollBar::setValue); // unguarded: ui only
    connect(GridSabit->verticalScrollBar(), &QScrollBar::valueChanged, Grid->verticalScrollBar(),
            &QScrollBar::setValue); // unguarded: ui only
    // A width change in Grid is copied to the same column of the overlay, and the overlay and
    // caption are laid out again. For example, widening ARA_TIP by 20 pixels widens GridSabit and
    // LblBantArama by 20.
    connect(Grid->horizontalHeader(), &QHeaderView::sectionResized, this, Guarded([this](int c, int, int w) {
                GridSabit->setColumnWidth(c, w);
                bantlariYerlestir();
            }));
    // Resizing or showing Grid moves the overlay through eventFilter.
    Grid->installEventFilter(this);
    return bantlar;
}

void TFormSerAramaSorgu::bantlariYerlestir()
{
    // The overlay is as wide as the visible columns of the first band. With ARAMA_ID and MUS_TIP
    // hidden and seven columns of 80 pixels, genislik is 560. Before the first listeAc the model
    // has no columns and the width is 0.
    int genislik = 0;
    for (int c = 0; c < kAramaBandi && c < Grid->model()->columnCount(); ++c)
        if (!Grid->isColumnHidden(c))
            genislik += Grid->columnWidth(c);
    // The overlay starts inside Grid's frame and is as tall as header plus viewport, so Grid's
    // horizontal scroll bar below it stays uncovered.
    const int cerceve = Grid->frameWidth();
    GridSabit->setGeometry(cerceve, cerceve, genislik,
                           Grid->viewport()->height() + Grid->horizontalHeader()->height());
    GridSabit->horizontalHeader()->setFixedHeight(Grid->horizontalHeader()->height());
    // The caption gets the frame width too, e.g. 561 with a 1-pixel frame, so its right edge lines
    // up with the overlay's.
    LblBantArama->setFixedWidth(genislik + cerceve);
}

bool TFormSerAramaSorgu::eventFilter(QObject* o, QEvent* e)
{
    // Resize and Show are when Grid's viewport and header have their real sizes; the event is then
    // handed on to QDialog::eventFilter.
    if (o == Grid && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
        bantlariYerlestir();
    return QDialog::eventFilter(o, e);
}

bool TFormSerAramaSorgu::selectRow(int row)
{
    // Rows outside 0 to rowCount-1, including -1 for an empty list, change nothing and return
    // false, so a caller can step through rows until this fails.
    if (row < 0 || row >= m_model->rowCount())
        return false;
    // The current cell goes in the ARA_TIP column, the first shown one, since ARAMA_ID and MUS_TIP
    // are hidden.
    Grid->setCurrentIndex(m_gorunum->index(row, m_model->columnOf(QStringLiteral("ARA_TIP"))));
    return true;
}

void TFormSerAramaSorgu::listeAc()
{
    // The current call's key is taken before the model is reset; with no current row it is 0,
    // which skips the search below.
    const qint64 onceki = current(QStringLiteral("ARAMA_ID")).toLongLong();
    m_model->setStatement(m_ctx.Database1, AramaListeSql(m_filtre), AramaListeBinds(m_filtre));
    m_model->open();
    // fetchAll reads every row, so the count label and the search for the previous call cover the
    // whole result.
    m_model->fetchAll();
    for (int c = 0; c < int(std::size(kAramaSutunlari)); ++c)
        Grid->setColumnHidden(c, *kAramaSutunlari[c].baslik == '\0');
    Grid->resizeColumnsToContents();
    // Room for the bold header text the style draws.
    for (int c = 0; c < Grid->model()->columnCount(); ++c)
        if (!Grid->isColumnHidden(c))
            Grid->setColumnWidth(c, Grid->columnWidth(c) + 12);
    // The overlay shows only the visible columns among the first kAramaBandi and takes Grid's
    // widths, so its columns lie exactly over Grid's.
    for (int c = 0; c < Grid->model()->columnCount(); ++c) {
        GridSabit->setColumnHidden(c, c >= kAramaBandi || Grid->isColumnHidden(c));
        GridSabit->setColumnWidth(c, Grid->columnWidth(c));
    }
    bantlariYerlestir();
    LblSayi->setText(QStringLiteral("Kayıt Sayısı= %1").arg(m_model->rowCount()));
    // The first row is chosen unless the call that was current is found again. For example, after
    // SonucVer on the third of five rows, that call stays current at its new place if it still
    // passes the filter; otherwise the first row is selected.
    int row = m_model->rowCount() ? 0 : -1;
    for (int r = 0; onceki > 0 && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(QStringLiteral("ARAMA_ID")).toLongLong() == onceki)
            row = r;
    selectRow(row);
    // Called directly because an empty list selects nothing and so fires no row change, yet the
    // buttons must still show that there is no row.
    GridRowChanged();
}

void TFormSerAramaSorgu::GridRowChanged()
{
    // With no row the survey button is visible but disabled. With a row it is shown and enabled
    // only for ARA_TIP "T", and hidden for any other kind.
    const bool satir = Grid->currentIndex().isValid();
    const bool telefon = current(QStringLiteral("ARA_TIP")).toString() == QLatin1String("T");
    BtnAnket->setVisible(!satir || telefon);
    BtnAnket->setEnabled(satir && telefon);
    // Sonuçlandı is offered only for calls other than "T" that have no RAP_NO yet; with no row
    // both reads are null, so it is shown.
    MnSonuclandi->setVisible(!telefon && current(QStringLiteral("RAP_NO")).isNull());
    BtnSonuclandir->setEnabled(satir);
}

void TFormSerAramaSorgu::BtnFiltreleClick()
{
    // Filtrele takes the period from the two date fields, while the day buttons below work from
    // m_filtre, overwriting dates typed but not filtered.
    m_filtre.begdate = DtBas->date();
    m_filtre.enddate = DtBit->date();
    listeAc();
}

void TFormSerAramaSorgu::BtnOncekiGunClick()
{
    // The period becomes the single day before its start: 10.03–20.03 turns into 09.03–09.03, and
    // the fields are refreshed to match.
    m_filtre.begdate = m_filtre.begdate.addDays(-1);
    m_filtre.enddate = m_filtre.begdate;
    tarihleriGoster();
    listeAc();
}

void TFormSerAramaSorgu::BtnSonrakiGunClick()
{
    // The period becomes the single day after its end: 10.03–20.03 turns into 21.03–21.03.
    m_filtre.enddate = m_filtre.enddate.addDays(1);
    m_filtre.begdate = m_filtre.enddate;
    tarihleriGoster();
    listeAc();
}

void TFormSerAramaSorgu::ChkSonuclananlarClick()
{
    // The checkbox state becomes a filter condition, and the list is read again with it.
    m_filtre.sonuclananlar = ChkSonuclananlar->isChecked();
    listeAc();
}

void TFormSerAramaSorgu::SonucVer(const QString& durum)
{
    // Nothing is written without a current call and a Yes. AramaSonucYaz stores the given status,
    // and the reread list keeps the call current if the filter still admits it.
    const QVariant id = current(QStringLiteral("ARAMA_ID"));
    if (id.isNull())
        return;
    if (AskYesNoCancel(QStringLiteral("Müşteri Durumu kaydedilsin mi?")) != MsgYes)
        return;
    AramaSonucYaz(m_ctx.Database1, id.toLongLong(), durum);
    listeAc();
}

void TFormSerAramaSorgu::BtnYazdirClick()
{
    // The printout is built from m_filtre and the database alone, so it covers the same period and
    // flags as the list.
    report::Report rep = MusteriTakipRaporu(m_ctx.Database1, m_filtre);
    report::RaporCikti(m_ctx.Database1, rep, QString(), report::OutputPreview);
}

void TFormSerAramaSorgu::BtnEtiketClick()
{
    // A copy of the filter is changed, so m_filtre stays as it is. With the checkbox clear
    // sadeceMektup is set, and checked it is cleared; the labels come from the list's own
    // statement run with that copy.
    AramaFiltre f = m_filtre;
    f.sadeceMektup = !ChkTelEtiket->isChecked();
    report::AdresEtiketDokum(m_ctx.Database1, report::QuerySource(m_ctx.Database1, AramaListeSql(f), AramaListeBinds(f)),
                             this);
}

void TFormSerAramaSorgu::BtnExcelClick() { GridExport(QStringLiteral("E"), Grid, false); }

void AramaSorguGoster(SessionContext& ctx, const QString& musteriTip, int mod, QWidget* parent, const QDate& bugun)
{
    // An invalid day means the server's current date from workshop::SunucuBugun.
    const QDate gun = bugun.isValid() ? bugun : workshop::SunucuBugun(ctx.Database1);
    TFormSerAramaSorgu f(ctx, musteriTip, gun, parent);
    // In mode 1, AramaSayisi counting no call for the starting filter means nothing opens; any
    // other mode always opens.
    if (mod == 1 && AramaSayisi(ctx.Database1, f.filtre()) <= 0)
        return;
    // The list is read before RunModal because the constructor leaves it empty.
    f.listeAc();
    RunModal(f);
}

} // namespace tornaly::aftersales
