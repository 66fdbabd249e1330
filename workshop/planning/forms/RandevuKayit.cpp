/*
 * Holds the appointment card (TFormRandevu) and the appointment list (TFormRanBr). The card keeps
 * one Randevu in R: its header row, its instructions and its plan lines. goster copies R into the
 * widgets, formdanAl copies the header fields back into R.row, and grid edits go into R's lines
 * through talimatDegisti and planDegisti. Texts refused in the grids are kept in m_talimatReddi
 * and m_planReddi, shown again after every redraw, and they block saving until corrected. dugmeler
 * enables controls by Duzenleniyor: pick, new or change first, then save or cancel. EditRandevu
 * and SelectRandevu run the card and the list modally.
 */
#include "workshop/planning/forms/RandevuKayit.h"
#include "controls/Arayuz.h"

#include "connection/DialogRunner.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "personnel/PersonBr.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/planning/Planlama.h"
#include "workshop/planning/forms/StolPerson.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/forms/AracGecmisi.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/workorders/forms/IEBr.h"
#include "workshop/workorders/forms/IsEmri.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using text::S;

// Reads a column, given by its Latin-1 name, from a row as trimmed text; a missing column gives an
// empty text.
QString rfMetin(const QVariantMap& r, const char* k) { return r.value(QString::fromLatin1(k)).toString().trimmed(); }

// Builds a named line edit. A uzunluk of 0 or less leaves its length unlimited, and salt makes it
// read-only.
QLineEdit* rfAlan(QWidget* parent, const char* ad, int uzunluk = 0, bool salt = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(ad));
    if (uzunluk > 0)
        e->setMaxLength(uzunluk);
    e->setReadOnly(salt);
    return e;
}

// Shows a cell's text; a cell already there keeps its item (a redraw while
// the cell's editor hands its value over leaves the editor's cell in place).
void rfHucre(QTableWidget* g, int satir, int kolon, const QString& metin, bool duzenlenir = true)
{
    // Reuses the cell's existing item, so an open editor's item is not replaced during a redraw.
    QTableWidgetItem* it = g->item(satir, kolon);
    if (!it) {
        it = new QTableWidgetItem;
        g->setItem(satir, kolon, it);
    }
    // Text and flags are set only when they differ, so an unchanged cell is left untouched.
    if (it->text() != metin)
        it->setText(metin);
    const Qt::ItemFlags bayrak = duzenlenir ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable;
    if (bayrak != it->flags())
        it->setFlags(bayrak);
}

// "Mekanik" -> M, "Kaporta/Boya" -> K, "Dış İşçilik" -> D; "Yeni" -> Y, "Başlandı" -> B, "Tamam" -> T.
const QStringList kRanAtolyeler{S("Mekanik"), S("Kaporta/Boya"), S("Dış İşçilik")};
// The order of these lists sets the order in which the drop-downs offer their words.
const QStringList kRanDurumlar{S("Yeni"), S("Başlandı"), S("Tamam")};
// Gives the first character of a word, with Ş turned into S and İ into I. For example, "Başlandı"
// gives "B" and "Dış İşçilik" gives "D". An empty text gives an empty text. planiGoster and
// planDegisti both rely on this to map between words and stored letters.
QString rfIlkHarf(const QString& s) { return s.isEmpty() ? QString() : S("%1").arg(s.at(0)).replace(S("Ş"), S("S")).replace(S("İ"), S("I")); }

// A plan column that offers its words in a drop-down: the word picked (or, for
// the person, the code of the name picked) goes into the cell, and the form
// turns it into what is stored.
class RanSecenekDelegesi : public QStyledItemDelegate {
public:
    // Pairs of the word shown and the value written into the cell. A cell
    // that takes typing (`yazilir`) also takes a text of its own, which the
    // cell's owner reads.
    RanSecenekDelegesi(QList<QPair<QString, QString>> secenekler, QObject* parent, bool yazilir = false)
        : QStyledItemDelegate(parent), m_secenekler(std::move(secenekler)), m_yazilir(yazilir)
    {
    }
    // Every pair becomes an entry with the shown word as its text and the value as its data.
    // NoInsert keeps a typed text from being added to the list, so the text only reaches the cell.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* c = new QComboBox(parent);
        c->setObjectName(QStringLiteral("CbSecenek"));
        for (const auto& [gosterilen, deger] : m_secenekler)
            c->addItem(gosterilen, deger);
        if (m_yazilir) {
            c->setEditable(true);
            c->setInsertPolicy(QComboBox::NoInsert);
        }
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override
    {
        // The cell shows a word, or the value itself where no word stands for it
        // (a person no longer listed): that value is kept.
        auto* c = static_cast<QComboBox*>(editor);
        const QString hucre = index.data().toString();
        // The cell's text is looked up among the shown words. A person cell that shows a name
        // therefore finds that person's entry.
        if (const int i = c->findText(hucre); i >= 0)
            c->setCurrentIndex(i);
        else
            KayitliKoduGoster(c, hucre);
    }
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override
    {
        auto* c = static_cast<QComboBox*>(editor);
        // A text typed that is not the word chosen goes into the cell as typed.
        if (m_yazilir && (c->currentIndex() < 0 || c->itemText(c->currentIndex()) != c->currentText()))
            model->setData(index, c->currentText());
        else
            model->setData(index, c->currentData().toString());
    }

private:
    // Holds pairs of shown word and stored value, in the order they are offered.
    QList<QPair<QString, QString>> m_secenekler;
    bool m_yazilir = false;
};
} // namespace

// The menu is built first so that its bar can be found by name and set as the layout's menu bar.
// goster and dugmeler run last because they touch every widget. The card opens empty and not in
// editing mode.
TFormRandevu::TFormRandevu(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormRandevu"));
    setWindowTitle(S("Randevu Kayıt Formu"));
    auto* lay = new QVBoxLayout(this);
    kurMenu();
    lay->setMenuBar(findChild<QMenuBar*>(QStringLiteral("MainMenu1")));
    lay->addWidget(kurBaslik());
    lay->addWidget(kurSayfalar(), 1);
    lay->addLayout(kurDugmeler());
    goster();
    dugmeler();
    resize(1150, 700);
}

// Every action runs the same Guarded slot as its button and adds an F-key shortcut; the lambda
// stores each action in its member.
void TFormRandevu::kurMenu()
{
    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* m = bar->addMenu(S("Randevu"));
    auto act = [&](QAction*& a, const char* ad, const QString& baslik, const QKeySequence& tus, void (TFormRandevu::*slot)()) {
        a = m->addAction(baslik);
        a->setObjectName(QString::fromLatin1(ad));
        a->setShortcut(tus);
        connect(a, &QAction::triggered, this, Guarded(this, slot));
    };
    act(ActRandevuSec, "ActRandevuSec", S("Randevu Seç"), QKeySequence(Qt::Key_F4), &TFormRandevu::BtnSecClick);
    act(ActYeniKayit, "ActYeniKayit", S("Yeni Kayıt"), QKeySequence(Qt::Key_F3), &TFormRandevu::BtnYeniClick);
    act(ActDegistir, "ActDegistir", S("Değiştir"), QKeySequence(Qt::Key_F7), &TFormRandevu::BtnDegistirClick);
    act(ActSaklaYazdir, "ActSaklaYazdir", S("Sakla ve Yazdır"), QKeySequence(Qt::Key_F2), &TFormRandevu::BtnKaydetClick);
    act(ActIptal, "ActIptal", S("İptal "), QKeySequence(Qt::Key_F6), &TFormRandevu::BtnIptalClick);
    act(ActKapat, "ActKapat", S("Kapat"), QKeySequence(Qt::Key_F10), &TFormRandevu::BtnKapatClick);
}

