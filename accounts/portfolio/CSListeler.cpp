/*
 * Builds the cheque and note register and the slip browser, with the query text both use.
 * CSKayitSorgusu turns a CSKayitFiltresi into SQL and fills the bind map b, while
 * CSKayitBosOlmayanlar and CSKayitModeliHazirla set up the ListeModeli that shows it.
 * TFormCekSenBr reads its filter widgets in filtre() and reopens the model in listeyiAc. On each
 * row change it reloads the paper's movements into GridHareket, with m_aciliyor holding that
 * reload back while a list opens. TFormBordroBr fills a table from CSBordroSorgusu and keeps
 * m_nolar, the slip numbers, in row order; selecting a slip loads its lines from CSBORAYR.
 */
#include "accounts/portfolio/CSListeler.h"
#include "db/Dialect.h"
#include "util/GunSiniri.h"
#include "controls/Siralama.h"

#include "accounts/bank/BankaTablo.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/CSKart.h"
#include "accounts/portfolio/CSFormAlanlari.h"
#include "accounts/cards/BrCari.h"
#include "accounts/ui/AramaKutulari.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "controls/FormKomutlari.h"
#include "history/ChLogBr.h"
#include "controls/TarihEdit.h"
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "accounts/ui/ListeModeli.h"
#include "context/User.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "util/Utf8.h"
#include "controls/Arayuz.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QHash>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSplitter>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <memory>

