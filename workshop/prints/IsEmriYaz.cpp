/*
 * Reads a work order and everything its prints look up into one IsEmriBaskiVerisi, then builds the
 * work-order prints from it. IsEmriBaskiOku must run first: when the work order is missing it
 * returns with `found` false and the rest empty. For pre-printed paper, IsEmriSayfasi turns a
 * design row's paper name into page settings. ortakKalemler places the items the opening and
 * closing forms share at the design's coordinates; IsEmriAcilisFormu adds the barcode and
 * IsEmriKapanisFormu adds the parts columns and the totals. IsmeriFormYaz, IsEmriKapaYaz and
 * YetkiliServisFormu instead draw complete A4 reports from the same data.
 */
#include "workshop/prints/IsEmriYaz.h"
#include "workshop/prints/IsEmriSablon.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/WorkOrders.h"

#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "report/PageSetup.h"
#include "report/RaporCikti.h"

namespace tornaly::workshop {

namespace {

// zint's Code 39; the work order's barcode is "I" + its number.
constexpr int kCode39 = 8;

// Every amount on these prints goes through rowvals::para, so they share one money format.
QString tutar(double v)
{
    return rowvals::para(v);
}

// An amount the work order may lack: nothing printed then, not 0,00.
QString tutarVarsa(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : tutar(v.toDouble());
}

QString tarih(const QVariant& v) { return rowvals::tarihMetni(v); }
QString saat(const QVariant& v) { return rowvals::saatMetni(v); }

QString sayi(const QVariant& v)
{
    // A null or invalid value prints as nothing. Anything else goes through the ",0" pattern, used
    // here for the kilometre reading.
    if (v.isNull() || !v.isValid())
        return {};
    return FormatMoney(v.toDouble(), QStringLiteral(",0"));
}

QString varYok(const QVariant& v)
{
    // Only an integer value of 1 is "Var"; 0, null or any other value prints "Yok".
    return v.toInt() == 1 ? QStringLiteral("Var") : QStringLiteral("Yok");
}

QVariantMap satirOku(const Db& db, const QString& sql, const QString& ad, const QVariant& deger)
{
    // Runs a one-parameter lookup; the result is whatever ReadRow returns for that binding.
    return ReadRow(db, sql, {{ad, deger}});
}

// "Faks: 0212 …  E-posta: …": each value after its caption, the empty ones left out.
QString etiketli(const QList<std::pair<QString, QString>>& degerler)
{
    // Example: fax "123", mail empty, web "w" gives "Faks: 123  Web: w". When every value is empty
    // the result is empty, and the label prints blank.
    QStringList out;
    for (const auto& [baslik, deger] : degerler)
        if (!deger.isEmpty())
            out << baslik + deger;
    return out.join(QStringLiteral("  "));
}

QString ilkDeger(const Db& db, const QString& sql, const QString& ad, const QVariant& deger)
{
    const QVariantMap row = satirOku(db, sql, ad, deger);
    // A QVariantMap is ordered by column name, so constBegin is the alphabetically first column.
    // Every caller selects a single column, which makes it that column's value; an empty row gives
    // an empty string.
    return row.isEmpty() ? QString() : row.constBegin().value().toString();
}

} // namespace

QString IsEmriBaskiVerisi::ieText(const QString& column) const
{
    // Missing columns and NULLs give an empty string; padding from fixed-width columns is trimmed
    // off.
    return ie.value(column).toString().trimmed();
}

QString IsEmriBaskiVerisi::cariText(const QString& column) const
{
    return cari.value(column).toString().trimmed();
}

IsEmriBaskiVerisi IsEmriBaskiOku(const Db& db, const QString& isEmriNo)
{
    IsEmriBaskiVerisi v;
    // Everything that follows hangs on this row. A missing work order leaves `found` false and
    // returns before any other query runs.
    v.ie = ReadIsEmri(db, isEmriNo);
    if (v.ie.isEmpty())
        return v;
    v.found = true;
    v.baskiTarihi = ServerToday(db);
    // Each lookup is keyed by a field of the work order. A lookup that finds no row gives an empty
    // map, so its fields print blank rather than failing.
    v.cari = satirOku(db, QStringLiteral("SELECT * FROM CARI WHERE CARI_KOD=:K"), QStringLiteral("K"), v.ie.value(QStringLiteral("CARI_KOD")));
    const QVariantMap model = satirOku(db, QStringLiteral("SELECT ARC_MODEL_ADI, MARKA, MODEL FROM MODEL WHERE ARC_MODEL_KODU=:K"),
                                       QStringLiteral("K"), v.ie.value(QStringLiteral("ARAC_TIP")));
    v.modelAdi = model.value(QStringLiteral("ARC_MODEL_ADI")).toString();
    v.marka = model.value(QStringLiteral("MARKA")).toString();
    v.modelTipi = model.value(QStringLiteral("MODEL")).toString();
    // The maker is found through the brand code read from the model row, so a model without a
    // brand leaves it empty.
    v.uretici = ilkDeger(db, QStringLiteral("SELECT URETICI FROM MARKALAR WHERE MARKA_KOD=:K"), QStringLiteral("K"), v.marka);
    const QVariantMap arac = satirOku(db, QStringLiteral("SELECT TRF_CIKIS_TRH, MOTOR_NO FROM ARAC WHERE SASE_NO=:K"),
                                      QStringLiteral("K"), v.ie.value(QStringLiteral("SASI_NO")));
    v.trfCikis = Query::toDate(arac.value(QStringLiteral("TRF_CIKIS_TRH")));
    v.aracMotorNo = arac.value(QStringLiteral("MOTOR_NO")).toString().trimmed();
    v.renkAdi = ilkDeger(db, QStringLiteral("SELECT ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU=:K"), QStringLiteral("K"),
                         v.ie.value(QStringLiteral("RENK_KOD")));
    const QVariantMap danisman = satirOku(db, QStringLiteral("SELECT ISCI_ADI, EMAIL, TEL2 FROM ISCIUSTA WHERE ISCI_KOD=:K"),
                                          QStringLiteral("K"), v.ie.value(QStringLiteral("ARAC_TESLIM_ALAN")));
    v.danismanAdi = danisman.value(QStringLiteral("ISCI_ADI")).toString();
    v.danismanMail = danisman.value(QStringLiteral("EMAIL")).toString().trimmed();
    v.danismanTel = danisman.value(QStringLiteral("TEL2")).toString().trimmed();
    // An adviser typed by name rather than picked by code prints as typed.
    if (v.danismanAdi.trimmed().isEmpty())
        v.danismanAdi = v.ieText(QStringLiteral("ARAC_TESLIM_ALAN"));
    v.tipAdi = ilkDeger(db, QStringLiteral("SELECT ISEMRI_TIP_ADI FROM ISEMRITIP WHERE ISEMRI_TIP=:K"), QStringLiteral("K"),
                        v.ie.value(QStringLiteral("IE_TIP")));
    {
        // Only the first row of FIRKIM is read, and it supplies the company header on every print.
        Query q(db, QStringLiteral("SELECT EADI, TLF, TLF2, FAX, MAIL, WEB, ADR1, ADR2, ADR3, ILI, VERGIDAIRE, VERGINO FROM FIRKIM"));
        q.exec();
        if (q.next()) {
            v.firmaAdi = q.str(QStringLiteral("EADI"));
            v.firmaTel = q.str(QStringLiteral("TLF"));
            v.firmaTel2 = q.str(QStringLiteral("TLF2"));
            v.firmaFaks = q.str(QStringLiteral("FAX")).trimmed();
            v.firmaMail = q.str(QStringLiteral("MAIL")).trimmed();
            v.firmaWeb = q.str(QStringLiteral("WEB")).trimmed();
            QStringList adres;
            // Address parts are trimmed, and blank ones are skipped, so no double spaces appear
            // between them.
            for (const char* k : {"ADR1", "ADR2", "ADR3", "ILI"})
                if (!q.str(QLatin1String(k)).trimmed().isEmpty())
                    adres << q.str(QLatin1String(k)).trimmed();
            v.firmaAdres = adres.join(QStringLiteral(" "));
            // Tax text appears only with a tax number. Example: office "Kadıköy" and number "123"
            // give "Kadıköy V.D. 123"; with no office it becomes "V.D. 123", because the trim
            // drops the leading space.
            if (!q.str(QStringLiteral("VERGINO")).trimmed().isEmpty())
                v.firmaVergi = (q.str(QStringLiteral("VERGIDAIRE")).trimmed() + QStringLiteral(" V.D. ")).trimmed()
                               + QLatin1Char(' ') + q.str(QStringLiteral("VERGINO")).trimmed();
        }
    }
    // The column is checked first, so a database without ISMR_ACIKLAMA leaves the note empty
    // instead of failing the query.
    if (db.dialect().columnExists(db, QStringLiteral("PARAMET"), QStringLiteral("ISMR_ACIKLAMA"))) {
        Query q(db, QStringLiteral("SELECT ISMR_ACIKLAMA FROM PARAMET"));
        q.exec();
        if (q.next())
            v.aciklamaParametresi = q.str(QStringLiteral("ISMR_ACIKLAMA"));
    }
    Query q(db, QStringLiteral("SELECT STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, VERILEN_MIKTAR, STOK_FIYATI FROM ISEAYRIN "
                               "WHERE ISEMRI_NO=:NO ORDER BY SIRANO"));
    // Bound to the number the caller passed, not the one read back from ISEMRI.
    q.bind(QStringLiteral("NO"), isEmriNo).exec();
    while (q.next()) {
        IsEmriBaskiVerisi::Parca p;
        p.kod = q.str(QStringLiteral("STOK_KOD_NO"));
        p.ad = q.str(QStringLiteral("YEDEK_P_ADI"));
        p.miktar = q.num(QStringLiteral("STOK_MIKTAR"));
        p.verilen = q.num(QStringLiteral("VERILEN_MIKTAR"));
        p.fiyat = q.num(QStringLiteral("STOK_FIYATI"));
        // This amount uses the quantity asked for. IsEmriKapanisFormu instead prints quantity
        // issued × price.
        p.tutar = p.miktar * p.fiyat;
        v.parcalar.append(p);
    }
    // The totals are the work order's saved fields, not sums of the lines read above, so they can
    // differ from the lines' amounts.
    v.parcaToplam = v.ie.value(QStringLiteral("PAR_TOP_TUTAR")).toDouble();
    v.iscilikToplam = v.ie.value(QStringLiteral("IS_TOP_TUTAR")).toDouble();
    v.genelToplam = v.ie.value(QStringLiteral("TOP_TUTAR")).toDouble();
    return v;
}

report::PageSettings IsEmriSayfasi(const report::LayoutRow& row)
{
    const QString ad = row.text(QStringLiteral("SAYFAISIM"));
    // Custom sizes below 15 mm fall back to 210 mm. Margins are zero because pre-printed positions
    // are measured from the paper's edge.
    auto olcu = [](int mm) { return mm < 15 ? 210 : mm; };
    report::PageSettings p;
    p.marginsMm = {0, 0, 0, 0};
    if (ad.isEmpty()) {
        p.paperId = QPageSize::Custom;
        p.sizeMm = {210, 297};
        // An empty name takes A4's size as a custom page, keeping printer code 9.
        p.printerPaperCode = 9; // a layout without a paper name prints on A4, as any other name does
        return p;
    }
    if (ad == report::PageCustom) {
        p.paperId = QPageSize::Custom;
        // Example: SAYFAGEN 100 and SAYFAYUK 10 give a 100 × 210 mm page, and a 210 × 210 mm
        // printer size, because both sides fall below 150 mm.
        p.sizeMm = QSizeF(olcu(row.mm(QStringLiteral("SAYFAGEN"))), olcu(row.mm(QStringLiteral("SAYFAYUK"))));
        // The printer is given at least 150 mm each way.
        const auto yazici = [](int mm) { return mm < 150 ? 210 : mm; };
        p.printerSizeMm = QSizeF(yazici(row.mm(QStringLiteral("SAYFAGEN"))), yazici(row.mm(QStringLiteral("SAYFAYUK"))));
        p.printerPaperCode = 256;
        return p;
    }
    // Any name other than B5, Legal or the letter size prints on A4. The letter size has no
    // matching QPageSize, so it is given as a custom size.
    if (ad == report::PageB5)
        p.paperId = QPageSize::B5, p.sizeMm = {182, 257}, p.printerPaperCode = 13;
    else if (ad == report::PageLegal)
        p.paperId = QPageSize::Legal, p.sizeMm = {203.2, 355.6}, p.printerPaperCode = 5;
    else if (ad == report::PageMektup)
        p.paperId = QPageSize::Custom, p.sizeMm = {230.2, 274.9}, p.printerPaperCode = 45;
    else
        p.paperId = QPageSize::A4, p.sizeMm = {210, 297}, p.printerPaperCode = 9;
    return p;
}

namespace {

using report::LayoutRow;
using report::PrePrintedItem;

// The items both pre-printed forms place (4 mm lines, "+n" mm offsets).
QList<PrePrintedItem> ortakKalemler(const LayoutRow& row, const IsEmriBaskiVerisi& v, bool kapanis)
{
    QList<PrePrintedItem> out;
    // Places an item at the design's position for `item`, shifted by (dx, dy). A shifted copy is
    // renamed, for example "ADR2+35,0", so several texts placed from one design point keep
    // distinct names. The default width is 60 mm.
    auto at = [&](const QString& item, const QString& text, double dx = 0, double dy = 0, double width = 60) {
        PrePrintedItem it = report::ItemAt(row, item, text, width);
        it.pos += QPointF(dx, dy);
        if (dx != 0 || dy != 0)
            it.name = item + QStringLiteral("+%1,%2").arg(dx).arg(dy);
        out.append(it);
    };
    at(QStringLiteral("CARIKOD"), v.cariText(QStringLiteral("CARI_KOD")));
    at(QStringLiteral("KR"), v.cariText(QStringLiteral("FIRMA_ADI")), 0, 0, 90);
    at(QStringLiteral("ADR1"), v.cariText(QStringLiteral("ADRES_1")), 0, 0, 90);
    at(QStringLiteral("ADR2"), v.cariText(QStringLiteral("ADRES_2")), 0, 0, 34);
    at(QStringLiteral("ADR2"), v.cariText(QStringLiteral("SEMT")), 35, 0, 14);
    at(QStringLiteral("ADR2"), v.cariText(QStringLiteral("ILI")), 50, 0, 30);
    at(QStringLiteral("VERD"), v.cariText(QStringLiteral("VD")));
    at(QStringLiteral("VERNO"), v.cariText(QStringLiteral("VN")));
    at(QStringLiteral("ADR3"), v.cariText(QStringLiteral("TEL1")), 0, 0, 31);
    // The closing form adds the second phone between the first and third, at +32 mm.
    if (kapanis)
        at(QStringLiteral("ADR3"), v.cariText(QStringLiteral("TEL2")), 32, 0, 27);
    at(QStringLiteral("ADR3"), v.cariText(QStringLiteral("TEL3")), 60, 0, 30);
    at(QStringLiteral("PLAKA"), v.ieText(QStringLiteral("PLAKA_NO")));
    at(QStringLiteral("RENK"), v.renkAdi);
    at(QStringLiteral("SASE"), v.ieText(QStringLiteral("SASI_NO")));
    at(QStringLiteral("MOTOR"), v.ieText(QStringLiteral("MOTOR_NO")));
    at(QStringLiteral("MODEL"), v.modelAdi);
    at(QStringLiteral("MODYIL"), v.ieText(QStringLiteral("ARAC_MODEL")));
    // The number, a slash and IS_ENO share the IENO point: 0–15, 16–18 and 18–38 mm.
    at(QStringLiteral("IENO"), v.ieText(QStringLiteral("IS_EMRI_NO")), 0, 0, 15);
    at(QStringLiteral("IENO"), QStringLiteral("/"), 16, 0, 2);
    at(QStringLiteral("IENO"), v.ieText(QStringLiteral("IS_ENO")), 18, 0, 20);
    at(QStringLiteral("ACTRH"), tarih(v.ie.value(QStringLiteral("ARAC_GIRIS_TRH"))), 0, 0, 25);
    at(QStringLiteral("OZEL2"), saat(v.ie.value(QStringLiteral("ARAC_GIRIS_SAAT"))), 0, 0, 15);
    at(QStringLiteral("RUHTRH"), tarih(v.ie.value(QStringLiteral("TESLIM_TRH"))), 0, 0, 25);
    at(QStringLiteral("KM"), sayi(v.ie.value(QStringLiteral("KM"))), 0, 0, 25);
    // The receiving adviser on the opening form; the closing form places the item empty.
    at(QStringLiteral("PERS"), kapanis ? QString() : v.danismanAdi);
    at(QStringLiteral("IMZA"), v.ieText(QStringLiteral("TESLIM_EDEN")));
    if (!kapanis)
        at(QStringLiteral("IMZA"), v.ieText(QStringLiteral("TESLIM_ED_TEL")), 0, 5);
    at(QStringLiteral("OZEL1"), v.ieText(QStringLiteral("GENEL_DUR")), 0, 0, 120);
    at(QStringLiteral("YAKIT"), v.ieText(QStringLiteral("YAKIT_MIK")), 0, 0, 20);
    // TALEP1 holds complaints 1–5 and TALEP2 holds 6–10, 4 mm apart: complaint 5 sits 16 mm below
    // TALEP1.
    for (int i = 0; i < 5; ++i) {
        at(QStringLiteral("TALEP1"), v.ieText(QStringLiteral("MUSTALIM_%1").arg(i + 1)), 0, 4 * i, 120);
        at(QStringLiteral("TALEP2"), v.ieText(QStringLiteral("MUSTALIM_%1").arg(i + 6)), 0, 4 * i, 120);
    }
    // The closing form prints the estimated delivery date here; the opening form prints TTT.
    at(QStringLiteral("TAHTRH"),
       tarih(v.ie.value(kapanis ? QStringLiteral("TAHMINI_TES_TRH") : QStringLiteral("TTT"))), 0, 0, 25);
    at(QStringLiteral("TAHSAAT"), saat(v.ie.value(QStringLiteral("TAH_TES_SAAT"))), 0, 0, 15);
    // The closing date of a closed work order, and the estimated amount with
    // VAT, only where the design places them: a design that leaves them at 0
    // (as those of the old program, which never printed them) keeps them off the paper.
    const auto yerlesik = [&](const QString& item) { return row.at(item) != QPointF(0, 0); };
    // Besides being placed, the closing date needs KAPANDI = "E". It prints TAHMINI_TES_TRH.
    if (yerlesik(QStringLiteral("KAPTRH")) && v.ieText(QStringLiteral("KAPANDI")) == QLatin1String("E"))
        at(QStringLiteral("KAPTRH"), tarih(v.ie.value(QStringLiteral("TAHMINI_TES_TRH"))), 0, 0, 25);
    const QVariant tahmini = v.ie.value(QStringLiteral("TAHMINI_KDVLI_TUT"));
    if (yerlesik(QStringLiteral("TAHTUTAR")) && !tahmini.isNull())
        at(QStringLiteral("TAHTUTAR"), tutar(tahmini.toDouble()), 0, 0, 30);
    at(QStringLiteral("ONAYTUT"), tutarVarsa(v.ie.value(QStringLiteral("GARANTI_PUANI"))), 0, 0, 30);
    // SABIT1–3 are fixed texts kept in the design row itself, printed at their own points.
    for (int i = 1; i <= 3; ++i)
        at(QStringLiteral("SABIT%1").arg(i), row.text(QStringLiteral("SABIT%1").arg(i)), 0, 0, 100);

    // The items left in the vehicle: six captions 3.7 mm apart, values 17 mm to their right.
    const QPointF e = row.at(QStringLiteral("EMANET"));
    const QList<std::pair<QString, QString>> emanetler{
        {QStringLiteral("Rad.Teyp"), QStringLiteral("RADYO_TEYP")}, {QStringLiteral("Çakmak"), QStringLiteral("CAKMAK")},
        {QStringLiteral("Avadan."), QStringLiteral("AVADANLIK")},   {QStringLiteral("Stepne"), QStringLiteral("STEPNE")},
        {QStringLiteral("Kriko"), QStringLiteral("KRIKO")},         {QStringLiteral("Ruhsat"), QStringLiteral("RUHSAT")}};
    for (int i = 0; i < emanetler.size(); ++i) {
        // The sixth caption lands 5 × 3.7 = 18.5 mm below EMANET. On the closing form the values
        // are left empty, so the empty-text filter below drops them and only the captions print.
        const QPointF p = e + QPointF(0, 3.7 * i);
        out.append({QStringLiteral("EMANET%1").arg(i + 1), p, emanetler.at(i).first, 16});
        out.append({QStringLiteral("EMANET%1_DEGER").arg(i + 1), p + QPointF(17, 0),
                    kapanis ? QString() : varYok(v.ie.value(emanetler.at(i).second)), 12});
    }
    out.append({QStringLiteral("DIGER_EMANET"), e + QPointF(22, 0), v.ieText(QStringLiteral("DIGER_EMANET")), 60});
    // Items left without text print nothing.
    out.erase(std::remove_if(out.begin(), out.end(), [](const PrePrintedItem& it) { return it.text.isEmpty(); }),
              out.end());
    return out;
}

} // namespace

report::PrePrintedForm IsEmriAcilisFormu(const report::LayoutRow& row, const IsEmriBaskiVerisi& v)
{
    report::PrePrintedForm f;
    f.title = QStringLiteral("İş Emri Formu");
    f.page = IsEmriSayfasi(row);
    f.pageStart = row.pageStart();
    f.everyPage = ortakKalemler(row, v, false);
    // A barcode is added only when both coordinates are at least 1, so a design that leaves them
    // at 0 prints none.
    const int bx = row.mm(QStringLiteral("IEBARKOD_S"));
    const int by = row.mm(QStringLiteral("IEBARKOD_U"));
    if (bx >= 1 && by >= 1) {
        PrePrintedItem b{QStringLiteral("IEBARKOD"), QPointF(bx, by), QStringLiteral("I") + v.ieText(QStringLiteral("IS_EMRI_NO")),
                         45};
        b.barcodeSymbology = kCode39;
        // Code 39 with its check character, and no human-readable text under the bars; 45 mm wide
        // and 10 mm high.
        b.barcodeOptions = {.checkCharacter = true, .text = false};
        b.height = 10;
        f.everyPage.append(b);
    }
    return f;
}

QList<report::PlacedColumn> IsEmriKapanisSutunlari(const report::LayoutRow& row)
{
    // The parts band: code and name widths from the layout, then quantity, price and amount.
    const double gap = 2;
    // The layout's widths as designed; a width left empty (0) takes the usual one.
    const auto genislik = [&](const char* alan, int olagan) {
        const int mm = row.mm(QLatin1String(alan));
        return mm > 0 ? mm : olagan;
    };
    const QList<report::ColumnSpec> specs{{QStringLiteral("SIRA"), 0, genislik("SIRA_U", 8)},
                                          {QStringLiteral("URUNAD"), 0, genislik("URUNAD_U", 35)},
                                          {QStringLiteral("MIK"), 0, 15},
                                          {QStringLiteral("BIRIMF"), 0, 25},
                                          {QStringLiteral("TUTAR"), 0, 28}};
    return report::PlaceColumns(row.mm(QStringLiteral("SUTB_S")), specs, gap);
}

report::PrePrintedForm IsEmriKapanisFormu(const report::LayoutRow& row, const report::PageSettings& page,
                                          const IsEmriBaskiVerisi& v)
{
    report::PrePrintedForm f;
    f.title = QStringLiteral("İş Emri Kapanış Formu");
    f.page = page;
    // Margins are forced to zero whatever page is passed, because every position comes from the
    // design.
    f.page.marginsMm = {0, 0, 0, 0};
    f.pageStart = row.pageStart();
    f.everyPage = ortakKalemler(row, v, true);
    f.columns = IsEmriKapanisSutunlari(row);
    f.columnAlign = {Qt::AlignLeft | Qt::AlignVCenter, Qt::AlignLeft | Qt::AlignVCenter,
                     Qt::AlignRight | Qt::AlignVCenter, Qt::AlignRight | Qt::AlignVCenter,
                     Qt::AlignRight | Qt::AlignVCenter};
    double top = row.mm(QStringLiteral("SUTB_U"));
    // Without a SUTB_U the titles go 10 mm below the lowest shared item. Example: lowest item at y
    // 120 gives titles at 130 and the first line at 134.5.
    if (top <= 0) {
        for (const PrePrintedItem& it : f.everyPage)
            top = qMax(top, it.pos.y());
        top += 10;
    }
    f.lineHeight = 4.5;
    f.linesTop = top + f.lineHeight; // the titles take the first line
    const QStringList basliklar{QStringLiteral("PARÇA KODU"), QStringLiteral("PARÇA ADI"), QStringLiteral("MİKTAR"),
                                QStringLiteral("FİYAT"), QStringLiteral("TUTAR")};
    // One title per column, placed at that column's left edge and width with its alignment; these
    // are the first-line titles the comment on linesTop refers to.
    for (int i = 0; i < f.columns.size(); ++i) {
        PrePrintedItem t{f.columns.at(i).item + QStringLiteral("_BASLIK"), QPointF(f.columns.at(i).left, top),
                         basliklar.at(i), f.columns.at(i).width, f.columnAlign.at(i), true};
        f.everyPage.append(t);
    }
    // A line's amount is what was issued, as the dispositions show it; the quantity is what was asked for.
    for (const IsEmriBaskiVerisi::Parca& p : v.parcalar) {
        const double verilenTutar = p.verilen * p.fiyat;
        // The quantity shows up to two decimals, dropping trailing zeros, while price and amount
        // use the money format. The raw amount goes into lineAmounts alongside the text.
        f.lines.append({p.kod, p.ad, FormatMoney(p.miktar, QStringLiteral(",0.##")), tutar(p.fiyat), tutar(verilenTutar)});
        f.lineAmounts.append(verilenTutar);
    }
    f.carriedCaptionColumn = QStringLiteral("URUNAD");
    f.carriedAmountColumn = QStringLiteral("TUTAR");
    f.amountText = tutar;
    // Totals and their captions on the last page.
    const QPointF cap = row.at(QStringLiteral("TOP"));
    const QList<std::tuple<QString, QString, double>> toplamlar{
        {QStringLiteral("ALAN7"), QStringLiteral("PARÇA TOPLAMI"), v.parcaToplam},
        {QStringLiteral("ALAN8"), QStringLiteral("İŞÇİLİK TOPLAMI"), v.iscilikToplam},
        {QStringLiteral("ALAN9"), QStringLiteral("GENEL TOPLAM"), v.genelToplam}};
    for (const auto& [alan, baslik, deger] : toplamlar) {
        const QPointF at = row.at(alan);
        // Only where the design places it: an unplaced total would land on the pre-printed header.
        if (at == QPointF(0, 0))
            continue;
        f.lastPage.append({alan, at, tutar(deger), 30, Qt::AlignRight | Qt::AlignVCenter});
        // A total prints even when TOP is unplaced, just without its caption.
        if (cap != QPointF(0, 0))
            f.lastPage.append({alan + QStringLiteral("_BASLIK"), QPointF(cap.x(), at.y()), baslik + QStringLiteral(" :"),
                               40});
    }
    return f;
}

// ---------------------------------------------------------------------------

namespace {

using namespace tornaly::report;

void satir(Band& b, double x, double y, const QString& baslik, const QString& deger, double bw = 38, double w = 52)
{
    // A plain caption `bw` wide, with the value in bold directly to its right.
    b.add(Label(x, y, bw, 4.5, baslik));
    b.add(Bold(Label(x + bw, y, w, 4.5, deger)));
}

} // namespace

report::Report IsmeriFormYaz(const IsEmriBaskiVerisi& v, bool ozelFirma)
{
    Report r;
    r.name = QStringLiteral("IsmeriFormYaz");
    r.title = QStringLiteral("İŞ EMRİ FORMU");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 8, false, false};
    // Three records make the detail band print three times, once per copy; the BASLIK field shows
    // which copy it is.
    r.source = RecordsSource({"ID", "BASLIK"}, {{1, QStringLiteral("( MÜŞTERİ )")},
                                                {2, QStringLiteral("( ARAÇ KABUL )")},
                                                {3, QStringLiteral("( ATÖLYE )")}});
    Band& d = r.detail;
    // 276 mm is just under A4's 277 mm printable height with 10 mm margins, so each copy fills one
    // page.
    d.height = 276;
    d.add(Sized(Bold(Label(0, 0, 190, 8, QStringLiteral("İŞ EMRİ FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 13));
    d.add(Named(Bold(Field(0, 8, 190, 5, QStringLiteral("BASLIK"), {}, Qt::AlignHCenter | Qt::AlignVCenter)),
                QStringLiteral("BASLIK")));
    d.add(Bold(Label(0, 14, 110, 5, v.firmaAdi)));
    d.add(Label(0, 19, 110, 5, QStringList{v.firmaTel, v.firmaTel2}.join(QStringLiteral("  "))));
    d.add(Label(110, 14, 80, 5,
                QStringLiteral("IE Açılış Tarihi / Saat        : ") + tarih(v.ie.value(QStringLiteral("ARAC_GIRIS_TRH"))) +
                    QStringLiteral(" / ") + saat(v.ie.value(QStringLiteral("ARAC_GIRIS_SAAT")))));
    d.add(Label(110, 19, 80, 5, QStringLiteral("IE No / Tip : ") + v.ieText(QStringLiteral("IS_EMRI_NO")) +
                                    QStringLiteral(" / ") + v.tipAdi));
    // The barcode is "I" plus the number, in Code 39 with its check character, the same as on the
    // pre-printed opening form.
    Element barkod = BarcodeEl(140, 24, 50, 12, QStringLiteral("I") + v.ieText(QStringLiteral("IS_EMRI_NO")), false, kCode39);
    barkod.barcodeOptions.checkCharacter = true;
    d.add(Named(barkod, QStringLiteral("IEBARKOD")));

    double y = 40;
    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("MÜŞTERİ BİLGİLERİ"))));
    d.add(Bold(Label(98, y, 92, 5, QStringLiteral("ARAÇ BİLGİLERİ"))));
    d.add(HLine(0, y + 5, 190));
    y += 6;
    // Parts are joined with spaces; simplified() collapses the gaps left by empty ones.
    const QString adres = QStringList{v.cariText(QStringLiteral("ADRES_1")), v.cariText(QStringLiteral("ADRES_2")),
                                      v.cariText(QStringLiteral("SEMT")), v.cariText(QStringLiteral("ILI"))}
                              .join(QLatin1Char(' '))
                              .simplified();
    const QList<std::pair<QString, QString>> musteri{
        {QStringLiteral("Cari Adı Soyadı / Unvanı"), v.cariText(QStringLiteral("FIRMA_ADI"))},
        {QStringLiteral("Adres"), adres},
        {QStringLiteral("VD / VN"), v.cariText(QStringLiteral("VD")) + QStringLiteral(" / ") + v.cariText(QStringLiteral("VN"))},
        {QStringLiteral("Aracı Getiren / Tel"),
         v.ieText(QStringLiteral("TESLIM_EDEN")) + QStringLiteral(" / ") + v.ieText(QStringLiteral("TESLIM_ED_TEL"))},
        {QStringLiteral("Tel (İŞ)"), v.cariText(QStringLiteral("TEL1"))},
        {QStringLiteral("Tel (GSM)  :"), v.cariText(QStringLiteral("TEL3"))},
        {QStringLiteral("Email"), v.cariText(QStringLiteral("EMAIL"))}};
    const QList<std::pair<QString, QString>> arac{
        {QStringLiteral("Marka"), v.marka},
        {QStringLiteral("Model"), v.modelAdi},
        {QStringLiteral("Tip"), v.modelTipi},
        {QStringLiteral("Km / Yıl"), sayi(v.ie.value(QStringLiteral("KM"))) + QStringLiteral(" / ") + v.ieText(QStringLiteral("ARAC_MODEL"))},
        {QStringLiteral("Plaka No        :"), v.ieText(QStringLiteral("PLAKA_NO"))},
        {QStringLiteral("Şase No         :"), v.ieText(QStringLiteral("SASI_NO"))},
        {QStringLiteral("Motor No        :"), v.ieText(QStringLiteral("MOTOR_NO"))},
        {QStringLiteral("Trf. Çıkış Trh  :"), v.trfCikis.isValid() ? v.trfCikis.toString(QStringLiteral("dd.MM.yyyy")) : QString()}};
    for (int i = 0; i < musteri.size(); ++i)
        satir(d, 0, y + 5 * i, musteri.at(i).first, musteri.at(i).second, 40, 55);
    for (int i = 0; i < arac.size(); ++i)
        satir(d, 98, y + 5 * i, arac.at(i).first, arac.at(i).second, 32, 60);
    // The taller column decides: eight vehicle rows against seven customer rows advance y by 5 × 8
    // + 3 = 43 mm.
    y += 5 * int(qMax(musteri.size(), arac.size())) + 3;

    d.add(Bold(Label(0, y, 190, 5, QStringLiteral("MÜŞTERİ BEYANI"))));
    d.add(HLine(0, y + 5, 190));
    y += 6;
    for (int i = 0; i < 10; ++i)
        d.add(Label(i < 5 ? 0 : 98, y + 5 * (i % 5), 92, 5,
                    QStringLiteral("%1. ").arg(i + 1) + v.ieText(QStringLiteral("MUSTALIM_%1").arg(i + 1))));
    y += 5 * 5 + 3;

    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("GENEL DURUM"))));
    d.add(Bold(Label(98, y, 92, 5, QStringLiteral("EMANETLER"))));
    // The frame starts 5.5 mm under the headings and is 32 mm tall. The rows start at +7 and end
    // at +32, and y then moves 7 + 33 = 40 mm down, 2.5 mm below the frame's bottom edge.
    if (ozelFirma)
        d.add(Named(Box(0, y + 5.5, 190, 32), QStringLiteral("CerceveEmanet")));
    y += 7;
    const QList<std::pair<QString, QString>> durum{
        {QStringLiteral("Vuruk"), varYok(v.ie.value(QStringLiteral("VURUK")))},
        {QStringLiteral("Çizik"), varYok(v.ie.value(QStringLiteral("CIZIK")))},
        {QStringLiteral("Pas"), varYok(v.ie.value(QStringLiteral("PAS")))},
        {QStringLiteral("Yakıt Deposu"), v.ieText(QStringLiteral("YAKIT_MIK"))},
        {QStringLiteral("Hasar"), v.ieText(QStringLiteral("HASAR"))}};
    const QList<std::pair<QString, QString>> emanet{
        {QStringLiteral("Ruhsat"), varYok(v.ie.value(QStringLiteral("RUHSAT")))},
        {QStringLiteral("Radyo Teyp"), varYok(v.ie.value(QStringLiteral("RADYO_TEYP")))},
        {QStringLiteral("Avadanlık"), varYok(v.ie.value(QStringLiteral("AVADANLIK")))},
        {QStringLiteral("Stepne"), varYok(v.ie.value(QStringLiteral("STEPNE")))},
        {QStringLiteral("Kriko"), varYok(v.ie.value(QStringLiteral("KRIKO")))}};
    for (int i = 0; i < durum.size(); ++i)
        satir(d, 2, y + 5 * i, durum.at(i).first, durum.at(i).second, 30, 50);
    for (int i = 0; i < emanet.size(); ++i)
        satir(d, 100, y + 5 * i, emanet.at(i).first, emanet.at(i).second, 30, 50);
    y += 5 * 5 + 8; // below the frame

    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("DANIŞMAN NOTU"))));
    d.add(Memo(0, y + 5, 190, 10, v.ieText(QStringLiteral("GENEL_DUR")), false));
    y += 16;
    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("AÇIKLAMA"))));
    d.add(Memo(0, y + 5, 190, 10, v.ieText(QStringLiteral("DIGER_EMANET")), false));
    y += 16;
    // The note from PARAMET gets a 15 mm memo and pushes the rest down only when it is set.
    if (!v.aciklamaParametresi.isEmpty()) {
        d.add(Memo(0, y, 190, 15, v.aciklamaParametresi, false));
        y += 16;
    }
    satir(d, 0, y, QStringLiteral("Tah. Teslim Trh  :"), tarih(v.ie.value(QStringLiteral("TAHMINI_TES_TRH"))), 32, 40);
    // The estimated amount prints GARANTI_PUANI, left blank when it is null.
    satir(d, 98, y, QStringLiteral("Tahmini Tutar    :"), tutarVarsa(v.ie.value(QStringLiteral("GARANTI_PUANI"))), 32, 40);
    y += 8;
    d.add(Bold(Label(0, y, 190, 5, QStringLiteral("TESLİMAT ONAY"))));
    d.add(HLine(0, y + 5, 190));
    y += 7;
    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("SERVİS DANIŞMANI"))));
    d.add(Bold(Label(98, y, 92, 5, QStringLiteral("MÜŞTERİ ADI / İMZA"))));
    d.add(Label(0, y + 5, 92, 5, v.danismanAdi));
    d.add(Label(98, y + 5, 92, 5, v.ieText(QStringLiteral("TESLIM_EDEN"))));
    d.newPageBefore = false;
    return r;
}

