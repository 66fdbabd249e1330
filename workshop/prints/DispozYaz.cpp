/*
 * Reads a work order's print data from the database and turns it into two report layouts: a
 * disposition form printed onto stationery that already carries its heading and parts column
 * headings, and a full-page vehicle delivery form. DispozBaskiOku gathers the lines, totals and
 * lookups (customer, model, colour, adviser, company header, the KAPFORM_ISK flag, shelf places)
 * into one DispozBaskiVerisi. DispozYazRaporu and GarNushaYazRaporu only read that value to place
 * labels and line bands. DispozYazdir and GarNushaYazdir first refuse an unloaded document, then
 * read, build and preview in that order. The disposition path also reads the work-order layout for
 * its offsets and passes any clamping warning to the caller's notifier.
 */
#include "workshop/prints/DispozYaz.h"
#include "workshop/common/RowValues.h"

#include "guard/IslemReddi.h"
#include "report/RaporCikti.h"

#include <QSqlRecord>
#include <algorithm>

namespace tornaly::workshop {

using namespace report;
using rowvals::K;
using rowvals::num;
using rowvals::str;

namespace {

// Trims each piece, drops the blank ones and joins the rest, so a missing value leaves no doubled
// or dangling separator. For example {"A", " ", "B "} with " - " gives "A - B". If every piece is
// blank, the result is an empty string.
QString dyzBirlestir(const QStringList& parcalar, const QString& ayrac)
{
    QStringList dolu;
    for (const QString& p : parcalar)
        if (!p.trimmed().isEmpty())
            dolu << p.trimmed();
    return dolu.join(ayrac);
}

// Runs a one-parameter lookup and returns only the first matching row as a map. When nothing
// matches, it returns an empty map, so every caller reads its fields from an empty row instead of
// branching.
QVariantMap dyzSatir(const Db& db, const QString& sql, const QVariant& anahtar)
{
    Query q(db, sql);
    q.bind(K("K"), anahtar).exec();
    return q.next() ? SatirOku(q) : QVariantMap{};
}

} // namespace

// The lines and their totals are copied and computed before the loaded check. An unloaded document
// therefore still yields lines and totals, and only the lookups below stay at their defaults.
DispozBaskiVerisi DispozBaskiOku(const Db& db, const IsEmriBelgesi& b)
{
    DispozBaskiVerisi v;
    v.isemri = b.isemri;
    v.parcalar = b.parcalar;
    v.iscilikler = b.iscilikler;
    v.toplam = BelgeToplamlari(b.parcalar, b.iscilikler);
    if (!b.yuklu())
        return v;
    // The customer row is looked up by the order's CARI_KOD. Its FIRMA_ADI and address fields are
    // read later by both forms.
    v.cari = dyzSatir(db, QStringLiteral("SELECT * FROM CARI WHERE CARI_KOD = :K"), b.isemri.value(K("CARI_KOD")));
    const QVariantMap model = dyzSatir(db, QStringLiteral("SELECT ARC_MODEL_ADI, MARKA FROM MODEL WHERE ARC_MODEL_KODU = :K"),
                                       b.isemri.value(K("ARAC_TIP")));
    v.arcModelAdi = str(model, "ARC_MODEL_ADI");
    v.marka = str(model, "MARKA");
    // Colour and adviser are each a single column, read straight out of the first matching row.
    v.renkAdi = str(dyzSatir(db, QStringLiteral("SELECT ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU = :K"),
                             b.isemri.value(K("RENK_KOD"))),
                    "ARC_RENK_ADI");
    v.danismanAdi = str(dyzSatir(db, QStringLiteral("SELECT ISCI_ADI FROM ISCIUSTA WHERE ISCI_KOD = :K"),
                                 b.isemri.value(K("ARAC_TESLIM_ALAN"))),
                        "ISCI_ADI");
    {
        // Only the first company row is used. With no row, the company name, address, phone, fax
        // and MESULAD all stay at their defaults.
        Query q(db, QStringLiteral("SELECT EADI, ADR1, ADR2, ADR3, ILI, TLF, FAX, MESULAD FROM FIRKIM"));
        q.exec();
        if (q.next()) {
            const QVariantMap f = SatirOku(q);
            v.firmaAdi = str(f, "EADI");
            // The three address lines are joined with spaces, and blank lines are skipped. The
            // province follows after " /" only when it is present. For example "A", "", "B" with
            // province "C" gives "A B /C".
            v.firmaAdres = dyzBirlestir({str(f, "ADR1"), str(f, "ADR2"), str(f, "ADR3")}, QStringLiteral(" "));
            if (!str(f, "ILI").isEmpty())
                v.firmaAdres += QStringLiteral(" /") + str(f, "ILI");
            v.firmaTel = str(f, "TLF");
            v.firmaFax = str(f, "FAX");
            v.mesulAd = str(f, "MESULAD");
        }
    }
    {
        Query q(db, QStringLiteral("SELECT KAPFORM_ISK FROM PARAMET"));
        q.exec();
        // True only when a PARAMET row exists and its trimmed KAPFORM_ISK is exactly "1". A
        // missing row or any other value gives false. This flag later chooses the delivery form's
        // columns and whether the customer name is printed under the signature.
        v.kapFormIsk = q.next() && q.str(K("KAPFORM_ISK")).trimmed() == QLatin1String("1");
    }
    // Each part line gets its main-store shelf as RAF_YERI. An empty answer leaves the line's own
    // RAF_YERI, if it has one, untouched.
    for (QVariantMap& p : v.parcalar) {
        const QString raf = AnaDepoRafi(db, p.value(K("STOK_NO")));
        if (!raf.isEmpty())
            p.insert(K("RAF_YERI"), raf);
    }
    return v;
}

// ---------------------------------------------------------------------------
// Disposition form

namespace {

// One column of a disposition line band. alan is both the record field the cell reads and the
// element's name. x and w place the column along the band, and bicim is the display format passed
// to the field.
struct DyzKolon {
    const char* alan;
    double x, w;
    Qt::Alignment hiza;
    QString bicim;
};

constexpr Qt::Alignment kSol = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kSag = Qt::AlignRight | Qt::AlignVCenter;
constexpr Qt::Alignment kOrta = Qt::AlignHCenter | Qt::AlignVCenter;
// The height of every line row and every label row on the disposition form.
constexpr double kDyzSatir = 4.5;
// The lines block of the disposition: its width decides how far right the
// design may move it.
constexpr double kDyzBlokGenislik = 176;
// The lowest title label starts at 21 and is 4.5 high, ending at 25.5. The title band is therefore
// never shorter than this plus 2, which is 26.
constexpr double kDyzBaslikIcerik = 24;

// Field names are taken from the columns in order. Every row in satirlar must list its values in
// that same order, or cells land under the wrong column.
SourcePtr dyzKaynak(const QList<DyzKolon>& kolonlar, const QVector<QVector<QVariant>>& satirlar)
{
    QStringList alanlar;
    for (const DyzKolon& k : kolonlar)
        alanlar << QString::fromLatin1(k.alan);
    return RecordsSource(alanlar, satirlar);
}

// Adds one named field per column, bound to the column's field name with its format and alignment,
// all on a single row of kDyzSatir height.
void dyzSatirBandi(Band& band, const QList<DyzKolon>& kolonlar)
{
    band.height = kDyzSatir;
    for (const DyzKolon& k : kolonlar)
        band.add(Named(Field(k.x, 0, k.w, kDyzSatir, QString::fromLatin1(k.alan), k.bicim, k.hiza),
                       QString::fromLatin1(k.alan)));
}

} // namespace

// Builds the disposition form from data already read. koorie supplies the SUTB_S and SUTB_U
// offsets that position the block on the stationery. iskluKdvli switches the amount columns
// between the discounted VAT-inclusive amount and the plain amount.
DispozYazimi DispozYazRaporu(const DispozBaskiVerisi& v, const LayoutRow& koorie, bool iskluKdvli)
{
    DispozYazimi out;
    Report& r = out.rapor;
    r.name = QStringLiteral("FormDispozYaz");
    r.title = QStringLiteral("Dispozisyon Formu");
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 7.5, false, false};

