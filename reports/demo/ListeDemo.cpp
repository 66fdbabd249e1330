/*
 * Seeds, once, the rows that the contact, vehicle and order lists read, all dated back from the
 * server's today. It reads the existing customer and personnel codes, then writes in turn: the
 * preference table, one information form for each of the first five owned vehicles, six prospects,
 * and twelve portfolio vehicles (each with a card when missing, a purchase invoice and a portfolio
 * row). After these come six months of distributor orders, attendance blocks drawn from the D work
 * orders' labour lines, and seven customer vehicle orders. The customer orders point into the
 * portfolio by array index and repeat its sale numbers, so the two tables must stay in step.
 */
#include "reports/demo/ReportsDemo.h"

#include "db/Database.h"
#include "sql/SqlHelpers.h"

#include <QDateTime>

#include <cmath>

namespace tornaly::reports {

namespace {

// Codes, phones and other ASCII text come through Latin-1; names, places and notes with Turkish
// letters come through UTF-8.
QString ldLatin(const char* s) { return QString::fromLatin1(s); }
QString ldUtf8(const char* s) { return QString::fromUtf8(s); }
// Typed nulls, bound where a portfolio or order row has no sale or order, so that the column gets
// a NULL of date or number type.
const QVariant kLdBosTarih{QMetaType(QMetaType::QDateTime)};
const QVariant kLdBosSayi{QMetaType(QMetaType::Double)};

// Reads the first column of the first row as an integer. With no row, or a NULL such as MAX over
// an empty table, it gives 0.
qint64 ldSayi(const Db& db, const QString& sql, const QVariantMap& b = {})
{
    Query q(db, sql);
    q.bindAll(b).exec();
    return q.next() ? q.value(0).toLongLong() : 0;
}

// The first column of each row as text, in the query's order.
QStringList ldKodlar(const Db& db, const QString& sql)
{
    QStringList out;
    Query q(db, sql);
    q.exec();
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

// What the contact, vehicle and order lists read: the customer information
// forms of the demo's vehicle owners with their preferences, prospects of
// two salespeople, the vehicle portfolio with purchases, sales and customer
// orders over half a year, the orders given to the distributor by month and
// the vehicle orders received.
void SeedListeDemo(const Db& db)
{
    // Any prospect row means this seed has run, so nothing is written again.
    if (ldSayi(db, QStringLiteral("SELECT COUNT(*) FROM POTANMUS")) > 0)
        return;
    const QStringList cariler = ldKodlar(db, QStringLiteral("SELECT CARI_KOD FROM CARI ORDER BY CARI_KOD"));
    QStringList personel = ldKodlar(db, QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA ORDER BY ISCI_KOD"));
    // Every later block picks customers from cariler by modulo, so without customers nothing is
    // written.
    if (cariler.isEmpty())
        return;
    // With no personnel, one empty code is added so the modulo picks below never divide by zero.
    // The prospects and orders then carry an empty salesperson code.
    if (personel.isEmpty())
        personel << QString();
    const QDate bugun = ServerNow(db).date();

    // Preferences the information forms point at by number.
    const char* const tercihler[][3] = {{"2", "1", "TRT 1"},      {"2", "2", "Show TV"},  {"2", "3", "NTV"},
                                        {"3", "1", "Hürriyet"},   {"3", "2", "Sabah"},    {"3", "3", "Dünya"},
                                        {"4", "1", "Auto Show"},  {"4", "2", "Otohaber"}, {"4", "3", "Capital"}};
    // T_TUR and T_NO are stored as integers parsed from the table's strings.
    for (const auto& t : tercihler)
        db.exec(QStringLiteral("INSERT INTO TERCIHLR (T_TUR, T_NO, T_ACIKLAMA) VALUES (:T, :N, :A)"),
                {{QStringLiteral("T"), QString::fromLatin1(t[0]).toInt()},
                 {QStringLiteral("N"), QString::fromLatin1(t[1]).toInt()},
                 {QStringLiteral("A"), ldUtf8(t[2])}});

    // One information form per owned vehicle, filled in at its sale.
    struct Bilgi {
        const char *adres, *ilce, *il, *pk, *tel, *gsm, *eposta, *meslek, *ogrenim, *cinsiyet;
        int dogumYili;
    };
    const Bilgi bilgiler[] = {
        {"Atatürk Cad. No:12", "KADIKÖY", "İSTANBUL", "34710", "0216 345 12 12", "0532 411 22 33", "ali@ornek.com.tr",
         "Mühendis", "Ü", "E", 1978},
        {"Kızılay Mah. 7. Sok. 4/3", "ÇANKAYA", "ANKARA", "06420", "0312 418 40 40", "0533 512 65 65",
         "ayse@ornek.com.tr", "Öğretmen", "Ü", "K", 1985},
        {"Alsancak Kordon 88", "KONAK", "İZMİR", "35220", "0232 463 11 11", "0542 301 10 10", "mehmet@ornek.com.tr",
         "Doktor", "M", "E", 1969},
        {"Nilüfer Bulvarı 3", "NİLÜFER", "BURSA", "16110", "0224 441 77 77", "0555 200 30 40", "", "Esnaf", "L", "E",
         1990},
        {"Bağdat Cad. 410", "MALTEPE", "İSTANBUL", "34844", "0216 305 05 05", "0535 777 88 99", "zeynep@ornek.com.tr",
         "Avukat", "Ü", "K", 1982},
    };
    // The inner join leaves out vehicles whose owner has no CARI row. Ordering by chassis number
    // gives the same vehicles the same forms on every run.
    Query araclar(db, QStringLiteral("SELECT ARAC.SASE_NO, ARAC.PLAKA, ARAC.CARI_KOD, CARI.FIRMA_ADI, ARAC.TRF_CIKIS_TRH"
                                     " FROM ARAC INNER JOIN CARI ON (CARI.CARI_KOD=ARAC.CARI_KOD) ORDER BY ARAC.SASE_NO"));
    araclar.exec();
    // The owners are buffered first, so the select is read to its end before the inserts run.
    QList<QVariantList> sahipler;
    while (araclar.next())
        sahipler << QVariantList{araclar.value(0), araclar.value(1), araclar.value(2), araclar.value(3), araclar.value(4)};
    // At most five forms, one per bilgiler entry; fewer owned vehicles give fewer forms.
    for (int i = 0; i < sahipler.size() && i < 5; ++i) {
        const QVariantList& s = sahipler[i];
        const Bilgi& b = bilgiler[i];
        // Uses the transfer date when the vehicle has one, else 60 days back per position: the
        // third vehicle (i = 2) without one is invoiced 180 days ago. Delivery is set three days
        // after the invoice.
        const QDate fatura = s[4].toDateTime().isValid() ? s[4].toDateTime().date() : bugun.addDays(-60 * (i + 1));
        // The birth date QDate(year, 1 + 2i, 10 + i) stays within months 1 to 9 for the five rows;
        // i = 4 gives 14 September. The TV, newspaper and magazine numbers rotate through 1 to 3:
        // i = 0 gives 1, 2, 3 and i = 1 gives 2, 3, 1.
        db.exec(QStringLiteral("INSERT INTO MBILGFRM (MB_NO, MB_KOD, MB_AD, MB_SASE, MB_PLAKA, MB_FATTRH, MB_TESTRH,"
                               " MB_ADRES1, MB_ILCE, MB_IL, MB_PK, MB_TEL1, MB_TEL3, MB_EMAIL, MB_MESLEK, MB_OGRENIM,"
                               " MB_CINSIYET, MB_DTAR, MB_TVKANAL1, MB_GAZETE1, MB_DERGI1, MB_AKTARILDI)"
                               " VALUES (:N, :K, :A, :S, :P, :F, :T, :AD, :ILCE, :IL, :PK, :TEL, :GSM, :E, :M, :O, :C, :D,"
                               " :TV, :GZ, :DG, 0)"),
                {{QStringLiteral("N"), double(i + 1)},
                 {QStringLiteral("K"), s[2]},
                 {QStringLiteral("A"), s[3]},
                 {QStringLiteral("S"), s[0]},
                 {QStringLiteral("P"), s[1]},
                 {QStringLiteral("F"), fatura.startOfDay()},
                 {QStringLiteral("T"), fatura.addDays(3).startOfDay()},
                 {QStringLiteral("AD"), ldUtf8(b.adres)},
                 {QStringLiteral("ILCE"), ldUtf8(b.ilce)},
                 {QStringLiteral("IL"), ldUtf8(b.il)},
                 {QStringLiteral("PK"), ldLatin(b.pk)},
                 {QStringLiteral("TEL"), ldLatin(b.tel)},
                 {QStringLiteral("GSM"), ldLatin(b.gsm)},
                 {QStringLiteral("E"), ldLatin(b.eposta)},
                 {QStringLiteral("M"), ldUtf8(b.meslek)},
                 {QStringLiteral("O"), ldUtf8(b.ogrenim)},
                 {QStringLiteral("C"), ldLatin(b.cinsiyet)},
                 {QStringLiteral("D"), QDate(b.dogumYili, 1 + 2 * i, 10 + i).startOfDay()},
                 {QStringLiteral("TV"), 1 + i % 3},
                 {QStringLiteral("GZ"), 1 + (i + 1) % 3},
                 {QStringLiteral("DG"), 1 + (i + 2) % 3}});
    }

    // Prospects met in the showroom, on the phone and at a fair.
    struct Aday {
        const char *ad, *yetAd, *yetSoy, *il, *semt, *tel, *model1, *model2, *sonDurum, *durum, *filo, *irtibat, *not1;
        // Days before today on which the prospect was met.
        int gun;
    };
    const Aday adaylar[] = {
        {"ÖZDEMİR LOJİSTİK A.Ş.", "Serkan", "Özdemir", "İSTANBUL", "TUZLA", "0216 395 10 10", "KRS20SUV", "VRN16SED",
         "B", "3", "E", "S", "Filo yenilemesi: 6 araç", 12},
        {"CANAN ARSLAN", "Canan", "Arslan", "ANKARA", "ÇANKAYA", "0532 600 70 80", "VRN14HB", "", "A", "2", "H", "T",
         "Kredi seçeneklerini sordu", 25},
        {"YILDIZ İNŞAAT LTD.", "Murat", "Yıldız", "İZMİR", "BORNOVA", "0232 388 44 44", "KRS20SUV", "", "B", "1", "E",
         "E", "Fuar standında görüşüldü", 40},
        {"EMRE KOÇ", "Emre", "Koç", "BURSA", "OSMANGAZİ", "0544 321 21 21", "VRN16SED", "VRN14HB", "R", "0", "H", "W",
         "Başka marka aldı", 55},
        {"DENİZ TEKSTİL SAN.", "Deniz", "Aydın", "İSTANBUL", "BAĞCILAR", "0212 630 90 90", "VRN16SED", "", "B", "2", "E",
         "Y", "Yerinde ziyaret, teklif verildi", 70},
        {"SELİN ŞAHİN", "Selin", "Şahin", "İSTANBUL", "BEŞİKTAŞ", "0533 909 09 09", "VRN14HB", "", "A", "3", "H", "S",
         "Test sürüşü yaptı", 90},
    };
    // Pre-incremented at each insert, so PM_NO runs from 1 to 6. With three personnel codes, the
    // first prospect goes to the second code (1 % 3).
    int no = 0;
    for (const Aday& a : adaylar) {
        // The contact's birth date is QDate(1975 + 3no, no, 5), so no = 6 gives 5 June 1993. An
        // empty second model is bound as a typed null string. Fleet prospects (filo 'E') get the
        // larger park text and a 3-year period, the others 1 vehicle and 5 years. The note goes to
        // both ACIKLAMA1 and PM_NOT.
        db.exec(QStringLiteral("INSERT INTO POTANMUS (PM_NO, PM_TRH, PM_PER, PM_AD, PM_YETAD, PM_YETSOY, PM_IL, PM_SEMT,"
                               " PM_TEL1, PM_MODEL1, PM_MODEL2, PM_SONDURUM, PM_DURUM, FILOMUS, PM_IRTIBAT, ACIKLAMA1,"
                               " PM_NOT, PM_DTARIH, MEVCUTPARK, ARCDEGPERYOT)"
                               " VALUES (:N, :T, :P, :A, :YA, :YS, :IL, :SE, :TEL, :M1, :M2, :SD, :D, :F, :IR, :AC, :NOT, :DT,"
                               " :PARK, :PER)"),
                {{QStringLiteral("N"), double(++no)},
                 {QStringLiteral("T"), bugun.addDays(-a.gun).startOfDay()},
                 {QStringLiteral("P"), personel.at(no % personel.size())},
                 {QStringLiteral("A"), ldUtf8(a.ad)},
                 {QStringLiteral("YA"), ldUtf8(a.yetAd)},
                 {QStringLiteral("YS"), ldUtf8(a.yetSoy)},
                 {QStringLiteral("IL"), ldUtf8(a.il)},
                 {QStringLiteral("SE"), ldUtf8(a.semt)},
                 {QStringLiteral("TEL"), ldLatin(a.tel)},
                 {QStringLiteral("M1"), ldLatin(a.model1)},
                 {QStringLiteral("M2"), *a.model2 ? QVariant(ldLatin(a.model2)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("SD"), ldLatin(a.sonDurum)},
                 {QStringLiteral("D"), ldLatin(a.durum)},
                 {QStringLiteral("F"), ldLatin(a.filo)},
                 {QStringLiteral("IR"), ldLatin(a.irtibat)},
                 {QStringLiteral("AC"), ldUtf8(a.not1)},
                 {QStringLiteral("NOT"), ldUtf8(a.not1)},
                 {QStringLiteral("DT"), QDate(1975 + no * 3, no, 5).startOfDay()},
                 {QStringLiteral("PARK"), *a.filo == 'E' ? ldUtf8("12 araç, karışık marka") : ldUtf8("1 araç")},
                 {QStringLiteral("PER"), *a.filo == 'E' ? ldUtf8("3 yıl") : ldUtf8("5 yıl")}});
    }

    // The portfolio: vehicles bought from the distributor over half a year,
    // some sold, some ordered by a customer before they came.
    struct Portfoy {
        const char *sase, *motor, *model, *renk;
        // Days before today of the purchase, the sale and the customer order, where 0 means no
        // sale or no order. An order may be older than the purchase: the third vehicle was ordered
        // 160 days ago and bought 150 days ago.
        int alisGun, satisGun, sipGun;
        // The amount the 20 % VAT is computed on.
        double tutar;
    };
    const Portfoy portfoy[] = {
        {"VRN1SED2026100011", "M16A261011", "VRN16SED", "BYZ1", 175, 120, 0, 1040000},
        {"VRN1SED2026100012", "M16A261012", "VRN16SED", "BYZ1", 175, 0, 0, 1040000},
        {"VRN1SED2026100013", "M16A261013", "VRN16SED", "SYH1", 150, 95, 160, 1040000},
        {"VRN1SED2026100014", "M16A261014", "VRN16SED", "GRI1", 120, 0, 0, 1055000},
        {"VRN1HBC2026100021", "M14B261021", "VRN14HB", "GRI1", 140, 60, 0, 815000},
        {"VRN1HBC2026100022", "M14B261022", "VRN14HB", "KRM1", 110, 0, 125, 815000},
        {"VRN1HBC2026100023", "M14B261023", "VRN14HB", "BYZ1", 80, 30, 0, 822000},
        {"VRN1HBD2026100024", "M14B261024", "VRN14HB", "BYZ1", 45, 0, 0, 822000},
        {"KRS4SUV2026100031", "K20C261031", "KRS20SUV", "SYH1", 160, 100, 170, 1790000},
        {"KRS4SUV2026100032", "K20C261032", "KRS20SUV", "BYZ1", 90, 0, 0, 1790000},
        {"KRS4SUV2026100033", "K20C261033", "KRS20SUV", "SYH1", 35, 10, 40, 1815000},
        {"KRS4SUV2026100034", "K20C261034", "KRS20SUV", "GRI1", 20, 0, 0, 1815000},
    };
    // The supplier of every purchase is the first customer code.
    const QString tedarikci = cariler.first();
    // Purchase numbers continue after the largest ALIS_NO but start no lower than 800001. On an
    // empty AALIS, MAX reads as 0, so the first number is 800001.
    const double alisBas = double(qMax<qint64>(ldSayi(db, QStringLiteral("SELECT MAX(ALIS_NO) FROM AALIS")), 800000)) + 1;
    int i = 0;
    for (const Portfoy& p : portfoy) {
        const double alisNo = alisBas + i;
        const QDateTime alis = bugun.addDays(-p.alisGun).startOfDay();
        // The exchange rate grows with age: 175 days back gives 35 + 1.75 = 36.75.
        const double kur = 35.0 + 0.01 * p.alisGun;
        // A purchase invoice at 20 % VAT of a vehicle whose card names its model.
        if (ldSayi(db, QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE SASE_NO=:S"), {{QStringLiteral("S"), ldLatin(p.sase)}}) == 0)
            db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, MOTOR_NO, ARC_MODEL_KODU, ARC_MODEL_TRH, ARC_RENK_KODU)"
                                   " VALUES (:S, :MO, :M, :Y, :R)"),
                    {{QStringLiteral("S"), ldLatin(p.sase)}, {QStringLiteral("MO"), ldLatin(p.motor)},
                     {QStringLiteral("M"), ldLatin(p.model)}, {QStringLiteral("Y"), bugun.year()},
                     {QStringLiteral("R"), ldLatin(p.renk)}});
        // NETTUT takes the amount plus VAT and KDVTUT the VAT alone, so 1,040,000 gives 1,248,000
        // and 208,000. The invoice number is AF followed by the purchase number modulo 100000 in
        // six digits, so 800001 gives AF000001.
        db.exec(QStringLiteral("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, NETTUT, KDVTUT,"
                               " MASRAF, MOTOR_NO, MODEL_KOD, IND_DOVIZ, IND_KUR) VALUES (:N, 'F', :C, :T, :F, :S, :NET,"
                               " :KDV, 20, :MO, :M, 'EUR', :KUR)"),
                {{QStringLiteral("N"), alisNo},
                 {QStringLiteral("C"), tedarikci},
                 {QStringLiteral("T"), alis},
                 {QStringLiteral("F"), QStringLiteral("AF%1").arg(int(alisNo) % 100000, 6, 10, QLatin1Char('0'))},
                 {QStringLiteral("S"), ldLatin(p.sase)},
                 {QStringLiteral("NET"), p.tutar * 1.2},
                 {QStringLiteral("KDV"), p.tutar * 0.2},
                 {QStringLiteral("MO"), ldLatin(p.motor)},
                 {QStringLiteral("M"), ldLatin(p.model)},
                 {QStringLiteral("KUR"), kur}});
        // The sale number 910000 + i and the customer at (1 + i) modulo the customer count are set
        // only with a sale. The order number 920000 + i is set only with an order. The vehicle
        // orders below rebuild the sale number from the same index.
        const bool satildi = p.satisGun > 0;
        const bool siparis = p.sipGun > 0;
        db.exec(QStringLiteral("INSERT INTO ARCPRTFY (SASE_NO, MOTOR_NO, MODEL_KOD, MODEL_YIL, RENK_KOD, ALIS_NO, ALIS_TRH,"
                               " SATIS_NO, SATIS_TRH, SATIS_CARI, SIP_NO, SIP_TRH) VALUES (:S, :MO, :M, :Y, :R, :AN, :AT, :SN,"
                               " :ST, :SC, :PN, :PT)"),
                {{QStringLiteral("S"), ldLatin(p.sase)},
                 {QStringLiteral("MO"), ldLatin(p.motor)},
                 {QStringLiteral("M"), ldLatin(p.model)},
                 {QStringLiteral("Y"), bugun.year()},
                 {QStringLiteral("R"), ldLatin(p.renk)},
                 {QStringLiteral("AN"), alisNo},
                 {QStringLiteral("AT"), alis},
                 {QStringLiteral("SN"), satildi ? QVariant(910000.0 + i) : kLdBosSayi},
                 {QStringLiteral("ST"), satildi ? QVariant(bugun.addDays(-p.satisGun).startOfDay()) : kLdBosTarih},
                 {QStringLiteral("SC"), satildi ? QVariant(cariler.at((1 + i) % cariler.size())) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("PN"), siparis ? QVariant(920000.0 + i) : kLdBosSayi},
                 {QStringLiteral("PT"), siparis ? QVariant(bugun.addDays(-p.sipGun).startOfDay()) : kLdBosTarih}});
        // i must count every portfolio row so that it stays equal to the array index the vehicle
        // orders use.
        ++i;
    }

    // Orders given to the distributor, one row per vehicle, by month.
    const char* const sipModeller[][2] = {{"VRN16SED", "BYZ1"}, {"VRN16SED", "SYH1"}, {"VRN14HB", "GRI1"},
                                          {"VRN14HB", "KRM1"}, {"KRS20SUV", "SYH1"}, {"KRS20SUV", "BYZ1"}};
    // Runs six months, from five back to the current one. A combination k is ordered when k + ay
    // is a multiple of 3, which picks two of the six each month: five months back gives k = 1 and
    // 4, this month k = 0 and 3, twelve rows in all.
    for (int ay = 5; ay >= 0; --ay) {
        const QDate d = bugun.addMonths(-ay);
        for (int k = 0; k < 6; ++k)
            if ((k + ay) % 3 == 0)
                db.exec(QStringLiteral("INSERT INTO POQDET (MODEL, RENK, AY, YIL) VALUES (:M, :R, :A, :Y)"),
                        {{QStringLiteral("M"), ldLatin(sipModeller[k][0])},
                         {QStringLiteral("R"), ldLatin(sipModeller[k][1])},
                         {QStringLiteral("A"), d.month()},
                         {QStringLiteral("Y"), d.year()}});
    }

    // The technicians' booked blocks on the service demo's work orders: the
    // hours each spent, read from the attendance cards (units of 1/100 hour).
    const char* const kartlar[][2] = {{"T01", "2001"}, {"T02", "2002"}, {"T03", "2003"}};
    // Only cards without a device id get one, so ids already set are kept; T01 to T03 get 2001 to
    // 2003.
    for (const auto& k : kartlar)
        db.exec(QStringLiteral("UPDATE ISCIUSTA SET CIHAZ_ID = :C WHERE ISCI_KOD = :K AND CIHAZ_ID IS NULL"),
                {{QStringLiteral("C"), ldLatin(k[1])}, {QStringLiteral("K"), ldLatin(k[0])}});
    // Only labour lines of the D work orders whose technician has a card are read; the inner joins
    // leave out the rest. They come ordered by work order and line number.
    Query bloklar(db, QStringLiteral("SELECT ISCILIK.ONARAN_KISI, ISCIUSTA.CIHAZ_ID, ISCILIK.ISEMRI_NO, ISCILIK.ARIZA_KODU,"
                                     " ISCILIK.FIILISURE, ISEMRI.ARAC_GIRIS_TRH, ISEMRI.IE_TIP, ISCILIK.SIRANO"
                                     " FROM ISCILIK INNER JOIN ISEMRI ON (ISEMRI.IS_EMRI_NO=ISCILIK.ISEMRI_NO)"
                                     " INNER JOIN ISCIUSTA ON (ISCIUSTA.ISCI_KOD=ISCILIK.ONARAN_KISI)"
                                     " WHERE ISEMRI.IS_EMRI_NO LIKE 'D%' ORDER BY ISEMRI.IS_EMRI_NO, ISCILIK.SIRANO"));
    bloklar.exec();
    QList<QVariantList> blokSatirlari;
    while (bloklar.next())
        blokSatirlari << QVariantList{bloklar.value(0), bloklar.value(1), bloklar.value(2), bloklar.value(3), bloklar.value(4),
                                      bloklar.value(5), bloklar.value(6), bloklar.value(7)};
    // The lines are buffered and the select is closed before the inserts run.
    bloklar.finish();
    for (const QVariantList& b : blokSatirlari) {
        const QDate gun = b[5].toDateTime().date();
        const double saat = b[4].toDouble();
        const QDateTime bas(gun, QTime(9 + b[7].toInt(), 0));
        // It ends after FIILISURE hours counted in seconds: 1.2 hours adds 4320 s, from 11:00 to
        // 12:12. FIILISURE is stored as the hours times 100, rounded, here 120.
        db.exec(QStringLiteral("INSERT INTO PEROKUM (TARIH, CIHAZ_ID, PER_KOD, SAATBAS, SAATBIT, TIPKOD, IENO, IS_TIP,"
                               " FIILISURE, ARIZA_KODU) VALUES (:T, :C, :P, :B, :S, 'I', :IE, 'I', :F, :A)"),
                {{QStringLiteral("T"), gun.startOfDay()},
                 {QStringLiteral("C"), b[1]},
                 {QStringLiteral("P"), b[0]},
                 {QStringLiteral("B"), bas},
                 {QStringLiteral("S"), bas.addSecs(qint64(saat * 3600))},
                 {QStringLiteral("IE"), b[2]},
                 {QStringLiteral("F"), std::round(saat * 100)},
                 {QStringLiteral("A"), b[3]}});
    }

    // Vehicle orders the salespeople took; delivered ones carry their sale.
    struct AracSiparis {
        int gun;
        const char *model1, *model2, *renk1, *renk2;
        int portfoyNo; // the delivered vehicle of the portfolio, -1 when waiting
    };
    // portfoyNo 2, 6, 8 and 10 are all sold entries, so the sale date below comes from a nonzero
    // satisGun. The orders on 2, 8 and 10 carry the same day count as the portfolio's own order.
    const AracSiparis siparisler[] = {{160, "VRN16SED", "", "SYH1", "BYZ1", 2},   {170, "KRS20SUV", "", "SYH1", "", 8},
                                      {125, "VRN14HB", "VRN16SED", "KRM1", "", -1}, {40, "KRS20SUV", "", "SYH1", "GRI1", 10},
                                      {18, "VRN16SED", "", "GRI1", "", -1},      {6, "VRN14HB", "", "BYZ1", "KRM1", -1},
                                      {75, "VRN14HB", "", "BYZ1", "", 6}};
    // Order numbers follow the largest SIP_NO; on an empty ARCALSIP they start at 1.
    const double sipBas = double(qMax<qint64>(ldSayi(db, QStringLiteral("SELECT MAX(SIP_NO) FROM ARCALSIP")), 0)) + 1;
    int s = 0;
    for (const AracSiparis& a : siparisler) {
        // Customers rotate from the second code on: order s takes code (s + 1) modulo the count.
        const QString cari = cariler.at((s + 1) % cariler.size());
        Query ad(db, QStringLiteral("SELECT FIRMA_ADI FROM CARI WHERE CARI_KOD=:C"));
        ad.bind(QStringLiteral("C"), cari).exec();
        // The company name is copied into the order; a code without a CARI row gives an empty
        // name.
        const QString firma = ad.next() ? ad.value(0).toString() : QString();
        ad.finish();
        const bool teslim = a.portfoyNo >= 0;
        // p is read only when the order was delivered.
        const Portfoy* p = teslim ? &portfoy[a.portfoyNo] : nullptr;
        // SATIS_NO 910000 + portfoyNo is the sale number the portfolio row got, so each delivered
        // order matches its sale.
        db.exec(QStringLiteral("INSERT INTO ARCALSIP (SIP_NO, SIP_TARIH, SATIS_PER, CARI_KOD, CARI_AD, MOD_KOD1, MOD_KOD2,"
                               " RENK1, RENK2, SASE_NO, SAT_TARIH, SATIS_NO) VALUES (:N, :T, :P, :C, :A, :M1, :M2, :R1, :R2,"
                               " :S, :ST, :SN)"),
                {{QStringLiteral("N"), sipBas + s},
                 {QStringLiteral("T"), bugun.addDays(-a.gun).startOfDay()},
                 {QStringLiteral("P"), personel.at(s % personel.size())},
                 {QStringLiteral("C"), cari},
                 {QStringLiteral("A"), firma},
                 {QStringLiteral("M1"), ldLatin(a.model1)},
                 {QStringLiteral("M2"), *a.model2 ? QVariant(ldLatin(a.model2)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("R1"), ldLatin(a.renk1)},
                 {QStringLiteral("R2"), *a.renk2 ? QVariant(ldLatin(a.renk2)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("S"), teslim ? QVariant(ldLatin(p->sase)) : QVariant(QMetaType(QMetaType::QString))},
                 {QStringLiteral("ST"), teslim ? QVariant(bugun.addDays(-p->satisGun).startOfDay()) : kLdBosTarih},
                 {QStringLiteral("SN"), teslim ? QVariant(910000.0 + a.portfoyNo) : kLdBosSayi}});
        ++s;
    }
}

} // namespace tornaly::reports
