/*
 * Builds the slip list from a TSorgu: CSBordroKriterOku turns the query into CSBordroKriter,
 * CSBordroKosullari turns that into conditions and binds, and CSBordroSql wraps those in the slip
 * SELECT. TCSBorSorDlg fills the query, and CSBordroListesi makes a TFormCSBorList on that SQL.
 * The form shows the lines of its current slip in a second grid and builds a summary or detailed
 * report through CSBordroRaporu. The party text comes from one rule table, kBordroIslemleri, used
 * both in SQL by BordroTarafSql and in C++ by BordroTarafMetni. BordroTurleri' order ties the
 * dialog's combo indexes to B_TUR letters.
 */
#include "reports/accounts/CSBordro.h"
#include "controls/Siralama.h"

#include "accounts/portfolio/CSKart.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "reports/criteria/SatisOrtak.h"
#include "sql/TutarAlanlari.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// The text RunList is given for an empty list.
const QString kBordroBos = QStringLiteral("Hareket Bilgisi Yok");
QString BrdS(const char* s) { return QString::fromUtf8(s); }

// `tur` is matched against B_TUR and `is` against the first character of IS_TUR.
struct BordroIslem {
    const char* tur;
    const char* is;
    const char* metin;
};
// What a slip without current account records, by slip kind and operation.
const BordroIslem kBordroIslemleri[] = {
    {"4", "0", "Müşteriye İade M.Çeki İşlem Bordrosu"},
    {"4", "1", "Portföyden Tahsil M.Çeki İşlem Bordrosu"},
    {"4", "2", "Bankada Tahsil M.Çeki İşlem Bordrosu"},
    {"4", "3", "Bankada Karşılıksız M.Çeki İşlem Bordrosu"},
    {"4", "4", "Portföyde Karşılıksız M.Çeki İşlem Bordrosu"},
    {"4", "5", "Müşteriden Karşılıksız İade M.Çeki İşlem Bordrosu"},
    {"4", "6", "Bankadan Portföye İade M.Çeki İşlem Bordrosu"},
    {"4", "7", "Müşteriden Portföye İade M.Çeki İşlem Bordrosu"},
    {"4", "8", "Cirodan Tahsil M.Çeki İşlem Bordrosu"},
    {"4", "9", "Tahsil Edilemiyen M.Çeki İşlem Bordrosu"},
    {"5", "0", "Müşteriden İade Firmamız Çek İşlem Bordrosu"},
    {"5", "1", "Müşteride Tahsil Firmamız Çek İşlem Bordrosu"},
    {"L", "0", "Müşteriye İade M.Senedi İşlem Bordrosu"},
    {"L", "1", "Portföyden Tahsil M.Senedi İşlem Bordrosu"},
    {"L", "2", "Bankada Tahsil M.Senedi İşlem Bordrosu"},
    {"L", "3", "Bankada Protestolu M.Senedi İşlem Bordrosu"},
    {"L", "4", "Portföyde Protestolu M.Senedi İşlem Bordrosu"},
    {"L", "5", "Müşteriden Protestolu İade M.Senedi İşlem Bordrosu"},
    {"L", "6", "Bankadan Portföye İade M.Senedi İşlem Bordrosu"},
    {"L", "7", "Müşteriden Portföye İade M.Senedi İşlem Bordrosu"},
    {"L", "8", "Cirodan Tahsil M.Senedi İşlem Bordrosu"},
    {"L", "9", "Tahsil Edilemeyen M.Senedi İşlem Bordrosu"},
    {"R", "0", "Müşteriden İade Firamamız Senedi İşlem Bordrosu"},
    {"R", "1", "Müşteride Tahsil Firamamız Senedi İşlem Bordrosu"},
    {"R", "2", "Müşteride Protesto Firamamız Senedi İşlem Bordrosu"},
    {"R", "9", "Tahsil Edilemeyen Firamamız Senedi İşlem Bordrosu"},
};