    // The stationery's margin and header height; a design that would push the
    // lines off the paper is pulled back so that they still print.
    const QSizeF kagit = r.page.pageSizeMm();
    // This is the largest left offset that still fits the 176-wide line block. On a 210 mm wide
    // page it is 34.
    const double enSol = kagit.width() - kDyzBlokGenislik;
    // This is the largest top offset accepted. On a 297 mm tall page it is 227.
    const double enUst = kagit.height() - 70;
    double sol = koorie.mm(QStringLiteral("SUTB_S"));
    double ust = koorie.mm(QStringLiteral("SUTB_U"));
    QStringList tasan;
    // An out-of-range offset is both recorded and clamped. For example, SUTB_S at 40 on a 210 mm
    // page prints at 34 and names SUTB_S in the warning. A negative value prints at 0.
    if (sol < 0 || sol > enSol) {
        tasan << QStringLiteral("SUTB_S");
        sol = std::clamp(sol, 0.0, enSol);
    }
    if (ust < 0 || ust > enUst) {
        tasan << QStringLiteral("SUTB_U");
        ust = std::clamp(ust, 0.0, enUst);
    }
    // The warning is set only when at least one offset was clamped. When both were clamped, both
    // names are listed, separated by ", ".
    if (!tasan.isEmpty())
        out.uyari = QStringLiteral("İş emri tasarımındaki %1 değeri dispozisyon formunu sayfanın dışına taşıyor; "
                                   "form sayfaya sığacak biçimde basıldı.")
                        .arg(tasan.join(QStringLiteral(", ")));
    // Only the horizontal offset becomes a page margin. The vertical offset is applied through the
    // title band's height further down.
    r.page.marginsMm = {sol, 0, 0, 10};

    const QVariantMap& ie = v.isemri;
    // A one-record source makes the report run exactly once. With the detail band at zero height,
    // all content comes from the title band, the sub-details and the summary.
    r.source = RecordsSource({QStringLiteral("IS_EMRI_NO")}, {{str(ie, "IS_EMRI_NO")}});
    r.detail.height = 0;

