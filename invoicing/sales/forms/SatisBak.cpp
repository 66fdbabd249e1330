/*
 * Builds the old-sales browser: a filter strip, a paged list of sales read from the database with
 * the current sale's lines below it, and a row of commands. The filters rebuild m_kosul and
 * m_binds. kaynakSql and tumBaglar add those to the user's own restrictions, and every statement
 * goes through them: the list, its count, the print, and the bulk e-invoice change. listeyiAc
 * reopens the model and reselects a sale, and each model reset starts a new count. Mode 100 turns
 * the dialog into a picker whose chosen number SelectIrsaliye returns. The shared SonSatisNo lets
 * a sale form have its sale selected when the browser shows or is activated again.
 */
#include "invoicing/common/KayitYardimcilari.h"
#include "util/Utf8.h"
#include "util/GunSiniri.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "controls/YatayKaydirma.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/sales/SatisListeModeli.h"
#include "invoicing/sales/SatisYaz.h"
#include "history/ChLogBr.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"

#include "accounts/cards/BrCari.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "progress/UzunIs.h"
#include "settings/GridLayout.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"
#include "invoicing/workorder/IEFatListe.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;

// A date edit in which the minimum date, 1900-01-01, stands for "no date": it starts there, and
// clearing the filters puts it back there.
QDateEdit* sb_tarih(QWidget* parent, const char* ad)
{
    auto* d = new TTarihEdit(parent);
    d->setObjectName(QString::fromLatin1(ad));
    d->setBosOlabilir(true);
    d->setMinimumDate(QDate(1900, 1, 1));
    d->setDate(d->minimumDate());
    return d;
}

// A bound counts as set only when it differs from the minimum, so a filter range can be open at
// either end.
bool sb_tarihVar(const QDateEdit* d)
{
    return d->date() != d->minimumDate();
}

// The type filter's items 1..8 in the document kinds' order.
const char* const kTipFiltreleri[] = {"Tümü", "Satış Faturası", "Satış İrsaliyesi", "Satış İrs.Fatura",
                                      "Alış.Fat. İadesi", "Alış İrs.İadesi", "Alış İade İrs.li Fat.",
                                      "Prim Faturası (Servis)", "Prim Faturası (Araç Satış)",
                                      "Faturalanmamış İrsaliye"};

} // namespace