// The party column read by the server with the row.
QString BordroTarafSql()
{
    // A slip with an account code shows that code, followed by "(<no> No.lu)" when B_HSPNO is set;
    // for example, "C1" and "7" give "C1(7 No.lu)". Otherwise one WHEN is added per table entry,
    // and a slip matching none gives ''. BordroTarafMetni applies the same rules, so changes
    // belong in both places.
    QString sql = BrdS("CASE WHEN COALESCE(CSBORDRO.B_CARIKOD,'')<>'' THEN CSBORDRO.B_CARIKOD ||"
                       " CASE WHEN COALESCE(CSBORDRO.B_HSPNO,'')<>'' THEN '(' || CSBORDRO.B_HSPNO || ' No.lu)'"
                       " ELSE '' END");
    for (const BordroIslem& i : kBordroIslemleri)
        sql += BrdS(" WHEN CSBORDRO.B_TUR='%1' AND SUBSTR(CSBORDRO.IS_TUR,1,1)='%2' THEN '%3'")
                   .arg(BrdS(i.tur), BrdS(i.is), BrdS(i.metin));
    return sql + BrdS(" ELSE '' END AS CARI_TARAF");
}
} // namespace

// Entry i matches item i+1 of the query dialog's "İşlem Tipi" box (item 0 is "Tümü"), and
// CSBordroKosullari counts on that, so new entries may only be appended. The list is built once on
// first use.
const HarfMetinleri& BordroTurleri()
{
    static const HarfMetinleri t = {
        {BrdS("0"), BrdS("Çek Giriş")},
        {BrdS("1"), BrdS("Cari Hesaba Çek Çıkışı")},
        {BrdS("2"), BrdS("Çek Çıkışı (Banka Tahsil)")},
        {BrdS("3"), BrdS("Çek Çıkışı (Banka Teminat)")},
        {BrdS("4"), BrdS("Müşteri Çek İşlemleri")},
        {BrdS("5"), BrdS("Firmamızın Çek İşlemleri")},
        {BrdS("6"), BrdS("Senet Girişi")},
        {BrdS("7"), BrdS("Cari Hesaba Senet Çıkışı")},
        {BrdS("8"), BrdS("Senet Çıkışı (Banka Tahsil)")},
        {BrdS("9"), BrdS("Senet Çıkışı (Banka Teminat)")},
        {BrdS("L"), BrdS("Müşteri Senet İşlemleri")},
        {BrdS("R"), BrdS("Firmamızın Borç Senetleri işlemleri")}};
    return t;
}

// An empty isTur gives an empty first letter, which matches no entry, so the result is {}.
QString BordroTarafMetni(const QString& bTur, const QString& isTur, const QString& cariKod, const QString& hspNo)
{
    if (!cariKod.isEmpty())
        return hspNo.isEmpty() ? cariKod : cariKod + BrdS("(") + hspNo + BrdS(" No.lu)");
    const QString is = isTur.left(1);
    for (const BordroIslem& i : kBordroIslemleri)
        if (bTur == BrdS(i.tur) && is == BrdS(i.is))
            return BrdS(i.metin);
    return {};
}

// Hidden groups are always taken from the session, even when s.accepted() is false. In that case
// no range or type is set, and only the hidden groups filter the list. The due-date range is read
// only when the movement-date range succeeds, so `hata` carries the first failure.
bool CSBordroKriterOku(const TSorgu& s, CSBordroKriter* k, QString* hata)
{
    *k = CSBordroKriter();
    k->gizliGruplar = OturumGizliGruplari();
    if (!s.accepted())
        return true;
    k->cariBas = s.str1.str().trimmed();
    k->cariSon = s.str2.str().trimmed();
    k->islemTipi = s.SorguSecLInt1;
    return TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->trhBas, &k->trhSon, hata) &&
           TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->vadeBas, &k->vadeSon, hata);
}

