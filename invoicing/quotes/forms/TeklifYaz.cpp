/*
 * Edits one quote in a form with a header, part lines fed by a stock search, labour lines fed by a
 * labour search, and totals. The quote lives in m_t: teklifAc loads it and must run before the
 * form is shown, basligiGoster and satirlariGoster copy m_t into the widgets, and basligiAl copies
 * the header widgets back into m_t, so most actions that hand m_t to a helper call basligiAl
 * first. Line edits arrive cell by cell through parcaHucresi and iscilikHucresi, changes mark the
 * form changed through degisiklik, and each line redisplay ends in toplamlariGoster, which reads
 * the totals from m_t.toplam(). m_dolduruluyor is set while widgets are filled from m_t, so
 * filling is not taken for an edit.
 */
#include "util/Utf8.h"
#include "controls/DegisiklikSorusu.h"
#include "controls/KayitliKod.h"
#include "controls/KolonUzunlugu.h"
#include "controls/SayiAlani.h"
#include "controls/Siralama.h"
#include "controls/TutarGenisligi.h"
#include "controls/TarihEdit.h"
#include "controls/KodAlani.h"
#include "accounts/cards/CariArama.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "invoicing/designers/TeklifSablonu.h"
#include "report/ReportDesigner.h"
#include "workshop/packages/forms/IPaket.h"
#include "workshop/vehicles/forms/PAracTip.h"

#include "accounts/cards/BrCari.h"
#include "connection/DialogRunner.h"
#include "dm/DataTransfer.h"
#include "export/TableExport.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "stock/search/SatirArama.h"
#include "guard/IslemReddi.h"
#include "invoicing/quotes/print/TeklifBaski.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "services/CentralServices.h"
#include "util/Programs.h"
#include "workshop/workorders/forms/IEBr.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QStyledItemDelegate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tornaly::invoicing {

namespace {

using text::S;
// Amounts in the money display format.
QString ty_para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
// Rates and percentages with up to two decimals: 18 shows "18", 12.5 shows "12.5".
QString ty_oran(double v) { return FormatMoney(v, S("0.##")); }

// The look of the quote's grids, its lines' and its searches': low rows
// picked whole, the last column filling the width.
void ty_gorunum(QTableWidget* t)
{
    t->verticalHeader()->setDefaultSectionSize(22);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->horizontalHeader()->setStretchLastSection(true);
}

// A search-result grid with one heading per column, single row selection and the shared look from
// ty_gorunum.
QTableWidget* ty_tablo(QWidget* parent, const char* ad, const QStringList& basliklar)
{
    auto* t = new QTableWidget(0, int(basliklar.size()), parent);
    t->setObjectName(QString::fromLatin1(ad));
    t->setHorizontalHeaderLabels(basliklar);
    t->verticalHeader()->hide();
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    ty_gorunum(t);
    TutarHucreleriniSigdir(t);
    return t;
}

// Blank text counts as 0; anything else must parse as money, or the action is refused with a
// warning quoting the trimmed text. In basligiAl it serves only to refuse bad text, and the value
// is read another way.
double ty_sayiOku(const QString& metin)
{
    double v = 0;
    if (metin.trimmed().isEmpty())
        return 0;
    if (!ParseMoney(metin.trimmed(), &v))
        throw IslemReddi(S("'%1' geçerli bir sayı değil.").arg(metin.trimmed()), MsgIcon::Warning);
    return v;
}

// A part line's currency is chosen from the currency list (empty: local
// currency); the choice is written to the cell as soon as it is made.
class DovizSecimi : public QStyledItemDelegate {
public:
    DovizSecimi(const Db& db, QObject* parent) : QStyledItemDelegate(parent), m_db(db) {}
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        // The empty first item stands for the local currency; the codes are read from DOVIZ each
        // time an editor opens, so a currency added in the meantime is offered.
        auto* c = new QComboBox(parent);
        c->setObjectName(S("DovizSecimi"));
        c->addItem(QString());
        Query q(m_db, S("SELECT DOVIZ_KODU FROM DOVIZ ORDER BY DOVIZ_KODU"));
        q.exec();
        while (q.next())
            c->addItem(q.str(S("DOVIZ_KODU")).trimmed());
        // createEditor is const, but the delegate's signals have to be emitted from a non-const
        // object.
        auto* self = const_cast<DovizSecimi*>(this);
        // Picking an item commits and closes at once, so the choice reaches the cell without the
        // user leaving it.
        connect(c, &QComboBox::activated, self, [self, c] { // unguarded: ui only
            emit self->commitData(c);
            emit self->closeEditor(c);
        });
        return c;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // Shows the cell's stored code trimmed, as the codes in the list are trimmed too.
        KayitliMetniGoster(static_cast<QComboBox*>(editor), i.data(Qt::EditRole).toString().trimmed());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        // Writes the text shown, which is the empty string for the local currency.
        m->setData(i, static_cast<QComboBox*>(editor)->currentText(), Qt::EditRole);
    }

private:
    Db m_db;
};

// Column indices of the two line grids. They must follow the order of the column tables below,
// since cells, the currency delegate and the cursor are addressed by them.
enum ParcaKolon { pkKod, pkAd, pkMiktar, pkFiyat, pkDvzFiyat, pkDoviz, pkKur, pkTutar, pkIsk, pkKdv, pkKdvTutar, pkIskluKdvli };
enum IscKolon { ikKod, ikAd, ikFiyat, ikZaman, ikIsk, ikKdv, ikTutar, ikIskluKdvli };

