/*
 * Builds two order lists: received orders (ALSIPMAS with lines in ALSIPDET) and placed orders
 * (VERSIPMA with lines in VERSIPDE). Each list has a criteria dialog, an on-screen list form and a
 * printed report. A dialog's readControls writes its controls into TSorgu fields, and the matching
 * KriterOku reads those same fields back into a criteria struct. The Sql functions turn the
 * criteria into SQL plus binds, and both the list form and the report run that SQL; the report
 * also adds each order's lines from the line SQL. With grouping on, the orders are sorted by type
 * first, so TipGruplari can put a heading row before each type in the grid. The dates in
 * SipKriterVeTarihler live across calls and keep the heading dates of the last accepted run.
 */
#include "sql/TutarAlanlari.h"
#include "reports/invoicing/SiparisListeleri.h"

#include "context/SessionContext.h"
#include "controls/FormKomutlari.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "stock/cards/StokBr.h"

#include <QAbstractProxyModel>
#include <QCheckBox>
#include <QFont>
#include <QHash>
#include <QTableView>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

namespace {
const QString kSipBos = QStringLiteral("Hareket Bilgisi Yok");
// Two-digit day and month and a four-digit year, used for both ends of the header's date range.
const QString kSipGun = QStringLiteral("dd.MM.yyyy");

// The page header names the page and the print day as these lists do.
void SipSayfaBasligi(report::Report& r)
{
    // Only the page-number and print-date elements are relabelled; every other header element
    // stays as the builder made it.
    for (report::Element& e : r.pageHeader.elements) {
        if (e.kind == report::ElementKind::PageNumber)
            e.text = QStringLiteral("Sayfa No : {PAGE}");
        else if (e.kind == report::ElementKind::PrintDate)
            e.text = QStringLiteral("Döküm Trh: {DATE}");
    }
}

// The date range of an accepted run, kept for the print header too.
template <typename Kriter>
bool SipTarihleriOku(const TSorgu& s, Kriter* k, QString* hata)
{
    // On a failed parse this returns false at once, so the heading copies below are left unset.
    if (!TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->bas, &k->son, hata))
        return false;
    // The heading dates are kept apart from bas/son, so that SipKriterVeTarihler can replace what
    // the header shows without changing the filter.
    k->baslikBas = k->bas;
    k->baslikSon = k->son;
    return true;
}

// Reads the criteria of a list opened from the menu: the print header keeps
// the dates of the last run accepted with "&Tamam", also after "&Tümü".
template <typename Kriter>
bool SipKriterVeTarihler(const TSorgu& s, Kriter* k, QString* hata, bool (*oku)(const TSorgu&, Kriter*, QString*))
{
    // These are function statics, so each instantiation has its own pair: the received and placed
    // order lists remember separate dates. Both stay null QDates until the first accepted run.
    static QDate kalanBas, kalanSon;
    if (!oku(s, k, hata))
        return false;
    // A run that was not accepted leaves the criteria at their defaults, so only the header
    // borrows the last accepted dates. Before any accepted run these dates are null, and each end
    // prints as empty text.
    if (s.accepted()) {
        kalanBas = k->baslikBas;
        kalanSon = k->baslikSon;
    } else {
        k->baslikBas = kalanBas;
        k->baslikSon = kalanSon;
    }
    return true;
}

QString SipTarihAraligi(const QDate& bas, const QDate& son)
{
    // Each end of the range prints in kSipGun form; a null date adds nothing on its side of the "
    // - ".
    return QStringLiteral("Sipariş Tarih Aralığı :") + bas.toString(kSipGun) + QStringLiteral(" - ") + son.toString(kSipGun);
}

// Puts two line edits and two "Stok Seç" buttons on one "Parça Kod" row. BindRangePickers ties
// each button to its edit and uses the lambda for the code to put there.
void SipStokAraligi(QWidget* dlg, QFormLayout* form, const ReportMenuEnv& env, QLineEdit** from, QLineEdit** to)
{
    *from = new QLineEdit(dlg);
    (*from)->setObjectName(QStringLiteral("EditParca1"));
    *to = new QLineEdit(dlg);
    (*to)->setObjectName(QStringLiteral("EditParca2"));
    auto* sec1 = KomutDugmesi(dlg, "BtnStokSec1", QStringLiteral("Stok Seç"));
    auto* sec2 = KomutDugmesi(dlg, "BtnStokSec2", QStringLiteral("Stok Seç"));
    auto* row = new QHBoxLayout;
    row->addWidget(*from);
    row->addWidget(sec1);
    row->addWidget(*to);
    row->addWidget(sec2);
    form->addRow(QStringLiteral("Parça Kod"), row);
    // env is captured by copy, so the picker still works after this function returns. With no
    // session context it returns an empty code and opens no stock picker.
    report::BindRangePickers(sec1, sec2, *from, *to, [env, dlg] {
        if (!env.ctx)
            return QString();
        stock::TypeStok kayit;
        stock::StokSecKayit(*env.ctx, 0, kayit, dlg);
        return kayit.StokKod;
    });
}

