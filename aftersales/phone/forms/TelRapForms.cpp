/*
 * Qt dialogs for two kinds of phone report: a card and a filtered list for complaint reports, bar
 * and pie charts of complaint counts, and a card and a search list for service follow-up reports.
 * Each card loads one report into the QVariantMap m_r, copies it into the widgets, reads the
 * widgets back into the map and passes the map to the save functions of TelRap.h, which number new
 * reports and refuse stale versions. Each list keeps its last statement in m_sorgu and reopens it
 * after every edit, selecting the report just edited. The free functions EditTelRap, TelRapSec,
 * SikayetGrafikGoster, SelectSerTelRap and EditSerTelRap run these dialogs modally and return the
 * chosen or saved number. Handlers that touch the database are connected through Guarded, and the
 * refusals they throw travel up to it.
 */
#include "aftersales/phone/forms/TelRapForms.h"
#include "controls/Arayuz.h"
#include "controls/KayitGezgini.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "util/Utf8.h"

#include "accounts/cards/BrCari.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/ui/ListeModeli.h"
#include "export/TableExport.h"
#include "workshop/workorders/forms/IsEmri.h"

#include "connection/DialogRunner.h"
#include "connection/DonPara.h"
#include "personnel/PersonBr.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/forms/IEBr.h"
#include "sql/TutarAlanlari.h"

#include <QBarCategoryAxis>
#include <QHorizontalBarSeries>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <iterator>
#include <QApplication>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPieSeries>
#include <QPushButton>
#include <QSqlRecord>
#include <QTableView>
#include <QTime>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <memory>
#include <QVBoxLayout>

namespace tornaly::aftersales {

namespace {

using text::S;

// Sets the object name from a Latin-1 literal and returns the same pointer, so creating and naming
// a widget fit in one expression.
template <typename T> T* telAdli(T* w, const char* ad)
{
    w->setObjectName(QString::fromLatin1(ad));
    return w;
}

// Auto-default is switched off so that Enter pressed in an input field does not click this button.
QPushButton* telDugme(QWidget* p, const char* ad, const char* baslik)
{
    auto* b = telAdli(new QPushButton(S(baslik), p), ad);
    b->setAutoDefault(false);
    return b;
}

// A null or unreadable value blanks the edit through BosTarihSil instead of leaving the previous
// report's date on screen.
void tarihYaz(QDateEdit* e, const QVariant& v)
{
    const QDate d = Query::toDate(v);
    if (d.isValid())
        e->setDate(d);
    else
        workshop::BosTarihSil(e);
}

// A blank edit gives a null QVariant, so the column is stored empty. A date is stored as a
// QDateTime at midnight.
QVariant tarihOku(const QDateEdit* e)
{
    const QDate d = workshop::BosTarih(e);
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// "Aranan Tarih/Saat": the call's day and time; its lowest value shows blank
// and stands for no time.
QDateTimeEdit* tarihSaatEdit(QWidget* parent, const char* name)
{
    auto* e = new QDateTimeEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setDisplayFormat(S("dd.MM.yyyy HH:mm"));
    e->setCalendarPopup(true);
    // The minimum date-time also stands for "no time". The special value text shows it as a blank,
    // and the edit starts on it.
    e->setMinimumDateTime(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    e->setSpecialValueText(S(" "));
    e->setDateTime(e->minimumDateTime());
    return e;
}

void tarihSaatYaz(QDateTimeEdit* e, const QVariant& v)
{
    // A null or invalid value resets the edit to its minimum, so the field shows blank.
    const QDateTime t = Query::toDateTime(v);
    e->setDateTime(t.isValid() ? t : e->minimumDateTime());
}

QVariant tarihSaatOku(const QDateTimeEdit* e)
{
    // Only a value strictly above the minimum counts as a time. The minimum itself reads back as
    // null.
    return e->dateTime() > e->minimumDateTime() ? QVariant(e->dateTime()) : QVariant();
}

// Fills a code picker. The first item is blank with empty data, so a record without a code can
// show nothing. Each query row shows "code name" and keeps the trimmed code as the item data,
// which the cards' oku reads back through currentData. Column 0 of the query must be the code and
// column 1 the name.
void kodlar(QComboBox* c, const Db& db, const QString& sql)
{
    c->addItem(QString(), QString());
    Query q(db, sql);
    q.exec();
    while (q.next())
        c->addItem(q.value(0).toString().trimmed() + S(" ") + q.value(1).toString().trimmed(),
                   q.value(0).toString().trimmed());
}

// Selects an item by the stored code, trimmed first. The matching itself is left to
// KayitliKoduGoster.
void secimYaz(QComboBox* c, const QVariant& v) { KayitliKoduGoster(c, v.toString().trimmed()); }

} // namespace

// ---------------------------------------------------------------------------

TFormTelRap::TFormTelRap(SessionContext& ctx, double sno, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx)
{
    setObjectName(S("FormTelRap"));
    setWindowTitle(S("TELEFON ŞİKAYET RAPORU KAYIT"));
    const Db& db = ctx.Database1;
    // A number that is not positive, or a report that cannot be read, gives a fresh report from
    // TelRapYeni. That report carries no SNO, so saving it creates a new report. The argument of
    // value_or is evaluated in every case.
    m_r = sno > 0 ? TelRapOku(db, sno).value_or(TelRapYeni(db)) : TelRapYeni(db);
    auto* lay = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    // The text fields, each keyed by its TELRAP column. Each edit is named "Ed" followed by the
    // column name and is sized with KolonaSigdir against that column.
    const std::pair<const char*, const char*> metinler[] = {
        {"AD_SOYAD", "Adı Soyadı"}, {"TELNO", "Telefon No"}, {"ISEMRINO", "İş Emri No"},
        {"ARCG_ADSOY", "Aracı Getiren Kişinin Adı Soyadı"}, {"GOR_ADSAY", "Görüşülen Kişinin Adı Soyadı"},
        {"PLAKA_NO", "Plaka"}, {"MYIL", "Model Yılı"}, {"MUSTAKIP", "Müşteri Takip"}, {"ACIKLAMA", "Açıklama"}};
    int satir = 0;
    // The number is shown without decimals, or blank for a report not yet saved.
    auto* sno_ = new QLabel(m_r.value(S("SNO")).isNull() ? QString() : QString::number(m_r.value(S("SNO")).toDouble(), 'f', 0), this);
    g->addWidget(new QLabel(S("S.No"), this), satir, 0);
    g->addWidget(sno_, satir++, 1);
    for (const auto& [kolon, baslik] : metinler) {
        auto* e = telAdli(new QLineEdit(this), (std::string("Ed") + kolon).c_str());
        KolonaSigdir(e, db, S("TELRAP"), S(kolon));
        e->setText(m_r.value(S(kolon)).toString().trimmed());
        // oku walks this map to write every text field back under the same column key.
        m_alanlar.insert(S(kolon), e);
        // The label names the field the save's messages name ("Model Yılı").
        auto* etiket = new QLabel(S(baslik), this);
        etiket->setBuddy(e);
        g->addWidget(etiket, satir, 0);
        g->addWidget(e, satir++, 1);
    }
    CbPersonel = telAdli(new QComboBox(this), "CbPersonel");
    // Staff come from ISCIUSTA and are ordered by name with the dialect's Turkish ordering
    // expression. The model picker below is filled the same way from MODELKOD.
    kodlar(CbPersonel, db, S("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ") + db.dialect().turkishOrderExpr(S("ISCI_ADI")));
    secimYaz(CbPersonel, m_r.value(S("PERSON_KOD")));
    g->addWidget(new QLabel(S("Danışman Personel"), this), satir, 0);
    g->addWidget(CbPersonel, satir++, 1);
    CbModel = telAdli(new QComboBox(this), "CbModel");
    kodlar(CbModel, db, S("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY ") + db.dialect().turkishOrderExpr(S("MODEL_AD")));
    secimYaz(CbModel, m_r.value(S("MODEL_KOD")));
    g->addWidget(new QLabel(S("Model Kodu"), this), satir, 0);
    g->addWidget(CbModel, satir++, 1);
    // The closing date uses the date edit that can be left blank. The call time uses the date-time
    // edit whose minimum means "none".
    DtKapTrh = workshop::BosTarihEdit(this, "DtKapTrh");
    tarihYaz(DtKapTrh, m_r.value(S("IEKAPATRH")));
    g->addWidget(new QLabel(S("İş Emri Kapanma Tarihi"), this), satir, 0);
    g->addWidget(DtKapTrh, satir++, 1);
    DtAraTrh = tarihSaatEdit(this, "DtAraTrh");
    tarihSaatYaz(DtAraTrh, m_r.value(S("ARATRH")));
    g->addWidget(new QLabel(S("Aranan Tarih/Saat"), this), satir, 0);
    g->addWidget(DtAraTrh, satir++, 1);
    lay->addLayout(g);

    // Adds one flag checkbox named "Chk" followed by the column name. It is ticked only when the
    // stored value is exactly 1; null or any other value shows unticked. The box is registered in
    // m_bayraklar, and oku writes it back as 1 or 0.
    auto kutu = [this](const char* kolon, const char* baslik, QLayout* l) {
        auto* c = telAdli(new QCheckBox(S(baslik), this), (std::string("Chk") + kolon).c_str());
        c->setChecked(m_r.value(S(kolon)).toInt() == 1);
        m_bayraklar.insert(S(kolon), c);
        l->addWidget(c);
    };
    auto* genel = new QHBoxLayout;
    kutu("ULASILAMADI", "Ulaşılamadı", genel);
    kutu("SIKAYETCI", "Şikayetçi", genel);
    kutu("MTAKFACIL", "Müşteri Takip Formu Açıldı", genel);
    kutu("MTAKAPA", "Müşteri Takip Formu Kapatıldı", genel);
    lay->addLayout(genel);
    auto* alanlar = new QGroupBox(S("ŞİKAYET ALANLARI"), this);
    auto* al = new QGridLayout(alanlar);
    // The captions are matched to SikayetAlanlari by position. The loop runs over
    // SikayetAlanlari().size() and indexes this array with the same i, so both must list the same
    // areas in the same order.
    static const char* const alanBasliklari[] = {"İş ve Tamir Kalitesi", "Müşteriye Davranış", "Personel", "Fiyat",
                                                 "Randevu", "Zamanında Teslim", "Parça", "Müşteri Kabul ve Atölye Alanı",
                                                 "Garanti ve iyi niyet", "Diğer Departmanlar", "Ürün"};
    for (int i = 0; i < SikayetAlanlari().size(); ++i) {
        auto* h = new QHBoxLayout;
        kutu(SikayetAlanlari()[i].kolon, alanBasliklari[i], h);
        // Three areas per row. For example, the eleventh area (i = 10) lands at row 3, column 1.
        al->addLayout(h, i / 3, i % 3);
    }
    lay->addWidget(alanlar);
    auto* urun = new QGroupBox(S("ÜRÜN ŞİKAYETLERİ"), this);
    auto* ul = new QGridLayout(urun);
    // The product captions are matched by position to UrunSikayetleri in the same way as the
    // complaint areas.
    static const char* const urunBasliklari[] = {"Motor", "Şanzuman", "Elektrik", "Direksiyon", "Klima  (AC)",
                                                 "Aksesuar", "Ses", "Lastik", "Kaporta", "Boya"};
    for (int i = 0; i < UrunSikayetleri().size(); ++i) {
        auto* h = new QHBoxLayout;
        kutu(UrunSikayetleri()[i].kolon, urunBasliklari[i], h);
        // Five products per row. For example, i = 7 lands at row 1, column 2.
        ul->addLayout(h, i / 5, i % 5);
    }
    lay->addWidget(urun);
    auto* d = new QHBoxLayout;
    d->addStretch();
    BtnSakla = telDugme(this, "BtnSakla", "Sakla F2");
    BtnSakla->setShortcut(Qt::Key_F2);
    BtnVazgec = telDugme(this, "BtnVazgec", "Vazgeç F9");
    BtnVazgec->setShortcut(Qt::Key_F9);
    d->addWidget(BtnSakla);
    d->addWidget(BtnVazgec);
    lay->addLayout(d);
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormTelRap::BtnSaklaClick));
    connect(BtnVazgec, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    // Enter in the plate field fills the model and the model year from the vehicle record.
    connect(alan(S("PLAKA_NO")), &QLineEdit::returnPressed, this, Guarded(this, &TFormTelRap::PlakaReturn));
}

// Copies the widgets into m_r before a save. It throws before TelRapKaydet is reached when the
// model year is not a number.
void TFormTelRap::oku()
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        // Model year: an empty field is stored as null and "2015" as the integer 2015. Text such
        // as "20a5" is refused with kModelYiliYok, which BtnSaklaClick uses to put the cursor back
        // in this field.
        if (it.key() == QLatin1String("MYIL")) {
            bool ok = false;
            const int y = t.toInt(&ok);
            if (!t.isEmpty() && !ok)
                throw IslemReddi(kModelYiliYok, MsgIcon::Warning);
            m_r[it.key()] = t.isEmpty() ? QVariant() : QVariant(y);
        } else {
            // Every other text field is stored trimmed. An emptied field becomes an empty string,
            // not null.
            m_r[it.key()] = t;
        }
    }
    for (auto it = m_bayraklar.cbegin(); it != m_bayraklar.cend(); ++it)
        m_r[it.key()] = it.value()->isChecked() ? 1 : 0;
    // A blank picker item gives an empty string as the code.
    m_r[S("PERSON_KOD")] = CbPersonel->currentData();
    m_r[S("MODEL_KOD")] = CbModel->currentData();
    m_r[S("IEKAPATRH")] = tarihOku(DtKapTrh);
    m_r[S("ARATRH")] = tarihSaatOku(DtAraTrh);
}