    // The heading and the parts column headings are on the paper already.
    Band& t = r.titleBand;
    // Places a bold caption and, right after it at x + wBaslik, a value label named after its
    // field, both on one row.
    auto alan = [&t](double x, double y, double wBaslik, double wDeger, const QString& baslik, const QString& ad,
                     const QString& deger) {
        t.add(Bold(Label(x, y, wBaslik, kDyzSatir, baslik)));
        t.add(Named(Label(x + wBaslik, y, wDeger, kDyzSatir, deger), ad));
    };
    alan(0, 6, 24, 56, QStringLiteral("İŞ EMRİ NO :"), QStringLiteral("IS_EMRI_NO"), str(ie, "IS_EMRI_NO"));
    alan(84, 6, 26, 50, QStringLiteral("GİRİŞ TARİHİ :"), QStringLiteral("ARAC_GIRIS_TRH"),
         rowvals::tarihMetni(ie.value(K("ARAC_GIRIS_TRH"))));
    alan(0, 11, 24, 56, QStringLiteral("PLAKA NO :"), QStringLiteral("PLAKA_NO"), str(ie, "PLAKA_NO"));
    alan(84, 11, 26, 50, QStringLiteral("SASE NO :"), QStringLiteral("SASI_NO"), str(ie, "SASI_NO"));
    alan(0, 16, 24, 56, QStringLiteral("MOTOR NO :"), QStringLiteral("MOTOR_NO"), str(ie, "MOTOR_NO"));
    // The customer code and name are joined with " - ". Either one is left out when blank, so a
    // missing name prints just the code.
    alan(0, 21, 30, 130, QStringLiteral("CARİ KOD - AD :"), QStringLiteral("CARI_KOD"),
         dyzBirlestir({str(ie, "CARI_KOD"), str(v.cari, "FIRMA_ADI")}, QStringLiteral(" - ")));
    // The title band's height pushes the lines down to the design's top offset. It is never less
    // than 26, so the heading labels fit. For example, ust 40 gives 40, while ust 10 gives 26.
    t.height = std::max(ust, kDyzBaslikIcerik + 2);

    // Parts: code, name, requested quantity, price, amount, kind, shelf.
    const QList<DyzKolon> parca{{"STOK_KOD_NO", 0, 26, kSol, ""},
                                {"YEDEK_P_ADI", 27, 60, kSol, ""},
                                {"STOK_MIKTAR", 88, 11, kSag, ",0.##"},
                                {"STOK_FIYATI", 107, 19, kSag, MoneyDisplayFormat()},
                                {iskluKdvli ? "IskluKdvliTutar" : "TUTAR", 127, 22, kSag, MoneyDisplayFormat()},
                                {"GARANTI_TIPI", 150, 7, kOrta, ""},
                                {"RAF_YERI", 158, 18, kSol, ""}};
    // Each row's values follow the parca column order. The amount comes from ParcaTutarHesapla and
    // matches the column name chosen above by the same flag. The last parts column ends at 158 +
    // 18 = 176, which is kDyzBlokGenislik.
    QVector<QVector<QVariant>> parcaSatirlari;
    for (const QVariantMap& p : v.parcalar) {
        const ParcaTutari pt = ParcaTutarHesapla(p);
        parcaSatirlari.append({str(p, "STOK_KOD_NO"), str(p, "YEDEK_P_ADI"), num(p, "STOK_MIKTAR"),
                               num(p, "STOK_FIYATI"), iskluKdvli ? pt.IskluKdvliTutar : pt.TUTAR,
                               str(p, "GARANTI_TIPI"), str(p, "RAF_YERI")});
    }
    // The parts sub-detail has no header band, because those headings are on the paper.
    SubDetail parcalar;
    parcalar.name = QStringLiteral("Parcalar");
    parcalar.detail = Band(BandKind::SubDetail, QStringLiteral("Parcalar"));
    dyzSatirBandi(parcalar.detail, parca);
    // The lambda captures the columns and rows by value, so it stays usable after this function
    // returns. It ignores the master record and yields the same rows each time.
    parcalar.source = [parca, parcaSatirlari](const Record&) { return dyzKaynak(parca, parcaSatirlari); };

    // Labour: code, name, time, count, hourly price, kind, amount.
    const QList<DyzKolon> iscilik{{"ARIZA_KODU", 0, 26, kSol, ""},
                                  {"ARIZA_ADI", 27, 60, kSol, ""},
                                  {"SURE", 88, 11, kSag, ",0.##"},
                                  {"QTY", 100, 6, kSag, ",0.##"},
                                  {"ISCILIK_B_FIYATI", 107, 19, kSag, MoneyDisplayFormat()},
                                  {"GARANTI_TIPI", 128, 9, kOrta, ""},
                                  {iskluKdvli ? "IskluKdvliTutar" : "TOPLAM", 138, 21, kSag, MoneyDisplayFormat()}};
    // Labour time here is the line's raw SURE value. The delivery form prints the computed TSURE
    // instead.
    QVector<QVector<QVariant>> iscilikSatirlari;
    for (const QVariantMap& s : v.iscilikler) {
        const IscilikTutari it = IscilikTutarHesapla(s);
        iscilikSatirlari.append({str(s, "ARIZA_KODU"), str(s, "ARIZA_ADI"), num(s, "SURE"), num(s, "QTY"),
                                 num(s, "ISCILIK_B_FIYATI"), str(s, "GARANTI_TIPI"),
                                 iskluKdvli ? it.IskluKdvliTutar : it.TOPLAM});
    }
    SubDetail iscilikler;
    iscilikler.name = QStringLiteral("Iscilikler");
    // Unlike parts, labour gets a printed header 9 high: bold captions at 3 and a rule at 8. The
    // rule is 159 wide, ending with the amount column at 138 + 21.
    iscilikler.header = Band(BandKind::SubDetail, QStringLiteral("IscilikBaslik"), 9);
    const QList<std::tuple<double, double, QString, Qt::Alignment>> basliklar{
        {0, 26, QStringLiteral("İŞÇİLİK KOD"), kSol},  {27, 60, QStringLiteral("İŞÇİLİK ADI"), kSol},
        {88, 11, QStringLiteral("SÜRE"), kSag},        {107, 19, QStringLiteral("B.FİYAT"), kSag},
        {128, 9, QStringLiteral("GRNT"), kOrta},       {138, 21, QStringLiteral("TUTAR"), kSag}};
    for (const auto& [x, w, metin, hiza] : basliklar)
        iscilikler.header.add(Bold(Label(x, 3, w, kDyzSatir, metin, hiza)));
    iscilikler.header.add(HLine(0, 8, 159));
    iscilikler.detail = Band(BandKind::SubDetail, QStringLiteral("Iscilikler"));
    dyzSatirBandi(iscilikler.detail, iscilik);
    iscilikler.source = [iscilik, iscilikSatirlari](const Record&) { return dyzKaynak(iscilik, iscilikSatirlari); };
    // Parts print before labour, in this list order.
    r.subDetails = {parcalar, iscilikler};

