/*
 * Edits the disposition of a work order, meaning its part lines, labour lines and pending
 * device-reading assignments, and saves it. DispozYukle builds a DispozBelgesi. The editing
 * functions then read the database as needed but change only the document's lists. DispozKaydet
 * writes those lists in one transaction, retried on conflict, then resets the loaded snapshots.
 * Each labour line passes IscilikSatirKontrol, which normalises its fields, may replace its unit
 * price and computes TOPLAM. Closing, reopening and writing notes act on the ISEMRI row directly
 * rather than on the document.
 */
#include "workshop/common/RowValues.h"
#include "counters/Counters.h"
#include "workshop/dispositions/Dispoz.h"

#include "context/SessionContext.h"
#include "db/DbError.h"
#include "services/CentralServices.h"
#include "sql/SqlHelpers.h"
#include "services/TeklifSecici.h"
#include "services/KurBul.h"
#include "workshop/labour/Frt.h"
#include "stock/search/KodAdArama.h"
#include "workshop/labour/Tarizpar.h"
#include "workshop/common/TeklifSatirlari.h"
#include "workshop/workorders/WorkOrders.h"
#include "sql/LogRoutines.h"
#include "util/DateCode.h"
#include "util/WebPages.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::str;
using rowvals::num;
using rowvals::musteriOder;

int sonrakiSira(const QList<QVariantMap>& satirlar)
{
    int m = 0;
    for (const auto& r : satirlar)
        m = qMax(m, r.value(K("SIRANO")).toInt());
    return m + 1;
}

// A part whose labour cannot be found: "Parçalara İşçilik Seç" tells it and
// goes on with the next part.
class IscilikTanimiYok : public IslemReddi {
public:
    // Shown with the information icon. Its own type lets ParcalaraIscilikSec catch just this
    // refusal and go on; any other refusal still leaves that loop.
    explicit IscilikTanimiYok(const QString& text) : IslemReddi(text, MsgIcon::Information) {}
};
} // namespace

DispozBelgesi DispozYukle(const Db& db, const QString& isEmriNo)
{
    DispozBelgesi b;
    // Assigning through the base reference replaces only the work-order part of the document.
    // musteri and tipAdi stay empty unless the load succeeded.
    static_cast<IsEmriBelgesi&>(b) = IsEmriBelgesiYukle(db, isEmriNo);
    if (b.yuklu()) {
        b.musteri = MusteriOku(db, b.cariKod());
        // The type name is looked up by the trimmed IE_TIP code and kept beside the loaded row for
        // DispozTipMetni.
        b.tipAdi = SqlLookup(db, QStringLiteral("SELECT ISEMRI_TIP_ADI FROM ISEMRITIP WHERE ISEMRI_TIP = :T"),
                             b.isemri.value(K("IE_TIP")).toString().trimmed())
                       .toString()
                       .trimmed();
    }
    return b;
}

QString DispozTipMetni(const DispozBelgesi& b)
{
    // Joins the type code and its name with a colon. For example, IE_TIP "B " with name N gives
    // "B:N". An unloaded document gives an empty string.
    return b.yuklu() ? b.isemri.value(K("IE_TIP")).toString().trimmed() + QLatin1Char(':') + b.tipAdi : QString();
}

QString DispozFrtSorgusu(const Db& db, const FrtAramaDispoz& a, const QString& ozel1, QVariantMap& binds)
{
    // The one part and labour search: an exact code, a code holding the
    // text, or a name holding it.
    stock::AramaIstegi istek;
    istek.kaynak = stock::AramaKaynagi::Iscilik;
    // An exact code takes priority and uses the exact-match mode. A name is searched only when no
    // code of either kind is given. Otherwise the partial code is searched, even when it is empty.
    istek.mod = !a.kodTam.isEmpty() ? stock::AramaModu::Barkod
        : a.kod.isEmpty() && !a.ad.isEmpty() ? stock::AramaModu::Ad
                                             : stock::AramaModu::Kod;
    istek.metin = !a.kodTam.isEmpty() ? a.kodTam : !a.kod.isEmpty() ? a.kod : a.ad;
    istek.kodIcinde = true;
    istek.ekKolonlar = {K("FRT_ING_ADI"), K("MODEL_KODU"), K("FRT_GRP_KODU"), K("FRT_ZAMAN"), K("BIRIM_FIYAT_TL"),
                        K("KDV"), K("KBMY"), K("ALT_GRUP"), K("ALTER_KOD"), K("LOKAS_KOD"), K("PREW_KOD1"),
                        K("PREW_KOD2"), K("ACIKLAMA1"), K("ACIKLAMA2"), K("ACIKLAMA3"), K("DOVIZ_KODU"),
                        K("BIRIM_FIYAT_DVZ"), K("KLEIM_TURU")};
    istek.sinir = 0;
    // Only labour cards of claim type A that are not flagged KBMY 'H' are offered. IscilikEkle
    // repeats the A test for cards that reach it by other paths.
    istek.ekKosul = QStringLiteral("AND KLEIM_TURU = 'A' AND (KBMY IS NULL OR KBMY <> 'H')");
    // With a vehicle model other than the general one, both that model's cards and the general
    // 'ZZ' cards match. Otherwise only 'ZZ' cards match.
    if (!ozel1.isEmpty() && ozel1 != GenelModel()) {
        istek.ekKosul += QStringLiteral(" AND MODEL_KODU IN (:MODEL, 'ZZ')");
        istek.ekDegerler.insert(K("MODEL"), ozel1);
    } else {
        istek.ekKosul += QStringLiteral(" AND MODEL_KODU = 'ZZ'");
    }
    const SqlText sorgu = stock::AramaSorgusu(db.dialect(), istek);
    // The caller must bind these values before executing the returned text, as IscilikEkleKod does
    // with bindAll.
    binds = sorgu.binds;
    return sorgu.text();
}