// Looks up the vehicle by the trimmed plate, matched exactly. When no vehicle has that plate,
// nothing on the card changes.
void TFormTelRap::PlakaReturn()
{
    Query q(m_ctx.Database1, S("SELECT ARC_MODEL_KODU, ARC_MODEL_TRH FROM ARAC WHERE PLAKA = :P"));
    q.bind(S("P"), alan(S("PLAKA_NO"))->text().trimmed()).exec();
    if (!q.next())
        return;
    secimYaz(CbModel, q.value(0));
    // The vehicle's year replaces a typed one and fills an empty one.
    if (const int yil = q.value(1).toInt(); yil > 0)
        alan(S("MYIL"))->setText(QString::number(yil));
}

// oku must run first, because TelRapKaydet saves what m_r holds. A new report's number is read
// back from m_r's SNO by EditTelRap.
void TFormTelRap::BtnSaklaClick()
{
    try {
        oku();
        TelRapKaydet(m_ctx.Database1, m_r);
    } catch (const IslemReddi& e) {
        // The cursor goes to the field the refusal names.
        if (e.text() == kModelYiliYok)
            alan(S("MYIL"))->setFocus();
        else if (e.text() == kModelKoduYok)
            CbModel->setFocus();
        // The refusal is rethrown after the focus move, so the Guarded wrapper still receives it
        // and the dialog stays open. accept is reached only after a save that did not throw.
        throw;
    }
    accept();
}

// Opens the complaint card for sno, or for a new report when sno is not positive. It returns -1 on
// cancel, otherwise the saved report's SNO, so callers treat a value above 0 as "saved".
double EditTelRap(SessionContext& ctx, double sno, QWidget* parent)
{
    TFormTelRap f(ctx, sno, parent);
    if (RunModal(f) != QDialog::Accepted)
        return -1;
    return f.rapor().value(S("SNO")).toDouble();
}

// ---------------------------------------------------------------------------