// m_gizliGruplar is read once here for the logged-in user and is used by every statement through
// kaynakSql and tumBaglar. cariKod is bound only in mode 100, the picker mode.
TFormSatisBak::TFormSatisBak(SessionContext& ctx, int mode, const QString& cariKod, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode), m_pickCari(cariKod),
      m_gizliGruplar(accounts::KullaniciGizliGruplari(m_db, ctx.AktifKullanici.login))
{
    setObjectName(S("FormSatisBak"));
    setWindowTitle(S("Eski Satışlar"));
    // The background counter used by kayitSayisiniYaz; sayimiBekle waits for it.
    m_sayim = new TArkaOkuma(this);
    auto* lay = new QVBoxLayout(this);
    // The filters scroll sideways on a small screen; the commands stay below.
    auto* filtreSatiri = new QHBoxLayout;
    filtreSatiri->addWidget(kurFiltre());
    lay->addWidget(new TYatayKaydirma(filtreSatiri, this));
    auto* split = new QSplitter(Qt::Vertical, this);
    GridBak = new QTableView(split);
    GridBak->setObjectName(S("GridBak"));
    GridBak->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridBak->setSelectionMode(QAbstractItemView::SingleSelection);
    GridBak->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridBak->verticalHeader()->hide();
    GridBak->verticalHeader()->setDefaultSectionSize(22);
    // The captions match, one to one and in order, the 32 columns listeSql selects. 'Tip' is the
    // kind's name, 'Durum' the NULL ODEMEDRM column and 'Tip Kodu' the raw letter; a column added
    // to the SQL needs its caption at the same place.
    TableBak = new SatisListeModeli(GridBak);
    TableBak->setCaptions({S("Satış No"), S("Tip"), S("Fat/İrs No"), S("Fatura Tarihi"), S("Cari Kodu"),
                           S("Müşteri Adı"), S("Brüt"), S("İsk%"), S("İskTut"), S("KDV"), S("Net Tutar"),
                           S("Ödeme Tipi"), S("İrsaliye No"), S("İrs.Tarihi"), S("Vade"), S("Muh.R.Fiş No"),
                           S("Döküm"), S("E-Fatura"), S("Açıklama"), S("Durum"), S("Tip Kodu"), S("Per.Kod"),
                           S("Teklif No"), S("Masraf"), S("Saat"), S("Net Tutar Dvz"), S("Aktarıldı"),
                           S("Merkez Bayi"), S("Excel Aktar"), S("Brüt Tutar Dvz"), S("İskonto Dvz"),
                           S("KDV Tutar Dvz")});
    TableBak->setOrderKeys({S("SATIS_NO")});
    // Amounts keep their two decimals on a page of whole numbers.
    SetTutarAlanlari(*TableBak, {S("BRUTTUT"), S("INR_YUZD"), S("KDVTUT"), S("NETTUT"), S("MASRAF"), S("NETTUT_DVZ"),
                                 S("BRUTTUT_DVZ"), S("INR_YUZD_DVZ"), S("KDVTUT_DVZ")});
    GridBak->setModel(TableBak);
    // Double-click and Enter both go to BtnSecClick, which opens the sale or, in picker mode,
    // accepts it.
    connect(GridBak, &QTableView::doubleClicked, this, Guarded(this, &TFormSatisBak::BtnSecClick));
    EnterIleCiftTikla(GridBak);
    // A header click sorts the list by that column, newest first, in the database.
    connect(GridBak->horizontalHeader(), &QHeaderView::sectionClicked, this, Guarded([this](int c) {
                // Sorting is always descending; the model reads the list again, and that reset
                // also recounts it through kayitSayisiniYaz.
                TableBak->sort(c, Qt::DescendingOrder);
                lblSira->setText(S("Sıralanan Alan: ") + TableBak->headerData(c, Qt::Horizontal).toString());
            }));
    KendiSiralar(GridBak);
    // A click on a searchable column makes it the search column.
    connect(GridBak, &QTableView::clicked, this, Guarded([this](const QModelIndex& i) {
                // These five fields are in the same order as cbAramaSec's items and Ara's
                // kolonlar, so index a is the combo index; the three lists must change together.
                static const char* const alanlar[] = {"FIRMA_ADI", "CARIKOD", "FATIRSNO", "SATIS_NO", "IRS_NO"};
                for (int a = 0; a < 5; ++a)
                    if (TableBak->columnOf(S(alanlar[a])) == i.column())
                        cbAramaSec->setCurrentIndex(a);
            }));
    GridBak->setContextMenuPolicy(Qt::ActionsContextMenu);
    const auto komut = [this](const char* ad, const QString& metin, std::function<void()> f) {
        auto* a = new QAction(metin, GridBak);
        a->setObjectName(S(ad));
        connect(a, &QAction::triggered, this, Guarded(std::move(f)));
        GridBak->addAction(a);
    };
    // The e-invoice state commands are left out of the picker.
    if (m_mode != 100) {
        komut("EFatHazir", S("2: Gönderilmeye Hazır"), [this] { EFaturaDurumClick(2); });
        komut("EFatHazirDegil", S("1: Hazır Değil (E-Faturaya Tabi)"), [this] { EFaturaDurumClick(1); });
        komut("EFatTopluHazir", S("Listedeki E-Faturaları Gönderilmeye Hazır Yap"), [this] { EFaturaTopluClick(2); });
        komut("EFatTopluHazirDegil", S("Listedeki E-Faturaları Hazır Değil Yap"), [this] { EFaturaTopluClick(1); });
    }
    komut("GorunumSakla", S("Görünümü Sakla"), [this] { GorunumSaklaClick(); });
    // Holds the current sale's lines; its nine columns follow the order of the list
    // satirlariGoster fills.
    Table1 = new QTableWidget(0, 9, split);
    Table1->setObjectName(S("Table1"));
    Table1->setHorizontalHeaderLabels({S("Stok Kodu"), S("Stok Adı"), S("Miktar"), S("Fiyat"), S("Tutar"), S("KDV"),
                                       S("Raf"), S("Sipariş"), S("Sip.Mik")});
    Table1->verticalHeader()->hide();
    Table1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Table1->horizontalHeader()->setStretchLastSection(true);
    SiralanabilirYap(Table1);
    split->addWidget(GridBak);
    split->addWidget(Table1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    lay->addWidget(split, 1);
    lay->addLayout(kurDugmeler());
    resize(1300, 700);
    // Connected before the first listeyiAc so that the first opening is counted too.
    connect(TableBak, &QAbstractItemModel::modelReset, this, Guarded(this, &TFormSatisBak::kayitSayisiniYaz));
    listeyiAc();
    // Restored after the first opening; the result decides whether later openings measure column
    // widths.
    m_duzenKayitli = RestoreGridLayout(objectName(), GridBak, RestoreFlags{});
    // Connected after the first opening. listeyiAc sets m_acilis while it moves the current row
    // and then reads the lines itself, so they are not read twice.
    connect(GridBak->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] {
                if (!m_acilis)
                    satirlariGoster();
            }));
}

