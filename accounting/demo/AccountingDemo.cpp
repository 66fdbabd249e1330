/*
 * Seeds a demo company's accounting and posts its existing movements. AccountingDemoAyarlari
 * writes the chart of accounts, a VAT account set, the link parameters and the voucher series
 * prefixes; the parameter comment asks that this happen before any slip is written.
 * AccountingDemoSeed then gives each customer and supplier, the cash boxes and the stock and
 * labour cards their ledger codes. It also fills the income and expense types and the bulk code
 * rules, adds vehicle, policy and bonus invoices, and posts the demo's statements, bank movements
 * and cash-paid invoices through MuhasebeKayit. It reads rows already present in CARI, ARAC,
 * CARIHRKM, BANKHRK and SERFAT. Every account is added through hesap, which derives the chart's
 * level columns from the dotted code.
 */
#include "accounting/demo/AccountingDemo.h"

#include "accounting/params/ParaMuhVeri.h"
#include "accounting/transfer/MuhEntegre.h"
#include "context/SessionContext.h"
#include "db/Database.h"

namespace tornaly::accounting {

namespace {

// Adds one HSPLAN row from a dotted code. For "153.002.001", KEBIR is 153, HSINIF is 1 and HGRUBU
// is 15, with MUAVIN "002" and TALI "001"; BILANCOTIP is "A" since 153 < 300. For "320", both
// sub-parts are null and BILANCOTIP is "P". From 600 up it is "-". BAKIYETIP is always 'I'.
void hesap(const Db& db, const QString& kod, const QString& ad)
{
    const QStringList p = kod.split(QLatin1Char('.'));
    const int kebir = p.at(0).toInt();
    const QString k = QString::number(kebir);
    // A missing part is bound as a typed null string, so a short code stores NULL in MUAVIN or
    // TALI rather than leaving the parameter unbound.
    auto parca = [&](int i) { return p.size() > i ? QVariant(p.at(i)) : QVariant(QMetaType(QMetaType::QString)); };
    db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN, TALI, BAKIYETIP, "
                           "BILANCOTIP) VALUES (:K, :A, :S, :G, :KB, :M, :T, 'I', :B)"),
            {{QStringLiteral("K"), kod}, {QStringLiteral("A"), ad}, {QStringLiteral("S"), k.left(1).toInt()},
             {QStringLiteral("G"), k.left(2).toInt()}, {QStringLiteral("KB"), kebir}, {QStringLiteral("M"), parca(1)},
             {QStringLiteral("T"), parca(2)},
             {QStringLiteral("B"), kebir < 300 ? QStringLiteral("A") : kebir < 600 ? QStringLiteral("P") : QStringLiteral("-")}});
}

