/*
 * Builds the pieces the order forms share. There are grid and cell helpers, the date and discount
 * readers, header field placement and the part-information buttons. Two classes hold state.
 * SiparisListesiFormu is the base of the old-order lists: it keeps `m_nolar` in step with the rows
 * of GridSiparis, reordering it when the grid is sorted, so its commands take the number of the
 * current row through currentNo. SiparisStokPaneli runs the editor's search function through its
 * SatirArama and writes the results into GridStok with SiparisSatirlariYaz, keeping `m_stoklar` in
 * row order. It turns the search's picks into `secildi`, dropping list picks while the list is in
 * barcode mode.
 */
#include "invoicing/orders/forms/SiparisTablo.h"
#include "controls/Arayuz.h"
#include "controls/SayiAlani.h"
#include "controls/TutarGenisligi.h"

#include "accounts/cards/CariArama.h"
#include "context/SessionContext.h"
#include "controls/KodAlani.h"
#include "controls/TarihEdit.h"
#include "dm/DataTransfer.h"
#include "guard/IslemReddi.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"

#include "invoicing/orders/forms/SiparisListesi.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "messages/Messages.h"
#include "invoicing/orders/forms/SiparisStokPaneli.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "stock/search/SatirArama.h"
#include <QAction>
#include <QBoxLayout>
#include <utility>
#include <QDate>
#include <QFocusEvent>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QHBoxLayout>
#include <QSplitter>
#include <QVBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace tornaly::invoicing {

QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    // The column count comes from the captions. The grid starts with no rows; SiparisSatirSayisi
    // or the callers add them later.
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    // Typing opens a cell here; the list grids in this file switch editing off again with
    // NoEditTriggers.
    t->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                       QAbstractItemView::AnyKeyPressed);
    t->horizontalHeader()->setStretchLastSection(true);
    TutarHucreleriniSigdir(t);
    return t;
}

QDate SiparisTeslimTarihi(const QString& metin)
{
    const QString t = metin.trimmed();
    if (t.isEmpty())
        return {};
    // The formats are tried in order: "05.04.2025" matches the first, and "5.4.2025" falls through
    // to the second. Blank text returns the null QDate above, so a line may have no delivery day.
    for (const QString& bicim : {QStringLiteral("dd.MM.yyyy"), QStringLiteral("d.M.yyyy")})
        if (const QDate d = QDate::fromString(t, bicim); d.isValid())
            return d;
    throw IslemReddi(QStringLiteral("'%1' geçerli bir tarih değil.").arg(t), MsgIcon::Warning);
}

void SiparisHucre(QTableWidget* t, int satir, int sutun, const QVariant& deger, bool duzenlenir)
{
    QString metin;
    // Doubles get the money format ",0.00" and dates get dd.MM.yyyy, with an invalid date giving
    // an empty cell. Anything else shows its QVariant text.
    if (deger.typeId() == QMetaType::Double)
        metin = FormatMoney(deger.toDouble(), QStringLiteral(",0.00"));
    else if (deger.typeId() == QMetaType::QDate)
        metin = deger.toDate().isValid() ? deger.toDate().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    else
        metin = deger.toString();
    auto* h = new QTableWidgetItem(metin);
    // Clearing the flag makes the cell read-only even in a grid whose edit triggers allow typing.
    if (!duzenlenir)
        h->setFlags(h->flags() & ~Qt::ItemIsEditable);
    // Ints are right-aligned like doubles, though they are not reformatted.
    if (deger.typeId() == QMetaType::Double || deger.typeId() == QMetaType::Int)
        h->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->setItem(satir, sutun, h);
}

void SiparisSatirSayisi(QTableWidget* t, int satirlar) { t->setRowCount(satirlar); }

void SiparisKolonAdi(QTableWidget* t, int sutun, const QString& alan)
{
    // The column needs a header item, which SiparisTablosu makes when it sets the captions. The
    // field name rides under Qt::UserRole.
    t->horizontalHeaderItem(sutun)->setData(Qt::UserRole, alan);
}

