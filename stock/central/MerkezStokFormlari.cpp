/*
 * Builds three Qt dialogs over the distributor's central server (other dealers' stock, the
 * centre's stock of one part, and this dealer's open back orders) and the functions that open
 * them. Each form opens a MerkezStokKaynagi over the central connection, gets rows as QVariantMaps
 * keyed by column name, and passes them with a column list to SonucDoldur, which rebuilds a
 * read-only, header-sortable grid. The dealers' stock form keeps state between calls: m_acik (a
 * search has run, so the checkbox and radio buttons rerun it), m_adaGore (which box searched
 * last), m_arandi (the next Enter goes to the grid) and a cache of dealer names. The openers reuse
 * a window they find by object name; the back-order list instead runs modally and is filled before
 * it is shown.
 */
#include "stock/central/MerkezStokFormlari.h"

#include "connection/DialogRunner.h"
#include "db/udbconn.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "controls/SatirKolonlari.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "services/CentralServices.h"
#include "sql/SqlHelpers.h"
#include "stock/cards/StokBr.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QCheckBox>
#include <QSet>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include "services/ProgramHooks.h"

namespace tornaly::stock {

using text::S;

namespace {

// The picker lives in a program hook fetched once into a static reference, so SetBayiSecici and
// the "Seç" button always use the same function object; until something is installed it is empty.
BayiSeciciFn& bayiSecici()
{
    static BayiSeciciFn& f = NewProgramHook<BayiSeciciFn>();
    return f;
}

// Looks the field up by name; a missing field reaches DisplayText as an invalid QVariant.
QString para(const QVariantMap& r, const char* alan) { return DisplayText(r.value(S(alan))); }


// The grid setup the three forms share: no editing, whole-row selection, no row numbers, the last
// column stretched, and sorting by header click through SiralanabilirYap.
QTableWidget* sonucIzgarasi(QWidget* parent)
{
    auto* g = new QTableWidget(parent);
    g->setObjectName(S("Grid"));
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setStretchLastSection(true);
    SiralanabilirYap(g);
    return g;
}

} // namespace

void SetBayiSecici(BayiSeciciFn secici) { bayiSecici() = std::move(secici); }

// Rebuilds the whole grid for each answer: one column per SonucKolonu, one row per map. The same
// field may feed two columns (SER_KOD gives both the dealer code and, through goster, the dealer
// name). An empty row list leaves the headers and zero rows.
void SonucDoldur(QTableWidget* grid, const QList<SonucKolonu>& kolonlar, const QList<QVariantMap>& satirlar)
{
    // A new answer comes in the order it was asked for.
    SiralamayiBirak(grid);
    // clear() drops the header labels as well as the items, so they are set again below.
    grid->clear();
    grid->setColumnCount(int(kolonlar.size()));
    grid->setRowCount(int(satirlar.size()));
    QStringList basliklar;
    for (const SonucKolonu& k : kolonlar)
        basliklar << S(k.baslik);
    grid->setHorizontalHeaderLabels(basliklar);
    for (int r = 0; r < satirlar.size(); ++r)
        for (int c = 0; c < kolonlar.size(); ++c) {
            const SonucKolonu& k = kolonlar[c];
            const QVariant v = satirlar[r].value(S(k.alan));
            // The money columns show themselves; the rest (quantities, rates) keep
            // their decimals in every working year.
            auto* it = new QTableWidgetItem(k.goster ? k.goster(satirlar[r]) : KayitHucreMetni(v));
            // Numbers (and "Var"/"Yok", which stand for one) line up on the right.
            switch (v.typeId()) {
            // Alignment follows the raw value's type, not the shown text, so a double MIKTAR shown
            // as "Var" still goes right; strings, dates and missing fields keep the default left
            // alignment.
            case QMetaType::Double: case QMetaType::Float: case QMetaType::Int: case QMetaType::LongLong:
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                break;
            default: break;
            }
            grid->setItem(r, c, it);
        }
    // Sized after every item is in, so the widths fit the full answer.
    grid->resizeColumnsToContents();
}

// ---------------------------------------------------------------------------
// Dealers' stock

TFormAtilSorgula::TFormAtilSorgula(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    // FindFormByName finds the open window by this name; WA_DeleteOnClose frees it on close, so
    // the next opener builds a fresh one.
    setObjectName(S("FormAtilSorgula"));
    setWindowTitle(S("Bayi Stokları"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* ana = new QVBoxLayout(this);
    ana->addLayout(kurKutular());
    Grid = sonucIzgarasi(this);
    ana->addWidget(Grid, 1);
    LblDurum = new QLabel(this);
    LblDurum->setObjectName(S("LblDurum"));
    ana->addWidget(LblDurum);
    kurDugmeler();
    resize(1000, 520);
}

QHBoxLayout* TFormAtilSorgula::kurKutular()
{
    auto* ust = new QHBoxLayout;
    // Each label becomes the buddy of its box so the "&" shortcuts in the captions move focus to
    // the box.
    auto kutu = [&](QLineEdit*& e, const char* ad, const QString& baslik) {
        auto* l = new QLabel(baslik, this);
        e = new QLineEdit(this);
        e->setObjectName(S(ad));
        l->setBuddy(e);
        ust->addWidget(l);
        ust->addWidget(e);
    };
    kutu(EditBayiKod, "EditBayiKod", S("&Bayi Kod"));
    BtnBayiSec = KomutDugmesi(this, ust, "BtnBayiSec", S("&Seç"));
    kutu(EditParcaKod, "EditParcaKod", S("&Parça Kod"));
    BtnStokSec = KomutDugmesi(this, ust, "BtnStokSec", S("S&eç"));
    kutu(EditParcaAdi, "EditParcaAdi", S("Parça A&dı"));
    ChkAtil = new QCheckBox(S("Yalnız Atıl Göster"), this);
    ChkAtil->setObjectName(S("ChkAtil"));
    ust->addWidget(ChkAtil);
    auto* sira = new QGroupBox(S("Sıralama Seçeneği"), this);
    auto* sl = new QHBoxLayout(sira);
    RbBayi = new QRadioButton(S("B&ayi Kod"), sira);
    RbBayi->setObjectName(S("RbBayi"));
    RbStok = new QRadioButton(S("S&tok Kod"), sira);
    RbStok->setObjectName(S("RbStok"));
    RbBayi->setChecked(true);
    sl->addWidget(RbBayi);
    sl->addWidget(RbStok);
    ust->addWidget(sira);

    // Enter in the dealer box only moves on to the part box; it does not search.
    connect(EditBayiKod, &QLineEdit::returnPressed, EditParcaKod, [this] { EditParcaKod->setFocus(); }); // unguarded: ui only
    // The event filter sees key presses before QLineEdit does, which lets eventFilter swallow a
    // second Enter before returnPressed fires. m_arandi is set only after Sorgula returns, so a
    // search that throws leaves it false and the next Enter searches again.
    for (QLineEdit* e : {EditParcaKod, EditParcaAdi}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, e] {
                    m_adaGore = e == EditParcaAdi;
                    Sorgula();
                    m_arandi = true;
                }));
    }
    // Nothing is queried from these until a first search has filled the grid (m_acik).
    connect(ChkAtil, &QCheckBox::toggled, this, Guarded([this](bool) {
                if (m_acik)
                    Sorgula();
            }));
    // Only RbBayi is connected: the two buttons are exclusive, so picking RbStok unchecks RbBayi
    // and this signal fires for either choice.
    connect(RbBayi, &QRadioButton::toggled, this, Guarded([this](bool) {
                if (m_acik)
                    Sorgula();
            }));
    // With no picker installed the button does nothing; an empty code (nothing chosen) leaves the
    // box as it was.
    connect(BtnBayiSec, &QPushButton::clicked, this, Guarded([this] {
                if (!bayiSecici())
                    return;
                const QString kod = bayiSecici()(m_ctx, this);
                if (!kod.isEmpty())
                    EditBayiKod->setText(kod);
            }));
    // StokNo > 0 means a card was chosen. Unlike the centre's form this only fills the box; the
    // user presses Enter to search.
    connect(BtnStokSec, &QPushButton::clicked, this, Guarded([this] {
                TypeStok t;
                StokSecKayit(m_ctx, 1, t, this);
                if (t.StokNo > 0)
                    EditParcaKod->setText(t.StokKod);
            }));
    return ust;
}

