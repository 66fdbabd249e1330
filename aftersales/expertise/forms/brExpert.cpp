/*
 * A dialog that lists expertise files and works on them. The filter widgets feed an ExpertFiltre,
 * ExpertListeSql turns it into a statement kept in m_sorgu, and ac() binds that statement into the
 * BoundQueryModel behind the grid. ac() runs again after a filter change, after a delete, each
 * time the window is activated, and when the file window finishes. New, change and double-click
 * open the single TFormExpert window without waiting, through dosyaFormu. ExpertSec shows the list
 * modally and hands a file window that is still open to the caller's parent.
 */
#include "aftersales/expertise/forms/brExpert.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"

#include "accounts/cards/BrCari.h"
#include "aftersales/expertise/Expert.h"
#include "aftersales/expertise/forms/expert.h"
#include "connection/DialogRunner.h"
#include "db/Dialect.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "workshop/workorders/forms/IEBr.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {

using text::S;

// Names the widget and hands it back, so a member can be created, named and assigned in one
// expression.
template <typename T> T* brAdli(T* w, const char* ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

// Checks the user's one-letter expertise right against the allowed letters, e.g. right "N" passes
// "DNY" but not "DY". The empty test is needed because QString::contains with an empty string
// returns true, so a user with no right would otherwise pass everything.
bool hakVar(const SessionContext& ctx, const char* harfler)
{
    return !ctx.AktifKullanici.exper.isEmpty() && QString::fromLatin1(harfler).contains(ctx.AktifKullanici.exper);
}

} // namespace

