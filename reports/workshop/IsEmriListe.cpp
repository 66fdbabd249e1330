/*
 * Lists service work orders and builds their prints. IsEmriKriterOku turns the saved query record
 * (TSorgu) into an IsEmriKriter, and IsEmriKosullari turns that into SQL conditions.
 * IsEmriListeSql wraps those conditions in one list query, with joins and an optional per-order
 * invoicing subquery; the list form, the SMS loader and all three prints reuse that query.
 * IsEmriSorgula runs the criteria dialog, whose readControls writes every control back into TSorgu
 * and test-reads a copy before accepting. IsEmriListele then reads the criteria again and opens
 * TFormIsEmirList, which keeps copies of the connection, environment, criteria and query record so
 * that its buttons can rebuild any print in the list's current order.
 */
#include "reports/workshop/IsEmriListe.h"
#include "reports/workshop/IscilikRapor.h"

#include "controls/Siralama.h"
#include "aftersales/sms/SmsForm.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/ServisOrtak.h"
#include "sql/TutarAlanlari.h"
#include "stock/cards/StokBr.h"
#include "stock/catalog/KodListeleri.h"
#include "workshop/campaigns/forms/KampanyaForm.h"
#include "workshop/vehicles/forms/AracSakla.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <functional>

namespace tornaly::reports {

namespace {
// Text handed to report::RunList in IsEmriListele alongside the list form.
const QString kIEBos = QStringLiteral("Sorguya Dahil Bilgi Yok");
// Letter i is the work-order type chosen by type flag i: the bayrak arrays in IsEmriKriterOku and
// readControls, and checkbox checkie[i], follow this order. For example, index 3 is H under the
// caption "Hasar" and index 8 is G under "Garanti", which IsEmriTipToplamlari groups. Indexes 12
// and 13 hold C and D, the two types kurTipKutusu renames. Reordering the letters silently changes
// which type each box selects.
const QString kTipler = QStringLiteral("BAEHPYKMGZ2FCD");

// True only when the whole text parses as a 64-bit integer, so "12a" and "1.5" fail. Callers test
// for empty text first because an empty string also fails here.
bool sayiMi(const QString& s)
{
    bool ok = false;
    s.toLongLong(&ok);
    return ok;
}

// Joins two range ends as "A - B". It uses the raw texts, so an empty end still prints, for
// example " - B".
QString aralikMetni(const QString& a, const QString& b) { return a + QStringLiteral(" - ") + b; }
} // namespace

// Gives other code the same flag-to-letter table that the conditions use.
QString IsEmriTipHarfleri() { return kTipler; }

// Returns false with *hata set when the year or service campaign number is not an integer, or when
// TarihAraligiOku rejects a date range. An unaccepted query means "everything" and returns true at
// once.
bool IsEmriKriterOku(const TSorgu& s, IsEmriKriter* k, QString* hata)
{
    *k = IsEmriKriter();
    // Filled before the early return, so the "everything" case still carries the session's hidden
    // account groups, which IsEmriKosullari applies in every case.
    k->gizliGruplar = OturumGizliGruplari();
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    k->cariBas = s.SorguSecStr;
    k->cariSon = s.str3;
    // SorguSec1 and SorguSecItem are read through str() and trimmed, so a value padded with spaces
    // still matches.
    k->grup = s.SorguSec1.str().trimmed();
    k->ozel1 = s.ozelkod1.trimmed();
    k->ozel2 = s.ozelkod2.trimmed();
    k->ozel3 = s.ozelkod3.trimmed();
    k->kullanim = s.str5;
    k->plaka = s.SorguStrX;
    k->sase = s.SorguStrY;
    k->motor = s.str1;
    k->marka = s.Marka;
    k->stokKod = s.SorguOzel;
    k->yil = s.SorguSecItem.str().trimmed();
    k->kampanya = s.sec12;
    k->servisKamp = s.str9.str().trimmed();
    k->durum = s.SorguSecLInt1;
    k->fatDurum = s.sec11;
    k->yabanci = s.SorguInt;
    k->aracCinsi = s.sec13;
    // Any positive value turns on the warranty-line filter. readControls writes only 0 or 1.
    k->garanti = s.sec10 > 0;
    // Any non-empty text sets these two filters. readControls stores "R" and "X", but the content
    // itself is never read.
    k->recall = !s.str4.isEmpty();
    k->yagFiltresi = !s.str2.isEmpty();
    // Only the value 1 selects a type. For example, sec1 = 1 and sec8 = 1 with the rest 0 give
    // tipler "AG" (indexes 1 and 8 of kTipler). This array must list the same fields in the same
    // order as the pointer array in readControls.
    const qint32 bayrak[14] = {s.SorguSecLInt, s.sec1, s.sec2, s.sec3, s.sec4, s.sec5, s.sec6,
                               s.sec7,         s.sec8, s.sec9, s.sec0, s.sec14, s.sec15, s.sec16};
    for (int i = 0; i < 14; ++i)
        if (bayrak[i] == 1)
            k->tipler += kTipler.at(i);
    if (!k->yil.isEmpty() && !sayiMi(k->yil)) {
        *hata = QStringLiteral("İ.E.Yılı bir sayı olmalıdır: \"%1\"").arg(k->yil);
        return false;
    }
    if (!k->servisKamp.isEmpty() && !sayiMi(k->servisKamp)) {
        *hata = QStringLiteral("Servis Kamp. No bir sayı olmalıdır: \"%1\"").arg(k->servisKamp);
        return false;
    }
    // The && means the closing range is not read when the opening range has already failed, so
    // *hata keeps the first error.
    return TarihAraligiOku(s.SorguStrP, s.SorguStrQ, &k->acBas, &k->acSon, hata) &&
           TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->kapBas, &k->kapSon, hata);
}

