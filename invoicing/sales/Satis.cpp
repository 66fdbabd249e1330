/*
 * Keeps a sales document in memory (a header map plus a list of lines), changes it as the user
 * edits it, and stores or deletes it together with the stock, account, order-reservation and call
 * rows that follow from it. Most editing functions change the `Satis` value and end with
 * UpdateTotals, so the header's total fields follow the lines and the header discount. SatisKaydet
 * first runs the checks. Then, inside one retried transaction, it settles the invoice number under
 * the series lock, locks a stored sale by its version, writes the header and lines, links
 * dispatch-note lines, and writes stock and account movements. The voucher transfer and the Excel
 * copy run only after the commit, and SatisSil removes the same rows under a row lock.
 */
#include "invoicing/sales/Satis.h"
#include "util/GunSiniri.h"
#include "db/NullIfEmpty.h"
#include "money/Money.h"
#include "invoicing/SatirAlanlari.h"
#include "guard/MiktarKontrol.h"
#include "guard/SatirKontrol.h"
#include "accounts/ledger/CariHrk.h"
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/Dialect.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "invoicing/numbering/FatNo.h"
#include "invoicing/print/IEFatExcel.h"
#include "invoicing/workorder/IEFatura.h"
#include "messages/Messages.h"
#include "services/KurBul.h"
#include "services/BelgeKilidi.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/prices/Iskonto.h"
#include "util/Utf8.h"

#include <QSet>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tornaly::invoicing {

namespace {

using text::S;

// The SATIS columns the header map carries. basligiOku copies only these from a stored row, and
// the insert and update statements in basligiYaz are built from this order.
const QStringList& satisKolonlari()
{
    static const QStringList k = {
        S("SATIS_NO"), S("CARIKOD"), S("TIP"), S("FATIRSNO"), S("FATARIH"), S("SAAT"), S("VADETRH"), S("IRS_NO"),
        S("IRSTARIH"), S("BRUTTUT"), S("INR_YUZD"), S("TOP_ISK"), S("YUZDE"), S("KDVTUT"), S("KDVTEV"),
        S("KDVTEV_TUT"), S("NETTUT"), S("NETTUT_DVZ"), S("DOVIZ_KODU"), S("TL_KURDEGER"), S("INDIRIM"), S("MASRAF"),
        S("USD_KUR"), S("USD_TUTAR"), S("ODEME_SEKLI"), S("ODE_KOD"), S("ODE_TIP"), S("FIS_NO"), S("AKTARILDI"),
        S("ENT_KOD"), S("STATU"), S("TEKLIF_NO"), S("PER_KOD"), S("SEVK_CARI"), S("SEVK_TARIH"), S("ACIKLAMA"),
        S("EF_STATU"), S("EF_GUID"), S("EF_POSTAKUTUSU"), S("EXCEL_AKTAR"), S("KAYIT_SURUM")};
    return k;
}

// The SATISAYR columns in insert order. satirlariYaz relies on the positions: the first 14 are
// always sent, the next 11 (FYT_DOVIZ to MALIYET_FYT_TL) only when some line fills them, and
// KAYIT_TRH is always last. A column added here must fit that split.
const QStringList& satisayrKolonlari()
{
    static const QStringList k = {S("SATIS_NO"), S("SIRANO"), S("SAT_TIP"), S("STOK_NO"), S("STOK_KODU"),
                                  S("STOK_ADI"), S("MIKTAR"), S("FIYAT"), S("KDV"), S("KDV_DAHIL"), S("ISK_ORAN"),
                                  S("ISK_TUT"), S("GER_TUT"), S("DEPO_KODU"), S("FYT_DOVIZ"), S("DOVIZ_KODU"),
                                  S("TL_KURDEGER"), S("FYT_USD"), S("PER_KOD"), S("IRS_NO"), S("IRS_SIRA"),
                                  S("FAT_NO"), S("SIP_NO"), S("SIP_SIRANO"), S("MALIYET_FYT_TL"), S("KAYIT_TRH")};
    return k;
}

// Marks other operations own: the voucher, the e-invoice exchange, the
// Excel copy and the printed mark.
bool baskasininKolonu(const QString& k)
{
    // USD_KUR and USD_TUTAR are counted with these too: a stored sale's update never writes them,
    // and a new sale starts them as NULL.
    static const QSet<QString> k_ = {S("FIS_NO"), S("AKTARILDI"), S("EF_GUID"), S("EXCEL_AKTAR"), S("USD_KUR"),
                                     S("USD_TUTAR")};
    return k_.contains(k);
}

// What a save reads before its transaction, in one statement: the customer,
// the folder of the Excel copy and the dollar's rate of the invoice date (as
// KurBul reads it) for the account row.
struct KayitOncesi {
    CariBilgi cari;
    QString excelKlasoru;
    // Empty when no rate was found or the rate read as zero.
    std::optional<double> usdKuru;
};

KayitOncesi kayitOncesiOku(const Db& db, const Satis& s)
{
    // The one-row derived table, left-joined to CARI, makes the statement give a row even for a
    // customer code that is not found. The Excel folder and the dollar rate are therefore read
    // either way. The rate is the latest selling rate dated before the bound limit.
    Query q(db, S("SELECT ") + S(kCariKolonlari) +
                    S(", (SELECT FILE_PATH FROM PARAMET LIMIT 1) AS EXCEL_KLASOR, (SELECT TLDEGERI_SATIS FROM KURDEGER "
                      "WHERE DOVIZ_KODU = :USD AND TARIH < :KT ORDER BY TARIH DESC LIMIT 1) AS USD_KURU "
                      "FROM (SELECT 1 AS BIR) B LEFT JOIN CARI C ON C.CARI_KOD = :K"));
    const QDate tarih = s.faturaTarihi();
    // With a valid date the limit is GunSonuSiniri of it. Without one it is a typed NULL
    // timestamp, against which `TARIH <` matches no row, so no rate comes back.
    q.bind(S("K"), s.cariKod())
        .bind(S("USD"), S("USD"))
        .bind(S("KT"), tarih.isValid() ? QVariant(GunSonuSiniri(tarih)) : QVariant(QMetaType(QMetaType::QDateTime)))
        .exec();
    KayitOncesi k;
    if (!q.next())
        return k;
    k.cari = cariBilgisi(q);
    k.excelKlasoru = q.str(S("EXCEL_KLASOR")).trimmed();
    // A rate read as zero leaves usdKuru empty, and HareketYap then passes no dollar rate on to
    // the account row.
    if (const double kur = q.num(S("USD_KURU")); kur != 0)
        k.usdKuru = kur;
    return k;
}

// The local currency is rate 1 with no lookup. Any other currency goes to GetCurrencyRate for the
// document date, or for the server's today when the document has no valid date yet.
double kurBul(const SessionContext& ctx, const Db& db, const QString& doviz, const QDate& tarih)
{
    if (YerelParaMi(ctx, doviz))
        return 1.0;
    return GetCurrencyRate(db, doviz, false, tarih.isValid() ? tarih : ServerToday(db));
}

// Maps SATISAYR columns to SatisSatir members for SatirOku. MALIYET_FYT_TL is not listed because
// satirOku reads it on its own.
const SatirAlani<SatisSatir> kSatisSatirAlanlari[] = {
    {"SIRANO", &SatisSatir::SIRANO},
    {"SAT_TIP", &SatisSatir::SAT_TIP, true},
    {"STOK_NO", &SatisSatir::STOK_NO},
    {"STOK_KODU", &SatisSatir::STOK_KODU},
    {"STOK_ADI", &SatisSatir::STOK_ADI},
    {"MIKTAR", &SatisSatir::MIKTAR},
    {"FIYAT", &SatisSatir::FIYAT},
    {"KDV", &SatisSatir::KDV},
    {"KDV_DAHIL", &SatisSatir::KDV_DAHIL, true},
    {"ISK_ORAN", &SatisSatir::ISK_ORAN},
    {"ISK_TUT", &SatisSatir::ISK_TUT},
    {"GER_TUT", &SatisSatir::GER_TUT},
    {"DEPO_KODU", &SatisSatir::DEPO_KODU, true},
    {"FYT_DOVIZ", &SatisSatir::FYT_DOVIZ},
    {"DOVIZ_KODU", &SatisSatir::DOVIZ_KODU, true},
    {"TL_KURDEGER", &SatisSatir::TL_KURDEGER},
    {"FYT_USD", &SatisSatir::FYT_USD},
    {"PER_KOD", &SatisSatir::PER_KOD},
    {"IRS_NO", &SatisSatir::IRS_NO},
    {"IRS_SIRA", &SatisSatir::IRS_SIRA},
    {"FAT_NO", &SatisSatir::FAT_NO},
    {"SIP_NO", &SatisSatir::SIP_NO},
    {"SIP_SIRANO", &SatisSatir::SIP_SIRANO},
    {"KAYIT_TRH", &SatisSatir::KAYIT_TRH},
};

SatisSatir satirOku(const Query& q)
{
    SatisSatir l = SatirOku(q, kSatisSatirAlanlari);
    // The cost price keeps NULL apart from zero (an invalid QVariant for a NULL column) and is
    // paired with the line's stock code in MALIYET.
    l.MALIYET = {q.isNull(S("MALIYET_FYT_TL")) ? QVariant() : QVariant(q.num(S("MALIYET_FYT_TL"))), l.STOK_KODU};
    return l;
}

bool parcaSatiri(const SatisSatir& l)
{
    // Part lines have SAT_TIP "P"; the code elsewhere uses "I" for labour and "A" for text lines.
    // satirlariYaz uses this test to pick the lines whose cost is looked up.
    return l.SAT_TIP == QLatin1String("P");
}

QList<SatisSatir> satirlariOku(const Db& db, double satisNo)
{
    QList<SatisSatir> r;
    // Ordered by SIRANO, so the lines come back in their entry order.
    Query q(db, S("SELECT * FROM SATISAYR WHERE SATIS_NO = :S ORDER BY SIRANO"));
    q.bind(S("S"), satisNo).exec();
    while (q.next())
        r << satirOku(q);
    return r;
}

void adimBildir(const std::function<void(const QString&)>& adim, const char* ad)
{
    // A caller may pass no step callback; then the save and delete steps are simply not reported.
    if (adim)
        adim(S(ad));
}

// The sale's own wording of a number already used (a blank after "var !").
QString satisFatNoMesaji(const FatNoKullanim& k)
{
    // Sale numbers are whole doubles. The 'f' format with 0 decimals prints a number such as
    // 1234567 in full, not in exponent form.
    const QString no = QString::number(k.satisNo, 'f', 0);
    // k.satis picks the wording: either another sale holds the number, or a work-order invoice
    // does.
    return k.satis ? S("Aynı Fatura Nolu Satış Faturası Kaydı var ! Satış No:") + no
                   : S("Aynı Fatura Nolu İşemri Faturası Kaydı var ! Satış No:") + no;
}

bool yetkiK(const SessionContext& ctx)
{
    // A user whose sale right starts with "K" may only issue invoices. Customer, line and discount
    // changes, and a kind change on a stored document, are refused with yalnizFaturaKesme.
    return ctx.AktifKullanici.satis.startsWith(QLatin1Char('K'));
}

QString yalnizFaturaKesme()
{
    return S("Yalnız fatura kesme yetkiniz var!");
}

} // namespace

// ---- kinds -------------------------------------------------------------------

const QStringList& SatisTipleri()
{
    // The eight kinds a sale can hold. kontroller refuses to save any other kind, and SatisTipSec
    // ignores any other.
    static const QStringList t = {S("F"), S("İ"), S("R"), S("A"), S("L"), S("E"), S("M"), S("N")};
    return t;
}

QString SatisIrsaliyeHarfi()
{
    return S("İ");
}

QString SatisTipAdi(const QString& tip)
{
    // Full kind names. An unknown kind gives an empty string through QHash::value.
    static const QHash<QString, QString> m{{S("F"), S("Satış Faturası")},
                                           {S("İ"), S("Satış İrsaliyesi")},
                                           {S("R"), S("Satış İrsaliyeli Fatura")},
                                           {S("A"), S("Alış Fat.İadesi")},
                                           {S("L"), S("Alış İrs.İadesi")},
                                           {S("E"), S("Alış İrs.li Fat.İadesi")},
                                           {S("M"), S("Prim Faturası (Servis)")},
                                           {S("N"), S("Prim Faturası (Arc.Satış)")}};
    return m.value(tip);
}

QString SatisTipListeMetni(const QString& tip)
{
    // Short list labels. Unlike SatisTipleri this also names "G". An unknown kind gives an empty
    // string.
    static const QHash<QString, QString> m{{S("F"), S("Satış Fat.")},          {S("İ"), S("Satış İrs.")},
                                           {S("R"), S("Satış İrs.li Fat.")},   {S("A"), S("Alış Fat.İadesi")},
                                           {S("L"), S("Alış İrs.İadesi")},     {S("E"), S("Alışİrs.li Fat.İade")},
                                           {S("M"), S("Prm.Fat.(Servis)")},    {S("N"), S("Prm.Fat.(A.Satış)")},
                                           {S("G"), S("Gelir/Gider Masraf Faturası")}};
    return m.value(tip);
}

bool SatisFaturaTipi(const QString& tip)
{
    // Kinds that carry an invoice number and an invoice date and can be e-invoices.
    static const QSet<QString> t = {S("A"), S("E"), S("F"), S("M"), S("N"), S("R")};
    return t.contains(tip);
}

bool SatisIrsaliyeTipi(const QString& tip)
{
    // Dispatch-note kinds. A note keeps IRS_NO and IRSTARIH, loses its invoice date in basligiYaz,
    // writes no account row, and can be taken onto an invoice line by line.
    return tip == S("İ") || tip == QLatin1String("L");
}

bool SatisStokluTip(const QString& tip)
{
    // Kinds that move stock: stokHareketleri writes their part lines to the warehouse ledger, and
    // the save caps their quantities. Other kinds have their movements deleted. "F" is not in the
    // set, so a plain invoice moves no stock.
    return tip == QLatin1String("E") || tip == QLatin1String("L") || tip == QLatin1String("R") || tip == S("İ");
}

bool SatisIadeTipi(const QString& tip)
{
    // Return kinds. Their account row gets ALT_TIP "A" and a return description, and the voucher
    // request is marked as a return.
    return tip == QLatin1String("A") || tip == QLatin1String("E");
}

QString OdeTipMetni(const QString& harf)
{
    static const QHash<QString, QString> m{{S("A"), S("Açık Hesap")}, {S("B"), S("Banka")}, {S("D"), S("Diğer")},
                                           {S("N"), S("Nakit Ödeme")}, {S("Ç"), S("Çek/Senet")}};
    // The letter is trimmed first, so a padded value such as "N " still maps.
    return m.value(harf.trimmed());
}

