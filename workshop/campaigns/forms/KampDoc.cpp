/*
 * Implements TFormKampanya, the technical campaign documents form, and the spreadsheet chassis
 * import it shares with the service campaign form. The form has three panes: documents with their
 * editor, a vehicle search, and the document's vehicle list with a done mark per chassis. Belge
 * holds the document shown and Kayitli says whether it is stored. docListele reads the documents
 * and picks one, belgeGoster fills the editors and sets which controls are enabled, and
 * listeGoster reads the vehicle list of a stored document. Leaving an edited document goes through
 * kapanisSorusu first, and a refusal puts the selection back on it.
 */
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Arayuz.h"

#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "export/SpreadsheetReader.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "progress/UzunIs.h"
#include "workshop/common/RowValues.h"
#include "workshop/packages/forms/IPaket.h"

#include <QCheckBox>
#include <QComboBox>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QStyledItemDelegate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::num;
using rowvals::str;

// Every grid starts read-only with whole-row single selection; the vehicle list later enables
// editing for its done column.
QTableWidget* kdIzgara(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* g = new QTableWidget(0, int(basliklar.size()), parent);
    g->setObjectName(QLatin1String(ad));
    g->setHorizontalHeaderLabels(basliklar);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->verticalHeader()->setVisible(false);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

// Cell c of row r is the row's value under kolonlar[c], trimmed; a missing key shows an empty
// cell.
void kdSatirlar(QTableWidget* g, const QList<QVariantMap>& rows, const QStringList& kolonlar)
{
    // Rows read again come in the list's own order.
    SiralamayiBirak(g);
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < kolonlar.size(); ++c)
            g->setItem(r, c, new QTableWidgetItem(rows[r].value(kolonlar[c]).toString().trimmed()));
    g->resizeColumnsToContents();
}

QPushButton* kdDugme(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    b->setAutoDefault(false);
    return b;
}

// Returns the current row only when it also indexes the backing list of n rows, otherwise -1, so a
// stale or absent selection never indexes the list.
int kdSecili(const QTableWidget* g, qsizetype n)
{
    const int r = g->currentRow();
    return r >= 0 && r < n ? r : -1;
}

// The done mark's pick list: 1, 0.
class YapildiDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Editing a done cell offers only "1" and "0".
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->addItems({QStringLiteral("1"), QStringLiteral("0")});
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // Text not in the list, such as an empty cell, opens the editor on its first entry, "1".
        c->setCurrentIndex(std::max(0, c->findText(index.data().toString())));
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        // Writing the text back raises the grid's itemChanged, which stores the mark through
        // YapildiSecildi.
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};
} // namespace

// Lays out the three panes side by side in a splitter and reads the documents before the window is
// first shown.
TFormKampanya::TFormKampanya(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormKampanya"));
    setWindowTitle(QStringLiteral("Kampanya"));
    auto* lay = new QHBoxLayout(this);
    auto* sp = new QSplitter(Qt::Horizontal, this);
    sp->addWidget(kurBelgeler());
    QWidget* araclar = kurAraclar();
    QWidget* liste = kurListe();
    sp->addWidget(araclar);
    sp->addWidget(liste);
    lay->addWidget(sp);
    // The document grid and both vehicle panes are passed to kayittanBagimsiz, since their
    // contents are read or stored by their own commands rather than by the document's save.
    for (QWidget* w : std::initializer_list<QWidget*>{GridDoc, araclar, liste})
        kayittanBagimsiz(w);
    docListele();
    resize(1150, 620);
}