// Must run after the constructor has set the vertical main layout, which it reaches through
// layout() and casts to QVBoxLayout.
void TFormAtilSorgula::kurDugmeler()
{
    auto* alt = new QHBoxLayout;
    BtnExcel = KomutDugmesi(this, alt, "BtnExcel", S("E&xcel e Aktar"));
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    static_cast<QVBoxLayout*>(layout())->addLayout(alt);
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(S("E"), Grid, true); }));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    // An application-wide signal, connected with this form as context so the connection ends when
    // the form is deleted. Entering the part box selects its text so typing replaces it; entering
    // the name box empties it; either way the status line explains the "%" wildcard.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (now == EditParcaKod) {
            EditParcaKod->selectAll();
            LblDurum->setText(S("Benzer Parça Kodlarını Görebilmek için Parça Kod un sonuna \"%\" ekleyiniz!"));
        } else if (now == EditParcaAdi) {
            EditParcaAdi->clear();
            LblDurum->setText(
                S("Benzer Parça Adlarını Görebilmek için Parça Adının önüne ve/veya sonuna \"%\" ekleyiniz!"));
        }
    }); // unguarded: ui only
}

// After a search from the part or the name box the next Enter there goes to
// the grid; any other key first makes it search again.
bool TFormAtilSorgula::eventFilter(QObject* o, QEvent* e)
{
    if ((o == EditParcaKod || o == EditParcaAdi) && e->type() == QEvent::KeyPress) {
        const int tus = static_cast<QKeyEvent*>(e)->key();
        const bool enter = tus == Qt::Key_Return || tus == Qt::Key_Enter;
        // Returning true consumes the Enter, so the box never emits returnPressed and no search
        // runs.
        if (enter && m_arandi) {
            m_arandi = false;
            Grid->setFocus();
            return true;
        }
        // Any other key, Enter included when no search has just run, clears the flag and goes on
        // to the box.
        m_arandi = false;
    }
    return QDialog::eventFilter(o, e);
}