// The part lines' columns. The amounts a line works out are the form's own;
// the currency's price and rate stand blank on a line in local currency.
const SatirKolonu<TeklifParca> kParcaKolonlari[] = {
    {pkKod, "Parça Kodu", &TeklifParca::STOK_KOD_NO, {.salt = true}},
    {pkAd, "Parça Adı", &TeklifParca::STOK_ADI_TR, {.uzunluk = 45}},
    {pkMiktar, "Miktar", &TeklifParca::MIKTAR, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {pkFiyat, "Birim Fiyat", &TeklifParca::BRFYT, {.eksiOlur = true, .sifirGorunur = true}},
    {pkDvzFiyat, "Döviz Fiyat", &TeklifParca::FYT_DOVIZ, {.eksiOlur = true, .sifirGorunur = true}},
    {pkDoviz, "Döviz", &TeklifParca::DOVIZ_KODU, {.kural = MetinKurali::Buyuk}},
    {pkKur, "Kur", &TeklifParca::TL_KURDEGER, {.eksiOlur = true, .bicim = "0.0####", .sifirGorunur = true}},
    {pkTutar, "Tutar"},
    {pkIsk, "İsk%", &TeklifParca::ISKONTO, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {pkKdv, "KDV%", &TeklifParca::KDV, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {pkKdvTutar, "KDV Tutar"},
    {pkIskluKdvli, "İsk.lu KDV li Tutar"},
};

// Labour lines have no VAT amount column, and their price comes before their time.
const SatirKolonu<TeklifIscilik> kIscilikKolonlari[] = {
    {ikKod, "İşçilik Kodu", &TeklifIscilik::FRT_KODU, {.salt = true}},
    {ikAd, "İşçilik Adı", &TeklifIscilik::FRT_ADI, {.uzunluk = 45}},
    {ikFiyat, "Birim Fiyat", &TeklifIscilik::BRMFYT, {.eksiOlur = true, .sifirGorunur = true}},
    {ikZaman, "Süre", &TeklifIscilik::FRT_ZAMAN, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {ikIsk, "İsk%", &TeklifIscilik::ISKONTO, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {ikKdv, "KDV%", &TeklifIscilik::KDV, {.eksiOlur = true, .bicim = "0.##", .sifirGorunur = true}},
    {ikTutar, "Tutar"},
    {ikIskluKdvli, "İsk.lu KDV li Tutar"},
};

// These wrap the column arrays; they give the headings and are used both to show a line's fields
// and to write an edited cell back into the line.
const SatirKolonlari<TeklifParca> kParcaTablosu(kParcaKolonlari);

const SatirKolonlari<TeklifIscilik> kIscilikTablosu(kIscilikKolonlari);

} // namespace

// Builds the header, the parts and labour tabs, the totals and the commands; the quote itself is
// loaded later by teklifAc.
TFormTeklifYaz::TFormTeklifYaz(SessionContext& ctx, QWidget* parent)
    : BelgeFormu("FormTeklifYaz", S("Teklif Kayıt"), parent), m_ctx(ctx), m_db(ctx.Database1)
{
    // Unsaved work goes only when the clerk says so; "Hayır" stands first.
    kapanisKurali(Kapanis::Sorar, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);
    // The parts tab is index 0 and labour index 1; the Insert and Ctrl+Delete keys and teklifAc
    // depend on that order.
    ust()->addWidget(kurBaslik());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(S("PageControl1"));
    PageControl1->addTab(kurParcalar(), S("Yedek Parçalar"));
    PageControl1->addTab(kurIscilikler(), S("İşçilikler"));
    govde()->addWidget(PageControl1, 1);
    govde()->addWidget(kurToplamlar());
    // kurDugmeler comes last because the key bindings it makes refer to the tabs and grids built
    // above.
    kurDugmeler();
    resize(1180, 700);
}

// Builds the header fields. The line edits, combos and check box mark the quote changed only on a
// user action, since textEdited, activated and clicked are not emitted when the code sets a value.
QWidget* TFormTeklifYaz::kurBaslik()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    const auto edit = [&](QLineEdit*& e, const char* ad) {
        e = new QLineEdit(w);
        e->setObjectName(QString::fromLatin1(ad));
        connect(e, &QLineEdit::textEdited, this, Guarded([this] { degisiklik(); }));
        return e;
    };
    const auto etiket = [&](const QString& t) { return new QLabel(t, w); };
    DBTextTEKNO = new QLabel(w);
    DBTextTEKNO->setObjectName(S("DBTextTEKNO"));
    DBDateTEKLIFTRH = new TTarihEdit(w);
    DBDateTEKLIFTRH->setObjectName(S("DBDateTEKLIFTRH"));
    connect(DBDateTEKLIFTRH, &QDateEdit::userDateChanged, this, Guarded([this] { degisiklik(); }));
    auto* btnCari = new QPushButton(S("Cari Seç F5"), w);
    btnCari->setObjectName(S("BtnCariSec"));
    btnCari->setShortcut(Qt::Key_F5);
    connect(btnCari, &QPushButton::clicked, this, Guarded(this, &TFormTeklifYaz::BtnCariSecClick));
    edit(DBEditCARI_KODU, "DBEditCARI_KODU");
    // A code typed and left with Tab or Enter is taken as the picker's choice.
    KodAramasiBagla(DBEditCARI_KODU, [this](const QString& kod) { return cariKoduYazildi(kod); });
    LblCariAdi = new QLabel(w);
    LblCariAdi->setObjectName(S("LblCariAdi"));
    LblCariAdi->setMinimumWidth(260);
    edit(DBEditSASE_NO, "DBEditSASE_NO");
    edit(DBEditPLAKA_NO, "DBEditPLAKA_NO");
    edit(DBEditMOTOR_NO, "DBEditMOTOR_NO");
    edit(DBEditKM, "DBEditKM")->setMaxLength(12);
    DBComboPER_KOD = new QComboBox(w);
    DBComboPER_KOD->setObjectName(S("DBComboPER_KOD"));
    DBComboPER_KOD->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    DBComboPER_KOD->setMinimumContentsLength(18);
    // The empty first item, with empty data, stands for no personnel; each other item shows "code
    // - name" and carries the code, which basligiAl stores.
    DBComboPER_KOD->addItem(QString(), QString());
    // Staff are ordered by the dialect's Turkish ordering of the name, then by code.
    Query per(m_db, S("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY %1, ISCI_KOD").arg(m_db.dialect().turkishOrderExpr(S("ISCI_ADI"))));
    per.exec();
    while (per.next())
        DBComboPER_KOD->addItem(per.str(S("ISCI_KOD")) + S(" - ") + per.str(S("ISCI_ADI")), per.str(S("ISCI_KOD")));
    per.finish();
    edit(DBEditACIKLAMA, "DBEditACIKLAMA");
    edit(DBEditACIKLAMA1, "DBEditACIKLAMA1");
    edit(DBEditACIKLAMA2, "DBEditACIKLAMA2");
    KolonaSigdir(m_db, S("TEKLIF"),
                 {{DBEditCARI_KODU, "CARI_KODU"}, {DBEditSASE_NO, "SASE_NO"}, {DBEditPLAKA_NO, "PLAKA_NO"},
                  {DBEditMOTOR_NO, "MOTOR_NO"}, {DBEditACIKLAMA, "ACIKLAMA"}, {DBEditACIKLAMA1, "ACIKLAMA1"},
                  {DBEditACIKLAMA2, "ACIKLAMA2"}});
    DBComboMODEL = new QComboBox(w);
    DBComboMODEL->setObjectName(S("DBComboMODEL"));
    // Same shape as the personnel combo: an empty first item, then items that carry
    // ARC_MODEL_KODU. The code kept in m_t.MODEL narrows the labour search and picks the package
    // segment.
    DBComboMODEL->addItem(QString(), QString());
    Query q(m_db, S("SELECT ARC_MODEL_KODU, ARC_MODEL_ADI FROM MODEL ORDER BY ARC_MODEL_KODU"));
    q.exec();
    while (q.next())
        DBComboMODEL->addItem(q.str(S("ARC_MODEL_KODU")) + S(" - ") + q.str(S("ARC_MODEL_ADI")), q.str(S("ARC_MODEL_KODU")));
    DBComboIE_TIP = new QComboBox(w);
    DBComboIE_TIP->setObjectName(S("DBComboIE_TIP"));
    // Only the one-letter codes are stored; the text is what is shown.
    for (const auto& [k, a] : {std::pair{"P", "Per.Bakım"}, {"A", "Arıza"}, {"H", "Hasar"}, {"Z", "Diğer"}})
        DBComboIE_TIP->addItem(S(a), S(k));
    DBComboDURUM = new QComboBox(w);
    DBComboDURUM->setObjectName(S("DBComboDURUM"));
    // DURUM keeps O, R or B, the letters the quote list turns back into text.
    for (const auto& [k, a] : {std::pair{"O", "Onaylandı"}, {"R", "Onaylanmadı"}, {"B", "Bekliyor"}})
        DBComboDURUM->addItem(S(a), S(k));
    DBCheckSTATU = new QCheckBox(S("Aktif"), w);
    DBCheckSTATU->setObjectName(S("DBCheckSTATU"));
    for (QComboBox* c : {DBComboMODEL, DBComboIE_TIP, DBComboDURUM, DBComboPER_KOD})
        connect(c, &QComboBox::activated, this, Guarded([this] { degisiklik(); }));
    connect(DBCheckSTATU, &QCheckBox::clicked, this, Guarded([this] { degisiklik(); }));

    // Labels and fields stand in pairs over seven grid columns; columns 1, 3 and 5 take the spare
    // width.
    g->addWidget(etiket(S("Teklif No")), 0, 0);
    g->addWidget(DBTextTEKNO, 0, 1);
    g->addWidget(etiket(S("Tarih")), 0, 2);
    g->addWidget(DBDateTEKLIFTRH, 0, 3);
    g->addWidget(etiket(S("Durum")), 0, 4);
    g->addWidget(DBComboDURUM, 0, 5);
    g->addWidget(DBCheckSTATU, 0, 6);
    g->addWidget(btnCari, 1, 0);
    g->addWidget(DBEditCARI_KODU, 1, 1);
    g->addWidget(LblCariAdi, 1, 2, 1, 3);
    g->addWidget(etiket(S("Personel")), 1, 5);
    g->addWidget(DBComboPER_KOD, 1, 6);
    g->addWidget(etiket(S("Şase No")), 2, 0);
    g->addWidget(DBEditSASE_NO, 2, 1);
    g->addWidget(etiket(S("Plaka")), 2, 2);
    g->addWidget(DBEditPLAKA_NO, 2, 3);
    g->addWidget(etiket(S("Motor No")), 2, 4);
    g->addWidget(DBEditMOTOR_NO, 2, 5, 1, 2);
    g->addWidget(etiket(S("Model")), 3, 0);
    g->addWidget(DBComboMODEL, 3, 1);
    g->addWidget(etiket(S("KM")), 3, 2);
    g->addWidget(DBEditKM, 3, 3);
    g->addWidget(etiket(S("İş Emri Tipi")), 3, 4);
    g->addWidget(DBComboIE_TIP, 3, 5, 1, 2);
    g->addWidget(etiket(S("Açıklama")), 4, 0);
    g->addWidget(DBEditACIKLAMA, 4, 1, 1, 6);
    g->addWidget(DBEditACIKLAMA1, 5, 1, 1, 6);
    g->addWidget(DBEditACIKLAMA2, 6, 1, 1, 6);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 1);
    return w;
}

// Builds the parts tab: the stock search field, its results, the warehouse strip and the quote's
// part lines, stacked in a splitter.
QWidget* TFormTeklifYaz::kurParcalar()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    auto* ust = new QHBoxLayout;
    LblArama = new QLabel(S("Kod a Göre Arama"), w);
    LblArama->setObjectName(S("LblArama"));
    EditAra = new QLineEdit(w);
    EditAra->setObjectName(S("EditAra"));
    // The three search-mode actions added below appear in this field's context menu.
    EditAra->setContextMenuPolicy(Qt::ActionsContextMenu);
    ust->addWidget(LblArama);
    ust->addWidget(EditAra, 1);
    lay->addLayout(ust);
    auto* split = new QSplitter(Qt::Vertical, w);
    GridStok = ty_tablo(split, "GridStok", {S("Parça Kodu"), S("Parça Adı"), S("Barkod"), S("Birim"), S("Satış Fiyatı"),
                                         S("KDV"), S("Döviz Fiyat"), S("Döviz")});
    // The part-fit window finds the code and name columns by these names.
    GridStok->horizontalHeaderItem(0)->setData(Qt::UserRole, S("STOK_KOD_NO"));
    GridStok->horizontalHeaderItem(1)->setData(Qt::UserRole, S("STOK_ADI_TR"));
    // The search reads the text of EditAra, lists parts in GridStok and emits secildi with the
    // chosen row.
    m_stokArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Parca, this, EditAra, GridStok);
    using B = stock::SatirArama::Bicim;
    // Each entry maps a query field to a heading in the order of GridStok's columns; prices are
    // shown as money and the rate as a quantity.
    m_stokArama->setKolonlar({{S("STOK_KOD_NO"), S("Parça Kodu")},
                              {S("STOK_ADI_TR"), S("Parça Adı")},
                              {S("BARKOD"), S("Barkod")},
                              {S("BIRIMI"), S("Birim")},
                              {S("SAT_FYT_TL"), S("Satış Fiyatı"), B::Para},
                              {S("KDV"), S("KDV"), B::Miktar},
                              {S("SAT_FYT_DOVIZ"), S("Döviz Fiyat"), B::Para},
                              {S("FYT_KUR"), S("Döviz")}},
                             StokBilgiKolonlari());
    // Asked before a search with empty text, which would list every stock card.
    m_stokArama->setBosAramaSorusu(
        S("Tüm Stok Kayıtlarının Listelenmesi Uzun Sürebilir!, Devam Etmek İstiyor Musunuz!"));
    // The label beside the field names the mode in force, one text per mode.
    m_stokArama->setModEtiketi(LblArama, {S("Kod a Göre Arama"), S("Ada Göre Arama"), S("Barkoda a Göre Arama")});
    // The quantity of the added line is typed next; a scanner goes on scanning.
    m_stokArama->setSecimSonrasiKutuya(false);
    const std::pair<stock::AramaModu, const char*> modlar[] = {{stock::AramaModu::Kod, "Koda Göre Ara"},
                                                               {stock::AramaModu::Ad, "Ada Göre Ara"},
                                                               {stock::AramaModu::Barkod, "Barkoda Göre Ara"}};
    const char* adlar[] = {"KodaGoreAra", "AdaGoreAra", "BarkodaGoreAra"};
    for (int i = 0; i < 3; ++i) {
        // The actions belong to the search; only their text and object name are set here before
        // they join the field's menu.
        QAction* a = m_stokArama->modEylemi(modlar[i].first);
        a->setText(S(modlar[i].second));
        a->setObjectName(QString::fromLatin1(adlar[i]));
        EditAra->addAction(a);
    }
    // A chosen part becomes a quote line through parcaEkle.
    connect(m_stokArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { parcaEkle(StokBilgisi(r)); }));
    // The header names the part-fit window finds the columns by.
    GridStok->horizontalHeaderItem(0)->setData(Qt::UserRole, S("STOK_KOD_NO"));
    GridStok->horizontalHeaderItem(1)->setData(Qt::UserRole, S("STOK_ADI_TR"));
    // Each cell the user edits is passed to parcaHucresi with its row, column and text, which
    // returns whether the edit was taken.
    GridParca = satirGridiKur("GridParca", kParcaTablosu.basliklar(), split,
                              [this](int r, int c, const QString& t) { return parcaHucresi(r, c, t); });
    ty_gorunum(GridParca);
    // Only the currency column gets the currency picker.
    GridParca->setItemDelegateForColumn(pkDoviz, new DovizSecimi(m_db, GridParca));
    // Deleting from the grid's context menu removes the current row.
    auto* sil = new QAction(S("Satırı Sil"), GridParca);
    sil->setObjectName(S("ParcaSatirSil"));
    connect(sil, &QAction::triggered, this, Guarded([this] { satirSil(false); }));
    GridParca->addAction(sil);
    GridParca->setContextMenuPolicy(Qt::ActionsContextMenu);
    split->addWidget(GridStok);
    split->addWidget(kurDepoStoklari());
    split->addWidget(GridParca);
    lay->addWidget(split, 1);
    new stock::SatirTuslari(this, GridParca, m_stokArama);
    // The strip follows the search row, and the quote line once the parts grid is entered.
    connect(GridStok, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                // A row of -1, or one beyond the search's rows, shows nothing.
                if (r >= 0 && r < m_stokArama->satirlar().size())
                    depoStokGoster(m_stokArama->satirlar().at(r).value(S("STOK_KOD_NO")).toString());
            }));
    connect(GridParca, &QTableWidget::currentCellChanged, this, Guarded([this](int r) {
                if (r >= 0 && r < m_t.parcalar.size())
                    depoStokGoster(m_t.parcalar.at(r).STOK_KOD_NO);
            }));
    return w;
}

