/*
 * Purchase documents of six kinds (F, İ, R, A, L, E) are built, edited, saved and deleted against
 * the ALIS header table and the ALISAYR line table. An AlisBelge holds the header as named values
 * plus its lines. YeniAlis or AlisOku produce one, and helpers such as AlisCariAta, IrsaliyeEkle
 * and AlisToplamGuncelle fill and total it in memory. AlisKaydet checks the caller's copy, then,
 * inside a retried transaction, locks the stored header, moves cost and stock ledger rows,
 * rewrites header and lines, links waybill lines, books the supplier movement and refreshes order
 * receipts; the accounting entry is offered only after the commit. AlisSil undoes the same steps
 * under a row lock.
 */
#include "invoicing/purchases/Alis.h"
#include "guard/MiktarKontrol.h"
#include "guard/SatirKontrol.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/sales/Satis.h"

#include "accounts/ledger/CariHrk.h"
#include "company/Kilit.h"
#include "context/OzelFirma.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/DbError.h"
#include "guard/FormGuard.h"
#include "guard/IslemReddi.h"
#include "invoicing/common/KayitYardimcilari.h"
#include "messages/Messages.h"
#include "services/KurBul.h"
#include "services/BelgeKilidi.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "stock/ledger/DepoHrk.h"
#include "stock/ledger/Maliyet.h"
#include "util/Utf8.h"
#include "util/WebPages.h"
#include "db/NullIfEmpty.h"

#include <QSet>
#include <algorithm>

