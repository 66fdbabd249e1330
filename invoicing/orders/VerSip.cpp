/*
 * Keeps orders placed with a supplier, with the header in VERSIPMA and the lines in VERSIPDE keyed
 * by SIP_NO and SIRA_NO. VerSipOku loads both. Line edits such as VerSipParcaEkle and
 * IsEmrindenSiparis work on the in-memory VerSip and pass each line through VerSipSatirKontrol for
 * its local price, amount and back order. VerSipKaydet checks the order, locks the header row
 * against the version read, writes the header, rewrites the lines and consumes the taken
 * suggestions in one transaction. Once the stored TED_AKTAR is not SipGonderilmedi, only the
 * discount with its totals and each line's note and delivery date may change. Helpers that change
 * lines outside the save raise KAYIT_SURUM.
 */
#include "invoicing/orders/VerSip.h"
#include "invoicing/SatirAlanlari.h"
#include "stock/search/KodAdArama.h"
#include "guard/MiktarKontrol.h"

#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "invoicing/sales/Satis.h"
#include "sql/RecordUpdate.h"
#include "sql/SqlHelpers.h"
#include "util/FormHelpers.h"
#include "util/Utf8.h"

#include <QHash>
#include <cmath>

namespace tornaly::invoicing {

namespace {

using text::S;

// Blank or whitespace-only text is stored as NULL; any other text is stored untrimmed.
QVariant vs_metin(const QString& s)
{
    return s.trimmed().isEmpty() ? QVariant() : QVariant(s);
}

// An invalid date is stored as NULL; a valid one is stored as a datetime at midnight.
QVariant vs_tarih(const QDate& d)
{
    return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
}

// Zero is stored as NULL, so a CLAIMNO of 0 reads back as missing.
QVariant vs_sayi(double v)
{
    return v != 0 ? QVariant(v) : QVariant();
}

// Header columns a sent order still lets the clerk change.
const QStringList& vs_serbestKolonlar()
{
    static const QStringList k{S("GOND_TRH"), S("GONDEREN"), S("UPD_DATE"), S("UPD_USER"), S("AKTARILDI")};
    return k;
}

// Lines changed outside the editor's save: a copy read before is stale.
void vs_surumArtir(const Db& db, double siparisNo)
{
    // Runs inside the caller's transaction; the editor passes the version it read to KayitKilitle
    // at save.
    db.exec(S("UPDATE VERSIPMA SET KAYIT_SURUM = KAYIT_SURUM + 1 WHERE SIPARIS_NO = :N"), {{S("N"), siparisNo}});
}

// Header columns the editor writes while the order is not sent.
const QStringList& vs_kilitliKolonlar()
{
    static const QStringList k{S("SIPARIS_TRH"), S("SIPARIS_TURU"), S("SIP_NO_MAL"), S("CARI_KODU"), S("ISKONTO"),
                               S("TOPLAM_TUTAR"), S("ISK_TUTAR"), S("NET_TUTAR"), S("KDV_TUTAR"), S("GENEL_TOPLAM"),
                               S("ODE_TIP"), S("CLAIMNO"), S("IENO"), S("SASE_NO")};
    return k;
}

// Totals are recomputed from the lines on every save rather than taken from the editor, and
// AKTARILDI is reset to 0. VerSipKaydet adds UPD_DATE, UPD_USER, KAYIT_SURUM and TED_AKTAR.
QVariantMap vs_baslikDegerleri(const VerSip& s)
{
    const VerSipToplam t = s.toplam();
    return {{S("SIPARIS_NO"), s.SIPARIS_NO},       {S("SIPARIS_TRH"), vs_tarih(s.SIPARIS_TRH)},
            {S("SIPARIS_TURU"), s.SIPARIS_TURU},   {S("SIP_NO_MAL"), s.SIP_NO_MAL},
            {S("CARI_KODU"), vs_metin(s.CARI_KODU)}, {S("ISKONTO"), s.ISKONTO},
            {S("TOPLAM_TUTAR"), t.TOPLAM_TUTAR},   {S("ISK_TUTAR"), t.ISK_TUTAR},
            {S("NET_TUTAR"), t.NET_TUTAR},         {S("KDV_TUTAR"), t.KDV_TUTAR},
            {S("GENEL_TOPLAM"), t.GENEL_TOPLAM},   {S("ODE_TIP"), vs_metin(s.ODE_TIP)},
            {S("CLAIMNO"), vs_sayi(s.CLAIMNO)},    {S("IENO"), vs_metin(s.IENO)},
            {S("SASE_NO"), vs_metin(s.SASE_NO)},   {S("GOND_TRH"), vs_tarih(s.GOND_TRH)},
            {S("GONDEREN"), vs_metin(s.GONDEREN)}, {S("AKTARILDI"), 0}};
}

// Order must match the value() chain in vs_satirlariYaz: SIP_NO first, ELLE_GELEN last.
const QStringList& vs_satirKolonlari()
{
    static const QStringList k{S("SIP_NO"),    S("SIRA_NO"),    S("STOK_NO"),    S("STOK_KODU"),  S("STOK_ADI"),
                               S("SIP_MIK"),   S("GELEN_MIK"),  S("BACK_ORDER"), S("SON_GELEN"),  S("BRM_FYT"),
                               S("FYT_DOVIZ"), S("DOVIZ_KODU"), S("TL_KURDEGER"), S("FIYAT_USD"), S("KDV"),
                               S("SIP_TUTAR"), S("TESLIM_TRH"), S("IS_EMRI_NO"), S("IE_SIRANO"),  S("ACIKLAMA"),
                               S("CLAIMNO"),   S("CI_SIRANO"),  S("ELLE_GELEN")};
    return k;
}

// ELLE_GELEN is not mapped; vs_satirlariYaz carries it over from the stored rows by SIRA_NO.
const SatirAlani<VerSipSatir> kVerSipSatirAlanlari[] = {
    {"SIRA_NO", &VerSipSatir::SIRA_NO},
    {"STOK_NO", &VerSipSatir::STOK_NO},
    {"STOK_KODU", &VerSipSatir::STOK_KODU},
    {"STOK_ADI", &VerSipSatir::STOK_ADI},
    {"SIP_MIK", &VerSipSatir::SIP_MIK},
    {"GELEN_MIK", &VerSipSatir::GELEN_MIK},
    {"BACK_ORDER", &VerSipSatir::BACK_ORDER},
    {"SON_GELEN", &VerSipSatir::SON_GELEN},
    {"BRM_FYT", &VerSipSatir::BRM_FYT},
    {"FYT_DOVIZ", &VerSipSatir::FYT_DOVIZ},
    {"DOVIZ_KODU", &VerSipSatir::DOVIZ_KODU},
    {"TL_KURDEGER", &VerSipSatir::TL_KURDEGER},
    {"FIYAT_USD", &VerSipSatir::FIYAT_USD},
    {"KDV", &VerSipSatir::KDV},
    {"SIP_TUTAR", &VerSipSatir::SIP_TUTAR},
    {"TESLIM_TRH", &VerSipSatir::TESLIM_TRH},
    {"IS_EMRI_NO", &VerSipSatir::IS_EMRI_NO},
    {"IE_SIRANO", &VerSipSatir::IE_SIRANO},
    {"ACIKLAMA", &VerSipSatir::ACIKLAMA},
    {"CLAIMNO", &VerSipSatir::CLAIMNO},
    {"CI_SIRANO", &VerSipSatir::CI_SIRANO},
};

QList<VerSipSatir> vs_satirlariOku(const Db& db, double no)
{
    QList<VerSipSatir> r;
    // Lines come in SIRA_NO order, which the sent-order comparison in VerSipKaydet relies on when
    // it matches lines by position.
    Query q(db, S("SELECT * FROM VERSIPDE WHERE SIP_NO = :N ORDER BY SIRA_NO"));
    q.bind(S("N"), no).exec();
    while (q.next()) {
        VerSipSatir s = SatirOku(q, kVerSipSatirAlanlari);
        r.append(s);
    }
    return r;
}

// Replaces every line of the order and opens no transaction of its own, so VerSipKaydet runs it
// inside its transaction.
void vs_satirlariYaz(const Db& db, const VerSip& s)
{
    // A received quantity typed by hand ("Genel Miktarı Güncelle") is kept as stored:
    // a purchase saved later adds its pieces to it.
    QHash<int, double> elle;
    {
        // Must run before the DELETE. A line whose SIRA_NO was not stored before gets ELLE_GELEN
        // 0.
        Query q(db, S("SELECT SIRA_NO, ELLE_GELEN FROM VERSIPDE WHERE SIP_NO = :N"));
        q.bind(S("N"), s.SIPARIS_NO).exec();
        while (q.next())
            elle.insert(int(q.integer(S("SIRA_NO"))), q.num(S("ELLE_GELEN")));
    }
    db.exec(S("DELETE FROM VERSIPDE WHERE SIP_NO = :N"), {{S("N"), s.SIPARIS_NO}});
    BatchInsert b(db, S("VERSIPDE"), vs_satirKolonlari());
    for (const VerSipSatir& l : s.satirlar) {
        // The currency price and rate are written only when the line has a currency code, in line
        // with SipDovizKurali clearing them for local prices. IE_SIRANO and CI_SIRANO of 0 or less
        // become NULL.
        b.value(s.SIPARIS_NO).value(l.SIRA_NO).value(l.STOK_NO).value(l.STOK_KODU).value(l.STOK_ADI).value(l.SIP_MIK)
            .value(l.GELEN_MIK).value(l.BACK_ORDER).value(l.SON_GELEN).value(l.BRM_FYT)
            .value(l.DOVIZ_KODU.isEmpty() ? QVariant() : QVariant(l.FYT_DOVIZ)).value(vs_metin(l.DOVIZ_KODU))
            .value(l.DOVIZ_KODU.isEmpty() ? QVariant() : QVariant(l.TL_KURDEGER)).value(l.FIYAT_USD).value(l.KDV)
            .value(l.SIP_TUTAR).value(vs_tarih(l.TESLIM_TRH)).value(vs_metin(l.IS_EMRI_NO))
            .value(l.IE_SIRANO > 0 ? QVariant(l.IE_SIRANO) : QVariant()).value(vs_metin(l.ACIKLAMA))
            .value(vs_sayi(l.CLAIMNO)).value(l.CI_SIRANO > 0 ? QVariant(l.CI_SIRANO) : QVariant())
            .value(elle.value(l.SIRA_NO, 0.0));
        b.endRow();
    }
    // Writes the rows still held in the batch; it must run before the caller commits.
    b.flush();
}

// The order's suggestion rows leave SIPONERI with the save; a row another
// order took meanwhile refuses the save.
void vs_onerileriTuket(const Db& db, const VerSip& s)
{
    // Identical suggestions are grouped and counted, because only these four values pick SIPONERI
    // rows here; two equal suggestions give one group with a count of 2.
    QHash<QString, QPair<VerSip::Oneri, int>> gruplar;
    for (const VerSip::Oneri& o : s.alinanOneriler) {
        // 'g' with 17 digits keeps the quantity at full precision, so quantities that differ
        // slightly do not share a key.
        const QString k = QString::number(o.STOK_NO, 'f', 0) + u'|' + QString::number(o.IHTIYAC_MIKTARI, 'g', 17) + u'|' +
                          o.TARIH.toString(Qt::ISODateWithMs) + u'|' + o.ISEMRI_NO;
        auto& g = gruplar[k];
        g.first = o;
        ++g.second;
    }
    for (const auto& [o, adet] : std::as_const(gruplar)) {
        const QVariant trh = o.TARIH.isValid() ? QVariant(o.TARIH) : QVariant();
        QVariantMap b{{S("S"), o.STOK_NO}, {S("M"), o.IHTIYAC_MIKTARI}, {S("IE"), o.ISEMRI_NO}};
        // COALESCE lets an empty work order match a stored NULL.
        QString kosul = S(" WHERE STOK_NO = :S AND IHTIYAC_MIKTARI = :M AND COALESCE(ISEMRI_NO, '') = :IE AND ");
        if (o.TARIH.isValid()) {
            kosul += S("TARIH = :T");
            b[S("T")] = trh;
        } else {
            kosul += S("TARIH IS NULL");
        }
        // The DELETE removes every matching row. Fewer than the count means some were taken by
        // another order, and the exception leaves the transaction uncommitted.
        const int silinen = db.exec(S("DELETE FROM SIPONERI") + kosul, b);
        if (silinen < adet)
            throw IslemReddi(S("Önerilen siparişler başka bir siparişe aktarılmış. Lütfen önerileri yeniden aktarınız."),
                             MsgIcon::Warning);
        // Rows deleted beyond what this order took are put back with VERILDI false: 3 matching
        // rows with 1 taken restores 2.
        for (int i = adet; i < silinen; ++i)
            db.exec(S("INSERT INTO SIPONERI (STOK_NO, IHTIYAC_MIKTARI, TARIH, VERILDI, ISEMRI_NO) "
                      "VALUES (:S, :M, :T, :V, :IE)"),
                    {{S("S"), o.STOK_NO}, {S("M"), o.IHTIYAC_MIKTARI}, {S("T"), trh}, {S("V"), false},
                     {S("IE"), vs_metin(o.ISEMRI_NO)}});
    }
}

const SatirAlani<SipStok> kSipStokAlanlari[] = {
    {"STOK_NO", &SipStok::STOK_NO},
    {"STOK_KOD_NO", &SipStok::STOK_KOD_NO},
    {"STOK_ADI_TR", &SipStok::STOK_ADI_TR},
    {"BARKOD", &SipStok::BARKOD},
    {"PAY", &SipStok::PAY, true},
    {"YENI_KOD", &SipStok::YENI_KOD, true},
    {"YENI_KOD_SON", &SipStok::YENI_KOD_SON, true},
    {"ESKI_PART_NO", &SipStok::ESKI_PART_NO, true},
    {"FYT_KUR", &SipStok::FYT_KUR, true},
    {"SAT_FYT_TL", &SipStok::SAT_FYT_TL},
    {"SAT_FYT_USD", &SipStok::SAT_FYT_USD},
    {"SAT_FYT_DOVIZ", &SipStok::SAT_FYT_DOVIZ},
    {"ALIS_FYT_TL", &SipStok::ALIS_FYT_TL},
    {"ALIS_FYT_DOVIZ", &SipStok::ALIS_FYT_DOVIZ},
    {"KDV", &SipStok::KDV},
    {"QTY", &SipStok::QTY},
    {"KRITIK_SEV", &SipStok::KRITIK_SEV},
    {"GRUP_NO", &SipStok::GRUP_NO},
    {"ALTGRUP_NO", &SipStok::ALTGRUP_NO},
    {"MARKAKOD", &SipStok::MARKAKOD},
};

SipStok vs_stok(const Query& q)
{
    SipStok s = SatirOku(q, kSipStokAlanlari);
    return s;
}

// The columns must match kSipStokAlanlari. The trailing space lets a WHERE clause be appended
// directly.
const QString vs_stokSecimi = QStringLiteral(
    "SELECT STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BARKOD, PAY, YENI_KOD, YENI_KOD_SON, ESKI_PART_NO, FYT_KUR, SAT_FYT_TL, "
    "SAT_FYT_USD, SAT_FYT_DOVIZ, ALIS_FYT_TL, ALIS_FYT_DOVIZ, KDV, QTY, KRITIK_SEV, GRUP_NO, ALTGRUP_NO, MARKAKOD FROM STOK ");

} // namespace

// ISKONTO is a percent off the sum, and VAT is summed per line and then cut by the same percent.
// Lines of 100 at 18% and 200 at 8% with ISKONTO 10 give a sum of 300, VAT 34, discount 30, net
// 270, KDV_TUTAR 30.6 and a grand total of 300.6.
VerSipToplam VerSip::toplam() const
{
    double s = 0, v = 0;
    for (const VerSipSatir& l : satirlar) {
        s += l.SIP_TUTAR;
        v += l.SIP_TUTAR * l.KDV / 100;
    }
    VerSipToplam t;
    t.TOPLAM_TUTAR = s;
    t.ISK_TUTAR = ISKONTO / 100 * s;
    t.NET_TUTAR = s - t.ISK_TUTAR;
    t.KDV_TUTAR = (100 - ISKONTO) / 100 * v;
    t.GENEL_TOPLAM = t.NET_TUTAR + t.KDV_TUTAR;
    return t;
}

// Exact, case-sensitive match on the code; the first match wins and -1 means no line has it.
int VerSip::satirSirasi(const QString& stokKodu) const
{
    for (int i = 0; i < satirlar.size(); ++i)
        if (satirlar.at(i).STOK_KODU == stokKodu)
            return i;
    return -1;
}

// Uses the largest number plus one rather than the count, so numbers stay unique after lines are
// removed; an empty order starts at 1.
int VerSip::sonrakiSiraNo() const
{
    int enBuyuk = 0;
    for (const VerSipSatir& l : satirlar)
        enBuyuk = std::max(enBuyuk, l.SIRA_NO);
    return enBuyuk + 1;
}

// The code is the type's first character, the fourth character of calismaYili (none when it is
// shorter than 4), then the number padded to 5 digits. Type "S", fourth character "7" and number
// 42 give "S700042"; longer numbers are not cut.
QString SipNoMal(const QString& siparisTuru, const QString& calismaYili, double siparisNo)
{
    const QString tur = siparisTuru.left(1);
    const QString yil = calismaYili.size() >= 4 ? calismaYili.mid(3, 1) : QString();
    QString no = QString::number(siparisNo, 'f', 0);
    if (no.size() < 5)
        no = no.rightJustified(5, u'0');
    return tur + yil + no;
}

// For a foreign code, the rate for the order date comes from GetCurrencyRate and the local price
// is the currency price times it: 10 at a rate of 30 gives 300. A local or empty code clears the
// currency fields and keeps BRM_FYT.
void SipDovizKurali(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, SipFiyat f)
{
    const QString doviz = f.DOVIZ_KODU.trimmed();
    // The code is trimmed first, so a padded local code still counts as local.
    if (!doviz.isEmpty() && doviz != ctx.YerelPara) {
        const double kur = GetCurrencyRate(db, doviz, false, siparisTrh);
        // A foreign price is never turned into a local one at a made-up rate.
        if (kur <= 0)
            throw IslemReddi(doviz + S(" için ") + siparisTrh.toString(S("dd.MM.yyyy")) +
                                 S(" tarihli kur bulunamadı. Lütfen döviz kurunu giriniz."),
                             MsgIcon::Warning);
        f.TL_KURDEGER = kur;
        f.BRM_FYT = f.FYT_DOVIZ * kur;
        f.DOVIZ_KODU = doviz;
    } else {
        f.TL_KURDEGER = 0;
        f.FYT_DOVIZ = 0;
        f.DOVIZ_KODU.clear();
    }
}

// Run after every line change, since SIP_TUTAR and BACK_ORDER are derived here. BACK_ORDER goes
// negative when more arrived than was ordered.
void VerSipSatirKontrol(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, VerSipSatir& s)
{
    SipDovizKurali(ctx, db, siparisTrh, {s.DOVIZ_KODU, s.FYT_DOVIZ, s.TL_KURDEGER, s.BRM_FYT});
    s.SIP_TUTAR = s.SIP_MIK * s.BRM_FYT;
    s.BACK_ORDER = s.SIP_MIK - s.GELEN_MIK;
}

// The buckets are 0–30, 31–90, 91–180 and 181–360 days; a negative count (a last sale after bugun)
// falls to the last bucket, and 45 gives "31-90 gün".
QString SatisDerecesiMetni(int gun)
{
    // A part sold today is among the freshest, not the idle ones.
    if (gun >= 0 && gun < 31)
        return S("1-30 gün");
    if (gun > 30 && gun < 91)
        return S("31-90 gün");
    if (gun > 90 && gun < 181)
        return S("91-180 gün");
    if (gun > 180 && gun < 361)
        return S("181-360 gün");
    return S("361 gün ve üstü");
}

// Takes the latest movement of type S or C per stock number, counted in days up to bugun. Stocks
// without a valid date are left out, so a missing key means no such sale.
QHash<double, int> SonSatisGunleri(const Db& db, const QDate& bugun)
{
    Query q(db, S("SELECT STOK_NO, MAX(TARIH) AS SON FROM DEPOHRK WHERE TIP IN ('S', 'C') GROUP BY STOK_NO"));
    q.exec();
    QHash<double, int> r;
    while (q.next()) {
        const QDate son = q.dateTime(S("SON")).date();
        if (son.isValid())
            r.insert(q.num(S("STOK_NO")), int(son.daysTo(bugun)));
    }
    return r;
}

QString GonderilmisDegisiklikMesaji()
{
    return S("Bu Sipariş merkeze aktarılmış. Değişiklik Yapılamaz.");
}

VerSip YeniVerSip(const SessionContext& ctx, const Db& db)
{
    VerSip s;
    // Number and date come from the database counter and the server clock, not from the client.
    s.SIPARIS_NO = double(TakeCounterNumber(db, S("NEWSPVER")));
    s.SIPARIS_TRH = ServerToday(db);
    return s;
}

const SatirAlani<VerSip> kVerSipAlanlari[] = {
    {"SIPARIS_NO", &VerSip::SIPARIS_NO},
    {"SIPARIS_TRH", &VerSip::SIPARIS_TRH},
    {"SIPARIS_TURU", &VerSip::SIPARIS_TURU},
    {"SIP_NO_MAL", &VerSip::SIP_NO_MAL},
    {"CARI_KODU", &VerSip::CARI_KODU},
    {"ISKONTO", &VerSip::ISKONTO},
    {"TED_AKTAR", &VerSip::TED_AKTAR},
    {"TED_AKTRH", &VerSip::TED_AKTRH},
    {"TED_AKUSR", &VerSip::TED_AKUSR},
    {"GOND_TRH", &VerSip::GOND_TRH},
    {"GONDEREN", &VerSip::GONDEREN},
    {"ODE_TIP", &VerSip::ODE_TIP},
    {"CLAIMNO", &VerSip::CLAIMNO},
    {"IENO", &VerSip::IENO},
    {"SASE_NO", &VerSip::SASE_NO},
    {"DIST_SIPNO", &VerSip::DIST_SIPNO},
    {"KAYIT_SURUM", &VerSip::KAYIT_SURUM},
};

// Returns nullopt when no header exists. The header query is finished before the lines are read on
// the same connection, and yeni false marks the order as stored.
std::optional<VerSip> VerSipOku(const Db& db, double siparisNo)
{
    Query q(db, S("SELECT * FROM VERSIPMA WHERE SIPARIS_NO = :N"));
    q.bind(S("N"), siparisNo).exec();
    if (!q.next())
        return std::nullopt;
    VerSip s = SatirOku(q, kVerSipAlanlari);
    s.yeni = false;
    q.finish();
    s.satirlar = vs_satirlariOku(db, siparisNo);
    return s;
}

// Checks run before any database work, and each refusal is an IslemReddi with a message for the
// clerk.
void VerSipKaydet(const SessionContext& ctx, const Db& db, VerSip& s)
{
    if (!s.SIPARIS_TRH.isValid())
        throw IslemReddi(S("Lütfen Sipariş Tarihini Giriniz."), MsgIcon::Warning);
    if (s.SIPARIS_TURU.trimmed().isEmpty())
        throw IslemReddi(S("Sipariş Türünü Belirtiniz!"), MsgIcon::Warning);
    if (s.satirlar.isEmpty())
        throw IslemReddi(S("Boş sipariş kaydedilemez!"), MsgIcon::Warning);
    // A new order may be marked sent by hand at its first save; it still needs its code.
    if (!s.gonderildi() || s.SIP_NO_MAL.isEmpty()) {
        // The 25-line limit, the quantity checks, the price recalculation and SIP_NO_MAL are
        // skipped for an order that is marked sent and already has its code, so its stored prices
        // are not recalculated.
        if (ctx.MarkaBayiModu && s.satirlar.size() > 25)
            throw IslemReddi(S("Siparişe 25 kalemden fazla ürün giremezsiniz!"), MsgIcon::Warning);
        for (const VerSipSatir& l : s.satirlar)
            MiktarKontrol(l.SIP_MIK, l.SIRA_NO, l.STOK_KODU);
        for (VerSipSatir& l : s.satirlar)
            VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
        s.SIP_NO_MAL = SipNoMal(s.SIPARIS_TURU, ctx.CalismaYili, s.SIPARIS_NO);
    }
    // The workstation id is taken once, outside the retried body.
    const QString istasyon = SetWorkstationId(ctx.AktifKullanici).text;
    RetryAfterAsking(db, [&] {
        // Each run of the body opens its own transaction, and nothing is written unless a run
        // reaches commit.
        Transaction tr(db);
        // Locks the header row against the version the editor read, or YeniKayitSurumu for a new
        // order, and reads TED_AKTAR from the database rather than from s. mevcut tells update
        // from insert, and surum is the version to store.
        const KilitliKayit kilit = KayitKilitle(db, {S("VERSIPMA"), S("SIPARIS_NO = :N"), {{S("N"), s.SIPARIS_NO}}},
                                                s.yeni ? YeniKayitSurumu : s.KAYIT_SURUM, {S("TED_AKTAR")});
        const bool var = kilit.mevcut;
        const int gonderim = kilit.deger(S("TED_AKTAR")).toInt();
        const qint64 surum = kilit.surum;
        QVariantMap b = vs_baslikDegerleri(s);
        b[S("UPD_DATE")] = ServerNow(db);
        b[S("UPD_USER")] = istasyon;
        b[S("KAYIT_SURUM")] = surum;
        // Decided by the stored state, so a send from elsewhere after loading still freezes the
        // order.
        if (gonderim != SipGonderilmedi) {
            // Sent (or being sent) on the database: lines and key fields stay as they are.
            const auto eski = vs_satirlariOku(db, s.SIPARIS_NO);
            // Compared by position on code and quantity only; an added, removed or reordered line
            // or a changed quantity refuses the save.
            bool ayni = eski.size() == s.satirlar.size();
            for (int i = 0; ayni && i < eski.size(); ++i)
                ayni = eski.at(i).STOK_KODU == s.satirlar.at(i).STOK_KODU &&
                       eski.at(i).SIP_MIK == s.satirlar.at(i).SIP_MIK;
            if (!ayni)
                throw IslemReddi(GonderilmisDegisiklikMesaji(), MsgIcon::Warning);
            // The header's discount (with the totals it gives) and the lines'
            // delivery days and notes stay free on a sent order; each line is
            // updated by its key.
            const QStringList gonderilmisKolonlar{S("ISKONTO"),   S("TOPLAM_TUTAR"), S("ISK_TUTAR"), S("NET_TUTAR"),
                                                  S("KDV_TUTAR"), S("GENEL_TOPLAM"), S("KAYIT_SURUM")};
            // Only the free columns plus the discount, totals and version are written.
            db.exec(S("UPDATE VERSIPMA SET ") + AssignSql(vs_serbestKolonlar() + gonderilmisKolonlar) +
                        S(" WHERE SIPARIS_NO = :SIPARIS_NO"),
                    b);
            for (int i = 0; i < eski.size(); ++i) {
                const VerSipSatir& l = s.satirlar.at(i);
                if (l.ACIKLAMA == eski.at(i).ACIKLAMA && l.TESLIM_TRH == eski.at(i).TESLIM_TRH)
                    continue;
                // Each line is matched by its stored SIRA_NO; anything other than one row updated
                // means the line vanished meanwhile.
                if (db.exec(S("UPDATE VERSIPDE SET ACIKLAMA = :A, TESLIM_TRH = :T WHERE SIP_NO = :N AND SIRA_NO = :S"),
                            {{S("A"), vs_metin(l.ACIKLAMA)},
                             {S("T"), vs_tarih(l.TESLIM_TRH)},
                             {S("N"), s.SIPARIS_NO},
                             {S("S"), eski.at(i).SIRA_NO}})
                    != 1)
                    throw RecordGone(S("Sipariş satırı"));
            }
            tr.commit();
            // The new version is taken only after the commit succeeds.
            s.KAYIT_SURUM = surum;
            return;
        }
        // Sent by hand ("Sipariş Verildi"): the tick is the only way besides the central send.
        b[S("TED_AKTAR")] = s.TED_AKTAR == SipGonderildi ? SipGonderildi : SipGonderilmedi;
        const QStringList kolonlar =
            vs_kilitliKolonlar() + vs_serbestKolonlar() + QStringList{S("TED_AKTAR"), S("KAYIT_SURUM")};
        // An update rewrites the same columns; an insert moves the timestamp into INS_DATE and
        // leaves the UPD fields NULL.
        if (var) {
            db.exec(S("UPDATE VERSIPMA SET ") + AssignSql(kolonlar) + S(" WHERE SIPARIS_NO = :SIPARIS_NO"), b);
        } else {
            b[S("INS_DATE")] = b.value(S("UPD_DATE"));
            b[S("INS_USER")] = istasyon;
            b[S("UPD_DATE")] = QVariant();
            b[S("UPD_USER")] = QVariant();
            db.exec(InsertSql(S("VERSIPMA"), QStringList{S("SIPARIS_NO"), S("INS_DATE"), S("INS_USER")} + kolonlar), b);
        }
        // Lines are written before the suggestions are consumed, and a refusal there throws before
        // the commit.
        vs_satirlariYaz(db, s);
        vs_onerileriTuket(db, s);
        tr.commit();
        s.KAYIT_SURUM = surum;
    });
    // Cleared only after a successful save, so a second save does not consume the same suggestions
    // again.
    s.yeni = false;
    s.alinanOneriler.clear();
}

void VerSipSil(const SessionContext& ctx, const Db& db, double siparisNo)
{
    // The caller needs the delete right for orders. The header row is then locked before its state
    // is checked.
    RequireRight(RightDeletes(ctx.AktifKullanici.ver_sip));
    Transaction tr(db);
    Query q(db, S("SELECT TED_AKTAR FROM VERSIPMA WHERE SIPARIS_NO = :N") + db.dialect().rowLockSuffix());
    q.bind(S("N"), siparisNo).exec();
    // A missing order returns without error and without commit.
    if (!q.next())
        return;
    const int gonderim = int(q.integer(S("TED_AKTAR")));
    q.finish();
    if (gonderim != SipGonderilmedi)
        throw IslemReddi(S("Bu Sipariş merkeze aktarılmış. Silinemez."), MsgIcon::Warning);
    const QVariantMap n{{S("N"), siparisNo}};
    // Any line with a received or last received quantity above zero blocks the delete.
    if (SqlLookup(db, S("SELECT COUNT(*) FROM VERSIPDE WHERE SIP_NO = :N AND (COALESCE(GELEN_MIK, 0) > 0 "
                        "OR COALESCE(SON_GELEN, 0) > 0)"),
                  siparisNo)
            .toInt() > 0)
        throw IslemReddi(S("Teslim alınmış kalemi olan sipariş silinemez!"), MsgIcon::Warning);
    // Lines go first, then the header, in one transaction.
    db.exec(S("DELETE FROM VERSIPDE WHERE SIP_NO = :N"), n);
    db.exec(S("DELETE FROM VERSIPMA WHERE SIPARIS_NO = :N"), n);
    tr.commit();
}

// Both lookups share the column list and mapping and differ only in the key column.
std::optional<SipStok> SipStokOku(const Db& db, const QString& stokKodu)
{
    Query q(db, vs_stokSecimi + S("WHERE STOK_KOD_NO = :K"));
    q.bind(S("K"), stokKodu).exec();
    if (!q.next())
        return std::nullopt;
    return vs_stok(q);
}

std::optional<SipStok> SipStokOku(const Db& db, double stokNo)
{
    Query q(db, vs_stokSecimi + S("WHERE STOK_NO = :K"));
    q.bind(S("K"), stokNo).exec();
    if (!q.next())
        return std::nullopt;
    return vs_stok(q);
}

// Builds a code, name or barcode search for stock::KodAdAra with the card fields it needs. merkez
// "M" keeps central cards and "O" keeps the rest, including NULL; any other value adds no filter.
QList<SipStok> SipStokAra(const SessionContext& ctx, const Db& db, SipStokArama tur, const QString& metin,
                          const QString& merkez, const QString& siparisTuru)
{
    stock::AramaIstegi istek;
    istek.mod = tur == SipStokArama::Kod  ? stock::AramaModu::Kod
                : tur == SipStokArama::Ad ? stock::AramaModu::Ad
                                          : stock::AramaModu::Barkod;
    istek.metin = metin;
    istek.sinir = 0;
    istek.ekKolonlar = {S("BARKOD"), S("PAY"), S("YENI_KOD"), S("YENI_KOD_SON"), S("ESKI_PART_NO"), S("FYT_KUR"),
                        S("SAT_FYT_TL"), S("SAT_FYT_USD"), S("SAT_FYT_DOVIZ"), S("ALIS_FYT_TL"), S("ALIS_FYT_DOVIZ"),
                        S("KDV"), S("QTY"), S("KRITIK_SEV"), S("GRUP_NO"), S("ALTGRUP_NO"), S("MARKAKOD")};
    if (merkez == QLatin1String("M"))
        istek.ekKosul += S(" AND MERKEZ = '1'");
    else if (merkez == QLatin1String("O"))
        istek.ekKosul += S(" AND (MERKEZ <> '1' OR MERKEZ IS NULL)");
    // In brand-dealer mode with a type given, type "K" keeps only PAY 'A' parts and any other type
    // excludes them.
    if (ctx.MarkaBayiModu && !siparisTuru.isEmpty())
        istek.ekKosul += siparisTuru == QLatin1String("K") ? S(" AND PAY = 'A'") : S(" AND COALESCE(PAY, '') <> 'A'");
    QList<SipStok> r;
    for (const QVariantMap& m : stock::KodAdAra(db, istek)) {
        // t trims text values and n reads numbers; code, name, barcode and brand are kept
        // untrimmed.
        const auto t = [&m](const char* k) { return m.value(QLatin1String(k)).toString().trimmed(); };
        const auto n = [&m](const char* k) { return m.value(QLatin1String(k)).toDouble(); };
        SipStok s;
        s.STOK_NO = n("STOK_NO");
        s.STOK_KOD_NO = m.value(S("STOK_KOD_NO")).toString();
        s.STOK_ADI_TR = m.value(S("STOK_ADI_TR")).toString();
        s.BARKOD = m.value(S("BARKOD")).toString();
        s.PAY = t("PAY");
        s.YENI_KOD = t("YENI_KOD");
        s.YENI_KOD_SON = t("YENI_KOD_SON");
        s.ESKI_PART_NO = t("ESKI_PART_NO");
        s.FYT_KUR = t("FYT_KUR");
        s.SAT_FYT_TL = n("SAT_FYT_TL");
        s.SAT_FYT_USD = n("SAT_FYT_USD");
        s.SAT_FYT_DOVIZ = n("SAT_FYT_DOVIZ");
        s.ALIS_FYT_TL = n("ALIS_FYT_TL");
        s.ALIS_FYT_DOVIZ = n("ALIS_FYT_DOVIZ");
        s.KDV = n("KDV");
        s.QTY = n("QTY");
        s.KRITIK_SEV = n("KRITIK_SEV");
        s.GRUP_NO = t("GRUP_NO");
        s.ALTGRUP_NO = t("ALTGRUP_NO");
        s.MARKAKOD = m.value(S("MARKAKOD")).toString();
        r.append(s);
    }
    return r;
}

// Compatible when the part is an accessory (PAY "A") exactly when the type is "K": "K" with PAY
// "B" is refused, and any other type with PAY "A" is too.
bool SipTuruParcaUyumlu(const QString& siparisTuru, const QString& pay)
{
    const bool aksesuar = pay.trimmed() == QLatin1String("A");
    return aksesuar == (siparisTuru == QLatin1String("K"));
}

// A code already on the order returns its index before the brand-dealer limits are checked, so
// adding it again never grows the order.
int VerSipParcaEkle(const SessionContext& ctx, const Db& db, VerSip& s, const SipStok& p)
{
    if (s.gonderildi())
        throw IslemReddi(GonderilmisDegisiklikMesaji(), MsgIcon::Warning);
    const int var = s.satirSirasi(p.STOK_KOD_NO);
    if (var >= 0)
        return var;
    if (ctx.MarkaBayiModu) {
        if (s.satirlar.size() >= 25)
            throw IslemReddi(S("Siparişe 25 kalemden fazla ürün giremezsiniz!"), MsgIcon::Warning);
        if (!SipTuruParcaUyumlu(s.SIPARIS_TURU, p.PAY))
            throw IslemReddi(S("Sipariş türü ile Parça Grubu uyumsuz!. Siparişe ekleyemezsiniz!"), MsgIcon::Warning);
    }
    VerSipSatir l;
    l.SIRA_NO = s.sonrakiSiraNo();
    l.STOK_NO = p.STOK_NO;
    l.STOK_KODU = p.STOK_KOD_NO;
    l.STOK_ADI = p.STOK_ADI_TR;
    // The card's local sale price fills both price fields; no currency code is set here.
    l.BRM_FYT = p.SAT_FYT_TL;
    l.FYT_DOVIZ = p.SAT_FYT_TL;
    l.FIYAT_USD = p.SAT_FYT_USD;
    l.KDV = p.KDV;
    // Quantity is the card's QTY when above 1, otherwise 1: QTY 4 gives 4 and QTY 0 gives 1.
    l.SIP_MIK = p.QTY > 1 ? p.QTY : 1;
    VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
    s.satirlar.append(l);
    return int(s.satirlar.size()) - 1;
}

const SatirAlani<BOSatir> kBOSatirAlanlari[] = {
    {"SIPARIS_NO", &BOSatir::SIPARIS_NO},
    {"SIP_NO_MAL", &BOSatir::SIP_NO_MAL},
    {"SIPARIS_TRH", &BOSatir::SIPARIS_TRH},
    {"SIP_MIK", &BOSatir::SIP_MIK},
    {"GELEN_MIK", &BOSatir::GELEN_MIK},
    {"BACK_ORDER", &BOSatir::BACK_ORDER},
    {"ACIKLAMA", &BOSatir::ACIKLAMA},
    {"STOK_KODU", &BOSatir::STOK_KODU},
    {"STOK_ADI", &BOSatir::STOK_ADI},
};

// Lists other orders from the last 60 days, counted from the server's today at midnight, whose
// lines for this order's stock numbers still have a back order, ordered by date then code.
QList<BOSatir> BOKontrol(const Db& db, double siparisNo)
{
    const QDateTime sinir(ServerToday(db).addDays(-60), QTime(0, 0));
    Query q(db, S("SELECT M.SIPARIS_NO, M.SIP_NO_MAL, M.SIPARIS_TRH, D.SIP_MIK, D.GELEN_MIK, D.BACK_ORDER, D.ACIKLAMA, "
                  "D.STOK_KODU, D.STOK_ADI FROM VERSIPDE D JOIN VERSIPMA M ON (M.SIPARIS_NO = D.SIP_NO) "
                  "WHERE M.SIPARIS_NO <> :N AND M.SIPARIS_TRH >= :T AND D.BACK_ORDER > 0 "
                  "AND D.STOK_NO IN (SELECT STOK_NO FROM VERSIPDE WHERE SIP_NO = :N2) "
                  "ORDER BY M.SIPARIS_TRH, D.STOK_KODU"));
    q.bind(S("N"), siparisNo).bind(S("T"), sinir).bind(S("N2"), siparisNo).exec();
    QList<BOSatir> r;
    while (q.next()) {
        BOSatir b = SatirOku(q, kBOSatirAlanlari);
        r.append(b);
    }
    return r;
}

void VerSipKodaGoreSirala(const Db& db, double siparisNo)
{
    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        // Run only to lock the header row; its result is not read.
        Query kilit(db, S("SELECT TED_AKTAR FROM VERSIPMA WHERE SIPARIS_NO = :N") + db.dialect().rowLockSuffix());
        kilit.bind(S("N"), siparisNo).exec();
        kilit.finish();
        QList<int> sira;
        {
            // The new order is by STOK_KODU, with the old SIRA_NO breaking ties.
            Query q(db, S("SELECT SIRA_NO FROM VERSIPDE WHERE SIP_NO = :N ORDER BY STOK_KODU, SIRA_NO"));
            q.bind(S("N"), siparisNo).exec();
            while (q.next())
                sira.append(int(q.integer(S("SIRA_NO"))));
        }
        // Two passes keep the new numbers clear of the old ones in the key.
        Query u(db, S("UPDATE VERSIPDE SET SIRA_NO = :Y WHERE SIP_NO = :N AND SIRA_NO = :E"));
        for (int i = 0; i < sira.size(); ++i)
            u.bind(S("Y"), 100000 + i).bind(S("N"), siparisNo).bind(S("E"), sira.at(i)).exec();
        for (int i = 0; i < sira.size(); ++i)
            u.bind(S("Y"), i + 1).bind(S("N"), siparisNo).bind(S("E"), 100000 + i).exec();
        vs_surumArtir(db, siparisNo);
        tr.commit();
    });
}