QWidget* TFormRandevu::kurBaslik()
{
    auto* kutu = new QWidget(this);
    auto* yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(0, 0, 0, 0);
    auto* g = new QGridLayout;
    // The number, order number and registration date are filled in by code only.
    EdRanNo = rfAlan(kutu, "EdRanNo", 0, true);
    EdSiraNo = rfAlan(kutu, "EdSiraNo", 0, true);
    EdKayitTarihi = rfAlan(kutu, "EdKayitTarihi", 0, true);
    DtRanTarih = new TTarihEdit(kutu);
    DtRanTarih->setObjectName(QStringLiteral("DtRanTarih"));
    // The appointment date may be left empty.
    DtRanTarih->setBosOlabilir(true);
    EdRanSaat = rfAlan(kutu, "EdRanSaat");
    // Because of the mask, an empty field still reads ":". formdanAl removes the colon before
    // deciding whether the field is empty.
    EdRanSaat->setInputMask(QStringLiteral("99:99"));
    EdRanSaat->setMaximumWidth(60);
    // Each maximum length limits how much can be typed into the field.
    EdCariKod = rfAlan(kutu, "EdCariKod", 11);
    EdCariAd = rfAlan(kutu, "EdCariAd", 30);
    EdTelefon = rfAlan(kutu, "EdTelefon", 15);
    EdSase = rfAlan(kutu, "EdSase", 30);
    EdPlaka = rfAlan(kutu, "EdPlaka", 15);
    BtnAracSec = new QPushButton(QStringLiteral("..."), kutu);
    BtnAracSec->setObjectName(QStringLiteral("BtnAracSec"));
    BtnAracSec->setAutoDefault(false);
    CbModel = new QComboBox(kutu);
    CbModel->setObjectName(QStringLiteral("CbModel"));
    // The empty first entry lets the model be left unset. Each entry shows the model name and
    // carries the model code as data, ordered by name with the TURKCE collation.
    CbModel->addItem(QString(), QString());
    for (const QVariantMap& m : ReadRows(m_db, QStringLiteral("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI FROM MODEL ORDER BY ARC_MODEL_ADI COLLATE TURKCE")))
        CbModel->addItem(rfMetin(m, "ARC_MODEL_ADI"), rfMetin(m, "ARC_MODEL_KODU"));
    EdModelYil = rfAlan(kutu, "EdModelYil", 4);
    // A year takes digits only (a letter would be stored as year 0).
    EdModelYil->setValidator(new QIntValidator(0, 9999, EdModelYil));
    EdToplamSure = rfAlan(kutu, "EdToplamSure", 0, true);
    EdGeldi = rfAlan(kutu, "EdGeldi", 0, true);
    MemoAciklama = new QPlainTextEdit(kutu);
    MemoAciklama->setObjectName(QStringLiteral("MemoAciklama"));
    MemoAciklama->setMaximumHeight(60);
    // The note is cut where its column ends.
    KolonaSigdir(MemoAciklama, m_db, QStringLiteral("RANMAST"), QStringLiteral("ACIKLAMA"));
    // Puts the label in column 0, the first widget in column 1, and the optional widgets in
    // columns 2 and 3, then moves to the next row.
    int r = 0;
    auto satir = [&](const QString& baslik, QWidget* a, QWidget* b = nullptr, QWidget* c = nullptr) {
        g->addWidget(new QLabel(baslik, kutu), r, 0);
        g->addWidget(a, r, 1);
        if (b)
            g->addWidget(b, r, 2);
        if (c)
            g->addWidget(c, r, 3);
        ++r;
    };
    satir(S("Randevu No"), EdRanNo, new QLabel(S("Randevu Sıra No"), kutu), EdSiraNo);
    satir(S("Kayıt Tarihi"), EdKayitTarihi);
    satir(S("Randevu Tarih - Saat"), DtRanTarih, EdRanSaat);
    satir(S("Müşteri Kodu"), EdCariKod, new QLabel(S("Müşteri Adı"), kutu), EdCariAd);
    satir(S("Telefon"), EdTelefon);
    satir(S("Şase No"), EdSase, BtnAracSec);
    satir(S("Plaka No"), EdPlaka);
    satir(S("Model"), CbModel, new QLabel(S("Model Yılı"), kutu), EdModelYil);
    satir(S("Toplam Süre"), EdToplamSure, new QLabel(S("Geldi"), kutu), EdGeldi);
    satir(S("Notlar"), MemoAciklama);
    // Adds the note field again so it spans columns 1 to 3 of the row it was just placed on.
    g->addWidget(MemoAciklama, r - 1, 1, 1, 3);
    yatay->addLayout(g, 3);

    auto* isk = new QGroupBox(S("Müşteri İskontoları"), kutu);
    auto* ig = new QGridLayout(isk);
    const QStringList adlar{S("Parça İskonto"), S("Aksesuar İskonto"), S("Sarf İskonto"), S("İşçilik İskonto"),
                            S("Hasar İskonto"), S("Bakım İskonto"), S("Arıza İskonto")};
    // There are seven labels, LblIskonto1 to LblIskonto7. Their order must match the column list
    // in iskontolariGoster.
    for (int i = 0; i < adlar.size(); ++i) {
        ig->addWidget(new QLabel(adlar.at(i), isk), i, 0);
        auto* l = new QLabel(isk);
        l->setObjectName(QStringLiteral("LblIskonto%1").arg(i + 1));
        ig->addWidget(l, i, 1);
        LblIskontolar << l;
    }
    yatay->addWidget(isk, 1);

    // Enter in the chassis or plate field looks up the vehicle. Leaving the date field sets a new
    // appointment's order number.
    connect(EdSase, &QLineEdit::returnPressed, this, Guarded(this, &TFormRandevu::EdSaseEnter));
    connect(EdPlaka, &QLineEdit::returnPressed, this, Guarded(this, &TFormRandevu::EdPlakaEnter));
    connect(DtRanTarih, &QDateEdit::editingFinished, this, Guarded(this, &TFormRandevu::DtRanTarihExit));
    connect(BtnAracSec, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnAracSecClick));
    return kutu;
}

