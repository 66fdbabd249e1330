/*
 * A read-only dialog asks the distributor's central server for the work orders of one chassis
 * number and shows the lines of whichever order is current. BtnSorgulaClick checks the typed
 * number with MerkezGecmisKontrol, opens the central connection, keeps the orders in m_isEmirleri
 * and fills the upper grid. satirlariGoster then opens the connection again and fills the lower
 * grid with the current order's lines. m_isEmirleri has to stay in the upper grid's row order, so
 * sorting that grid reorders the list as well. AracGecmisiSorgula checks the user's right and
 * opens the dialog without waiting for it.
 */
#include "workshop/vehicles/forms/AracGecmisi.h"

#include "controls/Siralama.h"
#include "guard/FormGuard.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "services/CentralServices.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/AracGecmisi.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::workshop {

namespace {
using rowvals::K;

// One grid column: the key read from each result row and the header caption shown for it.
struct AgKolon {
    const char* ad;
    const char* baslik;
};
// The upper grid's columns in display order; an entry's index here is its column index in the
// grid.
const AgKolon kAgIsEmri[] = {
    {"SERVIS_KOD", "Servis"},        {"IS_EMRI_NO", "İş Emri No"},   {"FIRMA_ADI", "Müşteri Adı"},
    {"ARAC_TIP", "Araç Model"},      {"MOTOR_NO", "Motor No"},       {"KM", "KM"},
    {"TESLIM_TRH", "Tes.Trh"},       {"PLAKA_NO", "Plaka"},          {"ARAC_GIRIS_TRH", "Giriş Trh"},
    {"MUSTALIM_1", "Şikayet 1"},     {"MUSTALIM_2", "Şikayet 2"},    {"MUSTALIM_3", "Şikayet 3"},
    {"MUSTALIM_4", "Şikayet 4"},     {"MUSTALIM_5", "Şikayet 5"},    {"MUSTALIM_6", "Şikayet 6"},
    {"MUSTALIM_7", "Şikayet 7"},     {"MUSTALIM_8", "Şikayet 8"},    {"MUSTALIM_9", "Şikayet 9"},
    {"MUSTALIM_10", "Şikayet 10"},
    {"HASAR", "Hasar Tipi"},         {"KAPANIS_NOTU", "Kapanış Notu"}};
const AgKolon kAgSatir[] = {{"PARCA_ISCILIK", "P/I"}, {"SIRANO", "S.No"}, {"STOK_KOD_NO", "Kod"},
                                 {"STOK_ADI", "Açıklama"}, {"MIKTAR", "Miktar"}};

// Builds a grid with one column per entry of `k`, captions converted from UTF-8, no editing,
// whole-row selection and a stretched last column.
template <std::size_t N>
QTableWidget* agTablo(QWidget* parent, const char* ad, const AgKolon (&k)[N])
{
    auto* g = new QTableWidget(0, int(N), parent);
    g->setObjectName(QLatin1String(ad));
    QStringList b;
    for (const AgKolon& c : k)
        b << QString::fromUtf8(c.baslik);
    g->setHorizontalHeaderLabels(b);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

template <std::size_t N>
void agDoldur(QTableWidget* g, const QList<QVariantMap>& rows, const AgKolon (&k)[N])
{
    // Rows read again come in the list's own order.
    SiralamayiBirak(g);
    // Every row gets a cell in every column; a key missing from a row reads as an invalid QVariant
    // and shows as empty text.
    g->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < int(N); ++c) {
            const QString kolon = QLatin1String(k[c].ad);
            const QVariant v = rows[r].value(kolon);
            QString t;
            // Any column whose name ends in TRH (TESLIM_TRH, ARAC_GIRIS_TRH) is shown as a date;
            // KM and MIKTAR are formatted as numbers with the ",0.##" pattern, and a null value
            // shows as empty rather than 0.
            if (kolon.endsWith(QLatin1String("TRH")))
                t = rowvals::tarihMetni(v);
            else if (kolon == QLatin1String("KM") || kolon == QLatin1String("MIKTAR"))
                t = v.isNull() ? QString() : FormatMoney(v.toDouble(), QStringLiteral(",0.##"));
            else
                t = v.toString().trimmed();
            g->setItem(r, c, new QTableWidgetItem(t));
        }
    g->resizeColumnsToContents();
}
} // namespace

