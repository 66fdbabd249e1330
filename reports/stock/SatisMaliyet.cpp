/*
 * Lists sales invoice lines with their cost and profit, and prints or exports them.
 * SatisMaliyetSql builds three nested SELECTs: the inner one joins each line to its stock card,
 * the month's labour cost and the customer, and looks up average cost and rates; the middle one
 * turns these into cost totals in local money, card currency and euro; the outer one subtracts
 * them into profits. The dialog's Listele first asks SatisMaliyetKurEksigi whether any line lacks
 * a rate, then opens the grid, keeps the criteria in m_son for Yazdir and lets DovizliDegisti pick
 * the local or currency columns and redraw the footer totals.
 */
#include "reports/stock/SatisMaliyet.h"
#include "controls/Siralama.h"
#include "connection/DialogRunner.h"
#include "reports/stock/IscilikMaliyet.h"

#include "sql/TutarAlanlari.h"
#include "context/SessionContext.h"
#include "export/TableExport.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "reports/criteria/Kosullar.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "reports/stock/StokListeleri.h"
#include "services/KurBul.h"
#include "sql/SqlHelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Turns a UTF-8 literal into a QString so the Turkish captions and SQL texts keep their letters.
QString SM(const char* s) { return QString::fromUtf8(s); }

// The grid's columns: the list shows the local figures or the currency ones.
const QStringList& yerelKolonlar()
{
    // Hidden while the currency view is on; DovizliDegisti leaves GER_TUT visible in both views.
    static const QStringList k{SM("GER_TUT"), SM("MALIYET_TUT"), SM("KAR")};
    return k;
}
const QStringList& dovizKolonlari()
{
    // Shown only in the currency view. MALIYET_TUT_DVZ and KARDVZ are in neither list, so
    // DovizliDegisti never hides them.
    static const QStringList k{SM("MALIYET_FYT"), SM("MALIYET_DVZ"), SM("KUR"),        SM("MALIYET_TL"), SM("KAR2"),
                               SM("SAT_DOVIZ_KODU"), SM("GER_TUT_DVZ"), SM("SATIS_EUR"), SM("MALIYET_EUR"), SM("KAR_EUR")};
    return k;
}

// The amount columns the grid's footer sums, in the grid's order.
const QStringList& tutarKolonlari()
{
    // m_toplamlar is filled in this order and DipToplamlari pairs index i of the sums with index i
    // of this list, so the two must change together.
    static const QStringList k{SM("GER_TUT"),     SM("MALIYET_TUT"), SM("KAR"),        SM("GER_TUT_DVZ"),
                               SM("MALIYET_TUT_DVZ"), SM("KARDVZ"), SM("MALIYET_TL"), SM("KAR2"),
                               SM("SATIS_EUR"),   SM("MALIYET_EUR"), SM("KAR_EUR")};
    return k;
}

// The latest selling rate of a currency up to the moment of the invoice.
QString kurSql(const QString& doviz)
{
    // A correlated subquery on the invoice alias S; %1 is pasted in as SQL, a column such as
    // ST.FYT_KUR or a quoted literal such as 'EUR'. LIMIT 1 after the descending order keeps the
    // newest rate on or before the invoice day, and the result is NULL when none exists.
    return SM("(SELECT R.TLDEGERI_SATIS FROM KURDEGER R WHERE R.DOVIZ_KODU = %1 AND R.TARIH <= S.FATARIH"
             " ORDER BY R.TARIH DESC LIMIT 1)")
        .arg(doviz);
}
} // namespace