// The lambda builds a tab holding a grid with Add and Delete buttons. It returns the button row so
// that more buttons can be inserted into it.
QWidget* TFormRandevu::kurSayfalar()
{
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    auto sayfa = [&](const QString& baslik, QTableWidget*& grid, const char* ad, const QStringList& basliklar,
                     QPushButton*& ekle, QPushButton*& sil, const char* ekleAd, const char* silAd) -> QHBoxLayout* {
        auto* w = new QWidget(Sayfalar);
        auto* l = new QVBoxLayout(w);
        grid = new QTableWidget(0, int(basliklar.size()), w);
        grid->setObjectName(QString::fromLatin1(ad));
        grid->setHorizontalHeaderLabels(basliklar);
        grid->horizontalHeader()->setStretchLastSection(true);
        SiralamaYok(grid, QStringLiteral("an appointment's lines keep the order they were entered in"));
        l->addWidget(grid, 1);
        auto* d = new QHBoxLayout;
        ekle = new QPushButton(S("Satır Ekle"), w);
        ekle->setObjectName(QString::fromLatin1(ekleAd));
        sil = new QPushButton(S("Satır Sil"), w);
        sil->setObjectName(QString::fromLatin1(silAd));
        ekle->setAutoDefault(false);
        sil->setAutoDefault(false);
        d->addWidget(ekle);
        d->addWidget(sil);
        d->addStretch(1);
        l->addLayout(d);
        Sayfalar->addTab(w, baslik);
        return d;
    };
    // The instruction grid's columns are: 0 order number, 1 instruction, 2 duration, 3 person. The
    // plan grid's columns, 0 to 7, match the cases in planDegisti.
    QHBoxLayout* talimatDugmeleri = sayfa(S(" Talimatlar "), GridTalimat, "GridTalimat", {S("SıraNo"), S("Talimat"), S("Tah.Süre"), S("Personel")},
          BtnTalimatEkle, BtnTalimatSil, "BtnTalimatEkle", "BtnTalimatSil");
    sayfa(S(" İş Planlama "), GridPlan, "GridPlan",
          {S("Başlangıç"), S("Saat"), S("Bitiş"), S("Atölye"), S("Stol"), S("Personel"), S("Açıklama"), S("Durum")},
          BtnPlanEkle, BtnPlanSil, "BtnPlanEkle", "BtnPlanSil");
    // The person column's button: picks the person of the current instruction.
    BtnTalimatPersonel = new QPushButton(S("Personel..."), BtnTalimatSil->parentWidget());
    BtnTalimatPersonel->setObjectName(QStringLiteral("BtnTalimatPersonel"));
    BtnTalimatPersonel->setAutoDefault(false);
    talimatDugmeleri->insertWidget(2, BtnTalimatPersonel);
    connect(BtnTalimatPersonel, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnTalimatPersonelClick));
    // The workshop and state words and the service personnel's names.
    QList<QPair<QString, QString>> atolyeler, durumlar, kisiler{{QString(), QString()}};
    for (const QString& a : kRanAtolyeler)
        atolyeler << qMakePair(a, a);
    for (const QString& d : kRanDurumlar)
        durumlar << qMakePair(d, d);
    // Loads only the service personnel (GRUBU 'S'). The same rows fill the code-to-name map used
    // by planiGoster and the person drop-down.
    for (const QVariantMap& p : ReadRows(m_db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE GRUBU = 'S' "
                                                              "ORDER BY ISCI_ADI COLLATE TURKCE, ISCI_KOD"))) {
        m_servisPersoneli.insert(rfMetin(p, "ISCI_KOD"), rfMetin(p, "ISCI_ADI"));
        kisiler << qMakePair(rfMetin(p, "ISCI_ADI"), rfMetin(p, "ISCI_KOD"));
    }
    // The drop-downs sit on columns 3 (workshop), 5 (person) and 7 (state); these are the columns
    // planDegisti turns into stored values.
    GridPlan->setItemDelegateForColumn(3, new RanSecenekDelegesi(atolyeler, GridPlan));
    // The person cell takes a person picked by name, or a code or a name typed.
    GridPlan->setItemDelegateForColumn(5, new RanSecenekDelegesi(kisiler, GridPlan, true));
    GridPlan->setItemDelegateForColumn(7, new RanSecenekDelegesi(durumlar, GridPlan));
    // The text cells take no more than their columns hold.
    KolonaSigdir(GridTalimat, m_db, QStringLiteral("RANDET"), {{1, "TALIMAT"}, {3, "PER_KOD"}});
    // Column 4 holds the stall and column 6 the description.
    KolonaSigdir(GridPlan, m_db, QStringLiteral("RANPLAN"), {{4, "STALL"}, {6, "ACIKLAMA"}});
    GridTalimat->setColumnWidth(1, 320);
    GridPlan->setColumnWidth(0, 130);
    GridPlan->setColumnWidth(2, 130);
    connect(BtnTalimatEkle, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnTalimatEkleClick));
    connect(BtnTalimatSil, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnTalimatSilClick));
    connect(BtnPlanEkle, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnPlanEkleClick));
    connect(BtnPlanSil, &QPushButton::clicked, this, Guarded(this, &TFormRandevu::BtnPlanSilClick));
    // Both grids report user edits through cellChanged; edits during redraws are filtered out by
    // m_dolduruluyor.
    connect(GridTalimat, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { talimatDegisti(r, c); }));
    connect(GridPlan, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { planDegisti(r, c); }));
    return Sayfalar;
}

// Each button has autoDefault turned off and its slot wrapped in Guarded. The stretch pushes
// "Kapat" to the right edge.
QLayout* TFormRandevu::kurDugmeler()
{
    auto* row = new QHBoxLayout;
    auto btn = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TFormRandevu::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        row->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    };
    btn(BtnSec, "BtnSec", S("[F4]"), &TFormRandevu::BtnSecClick);
    BtnSec->setToolTip(S("İş Emri Seç - F4"));
    btn(BtnYeni, "BtnYeni", S("Yeni- F3"), &TFormRandevu::BtnYeniClick);
    btn(BtnDegistir, "BtnDegistir", S("Değiştir - F7"), &TFormRandevu::BtnDegistirClick);
    btn(BtnKaydet, "BtnKaydet", S("Kaydet  F2"), &TFormRandevu::BtnKaydetClick);
    btn(BtnIptal, "BtnIptal", S("İptal - F6"), &TFormRandevu::BtnIptalClick);
    btn(BtnIsemriAc, "BtnIsemriAc", S("İşemri Aç"), &TFormRandevu::BtnIsemriAcClick);
    btn(BtnOncekiIsEmirleri, "BtnOncekiIsEmirleri", S("Aracın Önceki İş Emirleri"), &TFormRandevu::BtnOncekiIsEmirleriClick);
    // Brand dealers ask the distributor's server for the vehicle's history.
    btn(BtnMerkezGecmis, "BtnMerkezGecmis", S("Merkezden Araç Geçmişi"), &TFormRandevu::BtnMerkezGecmisClick);
    // Shown only in brand dealer mode, and disabled for a user whose arac_gecmis is "H".
    BtnMerkezGecmis->setVisible(m_ctx.MarkaBayiModu);
    BtnMerkezGecmis->setEnabled(m_ctx.AktifKullanici.arac_gecmis != QLatin1String("H"));
    btn(BtnGrafik, "BtnGrafik", S("Randevu Grafiğine Bak"), &TFormRandevu::BtnGrafikClick);
    btn(BtnPaket, "BtnPaket", S("İşçilik Paketlerine Bak"), &TFormRandevu::BtnPaketClick);
    row->addStretch(1);
    btn(BtnKapat, "BtnKapat", S("Kapat - F10"), &TFormRandevu::BtnKapatClick);
    return row;
}

// Keeps the card on a single appointment by hiding picking and new-record, both as buttons and as
// menu actions.
void TFormRandevu::tekKayitModu()
{
    BtnSec->hide();
    BtnYeni->hide();
    ActYeniKayit->setVisible(false);
    ActRandevuSec->setVisible(false);
}