// Builds the filter rows, the grid and the command row, wires every command through Guarded,
// applies the rights and then loads the unfiltered list. The mode argument is not used.
TFormBrExpert::TFormBrExpert(SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    Q_UNUSED(mode);
    setObjectName(S("FormBrExpert"));
    setWindowTitle(S("Hasar/Expertiz"));
    resize(1200, 620);
    EdCari = brAdli(new QLineEdit(this), "EdCari");
    BtnCariSec = brAdli(new QPushButton(S("Cari  Seç Ctrl-C"), this), "BtnCariSec");
    PencereKisayolu(BtnCariSec, QKeySequence(S("Ctrl+C")));
    DtHasarBas = workshop::BosTarihEdit(this, "DtHasarBas");
    DtHasarSon = workshop::BosTarihEdit(this, "DtHasarSon");
    EdKmBas = brAdli(new QLineEdit(this), "EdKmBas");
    EdKmSon = brAdli(new QLineEdit(this), "EdKmSon");
    CbFatura = brAdli(new QComboBox(this), "CbFatura");
    CbFatura->addItems({S("Tümü"), S("Faturalandı"), S("Faturalanmadı")});
    CbAranan = brAdli(new QComboBox(this), "CbAranan");
    CbAranan->addItems({S("İş Emri No"), S("Şase No"), S("Plaka")});
    EdAranan = brAdli(new QLineEdit(this), "EdAranan");
    BtnFiltrele = brAdli(new QPushButton(S("Filtrele"), this), "BtnFiltrele");
    BtnFiltreKaldir = brAdli(new QPushButton(S("&Filtre Kaldır"), this), "BtnFiltreKaldir");
    BtnYeni = brAdli(new QPushButton(S("&Yeni"), this), "BtnYeni");
    BtnDegistir = brAdli(new QPushButton(S("&Değiştir"), this), "BtnDegistir");
    BtnSil = brAdli(new QPushButton(S("Kayıt Sil"), this), "BtnSil");
    BtnYazdir = brAdli(new QPushButton(S("Yazdır"), this), "BtnYazdir");
    BtnExcel = brAdli(new QPushButton(S("Excele Aktar"), this), "BtnExcel");
    BtnKapat = brAdli(new QPushButton(S("&Kapat"), this), "BtnKapat");
    // With autoDefault off, Enter in the search box or the grid cannot press whichever button last
    // had focus.
    for (QPushButton* b : {BtnCariSec, BtnFiltrele, BtnFiltreKaldir, BtnYeni, BtnDegistir, BtnSil, BtnYazdir, BtnExcel, BtnKapat})
        b->setAutoDefault(false);
    Grid = brAdli(new QTableView(this), "Grid");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblSayi = brAdli(new QLabel(this), "LblSayi");
    m_model = new BoundQueryModel(this);
    SetSayiAlanlari(*m_model, {S("KM")});
    // The captions come from the same list the print uses, so the grid and the printed list name
    // their columns alike.
    m_model->setCaptions(ExpertListeBasliklari());
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);

    auto* f = new QGridLayout;
    f->addWidget(new QLabel(S("Cari"), this), 0, 0);
    f->addWidget(EdCari, 0, 1);
    f->addWidget(BtnCariSec, 0, 2);
    f->addWidget(new QLabel(S("Hasar Tarihi"), this), 0, 3);
    f->addWidget(DtHasarBas, 0, 4);
    f->addWidget(DtHasarSon, 0, 5);
    f->addWidget(new QLabel(S("Hasar Km"), this), 0, 6);
    f->addWidget(EdKmBas, 0, 7);
    f->addWidget(EdKmSon, 0, 8);
    f->addWidget(new QLabel(S("Fatura"), this), 0, 9);
    f->addWidget(CbFatura, 0, 10);
    f->addWidget(BtnFiltrele, 0, 11);
    f->addWidget(BtnFiltreKaldir, 0, 12);
    f->addWidget(new QLabel(S("Aramak İstenilen"), this), 1, 0);
    f->addWidget(CbAranan, 1, 1);
    f->addWidget(new QLabel(S("Aranan Değer"), this), 1, 3);
    f->addWidget(EdAranan, 1, 4, 1, 2);
    auto* d = new QHBoxLayout;
    d->addWidget(LblSayi);
    d->addStretch();
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil, BtnYazdir, BtnExcel, BtnKapat})
        d->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addWidget(Grid, 1);
    lay->addLayout(d);

    // Each command button paired with its slot; the loop below connects them all through Guarded.
    const std::pair<QPushButton*, void (TFormBrExpert::*)()> komutlar[] = {
        {BtnFiltrele, &TFormBrExpert::BtnFiltreleClick}, {BtnFiltreKaldir, &TFormBrExpert::BtnFiltreKaldirClick},
        {BtnCariSec, &TFormBrExpert::BtnCariSecClick},   {BtnYeni, &TFormBrExpert::BtnYeniClick},
        {BtnDegistir, &TFormBrExpert::BtnDegistirClick}, {BtnSil, &TFormBrExpert::BtnSilClick},
        {BtnYazdir, &TFormBrExpert::BtnYazdirClick},     {BtnExcel, &TFormBrExpert::BtnExcelClick},
    };
    for (const auto& [b, slot] : komutlar)
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(EdAranan, &QLineEdit::returnPressed, this, Guarded(this, &TFormBrExpert::EdArananReturn));
    EnterIleCiftTikla(Grid);
    // A double-click goes through BtnDegistirClick, so it honours the change right and needs a
    // selected row.
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this](const QModelIndex&) { BtnDegistirClick(); }));

    // Rights by letter: new needs D, N or Y; change needs D or Y; delete needs Y only.
    BtnYeni->setEnabled(hakVar(ctx, "DNY"));
    BtnDegistir->setEnabled(hakVar(ctx, "DY"));
    BtnSil->setEnabled(hakVar(ctx, "Y"));
    // An empty filter gives the statement for all files; m_sorgu must be set before ac() reads it.
    m_sorgu = ExpertListeSql({});
    ac();
}

int TFormBrExpert::rowCount() const { return m_model->rowCount(); }

// The trimmed IS_EMRI_NO of the current row, or empty when no row is current.
QString TFormBrExpert::currentIsEmriNo() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? m_model->record(i.row()).value(S("IS_EMRI_NO")).toString().trimmed() : QString();
}

// Scans the loaded rows in order and makes the first one with that number current; returns false
// when no row matches.
bool TFormBrExpert::selectIsEmriNo(const QString& isEmriNo)
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(S("IS_EMRI_NO")).toString().trimmed() == isEmriNo) {
            Grid->setCurrentIndex(m_model->index(r, 0));
            return true;
        }
    return false;
}