TFormTelrpBr::TFormTelrpBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mode(mode)
{
    setObjectName(S("FormTelrpBr"));
    setWindowTitle(S("TELEFON RAPORLARI"));
    resize(1100, 600);
    EdAdSoyad = telAdli(new QLineEdit(this), "EdAdSoyad");
    DtAraBas = workshop::BosTarihEdit(this, "DtAraBas");
    DtAraSon = workshop::BosTarihEdit(this, "DtAraSon");
    DtKapBas = workshop::BosTarihEdit(this, "DtKapBas");
    DtKapSon = workshop::BosTarihEdit(this, "DtKapSon");
    ChkAcildi = telAdli(new QCheckBox(S("Müşteri Takip Formu Açıldı"), this), "ChkAcildi");
    ChkKapandi = telAdli(new QCheckBox(S("Müşteri Takip Formu Kapandı"), this), "ChkKapandi");
    CbSiralama = telAdli(new QComboBox(this), "CbSiralama");
    CbSiralama->addItems({S("S.No"), S("İ.E.No"), S("İ.E.K.Trh"), S("Ara.trh"), S("Ad Soyad"), S("Plaka")});
    BtnFiltrele = telDugme(this, "BtnFiltrele", "Filtrele");
    BtnYeni = telDugme(this, "BtnYeni", "&Yeni Kayıt");
    BtnDegistir = telDugme(this, "BtnDegistir", "&Değiştir");
    BtnSil = telDugme(this, "BtnSil", "Kayıt Si&l");
    BtnSec = telDugme(this, "BtnSec", "&Seç");
    auto* kapat = telDugme(this, "BtnKapat", "&Kapat");
    Grid = telAdli(new QTableView(this), "Grid");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblSayi = telAdli(new QLabel(this), "LblSayi");
    EdAraAd = telAdli(new QLineEdit(this), "EdAraAd");
    EdAraIe = telAdli(new QLineEdit(this), "EdAraIe");
    EdAraPlaka = telAdli(new QLineEdit(this), "EdAraPlaka");
    DtAraTarih = workshop::BosTarihEdit(this, "DtAraTarih");
    // The filter lets Up and Down in the date search move the grid before the date edit would step
    // its date.
    DtAraTarih->installEventFilter(this);
    auto* liste = new accounts::ListeModeli(this);
    m_model = liste;
    // SNO is declared as a number column for the list model.
    SetSayiAlanlari(*liste, {S("SNO")});
    m_model->setCaptions({S("S.No"), S("Adı Soyadı"), S("Telefon No"), S("İ.E.K.Trh"), S("Ara.trh"),
                          S("Aracı Getiren"), S("Görüşülen"), S("Plaka"), S("Model Yılı"), S("Model Kodu"),
                          S("İ.E.No"), S("Takip Açıldı"), S("Takip Kapandı")});
    // The follow-up flags read "Evet" (1) and "Hayır" (anything else).
    for (const char* bayrak : {"MTAKFACIL", "MTAKAPA"})
        liste->setKodBasligi(S(bayrak), [](const QVariant& v) { return v.toInt() == 1 ? S("Evet") : S("Hayır"); });
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    auto* f = new QGridLayout;
    f->addWidget(new QLabel(S("Ad Soyad"), this), 0, 0);
    f->addWidget(EdAdSoyad, 0, 1);
    f->addWidget(new QLabel(S("Aranan Tarih Aralığı"), this), 0, 2);
    f->addWidget(DtAraBas, 0, 3);
    f->addWidget(DtAraSon, 0, 4);
    f->addWidget(new QLabel(S("İ.E.K.Tarih Aralığı"), this), 1, 2);
    f->addWidget(DtKapBas, 1, 3);
    f->addWidget(DtKapSon, 1, 4);
    f->addWidget(ChkAcildi, 0, 5);
    f->addWidget(ChkKapandi, 1, 5);
    f->addWidget(new QLabel(S("Sıralama Değiş"), this), 0, 6);
    f->addWidget(CbSiralama, 0, 7);
    f->addWidget(BtnFiltrele, 1, 7);
    auto* hizli = new QHBoxLayout;
    const std::pair<const char*, QWidget*> alanlar[] = {{"Aranan &Ad Soyad", EdAraAd}, {"Aranan I.E. &No", EdAraIe},
                                                        {"Aranan &Plaka", EdAraPlaka}, {"Aranan &Tarih", DtAraTarih}};
    for (const auto& [baslik, alan] : alanlar) {
        auto* l = new QLabel(S(baslik), this);
        l->setBuddy(alan);
        hizli->addWidget(l);
        hizli->addWidget(alan);
    }
    f->addLayout(hizli, 2, 0, 1, 8);
    auto* d = new QHBoxLayout;
    d->addWidget(LblSayi);
    d->addStretch();
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil, BtnSec, kapat})
        d->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addWidget(Grid, 1);
    lay->addLayout(d);
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded(this, &TFormTelrpBr::BtnFiltreleClick));
    // Changing the sort order reruns the filter at once.
    connect(CbSiralama, &QComboBox::currentIndexChanged, this, Guarded([this] { BtnFiltreleClick(); }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormTelrpBr::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormTelrpBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormTelrpBr::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, &QDialog::accept);  // unguarded: ui only
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject);   // unguarded: ui only
    for (QPushButton* b : {BtnFiltrele, BtnYeni, BtnDegistir, BtnSil, BtnSec, kapat})
        b->setAutoDefault(false); // Enter in a search field searches
    EnterIleCiftTikla(Grid);
    // In the choosing modes a double-click ends the dialog with the current row. Otherwise it
    // opens that report's card.
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this, mode] {
                if (mode == 1 || mode == 2)
                    accept();
                else
                    BtnDegistirClick();
            }));
    BtnSec->setVisible(mode == 1 || mode == 2 || mode == 5);
    BtnSec->setEnabled(mode != 5);
    BtnYeni->setEnabled(mode != 2);
    // The call-date range starts seven days before the server's today and has no end. The first
    // filter runs before the dialog is shown.
    DtAraBas->setDate(ServerToday(ctx.Database1).addDays(-7));
    BtnFiltreleClick();
}

int TFormTelrpBr::rowCount() const { return m_model->rowCount(); }

// Returns -1 when no row is current. Callers test for a value above 0 before using it.
double TFormTelrpBr::currentSno() const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? m_model->record(i.row()).value(S("SNO")).toDouble() : -1;
}

// Returns an empty string when no row is current.
QString TFormTelrpBr::current(const QString& kolon) const
{
    const QModelIndex i = Grid->currentIndex();
    return i.isValid() ? m_model->record(i.row()).value(kolon).toString() : QString();
}

// Reopens the stored statement and fetches every row, because the row count, the search and the
// selection below all need the full list. It then selects the row whose SNO equals gidilecek, or
// the first row. For example, with SNOs 12, 15 and 20, gidilecek 15 selects row 1, and gidilecek
// 99 or 0 selects row 0.
void TFormTelrpBr::ac(double gidilecek)
{
    m_model->setStatement(m_ctx.Database1, m_sorgu.sql, m_sorgu.binds);
    m_model->open();
    m_model->fetchAll();
    LblSayi->setText(S("Listedeki Kayıt Sayısı : ") + FormatMoney(m_model->rowCount(), S("#,#")));
    Grid->resizeColumnsToContents();
    int row = m_model->rowCount() ? 0 : -1;
    for (int r = 0; gidilecek > 0 && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(S("SNO")).toDouble() == gidilecek)
            row = r;
    if (row >= 0)
        Grid->setCurrentIndex(m_model->index(row, 0));
    // Change stays off in mode 2 and while the list is empty.
    BtnDegistir->setEnabled(m_mode != 2 && m_model->rowCount() > 0);
}

void TFormTelrpBr::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The cursor starts in the work-order quick search.
    EdAraIe->setFocus();
}

bool TFormTelrpBr::event(QEvent* e)
{
    // Each time the window is activated, once a filter has run, the list is reloaded and stays on
    // the current report, so changes made in other windows appear. The reload runs through Guard
    // because event() is not a connected slot.
    if (e->type() == QEvent::WindowActivate && !m_sorgu.sql.isEmpty())
        Guard([this] { ac(currentSno()); });
    return QDialog::event(e);
}

// Quick search over the rows already loaded. The date field matches the call date's day. A text
// field matches rows whose column begins with the typed text, with both sides passed through the
// same Dialect::turkishUpper. For example, "34ab" finds plate "34AB123". The first match in the
// grid's current row order is selected. It returns false for an empty input, a column missing from
// the statement (columnOf gives -1) or no match.
bool TFormTelrpBr::hizliAra(QWidget* alan)
{
    QString kolon;
    QString metin;
    QDate gun;
    if (alan == DtAraTarih) {
        gun = workshop::BosTarih(DtAraTarih);
        if (!gun.isValid())
            return false;
    } else {
        kolon = alan == EdAraAd ? S("AD_SOYAD") : alan == EdAraIe ? S("ISEMRINO") : S("PLAKA_NO");
        metin = Dialect::turkishUpper(qobject_cast<QLineEdit*>(alan)->text().trimmed());
        if (metin.isEmpty())
            return false;
    }
    const int c = m_model->columnOf(gun.isValid() ? S("ARATRH") : kolon);
    for (int r = 0; c >= 0 && r < m_model->rowCount(); ++r) {
        const QVariant v = m_model->data(m_model->index(r, c), Qt::EditRole);
        const bool bulundu = gun.isValid() ? Query::toDate(v) == gun
                                           : Dialect::turkishUpper(v.toString()).startsWith(metin);
        if (bulundu) {
            Grid->setCurrentIndex(m_model->index(r, 0));
            return true;
        }
    }
    return false;
}