QWidget* TFormKampanya::kurBelgeler()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    GridDoc = kdIzgara(w, "GridDoc", {QStringLiteral("Doc.No"), QStringLiteral("Kamp. Kod")});
    // Sorting the grid reorders m_docs the same way, so row r keeps pointing at m_docs[r].
    SiralanabilirYap(GridDoc, [this](const QList<int>& eskiSira) { SirayaKoy(m_docs, eskiSira); });
    v->addWidget(GridDoc, 1);
    auto* nav = new QHBoxLayout;
    BtnDocYeni = kdDugme(w, "BtnDocYeni", QStringLiteral("Yeni"));
    BtnDocSil = kdDugme(w, "BtnDocSil", QStringLiteral("Sil"));
    BtnDocSakla = kdDugme(w, "BtnDocSakla", QStringLiteral("Sakla"));
    BtnDocVazgec = kdDugme(w, "BtnDocVazgec", QStringLiteral("Vazgeç"));
    BtnDocYenile = kdDugme(w, "BtnDocYenile", QStringLiteral("Yenile"));
    for (QPushButton* b : {BtnDocYeni, BtnDocSil, BtnDocSakla, BtnDocVazgec, BtnDocYenile})
        nav->addWidget(b);
    v->addLayout(nav);
    auto* f = new QFormLayout;
    EdKampKod = new QLineEdit(w);
    EdKampKod->setObjectName(QStringLiteral("EdKampKod"));
    EdKampKod->setMaxLength(30);
    f->addRow(QStringLiteral("Kamp. Kod"), EdKampKod);
    auto* tarih = new TTarihEdit(w);
    tarih->setObjectName(QStringLiteral("EdTarih"));
    EdTarih = tarih;
    f->addRow(QStringLiteral("Tarih"), EdTarih);
    CbAktif = new QCheckBox(QStringLiteral("Aktif"), w);
    CbAktif->setObjectName(QStringLiteral("CbAktif"));
    f->addRow(QString(), CbAktif);
    auto* paket = new QHBoxLayout;
    EdPaket = new QLineEdit(w);
    EdPaket->setObjectName(QStringLiteral("EdPaket"));
    EdPaket->setReadOnly(true);
    BtnPaketSec = kdDugme(w, "BtnPaketSec", QStringLiteral("Se&ç"));
    paket->addWidget(EdPaket);
    paket->addWidget(BtnPaketSec);
    f->addRow(QStringLiteral("Paket"), paket);
    v->addLayout(f);
    v->addWidget(new QLabel(QStringLiteral("Kampanya Dokümanı"), w));
    EdYazi = new QPlainTextEdit(w);
    EdYazi->setObjectName(QStringLiteral("EdYazi"));
    // KolonaSigdir is given the KAMPDOC.YAZI column that the editor's text is saved to.
    KolonaSigdir(EdYazi, m_ctx.Database1, QStringLiteral("KAMPDOC"), QStringLiteral("YAZI"));
    v->addWidget(EdYazi, 1);
    // Only a move to a different document number reacts. The user is asked about unsaved edits
    // first, and the new row's document is then shown as stored.
    connect(GridDoc, &QTableWidget::currentCellChanged, this, Guarded([this] {
                const int r = kdSecili(GridDoc, m_docs.size());
                if (r >= 0 && m_docs[r].value(K("DOC_NO")).toInt() != docNo()) {
                    if (!kapanisSorusu()) {
                        // The typed document stays, and its row with it.
                        belgeSatiriniSec();
                        return;
                    }
                    Belge = m_docs[r];
                    Kayitli = true;
                    belgeGoster();
                }
            }));
    connect(BtnDocYeni, &QPushButton::clicked, this, Guarded([this] {
                if (kapanisSorusu())
                    BtnDocYeniClick();
            }));
    connect(BtnDocSil, &QPushButton::clicked, this, Guarded([this] { BtnDocSilClick(); }));
    connect(BtnDocSakla, &QPushButton::clicked, this, Guarded([this] { BtnDocSaklaClick(); }));
    // "Vazgeç" drops the edits by reading the list again. A stored document is returned to; an
    // unsaved new one has no row, so the first document is picked.
    connect(BtnDocVazgec, &QPushButton::clicked, this, Guarded([this] { docListele(Kayitli ? docNo() : -1); }));
    // "Yenile" reads the list again but stays on the same document.
    connect(BtnDocYenile, &QPushButton::clicked, this, Guarded([this] {
                if (kapanisSorusu())
                    docListele(docNo());
            }));
    connect(BtnPaketSec, &QPushButton::clicked, this, Guarded([this] { BtnPaketSecClick(); }));
    return w;
}

