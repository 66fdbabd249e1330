/*
 * Lists the work-order invoices in a sortable grid and drives new, edit, delete, pick, print and
 * Excel export from it. listele reads the list again on every window activation, after a filter
 * change and after a delete, keeping the selected SATIS_NO, the column widths and the filter
 * conditions held in m_filtre. Dialog mode 1 (the Tag property) turns the form into a chooser: Seç
 * and a double-click put the row's SATIS_NO into secilen and accept. The user's iefatura right
 * decides which of the new, edit and delete buttons work, and newok, editok and deleteok answer
 * from those buttons' state.
 */
#include "util/Utf8.h"
#include "controls/Arayuz.h"
#include "invoicing/workorder/forms/BrIEFatura.h"
#include "context/SessionContext.h"
#include "controls/Siralama.h"
#include "export/TableExport.h"
#include "stock/slips/StkFisKK.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "invoicing/workorder/IEFatura.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::invoicing {

using text::S;

namespace {

// The columns the grid shows, with their captions; the list's other columns stay hidden.
const struct {
    // The list's column name; it is also the filter field name and, with the F. prefix, the column
    // the filter refers to.
    const char* alan;
    const char* baslik;
} kBrIEFatKolonlari[] = {{"ODEMEDRM", "Ödeme Durumu"}, {"IS_EMRI_NO", "İş Emri No"}, {"SATIS_NO", "Satış No"},
                 {"FAT_TUR", "Fat.Tür"},       {"FAT_NO", "Fatura No"},      {"TARIH", "Fatura Tarihi"},
                 {"SAAT", "Saat"},             {"IE_TIP", "İş Emri Tipi"},   {"CARI_KOD", "Cari Kodu"},
                 {"CARI_AD", "Cari Adı"},      {"VADE_TRH", "Vade Tarihi"},  {"FYILI", "F.Yılı"}};

// The search columns of `cbAramaSec`, in its order.
const char* const kAramaAlanlari[] = {"SATIS_NO", "FAT_NO", "IS_EMRI_NO"};

} // namespace

// The returned function holds ctx by reference and parent as a plain pointer, so it must not be
// called after either is gone; its answer is StkFisKarsiKod's verdict for the invoice number and
// kind.
GarantiSilmeKarsiKodu GarantiSilmeKarsiKoduSor(SessionContext& ctx, QWidget* parent)
{
    return [&ctx, parent](qint64 satisNo, QChar tur) { return stock::StkFisKarsiKod(ctx, 40, satisNo, tur, parent); };
}

