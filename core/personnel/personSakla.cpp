/*
 * Shows a modal personnel card: a tabbed form for one employee record, a trainings table, a photo
 * panel and, for an existing card, a curriculum vitae page with one table per section. One field
 * table drives the form: kur builds a widget for each entry, setAlan and kartiGoster fill them,
 * and alanDegeri reads them back as typed values for the save. m_yukleniyor is true while the
 * constructor loads, so edits made by the code are not counted as user changes; after that, every
 * edit goes through degisti, which sets m_degisti and re-runs kurallariUygula. BtnSaklaClick
 * checks the numbers and dates, then hands the card, the trainings, the pending photo and the CV
 * rows to PersonelKaydet. m_kapatilabilir lets reject and closeEvent pass once a save or a cancel
 * has run.
 */
#include "personnel/personSakla.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "db/DbError.h"
#include "util/DateCode.h"
#include "util/Utf8.h"
#include "connection/DialogRunner.h"
#include "context/SessionContext.h"
#include "dm/LookupLists.h"
#include "guard/FormGuard.h"
#include "guard/WaitCursor.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly {

namespace {

using text::S;

// Picks the widget each field gets: Liste is a combo box, Not is a plain-text editor, and every
// other kind is a line edit. It also decides how setAlan formats a stored value and how alanDegeri
// converts the text back.
enum class AlanTuru { Metin, Tam, Para, Sayi, Tarih, Liste, Not };

// One card field. kolon is at once the widget's object name, its key in m_alanlar and its key in
// the saved card.
struct AlanTanimi {
    const char* kolon;
    const char* baslik;
    AlanTuru tur;
    int sekme;     // 0 Genel, 1 Kişisel, 2 İletişim, 3 Diğer
    // Maximum length of a line edit; 0 leaves the length unset.
    int uzunluk;
    // Pairs of stored code (first) and shown text (second), used only by Liste fields.
    TLookupList liste;
};

// Each lookup list is a function-local static, so it is built on first use and shared by every
// dialog after that.
const TLookupList& ssk() { static const TLookupList l{{S("E"), S("Evet")}, {S("H"), S("Hayır")}}; return l; }
const TLookupList& durum() { static const TLookupList l{{S("A"), S("Aktif")}, {S("P"), S("Pasif")}}; return l; }
const TLookupList& medeni()
{
    static const TLookupList l{{S("B"), S("Bekâr")}, {S("E"), S("Evli")}, {S("D"), S("Dul")}};
    return l;
}
const TLookupList& mezuniyet()
{
    static const TLookupList l{{S("YOK"), S("YOK")},          {S("CIRAK"), S("ÇIRAKLIK OKULU")},
                               {S("ILK"), S("İLKOKUL")},       {S("ORTA"), S("ORTAOKUL")},
                               {S("LISE"), S("LİSE")},         {S("MESLEK"), S("MESLEK LİSESİ")},
                               {S("MYO"), S("MESLEK YÜKSEK OKULU")}, {S("UNIV"), S("ÜNİVERSİTE")},
                               {S("LUSTU"), S("LİSANS ÜSTÜ")}};
    return l;
}
const TLookupList& kanGrubu()
{
    // Its first code is already empty, so kur adds no extra blank item for this list.
    static const TLookupList l{{S(""), S("")},               {S("0 Rh(+)"), S("0 Rh(+)")}, {S("0 Rh(-)"), S("0 Rh(-)")},
                               {S("A Rh(+)"), S("A Rh(+)")}, {S("A Rh(-)"), S("A Rh(-)")}, {S("B Rh(+)"), S("B Rh(+)")},
                               {S("B Rh(-)"), S("B Rh(-)")}, {S("AB Rh(+)"), S("AB Rh(+)")}, {S("AB Rh(-)"), S("AB Rh(-)")}};
    return l;
}
const TLookupList& askerlik()
{
    // The codes are digit strings. alanDegeri turns this field into an int, and kurallariUygula
    // compares it with 2.
    static const TLookupList l{{S("0"), S("-")},      {S("1"), S("Yapmadı")}, {S("2"), S("Tecilli")},
                               {S("3"), S("Muaf")},   {S("4"), S("Yaptı")}};
    return l;
}
const TLookupList& cinsiyet() { static const TLookupList l{{S("Bay"), S("Bay")}, {S("Bayan"), S("Bayan")}}; return l; }

// The order of this list sets the row order on each tab. It is also the order in which dates are
// checked and fields are gathered for saving.
const QList<AlanTanimi>& personelAlanlari()
{
    static const QList<AlanTanimi> a{
        {"ISCI_KOD", "Personel Kodu", AlanTuru::Metin, 0, 11, {}},
        {"ISCI_ADI", "Adı Soyadı", AlanTuru::Metin, 0, 30, {}},
        {"ISCI_TIP", "Pozisyon", AlanTuru::Liste, 0, 0, cxPozisyon()},
        {"GRUBU", "Grubu", AlanTuru::Liste, 0, 0, cxPerOrg()},
        {"BOLUMU", "Bölümü", AlanTuru::Liste, 0, 0, cxOrgBolum()},
        {"GOREVI", "Görevi", AlanTuru::Metin, 0, 30, {}},
        {"LISTE_SIRA", "Liste Sıra", AlanTuru::Tam, 0, 0, {}},
        {"DURUM", "Durum", AlanTuru::Liste, 0, 0, durum()},
        {"IS_BAS_TRH", "İşe Başlama Tarihi", AlanTuru::Tarih, 0, 0, {}},
        {"AYRILIS_TRH", "Ayrılış Tarihi", AlanTuru::Tarih, 0, 0, {}},
        {"IS_TEC_YIL", "Tecrübe (Yıl)", AlanTuru::Sayi, 0, 0, {}},
        {"ISCI_UCRET_NET", "Net Ücret", AlanTuru::Para, 0, 0, {}},
        {"ISCI_UCRET_BRUT", "Brüt Ücret", AlanTuru::Para, 0, 0, {}},
        {"ISCI_SSK", "SSK", AlanTuru::Liste, 0, 0, ssk()},
        {"SSK_NO", "SSK No", AlanTuru::Metin, 0, 16, {}},
        {"CIHAZ_ID", "KartNo", AlanTuru::Metin, 0, 15, {}},
        {"TCKIMLIK_NO", "T.C. Kimlik No", AlanTuru::Metin, 1, 15, {}},
        {"VKIMLIK_NO", "Vergi Kimlik No", AlanTuru::Metin, 1, 15, {}},
        {"DTAR", "Doğum Tarihi", AlanTuru::Tarih, 1, 0, {}},
        {"DYER", "Doğum Yeri", AlanTuru::Metin, 1, 30, {}},
        {"CINSIYET", "Cinsiyet", AlanTuru::Liste, 1, 0, cinsiyet()},
        {"MEDENI_DURUM", "Medeni Durum", AlanTuru::Liste, 1, 0, medeni()},
        {"COCUK", "Çocuk Sayısı", AlanTuru::Tam, 1, 0, {}},
        {"MEZUNIYET", "Mezuniyet", AlanTuru::Liste, 1, 0, mezuniyet()},
        {"KANGRUBU", "Kan Grubu", AlanTuru::Liste, 1, 0, kanGrubu()},
        {"ASKERLIK", "Askerlik", AlanTuru::Liste, 1, 0, askerlik()},
        {"ASTECYIL", "Tecil Yılı", AlanTuru::Tam, 1, 0, {}},
        {"BEDEN_NO", "Beden", AlanTuru::Metin, 1, 5, {}},
        {"BEDEN_UST", "Ceket", AlanTuru::Metin, 1, 5, {}},
        {"BEDEN_ALT", "Pantolon", AlanTuru::Metin, 1, 5, {}},
        {"AYAKKABI_NO", "Ayakkabı No", AlanTuru::Metin, 1, 5, {}},
        {"TEL1", "Ev Telefonu", AlanTuru::Metin, 2, 15, {}},
        {"TEL2", "Cep Telefonu", AlanTuru::Metin, 2, 15, {}},
        {"ADRES1", "Adres", AlanTuru::Metin, 2, 40, {}},
        {"SEMT", "Semt", AlanTuru::Metin, 2, 15, {}},
        {"IL", "İl", AlanTuru::Metin, 2, 15, {}},
        {"EMAIL", "E-Posta", AlanTuru::Metin, 2, 50, {}},
        {"ESKI_KURSLAR", "Eski Kurslar", AlanTuru::Metin, 3, 255, {}},
        {"REFERANSI", "Referansı", AlanTuru::Metin, 3, 100, {}},
        {"CALISTIGI_YERLER", "Çalıştığı Yerler", AlanTuru::Metin, 3, 30, {}},
        {"ACIKLAMA", "Açıklama", AlanTuru::Not, 3, 0, {}},
    };
    return a;
}

// Linear search over the field table; returns nullptr for a column that is not in it.
const AlanTanimi* tanim(const QString& kolon)
{
    for (const AlanTanimi& a : personelAlanlari())
        if (kolon == QLatin1String(a.kolon))
            return &a;
    return nullptr;
}

// Tries each format in turn and returns the first valid date, or an invalid QDate when none reads,
// including for blank text.
QDate tarihOku(const QString& text)
{
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
        QDate d = QDate::fromString(text.trimmed(), S(f));
        if (d.isValid()) {
            // Any parsed year before 1930 moves a century forward, whether it was typed with two
            // or four digits. For example, a date read as 1925 is returned as 2025.
            if (d.year() < 1930)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

// The columns each curriculum vitae section shows: caption and field
// (T1/T2 dates, X1..X4 texts, I1 the level).
struct OzgecmisKolonu {
    const char* baslik;
    const char* alan;
};
// The int key is the section number. It becomes TPerCV::BOLUM, the key in GridOzgecmis and the
// suffix of the section's object names.
const QList<QPair<int, QPair<const char*, QList<OzgecmisKolonu>>>>& ozgecmisBolumleri()
{
    static const QList<QPair<int, QPair<const char*, QList<OzgecmisKolonu>>>> b{
        {10, {"Eğitim", {{"Başlangıç Tarih", "T1"}, {"Bitiş Tarih", "T2"}, {"Kurum", "X1"}, {"Şehir", "X2"},
                          {"Derece", "X3"}, {"Detaylı Bilgi", "X4"}}}},
        {20, {"Yabancı Dil", {{"Yabancı Dil", "X1"}, {"Seviye", "I1"}}}},
        {30, {"İş Tecrübesi", {{"Başlangıç Tarih", "T1"}, {"Bitiş Tarih", "T2"}, {"Şirket", "X1"}, {"Şehir", "X2"},
                                {"Görev", "X3"}, {"Detaylı Bilgi", "X4"}}}},
        {40, {"Referanslar", {{"Referans", "X1"}, {"Şirket", "X2"}, {"İletişim Bilgileri", "X3"}}}},
    };
    return b;
}
// A level is stored as its index here (0 to 3), not as its text.
const QStringList& seviyeler()
{
    static const QStringList l{S("Zayıf"), S("Orta"), S("İyi"), S("Çok İyi")};
    return l;
}
// Only suggestions: the language cell's combo box is editable, so any text can be entered.
const QStringList& diller()
{
    static const QStringList l{S("İngilizce"), S("Fransızca"), S("Almanca"), S("İtalyanca"), S("Rusça"),
                               S("Arapça"), S("Kürtçe"), S("Japonca"), S("Çince")};
    return l;
}
// Item data roles on the first cell of each CV row: the database row id, and whether the row must
// be written back.
constexpr int kRowIdRol = Qt::UserRole;
constexpr int kDegistiRol = Qt::UserRole + 1;

} // namespace

// With mode 1 the dialog opens a new card built from kod. Any other mode reads the stored card.
// Only mode 0 also builds and fills the CV page.
TFormpersonSakla::TFormpersonSakla(SessionContext& ctx, const QString& kod, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(S("FormpersonSakla"));
    setWindowTitle(S("Personel Kayıtları"));
    kur();
    // Set after kur has connected the change signals, so the loading below does not mark the card
    // as changed.
    m_yukleniyor = true;
    if (mode == 1) {
        m_yeni = true;
        kartiGoster(YeniPersonelKarti(m_db, kod));
        egitimleriGoster({});
    } else {
        m_kod = kod;
        kartiGoster(PersonelOku(m_db, kod));
        egitimleriGoster(PersonelEgitimleri(m_db, kod));
    }
    fotograflariAc();
    // ISCI_KOD is a Metin field, so its widget is a line edit. It is editable only on a new card,
    // because for an existing card the save re-inserts the key from m_kod.
    static_cast<QLineEdit*>(alan(S("ISCI_KOD")))->setReadOnly(!m_yeni);
    if (mode == 0) {
        ozgecmisKur();
        for (const TPerCV& c : PersonelOzgecmisi(m_db, kod))
            ozgecmisSatiriEkle(c);
    }
    // Rules are applied once after loading, because degisti ignores every change made while
    // m_yukleniyor is true.
    m_yukleniyor = false;
    kurallariUygula();
}

void TFormpersonSakla::kur()
{
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    // The tab order here has to match the sekme indexes 0 to 3 in the field table, since
    // formlar.at(a.sekme) picks the form by position.
    const char* sekmeler[] = {"Genel Bilgiler", "Kişisel Bilgiler", "İletişim", "Diğer"};
    QList<QFormLayout*> formlar;
    for (const char* s : sekmeler) {
        auto* sayfa = new QWidget(PageControl1);
        auto* form = new QFormLayout(sayfa);
        form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
        formlar << form;
        PageControl1->addTab(sayfa, S(s));
    }
    // Builds one widget per field, chosen by its kind, and places it on the tab given by sekme.
    for (const AlanTanimi& a : personelAlanlari()) {
        QWidget* w = nullptr;
        const QString kolon = S(a.kolon);
        switch (a.tur) {
        case AlanTuru::Liste: {
            auto* c = new QComboBox(this);
            for (const auto& v : a.liste)
                c->addItem(v.second, v.first);
            // A blank item with an empty code goes in first, so a null value can be shown. For
            // ssk, the first code is "E", so the list shows blank, Evet, Hayır.
            if (!a.liste.isEmpty() && !a.liste.first().first.isEmpty())
                c->insertItem(0, QString(), QString());
            // The connection is made after the items are added, so filling the list does not call
            // degisti.
            connect(c, &QComboBox::currentIndexChanged, this, Guarded([this] { degisti(); }));
            w = c;
            break;
        }
        case AlanTuru::Not: {
            auto* t = new QPlainTextEdit(this);
            t->setMinimumHeight(90);
            KolonaSigdir(t, m_db, S("ISCIUSTA"), kolon); // cut where its column ends
            connect(t, &QPlainTextEdit::textChanged, this, Guarded([this] { degisti(); }));
            w = t;
            break;
        }
        default: {
            auto* e = new QLineEdit(this);
            if (a.uzunluk > 0)
                e->setMaxLength(a.uzunluk);
            // Only text fields are tied to their table column. Numbers, amounts and dates go
            // through SayiOkur.
            if (a.tur == AlanTuru::Metin)
                KolonaSigdir(e, m_db, S("ISCIUSTA"), kolon);
            else
                SayiOkur(e); // a number, an amount or a date, stored in a column of its kind
            if (a.tur == AlanTuru::Tarih) {
                e->setPlaceholderText(S("gg.aa.yyyy"));
                e->setMaximumWidth(110);
            } else if (a.tur != AlanTuru::Metin) {
                e->setMaximumWidth(130);
                e->setAlignment(Qt::AlignRight);
            }
            // textEdited is emitted only for user typing, not for setText, so values written by
            // setAlan do not count as edits here.
            connect(e, &QLineEdit::textEdited, this, Guarded([this] { degisti(); }));
            w = e;
        }
        }
        w->setObjectName(kolon);
        m_alanlar.insert(kolon, w);
        // Each row is labelled with the field's caption on the form of its tab.
        formlar.at(a.sekme)->addRow(S(a.baslik), w);
    }

    // Trainings.
    auto* egitimSayfa = new QWidget(PageControl1);
    auto* egitimLay = new QVBoxLayout(egitimSayfa);
    // Six columns. Column 0 is the row number, 3 and 4 are dates and 5 is the hours; these indexes
    // are used in egitimler, tarihlerGecerli and BtnSaklaClick.
    GridEgitim = new QTableWidget(0, 6, egitimSayfa);
    GridEgitim->setObjectName(S("GridEgitim"));
    GridEgitim->setHorizontalHeaderLabels({S("Sıra No"), S("Kurs Kodu"), S("Kurs Adı"), S("Baş.Tarih"),
                                           S("Bit.Tarih"), S("Toplam Saat")});
    GridEgitim->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    GridEgitim->verticalHeader()->hide();
    // Fires for user edits. egitimleriGoster blocks this signal while it refills the table.
    connect(GridEgitim, &QTableWidget::itemChanged, this, Guarded([this] { degisti(); }));
    // The trainings sort by a header click; each row keeps its own "Sıra No".
    SiralanabilirYap(GridEgitim);
    BtnEgitimEkle = new QPushButton(S("Eğitim Ekle"), egitimSayfa);
    BtnEgitimEkle->setObjectName(S("BtnEgitimEkle"));
    BtnEgitimSil = new QPushButton(S("Eğitim Sil"), egitimSayfa);
    BtnEgitimSil->setObjectName(S("BtnEgitimSil"));
    auto* egitimBtn = new QHBoxLayout;
    egitimBtn->addWidget(BtnEgitimEkle);
    egitimBtn->addWidget(BtnEgitimSil);
    egitimBtn->addStretch();
    egitimLay->addWidget(GridEgitim);
    egitimLay->addLayout(egitimBtn);
    PageControl1->addTab(egitimSayfa, S("Eğitimler"));

    // Photo.
    DBImage1 = new QLabel(this);
    DBImage1->setObjectName(S("DBImage1"));
    // Fixed size, because fotoGoster scales each photo to the label's own size.
    DBImage1->setFixedSize(170, 200);
    DBImage1->setFrameShape(QFrame::StyledPanel);
    DBImage1->setAlignment(Qt::AlignCenter);
    BtnResimYukle = new QPushButton(S("Fotoğraf Yükle"), this);
    BtnResimYukle->setObjectName(S("BtnResimYukle"));
    BtnResimSil = new QPushButton(S("Fotoğraf Sil"), this);
    BtnResimSil->setObjectName(S("BtnResimSil"));
    BtnDokuman = new QPushButton(S("Resim/Döküman Ekle"), this);
    BtnDokuman->setObjectName(S("BtnDokuman"));
    BtnDokuman->setAutoDefault(false);
    // The documents list lives with the accounts; it is there when that part is installed.
    BtnDokuman->setEnabled(Targets().isRegistered(QLatin1String(entry::DokumanlarAc)));
    auto* foto = new QVBoxLayout;
    foto->addWidget(DBImage1);
    foto->addWidget(BtnResimYukle);
    foto->addWidget(BtnResimSil);
    foto->addWidget(BtnDokuman);
    foto->addStretch();

    BtnSakla = new QPushButton(S("Sakla"), this);
    BtnSakla->setObjectName(S("BtnSakla"));
    BtnVazgec = new QPushButton(S("Vazgeç"), this);
    BtnVazgec->setObjectName(S("BtnVazgec"));
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(S("BtnKapat"));
    auto* butonlar = new QHBoxLayout;
    butonlar->addStretch();
    butonlar->addWidget(BtnSakla);
    butonlar->addWidget(BtnVazgec);
    butonlar->addWidget(BtnKapat);

    auto* ust = new QHBoxLayout;
    // Stretch factor 1 gives any extra width to the tabs; the photo column keeps its natural
    // width.
    ust->addWidget(PageControl1, 1);
    ust->addLayout(foto);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addLayout(butonlar);
    resize(760, 520);

    // Every button handler runs through Guarded.
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnVazgecClick));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnKapatClick));
    connect(BtnResimYukle, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnResimYukleClick));
    connect(BtnResimSil, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnResimSilClick));
    connect(BtnDokuman, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnDokumanClick));
    connect(BtnEgitimEkle, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnEgitimEkleClick));
    connect(BtnEgitimSil, &QPushButton::clicked, this, Guarded(this, &TFormpersonSakla::BtnEgitimSilClick));
}

