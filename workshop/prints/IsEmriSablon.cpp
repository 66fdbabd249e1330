/*
 * Builds the data and the starting layouts of the work-order templates, and registers them with
 * the template store. IsEmriVeriHatlari gives three queries: the work order with its looked-up
 * customer, vehicle, model, brand and colour, then its parts lines and its labour lines, each line
 * with its discount and VAT-inclusive amount. IsEmriSablonBaslangici lays out a title, a header
 * block and one sub-detail per line query, named like those queries. ParcaDegisimFormu joins the
 * data to a stored design or to the built-in layout, and RegisterIsEmriSablonlari hands the same
 * data function to every holder that has one.
 */
#include "workshop/prints/IsEmriSablon.h"

#include "context/SessionContext.h"
#include "money/MoneyFormat.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/ReportDesigner.h"

namespace tornaly::workshop {

namespace {

using namespace tornaly::report;

// The highest IS_EMRI_NO in ISEMRI, used as the sample when no number is given; an empty string
// when the query gives no row.
QString sonIsEmri(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MAX(IS_EMRI_NO) AS N FROM ISEMRI"));
    q.exec();
    return q.next() ? q.str(QStringLiteral("N")) : QString();
}

// The discount and the VAT-inclusive amount of a line whose amount is `tutar`.
QString iskontolar(const QString& tutar)
{
    // The same amount expression is pasted in three times, so the discount and the total are
    // computed from exactly what TUTAR shows. Example: ISK_ORAN 10, KDV 20, amount 200 gives
    // ISKTUT 10 × 0.01 × 200 = 20 and ISKLUKDVLITUTAR (200 − 20) × 120 × 0.01 = 216. A NULL rate
    // or VAT counts as 0.
    return QStringLiteral(", COALESCE(ISK_ORAN,0)*0.01*(%1) AS ISKTUT, "
                          "((%1) - COALESCE(ISK_ORAN,0)*0.01*(%1))*(COALESCE(KDV,0)+100)*0.01 AS ISKLUKDVLITUTAR")
        .arg(tutar);
}

// A number column of the built-in layout: the quantity and the time with two
// decimals, the prices and amounts in the session's money format.
QString sayiBicimi(const QString& alan)
{
    return alan == QLatin1String("MIKTAR") || alan == QLatin1String("SURE") ? QStringLiteral(",0.00")
                                                                            : MoneyDisplayFormat();
}

} // namespace

PipelineSet IsEmriVeriHatlari(const Db& db, const QString& isEmriNo)
{
    // An empty number falls back to the latest work order, so a designer opening a template
    // without one still sees real data.
    const QString no = isEmriNo.isEmpty() ? sonIsEmri(db) : isEmriNo;
    PipelineSet s;
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("IsEmri"),
        // Address line 2 joined with the district and the city; the sale and
        // first-registration dates and the engine number from the vehicle card
        // (its MOTOR_NO after the work order's: a name read twice takes its last
        // column); the maker from the brand.
        QStringLiteral("SELECT I.*, C.FIRMA_ADI, C.ADRES_1, "
                       "COALESCE(C.ADRES_2, '') || ' ' || COALESCE(C.SEMT, '') || ' ' || COALESCE(C.ILI, '') AS ADRES_2, "
                       "C.SEMT, C.ILI, C.VD, COALESCE(NULLIF(C.VN, ''), C.KIMLIKNO) AS VDTCKIMLIK, C.TEL1, C.TEL2, C.TEL3, "
                       "C.FAKS, C.EMAIL, MAR.URETICI, M.ARC_MODEL_ADI, M.MARKA, R.ARC_RENK_ADI, A.FAT_TRH AS SATIS_TRH, "
                       "A.FAT_TRH AS ARAC_SATIS_TRH, A.TRF_CIKIS_TRH, I.ARAC_TESLIM_ALAN AS TESLIM_ALAN, "
                       "I.KAPANIS_NOTU AS KAPAMA_NOTU, A.MOTOR_NO "
                       "FROM ISEMRI I LEFT JOIN CARI C ON C.CARI_KOD = I.CARI_KOD "
                       "LEFT JOIN ARAC A ON A.SASE_NO = I.SASI_NO "
                       "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = I.ARAC_TIP "
                       "LEFT JOIN MARKALAR MAR ON MAR.MARKA_KOD = M.MARKA "
                       "LEFT JOIN RENK R ON R.ARC_RENK_KODU = I.RENK_KOD WHERE I.IS_EMRI_NO = :NO"),
        {{QStringLiteral("NO"), no}}));
    // Price and quantity are wrapped in COALESCE so a line missing either still gets an amount of
    // 0 instead of NULL.
    const QString parcaTutar = QStringLiteral("COALESCE(STOK_FIYATI,0)*COALESCE(STOK_MIKTAR,0)");
    // A work order without parts gives one empty row: one (empty) detail line.
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("Yedekparça"),
        QStringLiteral("SELECT SIRANO, STOK_KOD_NO AS KOD, YEDEK_P_ADI AS AD, STOK_MIKTAR AS MIKTAR, "
                       "STOK_FIYATI AS FIYAT, %1 AS TUTAR, KDV, ISK_ORAN%2 "
                       "FROM ISEMRI IE LEFT JOIN ISEAYRIN ON ISEAYRIN.ISEMRI_NO = IE.IS_EMRI_NO "
                       "WHERE IE.IS_EMRI_NO = :IS_EMRI_NO ORDER BY SIRANO")
            .arg(parcaTutar, iskontolar(parcaTutar)),
        {}, QStringLiteral("IS_EMRI_NO")));
    // Every column is prefixed with L. because the query joins several tables. The two replace
    // calls prefix the discount text too: both ISK_ORAN occurrences, and "KDV," only inside
    // COALESCE(KDV,0), become L.ISK_ORAN and L.KDV. The lines are ordered by their SIRANO first,
    // then by each attendance interval's start.
    const QString iscilikTutar = QStringLiteral("COALESCE(L.ISCILIK_B_FIYATI,0)*COALESCE(L.SURE,0)");
    s.pipelines.append(QueryPipeline(
        db, QStringLiteral("İşçilikler"),
        // A line repeats for each attendance interval its repairer has on the
        // work order; a work order without labour gives one empty row.
        QStringLiteral("SELECT L.SIRANO, L.ARIZA_KODU, L.ARIZA_ADI, L.SURE, L.GARANTI_TIPI, L.ONARAN_KISI, "
                       "U.ISCI_ADI AS ONARAN_ADI, SA.SAATBAS, SA.SAATBIT, L.ISCILIK_B_FIYATI, %1 AS TOPLAM_FYT, "
                       "L.KDV, L.ISK_ORAN%2 "
                       "FROM ISEMRI IE LEFT JOIN ISCILIK L ON L.ISEMRI_NO = IE.IS_EMRI_NO "
                       "LEFT JOIN ISCIUSTA U ON U.ISCI_KOD = L.ONARAN_KISI "
                       "LEFT JOIN PEROKUM SA ON SA.IENO = L.ISEMRI_NO AND SA.PER_KOD = L.ONARAN_KISI "
                       "WHERE IE.IS_EMRI_NO = :IS_EMRI_NO ORDER BY L.SIRANO, SA.SAATBAS, SA.SIRANO")
            .arg(iscilikTutar, iskontolar(iscilikTutar).replace(QStringLiteral("ISK_ORAN"), QStringLiteral("L.ISK_ORAN"))
                                   .replace(QStringLiteral("KDV,"), QStringLiteral("L.KDV,"))),
        {}, QStringLiteral("IS_EMRI_NO")));
    return s;
}

