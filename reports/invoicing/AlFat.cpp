/*
 * Purchase-invoice listing. TFormAlFatSor fills a TSorgu from its controls, and AlFatKriterOku
 * turns that into an AlFatKriter whose mod chooses a document list (0) or a line list (1).
 * AlFatKosullari builds the shared WHERE conditions, and AlFatSql builds the grid query for either
 * mode. AlFatRaporu builds the printed reports: document list, line list, or lines grouped under
 * each document. AlFatListesi checks the criteria, builds the TFormAlFatLis grid for the mode and
 * attaches its sort items, number formats, captions and totals. Its detail button prints the
 * grouped report in the grid's current order.
 */
#include "reports/invoicing/AlFat.h"

#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "reports/invoicing/FaturaSorgusu.h"
#include "stock/cards/StokBr.h"
#include "workshop/labour/forms/FRTBr.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

namespace {
const QString kAlFatBos = QStringLiteral("Verilen Sınırlara Dahil Alış Faturası Bilgisi Yok");
// Position i matches item i of AlisTipiMaddeleri and character i of the type bit string read in
// AlFatKosullari, so the three must stay in the same order.
const char* const kAlFatTipleri[] = {"F", "İ", "R", "A", "L", "E"};
QString AlS(const char* s) { return QString::fromUtf8(s); }

const QString kAlFatBelgeKolonlari = QStringLiteral(
    "ALIS.ALIS_NO, ALIS.TIP, ALIS.CARIKOD, CARI.FIRMA_ADI, CARI.CARI_GRP_KOD, ALIS.FATIRSNO, ALIS.FATARIH,"
    " ALIS.VADETRH, ALIS.BRUTTUT, ALIS.YUZDE, ALIS.INR_YUZD, COALESCE(ALIS.BRUTTUT, 0) - COALESCE(ALIS.INR_YUZD, 0)"
    " AS ARA_TOPLAM, ALIS.INDIRIM, ALIS.KDVTUT, ALIS.NETTUT, CARI.KIMLIKNO, CARI.VN, CARI.VD");
} // namespace

QStringList AlisTipiMaddeleri()
{
    return {AlS("Alış Faturası"),     AlS("Alış İrsaliyesi"),   AlS("Alış İrsaliyeli Fatura"),
            AlS("Satış Fat.İadesi"), AlS("Satış İrs. İadesi"), AlS("Satış İrs.li Fat. İadesi")};
}

const HarfMetinleri& AlisTipMetinleri()
{
    static const HarfMetinleri t = {{AlS("A"), AlS("Sat.Fat.İade")}, {AlS("E"), AlS("Sat.İrs.Fat.İade")},
                                    {AlS("F"), AlS("Alış.Fat.")},    {AlS("L"), AlS("Sat.İrs.İade")},
                                    {AlS("R"), AlS("Al.İrs.li Ft.")}, {AlS("İ"), AlS("Alış.İrs.")}};
    return t;
}

// The criteria are reset first, and the hidden groups and mode are set even for an unaccepted
// query. A query that was not accepted yields these bare criteria and success.
bool AlFatKriterOku(const TSorgu& s, AlFatKriter* k, QString* hata)
{
    *k = AlFatKriter();
    k->gizliGruplar = OturumGizliGruplari();
    k->mod = s.sec1 == 1 ? 1 : 0;
    if (!s.accepted())
        return true;
    k->cariBas = s.SorguSecStr.str().trimmed();
    k->cariSon = s.str7.str().trimmed();
    k->grup = s.SorguSec1.str().trimmed();
    k->sipTipi = s.SorguStrP.str().trimmed();
    k->stokBas = s.str1.str().trimmed();
    k->stokSon = s.str3.str().trimmed();
    k->iscBas = s.str2.str().trimmed();
    k->iscSon = s.str4.str().trimmed();
    k->perKod = s.str5.str().trimmed();
    k->odeTip = s.str6.str().trimmed();
    k->turler = s.SorguOzel;
    // Missing dates and those in or before 1900 are treated as no bound.
    const auto gun = [](const QDateTime& t) { return t.isValid() && t.date().year() > 1900 ? t.date() : QDate(); };
    k->fatBas = gun(s.trh1);
    k->fatSon = gun(s.trh2);
    k->irsBas = gun(s.trh3);
    k->irsSon = gun(s.trh4);
    k->vadeBas = gun(s.trh5);
    k->vadeSon = gun(s.trh6);
    // Only ranges with both ends set are compared; hata may be null, in which case only false is
    // returned.
    for (const auto& [a, b] : {std::pair{k->fatBas, k->fatSon}, std::pair{k->irsBas, k->irsSon},
                               std::pair{k->vadeBas, k->vadeSon}})
        if (a.isValid() && b.isValid() && a > b) {
            if (hata)
                *hata = AlS("Başlangıç tarihi bitiş tarihinden sonra olamaz.");
            return false;
        }
    // The heading names the last range that has an upper date.
    if (k->fatSon.isValid())
        k->baslik = AlS("Fatura Trh.Aralığı:") + AralikMetni(k->fatBas, k->fatSon);
    if (k->irsSon.isValid())
        k->baslik = AlS("İrsaliye Trh.Aralığı:") + AralikMetni(k->irsBas, k->irsSon);
    if (k->vadeSon.isValid())
        k->baslik = AlS("Vade Trh.Aralığı:") + AralikMetni(k->vadeBas, k->vadeSon);
    return true;
}