TFormBrIEFatura::TFormBrIEFatura(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormBrIEFatura"));
    setWindowTitle(S("İşemri Faturaları"));
    // The mode is kept as the Tag property and read back on each double-click: 1 picks the row,
    // anything else edits it.
    setProperty("Tag", mode);

    cbAramaSec = new QComboBox(this);
    cbAramaSec->setObjectName(S("cbAramaSec"));
    // The item order must match kAramaAlanlari, because TanimEnter and the column click map the
    // combo index straight into that array.
    cbAramaSec->addItems({S("Satış No"), S("Fatura No"), S("İş Emri No")});
    Tanim = new QLineEdit(this);
    Tanim->setObjectName(S("Tanim"));
    Tanim->setClearButtonEnabled(true);

    TableBr = new IEFatListeModeli(this);
    cxGrid1 = new QTableView(this);
    cxGrid1->setObjectName(S("cxGrid1"));
    cxGrid1->setModel(TableBr);
    SiralanabilirYap(cxGrid1);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->verticalHeader()->hide();
    // Rows are one text line high plus 6 pixels.
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    cxGrid1->setAlternatingRowColors(true);
    LabelKayit = new QLabel(S("Kayıt Sayısı: 0"), this);
    LabelKayit->setObjectName(S("LabelKayit"));
    SortField = new QLabel(this);
    SortField->setObjectName(S("SortField"));
    connect(cxGrid1->horizontalHeader(), &QHeaderView::sortIndicatorChanged, this, [this](int kolon) {
        // Shows the caption of the sorted column next to the search box; a section of -1 (no sort)
        // clears it.
        SortField->setText(kolon >= 0 ? TableBr->headerData(kolon, Qt::Horizontal).toString() : QString());
    }); // unguarded: ui only

    const auto dugme = [this](const char* ad, const char* metin) {
        auto* b = new QPushButton(S(metin), this);
        b->setObjectName(S(ad));
        return b;
    };
    BitBtnYeni = dugme("BitBtnYeni", "Yeni");
    BitBtnDuzenle = dugme("BitBtnDuzenle", "Değiştir");
    BitBtnSil = dugme("BitBtnSil", "Kayıt Sil");
    BitBtnSec = dugme("BitBtnSec", "Seç");
    BtnYazdir = dugme("BtnYazdir", "Yazdır");
    BtnExcel = dugme("BtnExcel", "Excele Aktar");
    BitBtnKapat = dugme("BitBtnKapat", "Kapat");
    BitBtnSec->setVisible(mode == 1);
    // The iefatura right: D and Y allow new and edit, N allows only new, and only Y allows delete;
    // any other value leaves all three buttons disabled.
    const QString hak = ctx.AktifKullanici.iefatura;
    BitBtnYeni->setEnabled(hak == QLatin1String("D") || hak == QLatin1String("N") || hak == QLatin1String("Y"));
    BitBtnDuzenle->setEnabled(hak == QLatin1String("D") || hak == QLatin1String("Y"));
    BitBtnSil->setEnabled(hak == QLatin1String("Y"));

    FiltreKutusu = new QWidget(this);
    FiltreKutusu->setObjectName(S("FiltreKutusu"));
    auto* filtreLay = new QHBoxLayout(FiltreKutusu);
    filtreLay->setContentsMargins(0, 0, 0, 0);
    lblFiltre = new QLabel(FiltreKutusu);
    lblFiltre->setObjectName(S("lblFiltre"));
    filtreLay->addWidget(lblFiltre, 1);
    btnFiltreOzellestir = new QPushButton(S("Özelleştir..."), FiltreKutusu);
    btnFiltreOzellestir->setObjectName(S("btnFiltreOzellestir"));
    btnFiltreOzellestir->setAutoDefault(false);
    filtreLay->addWidget(btnFiltreOzellestir);
    btnFiltreTemizle = new QPushButton(S("Filtreyi Temizle"), FiltreKutusu);
    btnFiltreTemizle->setObjectName(S("btnFiltreTemizle"));
    btnFiltreTemizle->setAutoDefault(false);
    filtreLay->addWidget(btnFiltreTemizle);
    filtreKutusunuGoster();

    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Ara"), this));
    ust->addWidget(cbAramaSec);
    ust->addWidget(Tanim, 1);
    ust->addWidget(SortField);
    auto* alt = new QHBoxLayout;
    for (QPushButton* b : {BitBtnYeni, BitBtnDuzenle, BitBtnSil, BitBtnSec})
        alt->addWidget(b);
    alt->addWidget(LabelKayit);
    alt->addStretch();
    for (QPushButton* b : {BtnYazdir, BtnExcel, BitBtnKapat})
        alt->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(ust);
    l->addWidget(FiltreKutusu);
    l->addWidget(cxGrid1, 1);
    l->addLayout(alt);

    connect(Tanim, &QLineEdit::returnPressed, this, Guarded(this, &TFormBrIEFatura::TanimEnter));
    connect(BitBtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BitBtnYeniClick));
    connect(BitBtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BitBtnDuzenleClick));
    // In chooser mode a double-click picks the row; otherwise it opens the row for editing, which
    // BitBtnDuzenleClick skips when the edit button is disabled.
    connect(cxGrid1, &QTableView::doubleClicked, this, Guarded([this] {
                Guard([&] { property("Tag").toInt() == 1 ? BitBtnSecClick() : BitBtnDuzenleClick(); });
            }));
    EnterIleCiftTikla(cxGrid1);
    // A click in one of the search columns makes it the search column.
    connect(cxGrid1, &QTableView::clicked, this, Guarded([this](const QModelIndex& i) {
                for (int k = 0; k < int(std::size(kAramaAlanlari)); ++k)
                    if (i.column() == TableBr->kolon(kAramaAlanlari[k]))
                        cbAramaSec->setCurrentIndex(k);
            }));
    connect(BitBtnSil, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BitBtnSilClick));
    connect(BitBtnSec, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BitBtnSecClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BtnYazdirClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::BtnExcelClick));
    connect(btnFiltreOzellestir, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::FiltreOzellestirClick));
    connect(btnFiltreTemizle, &QPushButton::clicked, this, Guarded(this, &TFormBrIEFatura::FiltreTemizleClick));
    connect(BitBtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(1240, 640);
}

