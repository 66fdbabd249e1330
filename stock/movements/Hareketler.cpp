/*
 * Builds the statements and reads the data behind a part's movement screens: the movement list,
 * the sums per warehouse and per account over DEPOHRK, the monthly in and out, the captioned
 * values of a purchase or sale document, and a three-section report. The three statement builders
 * share one WHERE on part and date range and get their values from ortakBaglar. CARI and ISEMRI
 * are joined only when the dialect reports them present; otherwise a typed NULL column takes their
 * place, so each result keeps the same column names. StokHareketRaporu renders these statements
 * and joins their pages, while HareketBelgesiBul picks the document that HareketBelgesiBilgisi
 * then reads.
 */
#include "stock/movements/Hareketler.h"
#include "util/GunSiniri.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"
#include "report/ListReport.h"

namespace tornaly::stock {

namespace {
// Asks the database dialect whether the table exists, so a statement can leave out joins on tables
// this database lacks.
bool tabloVar(const Db& db, const char* t) { return db.dialect().tableExists(db, QString::fromLatin1(t)); }

// Binds the values shared by the statements here. The range is half-open: TARIH >= BASTRH and
// TARIH < SONTRH. DEPO_KODU is bound only when the filter names a warehouse, the same case in
// which depoKosulu adds its placeholder, so the two must change together.
void ortakBaglar(SqlText& s, const HareketFiltresi& f)
{
    s.binds.insert(QStringLiteral("STOK_NO"), f.stokNo);
    // Midnight at the start of the first day, so every movement on that day is included; e.g. bas
    // 5 March gives 5 March 00:00.
    s.binds.insert(QStringLiteral("BASTRH"), QDateTime(f.bas, QTime(0, 0)));
    // The last day counts to its end: everything before the next midnight.
    s.binds.insert(QStringLiteral("SONTRH"), GunSonuSiniri(f.son));
    if (!f.depo.isEmpty())
        s.binds.insert(QStringLiteral("DEPO_KODU"), f.depo);
}

// Returns an empty string when no warehouse is set, so the WHERE clause stays as it is and every
// warehouse counts.
QString depoKosulu(const HareketFiltresi& f)
{
    return f.depo.isEmpty() ? QString() : QStringLiteral("AND DEPOHRK.DEPO_KODU = :DEPO_KODU");
}

// Returns the account-name expression and writes the join that supplies it into *join, which must
// not be null. Without a CARI table, *join is left as the caller had it and the name is NULL cast
// to VARCHAR(45), so FIRMA_ADI still exists.
QString cariAdi(const Db& db, QString* join)
{
    if (tabloVar(db, "CARI")) {
        *join = QStringLiteral("LEFT OUTER JOIN CARI ON (DEPOHRK.CARIKOD = CARI.CARI_KOD)");
        return QStringLiteral("CARI.FIRMA_ADI");
    }
    return QStringLiteral("CAST(NULL AS VARCHAR(45))");
}
} // namespace

// One row per movement in date order. The warehouse reads code, ':' and name; COALESCE keeps a
// code with no DEPO row as "01:" instead of NULL. DEPO_KOD carries the bare code. Missing tables
// leave their join strings empty, so FROM only gains blanks.
SqlText HareketSorgusu(const Db& db, const HareketFiltresi& f)
{
    QString cariJoin, isemriJoin;
    const QString firma = cariAdi(db, &cariJoin);
    // Plate is NULL as VARCHAR(15) unless ISEMRI exists, so PLAKA_NO is always a column.
    QString plaka = QStringLiteral("CAST(NULL AS VARCHAR(15))");
    if (tabloVar(db, "ISEMRI")) {
        isemriJoin = QStringLiteral("LEFT OUTER JOIN ISEMRI ON (DEPOHRK.ISEMRINO = ISEMRI.IS_EMRI_NO)");
        plaka = QStringLiteral("ISEMRI.PLAKA_NO");
    }
    SqlText s;
    s.lines = {QStringLiteral("SELECT DEPOHRK.TARIH, DEPOHRK.SATISNO, DEPOHRK.ISEMRINO, %1 AS PLAKA_NO, DEPOHRK.TIP, "
                              "DEPOHRK.SIRANO, DEPOHRK.CARIKOD, %2 AS FIRMA_ADI, DEPOHRK.FIYAT, DEPOHRK.GIRMIK, "
                              "DEPOHRK.CIKMIK, DEPOHRK.DEPO_KODU || ':' || COALESCE(DEPO.DEPO_ADI, '') AS DEPO, "
                              "DEPOHRK.STOK_NO, DEPOHRK.DEPO_KODU AS DEPO_KOD")
                   .arg(plaka, firma),
               QStringLiteral("FROM DEPOHRK %1 %2 LEFT OUTER JOIN DEPO ON (DEPO.DEPO_KODU = DEPOHRK.DEPO_KODU)")
                   .arg(cariJoin, isemriJoin),
               QStringLiteral("WHERE DEPOHRK.STOK_NO = :STOK_NO AND DEPOHRK.TARIH >= :BASTRH AND DEPOHRK.TARIH < :SONTRH"),
               depoKosulu(f), QStringLiteral("ORDER BY DEPOHRK.TARIH")};
    ortakBaglar(s, f);
    return s;
}

// One row per warehouse. A NULL FIYAT counts as 0 in the amounts. This query has no warehouse
// condition, so it lists every warehouse even when the filter names one. For example, in 10 at
// price 5 and out 4 at price 7 give GIREN 10, CIKAN 4, FARK 6, GIR_TUTAR 50, CIK_TUTAR 28.
SqlText DepoToplamSorgusu(const Db& db, const HareketFiltresi& f)
{
    Q_UNUSED(db);
    SqlText s;
    s.lines = {QStringLiteral("SELECT DEPOHRK.DEPO_KODU, MIN(DEPO.DEPO_ADI) AS DEPO_ADI, SUM(GIRMIK) AS GIREN, "
                              "SUM(CIKMIK) AS CIKAN, SUM(GIRMIK) - SUM(CIKMIK) AS FARK, "
                              "SUM(GIRMIK * COALESCE(FIYAT, 0)) AS GIR_TUTAR, SUM(CIKMIK * COALESCE(FIYAT, 0)) AS CIK_TUTAR"),
               QStringLiteral("FROM DEPOHRK LEFT OUTER JOIN DEPO ON (DEPO.DEPO_KODU = DEPOHRK.DEPO_KODU)"),
               QStringLiteral("WHERE DEPOHRK.STOK_NO = :STOK_NO AND DEPOHRK.TARIH >= :BASTRH AND DEPOHRK.TARIH < :SONTRH"),
               QStringLiteral("GROUP BY DEPOHRK.DEPO_KODU"), QStringLiteral("ORDER BY DEPOHRK.DEPO_KODU")};
    ortakBaglar(s, f);
    // The text has no :DEPO_KODU placeholder, so the warehouse value that ortakBaglar may add is
    // removed again.
    s.binds.remove(QStringLiteral("DEPO_KODU"));
    return s;
}

// One row per account and warehouse pair, with amounts at FIYAT and at FYT_USD, where NULL prices
// count as 0. The warehouse filter applies here. The name is taken through MIN because rows are
// grouped by code only.
SqlText CariToplamSorgusu(const Db& db, const HareketFiltresi& f)
{
    QString cariJoin;
    const QString firma = cariAdi(db, &cariJoin);
    SqlText s;
    s.lines = {QStringLiteral("SELECT DEPOHRK.CARIKOD, MIN(%1) AS FIRMA_ADI, DEPOHRK.DEPO_KODU || ':' || "
                              "COALESCE(MIN(DEPO.DEPO_ADI), '') AS DEPO, SUM(GIRMIK) AS GIREN, SUM(CIKMIK) AS CIKAN, "
                              "SUM(GIRMIK * COALESCE(FIYAT, 0)) AS GIR_TUTAR, SUM(CIKMIK * COALESCE(FIYAT, 0)) AS CIK_TUTAR, "
                              "SUM(GIRMIK * COALESCE(FYT_USD, 0)) AS GIR_USD, SUM(CIKMIK * COALESCE(FYT_USD, 0)) AS CIK_USD")
                   .arg(firma),
               QStringLiteral("FROM DEPOHRK %1 LEFT OUTER JOIN DEPO ON (DEPO.DEPO_KODU = DEPOHRK.DEPO_KODU)").arg(cariJoin),
               QStringLiteral("WHERE DEPOHRK.STOK_NO = :STOK_NO AND DEPOHRK.TARIH >= :BASTRH AND DEPOHRK.TARIH < :SONTRH"),
               depoKosulu(f), QStringLiteral("GROUP BY DEPOHRK.CARIKOD, DEPOHRK.DEPO_KODU"),
               QStringLiteral("ORDER BY DEPOHRK.CARIKOD, DEPOHRK.DEPO_KODU")};
    ortakBaglar(s, f);
    return s;
}

// Only A and S have a name; any other kind gives an empty string, so its Tip cell is blank.
QString HareketTipAdi(const QString& tip)
{
    if (tip == QLatin1String("A"))
        return QStringLiteral("Alış");
    if (tip == QLatin1String("S"))
        return QStringLiteral("Satış");
    return {};
}

// A movement with a work order number that is not blank after trimming never shows a document.
// Otherwise a purchase needs type A with a positive in-quantity, and a sale needs type S with a
// positive out-quantity. For example, type S with cikmik 0 and girmik 2 gives Yok.
HareketBelgesi HareketBelgesiBul(const QString& tip, const QString& isemriNo, double girmik, double cikmik)
{
    if (!isemriNo.trimmed().isEmpty())
        return HareketBelgesi::Yok;
    if (girmik > 0 && tip == QLatin1String("A"))
        return HareketBelgesi::Alis;
    if (cikmik > 0 && tip == QLatin1String("S"))
        return HareketBelgesi::Satis;
    return HareketBelgesi::Yok;
}

// Sums per year and month over the warehouses listed in DEPO, except the session's service
// warehouse. The IN subquery also drops movements whose warehouse code has no DEPO row. The month
// name comes from AYLAR through MIN.
QList<AylikSatir> AylikGirisCikisBul(const Db& db, const SessionContext& ctx, double stokNo)
{
    Query q(db, QStringLiteral("SELECT H.YIL, H.AY, SUM(H.GIRMIK) AS GIR, SUM(H.CIKMIK) AS CIK, MIN(AYLAR.AYADI) AS ADI "
                               "FROM DEPOHRK H LEFT JOIN AYLAR ON (H.AY = AYLAR.AYNO) WHERE H.STOK_NO = :StkNo "
                               "AND H.DEPO_KODU IN (SELECT DEPO_KODU FROM DEPO WHERE DEPO_KODU <> :ServisDepo) "
                               "GROUP BY H.YIL, H.AY ORDER BY H.YIL, H.AY"));
    q.bind(QStringLiteral("StkNo"), stokNo).bind(QStringLiteral("ServisDepo"), ctx.ServisDepoKodu).exec();
    QList<AylikSatir> out;
    while (q.next())
        out << AylikSatir{q.value(0).toInt(), q.value(1).toInt(), q.value(4).toString(), q.value(2).toDouble(),
                          q.value(3).toDouble()};
    return out;
}

// Reads the purchase (ALIS by ALIS_NO) or the sale (SATIS by SATIS_NO, with CARI also required)
// and builds caption and value pairs in panel order. The list stays empty for Yok, for a missing
// table, or when no row matches.
QList<std::pair<QString, QString>> HareketBelgesiBilgisi(const Db& db, HareketBelgesi belge, double satisNo)
{
    QList<std::pair<QString, QString>> out;
    // Amounts are formatted with the application's money display format.
    const auto para = [](const Query& q, const char* alan) {
        return FormatMoney(q.num(QString::fromLatin1(alan)), MoneyDisplayFormat());
    };
    // A NULL or invalid date gives empty text instead of a formatted date.
    const auto tarih = [](const Query& q, const char* alan) {
        const QDate d = Query::toDate(q.value(QString::fromLatin1(alan)));
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    };
    // The number caption shows satisNo cut to an integer, e.g. 1234.0 shows as "1234".
    const QString no = QString::number(qint64(satisNo));
    if (belge == HareketBelgesi::Alis && tabloVar(db, "ALIS")) {
        Query q(db, QStringLiteral("SELECT CARIKOD, FATIRSNO, BRUTTUT, KDVTUT, NETTUT, IRSTARIH, VADETRH FROM ALIS "
                                   "WHERE ALIS_NO = :N"));
        q.bind(QStringLiteral("N"), satisNo).exec();
        if (q.next())
            out = {{QStringLiteral("Alış No"), no},
                   {QStringLiteral("Cari Kodu"), q.str(QStringLiteral("CARIKOD"))},
                   {QStringLiteral("Fat.-İrs.No"), q.str(QStringLiteral("FATIRSNO"))},
                   {QStringLiteral("Brüt Tutarı"), para(q, "BRUTTUT")},
                   {QStringLiteral("KDV Tutarı"), para(q, "KDVTUT")},
                   {QStringLiteral("Net Tutarı"), para(q, "NETTUT")},
                   {QStringLiteral("İrs.Tarihi"), tarih(q, "IRSTARIH")},
                   {QStringLiteral("Vade Trh."), tarih(q, "VADETRH")}};
    } else if (belge == HareketBelgesi::Satis && tabloVar(db, "SATIS") && tabloVar(db, "CARI")) {
        // The address is that of the dispatch account when the sale has one.
        Query q(db, QStringLiteral("SELECT S.CARIKOD, S.FATIRSNO, S.BRUTTUT, S.KDVTUT, S.NETTUT, S.FATARIH, S.VADETRH, "
                                   "S.SEVK_CARI, C.FIRMA_ADI, C.ADRES_1, C.ADRES_2, C.ILI, C.SEMT FROM SATIS S "
                                   "LEFT OUTER JOIN CARI C ON C.CARI_KOD = COALESCE(S.SEVK_CARI, S.CARIKOD) "
                                   "WHERE S.SATIS_NO = :N"));
        q.bind(QStringLiteral("N"), satisNo).exec();
        // The address joins ADRES_1 and ADRES_2 with a space and trims the result, so a missing
        // half leaves no stray blank; city and district come from the dispatch account when the
        // sale has one.
        if (q.next())
            out = {{QStringLiteral("Satış No"), no},
                   {QStringLiteral("Cari Kod"), q.str(QStringLiteral("CARIKOD"))},
                   {QStringLiteral("Fat-İrs. No"), q.str(QStringLiteral("FATIRSNO"))},
                   {QStringLiteral("Brüt Tutarı"), para(q, "BRUTTUT")},
                   {QStringLiteral("KDV Tutarı"), para(q, "KDVTUT")},
                   {QStringLiteral("Net Tutarı"), para(q, "NETTUT")},
                   {QStringLiteral("Tarih"), tarih(q, "FATARIH")},
                   {QStringLiteral("Vade Trh."), tarih(q, "VADETRH")},
                   {QStringLiteral("Sevk Carisi"), q.str(QStringLiteral("SEVK_CARI"))},
                   {QStringLiteral("Sevk Firma Adı"), q.str(QStringLiteral("FIRMA_ADI"))},
                   {QStringLiteral("Sevk Adresi"),
                    (q.str(QStringLiteral("ADRES_1")) + QLatin1Char(' ') + q.str(QStringLiteral("ADRES_2"))).trimmed()},
                   {QStringLiteral("Şehir"), q.str(QStringLiteral("ILI"))},
                   {QStringLiteral("İlçe"), q.str(QStringLiteral("SEMT"))}};
    }
    return out;
}

// Three list sections share the title, the report name and a subtitle of the part's code and name.
// Quantity columns use the ",0.##" pattern.
report::Document StokHareketRaporu(const Db& db, const HareketFiltresi& f, const QString& stokKodu,
                                   const QString& stokAdi)
{
    const QString alt = QStringLiteral("Stok Kodu: ") + stokKodu + QStringLiteral("\nStok Adı : ") + stokAdi;
    const QString miktar = QStringLiteral(",0.##");
    // The lambda captures db and alt by reference and is used only inside this function. Each
    // section's source carries its own statement text and bound values.
    const auto bolum = [&](const SqlText& sorgu) {
        report::ListReportBuilder b(QStringLiteral("STOK HAREKET RAPORU"));
        b.name(QStringLiteral("StokHareketRaporu")).subtitle(alt).source(report::QuerySource(db, sorgu.text(), sorgu.binds));
        return b;
    };
    // Built from DepoToplamSorgusu, so this section lists every warehouse even when the filter
    // names one.
    report::ListReportBuilder depo = bolum(DepoToplamSorgusu(db, f));
    depo.text(QStringLiteral("DEPO_KODU"), QStringLiteral("Depo Kodu:"), 20)
        .text(QStringLiteral("DEPO_ADI"), QStringLiteral("Depo Adı"), 40)
        .money(QStringLiteral("GIREN"), QStringLiteral("Giren"), 20, true, miktar)
        .money(QStringLiteral("CIKAN"), QStringLiteral("Çıkan"), 20, true, miktar)
        .money(QStringLiteral("GIR_TUTAR"), QStringLiteral("Gir.Tutar"), 26)
        .money(QStringLiteral("CIK_TUTAR"), QStringLiteral("Çık.Tutar"), 26)
        .money(QStringLiteral("FARK"), QStringLiteral("Fark"), 20, true, miktar)
        .summary(QStringLiteral("Toplam :"));
    report::ListReportBuilder cari = bolum(CariToplamSorgusu(db, f));
    cari.text(QStringLiteral("CARIKOD"), QStringLiteral("Cari Koda Göre Dağılım"), 28)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Cari Adı"), 45)
        .text(QStringLiteral("DEPO"), QStringLiteral("Depo"), 25)
        .money(QStringLiteral("GIREN"), QStringLiteral("Giren"), 18, true, miktar)
        .money(QStringLiteral("CIKAN"), QStringLiteral("Çıkan"), 18, true, miktar)
        .money(QStringLiteral("GIR_TUTAR"), QStringLiteral("Gir.Tutar"), 24)
        .money(QStringLiteral("CIK_TUTAR"), QStringLiteral("Çık.Tutar"), 24)
        .summary(QStringLiteral("Toplam :"));
    // Movement section; the Tip column is computed per row from TIP through HareketTipAdi.
    report::ListReportBuilder hrk = bolum(HareketSorgusu(db, f));
    hrk.date(QStringLiteral("TARIH"), QStringLiteral("Tarih"))
        .number(QStringLiteral("SATISNO"), QStringLiteral("Sat/Al.No"), 18)
        .text(QStringLiteral("ISEMRINO"), QStringLiteral("İşemriNo"), 16)
        .computed(QStringLiteral("TIP_ADI"), QStringLiteral("Tip"), 12,
                  [](const report::RenderContext& c) { return QVariant(HareketTipAdi(c.str(QStringLiteral("TIP")))); })
        .text(QStringLiteral("CARIKOD"), QStringLiteral("Cari"), 20)
        .text(QStringLiteral("FIRMA_ADI"), QStringLiteral("Firma Adı"), 40)
        .money(QStringLiteral("FIYAT"), QStringLiteral("Fiyat"), 20, false)
        .money(QStringLiteral("GIRMIK"), QStringLiteral("Gir.Mik."), 16, true, miktar)
        .money(QStringLiteral("CIKMIK"), QStringLiteral("Çık.Mik"), 16, true, miktar)
        .text(QStringLiteral("DEPO"), QStringLiteral("Depo"), 24)
        .summary(QStringLiteral("Toplam :"));
    // The warehouse section's document is the base, and only the pages of the account and movement
    // sections are appended after it, in that order.
    report::Document doc = report::Render(depo.build());
    for (const report::ListReportBuilder* b : {&cari, &hrk})
        doc.pages.append(report::Render(b->build()).pages);
    return doc;
}

} // namespace tornaly::stock
