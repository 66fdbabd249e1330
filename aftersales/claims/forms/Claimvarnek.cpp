/*
 * Shows one warranty claim for editing: its header fields across tabs, damage row 1, and grids of
 * labour and part rows. It also lets the user move among a work order's claims and save, total,
 * delete, cancel, set a status, add free items, renumber and print. The loaded Claim lives in
 * m_claim, and m_kayitli holds a copy of what is stored. goster writes m_claim to the widgets, and
 * topla/alanlariYaz read the widgets back into it. Comparing the two copies with ayni decides
 * whether unsaved changes exist, and commands that must not lose work call topla first and refuse
 * when degisti reports a change. Grid edits go straight into m_claim through itemChanged handlers,
 * which stand aside while m_satirYaziliyor is set by the form's own writes.
 */
#include "aftersales/claims/forms/Claimvarnek.h"
#include "aftersales/claims/GarantiKarti.h"
#include "aftersales/claims/ClaimSablonu.h"
#include "report/ReportDesigner.h"
#include "guard/FormGuard.h"
#include "report/RaporCikti.h"

#include "aftersales/claims/forms/brClaim.h"
#include "connection/DialogRunner.h"
#include "stock/cards/StokBr.h"
#include "workshop/workorders/forms/IEBr.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/ReportEngine.h"
#include "report/PrePrinted.h"
#include "report/ReportPreview.h"
#include "sql/SqlHelpers.h"
#include "util/Teshis.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHash>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace tornaly::aftersales {
namespace {
// The columns of the claim grids that the user types into.
enum { kIscBoyaKod = 6, kIscBoyaHata = 7, kIscHarici = 8, kIscHariciKod = 9 };
// These indexes must match the header order set in satirlariGoster: labour columns 6 to 9 are Boya
// Kod, Boya Hata, Harici and Harici Kod, and part columns 3 and 4 are İsk.% and Tutar.
enum { kPrcIskonto = 3, kPrcTutar = 4 };

// What the claim says while it holds unsaved work.
QString SaklaYadaIptalMetni() { return QStringLiteral("Değişikliği Saklayın yada İptal Ediniz"); }
// The claim's pending changes keep the window: a confirmation with its OK.
void SaklaYadaIptalDe() { Messages().show(MsgIcon::Confirmation, SaklaYadaIptalMetni(), MsgOk, MsgOk, {}); }

// One header field: its CLAIMM column, its caption (null to share the cell of the entry before
// it), and the index of its tab in the page list the constructor builds.
struct Alan {
    const char* column;
    const char* caption;
    int tab; // 0 claim, 1 vehicle, 2 customer, 3 description
};
// Order matters in two places. kurAlanlar places pairs in this order, so CL_ONAYTIP2 and
// CL_ONAYKOD join CL_ONAYTIP1's cell. basAyni compares exactly these columns when looking for
// changes.
const Alan kAlanlar[] = {
    // A field without a caption stands beside the one before it, under that caption.
    {"CL_GARTIP", "Kleym Tipi", 0},        {"CL_ONAYTIP1", "Onay Tip1/Tip2/Kod", 0}, {"CL_ONAYTIP2", nullptr, 0},
    {"CL_ONAYKOD", nullptr, 0},            {"CL_HARICITIP1", "Harici Onar.1", 0}, {"CL_HARICITIP2", "Harici Onar.2", 0},
    {"CL_NKOD", "Müş.Şikayet", 0},         {"CL_CKOD", "Arıza Sebebi", 0},       {"CL_TG", "TG", 0},
    {"CL_KAMPNO", "Kampanya No", 0},       {"CL_ZIYARET", "Ziyaret", 0},         {"CL_YPNO", "Arıza Parça  Kod", 0},
    {"CL_YPOKM", "Y.P. Önceki KM/İ.E.", 0}, {"CL_YPOIE", nullptr, 0},           {"CL_YPFIRKOD", "İmal.Kod/Firma Adı", 0},
    {"CL_YPFIRMA", nullptr, 0},            {"CL_ISEMRI", "İşemri No", 1},        {"CL_SASE", "Şase No", 1},
    {"CL_PLAKA", "Plaka", 1},              {"CL_KM", "Km", 1},                   {"CL_ARACTIP", "Model", 1},
    {"CL_MOTOR", "Motor No", 1},           {"CL_CARI", "Cari Kod", 2},           {"CL_ACIKLA", "Açıklama", 3},
    {"CL_OZELNOT", "Özel Notlar", 3},
};

// The code type of Part-coded fields whose drop-down lists the type's codes,
// with the drop-down's column heading.
struct KodAlani {
    const char* column;
    int tip;
    const char* baslik;
};
// A column listed here gets an editable drop-down instead of a plain line edit. kodListesiKur
// finds its heading by scanning this table for the same column, and tip is passed to ClaimKodlari
// to list the codes.
const KodAlani kKodAlanlari[] = {
    {"CL_GARTIP", 1, "Kleym Kod"},       {"CL_ONAYTIP1", 2, "Onay Kod"},      {"CL_ONAYTIP2", 2, "Onay Kod"},
    {"CL_NKOD", 3, "Müş.Şikayet"},       {"CL_CKOD", 4, "Arıza Sebebi"},      {"CL_HARICITIP1", 5, "Harici Onar."},
    {"CL_HARICITIP2", 5, "Harici Onar."}, {"CL_YPFIRKOD", 8, "Üretici Firma"},
};

// Only these two columns are treated as numbers: shown without decimals, checked by
// SayiAlanlariGecerli in topla and parsed with ParseMoney in alanlariYaz.
bool isNumberColumn(const QString& c)
{
    return c == QLatin1String("CL_KM") || c == QLatin1String("CL_YPOKM");
}

// Money in the display format MoneyDisplayFormat returns.
QString para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }

// The text a field of the claim shows for a stored value (the km without decimals).
QString gosterilen(const QString& kolon, const QVariant& v)
{
    // For example, a km of 12345.6 shows as "12346". A null km shows an empty text, and other
    // columns show their trimmed text.
    return isNumberColumn(kolon) && !v.isNull() ? QString::number(v.toDouble(), 'f', 0) : v.toString().trimmed();
}

