/*
 * Seeds a demo database with after-sales data: call periods, follow-up calls for closed work
 * orders, second-hand value factors, claim code lists, warranty claims with their work-order
 * lines, an insurance damage file and phone complaint reports. Most steps first check for existing
 * rows and then skip or return, so seeding can run again over the same database. The claim, damage
 * and phone steps all stop once CLAIMM has any row. Claims rely on the lines and stock cards that
 * garantiKalemleri adds, and the damage file reads the STOK and FRT cards.
 */
#include "aftersales/AftersalesDemo.h"

#include "aftersales/calls/AramaPer.h"
#include "aftersales/claims/Claims.h"
#include "aftersales/expertise/Expert.h"
#include "aftersales/phone/TelRap.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"

#include <QTime>

namespace tornaly::aftersales {

namespace {

// Decodes the literals as UTF-8 so that their Turkish letters survive.
QString demoS(const char* s) { return QString::fromUtf8(s); }

void demoPeriyotlari(const Db& db)
{
    struct Per {
        const char* satSer;
        const char* araTip;
        int gun;
        const char* ad;
    };
    const Per periyotlar[] = {
        {"S", "T", 3, "3 GÜN"}, {"S", "M", 7, "1 HAFTA"}, {"S", "T", 30, "30 GÜN"}, {"S", "M", 90, "3 AY"},
        {"B", "T", 7, "1 HAFTA"},
    };
    for (const Per& p : periyotlar) {
        const QVariantMap b{{QStringLiteral("SS"), demoS(p.satSer)},
                            {QStringLiteral("AT"), demoS(p.araTip)},
                            {QStringLiteral("G"), p.gun}};
        // A period counts as present by SAT_SER, ARA_TIP and PER_GUN alone. A row with the same
        // three values but another name is not added again.
        if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = :SS AND ARA_TIP = :AT AND PER_GUN = :G"), b)
                .toInt() > 0)
            continue;
        AramaPeriyot per;
        per.SAT_SER = demoS(p.satSer);
        per.ARA_TIP = demoS(p.araTip);
        per.PER_GUN = p.gun;
        per.PER_AD = demoS(p.ad);
        AramaPeriyotKaydet(db, per);
    }
}

// Calls of the delivered work orders, counted from their delivery day; the
// oldest is already concluded.
void demoAramalari(const Db& db)
{
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO, CARI_KOD, TAHMINI_TES_TRH, ARAC_GIRIS_TRH FROM ISEMRI "
                               "WHERE KAPANDI = 'E' ORDER BY IS_EMRI_NO"));
    q.exec();
    QList<ServisAramaBelge> belgeler;
    while (q.next()) {
        // When the estimated delivery date is not valid, the vehicle's entry date is used as the
        // day calls are counted from.
        QDate teslim = q.date(QStringLiteral("TAHMINI_TES_TRH"));
        if (!teslim.isValid())
            teslim = q.date(QStringLiteral("ARAC_GIRIS_TRH"));
        belgeler << ServisAramaBelge{q.str(QStringLiteral("IS_EMRI_NO")), teslim, q.str(QStringLiteral("CARI_KOD")), 0};
    }
    // All closed work orders are read into a list before any call is written, so the SELECT is
    // finished before the inserts run.
    q.finish();
    for (const ServisAramaBelge& b : belgeler) {
        // A work order that already has any "S" calls is skipped whole.
        if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM ARAMAPER WHERE MUS_TIP = 'S' AND IE_NO = :IE"),
                  {{QStringLiteral("IE"), b.ieNo}})
                .toInt() > 0)
            continue;
        ServisAramalariYaz(db, b);
        // The call with the lowest ARAMA_ID among the order's "S" calls gets the concluded state.
        // A null MIN means ServisAramalariYaz wrote no call, and nothing is updated.
        const QVariant ilk = Deger(db, QStringLiteral("SELECT MIN(ARAMA_ID) FROM ARAMAPER WHERE MUS_TIP = 'S' AND IE_NO = :IE"),
                                   {{QStringLiteral("IE"), b.ieNo}});
        if (!ilk.isNull())
            AramaSonucYaz(db, ilk.toLongLong(), kDurumSonuclandi);
    }
}

struct DemoKalem {
    bool parca;
    const char* kod;
    const char* ad;
    double miktar; // pieces, or hours for labour
    double fiyat;
};