// Save and cancel work only while editing; moving between appointments works only when not
// editing. "Değiştir" and "İşemri Aç" also need a loaded appointment.
void TFormRandevu::dugmeler()
{
    const bool d = Duzenleniyor;
    for (QWidget* w : {static_cast<QWidget*>(BtnKaydet), static_cast<QWidget*>(BtnIptal)})
        w->setEnabled(d);
    ActSaklaYazdir->setEnabled(d);
    ActIptal->setEnabled(d);
    for (QWidget* w : {BtnSec, BtnKapat, BtnDegistir, BtnYeni, BtnIsemriAc})
        w->setEnabled(!d);
    // These settings must follow the loop, which has just enabled these two buttons without
    // checking bosMu.
    BtnDegistir->setEnabled(!d && !bosMu());
    BtnIsemriAc->setEnabled(!d && !bosMu());
    for (QAction* a : {ActRandevuSec, ActYeniKayit, ActKapat})
        a->setEnabled(!d);
    ActDegistir->setEnabled(!d && !bosMu());
    // The header fields and line buttons can be used only while editing.
    for (QWidget* w : std::initializer_list<QWidget*>{DtRanTarih, EdRanSaat, EdCariKod, EdCariAd, EdTelefon, EdSase, EdPlaka,
                                                      CbModel, EdModelYil, MemoAciklama, BtnTalimatEkle, BtnTalimatSil,
                                                      BtnPlanEkle, BtnPlanSil, BtnAracSec, BtnTalimatPersonel})
        w->setEnabled(d);
    // The lines stay readable while the appointment is only shown.
    for (QTableWidget* g : {GridTalimat, GridPlan})
        g->setEditTriggers(d ? QAbstractItemView::AllEditTriggers : QAbstractItemView::NoEditTriggers);
}

// A row with no data gives empty fields. The appointment number is shown as a whole number through
// qint64. The flag covers only the header; the grid fillers set it themselves.
void TFormRandevu::goster()
{
    m_dolduruluyor = true;
    const QVariantMap& r = R.row;
    EdRanNo->setText(r.isEmpty() ? QString() : QString::number(qint64(R.ranNo())));
    EdSiraNo->setText(rfMetin(r, "SIRA_NO"));
    const QDateTime kayit = Query::toDateTime(r.value(QStringLiteral("KYT_TARIH")));
    EdKayitTarihi->setText(kayit.isValid() ? kayit.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString());
    DtRanTarih->setTarih(Query::toDate(r.value(QStringLiteral("RAN_TARIH"))));
    const QTime saat = SaatKismi(r.value(QStringLiteral("RAN_SAAT")));
    EdRanSaat->setText(saat.isValid() ? saat.toString(QStringLiteral("HH:mm")) : QString());
    EdCariKod->setText(rfMetin(r, "CARI_KOD"));
    EdCariAd->setText(rfMetin(r, "CARI_AD"));
    EdTelefon->setText(rfMetin(r, "TELEFON"));
    EdSase->setText(rfMetin(r, "SASE"));
    EdPlaka->setText(rfMetin(r, "PLAKA"));
    KayitliKoduGoster(CbModel, rfMetin(r, "MODEL_KOD"));
    // A year of 0, or no year at all, shows as empty.
    EdModelYil->setText(r.value(QStringLiteral("MODEL_YIL")).toInt() > 0 ? rfMetin(r, "MODEL_YIL") : QString());
    // The total is shown only for a loaded row, so an empty card does not show a zero.
    EdToplamSure->setText(r.isEmpty() ? QString() : FormatMoney(r.value(QStringLiteral("TOPLAM_SURE")).toDouble(), QStringLiteral(",0.0#")));
    EdGeldi->setText(rfMetin(r, "GELDI"));
    MemoAciklama->setPlainText(rfMetin(r, "ACIKLAMA"));
    m_dolduruluyor = false;
    talimatlariGoster();
    planiGoster();
    iskontolariGoster();
}

// Reads the customer's discount percentages from CARI. With no customer code, or no such column,
// the label stays empty. Each value is formatted with ",0.00".
void TFormRandevu::iskontolariGoster()
{
    const QStringList kolonlar{QStringLiteral("IND_YUZ_PAR"), QStringLiteral("IND_YUZ_AKS"), QStringLiteral("IND_YUZ_SRF"),
                               QStringLiteral("IND_YUZ_ISCI"), QStringLiteral("IND_YUZ_HSR"), QStringLiteral("IND_YUZ_BKM"),
                               QStringLiteral("IND_YUZ_ARZ")};
    const QString kod = rfMetin(R.row, "CARI_KOD");
    QVariantMap c;
    if (!kod.isEmpty())
        c = ReadRow(m_db, QStringLiteral("SELECT * FROM CARI WHERE CARI_KOD = :K"), {{QStringLiteral("K"), kod}});
    for (int i = 0; i < kolonlar.size(); ++i)
        LblIskontolar[i]->setText(c.contains(kolonlar.at(i))
                                      ? FormatMoney(c.value(kolonlar.at(i)).toDouble(), QStringLiteral(",0.00"))
                                      : QString());
}

// Writes only the header fields into R.row, since the grid lines are already in R. The date is
// stored at 00:00, or as null when empty. A refused time throws after the date has already been
// written.
void TFormRandevu::formdanAl()
{
    QVariantMap& r = R.row;
    r[QStringLiteral("RAN_TARIH")] = DtRanTarih->tarih().isValid() ? QVariant(QDateTime(DtRanTarih->tarih(), QTime(0, 0))) : QVariant();
    const QString saatMetni = EdRanSaat->text().trimmed();
    const QTime saat = QTime::fromString(saatMetni, QStringLiteral("HH:mm"));
    // A time typed that is no time of day is refused, never dropped.
    if (!saat.isValid() && !QString(saatMetni).remove(QLatin1Char(':')).trimmed().isEmpty())
        throw IslemReddi(S("Saat ss:dd olarak yazılmalı!"), MsgIcon::Warning);
    r[QStringLiteral("RAN_SAAT")] = saat.isValid() ? QVariant(SaatDegeri(saat)) : QVariant();
    r[QStringLiteral("CARI_KOD")] = EdCariKod->text().trimmed();
    r[QStringLiteral("CARI_AD")] = EdCariAd->text().trimmed();
    r[QStringLiteral("TELEFON")] = EdTelefon->text().trimmed();
    r[QStringLiteral("SASE")] = EdSase->text().trimmed();
    r[QStringLiteral("PLAKA")] = EdPlaka->text().trimmed();
    r[QStringLiteral("MODEL_KOD")] = CbModel->currentData().toString();
    // An empty year is stored as null; anything else is stored through toInt, which the field's
    // validator limits to digits.
    r[QStringLiteral("MODEL_YIL")] = EdModelYil->text().trimmed().isEmpty() ? QVariant() : QVariant(EdModelYil->text().toInt());
    r[QStringLiteral("ACIKLAMA")] = MemoAciklama->toPlainText();
}

