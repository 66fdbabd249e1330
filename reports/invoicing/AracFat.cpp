/*
 * Builds the vehicle sale and purchase invoice lists and prints, with one `satis` flag choosing
 * the kind throughout. AracFatKriterOku turns a TSorgu into an AracFatKriter, and AracFatKosullari
 * turns that into filter conditions. AracSatFatSql (ASATIS joined to each chassis's latest AALIS
 * purchase) or AracAlFatSql (AALIS alone) then wraps those conditions in a query. The criteria
 * dialog writes its controls into the TSorgu and accepts only if that record parses.
 * AracFatListesi parses the criteria and builds the list form with its query, sort items, field
 * formats and captions. The form's buttons call AracFatRaporu, which lays out the purchase list,
 * the sale list or the cost report, in local or document currency.
 */
#include "reports/invoicing/AracFat.h"

#include "accounts/cards/brcari2.h"
#include "context/SessionContext.h"
#include "guard/FormGuard.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "reports/criteria/ListeOrtak.h"
#include "reports/criteria/SatisOrtak.h"
#include "sql/TutarAlanlari.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace tornaly::reports {

namespace {
// Turns a UTF-8 literal into a QString, so the Turkish letters in captions and SQL keep their
// characters.
QString ArS(const char* s) { return QString::fromUtf8(s); }
// The account card's letters: a company ("Şirket") is R; S is an insurance company.
const char* const kAracCariGruplari[] = {"K", "R", "F", "B", "D"};

// An amount in the document's currency: the amount over its rate, a
// missing amount as 0 and a missing rate as 1.
QString Dvz(const QString& amount, const QString& rate, const QString& alias)
{
    // For example, amount 1000 at rate 20 gives 50. A rate of 0 or NULL becomes 1, so 1000 stays
    // 1000 instead of dividing by zero.
    return ArS("COALESCE(%1, 0) / COALESCE(NULLIF(%2, 0), 1) AS %3").arg(amount, rate, alias);
}
} // namespace

// Always resets `k` first, so no field from an earlier parse survives. It returns false only when
// a date range fails to parse, and then `hata` holds the message from TarihAraligiOku.
bool AracFatKriterOku(const TSorgu& s, bool satis, AracFatKriter* k, QString* hata)
{
    *k = AracFatKriter();
    // These two are set before the accepted check, so even a criteria record that was never
    // accepted yields the kind and the session's hidden groups.
    k->satis = satis;
    k->gizliGruplar = OturumGizliGruplari();
    // A record that was not accepted counts as success with every other criterion left at its
    // default.
    if (!s.accepted())
        return true;
    k->cari = s.SorguSecStr.str().trimmed();
    k->model = s.SorguStrP.str().trimmed();
    // The account group comes from the sale dialog's combo index; purchases always get 0, which
    // AracFatKosullari treats as no group filter.
    k->cariGrubu = satis ? s.SorguSecLInt1 : 0;
    if (!TarihAraligiOku(s.SorguStrA, s.SorguStrB, &k->fatBas, &k->fatSon, hata) ||
        !TarihAraligiOku(s.SorguStrX, s.SorguStrY, &k->vadeBas, &k->vadeSon, hata))
        return false;
    // Each heading line is added only when its range has an end date, and each ends in a newline
    // so the two stack in the subtitle.
    if (k->fatSon.isValid())
        k->baslik = ArS("Fatura Trh.Aralığı:") + AralikMetni(k->fatBas, k->fatSon) + QLatin1Char('\n');
    if (k->vadeSon.isValid())
        k->baslik += ArS("Vade Trh.Aralığı:") + AralikMetni(k->vadeBas, k->vadeSon) + QLatin1Char('\n');
    return true;
}

// The table prefix follows the kind, so the same conditions fit both SQL builders. Both queries
// also join MODEL as Model and CARI, which the model and group conditions refer to.
Kosullar AracFatKosullari(const AracFatKriter& k)
{
    const QString t = k.satis ? ArS("ASATIS") : ArS("AALIS");
    Kosullar c;
    c.esit(t + ArS(".CARIKOD"), k.cari);
    c.gunler(t + ArS(".FATARIH"), k.fatBas, k.fatSon);
    c.gunler(t + ArS(".VADETRH"), k.vadeBas, k.vadeSon);
    c.esit(ArS("Model.MODEL"), k.model);
    // Indexes 1 to 5 are the combo items after "Tümü" and map onto the five letters. For example,
    // index 2 ("Şirket") gives kAracCariGruplari[1], "R". Index 0 adds no condition.
    if (k.satis && k.cariGrubu >= 1 && k.cariGrubu <= 5)
        c.esit(ArS("CARI.CARI_GRP_KOD"), ArS(kAracCariGruplari[k.cariGrubu - 1]));
    // The session's hidden groups are applied for both kinds, not only for sales.
    c.gizliGruplar(ArS("CARI.CARI_GRP_KOD"), k.gizliGruplar);
    return c;
}

