/*
 * Seeds demo work orders with their part and labour lines, plus service invoices, using the
 * vehicles that have an account. Nothing is written if a work order numbered with a leading D
 * already exists. SeedServisDemo reads the vehicles once, then builds twenty orders. Each order
 * gets two part lines and one labour line. Most closed orders also get an invoice header with two
 * part lines, and a labour line unless they are invoiced for parts only. Dates count back from the
 * database's current day, and invoice numbers come from the invoice counter.
 */
#include "reports/servis/ServisDemo.h"

#include "counters/Counters.h"
#include "db/Database.h"
#include "workshop/workorders/WorkOrders.h"

#include <QDateTime>

namespace tornaly::reports {

void SeedServisDemo(const Db& db)
{
    // Any work order whose number starts with D counts as seeded, so a second call returns here
    // and writes no duplicates.
    Query have(db, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO LIKE 'D%'"));
    have.exec();
    if (have.next() && have.value(0).toLongLong() > 0)
        return;
    // Each entry holds chassis number, plate, model code and account code, in the order the
    // inserts read them as v[0] to v[3].
    QList<QVariantList> araclar;
    Query a(db, QStringLiteral("SELECT SASE_NO, PLAKA, ARC_MODEL_KODU, CARI_KOD FROM ARAC WHERE CARI_KOD IS NOT NULL"
                               " ORDER BY SASE_NO"));
    a.exec();
    while (a.next())
        araclar << QVariantList{a.value(0), a.value(1), a.value(2), a.value(3)};
    // Without a vehicle that has an account there is nothing to attach orders to, and the i % size
    // below would divide by zero.
    if (araclar.isEmpty())
        return;
    // Every date below counts back from the day workshop::SunucuBugun returns for this database.
    const QDate bugun = workshop::SunucuBugun(db);
    // The order type is the letter at i % 10: order 0 gets 'B' and order 2 gets 'G', which later
    // makes its lines and its invoice kind 'G'.
    const char tipler[] = "BAGHBMAEBZ";
    const char* teknisyenler[] = {"T01", "T02", "T03"};
    // One work order every nine days over half a year; the last three are still open.
    for (int i = 0; i < 20; ++i) {
        // Vehicles are used in turn, so with fewer than twenty vehicles the same one gets several
        // orders.
        const QVariantList& v = araclar[i % araclar.size()];
        // The number is D plus six zero-padded digits: i = 0 gives D000001 and i = 19 gives
        // D000020.
        const QString no = QStringLiteral("D%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        // The entry day for i = 0 is 180 days ago, and for i = 19 it is 9 days ago.
        const QDate giris = bugun.addDays(-180 + i * 9);
        const bool acik = i >= 17;
        // Parts run 400 to 700 in steps of 75 and labour 250 to 370 in steps of 40; i = 6 gives
        // 475 parts and 330 labour, 805 in all.
        const double parca = 400 + 75 * (i % 5), iscilik = 250 + 40 * (i % 4);
        const QString tip = QString(QLatin1Char(tipler[i % 10]));
        // Open orders get null completion date and time and KAPANDI 'H'; closed ones end 0 to 3
        // days after entry at 17:00 with KAPANDI 'E'. Mileage rises by 1500 per order from 10000.
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IS_ENO, IE_TIP, CARI_KOD, SASI_NO, PLAKA_NO, ARAC_TIP,"
                               " ARAC_GIRIS_TRH, ARAC_GIRIS_SAAT, TAHMINI_TES_TRH, TAH_TES_SAAT, KAPANDI, IPTAL,"
                               " YABANCI_ARAC, PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR, MUSTALIM_1, KM)"
                               " VALUES (:N, :Y, :E, :T, :C, :S, :P, :M, :G, :GS, :K, :KS, :KP, 'H', 'H', :PT, :IT, :TT, :TA, :KM)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("Y"), giris.year()},
                 {QStringLiteral("E"), QString::number(i + 1)},
                 {QStringLiteral("T"), tip},
                 {QStringLiteral("C"), v[3]},
                 {QStringLiteral("S"), v[0]},
                 {QStringLiteral("P"), v[1]},
                 {QStringLiteral("M"), v[2]},
                 {QStringLiteral("G"), giris.startOfDay()},
                 {QStringLiteral("GS"), QDateTime(giris, QTime(9, 30))},
                 {QStringLiteral("K"), acik ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(QDateTime(giris.addDays(i % 4), QTime(17, 0)))},
                 {QStringLiteral("KS"), acik ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(QDateTime(giris.addDays(i % 4), QTime(17, 0)))},
                 {QStringLiteral("KP"), acik ? QStringLiteral("H") : QStringLiteral("E")},
                 {QStringLiteral("PT"), parca},
                 {QStringLiteral("IT"), iscilik},
                 {QStringLiteral("TT"), parca + iscilik},
                 {QStringLiteral("TA"), i % 2 ? QStringLiteral("PERİYODİK BAKIM") : QStringLiteral("FREN SESİ GELİYOR")},
                 {QStringLiteral("KM"), 10000.0 + i * 1500}});
        // Only type G lines are marked warranty; every other type uses M.
        const QString garanti = tip == QLatin1String("G") ? QStringLiteral("G") : QStringLiteral("M");
        // One filter at parca / 3 and two brake sets at parca / 3 each, so the three units
        // together come to parca.
        db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR,"
                               " VERILEN_MIKTAR, STOK_FIYATI, GARANTI_TIPI) VALUES (:N, :Y, 1, 'YF-100', 'FILTRE,YAG', 1, 1, :F, :G),"
                               " (:N, :Y, 2, 'BL-220', 'BALATA TAKIMI', 2, 2, :F2, :G)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("Y"), giris.year()}, {QStringLiteral("F"), parca / 3},
                 {QStringLiteral("F2"), parca / 3}, {QStringLiteral("G"), garanti}});
        // One labour line of 1.5 hours at iscilik / 1.5 each, which adds up to iscilik; the actual
        // time runs 1.2 to 1.6 and the technicians rotate by i % 3.
        db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY, FIILISURE,"
                               " ISCILIK_B_FIYATI, GARANTI_TIPI, ONARAN_KISI) VALUES (:N, :Y, 1, 'BK-01', 'PERİYODİK BAKIM',"
                               " 1.5, 1, :FS, :F, :G, :T)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("Y"), giris.year()}, {QStringLiteral("FS"), 1.2 + 0.1 * (i % 5)},
                 {QStringLiteral("F"), iscilik / 1.5}, {QStringLiteral("G"), garanti},
                 {QStringLiteral("T"), QString::fromLatin1(teknisyenler[i % 3])}});
        // Most closed ones are invoiced; every fourth only for its parts.
        if (acik || i % 7 == 3)
            continue;
        // Among closed orders, i = 3 and 10 get no invoice, while i = 1, 5, 9 and 13 are billed
        // for parts only.
        const bool parcaIcin = i % 4 == 1;
        // Numbered by the invoices' own counter, so the first real invoice
        // after the demo does not meet one of these numbers.
        const double sno = double(TakeCounterNumber(db, QStringLiteral("NEWSATIS")));
        // The invoice is stamped 17:30 on the completion day, half an hour after the order closes.
        const QDateTime tarih(giris.addDays(i % 4), QTime(17, 30));
        // Example: i = 5 is parts-only with parca 400, so tutar is 400, VAT 80 and net 480.
        const double tutar = parca + (parcaIcin ? 0 : iscilik);
        // SATIS_NO takes the counter value, and FAT_NO is the same number as DSF plus six digits.
        // Type G orders get invoice kind G and the rest I. Discounts are zero, so gross and total
        // both equal tutar.
        db.exec(QStringLiteral("INSERT INTO SERFAT (SATIS_NO, FAT_NO, FAT_TUR, TURU, IS_EMRI_NO, IE_TIP, FYILI, CARI_KOD,"
                               " CARI_AD, TARIH, BRUT_TUTAR, INDIRIM, TOPLAM_TUTAR, KDV_TUTARI, NET_TUTAR, IND_TUT_PAR,"
                               " IND_YUZ_PAR, IND_TUT_ISCI, IND_YUZ_ISCI, DOVIZ_KODU, NETTUT_DVZ)"
                               " VALUES (:S, :FN, :FT, 'F', :N, :T, :Y, :C, 'Demo Müşteri', :TR, :TU, 0, :TU, :KDV, :NET, :PT,"
                               " 0, :IT, 0, 'TL', :NET)"),
                {{QStringLiteral("S"), sno},
                 {QStringLiteral("FN"), QStringLiteral("DSF%1").arg(int(sno), 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("FT"), tip == QLatin1String("G") ? QStringLiteral("G") : QStringLiteral("I")},
                 {QStringLiteral("N"), no},
                 {QStringLiteral("T"), tip},
                 {QStringLiteral("Y"), giris.year()},
                 {QStringLiteral("C"), v[3]},
                 {QStringLiteral("TR"), tarih},
                 {QStringLiteral("TU"), tutar},
                 {QStringLiteral("KDV"), tutar * 0.2},
                 {QStringLiteral("NET"), tutar * 1.2},
                 {QStringLiteral("PT"), parca},
                 {QStringLiteral("IT"), parcaIcin ? 0.0 : iscilik}});
        // The second line's amount, parca / 1.5, is its two units at parca / 3, so the two part
        // lines add up to parca.
        db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, PI_AD, BIRIM_FIYAT, MIKTAR, KDV,"
                               " ISKONTO, GER_TUT, ISK_TUT, GARANTI_TIP, IENO, REFSIRA) VALUES"
                               " (:S, 1, 'P', 'YF-100', 'FILTRE,YAG', :F, 1, 20, 0, :F, 0, :G, :N, 1),"
                               " (:S, 2, 'P', 'BL-220', 'BALATA TAKIMI', :F, 2, 20, 0, :F2, 0, :G, :N, 2)"),
                {{QStringLiteral("S"), sno}, {QStringLiteral("F"), parca / 3}, {QStringLiteral("F2"), parca / 1.5},
                 {QStringLiteral("G"), garanti}, {QStringLiteral("N"), no}});
        // The labour line is written only when labour is billed, which keeps the lines' sum equal
        // to the header's gross amount.
        if (!parcaIcin)
            db.exec(QStringLiteral("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, PI_AD, BIRIM_FIYAT, MIKTAR,"
                                   " KDV, ISKONTO, GER_TUT, ISK_TUT, GARANTI_TIP, IENO, REFSIRA) VALUES"
                                   " (:S, 3, 'I', 'BK-01', 'PERİYODİK BAKIM', :F, 1.5, 20, 0, :T, 0, :G, :N, 1)"),
                    {{QStringLiteral("S"), sno}, {QStringLiteral("F"), iscilik / 1.5}, {QStringLiteral("T"), iscilik},
                     {QStringLiteral("G"), garanti}, {QStringLiteral("N"), no}});
    }
}

} // namespace tornaly::reports