// Builds the WHERE conditions against the aliases ISEMRI, CR, MODEL and FD. Every caller must join
// those tables, as IsEmriFrom does. For "everything", only the hidden-groups condition is added.
Kosullar IsEmriKosullari(const IsEmriKriter& k)
{
    Kosullar c(QStringLiteral("IE"));
    if (!k.hepsi) {
        c.aralik(QStringLiteral("ISEMRI.CARI_KOD"), k.cariBas, k.cariSon);
        c.esit(QStringLiteral("CR.CARI_GRP_KOD"), k.grup);
        c.esit(QStringLiteral("CR.OZEL_KOD_1"), k.ozel1);
        c.esit(QStringLiteral("CR.OZEL_KOD_2"), k.ozel2);
        c.esit(QStringLiteral("CR.OZEL_KOD_3"), k.ozel3);
        c.esit(QStringLiteral("MODEL.MARKA"), k.marka);
        // The year is compared as a number. This is only reached after IsEmriKriterOku has checked
        // that the text is an integer.
        if (!k.yil.isEmpty())
            c.esit(QStringLiteral("ISEMRI.FYILI"), k.yil.toInt());
        c.gunler(QStringLiteral("ISEMRI.ARAC_GIRIS_TRH"), k.acBas, k.acSon);
        c.gunler(QStringLiteral("ISEMRI.TAHMINI_TES_TRH"), k.kapBas, k.kapSon);
        c.esit(QStringLiteral("ISEMRI.PLAKA_NO"), k.plaka);
        c.esit(QStringLiteral("ISEMRI.SASI_NO"), k.sase);
        // Each type letter becomes its own element of the IN list. For example, tipler "AG" gives
        // IE_TIP IN ('A','G').
        if (!k.tipler.isEmpty()) {
            QStringList harfler;
            for (const QChar h : k.tipler)
                harfler << QString(h);
            c.icinde(QStringLiteral("ISEMRI.IE_TIP"), harfler);
        }
        // A work order qualifies when any of its part lines (ISEAYRIN) meets the OnekKosulu
        // condition on the part code. The value is bound as :IE_STOK through OnekDegeri.
        if (!k.stokKod.isEmpty())
            c.satir(QStringLiteral("EXISTS (SELECT 1 FROM ISEAYRIN SK WHERE SK.ISEMRI_NO=ISEMRI.IS_EMRI_NO AND ") +
                        OnekKosulu(QStringLiteral("SK.STOK_KOD_NO"), QStringLiteral(":IE_STOK")) + QLatin1Char(')'),
                    {{QStringLiteral("IE_STOK"), OnekDegeri(k.stokKod)}});
        // 1 keeps closed orders only. 2 keeps everything else: COALESCE counts a missing KAPANDI
        // as open, so those rows are not lost. 0 adds nothing.
        if (k.durum == 1)
            c.satir(QStringLiteral("ISEMRI.KAPANDI='E'"));
        else if (k.durum == 2)
            c.satir(QStringLiteral("COALESCE(ISEMRI.KAPANDI,'H')<>'E'"));
        // 0 keeps only non-foreign vehicles, 2 only foreign ones, and 1 adds no condition, so both
        // kinds are listed.
        if (k.yabanci == 0)
            c.satir(QStringLiteral("ISEMRI.YABANCI_ARAC='H'"));
        else if (k.yabanci == 2)
            c.satir(QStringLiteral("ISEMRI.YABANCI_ARAC='E'"));
        // Invoiced: every line that had something to invoice has been, within
        // 0.01. A partly invoiced work order is "not invoiced" only, so the
        // two choices never list one work order twice.
        if (k.fatDurum == 1)
            c.satir(QStringLiteral("FD.TAM>0 AND FD.EKSIK=0"));
        else if (k.fatDurum == 2)
            c.satir(QStringLiteral("FD.EKSIK>0"));
        // Adds one condition that holds when either a part line or a labour line of the work order
        // passes the given column test. The same text is substituted into both subqueries.
        const auto satirVar = [&](const QString& test) {
            c.satir(QStringLiteral("EXISTS (SELECT 1 FROM ISEAYRIN GA WHERE GA.ISEMRI_NO=ISEMRI.IS_EMRI_NO AND GA.%1)"
                                   " OR EXISTS (SELECT 1 FROM ISCILIK GI WHERE GI.ISEMRI_NO=ISEMRI.IS_EMRI_NO AND GI.%1)")
                        .arg(test));
        };
        if (k.garanti)
            satirVar(QStringLiteral("GARANTI_TIPI='G'"));
        if (k.recall)
            satirVar(QStringLiteral("EXP='R'"));
        if (k.kampanya > 0)
            c.esit(QStringLiteral("ISEMRI.KAMPANYA"), k.kampanya);
        // KAMPIE_NO is compared as a number. For example, "57" becomes 57.0 and is bound as such.
        if (!k.servisKamp.isEmpty())
            c.esit(QStringLiteral("ISEMRI.KAMPIE_NO"), k.servisKamp.toDouble());
        // 1 binds vehicle group T and 2 binds H; any other value adds nothing. readControls always
        // stores 0 here, so only a TSorgu filled elsewhere reaches this branch.
        if (k.aracCinsi == 1 || k.aracCinsi == 2)
            c.satir(QStringLiteral("ISEMRI.ARAC_TIP IN (SELECT ARC_MODEL_KODU FROM MODEL WHERE ARAC_GRUP=:IE_GRUP)"),
                    {{QStringLiteral("IE_GRUP"), k.aracCinsi == 1 ? QStringLiteral("T") : QStringLiteral("H")}});
        if (!k.motor.isEmpty())
            c.satir(OnekKosulu(QStringLiteral("ISEMRI.MOTOR_NO"), QStringLiteral(":IE_MOTOR")),
                    {{QStringLiteral("IE_MOTOR"), OnekDegeri(k.motor)}});
        // "F?LTRE,YA" followed by anything but a K (an oil filter, not an air one).
        if (k.yagFiltresi)
            c.satir(QStringLiteral("EXISTS (SELECT 1 FROM ISEAYRIN YF WHERE YF.ISEMRI_NO=ISEMRI.IS_EMRI_NO AND"
                                   " YF.YEDEK_P_ADI LIKE 'F_LTRE,YA_%' AND SUBSTR(YF.YEDEK_P_ADI,10,1)<>'K')"));
        c.esit(QStringLiteral("ISEMRI.KULLANIM_SEKLI"), k.kullanim);
    }
    // Applied outside the hepsi test, so the hidden account groups are excluded even when
    // everything is listed.
    c.gizliGruplar(QStringLiteral("CR.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// Gives one row per work order with two counts. TAM counts lines whose quantity is positive and
// whose invoiced quantity is within 0.01 of it. EKSIK counts lines where the work order exceeds
// what was invoiced by more than 0.01. For example, a part given 3 times and invoiced 2 times
// counts in EKSIK. A line invoiced beyond its quantity counts in neither.
QString FaturaDurumuSql()
{
    // Work-order quantities per part and labour code against what invoices
    // charged the customer for them (lines of kind M, K or S).
    return QStringLiteral(
        "SELECT I.ISEMRI_NO,"
        " SUM(CASE WHEN I.IE_MIK>0 AND ABS(I.IE_MIK-COALESCE(F.MIKTAR,0))<=0.01 THEN 1 ELSE 0 END) AS TAM,"
        " SUM(CASE WHEN I.IE_MIK-COALESCE(F.MIKTAR,0)>0.01 THEN 1 ELSE 0 END) AS EKSIK"
        " FROM (SELECT ISEMRI_NO, 'P' AS PAR_ISC, STOK_KOD_NO AS KOD, SUM(VERILEN_MIKTAR) AS IE_MIK FROM ISEAYRIN"
        " GROUP BY ISEMRI_NO, STOK_KOD_NO"
        " UNION ALL SELECT ISEMRI_NO, 'I', ARIZA_KODU, SUM(SURE*QTY) FROM ISCILIK GROUP BY ISEMRI_NO, ARIZA_KODU) I"
        " LEFT OUTER JOIN (SELECT SERFATDT.IENO, SERFATDT.PARCA_ISCILIK, SERFATDT.PI_KOD, SUM(SERFATDT.MIKTAR) AS MIKTAR"
        " FROM SERFATDT INNER JOIN SERFAT ON (SERFAT.SATIS_NO=SERFATDT.SATIS_NO)"
        " WHERE SERFATDT.GARANTI_TIP IN ('M','K','S') GROUP BY SERFATDT.IENO, SERFATDT.PARCA_ISCILIK, SERFATDT.PI_KOD) F"
        " ON (F.IENO=I.ISEMRI_NO AND F.PARCA_ISCILIK=I.PAR_ISC AND F.PI_KOD=I.KOD)"
        " GROUP BY I.ISEMRI_NO");
}

// Gives the FROM clause shared by the list and the totals. The LEFT joins keep work orders that
// have no account, model or type row. IC sums labour hours so that each work order stays a single
// row. FD is joined only when faturaDurumu is true.
QString IsEmriFrom(bool faturaDurumu)
{
    return QStringLiteral(" FROM ISEMRI LEFT OUTER JOIN CARI CR ON (ISEMRI.CARI_KOD=CR.CARI_KOD)"
                          " LEFT OUTER JOIN MODEL ON (ISEMRI.ARAC_TIP=MODEL.ARC_MODEL_KODU)"
                          " LEFT OUTER JOIN ISEMRITIP ON (ISEMRITIP.ISEMRI_TIP=ISEMRI.IE_TIP)"
                          " LEFT OUTER JOIN (SELECT ISEMRI_NO, SUM(SURE) AS SURE, SUM(FIILISURE) AS FIILISURE"
                          " FROM ISCILIK GROUP BY ISEMRI_NO) IC ON (ISEMRI.IS_EMRI_NO=IC.ISEMRI_NO)") +
           (faturaDurumu ? QStringLiteral(" LEFT OUTER JOIN (") + FaturaDurumuSql() +
                               QStringLiteral(") FD ON (FD.ISEMRI_NO=ISEMRI.IS_EMRI_NO)")
                         : QString());
}

// Fills *binds from the conditions and appends `order` verbatim after them; an empty order leaves
// the rows unsorted. The column order is the one the list form's captions follow position by
// position, so adding or moving a column means updating setCaptions too.
QString IsEmriListeSql(const Db& db, const IsEmriKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = IsEmriKosullari(k);
    *binds = c.binds();
    // The FROM always includes FD here, because the FAT_DURUM column reads it even when no
    // invoicing condition is chosen.
    return QStringLiteral("SELECT ISEMRI.IS_EMRI_NO, ISEMRI.PLAKA_NO, ISEMRI.SASI_NO, ISEMRI.ARAC_TIP, ISEMRI.ARAC_MODEL,"
                          " CR.FIRMA_ADI, ISEMRI.PAR_TOP_TUTAR, ISEMRI.IS_TOP_TUTAR, ISEMRI.TOP_TUTAR, ISEMRI.PAR_ISK,"
                          " ISEMRI.ISC_ISK, ISEMRI.ARAC_GIRIS_TRH, ISEMRI.TAHMINI_TES_TRH, ") +
           GunFarkiSql(db) +
           QStringLiteral(" AS GUN_FARKI, IC.SURE, IC.FIILISURE, ISEMRI.IE_TIP, ISEMRITIP.ISEMRI_TIP_ADI,"
                          " CASE WHEN FD.EKSIK>0 THEN 'Faturalanmamış' WHEN FD.TAM>0 THEN 'Faturalanmış' ELSE '' END"
                          " AS FAT_DURUM, CASE ISEMRI.KAPANDI WHEN 'E' THEN 'Evet' WHEN 'H' THEN 'Hayır' ELSE '' END"
                          " AS KAPANDI, CASE WHEN ISEMRI.TEKRAR='T' THEN 'TEKRAR' ELSE '' END AS TEKRAR,"
                          " ISEMRI.YABANCI_ARAC, ISEMRI.CARI_KOD, ISEMRI.KM, ISEMRI.MOTOR_NO, ISEMRI.ARIZA_BTRH,"
                          " ISEMRI.TESLIM_TRH, ISEMRI.GARANTI_BITIS, ISEMRI.ARAC_GIRIS_SAAT, ISEMRI.TAH_TES_SAAT, ") +
           HarfMetniSql(QStringLiteral("ISEMRI.KULLANIM_SEKLI"), KullanimSekliMetinleri(), QStringLiteral("KULLANIM")) +
           QStringLiteral(", CASE ISEMRI.HASAR_DURUM") +
           [] {
               QString w;
               for (const auto& [h, t] : HasarDurumMetinleri())
                   w += QStringLiteral(" WHEN '%1' THEN '%2'").arg(h, t);
               return w;
           }() +
           QStringLiteral(" ELSE '-' END AS HASAR_DURUM, ISEMRI.KAMPIE_NO,"
                          " (SELECT MAX(KAMPIE.ADI) FROM KAMPIE WHERE KAMPIE.SNO=ISEMRI.KAMPIE_NO) AS KAMPANYA_ADI,"
                          " ISEMRI.GENEL_DUR, ISEMRI.HASAR,"
                          " CR.YETKILI_ADI, CR.YETKILI_SOYAD, CR.ADRES_1, CR.ADRES_2, CR.PK, CR.SEMT, CR.ILI,"
                          " CR.CINSIYET, CR.TEL1, CR.TEL2, CR.TEL3, CR.TEL4, CR.FAKS, CR.EMAIL, CR.VD, CR.VN, ") +
           HarfMetniSql(QStringLiteral("CR.CARI_GRP_KOD"), CariGrupMetinleri(), QStringLiteral("CARI_GRUBU")) +
           QStringLiteral(", CR.OZEL_KOD_1, CR.OZEL_KOD_2, CR.OZEL_KOD_3, MODEL.ARC_MODEL_ADI, MODEL.MODEL, MODEL.MARKA, ") +
           TalimatSql() + IsEmriFrom(true) + QStringLiteral(" WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") + c.sql() +
           QLatin1Char(' ') + order;
}

// Every choice after the first ends with IS_EMRI_NO, so rows with an equal key still come out in a
// fixed order.
QList<QPair<QString, QString>> IsEmriSiralamalari()
{
    const QString k = QStringLiteral(", ISEMRI.IS_EMRI_NO");
    return {{QStringLiteral("İş Emri No"), QStringLiteral("ORDER BY ISEMRI.IS_EMRI_NO")},
            {QStringLiteral("İş Emri Tip + İş Emri No"), QStringLiteral("ORDER BY ISEMRI.IE_TIP") + k},
            {QStringLiteral("Araç Giriş Tarihi"), QStringLiteral("ORDER BY ISEMRI.ARAC_GIRIS_TRH") + k},
            {QStringLiteral("Araç Çıkış Tarihi"), QStringLiteral("ORDER BY ISEMRI.TAHMINI_TES_TRH") + k},
            {QStringLiteral("Plaka"), QStringLiteral("ORDER BY ISEMRI.PLAKA_NO") + k},
            {QStringLiteral("Şase"), QStringLiteral("ORDER BY ISEMRI.SASI_NO") + k},
            {QStringLiteral("Cari"), QStringLiteral("ORDER BY ISEMRI.CARI_KOD") + k}};
}

TipToplamlari IsEmriTipToplamlari(const Db& db, const IsEmriKriter& k)
{
    // One grouping over the listed work orders; every type that is neither
    // warranty nor damage, a missing type included, is "Diğer", so the three
    // rows always add up to the list.
    const Kosullar c = IsEmriKosullari(k);
    // Joins FD only when an invoicing condition needs it, because the conditions text then refers
    // to FD.
    Query q(db, QStringLiteral("SELECT ISEMRI.IE_TIP, SUM(ISEMRI.PAR_TOP_TUTAR) AS PARCATUT,"
                               " SUM(ISEMRI.IS_TOP_TUTAR) AS ISCITUT") +
                    IsEmriFrom(k.fatDurum > 0) + QStringLiteral(" WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") + c.sql() +
                    QStringLiteral(" GROUP BY ISEMRI.IE_TIP"));
    q.bindAll(c.binds()).exec();
    TipToplamlari t;
    // Each type group is added into one of three buckets. For example, rows for types A and Z both
    // go into "Diğer".
    while (q.next()) {
        const QString tip = q.value(0).toString();
        const double p = q.value(1).toDouble(), i = q.value(2).toDouble();
        if (tip == QLatin1String("G")) {
            t.garantiParca += p;
            t.garantiIscilik += i;
        } else if (tip == QLatin1String("H")) {
            t.hasarParca += p;
            t.hasarIscilik += i;
        } else {
            t.digerParca += p;
            t.digerIscilik += i;
        }
    }
    return t;
}

namespace {

// Label and value lines under a report's closing totals.
void ozetSatirlari(report::Report& r, const QList<QPair<QString, QString>>& satirlar)
{
    double y = r.summary.height + 1;
    for (const auto& [baslik, deger] : satirlar) {
        r.summary.add(report::Named(report::Label(0, y, 70, 4.6, baslik), QStringLiteral("OzetBaslik")));
        r.summary.add(report::Named(report::Label(72, y, 40, 4.6, deger, Qt::AlignRight | Qt::AlignVCenter),
                                    QStringLiteral("OzetDeger")));
        y += 4.6;
    }
    r.summary.height = y + 1;
}

// Formats money in the session's display format, as used by the prints and the list footer.
QString para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }

// Count, labour hours, actual hours and total amount of the listed work orders.
struct ListeToplam {
    qint64 sayi = 0;
    double sure = 0, fiili = 0, tutar = 0;
};

ListeToplam listeToplami(const Db& db, const IsEmriKriter& k)
{
    const Kosullar c = IsEmriKosullari(k);
    Query q(db, QStringLiteral("SELECT COUNT(*), SUM(IC.SURE), SUM(IC.FIILISURE), SUM(ISEMRI.TOP_TUTAR)") + IsEmriFrom(k.fatDurum > 0) +
                    QStringLiteral(" WHERE ISEMRI.IS_EMRI_NO IS NOT NULL") + c.sql());
    q.bindAll(c.binds()).exec();
    ListeToplam t;
    if (q.next()) {
        t.sayi = q.value(0).toLongLong();
        t.sure = q.value(1).toDouble();
        t.fiili = q.value(2).toDouble();
        t.tutar = q.value(3).toDouble();
    }
    return t;
}

// The work-order prints read the list's own rows in the list's order (none
// chosen: closing order), landscape, under the firm's heading.
report::ListReportBuilder& kapanisSirasiyla(report::ListReportBuilder& b, const Db& db, const IsEmriKriter& k,
                                            const ReportMenuEnv& env, const QString& ad, const QString& altBaslik,
                                            const QString& order)
{
    QVariantMap binds;
    // With no order chosen, prints sort by closing date and then by work-order number.
    const QString sql = IsEmriListeSql(
        db, k, order.isEmpty() ? QStringLiteral("ORDER BY ISEMRI.TAHMINI_TES_TRH, ISEMRI.IS_EMRI_NO") : order, &binds);
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds)).name(ad).landscape().subtitle(altBaslik);
    return b;
}

// Uses the dates as the clerk typed them, not the parsed ranges, so an empty side prints empty.
QString acilisKapanisAraligi(const TSorgu& s)
{
    return QStringLiteral("Açılış Tarihleri : ") + aralikMetni(s.SorguStrP, s.SorguStrQ) +
           QStringLiteral("    Kapanış Tarihleri : ") + aralikMetni(s.SorguStrA, s.SorguStrB);
}

} // namespace

