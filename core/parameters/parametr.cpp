/*
 * A dialog that edits the settings rows and the public holidays. The table returned by alanlar
 * drives it: each entry gives a TABLE.COLUMN name, a label, an editor kind and a tab. kur builds
 * one editor per entry plus the holiday grid, and setDeger and deger convert between stored values
 * and editor contents by kind. goster fills the editors and records what each one yields as shown.
 * topla collects the editors back, keeping the stored value for any field still equal to that
 * record. BtnKaydetClick checks numbers and dates, passes the collected values to
 * ParametreleriKaydet and closes only when no refusal message comes back.
 */
#include "parameters/parametr.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "guard/WaitCursor.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "sql/RecordUpdate.h"
#include "util/DateCode.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <cmath>

namespace tornaly {

namespace {

using text::S;

// Onay is stored as the number 1 or 0 and OnayMetin as the text "1" or "0". Saat uses a time
// editor, and Yuvarlama uses three radio buttons. Dosya and Klasor are read-only paths with a
// chooser button. Every other kind is a line edit.
enum class Tur { Metin, Tam, Para, Sayi, Tarih, Saat, Onay, OnayMetin, Yuvarlama, Dosya, Klasor };

// sekme indexes the four form layouts that kur builds, so it must be 0 to 3.
struct Alan {
    const char* ad;     // TABLE.COLUMN
    const char* baslik;
    Tur tur;
    int sekme;          // 0 Servis, 1 Araç Satış, 2 Genel, 3 Mesai Bilgileri
};

// Within a tab, rows appear in this order. Each column must also be in the matching column list of
// Parametreler, or its value is never read and the field opens empty.
const QList<Alan>& alanlar()
{
    static const QList<Alan> a{
        {"PARAMET.GARANTI_SURE", "Garanti Süresi (Yil)", Tur::Tam, 0},
        {"PARAMET.STOK_ISKONTO", "Stok Siparis Iskonto", Tur::Sayi, 0},
        {"PARAMET.ACIL_ISKONTO", "Acil Siparis Iskonto", Tur::Sayi, 0},
        {"PARAMET.CLAIM_PRC_ISK", "Garanti Talep Parça Isk.", Tur::Sayi, 0},
        {"PARAMET.CLAIM_ISC_ISK", "Garanti Talep Isçilik Isk.", Tur::Sayi, 0},
        {"PARAMET.ISC_MARK", "Fat.İşcilik İşareti", Tur::Metin, 0},
        {"PARAMET.ISCILIK_PRG_YOL", "Harici Isçilik Katalog Programi", Tur::Dosya, 0},
        {"PARAMSER.EMIR_HARF", "Is Emri No Harf", Tur::Metin, 0},
        {"PARAMSER.SERI_NO", "Baslangiç IsEmri Seri No", Tur::Tam, 0},
        {"PARAMET.ISCLIK_UCR_TOP", "Aylık İşçilik Ücret Tutarı", Tur::Para, 0},
        {"PARAMET.CALIS_GUN", "Aylık Çalışılan Gün", Tur::Sayi, 0},
        {"PARAMET.GUN_CALIS_SAAT", "Günlük Çalışma Saati", Tur::Sayi, 0},
        {"FIRKIM.BBSDIZIN", "PDKS Cihazi Kayit Dosyasi", Tur::Dosya, 0},
        {"PARAMET.NEGATIF_STOK", "Negatif Stok Izni", Tur::Onay, 0},
        {"PARAMET.MALIYET_UYARI", "Maliyetin Altinda Satış Uyarısı", Tur::Onay, 0},
        {"PARAMET.STK_MALIYET", "Maliyet Analizinde Stok kartındaki Maliyeti esas al.", Tur::Onay, 0},
        {"PARAMET.KAPFORM_ISK", "Kapanış Formu Kalem İskonto", Tur::OnayMetin, 0},
        {"PARAMET.BEKLE_GUN", "Pot.Mşt.Görüşme Bekle Gün", Tur::Tam, 1},
        {"PARAMET.POQ_AYL_SAP", "Aylik POQ Sapma %", Tur::Tam, 1},
        {"PARAMET.POQ_YIL_SAP", "Yillik POQ Sapma %", Tur::Tam, 1},
        {"PARAMET.ARCSAT_MAXISK", "Araç Satışta Minimum ÖTV Matrahının Altında Satış İzni", Tur::Onay, 1},
        {"PARAMET.IKI_CRISKKONTROL", "2.Elde Cari risk kontrolü yapsın.", Tur::OnayMetin, 1},
        {"PARAMET.FAT_KILIT_TRH", "Fatura Kilit Tarihi", Tur::Tarih, 2},
        {"PARAMET.FATYUVARTIP", "Faturada Yuvarlama", Tur::Yuvarlama, 2},
        {"PARAMET.EKSIK_ALAN_UYARI",
         "Cari kayıtta Fatura için gerekli bilgileri(TcKimlikNo,Vergi Dairesi,Telefon, Adres-1 vs.) Uyarsın ",
         Tur::Onay, 2},
        {"PARAMET.DOVIZLI_BKY", "Dövizli Bakiye Yaz", Tur::Onay, 2},
        {"PARAMET.CARIMSGVAR", "Cari İşlemlerde, Carinin Mesajı varsa Uyarsın ", Tur::OnayMetin, 2},
        {"PARAMET.SATSIP_ACIKLAMA", "Banko Satışta sipariş kalemlerine Açıklama satırı ekle", Tur::Onay, 2},
        {"PARAMET.TAKIP_LINK", "Kargo Takip Link", Tur::Metin, 2},
        {"PARAMET.FILE_PATH", "Dosya Kayıt Yolu", Tur::Klasor, 2},
        {"FIRKIM.MESAIBAS", "Mesai Başlangıcı", Tur::Saat, 3},
        {"FIRKIM.MESAIBIT", "Mesai Bitişi", Tur::Saat, 3},
        {"FIRKIM.YEMEKBAS", "Yemek Başlangıcı", Tur::Saat, 3},
        {"FIRKIM.YEMEKBIT", "Yemek Bitişi", Tur::Saat, 3},
        {"FIRKIM.MOLA1BAS", "Mola Başlangıcı", Tur::Saat, 3},
        {"FIRKIM.MOLA1BIT", "Mola Bitişi", Tur::Saat, 3},
        {"FIRKIM.MOLA2BAS", "2. Mola Başlangıcı", Tur::Saat, 3},
        {"FIRKIM.MOLA2BIT", "2. Mola Bitişi", Tur::Saat, 3},
        {"FIRKIM.MESAIBASCT", "Mesai Başlangıcı Cts", Tur::Saat, 3},
        {"FIRKIM.MESAIBITCT", "Mesai Bitişi Cts", Tur::Saat, 3},
    };
    return a;
}

// A linear search on the full TABLE.COLUMN name. It returns nullptr for an unknown name, which
// setDeger and deger treat as nothing to do.
const Alan* bul(const QString& ad)
{
    for (const Alan& a : alanlar())
        if (ad == QLatin1String(a.ad))
            return &a;
    return nullptr;
}

// Dots become underscores for object names: "PARAMET.BEKLE_GUN" becomes "PARAMET_BEKLE_GUN".
QString nesneAdi(const QString& ad) { return QString(ad).replace(QLatin1Char('.'), QLatin1Char('_')); }

} // namespace

TFormParam::TFormParam(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormParam"));
    setWindowTitle(S("Parametreler"));
    kur();
    // The invoice lock date is for administrators, the waiting days for
    // users with the follow-up right.
    alan(S("PARAMET.FAT_KILIT_TRH"))->setEnabled(ctx.AktifKullanici.u_type == QLatin1String("A"));
    // A disabled field still shows the stored value. ParametreleriKaydet also puts the stored
    // value back for a user without the right, whatever the field holds.
    alan(S("PARAMET.BEKLE_GUN"))->setEnabled(ctx.AktifKullanici.diger24 == QLatin1String("E"));
    // The hidden fields stay in m_alanlar. topla still collects them, and since their value is
    // unchanged from what was shown, the save leaves those columns alone.
    if (ctx.ModulSevk != 1) {
        for (const char* k : {"PARAMET.SATSIP_ACIKLAMA", "PARAMET.TAKIP_LINK"}) {
            QWidget* w = alan(S(k));
            w->hide();
            // addRow has reparented the widget to its tab page, whose layout is that tab's form. A
            // widget placed inside a row widget would fail this cast and keep its label.
            if (auto* f = qobject_cast<QFormLayout*>(w->parentWidget()->layout()))
                if (QWidget* l = f->labelForField(w))
                    l->hide();
        }
    }
    // The values are loaded after the rights and module settings have been applied; those settings
    // change only visibility and enabling.
    goster(ParametreleriOku(m_db));
}

void TFormParam::kur()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    QList<QFormLayout*> formlar;
    // Tabs are added in sekme order, so the index in `formlar` matches each entry's sekme. The
    // holiday tab comes fifth.
    for (const char* s : {"Servis", "Araç Satış", "Genel", "Mesai Bilgileri"}) {
        auto* sayfa = new QWidget(PageControl1);
        auto* f = new QFormLayout(sayfa);
        f->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        formlar << f;
        PageControl1->addTab(sayfa, S(s));
    }
    for (const Alan& a : alanlar()) {
        const QString ad = S(a.ad);
        QWidget* w = nullptr;
        QWidget* satir = nullptr;
        switch (a.tur) {
        case Tur::Onay:
        case Tur::OnayMetin: {
            // A check box carries its caption itself and is added to its row here. Other kinds are
            // added after the switch, with the caption as the row label.
            auto* c = new QCheckBox(S(a.baslik), this);
            w = c;
            formlar.at(a.sekme)->addRow(QString(), c);
            break;
        }
        case Tur::Saat: {
            auto* t = new QTimeEdit(this);
            t->setDisplayFormat(S("HH:mm"));
            t->setMaximumWidth(90);
            w = t;
            break;
        }
        case Tur::Yuvarlama: {
            auto* kutu = new QWidget(this);
            auto* l = new QHBoxLayout(kutu);
            l->setContentsMargins(0, 0, 0, 0);
            auto* g = new QButtonGroup(kutu);
            g->setObjectName(S("rgYuvarlama"));
            // The letters stored in FATYUVARTIP. setDeger and deger find a button by its "deger"
            // property, so a stored letter outside these ticks no button and reads back as null.
            const char* secenekler[][2] = {{"Y", "Yukarı"}, {"A", "Aşağı"}, {"H", "Hiçbiri"}};
            for (const auto& s : secenekler) {
                auto* r = new QRadioButton(S(s[1]), kutu);
                r->setObjectName(S("rbYuvarla") + S(s[0]));
                r->setProperty("deger", S(s[0]));
                g->addButton(r);
                l->addWidget(r);
            }
            l->addStretch();
            w = kutu;
            break;
        }
        case Tur::Dosya:
        case Tur::Klasor: {
            auto* e = new QLineEdit(this);
            // Read-only: the path changes only through its chooser button.
            e->setReadOnly(true);
            e->setMinimumWidth(320);
            auto* b = new QPushButton(a.tur == Tur::Dosya ? S("Dosya Seç") : S("Klasör Seç"), this);
            b->setObjectName(S("BtnSec_") + nesneAdi(ad));
            satir = new QWidget(this);
            auto* l = new QHBoxLayout(satir);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(e, 1);
            l->addWidget(b);
            if (a.tur == Tur::Dosya)
                connect(b, &QPushButton::clicked, this, Guarded([this, ad] { DosyaSecClick(ad); }));
            else
                connect(b, &QPushButton::clicked, this, Guarded(this, &TFormParam::KlasorSecClick));
            w = e;
            break;
        }
        default: {
            auto* e = new QLineEdit(this);
            // Text fields may grow with the form. Numbers and dates are capped at 140 pixels and
            // right-aligned.
            e->setMaximumWidth(a.tur == Tur::Metin ? 16777215 : 140);
            if (a.tur != Tur::Metin)
                e->setAlignment(Qt::AlignRight);
            if (a.tur == Tur::Tarih)
                e->setPlaceholderText(S("gg.aa.yyyy"));
            if (ad == QLatin1String("PARAMET.ISC_MARK") || ad == QLatin1String("PARAMSER.EMIR_HARF"))
                e->setMaximumWidth(40);
            // A text takes no more than its column (the two marks one letter).
            if (a.tur == Tur::Metin)
                KolonaSigdir(e, m_db, ad.section(QLatin1Char('.'), 0, 0), ad.section(QLatin1Char('.'), 1));
            else
                SayiOkur(e); // a number or a date, stored in a column of its kind

            w = e;
        }
        }
        // After the switch, `w` is the value editor. For file and folder rows, `satir` wraps it
        // with its button, and `satir` is what the form row receives.
        w->setObjectName(nesneAdi(ad));
        m_alanlar.insert(ad, w);
        if (a.tur != Tur::Onay && a.tur != Tur::OnayMetin)
            formlar.at(a.sekme)->addRow(S(a.baslik), satir ? satir : w);
    }

