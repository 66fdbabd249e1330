/*
 * Builds, shows and prints the list of work-order invoices. The criteria dialog TFormIEmriFatSor
 * copies its controls into a TSorgu. IEFaturaKriterOku turns that into an IEFaturaKriter with a
 * readable criteria line. IEFaturaKosullari turns the criteria into SQL conditions, shared by the
 * invoice list query and the per-account totals query. TFormIsEmirFatList shows the invoices with
 * a second grid of the current invoice's lines under them. It prints detailed, summary and
 * per-account reports from the same criteria and from the list's current order.
 */
#include "reports/workshop/IsEmriFatura.h"

#include "controls/Siralama.h"
#include "context/SessionContext.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "report/RaporCikti.h"
#include "reports/criteria/RaporOrtak.h"
#include "reports/criteria/ServisOrtak.h"
#include "settings/GridLayout.h"
#include "sql/SqlHelpers.h"
#include "sql/TutarAlanlari.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QTableView>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tornaly::reports {

namespace {
// Passed to report::RunList together with the list form.
const QString kFatBos = QStringLiteral("Sorguya Dahil Bilgi Yok");
// Read by position together with kFatTurAdlari: the combo index fatTur picks the character at
// fatTur-1 here and the name at fatTur-1 there.
const QString kFatTurleri = QStringLiteral("IEGD");
// The same four entries follow "Tümü" in the Fatura Tipi combo, so combo index 1..4 lines up with
// positions 0..3 here.
const QStringList kFatTurAdlari{QStringLiteral("İş Emri"), QStringLiteral("Ekspertiz"), QStringLiteral("Garanti"),
                                QStringLiteral("Diğer")};

// The parts cost of each work-order invoice: its part lines at the cost
// price they were sold at, a line saved before that was kept at the stock
// card's cost price now.
const QString kMaliyet = QStringLiteral(
    "SELECT SERFATDT.SATIS_NO, SUM(SERFATDT.MIKTAR*COALESCE(SERFATDT.MALIYET_FYT_TL,STOK.MALIYET_FYT_TL))"
    " AS TOP_MALIYET FROM SERFATDT LEFT OUTER JOIN STOK ON (STOK.STOK_KOD_NO=SERFATDT.PI_KOD)"
    " WHERE SERFATDT.PARCA_ISCILIK='P' AND COALESCE(SERFATDT.IENO,'')<>'' GROUP BY SERFATDT.SATIS_NO");

// The invoice-lines grid under the list: column, caption, number format
// (empty for text).
struct SatirKolonu {
    // alan is both the SERFATDT column read and the order of the lines grid's columns; bicim is
    // handed to BicimliHucre for each cell.
    const char *alan, *baslik, *bicim;
};
// Order matters: satirlariGoster builds its SELECT list from this array and reads q.value(c) by
// the same index c, and the lines model takes its column count and headers from it.
const SatirKolonu kSatirKolonlari[] = {
    {"SIRA", "Sıra", ""},
    {"PI_KOD", "Kod", ""},
    {"PI_AD", "Adı", ""},
    {"CLAIM_NO", "Claim No", ""},
    {"PARCA_ISCILIK", "P/I", ""},
    {"BIRIM_FIYAT", "Birim Fiyat", kParaKolonu},
    {"FYT_DOVIZ", "Döviz Fiyat", kParaKolonu},
    {"DOVIZ_KODU", "Döviz", ""},
    {"TL_KURDEGER", "Kur", ",0.0000"},
    {"ISKONTO", "İsk.%", ",0.##"},
    {"MIKTAR", "Miktar", ",0.##"},
    {"KDV", "KDV", ",0"},
    {"GARANTI_TIP", "Grn.Tip", ""},
    {"EXPER", "Exp/R.", ""},
    {"GER_TUT", "Tutar", kParaKolonu},
    {"ISK_TUT", "İsk.Tutar", kParaKolonu},
};

// The opening order of the list and of its prints.
const QString kAcilisSirasi = QStringLiteral("ORDER BY Isemri.SERVIS_KOD, Serfat.IS_EMRI_NO, Serfat.SATIS_NO");

// The amount columns of the grid, summed under it, and their captions there.
const QStringList kAltToplamAlanlari{
    QStringLiteral("NET_TUTAR"),   QStringLiteral("IND_TUT_PAR"),  QStringLiteral("IND_TUT_ISCI"),
    QStringLiteral("TOPLAM_TUTAR"), QStringLiteral("INDIRIM"),      QStringLiteral("IND_YUZ_PAR"),
    QStringLiteral("IND_YUZ_ISCI"), QStringLiteral("TOP_PAR_MALIYET"), QStringLiteral("PARCA_KAR_TUT")};
// Paired by index with kAltToplamAlanlari; both hold nine entries, and the footer takes caption i
// for the sum of field i.
const QStringList kAltToplamBasliklari{
    QStringLiteral("KDV'li Tutar"), QStringLiteral("Parça"),       QStringLiteral("İşçilik"),
    QStringLiteral("Tutar"),        QStringLiteral("Top.İndirim"), QStringLiteral("Parça İnd."),
    QStringLiteral("İşçilik İnd."), QStringLiteral("Parça Maliyet"), QStringLiteral("Parça Kar")};

// Left outer joins keep an invoice in the list even with no matching work order or account; their
// columns then come back null.
const QString kFrom = QStringLiteral(" FROM SERFAT Serfat LEFT OUTER JOIN ISEMRI Isemri ON (Serfat.IS_EMRI_NO=Isemri.IS_EMRI_NO)"
                                     " LEFT OUTER JOIN CARI CR ON (CR.CARI_KOD=Serfat.CARI_KOD)");
} // namespace