// Adds one labour line from a labour card and returns its index, or -1 when nothing is added. The
// card must be for the general model or the vehicle's own model, must have claim type A, and must
// pass the damage labour code check for this work-order type and chassis.
int IscilikEkle(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const QVariantMap& frt, bool parcadan,
                const Soru& sor)
{
    if (!b.yuklu() || b.kapali() || frt.isEmpty())
        return -1;
    const QString model = str(frt, "MODEL_KODU");
    const bool modelUygun = model == GenelModel() || (!b.ozel1.isEmpty() && model == b.ozel1);
    if (!modelUygun || str(frt, "KLEIM_TURU") != QLatin1String("A"))
        return -1;
    const QString kod = str(frt, "FRT_KODU");
    if (!CheckDamageLabourCode(str(b.isemri, "IE_TIP"), str(b.isemri, "SASE_NO"), kod, true))
        return -1;
    bool soruldu = false;
    // When the call does not come from a part, an existing line with the same code blocks the add.
    // The only exception is an expert-file line (EXP 'E'), and then only if the user confirms.
    // Without a question function the duplicate is refused. Calls from a part skip this check
    // entirely.
    for (const auto& r : b.iscilikler) {
        if (parcadan || str(r, "ARIZA_KODU") != kod)
            continue;
        if (str(r, "EXP") != QLatin1String("E"))
            return -1;
        if (!(sor && sor(QStringLiteral("Bu İşçilik Kaydı var!, Yeni Kayıt Açmak İstermisiniz?"))))
            return -1;
        soruldu = true;
        break;
    }
    QVariantMap s;
    s[K("ISEMRI_NO")] = b.no();
    s[K("FYILI")] = b.fyili();
    s[K("SIRANO")] = sonrakiSira(b.iscilikler);
    // The customer discount depends on the work-order type. A, E and Y use IND_YUZ_ARZ, B uses
    // IND_YUZ_BKM and H uses IND_YUZ_HSR. Other types, or a null customer column, leave ISK_ORAN
    // unset. A confirmed duplicate gets neither this discount nor the expert lookup below.
    if (!soruldu) {
        const QString tip = str(b.isemri, "IE_TIP");
        const char* kolon = nullptr;
        if (tip == QLatin1String("A") || tip == QLatin1String("E") || tip == QLatin1String("Y"))
            kolon = "IND_YUZ_ARZ";
        else if (tip == QLatin1String("B"))
            kolon = "IND_YUZ_BKM";
        else if (tip == QLatin1String("H"))
            kolon = "IND_YUZ_HSR";
        if (kolon && !b.musteri.value(K(kolon)).isNull())
            s[K("ISK_ORAN")] = num(b.musteri, kolon);
    }
    s[K("ARIZA_KODU")] = kod;
    s[K("ARIZA_ADI")] = frt.value(K("FRT_ADI"));
    s[K("SURE")] = num(frt, "FRT_ZAMAN");
    s[K("ISCILIK_B_FIYATI")] = num(frt, "BIRIM_FIYAT_TL");
    s[K("QTY")] = 1;
    s[K("GARANTI_TIPI")] = K("M");
    s[K("KDV")] = num(frt, "KDV");
    // For type H with an EXPERISC table, an expert row for this work order and code replaces the
    // time and unit price and marks the line EXP 'E'. That mark later stops IscilikSatirKontrol
    // from putting the list price over it.
    if (!soruldu && str(b.isemri, "IE_TIP") == QLatin1String("H") && db.dialect().tableExists(db, K("EXPERISC"))) {
        Query q(db, QStringLiteral("SELECT SURE, BRFIYAT FROM EXPERISC WHERE IS_EMRI_NO = :NO AND ISCILIK_KOD = :K"));
        q.bind(K("NO"), b.no()).bind(K("K"), kod).exec();
        if (q.next()) {
            s[K("EXP")] = K("E");
            s[K("SURE")] = q.num(K("SURE"));
            s[K("ISCILIK_B_FIYATI")] = q.num(K("BRFIYAT"));
        }
    }
    // A card priced in a currency but without a currency price keeps its
    // lira price: a rate times nothing would zero the line.
    const QString dvz = str(frt, "DOVIZ_KODU");
    // The rate is the acceptance rate of the currency on the work order's entry date.
    if (!dvz.isEmpty() && dvz != ctx.YerelPara && num(frt, "BIRIM_FIYAT_DVZ") > 0) {
        s[K("FYT_DOVIZ")] = num(frt, "BIRIM_FIYAT_DVZ");
        s[K("DOVIZ_KODU")] = dvz;
        s[K("TL_KURDEGER")] = KabulKuru(db, dvz, b.girisTarihi());
    }
    // A blank previous warranty type skips the warranty-price branch of the check. So a new
    // customer-paid line that is not from the expert file may have its card price replaced by a
    // positive list price for the code and model.
    if (!IscilikSatirKontrol(db, ctx, b, s, QStringLiteral(" "), {}))
        return -1;
    b.iscilikler << s;
    const int idx = b.iscilikler.size() - 1;
    // For DIS01, each non-empty description field of the card follows as its own comment line
    // (ARIZA_GRUP 'A') with the next SIRANO. The check result for these lines is not used, and the
    // returned index stays that of the DIS01 line.
    if (kod == QLatin1String("DIS01")) {
        for (const char* c : {"ACIKLAMA1", "ACIKLAMA2", "ACIKLAMA3"}) {
            const QString not_ = str(frt, c);
            if (not_.isEmpty())
                continue;
            QVariantMap n{{K("ISEMRI_NO"), b.no()}, {K("FYILI"), b.fyili()}, {K("SIRANO"), sonrakiSira(b.iscilikler)},
                          {K("ARIZA_KODU"), QString()}, {K("ARIZA_ADI"), not_}, {K("ARIZA_GRUP"), K("A")}};
            IscilikSatirKontrol(db, ctx, b, n, QStringLiteral(" "), {});
            b.iscilikler << n;
        }
    }
    return idx;
}

