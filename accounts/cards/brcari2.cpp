/*
 * Browses CARI rows in a dialog. Enter in any of the four search boxes calls aramaYap, which takes
 * its condition, binds and sort order from CariAramaKosuluOlustur and hands them to listeyiAc.
 * listeyiAc adds the chosen group letter and runs the query into TableBr. The group radio buttons
 * change m_grup and rerun the query only when the list is already open, so nothing is read before
 * the first search. In mode 1 a row is picked with "Seç", Enter or a double click, which fills
 * secilen; the grid layout is read from and written to "cari.ini" when grid settings are kept.
 */
#include "accounts/ui/ListeModeli.h"
#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "accounts/cards/brcari2.h"

#include "db/DbError.h"
#include "messages/Messages.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

// Label and letter pairs for the group radio buttons, in button-id order; the last one, "Tümü",
// has an empty letter, which listeyiAc treats as no group condition.
const QList<QPair<QString, QString>>& TFormCariBr2::GrupSecenekleri()
{
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("Şahıs"), QStringLiteral("K")},     {QStringLiteral("Şirket"), QStringLiteral("R")},
        {QStringLiteral("Tedarikçi"), QStringLiteral("T")}, {QStringLiteral("Sigorta"), QStringLiteral("S")},
        {QStringLiteral("Filo Müş."), QStringLiteral("F")}, {QStringLiteral("Bayi"), QStringLiteral("B")},
        {QStringLiteral("Toptancı"), QStringLiteral("O")},  {QStringLiteral("Diğer"), QStringLiteral("Z")},
        {QStringLiteral("Tümü"), QString()}};
    return l;
}

// mode goes into the "Tag" property and decides whether BtnSec is shown, which happens only in
// mode 1.
TFormCariBr2::TFormCariBr2(const SessionContext& ctx, int mode, QWidget* parent) : QDialog(parent), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormCariBr2"));
    setWindowTitle(QStringLiteral("CARİ KAYITLARI"));
    setProperty("Tag", mode);
    // Order used until a search supplies its own.
    m_siralama = QStringLiteral("CARI_KOD");

    auto* arama = new QGridLayout;
    const QList<QPair<QString, QLineEdit**>> kutular = {{QStringLiteral("Aranan &C.Kod"), &EditKod},
                                                        {QStringLiteral("Aranan &Müşteri-Firma Adı"), &EditAd},
                                                        {QStringLiteral("Aranan &Yetkili Adı"), &EditYetkili},
                                                        {QStringLiteral("Aranan Yetkili Soyadı"), &EditYetkiliSoyad}};
    // Object names in the same order as kutular, indexed by the running column counter.
    const char* adlar[] = {"EditKod", "EditAd", "EditYetkili", "EditYetkiliSoyad"};
    int col = 0;
    for (const auto& [baslik, kutu] : kutular) {
        *kutu = new QLineEdit(this);
        (*kutu)->setObjectName(QLatin1String(adlar[col]));
        (*kutu)->setMaxLength(18);
        (*kutu)->installEventFilter(this);
        auto* l = new QLabel(baslik, this);
        l->setBuddy(*kutu);
        arama->addWidget(l, 0, col);
        // col is raised only after both uses, so each label sits in row 0 directly above its box
        // in row 1.
        arama->addWidget(*kutu, 1, col++);
    }

    auto* grupKutusu = new QGroupBox(this);
    grupKutusu->setObjectName(QStringLiteral("RgGrup"));
    auto* gl = new QHBoxLayout(grupKutusu);
    RgGrup = new QButtonGroup(this);
    int i = 0;
    for (const auto& [baslik, harf] : GrupSecenekleri()) {
        auto* r = new QRadioButton(baslik, grupKutusu);
        r->setProperty("harf", harf);
        RgGrup->addButton(r, i++);
        gl->addWidget(r);
    }
    // Starts on "Tümü", the last id, which matches the empty m_grup.
    RgGrup->button(GrupSecenekleri().size() - 1)->setChecked(true);
    // The id equals the index into GrupSecenekleri because buttons were added with a running i.
    connect(RgGrup, &QButtonGroup::idClicked, this, Guarded([this](int id) {
        grupFiltresi(GrupSecenekleri().at(id).second);
        if (TableBr->isOpen())
            listeyiAc();
    }));

    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Cari Kod"), QStringLiteral("Müşteri-Firma Adı "), QStringLiteral("Yetkili 1"),
                          QStringLiteral("Yetkili 2"), QStringLiteral("Semt"), QStringLiteral("İl"),
                          QStringLiteral("Tel1"), QStringLiteral("Tel3"), QStringLiteral("Faks"), QStringLiteral("Grup")});
    TableBr->setOrderKeys({QStringLiteral("CARI_KOD")});
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid->setModel(TableBr);
    SiralanabilirYap(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    cxGrid->installEventFilter(this);
    connect(cxGrid, &QTableView::doubleClicked, this, Guarded([this] {
        // Only mode 1 shows BtnSec, so a double click picks nothing in other modes.
        if (BtnSec->isVisible() && BtnSec->isEnabled())
            BtnSecClick();
    }));

    BtnSec = KomutDugmesi(this, "BtnSec", QStringLiteral("&Seç"));
    BtnSec->setVisible(mode == 1);
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("Kapat"));
    BtnKapat->setToolTip(QStringLiteral("Alt-F4 Tuşu"));
    // Neither button becomes the dialog's default, leaving Enter to the event filter.
    for (QPushButton* b : {BtnSec, BtnKapat})
        b->setAutoDefault(false);
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormCariBr2::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addStretch();
    dugmeler->addWidget(BtnSec);
    dugmeler->addWidget(BtnKapat);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(arama);
    lay->addWidget(grupKutusu);
    lay->addWidget(cxGrid, 1);
    lay->addLayout(dugmeler);
    resize(1000, 560);
}

