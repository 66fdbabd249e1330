/*
 * Shows account movement vouchers: their heads from CARIHRKM in an upper grid, and the lines of
 * the current head from CARIHRK in a lower grid. The heads can be filtered, sorted and searched,
 * and a head can be added, edited, deleted, printed or picked. The constructor builds the filter
 * box, the lists and the command row, applies the user's rights, then calls listeyiAc. listeyiAc
 * rebuilds the statement from `filtre` and `m_siralama`, reopens TableBr, sets the current head
 * and reloads the lines through satirlariGoster. `filtre` changes only in BtnFiltreleClick and
 * BtnFiltreKaldirClick, so typing in the filter fields does nothing until one of them runs. A
 * file-level counter tracks how many CariHrkPenceresiIsareti objects are alive; each dialog holds
 * one for its whole lifetime.
 */
#include "accounts/ui/AramaKutulari.h"
#include "util/GunSiniri.h"
#include "controls/Siralama.h"
#include "accounts/ui/ListeModeli.h"
#include "controls/FormKomutlari.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "accounts/vouchers/BrCarHrk.h"

#include "accounts/ledger/CariHrkTurleri.h"
#include "accounts/vouchers/CariHark.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "report/RaporCikti.h"
#include "report/SayfAyar.h"
#include "context/User.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "db/Database.h"
#include "controls/Arayuz.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {
// One counter shared by every CariHrkPenceresiIsareti: the constructor adds one and the destructor
// takes one away, so its value is how many markers are alive right now.
int& acikListeler()
{
    static int n = 0;
    return n;
}

// A kind letter of a head or a line in the list's words.
QString listeTurBasligi(const QVariant& v)
{
    // An empty or null value gives an empty caption. Otherwise only the first character is looked
    // up, so a value "NX" is shown as kind 'N'.
    const QString t = v.toString();
    return t.isEmpty() ? QString() : CariHrkTurBasligi(CariHrkEkrani::FisListesi, t.at(0));
}
} // namespace

// `WHERE 1=1` lets each present condition be appended with AND, whichever others are present.
// Every filter value is bound, not spliced into the text. With only `tip` "N" and the HrkNo sort,
// the lines are the SELECT, "AND (TIP=:TIP)" and "ORDER BY CARIHRKM.CARI_NO".
SqlText CariHrkListeSorgusu(const Db& db, const CariHrkFiltresi& f, CariHrkSiralama s)
{
    SqlText t;
    t.lines << QStringLiteral("SELECT CARI_NO, TARIH, BORC, ALACAK, TIP, FIS_NO FROM CARIHRKM WHERE 1=1");
    if (!f.tip.isEmpty()) {
        t.lines << QStringLiteral("AND (TIP=:TIP)");
        t.binds.insert(QStringLiteral("TIP"), f.tip);
    }
    if (f.ilk.isValid()) {
        t.lines << QStringLiteral("AND (TARIH>=:ILK)");
        t.binds.insert(QStringLiteral("ILK"), f.ilk);
    }
    if (f.son.isValid()) {
        // Half-open: the whole last day counts.
        t.lines << QStringLiteral("AND (TARIH<:SON)");
        t.binds.insert(QStringLiteral("SON"), GunSonuSiniri(f.son));
    }
    // The account filter works through the line table: a head is kept when any of its lines has an
    // account code matching the pattern.
    if (!f.cariKod.isEmpty()) {
        t.lines << QStringLiteral("AND CARI_NO IN (SELECT CARI_NO FROM CARIHRK WHERE %1)")
                       .arg(db.dialect().ciLike(QStringLiteral("CARI_KOD"), QStringLiteral("KOD")));
        // escapeLike makes a typed % or _ match literally, and the appended % makes this a prefix
        // match: "12" binds "12%", which matches "120" and "12A".
        t.binds.insert(QStringLiteral("KOD"), Dialect::escapeLike(f.cariKod) + QLatin1Char('%'));
    }
    // There is no default case, so a value outside the enum adds no ORDER BY. The combo index is
    // cast straight into this enum, so the items of CbSiralama must stay in the enum's order.
    switch (s) {
    case CariHrkSiralama::Tarih: t.lines << QStringLiteral("ORDER BY CARIHRKM.TARIH"); break;
    case CariHrkSiralama::HrkNo: t.lines << QStringLiteral("ORDER BY CARIHRKM.CARI_NO"); break;
    case CariHrkSiralama::TBorc: t.lines << QStringLiteral("ORDER BY CARIHRKM.BORC"); break;
    case CariHrkSiralama::TAlacak: t.lines << QStringLiteral("ORDER BY CARIHRKM.ALACAK"); break;
    case CariHrkSiralama::MFisNo: t.lines << QStringLiteral("ORDER BY CARIHRKM.FIS_NO"); break;
    }
    return t;
}