// The printed list follows `order`, while the closing lines come from two extra queries over the
// same conditions, so they do not depend on the order.
report::Report IsEmriOzetRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                const QString& order)
{
    report::ListReportBuilder b(QStringLiteral("İŞ EMİRLERİ"));
    kapanisSirasiyla(b, db, k, env, QStringLiteral("TQRIsEmri"), acilisKapanisAraligi(s), order)
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İ.E. No"), 16)
        .text(QStringLiteral("ARAC_TIP"), QStringLiteral("Model"), 24)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 60)
        .money(QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("Parça"), 26)
        .money(QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("İşçilik"), 26)
        .money(QStringLiteral("TOP_TUTAR"), QStringLiteral("Toplam"), 26)
        .date(QStringLiteral("TAHMINI_TES_TRH"), QStringLiteral("Kapanış"), 20)
        .text(QStringLiteral("ISEMRI_TIP_ADI"), QStringLiteral("Tip"), 26)
        .summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    const TipToplamlari t = IsEmriTipToplamlari(db, k);
    const ListeToplam lt = listeToplami(db, k);
    // Hours are printed with one decimal. The three type rows and the two grand totals come from
    // the same TipToplamlari, so they agree with each other.
    ozetSatirlari(r, {{QStringLiteral("Giren Araç Sayısı"), QString::number(lt.sayi)},
                      {QStringLiteral("Toplam İşçilik Saati"), FormatMoney(lt.sure, QStringLiteral(",0.0"))},
                      {QStringLiteral("Toplam Fiili Saati"), FormatMoney(lt.fiili, QStringLiteral(",0.0"))},
                      {QStringLiteral("Garanti  Parça / İşçilik"), para(t.garantiParca) + QStringLiteral(" / ") + para(t.garantiIscilik)},
                      {QStringLiteral("Hasar  Parça / İşçilik"), para(t.hasarParca) + QStringLiteral(" / ") + para(t.hasarIscilik)},
                      {QStringLiteral("Diğer  Parça / İşçilik"), para(t.digerParca) + QStringLiteral(" / ") + para(t.digerIscilik)},
                      {QStringLiteral("Toplam Parça"), para(t.parca())},
                      {QStringLiteral("Toplam İşçilik"), para(t.iscilik())},
                      {QStringLiteral("Genel Toplam"), para(t.parca() + t.iscilik())}});
    return r;
}