// Fills every row from R.talimatlar, with the order number cell read-only. It then writes each
// refused duration text back over its cell.
void TFormRandevu::talimatlariGoster()
{
    m_dolduruluyor = true;
    GridTalimat->setRowCount(int(R.talimatlar.size()));
    for (int i = 0; i < R.talimatlar.size(); ++i) {
        const RandevuTalimati& t = R.talimatlar.at(i);
        rfHucre(GridTalimat, i, 0, QString::number(t.SIRA_NO), false);
        rfHucre(GridTalimat, i, 1, t.TALIMAT);
        rfHucre(GridTalimat, i, 2, FormatMoney(t.SURE, QStringLiteral(",0.0#")));
        rfHucre(GridTalimat, i, 3, t.PER_KOD);
    }
    // A refused duration stays in its cell as typed.
    for (auto it = m_talimatReddi.cbegin(); it != m_talimatReddi.cend(); ++it)
        if (QTableWidgetItem* h = GridTalimat->item(it.key(), 2))
            h->setText(it.value());
    m_dolduruluyor = false;
}

// Turns the stored workshop and state letters back into their words through rfIlkHarf; an unknown
// letter is shown as stored. The person is shown by name, or by code when not listed. The end cell
// is read-only because it is computed.
void TFormRandevu::planiGoster()
{
    m_dolduruluyor = true;
    GridPlan->setRowCount(int(R.plan.size()));
    for (int i = 0; i < R.plan.size(); ++i) {
        const RandevuPlanSatiri& p = R.plan.at(i);
        const auto zaman = [](const QDateTime& t) { return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString(); };
        rfHucre(GridPlan, i, 0, zaman(p.BAS_TRH));
        rfHucre(GridPlan, i, 1, p.SURE_SA.toString(QStringLiteral("HH:mm")));
        rfHucre(GridPlan, i, 2, zaman(p.BIT_TRH), false);
        QString atolye = p.ATELYE, durum = p.DURUM;
        for (const QString& a : kRanAtolyeler)
            if (rfIlkHarf(a) == p.ATELYE)
                atolye = a;
        for (const QString& d : kRanDurumlar)
            if (rfIlkHarf(d) == p.DURUM)
                durum = d;
        rfHucre(GridPlan, i, 3, atolye);
        rfHucre(GridPlan, i, 4, p.STALL);
        rfHucre(GridPlan, i, 5, m_servisPersoneli.value(p.PER_KOD, p.PER_KOD));
        rfHucre(GridPlan, i, 6, p.ACIKLAMA);
        rfHucre(GridPlan, i, 7, durum);
    }
    // A refused text stays in its cell as typed.
    for (auto it = m_planReddi.cbegin(); it != m_planReddi.cend(); ++it)
        if (QTableWidgetItem* h = GridPlan->item(it.key().first, it.key().second))
            h->setText(it.value());
    m_dolduruluyor = false;
}

// Takes the edited cell into its instruction. The total duration is then summed over all
// instructions and the grid is redrawn, so the cell shows the stored form.
void TFormRandevu::talimatDegisti(int satir, int kolon)
{
    if (m_dolduruluyor || satir < 0 || satir >= R.talimatlar.size())
        return;
    RandevuTalimati& t = R.talimatlar[satir];
    const QString v = GridTalimat->item(satir, kolon)->text().trimmed();
    if (kolon == 2)
        m_talimatReddi.remove(satir);
    if (kolon == 1)
        t.TALIMAT = v.left(40);
    else if (kolon == 2) {
        double d = 0;
        // An empty duration counts as 0. An unparsable one is kept with its raw text and refused.
        if (!v.isEmpty() && !ParseMoney(v, &d)) {
            m_talimatReddi.insert(satir, GridTalimat->item(satir, kolon)->text());
            throw IslemReddi(S("Tahmini süre sayı olmalı!"), MsgIcon::Warning);
        }
        t.SURE = d;
    } else if (kolon == 3)
        t.PER_KOD = v.left(11);
    // For example, durations of 1.5 and 2 give a total of 3.5.
    double toplam = 0;
    for (const RandevuTalimati& x : std::as_const(R.talimatlar))
        toplam += x.SURE;
    EdToplamSure->setText(FormatMoney(toplam, QStringLiteral(",0.0#")));
    talimatlariGoster();
}

// Turns the edited plan cell into the line's stored value, recomputes the end time and redraws. A
// refused text is recorded under its row and column before the throw, so the redraw and
// BtnKaydetClick can find it.
void TFormRandevu::planDegisti(int satir, int kolon)
{
    if (m_dolduruluyor || satir < 0 || satir >= R.plan.size())
        return;
    RandevuPlanSatiri& p = R.plan[satir];
    const QString v = GridPlan->item(satir, kolon)->text().trimmed();
    // Drops any earlier refusal for this cell before checking the new text.
    m_planReddi.remove({satir, kolon});
    switch (kolon) {
    case 0: {
        // As the date fields take a date: leading zeros of the day, month and hour may be left out.
        const QDateTime t = QDateTime::fromString(v, QStringLiteral("d.M.yyyy H:mm"));
        // An empty start clears the start time.
        if (!t.isValid() && !v.isEmpty()) {
            m_planReddi.insert({satir, kolon}, GridPlan->item(satir, kolon)->text());
            throw IslemReddi(S("Başlangıç gg.aa.yyyy ss:dd olarak yazılmalı!"), MsgIcon::Warning);
        }
        p.BAS_TRH = t;
        break;
    }
    case 1: {
        const QTime t = QTime::fromString(v, QStringLiteral("HH:mm"));
        // Unlike the start, an empty duration is refused, because an empty text never parses as a
        // time.
        if (!t.isValid()) {
            m_planReddi.insert({satir, kolon}, GridPlan->item(satir, kolon)->text());
            throw IslemReddi(S("Saat ss:dd olarak yazılmalı!"), MsgIcon::Warning);
        }
        p.SURE_SA = t;
        break;
    }
    case 3:
        // Stores the word's first letter; for example, "Kaporta/Boya" gives "K".
        p.ATELYE = rfIlkHarf(v.trimmed().toUpper());
        break;
    case 4: {
        // A code naming no stored stall is refused and stays in the cell.
        const QString kod = StolKoduBul(m_db, v);
        if (!kod.isEmpty() && !StolKayitli(m_db, kod)) {
            m_planReddi.insert({satir, kolon}, GridPlan->item(satir, kolon)->text());
            throw IslemReddi(RandevuStolYokMetni(satir + 1, kod), MsgIcon::Warning);
        }
        p.STALL = kod;
        break;
    }
    case 5:
        // What was picked or typed is stored as the person's code; a text
        // naming no service person is refused and stays in the cell.
        if (v != p.PER_KOD) {
            try {
                p.PER_KOD = RandevuPersonelKodu(m_db, v, true);
            } catch (const IslemReddi&) {
                m_planReddi.insert({satir, kolon}, GridPlan->item(satir, kolon)->text());
                throw;
            }
        }
        break;
    case 6:
        p.ACIKLAMA = v.left(100);
        break;
    case 7:
        p.DURUM = rfIlkHarf(v.trimmed().toUpper());
        break;
    default:
        break;
    }
    // The end time is the start plus SURE_SA read as a length of time. For example, a start at
    // 09:00 with 02:30 gives 11:30. Without a valid start the end is null.
    p.BIT_TRH = p.BAS_TRH.isValid() ? p.BAS_TRH.addSecs(QTime(0, 0).secsTo(p.SURE_SA)) : QDateTime();
    planiGoster();
}

