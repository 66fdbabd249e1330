/*
 * Shows one pre-sale check form for editing: a field panel for the vehicle and its codes, a
 * scrolling list of check boxes grouped by section, a technician combo and four buttons. `ac`
 * either finds a stored form or builds a new row and hands it to `rowAc`, which fills the widgets
 * and keeps the row in `m_row` together with the key it was read under. `oku` copies the widgets
 * back into a copy of `m_row`, and each button works from that copy. `m_sonuc` holds the chassis
 * of the last save, and `ShowPDIFormu` returns it when the dialog is accepted.
 */
#include "workshop/pdi/forms/PdiFormuForm.h"
#include "controls/KayitliKod.h"
#include "workshop/pdi/PdiOrtak.h"
#include "workshop/pdi/PdiFormu.h"
#include "workshop/pdi/PdiYaz.h"
#include "workshop/pdi/forms/PdiDugme.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/Registration.h"
#include "workshop/vehicles/forms/Beyan.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "context/SessionContext.h"
#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "report/RaporCikti.h"
#include "sql/SqlHelpers.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tornaly::workshop {

using namespace pdiortak;


TFormPDIFormu::TFormPDIFormu(SessionContext& ctx, QWidget* parent) : KartDiyalogu(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormPDIFormu"));
    setWindowTitle(QStringLiteral("Satış Öncesi Bakımı (PDI) Formu"));
    auto* lay = new QVBoxLayout(this);
    Alanlar = new FieldPanel(this, 3);
    Alanlar->add(K("FORMNO"), QStringLiteral("Form No"), FieldPanel::Text, 15);
    Alanlar->add(K("SASI_NO"), QStringLiteral("Şase No"), FieldPanel::Text, 25);
    Alanlar->add(K("TARIH"), QStringLiteral("Tarih"), FieldPanel::Date);
    Alanlar->add(K("MOTOR_NO"), QStringLiteral("Motor No"), FieldPanel::Text, 25);
    Alanlar->add(K("KM"), QStringLiteral("KM"), FieldPanel::Number);
    Alanlar->add(K("MARKA"), QStringLiteral("Marka"), FieldPanel::Text, 15);
    Alanlar->add(K("MODEL"), QStringLiteral("Model"), FieldPanel::Text, 15);
    LblModelAdi = new QLabel(this);
    LblModelAdi->setObjectName(QStringLiteral("LblModelAdi"));
    Alanlar->addWidget(QStringLiteral("Model Adı"), LblModelAdi);
    LblRenkAdi = new QLabel(this);
    LblRenkAdi->setObjectName(QStringLiteral("LblRenkAdi"));
    Alanlar->addWidget(QStringLiteral("Renk"), LblRenkAdi);
    Alanlar->add(K("KONANAHNO"), QStringLiteral("Kontak Anahtar Kanal No"), FieldPanel::Text, 1);
    Alanlar->add(K("IMTANIMKOD"), QStringLiteral("İmmobilizer Tanıtım No"), FieldPanel::Text, 21);
    Alanlar->add(K("IMTANIMSIF"), QStringLiteral("İmmobilizer Tanıtım Şifresi"), FieldPanel::Text, 21);
    // A note row with no caption, placed under the immobilizer code and password fields.
    Alanlar->addWidget(QString(), new QLabel(QStringLiteral("(Band Altındadır. Asla Açmayınız)"), this));
    Alanlar->add(K("RADYOTANIMKOD"), QStringLiteral("Radyo Tanıtım Kod"), FieldPanel::Text, 21);
    Alanlar->add(K("RADYOTANIMSIF"), QStringLiteral("Radyo Şifresi"), FieldPanel::Text, 21);
    lay->addWidget(Alanlar);
    // Stretch factor 1, so the check list takes all spare height and the field panel keeps its
    // size.
    lay->addWidget(kurMaddeler(), 1);

    auto* alt = new QHBoxLayout;
    alt->addWidget(new QLabel(QStringLiteral("PDI Teknisıeni Adı Soyadı"), this));
    CmbTeknisyen = new QComboBox(this);
    CmbTeknisyen->setObjectName(QStringLiteral("CmbTeknisyen"));
    // The empty first item lets the form carry no technician; its data is an empty code.
    PersonelDoldur(CmbTeknisyen, m_db);
    alt->addWidget(CmbTeknisyen, 1);
    BtnAracSec = PdiDugme(this, alt, "BtnAracSec", QStringLiteral("Araç Seç"), &TFormPDIFormu::BtnAracSecClick);
    BtnSakla = PdiDugme(this, alt, "BtnSakla", QStringLiteral("&Sakla"), &TFormPDIFormu::BtnSaklaClick);
    BtnVazgec = PdiDugme(this, alt, "BtnVazgec", QStringLiteral("&Vazgeç"), &TFormPDIFormu::BtnVazgecClick);
    BtnYazdir = PdiDugme(this, alt, "BtnYazdir", QStringLiteral("Yazdır"), &TFormPDIFormu::BtnYazdirClick);
    // Stays off until `rowAc` opens a new form; a stored form keeps its chassis.
    BtnAracSec->setEnabled(false);
    lay->addLayout(alt);
    resize(1000, 700);
}