// The index of each item is what readControls stores in SorguInt, so the order of secenekler sets
// the meaning of each choice.
QComboBox* SipMiktarKutusu(QWidget* dlg, QFormLayout* form, const QStringList& secenekler)
{
    auto* box = new QComboBox(dlg);
    box->setObjectName(QStringLiteral("CmbMiktar"));
    box->addItems(secenekler);
    form->addRow(QStringLiteral("Miktar Durumu"), box);
    return box;
}

// readControls stores this box in sec0 as 1 or 0, and only 1 turns grouping on.
QCheckBox* SipGruplaKutusu(QWidget* dlg, QFormLayout* form)
{
    auto* c = new QCheckBox(QStringLiteral("Sipariş Tipine Göre Grupla"), dlg);
    c->setObjectName(QStringLiteral("CheckGrupla"));
    form->addRow(c);
    return c;
}

// "Sipariş Tipine Göre Grupla" in the grid: a heading row ("Sipariş Tipi : X")
// before the orders of each type (the list is ordered by type first). Every
// row is read, so that a group is never split by paging.
class TipGruplari : public QAbstractProxyModel {
public:
    // The source must be a BoundQueryModel, because kur static_casts sourceModel() to one.
    TipGruplari(BoundQueryModel* kaynak, QObject* parent) : QAbstractProxyModel(parent)
    {
        setSourceModel(kaynak);
        // A new page read or the list run again: read the rest first (its rows
        // come back here), then lay the rows out under their headings.
        const auto yenile = [this, kaynak] {
            // fetchAll's inserted rows run this lambda again. By then canFetchMore is false, so
            // the inner call only rebuilds, and this outer call rebuilds once more with every row
            // in.
            if (kaynak->isOpen() && kaynak->canFetchMore())
                kaynak->fetchAll();
            beginResetModel();
            kur();
            endResetModel();
        };
        // Both signals rebuild the whole mapping, since a single new row can move every heading
        // after it.
        connect(kaynak, &QAbstractItemModel::modelReset, this, Guarded(yenile));
        connect(kaynak, &QAbstractItemModel::rowsInserted, this, Guarded(yenile));
        // This first build needs no reset signals, because no view can be attached yet.
        kur();
    }
    // A heading is a shown row whose entry is negative. Rows out of range count as ordinary rows.
    bool baslik(int row) const { return row >= 0 && row < m_satirlar.size() && m_satirlar[row] < 0; }
    // The model is a flat table, so a valid parent has no children.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_satirlar.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : sourceModel()->columnCount(); }
    QModelIndex index(int r, int c, const QModelIndex& p = {}) const override
    {
        // Out-of-range rows or columns and any child request get an invalid index.
        return !p.isValid() && r >= 0 && c >= 0 && r < rowCount() && c < columnCount() ? createIndex(r, c) : QModelIndex();
    }
    QModelIndex parent(const QModelIndex&) const override { return {}; }
    QModelIndex mapToSource(const QModelIndex& i) const override
    {
        // Heading rows have no list row behind them, so they map to an invalid source index.
        return i.isValid() && !baslik(i.row()) ? sourceModel()->index(m_satirlar[i.row()], i.column()) : QModelIndex();
    }
    QModelIndex mapFromSource(const QModelIndex& i) const override
    {
        // A source row past those counted at the last kur maps to an invalid index until the next
        // rebuild.
        return i.isValid() && i.row() < m_yerler.size() ? index(m_yerler[i.row()], i.column()) : QModelIndex();
    }
    QVariant data(const QModelIndex& i, int role) const override
    {
        // Ordinary rows are served by the base class, which reads the source through mapToSource.
        if (!i.isValid() || !baslik(i.row()))
            return QAbstractProxyModel::data(i, role);
        if (role == Qt::DisplayRole && i.column() == 0)
            return QStringLiteral("Sipariş Tipi : ") + m_basliklar.value(i.row());
        if (role == Qt::FontRole) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    }
    Qt::ItemFlags flags(const QModelIndex& i) const override
    {
        // Headings can be enabled but not selected or edited.
        return i.isValid() && baslik(i.row()) ? Qt::ItemIsEnabled : QAbstractProxyModel::flags(i);
    }
    QVariant headerData(int s, Qt::Orientation o, int role) const override
    {
        // Row numbers are left empty, because shown rows and list rows no longer line up once
        // headings are added.
        return o == Qt::Horizontal ? sourceModel()->headerData(s, o, role) : QVariant();
    }

private:
    void kur()
    {
        // This relies on the constructor having been given a BoundQueryModel.
        auto* k = static_cast<BoundQueryModel*>(sourceModel());
        m_satirlar.clear();
        m_yerler.clear();
        m_basliklar.clear();
        // If there is no SIPARIS_TURU column, every type reads empty, and a single heading with an
        // empty type goes above all rows.
        const int tip = k->columnOf(QStringLiteral("SIPARIS_TURU"));
        QString onceki;
        for (int r = 0; r < k->rowCount(); ++r) {
            // The raw value is trimmed, so codes that differ only by padding fall under one
            // heading.
            const QString t = tip >= 0 ? k->index(r, tip).data(Qt::EditRole).toString().trimmed() : QString();
            // r == 0 forces a heading even when the first type is empty. After that, only a change
            // from the previous row starts a new heading, so rows of one type must be adjacent,
            // which the type-first ORDER BY ensures. For the types A, A, B: m_satirlar becomes
            // [-1, 0, 1, -1, 2], m_yerler becomes [1, 2, 4] and m_basliklar becomes {0: A, 3: B}.
            if (r == 0 || t != onceki) {
                m_basliklar.insert(int(m_satirlar.size()), t);
                m_satirlar.append(-1);
                onceki = t;
            }
            m_yerler.append(int(m_satirlar.size()));
            m_satirlar.append(r);
        }
    }
    QList<int> m_satirlar; // per shown row: the list's row, -1 for a heading
    QList<int> m_yerler;   // per list row: the shown row
    QHash<int, QString> m_basliklar;
};

