/*
 * Implements the sales invoice list end to end. The criteria dialog writes its controls into a
 * TSorgu, and SatFatKriterOku parses that into a SatFatKriter. SatFatPlanla measures how much of
 * the stored invoice dates the chosen range covers. SatFatKosullari and SatFatKalemKosullari turn
 * the criteria into SQL conditions with their binds. SatFatSql unions the counter and service
 * views into the invoice list, SatFatKalemSql reads one invoice's lines, and SatFatUrunSql joins
 * invoices to their lines for the line-level prints. TFormSatFatLis shows the invoices with the
 * current one's lines beneath, and on request builds one of three prints from the same criteria.
 */
#include "reports/invoicing/SatFat.h"
#include "util/GunSiniri.h"
#include "controls/Siralama.h"

#include "accounts/cards/brcari2.h"
#include "connection/DonPara.h"
#include "db/PlannerHint.h"
#include "context/SessionContext.h"
#include "dm/DatMLis.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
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
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

namespace tornaly::reports {

namespace {
// This text is what the list shows when the criteria match no invoice.
const QString kSatFatBos = QStringLiteral("Verilen Sınırlara Dahil Satış Faturası Bilgisi Yok");
// The counter kinds of items 1 to 8 and the invoice kinds of items 9 to 12.
const char* const kSatFatBankoTipleri[] = {"F", "İ", "R", "A", "L", "E", "M", "N"};
// Index i of the "1"/"0" type string picks kSatFatBankoTipleri[i] for i below 8 and
// kSatFatFatTurleri[i - 8] for 8 to 11. Both tables must stay in step with the twelve items of
// SatisTipiMaddeleri.
const char* const kSatFatFatTurleri[] = {"I", "E", "G", "D"};

// The source literals are UTF-8, so letters such as "İ" survive only when read with fromUtf8.
QString SatFatS(const char* s) { return QString::fromUtf8(s); }
} // namespace

// NaN marks an open end of the amount range. SatFatKriterOku replaces it only with positive values
// and tests it with std::isnan.
SatFatKriter::SatFatKriter()
    : tutarBas(std::numeric_limits<double>::quiet_NaN()), tutarSon(std::numeric_limits<double>::quiet_NaN())
{
}

// The order of these twelve items is the order of the type letters. Items 1 to 6 are counter sale
// and counter purchase-return kinds, 7 and 8 are bonus invoices, and 9 to 12 are the invoice
// kinds.
QStringList SatisTipiMaddeleri()
{
    return {SatFatS("Banko Satış Faturası"),     SatFatS("Banko Satış İrsaliyesi"),
            SatFatS("Banko Satış İrsaliyeli Fatura"), SatFatS("Banko Alış Fat.İadesi"),
            SatFatS("Banko Alış İrs. İadesi"),   SatFatS("Banko Alış İrs.li Fat. İadesi"),
            SatFatS("Prim Faturaları (Servis)"), SatFatS("Prim Faturaları (Araç Satış)"),
            SatFatS("İşemri Faturası"),          SatFatS("Ekspertiz Faturası"),
            SatFatS("Garanti Faturası"),         SatFatS("Diğer")};
}

// Maps the SATIS.TIP letters to short labels. HarfMetniSql turns the map into the TIPI column of
// the statements. The map is built once, on the first call.
const HarfMetinleri& SatisTipMetinleri()
{
    static const HarfMetinleri t = {
        {SatFatS("A"), SatFatS("Al.Fat.İade")},      {SatFatS("E"), SatFatS("Al.İ/F İade")},
        {SatFatS("F"), SatFatS("Sat.Fat.")},         {SatFatS("L"), SatFatS("Al.İrs.İade")},
        {SatFatS("M"), SatFatS("PrimFat(Servis)")}, {SatFatS("N"), SatFatS("PrimFat(A.Satış)")},
        {SatFatS("R"), SatFatS("Sat.İrs.li.Ft.")},   {SatFatS("İ"), SatFatS("Sat.İrs.")}};
    return t;
}

// The criteria are reset first so that no field from an earlier read survives. The hidden groups
// and the product-report heading are filled even when the query was not accepted.
bool SatFatKriterOku(const TSorgu& s, SatFatKriter* k, QString* hata)
{
    *k = SatFatKriter();
    k->gizliGruplar = OturumGizliGruplari();
    // The product report heads its print with the four date texts as they stand.
    k->urunBaslik = SatFatS("Fatura Trh.Aralığı:") + s.SorguStrA.str().trimmed() + QLatin1Char('-') +
                    s.SorguStrB.str().trimmed() + QLatin1Char('\n') + SatFatS("Vade Trh.Aralığı:") +
                    s.SorguStrX.str().trimmed() + QLatin1Char('-') + s.SorguStrY.str().trimmed();
    // A query that was not accepted still counts as a success, leaving every other criterion at
    // its empty default.
    if (!s.accepted())
        return true;
    k->cariBas = s.SorguSecStr.str().trimmed();
    k->cariSon = s.str3.str().trimmed();
    k->grup = s.SorguSec1.str().trimmed();
    k->fatNoBas = s.str1.str().trimmed();
    k->fatNoSon = s.str2.str().trimmed();
    k->pay = s.str4.str().trimmed();
    k->stokBas = s.str5.str().trimmed();
    k->stokSon = s.str6.str().trimmed();
    k->iscBas = s.str7.str().trimmed();
    k->iscSon = s.str8.str().trimmed();
    k->perBelge = s.str9.str().trimmed();
    k->perKalem = s.str1b.str().trimmed();
    k->odeTip = s.str1a.str().trimmed();
    k->stokGrup = s.str2a.str().trimmed();
    k->altGrup = s.str3a.str().trimmed();
    k->ozel1 = s.ozelkod1.trimmed();
    k->ozel2 = s.ozelkod2.trimmed();
    k->ozel3 = s.ozelkod3.trimmed();
    // The type ticks are kept as the raw letter string; SatFatKosullari reads them one position at
    // a time.
    k->turler = s.SorguOzel;
    // A zero or negative amount leaves that end as NaN, which means no bound on that side.
    if (s.NumMadde > 0)
        k->tutarBas = s.NumMadde;
    if (s.NumMadde2 > 0)
        k->tutarSon = s.NumMadde2;
    // The check runs only when both ends are set. For example, 500 to 100 fails with the message,
    // while 500 with no end passes.
    if (!std::isnan(k->tutarBas) && !std::isnan(k->tutarSon) && k->tutarBas > k->tutarSon) {
        if (hata)
            *hata = SatFatS("Tutar aralığının başı sonundan büyük olamaz.");
        return false;
    }
    // A negative minimum turnover becomes 0, and 0 adds no turnover condition.
    k->minCiro = s.num1 > 0 ? s.num1 : 0;
    // The due-date range is read only if the invoice-date range parsed. On either failure hata is
    // passed through to the caller.
    if (!TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->fatBas, &k->fatSon, hata) ||
        !TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->vadeBas, &k->vadeSon, hata))
        return false;
    // A range's line only when its end is given.
    QStringList satirlar;
    // For example, a start date with no end date gives no invoice-date line in the print heading,
    // while urunBaslik above always carries both texts.
    if (!s.SorguStrB.str().trimmed().isEmpty())
        satirlar << SatFatS("Fatura Trh.Aralığı:") + s.SorguStrA.str().trimmed() + QLatin1Char('-') +
                        s.SorguStrB.str().trimmed();
    if (!s.SorguStrY.str().trimmed().isEmpty())
        satirlar << SatFatS("Vade Trh.Aralığı:") + s.SorguStrX.str().trimmed() + QLatin1Char('-') +
                        s.SorguStrY.str().trimmed();
    k->baslik = satirlar.join(QLatin1Char('\n'));
    return true;
}

