#include "reports/demo/ReportsDemo.h"

#include "context/SessionContext.h"
#include "db/Database.h"
#include "invoicing/workorder/IEFatura.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "messages/AraciMesajlar.h"
#include "sql/SqlHelpers.h"
#include "workshop/workorders/WorkOrders.h"

#include <QDateTime>

#include <algorithm>
#include <tuple>
#include <utility>

namespace tornaly::reports {

namespace {

QString sdLatin(const char* s) { return QString::fromLatin1(s); }
QString sdUtf8(const char* s) { return QString::fromUtf8(s); }

// What a work order of each type is made of: parts from the stock demo's
// cards and labour from the labour demo's cards, with the warranty type
// that pays them.
struct Parca {
    const char *kod, *ad;
    double miktar, fiyat;
};
struct Iscilik {
    const char *kod, *ad;
    double sure, fiyat;
};
struct Tip {
    char tip;
    char garanti;
    QList<Parca> parcalar;
    QList<Iscilik> iscilikler;
    const char* talimat;
};

const QList<Tip>& tipler()
{
    static const QList<Tip> t{
        {'B', 'M', {{"90915-YZZD4", "Yağ Filtresi", 1, 315}, {"08880-83717", "Motor Yağı 5W-30 4 Lt", 1, 1725}},
         {{"BAKIM-15", "15.000 KM Periyodik Bakım", 1.5, 850}}, "15.000 KM PERİYODİK BAKIM"},
        {'A', 'M', {{"04465-0K240", "Ön Fren Balatası Takımı", 1, 2175}},
         {{"FREN-ON", "Ön Fren Balatası Değişimi", 0.8, 850}}, "FREN SESİ GELİYOR"},
        {'E', 'M', {{"90915-YZZD4", "Yağ Filtresi", 1, 315}, {"43512-0K150", "Ön Fren Diski", 2, 3525}},
         {{"BAKIM-30", "30.000 KM Periyodik Bakım", 2.5, 850}, {"FREN-DSK", "Ön Fren Diski Değişimi", 1.2, 850}},
         "30.000 KM BAKIM, FRENDE TİTREME"},
        {'H', 'M', {{"52119-0K958", "Ön Tampon", 1, 7800}},
         {{"KAP-01", "Kapı Tamiri", 2, 1000}, {"BOYA-01", "Kapı Boyama", 3, 1100}}, "SOL ÖN KAPI VE TAMPON HASARLI"},
        {'G', 'G', {{"28800-0T060", "Akü 60 Ah", 1, 5850}}, {{"AKU-01", "Akü Değişimi ve Test", 0.3, 850}},
         "ARAÇ SABAH ÇALIŞMIYOR"},
        {'P', 'S', {{"PZ434-00231", "Paspas Takımı Corolla", 1, 1425}}, {{"DIS01", "Dış Hizmet", 1, 600}},
         "TESLİM ÖNCESİ KONTROL"},
        {'K', 'M', {{"KLIMA-GAZ", "Klima Gazı R134a (gr)", 400, 2.5}}, {{"KLIMA-01", "Klima Gazı Dolumu", 0.5, 850}},
         "KLİMA SOĞUTMUYOR"},
        {'M', 'M', {{"7711428131", "Cam Suyu 3 Lt", 2, 130}, {"2093658", "Far Ampulü H7", 2, 145}},
         {{"DIS01", "Dış Hizmet", 1, 600}}, "FAR AMPULÜ YANMIYOR"},
        {'Z', 'K', {{"17801-0T030", "Hava Filtresi", 1, 585}}, {{"BAKIM-15", "15.000 KM Periyodik Bakım", 1.5, 850}},
         "KAMPANYA KAPSAMINDA BAKIM"},
    };
    return t;
}

// A closed work order to invoice on its delivery day, maybe for its parts only.
struct Fatura {
    QString isEmri;
    int fyili = 0;
    QDate gun;
    bool parcaIcin = false;
};

// The invoice window's notes ("Müşterinin Önceki Bakiyesini Kontrol
// Ediniz!") are read and closed by the clerk making the demo; every other
// box goes on to the service it stands in for, so that nothing else is
// answered unseen.
class NotlariOkuyanKatip final : public AraciMesajlar {
public:
    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton defaultButton,
                   const QString& caption) override
    {
        if (icon == MsgIcon::Information && buttons == MsgOk)
            return MsgOk;
        return AraciMesajlar::show(icon, text, buttons, defaultButton, caption);
    }
};

// Each invoice made as the invoice window makes it, by a clerk with the
// invoice right and without the accounting one: its number from the series,
// the customer's name, currency and current-account row, the work order's
// lines; the labour lines deleted from a parts-only invoice.
void faturalariKes(const Db& db, const QList<Fatura>& faturalar)
{
    const NotlariOkuyanKatip katip;
    for (const Fatura& f : faturalar) {
        SessionContext ctx;
        ctx.Database1 = db;
        ctx.CalismaYiliNo = f.gun.year();
        ctx.CalismaYili = QString::number(f.gun.year());
        ctx.DonemBasTarih = QDate(f.gun.year(), 1, 1);
        ctx.DonemBitTarih = QDate(f.gun.year(), 12, 31);
        ctx.AktifKullanici.name = QStringLiteral("Demo Kullanıcı");
        ctx.AktifKullanici.iefatura = QStringLiteral("Y");
        ctx.AktifKullanici.u_type = QStringLiteral("S");
        invoicing::IEFatura fatura = invoicing::YeniIEFatura(ctx, db, QStringLiteral("I"));
        fatura.set(QStringLiteral("TARIH"), f.gun.startOfDay());
        if (!invoicing::IsEmriFaturaOlustur(ctx, db, fatura, f.isEmri, f.fyili))
            continue;
        if (f.parcaIcin)
            for (int r = int(fatura.satirlar.size()) - 1; r >= 0; --r)
                if (fatura.satirlar[r].PARCA_ISCILIK != QLatin1String("P"))
                    invoicing::IEFatSatirSil(ctx, db, fatura, r, true);
        invoicing::IEFaturaKaydet(ctx, db, fatura);
    }
}

// The parts of the work orders to invoice reach the service depot as the
// parts counter hands them over: each line from a warehouse that holds it
// (the main one first), out of it and into the service depot, through the
// work order's own save. The invoice then takes from the service depot only
// what is there.
void parcalariServiseVer(const Db& db, const QList<Fatura>& faturalar)
{
    SessionContext ctx;
    ctx.Database1 = db;
    for (const Fatura& f : faturalar) {
        workshop::IsEmriBelgesi b = workshop::IsEmriBelgesiYukle(db, f.isEmri);
        for (QVariantMap& r : b.parcalar) {
            const QVariant stokNo = SqlLookup(db, QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_KOD_NO = :K"),
                                              QVariantList{r.value(QStringLiteral("STOK_KOD_NO"))});
            const double miktar = r.value(QStringLiteral("VERILEN_MIKTAR")).toDouble();
            QString depo = QStringLiteral("1");
            for (const char* d : {"1", "3", "4"}) {
                const double stokta = SqlLookup(db, QStringLiteral("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO = :S AND "
                                                                   "DEPO_KOD = :D"),
                                                QVariantList{stokNo, QString::fromLatin1(d)})
                                          .toDouble();
                if (stokta >= miktar) {
                    depo = QString::fromLatin1(d);
                    break;
                }
            }
            r.insert(QStringLiteral("STOK_NO"), stokNo);
            db.exec(QStringLiteral("UPDATE ISEAYRIN SET STOK_NO = :S, DEPO_KODU = :D WHERE ISEMRI_NO = :N AND "
                                   "FYILI = :Y AND SIRANO = :R"),
                    {{QStringLiteral("S"), stokNo},
                     {QStringLiteral("D"), depo},
                     {QStringLiteral("N"), f.isEmri},
                     {QStringLiteral("Y"), f.fyili},
                     {QStringLiteral("R"), r.value(QStringLiteral("SIRANO"))}});
        }
        workshop::IsEmriYazimi w;
        w.parcalar = false;
        w.iscilikler = false;
        workshop::IsEmriSatirlariYaz(db, ctx, b, w);
    }
}

// Work orders of the service reports over the last eight months: open,
// closed and invoiced ones, of every type, on the brand's own and other
// vehicles, by three technicians, invoiced for all their lines or for their parts.
void demoIsEmirleri(const Db& db)
{
    Query have(db, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO LIKE 'D%'"));
    have.exec();
    if (have.next() && have.value(0).toLongLong() > 0)
        return;
    QStringList cariler;
    Query c(db, QStringLiteral("SELECT CARI_KOD FROM CARI ORDER BY CARI_KOD"));
    c.exec();
    while (c.next())
        cariler << c.value(0).toString();
    if (cariler.isEmpty())
        return;
    // The brand's own vehicles carry the distributor's code at the start of
    // the chassis number; the patterns tell their model, type and engine.
    struct Arac {
        const char *sase, *plaka, *model, *motor;
        int yil;
    };
    const QDate bugun = workshop::SunucuBugun(db);
    // The last one is new to the workshop: its first visit is yesterday's work order.
    const Arac yeniler[] = {{"VRN1SED2025000411", "34VRN411", "VRN16SED", "M16A130411", 2025},
                            {"VRN1SED2024000907", "06VRN907", "VRN16SED", "M16A124907", 2024},
                            {"VRN1HBC2026000118", "35VRN118", "VRN14HB", "M14B260118", 2026},
                            {"VRN1HBD2025000233", "16VRN233", "VRN14HB", "M14B250233", 2025},
                            {"VRN1SED2026000502", "34VRN502", "VRN16SED", "M16A260502", 2026}};
    const QString yeniArac = sdLatin(yeniler[4].sase);
    int n = 0;
    for (const Arac& a : yeniler) {
        const int sira = n++;
        Query var(db, QStringLiteral("SELECT COUNT(*) FROM ARAC WHERE SASE_NO=:S"));
        var.bind(QStringLiteral("S"), sdLatin(a.sase)).exec();
        if (var.next() && var.value(0).toLongLong() == 0)
            db.exec(QStringLiteral("INSERT INTO ARAC (SASE_NO, MOTOR_NO, PLAKA, ARC_MODEL_KODU, ARC_MODEL_TRH, CARI_KOD,"
                                   " TRF_CIKIS_TRH) VALUES (:S, :MO, :P, :M, :Y, :C, :T)"),
                    {{QStringLiteral("S"), sdLatin(a.sase)}, {QStringLiteral("MO"), sdLatin(a.motor)}, {QStringLiteral("P"), sdLatin(a.plaka)},
                     {QStringLiteral("M"), sdLatin(a.model)}, {QStringLiteral("Y"), a.yil},
                     {QStringLiteral("C"), cariler.at(sira % cariler.size())},
                     {QStringLiteral("T"), bugun.addDays(sira == 4 ? -20 : -300 - 90 * sira).startOfDay()}});
    }
    for (const auto& [desen, model, tip, motor, ad] :
         {std::tuple{"VRN1SED%", "SEDAN", "1.6", "M16A", "VARNEK 1.6 SEDAN"},
          std::tuple{"VRN1HB[CD]%", "HATCHBACK", "1.4", "M14B", "VARNEK 1.4 HATCHBACK"}}) {
        Query var(db, QStringLiteral("SELECT COUNT(*) FROM SASE2MOD WHERE DESEN=:D"));
        var.bind(QStringLiteral("D"), sdLatin(desen)).exec();
        if (var.next() && var.value(0).toLongLong() == 0)
            db.exec(QStringLiteral("INSERT INTO SASE2MOD (DESEN, MODEL, TIP, MOTOR, ACIKLAMA) VALUES (:D, :M, :T, :MO, :A)"),
                    {{QStringLiteral("D"), sdLatin(desen)}, {QStringLiteral("M"), sdLatin(model)}, {QStringLiteral("T"), sdLatin(tip)},
                     {QStringLiteral("MO"), sdLatin(motor)}, {QStringLiteral("A"), sdLatin(ad)}});
    }
    QList<QVariantList> araclar;
    QVariantList yeni;
    Query a(db, QStringLiteral("SELECT SASE_NO, PLAKA, ARC_MODEL_KODU, CARI_KOD, MOTOR_NO, TRF_CIKIS_TRH FROM ARAC"
                               " WHERE CARI_KOD IS NOT NULL ORDER BY SASE_NO DESC"));
    a.exec();
    while (a.next()) {
        const QVariantList v{a.value(0), a.value(1), a.value(2), a.value(3), a.value(4), a.value(5)};
        if (v[0].toString() == yeniArac)
            yeni = v;
        else
            araclar << v;
    }
    if (araclar.isEmpty())
        return;
    const char* teknisyenler[] = {"T01", "T02", "T03"};
    const char sira[] = "BAEHGBAPBKMZBAEHBGAPBEKBMAZBHB";
    // The work order number i + 1 of type `tip` on vehicle `v`: its card and lines.
    const auto isEmriYaz = [&](int i, const QVariantList& v, char tip, const QDate& giris, const QDate& cikis,
                               bool acik) -> const Tip& {
        const Tip& t = *std::find_if(tipler().begin(), tipler().end(), [&](const Tip& x) { return x.tip == tip; });
        const QString no = QStringLiteral("D%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString garanti(QLatin1Char(t.garanti));
        const QString usta = sdLatin(teknisyenler[i % 3]);
        double parca = 0, iscilik = 0;
        for (const Parca& p : t.parcalar)
            parca += p.miktar * p.fiyat;
        for (const Iscilik& l : t.iscilikler)
            iscilik += l.sure * l.fiyat;
        const QVariant bosTarih(QMetaType(QMetaType::QDateTime));
        const bool yabanci = !v[0].toString().startsWith(QLatin1String("VRN"));
        db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IS_ENO, IE_TIP, CARI_KOD, SASI_NO, PLAKA_NO, ARAC_TIP,"
                               " MOTOR_NO, ARAC_GIRIS_TRH, ARAC_GIRIS_SAAT, TAHMINI_TES_TRH, TAH_TES_SAAT, KAPANDI, IPTAL,"
                               " YABANCI_ARAC, PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR, MUSTALIM_1, KM, TESLIM_TRH)"
                               " VALUES (:N, :Y, :E, :T, :C, :S, :P, :M, :MO, :G, :GS, :K, :KS, :KP, 'H', :YA, :PT, :IT, :TT,"
                               " :TA, :KM, :TES)"),
                {{QStringLiteral("N"), no},
                 {QStringLiteral("Y"), giris.year()},
                 {QStringLiteral("E"), QString::number(i + 1)},
                 {QStringLiteral("T"), QString(QLatin1Char(t.tip))},
                 {QStringLiteral("C"), v[3]},
                 {QStringLiteral("S"), v[0]},
                 {QStringLiteral("P"), v[1]},
                 {QStringLiteral("M"), v[2]},
                 {QStringLiteral("MO"), v[4]},
                 {QStringLiteral("G"), giris.startOfDay()},
                 {QStringLiteral("GS"), QDateTime(giris, QTime(8 + i % 3, 30))},
                 {QStringLiteral("K"), acik ? bosTarih : QVariant(cikis.startOfDay())},
                 {QStringLiteral("KS"), acik ? bosTarih : QVariant(QDateTime(cikis, QTime(17, 0)))},
                 {QStringLiteral("KP"), acik ? QStringLiteral("H") : QStringLiteral("E")},
                 {QStringLiteral("YA"), yabanci ? QStringLiteral("E") : QStringLiteral("H")},
                 {QStringLiteral("PT"), parca},
                 {QStringLiteral("IT"), iscilik},
                 {QStringLiteral("TT"), parca + iscilik},
                 {QStringLiteral("TA"), sdUtf8(t.talimat)},
                 {QStringLiteral("KM"), 8000.0 + i * 1750},
                 {QStringLiteral("TES"), v[5].isNull() ? bosTarih : v[5]}});
        int s = 0;
        for (const Parca& p : t.parcalar)
            db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR,"
                                   " VERILEN_MIKTAR, STOK_FIYATI, KDV, GARANTI_TIPI) VALUES (:N, :Y, :S, :K, :A, :M, :M, :F, 20, :G)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("Y"), giris.year()}, {QStringLiteral("S"), ++s},
                     {QStringLiteral("K"), sdLatin(p.kod)}, {QStringLiteral("A"), sdUtf8(p.ad)}, {QStringLiteral("M"), p.miktar},
                     {QStringLiteral("F"), p.fiyat}, {QStringLiteral("G"), garanti}});
        s = 0;
        for (const Iscilik& l : t.iscilikler)
            db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY, FIILISURE,"
                                   " ISCILIK_B_FIYATI, KDV, GARANTI_TIPI, ONARAN_KISI) VALUES (:N, :Y, :S, :K, :A, :SU, 1, :FS,"
                                   " :F, 20, :G, :T)"),
                    {{QStringLiteral("N"), no}, {QStringLiteral("Y"), giris.year()}, {QStringLiteral("S"), ++s},
                     {QStringLiteral("K"), sdLatin(l.kod)}, {QStringLiteral("A"), sdUtf8(l.ad)}, {QStringLiteral("SU"), l.sure},
                     {QStringLiteral("FS"), l.sure * (0.8 + 0.1 * ((i + s) % 5))}, {QStringLiteral("F"), l.fiyat},
                     {QStringLiteral("G"), garanti}, {QStringLiteral("T"), usta}});
        return t;
    };
    // One work order every eight days over eight months, the last one
    // yesterday; the last four are still open, a few closed ones wait for
    // their invoice and some are invoiced for their parts only.
    QList<Fatura> faturalar;
    for (int i = 0; i < 30; ++i) {
        const QVariantList& v = i == 29 && !yeni.isEmpty() ? yeni : araclar[(i * 7) % araclar.size()];
        const QDate giris = bugun.addDays(-233 + i * 8);
        const QDate cikis = giris.addDays(i % 4);
        const bool acik = i >= 26;
        const Tip& t = isEmriYaz(i, v, sira[i], giris, cikis, acik);
        // Still open, a warranty job waiting for the distributor's claim, or
        // the workshop's own job (nothing to bill).
        if (acik || i % 9 == 4 || t.garanti == 'G' || t.garanti == 'S')
            continue;
        faturalar.append({QStringLiteral("D%1").arg(i + 1, 6, 10, QLatin1Char('0')), giris.year(), cikis, i % 7 == 2});
    }
    parcalariServiseVer(db, faturalar);
    faturalariKes(db, faturalar);
    // Today's work, as in a live workshop: two vehicles that came in yesterday
    // were closed today through the dispositions' close, by the service
    // adviser; their invoices are still to be made.
    // The adviser answers "Evet" to the close question, and to nothing else.
    const QString kapatmaSorusu = QStringLiteral("İş Emrini Kapatmak İstedeğinizden Emin misiniz?");
    const auto danismanCevabi = [&kapatmaSorusu](const QString& soru) { return soru == kapatmaSorusu; };
    const NotlariOkuyanKatip danisman;
    SessionContext ctx;
    ctx.Database1 = db;
    ctx.CalismaYiliNo = bugun.year();
    ctx.CalismaYili = QString::number(bugun.year());
    ctx.AktifKullanici.name = QStringLiteral("Demo Kullanıcı");
    ctx.AktifKullanici.ie_ackapat = QStringLiteral("Y");
    for (const auto& [i, tip] : {std::pair{30, 'B'}, std::pair{31, 'A'}}) {
        isEmriYaz(i, araclar[(i * 7) % araclar.size()], tip, bugun.addDays(-1), bugun, true);
        workshop::IsEmriKapat(db, ctx, QStringLiteral("D%1").arg(i + 1, 6, 10, QLatin1Char('0')), danismanCevabi);
    }
}

