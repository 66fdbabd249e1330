/*
 * Two dialogs over the parts-per-labour rows (TARIZPAR), sharing one grid layout built by the
 * helpers in the anonymous namespace. TFormSecFrt lists the parts for a labour code on one model
 * or on the general model, and hands back the chosen row's code, model and part. TFormFRTSTK edits
 * every row in place: typing only marks one row as pending (m_degisen), and kaydet writes that row
 * through TarizparYaz when the row is left, on "Kaydet", "Yenile" or "Kapat". In both dialogs
 * m_rows holds the stored map behind each grid row and is reordered with every header sort, so
 * index r always names the row shown at r. m_dolduruluyor hides the cellChanged signals that the
 * code's own fills raise.
 */
#include "workshop/labour/forms/SecFrt.h"
#include "controls/KolonUzunlugu.h"
#include "controls/Arayuz.h"
#include "controls/Siralama.h"

#include "connection/DialogRunner.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "workshop/labour/Frt.h"
#include "workshop/labour/Tarizpar.h"
#include "workshop/labour/forms/FrtSakla.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
// Index c here is grid column c: the fill, the column-size limits, kaydet and vazgec all read
// names through this array, and the headers below follow the same order.
const char* const kFrtStkKolonlari[] = {"IZP_ARAC_TIPI", "IZP_KODU", "IZP_GRUP", "IZP_MALZEME"};
const QStringList kFrtStkBasliklari{QStringLiteral("Araç Model"), QStringLiteral("İşçilik Kodu"), QStringLiteral("Grup"),
                             QStringLiteral("Parça Kodu")};

QTableWidget* frtStkTablosu(QWidget* parent, const char* ad)
{
    auto* g = new QTableWidget(0, 4, parent);
    g->setObjectName(QLatin1String(ad));
    g->setHorizontalHeaderLabels(kFrtStkBasliklari);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->setVisible(false);
    // Only the part-code column stretches; the other three are sized to their contents after each
    // fill.
    g->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);
    return g;
}

// A key missing from a row map gives an empty cell. Selecting row 0 leaves currentRow valid after
// any non-empty fill.
void frtStkDoldur(QTableWidget* g, const QList<QVariantMap>& rows)
{
    // Rows read again come in the list's own order.
    SiralamayiBirak(g);
    g->setRowCount(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < 4; ++c)
            g->setItem(r, c, new QTableWidgetItem(rows[r].value(QLatin1String(kFrtStkKolonlari[c])).toString().trimmed()));
    g->resizeColumnsToContents();
    if (!rows.isEmpty())
        g->selectRow(0);
}

QPushButton* frtStkDugmesi(QWidget* parent, const char* ad, const QString& baslik)
{
    auto* b = new QPushButton(baslik, parent);
    b->setObjectName(QLatin1String(ad));
    // No button of these dialogs becomes the default. So Enter in EdAriza, or in the grid, does
    // not also press one.
    b->setAutoDefault(false);
    return b;
}
} // namespace

