/*
 * Shows the CARI accounts in a grid where the user can search, limit by group or dealer, pick one
 * account, and open card, movement, closing and report windows for the current row. The
 * constructor builds the search row, grid, totals panel and buttons, then wires the commands and
 * applies the user's rights. The grid stays empty until listeyiAc runs, which happens after a
 * search, a group change on an open list, or CariSecKayit. TableBrSql holds the query as lines
 * that the search, dealer and group methods each rewrite. CariSec and CariSecKayit run the dialog
 * modally and return the pick only on accept.
 */
#include "accounts/cards/BrCari.h"
#include "accounts/ui/BantliBaslik.h"
#include "controls/Siralama.h"
#include "accounts/closing/HizliBorcKapa.h"
#include "controls/Arayuz.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"

#include "accounts/cards/CariKart.h"
#include "accounts/cards/CariSakla.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "accounts/statements/carihrk.h"
#include "browse/BrowseRules.h"
#include "context/User.h"
#include "db/DbError.h"
#include "export/TableExport.h"
#include "history/ChLogBr.h"
#include "accounts/ledger/AyCari.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "settings/GridLayout.h"
#include <QAction>
#include "messages/Messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::accounts {

// BtnSecClick writes this just before accepting. Any other close leaves the previous pick's
// balance in place, which is 0 before the first pick.
double SecilenCariBakiye = 0;

namespace {

QLineEdit* aramaKutusu(QWidget* parent, const char* ad)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    return e;
}

} // namespace

TFormCariBr::TFormCariBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1)
{
    setObjectName(QStringLiteral("FormCariBr"));
    setWindowTitle(QStringLiteral("CARİ KAYITLARI"));
    setProperty("Tag", mode);

    TableBrSql.lines = {QStringLiteral("SELECT CARI_KOD, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD, SEMT, ILI, TEL1, TEL2, "
                                       "TEL3,  TEL4, FAKS, CARI_GRP_KOD, MUH_KOD, DOVIZ"),
                        QStringLiteral("FROM CARI WHERE 1=1"), QString(), QString(), QString(),
                        QStringLiteral("ORDER BY CARI_KOD")};

    // The order matters. haklariUygula needs the buttons and the search edit, and komutlariBagla
    // needs both the buttons and the grid. Rights are applied last so they win over any state set
    // while building.
    auto* arama = kurArama();
    kurListe();
    kurToplamlar();
    auto* dugmeler = kurDugmeler();
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(arama);
    // Stretch 1 gives the grid all the extra height when the dialog grows.
    lay->addWidget(cxGrid, 1);
    lay->addWidget(PanelToplam);
    lay->addLayout(dugmeler);
    komutlariBagla();
    haklariUygula(mode);
    resize(1100, 600);
}