// Reloads the list and keeps the user's place. The file to land on is `gidilecek` when given,
// otherwise the row that was current before the reload.
void TFormBrExpert::ac(const QString& gidilecek)
{
    const QString eski = gidilecek.isEmpty() ? currentIsEmriNo() : gidilecek;
    m_model->setStatement(m_ctx.Database1, m_sorgu.sql, m_sorgu.binds);
    m_model->open();
    // Every row is fetched so that the count label and the search in selectIsEmriNo cover the
    // whole list, not only the first batch.
    m_model->fetchAll();
    // The count goes through the money formatter with the ",0" pattern, so it shows as a whole
    // number.
    LblSayi->setText(S("Kayıt Sayısı= ") + FormatMoney(m_model->rowCount(), S(",0")));
    Grid->resizeColumnsToContents();
    // When the remembered file is gone, e.g. it was deleted, the first row becomes current; an
    // empty list leaves no current row.
    if (!selectIsEmriNo(eski) && m_model->rowCount() > 0)
        Grid->setCurrentIndex(m_model->index(0, 0));
}

void TFormBrExpert::changeEvent(QEvent* e)
{
    // The list is read again whenever its window comes back to the front.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Guard([this] { ac(); });
    // The base handler still runs for every change event, the activation one included.
    QDialog::changeEvent(e);
}

// Copies every filter widget into an ExpertFiltre and rebuilds the statement. When a kilometre
// does not parse, ExpertListeSql throws before m_sorgu is assigned, so the previous statement and
// list stay.
void TFormBrExpert::BtnFiltreleClick()
{
    ExpertFiltre f;
    f.cariKod = EdCari->text();
    f.hasarBas = workshop::BosTarih(DtHasarBas);
    f.hasarSon = workshop::BosTarih(DtHasarSon);
    f.kmBas = EdKmBas->text();
    f.kmSon = EdKmSon->text();
    // The combo items were added in the same order as the enum (all, invoiced, not invoiced), so
    // the index casts directly.
    f.fatura = ExpertFiltre::Fatura(CbFatura->currentIndex());
    m_sorgu = ExpertListeSql(f);
    ac();
}

// Empties every filter widget and goes back to the unfiltered statement. The search box is a row
// finder, not a filter, so it is left as it is.
void TFormBrExpert::BtnFiltreKaldirClick()
{
    EdCari->clear();
    workshop::BosTarihSil(DtHasarBas);
    workshop::BosTarihSil(DtHasarSon);
    EdKmBas->clear();
    EdKmSon->clear();
    CbFatura->setCurrentIndex(0);
    m_sorgu = ExpertListeSql({});
    ac();
}

void TFormBrExpert::BtnCariSecClick()
{
    // A cancelled pick returns an empty code and the field keeps its text. The list is not
    // refiltered until Filtrele is pressed.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        EdCari->setText(kod);
}

// Moves to the first loaded row whose chosen column, upper-cased the Turkish way, starts with the
// typed text. An empty text matches the first row; when nothing matches, the current row stays.
void TFormBrExpert::EdArananReturn()
{
    // The columns follow the order of the CbAranan items; qBound keeps the index inside the array
    // even when the combo reports -1.
    static const char* const kolonlar[] = {"IS_EMRI_NO", "SASE_NO", "PLAKA_NO"};
    const QString kolon = S(kolonlar[qBound(0, CbAranan->currentIndex(), 2)]);
    const QString aranan = Dialect::turkishUpper(EdAranan->text().trimmed());
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (Dialect::turkishUpper(m_model->record(r).value(kolon).toString()).startsWith(aranan)) {
            Grid->setCurrentIndex(m_model->index(r, 0));
            Grid->setFocus();
            return;
        }
}

// There is one file window, shown beside the others without waiting: an open
// one is brought forward, and takes the asked file unless its own typing is
// still unsaved. The list follows what the window saved when it closes.
void TFormBrExpert::dosyaFormu(const QString& isEmriNo)
{
    auto* f = qobject_cast<TFormExpert*>(FindFormByName(S("FormExpert")));
    // An open window with unsaved typing is only brought forward; it is not switched to another
    // file.
    if (f && f->duzenleniyor()) {
        BringForward(f);
        ShowInfo(S("Değişikliği Saklayın yada İptal Ediniz!"));
        return;
    }
    // A new window is a separate top-level window deleted when closed. Its finished signal reloads
    // the list and lands on the file the window showed last.
    const bool yeniPencere = !f;
    if (yeniPencere) {
        f = new TFormExpert(m_ctx, this);
        f->setWindowFlag(Qt::Window);
        f->setAttribute(Qt::WA_DeleteOnClose);
        connect(f, &QDialog::finished, this, Guarded([this, f] { ac(f->dosya().isEmriNo()); }));
    }
    // An empty number means a new file. A freshly made window already starts empty because its
    // constructor calls bosDosya, so only a reused window is reset.
    if (isEmriNo.isEmpty()) {
        if (!yeniPencere)
            f->bosDosya();
    } else if (!f->dosyaAc(isEmriNo)) {
        if (yeniPencere)
            delete f;
        ShowWarning(S("Eksper Kaydı Bulunamadı!"));
        ac();
        return;
    }
    BringForward(f);
}