// The build steps run in this order because haklariUygula and the key bindings below touch the
// buttons, grids and fields the three builders create. listeyiAc needs TableBr, dbgridbr and
// LblSayi, so it runs last.
TFormCariHrkBr::TFormCariHrkBr(SessionContext& ctx, int mode, const QString& cariKod, const QString& cariAd,
                               QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_cariKod(cariKod), m_cariAd(cariAd)
{
    setObjectName(QStringLiteral("FormCariHrkBr"));
    setWindowTitle(QStringLiteral("CARİ HAREKETLER GİRİŞLERİ"));
    setProperty("Tag", mode);
    auto* filtreKutusu = kurFiltre();
    LblSecilenCari = new QLabel(QStringLiteral("Seçilen Cari : ") + cariKod + QStringLiteral(" ") + cariAd, this);
    // The selected-account line appears only when the caller passed an account code.
    LblSecilenCari->setVisible(!cariKod.isEmpty());
    auto* bolucu = kurListeler();
    auto* alt = kurDugmeler();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filtreKutusu);
    lay->addWidget(LblSecilenCari);
    lay->addWidget(bolucu, 1);
    lay->addLayout(alt);
    haklariUygula(mode);
    // In pick mode Enter picks from the fields where it has no other use.
    if (mode == 1)
        for (QWidget* alan : std::initializer_list<QWidget*>{CbTipi, CbSiralama, EditIlk, EditSon})
            EnterIle(alan, [this] { btnSelect->click(); });
    // Down and Up in the searches move the list, a day's among them.
    for (QWidget* alan : std::initializer_list<QWidget*>{EditAraHrkNo, EditAraMuhRef, EditAraTarih})
        OklarListeyiGezer(alan, dbgridbr);
    // Insert and Delete anywhere in the window; a text field keeps its own Delete.
    ListeTuslari(this, btnNew, PopupYeni, btnDelete, QKeySequence(Qt::Key_Delete), Qt::WindowShortcut);
    // konumlan refuses the default -1, so the first head, if any, becomes current.
    listeyiAc();
    resize(1200, 640);
}