namespace tornaly::accounts {

using text::S;

// Helpers of this file; named, so that sources compiled together keep them apart.
namespace csListeIc {

// Gives the first character of a value's text, or a null QChar when it is empty or null.
QChar harf(const QVariant& v)
{
    const QString s = v.toString();
    return s.isEmpty() ? QChar() : s.at(0);
}

// A day range on a date column: the whole last day is inside.
void tarihAraligi(QStringList& k, QVariantMap& b, const char* kolon, const QDate& d1, const QDate& d2, const char* ad)
{
    // Appends up to two conditions and their binds, skipping an invalid date. The upper bound is
    // strict against GunSonuSiniri(d2), so the whole of d2 falls inside; with kolon TARIH and ad
    // TR the text is (TARIH>=:TR_1) and (TARIH<:TR_2). Each call in one query needs its own ad, as
    // TR and V below, or the binds overwrite each other.
    if (d1.isValid()) {
        k << S("(%1>=:%2_1)").arg(S(kolon), S(ad));
        b.insert(S(ad) + S("_1"), d1.startOfDay());
    }
    if (d2.isValid()) {
        k << S("(%1<:%2_2)").arg(S(kolon), S(ad));
        b.insert(S(ad) + S("_2"), GunSonuSiniri(d2));
    }
}

} // namespace csListeIc
using namespace csListeIc;

QTableWidget* CSHareketTablosu(QWidget* parent)
{
    // Nine columns, in the order CSHareketleriGoster writes its cells; the user may sort them.
    QTableWidget* t = BankaTablosu(parent, "GridHareket",
                                   {S("Durumları"), S("Bordro No"), S("Bordro Türü"), S("İşlem Türü"),
                                    S("Bordro Trh"), S("İşlem Yapılan Cari Kod"), S("İşlem Yapılan Banka K."),
                                    S("Banka Hesap No"), S("Cirolandığı Cari Kod")});
    SiralanabilirYap(t);
    return t;
}

int CSHareketSirasi(const QTableWidget* t, int row)
{
    // Maps a shown row back to its index in the movement list through the number stored in column
    // 0, so a sorted grid still picks the right movement; gives -1 when there is no row or item.
    const QTableWidgetItem* i = row >= 0 ? t->item(row, 0) : nullptr;
    return i ? i->data(Qt::UserRole).toInt() : -1;
}

void CSHareketleriGoster(QTableWidget* t, const QList<CSHareket>& hareketler, QChar sahip, QChar tip,
                         CSDurumYeri yer)
{
    // SiralamayiBirak is called before the rows are cleared and rebuilt from the list.
    SiralamayiBirak(t);
    t->setRowCount(0);
    for (const CSHareket& h : hareketler) {
        const int i = t->rowCount();
        t->insertRow(i);
        int c = 0;
        BankaHucre(t, i, c++, CSDurumBasligi(h.SON_DURUMU, sahip, tip, yer));
        // Each row's first item records its list index i in Qt::UserRole, which CSHareketSirasi
        // reads back.
        t->item(i, 0)->setData(Qt::UserRole, i);
        BankaHucre(t, i, c++, QString::number(qRound64(h.BORDRONO)), true);
        BankaHucre(t, i, c++, CSBordroTuruBasligi(h.B_TUR));
        BankaHucre(t, i, c++, CSIslemGecmisBasligi(h.B_TUR, h.IS_TUR));
        BankaHucre(t, i, c++, TarihYazi(h.TARIH));
        BankaHucre(t, i, c++, h.CARIKOD);
        BankaHucre(t, i, c++, h.BANK_KOD);
        BankaHucre(t, i, c++, h.HESAP_NO);
        BankaHucre(t, i, c++, h.CIRO_CKOD);
    }
    // The first row is selected whenever any exist.
    if (t->rowCount() > 0)
        t->selectRow(0);
    KolonlariAyarla(t);
}

QString CSKayitSorgusu(const Db& db, const CSKayitFiltresi& f, QVariantMap& b)
{
    const Dialect& d = db.dialect();
    QStringList k;
    // Each filled filter adds one condition and its bind; an empty filter gives no WHERE. tur is
    // two letters, owner then type, so "MÇ" binds SAHIP M and CS_TIP Ç; any other length is
    // ignored.
    if (f.tur.size() == 2) {
        k << S("(CS_TIP=:CS_TIP) AND (SAHIP=:SAHIP)");
        b.insert(S("SAHIP"), f.tur.left(1));
        b.insert(S("CS_TIP"), f.tur.mid(1, 1));
    }
    if (!f.durum.isEmpty()) {
        k << S("(SON_DURUMU=:DURUM)");
        b.insert(S("DURUM"), f.durum);
    }
    if (!f.cariKod.isEmpty()) {
        // Account codes match by prefix with LIKE wildcards escaped, so "A_1" matches only codes
        // starting with exactly that text.
        k << S("(CARIKOD LIKE :CARIKOD ESCAPE '\\')");
        b.insert(S("CARIKOD"), Dialect::escapeLike(f.cariKod) + S("%"));
    }
    if (!f.bankaAdi.isEmpty()) {
        // The bank name is a case-insensitive prefix match, built by the dialect.
        k << S("(%1)").arg(d.ciLike(S("BANKA_ADI"), S("BANKA_ADI")));
        b.insert(S("BANKA_ADI"), Dialect::escapeLike(f.bankaAdi) + S("%"));
    }
    // An amount of 0 means no bound on that side.
    if (f.tutar1 > 0) {
        k << S("(TUTAR>=:T1)");
        b.insert(S("T1"), f.tutar1);
    }
    if (f.tutar2 > 0) {
        k << S("(TUTAR<=:T2)");
        b.insert(S("T2"), f.tutar2);
    }
    tarihAraligi(k, b, "TARIH", f.tarih1, f.tarih2, "TR");
    tarihAraligi(k, b, "VADETARIH", f.vade1, f.vade2, "V");
    static const QStringList siralar{S("PORTFOYNO"), S("TARIH"), S("VADETARIH"), S("TUTAR"), S("CARIKOD"),
                                     S("BORCLUSU")};
    // Only a listed column may reach ORDER BY; anything else, an empty choice included, sorts by
    // PORTFOYNO. So "CARIKOD" ends the text with ORDER BY CARIKOD, VADETARIH, PORTFOYNO, and
    // "TUTAR" with ORDER BY TUTAR, PORTFOYNO.
    const QString sira = siralar.contains(f.siralama) ? f.siralama : S("PORTFOYNO");
    // The debtor's name sorts in the Turkish alphabet (Ç after C, not after Z).
    const QString siraIfadesi = sira == QLatin1String("BORCLUSU") ? d.turkishOrderExpr(sira) : sira;
    // "Cari K." lists an account's papers by due date; the key settles ties.
    const QString sonra = sira == QLatin1String("PORTFOYNO") ? QString()
                          : sira == QLatin1String("CARIKOD") ? S(", VADETARIH, PORTFOYNO")
                                                             : S(", PORTFOYNO");
    // The twenty columns keep the order of the captions in CSKayitModeliHazirla; adding or moving
    // one needs both changed.
    return S("SELECT PORTFOYNO, CARIKOD, SERI_NO, VADETARIH, TARIH, SON_DURUMU, TUTAR, TUTAR_USD, CS_TIP, SAHIP, "
             "MUHABIR, KESIDEYER, BORCLUSU, TUTAR_DOVIZ, DOVIZ_KOD, TANZIMTARIH, BANKA_ADI, CIRO_CKOD, BORDRONO, "
             "B_TUR FROM CSKART") +
           (k.isEmpty() ? QString() : S(" WHERE ") + k.join(S(" AND "))) + S(" ORDER BY ") + siraIfadesi + sonra;
}

QStringList CSKayitBosOlmayanlar(const CSKayitFiltresi& f)
{
    // Lists the columns the query guarantees are never null: PORTFOYNO always, plus each column a
    // WHERE comparison is made on, since a null value fails the comparison and its row is left
    // out.
    QStringList l{S("PORTFOYNO")};
    if (f.tarih1.isValid() || f.tarih2.isValid())
        l << S("TARIH");
    if (f.vade1.isValid() || f.vade2.isValid())
        l << S("VADETARIH");
    if (f.tutar1 > 0 || f.tutar2 > 0)
        l << S("TUTAR");
    if (!f.cariKod.isEmpty())
        l << S("CARIKOD");
    return l;
}

void CSKayitModeliHazirla(ListeModeli* m)
{
    // One caption per column of the query; the form hides SAHIP's and the trailing ones.
    m->setCaptions({S("Prf.No"), S("Cari Kodu"), S("Seri No"), S("Vade"), S("Tarih"), S("Son Durumu"), S("Tutar"),
                    S("Tutar usd"), S("Türü"), S("Sahibi"), S("Muh.Şube"), S("Keşide Yeri"), S("Borçlusu"),
                    S("Tutar Dvz"), S("Dvz"), S("Tnz.Trh"), S("Banka Adı"), S("Ciro C.Kodu"), S("K.Bordro No"),
                    S("Bordro Türü")});
    // Rows are keyed by PORTFOYNO.
    m->setOrderKeys({S("PORTFOYNO")});
    m->paraBicimi({S("TUTAR"), S("TUTAR_USD"), S("TUTAR_DOVIZ")});
    SetSayiAlanlari(*m, {S("PORTFOYNO"), S("BORDRONO")});
    m->tarihBicimi({S("VADETARIH"), S("TARIH"), S("TANZIMTARIH")}, S("dd.MM.yy"));
    // PORTFOYNO, a whole number, shows without decimals as the list shows whole numbers.
    // The captions depend on letters of the row: each made once.
    const auto baslik = [] {
        // Each call of baslik makes a new closure with its own cache, so status and type captions
        // are kept apart, and the shared_ptr lets copies of a closure share it. The key packs the
        // three letters' 16-bit codes at bits 0, 16 and 32, a null letter counting as 0. yap runs
        // only on a miss: the first row with status P, owner M and type Ç builds the caption, and
        // later such rows reuse it.
        return [kept = std::make_shared<QHash<quint64, QString>>()](QChar a, QChar b, QChar c, const auto& yap) {
            const quint64 anahtar = quint64(a.unicode()) | quint64(b.unicode()) << 16 | quint64(c.unicode()) << 32;
            auto it = kept->constFind(anahtar);
            if (it == kept->cend())
                it = kept->insert(anahtar, yap());
            return it.value();
        };
    };
    // The list after the lambda names the columns the caption is made from.
    m->setSatirBicimi(S("SON_DURUMU"), [m, durum = baslik()](int r) {
        const QChar d = m->harfi(r, "SON_DURUMU"), sahip = m->harfi(r, "SAHIP"), tip = m->harfi(r, "CS_TIP");
        return durum(d, sahip, tip, [&] { return CSDurumBasligi(d, sahip, tip, CSDurumYeri::Liste); });
    }, {S("SON_DURUMU"), S("SAHIP"), S("CS_TIP")});
    m->setSatirBicimi(S("CS_TIP"), [m, tur = baslik()](int r) {
        const QChar tip = m->harfi(r, "CS_TIP"), sahip = m->harfi(r, "SAHIP");
        return tur(tip, sahip, QChar(), [&] { return CSTuruBasligi(tip, sahip); });
    }, {S("CS_TIP"), S("SAHIP")});
    // A sort on either column orders the rows by the words shown, not by the stored letters.
    const auto harf = [](const QVariantList& v, int i) {
        // Reads the i-th of the values handed in, in the order of the column list after each
        // lambda.
        const QString t = v.value(i).toString();
        return t.isEmpty() ? QChar() : t.at(0);
    };
    m->setShownText(S("SON_DURUMU"), [harf](const QVariantList& v) {
        return CSDurumBasligi(harf(v, 0), harf(v, 1), harf(v, 2), CSDurumYeri::Liste);
    }, {S("SON_DURUMU"), S("SAHIP"), S("CS_TIP")});
    m->setShownText(S("CS_TIP"), [harf](const QVariantList& v) { return CSTuruBasligi(harf(v, 0), harf(v, 1)); },
                    {S("CS_TIP"), S("SAHIP")});
}

const QStringList& CSKayitGizliKolonlar()
{
    // These columns are also kept out of column sizing in the register's constructor and hidden
    // after each open.
    static const QStringList gizli{S("SAHIP"), S("BANKA_ADI"), S("CIRO_CKOD"), S("BORDRONO"), S("B_TUR")};
    return gizli;
}

QString CSBordroSorgusu(const CSBordroFiltresi& f, QVariantMap& b)
{
    // Built as in CSKayitSorgusu, but the slip type is a single letter and the code must match
    // B_CARIKOD exactly. Rows always come in slip-number order, so TFormBordroBr::listeyiAc's
    // fallback to the last row lands on the highest number.
    QStringList k;
    if (!f.bTur.isEmpty()) {
        k << S("B_TUR=:T");
        b.insert(S("T"), f.bTur);
    }
    if (!f.kod.isEmpty()) {
        k << S("(B_CARIKOD=:K)");
        b.insert(S("K"), f.kod);
    }
    tarihAraligi(k, b, "BORDROTRH", f.tarih1, f.tarih2, "TR");
    tarihAraligi(k, b, "ORTVADE", f.vade1, f.vade2, "V");
    return S("SELECT BORDRONO, B_TUR, IS_TUR, B_CARIKOD, B_HSPNO, BORDROTRH, ORTVADE, FIS_NO, TUTAR_T, ACIKLAMA "
             "FROM CSBORDRO") +
           (k.isEmpty() ? QString() : S(" WHERE ") + k.join(S(" AND "))) + S(" ORDER BY BORDRONO");
}

// ---- register ------------------------------------------------------------------------

namespace {

// "&Sil" of a list that is also a picker: there Alt+S is "&Seç"'s, and "Sil"
// keeps its own key (Ctrl+Del, Delete).
QString silBasligi(int mode)
{
    // Mode 1 is the picking mode, the same test that shows "&Seç".
    return mode == 1 ? S("Sil") : S("&Sil");
}

} // namespace

TFormCekSenBr::TFormCekSenBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    setObjectName(S("FormCekSenBr"));
    setWindowTitle(S("ÇEK SENET KAYITLARI"));
    // The filter and search boxes are built first, then the list and the history grid under one
    // splitter.
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurFiltre());
    lay->addWidget(kurArama());
    LblBankaAdi = new QLabel(this);
    LblBankaAdi->setObjectName(S("LblBankaAdi"));
    lay->addWidget(LblBankaAdi);
    auto* bol = new QSplitter(Qt::Vertical, this);
    Grid = new QTableView(bol);
    Grid->setObjectName(S("Grid"));
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->verticalHeader()->hide();
    m_model = new ListeModeli(this);
    CSKayitModeliHazirla(m_model);
    // The selection signal is connected only after setModel, because setModel gives the view its
    // selection model.
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    // The list weighs its texts in the grid's font as it reads them: the
    // columns are sized without a second look at the page.
    Grid->ensurePolished();
    // ensurePolished settles the grid's font before its letter widths are taken; hidden columns
    // are left out of the sizing.
    m_model->setKolonOlcusu(&HarfGenislikleri::icin(Grid->font()), CSKayitGizliKolonlar());
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { hareketleriYukle(); }));
    GridHareket = CSHareketTablosu(bol);
    bol->addWidget(Grid);
    bol->addWidget(GridHareket);
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    // A double click or Enter picks in mode 1; otherwise it edits, and only while the edit button
    // is enabled by the user's rights.
    connect(Grid, &QTableView::doubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
                else if (BtnDuzenle->isEnabled())
                    BtnDuzenleClick();
            }));
    EnterIleCiftTikla(Grid);
    // In the history below, Enter or a double click picks the line in mode 1.
    connect(GridHareket, &QTableWidget::doubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
            }));
    EnterIleCiftTikla(GridHareket);
    for (QWidget* e : std::initializer_list<QWidget*>{EditAraPortfoy, EditAraCariKod, EditAraSeriNo, EditAraVade})
        OklarListeyiGezer(e, Grid);
    // On the list: Insert offers the new opening cards, Ctrl+Del deletes.
    ListeTuslari(Grid, BtnYeni, MenuYeni, BtnSil, QKeySequence(Qt::CTRL | Qt::Key_Delete));
    // First fill of the list, which also loads the first row's movements; any saved layout is
    // restored after it.
    listeyiAc();
    if (IzgaraAyarSakla())
        RestoreGridLayout(S("CekSenBr"), Grid, RestoreFlags{});
    resize(1100, 680);
}

