#include "personnel/PersonBr.h"
#include "connection/DialogRunner.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "dm/LookupLists.h"
#include "history/ChLogBr.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "personnel/personSakla.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly {

namespace {
using text::S;

// Shows the caption of a code letter (group, department, position).
class KodDelegate : public QStyledItemDelegate {
public:
    // Holds a reference, not a copy, so the list passed in must outlive the delegate.
    KodDelegate(const TLookupList& liste, QObject* parent) : QStyledItemDelegate(parent), m_liste(liste) {}
    QString displayText(const QVariant& value, const QLocale&) const override
    {
        const QString kod = value.toString();
        const QString baslik = LookupCaption(m_liste, kod);
        // A code with no caption, an empty one included, is shown as the raw code itself.
        return baslik.isEmpty() ? kod : baslik;
    }

private:
    const TLookupList& m_liste;
};
} // namespace

TFormPersonBr::TFormPersonBr(SessionContext& ctx, int mode, QWidget* parent)
    : TFormListeBr(ctx.Database1, parent), m_ctx(ctx)
{
    setObjectName(S("FormPersonBr"));
    setWindowTitle(S("SERVİS PERSONELİ KAYITLARI"));
    setProperty("Tag", mode);

    auto* filtreler = new QHBoxLayout;
    filtreler->addWidget(new QLabel(S("Bölüme Göre Filtrele"), this));
    cbBolum = new QComboBox(this);
    cbBolum->setObjectName(S("cbBolum"));
    // "Tümü" carries empty data, which filtre() passes on as an empty department, so no department
    // condition is added.
    cbBolum->addItem(S("Tümü"), QString());
    for (const auto& b : cxOrgBolum())
        if (cbBolum->findData(b.first) < 0)
            cbBolum->addItem(b.second, b.first);
    filtreler->addWidget(cbBolum);
    cbAyrilanlar = new QCheckBox(S("İşten Ayrılanları Gösterme"), this);
    cbAyrilanlar->setObjectName(S("cbAyrilanlar"));
    // Ticked from the start, so the first open already hides people who have left.
    cbAyrilanlar->setChecked(true);
    filtreler->addWidget(cbAyrilanlar);
    auto* durum = new QGroupBox(S("Durum"), this);
    auto* durumLay = new QHBoxLayout(durum);
    rgDurum = new QButtonGroup(this);
    const char* durumlar[] = {"Tümü", "Aktif", "Pasif"};
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(S(durumlar[i]), durum);
        r->setObjectName(S("rgDurum%1").arg(i));
        rgDurum->addButton(r, i);
        durumLay->addWidget(r);
    }
    // Preselecting button 0 makes checkedId() return 0 rather than -1. Either value adds no status
    // condition, since only 1 and 2 do.
    rgDurum->button(0)->setChecked(true);
    filtreler->addWidget(durum);
    filtreler->addStretch();

    auto* aramalar = new QHBoxLayout;
    // Creates each label and edit pair and stores the edit through the pointer reference. Enter in
    // any of the three edits reaches AramaEnter, which uses sender() to tell them apart.
    const auto arama = [&](QLineEdit*& e, const char* ad, const char* baslik, int genislik) {
        aramalar->addWidget(new QLabel(S(baslik), this));
        e = new QLineEdit(this);
        e->setObjectName(S(ad));
        e->setMaximumWidth(genislik);
        aramalar->addWidget(e);
        connect(e, &QLineEdit::returnPressed, this, Guarded(this, &TFormPersonBr::AramaEnter));
    };
    arama(EditKod, "EditKod", "Aranan P.Kod", 120);
    arama(EditAd, "EditAd", "Aranan Personel Adı Soyadı", 240);
    arama(EditSira, "EditSira", "Sıraya Göre", 70);
    aramalar->addStretch();

    // The base form's layout is taken as a vertical box. Inserting at 1 and then at 2 puts the
    // filter row above the search row, both after the layout's first item.
    auto* lay = static_cast<QVBoxLayout*>(layout());
    lay->insertLayout(1, filtreler);
    lay->insertLayout(2, aramalar);

    btnCopy = new QPushButton(S("&Kopyala"), this);
    btnCopy->setObjectName(S("btnCopy"));
    btnHistory = new QPushButton(S("Kayıt Geçmişi"), this);
    btnHistory->setObjectName(S("btnHistory"));
    // The layout's last item is taken as the button row. When it is not a horizontal layout, the
    // two buttons are created but never placed.
    if (auto* alt = qobject_cast<QHBoxLayout*>(lay->itemAt(lay->count() - 1)->layout())) {
        alt->insertWidget(3, btnCopy);
        alt->insertWidget(4, btnHistory);
    }
    btnNew->setText(S("&Yeni"));
    btnEdit->setText(S("&Düzenle"));
    btnDelete->setText(S("Si&l"));
    btnSelect->setText(S("&Seç"));

    TableBrSql.lines = PersonelListeSatirlari();
    TableBr->setCaptions({S("Kodu"), S("Adı"), S("Grubu"), S("Bölümü"), S("Pozisyon"), S("Görevi"), S("KartNo"),
                          S("Liste Sıra")});
    setkeyfield(S("ISCI_KOD"));
    // Filters are applied before any open, so the first openTable (in PersonelSec) already uses
    // them.
    PersonelFiltreUygula(TableBrSql, filtre());
    dbgridbr->setWordWrap(false);
    // Delegate columns follow the SELECT order of PersonelListeSatirlari: 2 is GRUBU, 3 is BOLUMU
    // and 4 is ISCI_TIP, captioned "Pozisyon".
    dbgridbr->setItemDelegateForColumn(2, new KodDelegate(cxPerOrg(), this));
    dbgridbr->setItemDelegateForColumn(3, new KodDelegate(cxOrgBolum(), this));
    dbgridbr->setItemDelegateForColumn(4, new KodDelegate(cxPozisyon(), this));
    // Columns follow their data once the rows of an open have arrived.
    connect(TableBr, &QAbstractItemModel::modelReset, this,
            Guarded([this] { QTimer::singleShot(0, this, Guarded([this] { kolonlariSigdir(); })); }));

    // Only the "Y" letter adds, changes, copies and deletes personnel.
    m_yazabilir = m_ctx.AktifKullanici.personel == QLatin1String("Y");
    // The select button shows only in modes 1 and 2. Any other mode only browses.
    btnSelect->setVisible(mode == 1 || mode == 2);
    // The click handlers test m_yazabilir again, so reaching them without the button still does
    // nothing.
    btnNew->setEnabled(m_yazabilir);
    btnEdit->setEnabled(m_yazabilir);
    btnDelete->setEnabled(m_yazabilir);
    btnCopy->setEnabled(m_yazabilir);

    // Every filter change reopens the table from the database.
    connect(cbBolum, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormPersonBr::FiltreDegisti));
    connect(cbAyrilanlar, &QCheckBox::toggled, this, Guarded(this, &TFormPersonBr::FiltreDegisti));
    connect(rgDurum, &QButtonGroup::idClicked, this, Guarded(this, &TFormPersonBr::FiltreDegisti));
    // Typing moves the current row within the loaded rows and sends no query.
    connect(EditKod, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { araKonumlan(S("ISCI_KOD"), t); }));
    connect(EditAd, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { araKonumlan(S("ISCI_ADI"), t); }));
    connect(EditSira, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { araKonumlan(S("LISTE_SIRA"), t); }));
    connect(btnCopy, &QPushButton::clicked, this, Guarded(this, &TFormPersonBr::btnCopyClick));
    connect(btnDelete, &QPushButton::clicked, this, Guarded(this, &TFormPersonBr::btnDeleteClick));
    connect(btnHistory, &QPushButton::clicked, this, Guarded(this, &TFormPersonBr::btnHistoryClick));
    resize(900, 560);
}