// Runs the full cost query wrapped in an outer filter and keeps only its earliest failing line. A
// NULL KUR means the card currency (MALIYET_DVZ holds ST.FYT_KUR) has no rate, so that code is
// reported; otherwise the line has a sale amount in a currency other than EUR but no euro figure,
// so EUR is reported.
QString SatisMaliyetKurEksigi(const Db& db, const SatisMaliyetKriter& k)
{
    QVariantMap binds;
    const QString sql = SatisMaliyetSql(k, &binds);
    Query q(db, SM("SELECT Q.FATARIH, CASE WHEN Q.KUR IS NULL THEN Q.MALIYET_DVZ ELSE 'EUR' END AS DVZ FROM (") + sql +
                    SM(") Q WHERE Q.KUR IS NULL OR (Q.SATIS_EUR IS NULL AND Q.GER_TUT IS NOT NULL"
                       " AND COALESCE(Q.SAT_DOVIZ_KODU, '') <> 'EUR') ORDER BY Q.FATARIH LIMIT 1"));
    q.bindAll(binds).exec();
    if (!q.next())
        return {};
    // Column 1 is the missing currency code and column 0 the invoice date it was needed for.
    return KurYokMesaji(q.value(1).toString(), Query::toDateTime(q.value(0)).date());
}

