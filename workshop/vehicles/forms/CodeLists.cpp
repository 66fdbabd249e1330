/*
 * Provides list dialogs for the same three code tables on VehicleListBase. Each one adds its own
 * search widgets to SearchRow and loads the grid through runList in tablo. New and edit open the
 * matching card from CodeCards; when the card returns a code, the list reloads and, except after a
 * new segment, moves to that code. Delete asks for confirmation, calls a Delete* function and
 * reloads only when silindi accepts the outcome. Each eventFilter turns Enter in a search field
 * into a locate or, in pick mode, a pick. The openers at the end run each list modally; the colour
 * openers first limit the list to one model's colours.
 */
#include "workshop/vehicles/forms/CodeLists.h"
#include "stock/catalog/KodListeleri.h"
#include "workshop/vehicles/Catalogue.h"
#include "workshop/vehicles/forms/CodeCards.h"
#include "workshop/vehicles/RecordIo.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

namespace tornaly::workshop {

namespace {
// Adds a captioned line edit to the search row. The label's buddy points at the edit so its
// mnemonic focuses it. The owner is installed as event filter, which routes the edit's keys to the
// owner's eventFilter.
QLineEdit* searchField(QWidget* owner, QHBoxLayout* row, const char* name, const QString& caption)
{
    auto* label = new QLabel(caption, owner);
    auto* ed = new QLineEdit(owner);
    ed->setObjectName(QString::fromLatin1(name));
    label->setBuddy(ed);
    row->addWidget(label);
    row->addWidget(ed);
    ed->installEventFilter(owner);
    return ed;
}

// Accepts both the main Return key and the keypad Enter key.
bool isEnter(QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent*>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
} // namespace

// --- Segments --------------------------------------------------------------

TFormTypeBr::TFormTypeBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormTypeBr"));
    setWindowTitle(QStringLiteral("MODEL SEGMENT TİP TANIMLARI"));
    EdMarka = searchField(this, SearchRow, "EdMarka", QStringLiteral("Aranan Marka"));
    // The brand can only be set by the picker, never by typing.
    EdMarka->setReadOnly(true);
    // The brand comes from the brand picker, by its button or Ctrl+C.
    auto* brand = new QPushButton(QStringLiteral("..."), this);
    brand->setObjectName(QStringLiteral("BtnMarkaSec"));
    brand->setToolTip(QStringLiteral("Cari  Seç Ctrl-C"));
    // Keeps this button from becoming the dialog's default, so Enter in a search field does not
    // press it.
    brand->setAutoDefault(false);
    SearchRow->addWidget(brand);
    connect(brand, &QPushButton::clicked, this, Guarded([this] { MarkaSecClick(); }));
    EdIscilikKod = searchField(this, SearchRow, "EdIscilikKod", QStringLiteral("İşçilik.Kodu"));
    auto* filtre = new QPushButton(QStringLiteral("Filtrele"), this);
    filtre->setObjectName(QStringLiteral("BtnFiltrele"));
    auto* kaldir = new QPushButton(QStringLiteral("&Filtre Kaldır"), this);
    kaldir->setObjectName(QStringLiteral("BtnFiltreKaldir"));
    SearchRow->addWidget(filtre);
    SearchRow->addWidget(kaldir);
    SearchRow->addWidget(new QLabel(QStringLiteral("Aramak İstenilen "), this));
    CmbAlan = new QComboBox(this);
    CmbAlan->setObjectName(QStringLiteral("CmbAlan"));
    // The item data is the column name that Enter in a search field passes to locate.
    CmbAlan->addItem(QStringLiteral("Model.Seg.Kod"), QStringLiteral("MODEL_KOD"));
    CmbAlan->addItem(QStringLiteral("Model.Seg.Adı"), QStringLiteral("MODEL_AD"));
    SearchRow->addWidget(CmbAlan);
    EdAranan = searchField(this, SearchRow, "EdAranan", QStringLiteral("Aranan Değer"));
    connect(filtre, &QPushButton::clicked, this, Guarded([this] { FiltreleClick(); }));
    connect(kaldir, &QPushButton::clicked, this, Guarded([this] { FiltreKaldirClick(); }));
    // New, edit and delete are enabled only when both of the user's flags start with 'Y'.
    const bool full = ctx.AktifKullanici.arac_al.startsWith(QLatin1Char('Y')) &&
                      ctx.AktifKullanici.diger05.startsWith(QLatin1Char('Y'));
    BtnYeni->setEnabled(full);
    BtnDuzenle->setEnabled(full);
    BtnSil->setEnabled(full);
    tablo();
}

void TFormTypeBr::tablo()
{
    // `1=1` lets each filter be appended with AND. The filter values are bound, not spliced into
    // the SQL.
    QString sql = QStringLiteral("SELECT MARKA, MODEL_KOD, MODEL_AD, ISCILIK_KOD FROM MODELKOD WHERE 1=1");
    QVariantMap binds;
    if (!EdMarka->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND MARKA = :MARKA");
        binds.insert(QStringLiteral("MARKA"), EdMarka->text().trimmed());
    }
    if (!EdIscilikKod->text().trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ISCILIK_KOD = :ISC");
        binds.insert(QStringLiteral("ISC"), EdIscilikKod->text().trimmed());
    }
    // Brands sort with the TURKCE collation, then by segment code.
    sql += QStringLiteral(" ORDER BY MARKA COLLATE TURKCE, MODEL_KOD");
    runList(sql, binds, {QStringLiteral("Marka"), QStringLiteral("Model.Seg.Kod"), QStringLiteral("Model.Seg.Adı"),
                         QStringLiteral("Segmentin İşçilik Kodu")});
}

void TFormTypeBr::MarkaSecClick()
{
    // An empty pick leaves the current brand unchanged. The list is not reloaded here; the brand
    // filter takes effect on "Filtrele".
    const QString marka = stock::MarkaSec(m_ctx, 1, this);
    if (!marka.isEmpty())
        EdMarka->setText(marka);
}

void TFormTypeBr::FiltreleClick() { tablo(); }

void TFormTypeBr::FiltreKaldirClick()
{
    // Only the two filters are cleared. EdAranan is used only for locating and keeps its text.
    EdMarka->clear();
    EdIscilikKod->clear();
    tablo();
}

void TFormTypeBr::BtnYeniClick()
{
    // Reloads only when the card saved a segment and returned its code.
    if (!ModelSegmentKartGir(m_ctx, {}, true, this).isEmpty()) {
        tablo();
        Grid->setFocus();
    }
}

void TFormTypeBr::BtnDuzenleClick()
{
    // Without a current row the key is empty and nothing opens.
    const QString k = currentRow().value(QStringLiteral("MODEL_KOD")).toString();
    if (k.isEmpty())
        return;
    const QString saved = ModelSegmentKartGir(m_ctx, k, false, this);
    if (!saved.isEmpty()) {
        tablo();
        // After the reload, the grid moves to the saved code.
        locate(QStringLiteral("MODEL_KOD"), saved);
        Grid->setFocus();
    }
}

void TFormTypeBr::BtnSilClick()
{
    const QString kod = currentRow().value(QStringLiteral("MODEL_KOD")).toString();
    // A blank code or a "No" answer stops before anything is deleted.
    if (kod.trimmed().isEmpty() || !AskYesNo(QStringLiteral("Kayıt Silinsin mi?")))
        return;
    // The list reloads only when silindi accepts the result of DeleteSegment.
    if (silindi(DeleteSegment(m_db, kod)))
        tablo();
}

bool TFormTypeBr::eventFilter(QObject* o, QEvent* e)
{
    // Ctrl+C opens the brand picker from any object this dialog filters, and it is checked before
    // the pick-mode Enter.
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_C &&
        static_cast<QKeyEvent*>(e)->modifiers() == Qt::ControlModifier) {
        Guard([this] { MarkaSecClick(); });
        return true;
    }
    // In pick mode Enter picks wherever it is pressed (the search-column drop-down too).
    if (mode() == 1 && o != Grid && isEnter(e)) {
        BtnSecClick();
        return true;
    }
    // Enter in any of the three fields searches the chosen column for EdAranan's text, even when
    // pressed in EdMarka or EdIscilikKod. Focus moves to the grid only when a match is found, but
    // the key is consumed either way.
    if ((o == EdAranan || o == EdMarka || o == EdIscilikKod) && isEnter(e)) {
        if (locate(CmbAlan->currentData().toString(), EdAranan->text()))
            Grid->setFocus();
        return true;
    }
    return VehicleListBase::eventFilter(o, e);
}