// Puts the heading rows into a list form's grid; each heading spans the row.
void TipeGoreGrupla(report::TListeForm* f)
{
    // The proxy is owned by the form. From here on, the grid's row numbers are proxy rows, not
    // model rows.
    auto* gruplar = new TipGruplari(f->model(), f);
    f->Grid->setModel(gruplar);
    // Span positions follow the heading rows, so they are cleared and set again after every reset.
    const auto yayil = [f, gruplar] {
        f->Grid->clearSpans();
        for (int r = 0; r < gruplar->rowCount(); ++r)
            if (gruplar->baslik(r))
                f->Grid->setSpan(r, 0, 1, gruplar->columnCount());
    };
    QObject::connect(gruplar, &QAbstractItemModel::modelReset, f, Guarded(yayil));
    // Sets the spans for the rows already read, before any reset comes.
    yayil();
}
} // namespace

// ---------------------------------------------------------------------------

bool SipAlKriterOku(const TSorgu& s, SipAlKriter* k, QString* hata)
{
    *k = SipAlKriter();
    // A run that is not accepted keeps every default criterion and still succeeds.
    if (!s.accepted())
        return true;
    k->cari1 = s.SorguSecStr;
    k->cari2 = s.str1;
    k->tip = s.SorguStrP;
    // Clamps the choice, so a stored 5 reads as 2 and -1 reads as 0.
    k->miktar = qBound(0, s.SorguInt, 2);
    k->grupla = s.sec0 == 1;
    return SipTarihleriOku(s, k, hata);
}

namespace {
// The line condition of the quantity choice; the orders keep those having such a line.
QString SipAlSatirKosulu(int miktar, const QString& alias)
{
    // The alias lets the same text serve both the EXISTS subquery and the line query. With miktar
    // 2 and alias D, this gives "D.REZERV_MIK>0"; any other value gives no condition.
    if (miktar == 1)
        return QStringLiteral("COALESCE(%1.REZERV_MIK,0)=0").arg(alias);
    if (miktar == 2)
        return QStringLiteral("%1.REZERV_MIK>0").arg(alias);
    return {};
}
} // namespace

