/*
 * Builds the bank records dialog: a searchable bank list above tabs for the current bank's
 * accounts, the account's nine ledger codes and commission, and its per-currency totals, with a
 * three-row totals grid under the banks. Both editable grids run through an Izgara record that
 * pairs the table with its row editor (m_bankaSatiri or m_hesapSatiri) and with the field name
 * behind each column. Typing in a cell opens that editor, and leaving the row, the grid or the
 * dialog stores it through satirKaydet. Each reload rebuilds a grid from m_bankalar or m_hesaplar,
 * adds the unsaved new row last and puts back the header sort and the cursor by key. Data flows
 * bankalariYukle, then hesaplariYukle, then toplamlariYukle; in mode 1 the dialog is a picker that
 * returns the chosen account in secim.
 */
#include "accounts/bank/BrBanka.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/bank/Bnhrk.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "controls/FormKomutlari.h"
#include "controls/Siralama.h"
#include "currency/DovizKodlari.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/MuhasebeHesapSec.h"
#include "controls/Arayuz.h"

#include "accounts/ui/HucreSecimi.h"
#include "browse/DuzenlemeModeli.h"
#include "context/Rights.h"
#include "controls/KolonUzunlugu.h"

#include <algorithm>

#include <QAbstractButton>
#include <QApplication>
#include <QFormLayout>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <tuple>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::accounts {

namespace {

// Whether `w` stands in `kap` (its cell editors and their pick lists too).
bool icinde(const QWidget* kap, const QWidget* w)
{
    // Walks up the parent chain starting at w itself, so w equal to kap counts as inside; a null
    // w, or a chain that never meets kap, gives false.
    for (; w; w = w->parentWidget())
        if (w == kap)
            return true;
    return false;
}

} // namespace

// Builds the three areas, ties each grid to its row editor and then reads the banks; mode 1 opens
// it as a picker with the Seç button shown and double click or Enter choosing.
TFormBankaBr::TFormBankaBr(SessionContext& ctx, int mode, const QString& tipUyumu, const QString& tipDoviz,
                           QWidget* parent)
    : DuzenlemeDiyalogu(parent), TipUYUMU(tipUyumu), TipDOVIZ(tipDoviz), m_ctx(ctx), m_db(ctx.Database1),
      m_mode(mode), m_bankaDuzenleyici(ctx.Database1), m_hesapDuzenleyici(ctx, ctx.Database1)
{
    setObjectName(QStringLiteral("FormBankaBr"));
    setWindowTitle(QStringLiteral("BANKA KAYITLARI"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurArama());
    auto* bol = new QSplitter(Qt::Vertical, this);
    bol->addWidget(kurBankalar());
    bol->addWidget(kurHesaplar());
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    // Ctrl+Delete deletes in the list that has the focus.
    TusDugmeyeBasar(GridBanka, QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnBankaSil);
    TusDugmeyeBasar(GridHesap, QKeySequence(Qt::CTRL | Qt::Key_Delete), BtnHesapSil);
    // alanlar maps each column index to its row-editor field, and the last flag marks the bank
    // grid, which kayitliSatirSayisi and satirAnahtari read to choose m_bankalar or m_hesaplar.
    m_bankaIzgara = {GridBanka, &m_bankaSatiri, {QStringLiteral("BANKA_KOD"), QStringLiteral("BANKA_ADI"),
                                                 QStringLiteral("BANKA_SUBE")}, true};
    // The hidden value-days column 5 gets an empty field name, so hucreleriKur never makes it
    // editable and hucreYazildi ignores it; column 1 maps to the HESAR_TURU field as it stands.
    m_hesapIzgara = {GridHesap, &m_hesapSatiri,
                     {QStringLiteral("HESAP_ADI"), QStringLiteral("HESAR_TURU"), QStringLiteral("HESAP_NO"),
                      QStringLiteral("IBAN"), QStringLiteral("DOVIZ_KODU"), QString()}, false};
    // Each typed cell takes no more than its column holds.
    for (const auto& [grid, sutun, tablo, kolon] :
         {std::tuple{GridBanka, 0, "BANKA", "BANKA_KOD"}, std::tuple{GridBanka, 1, "BANKA", "BANKA_ADI"},
          std::tuple{GridBanka, 2, "BANKA", "BANKA_SUBE"}, std::tuple{GridHesap, 0, "BANKAYR", "HESAP_ADI"},
          std::tuple{GridHesap, 2, "BANKAYR", "HESAP_NO"}, std::tuple{GridHesap, 3, "BANKAYR", "IBAN"}})
        KolonaSigdir(grid, sutun, m_db, QLatin1String(tablo), QLatin1String(kolon));
    // The type and the currency of an account are chosen from their lists.
    GridHesap->setItemDelegateForColumn(1, new HucreSecimi(
                                               [] {
                                                   // Each pair repeats the same HesapTurleri text in
                                                   // both places.
                                                   QList<QPair<QString, QString>> l;
                                                   for (const QString& t : HesapTurleri())
                                                       l.append({t, t});
                                                   return l;
                                               },
                                               GridHesap));
    // Column 4, the currency, gets its cell editor from DovizHucresi, which is given the database
    // and the session's local currency.
    DovizHucresi(GridHesap, 4, m_db, m_ctx.YerelPara);
    // g points at a member Izgara, so the pointer held by the lambdas stays valid as long as the
    // dialog does; both grids share the same handlers.
    for (Izgara* g : {&m_bankaIzgara, &m_hesapIzgara}) {
        // Each user edit of a cell reaches hucreYazildi; currentCellChanged hands satiraGecildi
        // both the new and the previous row.
        connect(g->grid, &QTableWidget::itemChanged, this, Guarded([this, g](QTableWidgetItem* it) { hucreYazildi(*g, it); }));
        connect(g->grid, &QTableWidget::currentCellChanged, this,
                Guarded([this, g](int r, int, int eski, int) { satiraGecildi(*g, r, eski); }));
        // The dialog sees the grids' key presses so that Insert adds a row there (see
        // eventFilter).
        g->grid->installEventFilter(this);
    }
    // Focus moves anywhere in the application are checked, so that leaving a grid for another part
    // of this dialog stores its open row.
    connect(qApp, &QApplication::focusChanged, this, Guarded([this](QWidget* eski, QWidget* yeni) {
                odakDegisti(eski, yeni);
            }));
    // Every column is at least as wide as its header (with its sort mark).
    for (QTableWidget* g : {GridBanka, GridHesap, GridBankaToplam, GridDovizToplam}) {
        // A section that is already wider than its header's hint keeps its width.
        QHeaderView* h = g->horizontalHeader();
        for (int c = 0; c < g->columnCount(); ++c)
            h->resizeSection(c, std::max(h->sectionSize(c), h->sectionSizeHint(c)));
    }
    // The first load cascades into the first bank's accounts and then their totals.
    bankalariYukle();
    resize(1000, 640);
}

// Builds the search row: two fields that move the bank cursor as the user types; no row is ever
// filtered out.
QWidget* TFormBankaBr::kurArama()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    EditArananKod = new QLineEdit(w);
    EditArananKod->setObjectName(QStringLiteral("EditArananKod"));
    EditArananAd = new QLineEdit(w);
    EditArananAd->setObjectName(QStringLiteral("EditArananAd"));
    // The captions' shortcuts move into their fields.
    auto* kodEtiket = new QLabel(QStringLiteral("Aranan K&od"), w);
    kodEtiket->setBuddy(EditArananKod);
    auto* adEtiket = new QLabel(QStringLiteral("Aranan &Banka Adı"), w);
    adEtiket->setBuddy(EditArananAd);
    l->addWidget(kodEtiket);
    l->addWidget(EditArananKod);
    l->addWidget(adEtiket);
    l->addWidget(EditArananAd);
    // In the picker Enter picks from either field, as anywhere on the form.
    for (QLineEdit* e : {EditArananKod, EditArananAd})
        connect(e, &QLineEdit::returnPressed, this, Guarded([this] {
                    // Only the picker reacts to Enter here; in other modes Enter in a search field
                    // does nothing.
                    if (m_mode == 1)
                        BtnSecClick();
                }));
    // The nearest code at or after the typed text; the first name that begins with it.
    connect(EditArananKod, &QLineEdit::textEdited, this, Guarded([this](const QString& t) {
                // Plain QString ordering in the current row order: with the list sorted by code
                // this is the nearest code, e.g. typing 05 over 01, 04, 07 selects 07; if no code
                // is that large the cursor stays.
                for (int r = 0; r < m_bankalar.size(); ++r)
                    if (m_bankalar[r].BANKA_KOD >= t) {
                        GridBanka->selectRow(r);
                        return;
                    }
            }));
    connect(EditArananAd, &QLineEdit::textEdited, this, Guarded([this](const QString& t) {
                // The typed text and every name go through the same upper-casing, so the match
                // ignores case; an empty text matches the first row.
                const QString aranan = Dialect::turkishUpper(t);
                for (int r = 0; r < m_bankalar.size(); ++r)
                    if (Dialect::turkishUpper(m_bankalar[r].BANKA_ADI).startsWith(aranan)) {
                        GridBanka->selectRow(r);
                        return;
                    }
            }));
    return w;
}