void SiparisSutunlariSigdir(QTableWidget* t)
{
    // A dynamic property marks a grid already fitted. An empty grid is not marked, so the first
    // fill that has rows is the one that sizes the columns.
    if (t->rowCount() == 0 || t->property("sutunlarSigdi").toBool())
        return;
    t->setProperty("sutunlarSigdi", true);
    t->resizeColumnsToContents();
    for (int c = 0; c < t->columnCount(); ++c)
        if (t->columnWidth(c) > 320)
            t->setColumnWidth(c, 320);
}

int SiparisSatiriBul(const QStringList& degerler, const QString& aranan)
{
    // Prefix match on trimmed, upper-cased text; the first value in list order wins. Example:
    // values {"Civata", "Cıvata"} and " ci" give 0.
    const QString a = Dialect::turkishUpper(aranan.trimmed());
    if (a.isEmpty())
        return -1;
    for (int i = 0; i < degerler.size(); ++i)
        if (Dialect::turkishUpper(degerler.at(i).trimmed()).startsWith(a))
            return i;
    return -1;
}

std::optional<SheetTable> SiparisExceli(const QString& bicim)
{
    // Closing or cancelling the layout message (anything but Ok) ends the import before any sheet
    // is asked for.
    if (Messages().show(MsgIcon::Information, bicim, MsgOk | MsgCancel, MsgOk, {}) != MsgOk)
        return std::nullopt;
    SheetTable t;
    if (!ExceldenOku(t))
        return std::nullopt;
    return t;
}

void SiparisSatirinaGec(QTableWidget* t, int satir, int sutun)
{
    // -1 from SiparisSatiriBul means no match: the current cell and the focus stay where they
    // were.
    if (satir < 0)
        return;
    t->setCurrentCell(satir, sutun);
    t->setFocus();
}

void BaslikYerlestir(QWidget* kutu, QGridLayout* l, std::initializer_list<BaslikAlani> alanlar)
{
    for (const BaslikAlani& a : alanlar) {
        // The caption goes one column to the left of its field, so a captioned field needs `sutun`
        // ≥ 1. The buddy link lets BaslikAlaniGoster find the caption later.
        if (a.baslik) {
            auto* etiket = new QLabel(QString::fromUtf8(a.baslik), kutu);
            etiket->setBuddy(a.alan);
            l->addWidget(etiket, a.satir, a.sutun - 1);
        }
        // The field spans one row and `en` columns; LblCariAdi at column 3 with `en` 3 covers
        // columns 3 to 5.
        l->addWidget(a.alan, a.satir, a.sutun, 1, a.en);
    }
}