// Read on each call instead of kept, so a connection opened later by MerkezBaglan is seen.
Db TFormAtilSorgula::merkez() const { return DBConn().dbMerkez(); }

// Reads every dealer's short name from the dealer's own database on first use, keyed by trimmed
// code. The empty key added afterwards makes the cache non-empty even when BAYILER has no rows, so
// the table is read once per form. If Database1 is invalid nothing is cached, and an unknown code
// gives an empty name.
QString TFormAtilSorgula::bayiAdi(const QString& kod)
{
    if (m_bayiAdlari.isEmpty() && m_ctx.Database1.isValid()) {
        Query q(m_ctx.Database1, S("SELECT BAYI_KOD, BAYI_KISA_AD FROM BAYILER"));
        q.exec();
        while (q.next())
            m_bayiAdlari.insert(q.str(S("BAYI_KOD")).trimmed(), q.str(S("BAYI_KISA_AD")));
        m_bayiAdlari.insert(QString(), QString());
    }
    return m_bayiAdlari.value(kod.trimmed());
}

// If the central connection is not open it tries MerkezBaglan and throws IslemReddi on failure.
// merkez() is read again below so the connection opened here is the one used. The boxes go into
// the query untrimmed. m_acik is set only after the grid is filled, so a first search that fails
// leaves the checkbox and radio buttons inert.
void TFormAtilSorgula::Sorgula()
{
    const Db db = merkez();
    if (!(db.isValid() && db.isOpen()) && !MerkezBaglan(m_ctx))
        throw IslemReddi(S("Merkeze Bağlanılamadı!"));
    BayiStokSorgusu s;
    s.bayiKod = EditBayiKod->text();
    s.parcaKod = EditParcaKod->text();
    s.parcaAdi = EditParcaAdi->text();
    s.adaGore = m_adaGore;
    s.yalnizAtil = ChkAtil->isChecked();
    s.bayiSirasi = RbBayi->isChecked();
    // A new source per search; the unique_ptr is a temporary freed at the end of the statement,
    // while the rows it returned are kept.
    const QList<QVariantMap> rows = MerkezStokKaynagiAc(merkez())->bayiStoklari(s);
    const QList<SonucKolonu> kolonlar{
        {"SER_KOD", "Bayi Kod"},
        {"SER_KOD", "Bayi Adı", [this](const QVariantMap& r) { return bayiAdi(r.value(S("SER_KOD")).toString()); }},
        {"STOK_KOD", "Parça Kod"},
        {"STOK_ADI_TR", "Y.Parça Adı"},
        {"MIKTAR", "Miktar", [](const QVariantMap& r) { return BayiMiktarMetni(r.value(S("MIKTAR"))); }},
        {"SAT_FYT_TL", "Satış (İsk.suz)", [](const QVariantMap& r) { return para(r, "SAT_FYT_TL"); }},
        {"ATIL", "Atıl"},
        {"ATILSTK_ISK", "Atıl İsk%"},
        {"UPTRH", "Güncelleme Trh."},
    };
    SonucDoldur(Grid, kolonlar, rows);
    m_acik = true;
}