QWidget* TFormCekSenBr::kurFiltre()
{
    auto* w = new QGroupBox(S("Filtre"), this);
    auto* l = new QGridLayout(w);
    CbTuru = new QComboBox(w);
    CbTuru->setObjectName(S("CbTuru"));
    // Each type item carries owner then type letter, the two-letter form CSKayitSorgusu expects;
    // "Tümü" carries an empty string, which adds no condition.
    CbTuru->addItem(S("Tümü"), QString());
    CbTuru->addItem(S("Müşteri Çeki"), S("MÇ"));
    CbTuru->addItem(S("Kendi Çekimiz"), S("FÇ"));
    CbTuru->addItem(S("Müşteri senedi"), S("ME"));
    CbTuru->addItem(S("Kendi Senedimiz"), S("FE"));
    CbDurum = new QComboBox(w);
    CbDurum->setObjectName(S("CbDurum"));
    CbDurum->addItem(S("Tümü"), QString());
    // Status items carry the stored SON_DURUMU letters.
    for (const auto& [ad, d] : {std::pair{"Portföyde", "P"}, std::pair{"Cirolu", "C"}, std::pair{"Bnk.da Teminatta", "B"},
                                std::pair{"Bnk.da Tahsilde", "V"}, std::pair{"Prts.lu/Karşılıksız", "K"},
                                std::pair{"Tahsil Edilemiyen", "9"}, std::pair{"Tahsil Edilen", "T"},
                                std::pair{"İade Edilen", "I"}, std::pair{"Tahsilde (Prot.lu)", "R"}})
        CbDurum->addItem(S(ad), S(d));
    EditCariKod = new QLineEdit(w);
    EditCariKod->setObjectName(S("EditCariKod"));
    BtnCariSec = KomutDugmesi(w, "BtnCariSec", S("..."));
    EditBankaAdi = new QLineEdit(w);
    EditBankaAdi->setObjectName(S("EditBankaAdi"));
    const auto tutar = [w](const char* ad) {
        auto* e = new QLineEdit(w);
        e->setObjectName(S(ad));
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    EditTutar1 = tutar("EditTutar1");
    EditTutar2 = tutar("EditTutar2");
    // Date boxes start empty and may stay empty.
    const auto tarih = [w](const char* ad) { return csFormIc::tarihAlani(w, ad, {}); };
    EditTarih1 = tarih("EditTarih1");
    EditTarih2 = tarih("EditTarih2");
    EditVade1 = tarih("EditVade1");
    EditVade2 = tarih("EditVade2");
    CbSiralama = new QComboBox(w);
    CbSiralama->setObjectName(S("CbSiralama"));
    for (const auto& [ad, k] : {std::pair{"Prf.No", "PORTFOYNO"}, std::pair{"Tarih", "TARIH"},
                                std::pair{"Vade", "VADETARIH"}, std::pair{"Tutar", "TUTAR"},
                                std::pair{"Cari K.", "CARIKOD"}, std::pair{"Borçlusu", "BORCLUSU"}})
        CbSiralama->addItem(S(ad), S(k));
    BtnFiltrele = KomutDugmesi(w, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(w, "BtnFiltreKaldir", S("&Filtre Kaldır"));
    const auto etiket = [w](const char* t) { return new QLabel(S(t), w); };
    l->addWidget(etiket("Türü"), 0, 0);
    l->addWidget(CbTuru, 0, 1);
    l->addWidget(etiket("Son Durumu"), 0, 2);
    l->addWidget(CbDurum, 0, 3);
    l->addWidget(etiket("Cari Kodu"), 0, 4);
    l->addWidget(EditCariKod, 0, 5);
    l->addWidget(BtnCariSec, 0, 6);
    l->addWidget(etiket("Banka Adı"), 0, 7);
    l->addWidget(EditBankaAdi, 0, 8);
    l->addWidget(etiket("Sıralama Değiş"), 0, 9);
    l->addWidget(CbSiralama, 0, 10);
    l->addWidget(etiket("Tutar Aralığı"), 1, 0);
    l->addWidget(EditTutar1, 1, 1);
    l->addWidget(EditTutar2, 1, 2);
    l->addWidget(etiket("İşlem Trh.leri"), 1, 3);
    l->addWidget(EditTarih1, 1, 4);
    l->addWidget(EditTarih2, 1, 5);
    l->addWidget(etiket("VadeTrh.leri"), 1, 7);
    l->addWidget(EditVade1, 1, 8);
    l->addWidget(EditVade2, 1, 9);
    l->addWidget(BtnFiltrele, 0, 11);
    l->addWidget(BtnFiltreKaldir, 1, 11);
    // Filtering and a new sort order reopen the list at the paper now selected, so the selection
    // survives when that paper still passes the filter.
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] { listeyiAc(portfoyNo()); }));
    connect(CbSiralama, &QComboBox::currentIndexChanged, this, Guarded([this] { listeyiAc(portfoyNo()); }));
    connect(BtnCariSec, &QPushButton::clicked, this, Guarded([this] {
                const QString kod = CariSec(m_ctx, 1, this);
                if (!kod.isEmpty())
                    EditCariKod->setText(kod);
            }));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] {
                // Clears every filter field, then reopens at the current paper.
                CbTuru->setCurrentIndex(0);
                CbDurum->setCurrentIndex(0);
                for (QLineEdit* e : {EditCariKod, EditBankaAdi, EditTutar1, EditTutar2})
                    e->clear();
                for (QWidget* e : {EditTarih1, EditTarih2, EditVade1, EditVade2})
                    static_cast<TTarihEdit*>(e)->temizle();
                listeyiAc(portfoyNo());
            }));
    return w;
}