// Builds the bank grid and, under it, the fixed three-row totals grid; every selection change on
// the banks reloads the accounts.
QWidget* TFormBankaBr::kurBankalar()
{
    auto* w = new QWidget(this);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    GridBanka = BankaTablosu(w, "GridBanka", {QStringLiteral("Banka Kodu"), QStringLiteral("Banka adı"),
                                              QStringLiteral("Banka Şubesi")});
    GridBankaToplam = BankaTablosu(w, "GridBankaToplam",
                                   {QString(), QStringLiteral("Toplam Borç"), QStringLiteral("Toplam Alacak"),
                                    QStringLiteral("Bakiye"), QStringLiteral("Toplam Borç $"),
                                    QStringLiteral("Toplam Alacak $"), QStringLiteral("Bakiye $")});
    // Caps the totals grid so the bank list keeps most of the space.
    GridBankaToplam->setMaximumHeight(120);
    // The banks and the accounts stand in the order of the lists the window reads them by.
    SiralanabilirYap(GridBanka, [this](const QList<int>& eskiSira) { siralandi(m_bankaIzgara, eskiSira); });
    SiralamaYok(GridBankaToplam, QStringLiteral("three fixed rows of totals: the bank, the account, the general balance"));
    l->addWidget(GridBanka, 1);
    l->addWidget(GridBankaToplam);
    // The reload may first store, or refuse to leave, an account row typed under the previous
    // bank.
    connect(GridBanka, &QTableWidget::itemSelectionChanged, this, Guarded([this] { hesaplariYukle(); }));
    // Opened to pick, a double click or Enter on a bank or on its totals picks
    // the current account.
    for (QTableWidget* g : {GridBanka, GridBankaToplam}) {
        connect(g, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                    if (m_mode == 1)
                        BtnSecClick();
                }));
        EnterIleCiftTikla(g);
    }
    return w;
}