QString tarih(const QVariant& v)
{
    // An empty text for a value that is no valid date, so a null date prints nothing.
    const QDateTime d = Query::toDateTime(v);
    return d.isValid() ? d.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

// The claim's head: its fields and the marks and dates the form sets.
bool basAyni(const Claim& a, const Claim& b)
{
    for (const Alan& f : kAlanlar) {
        const QString c = QString::fromLatin1(f.column);
        // Trimmed text is compared, so a value differing only by trailing spaces is not a change.
        if (a.m.value(c).toString().trimmed() != b.m.value(c).toString().trimmed())
            return false;
    }
    // The approval mark and three dates. When either side holds a valid date, only the day is
    // compared, so a stored time of day never counts as a change. Otherwise the trimmed texts are
    // compared, which is how the "E"/"H" approval mark is checked.
    for (const char* col : {"CL_ONAY", "CL_TAMIRTRH", "CL_TESLIMTRH", "CL_YPOOTRH"}) {
        const QString c = QString::fromLatin1(col);
        if (Query::toDateTime(a.m.value(c)).isValid() || Query::toDateTime(b.m.value(c)).isValid()) {
            if (Query::toDateTime(a.m.value(c)).date() != Query::toDateTime(b.m.value(c)).date())
                return false;
        } else if (a.m.value(c).toString().trimmed() != b.m.value(c).toString().trimmed()) {
            return false;
        }
    }
    // A new claim never equals a stored one, even with the same fields.
    return a.stored() == b.stored();
}

bool hatalarAyni(const Claim& a, const Claim& b)
{
    // The four-iterator std::equal also returns false when the row counts differ, so an added or
    // removed damage row is a change.
    return std::equal(a.hatalar.begin(), a.hatalar.end(), b.hatalar.begin(), b.hatalar.end(),
                      [](const ClaimHata& x, const ClaimHata& y) {
                          return std::tie(x.CD_HATAKOD, x.CD_IMALATCI, x.CD_ISLEMTIP, x.CD_HATAACIK, x.CD_TAMIRKOD,
                                          x.CD_ONARKOD)
                                 == std::tie(y.CD_HATAKOD, y.CD_IMALATCI, y.CD_ISLEMTIP, y.CD_HATAACIK, y.CD_TAMIRKOD,
                                             y.CD_ONARKOD);
                      });
}

// The labour rows: the lines taken and what the grid edits (paint code,
// external mark and code).
bool iscilikAyni(const Claim& a, const Claim& b)
{
    return std::equal(a.iscilik.begin(), a.iscilik.end(), b.iscilik.begin(), b.iscilik.end(),
                      [](const ClaimIscilik& x, const ClaimIscilik& y) {
                          // CS_REFSIRA ties a row to its work-order line, so removing one row and
                          // adding another still differs.
                          return std::tie(x.CS_REFSIRA, x.CS_ISKONTO, x.CS_BOYAKOD, x.CS_HARICI, x.CS_HARICIKOD)
                                 == std::tie(y.CS_REFSIRA, y.CS_ISKONTO, y.CS_BOYAKOD, y.CS_HARICI, y.CS_HARICIKOD);
                      });
}

bool parcalarAyni(const Claim& a, const Claim& b)
{
    // A part row compares only its reference and discount; a different row count is a change.
    return std::equal(a.parcalar.begin(), a.parcalar.end(), b.parcalar.begin(), b.parcalar.end(),
                      [](const ClaimParca& x, const ClaimParca& y) {
                          return std::tie(x.CS_REFSIRA, x.CS_ISKONTO) == std::tie(y.CS_REFSIRA, y.CS_ISKONTO);
                      });
}

bool ayni(const Claim& a, const Claim& b)
{
    // Stops at the first part that differs; degisenVeriler runs each comparer on its own to name
    // every part.
    return basAyni(a, b) && hatalarAyni(a, b) && iscilikAyni(a, b) && parcalarAyni(a, b);
}

// The start argument "D" names each dataset holding unsaved changes: "M"
// the claim, "D" its damage rows, "DI" its labour rows, "DP" its part rows.
QStringList degisenVeriler(const Claim& a, const Claim& b)
{
    QStringList harfler;
    const std::pair<bool (*)(const Claim&, const Claim&), const char*> veriler[] = {
        {basAyni, "M"}, {hatalarAyni, "D"}, {iscilikAyni, "DI"}, {parcalarAyni, "DP"}};
    // Each comparer runs separately, so several letters can come out. For example, an edited field
    // and a deleted labour row give "M" and "DI".
    for (const auto& [esit, harf] : veriler)
        if (!esit(a, b))
            harfler << QString::fromLatin1(harf);
    return harfler;
}

} // namespace

// Mode 1 builds a new claim for the work order with ClaimYeni; any other mode reads claimNo. When
// neither yields a claim, m_claim stays empty and the command buttons stay disabled. The openers
// below check bos() and then do not show the form.
TFormClaim2::TFormClaim2(SessionContext& ctx, int mode, const QString& isemri, double claimNo, QWidget* parent)
    : KartDiyalogu(parent), m_ctx(ctx), m_isemri(isemri)
{
    setObjectName(QStringLiteral("FormClaim2"));
    kapanisUyarisiniKoy(SaklaYadaIptalMetni());
    setWindowTitle(QStringLiteral("Garanti Kleym Formu"));
    // The mode is kept in the "tag" property, which nolariOku reads back to choose between the
    // work order's claims and the one claim.
    setProperty("tag", mode);
    resize(1100, 700);
    if (mode == 1)
        m_claim = ClaimYeni(ctx, ctx.Database1, isemri);
    else
        m_claim = ClaimOku(ctx.Database1, claimNo);
    // m_kayitli starts as a copy of the loaded claim, so ayni finds no change until something is
    // edited. A claim opened by number takes its work order from itself.
    if (m_claim) {
        m_kayitli = *m_claim;
        m_isemri = m_claim->isemri();
    }
    // Read before the widgets exist, because goster at the end uses m_nolar to enable the
    // navigation buttons.
    nolariOku();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const QStringList tabs = {QStringLiteral("Kleym Bilgileri"), QStringLiteral("Araç Bilgileri"),
                              QStringLiteral("Müşteri Bilgileri"), QStringLiteral("Açıklama"),
                              QStringLiteral("Gönderme Bilgileri")};
    // One grid layout per tab, in tab order, so Alan::tab indexes this list; index 4 is the
    // sending tab.
    QList<QGridLayout*> forms;
    for (const QString& t : tabs) {
        auto* page = new QWidget(PageControl1);
        forms << new QGridLayout(page);
        PageControl1->addTab(page, t);
    }
    kurAlanlar(forms);
    // What the distributor was sent and answered stays out of sight, as it always did.
    PageControl1->setTabVisible(4, false);

    m_iscModel = new QStandardItemModel(this);
    m_prcModel = new QStandardItemModel(this);
    GridIscilik = new QTableView(this);
    GridIscilik->setObjectName(QStringLiteral("GridIscilik"));
    GridIscilik->setModel(m_iscModel);
    GridParca = new QTableView(this);
    GridParca->setObjectName(QStringLiteral("GridParca"));
    GridParca->setModel(m_prcModel);
    // A code-to-name map filled once. A labour row shows the name for its Boya Kod, or an empty
    // text for a code not in the map.
    for (const auto& [kod, ad] : ClaimKodlari(m_ctx.Database1, 6)) // the paint faults ("Boya Hata")
        m_boyaHatalari.insert(kod, ad);
    // itemChanged also fires for the form's own setText calls. The handlers therefore return early
    // while m_satirYaziliyor is set.
    connect(m_iscModel, &QStandardItemModel::itemChanged, this, Guarded(this, &TFormClaim2::iscilikDegisti));
    connect(m_prcModel, &QStandardItemModel::itemChanged, this, Guarded(this, &TFormClaim2::parcaDegisti));
    for (QTableView* g : {GridIscilik, GridParca}) {
        // Only the cells made editable take typing; Ctrl+Delete takes a row off the claim.
        g->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                           QAbstractItemView::AnyKeyPressed);
        auto* sil = new QAction(QStringLiteral("Satırı Sil"), g);
        sil->setObjectName(QStringLiteral("SatirSil"));
        sil->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
        // WidgetShortcut makes Ctrl+Delete act only in the grid that has focus, so each action
        // removes a row from its own list.
        sil->setShortcutContext(Qt::WidgetShortcut);
        g->addAction(sil);
        connect(sil, &QAction::triggered, this, Guarded([this, g] { satirSil(g); }));
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->horizontalHeader()->setStretchLastSection(true);
        SiralamaYok(g, QStringLiteral("a claim's lines keep the order of its work order"));
    }
    // The typed cells take no more than the labour line's columns hold.
    KolonaSigdir(GridIscilik, m_ctx.Database1, QStringLiteral("CLAIMDI"),
                 {{kIscBoyaKod, "CS_BOYAKOD"}, {kIscHarici, "CS_HARICI"}, {kIscHariciKod, "CS_HARICIKOD"}});
    LblToplam = new QLabel(this);

    LblToplam->setObjectName(QStringLiteral("LblToplam"));
    LblDurum = new QLabel(this);
    LblDurum->setObjectName(QStringLiteral("LblDurum"));
    ChkAktarildi = new QCheckBox(QStringLiteral("Merkeze Aktarıldı"), this);
    ChkAktarildi->setObjectName(QStringLiteral("ChkAktarildi"));
    // The transfer mark belongs to the transfer outside the program: shown only.
    ChkAktarildi->setAttribute(Qt::WA_TransparentForMouseEvents);
    ChkAktarildi->setFocusPolicy(Qt::NoFocus);
    // kurDugmeler places the page control, grids, labels and checkbox in the outer layout, so it
    // must come after they are created. goster comes last because it fills them.
    kurDugmeler();
    goster();
}