// --- Tariffs ---------------------------------------------------------------

TFormTAVBr::TFormTAVBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormTAVBr"));
    // The tariff values in the formats of the tariff card.
    SetSayiBicimleri(*Liste, {{QStringLiteral("TAV"), QStringLiteral(",0.00")},
                              {QStringLiteral("EKTAV"), QStringLiteral(",0")},
                              {QStringLiteral("EKP"), QStringLiteral(",0.00")},
                              {QStringLiteral("CKF"), QStringLiteral(",0.00")},
                              {QStringLiteral("SIGORTA"), QStringLiteral(",0.00")},
                              {QStringLiteral("BANDROL"), QStringLiteral(",0.00")},
                              {QStringLiteral("TESCIL"), QStringLiteral(",0.00")},
                              {QStringLiteral("KDV"), QStringLiteral(",0")},
                              {QStringLiteral("DIGER1"), QStringLiteral(",0.00")},
                              {QStringLiteral("DIGER2"), QStringLiteral(",0.00")}});
    setWindowTitle(QStringLiteral("Taşıt Alım Vergileri"));
    SearchRow->addWidget(new QLabel(QStringLiteral("Aramak İstenilen "), this));
    CmbAlan = new QComboBox(this);
    CmbAlan->setObjectName(QStringLiteral("CmbAlan"));
    CmbAlan->addItem(QStringLiteral("Tarife Kodu"), QStringLiteral("TARIFE_KOD"));
    CmbAlan->addItem(QStringLiteral("Tarife Tanımı"), QStringLiteral("TARIFE_AD"));
    SearchRow->addWidget(CmbAlan);
    EdAranan = searchField(this, SearchRow, "EdAranan", QStringLiteral("Aranan Değer"));
    SearchRow->addStretch(1);
    tablo();
}