// "Filtre": the kind, the days, the account code and the order; then the searches.
QGroupBox* TFormCariHrkBr::kurFiltre()
{
    auto* filtreKutusu = new QGroupBox(QStringLiteral("Filtre"), this);
    auto* fl = new QGridLayout(filtreKutusu);
    CbTipi = new QComboBox(filtreKutusu);
    CbTipi->setObjectName(QStringLiteral("CbTipi"));
    // The data of each item is the TIP letter it filters on. "Tümü" carries an empty string, which
    // leaves the kind condition out of the statement.
    const QList<QPair<QString, QString>> tipler = {
        {QStringLiteral("Tümü"), QString()},        {QStringLiteral("Nakit"), QStringLiteral("N")},
        {QStringLiteral("Dekont"), QStringLiteral("D")}, {QStringLiteral("Virman"), QStringLiteral("V")},
        {QStringLiteral("İlk Açılış"), QStringLiteral("I")}, {QStringLiteral("Kur Farkı"), QStringLiteral("F")},
        {QStringLiteral("Özel"), QStringLiteral("O")}};
    for (const auto& [baslik, harf] : tipler)
        CbTipi->addItem(baslik, harf);
    // The range's days start blank: no day, no bound.
    auto* ilk = new TTarihEdit(filtreKutusu);
    auto* son = new TTarihEdit(filtreKutusu);
    // BtnFiltreleClick reads a day equal to the editor's minimum date as "no bound", and
    // BtnFiltreKaldirClick puts both days back to that minimum.
    for (TTarihEdit* d : {ilk, son}) {
        d->setBosOlabilir(true);
        d->temizle();
    }
    EditIlk = ilk;
    EditSon = son;
    EditIlk->setObjectName(QStringLiteral("EditIlk"));
    EditSon->setObjectName(QStringLiteral("EditSon"));
    // The field starts with the caller's account code, but `filtre.cariKod` starts empty. The
    // first list is therefore not narrowed by it until Filtrele or Enter runs.
    EditCariKodu = new QLineEdit(m_cariKod, filtreKutusu);
    EditCariKodu->setObjectName(QStringLiteral("EditCariKodu"));
    EditCariKodu->setToolTip(QStringLiteral("Cari Kodu Yaz Enter a  Bas Filtrele"));
    BtnFiltrele = KomutDugmesi(filtreKutusu, "BtnFiltrele", QStringLiteral("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(filtreKutusu, "BtnFiltreKaldir", QStringLiteral("&Filtre Kaldır"));
    CbSiralama = new QComboBox(filtreKutusu);
    CbSiralama->setObjectName(QStringLiteral("CbSiralama"));
    CbSiralama->addItems({QStringLiteral("Tarih"), QStringLiteral("Hrk.No"), QStringLiteral("T.Borç"),
                          QStringLiteral("T.Alacak"), QStringLiteral("M.Fiş No")});
    // Index 1 is HrkNo, the initial `m_siralama`, so the combo shows the order the first listeyiAc
    // uses.
    CbSiralama->setCurrentIndex(1);
    fl->addWidget(new QLabel(QStringLiteral("Tipi"), filtreKutusu), 0, 0);
    fl->addWidget(CbTipi, 1, 0);
    fl->addWidget(new QLabel(QStringLiteral("Hareket Tarihleri"), filtreKutusu), 0, 1, 1, 2);
    fl->addWidget(EditIlk, 1, 1);
    fl->addWidget(EditSon, 1, 2);
    fl->addWidget(new QLabel(QStringLiteral("Cari Kodu"), filtreKutusu), 0, 3);
    fl->addWidget(EditCariKodu, 1, 3);
    fl->addWidget(BtnFiltrele, 1, 4);
    fl->addWidget(BtnFiltreKaldir, 1, 5);
    fl->addWidget(new QLabel(QStringLiteral("Sıralama Değiş"), filtreKutusu), 0, 6);
    fl->addWidget(CbSiralama, 1, 6);
    // The searches take columns 7 to 9 of the same grid, to the right of the sort combo.
    kurArama(filtreKutusu, fl);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::BtnFiltreKaldirClick));
    // Enter on an empty code clears every filter, the kind and days included. Otherwise Enter
    // applies all filter fields, not the code alone.
    connect(EditCariKodu, &QLineEdit::returnPressed, this, Guarded([this] {
        if (EditCariKodu->text().isEmpty())
            BtnFiltreKaldirClick();
        else
            BtnFiltreleClick();
    }));
    // `activated` fires only on a user choice, not on setCurrentIndex. The list is reopened on the
    // new order and stays on the same head number, if it is still listed.
    connect(CbSiralama, &QComboBox::activated, this, Guarded([this](int i) {
        m_siralama = CariHrkSiralama(i);
        listeyiAc(currentNo());
    }));
    return filtreKutusu;
}

// The searches by voucher number, accounting reference and day.
void TFormCariHrkBr::kurArama(QGroupBox* filtreKutusu, QGridLayout* fl)
{
    EditAraHrkNo = new QLineEdit(filtreKutusu);
    EditAraHrkNo->setObjectName(QStringLiteral("EditAraHrkNo"));
    EditAraMuhRef = new QLineEdit(filtreKutusu);
    EditAraMuhRef->setObjectName(QStringLiteral("EditAraMuhRef"));
    // The day search starts on today, not blank like the range days.
    EditAraTarih = new TTarihEdit(filtreKutusu);
    EditAraTarih->setObjectName(QStringLiteral("EditAraTarih"));
    EditAraTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EditAraTarih->setDate(QDate::currentDate());
    auto* lblMuhRef = new QLabel(QStringLiteral("Muh.&Ref.No"), filtreKutusu);
    lblMuhRef->setBuddy(EditAraMuhRef);
    fl->addWidget(new QLabel(QStringLiteral("Aranan Hrk. No"), filtreKutusu), 0, 7);
    fl->addWidget(EditAraHrkNo, 1, 7);
    fl->addWidget(lblMuhRef, 0, 8);
    fl->addWidget(EditAraMuhRef, 1, 8);
    fl->addWidget(new QLabel(QStringLiteral("Aranan Tarih"), filtreKutusu), 0, 9);
    fl->addWidget(EditAraTarih, 1, 9);
    // Both number searches warn on text that does not parse as a number. A number that matches no
    // head changes nothing and shows no message.
    connect(EditAraHrkNo, &QLineEdit::returnPressed, this, Guarded(this, &TFormCariHrkBr::AraHrkNoEnter));
    connect(EditAraMuhRef, &QLineEdit::returnPressed, this, Guarded(this, &TFormCariHrkBr::AraMuhRefEnter));
    // Enter in the date box is taken by the dialog; the search runs on the key filter below.
    EnterIle(EditAraTarih, [this] { AraTarihEnter(); });
}

