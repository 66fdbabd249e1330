/*
 * Edits one account card in a dialog: the constructor builds the header fields and the tab pages
 * from the static field tables, registering each widget in m_alanlar under its CARI column name,
 * then kartiAc loads a CariKartKaydi into them through kayitYukle. text and setText convert
 * between a column's stored value and its widget, going through the masks kept in m_maskeler.
 * Columns that have no widget ride along in m_tasinan, and m_gosterilen holds each field's text as
 * it was shown right after loading, so kayit can tell which fields the user changed. BtnSaklaClick
 * checks the fields, builds the record with kayit and saves it with CariKartKaydet, leaving the
 * saved code in sonuc for CariKartAc to return.
 */
#include "accounts/cards/CariSakla.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/YatayKaydirma.h"
#include "accounts/documents/DocBr.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "currency/DovizKodlari.h"
#include "services/HesapSecici.h"
#include "guard/FormGuard.h"

#include "accounts/codes/Bayiler.h"
#include "accounts/codes/CariGrupBr.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/codes/CariozelGrupBr.h"
#include "connection/DialogRunner.h"
#include "accounts/codes/IlIlceBr.h"
#include "accounts/ui/HucreSecimi.h"
#include "accounts/ui/ListeModeli.h"
#include "sql/SqlHelpers.h"
#include "context/User.h"
#include "db/DbError.h"
#include "dm/DATA1.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "util/DateCode.h"

#include <QScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <iterator>
#include <span>