QString SatisMaliyetSql(const SatisMaliyetKriter& k, QVariantMap* binds)
{
    Kosullar c;
    // tur 0 adds no kind condition, so both counter and service lines are kept.
    if (k.tur == 1)
        c.satir(SM("L.TUR='B'"));
    else if (k.tur == 2)
        c.satir(SM("L.TUR='I'"));
    // A grup between 1 and the size of the main-group list picks that list's entry at grup - 1,
    // e.g. grup 1 filters on the first entry's code; 9 and 10 only take effect when they fall
    // outside that range.
    if (k.grup >= 1 && k.grup <= AnaGrupMaddeleri().size())
        c.esit(SM("ST.PAY"), AnaGrupMaddeleri().at(k.grup - 1).first);
    else if (k.grup == 9)
        c.satir(SM("L.SAT_TIP='P'"));
    else if (k.grup == 10)
        c.satir(SM("L.SAT_TIP='I'"));
    c.esit(SM("ST.MARKAKOD"), k.marka);
    c.esit(SM("S.FATIRSNO"), k.fatNo);
    c.gunler(SM("S.FATARIH"), k.bas, k.son);
    // YEREL joins the condition binds; the KUR expression compares the card currency with it so
    // local-money cards get rate 1.
    QVariantMap own{{SM("YEREL"), k.yerelPara}};
    *binds = c.binds(own);
    // What the part was bought or taken into stock at, up to the invoice
    // (not up to the end of the range): slips of kinds D, L, T and purchase
    // invoices of kinds F, R, L, E.
    const QString kaynak = SM(
        "(SELECT A.STOK_NO, F.TARIH, A.MIKTAR AS MIK, A.MIKTAR * A.FIYAT AS TUT, A.MIKTAR * A.FYT_DOVIZ AS DTUT,"
        " A.DOVIZ_KODU AS DVZ FROM FISTK F JOIN FISTKAYR A ON (A.HRKNO = F.HRKNO) WHERE F.TIP IN ('D','L','T')"
        " UNION ALL SELECT A.STOK_NO, F.FATARIH, A.MIKTAR, A.GER_TUT, A.GER_TUT / COALESCE(NULLIF(A.TL_KURDEGER, 0), 1),"
        " A.DOVIZ_KODU FROM ALIS F JOIN ALISAYR A ON (A.ALIS_NO = F.ALIS_NO) WHERE F.TIP IN ('F','R','L','E'))");
    // A correlated subquery over every purchase or stock-in row of the same part dated up to the
    // invoice; %1 is the aggregate to take. In the averages the tiny addend to the quantity avoids
    // a division by zero, e.g. 10 at 5 and 10 at 7 give 120 / 20.00000001 ≈ 6; a part with no rows
    // yields NULL.
    const auto ortalama = [&](const QString& deger) {
        return SM("(SELECT %1 FROM %2 K WHERE K.STOK_NO = ST.STOK_NO AND K.TARIH <= S.FATARIH)")
            .arg(deger, kaynak);
    };
    // The invoice's year and month from its date text (both servers write it as yyyy-MM-dd ...).
    const QString yil = SM("CAST(SUBSTR(CAST(S.FATARIH AS VARCHAR(30)), 1, 4) AS INTEGER)");
    // Characters 1 to 4 and 6 to 7 of the date text give year and month, which must match
    // PARAMKEY's KEY2 and KEY3 for the labour cost row.
    const QString ay = SM("CAST(SUBSTR(CAST(S.FATARIH AS VARCHAR(30)), 6, 2) AS INTEGER)");
    // The stock card joins only part lines ('P') and the labour-cost row only labour lines ('I'),
    // so each line's other columns stay NULL; lines of kind 'A' are left out. KUR is 1 when the
    // card currency is NULL, empty or the local one, otherwise the card currency's rate at the
    // invoice day.
    const QString ic =
        SM("SELECT S.SATIS_NO, S.FATARIH, S.FATIRSNO, S.CARIKOD, C.FIRMA_ADI, C.YETKILI_ADI, C.OZEL_KOD_1,"
          " C.OZEL_KOD_2, C.OZEL_KOD_3, C.CARI_GRP_KOD, ST.STOK_NO, L.STOK_KODU, L.STOK_ADI, L.MIKTAR, L.SAT_TIP,"
          " L.GER_TUT, L.GER_TUT_DVZ, L.DOVIZ_KODU AS SAT_DOVIZ_KODU, L.SIRANO, ST.MARKAKOD, S.ISEMRI_TIP_ADI,"
          " ST.MALIYET_FYT_DOVIZ AS MALIYET_FYT, ST.FYT_KUR AS MALIYET_DVZ, ") +
        ortalama(SM("SUM(K.TUT) / (SUM(K.MIK) + 0.00000001)")) + SM(" AS ORT, ") +
        ortalama(SM("SUM(K.DTUT) / (SUM(K.MIK) + 0.00000001)")) + SM(" AS ORT_DVZ, ") + ortalama(SM("MAX(K.DVZ)")) +
        SM(" AS DOVIZ_KODU, PK.NUM1 AS ISC, PK.NUM2 AS ISC_DVZ,"
          " CASE WHEN ST.FYT_KUR IS NULL OR ST.FYT_KUR = '' OR ST.FYT_KUR = :YEREL THEN 1 ELSE ") +
        kurSql(SM("ST.FYT_KUR")) + SM(" END AS KUR, ") + kurSql(SM("'EUR'")) +
        SM(" AS EUR_KUR"
          " FROM V_SATIS S JOIN V_SATISAYR L ON (L.SATIS_NO = S.SATIS_NO)"
          " LEFT JOIN STOK ST ON (L.SAT_TIP = 'P' AND ST.STOK_KOD_NO = L.STOK_KODU)"
          " LEFT JOIN PARAMKEY PK ON (L.SAT_TIP = 'I' AND PK.KEY1 = 'ISCILIK_MLYT' AND PK.KEY2 = ") +
        yil + SM(" AND PK.KEY3 = ") + ay +
        SM(") LEFT JOIN CARI C ON (C.CARI_KOD = S.CARIKOD)"
          " WHERE S.TIP IN ('F','R','L','E') AND L.SAT_TIP <> 'A'") +
        c.sql();
    // Costs of the line; the profits count a missing cost as 0.
    const QString orta =
        SM("SELECT X.*, CASE WHEN X.SAT_TIP = 'P' THEN X.ORT * X.MIKTAR ELSE X.ISC * X.MIKTAR END AS MALIYET_TUT,"
          " CASE WHEN X.SAT_TIP = 'P' THEN X.ORT_DVZ * X.MIKTAR ELSE X.ISC_DVZ * X.MIKTAR END AS MALIYET_TUT_DVZ,"
          " X.KUR * X.MALIYET_FYT * X.MIKTAR AS MALIYET_TL,"
          " CASE WHEN X.SAT_DOVIZ_KODU = 'EUR' THEN X.GER_TUT_DVZ ELSE X.GER_TUT / NULLIF(X.EUR_KUR, 0) END"
          " AS SATIS_EUR,"
          " CASE WHEN X.MALIYET_DVZ = 'EUR' THEN X.MALIYET_FYT ELSE X.KUR * X.MALIYET_FYT / NULLIF(X.EUR_KUR, 0) END"
          " * X.MIKTAR AS MALIYET_EUR FROM (") +
        ic + SM(") X");
    // COALESCE makes a missing cost count as 0, e.g. sale 50 with NULL cost gives profit 50. These
    // 34 columns line up in order with the 34 captions the dialog sets, so reorder both together.
    return SM("SELECT Y.SATIS_NO, Y.FATARIH, Y.FATIRSNO, Y.CARIKOD, Y.FIRMA_ADI, Y.YETKILI_ADI, Y.OZEL_KOD_1,"
             " Y.OZEL_KOD_2, Y.OZEL_KOD_3, Y.CARI_GRP_KOD, Y.STOK_KODU, Y.STOK_ADI, Y.MIKTAR, Y.SAT_TIP, Y.GER_TUT,"
             " Y.MALIYET_TUT, COALESCE(Y.GER_TUT, 0) - COALESCE(Y.MALIYET_TUT, 0) AS KAR, Y.GER_TUT_DVZ,"
             " Y.SAT_DOVIZ_KODU, Y.MALIYET_TUT_DVZ,"
             " COALESCE(Y.GER_TUT_DVZ, 0) - COALESCE(Y.MALIYET_TUT_DVZ, 0) AS KARDVZ, Y.DOVIZ_KODU,"
             " Y.MALIYET_FYT, Y.MALIYET_DVZ, Y.KUR, Y.MALIYET_TL,"
             " COALESCE(Y.GER_TUT, 0) - COALESCE(Y.MALIYET_TL, 0) AS KAR2, Y.SATIS_EUR, Y.MALIYET_EUR,"
             " COALESCE(Y.SATIS_EUR, 0) - COALESCE(Y.MALIYET_EUR, 0) AS KAR_EUR, Y.MARKAKOD, Y.ISEMRI_TIP_ADI,"
             " Y.STOK_NO, Y.SIRANO FROM (") +
           orta + SM(") Y");
}