    // The footer: the customer's share on the same VAT-inclusive basis as the
    // warranty amount (net total less warranty), both from the lines printed.
    const IsEmriToplamlari& tp = v.toplam;
    Band& f = r.summary;
    // The ÜCRET TUTARI row is computed as the net total less the warranty total.
    const QList<std::tuple<QString, QString, double>> toplamlar{
        {QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("PARÇA TOPLAM :"), tp.PAR_TOP_TUTAR},
        {QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("İŞÇİLİK TOPLAM :"), tp.IS_TOP_TUTAR},
        {QStringLiteral("TOP_TUTAR"), QStringLiteral("GENEL TOPLAM :"), tp.TOP_TUTAR},
        {QStringLiteral("GRN_TUT"), QStringLiteral("GARANTİ TOPLAM :"), tp.GAR_TUT},
        {QStringLiteral("UCRET_TUTARI"), QStringLiteral("ÜCRET TUTARI :"), tp.NET_TUT - tp.GAR_TUT}};
    // The rows start at 3 and step down by 4.5 each. Five rows leave y at 25.5, so the footer is
    // 26.5 high.
    double y = 3;
    for (const auto& [ad, baslik, deger] : toplamlar) {
        f.add(Bold(Label(80, y, 46, kDyzSatir, baslik, kSag)));
        f.add(Named(Bold(Label(127, y, 22, kDyzSatir, rowvals::para(deger), kSag)), ad));
        y += kDyzSatir;
    }
    f.height = y + 1;
    return out;
}

// ---------------------------------------------------------------------------
// Delivery form

namespace {

// Describes one delivery-form line column. x is left at 0 here and filled in by garKolonlari from
// the widths.
struct GarKolon {
    QString ad;      // the element's name in the line bands
    QString baslik;
    double w;
    Qt::Alignment hiza;
    QString bicim;
    double x = 0;
};

// The page header: the company's name and the form's title over a rule.
void garSayfaBasligi(Band& h, const DispozBaskiVerisi& v)
{
    h.height = 11;
    // The company name is sized 10 on the left and the form title is sized 12 on the right. The
    // rule at 8.5 sits inside the band's 11 height.
    h.add(Named(Sized(Bold(Label(0, 0, 110, 7, v.firmaAdi)), 10), QStringLiteral("FIRMA_ADI")));
    h.add(Sized(Bold(Label(100, 0, 90, 7, QStringLiteral("ARAÇ TESLİM FORMU"), kSag)), 12));
    h.add(HLine(0, 8.5, 190, 0.4));
}

// The title band's pieces: lines of text, and section headings over a rule,
// in two columns (left at `sl`, right at `sg`, each `gw` wide).
struct GarBaslik {
    // This holds a reference to the band, so a GarBaslik must not outlive it. The two columns at 0
    // and 97, each 93 wide, end exactly at 190.
    Band& t;
    static constexpr double sat = 4.3;
    static constexpr double sl = 0, sg = 97, gw = 93;

