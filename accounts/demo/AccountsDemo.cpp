/*
 * Fills a company's accounts area with sample data through the same services the screens use. It
 * creates special codes, dealers, twenty account cards, an e-invoice customer's mailboxes, cash
 * boxes, payment plans, cash movements, account vouchers, a receipt template, banks with their
 * accounts and vouchers, offset slips, cheques, notes and two documents. Every date is an offset
 * from the database server's date. Later steps read records made by earlier ones, such as bank
 * accounts and stored portfolio cards, so the order of the calls matters.
 */
#include "accounts/demo/AccountsDemo.h"
#include "accounts/portfolio/CekSenet.h"
#include "accounts/documents/Dokuman.h"
#include "accounts/receipts/MakbuzSablon.h"

#include "accounts/bank/Banka.h"
#include "accounts/bank/BankaHrk.h"
#include "accounts/cards/CariKart.h"
#include "accounts/cash/MahsupFis.h"
#include "accounts/cash/Kasa.h"
#include "accounts/codes/CariKodlari.h"
#include "accounts/plans/OdePlan.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"

namespace tornaly::accounts {

namespace {

// One sample account card: code, name, group code, CINSIYET value, province, phone, mobile and due
// days.
struct DemoCari {
    const char* kod;
    const char* ad;
    const char* grup;
    const char* cinsiyet;
    const char* il;
    const char* tel;
    const char* gsm;
    int vade;
};

// Twenty cards. Those with CINSIYET "F" get a tax office, a tax number and a risk limit in
// AccountsDemoSeed, and the last value goes to VADEGUN.
const DemoCari kCariler[] = {
    {"120.001", "Ayşe Yılmaz", "K", "K", "İSTANBUL", "(216)555 1201", "(532)411 2201", 0},
    {"120.002", "Mehmet Öztürk", "K", "E", "İSTANBUL", "(212)555 1302", "(533)412 2302", 0},
    {"120.003", "Zeynep Çelik", "K", "K", "ANKARA", "(312)444 1403", "(535)413 2403", 0},
    {"120.004", "Ali Şahin", "K", "E", "İZMİR", "(232)333 1504", "(536)414 2504", 0},
    {"120.005", "Fatma Kaya", "K", "K", "BURSA", "(224)222 1605", "(537)415 2605", 0},
    {"120.006", "Hüseyin Doğan", "K", "E", "ANKARA", "(312)444 1706", "(538)416 2706", 0},
    {"120.007", "Elif Arslan", "K", "K", "İSTANBUL", "(216)555 1807", "(539)417 2807", 0},
    {"120.008", "İbrahim Koç", "K", "E", "İZMİR", "(232)333 1908", "(530)418 2908", 0},
    {"120.101", "Yıldız Lojistik A.Ş.", "F", "F", "İSTANBUL", "(212)600 2101", "(532)500 3101", 30},
    {"120.102", "Anadolu Kiralama Ltd. Şti.", "F", "F", "ANKARA", "(312)600 2102", "(533)500 3102", 45},
    {"120.103", "Ege Turizm Taşımacılık", "R", "F", "İZMİR", "(232)600 2103", "(535)500 3103", 30},
    {"120.104", "Marmara İnşaat San. Tic.", "R", "F", "BURSA", "(224)600 2104", "(536)500 3104", 15},
    {"120.201", "Güven Sigorta A.Ş.", "S", "F", "İSTANBUL", "(212)700 2201", "(532)600 3201", 60},
    {"120.202", "Kalkan Sigorta A.Ş.", "S", "F", "İSTANBUL", "(212)700 2202", "(533)600 3202", 60},
    {"320.001", "Özkan Yedek Parça Tic.", "T", "F", "İSTANBUL", "(212)800 2301", "(532)700 3301", 30},
    {"320.002", "Başkent Madeni Yağ Ltd.", "T", "F", "ANKARA", "(312)800 2302", "(533)700 3302", 45},
    {"320.003", "Akdeniz Lastik San.", "T", "F", "İZMİR", "(232)800 2303", "(535)700 3303", 30},
    {"320.004", "Distribütör Otomotiv A.Ş.", "D", "F", "İSTANBUL", "(216)800 2304", "(536)700 3304", 60},
    {"120.301", "Çağdaş Oto Bayi", "B", "F", "BURSA", "(224)900 2401", "(537)800 3401", 30},
    {"120.302", "Işık Otomotiv Bayi", "B", "F", "ANKARA", "(312)900 2402", "(538)800 3402", 30},
};

} // namespace

// Two banks with accounts of several types, their vouchers, and cash and
// offset slips, one of them for a walk-in customer.
// Papers in several places: customers' cheques and notes in the portfolio,
// one at the bank for collection, one collected in cash, one endorsed to the
// distributor, a protested note, a note at the bank for collection, an own
// cheque given to a supplier and a
// cheque that was in hand before the program.
static void cekSenetler(const SessionContext& ctx, const Db& db, const QDate& bugun)
{
    // Builds a bordro header from type, kind, date, account code and an optional account number,
    // with no lines yet.
    const auto bordro = [](QChar bTur, QChar isTur, const QDate& tarih, const char* kod, const char* hesap = "") {
        CSBordro b;
        b.B_TUR = bTur;
        b.IS_TUR = isTur;
        b.BORDROTRH = tarih;
        b.B_CARIKOD = QLatin1String(kod);
        b.B_HSPNO = QLatin1String(hesap);
        return b;
    };
    const auto kagit = [&](CSBordro& b, double tutar, int vade, const char* seri, const char* borclu,
                           const char* banka = "", const char* hesap = "") {
        // Each paper starts from CSYeniKagit's defaults for this bordro and is then given its due
        // date, amount and serial. For example, the entry bordro dated 25 days ago with vade 30
        // gives a due date 5 days from today.
        CSSatir s = CSYeniKagit(ctx, db, b, {});
        s.kart.VADETARIH = b.BORDROTRH.addDays(vade);
        s.kart.TUTAR = tutar;
        // Both amount fields get the same figure.
        s.kart.TUTAR_DOVIZ = tutar;
        s.kart.tutarVar = true;
        s.kart.SERI_NO = QLatin1String(seri);
        s.kart.BORCLUSU = QString::fromUtf8(borclu);
        s.kart.KESIDEYER = QStringLiteral("İstanbul");
        // A non-empty bank code makes the paper carry that bank's code and account number;
        // otherwise only a bank name is set.
        if (*banka) {
            s.kart.BANKA_KOD = QLatin1String(banka);
            s.kart.HESAP_NO = QLatin1String(hesap);
            s.kart.BANKA_ADI = QStringLiteral("Yapı Kredi Bankası");
        } else {
            s.kart.BANKA_ADI = QStringLiteral("Garanti BBVA");
        }
        b.satirlar << s;
    };
    // Three cheques from one customer, dated 25 days ago and due 20 to 45 days after that date.
    CSBordro giris = bordro(QLatin1Char('0'), QLatin1Char('Y'), bugun.addDays(-25), "120.101");
    giris.ACIKLAMA = QStringLiteral("Filo servis faturaları karşılığı");
    kagit(giris, 12500, 30, "GB-104455", "Yıldız Lojistik A.Ş.");
    kagit(giris, 8750, 45, "GB-104456", "Yıldız Lojistik A.Ş.");
    kagit(giris, 4300, 20, "GB-104457", "Yıldız Lojistik A.Ş.");
    CSBordroYaz(ctx, db, giris);
    // Two notes dated 18 days ago, due 60 and 90 days after the bordro date.
    CSBordro senet = bordro(QLatin1Char('6'), QLatin1Char('Y'), bugun.addDays(-18), "120.102");
    kagit(senet, 6000, 60, "SN-01/02", "Ahmet Demir");
    kagit(senet, 6000, 90, "SN-02/02", "Ahmet Demir");
    CSBordroYaz(ctx, db, senet);
    // The largest cheque goes to the bank for collection, the smallest is cashed at the counter.
    const auto tasi = [&](QChar bTur, QChar isTur, int gun, const char* kod, const char* hesap, double portfoyNo) {
        // Each move is a one-line bordro dated gun days ago, and its line is built by CSTopluSatir
        // from the stored card. The result of CSKartOku is dereferenced unchecked, so the paper
        // must already be written. Every such line names the MERKEZ box.
        CSBordro b = bordro(bTur, isTur, bugun.addDays(-gun), kod, hesap);
        CSSatir s = CSTopluSatir(db, b, *CSKartOku(db, portfoyNo));
        s.KASAKOD = QStringLiteral("MERKEZ");
        b.satirlar << s;
        CSBordroYaz(ctx, db, b);
    };
    // Papers are found by the portfolio numbers held in the bordros written above: index 0 is the
    // 12500 cheque and index 2 the 4300 one.
    tasi(QLatin1Char('2'), QLatin1Char('Y'), 12, "ZRT", "4411-001", giris.satirlar[0].kart.PORTFOYNO);
    tasi(QLatin1Char('4'), QLatin1Char('1'), 3, "", "", giris.satirlar[2].kart.PORTFOYNO);
    // The second cheque pays the distributor (endorsed); the later note was protested in the portfolio.
    tasi(QLatin1Char('1'), QLatin1Char('Y'), 6, "320.004", "", giris.satirlar[1].kart.PORTFOYNO);
    // Index 1 of the note bordro is the note due 90 days after its date.
    tasi(QLatin1Char('L'), QLatin1Char('4'), 2, "", "", senet.satirlar[1].kart.PORTFOYNO);
    // The note due at 60 days goes to the ZRT 4411-001 account one day ago.
    tasi(QLatin1Char('8'), QLatin1Char('Y'), 1, "ZRT", "4411-001", senet.satirlar[0].kart.PORTFOYNO);
    // The own cheque is drawn on the YKB 7720-001 account and given to supplier 320.001, due 40
    // days after its date.
    CSBordro kendi = bordro(QLatin1Char('1'), QLatin1Char('Y'), bugun.addDays(-8), "320.001");
    kagit(kendi, 9800, 40, "YK-220011", "Tornaly Otomotiv", "YKB", "7720-001");
    CSBordroYaz(ctx, db, kendi);
    // A paper held before the program is stored straight as a card with CSDevirKaydet, not through
    // a bordro: dated 40 days ago, due in 15 days, 3200 in the local currency.
    CSKartBilgisi devir;
    devir.CS_TIP = QStringLiteral("Ç");
    devir.SAHIP = QStringLiteral("M");
    devir.CARIKOD = QStringLiteral("120.001");
    devir.BORCLUSU = QStringLiteral("Mehmet Kaya");
    devir.SERI_NO = QStringLiteral("IS-55120");
    devir.VADETARIH = bugun.addDays(15);
    devir.TARIH = bugun.addDays(-40);
    devir.TUTAR = devir.TUTAR_DOVIZ = 3200;
    devir.DOVIZ_KOD = ctx.YerelPara;
    devir.SON_DURUMU = QStringLiteral("P");
    CSDevirKaydet(ctx, db, devir);
}

static void bankalar(const SessionContext& ctx, const Db& db, const QDate& bugun)
{
    BankaKaydet(db, {QStringLiteral("ZRT"), QStringLiteral("Ziraat Bankası"), QStringLiteral("Kadıköy")}, true);
    BankaKaydet(db, {QStringLiteral("YKB"), QStringLiteral("Yapı Kredi Bankası"), QStringLiteral("Nilüfer")}, true);
    // The accounts name the ledger codes of the demo's chart of accounts
    // (the accounting demo's): the account itself, and where the cheques and
    // notes it holds stand.
    const auto hesap = [&](const char* banka, const char* no, const char* ad, const char* tur, const char* doviz,
                           double komisyon, const char* muhKodu) {
        // Every account shares the same cheque, note, credit and commission ledger codes; only
        // MUH_CHES differs from account to account.
        BankaHesabi h;
        h.BANKA_KOD = QLatin1String(banka);
        h.HESAP_NO = QLatin1String(no);
        h.HESAP_ADI = QString::fromUtf8(ad);
        h.HESAR_TURU = QLatin1String(tur);
        h.DOVIZ_KODU = QLatin1String(doviz);
        h.KOMISYON = komisyon;
        // The IBAN text is a fixed prefix followed by the account number.
        h.IBAN = QStringLiteral("TR00 0001 0000 %1").arg(QLatin1String(no));
        h.MUH_CHES = QLatin1String(muhKodu);
        h.MUH_TAKCEK = QStringLiteral("101.002.001");
        h.MUH_TEMCEK = QStringLiteral("101.003.001");
        h.MUH_TAHSEN = QStringLiteral("121.002.001");
        h.MUH_TEMSEN = QStringLiteral("121.003.001");
        h.MUH_KESCEK = QStringLiteral("103.001.001");
        h.MUH_SENKRED = QStringLiteral("300.001.002");
        h.MUH_CEKREDI = QStringLiteral("300.001.002");
        h.MUH_KOMISYON = QStringLiteral("653.002.001");
        BankaHesabiKaydet(ctx, db, h, true);
    };
    hesap("ZRT", "4411-001", "Vadesiz TL", "1", "TL", 0, "102.001.001");
    hesap("ZRT", "4411-002", "Dövizli Hesap", "3", "USD", 0, "102.001.002");
    // Only the POS account has a commission rate, 1.8.
    hesap("ZRT", "4411-900", "POS Geçici Hesabı", "5", "TL", 1.8, "102.001.003");
    hesap("YKB", "7720-001", "Ticari Hesap", "1", "TL", 0, "102.001.004");
    hesap("YKB", "7720-050", "Taşıt Kredisi", "2", "TL", 0, "300.001.001");
    // SIRANO is set to 1, 2 and so on in the order given, before the voucher is saved.
    const auto fis = [&](const char* tip, int gun, QList<BankaHrkaSatiri> satirlar) {
        BankaHrkFisi f;
        f.TIP = QLatin1String(tip);
        f.TARIH = bugun.addDays(-gun);
        for (int i = 0; i < satirlar.size(); ++i)
            satirlar[i].SIRANO = i + 1;
        f.satirlar = satirlar;
        BankaHrkKaydet(ctx, db, f);
    };
    // Every line is in the session's local currency; cari and aciklama are optional.
    const auto satir = [&](const char* banka, const char* no, double borc, double alacak, const char* cari = "",
                           const char* aciklama = "") {
        BankaHrkaSatiri s;
        s.BANKA_KOD = QLatin1String(banka);
        s.HESAP_NO = QLatin1String(no);
        s.BORC = borc;
        s.ALACAK = alacak;
        s.CARI_KOD = QLatin1String(cari);
        s.DOVIZ_KODU = ctx.YerelPara;
        s.ACIKLAMA = QString::fromUtf8(aciklama);
        return s;
    };
    fis("A", 30, {satir("ZRT", "4411-001", 85000, 0, "", "Açılış bakiyesi"),
                  satir("YKB", "7720-001", 42000, 0, "", "Açılış bakiyesi")});
    fis("G", 21, {satir("ZRT", "4411-001", 18500, 0, "120.101", "Servis faturası havalesi")});
    fis("H", 14, {satir("YKB", "7720-001", 0, 14300, "320.001", "Yedek parça ödemesi")});
    fis("K", 9, {satir("ZRT", "4411-900", 3250, 0, "120.002", "POS tahsilatı")});
    // The transfer takes 10000 from one account as a credit and adds it to the other as a debit,
    // so the two lines cancel out.
    fis("V", 6, {satir("ZRT", "4411-001", 0, 10000, "", "Hesaplar arası virman"),
                 satir("YKB", "7720-001", 10000, 0, "", "Hesaplar arası virman")});
    // The cash withdrawal line also names the MERKEZ box.
    BankaHrkaSatiri kasa = satir("ZRT", "4411-001", 0, 4000, "", "Kasaya nakit çekim");
    kasa.KASAKOD = QStringLiteral("MERKEZ");
    fis("I", 3, {kasa});

    // Offset slips number their lines through SIRA_NO, as the bank vouchers do.
    const auto mfis = [&](const char* tip, int gun, QList<MahsupSatiri> satirlar) {
        MahsupFisi f;
        f.TIP = QLatin1String(tip);
        f.TARIH = bugun.addDays(-gun);
        for (int i = 0; i < satirlar.size(); ++i)
            satirlar[i].SIRA_NO = i + 1;
        f.satirlar = satirlar;
        MahsupFisKaydet(ctx, db, f);
    };
    // KDV is 0 unless given; the only line that sets it is the cleaning expense, at 20.
    const auto ms = [&](const char* tip, const char* kod, const char* ad, double borc, double alacak, double kdv = 0) {
        MahsupSatiri s;
        s.TIP = QLatin1String(tip);
        s.KOD = QString::fromUtf8(kod);
        s.ACIKLAMA1 = QString::fromUtf8(ad);
        s.BORC = borc;
        s.ALACAK = alacak;
        s.KDV = kdv;
        s.DOVIZ_CINS = ctx.YerelPara;
        return s;
    };
    mfis("N", 12, {ms("K", "MERKEZ", "Merkez Kasa", 1750, 0), ms("C", "120.003", "Zeynep Çelik", 0, 1750)});
    mfis("M", 8, {ms("M", "TEMIZLIK", "Atölye temizliği", 1200, 0, 20), ms("K", "MERKEZ", "Merkez Kasa", 0, 1200)});
    // A bank line takes the account's ledger code as the bank picker gives it.
    MahsupSatiri banka = ms("B", "YKB", "Yapı Kredi Bankası/7720-001", 0, 2500);
    // Here KOD holds the bank code and BANKA_KOD the account number, which BankaHesabiOku takes
    // together. Its result is dereferenced unchecked, so the account saved above must exist. For
    // YKB 7720-001, MUH_KARSI becomes 102.001.004.
    banka.BANKA_KOD = QStringLiteral("7720-001");
    banka.MUH_KARSI = BankaHesabiOku(db, banka.KOD, banka.BANKA_KOD)->MUH_CHES;
    mfis("V", 4, {ms("C", "320.001", "Tedarikçi", 2500, 0), banka});
    // A walk-in customer is known by his identity number.
    MahsupSatiri pesin = ms("P", "12345678950", "Hasan Kaya", 0, 0);
    // The walk-in line carries no amount; the 600 balances between the expense line and the cash
    // box line.
    pesin.ACIKLAMA2 = QStringLiteral("Yol yardım");
    mfis("A", 1, {ms("M", "YOLYARDIM", "Yol yardım hizmeti", 600, 0), pesin, ms("K", "MERKEZ", "Merkez Kasa", 0, 600)});
}

void AccountsDemoSeed(const Db& db)
{
    // The provinces, districts and countries come with every new company (IlIlceUlkeYukle).
    for (const char* kod : {"VIP", "KURUMSAL", "BAYİ AĞI"})
        CariOzelKodEkle(db, 1, QString::fromUtf8(kod));
    // The dealers are inserted with plain SQL, not through a save service.
    db.exec(QStringLiteral("INSERT INTO BAYILER (BAYI_KOD, BAYI_AD, BAYI_KISA_AD, SEHIR, TEL1) VALUES "
                           "('B0101', 'Çağdaş Otomotiv Bursa', 'ÇAĞDAŞ OTO', 'BURSA', '(224)900 2401')"));
    db.exec(QStringLiteral("INSERT INTO BAYILER (BAYI_KOD, BAYI_AD, BAYI_KISA_AD, SEHIR, TEL1) VALUES "
                           "('B0102', 'Işık Otomotiv Ankara', 'IŞIK OTO', 'ANKARA', '(312)900 2402')"));

    // A minimal context: only the database and the clerk's two flags are set.
    SessionContext ctx;
    ctx.Database1 = db;
    // The finance clerk who enters the demo's vouchers and cash slips.
    ctx.AktifKullanici.diger09 = ctx.AktifKullanici.diger21 = QStringLiteral("Y");
    for (const DemoCari& c : kCariler) {
        // YeniCariKart supplies the defaults; only the fields listed below are overwritten.
        CariKartKaydi k = YeniCariKart(ctx);
        k.cari[QStringLiteral("CARI_KOD")] = QLatin1String(c.kod);
        k.cari[QStringLiteral("FIRMA_ADI")] = QString::fromUtf8(c.ad);
        k.cari[QStringLiteral("CARI_GRP_KOD")] = QLatin1String(c.grup);
        k.cari[QStringLiteral("CINSIYET")] = QLatin1String(c.cinsiyet);
        k.cari[QStringLiteral("ILI")] = QString::fromUtf8(c.il);
        k.cari[QStringLiteral("TEL1")] = QLatin1String(c.tel);
        k.cari[QStringLiteral("TEL3")] = QLatin1String(c.gsm);
        k.cari[QStringLiteral("VADEGUN")] = c.vade;
        // The address number is the code's last two characters, so 120.101 gives "No 01".
        k.cari[QStringLiteral("ADRES_1")] = QStringLiteral("Atatürk Cad. No %1").arg(QString::fromLatin1(c.kod).right(2));
        if (QLatin1String(c.cinsiyet) == QLatin1String("F")) {
            k.cari[QStringLiteral("VD")] = QStringLiteral("Merkez");
            // The tax number is the code without dots, padded on the left with '1' to 10
            // characters: 120101 becomes 1111120101.
            k.cari[QStringLiteral("VN")] = QStringLiteral("%1").arg(QString::fromLatin1(c.kod).remove(QLatin1Char('.')), 10,
                                                                   QLatin1Char('1'));
            k.cari[QStringLiteral("RISK_LIMITI")] = 250000.0;
        }
        CariKartKaydet(db, k, true);
    }

    // An e-invoice customer with two mailboxes: the invoice asks which one to send to.
    db.exec(QStringLiteral("UPDATE CARI SET EF_MUKELLEF = 1 WHERE CARI_KOD = '120.101'"));
    // Two mailboxes for the same account, with PK_DEFAULT 1 on the first only.
    for (const auto& [kutu, isim, varsayilan] : {std::tuple{"urn:mail:efatura@yildizlojistik.com.tr", "Merkez", 1},
                                                 std::tuple{"urn:mail:servis@yildizlojistik.com.tr", "Servis", 0}})
        db.exec(QStringLiteral("INSERT INTO CARIPK (CARI_KOD, EF_POSTAKUTUSU, PK_ISIM, PK_DEFAULT) VALUES "
                               "('120.101', :K, :I, :D)"),
                {{QStringLiteral("K"), QLatin1String(kutu)}, {QStringLiteral("I"), QLatin1String(isim)},
                 {QStringLiteral("D"), varsayilan}});

    KasaKaydi merkez;
    merkez.KASAKOD = QStringLiteral("MERKEZ");
    merkez.ADI = QStringLiteral("Merkez Kasa");
    merkez.ACIKLAMA1 = QStringLiteral("Showroom veznesi");
    // Both boxes exist before any plan or movement names them.
    KasaKaydet(db, merkez, true);
    KasaKaydi servis;
    servis.KASAKOD = QStringLiteral("SERVIS");
    servis.ADI = QStringLiteral("Servis Kasası");
    servis.ACIKLAMA1 = QStringLiteral("Servis kabul veznesi");
    KasaKaydet(db, servis, true);
    // Five payment plans. MERKEZ names the cash box and POS the ZRT 4411-900 account, while CEK30
    // and ACIK carry 30 as their last value.
    OdePlanKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa"), QStringLiteral("N"), QStringLiteral("MERKEZ"), {}, 0, 0, 0},
                  true);
    OdePlanKaydet(db, {QStringLiteral("HAVALE"), QStringLiteral("Banka Havalesi"), QStringLiteral("B"), {}, {}, 0, 0, 0}, true);
    // Card payments land on the POS account, which the plan names.
    OdePlanKaydet(db, {QStringLiteral("POS"), QStringLiteral("Kredi Kartı (POS)"), QStringLiteral("B"), QStringLiteral("ZRT"),
                       QStringLiteral("4411-900"), 0, 0, 0},
                  true);
    OdePlanKaydet(db, {QStringLiteral("CEK30"), QStringLiteral("30 Gün Vadeli Çek"), QStringLiteral("Ç"), {}, {}, 0, 0, 30},
                  true);
    OdePlanKaydet(db, {QStringLiteral("ACIK"), QStringLiteral("Açık Hesap"), QStringLiteral("A"), {}, {}, 0, 0, 30}, true);

