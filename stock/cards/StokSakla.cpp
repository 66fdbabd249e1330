/*
 * Shows a stock card for editing and saving, over a header and eight tab pages. The constructor
 * builds every page, and alanlariYukle then fills the boxes from the card's field map m_kart.alan.
 * Edits go back into that map through alanlariTopla. The save button and the price helpers
 * (VAT-exclusive price, rate pick, currency change) all call it first, and fiyatlariGoster then
 * redraws the computed prices from the map. Model links and equivalent codes are written to the
 * database as soon as they are entered, while shelf places are gathered in m_kart.raflar.
 * StokKartiAc builds the card (new, copied or read) and runs the dialog modally; the dialog closes
 * only after Kaydet or İptal sets m_bitti.
 */
#include "stock/cards/StokSakla.h"
#include "controls/KolonUzunlugu.h"
#include "connection/DialogRunner.h"
#include "context/OzelFirma.h"
#include "controls/Arayuz.h"
#include "controls/KayitliKod.h"
#include "controls/MuhKodAlani.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "currency/DovizKodlari.h"

#include "currency/dovizk.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "stock/catalog/KodListeleri.h"
#include "stock/catalog/Kodlar.h"
#include "stock/cards/StokBr.h"
#include "stock/common/KodKartFormu.h"
#include "stock/pictures/Fotos.h"
#include "stock/pictures/ResimKutusu.h"
#include "stock/pictures/StokResim.h"
#include "stock/labels/BarKod.h"
#include "report/RaporCikti.h"
#include "report/ReportDesigner.h"
#include "report/ReportEngine.h"
#include "services/MuhasebeHesapSec.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tornaly::stock {

namespace {
// The numeric columns that alanlariYukle and alanlariTopla both walk: nine prices (three kinds
// times TL, USD and foreign currency), three stock levels, and KDV. KDV has no entry in
// fiyatKutulari, so the loading loop skips it, while the collecting loop reads EditKdv for it
// instead.
const char* kFiyatKolonlari[] = {"ALIS_FYT_TL", "ALIS_FYT_USD", "ALIS_FYT_DOVIZ", "SAT_FYT_TL", "SAT_FYT_USD",
                                 "SAT_FYT_DOVIZ", "MALIYET_FYT_TL", "MALIYET_FYT_USD", "MALIYET_FYT_DOVIZ",
                                 "KRITIK_SEV", "SIPARIS_SEV", "HEDEF_SEV", "KDV"};

// A box of the price page as it shows `v`: prices in the session's money
// format, the stock levels (quantities) with two decimals.
QString fiyatMetni(const QString& ad, const QVariant& v)
{
    // A null value shows as an empty box, so alanlariTopla later sees the same empty text on both
    // sides of its comparison and keeps the stored null.
    if (v.isNull())
        return QString();
    // Only the three level columns (KRITIK_SEV, SIPARIS_SEV, HEDEF_SEV) end in "_SEV", so they
    // alone get the fixed quantity pattern; every price uses the session's money display format.
    return FormatMoney(v.toDouble(), ad.endsWith(QLatin1String("_SEV")) ? QStringLiteral(",0.00") : MoneyDisplayFormat());
}

// A key absent from the map yields an empty string, because an invalid QVariant converts to an
// empty QString.
QString str(const QVariantMap& m, const char* k) { return m.value(QString::fromLatin1(k)).toString(); }

// Each entry shows the name and carries the code as item data, so currentData() gives back the
// code to store. With bosIle, an entry with an empty code comes first, and choosing it stores an
// empty string.
void secimDoldur(QComboBox* c, const QList<QPair<QString, QString>>& degerler, bool bosIle = true)
{
    if (bosIle)
        c->addItem(QString(), QString());
    for (const auto& [kod, ad] : degerler)
        c->addItem(ad, kod);
}

// Runs the query and takes column 0 as the code and an optional column 1 as the name, both
// trimmed. For example, code "A1" with name "Ağır" shows as "A1 - Ağır" when kodIleAd is set; with
// an empty name, or with kodIleAd off, only the code shows.
QList<QPair<QString, QString>> liste(const Db& db, const QString& sql, bool kodIleAd = true)
{
    QList<QPair<QString, QString>> out;
    Query q(db, sql);
    q.exec();
    while (q.next()) {
        const QString kod = q.value(0).toString().trimmed();
        // Checking the record's column count lets one-column queries, such as the packaging codes
        // and the origins, use the same helper without reading a column that does not exist.
        const QString ad = q.record().count() > 1 ? q.value(1).toString().trimmed() : QString();
        out.append({kod, kodIleAd && !ad.isEmpty() ? QStringLiteral("%1 - %2").arg(kod, ad) : kod});
    }
    return out;
}

// The groups by name, each shown as "code - name".
QList<QPair<QString, QString>> grupListesi(const Db& db)
{
    QList<QPair<QString, QString>> out;
    for (const GrupKodu& g : Gruplar(db, GrupSirasi::Ada)) {
        const QString kod = g.kod.trimmed();
        const QString ad = g.ad.trimmed();
        // A group with a blank name shows its code alone rather than "code - ".
        out.append({kod, ad.isEmpty() ? kod : QStringLiteral("%1 - %2").arg(kod, ad)});
    }
    return out;
}

// A date box's day as the card stores it; a blank box stores no date.
QVariant gunVeyaBos(const QDate& d)
{
    // A valid day is stored at midnight. An invalid or blank one becomes a null QVariant typed as
    // QDateTime, so the column receives NULL with a known type rather than an untyped empty value.
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime));
}
} // namespace

TFormStokSakla::TFormStokSakla(SessionContext& ctx, StokKarti kart, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1), m_kart(std::move(kart))
{
    // The object names set here and on every box below matter: several boxes have no member
    // pointer and are reached later only through findChild with these names.
    setObjectName(QStringLiteral("FormStokSakla"));
    setWindowTitle(QStringLiteral("Stok Kayıt"));
    auto* ana = new QVBoxLayout(this);
    auto* baslik = BaslikYazisi(new QLabel(QStringLiteral("Stok Kartı"), this));
    baslik->setObjectName(QStringLiteral("PanelBaslik"));
    ana->addWidget(baslik);
    ana->addWidget(baslikKur());
    // The pages must all exist before alanlariYukle runs, because it fills boxes on every tab,
    // some of them found by object name.
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->addTab(detaySayfasi(), QStringLiteral("Detay Bilgiler"));
    PageControl1->addTab(markaSayfasi(), QStringLiteral("Marka Model"));
    PageControl1->addTab(depoSayfasi(), QStringLiteral("Depo Miktar ve Raf Yerleri"));
    PageControl1->addTab(muadilSayfasi(), QStringLiteral("Muadil Parçalar"));
    PageControl1->addTab(ambalajSayfasi(), QStringLiteral("Ambalaj Bilgileri"));
    PageControl1->addTab(etiketSayfasi(), QStringLiteral("Barkod Etiket Bas"));
    PageControl1->addTab(resimSayfasi(), QStringLiteral("Resim"));
    PageControl1->addTab(muhasebeSayfasi(), QStringLiteral("Muhasebe Kodları"));
    ana->addWidget(PageControl1, 1);
    // Filling happens only once, at construction. Later redraws go through fiyatlariGoster,
    // modelleriOku, muadilleriOku, ambalajGoster and resmiGoster, each for its own part of the
    // card.
    alanlariYukle();
    PageControl1->setCurrentIndex(0);
    EditStokAdiTr->setFocus();
    resize(980, 700);
    kapanisUyarisiniKoy(QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!"));
    // Lists their own commands store at once, and the label options, are no part of the card.
    for (QWidget* w : {static_cast<QWidget*>(GridModel), static_cast<QWidget*>(GridMuadil),
                       static_cast<QWidget*>(SEEtiketSayisi), static_cast<QWidget*>(CmbEtiketDepo)})
        kayittanBagimsiz(w);
}


QWidget* TFormStokSakla::baslikKur()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    EditStokNo = new QLineEdit(w);
    EditStokNo->setObjectName(QStringLiteral("EditStokNo"));
    // The sequence number only comes from m_kart.stokNo() and is never collected back into the
    // map.
    EditStokNo->setReadOnly(true);
    EditTarih = new TTarihEdit(w);
    EditTarih->setObjectName(QStringLiteral("EditTarih"));
    EditTarih->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    EditTarih->setCalendarPopup(true);
    // With a blank date allowed, tarih() can return an invalid date, which gunVeyaBos turns into a
    // NULL opening date.
    EditTarih->setBosOlabilir(true); // a card without an opening date shows none
    EditStokAdiTr = new QLineEdit(w);
    EditStokAdiTr->setObjectName(QStringLiteral("EditStokAdiTr"));
    EditStokAdiTr->setMaxLength(45);
    EditStokAdiIng = new QLineEdit(w);
    EditStokAdiIng->setObjectName(QStringLiteral("EditStokAdiIng"));
    EditStokAdiIng->setMaxLength(60);
    EditParcaNo = new QLineEdit(w);
    EditParcaNo->setObjectName(QStringLiteral("EditParcaNo"));
    EditParcaNo->setMaxLength(25);
    EditKdv = new QLineEdit(w);
    EditKdv->setObjectName(QStringLiteral("EditKdv"));
    SayiOkur(EditKdv);
    EditKdv->setMaximumWidth(60);
    CmbDoviz = new QComboBox(w);
    CmbDoviz->setObjectName(QStringLiteral("CmbDoviz"));
    CmbPay = new QComboBox(w);
    CmbPay->setObjectName(QStringLiteral("CmbPay"));
    // Each main group shows its card name and carries its letter as data; alanlariTopla stores
    // that letter in PAY.
    for (const AnaGrup& a : AnaGruplar())
        CmbPay->addItem(a.kartAdi, a.harf);
    CmbBirim = new QComboBox(w);
    CmbBirim->setObjectName(QStringLiteral("CmbBirim"));
    // Any unit may be typed besides the listed ones. alanlariTopla trims the text and keeps at
    // most five characters, and KolonaSigdir is applied to the combo's line edit as well.
    CmbBirim->setEditable(true);
    CmbBirim->addItems({QStringLiteral("ADET"), QStringLiteral("KG"), QStringLiteral("TON"), QStringLiteral("GR"),
                        QStringLiteral("DZ."), QStringLiteral("LT."), QStringLiteral("TAKIM")});
    KolonaSigdir(CmbBirim->lineEdit(), m_db, QStringLiteral("STOK"), QStringLiteral("BIRIMI"));
    ChkPasif = new QCheckBox(QStringLiteral("&Pasif Stok (Atıl)"), w);
    ChkPasif->setObjectName(QStringLiteral("ChkPasif"));
    ChkGaranti = new QCheckBox(QStringLiteral("Garanti Belgeli"), w);
    ChkGaranti->setObjectName(QStringLiteral("ChkGaranti"));
    BtnKaydet = new QPushButton(QStringLiteral("&Kaydet"), w);
    BtnKaydet->setObjectName(QStringLiteral("BtnKaydet"));
    BtnIptal = new QPushButton(QStringLiteral("&İptal"), w);
    BtnIptal->setObjectName(QStringLiteral("BtnIptal"));
    // Turning off autoDefault keeps Enter in a box from pressing Kaydet or İptal inside the
    // dialog; the same is done for every button created on the pages.
    for (QPushButton* b : {BtnKaydet, BtnIptal})
        b->setAutoDefault(false);

    // Giving each label a buddy lets a label's mnemonic move focus to its box.
    auto etiket = [&](const QString& t, QWidget* buddy) {
        auto* l = new QLabel(t, w);
        l->setBuddy(buddy);
        return l;
    };
    // Columns 0 to 5 hold label and box pairs; column 6 holds the button stack, spanning the four
    // rows.
    g->addWidget(etiket(QStringLiteral("Stok Sıra No"), EditStokNo), 0, 0);
    g->addWidget(EditStokNo, 0, 1);
    g->addWidget(etiket(QStringLiteral("Tarih"), EditTarih), 0, 2);
    g->addWidget(EditTarih, 0, 3);
    g->addWidget(etiket(QStringLiteral("Parça No"), EditParcaNo), 0, 4);
    g->addWidget(EditParcaNo, 0, 5);
    g->addWidget(etiket(QStringLiteral("Stok Adı (TR)"), EditStokAdiTr), 1, 0);
    g->addWidget(EditStokAdiTr, 1, 1, 1, 3);
    g->addWidget(etiket(QStringLiteral("KDV / Döviz"), EditKdv), 1, 4);
    auto* kdvDoviz = new QHBoxLayout;
    kdvDoviz->addWidget(EditKdv);
    kdvDoviz->addWidget(CmbDoviz, 1);
    g->addLayout(kdvDoviz, 1, 5);
    g->addWidget(etiket(QStringLiteral("Stok Adı (ING)"), EditStokAdiIng), 2, 0);
    g->addWidget(EditStokAdiIng, 2, 1, 1, 3);
    g->addWidget(etiket(QStringLiteral("Ana Grup"), CmbPay), 2, 4);
    g->addWidget(CmbPay, 2, 5);
    g->addWidget(etiket(QStringLiteral("Birimi"), CmbBirim), 3, 4);
    g->addWidget(CmbBirim, 3, 5);
    g->addWidget(ChkPasif, 3, 1);
    g->addWidget(ChkGaranti, 3, 2);
    auto* dugmeler = new QVBoxLayout;
    dugmeler->addWidget(BtnKaydet);
    dugmeler->addWidget(BtnIptal);
    dugmeler->addStretch(1);
    g->addLayout(dugmeler, 0, 6, 4, 1);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(5, 1);
    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnKaydetClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnIptalClick));
    return w;
}