void BaslikAlaniGoster(QWidget* alan, bool goster)
{
    alan->setVisible(goster);
    // Only captions that are direct children of the field's parent are found, so the field must
    // have a parent widget.
    for (QLabel* etiket : alan->parentWidget()->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (etiket->buddy() == alan)
            etiket->setVisible(goster);
}

QDate SiparisBasligi::tarih() const { return EditTarih->date(); }

QString SiparisBasligi::cariKodu(const Db& db, const QString& onceki) const
{
    const QString cari = EditCari->text().trimmed();
    // The lookup runs only when the text differs from the order's current code, so an unchanged
    // code is kept without asking the database.
    if (cari != onceki)
        if (const QString red = accounts::CariKoduRed(db, cari); !red.isEmpty())
            throw IslemReddi(red, MsgIcon::Warning);
    return cari;
}

namespace {
// Shows at most two decimals and drops trailing zeros.
const QString kIskontoBicimi = QStringLiteral("0.##");
}

double SiparisBasligi::iskonto() const
{
    double isk = 0;
    // An empty field is a zero discount. ParseMoney only checks the text here; the value returned
    // comes from SayiDegeri.
    if (!EditIskonto->text().trimmed().isEmpty() && !ParseMoney(EditIskonto->text(), &isk))
        throw IslemReddi(QStringLiteral("İskonto oranı sayı olmalıdır."), MsgIcon::Warning);
    return SayiDegeri(EditIskonto);
}

void SiparisBasligi::iskontoGoster(double isk) const
{
    // Zero shows as an empty field. SayiGoster gets both the exact value and its text, which is
    // what lets iskonto() return the unrounded value later.
    SayiGoster(EditIskonto, isk, isk != 0 ? FormatMoney(isk, kIskontoBicimi) : QString());
}

void SiparisBasligiKur(SiparisBasligi& b, const Db& db, QWidget* kutu, QGridLayout* l, int cariSatiri,
                       std::function<QString()> cariKodu, std::function<void(const QString&)> cariAta)
{
    b.LblNo = new QLabel(kutu);
    b.LblNo->setObjectName(QStringLiteral("LblNo"));
    b.EditTarih = new TTarihEdit(kutu);
    b.EditTarih->setObjectName(QStringLiteral("EditTarih"));
    b.EditCari = new QLineEdit(kutu);
    b.EditCari->setObjectName(QStringLiteral("EditCari"));
    // `db` is captured by reference and must outlive the field. An empty return accepts the code,
    // a non-empty one is the refusal message. Retyping the order's own code returns at once,
    // without a lookup or a call to `cariAta`.
    KodAramasiBagla(b.EditCari, [&db, cariKodu, cariAta](const QString& kod) {
        if (kod == cariKodu())
            return QString();
        if (const QString red = accounts::CariKoduRed(db, kod); !red.isEmpty())
            return red;
        cariAta(kod);
        return QString();
    });
    b.BtnCari = new QPushButton(QStringLiteral("..."), kutu);
    b.BtnCari->setObjectName(QStringLiteral("BtnCari"));
    b.BtnCari->setToolTip(QStringLiteral("Cari  Seç Ctrl-C"));
    PencereKisayolu(b.BtnCari, QKeySequence(Qt::CTRL | Qt::Key_C));
    b.LblCariAdi = new QLabel(kutu);
    b.LblCariAdi->setObjectName(QStringLiteral("LblCariAdi"));
    b.EditIskonto = new QLineEdit(kutu);
    b.EditIskonto->setObjectName(QStringLiteral("EditIskonto"));
    SayiOkur(b.EditIskonto);
    // EditTarih and EditIskonto are made but left for the editor to place. "Sipariş No" sits at
    // row 0, column 1, with its caption in column 0.
    BaslikYerlestir(kutu, l,
                    {{"Sipariş No", b.LblNo, 0, 1},
                     {"Cari Kodu", b.EditCari, cariSatiri, 1},
                     {nullptr, b.BtnCari, cariSatiri, 2},
                     {nullptr, b.LblCariAdi, cariSatiri, 3, 3}});
}

QWidget* SiparisSatirlari(QWidget* parent, QTableWidget* satirlar, const QString& kodBasligi,
                          const QString& adBasligi, QLineEdit** kod, QLineEdit** ad,
                          const std::function<void(bool kodla)>& git)
{
    auto* w = new QWidget(parent);
    auto* sv = new QVBoxLayout(w);
    sv->setContentsMargins(0, 0, 0, 0);
    auto* ara = new QHBoxLayout;
    *kod = new QLineEdit(w);
    (*kod)->setObjectName(QStringLiteral("EditAranKod"));
    *ad = new QLineEdit(w);
    (*ad)->setObjectName(QStringLiteral("EditAranAd"));
    ara->addWidget(new QLabel(kodBasligi, w));
    ara->addWidget(*kod);
    ara->addWidget(new QLabel(adBasligi, w));
    ara->addWidget(*ad);
    // The stretch keeps both search fields at the left.
    ara->addStretch(1);
    sv->addLayout(ara);
    sv->addWidget(satirlar, 1);
    // `git` is copied into each lambda, so the caller's function need not outlive this call.
    QObject::connect(*kod, &QLineEdit::returnPressed, w, Guarded([git] { git(true); }));
    QObject::connect(*ad, &QLineEdit::returnPressed, w, Guarded([git] { git(false); }));
    return w;
}

QSplitter* SiparisBolmesi(QWidget* pencere, QTableWidget* satirlar, const QString& kodBasligi, const QString& adBasligi,
                          QLineEdit** kod, QLineEdit** ad, const std::function<void(bool kodla)>& git,
                          const std::function<SiparisStokPaneli*()>& stokPaneli)
{
    // The order editors' lines: whole rows chosen, low rows, typing opens a
    // cell, the last column takes the spare width.
    satirlar->verticalHeader()->setDefaultSectionSize(22);
    satirlar->setSelectionBehavior(QAbstractItemView::SelectRows);
    satirlar->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                              QAbstractItemView::AnyKeyPressed);
    satirlar->horizontalHeader()->setStretchLastSection(true);
    auto* split = new QSplitter(Qt::Vertical, pencere);
    split->addWidget(SiparisSatirlari(split, satirlar, kodBasligi, adBasligi, kod, ad, git));
    // The panel is made after the lines widget, so it sits below the lines in the splitter. The
    // factory must return a panel, since its `arama` is used on the next line.
    SiparisStokPaneli* stok = stokPaneli();
    split->addWidget(stok);
    new stock::SatirTuslari(pencere, satirlar, stok->arama);
    return split;
}