QString SipAlSql(const SipAlKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SA"));
    c.aralik(QStringLiteral("ALSIPMAS.CARI_KODU"), k.cari1, k.cari2);
    c.gunler(QStringLiteral("ALSIPMAS.SIPARIS_TRH"), k.bas, k.son);
    c.esit(QStringLiteral("ALSIPMAS.SIPARIS_TURU"), k.tip);
    // An order is kept only when at least one of its lines passes the quantity condition.
    if (k.miktar > 0)
        c.satir(QStringLiteral("EXISTS (SELECT 1 FROM ALSIPDET D WHERE D.SIP_NO=ALSIPMAS.SIPARIS_NO AND ") +
                SipAlSatirKosulu(k.miktar, QStringLiteral("D")) + QLatin1Char(')'));
    *binds = c.binds();
    // The IS NOT NULL clause opens the WHERE that c.sql() appends its conditions to. The LEFT
    // OUTER JOIN keeps orders whose account has no CARI row, with an empty name. No ORDER BY is
    // added here; the callers append SipAlSiralama.
    return QStringLiteral("SELECT ALSIPMAS.SIPARIS_NO, ALSIPMAS.CARI_KODU, CARI.FIRMA_ADI, ALSIPMAS.SIPARIS_TRH,"
                          " ALSIPMAS.TOPLAM_TUTAR, ALSIPMAS.KDV_TUTAR, ALSIPMAS.GENEL_TOPLAM, ALSIPMAS.SIPARIS_TURU,"
                          " ALSIPMAS.DOSYA_NO, ALSIPMAS.PLAKA, ALSIPMAS.PER_KOD, ALSIPMAS.HAZIRLAYAN"
                          " FROM ALSIPMAS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ALSIPMAS.CARI_KODU)"
                          " WHERE ALSIPMAS.SIPARIS_NO IS NOT NULL") +
           c.sql();
}

QString SipAlSatirSql(const SipAlKriter& k, QVariantMap* binds)
{
    // The order filter picks the orders, and this condition then keeps only their matching lines,
    // so a listed order prints just the lines that qualified it.
    const QString kosul = SipAlSatirKosulu(k.miktar, QStringLiteral("D"));
    // The order query is nested as table T and fills binds, so the line query uses the same bind
    // values. RZV treats a null delivered amount as 0: ordered 10, delivered null gives 10. Lines
    // are sorted by order and then by line order.
    return QStringLiteral("SELECT D.SIP_NO, D.STOK_KODU, D.STOK_ADI, STOK.MARKAKOD, D.SIP_MIK, D.REZERV_MIK,"
                          " D.SIP_MIK-COALESCE(D.REZERV_MIK,0) AS RZV, D.BRM_FYT, D.GER_TUT"
                          " FROM ALSIPDET D LEFT OUTER JOIN STOK ON (STOK.STOK_KOD_NO=D.STOK_KODU)"
                          " WHERE D.SIP_NO IN (SELECT SIPARIS_NO FROM (") +
           SipAlSql(k, binds) + QStringLiteral(") T)") + (kosul.isEmpty() ? QString() : QStringLiteral(" AND ") + kosul) +
           QStringLiteral(" ORDER BY D.SIP_NO, D.SIRA_NO");
}

QString SipAlSiralama(const SipAlKriter& k)
{
    // With grouping on, the type comes first, because both the grid headings and the report's
    // groupBy need orders of one type to be adjacent.
    return k.grupla ? QStringLiteral("ORDER BY ALSIPMAS.SIPARIS_TURU, ALSIPMAS.SIPARIS_TRH, ALSIPMAS.SIPARIS_NO")
                    : QStringLiteral("ORDER BY ALSIPMAS.SIPARIS_TRH, ALSIPMAS.SIPARIS_NO");
}

