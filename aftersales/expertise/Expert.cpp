/*
 * Reads, checks, edits and saves an insurance-damage expert file tied to one work order: a header
 * row in EXPER plus estimate lines (parts in EXPERPAR, labour in EXPERISC), photos, insurer calls
 * and payments. The editing calls (ExpertParcaEkle, ExpertIscilikEkle, the price refreshes and the
 * quote import) change only the in-memory ExpertDosya, set tahminDegisti and recompute the header
 * totals. ExpertKaydet validates the file, recomputes each line, then inside one transaction takes
 * the work order's row lock, checks the record version, refuses a duplicate new file or an
 * invoiced estimate, and queues the writes to go with the commit. ExpertSil takes the same lock,
 * so saves, deletes and invoicing of one work order run one after another.
 */
#include "aftersales/expertise/Expert.h"
#include "aftersales/SatirOkuma.h"
#include "money/Money.h"
#include "guard/MiktarKontrol.h"
#include "util/Utf8.h"

#include "company/Kilit.h"
#include "db/BatchInsert.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"

#include <QHash>
#include <QImage>
#include <cmath>

namespace tornaly::aftersales {

namespace {

// The length of a part's or a labour's name on the file's rows.
constexpr int kSatirAdiUzunlugu = 40;


using text::S;

// A currency code counts as foreign only when it is non-empty after trimming and differs from the
// session's local currency, so an empty code always means a local price.
bool yabanciDoviz(const SessionContext& ctx, const QString& kod)
{
    const QString k = kod.trimmed();
    return !k.isEmpty() && k != ctx.YerelPara.trimmed();
}

// Caps a discount rate at the user's limit and returns the warning to show; an empty result means
// no cap was applied.
QString siniriUygula(double limit, double& oran, const char* tur)
{
    // A limit of zero or below means the user has no cap, so any rate passes.
    if (limit <= 0 || oran <= limit)
        return {};
    // Example: limit 10 and rate 15 set the rate to 10 and return the message; rate 8 with the
    // same limit returns empty and leaves the rate alone.
    oran = limit;
    return S("Yetkiniz dahilinde uygulayabileceğiniz Max. ") + S(tur) + S(" İskontosu %") +
           FormatMoney(limit, S("0.##")) + S(" olarak belirlenmiştir.");
}

// The foreign price's local value: a missing rate (0 or the placeholder 1)
// takes the damage date's.
void dovizKurali(const SessionContext& ctx, const Db& db, const QDate& hasarTrh, double& brFiyat, double& fytDoviz,
                 QString& dovizKodu, double& kur)
{
    // For a foreign line the local price is derived from the foreign one, so any local price
    // already on the line is overwritten.
    if (yabanciDoviz(ctx, dovizKodu)) {
        // A rate of 0 or 1 is treated as missing; the lookup uses the damage date, or today when
        // the file has none.
        if (kur == 0 || kur == 1)
            kur = GetCurrencyRate(db, dovizKodu.trimmed(), false, hasarTrh.isValid() ? hasarTrh : QDate::currentDate());
        // Example: a foreign price of 20 at a rate of 30 gives a local unit price of 600.
        brFiyat = fytDoviz * kur;
        return;
    }
    // A local line keeps no foreign price, code or rate, so a later call cannot convert it back by
    // mistake.
    fytDoviz = 0;
    dovizKodu.clear();
    kur = 0;
}

// An invalid date or time is bound as SQL null rather than as an invalid value.
QVariant tarihOrNull(const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(); }

// Maps an empty string to null and passes every other value through unchanged, including
// non-string types.
QVariant kolonDegeri(const QVariant& v)
{
    // An empty text is kept as null so that "no value" reads the same on both backends.
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        return {};
    return v;
}

// Checks the whole file before anything is written; the first rule broken throws IslemReddi, so
// only one message is shown per save.
void kontrolEt(const ExpertDosya& d)
{
    // A file without a work order number has no key, so it is refused before any other check.
    if (d.isEmriNo().isEmpty())
        throw IslemReddi(kIsEmriSecilmeli, MsgIcon::Warning);
    const QString sase = d.deger("SASE_NO").toString();
    const QString plaka = d.deger("PLAKA_NO").toString();
    // Chassis and plate are optional, but when given they must pass IsUpperAlnumCode.
    if (!sase.isEmpty() && !IsUpperAlnumCode(sase))
        throw IslemReddi(kSaseHatali, MsgIcon::Warning);
    if (!plaka.isEmpty() && !IsUpperAlnumCode(plaka))
        throw IslemReddi(kPlakaHatali, MsgIcon::Warning);
    // MiktarKontrol is given each part's quantity with its row number and part number, so a
    // refusal can name the line.
    for (const ExpertParca& p : d.parcalar)
        MiktarKontrol(p.ADET, p.SIRANO, p.PARCA_NO);
    // The spare-part percentage may be null; otherwise it must lie between 0 and 99 inclusive, and
    // a value that compares false to both bounds, such as NaN, is refused too.
    if (const QVariant y = d.deger("YED_PAR_KYUZDE"); !y.isNull() && !(y.toDouble() >= 0 && y.toDouble() <= 99))
        throw IslemReddi(kYuzdeAraligi, MsgIcon::Warning);
    // Every insurer call must name the person called; the refusal message carries the call's row
    // number.
    for (const ExpertArama& a : d.aramalar)
        if (a.ARANAN_KISI.trimmed().isEmpty())
            throw IslemReddi(kArananKisiYok.arg(a.SIRANO), MsgIcon::Warning);
    // A payment marked as received ("1") needs the date it was received.
    for (const ExpertOdeme& o : d.odemeler)
        if (o.ODEME_ALINDI == QLatin1String("1") && !o.ODEME_ALINMA_TARIHI.isValid())
            throw IslemReddi(kOdemeTarihi);
    // A non-empty photo must decode as an image; an empty one passes and is stored as a typed null
    // by digerCocuklariYaz.
    for (const ExpertResim& r : d.resimler)
        if (!r.FOTO.isEmpty() && QImage::fromData(r.FOTO).isNull())
            throw IslemReddi(kResimDegil);
}

// Queues the header write: an INSERT for a new file, otherwise an UPDATE keyed by the work order
// number.
void basYaz(const Db& db, const ExpertDosya& d)
{
    QVariantMap b;
    // Every column of ExpertKolonlari is bound, with missing or empty-text values bound as null,
    // so the UPDATE also clears columns the map lacks.
    for (const QString& k : ExpertKolonlari())
        b.insert(k, kolonDegeri(d.bas.value(k)));
    // Both statements are built once and reused; they depend only on the fixed column list.
    static const QString ekle = InsertSql(QStringLiteral("EXPER"), ExpertKolonlari());
    // mid(1) drops IS_EMRI_NO, which ExpertKolonlari keeps first, so the key is used in the WHERE
    // clause and never assigned.
    static const QString guncelle = QStringLiteral("UPDATE EXPER SET ") + AssignSql(ExpertKolonlari().mid(1)) +
                                    QStringLiteral(" WHERE IS_EMRI_NO = :IS_EMRI_NO");
    // execLater only queues the statement; it reaches the database together with the others at the
    // commit.
    db.execLater(d.yeni ? ekle : guncelle, b);
}

// The work order's row lock every write of its file takes first.
void kilitle(const Db& db, const QString& ie)
{
    // The selected KAPANDI value is never read; the statement exists only for the row lock that
    // the dialect's suffix adds.
    Query kilit(db, QStringLiteral("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :IE") + db.dialect().rowLockSuffix());
    kilit.bind(QStringLiteral("IE"), ie).exec();
    // Closes the cursor at once so the same connection can run the next statements while the lock
    // is still held.
    kilit.finish();
}

// Queues a delete of every row a child table holds for the work order; the caller re-inserts the
// rows it keeps.
void cocuklariSil(const Db& db, const QString& tablo, const QString& ie)
{
    db.execLater(QStringLiteral("DELETE FROM ") + tablo + QStringLiteral(" WHERE IS_EMRI_NO = :IE"), {{QStringLiteral("IE"), ie}});
}

// Replaces the estimate: both line tables are emptied and refilled from the file, so a line
// removed in memory disappears from the database.
void tahminiYaz(const Db& db, const ExpertDosya& d)
{
    const QString ie = d.isEmriNo();
    // The deletes are queued before the inserts, so the new rows never meet the old ones.
    cocuklariSil(db, QStringLiteral("EXPERISC"), ie);
    cocuklariSil(db, QStringLiteral("EXPERPAR"), ie);
    {
        // The inner block lets the labour batch be flushed and ended before the parts batch starts
        // on the same connection.
        BatchInsert ins(db, QStringLiteral("EXPERISC"),
                        {QStringLiteral("IS_EMRI_NO"), QStringLiteral("ISCILIK_KOD"), QStringLiteral("ISCILIK_AD"),
                         QStringLiteral("SURE"), QStringLiteral("BRFIYAT"), QStringLiteral("KDV"), QStringLiteral("ISK_ORAN"),
                         QStringLiteral("TOPLAM"), QStringLiteral("FYT_DOVIZ"), QStringLiteral("DOVIZ_KODU"),
                         QStringLiteral("TL_KURDEGER")});
        for (const ExpertIscilik& r : d.iscilikler) {
            // Names are cut to the column width of 40 characters; ExpertKaydet applies the same
            // cut to the file it hands back.
            ins.value(ie).value(r.ISCILIK_KOD).value(r.ISCILIK_AD.left(kSatirAdiUzunlugu)).value(r.SURE).value(r.BRFIYAT).value(r.KDV);
            ins.value(r.ISK_ORAN).value(r.TOPLAM).value(r.FYT_DOVIZ).value(kolonDegeri(r.DOVIZ_KODU)).value(r.TL_KURDEGER);
            ins.endRow();
        }
        // Sends any rows still buffered; without it the last labour rows would not be written.
        ins.flush();
    }
    // Parts keep their SIRANO row number, whereas labour rows are identified only by their code.
    BatchInsert ins(db, QStringLiteral("EXPERPAR"),
                    {QStringLiteral("IS_EMRI_NO"), QStringLiteral("SIRANO"), QStringLiteral("PARCA_NO"), QStringLiteral("YP_AD"),
                     QStringLiteral("ADET"), QStringLiteral("BRFIYAT"), QStringLiteral("KDV"), QStringLiteral("ISK_ORAN"),
                     QStringLiteral("TOPLAM"), QStringLiteral("FYT_DOVIZ"), QStringLiteral("DOVIZ_KODU"),
                     QStringLiteral("TL_KURDEGER"), QStringLiteral("TEMIN")});
    for (const ExpertParca& p : d.parcalar) {
        ins.value(ie).value(p.SIRANO).value(p.PARCA_NO).value(p.YP_AD.left(kSatirAdiUzunlugu)).value(p.ADET).value(p.BRFIYAT);
        ins.value(p.KDV).value(p.ISK_ORAN).value(p.TOPLAM).value(p.FYT_DOVIZ).value(kolonDegeri(p.DOVIZ_KODU));
        ins.value(p.TL_KURDEGER).value(p.TEMIN);
        ins.endRow();
    }
    ins.flush();
}

// Photos, insurer calls and payments are deleted and rewritten on every save, whether or not the
// estimate changed.
void digerCocuklariYaz(const Db& db, const ExpertDosya& d)
{
    const QString ie = d.isEmriNo();
    // Queued before the inserts below, so re-written rows with the same numbers do not clash with
    // the old ones.
    cocuklariSil(db, QStringLiteral("EXPERTRESIMLER"), ie);
    cocuklariSil(db, QStringLiteral("SIGORTAARAMALARD"), ie);
    cocuklariSil(db, QStringLiteral("SIGORTAALODEMELERD"), ie);
    // An empty photo is bound as a null of byte-array type so the binary column receives a typed
    // null.
    for (const ExpertResim& r : d.resimler)
        db.execLater(QStringLiteral("INSERT INTO EXPERTRESIMLER (IS_EMRI_NO, SIRANO, TIP, FOTO, CSELECT) VALUES (:IE, :S, :T, :F, :C)"),
                {{QStringLiteral("IE"), ie}, {QStringLiteral("S"), r.SIRANO}, {QStringLiteral("T"), r.TIP},
                 {QStringLiteral("F"), r.FOTO.isEmpty() ? QVariant(QMetaType(QMetaType::QByteArray)) : QVariant(r.FOTO)},
                 {QStringLiteral("C"), r.CSELECT}});
    // A call without a status is stored as "0"; dates and an empty note are bound as null.
    for (const ExpertArama& a : d.aramalar)
        db.execLater(QStringLiteral("INSERT INTO SIGORTAARAMALARD (IS_EMRI_NO, SIRANO, STATU, ARANAN_KISI, TARIH, SAAT, ACIKLAMA) "
                               "VALUES (:IE, :S, :ST, :K, :T, :SA, :A)"),
                {{QStringLiteral("IE"), ie}, {QStringLiteral("S"), a.SIRANO},
                 {QStringLiteral("ST"), a.STATU.isEmpty() ? QStringLiteral("0") : a.STATU},
                 {QStringLiteral("K"), a.ARANAN_KISI}, {QStringLiteral("T"), tarihOrNull(a.TARIH)},
                 {QStringLiteral("SA"), tarihOrNull(a.SAAT)}, {QStringLiteral("A"), kolonDegeri(a.ACIKLAMA)}});
    // ODEME_ALINDI is stored as the file holds it, and each date goes through tarihOrNull.
    for (const ExpertOdeme& o : d.odemeler)
        db.execLater(QStringLiteral("INSERT INTO SIGORTAALODEMELERD (IS_EMRI_NO, SIRANO, TUTAR_DOVIZ, ACIKLAMA, TARIH, SAAT, "
                               "ODEME_TARIHI, ODEME_ALINDI, ODEME_ALINMA_TARIHI) VALUES (:IE, :S, :TU, :A, :T, :SA, :OT, :AL, :AT)"),
                {{QStringLiteral("IE"), ie}, {QStringLiteral("S"), o.SIRANO}, {QStringLiteral("TU"), o.TUTAR_DOVIZ},
                 {QStringLiteral("A"), kolonDegeri(o.ACIKLAMA)}, {QStringLiteral("T"), tarihOrNull(o.TARIH)},
                 {QStringLiteral("SA"), tarihOrNull(o.SAAT)}, {QStringLiteral("OT"), tarihOrNull(o.ODEME_TARIHI)},
                 {QStringLiteral("AL"), o.ODEME_ALINDI}, {QStringLiteral("AT"), tarihOrNull(o.ODEME_ALINMA_TARIHI)}});
}

// The factor of the first row at or above `deger`; the last row when none is.
double carpan(const Db& db, const QString& tablo, const QString& kolon, int deger)
{
    // Looks up a factor table ordered by its threshold column. Example: with AY thresholds 12, 24
    // and 36, a value of 20 takes the row for 24 and a value of 12 takes the row for 12.
    Query q(db, QStringLiteral("SELECT CARPAN FROM ") + tablo + QStringLiteral(" WHERE ") + kolon +
                    QStringLiteral(" >= :D ORDER BY ") + kolon);
    q.bind(QStringLiteral("D"), deger).exec();
    if (q.next())
        return q.num(QStringLiteral("CARPAN"));
    // Above the highest threshold, for example 40 in the table above, the row for 36 is used.
    Query s(db, QStringLiteral("SELECT CARPAN FROM ") + tablo + QStringLiteral(" ORDER BY ") + kolon + QStringLiteral(" DESC"));
    s.exec();
    // An empty table yields a factor of 0, which makes the second-hand value 0.
    return s.next() ? s.num(QStringLiteral("CARPAN")) : 0;
}

// The damage date with its time dropped; it picks the exchange-rate day for new lines.
QDate hasarGunu(const ExpertDosya& d) { return Query::toDate(d.deger("HASAR_TRH")); }

// A new line's price and VAT from its card; in a foreign currency also the
// foreign price and the damage day's rate.
template <class Satir>
void kartFiyati(const SessionContext& ctx, const Db& db, const ExpertDosya& d, const Query& q, const char* tlKolonu,
                const char* kurKolonu, const char* dovizKolonu, Satir& r)
{
    // The local price and VAT are always taken from the card, even for a foreign line.
    r.BRFIYAT = q.num(QString::fromLatin1(tlKolonu));
    r.KDV = q.num(QStringLiteral("KDV"));
    const QString kur = q.str(QString::fromLatin1(kurKolonu));
    // For a foreign card the line also gets the foreign price, the trimmed code and the damage
    // day's rate. The later ExpertParcaHesapla then replaces the local price with the foreign
    // price times that rate, unless the rate is 0 or 1.
    if (yabanciDoviz(ctx, kur)) {
        r.FYT_DOVIZ = q.num(QString::fromLatin1(dovizKolonu));
        r.DOVIZ_KODU = kur.trimmed();
        r.TL_KURDEGER = GetCurrencyRate(db, r.DOVIZ_KODU, false, hasarGunu(d));
    }
}

// A quick check made before in-memory edits, outside any lock; ExpertKaydet repeats it under the
// lock before writing the estimate.
void faturaKilidi(const Db& db, const ExpertDosya& d)
{
    if (ExpertFaturaVar(db, d.isEmriNo()))
        throw IslemReddi(kFaturaKesilmis, MsgIcon::Information);
}

} // namespace

// The header columns in the order both the SELECT and the INSERT use. IS_EMRI_NO must stay first
// because the UPDATE skips the first entry, and KAYIT_SURUM carries the record version.
const QStringList& ExpertKolonlari()
{
    // Built once, on first use, from the Latin-1 names.
    static const QStringList k = [] {
        const char* const adlar[] = {
            "IS_EMRI_NO", "SERVIS_KODU", "HASAR_TRH", "SASE_NO", "PLAKA_NO", "MOTOR_NO", "KM", "GARANTI_BAS",
            "SATIS_FYT", "DEVIR_MASRAFI", "IKI_EL_DEGERI", "YED_PAR_KYUZDE", "T_ISCILIK_TUT", "T_YP_TUT",
            "T_HASAR_KDVLI", "HASAR_TUT", "PAR_ISK_TUT", "ISC_ISK_TUT", "SIGORTA_ADI", "SIGORTA_TEL", "SIGORTA_FAX",
            "SIG_POLICE_NO", "SIG_ACENTA_KOD", "SIG_BAS_TRH", "SIG_BIT_TRH", "SIG_DOSYA_NO", "SIGORTA_TIP",
            "ODEME_TIP", "EXP_AD_SOYAD", "EXP_TEL", "EXP_FAX", "REVIZI_EXP_ADI", "EHLIYET_NO", "KAZA_SEKLI",
            "UC_SAH_SIG_ADI", "UC_SAH_ACENTA_KOD", "UC_SAH_POLICE_NO", "UC_SAH_PLAKA", "UC_SAH_EHLIYET",
            "UC_SAH_SASE_NO", "UC_SAH_MOTOR_NO", "IBRA_TRH", "MAHKEME_MV_TRH", "ODEME_BANKA1", "ODEME_BANKA2",
            "HESAP_NO", "SIG_ALNCK_TUT", "SIG_AL_TUT", "KALAN_HASAR_TUT", "KAL_MASRAF_NEREDEN", "GRKITAPNO",
            "KAMPANYA", "KAZARAP", "ALKOLRAP", "EHLIYET", "RUHSAT", "POLICE", "RESIM", "DIGER", "NOTLAR", "NOTLAR2",
            "NOTLAR3", "NOTLAR4", "STATU", "KAYIT_SURUM"};
        QStringList l;
        for (const char* a : adlar)
            l << QString::fromLatin1(a);
        return l;
    }();
    return k;
}

// Sums the estimate from the lines as given; it neither reads nor writes the database.
ExpertToplam ExpertTutarHesapla(const QList<ExpertParca>& parcalar, const QList<ExpertIscilik>& iscilikler)
{
    ExpertToplam t;
    for (const ExpertParca& p : parcalar) {
        // Example: 2 parts at 100 with a 10% discount give a gross of 200, a parts total of 180
        // and a discount of 20.
        const double brut = p.BRFIYAT * p.ADET;
        t.parca += brut - brut * p.ISK_ORAN / 100;
        t.parcaIskonto += brut * p.ISK_ORAN / 100;
        // VAT is taken from each line's stored TOPLAM, so TOPLAM must be current. With 18% on a
        // TOPLAM of 180 the VAT is 32.4.
        t.kdv += p.KDV * p.TOPLAM / 100;
    }
    for (const ExpertIscilik& r : iscilikler) {
        const double brut = r.SURE * r.BRFIYAT;
        t.iscilik += brut - brut * r.ISK_ORAN / 100;
        t.iscilikIskonto += brut * r.ISK_ORAN / 100;
        t.kdv += r.KDV * r.TOPLAM / 100;
    }
    return t;
}

// Writes the totals into the header so the header saved always matches the lines in memory.
void ExpertToplamlariYaz(ExpertDosya& d)
{
    const ExpertToplam t = ExpertTutarHesapla(d.parcalar, d.iscilikler);
    d.bas[QStringLiteral("PAR_ISK_TUT")] = t.parcaIskonto;
    d.bas[QStringLiteral("ISC_ISK_TUT")] = t.iscilikIskonto;
    d.bas[QStringLiteral("T_YP_TUT")] = t.parca;
    d.bas[QStringLiteral("T_ISCILIK_TUT")] = t.iscilik;
    d.bas[QStringLiteral("T_HASAR_KDVLI")] = t.kdv;
    // The damage total is whatever ExpertToplam::hasar derives from the sums above.
    d.bas[QStringLiteral("HASAR_TUT")] = t.hasar();
}

// Applies the active user's parts-discount cap to the rate in place and returns the warning text,
// if any.
QString ParcaIskontoSiniri(const SessionContext& ctx, double& oran)
{
    return siniriUygula(ctx.AktifKullanici.max_isk_prc, oran, "Parça");
}

QString IscilikIskontoSiniri(const SessionContext& ctx, double& oran)
{
    return siniriUygula(ctx.AktifKullanici.max_isk_isc, oran, "İşçilik/Masraf");
}

// Recomputes a part line in place: an optional discount cap, then the currency rule, then the line
// total. Returns the cap warning or an empty string.
QString ExpertParcaHesapla(const SessionContext& ctx, const Db& db, const QDate& hasarTrh, ExpertParca& p,
                           bool iskontoDegisti)
{
    // The cap is checked only when the caller says the discount changed, so a rate that is already
    // stored survives a user with a lower limit.
    const QString sinir = iskontoDegisti ? ParcaIskontoSiniri(ctx, p.ISK_ORAN) : QString();
    // Runs before the total so that a foreign line's local price is current when the total is
    // computed.
    dovizKurali(ctx, db, hasarTrh, p.BRFIYAT, p.FYT_DOVIZ, p.DOVIZ_KODU, p.TL_KURDEGER);
    // Example: a price of 50, 3 pieces and a 10% discount give 150 - 15 = 135.
    p.TOPLAM = p.BRFIYAT * p.ADET - p.BRFIYAT * p.ADET * p.ISK_ORAN * 0.01;
    return sinir;
}

// The labour counterpart of ExpertParcaHesapla, with the time (SURE) in place of the quantity and
// the labour cap in place of the parts cap.
QString ExpertIscilikHesapla(const SessionContext& ctx, const Db& db, const QDate& hasarTrh, ExpertIscilik& r,
                             bool iskontoDegisti)
{
    const QString sinir = iskontoDegisti ? IscilikIskontoSiniri(ctx, r.ISK_ORAN) : QString();
    dovizKurali(ctx, db, hasarTrh, r.BRFIYAT, r.FYT_DOVIZ, r.DOVIZ_KODU, r.TL_KURDEGER);
    r.TOPLAM = r.SURE * r.BRFIYAT - r.SURE * r.BRFIYAT * r.ISK_ORAN * 0.01;
    return sinir;
}

// Derives the labour time that yields a given net total at a unit price and discount; this is the
// inverse of the labour line total.
std::optional<double> IscilikSuresi(double toplam, double birimFiyat, double iskontoOrani)
{
    // Example: a total of 450, a unit price of 100 and a 10% discount give a divisor of 90 and a
    // time of 5.
    const double bolen = birimFiyat * (1 - iskontoOrani / 100);
    if (std::abs(bolen) < 1e-9)
        return std::nullopt;
    // The result is rounded to two decimals; a zero divisor (zero price or a 100% discount) gives
    // nullopt above instead.
    return std::round(toplam / bolen * 100) / 100;
}

// Whole 30-day months from the warranty start to the damage; the result is negative when the
// damage comes first.
int HasarAylari(const QDateTime& hasar, const QDateTime& garantiBas)
{
    // Uses milliseconds converted to days, so the time of day counts as a fraction of a day.
    const double gun = double(garantiBas.msecsTo(hasar)) / 86400000.0;
    // Example: 45 days give 1.5, which becomes 2; 75 days give 2.5, which also becomes 2.
    return int(std::nearbyint(gun / 30)); // the default rounding mode rounds halves to even
}

// Second-hand value = (sale price - transfer cost) × wear factor × km factor × time factor. A zero
// in any factor makes the result zero.
double IkinciElDegerHesapla(const Db& db, const QVariantMap& bas)
{
    const QDateTime hasar = Query::toDateTime(bas.value(QStringLiteral("HASAR_TRH")));
    const QDateTime garanti = Query::toDateTime(bas.value(QStringLiteral("GARANTI_BAS")));
    // The time factor stays 0 when both dates are missing, which makes the whole value 0.
    double zaman = 0;
    if (hasar.isValid() || garanti.isValid()) {
        // A missing date is replaced by a fixed base date so the month count can still be computed
        // from the other one.
        const QDateTime h = hasar.isValid() ? hasar : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        const QDateTime g = garanti.isValid() ? garanti : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
        zaman = carpan(db, QStringLiteral("ZAMANX"), QStringLiteral("AY"), HasarAylari(h, g));
    }
    double km = 0;
    const QVariant kmDeger = bas.value(QStringLiteral("KM"));
    // The km factor is looked up in thousands with the fraction dropped, e.g. 45 600 km looks up
    // 45; a null or zero reading leaves the factor at 0.
    if (!kmDeger.isNull() && kmDeger.toDouble() != 0)
        km = carpan(db, QStringLiteral("BINKMX"), QStringLiteral("BINKM"), int(kmDeger.toDouble() / 1000));
    const double yipranma = SqlLookup(db, QStringLiteral("SELECT ARAC_YIPRANMA_X FROM PARAMET")).toDouble();
    // The sale price and transfer cost read as 0 when null.
    return (bas.value(QStringLiteral("SATIS_FYT")).toDouble() - bas.value(QStringLiteral("DEVIR_MASRAFI")).toDouble()) *
           yipranma * km * zaman;
}

// True when the work order has a SERFAT row of type 'E'; such a work order's estimate may no
// longer change.
bool ExpertFaturaVar(const Db& db, const QString& isEmriNo)
{
    Query q(db, QStringLiteral("SELECT 1 FROM SERFAT WHERE IS_EMRI_NO = :IE AND FAT_TUR = 'E'"));
    q.bind(QStringLiteral("IE"), isEmriNo).exec();
    return q.next();
}

// True when the work order already has an expert header row.
bool ExpertVar(const Db& db, const QString& isEmriNo)
{
    Query q(db, QStringLiteral("SELECT 1 FROM EXPER WHERE IS_EMRI_NO = :IE"));
    q.bind(QStringLiteral("IE"), isEmriNo).exec();
    return q.next();
}

// A blank header with the document columns set to "-" and the status to "0"; the lines and the
// work order are filled in later.
ExpertDosya YeniExpert()
{
    ExpertDosya d;
    // These six columns start as "-" rather than null.
    for (const char* k : {"KAZARAP", "ALKOLRAP", "EHLIYET", "RUHSAT", "POLICE", "RESIM"})
        d.bas.insert(QString::fromLatin1(k), QStringLiteral("-"));
    d.bas.insert(QStringLiteral("STATU"), QStringLiteral("0"));
    return d;
}

// Loads the header and every child list of one work order; nullopt when there is no header, in
// which case no child table is read.
std::optional<ExpertDosya> ExpertYukle(const Db& db, const QString& isEmriNo)
{
    ExpertDosya d;
    // A loaded file is not new, so a later save takes the UPDATE and version-check path.
    d.yeni = false;
    {
        Query q(db, QStringLiteral("SELECT ") + ExpertKolonlari().join(QStringLiteral(", ")) +
                        QStringLiteral(" FROM EXPER WHERE IS_EMRI_NO = :IE"));
        q.bind(QStringLiteral("IE"), isEmriNo).exec();
        // Without a header the child rows, if any, are ignored.
        if (!q.next())
            return std::nullopt;
        for (const QString& k : ExpertKolonlari())
            d.bas.insert(k, q.value(k));
    }
    const QVariantMap b{{QStringLiteral("IE"), isEmriNo}};
    // Parts come back in row-number order; each listed column is read into its field.
    SatirlariOku<ExpertParca>(db, QStringLiteral("SELECT * FROM EXPERPAR WHERE IS_EMRI_NO = :IE ORDER BY SIRANO"), b,
                              {{"SIRANO", &ExpertParca::SIRANO}, {"PARCA_NO", &ExpertParca::PARCA_NO},
                               {"YP_AD", &ExpertParca::YP_AD}, {"ADET", &ExpertParca::ADET},
                               {"BRFIYAT", &ExpertParca::BRFIYAT}, {"KDV", &ExpertParca::KDV},
                               {"ISK_ORAN", &ExpertParca::ISK_ORAN}, {"TOPLAM", &ExpertParca::TOPLAM},
                               {"FYT_DOVIZ", &ExpertParca::FYT_DOVIZ}, {"DOVIZ_KODU", &ExpertParca::DOVIZ_KODU},
                               {"TL_KURDEGER", &ExpertParca::TL_KURDEGER}, {"TEMIN", &ExpertParca::TEMIN}},
                              d.parcalar);
    // Labour comes back ordered by code, the same order ExpertSatirlari uses.
    SatirlariOku<ExpertIscilik>(db, QStringLiteral("SELECT * FROM EXPERISC WHERE IS_EMRI_NO = :IE ORDER BY ISCILIK_KOD"),
                                b,
                                {{"ISCILIK_KOD", &ExpertIscilik::ISCILIK_KOD},
                                 {"ISCILIK_AD", &ExpertIscilik::ISCILIK_AD}, {"SURE", &ExpertIscilik::SURE},
                                 {"BRFIYAT", &ExpertIscilik::BRFIYAT}, {"KDV", &ExpertIscilik::KDV},
                                 {"ISK_ORAN", &ExpertIscilik::ISK_ORAN}, {"TOPLAM", &ExpertIscilik::TOPLAM},
                                 {"FYT_DOVIZ", &ExpertIscilik::FYT_DOVIZ}, {"DOVIZ_KODU", &ExpertIscilik::DOVIZ_KODU},
                                 {"TL_KURDEGER", &ExpertIscilik::TL_KURDEGER}},
                                d.iscilikler);
    SatirlariOku<ExpertResim>(db, QStringLiteral("SELECT * FROM EXPERTRESIMLER WHERE IS_EMRI_NO = :IE ORDER BY SIRANO"), b,
                              {{"SIRANO", &ExpertResim::SIRANO}, {"TIP", &ExpertResim::TIP},
                               {"FOTO", &ExpertResim::FOTO}, {"CSELECT", &ExpertResim::CSELECT}},
                              d.resimler);
    SatirlariOku<ExpertArama>(db, QStringLiteral("SELECT * FROM SIGORTAARAMALARD WHERE IS_EMRI_NO = :IE ORDER BY SIRANO"),
                              b,
                              {{"SIRANO", &ExpertArama::SIRANO}, {"STATU", &ExpertArama::STATU},
                               {"ARANAN_KISI", &ExpertArama::ARANAN_KISI}, {"ACIKLAMA", &ExpertArama::ACIKLAMA},
                               {"TARIH", &ExpertArama::TARIH}, {"SAAT", &ExpertArama::SAAT}},
                              d.aramalar);
    SatirlariOku<ExpertOdeme>(
        db, QStringLiteral("SELECT * FROM SIGORTAALODEMELERD WHERE IS_EMRI_NO = :IE ORDER BY SIRANO"), b,
        {{"SIRANO", &ExpertOdeme::SIRANO}, {"TUTAR_DOVIZ", &ExpertOdeme::TUTAR_DOVIZ},
         {"ACIKLAMA", &ExpertOdeme::ACIKLAMA}, {"TARIH", &ExpertOdeme::TARIH}, {"SAAT", &ExpertOdeme::SAAT},
         {"ODEME_TARIHI", &ExpertOdeme::ODEME_TARIHI}, {"ODEME_ALINDI", &ExpertOdeme::ODEME_ALINDI},
         {"ODEME_ALINMA_TARIHI", &ExpertOdeme::ODEME_ALINMA_TARIHI}},
        d.odemeler);
    return d;
}

// Fills the header from the work order and its vehicle, overwriting those fields of the file; the
// lines are left untouched.
void ExpertIsEmriAl(const Db& db, ExpertDosya& d, const QString& isEmriNo)
{
    Query q(db, QStringLiteral("SELECT CARI_KOD, SASI_NO, PLAKA_NO, MOTOR_NO, KM, ARAC_GIRIS_TRH FROM ISEMRI "
                               "WHERE IS_EMRI_NO = :IE"));
    q.bind(QStringLiteral("IE"), isEmriNo).exec();
    // An unknown work order throws, so the file is left only partly changed if nothing had been
    // copied yet, and unchanged otherwise.
    if (!q.next())
        throw IslemReddi(S("Eksper Kaydı Bulunamadı!"), MsgIcon::Warning);
    auto& b = d.bas;
    b[QStringLiteral("IS_EMRI_NO")] = isEmriNo;
    b[QStringLiteral("SERVIS_KODU")] = q.value(QStringLiteral("CARI_KOD"));
    b[QStringLiteral("SASE_NO")] = q.value(QStringLiteral("SASI_NO"));
    b[QStringLiteral("PLAKA_NO")] = q.value(QStringLiteral("PLAKA_NO"));
    b[QStringLiteral("MOTOR_NO")] = q.value(QStringLiteral("MOTOR_NO"));
    b[QStringLiteral("KM")] = q.value(QStringLiteral("KM"));
    // The vehicle's entry date becomes the damage date, which later drives the exchange rates and
    // the month count.
    b[QStringLiteral("HASAR_TRH")] = q.value(QStringLiteral("ARAC_GIRIS_TRH"));
    const QString sase = q.str(QStringLiteral("SASI_NO"));
    // The first cursor is closed before the vehicle query runs on the same connection.
    q.finish();
    Query a(db, QStringLiteral("SELECT A.GARANTI_BAS, M.SATIS_FIYAT_TL FROM ARAC A "
                               "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = A.ARC_MODEL_KODU WHERE A.SASE_NO = :S"));
    a.bind(QStringLiteral("S"), sase).exec();
    // With no vehicle row the warranty start and sale price become null; with a vehicle but no
    // model the sale price is null through the LEFT JOIN.
    const bool arac = a.next();
    b[QStringLiteral("GARANTI_BAS")] = arac ? a.value(QStringLiteral("GARANTI_BAS")) : QVariant();
    b[QStringLiteral("SATIS_FYT")] = arac ? a.value(QStringLiteral("SATIS_FIYAT_TL")) : QVariant();
}

// Validates, recomputes and saves the file, then replaces the caller's copy with what was stored.
// Returns the distinct discount-cap warnings raised.
QStringList ExpertKaydet(const SessionContext& ctx, const Db& db, ExpertDosya& d)
{
    // Validation runs before any query, so a refused file costs no database work.
    kontrolEt(d);
    // All work is done on a copy; if any step throws, the caller's file is left exactly as it was.
    ExpertDosya yeni = d;
    QStringList notlar;
    const QDate gun = hasarGunu(yeni);
    if (yeni.tahminDegisti) {
        // The saver's limit holds a discount they set or changed: a row
        // stored with the same rate keeps it, whoever gave it.
        QHash<QString, double> parcaOrani, iscilikOrani;
        // A new file has nothing stored, so every line's rate counts as changed and is checked
        // against the cap.
        if (!yeni.yeni) {
            Query qp(db, QStringLiteral("SELECT PARCA_NO, ISK_ORAN FROM EXPERPAR WHERE IS_EMRI_NO = :IE"));
            qp.bind(QStringLiteral("IE"), yeni.isEmriNo()).exec();
            while (qp.next())
                parcaOrani.insert(qp.str(QStringLiteral("PARCA_NO")), qp.num(QStringLiteral("ISK_ORAN")));
            Query qi(db, QStringLiteral("SELECT ISCILIK_KOD, ISK_ORAN FROM EXPERISC WHERE IS_EMRI_NO = :IE"));
            qi.bind(QStringLiteral("IE"), yeni.isEmriNo()).exec();
            while (qi.next())
                iscilikOrani.insert(qi.str(QStringLiteral("ISCILIK_KOD")), qi.num(QStringLiteral("ISK_ORAN")));
        }
        // A rate counts as changed when its code is not stored or differs by more than 1e-9;
        // duplicate codes map to the last stored rate.
        const auto degisti = [](const QHash<QString, double>& kayitli, const QString& kod, double oran) {
            const auto it = kayitli.constFind(kod);
            // Example: a stored part with 15% saved again at 15% skips the cap; raised to 16% it
            // is capped at the user's limit.
            return it == kayitli.constEnd() || std::abs(*it - oran) > 1e-9;
        };
        for (ExpertParca& p : yeni.parcalar) {
            const QString n = ExpertParcaHesapla(ctx, db, gun, p, degisti(parcaOrani, p.PARCA_NO, p.ISK_ORAN));
            // The same warning raised by several lines is returned once.
            if (!n.isEmpty() && !notlar.contains(n))
                notlar << n;
        }
        for (ExpertIscilik& r : yeni.iscilikler) {
            const QString n = ExpertIscilikHesapla(ctx, db, gun, r, degisti(iscilikOrani, r.ISCILIK_KOD, r.ISK_ORAN));
            if (!n.isEmpty() && !notlar.contains(n))
                notlar << n;
        }
    }
    // The totals are recomputed even when the estimate did not change, so the header always
    // matches the lines.
    ExpertToplamlariYaz(yeni);
    // The names are stored cut to their columns: the file handed back, which
    // the window shows, holds them as stored.
    for (ExpertParca& p : yeni.parcalar)
        p.YP_AD = p.YP_AD.left(kSatirAdiUzunlugu);
    for (ExpertIscilik& r : yeni.iscilikler)
        r.ISCILIK_AD = r.ISCILIK_AD.left(kSatirAdiUzunlugu);
    // A new file without a status is stored with "0".
    if (yeni.yeni && yeni.bas.value(QStringLiteral("STATU")).toString().isEmpty())
        yeni.bas[QStringLiteral("STATU")] = QStringLiteral("0");
    {
        // Every read and write below runs inside this transaction; the lock taken next is held
        // until it ends.
        Transaction tr(db);
        // The invoice of the work order and the file's delete take this lock
        // too, so they follow each other and the reads below are current.
        kilitle(db, yeni.isEmriNo());
        // A stored file goes through the version check every saved record
        // takes; a new one must not be there yet.
        bool var = false;
        // For a stored file KayitKilitle compares the version the file was read with against the
        // stored row and returns the version to store.
        if (!yeni.yeni)
            yeni.bas[QStringLiteral("KAYIT_SURUM")] =
                KayitKilitle(db, {QStringLiteral("EXPER"), QStringLiteral("IS_EMRI_NO = :IE"), {{QStringLiteral("IE"), yeni.isEmriNo()}}},
                             KayitSurumuOku(yeni.bas.value(QStringLiteral("KAYIT_SURUM"))))
                    .surum;
        bool fatura = false;
        // The existence and invoice counts are read only when they can refuse the save, that is
        // for a new file or a changed estimate.
        if (yeni.yeni || yeni.tahminDegisti) {
            // File and freeze in one round trip, read after the lock.
            Query durum(db, QStringLiteral("SELECT (SELECT COUNT(*) FROM EXPER WHERE IS_EMRI_NO = :IE) AS VAR, "
                                           "(SELECT COUNT(*) FROM SERFAT WHERE IS_EMRI_NO = :IE AND FAT_TUR = 'E') AS FATURA"));
            durum.bind(QStringLiteral("IE"), yeni.isEmriNo()).exec();
            durum.next();
            var = durum.integer(QStringLiteral("VAR")) > 0;
            fatura = durum.integer(QStringLiteral("FATURA")) > 0;
            durum.finish();
        }
        // A new file that another save stored meanwhile is refused rather than overwritten; a new
        // header starts at version 0.
        if (yeni.yeni) {
            if (var)
                throw IslemReddi(kDosyaVar);
            yeni.bas[QStringLiteral("KAYIT_SURUM")] = 0;
        }
        // Once the work order is invoiced only the estimate is frozen: header, photo, call and
        // payment changes are still saved.
        if (yeni.tahminDegisti && fatura)
            throw IslemReddi(kFaturaKesilmis, MsgIcon::Information);
        // Under the lock the file stays as read: the writes need no answer
        // and go with the commit in one round trip.
        basYaz(db, yeni);
        // The line tables are rewritten only when the estimate changed or the file is new;
        // otherwise the stored lines are kept.
        if (yeni.tahminDegisti || yeni.yeni)
            tahminiYaz(db, yeni);
        // The remaining child tables are rewritten on every save.
        digerCocuklariYaz(db, yeni);
        // Sends the queued writes and ends the transaction, which releases the work-order lock.
        tr.commit();
    }
    // After the commit the file counts as stored and unchanged, so the next save takes the UPDATE
    // path.
    yeni.yeni = false;
    yeni.tahminDegisti = false;
    // The caller now holds the capped rates, the recomputed totals, the cut names and the new
    // version.
    d = yeni;
    return notlar;
}

// Deletes the file and all its child rows in one transaction under the work-order lock.
void ExpertSil(const Db& db, const QString& isEmriNo)
{
    Transaction tr(db);
    kilitle(db, isEmriNo);
    // Two of these tables are never written by ExpertKaydet but belong to the file and are removed
    // with it.
    for (const char* t : {"EXPERISC", "EXPERPAR", "EXPERTRESIMLER", "SIGORTAARAMALARD", "SIGORTAALODEMELERD",
                          "EXPERTSTATUGECMIS", "EXPERTEVRAKLAR"})
        cocuklariSil(db, QString::fromLatin1(t), isEmriNo);
    // The header delete must remove exactly one row; zero rows (no file) refuses the delete.
    if (db.exec(QStringLiteral("DELETE FROM EXPER WHERE IS_EMRI_NO = :IE"), {{QStringLiteral("IE"), isEmriNo}}) != 1)
        throw IslemReddi(S("Eksper Kaydı Silinemedi"));
    tr.commit();
}

int SonrakiSira(const QList<ExpertParca>& l) { return SonrakiSiraNo(l); }

// Adds the stock card's part to the estimate, or refreshes the existing line for the same part
// number.
void ExpertParcaEkle(const SessionContext& ctx, const Db& db, ExpertDosya& d, qint64 stokNo)
{
    // An invoiced work order refuses the edit before the card is read.
    faturaKilidi(db, d);
    Query q(db, QStringLiteral("SELECT STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV, SAT_FYT_DOVIZ, FYT_KUR FROM STOK "
                               "WHERE STOK_NO = :N"));
    q.bind(QStringLiteral("N"), stokNo).exec();
    // An unknown card and a file without a work order give the same refusal.
    if (!q.next() || d.isEmriNo().isEmpty())
        throw IslemReddi(kIsemriParcaYok, MsgIcon::Warning);
    const QString kod = q.str(QStringLiteral("STOK_KOD_NO"));
    // Finds the first line with the card's part number; i equals the list size when there is none.
    int i = 0;
    while (i < d.parcalar.size() && d.parcalar[i].PARCA_NO != kod)
        ++i;
    // A new line gets the next row number and a quantity of 1; an existing line keeps its row
    // number, quantity and discount.
    if (i == d.parcalar.size()) {
        ExpertParca p;
        p.SIRANO = SonrakiSira(d.parcalar);
        p.ADET = 1;
        d.parcalar << p;
    }
    ExpertParca& p = d.parcalar[i];
    p.PARCA_NO = kod;
    p.YP_AD = q.str(QStringLiteral("STOK_ADI_TR"));
    kartFiyati(ctx, db, d, q, "SAT_FYT_TL", "FYT_KUR", "SAT_FYT_DOVIZ", p);
    ExpertParcaHesapla(ctx, db, hasarGunu(d), p, false); // the row's discount is not touched
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
}

// Adds a labour line from the FRT card of the given code and model.
void ExpertIscilikEkle(const SessionContext& ctx, const Db& db, ExpertDosya& d, const QString& frtKodu,
                       const QString& modelKodu)
{
    faturaKilidi(db, d);
    Query q(db, QStringLiteral("SELECT FRT_KODU, FRT_ADI, FRT_ZAMAN, BIRIM_FIYAT_TL, KDV, BIRIM_FIYAT_DVZ, DOVIZ_KODU "
                               "FROM FRT WHERE FRT_KODU = :K AND MODEL_KODU = :M"));
    q.bind(QStringLiteral("K"), frtKodu).bind(QStringLiteral("M"), modelKodu).exec();
    if (!q.next() || d.isEmriNo().isEmpty())
        throw IslemReddi(kIsemriParcaYok, MsgIcon::Warning);
    // A code already on the estimate leaves the file unchanged, without refreshing its price or
    // marking the estimate changed.
    for (const ExpertIscilik& r : d.iscilikler)
        if (r.ISCILIK_KOD == frtKodu)
            return;
    ExpertIscilik r;
    r.ISCILIK_KOD = frtKodu;
    r.ISCILIK_AD = q.str(QStringLiteral("FRT_ADI"));
    r.SURE = q.num(QStringLiteral("FRT_ZAMAN"));
    kartFiyati(ctx, db, d, q, "BIRIM_FIYAT_TL", "DOVIZ_KODU", "BIRIM_FIYAT_DVZ", r);
    // Called without the discount flag; a new labour line starts from the struct's default
    // discount.
    ExpertIscilikHesapla(ctx, db, hasarGunu(d), r);
    d.iscilikler << r;
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
}

// Refreshes every part line's local price and VAT from its stock card and turns foreign lines into
// local ones.
void ExpertParcaFiyatGuncelle(const SessionContext& ctx, const Db& db, ExpertDosya& d)
{
    faturaKilidi(db, d);
    for (ExpertParca& p : d.parcalar) {
        // When several stock rows share the part number, the one with the lowest STOK_NO wins.
        Query q(db, QStringLiteral("SELECT SAT_FYT_TL, KDV FROM STOK WHERE STOK_KOD_NO = :K ORDER BY STOK_NO"));
        q.bind(QStringLiteral("K"), p.PARCA_NO).exec();
        // A part without a stock card keeps its line as it was.
        if (!q.next())
            continue;
        p.BRFIYAT = q.num(QStringLiteral("SAT_FYT_TL"));
        p.KDV = q.num(QStringLiteral("KDV"));
        // The refreshed amount keeps the row's discount, so the VAT and the
        // parts total agree.
        p.FYT_DOVIZ = 0;
        p.DOVIZ_KODU.clear();
        p.TL_KURDEGER = 0;
        // With the foreign fields cleared, dovizKurali keeps the new local price and the total is
        // recomputed at the line's own discount.
        ExpertParcaHesapla(ctx, db, hasarGunu(d), p, false);
    }
    // The estimate is marked changed even if no line had a card, so the next save rewrites the
    // lines.
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
}

// Freezes every part line at its current local price by dropping its currency, so later
// recomputations no longer convert it.
void ExpertFiyatSabitle(const SessionContext& ctx, const Db& db, ExpertDosya& d)
{
    faturaKilidi(db, d);
    for (ExpertParca& p : d.parcalar) {
        // Only parts are affected; labour lines keep their currency fields.
        p.DOVIZ_KODU.clear();
        p.TL_KURDEGER = 0;
        p.FYT_DOVIZ = 0;
        ExpertParcaHesapla(ctx, db, hasarGunu(d), p, false);
    }
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
}

// Merges a quote's part and labour lines into the estimate, matching by part number and by labour
// code.
void ExpertTekliftenAktar(const SessionContext& ctx, const Db& db, ExpertDosya& d, double tekNo)
{
    if (d.isEmriNo().isEmpty())
        throw IslemReddi(kIsEmriSecilmeli, MsgIcon::Warning);
    faturaKilidi(db, d);
    const QDate gun = hasarGunu(d);
    Query p(db, QStringLiteral("SELECT T.STOK_KOD_NO, S.STOK_ADI_TR, T.MIKTAR, T.BRFYT, T.KDV, T.ISKONTO FROM TEKPARCA T "
                               "JOIN STOK S ON S.STOK_KOD_NO = T.STOK_KOD_NO WHERE T.TEKNO = :T ORDER BY T.STOK_KOD_NO"));
    p.bind(QStringLiteral("T"), tekNo).exec();
    // Parts come in part-number order; quote lines without a stock card are skipped by the JOIN.
    while (p.next()) {
        const QString kod = p.str(QStringLiteral("STOK_KOD_NO"));
        int i = 0;
        while (i < d.parcalar.size() && d.parcalar[i].PARCA_NO != kod)
            ++i;
        // A new part line gets the next row number; a matching line keeps its row number but takes
        // the quote's quantity, price, VAT and discount.
        if (i == d.parcalar.size()) {
            ExpertParca y;
            y.SIRANO = SonrakiSira(d.parcalar);
            d.parcalar << y;
        }
        ExpertParca& r = d.parcalar[i];
        r.PARCA_NO = kod;
        r.YP_AD = p.str(QStringLiteral("STOK_ADI_TR"));
        r.ADET = p.num(QStringLiteral("MIKTAR"));
        r.BRFIYAT = p.num(QStringLiteral("BRFYT"));
        r.KDV = p.num(QStringLiteral("KDV"));
        r.ISK_ORAN = p.num(QStringLiteral("ISKONTO"));
        // A matched line that still has a foreign code gets its local price recomputed from its
        // foreign price in dovizKurali, replacing the quote's price.
        ExpertParcaHesapla(ctx, db, gun, r);
    }
    Query s(db, QStringLiteral("SELECT FRT_KODU, FRT_ADI, FRT_ZAMAN, BRMFYT, KDV, ISKONTO FROM TEKISCI WHERE TEKNO = :T "
                               "ORDER BY FRT_KODU"));
    s.bind(QStringLiteral("T"), tekNo).exec();
    while (s.next()) {
        const QString kod = s.str(QStringLiteral("FRT_KODU"));
        int i = 0;
        while (i < d.iscilikler.size() && d.iscilikler[i].ISCILIK_KOD != kod)
            ++i;
        // A new labour line starts from a default-constructed ExpertIscilik before the quote's
        // values are copied in.
        if (i == d.iscilikler.size())
            d.iscilikler << ExpertIscilik{};
        ExpertIscilik& r = d.iscilikler[i];
        r.ISCILIK_KOD = kod;
        r.ISCILIK_AD = s.str(QStringLiteral("FRT_ADI"));
        r.SURE = s.num(QStringLiteral("FRT_ZAMAN"));
        r.BRFIYAT = s.num(QStringLiteral("BRMFYT"));
        r.KDV = s.num(QStringLiteral("KDV"));
        r.ISK_ORAN = s.num(QStringLiteral("ISKONTO"));
        // The discount cap is not requested here, so the quote's discounts are taken as they come.
        ExpertIscilikHesapla(ctx, db, gun, r);
    }
    d.tahminDegisti = true;
    ExpertToplamlariYaz(d);
}

// The model's labour code for a chassis, trimmed; "ZZ" when the vehicle or model is missing or the
// code is empty.
QString IscilikModelKodu(const Db& db, const QString& saseNo)
{
    const QString kod = SqlLookup(db, QStringLiteral("SELECT M.OZEL1 FROM ARAC A JOIN MODEL M ON M.ARC_MODEL_KODU = "
                                                     "A.ARC_MODEL_KODU WHERE A.SASE_NO = :S"),
                                  QVariant(saseNo))
                            .toString()
                            .trimmed();
    return kod.isEmpty() ? QStringLiteral("ZZ") : kod;
}

// Reads stored part or labour lines in one common shape, using column aliases so both kinds fill
// the same fields.
QList<EksperSatiri> ExpertSatirlari(const Db& db, const QString& isEmriNo, EksperKalem kalem)
{
    QList<EksperSatiri> out;
    const bool parca = kalem == EksperKalem::Parca;
    // Parts are listed by row number and labour by code; the quantity field carries the part count
    // or the labour time.
    Query q(db, parca ? QStringLiteral("SELECT PARCA_NO AS KOD, YP_AD AS AD, ADET AS MIK, BRFIYAT, KDV, ISK_ORAN "
                                       "FROM EXPERPAR WHERE IS_EMRI_NO = :IE ORDER BY SIRANO")
                      : QStringLiteral("SELECT ISCILIK_KOD AS KOD, ISCILIK_AD AS AD, SURE AS MIK, BRFIYAT, KDV, ISK_ORAN "
                                       "FROM EXPERISC WHERE IS_EMRI_NO = :IE ORDER BY ISCILIK_KOD"));
    q.bind(QStringLiteral("IE"), isEmriNo).exec();
    while (q.next())
        out << EksperSatiri{q.str(QStringLiteral("KOD")), q.str(QStringLiteral("AD")), q.num(QStringLiteral("MIK")),
                            q.num(QStringLiteral("BRFIYAT")), q.num(QStringLiteral("KDV")), q.num(QStringLiteral("ISK_ORAN"))};
    return out;
}

// The highest shelf location the part has in depot '1' across its stock rows, trimmed.
QString AnaDepoRafYeri(const Db& db, const QString& parcaNo)
{
    Query q(db, S("SELECT MAX(K.RAF_YERI) FROM STOKMIK K JOIN STOK T ON T.STOK_NO = K.STOK_NO "
                  "WHERE T.STOK_KOD_NO = :K AND K.DEPO_KOD = '1'"));
    q.bindAll({{S("K"), parcaNo}}).exec();
    // MAX returns one row even without matches; its null value then reads as an empty string.
    return q.next() ? q.text(0).trimmed() : QString();
}

// The display name of a supply code 1 to 5; any other value gives an empty string.
QString TeminAdi(int temin)
{
    switch (temin) {
    case 1: return S("Bayi");
    case 2: return S("Merkez");
    case 3: return S("Stok");
    case 4: return S("Sigorta");
    case 5: return S("Diğer");
    default: return {};
    }
}

// The display name of a work-order type letter, matched exactly and case-sensitively.
QString IeTipYazisi(const QString& harf)
{
    static const char* const tablo[][2] = {{"A", "Arıza"},  {"B", "P.Bakım"},  {"E", "P.B/Arıza"}, {"G", "Garanti"},
                                           {"H", "Hasar"},  {"K", "Kontrol"},  {"M", "Muhtelif"},  {"P", "Pdi"},
                                           {"Y", "Yol Yardım"}, {"Z", "Diğer"}};
    for (const auto& s : tablo)
        if (harf == QLatin1String(s[0]))
            return S(s[1]);
    // An unknown letter is shown as itself followed by a space.
    return harf + QLatin1Char(' ');
}

} // namespace tornaly::aftersales