// The extra SATIS_NO and SIRANO keys fix the order of lines sharing a day and stock code. dovizli
// picks the same column set the grid shows in its currency view: card-currency cost and euro
// figures instead of the average cost.
report::Report SatisMaliyetRaporu(const Db& db, const SatisMaliyetKriter& k, bool dovizli)
{
    QVariantMap binds;
    const QString sql = SatisMaliyetSql(k, &binds) + SM(" ORDER BY FATARIH, STOK_KODU, SATIS_NO, SIRANO");
    report::ListReportBuilder b(SM("Satış Maliyet Raporu"));
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(SM("Tarih Aralığı: ") + AralikMetni(k.bas, k.son))
        .date(SM("FATARIH"), SM("Tarih"))
        .text(SM("FATIRSNO"), SM("Fat.No"), 20)
        .text(SM("STOK_KODU"), SM("Stok Kod"), 28)
        .text(SM("STOK_ADI"), SM("Stok Adı"), 44)
        .number(SM("MIKTAR"), SM("Miktar"), 14, SM("#,0.#"))
        .money(SM("GER_TUT"), SM("Sat.Tut"), 22);
    if (!dovizli) {
        b.money(SM("MALIYET_TUT"), SM("Maliyet"), 22).money(SM("KAR"), SM("Kar"), 22);
    } else {
        b.money(SM("MALIYET_TL"), SM("Maliyet Tut"), 22)
            .money(SM("KAR2"), SM("Kar"), 22)
            .money(SM("SATIS_EUR"), SM("Sat.Tutarı EUR"), 22)
            .money(SM("MALIYET_EUR"), SM("Maliyet EUR"), 22)
            .money(SM("KAR_EUR"), SM("Kar EUR"), 22);
    }
    b.summary(SM("Toplamlar"));
    return b.build();
}