QWidget* TFormKampanya::kurAraclar()
{
    auto* g = new QGroupBox(QStringLiteral("Araç Kayıtları"), this);
    auto* v = new QVBoxLayout(g);
    auto* ara = new QHBoxLayout;
    EdSaseAra = new QLineEdit(g);
    EdSaseAra->setObjectName(QStringLiteral("EdSaseAra"));
    auto* etiket = new QLabel(QStringLiteral("Şase &Ara"), g);
    etiket->setBuddy(EdSaseAra);
    ara->addWidget(etiket);
    ara->addWidget(EdSaseAra, 1);
    v->addLayout(ara);
    GridArac = kdIzgara(g, "GridArac", {QStringLiteral("Şase No"), QStringLiteral("Motor no"), QStringLiteral("Plaka")});
    // Sorting keeps m_araclar in the grid's order for BtnEkleClick.
    SiralanabilirYap(GridArac, [this](const QList<int>& eskiSira) { SirayaKoy(m_araclar, eskiSira); });
    v->addWidget(GridArac, 1);
    BtnEkle = kdDugme(g, "BtnEkle", QStringLiteral("Ekle"));
    v->addWidget(BtnEkle);
    // The search runs on Enter only.
    connect(EdSaseAra, &QLineEdit::returnPressed, this, Guarded([this] { SaseAra(); }));
    connect(BtnEkle, &QPushButton::clicked, this, Guarded([this] { BtnEkleClick(); }));
    // A double-click on a search result adds that vehicle, as the "Ekle" button does.
    connect(GridArac, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnEkleClick(); }));
    EnterIleCiftTikla(GridArac);
    return g;
}

QWidget* TFormKampanya::kurListe()
{
    auto* g = new QGroupBox(QStringLiteral("Kampanya Araçları"), this);
    auto* v = new QVBoxLayout(g);
    auto* ara = new QHBoxLayout;
    EdListeAra = new QLineEdit(g);
    EdListeAra->setObjectName(QStringLiteral("EdListeAra"));
    auto* etiket = new QLabel(QStringLiteral("Şase A&ra"), g);
    etiket->setBuddy(EdListeAra);
    ara->addWidget(etiket);
    ara->addWidget(EdListeAra, 1);
    v->addLayout(ara);
    GridListe = kdIzgara(g, "GridListe", {QStringLiteral("Şaseler"), QStringLiteral("Yapıldı")});
    // "Yapıldı" is picked in its cell; the chassis is not typed over.
    GridListe->setItemDelegateForColumn(1, new YapildiDelegate(GridListe));
    // Replaces kdIzgara's read-only setting. listeGoster then locks the chassis column, so only
    // the done column can be edited.
    GridListe->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    SiralanabilirYap(GridListe, [this](const QList<int>& eskiSira) { SirayaKoy(m_liste, eskiSira); });
    v->addWidget(GridListe, 1);
    auto* d = new QHBoxLayout;
    BtnExcelSase = kdDugme(g, "BtnExcelSase", QStringLiteral("&Excelden Şase Al"));
    BtnSil = kdDugme(g, "BtnSil", QStringLiteral("Sil"));
    BtnYapildi = kdDugme(g, "BtnYapildi", QStringLiteral("Kamp.Yapıldı"));
    for (QPushButton* b : {BtnExcelSase, BtnSil, BtnYapildi})
        d->addWidget(b);
    v->addLayout(d);
    connect(EdListeAra, &QLineEdit::returnPressed, this, Guarded([this] { ListeAra(); }));
    connect(BtnExcelSase, &QPushButton::clicked, this, Guarded([this] { BtnExcelSaseClick(); }));
    connect(BtnSil, &QPushButton::clicked, this, Guarded([this] { BtnSilClick(); }));
    connect(BtnYapildi, &QPushButton::clicked, this, Guarded([this] { BtnYapildiClick(); }));
    // Fires for every changed item, including those set by kdSatirlar, which is why listeGoster
    // blocks the grid's signals while filling it.
    connect(GridListe, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* i) { YapildiSecildi(i); }));
    return g;
}