TFormSecFrt::TFormSecFrt(SessionContext& ctx, const QString& arizaKodu, const QString& model, QWidget* parent)
    : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormSecFrt"));
    setWindowTitle(QStringLiteral("Arızaya Göre Yedek Parça"));
    auto* v = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("İşc.Model"), this));
    EdModel = new QLineEdit(model.trimmed(), this);
    EdModel->setObjectName(QStringLiteral("EdModel"));
    EdModel->setReadOnly(true);
    ust->addWidget(EdModel);
    CbGenel = new QCheckBox(QStringLiteral("&Genel İşcilik Seç"), this);
    CbGenel->setObjectName(QStringLiteral("CbGenel"));
    // With no model the box stays disabled, and aranacakModel then always searches the general
    // model.
    CbGenel->setEnabled(!model.trimmed().isEmpty());
    ust->addWidget(CbGenel);
    ust->addSpacing(16);
    EdAriza = new QLineEdit(arizaKodu.trimmed(), this);
    EdAriza->setObjectName(QStringLiteral("EdAriza"));
    EdAriza->setToolTip(QStringLiteral("Arıza Kodunu yazıp 'ENTER' a basınız"));
    auto* l = new QLabel(QStringLiteral("&Arıza Kodu Giriniz"), this);
    l->setBuddy(EdAriza);
    ust->addWidget(l);
    ust->addWidget(EdAriza, 1);
    BtnArizaSec = frtStkDugmesi(this, "BtnArizaSec", QStringLiteral("Seç"));
    ust->addWidget(BtnArizaSec);
    v->addLayout(ust);
    Grid = frtStkTablosu(this, "Grid");
    // Reorders m_rows with each header sort, so BtnSecClick reads the map of the row the user
    // sees.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_rows, eskiSira); });
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnSec = frtStkDugmesi(this, "BtnSec", QStringLiteral("&Seç"));
    BtnIptal = frtStkDugmesi(this, "BtnIptal", QStringLiteral("İ&ptal"));
    alt->addWidget(BtnSec);
    alt->addWidget(BtnIptal);
    v->addLayout(alt);
    // A checked "general" box greys out the model field, since the model is no longer searched.
    connect(CbGenel, &QCheckBox::toggled, EdModel, &QWidget::setDisabled); // unguarded: ui only
    connect(CbGenel, &QCheckBox::toggled, this, Guarded([this] { listele(); }));
    connect(EdAriza, &QLineEdit::returnPressed, this, Guarded([this] { listele(); }));
    connect(BtnArizaSec, &QPushButton::clicked, this, Guarded([this] { BtnArizaSecClick(); }));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] { BtnSecClick(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] { BtnSecClick(); }));
    EnterIleCiftTikla(Grid);
    connect(BtnIptal, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    resize(620, 420);
    // With a code passed in, the list is filled at once; otherwise the user types a code and
    // presses Enter.
    if (!arizaKodu.trimmed().isEmpty())
        listele();
    else
        EdAriza->setFocus();
}

QString TFormSecFrt::aranacakModel() const
{
    // Example: model "GOLF" with the box unchecked searches "GOLF"; the box checked, or no model
    // at all, searches GenelModel().
    return CbGenel->isEnabled() && !CbGenel->isChecked() ? EdModel->text().trimmed() : GenelModel();
}

void TFormSecFrt::listele()
{
    // m_rows is replaced before the grid is filled, so that grid row r and m_rows[r] match.
    m_rows = ArizaParcalari(m_ctx.Database1, EdAriza->text(), aranacakModel());
    frtStkDoldur(Grid, m_rows);
}

void TFormSecFrt::BtnArizaSecClick()
{
    // A pick from another model is ignored. Example: with EdModel "GOLF", a labour of model
    // "PASSAT" returns here and changes nothing.
    const TDonPara d = FrtSec(m_ctx, 1, this);
    // An operation of another labour model has no parts list here.
    if (d.KodStr.isEmpty() || (d.IlkStr != GenelModel() && d.IlkStr != EdModel->text().trimmed()))
        return;
    // Remembered so that BtnSecClick can still return this labour when its parts list comes back
    // empty.
    m_secilenKod = d.KodStr;
    m_secilenModel = d.IlkStr;
    EdAriza->setText(d.KodStr);
    listele();
    EdAriza->setFocus();
}

void TFormSecFrt::BtnSecClick()
{
    const int r = Grid->currentRow();
    // A labour picked from the labour list that has no parts listed for it is
    // still the user's choice: it comes back on its own, with no part.
    if (m_rows.isEmpty() && !m_secilenKod.isEmpty() && EdAriza->text().trimmed() == m_secilenKod) {
        Sonuc.KodStr = m_secilenKod;
        Sonuc.IlkStr = m_secilenModel;
        SEC.clear();
        accept();
        return;
    }
    // With no current row, or an empty list whose code was typed rather than picked, the dialog
    // stays open.
    if (r < 0 || r >= m_rows.size())
        return;
    // The result is taken from the map, not from the cell texts.
    Sonuc.KodStr = m_rows[r].value(QStringLiteral("IZP_KODU")).toString().trimmed();
    Sonuc.IlkStr = m_rows[r].value(QStringLiteral("IZP_ARAC_TIPI")).toString().trimmed();
    SEC = m_rows[r].value(QStringLiteral("IZP_MALZEME")).toString().trimmed();
    accept();
}