// Builds the one-row warehouse strip under the stock results and the button for the part-model
// list.
QWidget* TFormTeklifYaz::kurDepoStoklari()
{
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    GridDepo = new QTableWidget(1, 0, w);
    GridDepo->setObjectName(S("GridDepo"));
    GridDepo->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridDepo->verticalHeader()->hide();
    SiralamaYok(GridDepo, S("one row: a part's quantity in each warehouse, the warehouses as columns"));
    // The warehouses in their order give the V_DEPO columns DEPOM1..DEPOM10.
    Query q(m_db, S("SELECT DEPO_KODU, DEPO_ADI FROM DEPO ORDER BY DEPO_KODU"));
    q.exec();
    QStringList basliklar;
    // At most ten warehouses are taken, in DEPO_KODU order; each heading reads "name DK:code"
    // until a part is shown.
    while (q.next() && basliklar.size() < 10)
        basliklar << q.str(S("DEPO_ADI")).trimmed() + S(" DK:") + q.str(S("DEPO_KODU")).trimmed();
    GridDepo->setColumnCount(int(basliklar.size()));
    GridDepo->setHorizontalHeaderLabels(basliklar);
    GridDepo->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // One row of quantities under the headings, measured once the headings are there.
    const int yukseklik = GridDepo->horizontalHeader()->sizeHint().height() + GridDepo->verticalHeader()->defaultSectionSize() +
                          2 * GridDepo->frameWidth() + 2;
    // The fixed height keeps the strip at exactly one row, whatever space the splitter gives it.
    GridDepo->setFixedHeight(yukseklik);
    h->addWidget(GridDepo, 1);
    BtnParcaModel = new QPushButton(S("Parça-Model Listesi"), w);
    BtnParcaModel->setObjectName(S("BtnParcaModel"));
    BtnParcaModel->setAutoDefault(false);
    connect(BtnParcaModel, &QPushButton::clicked, this, Guarded([this] {
                // The part-model window is given the stock grid and takes the code and name
                // columns from its headings.
                workshop::ParcaAracTipGoster(m_ctx, 4, GridStok);
            }));
    h->addWidget(BtnParcaModel);
    return w;
}