// Writes a stored value into a field's widget. A column without a widget or a table entry is
// ignored.
void TFormpersonSakla::setAlan(const QString& kolon, const QVariant& deger)
{
    QWidget* w = alan(kolon);
    const AlanTanimi* a = tanim(kolon);
    if (!w || !a)
        return;
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        // A null value is passed as an empty code, which selects the blank item that kur added
        // where the list needs one.
        KayitliKoduGoster(c, deger.isNull() ? QString() : deger.toString());
    } else if (auto* t = qobject_cast<QPlainTextEdit*>(w)) {
        t->setPlainText(deger.toString());
    } else if (auto* e = qobject_cast<QLineEdit*>(w); e && a->tur == AlanTuru::Para && !deger.isNull()) {
        // A wage shows in the year's money format; the stored figure is kept until typed over.
        SayiGoster(e, deger.toDouble(), FormatMoney(deger.toDouble(), MoneyDisplayFormat()));
    } else if (e) {
        // A null value leaves the line edit empty, whatever the field's kind.
        QString text;
        if (!deger.isNull()) {
            switch (a->tur) {
            case AlanTuru::Tarih: text = deger.toDateTime().date().toString(S("dd.MM.yyyy")); break;
            // Sayi fields show up to two decimals through the money formatter, for example 3.5
            // years.
            case AlanTuru::Sayi: text = FormatMoney(deger.toDouble(), S("#.##")); break;
            default: text = deger.toString();
            }
        }
        e->setText(text);
    }
    // Outside loading, a value set by code counts as a change like a typed one.
    if (!m_yukleniyor)
        degisti();
}