// Builds one group box per run of equal `bolum` values, so the items of a section must be next to
// each other in `PdiFormuMaddeleri()`, or that section gets a second box. Starting `bolum` at -1
// makes the first item always open a box, so `kutu` is set before it is used. Each `bolum` must be
// a valid index into `PdiFormuBolumleri()`.
QWidget* TFormPDIFormu::kurMaddeler()
{
    auto* alan = new QScrollArea(this);
    alan->setWidgetResizable(true);
    auto* ic = new QWidget(alan);
    auto* v = new QVBoxLayout(ic);
    int bolum = -1;
    QVBoxLayout* kutu = nullptr;
    for (const PdiFormuMaddesi& m : PdiFormuMaddeleri()) {
        if (m.bolum != bolum) {
            bolum = m.bolum;
            auto* g = new QGroupBox(PdiFormuBolumleri().at(bolum), ic);
            kutu = new QVBoxLayout(g);
            v->addWidget(g);
        }
        auto* c = new QCheckBox(m.baslik, ic);
        c->setObjectName(m.kolon);
        // Keyed by column name. A second item with the same column would replace the first in the
        // hash while both boxes stay on screen.
        m_maddeler.insert(m.kolon, c);
        kutu->addWidget(c);
    }
    v->addStretch(1);
    alan->setWidget(ic);
    return alan;
}

void TFormPDIFormu::ac(const QString& sase, const QDateTime& tarih)
{
    QDateTime t = tarih;
    // A chassis with no valid date opens its latest form. For a chassis with no form at all, the
    // date found is also invalid, and the read below finds nothing.
    if (!sase.isEmpty() && !t.isValid())
        t = PdiFormuSonTarih(m_db, sase);
    const QVariantMap row = PdiFormuOku(m_db, sase, t);
    if (!row.isEmpty()) {
        rowAc(row, false);
        return;
    }
    QVariantMap yeniRow;
    // A new form starts on the server's date at midnight. With no chassis it carries only this
    // date.
    yeniRow[K("TARIH")] = QDateTime(ServerToday(m_db), QTime(0, 0));
    if (!sase.isEmpty()) {
        yeniRow[K("SASI_NO")] = sase;
        // The `true` lets the vehicle read fill the new row with the vehicle's data.
        PdiFormuAracOku(m_db, yeniRow, true);
    }
    rowAc(yeniRow, true);
}