// Selects the stored document's row again with the grid's signals blocked, so the cell-change
// handler does not ask again. An unsaved new document leaves no row selected.
void TFormKampanya::belgeSatiriniSec()
{
    GridDoc->blockSignals(true);
    GridDoc->clearSelection();
    for (int i = 0; i < m_docs.size(); ++i)
        if (Kayitli && m_docs[i].value(K("DOC_NO")).toInt() == docNo())
            GridDoc->selectRow(i);
    GridDoc->blockSignals(false);
}

int TFormKampanya::docNo() const
{
    return Belge.value(K("DOC_NO")).toInt();
}

// Reads the documents and selects the one numbered git. If git matches none, the first row is
// selected; if there are none, Belge is cleared and the editors are disabled.
void TFormKampanya::docListele(int git)
{
    m_docs = KampDocListesi(m_ctx.Database1);
    // Blocked so that filling and selecting rows does not trigger the unsaved-edits question.
    GridDoc->blockSignals(true);
    kdSatirlar(GridDoc, m_docs, {K("DOC_NO"), K("KAMPKOD")});
    int r = m_docs.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_docs.size(); ++i)
        if (m_docs[i].value(K("DOC_NO")).toInt() == git)
            r = i;
    if (r >= 0)
        GridDoc->selectRow(r);
    GridDoc->blockSignals(false);
    // The selected row becomes the shown document and counts as stored.
    Belge = r >= 0 ? m_docs[r] : QVariantMap();
    Kayitli = r >= 0;
    belgeGoster();
}

void TFormKampanya::belgeGoster()
{
    EdKampKod->setText(str(Belge, "KAMPKOD"));
    static_cast<TTarihEdit*>(EdTarih)->setTarih(Query::toDate(Belge.value(K("TARIH"))));
    CbAktif->setChecked(str(Belge, "AKTIF") == QLatin1String("E"));
    // A missing or zero package shows an empty field rather than "0".
    EdPaket->setText(num(Belge, "PAKETKOD") > 0 ? QString::number(qint64(num(Belge, "PAKETKOD"))) : QString());
    EdYazi->setPlainText(str(Belge, "YAZI"));
    // Editors are enabled for any document, new or stored, but disabled when there is none.
    const bool var = !Belge.isEmpty();
    for (QWidget* w : std::initializer_list<QWidget*>{EdKampKod, EdTarih, CbAktif, BtnPaketSec, EdYazi, BtnDocSakla,
                                                      BtnDocSil})
        w->setEnabled(var);
    // Vehicles join a stored document only.
    for (QWidget* w : std::initializer_list<QWidget*>{BtnEkle, BtnExcelSase, BtnSil, BtnYapildi, EdListeAra})
        w->setEnabled(Kayitli);
    listeGoster();
    // The document as shown is the stored one (or a new one not typed yet).
    kaydedildi();
}

// Reads the stored document's vehicles; a new document shows an empty list. A row whose chassis
// equals git is selected.
void TFormKampanya::listeGoster(const QString& git)
{
    m_liste = Kayitli ? KampanyaAraclari(m_ctx.Database1, docNo()) : QList<QVariantMap>();
    // The blocker keeps itemChanged from running YapildiSecildi on the freshly set cells.
    const QSignalBlocker sessiz(GridListe);
    kdSatirlar(GridListe, m_liste, {K("SASE_NO"), K("YAPILDI")});
    for (int i = 0; i < GridListe->rowCount(); ++i)
        GridListe->item(i, 0)->setFlags(GridListe->item(i, 0)->flags() & ~Qt::ItemIsEditable);
    for (int i = 0; i < m_liste.size(); ++i)
        if (str(m_liste[i], "SASE_NO") == git)
            GridListe->selectRow(i);
}

void TFormKampanya::BtnDocYeniClick()
{
    // The new document is not stored until "Sakla", so Kayitli stays false and the vehicle
    // controls stay disabled.
    Belge = KampDocYeni(m_ctx.Database1);
    Kayitli = false;
    GridDoc->clearSelection();
    belgeGoster();
    EdKampKod->setFocus();
}

