/*
 * Shows the documents stored in BINDOC for one group and key in a modal grid dialog. From there
 * the user can add files or pictures, open a document, save a copy of it, edit its description or
 * delete it. Every command reads or writes through the Dokuman functions and then rebuilds the
 * grid with listeyiAc. listeyiAc's m_yukleniyor flag keeps the cellChanged handler from writing
 * back while cells are filled. Each row finds its record through the ROW_ID kept in its items, so
 * the commands act on the right document whatever the order. DokumanlarAc is the entry point:
 * depending on group, key and document id it opens nothing, one file, or this dialog.
 */
#include "accounts/documents/DocBr.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"

#include "accounts/ui/ListeModeli.h"
#include "export/SafeFile.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "controls/Arayuz.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QUrl>
#include <QVBoxLayout>

namespace tornaly::accounts {

using text::S;

namespace {

// The grid tells whether a cell is being edited.
class DocGrid : public QTableWidget {
public:
    using QTableWidget::QTableWidget;
    // state() is protected in QAbstractItemView, so this subclass exposes the editing check that
    // reject and closeEvent need.
    bool duzenleniyor() const { return state() == EditingState; }
};

// The column order matches the header labels and the text list built in listeyiAc; KolSayisi is
// the column count, not a column.
enum Kolon { KolKayitNo, KolModul, KolAd, KolTanim, KolTarih, KolKullanici, KolSayisi };

// The description is typed or picked from the usual papers.
class TanimDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The editor is an editable combo seeded with the suggested descriptions, so the user may pick
    // one or type free text of up to 100 characters.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setEditable(true);
        c->addItems(DokumanTanimOnerileri());
        c->lineEdit()->setMaxLength(100);
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        static_cast<QComboBox*>(editor)->setEditText(index.data().toString());
    }
    // Writing the combo text into the model raises cellChanged, which is how tanimDegisti receives
    // the new description to store.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        model->setData(index, static_cast<QComboBox*>(editor)->currentText());
    }
};

} // namespace

TFormDocBr::TFormDocBr(const SessionContext& ctx, int grup, const QVariant& anahtar, int dokumanId, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_grup(grup), m_anahtar(anahtar), m_dokumanId(dokumanId)
{
    setObjectName(S("FormDocBr"));
    setWindowTitle(S("Dökümanlar"));
    // kayit is true only for a group in 1..110 with no single document id. In that case the grid
    // is editable, the add, picture and delete buttons show, and the record-number and module
    // columns hide.
    const bool kayit = DokumanKaydinListesi(grup, dokumanId);
    cxGrid = new DocGrid(0, KolSayisi, this);
    cxGrid->setObjectName(S("cxGrid"));
    cxGrid->setHorizontalHeaderLabels({S("Kayıt No"), S("Modül"), S("Döküman Adı"), S("Tanım"), S("Tarih"), S("Kullanıcı")});
    cxGrid->verticalHeader()->hide();
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setColumnHidden(KolKayitNo, kayit);
    cxGrid->setColumnHidden(KolModul, kayit);
    // AnyKeyPressed lets typing start an edit, but only the description column can be edited,
    // because listeyiAc clears the editable flag on every other column.
    cxGrid->setEditTriggers(kayit ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                        | QAbstractItemView::AnyKeyPressed
                                  : QAbstractItemView::NoEditTriggers);
    cxGrid->setItemDelegateForColumn(KolTanim, new TanimDelegate(cxGrid));
    // Every cell keeps its document's id: the rows may stand in any order.
    SiralanabilirYap(cxGrid);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(cxGrid, 1);
    auto* h = new QHBoxLayout;
    kurDugmeler(h);
    lay->addLayout(h);
    BtnDokumanEkle->setVisible(kayit);
    BtnResimEkle->setVisible(kayit);
    BtnSil->setVisible(kayit);
    // Group 102 may still add documents, but its picture button is disabled.
    BtnResimEkle->setEnabled(grup != 102);
    connect(cxGrid, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { tanimDegisti(r, c); }));
    // A double click on the description edits it when editing is on; anywhere else, or with
    // editing off, the double click opens the document.
    connect(cxGrid, &QTableWidget::cellDoubleClicked, this, Guarded([this](int, int c) {
                if (c != KolTanim || cxGrid->editTriggers() == QAbstractItemView::NoEditTriggers)
                    BtnAcClick();
            }));
    EnterIleCiftTikla(cxGrid);
    resize(820, 420);
    listeyiAc();
}