// Converts a field's widget content into the value that is saved. It returns a null QVariant where
// nothing usable is entered.
QVariant TFormpersonSakla::alanDegeri(const QString& kolon) const
{
    QWidget* w = alan(kolon);
    const AlanTanimi* a = tanim(kolon);
    if (!w || !a)
        return {};
    // The selected item's code decides; the blank item yields null.
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        const QString v = c->currentData().toString();
        if (v.isEmpty())
            return {};
        // For example, selecting the item with code "2" in ASKERLIK gives int 2; every other list
        // gives its code as a string.
        return kolon == QLatin1String("ASKERLIK") ? QVariant(v.toInt()) : QVariant(v);
    }
    if (auto* t = qobject_cast<QPlainTextEdit*>(w))
        return t->toPlainText();
    const QString text = static_cast<QLineEdit*>(w)->text().trimmed();
    // Blank text saves as an empty string for text fields, and as null for every other kind.
    if (text.isEmpty())
        return a->tur == AlanTuru::Metin ? QVariant(QString()) : QVariant();
    switch (a->tur) {
    case AlanTuru::Tarih: {
        // An unreadable date becomes null here. The save is stopped earlier by tarihlerGecerli, so
        // this only matters for other callers.
        const QDate d = tarihOku(text);
        return d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    case AlanTuru::Para:
        return SayiDegeri(static_cast<QLineEdit*>(w));
    case AlanTuru::Sayi: {
        double v = 0;
        // Text that does not parse gives null, not 0.
        return ParseMoney(text, &v) ? QVariant(v) : QVariant();
    }
    case AlanTuru::Tam: {
        bool ok = false;
        // For example, "12a" fails toInt and gives null.
        const int v = text.toInt(&ok);
        return ok ? QVariant(v) : QVariant();
    }
    default: return text;
    }
}