// Finds which quick-search field owns the focus. isAncestorOf also catches the inner widgets of
// the date edit.
void TFormTelrpBr::keyPressEvent(QKeyEvent* e)
{
    QWidget* w = focusWidget();
    QWidget* alan = nullptr;
    for (QWidget* a : std::initializer_list<QWidget*>{EdAraAd, EdAraIe, EdAraPlaka, DtAraTarih})
        if (w && (w == a || a->isAncestorOf(w)))
            alan = a;
    // Insert without modifiers opens a new report from anywhere in the dialog, but only where
    // "Yeni Kayıt" is enabled.
    if (e->key() == Qt::Key_Insert && e->modifiers() == Qt::NoModifier && BtnYeni->isEnabled()) {
        BtnYeni->click();
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Enter in a quick-search field searches and is consumed, so it never reaches QDialog's
    // default handling. A miss beeps.
    if (alan && enter) {
        if (!hizliAra(alan))
            QApplication::beep();
        return;
    }
    // Up and Down from a search field move the grid selection. With an empty list the key falls
    // through to the default handling.
    if (alan && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && satirKaydir(e->key() == Qt::Key_Down ? 1 : -1))
        return;
    QDialog::keyPressEvent(e);
}

// Moves the current row by yon, clamped to the list. With no current row, Down gives row 0 (-1 +
// 1) and Up is clamped to 0. With 5 rows, Down on row 4 stays on row 4. It returns false only for
// an empty list, so the caller lets the key through.
bool TFormTelrpBr::satirKaydir(int yon)
{
    if (!m_model->rowCount())
        return false;
    const int r = qBound(0, Grid->currentIndex().row() + yon, m_model->rowCount() - 1);
    Grid->setCurrentIndex(m_model->index(r, 0));
    return true;
}

// Catches Up and Down without modifiers before the date edit steps its date. With modifiers, or
// with an empty list, the keys still reach the edit.
bool TFormTelrpBr::eventFilter(QObject* o, QEvent* e)
{
    if (o == DtAraTarih && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) && k->modifiers() == Qt::NoModifier &&
            satirKaydir(k->key() == Qt::Key_Down ? 1 : -1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// Builds the filter from the widgets, keeps the statement for later reloads and opens it on the
// first row. The sort index follows the combo items, which are in the order listed by
// TelRapFiltre::siralama.
void TFormTelrpBr::BtnFiltreleClick()
{
    TelRapFiltre f;
    f.adSoyad = EdAdSoyad->text();
    f.araBas = workshop::BosTarih(DtAraBas);
    f.araSon = workshop::BosTarih(DtAraSon);
    f.kapBas = workshop::BosTarih(DtKapBas);
    f.kapSon = workshop::BosTarih(DtKapSon);
    f.takipAcildi = ChkAcildi->isChecked();
    f.takipKapandi = ChkKapandi->isChecked();
    f.siralama = CbSiralama->currentIndex();
    m_sorgu = TelRapListeSql(m_ctx.Database1, f);
    ac();
}

void TFormTelrpBr::BtnYeniClick()
{
    // -1 opens the card on a new report. After a save the list reopens on the new number.
    const double no = EditTelRap(m_ctx, -1, this);
    if (no > 0)
        ac(no);
}

void TFormTelrpBr::BtnDegistirClick()
{
    const double no = currentSno();
    // The list reloads only when the card was saved.
    if (no > 0 && EditTelRap(m_ctx, no, this) > 0)
        ac(no);
}

void TFormTelrpBr::BtnSilClick()
{
    const double no = currentSno();
    // Only a "Yes" answer deletes. "No" and "Cancel" leave the report.
    if (no <= 0 || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    TelRapSil(m_ctx.Database1, no);
    ac();
}

// For callers that do not need the chosen report's data.
void TelRapSec(SessionContext& ctx, int mode, QWidget* parent)
{
    workshop::TypeIsEmri rec;
    TelRapSec(ctx, mode, rec, parent);
}

// A cancel, or an accept with no current row, clears IsEmriNo to mean "none chosen". On success
// CariKod is cleared because this list does not carry it.
void TelRapSec(SessionContext& ctx, int mode, workshop::TypeIsEmri& rec, QWidget* parent)
{
    TFormTelrpBr f(ctx, mode, parent);
    if (RunModal(f) != QDialog::Accepted || f.currentSno() <= 0) {
        rec.IsEmriNo.clear();
        return;
    }
    rec.IsEmriNo = f.current(S("ISEMRINO")).trimmed();
    rec.CariKod.clear();
    rec.PlakaNo = f.current(S("PLAKA_NO")).trimmed();
}

// ---------------------------------------------------------------------------

TFormSikayetGrafik::TFormSikayetGrafik(SessionContext& ctx, Tur tur, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_tur(tur)
{
    // The window titles are indexed by the Tur value, so their order must follow the enum's.
    static const char* const basliklar[] = {"Şikayetlerin Dağılımı", "Ürün Şikayetleri Dağılımı",
                                            "Şikayetlerin Araç Tipleri Bazında Dağılımı",
                                            "Şikayetlerin Model Yılı Bazında Dağılımı",
                                            "Şikayetlerin Araç Tipleri Bazında Dağılımı"};
    setObjectName(S("FormSikayetGrafik"));
    setWindowTitle(S(basliklar[tur]));
    resize(900, 560);
    DtBas = workshop::BosTarihEdit(this, "DtBas");
    DtSon = workshop::BosTarihEdit(this, "DtSon");
    const QDate bugun = ServerToday(ctx.Database1);
    // The chart covers the last 365 days up to the server's today. It is drawn once before the
    // dialog opens.
    DtBas->setDate(bugun.addDays(-365));
    DtSon->setDate(bugun);
    BtnDegistir = telDugme(this, "BtnDegistir", "Değiştir");
    auto* kapat = telDugme(this, "BtnKapat", "&Kapat");
    Grafik = new QChartView(this);
    Grafik->setObjectName(S("Grafik"));
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(S("Aranan Tarih Aralığı"), this));
    ust->addWidget(DtBas);
    ust->addWidget(DtSon);
    ust->addWidget(BtnDegistir);
    ust->addStretch();
    ust->addWidget(kapat);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(ust);
    lay->addWidget(Grafik, 1);
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormSikayetGrafik::BtnDegistirClick));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    BtnDegistirClick();
}

// Counts on a whole-number scale.
static void sayimEkseni(QValueAxis* y, const QBarSet* a, const QBarSet* b = nullptr)
{
    double enBuyuk = 0;
    for (const QBarSet* set : {a, b})
        for (int i = 0; set && i < set->count(); ++i)
            enBuyuk = std::max(enBuyuk, set->at(i));
    y->setLabelFormat(QStringLiteral("%d"));
    if (enBuyuk <= 10) {
        const int ust = std::max(1, int(std::ceil(enBuyuk)));
        y->setRange(0, ust);
        y->setTickCount(ust + 1);
    } else {
        y->setRange(0, enBuyuk);
        y->applyNiceNumbers();
    }
}

// Rebuilds the whole chart for the current date range and swaps it into the view. m_degerler is
// refilled with the values drawn. For the pie and the single bar charts only the first count of
// each entry is set and the second stays 0.
void TFormSikayetGrafik::BtnDegistirClick()
{
    const Db& db = m_ctx.Database1;
    const QDate bas = workshop::BosTarih(DtBas), son = workshop::BosTarih(DtSon);
    m_degerler.clear();
    auto* chart = new QChart;
    if (m_tur == Oran) {
        chart->setTitle(S("Şikayet Oranı"));
        auto* pie = new QPieSeries;
        for (const auto& [ad, n] : SikayetOrani(db, bas, son)) {
            pie->append(ad, n);
            m_degerler << MemnunSikayetci{ad, n, 0};
        }
        chart->addSeries(pie);
    } else if (m_tur == Dagilim || m_tur == Urun) {
        auto* set = new QBarSet(S("Toplamı"));
        QStringList etiketler;
        // SikayetDagilimi or UrunSikayetDagilimi, chosen by the chart type. Each pair gives one
        // bar and its category label, in the order returned.
        for (const auto& [ad, n] : m_tur == Dagilim ? SikayetDagilimi(db, bas, son) : UrunSikayetDagilimi(db, bas, son)) {
            *set << n;
            etiketler << ad;
            m_degerler << MemnunSikayetci{ad, n, 0};
        }
        // The complaint areas' long names read along bars laid sideways.
        auto* bars = new QHorizontalBarSeries;
        bars->append(set);
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(etiketler);
        x->setReverse(true); // the first area on top
        chart->addAxis(x, Qt::AlignLeft);
        bars->attachAxis(x);
        auto* y = new QValueAxis;
        y->setTitleText(S("Toplamı"));
        chart->addAxis(y, Qt::AlignBottom);
        bars->attachAxis(y);
        sayimEkseni(y, set);
    } else {
        // The model-year or per-model counts give two bar sets side by side, satisfied and
        // complaining, with one category per key.
        m_degerler = m_tur == ModelYili ? ModelYilinaGore(db, bas, son) : ModeleGore(db, bas, son);
        auto* memnun = new QBarSet(S("Memnun"));
        auto* sikayetci = new QBarSet(S("Şikayetçi"));
        QStringList etiketler;
        for (const MemnunSikayetci& m : std::as_const(m_degerler)) {
            *memnun << m.memnun;
            *sikayetci << m.sikayetci;
            etiketler << m.anahtar;
        }
        auto* bars = new QBarSeries;
        bars->append(memnun);
        bars->append(sikayetci);
        chart->addSeries(bars);
        auto* x = new QBarCategoryAxis;
        x->append(etiketler);
        chart->addAxis(x, Qt::AlignBottom);
        bars->attachAxis(x);
        auto* y = new QValueAxis;
        chart->addAxis(y, Qt::AlignLeft);
        bars->attachAxis(y);
        sayimEkseni(y, memnun, sikayetci);
    }
    // setChart releases the previous chart to the caller, so it is deleted here after the swap.
    // Deleting it first would leave the view on a freed chart.
    QChart* eski = Grafik->chart();
    Grafik->setChart(chart);
    delete eski;
}

// Each chart type opens its own subclass of TFormSikayetGrafik, modally.
void SikayetGrafikGoster(SessionContext& ctx, TFormSikayetGrafik::Tur tur, QWidget* parent)
{
    std::unique_ptr<TFormSikayetGrafik> f;
    switch (tur) {
    case TFormSikayetGrafik::Dagilim: f = std::make_unique<TFormDigSikayetDag>(ctx, parent); break;
    case TFormSikayetGrafik::Urun: f = std::make_unique<TFormIsUrun>(ctx, parent); break;
    case TFormSikayetGrafik::Oran: f = std::make_unique<TFormIsDagSikayet>(ctx, parent); break;
    case TFormSikayetGrafik::ModelYili: f = std::make_unique<TFormIsMYil>(ctx, parent); break;
    case TFormSikayetGrafik::Model: f = std::make_unique<TFormIsModel>(ctx, parent); break;
    }
    RunModal(*f);
}

// ---------------------------------------------------------------------------

TFormSerTelRapVarnek::TFormSerTelRapVarnek(SessionContext& ctx, int rapNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(S("FormSerTelRapVarnek"));
    setWindowTitle(S("Servis Telefon Raporu"));
    if (rapNo <= 0) {
        // rapNo 0 or below starts a new report from SerTelRapYeni, with today's call date and the
        // user's staff code.
        m_r = SerTelRapYeni(ctx.Database1, ctx);
    } else if (const auto r = SerTelRapOku(ctx.Database1, rapNo)) {
        m_r = *r;
    } else {
        // A number that cannot be found: a beep, and the card stays on no
        // report rather than starting a new one.
        m_yok = true;
        QApplication::beep();
    }
    auto* lay = new QVBoxLayout(this);
    LblBilgi = telAdli(new QLabel(this), "LblBilgi");
    lay->addWidget(LblBilgi);
    auto* f = new QFormLayout;
    // One picker per question: blank, "Evet" or "Hayır", with data "", "E" or "H". activated fires
    // only on user choice, so goster's own selections do not mark the card as edited.
    for (const SerTelRapSoru& s : SerTelRapSorulari()) {
        auto* c = telAdli(new QComboBox(this), s.kolon);
        c->addItem(QString(), QString());
        c->addItem(S("Evet"), S("E"));
        c->addItem(S("Hayır"), S("H"));
        m_sorular.insert(S(s.kolon), c);
        connect(c, &QComboBox::activated, this, Guarded([this] { degisti(true); }));
        f->addRow(S(s.soru), c);
    }
    CbSonuc = telAdli(new QComboBox(this), "CbSonuc");
    CbSonuc->addItem(QString(), QString());
    // The call-result picker starts blank. Its letters and names come from AramaSonucHarfleri and
    // AramaSonucAdi.
    for (const QString& h : AramaSonucHarfleri())
        CbSonuc->addItem(AramaSonucAdi(h), h);
    connect(CbSonuc, &QComboBox::activated, this, Guarded([this] { degisti(true); }));
    f->addRow(S("ARAMA SONUCU"), CbSonuc);
    EdAciklama = telAdli(new QLineEdit(this), "EdAciklama");
    EdAciklama->setMaxLength(232);
    // textEdited, unlike textChanged, fires only for the user's typing, so filling the field from
    // m_r does not start editing.
    connect(EdAciklama, &QLineEdit::textEdited, this, Guarded([this] { degisti(true); }));
    f->addRow(S("Açıklama"), EdAciklama);
    lay->addLayout(f);
    auto* d = new QHBoxLayout;
    BtnSec1 = telDugme(this, "BtnSec1", "Sec &1");
    BtnSec2 = telDugme(this, "BtnSec2", "Sec &2");
    BtnSakla = telDugme(this, "BtnSakla", "Sakla");
    BtnVazgec = telDugme(this, "BtnVazgec", "Vazgeç");
    BtnKapat = telDugme(this, "BtnKapat", "Kapat");
    BtnSec = telDugme(this, "BtnSec", "&Sec");
    BtnIsEmri = telDugme(this, "BtnIsEmri", "İş Emrini Göster");
    BtnCari = telDugme(this, "BtnCari", "Cari Kartı Göster");
    BtnIlk = GezginDugmesi(this, "BtnIlk", S("|<"), S("İlk"));
    BtnOnceki = GezginDugmesi(this, "BtnOnceki", S("<"), S("Önceki"));
    BtnSonraki = GezginDugmesi(this, "BtnSonraki", S(">"), S("Sonraki"));
    BtnSon = GezginDugmesi(this, "BtnSon", S(">|"), S("Son"));
    BtnDuzenle = GezginDugmesi(this, "BtnDuzenle", S("✎"), S("Düzenle"));
    auto* ust = new QHBoxLayout;
    for (QPushButton* b : {BtnIlk, BtnOnceki, BtnSonraki, BtnSon, BtnDuzenle, BtnSec, BtnIsEmri, BtnCari})
        ust->addWidget(b);
    const std::pair<QPushButton*, SerTelRapYon> yonler[] = {{BtnIlk, SerTelRapYon::Ilk},
                                                            {BtnOnceki, SerTelRapYon::Onceki},
                                                            {BtnSonraki, SerTelRapYon::Sonraki},
                                                            {BtnSon, SerTelRapYon::Son}};
    // Each navigator button asks SerTelRapKomsu for the neighbouring report of the current RAP_NO.
    // It does nothing while the card is being edited. When no neighbour exists, raporaGit gets 0
    // and beeps.
    for (const auto& [b, yon] : yonler)
        connect(b, &QPushButton::clicked, this, Guarded([this, yon] {
                    if (duzenleniyor())
                        return;
                    raporaGit(SerTelRapKomsu(m_ctx.Database1, m_r.value(S("RAP_NO")).toInt(), yon));
                }));
    ust->addStretch();
    // The navigator row goes above the information label.
    lay->insertLayout(0, ust);
    for (QPushButton* b : {BtnSec1, BtnSec2, BtnSakla, BtnVazgec, BtnKapat})
        d->addWidget(b);
    lay->addLayout(d);
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapVarnek::BtnSecClick));
    // The work-order and account cards open only when the report holds a work order or an account
    // code.
    connect(BtnIsEmri, &QPushButton::clicked, this, Guarded([this] {
                const QString ie = m_r.value(S("ISEMRI_NO")).toString().trimmed();
                if (!ie.isEmpty())
                    workshop::IsemriKartAc(m_ctx, ie, this);
            }));
    connect(BtnCari, &QPushButton::clicked, this, Guarded([this] {
                const QString kod = m_r.value(S("CARI_KOD")).toString().trimmed();
                if (!kod.isEmpty())
                    accounts::CariKartAc(m_ctx, kod, 0, this);
            }));
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapVarnek::BtnSaklaClick));
    connect(BtnSec2, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapVarnek::BtnSec2Click));
    connect(BtnSec1, &QPushButton::clicked, this, Guarded([this] {
                TDonPara p;
                // An empty code means the staff picker was cancelled, and the card is left as it
                // was.
                PersonelSec(m_ctx, 1, p, this);
                if (!p.KodStr.isEmpty()) {
                    oku(); // the answers and remark typed so far stay on the card
                    m_r[S("PER_KOD")] = p.KodStr;
                    degisti(true);
                    goster();
                }
            }));
    // A report not yet saved is dropped and the card closes through QDialog::reject directly,
    // skipping this class's reject and its editing check. A stored report is read again from the
    // database and the card returns to browsing. If the report is gone, the card keeps the copy it
    // holds.
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded([this] {
                const int no = m_r.value(S("RAP_NO")).toInt();
                if (no <= 0) { // a new report cancelled: nothing is kept and the card closes
                    m_degisti = false;
                    QDialog::reject();
                    return;
                }
                degisti(false);
                m_r = SerTelRapOku(m_ctx.Database1, no).value_or(m_r);
                goster();
            }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded([this] { degisti(true); }));
    // The card opens browsing, with its buttons set for the report loaded.
    degisti(false);
    goster();
}