namespace tornaly::accounts {

namespace {

// The numeric CARI columns: kayitYukle formats them for display, kayit parses them back, and
// BtnSaklaClick refuses the save when any of them is non-empty and does not parse.
const QStringList& sayisalKolonlar()
{
    static const QStringList l = {QStringLiteral("RISK_LIMITI"), QStringLiteral("SERMAYE"), QStringLiteral("TEMINAT_1"),
                                  QStringLiteral("TEMINAT_2"),   QStringLiteral("VADEGUN"), QStringLiteral("IND_YUZ_PAR"),
                                  QStringLiteral("IND_YUZ_AKS"), QStringLiteral("IND_YUZ_SRF"), QStringLiteral("IND_YUZ_ISCI"),
                                  QStringLiteral("IND_YUZ_HSR"), QStringLiteral("IND_YUZ_BKM"), QStringLiteral("IND_YUZ_ARZ")};
    return l;
}

// VADEGUN and the IND_YUZ_ discount columns hold whole numbers: kayitYukle shows them without
// decimals, and kayit passes their parsed value through qRound, so a parsed 12.6 is stored as 13.
bool tamSayiKolonu(const QString& k)
{
    return k == QLatin1String("VADEGUN") || k.startsWith(QLatin1String("IND_YUZ_"));
}

// Each header item keeps its column name in Qt::UserRole, and tabloOku and tabloYaz match cells to
// columns through that role rather than the caption, so a caption can change without affecting
// what is stored.
QTableWidget* tablo(QWidget* parent, const char* ad, const QList<QPair<QString, QString>>& kolonlar)
{
    auto* t = new QTableWidget(0, int(kolonlar.size()), parent);
    t->setObjectName(QLatin1String(ad));
    for (int c = 0; c < kolonlar.size(); ++c) {
        auto* h = new QTableWidgetItem(kolonlar.at(c).second);
        h->setData(Qt::UserRole, kolonlar.at(c).first);
        t->setHorizontalHeaderItem(c, h);
    }
    t->horizontalHeader()->setStretchLastSection(true);
    t->verticalHeader()->hide();
    SiralamaYok(t, QStringLiteral("a card's own rows, typed in place, keep the order they were entered in"));
    return t;
}

// The column of a grid that holds `kolon`.
int kolonNo(const QList<QPair<QString, QString>>& kolonlar, const char* kolon)
{
    for (int c = 0; c < kolonlar.size(); ++c)
        if (kolonlar.at(c).first == QLatin1String(kolon))
            return c;
    // The name is not among the grid's columns.
    return -1;
}

// A new empty row at the end, its cells ready to be typed or chosen in.
int bosSatirEkle(QTableWidget* t)
{
    // Every cell gets an item at once, so later item(r, c) calls, such as BtnBankaEkleClick
    // writing the sequence number into column 0, find an item instead of null.
    const int r = t->rowCount();
    t->insertRow(r);
    for (int c = 0; c < t->columnCount(); ++c)
        t->setItem(r, c, new QTableWidgetItem);
    return r;
}

// Turns each row into a column-to-value map and leaves out empty cells. A row is kept only when a
// visible non-mark cell holds something, so a mailbox row holding nothing but its hidden ID or its
// Default mark is dropped.
QList<QVariantMap> tabloOku(const QTableWidget* t)
{
    QList<QVariantMap> out;
    for (int r = 0; r < t->rowCount(); ++r) {
        QVariantMap m;
        bool dolu = false;
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString kolon = t->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
            const QTableWidgetItem* it = t->item(r, c);
            // A mark is 1 or 0; a row is not there by its mark alone. (Every
            // cell may be checkable; a mark is the cell that holds a check state.)
            if (it && it->data(Qt::CheckStateRole).isValid()) {
                // A mark left as shown keeps the stored value.
                const QVariant okunan = it->data(Qt::UserRole + 1);
                // Compares the stored mark (1 means ticked) with the box as it is now. Stored 1
                // and still ticked: the stored value is kept. Stored empty and now ticked: 1 is
                // written. Stored empty and unticked: the two sides agree and the stored value is
                // empty, so the column is left out of the row.
                const bool gibi = (okunan.toInt() == 1) == (it->checkState() == Qt::Checked);
                if (!gibi)
                    m.insert(kolon, it->checkState() == Qt::Checked ? 1 : 0);
                else if (okunan.isValid() && !okunan.toString().isEmpty())
                    m.insert(kolon, okunan);
                continue;
            }
            // A cell without an item reads as an invalid value and counts as empty.
            const QVariant v = it ? it->data(Qt::EditRole) : QVariant();
            if (v.isValid() && !v.toString().isEmpty()) {
                m.insert(kolon, v);
                // A row is there when a shown cell holds something.
                dolu = dolu || !t->isColumnHidden(c);
            }
        }
        if (dolu)
            out << m;
    }
    return out;
}

// Rebuilds the grid from scratch with one item per column, even when the map lacks that column.
// Mark columns are written as plain values here; isaretKutulari turns them into check boxes
// afterwards.
void tabloYaz(QTableWidget* t, const QList<QVariantMap>& satirlar)
{
    t->setRowCount(0);
    for (const QVariantMap& m : satirlar) {
        const int r = t->rowCount();
        t->insertRow(r);
        for (int c = 0; c < t->columnCount(); ++c) {
            const QString kolon = t->horizontalHeaderItem(c)->data(Qt::UserRole).toString();
            auto* it = new QTableWidgetItem;
            it->setData(Qt::EditRole, m.value(kolon));
            t->setItem(r, c, it);
        }
    }
}

// The cells of column `kolon` of `t` as check boxes: ticked where they hold 1.
void isaretKutulari(QTableWidget* t, int kolon)
{
    // Cells that already hold a check state are skipped, so calling this again after a row is
    // added converts only the new cells.
    for (int r = 0; r < t->rowCount(); ++r) {
        QTableWidgetItem* it = t->item(r, kolon);
        if (!it)
            t->setItem(r, kolon, it = new QTableWidgetItem);
        if (it->data(Qt::CheckStateRole).isValid())
            continue;
        const QVariant okunan = it->data(Qt::EditRole);
        const bool isaretli = okunan.toInt() == 1;
        // The number moves from EditRole to UserRole + 1: it no longer shows beside the box, and
        // tabloOku reads it back from there to keep the stored value when the mark is left as it
        // was.
        it->setData(Qt::EditRole, QVariant());
        it->setData(Qt::UserRole + 1, okunan);
        // Without ItemIsEditable the cell can only be ticked, not typed in.
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        it->setCheckState(isaretli ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace

// One field of the card as a row of a table: where it stands on its page's
// grid (its caption there, the field one column to the right), its CARI
// column (the widget's objectName), caption and length. A button row puts
// the named button at that place instead.
struct TFormCariSakla::KartAlani {
    // Metin makes a line edit, Secim a fixed combo box, YazilirSecim an editable combo box, and
    // Dugme a button. uzunluk becomes the maximum length of a line edit only; zorunlu here only
    // colours the caption maroon.
    enum class Tur { Metin, Secim, YazilirSecim, Dugme };
    int satir, sutun;
    const char* kolon;
    const char* baslik;
    int uzunluk = 0;
    bool zorunlu = false;
    Tur tur = Tur::Metin;
    // alanlariKur stores the created button through this->*dugme, so a button member is set only
    // once its table has been built; kurBaglantilar and kurDiger depend on that order.
    QPushButton* TFormCariSakla::*dugme = nullptr;
};

namespace {

using CariAlani = TFormCariSakla::KartAlani;
// Short names for the field types, used by the tables below and by the switch in alanlariKur.
constexpr auto kCariSecim = CariAlani::Tur::Secim;
constexpr auto kCariYazilir = CariAlani::Tur::YazilirSecim;
constexpr auto kCariDugme = CariAlani::Tur::Dugme;

// Each entry's caption goes in its grid column and its field one column to the right, so fields in
// column 0 take grid columns 0–1 and fields in column 3 take 3–4. Buttons take a column of their
// own (2 or 5), and combo boxes carry length 0.
const CariAlani kCariKartAlanlari[] = {
    {0, 0, "CARI_KOD", "Cari Kodu", 11},
    {0, 2, "BtnSonKod", "Son &Cari Kodu Getir", 0, false, kCariDugme, &TFormCariSakla::BtnSonKod},
    {1, 0, "FIRMA_ADI", "Cari Adı", 45},
    {2, 0, "FIRMA_ADI2", "Cari Adı Devamı", 45},
    {3, 0, "YETKILI_ADI", "Yetkili Adı", 25},
    {4, 0, "YETKILI_SOYAD", "Yetkili Soyadı", 25},
    {5, 0, "ADRES_1", "Adres Satır 1", 45, true},
    {6, 0, "ADRES_2", "Adres Satır 2", 45},
    {7, 0, "PK", "PK", 8},
    {8, 0, "ILI", "İli", 0, true, kCariSecim},
    {9, 0, "SEMT", "İlce", 0, false, kCariYazilir},
    {10, 0, "ULKE", "Ülke", 0, false, kCariSecim},
    {8, 2, "BtnIlIlce", "İl/İlçe Tanımları", 0, false, kCariDugme, &TFormCariSakla::BtnIlIlce},
    {0, 3, "TEL1", "Telefon 1", 17, true},
    {1, 3, "TEL2", "Telefon 2", 17},
    {2, 3, "TEL3", "GSM 1", 17, true},
    {3, 3, "TEL4", "GSM 2", 17},
    {4, 3, "FAKS", "Faks", 17},
    {5, 3, "EMAIL", "E-Mail", 150},
    {6, 3, "URL", "URL", 30},
    {7, 3, "CINSIYET", "Cinsiyet/Firma", 0, true, kCariSecim},
    {8, 3, "CARI_GRP_KOD", "Cari Grup/İskonto Grup", 0, true, kCariSecim},
    {8, 5, "BtnCariGrup", "...", 0, false, kCariDugme, &TFormCariSakla::BtnCariGrup},
    {9, 3, "VD", "Vergi Dairesi", 20},
    {10, 3, "VN", "Vergi Numarası", 11, true},
    {11, 3, "KIMLIKNO", "Kimlik No", 15, true},
    {11, 0, "DOVIZ", "Çalışılan Döviz", 0, false, kCariSecim},
};

// Two caption/field column pairs: the personal data in grid columns 0–1 and the identity-card data
// in 2–3.
const CariAlani kNufusAlanlari[] = {
    {0, 0, "DOGUM_YERI", "Doğum Yeri", 20},
    {1, 0, "DOGUM_TRH", "Doğum Tarihi", 10},
    {2, 0, "BABA_ADI", "Baba Adı", 20},
    {3, 0, "ANA_ADI", "Ana Adı", 20},
    {4, 0, "KANGRUBU", "Kan Grubu", 7},
    {0, 2, "N_SERI", "Cüzdan Seri", 3},
    {1, 2, "N_NO", "No", 6},
    {2, 2, "N_IL", "Nüfus İli", 0, false, kCariSecim},
    {3, 2, "N_ILCE", "Nüfus İlçesi", 0, false, kCariYazilir},
    {4, 2, "N_CILTNO", "Cilt No", 4},
    {5, 2, "N_AILESIRANO", "Aile Sıra No", 5},
    {6, 2, "N_SIRANO", "Sıra No", 4},
    {5, 0, "MESLEK_KOD", "Mesleği", 0, false, kCariSecim},
};

// Discount percentages are typed as whole numbers of at most three characters.
const CariAlani kIskontoAlanlari[] = {
    {0, 0, "IND_YUZ_PAR", "Parça İskonto", 3},   {1, 0, "IND_YUZ_AKS", "Aksesuar İskonto", 3},
    {2, 0, "IND_YUZ_SRF", "Sarf İskonto", 3},    {3, 0, "IND_YUZ_ISCI", "İşçilik İskonto", 3},
    {4, 0, "IND_YUZ_HSR", "Hasar İskonto", 3},   {5, 0, "IND_YUZ_BKM", "Bakım İskonto", 3},
    {6, 0, "IND_YUZ_ARZ", "Arıza İskonto", 3},
};

// Each "..." button reopens the definitions of its own special-code group, through
// OzelKodTanimlari with that group's number.
const CariAlani kOzelAlanlari[] = {
    {0, 0, "OZEL_KOD_1", "Özel Kod 1", 0, false, kCariSecim},
    {1, 0, "OZEL_KOD_2", "Özel Kod 2", 0, false, kCariSecim},
    {2, 0, "OZEL_KOD_3", "Özel Kod 3", 0, false, kCariSecim},
    {0, 2, "BtnOzelKod1", "...", 0, false, kCariDugme, &TFormCariSakla::BtnOzelKod1},
    {1, 2, "BtnOzelKod2", "...", 0, false, kCariDugme, &TFormCariSakla::BtnOzelKod2},
    {2, 2, "BtnOzelKod3", "...", 0, false, kCariDugme, &TFormCariSakla::BtnOzelKod3},
    {3, 0, "ACIKLAMA", "AÇIKLAMA", 80},
};

// MUH_KOD and MERKEZ_BAYI are filled through their "Seç" buttons; kurDiger makes them read-only.
const CariAlani kDigerAlanlari[] = {
    {0, 0, "BANKA_1", "Çalıştığı Banka", 15, false, kCariSecim},
    {1, 0, "BANKA_2", "Çalıştığı Banka", 15, false, kCariSecim},
    {2, 0, "TEMINAT_1", "Teminatı", 20},
    {3, 0, "TEM_BANK_1", "Teminat Bnk", 15, false, kCariSecim},
    {4, 0, "TEMINAT_2", "Teminatı", 20},
    {5, 0, "TEM_BANK_2", "Teminat Bnk", 15, false, kCariSecim},
    {6, 0, "SERMAYE", "Sermayesi", 20},
    {0, 2, "RISK_LIMITI", "Risk Limiti", 20},
    {1, 2, "VADEGUN", "Vade Gün", 5},
    {2, 2, "TAH_SEKLI", "Ödeme Şekli", 0, false, kCariSecim},
    {3, 2, "MUH_KOD", "Muhasebe Kodu", 30},
    {3, 4, "BtnMuhKod", "Seç", 0, false, kCariDugme, &TFormCariSakla::BtnMuhKod},
    {4, 2, "MERKEZ_BAYI", "Merkez Bayi Kodu", 11},
    {4, 4, "BtnMerkezBayi", "Seç", 0, false, kCariDugme, &TFormCariSakla::BtnMerkezBayi},
    {5, 2, "PER_KOD", "Müşteri Temsilcisi", 11, false, kCariSecim},
};

// The length of CARI's bank columns and of the bank rows' bank name.
constexpr int kBankaAlaniUzunlugu = 15;
// The bank grid offers bank names cut to this length, caption and value alike. The CARI bank combo
// boxes show the full name but store it cut to kBankaAlaniUzunlugu.
constexpr int kBankaSatiriUzunlugu = 30;

// Row 0 is left for the EF_MUKELLEF check box, and rows 5 and 6 for the mailbox grid and its
// button, all placed by kurEFatura.
const CariAlani kEFaturaAlanlari[] = {
    {1, 0, "EF_UNVAN", "Ünvanı", 255},
    {2, 0, "SOKAK", "Sokak", 100},
    {3, 0, "KAPI_NO", "Kapı No", 25},
    {4, 0, "DAIRE_NO", "Daire No", 25},
};

// The columns of the card's three grids: the column name and its caption.
const QList<QPair<QString, QString>>& bankaSutunlari()
{
    // This order is the grid's column order. CB_NO must stay first, because BtnBankaEkleClick
    // reads column 0 as the sequence number.
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("CB_NO"), QStringLiteral("SıraNo")},         {QStringLiteral("CB_BANKA"), QStringLiteral("Banka")},
        {QStringLiteral("CB_SUBE"), QStringLiteral("Şube")},         {QStringLiteral("CB_HESAP_NO"), QStringLiteral("Hesap No")},
        {QStringLiteral("CB_HESAP_DVZ"), QStringLiteral("Döviz")},   {QStringLiteral("CB_IBAN"), QStringLiteral("IBAN")},
        {QStringLiteral("CB_ACIKLAMA"), QStringLiteral("Açıklama")}};
    return l;
}

const QList<QPair<QString, QString>>& personelSutunlari()
{
    static const QList<QPair<QString, QString>> l = {
        {QStringLiteral("CP_PER_AD"), QStringLiteral("Personel Adı Soyadı")},
        {QStringLiteral("CP_GOREV"), QStringLiteral("Görev")},
        {QStringLiteral("CP_TEL_DAHILI"), QStringLiteral("Dahili Tel.")},
        {QStringLiteral("CP_GSM1"), QStringLiteral("Gsm1")}, {QStringLiteral("CP_GSM2"), QStringLiteral("Gsm2")},
        {QStringLiteral("CP_PLAKA"), QStringLiteral("Plaka")}, {QStringLiteral("CP_ACIKLAMA"), QStringLiteral("Not")}};
    return l;
}

const QList<QPair<QString, QString>>& postaKutusuSutunlari()
{
    // ID comes last and is hidden by kurEFatura.
    static const QList<QPair<QString, QString>> l = {{QStringLiteral("EF_POSTAKUTUSU"), QStringLiteral("E.F.Posta Kutusu")},
                                                     {QStringLiteral("PK_ISIM"), QStringLiteral("İsim")},
                                                     {QStringLiteral("PK_DEFAULT"), QStringLiteral("Default")},
                                                     {QStringLiteral("ID"), QStringLiteral("ID")}};
    return l;
}

} // namespace

// The order matters. sayfa adds tabs to PageControl, so the pages come after it is created.
// maskele needs the line edits to exist, and kurBaglantilar needs the buttons set by alanlariKur.
// kartiAc loads the values after the signals are connected, so loading a province already refills
// its district list; kartiAc then sets the enabled states afterwards.
TFormCariSakla::TFormCariSakla(SessionContext& ctx, const QString& kod, int mode, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormCariSakla"));
    setWindowTitle(QStringLiteral("Cari Kayıt"));
    QWidget* kart = kurKart();
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl1"));
    kurNufus();
    kurIskonto();
    kurOzel();
    kurBanka();
    kurDiger();
    kurPersonel();
    kurEFatura();
    QLayout* dugmeler = kurDugmeler();
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kart);
    lay->addWidget(PageControl, 1);
    lay->addLayout(dugmeler);
    kurMaskeler();
    kurBaglantilar();
    kartiAc(kod, mode);
    PageControl->setCurrentIndex(0);
    resize(1020, 700);
}

// For a button, kolon holds the object name given to KomutDugmesi, not a CARI column.
void TFormCariSakla::alanlariKur(QWidget* sayfa, QGridLayout* g, const KartAlani* alanlar, std::size_t sayi)
{
    for (const KartAlani& a : std::span(alanlar, sayi)) {
        const QString kolon = QString::fromLatin1(a.kolon);
        const QString baslik = QString::fromUtf8(a.baslik);
        switch (a.tur) {
        case KartAlani::Tur::Metin: alanEkle(sayfa, g, a.satir, a.sutun, kolon, baslik, a.uzunluk, a.zorunlu); break;
        case kCariSecim: secimEkle(sayfa, g, a.satir, a.sutun, kolon, baslik, false, a.zorunlu); break;
        case kCariYazilir: secimEkle(sayfa, g, a.satir, a.sutun, kolon, baslik, true, a.zorunlu); break;
        case kCariDugme: {
            QPushButton* b = KomutDugmesi(sayfa, a.kolon, baslik);
            g->addWidget(b, a.satir, a.sutun);
            // Stores the new button in the member that the table entry names.
            this->*a.dugme = b;
            break;
        }
        }
    }
}

// qobject_cast yields null when the field of that column is not a QComboBox.
QComboBox* TFormCariSakla::secim(const QString& kolon) const { return qobject_cast<QComboBox*>(alan(kolon)); }

// Returns the inner page, not the scrolling wrapper, because callers put their layout on it.
QWidget* TFormCariSakla::sayfa(const QString& baslik, const char* ad)
{
    auto* w = new QWidget;
    w->setObjectName(QLatin1String(ad));
    // A page scrolls where the screen is lower than its fields.
    PageControl->addTab(DikeyKaydirma(w, PageControl), baslik);
    return w;
}

// The blank first item lets the province be left empty; the ILI/ULKE cascade and kartiAc treat an
// empty text as "no province".
void TFormCariSakla::illeriDoldur(QComboBox* il)
{
    il->addItem(QString());
    for (const Sehir& s : Sehirler(m_db))
        il->addItem(s.SEHIR);
}

// "Cari Kayıt Kartı": the fields above the pages.
QWidget* TFormCariSakla::kurKart()
{
    auto* ust = new QGroupBox(QStringLiteral("Cari Kayıt Kartı"), this);
    ust->setObjectName(QStringLiteral("Panel1"));
    auto* g = new QGridLayout(ust);
    alanlariKur(ust, g, kCariKartAlanlari, std::size(kCariKartAlanlari));
    auto* telNot = new QLabel(QStringLiteral("Telefon 1 veya GSM 1 \nAlanlarından Birini Girmelisiniz"), ust);
    telNot->setStyleSheet(QStringLiteral("color: maroon"));
    g->addWidget(telNot, 0, 5, 2, 1);
    LblVnUzunluk = new QLabel(QStringLiteral("11 Karakter"), ust);
    LblVnUzunluk->setObjectName(QStringLiteral("LblVnUzunluk"));
    g->addWidget(LblVnUzunluk, 10, 5);

    // Captions are shown and the letters are stored as item data. text returns the data of a
    // non-editable combo box, which is why CINSIYETChange compares against "F".
    QComboBox* cins = secim(QStringLiteral("CINSIYET"));
    cins->addItem(QString(), QString());
    cins->addItem(QStringLiteral("Erkek"), QStringLiteral("E"));
    cins->addItem(QStringLiteral("Kadın"), QStringLiteral("K"));
    cins->addItem(QStringLiteral("Firma"), QStringLiteral("F"));
    QComboBox* grp = secim(QStringLiteral("CARI_GRP_KOD"));
    grp->addItem(QString(), QString());
    for (const CariGrubu& cg : CariGruplari(m_db))
        grp->addItem(cg.GRUP_ADI, cg.GRUP_KODU);
    // No blank entry is added here, unlike the other lists.
    for (const QString& kod : DovizKodlari(m_db, m_ctx.YerelPara))
        secim(QStringLiteral("DOVIZ"))->addItem(kod, kod);
    illeriDoldur(secim(QStringLiteral("ILI")));
    QComboBox* ulke = secim(QStringLiteral("ULKE"));
    ulke->addItem(QString());
    ulke->addItems(Ulkeler(m_db));
    return ust;
}

void TFormCariSakla::kurNufus()
{
    QWidget* nufus = sayfa(QStringLiteral("Nüfus Bilgileri"), "TabNufus");
    alanlariKur(nufus, new QGridLayout(nufus), kNufusAlanlari, std::size(kNufusAlanlari));
    // These items carry no data, so text falls back to the shown text and the profession is stored
    // by name.
    secim(QStringLiteral("MESLEK_KOD"))->addItems(Meslekler());
    illeriDoldur(secim(QStringLiteral("N_IL")));
}

void TFormCariSakla::kurIskonto()
{
    QWidget* isk = sayfa(QStringLiteral("İskontolar"), "TabIskonto");
    auto* ig = new QGridLayout(isk);
    alanlariKur(isk, ig, kIskontoAlanlari, std::size(kIskontoAlanlari));
    // The stretch row below the last field keeps the fields at the top of the page.
    ig->setRowStretch(int(std::size(kIskontoAlanlari)), 1);
}

void TFormCariSakla::kurOzel()
{
    QWidget* ozel = sayfa(QStringLiteral("Özel Kodlar"), "TabOzel");
    auto* og = new QGridLayout(ozel);
    alanlariKur(ozel, og, kOzelAlanlari, std::size(kOzelAlanlari));
    // Groups 1 to 3 each get their own list. The items carry no data, so the shown code itself is
    // what gets stored.
    for (int n = 1; n <= 3; ++n) {
        QComboBox* c = secim(QStringLiteral("OZEL_KOD_%1").arg(n));
        c->addItem(QString());
        c->addItems(CariOzelKodlari(m_db, n));
    }
    // Row 4, below ACIKLAMA, takes up the spare height.
    og->setRowStretch(4, 1);
}

// Builds a page holding a grid with an "Ekle" button under it, and hands both back through the out
// parameters into the form's members.
void TFormCariSakla::tabloSayfasi(const QString& baslik, const char* sayfaAdi, const char* tabloAdi,
                                  const QList<QPair<QString, QString>>& kolonlar, const char* dugmeAdi,
                                  QTableWidget** grid, QPushButton** ekle)
{
    QWidget* s = sayfa(baslik, sayfaAdi);
    auto* l = new QVBoxLayout(s);
    *grid = tablo(s, tabloAdi, kolonlar);
    *ekle = KomutDugmesi(s, dugmeAdi, QStringLiteral("Ekle"));
    l->addWidget(*grid);
    l->addWidget(*ekle, 0, Qt::AlignLeft);
}

// The typed cells of each of the grid's columns take no more than the
// table's column of that name holds; the columns named in `secilenler` keep
// the cells that offer their values.
static void hucreleriSigdir(QTableWidget* grid, const QList<QPair<QString, QString>>& kolonlar, const Db& db,
                            const QString& tablo, const QStringList& secilenler = {})
{
    // Columns filled from a delegate are left out, since their values come from lists rather than
    // from typing.
    for (int i = 0; i < kolonlar.size(); ++i)
        if (!secilenler.contains(kolonlar.at(i).first))
            KolonaSigdir(grid, i, db, tablo, kolonlar.at(i).first);
}

// The lambda copies the database handle and reads the bank names whenever HucreSecimi calls it.
// The blank pair at the front lets a cell be cleared.
void TFormCariSakla::kurBanka()
{
    tabloSayfasi(QStringLiteral(" Bankalar "), "TabBanka", "GridBanka", bankaSutunlari(), "BtnBankaEkle", &GridBanka,
                 &BtnBankaEkle);
    // "Banka" from the bank names, "Döviz" from the currencies.
    GridBanka->setItemDelegateForColumn(kolonNo(bankaSutunlari(), "CB_BANKA"),
                                        new HucreSecimi(
                                            [db = m_db] {
                                                QList<QPair<QString, QString>> l{{QString(), QString()}};
                                                for (const QString& ad : CariBankaAdlari(db))
                                                    l.append({ad.left(kBankaSatiriUzunlugu), ad.left(kBankaSatiriUzunlugu)});
                                                return l;
                                            },
                                            GridBanka));
    DovizHucresi(GridBanka, kolonNo(bankaSutunlari(), "CB_HESAP_DVZ"), m_db, m_ctx.YerelPara);
    // CB_BANKA and CB_HESAP_DVZ take their values from the delegates above, so they are not fitted
    // to a length.
    hucreleriSigdir(GridBanka, bankaSutunlari(), m_db, QStringLiteral("CARIBANKA"),
                    {QStringLiteral("CB_BANKA"), QStringLiteral("CB_HESAP_DVZ")});
}

void TFormCariSakla::kurDiger()
{
    QWidget* diger = sayfa(QStringLiteral("Diğer"), "TabDiger");
    auto* dg = new QGridLayout(diger);
    alanlariKur(diger, dg, kDigerAlanlari, std::size(kDigerAlanlari));
    // The caption is shown and the letter is stored as item data.
    for (const auto& [baslik, harf] : TahsilSekilleri())
        secim(QStringLiteral("TAH_SEKLI"))->addItem(baslik, harf);
    // The banks by name, stored in their columns' length; the representative by name.
    const QStringList bankalar = CariBankaAdlari(m_db);
    // Each entry shows the full bank name but stores only its first kBankaAlaniUzunlugu
    // characters. setText selects by data first, so a stored 15-character prefix finds the
    // matching entry again.
    for (const char* kolon : {"BANKA_1", "BANKA_2", "TEM_BANK_1", "TEM_BANK_2"}) {
        QComboBox* c = secim(QLatin1String(kolon));
        c->addItem(QString(), QString());
        for (const QString& ad : bankalar)
            c->addItem(ad, ad.left(kBankaAlaniUzunlugu));
    }
    QComboBox* temsilci = secim(QStringLiteral("PER_KOD"));
    temsilci->addItem(QString(), QString());
    for (const auto& [kod, ad] : CariTemsilcileri(m_db))
        temsilci->addItem(ad, kod);
    // The accounting-code picker is usable only by a user whose diger10 is "Y", and only when
    // HesapSeciciVar holds; BtnMuhKodClick checks the enabled state again.
    BtnMuhKod->setEnabled(m_ctx.AktifKullanici.diger10 == QLatin1String("Y") && HesapSeciciVar());
    auto* web = new QCheckBox(QStringLiteral("Web Müşterisi"), diger);
    web->setObjectName(QStringLiteral("WEB_AKTAR"));
    // Registered straight in m_alanlar, with no caption label. text gives "1" or "0", and kayit
    // stores it rounded to a whole number, as it does for every check box.
    m_alanlar.insert(QStringLiteral("WEB_AKTAR"), web);
    dg->addWidget(web, 6, 3);
    dg->setRowStretch(7, 1);
    // These two fields change only through their buttons, and eventFilter clears them on Delete or
    // Backspace.
    for (const char* salt : {"MUH_KOD", "MERKEZ_BAYI"})
        static_cast<QLineEdit*>(alan(QLatin1String(salt)))->setReadOnly(true);
}

void TFormCariSakla::kurPersonel()
{
    tabloSayfasi(QStringLiteral("  &Personel   "), "TabPersonel", "GridPersonel", personelSutunlari(),
                 "BtnPersonelEkle", &GridPersonel, &BtnPersonelEkle);
    hucreleriSigdir(GridPersonel, personelSutunlari(), m_db, QStringLiteral("CARIPER"));
}

void TFormCariSakla::kurEFatura()
{
    QWidget* ef = sayfa(QStringLiteral("E-Fatura Bilgileri"), "TabEFatura");
    auto* eg = new QGridLayout(ef);
    auto* muk = new QCheckBox(QStringLiteral("E-FATURA MÜKELLEFİ"), ef);
    muk->setObjectName(QStringLiteral("EF_MUKELLEF"));
    m_alanlar.insert(QStringLiteral("EF_MUKELLEF"), muk);
    eg->addWidget(muk, 0, 1);
    alanlariKur(ef, eg, kEFaturaAlanlari, std::size(kEFaturaAlanlari));
    GridPostaKutusu = tablo(ef, "GridPostaKutusu", postaKutusuSutunlari());
    // The stored mailbox's ID rides along unseen, so that a save keeps it.
    GridPostaKutusu->setColumnHidden(kolonNo(postaKutusuSutunlari(), "ID"), true);
    // The mailbox offers those registered for the card's tax number; another may be typed.
    GridPostaKutusu->setItemDelegateForColumn(kolonNo(postaKutusuSutunlari(), "EF_POSTAKUTUSU"),
                                              new HucreSecimi(
                                                  [this] {
                                                      QList<QPair<QString, QString>> l{{QString(), QString()}};
                                                      for (const QString& k : KayitliPostaKutulari(m_db, text(QStringLiteral("VN"))))
                                                          l.append({k, k});
                                                      return l;
                                                  },
                                                  GridPostaKutusu, true));
    // The mailbox column takes its values from the delegate, and the hidden ID is never typed, so
    // both are left out of the length fitting.
    hucreleriSigdir(GridPostaKutusu, postaKutusuSutunlari(), m_db, QStringLiteral("CARIPK"),
                    {QStringLiteral("EF_POSTAKUTUSU"), QStringLiteral("ID")});
    BtnPostaKutusuEkle = KomutDugmesi(ef, "BtnPostaKutusuEkle", QStringLiteral("Ekle"));
    eg->addWidget(GridPostaKutusu, 5, 0, 1, 3);
    eg->addWidget(BtnPostaKutusuEkle, 6, 0);
}

// "Resim/Döküman Ekle" at the left, "Sakla" and "İptal" at the right.
QLayout* TFormCariSakla::kurDugmeler()
{
    using F = TFormCariSakla;
    // Each entry gives a button's member, object name, caption and click handler; the layout below
    // uses the members that KomutlariKur filled in from it.
    const FormKomutu<F> komutlar[] = {
        {&F::BtnSakla, "BtnSakla", "&Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnIptal, "BtnIptal", "&İptal", {}, {}, &F::BtnIptalClick},
        {&F::BtnDokuman, "BtnDokuman", "Resim/Döküman Ekle", {}, {}, &F::BtnDokumanClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar);
    auto* dugmeler = new QHBoxLayout;
    dugmeler->addWidget(BtnDokuman);
    dugmeler->addStretch();
    dugmeler->addWidget(BtnSakla);
    dugmeler->addWidget(BtnIptal);
    return dugmeler;
}

void TFormCariSakla::kurMaskeler()
{
    // Faks uses the GSM mask, which has no extension part. VN starts with the person mask, and
    // CINSIYETChange switches it to the company mask.
    maskele(QStringLiteral("TEL1"), TelefonMaskesi());
    maskele(QStringLiteral("TEL2"), TelefonMaskesi());
    maskele(QStringLiteral("TEL3"), GsmMaskesi());
    maskele(QStringLiteral("TEL4"), GsmMaskesi());
    maskele(QStringLiteral("FAKS"), GsmMaskesi());
    maskele(QStringLiteral("KIMLIKNO"), KimlikNoMaskesi());
    maskele(QStringLiteral("VN"), SahisVergiNoMaskesi());
}

// The buttons beside the fields, and the province and country cascades.
void TFormCariSakla::kurBaglantilar()
{
    // Guarded wraps every handler connected here.
    connect(BtnSonKod, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnSonKodClick));
    connect(BtnIlIlce, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnIlIlceClick));
    connect(BtnMuhKod, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnMuhKodClick));
    connect(BtnCariGrup, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnCariGrupClick));
    connect(BtnOzelKod1, &QPushButton::clicked, this, Guarded([this] { OzelKodTanimlari(1); }));
    connect(BtnOzelKod2, &QPushButton::clicked, this, Guarded([this] { OzelKodTanimlari(2); }));
    connect(BtnOzelKod3, &QPushButton::clicked, this, Guarded([this] { OzelKodTanimlari(3); }));
    connect(BtnBankaEkle, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnBankaEkleClick));
    connect(BtnPersonelEkle, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnPersonelEkleClick));
    connect(BtnPostaKutusuEkle, &QPushButton::clicked, this, Guarded(this, &TFormCariSakla::BtnPostaKutusuEkleClick));
    QComboBox* ili = secim(QStringLiteral("ILI"));
    QComboBox* ulke = secim(QStringLiteral("ULKE"));
    // currentIndexChanged fires on programmatic changes too, so the VN mask also follows a value
    // loaded by kayitYukle.
    connect(secim(QStringLiteral("CINSIYET")), &QComboBox::currentIndexChanged, this,
            Guarded(this, &TFormCariSakla::CINSIYETChange));
    // activated fires only when the user picks an item, so area codes are put into the phones only
    // on a user's choice, not while a card loads.
    connect(ili, &QComboBox::activated, this, Guarded(this, &TFormCariSakla::ILIExit));
    // currentTextChanged fires on every change: the country stays usable only while no province is
    // set, and the district list follows the province.
    connect(ili, &QComboBox::currentTextChanged, this, Guarded([this, ulke](const QString& t) {
        ulke->setEnabled(t.isEmpty());
        ilceleriDoldur(QStringLiteral("ILI"), QStringLiteral("SEMT"));
    }));
    // A country disables the province and district fields; clearing the country frees them again.
    connect(ulke, &QComboBox::currentTextChanged, this, Guarded([this, ili](const QString& t) {
        ili->setEnabled(t.isEmpty());
        alan(QStringLiteral("SEMT"))->setEnabled(t.isEmpty());
    }));
    connect(secim(QStringLiteral("N_IL")), &QComboBox::currentTextChanged, this,
            Guarded([this] { ilceleriDoldur(QStringLiteral("N_IL"), QStringLiteral("N_ILCE")); }));
    // BayiSec picks a dealer. When another account already holds that dealer code, the code is
    // written only after the user answers yes.
    connect(BtnMerkezBayi, &QPushButton::clicked, this, Guarded([this] {
        const TypeCari b = BayiSec(m_ctx, 1, this);
        if (b.bos())
            return;
        const auto kullanan = MerkezBayiKullanan(m_db, b.CariKod, text(QStringLiteral("CARI_KOD")));
        if (kullanan && !AskYesNo(MerkezBayiSoruText(*kullanan)))
            return;
        setText(QStringLiteral("MERKEZ_BAYI"), b.CariKod);
    }));
    // The filter runs the duplicate-number checks when VN or KIMLIKNO loses focus, and clears the
    // read-only code fields on a deletion key.
    for (const char* kolon : {"VN", "KIMLIKNO", "MUH_KOD", "MERKEZ_BAYI"})
        alan(QLatin1String(kolon))->installEventFilter(this);
}