// Returns a subquery that sums purchases booked against one order line; the caller binds :S to the
// order and :R to the line.
QString SiparisAlimlariSql()
{
    // An invoice ("F", "A") filled from the order books its delivery as well;
    // an invoice line taken from a waybill carries no order link, so the
    // waybill's delivery counts once.
    return S("(SELECT COALESCE(SUM(AA.MIKTAR), 0) FROM ALISAYR AA JOIN ALIS A ON A.ALIS_NO = AA.ALIS_NO "
             "WHERE A.TIP IN ('İ','R','L','E','F','A') AND AA.SIP_NO = :S AND AA.SIP_SIRA = :R)");
}

// yon 0, 1, 2 and 3 give the first, previous, next and last order; an out-of-range yon or no such
// order gives -1.
double VerSipGezin(const Db& db, double siparisNo, int yon)
{
    static const char* const sorgular[] = {
        "SELECT MIN(SIPARIS_NO) FROM VERSIPMA", "SELECT MAX(SIPARIS_NO) FROM VERSIPMA WHERE SIPARIS_NO < :N",
        "SELECT MIN(SIPARIS_NO) FROM VERSIPMA WHERE SIPARIS_NO > :N", "SELECT MAX(SIPARIS_NO) FROM VERSIPMA"};
    if (yon < 0 || yon > 3)
        return -1;
    const QString sql = QString::fromLatin1(sorgular[yon]);
    // Only the previous and next queries bind the current number.
    const QVariant v = sql.contains(QLatin1String(":N")) ? SqlLookup(db, sql, siparisNo) : SqlLookup(db, sql);
    return v.isNull() ? -1 : v.toDouble();
}