// Shows one part's shelf and quantity under each warehouse column. An unknown code gives a null
// STOK_NO: the headings lose their shelves and every quantity reads 0.
void TFormTeklifYaz::depoStokGoster(const QString& stokKod)
{
    Query n(m_db, S("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K"));
    const bool kart = n.bind(S("K"), stokKod).exec().next();
    const QVariant stokNo = kart ? n.value(S("STOK_NO")) : QVariant();
    n.finish();
    // Each warehouse column is renamed by the part's shelf there, when it has one.
    Query r(m_db, S("SELECT D.DEPO_KODU, D.DEPO_ADI, MAX(M.RAF_YERI) AS RAF FROM DEPO D LEFT JOIN STOKMIK M "
                    "ON M.DEPO_KOD = D.DEPO_KODU AND M.STOK_NO = :N GROUP BY D.SIRA, D.DEPO_KODU, D.DEPO_ADI "
                    "ORDER BY D.SIRA, D.DEPO_KODU"));
    // The LEFT JOIN keeps each warehouse even where the part has no STOKMIK row, and MAX keeps one
    // shelf per warehouse. A shelf turns the heading into the name's first ten characters plus the
    // shelf, so "Merkez Depo 1" with shelf "A3" reads "Merkez Dep > A3".
    r.bind(S("N"), stokNo).exec();
    // Headings are renamed in the query's order, up to the columns the strip has; warehouses
    // beyond them are not shown.
    for (int c = 0; r.next() && c < GridDepo->columnCount(); ++c) {
        const QString ad = r.str(S("DEPO_ADI")).trimmed(), raf = r.str(S("RAF")).trimmed();
        GridDepo->setHorizontalHeaderItem(
            c, new QTableWidgetItem(raf.isEmpty() ? ad : ad.left(10) + S(" > ") + raf));
    }
    r.finish();
    Query q(m_db, S("SELECT * FROM V_DEPO WHERE STOK_NO = :N"));
    // Quantities come from V_DEPO's DEPOM1 to DEPOMn by column position; without a stock card or a
    // view row, every column shows 0.
    const bool var = kart && q.bind(S("N"), stokNo).exec().next();
    for (int c = 0; c < GridDepo->columnCount(); ++c) {
        auto* it = new QTableWidgetItem(FormatMoney(var ? q.num(S("DEPOM%1").arg(c + 1)) : 0, S(",0.##")));
        it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GridDepo->setItem(0, c, it);
    }
}