TFormFRTSTK::TFormFRTSTK(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormFRTSTK"));
    setWindowTitle(QStringLiteral("FormFRTSTK"));
    auto* v = new QVBoxLayout(this);
    auto* nav = new QHBoxLayout;
    auto* ekleB = frtStkDugmesi(this, "BtnEkle", QStringLiteral("Ekle"));
    auto* silB = frtStkDugmesi(this, "BtnSil", QStringLiteral("Sil"));
    auto* kaydetB = frtStkDugmesi(this, "BtnKaydet", QStringLiteral("Kaydet"));
    auto* vazgecB = frtStkDugmesi(this, "BtnVazgec", QStringLiteral("Vazgeç"));
    auto* yenileB = frtStkDugmesi(this, "BtnYenile", QStringLiteral("Yenile"));
    for (QPushButton* b : {ekleB, silB, kaydetB, vazgecB, yenileB})
        nav->addWidget(b);
    nav->addStretch(1);
    v->addLayout(nav);
    Grid = frtStkTablosu(this, "Grid");
    // The row being typed moves with its sort: it is written where it now stands.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) {
        SirayaKoy(m_rows, eskiSira);
        if (m_degisen >= 0)
            m_degisen = static_cast<int>(eskiSira.indexOf(m_degisen));
    });
    // Editing starts on double click, F2 or any key typed on a cell.
    Grid->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed

                          | QAbstractItemView::AnyKeyPressed);
    // The typed cells take no more than the table's columns hold.
    for (int c = 0; c < 4; ++c)
        KolonaSigdir(Grid, c, m_ctx.Database1, QStringLiteral("TARIZPAR"), QLatin1String(kFrtStkKolonlari[c]));
    v->addWidget(Grid, 1);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* kapat = frtStkDugmesi(this, "BtnKapat", QStringLiteral("Kapat"));
    alt->addWidget(kapat);
    v->addLayout(alt);
    connect(ekleB, &QPushButton::clicked, this, Guarded([this] { ekle(); }));
    connect(silB, &QPushButton::clicked, this, Guarded([this] { sil(); }));
    connect(kaydetB, &QPushButton::clicked, this, Guarded([this] { kaydet(); }));
    connect(vazgecB, &QPushButton::clicked, this, Guarded([this] { vazgec(); }));
    connect(yenileB, &QPushButton::clicked, this, Guarded([this] {
                kaydet(); // a typed row is written before the table is read again
                yenile();
            }));
    // Changing a cell only marks its row; the write happens when the current cell moves to another
    // row.
    connect(Grid, &QTableWidget::cellChanged, this, Guarded([this](int r, int c) { hucreDegisti(r, c); }));
    connect(Grid, &QTableWidget::currentCellChanged, this,
            Guarded([this](int r, int, int eskiR, int) { satirdanCikildi(r, eskiR); }));
    // If kaydet throws, accept is not reached and the editor stays open with the table reread.
    connect(kapat, &QPushButton::clicked, this, Guarded([this] {
                kaydet();
                accept();
            }));
    resize(640, 480);
    yenile();
}

void TFormFRTSTK::yenile()
{
    // The flag keeps setItem's cellChanged signals from marking rows. The pending mark is dropped
    // because the rows are read again.
    m_dolduruluyor = true;
    m_degisen = -1;
    m_rows = TarizparTumu(m_ctx.Database1);
    frtStkDoldur(Grid, m_rows);
    m_dolduruluyor = false;
}

void TFormFRTSTK::ekle()
{
    // Writes the pending row first. An incomplete new row stays in the grid and keeps its pending
    // mark.
    kaydet();
    m_dolduruluyor = true;
    const int r = Grid->rowCount();
    Grid->insertRow(r);
    for (int c = 0; c < 4; ++c)
        Grid->setItem(r, c, new QTableWidgetItem);
    // An empty map marks a grid row that has no stored row yet.
    m_rows << QVariantMap{};
    Grid->setCurrentCell(r, 0);
    m_dolduruluyor = false;
}