// Does not reload the list. A letter that no button carries still becomes the filter but leaves
// the current radio check unchanged.
void TFormCariBr2::grupFiltresi(const QString& harf)
{
    m_grup = harf;
    for (QAbstractButton* b : RgGrup->buttons())
        if (b->property("harf").toString() == harf) {
            b->setChecked(true);
            break;
        }
}

// Works on a copy of m_binds, so the GRUP bind never persists into the search binds. With a search
// condition and group "T" the query ends in "WHERE <condition> AND CARI_GRP_KOD=:GRUP ORDER BY
// <order>", with GRUP bound to "T".
void TFormCariBr2::listeyiAc()
{
    QStringList kosullar;
    QVariantMap binds = m_binds;
    if (!m_kosul.isEmpty())
        kosullar << m_kosul;
    if (!m_grup.isEmpty()) {
        kosullar << QStringLiteral("CARI_GRP_KOD=:GRUP");
        binds.insert(QStringLiteral("GRUP"), m_grup);
    }
    QString sql = QStringLiteral("SELECT CARI_KOD, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD, SEMT, ILI, TEL1, TEL3, FAKS, "
                                 "CARI_GRP_KOD\nFROM CARI");
    if (!kosullar.isEmpty())
        sql += QStringLiteral("\nWHERE ") + kosullar.join(QStringLiteral(" AND "));
    sql += QStringLiteral("\nORDER BY ") + m_siralama;
    TableBr->setStatement(m_db, sql, binds);
    TableBr->open();
    KolonlariAyarla(cxGrid);
    // The kept columns come back once the list has its columns; the list's
    // own order stays the one its search chose.
    if (!m_duzenOkundu && IzgaraAyarSakla())
        RestoreGridLayout(QStringLiteral("cari.ini"), cxGrid, RestoreFlags{true, true, false, false, true});
    // Set after the first open, so the kept layout is restored only once and done saves it only if
    // the list was ever opened.
    m_duzenOkundu = true;
    // Selects the first row so Enter or "Seç" works straight away.
    if (TableBr->rowCount() > 0)
        cxGrid->setCurrentIndex(TableBr->index(0, 0));
}

