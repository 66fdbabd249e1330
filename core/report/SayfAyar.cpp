/*
 * Reads, edits and stores the page setup of one form's report: a row keyed by form name and report
 * name, with page name, width, length, direction ("D" or "Y") and four margins in millimetres.
 * PageSetupForEdit returns the stored row, or builds a new A4 one from the caller's margins and
 * direction. TFormSayfaAyarla shows that row in a dialog, and its Sakla button writes the edited
 * row back through SavePageSetup. ShowPageSetup chains the two steps and reports whether the row
 * was saved.
 */
#include "report/SayfAyar.h"
#include "connection/DialogRunner.h"
#include "controls/KayitliKod.h"
#include "guard/FormGuard.h"

#include "messages/Messages.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace tornaly::report {

// Width and length in millimetres for a page name; width and length are written only when it
// returns true.
bool PageNameSize(const QString& pageName, int* width, int* length)
{
    // The first letter decides, as in the list the dialog offers.
    const QChar c = pageName.isEmpty() ? QChar() : pageName[0];
    // Only the first character is tested, so any name starting with 'A' gives 210 x 297. An empty
    // name matches no case and returns false.
    if (c == QLatin1Char('A'))
        *width = 210, *length = 297;
    else if (c == QLatin1Char('B'))
        *width = 182, *length = 257;
    else if (c == QLatin1Char('L'))
        *width = 203, *length = 355;
    else if (c == QLatin1Char('M'))
        *width = 230, *length = 274;
    else
        return false;
    return true;
}

PageSetupValues PageSetupForEdit(const Db& db, const QString& formName, const QString& reportName, int bottom,
                                 int top, int left, int right, const QString& direction)
{
    // A stored row is returned unchanged, and the margins and direction given here are then
    // ignored.
    PageSetupValues v = ReadPageSetup(db, formName, reportName);
    if (v.found)
        return v;
    // A new row keeps the form and report names, so a later save writes it under the same key.
    v.PASADI = formName;
    v.QUIKAD = reportName;
    v.SAYFAISIM = PageA4;
    v.PRBICIMI = direction;
    v.SAG = right;
    v.SOL = left;
    v.UST = top;
    v.ALT = bottom;
    // The result is not checked: the sizes come only from the page name's first letter.
    PageNameSize(v.SAYFAISIM, &v.SAYFAGEN, &v.SAYFAYUK);
    return v;
}

void SavePageSetup(const Db& db, const PageSetupValues& v)
{
    const QVariantMap b{{QStringLiteral("PASADI"), v.PASADI},       {QStringLiteral("QUIKAD"), v.QUIKAD},
                        {QStringLiteral("SAYFAISIM"), v.SAYFAISIM}, {QStringLiteral("PRBICIMI"), v.PRBICIMI},
                        {QStringLiteral("SAYFAGEN"), v.SAYFAGEN},   {QStringLiteral("SAYFAYUK"), v.SAYFAYUK},
                        {QStringLiteral("SAG"), v.SAG},             {QStringLiteral("SOL"), v.SOL},
                        {QStringLiteral("UST"), v.UST},             {QStringLiteral("ALT"), v.ALT}};
    // One statement, so that two workstations saving a new setup at once
    // cannot both find no row and both insert one.
    db.exec(db.dialect().upsert(QStringLiteral("MSAYFA"), {QStringLiteral("PASADI"), QStringLiteral("QUIKAD")},
                                b.keys()),
            b);
}

namespace {

// Every spin box this file builds counts whole millimetres from 0 up to max.
QSpinBox* spin(QWidget* parent, const QString& name, int max)
{
    auto* s = new QSpinBox(parent);
    s->setObjectName(name);
    s->setRange(0, max);
    s->setSuffix(QStringLiteral(" mm"));
    return s;
}

} // namespace