bool TFormBrIEFatura::event(QEvent* e)
{
    // Every activation reads the list again, so an invoice saved or deleted in another window
    // shows up once this one is active again.
    if (e->type() == QEvent::WindowActivate)
        Guard([&] { listele(); });
    return QDialog::event(e);
}

void TFormBrIEFatura::listele()
{
    // This is -1 when no row is current; after the reload it is used to select the same invoice
    // again.
    const double onceki = currentSatisNo();
    // The model's reset gives every column the default width: keep the ones shown.
    QList<int> genislikler;
    // Widths are saved only after the first fit; before that the model's defaults are not worth
    // keeping.
    if (m_kolonlarAyarli)
        for (int c = 0; c < TableBr->columnCount(); ++c)
            genislikler << cxGrid1->columnWidth(c);
    IEFatListeFiltre f;
    f.izgaraFiltresi = m_filtre;
    TableBr->ac(m_ctx, m_ctx.Database1, f);
    QStringList basliklar;
    const int kolonSayisi = TableBr->columnCount();
    for (int c = 0; c < kolonSayisi; ++c)
        basliklar << QString();
    // Only the columns in kBrIEFatKolonlari get a caption. A column the list lacks (kolon -1) is
    // skipped, and every column whose caption stays empty is hidden below.
    for (const auto& k : kBrIEFatKolonlari)
        if (const int c = TableBr->kolon(k.alan); c >= 0)
            basliklar[c] = S(k.baslik);
    TableBr->liste()->setCaptions(basliklar);
    for (int c = 0; c < kolonSayisi; ++c)
        cxGrid1->setColumnHidden(c, basliklar[c].isEmpty());
    LabelKayit->setText(S("Kayıt Sayısı: ") + QString::number(TableBr->kayitSayisi()));
    // The widths are fitted to the first rows shown and then kept, so that a
    // column the user widened stays so when the list is read again.
    if (!m_kolonlarAyarli && TableBr->rowCount() > 0) {
        cxGrid1->resizeColumnsToContents();
        cxGrid1->horizontalHeader()->setSectionResizeMode(TableBr->kolon("CARI_AD"), QHeaderView::Stretch);
        m_kolonlarAyarli = true;
    } else if (genislikler.size() == TableBr->columnCount()) {
        for (int c = 0; c < genislikler.size(); ++c)
            if (cxGrid1->horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive)
                cxGrid1->setColumnWidth(c, genislikler[c]);
    }
    // Falls back to the first row when the previous invoice is gone or none was selected; an empty
    // list selects nothing.
    int secili = TableBr->rowCount() > 0 ? 0 : -1;
    if (onceki >= 0)
        if (const int r = TableBr->satirBul(onceki); r >= 0)
            secili = r;
    if (secili >= 0)
        cxGrid1->setCurrentIndex(TableBr->index(secili, TableBr->kolon("SATIS_NO")));
}

// Builds the filter dialog's fields from the shown columns: SATIS_NO and FYILI compare as numbers,
// TARIH and VADE_TRH as dates, and the rest keep FiltreAlani's default type.
QList<FiltreAlani> TFormBrIEFatura::filtreAlanlari() const
{
    QList<FiltreAlani> out;
    for (const auto& k : kBrIEFatKolonlari) {
        const QString alan = S(k.alan);
        FiltreAlani a;
        a.alan = alan;
        a.baslik = S(k.baslik);
        a.kolon = S("F.") + alan;
        if (alan == QLatin1String("SATIS_NO") || alan == QLatin1String("FYILI"))
            a.tur = AramaTuru::Sayisal;
        else if (alan == QLatin1String("TARIH") || alan == QLatin1String("VADE_TRH"))
            a.tur = AramaTuru::Tarih;
        out << a;
    }
    return out;
}