// When goTo is given, the grid moves to that tariff code after loading.
void TFormTAVBr::tablo(const QString& goTo)
{
    runList(QStringLiteral("SELECT TARIFE_KOD, MODEL_YIL, TARIFE_AD, TAV, EKTAV, EKP, CKF, SIGORTA, BANDROL, TESCIL, "
                           "KDV, DIGER1, DIGER2 FROM TAVERGI ORDER BY TARIFE_KOD"),
            {}, {QStringLiteral("Kod"), QStringLiteral("ModelYıl"), QStringLiteral("Açıklama"), QStringLiteral("TAV"),
                 QStringLiteral("Ek TAV Oranı"), QStringLiteral("Eğ. Katkı Payı"), QStringLiteral("ÇKF"),
                 QStringLiteral("SİGORTA"), QStringLiteral("Bandrol"), QStringLiteral("TESCİL"), QStringLiteral("KDV"),
                 QStringLiteral("DİĞER1"), QStringLiteral("DİĞER2")});
    if (!goTo.isEmpty())
        locate(QStringLiteral("TARIFE_KOD"), goTo);
}

void TFormTAVBr::BtnYeniClick()
{
    const QString k = TAVKartGir(m_ctx, {}, true, this);
    if (!k.isEmpty())
        tablo(k);
}

void TFormTAVBr::BtnDuzenleClick()
{
    const QString cur = currentRow().value(QStringLiteral("TARIFE_KOD")).toString();
    if (cur.isEmpty())
        return;
    const QString k = TAVKartGir(m_ctx, cur, false, this);
    if (!k.isEmpty())
        tablo(k);
}