QWidget* TFormBankaBr::kurHesaplar()
{
    // Builds the three tabs for the current account: the account grid, its ledger codes with the
    // commission, and its per-currency totals.
    Sayfalar = new QTabWidget(this);
    Sayfalar->setObjectName(QStringLiteral("Sayfalar"));
    GridHesap = BankaTablosu(Sayfalar, "GridHesap",
                             {QStringLiteral("Hesap Adı"), QStringLiteral("Hesap Türü"), QStringLiteral("Hesap No"),
                              QStringLiteral("IBAN"), QStringLiteral("Döviz"), QStringLiteral("Valör")});
    // The value days are kept but never shown.
    GridHesap->setColumnHidden(5, true);
    SiralanabilirYap(GridHesap, [this](const QList<int>& eskiSira) { siralandi(m_hesapIzgara, eskiSira); });
    Sayfalar->addTab(GridHesap, QStringLiteral("Bankanın Hesapları"));
    auto* kodlar = new QWidget(Sayfalar);
    auto* form = new QFormLayout(kodlar);
    const QStringList basliklar = {
        QStringLiteral("Banka Cari Hesap Muh.Kodu"), QStringLiteral("Tahsil Senetleri Muh.kodu"),
        QStringLiteral("Kesilen Çekler Muh.Kodu"),   QStringLiteral("Takas Çekleri Muh.Kodu"),
        QStringLiteral("Teminat Senetleri Muh.Kodu"), QStringLiteral("Senet Karşılığı Kredi MuhKodu"),
        QStringLiteral("Teminat Çekleri Muh.Kodu"),  QStringLiteral("Çek Karşılığı Kredi Muh.Kodu"),
        QStringLiteral("Masraf Hesabı Muh.Kodu")};
    // The index i ties together the caption, the column named by BankaMuhKodKolonlari and the
    // value filled in at the same index in toplamlariYukle.
    for (int i = 0; i < 9; ++i) {
        MuhKodlari[i] = new QLineEdit(kodlar);
        MuhKodlari[i]->setObjectName(BankaMuhKodKolonlari().at(i));
        MuhKodlari[i]->setMaxLength(30);
        // A code comes from the chart through its "Seç" button, never typed.
        MuhKodlari[i]->setReadOnly(true);
        auto* sec = KomutDugmesi(kodlar, "BtnMuhKodSec", QStringLiteral("Seç"));
        sec->setObjectName(QStringLiteral("BtnSec_") + BankaMuhKodKolonlari().at(i));
        // Enabled only if a chart picker exists and the user may change; this is decided once
        // here, not again per account.
        sec->setEnabled(MuhasebeHesapSecVar() && RightChanges(m_ctx.AktifKullanici.diger09));
        // i is captured by value, so each button picks for its own column.
        connect(sec, &QPushButton::clicked, this, Guarded([this, i] { muhKoduSec(i); }));
        auto* satir = new QHBoxLayout;
        satir->addWidget(MuhKodlari[i], 1);
        satir->addWidget(sec);
        form->addRow(basliklar.at(i), satir);
    }
    // The commission is typed here: typing puts the account row into edit, Enter stores it.
    EditKomisyon = new QLineEdit(kodlar);
    EditKomisyon->setObjectName(QStringLiteral("KOMISYON"));
    EditKomisyon->setAlignment(Qt::AlignRight);
    auto* komisyonEtiketi = new QLabel(QStringLiteral("Kredi Kartı Ko&misyonu%"), kodlar);
    komisyonEtiketi->setBuddy(EditKomisyon);
    form->addRow(komisyonEtiketi, EditKomisyon);
    // textEdited fires only on the user's typing, not on setText from toplamlariYukle, so filling
    // the field never opens the row.
    connect(EditKomisyon, &QLineEdit::textEdited, this, Guarded(this, &TFormBankaBr::komisyonYazildi));
    // Storing with the current account number as target keeps the cursor on the same account after
    // the reload.
    connect(EditKomisyon, &QLineEdit::returnPressed, this, Guarded([this] { satirKaydet(m_hesapIzgara, hesapNo()); }));
    Sayfalar->addTab(kodlar, QStringLiteral("Hesabın Muhasebe Kodları"));
    GridDovizToplam = BankaTablosu(Sayfalar, "GridDovizToplam",
                                   {QStringLiteral("Döviz"), QStringLiteral("Toplam Borç Dvz"),
                                    QStringLiteral("Toplam Alacak Dvz"), QStringLiteral("Bakiye")});
    // Sortable without a callback: these rows have no list behind them that must follow the order.
    SiralanabilirYap(GridDovizToplam);
    GridDovizToplam->setToolTip(QStringLiteral("Hesabın Döviz Cinsine Göre Toplamları"));
    Sayfalar->addTab(GridDovizToplam, QStringLiteral("Hesabın Döviz Bazında Bakiyeleri"));
    // Moving to another account refreshes the totals, ledger codes and commission.
    connect(GridHesap, &QTableWidget::itemSelectionChanged, this, Guarded([this] { toplamlariYukle(); }));
    connect(GridHesap, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
            }));
    EnterIleCiftTikla(GridHesap);
    return Sayfalar;
}

// Lays out the command buttons from one table: each entry names the member pointer, object name,
// caption, right rule and click handler, all handed to KomutlariKur with the active user.
QLayout* TFormBankaBr::kurDugmeler()
{
    auto* l = new QHBoxLayout;
    using F = TFormBankaBr;
    const RightField hak = &t_user::diger09;
    const FormKomutu<F> komutlar[] = {
        {&F::BtnBankaEkle, "BtnBankaEkle", "Banka Ekle", {}, RightRule::adds(hak), &F::BtnBankaEkleClick},
        {&F::BtnBankaSil, "BtnBankaSil", "Banka Sil", {}, RightRule::deletes(hak), &F::BtnBankaSilClick},
        {&F::BtnHesapSil, "BtnHesapSil", "Hesap Sil", {}, RightRule::deletes(hak), &F::BtnHesapSilClick},
        {&F::BtnHesapHareketleri, "BtnHesapHareketleri", "Hesap &Hareketleri", {}, {}, &F::BtnHesapHareketleriClick},
        {&F::BtnAylikRapor, "BtnAylikRapor", "&Aylık Rapor", {}, {}, &F::BtnAylikRaporClick},
        {&F::BtnSec, "BtnSec", "Hesap No &Seç", {}, {}, &F::BtnSecClick},
    };
    KomutlariKur(this, m_ctx.AktifKullanici, komutlar, l);
    // The Seç button exists only in picker mode.
    BtnSec->setEnabled(m_mode == 1);
    BtnSec->setVisible(m_mode == 1);
    l->addStretch();
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    l->addWidget(BtnKapat);
    return l;
}