// The voucher heads above, the selected one's lines below.
QSplitter* TFormCariHrkBr::kurListeler()
{
    TableBr = new ListeModeli(this);
    TableBr->setCaptions({QStringLiteral("Hrk. No"), QStringLiteral("Hrk.Tarihi"), QStringLiteral("Borç"),
                          QStringLiteral("Alacak"), QStringLiteral("Tipi"), QStringLiteral("Muh.Fiş No")});
    TableBr->setOrderKeys({QStringLiteral("CARI_NO")});
    TableBr->paraBicimi({QStringLiteral("BORC"), QStringLiteral("ALACAK")});
    TableBr->tarihBicimi({QStringLiteral("TARIH")}, QStringLiteral("dd.MM.yy"));
    TableBr->paraBicimi({QStringLiteral("CARI_NO"), QStringLiteral("FIS_NO")}, QStringLiteral("#,#"));
    // The TIP column shows the caption listeTurBasligi gives, not the stored letter.
    TableBr->setKodBasligi(QStringLiteral("TIP"), listeTurBasligi);
    dbgridbr = new QTableView(this);
    dbgridbr->setObjectName(QStringLiteral("dbgridbr"));
    dbgridbr->setModel(TableBr);
    SiralanabilirYap(dbgridbr);
    // The view keeps its selection model through every reopening: connected once.
    connect(dbgridbr->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded(this, &TFormCariHrkBr::satirlariGoster));
    dbgridbr->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgridbr->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgridbr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgridbr->verticalHeader()->hide();
    // In pick mode (btnSelect is visible only when mode is 1) a double click picks the head.
    // Otherwise it edits, if the change right enabled btnEdit. Otherwise it does nothing.
    connect(dbgridbr, &QTableView::doubleClicked, this, Guarded([this] {
        if (btnSelect->isVisible())
            btnSelect->click();
        else if (btnEdit->isEnabled())
            btnEditClick();
    }));
    EnterIleCiftTikla(dbgridbr);

    QAyr = new ListeModeli(this);
    // These 21 captions line up one to one, in order, with the 21 columns of the statement in
    // satirlariGoster.
    QAyr->setCaptions({QStringLiteral("Cari Kodu"), QStringLiteral("Firma Adı"), QStringLiteral("Borç"),
                       QStringLiteral("Alacak"), QStringLiteral("Açıklama"), QStringLiteral("Borç $"),
                       QStringLiteral("Alacak$"), QStringLiteral("Borç Dvz"), QStringLiteral("Alacak Fvz"),
                       QStringLiteral("Dvz"), QStringLiteral("H.Baz"), QStringLiteral("Tarih"),
                       QStringLiteral("Belge No"), QStringLiteral("No"), QStringLiteral("Kasa"),
                       QStringLiteral("Adres Satır 1"), QStringLiteral("Adres Satır 2"), QStringLiteral("Tür"),
                       QStringLiteral("İlce"), QStringLiteral("İli"), QStringLiteral("Telefon 1")});
    QAyr->paraBicimi({QStringLiteral("BORC"), QStringLiteral("ALACAK"), QStringLiteral("BORC_USD"),
                      QStringLiteral("ALACAK_USD"), QStringLiteral("BORC_DVZ"), QStringLiteral("ALACAK_DVZ")});
    QAyr->tarihBicimi({QStringLiteral("TARIH")});
    // The base column shows ParaBazBasligi's caption instead of the stored letter.
    QAyr->setBicim(QStringLiteral("PARA_BAZ"), [](const QVariant& v, int) { return ParaBazBasligi(v.toString()); });
    QAyr->setKodBasligi(QStringLiteral("CRHRK_TUR"), listeTurBasligi);
    GridAyr = new QTableView(this);
    GridAyr->setObjectName(QStringLiteral("GridAyr"));
    GridAyr->setModel(QAyr);
    SiralanabilirYap(GridAyr);
    GridAyr->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAyr->verticalHeader()->hide();
    auto* bolucu = new QSplitter(Qt::Vertical, this);
    bolucu->addWidget(dbgridbr);
    bolucu->addWidget(GridAyr);
    return bolucu;
}