    // Every date below is an offset from the server's date.
    const QDate bugun = ServerToday(db);
    KasaHareketi acilis;
    acilis.TARIH = bugun.addDays(-30);
    acilis.HRK_TURU = QLatin1Char('I');
    acilis.KASAKOD = QStringLiteral("MERKEZ");
    acilis.TUTAR = 25000;
    acilis.ACIKLAMA = QStringLiteral("Devir bakiyesi");
    // An opening balance of 25000 in MERKEZ, 30 days before today.
    KasaHareketKaydet(ctx, db, acilis);
    // The service desk's box gets its float from the showroom's: a transfer between the two boxes.
    KasaHareketi virman;
    // The 1500 moves from MERKEZ to SERVIS a week before today.
    virman.TARIH = bugun.addDays(-7);
    virman.HRK_TURU = QLatin1Char('V');
    virman.KASAKOD = QStringLiteral("MERKEZ");
    virman.KARSIKOD = QStringLiteral("SERVIS");
    virman.TUTAR = 1500;
    virman.ACIKLAMA = QStringLiteral("Servis kasası bozuk para");
    KasaHareketKaydet(ctx, db, virman);

    // Each tuple is code, debit and credit. A zero side is left unset rather than written as 0,
    // and every line names MERKEZ.
    auto fis = [&](const char* tip, int gun, std::initializer_list<std::tuple<const char*, double, double>> satirlar) {
        CariHrkFisi f;
        f.TIP = QLatin1String(tip);
        f.TARIH = bugun.addDays(-gun);
        int sira = 0;
        for (const auto& [kod, borc, alacak] : satirlar) {
            CariHrkFisSatiri s;
            // Lines are numbered from 1 in the order listed.
            s.SIRANO = ++sira;
            s.CARI_KOD = QLatin1String(kod);
            if (borc > 0)
                s.BORC = borc;
            if (alacak > 0)
                s.ALACAK = alacak;
            s.KASAKOD = QStringLiteral("MERKEZ");
            s.ACIKLAMA = QStringLiteral("%1 hesabına demo hareket").arg(QLatin1String(kod));
            f.satirlar << s;
        }
        CariHrkFisKaydet(ctx, db, f);
    };
    // Three lines: debits of 18500 and 9200, and a credit of 14300.
    fis("I", 28, {{"120.101", 18500, 0}, {"120.102", 9200, 0}, {"320.001", 0, 14300}});
    // A debit note carries both sides, so its voucher balances.
    fis("D", 20, {{"120.001", 3450.75, 0}, {"120.201", 0, 3450.75}});
    fis("N", 15, {{"120.001", 0, 2000}, {"120.101", 0, 7500}});
    fis("N", 10, {{"320.001", 5000, 0}});
    // The V voucher puts 1200 on 120.102's credit and the same amount on 120.103's debit.
    fis("V", 5, {{"120.102", 0, 1200}, {"120.103", 1200, 0}});
    fis("N", 2, {{"120.004", 0, 850.5}});