// Only the closing range appears in this print's subtitle, even when an opening range was also
// chosen.
report::Report IsEmriAyrintiRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                   const QString& order)
{
    report::ListReportBuilder b(QStringLiteral("İş Emirleri (Ayrıntılı)"));
    kapanisSirasiyla(b, db, k, env, QStringLiteral("TQRIsEmriAyr"),
                     QStringLiteral("Tarih Aralığı : ") + aralikMetni(s.SorguStrA, s.SorguStrB), order)
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İ.E. No"), 15)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 18)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 42)
        .date(QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("Giriş"), 17)
        .date(QStringLiteral("TAHMINI_TES_TRH"), QStringLiteral("Kapanış"), 17)
        .money(QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("Parça"), 20)
        .money(QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("İşçilik"), 20)
        .money(QStringLiteral("TOP_TUTAR"), QStringLiteral("Toplam"), 20)
        .text(QStringLiteral("SASI_NO"), QStringLiteral("Şase No"), 26)
        .text(QStringLiteral("MOTOR_NO"), QStringLiteral("Motor No"), 20)
        .text(QStringLiteral("ARAC_TIP"), QStringLiteral("Model"), 16)
        .date(QStringLiteral("TESLIM_TRH"), QStringLiteral("Grn.Baş."), 17)
        .date(QStringLiteral("GARANTI_BITIS"), QStringLiteral("Grn.Bit."), 17)
        .text(QStringLiteral("ISEMRI_TIP_ADI"), QStringLiteral("Tip"), 18)
        .text(QStringLiteral("TEKRAR"), QStringLiteral("Tekrar"), 14)
        .number(QStringLiteral("KM"), QStringLiteral("Km"), 16, QStringLiteral(",0"))
        .summary(QStringLiteral("Toplam"));
    report::Report r = b.build();
    // The customer's instructions under each work order, then its lines.
    r.detail.height += 4.2;
    report::Element talimat = report::Expr(14, 4.6, 250, 4.2, [](const report::RenderContext& c) {
        QStringList l;
        for (int i = 1; i <= 10; ++i)
            l << c.value(QStringLiteral("MUSTALIM_%1").arg(i)).toString();
        // The ten MUSTALIM columns are joined by TalimatMetni, and CRLF breaks become " / " so
        // that the text fits on one line.
        return QVariant(TalimatMetni(l).replace(QStringLiteral("\r\n"), QStringLiteral(" / ")));
    });
    talimat.name = QStringLiteral("talimat");
    r.detail.add(talimat);
    // A copy that each sub-list's source captures by value, because those sources are stored in
    // the returned report and run after this function ends.
    const Db baglanti = db;
    // One sub-list column: the field, its heading, its x position and width, and a number format.
    // An empty format means left-aligned text.
    struct Kolon {
        const char *alan, *baslik;
        double x, w;
        const char* bicim;
    };
    // Appends a sub-list to r. For each printed work order it runs `sql` with :N bound to that
    // row's IS_EMRI_NO.
    const auto altListe = [&](const char* ad, const char* baslik, const QString& sql, std::initializer_list<Kolon> kolonlar) {
        report::SubDetail d;
        d.name = QString::fromLatin1(ad);
        d.source = [baglanti, sql](const report::Record& ie) {
            return report::QuerySource(baglanti, sql, {{QStringLiteral("N"), ie.value(QStringLiteral("IS_EMRI_NO"))}});
        };
        d.readAhead = true;
        d.header.height = 9;
        d.header.add(report::Bold(report::Label(14, 0, 60, 4.5, QString::fromUtf8(baslik))));
        d.detail.height = 4.2;
        for (const Kolon& c : kolonlar) {
            // A non-empty format right-aligns both the heading and the field, as numbers are
            // shown.
            const Qt::Alignment hiza = *c.bicim ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
            d.header.add(report::Bold(report::Label(c.x, 4.5, c.w, 4.2, QString::fromUtf8(c.baslik), hiza)));
            d.detail.add(report::Field(c.x, 0, c.w, 4.2, QString::fromLatin1(c.alan), KolonBicimi(c.bicim), hiza));
        }
        d.footer.height = 2;
        r.subDetails.append(d);
    };
    // Labour lines print first, then parts, each in SIRANO order. The x positions of matching
    // columns (price, warranty type, Exp/R.) line up across the two sub-lists.
    altListe("Iscilikler", "İŞÇİLİKLER",
             QStringLiteral("SELECT ARIZA_KODU, ARIZA_ADI, SURE, ISCILIK_B_FIYATI, GARANTI_TIPI, ONARAN_KISI, EXP"
                            " FROM ISCILIK WHERE ISEMRI_NO=:N ORDER BY SIRANO"),
             {{"ARIZA_KODU", "Kod", 14, 26, ""},          {"ARIZA_ADI", "Adı", 41, 80, ""},
              {"SURE", "Saat", 122, 16, ",0.00"},         {"ISCILIK_B_FIYATI", "Fiyat", 139, 24, kParaKolonu},
              {"GARANTI_TIPI", "Grn.Tip", 164, 14, ""},   {"ONARAN_KISI", "Teknisyen", 179, 24, ""},
              {"EXP", "Exp/R.", 204, 12, ""}});
    altListe("Parcalar", "YEDEK PARÇALAR",
             QStringLiteral("SELECT STOK_KOD_NO, YEDEK_P_ADI, VERILEN_MIKTAR, STOK_FIYATI, GARANTI_TIPI, EXP"
                            " FROM ISEAYRIN WHERE ISEMRI_NO=:N ORDER BY SIRANO"),
             {{"STOK_KOD_NO", "Stok Kodu", 14, 30, ""},    {"YEDEK_P_ADI", "Adı", 45, 76, ""},
              {"VERILEN_MIKTAR", "Miktar", 122, 16, ",0.##"}, {"STOK_FIYATI", "Fiyat", 139, 24, kParaKolonu},
              {"GARANTI_TIPI", "Grn.Tip", 164, 14, ""},    {"EXP", "Exp/R.", 204, 12, ""}});
    return r;
}