// Mode 0 changes the account (a missing one starts new); mode 1 starts a
// new card, a copy of `kod` when one is given.
void TFormCariSakla::kartiAc(const QString& kod, int mode)
{
    // A missing account opens as a new card that already carries the asked code. The code field is
    // then locked in either case, so mode 0 always saves under kod.
    if (mode == 0) {
        const auto k = CariKartOku(m_db, kod);
        m_yeni = !k.has_value();
        CariKartKaydi yeni = YeniCariKart(m_ctx);
        yeni.cari.insert(QStringLiteral("CARI_KOD"), kod);
        kayitYukle(k ? *k : yeni);
        auto* kodAlani = static_cast<QLineEdit*>(alan(QStringLiteral("CARI_KOD")));
        kodAlani->setReadOnly(true);
        kodAlani->setStyleSheet(QStringLiteral("background: silver"));
    } else {
        m_yeni = true;
        // Without a code this is an empty card; with one, a copy whose code stays the source's
        // until the user changes it.
        kayitYukle(kod.isEmpty() ? YeniCariKart(m_ctx) : CariKartKopyala(m_ctx, m_db, kod));
    }
    BtnSonKod->setEnabled(m_yeni && mode == 1); // the code of a mode-0 card is fixed
    // Documents are keyed by the account code, so only a saved card can have them.
    BtnDokuman->setEnabled(!m_yeni);
    // A country disables the province and district; a province without a
    // country disables the country. A row holding both keeps its country free.
    const bool ulkeVar = !text(QStringLiteral("ULKE")).isEmpty();
    const bool iliVar = !text(QStringLiteral("ILI")).isEmpty();
    // Worked cases: country and province both set leaves the country enabled and the province and
    // district disabled; neither set enables both; a province alone disables the country.
    secim(QStringLiteral("ULKE"))->setEnabled(ulkeVar || !iliVar);
    secim(QStringLiteral("ILI"))->setEnabled(!ulkeVar);
    alan(QStringLiteral("SEMT"))->setEnabled(!ulkeVar);
    // The province as loaded; ILIExit compares against it, so area codes change only when a
    // different province is picked.
    m_girisIli = text(QStringLiteral("ILI"));
}