void garantiKalemleri(const Db& db, const QString& ie, int fyili, std::initializer_list<DemoKalem> kalemler)
{
    const QVariantMap anahtar{{QStringLiteral("IE"), ie}};
    // Row numbers continue from each table's current highest SIRANO, or from 0 when the order has
    // none: parts numbered 1 to 3 make the next part 4, while labour numbering runs apart.
    int parcaSira = Deger(db, QStringLiteral("SELECT MAX(SIRANO) FROM ISEAYRIN WHERE ISEMRI_NO = :IE"), anahtar, 0).toInt();
    int iscSira = Deger(db, QStringLiteral("SELECT MAX(SIRANO) FROM ISCILIK WHERE ISEMRI_NO = :IE"), anahtar, 0).toInt();
    // A missing card is copied from the lowest-numbered STOK card. When STOK is empty, the
    // INSERT…SELECT copies no row, so no card is made, although a counter number is still taken.
    for (const DemoKalem& k : kalemler) {
        // A part sent back under warranty has its stock card, so the claim
        // and the warranty card can name it.
        if (k.parca && Deger(db, QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOK_KOD_NO = :K"),
                             {{QStringLiteral("K"), demoS(k.kod)}}).toInt() == 0)
            // Numbered from the card counter, so that "Yeni" never proposes a
            // number in use; the accounts come from the demo's first card, so
            // that its warranty invoices post.
            db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BIRIMI, KDV, SAT_FYT_TL, MUH_A, "
                                   "MUH_S, MUH_IADE_A, MUH_IADE_S, MUH_ISK_A, MUH_ISK_S, MUH_KDV_A, MUH_KDV_S, "
                                   "MUH_GRSAT, MUH_GRSATISK) "
                                   "SELECT :N, :K, :A, 'ADET', 20, :P, MUH_A, MUH_S, MUH_IADE_A, MUH_IADE_S, MUH_ISK_A, "
                                   "MUH_ISK_S, MUH_KDV_A, MUH_KDV_S, MUH_GRSAT, MUH_GRSATISK FROM STOK "
                                   "WHERE STOK_NO = (SELECT MIN(STOK_NO) FROM STOK)"),
                    {{QStringLiteral("N"), double(TakeCounterNumber(db, QStringLiteral("NEWSTOK")))},
                     {QStringLiteral("K"), demoS(k.kod)}, {QStringLiteral("A"), demoS(k.ad)}, {QStringLiteral("P"), k.fiyat}});
        // Parts go to ISEAYRIN with both the stock and the given quantity set to `miktar`. Labour
        // goes to ISCILIK with `miktar` as SURE and QTY 1. Every line gets VAT 20, no discount
        // where there is a column for it, and warranty type 'G'.
        if (k.parca)
            db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, "
                                   "VERILEN_MIKTAR, STOK_FIYATI, KDV, ISK_ORAN, GARANTI_TIPI) "
                                   "VALUES (:IE, :F, :S, :K, :A, :M, :M, :P, 20, 0, 'G')"),
                    {{QStringLiteral("IE"), ie}, {QStringLiteral("F"), fyili}, {QStringLiteral("S"), ++parcaSira},
                     {QStringLiteral("K"), demoS(k.kod)}, {QStringLiteral("A"), demoS(k.ad)},
                     {QStringLiteral("M"), k.miktar}, {QStringLiteral("P"), k.fiyat}});
        else
            db.exec(QStringLiteral("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY, "
                                   "ISCILIK_B_FIYATI, KDV, GARANTI_TIPI) VALUES (:IE, :F, :S, :K, :A, :M, 1, :P, 20, 'G')"),
                    {{QStringLiteral("IE"), ie}, {QStringLiteral("F"), fyili}, {QStringLiteral("S"), ++iscSira},
                     {QStringLiteral("K"), demoS(k.kod)}, {QStringLiteral("A"), demoS(k.ad)},
                     {QStringLiteral("M"), k.miktar}, {QStringLiteral("P"), k.fiyat}});
    }
}