// Empty text asks before listing everything, and any answer but Yes leaves the list untouched and
// returns false. A true result tells eventFilter to remember the box and its text.
bool TFormCariBr2::aramaYap(CariAramaAlani alan, const QString& text)
{
    if (text.isEmpty() && AskYesNoCancel(QStringLiteral("Tüm kayıtları görmek istiyor musunuz?")) != MsgYes)
        return false;
    const CariAramaKosulu k = CariAramaKosuluOlustur(m_db, alan, text);
    m_kosul = k.kosul;
    m_binds = k.binds;
    m_siralama = k.siralama;
    listeyiAc();
    return true;
}

void TFormCariBr2::BtnSecClick()
{
    const int row = cxGrid->currentIndex().row();
    const QString kod = TableBr->deger(row, QStringLiteral("CARI_KOD")).toString();
    // An empty code keeps the dialog open with nothing picked.
    if (kod.isEmpty())
        return;
    auto s = [&](const char* alan) { return TableBr->deger(row, QLatin1String(alan)).toString(); };
    // Only code, name, TEL1 and FAKS come from the row; the last two fields are passed empty.
    secilen = TypeCariOlustur(kod, s("FIRMA_ADI"), s("TEL1"), s("FAKS"), QString(), QString());
    accept();
}

bool TFormCariBr2::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // Enter on the grid is always consumed, even with BtnSec hidden, so it never closes the
        // dialog.
        if (o == cxGrid && enter) {
            if (BtnSec->isVisible())
                BtnSecClick();
            return true;
        }
        if (auto* kutu = qobject_cast<QLineEdit*>(o); kutu && enter) {
            // Enter again, nothing typed since, goes to the list, where Enter picks.
            if (kutu == m_sonKutu && kutu->text() == m_sonAranan) {
                m_sonKutu = nullptr;
                cxGrid->setFocus();
                return true;
            }
            // Any box other than the first three is treated as the surname search.
            const CariAramaAlani alan = kutu == EditKod ? CariAramaAlani::Kod
                : kutu == EditAd                        ? CariAramaAlani::Ad
                : kutu == EditYetkili                   ? CariAramaAlani::YetkiliAdi
                                                        : CariAramaAlani::YetkiliSoyadi;
            // false is the fallback result. Failing or refused searches clear m_sonKutu, so the
            // next Enter searches again instead of moving to the list.
            if (GuardOr(false, [&] { return aramaYap(alan, kutu->text()); })) {
                m_sonKutu = kutu;
                m_sonAranan = kutu->text();
            } else {
                m_sonKutu = nullptr;
            }
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// A dialog closed before any list was opened does not overwrite the kept layout.
void TFormCariBr2::done(int r)
{
    if (m_duzenOkundu && IzgaraAyarSakla())
        SaveGridLayout(QStringLiteral("cari.ini"), cxGrid);
    QDialog::done(r);
}

QString CariSec2(const SessionContext& ctx, int mode, QWidget* parent)
{
    TFormCariBr2 f(ctx, mode, parent);
    // Cancel gives an empty code.
    return RunModal(f) == QDialog::Accepted ? f.secilen.CariKod : QString();
}

TypeCari CariSec2Grup(const SessionContext& ctx, int mode, const QString& grup, QWidget* parent)
{
    TFormCariBr2 f(ctx, mode, parent);
    // An empty grup keeps "Tümü". A given letter applies from the first search, since the list is
    // not yet open.
    if (!grup.isEmpty())
        f.grupFiltresi(grup);
    return RunModal(f) == QDialog::Accepted ? f.secilen : TypeCari{};
}

} // namespace tornaly::accounts