QWidget* TFormSatisBak::kurFiltre()
{
    auto* w = new QGroupBox(this);
    auto* g = new QGridLayout(w);
    const auto etiket = [&](const char* metin, int satir, int sutun) { g->addWidget(new QLabel(S(metin), w), satir, sutun); };
    etiket("Belge Tipi", 0, 0);
    CmbTip = new QComboBox(w);
    CmbTip->setObjectName(S("CmbTip"));
    for (const char* t : kTipFiltreleri)
        CmbTip->addItem(S(t));
    // In picker mode the kind filter stays at its first item, and BtnFiltreKaldirClick leaves it
    // alone.
    CmbTip->setEnabled(m_mode != 100);
    g->addWidget(CmbTip, 0, 1, 1, 2);
    etiket("Cari Kodu", 0, 3);
    auto* cari = new QHBoxLayout;
    EditCARI = new QLineEdit(w);
    EditCARI->setObjectName(S("EditCARI"));
    EditCARI->setMaximumWidth(110);
    cari->addWidget(EditCARI);
    auto* cariSec = new QPushButton(S("Cari  Seç Ctrl-C"), w);
    cariSec->setObjectName(S("BtnCariSec"));
    PencereKisayolu(cariSec, QKeySequence(Qt::CTRL | Qt::Key_C));
    connect(cariSec, &QPushButton::clicked, this, Guarded(this, &TFormSatisBak::CariSecClick));
    cari->addWidget(cariSec);
    g->addLayout(cari, 0, 4, 1, 2);
    etiket("Ödeme Tipi", 0, 6);
    CmbOdeme = new QComboBox(w);
    CmbOdeme->setObjectName(S("CmbOdeme"));
    // The empty first item carries empty data, which BtnFiltreClick takes as "no payment filter".
    CmbOdeme->addItem(QString(), QString());
    // The stored payment codes, shown through OdeTipMetni.
    for (const char* k : {"N", "B", "Ç", "D", "A"})
        CmbOdeme->addItem(OdeTipMetni(S(k)), S(k));
    // Delete empties the payment type.
    auto* odemeSil = new QShortcut(QKeySequence(Qt::Key_Delete), CmbOdeme, nullptr, nullptr, Qt::WidgetShortcut); // unguarded: ui only
    connect(odemeSil, &QShortcut::activated, CmbOdeme, [this] { CmbOdeme->setCurrentIndex(0); }); // unguarded: ui only
    g->addWidget(CmbOdeme, 0, 7, 1, 2);
    etiket("Muhasebe Durumu", 0, 9);
    CmbMuhasebe = new QComboBox(w);
    CmbMuhasebe->setObjectName(S("CmbMuhasebe"));
    CmbMuhasebe->addItems({S("Tümü"), S("Muhasebeleşmiş"), S("Muhasebeleşmemiş")});
    g->addWidget(CmbMuhasebe, 0, 10);
    // The print state stands under the accounting state, the commands at the
    // end of both rows: on the first row together they were wider than a
    // 1366-pixel screen.
    etiket("Döküm Durumu", 1, 9);
    CmbDokum = new QComboBox(w);
    CmbDokum->setObjectName(S("CmbDokum"));
    CmbDokum->addItems({S("Tümü"), S("Döküm Alınmış"), S("Döküm Alınmamış")});
    g->addWidget(CmbDokum, 1, 10);
    // Date ranges: invoice, dispatch and due dates, each bound only when set.
    const auto aralik = [&](const char* metin, int sutun, QDateEdit*& b, const char* bAd, QDateEdit*& son, const char* sAd) {
        etiket(metin, 1, sutun);
        b = sb_tarih(w, bAd);
        son = sb_tarih(w, sAd);
        g->addWidget(b, 1, sutun + 1);
        g->addWidget(son, 1, sutun + 2);
    };
    aralik("Fatura Tarihi", 0, EditFtrhB, "EditFtrhB", EditFtrhS, "EditFtrhS");
    aralik("İrsaliye Tarihi", 3, EditIrsB, "EditIrsB", EditIrsS, "EditIrsS");
    aralik("Vade Tarihi", 6, EditVadeB, "EditVadeB", EditVadeS, "EditVadeS");
    BtnFiltre = new QPushButton(S("Filtrele"), w);
    BtnFiltre->setObjectName(S("BtnFiltre"));
    BtnFiltreKaldir = new QPushButton(S("Filtre Kaldır"), w);
    BtnFiltreKaldir->setObjectName(S("BtnFiltreKaldir"));
    connect(BtnFiltre, &QPushButton::clicked, this, Guarded(this, &TFormSatisBak::BtnFiltreClick));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded(this, &TFormSatisBak::BtnFiltreKaldirClick));
    g->addWidget(BtnFiltre, 0, 11);
    g->addWidget(BtnFiltreKaldir, 1, 11);
    // The empty column after the buttons takes the spare width, so the filters stay packed to the
    // left.
    g->setColumnStretch(12, 1);
    return w;
}