// The caption is the field's buddy, so its mnemonic focuses the field; maroon marks a field the
// save checks require.
QWidget* TFormCariSakla::alanEkle(QWidget* sayfa, QGridLayout* lay, int row, int col, const QString& kolon,
                                  const QString& baslik, int uzunluk, bool zorunlu)
{
    auto* e = new QLineEdit(sayfa);
    e->setObjectName(kolon);
    e->setMaxLength(uzunluk);
    auto* l = new QLabel(baslik, sayfa);
    l->setBuddy(e);
    if (zorunlu)
        l->setStyleSheet(QStringLiteral("color: maroon"));
    lay->addWidget(l, row, col);
    lay->addWidget(e, row, col + 1);
    m_alanlar.insert(kolon, e);
    return e;
}

QComboBox* TFormCariSakla::secimEkle(QWidget* sayfa, QGridLayout* lay, int row, int col, const QString& kolon,
                                     const QString& baslik, bool duzenlenir, bool zorunlu)
{
    auto* c = new QComboBox(sayfa);
    c->setObjectName(kolon);
    c->setEditable(duzenlenir);
    // An editable combo box's line edit is limited to the length of its CARI column.
    if (duzenlenir)
        KolonaSigdir(c->lineEdit(), m_db, QStringLiteral("CARI"), kolon);
    auto* l = new QLabel(baslik, sayfa);
    l->setBuddy(c);
    if (zorunlu)
        l->setStyleSheet(QStringLiteral("color: maroon"));
    lay->addWidget(l, row, col);
    lay->addWidget(c, row, col + 1);
    m_alanlar.insert(kolon, c);
    return c;
}

