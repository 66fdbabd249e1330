/*
 * Builds a dialog for picking or maintaining a code from a short list: a search row over a grid
 * fed by a ListeModeli, and a row of command buttons whose visibility and enabling come from the
 * mode and the right letter. tanimla() only stores the statement, captions, key field and search
 * columns, and listeyiAc() must follow to read the rows. It loads every row at once, so the whole
 * list is in the grid before the search and the current row go through it. The select button
 * stores the current row's key in `secim` and accepts. The new, edit and delete slots do nothing
 * here unless overridden.
 */
#include "accounts/ui/ListeModeli.h"
#include "controls/Siralama.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "accounts/ui/SecimListesi.h"
#include "accounts/ui/AramaKutulari.h"

#include "browse/BrowseRules.h"
#include "db/Dialect.h"
#include "controls/Arayuz.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

SecimListesi::SecimListesi(SessionContext& ctx, int mode, const QString& hak, const QString& baslik,
                           QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setWindowTitle(baslik);
    setProperty("Tag", mode);
    CbArama = new QComboBox(this);
    CbArama->setObjectName(QStringLiteral("Alan"));
    EditAranan = new QLineEdit(this);
    EditAranan->setObjectName(QStringLiteral("Tanim"));
    m_lblAlan = new QLabel(QStringLiteral("Aramak İstenilen"), this);
    m_lblAranan = new QLabel(QStringLiteral("Aranan Değer"), this);
    m_lblAranan->setBuddy(EditAranan);
    auto* ust = new QHBoxLayout;
    ust->addWidget(m_lblAlan);
    ust->addWidget(CbArama);
    ust->addWidget(m_lblAranan);
    ust->addWidget(EditAranan, 1);
    // Return in the search box hands focus to the grid only when a row was found; on a miss the
    // focus stays in the box so the text can be corrected.
    connect(EditAranan, &QLineEdit::returnPressed, this, Guarded([this] {
        if (konumlan(EditAranan->text()))
            dbgridbr->setFocus();
    }));

    TableBr = new ListeModeli(this);
    dbgridbr = new QTableView(this);
    dbgridbr->setObjectName(QStringLiteral("dbgridbr"));
    dbgridbr->setModel(TableBr);
    SiralanabilirYap(dbgridbr);
    dbgridbr->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridbr->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridbr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridbr->verticalHeader()->hide();
    // A double-click chooses when the select command is shown and allowed; otherwise it edits if
    // editing is allowed, and it does nothing if neither is.
    connect(dbgridbr, &QTableView::doubleClicked, this, Guarded([this] {
        if (btnSelect->isVisible() && btnSelect->isEnabled())
            btnSelectClick();
        else if (btnEdit->isEnabled())
            btnEditClick();
    }));
    EnterIleCiftTikla(dbgridbr);
    OklarListeyiGezer(EditAranan, dbgridbr);

    btnSelect = KomutDugmesi(this, "btnSelect", QStringLiteral("&Seç"));
    btnNew = KomutDugmesi(this, "btnNew", QStringLiteral("&Yeni"));
    btnEdit = KomutDugmesi(this, "btnEdit", QStringLiteral("&Düzenle"));
    btnDelete = KomutDugmesi(this, "btnDelete", QStringLiteral("Si&l"));
    btnClose = KomutDugmesi(this, "btnClose", QStringLiteral("&Kapat"));
    LblSayi = new QLabel(this);
    auto* alt = new QHBoxLayout;
    // With autoDefault off, none of the buttons becomes the dialog's default, so Return pressed in
    // the search box goes to its own handler and does not press a button.
    for (QPushButton* b : {btnSelect, btnNew, btnEdit, btnDelete}) {
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    alt->addStretch();
    alt->addWidget(LblSayi);
    alt->addWidget(btnClose);
    btnClose->setAutoDefault(false);
    connect(btnSelect, &QPushButton::clicked, this, Guarded(this, &SecimListesi::btnSelectClick));
    connect(btnNew, &QPushButton::clicked, this, Guarded(this, &SecimListesi::btnNewClick));
    connect(btnEdit, &QPushButton::clicked, this, Guarded(this, &SecimListesi::btnEditClick));
    connect(btnDelete, &QPushButton::clicked, this, Guarded(this, &SecimListesi::btnDeleteClick));
    // Closing rejects the dialog and leaves `secim` as it was.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(dbgridbr, 1);
    lay->addLayout(alt);

    const BrowseKomutlari k = BrowseKomutlariniBelirle(mode, hak);
    btnSelect->setVisible(k.secGorunur);
    btnSelect->setEnabled(k.secEtkin);
    btnNew->setEnabled(k.yeni);
    btnEdit->setEnabled(k.duzenle);
    btnDelete->setEnabled(k.sil);
    resize(700, 460);
}

// Each search combo item shows its caption and holds its field name as data, which konumlan()
// reads; clearing the combo first keeps a second call from adding duplicates.
void SecimListesi::tanimla(const QString& sql, const QStringList& basliklar, const QString& anahtar,
                           const QList<QPair<QString, QString>>& aramaKolonlari)
{
    m_sql = sql;
    m_anahtar = anahtar;
    m_aramaKolonlari = aramaKolonlari;
    TableBr->setCaptions(basliklar);
    TableBr->setOrderKeys({anahtar});
    CbArama->clear();
    for (const auto& [baslik, kolon] : aramaKolonlari)
        CbArama->addItem(baslik, kolon);
}

void SecimListesi::tekKolonlaAra(const QString& baslik)
{
    m_lblAlan->hide();
    CbArama->hide();
    m_lblAranan->setText(baslik);
}

// Every row is fetched before the search for `konum`, so a key far down the list is found. Keys
// are compared as text, and the last matching row wins; with no match the first row is current,
// and on an empty list nothing is.
void SecimListesi::listeyiAc(const QVariant& konum)
{
    TableBr->setStatement(m_db, m_sql);
    TableBr->open();
    TableBr->fetchAll();
    KolonlariAyarla(dbgridbr);
    int satir = TableBr->rowCount() > 0 ? 0 : -1;
    for (int r = 0; konum.isValid() && r < TableBr->rowCount(); ++r)
        if (TableBr->deger(r, m_anahtar).toString() == konum.toString())
            satir = r;
    if (satir >= 0)
        dbgridbr->setCurrentIndex(TableBr->index(satir, 0));
    LblSayi->setText(QStringLiteral("Listedeki Kayıt Sayısı: %1").arg(TableBr->rowCount()));
}

QVariant SecimListesi::anahtar() const
{
    return deger(m_anahtar);
}

QVariant SecimListesi::deger(const QString& alan) const
{
    return TableBr->deger(dbgridbr->currentIndex().row(), alan);
}

// Both sides are upper-cased in the Turkish way, so "ist" finds "İstanbul". The first row that
// starts with the text wins, and empty text matches the first row. After tekKolonlaAra() the combo
// is hidden, but its first item still names the column searched.
bool SecimListesi::konumlan(const QString& aranan)
{
    const QString kolon = CbArama->currentData().toString();
    const QString katli = Dialect::turkishUpper(aranan);
    for (int r = 0; r < TableBr->rowCount(); ++r)
        if (Dialect::turkishUpper(TableBr->deger(r, kolon).toString()).startsWith(katli)) {
            dbgridbr->setCurrentIndex(TableBr->index(r, 0));
            return true;
        }
    return false;
}

void SecimListesi::aramayaBasla(const QString& aranan)
{
    AramayaBasla(EditAranan, aranan);
    konumlan(aranan);
}

void SecimListesi::btnSelectClick()
{
    // With no valid key under the cursor, nothing is stored and the dialog stays open.
    if (!anahtar().isValid())
        return;
    secim = anahtar();
    accept();
}

} // namespace tornaly::accounts
