/*
 * Shows stock slips from FISTK in an upper grid and, below it, the lines in FISTKAYR of the slip
 * under the cursor. The search boxes move the cursor, while the filter group and the order combo
 * shape the statement that Yenile runs. BtnFiltreleClick stores its conditions and bound values in
 * m_filtre and m_filtreDegerleri, and they stay in force across every later refresh until
 * BtnFiltreKaldirClick clears them. A change of current row reloads the lower grid through
 * satirlariGoster. New, edit, delete and history hand off to the slip window TFormStkFis and the
 * StokFisi functions, and the user's diger06 flag must equal "Y" for new, edit and delete.
 */
#include "stock/slips/StokFisBak.h"
#include "db/Dialect.h"
#include "util/GunSiniri.h"
#include "controls/Arayuz.h"
#include "context/OzelFirma.h"
#include "util/Utf8.h"

#include "connection/DonPara.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "history/ChLogBr.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "personnel/PersonBr.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StokFisi.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
using text::S;

// A transfer's approval: one waiting for it has moved no stock yet.
const char* listeSql = "SELECT HRKNO, TIP, TARIH, BRUTTUT, KDVTUT, NETTUT, CIKDEPO, GIRDEPO, "
                       "CASE WHEN TIP = 'O' THEN (CASE WHEN COALESCE(ONAY, 0) <> 0 THEN 'Onaylandı' ELSE 'Onay Bekliyor' END) "
                       "END AS ONAY_DURUMU, ACIKLAMA1, KULLANICI, "
                       "HRKDURUM, PERSON_KOD, FIS_NO FROM FISTK WHERE 1 = 1";

// One entry of the order combo: the combo's item index is the index into siralamalar, so the two
// must stay in the same order.
struct Siralama {
    const char* baslik;
    const char* order; // the list's order clause; HRKNO settles ties
};
// Only the first entry already ends in "HRKNO DESC". Yenile appends ", HRKNO" to every other
// entry, so "ORDER BY TARIH" runs as "ORDER BY TARIH, HRKNO".
const Siralama siralamalar[] = {{"Hrk.No", "ORDER BY HRKNO DESC"},   {"Tipi", "ORDER BY TIP"},
                                {"Tarih", "ORDER BY TARIH"},         {"Net Tut.", "ORDER BY NETTUT"},
                                {"Kullanıcı", "ORDER BY KULLANICI"}, {"Pers.Kod", "ORDER BY PERSON_KOD"}};

// "Tipe Filtre": the items and the condition each adds (none: every type).
// Transfers have no item: they are listed under "Tümü".
const std::pair<const char*, const char*> tipFiltreleri[] = {
    {"Üretimden Geliş", "(TIP='L')"}, {"Fire", "(TIP='F')"},       {"Sarf", "(TIP='R')"},
    {"Üretime Gidiş", "(TIP='U')"},   {"Dönem Başı", "(TIP='D')"}, {"Sayım Fazlası", "(TIP='T')"},
    {"Sayım Eksiği", "(TIP='Z')"},    {"Tümü", ""}};

// The "Yeni Stok Fişi" menu: caption and type letter.
const std::pair<const char*, char> yeniFisler[] = {
    {"Depo Transferi", 'O'},      {"Fire", 'F'}, {"Sarf", 'R'}, {"Üretime Gidiş", 'U'}, {"Üretimden Geliş", 'L'},
    {"Dönem Başı  Devir", 'D'},   {"Sayım Fazlası/Stok Artırma", 'T'}, {"Sayım Eksiği/Stok Azaltma", 'Z'}};

// The configured company calls waste "Hurda" and consumption "İade" in the
// list's filter and new-slip menu.
QString listeTipAdi(const char* baslik, bool ozelFirma)
{
    // The match is on the exact caption, so only the "Fire" and "Sarf" items of both tables are
    // renamed, and every other caption passes through unchanged.
    if (ozelFirma && qstrcmp(baslik, "Fire") == 0)
        return S("Hurda");
    if (ozelFirma && qstrcmp(baslik, "Sarf") == 0)
        return S("İade");
    return S(baslik);
}