// Fills every field from the card, in field-table order, through setAlan.
void TFormpersonSakla::kartiGoster(const TPersonelKart& kart)
{
    for (const AlanTanimi& a : personelAlanlari())
        setAlan(S(a.kolon), kart.value(S(a.kolon)));
}

// Replaces the whole trainings table with the given rows.
void TFormpersonSakla::egitimleriGoster(const QList<TPerEgitim>& satirlar)
{
    // Blocking signals stops itemChanged from calling degisti while rows are built.
    const QSignalBlocker b(GridEgitim);
    SiralamayiBirak(GridEgitim);
    GridEgitim->setRowCount(0);
    for (const TPerEgitim& e : satirlar) {
        const int r = GridEgitim->rowCount();
        GridEgitim->insertRow(r);
        GridEgitim->setItem(r, 0, new QTableWidgetItem(QString::number(e.SIRA_NO)));
        // The row number cell can be selected but not edited.
        GridEgitim->item(r, 0)->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        GridEgitim->setItem(r, 1, new QTableWidgetItem(e.KURS_KOD));
        GridEgitim->setItem(r, 2, new QTableWidgetItem(e.KURS_AD));
        GridEgitim->setItem(r, 3, new QTableWidgetItem(e.BAS_TARIH.date().toString(S("dd.MM.yyyy"))));
        GridEgitim->setItem(r, 4, new QTableWidgetItem(e.BIT_TARIH.date().toString(S("dd.MM.yyyy"))));
        GridEgitim->setItem(r, 5, new QTableWidgetItem(FormatMoney(e.TOPLAM_SAAT, S("#.##"))));
    }
    GridEgitim->resizeColumnsToContents();
    // resizeColumnsToContents resets the resize mode, so the course name column is set to stretch
    // again.
    GridEgitim->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
}

