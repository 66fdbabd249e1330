/*
 * A modal dialog that collects address-label options into an EtiketAyar, builds the label report
 * from the caller's row source with AdresEtiketRaporu, and sends it to preview or the printer
 * through RaporCikti. The constructor builds the label group, the page group and the buttons. It
 * then runs SizeCboChange and cbSayfaChange once so the enabled fields match the starting
 * selections. Preview and Print both run bas through Guarded; bas keeps the last report and the
 * decoded LabelSize and SkipRow for inspection.
 */
#include "report/horLabelsr1.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "report/RaporCikti.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tornaly::report {

namespace {

// Decimals and range are set before the value, so starting values such as 210 or 297 are neither
// rounded nor clamped to the spin box's smaller default maximum.
QDoubleSpinBox* olcuKutusu(QWidget* parent, const char* ad, double deger)
{
    auto* s = new QDoubleSpinBox(parent);
    s->setObjectName(QLatin1String(ad));
    s->setDecimals(1);
    s->setRange(0, 1000);
    s->setSingleStep(0.1);
    s->setValue(deger);
    return s;
}

} // namespace

TfrmHorLabelsr1::TfrmHorLabelsr1(const Db& db, SourcePtr source, QWidget* parent)
    : QDialog(parent), m_db(db), m_source(std::move(source))
{
    setObjectName(QStringLiteral("frmHorLabelsr1"));
    setWindowTitle(QStringLiteral("Adres Etiket Döküm"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(kurEtiket(), 1);
    ust->addWidget(kurSayfa(), 1);
    lay->addLayout(ust);
    auto* not_ = new QLabel(QStringLiteral("Not: A4 ve Letter Sayfa Seçeneği dışındaki seçeneklerde Yazıcı "
                                           "özelliklerinden kağıt boyutu Kullanıcı Tanımlı(Custom) seçilip "
                                           "boyutları belirtilmelidir."),
                            this);
    not_->setWordWrap(true);
    lay->addWidget(not_);
    lay->addLayout(kurDugmeler());
    // Called directly because the starting indexes were set before the signals were connected;
    // every widget exists by now.
    SizeCboChange();
    cbSayfaChange();
}

QWidget* TfrmHorLabelsr1::kurEtiket()
{
    auto* g = new QGroupBox(this);
    auto* f = new QFormLayout(g);
    SizeCbo = new QComboBox(g);
    SizeCbo->setObjectName(QStringLiteral("SizeCbo"));
    SizeCbo->addItems(EtiketBoyutlari());
    // No preset is selected at first, so ayar reports boyut -1, which the report refuses with a
    // message instead of printing.
    SizeCbo->setCurrentIndex(-1);
    f->addRow(QStringLiteral("Etiket Boyutu"), SizeCbo);
    rxFont = new QFontComboBox(g);
    rxFont->setObjectName(QStringLiteral("rxFont"));
    rxFont->setEditable(true);
    // The edit text is cleared too, so ayar reads an empty font name until one is chosen.
    rxFont->setCurrentIndex(-1);
    rxFont->setEditText(QString());
    f->addRow(QStringLiteral("Yazı Tipi"), rxFont);
    rxFontSize = new QSpinBox(g);
    rxFontSize->setObjectName(QStringLiteral("rxFontSize"));
    rxFontSize->setRange(6, 16);
    rxFontSize->setValue(10);
    f->addRow(QStringLiteral("Yazı Tipi Boyu"), rxFontSize);
    cbBold = new QCheckBox(QStringLiteral("Kalın Yazı Tipi"), g);
    cbBold->setObjectName(QStringLiteral("cbBold"));
    f->addRow(cbBold);
    cbItalik = new QCheckBox(QStringLiteral("İtalik Yazı Tipi"), g);
    cbItalik->setObjectName(QStringLiteral("cbItalik"));
    f->addRow(cbItalik);
    // Free text, parsed only when printing; a non-integer such as "iki" is refused then, not while
    // typing.
    SkipEdt = new QLineEdit(QStringLiteral("0"), g);
    SkipEdt->setObjectName(QStringLiteral("SkipEdt"));
    f->addRow(QStringLiteral("Atlanacak Satır Sayısı"), SkipEdt);
    rxUstBos = olcuKutusu(g, "rxUstBos", 5.0);
    f->addRow(QStringLiteral("Yazı Üsttten"), rxUstBos);
    rxSagBos = olcuKutusu(g, "rxSagBos", 5.0);
    f->addRow(QStringLiteral("Yazı Sağdan"), rxSagBos);
    connect(SizeCbo, &QComboBox::currentIndexChanged, this, Guarded([this] { SizeCboChange(); }));
    return g;
}

QWidget* TfrmHorLabelsr1::kurSayfa()
{
    auto* g = new QGroupBox(this);
    auto* f = new QFormLayout(g);
    cbSayfa = new QComboBox(g);
    cbSayfa->setObjectName(QStringLiteral("cbSayfa"));
    // Editable, so a page name typed by hand reaches ayar as sayfa; the report then takes its size
    // from the En and Boy fields, as for the user-defined page.
    cbSayfa->setEditable(true);
    cbSayfa->addItems(EtiketSayfalari());
    cbSayfa->setCurrentIndex(0);
    f->addRow(QStringLiteral("Sayfa"), cbSayfa);
    rSEn = olcuKutusu(g, "rSEn", 210.0);
    f->addRow(QStringLiteral("En"), rSEn);
    rSBoy = olcuKutusu(g, "rSBoy", 297.0);
    f->addRow(QStringLiteral("Boy"), rSBoy);
    rYuk = olcuKutusu(g, "rYuk", 25.0);
    f->addRow(QStringLiteral("Etiket Yükseklik"), rYuk);
    rGen = olcuKutusu(g, "rGen", 100.0);
    f->addRow(QStringLiteral("Etiket Genişlik"), rGen);
    rSag = olcuKutusu(g, "rSag", 4.0);
    f->addRow(QStringLiteral("Sağ Marjin"), rSag);
    rUst = olcuKutusu(g, "rUst", 4.0);
    f->addRow(QStringLiteral("Üst Marjin"), rUst);
    rAlt = olcuKutusu(g, "rAlt", 0.0);
    f->addRow(QStringLiteral("Alt Marjin"), rAlt);
    cbColon = new QComboBox(g);
    cbColon->setObjectName(QStringLiteral("cbColon"));
    cbColon->setEditable(true);
    // With the user-defined preset, any text other than these two is treated by the report as
    // three columns.
    cbColon->addItems({QStringLiteral("2"), QStringLiteral("3")});
    f->addRow(QStringLiteral("Sütun Sayısı"), cbColon);
    connect(cbSayfa, &QComboBox::currentIndexChanged, this, Guarded([this] { cbSayfaChange(); }));
    return g;
}

QLayout* TfrmHorLabelsr1::kurDugmeler()
{
    auto* lay = new QHBoxLayout;
    btnPreview = new QPushButton(QStringLiteral("Önizleme"), this);
    btnPreview->setObjectName(QStringLiteral("btnPreview"));
    btnPrint = new QPushButton(QStringLiteral("Yazdır"), this);
    btnPrint->setObjectName(QStringLiteral("btnPrint"));
    Button1 = new QPushButton(QStringLiteral("Kapat"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    // Without autoDefault, pressing Enter in a field does not trigger preview or print.
    for (QPushButton* b : {btnPreview, btnPrint, Button1})
        b->setAutoDefault(false);
    lay->addWidget(btnPreview);
    lay->addWidget(btnPrint);
    lay->addStretch(1);
    lay->addWidget(Button1);
    connect(btnPreview, &QPushButton::clicked, this, Guarded(this, &TfrmHorLabelsr1::btnPreviewClick));
    connect(btnPrint, &QPushButton::clicked, this, Guarded(this, &TfrmHorLabelsr1::btnPrintClick));
    connect(Button1, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    return lay;
}

void TfrmHorLabelsr1::SizeCboChange()
{
    // Index 7 is the user-defined preset; only it opens the label height, width and margin fields.
    const bool kt = SizeCbo->currentIndex() == 7;
    for (QWidget* w : {static_cast<QWidget*>(rYuk), static_cast<QWidget*>(rGen), static_cast<QWidget*>(rSag),
                       static_cast<QWidget*>(rUst), static_cast<QWidget*>(rAlt)})
        if (w)
            w->setEnabled(kt);
    // With the user-defined preset the column count is picked from its list, not typed.
    if (cbColon && cbColon->lineEdit())
        cbColon->lineEdit()->setReadOnly(kt);
}

void TfrmHorLabelsr1::cbSayfaChange()
{
    // Index 4 of the page list opens the En and Boy fields; the other listed pages carry their own
    // size.
    const bool kt = cbSayfa->currentIndex() == 4;
    rSEn->setEnabled(kt);
    rSBoy->setEnabled(kt);
}

// Combo boxes are read by current text, so typed page names and column counts count. The skip
// count stays raw text for the report to check.
EtiketAyar TfrmHorLabelsr1::ayar() const
{
    EtiketAyar a;
    a.boyut = SizeCbo->currentIndex();
    a.fontAdi = rxFont->currentText().trimmed();
    a.fontBoyu = rxFontSize->value();
    a.kalin = cbBold->isChecked();
    a.italik = cbItalik->isChecked();
    a.atla = SkipEdt->text();
    a.ustBos = rxUstBos->value();
    a.sagBos = rxSagBos->value();
    a.sayfa = cbSayfa->currentText();
    a.en = rSEn->value();
    a.boy = rSBoy->value();
    a.yukseklik = rYuk->value();
    a.genislik = rGen->value();
    a.sagMarjin = rSag->value();
    a.ustMarjin = rUst->value();
    a.altMarjin = rAlt->value();
    a.sutun = cbColon->currentText();
    return a;
}

// AdresEtiketRaporu throws its refusals before any assignment here, so a refused attempt leaves
// m_sonRapor, LabelSize and SkipRow as they were and outputs nothing.
void TfrmHorLabelsr1::bas(bool onizleme)
{
    const EtiketAyar a = ayar();
    m_sonRapor = AdresEtiketRaporu(m_source, a);
    LabelSize = EtiketBoyutu(a.boyut);
    SkipRow = AtlanacakSatir(a.atla);
    // An empty list prints no page.
    Record r;
    // The source is opened and read here only to test for a first row; with none, nothing is
    // previewed or printed.
    m_sonRapor.source->open();
    if (!m_sonRapor.source->next(r))
        return;
    RaporCikti(m_db, m_sonRapor, {}, onizleme ? OutputPreview : OutputPrinter);
}

void TfrmHorLabelsr1::btnPreviewClick() { bas(true); }
void TfrmHorLabelsr1::btnPrintClick() { bas(false); }

void AdresEtiketDokum(const Db& db, const SourcePtr& source, QWidget* parent)
{
    // The dialog lives on the stack and is destroyed when RunModal returns.
    TfrmHorLabelsr1 f(db, source, parent);
    RunModal(f);
}

} // namespace tornaly::report