void VerSipGelenMiktar(const Db& db, double siparisNo, int siraNo, double gelen)
{
    // A zero or negative quantity changes nothing.
    if (gelen <= 0)
        return;
    Transaction tr(db);
    // The typed total is kept as its difference to the purchases, which a
    // purchase saved later adds its own pieces to.
    db.exec(S("UPDATE VERSIPDE SET GELEN_MIK = :G, BACK_ORDER = SIP_MIK - :G, ELLE_GELEN = :G - ") +
                SiparisAlimlariSql() + S(" WHERE SIP_NO = :S AND SIRA_NO = :R"),
            {{S("G"), gelen}, {S("S"), siparisNo}, {S("R"), siraNo}});
    vs_surumArtir(db, siparisNo);
    tr.commit();
}

// Loads a work order's parts that are still open, meaning stock quantity minus given quantity
// above zero, and skips codes already on any stored line for that work order. A code already on
// this order gets the remaining quantity added and the work order set; other parts become new
// lines with the card's VAT and price.
void IsEmrindenSiparis(const SessionContext& ctx, const Db& db, VerSip& s, const QString& isEmriNo)
{
    Query q(db, S("SELECT A.SIRANO, A.STOK_KOD_NO, A.YEDEK_P_ADI, "
                  "COALESCE(A.STOK_MIKTAR, 0) - COALESCE(A.VERILEN_MIKTAR, 0) AS KALAN, "
                  "S.STOK_NO, S.KDV, S.SAT_FYT_TL FROM ISEAYRIN A LEFT OUTER JOIN STOK S ON (S.STOK_KOD_NO = A.STOK_KOD_NO) "
                  "WHERE A.ISEMRI_NO = :IE AND COALESCE(A.STOK_MIKTAR, 0) - COALESCE(A.VERILEN_MIKTAR, 0) > 0 "
                  "AND NOT EXISTS (SELECT 1 FROM VERSIPDE D WHERE D.IS_EMRI_NO = A.ISEMRI_NO "
                  "AND D.STOK_KODU = A.STOK_KOD_NO) ORDER BY A.SIRANO"));
    q.bind(S("IE"), isEmriNo).exec();
    int eklenen = 0;
    while (q.next()) {
        const QString kod = q.str(S("STOK_KOD_NO"));
        const double kalan = q.num(S("KALAN"));
        // Counted before the merge check, so merged parts count too; only an empty result refuses.
        ++eklenen;
        const int var = s.satirSirasi(kod);
        if (var >= 0) {
            s.satirlar[var].IS_EMRI_NO = isEmriNo;
            s.satirlar[var].SIP_MIK += kalan;
            continue;
        }
        VerSipSatir l;
        l.SIRA_NO = s.sonrakiSiraNo();
        l.IS_EMRI_NO = isEmriNo;
        l.IE_SIRANO = int(q.integer(S("SIRANO")));
        l.STOK_KODU = kod;
        l.STOK_ADI = q.str(S("YEDEK_P_ADI"));
        l.KDV = q.num(S("KDV"));
        l.BRM_FYT = q.num(S("SAT_FYT_TL"));
        l.SIP_MIK = kalan;
        l.STOK_NO = q.num(S("STOK_NO"));
        s.satirlar.append(l);
    }
    if (eklenen == 0)
        throw IslemReddi(S("İş emrinde bekleyen parça mevcut değil!. İş emrini tekrar kontrol ediniz."));
    // Every line is rechecked, including lines already on the order.
    for (VerSipSatir& l : s.satirlar)
        VerSipSatirKontrol(ctx, db, s.SIPARIS_TRH, l);
}

QList<SipTipi> SipTipleri(const Db& db)
{
    QList<SipTipi> r;
    // Order types sorted by code, each with its discount.
    Query q(db, S("SELECT SIPTIP_KOD, SIPTIP_AD, SIPTIP_ISK FROM SIPTIP ORDER BY SIPTIP_KOD"));
    q.exec();
    while (q.next())
        r.append({q.str(S("SIPTIP_KOD")), q.str(S("SIPTIP_AD")), q.num(S("SIPTIP_ISK"))});
    return r;
}

} // namespace tornaly::invoicing