ParcaBilgiDugmeleri ParcaBilgiDugmeleriKur(SessionContext& ctx, QWidget* form, QBoxLayout* yer,
                                           std::function<OdaktakiParca()> odaktaki)
{
    ParcaBilgiDugmeleri d;
    d.BtnStokKarti = new QPushButton(QStringLiteral("S&tok Kartı"), form);
    d.BtnStokKarti->setObjectName(QStringLiteral("BtnStokKarti"));
    d.BtnStokHareket = new QPushButton(QStringLiteral("Stok Hareketleri"), form);
    d.BtnStokHareket->setObjectName(QStringLiteral("BtnStokHareket"));
    for (QPushButton* b : {d.BtnStokKarti, d.BtnStokHareket}) {
        // Without autoDefault, Enter in a field of a dialog does not press these buttons.
        b->setAutoDefault(false);
        yer->addWidget(b);
    }
    // Only the first letter of the user's stock right counts, in either case: "h…" and "o…"
    // disable the card, and so does an empty right. "Stok Hareketleri" is not gated here.
    const QString hak = ctx.AktifKullanici.stok.left(1).toUpper();
    d.BtnStokKarti->setEnabled(hak != QLatin1String("H") && hak != QLatin1String("O") && !hak.isEmpty());
    // `ctx` is held by reference, and `odaktaki` is asked at click time, so the part is whichever
    // grid had the focus at that moment.
    QObject::connect(d.BtnStokKarti, &QPushButton::clicked, form, Guarded([&ctx, form, odaktaki] {
                         const OdaktakiParca p = odaktaki();
                         // A default OdaktakiParca has STOK_NO 0, so "no part" ends here.
                         if (p.STOK_NO <= 0)
                             return;
                         QString kod = p.STOK_KODU;
                         stock::StokKartiAc(ctx, false, kod, p.STOK_NO, form);
                     }));
    QObject::connect(d.BtnStokHareket, &QPushButton::clicked, form, Guarded([&ctx, form, odaktaki] {
                         const OdaktakiParca p = odaktaki();
                         if (p.STOK_NO > 0)
                             stock::DepoHareketleri(ctx, p.STOK_ADI, p.STOK_NO, form);
                     }));
    return d;
}

// ---- the old-order lists' base -------------------------------------------------------

SiparisListesiFormu::SiparisListesiFormu(const char* ad, const QString& baslik, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::fromLatin1(ad));
    setWindowTitle(baslik);
}

double SiparisListesiFormu::currentNo() const
{
    // Returns -1 when there is no current row or the row is past the numbers read.
    const int r = GridSiparis->currentRow();
    return r >= 0 && r < m_nolar.size() ? m_nolar.at(r) : -1;
}

void SiparisListesiFormu::siparisiGoster(double siparisNo)
{
    // A list read again stands in its own order.
    SiralamayiBirak(GridSiparis);
    // The target is the order's row, else the first row, else -1 for an empty list. For example,
    // `m_nolar` {7, 9} with 12 asked gives row 0.
    const qsizetype r = m_nolar.indexOf(siparisNo);
    const int hedef = r >= 0 ? int(r) : (m_nolar.isEmpty() ? -1 : 0);
    if (hedef >= 0)
        GridSiparis->setCurrentCell(hedef, 0);
    // Called directly because setCurrentCell emits nothing when the row is already current, which
    // would leave the lines of an order that was just read again stale.
    satirlariGoster();
    SiparisSutunlariSigdir(GridSiparis);
}