// Builds the saved row from a copy of Belge with the editor values written over it, saves it, and
// re-reads the list so the list's copy of the document is shown.
void TFormKampanya::BtnDocSaklaClick()
{
    if (Belge.isEmpty())
        return;
    QVariantMap d = Belge;
    d[K("KAMPKOD")] = EdKampKod->text().trimmed();
    const QDate t = static_cast<TTarihEdit*>(EdTarih)->tarih();
    // A date still showing the stored day keeps the stored time.
    if (!t.isValid() || t != Query::toDate(Belge.value(K("TARIH"))))
        d[K("TARIH")] = t.isValid() ? QVariant(QDateTime(t, QTime(0, 0))) : QVariant();
    d[K("AKTIF")] = CbAktif->isChecked() ? K("E") : K("H");
    d[K("YAZI")] = EdYazi->toPlainText();
    // An empty package field stores null rather than zero.
    d[K("PAKETKOD")] = EdPaket->text().trimmed().isEmpty() ? QVariant() : QVariant(EdPaket->text().toDouble());
    KampDocKaydet(m_ctx.Database1, d);
    // The list is read again and selects the saved document by the number held in d.
    docListele(d.value(K("DOC_NO")).toInt());
}

void TFormKampanya::BtnDocSilClick()
{
    if (Belge.isEmpty())
        return;
    // An unsaved new document is dropped by re-reading the list; there is nothing to delete.
    if (!Kayitli) {
        docListele();
        return;
    }
    // The question's default answer is No.
    if (!AskYesNo(QStringLiteral("Kayıt Silinsin mi?"), MsgNo))
        return;
    KampDocSil(m_ctx.Database1, docNo());
    docListele();
}

void TFormKampanya::BtnPaketSecClick()
{
    if (Belge.isEmpty())
        return;
    // Offers 'T' packages only. The pick changes the field alone and is stored at the next
    // "Sakla".
    const TypeAracSip s = IPaketSec(m_ctx, QString(), QString(), K("T"), this);
    if (s.SipNo > 0)
        EdPaket->setText(QString::number(qint64(s.SipNo)));
}

// An empty search text is ignored and leaves the previous results. A non-empty result selects its
// first row and moves focus to the grid.
void TFormKampanya::SaseAra()
{
    const QString metin = EdSaseAra->text().trimmed();
    if (metin.isEmpty())
        return;
    m_araclar = KampAracAra(m_ctx.Database1, metin);
    kdSatirlar(GridArac, m_araclar, {K("SASE_NO"), K("MOTOR_NO"), K("PLAKA")});
    if (!m_araclar.isEmpty()) {
        GridArac->selectRow(0);
        GridArac->setFocus();
    }
}

void TFormKampanya::BtnEkleClick()
{
    const int r = kdSecili(GridArac, m_araclar.size());
    // Vehicles can only join a stored document.
    if (r < 0 || !Kayitli)
        return;
    const QString sase = str(m_araclar[r], "SASE_NO");
    KampanyaAracEkle(m_ctx.Database1, docNo(), sase);
    // Already on the list or just added: the list stands on it.
    listeGoster(sase);
}

// For example, with A100, B200 and C300 on the list, typing "b1" becomes "B1" and selects B200,
// while "D" matches nothing at or after it and selects C300. Only the typed text is uppercased;
// the stored chassis are compared as they are.
void TFormKampanya::ListeAra()
{
    const QString t = Dialect::turkishUpper(EdListeAra->text().trimmed());
    if (t.isEmpty())
        return;
    // The nearest row: the first chassis at or after the typed text, else
    // the last chassis, in whatever order the list is shown.
    int yakin = -1, son = -1;
    for (int i = 0; i < m_liste.size(); ++i) {
        const QString sase = str(m_liste[i], "SASE_NO");
        if (sase >= t && (yakin < 0 || sase < str(m_liste[yakin], "SASE_NO")))
            yakin = i;
        if (son < 0 || sase > str(m_liste[son], "SASE_NO"))
            son = i;
    }
    // Only an empty list leaves the selection unchanged.
    if (yakin >= 0 || son >= 0)
        GridListe->selectRow(yakin >= 0 ? yakin : son);

}