void TFormPersonBr::kolonlariSigdir()
{
    // The duty, the longest text, takes the room the others leave, or gives
    // up room, so that the grid never runs past its edge: the figures of the
    // last column ("Liste Sıra") stand at its right, also when the rows
    // outgrow the window and the scroll bar takes its width.
    QHeaderView* baslik = dbgridbr->horizontalHeader();
    // The last section must not stretch, because the duty column takes the stretch instead.
    baslik->setStretchLastSection(false);
    // columnOf gives -1 when the column is absent. Then only content sizing and padding happen.
    const int gorev = TableBr->columnOf(S("GOREVI"));
    if (gorev >= 0)
        baslik->setSectionResizeMode(gorev, QHeaderView::Interactive);
    dbgridbr->resizeColumnsToContents();
    for (int c = 0; c < TableBr->columnCount(); ++c)
        dbgridbr->setColumnWidth(c, dbgridbr->columnWidth(c) + 12);
    if (gorev >= 0)
        baslik->setSectionResizeMode(gorev, QHeaderView::Stretch);
}

TPersonelFiltre TFormPersonBr::filtre() const
{
    TPersonelFiltre f;
    // Department code of the combo entry; empty for "Tümü".
    f.bolum = cbBolum->currentData().toString();
    f.ayrilanlariGizle = cbAyrilanlar->isChecked();
    f.durum = rgDurum->checkedId();
    // Trimmed, so an edit holding only spaces counts as empty.
    f.arananKod = EditKod->text().trimmed();
    f.arananAd = EditAd->text().trimmed();
    f.siraMetni = EditSira->text().trimmed();
    // Today's date, used by the leaving-date filter.
    f.bugun = QDate::currentDate();
    return f;
}

