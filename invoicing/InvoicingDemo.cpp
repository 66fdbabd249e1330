/*
 * Seeds a demo database with invoicing examples: quotes, parts and customer orders, supplier
 * purchases, invoice print designs, the invoice number series, a counter sale, canned texts,
 * discount rates, a payment period, and the lines and invoices of work orders. SeedInvoicingDemo
 * runs the seeders in a fixed order, and most of them first count existing rows and return when
 * something is already there, so a second run adds nothing. Each seeder builds a SessionContext
 * holding only the rights its save needs and saves through the module's own save functions. The
 * order matters: the purchases bring in the stock the sale picks, and the cash-paid invoice is
 * made before the other work order invoice.
 */
#include "util/Utf8.h"
#include "invoicing/InvoicingDemo.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "invoicing/workorder/IEFatura.h"
#include "invoicing/quotes/Teklif.h"
#include "counters/Counters.h"
#include "context/SessionContext.h"
#include "sql/SqlHelpers.h"
#include "workshop/common/IsEmriSatirlari.h"

#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/sales/Satis.h"
#include "accounts/vouchers/CariHrkFis.h"

#include <algorithm>
#include <cmath>

namespace tornaly::invoicing {

namespace {
using text::S;

// Returns the first column of the first row as an int, 0 when there is no row; a NULL (MAX over an
// empty table) also comes back as 0.
int say(const Db& db, const QString& sql, const QVariantMap& b = {})
{
    Query q(db, sql);
    q.bindAll(b).exec();
    return q.next() ? int(q.value(0).toLongLong()) : 0;
}
// Where the standard design prints each item: left, top (mm from the page start).
const struct {
    // Column stem in KOORFAT: tasarimYaz writes left into <item>_S and top into <item>_U, so FATNO
    // gives FATNO_S = 160 and FATNO_U = 20.
    const char* item;
    int left, top;
} kFaturaYerleri[] = {
    {"FATNO", 160, 20},  {"TRH", 160, 26},    {"FSEVK", 160, 32},   {"VADETRH", 160, 38}, {"OZEL1", 160, 44},
    {"CARIKOD", 15, 38}, {"KR", 15, 44},      {"ADR1", 15, 52},     {"ADR2", 15, 56},     {"ADR3", 15, 60},
    {"VERD", 15, 66},    {"VERNO", 75, 66},   {"PK", 120, 52},      {"SEMT", 120, 56},    {"IL", 120, 60},
    {"SUTB", 12, 80},    {"SNO", 3, 5},       {"SIRA", 12, 28},     {"URUNAD", 41, 62},   {"SKDV", 108, 6},
    {"MIK", 115, 17},    {"OLCU", 129, 8},    {"BIRIMF", 138, 20},  {"ISKS", 162, 6},     {"TUTAR", 169, 24},
    {"ACIKLA", 194, 10}, {"TOP", 140, 200},   {"KDVMAT", 15, 205},  {"BRUT", 140, 205},   {"SISKORN", 140, 210},
    {"ARA", 140, 215},   {"KDV", 140, 220},   {"SNETTUT", 140, 235}, {"YAZI", 15, 245},   {"ALAN1", 15, 252},
    {"ALAN2", 80, 252},  {"SABIT1", 15, 265}, {"SAYFA", 5, 5},
};

// Two quotes of the first customer: parts, labour and a part priced in euro.
void teklifOrnekleri(const Db& db)
{
    // Quotes are seeded only into a database that has none.
    if (say(db, S("SELECT COUNT(*) FROM TEKLIF")) > 0)
        return;
    Query c(db, S("SELECT CARI_KOD FROM CARI ORDER BY CARI_KOD"));
    c.exec();
    // With no customer the quotes are still saved, with an empty CARI_KODU.
    const QString cari = c.next() ? c.str(S("CARI_KOD")) : QString();
    c.finish();
    QList<TeklifParca> parcalar;
    Query st(db, S("SELECT STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV, BIRIMI FROM STOK WHERE SAT_FYT_TL > 0 "
                   "ORDER BY STOK_NO"));
    st.exec();
    // At most four priced stock items are taken in STOK_NO order: the first gets 4.0 where the
    // rest get 1.0, the second gets 10.0 where the rest get 0.0, and a NULL KDV becomes 20.
    while (st.next() && parcalar.size() < 4)
        parcalar.append(TeklifParca{st.str(S("STOK_KOD_NO")), st.str(S("STOK_ADI_TR")), parcalar.isEmpty() ? 4.0 : 1.0,
                                    st.num(S("SAT_FYT_TL")), st.isNull(S("KDV")) ? 20.0 : st.num(S("KDV")),
                                    parcalar.size() == 1 ? 10.0 : 0.0, 0, {}, 0, st.str(S("BIRIMI"))});
    st.finish();
    // The euro-priced part is appended after the stock parts, so the first quote holds up to five
    // parts.
    parcalar.append(TeklifParca{S("DEMO-FAR-EUR"), S("SOL ÖN FAR KOMPLE (İTHAL)"), 1, 0, 20, 0, 180, S("EUR"), 35.5,
                                S("AD")});
    Query m(db, S("SELECT ARC_MODEL_KODU FROM MODEL ORDER BY ARC_MODEL_KODU"));
    m.exec();
    const QString model = m.next() ? m.str(S("ARC_MODEL_KODU")) : QString();
    m.finish();
    SessionContext ctx;
    for (int i = 0; i < 2; ++i) {
        Teklif t;
        // Each quote takes a fresh number from the NEWTEKLF counter.
        t.TEKNO = double(TakeCounterNumber(db, S("NEWTEKLF")));
        t.TEKLIFTRH = ServerToday(db);
        t.CARI_KODU = cari;
        t.SASE_NO = i == 0 ? S("VF1RFB00067123456") : QString();
        t.PLAKA_NO = i == 0 ? S("34TRN481") : S("06ABC42");
        t.KM = i == 0 ? 45210 : 0;
        t.MODEL = i == 0 ? model : QString();
        t.IE_TIP = i == 0 ? S("P") : S("H");
        t.DURUM = i == 0 ? S("B") : S("O");
        t.ACIKLAMA = i == 0 ? S("45.000 KM BAKIMI VE SOL ÖN FAR DEĞİŞİMİ") : S("ÖN TAMPON HASARI");
        t.YUZDE = i == 0 ? 5 : 0;
        // The second quote gets only the first two entries of the list.
        t.parcalar = i == 0 ? parcalar : parcalar.mid(0, 2);
        t.iscilikler = {{S("B45000"), S("45.000 KM PERİYODİK BAKIM İŞÇİLİĞİ"), 2, 1450, 20, 0},
                        {S("F0110"), S("FAR SÖKME TAKMA VE AYARI"), 0.8, 1450, 20, 5}};
        // The second quote drops the headlight labour line and keeps only the maintenance labour.
        if (i == 1)
            t.iscilikler.removeLast();
        TeklifKaydet(ctx, db, t);
    }
}

} // namespace

namespace {

struct TasarimYeri {
    QString item;
    int left, top;
};

// Builds one KOORFAT row: seven fixed header columns, then two columns for each place. The
// design's ID is read back as the table's largest ID after the insert.
int tasarimYaz(const Db& db, const QString& ad, const QList<TasarimYeri>& yerler)
{
    QStringList kolonlar{S("FATFORM_ADI"), S("SABIT1"), S("TOPLAM_VSB"), S("BASLIK_VSB"), S("SAYFAISIM"),
                         S("SAYFAGEN"), S("SAYFAYUK")};
    // Page width 210 and height 297 go into the SQL as literals; the name, the fixed text and the
    // page label are bound.
    QStringList degerler{S(":AD"), S(":SABIT"), S("1"), S("0"), S(":SAYFA"), S("210"), S("297")};
    for (const TasarimYeri& y : yerler) {
        kolonlar << y.item + S("_S") << y.item + S("_U");
        // The coordinates are ints turned into text, so they are written straight into the
        // statement.
        degerler << QString::number(y.left) << QString::number(y.top);
    }
    db.exec(S("INSERT INTO KOORFAT (%1) VALUES (%2)").arg(kolonlar.join(S(", ")), degerler.join(S(", "))),
            {{S("AD"), ad},
             {S("SABIT"), S("İşbu fatura muhteviyatına 7 gün içinde itiraz edilmediği takdirde aynen kabul edilmiş sayılır.")},
             {S("SAYFA"), S("A4   (210mm x 297mm)")}});
    return say(db, S("SELECT MAX(ID) FROM KOORFAT"));
}

} // namespace

// The standard design carries every place in kFaturaYerleri; the new design's ID is returned.
int SeedFaturaTasarimi(const Db& db)
{
    QList<TasarimYeri> yerler;
    for (const auto& y : kFaturaYerleri)
        yerler << TasarimYeri{QLatin1String(y.item), y.left, y.top};
    return tasarimYaz(db, S("Standart Fatura"), yerler);
}

int SeedSatisTasarimi(const Db& db)
{
    // The standard places without the work order's own field, with the
    // dispatch number under the date and the line discount beside the VAT table.
    QList<TasarimYeri> yerler;
    for (const auto& y : kFaturaYerleri)
        if (qstrcmp(y.item, "OZEL1") != 0)
            yerler << TasarimYeri{QLatin1String(y.item), y.left, y.top};
    // IRSNO takes exactly the spot OZEL1 had, (160, 44).
    yerler << TasarimYeri{S("IRSNO"), 160, 44} << TasarimYeri{S("KISK"), 90, 205};
    return tasarimYaz(db, S("Satış Faturası"), yerler);
}

namespace {

// A closed work order's one part and one labour line, as the workshop gave
// them; false when the part's card is missing.
bool isEmrineSatirlar(const Db& db, const QString& no, int fyili, const char* stokKod, const char* iscilikKod,
                      const char* iscilikAdi, double sure)
{
    Query st(db, S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL FROM STOK WHERE STOK_KOD_NO = :K"));
    st.bind(S("K"), S(stokKod)).exec();
    // An unknown stock code returns false before any row is written, so the work order stays
    // without lines.
    if (!st.next())
        return false;
    // A single line with SIRANO 1, quantity 1, KDV 20, no discount, type 'M' and depot '1', priced
    // at the card's sale price.
    db.exec(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_NO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, "
              "VERILEN_MIKTAR, STOK_FIYATI, KDV, ISK_ORAN, GARANTI_TIPI, DEPO_KODU) "
              "VALUES (:N, :F, 1, :SN, :K, :A, 1, 1, :P, 20, 0, 'M', '1')"),
            {{S("N"), no}, {S("F"), fyili}, {S("SN"), st.value(S("STOK_NO"))}, {S("K"), st.str(S("STOK_KOD_NO"))},
             {S("A"), st.str(S("STOK_ADI_TR"))}, {S("P"), st.num(S("SAT_FYT_TL"))}});
    // The query is closed only after its values have been bound into the insert above.
    st.finish();
    // The labour line costs 1450 per unit, with the duration the caller gives.
    db.exec(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, QTY, ISCILIK_B_FIYATI, KDV, "
              "ISK_ORAN, GARANTI_TIPI) VALUES (:N, :F, 1, :IK, :IA, :SU, 1, 1450, 20, 0, 'M')"),
            {{S("N"), no}, {S("F"), fyili}, {S("IK"), S(iscilikKod)}, {S("IA"), S(iscilikAdi)}, {S("SU"), sure}});
    // The part left the main warehouse for the service depot, as the parts
    // counter hands it over: the work order's save writes both movements.
    SessionContext ctx;
    ctx.Database1 = db;
    workshop::IsEmriYazimi w;
    w.parcalar = false;
    w.iscilikler = false;
    // The document is loaded back after both inserts, so the save sees the new lines.
    workshop::IsEmriSatirlariYaz(db, ctx, workshop::IsEmriBelgesiYukle(db, no), w);
    return true;
}

// The clerk who invoices on the work order's delivery day: the invoice right,
// not the accounting right, so a saved invoice is not posted.
SessionContext faturaci(const Db& db, const QDate& gun)
{
    SessionContext ctx;
    ctx.Database1 = db;
    // The working period is the whole calendar year of the given day, so an invoice dated that day
    // falls inside it.
    ctx.CalismaYiliNo = gun.year();
    ctx.CalismaYili = QString::number(gun.year());
    ctx.DonemBasTarih = QDate(gun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(gun.year(), 12, 31);
    ctx.AktifKullanici.name = S("Demo Kullanıcı");
    // Only the invoice right is set; with no accounting right, a saved invoice is not posted.
    ctx.AktifKullanici.iefatura = S("Y");
    return ctx;
}

// The first work order a query gives: its number, year and expected end.
struct KapaliIsEmri {
    QString no;
    int fyili = 0;
    QDate gun;
};
// Takes an unexecuted query, executes it and reads its first row; with no row, k.no stays empty.
// The query is finished before returning, so the caller can run others.
KapaliIsEmri ilkIsEmri(Query& ie)
{
    KapaliIsEmri k;
    ie.exec();
    if (ie.next()) {
        k.no = ie.str(S("IS_EMRI_NO"));
        k.fyili = int(ie.num(S("FYILI")));
        // TAHMINI_TES_TRH becomes the invoice day; a NULL gives an invalid date, which the callers
        // reject.
        k.gun = Query::toDate(ie.value(S("TAHMINI_TES_TRH")));
    }
    ie.finish();
    return k;
}

// The closed maintenance work order of the returning vehicle gets its
// customer's parts and labour, and their invoice. Its warranty lines (the
// claim, added later) stay to be invoiced to the distributor: the list's
// "Fat.Kesilmemiş" among the closed work orders shows it.
void kismenFaturaliIsEmri(const Db& db)
{
    Query ie(db, S("SELECT IS_EMRI_NO, FYILI, TAHMINI_TES_TRH FROM ISEMRI WHERE KAPANDI = 'E' AND IE_TIP = 'B' "
                   "ORDER BY IS_EMRI_NO"));
    const KapaliIsEmri k = ilkIsEmri(ie);
    if (k.no.isEmpty())
        return;
    const QString& no = k.no;
    const int fyili = k.fyili;
    const QDate& gun = k.gun;
    const QVariantMap anahtar{{S("N"), no}};
    // Nothing happens without a valid date, or when the work order already has part lines or an
    // invoice, so a second run changes nothing.
    if (!gun.isValid() || say(db, S("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :N"), anahtar) > 0 ||
        say(db, S("SELECT COUNT(*) FROM SERFAT WHERE IS_EMRI_NO = :N"), anahtar) > 0)
        return;
    // Part 90915-YZZD4 with two hours of maintenance labour; when that stock code is missing, the
    // work order stays without lines or invoice.
    if (!isEmrineSatirlar(db, no, fyili, "90915-YZZD4", "BAKIM-30", "30.000 KM PERİYODİK BAKIM İŞÇİLİĞİ", 2))
        return;
    // The invoice is made as the invoice window makes it, by a user without the
    // accounting right: it stays unposted, as the clerk left it.
    const SessionContext ctx = faturaci(db, gun);
    IEFatura f = YeniIEFatura(ctx, db, S("I"));
    // The invoice is dated the work order's expected end day, at midnight.
    f.set(S("TARIH"), QDateTime(gun, QTime(0, 0)));
    // The invoice is saved only when it could be built from the work order.
    if (IsEmriFaturaOlustur(ctx, db, f, no, fyili))
        IEFaturaKaydet(ctx, db, f);
}

// The closed brake repair gets its pads and labour, its invoice, and is
// paid in cash at the counter through the cash plan "MERKEZ" (the accounting
// demo posts it). Made before the other invoices, while its customer owes nothing.
void nakitOdenmisFatura(const Db& db)
{
    // NOT EXISTS skips brake work orders that already have an invoice, so a rerun picks none that
    // were invoiced.
    Query ie(db, S("SELECT IS_EMRI_NO, FYILI, TAHMINI_TES_TRH FROM ISEMRI I WHERE KAPANDI = 'E' AND IE_TIP = 'A' "
                   "AND NOT EXISTS (SELECT 1 FROM SERFAT F WHERE F.IS_EMRI_NO = I.IS_EMRI_NO) ORDER BY IS_EMRI_NO"));
    const KapaliIsEmri k = ilkIsEmri(ie);
    if (k.no.isEmpty())
        return;
    const QString& no = k.no;
    const int fyili = k.fyili;
    const QDate& gun = k.gun;
    const QVariantMap anahtar{{S("N"), no}};
    // Without the MERKEZ payment plan, or when the work order already has lines, nothing is
    // written.
    if (!gun.isValid() || say(db, S("SELECT COUNT(*) FROM ODEPLAN WHERE ODE_KOD = 'MERKEZ'")) == 0 ||
        say(db, S("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :N"), anahtar) > 0)
        return;
    if (!isEmrineSatirlar(db, no, fyili, "04465-0K240", "FREN-ON", "ÖN FREN BALATASI DEĞİŞİMİ", 1.2))
        return;
    const SessionContext ctx = faturaci(db, gun);
    IEFatura f = YeniIEFatura(ctx, db, S("I"));
    f.set(S("TARIH"), QDateTime(gun, QTime(0, 0)));
    // When the invoice cannot be built from the work order, its lines stay but no invoice or
    // payment is saved.
    if (!IsEmriFaturaOlustur(ctx, db, f, no, fyili))
        return;
    f.set(S("ODE_KOD"), S("MERKEZ"));
    // ODE_TIP "N" together with the MERKEZ plan marks the invoice as cash.
    f.set(S("ODE_TIP"), S("N"));
    // The payment voucher is made only after the invoice is saved, because it reads the saved net
    // amount, customer and invoice number.
    if (!IEFaturaKaydet(ctx, db, f))
        return;
    // The cashier takes the whole amount into the plan's cash box.
    accounts::CariHrkFisi odeme = accounts::FaturaOdemeFisiHazirla(
        ctx, db, S("I"), S("N"), S("B"), f.deger(S("NET_TUTAR")).toDouble(), S("MERKEZ"),
        f.deger(S("CARI_KOD")).toString(), f.deger(S("FAT_NO")).toString(), f.satisNo());
    // Paid at the counter on the day of the invoice.
    odeme.TARIH = gun;
    // Each line gets the same due date, so the voucher is settled on the invoice day.
    for (accounts::CariHrkFisSatiri& satir : odeme.satirlar)
        satir.VADE_TRH = gun;
    // The voucher takes its own number from the NEWCARI counter.
    odeme.CARI_NO = double(TakeCounterNumber(db, S("NEWCARI")));
    accounts::CariHrkFisKaydet(ctx, db, odeme);
}

} // namespace

// A supplier's invoice-waybill already booked and a waybill of the same
// supplier that waits for its invoice ("Alış İşlemleri").
void alisOrnekleri(const Db& db)
{
    // Needs supplier 320.001 and an empty ALIS table; otherwise nothing is written.
    if (say(db, S("SELECT COUNT(*) FROM ALIS")) > 0 || say(db, S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = '320.001'")) == 0)
        return;
    SessionContext ctx;
    ctx.Database1 = db;
    ctx.AktifKullanici.alis = S("Y");
    ctx.AktifKullanici.depo = S("1");
    QList<std::pair<double, double>> parcalar; // STOK_NO, purchase price
    Query st(db, S("SELECT STOK_NO, SAT_FYT_TL FROM STOK WHERE SAT_FYT_TL > 0 ORDER BY STOK_NO"));
    st.exec();
    while (st.next() && parcalar.size() < 5)
        parcalar << std::pair{st.num(S("STOK_NO")), std::round(st.num(S("SAT_FYT_TL")) * 0.6 * 100) / 100};
    st.finish();
    // Both documents together use five parts, indexes 0 to 4.
    if (parcalar.size() < 5)
        return;
    const QDate bugun = ServerToday(db);
    const auto belge = [&](int tipNo, const QString& no, const QDate& tarih, int ilk, int son) {
        AlisBelge b = YeniAlis(ctx, db, tipNo);
        AlisCariAta(ctx, db, b, S("320.001"));
        b.set(S("IRS_NO"), no);
        b.set(S("IRSTARIH"), QDateTime(tarih, QTime(0, 0)));
        // Only type 3 gets invoice number, invoice date and an empty due date; type 2 stays a bare
        // waybill.
        if (tipNo == 3) {
            b.set(S("FATIRSNO"), no);
            b.set(S("FATARIH"), QDateTime(tarih, QTime(0, 0)));
            b.set(S("VADETRH"), QVariant()); // due from the invoice date
        }
        for (int i = ilk; i <= son; ++i) {
            AlisStokEkle(ctx, db, b, parcalar[i].first);
            // The quantity grows with the index: parts 0 to 2 get 2, 3 and 4; parts 3 and 4 get 5
            // and 6.
            b.satirlar.last().MIKTAR = 2 + i;
            b.satirlar.last().FIYAT_TL = parcalar[i].second;
        }
        AlisKaydet(ctx, db, b);
    };
    // Parts 0 to 2 on a type 3 document dated 12 days back, parts 3 and 4 on a type 2 document
    // dated 2 days back.
    belge(3, S("OYP2026-0412"), bugun.addDays(-12), 0, 2);
    belge(2, S("OYP-IRS-0431"), bugun.addDays(-2), 3, 4);
}

// Parts orders in each state: one open, one sent and partly received, one
// received in full; a customer order still open and one delivered.
void siparisOrnekleri(const Db& db)
{
    if (say(db, S("SELECT COUNT(*) FROM VERSIPMA")) > 0 || say(db, S("SELECT COUNT(*) FROM CARI WHERE CARI_KOD = '320.001'")) == 0)
        return;
    SessionContext ctx;
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(ServerToday(db).year());
    QList<double> parcalar;
    Query st(db, S("SELECT STOK_NO FROM STOK WHERE SAT_FYT_TL > 0 ORDER BY STOK_NO"));
    st.exec();
    while (st.next() && parcalar.size() < 4)
        parcalar << st.num(S("STOK_NO"));
    st.finish();
    // The customer is the lowest account code other than the supplier's.
    const QString musteri = SqlLookup(db, S("SELECT MIN(CARI_KOD) FROM CARI WHERE CARI_KOD <> '320.001'")).toString();
    if (parcalar.size() < 4 || musteri.isEmpty())
        return;
    const QDate bugun = ServerToday(db);
    const auto siparis = [&](const QString& tur, int gunOnce, int ilk, int son, bool gonderildi, double gelenOrani) {
        VerSip s = YeniVerSip(ctx, db);
        s.SIPARIS_TRH = bugun.addDays(-gunOnce);
        s.SIPARIS_TURU = tur;
        s.CARI_KODU = S("320.001");
        for (int i = ilk; i <= son; ++i)
            if (const auto p = SipStokOku(db, parcalar[i])) {
                VerSipParcaEkle(ctx, db, s, *p);
                s.satirlar.last().SIP_MIK = 4;
                // Each line orders 4, and the received amount is floor(4 × ratio): ratio 1 gives
                // 4, 0.5 gives 2 and 0 gives 0.
                s.satirlar.last().GELEN_MIK = std::floor(4 * gelenOrani);
            }
        if (gonderildi) {
            s.TED_AKTAR = SipGonderildi;
            // A sent order counts as sent on its order date.
            s.GOND_TRH = s.SIPARIS_TRH;
        }
        VerSipKaydet(ctx, db, s);
    };
    // Three supplier orders: 20 days back with parts 0 to 2, sent and fully received; 6 days back
    // with parts 1 to 3, sent and half received; today with parts 0 and 1, not sent.
    siparis(S("S"), 20, 0, 2, true, 1);
    siparis(S("A"), 6, 1, 3, true, 0.5);
    siparis(S("S"), 0, 0, 1, false, 0);
    // Two customer orders: open with parts 0 and 3, nothing reserved; delivered with parts 2 and
    // 3, each line reserving its whole ordered amount.
    for (const bool teslim : {false, true}) {
        AlSip a = YeniAlSip(ctx, db);
        a.CARI_KODU = musteri;
        a.STATU = teslim ? AlSipTeslim : AlSipYeni;
        AlSipParcaEkle(ctx, db, a, parcalar[teslim ? 2 : 0]);
        AlSipParcaEkle(ctx, db, a, parcalar[3]);
        for (AlSipSatir& l : a.satirlar)
            l.REZERV_MIK = teslim ? l.SIP_MIK : 0;
        AlSipKaydet(ctx, db, a);
    }
}

// A counter sale with its dispatch note (kind R) to the first customer that
// is no e-invoice customer, from the parts the demo's purchases brought in.
void satisOrnekleri(const Db& db)
{
    if (say(db, S("SELECT COUNT(*) FROM SATIS")) > 0)
        return;
    // The first 120.% account with no EF_MUKELLEF flag; a NULL flag counts as 0.
    const QString musteri = SqlLookup(db, S("SELECT MIN(CARI_KOD) FROM CARI WHERE CARI_KOD LIKE '120.%' AND "
                                            "COALESCE(EF_MUKELLEF, 0) = 0")).toString();
    QList<double> parcalar;
    // Only parts with at least 2 in depot 1 qualify, which the purchase seeder provides when it
    // has run.
    Query st(db, S("SELECT M.STOK_NO FROM STOKMIK M WHERE M.DEPO_KOD = '1' AND M.MIKTAR >= 2 ORDER BY M.STOK_NO"));
    st.exec();
    while (st.next() && parcalar.size() < 2)
        parcalar << st.num(S("STOK_NO"));
    st.finish();
    if (musteri.isEmpty() || parcalar.size() < 2)
        return;
    const QDate bugun = ServerToday(db);
    SessionContext ctx;
    ctx.Database1 = db;
    ctx.CalismaYili = QString::number(bugun.year());
    ctx.DonemBasTarih = QDate(bugun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(bugun.year(), 12, 31);
    ctx.AktifKullanici.satis = S("Y");
    ctx.AktifKullanici.depo = S("1");
    Satis s = YeniSatis(ctx, db);
    // Five days back, but never before the period start: on 3 January the date is 1 January.
    s.set(S("FATARIH"), QDateTime(std::max(bugun.addDays(-5), ctx.DonemBasTarih), QTime(0, 0)));
    SatisCariAta(ctx, db, s, musteri);
    SatisTipSec(ctx, db, s, S("R"));
    for (const double p : parcalar)
        SatisParcaEkle(ctx, db, s, p);
    // Only the last line is set to 2; the other line keeps the quantity SatisParcaEkle gave it.
    s.satirlar.last().MIKTAR = 2;
    // The first part goes at a clearance discount, below its cost.
    s.satirlar.first().ISK_ORAN = 50;
    // Totals are recalculated after the discount change, so the saved amounts include it.
    UpdateTotals(ctx, db, s);
    SatisKayitSecenekleri sec;
    // The sale is saved without posting to accounting.
    sec.muhasebe = false;
    SatisKaydet(ctx, db, s, sec);
}

void SeedInvoicingDemo(const Db& db)
{
    teklifOrnekleri(db);
    // Seeders whose tables may be absent run only when those tables exist.
    if (db.dialect().tableExists(db, S("VERSIPMA")))
        siparisOrnekleri(db);
    if (db.dialect().tableExists(db, S("CARI")) && db.dialect().tableExists(db, S("ALIS")))
        alisOrnekleri(db);
    // Both designs are written only into an empty KOORFAT, so existing designs are never
    // duplicated.
    if (say(db, S("SELECT COUNT(*) FROM KOORFAT")) == 0) {
        SeedFaturaTasarimi(db);
        SeedSatisTasarimi(db);
    }
    FatTaniDegerleri seri = FatTaniOku(db);
    // A series still at its start (FATNO 1 or lower) gets prefix TRN and number 4711; a used
    // series is left alone.
    if (seri.FATNO <= 1) {
        seri.SABITHARF = S("TRN");
        seri.FATNO = 4711;
        FatTaniYaz(db, seri);
    }
    // Runs after the purchases, so depot 1 holds the stock the sale looks for.
    if (db.dialect().tableExists(db, S("CARI")) && db.dialect().tableExists(db, S("SATIS")))
        satisOrnekleri(db);
    // The canned texts go in only when the table is empty; the first matches the designs' SABIT1
    // text.
    if (say(db, S("SELECT COUNT(*) FROM HAZIRMETIN")) == 0)
        for (const char* m : {"İşbu fatura muhteviyatına 7 gün içinde itiraz edilmediği takdirde aynen kabul edilmiş sayılır.",
                              "Ödemeler fatura tarihinden itibaren 30 gün içinde yapılmalıdır.",
                              "Garanti kapsamındaki işlemler bedelsizdir."}) {
            HazirMetin h{0, S(m)};
            HazirMetinYaz(db, h);
        }
    // Rates 1 and 2: 5 % for cash and 2 % within 30 days.
    if (say(db, S("SELECT COUNT(*) FROM ISKORAN")) == 0) {
        IskontoOraniYaz(db, {1, 0, 5, S("PEŞİN ÖDEMEDE %5 İSKONTO")});
        IskontoOraniYaz(db, {2, 30, 2, S("30 GÜN İÇİNDE ÖDEMEDE %2 İSKONTO")});
    }
    // A 30-day period is added only when no sales period ('S') exists yet.
    if (db.dialect().tableExists(db, S("PERIYOT")) &&
        say(db, S("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = 'S'")) == 0)
        db.exec(S("INSERT INTO PERIYOT (SAT_SER, ARA_TIP, PER_GUN, PER_AD) VALUES ('S', 'T', 30, '30 GÜN')"));

    // The cash-paid invoice runs first, while its customer owes nothing.
    if (db.dialect().tableExists(db, S("ISEMRI"))) {
        nakitOdenmisFatura(db);
        kismenFaturaliIsEmri(db);
    }
    // Lines for the open maintenance work order, when nobody gave it any.
    Query ie(db, S("SELECT IS_EMRI_NO, FYILI FROM ISEMRI WHERE KAPANDI = 'H' AND IE_TIP = 'B' ORDER BY IS_EMRI_NO"));
    ie.exec();
    // Without an open maintenance work order, the seeding ends here.
    if (!ie.next())
        return;
    const QString no = ie.str(S("IS_EMRI_NO"));
    const int fyili = int(ie.num(S("FYILI")));
    ie.finish();
    const QVariantMap anahtar{{S("N"), no}};
    // Part or labour lines already there mean the work order was given lines, so it is left as it
    // is.
    if (say(db, S("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :N"), anahtar) > 0 ||
        say(db, S("SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = :N"), anahtar) > 0)
        return;
    Query st(db, S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV FROM STOK "
                   "WHERE SAT_FYT_TL > 0 ORDER BY STOK_NO"));
    st.exec();
    int sira = 0;
    // Up to four priced parts from depot '2': the first with quantity 4, the second with a 10 %
    // discount, the fourth as warranty 'G' and the rest as 'M'; a NULL KDV becomes 20.
    while (st.next() && sira < 4) {
        ++sira;
        db.exec(S("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_NO, STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, "
                  "VERILEN_MIKTAR, STOK_FIYATI, KDV, ISK_ORAN, GARANTI_TIPI, DEPO_KODU) "
                  "VALUES (:N, :F, :S, :SN, :K, :A, :M, :M, :P, :KDV, :I, :G, '2')"),
                {{S("N"), no}, {S("F"), fyili}, {S("S"), sira}, {S("SN"), st.value(S("STOK_NO"))},
                 {S("K"), st.str(S("STOK_KOD_NO"))}, {S("A"), st.str(S("STOK_ADI_TR"))},
                 {S("M"), sira == 1 ? 4.0 : 1.0}, {S("P"), st.num(S("SAT_FYT_TL"))},
                 {S("KDV"), st.isNull(S("KDV")) ? 20.0 : st.num(S("KDV"))}, {S("I"), sira == 2 ? 10.0 : 0.0},
                 {S("G"), sira == 4 ? S("G") : S("M")}});
    }
    st.finish();
    struct Isc {
        const char* kod;
        const char* ad;
        double sure, fiyat;
        const char* grup;
    };
    // Two priced labour lines and one NOT line with zero duration and price in group A.
    const Isc iscilikler[] = {
        {"B15000", "15.000 KM PERİYODİK BAKIM İŞÇİLİĞİ", 1.5, 1450.0, ""},
        {"K0201", "ÖN SOL KAPI AYARI", 0.5, 1450.0, ""},
        {"NOT", "SİLECEK LASTİKLERİ MÜŞTERİ TARAFINDAN GETİRİLDİ", 0, 0, "A"},
    };
    int isira = 0;
    // Lines are numbered 1 to 3 by isira; an empty group is stored as NULL instead of empty text.
    for (const Isc& i : iscilikler)
        db.exec(S("INSERT INTO ISCILIK (ISEMRI_NO, FYILI, SIRANO, ARIZA_KODU, ARIZA_ADI, ARIZA_GRUP, SURE, QTY, "
                  "ISCILIK_B_FIYATI, KDV, ISK_ORAN, GARANTI_TIPI) VALUES (:N, :F, :S, :K, :A, :G, :SU, 1, :P, 20, 0, 'M')"),
                {{S("N"), no}, {S("F"), fyili}, {S("S"), ++isira}, {S("K"), S(i.kod)}, {S("A"), S(i.ad)},
                 {S("G"), *i.grup ? QVariant(S(i.grup)) : QVariant()}, {S("SU"), i.sure}, {S("P"), i.fiyat}});
}

} // namespace tornaly::invoicing