// Searches for the exact code under the vehicle's model and adds the card it settles on. It throws
// IscilikTanimiYok when no card matches.
int IscilikEkleKod(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const QString& kod, bool parcadan)
{
    QVariantMap binds;
    Query q(db, DispozFrtSorgusu(db, {{}, {}, kod}, b.ozel1, binds));
    q.bindAll(binds).exec();
    QVariantMap secilen;
    // A later row replaces the chosen one unless it is a general-model card. The result is the
    // last model-specific row if there is one, and otherwise the first row. For example, rows ZZ
    // then M1 give M1, and rows M1 then ZZ also give M1.
    while (q.next()) {
        const QVariantMap r = SatirOku(q);
        // the vehicle's own labour model wins over "ZZ"
        if (secilen.isEmpty() || str(r, "MODEL_KODU") != GenelModel())
            secilen = r;
    }
    if (secilen.isEmpty())
        throw IscilikTanimiYok(QStringLiteral("Parçaya tanımlı işçilik kodu bulunamadı!"));
    // No question function is passed here. When parcadan is false, an existing line with this code
    // is therefore refused rather than asked about.
    return IscilikEkle(db, ctx, b, secilen, parcadan);
}

namespace {
int parcaIscilikEkle(const Db& db, const SessionContext& ctx, DispozBelgesi& b, int parcaIdx, const QList<int>& atanacak,
                     const IscilikKoduSecici& secici)
{
    const QString parca = str(b.parcalar.at(parcaIdx), "STOK_KOD_NO");
    const ParcaIscilikTanimi t = ParcaIscilikKodu(db, parca);
    // A part with no labour definition throws, so the single-part caller shows the message and the
    // all-parts loop reports it and moves on.
    if (t.adet == 0)
        throw IscilikTanimiYok(QStringLiteral("Parçanın işçilik tanımı mevcut değil"));
    // A single definition is used directly. With several, the selector is asked with the part
    // code. No selector or an empty answer returns -1 without any message.
    const QString kod = t.adet == 1 ? t.kod : (secici ? secici(parca).trimmed() : QString());
    if (kod.isEmpty())
        return -1;
    const int i = IscilikEkleKod(db, ctx, b, kod, true);
    // Links every part in atanacak to the new line through its code and SIRANO.
    if (i >= 0)
        ParcayaIscilikAta(b, atanacak, i);
    return i;
}
} // namespace

int ParcayaIscilikSec(const Db& db, const SessionContext& ctx, DispozBelgesi& b, int parcaIdx, const QList<int>& atanacak,
                      const IscilikKoduSecici& secici)
{
    // Refuses an out-of-range index as well as an unloaded or closed document.
    if (!b.yuklu() || b.kapali() || parcaIdx < 0 || parcaIdx >= b.parcalar.size())
        return -1;
    if (!str(b.parcalar.at(parcaIdx), "ARIZA_KODU").isEmpty())
        throw IslemReddi(QStringLiteral("İşçilik seçilmiş!"), MsgIcon::Information);
    // An empty list of parts to link means only the chosen part is linked.
    return parcaIscilikEkle(db, ctx, b, parcaIdx, atanacak.isEmpty() ? QList<int>{parcaIdx} : atanacak, secici);
}

int ParcalaraIscilikSec(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const IscilikKoduSecici& secici,
                        const Bildirim& bildir)
{
    if (!b.yuklu() || b.kapali())
        return 0;
    int eklenen = 0;
    for (int i = 0; i < b.parcalar.size(); ++i) {
        if (!str(b.parcalar.at(i), "ARIZA_KODU").isEmpty())
            continue;
        // Parts that already have a labour code are skipped above. The part list does not grow in
        // this loop, because only labour lines are appended. Any refusal other than
        // IscilikTanimiYok leaves the loop, and lines already added stay on the document.
        try {
            if (parcaIscilikEkle(db, ctx, b, i, {i}, secici) >= 0)
                ++eklenen;
        } catch (const IscilikTanimiYok& r) {
            Bildir(bildir, r.icon(), r.text());
        }
    }
    return eklenen;
}

// Copies the quote's labour lines into the document and returns how many lines were added or
// updated.
int TeklifIscilikAktar(const Db& db, const SessionContext& ctx, DispozBelgesi& b, double tekNo)
{
    if (!b.yuklu() || b.kapali())
        return 0;
    int degisen = 0;
    for (const QVariantMap& t : TeklifIscilikleri(db, tekNo)) {
        const QString kod = str(t, "FRT_KODU");
        int idx = -1;
        // The first line with the same code and no warranty claim (CLAIMNO 0 or missing) is
        // updated in place. A line that has a claim is never touched, so a new line is added
        // beside it.
        for (int i = 0; i < b.iscilikler.size() && idx < 0; ++i)
            if (str(b.iscilikler.at(i), "ARIZA_KODU") == kod && num(b.iscilikler.at(i), "CLAIMNO") == 0)
                idx = i;
        const QVariantMap onceki = idx >= 0 ? b.iscilikler.at(idx) : QVariantMap{};
        QVariantMap s = onceki;
        if (idx < 0) {
            s[K("ISEMRI_NO")] = b.no();
            s[K("FYILI")] = b.fyili();
            s[K("SIRANO")] = sonrakiSira(b.iscilikler);
            s[K("ARIZA_KODU")] = kod;
            s[K("QTY")] = 1;
            s[K("GARANTI_TIPI")] = K("M");
        }
        // Every quoted value overwrites the line. The check below receives the existing line's
        // warranty type and the line itself. As a result, a zero quoted time falls back to the old
        // time, and a line that fails the check is skipped and not counted.
        s[K("ARIZA_ADI")] = t.value(K("FRT_ADI"));
        s[K("SURE")] = num(t, "FRT_ZAMAN");
        s[K("ISCILIK_B_FIYATI")] = num(t, "BRMFYT");
        s[K("ISK_ORAN")] = num(t, "ISKONTO");
        s[K("KDV")] = num(t, "KDV");
        // The quote's price is the agreed one: the card's list price does not replace it.
        if (!IscilikSatirKontrol(db, ctx, b, s, idx < 0 ? QStringLiteral(" ") : str(onceki, "GARANTI_TIPI"), onceki, true))
            continue;
        if (idx < 0)
            b.iscilikler << s;
        else
            b.iscilikler[idx] = s;
        ++degisen;
    }
    // The quote number goes into the pending header changes only when a line changed, so
    // DispozKaydet writes it with the save.
    if (degisen > 0)
        b.baslikDegisiklikleri.insert(K("TEKLIF_NO"), tekNo);
    return degisen;
}