Kosullar AlFatKosullari(const AlFatKriter& k)
{
    Kosullar c;
    c.aralik(AlS("ALIS.CARIKOD"), k.cariBas, k.cariSon);
    c.esit(AlS("ALIS.PER_KOD"), k.perKod);
    c.esit(AlS("ALIS.ODE_TIP"), k.odeTip);
    c.gunler(AlS("ALIS.FATARIH"), k.fatBas, k.fatSon);
    c.gunler(AlS("ALIS.IRSTARIH"), k.irsBas, k.irsSon);
    c.gunler(AlS("ALIS.VADETRH"), k.vadeBas, k.vadeSon);
    // Each '1' in the first six characters selects the type at that position. For example "101000"
    // gives ALIS.TIP IN ('F','R'). A string with no '1' leaves the type unfiltered.
    if (k.turler.contains(QLatin1Char('1'))) {
        QStringList tip;
        for (int i = 0; i < 6 && i < k.turler.size(); ++i)
            if (k.turler.at(i) == QLatin1Char('1'))
                tip << AlS("'%1'").arg(AlS(kAlFatTipleri[i]));
        c.satir(AlS("ALIS.TIP IN (%1)").arg(tip.join(QLatin1Char(','))));
    }
    c.esit(AlS("CARI.CARI_GRP_KOD"), k.grup);
    // The order-type letter matches documents having any line that comes from an order of that
    // type.
    if (!k.sipTipi.isEmpty())
        c.satir(AlS("ALIS.ALIS_NO IN (SELECT ALISAYR.ALIS_NO FROM ALISAYR INNER JOIN VERSIPMA ON"
                    " (ALISAYR.SIP_NO=VERSIPMA.SIPARIS_NO) WHERE VERSIPMA.SIPARIS_TURU=:K_sip)"),
                {{AlS("K_sip"), k.sipTipi}});
    // A range of part codes and one of labour codes: in the document list
    // each asks for a line of its kind within the range; in the line list
    // each shows its lines, and given both a line of either kind shows.
    const auto aralik = [](const char* tip, const QString& bas, const QString& son, const QString& ad,
                           QVariantMap* v) {
        // An empty range adds nothing. Bind names are made from ad, for example K_stkb and K_stks,
        // so the part and labour ranges never collide in the one map.
        if (bas.isEmpty() && son.isEmpty())
            return QString();
        QString sql = AlS("ALISAYR.SAT_TIP='%1'").arg(AlS(tip));
        if (!bas.isEmpty()) {
            sql += AlS(" AND ALISAYR.STOK_KODU>=:K_%1b").arg(ad);
            v->insert(AlS("K_%1b").arg(ad), bas);
        }
        if (!son.isEmpty()) {
            sql += AlS(" AND ALISAYR.STOK_KODU<=:K_%1s").arg(ad);
            v->insert(AlS("K_%1s").arg(ad), son);
        }
        return sql;
    };
    QVariantMap v;
    const QString p = aralik("P", k.stokBas, k.stokSon, AlS("stk"), &v);
    const QString i = aralik("I", k.iscBas, k.iscSon, AlS("isc"), &v);
    // In the document list each given range is its own subquery, so a document must have a line in
    // every given range. In the line list the two ranges are joined by OR so that lines of either
    // kind show.
    if (k.mod == 0) {
        for (const QString& r : {p, i})
            if (!r.isEmpty())
                c.satir(AlS("ALIS.ALIS_NO IN (SELECT ALISAYR.ALIS_NO FROM ALISAYR WHERE %1)").arg(r), v);
    } else if (!p.isEmpty() && !i.isEmpty()) {
        c.satir(AlS("(%1) OR (%2)").arg(p, i), v);
    } else if (!p.isEmpty() || !i.isEmpty()) {
        c.satir(p.isEmpty() ? i : p, v);
    }
    c.gizliGruplar(AlS("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// The binds are replaced, not merged. In mode 0 the caller's order clause ends the query. In mode
// 1 order is ignored and lines come by invoice date, document and line number.
QString AlFatSql(const AlFatKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = AlFatKosullari(k);
    *binds = c.binds();
    const QString tip = HarfMetniSql(AlS("ALIS.TIP"), AlisTipMetinleri(), AlS("TIPI"));
    if (k.mod == 0)
        return AlS("SELECT ") + tip + AlS(", ") + kAlFatBelgeKolonlari +
               AlS(", ALIS.ODE_TIP FROM ALIS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ALIS.CARIKOD) WHERE 1=1") +
               c.sql() + QLatin1Char(' ') + order;
    return AlS("SELECT ") + tip + AlS(", ") + kAlFatBelgeKolonlari +
           AlS(", DEPO.DEPO_ADI, ALISAYR.SIRANO, ALISAYR.SAT_TIP, ALISAYR.STOK_KODU, ALISAYR.STOK_ADI, ALISAYR.MIKTAR,"
               " ALISAYR.FIYAT_TL, ALISAYR.ISK_ORAN, ALISAYR.GER_TUT, ALISAYR.KDV, ALISAYR.DEPO_KODU,"
               " ALISAYR.FIYAT_DOVIZ, ALISAYR.DOVIZ_KODU"
               " FROM ALIS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ALIS.CARIKOD)"
               " LEFT OUTER JOIN ALISAYR ON (ALISAYR.ALIS_NO=ALIS.ALIS_NO)"
               " LEFT OUTER JOIN DEPO ON (DEPO.DEPO_KODU=ALISAYR.DEPO_KODU) WHERE 1=1") +
           c.sql() + AlS(" ORDER BY ALIS.FATARIH, ALIS.ALIS_NO, ALISAYR.SIRANO");
}

Kosullar AlFatDetayKosullari(const AlFatKriter& k)
{
    // A labour range given with a stock range leaves the labour lines (as the
    // line criteria of the printed detail always have).
    Kosullar c(AlS("D"));
    const bool isc = !k.iscBas.isEmpty() || !k.iscSon.isEmpty();
    const bool stk = !k.stokBas.isEmpty() || !k.stokSon.isEmpty();
    if (isc) {
        c.esit(AlS("D.SAT_TIP"), AlS("I"));
        c.aralik(AlS("D.STOK_KODU"), k.iscBas, k.iscSon);
    } else if (stk) {
        c.esit(AlS("D.SAT_TIP"), AlS("P"));
        c.aralik(AlS("D.STOK_KODU"), k.stokBas, k.stokSon);
    }
    return c;
}

// The :ALIS_NO placeholder is not among the returned binds; it must be supplied per document by
// whoever runs this query.
QString AlFatDetaySql(const AlFatKriter& k, QVariantMap* binds)
{
    const Kosullar c = AlFatDetayKosullari(k);
    *binds = c.binds();
    return AlS("SELECT D.*, COALESCE(D.GER_TUT, 0) * COALESCE(D.KDV, 0) / 100 AS KDV_TUT FROM ALISAYR D"
               " WHERE D.ALIS_NO=:ALIS_NO") +
           c.sql() + AlS(" ORDER BY D.SIRANO");
}

QString AlFatAcilisSirasi() { return AlS("ORDER BY ALIS.FATARIH,ALIS.ALIS_NO"); }

// Each item ends on the document number so equal keys keep a stable order; the two date items sort
// newest first.
QList<QPair<QString, QString>> AlFatSiralamalari()
{
    const QString k = AlS(",ALIS.ALIS_NO");
    return {{AlS("Cari Kodu"), AlS("ORDER BY ALIS.CARIKOD") + k},
            {AlS("Firma Adı"), AlS("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE") + k},
            {AlS("Vade Tarihi"), AlS("ORDER BY ALIS.VADETRH DESC,ALIS.ALIS_NO DESC")},
            {AlS("Fatura Tarihi"), AlS("ORDER BY ALIS.FATARIH DESC,ALIS.ALIS_NO DESC")},
            {AlS("Net Toplamı"), AlS("ORDER BY ALIS.NETTUT") + k},
            {AlS("Brüt Toplamı"), AlS("ORDER BY ALIS.BRUTTUT") + k}};
}

// Three outputs: the document list for mode 0, the line list for mode 1, and with detay the lines
// grouped under each document in either mode.
report::Report AlFatRaporu(const Db& db, const AlFatKriter& k, bool detay, const ReportMenuEnv& env,
                           const QString& order)
{
    QVariantMap binds;
    if (!detay && k.mod == 0) {
        report::ListReportBuilder b(AlS("ALIŞ FATURALARI LİSTESİ"));
        FirmaBasligi(env, b);
        // With no sort chosen the list opens in invoice date order.
        const QString sira = order.isEmpty() ? AlFatAcilisSirasi() : order;
        b.source(report::QuerySource(db, AlFatSql(k, sira, &binds), binds))
            .landscape()
            .subtitle(k.baslik)
            .text(AlS("TIPI"), AlS("Al.Tip"), 24)
            .text(AlS("CARIKOD"), AlS("Cari Kod"), 20)
            .text(AlS("FIRMA_ADI"), AlS("Cari Adı"), 46)
            .text(AlS("FATIRSNO"), AlS("Fat,-İrs.No"), 22)
            .date(AlS("FATARIH"), AlS("Fat.Trh."))
            .date(AlS("VADETRH"), AlS("Vade Trh."))
            .money(AlS("BRUTTUT"), AlS("Brüt Tutar"))
            .closingCaption(AlS("Brüt Toplam"))
            .money(AlS("INR_YUZD"), AlS("İsk. Tutar"))
            .closingCaption(AlS("İskonto Toplam"))
            .money(AlS("ARA_TOPLAM"), AlS("Ara Toplam"))
            .closingCaption(AlS("Ara Toplam"))
            .money(AlS("KDVTUT"), AlS("KDV Tutar"))
            .closingCaption(AlS("KDV Toplam"))
            .money(AlS("NETTUT"), AlS("Genel Toplam"))
            .closingCaption(AlS("Genel Toplam"))
            .summaryCount(AlS("Alış Sayısı"));
        return b.build();
    }
    if (!detay) {
        report::ListReportBuilder b(AlS("ALIŞ FATURALARI LİSTESİ"));
        FirmaBasligi(env, b);
        // The line-list query takes its own fixed order, so no order is passed.
        b.source(report::QuerySource(db, AlFatSql(k, {}, &binds), binds))
            .landscape()
            .subtitle(k.baslik)
            .text(AlS("TIPI"), AlS("Al.Tip"), 22)
            .text(AlS("CARIKOD"), AlS("Cari Kod"), 18)
            .text(AlS("FATIRSNO"), AlS("Fat,-İrs.No"), 20)
            .date(AlS("FATARIH"), AlS("Fat.Trh."))
            .text(AlS("STOK_KODU"), AlS("Kod"), 26)
            .text(AlS("STOK_ADI"), AlS("Adı"), 44)
            .money(AlS("MIKTAR"), AlS("Miktar"), 14, false, AlS(",0.##"))
            .money(AlS("FIYAT_TL"), AlS("Fiyat"), 22, false)
            .money(AlS("GER_TUT"), AlS("Tutar"), 24)
            .text(AlS("DEPO_ADI"), AlS("Depo"), 26)
            .summary();
        return b.build();
    }
    // The lines under each listed document.
    AlFatKriter belgeler = k;
    belgeler.mod = 0;
    const QString belge = AlFatSql(belgeler, {}, &binds);
    const Kosullar d = AlFatDetayKosullari(k);
    // Every listed document is headed, one without a (chosen) line too.
    const QString sql = AlS("SELECT B.*, D.ALIS_NO AS SATIR_BELGE, D.SAT_TIP, D.STOK_KODU, D.STOK_ADI, D.MIKTAR,"
                            " D.FIYAT_TL, D.GER_TUT, D.KDV,"
                            " COALESCE(D.GER_TUT, 0) * COALESCE(D.KDV, 0) / 100 AS KDV_TUT,"
                            " COALESCE(D.GER_TUT, 0) * (100 + COALESCE(D.KDV, 0)) / 100 AS GENEL_TUT FROM (") +
                        belge + AlS(") B LEFT JOIN ALISAYR D ON (D.ALIS_NO=B.ALIS_NO") + d.sql() +
                        AlS(") ") +
                        // The documents in the list's order (each ends on the number), each with its lines together.
                        QString(order.isEmpty() ? AlFatAcilisSirasi() : order)
                            .replace(AlS("ALIS."), AlS("B."))
                            .replace(AlS("CARI."), AlS("B.")) +
                        AlS(", D.SIRANO");
    // Adds the line criteria's binds to those of the document query.
    binds = d.binds(binds);
    report::ListReportBuilder b(AlS("ALIŞ FATURALARI AYRINTI LİSTESİ"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(k.baslik)
        .groupBy(AlS("ALIS_NO"),
                 [](const report::RenderContext& c) {
                     return AlS("%1   %2   %3   No: %4   Tarih: %5   İsk.%: %6")
                         .arg(c.str("TIPI"), c.str("CARIKOD"), c.str("FIRMA_ADI"), c.str("FATIRSNO"),
                              c.value("FATARIH").toDate().toString(AlS("dd.MM.yyyy")),
                              FormatMoney(c.num("YUZDE"), AlS(",0.00")));
                 },
                 {})
        .text(AlS("STOK_KODU"), AlS("Kod"), 30)
        .text(AlS("STOK_ADI"), AlS("Adı"), 60)
        .money(AlS("MIKTAR"), AlS("Miktar"), 16, false, AlS(",0.##"))
        .money(AlS("FIYAT_TL"), AlS("Fiyat"), 24, false)
        .money(AlS("GER_TUT"), AlS("Tutar"), 26)
        .money(AlS("KDV_TUT"), AlS("KDV Tutar"), 24)
        .closingCaption(AlS("KDV Tutar"))
        .money(AlS("GENEL_TUT"), AlS("Genel Toplam"), 26)
        .closingCaption(AlS("Genel Toplam"))
        .summaryCount(AlS("Kalem Sayısı"));
    report::Report r = b.build();
    // A row without a joined line is not printed. Its group heading is still kept, so every
    // document stays headed.
    r.detail.printIf = [](const report::RenderContext& c) { return !c.value(AlS("SATIR_BELGE")).isNull(); };
    r.detail.hiddenRowsKeepGroups = true;
    return r;
}

TFormAlFatSor::TFormAlFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, AlS("Alış Faturaları Sorgusu"), parent)
{
    setObjectName(AlS("FormAlFatSor"));
    const Db db = env.ctx->Database1;
    const auto [sol, sag] = FaturaSorgusuAc(this, body(), env, &EditCari1, &EditCari2, &EditFatTrh1, &EditFatTrh2);
    TarihAraligi(this, sol, &EditIrsTrh1, &EditIrsTrh2, "EditIrsTrh1", "EditIrsTrh2", AlS("İrsaliye Tarihi"));
    TarihAraligi(this, sol, &EditVade1, &EditVade2, "EditVade1", "EditVade2", AlS("Vade Tarihi"));
    LCGrup = CariGrupKutusu(this, sol, env);
    CmbSipTipi = new QComboBox(this);
    CmbSipTipi->setObjectName(AlS("CmbSipTipi"));
    // The empty first item means no order-type filter; readControls sends the first letter of the
    // others, for example "YENİ SERVİS" becomes "Y".
    CmbSipTipi->addItems({QString(), AlS("STOK"), AlS("ACİL"), AlS("YENİ SERVİS"), AlS("GARANTİ")});
    sol->addRow(AlS("Sipariş Tipi"), CmbSipTipi);
    ParcaIscilikAraliklari(this, sol, env, &EditStok1, &EditStok2, &EditIsc1, &EditIsc2);
    BelgeTipiKutusu(this, sag, AlS(" Alış Tipi "), AlS("CGAlisTipi"), AlisTipiMaddeleri(), 3, false, &CGAlisTipi);
    RGRaporTipi = new QComboBox(this);
    RGRaporTipi->setObjectName(AlS("RGRaporTipi"));
    // The index of this choice becomes sec1, which AlFatKriterOku maps to mode 1 for "Kalem
    // Listesi" and to mode 0 otherwise.
    RGRaporTipi->addItems({AlS("Fatura Listesi"), AlS("Kalem Listesi")});
    sag->addRow(AlS("Rapor Tipi"), RGRaporTipi);
    // Both representative and payment type boxes take their items from the database when the
    // dialog is built.
    LCTemsilci = KodKutusu(this, AlS("LCTemsilci"), db, AlS("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD"));
    sag->addRow(AlS("Müş.Temsilcisi"), LCTemsilci);
    LCOdeTip = KodKutusu(this, AlS("LCOdeTip"), db,
                         AlS("SELECT DISTINCT ODE_TIP, ODE_TIP FROM ODEPLAN WHERE ODE_TIP IS NOT NULL ORDER BY ODE_TIP"));
    sag->addRow(AlS("Ödeme Tipi"), LCOdeTip);
}

bool TFormAlFatSor::readControls(TSorgu& s)
{
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str7 = EditCari2->text().trimmed();
    QString hata;
    // The pairs must stay aligned: trh1/trh2 are invoice dates, trh3/trh4 irsaliye dates and
    // trh5/trh6 due dates, as AlFatKriterOku reads them.
    QDateTime* hedef[] = {&s.trh1, &s.trh2, &s.trh3, &s.trh4, &s.trh5, &s.trh6};
    QLineEdit* kaynak[] = {EditFatTrh1, EditFatTrh2, EditIrsTrh1, EditIrsTrh2, EditVade1, EditVade2};
    for (int i = 0; i < 6; ++i) {
        QDate d;
        // A date that cannot be read shows the warning and stops, leaving the remaining fields
        // unread.
        if (KriterHatasi(TarihOku(TarihMetni(kaynak[i]), &d, &hata), hata))
            return false;
        *hedef[i] = d.isValid() ? d.startOfDay() : QDateTime();
    }
    s.SorguSec1 = LCGrup->currentData().toString();
    s.SorguStrP = CmbSipTipi->currentIndex() > 0 ? CmbSipTipi->currentText().left(1) : QString();
    s.str1 = EditStok1->text().trimmed();
    s.str3 = EditStok2->text().trimmed();
    s.str2 = EditIsc1->text().trimmed();
    s.str4 = EditIsc2->text().trimmed();
    s.SorguOzel = BelgeTipiBitleri(CGAlisTipi);
    s.sec1 = RGRaporTipi->currentIndex();
    s.str5 = LCTemsilci->currentData().toString();
    s.str6 = LCOdeTip->currentData().toString();
    // The filled query is finally passed to DenetleTamam with AlFatKriterOku as its check.
    return DenetleTamam<AlFatKriter>(s, &AlFatKriterOku);
}

void AlFatSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // A function-local static, so it lives on between calls of this menu item.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormAlFatSor(env, r, env.menu); });
}

TFormAlFatLis::TFormAlFatLis(const Db& db, const AlFatKriter& k, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, AlS("Alış Faturaları Listesi"), parent), m_db2(db), m_k(k), m_env(env)
{
    setObjectName(AlS("FormAlFatLis"));
    BtnExcel->setText(AlS("Excele Aktar"));
    BtnDetay = new QPushButton(AlS("Detay Döküm"), this);
    BtnDetay->setObjectName(AlS("BtnDetay"));
    // The grouped detail report is offered only on the document list.
    BtnDetay->setVisible(k.mod == 0);
    commandRow()->addWidget(BtnDetay);
    ReportMenuEnv e = env;
    // The list's print builder captures its own copies of the database, criteria and environment.
    // It asks for orderLine() each time, so a print follows the sort chosen at that moment.
    reportBuilder = [this, db, k, e] { return AlFatRaporu(db, k, false, e, orderLine()); };
    connect(BtnDetay, &QPushButton::clicked, this, Guarded(this, &TFormAlFatLis::BtnDetayClick));
}

QString TFormAlFatLis::BtnDetayClick()
{
    report::Report r = AlFatRaporu(m_db2, m_k, true, m_env, orderLine());
    // Prints the grouped report in the grid's current order to the output chosen in CmbCikti.
    return RaporCikti(m_db2, r, pageSetupKey, CmbCikti->currentText());
}

std::unique_ptr<TFormAlFatLis> AlFatListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    AlFatKriter k;
    QString hata;
    // Bad criteria show the warning and give an empty pointer, so no list opens.
    if (KriterHatasi(AlFatKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    auto f = std::make_unique<TFormAlFatLis>(db, k, env, env.menu);
    QVariantMap binds;
    report::ListQuery q(QStringList{AlFatSql(k, {}, &binds)});
    q.conditions({}, binds);
    // These 19 captions follow TIPI and the columns of kAlFatBelgeKolonlari in order. The captions
    // added per mode follow the extra columns AlFatSql selects, so a column change needs a caption
    // change.
    const QStringList belge{AlS("Tipi"),      AlS("Alış No"),     AlS("Tip"),        AlS("Cari Kod"),
                            AlS("Cari Adı"),  AlS("Grup"),        AlS("Fat,-İrs.No"), AlS("Fat.Trh."),
                            AlS("Vade Trh."), AlS("Brüt Tutar"),  AlS("İsk.%"),      AlS("İsk. Tutar"),
                            AlS("Ara Toplam"), AlS("İndirim"),    AlS("KDV Tutar"),  AlS("Genel Toplam"),
                            AlS("Kimlik No"), AlS("Vergi No"),    AlS("Vergi Dairesi")};
    if (k.mod == 0) {
        // Opened in invoice-date order, which no sort item names.
        q.orderBy(AlFatAcilisSirasi());
        f->setQuery(q, AlFatSiralamalari(), -1);
        SetSayiAlanlari(*f->model(), {QStringLiteral("ALIS_NO"), QStringLiteral("YUZDE")});
        f->setSortCaption(AlS("Sıralama Değiştirme Kriteri :"));
        SetTutarAlanlari(*f->model(), {QStringLiteral("INDIRIM"), QStringLiteral("ARA_TOPLAM"),
                                       QStringLiteral("BRUTTUT"), QStringLiteral("FIYAT_TL"),
                                       QStringLiteral("GENEL_TUT"), QStringLiteral("GER_TUT"),
                                       QStringLiteral("INR_YUZD"), QStringLiteral("KDVTUT"), QStringLiteral("KDV_TUT"),
                                       QStringLiteral("NETTUT")});
        f->setOrderKeys({AlS("ALIS_NO")});
        f->setCaptions(belge + QStringList{AlS("Ödeme Tipi")});
    } else {
        // The line list gets no sort items, and its query keeps the fixed order AlFatSql gives it.
        f->setQuery(q);
        SetSayiAlanlari(*f->model(), {QStringLiteral("ALIS_NO"), QStringLiteral("YUZDE")});
        SetTutarAlanlari(*f->model(), {QStringLiteral("INDIRIM"), QStringLiteral("ARA_TOPLAM"),
                                       QStringLiteral("BRUTTUT"), QStringLiteral("FIYAT_TL"),
                                       QStringLiteral("GENEL_TUT"), QStringLiteral("GER_TUT"),
                                       QStringLiteral("INR_YUZD"), QStringLiteral("KDVTUT"), QStringLiteral("KDV_TUT"),
                                       QStringLiteral("NETTUT")});
        f->setOrderKeys({AlS("ALIS_NO"), AlS("SIRANO")});
        f->setCaptions(belge + QStringList{AlS("Depo"), AlS("Sıra"), AlS("P/I"), AlS("Kod"), AlS("Adı"), AlS("Miktar"),
                                           AlS("Fiyat"), AlS("İsk.%"), AlS("Tutar"), AlS("KDV"), AlS("Depo Kodu"),
                                           AlS("Fiyat Dvz"), AlS("Döviz")});
    }
    // The line list totals its line amounts; the document list uses the per-document totals with
    // the discount column.
    if (k.mod == 1)
        ToplamSatiri(*f, AlS("Kalem Sayısı"), {{AlS("GER_TUT"), AlS("Tutar")}});
    else
        BelgeToplamlari(*f, AlS("Alış Sayısı"), AlS("INR_YUZD"), AlS("İskonto Toplam"));
    return f;
}

void AlFatListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = AlFatListesi(env, sorgu);
    // When AlFatListesi gave nothing, as after bad criteria, no list is run.
    if (f)
        report::RunList(*f, kAlFatBos);
}

} // namespace tornaly::reports