void TFormKampanya::BtnExcelSaseClick()
{
    if (!Kayitli)
        return;
    const QString yol = Messages().askOpenFile(QStringLiteral("&Excelden Şase Al"), QStringLiteral("Excel (*.xls *.xlsx)"));
    if (yol.isEmpty())
        return;
    // The document number is taken before the background job, and the job captures it by value.
    const int no = docNo();
    if (!ExceldenSaseAl(this, m_ctx.Database1, yol, [no](const Db& own, const QStringList& saseler, IsIzleyici& iz) {
            KampanyaExcelSase(own, no, saseler, &iz);
        }))
        return;
    // Read only after a completed import; a cancelled one returns earlier.
    listeGoster();
    ShowInfo(QStringLiteral("Aktarım tamamlandı"));
}

void TFormKampanya::BtnSilClick()
{
    const int r = kdSecili(GridListe, m_liste.size());
    // A delete needs both a selected row and a Yes answer, whose default is No.
    if (r < 0 || !AskYesNo(QStringLiteral("Silmek istediğinizden Emin misiniz?"), MsgNo))
        return;
    KampanyaAracSil(m_ctx.Database1, docNo(), str(m_liste[r], "SASE_NO"));
    listeGoster();
}

void TFormKampanya::BtnYapildiClick()
{
    const int r = kdSecili(GridListe, m_liste.size());
    if (r < 0)
        return;
    const QString sase = str(m_liste[r], "SASE_NO");
    // The change is made in the database for that chassis, then the list is read again staying on
    // the same row.
    KampanyaYapildiDegistir(m_ctx.Database1, docNo(), sase);
    listeGoster(sase);
}

// Stores a mark picked in the done column. Edits in other columns, or rows beyond the list, are
// ignored.
void TFormKampanya::YapildiSecildi(QTableWidgetItem* hucre)
{
    const int r = hucre->row();
    if (hucre->column() != 1 || r < 0 || r >= m_liste.size())
        return;
    const QString sase = str(m_liste[r], "SASE_NO");
    // A refusal (the row deleted meanwhile) reads the list again, so that the
    // cells show what is stored.
    auto oku = qScopeGuard([this, sase] { listeGoster(sase); });
    // The delegate gives "1" or "0", so this is 1 or 0.
    const int yapildi = hucre->text().toInt();
    KampanyaYapildiYaz(m_ctx.Database1, docNo(), sase, yapildi);
    // On success the list is not read again; the local row is updated so m_liste matches the cell.
    oku.dismiss();
    m_liste[r].insert(K("YAPILDI"), yapildi);
}

// Reads the spreadsheet's first column and passes every value, with the header cell included as
// the first chassis, to aktar on a separate database connection under a progress window. Returns
// false, after telling the user, when the run is cancelled.
bool ExceldenSaseAl(QWidget* pencere, const Db& db, const QString& yol,
                    const std::function<void(const Db&, const QStringList&, IsIzleyici&)>& aktar)
{
    // Read and written off the window's thread: "İptal" writes nothing.
    if (!IlerlemeyleCalistir(pencere, QStringLiteral("Şaseler aktarılıyor..."), db.profile(),
                             [&](const Db& own, IsIzleyici& iz) {
                                 const SheetTable t = ReadSpreadsheet(yol);
                                 QStringList saseler;
                                 // The header cell is taken as data, so a sheet whose first row is
                                 // already a chassis loses nothing.
                                 if (!t.columns.isEmpty())
                                     saseler << t.columns.first();
                                 // Rows with no cells are skipped, but an empty first cell is
                                 // passed on as an empty string.
                                 for (const QStringList& r : t.rows)
                                     if (!r.isEmpty())
                                         saseler << r.first();
                                 aktar(own, saseler, iz);
                             })) {
        ShowInfo(IptalEdildiMetni());
        return false;
    }
    return true;
}

// Opens the technical campaign form modally; it is built on the stack and closes with the call.
void TeknikKampanyaGoster(SessionContext& ctx, QWidget* owner)
{
    TFormKampanya f(ctx, owner);
    RunModal(f);
}

} // namespace tornaly::workshop