    // A rent receipt template with a KDV rate of 20 and a withholding rate of 20, with the
    // withholding going to 320.001.
    MakbuzSablonu kira;
    kira.MAK_TANIM = QStringLiteral("Showroom kira makbuzu");
    // Expense codes are the workshop's expense cards (the labour demo's KIRA...).
    kira.HSP_GIDER = QStringLiteral("KIRA");
    kira.HSP_KDV_ORAN = 20;
    kira.HSP_KDV = QStringLiteral("KIRA-KDV");
    kira.HSP_KASA = QStringLiteral("MERKEZ");
    kira.HSP_STP_ORAN = 20;
    kira.HSP_STOPAJ = QStringLiteral("320.001");
    kira.HSP_STP_KARSI = QStringLiteral("KIRA-STP");
    kira.MAK_ACIKLAMA = QStringLiteral("Aylık kira");
    MakbuzSablonKaydet(db, kira);
    // Banks come before the cheques and notes, so the bank accounts that those bordros name
    // already exist when they are written.
    bankalar(ctx, db, bugun);
    cekSenetler(ctx, db, bugun);
    // A scanned tax plate and a signature circular on a fleet customer's card.
    for (const auto& [ad, tanim] : {std::pair{"vergi_levhasi.pdf", "Vergi Levhası"},
                                    std::pair{"imza_sirkuleri.pdf", "İmza Sirküleri"}})
        DokumanTanimiYaz(db,
                         DokumanEkle(ctx, db, DokCari, QStringLiteral("120.101"), QLatin1String(ad),
                                     QByteArray("%PDF-1.4\n% Tornaly demo\n%%EOF\n")),
                         QString::fromUtf8(tanim));
}

} // namespace tornaly::accounts