// Reads the trainings table back, row by row, in its current display order.
QList<TPerEgitim> TFormpersonSakla::egitimler() const
{
    QList<TPerEgitim> out;
    const auto metin = [this](int r, int c) {
        const QTableWidgetItem* i = GridEgitim->item(r, c);
        return i ? i->text().trimmed() : QString();
    };
    for (int r = 0; r < GridEgitim->rowCount(); ++r) {
        TPerEgitim e;
        // A missing cell reads as empty text, so its number becomes 0.
        e.SIRA_NO = metin(r, 0).toDouble();
        e.KURS_KOD = metin(r, 1);
        e.KURS_AD = metin(r, 2);
        // An unreadable or blank date gives an invalid QDate, and so an invalid date-time.
        e.BAS_TARIH = tarihOku(metin(r, 3)).startOfDay();
        e.BIT_TARIH = tarihOku(metin(r, 4)).startOfDay();
        // The hours start at 0, so a cell that does not parse leaves 0 in the row.
        double saat = 0;
        ParseMoney(metin(r, 5), &saat);
        e.TOPLAM_SAAT = saat;
        out << e;
    }
    return out;
}

// Loads the stored photo and shows it. If the photo table cannot be opened, the user is warned and
// both photo buttons are disabled.
void TFormpersonSakla::fotograflariAc()
{
    // A new card reads no photo, but the table is opened all the same.
    QByteArray foto;
    // A new card asks with an empty code.
    try {
        foto = PersonelFotoOku(m_db, m_yeni ? QString() : m_kod);
    } catch (const DbError&) {
        ShowWarning(S("Fotoğraflar Dosyası Açılamadı!"));
        BtnResimYukle->setEnabled(false);
        BtnResimSil->setEnabled(false);
    }
    // A new card always shows the empty state, even if the read returned data.
    fotoGoster(m_yeni ? QByteArray() : foto);
}