int EksperIscilikAktar(const Db& db, const SessionContext& ctx, DispozBelgesi& b)
{
    if (!b.yuklu() || b.kapali())
        return 0;
    int eklenen = 0;
    // Each expert labour item is appended as a new line, with no check for an existing line with
    // the same code. The expert quantity becomes the time, QTY is 1, and EXP 'E' marks the line as
    // coming from the file.
    for (const EksperSatiri& e : EksperListesi(db, b.no(), EksperKalem::Iscilik)) {
        QVariantMap s;
        s[K("ISEMRI_NO")] = b.no();
        s[K("FYILI")] = b.fyili();
        s[K("SIRANO")] = sonrakiSira(b.iscilikler);
        s[K("ARIZA_KODU")] = e.kod;
        s[K("ARIZA_ADI")] = e.ad;
        s[K("SURE")] = e.miktar;
        s[K("ISCILIK_B_FIYATI")] = e.fiyat;
        s[K("GARANTI_TIPI")] = K("M");
        s[K("KDV")] = e.kdv;
        s[K("QTY")] = 1;
        s[K("EXP")] = K("E");
        // A null customer labour discount reads as 0.
        s[K("ISK_ORAN")] = num(b.musteri, "IND_YUZ_ISCI");
        // The file's price is the agreed one: the card's list price does not replace it.
        if (!IscilikSatirKontrol(db, ctx, b, s, QStringLiteral(" "), {}, true))
            continue;
        // Only lines that pass the check are appended and counted.
        b.iscilikler << s;
        ++eklenen;
    }
    return eklenen;
}

// Normalises one labour line in place. Returns false when a non-comment line has no code or
// DovizliFiyat refuses it. sonGtip is the line's previous warranty type (blank for a new line).
// onceki is the line as it was before the edit. aktarim marks quote and expert transfers, whose
// price is kept.
bool IscilikSatirKontrol(const Db& db, const SessionContext& ctx, const DispozBelgesi& b, QVariantMap& s,
                         const QString& sonGtip, const QVariantMap& onceki, bool aktarim)
{
    // Comment lines (ARIZA_GRUP 'A') keep only their text: the code is cleared, price, quantity,
    // time and VAT become 0, and the type becomes customer-paid.
    const bool yorum = str(s, "ARIZA_GRUP") == QLatin1String("A");
    if (!yorum && str(s, "ARIZA_KODU").isEmpty())
        return false;
    if (yorum) {
        s[K("ARIZA_KODU")] = QString();
        for (const char* c : {"ISCILIK_B_FIYATI", "QTY", "SURE", "KDV"})
            s[K(c)] = 0;
        s[K("GARANTI_TIPI")] = K("M");
    }
    // An empty warranty type is stored as M, customer-paid.
    QString tur = str(s, "GARANTI_TIPI");
    if (tur.isEmpty())
        s[K("GARANTI_TIPI")] = tur = K("M");
    if (!yorum) {
        const double fiyat = num(s, "ISCILIK_B_FIYATI");
        // A line moving from customer-paid (M, K, D) to a type the customer does not pay takes the
        // warranty hourly price. For example, 120 becomes 90 when that price is 90. A line staying
        // customer-paid keeps its price. Otherwise, a customer-paid line that is not from the
        // expert file and is not a transfer takes the list price for its code and model. A lookup
        // of zero or less leaves the price unchanged.
        if (sonGtip == QLatin1String("M") || sonGtip == QLatin1String("K") || sonGtip == QLatin1String("D")) {
            if (!musteriOder(tur)) {
                const double g = GarantiSaatFiyati(db);
                if (g > 0 && g != fiyat)
                    s[K("ISCILIK_B_FIYATI")] = g;
            }
        } else if (str(s, "EXP") != QLatin1String("E") && musteriOder(tur) && !aktarim) {
            const double l = FrtListeFiyati(db, str(s, "ARIZA_KODU"), b.ozel1);
            if (l > 0 && l != fiyat)
                s[K("ISCILIK_B_FIYATI")] = l;
        }
    }
    // A_T keeps only A or T; any other value becomes null.
    const QString at = str(s, "A_T");
    if (at != QLatin1String("A") && at != QLatin1String("T"))
        s[K("A_T")] = QVariant();
    // EXP 'R' stays only on warranty (G) lines.
    if (tur != QLatin1String("G") && str(s, "EXP") == QLatin1String("R"))
        s[K("EXP")] = QVariant();
    // An edit that leaves the time at zero falls back to the previous line's time.
    if (!onceki.isEmpty() && num(s, "SURE") == 0)
        s[K("SURE")] = onceki.value(K("SURE"));
    // DovizliFiyat runs before the total, so TOPLAM uses whatever unit price it leaves, and its
    // refusal refuses the line.
    if (!DovizliFiyat(db, ctx, b, s, K("ISCILIK_B_FIYATI")))
        return false;
    // TOPLAM is price times time times quantity, for example 90 × 1.5 × 2 = 270. Comment lines
    // always give 0.
    s[K("TOPLAM")] = num(s, "ISCILIK_B_FIYATI") * num(s, "SURE") * num(s, "QTY");
    return true;
}