// Reads every bank again and refills the grid with its signals blocked, so the refill fires
// neither itemChanged nor the selection reload; the cursor lands on konum's code, else row 0, and
// an open add row always takes it.
void TFormBankaBr::bankalariYukle(const QString& konum)
{
    m_bankalar = Bankalar(m_db);
    {
        const QSignalBlocker b(GridBanka);
        // The order the clerk chose by a header stays after the rows are read again.
        const int siraKolonu = GridBanka->horizontalHeader()->sortIndicatorSection();
        const Qt::SortOrder siraYonu = GridBanka->horizontalHeader()->sortIndicatorOrder();
        // Rows are written in m_bankalar order; the header order saved above is applied again by
        // SiralamayiYinele at the end.
        SiralamayiBirak(GridBanka);
        const bool yeni = m_bankaSatiri.durum() == TSatirDuzenleme::Durum::Ekleme;
        // One extra last row holds a bank being added, refilled from its editor so the typing
        // survives the reload; e.g. 4 stored banks plus an add gives 5 rows with the new one at
        // index 4.
        GridBanka->setRowCount(int(m_bankalar.size()) + (yeni ? 1 : 0));
        int secili = m_bankalar.isEmpty() ? -1 : 0;
        for (int r = 0; r < m_bankalar.size(); ++r) {
            BankaHucre(GridBanka, r, 0, m_bankalar[r].BANKA_KOD);
            BankaHucre(GridBanka, r, 1, m_bankalar[r].BANKA_ADI);
            BankaHucre(GridBanka, r, 2, m_bankalar[r].BANKA_SUBE);
            if (m_bankalar[r].BANKA_KOD == konum)
                secili = r;
        }
        if (yeni) {
            const int r = int(m_bankalar.size());
            for (int c = 0; c < 3; ++c)
                BankaHucre(GridBanka, r, c, m_bankaSatiri.deger(m_bankaIzgara.alanlar.at(c)).toString());
            secili = r;
        }
        hucreleriKur(m_bankaIzgara);
        KolonlariAyarla(GridBanka);
        if (secili >= 0)
            GridBanka->setCurrentCell(secili, qMax(0, GridBanka->currentColumn()));
        SiralamayiYinele(GridBanka, siraKolonu, siraYonu);
    }
    // The selection signal was blocked above, so the accounts are reloaded here by hand for the
    // bank now current.
    hesaplariYukle();
}

void TFormBankaBr::hesaplariYukle(const QString& konum)
{
    // Another bank's accounts: a row typed under the bank left is stored
    // first; refused, the cursor goes back to its bank with everything typed.
    if (m_hesapSatiri.acik() && m_hesapDuzenleyici.banka() != bankaKod() && !satirKaydet(m_hesapIzgara)) {
        // Setting the cell under a blocker puts the bank cursor back without starting yet another
        // reload.
        for (int r = 0; r < m_bankalar.size(); ++r)
            if (m_bankalar[r].BANKA_KOD == m_hesapDuzenleyici.banka()) {
                const QSignalBlocker b(GridBanka);
                GridBanka->setCurrentCell(r, qMax(0, GridBanka->currentColumn()));
            }
        GridHesap->setFocus();
        return;
    }
    // The account editor now belongs to the current bank; the check above compares against this
    // value on the next bank change.
    m_hesapDuzenleyici.setBanka(bankaKod());
    // With no current bank, e.g. an empty list or the cursor on the add row, the account grid is
    // left empty.
    m_hesaplar = bankaKod().isEmpty() ? QList<BankaHesabi>{} : BankaHesaplari(m_db, bankaKod());
    {
        const QSignalBlocker b(GridHesap);
        // The order the clerk chose by a header stays after the rows are read again.
        const int siraKolonu = GridHesap->horizontalHeader()->sortIndicatorSection();
        const Qt::SortOrder siraYonu = GridHesap->horizontalHeader()->sortIndicatorOrder();
        SiralamayiBirak(GridHesap);
        const bool yeni = m_hesapSatiri.durum() == TSatirDuzenleme::Durum::Ekleme;
        GridHesap->setRowCount(int(m_hesaplar.size()) + (yeni ? 1 : 0));
        int secili = m_hesaplar.isEmpty() ? -1 : 0;
        for (int r = 0; r < m_hesaplar.size(); ++r) {
            const auto& h = m_hesaplar[r];
            BankaHucre(GridHesap, r, 0, h.HESAP_ADI);
            // The type is shown through HesapTuruMetni; hucreYazildi turns typed text back with
            // HesapTuruHarfi before writing.
            BankaHucre(GridHesap, r, 1, HesapTuruMetni(h.HESAR_TURU));
            BankaHucre(GridHesap, r, 2, h.HESAP_NO);
            BankaHucre(GridHesap, r, 3, h.IBAN);
            BankaHucre(GridHesap, r, 4, h.DOVIZ_KODU);
            BankaHucre(GridHesap, r, 5, QString::number(h.VALOR), true);
            if (h.HESAP_NO == konum)
                secili = r;
        }
        if (yeni) {
            const int r = int(m_hesaplar.size());
            BankaHucre(GridHesap, r, 0, m_hesapSatiri.deger(QStringLiteral("HESAP_ADI")).toString());
            BankaHucre(GridHesap, r, 1, HesapTuruMetni(m_hesapSatiri.deger(QStringLiteral("HESAR_TURU")).toString()));
            BankaHucre(GridHesap, r, 2, m_hesapSatiri.deger(QStringLiteral("HESAP_NO")).toString());
            BankaHucre(GridHesap, r, 3, m_hesapSatiri.deger(QStringLiteral("IBAN")).toString());
            BankaHucre(GridHesap, r, 4, m_hesapSatiri.deger(QStringLiteral("DOVIZ_KODU")).toString());
            // A new account has no value days yet.
            BankaHucre(GridHesap, r, 5, QString(), true);
            secili = r;
        }
        hucreleriKur(m_hesapIzgara);
        KolonlariAyarla(GridHesap);
        if (secili >= 0)
            GridHesap->setCurrentCell(secili, qMax(0, GridHesap->currentColumn()));
        SiralamayiYinele(GridHesap, siraKolonu, siraYonu);
    }
    // The totals follow whichever account is now current.
    toplamlariYukle();
}