// Records whether the card is edited and sets every button for the new state. Each navigator check
// is one SerTelRapKomsu query. For example, browsing report 7 with 3, 7 and 9 stored enables all
// four buttons, while on report 9 "Sonraki" and "Son" go off.
void TFormSerTelRapVarnek::degisti(bool d)
{
    m_degisti = d;
    // A new report is entered from the start: it is saved or cancelled.
    const bool yeni = m_r.value(S("RAP_NO")).toInt() <= 0;
    const bool duzenleme = duzenleniyor();
    // Browsing: the navigator, "Kapat" and "&Sec"; editing: the pickers,
    // "Sakla" and "Vazgeç". An untouched new report still reaches the list:
    // "Vazgeç" closes it, so the list is the only way to the stored reports.
    BtnDuzenle->setEnabled(!duzenleme && !m_yok);
    // The navigator moves only while browsing, and only where a report lies.
    const int no = m_yok ? 0 : m_r.value(S("RAP_NO")).toInt();
    const Db& db = m_ctx.Database1;
    // On no report the first and the last lead to the stored ones.
    const bool herhangi = !duzenleme && m_yok && SerTelRapKomsu(db, 0, SerTelRapYon::Ilk) > 0;
    const bool onde = !duzenleme && !m_yok && SerTelRapKomsu(db, no, SerTelRapYon::Onceki) > 0;
    const bool arkada = !duzenleme && !m_yok && SerTelRapKomsu(db, no, SerTelRapYon::Sonraki) > 0;
    BtnIlk->setEnabled(onde || herhangi);
    BtnOnceki->setEnabled(onde);
    BtnSonraki->setEnabled(arkada);
    BtnSon->setEnabled(arkada || herhangi);
    BtnKapat->setEnabled(!duzenleme);
    // "&Sec" is open while browsing, and also on a new report the user has not yet touched.
    BtnSec->setEnabled(!duzenleme || (yeni && !d));
    for (QPushButton* b : {BtnSec1, BtnSec2, BtnSakla, BtnVazgec})
        b->setEnabled(duzenleme);
    // On no report there is nothing to answer.
    for (QComboBox* c : m_sorular)
        c->setEnabled(!m_yok);
    CbSonuc->setEnabled(!m_yok);
    EdAciklama->setEnabled(!m_yok);
}