TFormBankoMaliyet::TFormBankoMaliyet(const ReportMenuEnv& env, QWidget* parent, const QDate& bugun)
    : QDialog(parent), m_env(env), m_bugun(bugun)
{
    setObjectName(SM("FormBankoMaliyet"));
    setWindowTitle(SM("Satış Fatura Maliyet"));
    const Db db = env.ctx->Database1;
    auto* lay = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    DateEdit1 = report::MakeDateEdit(this, SM("DateEdit1"));
    DateEdit2 = report::MakeDateEdit(this, SM("DateEdit2"));
    // Both range boxes start on the injected day so a first listing covers that single day.
    DateEdit1->setText(bugun.toString(SM("dd.MM.yyyy")));
    DateEdit2->setText(bugun.toString(SM("dd.MM.yyyy")));
    auto* tr = new QHBoxLayout;
    tr->addWidget(DateEdit1);
    tr->addWidget(DateEdit2);
    form->addRow(SM("Fatura Tarih Aralığı"), tr);
    cbGrup = new QComboBox(this);
    cbGrup->setObjectName(SM("cbGrup"));
    // The item index becomes SatisMaliyetKriter.grup: 0 the empty item for all, 1 to 8 the main
    // groups, 9 every part line, 10 every labour line.
    cbGrup->addItems({QString(), SM("Parça"), SM("Aksesuar"), SM("Yağ"), SM("Sarf Malzemesi"), SM("2.El"), SM("L Alet"),
                      SM("T Lastik"), SM("Diğer"), SM("Tüm Stoklar"), SM("Tüm İşçilikler")});
    form->addRow(SM("Stok Grubu"), cbGrup);
    lcMarka = KodKutusu(this, SM("lcMarka"), db, SM("SELECT MARKA_KOD, URETICI FROM MARKALAR ORDER BY MARKA_KOD"));
    form->addRow(SM("Marka"), lcMarka);
    EditFatno = new QLineEdit(this);
    EditFatno->setObjectName(SM("EditFatno"));
    form->addRow(SM("Fatura No"), EditFatno);
    RadioGroup1 = new QComboBox(this);
    RadioGroup1->setObjectName(SM("RadioGroup1"));
    // The index is SatisMaliyetKriter.tur: 0 all, 1 counter sales, 2 service.
    RadioGroup1->addItems({SM("Tümü"), SM("Banko Satış"), SM("Servis")});
    form->addRow(SM("Maliyetlendirme"), RadioGroup1);
    cbDovizli = new QCheckBox(SM("Stok Kartındaki Döviz Maliyetinden Hesapla"), this);
    cbDovizli->setObjectName(SM("cbDovizli"));
    form->addRow(cbDovizli);
    lay->addLayout(form);
    auto* cmd = new QHBoxLayout;
    BtnListele = new QPushButton(SM(" Listele"), this);
    BtnListele->setObjectName(SM("BtnListele"));
    BtnYazdir = new QPushButton(SM("Yazdır"), this);
    BtnYazdir->setObjectName(SM("BtnYazdir"));
    // Enabled only after a listing succeeds, so Yazdir never runs with an empty m_son.
    BtnYazdir->setEnabled(false);
    BtnExcel = new QPushButton(SM("Excele Aktar"), this);
    BtnExcel->setObjectName(SM("BtnExcel"));
    BtnKapat = new QPushButton(SM(" Kapat"), this);
    BtnKapat->setObjectName(SM("BtnKapat"));
    BtnIscilik = new QPushButton(SM("İşçilik Maliyetleri"), this);
    BtnIscilik->setObjectName(SM("BtnIscilik"));
    for (QPushButton* b : {BtnListele, BtnYazdir, BtnExcel, BtnIscilik, BtnKapat})
        cmd->addWidget(b);
    lay->addLayout(cmd);
    Grid = new QTableView(this);
    Grid->setObjectName(SM("Grid"));
    lay->addWidget(Grid, 1);
    LblToplam = new QLabel(this);
    LblToplam->setObjectName(SM("LblToplam"));
    lay->addWidget(LblToplam);
    m_model = new BoundQueryModel(this);
    SetTutarAlanlari(*m_model, {QStringLiteral("GER_TUT_DVZ"), QStringLiteral("KAR"), QStringLiteral("KAR2"),
                                QStringLiteral("KARDVZ"), QStringLiteral("KAR_EUR"), QStringLiteral("MALIYET_EUR"),
                                QStringLiteral("MALIYET_TL"), QStringLiteral("MALIYET_TUT"),
                                QStringLiteral("MALIYET_TUT_DVZ"), QStringLiteral("GER_TUT"),
                                QStringLiteral("MALIYET_FYT")});
    SetSayiAlanlari(*m_model, {QStringLiteral("SATIS_EUR"), QStringLiteral("SATIS_NO"), QStringLiteral("STOK_NO")});
    SetSayiBicimleri(*m_model, {{SM("MIKTAR"), SM(",0.#")}, {SM("KUR"), SM(",0.####")}});
    m_model->setCaptions({SM("Satış No"), SM("Tarih"), SM("Fat.No"), SM("Cari Kodu"), SM("Cari Adı"), SM("Yetkili"),
                          SM("Özel Kod 1"), SM("Özel Kod 2"), SM("Özel Kod 3"), SM("Cari Grup"), SM("Stok Kod"),
                          SM("Stok Adı"), SM("Miktar"), SM("Kalem Tip"), SM("Satış Tutar TL"), SM("Alış Maliyet Tut."),
                          SM("Kar Tutar"), SM("Satış Tutar Dvz"), SM("Satış Dvz"), SM("Maliyet Tut. Dvz"), SM("Kar Dvz"),
                          SM("Döviz"), SM("Maliyet Fiyat"), SM("Maliyet Döviz"), SM("Kur"), SM("Maliyet Tutar (TL)"),
                          SM("Kar Tutar (TL)"), SM("Satış Tutar (EUR)"), SM("Maliyet Tutar (EUR)"), SM("Kar (EUR)"),
                          SM("Marka"), SM("İşemri Tip"), SM("Stok No"), SM("Sıra")});
    m_model->setOrderKeys({SM("SATIS_NO"), SM("SIRANO")});
    Grid->setModel(m_model);
    SiralanabilirYap(Grid);
    // The grid's pop-up menu: the grid exporter by its letters.
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Each action carries Popup plus its letter as object name, and the same letter tells
    // GridExport the format.
    for (const auto& [metin, harf] : {std::pair{"Excel'e Yolla", "E"}, std::pair{"Html Sayfası", "H"},
                                      std::pair{"Xml sayfası", "X"}, std::pair{"Not Defteri", "T"}}) {
        auto* a = new QAction(SM(metin), Grid);
        a->setObjectName(SM("Popup") + SM(harf));
        Grid->addAction(a);
        // The letter is captured by value per action, so each menu item keeps its own format after
        // the loop ends.
        connect(a, &QAction::triggered, this, Guarded([this, h = SM(harf)] { GridExport(h, Grid, true); }));
    }
    connect(BtnListele, &QPushButton::clicked, this, Guarded([this] { Listele(); }));
    connect(BtnYazdir, &QPushButton::clicked, this, Guarded(this, &TFormBankoMaliyet::Yazdir));
    connect(BtnExcel, &QPushButton::clicked, this, Guarded([this] { ExceleAktar(); }));
    connect(BtnKapat, &QPushButton::clicked, this, Guarded([this] { close(); }));
    // The labour cost dialog lives on the stack and is run modally, so it is gone before the click
    // handler returns.
    connect(BtnIscilik, &QPushButton::clicked, this, Guarded([this] {
                TFormIscilikMaliyet f(m_env, this);
                RunModal(f);
            }));
    connect(cbDovizli, &QCheckBox::clicked, this, Guarded([this](bool) { DovizliDegisti(); }));
}