// Three caption-and-field pairs a row on the claim tab (codes, previous
// repair, approval and the damage row), two on the others.
void TFormClaim2::kurAlanlar(const QList<QGridLayout*>& sayfalar)
{
    // dolu counts the caption-and-field pairs placed on each tab so far; the lambdas and the
    // closing stretch use it.
    QList<int> dolu(sayfalar.size(), 0);
    // Pair n goes to row n / sutun, caption in column 2 × (n % sutun) and field beside it. For
    // example, the fifth pair on the claim tab (n = 4, three a row) lands in row 1, columns 2 and
    // 3.
    const auto yer = [&](int tab, QWidget* etiketli, const QString& baslik) {
        const int sutun = tab == 0 ? 3 : 2;
        const int n = dolu[tab]++;
        auto* caption = new QLabel(baslik, this);
        caption->setBuddy(etiketli);
        sayfalar[tab]->addWidget(caption, n / sutun, (n % sutun) * 2);
        sayfalar[tab]->addWidget(etiketli, n / sutun, (n % sutun) * 2 + 1);
    };
    // Fields that share a caption sit side by side in one cell.
    QHBoxLayout* grup = nullptr;
    // grup is captured by reference and outlives each call. A captionless entry therefore joins
    // the layout of the last captioned one, while a captioned entry starts a new cell and a new
    // pair position.
    const auto koy = [&](const Alan& f, QWidget* w) {
        if (!f.caption && grup) {
            grup->addWidget(w, 1);
            return;
        }
        auto* hucre = new QWidget(this);
        grup = new QHBoxLayout(hucre);
        grup->setContentsMargins(0, 0, 0, 0);
        grup->addWidget(w, 1);
        yer(f.tab, hucre, QString::fromUtf8(f.caption));
    };
    for (const Alan& f : kAlanlar) {
        const QString c = QString::fromLatin1(f.column);
        QWidget* w = nullptr;
        // A column in kKodAlanlari becomes a drop-down. kodListesiKur also registers the
        // drop-down's line edit in m_alanlar, so the field is loaded and saved like a plain one.
        for (const KodAlani& k : kKodAlanlari)
            if (c == QLatin1String(k.column))
                w = kodListesiKur(c, k.tip);
        if (w) {
            koy(f, w);
            continue;
        }
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QStringLiteral("Ed") + c);
        // Every widget put into m_alanlar is written by goster and read back by alanlariYaz under
        // its column name.
        m_alanlar.insert(c, ed);
        w = ed;
        if (c == QLatin1String("CL_YPNO")) {
            // The failed part's code comes from the stock cards through "Seç".
            w = new QWidget(this);
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            BtnYPSec = new QPushButton(QStringLiteral("Seç"), w);
            BtnYPSec->setObjectName(QStringLiteral("BtnYPSec"));
            BtnYPSec->setAutoDefault(false);
            h->addWidget(ed, 1);
            h->addWidget(BtnYPSec);
        } else if (c == QLatin1String("CL_ARACTIP")) {
            // The model code with what MODEL says of it.
            w = new QWidget(this);
            auto* h = new QHBoxLayout(w);
            h->setContentsMargins(0, 0, 0, 0);
            LblModel = new QLabel(w);
            LblModel->setObjectName(QStringLiteral("LblModel"));
            h->addWidget(ed, 1);
            h->addWidget(LblModel, 1);
        }
        koy(f, w);
    }
    // The dates come after all kAlanlar entries, so they take the next free pair positions on
    // their tabs.
    for (const auto& [c, baslik, tab] : {std::tuple{"CL_YPOOTRH", "Y.P. Önc Onarım Trh", 0},
                                         std::tuple{"CL_TAMIRTRH", "Onarım Tarihi", 1},
                                         std::tuple{"CL_TESLIMTRH", "Gar.Baş.Tarihi", 1}}) {
        QDateEdit* d = workshop::BosTarihEdit(this, (QByteArray("Dt") + c).constData());
        m_tarihler.insert(QString::fromLatin1(c), d);
        yer(tab, d, QString::fromUtf8(baslik));
    }
    ChkOnay = new QCheckBox(QStringLiteral("Servis Onay"), this);
    ChkOnay->setObjectName(QStringLiteral("ChkOnay"));
    // On the claim tab 13 pairs are placed by now (12 captioned fields and the previous-repair
    // date), the last in row 4. ChkOnay therefore spans row 5 in the first two columns, and the
    // counter moves to 18, so the damage fields start in row 6.
    sayfalar[0]->addWidget(ChkOnay, dolu[0] / 3 + 1, 0, 1, 2);
    dolu[0] = (dolu[0] / 3 + 2) * 3;
    kurHasar(sayfalar[0], dolu[0]);
    kurCari(sayfalar[2]);
    dolu[2] += 7; // the customer code's pair, then six read from the card
    kurGonderme(sayfalar[4]);
    dolu[4] += 3;
    // The work order number comes from the claim and is shown only.
    m_alanlar.value(QStringLiteral("CL_ISEMRI"))->setReadOnly(true);
    // m_alanlar also holds the drop-downs' line edits, so they get the same length limit as the
    // plain fields.
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        KolonaSigdir(it.value(), m_ctx.Database1, QStringLiteral("CLAIMM"), it.key());
    for (auto it = m_hataAlanlari.cbegin(); it != m_hataAlanlari.cend(); ++it)
        KolonaSigdir(it.value(), m_ctx.Database1, QStringLiteral("CLAIMD"), it.key());
    KolonaSigdir(CmbIslemTip->lineEdit(), m_ctx.Database1, QStringLiteral("CLAIMD"), QStringLiteral("CD_ISLEMTIP"));
    // The field columns (odd indexes) take the spare width, and a stretching row below the last
    // used one keeps the fields at the top of each tab.
    for (int t = 0; t < sayfalar.size(); ++t) {
        const int sutun = t == 0 ? 3 : 2;
        for (int k = 0; k < sutun; ++k)
            sayfalar[t]->setColumnStretch(k * 2 + 1, 1);
        sayfalar[t]->setRowStretch(dolu[t] / sutun + 2, 1);
    }
}

// The claim's damage row (number 1): its code is what the warranty card prints as "Hasar No:".
void TFormClaim2::kurHasar(QGridLayout* sayfa, int& n)
{
    // n is the caller's count for the claim tab, so each pair here advances it, and the row
    // stretch in kurAlanlar lands below the damage fields.
    const auto yer = [&](QWidget* w, const QString& baslik) {
        auto* caption = new QLabel(baslik, this);
        caption->setBuddy(w);
        sayfa->addWidget(caption, n / 3, (n % 3) * 2);
        sayfa->addWidget(w, n / 3, (n % 3) * 2 + 1);
        ++n;
    };
    for (const auto& [c, baslik] : {std::pair{"CD_SIRANO", "Hata No"}, std::pair{"CD_HATAKOD", "HataKod"},
                                    std::pair{"CD_IMALATCI", "İmalatçı Kod"}}) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(c));
        m_hataAlanlari.insert(QString::fromLatin1(c), ed);
        yer(ed, QString::fromUtf8(baslik));
    }
    // The sequence number is shown only; the form edits damage row 1 alone.
    m_hataAlanlari.value(QStringLiteral("CD_SIRANO"))->setReadOnly(true);
    CmbIslemTip = new QComboBox(this);
    CmbIslemTip->setObjectName(QStringLiteral("CmbIslemTip"));
    CmbIslemTip->setEditable(true);
    QGartip = ClaimGarantiTipleri(m_ctx.Database1);
    // Each item holds the code as text and its name as data. The currentTextChanged handler and
    // goster show the data of the matching item.
    for (const auto& [kod, ad] : ClaimIslemTipleri(m_ctx.Database1))
        CmbIslemTip->addItem(kod, ad);
    yer(CmbIslemTip, QStringLiteral("İşlem Tip"));
    LblIslemAciklama = new QLabel(this);
    LblIslemAciklama->setObjectName(QStringLiteral("LblIslemAciklama"));
    yer(LblIslemAciklama, QStringLiteral("İşlem Açıklama"));
    for (const auto& [c, baslik] : {std::pair{"CD_TAMIRKOD", "Tamir Kod"}, std::pair{"CD_ONARKOD", "Onarım Kod"},
                                    std::pair{"CD_HATAACIK", "Hata Açıklama"}}) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(c));
        m_hataAlanlari.insert(QString::fromLatin1(c), ed);
        yer(ed, QString::fromUtf8(baslik));
    }
}