// Gives one row per sale invoice, with the latest purchase of the same chassis alongside for the
// cost and profit columns. The `db` parameter is not read here.
QString AracSatFatSql(const Db&, const AracFatKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = AracFatKosullari(k);
    *binds = c.binds();
    // Subtotal of the sale: gross less discount. For example, BRUTTUT 100000 and INR_YUZD 5000
    // give ARA_TOPLAM 95000. With OTV 80, OTV_NET is 76000.
    const QString ara = ArS("(COALESCE(ASATIS.BRUTTUT, 0) - COALESCE(ASATIS.INR_YUZD, 0))");
    // The purchase's net cost, built the same way. KAR is the sale subtotal less this, so a 95000
    // sale over an 80000 purchase gives 15000.
    const QString alis = ArS("(COALESCE(AALIS.BRUTTUT, 0) - COALESCE(AALIS.INR_YUZD, 0))");
    const QString kur = ArS("ASATIS.IND_KUR");
    // The currency columns divide each side by its own invoice's rate, so KAR_DVZ mixes the sale
    // rate and the purchase rate. SATIS_PERSONEL is the largest staff name on the order's
    // latest-dated rows.
    return ArS("SELECT ASATIS.SATIS_NO, ASATIS.FATARIH, ASATIS.FATIRSNO, ASATIS.CARIKOD, CARI.FIRMA_ADI,"
               " ASATIS.SASE_NO, Model.ARC_MODEL_ADI, ") +
           ara + ArS(" AS ARA_TOPLAM, ") + ara +
           ArS(" * COALESCE(ASATIS.OTV, 0) / 100 AS OTV_NET, ASATIS.OTV_TUTARI, ASATIS.OTV_INDIR, ASATIS.KDVTUT,"
               " ASATIS.NETTUT, ASATIS.BRUTTUT, ASATIS.INR_YUZD, ASATIS.OTV, ASATIS.TIP, ASATIS.YUZDE, ASATIS.MASRAF,"
               " ASATIS.VADETRH, ASATIS.IRS_TRH, ASATIS.IRS_NO, ASATIS.MOTOR_NO, ASATIS.MODEL_KOD, Model.MODEL,"
               " Model.MARKA, ASATIS.AL_FAT_NO, ASATIS.AL_FAT_TRH, AALIS.ALIS_NO, AALIS.FATIRSNO AS ALIS_FAT_NO,"
               " AALIS.FATARIH AS ALIS_TRH, AALIS.BRUTTUT AS ALIS_FYT, AALIS.INR_YUZD AS ALIS_ISK_TUT, ") +
           alis + ArS(" AS ALIS_NET, ") + ara + ArS(" - ") + alis +
           ArS(" AS KAR, Model.MALIYET_FYT_TL, Model.MALIYET_FYT_DOVIZ, ASATIS.IND_DOVIZ, ASATIS.IND_KUR, ") +
           Dvz(ArS("ASATIS.NETTUT"), kur, ArS("NETTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("ASATIS.BRUTTUT"), kur, ArS("BRUTTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("ASATIS.INR_YUZD"), kur, ArS("INR_YUZD_DVZ")) + ArS(", ") + Dvz(ara, kur, ArS("ARA_TOPLAM_DVZ")) +
           ArS(", ") + Dvz(ArS("ASATIS.OTV_TUTARI"), kur, ArS("OTV_TUTAR_DVZ")) + ArS(", ") +
           Dvz(ArS("ASATIS.KDVTUT"), kur, ArS("KDVTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("AALIS.BRUTTUT"), ArS("AALIS.IND_KUR"), ArS("ALIS_FYT_DOVIZ")) + ArS(", ") +
           Dvz(ArS("AALIS.INR_YUZD"), ArS("AALIS.IND_KUR"), ArS("ALIS_ISK_TUT_DVZ")) + ArS(", ") +
           Dvz(alis, ArS("AALIS.IND_KUR"), ArS("ALIS_NET_DVZ")) + ArS(", ") + ara +
           ArS(" / COALESCE(NULLIF(ASATIS.IND_KUR, 0), 1) - ") + alis +
           ArS(" / COALESCE(NULLIF(AALIS.IND_KUR, 0), 1) AS KAR_DVZ") +
           ArS(", (SELECT MAX(I.ISCI_ADI) FROM ARCALSIP P INNER JOIN ISCIUSTA I ON (I.ISCI_KOD=P.SATIS_PER)"
               " WHERE P.SIP_NO=ASATIS.SIP_NO AND P.SIP_TARIH=(SELECT MAX(P2.SIP_TARIH) FROM ARCALSIP P2"
               " WHERE P2.SIP_NO=ASATIS.SIP_NO)) AS SATIS_PERSONEL"
               " FROM ASATIS LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=ASATIS.CARIKOD)"
               " LEFT OUTER JOIN MODEL Model ON (Model.ARC_MODEL_KODU=ASATIS.MODEL_KOD)"
               // One purchase per sale: the chassis's latest purchase invoice; a
               // chassis never bought on an invoice has no cost, and its sale is left out.
               " INNER JOIN AALIS ON (AALIS.ALIS_NO=(SELECT MAX(A2.ALIS_NO) FROM AALIS A2"
               " WHERE A2.SASE_NO=ASATIS.SASE_NO))"
               " WHERE ASATIS.SATIS_NO IS NOT NULL") +
           c.sql() + QLatin1Char(' ') + order;
}

// Gives one row per purchase invoice, with colour and OTPA taken as the largest portfolio values
// for the chassis. Accessories are joined into one string.
QString AracAlFatSql(const Db& db, const AracFatKriter& k, const QString& order, QVariantMap* binds)
{
    const Kosullar c = AracFatKosullari(k);
    *binds = c.binds();
    const QString kur = ArS("AALIS.IND_KUR");
    // PostgreSQL aggregates with STRING_AGG ordered by code; other backends use GROUP_CONCAT
    // without an order. Each code carries its own ", " prefix with an empty separator, so codes A1
    // and B2 give ", A1, B2".
    const QString aks = db.backend() == Backend::PostgreSQL
                            ? ArS("(SELECT STRING_AGG(', ' || X.AKS_KOD, '' ORDER BY X.AKS_KOD) FROM ARCAKS X"
                                  " WHERE X.SASE_NO=AALIS.SASE_NO)")
                            : ArS("(SELECT GROUP_CONCAT(', ' || X.AKS_KOD, '') FROM ARCAKS X"
                                  " WHERE X.SASE_NO=AALIS.SASE_NO)");
    return ArS("SELECT AALIS.ALIS_NO, AALIS.FATIRSNO, AALIS.FATARIH, AALIS.SASE_NO, AALIS.MODEL_KOD,"
               " Model.ARC_MODEL_ADI, AALIS.MOTOR_NO, AALIS.BRUTTUT, AALIS.KDVTUT,"
               " COALESCE(AALIS.NETTUT, 0) - COALESCE(AALIS.KDVTUT, 0) AS NET_TUTAR, AALIS.NETTUT, AALIS.CARIKOD,"
               " CARI.FIRMA_ADI, AALIS.TIP, AALIS.VADETRH, AALIS.YUZDE, AALIS.INR_YUZD, AALIS.MASRAF AS KDV,"
               " AALIS.IRS_NO, AALIS.IRS_TRH, AALIS.SEVK_TRH, Model.MARKA, Model.MODEL,"
               // The portfolio may hold a chassis more than once: one value each.
               " (SELECT MAX(R.ARC_RENK_ADI) FROM ARCPRTFY P INNER JOIN RENK R ON (R.ARC_RENK_KODU=P.RENK_KOD)"
               " WHERE P.SASE_NO=AALIS.SASE_NO) AS ARC_RENK_ADI,"
               " (SELECT MAX(P.OTPA) FROM ARCPRTFY P WHERE P.SASE_NO=AALIS.SASE_NO) AS OTPA, ") +
           Dvz(ArS("AALIS.BRUTTUT"), kur, ArS("BRUTTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("AALIS.KDVTUT"), kur, ArS("KDVTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("AALIS.NETTUT"), kur, ArS("NETTUT_DVZ")) + ArS(", ") +
           Dvz(ArS("(COALESCE(AALIS.NETTUT, 0) - COALESCE(AALIS.KDVTUT, 0))"), kur, ArS("NET_TUTAR_DVZ")) +
           ArS(", ") + aks +
           ArS(" AS AKSESUARLAR FROM AALIS LEFT OUTER JOIN MODEL Model ON (Model.ARC_MODEL_KODU=AALIS.MODEL_KOD)"
               " LEFT OUTER JOIN CARI ON (CARI.CARI_KOD=AALIS.CARIKOD)"
               " WHERE AALIS.ALIS_NO IS NOT NULL") +
           c.sql() + QLatin1Char(' ') + order;
}

// The default order when no sort item is chosen: by invoice number.
QString AracFatNoSirasi(bool satis)
{
    return satis ? ArS("ORDER BY ASATIS.SATIS_NO") : ArS("ORDER BY AALIS.ALIS_NO");
}

// Each item is a caption and a full ORDER BY line. Most add the invoice number as a tiebreaker,
// e.g. "ORDER BY AALIS.CARIKOD,AALIS.ALIS_NO". The two date items sort date and number both
// descending. Names collate with TURKCE.
QList<QPair<QString, QString>> AracFatSiralamalari(bool satis)
{
    const QString t = satis ? ArS("ASATIS") : ArS("AALIS");
    const QString n = satis ? ArS("SATIS_NO") : ArS("ALIS_NO");
    const QString k = ArS(",%1.%2").arg(t, n);
    return {{ArS("Cari Kodu"), ArS("ORDER BY %1.CARIKOD").arg(t) + k},
            {ArS("Firma Adı"), ArS("ORDER BY CARI.FIRMA_ADI COLLATE TURKCE") + k},
            {ArS("Vade Tarihi"), ArS("ORDER BY %1.VADETRH DESC,%1.%2 DESC").arg(t, n)},
            {ArS("Fatura Tarihi"), ArS("ORDER BY %1.FATARIH DESC,%1.%2 DESC").arg(t, n)},
            {satis ? ArS("Şasi No") : ArS("Şase"), ArS("ORDER BY %1.SASE_NO").arg(t) + k},
            {ArS("Model"), ArS("ORDER BY Model.MODEL COLLATE TURKCE,%1.MODEL_KOD").arg(t) + k}};
}

// Purchases always get the purchase list, whatever `tur` says. For sales, `tur` picks the cost
// report or the sale list. An empty `sira` falls back to number order.
report::Report AracFatRaporu(const Db& db, const AracFatKriter& k, AracFatDokum tur, bool dovizli,
                             const ReportMenuEnv& env, const QString& sira)
{
    QVariantMap binds;
    const QString order = sira.isEmpty() ? AracFatNoSirasi(k.satis) : sira;
    // Picks the local or document-currency alias for a money column. Columns passed without it,
    // such as OTV_NET and OTV_INDIR, stay local in both modes.
    const auto d = [dovizli](const char* local, const char* dvz) { return ArS(dovizli ? dvz : local); };
    if (!k.satis) {
        report::ListReportBuilder b(dovizli ? ArS("DÖVİZLİ ARAÇ ALIŞ FATURALARI LİSTESİ")
                                            : ArS("ARAÇ ALIŞ FATURALARI LİSTESİ"));
        FirmaBasligi(env, b);
        b.source(report::QuerySource(db, AracAlFatSql(db, k, order, &binds), binds))
            .landscape()
            .subtitle(k.baslik)
            .number(ArS("ALIS_NO"), ArS("No"), 14)
            .text(ArS("FATIRSNO"), ArS("Fatura No"), 22)
            .date(ArS("FATARIH"), ArS("Fatura Trh"))
            .text(ArS("SASE_NO"), ArS("Şasi No"), 36)
            .text(ArS("MODEL_KOD"), ArS("Tip Kodu"), 22)
            .text(ArS("ARC_MODEL_ADI"), ArS("Tip Adı"), 50)
            .text(ArS("MOTOR_NO"), ArS("Motor"), 26)
            .money(d("BRUTTUT", "BRUTTUT_DVZ"), ArS("Tutar"), 24, false)
            .money(d("KDVTUT", "KDVTUT_DVZ"), ArS("KDV Tut"), 24)
            .closingCaption(ArS("KDV Toplamı"))
            .money(d("NET_TUTAR", "NET_TUTAR_DVZ"), ArS("Net Tutar"), 26)
            .closingCaption(ArS("Net Tutar"))
            .money(d("NETTUT", "NETTUT_DVZ"), ArS("Toplam"), 26)
            .closingCaption(ArS("Toplam"))
            .summaryCount(ArS("Fatura Sayısı"));
        return b.build();
    }
    const QString sql = AracSatFatSql(db, k, order, &binds);
    // The cost report's subtitle shows only the invoice date range, not the due date range held in
    // k.baslik.
    if (tur == AracFatDokum::Maliyet) {
        report::ListReportBuilder b(ArS("ARAÇ MALİYET RAPORU"));
        FirmaBasligi(env, b);
        b.source(report::QuerySource(db, sql, binds))
            .landscape()
            .subtitle(ArS("Tarih Aralığı: ") + AralikMetni(k.fatBas, k.fatSon))
            .computed(ArS("SIRA"), ArS("No"), 8, &SiraNo, ArS("#"), Qt::AlignRight)
            .number(ArS("SATIS_NO"), ArS("Sat.No"), 14)
            .text(ArS("FATIRSNO"), ArS("Sat.Fat.No"), 20)
            .date(ArS("FATARIH"), ArS("Sat.Fat.Trh."))
            .text(ArS("ARC_MODEL_ADI"), ArS("Model - Tip"), 34)
            .text(ArS("SASE_NO"), ArS("Şase No"), 30)
            .number(ArS("ALIS_NO"), ArS("Alış No"), 14)
            .text(ArS("ALIS_FAT_NO"), ArS("Al.Fat.No"), 20)
            .date(ArS("ALIS_TRH"), ArS("Alış Trh."))
            .money(d("ARA_TOPLAM", "ARA_TOPLAM_DVZ"), ArS("Satış Fiyatı"), 26)
            .closingCaption(ArS("Satışlar Toplamı"))
            .money(d("ALIS_NET", "ALIS_NET_DVZ"), ArS("Alış Fiyatı"), 26)
            .closingCaption(ArS("Alışlar Toplamı"))
            .money(d("KAR", "KAR_DVZ"), ArS("Kar"), 26)
            .closingCaption(ArS("Kar Toplamı"))
            .money(d("MALIYET_FYT_TL", "MALIYET_FYT_DOVIZ"), ArS("Model Mal.Dvz"), 24, false)
            .summaryCount(ArS("Araç Sayısı"));
        return b.build();
    }
    report::ListReportBuilder b(ArS("ARAÇ SATIŞ FATURALARI LİSTESİ"));
    FirmaBasligi(env, b);
    b.source(report::QuerySource(db, sql, binds))
        .landscape()
        .subtitle(k.baslik)
        .number(ArS("SATIS_NO"), ArS("No"), 14)
        .date(ArS("FATARIH"), ArS("Fatura Trh"))
        .text(ArS("FATIRSNO"), ArS("Fatura No"), 20)
        .text(ArS("CARIKOD"), ArS("Cari Kod"), 18)
        .text(ArS("FIRMA_ADI"), ArS("Cari Ad"), 36)
        .text(ArS("SASE_NO"), ArS("Şasi No"), 30)
        .text(ArS("ARC_MODEL_ADI"), ArS("Tip Adı"), 34)
        .money(d("ARA_TOPLAM", "ARA_TOPLAM_DVZ"), ArS("Ara Toplam"), 22)
        .closingCaption(ArS("Ara Toplam"))
        .money(ArS("OTV_NET"), ArS("ÖTV Net Tut."), 22)
        .closingCaption(ArS("ÖTV Net."))
        .money(d("OTV_TUTARI", "OTV_TUTAR_DVZ"), ArS("ÖTV Tutarı"), 22)
        .closingCaption(ArS("ÖTV Tutarı"))
        .money(ArS("OTV_INDIR"), ArS("ÖTV İndirimi"), 20)
        .closingCaption(ArS("ÖTV İndirimi"))
        .money(d("KDVTUT", "KDVTUT_DVZ"), ArS("KDV Tutarı"), 22)
        .closingCaption(ArS("KDV Tutarı"))
        .money(d("NETTUT", "NETTUT_DVZ"), ArS("Araç Bedel"), 24)
        .closingCaption(ArS("Net Toplam"))
        .summaryCount(ArS("Fatura Sayısı"));
    // The report is built first so its summary height is known; the extra totals are placed below
    // whatever the builder put there.
    report::Report r = b.build();
    // The gross amounts and the discounts the subtotals come from, summed
    // under the closing line in local currency.
    const double y = r.summary.height;
    const struct {
        const char *ad, *alan, *baslik;
        double x;
    } toplamlar[] = {{"BrutToplam", "BRUTTUT", "Brut Toplam", 0}, {"Iskonto", "INR_YUZD", "İskonto", 70}};
    for (const auto& t : toplamlar) {
        report::Aggregate a;
        a.name = ArS(t.ad);
        a.field = ArS(t.alan);
        // Each aggregate is named so the summary expression can fetch its total by that name
        // through c.total.
        r.aggregates.append(a);
        r.summary.add(report::Bold(report::Label(t.x, y, 26, 5, ArS(t.baslik) + ArS(" :"))));
        // The name is copied so the lambda holds its own value after the loop ends.
        const QString ad = a.name;
        r.summary.add(report::Named(
            report::Expr(t.x + 27, y, 36, 5, [ad](const report::RenderContext& c) { return QVariant(c.total(ad)); },
                         MoneyDisplayFormat(), Qt::AlignRight | Qt::AlignVCenter),
            ad));
    }
    r.summary.height = y + 6;
    return r;
}

// One dialog serves both kinds; `satis` picks the title and object name. The account group combo
// is created for both kinds but shown only for sales.
TFormAracSatFatSor::TFormAracSatFatSor(const ReportMenuEnv& env, TSorgu& sorgu, QWidget* parent, bool satis)
    : report::TSorguDlg(sorgu, satis ? ArS("Araç Satış Faturaları Sorgusu") : ArS("Araç Alış Faturaları Sorgusu"),
                        parent),
      m_satis(satis)
{
    setObjectName(satis ? ArS("FormAracSatFatSor") : ArS("FormAracAlFatSor"));
    LISTEBtn->setText(ArS("&Hepsi"));
    auto* form = new QFormLayout(body());
    auto* row = new QHBoxLayout;
    EditCari = new QLineEdit(this);
    EditCari->setObjectName(ArS("EditCari"));
    auto* sec = new QPushButton(ArS("Cari Seç"), this);
    sec->setObjectName(ArS("BtnCariSec"));
    row->addWidget(EditCari);
    row->addWidget(sec);
    form->addRow(ArS("Cari Kod"), row);
    SessionContext* ctx = env.ctx;
    // Guarded wraps the click. An empty code from the account picker leaves the field as it was,
    // so cancelling keeps the typed text.
    connect(sec, &QPushButton::clicked, this, Guarded([this, ctx] {
                const QString kod = accounts::CariSec2(*ctx, 1, this);
                if (!kod.isEmpty())
                    EditCari->setText(kod);
            }));
    TarihAraligi(this, form, &EditFatTrh1, &EditFatTrh2, "EditFatTrh1", "EditFatTrh2", ArS("Fatura Tarihi"));
    TarihAraligi(this, form, &EditVade1, &EditVade2, "EditVade1", "EditVade2", ArS("Vade Tarihi"));
    // The combo's item data is the model code, which readControls stores in SorguStrP.
    LCModel = KodKutusu(this, ArS("LCModel"), env.ctx->Database1,
                        ArS("SELECT MODEL_KOD, MODEL_AD FROM MODELKOD ORDER BY MODEL_KOD"));
    form->addRow(ArS("Model"), LCModel);
    RGCariGrubu = new QComboBox(this);
    RGCariGrubu->setObjectName(ArS("RGCariGrubu"));
    RGCariGrubu->addItems({ArS("Tümü"), ArS("Kullanıcı"), ArS("Şirket"), ArS("Filo"), ArS("Bayi"), ArS("Distribütör")});
    if (satis)
        form->addRow(ArS("Cari Grubu"), RGCariGrubu);
    else
        RGCariGrubu->hide();
}

// Copies every control into `s` in the fields AracFatKriterOku reads. The dialog accepts only when
// KriterHatasi finds no error in parsing those values.
bool TFormAracSatFatSor::readControls(TSorgu& s)
{
    s.SorguSecStr = EditCari->text().trimmed();
    s.SorguStrA = TarihMetni(EditFatTrh1);
    s.SorguStrB = TarihMetni(EditFatTrh2);
    s.SorguStrX = TarihMetni(EditVade1);
    s.SorguStrY = TarihMetni(EditVade2);
    s.SorguStrP = LCModel->currentData().toString();
    // Purchases store 0 here, so the hidden combo has no effect on the criteria.
    s.SorguSecLInt1 = m_satis ? RGCariGrubu->currentIndex() : 0;
    AracFatKriter k;
    QString hata;
    // The trial parse runs on a copy with GeriDon set to 'T', so only the copy's GeriDon is
    // changed and `s` keeps its own.
    TSorgu dene = s;
    dene.GeriDon = QLatin1Char('T');
    return !KriterHatasi(AracFatKriterOku(dene, m_satis, &k, &hata), hata);
}

// The same list form serves purchases, which is why the kind comes from `k.satis` rather than the
// class.
TFormAracSatFatLis::TFormAracSatFatLis(const Db& db, const AracFatKriter& k, const ReportMenuEnv& env,
                                       QWidget* parent)
    : report::TListeForm(db, k.satis ? ArS("Araç Satış Faturaları Listesi") : ArS("Araç Alış Faturaları Listesi"),
                         parent)
{
    setObjectName(k.satis ? ArS("FormAracSatFatLis") : ArS("FormAracAlFatLis"));
    BtnExcel->setText(k.satis ? ArS("Excele Aktar") : ArS("Excel"));
    CbDovizli = new QCheckBox(ArS("Dövizli Döküm"), this);
    CbDovizli->setObjectName(ArS("CbDovizli"));
    useSortBox();
    showSortHeading(QString());
    commandRow()->addWidget(CbDovizli);
    ReportMenuEnv e = env;
    // The builders capture the database, criteria and environment by value. They read the currency
    // box and the current sort line only when a print is asked for, so both reflect the user's
    // latest choice.
    reportBuilder = [this, db, k, e] {
        return AracFatRaporu(db, k, AracFatDokum::Liste, CbDovizli->isChecked(), e, orderLine());
    };
    m_vt = db;
    // Only the sale list gets the cost report button, placed right after the list button. For
    // purchases m_maliyet stays empty.
    if (k.satis) {
        BtnMaliyet = new QPushButton(ArS("Maliyet Raporu"), this);
        BtnMaliyet->setObjectName(ArS("BtnMaliyet"));
        commandRow()->insertWidget(commandRow()->indexOf(BtnListe) + 1, BtnMaliyet);
        m_maliyet = [this, db, k, e] {
            return AracFatRaporu(db, k, AracFatDokum::Maliyet, CbDovizli->isChecked(), e, orderLine());
        };
        connect(BtnMaliyet, &QPushButton::clicked, this, Guarded(this, &TFormAracSatFatLis::BtnMaliyetClick));
    }
}

QString TFormAracSatFatLis::BtnMaliyetClick()
{
    // With no cost builder set, as for purchases, this does nothing and returns an empty string.
    return m_maliyet ? report::ReportOutputAhead(this, m_vt, m_maliyet(), pageSetupKey, CmbCikti->currentText())
                     : QString();
}

namespace {
void AracFatSorgulaOrtak(ReportMenuEnv& env, TSorgu& sorgu, bool satis)
{
    // Function-local statics that last for the program, one per kind, so the sale and purchase
    // dialogs never share this state.
    static TSorgu satisBirim, alisBirim;
    report::RunCriteria(satis ? satisBirim : alisBirim, sorgu, [&](TSorgu& r) -> report::TSorguDlg* {
        if (satis)
            return new TFormAracSatFatSor(env, r, env.menu);
        return new TFormAracAlFatSor(env, r, env.menu);
    });
}
} // namespace

// Returns null when the criteria fail to parse, and the Listele callers then show nothing.
// Otherwise it builds the form for the kind and fills in its query and field formats.
std::unique_ptr<TFormAracSatFatLis> AracFatListesi(ReportMenuEnv& env, const TSorgu& sorgu, bool satis)
{
    AracFatKriter k;
    QString hata;
    if (KriterHatasi(AracFatKriterOku(sorgu, satis, &k, &hata), hata))
        return {};
    const Db db = env.ctx->Database1;
    std::unique_ptr<TFormAracSatFatLis> f;
    if (satis)
        f = std::make_unique<TFormAracSatFatLis>(db, k, env, env.menu);
    else
        f = std::make_unique<TFormAracAlFatLis>(db, k, env, env.menu);
    QVariantMap binds;
    // The SQL is built with an empty order so the query's own orderBy decides the order.
    report::ListQuery q(QStringList{satis ? AracSatFatSql(db, k, {}, &binds) : AracAlFatSql(db, k, {}, &binds)});
    q.conditions({}, binds);
    // Opens in number order, which no item of the sort box names.
    q.orderBy(AracFatNoSirasi(satis));
    // The sort box gets the items of AracFatSiralamalari, and -1 leaves none of them selected.
    f->setQuery(q, AracFatSiralamalari(satis), -1);
    // Money fields of both queries in one list; names a query does not return appear in this list
    // too.
    QStringList tutarlar{QStringLiteral("ALIS_ISK_TUT_DVZ"), QStringLiteral("BRUTTUT"), QStringLiteral("BRUTTUT_DVZ"), QStringLiteral("KDVTUT"), QStringLiteral("KDVTUT_DVZ"), QStringLiteral("MALIYET_FYT_DOVIZ"), QStringLiteral("NETTUT"), QStringLiteral("NETTUT_DVZ"), QStringLiteral("NET_TUTAR"), QStringLiteral("NET_TUTAR_DVZ"), QStringLiteral("OTV_TUTARI"), QStringLiteral("OTV_TUTAR_DVZ"), QStringLiteral("INR_YUZD"), QStringLiteral("MASRAF")};
    if (!satis) // the purchase's expense, shown as "KDV"
        tutarlar << QStringLiteral("KDV");
    tutarlar << QStringList{QStringLiteral("ALIS_FYT"), QStringLiteral("ALIS_FYT_DOVIZ"),
                            QStringLiteral("ALIS_ISK_TUT"), QStringLiteral("ALIS_NET"), QStringLiteral("ALIS_NET_DVZ"),
                            QStringLiteral("ARA_TOPLAM"), QStringLiteral("ARA_TOPLAM_DVZ"),
                            QStringLiteral("INR_YUZD_DVZ"), QStringLiteral("KAR"), QStringLiteral("KAR_DVZ"),
                            QStringLiteral("MALIYET_FYT_TL"), QStringLiteral("OTV_INDIR"), QStringLiteral("OTV_NET")};
    SetTutarAlanlari(*f->model(), tutarlar);
    SetSayiBicimleri(*f->model(), {{QStringLiteral("IND_KUR"), QStringLiteral(",0.00")}});
    SetSayiAlanlari(*f->model(), {QStringLiteral("ALIS_NO"), QStringLiteral("OTV"), QStringLiteral("SATIS_NO"),
                                  QStringLiteral("YUZDE")});
    // The invoice number is the order key for the kind.
    f->setOrderKeys({satis ? ArS("SATIS_NO") : ArS("ALIS_NO")});
    // Captions follow the columns of the sale SELECT in order, ending with the staff name.
    if (satis)
        f->setCaptions({ArS("No"), ArS("Fatura Trh"), ArS("Fatura No"), ArS("Cari Kod"), ArS("Cari Ad"), ArS("Şasi No"),
                        ArS("Tip Adı"), ArS("Ara Toplam"), ArS("ÖTV Net Tut."), ArS("ÖTV Tutarı"), ArS("ÖTV İndirimi"),
                        ArS("KDV Tutarı"), ArS("Araç Bedel"), ArS("Brüt Tutar"), ArS("İndirim Tutarı"), ArS("ÖTV %"),
                        ArS("Tip"), ArS("Yüzde"), ArS("Masraf"), ArS("Vade Trh"), ArS("İrsaliye Trh"),
                        ArS("İrsaliye No"), ArS("Motor No"), ArS("Tip Kodu"), ArS("Model"), ArS("Marka"),
                        ArS("Al.Fat.No"), ArS("Al.Fat.Trh"), ArS("Alış No"), ArS("Alış Fat.No"), ArS("Alış Trh."),
                        ArS("Alış Fiyatı"), ArS("Alış İndirimi"), ArS("Alış Net"), ArS("Kar"),
                        ArS("Model Mal. TL"), ArS("Model Mal. Dvz"), ArS("Döviz"), ArS("Kur"),
                        ArS("Araç Bedel Dvz"), ArS("Brüt Tutar Dvz"), ArS("İndirim Dvz"), ArS("Ara Toplam Dvz"),
                        ArS("ÖTV Tutarı Dvz"), ArS("KDV Tutarı Dvz"), ArS("Alış Fiyatı Dvz"),
                        ArS("Alış İndirimi Dvz"), ArS("Alış Net Dvz"), ArS("Kar Dvz"), ArS("Satış Personeli")});
    else {
        // Captions follow the purchase SELECT's first 29 columns in order; the last column,
        // AKSESUARLAR, is captioned by name below.
        f->setCaptions({ArS("No"), ArS("Fatura No"), ArS("Fatura Trh"), ArS("Şasi No"), ArS("Tip Kodu"), ArS("Tip Adı"),
                        ArS("Motor"), ArS("Tutar"), ArS("KDV Tut"), ArS("Net Tutar"), ArS("Toplam"), ArS("Cari Kod"),
                        ArS("Cari Ad"), ArS("Tip"), ArS("Vade Trh"), ArS("Yüzde"), ArS("İndirim Tutarı"),
                        ArS("Masraf"), ArS("İrsaliye No"), ArS("İrsaliye Trh"), ArS("Sevk Trh"), ArS("Marka"),
                        ArS("Model"), ArS("Renk"), ArS("Otpa No"), ArS("Tutar Dvz"), ArS("KDV Tut Dvz"),
                        ArS("Toplam Dvz"), ArS("Net Tutar Dvz")});
        f->model()->setFieldCaption(ArS("AKSESUARLAR"), ArS("Aksesuarlar"));
    }
    // The net total's caption matches the closing caption each report uses for NETTUT: "Net
    // Toplam" for sales, "Toplam" for purchases.
    ToplamSatiri(*f, ArS("Fatura Sayısı"),
                 {{ArS("NETTUT"), satis ? ArS("Net Toplam") : ArS("Toplam")}, {ArS("KDVTUT"), ArS("KDV Toplamı")}});
    return f;
}

// Entry points for the two kinds; each only fixes the `satis` flag.
void AracSatFatSorgula(ReportMenuEnv& env, TSorgu& sorgu) { AracFatSorgulaOrtak(env, sorgu, true); }
void AracAlFatSorgula(ReportMenuEnv& env, TSorgu& sorgu) { AracFatSorgulaOrtak(env, sorgu, false); }

// Runs the sale list only when its criteria parsed, with this message for an empty result.
void AracSatFatListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = AracFatListesi(env, sorgu, true);
    if (f)
        report::RunList(*f, ArS("Verilen Sınırlara Dahil Satış Faturası Bilgisi Yok"));
}

// Runs the purchase list the same way, with its own empty-result message.
void AracAlFatListele(ReportMenuEnv& env, const TSorgu& sorgu)
{
    auto f = AracFatListesi(env, sorgu, false);
    if (f)
        report::RunList(*f, ArS("Verilen Sınırlara Dahil Alış Faturası Bilgisi Yok"));
}

} // namespace tornaly::reports