// The demo's vehicle invoices, a policy and a bonus invoice, on the last
// day of the demo's movements: one car bought and sold, two more bought,
// one of them with ÖTV. Every model names its accounts, so each posts.
void aracVePoliceFaturalari(const Db& db)
{
    // Three cars of different models.
    Query q(db, QStringLiteral("SELECT MIN(SASE_NO) AS SASE_NO, ARC_MODEL_KODU FROM ARAC GROUP BY ARC_MODEL_KODU "
                               "ORDER BY ARC_MODEL_KODU"));
    // One chassis per model (the smallest), with models taken in code order, so the invoices below
    // use cars of different models.
    q.exec();
    QList<QPair<QString, QString>> araclar;
    while (q.next() && araclar.size() < 3)
        araclar << qMakePair(q.str(QStringLiteral("SASE_NO")), q.str(QStringLiteral("ARC_MODEL_KODU")));
    q.finish();
    // Returns the first column of the first row as text, or an empty string when there is no row;
    // an empty result triggers the early return below.
    const auto ilk = [&](const QString& sql, const QVariantMap& b = {}) {
        Query x(db, sql);
        x.bindAll(b).exec();
        return x.next() ? x.value(0).toString() : QString();
    };
    // These look for ledger codes that AccountingDemoSeed sets on CARI before calling this
    // function; without them both stay empty and nothing is written.
    const QString musteri = ilk(QStringLiteral("SELECT CARI_KOD FROM CARI WHERE MUH_KOD LIKE '120.%' ORDER BY CARI_KOD"));
    const QString satici = ilk(QStringLiteral("SELECT CARI_KOD FROM CARI WHERE MUH_KOD LIKE '320.%' ORDER BY CARI_KOD"));
    Query g(db, QStringLiteral("SELECT MAX(TARIH) FROM CARIHRKM"));
    g.exec();
    // The invoices are dated on the latest statement day, or today when that query gives no valid
    // value.
    const QDate gun = g.next() && g.value(0).isValid() ? Query::toDate(g.value(0)) : QDate::currentDate();
    g.finish();
    // With fewer than two cars or no customer or supplier, nothing at all is written, not even the
    // model accounts.
    if (araclar.size() < 2 || musteri.isEmpty() || satici.isEmpty())
        return;
    // Has no WHERE clause, so every model, not only the three chosen, gets these vehicle accounts.
    db.exec(QStringLiteral("UPDATE MODEL SET MUH_A='153.002.001', MUH_S='600.002.001', MUH_ISK_S='610.001.001', "
                           "MUH_IADE_A='610.001.001', MUH_IADE_S='153.002.001', MUH_OTV_A='360.002.001', "
                           "MUH_OTV_S='360.002.001', MUH_KDV_A='GENEL'"));
    // All of these documents carry 11:00 on that day.
    const QDateTime an(gun, QTime(11, 0));
    // Each invoice carries its gross price (the net less ÖTV and VAT, no discount) and its
    // model, so that the vehicle invoice lists and the cost report show prices and a margin.
    const auto alis = [&](double no, const QPair<QString, QString>& arac, double net, double kdv, double otv) {
        // The gross price is the net less VAT and ÖTV. For the first car, 1,320,000 − 200,000 −
        // 120,000 = 1,000,000; the invoice number becomes "AA1".
        db.exec(QStringLiteral("INSERT INTO AALIS (ALIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, MODEL_KOD, NETTUT, "
                               "KDVTUT, OTV_TUTARI, BRUTTUT, INR_YUZD, MASRAF) "
                               "VALUES (:N, 'F', :C, :D, :F, :S, :M, :NET, :K, :O, :B, 0, 20)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("C"), satici}, {QStringLiteral("D"), an},
                 {QStringLiteral("F"), QStringLiteral("AA%1").arg(no)}, {QStringLiteral("S"), arac.first},
                 {QStringLiteral("M"), arac.second}, {QStringLiteral("NET"), net}, {QStringLiteral("K"), kdv},
                 {QStringLiteral("O"), otv}, {QStringLiteral("B"), net - kdv - otv}});
    };
    // The first car carries ÖTV; the second has none (gross 900,000 − 150,000 = 750,000).
    alis(1, araclar[0], 1320000, 200000, 120000);
    alis(2, araclar[1], 900000, 150000, 0);
    // A third purchase, gross 1,000,000 after 180,000 ÖTV, is added only when a third model
    // exists.
    if (araclar.size() > 2)
        alis(3, araclar[2], 1380000, 200000, 180000);
    // The first purchased car is sold. Its fixed gross of 1,000,000 follows the same rule:
    // 1,500,000 − 200,000 VAT − 300,000 ÖTV.
    db.exec(QStringLiteral("INSERT INTO ASATIS (SATIS_NO, TIP, CARIKOD, FATARIH, FATIRSNO, SASE_NO, MODEL_KOD, NETTUT, "
                           "KDVTUT, OTV_TUTARI, OTV_INDIR, BRUTTUT, INR_YUZD, MASRAF) VALUES (1, 'F', :C, :D, 'AS1', :S, "
                           ":M, 1500000, 200000, 300000, 20000, 1000000, 0, 20)"),
            {{QStringLiteral("C"), musteri}, {QStringLiteral("D"), an}, {QStringLiteral("S"), araclar[0].first},
             {QStringLiteral("M"), araclar[0].second}});
    // The supplier is used as the insurer; its insurer account is that supplier's own ledger code,
    // looked up through ilk.
    db.exec(QStringLiteral("INSERT INTO POLIKOM (SIGCARI_KOD, MUH_SIG, MUH_VER1, MUH_KOM) VALUES (:C, :M, "
                           "'360.001.001', '649.001.001')"),
            {{QStringLiteral("C"), satici}, {QStringLiteral("M"), ilk(QStringLiteral("SELECT MUH_KOD FROM CARI WHERE CARI_KOD=:C"), {{QStringLiteral("C"), satici}})}});
    // The policy's net 12,600 is the premium 12,000 plus its 600 tax; the commission of 1,800 goes
    // to the commission account set above.
    db.exec(QStringLiteral("INSERT INTO POLICE (POL_NO, POL_CARIKOD, POL_SIGCARI, POL_TRH, POL_POLNO, POL_NETTUT, "
                           "POL_TUTAR, POL_VERGITUT1, POL_KOMISYON) VALUES (1, :C, :S, :D, 'KSK-2041', 12600, 12000, "
                           "600, 1800)"),
            {{QStringLiteral("C"), musteri}, {QStringLiteral("S"), satici}, {QStringLiteral("D"), an}});
    // The distributor's bonus is invoiced as a service of its own card.
    db.exec(QStringLiteral("INSERT INTO FRT (MODEL_KODU, FRT_KODU, FRT_ADI, KBMY, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV, "
                           "MUH_S, MUH_ISK_S, MUH_IADE_A, MUH_KDV_A, MUH_KDV_S) VALUES ('ZZ', 'PRIM', "
                           "'Distribütör Satış Primi', 'D', 0, 0, 20, '649.002.001', '610.001.001', '610.001.001', "
                           "'GENEL', 'GENEL')"));
    // The net of 12,000 is the gross 10,000 plus 20% VAT, matching the single line below.
    db.exec(QStringLiteral("INSERT INTO PRIMFAT (SATIS_NO, CARIKOD, FATARIH, FATNO, BRUTTUT, INDIRIM, NETTUT, KDVTEV_TUT) "
                           "VALUES (1, :C, :D, 'PF1', 10000, 0, 12000, 0)"),
            {{QStringLiteral("C"), satici}, {QStringLiteral("D"), an}});
    // The one line bills the PRIM service card inserted above: 10,000 at 20% VAT, the same gross
    // as the head.
    db.exec(QStringLiteral("INSERT INTO PRIMFATD (SATIS_NO, SIRANO, HIZMET_KODU, KOM_TIP, MIKTAR, TUTAR, ISKONTO, KDV, GER_TUT) "
                           "VALUES (1, 1, 'PRIM', 'H', 1, 10000, 0, 20, 10000)"));
}

} // namespace