Report IsEmriSablonBaslangici(const QString& title)
{
    Report r;
    r.name = title;
    r.title = title;
    r.page.marginsMm = {10, 10, 10, 10};
    r.pageHeader.height = 12;
    // SablonIEAcilis and SablonIEKapanis get their own titles. Every other title, the
    // authorised-service and parts-replacement forms among them, starts with the customer-request
    // title; parcaDegisimDuzeni rewrites it afterwards.
    const QString baslik = title == SablonIEAcilis    ? QStringLiteral("İŞ EMRİ AÇILIŞ FORMU")
                           : title == SablonIEKapanis ? QStringLiteral("İŞ EMRİ KAPANIŞ FORMU")
                                                      : QStringLiteral("MÜŞTERİ İSTEK FORMU");
    // Named BASLIK so a derived layout can find and retitle it through r.element.
    r.pageHeader.add(Named(Sized(Bold(Label(0, 0, 190, 8, baslik, Qt::AlignHCenter | Qt::AlignVCenter)), 12),
                           QStringLiteral("BASLIK")));
    r.detail.height = 30;
    const QList<std::tuple<QString, QString, double, double>> ust{
        {QStringLiteral("İş Emri No :"), QStringLiteral("IS_EMRI_NO"), 0, 0},
        {QStringLiteral("Plaka :"), QStringLiteral("PLAKA_NO"), 100, 0},
        {QStringLiteral("Müşteri :"), QStringLiteral("FIRMA_ADI"), 0, 6},
        {QStringLiteral("Model :"), QStringLiteral("ARC_MODEL_ADI"), 100, 6},
        {QStringLiteral("Şase :"), QStringLiteral("SASI_NO"), 0, 12},
        {QStringLiteral("Km :"), QStringLiteral("KM"), 100, 12},
        {QStringLiteral("Şikayet :"), QStringLiteral("MUSTALIM_1"), 0, 18}};
    // Each entry places a 25 mm caption and a 65 mm field beside it. Its caption is named "B_"
    // plus the field, so designs can address it. Two columns start at x 0 and x 100, so the right
    // one ends at 100 + 25 + 65 = 190 mm, the width left on A4 after the 10 mm margins.
    for (const auto& [baslik, alan, x, y] : ust) {
        r.detail.add(Named(Label(x, y, 25, 5, baslik), QStringLiteral("B_") + alan));
        r.detail.add(Field(x + 25, y, 65, 5, alan));
    }
    // Both sub-details carry the names of the line pipelines ("Yedekparça", "İşçilikler"), and
    // their footers have zero height, so nothing prints below the lines.
    SubDetail parca;
    parca.name = QStringLiteral("Yedekparça");
    parca.header = Band(BandKind::SubDetail, QStringLiteral("YedekparçaHeader"), 6);
    parca.detail = Band(BandKind::SubDetail, QStringLiteral("Yedekparça"), 4.5);
    parca.footer = Band(BandKind::SubDetail, QStringLiteral("YedekparçaFooter"), 0);
    SubDetail iscilik;
    iscilik.name = QStringLiteral("İşçilikler");
    iscilik.header = Band(BandKind::SubDetail, QStringLiteral("İşçiliklerHeader"), 6);
    iscilik.detail = Band(BandKind::SubDetail, QStringLiteral("İşçilikler"), 4.5);
    iscilik.footer = Band(BandKind::SubDetail, QStringLiteral("İşçiliklerFooter"), 0);
    const Qt::Alignment sag = Qt::AlignRight | Qt::AlignVCenter;
    const QList<std::tuple<QString, QString, double, double, bool>> parcalar{
        {QStringLiteral("PARÇA KODU"), QStringLiteral("KOD"), 0, 35, false},
        {QStringLiteral("PARÇA ADI"), QStringLiteral("AD"), 36, 80, false},
        {QStringLiteral("MİKTAR"), QStringLiteral("MIKTAR"), 117, 20, true},
        {QStringLiteral("FİYAT"), QStringLiteral("FIYAT"), 138, 25, true},
        {QStringLiteral("TUTAR"), QStringLiteral("TUTAR"), 164, 26, true}};
    // Columns run 0–35, 36–116, 117–137, 138–163 and 164–190 mm. Captions are bold and named "B_"
    // plus the field. Number columns are right-aligned and take sayiBicimi's format; the text
    // columns are left-aligned with no format.
    for (const auto& [baslik, alan, x, w, sagda] : parcalar) {
        parca.header.add(Named(Bold(Label(x, 0, w, 5, baslik, sagda ? sag : Qt::AlignLeft | Qt::AlignVCenter)),
                               QStringLiteral("B_") + alan));
        parca.detail.add(Field(x, 0, w, 4.5, alan, sagda ? sayiBicimi(alan) : QString(),
                               sagda ? sag : Qt::AlignLeft | Qt::AlignVCenter));
    }
    const QList<std::tuple<QString, QString, double, double, bool>> iscilikler{
        {QStringLiteral("KOD"), QStringLiteral("ARIZA_KODU"), 0, 25, false},
        {QStringLiteral("İŞÇİLİK"), QStringLiteral("ARIZA_ADI"), 26, 100, false},
        {QStringLiteral("SÜRE"), QStringLiteral("SURE"), 127, 20, true},
        {QStringLiteral("TUTAR"), QStringLiteral("TOPLAM_FYT"), 164, 26, true}};
    // Labour has no price column: SÜRE ends at 147 mm and TUTAR shares the parts' 164–190 mm span,
    // so both totals line up.
    for (const auto& [baslik, alan, x, w, sagda] : iscilikler) {
        iscilik.header.add(Named(Bold(Label(x, 0, w, 5, baslik, sagda ? sag : Qt::AlignLeft | Qt::AlignVCenter)),
                                 QStringLiteral("B_") + alan));
        iscilik.detail.add(Field(x, 0, w, 4.5, alan, sagda ? sayiBicimi(alan) : QString(),
                                 sagda ? sag : Qt::AlignLeft | Qt::AlignVCenter));
    }
    r.subDetails = {parca, iscilik};
    r.pageFooter.height = 6;
    // The page number sits at the right end of a 6 mm footer, 150–190 mm.
    r.pageFooter.add(PageNo(150, 0, 40, 5));
    return r;
}