// An invalid set of conditions shows its error and leaves both the list and m_filtre untouched. If
// reading the list throws, the previous conditions are put back before the exception goes on, so
// the new ones are not kept after a failed read.
bool TFormBrIEFatura::setFiltre(const QList<FiltreKosulu>& kosullar)
{
    const AramaKosulu k = FiltreKosullariOlustur(m_ctx.Database1.dialect(), kosullar);
    if (!k.gecerli()) {
        ShowWarning(k.hata);
        return false;
    }
    const QList<FiltreKosulu> eski = m_filtre;
    m_filtre = kosullar;
    try {
        listele();
    } catch (...) {
        m_filtre = eski;
        throw;
    }
    filtreKutusunuGoster();
    return true;
}

// With conditions a and b the label reads "Filtre: a ve b". The clear button is enabled only while
// there is at least one condition.
void TFormBrIEFatura::filtreKutusunuGoster()
{
    QStringList parcalar;
    for (const FiltreKosulu& k : std::as_const(m_filtre))
        parcalar << FiltreKosuluMetni(k);
    lblFiltre->setText(parcalar.isEmpty() ? S("Filtre yok.") : S("Filtre: ") + parcalar.join(S(" ve ")));
    btnFiltreTemizle->setEnabled(!parcalar.isEmpty());
}

void TFormBrIEFatura::FiltreOzellestirClick()
{
    TFiltreDlg dlg(m_ctx.Database1.dialect(), filtreAlanlari(), m_filtre, this);
    if (dlg.exec() == QDialog::Accepted)
        setFiltre(dlg.kosullar());
}

void TFormBrIEFatura::FiltreTemizleClick()
{
    setFiltre({});
}

void TFormBrIEFatura::TanimEnter()
{
    // The clamp turns an unset combo index of -1 into the first column. A text that is not found
    // leaves the selection where it was.
    const int k = qBound(0, cbAramaSec->currentIndex(), int(std::size(kAramaAlanlari)) - 1);
    const int r = TableBr->ara(kAramaAlanlari[k], Tanim->text());
    if (r < 0)
        return;
    cxGrid1->setCurrentIndex(TableBr->index(r, TableBr->kolon(kAramaAlanlari[k])));
    cxGrid1->scrollTo(cxGrid1->currentIndex());
    cxGrid1->setFocus();
}

double TFormBrIEFatura::currentSatisNo() const
{
    const QModelIndex i = cxGrid1->currentIndex();
    return i.isValid() ? TableBr->satisNo(i.row()) : -1;
}

// A non-empty xval is kept as given. Otherwise the key is the current row's SATIS_NO, or a null
// QVariant when no row is current.
void TFormBrIEFatura::setkeyvalue(const QVariant& xval)
{
    if (!xval.toString().isEmpty()) {
        key_value = xval;
        return;
    }
    const double no = currentSatisNo();
    key_value = no >= 0 ? QVariant(no) : QVariant();
}

// After a refresh, selects the row of xval or, when xval is empty, of the stored key_value. A null
// key fetches every pending row and goes to the last one; a key that is not a number or not in the
// list keeps the selection the refresh made.
void TFormBrIEFatura::locatekeyvalue(const QVariant& xval)
{
    tablerefresh();
    const QVariant hedef = !xval.toString().isEmpty() ? xval : key_value;
    int satir = -1;
    if (hedef.isNull() || !hedef.isValid()) {
        while (TableBr->canFetchMore(QModelIndex()))
            TableBr->fetchMore(QModelIndex());
        satir = TableBr->rowCount() - 1;
    } else {
        bool ok = false;
        const double no = hedef.toDouble(&ok);
        if (ok)
            satir = TableBr->satirBul(no);
    }
    if (satir >= 0) {
        cxGrid1->setCurrentIndex(TableBr->index(satir, TableBr->kolon("SATIS_NO")));
        cxGrid1->scrollTo(cxGrid1->currentIndex());
    }
}

