/*
 * Provides edit cards for three code tables: model segments (MODELKOD), vehicle purchase tax
 * tariffs (TAVERGI) and colours (RENK), all built on VehicleCardBase. Each card lays out its
 * columns on the shared Panel in its constructor. Where a card has widgets of its own, collect
 * adds their values to the row. save writes the row through a Save* call and stores that call's
 * return in the row as KAYIT_SURUM. runCard is the only opener used here: it reads the row by code
 * unless the row is new, opens the card, lets an optional callback fill the card's own widgets,
 * then runs the card modally.
 */
#include "workshop/vehicles/forms/CodeCards.h"
#include "controls/KayitliKod.h"
#include "workshop/vehicles/Catalogue.h"
#include "messages/Messages.h"
#include "workshop/vehicles/RecordIo.h"
#include "guard/FormGuard.h"
#include "context/SessionContext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRadioButton>

namespace tornaly::workshop {

// Reads every brand code from MARKALAR in code order. A row is dropped only when its trimmed code
// equals `haric`, so an empty `haric` keeps all rows. With `haric` set to kDagiticiMarka, only
// that brand is left out.
QStringList BrandCodes(const Db& db, const QString& haric)
{
    QStringList out;
    for (const QVariantMap& r : ReadRows(db, QStringLiteral("SELECT MARKA_KOD FROM MARKALAR ORDER BY MARKA_KOD")))
        if (haric.isEmpty() || Trimmed(r, "MARKA_KOD") != haric)
            out << Trimmed(r, "MARKA_KOD");
    return out;
}

namespace {
// The one brand that markaGoster treats specially when brand-dealer mode is on.
const QString kDagiticiMarka = QStringLiteral("VARNEK");
} // namespace

TFormTypeSakla::TFormTypeSakla(SessionContext& ctx, QWidget* parent)
    : VehicleCardBase(ctx, QStringLiteral("Model Segmenti Tip Kayıt"), QStringLiteral("Model Segmenti Tip Kartı"), parent)
{
    setObjectName(QStringLiteral("FormTypeSakla"));
    Panel->add(QStringLiteral("MODEL_KOD"), QStringLiteral("Modelin Segment Kodu"), FieldPanel::Text, 15);
    Panel->add(QStringLiteral("MODEL_AD"), QStringLiteral("Modelin Segment Adı"), FieldPanel::Text, 30);
    CmbMarka = new QComboBox(this);
    CmbMarka->setObjectName(QStringLiteral("CmbMarka"));
    // The blank first item lets a segment have no brand. eventFilter's Delete returns the combo to
    // this index 0.
    CmbMarka->addItem(QString());
    CmbMarka->addItems(BrandCodes(m_db));
    Panel->addWidget(QStringLiteral("Marka"), CmbMarka);
    Panel->add(QStringLiteral("ISCILIK_KOD"), QStringLiteral("Modelin Segment İşçilik Kodu"), FieldPanel::Text, 11);
    // `activated` fires only when the user picks an entry, not on programmatic selection. Showing
    // the loaded brand therefore does not mark the card modified.
    connect(CmbMarka, &QComboBox::activated, this, Guarded([this] { markModified(); }));
    CmbMarka->installEventFilter(this);
}

void TFormTypeSakla::markaGoster(const QVariantMap& row)
{
    const QString marka = Trimmed(row, "MARKA");
    // Outside brand-dealer mode the combo keeps the full list built in the constructor and stays
    // editable.
    if (MarkaBayiModuAcik(m_ctx)) {
        if (marka == kDagiticiMarka) {
            // A segment of that brand has its text fields locked and its brand combo disabled, so
            // the user cannot change any of them.
            for (const char* c : {"MODEL_KOD", "MODEL_AD", "ISCILIK_KOD"})
                Panel->setReadOnly(QString::fromLatin1(c), true);
            CmbMarka->setEnabled(false);
        } else {
            // Rebuilds the list without that brand, keeping the blank first item. Other segments
            // then cannot be moved to that brand.
            CmbMarka->clear();
            CmbMarka->addItem(QString());
            CmbMarka->addItems(BrandCodes(m_db, kDagiticiMarka));
        }
    }
    // Runs after any rebuild, so the brand is shown in the list as it now stands.
    KayitliMetniGoster(CmbMarka, marka);
}

bool TFormTypeSakla::eventFilter(QObject* o, QEvent* e)
{
    // Acts only while the combo is enabled, so a locked segment's brand cannot be cleared with
    // Delete.
    if (o == CmbMarka && e->type() == QEvent::KeyPress && CmbMarka->isEnabled()
        && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Delete) {
        CmbMarka->setCurrentIndex(0);
        markModified();
        // Consumes the key so the combo does not handle it as well.
        return true;
    }
    return VehicleCardBase::eventFilter(o, e);
}

bool TFormTypeSakla::collect(QVariantMap& row)
{
    // currentText is empty when the blank item is chosen, so the brand is stored as empty.
    row.insert(QStringLiteral("MARKA"), CmbMarka->currentText());
    return true;
}

bool TFormTypeSakla::save(QVariantMap& row)
{
    // m_new tells SaveSegment whether the row is new. Whatever it returns is kept in the row as
    // KAYIT_SURUM.
    row.insert(QStringLiteral("KAYIT_SURUM"), SaveSegment(m_db, row, m_new));
    return true;
}

TFormTAVSakla::TFormTAVSakla(SessionContext& ctx, QWidget* parent)
    : VehicleCardBase(ctx, QStringLiteral("Araç Alım Vergilendirme Tarifeleri"), QStringLiteral("T.Alım Vergileri Kartı"), parent)
{
    setObjectName(QStringLiteral("FormTAVSakla"));
    Panel->add(QStringLiteral("TARIFE_KOD"), QStringLiteral("Tarife Kodu"), FieldPanel::Text, 11);
    Panel->add(QStringLiteral("TARIFE_AD"), QStringLiteral("Tarife Açıklama"), FieldPanel::Text, 40);
    // Four digits, which is room for a year such as 2015.
    Panel->add(QStringLiteral("MODEL_YIL"), QStringLiteral("Araç Model Yılı"), FieldPanel::Integer, 4);
    Panel->add(QStringLiteral("TAV"), QStringLiteral("TAV"), FieldPanel::Money);
    Panel->add(QStringLiteral("EKTAV"), QStringLiteral("Ek TAV Oranı"), FieldPanel::Number);
    Panel->add(QStringLiteral("EKP"), QStringLiteral("Eğ. Katkı Payı"), FieldPanel::Money);
    Panel->add(QStringLiteral("CKF"), QStringLiteral("ÇKF"), FieldPanel::Money);
    Panel->add(QStringLiteral("SIGORTA"), QStringLiteral("Sigorta"), FieldPanel::Money);
    Panel->add(QStringLiteral("BANDROL"), QStringLiteral("Bandrol"), FieldPanel::Money);
    Panel->add(QStringLiteral("TESCIL"), QStringLiteral("Tescil"), FieldPanel::Money);
    Panel->add(QStringLiteral("KDV"), QStringLiteral("KDV Oranı"), FieldPanel::Number);
    Panel->add(QStringLiteral("DIGER1"), QStringLiteral("Diğer"), FieldPanel::Money);
    Panel->add(QStringLiteral("DIGER2"), QStringLiteral("Diğer"), FieldPanel::Money);
    // The additional tax and VAT are rates shown as whole numbers.
    for (const char* c : {"EKTAV", "KDV"})
        Panel->setFormat(QString::fromLatin1(c), QStringLiteral(",0"));
}

bool TFormTAVSakla::save(QVariantMap& row)
{
    row.insert(QStringLiteral("KAYIT_SURUM"), SaveTariff(m_db, row, m_new));
    return true;
}

TFormRenkSakla::TFormRenkSakla(SessionContext& ctx, QWidget* parent)
    : VehicleCardBase(ctx, QStringLiteral("Renk Kayıt"), QStringLiteral("Renk Kartı"), parent)
{
    setObjectName(QStringLiteral("FormRenkSakla"));
    Panel->add(QStringLiteral("ARC_RENK_KODU"), QStringLiteral("Renk Kodu"), FieldPanel::Text, 11);
    Panel->add(QStringLiteral("ARC_RENK_ADI"), QStringLiteral("Renk Adı"), FieldPanel::Text, 36);
    Panel->add(QStringLiteral("ANA_RENK"), QStringLiteral("Ana Renk"), FieldPanel::Text, 11);
    auto* box = new QGroupBox(QStringLiteral("Renk Tipi"), this);
    box->setObjectName(QStringLiteral("RgRenkTipi"));
    auto* h = new QHBoxLayout(box);
    RbDis = new QRadioButton(QStringLiteral("Dış Renk"), box);
    RbIc = new QRadioButton(QStringLiteral("İç Renk"), box);
    RbDis->setObjectName(QStringLiteral("RbDis"));
    RbIc->setObjectName(QStringLiteral("RbIc"));
    h->addWidget(RbDis);
    h->addWidget(RbIc);
    Body->addWidget(box);
    for (QRadioButton* b : {RbDis, RbIc})
        connect(b, &QRadioButton::clicked, this, Guarded([this] { markModified(); }));
}

bool TFormRenkSakla::collect(QVariantMap& row)
{
    // "D" for exterior and "I" for interior. A new card with neither button checked stores an
    // empty type.
    row.insert(QStringLiteral("RENK_TIP"), RbDis->isChecked() ? QStringLiteral("D")
                                          : RbIc->isChecked() ? QStringLiteral("I")
                                                              : QString());
    return true;
}

bool TFormRenkSakla::save(QVariantMap& row)
{
    // RenkEksigi returns a message when the row lacks something. In that case the save is refused
    // with a warning, and nothing is written.
    const QString eksik = RenkEksigi(row);
    if (!eksik.isEmpty()) {
        Messages().show(MsgIcon::Warning, eksik, MsgOk, MsgOk, QStringLiteral("Eksik Veri"));
        return false;
    }
    row.insert(QStringLiteral("KAYIT_SURUM"), SaveColour(m_db, row, m_new));
    return true;
}

namespace {
template <class Card>
QString runCard(SessionContext& ctx, const QString& statement, const QString& code, bool isNew, QWidget* parent,
                const std::function<void(Card&, const QVariantMap&)>& after = {})
{
    // The card lives on the stack only while the modal dialog runs.
    Card card(ctx, parent);
    QVariantMap row;
    // A new row starts as an empty map, so open gets no values to show.
    if (!isNew)
        row = ReadRow(ctx.Database1, statement, {{QStringLiteral("K"), code.trimmed()}});
    card.open(row, isNew);
    // Runs after open, so the callback can set widgets that open does not fill.
    if (after)
        after(card, row);
    // A cancelled or rejected card yields an empty string, whatever the card's result holds.
    return card.exec() == QDialog::Accepted ? card.result() : QString();
}
} // namespace

QString ModelSegmentKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent)
{
    // The brand combo is not a Panel field, so markaGoster fills it from the row read, including
    // the dealer-mode locking.
    return runCard<TFormTypeSakla>(ctx, QStringLiteral("SELECT * FROM MODELKOD WHERE MODEL_KOD = :K"), code, isNew,
                                   parent, [](TFormTypeSakla& c, const QVariantMap& row) { c.markaGoster(row); });
}

QString TAVKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent)
{
    return runCard<TFormTAVSakla>(ctx, QStringLiteral("SELECT * FROM TAVERGI WHERE TARIFE_KOD = :K"), code, isNew, parent);
}

QString RenkKartGir(SessionContext& ctx, const QString& code, bool isNew, QWidget* parent)
{
    return runCard<TFormRenkSakla>(ctx, QStringLiteral("SELECT * FROM RENK WHERE ARC_RENK_KODU = :K"), code, isNew,
                                   parent, [](TFormRenkSakla& c, const QVariantMap& row) {
                                       // Any other RENK_TIP value leaves both buttons unchecked.
                                       const QString t = Trimmed(row, "RENK_TIP");
                                       c.RbDis->setChecked(t == QLatin1String("D"));
                                       c.RbIc->setChecked(t == QLatin1String("I"));
                                   });
}

} // namespace tornaly::workshop
