/*
 * Fills a distributor parts order from other sources and serves the order suggestion and the
 * receipt transfer. SP_SIPHAZIRLA writes one workstation's suggestion rows into STKAYTMP, keyed by
 * the workstation id from ak_istasyon; TavsiyeListesi, TavsiyeDegistir and TavsiyedenAktar then
 * read or change only that workstation's rows, so the suggestion must be run before they show
 * anything. Every import goes through ak_satir, which refuses a sent order and either merges into
 * the line of the same code or appends a newly numbered line, and then passes each line through
 * VerSipSatirKontrol. The receipt-transfer helpers check that a transfer can start, clamp the
 * typed quantities, read an order's lines and list orders by filter.
 */
#include "invoicing/orders/VerSipAktarim.h"
#include "util/GunSiniri.h"
#include "invoicing/SatirAlanlari.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/orders/SiparisExcel.h"

#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

#include <algorithm>
#include <QHash>
#include <cmath>

namespace tornaly::invoicing {

namespace {

using text::S;

// The key that keeps each workstation's rows apart in STKAYTMP; every read and write of that table
// in this file filters or stamps by it.
QString ak_istasyon(const SessionContext& ctx)
{
    return SetWorkstationId(ctx.AktifKullanici).text;
}

// A part taken from another document: merged into the line of the same code,
// or a new line.
VerSipSatir& ak_satir(VerSip& s, const QString& kod, bool birlestir, bool* yeni)
{
    // The refusal comes before any change, so no import alters an order that is sent or being sent
    // (TED_AKTAR other than 0).
    if (s.gonderildi())
        throw IslemReddi(GonderilmisDegisiklikMesaji(), MsgIcon::Warning);
    // A negative index means no line of the code exists; with birlestir false every row becomes a
    // line of its own, even for a code already present.
    const int i = birlestir ? s.satirSirasi(kod) : -1;
    *yeni = i < 0;
    if (i >= 0)
        return s.satirlar[i];
    VerSipSatir l;
    // The new line takes the next sequence number of the order; its other fields stay at their
    // defaults for the caller to fill.
    l.SIRA_NO = s.sonrakiSiraNo();
    l.STOK_KODU = kod;
    s.satirlar.append(l);
    // The reference points into the QList, so callers finish with the line before the next
    // ak_satir call appends again.
    return s.satirlar.last();
}

} // namespace

// ---- the order suggestion ----------------------------------------------------------

TavsiyeDonemi TavsiyeDonemiHesapla(const QDate& sunucuTarihi, int ay)
{
    // The window runs back 30 days per month and ends the day before the server date; for example
    // ay 3 starts 90 days back. The month count is kept as the third field.
    return {sunucuTarihi.addDays(-30 * ay), sunucuTarihi.addDays(-1), ay};
}

void SP_SIPHAZIRLA(const SessionContext& ctx, const Db& db, const TavsiyeDonemi& donem)
{
    const QString istasyon = ak_istasyon(ctx);
    // The divisor of the monthly average is at least 1, so a period count of 0 or less never
    // divides by zero in SAT / :AY.
    const double ay = std::max(1, donem.HAFTA);
    // One statement reads every figure per part, works out the suggestion and
    // writes the workstation's rows on the server: the parts never travel to
    // the client and back. Per part: the monthly average of the period's net
    // issues (never below zero); the need, the larger of that average and the
    // core stock, plus customer back orders, less stock outside the service
    // warehouse and parts already on order; the suggestion rounds a positive
    // need up to whole packages (the package size rounded, at least 1). The
    // issues and the warehouse stock are summed in one pass over both tables.
    static const QString sql = S(
        "INSERT INTO STKAYTMP (ISTASYON, STOK_KOD, TOP_SAT, AOT, MUS_BO, SIP_BO, STOK_MIK, MIN_STOK, FOB, SAY_PRM, "
        "SIP_KATSAYI, TAVSIYE_SIP, ESM_AND_MIN, KART_AC_TRH) "
        "SELECT :W, STOK_KOD, SAT, AOT, MUS_BO, SIP_BO, STOK_MIK, MIN_STOK, FOB, 1.0, KATSAYI, "
        "CASE WHEN ESM > CAST(1e-9 AS DOUBLE PRECISION) "
        "THEN CEIL(ESM / KATSAYI - CAST(1e-9 AS DOUBLE PRECISION)) * KATSAYI ELSE 0.0 END, ESM, KART_AC_TRH FROM ("
        "SELECT Y.*, (CASE WHEN AOT < MIN_STOK THEN MIN_STOK ELSE AOT END) + MUS_BO - STOK_MIK - SIP_BO AS ESM FROM ("
        "SELECT X.*, SAT / :AY AS AOT FROM ("
        "SELECT COALESCE(S.STOK_KOD_NO, '') AS STOK_KOD, CASE WHEN H.SAT > 0 THEN H.SAT ELSE 0.0 END AS SAT, "
        "COALESCE(M.BO, 0.0) AS MUS_BO, COALESCE(V.BO, 0.0) AS SIP_BO, COALESCE(H.MIK, 0.0) AS STOK_MIK, "
        "COALESCE(S.KRITIK_SEV, 0.0) AS MIN_STOK, COALESCE(S.SAT_FYT_TL, 0.0) AS FOB, "
        "CASE WHEN FLOOR(COALESCE(S.QTY, 0.0) + 0.5) > 1 THEN FLOOR(COALESCE(S.QTY, 0.0) + 0.5) ELSE 1.0 END AS KATSAYI, "
        "S.ACILIS_TRH AS KART_AC_TRH FROM STOK S "
        "LEFT OUTER JOIN (SELECT STOK_NO, SUM(SAT) AS SAT, SUM(MIK) AS MIK FROM ("
        "  SELECT STOK_NO, CIKMIK - GIRMIK AS SAT, CAST(0 AS DOUBLE PRECISION) AS MIK FROM DEPOHRK "
        "  WHERE TIP IN ('S', 'C', 'I', 'G') AND TARIH >= :TRH AND TARIH < :SON "
        "  UNION ALL SELECT STOK_NO, CAST(0 AS DOUBLE PRECISION), MIKTAR FROM STOKMIK WHERE DEPO_KOD <> :SERVIS) U "
        "  GROUP BY STOK_NO) H ON (H.STOK_NO = S.STOK_NO) "
        "LEFT OUTER JOIN (SELECT D.STOK_NO, SUM(COALESCE(D.SIP_MIK, 0) - COALESCE(D.REZERV_MIK, 0)) AS BO "
        "  FROM ALSIPDET D JOIN ALSIPMAS A ON (A.SIPARIS_NO = D.SIP_NO) WHERE A.STATU < 9 "
        "  AND COALESCE(D.REZERV_MIK, 0) < COALESCE(D.SIP_MIK, 0) GROUP BY D.STOK_NO) M ON (M.STOK_NO = S.STOK_NO) "
        "LEFT OUTER JOIN (SELECT STOK_NO, SUM(BACK_ORDER) AS BO FROM VERSIPDE WHERE BACK_ORDER > 0 "
        "  GROUP BY STOK_NO) V ON (V.STOK_NO = S.STOK_NO) "
        "WHERE H.SAT > 0 OR M.BO > 0 OR V.BO > 0 OR S.KRITIK_SEV > 0) X) Y) Z");
    // Only PostgreSQL gets the table lock and TRUNCATE; other backends use a plain DELETE without
    // a lock.
    const bool pg = db.backend() == Backend::PostgreSQL;
    RetryAfterAsking(db, [&] {
        // The delete and the insert share one transaction that is committed only after the insert.
        Transaction tr(db);
        // Another workstation's run waits for this one, so the check below
        // stays true until the commit. When no other workstation keeps rows
        // the table is emptied whole, far cheaper than deleting row by row.
        if (pg)
            db.exec(S("LOCK TABLE STKAYTMP IN EXCLUSIVE MODE"));
        // One row is enough to know whether another workstation keeps rows.
        Query baska(db, S("SELECT 1 FROM STKAYTMP WHERE ISTASYON <> :W LIMIT 1"));
        baska.bind(S("W"), istasyon).exec();
        const bool paylasiliyor = baska.next();
        // The probe query is finished before the next statements run in the same transaction.
        baska.finish();
        if (paylasiliyor)
            db.exec(S("DELETE FROM STKAYTMP WHERE ISTASYON = :W"), {{S("W"), istasyon}});
        else
            db.exec(pg ? S("TRUNCATE STKAYTMP") : S("DELETE FROM STKAYTMP"));
        // Worked example: average 2, core stock 5 gives 5, plus back orders 1, less stock 3 and on
        // order 0, leaves a need of 3; a package size of 2.4 rounds to 2, and CEIL(1.5) gives 2
        // packages, so 4. The small epsilon keeps an exact multiple such as a need of 8 in
        // packages of 4 at 2 packages instead of 3.
        db.exec(sql, {{S("W"), istasyon},
                      {S("AY"), ay},
                      {S("TRH"), QDateTime(donem.TRH, QTime(0, 0))},
                      {S("SON"), GunSonuSiniri(donem.BUGUN)},
                      {S("SERVIS"), ctx.ServisDepoKodu}});
        tr.commit();
    });
}

// Turns a part group code into its name; an unknown code comes back trimmed with a trailing space,
// so "X" gives "X ".
QString PayAdi(const QString& pay)
{
    static const QHash<QString, QString> adlar{{S("2"), S("2.El")},      {S("A"), S("Aksesuar")}, {S("D"), S("Diğer")},
                                               {S("L"), S("Alet")},      {S("P"), S("Yedek Parça")},
                                               {S("S"), S("Sarf Malzemesi")}, {S("T"), S("Lastik")}, {S("Y"), S("Yağ")}};
    const QString p = pay.trimmed();
    return adlar.contains(p) ? adlar.value(p) : p + u' ';
}

// Maps each selected column to its TavsiyeSatir member for SatirOku; every name here has to appear
// in TavsiyeListesi's select.
const SatirAlani<TavsiyeSatir> kTavsiyeAlanlari[] = {
    {"STOK_KOD", &TavsiyeSatir::STOK_KOD},
    {"STOK_ADI_TR", &TavsiyeSatir::STOK_ADI_TR},
    {"TOP_SAT", &TavsiyeSatir::TOP_SAT},
    {"AOT", &TavsiyeSatir::AOT},
    {"MUS_BO", &TavsiyeSatir::MUS_BO},
    {"SIP_BO", &TavsiyeSatir::SIP_BO},
    {"STOK_MIK", &TavsiyeSatir::STOK_MIK},
    {"MIN_STOK", &TavsiyeSatir::MIN_STOK},
    {"FOB", &TavsiyeSatir::FOB},
    {"TAVSIYE_SIP", &TavsiyeSatir::TAVSIYE_SIP},
    {"ESM_AND_MIN", &TavsiyeSatir::ESM_AND_MIN},
    {"SAT_FYT_TL", &TavsiyeSatir::SAT_FYT_TL},
    {"KART_AC_TRH", &TavsiyeSatir::KART_AC_TRH},
    {"PAY", &TavsiyeSatir::PAY},
    {"MARKAKOD", &TavsiyeSatir::MARKAKOD},
    {"GRUP_ADI", &TavsiyeSatir::GRUP_ADI},
    {"ALTGRUP_ADI", &TavsiyeSatir::ALTGRUP_ADI},
    {"STOK_NO", &TavsiyeSatir::STOK_NO},
    {"SAT_FYT_USD", &TavsiyeSatir::SAT_FYT_USD},
    {"KDV", &TavsiyeSatir::KDV},
    {"MODEL_NO", &TavsiyeSatir::MODEL_NO},
};

// The left joins keep a suggestion row whose code no longer has a stock card; its card, group and
// subgroup fields then come back empty.
QList<TavsiyeSatir> TavsiyeListesi(const SessionContext& ctx, const Db& db, bool tavsiyeOlanlar, bool hareketGorenler)
{
    QString sql = S("SELECT T.*, S.STOK_ADI_TR, S.SAT_FYT_TL, S.PAY, S.MARKAKOD, G.GRUP_ADI, A.GRUP_ADI AS ALTGRUP_ADI, "
                    "S.STOK_NO, S.SAT_FYT_USD, S.KDV, S.MODEL_NO "
                    "FROM STKAYTMP T LEFT OUTER JOIN STOK S ON (S.STOK_KOD_NO = T.STOK_KOD) "
                    "LEFT OUTER JOIN GRUP G ON (G.GRUP_KODU = S.GRUP_NO) "
                    "LEFT OUTER JOIN ALTGRUP A ON (A.GRUP_KODU = S.GRUP_NO AND A.ALT_GRUP_KODU = S.ALTGRUP_NO) "
                    "WHERE T.ISTASYON = :W");
    if (tavsiyeOlanlar)
        sql += S(" AND TAVSIYE_SIP > 0");
    if (hareketGorenler)
        sql += S(" AND (TOP_SAT > 0 OR MIN_STOK > 0)");
    Query q(db, sql + S(" ORDER BY STOK_KOD"));
    q.bind(S("W"), ak_istasyon(ctx)).exec();
    QList<TavsiyeSatir> r;
    while (q.next()) {
        TavsiyeSatir t = SatirOku(q, kTavsiyeAlanlari);
        r.append(t);
    }
    return r;
}

// Changes only this workstation's row of the code; when there is none, nothing changes and nothing
// is reported.
void TavsiyeDegistir(const SessionContext& ctx, const Db& db, const QString& stokKod, double tavsiye)
{
    db.exec(S("UPDATE STKAYTMP SET TAVSIYE_SIP = :T WHERE ISTASYON = :W AND STOK_KOD = :K"),
            {{S("T"), tavsiye}, {S("W"), ak_istasyon(ctx)}, {S("K"), stokKod}});
}

// ---- imports ---------------------------------------------------------------------

void TavsiyedenAktar(const SessionContext& ctx, const Db& db, VerSip& s)
{
    // Only an order without lines may take the suggestion, so suggested lines never mix with typed
    // ones.
    if (!s.satirlar.isEmpty())
        throw IslemReddi(S("Otomatik Sipariş Hazırlamak için Yeni Sipariş Açınız"), MsgIcon::Warning);
    // The inner join drops codes without a card, and the EXISTS keeps only parts with a stock row
    // outside the service warehouse.
    Query q(db, S("SELECT T.STOK_KOD, T.TAVSIYE_SIP, S.STOK_NO, S.STOK_ADI_TR, S.SAT_FYT_TL, S.SAT_FYT_DOVIZ, S.FYT_KUR, "
                  "S.SAT_FYT_USD, S.KDV FROM STKAYTMP T JOIN STOK S ON (S.STOK_KOD_NO = T.STOK_KOD) "
                  "WHERE T.ISTASYON = :W AND T.TAVSIYE_SIP > 0 "
                  "AND EXISTS (SELECT 1 FROM STOKMIK M WHERE M.STOK_NO = S.STOK_NO AND M.DEPO_KOD <> :SERVIS) "
                  "ORDER BY T.STOK_KOD"));
    q.bind(S("W"), ak_istasyon(ctx)).bind(S("SERVIS"), ctx.ServisDepoKodu).exec();
    while (q.next()) {
        bool yeni = false;
        // On a merge every field, quantity included, is overwritten, not added to.
        VerSipSatir& l = ak_satir(s, q.str(S("STOK_KOD")), true, &yeni);
        l.STOK_NO = q.num(S("STOK_NO"));
        l.STOK_ADI = q.str(S("STOK_ADI_TR"));
        l.BRM_FYT = q.num(S("SAT_FYT_TL"));
        l.FYT_DOVIZ = q.num(S("SAT_FYT_DOVIZ"));
        l.DOVIZ_KODU = q.str(S("FYT_KUR")).trimmed();
        l.FIYAT_USD = q.num(S("SAT_FYT_USD"));
        l.KDV = q.num(S("KDV"));
        l.SIP_MIK = q.num(S("TAVSIYE_SIP"));
        l.GELEN_MIK = 0;
        // The line check can refuse a line; lines added before it stay in s, because the order is
        // changed in place.
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
}

// The result only rises: any suggestion row lifts it to at least OneriAlinmadi, and a row that
// adds or raises a line sets OneriAlindi.
OneriSonucu OnerileriAktar(const SessionContext& ctx, const Db& db, VerSip& s)
{
    // Every SIPONERI row is read, given or not; the left join lets cardless rows through so they
    // are still recorded as consumed.
    Query q(db, S("SELECT O.STOK_NO, O.IHTIYAC_MIKTARI, O.TARIH, O.VERILDI, O.ISEMRI_NO, S.STOK_KOD_NO, S.STOK_ADI_TR, "
                  "S.SAT_FYT_TL, S.KDV FROM SIPONERI O LEFT OUTER JOIN STOK S ON (S.STOK_NO = O.STOK_NO) "
                  "ORDER BY O.TARIH, O.STOK_NO"));
    q.exec();
    OneriSonucu sonuc = OneriYok;
    while (q.next()) {
        sonuc = std::max(sonuc, OneriAlinmadi);
        VerSip::Oneri o;
        o.STOK_NO = q.num(S("STOK_NO"));
        o.IHTIYAC_MIKTARI = q.num(S("IHTIYAC_MIKTARI"));
        o.TARIH = q.dateTime(S("TARIH"));
        o.ISEMRI_NO = q.str(S("ISEMRI_NO"));
        // A row already taken or without a card is consumed and adds nothing.
        bool zatenAlindi = false;
        // A row counts as taken when stock number, date, work order and quantity all match, so
        // running the import twice on one order adds nothing the second time.
        for (const VerSip::Oneri& a : std::as_const(s.alinanOneriler))
            zatenAlindi = zatenAlindi || (a.STOK_NO == o.STOK_NO && a.TARIH == o.TARIH && a.ISEMRI_NO == o.ISEMRI_NO &&
                                          a.IHTIYAC_MIKTARI == o.IHTIYAC_MIKTARI);
        if (zatenAlindi)
            continue;
        s.alinanOneriler.append(o);
        // The row is recorded before this test, so rows already given or without a card are
        // consumed too, yet add no line.
        if (q.integer(S("VERILDI")) != 0 || q.isNull(S("STOK_KOD_NO")))
            continue;
        sonuc = OneriAlindi;
        // The need is truncated toward zero: 2.7 orders 2.
        const double miktar = std::trunc(o.IHTIYAC_MIKTARI);
        int i = -1;
        // Lines are matched by stock number, not code; when several match, the last one wins.
        for (int k = 0; k < s.satirlar.size(); ++k)
            if (s.satirlar.at(k).STOK_NO == o.STOK_NO)
                i = k;
        if (i >= 0) {
            s.satirlar[i].SIP_MIK += miktar;
            VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, s.satirlar[i]);
            continue;
        }
        bool yeni = false;
        // No merge by code here, since the search by stock number already found none.
        VerSipSatir& l = ak_satir(s, q.str(S("STOK_KOD_NO")), false, &yeni);
        l.STOK_NO = o.STOK_NO;
        l.STOK_ADI = q.str(S("STOK_ADI_TR"));
        l.SIP_MIK = miktar;
        l.BRM_FYT = q.num(S("SAT_FYT_TL"));
        l.KDV = q.num(S("KDV"));
        l.IS_EMRI_NO = o.ISEMRI_NO;
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
    return sonuc;
}

// Each chosen order's lines come in by sequence number; a merge adds only the quantity and keeps
// the existing line's price and currency.
void AlinanSiparisAktar(const SessionContext& ctx, const Db& db, VerSip& s, const QList<double>& siparisler,
                        bool birlestir)
{
    Query q(db, S("SELECT * FROM ALSIPDET WHERE SIP_NO = :N ORDER BY SIRA_NO"));
    for (double no : siparisler) {
        // The one prepared query is rebound and run again for each order number.
        q.bind(S("N"), no).exec();
        while (q.next()) {
            bool yeni = false;
            VerSipSatir& l = ak_satir(s, q.str(S("STOK_KODU")), birlestir, &yeni);
            if (!yeni) {
                l.SIP_MIK += q.num(S("SIP_MIK"));
            } else {
                l.STOK_ADI = q.str(S("STOK_ADI"));
                l.KDV = q.num(S("KDV"));
                l.BRM_FYT = q.num(S("BRM_FYT"));
                l.FYT_DOVIZ = q.num(S("FYT_DOVIZ"));
                l.DOVIZ_KODU = q.str(S("DOVIZ_KODU"));
                l.TL_KURDEGER = q.num(S("TL_KURDEGER"));
                l.SIP_MIK = q.num(S("SIP_MIK"));
                l.STOK_NO = q.num(S("STOK_NO"));
                l.FIYAT_USD = q.num(S("FYT_USD"));
            }
            VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
        }
    }
}

namespace {

// Brand-dealer mode: a carded part whose group does not fit the order type
// stays out of a quote or expertise import.
bool ak_turaUyumsuz(const SessionContext& ctx, const Db& db, const VerSip& s, const QString& kod)
{
    if (!ctx.MarkaBayiModu)
        return false;
    const auto kart = SipStokOku(db, kod);
    return kart && !SipTuruParcaUyumlu(s.SIPARIS_TURU, kart->PAY);
}

// The parts an import left out, named after the lines that came in.
void ak_uyumsuzlariBildir(const QStringList& uyumsuz)
{
    // Thrown after the fitting lines are already in the order, so they stay and the message lists
    // the left-out codes one per line.
    if (!uyumsuz.isEmpty())
        throw IslemReddi(S("Sipariş türüne uygun olmayan kalemler aktarılmadı!.\r\nAktarılmayan kalemler için uygun "
                           "sipariş açıp yeniden aktarınız.\r\n") + uyumsuz.join(S("\r\n")),
                         MsgIcon::Information);
}

} // namespace

// The inner join with STOK drops quote parts whose code has no card; merged lines add the quote's
// quantity.
void VerSipTekliftenAktar(const SessionContext& ctx, const Db& db, VerSip& s, double tekno)
{
    Query q(db, S("SELECT S.STOK_NO, S.STOK_KOD_NO, S.STOK_ADI_TR, S.KDV, P.BRFYT, P.FYT_DOVIZ, P.DOVIZ_KODU, "
                  "P.TL_KURDEGER, P.MIKTAR FROM TEKLIF T JOIN TEKPARCA P ON (P.TEKNO = T.TEKNO) "
                  "JOIN STOK S ON (S.STOK_KOD_NO = P.STOK_KOD_NO) WHERE T.TEKNO = :N ORDER BY P.STOK_KOD_NO"));
    q.bind(S("N"), tekno).exec();
    QStringList uyumsuz;
    while (q.next()) {
        const QString kod = q.str(S("STOK_KOD_NO"));
        if (ak_turaUyumsuz(ctx, db, s, kod)) {
            uyumsuz << kod;
            continue;
        }
        bool yeni = false;
        VerSipSatir& l = ak_satir(s, kod, true, &yeni);
        if (!yeni) {
            l.SIP_MIK += q.num(S("MIKTAR"));
        } else {
            l.STOK_ADI = q.str(S("STOK_ADI_TR"));
            l.KDV = q.num(S("KDV"));
            l.BRM_FYT = q.num(S("BRFYT"));
            l.FYT_DOVIZ = q.num(S("FYT_DOVIZ"));
            l.DOVIZ_KODU = q.str(S("DOVIZ_KODU"));
            l.TL_KURDEGER = q.num(S("TL_KURDEGER"));
            l.SIP_MIK = q.num(S("MIKTAR"));
            // A line from a quote carries no USD price.
            l.FIYAT_USD = 0;
            l.STOK_NO = q.num(S("STOK_NO"));
        }
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
    ak_uyumsuzlariBildir(uyumsuz);
}

// The inner join with STOK skips expertise parts whose code has no card.
void EkspertizdenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const QString& isEmriNo)
{
    Query q(db, S("SELECT P.PARCA_NO, P.YP_AD, P.ADET, P.BRFIYAT, P.KDV, S.STOK_NO FROM EXPERPAR P "
                  "JOIN STOK S ON (S.STOK_KOD_NO = P.PARCA_NO) WHERE P.IS_EMRI_NO = :IE ORDER BY P.SIRANO"));
    q.bind(S("IE"), isEmriNo).exec();
    bool bulundu = false;
    QStringList uyumsuz;
    while (q.next()) {
        // Set before the type check, so an expertise whose parts were all left out gives the
        // exclusion message rather than the no-expertise one.
        bulundu = true;
        const QString kod = q.str(S("PARCA_NO"));
        if (ak_turaUyumsuz(ctx, db, s, kod)) {
            uyumsuz << kod;
            continue;
        }
        bool yeni = false;
        VerSipSatir& l = ak_satir(s, kod, true, &yeni);
        if (!yeni) {
            l.SIP_MIK += q.num(S("ADET"));
        } else {
            l.IS_EMRI_NO = isEmriNo;
            l.STOK_ADI = q.str(S("YP_AD"));
            l.KDV = q.num(S("KDV"));
            l.BRM_FYT = q.num(S("BRFIYAT"));
            l.SIP_MIK = q.num(S("ADET"));
            l.FIYAT_USD = 0;
            l.STOK_NO = q.num(S("STOK_NO"));
        }
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
    if (!bulundu)
        throw IslemReddi(S("Aktarılacak Ekspertiz bilgisi yok!"), MsgIcon::Information);
    ak_uyumsuzlariBildir(uyumsuz);
}

void GarantidenAktar(const SessionContext& ctx, const Db& db, VerSip& s, double claimNo, const QString& ieNo,
                     const QString& saseNo)
{
    // No claim number means nothing is imported and nothing is reported.
    if (claimNo <= 0)
        return;
    // A claim already used by another order is refused; the same order may take its claim again.
    if (SqlLookup(db, S("SELECT COUNT(*) FROM VERSIPMA WHERE CLAIMNO = :C AND SIPARIS_NO <> :N"),
                  QVariantList{claimNo, s.SIPARIS_NO})
            .toInt() > 0)
        throw IslemReddi(S("Bu garanti talebin daha önce siparişi hazırlanmıştır. Lütfen kontrol ediniz.!"));
    // The PARAMET flag "E" narrows the claim lines to those with CI_TEMIN 'B'.
    const QString temin = SqlLookup(db, S("SELECT GR_BEDELSIZ_SIP FROM PARAMET")).toString().trimmed();
    Query q(db, S("SELECT I.CI_SIRANO, I.CI_KOD, I.CI_AD, I.CI_FIYAT, I.CI_MIKTAR, S.STOK_NO, S.KDV FROM CLAIMI I "
                  "JOIN STOK S ON (S.STOK_KOD_NO = I.CI_KOD) WHERE I.CI_CLAIMNO = :C AND I.CI_TIP IN (2, 4)") +
                    (temin == QLatin1String("E") ? S(" AND I.CI_TEMIN = 'B'") : QString()) + S(" ORDER BY I.CI_SIRANO"));
    q.bind(S("C"), claimNo).exec();
    bool bulundu = false;
    while (q.next()) {
        // Header fields are set only once a claim line exists, so a claim without matching lines
        // leaves the header as it was.
        if (!bulundu) {
            s.CLAIMNO = claimNo;
            s.IENO = ieNo;
            s.SASE_NO = saseNo;
        }
        bulundu = true;
        bool yeni = false;
        // Claim lines are never merged: each gets its own order line carrying CLAIMNO and its
        // CI_SIRANO.
        VerSipSatir& l = ak_satir(s, q.str(S("CI_KOD")), false, &yeni);
        l.CLAIMNO = claimNo;
        l.CI_SIRANO = int(q.integer(S("CI_SIRANO")));
        l.STOK_ADI = q.str(S("CI_AD"));
        l.KDV = q.num(S("KDV"));
        l.BRM_FYT = q.num(S("CI_FIYAT"));
        l.SIP_MIK = q.num(S("CI_MIKTAR"));
        l.STOK_NO = q.num(S("STOK_NO"));
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
}

void StokSeviyesindenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const SipListeKriteri& k)
{
    static const char* const kosullar[] = {" AND (S.KRITIK_SEV > M.MIKTAR)", " AND (S.SIPARIS_SEV > M.MIKTAR)",
                                           " AND (S.HEDEF_SEV > M.MIKTAR)", ""};
    // The clamped criterion indexes both the condition array and the quantity switch below; 3 has
    // no level condition and orders 1 of each part.
    const int kriter = std::clamp(k.miktar, 0, 3);
    // The inner join with summed stock outside the service warehouse leaves out parts that have no
    // stock row there.
    QString sql = S("SELECT S.STOK_NO, S.STOK_KOD_NO, S.STOK_ADI_TR, S.SAT_FYT_TL, S.KDV, S.KRITIK_SEV, S.SIPARIS_SEV, "
                    "S.HEDEF_SEV, M.MIKTAR FROM STOK S JOIN (SELECT STOK_NO, SUM(MIKTAR) AS MIKTAR FROM STOKMIK "
                    "WHERE DEPO_KOD <> :SERVIS GROUP BY STOK_NO) M ON (M.STOK_NO = S.STOK_NO) WHERE 1=1") +
                  QString::fromLatin1(kosullar[kriter]);
    // A parameter is bound only when its condition is added, so placeholders and bindings always
    // match.
    QVariantMap b{{S("SERVIS"), ctx.ServisDepoKodu}};
    if (!k.grup.isEmpty()) {
        sql += S(" AND (S.GRUP_NO = :G)");
        b[S("G")] = k.grup;
    }
    if (!k.marka.isEmpty()) {
        sql += S(" AND (S.MARKAKOD = :M)");
        b[S("M")] = k.marka;
    }
    Query q(db, sql + S(" ORDER BY S.STOK_KOD_NO"));
    q.bindAll(b).exec();
    while (q.next()) {
        bool yeni = false;
        VerSipSatir& l = ak_satir(s, q.str(S("STOK_KOD_NO")), true, &yeni);
        if (yeni) {
            l.STOK_NO = q.num(S("STOK_NO"));
            l.STOK_ADI = q.str(S("STOK_ADI_TR"));
            l.BRM_FYT = q.num(S("SAT_FYT_TL"));
            l.KDV = q.num(S("KDV"));
        }
        // Worked example: a critical level of 10 with 4 in stock orders 6; on a merge the quantity
        // is overwritten, not added.
        const double mik = q.num(S("MIKTAR"));
        switch (kriter) {
        case 0: l.SIP_MIK = q.num(S("KRITIK_SEV")) - mik; break;
        case 1: l.SIP_MIK = q.num(S("SIPARIS_SEV")) - mik; break;
        case 2: l.SIP_MIK = q.num(S("HEDEF_SEV")) - mik; break;
        default: l.SIP_MIK = 1; break;
        }
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    }
}

QString VerSipExcelFormatMesaji()
{
    return S("Aktarım formatı :\r\nStokKodu, Miktar, Fiyat_TL, Fiyat_Döviz, DövizKodu, DövizKuru\r\nŞeklinde Olmalıdır");
}

void VerSipExceldenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const SheetTable& sayfa)
{
    // The rows go into a copy, so an exception from reading the sheet or from a line check leaves
    // the order untouched.
    VerSip y = s;
    // A row the stock list's add refuses (a part of another group in
    // brand-dealer mode, a line over the limit) is passed over and named
    // afterwards; the rows that fit come in.
    QStringList reddedilen;
    for (const SiparisExcelSatiri& x : SiparisExcelSatirlari(db, sayfa)) {
        bool tamam = false;
        const double miktar = x.sayi(1, &tamam);
        const double fiyat = x.sayi(2, &tamam);
        // The sheet's price is split into foreign price, currency and rate against the local
        // currency.
        const SiparisExcelSatiri::DovizFiyati d = x.dovizFiyati(fiyat, ctx.YerelPara);
        int i = -1;
        try {
            // An existing line of the part is found rather than duplicated; its quantity is then
            // overwritten by the sheet's.
            i = VerSipParcaEkle(ctx, db, y, x.kart);
        } catch (const IslemReddi& r) {
            reddedilen << x.kart.STOK_KOD_NO + S(": ") + r.text();
            continue;
        }
        VerSipSatir& l = y.satirlar[i];
        l.SIP_MIK = miktar;
        l.BRM_FYT = fiyat;
        l.FYT_DOVIZ = d.fiyat;
        l.DOVIZ_KODU = d.doviz;
        l.TL_KURDEGER = d.kur;
        VerSipSatirKontrol(ctx, db, y.SIPARIS_TRH, l);
    }
    // The order takes the fitting lines before the skipped ones are reported.
    s = y;
    if (!reddedilen.isEmpty())
        throw SatirlarAtlandi(reddedilen.join(S("\r\n")), MsgIcon::Warning);
}

// ---- the receipt transfer ------------------------------------------------------------

QString SipAktarEngel(int siparisSayisi, const QList<SipAktarSatir>& aktarilacaklar)
{
    // Returns the first reason the transfer cannot start; an empty string means it may go ahead.
    if (siparisSayisi == 0)
        return QStringLiteral("Aktarılacak sipariş seçilmedi. Önce \"Sipariş Seç\" ile siparişi seçiniz.");
    if (aktarilacaklar.isEmpty())
        return QStringLiteral("Aktarılacak miktar girilmedi. Gelen miktarları \"Son Gelen\" sütununa yazınız.");
    return {};
}

void SonGelenKontrol(SipAktarSatir& s)
{
    // Negative quantities count as zero.
    if (s.SON_GELEN < 0)
        s.SON_GELEN = 0;
    if (s.GELEN_MIK < 0)
        s.GELEN_MIK = 0;
    s.BACK_ORDER = s.SIP_MIK - (s.SON_GELEN + s.GELEN_MIK);
    // Receipt cannot exceed the order: ordered 10, received 6, typed 7 gives back order -3, so
    // typed becomes 4 and back order 0; when received already exceeds ordered, typed becomes 0.
    if (s.BACK_ORDER < 0) {
        s.SON_GELEN = std::max(0.0, s.SIP_MIK - s.GELEN_MIK);
        s.BACK_ORDER = 0;
    }
}

// Maps VERSIPDE columns to SipAktarSatir members for SatirOku; SIP_NO is not among them and is set
// by the caller.
const SatirAlani<SipAktarSatir> kSipAktarAlanlari[] = {
    {"SIRA_NO", &SipAktarSatir::SIRA_NO},
    {"STOK_NO", &SipAktarSatir::STOK_NO},
    {"STOK_KODU", &SipAktarSatir::STOK_KODU},
    {"STOK_ADI", &SipAktarSatir::STOK_ADI},
    {"IS_EMRI_NO", &SipAktarSatir::IS_EMRI_NO},
    {"ACIKLAMA", &SipAktarSatir::ACIKLAMA},
    {"TESLIM_TRH", &SipAktarSatir::TESLIM_TRH},
    {"SIP_MIK", &SipAktarSatir::SIP_MIK},
    {"GELEN_MIK", &SipAktarSatir::GELEN_MIK},
    {"BACK_ORDER", &SipAktarSatir::BACK_ORDER},
    {"BRM_FYT", &SipAktarSatir::BRM_FYT},
    {"SIP_TUTAR", &SipAktarSatir::SIP_TUTAR},
    {"KDV", &SipAktarSatir::KDV},
    {"FYT_DOVIZ", &SipAktarSatir::FYT_DOVIZ},
    {"DOVIZ_KODU", &SipAktarSatir::DOVIZ_KODU},
    {"TL_KURDEGER", &SipAktarSatir::TL_KURDEGER},
};

QList<SipAktarSatir> SipAktarSatirlari(const Db& db, double siparisNo)
{
    QList<SipAktarSatir> r;
    Query q(db, S("SELECT * FROM VERSIPDE WHERE SIP_NO = :N ORDER BY SIRA_NO"));
    q.bind(S("N"), siparisNo).exec();
    while (q.next()) {
        SipAktarSatir s = SatirOku(q, kSipAktarAlanlari);
        // The order number comes from the argument, since the field map does not carry it.
        s.SIP_NO = siparisNo;
        r.append(s);
    }
    return r;
}

// Only the filters that are set add conditions and parameters; the search is ignored when its text
// is empty or its kind has no condition.
QList<VerSipListeSatir> VerSipListesi(const Db& db, const VerSipFiltre& f)
{
    QString sql = S("SELECT M.SIPARIS_NO, M.SIP_NO_MAL, M.SIPARIS_TURU, M.CARI_KODU, C.FIRMA_ADI, M.SIPARIS_TRH, "
                    "M.GENEL_TOPLAM, M.ISKONTO, M.TED_AKTAR FROM VERSIPMA M LEFT OUTER JOIN CARI C ON (M.CARI_KODU = C.CARI_KOD) "
                    "WHERE (1=1)");
    QVariantMap b;
    const auto ekle = [&](const QString& kosul, const QString& ad, const QVariant& v) {
        sql += kosul;
        b[ad] = v;
    };
    if (!f.cariSabit.isEmpty())
        ekle(S(" AND M.CARI_KODU = :SABIT"), S("SABIT"), f.cariSabit);
    static const QHash<VerSipArama, QString> aramalar{
        {VerSipArama::SiparisNo, S(" AND M.SIP_NO_MAL = :ARANAN")},
        {VerSipArama::Cari, S(" AND M.CARI_KODU = :ARANAN")},
        {VerSipArama::Stok, S(" AND M.SIPARIS_NO IN (SELECT SIP_NO FROM VERSIPDE WHERE STOK_KODU = :ARANAN)")},
        {VerSipArama::Tur, S(" AND M.SIPARIS_TURU = :ARANAN")},
    };
    if (!f.aranan.isEmpty() && aramalar.contains(f.arama))
        ekle(aramalar.value(f.arama), S("ARANAN"), f.aranan);
    // Filter 1 keeps sent orders only; 2 keeps every order not stamped 1, those being sent
    // included; any other value does not filter.
    if (f.gonderim == 1)
        sql += S(" AND M.TED_AKTAR = 1");
    else if (f.gonderim == 2)
        sql += S(" AND M.TED_AKTAR <> 1");
    if (f.bekleyen)
        sql += S(" AND M.SIPARIS_NO IN (SELECT SIP_NO FROM VERSIPDE WHERE BACK_ORDER > 0)");
    // Newest order date first, then the highest number within a day.
    Query q(db, sql + S(" ORDER BY M.SIPARIS_TRH DESC, M.SIPARIS_NO DESC"));
    q.bindAll(b).exec();
    QList<VerSipListeSatir> r;
    // Only the date part of the order date is kept.
    while (q.next())
        r.append({q.num(S("SIPARIS_NO")), q.str(S("SIP_NO_MAL")), q.str(S("SIPARIS_TURU")), q.str(S("CARI_KODU")),
                  q.str(S("FIRMA_ADI")), q.dateTime(S("SIPARIS_TRH")).date(), q.num(S("GENEL_TOPLAM")),
                  q.num(S("ISKONTO")), int(q.integer(S("TED_AKTAR")))});
    return r;
}

} // namespace tornaly::invoicing