void IscilikToplamdanSure(QVariantMap& s, double toplam)
{
    const double fiyat = num(s, "ISCILIK_B_FIYATI");
    // Applies only to codes starting with B that are not expert lines. A zero price returns before
    // the division.
    if (!str(s, "ARIZA_KODU").startsWith(QLatin1Char('B')) || str(s, "EXP") == QLatin1String("E") || fiyat == 0)
        return;
    // Time is the total divided by the price, rounded to one decimal. For example, 250 / 120 =
    // 2.083, times 10 gives 20.83, which rounds to 21 and becomes 2.1. TOPLAM is not recomputed
    // here.
    s[K("SURE")] = std::nearbyint(toplam / fiyat * 10.0) / 10.0;
}

void IscilikUstaAta(DispozBelgesi& b, int idx, const QString& kod, const QString& bolum)
{
    // A closed document, a bad index or a blank technician code changes nothing. A blank
    // department is stored as null.
    if (idx < 0 || idx >= b.iscilikler.size() || b.kapali() || kod.trimmed().isEmpty())
        return;
    b.iscilikler[idx][K("ONARAN_KISI")] = kod.trimmed();
    b.iscilikler[idx][K("BOLUM_KODU")] = bolum.trimmed().isEmpty() ? QVariant() : QVariant(bolum.trimmed());
}

namespace {
// Drops every pending device-reading assignment held for that labour line number.
void pdksBirak(DispozBelgesi& b, int sira)
{
    b.pdks.erase(std::remove_if(b.pdks.begin(), b.pdks.end(), [sira](const PdksSecimi& p) { return p.SIRANO == sira; }),
                 b.pdks.end());
}
} // namespace

// Clears the technician, actual time, department and helper, sets S to 'H', and drops the line's
// pending readings, so none of them is assigned at the next save.
void IscilikUstaSil(DispozBelgesi& b, int idx)
{
    if (idx < 0 || idx >= b.iscilikler.size() || b.kapali())
        return;
    QVariantMap& s = b.iscilikler[idx];
    for (const char* c : {"ONARAN_KISI", "FIILISURE", "BOLUM_KODU", "YARD_PER"})
        s[K(c)] = QVariant();
    s[K("S")] = K("H");
    pdksBirak(b, s.value(K("SIRANO")).toInt());
}

bool IscilikSil(DispozBelgesi& b, int idx, const std::function<bool()>& onay)
{
    if (idx < 0 || idx >= b.iscilikler.size() || b.kapali())
        return false;
    // A line with a warranty claim is refused before any confirmation is asked. A missing
    // confirmation function lets the delete go ahead.
    if (num(b.iscilikler.at(idx), "CLAIMNO") != 0)
        throw IslemReddi(QStringLiteral("Bu kalemin Garanti Talebi var!"), MsgIcon::Information);
    if (onay && !onay())
        return false;
    const int sira = b.iscilikler.at(idx).value(K("SIRANO")).toInt();
    // Parts linked to this line lose their labour code and link. The null test matters because a
    // null ISC_SIRANO reads as 0 and would otherwise match a line numbered 0.
    for (QVariantMap& p : b.parcalar)
        if (p.value(K("ISC_SIRANO")).toInt() == sira && !p.value(K("ISC_SIRANO")).isNull()) {
            p[K("ARIZA_KODU")] = QVariant();
            p[K("ISC_SIRANO")] = QVariant();
        }
    pdksBirak(b, sira);
    b.iscilikler.removeAt(idx);
    return true;
}

bool DispozParcaKontrol(const SessionContext& ctx, const DispozBelgesi& b, QVariantMap& s, bool iskontoDegisti)
{
    if (str(s, "GARANTI_TIPI") != QLatin1String("G") && str(s, "EXP") == QLatin1String("R"))
        s[K("EXP")] = QVariant();
    // The discount is limited only when it changed and is not null. The function always returns
    // true.
    if (iskontoDegisti && !s.value(K("ISK_ORAN")).isNull())
        s[K("ISK_ORAN")] = ParcaIskontoSiniri(num(s, "ISK_ORAN"), ctx, b.kampanyaVar, b.bildirim);
    return true;
}

void ParcayaIscilikAta(DispozBelgesi& b, const QList<int>& parcaIdx, int iscilikIdx)
{
    if (iscilikIdx < 0 || iscilikIdx >= b.iscilikler.size() || b.kapali())
        return;
    const auto& i = b.iscilikler.at(iscilikIdx);
    // Parts are linked by the labour line's SIRANO, which IscilikSil uses to unlink them.
    // Out-of-range part indexes are skipped.
    for (int p : parcaIdx)
        if (p >= 0 && p < b.parcalar.size()) {
            b.parcalar[p][K("ARIZA_KODU")] = i.value(K("ARIZA_KODU"));
            b.parcalar[p][K("ISC_SIRANO")] = i.value(K("SIRANO"));
        }
}

void ParcaIscilikAtamaSil(DispozBelgesi& b, int p)
{
    // Clears a single part's labour code and link. Bounds and the closed state are checked first.
    if (p < 0 || p >= b.parcalar.size() || b.kapali())
        return;
    b.parcalar[p][K("ARIZA_KODU")] = QVariant();
    b.parcalar[p][K("ISC_SIRANO")] = QVariant();
}