namespace {
Report parcaDegisimDuzeni();
} // namespace

report::Report ParcaDegisimFormu(const Db& db, const QString& isEmriNo, QString* note)
{
    // The data is built once and serves both a stored design and the built-in fallback.
    const PipelineSet veri = IsEmriVeriHatlari(db, isEmriNo);
    // The built-in layout goes through the template reader too, so that it
    // prints over the same data as a stored design.
    return LoadReportTemplate(db, SablonParcaDegisim, veri, [&] {
        // The fallback runs only when no usable stored design exists. The built-in layout is saved
        // to template text and read back over the same pipelines, so it binds to the data the way
        // a stored design would; `note` carries the loader's reason for passing a stored design
        // over.
        return LoadReportTemplateText(SaveReportTemplate(parcaDegisimDuzeni(), QStringLiteral("IsEmri")), veri);
    }, note);
}

void IETasarimAc(const Db& db, int mode, QWidget* parent)
{
    // Mode 1 opens the opening-form design; any other value opens the closing form's.
    RaporTasarla(db, mode == 1 ? SablonIEAcilis : SablonIEKapanis, parent);
}

namespace {
Report parcaDegisimDuzeni()
{
    // Starts from the customer-request layout, since this title is neither opening nor closing,
    // then replaces only the title text; the header block and both line bands are kept.
    Report r = IsEmriSablonBaslangici(QStringLiteral("Parça Değişim Formu"));
    if (Element* b = r.element(QStringLiteral("BASLIK")))
        b->text = QStringLiteral("PARÇA DEĞİŞİM FORMU");
    return r;
}
} // namespace