// The command row: new (its menu), edit, delete, pick, print and close.
QHBoxLayout* TFormCariHrkBr::kurDugmeler()
{
    btnNew = KomutDugmesi(this, "btnNew", QStringLiteral("&Yeni"));
    btnEdit = KomutDugmesi(this, "btnEdit", QStringLiteral("&Düzenle"));
    btnDelete = KomutDugmesi(this, "btnDelete", QStringLiteral("Si&l"));
    btnSelect = KomutDugmesi(this, "btnSelect", QStringLiteral("&Seç"));
    btnClose = KomutDugmesi(this, "btnClose", QStringLiteral("&Kapat"));
    BtnMuhasebe = KomutDugmesi(this, "BtnMuhasebe", QStringLiteral("Muhasebe"));
    // This list opens the accounting voucher to the letters "O" and "Y" alone.
    const QString& muhHak = m_ctx.AktifKullanici.diger10;
    // Both conditions must hold: the diger10 right must be "O" or "Y", and MuhasebeAcilabilir must
    // allow it for the session.
    BtnMuhasebe->setEnabled((muhHak == QLatin1String("O") || muhHak == QLatin1String("Y")) &&
                            MuhasebeAcilabilir(m_ctx));
    connect(BtnMuhasebe, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::BtnMuhasebeClick));
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(QStringLiteral("LblSayi"));
    kurYeniMenusu();
    connect(btnEdit, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::btnEditClick));
    connect(btnDelete, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::btnDeleteClick));
    // Stores the current head's number, which is -1 when nothing is current, and accepts.
    // CariHrkSec returns this value.
    connect(btnSelect, &QPushButton::clicked, this, Guarded([this] {
        SEC = currentNo();
        accept();
    }));
    // A rejected dialog makes CariHrkSec return -1.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    BtnYazdir = KomutDugmesi(this, "BtnYazdir", QStringLiteral("Yazdır"));
    BtnSayfaAyari = KomutDugmesi(this, "BtnSayfaAyari", QStringLiteral("Sayfa Ayarı"));
    CbYazim = new QComboBox(this);
    CbYazim->setObjectName(QStringLiteral("CbYazim"));
    CbYazim->setToolTip(QStringLiteral("Yazım Seçenekleri"));
    CbYazim->addItems({report::OutputPreview, report::OutputWord, report::OutputExcel, report::OutputText});
    CbSeciliSatir = new QCheckBox(QStringLiteral("Seçili Satırı Yaz"), this);
    CbSeciliSatir->setObjectName(QStringLiteral("CbSeciliSatir"));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::BtnYazdirClick));
    connect(BtnSayfaAyari, &QPushButton::clicked, this, Guarded(this, &TFormCariHrkBr::BtnSayfaAyariClick));
    auto* alt = new QHBoxLayout;
    for (QPushButton* b : {btnSelect, btnNew, btnEdit, btnDelete, BtnYazdir, BtnMuhasebe}) {
        // With autoDefault off, Enter in a field does not press whichever of these buttons last
        // had focus.
        b->setAutoDefault(false);
        alt->addWidget(b);
    }
    alt->addWidget(CbYazim);
    alt->addWidget(CbSeciliSatir);
    alt->addWidget(BtnSayfaAyari);
    alt->addStretch();
    alt->addWidget(new QLabel(QStringLiteral("Listedeki Kayıt Sayısı"), this));
    alt->addWidget(LblSayi);
    alt->addWidget(btnClose);
    return alt;
}

