/*
 * Lays out printed forms for two kinds of order. The outgoing-order form (VERSIPMA/VERSIPDE) is
 * built in code and previewed at once. The customer-order form (ALSIPMAS/ALSIPDET) comes from a
 * stored template when one loads, and otherwise from the layout built here. Each report has a
 * master query bound to one order number, plus a sub-list whose query takes SIPARIS_NO from the
 * current master record. The customer-order template is registered together with its data
 * pipelines, so a designer can preview it with real rows.
 */
#include "invoicing/orders/SiparisBaski.h"

#include "context/SessionContext.h"
#include "messages/Messages.h"
#include "money/MoneyFormat.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/TemplateStore.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"

namespace tornaly::invoicing {

using namespace tornaly::report;

namespace {

using text::S;

// A caption and its value on one line of a header block.
void sb_alan(Band& b, double x, double y, const char* baslik, const QString& alan, const QString& bicim = {},
             double en = 60)
{
    // The caption takes a fixed 38-wide slot and the value starts right after it. Rows are 4.5
    // high, which matches the 4.5 steps callers add to y.
    b.add(Bold(Label(x, y, 38, 4.5, S(baslik))));
    b.add(Field(x + 38, y, en, 4.5, alan, bicim));
}

// Column captions over a sub-list and one field per column in its rows.
void sb_kolonlar(SubDetail& s, std::initializer_list<SiparisKolonu> k)
{
    // Band names come from the sub-list's name, so "_Satir" gives "_SatirBaslik" and
    // "_SatirSatir". The header height of 6 fits captions at 0.5 (5 high) and the rule at 5.5.
    s.header = Band(BandKind::ColumnHeader, s.name + S("Baslik"), 6);
    s.detail = Band(BandKind::SubDetail, s.name + S("Satir"), 4.5);
    SiparisKolonlari(s.header, s.detail, k);
}

// The LEFT OUTER JOINs let an order print when the customer or the sender has no card; FIRMA_ADI
// or GONDEREN_ADI is then null.
const char* const kSipVerSql =
    "SELECT M.SIPARIS_NO, M.SIP_NO_MAL, M.SIPARIS_TRH, M.CARI_KODU, C.FIRMA_ADI, M.TOPLAM_TUTAR, M.ISKONTO, "
    "M.ISK_TUTAR, M.NET_TUTAR, M.KDV_TUTAR, M.GENEL_TOPLAM, M.GOND_TRH, M.GONDEREN, P.ISCI_ADI AS GONDEREN_ADI, "
    "M.TED_AKTRH, M.TED_AKUSR "
    "FROM VERSIPMA M LEFT OUTER JOIN CARI C ON (C.CARI_KOD = M.CARI_KODU) "
    "LEFT OUTER JOIN ISCIUSTA P ON (P.ISCI_KOD = M.GONDEREN) WHERE M.SIPARIS_NO = :N";

// CARI is joined twice: C for the customer and SC for the ship-to account, whose name is renamed
// SEVK_ADI.
const char* const kAlSipSql =
    "SELECT M.SIPARIS_NO, M.SIPARIS_TRH, M.SIPARIS_TURU, M.CARI_KODU, C.FIRMA_ADI, C.ADRES_1, C.ADRES_2, C.SEMT, "
    "C.ILI, C.TEL1, M.SEVK_CARI, SC.FIRMA_ADI AS SEVK_ADI, M.PLAKA, M.DOSYA_NO, M.ACIKLAMA, M.PER_KOD, "
    "M.HAZIRLAYAN, M.ISKONTO, M.TOPLAM_TUTAR, M.ISK_TUTAR, M.KDV_TUTAR, M.GENEL_TOPLAM "
    "FROM ALSIPMAS M LEFT OUTER JOIN CARI C ON (C.CARI_KOD = M.CARI_KODU) "
    "LEFT OUTER JOIN CARI SC ON (SC.CARI_KOD = M.SEVK_CARI) WHERE M.SIPARIS_NO = :N";

// The lines with the shelf in warehouse 1 and the part's quantity per
// warehouse (DEPOM1..DEPOM10 in the warehouses' order, MIK in all).
const char* const kAlSipSatirSql =
    "SELECT D.SIP_NO, D.SIRA_NO, D.STOK_KODU, D.STOK_ADI, D.SIP_MIK, D.REZERV_MIK, D.BRM_FYT, D.KDV, D.ISK_ORAN, "
    "D.SIP_TUTAR, D.TESLIM_TRH, D.ACIKLAMA, K.RAF_YERI, DP.DEPO_ADI, V.DEPOM1, V.DEPOM2, V.DEPOM3, V.DEPOM4, "
    "V.DEPOM5, V.DEPOM6, V.DEPOM7, V.DEPOM8, V.DEPOM9, V.DEPOM10, V.MIK "
    "FROM ALSIPDET D LEFT OUTER JOIN STOKMIK K ON (K.STOK_NO = D.STOK_NO AND K.DEPO_KOD = '1' "
    "AND K.RAF_YERI IS NOT NULL) LEFT OUTER JOIN DEPO DP ON (DP.DEPO_KODU = K.DEPO_KOD) "
    "LEFT OUTER JOIN V_DEPO V ON (V.STOK_NO = D.STOK_NO) "
    "WHERE D.SIP_NO = :SIPARIS_NO ORDER BY D.SIRA_NO";

} // namespace

// Columns are placed left to right, each at the sum of the widths before it. For example, widths
// 12, 35, 60 give x 0, 12, 47. A column with a format is right-aligned, and one without is
// left-aligned. The rule under the header runs the total width, which is 190 for both forms here.
void SiparisKolonlari(Band& baslik, Band& satir, std::initializer_list<SiparisKolonu> k)
{
    double x = 0;
    for (const SiparisKolonu& c : k) {
        const Qt::Alignment a = (c.bicim.isEmpty() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
        baslik.add(Bold(Label(x, 0.5, c.en, 5, S(c.baslik), a)));
        satir.add(Field(x, 0, c.en, 4.5, S(c.alan), c.bicim, a));
        x += c.en;
    }
    baslik.add(HLine(0, 5.5, x));
}

QString SiparisYazdirmaMesaji()
{
    return S("Siparişi yazdırmadan önce kaydediniz.");
}

Report SipVerFormuRaporu(const SessionContext& ctx, const Db& db, double siparisNo)
{
    Report r;
    r.name = S("SipVerYaz");
    r.title = S("Sipariş Formu");
    r.source = QuerySource(db, S(kSipVerSql), {{S("N"), siparisNo}});
    // The company header band is added only outside MarkaBayiModu and only when FIRKIM returns a
    // row. Only its first row is used.
    if (!ctx.MarkaBayiModu) {
        Query f(db, S("SELECT EADI, TLF, FAX, ADR1, ADR2, ADR3 FROM FIRKIM"));
        f.exec();
        if (f.next()) {
            r.titleBand.height = 20;
            r.titleBand.add(Sized(Bold(Label(0, 0, 190, 7, f.str(S("EADI")))), 12));
            r.titleBand.add(Label(0, 7, 95, 4.5, S("Telefon : ") + f.str(S("TLF"))));
            r.titleBand.add(Label(95, 7, 95, 4.5, S("Faks : ") + f.str(S("FAX"))));
            // The three address lines are joined with spaces, and simplified() collapses the gaps
            // left by empty lines, so "A", "", "B" gives "A B".
            const QString adres =
                QStringList{f.str(S("ADR1")), f.str(S("ADR2")), f.str(S("ADR3"))}.join(u' ').simplified();
            r.titleBand.add(Label(0, 12, 190, 4.5, S("Adres   : ") + adres));
            r.titleBand.add(HLine(0, 18, 190));
        }
    }
    Band& d = r.detail;
    d.height = 34;
    d.add(Sized(Bold(Label(0, 0, 190, 7, S("Sipariş Formu"), Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    double y = 8;
    sb_alan(d, 0, y, "Sipariş No :", S("SIP_NO_MAL"));
    sb_alan(d, 100, y, "Brüt Toplam :", S("TOPLAM_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 0, y, "Sipariş Trh :", S("SIPARIS_TRH"), S("dd.MM.yyyy"));
    d.add(Bold(Label(100, y, 38, 4.5, S("İskonto % - Tutar :"))));
    // The discount percent and the discount amount are shown in one field, joined by " - ".
    d.add(Expr(138, y, 40, 4.5, [](const RenderContext& c) {
        return QVariant(FormatValue(c.value(S("ISKONTO")), S(",0.##")) + S(" - ") +
                        FormatValue(c.value(S("ISK_TUTAR")), MoneyDisplayFormat()));
    }));
    y += 4.5;
    sb_alan(d, 0, y, "Cari Kodu :", S("CARI_KODU"));
    sb_alan(d, 100, y, "Net Tutar :", S("NET_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 0, y, "Cari Adı :", S("FIRMA_ADI"));
    sb_alan(d, 100, y, "Kdv Tutarı :", S("KDV_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 0, y, "Sipariş Sıra No :", S("SIPARIS_NO"), S("0"));
    sb_alan(d, 100, y, "Genel Toplam :", S("GENEL_TOPLAM"), MoneyDisplayFormat(), 40);
    y += 4.5;
    // Only the flag is captured by the render-time lambda, not ctx.
    const bool merkez = ctx.MarkaBayiModu;
    d.add(Bold(Label(0, y, 38, 4.5, S("Gönd. Trh/Gönderen :"))));
    d.add(Expr(38, y, 100, 4.5, [merkez](const RenderContext& c) {
        // In MarkaBayiModu the line shows the supplier-transfer date with its time and the
        // transferring user. Otherwise it shows the send date and the sender.
        const QString trh = FormatValue(c.value(merkez ? S("TED_AKTRH") : S("GOND_TRH")),
                                        merkez ? S("dd.MM.yyyy hh:mm") : S("dd.MM.yyyy"));
        // The sender by name (his code when no personnel card has it).
        const QString ad = c.str(S("GONDEREN_ADI")).trimmed();
        return QVariant(trh + S(" / ") + (merkez ? c.str(S("TED_AKUSR")) : ad.isEmpty() ? c.str(S("GONDEREN")) : ad));
    }));

    SubDetail satir;
    satir.name = S("_Satir");
    // Runs once per master record and binds that record's SIPARIS_NO.
    satir.source = [db](const Record& m) {
        return QuerySource(db,
                           S("SELECT SIRA_NO, STOK_KODU, STOK_ADI, SIP_MIK, BRM_FYT, SIP_TUTAR, BACK_ORDER FROM VERSIPDE "
                             "WHERE SIP_NO = :N ORDER BY SIRA_NO"),
                           {{S("N"), m.value(S("SIPARIS_NO"))}});
    };
    // The widths add up to 190, the width of the title lines.
    sb_kolonlar(satir, {{"Sıra#", "SIRA_NO", 12, "0"},
                        {"Stok Kodu", "STOK_KODU", 35, ""},
                        {"Stok Adı", "STOK_ADI", 60, ""},
                        {"Sip.Miktarı", "SIP_MIK", 20, ",0.##"},
                        {"Fiyatı", "BRM_FYT", 22, MoneyDisplayFormat()},
                        {"Sip. Tutarı", "SIP_TUTAR", 25, MoneyDisplayFormat()},
                        {"B/O", "BACK_ORDER", 16, ",0.##"}});
    r.subDetails << satir;
    return r;
}

void SipVerYazdir(const SessionContext& ctx, const Db& db, double siparisNo)
{
    // Renders the layout built in code straight to preview; no stored template is consulted.
    OutputDocument(Render(SipVerFormuRaporu(ctx, db, siparisNo)), OutputPreview);
}

PipelineSet AlSipVeriHatlari(const Db& db, double siparisNo)
{
    // Without a key the designer previews the latest order.
    const double no = siparisNo > 0 ? siparisNo : SqlLookup(db, S("SELECT MAX(SIPARIS_NO) FROM ALSIPMAS")).toDouble();
    PipelineSet s;
    // The detail pipeline gets no parameters of its own and is linked by SIPARIS_NO. This matches
    // the :SIPARIS_NO parameter in kAlSipSatirSql and the master's field. With an empty ALSIPMAS,
    // MAX gives null, which converts to 0, and the master returns no row.
    s.pipelines.append(QueryPipeline(db, S("_Master"), S(kAlSipSql), {{S("N"), no}}));
    s.pipelines.append(QueryPipeline(db, S("_Detay"), S(kAlSipSatirSql), {}, S("SIPARIS_NO")));
    return s;
}

Report AlSipFormuRaporu(const Db& db, double siparisNo)
{
    Report r;
    // The name is the same SablonSipAl key used by LoadReportTemplate and by the registered
    // holder, so all three refer to one template.
    r.name = SablonSipAl;
    r.title = S("Alınan Sipariş");
    r.source = QuerySource(db, S(kAlSipSql), {{S("N"), siparisNo}});
    Band& d = r.detail;
    // The header rows run from y 8 to 30.5 and end at 35, inside the 40-high band.
    d.height = 40;
    d.add(Sized(Bold(Label(0, 0, 190, 7, S("ALINAN SİPARİŞ"), Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    double y = 8;
    sb_alan(d, 0, y, "Sipariş No :", S("SIPARIS_NO"), S("0"));
    sb_alan(d, 100, y, "Sipariş Tarihi :", S("SIPARIS_TRH"), S("dd.MM.yyyy"), 40);
    y += 4.5;
    sb_alan(d, 0, y, "Cari Kodu :", S("CARI_KODU"));
    sb_alan(d, 100, y, "Plaka :", S("PLAKA"), {}, 40);
    y += 4.5;
    sb_alan(d, 0, y, "Cari Adı :", S("FIRMA_ADI"));
    sb_alan(d, 100, y, "Dosya No :", S("DOSYA_NO"), {}, 40);
    y += 4.5;
    sb_alan(d, 0, y, "Sevk Carisi :", S("SEVK_ADI"));
    sb_alan(d, 100, y, "Toplam :", S("TOPLAM_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 0, y, "Açıklama :", S("ACIKLAMA"));
    sb_alan(d, 100, y, "İskonto :", S("ISK_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 100, y, "KDV :", S("KDV_TUTAR"), MoneyDisplayFormat(), 40);
    y += 4.5;
    sb_alan(d, 100, y, "Genel Toplam :", S("GENEL_TOPLAM"), MoneyDisplayFormat(), 40);

    SubDetail satir;
    satir.name = S("_Detay");
    satir.source = [db](const Record& m) {
        // The parameter name matches :SIPARIS_NO in kAlSipSatirSql, which is why the same SQL also
        // works as the designer's linked pipeline.
        return QuerySource(db, S(kAlSipSatirSql), {{S("SIPARIS_NO"), m.value(S("SIPARIS_NO"))}});
    };
    sb_kolonlar(satir, {{"Sıra", "SIRA_NO", 10, "0"},
                        {"Stok Kodu", "STOK_KODU", 32, ""},
                        {"Stok Adı", "STOK_ADI", 52, ""},
                        {"Raf", "RAF_YERI", 18, ""},
                        {"Miktar", "SIP_MIK", 16, ",0.##"},
                        {"Tes.Mik", "REZERV_MIK", 16, ",0.##"},
                        {"Br.Fiyat", "BRM_FYT", 22, MoneyDisplayFormat()},
                        {"Tutar", "SIP_TUTAR", 24, MoneyDisplayFormat()}});
    r.subDetails << satir;
    return r;
}

void AlSipYazdir(const Db& db, double siparisNo)
{
    QString neden;
    // The coded layout is built only through the lambda, when LoadReportTemplate calls it. A
    // non-empty reason is shown as a warning, and the report returned is still rendered.
    const Report r = LoadReportTemplate(db, SablonSipAl, AlSipVeriHatlari(db, siparisNo),
                                        [&] { return AlSipFormuRaporu(db, siparisNo); }, &neden);
    if (!neden.isEmpty())
        ShowWarning(neden);
    OutputDocument(Render(r), OutputPreview);
}

void RegisterAlSipSablonu()
{
    TemplateHolder h;
    h.name = SablonSipAl;
    h.tip = S("T");
    h.title = S("Alınan Sipariş");
    // The designer's built-in start is only a name, a title and a 10-high detail band, not the
    // coded form from AlSipFormuRaporu.
    h.builtIn = [] {
        Report r;
        r.name = SablonSipAl;
        r.title = S("Alınan Sipariş");
        r.detail.height = 10;
        return r;
    };
    // The template key is read as a number. An empty or non-numeric key converts to 0, so
    // AlSipVeriHatlari falls back to the latest order.
    h.data = [](const Db& db, const QString& key) { return AlSipVeriHatlari(db, key.toDouble()); };
    RegisterTemplateHolder(h);
}

} // namespace tornaly::invoicing