// ---- the document ------------------------------------------------------------

double Satis::satisNo() const { return baslik.value(S("SATIS_NO")).toDouble(); }
// Kind and customer are trimmed. The comparisons with literal kinds throughout this code depend on
// that.
QString Satis::tip() const { return baslik.value(S("TIP")).toString().trimmed(); }
QString Satis::cariKod() const { return baslik.value(S("CARIKOD")).toString().trimmed(); }
// Dates go through Query::toDate, so a NULL or unset field gives an invalid QDate, which callers
// test with isValid.
QDate Satis::faturaTarihi() const { return Query::toDate(baslik.value(S("FATARIH"))); }
QDate Satis::irsaliyeTarihi() const { return Query::toDate(baslik.value(S("IRSTARIH"))); }

namespace {

// The stored header into `s` (its lines left as they are) with the totals
// the header holds; false when the sale is not stored.
bool basligiOku(const Db& db, double satisNo, Satis& s)
{
    Query q(db, S("SELECT * FROM SATIS WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    if (!q.next())
        return false;
    const QSqlRecord r = q.record();
    // Only the columns in satisKolonlari are copied, so any other SATIS column never enters the
    // map.
    s.baslik.clear();
    for (const QString& k : satisKolonlari()) {
        const int i = r.indexOf(k);
        if (i >= 0)
            s.baslik.insert(k, r.value(i));
    }
    q.finish();
    s.yeni = false;
    // sonSira restarts from the lines already in `s`, which SatisOku reads before calling this.
    // With no lines it stays 0.
    s.sonSira = 0;
    for (const SatisSatir& l : s.satirlar)
        s.sonSira = qMax(s.sonSira, l.SIRANO);
    SatisToplamGirdisi g;
    g.YUZDE = s.deger(S("YUZDE")).toDouble();
    g.KDVTEV = s.deger(S("KDVTEV")).toString();
    // Totals are computed from the lines to fill the fields the header does not hold. The stored
    // BRUTTUT, INR_YUZD, KDVTUT, KDVTEV_TUT and NETTUT then overwrite the computed ones, so a
    // reopened sale shows the saved figures until UpdateTotals runs.
    s.toplamlar = SatisToplamHesapla(s.satirlar, g);
    s.toplamlar.BRUTTUT = s.deger(S("BRUTTUT")).toDouble();
    s.toplamlar.INR_YUZD = s.deger(S("INR_YUZD")).toDouble();
    s.toplamlar.KDVTUT = s.deger(S("KDVTUT")).toDouble();
    s.toplamlar.KDVTEV_TUT = s.deger(S("KDVTEV_TUT")).toDouble();
    s.toplamlar.NETTUT = s.deger(S("NETTUT")).toDouble();
    return true;
}

} // namespace

Satis SatisOku(const Db& db, double satisNo)
{
    Satis s;
    // The lines are read first because basligiOku derives sonSira and the totals from them. When
    // the header row is missing, the lines are dropped and an empty Satis comes back.
    s.satirlar = satirlariOku(db, satisNo);
    if (!basligiOku(db, satisNo, s))
        return Satis();
    return s;
}

QString BelgeEskiKopyaMesaji() { return KayitEskiKopyaMesaji(); }

bool SatisVar(const Db& db, double satisNo)
{
    Query q(db, S("SELECT 1 FROM SATIS WHERE SATIS_NO = :S"));
    q.bind(S("S"), satisNo).exec();
    // True only when the header row exists; lines alone do not count.
    return q.next();
}

Satis YeniSatis(const SessionContext& ctx, const Db& db)
{
    Satis s;
    const QDateTime simdi = ServerNow(db);
    // The sale number is drawn from SatisNoAl when the document is created, before any save. The
    // new sale starts as kind "R", dated today by the server clock, with no discount and no
    // e-invoice state.
    s.set(S("SATIS_NO"), SatisNoAl(db));
    s.set(S("SAAT"), simdi);
    s.set(S("TIP"), S("R"));
    s.set(S("KDVTEV"), S("0"));
    s.set(S("FATARIH"), gun(simdi.date()));
    s.set(S("PER_KOD"), ctx.AktifKullanici.per_kod);
    s.set(S("YUZDE"), 0.0);
    s.set(S("EF_STATU"), 0);
    // Version 0 here. basligiYaz writes 1 on the first insert, and kayitliSatisKilitle compares
    // the stored version with the copy's on later saves.
    s.set(S("KAYIT_SURUM"), 0);
    return s;
}

void SatisTipSec(const SessionContext& ctx, const Db& db, Satis& s, const QString& tip)
{
    // A kind outside SatisTipleri is ignored rather than refused.
    if (!SatisTipleri().contains(tip))
        return;
    // Only a stored sale's kind is guarded: a "K" user may set the kind of a new document but not
    // change a stored one.
    if (!s.yeni)
        SatisYuzdeVeTipYetkisi(ctx);
    s.set(S("TIP"), tip);
    if (SatisFaturaTipi(tip)) {
        // A paper number is proposed only for a new sale with no number and no e-invoice state.
        // The proposal is kept in onerilenFatNo so that the save can tell it from a typed number
        // and settle it under the series lock.
        if (s.deger(S("EF_STATU")).toInt() <= 0 && s.yeni &&
            s.deger(S("FATIRSNO")).toString().trimmed().isEmpty()) {
            s.onerilenFatNo = FatNoOku(db).numara();
            s.set(S("FATIRSNO"), s.onerilenFatNo);
        }
        if (!s.faturaTarihi().isValid())
            s.set(S("FATARIH"), gun(ServerToday(db)));
    } else {
        // A kind that is not an invoice carries no invoice number or date, so both are cleared
        // together with the proposal.
        s.set(S("FATIRSNO"), QVariant());
        s.set(S("FATARIH"), QVariant());
        s.onerilenFatNo.clear();
    }
    // The e-invoice default follows the kind: only invoices are e-invoices.
    if (!s.cariKod().isEmpty() && SatisFaturaTipi(tip) && cariOku(db, s.cariKod()).EF_MUKELLEF == 1 &&
        s.deger(S("EF_STATU")).toInt() <= 0) {
        s.set(S("EF_STATU"), 1);
        const QStringList kutular = CariPostaKutulari(db, s.cariKod());
        // With exactly one mailbox the sale takes it. With none or several it stays empty, and
        // kontroller refuses to save the e-invoice until a mailbox is chosen.
        s.set(S("EF_POSTAKUTUSU"), kutular.size() == 1 ? kutular.first() : QString());
        s.set(S("FATIRSNO"), QVariant());
        s.onerilenFatNo.clear();
    }
}

void SatisYuzdeVeTipYetkisi(const SessionContext& ctx)
{
    if (yetkiK(ctx))
        throw IslemReddi(yalnizFaturaKesme(), MsgIcon::Warning);
}

namespace {
// The header discount within the user's parts limit; `bilgi` says when it was cut.
double yuzdeSiniri(const SessionContext& ctx, double yuzde, QString& bilgi)
{
    // A limit of 0 means no limit. Example: with a limit of 10, asking for 15 gives 10 and sets
    // bilgi; asking for 8 gives 8 and leaves bilgi as the caller cleared it.
    const double sinir = ctx.AktifKullanici.max_isk_prc;
    if (sinir == 0 || yuzde <= sinir)
        return yuzde;
    bilgi = S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %") + FormatMoney(sinir, S("0.##")) +
            S(" olarak belirlenmiştir.");
    return sinir;
}
} // namespace

void SatisYuzdeAta(const SessionContext& ctx, const Db& db, Satis& s, double yuzde, QString& bilgi)
{
    bilgi.clear();
    // The right is checked before anything changes, so a refused user leaves the discount
    // untouched.
    SatisYuzdeVeTipYetkisi(ctx);
    s.set(S("YUZDE"), yuzdeSiniri(ctx, yuzde, bilgi));
    UpdateTotals(ctx, db, s);
}

bool SatisVadeUygula(const SessionContext& ctx, const Db& db, Satis& s, int iskNo, QString& bilgi)
{
    bilgi.clear();
    // A negative plan number means no plan was chosen. Nothing changes, and false comes back
    // before the right is even checked.
    if (iskNo < 0)
        return false;
    SatisYuzdeVeTipYetkisi(ctx);
    const IskontoOrani o = IskontoOraniOku(db, iskNo);
    // A plan number that differs from the one asked for is treated as not found. A plan without a
    // positive rate is refused too. In both cases the sale is left unchanged.
    if (o.ISK_NO != iskNo || !(o.ISK_ORAN > 0))
        return false;
    s.set(S("YUZDE"), yuzdeSiniri(ctx, o.ISK_ORAN, bilgi));
    const QDate fatura = s.faturaTarihi();
    const QDate vade = Query::toDate(s.deger(S("VADETRH")));
    // The due date moves only when it is empty or earlier than the invoice date. Example: ISK_GUN
    // 30 puts it 30 days after the invoice date, while a later due date the user typed stays.
    if (fatura.isValid() && (!vade.isValid() || fatura > vade))
        s.set(S("VADETRH"), gun(fatura.addDays(o.ISK_GUN)));
    // The plan's description becomes the payment-method text, cut to 60 characters.
    s.set(S("ODEME_SEKLI"), o.ACIKLAMA.left(60));
    UpdateTotals(ctx, db, s);
    return true;
}

namespace {
// The due date from the invoice (else delivery-note) date and the account's
// days (`gunSayisi`, asked only when the due date is to be set).
void satisVadesiHesapla(Satis& s, const std::function<int()>& gunSayisi)
{
    // The invoice date is preferred. A sale with neither date keeps its due date and never calls
    // gunSayisi.
    QDate tarih = s.faturaTarihi();
    if (!tarih.isValid())
        tarih = s.irsaliyeTarihi();
    if (!tarih.isValid())
        return;
    const QDate vade = Query::toDate(s.deger(S("VADETRH")));
    // Example: a document date of day N and 45 account days give day N+45 when the due date is
    // empty or before day N. A due date on or after the document date stays as typed.
    if (!vade.isValid() || tarih > vade)
        s.set(S("VADETRH"), gun(tarih.addDays(gunSayisi())));
}
} // namespace

void SatisVadeHesapla(const Db& db, Satis& s)
{
    // The account card is read only inside the lambda, so nothing is read when the due date stays.
    satisVadesiHesapla(s, [&] { return cariOku(db, s.cariKod()).VADEGUN; });
}

namespace {

// An empty document currency takes the account's; an account without one
// (NULL) gives the local currency at rate 1, an empty text leaves it empty.
void bosDovizDoldur(const SessionContext& ctx, const Db& db, Satis& s, const CariBilgi& c)
{
    // A currency already on the sale is never replaced by the account's.
    if (!s.deger(S("DOVIZ_KODU")).toString().trimmed().isEmpty())
        return;
    if (c.dovizNull) {
        s.set(S("DOVIZ_KODU"), ctx.YerelPara);
        // dovizNull marks a card whose currency is NULL: the sale takes the local currency at rate
        // 1. An empty but non-NULL currency leaves the sale's currency empty too.
        s.set(S("TL_KURDEGER"), 1.0);
    } else if (!c.DOVIZ.isEmpty()) {
        s.set(S("DOVIZ_KODU"), c.DOVIZ);
        // A foreign currency then looks up its rate for the invoice date through
        // SatisKurDegeriSec. If no positive rate is found, TL_KURDEGER keeps its value.
        SatisKurDegeriSec(ctx, db, s);
    }
}

} // namespace

bool SatisBosDovizDoldur(const SessionContext& ctx, const Db& db, Satis& s)
{
    // Without a customer there is no card to read, and a sale that already has a currency is not
    // touched. The return value says whether a currency is set now.
    if (s.cariKod().trimmed().isEmpty() || !s.deger(S("DOVIZ_KODU")).toString().trimmed().isEmpty())
        return false;
    bosDovizDoldur(ctx, db, s, cariOku(db, s.cariKod()));
    return !s.deger(S("DOVIZ_KODU")).toString().trimmed().isEmpty();
}

void SatisCariAta(const SessionContext& ctx, const Db& db, Satis& s, const QString& cariKod)
{
    // Refusals come in order: rights first, then an e-invoice at state 3 or above. Neither changes
    // the sale. An empty code then changes nothing.
    if (yetkiK(ctx))
        throw IslemReddi(yalnizFaturaKesme(), MsgIcon::Warning);
    if (s.deger(S("EF_STATU")).toInt() >= 3)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
    if (cariKod.trimmed().isEmpty())
        return;
    const CariBilgi c = cariOku(db, cariKod);
    // In a dealer setup (UretBKod set and different from DistBKod), a customer whose central
    // dealer is the user's own dealer is refused. CARIKOD is cleared before the throw, so the sale
    // holds no customer afterwards.
    if (!ctx.UretBKod.isEmpty() && ctx.UretBKod != ctx.DistBKod && c.MERKEZ_BAYI == ctx.UretBKod) {
        s.set(S("CARIKOD"), QString());
        throw IslemReddi(S("Seçtiğiniz Carinin Merkez Bayi Kodu Sizin Bayi Kodunuzla Aynı Olamaz!"), MsgIcon::Warning);
    }
    s.set(S("CARIKOD"), cariKod);
    // The card's parts discount replaces whatever discount the sale had.
    s.set(S("YUZDE"), c.IND_YUZ_PAR);
    satisVadesiHesapla(s, [&] { return c.VADEGUN; }); // the card just read
    bosDovizDoldur(ctx, db, s, c);
    // The mailbox is cleared first, so a previous customer's mailbox never stays on the sale. It
    // is set again only for an e-invoice taxpayer with exactly one mailbox.
    s.set(S("EF_POSTAKUTUSU"), QString());
    if (SatisFaturaTipi(s.tip()) && c.EF_MUKELLEF == 1) {
        if (s.deger(S("EF_STATU")).toInt() <= 0)
            s.set(S("EF_STATU"), 1);
        const QStringList kutular = CariPostaKutulari(db, cariKod);
        if (kutular.size() == 1)
            s.set(S("EF_POSTAKUTUSU"), kutular.first());
    } else if (s.deger(S("EF_STATU")).toInt() == 1) {
        s.set(S("EF_STATU"), 0);
    }
    // An e-invoice takes its number from the exchange, never the paper
    // series' proposal; a new invoice that is no e-invoice any more gets it.
    if (s.yeni && SatisFaturaTipi(s.tip())) {
        const QString fatNo = s.deger(S("FATIRSNO")).toString().trimmed();
        if (s.deger(S("EF_STATU")).toInt() >= 1 && !s.onerilenFatNo.isEmpty() && fatNo == s.onerilenFatNo) {
            s.set(S("FATIRSNO"), QVariant());
            s.onerilenFatNo.clear();
        } else if (s.deger(S("EF_STATU")).toInt() <= 0 && fatNo.isEmpty()) {
            s.onerilenFatNo = FatNoOku(db).numara();
            s.set(S("FATIRSNO"), s.onerilenFatNo);
        }
    }
}

void SatisOdemePlaniAta(const Db& db, Satis& s, const QString& odeKod)
{
    // A blank plan code is stored as NULL. Its type is read only for a non-blank code, so clearing
    // the plan clears both fields.
    s.set(S("ODE_KOD"), NullIfBlankAsTyped(odeKod));
    s.set(S("ODE_TIP"), odeKod.trimmed().isEmpty() ? QVariant() : QVariant(OdemePlaniTipi(db, odeKod)));
}

void SatisIrsaliyeNoAta(const Db& db, Satis& s, const QString& irsNo)
{
    // An unchanged number reads nothing again.
    if (irsNo == s.deger(S("IRS_NO")).toString())
        return;
    s.set(S("IRS_NO"), irsNo);
    // The plan's type is read again, as on a plan assigned; a plan deleted
    // since keeps the type the sale holds.
    const QString odeKod = s.deger(S("ODE_KOD")).toString();
    const QString tip = odeKod.trimmed().isEmpty() ? QString() : OdemePlaniTipi(db, odeKod);
    if (!tip.isEmpty())
        s.set(S("ODE_TIP"), tip);
}

void SatisKurDegeriSec(const SessionContext& ctx, const Db& db, Satis& s)
{
    // An empty currency is left alone, and the local currency is always rate 1. A foreign currency
    // is looked up for the invoice date and written only when the rate is positive.
    const QString doviz = s.deger(S("DOVIZ_KODU")).toString().trimmed();
    if (doviz.isEmpty())
        return;
    if (YerelParaMi(ctx, doviz)) {
        s.set(S("TL_KURDEGER"), 1.0);
        return;
    }
    const double kur = kurBul(ctx, db, doviz, s.faturaTarihi());
    if (kur > 0)
        s.set(S("TL_KURDEGER"), kur);
}

void UpdateTotals(const SessionContext& ctx, const Db& db, Satis& s)
{
    const double yuzde = s.deger(S("YUZDE")).toDouble();
    // Lines are converted at the invoice date, or at the note date for a note. With neither date,
    // kurBul falls back to the server's today.
    const QDate tarih = s.faturaTarihi().isValid() ? s.faturaTarihi() : s.irsaliyeTarihi();
    const auto kur = [&](const QString& d) { return kurBul(ctx, db, d, tarih); };
    // SatisSatirHazirla first prepares each line with the header discount, the local currency and
    // the rate lookup. SatisToplamHesapla then sums the header totals from the prepared lines.
    for (SatisSatir& l : s.satirlar)
        SatisSatirHazirla(l, yuzde, ctx.YerelPara, kur);
    SatisToplamGirdisi g;
    g.YUZDE = yuzde;
    // An empty KDVTEV is passed on as "0", the value YeniSatis starts with.
    g.KDVTEV = s.deger(S("KDVTEV")).toString().isEmpty() ? S("0") : s.deger(S("KDVTEV")).toString();
    g.FatYuvarTip = ctx.FatYuvarTip;
    g.DOVIZ_KODU = s.deger(S("DOVIZ_KODU")).toString().trimmed();
    g.YerelPara = ctx.YerelPara;
    g.TL_KURDEGER = s.deger(S("TL_KURDEGER")).toDouble();
    s.toplamlar = SatisToplamHesapla(s.satirlar, g);
    const SatisToplamlar& t = s.toplamlar;
    // The computed totals are copied into the header map, because basligiYaz writes the map.
    // s.toplamlar alone is not stored.
    s.set(S("BRUTTUT"), t.BRUTTUT);
    s.set(S("INR_YUZD"), t.INR_YUZD);
    s.set(S("TOP_ISK"), t.TOP_ISK);
    s.set(S("KDVTUT"), t.KDVTUT);
    s.set(S("KDVTEV_TUT"), t.KDVTEV_TUT);
    s.set(S("NETTUT"), t.NETTUT);
    s.set(S("NETTUT_DVZ"), t.NETTUT_DVZ);
}

// ---- lines -------------------------------------------------------------------

int SatisYeniSira(Satis& s)
{
    int son = 0;
    for (const SatisSatir& l : s.satirlar)
        son = qMax(son, l.SIRANO);
    s.sonSira = s.sonSira >= son ? s.sonSira + 1 : son + 1;
    return s.sonSira;
}

namespace {

QString satirDeposu(const SessionContext& ctx)
{
    const QString d = ctx.AktifKullanici.depo.trimmed();
    // Warehouse "99" and an empty user warehouse both fall back to "1".
    return d == QLatin1String("99") || d.isEmpty() ? S("1") : d;
}

// A discount agreement of the account (or its group) and plan sets the
// line's price, currency price, currency and discount.
void iskontoAnlasmasi(const SessionContext& ctx, const Db& db, const Satis& s, const QString& grup, SatisSatir& l)
{
    // The four fields go in by pointer, seeded with the line's current values, so whatever
    // GetIskonto leaves alone keeps its value. A blank currency goes in as NULL.
    QVariant doviz = NullIfBlankAsTyped(l.DOVIZ_KODU), iskonto = l.ISK_ORAN, dovizFiyat = l.FYT_DOVIZ, tlFiyat = l.FIYAT;
    stock::IskontoAlanlari a;
    a.doviz = &doviz;
    a.iskonto = &iskonto;
    a.dovizFiyat = &dovizFiyat;
    a.tlFiyat = &tlFiyat;
    stock::GetIskonto(ctx, db, s.cariKod(), grup, s.deger(S("ODE_KOD")).toString(), a, l.STOK_NO);
    l.DOVIZ_KODU = doviz.toString().trimmed();
    l.ISK_ORAN = iskonto.toDouble();
    l.FYT_DOVIZ = dovizFiyat.toDouble();
    l.FIYAT = tlFiyat.toDouble();
}

} // namespace

QString SatisParcaEkle(const SessionContext& ctx, const Db& db, Satis& s, double stokNo)
{
    if (yetkiK(ctx))
        throw IslemReddi(yalnizFaturaKesme(), MsgIcon::Warning);
    // Kind "M" takes no stock lines; kind "N" is not refused here.
    if (s.tip() == QLatin1String("M"))
        throw IslemReddi(S("Prim faturası için stok ekleyemezsiniz."), MsgIcon::Warning);
    Query q(db, S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, SAT_FYT_DOVIZ, SAT_FYT_USD, FYT_KUR, KDV, "
                  "KRITIK_SEV FROM STOK WHERE STOK_NO = :N"));
    q.bind(S("N"), stokNo).exec();
    if (!q.next())
        return {};
    const QString kod = q.str(S("STOK_KOD_NO"));
    double toplam = 0, servis = 0;
    {
        // One statement gives two sums: all warehouses, and the service warehouse alone. The
        // availability check below uses the total less the service warehouse.
        Query m(db, S("SELECT COALESCE(SUM(MIKTAR), 0) AS MIK, COALESCE(SUM(CASE WHEN DEPO_KOD = :SD THEN MIKTAR "
                      "ELSE 0 END), 0) AS SMIK FROM STOKMIK WHERE STOK_NO = :N"));
        m.bind(S("N"), stokNo).bind(S("SD"), ctx.ServisDepoKodu).exec();
        if (m.next()) {
            toplam = m.num(S("MIK"));
            servis = m.num(S("SMIK"));
        }
    }
    QString uyari;
    // Falling below the critical level only produces a warning, which is returned to the caller.
    // Having no stock outside the service warehouse refuses the part unless negative stock is
    // allowed. Example: 5 in total with all 5 in service gives 0 and refuses.
    if (!q.isNull(S("KRITIK_SEV")) && toplam < q.num(S("KRITIK_SEV")))
        uyari = S("Stok mikratı Kritik seviyenin altında.");
    if (!(toplam - servis > 0) && !ctx.NegatifStok)
        throw IslemReddi(S("Miktar Yetersiz !!!"), MsgIcon::Warning);
    // A part already on the sale as a part line gains one unit instead of a second line. Its price
    // and discount stay as they were, and the warning is still returned.
    for (SatisSatir& l : s.satirlar)
        if (l.STOK_KODU == kod && l.SAT_TIP == QLatin1String("P")) {
            l.MIKTAR += 1;
            UpdateTotals(ctx, db, s);
            return uyari;
        }
    SatisSatir l;
    l.SIRANO = SatisYeniSira(s);
    l.SAT_TIP = S("P");
    l.STOK_NO = stokNo;
    l.STOK_KODU = kod;
    l.STOK_ADI = q.str(S("STOK_ADI_TR")).left(60);
    // KartinSatisFiyati decides from the card's local and currency prices which one applies. A
    // currency price brings its currency onto the line, with the rate of the invoice date.
    const KartFiyati f =
        KartinSatisFiyati(ctx.YerelPara, q.num(S("SAT_FYT_TL")), q.num(S("SAT_FYT_DOVIZ")), q.str(S("FYT_KUR")));
    l.FIYAT = f.yerel;
    if (!f.dovizKodu.isEmpty()) {
        l.FYT_DOVIZ = f.doviz;
        l.DOVIZ_KODU = f.dovizKodu;
        l.TL_KURDEGER = kurBul(ctx, db, f.dovizKodu, s.faturaTarihi());
    }
    l.KDV = q.num(S("KDV"));
    l.DEPO_KODU = satirDeposu(ctx);
    l.FYT_USD = q.num(S("SAT_FYT_USD"));
    l.MIKTAR = 1;
    l.PER_KOD = s.deger(S("PER_KOD")).toString();
    q.finish();
    // The discount agreement for the customer's group and payment plan is applied last, so it can
    // override the card price, currency price, currency and discount just set.
    iskontoAnlasmasi(ctx, db, s, cariOku(db, s.cariKod()).CARI_GRP_KOD, l);
    s.satirlar << l;
    UpdateTotals(ctx, db, s);
    return uyari;
}

void SatisIscilikEkle(const SessionContext& ctx, const Db& db, Satis& s, const QString& frtKodu,
                      const QString& modelKodu, bool aciklamaSatirlari)
{
    if (yetkiK(ctx))
        throw IslemReddi(yalnizFaturaKesme(), MsgIcon::Warning);
    // Prim invoices ("M", "N") take only operations whose KBMY is "H". Other operations are
    // skipped without a message.
    const bool prim = s.tip() == QLatin1String("M") || s.tip() == QLatin1String("N");
    // An operation is kept per model: the row picked is the one of its model.
    const QString model = modelKodu.trimmed();
    Query q(db, S("SELECT FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV, KBMY, ACIKLAMA1, ACIKLAMA2, ACIKLAMA3 "
                  "FROM FRT WHERE FRT_KODU = :K") +
                    (model.isEmpty() ? S(" AND (MODEL_KODU IS NULL OR MODEL_KODU = '')") : S(" AND MODEL_KODU = :M")));
    q.bind(S("K"), frtKodu);
    if (!model.isEmpty())
        q.bind(S("M"), model);
    q.exec();
    if (!q.next())
        return;
    if (prim && q.str(S("KBMY")).trimmed() != QLatin1String("H"))
        return;
    SatisSatir l;
    l.SIRANO = SatisYeniSira(s);
    l.SAT_TIP = S("I");
    l.STOK_KODU = q.str(S("FRT_KODU"));
    l.STOK_ADI = q.str(S("FRT_ADI")).left(60);
    // A time of zero or less bills one unit.
    l.MIKTAR = q.num(S("FRT_ZAMAN")) > 0 ? q.num(S("FRT_ZAMAN")) : 1.0;
    l.FIYAT = q.num(S("BIRIM_FIYAT_TL"));
    l.KDV = q.num(S("KDV"));
    l.DEPO_KODU = satirDeposu(ctx);
    l.PER_KOD = s.deger(S("PER_KOD")).toString();
    s.satirlar << l;
    // The description lines come after the labour line, so they follow it in SIRANO order. Empty
    // descriptions are added as lines too.
    if (aciklamaSatirlari)
        for (const char* k : {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3"})
            SatisMetinEkle(s, q.str(S(k)));
    q.finish();
    UpdateTotals(ctx, db, s);
}

void SatisMetinEkle(Satis& s, const QString& metin)
{
    // A text line carries only its number, kind "A" and up to 60 characters. No totals are
    // recomputed here.
    SatisSatir l;
    l.SIRANO = SatisYeniSira(s);
    l.SAT_TIP = S("A");
    l.STOK_ADI = metin.left(60);
    s.satirlar << l;
}

void SatisSatirDeposu(const SessionContext& ctx, const Db& db, Satis& s, int index, const QString& depoKodu)
{
    // An index out of range is ignored. The warehouse passes SatirDeposunuDenetle before it is
    // set, and no totals are recomputed.
    if (index < 0 || index >= s.satirlar.size())
        return;
    SatirDeposunuDenetle(ctx, db, depoKodu, S("Servis Deposunu seçemezsiniz!"));
    s.satirlar[index].DEPO_KODU = depoKodu.trimmed();
}

void SatisSatirSil(const SessionContext& ctx, const Db& db, Satis& s, int index)
{
    if (yetkiK(ctx))
        throw IslemReddi(yalnizFaturaKesme(), MsgIcon::Warning);
    // After the rights check, an index out of range is ignored.
    if (index < 0 || index >= s.satirlar.size())
        return;
    // The order line's delivered quantity is recomputed by the save, inside
    // its transaction: a cancelled edit leaves the order alone.
    s.satirlar.removeAt(index);
    UpdateTotals(ctx, db, s);
}

double BarkodluStok(const Db& db, const QString& barkod)
{
    if (barkod.trimmed().isEmpty())
        return 0;
    // Several cards with one barcode give the lowest STOK_NO. No card, or a blank barcode, gives
    // 0.
    Query q(db, S("SELECT STOK_NO FROM STOK WHERE BARKOD = :B ORDER BY STOK_NO"));
    q.bind(S("B"), barkod.trimmed()).exec();
    return q.next() ? q.num(S("STOK_NO")) : 0;
}

void SatisYuvarla(const SessionContext& ctx, const Db& db, Satis& s, double hedef)
{
    if (!(hedef > 0))
        return;
    SatisYuzdeVeTipYetkisi(ctx);
    // The discount is zeroed first, so NETTUT is the undiscounted net. SatisYuvarlaYuzde then
    // works out from it the percentage that reaches the target.
    const QVariant eski = s.deger(S("YUZDE"));
    s.set(S("YUZDE"), 0.0);
    UpdateTotals(ctx, db, s);
    double yuzde = 0;
    // When no percentage can be found, the old discount is put back and the totals redone before
    // the refusal, so the sale is left as it was.
    if (!SatisYuvarlaYuzde(hedef, s.toplamlar.NETTUT, &yuzde)) {
        s.set(S("YUZDE"), eski);
        UpdateTotals(ctx, db, s);
        throw IslemReddi(S("Toplam tutar sıfır iken yuvarlama yapılamaz."), MsgIcon::Warning);
    }
    s.set(S("YUZDE"), yuzde);
    UpdateTotals(ctx, db, s);
}

void parcaiskguncelle(const SessionContext& ctx, const Db& db, Satis& s)
{
    // The customer's group is read once, for all lines.
    const QString grup = cariOku(db, s.cariKod()).CARI_GRP_KOD;
    for (SatisSatir& l : s.satirlar)
        if (l.SAT_TIP == QLatin1String("P") && l.STOK_NO > 0) {
            iskontoAnlasmasi(ctx, db, s, grup, l);
            // Only parts with a stock number are re-priced. After the agreement, a line in local
            // currency or with no currency has its rate reset to 0.
            if (l.DOVIZ_KODU.isEmpty() || l.DOVIZ_KODU == ctx.YerelPara)
                l.TL_KURDEGER = 0;
        }
    UpdateTotals(ctx, db, s);
}

void SatisKurGuncelle(const SessionContext& ctx, const Db& db, Satis& s)
{
    // Every line's rate is set to 0, then the totals run again with the rate lookup for the
    // current invoice or note date.
    for (SatisSatir& l : s.satirlar)
        l.TL_KURDEGER = 0;
    UpdateTotals(ctx, db, s);
}

void SatisTLyeSabitle(const SessionContext& ctx, const Db& db, Satis& s)
{
    for (SatisSatir& l : s.satirlar) {
        // Currency, currency price and rate are dropped from every line, leaving only the local
        // price.
        l.DOVIZ_KODU.clear();
        l.TL_KURDEGER = 0;
        l.FYT_DOVIZ = 0;
    }
    UpdateTotals(ctx, db, s);
}

void DepoAta(const SessionContext& ctx, const Db& db, Satis& s, const QString& depoKodu)
{
    // Every line gets the warehouse, text lines included.
    for (SatisSatir& l : s.satirlar)
        if (l.DEPO_KODU != depoKodu)
            l.DEPO_KODU = depoKodu;
    UpdateTotals(ctx, db, s);
}

SatisStokMik QStokMik(const Db& db, double stokNo)
{
    SatisStokMik m;
    {
        // Stock is the ledger's incoming less outgoing, over all warehouses.
        Query q(db, S("SELECT COALESCE(SUM(GIRMIK), 0) - COALESCE(SUM(CIKMIK), 0) AS MIK FROM DEPOHRK WHERE STOK_NO = :N"));
        q.bind(S("N"), stokNo).exec();
        if (q.next())
            m.MIKTAR = q.num(S("MIK"));
    }
    // The back-order quantity is read only where both purchase-order tables exist: ordered less
    // reserved, on orders with STATU below 9.
    if (db.dialect().tableExists(db, S("ALSIPDET")) && db.dialect().tableExists(db, S("ALSIPMAS"))) {
        Query q(db, S("SELECT COALESCE(SUM(D.SIP_MIK - COALESCE(D.REZERV_MIK, 0)), 0) AS BO FROM ALSIPDET D JOIN ALSIPMAS M "
                      "ON M.SIPARIS_NO = D.SIP_NO WHERE D.STOK_NO = :N AND M.STATU < 9"));
        q.bind(S("N"), stokNo).exec();
        if (q.next())
            m.BO_MIK = q.num(S("BO"));
    }
    return m;
}

QStringList SevkBilgileri(const Db& db, const QString& sevkCari)
{
    Query q(db, S("SELECT FIRMA_ADI, ADRES_1, ADRES_2, SEMT, ILI, TEL1 FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), sevkCari).exec();
    if (!q.next())
        return {};
    // The list holds the name, a one-line address, the phone and the code, in that order. Empty
    // address parts are skipped. Example: ADRES_1 "A", an empty ADRES_2, SEMT "B" and ILI "C" give
    // "A B/C". An unknown code gives an empty list.
    QStringList adres;
    for (const char* k : {"ADRES_1", "ADRES_2", "SEMT"})
        if (!q.str(S(k)).trimmed().isEmpty())
            adres << q.str(S(k)).trimmed();
    return {q.str(S("FIRMA_ADI")), adres.join(QLatin1Char(' ')) + S("/") + q.str(S("ILI")).trimmed(), q.str(S("TEL1")),
            sevkCari};
}

// ---- from dispatch notes and quotes ---------------------------------------------

QString SatisIrsaliyeSecimKosulu()
{
    // A condition to append to a SATIS query; the caller binds :PCARI. It keeps the customer's
    // notes (İ, L) that still have at least one line not yet invoiced.
    return S(" AND SATIS.CARIKOD = :PCARI AND SATIS.TIP IN ('İ','L') AND SATIS.SATIS_NO IN "
             "(SELECT SATIS_NO FROM SATISAYR WHERE FAT_NO IS NULL)");
}

void SatisIrsaliyeEkle(const SessionContext& ctx, const Db& db, Satis& s, double irsaliyeNo)
{
    // Only kind "F" takes notes. A non-positive number then does nothing.
    if (s.tip() != QLatin1String("F"))
        throw IslemReddi(S("İrsaliye ekleyebilmeniz için Satış Tipinin Fatura olması gerekmektedir!"),
                         MsgIcon::Warning);
    if (irsaliyeNo <= 0)
        return;
    Query h(db, S("SELECT CARIKOD, IRS_NO, IRSTARIH, ODE_KOD FROM SATIS WHERE SATIS_NO = :S"));
    h.bind(S("S"), irsaliyeNo).exec();
    if (!h.next())
        throw IslemReddi(S("İrsaliye Bulunamadı!"));
    const QString cari = h.str(S("CARIKOD"));
    const QVariant irsNo = h.value(S("IRS_NO")), irsTarih = h.value(S("IRSTARIH")), odeKod = h.value(S("ODE_KOD"));
    h.finish();
    // The note's customer is set only on a sale without one; a customer already on the sale is
    // kept.
    if (s.cariKod().isEmpty())
        SatisCariAta(ctx, db, s, cari);
    s.set(S("IRS_NO"), irsNo);
    s.set(S("IRSTARIH"), irsTarih);
    s.set(S("TIP"), S("F"));
    // The payment plan and its type come from the note.
    SatisOdemePlaniAta(db, s, odeKod.toString());
    // A note line already on this invoice is not taken twice.
    QSet<QPair<double, int>> alinan;
    for (const SatisSatir& l : s.satirlar)
        if (l.IRS_NO > 0)
            alinan.insert({l.IRS_NO, l.IRS_SIRA});
    for (const SatisSatir& n : satirlariOku(db, irsaliyeNo)) {
        // A line another invoice holds (FAT_NO set) is skipped as well. irsaliyeBaglariniKur
        // checks again under the save's transaction that the line is still free.
        if (n.FAT_NO > 0 || alinan.contains({irsaliyeNo, n.SIRANO}))
            continue;
        SatisSatir l;
        l.SIRANO = SatisYeniSira(s);
        l.STOK_NO = n.STOK_NO;
        l.STOK_KODU = n.STOK_KODU;
        l.STOK_ADI = n.STOK_ADI;
        l.SAT_TIP = n.SAT_TIP;
        l.KDV = n.KDV;
        l.FIYAT = n.FIYAT;
        l.MIKTAR = n.MIKTAR;
        l.FYT_USD = n.FYT_USD;
        l.ISK_ORAN = n.ISK_ORAN;
        l.FYT_DOVIZ = n.FYT_DOVIZ;
        l.DOVIZ_KODU = n.DOVIZ_KODU;
        l.TL_KURDEGER = n.TL_KURDEGER;
        l.PER_KOD = n.PER_KOD;
        l.DEPO_KODU = n.DEPO_KODU;
        // The price was typed with the note's flag; the line keeps it so the amount stays.
        l.KDV_DAHIL = n.KDV_DAHIL;
        // IRS_NO and IRS_SIRA link the copy to its note line. The save uses them to set that
        // line's FAT_NO.
        l.IRS_NO = irsaliyeNo;
        l.IRS_SIRA = n.SIRANO;
        s.satirlar << l;
    }
    // The due date follows from the dates just taken and the account's days.
    SatisVadeHesapla(db, s);
    UpdateTotals(ctx, db, s);
}

void SatisSiparisAktar(const SessionContext& ctx, const Db& db, Satis& s, double siparisNo)
{
    if (siparisNo <= 0)
        return;
    Query h(db, S("SELECT SIPARIS_TRH, DOSYA_NO, PLAKA, SEVK_CARI, CARI_KODU FROM ALSIPMAS WHERE SIPARIS_NO = :N"));
    h.bind(S("N"), siparisNo).exec();
    if (!h.next())
        throw IslemReddi(S("Sipariş bulunamadı!"), MsgIcon::Warning);
    const QString sevk = h.str(S("SEVK_CARI")).trimmed(), cari = h.str(S("CARI_KODU")).trimmed();
    const QString dosya = h.str(S("DOSYA_NO")), plaka = h.str(S("PLAKA"));
    const QDate tarih = h.dateTime(S("SIPARIS_TRH")).date();
    h.finish();
    // A delivery customer on the order is taken; an empty one leaves the sale's as it was.
    if (!sevk.isEmpty())
        s.set(S("SEVK_CARI"), sevk);
    if (s.cariKod().isEmpty() && !cari.isEmpty())
        SatisCariAta(ctx, db, s, cari);
    // With SatSipAciklama set to 1, a text line naming the order number, date, file and plate
    // comes before the order's lines.
    if (ctx.SatSipAciklama == 1)
        SatisMetinEkle(s, S("Sipariş: ") + QString::number(siparisNo, 'f', 0) + S(" / ") +
                              tarih.toString(S("dd.MM.yyyy")) + S(" /Dosya: ") + dosya +
                              S(" /Plaka: ") + plaka);
    // What this document delivers as stored is inside REZERV_MIK already:
    // it is taken out, so that the document never takes more than the order
    // leaves open to it, however often the order is taken.
    QHash<int, double> kendi;
    if (!s.yeni) {
        Query k(db, S("SELECT A.SIP_SIRANO, SUM(A.MIKTAR) AS MIK FROM SATISAYR A JOIN SATIS H ON H.SATIS_NO = A.SATIS_NO "
                      "WHERE A.SATIS_NO = :S AND A.SIP_NO = :N AND H.TIP IN ('İ','R','L','E') GROUP BY A.SIP_SIRANO"));
        // Only goods-moving kinds of this same stored sale count, which is what
        // SatisRezervGuncelle sums into REZERV_MIK.
        k.bind(S("S"), s.satisNo()).bind(S("N"), siparisNo).exec();
        while (k.next())
            kendi.insert(int(k.integer(S("SIP_SIRANO"))), k.num(S("MIK")));
    }
    Query d(db, S("SELECT SIRA_NO, STOK_NO, STOK_KODU, STOK_ADI, SIP_MIK, REZERV_MIK, BRM_FYT, KDV, FYT_DOVIZ, "
                  "DOVIZ_KODU, TL_KURDEGER, FYT_USD FROM ALSIPDET WHERE SIP_NO = :N ORDER BY SIRA_NO"));
    d.bind(S("N"), siparisNo).exec();
    while (d.next()) {
        const int sira = int(d.integer(S("SIRA_NO")));
        const double sipMik = d.num(S("SIP_MIK"));
        // Open to this document: ordered less what the other documents deliver.
        const double kalan = sipMik - (d.num(S("REZERV_MIK")) - kendi.value(sira));
        SatisSatir* l = nullptr;
        // When several lines name the same order line, the last one found is the one adjusted.
        for (SatisSatir& x : s.satirlar)
            if (x.SIP_NO == siparisNo && x.SIP_SIRANO == sira)
                l = &x;
        if (l) {
            // Worked example: 10 ordered, REZERV_MIK 7, of which 3 stored on this document, leave
            // 10 - (7 - 3) = 6 open. A line with 4 rises to 6, a line with 8 stays at 8, and with
            // no line a new one of 6 is added.
            if (l->MIKTAR >= kalan)
                continue; // already takes all that is open (or more, as typed)
            l->MIKTAR = kalan;
        } else {
            if (!(kalan > 0))
                continue; // delivered in full: nothing is left to take
            SatisSatir n;
            n.SIRANO = SatisYeniSira(s);
            n.MIKTAR = kalan;
            n.DEPO_KODU = satirDeposu(ctx);
            n.PER_KOD = s.deger(S("PER_KOD")).toString();
            s.satirlar << n;
            l = &s.satirlar.last();
        }
        // The stock, price, VAT and currency fields are refreshed from the order on lines that
        // were raised or newly added. A line skipped above keeps its own fields.
        l->SAT_TIP = S("P");
        l->STOK_KODU = d.str(S("STOK_KODU"));
        l->STOK_ADI = d.str(S("STOK_ADI")).left(60);
        l->KDV = d.num(S("KDV"));
        l->FIYAT = d.num(S("BRM_FYT"));
        l->FYT_DOVIZ = d.num(S("FYT_DOVIZ"));
        l->DOVIZ_KODU = d.str(S("DOVIZ_KODU")).trimmed();
        l->TL_KURDEGER = d.num(S("TL_KURDEGER"));
        l->FYT_USD = d.num(S("FYT_USD"));
        l->STOK_NO = d.num(S("STOK_NO"));
        l->SIP_NO = siparisNo;
        l->SIP_SIRANO = sira;
    }
    d.finish();
    UpdateTotals(ctx, db, s);
}

void SatisTeklifAktar(const SessionContext& ctx, const Db& db, Satis& s, double tekNo)
{
    if (tekNo <= 0)
        return;
    SatisYuzdeVeTipYetkisi(ctx); // the quote's customer brings its discount, and lines
    s.set(S("TEKLIF_NO"), tekNo);
    {
        Query t(db, S("SELECT CARI_KODU, YUZDE FROM TEKLIF WHERE TEKNO = :T"));
        t.bind(S("T"), tekNo).exec();
        const bool var = t.next();
        const QString cari = var ? t.str(S("CARI_KODU")).trimmed() : QString();
        // The customer was quoted a price with the quote's general discount:
        // the invoice keeps it.
        const std::optional<double> teklifYuzde =
            var && !t.isNull(S("YUZDE")) ? std::optional<double>(t.num(S("YUZDE"))) : std::nullopt;
        t.finish();
        if (teklifYuzde)
            s.set(S("YUZDE"), *teklifYuzde);
        // The customer is set straight from the quote, and its card is read for its discount and
        // due days. The card's discount applies only when the quote has none. The due date moves
        // only when it is empty or before the invoice date.
        if (!cari.isEmpty()) {
            const CariBilgi c = cariOku(db, cari);
            s.set(S("CARIKOD"), cari);
            if (!teklifYuzde)
                s.set(S("YUZDE"), c.IND_YUZ_PAR);
            const QDate f = s.faturaTarihi();
            const QDate v = Query::toDate(s.deger(S("VADETRH")));
            if (f.isValid() && (!v.isValid() || v < f))
                s.set(S("VADETRH"), gun(f.addDays(c.VADEGUN)));
        }
    }
    // Parts join STOK on the code, so a quote part without a stock card is not taken. ALIS_FYT_USD
    // fills the line's dollar price.
    Query p(db, S("SELECT P.STOK_KOD_NO, P.BRFYT, P.FYT_DOVIZ, P.DOVIZ_KODU, P.TL_KURDEGER, P.KDV, P.ISKONTO, "
                  "P.MIKTAR, K.STOK_NO, K.STOK_ADI_TR, K.ALIS_FYT_USD FROM TEKPARCA P JOIN STOK K "
                  "ON K.STOK_KOD_NO = P.STOK_KOD_NO WHERE P.TEKNO = :T ORDER BY P.STOK_KOD_NO"));
    p.bind(S("T"), tekNo).exec();
    while (p.next()) {
        const QString kod = p.str(S("STOK_KOD_NO"));
        bool var = false;
        // A part already on the sale as a part line gains one unit. The quote's price, discount
        // and quantity are not applied to it.
        for (SatisSatir& l : s.satirlar)
            if (l.STOK_KODU == kod && l.SAT_TIP == QLatin1String("P")) {
                l.MIKTAR += 1;
                var = true;
                break;
            }
        if (var)
            continue;
        SatisSatir l;
        l.SIRANO = SatisYeniSira(s);
        l.SAT_TIP = S("P");
        l.STOK_NO = p.num(S("STOK_NO"));
        l.STOK_KODU = kod;
        l.STOK_ADI = p.str(S("STOK_ADI_TR")).left(60);
        l.FIYAT = p.num(S("BRFYT"));
        l.FYT_DOVIZ = p.num(S("FYT_DOVIZ"));
        l.DOVIZ_KODU = p.str(S("DOVIZ_KODU")).trimmed();
        l.TL_KURDEGER = p.num(S("TL_KURDEGER"));
        l.KDV = p.num(S("KDV"));
        l.ISK_ORAN = p.num(S("ISKONTO"));
        l.MIKTAR = p.num(S("MIKTAR"));
        // Quote lines go to warehouse "1", not to the user's warehouse as in SatisParcaEkle.
        l.DEPO_KODU = S("1");
        l.FYT_USD = p.num(S("ALIS_FYT_USD"));
        l.PER_KOD = s.deger(S("PER_KOD")).toString();
        s.satirlar << l;
    }
    p.finish();
    Query i(db, S("SELECT I.FRT_KODU, I.FRT_ADI, I.FRT_ZAMAN, I.BRMFYT, I.KDV, I.ISKONTO FROM TEKISCI I "
                  "WHERE I.TEKNO = :T AND EXISTS (SELECT 1 FROM FRT F WHERE F.FRT_KODU = I.FRT_KODU) "
                  "ORDER BY I.FRT_KODU"));
    i.bind(S("T"), tekNo).exec();
    while (i.next()) {
        const QString kod = i.str(S("FRT_KODU"));
        SatisSatir* l = nullptr;
        for (SatisSatir& x : s.satirlar)
            if (x.STOK_KODU == kod && x.SAT_TIP == QLatin1String("I"))
                l = &x;
        const bool yeni = l == nullptr;
        if (yeni) {
            SatisSatir n;
            n.SIRANO = SatisYeniSira(s);
            n.SAT_TIP = S("I");
            n.STOK_KODU = kod;
            n.STOK_ADI = i.str(S("FRT_ADI")).left(60);
            n.DEPO_KODU = S("1");
            n.PER_KOD = s.deger(S("PER_KOD")).toString();
            s.satirlar << n;
            l = &s.satirlar.last();
        }
        const double zaman = i.num(S("FRT_ZAMAN"));
        // A new line with no positive time bills one unit. A line that was already there takes the
        // quote's time as it stands. Price, VAT and discount are overwritten from the quote on
        // both.
        l->MIKTAR = yeni && !(zaman > 0) ? 1.0 : zaman;
        l->FIYAT = i.num(S("BRMFYT"));
        l->KDV = i.num(S("KDV"));
        l->ISK_ORAN = i.num(S("ISKONTO"));
    }
    i.finish();
    UpdateTotals(ctx, db, s);
}

// ---- reservations and calls ------------------------------------------------------

void SatisRezervGuncelle(const Db& db, const QList<QPair<double, int>>& siparisSatirlari, double haric)
{
    // Nothing is done for an empty list, or where ALSIPDET does not exist.
    if (siparisSatirlari.isEmpty() || !db.dialect().tableExists(db, S("ALSIPDET")))
        return;
    QSet<QPair<double, int>> yapilan;
    for (const auto& k : siparisSatirlari) {
        // Each order line is updated once. Pairs with a non-positive order or line number are
        // skipped.
        if (k.first <= 0 || k.second <= 0 || yapilan.contains(k))
            continue;
        yapilan.insert(k);
        // REZERV_MIK is recomputed from scratch rather than adjusted. It becomes the sum of the
        // lines of every goods-moving document (İ, R, L, E) on that order line, leaving out sale
        // `haric`.
        db.exec(S("UPDATE ALSIPDET SET REZERV_MIK = (SELECT COALESCE(SUM(A.MIKTAR), 0) FROM SATISAYR A "
                  "JOIN SATIS H ON H.SATIS_NO = A.SATIS_NO WHERE A.SIP_NO = :SIP AND A.SIP_SIRANO = :SIRA "
                  "AND A.SATIS_NO <> :H AND H.TIP IN ('İ','R','L','E')) WHERE SIP_NO = :SIP AND SIRA_NO = :SIRA"),
                {{S("SIP"), k.first}, {S("SIRA"), k.second}, {S("H"), haric}});
    }
}

namespace {

QList<QPair<double, int>> siparisSatirlari(const QList<SatisSatir>& a, const QList<SatisSatir>& b)
{
    QList<QPair<double, int>> r;
    // Lines from before and after an edit are both listed, so an order line dropped from the sale
    // is recomputed too. Duplicates are left to SatisRezervGuncelle.
    for (const QList<SatisSatir>* l : {&a, &b})
        for (const SatisSatir& s : *l)
            if (s.SIP_NO > 0 && s.SIP_SIRANO > 0)
                r << qMakePair(s.SIP_NO, s.SIP_SIRANO);
    return r;
}

// Sales calls (ARAMAPER kind B): one row per sales period on the first save
// of an invoice, moved to the new date on every later save. The statements
// need no answer: they join the save's pipeline.
void satisAramalari(const Db& db, const Satis& s)
{
    if (!db.dialect().tableExists(db, S("ARAMAPER")))
        return;
    const QString tip = s.tip();
    const QVariantMap k{{S("S"), s.satisNo()}};
    // Kinds other than "F" and "R" get no sales calls, and any left from an earlier kind are
    // deleted.
    if (tip != QLatin1String("F") && tip != QLatin1String("R")) {
        db.execLater(S("DELETE FROM ARAMAPER WHERE MUS_TIP = 'B' AND SATIS_NO = :S"), k);
        return;
    }
    const Dialect& d = db.dialect();
    const QVariant tarih = gun(s.faturaTarihi());
    // The same date is bound under two names, one for REF_TRH and one inside the date arithmetic.
    const QVariantMap b{{S("S"), s.satisNo()}, {S("R"), tarih}, {S("RG"), tarih}, {S("C"), s.cariKod()}};
    // A call is dated its period's days after the invoice.
    const QString referans = d.backend() == Backend::PostgreSQL ? S("CAST(:R AS TIMESTAMP)") : S(":R");
    if (!s.yeni) // a new document has no calls yet
        db.execLater(S("UPDATE ARAMAPER SET REF_TRH = ") + referans + S(", ARAMA_TRH = ") +
                         d.addDaysExpr(S(":RG"), S("COALESCE(PERIYOT, 0)")) +
                         S(", CARI_KOD = :C WHERE MUS_TIP = 'B' AND SATIS_NO = :S"),
                     b);
    // One row is inserted per PERIYOT row of series "B", dated PER_GUN days after the invoice. For
    // a stored sale this happens only when it has no such calls yet, because the update above
    // already moved any it had.
    db.execLater(S("INSERT INTO ARAMAPER (MUS_TIP, ARA_TIP, SATIS_NO, PERIYOT, REF_TRH, ARAMA_TRH, CARI_KOD, "
                   "ANKET_ID) SELECT 'B', ARA_TIP, :S, PER_GUN, ") +
                     referans + S(", ") + d.addDaysExpr(S(":RG"), S("PER_GUN")) +
                     S(", :C, ANKET_ID FROM PERIYOT WHERE SAT_SER = 'B'") +
                     (s.yeni ? QString()
                             : S(" AND NOT EXISTS (SELECT 1 FROM ARAMAPER WHERE MUS_TIP = 'B' AND SATIS_NO = :S)")),
                 b);
}

// ---- saving --------------------------------------------------------------------

// Prices and line amounts within the bounds a double carries.
void satisTutarlari(const Satis& s)
{
    // Text lines carry no amounts and are skipped. Each price field goes through TutarKontrol with
    // its label, line number and code for the message.
    for (const SatisSatir& l : s.satirlar)
        if (!SatisMetinSatiri(l)) {
            TutarKontrol(l.FIYAT, S("Fiyatı"), l.SIRANO, l.STOK_KODU);
            TutarKontrol(l.FYT_DOVIZ, S("Döviz Fiyatı"), l.SIRANO, l.STOK_KODU);
            TutarKontrol(l.GER_TUT, S("Tutarı"), l.SIRANO, l.STOK_KODU);
        }
}

// The customer and the parts, under the save's lock: another seat may have
// deleted a card since it was picked.
void satisKartlari(const Db& db, const Satis& s)
{
    // The customer is always checked, and parts by number and code. Labour and text lines are not
    // checked as cards here.
    QList<KartAnahtari> kartlar{{KartTuru::Cari, s.cariKod(), {}, {}}};
    for (const SatisSatir& l : s.satirlar)
        if (l.SAT_TIP == QLatin1String("P"))
            kartlar.append({KartTuru::Stok, l.STOK_NO, {}, l.STOK_KODU});
    KartlarVar(db, kartlar);
}

bool kontroller(const SessionContext& ctx, const Db& db, Satis& s, const CariBilgi& c)
{
    const QString tip = s.tip();
    if (s.cariKod().isEmpty())
        throw IslemReddi(S("Lütfen bir Cari seçiniz!.."), MsgIcon::Warning);
    if (!SatisTipleri().contains(tip))
        throw IslemReddi(S("Lütfen Satış Tipini seçiniz!.."), MsgIcon::Warning);
    // The first letter of the sale right decides. D, K, N and Y may save, but N may only save a
    // new document. Any other letter is refused.
    const QString sat = ctx.AktifKullanici.satis.left(1);
    if (!QStringList{S("D"), S("K"), S("N"), S("Y")}.contains(sat))
        throw IslemReddi(S("Kayıt yetkiniz yok!"), MsgIcon::Warning);
    if (!s.yeni && sat == QLatin1String("N"))
        throw IslemReddi(S("Kayıt yetkiniz yok!"), MsgIcon::Warning);
    const bool fatura = SatisFaturaTipi(tip);
    // Every part and labour line carries a quantity above zero (a return is a
    // document of its own kind); an invoice with nothing to bill is no invoice.
    bool satirVar = false;
    for (const SatisSatir& l : s.satirlar) {
        if (SatisMetinSatiri(l))
            continue;
        MiktarKontrol(l.MIKTAR, l.SIRANO, l.STOK_KODU);
        satirVar = true;
    }
    if (fatura && !satirVar)
        throw IslemReddi(SatirsizFaturaMetni(), MsgIcon::Warning);
    satisTutarlari(s);
    const int ef = s.deger(S("EF_STATU")).toInt();
    if (fatura && ef >= 1 && s.deger(S("EF_POSTAKUTUSU")).toString().trimmed().isEmpty())
        throw IslemReddi(S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"), MsgIcon::Warning);
    // A note needs its number and date before it can be stored.
    if (SatisIrsaliyeTipi(tip) &&
        (s.deger(S("IRS_NO")).toString().trimmed().isEmpty() || !s.irsaliyeTarihi().isValid()))
        throw IslemReddi(S("İrs.No/İrs.Trh Yazılmadan Saklanamaz."), MsgIcon::Warning);
    const QDate fTarih = s.faturaTarihi();
    if (fatura && !fTarih.isValid())
        throw IslemReddi(S("Fatura Tarihi Yazılmadan Kayıt Saklanamaz."), MsgIcon::Warning);
    // Either end of the working period may be unset; only an end that is set is enforced.
    if (fatura && ((ctx.DonemBasTarih.isValid() && fTarih < ctx.DonemBasTarih) ||
                   (ctx.DonemBitTarih.isValid() && fTarih > ctx.DonemBitTarih)))
        throw IslemReddi(S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), MsgIcon::Warning);
    const QString fatNo = s.deger(S("FATIRSNO")).toString().trimmed();
    // An e-invoice (state 1 or above) may be saved without a number.
    if (fatura && ef < 1 && fatNo.isEmpty())
        throw IslemReddi(S("Fatura No Yazılmadan Kayıt Saklanamaz."), MsgIcon::Warning);
    // A foreign amount is never booked at a made-up rate.
    const QString doviz = s.deger(S("DOVIZ_KODU")).toString().trimmed();
    if (!doviz.isEmpty() && !YerelParaMi(ctx, doviz) && !(s.deger(S("TL_KURDEGER")).toDouble() > 0))
        throw IslemReddi(KurYokMesaji(doviz, fTarih));
    const QDate tarih = fTarih.isValid() ? fTarih : s.irsaliyeTarihi();
    const auto kur = [&](const QString& d) { return kurBul(ctx, db, d, tarih); };
    // A foreign-currency line without a positive rate gets one for the document date. A line still
    // without one refuses the save.
    for (SatisSatir& l : s.satirlar) {
        if (l.DOVIZ_KODU.isEmpty() || YerelParaMi(ctx, l.DOVIZ_KODU) || SatisMetinSatiri(l))
            continue;
        if (!(l.TL_KURDEGER > 0))
            l.TL_KURDEGER = kur(l.DOVIZ_KODU);
        if (!(l.TL_KURDEGER > 0))
            throw IslemReddi(KurYokMesaji(l.DOVIZ_KODU, tarih));
    }
    // This is the only path that returns false: the customer is over the risk limit and the user
    // declines. Every other problem throws.
    if (accounts::CariRiskAsimi(db, s.cariKod(), c.RISK_LIMITI) &&
        !AskYesNo(S("Bu Cari nin Risk Limiti Aşılmış..Yinede devam etmek istiyor musunuz ?")))
        return false;
    // An invoice's due date is set from the account's days when it is empty or earlier than the
    // invoice date.
    if (fatura) {
        const QDate vade = Query::toDate(s.deger(S("VADETRH")));
        if (!vade.isValid() || fTarih > vade)
            s.set(S("VADETRH"), gun(fTarih.addDays(c.VADEGUN)));
    }
    // For "R" and "E", the invoice's number and date are copied into the note fields.
    if (tip == QLatin1String("R") || tip == QLatin1String("E")) {
        s.set(S("IRS_NO"), NullIfBlankAsTyped(fatNo));
        s.set(S("IRSTARIH"), s.deger(S("FATARIH")));
    }
    if (IsDocDateLocked(ctx, tip, false, InvoiceDate{fTarih}, DeliveryNoteDate{s.irsaliyeTarihi()}))
        throw IslemReddi(SatisIrsaliyeTipi(tip) ? S("İlgili irsaliye tarihi için işlem yapılamaz!")
                                                : S("İlgili fatura tarihi için işlem yapılamaz!"),
                         MsgIcon::Warning);
    // Only invoice kinds go through FaturaKilitMesaji; a non-empty message refuses the save.
    if (const QString kilit = fatura ? FaturaKilitMesaji(ctx, db, fTarih) : QString(); !kilit.isEmpty())
        throw IslemReddi(kilit);
    // A number left as proposed is settled under the series lock; only a typed
    // one is refused here.
    const bool oneriyleAyni = s.yeni && !s.onerilenFatNo.isEmpty() && fatNo == s.onerilenFatNo;
    if (fatura && !fatNo.isEmpty() && !oneriyleAyni) {
        // FatNoKullanimi is told this sale's own number, so the sale's own use of the invoice
        // number is not counted as taken.
        const FatNoKullanim k = FatNoKullanimi(db, fatNo, s.satisNo());
        if (k.kullanildi)
            throw IslemReddi(satisFatNoMesaji(k));
    }
    return true;
}

// Under the series lock: a proposal another workstation took meanwhile
// becomes the series' next free number; a typed number that is taken refuses
// the save. The series moves on only when its own number is used. Gives the
// server's clock as read with the lock.
QDateTime faturaNumarasi(const Db& db, Satis& s, const std::function<void()>& kilitAltinda)
{
    const bool fatura = SatisFaturaTipi(s.tip());
    QString fatNo = fatura ? s.deger(S("FATIRSNO")).toString().trimmed() : QString();
    FatNoKullanim ilk;
    // FatNoKilitleVeDene runs `kilitAltinda` while it holds the series lock, and fills `ilk`,
    // which is passed on to FatNoYerlestir.
    const FatNoSeri seri = FatNoKilitleVeDene(db, fatNo, s.satisNo(), ilk, kilitAltinda);
    // The clock reading made with the lock is used when there is one; otherwise the server clock
    // is read separately.
    const QDateTime simdi = seri.simdi.isValid() ? seri.simdi : ServerNow(db);
    if (fatNo.isEmpty())
        return simdi; // no invoice, or an e-invoice, which gets its number from the exchange
    const bool oneriyleAyni = s.yeni && !s.onerilenFatNo.isEmpty() && fatNo == s.onerilenFatNo;
    const FatNoKullanim k = FatNoYerlestir(db, seri, fatNo, s.satisNo(), s.yeni, oneriyleAyni, ilk);
    if (k.kullanildi)
        throw IslemReddi(satisFatNoMesaji(k));
    // fatNo, as it stands after FatNoYerlestir, goes back into the header.
    s.set(S("FATIRSNO"), fatNo);
    return simdi;
}

// A stored sale under the save's lock. The kind and the header discount of a
// "K" user's copy (which the version check proves was read as stored) are
// the stored ones, whatever path changed them.
void kayitliSatisKilitle(const SessionContext& ctx, const Db& db, Satis& s)
{
    BelgeKilidiIstegi istek;
    istek.yer = {S("SATIS"), S("SATIS_NO = :S"), {{S("S"), s.satisNo()}}};
    // The version the copy was read with. BelgeKilitle compares it with the stored version.
    istek.okunanSurum = s.deger(S("KAYIT_SURUM")).toLongLong();
    istek.belgeTuru = QLatin1Char('S');
    istek.belgeNo = s.satisNo();
    istek.kendiFisiMesaji = S("Muhasebeleşmiş kayıt değiştirilemez!");
    // Read back under the lock: the marks other operations own, the e-invoice state, and the
    // stored kind and discount to compare with the copy.
    istek.kolonlar = {S("AKTARILDI"), S("EF_STATU"), S("EF_GUID"), S("EXCEL_AKTAR"), S("TIP"), S("YUZDE")};
    const BelgeKilidi k = BelgeKilitle(db, istek);
    // A kind or discount that differs from the stored one needs a user who is not "K". The 1e-9
    // tolerance keeps float noise from counting as a change.
    if (k.deger(S("TIP")).toString().trimmed() != s.tip() ||
        std::abs(k.deger(S("YUZDE")).toDouble() - s.deger(S("YUZDE")).toDouble()) > 1e-9)
        SatisYuzdeVeTipYetkisi(ctx);
    const int ef = k.deger(S("EF_STATU")).toInt();
    if (ef == 3 || ef == 4)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
    // The version the lock gives is kept on the copy, so the header update writes it.
    s.set(S("KAYIT_SURUM"), k.surum);
    // A stored state of 2 or more replaces the copy's.
    if (ef >= 2)
        s.set(S("EF_STATU"), ef);
    // The voucher, export, e-invoice id and Excel marks are taken from the stored row, so the sale
    // in memory matches them after the save.
    for (const char* c : {"FIS_NO", "AKTARILDI", "EF_GUID", "EXCEL_AKTAR"})
        s.set(S(c), k.deger(S(c)));
}

// Gives back the dispatch-note lines the invoice holds; a note left with no
// invoiced line loses the invoice's number. A note whose number the invoice
// rewrites counts as changed, so an open copy of it cannot write the old one back.
void irsaliyeBaglariniBirak(const Db& db, double satisNo)
{
    // The notes are listed before their lines' FAT_NO is cleared, since afterwards this query
    // could no longer find them.
    QList<double> notlar;
    {
        Query q(db, S("SELECT DISTINCT SATIS_NO FROM SATISAYR WHERE FAT_NO = :S"));
        q.bind(S("S"), satisNo).exec();
        while (q.next())
            notlar << q.num(S("SATIS_NO"));
    }
    db.exec(S("UPDATE SATISAYR SET FAT_NO = NULL WHERE FAT_NO = :S"), {{S("S"), satisNo}});
    // A note's number is cleared only when none of its lines is still invoiced. Its version is
    // raised, so an open copy of the note is refused when it is saved.
    for (double n : notlar)
        db.exec(S("UPDATE SATIS SET FATIRSNO = NULL, KAYIT_SURUM = KAYIT_SURUM + 1 WHERE SATIS_NO = :N "
                  "AND TIP IN ('İ','L') AND FATIRSNO IS NOT NULL AND NOT EXISTS "
                  "(SELECT 1 FROM SATISAYR WHERE SATIS_NO = :N AND FAT_NO IS NOT NULL)"),
                {{S("N"), n}});
}

// Takes the note lines the invoice names; a line another invoice holds
// refuses the save (another workstation invoiced it first).
void irsaliyeBaglariniKur(const Db& db, const Satis& s)
{
    QSet<double> notlar;
    for (const SatisSatir& l : s.satirlar) {
        if (!(l.IRS_NO > 0))
            continue;
        // The update takes the line only while it is free and belongs to a note kind. Exactly one
        // row must change, so a line taken meanwhile, or a line or note that is gone, refuses the
        // save.
        const int n = db.exec(S("UPDATE SATISAYR SET FAT_NO = :F WHERE SATIS_NO = :N AND SIRANO = :R "
                                "AND FAT_NO IS NULL AND SATIS_NO IN (SELECT SATIS_NO FROM SATIS WHERE TIP IN ('İ','L'))"),
                              {{S("F"), s.satisNo()}, {S("N"), l.IRS_NO}, {S("R"), l.IRS_SIRA}});
        if (n != 1)
            throw IslemReddi(S("İrsaliye satırı başka bir faturaya aktarılmış. İrsaliyeyi yeniden ekleyiniz."));
        notlar.insert(l.IRS_NO);
    }
    // With no invoice number, the notes keep the numbers they have.
    const QString fatNo = s.deger(S("FATIRSNO")).toString().trimmed();
    if (fatNo.isEmpty())
        return;
    // Each note gets the invoice's number and a new version, but only when its number differs.
    for (double n : notlar)
        db.exec(S("UPDATE SATIS SET FATIRSNO = :F, KAYIT_SURUM = KAYIT_SURUM + 1 WHERE SATIS_NO = :N "
                  "AND TIP IN ('İ','L') AND (FATIRSNO IS NULL OR FATIRSNO <> :F)"),
                {{S("F"), fatNo}, {S("N"), n}});
}

// The stock the cap of goods-moving lines compares with, per part and
// warehouse: the kept quantities (STOKMIK, which the ledger writer keeps equal
// to the sum of the part's movements) in one statement per chunk of parts, so
// that the check costs the same however long the ledger grows, less a stored
// sale's own movements, as the save replaces them. The reads go ahead when
// made (under the series lock, in its round trip); oku() gives the stock.
using StokMiktarlari = std::map<std::pair<double, QString>, double>;

class StokSiniriOkumasi {
public:
    StokSiniriOkumasi(const Db& db, const Satis& s)
    {
        // Each part number is read once, however many lines carry it.
        QList<double> parcalar;
        for (const SatisSatir& l : s.satirlar)
            if (l.SAT_TIP == QLatin1String("P") && l.STOK_NO > 0 && !parcalar.contains(l.STOK_NO))
                parcalar << l.STOK_NO;
        // Parts are read 100 per statement. Example: 250 parts make three statements of 100, 100
        // and 50. On PostgreSQL one statement text is cached; on other backends two are, one per
        // chunk size (100 and 50).
        constexpr qsizetype kParca = 100;
        const Dialect& d = db.dialect();
        // The statement per backend and chunk size, made once: PostgreSQL
        // binds the parts as one array, so it has one text for every size.
        thread_local std::map<std::pair<Backend, qsizetype>, QString> metinler;
        for (qsizetype i = 0; i < parcalar.size(); i += kParca) {
            QVariantList parca;
            for (qsizetype j = i; j < qMin(i + kParca, parcalar.size()); ++j)
                parca << parcalar.at(j);
            const auto anahtar =
                std::make_pair(d.backend(), d.backend() == Backend::PostgreSQL ? qsizetype(0) : parca.size());
            auto it = metinler.find(anahtar);
            if (it == metinler.end())
                it = metinler
                         .emplace(anahtar, S("SELECT STOK_NO, DEPO_KOD, COALESCE(MIKTAR, 0) AS MIK FROM STOKMIK WHERE ") +
                                               d.oneOf(S("STOK_NO"), S("N"), int(parca.size()), Dialect::ValueType::Real))
                         .first;
            // Each chunk's query is kept in m_miktarlar until oku() reads it. execAhead sends it
            // without waiting for the answer.
            m_miktarlar.push_back(std::make_unique<Query>(db, it->second));
            d.bindOneOf(*m_miktarlar.back(), S("N"), parca, Dialect::ValueType::Real);
            m_miktarlar.back()->execAhead();
        }
        // A stored sale also reads its own movements, but only for the parts it carries.
        if (!s.yeni && !parcalar.isEmpty()) {
            m_kendi.emplace(db, S("SELECT STOK_NO, DEPO_KODU, SUM(GIRMIK - CIKMIK) AS MIK FROM DEPOHRK "
                                  "WHERE SATISNO = :S AND TIP = 'S' GROUP BY STOK_NO, DEPO_KODU"));
            m_kendi->bind(S("S"), s.satisNo()).execAhead();
        }
    }

    // oku() reads the queries through, so it yields the stock only once. The key is the part and
    // the warehouse.
    StokMiktarlari oku()
    {
        StokMiktarlari kalan;
        for (const auto& q : m_miktarlar)
            while (q->next())
                kalan[std::make_pair(q->value(0).toDouble(), q->value(1).toString())] = q->value(2).toDouble();
        // Own movements are signed as incoming less outgoing, so subtracting a sale's outgoing
        // (negative) movement adds it back. Example: STOKMIK 5 with this sale's -3 gives 8
        // available.
        if (m_kendi)
            while (m_kendi->next())
                kalan[std::make_pair(m_kendi->value(0).toDouble(), m_kendi->value(1).toString())] -=
                    m_kendi->value(2).toDouble();
        return kalan;
    }

private:
    std::vector<std::unique_ptr<Query>> m_miktarlar;
    std::optional<Query> m_kendi;
};

// The cap of goods-moving lines: per part and warehouse, over all the
// document's lines, against `kalan`, the stock without this document's own
// rows (StokSiniriOkumasi; none read when negative stock is allowed).
QString stokSiniri(const SessionContext& ctx, Satis& s, StokMiktarlari kalan)
{
    QString uyari;
    for (SatisSatir& l : s.satirlar) {
        if (l.SAT_TIP == QLatin1String("P") && l.STOK_NO > 0 && !ctx.NegatifStok) {
            // operator[] inserts 0 for a part and warehouse with no stored row, so such a line can
            // take nothing.
            double& k = kalan[std::make_pair(l.STOK_NO, l.DEPO_KODU)]; // none stored: 0
            // The stock is consumed across the lines. Example: with 5 in stock and lines of 3 and
            // 4, the first leaves 2; the second is over 2 + 0.001, so it is cut to 2 and warned
            // about. A negative remainder cuts the line to 0.
            if (l.MIKTAR > k + 0.001) {
                const double eski = k;
                l.MIKTAR = k > 0 ? k : 0.0;
                uyari += S(" '") + l.STOK_KODU +
                         S("' Kodlu ürünün miktarı depo miktarından fazla olduğu için depo miktarına eşitlendi.Depo Mik:") +
                         QString::number(eski) + S("\r\n");
            }
            k -= l.MIKTAR;
        }
        // A part or labour line with a code and a price not above zero only adds a warning.
        if ((l.SAT_TIP == QLatin1String("P") || l.SAT_TIP == QLatin1String("I")) && !l.STOK_KODU.isEmpty() &&
            !(l.FIYAT > 0))
            uyari += S(" \"") + l.STOK_KODU + S("\" Kodlu ürünün fiyatı \"0\" girilmiş.\r\n");
    }
    return uyari;
}

void basligiYaz(const Db& db, Satis& s)
{
    const QString tip = s.tip();
    // Notes lose their invoice date and their e-invoice state and mailbox.
    if (SatisIrsaliyeTipi(tip)) {
        s.set(S("FATARIH"), QVariant());
        // A note is no e-invoice: its state and its mailbox go, each on its own.
        if (s.deger(S("EF_STATU")).toInt() > 0)
            s.set(S("EF_STATU"), 0);
        s.set(S("EF_POSTAKUTUSU"), QVariant());
    }
    // Kinds A, F, M and N carry no note date. R and E keep theirs, since kontroller copied the
    // invoice date into it.
    if (tip == QLatin1String("A") || tip == QLatin1String("F") || tip == QLatin1String("M") ||
        tip == QLatin1String("N"))
        s.set(S("IRSTARIH"), QVariant());
    // Blank strings in these fields are stored as NULL.
    for (const char* k : {"FATIRSNO", "IRS_NO", "EF_POSTAKUTUSU", "ODE_KOD", "ODE_TIP", "SEVK_CARI"})
        s.set(S(k), NullIfBlankAsTyped(s.deger(S(k)).toString()));
    if (s.yeni) {
        // A new sale starts every field other operations own as NULL, AKTARILDI at 0 and its
        // version at 1. STATU gets 0 when it is unset.
        for (const QString& k : satisKolonlari())
            if (baskasininKolonu(k))
                s.set(k, QVariant());
        s.set(S("AKTARILDI"), 0);
        s.set(S("KAYIT_SURUM"), 1);
        if (s.deger(S("STATU")).isNull())
            s.set(S("STATU"), 0);
    }
    // The statement and its columns in the order they are bound, made once
    // for a new and once for a stored sale: every save writes the header.
    struct Yazim {
        QString metin;
        QStringList kolonlar;
    };
    // Built once per process. The insert includes AKTARILDI but none of the other fields that
    // other operations own.
    static const Yazim yeniYazim = [] {
        Yazim y;
        for (const QString& k : satisKolonlari())
            if (!baskasininKolonu(k) || k == QLatin1String("AKTARILDI"))
                y.kolonlar << k;
        y.metin = InsertSql(S("SATIS"), y.kolonlar);
        return y;
    }();
    // The update leaves SATIS_NO and the other operations' fields out of the assignments. It then
    // appends SATIS_NO as the last bound value, for the WHERE placeholder that follows them.
    static const Yazim kayitliYazim = [] {
        Yazim y;
        for (const QString& k : satisKolonlari())
            if (!baskasininKolonu(k) && k != QLatin1String("SATIS_NO"))
                y.kolonlar << k;
        y.metin = S("UPDATE SATIS SET ") + AssignSql(y.kolonlar) + S(" WHERE SATIS_NO = :SATIS_NO");
        y.kolonlar << S("SATIS_NO");
        return y;
    }();
    const Yazim& y = s.yeni ? yeniYazim : kayitliYazim;
    Query q(db, y.metin);
    // Values are bound by position in y.kolonlar, so the list and the statement text must come
    // from the same Yazim.
    for (qsizetype i = 0; i < y.kolonlar.size(); ++i)
        q.bindAt(int(i), s.deger(y.kolonlar.at(i)));
    // Nobody reads the answer: the header joins the connection's pipeline
    // (a failure is thrown at the next read or the commit).
    q.execLater();
}

// The lines in memory become what is stored (entry time, a note line's
// invoice), so the saved document needs no second reading of its lines.
void satirlariYaz(const Db& db, Satis& s, const QDateTime& simdi)
{
    // A dispatch-note line keeps the invoice that took it, as stored (an
    // invoice may have taken it after this copy was read).
    QHash<int, QVariant> faturalar;
    if (!s.yeni) { // a new document has no stored lines yet
        Query q(db, S("SELECT SIRANO, FAT_NO FROM SATISAYR WHERE SATIS_NO = :S AND FAT_NO IS NOT NULL"));
        q.bind(S("S"), s.satisNo()).exec();
        while (q.next())
            faturalar.insert(int(q.num(S("SIRANO"))), q.value(S("FAT_NO")));
        q.finish();
        // The stored lines are deleted and all written again. The FAT_NO values kept above stop
        // the rewrite from losing a note's invoice links.
        db.exec(S("DELETE FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}});
    }
    // The columns after DEPO_KODU up to KAYIT_TRH are empty on most lines.
    // SATISAYR gives no column a default: one empty on every line of the
    // sale is left out of the insert, and the rows are stored the same with
    // fewer values to send. Only a value that surely binds as NULL (none at
    // all) counts as empty.
    SatirMaliyetleriniAl(db, s.satirlar, &SatisSatir::STOK_KODU, parcaSatiri, &SatisSatir::MALIYET);
    // kBas covers SATIS_NO to DEPO_KODU. kSecimli covers the 11 columns from FYT_DOVIZ to
    // MALIYET_FYT_TL, in the same order as the array built for each line below.
    constexpr int kBas = 14, kSecimli = 11;
    const QStringList& tum = satisayrKolonlari();
    const bool irsaliye = SatisIrsaliyeTipi(s.tip());
    std::vector<std::array<QVariant, kSecimli>> secimli(size_t(s.satirlar.size()));
    unsigned dolu = 0;
    for (qsizetype i = 0; i < s.satirlar.size(); ++i) {
        SatisSatir& l = s.satirlar[i];
        // Only a note's lines keep an invoice. Other kinds store FAT_NO as NULL, and the line in
        // memory takes the same value.
        const QVariant fatura = irsaliye ? faturalar.value(l.SIRANO) : QVariant();
        l.FAT_NO = fatura.toDouble();
        secimli[size_t(i)] = {NullIfZero(l.FYT_DOVIZ),
                              NullIfBlankAsTyped(l.DOVIZ_KODU),
                              NullIfZero(l.TL_KURDEGER),
                              NullIfZero(l.FYT_USD),
                              NullIfBlankAsTyped(l.PER_KOD),
                              NullIfZero(l.IRS_NO),
                              l.IRS_SIRA > 0 ? QVariant(l.IRS_SIRA) : QVariant(),
                              fatura,
                              NullIfZero(l.SIP_NO),
                              l.SIP_SIRANO > 0 ? QVariant(l.SIP_SIRANO) : QVariant(),
                              l.MALIYET.fiyat};
        // `dolu` collects one bit for each optional column filled on any line. Example: DOVIZ_KODU
        // (bit 1) and PER_KOD (bit 4) filled somewhere give 18, and the insert names 14 + 2 + 1 =
        // 17 columns.
        for (int k = 0; k < kSecimli; ++k)
            if (secimli[size_t(i)][size_t(k)].isValid())
                dolu |= 1u << k;
    }
    // The column list for each bit mask is cached per thread.
    thread_local std::map<unsigned, QStringList> kolonlar;
    auto it = kolonlar.find(dolu);
    if (it == kolonlar.end()) {
        QStringList k = tum.mid(0, kBas);
        for (int j = 0; j < kSecimli; ++j)
            if (dolu & (1u << j))
                k << tum.at(kBas + j);
        k << tum.at(kBas + kSecimli);
        it = kolonlar.emplace(dolu, k).first;
    }
    // Each row must supply its values in exactly the order of the chosen columns and end with
    // endRow; flush sends what is left.
    BatchInsert ins(db, S("SATISAYR"), it->second);
    const QVariant no = s.satisNo(); // looked up once, not per line
    for (qsizetype i = 0; i < s.satirlar.size(); ++i) {
        SatisSatir& l = s.satirlar[i];
        // A line without a kind is stored as a part.
        if (l.SAT_TIP.isEmpty())
            l.SAT_TIP = S("P");
        // A line that already has an entry time keeps it; a new line takes the save's server time.
        if (!l.KAYIT_TRH.isValid())
            l.KAYIT_TRH = simdi;
        ins.value(no).value(l.SIRANO).value(l.SAT_TIP);
        ins.value(NullIfZero(l.STOK_NO)).value(NullIfBlankAsTyped(l.STOK_KODU)).value(NullIfBlankAsTyped(l.STOK_ADI));
        ins.value(l.MIKTAR).value(l.FIYAT).value(l.KDV).value(l.KDV_DAHIL).value(l.ISK_ORAN).value(l.ISK_TUT);
        ins.value(l.GER_TUT).value(NullIfBlankAsTyped(l.DEPO_KODU));
        // The optional values are sent in the same bit order as the column list was built.
        for (int k = 0; k < kSecimli; ++k)
            if (dolu & (1u << k))
                ins.value(secimli[size_t(i)][size_t(k)]);
        ins.value(l.KAYIT_TRH);
        ins.endRow();
    }
    ins.flush();
}

void stokHareketleri(const Db& db, const Satis& s)
{
    stock::DepoHrkBelge belge = stock::DepoHrkBelge::Belge(s.satisNo(), QLatin1Char('S'));
    belge.yeni = s.yeni;
    // A kind that moves no stock has any movements of this sale deleted, which covers a sale whose
    // kind has changed.
    if (!SatisStokluTip(s.tip())) {
        stock::DepoHrkSil(db, belge);
        return;
    }
    const QDate tarihGunu = s.faturaTarihi().isValid() ? s.faturaTarihi() : s.irsaliyeTarihi();
    const QDateTime tarih = gun(tarihGunu); // one local-time conversion for every line
    const QString cari = s.cariKod();
    QList<stock::DepoHrkSatiri> satirlar;
    for (const SatisSatir& l : s.satirlar) {
        // Only part lines with a stock number and a non-zero quantity move stock. Skipping a zero
        // quantity also keeps the unit price below from dividing by zero.
        if (l.SAT_TIP != QLatin1String("P") || !(l.STOK_NO > 0) || l.MIKTAR == 0)
            continue;
        // The unit price is the line amount over the quantity: GER_TUT 300 on 4 units gives 75.
        const double fiyat = l.GER_TUT / l.MIKTAR;
        satirlar << stock::DepoHrkHareket(QLatin1Char('S'), l.SIRANO, cari, l.STOK_NO, l.DEPO_KODU,
                                          tarih, l.MIKTAR, fiyat, NullIfZero(l.FYT_USD));
    }
    stock::DepoHrkYaz(db, belge, satirlar);
}

void HareketYap(const SessionContext& ctx, const Db& db, const Satis& s, const KayitOncesi& on)
{
    const QString tip = s.tip();
    // Notes write no account row, and any earlier row of this sale is deleted.
    if (SatisIrsaliyeTipi(tip)) {
        accounts::CariHrkSil(db, QLatin1Char('S'), s.satisNo());
        return;
    }
    const QString fatNo = s.deger(S("FATIRSNO")).toString();
    accounts::CariHrkYazDegerleri d;
    d.CARI_KOD = s.cariKod();
    d.numaraSunucuda = true; // nobody here reads the row's number
    d.eskilerSilindi = s.yeni; // a new sale has no row to replace
    d.CRHRK_TUR = QLatin1Char('S');
    d.REF_NO = s.satisNo();
    d.TARIH = s.faturaTarihi();
    d.VADE_TRH = s.deger(S("VADETRH"));
    // NETTUT and NETTUT_DVZ are debited to the account. The currency falls back to the local one
    // when the sale has none.
    d.BORC = s.deger(S("NETTUT"));
    d.BORC_DVZ = s.deger(S("NETTUT_DVZ"));
    d.PARA_BAZ = S("D");
    d.DOVIZ_KODU = s.deger(S("DOVIZ_KODU")).toString().trimmed().isEmpty() ? ctx.YerelPara
                                                                           : s.deger(S("DOVIZ_KODU")).toString();
    d.TL_KURDEGER = s.deger(S("TL_KURDEGER"));
    d.BELGE_NO = NullIfBlankAsTyped(fatNo);
    d.ACIKLAMA = fatNo + (SatisIadeTipi(tip) ? S(" No.lu Alış İade Fat.") : S(" No.lu Satış Fat."));
    // ALT_TIP is "A" for returns, the kind itself for prim invoices "M" and "N", and "B" for the
    // rest.
    d.ALT_TIP = SatisIadeTipi(tip) ? S("A") : (tip == QLatin1String("M") || tip == QLatin1String("N") ? tip : S("B"));
    // The dollar rate passed here is the one kayitOncesiOku read before the transaction.
    d.kurlar = accounts::SatirKurlariniBelirle(ctx, db, d.DOVIZ_KODU.trimmed().isEmpty() ? ctx.YerelPara
                                                                                         : d.DOVIZ_KODU.trimmed(),
                                               d.TL_KURDEGER.toDouble(), 0, d.TARIH, on.usdKuru);
    accounts::CariHrkYaz(ctx, db, d);
}

// The Excel copy of the day's or week's invoices (only after a commit).
void faturaExcelKopyasi(const SessionContext& ctx, const Db& db, const Satis& s, const QString& klasor)
{
    const QString tip = s.tip();
    // Only A, E, F and R get an Excel copy, and only when a folder was read.
    if (tip != QLatin1String("A") && tip != QLatin1String("E") && tip != QLatin1String("F") && tip != QLatin1String("R"))
        return;
    if (!klasor.isEmpty())
        InvoiceExportExcel(ctx, db, klasor, EFaturaMukellefi(db, s.cariKod()));
}

bool muhasebeyeGider(const SessionContext& ctx, const QString& tip)
{
    // Transfer applies only to invoice kinds, and only for users whose diger10 is "Y".
    return ctx.AktifKullanici.diger10 == QLatin1String("Y") && SatisFaturaTipi(tip);
}

MuhasebeEntegreIstegi muhasebeIstegi(const Satis& s)
{
    MuhasebeEntegreIstegi istek;
    istek.belgeTuru = QLatin1Char('S');
    istek.iade = SatisIadeTipi(s.tip());
    istek.mevcutFisNo = s.deger(S("FIS_NO"));
    istek.kaynakNo = s.satisNo();
    return istek;
}

// `fisNo` receives the voucher number the transfer left on the sale, when it
// wrote the sale's mark. `okunanAnahtar`, when given, is the switch as the
// sale's transaction read it; `onOkuma`, what the transfer read of the sale
// in that transaction.
void muhasebeyeAktar(const SessionContext& ctx, const Db& db, const Satis& s, double* fisNo,
                     const std::function<MuhasebeAktarimi()>& okunanAnahtar,
                     const std::shared_ptr<MuhasebeOnOkumasi>& onOkuma)
{
    if (!muhasebeyeGider(ctx, s.tip()))
        return;
    // The switch read with the commit is used when one is given; otherwise it is read now. Aktarma
    // skips the transfer, and Sor asks the user first.
    const MuhasebeAktarimi a = okunanAnahtar ? okunanAnahtar() : MuhasebeAktarimSecimi(db, QLatin1Char('S'));
    if (a == MuhasebeAktarimi::Aktarma)
        return;
    if (a == MuhasebeAktarimi::Sor && !AskYesNo(S("Muhasebe Kaydı Yapılsın mı?")))
        return;
    MuhasebeEntegreIstegi istek = muhasebeIstegi(s);
    istek.yazilanFisNo = fisNo;
    istek.onOkuma = onOkuma;
    MuhasebeEntegre(ctx, db, istek);
}

} // namespace

SatisKayitSonucu SatisKaydet(const SessionContext& ctx, const Db& db, Satis& s, const SatisKayitSecenekleri& sec)
{
    // Totals are redone first, so the checks and the stored figures see the current lines.
    UpdateTotals(ctx, db, s);
    SatisKayitSonucu sonuc;
    const KayitOncesi on = kayitOncesiOku(db, s);
    // kontroller may change `s` (due date, note fields, line rates) before the copy is taken. It
    // returns false only when the user stops at the risk limit.
    if (!kontroller(ctx, db, s, on.cari))
        return sonuc;
    Satis taslak = s;
    std::function<MuhasebeAktarimi()> anahtar;
    std::shared_ptr<MuhasebeOnOkumasi> onOkuma;
    try {
        RetryAfterAsking(db, [&] {
            // Each attempt starts from a fresh copy of `s`, with the switch and the pre-read
            // cleared, so a retried transaction never sees what a failed attempt changed. `s`
            // itself changes only after a commit.
            taslak = s;
            anahtar = {};
            onOkuma = {};
            Transaction tr(db);
            const QString tip = taslak.tip();
            // The stock for the cap is read under the series lock, with it.
            std::optional<StokSiniriOkumasi> stok;
            // The stock cap's reads start inside the series-lock callback, and only for
            // goods-moving kinds when negative stock is not allowed. Otherwise `stok` stays empty
            // and stokSiniri gets an empty map.
            const QDateTime simdi = faturaNumarasi(db, taslak, [&] {
                if (SatisStokluTip(tip) && !ctx.NegatifStok)
                    stok.emplace(db, taslak);
            });
            // A stored sale is locked and version-checked after the number is settled and before
            // its old rows are read or rewritten.
            if (!taslak.yeni)
                kayitliSatisKilitle(ctx, db, taslak);
            satisKartlari(db, taslak);
            // The lines as stored before this save feed the reservation update, so order lines
            // that left the sale are recomputed too.
            const QList<SatisSatir> eski = taslak.yeni ? QList<SatisSatir>() : satirlariOku(db, taslak.satisNo());
            if (!taslak.yeni) // nothing is linked to a document not stored yet
                irsaliyeBaglariniBirak(db, taslak.satisNo());
            adimBildir(sec.adim, "irsaliye");
            // The cap may lower quantities in `taslak`.
            sonuc.uyari = SatisStokluTip(tip) ? stokSiniri(ctx, taslak, stok ? stok->oku() : StokMiktarlari())
                                              : QString();
            sonuc.bilgi.clear();
            // A plain invoice moves no stock, so having part lines that did not come from a note
            // is reported once as information.
            if (tip == QLatin1String("F"))
                for (const SatisSatir& l : taslak.satirlar)
                    if (l.SAT_TIP == QLatin1String("P") && !(l.IRS_NO > 0) && !l.STOK_KODU.isEmpty()) {
                        sonuc.bilgi += S("Satış Faturasındaki irsaliyesiz parça satırları stoktan düşülmez; stok "
                                         "hareketi için İrsaliyeli Fatura kullanınız.\r\n");
                        break;
                    }
            // Totals are recomputed because the cap may have lowered quantities.
            UpdateTotals(ctx, db, taslak);
            basligiYaz(db, taslak);
            satirlariYaz(db, taslak, simdi);
            adimBildir(sec.adim, "satis");
            // Only "A" and "F" take note lines. For a stored sale the old links were released
            // above, so they are set afresh here.
            if (tip == QLatin1String("A") || tip == QLatin1String("F"))
                irsaliyeBaglariniKur(db, taslak);
            stokHareketleri(db, taslak);
            adimBildir(sec.adim, "stok");
            HareketYap(ctx, db, taslak, on);
            adimBildir(sec.adim, "cari");
            // Reservations are recomputed after the lines are written, for every order line the
            // sale named before this save or names now.
            SatisRezervGuncelle(db, siparisSatirlari(eski, taslak.satirlar));
            satisAramalari(db, taslak);
            adimBildir(sec.adim, "arama");
            // The accounting switch is read with the commit, not in a round
            // trip of its own after it.
            anahtar = sec.muhasebe && muhasebeyeGider(ctx, tip) ? MuhasebeAktarimSecimiGonder(db, QLatin1Char('S'))
                                                                : std::function<MuhasebeAktarimi()>();
            // So are the voucher's reads of the sale as written here: after
            // the commit the voucher only writes.
            if (anahtar)
                onOkuma = MuhasebeOnOku(ctx, db, muhasebeIstegi(taslak));
            tr.commit();
        });
    } catch (const accounts::CariHrkHatasi& e) {
        // An account-row error becomes a plain refusal.
        throw IslemReddi(e.text());
    }
    // Only after the commit does the caller's sale become the saved copy, no longer new and
    // without a proposal.
    taslak.yeni = false;
    taslak.onerilenFatNo.clear();
    s = taslak;
    sonuc.kaydedildi = true;
    // After the commit only, each step on its own.
    Guard([&] {
        // The price-check window opens only for users with maliyet_uyari 1, when the caller gave a
        // callback and the check finds lines.
        if (ctx.AktifKullanici.maliyet_uyari == 1 && sec.fiyatKontrolGoster &&
            !FiyatKontrolSatirlari(db, QLatin1Char('B'), s.satisNo()).isEmpty()) {
            anahtar = {}; // a window stood open meanwhile: the switch is read again
            sec.fiyatKontrolGoster(s.satisNo());
        }
    });
    if (!on.excelKlasoru.isEmpty())
        anahtar = {}; // the copy may take its time and show its messages
    Guard([&] { faturaExcelKopyasi(ctx, db, s, on.excelKlasoru); });
    // -1 means the transfer left no number. A 0 from it is stored as NULL.
    double fisNo = -1;
    if (sec.muhasebe)
        Guard([&] { muhasebeyeAktar(ctx, db, s, &fisNo, anahtar, onOkuma); });
    // What the steps after the commit mark on the header (the voucher's
    // number, the Excel copy's mark) is read back, unless the voucher's
    // number came back from the transfer and no Excel copy ran; the rest is
    // as written.
    if (on.excelKlasoru.isEmpty() && fisNo >= 0) {
        s.set(S("FIS_NO"), fisNo > 0 ? QVariant(fisNo) : QVariant());
        return sonuc;
    }
    // Otherwise the marks are read back from the header once.
    Query q(db, S("SELECT FIS_NO, AKTARILDI, EXCEL_AKTAR FROM SATIS WHERE SATIS_NO = :S"));
    q.bind(S("S"), s.satisNo()).exec();
    if (!q.next()) {
        s = Satis(); // deleted elsewhere meanwhile
        return sonuc;
    }
    for (const char* k : {"FIS_NO", "AKTARILDI", "EXCEL_AKTAR"})
        s.set(S(k), q.value(S(k)));
    return sonuc;
}

// ---- deleting --------------------------------------------------------------------

namespace {

void silmeKontrol(const SessionContext& ctx, const Db& db, const QString& tip, const QDate& fTarih,
                  const QDate& iTarih, const QVariant& fisNo, int ef, int faturali)
{
    // A closed invoice period refuses the invoice kinds and "G" before anything else is checked.
    if (QStringList{S("A"), S("E"), S("F"), S("G"), S("R")}.contains(tip))
        if (const QString kilit = FaturaKilitMesaji(ctx, db, fTarih); !kilit.isEmpty())
            throw IslemReddi(kilit, MsgIcon::Warning);
    // Deleting needs a sale right that starts with "Y".
    if (!ctx.AktifKullanici.satis.startsWith(QLatin1Char('Y')))
        throw IslemReddi(S("Silme yetkiniz yok!"), MsgIcon::Warning);
    if (IsDocDateLocked(ctx, tip, false, InvoiceDate{fTarih}, DeliveryNoteDate{iTarih}))
        throw IslemReddi(SatisIrsaliyeTipi(tip) ? S("İlgili irsaliye tarihi için işlem yapılamaz!")
                                                : S("İlgili fatura tarihi için işlem yapılamaz!"),
                         MsgIcon::Warning);
    // A voucher number other than 0 marks a booked sale, which cannot be deleted.
    if (!fisNo.isNull() && fisNo.toDouble() != 0)
        throw IslemReddi(S("Muhasebeleşmiş Kayıt Silinemez !"));
    // A note with invoiced lines must lose those invoices first.
    if (SatisIrsaliyeTipi(tip) && faturali > 0)
        throw IslemReddi(S("Bu İrsaliye Faturalaştırılmış Önce Faturalarını Silmelisiniz!"));
    // E-invoices at state 3 or 4 cannot be deleted.
    if (ef == 3 || ef == 4)
        throw IslemReddi(S("Bu statüdeki E-Faturayı silemezsiniz!"), MsgIcon::Warning);
}

// Reads the stored row (locked inside a transaction) and refuses; false when gone.
bool silmeKontrolOku(const SessionContext& ctx, const Db& db, double satisNo, bool kilit)
{
    // Inside the transaction the row is locked, so the checks and the delete see the same row.
    Query q(db, S("SELECT TIP, FATARIH, IRSTARIH, FIS_NO, EF_STATU FROM SATIS WHERE SATIS_NO = :S") +
                    (kilit ? db.dialect().rowLockSuffix() : QString()));
    q.bind(S("S"), satisNo).exec();
    if (!q.next())
        return false;
    const QString tip = q.str(S("TIP")).trimmed();
    const QDate f = q.date(S("FATARIH")), i = q.date(S("IRSTARIH"));
    const QVariant fis = q.value(S("FIS_NO"));
    const int ef = int(q.num(S("EF_STATU")));
    q.finish();
    // Counts this sale's lines that an invoice holds; only the note kinds use the count.
    Query c(db, S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :S AND FAT_NO IS NOT NULL"));
    c.bind(S("S"), satisNo).exec();
    const int faturali = c.next() ? int(c.value(0).toLongLong()) : 0;
    silmeKontrol(ctx, db, tip, f, i, fis, ef, faturali);
    return true;
}

} // namespace

void SatisSilinebilir(const SessionContext& ctx, const Db& db, double satisNo)
{
    // The check without a lock, for a caller that wants the refusal up front. A missing sale
    // passes without a message.
    silmeKontrolOku(ctx, db, satisNo, false);
}

bool SatisSil(const SessionContext& ctx, const Db& db, double satisNo, const std::function<void(const QString&)>& adim)
{
    // RequireRight asks for the exact right "Y" here, while silmeKontrol only looks at the first
    // letter.
    RequireRight(ctx.AktifKullanici.satis == QLatin1String("Y"));
    // The checks run once before the question, so a refused sale is never asked about, and once
    // more under the lock inside the transaction.
    if (!silmeKontrolOku(ctx, db, satisNo, false))
        return false;
    if (!AskYesNo(S("Satış Silinsin mi?")))
        return false;
    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        if (!silmeKontrolOku(ctx, db, satisNo, true))
            return; // deleted meanwhile elsewhere
        // The lines are read before they are deleted, for the reservation update at the end.
        const QList<SatisSatir> satirlar = satirlariOku(db, satisNo);
        irsaliyeBaglariniBirak(db, satisNo);
        adimBildir(adim, "irsaliye");
        accounts::CariHrkSil(db, QLatin1Char('S'), satisNo);
        stock::DepoHrkSil(db, stock::DepoHrkBelge::Belge(satisNo, QLatin1Char('S')));
        adimBildir(adim, "stok");
        if (db.dialect().tableExists(db, S("ARAMAPER")))
            db.exec(S("DELETE FROM ARAMAPER WHERE MUS_TIP = 'B' AND SATIS_NO = :S"), {{S("S"), satisNo}});
        db.exec(S("DELETE FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), satisNo}});
        db.exec(S("DELETE FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), satisNo}});
        // This sale is left out of the sums; its lines are already deleted by this point.
        SatisRezervGuncelle(db, siparisSatirlari(satirlar, {}), satisNo);
        adimBildir(adim, "satis");
        tr.commit();
    });
    return true;
}

QList<SatisTahsilat> SatisTahsilatlari(const Db& db, double satisNo)
{
    QList<SatisTahsilat> r;
    const QVariantMap b{{S("S"), satisNo}};
    // Collections come from three sources, each read only where its table exists. Entries are
    // grouped by source (bank, account, cheque/bond) and dated within bank and account, not merged
    // by date.
    if (db.dialect().tableExists(db, S("BANKHRK"))) {
        Query q(db, S("SELECT TARIH, COALESCE(BORC, 0) + COALESCE(ALACAK, 0) AS TUTAR FROM BANKHRK "
                      "WHERE REF_TIP = 'S' AND REF_NO = :S ORDER BY TARIH"));
        q.bindAll(b).exec();
        while (q.next())
            r << SatisTahsilat{S("Banka"), q.date(S("TARIH")), q.num(S("TUTAR")), QString()};
    }
    if (db.dialect().tableExists(db, S("CARIHRKM"))) {
        Query q(db, S("SELECT TARIH, COALESCE(BORC, 0) + COALESCE(ALACAK, 0) AS TUTAR FROM CARIHRKM "
                      "WHERE REF_TIP = 'S' AND REF_NO = :S ORDER BY TARIH"));
        q.bindAll(b).exec();
        while (q.next())
            r << SatisTahsilat{S("Cari"), q.date(S("TARIH")), q.num(S("TUTAR")), QString()};
    }
    if (db.dialect().tableExists(db, S("CSBORDRO"))) {
        // Cheque/bond entries are not ordered, and only they carry a description.
        Query q(db, S("SELECT ORTVADE, TUTAR_T, ACIKLAMA FROM CSBORDRO WHERE REF_TIP = 'S' AND REF_NO = :S"));
        q.bindAll(b).exec();
        while (q.next())
            r << SatisTahsilat{S("Çek-Senet"), q.date(S("ORTVADE")), q.num(S("TUTAR_T")), q.str(S("ACIKLAMA"))};
    }
    return r;
}

} // namespace tornaly::invoicing