// The searches by code, name and contact, and the group filter.
QGridLayout* TFormCariBr::kurArama()
{
    auto* arama = new QGridLayout;
    EditKod = aramaKutusu(this, "EditKod");
    EditAd = aramaKutusu(this, "EditAd");
    EditYetkili = aramaKutusu(this, "EditYetkili");
    EditYetkiliSoyad = aramaKutusu(this, "EditYetkiliSoyad");
    const QList<QPair<QString, QLineEdit*>> kutular = {{QStringLiteral("Aranan &Cari.Kod"), EditKod},
                                                       {QStringLiteral("Aranan &Müşteri-Firma Adı"), EditAd},
                                                       {QStringLiteral("Aranan Ye&tkili Adı"), EditYetkili},
                                                       {QStringLiteral("Aranan Yetkili Soyadı"), EditYetkiliSoyad}};
    int col = 0;
    // Each label sits above its edit in the same column, and its buddy lets the & mnemonic focus
    // that edit. The event filter sends Enter and the arrow keys to eventFilter. A user edit
    // clears m_doubleEnter, so the next Enter searches again instead of moving to the grid.
    for (const auto& [baslik, kutu] : kutular) {
        auto* l = new QLabel(baslik, this);
        l->setBuddy(kutu);
        arama->addWidget(l, 0, col);
        arama->addWidget(kutu, 1, col++);
        kutu->installEventFilter(this);
        connect(kutu, &QLineEdit::textEdited, this, Guarded([this] { m_doubleEnter = false; }));
    }
    cxGrupFiltre = new QComboBox(this);
    cxGrupFiltre->setObjectName(QStringLiteral("cxGrupFiltre"));
    // The blank first item with empty data means "no group". grupSinirla falls back to this index
    // when a letter is not in the list.
    cxGrupFiltre->addItem(QString(), QString());
    for (const CariGrubu& g : CariGruplari(m_db)) {
        cxGrupFiltre->addItem(g.GRUP_ADI, g.GRUP_KODU);
        // This map from group code to name feeds the Grup column, so the grid shows names rather
        // than codes.
        m_grupAdlari.insert(g.GRUP_KODU, g.GRUP_ADI);
    }
    arama->addWidget(new QLabel(QStringLiteral("Cari Gruba Göre Filtre"), this), 0, col);
    arama->addWidget(cxGrupFiltre, 1, col);
    connect(cxGrupFiltre, &QComboBox::activated, this, Guarded(this, &TFormCariBr::cxGrupFiltrePropertiesCloseUp));
    return arama;
}

void TFormCariBr::kurListe()
{
    TableBr = new ListeModeli(this);
    TableBr->setObjectName(QStringLiteral("TableBr"));
    TableBr->setCaptions({QStringLiteral("Cari Kod"), QStringLiteral("Müşteri-Firma Adı "), QStringLiteral("Yetkili Adı"),
                          QStringLiteral("Yetkili Soyadı"), QStringLiteral("Semt"), QStringLiteral("İl"),
                          QStringLiteral("Tel1"), QStringLiteral("Tel2"), QStringLiteral("Gsm1"), QStringLiteral("Gsm2"),
                          QStringLiteral("Faks"), QStringLiteral("Grup"), QStringLiteral("Muhasabe Kodu"),
                          QStringLiteral("Döviz")});
    TableBr->setOrderKeys({QStringLiteral("CARI_KOD")});
    // An unknown code shows as the raw code instead of a blank cell.
    TableBr->setKodBasligi(QStringLiteral("CARI_GRP_KOD"), [this](const QVariant& v) {
        return m_grupAdlari.value(v.toString(), v.toString());
    });
    cxGrid = new QTableView(this);
    cxGrid->setObjectName(QStringLiteral("cxGrid1"));
    // A banded view: the code and the name in the first band, the rest in the second.
    cxGrid->setHorizontalHeader(new BantliBaslik({{QString(), 2}, {QString(), BantliBaslik::Kalan}}, cxGrid));
    cxGrid->setModel(TableBr);
    SiralanabilirYap(cxGrid);
    cxGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid->verticalHeader()->hide();
    cxGrid->installEventFilter(this);
    // Double-click follows the same rule as Enter in eventFilter. When Seç is shown and enabled it
    // picks; otherwise it edits if editing is allowed.
    connect(cxGrid, &QTableView::doubleClicked, this, Guarded([this] {
        if (BtnSec->isVisible() && BtnSec->isEnabled())
            BtnSecClick();
        else if (BtnDuzenle->isEnabled())
            BtnDuzenleClick();
    }));
    // This must come after setModel, because setModel installs the selection model that this
    // connects to. The totals then follow every change of the current row.
    connect(cxGrid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, Guarded(this, &TFormCariBr::toplamlariGoster));
}