void TFormCariSakla::maskele(const QString& kolon, const QString& maske)
{
    auto* e = qobject_cast<QLineEdit*>(alan(kolon));
    if (!e)
        return;
    e->setMaxLength(32767);
    e->setInputMask(QtMaskesi(maske));
    m_maskeler.insert(kolon, maske);
    e->installEventFilter(this);
}

// Once the group definitions close, the list is read again. Signals are blocked during the refill,
// and KayitliKoduGoster selects the group code that was shown before.
void TFormCariSakla::BtnCariGrupClick()
{
    TFormCariGrupBr liste(m_ctx, 0, this);
    RunModal(liste);
    // The groups read again; the card keeps the group it shows.
    QComboBox* grp = secim(QStringLiteral("CARI_GRP_KOD"));
    const QVariant mevcut = grp->currentData();
    const QSignalBlocker sessiz(grp);
    grp->clear();
    grp->addItem(QString(), QString());
    for (const CariGrubu& cg : CariGruplari(m_db))
        grp->addItem(cg.GRUP_ADI, cg.GRUP_KODU);
    KayitliKoduGoster(grp, mevcut);
}

// These combo boxes carry no item data, so the current selection is kept and restored by its text.
void TFormCariSakla::OzelKodTanimlari(int grupNo)
{
    TFormCariozelGrupBr liste(m_ctx, grupNo, this);
    RunModal(liste);
    QComboBox* c = secim(QStringLiteral("OZEL_KOD_%1").arg(grupNo));
    const QString mevcut = c->currentText();
    const QSignalBlocker sessiz(c);
    c->clear();
    c->addItem(QString());
    c->addItems(CariOzelKodlari(m_db, grupNo));
    KayitliMetniGoster(c, mevcut);
}