// The demo's technicians get personnel cards, its maintenance labour code a
// card, and two sold vehicles of the portfolio have never been to the workshop.
void demoPersonelVeBakim(const Db& db)
{
    const auto sayi = [&](const QString& sql, const QVariantMap& binds = {}) {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0).toLongLong() : 0;
    };
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM ISCILIK WHERE ONARAN_KISI IN ('T01','T02','T03')")) == 0)
        return;
    struct Usta {
        const char *kod, *ad, *gorev, *medeni, *mezuniyet, *tel;
        int cocuk, dogumYili, baslamaYili;
    };
    const Usta ustalar[] = {{"T01", "AHMET YILMAZ", "Usta", "E", "Meslek Lisesi", "0532 210 10 01", 2, 1979, 2012},
                            {"T02", "MEHMET KAYA", "Kalfa", "B", "Meslek Lisesi", "0533 220 20 02", 0, 1994, 2019},
                            {"T03", "AYŞE DEMİR", "Elektrikçi", "E", "Meslek Yüksekokulu", "0542 230 30 03", 1, 1988, 2015}};
    const QDate bugunUsta = ServerNow(db).date();
    for (const Usta& u : ustalar)
        if (sayi(QStringLiteral("SELECT COUNT(*) FROM ISCIUSTA WHERE ISCI_KOD=:K"),
                 {{QStringLiteral("K"), QString::fromLatin1(u.kod)}}) == 0)
            db.exec(QStringLiteral("INSERT INTO ISCIUSTA (ISCI_KOD, ISCI_ADI, GOREVI, MEDENI_DURUM, COCUK, DTAR, MEZUNIYET,"
                                   " IS_BAS_TRH, IS_TEC_YIL, TEL1) VALUES (:K, :A, :G, :M, :C, :D, :MZ, :B, :Y, :T)"),
                    {{QStringLiteral("K"), QString::fromUtf8(u.kod)},
                     {QStringLiteral("A"), QString::fromUtf8(u.ad)},
                     {QStringLiteral("G"), QString::fromUtf8(u.gorev)},
                     {QStringLiteral("M"), QString::fromLatin1(u.medeni)},
                     {QStringLiteral("C"), u.cocuk},
                     {QStringLiteral("D"), QDate(u.dogumYili, 3, 14).startOfDay()},
                     {QStringLiteral("MZ"), QString::fromUtf8(u.mezuniyet)},
                     {QStringLiteral("B"), QDate(u.baslamaYili, 9, 1).startOfDay()},
                     {QStringLiteral("Y"), bugunUsta.year() - u.baslamaYili},
                     {QStringLiteral("T"), QString::fromLatin1(u.tel)}});
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM FRT WHERE FRT_KODU='BK-01'")) == 0)
        db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV)"
                               " VALUES ('ZZ', 'BK-01', 'PERİYODİK BAKIM', 'M', 1.5, 200, 20)"));
    if (sayi(QStringLiteral("SELECT COUNT(*) FROM ARCPRTFY WHERE SATIS_NO IS NOT NULL")) > 0)
        return;
    Query c(db, QStringLiteral("SELECT CARI_KOD FROM ARAC WHERE CARI_KOD IS NOT NULL ORDER BY SASE_NO"));
    c.exec();
    if (!c.next())
        return;
    const QString cari = c.value(0).toString();
    Query m(db, QStringLiteral("SELECT ARC_MODEL_KODU FROM MODEL ORDER BY ARC_MODEL_KODU"));
    m.exec();
    const QVariant model = m.next() ? m.value(0) : QVariant(QMetaType(QMetaType::QString));
    const QDateTime bugun = ServerNow(db);
    for (int i = 0; i < 2; ++i)
        db.exec(QStringLiteral("INSERT INTO ARCPRTFY (SASE_NO, PLAKA, MODEL_KOD, MODEL_YIL, RENK_KOD, ALIS_NO, ALIS_TRH,"
                               " SATIS_NO, SATIS_TRH, SATIS_CARI) VALUES (:S, :P, :M, :Y, 'BYZ1', :AN, :AT, :N, :T, :C)"),
                {{QStringLiteral("S"), QStringLiteral("DEMOSATIS%1").arg(i + 1)},
                 {QStringLiteral("P"), QStringLiteral("34 DMO %1").arg(i + 1)},
                 {QStringLiteral("M"), model},
                 {QStringLiteral("Y"), bugun.date().year()},
                 {QStringLiteral("AN"), 900101.0 + i},
                 {QStringLiteral("AT"), bugun.addDays(-70 - 30 * i)},
                 {QStringLiteral("N"), 900001.0 + i},
                 {QStringLiteral("T"), bugun.addDays(-40 - 30 * i)},
                 {QStringLiteral("C"), cari}});
}

} // namespace

void SeedServisDemo(const Db& db)
{
    demoIsEmirleri(db);
    demoPersonelVeBakim(db);
}

} // namespace tornaly::reports