    // Adds one text row sat high. The element is named only when a name is given.
    void metin(double x, double y, double w, const QString& yazi, const QString& ad = {}) const
    {
        Element e = Label(x, y, w, sat, yazi);
        if (!ad.isEmpty())
            e = Named(e, ad);
        t.add(e);
    }
    // The heading is 4.8 high with a rule along its bottom edge. Callers start content at y + 5.5,
    // which leaves a 0.7 gap below the rule.
    void bolum(double x, double y, double w, const QString& baslik) const
    {
        t.add(Bold(Label(x, y, w, 4.8, baslik)));
        t.add(HLine(x, y + 4.8, w));
    }
};

// Joins the date and time with two spaces. Either part is dropped when it is blank.
QString garTarihSaat(const QVariantMap& ie, const char* tarih, const char* saat)
{
    return dyzBirlestir({rowvals::tarihMetni(ie.value(K(tarih))), rowvals::saatMetni(ie.value(K(saat)))},
                        QStringLiteral("  "));
}

// The company's address and phones, then the vehicle's arrival, the vehicle,
// its delivery and its chassis, engine and km. Answers where the next
// sections start.
double garAracBolumleri(const GarBaslik& g, const DispozBaskiVerisi& v)
{
    const QVariantMap& ie = v.isemri;
    const double sat = GarBaslik::sat, sl = GarBaslik::sl, sg = GarBaslik::sg, gw = GarBaslik::gw;
    g.metin(0, 0, 190, v.firmaAdres, QStringLiteral("ADRES"));
    g.metin(0, sat, 190,
            dyzBirlestir({v.firmaTel.isEmpty() ? QString() : QStringLiteral("Tel : ") + v.firmaTel,
                          v.firmaFax.isEmpty() ? QString() : QStringLiteral("Fax : ") + v.firmaFax, v.mesulAd},
                         QStringLiteral("    ")));

    // The sections start at 12, below the address and phone rows at 0 and 4.3.
    double y = 12;
    g.bolum(sl, y, gw, QStringLiteral("Araç Kabul Bilgileri"));
    g.bolum(sg, y, gw, QStringLiteral("Araç Bilgileri"));
    g.metin(sl, y + 5.5, gw, QStringLiteral("İş Emri No : ") + str(ie, "IS_EMRI_NO"), QStringLiteral("IS_EMRI_NO"));
    g.metin(sl, y + 5.5 + sat, gw, QStringLiteral("Giriş : ") + garTarihSaat(ie, "ARAC_GIRIS_TRH", "ARAC_GIRIS_SAAT"),
            QStringLiteral("ARAC_GIRIS_TRH"));
    g.metin(sg, y + 5.5, gw, QStringLiteral("Plaka : ") + str(ie, "PLAKA_NO"), QStringLiteral("PLAKA_NO"));
    g.metin(sg, y + 5.5 + sat, gw, dyzBirlestir({v.marka, v.arcModelAdi, str(ie, "ARAC_MODEL")}, QStringLiteral("  ")),
            QStringLiteral("ARC_MODEL_ADI"));
    g.metin(sg, y + 5.5 + 2 * sat, gw, QStringLiteral("Renk : ") + v.renkAdi, QStringLiteral("RENK"));

    // The right column uses three rows, so the next sections move down by 5.5 + 3 × 4.3 + 1.5 =
    // 19.9. From 12 this gives 31.9.
    y += 5.5 + 3 * sat + 1.5;
    g.bolum(sl, y, gw, QStringLiteral("Araç Teslim Bilgileri"));
    g.bolum(sg, y, gw, QStringLiteral("Şasi / Motor / Km"));
    g.metin(sl, y + 5.5, gw, QStringLiteral("Teslim : ") + garTarihSaat(ie, "TAHMINI_TES_TRH", "TAH_TES_SAAT"),
            QStringLiteral("TAHMINI_TES_TRH"));
    const QVariant km = ie.value(K("KM"));
    // Chassis, engine and km are joined with " / ". The km is formatted only when it is not null,
    // so a missing km leaves no trailing separator.
    g.metin(sg, y + 5.5, gw,
            dyzBirlestir({str(ie, "SASI_NO"), str(ie, "MOTOR_NO"),
                          km.isNull() ? QString() : FormatValue(km.toDouble(), QStringLiteral(",0"))},
                         QStringLiteral(" / ")),
            QStringLiteral("SASI_NO"));
    // This reserves one content row plus spacing. From 31.9 the person sections start at 43.2.
    return y + (5.5 + sat + 1.5);
}

// The registered owner with address and phones, the customer's requests, who
// brought the vehicle and the service adviser, from `y`. Answers where the
// closing note starts.
double garKisiBolumleri(const GarBaslik& g, const DispozBaskiVerisi& v, double y)
{
    const QVariantMap& ie = v.isemri;
    const QVariantMap& cari = v.cari;
    const double sat = GarBaslik::sat, sl = GarBaslik::sl, sg = GarBaslik::sg, gw = GarBaslik::gw;
    g.bolum(sl, y, gw, QStringLiteral("Ruhsat Sahibi"));
    g.bolum(sg, y, gw, QStringLiteral("Müşteri İstekleri"));
    g.metin(sl, y + 5.5, gw, str(cari, "FIRMA_ADI"), QStringLiteral("RUHSAT_SAHIBI"));
    // The city follows after "/" only when present, so an address without a city ends cleanly.
    const QString adres = dyzBirlestir({str(cari, "ADRES_1"), str(cari, "ADRES_2"), str(cari, "SEMT")}, QStringLiteral(" "))
                          + (str(cari, "ILI").isEmpty() ? QString() : QStringLiteral("/") + str(cari, "ILI"));
    // The address gets two rows, wraps and is top-aligned. That is why the phone row below it sits
    // at 3 × sat and not 2 × sat.
    Element adr = Named(Label(sl, y + 5.5 + sat, gw, 2 * sat, QStringLiteral("Adresi ") + adres), QStringLiteral("CARI_ADRES"));
    adr.wordWrap = true;
    adr.align = Qt::AlignLeft | Qt::AlignTop;
    g.t.add(adr);
    g.metin(sl, y + 5.5 + 3 * sat, gw, dyzBirlestir({str(cari, "TEL1"), str(cari, "TEL3")}, QStringLiteral("  /  ")),
            QStringLiteral("CARI_TEL"));
    // Three request rows, each named after its field, MUSTALIM_1 to MUSTALIM_3.
    for (int i = 0; i < 3; ++i)
        g.metin(sg, y + 5.5 + i * sat, gw, ie.value(QStringLiteral("MUSTALIM_%1").arg(i + 1)).toString().trimmed(),
                QStringLiteral("MUSTALIM_%1").arg(i + 1));

    // The left column used four rows, so the next sections move down by 5.5 + 4 × 4.3 + 1.5 =
    // 24.2. From 43.2 this gives 67.4.
    y += 5.5 + 4 * sat + 1.5;
    g.bolum(sl, y, gw, QStringLiteral("Servise Getiren"));
    g.bolum(sg, y, gw, QStringLiteral("Servis Danışmanı"));
    g.metin(sl, y + 5.5, gw, dyzBirlestir({str(ie, "TESLIM_EDEN"), str(ie, "TESLIM_ED_TEL")}, QStringLiteral("  /  ")),
            QStringLiteral("TESLIM_EDEN"));
    g.metin(sg, y + 5.5, gw, v.danismanAdi, QStringLiteral("DANISMAN"));
    // Returns where the closing note starts, 79.2 when the sections begin at 43.2.
    return y + (5.5 + sat + 2);
}

// Title: company header, then the work order in two columns, the closing
// note and the heading of the lines.
void garBaslikBandi(Band& t, const DispozBaskiVerisi& v)
{
    const GarBaslik g{t};
    const double sat = GarBaslik::sat;
    // The vehicle sections must be placed first, because their return value is where the person
    // sections begin.
    double y = garKisiBolumleri(g, v, garAracBolumleri(g, v));
    t.add(Bold(Label(0, y, 22, sat, QStringLiteral("Kapanış Notu"))));
    // The closing note sits right of its 22-wide caption. It is two rows deep and wraps within
    // 168, ending at 190.
    Element not_ = Named(Memo(22, y, 168, 2 * sat, str(v.isemri, "KAPANIS_NOTU")), QStringLiteral("KAPANIS_NOTU"));
    not_.wordWrap = true;
    t.add(not_);
    y += 2 * sat + 2;
    t.add(Sized(Bold(Label(0, y, 190, 5, QStringLiteral("Yapılan İşlemler"))), 9));
    // The band ends 6 below the line heading, which is 5 high. With the note at 79.2, the heading
    // sits at 89.8 and the band is 95.8 high.
    t.height = y + 6;
}

// The line columns, placed side by side. With KAPFORM_ISK "1" the discount,
// the discounted amount and the kind print; otherwise the kind takes the
// discount's place and the name gets the room.
QList<GarKolon> garKolonlari(bool isk, bool iskluKdvli)
{
    // The amount column's name must match the value garHucreler picks for it under the same flag.
    const QString tutarAdi = iskluKdvli ? QStringLiteral("IskluKdvliTutar") : QStringLiteral("TUTAR");
    QList<GarKolon> kol{{QStringLiteral("PI"), QStringLiteral("P-İ"), 6, kOrta, {}},
                        {QStringLiteral("SIRANO"), QStringLiteral("Sıra"), 8, kOrta, QStringLiteral("#")},
                        {QStringLiteral("KOD"), QStringLiteral("Parça / İşçilik Kodu"), 25, kSol, {}},
                        {QStringLiteral("AD"), QStringLiteral("Parça / İşçilik Adı"), isk ? 40.0 : 66.0, kSol, {}},
                        {QStringLiteral("TALEP"), QStringLiteral("Talep Miktar"), 12, kSag, QStringLiteral(",0.##")},
                        {QStringLiteral("TESLIM"), QStringLiteral("Teslim Miktar"), 12, kSag, QStringLiteral(",0.##")},
                        {QStringLiteral("FIYAT"), QStringLiteral("Brim Fiyat"), 17, kSag, MoneyDisplayFormat()},
                        {QStringLiteral("KDV"), QStringLiteral("KDV"), 7, kSag, QStringLiteral(",0")}};
    // The widths plus one-unit gaps fill the page. With the discount columns there are 12 columns
    // totalling 179 wide with 11 gaps, ending at 190. Without them there are 10 columns totalling
    // 180 wide with 9 gaps, ending at 189.
    if (isk) {
        kol.append({QStringLiteral("ISK_ORAN"), QStringLiteral("İsk%"), 9, kSag, QStringLiteral(",0.##")});
        kol.append({QStringLiteral("NETTUT"), QStringLiteral("İsk.lu Tutar"), 19, kSag, MoneyDisplayFormat()});
        kol.append({QStringLiteral("GARANTI_TIPI"), QStringLiteral("Gar."), 6, kOrta, {}});
    } else {
        kol.append({QStringLiteral("GARANTI_TIPI"), QStringLiteral("Gar."), 9, kOrta, {}});
    }
    kol.append({tutarAdi, iskluKdvli ? QStringLiteral("Net Tutar") : QStringLiteral("Brüt Tutar"), 18, kSag,
                MoneyDisplayFormat()});
    // Columns are laid left to right, each one unit after the previous. For example PI is at 0,
    // SIRANO at 7, KOD at 16 and AD at 42.
    double x = 0;
    for (GarKolon& k : kol) {
        k.x = x;
        x += k.w + 1;
    }
    return kol;
}

void garKolonBasliklari(Band& ch, const QList<GarKolon>& kol)
{
    ch.height = 8.5;
    for (const GarKolon& k : kol) {
        // Each heading keeps its column's horizontal alignment but is bottom-aligned, so wrapped
        // two-row headings sit on the rule. Any alignment other than centre or right becomes left.
        Element e = Bold(Label(k.x, 0, k.w, 7.5, k.baslik, k.hiza == kOrta ? (Qt::AlignHCenter | Qt::AlignBottom)
                                                          : k.hiza == kSag ? (Qt::AlignRight | Qt::AlignBottom)
                                                                           : (Qt::AlignLeft | Qt::AlignBottom)));
        e.wordWrap = true;
        ch.add(Named(e, QStringLiteral("Baslik_") + k.ad));
    }
    ch.add(HLine(0, 8, 190));
}

// One printed line: a parts ("P") or labour ("İ") line's cells.
struct GarSatir {
    QString pi;
    const QVariantMap& s;
    QString kod, ad;
    QVariant talep, teslim;
    double fiyat, net, tutar, kdvli;
};

// Emits one value per column in column order, matching on the column name. Any name not listed
// falls through to the amount, chosen by the flag. A new column therefore gets the amount unless a
// branch is added here.
QVector<QVariant> garHucreler(const QList<GarKolon>& kol, bool iskluKdvli, const GarSatir& g)
{
    QVector<QVariant> row;
    for (const GarKolon& k : kol) {
        if (k.ad == QLatin1String("PI")) row << g.pi;
        else if (k.ad == QLatin1String("SIRANO")) row << num(g.s, "SIRANO");
        else if (k.ad == QLatin1String("KOD")) row << g.kod;
        else if (k.ad == QLatin1String("AD")) row << g.ad;
        else if (k.ad == QLatin1String("TALEP")) row << g.talep;
        else if (k.ad == QLatin1String("TESLIM")) row << g.teslim;
        else if (k.ad == QLatin1String("FIYAT")) row << g.fiyat;
        else if (k.ad == QLatin1String("KDV")) row << num(g.s, "KDV");
        else if (k.ad == QLatin1String("ISK_ORAN")) row << num(g.s, "ISK_ORAN");
        else if (k.ad == QLatin1String("NETTUT")) row << g.net;
        else if (k.ad == QLatin1String("GARANTI_TIPI")) row << str(g.s, "GARANTI_TIPI");
        else row << (iskluKdvli ? g.kdvli : g.tutar);
    }
    return row;
}

// Field names are taken from the column names in the same order garHucreler emits values. The band
// is 4.3 high, the same as a title row.
SubDetail garSatirListesi(const QString& ad, const QList<GarKolon>& kol, const QVector<QVector<QVariant>>& satirlar)
{
    QStringList alanlar;
    for (const GarKolon& k : kol)
        alanlar << k.ad;
    SubDetail sd;
    sd.name = ad;
    sd.detail = Band(BandKind::SubDetail, ad, 4.3);
    for (const GarKolon& k : kol)
        sd.detail.add(Named(Field(k.x, 0, k.w, 4.3, k.ad, k.bicim, k.hiza), k.ad));
    sd.source = [alanlar, satirlar](const Record&) { return RecordsSource(alanlar, satirlar); };
    return sd;
}

// The parts lines, then the labour lines.
QList<SubDetail> garSatirlari(const DispozBaskiVerisi& v, const QList<GarKolon>& kol, bool iskluKdvli)
{
    // For a part, the delivered quantity fills TESLIM, NETTUT fills the discounted column, and
    // TUTAR or the VAT-inclusive amount fills the last column.
    QVector<QVector<QVariant>> parcaSatirlari, iscilikSatirlari;
    for (const QVariantMap& p : v.parcalar) {
        const ParcaTutari pt = ParcaTutarHesapla(p);
        parcaSatirlari << garHucreler(kol, iskluKdvli,
                                      {QStringLiteral("P"), p, str(p, "STOK_KOD_NO"), str(p, "YEDEK_P_ADI"),
                                       num(p, "STOK_MIKTAR"), num(p, "VERILEN_MIKTAR"), num(p, "STOK_FIYATI"), pt.NETTUT,
                                       pt.TUTAR, pt.IskluKdvliTutar});
    }
    // Labour time is printed as worked, with its fraction (1,5 hours stays 1,5).
    for (const QVariantMap& s : v.iscilikler) {
        const IscilikTutari it = IscilikTutarHesapla(s);
        // For labour, the computed TSURE goes under the requested column. An empty QVariant leaves
        // the delivered cell blank.
        iscilikSatirlari << garHucreler(kol, iskluKdvli,
                                        {QStringLiteral("İ"), s, str(s, "ARIZA_KODU"), str(s, "ARIZA_ADI"), it.TSURE,
                                         QVariant(), num(s, "ISCILIK_B_FIYATI"), it.NETTUT, it.TOPLAM, it.IskluKdvliTutar});
    }
    // Both lists share one column set, so parts and labour cells line up under the same headings.
    // Parts come first.
    return {garSatirListesi(QStringLiteral("GarParcalar"), kol, parcaSatirlari),
            garSatirListesi(QStringLiteral("GarIscilikler"), kol, iscilikSatirlari)};
}

// The footer follows the last line: totals on the right, signatures on the left.
void garAltBilgi(Band& f, const DispozBaskiVerisi& v)
{
    const IsEmriToplamlari& tp = v.toplam;
    f.add(HLine(0, 1, 190));
    // The labour net row is the labour total less the labour discount. The discount row is the
    // parts and labour discounts added together.
    const QList<std::tuple<QString, QString, double>> toplamlar{
        {QStringLiteral("PAR_TOP_TUTAR"), QStringLiteral("PARÇA TOPLAM :"), tp.PAR_TOP_TUTAR},
        {QStringLiteral("IS_TOP_TUTAR"), QStringLiteral("İŞÇİLİK TOPLAM :"), tp.IS_TOP_TUTAR},
        {QStringLiteral("ISC_NETTUT"), QStringLiteral("İŞÇİLİK NET TUTAR :"), tp.IS_TOP_TUTAR - tp.ISC_ISK},
        {QStringLiteral("TOP_TUTAR"), QStringLiteral("ARA TOPLAM :"), tp.TOP_TUTAR},
        {QStringLiteral("TOP_ISK"), QStringLiteral("İSK. TOPLAM :"), tp.PAR_ISK + tp.ISC_ISK},
        {QStringLiteral("KDV_TUT"), QStringLiteral("KDV TOPLAM :"), tp.KDV_TUT},
        {QStringLiteral("NET_TUT"), QStringLiteral("GENEL TOPLAM :"), tp.NET_TUT},
        {QStringLiteral("GAR_TUT"), QStringLiteral("GARANTİ TOPLAM :"), tp.GAR_TUT},
        {QStringLiteral("UCR_TUT"), QStringLiteral("ÜCRET TUTARI :"), tp.NET_TUT - tp.GAR_TUT}};
    // Nine rows stepping by 4.5 from 3 leave fy at 43.5, so the footer is 45.5 high. The receipt
    // line at 30 falls inside it.
    double fy = 3;
    for (const auto& [ad, baslik, deger] : toplamlar) {
        f.add(Bold(Label(112, fy, 48, 4.5, baslik, kSag)));
        f.add(Named(Bold(Label(161, fy, 29, 4.5, rowvals::para(deger), kSag)), ad));
        fy += 4.5;
    }
    const QVariantMap& ie = v.isemri;
    f.add(Bold(Label(0, 3, 50, 4.5, QStringLiteral("Servis Danışmanı"))));
    f.add(Named(Label(0, 8, 50, 4.5, v.danismanAdi), QStringLiteral("IMZA_DANISMAN")));
    f.add(Bold(Label(55, 3, 52, 4.5, QStringLiteral("Müşteri Adı Soyadı / İmza"))));
    // The name of the person who delivered the vehicle is printed under the customer signature
    // heading only when KAPFORM_ISK was not "1".
    if (!v.kapFormIsk)
        f.add(Named(Label(55, 8, 52, 4.5, str(ie, "TESLIM_EDEN")), QStringLiteral("IMZA_TESLIM_EDEN")));
    f.add(Named(Label(0, 30, 107, 4.5, str(ie, "PLAKA_NO") + QStringLiteral(" Plakalı aracı teslim aldım.")),
                QStringLiteral("TESLIM_ALDIM")));
    f.height = fy + 2;
}

} // namespace