TFormSayfaAyarla::TFormSayfaAyarla(const Db& db, const PageSetupValues& values, const QString& captionText,
                                   const QString& heading, QWidget* parent)
    : KartDiyalogu(parent), m_db(db), m_values(values)
{
    setObjectName(QStringLiteral("FormSayfaAyarla"));
    setWindowTitle(QStringLiteral("Sayfa Ayarı"));
    auto* top = new QVBoxLayout(this);
    auto* lblForm = new QLabel(captionText, this);
    lblForm->setObjectName(QStringLiteral("LblForm"));
    auto* lblHead = new QLabel(heading, this);
    lblHead->setObjectName(QStringLiteral("LblBaslik"));
    QFont f = lblHead->font();
    f.setBold(true);
    lblHead->setFont(f);
    top->addWidget(lblForm);
    top->addWidget(lblHead);

    auto* form = new QFormLayout;
    m_page = new QComboBox(this);
    m_page->setObjectName(QStringLiteral("CmbSayfa"));
    // The first letters of these names are what PageNameSize and CmbSayfaChange match on.
    m_page->addItems({PageA4, PageB5, PageCustom, PageLegal, PageMektup});
    m_page->setEditable(false);
    form->addRow(QStringLiteral("Sayfa Boyutu"), m_page);
    m_width = spin(this, QStringLiteral("EdtGenislik"), 2000);
    m_length = spin(this, QStringLiteral("EdtYukseklik"), 2000);
    form->addRow(QStringLiteral("Sayfa Genişliği"), m_width);
    form->addRow(QStringLiteral("Sayfa Yüksekliği"), m_length);

    auto* dir = new QGroupBox(QStringLiteral("Yazım Yönü"), this);
    dir->setObjectName(QStringLiteral("RgYon"));
    auto* dl = new QHBoxLayout(dir);
    m_portrait = new QRadioButton(QStringLiteral("Dikey"), dir);
    m_portrait->setObjectName(QStringLiteral("RbDikey"));
    m_landscape = new QRadioButton(QStringLiteral("Yatay"), dir);
    m_landscape->setObjectName(QStringLiteral("RbYatay"));
    m_picture = new QLabel(dir);
    m_picture->setObjectName(QStringLiteral("ImgYon"));
    m_picture->setFixedSize(48, 48);
    dl->addWidget(m_portrait);
    dl->addWidget(m_landscape);
    dl->addWidget(m_picture);
    form->addRow(dir);

    m_left = spin(this, QStringLiteral("EdtSol"), 200);
    m_right = spin(this, QStringLiteral("EdtSag"), 200);
    m_top = spin(this, QStringLiteral("EdtUst"), 200);
    m_bottom = spin(this, QStringLiteral("EdtAlt"), 200);
    form->addRow(QStringLiteral("Sayfa Solundan Bırakılacak Boşluk"), m_left);
    form->addRow(QStringLiteral("Sayfa Sağından Bırakılacak Boşluk"), m_right);
    form->addRow(QStringLiteral("Sayfa Üstünden Bırakılacak Boşluk"), m_top);
    form->addRow(QStringLiteral("Sayfa Altında Bırakılacak Boşluk"), m_bottom);
    top->addLayout(form);

    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QStringLiteral("&Sakla"), this);
    save->setObjectName(QStringLiteral("BtnSakla"));
    auto* cancel = new QPushButton(QStringLiteral("&Vazgeç"), this);
    cancel->setObjectName(QStringLiteral("BtnVazgec"));
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    top->addLayout(buttons);

    // Fill the controls before the change handlers are connected, then apply
    // the page name once as the dialog does when it is shown.
    KayitliMetniGoster(m_page, values.SAYFAISIM);
    m_width->setValue(values.SAYFAGEN);
    m_length->setValue(values.SAYFAYUK);
    (values.PRBICIMI == QLatin1String("D") ? m_portrait : m_landscape)->setChecked(true);
    m_left->setValue(values.SOL);
    m_right->setValue(values.SAG);
    m_top->setValue(values.UST);
    m_bottom->setValue(values.ALT);
    // For a page name PageNameSize knows, this replaces the stored width and length with that
    // name's sizes. For a custom size the stored values stay.
    CmbSayfaChange();
    RgYonClick();

    connect(m_page, &QComboBox::currentIndexChanged, this, Guarded(this, &TFormSayfaAyarla::CmbSayfaChange));
    // The two radio buttons share one group box and are exclusive, so checking landscape also
    // toggles portrait. This one connection therefore redraws the picture for both.
    connect(m_portrait, &QRadioButton::toggled, this, Guarded(this, &TFormSayfaAyarla::RgYonClick));
    connect(save, &QPushButton::clicked, this, Guarded(this, &TFormSayfaAyarla::BtnSaklaClick));
    connect(cancel, &QPushButton::clicked, this, Guarded(this, &TFormSayfaAyarla::BtnVazgecClick));
}