// "Yeni": one entry per kind of voucher; the two interest invoices open the list.
void TFormCariHrkBr::kurYeniMenusu()
{
    PopupYeni = new QMenu(this);
    // Each option's kind letter and lock type are captured by value and passed to btnNewMenu when
    // the entry is chosen.
    for (const CariHrkYeniSecenek& s : CariHrkYeniSecenekleri()) {
        QAction* a = PopupYeni->addAction(s.baslik);
        connect(a, &QAction::triggered, this, Guarded([this, s] { btnNewMenu(s.tip, s.kilit); }));
    }
    for (const char* bos : {"Verilen Vade Farkı  Fat.", "Alınan Vade Farkı Fat."}) {
        QAction* a = PopupYeni->addAction(QString::fromUtf8(bos));
        // Position 0 matches no head unless one is numbered 0, so the list reopens on its first
        // head.
        connect(a, &QAction::triggered, this, Guarded([this] { listeyiAc(0); }));
    }
    connect(btnNew, &QPushButton::clicked, this,
            Guarded([this] { PopupYeni->popup(btnNew->mapToGlobal(QPoint(0, btnNew->height()))); }));
}

// The user's rights on vouchers decide which commands work.
void TFormCariHrkBr::haklariUygula(int mode)
{
    // diger09 decides add, delete and change one by one. Any carihrk value other than "H" then
    // turns all three off, whatever diger09 allows.
    const QString& hak = m_ctx.AktifKullanici.diger09;
    btnSelect->setVisible(mode == 1);
    btnNew->setEnabled(RightAdds(hak));
    btnDelete->setEnabled(RightDeletes(hak));
    btnEdit->setEnabled(RightChanges(hak));
    if (m_ctx.AktifKullanici.carihrk != QLatin1String("H")) {
        btnNew->setEnabled(false);
        btnDelete->setEnabled(false);
        btnEdit->setEnabled(false);
    }
}

TFormCariHrkBr::~TFormCariHrkBr() = default;

CariHrkPenceresiIsareti::CariHrkPenceresiIsareti()
{
    // Each dialog holds a marker as `m_acik`, so an open list counts as one for as long as the
    // dialog exists.
    ++acikListeler();
}

CariHrkPenceresiIsareti::~CariHrkPenceresiIsareti()
{
    --acikListeler();
}

int CariHrkPenceresiAcik()
{
    return acikListeler();
}

void TFormCariHrkBr::AraHrkNoEnter()
{
    bool ok = false;
    // The text is trimmed before parsing, so "  150 " searches for 150.
    const double no = EditAraHrkNo->text().trimmed().toDouble(&ok);
    if (!ok) {
        ShowWarning(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(EditAraHrkNo->text()));
        return;
    }
    // konumlan searches CARI_NO.
    konumlan(no);
}

void TFormCariHrkBr::AraMuhRefEnter()
{
    bool ok = false;
    const double no = EditAraMuhRef->text().trimmed().toDouble(&ok);
    if (!ok) {
        ShowWarning(QStringLiteral("\"%1\" geçerli bir sayı değil.").arg(EditAraMuhRef->text()));
        return;
    }
    // Heads with a null FIS_NO never match, so searching 0 does not find heads that have no
    // accounting voucher.
    konumlanKolon(QStringLiteral("FIS_NO"), [no](const QVariant& v) { return !v.isNull() && v.toDouble() == no; });
}

void TFormCariHrkBr::AraTarihEnter()
{
    const QDate gun = EditAraTarih->date();
    // Query::toDate turns the stored TARIH into a day, so the comparison ignores any time of day.
    konumlanKolon(QStringLiteral("TARIH"), [gun](const QVariant& v) { return Query::toDate(v) == gun; });
}

void TFormCariHrkBr::BtnMuhasebeClick()
{
    const int row = dbgridbr->currentIndex().row();
    // With no current row, 0 is passed as the accounting voucher number.
    const double fisNo = row < 0 ? 0 : TableBr->deger(row, QStringLiteral("FIS_NO")).toDouble();
    MuhasebeFisiniAc(m_ctx, this, fisNo);
}