TFormAracGecmisi::TFormAracGecmisi(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FormAracGecmisi"));
    setWindowTitle(QStringLiteral("Araç Geçmişini Merkezden Sorgula"));
    auto* lay = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    ust->addWidget(new QLabel(QStringLiteral("Şase No"), this));
    EdSase = new QLineEdit(this);
    EdSase->setObjectName(QStringLiteral("EdSase"));
    EdSase->setMaxLength(17);
    ust->addWidget(EdSase);
    BtnSorgula = new QPushButton(QStringLiteral("Merkezden Sorgula"), this);
    BtnSorgula->setObjectName(QStringLiteral("BtnSorgula"));
    BtnSorgula->setAutoDefault(false);
    ust->addWidget(BtnSorgula);
    ust->addStretch(1);
    lay->addLayout(ust);
    auto* sp = new QSplitter(Qt::Vertical, this);
    GridIsEmri = agTablo(sp, "GridIsEmri", kAgIsEmri);
    GridSatir = agTablo(sp, "GridSatir", kAgSatir);
    // Sorting the upper grid also reorders m_isEmirleri by the old order it reports, so row r in
    // satirlariGoster still names the same work order.
    SiralanabilirYap(GridIsEmri, [this](const QList<int>& eskiSira) { SirayaKoy(m_isEmirleri, eskiSira); });
    SiralanabilirYap(GridSatir);
    sp->addWidget(GridIsEmri);
    sp->addWidget(GridSatir);

    lay->addWidget(sp, 1);
    connect(EdSase, &QLineEdit::returnPressed, this, Guarded([this] { BtnSorgulaClick(); }));
    connect(BtnSorgula, &QPushButton::clicked, this, Guarded([this] { BtnSorgulaClick(); }));
    connect(GridIsEmri, &QTableWidget::currentCellChanged, this, Guarded([this] { satirlariGoster(); }));
    resize(1000, 560);
}

void TFormAracGecmisi::sasiVer(const QString& sase)
{
    // Trimmed and cut to 17 characters, matching the editor's maximum length, before the query
    // runs at once.
    EdSase->setText(sase.trimmed().left(17));
    BtnSorgulaClick();
}

void TFormAracGecmisi::BtnSorgulaClick()
{
    const QString sase = EdSase->text().trimmed();
    // A non-empty text is a refusal; it is shown as a warning and nothing is read from the server.
    const QString hata = MerkezGecmisKontrol(sase);
    if (!hata.isEmpty()) {
        ShowWarning(hata);
        return;
    }
    Db merkez = MerkezBaglantisi(m_ctx);
    if (!merkez.isValid()) {
        ShowError(QStringLiteral("Merkeze Bağlanılamadı!"));
        return;
    }
    // Replaces the whole previous result, so the grids never mix two chassis numbers.
    m_isEmirleri = MerkezIsEmirleri(merkez, sase, m_ctx.UretBKod);
    // Signals are blocked so that refilling and selecting row 0 do not fire currentCellChanged,
    // and with it a server read, for each change; the lines are read once afterwards.
    GridIsEmri->blockSignals(true);
    agDoldur(GridIsEmri, m_isEmirleri, kAgIsEmri);
    if (!m_isEmirleri.isEmpty())
        GridIsEmri->selectRow(0);
    GridIsEmri->blockSignals(false);
    satirlariGoster();
}

void TFormAracGecmisi::satirlariGoster()
{
    const int r = GridIsEmri->currentRow();
    QList<QVariantMap> satirlar;
    // When there is no current row (-1) or the index is past the list, the lower grid is emptied.
    // A failed connection here also leaves it empty, with no message.
    if (r >= 0 && r < m_isEmirleri.size()) {
        Db merkez = MerkezBaglantisi(m_ctx);
        if (merkez.isValid())
            satirlar = MerkezIsEmriSatirlari(merkez, m_isEmirleri[r].value(K("FYILI")).toInt(),
                                             m_isEmirleri[r].value(K("SERVIS_KOD")).toString(),
                                             m_isEmirleri[r].value(K("IS_EMRI_NO")).toString());
    }
    agDoldur(GridSatir, satirlar, kAgSatir);
}

void AracGecmisiSorgula(SessionContext& ctx, const QString& sase, QWidget* owner)
{
    // Only the exact value "H" refuses; any other value, empty included, opens the window.
    if (ctx.AktifKullanici.arac_gecmis == QLatin1String("H")) {
        ShowError(QStringLiteral("Yetkiniz yok!"));
        return;
    }
    auto* f = new TFormAracGecmisi(ctx, owner);
    // The window is modeless and deletes itself when closed, so the caller neither waits for it
    // nor owns it.
    f->setAttribute(Qt::WA_DeleteOnClose);
    f->setModal(false);
    f->show();
    // The query runs after show(), so any warning or error appears over the visible window.
    f->sasiVer(sase);
}

} // namespace tornaly::workshop