// The five commands sit on the left and Exit stands alone on the right, after the stretch; each
// command is connected through Guarded except Exit.
void TFormDocBr::kurDugmeler(QHBoxLayout* h)
{
    BtnDokumanEkle = KomutDugmesi(this, "BtnDokumanEkle", S("&Döküman Ekle"));
    BtnResimEkle = KomutDugmesi(this, "BtnResimEkle", S("&Resim Ekle"));
    BtnAc = KomutDugmesi(this, "BtnAc", S("Resim/Dökümanı &Aç"));
    BtnFarkliKaydet = KomutDugmesi(this, "BtnFarkliKaydet", S("Farklı &Kaydet"));
    BtnSil = KomutDugmesi(this, "BtnSil", S("Sil"));
    BtnCikis = KomutDugmesi(this, "BtnCikis", S("&Çıkış"));
    for (QPushButton* b : {BtnDokumanEkle, BtnResimEkle, BtnAc, BtnFarkliKaydet, BtnSil})
        h->addWidget(b);
    h->addStretch();
    h->addWidget(BtnCikis);
    connect(BtnDokumanEkle, &QPushButton::clicked, this, Guarded(this, &TFormDocBr::BtnDokumanEkleClick));
    connect(BtnResimEkle, &QPushButton::clicked, this, Guarded(this, &TFormDocBr::BtnResimEkleClick));
    connect(BtnAc, &QPushButton::clicked, this, Guarded(this, &TFormDocBr::BtnAcClick));
    connect(BtnFarkliKaydet, &QPushButton::clicked, this, Guarded(this, &TFormDocBr::BtnFarkliKaydetClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormDocBr::BtnSilClick));
    connect(BtnCikis, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

// Rebuilds every row from the database. It is called after each add, delete and emptied
// description, so the grid always mirrors the stored rows.
void TFormDocBr::listeyiAc()
{
    // setItem raises cellChanged for every cell; the flag makes tanimDegisti ignore those signals,
    // so filling the grid never writes back.
    m_yukleniyor = true;
    // Called before filling so the rows land in the query's ROW_ID order; after a reload the tests
    // find no sort indicator on the header.
    SiralamayiBirak(cxGrid);
    const QList<DokumanSatiri> l = DokumanListesi(m_db, m_grup, m_anahtar, m_dokumanId);
    cxGrid->setRowCount(int(l.size()));
    for (int r = 0; r < l.size(); ++r) {
        const DokumanSatiri& d = l[r];
        const QStringList metin{QString::number(d.ROW_ID), DokumanGrupAdi(d.DOC_GRP), d.DOC_NAME, d.DOC_DESC,
                                DisplayText(d.DOC_DATE), d.DOC_USER};
        for (int c = 0; c < KolSayisi; ++c) {
            auto* i = new QTableWidgetItem(metin[c]);
            if (c != KolTanim)
                i->setFlags(i->flags() & ~Qt::ItemIsEditable);
            // seciliRowId and tanimDegisti read the id from the KolKayitNo item, which stays with
            // its row when sorting moves it.
            i->setData(Qt::UserRole, d.ROW_ID);
            cxGrid->setItem(r, c, i);
        }
    }
    cxGrid->resizeColumnsToContents();
    cxGrid->horizontalHeader()->setSectionResizeMode(KolTanim, QHeaderView::Stretch);
    // An empty result leaves no current cell, so seciliRowId then returns 0 and the commands do
    // nothing.
    if (!l.isEmpty())
        cxGrid->setCurrentCell(0, KolAd);
    m_yukleniyor = false;
}

// Returns 0 when no row is current or the row has no record-number item; callers treat 0 as
// "nothing selected".
qint64 TFormDocBr::seciliRowId() const
{
    const int r = cxGrid->currentRow();
    return r < 0 || !cxGrid->item(r, KolKayitNo) ? 0 : cxGrid->item(r, KolKayitNo)->data(Qt::UserRole).toLongLong();
}

void TFormDocBr::tanimDegisti(int row, int column)
{
    // Only description edits reach the database, and none while listeyiAc or this method itself is
    // setting text.
    if (m_yukleniyor || column != KolTanim)
        return;
    const qint64 id = cxGrid->item(row, KolKayitNo)->data(Qt::UserRole).toLongLong();
    const QString tanim = cxGrid->item(row, KolTanim)->text().trimmed();
    // The description is required: an emptied one goes back to the file's name.
    DokumanTanimiYaz(m_db, id, tanim.isEmpty() ? cxGrid->item(row, KolAd)->text() : tanim);
    // An emptied description triggers a reload, so the row shows the file name that was just
    // stored; for example, blanks only on "ruhsat.pdf" store and show "ruhsat.pdf".
    if (tanim.isEmpty()) {
        listeyiAc();
        return;
    }
    // The row shows the description as stored, without the blanks typed.
    m_yukleniyor = true;
    // This runs under the flag because setText raises cellChanged again, which would otherwise
    // write the same text a second time.
    cxGrid->item(row, KolTanim)->setText(tanim);
    m_yukleniyor = false;
}

void TFormDocBr::dosyaEkle(const QString& yol)
{
    // An empty path means the file dialog was cancelled, so nothing is added.
    if (yol.isEmpty())
        return;
    DokumanDosyasiEkle(m_ctx, m_db, m_grup, m_anahtar, yol);
    listeyiAc();
    // After the reload the last row is selected; ORDER BY ROW_ID puts the record with the highest
    // id there.
    cxGrid->setCurrentCell(cxGrid->rowCount() - 1, KolAd);
}

void TFormDocBr::BtnDokumanEkleClick()
{
    // For group 102, XML comes first and is preselected; other groups list Excel first and
    // preselect PDF. "pdf" is passed as the default suffix in both cases.
    const QString filtre = m_grup == 102
                               ? S("XML (*.xml);;PDF (*.pdf);;Excel (*.xls*);;Word (*.doc*);;Tümü (*.*)")
                               : S("Excel (*.xls*);;Word (*.doc*);;PDF (*.pdf);;XML (*.xml);;Tümü (*.*)");
    // PDF chosen at the start (XML for group 102, which lists it first).
    dosyaEkle(Messages().askOpenFileWith(S("Döküman Ekle"), filtre, m_grup == 102 ? S("XML (*.xml)") : S("PDF (*.pdf)"),
                                         S("pdf")));
}

void TFormDocBr::BtnResimEkleClick()
{
    dosyaEkle(Messages().askOpenFile(
        S("Resim Ekle"), S("Resimler (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff);;Tümü (*.*)")));
}

// Writes the stored bytes under the stored name into the system temp folder and hands that file to
// the desktop's default program; a row with an empty name opens nothing.
void TFormDocBr::BtnAcClick()
{
    const int r = cxGrid->currentRow();
    if (r < 0 || cxGrid->item(r, KolAd)->text().isEmpty())
        return;
    const QString yol = DokumanDosyayaYaz(m_db, seciliRowId(), cxGrid->item(r, KolAd)->text(), QDir::tempPath());
    QDesktopServices::openUrl(QUrl::fromLocalFile(yol));
}

void TFormDocBr::BtnFarkliKaydetClick()
{
    const int r = cxGrid->currentRow();
    if (r < 0)
        return;
    const QString ad = cxGrid->item(r, KolAd)->text();
    // The save dialog proposes the stored name and its suffix; a cancelled dialog returns an empty
    // path and nothing is written.
    const QString yol = Messages().askSaveFile(S("Farklı Kaydet"), S("Tümü (*.*)"), ad, QFileInfo(ad).suffix());
    if (yol.isEmpty())
        return;
    SaveFileData(yol, DokumanOku(m_db, seciliRowId()));
}

void TFormDocBr::BtnSilClick()
{
    const qint64 id = seciliRowId();
    // seciliRowId gives 0 without a selection, so a delete needs both a selected row and a yes
    // answer; the list is then rebuilt.
    if (id <= 0 || !AskYesNo(S("Kayıt silinsin mi?"), MsgNo))
        return;
    DokumanSil(m_db, id);
    listeyiAc();
}

bool TFormDocBr::duzenleniyor() const
{
    return static_cast<const DocGrid*>(cxGrid)->duzenleniyor();
}

// Esc and the Exit button both come here, while the window's close box goes to closeEvent below;
// both keep the dialog open with a warning while a cell editor is open.
void TFormDocBr::reject()
{
    if (duzenleniyor()) {
        ShowWarning(S("Kaydı saklayın yada iptal edin!"));
        return;
    }
    QDialog::reject();
}

void TFormDocBr::closeEvent(QCloseEvent* e)
{
    if (duzenleniyor()) {
        ShowWarning(S("Kaydı saklayın yada iptal edin!"));
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void DokumanlarAc(const SessionContext& ctx, int grup, const QVariant& anahtar, int dokumanId, QWidget* parent)
{
    // A group in 1..110 with a null or blank key and no document id has no owner record, so
    // nothing opens; for example, group 5, key "  " and id 0 return at once.
    if (grup > 0 && grup < 111 && (anahtar.isNull() || anahtar.toString().trimmed().isEmpty()) && dokumanId == 0)
        return;
    if (dokumanId > 0) {
        // One document asked for by its number: opened at once, without the list.
        const QList<DokumanSatiri> l = DokumanListesi(ctx.Database1, grup, anahtar, dokumanId);
        if (!l.isEmpty() && !l.first().DOC_NAME.isEmpty())
            QDesktopServices::openUrl(QUrl::fromLocalFile(
                DokumanDosyayaYaz(ctx.Database1, l.first().ROW_ID, l.first().DOC_NAME, QDir::tempPath())));
        return;
    }
    // The dialog lives on the stack and is modal; exec returns once it is closed.
    TFormDocBr f(ctx, grup, anahtar, dokumanId, parent);
    f.exec();
}

} // namespace tornaly::accounts