// Writes the chart, the VAT set and the link parameters that AccountingDemoSeed and the posting
// rely on.
void AccountingDemoAyarlari(const Db& db)
{
    // The ledger accounts the demo posts to. Customer and supplier accounts below 120.001 and
    // 320.001 are added per card by AccountingDemoSeed.
    struct Ana { const char* kod; const char* ad; };
    for (const Ana& a : {Ana{"100", "KASA"}, Ana{"100.001", "TL Kasalar"}, Ana{"100.001.001", "Merkez Kasa"},
                         Ana{"100.001.002", "Servis Kasası"}, Ana{"101", "ALINAN ÇEKLER"},
                         Ana{"101.001", "Portföydeki Çekler"}, Ana{"101.001.001", "Portföydeki Müşteri Çekleri"},
                         Ana{"101.002", "Tahsildeki Çekler"}, Ana{"101.002.001", "Takastaki Çekler"},
                         Ana{"101.003", "Teminattaki Çekler"}, Ana{"101.003.001", "Teminattaki Çekler"},
                         Ana{"102", "BANKALAR"}, Ana{"102.001", "Vadesiz Mevduat"},
                         Ana{"102.001.001", "Ziraat Bankası"}, Ana{"102.001.002", "Ziraat Bankası Döviz"},
                         Ana{"102.001.003", "Ziraat Bankası POS"}, Ana{"102.001.004", "Yapı Kredi Bankası"},
                         Ana{"103", "VERİLEN ÇEKLER VE ÖDEME EMİRLERİ (-)"}, Ana{"103.001", "Verilen Çekler"},
                         Ana{"103.001.001", "Verilen Çekler"},
                         Ana{"120", "ALICILAR"}, Ana{"121", "ALACAK SENETLERİ"}, Ana{"121.001", "Portföydeki Senetler"},
                         Ana{"121.001.001", "Portföydeki Senetler"}, Ana{"121.002", "Tahsildeki Senetler"},
                         Ana{"121.002.001", "Tahsildeki Senetler"}, Ana{"121.003", "Teminattaki Senetler"},
                         Ana{"121.003.001", "Teminattaki Senetler"}, Ana{"128", "ŞÜPHELİ TİCARİ ALACAKLAR"},
                         Ana{"128.001", "Şüpheli Alacaklar"}, Ana{"128.001.001", "Karşılıksız Çekler"},
                         Ana{"128.001.002", "Protestolu Senetler"},
                         Ana{"153", "TİCARİ MALLAR"}, Ana{"153.001", "Yedek Parça"},
                         Ana{"153.001.001", "Yedek Parça Stoku"}, Ana{"120.001", "Yurtiçi Alıcılar"}, Ana{"191", "İNDİRİLECEK KDV"},
                         Ana{"191.001", "İndirilecek KDV"}, Ana{"191.001.020", "İndirilecek KDV %20"},
                         Ana{"300", "BANKA KREDİLERİ"}, Ana{"300.001", "Banka Kredileri"},
                         Ana{"300.001.001", "Yapı Kredi Taşıt Kredisi"}, Ana{"300.001.002", "Çek ve Senet Karşılığı Krediler"},
                         Ana{"320", "SATICILAR"}, Ana{"320.001", "Yurtiçi Satıcılar"},
                         Ana{"321", "BORÇ SENETLERİ"}, Ana{"321.001", "Borç Senetleri"},
                         Ana{"321.001.001", "Borç Senetleri"},
                         Ana{"360", "ÖDENECEK VERGİ VE FONLAR"}, Ana{"360.001", "KDV Tevkifatı"},
                         Ana{"360.001.001", "Satış KDV Tevkifatı"}, Ana{"391", "HESAPLANAN KDV"},
                         Ana{"391.001", "Hesaplanan KDV"}, Ana{"391.001.001", "Hesaplanan KDV %1"}, Ana{"391.001.010", "Hesaplanan KDV %10"},
                         Ana{"391.001.018", "Hesaplanan KDV %18"},
                         Ana{"391.001.020", "Hesaplanan KDV %20"}, Ana{"600", "YURTİÇİ SATIŞLAR"},
                         Ana{"600.001", "Servis Satışları"}, Ana{"600.001.001", "Yedek Parça Satışları"},
                         Ana{"600.001.002", "İşçilik Satışları"}, Ana{"601", "YURTDIŞI SATIŞLAR"},
                         Ana{"601.001", "Garanti Satışları"}, Ana{"601.001.001", "Garanti Parça ve İşçilik"},
                         Ana{"610", "SATIŞTAN İADELER (-)"}, Ana{"610.001", "Satış İskontoları"},
                         Ana{"610.001.001", "Servis İskontoları"}, Ana{"611", "SATIŞ İSKONTOLARI (-)"},
                         Ana{"611.001", "Garanti İskontoları"}, Ana{"611.001.001", "Garanti İskontoları"},
                         Ana{"153.002", "Araçlar"}, Ana{"153.002.001", "Sıfır Araç Stoku"},
                         Ana{"360.002", "Ödenecek ÖTV"}, Ana{"360.002.001", "Araç ÖTV"},
                         Ana{"600.002", "Araç Satışları"}, Ana{"600.002.001", "Sıfır Araç Satışları"},
                         Ana{"653", "KOMİSYON GİDERLERİ"}, Ana{"653.001", "ÖTV Hurda İndirimi"},
                         Ana{"653.001.001", "ÖTV Hurda İndirimi"}, Ana{"653.002", "Banka Komisyonları"},
                         Ana{"653.002.001", "Banka Masraf ve Komisyonları"}, Ana{"649", "DİĞER OLAĞAN GELİRLER"},
                         Ana{"649.001", "Sigorta Komisyonları"}, Ana{"649.001.001", "Sigorta Komisyonları"},
                         Ana{"649.002", "Distribütör Primleri"}, Ana{"649.002.001", "Distribütör Satış Primleri"},
                         Ana{"770", "GENEL YÖNETİM GİDERLERİ"}, Ana{"770.001", "Büro Giderleri"},
                         Ana{"770.001.001", "Kırtasiye"}, Ana{"770.001.002", "Kira Giderleri"},
                         Ana{"770.001.003", "Temizlik ve Dış Hizmet Giderleri"},
                         Ana{"770.001.004", "Protesto Masrafları"}})
        hesap(db, QLatin1String(a.kod), QString::fromUtf8(a.ad));

    // The single VAT account set that the cards' MUH_KDV_A/MUH_KDV_S value 'GENEL' refers to.
    db.exec(QStringLiteral("INSERT INTO MUHKDV (MUHKDV_KOD, MUHKDV_TANIM) VALUES ('GENEL', 'Genel KDV Hesapları')"));
    // One row per rate. Purchases always go to 191.001.020 whatever the rate, while sales go to
    // 391.001 plus the rate's code; for 10% that is 391.001.010. The return columns reuse the same
    // two accounts.
    for (const auto& [kdv, hesapKodu] : {std::pair{1, "001"}, std::pair{10, "010"}, std::pair{18, "018"},
                                         std::pair{20, "020"}})
        db.exec(QStringLiteral("INSERT INTO MUHKDVAYR (MUHKDV_KOD, KDV, MUH_KDV_A, MUH_KDV_S, MUH_KDV_A_IADE, "
                               "MUH_KDV_S_IADE) VALUES ('GENEL', :K, :A, :S, :A, :S)"),
                {{QStringLiteral("K"), kdv}, {QStringLiteral("A"), QStringLiteral("191.001.020")},
                 {QStringLiteral("S"), QStringLiteral("391.001.") + QLatin1String(hesapKodu)}});

    // The link parameters as the parameters window stores them. The cheque
    // and note codes are read when a slip line is made, so they stand before
    // any slip of the demo is written.
    ParaMuhKaydi p = ParaMuhOku(db);
    // Sets each column as text in the given map, overwriting any value already read.
    const auto kodlar = [](QVariantMap& m, std::initializer_list<std::pair<const char*, const char*>> l) {
        for (const auto& [kolon, deger] : l)
            m.insert(QLatin1String(kolon), QString::fromUtf8(deger));
    };
    // Cash box MERKEZ is the default; the cheque, note, protest, commission and credit columns get
    // the accounts added above.
    kodlar(p.PARAFAT, {{"MUH_KAY", "S"}, {"C_MUH_KAY", "S"}, {"S_MUH_KAY", "S"}, {"DEF_KASA", "MERKEZ"},
                       {"MUH_KDVTEV_S", "360.001.001"}, {"MUH_KDV_A", "GENEL"}, {"MUH_CHES", "102.001.001"},
                       {"C_V_FARKSURE", "A"}, {"C_V_FARKTIP", "B"}, {"S_V_FARKSURE", "A"}, {"S_V_FARKTIP", "B"},
                       {"MUH_OTVIND", "653.001.001"}, {"MUH_ELCEK", "101.001.001"}, {"MUH_KESCEK", "103.001.001"},
                       {"MUH_KESCEKB", "103.001.001"}, {"MUH_KRSCEK", "128.001.001"}, {"MUH_TAHCEK", "101.002.001"},
                       {"MUH_ELSEN", "121.001.001"}, {"MUH_BORCSEN", "321.001.001"}, {"MUH_PROSEN", "128.001.002"},
                       {"MUH_PROVIZMAS", "653.002.001"}, {"MUH_PROTESMAS", "770.001.004"},
                       {"MUH_TAHSEN", "121.002.001"}, {"MUH_TAKCEK", "101.002.001"}, {"MUH_TEMSEN", "121.003.001"},
                       {"MUH_TEMCEK", "101.003.001"}, {"MUH_SENKRED", "300.001.002"}, {"MUH_CEKREDI", "300.001.002"}});
    // A company made without the core's rows still gets the switches it would have had.
    if (p.PARAMUH.value(QStringLiteral("ISK_DUS")).toString().isEmpty())
        kodlar(p.PARAMUH, {{"A_MUH_KAY", "S"}, {"S_MUH_KAY", "S"}, {"C_MUH_KAY", "S"}, {"IE_MUH_KAY", "S"},
                           {"ISK_DUS", "D"}});
    // Writes back everything read by ParaMuhOku, including the values changed here.
    ParaMuhKaydet(db, p);
    // Sets the voucher series prefixes on every NEWFIS row.
    db.exec(QStringLiteral("UPDATE NEWFIS SET MAHSUP_SB='MH', TAHSIL_SB='TH', TEDIYE_SB='TD', OZEL_SB='OZ'"));
}