// Counts stored rows only; an add row, when one is open, stands at exactly this index.
int TFormBankaBr::kayitliSatirSayisi(const Izgara& g) const
{
    return int(g.banka ? m_bankalar.size() : m_hesaplar.size());
}

// Out of range, which includes -1 and the add row, gives an empty key that callers read as no
// stored row.
QString TFormBankaBr::satirAnahtari(const Izgara& g, int row) const
{
    if (row < 0 || row >= kayitliSatirSayisi(g))
        return {};
    return g.banka ? m_bankalar[row].BANKA_KOD : m_hesaplar[row].HESAP_NO;
}

void TFormBankaBr::yenidenYukle(Izgara& g, const QString& konum)
{
    if (g.banka)
        bankalariYukle(konum);
    else
        hesaplariYukle(konum);
}

// Finds the grid row the open editor is on: an add row is always the last; a changed row is found
// by its key in the current order; -1 when nothing is open or the key is no longer listed.
int TFormBankaBr::duzenlenenSatir(const Izgara& g) const
{
    switch (g.satir->durum()) {
    case TSatirDuzenleme::Durum::Ekleme:
        return kayitliSatirSayisi(g);
    case TSatirDuzenleme::Durum::Degistirme:
        for (int r = 0; r < kayitliSatirSayisi(g); ++r)
            if (satirAnahtari(g, r) == g.satir->anahtar().toString())
                return r;
        return -1;
    case TSatirDuzenleme::Durum::Yok:
        break;
    }
    return -1;
}

void TFormBankaBr::hucreleriKur(Izgara& g)
{
    const QSignalBlocker b(g.grid);
    const auto& hak = m_ctx.AktifKullanici.diger09;
    const int yeniSatir = g.satir->durum() == TSatirDuzenleme::Durum::Ekleme ? kayitliSatirSayisi(g) : -1;
    // Editing starts only from a key press, never a double click, which the picker uses to choose.
    g.grid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    for (int r = 0; r < g.grid->rowCount(); ++r)
        for (int c = 0; c < g.alanlar.size(); ++c) {
            QTableWidgetItem* it = g.grid->item(r, c);
            if (!it)
                continue;
            const bool yeni = r == yeniSatir;
            // What the clerk's right lets him add or change; the rest only shows.
            const bool izin = !g.alanlar.at(c).isEmpty() && (yeni ? RightAdds(hak) : RightChanges(hak)) &&
                              g.satir->alanIzni(g.alanlar.at(c), yeni);
            it->setFlags(izin ? it->flags() | Qt::ItemIsEditable : it->flags() & ~Qt::ItemIsEditable);
        }
}

// Handles a cell the user changed: opens the row editor on that row if needed, trims the text and
// writes the single field; a refused write reloads the grid so the cell shows the stored value
// again.
void TFormBankaBr::hucreYazildi(Izgara& g, QTableWidgetItem* it)
{
    const int row = it->row();
    const QString alan = g.alanlar.value(it->column());
    if (alan.isEmpty())
        return;
    // Reloads around the row being edited or, when none is open, the row typed in.
    const auto geriAl = [&] { yenidenYukle(g, satirAnahtari(g, duzenlenenSatir(g) >= 0 ? duzenlenenSatir(g) : row)); };
    if (!g.satir->acik() || duzenlenenSatir(g) != row) {
        // Another row still holds what is not stored: it is stored first.
        if (g.satir->acik() && !satirKaydet(g, satirAnahtari(g, row)))
            return;
        // A row with no stored record behind it (empty key) opens nothing.
        const QString anahtar = satirAnahtari(g, row);
        if (anahtar.isEmpty())
            return;
        // If the row may not be opened for change, the grid is read again around its key, which
        // undoes the typed cell.
        if (!Guard([&] { g.satir->degistir(anahtar); })) {
            yenidenYukle(g, anahtar);
            return;
        }
    }
    // The row's texts are stored without the spaces around them: the cell
    // shows them so at once, not only once the row is read again.
    QString metin = it->text().trimmed();
    if (metin != it->text()) {
        const QSignalBlocker b(g.grid);
        it->setText(metin);
    }
    // The type column shows text but is written in its letter form.
    if (alan == QLatin1String("HESAR_TURU"))
        metin = HesapTuruHarfi(metin);
    // A refused value is undone by reading the grid again.
    if (!g.satir->yaz(alan, metin))
        geriAl();
}

// eskiSira gives, for each shown row, the index it held before the sort. The add row (index n) is
// taken from wherever the sort put it and set back last, e.g. 3 stored banks with the add row
// sorted to the top: [3,2,0,1] becomes [2,0,1] and the add row moves from row 0 to row 3; the list
// is then reordered to match.
void TFormBankaBr::siralandi(Izgara& g, QList<int> eskiSira)
{
    // A new row, not stored yet, stands below the stored ones whatever the
    // order, so that every other row keeps answering for what it shows.
    const int n = kayitliSatirSayisi(g);
    if (const int yeri = int(eskiSira.indexOf(n)); yeri >= 0) {
        eskiSira.removeAt(yeri);
        const QSignalBlocker b(g.grid);
        // If the cursor was on the add row it follows it to its new place.
        const bool uzerinde = g.grid->currentRow() == yeri;
        const int kolon = qMax(0, g.grid->currentColumn());
        QList<QTableWidgetItem*> hucreler;
        for (int c = 0; c < g.grid->columnCount(); ++c)
            hucreler << g.grid->takeItem(yeri, c);
        g.grid->removeRow(yeri);
        g.grid->insertRow(n);
        for (int c = 0; c < hucreler.size(); ++c)
            g.grid->setItem(n, c, hucreler.at(c));
        if (uzerinde)
            g.grid->setCurrentCell(n, kolon);
    }
    if (g.banka)
        SirayaKoy(m_bankalar, eskiSira);
    else
        SirayaKoy(m_hesaplar, eskiSira);
}