// Loads an appointment to show it without editing. Refusals left from the previous appointment are
// cleared, and the first tab is shown.
void TFormRandevu::ac(double ranNo)
{
    R = RandevuAc(m_db, ranNo);
    m_planReddi.clear();
    m_talimatReddi.clear();
    Duzenleniyor = false;
    goster();
    dugmeler();
    Sayfalar->setCurrentIndex(0);
    kaydedildi();
}

// Starts a blank appointment from RandevuYeni directly in editing mode, with focus on the date.
// Does nothing while already editing.
void TFormRandevu::BtnYeniClick()
{
    if (Duzenleniyor)
        return;
    R = RandevuYeni(m_db);
    m_planReddi.clear();
    m_talimatReddi.clear();
    Duzenleniyor = true;
    goster();
    dugmeler();
    Sayfalar->setCurrentIndex(0);
    DtRanTarih->setFocus();
    // Nothing typed yet: a new appointment left as it came loses nothing.
    kaydedildi();
}

// Only switches to editing mode, since the data is already on the form.
void TFormRandevu::BtnDegistirClick()
{
    if (Duzenleniyor || bosMu())
        return;
    Duzenleniyor = true;
    dugmeler();
}

// Saving is refused while any grid cell still holds a refused text. Instructions are checked
// first, then plan cells; each check jumps to the lowest refused row of its map and shows that
// cell's message.
void TFormRandevu::BtnKaydetClick()
{
    if (!Duzenleniyor)
        return;
    if (!m_talimatReddi.isEmpty()) {
        // An instruction's duration still holds a refused text: corrected first.
        const int satir = m_talimatReddi.firstKey();
        Sayfalar->setCurrentWidget(GridTalimat->parentWidget());
        GridTalimat->setCurrentCell(satir, 2);
        GridTalimat->setFocus();
        throw IslemReddi(S("Tahmini süre sayı olmalı!"), MsgIcon::Warning);
    }
    if (!m_planReddi.isEmpty()) {
        // A plan cell still holds a refused text: the clerk corrects it first.
        const auto [satir, kolon] = m_planReddi.firstKey();
        Sayfalar->setCurrentWidget(GridPlan->parentWidget());
        GridPlan->setCurrentCell(satir, kolon);
        GridPlan->setFocus();
        // Columns 0, 1 and 4 have their own messages; any other refused column can only be the
        // person's, column 5.
        throw IslemReddi(kolon == 0   ? S("Başlangıç gg.aa.yyyy ss:dd olarak yazılmalı!")
                         : kolon == 1 ? S("Saat ss:dd olarak yazılmalı!")
                         : kolon == 4 ? RandevuStolYokMetni(satir + 1, StolKodu(m_planReddi.first()))
                                      : RandevuPersonelYokMetni(m_planReddi.first().trimmed()),
                         MsgIcon::Warning);
    }
    // formdanAl can refuse the time. In that case nothing is stored and editing goes on.
    formdanAl();
    RandevuKaydet(m_db, R);
    Duzenleniyor = false;
    goster();
    dugmeler();
    kaydedildi();
}

// A new appointment goes back to an empty card; an existing one is reloaded, which drops every
// unsaved edit.
void TFormRandevu::BtnIptalClick()
{
    if (!Duzenleniyor)
        return;
    Duzenleniyor = false;
    m_planReddi.clear();
    m_talimatReddi.clear();
    if (R.yeni)
        R = Randevu{};
    else
        R = RandevuAc(m_db, R.ranNo());
    goster();
    dugmeler();
    kaydedildi();
}

void TFormRandevu::BtnKapatClick() { close(); }

// Opens the list for today and tomorrow, by the server's date. A result of 0, meaning nothing
// picked, leaves the card as it is.
void TFormRandevu::BtnSecClick()
{
    if (Duzenleniyor)
        return;
    const QDate bugun = ServerNow(m_db).date();
    const double no = SelectRandevu(m_ctx, 1, bugun.addDays(1), bugun, this);
    if (no > 0)
        ac(no);
}

// formdanAl runs first so the typed header values are in R before RandevuAracBul changes it;
// goster then shows the result.
void TFormRandevu::EdSaseEnter()
{
    if (Duzenleniyor && !EdSase->text().trimmed().isEmpty()) {
        formdanAl();
        RandevuAracBul(m_db, R, false, EdSase->text());
        goster();
    }
}

void TFormRandevu::EdPlakaEnter()
{
    if (Duzenleniyor && !EdPlaka->text().trimmed().isEmpty()) {
        formdanAl();
        RandevuAracBul(m_db, R, true, EdPlaka->text());
        goster();
    }
}

// Only a new appointment with a valid date gets an order number for that date.
void TFormRandevu::DtRanTarihExit()
{
    if (!Duzenleniyor || !R.yeni || !DtRanTarih->tarih().isValid())
        return;
    R.row[QStringLiteral("SIRA_NO")] = RandevuSiraNo(m_db, DtRanTarih->tarih());
    EdSiraNo->setText(R.row.value(QStringLiteral("SIRA_NO")).toString());
}

// The chassis picked is written into its field and looked up the same way as pressing Enter there.
void TFormRandevu::BtnAracSecClick()
{
    const TypeIsEmri sec = AracRuhsatSec(m_ctx, TypeIsEmri{}, 1, this);
    if (sec.SasiNo.isEmpty())
        return;
    EdSase->setText(sec.SasiNo);
    EdPlaka->setFocus();
    EdSaseEnter();
}

// After adding, the current cell moves to the new instruction's text column.
void TFormRandevu::BtnTalimatEkleClick()
{
    TalimatEkle(R);
    talimatlariGoster();
    GridTalimat->setCurrentCell(int(R.talimatlar.size()) - 1, 1);
}

// Refusals below the deleted row move up by one, and the deleted row's refusal is dropped. For
// example, refusals at rows 1 and 3 leave only one refusal, at row 2, when row 1 is deleted.
void TFormRandevu::BtnTalimatSilClick()
{
    const int i = GridTalimat->currentRow();
    if (i >= 0 && i < R.talimatlar.size()) {
        R.talimatlar.removeAt(i);
        QMap<int, QString> kalan;
        for (auto it = m_talimatReddi.cbegin(); it != m_talimatReddi.cend(); ++it)
            if (it.key() != i)
                kalan.insert(it.key() > i ? it.key() - 1 : it.key(), it.value());
        m_talimatReddi = kalan;
    }
    talimatlariGoster();
}

// The chosen person's code is cut to 11 characters, as the grid's person cell is.
void TFormRandevu::BtnTalimatPersonelClick()
{
    const int i = GridTalimat->currentRow();
    if (!Duzenleniyor || i < 0 || i >= R.talimatlar.size())
        return;
    TDonPara d;
    PersonelSec(m_ctx, 1, d, this);
    if (d.KodStr.trimmed().isEmpty())
        return;
    R.talimatlar[i].PER_KOD = d.KodStr.trimmed().left(11);
    talimatlariGoster();
    GridTalimat->setCurrentCell(i, 3);
}