// Moves the card to a stored report. A 0 or an unreadable number beeps and leaves the card as it
// was. On success the card leaves the "no report" state and drops the call-list id, so a later
// save no longer writes to a call-list row.
bool TFormSerTelRapVarnek::raporaGit(int rapNo)
{
    const auto r = rapNo > 0 ? SerTelRapOku(m_ctx.Database1, rapNo) : std::nullopt;
    if (!r) {
        QApplication::beep();
        return false;
    }
    m_r = *r;
    m_yok = false;
    m_aramaId = QVariant();
    degisti(false);
    goster();
    return true;
}

void TFormSerTelRapVarnek::BtnSecClick()
{
    workshop::TypeIsEmri rec;
    // Opens the search list in mode 2, which allows choosing only. A cancel there sets RapNo to
    // -1, so nothing moves.
    SelectSerTelRap(m_ctx, 2, rec, this);
    if (rec.RapNo > 0)
        raporaGit(rec.RapNo);
}

// Writes m_r to the widgets and to the information label. The model name is looked up in MODEL by
// MODEL_KOD each time the card is shown. A missing arrival date shows blank.
void TFormSerTelRapVarnek::goster()
{
    for (auto it = m_sorular.cbegin(); it != m_sorular.cend(); ++it)
        secimYaz(it.value(), m_r.value(it.key()));
    secimYaz(CbSonuc, m_r.value(S("ARC_10")));
    EdAciklama->setText(m_r.value(S("ACIKLAMA")).toString());
    const QDate gelis = Query::toDate(m_r.value(S("GELIS_TRH")));
    LblBilgi->setText(S("İş Emri: ") + m_r.value(S("ISEMRI_NO")).toString() + S("   Geliş Tarihi: ") +
                      (gelis.isValid() ? gelis.toString(S("dd.MM.yyyy")) : QString()) + S("   Müşteri: ") +
                      m_r.value(S("CARI_KOD")).toString() + S(" ") + m_r.value(S("CARI_AD")).toString() +
                      S("   Plaka: ") + m_r.value(S("PLAKA_NO")).toString() + S("   Model: ") +
                      SqlLookup(m_ctx.Database1, S("SELECT ARC_MODEL_ADI FROM MODEL WHERE ARC_MODEL_KODU = :K"),
                                m_r.value(S("MODEL_KOD")).toString())
                          .toString() +
                      S("   Personel: ") + m_r.value(S("PER_KOD")).toString() +
                      // The numbers to call and the vehicle, as the report holds them.
                      S("\nTelefon: ") + m_r.value(S("TELEFON")).toString() + S("   Gsm: ") +
                      m_r.value(S("GSM")).toString() + S("   Şase No: ") + m_r.value(S("SASE_NO")).toString() +
                      S("   Model Yılı: ") + m_r.value(S("MODEL_YIL")).toString() + S("   Arama Tarihi: ") +
                      DisplayText(m_r.value(S("ARAMA_TRH"))));
}

// A question left blank is stored as null, and an answered one as "E" or "H". The call result is
// stored in ARC_10, as an empty string when nothing is chosen. The remark is stored trimmed.
void TFormSerTelRapVarnek::oku()
{
    for (auto it = m_sorular.cbegin(); it != m_sorular.cend(); ++it)
        m_r[it.key()] = it.value()->currentData().toString().isEmpty() ? QVariant() : it.value()->currentData();
    m_r[S("ARC_10")] = CbSonuc->currentData();
    m_r[S("ACIKLAMA")] = EdAciklama->text().trimmed();
}

// For a new report, a work order that already has a survey is not taken twice. The card shows
// kRaporVar and switches to the stored report, browsing. Otherwise the typed answers are kept, the
// work order's and customer's data are merged in, and the card is editing.
void TFormSerTelRapVarnek::isEmriSec(const QString& isEmriNo)
{
    const bool yeni = m_r.value(S("RAP_NO")).toInt() <= 0;
    const int var = SerTelRapNo(m_ctx.Database1, isEmriNo);
    if (yeni && var > 0) {
        ShowError(kRaporVar);
        m_r = SerTelRapOku(m_ctx.Database1, var).value_or(m_r);
        degisti(false);
        goster();
        return;
    }
    oku();
    SerTelRapIsEmriAl(m_ctx.Database1, m_r, isEmriNo);
    degisti(true);
    goster();
}