// The selected account's debit, credit and balance, for users who may see them.
void TFormCariBr::kurToplamlar()
{
    PanelToplam = new QWidget(this);
    PanelToplam->setObjectName(QStringLiteral("PanelToplam"));
    auto* tl = new QGridLayout(PanelToplam);
    LblBorc = new QLabel(PanelToplam);
    LblAlacak = new QLabel(PanelToplam);
    LblKalan = new QLabel(PanelToplam);
    LblKalanBaslik = new QLabel(QStringLiteral("KALAN"), PanelToplam);
    LblBorc->setObjectName(QStringLiteral("BORCT"));
    LblAlacak->setObjectName(QStringLiteral("ALAT"));
    LblKalan->setObjectName(QStringLiteral("KALAN"));
    tl->addWidget(new QLabel(QStringLiteral("BORÇLAR TOPLAMI"), PanelToplam), 0, 0);
    tl->addWidget(new QLabel(QStringLiteral("ALACAK TOPLAMI"), PanelToplam), 0, 1);
    tl->addWidget(LblKalanBaslik, 0, 2);
    tl->addWidget(LblBorc, 1, 0);
    tl->addWidget(LblAlacak, 1, 1);
    tl->addWidget(LblKalan, 1, 2);
    for (QLabel* l : {LblBorc, LblAlacak, LblKalan})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The panel shows only when the user's caribakiye flag is "H". toplamlariGoster still reads
    // the totals while the panel is hidden.
    PanelToplam->setVisible(m_ctx.AktifKullanici.caribakiye == QLatin1String("H"));
}

// Two rows of commands, so the window fits the smallest screen.
QVBoxLayout* TFormCariBr::kurDugmeler()
{
    BtnSec = KomutDugmesi(this, "BtnSec", QStringLiteral("&Seç"));
    BtnYeni = KomutDugmesi(this, "BtnYeni", QStringLiteral("&Yeni"));
    BtnKopyala = KomutDugmesi(this, "BtnKopyala", QStringLiteral("Ko&pyala"));
    BtnDuzenle = KomutDugmesi(this, "BtnDuzenle", QStringLiteral("&Düzenle"));
    BtnSil = KomutDugmesi(this, "BtnSil", QStringLiteral("Si&l"));
    BtnHareketIzle = KomutDugmesi(this, "BtnHareketIzle", QStringLiteral("Cari Hareketleri İzle"));
    BtnHareketGiris = KomutDugmesi(this, "BtnHareketGiris", QStringLiteral("Cari Hareket Giriş"));
    BtnGecmis = KomutDugmesi(this, "BtnGecmis", QStringLiteral("Kayıt Geçmişi"));
    BtnBorcKapama = KomutDugmesi(this, "BtnBorcKapama", QStringLiteral("Borç Kapama"));
    BtnAylik = KomutDugmesi(this, "BtnAylik", QStringLiteral("Aylık Toplamları"));
    BtnBanka = KomutDugmesi(this, "BtnBanka", QStringLiteral("Banka İşlemleri"));
    BtnSms = KomutDugmesi(this, "BtnSms", QStringLiteral("Sms &Gönder"));
    BtnExcel = KomutDugmesi(this, "BtnExcel", QStringLiteral("Excele Aktar"));
    BtnKapat = KomutDugmesi(this, "BtnKapat", QStringLiteral("&Kapat"));
    auto* dugmeler = new QVBoxLayout;
    auto* kayitDugmeleri = new QHBoxLayout;
    auto* hesapDugmeleri = new QHBoxLayout;
    // The first row holds the record commands and the second the account commands. Kapat sits at
    // the far right after the stretch.
    for (QPushButton* b : {BtnSec, BtnYeni, BtnKopyala, BtnDuzenle, BtnSil, BtnGecmis, BtnExcel})
        kayitDugmeleri->addWidget(b);
    kayitDugmeleri->addStretch();
    for (QPushButton* b : {BtnHareketIzle, BtnHareketGiris, BtnBorcKapama, BtnAylik, BtnBanka, BtnSms})
        hesapDugmeleri->addWidget(b);
    hesapDugmeleri->addStretch();
    hesapDugmeleri->addWidget(BtnKapat);
    dugmeler->addLayout(kayitDugmeleri);
    dugmeler->addLayout(hesapDugmeleri);
    return dugmeler;
}