void demoClaim(const Db& db, const char* sase, std::initializer_list<DemoKalem> kalemler, const char* hataKod,
               const char* hataAciklama, const char* durum)
{
    // With several work orders on one chassis, the lowest-numbered one is used; an unknown chassis
    // adds nothing.
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO, FYILI, ARAC_TIP, ARAC_GIRIS_TRH FROM ISEMRI WHERE SASI_NO = :S "
                               "ORDER BY IS_EMRI_NO"));
    q.bind(QStringLiteral("S"), demoS(sase)).exec();
    if (!q.next())
        return;
    const QString ie = q.str(QStringLiteral("IS_EMRI_NO"));
    const int fyili = int(q.integer(QStringLiteral("FYILI")));
    const QString aracTip = q.str(QStringLiteral("ARAC_TIP"));
    const QDateTime giris = q.dateTime(QStringLiteral("ARAC_GIRIS_TRH"));
    q.finish();
    // The lines are written before ClaimYeni, so the new claim finds them on its work order.
    garantiKalemleri(db, ie, fyili, kalemler);

    // The claim is numbered in its work order's year.
    SessionContext ctx;
    ctx.CalismaYiliNo = fyili;
    std::optional<Claim> c = ClaimYeni(ctx, db, ie);
    // When no claim can be opened, the lines already added stay on the work order.
    if (!c)
        return;
    // A blank vehicle type is stored as "DEMO".
    c->m[QStringLiteral("CL_ARACTIP")] = aracTip.isEmpty() ? QStringLiteral("DEMO") : aracTip;
    // The delivery date is filled from the entry time only when ClaimYeni left it null.
    if (c->m.value(QStringLiteral("CL_TESLIMTRH")).isNull())
        c->m[QStringLiteral("CL_TESLIMTRH")] = giris;
    c->m[QStringLiteral("CL_ACIKLA")] = demoS(hataAciklama);
    c->m[QStringLiteral("CL_GARTIP")] = QStringLiteral("STD");
    // A claim still being prepared has no state from the centre.
    if (*durum)
        c->m[QStringLiteral("CL_DURUM")] = demoS(durum);
    // The approved claim went out with the service's approval ticked.
    if (QLatin1String(durum) == QLatin1String("O"))
        c->m[QStringLiteral("CL_ONAY")] = QStringLiteral("E");
    // The first damage row gets the fault code and text; this needs ClaimYeni to supply at least
    // one row.
    c->hatalar.front().CD_HATAKOD = demoS(hataKod);
    c->hatalar.front().CD_HATAACIK = demoS(hataAciklama);
    ClaimSakla(ctx, db, *c);
}

// An insurance file on the first open work order, with two parts and a labour
// line from the cards, an insurer, its expert and a call to the insurer.
void demoHasar(const Db& db)
{
    // The file reads the work order's invoices; a database without them gets no file.
    if (!db.dialect().tableExists(db, QStringLiteral("SERFAT"))
        || Deger(db, QStringLiteral("SELECT COUNT(*) FROM EXPER")).toInt() > 0)
        return;
    // A damage work order when the demo has one, else its latest open one;
    // the work orders themselves stay as the workshop's demo made them.
    Query w(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE KAPANDI IS NULL OR KAPANDI <> 'E' "
                               "ORDER BY CASE WHEN IE_TIP = 'H' THEN 0 ELSE 1 END, IS_EMRI_NO DESC"));
    w.exec();
    // Only the first row of the ordered query is used, so any damage order ("H") comes before the
    // other open orders.
    const QString ie = w.next() ? w.str(QStringLiteral("IS_EMRI_NO")) : QString();
    w.finish();
    if (ie.isEmpty())
        return;
    SessionContext ctx;
    ExpertDosya d = YeniExpert();
    // The file starts empty, and its head then takes the work order's data before the insurer
    // fields below are set.
    ExpertIsEmriAl(db, d, ie);
    d.bas[QStringLiteral("SIGORTA_ADI")] = demoS("ANADOLU SİGORTA A.Ş.");
    d.bas[QStringLiteral("SIGORTA_TEL")] = QStringLiteral("02123500000");
    d.bas[QStringLiteral("SIG_POLICE_NO")] = QStringLiteral("KS-2026-44817");
    d.bas[QStringLiteral("SIG_DOSYA_NO")] = QStringLiteral("H-2026-00912");
    d.bas[QStringLiteral("EXP_AD_SOYAD")] = demoS("Murat Özdemir");
    d.bas[QStringLiteral("EXP_TEL")] = QStringLiteral("05324441122");
    d.bas[QStringLiteral("KAZA_SEKLI")] = demoS("Park halindeyken arkadan çarpma");
    d.bas[QStringLiteral("KAZARAP")] = QStringLiteral("X");
    d.bas[QStringLiteral("POLICE")] = QStringLiteral("X ");
    Query st(db, QStringLiteral("SELECT STOK_NO FROM STOK ORDER BY STOK_NO"));
    st.exec();
    QList<qint64> stoklar;
    // The two lowest-numbered stock cards are added as parts; with fewer cards, fewer parts are
    // added.
    while (st.next() && stoklar.size() < 2)
        stoklar << st.value(0).toLongLong();
    st.finish();
    for (qint64 n : stoklar)
        ExpertParcaEkle(ctx, db, d, n);
    Query frt(db, QStringLiteral("SELECT FRT_KODU, MODEL_KODU FROM FRT ORDER BY FRT_KODU"));
    frt.exec();
    // The labour line comes from the lowest FRT code together with its model; with no FRT row
    // there is no labour line.
    if (frt.next()) {
        const QString kod = frt.str(QStringLiteral("FRT_KODU")), model = frt.str(QStringLiteral("MODEL_KODU"));
        frt.finish();
        ExpertIscilikEkle(ctx, db, d, kod, model);
    }
    frt.finish();
    ExpertArama a;
    // There is one call, numbered 1 with status "0" and dated today at midnight.
    a.SIRANO = 1;
    a.STATU = QStringLiteral("0");
    a.ARANAN_KISI = demoS("Murat Özdemir");
    a.TARIH = QDateTime(QDate::currentDate(), QTime(0, 0));
    a.ACIKLAMA = demoS("Eksper randevusu alındı");
    d.aramalar << a;
    ExpertKaydet(ctx, db, d);
}