void TFormFRTSTK::sil()
{
    const int r = Grid->currentRow();
    if (r < 0 || r >= m_rows.size())
        return;
    if (m_rows[r].isEmpty()) { // a new row not written yet is only dropped
        vazgec();
        return;
    }
    // Only Yes deletes. The reread that follows also drops any typed row still pending elsewhere.
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    TarizparSil(m_ctx.Database1, m_rows[r]);
    yenile();
}

// Typing changes the grid only; the row is written when it is left, on
// "Kaydet" or on "Kapat", and "Vazgeç" puts it back as read.
void TFormFRTSTK::hucreDegisti(int row, int)
{
    if (m_dolduruluyor || row < 0 || row >= m_rows.size())
        return;
    // Only one row is pending at a time; leaving a pending row writes it before another can be
    // typed in.
    m_degisen = row;
}

void TFormFRTSTK::satirdanCikildi(int yeniSatir, int eskiSatir)
{
    // Moving between cells of the same row, or leaving a row that has nothing pending, writes
    // nothing.
    if (m_dolduruluyor || eskiSatir < 0 || eskiSatir == yeniSatir || eskiSatir != m_degisen)
        return;
    kaydet();
}

void TFormFRTSTK::kaydet()
{
    const int row = m_degisen;
    if (row < 0 || row >= m_rows.size())
        return;
    QVariantMap yeni;
    for (int c = 0; c < 4; ++c)
        yeni.insert(QLatin1String(kFrtStkKolonlari[c]), Grid->item(row, c) ? Grid->item(row, c)->text().trimmed().toUpper() : QString());
    // The group may be empty; the vehicle type, labour code and part code may not.
    const bool tamam = !yeni.value(QStringLiteral("IZP_ARAC_TIPI")).toString().isEmpty()
                       && !yeni.value(QStringLiteral("IZP_KODU")).toString().isEmpty()
                       && !yeni.value(QStringLiteral("IZP_MALZEME")).toString().isEmpty();
    // A new row waits in the grid until its three codes are filled.
    if (m_rows[row].isEmpty() && !tamam)
        return;
    try {
        // TarizparYaz receives the row as read (empty for a new row) with the new values. Its
        // return is kept as KAYIT_SURUM in the stored copy, which the next write of this row
        // passes as the row read.
        yeni.insert(QStringLiteral("KAYIT_SURUM"), TarizparYaz(m_ctx.Database1, m_rows[row], yeni));
    } catch (...) {
        yenile(); // the grid shows the table as it is, then the guard shows why
        throw;
    }
    // The grid's row now is the stored row, and nothing is pending.
    m_rows[row] = yeni;
    m_degisen = -1;
}

void TFormFRTSTK::vazgec()
{
    // Acts on the current row, which may differ from the pending one.
    const int row = Grid->currentRow();
    if (row < 0 || row >= m_rows.size())
        return;
    m_dolduruluyor = true;
    if (m_degisen == row)
        m_degisen = -1;
    if (m_rows[row].isEmpty()) {
        Grid->removeRow(row);
        m_rows.removeAt(row);
        // Removing a row above the pending one shifts the pending index down by one.
        if (m_degisen > row)
            --m_degisen;
    } else {
        for (int c = 0; c < 4; ++c)
            Grid->item(row, c)->setText(m_rows[row].value(QLatin1String(kFrtStkKolonlari[c])).toString().trimmed());
    }
    m_dolduruluyor = false;
}

void ArizaParcaSec(SessionContext& ctx, const QString& arizaKodu, const QString& model, TDonPara& sonuc, QWidget* parent)
{
    TFormSecFrt f(ctx, arizaKodu, model, parent);
    // Cleared first, so a cancelled picker leaves KodStr empty. On Accepted the whole result,
    // model included, is copied.
    sonuc.KodStr.clear();
    if (RunModal(f) == QDialog::Accepted)
        sonuc = f.Sonuc;
}

void ShowFRTSTK(SessionContext& ctx, QWidget* parent)
{
    TFormFRTSTK f(ctx, parent);
    // The result is not used: every write happens inside the editor itself.
    RunModal(f);
}

} // namespace tornaly::workshop