void RegisterIsEmriSablonlari()
{
    // One data function serves every holder: the key it is given is passed on as the work-order
    // number.
    const auto veri = [](const Db& db, const QString& key) { return IsEmriVeriHatlari(db, key); };
    for (const QString& ad : {SablonIEAcilis, SablonIEKapanis}) {
        TemplateHolder h;
        h.name = ad;
        h.rbSayfa = true;
        h.title = ad;
        // `ad` is captured by value because the lambda is called after the loop, when the loop
        // variable is gone.
        h.builtIn = [ad] { return IsEmriSablonBaslangici(ad); };
        h.data = veri;
        RegisterTemplateHolder(h);
    }
    TemplateHolder yetkili;
    yetkili.name = SablonYetkiliServis;
    yetkili.tip = QStringLiteral("T");
    yetkili.title = QStringLiteral("Yetkili Servis Formu Dizayn Et");
    yetkili.builtIn = [] { return IsEmriSablonBaslangici(SablonYetkiliServis); };
    yetkili.data = veri;
    RegisterTemplateHolder(yetkili);
    // The parts replacement form of the dispositions: the work order with its parts.
    TemplateHolder degisim;
    degisim.name = SablonParcaDegisim;
    degisim.tip = QStringLiteral("T");
    degisim.title = QStringLiteral("Parça Değişim Formu Tasarımı");
    // The function itself is the builder, so a holder rebuilt later gets the retitled layout each
    // time.
    degisim.builtIn = parcaDegisimDuzeni;
    degisim.data = veri;
    RegisterTemplateHolder(degisim);
    // The after-sales library replaces this holder with the expertise file's
    // data and layout; a program without it keeps the place of the template.
    TemplateHolder ekspertiz;
    ekspertiz.name = SablonEkspertiz;
    ekspertiz.tip = QStringLiteral("T");
    ekspertiz.title = QStringLiteral("Ekspertiz Formu");
    // Only a name, type and title are set here, with no built-in layout and no data function.
    RegisterTemplateHolder(ekspertiz);
    // Ties the IETasarimAc entry point to the session's first database, the request's mode and its
    // owner widget.
    RegisterRoutine(QString::fromLatin1(entry::IETasarimAc),
                    [](const OpenRequest& r) { IETasarimAc(r.ctx->Database1, r.mode, r.owner); });
}

} // namespace tornaly::workshop