// Clearing genisFatAraligi first means criteria planned again never keep an earlier hint. With
// neither invoice date given, there is nothing to plan and no hint is set.
void SatFatPlanla(const Db& db, SatFatKriter* k)
{
    k->genisFatAraligi.reset();
    if (!k->fatBas.isValid() && !k->fatSon.isValid())
        return;
    // The first and last day of the counter sales and of the work-order invoices.
    QDate ilk, son;
    // Four one-row queries find the earliest and latest dates of SATIS.FATARIH and of
    // SERFAT.TARIH. The span taken is the widest one that covers both tables.
    for (const auto& [tablo, alan] : {std::pair{"SATIS", "FATARIH"}, std::pair{"SERFAT", "TARIH"}}) {
        for (const bool artan : {true, false}) {
            // In the format, %1 is the table, %2 the date column, and %3 is empty for the earliest
            // date or " DESC" for the latest.
            Query q(db, SatFatS("SELECT %2 FROM %1 WHERE %2 IS NOT NULL ORDER BY %2%3 LIMIT 1")
                            .arg(SatFatS(tablo), SatFatS(alan), artan ? QString() : SatFatS(" DESC")));
            q.exec();
            if (!q.next())
                continue;
            const QVariant v = q.value(0);
            QDate gun = v.toDate();
            // When the value does not convert to a date directly, its first ten characters are
            // read as an ISO date. An unreadable value is skipped.
            if (!gun.isValid())
                gun = QDate::fromString(v.toString().left(10), Qt::ISODate);
            if (!gun.isValid())
                continue;
            if (artan && (!ilk.isValid() || gun < ilk))
                ilk = gun;
            if (!artan && (!son.isValid() || gun > son))
                son = gun;
        }
    }
    // No stored dates, or a latest date before the earliest, leaves the plain day conditions in
    // place.
    if (!ilk.isValid() || !son.isValid() || son < ilk)
        return;
    // The requested range is clipped to the stored span, and an open end takes the span's own end.
    const QDate bas = k->fatBas.isValid() ? qMax(k->fatBas, ilk) : ilk;
    const QDate bit = k->fatSon.isValid() ? qMin(k->fatSon, son) : son;
    // pay is the fraction of stored days that the range covers. Over a 1000-day span, a 30-day
    // range gives 0.03; a range lying wholly outside the span gives 0.
    const double pay = bas > bit ? 0.0 : double(bas.daysTo(bit) + 1) / double(ilk.daysTo(son) + 1);
    // The threshold 1/64 is about 0.0156. A 30-day range over 1000 days (0.03) sets the hint,
    // while a 10-day range (0.01) keeps the plain gunler condition. The stored backend is what
    // switches SatFatKosullari to LikelyCondition.
    if (pay > 1.0 / 64)
        k->genisFatAraligi = db.backend();
}