// Used by the opener: searches from the part box whatever box was used last, then sets m_arandi so
// an Enter in the box goes to the grid, as after a typed search. Focus goes to the box before the
// search.
void TFormAtilSorgula::parcaKoduIleSorgula(const QString& kod)
{
    EditParcaKod->setText(kod);
    EditParcaKod->setFocus();
    m_adaGore = false;
    Sorgula();
    m_arandi = true;
}

// ---------------------------------------------------------------------------
// The centre's stock

TFormMerkezYPStok::TFormMerkezYPStok(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    // Found by this name in MerkezStokSorgula; building the form runs no query.
    setObjectName(S("FormMerkezYPStok"));
    setWindowTitle(S("Merkezin Yedek Parça Stokları"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* ana = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* l = new QLabel(S("&Parça Kodu"), this);
    EditParcaKodu = new QLineEdit(this);
    EditParcaKodu->setObjectName(S("EditParcaKodu"));
    l->setBuddy(EditParcaKodu);
    ust->addWidget(l);
    ust->addWidget(EditParcaKodu);
    BtnSec = KomutDugmesi(this, ust, "BtnSec", S("Seç"));
    BtnSorgula = KomutDugmesi(this, ust, "BtnSorgula", S("&Sorgula"));
    ust->addStretch(1);
    ana->addLayout(ust);
    Grid = sonucIzgarasi(this);
    ana->addWidget(Grid, 1);
    auto* not_ = new QLabel(S("\"Yok\" Olan Stoklar için  Kodu Doğru Yazdığınızdan Emin Olun."), this);
    ana->addWidget(not_);
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    BtnKapat = KomutDugmesi(this, alt, "BtnKapat", S("&Kapat"));
    ana->addLayout(alt);
    // The button and Enter in the box run the same look-up; choosing a part card fills the box and
    // searches at once.
    connect(BtnSorgula, &QPushButton::clicked, this, Guarded(this, &TFormMerkezYPStok::BtnSorgulaClick));
    connect(EditParcaKodu, &QLineEdit::returnPressed, this, Guarded(this, &TFormMerkezYPStok::BtnSorgulaClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded([this] {
                TypeStok t;
                StokSecKayit(m_ctx, 1, t, this);
                if (t.StokNo > 0) {
                    EditParcaKodu->setText(t.StokKod);
                    BtnSorgulaClick();
                }
            }));
    // Closing leaves the central connection open: other windows share it.
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::close); // unguarded: ui only
    resize(820, 320);
}

// Empties the grid first so a failed connection leaves no stale rows. Unlike Sorgula it always
// calls MerkezBaglan, and on failure it warns and posts the form's close instead of throwing. The
// part code goes as typed; column 3 shows the answer's ACIKLAMA.
void TFormMerkezYPStok::BtnSorgulaClick()
{
    Grid->setRowCount(0);
    if (!MerkezBaglan(m_ctx)) {
        ShowWarning(S("Merkez Bağlantısı Kurulamadı!"));
        PostCloseForm(this);
        return;
    }
    const QList<QVariantMap> rows = MerkezStokKaynagiAc(DBConn().dbMerkez())->merkezStoku(EditParcaKodu->text());
    SonucDoldur(Grid,
                {{"STOK_KOD_NO", "Parça Kod"},
                 {"STOK_ADI", "Parça Adı"},
                 {"SAT_SKFYT_TL", "Satış Fiyat", [](const QVariantMap& r) { return para(r, "SAT_SKFYT_TL"); }},
                 {"ACIKLAMA", "Açıklama"},
                 {"SYSDATE", "Sistem Saati"}},
                rows);
}

// ---------------------------------------------------------------------------
// Back orders

TFormMerSipBOList::TFormMerSipBOList(SessionContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    // No WA_DeleteOnClose: MerkezSiparisKalanListesi owns this form on its stack and runs it
    // modally.
    setObjectName(S("FormMerSipBOList"));
    setWindowTitle(S("Merkez Sipariş Kalan Listesi"));
    auto* ana = new QVBoxLayout(this);
    Grid = sonucIzgarasi(this);
    ana->addWidget(Grid, 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(S("LblToplam"));
    ana->addWidget(LblToplam);
    auto* alt = new QHBoxLayout;
    BtnYenile = KomutDugmesi(this, alt, "BtnYenile", S("&Yenile"));
    BtnExcel = KomutDugmesi(this, alt, "BtnExcel", S("Excel"));
    BtnYazdir = KomutDugmesi(this, alt, "BtnYazdir", S("Yazdır"));
    alt->addStretch(1);
    BtnCikis = KomutDugmesi(this, alt, "BtnCikis", S("&Çıkış"));
    ana->addLayout(alt);
    connect(BtnYenile, &QPushButton::clicked, this, Guarded(this, &TFormMerSipBOList::Yenile));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(S("E"), Grid, true); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded([this] {
                // The print shows the grid as it stands: its hidden columns stay out.
                QList<int> kolonlar;
                // Visible column indices in grid order; kolonlar[i] and alanlar[i] pair up below.
                for (int c = 0; c < Grid->columnCount(); ++c)
                    if (!Grid->isColumnHidden(c))
                        kolonlar << c;
                // Field names are built from the grid column index ("K" plus the index), which
                // keeps them unique.
                QStringList alanlar;
                QVector<QVector<QVariant>> satirlar;
                for (const int c : std::as_const(kolonlar))
                    alanlar << S("K%1").arg(c);
                // The report gets the cells' shown text, already formatted; every cell has an item
                // because SonucDoldur creates one for each.
                for (int r = 0; r < Grid->rowCount(); ++r) {
                    QVector<QVariant> v;
                    for (const int c : std::as_const(kolonlar))
                        v << Grid->item(r, c)->text();
                    satirlar << v;
                }
                report::ListReportBuilder b(windowTitle());
                b.source(report::RecordsSource(alanlar, satirlar)).landscape();
                for (qsizetype i = 0; i < kolonlar.size(); ++i) {
                    const QString baslik = Grid->horizontalHeaderItem(kolonlar[i])->text();
                    // The part name column gets a wider slot than the others.
                    b.text(alanlar[i], baslik, baslik == QLatin1String("Parça Adı") ? 60 : 27);
                }
                report::Report rapor = b.build();
                // Letter paper is set after build, with sizeMm taken from the same page size in
                // millimetres so both fields agree.
                rapor.page.paperId = QPageSize::Letter;
                rapor.page.sizeMm = QPageSize(QPageSize::Letter).size(QPageSize::Millimeter);
                report::OutputDocument(report::Render(rapor), report::OutputPreview);
            }));
    connect(BtnCikis, &QPushButton::clicked, this, &QDialog::accept); // unguarded: ui only
    resize(1100, 500);
}

// Reads the back orders of the session's dealer code m_ctx.UretBKod; it opens no connection
// itself, so the caller must have connected. The column list and the hiding loop below share
// indices: columns 0 to 8 (MSIP_NO to SIP_KALAN) stay visible, SIP_SEKLI onward are hidden, and
// reordering the list moves what is hidden.
void TFormMerSipBOList::Yenile()
{
    const QList<QVariantMap> rows =
        MerkezStokKaynagiAc(DBConn().dbMerkez())->siparisKalanlari(m_ctx.UretBKod);
    SonucDoldur(Grid,
                {{"MSIP_NO", "Merkez SipNo"},
                 {"MSIRA_NO", "Sıra No"},
                 {"SIP_TARIH", "Sipariş Tarihi"},
                 {"STOK_KOD", "Parça Kod"},
                 {"STOK_ADI", "Parça Adı"},
                 {"SIP_MIK", "Sipariş Mik"},
                 {"SIP_FIYAT", "Birim Fiyat", [](const QVariantMap& r) { return para(r, "SIP_FIYAT"); }},
                 {"SIP_TUTAR", "Tutar", [](const QVariantMap& r) { return para(r, "SIP_TUTAR"); }},
                 {"SIP_KALAN", "Kalan Miktar"},
                 {"SIP_SEKLI", "Sipariş Şekli"},
                 {"SEV_MIK", "Sevk Miktar"},
                 {"SEV_EDILECEK", "Sevk Edilecek"},
                 {"TERMIN_TRH", "Termin Tarihi"},
                 {"ACIKLAMA", "Açıklama"},
                 {"GUN_DK", "Güncel(Dk)"}},
                rows);
    // The grid shows the order's essentials; the rest stays for the export.
    for (int c = 9; c < Grid->columnCount(); ++c)
        Grid->setColumnHidden(c, true);
    // Orders are counted once per distinct MSIP_NO. Example: lines of order 7 (10 at 25, SIP_TUTAR
    // 250, 6 left) and order 9 (1 at 80, 1 left) give Sipariş 2, quantity 11, amount 330,
    // remaining 7.
    QSet<QString> siparisler;
    double mik = 0, tutar = 0, kalan = 0;
    for (const QVariantMap& r : rows) {
        siparisler.insert(r.value(S("MSIP_NO")).toString());
        mik += r.value(S("SIP_MIK")).toDouble();
        tutar += r.value(S("SIP_TUTAR")).toDouble();
        kalan += r.value(S("SIP_KALAN")).toDouble();
    }
    // The first arg fills %1 with the count; the three-string arg fills %2 to %4, and only the
    // amount goes through the money formatting.
    LblToplam->setText(S("Sipariş: %1   Sipariş Mik: %2   Tutar: %3   Kalan Miktar: %4")
                           .arg(siparisler.size())
                           .arg(KayitHucreMetni(mik), DisplayText(tutar), KayitHucreMetni(kalan)));
}

// ---------------------------------------------------------------------------
// Openers

void BayiStokSorgula(SessionContext& ctx, int mode, const QString& parcaKod, QWidget* owner)
{
    // When not connected this asks the user first; declining opens nothing.
    if (!MerkezBaglantiSor(ctx, DBConn().dbMerkez()))
        return;
    auto* f = qobject_cast<TFormAtilSorgula*>(FindFormByName(S("FormAtilSorgula")));
    if (!f)
        f = new TFormAtilSorgula(ctx, owner);
    // The mode is stored on the form as its "Tag" property, replaced on each call.
    f->setProperty("Tag", mode);
    BringForward(f);
    // A blank code only brings the window forward; otherwise the code is passed untrimmed, cut to
    // 255 characters.
    if (!parcaKod.trimmed().isEmpty())
        f->parcaKoduIleSorgula(parcaKod.left(255));
}

// No question is asked here: BtnSorgulaClick connects itself and closes the form if it cannot.
void MerkezStokSorgula(SessionContext& ctx, const QString& parcaKod, QWidget* owner)
{
    auto* f = qobject_cast<TFormMerkezYPStok*>(FindFormByName(S("FormMerkezYPStok")));
    if (!f)
        f = new TFormMerkezYPStok(ctx, owner);
    BringForward(f);
    if (!parcaKod.trimmed().isEmpty()) {
        f->EditParcaKodu->setText(parcaKod.left(255));
        f->BtnSorgulaClick();
    }
}

// Connects before building the form because Yenile runs before the dialog is shown; "Yenile"
// reruns it while it is open.
void MerkezSiparisKalanListesi(SessionContext& ctx, QWidget* owner)
{
    if (!MerkezBaglan(ctx)) {
        ShowWarning(S("Merkeze Bağlanılamadı!"));
        return;
    }
    TFormMerSipBOList f(ctx, owner);
    f.Yenile();
    RunModal(f);
}

} // namespace tornaly::stock