// After the province and district definitions change, both province lists are refilled, keeping
// their text, and then both district lists are refilled for their current province.
void TFormCariSakla::BtnIlIlceClick()
{
    IlIlceSec(m_ctx, 1, this);
    // Both province lists read again, each keeping what it shows.
    for (const char* kolon : {"ILI", "N_IL"}) {
        auto* il = qobject_cast<QComboBox*>(alan(QLatin1String(kolon)));
        if (!il)
            continue;
        const QString mevcut = il->currentText();
        const QSignalBlocker sessiz(il);
        il->clear();
        illeriDoldur(il);
        KayitliMetniGoster(il, mevcut);
    }
    ilceleriDoldur(QStringLiteral("ILI"), QStringLiteral("SEMT"));
    ilceleriDoldur(QStringLiteral("N_IL"), QStringLiteral("N_ILCE"));
}

// The district combo boxes are editable, so setCurrentText keeps the text that was shown even when
// the new list does not contain it.
void TFormCariSakla::ilceleriDoldur(const QString& ilKolon, const QString& ilceKolon)
{
    auto* ilce = qobject_cast<QComboBox*>(alan(ilceKolon));
    if (!ilce)
        return;
    const QString mevcut = ilce->currentText();
    ilce->clear();
    ilce->addItem(QString());
    ilce->addItems(Ilceler(m_db, text(ilKolon)));
    ilce->setCurrentText(mevcut);
}