// The closing line here carries only the count, taken from listeToplami over the same conditions.
report::Report IsEmriMusteriRaporu(const Db& db, const IsEmriKriter& k, const TSorgu& s, const ReportMenuEnv& env,
                                   const QString& order)
{
    report::ListReportBuilder b(QStringLiteral("SERVİS MÜŞTERİ LİSTESİ"));
    kapanisSirasiyla(b, db, k, env, QStringLiteral("QRMusteri"), acilisKapanisAraligi(s), order)
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İ.E. No"), 16)
        .text(QStringLiteral("ARAC_TIP"), QStringLiteral("Model"), 22)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Müşteri"), 56)
        .date(QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("Giriş"), 20)
        .date(QStringLiteral("TAHMINI_TES_TRH"), QStringLiteral("Çıkış"), 20)
        .text(QStringLiteral("ISEMRI_TIP_ADI"), QStringLiteral("Tip"), 22)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 20)
        .text(QStringLiteral("TEL1"), QStringLiteral("Telefon"), 26)
        .money(QStringLiteral("TOP_TUTAR"), QStringLiteral("Toplam"), 26)
        .number(QStringLiteral("GUN_FARKI"), QStringLiteral("Gün"), 12)
        .summary(QStringLiteral("Genel Toplam :"));
    report::Report r = b.build();
    ozetSatirlari(r, {{QStringLiteral("İş Emri Sayısı"), QString::number(listeToplami(db, k).sayi)}});
    return r;
}

namespace {
// Adds a captioned line edit to the form. The edit is owned by sahip.
QLineEdit* satirKutusu(QWidget* sahip, QFormLayout* form, const char* name, const QString& caption)
{
    auto* e = new QLineEdit(sahip);
    e->setObjectName(QString::fromLatin1(name));
    form->addRow(caption, e);
    return e;
}
} // namespace

// Lays out two columns: the account, vehicle, date and campaign fields on the left, and the states
// and type boxes on the right.
TFormIEmriSor::TFormIEmriSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("İş Emri Listesi"), parent)
{
    setObjectName(QStringLiteral("FormIEmriSor"));
    sorgu.GeriDon = QLatin1Char('0');
    auto* lay = new QHBoxLayout(body());
    auto* form = new QFormLayout;
    lay->addLayout(form);
    kurCariAlanlari(env, form);
    kurAracAlanlari(env.ctx, form);
    kurTarihVeKampanya(env, form);
    auto* sag = new QFormLayout;
    lay->addLayout(sag);
    kurDurumlar(sag);
    sag->addRow(kurTipKutusu(env));
}

// The account range and group, the special codes and the way of use.
void TFormIEmriSor::kurCariAlanlari(const ReportMenuEnv& env, QFormLayout* form)
{
    // CariAraligi creates the two account edits, and they are renamed afterwards so that
    // readControls and saved layouts find them as Edit2 and Edit3.
    CariAraligi(this, form, env, QStringLiteral("Edit"), &Edit2, &Edit3,
                {QStringLiteral("Cari kod"), QStringLiteral("Cari kod")});
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit3->setObjectName(QStringLiteral("Edit3"));
    RadioGrTIP = CariGrupKutusu(this, form, env);
    RadioGrTIP->setObjectName(QStringLiteral("RadioGrTIP"));
    editOzelKod1 = satirKutusu(this, form, "editOzelKod1", QStringLiteral("Özel Kod 1"));
    editOzelKod2 = satirKutusu(this, form, "editOzelKod2", QStringLiteral("Özel Kod 2"));
    editOzelKod3 = satirKutusu(this, form, "editOzelKod3", QStringLiteral("Özel Kod 3"));
    // Each special code drops the codes of its own number down as the clerk types.
    QLineEdit* ozel[3] = {editOzelKod1, editOzelKod2, editOzelKod3};
    // One query per special-code number, 1 to 3. UnfilteredPopupCompletion shows the full list
    // rather than only the matching codes.
    for (int i = 0; i < 3; ++i) {
        QStringList kodlar;
        Query q(env.ctx->Database1, QStringLiteral("SELECT CG_KOD FROM CARIG WHERE CG_NO=:N ORDER BY CG_KOD"));
        q.bind(QStringLiteral("N"), i + 1).exec();
        while (q.next())
            kodlar << q.value(0).toString().trimmed();
        auto* c = new QCompleter(kodlar, ozel[i]);
        c->setObjectName(QStringLiteral("OzelKodListesi%1").arg(i + 1));
        c->setCaseSensitivity(Qt::CaseInsensitive);
        c->setCompletionMode(QCompleter::UnfilteredPopupCompletion);
        ozel[i]->setCompleter(c);
    }
    cmbKullanimSekli = new QComboBox(this);
    cmbKullanimSekli->setObjectName(QStringLiteral("cmbKullanimSekli"));
    // The empty first item carries empty data, so leaving it selected writes an empty way-of-use
    // code into the query.
    cmbKullanimSekli->addItem(QString(), QString());
    for (const auto& [h, t] : KullanimSekliMetinleri())
        cmbKullanimSekli->addItem(t, h);
    form->addRow(QStringLiteral("Araç Kullanım Şekli"), cmbKullanimSekli);
}

// A field with its picker button beside it; an empty pick leaves the field alone.
void TFormIEmriSor::secimliAlan(QFormLayout* form, QLineEdit*& e, const char* name, const QString& caption,
                                QPushButton*& b, const char* bname, const QString& bcaption, bool etkin,
                                std::function<QString()> sec)
{
    e = new QLineEdit(this);
    e->setObjectName(QString::fromLatin1(name));
    b = new QPushButton(bcaption, this);
    b->setObjectName(QString::fromLatin1(bname));
    b->setAutoDefault(false);
    b->setEnabled(etkin);
    auto* satir = new QHBoxLayout;
    satir->addWidget(e);
    satir->addWidget(b);
    form->addRow(caption, satir);
    // The lambda copies the field pointer, not the member reference, which is still unset in the
    // caller's view at connect time.
    QLineEdit* alan = e;
    connect(b, &QPushButton::clicked, this, Guarded([alan, sec] {
                const QString v = sec();
                if (!v.isEmpty())
                    alan->setText(v);
            }));
}

// Plate, chassis and engine from the vehicle list; the brand; a part the order holds.
void TFormIEmriSor::kurAracAlanlari(SessionContext* ctx, QFormLayout* form)
{
    // The vehicle picker answers a chassis number; the plate and engine come from its card.
    const auto aracAlani = [ctx, this](const char* alan) {
        return [ctx, this, alan] {
            const QString sase = workshop::AracSec(*ctx, 1, this);
            if (sase.isEmpty() || QLatin1String(alan) == QLatin1String("SASE_NO"))
                return sase;
            // The column name comes only from the fixed literals passed below, never from typed
            // text.
            Query q(ctx->Database1, QStringLiteral("SELECT %1 FROM ARAC WHERE SASE_NO=:S").arg(QLatin1String(alan)));
            q.bind(QStringLiteral("S"), sase).exec();
            return q.next() ? q.value(0).toString() : QString();
        };
    };
    // Without a session every button starts disabled, so none of the pickers can run with a null
    // ctx.
    const bool etkin = ctx != nullptr;
    secimliAlan(form, EditPLAKA, "EditPLAKA", QStringLiteral("Plaka"), BtnPlakaSec, "BtnPlakaSec",
                QStringLiteral("Plaka Seç"), etkin, aracAlani("PLAKA"));
    secimliAlan(form, EditSASE, "EditSASE", QStringLiteral("Şase No"), BtnSaseSec, "BtnSaseSec",
                QStringLiteral("Şase Seç"), etkin, aracAlani("SASE_NO"));
    secimliAlan(form, Edit1, "Edit1", QStringLiteral("Motor Kodu"), BtnMotorSec, "BtnMotorSec",
                QStringLiteral("Motor Seç"), etkin, aracAlani("MOTOR_NO"));
    secimliAlan(form, editMarka, "editMarka", QStringLiteral("Marka"), BtnMarkaSec, "BtnMarkaSec",
                QStringLiteral("..."), etkin, [ctx, this] { return stock::MarkaSec(*ctx, 1, this); });
    secimliAlan(form, EditStokKod, "EditStokKod", QStringLiteral("Bu Parçayı İçeren"), BtnStokSec, "BtnStokSec",
                QStringLiteral("..."), etkin, [ctx, this] {
                    stock::TypeStok kayit;
                    // -1 marks "nothing picked". If the picker leaves StokNo unchanged, the field
                    // is not touched.
                    kayit.StokNo = -1;
                    stock::StokSecKayit(*ctx, 1, kayit, this);
                    return kayit.StokNo != -1 ? kayit.StokKod : QString();
                });
}