QWidget* TFormCekSenBr::kurArama()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    // Adds a labelled box whose Enter searches column kolon; the box pointer is captured by value
    // after it is stored in the member e refers to.
    const auto alanEkle = [&](QLineEdit*& e, const char* ad, const char* baslik, const char* kolon) {
        e = new QLineEdit(w);
        e->setObjectName(S(ad));
        l->addWidget(new QLabel(S(baslik), w));
        l->addWidget(e);
        const QString k = S(kolon);
        // Enter again in the box just searched (nothing typed since) goes to
        // the list, where Enter picks when the register was opened to pick.
        connect(e, &QLineEdit::returnPressed, this, Guarded([this, e, k] {
            // m_sonKutu and m_sonAranan remember the last search. A second Enter with the same
            // text moves focus to the grid and forgets it, so a third Enter searches again from
            // the top.
            if (e == m_sonKutu && e->text() == m_sonAranan) {
                m_sonKutu = nullptr;
                Grid->setFocus();
                return;
            }
            m_sonKutu = e;
            m_sonAranan = e->text();
            ara(k, e->text());
        }));
    };
    alanEkle(EditAraPortfoy, "EditAraPortfoy", "Pörtföy No", "PORTFOYNO");
    alanEkle(EditAraCariKod, "EditAraCariKod", "Aranan C.Kod", "CARIKOD");
    alanEkle(EditAraSeriNo, "EditAraSeriNo", "Aranan Serino", "SERI_NO");
    auto* vade = csFormIc::tarihAlani(w, "EditAraVade", {});
    EditAraVade = vade;
    l->addWidget(new QLabel(S("Aranan  Vade"), w));
    l->addWidget(vade);
    // The due date searches only when it is a valid date; it is passed as ISO text, which ara
    // parses back.
    EnterIle(vade, [this, vade] {
        if (vade->tarih().isValid())
            ara(S("VADETARIH"), vade->tarih().toString(Qt::ISODate));
    });
    l->addStretch();
    return w;
}

bool TFormCekSenBr::ara(const QString& alan, const QString& aranan)
{
    // Selects the first matching row from the top; returns false for blank text or no match.
    const QString metin = aranan.trimmed();
    if (metin.isEmpty())
        return false;
    const auto uyar = [&](int r) {
        const QVariant v = m_model->deger(r, alan);
        // PORTFOYNO compares as a number, so "125" finds 125.0 and text that is not a number finds
        // nothing.
        if (alan == QLatin1String("PORTFOYNO")) {
            bool ok = false;
            const double n = metin.toDouble(&ok);
            return ok && v.toDouble() == n;
        }
        if (alan == QLatin1String("VADETARIH"))
            return v.toDate() == QDate::fromString(metin, Qt::ISODate);
        // Other columns match a prefix after turkishUpper on both sides, which ignores case.
        return Dialect::turkishUpper(v.toString()).startsWith(Dialect::turkishUpper(metin));
    };
    // Walks the loaded rows and fetches more from the model at their end; it stops when nothing
    // more can be fetched or a fetch adds no rows, so a large list is read only as far as the
    // first match.
    for (int r = 0;; ++r) {
        if (r >= m_model->rowCount()) {
            if (!m_model->canFetchMore())
                return false;
            m_model->fetchMore();
            if (r >= m_model->rowCount())
                return false;
        }
        if (uyar(r)) {
            Grid->selectRow(r);
            Grid->scrollTo(m_model->index(r, 0));
            return true;
        }
    }
}