void TFormTAVBr::BtnSilClick()
{
    const QString kod = currentRow().value(QStringLiteral("TARIFE_KOD")).toString();
    // Cancel and No both stop, because only MsgYes goes on to delete.
    if (kod.trimmed().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // The list reloads without a goTo, since the deleted code is gone.
    if (silindi(DeleteTariff(m_db, kod)))
        tablo();
}

bool TFormTAVBr::eventFilter(QObject* o, QEvent* e)
{
    // In pick mode Enter picks wherever it is pressed (the search-column drop-down too).
    if (mode() == 1 && o != Grid && isEnter(e)) {
        BtnSecClick();
        return true;
    }
    // Focus moves to the grid only when the value is found, but the key is consumed either way.
    if (o == EdAranan && isEnter(e)) {
        if (locate(CmbAlan->currentData().toString(), EdAranan->text()))
            Grid->setFocus();
        return true;
    }
    return VehicleListBase::eventFilter(o, e);
}

// --- Colours ---------------------------------------------------------------

TFormRenkBr::TFormRenkBr(SessionContext& ctx, int mode, QWidget* parent) : VehicleListBase(ctx, mode, parent)
{
    setObjectName(QStringLiteral("FormRenkBr"));
    setWindowTitle(QStringLiteral("RENK KAYITLARI"));
    EdRenkKod = searchField(this, SearchRow, "EdRenkKod", QStringLiteral("Renk Kod"));
    EdRenkAdi = searchField(this, SearchRow, "EdRenkAdi", QStringLiteral("Renk Adı"));
    SearchRow->addStretch(1);
    // textEdited fires only on user typing, so each keystroke moves the grid to the first match in
    // that column.
    connect(EdRenkKod, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { locate(QStringLiteral("ARC_RENK_KODU"), t); }));
    connect(EdRenkAdi, &QLineEdit::textEdited, this, Guarded([this](const QString& t) { locate(QStringLiteral("ARC_RENK_ADI"), t); }));
    // Unlike the other two lists, the constructor does not load the grid; each opener calls tablo.
    resize(640, 520);
}

// Sets a SQL fragment and its binds, which tablo appends on every load. Interior colours must be
// listed in MODELICRENK for both this model and the exterior colour. Exterior colours must be
// listed in MODELRNK for the model.
void TFormRenkBr::limitToModel(const QString& model, const QString& exterior, bool interior)
{
    m_limitBinds = {{QStringLiteral("modelkod"), model.trimmed()}};
    if (interior) {
        m_limit = QStringLiteral(" AND RENK_TIP = 'I' AND ARC_RENK_KODU IN (SELECT IC_RENK FROM MODELICRENK "
                                 "WHERE MODEL_KOD = :modelkod AND RENK_KOD = :renkkod)");
        m_limitBinds.insert(QStringLiteral("renkkod"), exterior.trimmed());
    } else {
        m_limit = QStringLiteral(" AND RENK_TIP = 'D' AND ARC_RENK_KODU IN (SELECT RENK_KOD FROM MODELRNK "
                                 "WHERE MODEL_KOD = :modelkod)");
    }
    // With a blank model the pick button is hidden, and eventFilter's Enter then does not pick.
    BtnSec->setVisible(!model.trimmed().isEmpty());
}

void TFormRenkBr::tablo(const QString& order, const QString& goTo)
{
    // The order is kept so reloads after a new, edit or delete sort the same way.
    m_order = order;
    QString sql = QStringLiteral("SELECT ARC_RENK_KODU, ARC_RENK_ADI, CASE RENK_TIP WHEN 'D' THEN 'Dış Renk' "
                                 "WHEN 'I' THEN 'İç Renk' ELSE '' END AS RENK_TIPI, ANA_RENK FROM RENK WHERE 1=1");
    // In brand-dealer mode only exterior colours whose trimmed code is exactly 4 characters are
    // shown; all interior colours are kept.
    if (MarkaBayiModuAcik(m_ctx))
        sql += QStringLiteral(" AND ((LENGTH(TRIM(ARC_RENK_KODU)) = 4 AND RENK_TIP = 'D') OR RENK_TIP = 'I')");
    // Any order other than ARC_RENK_ADI sorts by code, so the argument itself never reaches the
    // SQL.
    sql += m_limit + QStringLiteral(" ORDER BY ") + (order == QLatin1String("ARC_RENK_ADI") ? QStringLiteral("ARC_RENK_ADI")
                                                                                            : QStringLiteral("ARC_RENK_KODU"));
    // The binds are empty unless limitToModel ran, matching an empty m_limit.
    runList(sql, m_limitBinds, {QStringLiteral("Renk Kodu"), QStringLiteral("Renk Adı"), QStringLiteral("Renk Tipi"),
                                QStringLiteral("Ana Renk")});
    if (!goTo.isEmpty())
        locate(QStringLiteral("ARC_RENK_KODU"), goTo);
}