report::Report SipAlRaporu(const Db& db, const SipAlKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    // The list's own SQL plus its ordering, so the printout holds the same orders in the same
    // order.
    const QString sql = SipAlSql(k, &binds) + QLatin1Char(' ') + SipAlSiralama(k);
    report::ListReportBuilder b(QStringLiteral("Alınan Siparişler Listesi"));
    FirmaBasligi(env, b);
    // These heading dates belong to the last accepted run when the list was opened with "Tümü".
    b.subtitle(SipTarihAraligi(k.baslikBas, k.baslikSon));
    b.source(report::QuerySource(db, sql, binds)).name(QStringLiteral("QRSipAl"));
    // The second lambda returns empty text, so each group ends with no footer text.
    if (k.grupla)
        b.groupBy(QStringLiteral("SIPARIS_TURU"),
                  [](const report::RenderContext& c) { return QStringLiteral("Sipariş Tipi : ") + c.str(QStringLiteral("SIPARIS_TURU")); },
                  [](const report::RenderContext&) { return QString(); });
    b.number(QStringLiteral("SIPARIS_NO"), QStringLiteral("Sipariş No"), 20)
        .text(QStringLiteral("CARI_KODU"), QStringLiteral("Cari Kodu"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 70)
        .date(QStringLiteral("SIPARIS_TRH"), QStringLiteral("Sipariş Tarihi"), 22)
        .money(QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Toplam Sipariş Tutarı"), 34, false);
    report::Report r = b.build();
    QVariantMap sb;
    const QString satirSql = SipAlSatirSql(k, &sb);
    // Each order row gets its lines from satirSql, linked by SIP_NO to the order's SIPARIS_NO.
    AltSatirlarEkle(r, db, QStringLiteral("Satirlar"), satirSql, sb, QStringLiteral("SIP_NO"), QStringLiteral("SIPARIS_NO"), {},
                  {{"STOK_KODU", "Stok Kodu", 6, 26, ""},
                   {"STOK_ADI", "Stok Adı", 33, 48, ""},
                   {"MARKAKOD", "Marka", 82, 16, ""},
                   {"SIP_MIK", "Sip.Mik.", 99, 15, ",0.##"},
                   {"REZERV_MIK", "Teslim Mik.", 115, 17, ",0.##"},
                   {"RZV", "Rezv. Mik.", 133, 16, ",0.##"},
                   {"BRM_FYT", "Birim Fiyat", 150, 20, kParaKolonu},
                   {"GER_TUT", "Tutarı", 171, 20, kParaKolonu}});
    // This runs after build(), because the header elements only exist once the report is built.
    SipSayfaBasligi(r);
    return r;
}

TFormSrSipAl::TFormSrSipAl(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Alınan Siparişler Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormSrSipAl"));
    auto* form = new QFormLayout(body());
    CariAraligi(this, form, env, QStringLiteral("EditCari"), &EditCari1, &EditCari2);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Sipariş Tarihi"));
    // The type choices come from ALSIPTIP, and KutuKodu reads back the chosen code.
    leTIP = KodKutusuSatiri(this, form, env, QStringLiteral("Sipariş Tipi"), QStringLiteral("leTIP"),
                      QStringLiteral("SELECT SIPTIP_KOD, SIPTIP_AD FROM ALSIPTIP ORDER BY SIPTIP_KOD"));
    // Item order sets SorguInt: 0 means no filter, and 1 and 2 select the two cases of
    // SipAlSatirKosulu.
    CmbMiktar = SipMiktarKutusu(this, form,
                             {QStringLiteral("Tümü"), QStringLiteral("Backorder Olan Siparişler"),
                              QStringLiteral("Backorder Olmayan Siparişler")});
    CheckGrupla = SipGruplaKutusu(this, form);
}

// Each control must go into the same TSorgu field that SipAlKriterOku reads. Swapping a pair here
// would silently swap criteria.
bool TFormSrSipAl::readControls(TSorgu& s)
{
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str1 = EditCari2->text().trimmed();
    s.SorguStrX = TarihMetni(DateEdit1);
    s.SorguStrY = TarihMetni(DateEdit2);
    s.SorguStrP = KutuKodu(leTIP);
    s.SorguInt = CmbMiktar->currentIndex();
    s.sec0 = CheckGrupla->isChecked() ? 1 : 0;
    return DenetleTamam<SipAlKriter>(s, &SipAlKriterOku);
}

TFormSipAlList::TFormSipAlList(const ReportMenuEnv& env, const SipAlKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Alınan Siparişler Listesi"), parent)
{
    setObjectName(QStringLiteral("FormSipAlList"));
    QVariantMap binds;
    // The SQL already carries its conditions, so the query gets no extra condition texts, only
    // their binds.
    report::ListQuery q(QStringList{SipAlSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("Sipariş Tarihi"), SipAlSiralama(k)}}, 0);
    SetTutarAlanlari(*model(), {QStringLiteral("GENEL_TOPLAM"), QStringLiteral("KDV_TUTAR"),
                                QStringLiteral("TOPLAM_TUTAR")});
    SetSayiAlanlari(*model(), {QStringLiteral("SIPARIS_NO")});
    setCaptions({QStringLiteral("Sipariş No"), QStringLiteral("Cari Kodu"), QStringLiteral("Cari Adı"),
                 QStringLiteral("Sipariş Tarihi"), QStringLiteral("Toplam Tutar"), QStringLiteral("KDV Tutarı"),
                 QStringLiteral("Genel Toplam"), QStringLiteral("Sipariş Tipi"), QStringLiteral("Dosya No"),
                 QStringLiteral("Plaka"), QStringLiteral("Personel"), QStringLiteral("Hazırlayan")});
    // The sums follow the order of the field list: index 0 is TOPLAM_TUTAR and index 1 is
    // GENEL_TOPLAM.
    setTotalsFooter({QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("GENEL_TOPLAM")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Sipariş Sayısı : %1    Toplam : %2    Genel Toplam : %3")
            .arg(t.count)
            .arg(FormatMoney(t.sums.value(0), MoneyDisplayFormat()), FormatMoney(t.sums.value(1), MoneyDisplayFormat()));
    });
    // env and k are copied into the builder, so the report can still be built after the caller's
    // objects are gone.
    const ReportMenuEnv e = env;
    reportBuilder = [e, k] { return SipAlRaporu(e.ctx->Database1, k, e); };
    BtnListe->setText(QStringLiteral(" Liste Dökümü"));
    BtnExcel->setText(QStringLiteral("Excel Aktar"));
    // Grouping is set up last, after setQuery has given the form its model.
    if (k.grupla)
        TipeGoreGrupla(this);
}

void SipAlSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim lives as long as the program and is handed to RunCriteria on every call.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormSrSipAl(env, r, env.menu); });
}