    auto* tatilSayfa = new QWidget(PageControl1);
    auto* tl = new QVBoxLayout(tatilSayfa);
    // Three columns: the date as typed text, the name, and a combo box placed with setCellWidget
    // for the half-day choice.
    GridTatil = new QTableWidget(0, 3, tatilSayfa);
    GridTatil->setObjectName(S("GridTatil"));
    GridTatil->setHorizontalHeaderLabels({S("Tarih"), S("Tatil Açıklaması"), S("Yarımgün")});
    GridTatil->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridTatil->verticalHeader()->hide();
    SiralamaYok(GridTatil, S("holidays typed in place, by day, with a choice box in each row"));
    KolonaSigdir(GridTatil, 1, m_db, S("RESMITAT"), S("RESMITATILAD"));
    BtnTatilEkle = new QPushButton(S("Tatil Ekle"), tatilSayfa);
    BtnTatilEkle->setObjectName(S("BtnTatilEkle"));
    BtnTatilSil = new QPushButton(S("Tatil Sil"), tatilSayfa);
    BtnTatilSil->setObjectName(S("BtnTatilSil"));
    auto* tb = new QHBoxLayout;
    tb->addWidget(BtnTatilEkle);
    tb->addWidget(BtnTatilSil);
    tb->addStretch();
    tl->addWidget(GridTatil);
    tl->addLayout(tb);
    PageControl1->addTab(tatilSayfa, S("Resmi Tatiller"));
    // The dialog opens on the Servis tab.
    PageControl1->setCurrentIndex(0);