// Builds the labour tab: a code box and a name box over one labour search, its results in GridFrt,
// and the quote's labour lines below.
QWidget* TFormTeklifYaz::kurIscilikler()
{
    auto* w = new QWidget(this);
    auto* lay = new QVBoxLayout(w);
    auto* ust = new QHBoxLayout;
    EditIscKod = new QLineEdit(w);
    EditIscKod->setObjectName(S("EditIscKod"));
    EditIscKod->setPlaceholderText(S("İşçilik Kod Ara"));
    EditIscAd = new QLineEdit(w);
    EditIscAd->setObjectName(S("EditIscAd"));
    EditIscAd->setPlaceholderText(S("İşçilik Ad Ara"));
    KayittanBagimsiz(EditIscKod);
    KayittanBagimsiz(EditIscAd);
    ust->addWidget(new QLabel(S("İşçilik Kod Ara"), w));
    ust->addWidget(EditIscKod);
    ust->addWidget(new QLabel(S("İşçilik Ad Ara"), w));
    ust->addWidget(EditIscAd, 1);
    lay->addLayout(ust);
    auto* split = new QSplitter(Qt::Vertical, w);
    GridFrt = ty_tablo(split, "GridFrt", {S("İşçilik Kodu"), S("İşçilik Adı"), S("Model"), S("Süre"), S("Birim Fiyat"), S("KDV")});
    // The labour search: the shared keys over two boxes, the code box and the name box.
    m_iscArama = new stock::SatirArama(m_db, stock::AramaKaynagi::Iscilik, this, EditIscKod, GridFrt);
    m_iscArama->setAdKutusu(EditIscAd);
    // Ctrl+Alt+K switches to code search and Ctrl+Alt+A to name search; there is no barcode key.
    m_iscArama->setModTuslari(QKeySequence(S("Ctrl+Alt+K")), QKeySequence(S("Ctrl+Alt+A")), {});
    m_iscArama->setBosAramaSorusu(S("Tüm İşçilik Kayıtlarını Görmek İstiyor musunuz?"));
    // The search runs IscilikAra instead of its own query, and IscilikAra returns the number of
    // rows found.
    m_iscArama->setKendiAramasi([this](stock::AramaModu mod, const QString& metin) {
        return IscilikAra(mod == stock::AramaModu::Kod, metin);
    });
    // The labour found follows its rows when they are sorted; the search hands
    // over the row under the cursor.
    SiralanabilirYap(GridFrt, [this](const QList<int>& eskiSira) { SirayaKoy(m_frtler, eskiSira); });
    // The new line's price is typed next.
    m_iscArama->setSecimSonrasiKutuya(false);
    const std::pair<stock::AramaModu, const char*> iscModlar[] = {{stock::AramaModu::Kod, "İşçilik- Kod Ara"},
                                                                  {stock::AramaModu::Ad, "İşçilik - Ad Ara"}};
    const char* iscAdlar[] = {"IscilikKodAra", "IscilikAdAra"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = m_iscArama->modEylemi(iscModlar[i].first);
        a->setText(S(iscModlar[i].second));
        a->setObjectName(QString::fromLatin1(iscAdlar[i]));
    }
    // The chosen row's SIRA is the index into m_frtler that FrtEkle takes.
    connect(m_iscArama, &stock::SatirArama::secildi, this,
            Guarded([this](const QVariantMap& r) { FrtEkle(r.value(S("SIRA")).toInt()); }));
    // Edited labour cells go to iscilikHucresi, as part cells go to parcaHucresi.
    GridIscilik = satirGridiKur("GridIscilik", kIscilikTablosu.basliklar(), split,
                                [this](int r, int c, const QString& t) { return iscilikHucresi(r, c, t); });
    ty_gorunum(GridIscilik);
    auto* sil = new QAction(S("Satırı Sil"), GridIscilik);
    sil->setObjectName(S("IscilikSatirSil"));
    connect(sil, &QAction::triggered, this, Guarded([this] { satirSil(true); }));
    GridIscilik->addAction(sil);
    GridIscilik->setContextMenuPolicy(Qt::ActionsContextMenu);
    split->addWidget(GridFrt);
    split->addWidget(GridIscilik);
    lay->addWidget(split, 1);
    return w;
}

// Builds the totals row: read-only framed values, plus the general discount field, the only total
// the user types.
QWidget* TFormTeklifYaz::kurToplamlar()
{
    auto* w = new QWidget(this);
    auto* g = new QGridLayout(w);
    g->setContentsMargins(0, 0, 0, 0);
    const auto deger = [&](QLabel*& l, const char* ad, const char* baslik, int r, int c) {
        l = new QLabel(w);
        l->setObjectName(QString::fromLatin1(ad));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::StyledPanel);
        l->setMinimumWidth(110);
        g->addWidget(new QLabel(S(baslik), w), r, c);
        g->addWidget(l, r, c + 1);
    };
    deger(DBTextPARCA_TUT, "DBTextPARCA_TUT", "Parça Tutarı", 0, 0);
    deger(DBTextISCILIK_TUT, "DBTextISCILIK_TUT", "İşçilik Tutarı", 1, 0);
    deger(DBTextBRUT, "DBTextBRUT", "Brüt Tutar", 0, 2);
    deger(DBTextINDIRIM, "DBTextINDIRIM", "Satır İskontoları", 1, 2);
    DBEditYUZDE = new QLineEdit(w);
    DBEditYUZDE->setObjectName(S("DBEditYUZDE"));
    SayiOkur(DBEditYUZDE);
    DBEditYUZDE->setAlignment(Qt::AlignRight);
    DBEditYUZDE->setMaximumWidth(70);
    // editingFinished also arrives when focus leaves an unchanged field; the modified flag lets
    // only a real edit through and is cleared so the next focus loss does not repeat it.
    connect(DBEditYUZDE, &QLineEdit::editingFinished, this, Guarded([this] {
                if (!DBEditYUZDE->isModified())
                    return;
                DBEditYUZDE->setModified(false);
                // Text that is not a number stops here with a warning, before YUZDE or the change
                // flag are touched. Only the totals are redrawn, as no line amount depends on the
                // general discount.
                m_t.YUZDE = ty_sayiOku(DBEditYUZDE->text());
                degisiklik();
                toplamlariGoster();
            }));
    g->addWidget(new QLabel(S("İskonto%"), w), 0, 4);
    g->addWidget(DBEditYUZDE, 0, 5);
    deger(DBTextGENEL_ISK_TUT, "DBTextGENEL_ISK_TUT", "Genel İskonto", 1, 4);
    deger(DBTextTOPLAM_TUTAR, "DBTextTOPLAM_TUTAR", "Net Tutar", 0, 6);
    deger(DBTextKDVTUT, "DBTextKDVTUT", "KDV Tutarı", 1, 6);
    deger(DBTextNETTUT, "DBTextNETTUT", "Genel Toplam", 0, 8);
    return w;
}

// Lays out the command buttons in two rows and binds the form's keys. Each FormKomutu gives the
// member that keeps the button (nullptr when it is not kept), the object name, the caption and the
// slot.
void TFormTeklifYaz::kurDugmeler()
{
    using F = TFormTeklifYaz;
    const FormKomutu<F> ust[] = {
        {nullptr, "BtnIsEmri", "İş Emrinden Aktar", {}, {}, &F::BtnIsEmriClick},
        {&F::BtnPaket, "BtnPaket", "Paket Ekle", {}, {}, &F::BtnPaketClick},
        {nullptr, "BtnExcelAl", "Excelden Al", {}, {}, &F::BtnExcelAlClick},
        {nullptr, "BtnKatalog", "&Dış Katalogtan Seç", {}, {}, &F::BtnKatalogClick},
        {nullptr, "BtnFiyatGuncelle", "Parça Fiyat Güncelle", {}, {}, &F::BtnFiyatGuncelleClick},
        {nullptr, "BtnTLSabitle", "Fiyatları TL ye Sabitle", {}, {}, &F::BtnTLSabitleClick},
        {nullptr, "BtnExcelAktar", "Excele Aktar", {}, {}, &F::BtnExcelAktarClick},
        {nullptr, "BtnHesap", "Hesap Güncelle", {}, {}, &F::BtnHesapClick},
    };
    const FormKomutu<F> alt[] = {
        {&F::BtnYazdir, "BtnYazdir", "Yazdır", {}, {}, &F::BtnYazdirClick},
        {&F::BtnDizayn, "BtnDizayn", "Yaz.Dizayn", {}, {}, &F::BtnDizaynClick},
        {nullptr, "BtnProforma", "P.Fa&tura", {}, {}, &F::BtnProformaClick},
        {&F::BtnSakla, "BtnSakla", "Sakla", {}, {}, &F::BtnSaklaClick},
        {&F::BtnVazgec, "BtnVazgec", "Vazgeç", {}, {}, &F::BtnVazgecClick},
        {&F::BtnKapat, "BtnKapat", "Kapat", {}, {}, &F::BtnKapatClick},
    };
    auto* v = new QVBoxLayout;
    komutSatiri()->addLayout(v, 1);
    auto* ustSatir = new QHBoxLayout;
    auto* altSatir = new QHBoxLayout;
    KomutlariKur(this, m_ctx.AktifKullanici, ust, ustSatir);
    KomutlariKur(this, m_ctx.AktifKullanici, alt, altSatir);
    for (QHBoxLayout* h : {ustSatir, altSatir}) {
        h->addStretch();
        v->addLayout(h);
    }
    // The designer opens once registered.
    BtnDizayn->setEnabled(m_ctx.AktifKullanici.u_type == QLatin1String("S") &&
                          Targets().isRegistered(QString::fromLatin1(entry::RaporTasarla)));
    // The key layer. Insert adds the part (or the labour) chosen in the search
    // of the page shown; Ctrl+Delete deletes the current line of the grid
    // that has the focus, else of the page shown.
    tusBagla(BelgeKomutu::Kaydet, BtnSakla);
    tusBagla(BelgeKomutu::Yazdir, BtnYazdir);
    tusBagla(BelgeKomutu::SatirEkle, [this] {
        if (PageControl1->currentIndex() == 1)
            m_iscArama->seciliyiEkle();
        else
            ParcaEkleClick();
    });
    tusBagla(BelgeKomutu::SatirSil, [this] {
        // Focus on the labour grid deletes a labour line, and focus on the parts grid a part line,
        // whatever page is shown; with neither focused, the page decides, with index 1 meaning
        // labour.
        satirSil(GridIscilik->hasFocus() || (!GridParca->hasFocus() && PageControl1->currentIndex() == 1));
    });
}