// Combo boxes are matched by stored code first, which covers CINSIYET, CARI_GRP_KOD, DOVIZ and the
// bank lists. For a fixed list, a stored value missing from the list is appended and selected, so
// it still shows and reads back unchanged: a stored ULKE "X" absent from the countries becomes the
// last item. An empty value selects the blank item, or item 0 when there is none.
void TFormCariSakla::setText(const QString& kolon, const QString& deger)
{
    QWidget* w = alan(kolon);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        if (m_maskeler.contains(kolon)) {
            e->setText(deger);
            // A masked field's cursor goes back to the start of the mask after its text is set.
            e->setCursorPosition(0);
        } else {
            e->setText(deger);
        }
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        const int i = c->findData(deger);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setCurrentText(deger);
        else {
            const int t = c->findText(deger);
            if (t < 0 && !deger.isEmpty())
                c->addItem(deger, deger);
            c->setCurrentIndex(t >= 0 ? t : c->count() - 1);
            if (deger.isEmpty())
                c->setCurrentIndex(qMax(0, c->findText(QString())));
        }
    } else if (auto* b = qobject_cast<QCheckBox*>(w)) {
        // Any non-zero number ticks the box.
        b->setChecked(deger.toInt() != 0);
    }
}

// Returns a field as it will be stored. A masked edit goes through MaskeliDeger on its displayed
// text, a fixed combo box with data gives its code, a check box gives "1" or "0", and a column
// with no widget comes from m_tasinan.
QString TFormCariSakla::text(const QString& kolon) const
{
    QWidget* w = alan(kolon);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return m_maskeler.contains(kolon) ? MaskeliDeger(m_maskeler.value(kolon), e->displayText()) : e->text();
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (!c->isEditable() && c->currentData().isValid())
            return c->currentData().toString();
        return c->currentText();
    }
    if (auto* b = qobject_cast<QCheckBox*>(w))
        return b->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    return m_tasinan.value(kolon).toString();
}

// Starts from m_tasinan, so columns with no widget pass through to the save unchanged, then
// converts each field to the type its column needs.
CariKartKaydi TFormCariSakla::kayit() const
{
    CariKartKaydi k;
    k.cari = m_tasinan;
    k.okunan = m_okunan;
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QString& kolon = it.key();
        const QString t = text(kolon);
        // A field left as it was shown keeps the stored value, at full precision.
        if (!m_okunan.isEmpty() && t == m_gosterilen.value(kolon)) {
            k.cari.insert(kolon, m_okunan.value(kolon));
            continue;
        }
        if (kolon == QLatin1String("DOGUM_TRH")) {
            const QDate d = TypedDate(t);
            // A date that does not read becomes a null QDate rather than an invalid value.
            k.cari.insert(kolon, d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)));
        } else if (sayisalKolonlar().contains(kolon) || qobject_cast<QCheckBox*>(it.value())) {
            double v = 0;
            // An empty or unparsable number is stored as a null double; "30" in VADEGUN becomes
            // the integer 30.
            if (t.trimmed().isEmpty() || !ParseMoney(t, &v))
                k.cari.insert(kolon, QVariant(QMetaType(QMetaType::Double)));
            else
                k.cari.insert(kolon, tamSayiKolonu(kolon) || qobject_cast<QCheckBox*>(it.value()) ? QVariant(qRound(v))
                                                                                                   : QVariant(v));
        } else {
            // An empty text is stored as a null string rather than an empty one.
            k.cari.insert(kolon, t.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t));
        }
    }
    k.personel = tabloOku(GridPersonel);
    k.bankalar = tabloOku(GridBanka);
    k.postaKutulari = tabloOku(GridPostaKutusu);
    return k;
}

// Splits the record: columns that have a field fill the fields, and all other CARI columns go into
// m_tasinan for kayit to carry back.
void TFormCariSakla::kayitYukle(const CariKartKaydi& k)
{
    m_tasinan.clear();
    for (auto it = k.cari.cbegin(); it != k.cari.cend(); ++it)
        if (!m_alanlar.contains(it.key()))
            m_tasinan.insert(it.key(), it.value());
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QVariant v = k.cari.value(it.key());
        QString t;
        if (it.key() == QLatin1String("DOGUM_TRH"))
            t = TarihYazi(Query::toDate(v));
        else if (sayisalKolonlar().contains(it.key()) && !v.isNull() && v.isValid())
            t = tamSayiKolonu(it.key()) ? QString::number(v.toInt()) : FormatMoney(v.toDouble(), MoneyDisplayFormat());
        else
            t = v.toString();
        setText(it.key(), t);
    }
    // Called explicitly so that VN gets the mask matching the loaded CINSIYET before the shown
    // texts are taken.
    CINSIYETChange();
    tabloYaz(GridPersonel, k.personel);
    tabloYaz(GridBanka, k.bankalar);
    tabloYaz(GridPostaKutusu, k.postaKutulari);
    isaretKutulari(GridPostaKutusu, kolonNo(postaKutusuSutunlari(), "PK_DEFAULT"));
    m_okunan = k.okunan;
    m_gosterilen.clear();
    // Taken last, after the masks, grids and check boxes are set, so each entry has the same form
    // that text gives to kayit.
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        m_gosterilen.insert(it.key(), text(it.key()));
}

void TFormCariSakla::BtnSaklaClick()
{
    // Every numeric field is checked before anything else, so a bad number is refused with its
    // field focused instead of being stored as null.
    for (const QString& kolon : sayisalKolonlar()) {
        const QString t = text(kolon).trimmed();
        double v = 0;
        if (!t.isEmpty() && !ParseMoney(t, &v)) {
            ShowWarning(QStringLiteral("Geçersiz sayı: ") + t);
            alan(kolon)->setFocus();
            return;
        }
    }
    // A birth date that does not read is refused, not stored empty without a word.
    if (const QString t = text(QStringLiteral("DOGUM_TRH")).trimmed(); !t.isEmpty() && !TypedDate(t).isValid()) {
        alan(QStringLiteral("DOGUM_TRH"))->setFocus();
        throw IslemReddi(NotADateText(QStringLiteral("Doğum Tarihi"), t), MsgIcon::Warning);
    }
    CariKartKaydi k = kayit();
    // The missing-field warning is on when PARAMET's EKSIK_ALAN_UYARI reads 1.
    const auto uyari = CariKartKontrol(k, SqlLookup(m_db, QStringLiteral("SELECT EKSIK_ALAN_UYARI FROM PARAMET"))
                                              .toInt() == 1);
    // CariKartKontrol may cut a company's tax number to 10 characters, so the field is rewritten
    // to show the number that will be saved, even when the save is refused.
    setText(QStringLiteral("VN"), k.str("VN"));
    if (uyari) {
        Messages().show(uyari->ikon, uyari->mesaj, MsgOk, MsgOk, windowTitle());
        if (uyari->alan == QLatin1String("KIMLIKNO"))
            PageControl->setCurrentIndex(0);
        if (QWidget* w = alan(uyari->alan))
            w->setFocus();
        return;
    }
    try {
        // Choosing between insert and update rests on m_yeni; the context-taking overload applies
        // the user's account right.
        sonuc = CariKartKaydet(m_ctx, m_db, k, m_yeni);
    } catch (const CariKartHatasi&) {
        // The guard shows the refusal; the code field it is about takes the focus.
        alan(QStringLiteral("CARI_KOD"))->setFocus();
        throw;
    }
    // Definition lists are told that CARI changed before the dialog closes with the saved code in
    // sonuc.
    TanimlariYenile(QStringLiteral("CARI"));
    accept();
}