void TFormCariBr::komutlariBagla()
{
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnSecClick));
    connect(BtnYeni, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnYeniClick));
    connect(BtnKopyala, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnKopyalaClick));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnSilClick));
    connect(BtnHareketGiris, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnHareketGirisClick));
    connect(BtnGecmis, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnGecmisClick));
    connect(BtnBorcKapama, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnBorcKapamaClick));
    connect(BtnHareketIzle, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnHareketIzleClick));
    connect(BtnAylik, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnAylikClick));
    connect(BtnBanka, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnBankaClick));
    connect(BtnSms, &QPushButton::clicked, this, Guarded(this, &TFormCariBr::BtnSmsClick));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { GridExport(QStringLiteral("E"), cxGrid, true); }));
    // With ActionsContextMenu, a right click on the grid shows this action.
    auto* gorunum = new QAction(QStringLiteral("Görünümü Sakla"), cxGrid);
    gorunum->setObjectName(QStringLiteral("GorunumuSakla"));
    cxGrid->addAction(gorunum);
    cxGrid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(gorunum, &QAction::triggered, this, Guarded(this, &TFormCariBr::GorunumuSaklaClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
}

// The user's rights decide which commands show and work.
void TFormCariBr::haklariUygula(int mode)
{
    const QString& cari = m_ctx.AktifKullanici.cari;
    // Mode and the user's cari right together decide the picker and record buttons. Kopyala
    // follows the new-record flag because a copy creates a new card.
    const BrowseKomutlari k = BrowseKomutlariniBelirle(mode, cari);
    BtnSec->setVisible(k.secGorunur);
    BtnSec->setEnabled(k.secEtkin);
    BtnYeni->setEnabled(k.yeni);
    BtnKopyala->setEnabled(k.yeni);
    BtnDuzenle->setEnabled(k.duzenle);
    BtnSil->setEnabled(k.sil);
    BtnHareketIzle->setEnabled(m_ctx.AktifKullanici.carihrkizle == QLatin1String("O"));
    BtnHareketGiris->setEnabled(m_ctx.AktifKullanici.carihrk == QLatin1String("H")
                                && m_ctx.AktifKullanici.diger09 != QLatin1String("H"));
    BtnBorcKapama->setEnabled(m_ctx.AktifKullanici.carichodekapa == QLatin1String("H"));
    // The bank list and the SMS form open only once they are part of the program.
    BtnBanka->setEnabled(m_ctx.AktifKullanici.diger09 != QLatin1String("H") &&
                         Targets().isRegistered(QLatin1String(entry::BankaHrkSec)));
    BtnSms->setEnabled(m_ctx.AktifKullanici.diger12 == QLatin1String("E") &&
                       Targets().isRegistered(QStringLiteral("SmsFormAc")));
    // Focus goes to the code search only when the mode asks for it.
    if (k.aramaOdak)
        EditKod->setFocus();
}

void TFormCariBr::grupSinirla(const QString& harf)
{
    TableBrSql.binds.remove(QStringLiteral("GRUP"));
    TableBrSql.lines[4].clear();
    const int i = cxGrupFiltre->findData(harf);
    cxGrupFiltre->setCurrentIndex(i < 0 ? 0 : i);
    if (harf.isEmpty())
        return;
    TableBrSql.lines[4] = QStringLiteral("AND CARI_GRP_KOD=:GRUP");
    TableBrSql.binds.insert(QStringLiteral("GRUP"), harf);
}

void TFormCariBr::bayiSinirla(const QString& bayiKod)
{
    TableBrSql.binds.remove(QStringLiteral("BAYI"));
    TableBrSql.lines[3].clear();
    if (bayiKod.isEmpty())
        return;
    TableBrSql.lines[3] = QStringLiteral("AND MERKEZ_BAYI=:BAYI");
    TableBrSql.binds.insert(QStringLiteral("BAYI"), bayiKod);
}

// The current code is taken before the reload, because reopening the model loses the current row.
// After the reload the same account is selected again, or the first row if it is gone.
void TFormCariBr::listeyiAc()
{
    const QString kod = currentKod();
    TableBr->setStatement(m_db, TableBrSql.text(), TableBrSql.binds);
    TableBr->open();
    KolonlariAyarla(cxGrid);
    // The saved column layout is restored only on the first open. Later reloads then keep any
    // column changes the user made during the session.
    if (!m_gorunumYuklendi) {
        RestoreGridLayout(QStringLiteral("CariList"), cxGrid, RestoreFlags{});
        m_gorunumYuklendi = true;
    }
    if (!selectKod(kod) && TableBr->rowCount() > 0)
        cxGrid->setCurrentIndex(TableBr->index(0, 0));
    // Called directly because the reload can leave the same row index current, so
    // currentRowChanged may not fire while the data under it has changed.
    toplamlariGoster();
}

// Enter handling works in two steps. Typing "12" and pressing Enter searches and sets
// m_doubleEnter. A second Enter with nothing typed in between moves focus to the grid and returns
// false, and typing clears the flag again.
bool TFormCariBr::aramaYap(CariAramaAlani alan, const QString& text)
{
    if (m_doubleEnter) {
        m_doubleEnter = false;
        // Enter again (nothing typed since) goes to the list, where Enter picks.
        cxGrid->setFocus();
        return false;
    }
    if (text.isEmpty()) {
        if (AskYesNoCancel(QStringLiteral("Tüm kayıtları görmek istiyor musunuz?")) != MsgYes)
            return false;
        // All three search bind names are removed in both branches. A new condition that uses
        // fewer names then cannot inherit a stale value from the previous search.
        for (const QString& b : {QStringLiteral("ALT"), QStringLiteral("UST"), QStringLiteral("ARANAN")})
            TableBrSql.binds.remove(b);
        TableBrSql.lines[2].clear();
    } else {
        // The condition, its binds and its sort order all come from CariAramaKosuluOlustur for the
        // chosen field.
        const CariAramaKosulu k = CariAramaKosuluOlustur(m_db, alan, text);
        for (const QString& b : {QStringLiteral("ALT"), QStringLiteral("UST"), QStringLiteral("ARANAN")})
            TableBrSql.binds.remove(b);
        TableBrSql.lines[2] = QStringLiteral("AND ") + k.kosul;
        for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
            TableBrSql.binds.insert(it.key(), it.value());
        TableBrSql.lines[5] = QStringLiteral("ORDER BY ") + k.siralama;
    }
    listeyiAc();
    m_doubleEnter = true;
    return true;
}

QString TFormCariBr::currentKod() const
{
    // Empty until the first listeyiAc. Every handler that checks for an empty code therefore does
    // nothing before the first search.
    if (!TableBr->isOpen())
        return {};
    return TableBr->deger(cxGrid->currentIndex().row(), QStringLiteral("CARI_KOD")).toString();
}

// A linear scan over the loaded rows that stops at the first CARI_KOD match. It returns false for
// an empty code or no match and leaves the current row unchanged in that case.
bool TFormCariBr::selectKod(const QString& kod)
{
    if (kod.isEmpty())
        return false;
    for (int r = 0; r < TableBr->rowCount(); ++r) {
        if (TableBr->deger(r, QStringLiteral("CARI_KOD")).toString() == kod) {
            cxGrid->setCurrentIndex(TableBr->index(r, 0));
            return true;
        }
    }
    return false;
}

void TFormCariBr::toplamlariGoster()
{
    const QString kod = currentKod();
    // With no current account, a default-built CariToplamlari is shown and the database is not
    // read.
    const CariToplamlari t = kod.isEmpty() ? CariToplamlari{} : CariToplamlariOku(m_db, kod);
    LblBorc->setText(TutarYazi(t.BORCT));
    LblAlacak->setText(TutarYazi(t.ALAT));
    LblKalanBaslik->setText(t.kalanBasligi());
    LblKalan->setText(TutarYazi(t.kalan()));
}

void TFormCariBr::BtnSecClick()
{
    // The row is read once so every field below comes from the same grid row as the code.
    const int row = cxGrid->currentIndex().row();
    const QString kod = currentKod();
    if (kod.isEmpty())
        return;
    auto s = [&](const char* alan) { return TableBr->deger(row, QLatin1String(alan)).toString(); };
    sonuc = kod;
    // sonuc, secilen and the global balance are all set before accept, which is what CariSec and
    // CariSecKayit read after exec returns.
    secilen = TypeCariOlustur(kod, s("FIRMA_ADI"), s("TEL1"), s("FAKS"), s("MUH_KOD"), s("DOVIZ"));
    SecilenCariBakiye = CariToplamlariOku(m_db, kod).bakiye();
    accept();
}

void TFormCariBr::BtnYeniClick()
{
    // An empty code with 1 opens a blank card. A non-empty return is the saved code, so the list
    // reloads and moves to it. If the new account falls outside the current search, the reload
    // keeps the earlier row instead.
    const QString kod = CariKartAc(m_ctx, QString(), 1, this);
    if (kod.isEmpty())
        return;
    listeyiAc();
    selectKod(kod);
    cxGrid->setFocus();
}

void TFormCariBr::BtnKopyalaClick()
{
    const QString kaynak = currentKod();
    if (kaynak.isEmpty())
        return;
    if (AskYesNoCancel(QStringLiteral("Cari Kartı Kopyalamak İstiyor musunuz?")) != MsgYes)
        return;
    // The current code is passed as the source, with the same 1 as a new card.
    const QString kod = CariKartAc(m_ctx, kaynak, 1, this);
    if (!kod.isEmpty()) {
        listeyiAc();
        selectKod(kod);
    }
}

void TFormCariBr::BtnDuzenleClick()
{
    const QString kod = currentKod();
    if (kod.isEmpty())
        return;
    // 0 opens the existing card. The list reloads only when the card returns a code.
    if (!CariKartAc(m_ctx, kod, 0, this).isEmpty())
        listeyiAc();
}

void TFormCariBr::BtnSilClick()
{
    const QString kod = currentKod();
    if (kod.isEmpty())
        return;
    if (AskYesNoCancel(QStringLiteral("Kayıt Silinsin mi?")) != MsgYes)
        return;
    // The list reloads after the delete. When the row is gone, listeyiAc cannot find the old code
    // and selects the first row.
    CariSil(m_ctx, m_db, kod);
    listeyiAc();
}

void TFormCariBr::BtnHareketGirisClick()
{
    // Only one movement entry window may be open at a time.
    if (CariHrkPenceresiAcik() > 0) {
        ShowWarning(QStringLiteral("Cari Hareket Giriş Penceresi Açık!"));
        return;
    }
    const int row = cxGrid->currentIndex().row();
    CariHrkSec(m_ctx, 0, currentKod(), TableBr->deger(row, QStringLiteral("FIRMA_ADI")).toString(), this);
}

void TFormCariBr::BtnBorcKapamaClick()
{
    const QString kod = currentKod();
    if (!kod.isEmpty())
        HizliBorcKapaAc(m_ctx, kod, 0, this);
}

void TFormCariBr::BtnGecmisClick()
{
    // The table name "CARI" and the code select the history to show.
    ShowChangeLog(m_ctx, QStringLiteral("CARI"), currentKod());
}

void TFormCariBr::cxGrupFiltrePropertiesCloseUp()
{
    // The group limit applies at once only when the list is already open. Before the first search
    // it just sets the limit for that search.
    grupSinirla(cxGrupFiltre->currentData().toString());
    if (TableBr->isOpen())
        listeyiAc();
}

bool TFormCariBr::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter in the grid follows the double-click rule. The key is consumed so the dialog's
        // default button does not also fire.
        if (o == cxGrid && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            if (BtnSec->isVisible() && BtnSec->isEnabled())
                BtnSecClick();
            else if (BtnDuzenle->isEnabled())
                BtnDuzenleClick();
            return true;
        }
        auto* kutu = qobject_cast<QLineEdit*>(o);
        if (kutu) {
            if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
                // The field to search is chosen by which edit sent the key. Any edit that is not
                // one of the first three counts as the surname search.
                const CariAramaAlani alan = kutu == EditKod ? CariAramaAlani::Kod
                    : kutu == EditAd                        ? CariAramaAlani::Ad
                    : kutu == EditYetkili                   ? CariAramaAlani::YetkiliAdi
                                                            : CariAramaAlani::YetkiliSoyadi;
                Guard([&] { aramaYap(alan, kutu->text()); });
                return true;
            }
            // Up and Down in a search box move the grid's current row one step while focus stays
            // in the box. The key is consumed even at the ends: at row 0, Up gives -1 and nothing
            // moves.
            if (k->key() == Qt::Key_Down || k->key() == Qt::Key_Up) {
                const int r = cxGrid->currentIndex().row() + (k->key() == Qt::Key_Down ? 1 : -1);
                if (r >= 0 && r < TableBr->rowCount())
                    cxGrid->setCurrentIndex(TableBr->index(r, 0));
                return true;
            }
        }
    }
    // All other events and objects get the normal handling.
    return QDialog::eventFilter(o, e);
}