namespace tornaly::invoicing {

namespace {

using text::S;

// Number of the last document a save wrote, shared through SonAlisNo and SetSonAlisNo; it is 0
// until the first save in the process.
double g_sonAlisNo = 0;

// The main warehouse, which part lines get when nothing else is known.
const char* const kAnaDepoKodu = "1";

// A valid date becomes midnight of that day. An invalid date gives a typed null QDateTime, so a
// bound date column receives NULL.
QVariant alisGun(const QDate& d) { return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant(QMetaType(QMetaType::QDateTime)); }

// Column order of ALISAYR, used for reading lines and by the BatchInsert in alisSatirlariYaz. That
// function's value() calls must follow these 27 columns one for one, so adding a column means
// changing both places in the same order.
const QStringList& alisSatirKolonlari()
{
    static const QStringList k = {
        S("ALIS_NO"),  S("SIRANO"),    S("SAT_TIP"),    S("STOK_NO"),   S("STOK_KODU"), S("STOK_ADI"),
        S("MIKTAR"),   S("KDV"),       S("KDV_DAHIL"),  S("FIYAT_TL"),  S("FIYAT_DOVIZ"), S("DOVIZ_KODU"),
        S("TL_KURDEGER"), S("FIYAT_USD"), S("ISK_ORAN"), S("ISK_TUT"),  S("MASRAF_TL"), S("GER_TUT"),
        S("DEPO_KODU"), S("SIP_NO"),   S("SIP_SIRA"),   S("IRS_NO"),    S("IRS_SIRA"),  S("FAT_NO"),
        S("KAYIT_TRH"), S("SERINO"),   S("MALIYET_TUT")};
    return k;
}

// Reads every line of one document in SIRANO order; an unknown number yields an empty list.
QList<AlisSatir> alisSatirlariOku(const Db& db, double alisNo)
{
    QList<AlisSatir> out;
    Query q(db, S("SELECT ") + alisSatirKolonlari().join(S(", ")) + S(" FROM ALISAYR WHERE ALIS_NO = :N ORDER BY SIRANO"));
    q.bind(S("N"), alisNo).exec();
    while (q.next()) {
        AlisSatir s;
        s.SIRANO = int(q.integer(S("SIRANO")));
        s.SAT_TIP = q.str(S("SAT_TIP"));
        s.STOK_NO = q.num(S("STOK_NO"));
        s.STOK_KODU = q.str(S("STOK_KODU"));
        s.STOK_ADI = q.str(S("STOK_ADI"));
        s.MIKTAR = q.num(S("MIKTAR"));
        s.KDV = q.num(S("KDV"));
        s.KDV_DAHIL = q.str(S("KDV_DAHIL"));
        s.FIYAT_TL = q.num(S("FIYAT_TL"));
        s.FIYAT_DOVIZ = q.num(S("FIYAT_DOVIZ"));
        s.DOVIZ_KODU = q.str(S("DOVIZ_KODU"));
        s.TL_KURDEGER = q.num(S("TL_KURDEGER"));
        s.FIYAT_USD = q.num(S("FIYAT_USD"));
        s.ISK_ORAN = q.num(S("ISK_ORAN"));
        s.ISK_TUT = q.num(S("ISK_TUT"));
        s.MASRAF_TL = q.num(S("MASRAF_TL"));
        s.GER_TUT = q.num(S("GER_TUT"));
        s.DEPO_KODU = q.str(S("DEPO_KODU"));
        s.SIP_NO = q.num(S("SIP_NO"));
        s.SIP_SIRA = int(q.integer(S("SIP_SIRA")));
        s.IRS_NO = q.num(S("IRS_NO"));
        s.IRS_SIRA = int(q.integer(S("IRS_SIRA")));
        s.FAT_NO = q.num(S("FAT_NO"));
        s.KAYIT_TRH = q.dateTime(S("KAYIT_TRH"));
        s.SERINO = q.str(S("SERINO"));
        // MALIYET_TUT stays unset when the column is NULL. alisEklenenMaliyet relies on this to
        // tell lines that added cost from lines that did not.
        if (!q.isNull(S("MALIYET_TUT")))
            s.MALIYET_TUT = q.num(S("MALIYET_TUT"));
        out << s;
    }
    return out;
}

// Rate lookup for AlisToplamHesapla, fixed to one day. The lambda captures the Db handle and the
// date by value, so it does not depend on the caller's locals.
AlisKurBul alisKurBulucu(const Db& db, const QDate& tarih)
{
    return [db, tarih](const QString& doviz) { return GetCurrencyRate(db, doviz, false, tarih); };
}

// Writes the computed totals back into the header. NETTUT_DVZ is set only when the computation
// produced it, so a document without a foreign total keeps the value it already had.
void alisToplamlariYaz(AlisBelge& b, const AlisBaslikToplam& t)
{
    b.set(S("BRUTTUT"), t.BRUTTUT);
    b.set(S("INR_YUZD"), t.INR_YUZD);
    b.set(S("KDVTUT"), t.KDVTUT);
    b.set(S("KDVTEV_TUT"), t.KDVTEV_TUT);
    b.set(S("NETTUT"), t.NETTUT);
    if (t.NETTUT_DVZ)
        b.set(S("NETTUT_DVZ"), *t.NETTUT_DVZ);
}

// Treats null and whitespace-only values as empty. A number such as 0 converts to "0" and counts
// as filled.
bool alisBos(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

} // namespace

// ---- kinds ---------------------------------------------------------------------

QString AlisTipHarfi(int tipNo)
{
    // Maps 1..6 to the kind letters in the order F, İ, R, A, L, E. For example, 2 gives "İ", while
    // 0 or 7 give an empty string.
    static const QStringList h = {S("F"), S("İ"), S("R"), S("A"), S("L"), S("E")};
    return tipNo >= 1 && tipNo <= 6 ? h.at(tipNo - 1) : QString();
}

QString AlisTipBasligi(const QString& tip)
{
    // Full title for a kind letter; an unknown letter gives an empty string through QHash::value.
    static const QHash<QString, QString> m = {
        {S("F"), S("Alış Faturası")},     {S("İ"), S("Alış İrsaliyesi")},   {S("R"), S("Alış İrsaliyeli Fatura")},
        {S("A"), S("Satış Fat.İadesi")}, {S("L"), S("Satış İrs. İadesi")}, {S("E"), S("Satış İrs.li Fat.İadesi")}};
    return m.value(tip);
}

QString AlisTipListeMetni(const QString& tip)
{
    // Shorter list text for the same six letters; an unknown letter again gives an empty string.
    static const QHash<QString, QString> m = {
        {S("A"), S("Sat.Fat.İadesi")}, {S("E"), S("Satış İrs.li Fat.İadesi")}, {S("F"), S("Alış Faturası")},
        {S("L"), S("Sat.İrs.İadesi")}, {S("R"), S("Alış.İrs.Fat")},            {S("İ"), S("Alış İrs.")}};
    return m.value(tip);
}

bool AlisStokluTip(const QString& tip)
{
    // Kinds that move stock. alisStokGirisi writes ledger rows and cost only for these. İ is
    // compared through S() because it lies outside Latin-1 and cannot be a QLatin1String.
    return tip == S("İ") || tip == QLatin1String("R") || tip == QLatin1String("L") || tip == QLatin1String("E");
}

bool AlisFaturaTipi(const QString& tip)
{
    // Kinds that carry an invoice number and date. alisKontroller requires both for them, and
    // alisCariHareket books a supplier movement only for them.
    return tip == QLatin1String("F") || tip == QLatin1String("R") || tip == QLatin1String("A") ||
           tip == QLatin1String("E");
}

bool AlisIadeTipi(const QString& tip)
{
    // Return kinds. They set the return flag for the supplier movement and for the accounting
    // request.
    return tip == QLatin1String("A") || tip == QLatin1String("L") || tip == QLatin1String("E");
}

QString AlisEfStatuMetni(int statu)
{
    // Text for statuses 1..6; 0 and any other value give an empty string. The save and delete
    // checks use the same numbering.
    static const char* const m[] = {"1:E-Faturaya Tabi", "2:Gönderilmeye Hazır", "3:Kontrol Edilecek",
                                    "4:Kontrol Edildi",  "5:Red",                "6:İptal"};
    return statu >= 1 && statu <= 6 ? S(m[statu - 1]) : QString();
}

namespace {
// Waybill-only kinds. They need a waybill number and date, and YeniAlis starts them without an
// invoice date.
bool alisIrsaliyeTipi(const QString& tip) { return tip == S("İ") || tip == QLatin1String("L"); }
// Invoice-only kinds. Only these accept waybills through IrsaliyeEkle and mark waybill lines on
// save.
bool alisFaturaAlanTip(const QString& tip) { return tip == QLatin1String("F") || tip == QLatin1String("A"); }
} // namespace

double SonAlisNo() { return g_sonAlisNo; }
void SetSonAlisNo(double no) { g_sonAlisNo = no; }

// ---- the document ---------------------------------------------------------------

QDate AlisBelge::fatTarih() const { return Query::toDate(deger(S("FATARIH"))); }
QDate AlisBelge::irsTarih() const { return Query::toDate(deger(S("IRSTARIH"))); }

// Collects the header inputs and current totals for the total functions. A null value becomes 0 or
// an empty string through QVariant conversion.
AlisBaslikToplam AlisBelge::toplamGirdisi() const
{
    AlisBaslikToplam t;
    t.YUZDE = deger(S("YUZDE")).toDouble();
    t.MASRAFTUT_TL = deger(S("MASRAFTUT_TL")).toDouble();
    t.TL_KURDEGER = deger(S("TL_KURDEGER")).toDouble();
    t.KDVTEV = deger(S("KDVTEV")).toString();
    t.DOVIZ_KODU = deger(S("DOVIZ_KODU")).toString();
    t.BRUTTUT = deger(S("BRUTTUT")).toDouble();
    t.INR_YUZD = deger(S("INR_YUZD")).toDouble();
    t.KDVTUT = deger(S("KDVTUT")).toDouble();
    t.KDVTEV_TUT = deger(S("KDVTEV_TUT")).toDouble();
    t.NETTUT = deger(S("NETTUT")).toDouble();
    return t;
}

// The next line number is one above the highest present, so gaps are never reused. For example,
// SIRANO 1, 2, 5 gives 6, and a document with no lines gives 1.
int AlisBelge::yeniSiraNo() const
{
    int n = 0;
    for (const AlisSatir& s : satirlar)
        n = std::max(n, s.SIRANO);
    return n + 1;
}

// Header columns read by AlisOku and written by alisBasligiYaz. FIS_NO and AKTARILDI among them
// are written only on insert.
const QStringList& AlisKolonlari()
{
    static const QStringList k = {
        S("ALIS_NO"),   S("TIP"),      S("CARIKOD"),  S("FATIRSNO"),     S("FATARIH"),  S("SAAT"),
        S("VADETRH"),   S("IRS_NO"),   S("IRSTARIH"), S("BRUTTUT"),      S("YUZDE"),    S("INR_YUZD"),
        S("MASRAFTUT_TL"), S("KDVTUT"), S("KDVTEV"),  S("KDVTEV_TUT"),   S("NETTUT"),   S("DOVIZ_KODU"),
        S("TL_KURDEGER"), S("NETTUT_DVZ"), S("INDIRIM"), S("MASRAF"),     S("ODE_KOD"),  S("ODE_TIP"),
        S("PER_KOD"),   S("FIS_NO"),   S("ENT_KOD"),  S("EF_STATU"),     S("MBEL_NO"),  S("MBEL_NO_OK"),
        S("MERKEZ_BAYI"), S("AKTARILDI"), S("ACIKLAMA"), S("KAYIT_SURUM")};
    return k;
}

// Starts a document in memory. Its number comes from the NEWALIS counter at once, and the clock
// comes from the server. An unknown tipNo leaves the kind empty, and alisKontroller later refuses
// that.
AlisBelge YeniAlis(const SessionContext& ctx, const Db& db, int tipNo)
{
    AlisBelge b;
    const QString tip = AlisTipHarfi(tipNo);
    b.set(S("ALIS_NO"), double(TakeCounterNumber(db, S("NEWALIS"))));
    b.set(S("TIP"), tip);
    const QDateTime simdi = ServerNow(db);
    b.set(S("SAAT"), simdi);
    const QDate bugun = simdi.date();
    // Dates by kind. F and A get only today's invoice date, İ and L get only today's waybill date,
    // and R and E get both.
    b.set(S("FATARIH"), alisIrsaliyeTipi(tip) ? alisGun({}) : alisGun(bugun));
    b.set(S("IRSTARIH"), alisFaturaAlanTip(tip) ? alisGun({}) : alisGun(bugun));
    b.set(S("PER_KOD"), NullIfEmpty(ctx.AktifKullanici.per_kod));
    b.set(S("YUZDE"), 0.0);
    b.set(S("MASRAFTUT_TL"), 0.0);
    b.set(S("KDVTEV"), S("0"));
    b.set(S("ENT_KOD"), 0);
    // No currency yet: the supplier chosen gives it (AlisCariAta).
    b.set(S("DOVIZ_KODU"), QVariant(QMetaType(QMetaType::QString)));
    b.set(S("TL_KURDEGER"), QVariant(QMetaType(QMetaType::Double)));
    // Version 0 until the first insert, where alisBasligiYaz sets 1.
    b.set(S("KAYIT_SURUM"), 0);
    b.yeni = true;
    return b;
}

// Loads header and lines. An unknown number returns a document with an empty header, which AlisSil
// tests for.
AlisBelge AlisOku(const Db& db, double alisNo)
{
    AlisBelge b;
    Query q(db, S("SELECT ") + AlisKolonlari().join(S(", ")) + S(" FROM ALIS WHERE ALIS_NO = :N"));
    q.bind(S("N"), alisNo).exec();
    if (!q.next())
        return b;
    for (const QString& k : AlisKolonlari())
        b.set(k, q.value(k));
    // The four date columns are reread through q.dateTime, so each holds a QDateTime or a typed
    // null, as fatTarih, irsTarih and alisBos expect.
    for (const char* k : {"FATARIH", "SAAT", "VADETRH", "IRSTARIH"})
        b.set(S(k), q.isNull(S(k)) ? QVariant(QMetaType(QMetaType::QDateTime)) : QVariant(q.dateTime(S(k))));
    // Closes the header query before alisSatirlariOku runs its own query.
    q.finish();
    b.satirlar = alisSatirlariOku(db, alisNo);
    b.yeni = false;
    return b;
}

// Fills the due date only when it is still empty and the invoice date is valid, so a typed due
// date is never overwritten. The due date is the invoice date plus the supplier's VADEGUN, and an
// unknown supplier gives 0 days. For example, 10 March plus 30 days gives 9 April.
void AlisVadeHesapla(const Db& db, AlisBelge& b)
{
    if (!alisBos(b.deger(S("VADETRH"))) || !b.fatTarih().isValid())
        return;
    Query q(db, S("SELECT VADEGUN FROM CARI WHERE CARI_KOD = :K"));
    q.bind(S("K"), b.deger(S("CARIKOD"))).exec();
    const int gunSayisi = q.next() ? int(q.integer(S("VADEGUN"))) : 0;
    b.set(S("VADETRH"), alisGun(b.fatTarih().addDays(gunSayisi)));
}

// Local money sets the code to ctx.YerelPara and the rate to 1. A foreign currency takes the rate
// on the invoice date, or on the server's today when there is none.
void AlisKurDegeriSec(const SessionContext& ctx, const Db& db, AlisBelge& b)
{
    const QString doviz = b.deger(S("DOVIZ_KODU")).toString();
    if (YerelParaMi(ctx, doviz)) {
        b.set(S("DOVIZ_KODU"), ctx.YerelPara);
        b.set(S("TL_KURDEGER"), 1.0);
        return;
    }
    const double kur = GetCurrencyRate(db, doviz, false, b.fatTarih().isValid() ? b.fatTarih() : ServerToday(db));
    // A rate that is not positive leaves the previous rate in place. alisKontroller then refuses
    // the save if no positive rate was ever set.
    if (kur > 0)
        b.set(S("TL_KURDEGER"), kur);
}

// Sets the supplier. The currency is filled only when the document has none: from the supplier
// card's DOVIZ, or else local money at rate 1. Changing the supplier later keeps the currency
// already chosen. The rate and the due date are refreshed either way.
void AlisCariAta(const SessionContext& ctx, const Db& db, AlisBelge& b, const QString& cariKod)
{
    b.set(S("CARIKOD"), cariKod);
    if (alisBos(b.deger(S("DOVIZ_KODU")))) {
        Query q(db, S("SELECT DOVIZ FROM CARI WHERE CARI_KOD = :K"));
        q.bind(S("K"), cariKod).exec();
        const QString kart = q.next() ? q.str(S("DOVIZ")).trimmed() : QString();
        b.set(S("DOVIZ_KODU"), kart.isEmpty() ? ctx.YerelPara : kart);
        if (kart.isEmpty())
            b.set(S("TL_KURDEGER"), 1.0);
    }
    AlisKurDegeriSec(ctx, db, b);
    AlisVadeHesapla(db, b);
}

// An empty code stores null in both ODE_KOD and ODE_TIP without a query. An unknown code also ends
// with a null ODE_TIP, because the empty lookup text passes through NullIfEmpty.
void AlisOdemePlaniAta(const Db& db, AlisBelge& b, const QString& odeKod)
{
    b.set(S("ODE_KOD"), NullIfEmpty(odeKod));
    QString tip;
    if (!odeKod.isEmpty())
        tip = SqlLookup(db, S("SELECT ODE_TIP FROM ODEPLAN WHERE ODE_KOD = :KOD"), QVariantMap{{S("KOD"), odeKod}})
                  .toString();
    b.set(S("ODE_TIP"), NullIfEmpty(tip));
}

// Recomputes all totals from the lines, using rates for the invoice date or, without one, for the
// server's today.
void AlisToplamGuncelle(const SessionContext& ctx, const Db& db, AlisBelge& b)
{
    AlisBaslikToplam t = b.toplamGirdisi();
    const QDate tarih = b.fatTarih().isValid() ? b.fatTarih() : ServerToday(db);
    AlisToplamHesapla(b.satirlar, t, ctx.YerelPara, alisKurBulucu(db, tarih));
    alisToplamlariYaz(b, t);
}

// A target that is not above zero, NaN included, does nothing. The totals are computed first so
// AlisYuvarlaYuzde sees current amounts. Once YUZDE is set, they are computed again so the header
// reflects the new percentage.
void AlisYuvarla(const SessionContext& ctx, const Db& db, AlisBelge& b, double hedef)
{
    if (!(hedef > 0))
        return;
    AlisToplamGuncelle(ctx, db, b);
    b.set(S("YUZDE"), AlisYuvarlaYuzde(b.toplamGirdisi(), hedef));
    AlisToplamGuncelle(ctx, db, b);
}

// Spreads the expenses over the lines using fresh totals. The second total pass picks up the line
// amounts the spread changed.
void AlisDagit(const SessionContext& ctx, const Db& db, AlisBelge& b)
{
    AlisToplamGuncelle(ctx, db, b);
    AlisMasrafDagit(b.satirlar, b.toplamGirdisi());
    AlisToplamGuncelle(ctx, db, b);
}

// A user depot of "99" is replaced by the main warehouse code. Any other value, empty included, is
// returned unchanged.
QString AlisVarsayilanDepo(const SessionContext& ctx)
{
    const QString d = ctx.AktifKullanici.depo;
    return d == QLatin1String("99") ? S(kAnaDepoKodu) : d;
}

// An out-of-range index does nothing. The depot is checked before it is stored, so a refused depot
// leaves the line unchanged. The code is trimmed when stored.
void AlisSatirDeposu(const SessionContext& ctx, const Db& db, AlisBelge& b, int index, const QString& depoKodu)
{
    if (index < 0 || index >= b.satirlar.size())
        return;
    SatirDeposunuDenetle(ctx, db, depoKodu, S("Servis deposuna alış yapılamaz."));
    b.satirlar[index].DEPO_KODU = depoKodu.trimmed();
}

// Adds one unit of a stock card and returns the index of the line it touched, or -1 when the card
// does not exist. A part line with the same code gets its quantity raised by 1. Otherwise a new
// part line takes the card's purchase price and VAT and the user's default depot.
int AlisStokEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, double stokNo)
{
    Query q(db, S("SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, ALIS_FYT_TL, KDV FROM STOK WHERE STOK_NO = :N"));
    q.bind(S("N"), stokNo).exec();
    if (!q.next())
        return -1;
    const QString kod = q.str(S("STOK_KOD_NO"));
    // Only lines whose SAT_TIP is exactly "P" merge, so a line with an empty kind gets a separate
    // new line.
    for (qsizetype i = 0; i < b.satirlar.size(); ++i)
        if (b.satirlar[i].STOK_KODU == kod && b.satirlar[i].SAT_TIP == QLatin1String("P")) {
            b.satirlar[i].MIKTAR += 1;
            return int(i);
        }
    AlisSatir s;
    s.SIRANO = b.yeniSiraNo();
    s.SAT_TIP = S("P");
    s.STOK_NO = q.num(S("STOK_NO"));
    s.STOK_KODU = kod;
    s.STOK_ADI = q.str(S("STOK_ADI_TR"));
    s.FIYAT_TL = q.num(S("ALIS_FYT_TL"));
    s.KDV = q.num(S("KDV"));
    s.MIKTAR = 1;
    s.DEPO_KODU = AlisVarsayilanDepo(ctx);
    b.satirlar << s;
    return int(b.satirlar.size() - 1);
}

// ---- waybills into an invoice ----------------------------------------------------

QList<double> FaturalanmamisIrsaliyeler(const Db& db, const QString& cariKod)
{
    // Waybills (İ, L) of the supplier with at least one line lacking FAT_NO, newest first. A
    // waybill with two of three lines invoiced is still listed.
    QList<double> out;
    Query q(db, S("SELECT ALIS_NO FROM ALIS WHERE CARIKOD = :K AND TIP IN ('İ','L') AND ALIS_NO IN "
                  "(SELECT ALIS_NO FROM ALISAYR WHERE FAT_NO IS NULL) ORDER BY ALIS_NO DESC"));
    q.bind(S("K"), cariKod).exec();
    while (q.next())
        out << q.num(S("ALIS_NO"));
    return out;
}

// Copies a waybill's free lines into an invoice-only document in memory; nothing is stored until
// AlisKaydet. The waybill number, date, MBEL_NO and MERKEZ_BAYI are copied onto the header, the
// supplier is taken only if none is set, and the kind becomes F.
void IrsaliyeEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, double irsaliyeNo)
{
    if (!alisFaturaAlanTip(b.tip()))
        throw IslemReddi(S("İrsaliye ekleyebilmeniz için Alış Tipinin Fatura olması gerekmektedir!"), MsgIcon::Warning);
    Query q(db, S("SELECT ALIS_NO, CARIKOD, IRS_NO, IRSTARIH, MBEL_NO, MERKEZ_BAYI FROM ALIS "
                  "WHERE ALIS_NO = :N AND TIP IN ('İ','L')"));
    q.bind(S("N"), irsaliyeNo).exec();
    if (!q.next())
        throw IslemReddi(S("İrsaliye Bulunamadı!"));
    if (alisBos(b.deger(S("CARIKOD"))))
        AlisCariAta(ctx, db, b, q.str(S("CARIKOD")));
    b.set(S("IRS_NO"), q.value(S("IRS_NO")));
    const QDateTime irsTarih = q.dateTime(S("IRSTARIH"));
    b.set(S("IRSTARIH"), irsTarih.isValid() ? QVariant(irsTarih) : alisGun({}));
    b.set(S("TIP"), S("F"));
    b.set(S("MBEL_NO"), q.value(S("MBEL_NO")));
    b.set(S("MERKEZ_BAYI"), q.value(S("MERKEZ_BAYI")));
    q.finish();
    // Waybill line numbers already on this document. They let a second call for the same waybill
    // add nothing twice.
    QSet<int> alinmis;
    for (const AlisSatir& s : b.satirlar)
        if (s.IRS_NO == irsaliyeNo)
            alinmis.insert(s.IRS_SIRA);
    // Lines that already carry an invoice number are skipped as well.
    for (const AlisSatir& w : alisSatirlariOku(db, irsaliyeNo)) {
        // A line already on this invoice is not taken twice.
        if (w.FAT_NO != 0 || alinmis.contains(w.SIRANO))
            continue;
        // Only the listed fields are copied. Amount fields such as ISK_TUT, MASRAF_TL and GER_TUT
        // start at the new line's defaults, and KAYIT_TRH takes the waybill date.
        AlisSatir s;
        s.SIRANO = b.yeniSiraNo();
        s.IRS_NO = irsaliyeNo;
        s.IRS_SIRA = w.SIRANO;
        s.KAYIT_TRH = irsTarih;
        s.STOK_NO = w.STOK_NO;
        s.STOK_KODU = w.STOK_KODU;
        s.STOK_ADI = w.STOK_ADI;
        s.SAT_TIP = w.SAT_TIP;
        s.KDV = w.KDV;
        s.FIYAT_TL = w.FIYAT_TL;
        s.MIKTAR = w.MIKTAR;
        s.FIYAT_USD = w.FIYAT_USD;
        s.FIYAT_DOVIZ = w.FIYAT_DOVIZ;
        s.DOVIZ_KODU = w.DOVIZ_KODU;
        s.DEPO_KODU = w.DEPO_KODU;
        s.ISK_ORAN = w.ISK_ORAN;
        b.satirlar << s;
    }
    // Fills the due date only if it is still empty.
    AlisVadeHesapla(db, b);
}