void TFormPDIFormu::rowAc(const QVariantMap& row, bool yeni)
{
    m_row = row;
    m_yeni = yeni;
    // Remembers the key the row was read under, so a save can find the stored row even after
    // chassis or date are edited.
    m_row[K("ESKI_SASE")] = row.value(K("SASI_NO"));
    m_row[K("ESKI_TARIH")] = row.value(K("TARIH"));
    Alanlar->load(m_row);
    for (auto it = m_maddeler.cbegin(); it != m_maddeler.cend(); ++it)
        it.value()->setChecked(row.value(it.key()).toString().trimmed() == QLatin1String("E"));
    KayitliKoduGoster(CmbTeknisyen, row.value(K("KONTROL_PERSON_KOD")).toString().trimmed());
    // The vehicle lookup gets a copy, so `m_row` stays exactly as loaded; only the two name labels
    // take its result.
    QVariantMap kopya = m_row;
    const PdiFormuArac a = PdiFormuAracOku(m_db, kopya, false);
    LblModelAdi->setText(a.modelAdi);
    LblRenkAdi->setText(a.renkAdi);
    BtnAracSec->setEnabled(yeni);
}

// Returns false and leaves the rest unread when the panel refuses a value. For a new form every
// box is written as "E" or "H". For a stored form, only boxes the user toggled are rewritten, so
// an empty stored answer that still shows unticked stays empty rather than turning into "H".
bool TFormPDIFormu::oku(QVariantMap& row) const
{
    if (!Alanlar->store(row))
        return false; // the panel has told the user
    for (auto it = m_maddeler.cbegin(); it != m_maddeler.cend(); ++it) {
        // A stored box still showing as read keeps its stored mark: an
        // unanswered point stays unanswered.
        const bool okunan = m_row.value(it.key()).toString().trimmed() == QLatin1String("E");
        if (!m_yeni && it.value()->isChecked() == okunan) {
            row[it.key()] = m_row.value(it.key());
            continue;
        }
        row[it.key()] = it.value()->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    }
    row[K("KONTROL_PERSON_KOD")] = CmbTeknisyen->currentData().toString();
    return true;
}

void TFormPDIFormu::BtnAracSecClick()
{
    // An empty chassis means the picker was cancelled, and the form stays as it is.
    const QString sase = aracSecici ? aracSecici() : AracRuhsatSec(m_ctx, TypeIsEmri{}, 2, this).SasiNo;
    if (sase.isEmpty())
        return;
    QVariantMap r = m_row;
    // Takes in what has been typed so far first, so picking a vehicle does not throw those values
    // away.
    if (!oku(r))
        return;
    r[K("SASI_NO")] = sase;
    PdiFormuAracOku(m_db, r, true);
    const bool yeni = m_yeni;
    rowAc(r, yeni);
    // `rowAc` has just set `ESKI_SASE` to the picked chassis; this clears it again.
    m_row[K("ESKI_SASE")] = QVariant();
}

void TFormPDIFormu::BtnSaklaClick()
{
    QVariantMap r = m_row;
    if (!oku(r))
        return;
    PdiFormuKaydet(m_db, r, m_yeni);
    m_sonuc = r.value(K("SASI_NO")).toString().trimmed();
    // Reads the saved row back and opens it as stored. That moves the old-key fields to the saved
    // chassis and date and turns off the vehicle button.
    rowAc(PdiFormuOku(m_db, m_sonuc, Query::toDateTime(r.value(K("TARIH")))), false);
    kaydedildi();
}

void TFormPDIFormu::BtnVazgecClick()
{
    // Nothing typed: the form ends with the last save (none: empty).
    if (!alanlarDegisti()) {
        // With nothing changed the dialog is accepted, so `ShowPDIFormu` returns the chassis of
        // the last save, or an empty string if nothing was saved.
        accept();
        return;
    }
    reject();
}

void TFormPDIFormu::BtnYazdirClick()
{
    // Prints what the widgets show now, including unsaved changes. It works on a copy, so `m_row`
    // is left untouched.
    QVariantMap r = m_row;
    if (!oku(r))
        return;
    report::OutputDocument(report::Render(PdiFormuYaz(r, LblModelAdi->text(), LblRenkAdi->text(), CmbTeknisyen->currentText())),
                           report::OutputPreview);
}

QString ShowPDIFormu(SessionContext& ctx, const QString& sase, const QDateTime& tarih, QWidget* parent)
{
    TFormPDIFormu f(ctx, parent);
    f.ac(sase, tarih);
    return RunModal(f) == QDialog::Accepted ? f.sonuc() : QString();
}

} // namespace tornaly::workshop