// The opening and closing days, the year and the campaigns.
void TFormIEmriSor::kurTarihVeKampanya(const ReportMenuEnv& env, QFormLayout* form)
{
    SessionContext* ctx = env.ctx;
    TarihAraligi(this, form, &MaskEdit1, &MaskEdit2, "MaskEdit1", "MaskEdit2", QStringLiteral("İş Emri Açılış Tarihi"));
    TarihAraligi(this, form, &MaskEdFB, &MaskEdFS, "MaskEdFB", "MaskEdFS", QStringLiteral("İş Emri Kapama Tarihi"));
    EditYIL = satirKutusu(this, form, "EditYIL", QStringLiteral("İ.E.Yılı"));
    // Without a session the year stays empty, which adds no year condition.
    if (env.ctx)
        EditYIL->setText(env.ctx->CalismaYili);
    editKampNo = satirKutusu(this, form, "editKampNo", QStringLiteral("Kampanya No"));
    LblSKampAdi = new QLabel(QStringLiteral("--"), this);
    LblSKampAdi->setObjectName(QStringLiteral("LblSKampAdi"));
    secimliAlan(form, EditSKampNo, "EditSKampNo", QStringLiteral("Servis Kamp. No"), BtnSKampSec, "BtnSKampSec",
                QStringLiteral("..."), ctx != nullptr, [ctx, this] {
                    // A number of 0 or less means nothing was picked. Otherwise the campaign name
                    // is shown in the label and the number is returned as a whole number, for
                    // example 57.0 as "57".
                    const double sno = workshop::KampanyaListeSec(*ctx, 1, this);
                    if (sno <= 0)
                        return QString();
                    Query q(ctx->Database1, QStringLiteral("SELECT ADI FROM KAMPIE WHERE SNO = :SNO"));
                    q.bind(QStringLiteral("SNO"), sno).exec();
                    LblSKampAdi->setText(q.next() ? q.value(0).toString() : QString());
                    return QString::number(qint64(sno));
                });
    form->addRow(QString(), LblSKampAdi);
}

// The order's state, invoicing and foreign vehicles; the line marks.
void TFormIEmriSor::kurDurumlar(QFormLayout* sag)
{
    // Adds a combo box whose index readControls stores directly: 0/1/2 are all/closed/open for the
    // state, and all/invoiced/not invoiced for invoicing. For foreign vehicles, index 1 (both
    // kinds) is the default.
    const auto secim = [&](QComboBox*& cb, const char* name, const QString& caption, const QStringList& items, int def) {
        cb = new QComboBox(this);
        cb->setObjectName(QString::fromLatin1(name));
        cb->addItems(items);
        cb->setCurrentIndex(def);
        sag->addRow(caption, cb);
    };
    secim(RadioGroup2, "RadioGroup2", QStringLiteral("İş Emri Durum "),
          {QStringLiteral("Tümü"), QStringLiteral("Kapalı"), QStringLiteral("Açık")}, 0);
    secim(rgFatDur, "rgFatDur", QStringLiteral("İşemri Faturalanma Durumu"),
          {QStringLiteral("Tümü"), QStringLiteral("Faturalanmış"), QStringLiteral("Faturalanmamış")}, 0);
    secim(RadioGroup3, "RadioGroup3", QStringLiteral("Yabancı Araç"),
          {QStringLiteral("Hariç"), QStringLiteral("Dahil"), QStringLiteral("Yalnızca Y.Araçlar")}, 1);
    const auto kutu = [&](QCheckBox*& c, const char* name, const QString& caption) {
        c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        sag->addRow(c);
    };
    kutu(CheckBoxGR, "CheckBoxGR", QStringLiteral("Ayrıntılarında Garanti Satırı Bulunanlar"));
    kutu(CheckBoxReCall, "CheckBoxReCall", QStringLiteral("Ayrıntılarında ReCall Satırı Bulunanlar"));
    kutu(CheckBox1, "CheckBox1", QStringLiteral("Yağ Filtresi Kullanılmış"));
}

// "İşemri Tipi": items 12 and 13 carry the names the installation gave types C and D.
QGroupBox* TFormIEmriSor::kurTipKutusu(const ReportMenuEnv& env)
{
    // Items 12 and 13 start as "a" and "b" and are replaced by the names ISEMRITIP gives types C
    // and D. Without a session, or without such a row, the placeholders stay.
    auto* tipKutu = new QGroupBox(QStringLiteral("İşemri Tipi"), this);
    auto* grid = new QGridLayout(tipKutu);
    QStringList adlar{QStringLiteral("P.Bakım"), QStringLiteral("Arıza"),     QStringLiteral("P.Bakım/Arıza"),
                      QStringLiteral("Hasar"),   QStringLiteral("PDI"),       QStringLiteral("Yol Yardımı"),
                      QStringLiteral("Kontrol"), QStringLiteral("Muhtelif"),  QStringLiteral("Garanti"),
                      QStringLiteral("Kampanya"), QStringLiteral("2. El"),    QStringLiteral("Kampanya/P.Bakım"),
                      QStringLiteral("a"),       QStringLiteral("b")};
    if (env.ctx) {
        Query q(env.ctx->Database1, QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP"
                                                   " WHERE ISEMRI_TIP IN ('C','D')"));
        q.exec();
        while (q.next())
            adlar[q.value(0).toString() == QLatin1String("C") ? 12 : 13] = q.value(1).toString();
    }
    // Two boxes per grid row, by index. For example, item 13 goes to row 6, column 1.
    for (int i = 0; i < 14; ++i) {
        checkie[i] = new QCheckBox(adlar[i], tipKutu);
        checkie[i]->setObjectName(QStringLiteral("checkie%1").arg(i));
        grid->addWidget(checkie[i], i / 2, i % 2);
    }
    return tipKutu;
}

// Writes every control into the field of s that IsEmriKriterOku reads back, then checks the
// result. Returns false, with the error shown through KriterHatasi, on a non-numeric campaign
// number or on any error the test read finds.
bool TFormIEmriSor::readControls(TSorgu& s)
{
    s.SorguSecStr = Edit2->text().trimmed();
    s.str3 = Edit3->text().trimmed();
    s.SorguSec1 = RadioGrTIP->currentData().toString();
    s.ozelkod1 = editOzelKod1->text().trimmed();
    s.ozelkod2 = editOzelKod2->text().trimmed();
    s.ozelkod3 = editOzelKod3->text().trimmed();
    s.str5 = cmbKullanimSekli->currentData().toString();
    s.SorguStrX = EditPLAKA->text();
    s.SorguStrY = EditSASE->text();
    s.str1 = Edit1->text();
    s.Marka = editMarka->text();
    s.SorguOzel = EditStokKod->text();
    // The dates are stored as text and parsed later by TarihAraligiOku, so a bad date is caught by
    // the test read below.
    s.SorguStrP = TarihMetni(MaskEdit1);
    s.SorguStrQ = TarihMetni(MaskEdit2);
    s.SorguStrA = TarihMetni(MaskEdFB);
    s.SorguStrB = TarihMetni(MaskEdFS);
    s.SorguSecItem = EditYIL->text();
    // The campaign number is a whole number: another text is refused, not
    // read as 0, which would drop the campaign from the criteria.
    const QString kampNo = editKampNo->text().trimmed();
    bool kampSayi = true;
    s.sec12 = kampNo.isEmpty() ? 0 : kampNo.toInt(&kampSayi);
    if (!kampSayi)
        return !KriterHatasi(false, QStringLiteral("Kampanya No bir sayı olmalıdır: \"%1\"").arg(kampNo));
    s.str9 = EditSKampNo->text().trimmed();
    // The combo indexes are stored as they are; IsEmriKosullari gives them their meaning.
    s.SorguSecLInt1 = RadioGroup2->currentIndex();
    s.sec11 = rgFatDur->currentIndex();
    s.SorguInt = RadioGroup3->currentIndex();
    s.sec13 = 0;
    s.sec10 = CheckBoxGR->isChecked() ? 1 : 0;
    s.str4 = CheckBoxReCall->isChecked() ? QStringLiteral("R") : QString();
    s.str2 = CheckBox1->isChecked() ? QStringLiteral("X") : QString();
    // Must list the same fields, in the same order, as the flag array in IsEmriKriterOku, so that
    // checkbox i selects letter i of kTipler.
    qint32* bayrak[14] = {&s.SorguSecLInt, &s.sec1, &s.sec2, &s.sec3, &s.sec4, &s.sec5, &s.sec6,
                          &s.sec7,         &s.sec8, &s.sec9, &s.sec0, &s.sec14, &s.sec15, &s.sec16};
    for (int i = 0; i < 14; ++i)
        *bayrak[i] = checkie[i]->isChecked() ? 1 : 0;
    IsEmriKriter k;
    QString hata;
    // The test read runs on a copy with GeriDon set to 'T', so s keeps the GeriDon the constructor
    // gave it.
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(IsEmriKriterOku(dene, &k, &hata), hata);
}