void TFormCariHrkBr::listeyiAc(double konum)
{
    // The filter and sort are read at each call, so every reopen reflects the last Filtrele,
    // Filtre Kaldır or sort choice.
    const SqlText sql = CariHrkListeSorgusu(m_db, filtre, m_siralama);
    TableBr->setStatement(m_db, sql.text(), sql.binds);
    TableBr->open();
    KolonlariAyarla(dbgridbr);
    // When `konum` is not found and there are heads, the first head becomes current. With no
    // heads, nothing is current and satirlariGoster loads the lines for number -1.
    if (!konumlan(konum) && TableBr->rowCount() > 0)
        dbgridbr->setCurrentIndex(TableBr->index(0, 0));
    // The count is the number of rows in the list, formatted with thousands grouping.
    LblSayi->setText(FormatMoney(TableBr->totals({}).count, QStringLiteral("#,#")));
    // Called directly so the lines are refreshed even when the reopen fires no current-row signal.
    satirlariGoster();
}

double TFormCariHrkBr::currentNo() const
{
    // No current row gives row -1. Where `deger` returns an invalid value, as it may then, the
    // result is -1, which every caller treats as "no head".
    const QVariant v = TableBr->deger(dbgridbr->currentIndex().row(), QStringLiteral("CARI_NO"));
    return v.isValid() ? v.toDouble() : -1;
}

bool TFormCariHrkBr::konumlan(double cariNo)
{
    // Negative numbers, such as the -1 that means "none", are never searched.
    if (cariNo < 0)
        return false;
    return konumlanKolon(QStringLiteral("CARI_NO"), [cariNo](const QVariant& v) { return v.toDouble() == cariNo; });
}

bool TFormCariHrkBr::konumlanKolon(const QString& kolon, const std::function<bool(const QVariant&)>& uyar)
{
    // The scan checks rows one at a time, asking the model for its next page whenever it reaches
    // the loaded end. For example, with 100 rows loaded and the match at row 150, reaching r = 100
    // triggers fetchMore and the scan goes on.
    for (int r = 0;; ++r) {
        if (r >= TableBr->rowCount()) {
            if (!TableBr->canFetchMore())
                return false;
            TableBr->fetchMore();
        }
        // This second check ends the loop when fetchMore added no rows, so a model that claims it
        // can fetch more but delivers nothing cannot spin forever.
        if (r >= TableBr->rowCount())
            return false;
        if (uyar(TableBr->deger(r, kolon))) {
            dbgridbr->setCurrentIndex(TableBr->index(r, 0));
            return true;
        }
    }
}

void TFormCariHrkBr::satirlariGoster()
{
    // The lines are filtered by the current head's number. With no current head the number is -1,
    // and the left join keeps lines whose account card is missing, with empty name and address
    // columns.
    QAyr->setStatement(m_db,
                       QStringLiteral("SELECT CARIHRK.CARI_KOD, CARI.FIRMA_ADI, CARIHRK.BORC, CARIHRK.ALACAK, "
                                      "CARIHRK.ACIKLAMA, CARIHRK.BORC_USD, CARIHRK.ALACAK_USD, CARIHRK.BORC_DVZ, "
                                      "CARIHRK.ALACAK_DVZ, CARIHRK.DOVIZ_KODU, CARIHRK.PARA_BAZ, CARIHRK.TARIH, "
                                      "CARIHRK.BELGE_NO, CARIHRK.SIRANO, CARIHRK.KASAKOD, CARI.ADRES_1, "
                                      "CARI.ADRES_2, CARIHRK.CRHRK_TUR, CARI.SEMT, CARI.ILI, CARI.TEL1\n"
                                      "FROM CARIHRK LEFT JOIN CARI ON CARIHRK.CARI_KOD = CARI.CARI_KOD\n"
                                      "WHERE CARIHRK.CARI_NO=:CARI_NO\nORDER BY CARIHRK.CARI_KOD"),
                       {{QStringLiteral("CARI_NO"), currentNo()}});
    QAyr->setOrderKeys({QStringLiteral("SIRANO")});
    QAyr->open();
    KolonlariAyarla(GridAyr);
}

void TFormCariHrkBr::btnNewMenu(const QString& tip, const QString& kilit)
{
    // CariHrkGir returns 0 unless a new voucher was accepted; reopening on 0 then falls back to
    // the first head.
    const double no = CariHrkGir(m_ctx, tip, kilit, m_cariKod, m_cariAd, -1, this);
    listeyiAc(no);
}