// An editable drop-down of the codes of `tip`: the code is typed or picked,
// the list shows each code with its name under the field's heading.
QWidget* TFormClaim2::kodListesiKur(const QString& column, int tip)
{
    auto* cmb = new QComboBox(this);
    cmb->setObjectName(QStringLiteral("Cmb") + column);
    cmb->setEditable(true);
    // With NoInsert a typed code not in the list stays as edit text and is never added as an item.
    cmb->setInsertPolicy(QComboBox::NoInsert);
    auto* model = new QStandardItemModel(cmb);
    QString baslik;
    for (const KodAlani& k : kKodAlanlari)
        if (column == QLatin1String(k.column))
            baslik = QString::fromUtf8(k.baslik);
    model->setHorizontalHeaderLabels({baslik, QStringLiteral("Açıklama")});
    // One row per code, code in column 0 and name in column 1. setModelColumn(0) makes picking a
    // row put its code into the edit text.
    for (const auto& [kod, ad] : ClaimKodlari(m_ctx.Database1, tip))
        model->appendRow({new QStandardItem(kod), new QStandardItem(ad)});
    auto* liste = new QTableView(cmb);
    liste->verticalHeader()->hide();
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->horizontalHeader()->setStretchLastSection(true);
    liste->setMinimumWidth(320);
    cmb->setModel(model);
    // A table as the popup shows both columns under their headings instead of a single list.
    cmb->setView(liste);
    cmb->setModelColumn(0);
    // No row is selected at first, so the edit text stays empty until goster writes the stored
    // value.
    cmb->setCurrentIndex(-1);
    cmb->lineEdit()->setObjectName(QStringLiteral("Ed") + column);
    m_kodListeleri.insert(column, cmb);
    // The line edit, not the combo, is registered, so goster and alanlariYaz treat the drop-down
    // as a text field.
    m_alanlar.insert(column, cmb->lineEdit());
    return cmb;
}

// Shown-only fields in two caption-and-field pairs a row, from place `n` on.
void TFormClaim2::okunurAlanlar(QGridLayout* sayfa, int n, std::initializer_list<std::pair<const char*, const char*>> alanlar,
                                const QString& onEk, QMap<QString, QLineEdit*>& hedef)
{
    for (const auto& [c, baslik] : alanlar) {
        auto* ed = new QLineEdit(this);
        ed->setObjectName(onEk + QString::fromLatin1(c));
        ed->setReadOnly(true);
        hedef.insert(QString::fromLatin1(c), ed);
        sayfa->addWidget(new QLabel(QString::fromUtf8(baslik), this), n / 2, (n % 2) * 2);
        sayfa->addWidget(ed, n / 2, (n % 2) * 2 + 1);
        ++n;
    }
}

// The hidden tab: when the claim was sent, and the distributor's answer; shown only,
// the sending and the answer own them.
void TFormClaim2::kurGonderme(QGridLayout* sayfa)
{
    okunurAlanlar(sayfa, 0, {{"CL_GONTRH", "Gönder.Tarihi"}}, QStringLiteral("Ed"), m_gondermeAlanlari);
    // The answer's date and text under one caption.
    auto* cevap = new QWidget(this);
    auto* h = new QHBoxLayout(cevap);
    h->setContentsMargins(0, 0, 0, 0);
    for (const char* c : {"CL_DONUSTRH", "CL_DONUSNOT"}) {
        auto* ed = new QLineEdit(cevap);
        ed->setObjectName(QStringLiteral("Ed") + QString::fromLatin1(c));
        ed->setReadOnly(true);
        m_gondermeAlanlari.insert(QString::fromLatin1(c), ed);
        // The note takes three parts of the width to the date's one.
        h->addWidget(ed, QLatin1String(c) == QLatin1String("CL_DONUSNOT") ? 3 : 1);
    }
    // Row 1 is left free by the single pair placed at position 0 in row 0; the answer spans the
    // remaining three columns.
    sayfa->addWidget(new QLabel(QStringLiteral("Cevap Tarihi / Açıklama"), this), 1, 0);
    sayfa->addWidget(cevap, 1, 1, 1, 3);
}

// The customer's name, addresses, phone, district and city, read from the card;
// after the customer code.
void TFormClaim2::kurCari(QGridLayout* sayfa)
{
    // Starting at place 2 (row 1 of two columns) leaves row 0 for the customer code pair that
    // kurAlanlar placed first. The keys are the card's columns, which cariGoster looks up.
    okunurAlanlar(sayfa, 2,
                  {{"FIRMA_ADI", "Adı"}, {"TEL1", "Telefon"}, {"ADRES_1", "Adres"}, {"ADRES_2", "Adres 2"},
                   {"SEMT", "Semt"}, {"ILI", "İl"}},
                  QStringLiteral("EdCari"), m_cariAlanlari);
}

void TFormClaim2::kurDugmeler()
{
    const auto button = [this](QPushButton*& b, const QString& text, const char* name) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // Without autoDefault, Enter in a field presses no button.
        b->setAutoDefault(false);
    };
    button(BtnKapat, QStringLiteral("&Kapat"), "BtnKapat");
    button(BtnSakla, QStringLiteral("&Sakla"), "BtnSakla");
    button(BtnKleymFormu, QStringLiteral("Kleym &Formu"), "BtnKleymFormu");
    button(BtnFormTas, QStringLiteral("Form Tas."), "BtnFormTas");
    button(BtnGarKarti, QStringLiteral("&Gar.Kartı"), "BtnGarKarti");
    button(BtnIptal, QStringLiteral("İptal"), "BtnIptal");
    button(BtnSil, QStringLiteral("Si&l"), "BtnSil");
    button(BtnToplam, QStringLiteral("Toplam"), "BtnToplam");
    button(BtnFormNo, QStringLiteral("Form No Değiştir"), "BtnFormNo");
    button(BtnOnayla, QStringLiteral("Onayla"), "BtnOnayla");
    button(BtnRed, QStringLiteral("Red"), "BtnRed");
    button(BtnBeklemede, QStringLiteral("Beklemede"), "BtnBeklemede");
    button(BtnBostaki, QStringLiteral("Boştaki Kalemleri Ekle"), "BtnBostaki");
    button(BtnIlk, QStringLiteral("|◀"), "BtnIlk");
    button(BtnOnceki, QStringLiteral("◀"), "BtnOnceki");
    button(BtnSonraki, QStringLiteral("▶"), "BtnSonraki");
    button(BtnSon, QStringLiteral("▶|"), "BtnSon");
    button(BtnYenile, QStringLiteral("↻"), "BtnYenile");
    // yon runs 0 to 4 and matches Gezin's switch: first, previous, next, last, and refresh (the
    // default branch).
    int yon = 0;
    for (QPushButton* b : {BtnIlk, BtnOnceki, BtnSonraki, BtnSon, BtnYenile}) {
        b->setMaximumWidth(36);
        b->setToolTip(QStringList{QStringLiteral("İlk"), QStringLiteral("Önceki"), QStringLiteral("Sonraki"),
                                  QStringLiteral("Son"), QStringLiteral("Yenile")}[yon]);
        connect(b, &QPushButton::clicked, this, Guarded([this, yon] { Gezin(yon); }));
        ++yon;
    }

    auto* top = new QHBoxLayout;
    for (QPushButton* b : {BtnIlk, BtnOnceki, BtnSonraki, BtnSon, BtnYenile})
        top->addWidget(b);
    top->addSpacing(12);
    for (QPushButton* b : {BtnSakla, BtnIptal, BtnSil, BtnToplam, BtnFormNo, BtnKleymFormu, BtnFormTas, BtnGarKarti})
        top->addWidget(b);
    top->addStretch();
    top->addWidget(BtnKapat);
    auto* status = new QHBoxLayout;
    for (QPushButton* b : {BtnOnayla, BtnRed, BtnBeklemede, BtnBostaki})
        status->addWidget(b);
    status->addWidget(ChkAktarildi);
    status->addWidget(LblDurum);
    status->addStretch();
    status->addWidget(LblToplam);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(top);
    lay->addWidget(PageControl1);
    lay->addLayout(status);
    lay->addWidget(new QLabel(QStringLiteral("İşçilik"), this));
    lay->addWidget(GridIscilik, 1);
    lay->addWidget(new QLabel(QStringLiteral("Parça"), this));
    lay->addWidget(GridParca, 1);

    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    connect(BtnSakla, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnSaklaClick));
    connect(BtnToplam, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnToplamClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnSilClick));
    connect(BtnIptal, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnIptalClick));
    connect(BtnOnayla, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnOnaylaClick));
    connect(BtnRed, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnRedClick));
    connect(BtnBeklemede, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnBeklemedeClick));
    connect(BtnBostaki, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnBostakiClick));
    connect(BtnFormNo, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnFormNoClick));
    connect(BtnKleymFormu, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnKleymFormuClick));
    // Opens the designer on SablonClaim, the template BtnKleymFormuClick loads when printing.
    connect(BtnFormTas, &QPushButton::clicked, this,
            Guarded([this] { report::RaporTasarla(m_ctx.Database1, SablonClaim, this); }));
    connect(BtnGarKarti, &QPushButton::clicked, this, Guarded([this] { BtnGarKartiClick(); }));
    connect(BtnYPSec, &QPushButton::clicked, this, Guarded(this, &TFormClaim2::BtnYPSecClick));
    // The model label follows each keystroke, while the customer's card is read only when editing
    // of the customer code finishes.
    connect(m_alanlar.value(QStringLiteral("CL_ARACTIP")), &QLineEdit::textChanged, this, Guarded([this](const QString& kod) {
                LblModel->setText(ClaimModelBilgisi(m_ctx.Database1, kod));
            }));
    connect(m_alanlar.value(QStringLiteral("CL_CARI")), &QLineEdit::editingFinished, this,
            Guarded([this] { cariGoster(); }));
    connect(CmbIslemTip, &QComboBox::currentTextChanged, this, Guarded([this] {
                // The name is cleared when the typed code matches no item.
                const int i = CmbIslemTip->findText(CmbIslemTip->currentText());
                LblIslemAciklama->setText(i >= 0 ? CmbIslemTip->itemData(i).toString() : QString());
            }));
}