bool TFormBankoMaliyet::Listele()
{
    SatisMaliyetKriter k;
    QString hata;
    // A refused date range stops the listing with false before any other box is read.
    if (KriterHatasi(TarihAraligiOku(TarihMetni(DateEdit1), TarihMetni(DateEdit2), &k.bas, &k.son, &hata), hata))
        return false;
    // An empty second day ends the range today.
    if (!k.son.isValid())
        k.son = m_bugun;
    k.grup = cbGrup->currentIndex();
    k.marka = lcMarka->currentData().toString();
    k.fatNo = EditFatno->text().trimmed();
    k.tur = RadioGroup1->currentIndex();
    k.yerelPara = m_env.ctx->YerelPara;
    // Checked before the grid opens, so the grid never shows lines whose cost cannot be valued.
    const QString kurYok = SatisMaliyetKurEksigi(m_env.ctx->Database1, k);
    if (KriterHatasi(kurYok.isEmpty(), kurYok))
        return false;
    // "Yazdır" prints what the grid shows: a refused range is not kept.
    m_son = k;
    QVariantMap binds;
    // The grid sorts by day and stock code only; the printed report adds invoice and line number.
    m_model->setStatement(m_env.ctx->Database1, SatisMaliyetSql(k, &binds) + SM(" ORDER BY FATARIH, STOK_KODU"),
                          binds);
    m_model->open();
    // Sums are taken over the whole result, not just the rows fetched for display.
    m_toplamlar = m_model->totals(tutarKolonlari()).sums;
    // Reapplies the column visibility to the freshly opened columns and rebuilds the footer from
    // the new sums.
    DovizliDegisti();
    BtnYazdir->setEnabled(true);
    return true;
}