// The conditions use the aliases SATIS and CARI, which every statement built from them must
// define. Their bind names start with K_.
Kosullar SatFatKosullari(const SatFatKriter& k)
{
    Kosullar c;
    c.aralik(SatFatS("SATIS.CARIKOD"), k.cariBas, k.cariSon);
    if (k.genisFatAraligi) {
        // The same whole days, told to the planner as a quarter of the sales
        // (as it takes a range with one end): the bounds stay the index's
        // range, and a page in an indexed order need not sort them all.
        const Backend b = *k.genisFatAraligi;
        // With both ends given, only the start carries the 0.25 estimate and the end gets 1.0.
        // With only an end given, the end carries the 0.25.
        if (k.fatBas.isValid())
            c.satir(LikelyCondition(b, SatFatS("SATIS.FATARIH>=:K_fatbas"), 0.25),
                    {{SatFatS("K_fatbas"), k.fatBas.startOfDay()}});
        // The upper bound is a strict < against the value GunSonuSiniri gives for fatSon, not a
        // comparison with fatSon itself.
        if (k.fatSon.isValid())
            c.satir(LikelyCondition(b, SatFatS("SATIS.FATARIH<:K_fatson"), k.fatBas.isValid() ? 1.0 : 0.25),
                    {{SatFatS("K_fatson"), GunSonuSiniri(k.fatSon)}});
    } else {
        c.gunler(SatFatS("SATIS.FATARIH"), k.fatBas, k.fatSon);
    }
    c.aralik(SatFatS("SATIS.FATIRSNO"), k.fatNoBas, k.fatNoSon);
    c.gunler(SatFatS("SATIS.VADETRH"), k.vadeBas, k.vadeSon);
    c.esit(SatFatS("SATIS.PER_KOD"), k.perBelge);
    // An invoice is kept when any one of its lines has the chosen line-level salesperson.
    if (!k.perKalem.isEmpty())
        c.satir(SatFatS("SATIS.SATIS_NO IN (SELECT SATIS_NO FROM V_SATISAYR WHERE PER_KOD_ITEM=:K_kper)"),
                {{SatFatS("K_kper"), k.perKalem}});
    c.esit(SatFatS("SATIS.ODE_TIP"), k.odeTip);
    // pay is the main-group letter taken from the dialog. The invoice needs at least one part line
    // whose stock card has that PAY value.
    if (!k.pay.isEmpty())
        c.satir(SatFatS("SATIS.SATIS_NO IN (SELECT SATIS_NO FROM V_SATISAYR WHERE SAT_TIP='P' AND STOK_KODU IN"
                        " (SELECT STOK_KOD_NO FROM STOK WHERE PAY=:K_pay))"),
                {{SatFatS("K_pay"), k.pay}});
    // One line must lie in the whole range (not one line above the start and
    // another below the end).
    const auto kodAraligi = [&c](const char* tip, const QString& bas, const QString& son, const QString& ad) {
        if (bas.isEmpty() && son.isEmpty())
            return;
        // Both bounds go into the same subquery, so a single line must meet both. The name ad
        // keeps the binds apart: K_stkb and K_stks for parts, K_iscb and K_iscs for labour.
        QString sql = SatFatS("SATIS.SATIS_NO IN (SELECT SATIS_NO FROM V_SATISAYR WHERE SAT_TIP='%1'").arg(SatFatS(tip));
        QVariantMap v;
        if (!bas.isEmpty()) {
            sql += SatFatS(" AND STOK_KODU>=:K_%1b").arg(ad);
            v.insert(SatFatS("K_%1b").arg(ad), bas);
        }
        if (!son.isEmpty()) {
            sql += SatFatS(" AND STOK_KODU<=:K_%1s").arg(ad);
            v.insert(SatFatS("K_%1s").arg(ad), son);
        }
        c.satir(sql + QLatin1Char(')'), v);
    };
    kodAraligi("P", k.stokBas, k.stokSon, SatFatS("stk"));
    kodAraligi("I", k.iscBas, k.iscSon, SatFatS("isc"));
    c.esit(SatFatS("CARI.OZEL_KOD_1"), k.ozel1);
    c.esit(SatFatS("CARI.OZEL_KOD_2"), k.ozel2);
    c.esit(SatFatS("CARI.OZEL_KOD_3"), k.ozel3);
    // An all-zero or empty type string adds no condition, so every type shows.
    if (k.turler.contains(QLatin1Char('1'))) {
        QStringList banko, tur;
        // Letters beyond the twelfth are ignored, and a shorter string reads only as far as its
        // length.
        for (int i = 0; i < 12 && i < k.turler.size(); ++i) {
            if (k.turler.at(i) != QLatin1Char('1'))
                continue;
            // For example, "100000001000" gives the counter type 'F' and the invoice kind 'I', so
            // the condition is 1=0 OR (SATIS.FAT_TUR='B' AND SATIS.TIP IN ('F')) OR SATIS.FAT_TUR
            // IN ('I').
            if (i < 8)
                banko << SatFatS("'%1'").arg(SatFatS(kSatFatBankoTipleri[i]));
            else
                tur << SatFatS("'%1'").arg(SatFatS(kSatFatFatTurleri[i - 8]));
        }
        // Starting from "1=0" lets each kind append " OR ..." without checking whether it comes
        // first. It also makes a string with no '1' in the first twelve letters match nothing.
        QString kosul = SatFatS("1=0");
        if (!banko.isEmpty())
            kosul += SatFatS(" OR (SATIS.FAT_TUR='B' AND SATIS.TIP IN (%1))").arg(banko.join(QLatin1Char(',')));
        if (!tur.isEmpty())
            kosul += SatFatS(" OR SATIS.FAT_TUR IN (%1)").arg(tur.join(QLatin1Char(',')));
        c.satir(kosul);
    }
    c.esit(SatFatS("CARI.CARI_GRP_KOD"), k.grup);
    c.tutarlar(SatFatS("SATIS.NETTUT"), k.tutarBas, k.tutarSon);
    // The turnover sum runs over all of V_SATIS for each account, not only over the invoices the
    // other criteria select.
    if (k.minCiro > 0)
        c.satir(SatFatS("SATIS.CARIKOD IN (SELECT CARIKOD FROM V_SATIS GROUP BY CARIKOD HAVING SUM(ARA_TOPLAM)>:K_mincari)"),
                {{SatFatS("K_mincari"), k.minCiro}});
    // The session's hidden account groups are applied last, after every criterion chosen in the
    // dialog.
    c.gizliGruplar(SatFatS("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

Kosullar SatFatKalemKosullari(const SatFatKriter& k)
{
    // Part conditions and labour conditions each choose lines of their own
    // kind; given both, a line of either kind that meets its own shows.
    Kosullar parca(SatFatS("LP")), iscilik(SatFatS("LI"));
    // The part-side tests for main group, stock group and subgroup all go through the stock card
    // of the line's STOK_KODU.
    if (!k.pay.isEmpty())
        parca.satir(SatFatS("L.STOK_KODU IN (SELECT STOK_KOD_NO FROM STOK WHERE PAY=:LP_pay)"),
                    {{SatFatS("LP_pay"), k.pay}});
    if (!k.stokGrup.isEmpty())
        parca.satir(SatFatS("L.STOK_KODU IN (SELECT STOK_KOD_NO FROM STOK WHERE GRUP_NO=:LP_grp)"),
                    {{SatFatS("LP_grp"), k.stokGrup}});
    if (!k.altGrup.isEmpty())
        parca.satir(SatFatS("L.STOK_KODU IN (SELECT STOK_KOD_NO FROM STOK WHERE ALTGRUP_NO=:LP_alt)"),
                    {{SatFatS("LP_alt"), k.altGrup}});
    parca.aralik(SatFatS("L.STOK_KODU"), k.stokBas, k.stokSon);
    iscilik.aralik(SatFatS("L.STOK_KODU"), k.iscBas, k.iscSon);
    Kosullar c(SatFatS("L"));
    // Each side's own conditions are appended right after its type test, inside the parentheses,
    // so they bind only lines of that type.
    const QString p = SatFatS("(L.SAT_TIP='P'") + parca.sql() + QLatin1Char(')');
    const QString i = SatFatS("(L.SAT_TIP='I'") + iscilik.sql() + QLatin1Char(')');
    // The binds of both sides are merged into one map, because either combined condition may use
    // names from either side.
    QVariantMap v = parca.binds(iscilik.binds());
    // When neither side has a condition, no type test is added and every line of the invoice
    // shows. With only parts criteria given, labour lines drop out.
    if (!parca.bos() && !iscilik.bos())
        c.satir(p + SatFatS(" OR ") + i, v);
    else if (!parca.bos())
        c.satir(p, v);
    else if (!iscilik.bos())
        c.satir(i, v);
    // The line-level salesperson also narrows the lines shown, not just the choice of invoices.
    if (!k.perKalem.isEmpty())
        c.satir(SatFatS("L.PER_KOD_ITEM=:L_kper"), {{SatFatS("L_kper"), k.perKalem}});
    return c;
}

namespace {
// KAR_TUT is GER_TUT minus MALIYET_FYT, and KDV_TUT is GER_TUT × KDV / 100, with nulls counted as
// 0. For example, a line of 200 at KDV 20 with cost 150 gives a profit of 50 and a VAT of 40.
const QString kSatFatKalemKolonlari = QStringLiteral(
    "L.SIRANO, L.SAT_TIP, L.STOK_NO, L.STOK_KODU, L.STOK_ADI, L.KDV, L.FIYAT, L.MIKTAR, L.ISK_ORAN, L.ISK_TUT,"
    " L.GER_TUT, L.GAR_TIP, L.MALIYET_FYT, COALESCE(L.GER_TUT, 0) - COALESCE(L.MALIYET_FYT, 0) AS KAR_TUT,"
    " L.PER_KOD_ITEM, ISCIUSTA.ISCI_ADI, STOK.PAY, GRUP.GRUP_ADI, ALTGRUP.GRUP_ADI AS ALTGRUPADI, L.FIYAT_DVZ,"
    " L.GER_TUT_DVZ, COALESCE(L.GER_TUT, 0) * COALESCE(L.KDV, 0) / 100 AS KDV_TUT,"
    " COALESCE(L.GER_TUT_DVZ, 0) * COALESCE(L.KDV, 0) / 100 AS KDV_TUT_DVZ");
// The left joins keep lines that have no stock card or no salesperson. The subgroup is matched on
// both the group code and the subgroup code.
const QString kSatFatKalemKaynak = QStringLiteral(
    " LEFT OUTER JOIN ISCIUSTA ON (ISCIUSTA.ISCI_KOD=L.PER_KOD_ITEM)"
    " LEFT OUTER JOIN STOK ON (STOK.STOK_KOD_NO=L.STOK_KODU)"
    " LEFT OUTER JOIN GRUP ON (GRUP.GRUP_KODU=STOK.GRUP_NO)"
    " LEFT OUTER JOIN ALTGRUP ON (ALTGRUP.GRUP_KODU=STOK.GRUP_NO AND ALTGRUP.ALT_GRUP_KODU=STOK.ALTGRUP_NO)");
// The list and the line report share these header columns, so names such as CARIKOD and SATIS_NO
// exist in both for the order lines.
const QString kSatFatBaslikKolonlari = QStringLiteral(
    "SATIS.SATIS_NO, SATIS.CARIKOD, CARI.FIRMA_ADI, CARI.CARI_GRP_KOD, SATIS.FATIRSNO, SATIS.FATARIH,"
    " SATIS.VADETRH, SATIS.BRUTTUT, SATIS.INDIRIM, SATIS.ARA_TOPLAM, SATIS.KDVTUT, SATIS.NETTUT");
} // namespace

// The binds are taken once; both branches use the same names, so one map serves the whole union.
QString SatFatSql(const SatFatKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = SatFatKosullari(k);
    *binds = c.binds();
    // One branch per document table, each with every condition: a page in
    // any order reads a page of each table in that table's index order.
    const auto dal = [&](const char* gorunum) {
        // WHERE 1=1 gives the conditions a fixed place to append to. ISEMRI is joined under the
        // alias ISEMRI_PLAKA only to bring in the plate number.
        return SatFatS("SELECT ") + HarfMetniSql(SatFatS("SATIS.TIP"), SatisTipMetinleri(), SatFatS("TIPI")) +
               SatFatS(", ") + kSatFatBaslikKolonlari +
               SatFatS(", SATIS.TIP, SATIS.FAT_TUR, SATIS.SAAT, SATIS.FIS_NO, SATIS.IS_EMRI_NO, ISEMRI_PLAKA.PLAKA_NO,"
                       " SATIS.TL_KURDEGER, SATIS.BRUTTUT_DVZ, SATIS.INDIRIM_DVZ, SATIS.ARA_TOPLAM_DVZ, SATIS.KDVTUT_DVZ,"
                       " SATIS.NETTUT_DVZ, SATIS.DOVIZ_KODU, SATIS.ODE_TIP, SATIS.PER_KOD, CARI.OZEL_KOD_1,"
                       " CARI.OZEL_KOD_2, CARI.OZEL_KOD_3, CARI.KIMLIKNO, CARI.VN, CARI.VD FROM ") +
               SatFatS(gorunum) +
               SatFatS(" SATIS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=SATIS.CARIKOD)"
                       " LEFT OUTER JOIN ISEMRI ISEMRI_PLAKA ON (ISEMRI_PLAKA.IS_EMRI_NO=SATIS.IS_EMRI_NO)"
                       " WHERE 1=1") +
               c.sql();
    };
    // The order line follows the whole union, so it can name only result columns and not aliased
    // ones like SATIS.FATARIH. SatFatSiralamalari produces exactly such lines.
    return dal("V_SATIS_BANKO") + SatFatS("\nUNION ALL\n") + dal("V_SATIS_SERVIS") + QLatin1Char(' ') + order;
}

// :SATIS_NO is left unbound here. KalemleriGoster adds it for each selected invoice.
QString SatFatKalemSql(const SatFatKriter& k, QVariantMap* binds)
{
    const Kosullar c = SatFatKalemKosullari(k);
    *binds = c.binds();
    return SatFatS("SELECT L.SATIS_NO, ") + kSatFatKalemKolonlari + SatFatS(" FROM V_SATISAYR_2 L") + kSatFatKalemKaynak +
           SatFatS(" WHERE L.SATIS_NO=:SATIS_NO") + c.sql() + SatFatS(" ORDER BY L.SIRANO");
}

// Invoice and line conditions apply together, so a row needs an invoice that qualifies and a line
// that qualifies. The two bind maps are merged.
QString SatFatUrunSql(const SatFatKriter& k, QVariantMap* binds, const QString& order)
{
    const Kosullar c = SatFatKosullari(k);
    const Kosullar l = SatFatKalemKosullari(k);
    *binds = c.binds(l.binds());
    const QString satirlar =
        SatFatS("SELECT ") + HarfMetniSql(SatFatS("SATIS.TIP"), SatisTipMetinleri(), SatFatS("TIPI")) +
        SatFatS(", SATIS.TIP, ") + kSatFatBaslikKolonlari +
        SatFatS(", SATIS.BRUTTUT_DVZ, SATIS.INDIRIM_DVZ, SATIS.ARA_TOPLAM_DVZ, SATIS.KDVTUT_DVZ, SATIS.NETTUT_DVZ, ") +
        kSatFatKalemKolonlari +
        SatFatS(", COALESCE(L.GER_TUT, 0) * (100 + COALESCE(L.KDV, 0)) / 100 AS GENEL_TUT,"
                " COALESCE(L.GER_TUT_DVZ, 0) * (100 + COALESCE(L.KDV, 0)) / 100 AS GENEL_TUT_DVZ"
                " FROM V_SATIS SATIS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=SATIS.CARIKOD)"
                " INNER JOIN V_SATISAYR_2 L ON (L.SATIS_NO=SATIS.SATIS_NO)") +
        kSatFatKalemKaynak + SatFatS(" WHERE 1=1") + c.sql() + l.sql();
    // The list's order lines name its own columns: the lines are ordered as
    // one table, each invoice's lines in their order.
    return SatFatS("SELECT * FROM (") + satirlar + SatFatS(") U ") +
           (order.isEmpty() ? SatFatS("ORDER BY CARIKOD, SATIS_NO") : order) + SatFatS(", SIRANO");
}

// Every column gets the same direction, and SATIS_NO settles ties. For example, a descending
// "Fatura Tarihi" gives ORDER BY FATARIH DESC,SATIS_NO DESC. The first item is the default order.
QList<QPair<QString, QString>> SatFatSiralamalari(bool artan)
{
    const QString yon = artan ? QString() : SatFatS(" DESC");
    const auto o = [&](const char* cols) {
        QStringList parts;
        for (const QString& c : SatFatS(cols).split(QLatin1Char(',')))
            parts << c + yon;
        return SatFatS("ORDER BY ") + parts.join(QLatin1Char(','));
    };
    // The list's own column names: its statement is a union of branches.
    return {{SatFatS("Cari Kodu"), o("CARIKOD,SATIS_NO")},
            {SatFatS("Firma Adı"), o("FIRMA_ADI,SATIS_NO")},
            {SatFatS("Vade Tarihi"), o("VADETRH,SATIS_NO")},
            {SatFatS("Fatura Tarihi"), o("FATARIH,SATIS_NO")},
            {SatFatS("Net Toplamı"), o("NETTUT,SATIS_NO")},
            {SatFatS("Brüt Toplamı"), o("BRUTTUT,SATIS_NO")},
            {SatFatS("Tip/Belge No"), o("TIP,FATIRSNO,SATIS_NO")}};
}

report::Report SatFatRaporu(const Db& db, const SatFatKriter& k, SatFatDokum tur, bool dovizli,
                            const ReportMenuEnv& env, const QString& order)
{
    // In the currency print, the _DVZ suffix switches each amount column to its currency twin.
    const QString dvz = dovizli ? SatFatS("_DVZ") : QString();
    QVariantMap binds;
    if (tur == SatFatDokum::Ozet) {
        // The summary print reads the invoice-level union and falls back to ascending account code
        // when no order line is given.
        const QString sql = SatFatSql(k, order.isEmpty() ? SatFatSiralamalari(true).first().second : order, &binds);
        report::ListReportBuilder b(dovizli ? SatFatS("SATIŞ FATURALARI LİSTESİ(DÖVİZLİ DÖKÜM)")
                                            : SatFatS("SATIŞ FATURALARI LİSTESİ"));
        FirmaBasligi(env, b);
        b.source(report::QuerySource(db, sql, binds))
            .landscape()
            .subtitle(k.baslik)
            .text(SatFatS("TIPI"), SatFatS("Tip"), 22)
            .text(SatFatS("CARIKOD"), SatFatS("Cari Kod"), 20)
            .text(SatFatS("FIRMA_ADI"), SatFatS("Cari Adı"), 44)
            .text(SatFatS("CARI_GRP_KOD"), SatFatS("Grup"), 8)
            .text(SatFatS("FATIRSNO"), SatFatS("Fat,-İrs.No"), 20)
            .date(SatFatS("FATARIH"), SatFatS("Fat.Trh."))
            .date(SatFatS("VADETRH"), SatFatS("Vade Trh."))
            .money(SatFatS("BRUTTUT") + dvz, SatFatS("Brüt Tutar"))
            .closingCaption(SatFatS("Brüt Toplam"))
            .money(SatFatS("INDIRIM") + dvz, SatFatS("İsk. Tutar"))
            .closingCaption(SatFatS("İskonto Tutar"))
            .money(SatFatS("ARA_TOPLAM") + dvz, SatFatS("Ara Toplam"))
            .closingCaption(SatFatS("Ara Toplam"))
            .money((dovizli ? SatFatS("KDVTUT_DVZ") : SatFatS("KDVTUT")), SatFatS("KDV Toplam"))
            .closingCaption(SatFatS("KDV Toplam"))
            .money(SatFatS("NETTUT") + dvz, SatFatS("Genel Toplam"))
            .closingCaption(SatFatS("Genel Toplam"))
            .summaryCount(SatFatS("Satış Sayısı"));
        return b.build();
    }
    // Both line-level prints share one statement, differing only in columns and grouping.
    const QString sql = SatFatUrunSql(k, &binds, order);
    if (tur == SatFatDokum::UrunCari) {
        report::ListReportBuilder b(SatFatS("ÜRÜN/CARİ BAZINDA SATIŞ RAPORU"));
        FirmaBasligi(env, b);
        b.source(report::QuerySource(db, sql, binds))
            .landscape()
            .subtitle(k.urunBaslik)
            .text(SatFatS("TIPI"), SatFatS("Tip"), 20)
            .text(SatFatS("FATIRSNO"), SatFatS("Fat,-İrs.No"), 18)
            .date(SatFatS("FATARIH"), SatFatS("Fat.Trh."))
            .text(SatFatS("CARIKOD"), SatFatS("Cari Kod"), 18)
            .text(SatFatS("FIRMA_ADI"), SatFatS("Cari Adı"), 34)
            .text(SatFatS("STOK_KODU"), SatFatS("Kod"), 22)
            .text(SatFatS("STOK_ADI"), SatFatS("Adı"), 34)
            .money(SatFatS("MIKTAR"), SatFatS("Adet"), 12, false, SatFatS(",0.##"))
            .money(dovizli ? SatFatS("FIYAT_DVZ") : SatFatS("FIYAT"), SatFatS("Birim Fiyat"), 20, false)
            .money(SatFatS("ISK_TUT"), SatFatS("İskonto"), 18, false)
            .money(SatFatS("GER_TUT") + dvz, SatFatS("Tutar"), 22)
            .closingCaption(SatFatS("Ara Toplam"))
            .money(dovizli ? SatFatS("KDV_TUT_DVZ") : SatFatS("KDV_TUT"), SatFatS("KDV Tutar"), 20)
            .closingCaption(SatFatS("KDV Tutar"))
            .money(SatFatS("GENEL_TUT") + dvz, SatFatS("Genel Toplam"), 22)
            .closingCaption(SatFatS("Genel Toplam"))
            .money(SatFatS("MALIYET_FYT"), SatFatS("Maliyet"), 20, false)
            .money(SatFatS("KAR_TUT"), SatFatS("Kar Tutarı"), 20, false)
            .text(SatFatS("ISCI_ADI"), SatFatS("Satış Personeli"), 26)
            .summaryCount(SatFatS("Kalem Sayısı"));
        return b.build();
    }
    // Any kind other than Ozet or UrunCari falls through to the detailed print, grouped by
    // invoice.
    report::ListReportBuilder b(SatFatS("SATIŞ FATURALARI LİSTESİ"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(k.baslik)
        .groupBy(SatFatS("SATIS_NO"),
                 [dvz](const report::RenderContext& c) {
                     // The eleven placeholders are filled by two arg calls: the first fills %1 to
                     // %9, and the second fills %10 and %11.
                     return SatFatS("Cari Kod: %1  Cari Adı: %2  Grup: %3  Tip: %4  Fat.Tarihi: %5  Vade Tarihi: %6"
                                    "  Fat.İrs.No: %7\nBrüt Tutar: %8  İsk. Tutar: %9  Ara Toplam: %10  Kdv Tutar: %11")
                         .arg(c.str("CARIKOD"), c.str("FIRMA_ADI"), c.str("CARI_GRP_KOD"), c.str("TIPI"),
                              c.value("FATARIH").toDate().toString(SatFatS("dd.MM.yyyy")),
                              c.value("VADETRH").toDate().toString(SatFatS("dd.MM.yyyy")), c.str("FATIRSNO"),
                              FormatMoney(c.num(SatFatS("BRUTTUT") + dvz), MoneyDisplayFormat()),
                              FormatMoney(c.num(SatFatS("INDIRIM") + dvz), MoneyDisplayFormat()))
                         .arg(FormatMoney(c.num(SatFatS("ARA_TOPLAM") + dvz), MoneyDisplayFormat()),
                              FormatMoney(c.num(SatFatS("KDVTUT") + dvz), MoneyDisplayFormat()));
                 },
                 {})
        .text(SatFatS("SAT_TIP"), SatFatS("P/I"), 8)
        .text(SatFatS("STOK_KODU"), SatFatS("P/I Kod"), 26)
        .text(SatFatS("STOK_ADI"), SatFatS("P/I Adı"), 50)
        .text(SatFatS("GAR_TIP"), SatFatS("Grn Tip"), 10)
        .money(SatFatS("MIKTAR"), SatFatS("Miktar"), 14, false, SatFatS(",0.##"))
        .money(dovizli ? SatFatS("FIYAT_DVZ") : SatFatS("FIYAT"), SatFatS("Brm.Fiyat"), 22, false)
        .money(SatFatS("ISK_TUT"), SatFatS("İskonto"), 20, false)
        .money(SatFatS("GER_TUT") + dvz, SatFatS("Tutar"), 24)
        .text(SatFatS("ISCI_ADI"), SatFatS("Satış Personeli"), 30)
        .summary();
    return b.build();
}

// The dialog keeps the session's first database for its code boxes and subgroup lookups.
TFormSatFatSor::TFormSatFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, SatFatS("Satış Faturaları Sorgusu"), parent), m_db(env.ctx->Database1)
{
    setObjectName(SatFatS("FormSatFatSor"));
    // FaturaSorgusuAc has already placed the account range and invoice dates in the left column.
    // The rows below follow them.
    const auto [sol, sag] = FaturaSorgusuAc(this, body(), env, &EditCari1, &EditCari2, &EditFatTrh1, &EditFatTrh2);
    TarihAraligi(this, sol, &EditVade1, &EditVade2, "EditVade1", "EditVade2", SatFatS("Vade Tarihi"));
    LCGrup = CariGrupKutusu(this, sol, env);
    {
        auto* row = new QHBoxLayout;
        EditFatNo1 = new QLineEdit(this);
        EditFatNo1->setObjectName(SatFatS("EditFatNo1"));
        EditFatNo2 = new QLineEdit(this);
        EditFatNo2->setObjectName(SatFatS("EditFatNo2"));
        row->addWidget(EditFatNo1);
        row->addWidget(EditFatNo2);
        sol->addRow(SatFatS("Fatura No Aralığı"), row);
    }
    ParcaIscilikAraliklari(this, sol, env, &EditStok1, &EditStok2, &EditIsc1, &EditIsc2);
    CmbAnaGrup = new QComboBox(this);
    CmbAnaGrup->setObjectName(SatFatS("CmbAnaGrup"));
    // The empty first item means no main group. readControls sends the first letter of the chosen
    // item.
    CmbAnaGrup->addItems({QString(), SatFatS("Parça"), SatFatS("Aksesuar"), SatFatS("Yağ"), SatFatS("Sarf"),
                          SatFatS("2.El"), SatFatS("L Alet"), SatFatS("T Lastik"), SatFatS("Diğer")});
    sol->addRow(SatFatS("İçinde Stok Ana Grubu"), CmbAnaGrup);
    LCStokGrup = StokGrupKutusu(this, SatFatS("LCStokGrup"), m_db, stock::GrupSirasi::Koda);
    sol->addRow(SatFatS("İçinde Stok Grubu"), LCStokGrup);
    LCAltGrup = new QComboBox(this);
    LCAltGrup->setObjectName(SatFatS("LCAltGrup"));
    // The blank item with empty data means no subgroup. LCStokGrupChange rebuilds the list each
    // time the group changes.
    LCAltGrup->addItem(QString(), QString());
    sol->addRow(SatFatS("İçinde Stok Alt Grubu"), LCAltGrup);

    // The twelve type boxes, six to a column, make two columns, and all start ticked, so every
    // type is selected by default.
    BelgeTipiKutusu(this, sag, SatFatS(" Satış Tipi "), SatFatS("CGSatisTipi"), SatisTipiMaddeleri(), 6, true,
                    &CGSatisTipi);
    {
        auto* row = new QHBoxLayout;
        EditTutar1 = new QLineEdit(this);
        EditTutar1->setObjectName(SatFatS("EditTutar1"));
        EditTutar2 = new QLineEdit(this);
        EditTutar2->setObjectName(SatFatS("EditTutar2"));
        row->addWidget(EditTutar1);
        row->addWidget(EditTutar2);
        sag->addRow(SatFatS("Tutar Aralığı"), row);
    }
    EditMinCiro = new QLineEdit(this);
    EditMinCiro->setObjectName(SatFatS("EditMinCiro"));
    sag->addRow(SatFatS("Minimum Cirosu"), EditMinCiro);
    const QString personel = SatFatS("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA ORDER BY ISCI_KOD");
    LCTemsilci = KodKutusu(this, SatFatS("LCTemsilci"), m_db, personel);
    sag->addRow(SatFatS("Müşteri Temsilcisi (Belge Bazında Seçilen) "), LCTemsilci);
    LCSatisPer = KodKutusu(this, SatFatS("LCSatisPer"), m_db, personel);
    sag->addRow(SatFatS("Satış Personeli (Kalem Bazında Seçilen) "), LCSatisPer);
    LCOdeTip = KodKutusu(this, SatFatS("LCOdeTip"), m_db,
                         SatFatS("SELECT DISTINCT ODE_TIP, ODE_TIP FROM ODEPLAN WHERE ODE_TIP IS NOT NULL ORDER BY ODE_TIP"));
    sag->addRow(SatFatS("Ödeme Tipi"), LCOdeTip);
    // Box i lists the CARIG codes whose CG_NO is i + 1.
    for (int i = 0; i < 3; ++i) {
        // The account special codes of the box's own number.
        LCOzel[i] = KodKutusu(this, SatFatS("LCOzel%1").arg(i + 1), m_db,
                              SatFatS("SELECT CG_KOD FROM CARIG WHERE CG_NO=%1 ORDER BY CG_KOD").arg(i + 1));
        sag->addRow(SatFatS("Özel Kod %1").arg(i + 1), LCOzel[i]);
    }
    // The subgroup list follows the chosen stock group from the first change onward.
    connect(LCStokGrup, &QComboBox::currentIndexChanged, this, Guarded([this] { LCStokGrupChange(); }));
}

void TFormSatFatSor::LCStokGrupChange()
{
    // Clearing drops the old selection. The blank item goes back first so "no subgroup" stays
    // available, and an empty group leaves only that item.
    LCAltGrup->clear();
    LCAltGrup->addItem(QString(), QString());
    const QString grup = LCStokGrup->currentData().toString();
    if (grup.isEmpty())
        return;
    for (const stock::GrupKodu& a : stock::AltGruplar(m_db, stock::GrupSirasi::Koda, grup))
        LCAltGrup->addItem(a.kod + SatFatS(" - ") + a.ad, a.kod);
}

// Each control is written into the TSorgu slot that SatFatKriterOku reads back. For example, str4
// becomes pay, str9 becomes perBelge and str1b becomes perKalem.
bool TFormSatFatSor::readControls(TSorgu& s)
{
    s.SorguSecStr = EditCari1->text().trimmed();
    s.str3 = EditCari2->text().trimmed();
    s.SorguStrA = TarihMetni(EditFatTrh1);
    s.SorguStrB = TarihMetni(EditFatTrh2);
    s.SorguStrX = TarihMetni(EditVade1);
    s.SorguStrY = TarihMetni(EditVade2);
    s.SorguSec1 = LCGrup->currentData().toString();
    s.str1 = EditFatNo1->text().trimmed();
    s.str2 = EditFatNo2->text().trimmed();
    s.str5 = EditStok1->text().trimmed();
    s.str6 = EditStok2->text().trimmed();
    s.str7 = EditIsc1->text().trimmed();
    s.str8 = EditIsc2->text().trimmed();
    // The main group letter: the item's first letter ("L Alet" gives L, "2.El" gives 2).
    s.str4 = CmbAnaGrup->currentIndex() > 0 ? CmbAnaGrup->currentText().left(1) : QString();
    s.SorguOzel = BelgeTipiBitleri(CGSatisTipi);
    double t1 = 0, t2 = 0, ciro = 0;
    QString hata;
    // The three amount fields are read in order and the first failure stops the reading.
    // KriterHatasi returns true for a failed read, and the dialog then stays open.
    if (KriterHatasi(TutarOku(EditTutar1->text(), &t1, &hata) && TutarOku(EditTutar2->text(), &t2, &hata) &&
                         TutarOku(EditMinCiro->text(), &ciro, &hata),
                     hata))
        return false;
    // NaN becomes 0, which SatFatKriterOku reads as no bound.
    s.NumMadde = std::isnan(t1) ? 0 : t1;
    s.NumMadde2 = std::isnan(t2) ? 0 : t2;
    s.num1 = std::isnan(ciro) ? 0 : ciro;
    s.str9 = LCTemsilci->currentData().toString();
    s.str1b = LCSatisPer->currentData().toString();
    s.str1a = LCOdeTip->currentData().toString();
    s.str2a = LCStokGrup->currentData().toString();
    s.str3a = LCAltGrup->currentData().toString();
    s.ozelkod1 = LCOzel[0]->currentData().toString().trimmed();
    s.ozelkod2 = LCOzel[1]->currentData().toString().trimmed();
    s.ozelkod3 = LCOzel[2]->currentData().toString().trimmed();
    // The filled query is passed through SatFatKriterOku, so a reversed amount range or a bad date
    // is caught before the dialog closes.
    return DenetleTamam<SatFatKriter>(s, &SatFatKriterOku);
}

void SatFatSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // birim is static, so it outlives every call to this function.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormSatFatSor(env, r, env.menu); });
}

// m_k is a copy of the criteria. It is reused when the sort direction changes and whenever a print
// is built.
TFormSatFatLis::TFormSatFatLis(const Db& db, const SatFatKriter& k, const ReportMenuEnv& env, QWidget* parent)
    : report::TListeForm(db, SatFatS("Satış Faturaları Listesi"), parent), m_db2(db), m_k(k)
{
    setObjectName(SatFatS("FormSatFatLis"));
    CbArtan = new QCheckBox(SatFatS("Artan sıralı"), this);
    CbArtan->setObjectName(SatFatS("CbArtan"));
    CbArtan->setChecked(true);
    CmbDokum = new QComboBox(this);
    CmbDokum->setObjectName(SatFatS("CmbDokum"));
    CmbDokum->addItems({SatFatS("Özet Döküm"), SatFatS("Ürün/Cari Bazında Döküm"), SatFatS("Detaylı Döküm")});
    CbDovizli = new QCheckBox(SatFatS("Dövizli Döküm"), this);
    CbDovizli->setObjectName(SatFatS("CbDovizli"));
    commandRow()->addWidget(CbArtan);
    commandRow()->addWidget(CmbDokum);
    commandRow()->addWidget(CbDovizli);
    BtnExcel->setText(SatFatS(" Excele Aktar"));
    GridKalem = new QTableView(this);
    GridKalem->setObjectName(SatFatS("GridKalem"));
    report::KeepHeaderMeasures(GridKalem);
    GridKalem->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridKalem->verticalHeader()->setDefaultSectionSize(20);
    // The lines model gets the same money, number and format rules as the invoice list.
    m_kalem = new BoundQueryModel(this);
    SetTutarAlanlari(*m_kalem, {QStringLiteral("ARA_TOPLAM_DVZ"), QStringLiteral("BRUTTUT_DVZ"),
                                QStringLiteral("FIYAT"), QStringLiteral("FIYAT_DVZ"), QStringLiteral("GER_TUT"),
                                QStringLiteral("GER_TUT_DVZ"), QStringLiteral("INDIRIM_DVZ"),
                                QStringLiteral("ISK_TUT"), QStringLiteral("KAR_TUT"), QStringLiteral("KDVTUT_DVZ"),
                                QStringLiteral("KDV_TUT"), QStringLiteral("KDV_TUT_DVZ"),
                                QStringLiteral("MALIYET_FYT"), QStringLiteral("NETTUT_DVZ")});
    SetSayiBicimleri(*m_kalem, {{QStringLiteral("ISK_ORAN"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*m_kalem, {QStringLiteral("FIS_NO"), QStringLiteral("KDV"), QStringLiteral("MIKTAR"),
                               QStringLiteral("SATIS_NO"), QStringLiteral("STOK_NO"), QStringLiteral("TL_KURDEGER")});
    m_kalem->setCaptions({SatFatS("Satış No"), SatFatS("Sıra"), SatFatS("P/I"), SatFatS("Stok No"), SatFatS("P/I Kod"),
                          SatFatS("P/I Adı"), SatFatS("KDV"), SatFatS("Fiyat"), SatFatS("Miktar"), SatFatS("İsk.%"),
                          SatFatS("İskonto"), SatFatS("Tutar"), SatFatS("Grn Tip"), SatFatS("Maliyet"),
                          SatFatS("Kar Tutarı"), SatFatS("Personel"), SatFatS("Satış Personeli"), SatFatS("Ana Grup"),
                          SatFatS("Grup"), SatFatS("Alt Grup"), SatFatS("Fiyat Dvz"), SatFatS("Tutar Dvz"),
                          SatFatS("KDV Tutar"), SatFatS("KDV Tutar Dvz")});
    GridKalem->setModel(m_kalem);
    SiralanabilirYap(GridKalem);
    // The lines grid goes just before the last item of the top layout, with a stretch of 1.
    if (auto* top = qobject_cast<QVBoxLayout*>(layout()))
        top->insertWidget(top->count() - 1, GridKalem, 1);
    // The line statement is built once; only its SATIS_NO bind changes from row to row.
    m_kalemSql = SatFatKalemSql(k, &m_kalemBinds);
    ReportMenuEnv e = env;
    // The print is built when requested, from the current print kind, currency tick and order
    // line. The combo index is cast to SatFatDokum, so the combo items must stay in that enum's
    // order. env is copied into e so the builder does not depend on the caller's object.
    reportBuilder = [this, db, e] {
        return SatFatRaporu(db, m_k, SatFatDokum(CmbDokum->currentIndex()), CbDovizli->isChecked(), e, orderLine());
    };
    // The lines grid follows the current invoice row.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { KalemleriGoster(); }));
    connect(CbArtan, &QCheckBox::toggled, this, Guarded([this] { ArtanChange(); }));
}

void TFormSatFatLis::KalemleriGoster()
{
    // With no current row, the lines grid is left empty.
    const int row = currentRow();
    m_kalem->clear();
    if (row < 0)
        return;
    QVariantMap b = m_kalemBinds;
    // The invoice number of the current row is bound to :SATIS_NO on a copy of the stored binds.
    b.insert(SatFatS("SATIS_NO"), model()->record(row).value(SatFatS("SATIS_NO")));
    m_kalem->setStatement(m_db2, m_kalemSql, b);
    m_kalem->open();
}

void TFormSatFatLis::ArtanChange()
{
    // The current sort is remembered by name, so the same sort comes back in the new direction.
    const QString sira = orderName();
    QVariantMap binds;
    // The statement is rebuilt from m_k with no order; the chosen order line is supplied through
    // setQuery.
    report::ListQuery q(QStringList{SatFatSql(m_k, {}, &binds)});
    q.conditions({}, binds);
    const auto orders = SatFatSiralamalari(CbArtan->isChecked());
    int i = 0;
    // If no name matches, index 0 is used, the account-code order.
    for (int n = 0; n < orders.size(); ++n)
        if (orders.at(n).first == sira)
            i = n;
    setQuery(q, orders, i);
    // The same formats are applied again after setQuery, as SatFatListesi does after its own
    // setQuery.
    SetSayiBicimleri(*model(), {{QStringLiteral("ISK_ORAN"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*model(), {QStringLiteral("FIS_NO"), QStringLiteral("KDV"), QStringLiteral("MIKTAR"),
                               QStringLiteral("SATIS_NO"), QStringLiteral("STOK_NO"), QStringLiteral("TL_KURDEGER")});
    SetTutarAlanlari(*model(), {QStringLiteral("ARA_TOPLAM_DVZ"), QStringLiteral("BRUTTUT_DVZ"),
                                QStringLiteral("FIYAT"), QStringLiteral("FIYAT_DVZ"), QStringLiteral("GER_TUT"),
                                QStringLiteral("GER_TUT_DVZ"), QStringLiteral("INDIRIM_DVZ"),
                                QStringLiteral("ISK_TUT"), QStringLiteral("KAR_TUT"), QStringLiteral("KDVTUT_DVZ"),
                                QStringLiteral("KDV_TUT"), QStringLiteral("KDV_TUT_DVZ"),
                                QStringLiteral("MALIYET_FYT"), QStringLiteral("NETTUT_DVZ"),
                                QStringLiteral("ARA_TOPLAM"), QStringLiteral("BRUTTUT"), QStringLiteral("GER_TUT"),
                                QStringLiteral("INDIRIM"), QStringLiteral("ISK_TUT"), QStringLiteral("KAR_TUT"),
                                QStringLiteral("MALIYET_FYT"), QStringLiteral("NETTUT"), QStringLiteral("KDVTUT"),
                                QStringLiteral("FIYAT")});
    open();
}

// An empty pointer means the criteria failed to parse; SatFatListele then shows nothing.
std::unique_ptr<TFormSatFatLis> SatFatListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    SatFatKriter k;
    QString hata;
    if (KriterHatasi(SatFatKriterOku(sorgu, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    // Planning comes before the form is built, because the form copies the criteria and the copy
    // must carry the hint.
    SatFatPlanla(db, &k);
    auto f = std::make_unique<TFormSatFatLis>(db, k, env, env.menu);
    QVariantMap binds;
    report::ListQuery q(QStringList{SatFatSql(k, {}, &binds)});
    q.conditions({}, binds);
    // The list opens in the first order, ascending account code, matching the ticked "Artan
    // sıralı" box.
    f->setQuery(q, SatFatSiralamalari(true), 0);
    SetSayiBicimleri(*f->model(), {{QStringLiteral("ISK_ORAN"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*f->model(), {QStringLiteral("FIS_NO"), QStringLiteral("KDV"), QStringLiteral("MIKTAR"),
                                  QStringLiteral("SATIS_NO"), QStringLiteral("STOK_NO"),
                                  QStringLiteral("TL_KURDEGER")});
    SetTutarAlanlari(*f->model(), {QStringLiteral("ARA_TOPLAM_DVZ"), QStringLiteral("BRUTTUT_DVZ"),
                                   QStringLiteral("FIYAT"), QStringLiteral("FIYAT_DVZ"), QStringLiteral("GER_TUT"),
                                   QStringLiteral("GER_TUT_DVZ"), QStringLiteral("INDIRIM_DVZ"),
                                   QStringLiteral("ISK_TUT"), QStringLiteral("KAR_TUT"), QStringLiteral("KDVTUT_DVZ"),
                                   QStringLiteral("KDV_TUT"), QStringLiteral("KDV_TUT_DVZ"),
                                   QStringLiteral("MALIYET_FYT"), QStringLiteral("NETTUT_DVZ"),
                                   QStringLiteral("ARA_TOPLAM"), QStringLiteral("BRUTTUT"), QStringLiteral("GER_TUT"),
                                   QStringLiteral("INDIRIM"), QStringLiteral("ISK_TUT"), QStringLiteral("KAR_TUT"),
                                   QStringLiteral("MALIYET_FYT"), QStringLiteral("NETTUT"), QStringLiteral("KDVTUT"),
                                   QStringLiteral("FIYAT")});
    f->setOrderKeys({SatFatS("SATIS_NO")});
    // The captions follow the column order of SatFatSql's branches: TIPI first, then the header
    // columns, then the rest.
    f->setCaptions({SatFatS("Tipi"), SatFatS("Satış No"), SatFatS("Cari Kod"), SatFatS("Cari Adı"), SatFatS("Grup"),
                    SatFatS("Fat,-İrs.No"), SatFatS("Fat.Trh."), SatFatS("Vade Trh."), SatFatS("Brüt Tutar"),
                    SatFatS("İsk. Tutar"), SatFatS("Ara Toplam"), SatFatS("KDV Toplam"), SatFatS("Genel Toplam"),
                    SatFatS("Tip"), SatFatS("Fat.Tür"), SatFatS("Saat"), SatFatS("Fiş No"), SatFatS("İş Emri No"),
                    SatFatS("Plaka"), SatFatS("Kur"), SatFatS("Brüt Dvz"), SatFatS("İsk. Dvz"),
                    SatFatS("Ara Top. Dvz"), SatFatS("KDV Dvz"), SatFatS("Net Dvz"), SatFatS("Döviz"),
                    SatFatS("Ödeme Tipi"), SatFatS("Müş.Temsilcisi"), SatFatS("Özel Kod 1"), SatFatS("Özel Kod 2"),
                    SatFatS("Özel Kod 3"), SatFatS("Kimlik No"), SatFatS("Vergi No"), SatFatS("Vergi Dairesi")});
    // The sales list's discount column is INDIRIM.
    BelgeToplamlari(*f, SatFatS("Satış Sayısı"), SatFatS("INDIRIM"), SatFatS("İskonto Tutar"));
    return f;
}

void SatFatListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = SatFatListesi(env, sorgu);
    // The list runs only when criteria parsing produced a form, with kSatFatBos as its text for no
    // rows.
    if (f)
        report::RunList(*f, kSatFatBos);
}

} // namespace tornaly::reports