bool DispozFiyatGuncelle(const Db& db, DispozBelgesi& b)
{
    // The list prices are no typed price: a user without the price right
    // refreshes them too.
    if (b.kapali())
        return false;
    // One lookup per part. A part whose stock card is missing or has a null sale price keeps its
    // STOK_FIYATI. Only the list-price column changes, not the line price.
    for (auto& r : b.parcalar) {
        Query q(db, QStringLiteral("SELECT SAT_FYT_TL FROM STOK WHERE STOK_KOD_NO = :K"));
        q.bind(K("K"), r.value(K("STOK_KOD_NO"))).exec();
        if (q.next() && !q.isNull(K("SAT_FYT_TL")))
            r[K("STOK_FIYATI")] = q.num(K("SAT_FYT_TL"));
    }
    return true;
}

bool FiyatlariTLyeSabitle(DispozBelgesi& b, const Soru& sor)
{
    if (!(sor && sor(QStringLiteral("Fiyatları TL ye dönüştürmek istiyor musunuz?"))))
        return false;
    // After confirmation, the currency code, rate and currency price are cleared on every part
    // line, so the lira price stands alone. Labour lines are not changed.
    for (auto& r : b.parcalar)
        for (const char* c : {"DOVIZ_KODU", "TL_KURDEGER", "FYT_DOVIZ"})
            r[K(c)] = QVariant();
    return true;
}

// True when any warranty (G) part has no labour code yet. DispozKaydet asks before saving in that
// case.
bool IscilikAtamaYok(const DispozBelgesi& b)
{
    for (const auto& r : b.parcalar)
        if (str(r, "GARANTI_TIPI") == QLatin1String("G") && str(r, "ARIZA_KODU").isEmpty())
            return true;
    return false;
}

// A part with a delivered quantity below its stock quantity is pending. Null quantities read as 0.
bool BekleyenYPvar(const QList<QVariantMap>& parcalar)
{
    for (const auto& r : parcalar)
        if (num(r, "VERILEN_MIKTAR") < num(r, "STOK_MIKTAR"))
            return true;
    return false;
}

namespace {
// A missing work order counts as closed. With kilitle set, the dialect's row-lock suffix locks the
// head row for the rest of the transaction.
bool kapaliMi(const Db& db, const QString& no, bool kilitle = false)
{
    Query q(db, QStringLiteral("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :NO") +
                    (kilitle ? db.dialect().rowLockSuffix() : QString()));
    q.bind(K("NO"), no).exec();
    // Only KAPANDI 'E' counts as closed; any other value, including null, counts as open.
    return !q.next() || q.str(K("KAPANDI")) == QLatin1String("E");
}
} // namespace

bool DispozKaydet(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const DispozKaydetSorulari& sorular,
                  const KayitAdimi& adim)
{
    // These checks run before the transaction. Declining the unassigned-warranty question returns
    // false without saving. The pending-parts notice only informs.
    if (!b.yuklu() || kapaliMi(db, b.no()))
        throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
    IsEmriMiktarKontrol(b);
    if (BekleyenYPvar(b.parcalar))
        Bildir(sorular.bekleyenParca, MsgIcon::Information, QStringLiteral("Bu İşemrine ait Bekleyen Parçalar var."));
    if (IscilikAtamaYok(b)
        && !(sorular.atamasizGaranti
             && sorular.atamasizGaranti(
                 QStringLiteral("İşçilik Ataması Yapılmamış Garantili Ürünler Var.Yine de Kayıt Saklansın mı?"))))
        return false;
    // The save works on a copy, so a failed or retried attempt leaves b as the user left it.
    DispozBelgesi kopya = b;
    try {
        // A save the engine rolled back because it and another workstation's
        // waited for each other runs again from the copy, without a word.
        RetryOnConflict(db, [&] {
            // Each attempt starts again from b, because the previous attempt may have already
            // renumbered the copy's lines and readings.
            kopya = b;
            Transaction tx(db);
            // The head first (an invoice may have closed the work order since
            // it was loaded): two saves of one work order wait for each other.
            if (kapaliMi(db, b.no(), true))
                throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
            // What other workstations saved meanwhile is taken over; a labour
            // line of this copy that moved takes its device readings along.
            const SatirTazeleme t = IsEmriSatirlariniTazele(db, kopya, true);
            // A reading whose labour line was not renumbered keeps its number.
            for (PdksSecimi& p : kopya.pdks)
                p.SIRANO = t.yeniIscilikNumaralari.value(p.SIRANO, p.SIRANO);
            IsEmriYazimi w;
            w.basliklar = kopya.baslikDegisiklikleri;
            // Marks the head as having a disposition, together with any pending header changes
            // such as a quote number.
            w.basliklar.insert(K("DISPOZ_YAP"), K("E"));
            w.adim = adim;
            IsEmriSatirlariYaz(db, ctx, kopya, w);
            const QVariantMap ie{{K("IENO"), kopya.no()}, {K("IENOS"), kopya.no()}};
            // Queued ahead of the new assignments below. It frees the work order's labour readings
            // whose line no longer has a technician, clearing their code, sold time and line link.
            db.execLater(QStringLiteral("UPDATE PEROKUM SET ARIZA_KODU = NULL, IS_TIP = 'I', SATILAN_SURE = 0, "
                                   "IE_SIRANO = NULL WHERE IENO = :IENO AND TIPKOD = 'I' AND IE_SIRANO NOT IN "
                                   "(SELECT SIRANO FROM ISCILIK WHERE ISEMRI_NO = :IENOS AND ONARAN_KISI IS NOT NULL "
                                   "AND ONARAN_KISI <> '')"),
                    ie);
            for (const PdksSecimi& p : kopya.pdks)
                db.execLater(QStringLiteral("UPDATE PEROKUM SET ARIZA_KODU = :A, IE_SIRANO = :S, IS_TIP = :T, "
                                       "SATILAN_SURE = :SS WHERE IENO = :IENO AND SIRANO = :B AND PER_KOD = :P"),
                        {{K("A"), p.ARIZA_KODU}, {K("S"), p.SIRANO}, {K("T"), p.IS_TIP}, {K("SS"), p.SURE},
                         {K("IENO"), p.ISEMERINO}, {K("B"), p.DOSYASIRANO}, {K("P"), p.PER_KOD}});
            // Reports the reading step to the caller's progress callback, if there is one.
            if (adim)
                adim("pdks");
            tx.commit();
        });
    } catch (const IslemReddi& r) {
        // Rolled back: every failed save is told as an error.
        throw IslemReddi(r.text());
    } catch (const std::exception& e) {
        // Any other failure, including one that the retries did not clear, becomes a refusal
        // carrying the save-error text.
        throw IslemReddi(KayitHataMetni(e));
    }
    // After a successful save, the pending readings are done and the loaded snapshots equal the
    // saved lines. b takes the copy, which also holds the lines that other workstations saved.
    kopya.pdks.clear();
    kopya.parcalarYuklenen = kopya.parcalar;
    kopya.isciliklerYuklenen = kopya.iscilikler;
    b = kopya;
    return true;
}