QString CariSec(SessionContext& ctx, int mode, QWidget* parent, const QString& aranan)
{
    // The dialog lives on the stack, so it is destroyed once the call returns.
    TFormCariBr f(ctx, mode, parent);
    if (!aranan.isEmpty())
        AramayaBasla(f.EditKod, aranan);
    // The picked code is returned only on accept; a cancel or close gives an empty string.
    return f.exec() == QDialog::Accepted ? f.sonuc : QString();
}

TypeCari CariSecKayit(SessionContext& ctx, int mode, const QString& deger, QWidget* parent)
{
    TFormCariBr f(ctx, mode, parent);
    if (!deger.isEmpty()) {
        // In mode 2 the value is a dealer code; in every other mode it is a group letter. The list
        // is opened before exec, so the limited list shows at once.
        if (mode == 2)
            f.bayiSinirla(deger);
        else
            f.grupSinirla(deger);
    }
    f.listeyiAc();
    // On cancel a default TypeCari is returned.
    return f.exec() == QDialog::Accepted ? f.secilen : TypeCari{};
}

void TFormCariBr::BtnHareketIzleClick()
{
    const QString kod = currentKod();
    // The enabled check keeps the rights rule in force when the slot is called some way other than
    // the button.
    if (kod.isEmpty() || !BtnHareketIzle->isEnabled())
        return;
    // The statement window reads the session as the rest of the program does; it changes nothing in it.
    CariHareketGoster(m_ctx, kod, this);
}