// The page's boxes, in the order the cursor visits them.
struct TFormStokSakla::DetayKutulari {
    // Only the page's boxes that have no member pointer of their own travel in this struct. Apart
    // from the buttons, alanlariYukle and alanlariTopla later find them by object name.
    QPushButton* btnGrup;
    QPushButton* btnAltGrup;
    QLineEdit* eskiPn;
    QLineEdit* yeniPn;
    QLineEdit* enYeniPn;
    QLineEdit* kritik;
    QLineEdit* siparis;
    QLineEdit* hedef;
    TTarihEdit* fiyatTarihi;
    QComboBox* rekabet;
    QPlainTextEdit* aciklama;
};

// The group, levels and part numbers above; the prices per currency below.
QWidget* TFormStokSakla::detaySayfasi()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    // detayKutulari runs before detayIzgarasi, as its argument, and it creates EditBarkod and
    // CmbBarkodTipi, which the grid places directly.
    v->addLayout(detayIzgarasi(w, detayKutulari(w)));
    v->addLayout(fiyatIzgarasi(w));
    BtnKdvHaric = new QPushButton(QStringLiteral("KDV Hariç Fiyatı Hesapla"), w);
    BtnKdvHaric->setObjectName(QStringLiteral("BtnKdvHaric"));
    BtnKdvHaric->setToolTip(QStringLiteral("KDV Dahil girilen fiyattan KDV Hariç fiyatı hesaplar"));
    BtnKdvHaric->setAutoDefault(false);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(BtnKdvHaric);
    v->addLayout(alt);
    v->addStretch(1);

    // These connections must follow the two layout calls above: BtnKurSec is created in
    // fiyatIzgarasi and EditBarkod in detayKutulari.
    connect(BtnKdvHaric, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnKdvHaricClick));
    connect(BtnKurSec, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnKurSecClick));
    connect(EditBarkod, &QLineEdit::editingFinished, this, Guarded(this, &TFormStokSakla::EditBarkodExit));
    // The VAT-inclusive prices follow the rate the card shows.
    connect(EditKdv, &QLineEdit::editingFinished, this, Guarded([this] {
        double x;
        // Only a parseable rate is taken, rounded to a whole number; for example, "18.4" stores
        // 18. Text that does not parse leaves the map and the shown prices unchanged.
        if (ParseMoney(EditKdv->text().trimmed(), &x)) {
            m_kart.alan.insert(QStringLiteral("KDV"), qRound(x));
            fiyatlariGoster();
        }
    }));
    connect(CmbDoviz, qOverload<int>(&QComboBox::activated), this, Guarded([this] {
        // Collecting first puts the newly chosen FYT_KUR and any typed prices into the map before
        // the local sales price is recomputed. If a box holds no number, collection warns and
        // nothing changes.
        if (alanlariTopla()) {
            YerelSatisFiyatiniEsitle(m_kart.alan, m_ctx);
            fiyatlariGoster();
        }
    }));
    return w;
}

TFormStokSakla::DetayKutulari TFormStokSakla::detayKutulari(QWidget* w)
{
    CmbGrup = new QComboBox(w);
    CmbGrup->setObjectName(QStringLiteral("CmbGrup"));
    CmbAltGrup = new QComboBox(w);
    CmbAltGrup->setObjectName(QStringLiteral("CmbAltGrup"));
    auto* btnGrup = new QPushButton(QStringLiteral("..."), w);
    btnGrup->setObjectName(QStringLiteral("BtnGrupListe"));
    auto* btnAltGrup = new QPushButton(QStringLiteral("..."), w);
    btnAltGrup->setObjectName(QStringLiteral("BtnAltGrupListe"));
    for (QPushButton* b : {btnGrup, btnAltGrup}) {
        b->setAutoDefault(false);
        b->setMaximumWidth(32);
    }
    auto kutu = [&](const QString& ad, int uzunluk) {
        auto* e = new QLineEdit(w);
        e->setObjectName(ad);
        // A length of 0 sets no limit and leaves QLineEdit's default maximum in place.
        if (uzunluk)
            e->setMaxLength(uzunluk);
        return e;
    };
    auto* eskiPn = kutu(QStringLiteral("EditEskiPN"), 25);
    auto* yeniPn = kutu(QStringLiteral("EditYeniPN"), 25);
    auto* enYeniPn = kutu(QStringLiteral("EditEnYeniPN"), 25);
    auto* kritik = kutu(QStringLiteral("EditKRITIK_SEV"), 0);
    auto* siparis = kutu(QStringLiteral("EditSIPARIS_SEV"), 0);
    auto* hedef = kutu(QStringLiteral("EditHEDEF_SEV"), 0);
    for (QLineEdit* e : {kritik, siparis, hedef})
        SayiOkur(e);
    // The keys must match the level entries of kFiyatKolonlari exactly, or those levels would be
    // neither shown nor collected.
    fiyatKutulari.insert(QStringLiteral("KRITIK_SEV"), kritik);
    fiyatKutulari.insert(QStringLiteral("SIPARIS_SEV"), siparis);
    fiyatKutulari.insert(QStringLiteral("HEDEF_SEV"), hedef);
    auto* fiyatTarihi = new TTarihEdit(w);
    fiyatTarihi->setObjectName(QStringLiteral("EditFiyatTarihi"));
    fiyatTarihi->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    fiyatTarihi->setCalendarPopup(true);
    fiyatTarihi->setBosOlabilir(true);
    auto* rekabet = new QComboBox(w);
    rekabet->setObjectName(QStringLiteral("CmbRekabet"));
    // The competition levels are stored as their digits 0 to 4. The blank first entry stores a
    // NULL REKABET, as alanlariTopla shows.
    secimDoldur(rekabet, {{QStringLiteral("0"), QStringLiteral("0: Diğer")}, {QStringLiteral("1"), QStringLiteral("1: Rekabetsiz")},
                          {QStringLiteral("2"), QStringLiteral("2: Az Rekabetli")}, {QStringLiteral("3"), QStringLiteral("3: Rekabetli")},
                          {QStringLiteral("4"), QStringLiteral("4: Çok Rekabetli")}});
    EditBarkod = kutu(QStringLiteral("EditBarkod"), 36);
    CmbBarkodTipi = new QComboBox(w);
    CmbBarkodTipi->setObjectName(QStringLiteral("CmbBarkodTipi"));
    // The barcode type list has no blank entry, unlike the other choice lists on this page.
    secimDoldur(CmbBarkodTipi, {{QStringLiteral("E"), QStringLiteral("Ean 13")}, {QStringLiteral("B"), QStringLiteral("Ean 8")},
                                {QStringLiteral("C"), QStringLiteral("Code 39")}}, false);
    auto* aciklama = new QPlainTextEdit(w);
    aciklama->setObjectName(QStringLiteral("EditAciklama"));
    KolonaSigdir(aciklama, m_db, QStringLiteral("STOK"), QStringLiteral("ACIKLAMA"));
    aciklama->setMaximumHeight(54);
    // The group buttons are connected only here, after CmbGrup and CmbAltGrup exist.
    grupDugmeleriniBagla(btnGrup, btnAltGrup);
    return {btnGrup, btnAltGrup, eskiPn, yeniPn, enYeniPn, kritik, siparis, hedef, fiyatTarihi, rekabet, aciklama};
}