void TFormCariSakla::BtnIptalClick()
{
    // Cleared so that CariKartAc returns an empty code.
    sonuc.clear();
    reject();
}

void TFormCariSakla::BtnDokumanClick()
{
    // A card not yet saved has no key for its documents.
    if (m_yeni)
        return;
    DokumanlarAc(m_ctx, DokCari, text(QStringLiteral("CARI_KOD")).trimmed(), 0, this);
}

void TFormCariSakla::BtnSonKodClick()
{
    // Only a new card may take another code; the button is enabled only for a new card in mode 1.
    if (!m_yeni)
        return;
    // What is typed in the code field is used as the prefix, and the highest code beginning with
    // it replaces the typed text.
    const auto kod = SonCariKodu(m_db, text(QStringLiteral("CARI_KOD")));
    if (!kod) {
        ShowError(SonCariKoduYokText());
        return;
    }
    setText(QStringLiteral("CARI_KOD"), *kod);
}

void TFormCariSakla::BtnPersonelEkleClick()
{
    if (text(QStringLiteral("CARI_KOD")).trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Cari kodu girdikten sonra personel tanımlayınız!"));
        return;
    }
    // The new row becomes current at the name column, ready to be typed in.
    GridPersonel->setCurrentCell(bosSatirEkle(GridPersonel), 0);
}

void TFormCariSakla::BtnBankaEkleClick()
{
    if (text(QStringLiteral("CARI_KOD")).trimmed().isEmpty()) {
        ShowWarning(QStringLiteral("Cari kodu girdikten sonra tanımlayınız!"));
        return;
    }
    // The new row's number is the highest number in column 0 plus one: rows 1, 2 and 5 give 6, an
    // empty grid gives 1, and a cell that holds no number counts as 0.
    int son = 0;
    for (int r = 0; r < GridBanka->rowCount(); ++r)
        if (const QTableWidgetItem* it = GridBanka->item(r, 0))
            son = qMax(son, it->data(Qt::EditRole).toInt());
    const int r = bosSatirEkle(GridBanka);
    GridBanka->item(r, 0)->setData(Qt::EditRole, son + 1);
    // The cursor lands on the bank column, since the number is already filled in.
    GridBanka->setCurrentCell(r, 1);
}

void TFormCariSakla::BtnPostaKutusuEkleClick()
{
    bosSatirEkle(GridPostaKutusu);
    // Only the new row's Default cell is turned into a check box; the existing cells are skipped.
    isaretKutulari(GridPostaKutusu, kolonNo(postaKutusuSutunlari(), "PK_DEFAULT"));
}

void TFormCariSakla::VNExit()
{
    // Informs without blocking: the number stays, and the user decides.
    if (const auto kod = NumarayiKullananCari(m_db, text(QStringLiteral("VN")), text(QStringLiteral("CARI_KOD"))))
        ShowInfo(VergiNoKullanilmisText(*kod));
}

void TFormCariSakla::KIMLIKNOExit()
{
    if (const auto kod = NumarayiKullananCari(m_db, text(QStringLiteral("KIMLIKNO")), text(QStringLiteral("CARI_KOD"))))
        ShowInfo(KimlikNoKullanilmisText(*kod));
}

void TFormCariSakla::ILIExit()
{
    const QString il = text(QStringLiteral("ILI"));
    // Nothing happens when the same province is chosen again.
    if (il == m_girisIli)
        return;
    m_girisIli = il;
    const QString onek = AlanKoduOneki(m_db, il);
    // A province without an area code leaves the phones as they are.
    if (onek.isEmpty())
        return;
    // Only the landline and fax fields take the area code; the GSM fields TEL3 and TEL4 keep
    // theirs.
    for (const char* tel : {"TEL1", "TEL2", "FAKS"}) {
        const QString kolon = QLatin1String(tel);
        QString deger = text(kolon);
        // An empty phone gets an empty bracket pair, so TelefonaAlanKodu has the five characters
        // to overwrite: with the prefix "(212)" the field becomes "(212)".
        if (deger.isEmpty())
            deger = QStringLiteral("(   )");
        setText(kolon, TelefonaAlanKodu(onek, deger));
    }
}

void TFormCariSakla::CINSIYETChange()
{
    const bool firma = text(QStringLiteral("CINSIYET")) == QLatin1String("F");
    // VN is read under its old mask before the mask changes and is written back under the new one,
    // so the digits carry over.
    const QString vn = text(QStringLiteral("VN"));
    const QString maske = firma ? FirmaVergiNoMaskesi() : SahisVergiNoMaskesi();
    if (m_maskeler.value(QStringLiteral("VN")) != maske) {
        auto* e = static_cast<QLineEdit*>(alan(QStringLiteral("VN")));
        m_maskeler.insert(QStringLiteral("VN"), maske);
        e->setInputMask(QtMaskesi(maske));
        e->setText(vn);
    }
    LblVnUzunluk->setText(firma ? QStringLiteral("10 Karakter") : QStringLiteral("11 Karakter"));
}

void TFormCariSakla::BtnMuhKodClick()
{
    // Also guards against the click arriving while the button is disabled.
    if (!BtnMuhKod->isEnabled())
        return;
    const QString kod = HesapSecimi(m_ctx, this).trimmed();
    // Cancelling the picker, or picking nothing, leaves the field unchanged.
    if (!kod.isEmpty())
        setText(QStringLiteral("MUH_KOD"), kod);
}

bool TFormCariSakla::eventFilter(QObject* o, QEvent* e)
{
    auto* edit = qobject_cast<QLineEdit*>(o);
    if (edit && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        // A deletion key on a masked field clears it as a whole, and returning true swallows the
        // key.
        const bool silme = key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Clear;
        if (silme && m_maskeler.contains(edit->objectName())) {
            edit->clear();
            return true;
        }
        // MUH_KOD and MERKEZ_BAYI are read-only, so these keys are the only way to empty them.
        if (key == Qt::Key_Delete && edit->objectName() == QLatin1String("MUH_KOD")) {
            edit->clear();
            return true;
        }
        if (key == Qt::Key_Backspace && edit->objectName() == QLatin1String("MERKEZ_BAYI")) {
            edit->clear();
            return true;
        }
    }
    // Losing focus runs the duplicate checks; the event still goes on to QDialog::eventFilter.
    if (edit && e->type() == QEvent::FocusOut) {
        if (edit->objectName() == QLatin1String("VN"))
            VNExit();
        else if (edit->objectName() == QLatin1String("KIMLIKNO"))
            KIMLIKNOExit();
    }
    return QDialog::eventFilter(o, e);
}

QString CariKartAc(SessionContext& ctx, const QString& kod, int mode, QWidget* parent)
{
    const QString& hak = ctx.AktifKullanici.cari;
    // Only the account rights "D", "N" and "Y" may open the card; any other right gets a warning
    // and an empty result.
    if (hak != QLatin1String("D") && hak != QLatin1String("N") && hak != QLatin1String("Y")) {
        ShowWarning(CariKartYetkiYokText());
        return {};
    }
    TFormCariSakla f(ctx, kod, mode, parent);
    // Returns the saved code, or an empty string when the dialog is cancelled or closed.
    return f.exec() == QDialog::Accepted ? f.sonuc : QString();
}

} // namespace tornaly::accounts