// Builds the list from IsEmriListeSql with no ORDER BY, since the ordering comes from the choices
// that setQuery receives. Under the list it adds grids for the current work order's part and
// labour lines, and print, SMS and performance buttons.
TFormIsEmirList::TFormIsEmirList(const Db& db, const ReportMenuEnv& env, const IsEmriKriter& k, const TSorgu& s,
                                 QWidget* parent)
    : report::TListeForm(db, QStringLiteral("İş Emirleri Listesi"), parent), m_db(db), m_env(env), m_k(k), m_s(s)
{
    setObjectName(QStringLiteral("FormIsEmirList"));
    QVariantMap binds;
    report::ListQuery q(QStringList{IsEmriListeSql(db, k, {}, &binds)});
    q.conditions({}, binds);
    setQuery(q, IsEmriSiralamalari(), 3);
    SetSayiAlanlari(*model(), {QStringLiteral("FIILISURE"), QStringLiteral("KAMPIE_NO"), QStringLiteral("KM"),
                               QStringLiteral("SURE")});
    setSortCaption(QStringLiteral("Sıralama Değiştirme Kriteri"));
    BtnExcel->setText(QStringLiteral("EXCEL"));
    addCloseButton();
    SetTutarAlanlari(*model(), {QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("PAR_TOP_TUTAR"),
                                QStringLiteral("TOP_TUTAR"),
                                QStringLiteral("PAR_ISK"), QStringLiteral("ISC_ISK")});
    // Days, whatever time of day a work order was closed at.
    SetGunAlanlari(*model(), {QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("TAHMINI_TES_TRH"),
                              QStringLiteral("ARIZA_BTRH"), QStringLiteral("TESLIM_TRH"), QStringLiteral("GARANTI_BITIS")});
    setOrderKeys({QStringLiteral("IS_EMRI_NO")});
    // One caption per column of IsEmriListeSql, in the same order, starting with IS_EMRI_NO.
    setCaptions({QStringLiteral("İ.E. No"), QStringLiteral("Plaka"), QStringLiteral("Şase No"), QStringLiteral("Model Kodu"),
                 QStringLiteral("Model Yılı"), QStringLiteral("Müşteri"), QStringLiteral("Parça Tutarı"),
                 QStringLiteral("İşçilik Tutarı"), QStringLiteral("Toplam Tutar"), QStringLiteral("Parça İsk."),
                 QStringLiteral("İşçilik İsk."), QStringLiteral("Giriş Tarihi"), QStringLiteral("Kapanış Tarihi"),
                 QStringLiteral("Gün Farkı"), QStringLiteral("İşçilik Saati"), QStringLiteral("Fiili Saat"),
                 QStringLiteral("Tip"), QStringLiteral("İ.E. Tipi"), QStringLiteral("Fatura Durumu"),
                 QStringLiteral("Kapandı"), QStringLiteral("Tekrar"), QStringLiteral("Yab.Araç"), QStringLiteral("Cari Kod"),
                 QStringLiteral("Km"), QStringLiteral("Motor No"), QStringLiteral("Arıza Bildirim"),
                 QStringLiteral("Garanti Başlangıç"), QStringLiteral("Garanti Bitiş"), QStringLiteral("Giriş Saati"),
                 QStringLiteral("Çıkış Saati"), QStringLiteral("Kullanım Şekli"), QStringLiteral("Hasar Durumu"),
                 QStringLiteral("Servis Kamp. No"), QStringLiteral("Kampanya Adı"), QStringLiteral("Genel Durum"),
                 QStringLiteral("Hasar"), QStringLiteral("Yetkili Adı"), QStringLiteral("Yetkili Soyadı"),
                 QStringLiteral("Adres 1"), QStringLiteral("Adres 2"), QStringLiteral("Posta Kodu"),
                 QStringLiteral("Semt"), QStringLiteral("İli"), QStringLiteral("Cinsiyet"), QStringLiteral("Tel 1"),
                 QStringLiteral("Tel 2"), QStringLiteral("Tel 3"), QStringLiteral("Tel 4"), QStringLiteral("Faks"),
                 QStringLiteral("E-Posta"), QStringLiteral("Vergi Dairesi"), QStringLiteral("Vergi No"),
                 QStringLiteral("Cari Grubu"), QStringLiteral("Özel Kod 1"), QStringLiteral("Özel Kod 2"),
                 QStringLiteral("Özel Kod 3"), QStringLiteral("Model Adı"), QStringLiteral("Model"),
                 QStringLiteral("Marka")});
    // The instructions show as one field; the ten columns they are kept in stay hidden.
    setComputedColumns({{QStringLiteral("Talimat"), [](const QSqlRecord& row) {
                             QStringList l;
                             for (int i = 1; i <= 10; ++i)
                                 l << row.value(QStringLiteral("MUSTALIM_%1").arg(i)).toString();
                             return QVariant(TalimatMetni(l));
                         }}});
    // Runs on every open, because reopening rebuilds the columns and would show the ten
    // instruction columns again.
    connect(this, &TListeForm::listOpened, this, [this] { // unguarded: ui only
        for (int i = 1; i <= 10; ++i)
            Grid->setColumnHidden(model()->columnOf(QStringLiteral("MUSTALIM_%1").arg(i)), true);
    });
    // sums.value(i) follows this field list. For example, index 0 is labour (IS_TOP_TUTAR) and
    // index 3 is actual hours (FIILISURE), so the labels in the text below must keep the same
    // order.
    setTotalsFooter({QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("PAR_TOP_TUTAR"),
                                        QStringLiteral("TOP_TUTAR"), QStringLiteral("FIILISURE"),
                                        QStringLiteral("GUN_FARKI"), QStringLiteral("SURE")}, [](const BoundQueryModel::Totals& t) {
        return QStringLiteral("Sayı= %1    İşçilik : %2    Parça : %3    Toplam : %4    Fiili : %5    Gün : %6    Süre : %7")
            .arg(FormatMoney(double(t.count), QStringLiteral(",0")), para(t.sums.value(0)), para(t.sums.value(1)),
                 para(t.sums.value(2)), FormatMoney(t.sums.value(3), QStringLiteral(",0.0")),
                 FormatMoney(t.sums.value(4), QStringLiteral(",0.0")), FormatMoney(t.sums.value(5), QStringLiteral(",0.0")));
    });
    // Reads orderLine() at call time, so the print follows whatever order is chosen when it runs.
    reportBuilder = [this] { return IsEmriOzetRaporu(m_db, m_k, m_s, m_env, orderLine()); };
    BtnOZYAZ = new QPushButton(QStringLiteral("Özet İ.E. Listesi"), this);
    BtnOZYAZ->setObjectName(QStringLiteral("BtnOZYAZ"));
    BitBtn5 = new QPushButton(QStringLiteral("Müşteri Listesi"), this);
    BitBtn5->setObjectName(QStringLiteral("BitBtn5"));
    // With these insertions the row begins with the summary list, the detailed list, the detailed
    // overview, SMS, the customer list and staff performance, in that order, ahead of what the row
    // already held. For example, persver goes in at index 4, behind the four buttons already
    // inserted, and SMS at index 3 then lands before BitBtn5.
    commandRow()->insertWidget(0, BtnOZYAZ);
    commandRow()->insertWidget(1, BitBtn5);
    BitBtn1 = new QPushButton(QStringLiteral("Ayrıntılı İ.E. Listesi"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    commandRow()->insertWidget(1, BitBtn1);
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { BitBtn1Click(); }));
    BitBtn2 = new QPushButton(QStringLiteral(" Ayrıntılı İcmal"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    commandRow()->insertWidget(2, BitBtn2);
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { BitBtn2Click(); }));
    persver = new QPushButton(QStringLiteral("Personel Verimlilik"), this);
    persver->setObjectName(QStringLiteral("persver"));
    commandRow()->insertWidget(4, persver);
    connect(persver, &QPushButton::clicked, this, Guarded([this] { persverClick(); }));
    btnSMS = new QPushButton(QStringLiteral("SMS"), this);
    btnSMS->setObjectName(QStringLiteral("btnSMS"));
    commandRow()->insertWidget(3, btnSMS);
    connect(btnSMS, &QPushButton::clicked, this, Guarded(this, &TFormIsEmirList::btnSMSClick));
    auto* alt = new QHBoxLayout;
    // Builds a framed grid with its own item model. The model is owned by the grid, and its column
    // count sets how many query columns ayrintiGoster reads.
    const auto ayrinti = [&](QTableView*& grid, QStandardItemModel*& m, const char* ad, const QString& baslik,
                             const QStringList& kolonlar) {
        auto* kutu = new QGroupBox(baslik, this);
        auto* l = new QVBoxLayout(kutu);
        grid = new QTableView(kutu);
        grid->setObjectName(QString::fromLatin1(ad));
        m = new QStandardItemModel(0, int(kolonlar.size()), grid);
        m->setHorizontalHeaderLabels(kolonlar);
        grid->setModel(m);
        SiralamaYok(grid, QStringLiteral("the lines of the work order chosen above"));
        l->addWidget(grid);
        alt->addWidget(kutu);
    };
    ayrinti(YParcaGrid, m_parca, "YParcaTab", QStringLiteral("İş Emri Yedek Parça Ayrıntısı"),
            {QStringLiteral("Sıra"), QStringLiteral("Stok Kodu"), QStringLiteral("Parça Adı"), QStringLiteral("Miktar"),
             QStringLiteral("Fiyat"), QStringLiteral("İsk.%"), QStringLiteral("KDV"), QStringLiteral("Grn.Tip"),
             QStringLiteral("Arıza Kodu"), QStringLiteral("Verilen"), QStringLiteral("Exp/R.")});
    ayrinti(IsciGrid, m_iscilik, "IsciTab", QStringLiteral("İş Emri İşçilik Ayrıntısı"),
            {QStringLiteral("Sıra"), QStringLiteral("Arıza Kodu"), QStringLiteral("Arıza Adı"), QStringLiteral("Süre"),
             QStringLiteral("Birim Fiyat"), QStringLiteral("İsk.%"), QStringLiteral("KDV"), QStringLiteral("Grn.Tip"),
             QStringLiteral("Onaran"), QStringLiteral("Exp/R.")});
    // The detail grids sit under the list, with the list getting three parts of the height to
    // their one.
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout())) {
        lay->addLayout(alt, 1);
        lay->setStretchFactor(Grid, 3);
    }
    // Each change of current row reloads both detail grids from the database.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { ayrintiGoster(currentRow()); }));
    // A list (re)opened shows its first work order's details.
    connect(this, &TListeForm::listOpened, this, Guarded([this] {
        // An empty list clears the detail grids instead of keeping the lines of a work order that
        // is no longer listed.
        if (model()->rowCount() > 0)
            setCurrentRow(0);
        else
            ayrintiGoster(-1);
    }));
    connect(BtnOZYAZ, &QPushButton::clicked, this, Guarded([this] { BtnOZYAZClick(); }));
    connect(BitBtn5, &QPushButton::clicked, this, Guarded([this] { BitBtn5Click(); }));
}