void TFormPersonBr::FiltreDegisti()
{
    Guard([&] {
        WaitCursor wait;
        PersonelFiltreUygula(TableBrSql, filtre());
        openTable();
        // After a reopen, the first row becomes current when there is one.
        if (TableBr->rowCount() > 0)
            dbgridbr->setCurrentIndex(TableBr->index(0, 0));
    });
}

void TFormPersonBr::AramaEnter()
{
    Guard([&] {
        WaitCursor wait;
        TPersonelFiltre f = filtre();
        // Only the edit the user pressed Enter in searches.
        QObject* kaynak = sender();
        // Without this, PersonelAramaUygula would prefer a leftover code over the name just
        // entered. For example, with "12" in EditKod and Enter pressed in EditAd, the code is
        // cleared and the name is searched. Called with no sender, all three are cleared and the
        // search line is emptied.
        if (kaynak != EditKod)
            f.arananKod.clear();
        if (kaynak != EditAd)
            f.arananAd.clear();
        if (kaynak != EditSira)
            f.siraMetni.clear();
        // The dialect is passed so the LIKE condition can be built case-insensitively for the
        // database in use.
        PersonelAramaUygula(TableBrSql, m_db.dialect(), f);
        openTable();
        if (TableBr->rowCount() > 0)
            dbgridbr->setCurrentIndex(TableBr->index(0, 0));
    });
}

// As the user types: the first row whose code or name starts with the text,
// whatever its case; the order number is matched whole.
void TFormPersonBr::araKonumlan(const QString& kolon, const QString& text)
{
    const int col = TableBr->columnOf(kolon);
    // An unknown column or empty text leaves the cursor where it is.
    if (col < 0 || text.isEmpty())
        return;
    // Both sides go through the same upper-casing, so "ah" finds a row starting with "AH". The
    // first match in the current row order wins, and no match leaves the cursor unmoved.
    const QString aranan = Dialect::turkishUpper(text);
    for (int r = 0; r < TableBr->rowCount(); ++r) {
        const QString v = TableBr->index(r, col).data(Qt::EditRole).toString();
        // The list order is compared whole and trimmed: "5" finds 5 but not 50.
        const bool uyar = kolon == QLatin1String("LISTE_SIRA") ? v == text.trimmed()
                                                                : Dialect::turkishUpper(v).startsWith(aranan);
        if (uyar) {
            dbgridbr->setCurrentIndex(TableBr->index(r, 0));
            return;
        }
    }
}