void TFormStokSakla::grupDugmeleriniBagla(QPushButton* btnGrup, QPushButton* btnAltGrup)
{
    connect(CmbGrup, qOverload<int>(&QComboBox::activated), this, Guarded(this, &TFormStokSakla::CmbGrupChange));
    connect(btnGrup, &QPushButton::clicked, this, Guarded([this] {
        Guard([this] {
            // The current group code is read before clear(), which drops the item data. After the
            // picker has closed, the list is rebuilt from the database so groups added there show
            // up, and the remembered code is chosen again.
            const QString secili = CmbGrup->currentData().toString();
            GrupSec(m_ctx, 0, this);
            CmbGrup->clear();
            secimDoldur(CmbGrup, grupListesi(m_db));
            KayitliKoduGoster(CmbGrup, secili);
        });
    }));
    connect(btnAltGrup, &QPushButton::clicked, this, Guarded([this] {
        Guard([this] {
            AltGrupSec(m_ctx, 0, this);
            // The argument is evaluated before altGruplariDoldur clears the combo, so the subgroup
            // chosen before the picker opened is chosen again if it still exists.
            altGruplariDoldur(CmbAltGrup->currentData().toString());
        });
    }));
}

QGridLayout* TFormStokSakla::detayIzgarasi(QWidget* w, const DetayKutulari& k)
{
    auto* g = new QGridLayout;
    auto* grupSatiri = new QHBoxLayout;
    grupSatiri->addWidget(CmbGrup, 1);
    grupSatiri->addWidget(k.btnGrup);
    auto* altSatiri = new QHBoxLayout;
    altSatiri->addWidget(CmbAltGrup, 1);
    altSatiri->addWidget(k.btnAltGrup);
    // The grid has six columns of label and box pairs (0/1, 2/3, 4/5); satir places a pair in row
    // r, and each ++r starts the next row.
    int r = 0;
    auto satir = [&](int col, const QString& t, QWidget* x) {
        auto* l = new QLabel(t, w);
        l->setBuddy(x);
        g->addWidget(l, r, col);
        g->addWidget(x, r, col + 1);
    };
    // The group rows get plain labels without a buddy, because their column 1 cell holds a layout
    // (combo plus "..."), not a single widget.
    g->addWidget(new QLabel(QStringLiteral("Grup No"), w), r, 0);
    g->addLayout(grupSatiri, r, 1);
    satir(2, QStringLiteral("Kritik Seviyesi"), k.kritik);
    satir(4, QStringLiteral("Barkod No"), EditBarkod);
    ++r;
    g->addWidget(new QLabel(QStringLiteral("Alt Grubu"), w), r, 0);
    g->addLayout(altSatiri, r, 1);
    satir(2, QStringLiteral("Sipariş Seviyesi"), k.siparis);
    satir(4, QStringLiteral("Barkod Tipi"), CmbBarkodTipi);
    ++r;
    satir(0, QStringLiteral("Eski PN"), k.eskiPn);
    satir(2, QStringLiteral("Hedef Seviye"), k.hedef);
    satir(4, QStringLiteral("Rekabet Seviyesi"), k.rekabet);
    ++r;
    satir(0, QStringLiteral("Yeni PN"), k.yeniPn);
    satir(2, QStringLiteral("Alış Fiyatı Tarihi"), k.fiyatTarihi);
    ++r;
    satir(0, QStringLiteral("En Yeni PN"), k.enYeniPn);
    g->addWidget(new QLabel(QStringLiteral("Açıklama"), w), r, 2);
    g->addWidget(k.aciklama, r, 3, 1, 3);
    ++r;
    // Batch/serial tracking is switched on the card of the configured company only;
    // elsewhere the stored mark stays as it is.
    ChkSeriTakip = new QCheckBox(QStringLiteral("Seri Takibi Yapılacak"), w);
    ChkSeriTakip->setObjectName(QStringLiteral("ChkSeriTakip"));
    ChkSeriTakip->setVisible(OzelFirmaMi(m_ctx));
    g->addWidget(ChkSeriTakip, r, 0, 1, 2);
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return g;
}

// The price grid: rows per currency, columns per kind of price.
QGridLayout* TFormStokSakla::fiyatIzgarasi(QWidget* w)
{
    // Row 0 holds the headings over columns 1 to 7. Rows 1 to 3 are the local currency, USD and
    // the card's foreign currency, named in column 0. Columns 1 to 3 and 7 are computed labels;
    // columns 4 to 6 are the editable purchase, cost and sales boxes.
    auto* fg = new QGridLayout;
    const QStringList basliklar = {QStringLiteral("Alış (Acil)"), QStringLiteral("Alış (Stok)"),
                                   QStringLiteral("Son Alış Fiyatı"), QStringLiteral("Alış (Liste)"),
                                   QStringLiteral("Maliyet Fiyatı"), QStringLiteral("Satış Fiyatı KDVsiz"),
                                   QStringLiteral("Satış KDV li")};
    for (int c = 0; c < basliklar.size(); ++c) {
        auto* l = new QLabel(basliklar[c], w);
        l->setAlignment(Qt::AlignCenter);
        fg->addWidget(l, 0, c + 1);
    }
    auto* yerel = new QLabel(m_ctx.YerelPara, w);
    yerel->setObjectName(QStringLiteral("LblYerelPara"));
    fg->addWidget(yerel, 1, 0);
    fg->addWidget(new QLabel(QStringLiteral("$"), w), 2, 0);
    auto* dovizSatiri = new QHBoxLayout;
    auto* dovizEtiket = new QLabel(w);
    dovizEtiket->setObjectName(QStringLiteral("LblFiyatDoviz"));
    BtnKurSec = new QPushButton(QStringLiteral("Seç"), w);
    BtnKurSec->setObjectName(QStringLiteral("BtnKurSec"));
    BtnKurSec->setAutoDefault(false);
    dovizSatiri->addWidget(dovizEtiket);
    dovizSatiri->addWidget(BtnKurSec);
    fg->addLayout(dovizSatiri, 3, 0);
    // Cost boxes are writable only for a user whose cost right starts with "Y". For others they
    // stay read only, and since their text then matches what was shown, alanlariTopla leaves the
    // stored cost untouched.
    const bool maliyetYetkisi = m_ctx.AktifKullanici.maliyet.left(1) == QLatin1String("Y");
    const QStringList sonekler = {QStringLiteral("TL"), QStringLiteral("USD"), QStringLiteral("DOVIZ")};
    auto hesapli = [&](const QString& ad, int row, int col) {
        auto* l = new QLabel(w);
        l->setObjectName(QStringLiteral("Lbl") + ad);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        hesapliKutular.insert(ad, l);
        fg->addWidget(l, row, col);
    };
    // The discounted purchase prices exist only in the local-currency row; the last purchase price
    // fills all three rows of column 3.
    hesapli(QStringLiteral("ISKLI1"), 1, 1);
    hesapli(QStringLiteral("ISKLI2"), 1, 2);
    hesapli(QStringLiteral("SONALIS_FYT_TL"), 1, 3);
    hesapli(QStringLiteral("SONALISFYT_USD"), 2, 3);
    hesapli(QStringLiteral("SONALIS_FYT_DOVIZ"), 3, 3);
    const QStringList onekler = {QStringLiteral("ALIS_FYT_"), QStringLiteral("MALIYET_FYT_"), QStringLiteral("SAT_FYT_")};
    for (int c = 0; c < onekler.size(); ++c)
        for (int s = 0; s < 3; ++s) {
            // For example, c = 2 and s = 1 give "SAT_FYT_USD", placed in row 2, column 6.
            const QString ad = onekler[c] + sonekler[s];
            auto* e = new QLineEdit(w);
            e->setObjectName(QStringLiteral("Edit") + ad);
            e->setAlignment(Qt::AlignRight);
            SayiOkur(e);
            if (c == 1)
                e->setReadOnly(!maliyetYetkisi);
            fiyatKutulari.insert(ad, e);
            fg->addWidget(e, s + 1, c + 4);
            // `ad` is captured by value, so each box reports its own column name after the loop
            // variable is gone.
            connect(e, &QLineEdit::editingFinished, this, Guarded([this, ad] { fiyatBirakildi(ad); }));
        }
    for (int c = 1; c <= 7; ++c)
        fg->setColumnStretch(c, 1);
    // The VAT-inclusive sales prices are added last, in column 7 beside the sales boxes, one per
    // currency row.
    hesapli(QStringLiteral("SATIS_KDVLI"), 1, 7);
    hesapli(QStringLiteral("SAT_KDVLI_USD"), 2, 7);
    hesapli(QStringLiteral("SAT_KDVLI_DVZ"), 3, 7);
    return fg;
}