void TFormClaim2::nolariOku()
{
    // Mode 1 holds every claim of the work order, mode 2 the one claim.
    m_nolar.clear();
    // In mode 1 the list holds the stored claims of the work order, so a new claim from ClaimYeni
    // is not in it. In mode 2 an unsaved claim leaves the list empty.
    if (property("tag").toInt() == 1 && !m_isemri.isEmpty())
        m_nolar = IsemriClaimleri(m_ctx.Database1, m_isemri);
    else if (m_claim && m_claim->stored())
        m_nolar.push_back(m_claim->no());
}

void TFormClaim2::cariGoster()
{
    // Each read-only field takes the card value under its key; a value the card lacks shows as an
    // empty text.
    const QVariantMap c = ClaimCariBilgi(m_ctx.Database1, m_alanlar.value(QStringLiteral("CL_CARI"))->text());
    for (auto it = m_cariAlanlari.cbegin(); it != m_cariAlanlari.cend(); ++it)
        it.value()->setText(c.value(it.key()).toString());
}

void TFormClaim2::Gezin(int yon)
{
    if (!m_claim && m_nolar.empty())
        return;
    // topla writes the typed fields into m_claim, so degisti sees them; an invalid km stops the
    // move.
    if (m_claim && !topla())
        return;
    // A new, unsaved claim always counts as changed, so navigation is refused until it is saved or
    // deleted.
    if (degisti()) {
        ShowInfo(SaklaYadaIptalMetni());
        return;
    }
    // Re-read so that claims added or removed since the last read are included.
    nolariOku();
    if (m_nolar.empty())
        return;
    const double simdiki = m_claim && m_claim->stored() ? m_claim->no() : -1;
    // When the current claim is not in the list, i equals the list size. For example, with [101,
    // 102, 103] and the current claim deleted, i = 3 > son = 2: previous and next both go to 103,
    // and refresh goes to 101.
    int i = int(std::find(m_nolar.begin(), m_nolar.end(), simdiki) - m_nolar.begin());
    const int son = int(m_nolar.size()) - 1;
    switch (yon) {
    case 0: i = 0; break;
    case 1: i = i > son ? son : std::max(0, i - 1); break;
    case 2: i = i > son ? son : std::min(son, i + 1); break;
    case 3: i = son; break;
    default: i = i > son ? 0 : i; break;
    }
    // If the chosen claim cannot be read, m_claim and m_kayitli keep what they held, and the form
    // is still redrawn.
    if (auto c = ClaimOku(m_ctx.Database1, m_nolar[size_t(i)])) {
        m_claim = c;
        m_kayitli = *c;
    }
    goster();
    kaydedildi();
}

void TFormClaim2::BtnYPSecClick()
{
    if (!m_claim)
        return;
    stock::TypeStok kayit;
    // StokSecKayit fills kayit on a pick; a StokNo of zero or less means nothing was chosen, and
    // the field is left alone.
    stock::StokSecKayit(m_ctx, 1, kayit, this);
    if (kayit.StokNo > 0)
        m_alanlar.value(QStringLiteral("CL_YPNO"))->setText(kayit.StokKod);
}

void TFormClaim2::goster()
{
    const bool var = m_claim.has_value();
    // With no claim, only navigation and Kapat stay usable.
    for (QPushButton* b : {BtnSakla, BtnIptal, BtnSil, BtnToplam, BtnFormNo, BtnKleymFormu, BtnGarKarti, BtnOnayla, BtnRed,
                           BtnBeklemede, BtnBostaki, BtnYPSec})
        b->setEnabled(var);
    // A new claim gives -1, which is not in the list, so std::find returns end. Then ilk and son
    // are both false, and with a non-empty list all four navigation buttons are enabled.
    const double simdiki = var && m_claim->stored() ? m_claim->no() : -1;
    const auto yer = std::find(m_nolar.begin(), m_nolar.end(), simdiki);
    const bool ilk = yer == m_nolar.begin(), son = !m_nolar.empty() && yer == m_nolar.end() - 1;
    BtnIlk->setEnabled(!m_nolar.empty() && !ilk);
    BtnOnceki->setEnabled(!m_nolar.empty() && !ilk);
    BtnSonraki->setEnabled(!m_nolar.empty() && !son);
    BtnSon->setEnabled(!m_nolar.empty() && !son);
    BtnYenile->setEnabled(!m_nolar.empty());
    if (!var)
        return;
    const Claim& c = *m_claim;
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QVariant v = c.m.value(it.key());
        it.value()->setText(gosterilen(it.key(), v));
    }
    // A missing or invalid date clears the field through BosTarihSil instead of showing some
    // default day.
    for (auto it = m_tarihler.cbegin(); it != m_tarihler.cend(); ++it) {
        const QDateTime d = Query::toDateTime(c.m.value(it.key()));
        if (d.isValid())
            it.value()->setDate(d.date());
        else
            workshop::BosTarihSil(it.value());
    }
    m_gondermeAlanlari.value(QStringLiteral("CL_GONTRH"))->setText(tornaly::aftersales::tarih(c.m.value(QStringLiteral("CL_GONTRH"))));
    m_gondermeAlanlari.value(QStringLiteral("CL_DONUSTRH"))->setText(tornaly::aftersales::tarih(c.m.value(QStringLiteral("CL_DONUSTRH"))));
    m_gondermeAlanlari.value(QStringLiteral("CL_DONUSNOT"))->setText(c.m.value(QStringLiteral("CL_DONUSNOT")).toString().trimmed());
    // Only "E" checks the box; any other value, null included, leaves it unchecked.
    ChkOnay->setChecked(c.m.value(QStringLiteral("CL_ONAY")).toString() == QLatin1String("E"));
    const ClaimHata h = c.hatalar.empty() ? ClaimHata{} : c.hatalar.front();
    // rightJustified pads the sequence number, so 1 shows as "01".
    m_hataAlanlari.value(QStringLiteral("CD_SIRANO"))->setText(QString::number(h.CD_SIRANO).rightJustified(2, QLatin1Char('0')));
    m_hataAlanlari.value(QStringLiteral("CD_HATAKOD"))->setText(h.CD_HATAKOD);
    m_hataAlanlari.value(QStringLiteral("CD_IMALATCI"))->setText(h.CD_IMALATCI);
    m_hataAlanlari.value(QStringLiteral("CD_HATAACIK"))->setText(h.CD_HATAACIK);
    m_hataAlanlari.value(QStringLiteral("CD_TAMIRKOD"))->setText(h.CD_TAMIRKOD);
    m_hataAlanlari.value(QStringLiteral("CD_ONARKOD"))->setText(h.CD_ONARKOD);
    // The edit text is set first so that a code not in the list still shows. The index is moved
    // only when the code is found, and the description follows the same match.
    CmbIslemTip->setEditText(h.CD_ISLEMTIP);
    {
        const int i = CmbIslemTip->findText(h.CD_ISLEMTIP);
        if (i >= 0)
            CmbIslemTip->setCurrentIndex(i);
        LblIslemAciklama->setText(i >= 0 ? CmbIslemTip->itemData(i).toString() : QString());
    }
    cariGoster();
    ChkAktarildi->setChecked(c.m.value(QStringLiteral("CL_AKTARILDI")).toInt() != 0);
    {
        // The answer status: empty while the claim has not been sent.
        static const QHash<QString, QString> adlar{{QStringLiteral("O"), QStringLiteral("Onaylandı")},
                                                   {QStringLiteral("R"), QStringLiteral("Red")},
                                                   {QStringLiteral("D"), QStringLiteral("Düzeltme Yap")},
                                                   {QStringLiteral("U"), QStringLiteral("Düzeltildi")},
                                                   {QStringLiteral("B"), QStringLiteral("Bekliyor")}};
        const QString d = c.m.value(QStringLiteral("CL_DURUM")).toString().trimmed();
        // adlar.value(d, d) shows an unknown status letter as it is, for example "Durum: X".
        LblDurum->setText(d.isEmpty() ? QString() : QStringLiteral("Durum: ") + adlar.value(d, d));
    }
    // The number is padded to five digits, so 42 gives "00042"; a new claim gets the bare title.
    const QString no = c.stored() ? QString::number(c.no(), 'f', 0).rightJustified(5, QLatin1Char('0')) : QString();
    setWindowTitle(QStringLiteral("Garanti Kleym Formu") + (no.isEmpty() ? QString() : QStringLiteral(" - ") + no));

    satirlariGoster();
}