// The footer: each amount column the grid shows, its caption and its sum.
void TFormBankoMaliyet::DipToplamlari()
{
    QStringList parcalar;
    // Stops at the shorter of the column list and the sums; a column missing from the record or
    // hidden in the grid is left out, e.g. in the currency view KAR drops from the footer while
    // KAR2 appears.
    for (int i = 0; i < tutarKolonlari().size() && i < m_toplamlar.size(); ++i) {
        const int c = m_model->record().indexOf(tutarKolonlari().at(i));
        if (c >= 0 && !Grid->isColumnHidden(c))
            parcalar << m_model->headerData(c, Qt::Horizontal).toString() + SM(" : ") +
                            FormatMoney(m_toplamlar.at(i), MoneyDisplayFormat());
    }
    LblToplam->setText(parcalar.join(SM("    ")));
}

void TFormBankoMaliyet::DovizliDegisti()
{
    const bool dvz = cbDovizli->isChecked();
    for (int i = 0; i < m_model->columnCount(); ++i) {
        // Field names are uppercased so the comparison with the uppercase column lists does not
        // depend on the server's casing.
        const QString f = m_model->record().fieldName(i).toUpper();
        if (yerelKolonlar().contains(f) && f != SM("GER_TUT"))
            Grid->setColumnHidden(i, dvz);
        else if (dovizKolonlari().contains(f))
            Grid->setColumnHidden(i, !dvz);
    }
    DipToplamlari();
}

void TFormBankoMaliyet::Yazdir()
{
    // Prints the criteria of the last successful listing, not the boxes' current values, but in
    // the view the checkbox shows now.
    report::Report r = SatisMaliyetRaporu(m_env.ctx->Database1, m_son, cbDovizli->isChecked());
    report::RaporCikti(m_env.ctx->Database1, r, SM("SatisMaliyet"), report::OutputPreview);
}

QString TFormBankoMaliyet::ExceleAktar() { return GridExport(SM("E"), Grid, true); }

void SatisMaliyetGoster(ReportMenuEnv& env)
{
    // Modal on the menu window; the dialog is destroyed when exec returns.
    TFormBankoMaliyet f(env, env.menu);
    f.exec();
}

} // namespace tornaly::reports