// Drops the open edit and reads the grid again, aiming at the current row's key.
void TFormBankaBr::satirBirak(Izgara& g)
{
    const QString konum = satirAnahtari(g, g.grid->currentRow());
    g.satir->vazgec();
    yenidenYukle(g, konum);
}

// Stores the open row of g and reloads around sonra, or around the stored row's key when sonra is
// empty; false only when storing failed or another store is running, which callers read as stay
// here.
bool TFormBankaBr::satirKaydet(Izgara& g, const QString& sonra)
{
    if (!g.satir->acik())
        return true;
    if (!g.satir->degisti()) {
        // A row opened and left as it was goes without a word.
        g.satir->vazgec();
        yenidenYukle(g, sonra.isEmpty() ? satirAnahtari(g, g.grid->currentRow()) : sonra);
        return true;
    }
    // Signals raised while kaydet runs can call back here; they answer false instead of storing
    // twice.
    if (m_kaydediliyor)
        return false;
    // The flag is restored on every way out of this method.
    const QScopedValueRollback<bool> kaydediliyor(m_kaydediliyor, true);
    QVariant anahtar;
    if (!Guard([&] { anahtar = g.satir->kaydet(); })) {
        // Said; the row keeps what was typed and the cursor goes back to it.
        const int r = duzenlenenSatir(g);
        if (r >= 0 && r != g.grid->currentRow()) {
            const QSignalBlocker b(g.grid);
            g.grid->setCurrentCell(r, qMax(0, g.grid->currentColumn()));
        }
        return false;
    }
    // For a new row the key comes from kaydet's return, so the cursor lands on the row just
    // stored.
    yenidenYukle(g, sonra.isEmpty() ? anahtar.toString() : sonra);
    return true;
}

// Accounts first, then banks; the first refusal stops it, so no command runs while typing is left
// unsaved.
bool TFormBankaBr::satirlariKaydet()
{
    for (Izgara* g : {&m_hesapIzgara, &m_bankaIzgara}) {
        if (!satirKaydet(*g, satirAnahtari(*g, g->grid->currentRow())))
            return false;
    }
    return true;
}

// Acts only when the cursor leaves the row being edited; moves within that row, or between other
// rows, do nothing.
void TFormBankaBr::satiraGecildi(Izgara& g, int yeni, int eski)
{
    if (yeni == eski || !g.satir->acik() || eski != duzenlenenSatir(g))
        return;
    const QString hedef = satirAnahtari(g, yeni);
    // Stored once the cursor has moved, never inside the move.
    QMetaObject::invokeMethod(this, Guarded([this, &g, hedef] { satirKaydet(g, hedef); }), Qt::QueuedConnection);
}

void TFormBankaBr::odakDegisti(QWidget* eski, QWidget* yeni)
{
    // Leaving a grid stores its row; a button's own command decides for itself.
    if (!yeni || qobject_cast<QAbstractButton*>(yeni) || m_kaydediliyor)
        return;
    // Only a move out of a grid to another widget of this dialog counts; focus going to another
    // window, or to a button, leaves the row open.
    for (Izgara* g : {&m_bankaIzgara, &m_hesapIzgara})
        if (g->satir->acik() && icinde(g->grid, eski) && !icinde(g->grid, yeni) && icinde(this, yeni))
            QMetaObject::invokeMethod(this, Guarded([this, g] {
                                          // Checked again once the queue runs: if focus came back
                                          // into the grid meanwhile, e.g. from a cell editor
                                          // closing, nothing is stored.
                                          if (!icinde(g->grid, QApplication::focusWidget()))
                                              satirKaydet(*g, satirAnahtari(*g, g->grid->currentRow()));
                                      }),
                                      Qt::QueuedConnection);
}

// Typing a commission opens the current account row for change, storing another open row first,
// and writes KOMISYON; a blank field writes 0 and text that does not parse writes nothing.
void TFormBankaBr::komisyonYazildi(const QString& t)
{
    const int row = GridHesap->currentRow();
    // Without the change right typing is ignored, unless this very row is already open in the
    // editor.
    if (!RightChanges(m_ctx.AktifKullanici.diger09) && duzenlenenSatir(m_hesapIzgara) != row)
        return;
    if (!m_hesapSatiri.acik() || duzenlenenSatir(m_hesapIzgara) != row) {
        const QString anahtar = satirAnahtari(m_hesapIzgara, row);
        if (anahtar.isEmpty() || (m_hesapSatiri.acik() && !satirKaydet(m_hesapIzgara, anahtar)))
            return;
        m_hesapSatiri.degistir(anahtar);
    }
    double v = 0;
    if (t.trimmed().isEmpty() || ParseMoney(t, &v))
        m_hesapSatiri.yaz(QStringLiteral("KOMISYON"), v);
}

// Insert with no modifier in either grid adds a row there and is consumed; every other event goes
// to the base class.
bool TFormBankaBr::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && (o == GridBanka || o == GridHesap)) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Insert && k->modifiers() == Qt::NoModifier) {
            Guard([&] {
                if (o == GridBanka)
                    BtnBankaEkleClick();
                else
                    hesapEkle();
            });
            return true;
        }
    }
    return DuzenlemeDiyalogu::eventFilter(o, e);
}

// Asked before closing: each grid's open row, accounts first, is stored or dropped through
// SatirBirakilabilir; false keeps the dialog open.
bool TFormBankaBr::kapanisSorusu()
{
    for (Izgara* g : {&m_hesapIzgara, &m_bankaIzgara}) {
        // A cell still being typed counts as typed.
        if (QWidget* editor = QApplication::focusWidget(); editor && icinde(g->grid->viewport(), editor))
                QMetaObject::invokeMethod(g->grid, "commitData", Qt::DirectConnection, Q_ARG(QWidget*, editor));
        if (!SatirBirakilabilir(*g->satir, [&] { return satirKaydet(*g); }, [&] { satirBirak(*g); }))
            return false;
    }
    return true;
}