// The header fields are read into R before the new plan line is added.
void TFormRandevu::BtnPlanEkleClick()
{
    formdanAl();
    PlanSatiriEkle(R);
    planiGoster();
    GridPlan->setCurrentCell(int(R.plan.size()) - 1, 3);
}

// Deletes the current plan line and shifts the remaining refusals to match.
void TFormRandevu::BtnPlanSilClick()
{
    const int i = GridPlan->currentRow();
    if (i >= 0 && i < R.plan.size()) {
        R.plan.removeAt(i);
        planReddiniSil(i);
    }
    planiGoster();
}

// Works like the instruction deletion, keyed by row and column. For example, a refusal at row 3,
// column 4 moves to row 2 when row 1 is deleted.
void TFormRandevu::planReddiniSil(int satir)
{
    QMap<std::pair<int, int>, QString> kalan;
    for (auto it = m_planReddi.cbegin(); it != m_planReddi.cend(); ++it)
        if (it.key().first != satir)
            kalan.insert({it.key().first > satir ? it.key().first - 1 : it.key().first, it.key().second}, it.value());
    m_planReddi = kalan;
}

// Requires a loaded appointment and no editing in progress. The shared work order card gets the
// plate and chassis, runs its plate lookup, and receives the first ten instructions as customer
// requests; any request field left over is emptied.
void TFormRandevu::BtnIsemriAcClick()
{
    if (bosMu() || Duzenleniyor)
        return;
    const double no = R.ranNo();
    RandevuIsEmriKontrol(m_db, no);
    // The card hangs on the outermost window this appointment was opened over:
    // the list an appointment is opened from is gone once it closes.
    QWidget* sahip = parentWidget();
    while (sahip && sahip->parentWidget())
        sahip = sahip->parentWidget();
    TFormIsEmri* kart = PaylasilanIsEmriKarti(m_ctx, sahip);
    // A change of another work order on the card would take this vehicle.
    if (kart->Kart.giriste() && !kart->Kart.yeni())
        throw IslemReddi(S("Değişikliği Saklayın yada İptal Edin!"), MsgIcon::Warning);
    // A card that is not in entry mode is first started as a new work order.
    if (!kart->Kart.giriste())
        kart->BtnYeniClick();
    kart->EdPlaka->setText(rfMetin(R.row, "PLAKA"));
    kart->EdSase->setText(rfMetin(R.row, "SASE"));
    kart->EdPlakaKeyPress();
    for (int i = 0; i < 10; ++i)
        if (auto* e = kart->findChild<QLineEdit*>(QStringLiteral("EdMustAlim%1").arg(i + 1)))
            e->setText(i < R.talimatlar.size() ? R.talimatlar.at(i).TALIMAT : QString());
    // The appointment counts as arrived when this new work order is saved, in
    // its transaction; "İptal", another appointment or another start on the
    // card forget it.
    kart->Kart.randevuNo = no;
    kart->raise();
    kart->activateWindow();
}

// The previous work orders are looked up by plate, so a plate is required; the chassis is passed
// as well.
void TFormRandevu::BtnOncekiIsEmirleriClick()
{
    const QString plaka = EdPlaka->text().trimmed();
    if (plaka.isEmpty()) {
        ShowWarning(S("Lütfen Plaka No Yazın"));
        return;
    }
    ShowIEGecmis(m_ctx, EdSase->text().trimmed(), plaka, false, this);
}

void TFormRandevu::BtnMerkezGecmisClick()
{
    AracGecmisiSorgula(m_ctx, EdSase->text().trimmed(), this);
}

// Uses the appointment date, or the server's today when no date is set.
void TFormRandevu::BtnGrafikClick()
{
    const QDate gun = DtRanTarih->tarih().isValid() ? DtRanTarih->tarih() : ServerNow(m_db).date();
    StolPersonGrafikGoster(m_ctx, 2, gun, this);
}

// Lists labour packages for the chosen model code and the appointment's customer group.
void TFormRandevu::BtnPaketClick()
{
    IPaketSec(m_ctx, CbModel->currentData().toString(), R.cariGrup, QStringLiteral("S"), this);
}

// ---- The list ------------------------------------------------------------

TFormRanBr::TFormRanBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    // The list shows appointments between two dates that may be left empty, or those matching a
    // customer or plate text. m_satirlar keeps the rows in the grid's order.
    setObjectName(QStringLiteral("FormRanBr"));
    setWindowTitle(S("Randevu Kayıtları"));
    DtBas = new TTarihEdit(this);
    DtBas->setObjectName(QStringLiteral("DtBas"));
    DtBas->setBosOlabilir(true);
    DtBit = new TTarihEdit(this);
    DtBit->setObjectName(QStringLiteral("DtBit"));
    DtBit->setBosOlabilir(true);
    EdMusteri = rfAlan(this, "EdMusteri", 18);
    EdPlaka = rfAlan(this, "EdPlaka", 18);
    Grid = new QTableWidget(0, 8, this);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->setHorizontalHeaderLabels({S("Ran.No"), S("Ran.Tarihi"), S("Ran.Saati"), S("Cari Adı"), S("Telefon"), S("Plaka"),
                                     S("Toplam Süre"), S("Kayıt.Tarihi")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    // When the grid is sorted, m_satirlar is reordered the same way, so that secili maps a row to
    // its record.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_satirlar, eskiSira); });
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(DtBas);
    ust->addWidget(DtBit);
    auto btn = [&](QPushButton*& b, const char* ad, const QString& baslik, void (TFormRanBr::*slot)()) {
        b = new QPushButton(baslik, this);
        b->setObjectName(QString::fromLatin1(ad));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, Guarded(this, slot));
    };
    btn(BtnListele, "BtnListele", S("Tarihleri Arasındaki Randevular"), &TFormRanBr::BtnListeleClick);
    ust->addWidget(BtnListele);
    ust->addWidget(new QLabel(S("Aranan Müşteri"), this));
    ust->addWidget(EdMusteri);
    ust->addWidget(new QLabel(S("Aranan Plaka"), this));
    ust->addWidget(EdPlaka);
    ust->addStretch(1);
    lay->addLayout(ust);
    lay->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    btn(BtnSec, "BtnSec", S("&Seç"), &TFormRanBr::BtnSecClick);
    btn(BtnYeni, "BtnYeni", S("Yeni Kayıt"), &TFormRanBr::BtnYeniClick);
    btn(BtnDegistir, "BtnDegistir", S("&Değiştir"), &TFormRanBr::BtnDegistirClick);
    btn(BtnSil, "BtnSil", S("Kayıt Sil"), &TFormRanBr::BtnSilClick);
    btn(BtnYazdir, "BtnYazdir", S("Yazdır"), &TFormRanBr::BtnYazdirClick);
    BtnKapat = new QPushButton(S("Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    BtnKapat->setAutoDefault(false);
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { reject(); }));
    for (QPushButton* b : {BtnSec, BtnYeni, BtnDegistir, BtnSil, BtnYazdir})
        alt->addWidget(b);
    alt->addStretch(1);
    alt->addWidget(BtnKapat);
    lay->addLayout(alt);
    // "Seç" appears only in mode 1, where the list is used to pick an appointment.
    BtnSec->setVisible(mode == 1);
    // Enter in the customer or plate field lists by that text alone, without the dates.
    connect(EdMusteri, &QLineEdit::returnPressed, this, Guarded([this] { listele({{}, {}, EdMusteri->text(), {}}); }));
    connect(EdPlaka, &QLineEdit::returnPressed, this, Guarded([this] { listele({{}, {}, {}, EdPlaka->text()}); }));
    // A double-click picks the appointment in mode 1 and opens it for change otherwise.
    // EnterIleCiftTikla makes Enter act like a double-click.
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
                else
                    BtnDegistirClick();
            }));
    EnterIleCiftTikla(Grid);
    resize(1000, 560);
}