// The second-hand value factors (by months since the warranty start and by
// thousands of kilometres) and the wear factor, so that "2. El Degeri
// Hesapla" gives a value on the demo's damage file. Factors already there stay.
void demoIkinciElCarpanlari(const Db& db)
{
    // Each factor table is filled only when it is empty. Month steps run from 12 to 180 and
    // kilometre steps from 20 to 500 thousand, with factors falling as age or distance grows.
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM ZAMANX")).toInt() == 0)
        for (const auto& [ay, carpan] : {std::pair{12, 0.95}, std::pair{24, 0.88}, std::pair{36, 0.81},
                                         std::pair{60, 0.70}, std::pair{96, 0.58}, std::pair{180, 0.45}})
            db.exec(QStringLiteral("INSERT INTO ZAMANX (AY, CARPAN) VALUES (:A, :C)"),
                    {{QStringLiteral("A"), ay}, {QStringLiteral("C"), carpan}});
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM BINKMX")).toInt() == 0)
        for (const auto& [binKm, carpan] : {std::pair{20, 0.97}, std::pair{50, 0.92}, std::pair{100, 0.85},
                                            std::pair{150, 0.78}, std::pair{250, 0.66}, std::pair{500, 0.50}})
            db.exec(QStringLiteral("INSERT INTO BINKMX (BINKM, CARPAN) VALUES (:K, :C)"),
                    {{QStringLiteral("K"), binKm}, {QStringLiteral("C"), carpan}});
    // The wear factor is set to 0.9 only where it is null or zero, so a value set by the user
    // stays.
    db.exec(QStringLiteral("UPDATE PARAMET SET ARAC_YIPRANMA_X = 0.9 WHERE ARAC_YIPRANMA_X IS NULL OR ARAC_YIPRANMA_X = 0"));
}

// Complaint reports of the last weeks for the lists and charts.
void demoTelefonRaporlari(const Db& db)
{
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM TELRAP")).toInt() > 0)
        return;
    // All reports use the lowest model code other than 'HEPSI'. With no such model, no report is
    // written.
    const QString model = Deger(db, QStringLiteral("SELECT MIN(MODEL_KOD) FROM MODELKOD WHERE MODEL_KOD <> 'HEPSI'")).toString();
    if (model.isEmpty())
        return;
    struct R {
        const char* ad;
        int gunOnce, yil, sikayetci;
        std::initializer_list<const char*> bayraklar;
    };
    const R raporlar[] = {{"Ayşe Yılmaz", 2, 2022, 1, {"FIYAT", "ZAMANTES", "MOTOR"}},
                          {"Mehmet Kaya", 5, 2023, 0, {}},
                          {"Zeynep Demir", 12, 2021, 1, {"PARCA", "KLIMA"}},
                          {"Can Aydın", 20, 2023, 0, {}}};
    for (const R& r : raporlar) {
        QVariantMap m = TelRapYeni(db);
        m[QStringLiteral("AD_SOYAD")] = demoS(r.ad);
        // Each report is dated its `gunOnce` days before today, at 10:30.
        m[QStringLiteral("ARATRH")] = QDateTime(QDate::currentDate().addDays(-r.gunOnce), QTime(10, 30));
        m[QStringLiteral("MYIL")] = r.yil;
        m[QStringLiteral("MODEL_KOD")] = model;
        m[QStringLiteral("SIKAYETCI")] = r.sikayetci;
        // Each flag name is used as a column of the report and set to 1. Reports with no flags set
        // only the fields above.
        for (const char* b : r.bayraklar)
            m[QString::fromLatin1(b)] = 1;
        TelRapKaydet(db, m);
    }
}

} // namespace