namespace {

// A grid row: numbers to the right, a row added and not saved drawn silver,
// only the columns named editable.
QList<QStandardItem*> satir(const QStringList& metinler, int ilkSayi, int sonSayi, bool yeni, std::initializer_list<int> yazilir)
{
    // Columns ilkSayi to sonSayi are right-aligned (1 to 5 for labour rows). Every cell of a row
    // whose CS_STATU is non-zero is drawn light grey.
    QList<QStandardItem*> row;
    for (int k = 0; k < metinler.size(); ++k) {
        auto* i = new QStandardItem(metinler.at(k));
        if (k >= ilkSayi && k <= sonSayi)
            i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        if (yeni)
            i->setBackground(QColor(Qt::lightGray));
        // Only the columns listed in yazilir can be edited.
        i->setEditable(std::find(yazilir.begin(), yazilir.end(), k) != yazilir.end());
        row << i;
    }
    return row;
}

QString oran(double v) { return FormatMoney(v, QStringLiteral("#.##")); }
} // namespace

void TFormClaim2::satirlariGoster()
{
    // The views hear of every column and row (a model filled with its signals
    // blocked leaves them with no columns and rows of no height); only the
    // form's own handlers stand aside while it writes.
    const QScopedValueRollback yaziliyor(m_satirYaziliyor, true);
    // clear() also removes the header labels, so they are set again after each clear.
    m_iscModel->clear();
    m_iscModel->setHorizontalHeaderLabels({QStringLiteral("İşlem"), QStringLiteral("Süre"), QStringLiteral("Miktar"),
                                           QStringLiteral("Fiyat"), QStringLiteral("İsk.%"), QStringLiteral("Tutar"),
                                           QStringLiteral("Boya Kod"), QStringLiteral("Boya Hata"), QStringLiteral("Harici"),
                                           QStringLiteral("Harici Kod")});
    m_prcModel->clear();
    m_prcModel->setHorizontalHeaderLabels({QStringLiteral("Parça Kod"), QStringLiteral("Miktar"), QStringLiteral("Fiyat"),
                                           QStringLiteral("İsk.%"), QStringLiteral("Tutar")});
    // Rows keep m_claim's vector order, so a grid row index is the vector index that
    // iscilikDegisti, parcaDegisti and satirSil use.
    if (m_claim) {
        for (const ClaimIscilik& r : m_claim->iscilik)
            m_iscModel->appendRow(satir({r.CS_ISCILIK, oran(r.CS_SURE), oran(r.CS_MIKTAR), para(r.CS_FIYAT), oran(r.CS_ISKONTO),
                                         para(r.tutar()), r.CS_BOYAKOD, m_boyaHatalari.value(r.CS_BOYAKOD), r.CS_HARICI,
                                         r.CS_HARICIKOD},
                                        1, 5, r.CS_STATU != 0, {kIscBoyaKod, kIscHarici, kIscHariciKod}));
        for (const ClaimParca& r : m_claim->parcalar)
            m_prcModel->appendRow(satir({r.CS_PARCA, oran(r.CS_MIKTAR), para(r.CS_FIYAT), oran(r.CS_ISKONTO), para(r.tutar())},
                                        1, 4, r.CS_STATU != 0, {kPrcIskonto, kPrcTutar}));
    }
    toplamGoster();
}

void TFormClaim2::toplamGoster()
{
    if (!m_claim) {
        LblToplam->clear();
        return;
    }
    const Claim& c = *m_claim;
    // Labour and part totals come from the header columns, the subtotal from tplAra, and the VAT
    // from ClaimKdv. The total is subtotal plus VAT.
    const double kdv = ClaimKdv(m_ctx.Database1, c);
    LblToplam->setText(QStringLiteral("İşçilik: %1  Parça: %2  Ara Toplam: %3  KDV: %4  Toplam: %5")
                           .arg(para(c.m.value(QStringLiteral("CL_TPLISCILIK")).toDouble()),
                                para(c.m.value(QStringLiteral("CL_TPLPARCA")).toDouble()), para(c.tplAra()),
                                para(kdv), para(c.tplAra() + kdv)));
}

void TFormClaim2::iscilikDegisti(QStandardItem* it)
{
    // Ignores the form's own writes and any row beyond the claim's list.
    if (m_satirYaziliyor || !m_claim || it->row() >= int(m_claim->iscilik.size()))
        return;
    ClaimIscilik& r = m_claim->iscilik[size_t(it->row())];
    // For example, " ab123x " typed into Boya Kod is stored as "AB123": trimmed, upper-cased, then
    // cut to five letters. Harici keeps only one letter.
    const QString metin = it->text().trimmed().toUpper();
    if (it->column() == kIscBoyaKod)
        r.CS_BOYAKOD = metin.left(5);
    else if (it->column() == kIscHarici)
        r.CS_HARICI = metin.left(1);
    else if (it->column() == kIscHariciKod)
        r.CS_HARICIKOD = metin.left(5);
    ClaimToplamHesapla(*m_claim, false);
    // All four cells are rewritten under the flag, so the grid shows the normalised values and the
    // paint fault's name without raising itemChanged again.
    const QScopedValueRollback yaziliyor(m_satirYaziliyor, true);
    m_iscModel->item(it->row(), kIscBoyaKod)->setText(r.CS_BOYAKOD);
    m_iscModel->item(it->row(), kIscBoyaHata)->setText(m_boyaHatalari.value(r.CS_BOYAKOD));
    m_iscModel->item(it->row(), kIscHarici)->setText(r.CS_HARICI);
    m_iscModel->item(it->row(), kIscHariciKod)->setText(r.CS_HARICIKOD);
    toplamGoster();
}

void TFormClaim2::parcaDegisti(QStandardItem* it)
{
    // Only İsk.% and Tutar are handled; other cells are not editable in part rows.
    if (m_satirYaziliyor || !m_claim || it->row() >= int(m_claim->parcalar.size())
        || (it->column() != kPrcIskonto && it->column() != kPrcTutar))
        return;
    ClaimParca& r = m_claim->parcalar[size_t(it->row())];
    double v = 0;
    // A text that is no number, or an amount the row cannot reach, is said and leaves the row as it was.
    if (SayiOku(it->text(), &v)) {
        if (it->column() == kPrcIskonto)
            r.CS_ISKONTO = v;
        else if (const QString neden = ClaimParcaTutariVer(r, v); !neden.isEmpty())
            ShowError(neden);
    }
    ClaimToplamHesapla(*m_claim, false);
    const QScopedValueRollback yaziliyor(m_satirYaziliyor, true);
    // Both cells are rewritten from the row, so an unreadable or refused entry reverts to the
    // row's value on screen.
    m_prcModel->item(it->row(), kPrcIskonto)->setText(oran(r.CS_ISKONTO));
    m_prcModel->item(it->row(), kPrcTutar)->setText(para(r.tutar()));
    toplamGoster();
}

