/*
 * Prints a saved quote in two ways: as a report form, either from a stored template or from the
 * built-in layout, and as a proforma placed at the positions of the preprinted invoice layout.
 * TeklifBaskiOku reads everything both printouts need into one TeklifBaskiVerisi.
 * TeklifFormuRaporu and TeklifProformaFormu then turn that data into a report or a preprinted form
 * without touching the database again. The two Yazdir functions run in a fixed order (read, build,
 * render) and open a preview, and the quote form also attaches a mail draft for the customer.
 */
#include "util/Utf8.h"
#include "invoicing/quotes/print/TeklifBaski.h"

#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "invoicing/designers/TeklifSablonu.h"
#include "invoicing/print/IEFatYaz.h"
#include "messages/Messages.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "workshop/vehicles/RecordIo.h"
#include "words/AmountWords.h"

namespace tornaly::invoicing {

namespace {

using namespace tornaly::report;

using text::S;
// Every money cell and total on both printouts goes through this, and the proforma also uses it as
// amountText, so carried sums look the same as line amounts.
QString tb_para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
// A missing key gives an empty string, and the proforma's yer then places nothing for that field.
QString tb_metin(const QVariantMap& m, const char* k) { return m.value(QString::fromLatin1(k)).toString().trimmed(); }

} // namespace

QString TeklifYazdirmaMesaji() { return S("Teklif Yazdırmanız için yapılan değişiklikleri saklamanız gerekmektedir."); }
QString ProformaYazdirmaMesaji() { return S("Proforma Yazdırmanız için yapılan değişiklikleri saklamanız gerekmektedir."); }

// Throws IslemReddi as a warning when the quote number is not stored, so no form is ever built for
// a missing quote.
TeklifBaskiVerisi TeklifBaskiOku(const SessionContext& ctx, const Db& db, double tekno)
{
    TeklifBaskiVerisi v;
    const auto t = TeklifOku(db, tekno);
    if (!t)
        throw IslemReddi(S("Teklif bulunamadı."), MsgIcon::Warning);
    v.teklif = *t;
    v.cari = workshop::ReadRow(db, S("SELECT * FROM CARI WHERE CARI_KOD = :K"), {{S("K"), t->CARI_KODU}});
    v.bayi = workshop::ReadRow(db, S("SELECT * FROM FIRKIM"), {});
    // When no MODEL row matches, the trimmed name is empty. The quote form then prints the model
    // code instead, and the proforma prints only the KM and " / ".
    v.modelAdi = workshop::ReadRow(db, S("SELECT ARC_MODEL_ADI FROM MODEL WHERE ARC_MODEL_KODU = :M"), {{S("M"), t->MODEL}})
                     .value(S("ARC_MODEL_ADI"))
                     .toString()
                     .trimmed();
    // For each part code on the quote, this takes the highest RAF_YERI among its stock quantity
    // rows in the bound warehouse. GROUP BY with MAX keeps one shelf per code. Codes with no stock
    // card or no row in that warehouse get no entry.
    Query r(db, S("SELECT P.STOK_KOD_NO, MAX(M.RAF_YERI) AS RAF_YERI FROM TEKPARCA P JOIN STOK S ON S.STOK_KOD_NO = P.STOK_KOD_NO "
                  "JOIN STOKMIK M ON M.STOK_NO = S.STOK_NO AND M.DEPO_KOD = :D WHERE P.TEKNO = :N GROUP BY P.STOK_KOD_NO"));
    r.bind(S("N"), tekno).bind(S("D"), S("1")).exec();
    while (r.next())
        v.raflar.insert(r.str(S("STOK_KOD_NO")), r.str(S("RAF_YERI")).trimmed());
    // The net total, in the session's local currency, written in words. The proforma adds the
    // "YALNIZ " prefix itself.
    v.yaziIle = AmountToWordsAzn(ctx, ctx.YerelPara, t->toplam().NETTUT);
    v.ondalik = ctx.ParaOndalik;
    return v;
}

// ---- the quote form ---------------------------------------------------------

Report TeklifFormuRaporu(const TeklifBaskiVerisi& v)
{
    const Teklif& t = v.teklif;
    // Totals are worked out once from the lines and reused by every summary row below.
    const TeklifToplam top = t.toplam();
    Report r;
    r.name = S("Teklif");
    r.title = S("SERVİS YEDEK PARÇA TEKLİF VE ONAY FORMU");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{S("DejaVu Sans"), 8, false, false};
    // Parts first, then labour, each by code.
    QVector<QVector<QVariant>> rows;
    // Each row's values must follow the order of the names given to RecordsSource. A zero discount
    // becomes a null QVariant so the cell prints empty rather than 0. The STOK_TIP cell marks
    // parts "P" and labour "I", and the labour quantity is its FRT_ZAMAN time.
    for (const TeklifParca& p : t.parcalar)
        rows.append({p.STOK_KOD_NO, p.STOK_ADI_TR, p.MIKTAR, p.BRFYT, S("P"), p.ISKONTO == 0 ? QVariant() : QVariant(p.ISKONTO),
                     TeklifToplam::Tutar(p.satir())});
    for (const TeklifIscilik& i : t.iscilikler)
        rows.append({i.FRT_KODU, i.FRT_ADI, i.FRT_ZAMAN, i.BRMFYT, S("I"), i.ISKONTO == 0 ? QVariant() : QVariant(i.ISKONTO),
                     TeklifToplam::Tutar(i.satir())});
    // These names are the fields the detail band binds through kolonlar, so renaming one here
    // means renaming it there too.
    r.source = RecordsSource({"STOK_KOD_NO", "STOK_ADI_TR", "MIKTAR", "BRFYT", "STOK_TIP", "ISKONTO", "TUTAR"}, rows);

    Band& h = r.pageHeader;
    h.height = 62;
    // Positions are in mm across 190 mm, which is the A4 width less the two 10 mm margins.
    h.add(Named(Sized(Bold(Label(0, 0, 190, 8, S("SERVİS YEDEK PARÇA TEKLİF VE ONAY FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 12),
                S("Baslik")));
    h.add(Named(Bold(Label(0, 10, 120, 5, tb_metin(v.bayi, "EADI"))), S("BayiAdi")));
    h.add(Label(0, 15, 120, 4.5, tb_metin(v.bayi, "ADR1")));
    h.add(Label(0, 19.5, 120, 4.5, tb_metin(v.bayi, "ADR3")));
    h.add(Label(0, 24, 120, 4.5, S("Tel") + S(" : ") + tb_metin(v.bayi, "TLF") + S("   ") + S("Faks") + S(" : ") + tb_metin(v.bayi, "FAX")));
    // Adds a caption of width bw and its value right after it. The value width is capped at 70 mm
    // and at what is left up to 190. For example, x 125 and bw 22 give min(70, 43) = 43, ending
    // exactly at 190, while x 0 and bw 25 give 70.
    const auto satir = [&](double x, double y, const QString& baslik, const QString& deger, double bw) {
        h.add(Label(x, y, bw, 4.5, baslik));
        h.add(Label(x + bw, y, qMin(70.0, 190 - x - bw), 4.5, deger)); // within the right margin
    };
    satir(125, 10, S("Tarih :"), t.TEKLIFTRH.toString(S("dd.MM.yyyy")), 22);
    // TEKNO is a double, and the "0" format prints it as a whole number.
    satir(125, 15, S("Teklif No :"), FormatMoney(t.TEKNO, S("0")), 22);
    satir(125, 20, S("İş Emri No :"), QString(), 22);
    satir(0, 31, S("Firma Adı  :"), tb_metin(v.cari, "FIRMA_ADI"), 25);
    satir(0, 35.5, S("Adresi       :"), tb_metin(v.cari, "ADRES_1"), 25);
    // The second address line has no caption. It sits under the value column, from 25 to 120,
    // which stays clear of the right-hand block at 125.
    h.add(Label(25, 40, 95, 4.5, tb_metin(v.cari, "ADRES_2")));
    // The model by its name (its code when it has none), as far as the margin.
    satir(125, 31, S("Araç Modeli :"), v.modelAdi.isEmpty() ? t.MODEL : v.modelAdi, 22);
    satir(125, 35.5, S("Şase No :"), t.SASE_NO, 22);
    satir(125, 40, S("Plaka No :"), t.PLAKA_NO, 22);

    r.columnHeader.height = 6;
    r.detail.height = 4.5;
    // One printed column: alan is the bound field, x and w are mm positions, and sag right-aligns
    // it.
    struct Kolon {
        const char* alan;
        const char* baslik;
        double x, w;
        QString format;
        bool sag;
    };
    // Columns leave about 1 mm gaps, and the last one ends at 165 + 25 = 190.
    const Kolon kolonlar[] = {{"STOK_KOD_NO", "Parça Kodu", 0, 30, "", false},
                              {"STOK_ADI_TR", "Parça Adı", 31, 66, "", false},
                              {"MIKTAR", "Miktar", 98, 14, "#,0.##", true},
                              {"BRFYT", "Birim Fiyat", 113, 24, MoneyDisplayFormat(), true},
                              {"STOK_TIP", "Par/Isc.", 139, 14, "", false},
                              {"ISKONTO", "İsk%", 154, 10, "0.##", true},
                              {"TUTAR", "Tutar", 165, 25, MoneyDisplayFormat(), true}};
    // The header label and the detail field share x, width and alignment, so captions sit over
    // their values. Each detail field is named after its field.
    for (const Kolon& k : kolonlar) {
        const Qt::Alignment a = (k.sag ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.add(Bold(Label(k.x, 0, k.w, 5, S(k.baslik), a)));
        r.detail.add(Named(Field(k.x, 0, k.w, 4.5, QString::fromLatin1(k.alan), k.format, a),
                           QString::fromLatin1(k.alan)));
    }
    r.columnHeader.add(HLine(0, 5.5, 190));

    Band& s = r.summary;
    s.height = 120;
    s.add(HLine(0, 1, 190));
    // Caption, amount and element name. The discount shown adds the line discounts to the general
    // discount, under the one name INDIRIM.
    const QList<std::tuple<QString, double, QString>> toplamlar{
        {S("Toplam Yedek Parça Tutarı :"), top.PARCA_TUT, S("PARCA_TUT")},
        {S("Toplam İşçilik Tutarı            :"), top.ISCILIK_TUT, S("ISCILIK_TUT")},
        {S("Toplam :"), top.BRUT, S("BRUT")},
        {S("İskonto :"), top.INDIRIM + top.GENEL_ISK_TUT, S("INDIRIM")},
        {S("Kdv :"), top.KDVTUT, S("KDVTUT")},
        {S("Genel Toplam :"), top.NETTUT, S("NETTUT")}};
    for (int i = 0; i < toplamlar.size(); ++i) {
        const auto& [baslik, tutar, ad] = toplamlar.at(i);
        // Rows fall at 3, 8, …, 28 mm, ending before the notes at 36. Each row has a right-aligned
        // caption (110–155), the amount (156–182) and the currency label (183–190).
        const double y = 3 + 5 * i;
        s.add(Label(110, y, 45, 4.5, baslik, Qt::AlignRight | Qt::AlignVCenter));
        s.add(Named(Label(156, y, 26, 4.5, tb_para(tutar), Qt::AlignRight | Qt::AlignVCenter), ad));
        s.add(Label(183, y, 7, 4.5, S("YTL")));
    }
    s.add(Bold(Label(0, 3, 100, 4.5, S(R"(Müşteri İstekleri \ Açıklama :)"))));
    // The three description fields are joined by newlines and trimmed, so empty fields at either
    // end leave no blank lines. For example, "", "", "b" gives "b", but "a", "", "c" keeps the
    // blank middle line.
    s.add(Named(Memo(0, 8, 105, 14, QStringList{t.ACIKLAMA, t.ACIKLAMA1, t.ACIKLAMA2}.join(S("\n")).trimmed(), false),
                S("ACIKLAMA")));
    const QStringList notlar{S("AÇIKLAMALAR :"),
                             S("* Fiyatlara KDV Dahil Değildir."),
                             S("* Yukarıdaki Fiyatlar İçin Opsiyon Süresi ....... Gündür."),
                             S("* Servis Aşamasında İlave Yedek Parça ve İşçilik Gerektiği Takdirde Tarafınıza Bilgi Verilecektir."),
                             S("ÖDEME ŞEKLİ :"),
                             S("* Servis ve Yedek Parça Ücreti, Makna Tesliminde Çek ile veya Nakit Olarak Alınır."),
                             S("MÜŞTERİ ONAYI :"),
                             S("Teklifimizin Kabul Halinde İşlemlere Başlayabilmemiz ") +
                                 S("İçin, Lütfen Onay Bölümünü Doldurarak Faxlayınız. ")};
    // Eight notes at 4.5 mm steps from 36 end at 72, clear of the approval box at 76. Lines ending
    // in ':' are headings and are set in bold.
    for (int i = 0; i < notlar.size(); ++i) {
        Element e = Label(0, 36 + 4.5 * i, 190, 4.5, notlar.at(i));
        s.add(notlar.at(i).endsWith(QLatin1Char(':')) ? Bold(e) : e);
    }
    // The approval box runs from 76 to 106 mm, inside the 120 mm summary band.
    s.add(Box(0, 76, 190, 30));
    s.add(Bold(Label(2, 77, 60, 4.5, S("ONAY BÖLÜMÜ"))));
    s.add(Label(2, 84, 60, 4.5, S("Ad-Soyad,İmza,Kaşe")));
    s.add(Label(2, 96, 60, 4.5, S("Tarih ")));
    s.add(Label(130, 84, 58, 4.5, S("Saygılarımızla,")));
    s.add(Label(130, 96, 58, 4.5, S("Müşter Temsilcisi ")));
    return r;
}

// ---- the proforma -----------------------------------------------------------

PrePrintedForm TeklifProformaFormu(const LayoutRow& row, const TeklifBaskiVerisi& v)
{
    const Teklif& t = v.teklif;
    const TeklifToplam top = t.toplam();
    // Reads one layout value in mm. The _S keys are used as horizontal positions; _U keys are
    // vertical positions for the header items but widths for SIRA_U, URUNAD_U, MIK_U and TUTAR_U.
    const auto mm = [&](const char* c) { return double(row.mm(QString::fromLatin1(c))); };
    PrePrintedForm f;
    f.title = S("Proforma Fatura");
    // No margins, because every position is absolute on the preprinted paper.
    f.page.marginsMm = {0, 0, 0, 0};
    // The layout leaves 15 to 17 mm for a caption such as "KM / Model  :".
    f.font = ReportFont{S("DejaVu Sans Condensed"), 8, false, false};
    f.pageStart = row.pageStart();
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    // Empty text adds no item, so a blank customer field leaves its slot on the paper untouched.
    const auto yer = [](QList<PrePrintedItem>& l, const QString& ad, double x, double y, const QString& text, double w,
                        Qt::Alignment a = Qt::AlignLeft | Qt::AlignVCenter) {
        if (text.isEmpty())
            return;
        PrePrintedItem it;
        it.name = ad;
        it.pos = QPointF(x, y);
        it.text = text;
        it.width = w;
        it.align = a;
        l.append(it);
    };
    QList<PrePrintedItem>& ust = f.everyPage;
    yer(ust, S("FIRMA_ADI"), mm("KR_S"), mm("KR_U"), tb_metin(v.cari, "FIRMA_ADI"), 100);
    yer(ust, S("ADRES_1"), mm("ADR1_S"), mm("ADR1_U"), tb_metin(v.cari, "ADRES_1"), 100);
    yer(ust, S("ADRES_2"), mm("ADR2_S"), mm("ADR2_U"), tb_metin(v.cari, "ADRES_2"), 100);
    yer(ust, S("PK"), mm("ADR3_S"), mm("ADR3_U"), tb_metin(v.cari, "PK"), 12);
    // Postcode, district and city share the ADR3 row: 0–12, 13–35 and 36–76 mm from ADR3_S.
    yer(ust, S("SEMT"), mm("ADR3_S") + 13, mm("ADR3_U"), tb_metin(v.cari, "SEMT"), 22);
    yer(ust, S("ILI"), mm("ADR3_S") + 36, mm("ADR3_U"), tb_metin(v.cari, "ILI"), 40);
    // The plate, chassis and KM captions use the layout's PK, SEMT and IL slots, and each value
    // starts right after its caption's width.
    yer(ust, S("PLAKA_BASLIK"), mm("PK_S"), mm("PK_U"), S("Plaka :"), 15);
    yer(ust, S("PLAKA_NO"), mm("PK_S") + 15, mm("PK_U"), t.PLAKA_NO, 50);
    yer(ust, S("SASE_BASLIK"), mm("SEMT_S"), mm("SEMT_U"), S("Şase  :"), 15);
    yer(ust, S("SASE_NO"), mm("SEMT_S") + 15, mm("SEMT_U"), t.SASE_NO, 50);
    yer(ust, S("KM_BASLIK"), mm("IL_S"), mm("IL_U"), S("KM / Model  :"), 17);
    yer(ust, S("KM_MODEL"), mm("IL_S") + 17, mm("IL_U"), FormatMoney(t.KM, S(",0")) + S(" / ") + v.modelAdi, 60);
    yer(ust, S("TEKLIFTRH"), mm("FSEVK_S"), mm("FSEVK_U"), t.TEKLIFTRH.toString(S("dd.MM.yyyy")), 20);
    yer(ust, S("CARI_KODU"), mm("CARIKOD_S"), mm("CARIKOD_U"), t.CARI_KODU, 30);
    yer(ust, S("SATIS_NO_BASLIK"), mm("FATNO_S") - 15, mm("FATNO_U"), S("Satış No :"), 15);

    // Line columns: code, name with the VAT rate inside its end, quantity, the
    // empty unit column, unit price, discount and amount.
    const double kodSol = mm("SUTB_S"), kodEn = mm("SIRA_U");
    // The line columns follow from a few layout values. For example, SUTB_S 10, SIRA_U 20,
    // URUNAD_U 80, MIK_U 16 and TUTAR_U 25 give name 31–108, the "%" at 108, the rate at 110–115,
    // quantity 116–126, unit at 127, price 130–155, and discount and amount both starting at 156.
    // qMax keeps widths from going negative on small layout values.
    const double adSol = kodSol + kodEn + 1, adEn = mm("URUNAD_U"), adSon = adSol + adEn;
    const double mikSol = adSon + 5, mikEn = qMax(0.0, mm("MIK_U") - 6), mikSon = mikSol + mikEn;
    const double fiyatSol = mikSon + 4, tutarEn = mm("TUTAR_U"), fiyatSon = fiyatSol + tutarEn;
    // This order must match the nine texts built by ekle and the nine alignments in columnAlign.
    f.columns = {{S("KOD"), kodSol, kodEn},
                 {S("AD"), adSol, qMax(0.0, adEn - 3)},
                 {S("KDV_ISARET"), adSon - 3, 2},
                 {S("KDV"), adSon - 1, 5},
                 {S("MIKTAR"), mikSol, mikEn},
                 {S("BIRIM"), mikSon + 1, 7},
                 {S("FIYAT"), fiyatSol, tutarEn},
                 {S("ISKONTO"), fiyatSon + 1, 10},
                 {S("TUTAR"), fiyatSon + 1, tutarEn}};
    f.columnAlign = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                     Qt::AlignLeft | Qt::AlignVCenter, sag, Qt::AlignLeft | Qt::AlignVCenter, sag,
                     Qt::AlignLeft | Qt::AlignVCenter, sag};
    // Lines start at SUTB_U. linesBottom is set only when the totals block (TOP_U + 1) lies below
    // that start; otherwise the form keeps its own default.
    f.linesTop = mm("SUTB_U");
    const double toplamUst = mm("TOP_U") + 1;
    if (toplamUst > f.linesTop)
        f.linesBottom = toplamUst;
    // Builds the nine cells in column order: the rate as a whole number, an empty unit cell, and
    // the discount as "%5" or empty when zero. The raw amount also goes to lineAmounts for the
    // carried sum.
    const auto ekle = [&](const QString& kod, const QString& ad, double kdv, double miktar, double fiyat, double isk,
                          double tutar) {
        f.lines.append({kod, ad, S("%"), FormatMoney(kdv, S("0")), FormatMoney(miktar, S("#,0.##")), QString(), tb_para(fiyat),
                        isk == 0 ? QString() : S("%") + FormatMoney(isk, S("0.##")), tb_para(tutar)});
        f.lineAmounts.append(tutar);
    };
    for (const TeklifParca& p : t.parcalar)
        ekle(p.STOK_KOD_NO, p.STOK_ADI_TR, p.KDV, p.MIKTAR, p.BRFYT, p.ISKONTO, TeklifToplam::Tutar(p.satir()));
    for (const TeklifIscilik& i : t.iscilikler)
        ekle(i.FRT_KODU, i.FRT_ADI, i.KDV, i.FRT_ZAMAN, i.BRMFYT, i.ISKONTO, TeklifToplam::Tutar(i.satir()));
    // The sum is carried under the header of the next page only.
    f.carriedCaption = S("NAKLİ YEKÜN :");
    f.carriedAtFoot = false;
    // The carried caption sits in the FIYAT column, 30 mm wide, and its amount in the TUTAR
    // column, formatted by tb_para.
    f.carriedCaptionColumn = S("FIYAT");
    f.carriedCaptionWidth = 30;
    f.carriedAmountColumn = S("TUTAR");
    f.amountText = tb_para;

    // Totals, the amount in words and the VAT table are placed on the last page only.
    QList<PrePrintedItem>& alt = f.lastPage;
    const QList<std::tuple<QString, QString, double>> toplamlar{
        {S("BRUT"), S("Brüt Tutar :"), top.BRUT},
        {S("INDIRIM"), S("İskonto Tut:"), top.INDIRIM + top.GENEL_ISK_TUT},
        {S("TOPLAM_TUTAR"), S("Net Tutar  :"), top.TOPLAM_TUTAR},
        {S("KDVTUT"), S("KDV Tutar  :"), top.KDVTUT},
        {S("NETTUT"), S("G.Toplam   :"), top.NETTUT}};
    for (int i = 0; i < toplamlar.size(); ++i) {
        const auto& [ad, baslik, tutar] = toplamlar.at(i);
        // Rows go down in 4.5 mm steps from the top of the totals block. Each amount starts 15 mm
        // right of its caption and is right-aligned in 30 mm.
        const double y = toplamUst + 4.5 * i;
        yer(alt, ad + S("_BASLIK"), mm("TOP_S"), y, baslik, 22);
        yer(alt, ad, mm("TOP_S") + 15, y, tb_para(tutar), 30, sag);
    }
    yer(alt, S("YAZI"), mm("YAZI_S"), mm("YAZI_U") + 1, S("YALNIZ ") + v.yaziIle, 170);
    const double kdvUst = mm("KDVMAT_U") + 1;
    PrePrintedItem baslik;
    baslik.name = S("KDVMAT_BASLIK");
    baslik.pos = QPointF(mm("KDVMAT_S"), kdvUst);
    baslik.text = S("KDV         Matrah     KDV Tutar");
    baslik.width = 72;
    // Fixed pitch keeps the spaced captions of this header over the columns of the KdvSatiri rows
    // below it.
    baslik.fixedPitch = true;
    alt.append(baslik);
    const QList<TeklifToplam::KdvDilimi> dilimler = top.kdvDilimleri(3);
    // The loop indexes this by i, so it relies on kdvDilimleri(3) returning at most three slices.
    // Rows fall 4.3, 8.3 and 12.3 mm below the header.
    const double aralik[] = {4.3, 8.3, 12.3};
    for (int i = 0; i < dilimler.size(); ++i) {
        PrePrintedItem k;
        k.name = S("KDV_SATIR%1").arg(i + 1);
        k.pos = QPointF(mm("KDVMAT_S"), kdvUst + aralik[i]);
        k.text = KdvSatiri(KdvMatrahi{dilimler.at(i).oran, dilimler.at(i).matrah}, v.ondalik);
        k.width = 72;
        k.fixedPitch = true;
        alt.append(k);
    }
    return f;
}

void TeklifFormuYazdir(const SessionContext& ctx, const Db& db, double tekno)
{
    // Throws before anything is shown when the quote does not exist.
    const TeklifBaskiVerisi v = TeklifBaskiOku(ctx, db, tekno);
    // The stored "TEKLIF" template when there is one, else the built-in form.
    QString neden;
    // The fallback lambda captures v by reference. That is fine here, since v lives until this
    // function returns.
    const Report r = LoadReportTemplate(db, SablonTeklif, TeklifVeriHatlari(db, tekno),
                                        [&] { return TeklifFormuRaporu(v); }, &neden);
    // A reason for not using the stored template is shown as a warning, and the preview still
    // opens.
    if (!neden.isEmpty())
        ShowWarning(neden);
    // The viewer's "E-posta ile Gönder" mails the quote as a PDF to the customer.
    const QString no = QString::number(tekno, 'f', 0);
    const QString firma = v.cari.value(S("FIRMA_ADI")).toString().trimmed();
    MailDraft taslak;
    // Empty when the customer row has no EMAIL.
    taslak.to = v.cari.value(S("EMAIL")).toString().trimmed();
    taslak.subject = S("Teklif - ") + no;
    taslak.body = S("Sayın ") + firma + S(",\n\n") + no + S(" numaralı teklifimiz ektedir.");
    taslak.fileName = S("Teklif_") + no + S(".pdf");
    PreviewWithMail(Render(r), taslak);
}

void TeklifProformaYazdir(const SessionContext& ctx, const Db& db, double tekno)
{
    const TeklifBaskiVerisi v = TeklifBaskiOku(ctx, db, tekno);
    // The proforma takes its positions from the invoice layout, so moving a slot there moves it on
    // the proforma as well.
    const LayoutRow row = ReadLayout(db, LayoutInvoice);
    const PrePrintedResult r = RenderPrePrinted(TeklifProformaFormu(row, v));
    // Items that fall outside the page are reported in a warning, and the document is still
    // previewed.
    if (!r.offPage.isEmpty())
        ShowWarning(OffPageMessage(r.offPage));
    OutputDocument(r.document, OutputPreview);
}

} // namespace tornaly::invoicing