QLayout* TFormSatisBak::kurDugmeler()
{
    auto* h = new QHBoxLayout;
    cbAramaSec = new QComboBox(this);
    cbAramaSec->setObjectName(S("cbAramaSec"));
    cbAramaSec->addItems({S("Firma Adı"), S("Cari Kod"), S("Fatura No"), S("Satış No"), S("İrsaliye No")});
    // The search starts on 'Fatura No'; sonSatisiGoster sets the same index again.
    cbAramaSec->setCurrentIndex(2);
    h->addWidget(cbAramaSec);
    Tanim = new QLineEdit(this);
    Tanim->setObjectName(S("Tanim"));
    connect(Tanim, &QLineEdit::returnPressed, this, Guarded(this, &TFormSatisBak::Ara));
    h->addWidget(Tanim);
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(S("LblSayi"));
    h->addWidget(LblSayi);
    lblSira = new QLabel(this);
    lblSira->setObjectName(S("lblSira"));
    h->addWidget(lblSira);
    h->addStretch();
    // autoDefault is turned off so that Enter in the search box or on the grid does not also press
    // one of the dialog's buttons.
    const auto dugme = [&](QPushButton*& b, const char* ad, const char* metin, void (TFormSatisBak::*slot)()) {
        b = new QPushButton(S(metin), this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
        h->addWidget(b);
    };
    dugme(BtnYeni, "BtnYeni", "Yeni", &TFormSatisBak::BtnYeniClick);
    dugme(BtnSec, "BtnDuzenle", "Düzenle", &TFormSatisBak::BtnSecClick);
    dugme(BtnSil, "BtnSil", "Sil", &TFormSatisBak::BtnSilClick);
    dugme(BtnMuhasebe, "BtnMuhasebe", "Muhasebe", &TFormSatisBak::MuhasebeClick);
    // Both 'Düzenle' and 'Seç' run BtnSecClick; the mode decides which of them is visible.
    dugme(BtnSecim, "BtnSecim", "Seç", &TFormSatisBak::BtnSecClick);
    BtnYazdir = new QPushButton(S("Yazdır"), this);
    BtnYazdir->setObjectName(S("BtnYazdir"));
    BtnYazdir->setAutoDefault(false);
    auto* yazdir = new QMenu(BtnYazdir);
    yazdir->setObjectName(S("PopupYazdir"));
    QAction* tl = yazdir->addAction(S("TL Yazdır"));
    tl->setObjectName(S("TLYazdir"));
    QAction* dvz = yazdir->addAction(S("Dövizli Yazdır"));
    dvz->setObjectName(S("DovizliYazdir"));
    connect(tl, &QAction::triggered, this, Guarded([this] { YazdirClick(false); }));
    connect(dvz, &QAction::triggered, this, Guarded([this] { YazdirClick(true); }));
    BtnYazdir->setMenu(yazdir);
    h->addWidget(BtnYazdir);
    dugme(BtnKayitGecmisi, "BtnKayitGecmisi", "Kayıt Geçmişi", &TFormSatisBak::KayitGecmisiClick);
    auto* kapat = new QPushButton(S("Kapat"), this);
    kapat->setObjectName(S("BtnKapat"));
    kapat->setAutoDefault(false);
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    h->addWidget(kapat);
    // The first letter of the user's sales right: D, N or Y allows a new sale, D or Y editing, and
    // only Y deleting.
    const QString sat = m_ctx.AktifKullanici.satis.left(1);
    BtnYeni->setEnabled(QStringList{S("D"), S("N"), S("Y")}.contains(sat));
    BtnSec->setEnabled(QStringList{S("D"), S("Y")}.contains(sat));
    BtnSil->setEnabled(sat == QLatin1String("Y"));
    BtnMuhasebe->setEnabled(accounts::MuhasebeAcilabilir(m_ctx));
    // The picker shows only 'Seç' and 'Kapat' among the commands.
    const bool secim = m_mode == 100;
    BtnSecim->setVisible(secim);
    for (QPushButton* b : {BtnYeni, BtnSec, BtnSil, BtnMuhasebe, BtnYazdir, BtnKayitGecmisi})
        b->setVisible(!secim);
    return h;
}

// The kind and payment letters are turned into their names inside the SQL with CASE. For example,
// TIP 'F' becomes SatisTipListeMetni("F"), and an unknown letter becomes ''. The *_DVZ columns
// divide by TL_KURDEGER, and NULLIF/COALESCE make a zero or missing rate divide by 1: a BRUTTUT of
// 1000 with rate 0 shows as 1000.
QString TFormSatisBak::listeSql() const
{
    QStringList tipler, odemeler;
    for (const char* t : {"F", "İ", "R", "A", "L", "E", "M", "N", "G"})
        tipler << S("WHEN '%1' THEN '%2'").arg(S(t), SatisTipListeMetni(S(t)));
    for (const char* t : {"A", "B", "D", "N", "Ç"})
        odemeler << S("WHEN '%1' THEN '%2'").arg(S(t), OdeTipMetni(S(t)));
    QString sql = S("SELECT SATIS.SATIS_NO, CASE SATIS.TIP ") + tipler.join(QLatin1Char(' ')) +
                  S(" ELSE '' END AS TIP_ADI, SATIS.FATIRSNO, SATIS.FATARIH, SATIS.CARIKOD, CARI.FIRMA_ADI, "
                    "SATIS.BRUTTUT, SATIS.YUZDE, SATIS.INR_YUZD, SATIS.KDVTUT, SATIS.NETTUT, CASE SATIS.ODE_TIP ") +
                  odemeler.join(QLatin1Char(' ')) + S(" ELSE '' END AS ODE_TIP_ADI, "
                    "SATIS.IRS_NO, SATIS.IRSTARIH, SATIS.VADETRH, SATIS.FIS_NO, SATIS.STATU, SATIS.EF_STATU, "
                    "SATIS.ACIKLAMA, CAST(NULL AS VARCHAR(12)) AS ODEMEDRM, SATIS.TIP, SATIS.PER_KOD, "
                    "SATIS.TEKLIF_NO, SATIS.MASRAF, SATIS.SAAT, SATIS.NETTUT_DVZ, SATIS.AKTARILDI, CARI.MERKEZ_BAYI, "
                    "SATIS.EXCEL_AKTAR, SATIS.BRUTTUT / COALESCE(NULLIF(SATIS.TL_KURDEGER, 0), 1) AS BRUTTUT_DVZ, "
                    "SATIS.INR_YUZD / COALESCE(NULLIF(SATIS.TL_KURDEGER, 0), 1) AS INR_YUZD_DVZ, "
                    "SATIS.KDVTUT / COALESCE(NULLIF(SATIS.TL_KURDEGER, 0), 1) AS KDVTUT_DVZ");
    // Newest sale numbers come first.
    return sql + kaynakSql(true) + S(" ORDER BY SATIS.SATIS_NO DESC");
}

// The FROM/WHERE part shared by the list and its count. "WHERE 1=1" lets every condition begin
// with AND. Each :name added here is filled by tumBaglar under the same test, so the two must
// change together.
QString TFormSatisBak::kaynakSql(bool cariIle) const
{
    QString sql = cariIle ? S(" FROM SATIS LEFT OUTER JOIN CARI ON SATIS.CARIKOD = CARI.CARI_KOD WHERE 1=1")
                          : S(" FROM SATIS WHERE 1=1");
    // Unless the user's diger27 is 'H', only the user's own PER_KOD sales are listed.
    if (m_ctx.AktifKullanici.diger27 != QLatin1String("H"))
        sql += S(" AND SATIS.PER_KOD = :PPER");
    if (m_mode == 100)
        sql += SatisIrsaliyeSecimKosulu();
    // The sales of accounts in the groups hidden from the user are left out.
    QVariantMap gizli;
    // The bind map here is thrown away: tumBaglar makes the same call with the same groups to get
    // the values.
    sql += accounts::GizliGrupKosulu(m_gizliGruplar, S("SATIS.CARIKOD"), gizli);
    return sql + m_kosul;
}

qint64 TFormSatisBak::kayitSayisi() const
{
    // An account is joined by its code, one at most: the sales are counted
    // without it unless a condition looks at the account.
    Query q(m_db, kayitSayisiSql());
    q.bindAll(tumBaglar()).exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

QString TFormSatisBak::kayitSayisiSql() const
{
    // The account table is joined only when the filter text itself names a CARI. column; the
    // hidden-group condition uses SATIS.CARIKOD and needs no join.
    return S("SELECT COUNT(*)") + kaynakSql(m_kosul.contains(S("CARI.")));
}

void TFormSatisBak::sayimiBekle()
{
    m_sayim->bekle();
}

// Starts from the filter's values and adds PPER, PCARI and the hidden groups' values under the
// same conditions under which kaynakSql adds their text.
QVariantMap TFormSatisBak::tumBaglar() const
{
    QVariantMap b = m_binds;
    if (m_ctx.AktifKullanici.diger27 != QLatin1String("H"))
        b[S("PPER")] = m_ctx.AktifKullanici.per_kod;
    if (m_mode == 100)
        b[S("PCARI")] = m_pickCari;
    accounts::GizliGrupKosulu(m_gizliGruplar, S("SATIS.CARIKOD"), b);
    return b;
}

// Reopens the list and makes satisNo current when it is among the rows read so far; otherwise the
// first row is current.
void TFormSatisBak::listeyiAc(double satisNo)
{
    TableBak->setStatement(m_db, listeSql(), tumBaglar());
    TableBak->open();
    // Widths are measured on the first page read, and again at each opening
    // of a list shorter than a page (a new sale's longer name is not cut);
    // measuring every reopened full page costs more than reading it. A layout
    // the user saved keeps its widths.
    if (!m_duzenKayitli && (!m_genislikler || TableBak->rowCount() < BoundQueryModel::DefaultPageSize)) {
        GridBak->resizeColumnsToContents();
        m_genislikler = true;
    }
    // The kind's letter stands beside its name only for the filters.
    if (const int tip = TableBak->columnOf(S("TIP")); tip >= 0)
        GridBak->setColumnHidden(tip, true);
    // -1 on an empty list leaves no current row; satirlariGoster then finds no sale and leaves the
    // lines empty.
    int satir = TableBak->rowCount() > 0 ? 0 : -1;
    for (int r = 0; satisNo > 0 && r < TableBak->rowCount(); ++r)
        if (TableBak->record(r).value(S("SATIS_NO")).toDouble() == satisNo) {
            satir = r;
            break;
        }
    // The lines are read once below, not also by the row change.
    m_acilis = true;
    if (satir >= 0)
        GridBak->setCurrentIndex(TableBak->index(satir, 0));
    m_acilis = false;
    satirlariGoster();
}

void TFormSatisBak::kayitSayisiniYaz()
{
    // The whole list's count, not the rows read so far, after every reading
    // of the list (a sort by a header reads it again too). A list longer than
    // what was read is counted by the database once its first page is on
    // the screen (counting a long list costs many times its first page); a
    // later opening makes a count still waiting pointless.
    const auto sayiyiYaz = [this](qint64 sayi) {
        LblSayi->setText(S("Kayıt Sayısı = ") + FormatMoney(double(sayi), S(",0")));
    };
    // A count still running for an earlier opening is dropped before a new one starts.
    m_sayim->birak();
    if (!TableBak->isOpen()) {
        LblSayi->setText(S("Kayıt Sayısı = "));
    } else if (TableBak->canFetchMore()) {
        // Counted off the window's thread on a connection of its own.
        LblSayi->setText(S("Kayıt Sayısı = "));
        // The statement and values are copied into the job now, so a later change of filter cannot
        // alter a count already started.
        const QString sql = kayitSayisiSql();
        const QVariantMap baglar = tumBaglar();
        m_sayim->baslat(
            m_db,
            [sql, baglar](const Db& own) {
                Query q(own, sql);
                q.bindAll(baglar).exec();
                return QString::number(q.next() ? q.value(0).toLongLong() : 0);
            },
            [sayiyiYaz](const QString& n) { sayiyiYaz(n.toLongLong()); });
    } else {
        // Everything has been read, so the rows read are the whole list.
        sayiyiYaz(TableBak->rowCount());
    }
}

// Opens the accounting voucher whose number the current sale's FIS_NO holds.
void TFormSatisBak::MuhasebeClick()
{
    accounts::BelgeninMuhasebeFisiniAc(m_ctx, m_db, this, S("SELECT FIS_NO FROM SATIS WHERE SATIS_NO=:N"),
                                       currentSatisNo());
}

// Returns 0 when no row is current; callers treat any value of 0 or below as "nothing selected".
// The raw value is read by column name in EditRole, not the formatted text.
double TFormSatisBak::currentSatisNo() const
{
    const QModelIndex i = GridBak->currentIndex();
    if (!i.isValid())
        return 0;
    return TableBak->data(TableBak->index(i.row(), TableBak->columnOf(S("SATIS_NO"))), Qt::EditRole).toDouble();
}

// Clears the lines grid and refills it for the current sale in SIRANO order. The amount is worked
// out here: 3 × 12.50 shows as 37.50.
void TFormSatisBak::satirlariGoster()
{
    SiralamayiBirak(Table1);
    Table1->setRowCount(0);
    const double no = currentSatisNo();
    if (no <= 0)
        return;
    // The ordered quantity of the customer-order line a line delivers.
    Query q(m_db, S("SELECT SATISAYR.STOK_KODU, SATISAYR.STOK_ADI, SATISAYR.MIKTAR, SATISAYR.FIYAT, SATISAYR.KDV, "
                    "SATISAYR.SIP_NO, ALS.SIP_MIK, (SELECT MAX(RAF_YERI) FROM STOKMIK M WHERE M.STOK_NO = "
                    "SATISAYR.STOK_NO AND M.DEPO_KOD = SATISAYR.DEPO_KODU) AS RAF_YERI FROM SATISAYR "
                    "LEFT JOIN ALSIPDET ALS ON ALS.SIP_NO = SATISAYR.SIP_NO AND ALS.SIRA_NO = SATISAYR.SIP_SIRANO "
                    "WHERE SATISAYR.SATIS_NO = :S ORDER BY SATISAYR.SIRANO"));
    q.bind(S("S"), no).exec();
    while (q.next()) {
        const int r = Table1->rowCount();
        Table1->insertRow(r);
        const double m = q.num(S("MIKTAR")), f = q.num(S("FIYAT"));
        const QString para = MoneyDisplayFormat();
        // The order number shows only when positive, and the ordered quantity stays blank when no
        // order line was joined.
        const QStringList d{q.str(S("STOK_KODU")), q.str(S("STOK_ADI")), FormatMoney(m, S("0.##")),
                            FormatMoney(f, para), FormatMoney(m * f, para), FormatMoney(q.num(S("KDV")), S("0.##")),
                            q.str(S("RAF_YERI")), q.num(S("SIP_NO")) > 0 ? FormatMoney(q.num(S("SIP_NO")), S("0")) : QString(),
                            q.isNull(S("SIP_MIK")) ? QString() : FormatMoney(q.num(S("SIP_MIK")), S("0.##"))};
        for (int c = 0; c < d.size(); ++c)
            Table1->setItem(r, c, new QTableWidgetItem(d[c]));
    }
}

// Showing the dialog and each activation check for a sale a sale form has just shown, so that it
// comes back selected.
void TFormSatisBak::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    sonSatisiGoster();
}

void TFormSatisBak::changeEvent(QEvent* e)
{
    QDialog::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        sonSatisiGoster();
}

// The shared number is cleared before the list opens, so the next activation does not select it
// again. The opening runs under Guard because this is reached from window events, not from a
// guarded slot.
void TFormSatisBak::sonSatisiGoster()
{
    if (!(SonSatisNo() > 0))
        return;
    const double no = SonSatisNo();
    SetSonSatisNo(0);
    cbAramaSec->setCurrentIndex(2);
    Guard([&] { listeyiAc(no); });
}

// Rebuilds every condition from the fields as they are now; the account code must match exactly.
void TFormSatisBak::BtnFiltreClick()
{
    m_kosul.clear();
    m_binds.clear();
    const QString cari = EditCARI->text().trimmed();
    if (!cari.isEmpty()) {
        m_kosul += S(" AND SATIS.CARIKOD = :FCARI");
        m_binds[S("FCARI")] = cari;
    }
    if (const QString o = CmbOdeme->currentData().toString(); !o.isEmpty()) {
        m_kosul += S(" AND SATIS.ODE_TIP = :FODE");
        m_binds[S("FODE")] = o;
    }
    // Whole days: the upper bound is the start of the next day.
    const auto aralik = [&](const char* kolon, const QDateEdit* b, const QDateEdit* son, const char* ad) {
        if (sb_tarihVar(b)) {
            m_kosul += S(" AND SATIS.%1 >= :%2B").arg(S(kolon), S(ad));
            m_binds[S(ad) + S("B")] = QDateTime(b->date(), QTime(0, 0));
        }
        if (sb_tarihVar(son)) {
            m_kosul += S(" AND SATIS.%1 < :%2S").arg(S(kolon), S(ad));
            m_binds[S(ad) + S("S")] = GunSonuSiniri(son->date());
        }
    };
    aralik("FATARIH", EditFtrhB, EditFtrhS, "FTRH");
    aralik("IRSTARIH", EditIrsB, EditIrsS, "ITRH");
    aralik("VADETRH", EditVadeB, EditVadeS, "VTRH");
    // Items 1 to 8 map to SatisTipleri()[tip-1], so item 1, 'Satış Faturası', binds its first
    // kind. Item 9 is the unbilled-dispatch query below, and item 0 adds nothing.
    const int tip = CmbTip->currentIndex();
    if (tip >= 1 && tip <= 8) {
        m_kosul += S(" AND SATIS.TIP = :FTIP");
        m_binds[S("FTIP")] = SatisTipleri().at(tip - 1);
    } else if (tip == 9) {
        // Notes with a line still open whose number no invoiced document carries.
        m_kosul += S(" AND SATIS.TIP IN ('İ','L') AND SATIS.SATIS_NO IN (SELECT SATIS_NO FROM SATISAYR WHERE "
                     "FAT_NO IS NULL) AND SATIS.IRS_NO NOT IN (SELECT F.IRS_NO FROM SATIS F WHERE F.FATIRSNO IS NOT "
                     "NULL AND F.FATIRSNO <> '' AND F.IRS_NO IS NOT NULL AND F.IRS_NO <> '')");
    }
    // A FIS_NO of 0 matches neither "accounted" (> 0) nor "not accounted" (NULL).
    if (CmbMuhasebe->currentIndex() == 1)
        m_kosul += S(" AND SATIS.FIS_NO > 0");
    else if (CmbMuhasebe->currentIndex() == 2)
        m_kosul += S(" AND SATIS.FIS_NO IS NULL");
    // "Not printed" takes both STATU 0 and NULL.
    if (CmbDokum->currentIndex() == 1)
        m_kosul += S(" AND SATIS.STATU = 1");
    else if (CmbDokum->currentIndex() == 2)
        m_kosul += S(" AND (SATIS.STATU = 0 OR SATIS.STATU IS NULL)");
    listeyiAc();
}

// Resets the dates, the accounting state, the kind (when it is not locked) and the account; the
// payment and print filters stay as chosen. The list is then filtered again.
void TFormSatisBak::BtnFiltreKaldirClick()
{
    for (QDateEdit* d : {EditFtrhB, EditFtrhS, EditIrsB, EditIrsS, EditVadeB, EditVadeS})
        d->setDate(d->minimumDate());
    CmbMuhasebe->setCurrentIndex(0);
    if (CmbTip->isEnabled())
        CmbTip->setCurrentIndex(0);
    EditCARI->clear();
    BtnFiltreClick();
}

// An empty code means the picker was closed without a choice, and the field keeps its text.
void TFormSatisBak::CariSecClick()
{
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        EditCARI->setText(kod);
}

// Searches the column chosen in cbAramaSec, with its index held to 0 to 4; empty text does
// nothing.
void TFormSatisBak::Ara()
{
    const QString metin = Tanim->text().trimmed();
    if (metin.isEmpty())
        return;
    static const char* const kolonlar[] = {"FIRMA_ADI", "CARIKOD", "FATIRSNO", "SATIS_NO", "IRS_NO"};
    const int alan = qBound(0, cbAramaSec->currentIndex(), 4);
    const QString kolon = S(kolonlar[alan]);
    // Every page is read first. The exact number is then looked for over the whole list, and only
    // after that the first row whose number starts with the text. For example, "12" finds sale 12
    // when it is listed, otherwise the first of 1234 or 120 in list order. Text that is not a
    // number is refused.
    if (alan == 3) {
        // The sale number is taken as a number and located among the listed
        // sales: the number itself, else the first whose number starts with
        // the text.
        bool tamam = false;
        metin.toDouble(&tamam);
        if (!tamam)
            throw IslemReddi(S("'") + metin + S("' geçerli bir sayı değil."));
        while (TableBak->canFetchMore(QModelIndex()))
            TableBak->fetchMore(QModelIndex());
        const int sutun = TableBak->columnOf(kolon);
        for (const bool tam : {true, false}) {
            for (int r = 0; sutun >= 0 && r < TableBak->rowCount(); ++r) {
                const QVariant v = TableBak->data(TableBak->index(r, sutun), Qt::EditRole);
                if (tam ? v.toDouble() == metin.toDouble() : v.toString().startsWith(metin)) {
                    GridBak->setCurrentIndex(TableBak->index(r, 0));
                    GridBak->setFocus();
                    return;
                }
            }
        }
        return;
    }
    // The first row whose column starts with the text, letters folded, in the
    // whole list: the pages not read yet are read until it is found. The cell
    // is read by its column and the text folded once: a whole row's record
    // and a fold per row cost more than the search itself.
    const int sutun = TableBak->columnOf(kolon);
    // Both sides are folded with Turkish casing, so "ist" matches "İSTANBUL".
    const QString aranan = Dialect::turkishUpper(metin);
    // When r reaches the rows read, one more page is fetched; if the fetch adds nothing, the
    // search stops without a match.
    for (int r = 0; sutun >= 0 && (r < TableBak->rowCount() || TableBak->canFetchMore(QModelIndex())); ++r) {
        if (r == TableBak->rowCount())
            TableBak->fetchMore(QModelIndex());
        if (r == TableBak->rowCount())
            break;
        const QVariant v = TableBak->data(TableBak->index(r, sutun), Qt::EditRole);
        if (Dialect::turkishUpper(v.toString()).startsWith(aranan)) {
            GridBak->setCurrentIndex(TableBak->index(r, 0));
            GridBak->setFocus();
            return;
        }
    }
}

// Sales of kinds A, E, F, G and R are refused when their invoice date falls in a locked period, in
// picker mode too.
void TFormSatisBak::BtnSecClick()
{
    const double no = currentSatisNo();
    if (no <= 0)
        return;
    const QModelIndex i = GridBak->currentIndex();
    const QString tip = TableBak->record(i.row()).value(S("TIP")).toString().trimmed();
    const QDate tarih = Query::toDate(TableBak->record(i.row()).value(S("FATARIH")));
    if (QStringList{S("A"), S("E"), S("F"), S("G"), S("R")}.contains(tip))
        if (const QString kilit = FaturaKilitMesaji(m_ctx, m_ctx.Database1, tarih); !kilit.isEmpty())
            throw IslemReddi(kilit);
    // The picker keeps the number for secilen and closes with Accepted.
    if (m_mode == 100) {
        m_secilen = no;
        accept();
        return;
    }
    // Opening a sale needs a sales right starting with D, K or Y; otherwise nothing happens.
    if (!QStringList{S("D"), S("K"), S("Y")}.contains(m_ctx.AktifKullanici.satis.left(1)))
        return;
    if (SatisPencereSayisi() >= 3)
        throw IslemReddi(S("En fazla üç satış penceresi açılabilir."), MsgIcon::Warning);
    SetSonSatisNo(0); // the form writes the sale it shows
    // Opened without a modal loop, with the top window as parent; at most three may be open at
    // once.
    auto* f = new TFormSatisA(m_ctx, no, window());
    f->show();
}

void TFormSatisBak::BtnYeniClick()
{
    // Follows the right that kurDugmeler set on the button.
    if (!BtnYeni->isEnabled())
        return;
    if (SatisPencereSayisi() >= 3)
        throw IslemReddi(S("En fazla üç satış penceresi açılabilir."), MsgIcon::Warning);
    SetSonSatisNo(0);
    auto* f = new TFormSatisA(m_ctx, 0, window());
    f->show();
}

void TFormSatisBak::BtnSilClick()
{
    const double no = currentSatisNo();
    if (no <= 0 || !BtnSil->isEnabled())
        return;
    // SatisSil returns true only when it deleted the sale; the list is then reopened on its first
    // row.
    if (SatisSil(m_ctx, m_db, no))
        listeyiAc();
}

// Runs the browser as a modal picker; 0 means it was closed without a choice.
double SelectIrsaliye(SessionContext& ctx, const QString& cariKod, QWidget* parent)
{
    TFormSatisBak f(ctx, 100, cariKod, parent);
    return RunModal(f) == QDialog::Accepted ? f.secilen() : 0;
}

void TFormSatisBak::YazdirClick(bool dovizli)
{
    // The report gets the list's own statement and values, so it follows the current filters;
    // dovizli chooses the currency version.
    report::OutputDocument(report::Render(SatisListeRaporu(m_ctx, m_db, listeSql(), tumBaglar(), dovizli)),
                           report::OutputPreview);
}

void TFormSatisBak::KayitGecmisiClick()
{
    const double no = currentSatisNo();
    if (no > 0)
        ShowChangeLog(m_ctx, S("SATIS"), no);
}

// Wraps the list statement as a subquery to get the number of every filtered sale, pages not yet
// read included.
QList<double> TFormSatisBak::listelenenler() const
{
    QList<double> r;
    Query q(m_db, S("SELECT L.SATIS_NO FROM (") + listeSql() + S(") L"));
    q.bindAll(tumBaglar()).exec();
    while (q.next())
        r << q.num(S("SATIS_NO"));
    return r;
}

void TFormSatisBak::EFaturaDurumClick(int yeniDurum)
{
    const double no = currentSatisNo();
    if (no <= 0)
        return;
    // A non-empty return is the refusal, shown as a warning; the list is reopened on the same sale
    // either way.
    const QString red = EFaturaDurumDegistir(m_db, no, yeniDurum, [](const QString& soru) { return AskYesNo(soru); },
                                             kSatisFaturalari);
    if (!red.isEmpty())
        ShowWarning(red);
    listeyiAc(no);
}

void TFormSatisBak::EFaturaTopluClick(int yeniDurum)
{
    // The sale current before the change is selected again after the list reopens; n is the number
    // the bulk change reports.
    if (!AskYesNo(EFaturaTopluSorusu(yeniDurum)))
        return;
    const double no = currentSatisNo();
    const int n = EFaturaTopluDurum(m_db, listelenenler(), yeniDurum, kSatisFaturalari);
    listeyiAc(no);
    ShowInfo(EFaturaTopluSonucu(yeniDurum, n));
}

void TFormSatisBak::GorunumSaklaClick()
{
    // Stored under the dialog's object name, the same key the constructor restores from.
    SaveGridLayout(objectName(), GridBak);
}

} // namespace tornaly::invoicing