    BtnKaydet = new QPushButton(S("Kaydet"), this);
    BtnKaydet->setObjectName(S("BtnKaydet"));
    BtnIptal = new QPushButton(S("İptal"), this);
    BtnIptal->setObjectName(S("BtnIptal"));
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(BtnKaydet);
    butonlar->addWidget(BtnIptal);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    lay->addLayout(butonlar);
    resize(720, 560);

    connect(BtnKaydet, &QPushButton::clicked, this, Guarded(this, &TFormParam::BtnKaydetClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormParam::BtnIptalClick));
    connect(BtnTatilEkle, &QPushButton::clicked, this, Guarded(this, &TFormParam::BtnTatilEkleClick));
    connect(BtnTatilSil, &QPushButton::clicked, this, Guarded(this, &TFormParam::BtnTatilSilClick));
}

void TFormParam::setDeger(const QString& ad, const QVariant& v)
{
    const Alan* a = bul(ad);
    QWidget* w = alan(ad);
    if (!a || !w)
        return;
    switch (a->tur) {
    // Onay ticks only on a value whose toInt is 1, so a stored 2 shows unticked.
    case Tur::Onay: static_cast<QCheckBox*>(w)->setChecked(v.toInt() == 1); break;
    case Tur::OnayMetin: static_cast<QCheckBox*>(w)->setChecked(v.toString() == QLatin1String("1")); break;
    // A null time shows as 00:00. Only the time part of the stored date-time is used.
    case Tur::Saat: static_cast<QTimeEdit*>(w)->setTime(v.isNull() ? QTime(0, 0) : v.toDateTime().time()); break;
    case Tur::Yuvarlama:
        for (auto* r : w->findChildren<QRadioButton*>())
            r->setChecked(r->property("deger").toString() == v.toString());
        break;
    default: {
        // A null amount falls through to an empty text below.
        if (a->tur == Tur::Para && !v.isNull()) {
            // Shown in the year's money format; the stored figure is kept until typed over.
            SayiGoster(static_cast<QLineEdit*>(w), v.toDouble(), FormatMoney(v.toDouble(), MoneyDisplayFormat()));
            break;
        }
        QString t;
        if (!v.isNull()) {
            // A Sayi value uses the "#.##" format: Turkish decimal separator and no thousands
            // grouping.
            if (a->tur == Tur::Tarih)
                t = v.toDateTime().date().toString(S("dd.MM.yyyy"));
            else if (a->tur == Tur::Sayi)
                t = FormatMoney(v.toDouble(), S("#.##"));
            else if (a->tur == Tur::Tam && v.toDouble() == std::floor(v.toDouble()))
                // Plain digits: a round serial is not shown as "1e+06".
                t = QString::number(qint64(v.toDouble()));
            else
                t = v.toString();
        }
        static_cast<QLineEdit*>(w)->setText(t);
    }
    }
}