report::Report IsEmriKapaYaz(int mode, const IsEmriBaskiVerisi& v)
{
    // The lines' amounts are quantity asked × price, taken from IsEmriBaskiOku.
    QVector<QVector<QVariant>> rows;
    for (const IsEmriBaskiVerisi::Parca& p : v.parcalar)
        rows.append({p.kod, p.ad, p.miktar, p.fiyat, p.tutar});
    if (rows.isEmpty()) // a work order without parts still prints one (empty) line
        rows.append({QString(), QString(), QVariant(), QVariant(), QVariant()});
    Report r;
    // Mode 1 names and titles it as the opening form; any other mode as the closing form.
    r.name = mode == 1 ? QStringLiteral("IE Açılış Tasarım") : QStringLiteral("IE Kapanış Tasarım");
    r.title = r.name;
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 8, false, false};
    r.source = RecordsSource({"KOD", "AD", "MIKTAR", "FIYAT", "TUTAR"}, rows);
    Band& h = r.pageHeader;
    // 93 mm holds the company lines, the title, six customer and seven vehicle lines from 25 mm,
    // the adviser at 56 mm, and five complaints from 62 to 87 mm.
    h.height = 93;
    // The company's header, then the form's title, number and dates.
    h.add(Named(Bold(Label(0, 0, 120, 5, v.firmaAdi)), QStringLiteral("FIRMA")));
    h.add(Named(Label(0, 5, 120, 4, QStringList{v.firmaAdres, QStringList{v.firmaTel, v.firmaTel2}.join(QStringLiteral("  ")).trimmed()}
                                         .join(QStringLiteral("  "))
                                         .trimmed()),
                QStringLiteral("FIRMA_ADRES")));
    h.add(Named(Label(120, 0, 70, 5, QStringLiteral("Tarih : ") + v.baskiTarihi.toString(QStringLiteral("dd.MM.yyyy")),
                      Qt::AlignRight | Qt::AlignVCenter),
                QStringLiteral("BASKI_TARIHI")));
    h.add(Sized(Bold(Label(0, 10, 190, 8, mode == 1 ? QStringLiteral("İŞ EMRİ AÇILIŞ FORMU") : QStringLiteral("İŞ EMRİ KAPANIŞ FORMU"),
                           Qt::AlignHCenter | Qt::AlignVCenter)),
                12));
    h.add(Label(0, 19, 95, 5, QStringLiteral("İş Emri No : ") + v.ieText(QStringLiteral("IS_EMRI_NO"))));
    h.add(Named(Label(100, 19, 90, 5,
                      QStringLiteral("Açılış Tarihi / Saat : ") + tarih(v.ie.value(QStringLiteral("ARAC_GIRIS_TRH"))) +
                          QStringLiteral(" / ") + saat(v.ie.value(QStringLiteral("ARAC_GIRIS_SAAT")))),
                QStringLiteral("ACILIS_TARIHI")));
    // The customer's tax number, or their identity number when the tax number is empty.
    const QString vdtc = v.cariText(QStringLiteral("VN")).isEmpty() ? v.cariText(QStringLiteral("KIMLIKNO"))
                                                                    : v.cariText(QStringLiteral("VN"));
    const QStringList sol{v.cariText(QStringLiteral("FIRMA_ADI")), v.cariText(QStringLiteral("ADRES_1")),
                          (v.cariText(QStringLiteral("ADRES_2")) + QLatin1Char(' ') + v.cariText(QStringLiteral("SEMT")) +
                           QLatin1Char(' ') + v.cariText(QStringLiteral("ILI")))
                              .simplified(),
                          v.cariText(QStringLiteral("TEL1")), vdtc,
                          v.ieText(QStringLiteral("TESLIM_EDEN")) + QLatin1Char(' ') + v.ieText(QStringLiteral("TESLIM_ED_TEL"))};
    const QStringList sag{QStringLiteral("Plaka : ") + v.ieText(QStringLiteral("PLAKA_NO")),
                          QStringLiteral("Şase : ") + v.ieText(QStringLiteral("SASI_NO")),
                          QStringLiteral("Motor : ") + v.aracMotorNo,
                          QStringLiteral("Model : ") + v.modelAdi + QLatin1Char(' ') + v.ieText(QStringLiteral("ARAC_MODEL")),
                          QStringLiteral("Renk : ") + v.renkAdi,
                          QStringLiteral("Üretici : ") + v.uretici + QStringLiteral("   Teslim Trh : ") +
                              tarih(v.ie.value(QStringLiteral("TESLIM_TRH"))),
                          QStringLiteral("Km : ") + sayi(v.ie.value(QStringLiteral("KM"))) +
                              QStringLiteral("   Yakıt : ") + v.ieText(QStringLiteral("YAKIT_MIK"))};
    for (int i = 0; i < sol.size(); ++i)
        h.add(Label(0, 25 + 5 * i, 95, 5, sol.at(i)));
    for (int i = 0; i < sag.size(); ++i) // one line more than the customer's, beside the adviser's
        h.add(Label(100, 25 + 5 * i, 90, 5, sag.at(i)));
    h.add(Named(Label(0, 56, 95, 5, QStringLiteral("Servis Danışmanı : ") + v.danismanAdi), QStringLiteral("DANISMAN")));
    for (int i = 0; i < 5; ++i)
        h.add(Label(0, 62 + 5 * i, 190, 5, QStringLiteral("%1. ").arg(i + 1) + v.ieText(QStringLiteral("MUSTALIM_%1").arg(i + 1))));
    r.columnHeader.height = 6;
    const QList<std::tuple<QString, QString, double, double, bool>> kolonlar{
        {"KOD", "PARÇA KODU", 0, 35, false}, {"AD", "PARÇA ADI", 36, 80, false}, {"MIKTAR", "MİKTAR", 117, 20, true},
        {"FIYAT", "FİYAT", 138, 25, true},   {"TUTAR", "TUTAR", 164, 26, true}};
    r.detail.height = 4.5;
    for (const auto& [alan, baslik, x, w, sag2] : kolonlar) {
        const Qt::Alignment a = (sag2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
        r.columnHeader.add(Bold(Label(x, 0, w, 5, baslik, a)));
        // Each detail field is named after its column, and quantity shows up to two decimals. A
        // separator line sits under the column titles, at 5.5 mm.
        r.detail.add(Named(Field(x, 0, w, 4.5, alan, alan == QLatin1String("KOD") || alan == QLatin1String("AD") ? QString()
                                                       : alan == QLatin1String("MIKTAR") ? QStringLiteral(",0.##")
                                                                                          : MoneyDisplayFormat(),
                                 a),
                           alan));
    }
    r.columnHeader.add(HLine(0, 5.5, 190));
    return r;
}