void TFormCariBr::BtnAylikClick()
{
    const QString kod = currentKod();
    if (!kod.isEmpty())
        ShowCariMonthly(m_ctx, kod, this);
}

void TFormCariBr::BtnBankaClick()
{
    // The bank list opener is looked up by name at click time. If no opener is registered, nothing
    // happens.
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::BankaHrkSec));
    if (!ac)
        return;
    OpenRequest r;
    r.target = QLatin1String(entry::BankaHrkSec);
    r.ctx = &m_ctx;
    r.owner = this;
    r.mode = 0;
    ac(r);
}

void TFormCariBr::BtnSmsClick()
{
    const QString kod = currentKod();
    // The SMS opener is looked up by name, and the request carries the current code in key.
    // Without a code or an opener, nothing happens.
    const RoutineOpener ac = Targets().routine(QStringLiteral("SmsFormAc"));
    if (kod.isEmpty() || !ac)
        return;
    OpenRequest r;
    r.target = QStringLiteral("SmsFormAc");
    r.ctx = &m_ctx;
    r.owner = this;
    r.key = kod;
    ac(r);
}

void TFormCariBr::GorunumuSaklaClick()
{
    // The layout is saved under the same "CariList" key that listeyiAc restores on the first open.
    SaveGridLayout(QStringLiteral("CariList"), cxGrid);
}

} // namespace tornaly::accounts