void SeedAftersalesDemo(const Db& db)
{
    // These three steps run on every call, each guarding itself. Everything after the CLAIMM check
    // runs only while that table is empty.
    demoPeriyotlari(db);
    demoAramalari(db);
    demoIkinciElCarpanlari(db);
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLAIMM")).toInt() > 0)
        return;
    // A few codes of each list the claim form drops down.
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLKODTIP")).toInt() == 0) {
        const struct {
            int tip;
            const char* kod;
            const char* ad;
        } kodlar[] = {
            {1, "STD", "Standart Garanti"},       {1, "UZT", "Uzatılmış Garanti"},   {2, "O1", "Bölge Müdürü Onayı"},
            {2, "O2", "Teknik Destek Onayı"},     {3, "N01", "Motor Arıza Lambası"}, {3, "N02", "Silecek Çalışmıyor"},
            {4, "C01", "Elektrik Arızası"},       {4, "C02", "Malzeme Hatası"},      {5, "H01", "Çekici Hizmeti"},
            {6, "B01", "Boya Kabarması"},         {7, "G01", "Parça Geri Gönderilecek"}, {8, "U01", "Ana Sanayi Tedarikçisi"},
        };
        // The list has twelve codes over list types 1 to 8, with two codes in each of types 1 to
        // 4.
        for (const auto& k : kodlar)
            db.exec(QStringLiteral("INSERT INTO CLKODTIP (CC_TIP, CC_KOD, CC_AD) VALUES (:T, :K, :A)"),
                    {{QStringLiteral("T"), k.tip}, {QStringLiteral("K"), QString::fromLatin1(k.kod)},
                     {QStringLiteral("A"), QString::fromUtf8(k.ad)}});
    }
    // The operation types of damage rows, as the distributor names them.
    if (Deger(db, QStringLiteral("SELECT COUNT(*) FROM CLHATTIP")).toInt() == 0)
        for (const auto& [kod, ad] : {std::pair{"1", "Onarım"}, std::pair{"2", "Değişim"}, std::pair{"3", "Ayar"}})
            db.exec(QStringLiteral("INSERT INTO CLHATTIP (CH_KOD, CH_AD) VALUES (:K, :A)"),
                    {{QStringLiteral("K"), QString::fromLatin1(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
    // An empty status leaves CL_DURUM as ClaimYeni set it, and only "O" also ticks CL_ONAY.
    demoClaim(db, "KRS4SUV2022007788",
              {{false, "MTR0101", "MOTOR ARIZA LAMBASI KONTROLÜ", 0.8, 1450.0},
               {false, "MTR0420", "ATEŞLEME BOBİNİ DEĞİŞİMİ", 1.2, 1450.0},
               {true, "BOBIN-3C", "ATEŞLEME BOBİNİ", 1, 2380.0}},
              "P0301", "MOTOR 1. SİLİNDİRDE TEKLEME, BOBİN ARIZALI", "B");
    demoClaim(db, "VNK1SED2023000342",
              {{false, "ELK0210", "SİLECEK MOTORU DEĞİŞİMİ", 0.6, 1450.0},
               {true, "SLC-MTR-ON", "ÖN SİLECEK MOTORU", 1, 3150.0}},
              "E0210", "ÖN SİLECEK MOTORU ÇALIŞMIYOR", "O");
    // The same work order's second complaint, claimed apart and not sent yet.
    demoClaim(db, "KRS4SUV2022007788", {{false, "KLM0110", "KLİMA GAZ KAÇAK KONTROLÜ", 0.5, 1450.0}}, "B1400",
              "KLİMA SOĞUTMUYOR, GAZ KAÇAĞI", "");
    // The damage file and the phone reports each check their own tables again before writing.
    demoHasar(db);
    demoTelefonRaporlari(db);
}

} // namespace tornaly::aftersales