// ---- state ------------------------------------------------------------------

void TFormTeklifYaz::teklifAc(double tekno)
{
    // Loads the quote by number into m_t and shows it. A quote that TeklifYukle marks as yeni
    // starts as changed, so it can be saved without a first edit.
    m_t = TeklifYukle(m_ctx, m_db, tekno);
    setDegisti(m_t.yeni);
    basligiGoster();
    satirlariGoster();
    // Each opened quote starts on the parts tab.
    PageControl1->setCurrentIndex(0);
}

void TFormTeklifYaz::basligiGoster()
{
    // Raised for the whole fill so that no change signal the setters cause is taken as an edit.
    m_dolduruluyor = true;
    DBTextTEKNO->setText(FormatMoney(m_t.TEKNO, S("0")));
    DBDateTEKLIFTRH->setDate(m_t.TEKLIFTRH);
    DBEditCARI_KODU->setText(m_t.CARI_KODU);
    Query q(m_db, S("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), m_t.CARI_KODU).exec();
    // The account name is looked up; an unknown code shows a blank name.
    LblCariAdi->setText(q.next() ? q.str(S("FIRMA_ADI")) : QString());
    q.finish();
    DBEditSASE_NO->setText(m_t.SASE_NO);
    DBEditPLAKA_NO->setText(m_t.PLAKA_NO);
    DBEditMOTOR_NO->setText(m_t.MOTOR_NO);
    KayitliKoduGoster(DBComboMODEL, m_t.MODEL);
    // A KM of 0 shows as an empty field; SayiGoster is given the stored value alongside its
    // display text.
    SayiGoster(DBEditKM, m_t.KM, m_t.KM == 0 ? QString() : FormatMoney(m_t.KM, S("0")));
    KayitliKoduGoster(DBComboIE_TIP, m_t.IE_TIP);
    KayitliKoduGoster(DBComboDURUM, m_t.DURUM);
    DBCheckSTATU->setChecked(m_t.STATU == 1);
    KayitliKoduGoster(DBComboPER_KOD, m_t.PER_KOD);
    DBEditACIKLAMA->setText(m_t.ACIKLAMA);
    DBEditACIKLAMA1->setText(m_t.ACIKLAMA1);
    DBEditACIKLAMA2->setText(m_t.ACIKLAMA2);
    SayiGoster(DBEditYUZDE, m_t.YUZDE, ty_oran(m_t.YUZDE));
    m_dolduruluyor = false;
}

// Copies the header widgets into m_t. The account code is not read from its field: only cariAta
// sets m_t.CARI_KODU, after the code was picked or checked.
void TFormTeklifYaz::basligiAl()
{
    m_t.TEKLIFTRH = DBDateTEKLIFTRH->date();
    m_t.SASE_NO = DBEditSASE_NO->text().trimmed();
    m_t.PLAKA_NO = DBEditPLAKA_NO->text().trimmed();
    m_t.MOTOR_NO = DBEditMOTOR_NO->text().trimmed();
    // Combos give their data, the stored code, not the text shown.
    m_t.MODEL = DBComboMODEL->currentData().toString();
    // Figures shown shorter than they are stored stay as stored until typed
    // over; a text that is no number is refused.
    ty_sayiOku(DBEditKM->text());
    m_t.KM = SayiDegeri(DBEditKM);
    m_t.IE_TIP = DBComboIE_TIP->currentData().toString();
    m_t.DURUM = DBComboDURUM->currentData().toString();
    m_t.STATU = DBCheckSTATU->isChecked() ? 1 : 0;
    m_t.PER_KOD = DBComboPER_KOD->currentData().toString();
    m_t.ACIKLAMA = DBEditACIKLAMA->text();
    m_t.ACIKLAMA1 = DBEditACIKLAMA1->text();
    m_t.ACIKLAMA2 = DBEditACIKLAMA2->text();
    // The general discount is checked the same way; if it is refused, the fields read above are
    // already in m_t.
    ty_sayiOku(DBEditYUZDE->text());
    m_t.YUZDE = SayiDegeri(DBEditYUZDE);
}

// Rebuilds both line grids from m_t, then the totals, using TeklifToplam's line formulas for the
// computed cells. For 2 × 100 with a 10% discount and 20% VAT: Tutar 200, KDV 20/100 × 200 ×
// 90/100 = 36, and the discounted amount with VAT 180 + 36 = 216.
void TFormTeklifYaz::satirlariGoster()
{
    m_dolduruluyor = true;
    GridParca->setRowCount(int(m_t.parcalar.size()));
    for (int r = 0; r < m_t.parcalar.size(); ++r) {
        const TeklifParca& p = m_t.parcalar.at(r);
        alanlariGoster(GridParca, r, kParcaTablosu, p);
        // A line in local currency shows its currency price and rate blank rather than their
        // stored values.
        if (p.DOVIZ_KODU.isEmpty())
            for (int c : {pkDvzFiyat, pkKur})
                GridParca->item(r, c)->setText(QString());
        tabloHucresi(GridParca, r, pkTutar, ty_para(TeklifToplam::Tutar(p.satir())), true, true);
        tabloHucresi(GridParca, r, pkKdvTutar, ty_para(TeklifToplam::KdvTutar(p.satir())), true, true);
        tabloHucresi(GridParca, r, pkIskluKdvli, ty_para(TeklifToplam::IskluKdvliTutar(p.satir())), true, true);
    }
    // Labour lines show only the amount and the discounted amount with VAT, with no VAT amount.
    GridIscilik->setRowCount(int(m_t.iscilikler.size()));
    for (int r = 0; r < m_t.iscilikler.size(); ++r) {
        const TeklifIscilik& i = m_t.iscilikler.at(r);
        alanlariGoster(GridIscilik, r, kIscilikTablosu, i);
        tabloHucresi(GridIscilik, r, ikTutar, ty_para(TeklifToplam::Tutar(i.satir())), true, true);
        tabloHucresi(GridIscilik, r, ikIskluKdvli, ty_para(TeklifToplam::IskluKdvliTutar(i.satir())), true, true);
    }
    GridParca->resizeColumnsToContents();
    GridIscilik->resizeColumnsToContents();
    m_dolduruluyor = false;
    toplamlariGoster();
}

void TFormTeklifYaz::toplamlariGoster()
{
    // All eight figures come from one TeklifToplam built from m_t's lines and general discount.
    const TeklifToplam t = m_t.toplam();
    DBTextPARCA_TUT->setText(ty_para(t.PARCA_TUT));
    DBTextISCILIK_TUT->setText(ty_para(t.ISCILIK_TUT));
    DBTextBRUT->setText(ty_para(t.BRUT));
    DBTextINDIRIM->setText(ty_para(t.INDIRIM));
    DBTextGENEL_ISK_TUT->setText(ty_para(t.GENEL_ISK_TUT));
    DBTextTOPLAM_TUTAR->setText(ty_para(t.TOPLAM_TUTAR));
    DBTextKDVTUT->setText(ty_para(t.KDVTUT));
    DBTextNETTUT->setText(ty_para(t.NETTUT));
}

void TFormTeklifYaz::degisiklik()
{
    // Filling the widgets from m_t does not count as an edit.
    if (m_dolduruluyor)
        return;
    setDegisti(true);
}

void TFormTeklifYaz::durumuGuncelle()
{
    // Save is enabled only while there are unsaved changes.
    BtnSakla->setEnabled(degisti());
}

// ---- lines ------------------------------------------------------------------

bool TFormTeklifYaz::parcaHucresi(int row, int col, const QString& metin)
{
    // Refused while the grid is being filled or for a row outside m_t.parcalar; false tells the
    // caller the edit was not taken.
    if (m_dolduruluyor || row < 0 || row >= m_t.parcalar.size())
        return false;
    // The header goes into m_t first because ParcaSatiriniIsle is given the whole quote.
    basligiAl();
    // The edit works on a copy, so m_t keeps the old line until every step has passed.
    TeklifParca p = m_t.parcalar.at(row);
    std::optional<QString> sinirMesaji;
    try {
        if (!hucreyiYaz(kParcaTablosu, p, col, metin))
            return false;
        // Only a changed discount is checked against the user's limit; the value is kept, and any
        // message is shown after the grid is redrawn.
        if (col == pkIsk)
            sinirMesaji = IskontoSiniri(m_ctx.AktifKullanici, false, p.ISKONTO);
        ParcaSatiriniIsle(m_ctx, m_db, m_t, p);
    } catch (...) {
        // Redrawing from the unchanged m_t puts the cell back to its stored value before the error
        // goes on to the caller.
        satirlariGoster(); // the line keeps what it had
        throw;
    }
    m_t.parcalar[row] = p;
    degisiklik();
    satirlariGoster();
    if (sinirMesaji)
        ShowInfo(*sinirMesaji);
    return true;
}

bool TFormTeklifYaz::iscilikHucresi(int row, int col, const QString& metin)
{
    if (m_dolduruluyor || row < 0 || row >= m_t.iscilikler.size())
        return false;
    // Same steps as a part cell, without reading the header and without the per-line processing.
    TeklifIscilik l = m_t.iscilikler.at(row);
    std::optional<QString> sinirMesaji;
    try {
        if (!hucreyiYaz(kIscilikTablosu, l, col, metin))
            return false;
        if (col == ikIsk)
            sinirMesaji = IskontoSiniri(m_ctx.AktifKullanici, true, l.ISKONTO);
    } catch (...) {
        satirlariGoster();
        throw;
    }
    m_t.iscilikler[row] = l;
    degisiklik();
    satirlariGoster();
    if (sinirMesaji)
        ShowInfo(*sinirMesaji);
    return true;
}

void TFormTeklifYaz::satirSil(bool iscilik)
{
    QTableWidget* g = iscilik ? GridIscilik : GridParca;
    // With no current row, nothing is deleted.
    const int r = g->currentRow();
    if (r < 0)
        return;
    if (iscilik)
        m_t.iscilikler.removeAt(r);
    else
        m_t.parcalar.removeAt(r);
    degisiklik();
    satirlariGoster();
}

void TFormTeklifYaz::aramaModu(StokArama mod)
{
    // Maps the form's own mode to the search's: Kod and Ad to their namesakes, anything else to
    // barcode.
    m_stokArama->setMod(mod == StokArama::Kod ? stock::AramaModu::Kod
                        : mod == StokArama::Ad ? stock::AramaModu::Ad
                                               : stock::AramaModu::Barkod);
    EditAra->setFocus();
}

void TFormTeklifYaz::ParcaAra()
{
    m_stokArama->ara();
}

void TFormTeklifYaz::ParcaEkleClick()
{
    m_stokArama->seciliyiEkle();
}

void TFormTeklifYaz::parcaEkle(const StokBilgi& parca)
{
    basligiAl();
    // ParcaEkle returns the line's row, where the cursor then goes, on the quantity column.
    const int i = ParcaEkle(m_ctx, m_db, m_t, parca);
    degisiklik();
    satirlariGoster();
    GridParca->setCurrentCell(i, pkMiktar);
    if (m_stokArama->mod() == stock::AramaModu::Barkod)
        EditAra->setFocus();
    else
        GridParca->setFocus();
}

int TFormTeklifYaz::IscilikAra(bool kodIle, const QString& metin)
{
    // The header is read first so the labour search is narrowed by the model chosen in the combo,
    // even before saving.
    basligiAl();
    m_frtler = FrtAra(m_db, kodIle ? FrtArama::Kod : FrtArama::Ad, metin, m_t.MODEL);
    // User sorting is dropped so GridFrt's rows stand in the same order as m_frtler.
    SiralamayiBirak(GridFrt);
    GridFrt->setRowCount(int(m_frtler.size()));
    for (int r = 0; r < m_frtler.size(); ++r) {
        const FrtBilgi& f = m_frtler.at(r);
        // Six cells per result; columns 3 and up (time, price and VAT) are right-aligned.
        const QStringList h{f.FRT_KODU, f.FRT_ADI, f.MODEL_KODU, FormatMoney(f.FRT_ZAMAN, S("0.##")),
                            ty_para(f.BIRIM_FIYAT_TL), ty_oran(f.KDV)};
        for (int c = 0; c < h.size(); ++c)
            tabloHucresi(GridFrt, r, c, h.at(c), true, c >= 3);
    }
    GridFrt->resizeColumnsToContents();
    return int(m_frtler.size());
}

void TFormTeklifYaz::FrtEkle(int r)
{
    // An index outside the last search's results adds nothing.
    if (r < 0 || r >= m_frtler.size())
        return;
    basligiAl();
    // The search boxes are emptied, ready for the next search.
    EditIscKod->clear();
    EditIscAd->clear();
    const int i = FRTEkle(m_db, m_t, m_frtler.at(r));
    // FRTEkle returns -1 when it adds no line, and the quote is then not marked changed.
    if (i < 0)
        return;
    degisiklik();
    satirlariGoster();
    // The cursor lands on the new line's unit price.
    GridIscilik->setCurrentCell(i, ikFiyat);
    GridIscilik->setFocus();
}

// ---- commands -----------------------------------------------------------------

void TFormTeklifYaz::BtnCariSecClick()
{
    // An empty code leaves the account as it was.
    const QString kod = accounts::CariSec(m_ctx, 1, this);
    if (!kod.isEmpty())
        cariAta(kod);
}

void TFormTeklifYaz::cariAta(const QString& kod)
{
    // basligiAl keeps what was typed in the other fields, so it survives basligiGoster's
    // redisplay.
    degisiklik();
    basligiAl();
    m_t.CARI_KODU = kod;
    basligiGoster();
    if (!kod.isEmpty())
        CariMesajKontrol(m_ctx, m_db, kod, LblCariAdi->text());
}

QString TFormTeklifYaz::cariKoduYazildi(const QString& kod)
{
    // An empty return accepts the code, and any other text is the refusal to show; the code
    // already held is accepted without a check.
    if (kod == m_t.CARI_KODU)
        return {};
    if (const QString red = accounts::CariKoduRed(m_db, kod); !red.isEmpty())
        return red;
    cariAta(kod);
    return {};
}

void TFormTeklifYaz::BtnHesapClick()
{
    // Recomputes everything from the header fields and lines as they stand, without saving.
    basligiAl();
    satirlariGoster();
}

void TFormTeklifYaz::BtnSaklaClick()
{
    // The account saved is the one looked up, never a code left unchecked in the field.
    if (const QString red = cariKoduYazildi(DBEditCARI_KODU->text().trimmed()); !red.isEmpty()) {
        DBEditCARI_KODU->setFocus();
        throw IslemReddi(red, MsgIcon::Warning);
    }
    // Without changes nothing is written, though the account check above has still run.
    if (!degisti())
        return;
    basligiAl();
    TeklifKaydet(m_ctx, m_db, m_t);
    setDegisti(false);
    // m_sonucNo is what TeklifAc returns once the window closes as accepted.
    m_sonucNo = m_t.TEKNO;
    // Read back as stored.
    teklifAc(m_t.TEKNO);
}

void TFormTeklifYaz::BtnVazgecClick()
{
    // Clearing the flag first lets the window close without the unsaved-work question.
    setDegisti(false);
    reject();
}

void TFormTeklifYaz::BtnKapatClick()
{
    // A quote saved in this window closes as taken, once the question allows.
    if (m_sonucNo < 0)
        reject();
    else if (kapatilabilir())
        accept();
}

void TFormTeklifYaz::BtnIsEmriClick()
{
    // An empty work-order number means none was picked; after the transfer, both the header and
    // the lines are redrawn.
    const workshop::TypeIsEmri ie = workshop::IsemriSec(m_ctx, 1, QString(), this);
    if (ie.IsEmriNo.isEmpty())
        return;
    basligiAl();
    IsEmrindenAktar(m_ctx, m_db, m_t, ie.IsEmriNo);
    degisiklik();
    basligiGoster();
    satirlariGoster();
}

void TFormTeklifYaz::BtnPaketClick()
{
    basligiAl();
    // Packages are kept per model segment; the quote holds the vehicle's model code.
    Query q(m_db, S("SELECT MODEL FROM MODEL WHERE ARC_MODEL_KODU = :K"));
    // A model code with no MODEL row gives an empty segment.
    const QString segment = q.bind(S("K"), m_t.MODEL).exec().next() ? q.str(S("MODEL")).trimmed() : QString();
    q.finish();
    const workshop::TypeAracSip p = workshop::IPaketSec(m_ctx, segment, QString(), QStringLiteral("S"), this);
    // A package number of 0 or less means none was picked.
    if (p.SipNo <= 0)
        return;
    PakettenAktar(m_ctx, m_db, m_t, p.SipNo, p.SipCari);
    degisiklik();
    satirlariGoster();
}

void TFormTeklifYaz::BtnExcelAlClick()
{
    // The expected sheet layout is shown first; only Ok goes on, and a sheet that fails to read
    // changes nothing.
    if (Messages().show(MsgIcon::Information, ExcelFormatMesaji(), MsgOk | MsgCancel, MsgOk, {}) != MsgOk)
        return;
    SheetTable sayfa;
    if (!ExceldenOku(sayfa))
        return;
    basligiAl();
    ExceldenAktar(m_ctx, m_db, m_t, sayfa);
    degisiklik();
    satirlariGoster();
}

void TFormTeklifYaz::BtnKatalogClick()
{
    basligiAl();
    std::vector<tiscsec> kodlar;
    // The catalogue gets two characters of the chassis number, starting at the seventh; a shorter
    // number gives fewer or none. A result of 0 adds nothing.
    if (RunLabourCatalogue(m_db, m_t.SASE_NO.mid(6, 2), kodlar) == 0)
        return;
    QStringList k;
    for (const tiscsec& s : kodlar)
        k << s.kod;
    // Codes the catalogue returned that KatalogKodlariniEkle could not find are reported, one
    // message each, after the grid is redrawn.
    const QStringList yok = KatalogKodlariniEkle(m_db, m_t, k);
    degisiklik();
    satirlariGoster();
    for (const QString& kod : yok)
        ShowInfo(kod + S(" İşçilik Kodu bulunamadı!"));
}

void TFormTeklifYaz::BtnFiyatGuncelleClick()
{
    // Only Yes goes on; No and Cancel leave the prices as they are.
    if (AskYesNoCancel(S("Stok Kartlarındaki Fiyatlar Teklife Aktarılsın mı?")) != MsgYes)
        return;
    basligiAl();
    ParcaFiyatGuncelle(m_ctx, m_db, m_t);
    degisiklik();
    satirlariGoster();
}

void TFormTeklifYaz::BtnTLSabitleClick()
{
    if (AskYesNoCancel(S("Fiyatları TL ye dönüştürmek istiyor musunuz?")) != MsgYes)
        return;
    // Works on m_t's lines as they stand; the header is not read first.
    FiyatlariTLyeSabitle(m_t);
    degisiklik();
    satirlariGoster();
}

// Exports only the part lines grid.
void TFormTeklifYaz::BtnExcelAktarClick() { GridExport(S("E"), GridParca, true); }

void TFormTeklifYaz::BtnYazdirClick()
{
    // Printing reads the quote stored under TEKNO, so while changes are unsaved it shows
    // TeklifYazdirmaMesaji instead.
    if (degisti()) {
        ShowInfo(TeklifYazdirmaMesaji());
        return;
    }
    TeklifFormuYazdir(m_ctx, m_db, m_t.TEKNO);
}

void TFormTeklifYaz::BtnDizaynClick()
{
    // Opens the report designer on the SablonTeklif template.
    report::RaporTasarla(m_db, SablonTeklif, this);
}

void TFormTeklifYaz::BtnProformaClick()
{
    // The proforma is also printed from the stored quote, so it is refused while changes are
    // unsaved.
    if (degisti()) {
        ShowInfo(ProformaYazdirmaMesaji());
        return;
    }
    TeklifProformaYazdir(m_ctx, m_db, m_t.TEKNO);
}

// Opens quote tekno modally, -1 for a new one; returns the number saved in the window when it
// closes as accepted, else -1.
double TeklifAc(SessionContext& ctx, double tekno, QWidget* parent)
{
    TFormTeklifYaz f(ctx, parent);
    f.teklifAc(tekno);
    return RunModal(f) == QDialog::Accepted ? f.sonucNo() : -1;
}

} // namespace tornaly::invoicing