bool TFormBrIEFatura::newok() const
{
    return BitBtnYeni->isEnabled() && !BitBtnYeni->isHidden();
}

bool TFormBrIEFatura::editok() const
{
    return BitBtnDuzenle->isEnabled() && !BitBtnDuzenle->isHidden() && currentSatisNo() >= 0;
}

// Asks its own confirmation, which is why deleteselected passes sor false to IEFaturaSil so the
// question is not asked twice. With xdel false it only reports whether deletion may go ahead.
bool TFormBrIEFatura::deleteok(bool xdel)
{
    if (!BitBtnSil->isEnabled() || BitBtnSil->isHidden() || currentSatisNo() < 0)
        return false;
    if (AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return false;
    return xdel ? deleteselected() : true;
}

void TFormBrIEFatura::tablerefresh()
{
    listele();
}

// The deletion and the reload each run under Guard; the list is read again only when IEFaturaSil
// reports the invoice deleted.
bool TFormBrIEFatura::deleteselected()
{
    const double no = currentSatisNo();
    if (no < 0)
        return false;
    bool silindi = false;
    Guard([&] { silindi = IEFaturaSil(m_ctx, m_ctx.Database1, no, {}, GarantiSilmeKarsiKoduSor(m_ctx, this), false); });
    if (silindi)
        Guard([&] { listele(); });
    return silindi;
}

// Mode 1 with SATIS_NO -1 opens the invoice form for a new invoice; the list shows it after the
// next activation of this window.
void TFormBrIEFatura::BitBtnYeniClick()
{
    IEFaturaGoster(m_ctx, 1, -1, this);
}

// Does nothing when the edit button is disabled or no row is current, which also covers the
// double-click path.
void TFormBrIEFatura::BitBtnDuzenleClick()
{
    const double no = currentSatisNo();
    if (!BitBtnDuzenle->isEnabled() || no < 0)
        return;
    IEFaturaGoster(m_ctx, 0, no, this);
}

// Here IEFaturaSil asks "Satış Silinsin mi?" itself, and for a warranty invoice it can ask for the
// counter code through GarantiSilmeKarsiKoduSor.
void TFormBrIEFatura::BitBtnSilClick()
{
    const double no = currentSatisNo();
    if (!BitBtnSil->isEnabled() || no < 0)
        return;
    if (IEFaturaSil(m_ctx, m_ctx.Database1, no, {}, GarantiSilmeKarsiKoduSor(m_ctx, this)))
        listele();
}

// When no row is current, secilen stays unchanged and the dialog stays open.
void TFormBrIEFatura::BitBtnSecClick()
{
    const double no = currentSatisNo();
    if (no < 0)
        return;
    secilen = no;
    accept();
}

// The printed list uses the same model and column set as the grid: 12.7 and 6.35 mm are the half
// and quarter inch, and CARI_AD gets width 60 against 22 for each other column.
report::Report TFormBrIEFatura::listeRaporu() const
{
    // Letter paper, landscape, half-inch margins with the page number, print
    // date and time a quarter inch from the top edge; the columns fitted to the width.
    report::ListReportBuilder b(S("İşemri Faturaları"));
    b.source(report::ModelSource(TableBr))
        .paper(QPageSize::Letter)
        .landscape()
        .margins(QMarginsF(12.7, 12.7, 12.7, 12.7))
        .headerFooterDistance(6.35);
    for (const auto& k : kBrIEFatKolonlari)
        b.text(S(k.alan), S(k.baslik), qstrcmp(k.alan, "CARI_AD") == 0 ? 60 : 22);
    return b.build();
}

void TFormBrIEFatura::BtnYazdirClick()
{
    report::OutputDocument(report::Render(listeRaporu()), report::OutputPreview);
}

void TFormBrIEFatura::BtnExcelClick()
{
    GridExport(S("E"), cxGrid1, false);
}

} // namespace tornaly::invoicing