// ---- saving ----------------------------------------------------------------------

namespace {

// The progress callback is optional; with none set, steps pass silently.
void alisAdimBildir(const AlisKayitSecenekleri& s, const char* adim)
{
    if (s.adim)
        s.adim(S(adim));
}

QString stokAdiBosMesaji()
{
    return S("Stok adı boş olan ürüne rastlandı. Bu ürünün stok kartının olup olmadığını kontrol ediniz.\n"
             "Stok kartı bulunmayan ürünler için Senkronizasyon ile Yedek Parça günccellemesi yapınız.\n"
             "Daha sonra Alış ekranındaki \"Stok Bilg.Güncelle\" butonunu tıklayınız.\n"
             "Aksi halde stok maliyet ve miktarlarınız yanlış hesaplanabilir.");
}

// Refuses a second document of the same kind and supplier with the same number, leaving out this
// document's own row. A blank number skips the check. It runs once in alisKontroller and again
// inside the save's transaction.
void ayniNumaraKontrol(const Db& db, const AlisBelge& b)
{
    const QString no = b.deger(S("FATIRSNO")).toString().trimmed();
    if (no.isEmpty())
        return;
    Query q(db, S("SELECT COUNT(*) AS ADET FROM ALIS WHERE TIP = :TIP AND FATIRSNO = :FATIRSNO "
                  "AND CARIKOD = :CARIKOD AND ALIS_NO <> :ALIS_NO"));
    q.bind(S("TIP"), b.tip()).bind(S("FATIRSNO"), no).bind(S("CARIKOD"), b.deger(S("CARIKOD")));
    q.bind(S("ALIS_NO"), b.alisNo()).exec();
    if (q.next() && q.integer(S("ADET")) > 0)
        throw IslemReddi(S("Aynı Fatura Nolu Kayıt Mevcut!"));
}

// The message names the waybill date for waybill-only kinds and the invoice date for every other
// kind.
void alisTarihKilidi(const SessionContext& ctx, const QString& tip, const QDate& fat, const QDate& irs)
{
    if (!IsDocDateLocked(ctx, tip, false, InvoiceDate{fat}, DeliveryNoteDate{irs}))
        return;
    const bool irsaliye = alisIrsaliyeTipi(tip);
    throw IslemReddi(irsaliye ? S("İlgili irsaliye tarihi için işlem yapılamaz!")
                              : S("İlgili fatura tarihi için işlem yapılamaz!"),
                     MsgIcon::Warning);
}

// Prices, line amounts and the total within the bounds a double carries.
void alisTutarlari(const AlisBelge& b)
{
    // Lines whose kind is "A" are skipped. The document total is always checked.
    for (const AlisSatir& s : b.satirlar)
        if (s.SAT_TIP != QLatin1String("A")) {
            TutarKontrol(s.FIYAT_TL, S("Fiyatı"), s.SIRANO, s.STOK_KODU);
            TutarKontrol(s.FIYAT_DOVIZ, S("Döviz Fiyatı"), s.SIRANO, s.STOK_KODU);
            TutarKontrol(s.GER_TUT, S("Tutarı"), s.SIRANO, s.STOK_KODU);
        }
    TutarKontrol(b.deger(S("NETTUT")).toDouble(), S("Fatura Toplamı"));
}

// The supplier and the parts, under the save's lock: another seat may have
// deleted a card since it was picked.
void alisKartlari(const Db& db, const AlisBelge& b)
{
    // The first key is the supplier. Each part line, whose kind is "P" or empty, adds its stock
    // key.
    QList<KartAnahtari> kartlar{{KartTuru::Cari, b.deger(S("CARIKOD")), {}, {}}};
    for (const AlisSatir& s : b.satirlar)
        if (s.SAT_TIP == QLatin1String("P") || s.SAT_TIP.isEmpty())
            kartlar.append({KartTuru::Stok, s.STOK_NO, {}, s.STOK_KODU});
    KartlarVar(db, kartlar);
}

// Runs on the caller's own document, outside any transaction. Its fills (R and E waybill fields,
// due date, totals) therefore stay on the caller's copy even if the save fails later. The right
// checked depends on whether the document is new.
void alisKontroller(const SessionContext& ctx, const Db& db, AlisBelge& b)
{
    RequireRight(b.yeni ? RightAdds(ctx.AktifKullanici.alis) : RightChanges(ctx.AktifKullanici.alis));
    const QString tip = b.tip();
    for (const AlisSatir& s : b.satirlar)
        if ((s.SAT_TIP == QLatin1String("P") || s.SAT_TIP.isEmpty()) && s.STOK_ADI.trimmed().isEmpty())
            throw IslemReddi(stokAdiBosMesaji(), MsgIcon::Warning);
    // A part or labour line carries a quantity above zero: goods coming back
    // are a return document of their own kind.
    for (const AlisSatir& s : b.satirlar)
        if (s.SAT_TIP != QLatin1String("A"))
            MiktarKontrol(s.MIKTAR, s.SIRANO, s.STOK_KODU);
    if (alisIrsaliyeTipi(tip) && (alisBos(b.deger(S("IRS_NO"))) || !b.irsTarih().isValid()))
        throw IslemReddi(S("İrs.No/İrs.Trh Yazılmadan Saklanamaz."), MsgIcon::Warning);
    if (AlisFaturaTipi(tip)) {
        if (alisBos(b.deger(S("FATIRSNO"))) || !b.fatTarih().isValid())
            throw IslemReddi(S("Fat.No,Fat.Trh .Yazılmadan Saklanamaz."), MsgIcon::Warning);
        const QDate t = b.fatTarih();
        // Each period bound applies only when it is valid. With a period of 1 January to 31
        // December, 2 January of the next year is refused.
        if ((ctx.DonemBasTarih.isValid() && t < ctx.DonemBasTarih) ||
            (ctx.DonemBitTarih.isValid() && t > ctx.DonemBitTarih))
            throw IslemReddi(S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız"), MsgIcon::Warning);
    }
    // For R and E, an empty waybill number and date take the invoice's, before the date lock below
    // sees them.
    if (tip == QLatin1String("E") || tip == QLatin1String("R")) {
        if (alisBos(b.deger(S("IRS_NO"))))
            b.set(S("IRS_NO"), b.deger(S("FATIRSNO")));
        if (!b.irsTarih().isValid())
            b.set(S("IRSTARIH"), b.deger(S("FATARIH")));
    }
    alisTarihKilidi(ctx, tip, b.fatTarih(), b.irsTarih());
    ayniNumaraKontrol(db, b);
    // Supplier and kind are checked after the duplicate query has run, so that query may see an
    // empty supplier.
    if (alisBos(b.deger(S("CARIKOD"))) || tip.isEmpty())
        throw IslemReddi(S("Lütfen Cari ,Alış Tipini ve Fat.No Belirleyin"), MsgIcon::Warning);

    AlisVadeHesapla(db, b);
    AlisToplamGuncelle(ctx, db, b);
    // A foreign amount is never booked at a made-up rate.
    const QDate kurGunu = b.fatTarih().isValid() ? b.fatTarih() : b.irsTarih();
    const QString doviz = b.deger(S("DOVIZ_KODU")).toString();
    // The header rate must be positive unless the header is in local money, and each line's own
    // rate likewise for its own currency.
    if (!YerelParaMi(ctx, doviz) && !(b.deger(S("TL_KURDEGER")).toDouble() > 0))
        throw IslemReddi(KurYokMesaji(doviz, kurGunu));
    for (const AlisSatir& s : b.satirlar)
        if (!YerelParaMi(ctx, s.DOVIZ_KODU) && !(s.TL_KURDEGER > 0))
            throw IslemReddi(KurYokMesaji(s.DOVIZ_KODU, kurGunu));
    alisTutarlari(b);
}

// The stored header, locked for the rest of the transaction: its marks decide
// whether the copy on screen may still be saved. Returns the stored kind.
QString kayitliBelgeKilitle(const Db& db, AlisBelge& b)
{
    // Lock request on the stored header row. It carries the version read with the document, the
    // kind letter 'A' with the number, the message for a document already booked to accounts, and
    // the two columns to read back.
    BelgeKilidiIstegi istek;
    istek.yer = {S("ALIS"), S("ALIS_NO = :N"), {{S("N"), b.alisNo()}}};
    istek.okunanSurum = b.deger(S("KAYIT_SURUM")).toLongLong();
    istek.belgeTuru = QLatin1Char('A');
    istek.belgeNo = b.alisNo();
    istek.kendiFisiMesaji = S("Muhasebeleşmiş kayıt değiştirilemez!");
    istek.kolonlar = {S("TIP"), S("EF_STATU")};
    const BelgeKilidi k = BelgeKilitle(db, istek);
    const int ef = k.deger(S("EF_STATU")).toInt();
    // Using the AlisEfStatuMetni numbering, 0 or less, 3, 5 and 6 may be saved, and 1, 2 and 4 are
    // refused.
    if (ef >= 1 && ef != 3 && ef != 5 && ef != 6)
        throw IslemReddi(S("GİB e gönderilmiş E-Fatura üzerinde değişiklik yapılamaz."), MsgIcon::Warning);
    // The version and the voucher number come from the lock, so the header write carries stored
    // values rather than the screen's.
    b.set(S("KAYIT_SURUM"), k.surum);
    // "Kontrol Edilecek" becomes "Kontrol Edildi" with the save.
    b.set(S("EF_STATU"), ef == 3 ? QVariant(4) : k.deger(S("EF_STATU")));
    b.set(S("FIS_NO"), k.fisNo);
    // The stored kind decides whether the old lines' cost is taken back in alisStokGirisi.
    return k.deger(S("TIP")).toString();
}

// Columns other operations own: the voucher mark and the transfer flag.
bool alisBaskasininKolonu(const QString& k) { return k == QLatin1String("FIS_NO") || k == QLatin1String("AKTARILDI"); }

// On insert every column is written, with FIS_NO null, AKTARILDI 0 and version 1. On update FIS_NO
// and AKTARILDI are left to their own operations. KAYIT_SURUM is written as the lock returned it.
void alisBasligiYaz(const Db& db, AlisBelge& b)
{
    QStringList kolonlar;
    for (const QString& k : AlisKolonlari())
        if (!alisBaskasininKolonu(k) || b.yeni)
            kolonlar << k;
    if (b.yeni) {
        b.set(S("FIS_NO"), QVariant(QMetaType(QMetaType::Double)));
        b.set(S("AKTARILDI"), 0);
        b.set(S("KAYIT_SURUM"), 1);
    }
    QVariantMap v;
    for (const QString& k : kolonlar)
        v.insert(k, b.deger(k));
    if (b.yeni) {
        db.exec(InsertSql(S("ALIS"), kolonlar), v);
    } else {
        // ALIS_NO leaves only the SET list; it stays in the value map for the WHERE clause.
        kolonlar.removeAll(S("ALIS_NO"));
        db.exec(S("UPDATE ALIS SET ") + AssignSql(kolonlar) + S(" WHERE ALIS_NO = :ALIS_NO"), v);
    }
}

// The lines are always replaced whole: delete, then insert, so removed lines disappear and
// renumbered lines take their new SIRANO.
void alisSatirlariYaz(const Db& db, const AlisBelge& b)
{
    // A new document's number is fresh from its counter: it has no lines to replace.
    if (!b.yeni)
        db.exec(S("DELETE FROM ALISAYR WHERE ALIS_NO = :N"), {{S("N"), b.alisNo()}});
    // Values go in the order of alisSatirKolonlari, 27 per row. Zero numbers and empty texts
    // become NULL: SIP_SIRA 0 is stored as NULL, and an empty kind is stored as "P".
    BatchInsert ins(db, S("ALISAYR"), alisSatirKolonlari());
    for (const AlisSatir& s : b.satirlar) {
        ins.value(b.alisNo()).value(s.SIRANO).value(s.SAT_TIP.isEmpty() ? S("P") : s.SAT_TIP);
        ins.value(NullIfZero(s.STOK_NO)).value(NullIfEmpty(s.STOK_KODU)).value(NullIfEmpty(s.STOK_ADI));
        ins.value(s.MIKTAR).value(s.KDV).value(s.KDV_DAHIL).value(s.FIYAT_TL).value(NullIfZero(s.FIYAT_DOVIZ));
        ins.value(NullIfEmpty(s.DOVIZ_KODU)).value(NullIfZero(s.TL_KURDEGER)).value(NullIfZero(s.FIYAT_USD));
        ins.value(s.ISK_ORAN).value(s.ISK_TUT).value(s.MASRAF_TL).value(s.GER_TUT).value(NullIfEmpty(s.DEPO_KODU));
        ins.value(NullIfZero(s.SIP_NO)).value(s.SIP_SIRA == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(s.SIP_SIRA));
        ins.value(NullIfZero(s.IRS_NO)).value(s.IRS_SIRA == 0 ? QVariant(QMetaType(QMetaType::Int)) : QVariant(s.IRS_SIRA));
        ins.value(NullIfZero(s.FAT_NO));
        ins.value(s.KAYIT_TRH.isValid() ? QVariant(s.KAYIT_TRH) : QVariant(QMetaType(QMetaType::QDateTime)));
        ins.value(NullIfEmpty(s.SERINO));
        ins.value(s.MALIYET_TUT ? QVariant(*s.MALIYET_TUT) : QVariant(QMetaType(QMetaType::Double)));
        ins.endRow();
    }
    ins.flush();
}

// A part line is one whose kind is "P" or empty, matching the insert, which stores an empty kind
// as "P".
bool alisParcaSatiri(const AlisSatir& s) { return s.SAT_TIP == QLatin1String("P") || s.SAT_TIP.isEmpty(); }

// What the stored lines added to the parts' cost.
QList<stock::AlisMaliyetSatiri> alisEklenenMaliyet(const QList<AlisSatir>& satirlar)
{
    // Only lines with a stored cost and a positive stock number are included. Each row carries the
    // quantity and cost that line added, so the old rows can be taken back out.
    QList<stock::AlisMaliyetSatiri> out;
    for (const AlisSatir& s : satirlar)
        if (s.MALIYET_TUT && s.STOK_NO > 0)
            out << stock::AlisMaliyetSatiri{s.STOK_NO, s.MIKTAR, *s.MALIYET_TUT, {}, {}};
    return out;
}

// Releases the waybill lines this document took; the waybills among them
// that keep no invoiced line lose their invoice number. Returns them.
QList<double> irsaliyeBaglariniCoz(const Db& db, double alisNo)
{
    // Collects the documents whose lines carry this number as FAT_NO, that is, the waybills this
    // invoice took; its own lines are left out by ALIS_NO <> :N. Those marks are then cleared. The
    // inner block closes the query before the update runs.
    QList<double> irsaliyeler;
    {
        Query q(db, S("SELECT DISTINCT ALIS_NO FROM ALISAYR WHERE FAT_NO = :N AND ALIS_NO <> :N"));
        q.bind(S("N"), alisNo).exec();
        while (q.next())
            irsaliyeler << q.num(S("ALIS_NO"));
    }
    if (irsaliyeler.isEmpty())
        return irsaliyeler;
    db.exec(S("UPDATE ALISAYR SET FAT_NO = NULL WHERE FAT_NO = :N AND ALIS_NO <> :N"), {{S("N"), alisNo}});
    return irsaliyeler;
}

// A waybill whose number an invoice rewrites counts as changed, so an open
// copy of it cannot write the old number back.
void bosIrsaliyeNumaralariniTemizle(const Db& db, const QList<double>& irsaliyeler)
{
    // Clears the number of each waybill left with no invoiced line and raises its version. A
    // waybill another invoice still partly holds keeps its number, and a waybill without a number
    // is untouched.
    for (double i : irsaliyeler)
        db.exec(S("UPDATE ALIS SET FATIRSNO = NULL, KAYIT_SURUM = KAYIT_SURUM + 1 WHERE ALIS_NO = :I "
                  "AND TIP IN ('İ','L') AND FATIRSNO IS NOT NULL AND NOT EXISTS "
                  "(SELECT 1 FROM ALISAYR WHERE ALISAYR.ALIS_NO = :I AND FAT_NO IS NOT NULL)"),
                {{S("I"), i}});
}

// Marks each waybill line this invoice takes, only while it is free: when the
// mark does not take, another invoice took the line first and the save is refused.
QList<double> irsaliyeBagla(const Db& db, const AlisBelge& b)
{
    QList<double> irsaliyeler;
    // One statement, rebound for each line that came from a waybill. The line must still be free
    // and must belong to an İ or L document. The save released this invoice's own marks first, so
    // its earlier lines are free again. Any result other than one row refuses the whole
    // transaction.
    Query q(db, S("UPDATE ALISAYR SET FAT_NO = :F WHERE ALIS_NO = :I AND SIRANO = :S AND FAT_NO IS NULL "
                  "AND EXISTS (SELECT 1 FROM ALIS WHERE ALIS.ALIS_NO = :I AND ALIS.TIP IN ('İ','L'))"));
    for (const AlisSatir& s : b.satirlar) {
        if (s.IRS_NO == 0)
            continue;
        q.bind(S("F"), b.alisNo()).bind(S("I"), s.IRS_NO).bind(S("S"), s.IRS_SIRA).exec();
        if (q.rowsAffected() != 1)
            throw IslemReddi(S("İrsaliye satırı başka bir faturaya aktarılmış. İrsaliyeyi yeniden ekleyiniz."));
        if (!irsaliyeler.contains(s.IRS_NO))
            irsaliyeler << s.IRS_NO;
    }
    // Waybills still without a number take this invoice's number, and their version is raised; a
    // numbered waybill keeps its own. A blank invoice number skips this step.
    const QString fatNo = b.deger(S("FATIRSNO")).toString().trimmed();
    if (!fatNo.isEmpty())
        for (double i : irsaliyeler)
            db.exec(S("UPDATE ALIS SET FATIRSNO = :F, KAYIT_SURUM = KAYIT_SURUM + 1 WHERE ALIS_NO = :I "
                      "AND TIP IN ('İ','L') "
                      "AND (FATIRSNO IS NULL OR FATIRSNO = '')"),
                    {{S("F"), fatNo}, {S("I"), i}});
    return irsaliyeler;
}

// The received quantities of the placed-order lines a purchase answers,
// recomputed from every stock-bearing purchase (save and delete alike).
void siparisTeslimleri(const Db& db, const QList<AlisSatir>& a, const QList<AlisSatir>& b)
{
    // The union of order lines from the old and the new lines. A line removed from the purchase
    // still gets its received quantity recomputed. Nothing is done without order lines or without
    // the VERSIPDE table.
    QSet<QPair<double, int>> satirlar;
    for (const QList<AlisSatir>* l : {&a, &b})
        for (const AlisSatir& s : *l)
            if (s.SIP_NO > 0 && s.SIP_SIRA > 0)
                satirlar.insert({s.SIP_NO, s.SIP_SIRA});
    if (satirlar.isEmpty() || !db.dialect().tableExists(db, S("VERSIPDE")))
        return;
    // With what a clerk typed on the line beyond them.
    const QString alinan = S("(") + SiparisAlimlariSql() + S(" + COALESCE(ELLE_GELEN, 0))");
    // GELEN_MIK is the receipts SiparisAlimlariSql computes plus ELLE_GELEN, and BACK_ORDER is
    // SIP_MIK minus the same. For example, an order of 10 with 6 received and 1 typed by hand
    // gives 7 and 3.
    Query q(db, S("UPDATE VERSIPDE SET GELEN_MIK = ") + alinan + S(", BACK_ORDER = SIP_MIK - ") + alinan +
                    S(" WHERE SIP_NO = :S AND SIRA_NO = :R"));
    // Each order's header version is raised once, however many of its lines changed.
    QSet<double> siparisler;
    for (const auto& [sip, sira] : satirlar) {
        q.bind(S("S"), sip).bind(S("R"), sira).exec();
        siparisler.insert(sip);
    }
    // An order editor open on one of these orders holds a stale copy now.
    for (const double sip : std::as_const(siparisler))
        db.exec(S("UPDATE VERSIPMA SET KAYIT_SURUM = KAYIT_SURUM + 1 WHERE SIPARIS_NO = :S"), {{S("S"), sip}});
}

// A kind without an invoice part deletes any supplier movement under this number, such as one left
// from before a change of kind. An invoice kind books NETTUT as a credit, with the description
// built from the number. For example, "123" on an F gives "123 No.lu Alış Fat.". Returns also get
// ALT_TIP "A".
void alisCariHareket(const SessionContext& ctx, const Db& db, const AlisBelge& b)
{
    const QString tip = b.tip();
    if (!AlisFaturaTipi(tip)) {
        accounts::CariHrkSil(db, QLatin1Char('A'), b.alisNo());
        return;
    }
    const bool iade = tip == QLatin1String("A") || tip == QLatin1String("E");
    const QString fatNo = b.deger(S("FATIRSNO")).toString();
    accounts::CariHrkYazDegerleri d;
    d.CARI_KOD = b.deger(S("CARIKOD")).toString();
    d.CRHRK_TUR = QLatin1Char('A');
    d.REF_NO = b.alisNo();
    d.TARIH = b.fatTarih();
    d.VADE_TRH = b.deger(S("VADETRH"));
    d.ALACAK = b.deger(S("NETTUT"));
    d.ALACAK_DVZ = b.deger(S("NETTUT_DVZ"));
    d.PARA_BAZ = S("D");
    d.DOVIZ_KODU = b.deger(S("DOVIZ_KODU")).toString();
    d.TL_KURDEGER = b.deger(S("TL_KURDEGER"));
    d.ACIKLAMA = (fatNo + (iade ? S(" No.lu Satış İade Fat.") : S(" No.lu Alış Fat.")));
    d.BELGE_NO = NullIfEmpty(fatNo);
    if (iade)
        d.ALT_TIP = S("A");
    accounts::CariHrkYaz(ctx, db, d);
}

// Stock date: the invoice date, else the waybill date, else the server's today, always at
// midnight.
QDateTime alisStokTarihi(const Db& db, const AlisBelge& b)
{
    if (b.fatTarih().isValid())
        return QDateTime(b.fatTarih(), QTime(0, 0));
    if (b.irsTarih().isValid())
        return QDateTime(b.irsTarih(), QTime(0, 0));
    return QDateTime(ServerToday(db), QTime(0, 0));
}

// The stock side of a save: the stored rows' cost out, the new lines' cost
// and last price in, the ledger rows replaced.
void alisStokGirisi(const Db& db, AlisBelge& b, const QList<AlisSatir>& eskiSatirlar, const QString& eskiTip,
                const AlisKayitSecenekleri& sec)
{
    // Every line's cost is cleared first, so lines of a kind without stock, non-part lines and
    // lines without a stock number are stored with a NULL cost.
    const bool stoklu = AlisStokluTip(b.tip());
    QList<stock::AlisMaliyetSatiri> eklenen;
    QList<stock::DepoHrkSatiri> satirlar;
    const QDateTime tarih = alisStokTarihi(db, b);
    const QString cari = b.deger(S("CARIKOD")).toString();
    const double yuzde = b.deger(S("YUZDE")).toDouble();
    for (AlisSatir& s : b.satirlar) {
        s.MALIYET_TUT.reset();
        if (!stoklu || !alisParcaSatiri(s) || s.STOK_NO <= 0)
            continue;
        // A line's cost is its discounted amount, computed with the document's percentage.
        const double v = AlisSatirHesapla(s, yuzde).ISKLU_TUTAR;
        s.MALIYET_TUT = v;
        stock::AlisMaliyetSatiri m{s.STOK_NO, s.MIKTAR, v, {}, {}};
        // The last purchase price, for local-money lines too; a line of
        // quantity 0 has none. A local-money line leaves the currency price.
        if (s.MIKTAR != 0) {
            // For example, GER_TUT 250 over quantity 5 gives 50. At a rate of 25 on a foreign
            // line, the currency price is 2.
            m.sonFiyat = s.GER_TUT / s.MIKTAR;
            if (s.TL_KURDEGER > 0 && !s.DOVIZ_KODU.isEmpty())
                m.sonFiyatDoviz = *m.sonFiyat / s.TL_KURDEGER;
        }
        eklenen << m;
        // An empty depot is set on the draft line itself, so alisSatirlariYaz, which runs later,
        // stores it too.
        if (s.DEPO_KODU.isEmpty())
            s.DEPO_KODU = S(kAnaDepoKodu);
        // The unit price is 0 for quantity 0, which keeps the division out.
        const double fiyat = s.MIKTAR != 0 ? s.GER_TUT / s.MIKTAR : 0.0;
        satirlar << stock::DepoHrkHareket(QLatin1Char('A'), s.SIRANO, cari, s.STOK_NO, s.DEPO_KODU, tarih, s.MIKTAR,
                                          fiyat, NullIfZero(s.FIYAT_USD));
    }
    // Old cost is taken back only if the stored kind moved stock. It comes from the stored rows'
    // MALIYET_TUT and is handled in one call together with the new cost.
    const QList<stock::AlisMaliyetSatiri> geri =
        AlisStokluTip(eskiTip) ? alisEklenenMaliyet(eskiSatirlar) : QList<stock::AlisMaliyetSatiri>();
    stock::AlisMaliyetiIsle(db, geri, eklenen);
    alisAdimBildir(sec, "maliyet");
    stock::DepoHrkBelge belge = stock::DepoHrkBelge::Belge(b.alisNo(), QLatin1Char('A'));
    belge.yeni = b.yeni;
    // A stock-bearing kind writes its ledger rows, even an empty list. An existing document whose
    // kind no longer moves stock loses its old rows, and a new one has none to remove.
    if (stoklu)
        stock::DepoHrkYaz(db, belge, satirlar);
    else if (!b.yeni)
        stock::DepoHrkSil(db, belge);
    alisAdimBildir(sec, "stok");
}

// Runs only for users whose diger10 is "Y" and only for invoice kinds. The company setting may
// skip the entry, ask first, or go ahead. The existing voucher number goes with the request.
void alisMuhasebeyeAktar(const SessionContext& ctx, const Db& db, const AlisBelge& b)
{
    if (ctx.AktifKullanici.diger10 != QLatin1String("Y") || !AlisFaturaTipi(b.tip()))
        return;
    const MuhasebeAktarimi a = MuhasebeAktarimSecimi(db, QLatin1Char('A'));
    if (a == MuhasebeAktarimi::Aktarma)
        return;
    if (a == MuhasebeAktarimi::Sor && !AskYesNo(S("Muhasebe Kaydı Yapılsın mı?")))
        return;
    MuhasebeEntegreIstegi istek;
    istek.belgeTuru = QLatin1Char('A');
    istek.iade = b.tip() == QLatin1String("A") || b.tip() == QLatin1String("E");
    istek.mevcutFisNo = b.deger(S("FIS_NO"));
    istek.kaynakNo = b.alisNo();
    MuhasebeEntegre(ctx, db, istek);
}

} // namespace

// Saves the document. The caller's copy is replaced only after the commit, marked as stored.
void AlisKaydet(const SessionContext& ctx, const Db& db, AlisBelge& b, const AlisKayitSecenekleri& sec)
{
    // Every check that needs no lock runs once, before any transaction.
    alisKontroller(ctx, db, b);
    AlisBelge taslak = b;
    try {
        RetryAfterAsking(db, [&] {
            // Each attempt restarts from the caller's checked copy, so a retry never sees a draft
            // half changed by a rolled-back attempt.
            taslak = b;
            Transaction tr(db);
            QString eskiTip;
            QList<AlisSatir> eskiSatirlar;
            // An existing document locks its header first and then reads its stored lines, so the
            // old lines used for reversal cannot change meanwhile.
            if (!taslak.yeni) {
                eskiTip = kayitliBelgeKilitle(db, taslak);
                eskiSatirlar = alisSatirlariOku(db, taslak.alisNo());
            }
            alisKartlari(db, taslak);
            ayniNumaraKontrol(db, taslak);
            // An invoiced waybill line keeps its mark: it is the invoice's,
            // not this form's copy.
            QHash<int, double> faturaNo;
            // Marks that other invoices put on this document's lines are carried over by SIRANO. A
            // new line, or one whose number changed, gets 0 and so is stored with a NULL mark.
            for (const AlisSatir& s : eskiSatirlar)
                if (s.FAT_NO != 0)
                    faturaNo.insert(s.SIRANO, s.FAT_NO);
            for (AlisSatir& s : taslak.satirlar)
                s.FAT_NO = faturaNo.value(s.SIRANO, 0);
            // A new document has no waybill marks to release.
            const QList<double> cozulen = taslak.yeni ? QList<double>() : irsaliyeBaglariniCoz(db, taslak.alisNo());
            // Stock comes before the line write because it sets MALIYET_TUT and empty depots on
            // the draft lines that alisSatirlariYaz stores.
            alisStokGirisi(db, taslak, eskiSatirlar, eskiTip, sec);
            SetSonAlisNo(taslak.alisNo());
            alisBasligiYaz(db, taslak);
            alisSatirlariYaz(db, taslak);
            alisAdimBildir(sec, "belge");
            // Linking runs after this invoice released its own marks, so it takes back the lines
            // it still lists.
            if (alisFaturaAlanTip(taslak.tip()))
                irsaliyeBagla(db, taslak);
            // Runs after the relinking, so a waybill taken again still has an invoiced line and
            // keeps its number.
            bosIrsaliyeNumaralariniTemizle(db, cozulen);
            alisCariHareket(ctx, db, taslak);
            alisAdimBildir(sec, "cari");
            // Both old and new lines, so orders dropped from the document are recomputed too.
            siparisTeslimleri(db, eskiSatirlar, taslak.satirlar);
            tr.commit();
        });
    } catch (const accounts::CariHrkHatasi& e) {
        throw IslemReddi(e.text(), e.icon());
    } catch (const DbError&) {
        // Rolled back already: the failure is told as the save's error.
        throw IslemReddi(S("Hata:") + FailureText(std::current_exception()), MsgIcon::None);
    }
    // On failure the caller keeps its copy as the checks left it; the draft's changes are
    // discarded.
    taslak.yeni = false;
    b = taslak;
    // After the commit only: a failure there leaves the stored document as it is.
    Guard([&] { alisMuhasebeyeAktar(ctx, db, b); });
}

// ---- deleting --------------------------------------------------------------------

namespace {

// Shared by the check before asking and the check under the row lock. An invoice kind other than E
// also faces the stored invoice lock date. Unlike the save, status 3 is refused here: only 0 or
// less, 5 and 6 may be deleted.
void alisSilinebilir(const SessionContext& ctx, const Db& db, const QString& tip, const QVariant& fisNo, int efStatu,
                     const QDate& fat, const QDate& irs)
{
    // The lock date as stored now: one set after login holds at once.
    if (AlisFaturaTipi(tip) && tip != QLatin1String("E"))
        if (const QString kilit = FaturaKilitMesaji(ctx, db, fat); !kilit.isEmpty())
            throw IslemReddi(kilit, MsgIcon::Warning);
    alisTarihKilidi(ctx, tip, fat, irs);
    // A null voucher or a voucher of 0 allows the delete.
    if (!fisNo.isNull() && fisNo.toDouble() != 0)
        throw IslemReddi(S("Muhasebeleşmiş Kayıt Silinemez !"));
    if (efStatu > 0 && efStatu != 5 && efStatu != 6)
        throw IslemReddi(S("Yanlızca \"İptal\" yada \"İade\" statüsündeki E-Faturalar silinebilir. Bu statüdeki "
                           "E-Faturayı silemezsiniz!"),
                         MsgIcon::Warning);
}

// A waybill with even one invoiced line is refused; other kinds pass.
void faturalanmisIrsaliyeKontrol(const Db& db, const QString& tip, double alisNo)
{
    if (!alisIrsaliyeTipi(tip))
        return;
    Query q(db, S("SELECT COUNT(*) AS FAT_CNT FROM ALISAYR WHERE ALIS_NO = :N AND FAT_NO IS NOT NULL"));
    q.bind(S("N"), alisNo).exec();
    if (q.next() && q.integer(S("FAT_CNT")) > 0)
        throw IslemReddi(S("Bu İrsaliye Faturalaştırılmış. Önce Faturalarını Silmelisiniz!"));
}

} // namespace

// Returns false when the document is missing, when it is sent to the web page, or when the user
// declines. Returns true after the transaction, including when the row vanished before the lock.
bool AlisSil(const SessionContext& ctx, const Db& db, double alisNo, const AlisKayitSecenekleri& sec)
{
    RequireRight(RightDeletes(ctx.AktifKullanici.alis));
    // These early checks give their messages before the question is asked; they are repeated on
    // the stored values under the lock.
    const AlisBelge b = AlisOku(db, alisNo);
    if (b.baslik.isEmpty())
        return false;
    const QString tip = b.tip();
    alisSilinebilir(ctx, db, tip, b.deger(S("FIS_NO")), b.deger(S("EF_STATU")).toInt(), b.fatTarih(), b.irsTarih());
    // The configured company's supplier documents are taken back on the
    // supplier's goods-acceptance page: nothing is deleted here.
    const QString mbelNo = b.deger(S("MBEL_NO")).toString().trimmed();
    // For the configured company, a document with MBEL_NO opens the goods-acceptance page instead
    // of deleting, and returns false.
    if (OzelFirmaMi(ctx) && !mbelNo.isEmpty()) {
        OpenDefinedWebPage(db, S("mal_kabul_tk"), mbelNo, S("get"));
        return false;
    }
    faturalanmisIrsaliyeKontrol(db, tip, alisNo);
    // A document with MBEL_NO may be deleted here only if its kind is invoice-only.
    if (!alisBos(b.deger(S("MBEL_NO"))) && !alisFaturaAlanTip(tip))
        throw IslemReddi(S("Bu belge merkezden gelmiştir. Silemezsiniz!"));
    if (!AskYesNo(S("Alış Silinsin mi?")))
        return false;

    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        // rowLockSuffix locks the header row for the rest of the transaction, so the rechecks
        // below see a value that cannot change.
        Query k(db, S("SELECT TIP, FIS_NO, EF_STATU, FATARIH, IRSTARIH FROM ALIS WHERE ALIS_NO = :N") +
                        db.dialect().rowLockSuffix());
        k.bind(S("N"), alisNo).exec();
        if (!k.next())
            return; // deleted meanwhile elsewhere: nothing left to undo
        const QString kayitliTip = k.str(S("TIP"));
        alisSilinebilir(ctx, db, kayitliTip, k.value(S("FIS_NO")), int(k.integer(S("EF_STATU"))), k.date(S("FATARIH")),
                    k.date(S("IRSTARIH")));
        k.finish();
        faturalanmisIrsaliyeKontrol(db, kayitliTip, alisNo);
        // The lines are read before anything is removed. They feed the cost reversal and the order
        // recompute.
        const QList<AlisSatir> satirlar = alisSatirlariOku(db, alisNo);
        // Releases the waybill lines this invoice took and clears the numbers of waybills left
        // with no invoiced line.
        bosIrsaliyeNumaralariniTemizle(db, irsaliyeBaglariniCoz(db, alisNo));
        // Cost is taken back only if the stored kind moved stock.
        if (AlisStokluTip(kayitliTip))
            stock::AlisMaliyetiIsle(db, alisEklenenMaliyet(satirlar), {});
        alisAdimBildir(sec, "maliyet");
        accounts::CariHrkSil(db, QLatin1Char('A'), alisNo);
        stock::DepoHrkSil(db, stock::DepoHrkBelge::Belge(alisNo, QLatin1Char('A')));
        alisAdimBildir(sec, "stok");
        // Lines are deleted before the header.
        db.exec(S("DELETE FROM ALISAYR WHERE ALIS_NO = :N"), {{S("N"), alisNo}});
        db.exec(S("DELETE FROM ALIS WHERE ALIS_NO = :N"), {{S("N"), alisNo}});
        // Runs after the delete, so the recomputed receipts no longer count this document's lines.
        siparisTeslimleri(db, satirlar, {});
        tr.commit();
    });
    return true;
}

} // namespace tornaly::invoicing