// Shows the image bytes scaled to fit the label, keeping their aspect ratio. Empty or undecodable
// bytes show the "Fotoğraf yok" text instead.
void TFormpersonSakla::fotoGoster(const QByteArray& jpeg)
{
    QPixmap p;
    if (!jpeg.isEmpty() && p.loadFromData(jpeg))
        DBImage1->setPixmap(p.scaled(DBImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        DBImage1->setText(S("Fotoğraf yok"));
}

// Keeps dependent fields consistent after each change. It does not mark the card as changed
// itself.
void TFormpersonSakla::kurallariUygula()
{
    // Military service is enabled only when the gender code is "Bay".
    const bool bay = alanDegeri(S("CINSIYET")).toString() == QLatin1String("Bay");
    alan(S("ASKERLIK"))->setEnabled(bay);
    // The deferment year is enabled only for Bay with military code 2.
    alan(S("ASTECYIL"))->setEnabled(bay && alanDegeri(S("ASKERLIK")).toInt() == 2);
    // A leaving date makes the card passive at once, as the save will.
    if (alanDegeri(S("AYRILIS_TRH")).toDateTime().isValid() &&
        alanDegeri(S("DURUM")).toString() != QLatin1String("P")) {
        auto* c = static_cast<QComboBox*>(alan(S("DURUM")));
        // Signals are blocked so that setting the status does not call degisti, and through it
        // this method, again.
        const QSignalBlocker b(c);
        c->setCurrentIndex(c->findData(S("P")));
    }
}

// Central change hook. It sets m_degisti and re-applies the field rules.
void TFormpersonSakla::degisti()
{
    // Changes made while loading, including those from ozgecmisSatiriEkle, are ignored here.
    if (m_yukleniyor)
        return;
    m_degisti = true;
    kurallariUygula();
}

// A date typed that does not read is refused, naming its field, and gets the
// focus: nothing is written, the card stays in edit with what was typed, and
// no date is dropped without a word.
bool TFormpersonSakla::tarihlerGecerli()
{
    // The tab that holds `w` is shown, `w` gets the focus and the message names the field.
    const auto reddet = [this](QWidget* w, const QString& baslik, const QString& metin) {
        // Walks up from w until it finds a page of PageControl1, then makes that page current.
        for (QWidget* sayfa = w->parentWidget(); sayfa; sayfa = sayfa->parentWidget())
            if (PageControl1->indexOf(sayfa) >= 0) {
                PageControl1->setCurrentWidget(sayfa);
                break;
            }
        w->setFocus();
        ShowWarning(NotADateText(baslik, metin));
        return false;
    };
    // Blank text passes; only non-blank text that tarihOku cannot read counts as a bad date.
    const auto tarihDegil = [](const QString& metin) {
        return !metin.trimmed().isEmpty() && !tarihOku(metin).isValid();
    };
    // Checks the card's date fields first, in field-table order, and stops at the first bad one.
    for (const AlanTanimi& a : personelAlanlari()) {
        auto* e = a.tur == AlanTuru::Tarih ? qobject_cast<QLineEdit*>(alan(S(a.kolon))) : nullptr;
        if (e && tarihDegil(e->text()))
            return reddet(e, S(a.baslik), e->text());
    }
    // Checks column c of a grid, selecting the first bad cell. A null grid has no rows to check,
    // so it passes.
    const auto hucreler = [&](QTableWidget* grid, int c) {
        for (int r = 0; grid && r < grid->rowCount(); ++r) {
            const QTableWidgetItem* i = grid->item(r, c);
            if (i && tarihDegil(i->text())) {
                grid->setCurrentCell(r, c);
                const QTableWidgetItem* baslik = grid->horizontalHeaderItem(c);
                return reddet(grid, baslik ? baslik->text() : QString(), i->text());
            }
        }
        return true;
    };
    // Columns 3 and 4 are the training start and end dates.
    for (int c : {3, 4})
        if (!hucreler(GridEgitim, c))
            return false;
    // Then the T1 and T2 columns of each CV section. When the CV page was not built,
    // GridOzgecmis.value returns null and the section is skipped.
    for (const auto& b : ozgecmisBolumleri())
        for (int k = 0; k < b.second.second.size(); ++k) {
            const QString alanAdi = S(b.second.second.at(k).alan);
            if ((alanAdi == QLatin1String("T1") || alanAdi == QLatin1String("T2"))
                && !hucreler(GridOzgecmis.value(b.first), k))
                return false;
        }
    // Reached only when every date on the card, the trainings and the CV reads or is blank.
    return true;
}

// Saves the card. Checks run in this order: numeric fields, dates, then training hours; the first
// failure stops the save.
void TFormpersonSakla::BtnSaklaClick()
{
    // Tam fields are checked as integers, Para and Sayi as decimals.
    QList<QLineEdit*> sayilar, tamSayilar;
    for (const AlanTanimi& a : personelAlanlari()) {
        auto* e = qobject_cast<QLineEdit*>(alan(S(a.kolon)));
        if (a.tur == AlanTuru::Tam)
            tamSayilar << e;
        else if (a.tur == AlanTuru::Para || a.tur == AlanTuru::Sayi)
            sayilar << e;
    }
    if (!SayiAlanlariGecerli(sayilar, tamSayilar) || !tarihlerGecerli())
        return;
    // An hours cell that SayiOku cannot read gets the current cell and stops the save; this method
    // shows no message for it.
    for (int r = 0; r < GridEgitim->rowCount(); ++r) {
        const QTableWidgetItem* saat = GridEgitim->item(r, 5);
        double v = 0;
        if (saat && !SayiOku(saat->text(), &v)) {
            GridEgitim->setCurrentCell(r, 5);
            return;
        }
    }
    // The save runs inside Guard with a wait cursor.
    Guard([&] {
        WaitCursor wait;
        TPersonelKart kart;
        for (const AlanTanimi& a : personelAlanlari())
            kart.insert(S(a.kolon), alanDegeri(S(a.kolon)));
        // For an existing card, the key saved is the one it was opened with.
        if (!m_yeni)
            kart.insert(S("ISCI_KOD"), m_kod);
        // CV rows are sent only when the CV page was built, that is only when the dialog was
        // opened in mode 0.
        const std::optional<TOzgecmisKaydi> cv =
            GridOzgecmis.isEmpty() ? std::nullopt : std::optional<TOzgecmisKaydi>(ozgecmis());
        // PersonelKaydet returns an error text; an empty text means success. On error the dialog
        // stays open with everything still entered.
        const QString hata = PersonelKaydet(m_db, kart, m_yeni, egitimler(), m_foto, cv);
        if (!hata.isEmpty()) {
            ShowError(hata);
            return;
        }
        // For a new card, this is the code the user typed, trimmed; PersonelKartGir returns it
        // through kod().
        m_kod = kart.value(S("ISCI_KOD")).toString().trimmed();
        m_yeni = false;
        m_degisti = false;
        m_foto.reset();
        m_silinenOzgecmis.clear();
        // Set before accept so the close guards let the dialog go.
        m_kapatilabilir = true;
        accept();
    });
}

// Drops the edits and closes. It calls QDialog::reject directly, because the override below would
// refuse while editing.
void TFormpersonSakla::BtnVazgecClick()
{
    m_yeni = false;
    m_degisti = false;
    m_foto.reset();
    m_kapatilabilir = true;
    QDialog::reject();
}

void TFormpersonSakla::BtnKapatClick() { close(); }

// Also reached through the Escape key, which QDialog maps to reject. While duzenleniyor is true
// the dialog stays open with a warning.
void TFormpersonSakla::reject()
{
    if (duzenleniyor()) {
        ShowWarning(S("Değişikliği Saklayın yada İptal Ediniz"));
        return;
    }
    QDialog::reject();
}

// Closing from the title bar or BtnKapat is refused while editing, unless a save or cancel has set
// m_kapatilabilir.
void TFormpersonSakla::closeEvent(QCloseEvent* e)
{
    if (!m_kapatilabilir && duzenleniyor()) {
        ShowWarning(S("Değişikliği Saklayın yada İptal Ediniz"));
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

// Loads a photo chosen from disk into m_foto; it is written only on save.
void TFormpersonSakla::BtnResimYukleClick()
{
    const QString kod = alanDegeri(S("ISCI_KOD")).toString().trimmed();
    const QString dosya = Messages().askOpenFile(S("Fotoğraf"),
                                                 S("JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)"));
    // The file is asked for first. If the dialog is cancelled, nothing else happens, even when the
    // code is blank.
    if (dosya.isEmpty())
        return;
    if (kod.isEmpty()) {
        ShowError(S("Lütfen personel kodunu giriniz!"));
        return;
    }
    QString hata;
    // PersonelFotoHazirla returns empty bytes on failure and fills hata with the reason.
    const QByteArray jpeg = PersonelFotoHazirla(dosya, &hata);
    if (jpeg.isEmpty()) {
        ShowError(hata);
        return;
    }
    // Kept in memory until the save; the database photo is unchanged until then.
    m_foto = jpeg;
    fotoGoster(jpeg);
    degisti();
}

// Opens the documents list for this employee code. It does nothing when that routine is not
// registered or the code field is blank.
void TFormpersonSakla::BtnDokumanClick()
{
    const QString kod = alanDegeri(S("ISCI_KOD")).toString().trimmed();
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::DokumanlarAc));
    if (!ac || kod.isEmpty())
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::DokumanlarAc);
    r.ctx = &m_ctx;
    r.owner = this;
    r.mode = 3;
    r.key = kod;
    ac(r);
}

// m_foto holds an empty array here, not the reset state left by a save or a cancel.
void TFormpersonSakla::BtnResimSilClick()
{
    m_foto = QByteArray();
    DBImage1->clear();
    DBImage1->setText(S("Fotoğraf yok"));
    degisti();
}

// Adds an empty training row carrying the next row number.
void TFormpersonSakla::BtnEgitimEkleClick()
{
    QList<TPerEgitim> mevcut = egitimler();
    TPerEgitim e;
    // The next number comes from SonrakiEgitimSiraNo over the rows now in the table.
    e.SIRA_NO = SonrakiEgitimSiraNo(mevcut);
    mevcut << e;
    // Rebuilds the table from its own contents plus the new row; signals are blocked there, so
    // degisti is called below.
    egitimleriGoster(mevcut);
    GridEgitim->setCurrentCell(GridEgitim->rowCount() - 1, 1);
    degisti();
}

// Removes the selected training row; it does nothing when no row is current.
void TFormpersonSakla::BtnEgitimSilClick()
{
    const int r = GridEgitim->currentRow();
    if (r < 0)
        return;
    GridEgitim->removeRow(r);
    degisti();
}

// Builds the CV page: one inner tab per section, each with a table and its own add and delete
// buttons, and records each table in GridOzgecmis by section number.
void TFormpersonSakla::ozgecmisKur()
{
    auto* sayfa = new QWidget(PageControl1);
    auto* lay = new QVBoxLayout(sayfa);
    auto* bolumler = new QTabWidget(sayfa);
    bolumler->setObjectName(S("PageOzgecmis"));
    for (const auto& b : ozgecmisBolumleri()) {
        const int bolum = b.first;
        auto* w = new QWidget(bolumler);
        auto* l = new QVBoxLayout(w);
        // One column per entry of the section, in the order of ozgecmisBolumleri, which ozgecmis
        // and ozgecmisSatiriEkle also follow.
        auto* grid = new QTableWidget(0, int(b.second.second.size()), w);
        grid->setObjectName(S("GridOzgecmis%1").arg(bolum));
        QStringList basliklar;
        for (const OzgecmisKolonu& k : b.second.second)
            basliklar << S(k.baslik);
        grid->setHorizontalHeaderLabels(basliklar);
        grid->horizontalHeader()->setStretchLastSection(true);
        grid->verticalHeader()->hide();
        // A user edit marks the row's first cell as changed, so ozgecmis reports that row for
        // writing back.
        connect(grid, &QTableWidget::itemChanged, this, Guarded([this](QTableWidgetItem* i) {
            if (m_yukleniyor)
                return;
            if (QTableWidgetItem* ilk = i->tableWidget()->item(i->row(), 0))
                ilk->setData(kDegistiRol, true);
            degisti();
        }));
        auto* ekle = new QPushButton(S("Ekle"), w);
        ekle->setObjectName(S("BtnOzgecmisEkle%1").arg(bolum));
        auto* sil = new QPushButton(S("Sil"), w);
        sil->setObjectName(S("BtnOzgecmisSil%1").arg(bolum));
        // Adds an empty row (row id 0) to this section; it counts as new and so as changed.
        connect(ekle, &QPushButton::clicked, this, Guarded([this, bolum] {
            TPerCV c;
            c.BOLUM = bolum;
            ozgecmisSatiriEkle(c);
            degisti();
        }));
        connect(sil, &QPushButton::clicked, this, Guarded([this, grid] {
            const int r = grid->currentRow();
            if (r < 0)
                return;
            // Only rows already in the database (non-zero id) are queued for deletion; a new row
            // is simply dropped.
            if (const qint64 id = grid->item(r, 0)->data(kRowIdRol).toLongLong())
                m_silinenOzgecmis << id;
            grid->removeRow(r);
            degisti();
        }));
        auto* butonlar = new QHBoxLayout;
        butonlar->addWidget(ekle);
        butonlar->addWidget(sil);
        butonlar->addStretch();
        l->addWidget(grid);
        l->addLayout(butonlar);
        bolumler->addTab(w, S(b.second.first));
        GridOzgecmis.insert(bolum, grid);
    }
    lay->addWidget(bolumler);
    PageControl1->addTab(sayfa, S("Özgeçmiş Bilgileri"));
}

// Appends one CV row to its section's table. A section with no table is ignored.
void TFormpersonSakla::ozgecmisSatiriEkle(const TPerCV& c)
{
    // GridOzgecmis.value gives null for a section number that has no table.
    QTableWidget* grid = GridOzgecmis.value(c.BOLUM);
    if (!grid)
        return;
    // Loading is switched on so itemChanged does not mark the row; the previous value is restored
    // at the end, so a call from the constructor keeps it on.
    const bool eski = m_yukleniyor;
    m_yukleniyor = true;
    const int r = grid->rowCount();
    grid->insertRow(r);
    QList<OzgecmisKolonu> kolonlar;
    for (const auto& b : ozgecmisBolumleri())
        if (b.first == c.BOLUM)
            kolonlar = b.second.second;
    // Fills each cell from the record field named by the column. The level is clamped to 0 to 3,
    // so a stored 7 shows "Çok İyi" and -1 shows "Zayıf".
    for (int k = 0; k < kolonlar.size(); ++k) {
        const QString alanAdi = S(kolonlar.at(k).alan);
        QString metin;
        if (alanAdi == QLatin1String("T1"))
            metin = c.TARIH1.toString(S("dd.MM.yyyy"));
        else if (alanAdi == QLatin1String("T2"))
            metin = c.TARIH2.toString(S("dd.MM.yyyy"));
        else if (alanAdi == QLatin1String("X1"))
            metin = c.BILGI_TXT1;
        else if (alanAdi == QLatin1String("X2"))
            metin = c.BILGI_TXT2;
        else if (alanAdi == QLatin1String("X3"))
            metin = c.BILGI_TXT3;
        else if (alanAdi == QLatin1String("X4"))
            metin = c.BILGI_TXT4;
        else if (alanAdi == QLatin1String("I1"))
            metin = seviyeler().value(qBound(0, c.BILGI_INT1, 3));
        // The cell item still holds the text; a combo box drawn over it writes back into that
        // item.
        grid->setItem(r, k, new QTableWidgetItem(metin));
        // The level cell, and the language cell of section 20, get a combo box.
        if (alanAdi == QLatin1String("I1") || (c.BOLUM == 20 && alanAdi == QLatin1String("X1"))) {
            auto* kutu = new QComboBox(grid);
            const bool seviye = alanAdi == QLatin1String("I1");
            kutu->addItems(seviye ? seviyeler() : diller());
            // The level list is fixed; the language list accepts free text.
            kutu->setEditable(!seviye);
            if (seviye)
                kutu->setCurrentIndex(qBound(0, c.BILGI_INT1, 3));
            else
                kutu->setCurrentText(metin);
            // The row is found by searching for the box, because deletions shift rows and a
            // captured row index would go stale.
            connect(kutu, &QComboBox::currentTextChanged, this, Guarded([this, grid, kutu, k](const QString& t) {
                for (int rr = 0; rr < grid->rowCount(); ++rr)
                    if (grid->cellWidget(rr, k) == kutu)
                        grid->item(rr, k)->setText(t);
            }));
            // The box's current value was set before the connection, so setting it up does not
            // mark the row.
            grid->setCellWidget(r, k, kutu);
        }
    }
    // Row id and change flag live on the first cell, which every row has because each column gets
    // an item above.
    grid->item(r, 0)->setData(kRowIdRol, c.ROW_ID);
    // A row with id 0 is new, so it is always flagged for writing.
    grid->item(r, 0)->setData(kDegistiRol, c.degisti || c.ROW_ID == 0);
    // Restoring the saved value rather than false keeps a nested call from ending the
    // constructor's load.
    m_yukleniyor = eski;
}

// Collects the CV tables into one save record: the deleted ids, the user, and every row of each
// section with its id and change flag.
TOzgecmisKaydi TFormpersonSakla::ozgecmis() const
{
    TOzgecmisKaydi o;
    // Ids queued by the delete buttons; a successful save clears them.
    o.silinen = m_silinenOzgecmis;
    o.kullanici = OzgecmisKullanicisi(m_ctx.UretBKod, m_ctx.AktifKullanici.login);
    for (const auto& b : ozgecmisBolumleri()) {
        QTableWidget* grid = GridOzgecmis.value(b.first);
        for (int r = 0; grid && r < grid->rowCount(); ++r) {
            TPerCV c;
            c.BOLUM = b.first;
            // Every row has a first cell, so its id and flag are always readable.
            c.ROW_ID = grid->item(r, 0)->data(kRowIdRol).toLongLong();
            c.degisti = grid->item(r, 0)->data(kDegistiRol).toBool();
            for (int k = 0; k < b.second.second.size(); ++k) {
                const QString alanAdi = S(b.second.second.at(k).alan);
                const QString metin = grid->item(r, k) ? grid->item(r, k)->text().trimmed() : QString();
                // Blank or unreadable dates give an invalid QDate; a level text not in the list
                // gives index -1 and is stored as 0.
                if (alanAdi == QLatin1String("T1"))
                    c.TARIH1 = tarihOku(metin);
                else if (alanAdi == QLatin1String("T2"))
                    c.TARIH2 = tarihOku(metin);
                else if (alanAdi == QLatin1String("X1"))
                    c.BILGI_TXT1 = metin;
                else if (alanAdi == QLatin1String("X2"))
                    c.BILGI_TXT2 = metin;
                else if (alanAdi == QLatin1String("X3"))
                    c.BILGI_TXT3 = metin;
                else if (alanAdi == QLatin1String("X4"))
                    c.BILGI_TXT4 = metin;
                else if (alanAdi == QLatin1String("I1"))
                    c.BILGI_INT1 = qMax(0, seviyeler().indexOf(metin));
            }
            // Rows are added section by section, in table order, with no filter on the change
            // flag.
            o.satirlar << c;
        }
    }
    return o;
}

// Runs the card dialog modally and returns its kod() once it closes.
QString PersonelKartGir(SessionContext& ctx, const QString& kod, int mode, QWidget* parent)
{
    TFormpersonSakla f(ctx, kod, mode, parent);
    RunModal(f);
    // After a save this is the saved code; otherwise it is whatever m_kod held when the dialog
    // closed.
    return f.kod();
}

} // namespace tornaly