PageSetupValues TFormSayfaAyarla::values() const
{
    // The copy keeps PASADI and QUIKAD, the key SavePageSetup writes under, since the dialog never
    // edits them.
    PageSetupValues v = m_values;
    v.SAYFAISIM = m_page->currentText();
    v.SAYFAGEN = m_width->value();
    v.SAYFAYUK = m_length->value();
    // Direction is stored as "D" for portrait and "Y" for landscape, matching what the constructor
    // reads.
    v.PRBICIMI = m_portrait->isChecked() ? QStringLiteral("D") : QStringLiteral("Y");
    v.SOL = m_left->value();
    v.SAG = m_right->value();
    v.UST = m_top->value();
    v.ALT = m_bottom->value();
    return v;
}

void TFormSayfaAyarla::CmbSayfaChange()
{
    int w = 0, l = 0;
    // The width and length fields stay editable for every page name, so a known name's sizes can
    // still be changed by hand after this sets them.
    if (PageNameSize(m_page->currentText(), &w, &l)) {
        m_width->setValue(w);
        m_length->setValue(l);
    } else {
        // A size of the user's own: the previous values stay until changed.
        m_width->setFocus();
    }
}

void TFormSayfaAyarla::RgYonClick()
{
    // Draws a 48 x 48 sheet icon: a 24 x 40 upright rectangle for portrait or a 40 x 24 lying one
    // for landscape, centred with a 4-pixel gap.
    const bool portrait = m_portrait->isChecked();
    QPixmap pm(48, 48);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawRect(portrait ? QRect(12, 4, 24, 40) : QRect(4, 12, 40, 24));
    // The painter is ended before the pixmap is handed to the label, so all drawing is finished
    // first.
    p.end();
    m_picture->setPixmap(pm);
}

void TFormSayfaAyarla::BtnSaklaClick()
{
    // accept runs only after the save returns, so a failing save leaves the dialog open.
    SavePageSetup(m_db, values());
    accept();
}

void TFormSayfaAyarla::BtnVazgecClick()
{
    reject();
}

bool ShowPageSetup(const Db& db, const QString& formName, const QString& reportName, const QString& captionText,
                   int bottom, int top, int left, int right, const QString& direction, const QString& heading)
{
    // The dialog runs on a stack object; true means it closed accepted, which the Sakla button
    // does after saving.
    const PageSetupValues v = PageSetupForEdit(db, formName, reportName, bottom, top, left, right, direction);
    TFormSayfaAyarla f(db, v, captionText, heading);
    return RunModal(f) == QDialog::Accepted;
}

PageSetupValues PageSetupForEdit(const Db& db, const QString& formName, const QString& reportName,
                                 const QMarginsF& marginsMm, const QString& direction)
{
    // The margins are passed in the int overload's order: bottom, top, left, right. qRound turns
    // 2.5 into 3 and 2.4 into 2.
    return PageSetupForEdit(db, formName, reportName, qRound(marginsMm.bottom()), qRound(marginsMm.top()),
                            qRound(marginsMm.left()), qRound(marginsMm.right()), direction);
}

bool ShowPageSetup(const Db& db, const QString& formName, const QString& reportName, const QString& captionText,
                   const QMarginsF& marginsMm, const QString& direction, const QString& heading)
{
    // Same rounding and argument order as the PageSetupForEdit overload above, then the same
    // dialog run.
    return ShowPageSetup(db, formName, reportName, captionText, qRound(marginsMm.bottom()), qRound(marginsMm.top()),
                         qRound(marginsMm.left()), qRound(marginsMm.right()), direction, heading);
}

} // namespace tornaly::report