void SiparisListesiFormu::kurListeler(QVBoxLayout* v, const QStringList& siparisBasliklari,
                                      const QStringList& detayBasliklari)
{
    auto* split = new QSplitter(Qt::Vertical, this);
    GridSiparis = SiparisTablosu(split, "GridSiparis", siparisBasliklari);
    GridSiparis->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDetay = SiparisTablosu(split, "GridDetay", detayBasliklari);
    GridDetay->setEditTriggers(QAbstractItemView::NoEditTriggers);
    split->addWidget(GridSiparis);
    split->addWidget(GridDetay);
    v->addWidget(split, 1);
    // The numbers follow the orders' rows: every command reads the row's own order.
    SiralanabilirYap(GridSiparis, [this](const QList<int>& eskiSira) { SirayaKoy(m_nolar, eskiSira); });
    SiralanabilirYap(GridDetay);
    // Each change of the current order redraws the lines grid below it.
    connect(GridSiparis, &QTableWidget::currentCellChanged, this, Guarded([this] { satirlariGoster(); }));
    // A double click or Enter on the order or on one of its lines picks the
    // order (opens it when the list does not pick).
    for (QTableWidget* g : {GridSiparis, GridDetay}) {
        EnterIleCiftTikla(g);
        connect(g, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                    // BtnSec and BtnDuzenle are read at click time, so kurKomutlar must have built
                    // them before the first double click. Editing is offered only while its right
                    // leaves the button enabled.
                    if (!BtnSec->isHidden())
                        BtnSecClick();
                    else if (BtnDuzenle->isEnabled())
                        BtnDuzenleClick();
                }));
    }
}