std::unique_ptr<TFormSipAlList> SipAlListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // The reader also applies the remembered heading dates, so a "Tümü" list prints the last
    // accepted range.
    return KriterliForm<TFormSipAlList, SipAlKriter>(env, sorgu, [](const TSorgu& s, SipAlKriter* k, QString* hata) {
        return SipKriterVeTarihler(s, k, hata, &SipAlKriterOku);
    });
}

void SipAlListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // The list runs only when a form was built.
    if (auto f = SipAlListesi(env, sorgu))
        report::RunList(*f, kSipBos);
}

// ---------------------------------------------------------------------------

bool SipVerKriterOku(const TSorgu& s, SipVerKriter* k, QString* hata)
{
    *k = SipVerKriter();
    if (!s.accepted())
        return true;
    k->no1 = s.SorguStrA;
    k->no2 = s.SorguStrB;
    k->cari1 = s.SorguSecStr;
    k->cari2 = s.str1;
    k->parca1 = s.SorguStrQ;
    k->parca2 = s.str2;
    k->tip = s.SorguStrP;
    // Only item 1 of the two-item box turns the back-order filter on.
    k->backOrder = s.SorguInt == 1;
    k->grupla = s.sec0 == 1;
    return SipTarihleriOku(s, k, hata);
}

namespace {
// The line conditions (part-code range, back order) as one set, put on the
// lines and, through EXISTS, on the orders, so that an order is listed when
// any of its lines is and only those lines print.
Kosullar SipVerSatirKosullari(const SipVerKriter& k)
{
    Kosullar c(QStringLiteral("SD"));
    c.aralik(QStringLiteral("D.STOK_KODU"), k.parca1, k.parca2);
    // Lines count as back-ordered only when BACK_ORDER is above zero; null or zero lines are left
    // out.
    if (k.backOrder)
        c.satir(QStringLiteral("D.BACK_ORDER>0"));
    return c;
}
} // namespace

QString SipVerSql(const SipVerKriter& k, QVariantMap* binds)
{
    Kosullar c(QStringLiteral("SV"));
    c.aralik(QStringLiteral("VERSIPMA.CARI_KODU"), k.cari1, k.cari2);
    c.esit(QStringLiteral("VERSIPMA.SIPARIS_TURU"), k.tip);
    c.gunler(QStringLiteral("VERSIPMA.SIPARIS_TRH"), k.bas, k.son);
    c.aralik(QStringLiteral("VERSIPMA.SIP_NO_MAL"), k.no1, k.no2);
    // With neither a part range nor back order there are no line conditions, and no EXISTS is
    // added.
    const Kosullar satir = SipVerSatirKosullari(k);
    if (!satir.bos())
        c.satir(QStringLiteral("EXISTS (SELECT 1 FROM VERSIPDE D WHERE D.SIP_NO=VERSIPMA.SIPARIS_NO") + satir.sql() +
                    QLatin1Char(')'),
                satir.binds());
    *binds = c.binds();
    const HarfMetinleri turler{{QStringLiteral("S"), QStringLiteral("STOK")},
                               {QStringLiteral("A"), QStringLiteral("ACİL")},
                               {QStringLiteral("Y"), QStringLiteral("YENİ SERVİS")},
                               {QStringLiteral("G"), QStringLiteral("GARANTİ")}};
    QString tur = HarfMetniSql(QStringLiteral("VERSIPMA.SIPARIS_TURU"), turler, QStringLiteral("TUR_ADI"));
    // The replace works only on the exact ELSE text HarfMetniSql gives. Where it matches, an
    // unknown letter such as X shows as X in TUR_ADI instead of empty text; A still shows as ACİL.
    tur.replace(QStringLiteral(" ELSE '' END AS TUR_ADI"), QStringLiteral(" ELSE VERSIPMA.SIPARIS_TURU END AS TUR_ADI"));
    // The INNER JOIN leaves out any order whose account has no CARI row.
    return QStringLiteral("SELECT VERSIPMA.SIPARIS_NO, VERSIPMA.SIP_NO_MAL, VERSIPMA.SIPARIS_TRH, VERSIPMA.SIPARIS_TURU, ") +
           tur +
           QStringLiteral(", VERSIPMA.CARI_KODU, CARI.FIRMA_ADI, VERSIPMA.TOPLAM_TUTAR, VERSIPMA.KDV_TUTAR,"
                          " VERSIPMA.GENEL_TOPLAM"
                          " FROM VERSIPMA INNER JOIN CARI ON (CARI.CARI_KOD=VERSIPMA.CARI_KODU)"
                          " WHERE VERSIPMA.SIPARIS_NO IS NOT NULL") +
           c.sql();
}