void TFormSerTelRapVarnek::BtnSec2Click()
{
    // An empty number means the work-order picker was cancelled.
    const QString ie = workshop::IsemriSec(m_ctx, 1, QString(), this).IsEmriNo;
    if (!ie.isEmpty())
        isEmriSec(ie);
}

void TFormSerTelRapVarnek::BtnSaklaClick()
{
    oku();
    // When no call result is chosen, the cursor moves to it before the save. Whether the save goes
    // on is SerTelRapKaydet's own check.
    if (CbSonuc->currentData().toString().isEmpty())
        CbSonuc->setFocus();
    // A refusal throws here, so the lines below are skipped and the card stays editing with its
    // values. m_secrapno is what EditSerTelRap returns to its caller.
    m_secrapno = SerTelRapKaydet(m_ctx.Database1, m_r, m_aramaId);
    degisti(false);
    goster();
}

// Escape and "Kapat" are refused while editing, so changes are neither lost nor saved by closing.
void TFormSerTelRapVarnek::reject()
{
    if (duzenleniyor()) {
        ShowError(S("Değişikliği Saklayın yada İptal edin!"));
        return;
    }
    QDialog::reject();
}

// ---------------------------------------------------------------------------

TFormSerTelRapBr::TFormSerTelRapBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_mode(mode)
{
    setObjectName(S("FormSerTelRapBr"));
    setWindowTitle(S("SERVİS TELEFON RAPORLARI ARAMA"));
    resize(1150, 600);
    EdIsEmri = telAdli(new QLineEdit(this), "EdIsEmri");
    EdCari = telAdli(new QLineEdit(this), "EdCari");
    EdPlaka = telAdli(new QLineEdit(this), "EdPlaka");
    DtBas = workshop::BosTarihEdit(this, "DtBas");
    DtSon = workshop::BosTarihEdit(this, "DtSon");
    BtnCariSec = telDugme(this, "BtnCariSec", "&Cari Seç");
    BtnYeni = telDugme(this, "BtnYeni", "&Yeni Kayıt");
    BtnDegistir = telDugme(this, "BtnDegistir", "&Değiştir");
    BtnSil = telDugme(this, "BtnSil", "Kayıt Si&l");
    BtnExcel = telDugme(this, "BtnExcel", "&Excel");
    BtnSec = telDugme(this, "BtnSec", "&Seç");
    BtnKapat = telDugme(this, "BtnKapat", "&Kapat");
    for (QPushButton* b : {BtnCariSec, BtnYeni, BtnDegistir, BtnSil, BtnExcel, BtnSec, BtnKapat})
        b->setAutoDefault(false); // Enter belongs to the search fields
    Grid = telAdli(new QTableView(this), "Grid");
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    LblSayi = telAdli(new QLabel(this), "LblSayi");
    // The captions are in the statement's column order. ac later moves the columns on screen.
    m_model = new BoundQueryModel(this);
    m_model->setCaptions({S("Rapor No"), S("Cari Kod"), S("Cari Adı"), S("Telefon"), S("Şase No"), S("Plaka"),
                          S("Model"), S("Model Yılı"), S("İş Emri No"), S("Geliş Tarihi"), S("Arama Tarihi"),
                          S("Personel Kodu"), S("Arama Sonucu"), S("Personel Adı")});
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);

    // A caption's Alt letter puts the cursor in its field; the account code's
    // Alt+C stays with "&Cari Seç".
    auto* f = new QGridLayout;
    const auto etiket = [this](const char* metin, QWidget* alan) {
        auto* l = new QLabel(S(metin), this);
        l->setBuddy(alan);
        return l;
    };
    f->addWidget(etiket("Aranan I.E. &No", EdIsEmri), 0, 0);
    f->addWidget(EdIsEmri, 0, 1);
    f->addWidget(new QLabel(S("Aranan &Cari Kod"), this), 0, 2);
    f->addWidget(EdCari, 0, 3);
    f->addWidget(BtnCariSec, 0, 4);
    f->addWidget(etiket("Aranan &Plaka", EdPlaka), 1, 0);
    f->addWidget(EdPlaka, 1, 1);
    f->addWidget(etiket("Aranan &Tarih", DtBas), 1, 2);
    auto* tarih = new QHBoxLayout;
    tarih->addWidget(DtBas);
    tarih->addWidget(DtSon);
    f->addLayout(tarih, 1, 3);
    auto* d = new QHBoxLayout;
    d->addWidget(LblSayi);
    d->addStretch();
    for (QPushButton* b : {BtnYeni, BtnDegistir, BtnSil, BtnExcel, BtnSec, BtnKapat})
        d->addWidget(b);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(f);
    lay->addWidget(Grid, 1);
    lay->addLayout(d);

    // "Cari Seç" only fills the code field. The search runs when Enter is pressed there.
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] {
                const QString kod = accounts::CariSec(m_ctx, 1, this);
                if (!kod.isEmpty())
                    EdCari->setText(kod);
            }));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapBr::BtnYeniClick));
    connect(BtnDegistir, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapBr::BtnDegistirClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapBr::BtnSilClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(S("E"), Grid, false); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormSerTelRapBr::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this] { gridSecildi(); }));
    // Typing in a field takes back the Enter that searched.
    for (QLineEdit* e : {EdIsEmri, EdCari, EdPlaka})
        connect(e, &QLineEdit::textEdited, this, Guarded([this] { m_aradi = false; }));
    // Double-click and Enter in the grid choose in modes 1 and 2, and open the card otherwise.
    const bool sec = mode == 1 || mode == 2;
    BtnSec->setVisible(sec);
    BtnYeni->setEnabled(mode != 2);
    BtnDegistir->setEnabled(mode != 2);
    ac();
}

int TFormSerTelRapBr::rowCount() const { return m_model->rowCount(); }

// Returns the current row as a map with upper-case field names, so keys such as "RAP_NO" match
// whatever case the driver gives. It returns an empty map when no row is current.
QVariantMap TFormSerTelRapBr::current() const
{
    QVariantMap m;
    const QModelIndex i = Grid->currentIndex();
    if (!i.isValid())
        return m;
    const QSqlRecord r = m_model->record(i.row());
    for (int c = 0; c < r.count(); ++c)
        m.insert(r.fieldName(c).toUpper(), r.value(c));
    return m;
}

int TFormSerTelRapBr::currentRapNo() const { return current().value(S("RAP_NO")).toInt(); }

void TFormSerTelRapBr::ac(int gidilecek)
{
    // The list stays empty until the first search.
    if (m_sorgu.sql.isEmpty()) {
        m_model->clear();
        LblSayi->setText(S("Kayıt Sayısı : 0"));
        return;
    }
    m_model->setStatement(m_ctx.Database1, m_sorgu.sql, m_sorgu.binds);
    m_model->open();
    m_model->fetchAll();
    // Once the list has its columns: the call result first, then the report,
    // the work order, the customer, the dates, the phone, the vehicle and the
    // staff member.
    if (!Grid->property("sutunSirasi").toBool()) {
        QHeaderView* h = Grid->horizontalHeader();
        // Logical column indexes placed at screen positions 0, 1, 2 and so on. For example, column
        // 12 (Arama Sonucu) goes first, then column 0 (Rapor No), then column 8 (İş Emri No).
        // visualIndex is asked each time because every move shifts the positions of the columns
        // after it.
        const int sira[] = {12, 0, 8, 1, 2, 9, 10, 3, 5, 4, 6, 7, 11, 13};
        for (int yer = 0; yer < int(std::size(sira)); ++yer)
            h->moveSection(h->visualIndex(sira[yer]), yer);
        // The property makes the reordering happen once per grid, so later reloads keep any order
        // the user set by dragging.
        Grid->setProperty("sutunSirasi", true);
    }
    LblSayi->setText(S("Kayıt Sayısı : ") + FormatMoney(m_model->rowCount(), S("#,#0")));
    Grid->resizeColumnsToContents();
    // Selects the row with RAP_NO equal to gidilecek, or the first row when there is no match or
    // no target.
    int row = m_model->rowCount() ? 0 : -1;
    for (int r = 0; gidilecek > 0 && r < m_model->rowCount(); ++r)
        if (m_model->record(r).value(S("RAP_NO")).toInt() == gidilecek)
            row = r;
    if (row >= 0)
        Grid->setCurrentIndex(m_model->index(row, 0));
}