void SiparisListesiFormu::kurKomutlar(QVBoxLayout* v, const t_user& kullanici, RightField hak, const char* kapat,
                                      const std::function<void(QHBoxLayout*)>& ekKomutlar)
{
    using F = SiparisListesiFormu;
    // The rights rules gate new, edit and delete; Seç and the close button carry no rule.
    const FormKomutu<F> kayitKomutlari[] = {
        {&F::BtnYeni, "BtnYeni", "&Yeni", {}, RightRule::adds(hak), &F::BtnYeniClick},
        {&F::BtnDuzenle, "BtnDuzenle", "&Düzenle", {}, RightRule::changes(hak), &F::BtnDuzenleClick},
        {&F::BtnSil, "BtnSil", "&Sil", {}, RightRule::deletes(hak), &F::BtnSilClick},
    };
    const FormKomutu<F> secimKomutlari[] = {
        {&F::BtnSec, "BtnSec", "&Seç", {}, {}, &F::BtnSecClick},
        {&F::BtnKapat, "BtnKapat", kapat},
    };
    auto* h = new QHBoxLayout;
    // The leading stretch pushes every button to the right. The order is record commands, then the
    // editor's extras, then Seç and close.
    h->addStretch(1);
    v->addLayout(h);
    KomutlariKur(this, kullanici, kayitKomutlari, h);
    if (ekKomutlar)
        ekKomutlar(h);
    KomutlariKur(this, kullanici, secimKomutlari, h);
    // Closing rejects the dialog, so `m_secilen` keeps no pick from this path.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

void SiparisListesiFormu::secimGoster(bool secer)
{
    BtnSec->setVisible(secer);
    // While Seç is shown it owns Alt+S, so the delete mnemonic moves to L.
    BtnSil->setText(secer ? QStringLiteral("Si&l") : QStringLiteral("&Sil"));
}

void SiparisListesiFormu::BtnYeniClick()
{
    // -1 opens an empty order; the list is then read again without an order to show, so its first
    // row becomes current.
    siparisAc(-1);
    listeyiAc();
}

void SiparisListesiFormu::BtnDuzenleClick()
{
    const double no = currentNo();
    // Covers no current row (-1) as well as a row without a valid number.
    if (no <= 0)
        return;
    siparisAc(no);
    listeyiAc(no);
}

void SiparisListesiFormu::BtnSilClick()
{
    const double no = currentNo();
    // The question defaults to No and is only asked when a row is current.
    if (no <= 0 ||
        Messages().show(MsgIcon::Warning, QStringLiteral("Kayıt Silinsin mi?"), MsgYes | MsgNo, MsgNo, {}) != MsgYes)
        return;
    siparisSil(no);
    listeyiAc();
}

void SiparisListesiFormu::BtnSecClick()
{
    if (!secilebilir())
        return;
    m_secilen = currentNo();
    // Only a positive number closes the dialog as accepted.
    if (m_secilen > 0)
        accept();
}

// ---- the order editors' stock panel ----------------------------------------------------

SiparisStokPaneli::SiparisStokPaneli(const Db& db, QWidget* pencere, const QStringList& aramaModlari,
                                     QList<Kolon> kolonlar, Arama araFn)
    : QWidget(pencere), m_kolonlar(std::move(kolonlar))
{
    // Top to bottom the layout holds the search row, the stock grid, the warehouse strip and the
    // mode line. Rows the editor adds through govde() come after these.
    m_govde = new QVBoxLayout(this);
    m_govde->setContentsMargins(0, 0, 0, 0);
    auto* h = new QHBoxLayout;
    CmbAramaModu = new QComboBox(this);
    CmbAramaModu->setObjectName(QStringLiteral("CmbAramaModu"));
    CmbAramaModu->addItems(aramaModlari);
    EditAra = new QLineEdit(this);
    EditAra->setObjectName(QStringLiteral("EditAra"));
    auto* aranan = new QLabel(QStringLiteral("A&ranan Stok"), this);
    aranan->setBuddy(EditAra); // Alt+R goes to the search
    h->addWidget(aranan);
    h->addWidget(EditAra, 1);
    h->addWidget(CmbAramaModu);
    m_govde->addLayout(h);
    // The column overload also stores each column's field name in its header.
    GridStok = SiparisTablosu(this, "GridStok", m_kolonlar);
    GridStok->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_govde->addWidget(GridStok, 1);
    // The total is captioned as the warehouse view names it.
    GridDepo = new TDepoSeridi(db, this, QStringLiteral("Top.Mik"));
    SiralamaYok(GridDepo, QStringLiteral("one row: a part's quantities per warehouse"));
    // The parts follow their rows: Enter, a double click and the part commands take the row's own part.
    SiralanabilirYap(GridStok, [this](const QList<int>& eskiSira) { SirayaKoy(m_stoklar, eskiSira); });
    m_govde->addWidget(GridDepo);
    arama = new stock::SatirArama(db, stock::AramaKaynagi::Parca, pencere, EditAra, GridStok);
    // The search mode is cast straight to SipStokArama, so the two enums must list their modes in
    // the same order. The count returned is what the search takes as the number of parts found.
    arama->setKendiAramasi([this, araFn = std::move(araFn)](stock::AramaModu mod, const QString& metin) {
        goster(araFn(static_cast<SipStokArama>(mod), metin));
        return int(m_stoklar.size());
    });
    arama->setModKutusu(CmbAramaModu);
    arama->setBosAramaSorusu(
        QStringLiteral("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    // Records whether the search that just ran was a barcode one, which `secildi` reads next.
    connect(arama, &stock::SatirArama::arandi, this,
            Guarded([this](auto&&...) { m_tarama = arama->mod() == stock::AramaModu::Barkod; }));
    connect(arama, &stock::SatirArama::secildi, this, Guarded([this](const QVariantMap& r) {
                // The flag is read and cleared together, so only the first pick after a scan
                // counts as a scan; a later Enter in the list does not.
                const bool tarama = std::exchange(m_tarama, false);
                // In the list's barcode mode the list hands over nothing; a scan does.
                if (m_barkodListe && !tarama)
                    return;
                emit secildi(r.value(QStringLiteral("SIRA")).toInt(), tarama);
            }));
    // Forwards only the new current row; the previous cell is ignored.
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this](int r) { emit satirDegisti(r); }));
    // The filter's only job is to empty the search when focus comes in (eventFilter).
    EditAra->installEventFilter(this);
    // Must run last: listeModu uses `arama`, built above.
    kurListeModu();
}

