/*
 * Builds the expertise list query from its filters and the printed forms of one expertise file. A
 * master query joins EXPER with its work order, account, model and brand. Parts and labour
 * sub-lists are fetched for the master's IS_EMRI_NO, and a totals source adds six computed rows.
 * ExpertFormRaporu feeds ExpertVeriHatlari's pipelines to the stored "Ekspertiz" template and
 * offers ExpertTasarimDuzeni as its design. ExpertBandFormu lays out the letter-size expertise or
 * pre-expertise form in code, and ExpertParcaListesi prints the parts as a plain list.
 */
#include "aftersales/expertise/ExpertListe.h"
#include "util/GunSiniri.h"
#include "util/Utf8.h"

#include "aftersales/expertise/Expert.h"
#include "guard/IslemReddi.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"
#include "sql/SqlHelpers.h"

#include <QLocale>
#include <QTime>

namespace tornaly::aftersales {

namespace {

using namespace tornaly::report;

using text::S;

// Parses a typed kilometre bound with the Turkish locale, so a comma is the decimal mark ("1250,5"
// gives 1250.5). Blank text gives a null QVariant, meaning no bound. Text that does not parse
// throws IslemReddi, so no list query is built on a bad number.
QVariant kmSayisi(const QString& yazilan)
{
    const QString t = yazilan.trimmed();
    if (t.isEmpty())
        return {};
    bool ok = false;
    const double v = QLocale(QLocale::Turkish).toDouble(t, &ok);
    if (!ok)
        throw IslemReddi(S("Hasar KM bir sayı olmalıdır: ") + t, MsgIcon::Warning);
    return v;
}

// The largest IS_EMRI_NO in EXPER, as text; used as the file to print when no key is given.
QString sonDosya(const Db& db)
{
    return SqlLookup(db, S("SELECT MAX(IS_EMRI_NO) FROM EXPER")).toString();
}

// One row per file, bound by :IE. The LEFT JOINs keep a file whose work order, account, model or
// brand row is gone; those columns are then null.
const char* const kMasterSql =
    "SELECT E.IS_EMRI_NO, C.FIRMA_ADI, C.TEL1, C.TEL3, I.SASI_NO, E.MOTOR_NO, E.PLAKA_NO, MR.URETICI, M.ARC_MODEL_ADI, "
    "E.SIG_DOSYA_NO, E.HASAR_TRH, E.EXP_AD_SOYAD, E.EXP_TEL, E.EXP_FAX, E.SIGORTA_ADI, E.SIGORTA_TEL, E.SIGORTA_FAX, "
    "E.SIG_POLICE_NO, E.SIG_BAS_TRH, E.SIG_BIT_TRH, E.KM, E.GRKITAPNO, E.KAMPANYA, E.GARANTI_BAS, E.KAZARAP, "
    "E.ALKOLRAP, E.EHLIYET, E.RUHSAT, E.POLICE, E.RESIM, E.DIGER, E.NOTLAR, E.NOTLAR2, E.T_YP_TUT, E.T_ISCILIK_TUT, "
    "E.T_HASAR_KDVLI, E.HASAR_TUT, E.PAR_ISK_TUT, E.ISC_ISK_TUT "
    "FROM EXPER E LEFT JOIN ISEMRI I ON I.IS_EMRI_NO = E.IS_EMRI_NO "
    "LEFT JOIN CARI C ON C.CARI_KOD = I.CARI_KOD "
    "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = I.ARAC_TIP "
    "LEFT JOIN MARKALAR MR ON MR.MARKA_KOD = M.MARKA WHERE E.IS_EMRI_NO = :IE";

// The band forms print the file's own customer (SERVIS_KODU), which the
// file form shows, not the work order's account, which may have changed since.
const QString& bandFormuSql()
{
    // Built once, on the first call. If the join text in kMasterSql ever changes, replace() finds
    // nothing and the band forms silently print the work order's account instead.
    static const QString sql = [] {
        QString t = S(kMasterSql);
        t.replace(S("LEFT JOIN CARI C ON C.CARI_KOD = I.CARI_KOD"), S("LEFT JOIN CARI C ON C.CARI_KOD = E.SERVIS_KODU"));
        return t;
    }();
    return sql;
}

// Parts in row order, bound by :IS_EMRI_NO from the master record. RAF_YERI is the largest shelf
// place among the main-warehouse ('1') stock rows of any stock card with the part's code; MAX
// keeps it to one value when several cards share a code.
const char* const kParcaSql =
    "SELECT P.SIRANO, P.PARCA_NO, P.YP_AD, P.ADET, P.BRFIYAT, P.ISK_ORAN, P.TOPLAM, P.KDV, P.TEMIN, "
    "(SELECT MAX(K.RAF_YERI) FROM STOKMIK K JOIN STOK T ON T.STOK_NO = K.STOK_NO "
    " WHERE T.STOK_KOD_NO = P.PARCA_NO AND K.DEPO_KOD = '1') AS RAF_YERI "
    "FROM EXPERPAR P WHERE P.IS_EMRI_NO = :IS_EMRI_NO ORDER BY P.SIRANO";

// Labour rows come ordered by code, since the select carries no row number.
const char* const kIscilikSql =
    "SELECT ISCILIK_KOD, ISCILIK_AD, SURE, BRFIYAT, ISK_ORAN, TOPLAM FROM EXPERISC WHERE IS_EMRI_NO = :IS_EMRI_NO "
    "ORDER BY ISCILIK_KOD";

// The six total rows of "_Toplam", in their order.
QVector<QVector<QVariant>> toplamSatirlari(const Db& db, const QString& ie)
{
    // Parts and labour amounts and discounts are recomputed here as quantity (or time) × price,
    // before discount. For example, 2 × 100 at 10 % adds 200 to T and 20 to I. KDV and TOPLAM
    // instead come from the file's stored columns.
    const QVariantMap b{{S("IE"), ie}};
    Query p(db, S("SELECT SUM(COALESCE(ADET, 0) * COALESCE(BRFIYAT, 0)) AS T, "
                  "SUM(COALESCE(ADET, 0) * COALESCE(BRFIYAT, 0) * COALESCE(ISK_ORAN, 0) / 100) AS I "
                  "FROM EXPERPAR WHERE IS_EMRI_NO = :IE"));
    p.bindAll(b).exec();
    p.next();
    Query s(db, S("SELECT SUM(COALESCE(SURE, 0) * COALESCE(BRFIYAT, 0)) AS T, "
                  "SUM(COALESCE(SURE, 0) * COALESCE(BRFIYAT, 0) * COALESCE(ISK_ORAN, 0) / 100) AS I "
                  "FROM EXPERISC WHERE IS_EMRI_NO = :IE"));
    s.bindAll(b).exec();
    s.next();
    Query e(db, S("SELECT T_HASAR_KDVLI, HASAR_TUT FROM EXPER WHERE IS_EMRI_NO = :IE"));
    e.bindAll(b).exec();
    // With no EXPER row the last two values print as 0.0.
    const bool var = e.next();
    return {{p.num(S("T")), S("PARÇA TUTARI")},
            {p.num(S("I")), S("PARÇA İSKONTO")},
            {s.num(S("T")), S("İŞÇİLİK TUTARI")},
            {s.num(S("I")), S("İŞÇİLİK İSKONTO")},
            {var ? e.num(S("T_HASAR_KDVLI")) : 0.0, S("KDV")},
            {var ? e.num(S("HASAR_TUT")) : 0.0, S("TOPLAM")}};
}

// A pipeline with no SQL of its own: its two-column rows are recomputed for each master record.
// Without a master, the queries run for an empty work-order number.
Pipeline toplamHatti(const Db& db)
{
    Pipeline p;
    p.name = S("_Toplam");
    p.fields = {S("DEGER"), S("ACIKLAMA")};
    p.rows = [db](const Record* master) {
        const QString ie = master ? master->value(S("IS_EMRI_NO")).toString() : QString();
        return RecordsSource({S("DEGER"), S("ACIKLAMA")}, toplamSatirlari(db, ie));
    };
    return p;
}

// Each master record re-runs sql with that record's IS_EMRI_NO. db and sql are captured by value,
// so the source stays valid after this call returns.
SubDetail altListe(const Db& db, const QString& ad, const QString& sql)
{
    SubDetail s;
    s.name = ad;
    s.source = [db, sql](const Record& m) {
        return QuerySource(db, sql, {{S("IS_EMRI_NO"), m.value(S("IS_EMRI_NO"))}});
    };
    return s;
}

// Caption and field pairs of a header block, two columns of label and value.
struct Baslik {
    const char* etiket;
    const char* alan;
    QString bicim;
};

// Each row gets a 35 mm bold caption with its value filling the rest of genislik; rows are 4.5 mm
// apart. Returns the y below the last row: three rows from y 5 end at 18.5.
double basliklar(Band& band, double x, double y, const std::initializer_list<Baslik>& satirlar, double genislik = 95)
{
    for (const Baslik& b : satirlar) {
        band.add(Bold(Label(x, y, 35, 4.5, S(b.etiket))));
        band.add(Field(x + 35, y, genislik - 35, 4.5, S(b.alan), b.bicim));
        y += 4.5;
    }
    return y;
}

// Columns of a parts or labour block: caption, field, width and format.
struct Kolon {
    const char* baslik;
    const char* alan;
    double genislik;
    QString bicim;
};

// The header band is 10 mm high, with the title at y 0 and the captions at y 5. Columns are placed
// left to right by width. A non-empty format makes a column numeric and right-aligned. With widths
// 35+70+15+25+20, a toplamX of 165 puts the footer total under the last (TUTAR) column, with its
// "TOPLAM" caption in the 30 mm before it.
void kolonlar(SubDetail& s, const char* baslik, const std::initializer_list<Kolon>& k, double toplamX = -1,
              const QString& toplamAdi = {})
{
    s.header = Band(BandKind::ColumnHeader, s.name + S("Baslik"), 10);
    s.header.add(Bold(Label(0, 0, 190, 5, S(baslik))));
    s.detail = Band(BandKind::SubDetail, s.name + S("Satir"), 4.5);
    double x = 0;
    bool oncekiSayi = false;
    for (const Kolon& c : k) {
        const bool sayi = !c.bicim.isEmpty();
        const Qt::Alignment a = (sayi ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        // A text column after a right-aligned amount keeps a gap, so the two never run together.
        const double bosluk = !sayi && oncekiSayi ? 3 : 0;
        s.header.add(Bold(Label(x + bosluk, 5, c.genislik - bosluk, 5, S(c.baslik), a)));
        // In the band form, RAFYERİ follows the TUTAR amount, so it starts at 32+60+14+24+24+3 =
        // 157 and is 17 mm wide.
        s.detail.add(Field(x + bosluk, 0, c.genislik - bosluk, 4.5, S(c.alan), c.bicim, a));
        x += c.genislik;
        oncekiSayi = sayi;
    }
    if (toplamX >= 0) {
        s.footer = Band(BandKind::SubDetail, s.name + S("Toplam"), 6);
        s.footer.add(Bold(Label(toplamX - 30, 0.5, 30, 5, S("TOPLAM"), Qt::AlignRight | Qt::AlignVCenter)));
        s.footer.add(TotalEl(toplamX, 0.5, 25, 5, toplamAdi, MoneyDisplayFormat()));
    }
}

// Sums the TOPLAM field of sub-detail alt. ad must equal the toplamAdi given to kolonlar, or that
// footer total has nothing to show.
Aggregate altToplam(const QString& ad, const QString& alt)
{
    Aggregate a;
    a.name = ad;
    a.field = S("TOPLAM");
    a.subDetail = alt;
    return a;
}

} // namespace

// Thirteen captions, position for position with the thirteen columns ExpertListeSql selects.
QStringList ExpertListeBasliklari()
{
    return {S("İşemri No"),  S("Cari Kodu"),   S("Cari Adı"), S("Hasar Tarihi"), S("Şase"),
            S("Plaka"),      S("Trfğe Çıkış Trh"), S("Sigorta Şirketinin Adı"), S("Sigorta Tel"),
            S("Exper Adı"),  S("Exper Telefon"), S("Servis Exper Adı"), S("Hasar Km")};
}

// "WHERE 1=1" lets each filter append its own AND clause. Values go in as named binds, never into
// the SQL text.
ExpertListeSorgu ExpertListeSql(const ExpertFiltre& f)
{
    ExpertListeSorgu q;
    q.sql = S("SELECT E.IS_EMRI_NO, E.SERVIS_KODU, C.FIRMA_ADI, E.HASAR_TRH, E.SASE_NO, E.PLAKA_NO, E.GARANTI_BAS, "
              "E.SIGORTA_ADI, E.SIGORTA_TEL, E.EXP_AD_SOYAD, E.EXP_TEL, E.REVIZI_EXP_ADI, E.KM "
              "FROM EXPER E LEFT OUTER JOIN CARI C ON (E.SERVIS_KODU = C.CARI_KOD) WHERE 1=1");
    if (!f.cariKod.trimmed().isEmpty()) {
        q.sql += S(" AND E.SERVIS_KODU = :CARI");
        q.binds.insert(S("CARI"), f.cariKod.trimmed());
    }
    // Whole days: the end day's last moments are inside the range.
    if (f.hasarBas.isValid()) {
        q.sql += S(" AND E.HASAR_TRH >= :HB");
        q.binds.insert(S("HB"), QDateTime(f.hasarBas, QTime(0, 0)));
    }
    if (f.hasarSon.isValid()) {
        q.sql += S(" AND E.HASAR_TRH < :HS");
        q.binds.insert(S("HS"), GunSonuSiniri(f.hasarSon));
    }
    // Both kilometre texts are parsed before either clause is added, so a bad bound throws before
    // any query is returned. Kilometre bounds are inclusive at both ends.
    const QVariant kmBas = kmSayisi(f.kmBas), kmSon = kmSayisi(f.kmSon);
    if (!kmBas.isNull()) {
        q.sql += S(" AND E.KM >= :KB");
        q.binds.insert(S("KB"), kmBas);
    }
    if (!kmSon.isNull()) {
        q.sql += S(" AND E.KM <= :KS");
        q.binds.insert(S("KS"), kmSon);
    }
    // The IS NOT NULL inside the subqueries matters for NOT IN: a single null IS_EMRI_NO there
    // would make NOT IN leave no rows at all. Any other fatura value adds no condition.
    if (f.fatura == ExpertFiltre::Faturalandi)
        q.sql += S(" AND E.IS_EMRI_NO IN (SELECT IS_EMRI_NO FROM SERFAT WHERE FAT_TUR = 'E' AND IS_EMRI_NO IS NOT NULL)");
    else if (f.fatura == ExpertFiltre::Faturalanmadi)
        q.sql += S(" AND E.IS_EMRI_NO NOT IN (SELECT IS_EMRI_NO FROM SERFAT WHERE FAT_TUR = 'E' AND IS_EMRI_NO IS NOT NULL)");
    q.sql += S(" ORDER BY E.IS_EMRI_NO");
    return q;
}

PipelineSet ExpertVeriHatlari(const Db& db, const QString& isEmriNo)
{
    // An empty key prints the newest file, as chosen by sonDosya.
    const QString ie = isEmriNo.isEmpty() ? sonDosya(db) : isEmriNo;
    PipelineSet s;
    s.pipelines.append(QueryPipeline(db, S("_Master"), S(kMasterSql), {{S("IE"), ie}}));
    // The child pipelines get no binds of their own. They name IS_EMRI_NO, which is both their SQL
    // parameter and the master's key column.
    s.pipelines.append(QueryPipeline(db, S("_Parca"), S(kParcaSql), {}, S("IS_EMRI_NO")));
    s.pipelines.append(QueryPipeline(db, S("_Iscilik"), S(kIscilikSql), {}, S("IS_EMRI_NO")));
    s.pipelines.append(toplamHatti(db));
    s.pipelines.append(QueryPipeline(db, S("_Evrak"),
                                     S("SELECT EVRAK_ADI FROM EXPERTEVRAKLAR WHERE IS_EMRI_NO = :IS_EMRI_NO"), {},
                                     S("IS_EMRI_NO")));
    return s;
}

// The built-in design of the "Ekspertiz" template. A 66 mm detail band holds the work-order and
// vehicle blocks on the left and eleven insurance rows on the right (y 5 to 54.5). Parts, labour
// and totals sub-details follow it. The work-order number is bound exactly as given.
Report ExpertTasarimDuzeni(const Db& db, const QString& isEmriNo)
{
    const QString para = MoneyDisplayFormat();
    Report r;
    r.name = SablonEkspertiz;
    r.title = S("Ekspertiz");
    r.page.marginsMm = {6.35, 6.35, 6.35, 6.35};
    r.source = QuerySource(db, S(kMasterSql), {{S("IE"), isEmriNo}});
    r.detail.height = 66;
    Band& d = r.detail;
    d.add(Bold(Label(0, 0, 95, 5, S("Hasar İş Emri Bilgileri"))));
    basliklar(d, 0, 5, {{"İş Emri No", "IS_EMRI_NO", ""}, {"Müşteri", "FIRMA_ADI", ""}, {"Telefon", "TEL1", ""}});
    d.add(Bold(Label(0, 20, 95, 5, S("Araç Bilgileri"))));
    basliklar(d, 0, 25, {{"Motor No", "MOTOR_NO", ""}, {"Plaka", "PLAKA_NO", ""}, {"Şase No", "SASI_NO", ""},
                         {"Marka", "URETICI", ""}, {"Model", "ARC_MODEL_ADI", ""}});
    d.add(Bold(Label(100, 0, 95, 5, S("Sigorta Bilgileri"))));
    basliklar(d, 100, 5, {{"Sigorta", "SIGORTA_ADI", ""}, {"Telefon", "SIGORTA_TEL", ""}, {"Faks", "SIGORTA_FAX", ""},
                          {"Poliçe No", "SIG_POLICE_NO", ""}, {"Poliçe Başlangıç", "SIG_BAS_TRH", "dd.MM.yyyy"},
                          {"Poliçe Bitiş", "SIG_BIT_TRH", "dd.MM.yyyy"}, {"Dosya No", "SIG_DOSYA_NO", ""},
                          {"Hasar Tarihi", "HASAR_TRH", "dd.MM.yyyy"}, {"Eksper", "EXP_AD_SOYAD", ""},
                          {"Eksper Tel", "EXP_TEL", ""}, {"Eksper Faks", "EXP_FAX", ""}});

    SubDetail parca = altListe(db, S("_Parca"), S(kParcaSql));
    kolonlar(parca, "DEĞİŞMESİ GEREKEN HASARLI PARÇALAR",
             {{"PARÇA KODU", "PARCA_NO", 35, ""}, {"PARÇA ADI", "YP_AD", 70, ""}, {"ADET", "ADET", 15, ",0.##"},
              {"B.FİYAT", "BRFIYAT", 25, para}, {"İSKONTO %", "ISK_ORAN", 20, ",0.##"}, {"TUTAR ", "TOPLAM", 25, para}},
             165, S("ParcaToplam"));
    SubDetail iscilik = altListe(db, S("_Iscilik"), S(kIscilikSql));
    kolonlar(iscilik, "ONARIM VE MONTAJ İŞÇİLİKLERİ",
             {{"İŞÇİLİK KODU", "ISCILIK_KOD", 35, ""}, {"İŞÇİLİK ADI", "ISCILIK_AD", 70, ""}, {"SÜRE", "SURE", 15, ",0.00"},
              {"B.FİYAT", "BRFIYAT", 25, para}, {"İSKONTO %", "ISK_ORAN", 20, ",0.##"}, {"TUTAR ", "TOPLAM", 25, para}},
             165, S("IscilikToplam"));
    SubDetail toplam;
    toplam.name = S("_Toplam");
    // Like toplamHatti, the six rows are recomputed for each printed master record.
    toplam.source = [db](const Record& m) {
        return RecordsSource({S("DEGER"), S("ACIKLAMA")}, toplamSatirlari(db, m.value(S("IS_EMRI_NO")).toString()));
    };
    toplam.detail = Band(BandKind::SubDetail, S("ToplamSatir"), 4.5);
    toplam.detail.add(Bold(Field(110, 0, 50, 4.5, S("ACIKLAMA"))));
    toplam.detail.add(Field(160, 0, 30, 4.5, S("DEGER"), para, Qt::AlignRight | Qt::AlignVCenter));
    // The totals sub-detail's footer carries only the expert's signature caption.
    toplam.footer = Band(BandKind::SubDetail, S("Imza"), 14);
    toplam.footer.add(Bold(Label(130, 8, 60, 5, S("EKSPER ADI SOYADI "))));
    r.subDetails << parca << iscilik << toplam;
    // These names match the toplamAdi values passed to kolonlar above, which is how the parts and
    // labour footers get their sums.
    r.aggregates << altToplam(S("ParcaToplam"), S("_Parca")) << altToplam(S("IscilikToplam"), S("_Iscilik"));
    return r;
}

// Registers the template name with a bare 10 mm built-in layout. The data is ExpertVeriHatlari
// with the template key as work-order number, so an empty key prints the newest file.
void RegisterExpertSablonu()
{
    TemplateHolder h;
    h.name = SablonEkspertiz;
    h.tip = S("T");
    h.title = S("Ekspertiz");
    h.builtIn = [] {
        Report r;
        r.name = SablonEkspertiz;
        r.title = S("Ekspertiz");
        r.page.marginsMm = {6.35, 6.35, 6.35, 6.35};
        r.detail.height = 10;
        return r;
    };
    h.data = [](const Db& db, const QString& key) { return ExpertVeriHatlari(db, key); };
    RegisterTemplateHolder(h);
}

// The stored template receives the file's pipelines. The code design is handed over as a callable,
// and note is passed through to LoadReportTemplate.
Report ExpertFormRaporu(const Db& db, const QString& isEmriNo, QString* note)
{
    return LoadReportTemplate(db, SablonEkspertiz, ExpertVeriHatlari(db, isEmriNo),
                              [&] { return ExpertTasarimDuzeni(db, isEmriNo); }, note);
}

// Letter paper (215.9 × 279.4 mm) with 8 mm margins; all content is laid out within 195 mm of
// width. The left block's ten rows from y 0 end at 45, where the phone row goes. The right block's
// thirteen rows end at 58.5, inside the 62 mm band.
Report ExpertBandFormu(const Db& db, const QString& isEmriNo, bool onExpertiz)
{
    const QString para = MoneyDisplayFormat();
    Report r;
    r.name = onExpertiz ? S("OnExpertizForm") : S("ExpertizForm");
    r.title = onExpertiz ? S("ÖN EKSPERTİZ FORMU") : S("EKSPERTİZ FORMU");
    r.page.paperId = QPageSize::Letter;
    r.page.sizeMm = {215.9, 279.4};
    r.page.marginsMm = {8, 8, 8, 8};
    // bandFormuSql joins the account on the file's SERVIS_KODU rather than on the work order's
    // account.
    r.source = QuerySource(db, bandFormuSql(), {{S("IE"), isEmriNo}});
    r.titleBand.height = 10;
    r.titleBand.add(Sized(Bold(Label(0, 0, 195, 8, r.title, Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    Band& d = r.detail;
    d.height = 62;
    basliklar(d, 0, 0, {{"MÜŞTERİ :", "FIRMA_ADI", ""}, {"MODEL :", "ARC_MODEL_ADI", ""}, {"ŞASE :", "SASI_NO", ""},
                        {"PLAKA :", "PLAKA_NO", ""}, {"İŞ EMRİ :", "IS_EMRI_NO", ""}, {"HASAR TARİHİ :", "HASAR_TRH", "dd.MM.yyyy"},
                        {"MOTOR :", "MOTOR_NO", ""}, {"TRF.ÇIK.TAR:", "GARANTI_BAS", "dd.MM.yyyy"},
                        {"KM :", "KM", ",0"}, {"KAMPANYA :", "KAMPANYA", ""}});
    // The pre-expertise form calls the customer on the mobile when the first phone is too short.
    d.add(Bold(Label(0, 45, 35, 4.5, S("TELEFON :"))));
    // On a pre-expertise form, a TEL1 of "12345" (five characters) prints TEL3 instead. The
    // expertise form always prints TEL1.
    d.add(Expr(35, 45, 60, 4.5, [onExpertiz](const RenderContext& c) {
        const QString t1 = c.str(S("TEL1"));
        return (onExpertiz && t1.size() < 6) ? c.str(S("TEL3")) : t1;
    }));
    basliklar(d, 100, 0, {{"SİGORTA :", "SIGORTA_ADI", ""}, {"SİGORTA TEL :", "SIGORTA_TEL", ""},
                          {"EKSPER :", "EXP_AD_SOYAD", ""}, {"EKSPER TEL :", "EXP_TEL", ""},
                          {"DOSYA NO :", "SIG_DOSYA_NO", ""}, {"GR.KİTAP NO :", "GRKITAPNO", ""},
                          {"KAZA RAPORU :", "KAZARAP", ""}, {"ALKOL RAPORU :", "ALKOLRAP", ""},
                          {"EHLİYET :", "EHLIYET", ""}, {"RUHSAT :", "RUHSAT", ""}, {"POLİÇE :", "POLICE", ""},
                          {"RESİM :", "RESIM", ""}, {"DİĞER :", "DIGER", ""}});
    SubDetail parca = altListe(db, S("_Parca"), S(kParcaSql));
    kolonlar(parca, "",
             {{"PARÇA KODU", "PARCA_NO", 32, ""}, {"PARÇA ADI", "YP_AD", 60, ""}, {"ADET", "ADET", 14, ",0.##"},
              {"B.FİYAT", "BRFIYAT", 24, para}, {"TUTAR", "TOPLAM", 24, para}, {"RAFYERİ", "RAF_YERI", 20, ""}});
    // TEMIN is computed, so it is added outside kolonlar, at x 174 where the 20 mm shelf column
    // ends (154 + 20). Its caption uses the same y 5 as the other captions.
    parca.detail.add(Expr(174, 0, 20, 4.5, [](const RenderContext& c) { return TeminAdi(c.value(S("TEMIN")).toInt()); }));
    parca.header.add(Bold(Label(174, 5, 20, 5, S("TEMİN"))));
    SubDetail iscilik = altListe(db, S("_Iscilik"), S(kIscilikSql));
    kolonlar(iscilik, "",
             {{"İŞÇİLİK KODU", "ISCILIK_KOD", 32, ""}, {"İŞÇİLİK ADI", "ISCILIK_AD", 60, ""}, {"SÜRE", "SURE", 14, ",0.00"},
              {"B.FİYAT", "BRFIYAT", 24, para}, {"TUTAR", "TOPLAM", 24, para}});
    r.subDetails << parca << iscilik;
    r.summary.height = 48;
    // These totals are the file's stored columns, not recomputed from the rows as in the totals
    // sub-detail of the design.
    basliklar(r.summary, 0, 2, {{"PARÇA TOPLAMI :", "T_YP_TUT", para}, {"İŞÇİLİK TOPLAMI :", "T_ISCILIK_TUT", para},
                                {"KDV TOPLAMI :", "T_HASAR_KDVLI", para}, {"HASAR TOPLAMI :", "HASAR_TUT", para},
                                {"PARÇA İSKONTO :", "PAR_ISK_TUT", para}, {"İŞÇİLİK İSKONTO :", "ISC_ISK_TUT", para}});
    r.summary.add(Bold(Label(100, 2, 90, 4.5, S("AÇIKLAMALAR :"))));
    r.summary.add(Memo(100, 7, 95, 12, S("[NOTLAR]"), false));
    r.summary.add(Memo(100, 20, 95, 12, S("[NOTLAR2]"), false));
    // Only the pre-expertise form carries the footer note that the amounts are estimates and will
    // be fixed on the invoice.
    if (onExpertiz) {
        r.pageFooter.height = 10;
        Element not_ = Memo(0, 0, 195, 9,
                            S("Not: Verilen değerler tahmini olup araç onarımı bittikten sonra, kesinleşmiş parça ve "
                              "işçilik fiyatları faturada belirtilecektir."),
                            false);
        not_.wordWrap = true;
        r.pageFooter.add(not_);
    }
    return r;
}

// The file is loaded only for the subtitle. When it is missing there is no subtitle, yet the rows
// are still queried. A null damage date prints blank.
Report ExpertParcaListesi(const Db& db, const QString& isEmriNo)
{
    const auto bas = ExpertYukle(db, isEmriNo);
    ListReportBuilder b(S("EXPERTİZ YEDEK PARÇA LİSTESİ"));
    b.name(S("ExpertParcaListesi"));
    if (bas) {
        const QString gun = bas->deger("HASAR_TRH").isNull()
                                ? QString()
                                : Query::toDate(bas->deger("HASAR_TRH")).toString(S("dd.MM.yyyy"));
        b.subtitle(S("İş Emri: ") + isEmriNo + S("   Hasar Tarihi: ") + gun + S("   Şase: ") +
                   bas->deger("SASE_NO").toString() + S("   Plaka: ") + bas->deger("PLAKA_NO").toString() +
                   S("\nSigorta: ") + bas->deger("SIGORTA_ADI").toString() + S(" ") +
                   bas->deger("SIGORTA_TEL").toString() + S("   Eksper: ") + bas->deger("EXP_AD_SOYAD").toString() +
                   S(" ") + bas->deger("EXP_TEL").toString());
    }
    // DEPO is the name of warehouse '1' only when the part's code has stock rows there; otherwise
    // it is null, just like RAF_YERI.
    b.source(QuerySource(db,
                         S("SELECT P.SIRANO, P.PARCA_NO, P.YP_AD, P.ADET, P.BRFIYAT, "
                           "(SELECT MAX(K.RAF_YERI) FROM STOKMIK K JOIN STOK T ON T.STOK_NO = K.STOK_NO "
                           " WHERE T.STOK_KOD_NO = P.PARCA_NO AND K.DEPO_KOD = '1') AS RAF_YERI, "
                           "(SELECT MAX(D.DEPO_ADI) FROM DEPO D WHERE D.DEPO_KODU = '1' AND EXISTS (SELECT 1 FROM STOKMIK K "
                           " JOIN STOK T ON T.STOK_NO = K.STOK_NO WHERE T.STOK_KOD_NO = P.PARCA_NO AND K.DEPO_KOD = '1')) AS DEPO, "
                           "P.KDV, P.ISK_ORAN, P.TOPLAM, P.TEMIN FROM EXPERPAR P WHERE P.IS_EMRI_NO = :IE ORDER BY P.SIRANO"),
                         {{S("IE"), isEmriNo}}));
    b.number(S("SIRANO"), S("S.No"), 10)
        .text(S("PARCA_NO"), S("Parça No"), 28)
        .text(S("YP_AD"), S("Parça Adı"), 40)
        .number(S("ADET"), S("Adet"), 10, S(",0.##"))
        .money(S("BRFIYAT"), S("Birim Fyt"), 18, false)
        // Centred, so the shelf does not run into the price before it.
        .computed(S("RAF_YERI_TXT"), S("Raf Yeri"), 16,
                  [](const RenderContext& c) { return c.value(S("RAF_YERI")); }, {}, Qt::AlignHCenter)
        .text(S("DEPO"), S("Depo"), 18)
        .number(S("KDV"), S("Kdv"), 8)
        .number(S("ISK_ORAN"), S("İsk%"), 8, S(",0.##"))
        .money(S("TOPLAM"), S("Tutar"), 20)
        .computed(S("TEMIN_TXT"), S("Temin"), 14,
                  [](const RenderContext& c) { return TeminAdi(c.value(S("TEMIN")).toInt()); }, {}, Qt::AlignHCenter);
    return b.build();
}

} // namespace tornaly::aftersales