QLayout* TFormCekSenBr::kurDugmeler()
{
    // diger09 is the rights string this file checks for every card and slip action; each button's
    // enabled state comes from it.
    const QString& hak = m_ctx.AktifKullanici.diger09;
    auto* l = new QHBoxLayout;
    BtnYeni = KomutDugmesi(this, "BtnYeni", S("Yeni Kayıt (Devir)"));
    MenuYeni = new QMenu(BtnYeni);
    MenuYeni->setObjectName(S("MenuYeni"));
    // Each entry passes owner and type letters to YeniDevirClick, the same pairs CbTuru filters
    // on.
    for (const auto& [ad, sahip, tip] : {std::tuple{"Müşteri Çeki", "M", "Ç"}, std::tuple{"Kendi Çekimiz", "F", "Ç"},
                                         std::tuple{"Müşteri Senedi", "M", "E"}, std::tuple{"Kendi Senedimiz", "F", "E"}}) {
        QAction* a = MenuYeni->addAction(S(ad));
        const QChar sh = S(sahip).at(0), tp = S(tip).at(0);
        connect(a, &QAction::triggered, this, Guarded([this, sh, tp] { YeniDevirClick(sh, tp); }));
    }
    BtnYeni->setMenu(MenuYeni);
    BtnYeni->setEnabled(RightAdds(hak));
    BtnDuzenle = KomutDugmesi(this, "BtnDuzenle", S("&Düzenle"));
    BtnDuzenle->setEnabled(RightChanges(hak));
    BtnSil = KomutDugmesi(this, "BtnSil", silBasligi(m_mode));
    BtnSil->setEnabled(RightDeletes(hak));
    BtnSec = KomutDugmesi(this, "BtnSec", S("&Seç"));
    BtnSec->setVisible(m_mode == 1);
    BtnKapat = KomutDugmesi(this, "BtnKapat", S("&Kapat"));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormCekSenBr::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormCekSenBr::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormCekSenBr::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil, BtnSec})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(BtnKapat);
    return l;
}

CSKayitFiltresi TFormCekSenBr::filtre() const
{
    CSKayitFiltresi f;
    f.tur = CbTuru->currentData().toString();
    f.durum = CbDurum->currentData().toString();
    f.cariKod = EditCariKod->text().trimmed();
    f.bankaAdi = EditBankaAdi->text().trimmed();
    const auto tutar = [](const QLineEdit* e) {
        double v = 0;
        // An amount that does not parse counts as 0, which adds no bound.
        return ParseMoney(e->text(), &v) ? v : 0.0;
    };
    f.tutar1 = tutar(EditTutar1);
    f.tutar2 = tutar(EditTutar2);
    f.tarih1 = static_cast<TTarihEdit*>(EditTarih1)->tarih();
    f.tarih2 = static_cast<TTarihEdit*>(EditTarih2)->tarih();
    f.vade1 = static_cast<TTarihEdit*>(EditVade1)->tarih();
    f.vade2 = static_cast<TTarihEdit*>(EditVade2)->tarih();
    f.siralama = CbSiralama->currentData().toString();
    return f;
}

void TFormCekSenBr::done(int r)
{
    // Every close, by accept or reject, passes through done, so the column layout is saved
    // whichever way the dialog ends.
    if (IzgaraAyarSakla())
        SaveGridLayout(S("CekSenBr"), Grid);
    QDialog::done(r);
}

void TFormCekSenBr::listeyiAc(double konum)
{
    const CSKayitFiltresi f = filtre();
    QVariantMap b;
    // m_aciliyor keeps hareketleriYukle from running while the model reopens and rows are
    // selected, so the movements are read once at the end rather than for each intermediate row.
    // The scope guard clears the flag even if the open throws.
    m_aciliyor = true;
    const auto bitti = qScopeGuard([this] { m_aciliyor = false; });
    // The statement is set before the never-null columns and before open().
    m_model->setStatement(m_db, CSKayitSorgusu(m_db, f, b), b);
    m_model->setNeverNull(CSKayitBosOlmayanlar(f));
    m_model->open();
    if (m_model->rowCount() > 0)
        Grid->selectRow(0);
    // A position above 0 is searched after the first row is selected, formatted without decimals
    // (1234.0 as "1234"); when it is not found the first row stays selected.
    if (konum > 0)
        ara(S("PORTFOYNO"), QString::number(konum, 'f', 0));
    // Hidden columns are found by name after each open, since their positions follow the
    // statement.
    for (const QString& gizli : CSKayitGizliKolonlar())
        if (const int c = m_model->columnOf(gizli); c >= 0)
            Grid->setColumnHidden(c, true);
    KolonlariAyarla(Grid);
    // Cleared here, ahead of the guard, so the one explicit reload below is not skipped.
    m_aciliyor = false;
    hareketleriYukle();
}

double TFormCekSenBr::portfoyNo() const
{
    const int r = Grid->currentIndex().row();
    // Gives 0 when no row is current, which every caller treats as no paper.
    return r >= 0 ? m_model->deger(r, S("PORTFOYNO")).toDouble() : 0;
}

int TFormCekSenBr::satirSayisi() const { return m_model->rowCount(); }

void TFormCekSenBr::hareketleriYukle()
{
    // Does nothing while a list is opening.
    if (m_aciliyor)
        return;
    GridHareket->setRowCount(0);
    const int r = Grid->currentIndex().row();
    if (r < 0)
        return;
    LblBankaAdi->setText(S("Seçili Kaydın Banka Adı: ") + m_model->deger(r, S("BANKA_ADI")).toString());
    // The movements are read from the database for the current paper each time, with captions from
    // its owner and type letters.
    CSHareketleriGoster(GridHareket, CSHareketleri(m_db, portfoyNo()), harf(m_model->deger(r, S("SAHIP"))),
                        harf(m_model->deger(r, S("CS_TIP"))), CSDurumYeri::KayitGecmisi);
}

void TFormCekSenBr::BtnSilClick()
{
    const double p = portfoyNo();
    if (p <= 0)
        return;
    const auto k = CSKartOku(m_db, p);
    // A card whose B_TUR is anything but D is refused before the question is asked; D is the
    // letter ShowCSDevir gives a new opening card.
    if (k && k->B_TUR != QLatin1String("D"))
        throw IslemReddi(S("Bu Ç/S ile ilgili İşlem var. İlk önce işlemleri siliniz..."), MsgIcon::Warning);
    // Only a Yes answer deletes, after which the list reopens.
    if (AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    CSKartSil(m_ctx, m_db, p);
    listeyiAc();
}

void TFormCekSenBr::BtnSecClick()
{
    // Returns the slip number, not the paper's number, of the movement selected in GridHareket.
    // The movements are read again and indexed through CSHareketSirasi, so they must come back in
    // the order they were shown; an out-of-range index leaves the dialog open.
    const int r = CSHareketSirasi(GridHareket, GridHareket->currentRow());
    const QList<CSHareket> h = CSHareketleri(m_db, portfoyNo());
    if (r < 0 || r >= h.size())
        return;
    secim = h.at(r).BORDRONO;
    accept();
}

void TFormCekSenBr::YeniDevirClick(QChar sahip, QChar tip)
{
    const double no = ShowCSDevir(m_ctx, true, sahip, tip, 0, this);
    // The list reopens at the new card only when one was saved.
    if (no > 0)
        listeyiAc(no);
}

void TFormCekSenBr::BtnDuzenleClick()
{
    const double p = portfoyNo();
    // The change right is checked again here.
    if (p <= 0 || !RightChanges(m_ctx.AktifKullanici.diger09))
        return;
    // The list reopens at the same paper only when the card was saved.
    if (ShowCSKart(m_ctx, false, p, this) > 0)
        listeyiAc(p);
}

double CekSenetSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormCekSenBr f(ctx, mode, parent);
    // Opens the register modally and gives the picked slip number on accept, else -1.
    return f.exec() == QDialog::Accepted ? f.secim : -1;
}

