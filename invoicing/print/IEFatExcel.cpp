/*
 * Builds an Excel copy of invoice lines for a run date and marks the invoices it covers as
 * exported. The day range and the row filter depend on the mode: for e-invoice accounts it is
 * today and the five days before it, otherwise the server's Sunday-started week clipped to the
 * year. Rows come from service invoices and, where a SATIS table exists, from counter sales. They
 * are written with libxlsxwriter through a temporary file under a name built from the firm name
 * and the date. EXCEL_AKTAR is then set to 1 on the selected invoices in one transaction.
 */
#include "invoicing/print/IEFatExcel.h"

#include <QSet>
#include <algorithm>

#include "context/SessionContext.h"
#include "export/SafeFile.h"
#include "util/Utf8.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <stdexcept>
#include <xlsxwriter.h>

namespace tornaly::invoicing {

namespace {

using text::S;

// Midnight on the day, so a half-open range [bas, son) covers whole days.
QDateTime excelGunu(const QDate& d)
{
    return QDateTime(d, QTime(0, 0));
}

bool excelEFaturaHesabi(const QVariant& v)
{
    // A null flag counts as not an e-invoice account; only the value 1 counts.
    return !v.isNull() && v.toInt() == 1;
}

// The days a copy looks at: today and the five days before it for e-invoice
// accounts, the server's week of today otherwise.
GunAraligi excelAraligi(bool eFatura, const QDate& bugun)
{
    if (eFatura)
        return {bugun.addDays(-5), bugun.addDays(1)};
    return HaftaAraligi(bugun);
}

bool excelSecilir(bool eFatura, const QDate& bugun, const QDate& tarih, const QVariant& hesapEf,
                  const QVariant& aktarildi)
{
    // A row is kept only if its account's e-invoice flag matches the mode. In weekly mode every
    // such row is taken again on each run.
    if (excelEFaturaHesabi(hesapEf) != eFatura)
        return false;
    if (!eFatura)
        return true;
    // In e-invoice mode, today's rows are always taken. Older rows are taken only while not yet
    // exported (flag null or 0), so they are not repeated once marked.
    return tarih == bugun || aktarildi.isNull() || aktarildi.toInt() == 0;
}

bool excelYaz(const QList<FaturaExcelSatiri>& satirlar, const QString& path)
{
    // The path is converted with the platform's file-name encoding before it is handed to the C
    // library.
    const QByteArray file = QFile::encodeName(path);
    lxw_workbook* wb = workbook_new(file.constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* kalin = workbook_add_format(wb);
    format_set_bold(kalin);
    lxw_format* tarih = workbook_add_format(wb);
    format_set_num_format(tarih, "dd.mm.yyyy");
    lxw_format* para = workbook_add_format(wb);
    format_set_num_format(para, "#,##0.00");
    const QStringList basliklar = FaturaExcelBasliklari();
    // Row 0 holds the bold headings, in the same column order as the values written below.
    for (int c = 0; c < basliklar.size(); ++c)
        worksheet_write_string(ws, 0, lxw_col_t(c), basliklar.at(c).toUtf8().constData(), kalin);
    lxw_row_t r = 1;
    // Empty text is not written, so the cell stays blank instead of holding an empty string.
    auto yazi = [&](lxw_col_t c, const QString& t) {
        if (!t.isEmpty())
            worksheet_write_string(ws, r, c, t.toUtf8().constData(), nullptr);
    };
    for (const FaturaExcelSatiri& s : satirlar) {
        // Only the date is kept; the time of day is zero.
        lxw_datetime d{s.TARIH.year(), s.TARIH.month(), s.TARIH.day(), 0, 0, 0};
        worksheet_write_datetime(ws, r, 0, &d, tarih);
        yazi(1, s.FATURA_NO);
        yazi(2, s.CARI_KODU);
        yazi(3, s.CARI_UNVANI);
        worksheet_write_number(ws, r, 4, s.GENEL_IND, para);
        yazi(5, s.STOK_KODU);
        yazi(6, s.STOK_CINSI);
        worksheet_write_number(ws, r, 7, s.MIKTAR, nullptr);
        worksheet_write_number(ws, r, 8, s.FIYAT, para);
        worksheet_write_number(ws, r, 9, s.TUTAR, para);
        worksheet_write_number(ws, r, 10, s.KDV, para);
        worksheet_write_number(ws, r, 11, s.IND1, para);
        ++r;
    }
    worksheet_set_column(ws, 0, 0, 11, nullptr);
    worksheet_set_column(ws, 3, 3, 35, nullptr);
    worksheet_set_column(ws, 6, 6, 35, nullptr);
    // The workbook is written on close, so the close result decides success; a failed
    // `workbook_new` also returns false.
    return workbook_close(wb) == LXW_NO_ERROR;
}

} // namespace

int SunucuHaftasi(const QDate& d)
{
    const QDate ocak1(d.year(), 1, 1);
    // Qt numbers Monday 1 to Sunday 7, so `% 7` turns Sunday into 0.
    const int ocak1Gun = ocak1.dayOfWeek() % 7; // Sunday 0 ... Saturday 6
    // Weeks start on Sunday, and week 1 holds 1 January. In 2025, 1 January is a Wednesday (3):
    // Saturday 4 January gives (3+3)/7+1 = 1, and Sunday 5 January gives (4+3)/7+1 = 2.
    return (d.dayOfYear() - 1 + ocak1Gun) / 7 + 1;
}

GunAraligi HaftaAraligi(const QDate& d)
{
    // The range runs from the Sunday on or before the day to the following Sunday, end excluded.
    QDate bas = d.addDays(-(d.dayOfWeek() % 7));
    QDate son = bas.addDays(7);
    // The server starts week 1 again on 1 January.
    if (bas.year() != d.year())
        bas = QDate(d.year(), 1, 1);
    // For example, Thursday 2 January 2025 starts on 29 December 2024, which is moved to 1
    // January, and ends on 5 January. A week crossing into the next year ends on 1 January.
    if (son.year() != d.year())
        son = QDate(d.year() + 1, 1, 1);
    return {bas, son};
}

QString DosyaAdiTemizle(const QString& ad)
{
    QString out;
    for (const QChar c : ad) {
        // Control characters and the characters reserved in Windows file names each become '_'.
        if (c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c))
            out += QLatin1Char('_');
        else
            out += c;
    }
    out = out.trimmed();
    // ".." or a name of dots alone would point at a folder.
    while (out.startsWith(QLatin1Char('.')))
        out.remove(0, 1);
    return out;
}

QString FaturaExcelDosyaAdi(const QString& firmaAdi, bool eFatura, const QDate& bugun)
{
    QString firma = DosyaAdiTemizle(firmaAdi);
    // A firm name that cleans down to nothing falls back to "Fatura".
    if (firma.isEmpty())
        firma = S("Fatura");
    // With firm "Firma" on 2 January 2025, e-invoice mode gives "Firma.einv-02.01.2025.xlsx" and
    // weekly mode gives "Firma.Inv-1-2025.xlsx", using the server week number.
    const QString ek = eFatura ? S(".einv-") + bugun.toString(S("dd.MM.yyyy"))
                               : S(".Inv-%1-%2").arg(SunucuHaftasi(bugun)).arg(bugun.year());
    // The copy is an Office Open XML workbook; its name says so, so that Excel opens it without a warning.
    return DosyaAdiTemizle(firma + ek) + S(".xlsx");
}

QStringList FaturaExcelBasliklari()
{
    return {S("TARİH"), S("Fatura No"), S("CARİ KODU"), S("CARİ ÜNVANI"), S("GENEL İND.%"), S("STOK KODU"),
            S("STOK CİNSİ"), S("MİKTAR"), S("FİYAT"), S("TUTAR"), S("KDV %"), S("İND1 %")};
}

FaturaExcelSecimi FaturaExcelSatirlari(const Db& db, bool eFatura, const QDate& bugun)
{
    // Lines are read first from service invoices and then from counter sales; a third pass
    // collects the service invoice headers to mark.
    FaturaExcelSecimi out;
    const GunAraligi a = excelAraligi(eFatura, bugun);
    {
        // Lines with GARANTI_TIP 'G' are left out; lines with a null type are kept.
        Query q(db, S("SELECT F.SATIS_NO, F.TARIH, F.FAT_NO, F.CARI_KOD, C.FIRMA_ADI, F.INDIRIM, F.BRUT_TUTAR, "
                      "C.EF_MUKELLEF, F.EXCEL_AKTAR, D.PI_KOD, D.PI_AD, D.MIKTAR, D.BIRIM_FIYAT, D.KDV, D.ISKONTO "
                      "FROM SERFAT F JOIN SERFATDT D ON D.SATIS_NO = F.SATIS_NO "
                      "LEFT JOIN CARI C ON C.CARI_KOD = F.CARI_KOD "
                      "WHERE F.TARIH >= :BAS AND F.TARIH < :SON AND (D.GARANTI_TIP IS NULL OR D.GARANTI_TIP <> 'G') "
                      "ORDER BY F.TARIH, F.SATIS_NO, D.SIRA"));
        q.bind(S("BAS"), excelGunu(a.bas)).bind(S("SON"), excelGunu(a.son)).exec();
        while (q.next()) {
            const QDate tarih = q.date(S("TARIH"));
            if (!excelSecilir(eFatura, bugun, tarih, q.value(S("EF_MUKELLEF")), q.value(S("EXCEL_AKTAR"))))
                continue;
            FaturaExcelSatiri s;
            s.TARIH = tarih;
            s.FATURA_NO = q.str(S("FAT_NO")).trimmed();
            s.CARI_KODU = q.str(S("CARI_KOD")).trimmed();
            s.CARI_UNVANI = q.str(S("FIRMA_ADI")).trimmed();
            const double brut = q.num(S("BRUT_TUTAR"));
            // The header discount becomes a percentage of the gross amount, rounded to two
            // decimals: 15 off 120 gives 12.5. It is left at 0 in e-invoice mode, and when the
            // gross amount is not positive, which avoids dividing by zero.
            if (!eFatura && brut > 0)
                s.GENEL_IND = std::round(q.num(S("INDIRIM")) * 100.0 / brut * 100.0) / 100.0;
            s.STOK_KODU = q.str(S("PI_KOD")).trimmed();
            s.STOK_CINSI = q.str(S("PI_AD")).trimmed();
            s.MIKTAR = q.num(S("MIKTAR"));
            s.FIYAT = q.num(S("BIRIM_FIYAT"));
            // The line amount is recomputed as quantity times price, not read from the table.
            s.TUTAR = s.MIKTAR * s.FIYAT;
            s.KDV = q.num(S("KDV"));
            s.IND1 = q.num(S("ISKONTO"));
            out.satirlar.append(s);
        }
    }
    if (db.dialect().tableExists(db, S("SATIS"))) {
        // Counter-sale invoices; an e-invoice customer's header discount is left out.
        Query q(db, S("SELECT F.SATIS_NO, F.FATARIH, F.FATIRSNO, F.CARIKOD, C.FIRMA_ADI, F.YUZDE, C.EF_MUKELLEF, "
                      "F.EXCEL_AKTAR, D.STOK_KODU, D.STOK_ADI, D.MIKTAR, D.FIYAT, D.KDV, D.ISK_ORAN "
                      "FROM SATIS F JOIN SATISAYR D ON D.SATIS_NO = F.SATIS_NO "
                      "LEFT JOIN CARI C ON C.CARI_KOD = F.CARIKOD WHERE F.FATARIH >= :BAS AND F.FATARIH < :SON "
                      "AND F.TIP IN ('F','R','S','E','A','P','O','N') ORDER BY F.FATARIH, F.SATIS_NO, D.SIRANO"));
        q.bind(S("BAS"), excelGunu(a.bas)).bind(S("SON"), excelGunu(a.son)).exec();
        QSet<double> isaretli;
        while (q.next()) {
            const QDate tarih = q.date(S("FATARIH"));
            if (!excelSecilir(eFatura, bugun, tarih, q.value(S("EF_MUKELLEF")), q.value(S("EXCEL_AKTAR"))))
                continue;
            FaturaExcelSatiri s;
            s.TARIH = tarih;
            s.FATURA_NO = q.str(S("FATIRSNO")).trimmed();
            s.CARI_KODU = q.str(S("CARIKOD")).trimmed();
            s.CARI_UNVANI = q.str(S("FIRMA_ADI")).trimmed();
            s.GENEL_IND = eFatura ? 0 : q.num(S("YUZDE"));
            s.STOK_KODU = q.str(S("STOK_KODU")).trimmed();
            s.STOK_CINSI = q.str(S("STOK_ADI")).trimmed();
            s.MIKTAR = q.num(S("MIKTAR"));
            s.FIYAT = q.num(S("FIYAT"));
            s.TUTAR = s.MIKTAR * s.FIYAT;
            s.KDV = q.num(S("KDV"));
            s.IND1 = q.num(S("ISK_ORAN"));
            out.satirlar.append(s);
            // Each counter sale is queued for marking once, however many lines it has.
            const double no = q.num(S("SATIS_NO"));
            if (!isaretli.contains(no)) {
                isaretli.insert(no);
                out.isaretlenecekSatis.append(no);
            }
        }
        // A stable sort by date merges the two sources. On the same date, service invoice lines
        // stay ahead of counter-sale lines, each in its query order.
        std::stable_sort(out.satirlar.begin(), out.satirlar.end(),
                         [](const FaturaExcelSatiri& x, const FaturaExcelSatiri& y) { return x.TARIH < y.TARIH; });
    }
    // Headers are selected separately from lines, so a service invoice that passes the filter is
    // marked even if all its lines were left out, for example when they are all warranty lines.
    Query q(db, S("SELECT F.SATIS_NO, F.TARIH, C.EF_MUKELLEF, F.EXCEL_AKTAR FROM SERFAT F "
                  "LEFT JOIN CARI C ON C.CARI_KOD = F.CARI_KOD WHERE F.TARIH >= :BAS AND F.TARIH < :SON "
                  "ORDER BY F.SATIS_NO"));
    q.bind(S("BAS"), excelGunu(a.bas)).bind(S("SON"), excelGunu(a.son)).exec();
    while (q.next())
        if (excelSecilir(eFatura, bugun, q.date(S("TARIH")), q.value(S("EF_MUKELLEF")), q.value(S("EXCEL_AKTAR"))))
            out.isaretlenecek.append(q.num(S("SATIS_NO")));
    return out;
}

QString InvoiceExportExcel(const SessionContext& ctx, const Db& db, const QString& folder, bool eFatura,
                           const QDate& bugun)
{
    // A blank folder does nothing: no file is written and nothing is marked.
    if (folder.trimmed().isEmpty())
        return {};
    const QDir dir(folder.trimmed());
    if (!dir.exists())
        throw std::runtime_error(S("Fatura Excel klasörü bulunamadı: %1").arg(QDir::toNativeSeparators(dir.path()))
                                     .toStdString());
    const QString path = dir.filePath(FaturaExcelDosyaAdi(ctx.FirmaAdi, eFatura, bugun));
    const FaturaExcelSecimi secim = FaturaExcelSatirlari(db, eFatura, bugun);
    QString yazilan;
    // When nothing is selected, the file of the same name is removed and an empty path is
    // returned. Headers selected without lines are still marked below.
    if (secim.satirlar.isEmpty()) {
        QFile::remove(path);
    } else {
        // Written beside the target and moved over it, so a failure leaves the older copy whole.
        SaveThroughTemporary(path, [&](const QString& gecici) { return excelYaz(secim.satirlar, gecici); });
        yazilan = path;
    }
    // Both tables are updated in a single transaction, after the file step.
    if (!secim.isaretlenecek.isEmpty() || !secim.isaretlenecekSatis.isEmpty()) {
        Transaction tr(db);
        for (double no : secim.isaretlenecek)
            db.exec(S("UPDATE SERFAT SET EXCEL_AKTAR = 1 WHERE SATIS_NO = :S"), {{S("S"), no}});
        for (double no : secim.isaretlenecekSatis)
            db.exec(S("UPDATE SATIS SET EXCEL_AKTAR = 1 WHERE SATIS_NO = :S"), {{S("S"), no}});
        tr.commit();
    }
    return yazilan;
}

bool EFaturaMukellefi(const Db& db, const QString& cariKod)
{
    Query q(db, S("SELECT EF_MUKELLEF FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), cariKod).exec();
    // An unknown account code gives false, as does a null or non-1 flag.
    return q.next() && excelEFaturaHesabi(q.value(S("EF_MUKELLEF")));
}

} // namespace tornaly::invoicing