// The object name goes through Latin-1, so ad must be plain ASCII.
QPushButton* listeDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QString::fromLatin1(ad));
    return b;
}
} // namespace

// Widgets are built top to bottom; the first Yenile runs last, because it reads CmbSiralama,
// LblKayitSayisi, GridFis and GridSatir, which must all exist by then.
TFormStokFisBak::TFormStokFisBak(SessionContext& ctx, QWidget* parent)
    : QWidget(parent, Qt::Window), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormStokFisBak"));
    setWindowTitle(S("Stok Fişleri"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurUst());
    auto* bol = new QSplitter(Qt::Vertical, this);
    GridFis = new QTableView(bol);
    GridFis->setObjectName(QStringLiteral("GridFis"));
    QFis = new BoundQueryModel(this);
    // HRKNO is later read back as a double by seciliFis and compared as digits by bul.
    SetSayiAlanlari(*QFis, {S("FIS_NO"), S("HRKNO")});
    // The arguments are, in order: captions, an empty group, display formats (",0" for the counts,
    // the session's money format for the three totals), the date-only column and the per-column
    // display functions.
    ListeHazirla(GridFis, QFis,
                 {{{S("HRKNO"), S("S.Fiş Hrk.No")},
                   {S("TIP"), S("Tipi")},
                   {S("TARIH"), S("Tarih")},
                   {S("BRUTTUT"), S("Brüt Tutar")},
                   {S("KDVTUT"), S("KDV Tutarı")},
                   {S("NETTUT"), S("Net Tutar")},
                   {S("CIKDEPO"), S("Çıkış Depo")},
                   {S("GIRDEPO"), S("Giriş Depo")},
                   {S("ONAY_DURUMU"), S("Onay Durumu")},
                   {S("ACIKLAMA1"), S("Açıklama1")},
                   {S("KULLANICI"), S("Kullanıcı")},
                   {S("HRKDURUM"), S("Transfer Durumu")},
                   {S("PERSON_KOD"), S("Personel Kodu")},
                   {S("FIS_NO"), S("Muh Ref.Fiş No")}},
                  {},
                  {{S("HRKNO"), S(",0")}, {S("FIS_NO"), S(",0")}, {S("BRUTTUT"), ctx.ParaFormat},
                   {S("KDVTUT"), ctx.ParaFormat}, {S("NETTUT"), ctx.ParaFormat}},
                  // A slip's date is a day: a slip stamped with its time of day (a count's) shows its day alike.
                  {S("TARIH")},
                  {{S("TIP"),
                    [ozel = OzelFirmaMi(ctx)](const QVariant& v) {
                        // The list shows the type by the caption of its first letter: "O" shows
                        // "Depo Transferi". A blank or unknown letter yields no caption, so the
                        // raw text is shown instead: "X" stays "X".
                        const QString t = v.toString().trimmed();
                        const QString baslik = t.isEmpty() ? QString() : StokFisTipBasligi(t.at(0), ozel, true);
                        return baslik.isEmpty() ? t : baslik;
                    }},
                   {S("HRKDURUM"), [](const QVariant& v) {
                        // Only "E" and "T" have a caption; any other value, including NULL, shows
                        // as blank.
                        const QString d = v.toString().trimmed();
                        return d == QLatin1String("E")   ? S("Transfer Edilecek")
                               : d == QLatin1String("T") ? S("Transfer Edildi")
                                                         : QString();
                    }}}});
    GridSatir = new QTableView(bol);
    GridSatir->setObjectName(QStringLiteral("GridSatir"));
    QSatir = new BoundQueryModel(this);
    SetSayiAlanlari(*QSatir, {S("MIKTAR"), S("KDV"), S("SIRANO")});
    // The line grid has no display functions; quantities keep up to four decimals (",0.00##") and
    // KDV shows as a whole number.
    ListeHazirla(GridSatir, QSatir,
                 {{{S("SIRANO"), S("SNo")},
                   {S("STOK_KOD_NO"), S("Stok Kod")},
                   {S("STOK_ADI"), S("Stok Adı")},
                   {S("MIKTAR"), S("Miktarı")},
                   {S("FIYAT"), S("Fiyat TL")},
                   {S("KDV"), S("KDV")},
                   {S("ACIKLAMA"), S("Açıklama")}},
                  {},
                  {{S("MIKTAR"), S(",0.00##")}, {S("KDV"), S(",0")}},
                  {},
                  {},
                  {S("FIYAT")}});
    SiralanabilirListe(GridFis);
    SiralamaYok(GridSatir, S("a slip's lines keep the order they were entered in"));
    bol->addWidget(GridFis);
    bol->addWidget(GridSatir);
    // The slip grid takes three fifths of the height and the line grid two fifths.
    bol->setStretchFactor(0, 3);
    bol->setStretchFactor(1, 2);
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    // Double-click, and Enter through EnterIleCiftTikla, run the same path as the Düzelt/Gör
    // button, with its right and window-count checks.
    connect(GridFis, &QTableView::doubleClicked, this, Guarded(this, &TFormStokFisBak::BtnDuzeltClick));
    EnterIleCiftTikla(GridFis);
    // Each move of the cursor in the slip grid reloads the lower grid for the newly current slip.
    connect(GridFis->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirlariGoster(); }));
    resize(1100, 700);
    Guard([this] { Yenile(); });
}