report::Report YetkiliServisFormu(const IsEmriBaskiVerisi& v, const QImage& formResmi)
{
    Report r;
    r.name = QStringLiteral("Yetkili Servis Formu");
    r.title = QStringLiteral("MÜŞTERİ İSTEK FORMU");
    r.page.marginsMm = {10, 10, 10, 10};
    r.font = ReportFont{QStringLiteral("DejaVu Sans"), 8, false, false};
    // A single empty record, so the detail band prints exactly once; every value is placed as
    // fixed text.
    r.source = RecordsSource({"X"}, {{QVariant()}});
    Band& d = r.detail;
    d.height = 250;
    // The dealer's own header and the work order's barcode.
    d.add(Named(Bold(Label(0, 0, 130, 6, v.firmaAdi)), QStringLiteral("FIRMA")));
    d.add(Label(0, 6, 130, 4, v.firmaAdres));
    d.add(Label(0, 10, 130, 4, QStringList{v.firmaTel, v.firmaTel2}.join(QStringLiteral("  ")).trimmed()));
    d.add(Named(Label(0, 14, 130, 4, etiketli({{QStringLiteral("Faks: "), v.firmaFaks}, {QStringLiteral("E-posta: "), v.firmaMail},
                                              {QStringLiteral("Web: "), v.firmaWeb}})),
                QStringLiteral("FIRMA_ILETISIM")));
    // Code 39 with its check character, as on the opening and A4 forms.
    Element barkod = BarcodeEl(135, 0, 55, 12, QStringLiteral("I") + v.ieText(QStringLiteral("IS_EMRI_NO")), false, kCode39);
    barkod.barcodeOptions.checkCharacter = true;
    d.add(Named(barkod, QStringLiteral("IEBARKOD")));
    d.add(Sized(Bold(Label(0, 20, 190, 8, QStringLiteral("MÜŞTERİ İSTEK FORMU"), Qt::AlignHCenter | Qt::AlignVCenter)), 12));
    double y = 32;
    const QList<std::pair<QString, QString>> bilgiler{
        {QStringLiteral("ADI SOYADI / ÜNVANI"), v.cariText(QStringLiteral("FIRMA_ADI"))},
        {QStringLiteral("İş Emri No"), v.ieText(QStringLiteral("IS_EMRI_NO"))},
        {QStringLiteral("Plaka / Şase"), v.ieText(QStringLiteral("PLAKA_NO")) + QStringLiteral(" / ") + v.ieText(QStringLiteral("SASI_NO"))},
        {QStringLiteral("Model / Renk"), v.modelAdi + QStringLiteral(" / ") + v.renkAdi},
        {QStringLiteral("Km"), sayi(v.ie.value(QStringLiteral("KM")))},
        {QStringLiteral("ARAÇ SERVİSE TESLİM/KABUL TARİHİ"), tarih(v.ie.value(QStringLiteral("ARAC_GIRIS_TRH")))},
        {QStringLiteral("MÜŞTERİYE TAHMİNİ TESLİM TARİHİ"), tarih(v.ie.value(QStringLiteral("TTT")))}};
    // The seven rows are 5.5 mm apart and take y from 32 to 70.5 mm; the complaints heading
    // follows at 72.5.
    for (const auto& [baslik, deger] : bilgiler) {
        d.add(Bold(Label(0, y, 70, 5, baslik)));
        d.add(Label(72, y, 118, 5, deger));
        y += 5.5;
    }
    y += 2;
    d.add(Bold(Label(0, y, 190, 5, QStringLiteral("MÜŞTERİ İSTEKLERİ/ŞİKAYETLERİ"))));
    d.add(HLine(0, y + 5, 190));
    y += 6;
    for (int i = 1; i <= 10; ++i, y += 5)
        d.add(Label(0, y, 190, 5, QStringLiteral("%1. ").arg(i) + v.ieText(QStringLiteral("MUSTALIM_%1").arg(i))));
    // The form image is added only when one was given: it is 40 mm tall and moves the text below
    // it down 44 mm.
    if (!formResmi.isNull()) {
        d.add(Named(Picture(0, y + 2, 190, 40, formResmi), QStringLiteral("ISEMRIFORM")));
        y += 44;
    }
    y += 3;
    for (const char* metin :
         {"- Bakım/Onarım sonrası çıkan parçaların; geri dönüşüm/atık yönetimi amacıyla sizin adınıza tarafımızdan bertaraf "
          "edilmesini istiyor musunuz? Evet [  ]  Hayır [  ]",
          "- Araç teslimi mesai saatlerinde yapılabilir.",
          "- Bakım ve onarım süresince teşhis ve kalite kontrol amacıyla test sürüşüne çıkılabilir.",
          "- İş emrinin arkasındaki genel şartları okudum, anladım ve yukarıda yazılan işlerin yapılması için servisinizi yetkili "
          "kılıyorum. İş tamamlandığında ödeme tarafım(ız) dan yapılacaktır"}) {
        // Each statement gets an 8 mm memo with a 9 mm step, so one that runs past two lines can
        // reach the next.
        d.add(Memo(0, y, 190, 8, QString::fromUtf8(metin), false));
        y += 9;
    }
    y += 4;
    d.add(Bold(Label(0, y, 92, 5, QStringLiteral("TESLİM ALAN / SERVİS DANIŞMANI"))));
    d.add(Bold(Label(98, y, 92, 5, QStringLiteral("TESLİM EDEN / MÜŞTERİ"))));
    d.add(Named(Label(0, y + 5, 92, 5, v.danismanAdi), QStringLiteral("DANISMAN")));
    // The adviser's mail and phone go on one line under the name; empty values are left out, and
    // with neither the line is blank.
    d.add(Named(Label(0, y + 10, 92, 5, etiketli({{QStringLiteral("E-posta: "), v.danismanMail},
                                                 {QStringLiteral("Tel: "), v.danismanTel}})),
                QStringLiteral("DANISMAN_ILETISIM")));
    d.add(Label(98, y + 5, 92, 5, v.ieText(QStringLiteral("TESLIM_EDEN"))));
    return r;
}

} // namespace tornaly::workshop