void TFormClaim2::satirSil(QTableView* grid)
{
    if (!m_claim)
        return;
    const bool iscilik = grid == GridIscilik;
    // The row is -1 when nothing is current, and such a row is ignored.
    const int r = grid->currentIndex().row();
    const int n = int(iscilik ? m_claim->iscilik.size() : m_claim->parcalar.size());
    if (r < 0 || r >= n)
        return;
    // No is the default, and only Yes removes the row.
    if (Messages().show(MsgIcon::Confirmation, QStringLiteral("Kayıt Silinsin mi?"), MsgYes | MsgNo | MsgCancel, MsgNo, {}) !=
        MsgYes)
        return;
    // The save frees the work-order line of a row taken off the claim.
    if (iscilik)
        m_claim->iscilik.erase(m_claim->iscilik.begin() + r);
    else
        m_claim->parcalar.erase(m_claim->parcalar.begin() + r);
    ClaimToplamHesapla(*m_claim, false);
    // Both grids are rebuilt because the erase shifts every later row's index.
    satirlariGoster();
}

bool TFormClaim2::topla()
{
    if (!m_claim)
        return false;
    QList<QLineEdit*> sayilar;
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it)
        if (isNumberColumn(it.key()))
            sayilar << it.value();
    // Returns false without touching the claim when a km field holds no valid number; every caller
    // stops then.
    if (!SayiAlanlariGecerli(sayilar))
        return false;
    alanlariYaz(*m_claim);
    return true;
}

void TFormClaim2::alanlariYaz(Claim& c) const
{
    for (auto it = m_alanlar.cbegin(); it != m_alanlar.cend(); ++it) {
        const QString t = it.value()->text().trimmed();
        // A field still showing the stored value keeps it at full precision.
        if (isNumberColumn(it.key()) && t == gosterilen(it.key(), c.m.value(it.key())))
            continue;
        if (isNumberColumn(it.key())) {
            double v = 0;
            // A number ParseMoney cannot read is stored as null.
            c.m[it.key()] = ParseMoney(t, &v) ? QVariant(v) : QVariant();
        } else {
            c.m[it.key()] = t;
        }
    }
    for (auto it = m_tarihler.cbegin(); it != m_tarihler.cend(); ++it) {
        const QDate d = workshop::BosTarih(it.value());
        // A date still showing the stored day keeps the stored time (the
        // repair day is the work order's, hour and all).
        if (d.isValid() && d == Query::toDate(c.m.value(it.key())))
            continue;
        c.m[it.key()] = d.isValid() ? QVariant(d.startOfDay()) : QVariant();
    }
    // Written on every call, so the mark is always "E" or "H" after the fields are read.
    c.m[QStringLiteral("CL_ONAY")] = ChkOnay->isChecked() ? QStringLiteral("E") : QStringLiteral("H");
    // A claim made by this form always has damage row 1.
    if (c.hatalar.empty())
        c.hatalar.push_back(ClaimHata{});
    ClaimHata& h = c.hatalar.front();
    h.CD_HATAKOD = m_hataAlanlari.value(QStringLiteral("CD_HATAKOD"))->text().trimmed();
    h.CD_IMALATCI = m_hataAlanlari.value(QStringLiteral("CD_IMALATCI"))->text().trimmed();
    h.CD_HATAACIK = m_hataAlanlari.value(QStringLiteral("CD_HATAACIK"))->text().trimmed();
    h.CD_TAMIRKOD = m_hataAlanlari.value(QStringLiteral("CD_TAMIRKOD"))->text().trimmed();
    h.CD_ONARKOD = m_hataAlanlari.value(QStringLiteral("CD_ONARKOD"))->text().trimmed();
    // The typed text is taken, not an item, so a code missing from the list is kept.
    h.CD_ISLEMTIP = CmbIslemTip->currentText().trimmed();
}

bool TFormClaim2::kapanisSorusu()
{
    // Lines added and totals taken by a command are in the claim, not in the fields.
    if ((m_claim && !ayni(*m_claim, m_kayitli)) || alanlarDegisti()) {
        if (m_claim && TeshisParametresi(1)) {
            // The fields are written into a copy, so asking to close leaves m_claim as it was.
            Claim bekleyen = *m_claim;
            alanlariYaz(bekleyen);
            for (const QString& harf : degisenVeriler(bekleyen, m_kayitli))
                TeshisMesaji(1, harf);
        }
        SaklaYadaIptalDe();
        return false;
    }
    return true;
}

bool TFormClaim2::degisti() const
{
    // A new claim not saved yet is a change of its own.
    return m_claim && (!m_claim->stored() || !ayni(*m_claim, m_kayitli));
}

void TFormClaim2::BtnSaklaClick()
{
    if (!m_claim)
        return;
    if (!topla())
        return;
    // On success the claim is read back, so m_claim and m_kayitli both hold what the database now
    // has.
    const bool saklandi = ClaimSakla(m_ctx, m_ctx.Database1, *m_claim);
    if (saklandi)
        if (auto back = ClaimOku(m_ctx.Database1, m_claim->no()))
            m_kayitli = *(m_claim = back);
    // The list is refreshed whatever the outcome, since a newly saved claim now has a stored
    // number.
    nolariOku();
    goster();
    if (saklandi)
        kaydedildi();
}

void TFormClaim2::BtnToplamClick()
{
    if (!m_claim)
        return;
    if (!topla())
        return;
    // Recalculates on the fields as typed without saving; goster redraws the grids and totals.
    ClaimToplamHesapla(*m_claim, false);
    goster();
}

void TFormClaim2::BtnSilClick()
{
    if (!m_claim)
        return;
    if (!m_claim->stored()) {
        // A new claim is thrown away only after the same question.
        if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
            return;
        // An unsaved claim is simply dropped. The form then stands empty with its command buttons
        // disabled, while the navigation buttons follow m_nolar.
        m_claim.reset();
        goster();
        kaydedildi();
        return;
    }
    // On failure the form keeps the claim unchanged.
    if (ClaimSil(m_ctx.Database1, m_claim->no())) {
        m_claim.reset();
        nolariOku();
        goster();
        kaydedildi();
    }
}

void TFormClaim2::BtnIptalClick()
{
    if (!m_claim || !AskYesNo(QStringLiteral("Değişikleri İptal Etmek İstediğinden Emin misiniz?")))
        return;
    // Restores the stored copy, dropping typed fields and grid edits alike. For a new claim, that
    // copy is the claim as ClaimYeni built it.
    m_claim = m_kayitli;
    goster();
    kaydedildi();
}

void TFormClaim2::durum(const QString& d)
{
    if (!m_claim)
        return;
    if (!topla())
        return;
    // The letters passed in match the status names goster shows. On success, m_kayitli takes the
    // claim as it stands without a re-read.
    const bool saklandi = ClaimDurumVer(m_ctx, m_ctx.Database1, *m_claim, d);
    if (saklandi)
        m_kayitli = *m_claim;
    goster();
    if (saklandi)
        kaydedildi();
}

void TFormClaim2::BtnOnaylaClick() { durum(QStringLiteral("O")); }
void TFormClaim2::BtnRedClick() { durum(QStringLiteral("R")); }
void TFormClaim2::BtnBeklemedeClick() { durum(QStringLiteral("B")); }

void TFormClaim2::BtnBostakiClick()
{
    if (!m_claim)
        return;
    if (!topla())
        return;
    // Refused while anything is unsaved, a new claim included. m_kayitli is not updated
    // afterwards, so the added rows count as unsaved until they are saved.
    if (degisti()) {
        ShowInfo(SaklaYadaIptalMetni());
        return;
    }
    ClaimBostakiEkle(m_ctx, m_ctx.Database1, *m_claim);
    goster();
}

void TFormClaim2::BtnFormNoClick()
{
    if (!m_claim)
        return;
    if (!topla())
        return;
    const QString engel = ClaimNoDegistirEngel(*m_claim);
    // A reason starting with "Merkeze" is shown as an error before the change check, and any other
    // reason only after it. An unsaved claim then stops here without a message.
    if (engel.startsWith(QStringLiteral("Merkeze"))) {
        ShowError(engel);
        return;
    }
    if (degisti()) {
        SaklaYadaIptalDe();
        return;
    }
    if (!engel.isEmpty()) {
        ShowInfo(engel);
        return;
    }
    if (!m_claim->stored())
        return;
    const double yeni = ClaimNoDegistir(m_ctx, m_claim->no(), this);
    // -1 means the renumbering dialog was cancelled.
    if (yeni < 0)
        return;
    // The claim is reloaded under its new number, and both copies take it.
    if (auto back = ClaimOku(m_ctx.Database1, yeni))
        m_kayitli = *(m_claim = back);
    nolariOku();
    goster();
    kaydedildi();
}