QVariant TFormParam::deger(const QString& ad) const
{
    const Alan* a = bul(ad);
    QWidget* w = alan(ad);
    if (!a || !w)
        return {};
    switch (a->tur) {
    // Onay yields an int and OnayMetin a string, matching how setDeger reads each kind back.
    case Tur::Onay: return static_cast<QCheckBox*>(w)->isChecked() ? 1 : 0;
    case Tur::OnayMetin: return static_cast<QCheckBox*>(w)->isChecked() ? S("1") : S("0");
    // The time is put on a fixed day so it goes into the date-time column. Only the time part
    // carries meaning.
    case Tur::Saat: return QDateTime(QDate(1899, 12, 30), static_cast<QTimeEdit*>(w)->time());
    case Tur::Yuvarlama:
        for (auto* r : w->findChildren<QRadioButton*>())
            if (r->isChecked())
                return r->property("deger").toString();
        return {};
    default: break;
    }
    const QString t = static_cast<QLineEdit*>(w)->text().trimmed();
    // An emptied field reads as an empty text for the text and path kinds, but as null for numbers
    // and dates, so clearing a number writes NULL.
    if (t.isEmpty())
        return a->tur == Tur::Metin || a->tur == Tur::Dosya || a->tur == Tur::Klasor ? QVariant(QString()) : QVariant();
    switch (a->tur) {
    case Tur::Tam: {
        // 64 bits: a serial above 2,147,483,647 is read as well.
        bool ok = false;
        // Plain digits are read first. Otherwise ParseMoney handles a whole number typed with
        // separators; the 9e18 bound keeps the value inside qint64, and a fraction or unreadable
        // text gives null.
        const qint64 v = t.toLongLong(&ok);
        if (ok)
            return QVariant(v);
        double d = 0;
        return ParseMoney(t, &d) && d == std::floor(d) && std::abs(d) < 9e18 ? QVariant(qint64(d)) : QVariant();
    }
    case Tur::Para:
        return SayiDegeri(static_cast<QLineEdit*>(w));
    case Tur::Sayi: {
        double v = 0;
        return ParseMoney(t, &v) ? QVariant(v) : QVariant();
    }
    case Tur::Tarih: {
        // Unreadable text gives null here, but tarihleriDenetle refuses such text before topla
        // runs.
        const QDate d = TypedDate(t);
        return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    default: return t;
    }
}

void TFormParam::goster(const TParametreler& p)
{
    // The whole structure is kept because topla needs both the stored values and the copies as
    // read.
    m_okunan = p;
    m_gosterilen.clear();
    for (const Alan& a : alanlar()) {
        const QString ad = S(a.ad);
        const QString tablo = ad.section(QLatin1Char('.'), 0, 0), kolon = ad.section(QLatin1Char('.'), 1);
        // The table is chosen by prefix: anything other than PARAMET or PARAMSER goes to FIRKIM.
        const QVariantMap& m = tablo == QLatin1String("PARAMET") ? p.PARAMET
                               : tablo == QLatin1String("PARAMSER") ? p.PARAMSER
                                                                    : p.FIRKIM;
        setDeger(ad, m.value(kolon));
        // The record is what deger yields after setDeger, not the stored value. A stored 2 in an
        // Onay box reads back as 0, so an untouched box later keeps the stored 2.
        m_gosterilen.insert(ad, deger(ad));
    }
    // Rows are rebuilt from scratch. Each row gets its own combo box with "H" and "E" as item
    // data.
    GridTatil->setRowCount(0);
    for (const TResmiTatil& t : p.tatiller) {
        const int r = GridTatil->rowCount();
        GridTatil->insertRow(r);
        GridTatil->setItem(r, 0, new QTableWidgetItem(t.TARIH.toString(S("dd.MM.yyyy"))));
        GridTatil->setItem(r, 1, new QTableWidgetItem(t.RESMITATILAD));
        auto* y = new QComboBox(GridTatil);
        y->addItem(S("Hayır"), S("H"));
        y->addItem(S("Evet"), S("E"));
        // Only "E" selects Evet.
        y->setCurrentIndex(t.YARIMGUN == QLatin1String("E") ? 1 : 0);
        GridTatil->setCellWidget(r, 2, y);
    }
}

TParametreler TFormParam::topla() const
{
    TParametreler p;
    // The copies as read are passed on so that ParametreleriKaydet can diff against them.
    p.okunanPARAMET = m_okunan.okunanPARAMET;
    p.okunanPARAMSER = m_okunan.okunanPARAMSER;
    p.okunanFIRKIM = m_okunan.okunanFIRKIM;
    for (const Alan& a : alanlar()) {
        const QString ad = S(a.ad);
        const QString tablo = ad.section(QLatin1Char('.'), 0, 0), kolon = ad.section(QLatin1Char('.'), 1);
        QVariantMap& m = tablo == QLatin1String("PARAMET") ? p.PARAMET
                         : tablo == QLatin1String("PARAMSER") ? p.PARAMSER
                                                              : p.FIRKIM;
        const QVariantMap& okunan = tablo == QLatin1String("PARAMET") ? m_okunan.PARAMET
                                    : tablo == QLatin1String("PARAMSER") ? m_okunan.PARAMSER
                                                                         : m_okunan.FIRKIM;
        // A field left as it was shown keeps the stored value, at full precision.
        const QVariant d = deger(ad);
        const auto gosterilen = m_gosterilen.constFind(ad);
        // When the stored value is written back, degisenler then finds it unchanged and nothing is
        // written for that column.
        m.insert(kolon, gosterilen != m_gosterilen.cend() && !ValueChanged(*gosterilen, d) ? okunan.value(kolon) : d);
    }
    for (int r = 0; r < GridTatil->rowCount(); ++r) {
        TResmiTatil t;
        const auto metin = [this](int r, int c) {
            const QTableWidgetItem* i = GridTatil->item(r, c);
            return i ? i->text().trimmed() : QString();
        };
        // Typed text that does not read was already refused by tarihleriDenetle. An invalid date
        // here therefore comes from an empty cell, and ParametreleriKaydet refuses it.
        t.TARIH = TypedDate(metin(r, 0));
        t.RESMITATILAD = metin(r, 1);
        // A row without a combo box leaves YARIMGUN empty, which the save stores as "H".
        if (auto* y = qobject_cast<QComboBox*>(GridTatil->cellWidget(r, 2)))
            t.YARIMGUN = y->currentData().toString();
        p.tatiller << t;
    }
    return p;
}

void TFormParam::BtnKaydetClick()
{
    // Tam fields go to the whole-number list, Para and Sayi to the other. A false result from
    // SayiAlanlariGecerli stops the save before anything is collected.
    QList<QLineEdit*> sayilar, tamSayilar;
    for (const Alan& a : alanlar()) {
        auto* e = qobject_cast<QLineEdit*>(alan(S(a.ad)));
        if (a.tur == Tur::Tam)
            tamSayilar << e;
        else if (a.tur == Tur::Para || a.tur == Tur::Sayi)
            sayilar << e;
    }
    if (!SayiAlanlariGecerli(sayilar, tamSayilar))
        return;
    // Runs before topla, so the save never sees unreadable date text. It refuses by throwing
    // IslemReddi, not by returning.
    tarihleriDenetle();
    QString hata;
    // When Guard reports a failure, the dialog stays open.
    if (!Guard([&] {
            WaitCursor wait;
            hata = ParametreleriKaydet(m_db, m_ctx.AktifKullanici, topla());
        }))
        return;
    // Said once the wait cursor is gone.
    if (!hata.isEmpty()) {
        ShowError(hata);
        return;
    }
    // The dialog closes only when ParametreleriKaydet returned an empty text.
    accept();
}

// A date typed that does not read is refused, naming its field, before
// anything is written: it must not clear the lock or drop a holiday without a
// word. An emptied lock date clears the lock; a holiday without a date is the
// save's to refuse.
void TFormParam::tarihleriDenetle()
{
    for (const Alan& a : alanlar()) {
        auto* e = a.tur == Tur::Tarih ? static_cast<QLineEdit*>(alan(S(a.ad))) : nullptr;
        if (e && !e->text().trimmed().isEmpty() && !TypedDate(e->text()).isValid()) {
            // The field's tab is shown and the field focused, so the user lands on the text being
            // refused.
            PageControl1->setCurrentIndex(a.sekme);
            e->setFocus();
            throw IslemReddi(NotADateText(S(a.baslik), e->text()));
        }
    }
    for (int r = 0; r < GridTatil->rowCount(); ++r) {
        const QTableWidgetItem* i = GridTatil->item(r, 0);
        const QString t = i ? i->text() : QString();
        if (!t.trimmed().isEmpty() && !TypedDate(t).isValid()) {
            // The grid's parent is the holiday tab page, so this brings that tab to the front.
            PageControl1->setCurrentWidget(GridTatil->parentWidget());
            GridTatil->setCurrentCell(r, 0);
            GridTatil->setFocus();
            throw IslemReddi(NotADateText(S("Resmi tatil tarihi"), t));
        }
    }
}

void TFormParam::BtnIptalClick() { reject(); }

void TFormParam::BtnTatilEkleClick()
{
    // The new row is appended with empty items, so the item lookups in topla and tarihleriDenetle
    // find real cells. The combo box starts on Hayır ("H"), and the current cell moves to the
    // date.
    const int r = GridTatil->rowCount();
    GridTatil->insertRow(r);
    GridTatil->setItem(r, 0, new QTableWidgetItem);
    GridTatil->setItem(r, 1, new QTableWidgetItem);
    auto* y = new QComboBox(GridTatil);
    y->addItem(S("Hayır"), S("H"));
    y->addItem(S("Evet"), S("E"));
    GridTatil->setCellWidget(r, 2, y);
    GridTatil->setCurrentCell(r, 0);
}

void TFormParam::BtnTatilSilClick()
{
    // With no current row nothing is removed. A removal reaches the database only on save, when
    // RESMITAT is rewritten.
    if (GridTatil->currentRow() >= 0)
        GridTatil->removeRow(GridTatil->currentRow());
}

void TFormParam::DosyaSecClick(const QString& ad)
{
    // A cancelled file dialog leaves the field as it was.
    const QString dosya = Messages().askOpenFile(S("Dosya Seç"), S("Tüm Dosyalar (*)"));
    if (!dosya.isEmpty())
        static_cast<QLineEdit*>(alan(ad))->setText(QDir::toNativeSeparators(dosya));
}

void TFormParam::KlasorSecClick()
{
    const QString klasor = AskFolder(this, S("Dosya Kayıt Yolu"));
    // An empty answer from AskFolder leaves the stored path untouched.
    if (!klasor.isEmpty())
        static_cast<QLineEdit*>(alan(S("PARAMET.FILE_PATH")))->setText(QDir::toNativeSeparators(klasor));
}

} // namespace tornaly