// A price box left: the local sales price follows the foreign one.
void TFormStokSakla::fiyatBirakildi(const QString& ad)
{
    // Leaving the foreign sales price collects the whole card and recomputes the local sales price
    // from it. If collection fails (its warning already shown), the condition is false and the
    // branch below runs for this box instead.
    if (ad == QLatin1String("SAT_FYT_DOVIZ") && alanlariTopla()) {
        YerelSatisFiyatiniEsitle(m_kart.alan, m_ctx);
        fiyatlariGoster();
    } else if (ad.startsWith(QLatin1String("SAT_FYT"))) {
        // A box left as it shows the card's price keeps that price at full precision.
        const QString t = fiyatKutulari.value(ad)->text().trimmed();
        double x;
        if (t != fiyatMetni(ad, m_kart.alan.value(ad)) && ParseMoney(t, &x))
            m_kart.alan.insert(ad, x), fiyatlariGoster();
    }
}

QWidget* TFormStokSakla::markaSayfasi()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    // This page holds brand and origin fields that are collected on save, and a model-link grid
    // whose own buttons write to PARACTIP at once.
    auto* form = new QFormLayout;
    CmbIskGrup = new QComboBox(w);
    CmbIskGrup->setObjectName(QStringLiteral("CmbIskGrup"));
    CmbOrj = new QComboBox(w);
    CmbOrj->setObjectName(QStringLiteral("CmbOrj"));
    // The origin kinds are stored in ORJ as single letters, with a blank first entry for none.
    secimDoldur(CmbOrj, {{QStringLiteral("O"), QStringLiteral("Orjinal")}, {QStringLiteral("Y"), QStringLiteral("Yerli")},
                         {QStringLiteral("R"), QStringLiteral("Orjinal Yan Sanayi")},
                         {QStringLiteral("I"), QStringLiteral("İthal Yan Sanayi")}});
    CmbKaynak = new QComboBox(w);
    CmbKaynak->setObjectName(QStringLiteral("CmbKaynak"));
    CmbKaynak->setEditable(true);
    // Any origin may be typed besides the offered ones; alanlariTopla keeps at most 15 characters
    // of it.
    KolonaSigdir(CmbKaynak->lineEdit(), m_db, QStringLiteral("STOK"), QStringLiteral("KAYNAK"));
    EditMarka = new QLineEdit(w);
    EditMarka->setObjectName(QStringLiteral("EditMarka"));
    EditMarka->setMaxLength(15);
    BtnMarkaSec = new QPushButton(QStringLiteral("Marka Seç."), w);
    BtnMarkaSec->setObjectName(QStringLiteral("BtnMarkaSec"));
    BtnMarkaSec->setAutoDefault(false);
    auto* modelNo = new QLineEdit(w);
    modelNo->setObjectName(QStringLiteral("EditModelNo"));
    modelNo->setMaxLength(15);
    auto* marka = new QHBoxLayout;
    marka->addWidget(EditMarka, 1);
    marka->addWidget(BtnMarkaSec);
    form->addRow(QStringLiteral("İskonto Grubu"), CmbIskGrup);
    form->addRow(QStringLiteral("Orjinal-Yerli"), CmbOrj);
    form->addRow(QStringLiteral("Menşei"), CmbKaynak);
    form->addRow(QStringLiteral("Marka"), marka);
    form->addRow(QStringLiteral("Model No"), modelNo);
    v->addLayout(form);
    GridModel = new QTableWidget(0, 4, w);
    GridModel->setObjectName(QStringLiteral("GridModel"));
    GridModel->setHorizontalHeaderLabels({QStringLiteral("Model"), QStringLiteral("Araç Tip"), QStringLiteral("Yıl Baş."),
                                          QStringLiteral("Yıl Bit.")});
    GridModel->horizontalHeader()->setStretchLastSection(true);
    // A link's type and years are changed in their cells; its model is not.
    GridModel->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                               QAbstractItemView::AnyKeyPressed);
    SiralanabilirYap(GridModel);
    v->addWidget(GridModel, 1);
    // modelleriOku blocks this grid's signals while it fills the rows, so only user edits reach
    // modelDegisti.
    connect(GridModel, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { modelDegisti(r, c); }));
    auto* modelDugmeleri = new QHBoxLayout;
    auto* ekle = new QPushButton(QStringLiteral("Model Ekle"), w);
    ekle->setObjectName(QStringLiteral("BtnModelEkle"));
    auto* sil = new QPushButton(QStringLiteral("Model Sil"), w);
    sil->setObjectName(QStringLiteral("BtnModelSil"));
    for (QPushButton* b : {ekle, sil})
        b->setAutoDefault(false), modelDugmeleri->addWidget(b);
    modelDugmeleri->addStretch(1);
    v->addLayout(modelDugmeleri);
    connect(BtnMarkaSec, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnMarkaSecClick));
    connect(ekle, &QPushButton::clicked, this, Guarded([this] {
        // Links are keyed by the part number in the box. Without one, nothing is added and no
        // dialog opens.
        const QString no = EditParcaNo->text().trimmed();
        if (no.isEmpty())
            return;
        KodKartFormu f(QStringLiteral("Parça Model"), this);
        f.kutu(QStringLiteral("EditModel"), QStringLiteral("Model"), {}, 15);
        f.kutu(QStringLiteral("EditAracTip"), QStringLiteral("Araç Tip"), {}, 15);
        SayiOkur(f.kutu(QStringLiteral("EditYil1"), QStringLiteral("Yıl Baş.")));
        SayiOkur(f.kutu(QStringLiteral("EditYil2"), QStringLiteral("Yıl Bit.")));
        // The callback captures f and no by reference; both live until the lambda returns, and
        // exec() finishes before that.
        f.kaydet = [&] {
            return ParcaModeliEkle(m_db, no,
                                   {f.metin(QStringLiteral("EditModel")), f.metin(QStringLiteral("EditAracTip")),
                                    f.metin(QStringLiteral("EditYil1")), f.metin(QStringLiteral("EditYil2"))});
        };
        f.exec();
        // The grid is read again whatever the dialog's outcome, so it shows what PARACTIP now
        // holds.
        Guard([this] { modelleriOku(); });
    }));
    connect(sil, &QPushButton::clicked, this, Guarded([this] {
        const int r = GridModel->currentRow();
        // A negative row means no row is current; the deletion is then skipped without asking.
        if (r < 0 || !AskYesNo(QStringLiteral("Kayıt Silinsin mi?")))
            return;
        Guard([this, r] {
            // The row to delete is identified by the part number and by the model text in column 0
            // of the current row; that column cannot be edited, so it still shows the stored
            // value.
            m_db.exec(QStringLiteral("DELETE FROM PARACTIP WHERE PA_STOK = :S AND PA_MODEL = :M"),
                      {{QStringLiteral("S"), EditParcaNo->text().trimmed()},
                       {QStringLiteral("M"), GridModel->item(r, 0)->text()}});
            modelleriOku();
        });
    }));
    return w;
}

QWidget* TFormStokSakla::depoSayfasi()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    GridDepo = new QTableWidget(0, 6, w);
    GridDepo->setObjectName(QStringLiteral("GridDepo"));
    GridDepo->setHorizontalHeaderLabels({QStringLiteral("Depo Kodu"), QStringLiteral("Depo Adı"), QStringLiteral("Miktarı"),
                                         QStringLiteral("Gir.Mik."), QStringLiteral("Çık.Mik."), QStringLiteral("Raf Yeri")});
    GridDepo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridDepo->verticalHeader()->hide();
    // The last argument keeps one trailing row out of sorting, so the totals row built in
    // alanlariYukle stays at the bottom.
    SiralanabilirYap(GridDepo, {}, 1); // the totals row stays last
    // The shelf typed takes no more than its column holds.
    KolonaSigdir(GridDepo, 5, m_db, QStringLiteral("STOKMIK"), QStringLiteral("RAF_YERI"));
    v->addWidget(GridDepo, 1);
    auto* g = new QGridLayout;
    const QStringList basliklar = {QStringLiteral("Dönem Başı Stok Miktarı"), QStringLiteral("Dönem Başı Toplam Tutar"),
                                   QStringLiteral("Dönem Başı Birim Fiyatı")};
    g->addWidget(new QLabel(m_ctx.YerelPara, w), 0, 1);
    g->addWidget(new QLabel(QStringLiteral("USD"), w), 0, 2);
    // Three rows times two currency columns, less the USD quantity, give five labels in the order:
    // quantity, total local, total USD, unit local, unit USD. alanlariYukle's `degerler` array
    // must keep this same order.
    for (int i = 0; i < 3; ++i) {
        g->addWidget(new QLabel(basliklar[i], w), i + 1, 0);
        for (int c = 0; c < 2; ++c) {
            if (i == 0 && c == 1)
                continue;
            auto* l = new QLabel(w);
            l->setFrameShape(QFrame::StyledPanel);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(120);
            m_donemBasi << l;
            g->addWidget(l, i + 1, c + 1);
        }
    }
    g->setColumnStretch(3, 1);
    v->addLayout(g);
    // Only the shelf column is recorded, keyed by the warehouse code in column 0 of the same row.
    // alanlariYukle blocks signals while it fills, so loaded values are not recorded as edits.
    connect(GridDepo, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* it) {
        if (it->column() == 5 && GridDepo->item(it->row(), 0))
            m_kart.raflar.insert(GridDepo->item(it->row(), 0)->text(), it->text());
    }));
    return w;
}