void TFormClaim2::BtnKleymFormuClick()
{
    if (!m_claim || !topla())
        return;
    // The claim as the window holds it, saved or not, in the stored "CLAIM"
    // template when there is one, else in the built-in form.
    QString neden;
    // The lambda supplies the built-in ClaimRaporu layout. A non-empty neden is a warning about
    // the template, and the form still prints.
    const report::Report r = report::LoadReportTemplate(
        m_ctx.Database1, SablonClaim, ClaimVeriHatlari(m_ctx.Database1, *m_claim),
        [&] { return ClaimRaporu(m_ctx.Database1, *m_claim); }, &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    // The page start set in "Garanti Talep Formu Sayfa Ayarı" moves the whole form.
    report::Document d = report::Render(r);
    report::MovePrintout(d, report::WarrantyClaimPageStart(m_ctx.Database1));
    report::OutputDocument(d, report::OutputPreview);
}

void TFormClaim2::BtnGarKartiClick()
{
    // The card of the claim as the window holds it, with what was typed.
    if (!m_claim || !topla())
        return;
    report::Report rep = GarantiKartiRaporu(m_ctx.Database1, *m_claim);
    report::RaporCikti(m_ctx.Database1, rep, QString(), report::OutputPreview);
}

report::Report ClaimRaporu(const Db& db, const Claim& c)
{
    QVector<QVector<QVariant>> rows;
    for (const ClaimIscilik& r : c.iscilik) {
        // The operation's name as the work order's labour line has it.
        const QString ad = Deger(db, QStringLiteral("SELECT ARIZA_ADI FROM ISCILIK WHERE ISEMRI_NO = :IE AND SIRANO = :S"),
                                     QVariantMap{{QStringLiteral("IE"), c.isemri()}, {QStringLiteral("S"), r.CS_REFSIRA}},
                                     QString()).toString();
        // The labour code whole, followed by the brand's operation code
        // (`CS_ISLEMKOD`: the code's first five letters and the external code)
        // where that differs from it.
        const QString islem = r.islemKod();
        // For example, CS_ISCILIK "ABCDE12" with an operation code "ABCDE X" prints as "ABCDE12
        // (ABCDE X)"; equal codes print once.
        const QString kod = islem.trimmed() == r.CS_ISCILIK.trimmed()
                                ? r.CS_ISCILIK
                                : QStringLiteral("%1 (%2)").arg(r.CS_ISCILIK.trimmed(), islem.trimmed());
        // A labour row's quantity column holds quantity × time, and the price column the net unit
        // price.
        rows.push_back({QStringLiteral("İşçilik"), kod, ad, r.CS_MIKTAR * r.CS_SURE, r.fiyatNet(), r.tutar()});
    }
    for (const ClaimParca& r : c.parcalar) {
        const QString ad = Deger(db, QStringLiteral("SELECT STOK_ADI_TR FROM STOK WHERE STOK_KOD_NO = :K"),
                                     QVariantMap{{QStringLiteral("K"), r.CS_PARCA}}, QString()).toString();
        rows.push_back({QStringLiteral("Parça"), r.CS_PARCA, ad, r.CS_MIKTAR, r.fiyatNet(), r.tutar()});
    }
    // Padded to five digits as in the window title; a new claim prints no number.
    const QString no = c.stored() ? QString::number(c.no(), 'f', 0).rightJustified(5, QLatin1Char('0')) : QString();
    // The heading's facts a line each group; the description wraps (see below).
    const QString baslik = QStringLiteral("Form No: %1  İşemri No: %2  Şasi No: %3  Plaka: %4  Km: %5\nTamir Tarihi: %6  "
                                          "Teslim Tarihi: %7  Kleym Tipi: %8\nHasar Açıklaması : %9")
                               .arg(no, c.isemri(), c.m.value(QStringLiteral("CL_SASE")).toString(),
                                    c.m.value(QStringLiteral("CL_PLAKA")).toString(),
                                    FormatMoney(c.m.value(QStringLiteral("CL_KM")).toDouble(), QStringLiteral(",0")),
                                    tarih(c.m.value(QStringLiteral("CL_TAMIRTRH"))), tarih(c.m.value(QStringLiteral("CL_TESLIMTRH"))),
                                    c.m.value(QStringLiteral("CL_GARTIP")).toString(),
                                    c.m.value(QStringLiteral("CL_ACIKLA")).toString());
    report::Report rapor = report::ListReportBuilder(QStringLiteral("Garanti Kleym Formu"))
        .name(QStringLiteral("CLAIM"))
        .subtitle(baslik)
        .source(report::RecordsSource({QStringLiteral("TUR"), QStringLiteral("KOD"), QStringLiteral("AD"),
                                       QStringLiteral("MIKTAR"), QStringLiteral("FIYAT"), QStringLiteral("TUTAR")},
                                      rows))
        .text(QStringLiteral("TUR"), QStringLiteral("Tür"), 18)
        .text(QStringLiteral("KOD"), QStringLiteral("Kod"), 32)
        .text(QStringLiteral("AD"), QStringLiteral("Adı"), 60)
        .money(QStringLiteral("MIKTAR"), QStringLiteral("Miktar"), 18, false, QStringLiteral("#.##"))
        .money(QStringLiteral("FIYAT"), QStringLiteral("Net Fiyat"), 24, false)
        .money(QStringLiteral("TUTAR"), QStringLiteral("Tutar"), 28)
        .summary(QStringLiteral("Toplam"))
        .build();
    // Every value printed whole: the heading wraps within the page and grows
    // its band; a code or name longer than its column wraps and the row grows.
    for (report::Element& e : rapor.pageHeader.elements) {
        // Only the element named AltBaslik is adjusted.
        if (e.name != QLatin1String("AltBaslik"))
            continue;
        e.wordWrap = true;
        report::ReportFont yazi = e.font;
        // An element that sets no font family or size is measured with the report's own.
        if (yazi.family.isEmpty())
            yazi.family = rapor.font.family;
        if (yazi.pointSize <= 0)
            yazi.pointSize = rapor.font.pointSize;
        const double gerek = report::TextHeightMm(e.text, yazi, e.rect.width());
        // The band grows by the shortfall. For example, a text needing 18 mm in a 10 mm element
        // makes the band 8 mm taller and the element 18 mm high.
        if (gerek > e.rect.height()) {
            rapor.pageHeader.height += gerek - e.rect.height();
            e.rect.setHeight(gerek);
        }
    }
    for (report::Element& e : rapor.detail.elements)
        if (e.name == QLatin1String("KOD") || e.name == QLatin1String("AD")) {
            // A copy is taken before the element is replaced. The memo keeps its name, field and
            // font, and its horizontal alignment with vertical centring.
            const report::Element alan = e;
            e = report::Memo(alan.rect.x(), alan.rect.y(), alan.rect.width(), alan.rect.height(),
                             QLatin1Char('[') + alan.field + QLatin1Char(']'));
            e.name = alan.name;
            e.field = alan.field;
            e.font = alan.font;
            e.align = (alan.align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        }
    return rapor;
}

void ClaimIsemriAc(SessionContext& ctx, const QString& isemri, int /*fyili*/, QWidget* parent)
{
    const double secim = ClaimTipSec(ctx, isemri, parent);
    // -2 from ClaimTipSec means nothing was chosen, -1 opens a new claim in mode 1, and any other
    // value opens that claim in mode 2 under the work order.
    if (secim == -2)
        return;
    TFormClaim2 f(ctx, secim == -1 ? 1 : 2, isemri, secim, parent);
    // A form that could not load or build a claim is not shown.
    if (f.bos())
        return;
    RunModal(f);
}

void ClaimAc(SessionContext& ctx, double claimNo, QWidget* parent)
{
    // The work order is left empty; the constructor takes it from the loaded claim.
    TFormClaim2 f(ctx, 2, QString(), claimNo, parent);
    if (f.bos())
        return;
    RunModal(f);
}

} // namespace tornaly::aftersales