void SiparisStokPaneli::kurListeModu()
{
    auto* h = new QHBoxLayout;
    LblListeModu = new QLabel(this);
    LblListeModu->setObjectName(QStringLiteral("LblListeModu"));
    BtnListeModu = new QPushButton(this);
    BtnListeModu->setObjectName(QStringLiteral("BtnListeModu"));
    BtnListeModu->setAutoDefault(false);
    h->addWidget(LblListeModu, 1);
    h->addWidget(BtnListeModu);
    m_govde->addLayout(h);
    // Sets the keyboard captions and leaves the search mode as it is.
    listeModu(false);
    connect(BtnListeModu, &QPushButton::clicked, this, Guarded([this] { listeModu(!m_barkodListe); }));
    auto* f2 = new QAction(QStringLiteral("Liste Barkod Modu"), GridStok);
    f2->setObjectName(QStringLiteral("ListeBarkod"));
    f2->setShortcut(QKeySequence(Qt::Key_F2));
    // F2 works only while the list or one of its children has the focus. It only turns barcode
    // mode on; the button toggles.
    f2->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    GridStok->addAction(f2);
    connect(f2, &QAction::triggered, this, Guarded([this] { listeModu(true); }));
}

void SiparisStokPaneli::aramaMenusuKur(QAction* barkod)
{
    // Any action left null is skipped. The editor's barcode command, when given, stands in for the
    // search's own.
    const std::pair<QAction*, const char*> ogeler[] = {
        {arama->modEylemi(stock::AramaModu::Kod), "Koda Göre Ara"},
        {arama->modEylemi(stock::AramaModu::Ad), "Ada Göre Ara"},
        {barkod ? barkod : arama->modEylemi(stock::AramaModu::Barkod), "Barkod a Göre Arama"}};
    for (const auto& [a, metin] : ogeler)
        if (a) {
            a->setText(QString::fromUtf8(metin));
            GridStok->addAction(a);
        }
    // The right-click menu shows every action on the list, so the F2 entry added in kurListeModu
    // appears first, before the three search modes.
    GridStok->setContextMenuPolicy(Qt::ActionsContextMenu);
}

void SiparisStokPaneli::listeModu(bool barkod)
{
    m_barkodListe = barkod;
    LblListeModu->setText(barkod ? QStringLiteral("Liste Şu An BARKODLA ARAMAYA AYARLI")
                                 : QStringLiteral("Liste Şu An KLAVYEDEN ARAMAYA AYARLI"));
    BtnListeModu->setText(barkod ? QStringLiteral("Klavyeden Ara(F5 tuşu)") : QStringLiteral("Barkodla Ara(F5 tuşu)"));
    // The list's barcode mode is the barcode search; back to the keyboard, the code search.
    if (barkod)
        arama->setMod(stock::AramaModu::Barkod);
    else if (arama->mod() == stock::AramaModu::Barkod)
        arama->setMod(stock::AramaModu::Kod);
}

bool SiparisStokPaneli::eventFilter(QObject* o, QEvent* e)
{
    // Coming into the search from another field empties it for the next part
    // (not the window coming back to the front, nor a closed pop-up).
    if (o == EditAra && e->type() == QEvent::FocusIn) {
        const Qt::FocusReason neden = static_cast<QFocusEvent*>(e)->reason();
        // Tab, a click or Alt+R clear the field; a window coming back to the front or a closed
        // pop-up does not.
        if (neden != Qt::ActiveWindowFocusReason && neden != Qt::PopupFocusReason)
            EditAra->clear();
    }
    // The event is never swallowed, so the field still gets its focus.
    return QWidget::eventFilter(o, e);
}

const SipStok* SiparisStokPaneli::secili() const
{
    const int r = GridStok->currentRow();
    // The pointer lives in `m_stoklar` and is only good until the next search replaces the list.
    return r >= 0 && r < m_stoklar.size() ? &m_stoklar.at(r) : nullptr;
}

void SiparisStokPaneli::goster(const QList<SipStok>& stoklar)
{
    m_stoklar = stoklar;
    // Sorting is dropped before the rows are written, so row i shows `m_stoklar` entry i.
    SiralamayiBirak(GridStok);
    SiparisSatirlariYaz(GridStok, m_stoklar, m_kolonlar);
    if (!m_stoklar.isEmpty())
        GridStok->setCurrentCell(0, 0);
    // Widths are set once, on the first search that finds parts.
    SiparisSutunlariSigdir(GridStok);
}

} // namespace tornaly::invoicing