// ---- slip browse ------------------------------------------------------------------------

TFormBordroBr::TFormBordroBr(SessionContext& ctx, int mode, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_db(ctx.Database1), m_mode(mode)
{
    // Builds the slip browser: a filter row, the slip table over its lines table, search boxes and
    // buttons.
    setObjectName(S("FormBordroBr"));
    setWindowTitle(S("ÇEK SENET BORDROLARI"));
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(kurFiltre());
    auto* bol = new QSplitter(Qt::Vertical, this);
    Grid = BankaTablosu(bol, "Grid",
                        {S("Brd.No"), S("Cari Kod"), S("Tipi"), S("Brd.Trh"), S("Ort.Vade"), S("Muh.Fiş R.No"),
                         S("Tutar"), S("Açıklama")});
    GridSatir = BankaTablosu(bol, "GridSatir",
                             {S("Portfoy No"), S("Vade Tarihi"), S("Keşide Yeri"), S("Ciro Cari Kodu"), S("Tarihi"),
                              S("Cari Kodu"), S("Banka Kodu"), S("Hesap No")});
    // The sort callback gets the rows' old order and applies it to m_nolar, keeping it parallel to
    // the grid so bordroNo and bordroyaGit stay right after a user sort.
    SiralanabilirYap(Grid, [this](const QList<int>& eskiSira) { SirayaKoy(m_nolar, eskiSira); });
    SiralamaYok(GridSatir, QStringLiteral("a document's lines keep the order they were entered in"));
    bol->addWidget(Grid);
    bol->addWidget(GridSatir);
    auto* arama = new QHBoxLayout;
    // Numeric searches over column 0, the slip number, and column 5, the voucher number.
    arama->addWidget(AramaKutulari(this, Grid, {{"EditAraHrkNo", S("Ara &Hrk. No"), 0, AramaAlani::Numara, true},
                                                {"EditAraFisNo", S("Muh.&Ref.No"), 5, AramaAlani::Numara, true}}));
    BtnKagitSec = KomutDugmesi(this, "BtnKagitSec", S("..."));
    BtnKagitSec->setToolTip(S("Çek Senet Kartı"));
    arama->addWidget(BtnKagitSec);
    arama->addStretch();
    lay->addLayout(arama);
    lay->addWidget(bol, 1);
    lay->addLayout(kurDugmeler());
    connect(BtnKagitSec, &QPushButton::clicked, this, Guarded(this, &TFormBordroBr::BtnKagitSecClick));
    // A new slip selection reloads the lines below it.
    connect(Grid, &QTableWidget::itemSelectionChanged, this, Guarded([this] { satirlariYukle(); }));
    connect(Grid, &QTableWidget::cellDoubleClicked, this, Guarded([this] {
                if (m_mode == 1)
                    BtnSecClick();
                else if (BtnDuzenle->isEnabled())
                    BtnDuzenleClick();
            }));
    EnterIleCiftTikla(Grid);
    // On the list: Insert offers the new slips, Delete deletes.
    ListeTuslari(Grid, BtnYeni, MenuYeni, BtnSil, QKeySequence(Qt::Key_Delete));
    // First fill, done before any saved layout is restored.
    listeyiAc();
    if (IzgaraAyarSakla())
        RestoreGridLayout(S("ceksenet.ini"), Grid, RestoreFlags{});
    resize(1000, 640);
}

void TFormBordroBr::done(int r)
{
    // The key differs from the register's "CekSenBr", so the two grids keep separate layouts.
    if (IzgaraAyarSakla())
        SaveGridLayout(S("ceksenet.ini"), Grid);
    QDialog::done(r);
}

QWidget* TFormBordroBr::kurFiltre()
{
    auto* w = new QWidget(this);
    auto* l = new QHBoxLayout(w);
    CbTuru = new QComboBox(w);
    CbTuru->setObjectName(S("CbTuru"));
    CbTuru->addItem(S("Tümü"), QString());
    const char* const adlar[] = {"Çek Giriş", "Cari Hesaba Çek Çıkışı", "Çek Çıkışı (Banka Tahsil)",
                                 "Çek Çıkışı (Banka Teminat)", "Müşteri Çek İşlemleri", "Firmamız Çek İşlemleri",
                                 "Senet Girişi", "Cari Hesaba Senet Çıkışı", "Senet Çıkışı (Banka Tahsil)",
                                 "Senet Çıkışı (Banka Teminat)", "Müşteri Senet İşlemleri",
                                 "Firmamız Borç Senetleri İşlemleri"};
    // Letter i belongs to caption i: "Çek Giriş" is 0, "Senet Girişi" 6, "Müşteri Senet İşlemleri"
    // L. The loop bound 12 is the length of both.
    const QString turler = S("0123456789LR");
    for (int i = 0; i < 12; ++i)
        CbTuru->addItem(S(adlar[i]), QString(turler.at(i)));
    EditKod = new QLineEdit(w);
    EditKod->setObjectName(S("EditKod"));
    const auto tarih = [w](const char* ad) { return csFormIc::tarihAlani(w, ad, {}); };
    EditTarih1 = tarih("EditTarih1");
    EditTarih2 = tarih("EditTarih2");
    EditVade1 = tarih("EditVade1");
    EditVade2 = tarih("EditVade2");
    BtnFiltrele = KomutDugmesi(w, "BtnFiltrele", S("Filtrele"));
    BtnFiltreKaldir = KomutDugmesi(w, "BtnFiltreKaldir", S("&Filtre Kaldır"));
    l->addWidget(new QLabel(S("Bordro Türü"), w));
    l->addWidget(CbTuru);
    l->addWidget(new QLabel(S("Banka/Cari Kodu"), w));
    l->addWidget(EditKod);
    l->addWidget(new QLabel(S("İşlem Tarihleri"), w));
    l->addWidget(EditTarih1);
    l->addWidget(EditTarih2);
    l->addWidget(new QLabel(S("Ort.VadeTarihleri"), w));
    l->addWidget(EditVade1);
    l->addWidget(EditVade2);
    l->addWidget(BtnFiltrele);
    l->addWidget(BtnFiltreKaldir);
    l->addStretch();
    // Filtering reopens at the selected slip; clearing resets every field first.
    connect(BtnFiltrele, &QPushButton::clicked, this, Guarded([this] { listeyiAc(bordroNo()); }));
    connect(BtnFiltreKaldir, &QPushButton::clicked, this, Guarded([this] {
                CbTuru->setCurrentIndex(0);
                EditKod->clear();
                for (QWidget* e : {EditTarih1, EditTarih2, EditVade1, EditVade2})
                    static_cast<TTarihEdit*>(e)->temizle();
                listeyiAc(bordroNo());
            }));
    return w;
}

QLayout* TFormBordroBr::kurDugmeler()
{
    const QString& hak = m_ctx.AktifKullanici.diger09;
    auto* l = new QHBoxLayout;
    BtnYeni = KomutDugmesi(this, "BtnYeni", S("&Yeni"));
    MenuYeni = new QMenu(BtnYeni);
    MenuYeni->setObjectName(S("MenuYeni"));
    // Adds an action that opens a new slip of type b and operation i, named "Yeni" plus those
    // letters; b 4 and i 1 give Yeni41. The main entries use Y as the operation.
    const auto oge = [this](QMenu* m, const QString& ad, QChar b, QChar i) {
        QAction* a = m->addAction(ad);
        a->setObjectName(S("Yeni") + b + i);
        connect(a, &QAction::triggered, this, Guarded([this, b, i] { YeniClick(b, i); }));
        return a;
    };
    const QChar Y = QLatin1Char('Y');
    oge(MenuYeni, S("Çek Giriş"), QLatin1Char('0'), Y);
    oge(MenuYeni, S("Firmamızın Cari Hesaba Çek Çıkışı"), QLatin1Char('1'), Y);
    oge(MenuYeni, S("Çek Çıkışı (Banka Tahsil)"), QLatin1Char('2'), Y);
    oge(MenuYeni, S("Çek Çıkışı (Banka Teminat)"), QLatin1Char('3'), Y);
    QMenu* m4 = MenuYeni->addMenu(S("Müşteri Çek İşlemleri"));
    const char* const cek[] = {"Müşteriye İade", "Pörtföyden Tahsil", "Bankada Tahsil", "Bankada Karşılıksız",
                               "Pörtföyde Karşılıksız", "Müşteriden Karşılıksız İade", "Bankadan Pörtföye İade",
                               "Müşteriden Pörtföye İade", "Cirodan Tahsil", "Tahsil Edilemiyor"};
    for (int i = 0; i < 10; ++i)
        oge(m4, S(cek[i]), QLatin1Char('4'), QChar('0' + i));
    QMenu* m5 = MenuYeni->addMenu(S("Firmamızın Çek İşlemleri"));
    // The collection from the portfolio is offered here too, under its own name.
    oge(m5, S("Pörtföyden Tahsil"), QLatin1Char('4'), QLatin1Char('1'))->setObjectName(S("YeniFirma41"));
    oge(m5, S("Müşteriden İade"), QLatin1Char('5'), QLatin1Char('0'));
    oge(m5, S("Müşteride Tahsil"), QLatin1Char('5'), QLatin1Char('1'));
    oge(MenuYeni, S("Senet Girişi"), QLatin1Char('6'), Y);
    oge(MenuYeni, S("Firmamızın Cari Hesaba Senet Çıkışı"), QLatin1Char('7'), Y);
    oge(MenuYeni, S("Senet Çıkışı (Banka Tahsil)"), QLatin1Char('8'), Y);
    oge(MenuYeni, S("Senet Çıkışı (Banka Teminat)"), QLatin1Char('9'), Y);
    QMenu* mL = MenuYeni->addMenu(S("Müşteri Senet İşlemleri"));
    const char* const senet[] = {"Müşteriye  İade", "Pörtföyden Tahsil", "Bankada Tahsil", "Bankada Protestolu",
                                 "Pörtföyde Protestolu", "Müşteriden Protestolu İade", "Bankadan Pörtföye İade",
                                 "Müşteriden Pörtföye İade", "Cirodan Tahsil", "Tahsil Edilemiyor"};
    for (int i = 0; i < 10; ++i)
        oge(mL, S(senet[i]), QLatin1Char('L'), QChar('0' + i));
    QMenu* mR = MenuYeni->addMenu(S("Firmamızın Borç Senetleri işlemleri"));
    oge(mR, S("Müşteriden İade"), QLatin1Char('R'), QLatin1Char('0'));
    oge(mR, S("Müşteride Tahsil"), QLatin1Char('R'), QLatin1Char('1'));
    oge(mR, S("Müşteride Protestolu"), QLatin1Char('R'), QLatin1Char('2'));
    oge(mR, S("Tahsil Edilemiyor"), QLatin1Char('R'), QLatin1Char('9'));
    BtnYeni->setMenu(MenuYeni);
    BtnYeni->setEnabled(RightAdds(hak));
    BtnDuzenle = KomutDugmesi(this, "BtnDuzenle", S("&Düzenle"));
    BtnDuzenle->setEnabled(RightChanges(hak));
    BtnSil = KomutDugmesi(this, "BtnSil", silBasligi(m_mode));
    BtnSil->setEnabled(RightDeletes(hak));
    BtnSec = KomutDugmesi(this, "BtnSec", S("&Seç"));
    BtnSec->setVisible(m_mode == 1);
    BtnGecmis = KomutDugmesi(this, "BtnGecmis", S("Kayıt Geçmişi"));
    BtnMuhasebe = KomutDugmesi(this, "BtnMuhasebe", S("Muhasebe"));
    BtnMuhasebe->setEnabled(MuhasebeAcilabilir(m_ctx));
    BtnKapat = KomutDugmesi(this, "BtnKapat", S("&Kapat"));
    connect(BtnGecmis, &QPushButton::clicked, this, Guarded([this] {
                // The history opens only for a slip number above 0.
                if (const double no = bordroNo(); no > 0)
                    ShowChangeLog(m_ctx, S("CSBORDRO"), no);
            }));
    connect(BtnMuhasebe, &QPushButton::clicked, this, Guarded([this] {
                // Opens the accounting voucher whose number the query finds on the selected slip.
                BelgeninMuhasebeFisiniAc(m_ctx, m_db, this, S("SELECT FIS_NO FROM CSBORDRO WHERE BORDRONO=:B"),
                                         bordroNo());
            }));
    connect(BtnDuzenle, &QPushButton::clicked, this, Guarded(this, &TFormBordroBr::BtnDuzenleClick));
    connect(BtnSil, &QPushButton::clicked, this, Guarded(this, &TFormBordroBr::BtnSilClick));
    connect(BtnSec, &QPushButton::clicked, this, Guarded(this, &TFormBordroBr::BtnSecClick));
    connect(BtnKapat, &QPushButton::clicked, this, &QDialog::reject); // unguarded: ui only
    for (QPushButton* b : {BtnYeni, BtnDuzenle, BtnSil, BtnSec, BtnGecmis, BtnMuhasebe})
        l->addWidget(b);
    l->addStretch();
    l->addWidget(BtnKapat);
    return l;
}

void TFormBordroBr::listeyiAc(double konum)
{
    CSBordroFiltresi f;
    f.bTur = CbTuru->currentData().toString();
    f.kod = EditKod->text().trimmed();
    f.tarih1 = static_cast<TTarihEdit*>(EditTarih1)->tarih();
    f.tarih2 = static_cast<TTarihEdit*>(EditTarih2)->tarih();
    f.vade1 = static_cast<TTarihEdit*>(EditVade1)->tarih();
    f.vade2 = static_cast<TTarihEdit*>(EditVade2)->tarih();
    QVariantMap b;
    Query q(m_db, CSBordroSorgusu(f, b));
    q.bindAll(b).exec();
    // Signals are blocked while the table is rebuilt, so satirlariYukle runs once at the end
    // rather than on each change.
    const QSignalBlocker bl(Grid);
    SiralamayiBirak(Grid);
    Grid->setRowCount(0);
    m_nolar.clear();
    int secili = -1;
    while (q.next()) {
        const int r = Grid->rowCount();
        Grid->insertRow(r);
        const double no = q.num(S("BORDRONO"));
        // m_nolar is refilled in row order alongside the cells.
        m_nolar << no;
        const QChar bt = harf(q.value(S("B_TUR"))), it = harf(q.value(S("IS_TUR")));
        BankaHucre(Grid, r, 0, QString::number(qRound64(no)), true);
        // The counterpart column shows an account code or a bank account, chosen from the slip and
        // operation letters.
        BankaHucre(Grid, r, 1, CSBordroKarsiTarafi(bt, it, q.str(S("B_CARIKOD")), q.str(S("B_HSPNO"))));
        BankaHucre(Grid, r, 2, CSBordroTuruBasligi(bt, true));
        BankaHucre(Grid, r, 3, q.date(S("BORDROTRH")).toString(S("dd.MM.yy")));
        BankaHucre(Grid, r, 4, q.date(S("ORTVADE")).toString(S("dd.MM.yy")));
        BankaHucre(Grid, r, 5, DisplayText(q.value(S("FIS_NO")), true), true);
        BankaHucre(Grid, r, 6, FormatMoney(q.num(S("TUTAR_T")), MoneyDisplayFormat()), true);
        BankaHucre(Grid, r, 7, q.str(S("ACIKLAMA")));
        if (no == konum)
            secili = r;
    }
    // Without a slip numbered konum the last row is selected, the highest number since the query
    // sorts by BORDRONO; with no rows nothing is selected.
    if (secili < 0 && !m_nolar.isEmpty())
        secili = int(m_nolar.size()) - 1;
    if (secili >= 0)
        Grid->selectRow(secili);
    KolonlariAyarla(Grid);
    satirlariYukle();
}

void TFormBordroBr::satirlariYukle()
{
    // Empties the lines table, which stays empty when no slip is selected; lines come in
    // paper-number order.
    GridSatir->setRowCount(0);
    const double no = bordroNo();
    if (no <= 0)
        return;
    Query q(m_db, S("SELECT PORTFOYNO, VADETARIH, KESIDEYER, CIRO_CKOD, TARIH, CARIKOD, BANK_KOD, HESAP_NO "
                    "FROM CSBORAYR WHERE BORDRONO=:B ORDER BY PORTFOYNO"));
    q.bind(S("B"), no).exec();
    while (q.next()) {
        const int r = GridSatir->rowCount();
        GridSatir->insertRow(r);
        BankaHucre(GridSatir, r, 0, QString::number(qRound64(q.num(S("PORTFOYNO")))), true);
        BankaHucre(GridSatir, r, 1, TarihYazi(q.date(S("VADETARIH"))));
        BankaHucre(GridSatir, r, 2, q.str(S("KESIDEYER")));
        BankaHucre(GridSatir, r, 3, q.str(S("CIRO_CKOD")));
        BankaHucre(GridSatir, r, 4, TarihYazi(q.date(S("TARIH"))));
        BankaHucre(GridSatir, r, 5, q.str(S("CARIKOD")));
        BankaHucre(GridSatir, r, 6, q.str(S("BANK_KOD")));
        BankaHucre(GridSatir, r, 7, q.str(S("HESAP_NO")));
    }
    KolonlariAyarla(GridSatir);
}

bool TFormBordroBr::bordroyaGit(double no)
{
    // Because m_nolar follows the grid's order, the index found is the row; returns false when the
    // slip is not listed.
    const int r = int(m_nolar.indexOf(no));
    if (r < 0)
        return false;
    Grid->selectRow(r);
    return true;
}

void TFormBordroBr::BtnKagitSecClick()
{
    // Opens the register as a picker for a paper's movement and goes to the slip it returns.
    const double no = CekSenetSec(m_ctx, 1, this);
    if (no < 0)
        return;
    if (!bordroyaGit(no)) {
        // The slip may lie outside the filter: show the whole list first.
        CbTuru->setCurrentIndex(0);
        EditKod->clear();
        for (QWidget* e : {EditTarih1, EditTarih2, EditVade1, EditVade2})
            static_cast<TTarihEdit*>(e)->temizle();
        // If even the unfiltered list lacks the slip, listeyiAc selects its last row.
        listeyiAc(no);
    }
}

double TFormBordroBr::bordroNo() const
{
    const int r = Grid->currentRow();
    // Guards against a row beyond m_nolar; 0 means no slip.
    return r >= 0 && r < m_nolar.size() ? m_nolar[r] : 0;
}

int TFormBordroBr::satirSayisi() const { return int(m_nolar.size()); }

void TFormBordroBr::YeniClick(QChar bTur, QChar isTur)
{
    const double no = BordroAc(m_ctx, bTur, isTur, 0, this);
    // The list always reopens at the slip BordroAc returned; a number not in the list leaves the
    // last row selected.
    listeyiAc(no);
}

void TFormBordroBr::BtnDuzenleClick()
{
    const double no = bordroNo();
    if (no <= 0)
        return;
    // Empty letters open the existing slip by number; the list reopens at it afterwards.
    BordroAc(m_ctx, {}, {}, no, this);
    listeyiAc(no);
}

void TFormBordroBr::BtnSilClick()
{
    const double no = bordroNo();
    // The delete right is checked again.
    if (no <= 0 || !RightDeletes(m_ctx.AktifKullanici.diger09))
        return;
    // CSBordroSilOnKontrol runs before the question is asked.
    CSBordroSilOnKontrol(m_db, no);
    if (AskYesNoCancel(S("Kayıt Silinsin mi?")) != MsgYes)
        return;
    CSBordroSil(m_ctx, m_db, no);
    listeyiAc();
}

void TFormBordroBr::BtnSecClick()
{
    if (bordroNo() <= 0)
        return;
    // secim holds the slip number for BordroSec.
    secim = bordroNo();
    accept();
}

double BordroSec(SessionContext& ctx, int mode, QWidget* parent)
{
    TFormBordroBr f(ctx, mode, parent);
    // Gives the picked slip number on accept, else -1.
    return f.exec() == QDialog::Accepted ? f.secim : -1;
}

} // namespace tornaly::accounts