// Builds the full-page delivery form from data already read, with margins of 10 on each side. The
// columns are computed once and shared by the column header and both line lists, so headings stay
// aligned with cells.
Report GarNushaYazRaporu(const DispozBaskiVerisi& v, bool iskluKdvli)
{
    Report r;
    r.name = QStringLiteral("FormGarNushaYaz");
    r.title = QStringLiteral("ARAÇ TESLİM FORMU");
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 7.5, false, false};
    r.page.marginsMm = {10, 10, 10, 10};
    r.source = RecordsSource({QStringLiteral("IS_EMRI_NO")}, {{str(v.isemri, "IS_EMRI_NO")}});
    r.detail.height = 0;
    garSayfaBasligi(r.pageHeader, v);
    garBaslikBandi(r.titleBand, v);
    const QList<GarKolon> kol = garKolonlari(v.kapFormIsk, iskluKdvli);
    garKolonBasliklari(r.columnHeader, kol);
    r.subDetails = garSatirlari(v, kol, iskluKdvli);
    garAltBilgi(r.summary, v);
    return r;
}

// ---------------------------------------------------------------------------

namespace {

// Refuses with a warning message when no work order is loaded. The print functions call it before
// any database read.
void dyzYuklu(const IsEmriBelgesi& b)
{
    if (!b.yuklu())
        throw IslemReddi(QStringLiteral("Lütfen İşemri Seçiniz"), MsgIcon::Warning);
}

} // namespace

// Checks the document, reads its data and the work-order layout, then builds the form. Any
// clamping warning is sent to uyar before the preview opens.
void DispozYazdir(const Db& db, const IsEmriBelgesi& b, bool iskluKdvli, const Bildirim& uyar)
{
    dyzYuklu(b);
    const DispozYazimi y = DispozYazRaporu(DispozBaskiOku(db, b), ReadLayout(db, LayoutWorkOrder), iskluKdvli);
    if (!y.uyari.isEmpty())
        Bildir(uyar, MsgIcon::Warning, y.uyari);
    // A page setup stored under the report's name is applied.
    Report r = y.rapor;
    RaporCikti(db, r, r.name, OutputPreview);
}

// Follows the same steps as DispozYazdir, but without a layout and without a warning. The delivery
// form needs no stationery offsets.
void GarNushaYazdir(const Db& db, const IsEmriBelgesi& b, bool iskluKdvli)
{
    dyzYuklu(b);
    Report r = GarNushaYazRaporu(DispozBaskiOku(db, b), iskluKdvli);
    RaporCikti(db, r, r.name, OutputPreview);
}

} // namespace tornaly::workshop