Kosullar CSBordroKosullari(const CSBordroKriter& k)
{
    Kosullar c;
    c.aralik(BrdS("CSBORDRO.B_CARIKOD"), k.cariBas, k.cariSon);
    c.gunler(BrdS("CSBORDRO.BORDROTRH"), k.trhBas, k.trhSon);
    c.gunler(BrdS("CSBORDRO.ORTVADE"), k.vadeBas, k.vadeSon);
    // 0 ("Tümü") or any out-of-range value adds no type condition; for example, 5 selects the
    // fifth entry, B_TUR "4".
    if (k.islemTipi >= 1 && k.islemTipi <= BordroTurleri().size())
        c.esit(BrdS("CSBORDRO.B_TUR"), BordroTurleri().at(k.islemTipi - 1).first);
    c.gizliGruplar(BrdS("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// *binds is replaced with the conditions' binds. The SELECT returns 12 columns; TFormCSBorList
// captions the first 8 and hides the last 4. An empty `order` gives no ORDER BY.
QString CSBordroSql(const CSBordroKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = CSBordroKosullari(k);
    *binds = c.binds();
    return BrdS("SELECT CSBORDRO.BORDRONO, CSBORDRO.BORDROTRH, ") +
           HarfMetniSql(BrdS("CSBORDRO.B_TUR"), BordroTurleri(), BrdS("ISLEM_TURU")) + BrdS(", ") + BordroTarafSql() +
           BrdS(", CARI.FIRMA_ADI, CSBORDRO.ORTVADE, CSBORDRO.TUTAR_T, CSBORDRO.ACIKLAMA, CSBORDRO.B_TUR,"
                " CSBORDRO.IS_TUR, CSBORDRO.B_CARIKOD, CSBORDRO.B_HSPNO"
                " FROM CSBORDRO LEFT OUTER JOIN CARI ON (CSBORDRO.B_CARIKOD=CARI.CARI_KOD)"
                " WHERE CSBORDRO.BORDRONO IS NOT NULL") +
           c.sql() + QLatin1Char(' ') + order;
}

// The 11 columns match, in order, the 11 captions set on the lines grid.
QString CSBordroKalemSql()
{
    return BrdS("SELECT CSBORAYR.PORTFOYNO, CSBORAYR.VADETARIH, CSBORAYR.TUTAR, CSBORAYR.TUTAR_USD,"
                " CSBORAYR.TUTAR_DOVIZ, CSBORAYR.DOVIZ_KOD, CSKART.SERI_NO, CSKART.BORCLUSU, CSBORAYR.SON_DURUMU,"
                " CSBORAYR.MASRAF, CSBORAYR.BORDRONO"
                " FROM CSBORAYR INNER JOIN CSKART ON (CSBORAYR.PORTFOYNO=CSKART.PORTFOYNO)"
                " WHERE CSBORAYR.BORDRONO=:BORDRONO ORDER BY CSBORAYR.PORTFOYNO");
}

// Every order except the first ends with BORDRONO, which breaks ties. The first is the report's
// default.
QList<QPair<QString, QString>> CSBordroSiralamalari()
{
    const QString k = BrdS(",CSBORDRO.BORDRONO");
    return {{BrdS("Brd.No"), BrdS("ORDER BY CSBORDRO.BORDRONO")},
            {BrdS("Tarih"), BrdS("ORDER BY CSBORDRO.BORDROTRH") + k},
            {BrdS("Cari Kod"), BrdS("ORDER BY CSBORDRO.B_CARIKOD,CSBORDRO.BORDROTRH") + k},
            {BrdS("Ort.Vade"), BrdS("ORDER BY CSBORDRO.ORTVADE") + k},
            {BrdS("Tutar"), BrdS("ORDER BY CSBORDRO.TUTAR_T") + k}};
}

report::Report CSBordroRaporu(const Db& db, const CSBordroKriter& k, bool ayrintili, const ReportMenuEnv& env,
                              const QString& order)
{
    QVariantMap binds;
    // An empty order falls back to ordering by slip number.
    const QString sira = order.isEmpty() ? CSBordroSiralamalari().first().second : order;
    const QString baslik = CSBordroSql(k, sira, &binds);
    const QString altBaslik = BrdS("Hareket Tarih Aralığı : ") + AralikMetni(k.trhBas, k.trhSon) +
                              BrdS("    Ort. Vade Trh. Aralığı : ") + AralikMetni(k.vadeBas, k.vadeSon);
    // The summary report has one line per slip, with a money total.
    if (!ayrintili) {
        report::ListReportBuilder b(BrdS("ÇEK SENET BORDROLARI ÖZET LİSTESİ"));
        FirmaBasligi(env, b);
        b.source(report::QuerySource(db, baslik, binds))
            .landscape()
            .subtitle(altBaslik)
            .number(BrdS("BORDRONO"), BrdS("Bord.No"), 16)
            .date(BrdS("BORDROTRH"), BrdS("Bordro Trh."))
            .text(BrdS("ISLEM_TURU"), BrdS("İşlem Türü"), 44)
            .text(BrdS("CARI_TARAF"), BrdS("Cari Kod"), 60)
            .text(BrdS("FIRMA_ADI"), BrdS("Cari Ad"), 50)
            .date(BrdS("ORTVADE"), BrdS("Ort.Vade"))
            .money(BrdS("TUTAR_T"), BrdS("Bordro Tutarı"), 26)
            .summary(BrdS("Toplam"));
        return b.build();
    }
    // The lines under their slip: the slip's columns come with each line.
    const QString sql = BrdS("SELECT B.*, CSBORAYR.PORTFOYNO, CSBORAYR.VADETARIH, CSBORAYR.TUTAR, CSBORAYR.TUTAR_USD,"
                             " CSBORAYR.TUTAR_DOVIZ, CSBORAYR.DOVIZ_KOD, CSKART.SERI_NO, CSKART.BORCLUSU FROM (") +
                        baslik.left(baslik.lastIndexOf(BrdS(" ORDER BY"))) +
                        BrdS(") B INNER JOIN CSBORAYR ON (CSBORAYR.BORDRONO=B.BORDRONO)"
                             " INNER JOIN CSKART ON (CSBORAYR.PORTFOYNO=CSKART.PORTFOYNO) ") +
                        // The slips in the list's order, each with its lines together.
                        QString(sira).replace(BrdS("CSBORDRO."), BrdS("B.")) +
                        BrdS(", B.BORDRONO, CSBORAYR.PORTFOYNO");
    report::ListReportBuilder b(BrdS("ÇEK SENET BORDROLARI AYRINTILI LİSTESİ"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(altBaslik)
        .groupBy(BrdS("BORDRONO"),
                 [](const report::RenderContext& c) {
                     // The group header repeats the slip's columns once above its lines.
                     return BrdS("Bord.No: %1   Bordro Trh.: %2   İşlem Türü: %3   Cari Kod: %4   Cari Ad: %5"
                                 "   Ort.Vade: %6   Bordro Tutarı: %7")
                         .arg(QString::number(c.num("BORDRONO"), 'f', 0),
                              c.value("BORDROTRH").toDate().toString(BrdS("dd.MM.yyyy")), c.str("ISLEM_TURU"),
                              c.str("CARI_TARAF"), c.str("FIRMA_ADI"),
                              c.value("ORTVADE").toDate().toString(BrdS("dd.MM.yyyy")),
                              FormatMoney(c.num("TUTAR_T"), MoneyDisplayFormat()));
                 },
                 {})
        .number(BrdS("PORTFOYNO"), BrdS("Portföy No"), 20)
        .date(BrdS("VADETARIH"), BrdS("Vade"))
        .money(BrdS("TUTAR"), BrdS("Tutar"), 26)
        .money(BrdS("TUTAR_USD"), BrdS("Tutar $"), 24)
        .money(BrdS("TUTAR_DOVIZ"), BrdS("Tutar Dvz."), 24, false)
        .text(BrdS("DOVIZ_KOD"), BrdS("Döviz"), 12)
        .text(BrdS("SERI_NO"), BrdS("Seri No"), 30)
        .text(BrdS("BORCLUSU"), BrdS("Borçlusu"), 50)
        .summary(BrdS("Toplam"));
    return b.build();
}

TCSBorSorDlg::TCSBorSorDlg(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, BrdS("Çek Senet Bordroları Listeleri Sorgusu"), parent)
{
    setObjectName(BrdS("CSBorSorDlg"));
    // Preset to '0' so a window closed without a button reads as cancelled.
    sorgu.GeriDon = QLatin1Char('0');
    OKBtn->setText(BrdS(" &Tamam"));
    CancelBtn->setText(BrdS(" &Vazgeç"));
    auto* form = new QFormLayout(body());
    CariAraligi(this, form, env, BrdS("Cari"), &EditCari1, &EditCari2);
    TarihAraligi(this, form, &EditTrh1, &EditTrh2, "EditTrh1", "EditTrh2", BrdS("Hareket Tarih Aralığı"));
    TarihAraligi(this, form, &EditVade1, &EditVade2, "EditVade1", "EditVade2", BrdS("Ort.Vade Tarih Aralığı"));
    RGIslemTipi = new QComboBox(this);
    RGIslemTipi->setObjectName(BrdS("RGIslemTipi"));
    RGIslemTipi->addItem(BrdS("Tümü"));
    // Items follow BordroTurleri order after "Tümü", so the current index equals the islemTipi
    // that CSBordroKosullari expects. Only the "R" entry gets a different caption here.
    for (const auto& [harf, metin] : BordroTurleri())
        RGIslemTipi->addItem(harf == BrdS("R") ? BrdS("Firmamızın Borç Senetleri İşlemleri") : metin);
    form->addRow(BrdS("İşlem Ti&pi"), RGIslemTipi);
}

// The controls are written into `s`, then checked on a copy marked 'T' so that the check reads the
// ranges. The GeriDon of `s` itself is not changed. The function returns false when KriterHatasi
// reports an error.
bool TCSBorSorDlg::readControls(TSorgu& s)
{
    s.str1 = EditCari1->text().trimmed();
    s.str2 = EditCari2->text().trimmed();
    s.SorguStrA = TarihMetni(EditTrh1);
    s.SorguStrB = TarihMetni(EditTrh2);
    s.SorguStrX = TarihMetni(EditVade1);
    s.SorguStrY = TarihMetni(EditVade2);
    s.SorguSecLInt1 = RGIslemTipi->currentIndex();
    CSBordroKriter k;
    QString hata;
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(CSBordroKriterOku(dene, &k, &hata), hata);
}

void CSBordroSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // The static query keeps its values between calls, for as long as the program runs.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TCSBorSorDlg(env, r, env.menu); });
}

TFormCSBorList::TFormCSBorList(const Db& db, const CSBordroKriter& k, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, BrdS("Çek/Senet Bordroları Listesi"), parent), m_db2(db)
{
    setObjectName(BrdS("FormCSBorList"));
    CmbDokum = new QComboBox(this);
    CmbDokum->setObjectName(BrdS("CmbDokum"));
    CmbDokum->addItems({BrdS("Özet Döküm"), BrdS("Ayrıntılı Döküm")});
    commandRow()->addWidget(CmbDokum);
    BtnCekSenetGor = new QPushButton(BrdS("Çek Senet Gör"), this);
    BtnCekSenetGor->setObjectName(BrdS("BtnCekSenetGor"));
    commandRow()->addWidget(BtnCekSenetGor);
    GridKalem = new QTableView(this);
    GridKalem->setObjectName(BrdS("GridKalem"));
    GridKalem->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKalem->verticalHeader()->setDefaultSectionSize(20);
    m_kalem = new BoundQueryModel(this);
    SetTutarAlanlari(*m_kalem, {QStringLiteral("MASRAF"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR_DOVIZ"),
                                QStringLiteral("TUTAR_USD")});
    SetSayiAlanlari(*m_kalem, {QStringLiteral("BORDRONO"), QStringLiteral("PORTFOYNO")});
    m_kalem->setCaptions({BrdS("Portföy No"), BrdS("Vade"), BrdS("Tutar"), BrdS("Tutar $"), BrdS("Tutar Dvz."),
                          BrdS("Döviz"), BrdS("Seri No"), BrdS("Borçlusu"), BrdS("Son Durumu"), BrdS("Masraf"),
                          BrdS("Bordro No")});
    GridKalem->setModel(m_kalem);
    SiralanabilirYap(GridKalem);
    // Inserts the label and the lines grid just before the top layout's last item, with stretch 1.
    // This happens only when the layout is a QVBoxLayout.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout())) {
        auto* baslik = new QLabel(BrdS("Bordro Ayrıntıları"), this);
        top->insertWidget(top->count() - 1, baslik);
        top->insertWidget(top->count() - 1, GridKalem, 1);
    }
    ReportMenuEnv e = env;
    // The builder captures copies of the connection, criteria and env. It reads the dump box and
    // the list order when a report is built: index 1 gives the detailed report.
    reportBuilder = [this, db, k, e] { return CSBordroRaporu(db, k, CmbDokum->currentIndex() == 1, e, orderLine()); };
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { KalemleriGoster(); }));
    SessionContext* ctx = env.ctx;
    // Opens the card of the selected line's portfolio number; nothing happens when no line is
    // selected.
    connect(BtnCekSenetGor, &QPushButton::clicked, this, Guarded([this, ctx] {
                const int row = GridKalem->currentIndex().row();
                if (row >= 0)
                    accounts::CekSenetKartiGoster(*ctx, m_kalem->record(row).value(BrdS("PORTFOYNO")).toDouble(), this);
            }));
}

// Empties the lines grid first, so a lost selection leaves it blank. It then re-reads the lines
// bound to the BORDRONO of the current slip row.
void TFormCSBorList::KalemleriGoster()
{
    const int row = currentRow();
    m_kalem->clear();
    if (row < 0)
        return;
    m_kalem->setStatement(m_db2, CSBordroKalemSql(), {{BrdS("BORDRONO"), model()->record(row).value(BrdS("BORDRONO"))}});
    m_kalem->open();
}

// Returns null when the criteria fail. The SQL is built without an order; setQuery receives the
// order list and starts from index 0.
std::unique_ptr<TFormCSBorList> CSBordroListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    CSBordroKriter k;
    QString hata;
    if (KriterHatasi(CSBordroKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormCSBorList>(db, k, env, env.menu);
    QVariantMap binds;
    report::ListQuery q(QStringList{CSBordroSql(k, {}, &binds)});
    q.conditions({}, binds);
    f->setQuery(q, CSBordroSiralamalari(), 0);
    SetSayiAlanlari(*f->model(), {QStringLiteral("BORDRONO"), QStringLiteral("PORTFOYNO")});
    SetTutarAlanlari(*f->model(), {QStringLiteral("MASRAF"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR_DOVIZ"),
                                   QStringLiteral("TUTAR_USD"), QStringLiteral("TUTAR"), QStringLiteral("TUTAR_T"),
                                   QStringLiteral("TUTAR_USD"), QStringLiteral("TUTAR_DOVIZ")});
    f->setOrderKeys({BrdS("BORDRONO")});
    f->setCaptions({BrdS("Bord.No"), BrdS("Bordro Trh."), BrdS("İşlem Türü"), BrdS("Cari Kod"), BrdS("Cari Ad"),
                    BrdS("Ort.Vade"), BrdS("Bordro Tutarı"), BrdS("Açıklama")});
    // The slip's kind letters and its account, shown by name under "İşlem Türü" and "Cari Kod".
    f->hideFields({BrdS("B_TUR"), BrdS("IS_TUR"), BrdS("B_CARIKOD"), BrdS("B_HSPNO")});
    // The footer counts the records and sums TUTAR_T under "Toplam".
    ToplamSatiri(*f, BrdS("Kayıt"), {{BrdS("TUTAR_T"), BrdS("Toplam")}});
    return f;
}

// No form is run when the criteria failed.
void CSBordroListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = CSBordroListesi(env, sorgu);
    if (f)
        report::RunList(*f, kBordroBos);
}

} // namespace tornaly::reports