// Expects the cards and movements of the demo to exist already and the accounts from
// AccountingDemoAyarlari to be in place.
void AccountingDemoSeed(const Db& db)
{
    // Each customer and supplier gets an account of its own under 120 / 320.
    {
        // All cards are read and the query finished before any insert or update runs.
        Query q(db, QStringLiteral("SELECT CARI_KOD, FIRMA_ADI FROM CARI ORDER BY CARI_KOD"));
        q.exec();
        QList<QPair<QString, QString>> cariler;
        while (q.next())
            cariler << qMakePair(q.str(QStringLiteral("CARI_KOD")), q.str(QStringLiteral("FIRMA_ADI")));
        q.finish();
        for (const auto& [kod, ad] : cariler) {
            // Only codes with exactly two parts under 120 or 320 get an account. For example,
            // "120.05" becomes 120.001.05 (an asset) and "320.07" becomes 320.001.07 (a
            // liability); "130.5" and "120.1.2" are skipped.
            const QStringList p = kod.split(QLatin1Char('.'));
            if (p.size() != 2 || (p.at(0) != QLatin1String("120") && p.at(0) != QLatin1String("320")))
                continue;
            const QString muh = p.at(0) + QStringLiteral(".001.") + p.at(1);
            hesap(db, muh, ad);
            db.exec(QStringLiteral("UPDATE CARI SET MUH_KOD=:M WHERE CARI_KOD=:K"),
                    {{QStringLiteral("M"), muh}, {QStringLiteral("K"), kod}});
        }
    }
    // The two cash boxes are matched by code; a box with another code keeps its ledger code.
    db.exec(QStringLiteral("UPDATE KASA SET MUH_KOD='100.001.001' WHERE KASAKOD='MERKEZ'"));
    db.exec(QStringLiteral("UPDATE KASA SET MUH_KOD='100.001.002' WHERE KASAKOD='SERVIS'"));

    // Income and expense types with the codes the income and expense table
    // computes by: incomes 11-14 and the count of cars sold (10), costs and
    // deductions 21-24, gross profits 31-34 (formulas), expenses 51-52, the
    // period result (6) and the running result (91) under 9.
    struct DemoGelirGiderTuru {
        // kod is the type's code, ana its parent's code (empty at the top level), tur and seviye
        // the kind and level letters stored as given.
        const char *kod, *tur, *seviye, *ana, *aciklama;
        // Unused slots are null and are skipped when the links are written.
        const char* hesaplar[2]; // the ledger accounts a detail type sums (prefixes)
    };
    const DemoGelirGiderTuru gelirGider[] = {
        {"1", "E", "M", "", "GELİRLER", {nullptr, nullptr}},
        {"10", "E", "F", "1", "Satılan Araç Adedi", {nullptr, nullptr}},
        {"11", "E", "D", "1", "Araç Satış Gelirleri", {"600.002", nullptr}},
        {"12", "E", "D", "1", "Yedek Parça Satış Gelirleri", {"600.001.001", "601.001"}},
        {"13", "E", "D", "1", "İşçilik Gelirleri", {"600.001.002", nullptr}},
        {"14", "E", "D", "1", "Diğer Gelirler", {"649", nullptr}},
        {"2", "D", "M", "", "SATIŞ İNDİRİMLERİ VE MALİYETLER", {nullptr, nullptr}},
        {"21", "D", "D", "2", "Araç Satış İndirimleri", {"653.001", nullptr}},
        {"22", "D", "D", "2", "Yedek Parça İskontoları", {"610", nullptr}},
        {"23", "D", "D", "2", "İşçilik İskontoları", {nullptr, nullptr}},
        {"24", "D", "D", "2", "Garanti İskontoları", {"611", nullptr}},
        {"3", "D", "M", "", "BRÜT KAR", {nullptr, nullptr}},
        {"31", "D", "F", "3", "Araç Brüt Karı", {nullptr, nullptr}},
        {"32", "D", "F", "3", "Yedek Parça Brüt Karı", {nullptr, nullptr}},
        {"33", "D", "F", "3", "İşçilik Brüt Karı", {nullptr, nullptr}},
        {"34", "D", "F", "3", "Diğer Brüt Kar", {nullptr, nullptr}},
        {"5", "I", "M", "", "FAALİYET GİDERLERİ", {nullptr, nullptr}},
        {"51", "I", "D", "5", "Genel Yönetim Giderleri", {"770", nullptr}},
        {"52", "I", "D", "5", "Banka ve Komisyon Giderleri", {"653.002", nullptr}},
        {"6", "D", "F", "", "DÖNEM SONUCU", {nullptr, nullptr}},
        {"9", "D", "M", "", "GENEL SONUÇ", {nullptr, nullptr}},
        {"91", "D", "F", "9", "Yıl Başından Bu Yana Sonuç", {nullptr, nullptr}}};
    // An empty parent is stored as NULL via the check on its first character. Up to two MUH2GG
    // links follow, so type "12" sums both 600.001.001 and 601.001.
    for (const DemoGelirGiderTuru& g : gelirGider) {
        db.exec(QStringLiteral("INSERT INTO GGHESAP (GGKOD, GGTUR, GGSEVIYE, GGANA, GGACIKLAMA) VALUES (:K, :T, :S, :A, :C)"),
                {{QStringLiteral("K"), QString::fromUtf8(g.kod)}, {QStringLiteral("T"), QString::fromUtf8(g.tur)},
                 {QStringLiteral("S"), QString::fromUtf8(g.seviye)},
                 {QStringLiteral("A"), *g.ana ? QVariant(QString::fromUtf8(g.ana)) : QVariant()},
                 {QStringLiteral("C"), QString::fromUtf8(g.aciklama)}});
        for (const char* hesap : g.hesaplar)
            if (hesap)
                db.exec(QStringLiteral("INSERT INTO MUH2GG (GGKOD, MUHKOD, MUHSEVIYE) VALUES (:G, :M, 'D')"),
                        {{QStringLiteral("G"), QString::fromUtf8(g.kod)}, {QStringLiteral("M"), QString::fromUtf8(hesap)}});
    }

    // Every stock and labour card of the demo names its accounts, so its
    // work-order invoices post without a missing code.
    for (const char* kart : {"STOK", "FRT"})
        db.exec(QStringLiteral("UPDATE %1 SET MUH_A='153.001.001', MUH_S=:S, MUH_IADE_A='610.001.001', "
                               "MUH_IADE_S='153.001.001', MUH_ISK_A='153.001.001', MUH_ISK_S='610.001.001', "
                               "MUH_KDV_A='GENEL', MUH_KDV_S='GENEL', MUH_GRSAT='601.001.001', "
                               "MUH_GRSATISK='611.001.001'")
                    .arg(QLatin1String(kart)),
                {{QStringLiteral("S"), QLatin1String(kart) == QLatin1String("STOK") ? QStringLiteral("600.001.001")
                                                                                     : QStringLiteral("600.001.002")}});
    // Expense codes post to expense accounts; the rent's VAT code to the VAT account.
    db.exec(QStringLiteral("UPDATE FRT SET MUH_A='770.001.003', MUH_S='770.001.003' WHERE KBMY='H'"));
    // This runs after the blanket card update and the KBMY='H' one, so the rent cards end with
    // 770.001.002 whatever their KBMY.
    db.exec(QStringLiteral("UPDATE FRT SET MUH_A='770.001.002', MUH_S='770.001.002' WHERE FRT_KODU IN ('KIRA', 'KIRA-STP')"));
    // Runs last, so the rent's VAT card posts to the purchase VAT account even if an earlier
    // update matched it.
    db.exec(QStringLiteral("UPDATE FRT SET MUH_A='191.001.020', MUH_S='191.001.020' WHERE FRT_KODU='KIRA-KDV'"));

    // A saved work-order invoice asks before it posts: a posted invoice is no
    // longer printed or changed, so the adviser prints it first and posts it
    // by saving it again.
    if (db.exec(QStringLiteral("UPDATE PARAMUH SET C_MUH_KAY='O', IE_MUH_KAY='S'")) == 0)
        db.exec(QStringLiteral("INSERT INTO PARAMUH (A_MUH_KAY, S_MUH_KAY, C_MUH_KAY, IE_MUH_KAY, ISK_DUS) "
                               "VALUES ('S', 'S', 'O', 'S', 'D')"));
    // A bulk code assignment rule per page.
    db.exec(QStringLiteral("INSERT INTO MUHBAG (BAG_NO, BAG_TANIM, BAG_TIP, BAG_GRUP1, MUH_A, MUH_S, MUH_KDV_A) VALUES "
                           "(1, 'Yedek parçalar', 1, 'P', '153.001.001', '600.001.001', 'GENEL')"));
    // Bulk rule 2 sets only the sales and discount accounts; its columns left out of the insert
    // are not set.
    db.exec(QStringLiteral("INSERT INTO MUHBAG (BAG_NO, BAG_TANIM, BAG_TIP, BAG_GRUP1, MUH_S, MUH_ISK_S) VALUES "
                           "(2, 'Mekanik işçilik', 2, 'M', '600.001.002', '610.001.001')"));
    // Bulk rule 3 uses BAG_GRUP3, unlike the first two, and carries the vehicle and ÖTV accounts.
    db.exec(QStringLiteral("INSERT INTO MUHBAG (BAG_NO, BAG_TANIM, BAG_TIP, BAG_GRUP3, MUH_A, MUH_S, MUH_OTV_S, MUH_KDV_A) "
                           "VALUES (3, 'Küçük motorlu araçlar', 3, '1', '153.002.001', '600.002.001', '360.002.001', 'GENEL')"));
    // Runs after the customer and supplier codes are set, which it needs in order to find a
    // customer under 120 and a supplier under 320.
    aracVePoliceFaturalari(db);

    // The slips of the demo, posted as saving them would (openings are not).
    SessionContext ctx;
    // A session of its own for MuhasebeKayit, on the same connection as the seed.
    ctx.Database1 = db;
    ctx.AktifKullanici.name = QStringLiteral("Demo Kullanıcı");
    // A user name is also set, for whatever the posting stores from it.
    ctx.AktifKullanici.diger10 = QStringLiteral("Y"); // the accounting right
    {
        // The working year is the year of the latest statement date, or the current year when the
        // table has none.
        Query y(db, QStringLiteral("SELECT MAX(TARIH) FROM CARIHRKM"));
        y.exec();
        const QDate son = y.next() ? Query::toDate(y.value(0)) : QDate();
        ctx.CalismaYili = QString::number(son.isValid() ? son.year() : QDate::currentDate().year());
    }
    // Each document a statement lists, posted as its window's "Muhasebe" does.
    const auto postala = [&](const QString& sql, QChar tur) {
        // The numbers are collected and the query finished before MuhasebeKayit runs, so no
        // posting runs while this result set is still open.
        Query q(db, sql);
        q.exec();
        QList<double> nolar;
        while (q.next())
            nolar << q.value(0).toDouble();
        q.finish();
        for (double no : nolar)
            MuhasebeKayit(ctx, db, MuhasebeEntegreIstegi{tur, false, {}, no});
    };
    // Each statement movement is posted once, in number order, as type 'C'.
    postala(QStringLiteral("SELECT CARI_NO FROM CARIHRKM WHERE TIP<>'I' ORDER BY CARI_NO"), QLatin1Char('C'));
    // The bank movements too (the opening balances are not): the bulk run
    // takes one day at a time, and the demo's trial balance holds its bank.
    postala(QStringLiteral("SELECT DISTINCT HRK_NO FROM BANKHRK WHERE TIP <> 'A' AND (FIS_NO IS NULL OR FIS_NO = 0) "
                           "ORDER BY HRK_NO"),
            QLatin1Char('B'));
    // The invoice paid in cash at the counter is posted with its payment.
    postala(QStringLiteral("SELECT SATIS_NO FROM SERFAT WHERE ODE_TIP='N' AND FIS_NO IS NULL ORDER BY SATIS_NO"),
            QLatin1Char('I'));
}

} // namespace tornaly::accounting