void TFormRenkBr::BtnYeniClick()
{
    const QString k = RenkKartGir(m_ctx, {}, true, this);
    if (!k.isEmpty()) {
        tablo(m_order, k);
        Grid->setFocus();
    }
}

void TFormRenkBr::BtnDuzenleClick()
{
    const QString cur = currentRow().value(QStringLiteral("ARC_RENK_KODU")).toString();
    if (cur.isEmpty())
        return;
    const QString k = RenkKartGir(m_ctx, cur, false, this);
    if (!k.isEmpty()) {
        tablo(m_order, k);
        Grid->setFocus();
    }
}

void TFormRenkBr::BtnSilClick()
{
    // An empty grid has no row to delete.
    if (Liste->rowCount() == 0)
        return;
    const QString kod = currentRow().value(QStringLiteral("ARC_RENK_KODU")).toString();
    if (kod.trimmed().isEmpty() || !AskYesNo(QStringLiteral("Kayıt Silinsin mi?")))
        return;
    if (silindi(DeleteColour(m_db, kod)))
        tablo(m_order);
}

bool TFormRenkBr::eventFilter(QObject* o, QEvent* e)
{
    if (o == EdRenkKod || o == EdRenkAdi) {
        if (e->type() == QEvent::FocusIn)
            tablo(o == EdRenkAdi ? QStringLiteral("ARC_RENK_ADI") : QStringLiteral("ARC_RENK_KODU"));
        if (e->type() == QEvent::KeyPress) {
            const int k = static_cast<QKeyEvent*>(e)->key();
            if (k == Qt::Key_Up || k == Qt::Key_Down) {
                // Up and Down move the grid row while focus stays in the field. Past either end
                // the row does not move, but the key is still consumed.
                const int r = Grid->currentIndex().row() + (k == Qt::Key_Up ? -1 : 1);
                if (r >= 0 && r < Liste->rowCount())
                    Grid->setCurrentIndex(Liste->index(r, 0));
                return true;
            }
            if (isEnter(e)) {
                // Enter picks only while the pick button is shown; otherwise it is just swallowed.
                if (!BtnSec->isHidden())
                    BtnSecClick();
                return true;
            }
        }
    }
    return VehicleListBase::eventFilter(o, e);
}

// --- Openers ---------------------------------------------------------------

QString ModelSegmentSec(SessionContext& ctx, int mode, QWidget* parent)
{
    // The list loads in its constructor, so it is ready before exec.
    TFormTypeBr f(ctx, mode, parent);
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

QString TAVSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormTAVBr f(ctx, mode, parent);
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

QString RenkSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormRenkBr f(ctx, mode, parent);
    // The colour list loads only here, sorted by code.
    f.tablo(QStringLiteral("ARC_RENK_KODU"));
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

QString DisRenkSec(SessionContext& ctx, const QString& model, QWidget* parent)
{
    // Mode 1 opens the list to pick, with the pick button shown only for a non-blank model.
    TFormRenkBr f(ctx, 1, parent);
    f.limitToModel(model, {}, false);
    f.tablo(QStringLiteral("ARC_RENK_KODU"));
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

QString IcRenkSec(SessionContext& ctx, const QString& model, const QString& exterior, QWidget* parent)
{
    TFormRenkBr f(ctx, 1, parent);
    // Limits the list to the model's interior colours that go with the given exterior colour.
    f.limitToModel(model, exterior, true);
    f.tablo(QStringLiteral("ARC_RENK_KODU"));
    return f.exec() == QDialog::Accepted ? f.result() : QString();
}

} // namespace tornaly::workshop