// Builds the top strip: a search group, a filter group and an order group. Their signals are wired
// only after every widget they touch has been made.
QWidget* TFormStokFisBak::kurUst()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QGroupBox(w);
    auto* ag = new QGridLayout(ara);
    auto* noEtiketi = new QLabel(S("Stok Fişi &No"), ara);
    ag->addWidget(noEtiketi, 0, 0);
    EditAraNo = new QLineEdit(ara);
    noEtiketi->setBuddy(EditAraNo);
    EditAraNo->setObjectName(QStringLiteral("EditAraNo"));
    // At most 11 digits, because the box searches slip numbers by prefix through bul.
    EditAraNo->setMaxLength(11);
    EditAraNo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,11}")), EditAraNo));
    ag->addWidget(EditAraNo, 0, 1);
    ag->addWidget(new QLabel(S("Kullanıcı"), ara), 1, 0);
    EditAraKullanici = new QLineEdit(ara);
    EditAraKullanici->setObjectName(QStringLiteral("EditAraKullanici"));
    ag->addWidget(EditAraKullanici, 1, 1);
    h->addWidget(ara);

    auto* filtre = new QGroupBox(S("Filtre"), w);
    auto* fg = new QGridLayout(filtre);
    fg->addWidget(new QLabel(S("Fiş Tarihleri"), filtre), 0, 0);
    EditIlkTarih = new TTarihEdit(filtre);
    EditIlkTarih->setObjectName(QStringLiteral("EditIlkTarih"));
    // Both dates start blank; BtnFiltreleClick adds a date condition only for an edit that holds a
    // valid date.
    EditIlkTarih->setBosOlabilir(true);
    EditIlkTarih->temizle();
    EditSonTarih = new TTarihEdit(filtre);
    EditSonTarih->setObjectName(QStringLiteral("EditSonTarih"));
    EditSonTarih->setBosOlabilir(true);
    EditSonTarih->temizle();
    fg->addWidget(EditIlkTarih, 0, 1);
    fg->addWidget(EditSonTarih, 0, 2);
    fg->addWidget(new QLabel(S("Kullanıcıya Göre Filtre"), filtre), 1, 0);
    EditPersonKod = new QLineEdit(filtre);
    EditPersonKod->setObjectName(QStringLiteral("EditPersonKod"));
    fg->addWidget(EditPersonKod, 1, 1);
    BtnPersonSec = listeDugmesi(filtre, "BtnPersonSec", S("..."));
    fg->addWidget(BtnPersonSec, 1, 2);
    auto* tipEtiketi = new QLabel(S("Tipe &Filtre"), filtre);
    fg->addWidget(tipEtiketi, 2, 0);
    CmbTipFiltre = new QComboBox(filtre);
    tipEtiketi->setBuddy(CmbTipFiltre);
    CmbTipFiltre->setObjectName(QStringLiteral("CmbTipFiltre"));
    const bool ozel = OzelFirmaMi(m_ctx);
    // Each item carries its SQL condition as data, and "Tümü" carries an empty one that adds
    // nothing.
    for (const auto& [baslik, kosul] : tipFiltreleri)
        CmbTipFiltre->addItem(listeTipAdi(baslik, ozel), QString::fromLatin1(kosul));
    // Selects the last item, which is "Tümü", so no type condition applies until the user picks
    // one.
    CmbTipFiltre->setCurrentIndex(CmbTipFiltre->count() - 1);
    fg->addWidget(CmbTipFiltre, 2, 1, 1, 2);
    BtnFiltrele = listeDugmesi(filtre, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = listeDugmesi(filtre, "BtnFiltreKaldir", S("Filtreyi Kaldır"));
    fg->addWidget(BtnFiltrele, 0, 3);
    fg->addWidget(BtnFiltreKaldir, 1, 3);
    h->addWidget(filtre);

    auto* sira = new QGroupBox(S("Sıralama Değiş"), w);
    auto* sl = new QVBoxLayout(sira);
    CmbSiralama = new QComboBox(sira);
    CmbSiralama->setObjectName(QStringLiteral("CmbSiralama"));
    for (const Siralama& s : siralamalar)
        CmbSiralama->addItem(S(s.baslik));
    sl->addWidget(CmbSiralama);
    LblKayitSayisi = new QLabel(sira);
    LblKayitSayisi->setObjectName(QStringLiteral("LblKayitSayisi"));
    sl->addWidget(LblKayitSayisi);
    h->addWidget(sira);

    connect(EditAraNo, &QLineEdit::returnPressed, this, Guarded(this, &TFormStokFisBak::AraNo));
    connect(EditAraKullanici, &QLineEdit::returnPressed, this, Guarded(this, &TFormStokFisBak::AraKullanici));
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormStokFisBak::BtnFiltreleClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormStokFisBak::BtnFiltreKaldirClick));
    // An order chosen here replaces the one a header click gave.
    connect(CmbSiralama, &QComboBox::activated, this, Guarded([this] {
                SiralamayiBirak(GridFis);
                Yenile();
            }));
    connect(BtnPersonSec, &QPushButton::clicked, this, Guarded([this] {
                // An empty code means nothing was picked, and the field keeps what it held.
                TDonPara sonuc;
                PersonelSec(m_ctx, 1, sonuc, this);
                if (!sonuc.KodStr.isEmpty())
                    EditPersonKod->setText(sonuc.KodStr);
            }));
    return w;
}