// Returns whatever RaporCikti returns for the summary print in the list's current order.
QString TFormIsEmirList::BtnOZYAZClick()
{
    report::Report r = IsEmriOzetRaporu(m_db, m_k, m_s, m_env, orderLine());
    return report::RaporCikti(m_db, r, QStringLiteral("TQRIsEmri"), CmbCikti->currentText());
}

QString TFormIsEmirList::BitBtn5Click()
{
    report::Report r = IsEmriMusteriRaporu(m_db, m_k, m_s, m_env, orderLine());
    return report::RaporCikti(m_db, r, QStringLiteral("QRMusteri"), CmbCikti->currentText());
}

// Reloads both detail grids for the given row. A row of -1, or a row without a number, leaves them
// empty. The values are read by position, so each SELECT's columns must follow its grid's headers.
void TFormIsEmirList::ayrintiGoster(int row)
{
    const QString no = row >= 0 ? model()->record(row).value(QStringLiteral("IS_EMRI_NO")).toString() : QString();
    // Each column's number format (none: shown as stored): prices in the
    // money format, quantities, hours and rates without trailing zeros.
    const auto doldur = [&](QStandardItemModel* m, const QString& sql, const QList<const char*>& bicimler) {
        m->removeRows(0, m->rowCount());
        if (no.isEmpty())
            return;
        Query q(m_db, sql);
        q.bind(QStringLiteral("N"), no).exec();
        while (q.next()) {
            QList<QStandardItem*> r;
            for (int c = 0; c < m->columnCount(); ++c) {
                // A missing format entry counts as "", so a shorter format list leaves the
                // trailing columns unformatted.
                r << BicimliHucre(q.value(c), c < bicimler.size() ? bicimler.at(c) : "");
            }
            m->appendRow(r);
        }
    };
    doldur(m_parca,
           QStringLiteral("SELECT SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, STOK_FIYATI, ISK_ORAN, KDV,"
                          " GARANTI_TIPI, ARIZA_KODU, VERILEN_MIKTAR, EXP FROM ISEAYRIN WHERE ISEMRI_NO=:N"
                          " ORDER BY SIRANO"),
           {"", "", "", ",0.##", kParaKolonu, ",0.##", ",0", "", "", ",0.##", ""});
    doldur(m_iscilik,
           QStringLiteral("SELECT SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, ISCILIK_B_FIYATI, ISK_ORAN, KDV,"
                          " GARANTI_TIPI, ONARAN_KISI, EXP FROM ISCILIK WHERE ISEMRI_NO=:N ORDER BY SIRANO"),
           {"", "", "", ",0.##", kParaKolonu, ",0.##", ",0", "", "", ""});
}

// Loads the phone numbers of the work orders the criteria select, sorted by work-order number,
// regardless of the list's current order.
void TFormIsEmirList::btnSMSClick()
{
    QVariantMap binds;
    const QString sql = IsEmriListeSql(m_db, m_k, QStringLiteral("ORDER BY ISEMRI.IS_EMRI_NO"), &binds);
    aftersales::SmsNumaraYukle(*m_env.ctx, SmsKisileri(m_db, sql, binds), this);
}

QString TFormIsEmirList::BitBtn1Click()
{
    report::Report r = IsEmriAyrintiRaporu(m_db, m_k, m_s, m_env, orderLine());
    // The name is copied before the report is moved into ReportOutputAhead.
    const QString ad = r.name;
    return report::ReportOutputAhead(this, m_db, std::move(r), ad, CmbCikti->currentText());
}

// Outputs each report AyrintiliIcmal returns and gives back one result per report, in that order.
QStringList TFormIsEmirList::BitBtn2Click()
{
    QStringList dosyalar;
    for (report::Report& r : AyrintiliIcmal(this, m_db, m_k, m_s, m_env))
        dosyalar << report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
    return dosyalar;
}

QString TFormIsEmirList::persverClick()
{
    report::Report r = PersonelIscilikSirala(m_db, m_k, m_s, m_env);
    return report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
}

void IsEmriSorgula(ReportMenuEnv& env, TSorgu& sorgu)
{
    // One static TSorgu, kept for the program's lifetime, is passed to every call of RunCriteria
    // together with the caller's query.
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormIEmriSor(env, r, env.menu); });
}

// Returns an empty pointer when the criteria cannot be read; KriterHatasi gets the error text. The
// list uses the session's Database1, so env.ctx must be set.
std::unique_ptr<TFormIsEmirList> IsEmriListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    IsEmriKriter k;
    QString hata;
    if (KriterHatasi(IsEmriKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormIsEmirList>(env.ctx->Database1, env, k, sorgu, env.menu);
}

void IsEmriListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = IsEmriListesi(env, sorgu);
    // Nothing is opened when IsEmriListesi gave no form.
    if (f)
        report::RunList(*f, kIEBos);
}

} // namespace tornaly::reports
