/*
 * Lays out the common parts of a money-document list window and keeps its upper grid in step with
 * two lists. The deriving window calls kur, which calls the filter and button factories and then
 * lays out the splitter, search fields and count. The helper builders make the named date, sort,
 * "Yeni", "Seç" and "Muhasebe" controls that those factories place. fisleriDoldur fills GridFis
 * from a query and appends each row's HRK_NO and TIP to m_nolar and m_tipler. As a result, row r
 * of the grid is entry r of both lists. hrkNo relies on that alignment.
 */
#include "accounts/bank/BelgeListesi.h"
#include "util/GunSiniri.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/ui/ListeModeli.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "controls/TarihEdit.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "controls/Arayuz.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

BelgeListesi::BelgeListesi(SessionContext& ctx, int mode, const char* ad, const QString& baslik,
                           QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    setObjectName(QString::fromLatin1(ad));
    setWindowTitle(baslik);
}

void BelgeListesi::kur(const std::function<QWidget*()>& filtre, const QStringList& fisBasliklari,
                       const QStringList& satirBasliklari, const QList<AramaAlani>& arama,
                       const std::function<QLayout*()>& dugmeler, QPushButton* const& duzenle)
{
    // Top to bottom: the filter, the search fields, the splitter (the only part given stretch),
    // the count and the command row.
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(filtre());
    auto* bol = new QSplitter(Qt::Vertical, this);
    GridFis = BankaTablosu(bol, "GridFis", fisBasliklari);
    GridSatir = BankaTablosu(bol, "GridSatir", satirBasliklari);
    // Sorting hands over the rows' old order, and both lists are reordered by it, so m_nolar[r]
    // still belongs to grid row r after a sort.
    SiralanabilirYap(GridFis, [this](const QList<int>& eskiSira) {
        SirayaKoy(m_nolar, eskiSira);
        SirayaKoy(m_tipler, eskiSira);
    });
    SiralamaYok(GridSatir, QStringLiteral("a document's lines keep the order they were entered in"));
    bol->addWidget(GridFis);
    bol->addWidget(GridSatir);
    lay->addWidget(AramaKutulari(this, GridFis, arama));
    lay->addWidget(bol, 1);
    LblSayi = new QLabel(this);
    LblSayi->setObjectName(QStringLiteral("LblSayi"));
    lay->addWidget(LblSayi);
    lay->addLayout(dugmeler());
    // Each change of the current document reloads its lines through the derived satirlariYukle.
    connect(GridFis, &QTableWidget::itemSelectionChanged, this, Guarded([this] { satirlariYukle(); }));
    // The caller's pointer is read when the click happens, not now, so it may be assigned after
    // kur returns but must outlive the window.
    QPushButton* const* komut = &duzenle;
    connect(GridFis, &QTableWidget::cellDoubleClicked, this, Guarded([this, komut] {
                // In pick mode a double click picks. In every other mode it clicks the edit
                // command, and only while that command is enabled.
                if (m_mode == 1)
                    BtnSecClick();
                else if ((*komut)->isEnabled())
                    (*komut)->click();
            }));
    EnterIleCiftTikla(GridFis);
}

void BelgeListesi::tarihAraligi(QWidget* parent)
{
    // One loop makes both fields by writing each new editor through a pointer to the member it
    // belongs in.
    for (auto [alan, ad] : {std::pair{&EditTarih1, "EditTarih1"}, std::pair{&EditTarih2, "EditTarih2"}}) {
        auto* e = new TTarihEdit(parent);
        e->setObjectName(QLatin1String(ad));
        e->setBosOlabilir(true);
        e->temizle();
        *alan = e;
    }
}

void BelgeListesi::tarihKosullari(
    const QString& kolon, const std::function<void(const QString&, const QString&, const QVariant&)>& ekle) const
{
    // An empty field gives an invalid date and adds no condition. The start is inclusive from the
    // start of its day, and the end is strictly below GunSonuSiniri of its day, so setting only
    // the end field adds just "kolon<:T2".
    if (const QDate d = static_cast<TTarihEdit*>(EditTarih1)->tarih(); d.isValid())
        ekle(kolon + QStringLiteral(">=:T1"), QStringLiteral("T1"), d.startOfDay());
    if (const QDate d = static_cast<TTarihEdit*>(EditTarih2)->tarih(); d.isValid())
        ekle(kolon + QStringLiteral("<:T2"), QStringLiteral("T2"), GunSonuSiniri(d));
}