QString SipVerSatirSql(const SipVerKriter& k, QVariantMap* binds)
{
    const Kosullar satir = SipVerSatirKosullari(k);
    QVariantMap siparis;
    // The order query is nested as table T, and the line conditions are applied again to the
    // lines, so only the lines that qualified an order print.
    const QString sql = QStringLiteral("SELECT D.SIP_NO, D.STOK_KODU, D.STOK_ADI, D.SIP_MIK, D.GELEN_MIK, D.BACK_ORDER,"
                                       " D.BRM_FYT, D.SIP_TUTAR FROM VERSIPDE D WHERE D.SIP_NO IN (SELECT SIPARIS_NO FROM (") +
                        SipVerSql(k, &siparis) + QStringLiteral(") T)") + satir.sql() +
                        QStringLiteral(" ORDER BY D.SIP_NO, D.SIRA_NO");
    *binds = satir.binds(siparis);
    return sql;
}

QString SipVerSiralama(const SipVerKriter& k)
{
    // The type comes first for the same reason as in SipAlSiralama: grid headings and report
    // groups need adjacent types.
    return k.grupla ? QStringLiteral("ORDER BY VERSIPMA.SIPARIS_TURU, VERSIPMA.SIPARIS_TRH, VERSIPMA.SIPARIS_NO")
                    : QStringLiteral("ORDER BY VERSIPMA.SIPARIS_TRH, VERSIPMA.SIPARIS_NO");
}