QWidget* TFormStokSakla::muadilSayfasi()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    GridMuadil = new QTableWidget(0, 1, w);
    GridMuadil->setObjectName(QStringLiteral("GridMuadil"));
    GridMuadil->setHorizontalHeaderLabels({QStringLiteral("Muadil Kod")});
    GridMuadil->horizontalHeader()->setStretchLastSection(true);
    // Codes cannot be typed in the grid; they change only through the "Muadil Ekle" button or a
    // row's "..." button, both of which go through muadilSec.
    GridMuadil->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SiralanabilirYap(GridMuadil);
    v->addWidget(GridMuadil, 1);
    BtnMuadilEkle = new QPushButton(QStringLiteral("Muadil Ekle"), w);
    BtnMuadilEkle->setObjectName(QStringLiteral("BtnMuadilEkle"));
    BtnMuadilEkle->setAutoDefault(false);
    auto* h = new QHBoxLayout;
    h->addWidget(BtnMuadilEkle);
    h->addStretch(1);
    v->addLayout(h);
    connect(BtnMuadilEkle, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnMuadilEkleClick));
    return w;
}

QWidget* TFormStokSakla::ambalajSayfasi()
{
    auto* w = new QWidget(this);
    auto* form = new QFormLayout(w);
    CmbAmbalaj = new QComboBox(w);
    CmbAmbalaj->setObjectName(QStringLiteral("CmbAmbalaj"));
    form->addRow(QStringLiteral("Ambalaj Türü"), CmbAmbalaj);
    // The four labels are kept in m_ambalajEtiketleri in this order: count, size, weight, unit
    // weight. ambalajGoster fills them by index in the same order.
    for (const char* t : {"Ambalaj Adet", "Ambalaj Boyutu", "Ambalaj Ağırlığı", "Birim Ağırlığı"}) {
        auto* l = new QLabel(w);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(120);
        m_ambalajEtiketleri << l;
        form->addRow(QString::fromUtf8(t), l);
    }
    connect(CmbAmbalaj, qOverload<int>(&QComboBox::activated), this, Guarded([this] { ambalajGoster(); }));
    return w;
}

QWidget* TFormStokSakla::etiketSayfasi()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    SEEtiketSayisi = new QSpinBox(w);
    SEEtiketSayisi->setObjectName(QStringLiteral("SEEtiketSayisi"));
    // Between 0 and 9999 labels can be asked for, 1 by default.
    SEEtiketSayisi->setRange(0, 9999);
    SEEtiketSayisi->setValue(1);
    f->addRow(QStringLiteral("Basılacak Etiket Sayısı"), SEEtiketSayisi);
    CmbEtiketDepo = new QComboBox(w);
    CmbEtiketDepo->setObjectName(QStringLiteral("CmbEtiketDepo"));
    // The service warehouse holds no shelf stock: it is not offered.
    Query q(m_db, QStringLiteral("SELECT DEPO_KODU, DEPO_ADI FROM DEPO WHERE DEPO_KODU<>:S ORDER BY SIRA, DEPO_KODU"));
    q.bind(QStringLiteral("S"), m_ctx.ServisDepoKodu).exec();
    while (q.next())
        CmbEtiketDepo->addItem(q.str(QStringLiteral("DEPO_KODU")) + QStringLiteral(" - ") + q.str(QStringLiteral("DEPO_ADI")),
                               q.str(QStringLiteral("DEPO_KODU")));
    // The warehouse with code "1" is chosen when it is listed. Otherwise findData returns -1, and
    // qMax turns it into 0, the first warehouse.
    CmbEtiketDepo->setCurrentIndex(qMax(0, CmbEtiketDepo->findData(QStringLiteral("1"))));
    f->addRow(QStringLiteral("Depo"), CmbEtiketDepo);
    auto* bas = new QPushButton(QStringLiteral("Barkod Etiket Bas"), w);
    bas->setObjectName(QStringLiteral("BtnEtiketBas"));
    auto* tasarla = new QPushButton(QStringLiteral("Barkod Etiket Tasarla"), w);
    tasarla->setObjectName(QStringLiteral("BtnEtiketTasarla"));
    f->addRow(bas);
    f->addRow(tasarla);
    connect(bas, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnEtiketBasClick));
    // Designing only edits the EtiketSablonu layout and does not touch the card.
    connect(tasarla, &QPushButton::clicked, this, Guarded([this] { report::RaporTasarla(m_db, EtiketSablonu, this); }));
    return w;
}

// The ledger codes come from the chart of accounts (the VAT code from the VAT
// code sets) through "Seç"; the fields are read only and Delete empties one.
QWidget* TFormStokSakla::muhasebeSayfasi()
{
    auto* w = new QWidget(this);
    auto* f = new QFormLayout(w);
    // The user's diger10 right, "Y" or not, is passed to every ledger field.
    const bool hak = m_ctx.AktifKullanici.diger10 == QLatin1String("Y");
    for (const auto& [kolon, baslik] : KartMuhKodlari()) {
        const MuhKodAlani a = MuhKodAlaniEkle(f, kolon, baslik, hak, this);
        // Each ledger column's box and button are kept under the column name, which alanlariYukle,
        // alanlariTopla and eventFilter use as the key.
        muhKodKutulari.insert(kolon, a.kutu);
        muhKodDugmeleri.insert(kolon, a.dugme);
        // The init-capture copies the column name into the lambda, so each button picks for its
        // own column.
        connect(a.dugme, &QPushButton::clicked, this, Guarded([this, k = kolon] { muhKodSec(k); }));
    }
    return w;
}

// A code that comes back is written; a picker closed without a choice keeps the old one.
void TFormStokSakla::muhKodSec(const QString& kolon)
{
    const KartMuhKodSeciciFn& secici = KartMuhKodSecici();
    // When no picker function is registered, the button does nothing.
    if (!secici)
        return;
    // The picker's account card reads the VAT codes into the session it is
    // handed: the one the card was opened with, as the chart picker does.
    const QString kod = secici(m_ctx, kolon == QLatin1String("MUH_KDV_A"), this).trimmed();
    if (!kod.isEmpty())
        muhKodKutulari.value(kolon)->setText(kod);
}

bool TFormStokSakla::eventFilter(QObject* watched, QEvent* event)
{
    // Delete is taken only on a line edit that is registered in muhKodKutulari under its own
    // object name. Every other key or widget goes on to the base filter.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete)
        if (auto* e = qobject_cast<QLineEdit*>(watched); e && muhKodKutulari.value(e->objectName()) == e) {
            // The event is consumed after clearing, so the box's own Delete handling never runs.
            e->clear();
            return true;
        }
    return KartDiyalogu::eventFilter(watched, event);
}

void TFormStokSakla::BtnEtiketBasClick()
{
    EtiketBaskisi b;
    // One label request is built: the chosen warehouse, and this card's stock number with the
    // chosen count.
    b.depo = CmbEtiketDepo->currentData().toString();
    b.adetler << qMakePair(m_kart.stokNo(), SEEtiketSayisi->value());
    QString neden;
    report::Report r = EtiketRaporu(m_db, EtiketSatirlari(m_db, b), &neden);
    // A reason returned with the rows is only shown as a warning; the preview is still rendered
    // and opened afterwards.
    if (!neden.isEmpty())
        ShowWarning(neden);
    report::OutputDocument(report::Render(r), report::OutputPreview);
}

QWidget* TFormStokSakla::resimSayfasi()
{
    auto* w = new QWidget(this);
    auto* v = new QVBoxLayout(w);
    auto* h = new QHBoxLayout;
    ChkSigdir = new QCheckBox(QStringLiteral("Resmi Sığdır"), w);
    ChkSigdir->setObjectName(QStringLiteral("ChkSigdir"));
    ChkSigdir->setChecked(true);
    BtnResimYukle = new QPushButton(QStringLiteral("Resim Yükle"), w);
    BtnResimYukle->setObjectName(QStringLiteral("BtnResimYukle"));
    BtnResimYukle->setAutoDefault(false);
    LblResimHata = new QLabel(ResimHatasiEtiketi(), w);
    LblResimHata->setObjectName(QStringLiteral("LblResimHata"));
    LblResimHata->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    LblResimHata->hide();
    h->addWidget(ChkSigdir);
    h->addWidget(BtnResimYukle);
    h->addWidget(LblResimHata);
    h->addStretch(1);
    v->addLayout(h);
    ImgResim = new ResimKutusu(w);
    ImgResim->setObjectName(QStringLiteral("ImgResim"));
    v->addWidget(ImgResim, 1);
    // Toggling "Resmi Sığdır" goes straight to the picture box and does not touch the card.
    connect(ChkSigdir, &QCheckBox::toggled, ImgResim, Guarded(ImgResim, &ResimKutusu::sigdirAyarla));
    connect(BtnResimYukle, &QPushButton::clicked, this, Guarded(this, &TFormStokSakla::BtnResimYukleClick));
    // The picked point is kept only in the card's map as KOORX and KOORY; resmiGoster places the
    // marker back from these values.
    connect(ImgResim, &ResimKutusu::noktaSecildi, this, Guarded([this](const QPoint& p) {
        m_kart.alan.insert(QStringLiteral("KOORX"), p.x());
        m_kart.alan.insert(QStringLiteral("KOORY"), p.y());
    }));
    return w;
}