// Resets *k first, so nothing from an earlier read survives. Hidden groups are read even for a
// query that was not accepted, so "all" still leaves those groups out. Returns false, with hata
// set by TarihAraligiOku, when a date pair does not read; the criteria text is then still empty.
bool IEFaturaKriterOku(const TSorgu& s, IEFaturaKriter* k, QString* hata)
{
    *k = IEFaturaKriter();
    k->gizliGruplar = OturumGizliGruplari();
    k->hepsi = !s.accepted();
    if (k->hepsi)
        return true;
    k->cariBas = s.SorguSecStr;
    k->cariSon = s.str3;
    k->perKod = s.str5;
    k->odeTip = s.str4;
    k->plaka = s.SorguStrX;
    k->sase = s.SorguStrY;
    k->ieTip = s.str2;
    k->marka = s.SorguSecLInt1;
    k->fatTur = s.SorguSecLIntC;
    // Any non-empty str1 turns the filter on; readControls stores "R" when the box is ticked.
    k->recall = !s.str1.isEmpty();
    // The invoice-date pair is read only when the vehicle-entry pair succeeded, since || stops at
    // the first failure.
    if (!TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->girisBas, &k->girisSon, hata) ||
        !TarihAraligiOku(s.SorguStrP, s.SorguStrQ, &k->fatBas, &k->fatSon, hata))
        return false;
    // Each piece after the first starts with a space and the whole line is trimmed at the end.
    // With only the plate "X1" set, the text is " Plaka:X1", which becomes "Plaka:X1".
    QString& t = k->kriter;
    if (!k->cariBas.isEmpty())
        t += QStringLiteral("Cari>=") + k->cariBas;
    if (!k->cariSon.isEmpty())
        t += QStringLiteral(" Cari<=") + k->cariSon;
    if (!k->odeTip.isEmpty())
        t += QStringLiteral(" Ödeme Tipi=") + k->odeTip;
    // Dates appear as the entered text, not as the parsed values held in girisBas and the other
    // date fields.
    if (!s.SorguStrA.isEmpty())
        t += QStringLiteral(" Araç Gr.Trh>=") + s.SorguStrA.str();
    if (!s.SorguStrB.isEmpty())
        t += QStringLiteral(" Araç Gr.Trh<=") + s.SorguStrB.str();
    if (!s.SorguStrP.isEmpty())
        t += QStringLiteral(" Fat. Trh>=") + s.SorguStrP.str();
    if (!s.SorguStrQ.isEmpty())
        t += QStringLiteral(" Fat. Trh<=") + s.SorguStrQ.str();
    if (!k->plaka.isEmpty())
        t += QStringLiteral(" Plaka:") + k->plaka;
    if (!k->sase.isEmpty())
        t += QStringLiteral(" Şasi:") + k->sase;
    // Only value 1 is written out; value 2 filters in IEFaturaKosullari but leaves no mark in the
    // text.
    if (k->marka == 1)
        t += QStringLiteral("  MARKALI");
    // 0 is "Tümü" and adds nothing; for fatTur 3 the text gains " Fat.Tip:Garanti".
    if (k->fatTur >= 1 && k->fatTur <= 4)
        t += QStringLiteral(" Fat.Tip:") + kFatTurAdlari.at(k->fatTur - 1);
    if (!k->ieTip.isEmpty())
        t += QStringLiteral(" İşEmri Tip:") + k->ieTip;
    t = t.trimmed();
    return true;
}