void TFormCariHrkBr::btnEditClick()
{
    const double no = currentNo();
    if (no < 0)
        return;
    // A head deleted since the list was read makes the edit command do nothing.
    const auto fis = CariHrkFisOku(m_db, no);
    if (!fis)
        return;
    // KilitTipiTahmini derives the lock type from the stored voucher. The list reopens on the same
    // head whether the edit was saved or not.
    CariHrkGir(m_ctx, fis->TIP, KilitTipiTahmini(*fis), m_cariKod, m_cariAd, no, this);
    listeyiAc(no);
}

void TFormCariHrkBr::btnDeleteClick()
{
    const double no = currentNo();
    if (no < 0)
        return;
    const QVariant fisNo = TableBr->deger(dbgridbr->currentIndex().row(), QStringLiteral("FIS_NO"));
    // A head already posted to accounting (FIS_NO greater than 0) cannot be deleted here. A null
    // or zero FIS_NO lets the delete go on.
    if (!fisNo.isNull() && fisNo.toDouble() > 0) {
        Messages().show(MsgIcon::Warning, MuhasebeFisiVarText(), MsgCancel, MsgCancel, windowTitle());
        return;
    }
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    CariHrkFisSil(m_ctx, m_db, no); // a refusal is shown by the slot's guard
    // After a delete the list reopens on its first head.
    listeyiAc();
}

void TFormCariHrkBr::BtnFiltreleClick()
{
    filtre.tip = CbTipi->currentData().toString();
    // A day left at the editor's minimum date means no bound on that side.
    filtre.ilk = EditIlk->date() == EditIlk->minimumDate() ? QDate() : EditIlk->date();
    filtre.son = EditSon->date() == EditSon->minimumDate() ? QDate() : EditSon->date();
    filtre.cariKod = EditCariKodu->text().trimmed();
    listeyiAc();
}

void TFormCariHrkBr::BtnFiltreKaldirClick()
{
    // The sort choice is kept; only the filter and its fields are reset.
    filtre = {};
    CbTipi->setCurrentIndex(0);
    EditIlk->setDate(EditIlk->minimumDate());
    EditSon->setDate(EditSon->minimumDate());
    EditCariKodu->clear();
    listeyiAc();
}

QString TFormCariHrkBr::yazdir(const QString& cikti)
{
    const double no = currentNo();
    if (no < 0)
        return {};
    QString cariKod;
    // A single line is only used when the box is checked and the voucher has more than one line.
    // That line is the one under the lower grid's cursor, or row 0 when nothing is current there.
    // In every other case cariKod stays empty for the whole voucher.
    if (CbSeciliSatir->isChecked() && QAyr->rowCount() > 1)
        cariKod = QAyr->deger(qMax(0, GridAyr->currentIndex().row()), QStringLiteral("CARI_KOD")).toString();
    report::Report r = CariHrkFisRaporu(m_ctx, m_db, no, cariKod);
    return report::RaporCikti(m_db, r, QStringLiteral("BrCarHrk"), cikti);
}

void TFormCariHrkBr::BtnYazdirClick()
{
    yazdir(CbYazim->currentText());
}

void TFormCariHrkBr::BtnSayfaAyariClick()
{
    // The voucher number -1 builds a report whose name and page margins seed the page setup.
    const report::Report r = CariHrkFisRaporu(m_ctx, m_db, -1);
    const QMarginsF m = r.page.marginsMm;
    report::ShowPageSetup(m_db, QStringLiteral("BrCarHrk"), r.name, windowTitle(), m, QStringLiteral("Y"),
                          QStringLiteral("Cari Hareket Fişi Sayfa Düzeni"));
}

double CariHrkSec(SessionContext& ctx, int mode, const QString& cariKod, const QString& cariAd, QWidget* parent)
{
    TFormCariHrkBr f(ctx, mode, cariKod, cariAd, parent);
    // The dialog is modal and lives on the stack. The pick is only meaningful in mode 1, where
    // btnSelect is visible.
    return f.exec() == QDialog::Accepted ? f.SEC : -1;
}

} // namespace tornaly::accounts