void DispozNotlariYaz(const Db& db, DispozBelgesi& b, const QVariantMap& notlar)
{
    if (!b.yuklu())
        throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
    // A note counts as changed only when it differs from the trimmed stored text. For example,
    // stored "x " and new "x" is no change, and nothing is written.
    QVariantMap degisen;
    for (auto it = notlar.cbegin(); it != notlar.cend(); ++it)
        if (b.isemri.value(it.key()).toString().trimmed() != it.value().toString())
            degisen.insert(it.key(), it.value());
    if (degisen.isEmpty())
        return;
    QStringList sets;
    QVariantMap binds;
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it) {
        sets << QStringLiteral("%1 = :%1").arg(it.key());
        binds.insert(it.key(), Query::toDbValue(it.value(), db.backend()));
    }
    binds.insert(K("K_NO"), b.no());
    {
        Transaction tx(db);
        if (kapaliMi(db, b.no(), true))
            throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
        // Writes immediately in its own locked transaction rather than waiting for DispozKaydet.
        // Zero rows updated is refused.
        if (db.exec(QStringLiteral("UPDATE ISEMRI SET %1 WHERE IS_EMRI_NO = :K_NO").arg(sets.join(QStringLiteral(", "))),
                    binds)
            == 0)
            throw IslemReddi(QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
        tx.commit();
    }
    // The document takes the new values, and the keys leave the pending header changes, so the
    // next save does not write them again.
    for (auto it = degisen.cbegin(); it != degisen.cend(); ++it) {
        b.isemri.insert(it.key(), it.value());
        b.baslikDegisiklikleri.remove(it.key());
    }
}

bool IsEmriKapaliMi(const Db& db, const QString& isEmriNo)
{
    return kapaliMi(db, isEmriNo);
}

bool IsEmriKapat(const Db& db, const SessionContext& ctx, const QString& no, const Soru& sor)
{
    // A user whose open/close right is 'H' is refused. An empty number, or a work order that is
    // missing or already closed, returns false without asking.
    if (ctx.AktifKullanici.ie_ackapat == QLatin1String("H"))
        throw IslemReddi(NoRightText(), MsgIcon::Information);
    if (no.isEmpty() || kapaliMi(db, no))
        return false;
    if (!(sor && sor(QStringLiteral("İş Emrini Kapatmak İstedeğinizden Emin misiniz?"))))
        return false;
    // The same company test decides both the outside-log check and the vehicle status log written
    // inside the close transaction.
    const bool ozel = OzelFirmaMi(ctx);
    // The configured company's parts movements wait in its outside log until
    // its own program takes them (state 3); the table is that program's.
    if (ozel && db.dialect().tableExists(db, K("LOG_ISEAYRIN_BMC"))) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM LOG_ISEAYRIN_BMC WHERE ISLEM_TIP = 'T' AND ISEMRI_NO = :IENO "
                                   "AND COALESCE(TX_STATU, 0) <> 3"));
        q.bind(K("IENO"), no).exec();
        if (q.next() && q.value(0).toLongLong() > 0)
            throw LogdaIslenmemisKayit(QStringLiteral("İş Emri Log ta işlenmemiş kayıtlar mevcut. İş emri kapatılamaz!"));
    }
    // Server time is used. The date is stored at midnight, and the time is stored on 30.12.1899,
    // the day-zero date for time-only values.
    const QDateTime an = SunucuTarihSaat(db);
    const QTime t = an.time();
    try {
        Transaction tx(db);
        // The repair-document reset and the close are in one transaction, so either both happen or
        // neither does.
        db.exec(QStringLiteral("UPDATE ISEMRI SET ONARIM_BELGE = 0 WHERE IS_EMRI_NO = :NO"), {{K("NO"), no}});
        db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = :Durum, TAHMINI_TES_TRH = :TTT, TAH_TES_SAAT = :TTS "
                               "WHERE IS_EMRI_NO = :NO"),
                {{K("Durum"), K("E")},
                 {K("TTT"), Query::toDbValue(QDateTime(an.date(), QTime(0, 0)), db.backend())},
                 {K("TTS"), Query::toDbValue(QDateTime(QDate(1899, 12, 30), QTime(t.hour(), t.minute(), t.second())),
                                             db.backend())},
                 {K("NO"), no}});
        // The chassis and kilometre reading are read inside the transaction for the vehicle status
        // log.
        if (ozel) {
            Query ie(db, QStringLiteral("SELECT SASI_NO, KM FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
            ie.bind(K("NO"), no).exec();
            ie.next();
            AracStatuLogYaz(db, {K("K"), no, K("K"), QDateTime(an.date(), QTime(t.hour(), t.minute(), t.second())),
                                 ie.str(K("SASI_NO")).trimmed(), QString(), ie.num(K("KM"))});
        }
        tx.commit();
    } catch (const std::exception& e) {
        throw IslemReddi(KayitHataMetni(e));
    }
    return true;
}