void TFormStokSakla::alanlariYukle()
{
    const QVariantMap& a = m_kart.alan;
    // The number is cast to qint64 so it shows as a whole number without decimals.
    EditStokNo->setText(QString::number(qint64(m_kart.stokNo())));
    EditTarih->setTarih(Query::toDate(a.value(QStringLiteral("ACILIS_TRH"))));
    EditStokAdiTr->setText(str(a, "STOK_ADI_TR"));
    EditStokAdiIng->setText(str(a, "STOK_ADI_ING"));
    EditParcaNo->setText(str(a, "STOK_KOD_NO"));
    // The part number can be typed only on a new card; alanlariTopla writes STOK_KOD_NO back only
    // in that case.
    EditParcaNo->setReadOnly(!m_kart.yeni);
    EditKdv->setText(QString::number(a.value(QStringLiteral("KDV")).toInt()));
    QList<QPair<QString, QString>> dovizler;
    // "YTL" is left out of the currency list; the blank first entry that secimDoldur adds stands
    // for no currency.
    for (const QString& kod : DovizKodlari(m_db))
        if (kod != QLatin1String("YTL"))
            dovizler.append({kod, kod});
    secimDoldur(CmbDoviz, dovizler);
    KayitliKoduGoster(CmbDoviz, str(a, "FYT_KUR").trimmed());
    KayitliKoduGoster(CmbPay, str(a, "PAY"));
    CmbBirim->setCurrentText(str(a, "BIRIMI"));
    // Only "E" shows as checked. A box left unchecked is stored as "H" by alanlariTopla, even if
    // the stored value was something else.
    ChkPasif->setChecked(str(a, "WIRACC0") == QLatin1String("E"));
    ChkGaranti->setChecked(str(a, "GARANTI_BELGE") == QLatin1String("E"));
    ChkSeriTakip->setChecked(str(a, "SERITAKIP") == QLatin1String("E"));

    // The group must be listed and chosen before altGruplariDoldur runs, because the subgroup list
    // is built from CmbGrup's current code.
    secimDoldur(CmbGrup, grupListesi(m_db));
    KayitliKoduGoster(CmbGrup, str(a, "GRUP_NO"));
    altGruplariDoldur(str(a, "ALTGRUP_NO"));
    findChild<QLineEdit*>(QStringLiteral("EditEskiPN"))->setText(str(a, "ESKI_PART_NO"));
    findChild<QLineEdit*>(QStringLiteral("EditYeniPN"))->setText(str(a, "YENI_KOD"));
    findChild<QLineEdit*>(QStringLiteral("EditEnYeniPN"))->setText(str(a, "YENI_KOD_SON"));
    findChild<TTarihEdit*>(QStringLiteral("EditFiyatTarihi"))->setTarih(Query::toDate(a.value(QStringLiteral("FYT_TRH"))));
    // A null REKABET passes an empty code. Otherwise the integer is passed as text, for example 3
    // becomes "3", to match the codes of the rekabet list.
    KayitliKoduGoster(findChild<QComboBox*>(QStringLiteral("CmbRekabet")),
              a.value(QStringLiteral("REKABET")).isNull() ? QString() : QString::number(a.value(QStringLiteral("REKABET")).toInt()));
    EditBarkod->setText(str(a, "BARKOD"));
    KayitliKoduGoster(CmbBarkodTipi, str(a, "BARK_TIP"));
    findChild<QPlainTextEdit*>(QStringLiteral("EditAciklama"))->setPlainText(str(a, "ACIKLAMA"));
    // KDV has no box in fiyatKutulari, so value() returns null and it is skipped here; EditKdv was
    // filled above.
    for (const char* k : kFiyatKolonlari)
        if (QLineEdit* e = fiyatKutulari.value(QString::fromLatin1(k)))
            e->setText(fiyatMetni(QString::fromLatin1(k), a.value(QString::fromLatin1(k))));

    secimDoldur(CmbIskGrup, liste(m_db, QStringLiteral("SELECT ISKGRUP_KOD, ISKGRUP_ADI FROM STOKISKGRUP WHERE 1=1 ORDER BY ISKGRUP_KOD")));
    KayitliKoduGoster(CmbIskGrup, str(a, "ISKGRUP"));
    KayitliKoduGoster(CmbOrj, str(a, "ORJ"));
    // The origins already used on any stock card are offered, and the stored origin is then set as
    // text, so a value outside the list still shows.
    for (const auto& [k, _] : liste(m_db, QStringLiteral("SELECT DISTINCT KAYNAK FROM STOK WHERE NOT KAYNAK IS NULL ORDER BY KAYNAK"), false))
        CmbKaynak->addItem(k);
    CmbKaynak->setCurrentText(str(a, "KAYNAK"));
    EditMarka->setText(str(a, "MARKAKOD"));
    findChild<QLineEdit*>(QStringLiteral("EditModelNo"))->setText(str(a, "MODEL_NO"));
    Guard([this] { modelleriOku(); });

    // Blocking signals keeps the item creation below from reaching the itemChanged handler, which
    // would otherwise record every loaded shelf in m_kart.raflar.
    GridDepo->blockSignals(true);
    SiralamayiBirak(GridDepo);
    const auto depolar = StokDepoSatirlari(m_db, m_kart.stokNo());
    // One extra row is added for the totals, placed at index depolar.size().
    GridDepo->setRowCount(int(depolar.size()) + 1);
    double gir = 0, cik = 0, mik = 0;
    for (int r = 0; r < depolar.size(); ++r) {
        const DepoSatiri& d = depolar[r];
        const QStringList hucreler = {d.DEPO_KODU, d.DEPO_ADI, FormatMoney(d.MIK, QStringLiteral(",0.00")),
                                      FormatMoney(d.GIRMIK, QStringLiteral(",0.00")), FormatMoney(d.CIKMIK, QStringLiteral(",0.00")),
                                      d.RAF_YERI};
        for (int c = 0; c < 6; ++c) {
            auto* it = new QTableWidgetItem(hucreler[c]);
            // Only the shelf column stays editable; code, name and the three quantities are read
            // only.
            if (c != 5)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            if (c >= 2 && c <= 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            GridDepo->setItem(r, c, it);
        }
        gir += d.GIRMIK;
        cik += d.CIKMIK;
        mik += d.MIK;
    }
    const int son = int(depolar.size());
    const QStringList toplam = {QString(), QStringLiteral("Toplam"), FormatMoney(mik, QStringLiteral(",0.00")),
                                FormatMoney(gir, QStringLiteral(",0.00")), FormatMoney(cik, QStringLiteral(",0.00")), QString()};
    for (int c = 0; c < 6; ++c) {
        auto* it = new QTableWidgetItem(toplam[c]);
        // The totals row is only enabled, so none of its cells can be edited or selected.
        it->setFlags(Qt::ItemIsEnabled);
        QFont b = it->font();
        b.setBold(true);
        it->setFont(b);
        if (c >= 2 && c <= 4)
            it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridDepo->setItem(son, c, it);
    }
    GridDepo->resizeColumnsToContents();
    // After the columns are sized to their contents, the name column is set to stretch again, so
    // it takes up the remaining width.
    GridDepo->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridDepo->blockSignals(false);
    const DonemBasi d = DonemBasiBul(m_db, m_kart.stokNo());
    const double degerler[] = {d.miktar, d.tutarTL, d.tutarUSD, d.birimTL, d.birimUSD};
    // The five labels pair by index with degerler. For example, index 2 is the USD total, shown in
    // the money format; only index 0, the quantity, uses the two-decimal pattern.
    for (int i = 0; i < m_donemBasi.size(); ++i) // the quantity first, then amounts and unit prices
        m_donemBasi[i]->setText(FormatMoney(degerler[i], i == 0 ? QStringLiteral(",0.00") : MoneyDisplayFormat()));

    muadilleriOku();
    secimDoldur(CmbAmbalaj, liste(m_db, QStringLiteral("SELECT AMBALAJ_KOD FROM AMBALAJ ORDER BY AMBALAJ_KOD"), false));
    KayitliKoduGoster(CmbAmbalaj, str(a, "AMBALAJ_NO"));
    ambalajGoster();
    // The codes are shown trimmed. alanlariTopla compares against the same trimmed text, so a code
    // left as read keeps its stored padding.
    for (auto it = muhKodKutulari.cbegin(); it != muhKodKutulari.cend(); ++it)
        it.value()->setText(a.value(it.key()).toString().trimmed());
    resmiGoster();
    // Prices come last, after the currency combo is set, because fiyatlariGoster shows that
    // combo's code next to the foreign-currency row.
    fiyatlariGoster();
}

void TFormStokSakla::altGruplariDoldur(const QString& secili)
{
    // The list is rebuilt from scratch each time, with an empty entry first, then the current
    // group's subgroups, and then `secili` is chosen again.
    CmbAltGrup->clear();
    CmbAltGrup->addItem(QString(), QString());
    // No group chosen: no subgroups (an empty code names no group).
    const QString grup = CmbGrup->currentData().toString();
    if (!grup.isEmpty())
        for (const GrupKodu& g : AltGruplar(m_db, GrupSirasi::Ada, grup))
            CmbAltGrup->addItem(QStringLiteral("%1 - %2").arg(g.kod, g.ad), g.kod);
    KayitliKoduGoster(CmbAltGrup, secili);
}

void TFormStokSakla::CmbGrupChange()
{
    // No subgroup code is passed on, so a subgroup of the previous group is not chosen again.
    Guard([this] { altGruplariDoldur({}); });
}

void TFormStokSakla::modelleriOku()
{
    // Links are read by the part number in the box, not from the card's map, so they follow what
    // the box shows.
    SiralamayiBirak(GridModel);
    GridModel->setRowCount(0);
    if (!m_db.dialect().tableExists(m_db, QStringLiteral("MODELKOD"))) {
        // Without the model catalogue the links cannot be chosen: the grid is greyed.
        GridModel->setEnabled(false);
        for (auto* b : {findChild<QPushButton*>(QStringLiteral("BtnModelEkle")), findChild<QPushButton*>(QStringLiteral("BtnModelSil"))})
            if (b)
                b->setEnabled(false);
    }
    Query q(m_db, QStringLiteral("SELECT PA_MODEL, PA_TIP, MODEL_YIL1, MODEL_YIL2 FROM PARACTIP WHERE PA_STOK = :S ORDER BY PA_MODEL COLLATE TURKCE"));
    q.bind(QStringLiteral("S"), EditParcaNo->text().trimmed()).exec();
    // The blocker keeps cellChanged, and so modelDegisti, silent while the rows are filled, until
    // it goes out of scope at the end of the function.
    const QSignalBlocker sus(GridModel);
    while (q.next()) {
        const int r = GridModel->rowCount();
        GridModel->insertRow(r);
        for (int c = 0; c < 4; ++c) {
            auto* it = new QTableWidgetItem(q.value(c).isNull() ? QString() : q.value(c).toString()); // no year: empty
            // The model cell is the key that modelDegisti and the delete button use, so it is
            // never editable.
            if (c == 0)
                it->setFlags(it->flags() & ~Qt::ItemIsEditable);
            GridModel->setItem(r, c, it);
        }
    }
}

// A link's type or year typed in its cell is written at once. A refusal
// says why and draws the links again as stored, once the cell's editor has
// closed.
void TFormStokSakla::modelDegisti(int r, int c)
{
    // Column 0 is never written back; together with rows outside the grid, it is ignored.
    if (c == 0 || r < 0 || r >= GridModel->rowCount())
        return;
    const auto hucre = [this, r](int k) { return GridModel->item(r, k) ? GridModel->item(r, k)->text() : QString(); };
    // All four cells of the row go to ParcaModeliDegistir, with a missing item read as empty text.
    // An empty result means it was accepted and nothing more is done.
    const QString m = ParcaModeliDegistir(m_db, EditParcaNo->text().trimmed(), {hucre(0), hucre(1), hucre(2), hucre(3)});
    if (m.isEmpty())
        return;
    ShowWarning(m);
    // The reload is queued to the event loop rather than run inside this cellChanged handler,
    // whose item modelleriOku would delete.
    QMetaObject::invokeMethod(this, Guarded([this] { modelleriOku(); }), Qt::QueuedConnection);
}

void TFormStokSakla::muadilleriOku()
{
    SiralamayiBirak(GridMuadil);
    GridMuadil->setRowCount(0);
    // Equivalents are read by the card's part number. On a new card, muadilSec puts the box's
    // number into the map before calling this, so the fresh code shows up.
    const QString no = m_kart.parcaNo().trimmed();
    if (no.isEmpty())
        return;
    for (const QString& k : MuadilKodlar(m_db, no)) {
        const int r = GridMuadil->rowCount();
        GridMuadil->insertRow(r);
        GridMuadil->setItem(r, 0, new QTableWidgetItem(k));
        // The row's "..." picks the part whose number replaces this code.
        auto* hucre = new QWidget(GridMuadil);
        auto* h = new QHBoxLayout(hucre);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        auto* sec = new QToolButton(hucre);
        sec->setObjectName(QStringLiteral("BtnMuadilSec"));
        sec->setText(QStringLiteral("..."));
        h->addWidget(sec);
        // The code is captured by value, so the button replaces exactly this row's code through
        // muadilSec.
        connect(sec, &QToolButton::clicked, this, Guarded([this, k] { muadilSec(k); }));
        GridMuadil->setCellWidget(r, 0, hucre);
    }
}

void TFormStokSakla::ambalajGoster()
{
    const Ambalaj a = AmbalajOku(m_db, CmbAmbalaj->currentData().toString());
    const double d[] = {a.AMBALAJ_ADET, a.AMBALAJ_BOY, a.AMBALAJ_AGIR, a.BIRIM_AGIR};
    // A blank AMBALAJ_KOD (no packaging chosen, or none read) shows all four labels empty rather
    // than zeros.
    for (int i = 0; i < m_ambalajEtiketleri.size(); ++i)
        m_ambalajEtiketleri[i]->setText(a.AMBALAJ_KOD.isEmpty() ? QString() : FormatMoney(d[i], QStringLiteral(",0.00")));
}

void TFormStokSakla::resmiGoster()
{
    // The error label is hidden first, so it shows only when the picture just read fails to
    // display.
    LblResimHata->hide();
    const QVariant no = m_kart.alan.value(QStringLiteral("RESIM_NO"));
    // The marker point is set even when there is no picture; missing coordinates read as 0.
    ImgResim->noktaAyarla({m_kart.alan.value(QStringLiteral("KOORX")).toInt(), m_kart.alan.value(QStringLiteral("KOORY")).toInt()});
    // RESIM_NO null, 0 or negative counts as no picture, so the box is cleared.
    if (no.isNull() || no.toInt() <= 0) {
        ImgResim->temizle();
        return;
    }
    if (!ImgResim->resimGoster(ResimOku(m_db, no.toInt())))
        LblResimHata->show();
}

void TFormStokSakla::fiyatlariGoster()
{
    // The computed prices are derived from the card's map, so callers update the map before
    // calling this.
    const StokHesapliFiyatlar h = StokHesapliFiyatlariBul(m_db, m_ctx, m_kart.alan);
    const QHash<QString, double> degerler = {
        {QStringLiteral("ISKLI1"), h.ISKLI1}, {QStringLiteral("ISKLI2"), h.ISKLI2},
        {QStringLiteral("SONALIS_FYT_TL"), m_kart.alan.value(QStringLiteral("SONALIS_FYT_TL")).toDouble()},
        {QStringLiteral("SONALISFYT_USD"), h.SONALISFYT_USD},
        {QStringLiteral("SONALIS_FYT_DOVIZ"), m_kart.alan.value(QStringLiteral("SONALIS_FYT_DOVIZ")).toDouble()},
        {QStringLiteral("SATIS_KDVLI"), h.SATIS_KDVLI}, {QStringLiteral("SAT_KDVLI_USD"), h.SAT_KDVLI_USD},
        {QStringLiteral("SAT_KDVLI_DVZ"), h.SAT_KDVLI_DVZ}};
    for (auto it = degerler.cbegin(); it != degerler.cend(); ++it)
        if (QLabel* l = hesapliKutular.value(it.key()))
            l->setText(FormatMoney(it.value(), MoneyDisplayFormat()));
    // Only these two boxes are rewritten, because the helpers (local price matching, rate pick,
    // KDV) change them in the map. Every other box keeps the text the user typed.
    for (const char* k : {"SAT_FYT_TL", "SAT_FYT_DOVIZ"})
        fiyatKutulari.value(QString::fromLatin1(k))->setText(fiyatMetni(QString::fromLatin1(k), m_kart.alan.value(QString::fromLatin1(k))));
    // The label beside the third row shows the currency code chosen in CmbDoviz, which may not be
    // saved yet.
    if (auto* l = findChild<QLabel*>(QStringLiteral("LblFiyatDoviz")))
        l->setText(CmbDoviz->currentData().toString());
}

bool TFormStokSakla::alanlariTopla()
{
    QVariantMap& a = m_kart.alan;
    for (const char* k : kFiyatKolonlari) {
        const QString ad = QString::fromLatin1(k);
        const bool kdv = ad == QLatin1String("KDV");
        const QString t = kdv ? EditKdv->text().trimmed() : fiyatKutulari.value(ad)->text().trimmed();
        // A box left as it shows the card's value keeps that value at full
        // precision (and a cost another seat wrote meanwhile is not written back).
        const QVariant eski = a.value(ad);
        // Text equal to what the stored value shows counts as untouched. For example, a stored KDV
        // of 18 shows "18", so "18" is skipped; a null KDV compares against empty text.
        if (t == (kdv ? (eski.isNull() ? QString() : QString::number(eski.toInt())) : fiyatMetni(ad, eski)))
            continue;
        if (t.isEmpty()) {
            // An emptied box stores a null typed as double, so the column becomes NULL rather than
            // 0.
            a.insert(ad, QVariant(QMetaType(QMetaType::Double)));
            continue;
        }
        double v = 0;
        if (!ParseMoney(t, &v)) {
            ShowWarning(SayiDegilMesaji(t));
            return false;
        }
        // KDV is rounded to a whole number, for example 8.6 becomes 9; prices and levels keep
        // their decimals.
        if (ad == QLatin1String("KDV"))
            a.insert(ad, qRound(v));
        else
            a.insert(ad, v);
    }
    // The fields from here on are written on every call, whether or not they changed.
    a.insert(QStringLiteral("ACILIS_TRH"), gunVeyaBos(EditTarih->tarih()));
    a.insert(QStringLiteral("STOK_ADI_TR"), EditStokAdiTr->text());
    a.insert(QStringLiteral("STOK_ADI_ING"), EditStokAdiIng->text());
    // STOK_KOD_NO is taken from the box only on a new card, where the box is editable.
    if (m_kart.yeni)
        a.insert(QStringLiteral("STOK_KOD_NO"), EditParcaNo->text());
    a.insert(QStringLiteral("FYT_KUR"), CmbDoviz->currentData().toString());
    a.insert(QStringLiteral("PAY"), CmbPay->currentData().toString());
    // The unit keeps at most five characters; for example, "TAKIMX" becomes "TAKIM".
    a.insert(QStringLiteral("BIRIMI"), CmbBirim->currentText().trimmed().left(5));
    a.insert(QStringLiteral("WIRACC0"), ChkPasif->isChecked() ? QStringLiteral("E") : QStringLiteral("H"));
    a.insert(QStringLiteral("GARANTI_BELGE"), ChkGaranti->isChecked() ? QStringLiteral("E") : QStringLiteral("H"));
    // SERITAKIP is written only for the configured company, and then only on a new card or when
    // the box differs from the stored mark. For example, a stored "X" with the box unchecked
    // counts as equal, so "X" is kept.
    if (OzelFirmaMi(m_ctx) && (m_kart.yeni || ChkSeriTakip->isChecked() != (str(a, "SERITAKIP") == QLatin1String("E"))))
        a.insert(QStringLiteral("SERITAKIP"), ChkSeriTakip->isChecked() ? QStringLiteral("E") : QStringLiteral("H"));
    a.insert(QStringLiteral("GRUP_NO"), CmbGrup->currentData().toString());
    a.insert(QStringLiteral("ALTGRUP_NO"), CmbAltGrup->currentData().toString());
    a.insert(QStringLiteral("ESKI_PART_NO"), findChild<QLineEdit*>(QStringLiteral("EditEskiPN"))->text().trimmed());
    a.insert(QStringLiteral("YENI_KOD"), findChild<QLineEdit*>(QStringLiteral("EditYeniPN"))->text().trimmed());
    a.insert(QStringLiteral("YENI_KOD_SON"), findChild<QLineEdit*>(QStringLiteral("EditEnYeniPN"))->text().trimmed());
    a.insert(QStringLiteral("FYT_TRH"), gunVeyaBos(findChild<TTarihEdit*>(QStringLiteral("EditFiyatTarihi"))->tarih()));
    const QString rekabet = findChild<QComboBox*>(QStringLiteral("CmbRekabet"))->currentData().toString();
    // The blank competition entry stores a null integer; "3" stores 3.
    a.insert(QStringLiteral("REKABET"), rekabet.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(rekabet.toInt()));
    a.insert(QStringLiteral("BARKOD"), EditBarkod->text().trimmed());
    a.insert(QStringLiteral("BARK_TIP"), CmbBarkodTipi->currentData().toString());
    a.insert(QStringLiteral("ACIKLAMA"), findChild<QPlainTextEdit*>(QStringLiteral("EditAciklama"))->toPlainText());
    a.insert(QStringLiteral("ISKGRUP"), CmbIskGrup->currentData().toString());
    a.insert(QStringLiteral("ORJ"), CmbOrj->currentData().toString());
    // The origin keeps at most 15 characters of the typed text.
    a.insert(QStringLiteral("KAYNAK"), CmbKaynak->currentText().trimmed().left(15));
    a.insert(QStringLiteral("MARKAKOD"), EditMarka->text().trimmed());
    a.insert(QStringLiteral("MODEL_NO"), findChild<QLineEdit*>(QStringLiteral("EditModelNo"))->text().trimmed());
    a.insert(QStringLiteral("AMBALAJ_NO"), CmbAmbalaj->currentData().toString());
    // A code as it was read stays as stored (its padding too).
    for (auto it = muhKodKutulari.cbegin(); it != muhKodKutulari.cend(); ++it)
        if (it.value()->text() != a.value(it.key()).toString().trimmed())
            a.insert(it.key(), it.value()->text());
    return true;
}

void TFormStokSakla::BtnKaydetClick()
{
    // Collection comes first, so nothing is saved while a box holds text that is not a number.
    if (!alanlariTopla())
        return;
    Guard([this] {
        const QString m = StokKartiKaydet(m_db, m_kart);
        // The duplicate part-number message is shown as a warning and any other message as
        // information. Either way the dialog stays open for correction.
        if (m == ParcaNoVarMesaji()) {
            ShowWarning(m);
            return;
        }
        if (!m.isEmpty()) {
            ShowInfo(m);
            return;
        }
        // An empty message means the card was saved. The part number is taken from the card
        // afterwards for StokKartiAc, and m_bitti is set before accept() so kapanisSorusu lets the
        // dialog close.
        donenParcaNo = m_kart.parcaNo();
        m_bitti = true;
        accept();
    });
}

void TFormStokSakla::BtnIptalClick()
{
    // Shelf places typed during this session are dropped, and m_bitti lets reject() close the
    // dialog past kapanisSorusu.
    m_kart.raflar.clear();
    m_bitti = true;
    reject();
}

bool TFormStokSakla::kapanisSorusu()
{
    // Only Kaydet or İptal set m_bitti; every other way of closing is refused with the warning.
    if (m_bitti)
        return true;
    // The card is being changed from the moment it opens, touched or not: it
    // is left by "&Kaydet" or "&İptal".
    ShowWarning(QStringLiteral("Değişikliği Saklayınız yada İptal Ediniz!"));
    return false;
}

void TFormStokSakla::BtnKdvHaricClick()
{
    // The typed prices and KDV must be in the map before the VAT-exclusive price is worked out
    // from them.
    if (!alanlariTopla())
        return;
    KdvHaricFiyatHesapla(m_kart.alan);
    fiyatlariGoster();
}

void TFormStokSakla::BtnKurSecClick()
{
    if (!alanlariTopla())
        return;
    // The rate is picked for the currency currently shown in CmbDoviz; a rate of zero or less, for
    // example from a picker closed without a choice, changes nothing.
    const double kur = DovizKuruSec(m_ctx, CmbDoviz->currentData().toString());
    if (kur <= 0)
        return;
    // For example, a rate of 32.5 and a foreign sales price of 10 set the local sales price to
    // 325; the redraw then shows it in its box.
    m_kart.alan.insert(QStringLiteral("SAT_FYT_TL"), kur * m_kart.alan.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble());
    fiyatlariGoster();
    ShowInfo(QStringLiteral("Satış TL Fiyatı, Döviz Kuruna göre güncellenmiştir!"));
}

void TFormStokSakla::BtnMarkaSecClick()
{
    Guard([this] {
        // An empty result leaves the typed brand as it is.
        const QString m = MarkaSec(m_ctx, 1, this);
        if (!m.isEmpty())
            EditMarka->setText(m);
    });
}

void TFormStokSakla::BtnMuadilEkleClick()
{
    muadilSec();
}

// Picks a part whose number becomes an equivalent code of the card, in the
// place of `degisen` when given; nothing without a part number or a pick.
void TFormStokSakla::muadilSec(const QString& degisen)
{
    // The part number is read from the box, so equivalents can also be added on a new card.
    const QString no = EditParcaNo->text().trimmed();
    if (no.isEmpty())
        return;
    // Capturing by reference is enough here, since Guard runs the lambda before muadilSec returns.
    Guard([&] {
        TypeStok secilen;
        StokSecKayit(m_ctx, 1, secilen, this);
        // A stock number of zero or less means no part was picked.
        if (secilen.StokNo <= 0)
            return;
        MuadilKoduYaz(m_db, no, secilen.StokKod, degisen);
        // The map gets the number the code was written under before the grid is read again,
        // because muadilleriOku reads from the card, not from the box.
        m_kart.alan.insert(QStringLiteral("STOK_KOD_NO"), no);
        muadilleriOku();
    });
}

void TFormStokSakla::BtnResimYukleClick()
{
    Guard([this] {
        const int no = StokResimSec(m_ctx, true, this);
        // -1 means no change. Any other number, 0 included, is stored, and resmiGoster treats 0 or
        // less as no picture.
        if (no == -1)
            return;
        m_kart.alan.insert(QStringLiteral("RESIM_NO"), no);
        resmiGoster();
    });
}

void TFormStokSakla::EditBarkodExit()
{
    Guard([this] {
        // A barcode found on another card only triggers a warning; the text stays in the box and
        // is saved as typed.
        if (BarkodBaskaKartta(m_db, EditBarkod->text(), m_kart.stokNo()))
            ShowWarning(BarkodVarMesaji());
    });
}

void StokKartiAc(SessionContext& ctx, bool kopyaYeni, QString& parcaNo, double stokNo, QWidget* parent)
{
    // The part number is cleared first, so the caller sees an empty one unless the dialog is
    // accepted.
    parcaNo.clear();
    const Db& db = ctx.Database1;
    // The server's date is handed to both the new-card and the copy builders.
    const QDate bugun = ServerToday(db);
    StokKarti kart;
    // A copy request without a stock number builds a blank new card. A copy request with a number
    // copies that card, and so does a plain open whose card comes back with an empty field map;
    // otherwise the card read is edited as it is.
    if (kopyaYeni && stokNo <= 0) {
        kart = YeniStokKarti(db, ctx, bugun);
    } else {
        const StokKarti mevcut = StokKartiOku(db, stokNo);
        if (kopyaYeni || mevcut.alan.isEmpty())
            kart = StokKartiKopyala(db, ctx, mevcut, bugun);
        else
            kart = mevcut;
    }
    // The card is passed by value and moved into the dialog, so the caller's `kart` is left
    // unchanged.
    TFormStokSakla f(ctx, kart, parent);
    // Only an accepted dialog, which happens only after a successful save, returns the part
    // number.
    if (RunModal(f) == QDialog::Accepted)
        parcaNo = f.donenParcaNo;
}

} // namespace tornaly::stock