// Shared by the list and the per-account SQL. When hepsi is set, every filter is skipped except
// the hidden account groups, which always apply.
Kosullar IEFaturaKosullari(const IEFaturaKriter& k, bool cariToplami)
{
    Kosullar c(QStringLiteral("FT"));
    if (!k.hepsi) {
        c.aralik(QStringLiteral("Serfat.CARI_KOD"), k.cariBas, k.cariSon);
        c.esit(QStringLiteral("Serfat.PER_KOD"), k.perKod);
        c.esit(QStringLiteral("Serfat.ODE_TIP"), k.odeTip);
        c.gunler(QStringLiteral("Isemri.ARAC_GIRIS_TRH"), k.girisBas, k.girisSon);
        c.gunler(QStringLiteral("Serfat.TARIH"), k.fatBas, k.fatSon);
        c.esit(QStringLiteral("Isemri.PLAKA_NO"), k.plaka);
        c.esit(QStringLiteral("Isemri.SASI_NO"), k.sase);
        // The brand is told by the manufacturer code at the head of the chassis number.
        if (k.marka == 1)
            c.satir(QStringLiteral("Isemri.SASI_NO LIKE 'VRN%'"));
        else if (k.marka == 2)
            c.satir(QStringLiteral("Isemri.SASI_NO NOT LIKE 'VRN%'"));
        // Compares FAT_TUR to one character: for fatTur 3 it is the third character of
        // kFatTurleri, the same position as "Garanti" in the names.
        if (k.fatTur >= 1 && k.fatTur <= 4)
            c.esit(QStringLiteral("Serfat.FAT_TUR"), QString(kFatTurleri.at(k.fatTur - 1)));
        c.esit(QStringLiteral("Isemri.IE_TIP"), k.ieTip);
        // Only the invoice list takes the recall filter; the per-account totals (cariToplami)
        // ignore it.
        if (k.recall && !cariToplami)
            c.satir(QStringLiteral("EXISTS (SELECT 1 FROM SERFATDT RC WHERE RC.SATIS_NO=Serfat.SATIS_NO AND RC.EXPER='R')"));
    }
    // Both SQL texts join CARI under the alias CR, so this condition fits either one.
    c.gizliGruplar(QStringLiteral("CR.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// binds comes from the same Kosullar as the condition text, so every placeholder in c.sql() has a
// value. order is appended last, after the conditions.
QString IEFaturaListeSql(const IEFaturaKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = IEFaturaKosullari(k);
    *binds = c.binds();
    // PARCA_KAR_TUT treats nulls as 0. Parts net 1000, parts cost 600 and parts discount 50 give
    // 1000-600-50 = 350. An invoice with no costed part lines has no M row, so its cost counts as
    // 0. WHERE 1=1 gives c.sql() a fixed head to append to, whether or not any condition is set.
    return QStringLiteral(
               "SELECT Serfat.IS_EMRI_NO, Serfat.CARI_KOD, Serfat.CARI_AD, Serfat.TARIH, Serfat.FAT_NO,"
               " Serfat.NET_TUTAR, Serfat.IND_TUT_PAR, Serfat.IND_TUT_ISCI, Serfat.TOPLAM_TUTAR, Serfat.INDIRIM,"
               " Serfat.IND_YUZ_PAR, Serfat.IND_YUZ_ISCI, Isemri.PLAKA_NO, M.TOP_MALIYET AS TOP_PAR_MALIYET,"
               " COALESCE(Serfat.IND_TUT_PAR,0)-COALESCE(M.TOP_MALIYET,0)-COALESCE(Serfat.IND_YUZ_PAR,0) AS PARCA_KAR_TUT,"
               " Serfat.BRUT_TUTAR, Serfat.GARANTI_TUTAR, Serfat.KDV_TUTARI, Serfat.FAT_TUR, Serfat.IE_TIP AS FAT_IE_TIP,"
               " Serfat.TURU, Serfat.MUSTERI_KOD, Serfat.ODE_TIP, Serfat.PER_KOD, Serfat.VADE_TRH, Serfat.ODEME_SEKLI,"
               " Serfat.SEVK_TARIH, Serfat.DOVIZ_KODU, Serfat.TL_KURDEGER, Serfat.USD_KUR, Serfat.USD_TUTAR,"
               " Serfat.NETTUT_DVZ, Serfat.BRUT_TUTAR_DVZ, Serfat.IND_TUT_PAR_DVZ, Serfat.IND_TUT_ISCI_DVZ,"
               " Serfat.IND_YUZ_PAR_DVZ, Serfat.IND_YUZ_ISCI_DVZ, Serfat.INDIRIM_DVZ, Serfat.TOPLAM_TUTAR_DVZ,"
               " Serfat.KDV_TUTARI_DVZ, Isemri.IE_TIP, Isemri.SASI_NO, Isemri.TESLIM_TRH, Isemri.ARAC_GIRIS_TRH,"
               " Serfat.SATIS_NO") +
           kFrom + QStringLiteral(" LEFT OUTER JOIN (") + kMaliyet +
           QStringLiteral(") M ON (M.SATIS_NO=Serfat.SATIS_NO) WHERE 1=1") + c.sql() + QLatin1Char(' ') + order;
}

// Builds one row per account, summed over the invoices the shared conditions keep. The recall
// filter is left out here (cariToplami true).
QString IEFaturaCariSql(const IEFaturaKriter& k, QVariantMap* binds)
{
    const Kosullar c = IEFaturaKosullari(k, true);
    *binds = c.binds();
    QString sums;
    // Each column is summed under its own name, e.g. ", SUM(Serfat.NET_TUTAR) AS NET_TUTAR", so
    // the report fields read the same names the list uses.
    for (const char* f : {"NET_TUTAR", "BRUT_TUTAR", "IND_YUZ_PAR", "IND_TUT_PAR", "IND_YUZ_ISCI", "IND_TUT_ISCI",
                          "INDIRIM", "GARANTI_TUTAR", "TOPLAM_TUTAR", "KDV_TUTARI"})
        sums += QStringLiteral(", SUM(Serfat.%1) AS %1").arg(QString::fromLatin1(f));
    // MIN and MAX pick a single name, payment type and staff code for each account group; the
    // account card's FIRMA_ADI is preferred over the invoice's CARI_AD. The DT subquery yields one
    // row per SATIS_NO, so the join does not multiply invoices, and COUNT(*) counts invoices.
    return QStringLiteral("SELECT Serfat.CARI_KOD AS BAYI_KOD, MIN(COALESCE(CR.FIRMA_ADI, Serfat.CARI_AD)) AS BAYI_ADI,"
                          " MAX(Serfat.ODE_TIP) AS ODE_TIP, MAX(Serfat.PER_KOD) AS PER_KOD") +
           sums + QStringLiteral(", COUNT(*) AS ISFATSAY") +
           // Only invoices of a work order and an account with at least one line are summed.
           QStringLiteral(" FROM SERFAT Serfat INNER JOIN ISEMRI Isemri ON (Serfat.IS_EMRI_NO=Isemri.IS_EMRI_NO)"
                          " INNER JOIN (SELECT SATIS_NO FROM SERFATDT GROUP BY SATIS_NO) DT ON (DT.SATIS_NO=Serfat.SATIS_NO)"
                          " INNER JOIN CARI CR ON (CR.CARI_KOD=Serfat.CARI_KOD) WHERE 1=1") + c.sql() +
           QStringLiteral(" GROUP BY Serfat.CARI_KOD ORDER BY MIN(COALESCE(CR.FIRMA_ADI, Serfat.CARI_AD)) COLLATE TURKCE, Serfat.CARI_KOD");
}

// Each entry pairs a caption with its ORDER BY text. SATIS_NO is added as the last key so rows
// with equal values always come out in the same order; the two date sorts run newest first.
QList<QPair<QString, QString>> IEFaturaSiralamalari()
{
    const QString k = QStringLiteral(", Serfat.SATIS_NO");
    return {{QStringLiteral("Cari Kodu , İş Emri No"), QStringLiteral("ORDER BY Serfat.MUSTERI_KOD, Serfat.IS_EMRI_NO") + k},
            {QStringLiteral("İş Emri No"), QStringLiteral("ORDER BY Serfat.IS_EMRI_NO") + k},
            {QStringLiteral("Fat. Tarihi"), QStringLiteral("ORDER BY Serfat.TARIH DESC") + k},
            {QStringLiteral("İş Emri Kapama Tarihi"), QStringLiteral("ORDER BY Isemri.TESLIM_TRH DESC") + k},
            {QStringLiteral("Şase"), QStringLiteral("ORDER BY Isemri.SASI_NO") + k},
            {QStringLiteral("Plaka"), QStringLiteral("ORDER BY Isemri.PLAKA_NO") + k},
            {QStringLiteral("Araç Gr. Trh."), QStringLiteral("ORDER BY Isemri.ARAC_GIRIS_TRH") + k}};
}

// An empty order falls back to the opening order, kAcilisSirasi.
report::Report IEFaturaRaporu(const Db& db, const IEFaturaKriter& k, bool ayrintili, bool dovizli,
                              const ReportMenuEnv& env, const QString& order)
{
    QVariantMap binds;
    const QString sql = IEFaturaListeSql(
        k, order.isEmpty() ? kAcilisSirasi : order,
        &binds);
    // With dovizli, most amount fields gain the suffix, e.g. IND_TUT_PAR becomes IND_TUT_PAR_DVZ.
    // The net amount is picked by name because its currency column is NETTUT_DVZ. PARCA_KAR_TUT
    // has no currency form and stays the same.
    const QString d = dovizli ? QStringLiteral("_DVZ") : QString();
    report::ListReportBuilder b(ayrintili ? QStringLiteral("İŞ EMRİ FATURALARI AYRINTILI LİSTE")
                                          : QStringLiteral("İŞ EMRİ FATURALARI ÖZET LİSTE"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(dovizli ? QStringLiteral("QRIEFatDvz") : QStringLiteral("QRIEFat"))
        .landscape()
        .fontSize(7)
        .subtitle(k.kriter)
        .text(QStringLiteral("IS_EMRI_NO"), QStringLiteral("İ.E. No"), 13)
        .text(QStringLiteral("CARI_KOD"), QStringLiteral("Cari Kod"), 16)
        .text(QStringLiteral("CARI_AD"), QStringLiteral("Cari Adı"), 34)
        .date(QStringLiteral("TARIH"), QStringLiteral("Fat.Trh."), 15)
        .text(QStringLiteral("FAT_NO"), QStringLiteral("Fat.No"), 15)
        .money(dovizli ? QStringLiteral("NETTUT_DVZ") : QStringLiteral("NET_TUTAR"), QStringLiteral("KDV'li Tutar"), 19)
        .money(QStringLiteral("IND_TUT_PAR") + d, QStringLiteral("Parça"), 18)
        .money(QStringLiteral("IND_TUT_ISCI") + d, QStringLiteral("İşçilik"), 18)
        .money(QStringLiteral("TOPLAM_TUTAR") + d, QStringLiteral("Tutar"), 18)
        .money(QStringLiteral("INDIRIM") + d, QStringLiteral("Top.İndirim"), 17)
        .money(QStringLiteral("IND_YUZ_PAR") + d, QStringLiteral("Prç.İnd."), 16)
        .money(QStringLiteral("IND_YUZ_ISCI") + d, QStringLiteral("İşç.İnd."), 16)
        .text(QStringLiteral("PLAKA_NO"), QStringLiteral("Plaka"), 16)
        .money(QStringLiteral("PARCA_KAR_TUT"), QStringLiteral("Parça Kar Tut."), 18)
        .pageTotals()
        .carriedTotals();
    // The list part is built first; in the detailed form the per-invoice lines are then added to
    // the built report.
    report::Report r = b.build();
    if (ayrintili) {
        report::SubDetail kalemler;
        kalemler.name = QStringLiteral("Kalemler");
        kalemler.readAhead = true;
        // The Db is copied into the lambda by value, so the source does not refer to the db
        // parameter after this function returns.
        const Db baglanti = db;
        // Called for each invoice record; its SATIS_NO picks that invoice's lines, in SIRA order.
        kalemler.source = [baglanti](const report::Record& fatura) {
            return report::QuerySource(baglanti,
                                       QStringLiteral("SELECT PI_KOD, PI_AD, KDV, MIKTAR, BIRIM_FIYAT, PARCA_ISCILIK, ISKONTO,"
                                                      " GARANTI_TIP, CLAIM_NO, EXPER FROM SERFATDT WHERE SATIS_NO=:S ORDER BY SIRA"),
                                       {{QStringLiteral("S"), fatura.value(QStringLiteral("SATIS_NO"))}});
        };
        // Each line column is placed by its start x and width w, e.g. PI_KOD spans 14 to 42 and
        // PI_AD starts at 43.
        struct Kolon {
            const char *alan, *baslik;
            double x, w;
            const char* bicim;
        };
        const Kolon kolonlar[] = {{"PI_KOD", "Kod", 14, 28, ""},          {"PI_AD", "Adı", 43, 60, ""},
                                  {"KDV", "KDV", 104, 10, ",0"},          {"MIKTAR", "Miktar", 115, 16, ",0.##"},
                                  {"BIRIM_FIYAT", "Birim Fiyat", 132, 24, kParaKolonu},
                                  {"PARCA_ISCILIK", "P/I", 157, 8, ""},   {"ISKONTO", "İsk.%", 166, 12, ",0.##"},
                                  {"GARANTI_TIP", "Grn.Tip", 179, 12, ""}, {"CLAIM_NO", "Claim No", 192, 22, "0"},
                                  {"EXPER", "Exp/R.", 215, 12, ""}};
        kalemler.header.height = 4.5;
        kalemler.detail.height = 4.2;
        for (const Kolon& c : kolonlar) {
            // A non-empty format marks a number column, which is right-aligned in both header and
            // detail; text columns are left-aligned.
            const bool sayi = *c.bicim != 0;
            const Qt::Alignment hiza = sayi ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter;
            kalemler.header.add(report::Bold(report::Label(c.x, 0, c.w, 4.2, QString::fromUtf8(c.baslik), hiza)));
            kalemler.detail.add(report::Field(c.x, 0, c.w, 4.2, QString::fromLatin1(c.alan), KolonBicimi(c.bicim), hiza));
        }
        kalemler.footer.height = 2;
        r.subDetails.append(kalemler);
    }
    return r;
}

// Lists the per-account totals from IEFaturaCariSql, with a "Toplamlar :" summary row, under the
// same criteria line as the list.
report::Report IEFaturaCariRaporu(const Db& db, const IEFaturaKriter& k, const ReportMenuEnv& env)
{
    QVariantMap binds;
    const QString sql = IEFaturaCariSql(k, &binds);
    report::ListReportBuilder b(QStringLiteral("CARİLERE GÖRE İ.E.FATURA TUTARLARI"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .name(QStringLiteral("QRIEFatCari"))
        .landscape()
        .subtitle(k.kriter)
        .text(QStringLiteral("BAYI_ADI"), QStringLiteral("Cari Adı"), 60)
        .money(QStringLiteral("NET_TUTAR"), QStringLiteral("KDV'li Tutar"), 22)
        .money(QStringLiteral("IND_TUT_PAR"), QStringLiteral("Parça"), 20)
        .money(QStringLiteral("IND_TUT_ISCI"), QStringLiteral("İşçilik"), 20)
        .money(QStringLiteral("BRUT_TUTAR"), QStringLiteral("İnd.Önce Tutar"), 22)
        .money(QStringLiteral("INDIRIM"), QStringLiteral("Top.İndirim"), 20)
        .money(QStringLiteral("IND_YUZ_PAR"), QStringLiteral("Prç.İnd."), 18)
        .money(QStringLiteral("IND_YUZ_ISCI"), QStringLiteral("İşç.İnd."), 18)
        .number(QStringLiteral("ISFATSAY"), QStringLiteral("İE/Fatura Sayısı"), 22)
        .summary(QStringLiteral("Toplamlar :"));
    return b.build();
}

// Builds the criteria controls in a form layout. The lookup combos are filled straight from the
// database of env.ctx.
TFormIEmriFatSor::TFormIEmriFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent)
    : report::TSorguDlg(sorgu, QStringLiteral("Servis İş Emirleri Fatura Sorgusu"), parent)
{
    setObjectName(QStringLiteral("FormIEmriFatSor"));
    sorgu.GeriDon = QLatin1Char('0');
    auto* form = new QFormLayout(body());
    CariAraligi(this, form, env, QStringLiteral("Edit"), &Edit1, &Edit2);
    TarihAraligi(this, form, &MaskEdFB, &MaskEdFS, "MaskEdFB", "MaskEdFS", QStringLiteral("Araç Giriş Tarihi"));
    TarihAraligi(this, form, &DateEdit1, &DateEdit2, "DateEdit1", "DateEdit2", QStringLiteral("Fat. Tarihi"));
    // Creates a combo named after the given object name and adds it as a labelled row.
    const auto kutu = [&](QComboBox*& cb, const char* name, const QString& caption) {
        cb = new QComboBox(this);
        cb->setObjectName(QString::fromLatin1(name));
        form->addRow(caption, cb);
    };
    // The first item is blank, with an empty string as its data, meaning no choice;
    // IEFaturaKriterOku leaves an empty value out of the criteria text. Without a context only
    // this blank item is added.
    const auto doldur = [&](QComboBox* cb, const QString& sql) {
        cb->addItem(QString(), QString());
        if (!env.ctx)
            return;
        Query q(env.ctx->Database1, sql);
        q.exec();
        while (q.next())
            cb->addItem(q.value(1).toString(), q.value(0).toString());
    };
    kutu(cbIsemriTip, "cbIsemriTip", QStringLiteral("İşemri Tipi"));
    doldur(cbIsemriTip, QStringLiteral("SELECT ISEMRI_TIP, ISEMRI_TIP_ADI FROM ISEMRITIP ORDER BY ISEMRI_TIP"));
    kutu(RadioGroup2, "RadioGroup2", QStringLiteral("Marka"));
    // The index is stored as SorguSecLInt1: 1 keeps chassis numbers with the prefix in
    // IEFaturaKosullari, 2 those without, and 0 adds no condition.
    RadioGroup2->addItems({QStringLiteral("Tümü"), QStringLiteral("Marka"), QStringLiteral("Marka Dışı")});
    kutu(RadioGroup3, "RadioGroup3", QStringLiteral("Fatura Tipi"));
    RadioGroup3->addItem(QStringLiteral("Tümü"));
    // Index 0 "Tümü" adds no condition; indexes 1..4 map to kFatTurAdlari and kFatTurleri at
    // index-1.
    RadioGroup3->addItems(kFatTurAdlari);
    EditPLAKA = new QLineEdit(this);
    EditPLAKA->setObjectName(QStringLiteral("EditPLAKA"));
    form->addRow(QStringLiteral("Plaka"), EditPLAKA);
    EditSASE = new QLineEdit(this);
    EditSASE->setObjectName(QStringLiteral("EditSASE"));
    form->addRow(QStringLiteral("Şase No"), EditSASE);
    CheckBoxReCall = new QCheckBox(QStringLiteral("Ayrıntılarında ReCall Satırı Bulunanlar"), this);
    CheckBoxReCall->setObjectName(QStringLiteral("CheckBoxReCall"));
    form->addRow(CheckBoxReCall);
    kutu(cxDBLookupComboBox1, "cxDBLookupComboBox1", QStringLiteral("Ödeme Tipi"));
    // The same column is selected twice, so shown text and stored data are the same.
    doldur(cxDBLookupComboBox1, QStringLiteral("SELECT DISTINCT ODE_TIP, ODE_TIP FROM ODEPLAN WHERE ODE_TIP IS NOT NULL"
                                               " ORDER BY ODE_TIP"));
    kutu(cxMusTem, "cxMusTem", QStringLiteral("Müş.Temsilcisi"));
    doldur(cxMusTem, QStringLiteral("SELECT ISCI_KOD, ISCI_KOD FROM ISCIUSTA ORDER BY ISCI_KOD"));
}

// Copies every control into its TSorgu field, then reads the criteria back to check them. Returns
// true only when KriterHatasi reports no error, i.e. both date ranges read.
bool TFormIEmriFatSor::readControls(TSorgu& s)
{
    s.SorguSecStr = Edit1->text().trimmed();
    s.str3 = Edit2->text().trimmed();
    s.SorguStrA = TarihMetni(MaskEdFB);
    s.SorguStrB = TarihMetni(MaskEdFS);
    s.SorguStrP = TarihMetni(DateEdit1);
    s.SorguStrQ = TarihMetni(DateEdit2);
    s.str2 = cbIsemriTip->currentData().toString();
    s.SorguSecLInt1 = RadioGroup2->currentIndex();
    s.SorguSecLIntC = RadioGroup3->currentIndex();
    s.SorguStrX = EditPLAKA->text();
    s.SorguStrY = EditSASE->text();
    s.str1 = CheckBoxReCall->isChecked() ? QStringLiteral("R") : QString();
    s.str4 = cxDBLookupComboBox1->currentData().toString();
    s.str5 = cxMusTem->currentData().toString();
    IEFaturaKriter k;
    QString hata;
    // The check runs on a copy with GeriDon set to 'T', so s itself keeps its own GeriDon value.
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(IEFaturaKriterOku(dene, &k, &hata), hata);
}

// Opens the invoice list under criteria k, adds the lines grid below it and the print, search and
// context-menu commands.
TFormIsEmirFatList::TFormIsEmirFatList(const Db& db, const ReportMenuEnv& env, const IEFaturaKriter& k, QWidget* parent)
    : report::TListeForm(db, QStringLiteral("İş Emri Faturaları Listesi"), parent), m_db(db), m_env(env), m_k(k)
{
    setObjectName(QStringLiteral("FormIsEmirFatList"));
    QVariantMap binds;
    // The SQL is built with an empty order; the order is given to the query separately below, so
    // sort entries can replace it.
    report::ListQuery q(QStringList{IEFaturaListeSql(k, {}, &binds)});
    q.conditions({}, binds);
    // Until a sort entry is chosen the list stands in service and work-order order.
    q.orderBy(kAcilisSirasi);
    // -1 means no sort entry is chosen at first, so the list starts in kAcilisSirasi order.
    setQuery(q, IEFaturaSiralamalari(), -1);
    SetSayiAlanlari(*model(), {QStringLiteral("SATIS_NO"), QStringLiteral("TL_KURDEGER"), QStringLiteral("USD_KUR")});
    SetTutarAlanlari(*model(), {QStringLiteral("BRUT_TUTAR_DVZ"), QStringLiteral("GARANTI_TUTAR"),
                                QStringLiteral("INDIRIM_DVZ"), QStringLiteral("IND_TUT_ISCI_DVZ"),
                                QStringLiteral("IND_TUT_PAR_DVZ"), QStringLiteral("IND_YUZ_ISCI"),
                                QStringLiteral("IND_YUZ_ISCI_DVZ"), QStringLiteral("IND_YUZ_PAR"),
                                QStringLiteral("IND_YUZ_PAR_DVZ"), QStringLiteral("KDV_TUTARI"),
                                QStringLiteral("KDV_TUTARI_DVZ"), QStringLiteral("NETTUT_DVZ"),
                                QStringLiteral("TOPLAM_TUTAR_DVZ"), QStringLiteral("TOP_PAR_MALIYET"),
                                QStringLiteral("USD_TUTAR"), QStringLiteral("BRUT_TUTAR"), QStringLiteral("INDIRIM"),
                                QStringLiteral("IND_TUT_ISCI"), QStringLiteral("IND_TUT_PAR"),
                                QStringLiteral("NET_TUTAR"), QStringLiteral("PARCA_KAR_TUT"),
                                QStringLiteral("TOPLAM_TUTAR")});
    // SATIS_NO is handed to setOrderKeys as the list's order key.
    setOrderKeys({QStringLiteral("SATIS_NO")});
    // Captions are given by position and follow the SELECT list of IEFaturaListeSql, 45 in all; a
    // column added there needs a caption at the same place.
    setCaptions({QStringLiteral("İ.E. No"), QStringLiteral("Cari Kod"), QStringLiteral("Cari Adı"),
                 QStringLiteral("Fat. Tarihi"), QStringLiteral("Fatura No"), QStringLiteral("KDV'li Tutar"),
                 QStringLiteral("Parça"), QStringLiteral("İşçilik"), QStringLiteral("Tutar"), QStringLiteral("Top.İndirim"),
                 QStringLiteral("Parça İnd."), QStringLiteral("İşçilik İnd."), QStringLiteral("Plaka"),
                 QStringLiteral("Parça Maliyet"), QStringLiteral("Parça Kar Tut."), QStringLiteral("Brüt Tutar"),
                 QStringLiteral("Garanti Tutarı"), QStringLiteral("KDV Tutarı"), QStringLiteral("Fatura Türü"),
                 QStringLiteral("Fat. İ.E. Tipi"), QStringLiteral("Türü"), QStringLiteral("Müşteri Kodu"),
                 QStringLiteral("Ödeme Tipi"), QStringLiteral("Personel Kodu"), QStringLiteral("Vade Trh."),
                 QStringLiteral("Ödeme Şekli"), QStringLiteral("Sevk Tarihi"), QStringLiteral("Döviz Kodu"),
                 QStringLiteral("Döviz Kuru"), QStringLiteral("USD Kuru"), QStringLiteral("USD Tutar"),
                 QStringLiteral("KDV'li Tutar Dvz."), QStringLiteral("Brüt Tutar Dvz."), QStringLiteral("Parça Dvz."),
                 QStringLiteral("İşçilik Dvz."), QStringLiteral("Parça İnd. Dvz."), QStringLiteral("İşçilik İnd. Dvz."),
                 QStringLiteral("Top.İndirim Dvz."), QStringLiteral("Tutar Dvz."), QStringLiteral("KDV Tutarı Dvz."),
                 QStringLiteral("İ.E. Tipi"), QStringLiteral("Şasi No"), QStringLiteral("Teslim Trh."),
                 QStringLiteral("Araç Giriş Trh."), QStringLiteral("Satış No")});
    // The footer reads sums by index in kAltToplamAlanlari order and pairs each with the caption
    // at the same index. The row count is formatted as money with "#,#".
    setTotalsFooter(kAltToplamAlanlari, [](const BoundQueryModel::Totals& t) {
        QString metin = QStringLiteral("Listedeki Kayıt Sayısı: ") + FormatMoney(double(t.count), QStringLiteral("#,#"));
        for (int i = 0; i < kAltToplamAlanlari.size(); ++i)
            metin += QStringLiteral("    %1 : %2").arg(kAltToplamBasliklari.at(i),
                                                     FormatMoney(t.sums.value(i), MoneyDisplayFormat()));
        return metin;
    });
    // Builds the detailed report with the currency box's current state and the list's current
    // order.
    reportBuilder = [this] { return IEFaturaRaporu(m_db, m_k, true, ChkDoviz->isChecked(), m_env, orderLine()); };
    BitBtn1 = new QPushButton(QStringLiteral(" Liste Dökümü"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("Özet Döküm"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn4 = new QPushButton(QStringLiteral("Carilere Göre Döküm"), this);
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    ChkDoviz = new QCheckBox(QStringLiteral("Dövizli Döküm"), this);
    ChkDoviz->setObjectName(QStringLiteral("ChkDoviz"));
    commandRow()->insertWidget(0, BitBtn1);
    commandRow()->insertWidget(1, BitBtn2);
    commandRow()->insertWidget(2, BitBtn4);
    commandRow()->insertWidget(3, ChkDoviz);
    BtnListe->hide(); // " Liste Dökümü" takes its place
    auto* ara = new QLabel(QStringLiteral("İşEmri No &Ara"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaximumWidth(110);
    ara->setBuddy(Edit1);
    Edit1->installEventFilter(this);
    // Inserted at 0 and 1 after the buttons, so the row reads: search label, search field, the
    // three print buttons, the currency box.
    commandRow()->insertWidget(0, ara);
    commandRow()->insertWidget(1, Edit1);
    connect(Edit1, &QLineEdit::returnPressed, this, Guarded([this] { Edit1Enter(); }));
    // Both actions live on the grid and show through its context menu (ActionsContextMenu).
    ExcelAktar = new QAction(QStringLiteral("Excel' e Aktar"), Grid);
    ExcelAktar->setObjectName(QStringLiteral("ExcelAktar"));
    GorunumuSakla = new QAction(QStringLiteral("Görünümü Sakla"), Grid);
    GorunumuSakla->setObjectName(QStringLiteral("GorunumuSakla"));
    Grid->addAction(ExcelAktar);
    Grid->addAction(GorunumuSakla);
    Grid->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(ExcelAktar, &QAction::triggered, this, Guarded([this] { BtnExcelClick(); }));
    connect(GorunumuSakla, &QAction::triggered, this, Guarded([this] { GorunumuSaklaClick(); }));
    // A stored layout comes back with the list's columns.
    connect(this, &TListeForm::listOpened, this,
            Guarded([this] { RestoreGridLayout(QStringLiteral("GridDesign2"), Grid, RestoreFlags{}); }));
    // The invoice-lines grid: read-only, whole-row selection, filled only by satirlariGoster.
    IsciTab = new QTableView(this);
    IsciTab->setObjectName(QStringLiteral("IsciTab"));
    IsciTab->setEditTriggers(QAbstractItemView::NoEditTriggers);
    IsciTab->setSelectionBehavior(QAbstractItemView::SelectRows);
    IsciTab->verticalHeader()->setDefaultSectionSize(20);
    m_satirlar = new QStandardItemModel(0, int(std::size(kSatirKolonlari)), IsciTab);
    for (int c = 0; c < int(std::size(kSatirKolonlari)); ++c)
        m_satirlar->setHeaderData(c, Qt::Horizontal, QString::fromUtf8(kSatirKolonlari[c].baslik));
    IsciTab->setModel(m_satirlar);
    SiralamaYok(IsciTab, QStringLiteral("the lines of the invoice chosen above"));
    // When the form's layout is a vertical box, the list takes two parts of the height and the
    // lines grid one.
    if (auto* lay = qobject_cast<QVBoxLayout*>(layout())) {
        lay->addWidget(IsciTab, 1);
        lay->setStretchFactor(Grid, 2);
    }
    // The lines follow the current row; a reopened list (another order, the
    // first opening) shows its first invoice's lines.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            Guarded([this] { satirlariGoster(currentRow()); }));
    // An empty list still clears the lines grid, through satirlariGoster(-1).
    connect(this, &TListeForm::listOpened, this, Guarded([this] {
        if (model()->rowCount() > 0)
            setCurrentRow(0);
        else
            satirlariGoster(-1);
    }));
    // Both print buttons go through yazdir; only the detail flag differs.
    connect(BitBtn1, &QPushButton::clicked, this, Guarded([this] { yazdir(true); }));
    connect(BitBtn2, &QPushButton::clicked, this, Guarded([this] { yazdir(false); }));
    connect(BitBtn4, &QPushButton::clicked, this, Guarded([this] { BitBtn4Click(); }));
}

// Because the field clears on every focus-in, a number typed earlier is gone once focus leaves and
// comes back.
bool TFormIsEmirFatList::eventFilter(QObject* o, QEvent* e)
{
    // The search field starts empty whenever it is entered.
    if (o == Edit1 && e->type() == QEvent::FocusIn)
        Edit1->clear();
    return report::TListeForm::eventFilter(o, e);
}

// Finds the first row whose IS_EMRI_NO, trimmed, equals the typed number, and makes it current and
// visible. Returns false for an empty entry, a list without that column, or no match once every
// row is read. For example, with 100 rows read and the match at row 150, reaching r = 100 reads
// more pages until row 150 is loaded.
bool TFormIsEmirFatList::Edit1Enter()
{
    const QString no = Edit1->text().trimmed();
    BoundQueryModel* m = model();
    const int kolon = m->columnOf(QStringLiteral("IS_EMRI_NO"));
    if (no.isEmpty() || kolon < 0)
        return false;
    // Rows not read yet are read page by page until the number is met.
    for (int r = 0;; ++r) {
        // Pages are read only when r passes the loaded rows; the search stops at the first match
        // without reading further.
        while (r >= m->rowCount() && m->canFetchMore())
            m->fetchMore();
        if (r >= m->rowCount())
            return false;
        if (m->data(m->index(r, kolon)).toString().trimmed() == no) {
            setCurrentRow(r, kolon);
            Grid->scrollTo(Grid->currentIndex());
            return true;
        }
    }
}

// Refills the lines grid for a list row. An out-of-range row, or a row with a null SATIS_NO,
// leaves the grid empty.
void TFormIsEmirFatList::satirlariGoster(int row)
{
    // Cleared before anything else, so every early return leaves the grid empty and never shows
    // the lines of an earlier invoice.
    m_satirlar->removeRows(0, m_satirlar->rowCount());
    const QVariant satis = row >= 0 && row < model()->rowCount()
                               ? model()->record(row).value(QStringLiteral("SATIS_NO"))
                               : QVariant();
    if (satis.isNull())
        return;
    // Builds "SIRA, PI_KOD, PI_AD, ..." in kSatirKolonlari order, so q.value(c) below is the value
    // for model column c.
    QString alanlar;
    for (const SatirKolonu& k : kSatirKolonlari)
        alanlar += (alanlar.isEmpty() ? QString() : QStringLiteral(", ")) + QString::fromLatin1(k.alan);
    Query q(m_db, QStringLiteral("SELECT ") + alanlar + QStringLiteral(" FROM SERFATDT WHERE SATIS_NO=:S ORDER BY SIRA"));
    // SATIS_NO is bound as a double.
    q.bind(QStringLiteral("S"), satis.toDouble()).exec();
    while (q.next()) {
        QList<QStandardItem*> r;
        for (int c = 0; c < int(std::size(kSatirKolonlari)); ++c) {
            // Each cell is formatted by its column's bicim; an empty format leaves it as text.
            r << BicimliHucre(q.value(c), kSatirKolonlari[c].bicim);
        }
        m_satirlar->appendRow(r);
    }
}

// Saves under the same "GridDesign2" key that listOpened restores from.
void TFormIsEmirFatList::GorunumuSaklaClick() { SaveGridLayout(QStringLiteral("GridDesign2"), Grid); }

// Builds the detailed or summary report under the list's criteria, current order and currency box.
// It is sent to the output chosen in CmbCikti, and RaporCikti's result is returned.
QString TFormIsEmirFatList::yazdir(bool ayrintili)
{
    report::Report r = IEFaturaRaporu(m_db, m_k, ayrintili, ChkDoviz->isChecked(), m_env, orderLine());
    return report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
}

// The per-account report ignores the list order and the currency box; it is sent to the output
// chosen in CmbCikti.
QString TFormIsEmirFatList::BitBtn4Click()
{
    report::Report r = IEFaturaCariRaporu(m_db, m_k, m_env);
    return report::RaporCikti(m_db, r, r.name, CmbCikti->currentText());
}

// birim is a function-local static, so the same TSorgu lives across calls and is handed to
// RunCriteria each time, together with the dialog factory.
void IsEmriFaturaSorgu(ReportMenuEnv& env, TSorgu& sorgu)
{
    static TSorgu birim;
    report::RunCriteria(birim, sorgu, [&](TSorgu& r) { return new TFormIEmriFatSor(env, r, env.menu); });
}

// Returns null when the criteria do not read. Otherwise it builds the form on env.ctx's Database1,
// with env.menu as parent.
std::unique_ptr<TFormIsEmirFatList> IsEmriFaturaListesi(ReportMenuEnv& env, const TSorgu& sorgu)
{
    IEFaturaKriter k;
    QString hata;
    if (KriterHatasi(IEFaturaKriterOku(sorgu, &k, &hata), hata))
        return {};
    return std::make_unique<TFormIsEmirFatList>(env.ctx->Database1, env, k, env.menu);
}

// Nothing is shown when the criteria fail to read; otherwise the form is run through RunList with
// kFatBos.
void IsEmriFaturaListe(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = IsEmriFaturaListesi(env, sorgu);
    if (f)
        report::RunList(*f, kFatBos);
}

} // namespace tornaly::reports