QLayout* TFormStokFisBak::kurDugmeler()
{
    auto* d = new QHBoxLayout;
    BtnYeni = listeDugmesi(this, "BtnYeni", S("Yeni Stok Fişi"));
    // Parented to the button, so it is destroyed with it.
    MenuTip = new QMenu(BtnYeni);
    MenuTip->setObjectName(QStringLiteral("MenuTip"));
    MenuTip->setToolTipsVisible(true);
    for (const auto& [baslik, tip] : yeniFisler) {
        // The action's object name is "YeniFis" plus the type letter, for example "YeniFisO" for a
        // transfer.
        QAction* a = MenuTip->addAction(listeTipAdi(baslik, OzelFirmaMi(m_ctx)));
        a->setObjectName(QStringLiteral("YeniFis") + QLatin1Char(tip));
        // Each count caption names the count's finding as the list does, then
        // the stock's direction; the hint says it once more.
        if (tip == 'T')
            a->setToolTip(S("Stoğa giriş yapar: sayımda bulunan fazla miktar (listede \"Sayım Fazlası\")."));
        else if (tip == 'Z')
            a->setToolTip(S("Stoktan çıkış yapar: sayımda bulunan eksik miktar (listede \"Sayım Eksiği\")."));
        // The letter is captured by value, so each action opens its own type.
        const QChar harf = QLatin1Char(tip);
        connect(a, &QAction::triggered, this, Guarded([this, harf] { YeniFis(harf); }));
    }
    BtnDuzelt = listeDugmesi(this, "BtnDuzelt", S("&Düzelt/Gör"));
    BtnSil = listeDugmesi(this, "BtnSil", S("Sil"));
    BtnGecmis = listeDugmesi(this, "BtnGecmis", S("Kayıt Geçmişi"));
    BtnKapat = listeDugmesi(this, "BtnKapat", S("&Kapat"));
    for (QPushButton* b : {BtnYeni, BtnDuzelt, BtnSil, BtnGecmis})
        d->addWidget(b);
    d->addStretch();
    d->addWidget(BtnKapat);
    // Only new, edit and delete depend on the flag; history and close stay enabled for every user.
    const bool yetki = m_ctx.AktifKullanici.diger06 == QLatin1String("Y");
    for (QPushButton* b : {BtnYeni, BtnDuzelt, BtnSil})
        b->setEnabled(yetki);
    connect(BtnYeni, &QPushButton::clicked, this, Guarded([this] {
                // yeniFisAcilabilir also reports a user without a personnel code. The menu opens
                // above the button, moved up by its own height.
                if (yeniFisAcilabilir())
                    MenuTip->popup(BtnYeni->mapToGlobal(QPoint(0, -MenuTip->sizeHint().height())));
            }));
    connect(BtnDuzelt, &QPushButton::clicked, this, Guarded(this, &TFormStokFisBak::BtnDuzeltClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormStokFisBak::BtnSilClick));
    connect(BtnGecmis, &QPushButton::clicked, this, Guarded(this, &TFormStokFisBak::BtnGecmisClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QWidget::hide); // unguarded: ui only
    return d;
}

// Reopens the slip list with the current filter and order, then puts the cursor back on the slip
// that was current before.
void TFormStokFisBak::Yenile()
{
    // Read before the model is reopened; reopening drops the current index.
    const double secili = seciliFis();
    // qBound keeps the index inside the table; an empty combo's -1 becomes 0, the HRKNO order.
    const Siralama& s = siralamalar[qBound(0, CmbSiralama->currentIndex(), int(std::size(siralamalar)) - 1)];
    // listeSql ends in "WHERE 1 = 1", so each stored condition can simply begin with " AND ".
    QString sql = S(listeSql) + m_filtre + S(" ") + S(s.order);
    if (!sql.endsWith(QLatin1String("HRKNO DESC")))
        sql += S(", HRKNO");
    QFis->setStatement(m_db, sql, m_filtreDegerleri);
    QFis->setOrderKeys({S("HRKNO")});
    SetTutarAlanlari(*QFis, {S("BRUTTUT"), S("KDVTUT"), S("NETTUT")});
    QFis->open();
    KolonlariSigdir(GridFis);
    // The row count comes from the model's totals rather than rowCount, which may hold only the
    // rows fetched so far.
    const qint64 n = QFis->totals({}).count;
    // FormatMoney is used only for its "#,#" thousands grouping of the count.
    LblKayitSayisi->setText(S("Listedeki Kayıt Sayısı : ") + FormatMoney(double(n), S("#,#")));
    // The former slip is found again by its number's digits. When it is gone, for example after a
    // delete, the cursor falls to the first row.
    if (secili > 0)
        bul(S("HRKNO"), QString::number(qint64(secili)));
    if (!GridFis->currentIndex().isValid() && QFis->rowCount() > 0)
        GridFis->setCurrentIndex(QFis->index(0, 0));
    // Runs even with no current row; the line query then binds 0.
    satirlariGoster();
}

// Returns 0 when the list is closed or has no current row; every caller treats a value of 0 or
// below as "no slip".
double TFormStokFisBak::seciliFis() const
{
    if (!QFis->isOpen() || !GridFis->currentIndex().isValid())
        return 0;
    return QFis->record(GridFis->currentIndex().row()).value(S("HRKNO")).toDouble();
}

// Lines are ordered by SIRANO, the order they were entered in, which is why sorting is disabled on
// this grid.
void TFormStokFisBak::satirlariGoster()
{
    QSatir->setStatement(m_db,
                         S("SELECT SIRANO, STOK_KOD_NO, STOK_ADI, MIKTAR, FIYAT, KDV, ACIKLAMA FROM FISTKAYR "
                           "WHERE HRKNO = :H ORDER BY SIRANO"),
                         {{S("H"), seciliFis()}});
    QSatir->setOrderKeys({S("SIRANO")});
    SetTutarAlanlari(*QSatir, {S("FIYAT")});
    QSatir->open();
    KolonlariSigdir(GridSatir);
}

// Walks the rows from the top and stops at the first whose value starts with metin, ignoring case
// by Turkish rules: "ali" matches "ALİ". When the loaded rows run out it fetches more, and it
// gives up once nothing more can be fetched or a fetch adds no rows.
void TFormStokFisBak::bul(const QString& alan, const QString& metin)
{
    if (metin.isEmpty())
        return;
    const int kolon = QFis->columnOf(alan);
    for (int r = 0;; ++r) {
        if (r >= QFis->rowCount()) {
            if (!QFis->canFetchMore())
                return;
            QFis->fetchMore();
            if (r >= QFis->rowCount())
                return;
        }
        QString deger = QFis->data(QFis->index(r, kolon), Qt::EditRole).toString();
        if (alan == QLatin1String("HRKNO"))
            deger = QString::number(qint64(QFis->data(QFis->index(r, kolon), Qt::EditRole).toDouble()));
        if (Dialect::turkishUpper(deger).startsWith(Dialect::turkishUpper(metin))) {
            GridFis->setCurrentIndex(QFis->index(r, 0));
            return;
        }
    }
}

void TFormStokFisBak::AraNo() { bul(S("HRKNO"), EditAraNo->text().trimmed()); }
void TFormStokFisBak::AraKullanici() { bul(S("KULLANICI"), EditAraKullanici->text().trimmed()); }

// Rebuilds the conditions from scratch: each one is " AND ..." with its own named value (FILK,
// FSON, FPER), so values never enter the SQL text.
void TFormStokFisBak::BtnFiltreleClick()
{
    m_filtre.clear();
    m_filtreDegerleri.clear();
    // The type conditions are fixed texts of the list, never typed ones.
    const QString tip = CmbTipFiltre->currentData().toString();
    if (!tip.isEmpty())
        m_filtre += S(" AND ") + tip;
    if (EditIlkTarih->tarih().isValid()) {
        m_filtre += S(" AND TARIH >= :FILK");
        // The first date counts from its midnight onward.
        m_filtreDegerleri[S("FILK")] = QDateTime(EditIlkTarih->tarih(), QTime(0, 0));
    }
    // The whole last day counts, whatever the time on the slip.
    if (EditSonTarih->tarih().isValid()) {
        // A strict "<" against the boundary GunSonuSiniri returns for the last date.
        m_filtre += S(" AND TARIH < :FSON");
        m_filtreDegerleri[S("FSON")] = GunSonuSiniri(EditSonTarih->tarih());
    }
    if (!EditPersonKod->text().trimmed().isEmpty()) {
        m_filtre += S(" AND PERSON_KOD = :FPER");
        m_filtreDegerleri[S("FPER")] = EditPersonKod->text().trimmed();
    }
    Yenile();
}

// Clears only the stored conditions; the filter widgets keep their values, so pressing Filtrele
// again reapplies them.
void TFormStokFisBak::BtnFiltreKaldirClick()
{
    m_filtre.clear();
    m_filtreDegerleri.clear();
    Yenile();
}

bool TFormStokFisBak::pencereAcilabilir()
{
    // With two slip windows already open, a third is refused with a warning.
    if (TFormStkFis::AcikPencereSayisi() >= 2) {
        ShowWarning(S("2 den fazla Stok Fişi Penceresi ile Çalışılmaz.Lütfen Stok Fişi Pencerelerinden Birini Kapatıp Bu "
                      "Kaydı yeniden Çağırmayo Deneyin."));
        return false;
    }
    return true;
}

// A hrkno of 0 opens a new slip. m_son follows the latest window opened, and the destroyed handler
// clears it only if that same window closes, so closing an older window leaves it alone.
void TFormStokFisBak::fisAc(double hrkno, QChar tip)
{
    auto* f = new TFormStkFis(m_ctx, hrkno, tip, this);
    m_son = f;
    connect(f, &QObject::destroyed, this, [this, f] { // unguarded: ui only
        if (m_son == f)
            m_son = nullptr;
    });
    f->show();
}

// A user without the right is refused silently, while a user without a personnel code gets an
// error, since a new slip takes that code.
bool TFormStokFisBak::yeniFisAcilabilir()
{
    if (m_ctx.AktifKullanici.diger06 != QLatin1String("Y"))
        return false;
    if (m_ctx.AktifKullanici.per_kod.trimmed().isEmpty()) {
        ShowError(S("Oturum kimliği için Bir Personel Atanmamış, Personel Atamak için lütfen Kullanıcı Hakları "
                    "Bölümünü Kullanınız."));
        return false;
    }
    return true;
}

// Checked again here because the menu can stay open while the window count changes.
void TFormStokFisBak::YeniFis(QChar tip)
{
    if (yeniFisAcilabilir() && pencereAcilabilir())
        fisAc(0, tip);
}

// Returns silently without the right or a current slip. The type letter comes from the list's TIP,
// and a blank type passes a null QChar.
void TFormStokFisBak::BtnDuzeltClick()
{
    if (m_ctx.AktifKullanici.diger06 != QLatin1String("Y") || seciliFis() <= 0)
        return;
    if (!pencereAcilabilir())
        return;
    const QString tip = QFis->record(GridFis->currentIndex().row()).value(S("TIP")).toString().trimmed();
    fisAc(seciliFis(), tip.isEmpty() ? QChar() : tip.at(0));
}

void TFormStokFisBak::BtnSilClick()
{
    // StokFisiSilinebilir throws for a slip with an accounting voucher or a locked date before the
    // user is asked. No is the default answer, and StokFisiSil repeats the checks under a row
    // lock.
    const double no = seciliFis();
    if (m_ctx.AktifKullanici.diger06 != QLatin1String("Y") || no <= 0)
        return;
    StokFisiSilinebilir(m_ctx, m_db, no);
    if (Messages().show(MsgIcon::Warning, S("Kayıt Silnsin mi?"), MsgYes | MsgNo, MsgNo, QString()) != MsgYes)
        return;
    StokFisiSil(m_ctx, m_db, no);
    Yenile();
}

void TFormStokFisBak::BtnGecmisClick()
{
    // The change log is looked up under "STKFIS" with the slip's number.
    if (seciliFis() > 0)
        ShowChangeLog(m_ctx, S("STKFIS"), seciliFis());
}

void TFormStokFisBak::closeEvent(QCloseEvent* e)
{
    // One list per program run: closing only hides it, with its filter and order.
    e->ignore();
    hide();
}

void TFormStokFisBak::changeEvent(QEvent* e)
{
    // Slips saved in a slip window appear when the user comes back.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        Guard([this] { Yenile(); });
    // The base handler still runs for every change, including the activation that triggers the
    // refresh.
    QWidget::changeEvent(e);
}

} // namespace tornaly::stock