// Runs one kind of search from its field and keeps the statement for later reloads.
void TFormSerTelRapBr::ara(SerTelRapFiltre::Tur tur)
{
    SerTelRapFiltre f;
    f.tur = tur;
    switch (tur) {
    case SerTelRapFiltre::IsEmri: f.metin = EdIsEmri->text(); break;
    case SerTelRapFiltre::Cari: f.metin = EdCari->text(); break;
    case SerTelRapFiltre::Plaka: f.metin = EdPlaka->text(); break;
    case SerTelRapFiltre::Tarih:
        f.bas = workshop::BosTarih(DtBas);
        f.son = workshop::BosTarih(DtSon);
        break;
    }
    if (tur == SerTelRapFiltre::Tarih) {
        // A date search with both ends blank reruns the last statement. Before any search it lists
        // every report.
        if (!f.bas.isValid() && !f.son.isValid()) {
            if (m_sorgu.sql.isEmpty())
                m_sorgu = SerTelRapListeSql(m_ctx.Database1, f);
            ac();
            return;
        }
        // A start after the end is refused and the list stays as it was. A single missing end is
        // passed on as an open end.
        if (f.bas.isValid() && f.son.isValid() && f.bas > f.son)
            throw IslemReddi(S("Başlangıç tarihi bitiş tarihinden sonra olamaz."), MsgIcon::Warning);
    } else if (f.metin.trimmed().isEmpty() && AskYesNoCancel(S("Tüm Kayıtları Görmek İstiyor musunuz?")) != MsgYes) {
        return;
    }
    m_sorgu = SerTelRapListeSql(m_ctx.Database1, f);
    ac();
}

// Enter in the grid chooses or opens the current row. Enter in a search field searches; a second
// Enter with nothing typed in between moves the cursor to the grid instead of searching again.
void TFormSerTelRapBr::keyPressEvent(QKeyEvent* e)
{
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    QWidget* w = focusWidget();
    const auto icinde = [w](QWidget* alan) { return w && (w == alan || alan->isAncestorOf(w)); };
    if (enter && (icinde(Grid))) {
        Guard([this] { gridSecildi(); });
        return;
    }
    int tur = -1;
    if (icinde(EdIsEmri))
        tur = SerTelRapFiltre::IsEmri;
    else if (icinde(EdCari))
        tur = SerTelRapFiltre::Cari;
    else if (icinde(EdPlaka))
        tur = SerTelRapFiltre::Plaka;
    else if (icinde(DtBas) || icinde(DtSon))
        tur = SerTelRapFiltre::Tarih;
    if (tur >= 0 && enter) {
        if (m_aradi) {
            m_aradi = false;
            Grid->setFocus();
        } else {
            m_aradi = true;
            // The search runs through Guard because keyPressEvent is not a connected slot. m_aradi
            // is set before the search, so a refused search still counts as done.
            Guard([this, tur] { ara(SerTelRapFiltre::Tur(tur)); });
        }
        return;
    }
    // Up and Down from a search field move the grid selection, clamped to the list, and only when
    // rows exist.
    if (tur >= 0 && (e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && m_model->rowCount()) {
        const int r = qBound(0, Grid->currentIndex().row() + (e->key() == Qt::Key_Down ? 1 : -1), m_model->rowCount() - 1);
        Grid->setCurrentIndex(m_model->index(r, 0));
        return;
    }
    // Any other key resets the search state, so the next Enter searches again.
    m_aradi = false;
    QDialog::keyPressEvent(e);
}

void TFormSerTelRapBr::gridSecildi()
{
    if (m_mode == 1 || m_mode == 2)
        BtnSecClick();
    else
        BtnDegistirClick();
}

void TFormSerTelRapBr::BtnYeniClick()
{
    // 0 opens the card on a new report with nothing preset. A result of 0 or below means nothing
    // was saved.
    const int no = EditSerTelRap(m_ctx, 0, 0, QString(), QString(), QDate(), QString(), QVariant(), this);
    if (no <= 0)
        return;
    // Before any search, the list opens unfiltered, so the new report can be shown and selected.
    if (m_sorgu.sql.isEmpty())
        m_sorgu = SerTelRapListeSql(m_ctx.Database1, SerTelRapFiltre());
    ac(no);
}

void TFormSerTelRapBr::BtnDegistirClick()
{
    const int no = currentRapNo();
    // Change is disabled in mode 2, and this check also stops Enter and double-click from opening
    // the card there.
    if (no <= 0 || !BtnDegistir->isEnabled())
        return;
    EditSerTelRap(m_ctx, no, 0, QString(), QString(), QDate(), QString(), QVariant(), this);
    // The list reloads after the card closes whether or not anything was saved, and stays on the
    // same report.
    ac(no);
}

void TFormSerTelRapBr::BtnSilClick()
{
    const int no = currentRapNo();
    // Only a "Yes" answer deletes.
    if (no <= 0 || AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    SerTelRapSil(m_ctx.Database1, no);
    ac();
}

void TFormSerTelRapBr::BtnSecClick()
{
    if (currentRapNo() > 0)
        accept();
}

// Runs the search list modally. A cancel, or an accept with no current row, sets RapNo to -1 and
// leaves the other fields of rec unchanged.
void SelectSerTelRap(SessionContext& ctx, int mode, workshop::TypeIsEmri& rec, QWidget* parent)
{
    TFormSerTelRapBr f(ctx, mode, parent);
    if (RunModal(f) != QDialog::Accepted || f.currentRapNo() <= 0) {
        rec.RapNo = -1;
        return;
    }
    const QVariantMap m = f.current();
    rec.IsEmriNo = m.value(S("ISEMRI_NO")).toString();
    rec.CariKod = m.value(S("CARI_KOD")).toString();
    rec.PlakaNo = m.value(S("PLAKA_NO")).toString();
    rec.SasiNo = m.value(S("SASE_NO")).toString();
    rec.RapNo = m.value(S("RAP_NO")).toInt();
}

// Opens the service report card. For a new report (rapNo 0 or below) it presets the survey id, the
// work order with its arrival date, the vehicle found by chassis number and the account found by
// code. It returns the number of the last save made on the card.
int EditSerTelRap(SessionContext& ctx, int rapNo, int anketId, const QString& vin, const QString& cariKod,
                  const QDate& refTarih, const QString& isEmriNo, const QVariant& aramaId, QWidget* parent)
{
    TFormSerTelRapVarnek f(ctx, rapNo, parent);
    // The call-list id is set before the card runs, so a save also records the outcome and the
    // report number on that call-list row.
    f.setArama(aramaId);
    if (rapNo <= 0) {
        QVariantMap& r = f.rapor();
        const Db& db = ctx.Database1;
        if (anketId > 0)
            r[S("ANKET_ID")] = anketId;
        if (!isEmriNo.isEmpty()) {
            r[S("ISEMRI_NO")] = isEmriNo;
            r[S("GELIS_TRH")] = refTarih.isValid() ? QVariant(QDateTime(refTarih, QTime(0, 0))) : QVariant();
        }
        if (!vin.isEmpty()) {
            r[S("SASE_NO")] = vin;
            // An unknown chassis number keeps only SASE_NO. The plate, model and model year stay
            // as they were.
            Query q(db, S("SELECT PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH FROM ARAC WHERE SASE_NO = :S"));
            q.bind(S("S"), vin).exec();
            if (q.next()) {
                r[S("PLAKA_NO")] = q.value(0);
                r[S("MODEL_KOD")] = q.value(1);
                r[S("MODEL_YIL")] = q.value(2);
            }
        }
        if (!cariKod.isEmpty()) {
            r[S("CARI_KOD")] = cariKod;
            // An unknown account code keeps only CARI_KOD, with no name and no phone.
            Query q(db, S("SELECT FIRMA_ADI, TEL1 FROM CARI WHERE CARI_KOD = :K"));
            q.bind(S("K"), cariKod).exec();
            if (q.next()) {
                r[S("CARI_AD")] = q.value(0);
                r[S("TELEFON")] = q.value(1);
            }
        }
        // The constructor showed the report before these presets, so the card is shown again.
        f.goster();
    }
    RunModal(f);
    return f.secrapno();
}

} // namespace tornaly::aftersales