// Fills the three totals rows, the per-currency tab, the nine ledger codes and the commission from
// the current bank and account; with no account every figure is empty or zero.
void TFormBankaBr::toplamlariYukle()
{
    // Columns 1 to 3 take the local-currency figures and 4 to 6 the dollar ones, matching the
    // captions.
    const auto satirYaz = [this](int r, const QString& ad, const BankaToplami& t) {
        BankaHucre(GridBankaToplam, r, 0, ad);
        BankaHucre(GridBankaToplam, r, 1, FormatMoney(t.borc, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 2, FormatMoney(t.alacak, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 3, BankaBakiyeMetni(t.bakiye()), true);
        BankaHucre(GridBankaToplam, r, 4, FormatMoney(t.borcUsd, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 5, FormatMoney(t.alacakUsd, MoneyDisplayFormat()), true);
        BankaHucre(GridBankaToplam, r, 6, BankaBakiyeMetni(t.bakiyeUsd()), true);
    };
    GridBankaToplam->setRowCount(3);
    satirYaz(0, QStringLiteral("Bankanın"), bankaKod().isEmpty() ? BankaToplami{} : BankaToplamiOku(m_db, bankaKod()));
    // An out-of-range row, including the add row, means no account.
    const int r = GridHesap->currentRow();
    const BankaHesabi* h = r >= 0 && r < m_hesaplar.size() ? &m_hesaplar[r] : nullptr;
    const BankaBakiyeleri b = h ? BankaBakiyeleriOku(m_db, h->BANKA_KOD, h->HESAP_NO) : BankaBakiyeleri{};
    // The account's row is its cash balance: a customer's cheque or note
    // given to the bank stands in the account's movements from that day, but
    // counts as money only once collected. The general balance beside it
    // adds the papers still in clearing, as the statement does, so that the
    // two figures and the movements can be read against each other.
    satirYaz(1, QStringLiteral("Hesabın"), b.nakitToplam);
    satirYaz(2, QStringLiteral("Genel Hesap Toplamı"), b.genelToplam);
    GridBankaToplam->item(1, 0)->setToolTip(
        QStringLiteral("Nakit Hesap Toplamı (C.Hesap+Tahsil Olunmuşlar): tahsil edilmemiş çek ve senetler hariç"));
    GridBankaToplam->item(2, 0)->setToolTip(
        QStringLiteral("Genel Hesap Toplamı (Nakit.Hesap+Tahsil Olunmamış Takas Ç.S.leri)"));
    GridBankaToplam->setWordWrap(false);
    GridBankaToplam->resizeColumnToContents(0);
    SiralamayiBirak(GridDovizToplam);
    GridDovizToplam->setRowCount(int(b.nakit.size()));
    // The per-currency tab lists only the cash part b.nakit, one row per currency.
    for (int i = 0; i < b.nakit.size(); ++i) {
        BankaHucre(GridDovizToplam, i, 0, b.nakit[i].doviz);
        BankaHucre(GridDovizToplam, i, 1, FormatMoney(b.nakit[i].borcDvz, MoneyDisplayFormat()), true);
        BankaHucre(GridDovizToplam, i, 2, FormatMoney(b.nakit[i].alacakDvz, MoneyDisplayFormat()), true);
        // A balance that rounds to 0 cents shows ---; otherwise its size with (A) when positive
        // and (B) when negative, e.g. -12.5 shows the formatted 12.5 followed by (B), and 0.004
        // shows ---.
        const double bk = b.nakit[i].bakiyeDvz();
        BankaHucre(GridDovizToplam, i, 3,
                   qRound64(bk * 100) == 0 ? QStringLiteral("---")
                                           : FormatMoney(qAbs(bk), MoneyDisplayFormat()) +
                                                 (bk > 0 ? QStringLiteral(" (A)") : QStringLiteral(" (B)")),
                   true);
    }
    // The order here matches the captions and BankaMuhKodKolonlari in kurHesaplar.
    for (int i = 0; i < 9; ++i) {
        const QString kodlar[] = {h ? h->MUH_CHES : QString(),    h ? h->MUH_TAHSEN : QString(),
                                  h ? h->MUH_KESCEK : QString(),  h ? h->MUH_TAKCEK : QString(),
                                  h ? h->MUH_TEMSEN : QString(),  h ? h->MUH_SENKRED : QString(),
                                  h ? h->MUH_TEMCEK : QString(),  h ? h->MUH_CEKREDI : QString(),
                                  h ? h->MUH_KOMISYON : QString()};
        MuhKodlari[i]->setText(kodlar[i]);
    }
    // Left alone while the user is typing in it, so a reload caused by its own Enter does not
    // overwrite or disable it.
    if (!EditKomisyon->hasFocus()) {
        EditKomisyon->setText(h ? FormatMoney(h->KOMISYON, MoneyDisplayFormat()) : QString());
        EditKomisyon->setEnabled(h && RightChanges(m_ctx.AktifKullanici.diger09));
    }
}

// The key of the current bank row; empty for the add row or when there is no row.
QString TFormBankaBr::bankaKod() const
{
    const int r = GridBanka->currentRow();
    return r >= 0 && r < m_bankalar.size() ? m_bankalar[r].BANKA_KOD : QString();
}

QString TFormBankaBr::hesapNo() const
{
    const int r = GridHesap->currentRow();
    return r >= 0 && r < m_hesaplar.size() ? m_hesaplar[r].HESAP_NO : QString();
}

// Selecting a bank fires the selection reload of its accounts before the second loop searches
// them; if codes repeat the last match wins, and if the bank is missing the account is looked for
// under the current bank.
void TFormBankaBr::konumlan(const QString& banka, const QString& hesap)
{
    for (int r = 0; r < m_bankalar.size(); ++r)
        if (m_bankalar[r].BANKA_KOD == banka)
            GridBanka->selectRow(r);
    for (int r = 0; r < m_hesaplar.size(); ++r)
        if (m_hesaplar[r].HESAP_NO == hesap)
            GridHesap->selectRow(r);
}

// Stores any open row, starts an add on the bank editor unless one is open already, and begins
// typing the code in the last row, where the add row always stands.
void TFormBankaBr::BtnBankaEkleClick()
{
    if (!RightAdds(m_ctx.AktifKullanici.diger09) || !satirlariKaydet())
        return;
    if (m_bankaSatiri.durum() != TSatirDuzenleme::Durum::Ekleme) {
        m_bankaSatiri.ekle();
        bankalariYukle();
    }
    GridBanka->setFocus();
    GridBanka->setCurrentCell(GridBanka->rowCount() - 1, 0);
    GridBanka->editItem(GridBanka->item(GridBanka->rowCount() - 1, 0));
}

void TFormBankaBr::hesapEkle()
{
    // A bank typed and not stored yet is stored first: its accounts follow it.
    if (!RightAdds(m_ctx.AktifKullanici.diger09) || !satirlariKaydet() || bankaKod().isEmpty())
        return;
    // A second Insert while an account is being added only moves back to its row.
    if (m_hesapSatiri.durum() != TSatirDuzenleme::Durum::Ekleme) {
        m_hesapSatiri.ekle();
        hesaplariYukle();
    }
    GridHesap->setFocus();
    GridHesap->setCurrentCell(GridHesap->rowCount() - 1, 0);
    GridHesap->editItem(GridHesap->item(GridHesap->rowCount() - 1, 0));
}

void TFormBankaBr::BtnBankaSilClick()
{
    // A new bank not stored yet: its row goes.
    if (m_bankaSatiri.durum() == TSatirDuzenleme::Durum::Ekleme) {
        satirBirak(m_bankaIzgara);
        return;
    }
    // What is typed is stored first, as for every other command.
    if (!satirlariKaydet() || bankaKod().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // The current bank is deleted; afterwards an open edit is dropped and the list read again.
    BankaSil(m_db, bankaKod());
    if (m_bankaSatiri.acik())
        m_bankaSatiri.vazgec();
    bankalariYukle();
}

void TFormBankaBr::BtnHesapSilClick()
{
    if (m_hesapSatiri.durum() == TSatirDuzenleme::Durum::Ekleme) {
        satirBirak(m_hesapIzgara);
        return;
    }
    if (!satirlariKaydet() || hesapNo().isEmpty() || AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // Deletes the current account of the current bank.
    BankaHesabiSil(m_db, bankaKod(), hesapNo());
    if (m_hesapSatiri.acik())
        m_hesapSatiri.vazgec();
    hesaplariYukle();
}

void TFormBankaBr::muhKoduSec(int i)
{
    if (!satirlariKaydet())
        return;
    const QString hesap = hesapNo();
    if (hesap.isEmpty()) {
        Messages().show(MsgIcon::Warning, QStringLiteral("Lütfen Önce Bankanın Hesaplarını Tanımlayın"), MsgCancel,
                        MsgCancel, windowTitle());
        return;
    }
    // An empty code from the chart picker leaves everything as it was.
    const QString kod = MuhasebeHesapSec(m_ctx, 1, this);
    if (kod.isEmpty())
        return;
    // The picked code is stored at once, in its own column only.
    BankaHesabiMuhKoduYaz(m_ctx, m_db, bankaKod(), hesap, BankaMuhKodKolonlari().at(i), kod);
    // The reload lands on the same account so the new code shows in its field.
    hesaplariYukle(hesap);
}

// Opens the statement for the current account, reading the bank's name from the database, and
// reads the totals again once the call returns.
void TFormBankaBr::BtnHesapHareketleriClick()
{
    if (!satirlariKaydet())
        return;
    const auto b = BankaOku(m_db, bankaKod());
    if (!b || hesapNo().isEmpty())
        return;
    BankaHesapEkstre(m_ctx, b->BANKA_ADI, b->BANKA_KOD, hesapNo(), this);
    toplamlariYukle();
}

void TFormBankaBr::BtnAylikRaporClick()
{
    if (!satirlariKaydet())
        return;
    if (!bankaKod().isEmpty())
        BankaAylikTutar(m_ctx, bankaKod(), this);
}

// Picker only: stores open rows, lets BankaHesapSecKontrol judge the current account against the
// required type and currency, shows any message it gives and stays; otherwise the account's
// parameters go to secim and the dialog is accepted.
void TFormBankaBr::BtnSecClick()
{
    if (m_mode != 1 || !satirlariKaydet())
        return;
    const int r = GridHesap->currentRow();
    const BankaHesabi* h = r >= 0 && r < m_hesaplar.size() ? &m_hesaplar[r] : nullptr;
    if (const auto m = BankaHesapSecKontrol(h, TipUYUMU, TipDOVIZ)) {
        // With no account the message offers Cancel, with one it offers Ok.
        Messages().show(MsgIcon::Warning, *m, h ? MsgOk : MsgCancel, h ? MsgOk : MsgCancel, windowTitle());
        return;
    }
    secim = BankaParametresi(m_db, *h);
    accept();
}

// Runs the dialog modally; anything other than acceptance returns an empty TBankParam.
TBankParam BankaSec(SessionContext& ctx, int mode, const QString& tipUyumu, const QString& tipDoviz,
                    QWidget* parent)
{
    TFormBankaBr f(ctx, mode, tipUyumu, tipDoviz, parent);
    return f.exec() == QDialog::Accepted ? f.secim : TBankParam{};
}

// Always opens as a picker, first positioned on the given bank.
TBankParam BankaHesabiSec(SessionContext& ctx, const QString& bankaKod, QWidget* parent)
{
    TFormBankaBr f(ctx, 1, {}, {}, parent);
    f.konumlan(bankaKod);
    return f.exec() == QDialog::Accepted ? f.secim : TBankParam{};
}

} // namespace tornaly::accounts