void TFormPersonBr::yenileVeKonumlan(const QString& kod)
{
    // Reopens, then locates the returned code, so the saved card becomes the current row.
    openTable();
    if (!kod.isEmpty())
        locatekeyvalue(kod);
}

void TFormPersonBr::btnNewClick()
{
    if (!m_yazabilir)
        return;
    Guard([&] {
        // An empty code with 1 opens a new card. The dialog returns the saved code, and an empty
        // result leaves the list untouched.
        const QString kod = PersonelKartGir(m_ctx, QString(), 1, this);
        if (!kod.isEmpty())
            yenileVeKonumlan(kod);
    });
}

void TFormPersonBr::btnEditClick()
{
    // Empty when no row is current, and then nothing happens.
    const QString kod = currentValue(S("ISCI_KOD")).toString();
    if (!m_yazabilir || kod.isEmpty())
        return;
    Guard([&] {
        // Passes 0 with the current code; the card may come back under the code the dialog
        // returns.
        const QString donen = PersonelKartGir(m_ctx, kod, 0, this);
        if (!donen.isEmpty())
            yenileVeKonumlan(donen);
    });
}

void TFormPersonBr::btnCopyClick()
{
    const QString kod = currentValue(S("ISCI_KOD")).toString();
    if (!m_yazabilir || kod.isEmpty())
        return;
    // Only "yes" goes on; "no" and "cancel" both stop.
    if (AskYesNoCancel(S("Personel Kartı Kopyalamak İstiyor musunuz?")) != MsgYes)
        return;
    Guard([&] {
        // The same 1 as a new card, but with the source code, so the dialog starts from a copy.
        const QString donen = PersonelKartGir(m_ctx, kod, 1, this);
        if (!donen.isEmpty())
            yenileVeKonumlan(donen);
    });
}

void TFormPersonBr::btnDeleteClick()
{
    const QString kod = currentValue(S("ISCI_KOD")).toString();
    if (!m_yazabilir || kod.isEmpty())
        return;
    if (!AskYesNo(S("Kayıt Silinsin mi?")))
        return;
    Guard([&] {
        WaitCursor wait;
        const QString hata = PersonelSil(m_db, kod);
        // A refusal is shown and the list stays as it was. On success the table is reopened
        // without relocating.
        if (!hata.isEmpty()) {
            ShowError(hata);
            return;
        }
        openTable();
    });
}

void TFormPersonBr::btnHistoryClick()
{
    // The current row's code is passed as read, which is empty when no row is current.
    Guard([&] { ShowChangeLog(m_ctx, S("ISCIUSTA"), currentValue(S("ISCI_KOD"))); });
}

void PersonelSec(SessionContext& ctx, int mode, TDonPara& result, QWidget* parent, bool yalnizCalisanlar)
{
    // Without the right, `result` is left exactly as the caller gave it, not cleared.
    if (!RightOpens(ctx.AktifKullanici.personel))
        return;
    TFormPersonBr f(ctx, mode, parent);
    if (yalnizCalisanlar) {
        // Already ticked by the constructor, so this emits no toggle and does not reopen. Hiding
        // it keeps the user from unticking it.
        f.cbAyrilanlar->setChecked(true);
        f.cbAyrilanlar->hide();
    }
    // The constructor only prepares the query, so the rows are first loaded here.
    f.openTable();
    if (f.TableBr->rowCount() > 0)
        f.dbgridbr->setCurrentIndex(f.TableBr->index(0, 0));
    if (RunModal(f) == QDialog::Accepted) {
        result.IlkStr = f.currentValue(S("ISCI_ADI")).toString();
        // BOLUMU is the stored department code, not the caption the delegate shows.
        result.SonStr = f.currentValue(S("BOLUMU")).toString();
        result.KodStr = f.currentValue(S("ISCI_KOD")).toString();
    } else {
        result.IlkStr.clear();
        result.SonStr.clear();
        result.KodStr.clear();
    }
}

} // namespace tornaly