bool IsEmriTekrarAc(const Db& db, const SessionContext& ctx, const QString& no, const Soru& sor, bool* sayfadaAcilacak)
{
    if (ctx.AktifKullanici.ie_ackapat == QLatin1String("H"))
        throw IslemReddi(NoRightText(), MsgIcon::Information);
    Query q(db, QStringLiteral("SELECT FYILI, KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
    q.bind(K("NO"), no).exec();
    // Only a closed work order can be reopened; a missing or open one returns false.
    if (!q.next() || q.str(K("KAPANDI")) != QLatin1String("E"))
        return false;
    const int fyili = int(q.integer(K("FYILI")));
    // The query is released before the further queries below.
    q.finish();
    // Only work orders of the current working year can be reopened.
    if (fyili != ctx.CalismaYiliNo)
        throw IslemReddi(QStringLiteral("Geçmiş Yılın İş Emrini Açamazsınız!"));
    // Any invoice row in SERFAT for the work order refuses the reopen with a warning. Without that
    // table the check is skipped.
    if (db.dialect().tableExists(db, K("SERFAT"))) {
        Query f(db, QStringLiteral("SELECT COUNT(*) FROM SERFAT WHERE IS_EMRI_NO = :NO"));
        f.bind(K("NO"), no).exec();
        if (f.next() && f.value(0).toInt() > 0)
            throw IslemReddi(QStringLiteral("Bu İşemrine Fatura Kesilmiş.Lütfen Fatura Değerlerini Değiştirmeden "
                                            "Düzeltme Yapınız. !"),
                             MsgIcon::Warning);
    }
    if (!(sor && sor(QStringLiteral("İş Emrini Tekrar Açmak İstediğinizden Emin misiniz?"))))
        return false;
    // The configured company reopens through its web application, with the reason logged.
    if (OzelFirmaMi(ctx)) {
        if (AskAndLogMessage(ctx, QStringLiteral("Lütfen iş emri açma nedenini giriniz!"), K("I"), no, 0, K("A"))) {
            OpenDefinedWebPage(db, QStringLiteral("isemri_ac"), no);
            if (sayfadaAcilacak)
                *sayfadaAcilacak = true;
        }
        // Returns false even after opening the page, because nothing was changed here.
        // sayfadaAcilacak tells the caller that the web page will do the reopening.
        return false;
    }
    // Only the state changes: the closing moment stays as the record of the last close.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'H' WHERE IS_EMRI_NO = :NO AND KAPANDI = 'E'"),
            {{K("NO"), no}});
    return true;
}

// Turns a technician's device readings for this work order into pending assignments for one labour
// line. Readings come in SIRANO order and can be limited to the selected reading numbers.
// DispozKaydet writes them.
PdksSonuc CihazdanGelenSec(const Db& db, DispozBelgesi& b, int idx, const QString& perKod, const QList<int>& secilen)
{
    PdksSonuc out;
    if (idx < 0 || idx >= b.iscilikler.size() || perKod.isEmpty())
        return out;
    QVariantMap& s = b.iscilikler[idx];
    Query q(db, QStringLiteral("SELECT SIRANO, FIILISURE FROM PEROKUM WHERE IENO = :IENO AND PER_KOD = :P "
                               "AND TIPKOD = 'I' ORDER BY SIRANO"));
    q.bind(K("IENO"), b.no()).bind(K("P"), perKod).exec();
    // Sold time is quantity times time. It goes only on the first reading taken and 0 on the rest,
    // so it is counted once. For example, readings of 0.5 and 1.0 with QTY 1 and SURE 2 give 2 and
    // 0, and the actual time is 1.5.
    const double satilan = num(s, "QTY") * num(s, "SURE");
    const QString tur = str(s, "GARANTI_TIPI");
    // The reading type is P for a P-type work order, GA for a warranty line, and M otherwise.
    const QString isTip = str(b.isemri, "IE_TIP") == QLatin1String("P") ? K("P")
                          : tur == QLatin1String("G")                   ? K("GA")
                                                                         : K("M");
    bool ilk = true;
    while (q.next()) {
        const int sira = int(q.integer(K("SIRANO")));
        if (!secilen.isEmpty() && !secilen.contains(sira))
            continue;
        PdksSecimi p;
        p.ISEMERINO = b.no();
        p.SIRANO = s.value(K("SIRANO")).toInt();
        p.ARIZA_KODU = str(s, "ARIZA_KODU");
        p.SURE = ilk ? satilan : 0;
        p.FIILISURE = q.num(K("FIILISURE"));
        p.IS_TIP = isTip;
        p.PER_KOD = perKod;
        p.DOSYASIRANO = sira;
        b.pdks << p;
        out.zaman += p.FIILISURE;
        ilk = false;
    }
    out.per_kod = perKod;
    // When the readings add up to no time, the line is left unchanged. Otherwise the technician is
    // set only where none is recorded yet.
    if (out.zaman > 0) {
        s[K("FIILISURE")] = out.zaman;
        if (str(s, "ONARAN_KISI").isEmpty())
            s[K("ONARAN_KISI")] = perKod;
    }
    return out;
}

} // namespace tornaly::workshop