void BelgeListesi::siralamaKur(QWidget* parent, const QStringList& siralar)
{
    CbSiralama = new QComboBox(parent);
    CbSiralama->setObjectName(QStringLiteral("CbSiralama"));
    CbSiralama->addItems(siralar);
    // Refilling passes the current document number, so the same document stays selected when it is
    // still listed.
    connect(CbSiralama, &QComboBox::currentIndexChanged, this, Guarded([this] { listeyiAc(hrkNo()); }));
}

QPushButton* BelgeListesi::yeniDugmesi(const QString& baslik, const QList<QPair<QString, QString>>& tipler, bool hak)
{
    BtnYeni = KomutDugmesi(this, "BtnYeni", baslik);
    MenuYeni = new QMenu(BtnYeni);
    MenuYeni->setObjectName(QStringLiteral("MenuYeni"));
    for (const auto& [metin, tip] : tipler) {
        QAction* a = MenuYeni->addAction(metin);
        a->setObjectName(QStringLiteral("Yeni") + tip);
        // The kind letter is captured by value for each action.
        connect(a, &QAction::triggered, this, Guarded([this, t = tip] { YeniClick(t); }));
    }
    BtnYeni->setMenu(MenuYeni);
    BtnYeni->setEnabled(hak);
    return BtnYeni;
}

QPushButton* BelgeListesi::muhasebeDugmesi(const QString& tablo)
{
    BtnMuhasebe = KomutDugmesi(this, "BtnMuhasebe", QStringLiteral("Muhasebe"));
    BtnMuhasebe->setEnabled(MuhasebeAcilabilir(m_ctx));
    connect(BtnMuhasebe, &QPushButton::clicked, this, Guarded([this, tablo] {
                // hrkNo is read at click time, so the voucher looked up is the one for the row
                // current then.
                BelgeninMuhasebeFisiniAc(m_ctx, m_db, this,
                                         QStringLiteral("SELECT FIS_NO FROM ") + tablo + QStringLiteral(" WHERE HRK_NO=:N"),
                                         hrkNo());
            }));
    return BtnMuhasebe;
}

QPushButton* BelgeListesi::secDugmesi(const QString& baslik)
{
    BtnSec = KomutDugmesi(this, "BtnSec", baslik);
    BtnSec->setVisible(m_mode == 1);
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &BelgeListesi::BtnSecClick));
    return BtnSec;
}

void BelgeListesi::fisleriDoldur(Query& q, double konum, const std::function<void(int, const Query&)>& satir)
{
    // Both lists are rebuilt together with the grid so that their indexes match its rows.
    m_nolar.clear();
    m_tipler.clear();
    // Selection signals stay blocked while rows are added, so satirlariYukle runs once at the end
    // instead of once per selected row.
    const QSignalBlocker bl(GridFis);
    // The list comes in the order chosen in the filter.
    SiralamayiBirak(GridFis);
    GridFis->setRowCount(0);
    int secili = -1;
    while (q.next()) {
        const int r = GridFis->rowCount();
        GridFis->insertRow(r);
        const double no = q.num(QStringLiteral("HRK_NO"));
        m_nolar << no;
        m_tipler << q.str(QStringLiteral("TIP"));
        satir(r, q);
        // An exact match only. With the default konum 0, no row matches unless some HRK_NO is 0,
        // so the first row is chosen.
        if (no == konum)
            secili = r;
    }
    // An empty result selects nothing, and hrkNo then returns 0.
    if (secili < 0 && !m_nolar.isEmpty())
        secili = 0;
    if (secili >= 0)
        GridFis->selectRow(secili);
    KolonlariAyarla(GridFis);
    LblSayi->setText(QStringLiteral("Listedeki Kayıt Sayısı: ") + FormatMoney(m_nolar.size(), QStringLiteral("#,#")));
    // Called directly because the blocked signal did not fire.
    satirlariYukle();
}

double BelgeListesi::hrkNo() const
{
    const int r = GridFis->currentRow();
    // 0 stands for no current document, including a current row beyond the list.
    return r >= 0 && r < m_nolar.size() ? m_nolar[r] : 0;
}

int BelgeListesi::satirSayisi() const
{
    return int(m_nolar.size());
}

void BelgeListesi::BtnSecClick()
{
    // Numbers of 0 or below pick nothing, and secim keeps its previous value.
    if (hrkNo() <= 0)
        return;
    secim = hrkNo();
    accept();
}

} // namespace tornaly::accounts