void TFormBrExpert::BtnYeniClick()
{
    // The enabled check repeats the right test, so shortcuts or direct calls obey it too.
    if (BtnYeni->isEnabled())
        dosyaFormu({});
}

void TFormBrExpert::BtnDegistirClick()
{
    const QString ie = currentIsEmriNo();
    // Opening for change needs the right and a current row.
    if (BtnDegistir->isEnabled() && !ie.isEmpty())
        dosyaFormu(ie);
}

// Deletes the current file after a question whose default answer is No. Existence is checked again
// because the list may be older than the database. The list is reloaded whatever the answer was.
void TFormBrExpert::BtnSilClick()
{
    const QString ie = currentIsEmriNo();
    if (!BtnSil->isEnabled() || ie.isEmpty())
        return;
    if (AskYesNo(S("Silmek İstediğinizden Emin misiniz?"), MsgNo)) {
        if (!ExpertVar(m_ctx.Database1, ie))
            ShowWarning(S("Eksper Kaydı Bulunamadı!"));
        else
            ExpertSil(m_ctx.Database1, ie);
    }
    ac();
}

// Prints the rows currently in the model as a landscape list. The loop runs over the captions, so
// `alanlar` must list at least as many columns as ExpertListeBasliklari, in the same order.
void TFormBrExpert::BtnYazdirClick()
{
    report::ListReportBuilder b(S("Hasar/Expertiz"));
    b.landscape().source(report::ModelSource(m_model));
    const QStringList basliklar = ExpertListeBasliklari();
    const char* const alanlar[] = {"IS_EMRI_NO", "SERVIS_KODU", "FIRMA_ADI", "HASAR_TRH", "SASE_NO", "PLAKA_NO",
                                   "GARANTI_BAS", "SIGORTA_ADI", "SIGORTA_TEL", "EXP_AD_SOYAD", "EXP_TEL",
                                   "REVIZI_EXP_ADI", "KM"};
    for (int i = 0; i < basliklar.size(); ++i) {
        const QString a = S(alanlar[i]);
        // Columns ending in TRH and GARANTI_BAS print as dates, KM as a whole number of width 16,
        // and every other column as text of width 22.
        if (a.endsWith(QLatin1String("TRH")) || a == QLatin1String("GARANTI_BAS"))
            b.date(a, basliklar[i]);
        else if (a == QLatin1String("KM"))
            b.number(a, basliklar[i], 16, S(",0"));
        else
            b.text(a, basliklar[i], 22);
    }
    report::Report r = b.build();
    // The built page is then set to Letter, 215.9 x 279.4 mm, with 12.7 mm margins on every side.
    r.page.paperId = QPageSize::Letter;
    r.page.sizeMm = {215.9, 279.4};
    r.page.marginsMm = {12.7, 12.7, 12.7, 12.7};
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

void TFormBrExpert::BtnExcelClick() { GridExport(S("E"), Grid, true); }

// Runs the list modally. The dialog lives on the stack and dies on return, taking its children
// with it.
void ExpertSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormBrExpert f(ctx, mode, parent);
    RunModal(f);
    // A file window still open outlives its list, beside the other windows.
    if (auto* dosya = f.findChild<TFormExpert*>(S("FormExpert"), Qt::FindDirectChildrenOnly)) {
        // The file window's connections to the dying list are dropped, so its later finished
        // signal no longer tries to reload that list.
        dosya->disconnect(&f);
        // Reparenting before the list is destroyed keeps the window alive. Qt::Window keeps it a
        // separate window, and show() is needed because setParent hides the widget.
        dosya->setParent(parent, dosya->windowFlags() | Qt::Window);
        dosya->show();
    }
}

} // namespace tornaly::aftersales
