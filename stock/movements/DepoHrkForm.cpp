/*
 * Lets a user browse one stock part's movements. TFormDepoHrk shows the movement list above
 * per-warehouse and per-customer sums, and ac() reopens all three from the shared filtre of part,
 * date range and optional warehouse. A date range comes from TTarihQueryDlg through
 * TarihAraligiSor, and filtre changes only when that dialog returns Sonuc 1. The warehouse comes
 * from the current row of the sums grid while the checkbox is on. A panel under the lists
 * describes the document behind the current movement, and buttons open a report preview and the
 * monthly in/out dialog TFormAylik.
 */
#include "stock/movements/DepoHrkForm.h"
#include "controls/KayitGezgini.h"
#include "connection/DialogRunner.h"
#include "controls/Siralama.h"
#include "currency/Takv.h"
#include "guard/FormGuard.h"

#include "messages/Messages.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "stock/common/ListeGorunumu.h"
#include "sql/TutarAlanlari.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTimer>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::stock {

// Tries the three layouts in order on the trimmed text and returns the first valid date. A day or
// month typed without a leading zero still parses through the second layout. Text that fits none,
// including a half-filled masked box, gives an invalid QDate.
QDate TarihMetni(const QString& text)
{
    const QString t = text.trimmed();
    for (const char* f : {"dd.MM.yyyy", "d.M.yyyy", "dd/MM/yyyy"}) {
        const QDate d = QDate::fromString(t, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    return {};
}

TTarihQueryDlg::TTarihQueryDlg(const TQtrhDlg& ilk, const QString& mesaj, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TarihQueryDlg"));
    setWindowTitle(QStringLiteral("Tarih Aralığı Belirleyin"));
    auto* v = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    // Both boxes start at the dates of ilk. The mask lets only digits into the day, month and year
    // slots and shows unfilled slots as underscores.
    EditBas = new QLineEdit(ilk.BasZaman.date().toString(QStringLiteral("dd.MM.yyyy")), this);
    EditBas->setObjectName(QStringLiteral("EditBas"));
    EditBas->setInputMask(QStringLiteral("99.99.9999;_"));
    EditSon = new QLineEdit(ilk.SonZaman.date().toString(QStringLiteral("dd.MM.yyyy")), this);
    EditSon->setObjectName(QStringLiteral("EditSon"));
    EditSon->setInputMask(QStringLiteral("99.99.9999;_"));
    // "Takvime Bak" beside each box writes the date picked on a calendar
    // opened at today into that box; a cancelled calendar leaves it.
    auto tarihSatiri = [this](QLineEdit* e, const QString& dugmeAdi) {
        auto* h = new QHBoxLayout;
        h->addWidget(e, 1);
        auto* b = new QPushButton(QStringLiteral("Takvime Bak"), this);
        b->setObjectName(dugmeAdi);
        // autoDefault is off so a focused calendar button never takes over as the dialog's
        // default, and Enter keeps going to Tamam.
        b->setAutoDefault(false);
        h->addWidget(b);
        connect(b, &QPushButton::clicked, this, Guarded([e] {
            const QDate d = TakvimTarihSec(QDate::currentDate());
            if (d.isValid())
                e->setText(d.toString(QStringLiteral("dd.MM.yyyy")));
        }));
        return h;
    };
    form->addRow(QStringLiteral("Tarihinden"), tarihSatiri(EditBas, QStringLiteral("BtnTakvimBas")));
    auto* mesajEtiket = new QLabel(mesaj, this);
    mesajEtiket->setObjectName(QStringLiteral("LblMesaj"));
    // The message sits on its own unlabelled row between the start and end boxes.
    form->addRow(QString(), mesajEtiket);
    form->addRow(QStringLiteral("Tarihine kadar"), tarihSatiri(EditSon, QStringLiteral("BtnTakvimSon")));
    v->addLayout(form);
    auto* h = new QHBoxLayout;
    h->addStretch(1);
    BtnTamam = new QPushButton(QStringLiteral("&Tamam"), this);
    BtnTamam->setObjectName(QStringLiteral("BtnTamam"));
    BtnTamam->setDefault(true);
    BtnVazgec = new QPushButton(QStringLiteral("&Vazgeç"), this);
    BtnVazgec->setObjectName(QStringLiteral("BtnVazgec"));
    h->addWidget(BtnTamam);
    h->addWidget(BtnVazgec);
    v->addLayout(h);
    connect(BtnTamam, &QPushButton::clicked, this, Guarded(this, &TTarihQueryDlg::BtnTamamClick));
    connect(BtnVazgec, &QPushButton::clicked, this, Guarded(this, &TTarihQueryDlg::BtnVazgecClick));
    // Leaving a box is checked when the focus goes, also for a date typed
    // only in part, which the input mask never reports as finished.
    for (QLineEdit* e : {EditBas, EditSon})
        e->installEventFilter(this);
}

bool TTarihQueryDlg::eventFilter(QObject* o, QEvent* ev)
{
    auto* e = qobject_cast<QLineEdit*>(o);
    // Only the two date boxes are checked. The event is always passed on to QDialog afterwards, so
    // focus still leaves the box and this filter only pulls it back.
    if (ev->type() == QEvent::FocusOut && e && (e == EditBas || e == EditSon)) {
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(ev)->reason();
        const QString digits = QString(e->text()).remove(QLatin1Char('.')).remove(QLatin1Char('_')).trimmed();
        // Only focus moves by Tab, Shift+Tab, mouse or other causes are checked, not window
        // switches or popups, so the user can still leave the dialog. An empty box, where only
        // dots and underscores remain, may be left. A box with some digits that do not form a date
        // beeps instead.
        if ((neden == Qt::TabFocusReason || neden == Qt::BacktabFocusReason || neden == Qt::MouseFocusReason
             || neden == Qt::OtherFocusReason)
            && !digits.isEmpty() && !TarihMetni(e->text()).isValid()) {
            // Focus is put back on the next event-loop pass, because setting it inside the
            // focus-out would be undone by the focus change still in progress.
            QApplication::beep();
            QTimer::singleShot(0, e, [e] { e->setFocus(); }); // unguarded: ui only
        }
    }
    return QDialog::eventFilter(o, ev);
}

void TTarihQueryDlg::BtnTamamClick()
{
    const QDate bas = TarihMetni(EditBas->text()), son = TarihMetni(EditSon->text());
    if (!bas.isValid() || !son.isValid()) {
        ShowWarning(QStringLiteral("Geçersiz Bir Tarih Belirlendi"));
        return;
    }
    // Equal dates pass and give a single-day range. Both times are set to midnight, and Sonuc 1
    // marks the range as confirmed for callers.
    if (son < bas) {
        ShowWarning(QStringLiteral("Bitiş tarihi başlangıç tarihinden önce olamaz."));
        return;
    }
    sonuc = {QDateTime(bas, QTime(0, 0)), QDateTime(son, QTime(0, 0)), 1};
    accept();
}

void TTarihQueryDlg::BtnVazgecClick()
{
    // Cancel resets sonuc to its defaults, so Sonuc is 0 and callers ignore the range.
    EditBas->clear();
    EditSon->clear();
    sonuc = {};
    reject();
}

void TarihAraligiSor(const TQtrhDlg& ilk, const QString& mesaj, TQtrhDlg& sonuc, QWidget* parent)
{
    TTarihQueryDlg d(ilk, mesaj, parent);
    // The result is copied however the dialog closed. Escape or the title bar close leaves sonuc
    // at its default Sonuc 0, the same as Vazgeç.
    d.exec();
    sonuc = d.sonuc;
}

namespace {
// Column setup shared by the three grids: headings keyed by field name, STOK_NO and DEPO_KOD
// hidden, and TARIH shown as a date. The five amount fields are shown as money, the sale and
// sequence numbers use the plain "0" format, and the TIP code is shown through HareketTipAdi.
ListeAyari hareketAyari()
{
    ListeAyari a;
    a.basliklar = {{QStringLiteral("TARIH"), QStringLiteral("Tarih")}, {QStringLiteral("SATISNO"), QStringLiteral("Sat/Al.No")},
                   {QStringLiteral("ISEMRINO"), QStringLiteral("İşemriNo")}, {QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka")},
                   {QStringLiteral("TIP"), QStringLiteral("Tip")}, {QStringLiteral("SIRANO"), QStringLiteral("SıraNo")},
                   {QStringLiteral("CARIKOD"), QStringLiteral("Cari")}, {QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma Adı")},
                   {QStringLiteral("FIYAT"), QStringLiteral("Fiyat")}, {QStringLiteral("GIRMIK"), QStringLiteral("Gir.Mik.")},
                   {QStringLiteral("CIKMIK"), QStringLiteral("Çık.Mik")}, {QStringLiteral("DEPO"), QStringLiteral("Depo")},
                   {QStringLiteral("DEPO_KODU"), QStringLiteral("Depo")}, {QStringLiteral("DEPO_ADI"), QStringLiteral("Depo Adı")},
                   {QStringLiteral("GIREN"), QStringLiteral("Giren")}, {QStringLiteral("CIKAN"), QStringLiteral("Çıkan")},
                   {QStringLiteral("FARK"), QStringLiteral("Fark")},
                   {QStringLiteral("GIR_TUTAR"), QStringLiteral("Giriş Tutarı (TL)")},
                   {QStringLiteral("CIK_TUTAR"), QStringLiteral("Çıkış Tutarı (TL)")},
                   {QStringLiteral("GIR_USD"), QStringLiteral("Giriş Tutarı (USD)")},
                   {QStringLiteral("CIK_USD"), QStringLiteral("Çıkış Tutarı (USD)")}};
    a.gizli = {QStringLiteral("STOK_NO"), QStringLiteral("DEPO_KOD")};
    a.tarihler = {QStringLiteral("TARIH")};
    for (const char* k : {"FIYAT", "GIR_TUTAR", "CIK_TUTAR", "GIR_USD", "CIK_USD"})
        a.paralar.insert(QString::fromLatin1(k));
    a.bicimler.insert(QStringLiteral("SATISNO"), QStringLiteral("0"));
    a.bicimler.insert(QStringLiteral("SIRANO"), QStringLiteral("0"));
    a.cevirici.insert(QStringLiteral("TIP"), [](const QVariant& v) { return HareketTipAdi(v.toString()); });
    return a;
}
} // namespace

TFormDepoHrk::TFormDepoHrk(const SessionContext& ctx, const QString& stokAdi, double stokNo, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormDepoHrk"));
    setWindowTitle(QStringLiteral("Stok Depo Hareketleri"));
    filtre.stokNo = stokNo;
    auto* v = new QVBoxLayout(this);
    LblBaslik = new QLabel(this);
    LblBaslik->setObjectName(QStringLiteral("LblBaslik"));
    QFont bf = LblBaslik->font();
    bf.setBold(true);
    LblBaslik->setFont(bf);
    // The heading shows the code and name read fresh from STOK. stokAdi is used only when no STOK
    // row has this number.
    Query q(ctx.Database1, QStringLiteral("SELECT STOK_KOD_NO, STOK_ADI_TR FROM STOK WHERE STOK_NO = :STOK_NO"));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    LblBaslik->setText(q.next() ? q.value(0).toString() + QStringLiteral(" -  ") + q.value(1).toString() : stokAdi);
    v->addWidget(LblBaslik);
    // A vertical splitter puts the movements above a horizontal one, which holds the warehouse
    // sums on the left and the customer sums on the right.
    auto* bolme = new QSplitter(Qt::Vertical, this);
    const ListeAyari ayar = hareketAyari();
    GridHareket = new QTableView(bolme);
    GridHareket->setObjectName(QStringLiteral("GridHareket"));
    QHareket = new BoundQueryModel(this);
    ListeHazirla(GridHareket, QHareket, ayar);
    auto* alt = new QSplitter(Qt::Horizontal, bolme);
    GridDepo = new QTableView(alt);
    GridDepo->setObjectName(QStringLiteral("GridDepo"));
    QDepoToplam = new BoundQueryModel(this);
    ListeHazirla(GridDepo, QDepoToplam, ayar);
    GridCari = new QTableView(alt);
    GridCari->setObjectName(QStringLiteral("GridCari"));
    QCariToplam = new BoundQueryModel(this);
    // The same amount and number field lists are set on all three models.
    SetTutarAlanlari(*QHareket, {QStringLiteral("FIYAT"), QStringLiteral("GIR_TUTAR"), QStringLiteral("CIK_TUTAR"),
                                 QStringLiteral("GIR_USD"), QStringLiteral("CIK_USD")});
    SetSayiAlanlari(*QHareket, {QStringLiteral("GIRMIK"), QStringLiteral("CIKMIK"), QStringLiteral("GIREN"),
                                QStringLiteral("CIKAN"), QStringLiteral("FARK"), QStringLiteral("SATISNO"),
                                QStringLiteral("STOK_NO")});
    SetTutarAlanlari(*QDepoToplam, {QStringLiteral("FIYAT"), QStringLiteral("GIR_TUTAR"), QStringLiteral("CIK_TUTAR"),
                                    QStringLiteral("GIR_USD"), QStringLiteral("CIK_USD")});
    SetSayiAlanlari(*QDepoToplam, {QStringLiteral("GIRMIK"), QStringLiteral("CIKMIK"), QStringLiteral("GIREN"),
                                   QStringLiteral("CIKAN"), QStringLiteral("FARK"), QStringLiteral("SATISNO"),
                                   QStringLiteral("STOK_NO")});
    SetTutarAlanlari(*QCariToplam, {QStringLiteral("FIYAT"), QStringLiteral("GIR_TUTAR"), QStringLiteral("CIK_TUTAR"),
                                    QStringLiteral("GIR_USD"), QStringLiteral("CIK_USD")});
    SetSayiAlanlari(*QCariToplam, {QStringLiteral("GIRMIK"), QStringLiteral("CIKMIK"), QStringLiteral("GIREN"),
                                   QStringLiteral("CIKAN"), QStringLiteral("FARK"), QStringLiteral("SATISNO"),
                                   QStringLiteral("STOK_NO")});
    // The customer grid works on a copy of the setup, so its own headings for CARIKOD and
    // FIRMA_ADI leave the other two grids unchanged.
    ListeAyari cariAyar = ayar;
    cariAyar.basliklar.insert(QStringLiteral("CARIKOD"), QStringLiteral("Cari Koda Göre Dağılım"));
    cariAyar.basliklar.insert(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"));
    ListeHazirla(GridCari, QCariToplam, cariAyar);
    for (QTableView* g : {GridHareket, GridDepo, GridCari})
        SiralanabilirListe(g);
    bolme->addWidget(GridHareket);
    bolme->addWidget(alt);
    v->addWidget(bolme, 1);
    LblBelge = new QLabel(this);
    LblBelge->setObjectName(QStringLiteral("LblBelge"));
    LblBelge->setWordWrap(true);
    v->addWidget(LblBelge);
    auto* h = new QHBoxLayout;
    ChkDepoFiltre = new QCheckBox(QStringLiteral("&Depoya Göre Filtrele"), this);
    ChkDepoFiltre->setObjectName(QStringLiteral("ChkDepoFiltre"));
    BtnTarih = new QPushButton(QStringLiteral("Tarih Aralığı "), this);
    BtnTarih->setObjectName(QStringLiteral("BtnTarih"));
    BtnAylik = new QPushButton(QStringLiteral("&Aylık Rapor"), this);
    BtnAylik->setObjectName(QStringLiteral("BtnAylik"));
    BtnYazdir = new QPushButton(QStringLiteral("&Yazdır"), this);
    BtnYazdir->setObjectName(QStringLiteral("BtnYazdir"));
    BtnKapat = new QPushButton(QStringLiteral("&Kapat"), this);
    BtnKapat->setObjectName(QStringLiteral("BtnKapat"));
    h->addWidget(ChkDepoFiltre);
    h->addStretch(1);
    for (QPushButton* b : {BtnTarih, BtnAylik, BtnYazdir, BtnKapat}) {
        // No button becomes default when focused, so Enter triggers neither printing nor closing.
        b->setAutoDefault(false);
        h->addWidget(b);
    }
    v->addLayout(h);
    connect(BtnTarih, &QPushButton::clicked, this, Guarded(this, &TFormDepoHrk::BtnTarihClick));
    connect(BtnAylik, &QPushButton::clicked, this, Guarded(this, &TFormDepoHrk::BtnAylikClick));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormDepoHrk::BtnYazdirClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(ChkDepoFiltre, &QCheckBox::toggled, this, Guarded([this] { ac(); }));
    // Moving through the per-warehouse sums narrows the lists while the filter is on.
    connect(GridDepo->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded([this] {
        if (ChkDepoFiltre->isChecked())
            ac();
    }));
    // The document panel follows the current movement (connected once: a
    // guarded functor cannot be a unique connection).
    connect(GridHareket->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded(this, &TFormDepoHrk::belgeGoster));
    // First load: with the checkbox off, ac() opens all three lists for the part without a
    // warehouse.
    ac();
    resize(1100, 680);
}

// Rebuilds filtre.depo on every call. It holds the current sums row's DEPO_KODU only while the
// checkbox is on and a row is current. Otherwise it is empty and the lists cover every warehouse.
void TFormDepoHrk::ac()
{
    const Db& db = m_ctx.Database1;
    const int r = GridDepo->currentIndex().row();
    filtre.depo.clear();
    if (ChkDepoFiltre->isChecked() && r >= 0)
        filtre.depo = QDepoToplam->index(r, QDepoToplam->columnOf(QStringLiteral("DEPO_KODU"))).data(Qt::EditRole).toString();
    const SqlText d = DepoToplamSorgusu(db, filtre);
    // While filtering, the sums grid is not reopened, so its current row, which picked the
    // warehouse, stays put. It is reopened when the filter is off or after BtnTarihClick has
    // closed it.
    if (!ChkDepoFiltre->isChecked() || !QDepoToplam->isOpen()) {
        QDepoToplam->setStatement(db, d.text(), d.binds);
        QDepoToplam->open();
        KolonlariSigdir(GridDepo);
    }
    // Movements and customer sums always follow the new filtre.
    const SqlText h = HareketSorgusu(db, filtre);
    QHareket->setStatement(db, h.text(), h.binds);
    QHareket->open();
    KolonlariSigdir(GridHareket);
    const SqlText c = CariToplamSorgusu(db, filtre);
    QCariToplam->setStatement(db, c.text(), c.binds);
    QCariToplam->open();
    KolonlariSigdir(GridCari);
    // The document panel is refreshed after the reopen, from whatever movement row is current
    // then.
    belgeGoster();
}

void TFormDepoHrk::belgeGoster()
{
    // The panel is cleared first, so it stays empty when no movement is current.
    const int r = GridHareket->currentIndex().row();
    LblBelge->clear();
    if (r < 0)
        return;
    auto deger = [&](const char* alan) {
        return QHareket->index(r, QHareket->columnOf(QString::fromLatin1(alan))).data(Qt::EditRole);
    };
    // The document is looked up from the movement's type, work order number and in/out quantities.
    // Each title and text pair from HareketBelgesiBilgisi becomes "title: text", and the pairs are
    // joined with three spaces.
    const HareketBelgesi b = HareketBelgesiBul(deger("TIP").toString(), deger("ISEMRINO").toString(),
                                               deger("GIRMIK").toDouble(), deger("CIKMIK").toDouble());
    QStringList parcalar;
    const double no = deger("SATISNO").toDouble();
    for (const auto& [baslik, metin] : HareketBelgesiBilgisi(m_ctx.Database1, b, no))
        parcalar << baslik + QStringLiteral(": ") + metin;
    LblBelge->setText(parcalar.join(QStringLiteral("   ")));
}

void TFormDepoHrk::BtnTarihClick()
{
    // Both dates start at today, with Sonuc 0 until the user confirms.
    TQtrhDlg ilk{QDateTime(QDate::currentDate(), QTime()), QDateTime(QDate::currentDate(), QTime()), 0}, sonuc;
    TarihAraligiSor(ilk, QStringLiteral("Olan Stokların Satışlarını ve Alışlarını Göster"), sonuc, this);
    // A cancelled dialog leaves filtre, the title and the lists unchanged.
    if (sonuc.Sonuc != 1)
        return;
    filtre.bas = sonuc.BasZaman.date();
    filtre.son = sonuc.SonZaman.date();
    setWindowTitle(QStringLiteral("STOK HAREKETLERİ (%1-%2)")
                       .arg(filtre.bas.toString(QStringLiteral("dd.MM.yyyy")), filtre.son.toString(QStringLiteral("dd.MM.yyyy"))));
    // The warehouse is saved before ac() overwrites filtre.depo. Closing the sums model makes ac()
    // reopen it for the new range even with the filter on.
    const QString depo = filtre.depo;
    QDepoToplam->close();
    ac();
    // The warehouse filter stays on the warehouse it was on; where the range
    // holds none of its movements, the filter goes off where it can be seen.
    if (!ChkDepoFiltre->isChecked() || depo.isEmpty())
        return;
    // Example: while filtering on warehouse A, a new range whose sums have no A row ends in
    // setChecked(false), whose toggled handler runs ac() again with no warehouse. If A is found,
    // moving the current row there runs ac() filtered through the currentRowChanged handler.
    const int kolon = QDepoToplam->columnOf(QStringLiteral("DEPO_KODU"));
    for (int r = 0; r < QDepoToplam->rowCount(); ++r)
        if (QDepoToplam->index(r, kolon).data(Qt::EditRole).toString() == depo) {
            GridDepo->setCurrentIndex(QDepoToplam->index(r, 0)); // the lists follow the row
            return;
        }
    ChkDepoFiltre->setChecked(false);
}

void TFormDepoHrk::BtnYazdirClick()
{
    // Code and name are read again for the report heading, and both stay empty when the part has
    // no STOK row.
    Query q(m_ctx.Database1, QStringLiteral("SELECT STOK_KOD_NO, STOK_ADI_TR FROM STOK WHERE STOK_NO = :STOK_NO"));
    q.bind(QStringLiteral("STOK_NO"), filtre.stokNo).exec();
    QString kod, ad;
    if (q.next()) {
        kod = q.value(0).toString();
        ad = q.value(1).toString();
    }
    // The report uses the current filtre, so it covers the same range and warehouse as the lists,
    // and it opens as a preview.
    report::OutputDocument(StokHareketRaporu(m_ctx.Database1, filtre, kod, ad), report::OutputPreview);
}

void TFormDepoHrk::BtnAylikClick()
{
    AylikGirisCikis(m_ctx, filtre.stokNo, this);
}

void DepoHareketleri(const SessionContext& ctx, const QString& stokAdi, double stokNo, QWidget* parent)
{
    // Shown through RunModal, while the monthly dialog uses exec() directly.
    TFormDepoHrk f(ctx, stokAdi, stokNo, parent);
    RunModal(f);
}

TFormAylik::TFormAylik(const SessionContext& ctx, double stokNo, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormAylik"));
    setWindowTitle(QStringLiteral("Aylık Giriş-Çıkış Mik."));
    auto* v = new QVBoxLayout(this);
    GridAylik = new QTableView(this);
    GridAylik->setObjectName(QStringLiteral("GridAylik"));
    // A plain item model filled once here; nothing updates it while the dialog is open.
    auto* m = new QStandardItemModel(0, 5, this);
    m->setHorizontalHeaderLabels({QStringLiteral("Adı"), QStringLiteral("Ay"), QStringLiteral("Yıl"), QStringLiteral("Giren"),
                                  QStringLiteral("Çıkan")});
    for (const AylikSatir& s : AylikGirisCikisBul(ctx.Database1, ctx, stokNo)) {
        QList<QStandardItem*> row{new QStandardItem(s.ayAdi), new QStandardItem(QString::number(s.ay)),
                                  new QStandardItem(QString::number(s.yil)),
                                  new QStandardItem(FormatMoney(s.giren, QStringLiteral(",0.00"))),
                                  new QStandardItem(FormatMoney(s.cikan, QStringLiteral(",0.00")))};
        // Every column but the month name is right-aligned.
        for (int c = 1; c < 5; ++c)
            row[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m->appendRow(row);
    }
    GridAylik->setModel(m);
    SiralanabilirYap(GridAylik);
    GridAylik->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAylik->resizeColumnsToContents();
    v->addWidget(GridAylik, 1);
    auto* alt = new QHBoxLayout;
    // The record navigator goes in the bottom row, left of the Kapat button.
    KayitGezginiKur(GridAylik, alt);
    alt->addStretch(1);
    auto* kapat = new QPushButton(QStringLiteral("&Kapat"), this);
    kapat->setObjectName(QStringLiteral("BtnKapat"));
    connect(kapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    alt->addWidget(kapat);
    v->addLayout(alt);
    resize(480, 420);
}

void AylikGirisCikis(const SessionContext& ctx, double stokNo, QWidget* parent)
{
    TFormAylik f(ctx, stokNo, parent);
    f.exec();
}

} // namespace tornaly::stock