void TFormRanBr::listele(const RandevuFiltre& f)
{
    m_satirlar = RandevuListesi(m_db, f);
    // Sorting is released before filling, so grid rows line up with m_satirlar.
    SiralamayiBirak(Grid);
    Grid->setRowCount(int(m_satirlar.size()));

    for (int i = 0; i < m_satirlar.size(); ++i) {
        const QVariantMap& r = m_satirlar.at(i);
        const QDateTime tarih = Query::toDateTime(r.value(QStringLiteral("RAN_TARIH")));
        const QTime saat = SaatKismi(r.value(QStringLiteral("RAN_SAAT")));
        const QDateTime kayit = Query::toDateTime(r.value(QStringLiteral("KYT_TARIH")));
        const QStringList v{QString::number(qint64(r.value(QStringLiteral("RAN_NO")).toDouble())),
                            tarih.isValid() ? tarih.toString(QStringLiteral("dd.MM.yyyy")) : QString(),
                            saat.isValid() ? saat.toString(QStringLiteral("HH:mm")) : QString(),
                            rfMetin(r, "CARI_AD"),
                            rfMetin(r, "TELEFON"),
                            rfMetin(r, "PLAKA"),
                            FormatMoney(r.value(QStringLiteral("TOPLAM_SURE")).toDouble(), QStringLiteral(",0.0#")),
                            kayit.isValid() ? kayit.toString(QStringLiteral("dd.MM.yyyy")) : QString()};
        for (int k = 0; k < v.size(); ++k)
            Grid->setItem(i, k, new QTableWidgetItem(v.at(k)));
    }
    // The first row becomes current so that buttons acting on a selection have one.
    if (!m_satirlar.isEmpty())
        Grid->setCurrentCell(0, 0);
}

double TFormRanBr::secili() const
{
    const int i = Grid->currentRow();
    // No valid current row gives 0, which the callers treat as "nothing selected".
    return i >= 0 && i < m_satirlar.size() ? m_satirlar.at(i).value(QStringLiteral("RAN_NO")).toDouble() : 0;
}

void TFormRanBr::BtnListeleClick() { listele({DtBas->tarih(), DtBit->tarih(), {}, {}}); }

// After the card closes, the list is refilled for the chosen dates.
void TFormRanBr::BtnYeniClick()
{
    EditRandevu(m_ctx, true, 0, this);
    BtnListeleClick();
}

void TFormRanBr::BtnDegistirClick()
{
    if (secili() > 0) {
        EditRandevu(m_ctx, false, secili(), this);
        BtnListeleClick();
    }
}

void TFormRanBr::BtnSilClick()
{
    const double no = secili();
    if (no <= 0)
        return;
    // The default answer is No, and anything other than Yes keeps the record.
    if (Messages().show(MsgIcon::Confirmation, S("Kayıt Silinsin mi?"), MsgYes | MsgNo | MsgCancel, MsgNo, QString()) != MsgYes)
        return;
    RandevuSil(m_db, no);
    BtnListeleClick();
}

void TFormRanBr::BtnSecClick()
{
    Secilen = secili();
    if (Secilen > 0)
        accept();
}

void TFormRanBr::BtnYazdirClick()
{
    // Runs one query per listed appointment to fetch its instructions in order. They are joined
    // with ", " into the "Şikayet" column.
    QVector<QVector<QVariant>> satirlar;
    for (const QVariantMap& r : std::as_const(m_satirlar)) {
        QStringList talimatlar;
        for (const QVariantMap& t : ReadRows(m_db, QStringLiteral("SELECT TALIMAT FROM RANDET WHERE RAN_NO = :N ORDER BY SIRA_NO"),
                                             {{QStringLiteral("N"), r.value(QStringLiteral("RAN_NO"))}}))
            talimatlar << rfMetin(t, "TALIMAT");
        const QTime saat = SaatKismi(r.value(QStringLiteral("RAN_SAAT")));
        satirlar.push_back({Query::toDateTime(r.value(QStringLiteral("RAN_TARIH"))).toString(QStringLiteral("dd/MM/yyyy")),
                            saat.isValid() ? saat.toString(QStringLiteral("HH:mm")) : QString(),
                            QString::number(qint64(r.value(QStringLiteral("RAN_NO")).toDouble())), rfMetin(r, "CARI_AD"),
                            rfMetin(r, "PLAKA"), rfMetin(r, "TELEFON"), talimatlar.join(QStringLiteral(", ")),
                            rfMetin(r, "ACIKLAMA")});
    }
    report::ListReportBuilder b(S("Randevu Listesi"));
    b.landscape()
        .source(report::RecordsSource({QStringLiteral("TARIH"), QStringLiteral("SAAT"), QStringLiteral("RAN_NO"),
                                       QStringLiteral("CARI_AD"), QStringLiteral("PLAKA"), QStringLiteral("TELEFON"),
                                       QStringLiteral("SIKAYET"), QStringLiteral("ACIKLAMA")},
                                      satirlar))
        .text(QStringLiteral("TARIH"), S("Tarih"), 22)
        .text(QStringLiteral("SAAT"), S("Saat"), 12)
        .text(QStringLiteral("RAN_NO"), S("Ran.No"), 14)
        .text(QStringLiteral("CARI_AD"), S("Müşteri Adı"), 50)
        .text(QStringLiteral("PLAKA"), S("Plaka"), 22)
        .text(QStringLiteral("TELEFON"), S("Telefon"), 25)
        .text(QStringLiteral("SIKAYET"), S("Şikayet"), 70)
        .text(QStringLiteral("ACIKLAMA"), S("Açıklama"), 50)
        .summaryCount(S("Randevu Sayısı"));
    report::OutputDocument(report::Render(b.build()), report::OutputPreview);
}

// The card shows one appointment only: a new one, or the one given by ranNo. Returns the dialog's
// result code.
int EditRandevu(SessionContext& ctx, bool yeni, double ranNo, QWidget* owner)
{
    TFormRandevu f(ctx, owner);
    f.setObjectName(QStringLiteral("FormRandevuEdit"));
    f.tekKayitModu();
    if (yeni)
        f.BtnYeniClick();
    else
        f.ac(ranNo);
    return RunModal(f);
}

// The end date comes before the start date in the arguments. The list is filled before it is
// shown. The picked number is returned only when the list is accepted; otherwise the result is 0.
double SelectRandevu(SessionContext& ctx, int mode, const QDate& bit, const QDate& bas, QWidget* owner)
{
    TFormRanBr f(ctx, mode, owner);
    f.DtBas->setTarih(bas);
    f.DtBit->setTarih(bit);
    f.BtnListeleClick();
    return RunModal(f) == QDialog::Accepted ? f.Secilen : 0;
}

} // namespace tornaly::workshop