report::Report SipVerRaporu(const Db& db, const SipVerKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = SipVerSql(k, &binds) + QLatin1Char(' ') + SipVerSiralama(k);
    report::ListReportBuilder b(QStringLiteral("Verilen Siparişler Listesi"));
    FirmaBasligi(env, b);
    b.subtitle(SipTarihAraligi(k.baslikBas, k.baslikSon));
    b.source(report::QuerySource(db, sql, binds)).name(QStringLiteral("QRSipVer"));
    if (k.grupla)
        b.groupBy(QStringLiteral("SIPARIS_TURU"),
                  [](const report::RenderContext& c) { return QStringLiteral("Sipariş Tipi : ") + c.str(QStringLiteral("TUR_ADI")); },
                  [](const report::RenderContext&) { return QString(); });
    b.text(QStringLiteral("SIP_NO_MAL"), QStringLiteral("Sip. No"), 24)
        .date(QStringLiteral("SIPARIS_TRH"), QStringLiteral("Tarih"), 20)
        .text(QStringLiteral("TUR_ADI"), QStringLiteral("SiparişTürü"), 24)
        .text(QStringLiteral("CARI_KODU"), QStringLiteral("Tedarikçi Kod"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Tedarikçi Ad"), 64)
        .money(QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("Toplam Tutar"), 28, false);
    report::Report r = b.build();
    QVariantMap sb;
    const QString satirSql = SipVerSatirSql(k, &sb);
    AltSatirlarEkle(r, db, QStringLiteral("Satirlar"), satirSql, sb, QStringLiteral("SIP_NO"), QStringLiteral("SIPARIS_NO"), {},
                  {{"STOK_KODU", "Stok Kodu", 6, 28, ""},
                   {"STOK_ADI", "Stok Adı", 35, 56, ""},
                   {"SIP_MIK", "Sip.Mik.", 92, 16, ",0.##"},
                   {"GELEN_MIK", "Gelen Mk.", 109, 16, ",0.##"},
                   {"BACK_ORDER", "B.Order", 126, 16, ",0.##"},
                   {"BRM_FYT", "Birim Fiyat", 143, 22, kParaKolonu},
                   {"SIP_TUTAR", "Tutarı", 166, 24, kParaKolonu}});
    SipSayfaBasligi(r);
    return r;
}

TFormSrSipV::TFormSrSipV(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Verilen Siparişler Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormSrSipV"));
    auto* form = new QFormLayout(body());
    EditNo1 = new QLineEdit(this);
    EditNo1->setObjectName(QStringLiteral("EditNo1"));
    form->addRow(QStringLiteral("İlk Sipariş No"), EditNo1);
    EditNo2 = new QLineEdit(this);
    EditNo2->setObjectName(QStringLiteral("EditNo2"));
    form->addRow(QStringLiteral("Son Sipariş No"), EditNo2);
    CariAraligi(this, form, env, QStringLiteral("EditCari"), &EditCari1, &EditCari2);
    SipStokAraligi(this, form, env, &EditParca1, &EditParca2);
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Sipariş Tarihi"));
    // The type choices come from SIPTIP, not ALSIPTIP as in the received-orders dialog.
    leTIP = KodKutusuSatiri(this, form, env, QStringLiteral("Sipariş Tipi"), QStringLiteral("leTIP"),
                      QStringLiteral("SELECT SIPTIP_KOD, SIPTIP_AD FROM SIPTIP ORDER BY SIPTIP_KOD"));
    // Two items: index 1 is the only one that sets backOrder.
    CmbMiktar = SipMiktarKutusu(this, form, {QStringLiteral("Tümü"), QStringLiteral("Back Order Bulunan Siparişler")});
    CheckGrupla = SipGruplaKutusu(this, form);
}

// The field pairing must match SipVerKriterOku; the part range uses SorguStrQ and str2, and the
// order numbers use SorguStrA and SorguStrB.
bool TFormSrSipV::readControls(TSorgu& s)
{
    s.SorguStrA = EditNo1->text().trimmed();
    s.SorguStrB = EditNo2->text().trimmed();
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str1 = EditCari2->text().trimmed();
    s.SorguStrQ = EditParca1->text().trimmed();
    s.str2 = EditParca2->text().trimmed();
    s.SorguStrX = TarihMetni(DateEdit1);
    s.SorguStrY = TarihMetni(DateEdit2);
    s.SorguStrP = KutuKodu(leTIP);
    s.SorguInt = CmbMiktar->currentIndex();
    s.sec0 = CheckGrupla->isChecked() ? 1 : 0;
    return DenetleTamam<SipVerKriter>(s, &SipVerKriterOku);
}

TFormSipVerList::TFormSipVerList(const ReportMenuEnv& env, const SipVerKriter& k, QWidget* parent)
    : report::TListeForm(env.ctx->Database1, QStringLiteral("Verilen Siparişler Listesi"), parent)
{
    setObjectName(QStringLiteral("FormSipVerList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{SipVerSql(k, &binds)});
    q.conditions({}, binds);
    setQuery(q, {{QStringLiteral("Sipariş Tarihi"), SipVerSiralama(k)}}, 0);
    SetTutarAlanlari(*model(), {QStringLiteral("GENEL_TOPLAM"), QStringLiteral("KDV_TUTAR"),
                                QStringLiteral("TOPLAM_TUTAR")});
    SetSayiAlanlari(*model(), {QStringLiteral("SIPARIS_NO")});
    // The ten captions follow the ten SELECT columns in order, with "Tip" over the raw code and
    // "Sipariş Türü" over TUR_ADI.
    setCaptions({QStringLiteral("Sipariş No"), QStringLiteral("Sip. No"), QStringLiteral("Sipariş Tarihi"),
                 QStringLiteral("Tip"), QStringLiteral("Sipariş Türü"), QStringLiteral("Tedarikçi Kod"),
                 QStringLiteral("Tedarikçi Ad"), QStringLiteral("Toplam Tutar"), QStringLiteral("KDV Tutarı"),
                 QStringLiteral("Genel Toplam")});
    setTotalsFooter({QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("GENEL_TOPLAM")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Sipariş Sayısı : %1    Toplam : %2    Genel Toplam : %3")
            .arg(t.count)
            .arg(FormatMoney(t.sums.value(0), MoneyDisplayFormat()), FormatMoney(t.sums.value(1), MoneyDisplayFormat()));
    });
    const ReportMenuEnv e = env;
    // The copies of env and k keep the builder usable after this constructor returns.
    reportBuilder = [e, k] { return SipVerRaporu(e.ctx->Database1, k, e); };
    BtnListe->setText(QStringLiteral("  Liste Dökümü"));
    BtnExcel->setText(QStringLiteral("Excel Aktar"));
    if (k.grupla)
        TipeGoreGrupla(this);
}

void SipVerSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // A separate birim from the received-orders list, also kept for the program's life.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormSrSipV(env, r, env.menu); });
}

std::unique_ptr<TFormSipVerList> SipVerListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // This reader applies the remembered heading dates that belong to the placed-orders list.
    return KriterliForm<TFormSipVerList, SipVerKriter>(env, sorgu, [](const TSorgu& s, SipVerKriter* k, QString* hata) {
        return SipKriterVeTarihler(s, k, hata, &SipVerKriterOku);
    });
}

void SipVerListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    // The list runs only when reading the criteria produced a form.
    if (auto f = SipVerListesi(env, sorgu))
        report::RunList(*f, kSipBos);
}

} // namespace tornaly::reports
