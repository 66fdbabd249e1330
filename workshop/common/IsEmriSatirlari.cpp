/*
 * Loads a work order and its parts (ISEAYRIN) and labour (ISCILIK) lines into an IsEmriBelgesi,
 * prices lines, caps discounts, merges a copy with what was stored meanwhile, and writes the copy
 * back. IsEmriBelgesiYukle fills each working list and its `...Yuklenen` snapshot with the same
 * rows. IsEmriSatirlariniTazele merges the working lists with the rows stored now and replaces the
 * snapshots with them. IsEmriSatirlariYaz then diffs each working list against its snapshot
 * through satirlariUygula and writes only the difference, then the totals, header columns and
 * warehouse movements. Column lists per table and backend are cached for the program's life.
 */
#include "workshop/common/RowValues.h"
#include "money/Money.h"
#include "guard/IslemReddi.h"
#include "guard/FormGuard.h"
#include "guard/MiktarKontrol.h"
#include "workshop/common/IsEmriSatirlari.h"

#include "context/SessionContext.h"
#include "db/BatchInsert.h"
#include "db/DbError.h"
#include "services/KurBul.h"
#include "sql/SqlHelpers.h"
#include "stock/ledger/DepoHrk.h"

#include <QHash>
#include <QSet>
#include <cmath>

namespace tornaly::workshop {

namespace {
using rowvals::K;

// Names compared exactly, so they only match because SatirOku upper-cases field names first.
bool tarihKolonu(const QString& c)
{
    return c == QLatin1String("TESLIM_TRH") || c == QLatin1String("INS_DATE") || c == QLatin1String("UPD_DATE")
           || c == QLatin1String("ARAC_GIRIS_TRH") || c == QLatin1String("TAHMINI_TES_TRH")
           || c == QLatin1String("TAH_TES_SAAT") || c == QLatin1String("ARAC_GIRIS_SAAT")
           || c == QLatin1String("TTT") || c == QLatin1String("ARIZA_BTRH") || c == QLatin1String("GARANTI_BITIS")
           || c == QLatin1String("CIKIS_TRH");
}

} // namespace

// Keys are upper-cased so lookups such as "SIRANO" work whatever case the backend reports; listed
// date columns become date-times unless null, so loaded and compared values share one type.
QVariantMap SatirOku(const Query& q)
{
    QVariantMap r;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        const QString c = rec.fieldName(i).toUpper();
        QVariant v = q.value(i);
        if (tarihKolonu(c) && !v.isNull())
            v = Query::toDateTime(v);
        r.insert(c, v);
    }
    return r;
}

// Checked in order: a DbError is rethrown as an exception_ptr copy for FailureText.
QString KayitHataMetni(const std::exception& e)
{
    // A database failure is told as the guard tells it: what happened, in
    // words, never the engine's codes.
    if (const auto* d = dynamic_cast<const DbError*>(&e))
        return FailureText(std::make_exception_ptr(*d));
    // A refusal shows its own text; any other exception falls back to what(), read as UTF-8.
    if (const auto* r = dynamic_cast<const IslemReddi*>(&e))
        return QStringLiteral("Hata:") + r->text();
    return QStringLiteral("Hata:") + QString::fromUtf8(e.what());
}

namespace {

// The table name is spliced into the SQL text, so only fixed table names may come here; rows are
// keyed by work order number and fiscal year and come back in SIRANO order.
QList<QVariantMap> satirlarOku(const Db& db, const QString& tablo, const QString& no, int fyili)
{
    Query q(db, QStringLiteral("SELECT * FROM %1 WHERE ISEMRI_NO = :NO AND FYILI = :Y ORDER BY SIRANO").arg(tablo));
    q.bind(QStringLiteral("NO"), no).bind(QStringLiteral("Y"), fyili).exec();
    QList<QVariantMap> out;
    while (q.next())
        out << SatirOku(q);
    return out;
}

// Columns of a line table, upper case, in table order; read once per backend.
QStringList kolonlar(const Db& db, const QString& tablo)
{
    // Keyed by table name followed by the backend's number, e.g. "ISCILIK" on backend 1 gives
    // "ISCILIK1"; the `1 = 0` query returns no rows but its record still carries the columns.
    static QHash<QString, QStringList> cache;
    const QString key = tablo + QString::number(int(db.backend()));
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    Query q(db, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(tablo));
    q.exec();
    QStringList cols;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        cols << rec.fieldName(i).toUpper();
    cache.insert(key, cols);
    return cols;
}

// Null or an empty string; a string of spaces, or a zero, is not empty.
bool bos(const QVariant& v) { return v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()); }

// Two empties match, one empty never matches a value. Non-string numbers compare as doubles (int 5
// equals 5.0); otherwise date-times, then text, so the string "5" matches 5 but "5.0" does not.
bool ayni(const QVariant& a, const QVariant& b)
{
    if (bos(a) || bos(b))
        return bos(a) && bos(b);
    bool okA = false, okB = false;
    const double da = a.toDouble(&okA), dbl = b.toDouble(&okB);
    if (okA && okB && a.typeId() != QMetaType::QString && b.typeId() != QMetaType::QString)
        return da == dbl;
    if (a.typeId() == QMetaType::QDateTime || b.typeId() == QMetaType::QDateTime)
        return Query::toDateTime(a) == Query::toDateTime(b);
    return a.toString() == b.toString();
}

// Lines are matched by SIRANO. A loaded line missing from `guncel` is deleted; one differing in
// any column is updated; one whose number was not loaded is inserted. Update and delete go through
// execLater, the inserts through one BatchInsert flushed at the end.
void satirlariUygula(const Db& db, const QString& tablo, const QString& no, int fyili,
                     const QList<QVariantMap>& yuklenen, const QList<QVariantMap>& guncel)
{
    const QStringList cols = kolonlar(db, tablo);
    // Holds pointers into `yuklenen`, which must stay unchanged during the call; a repeated SIRANO
    // keeps the last row.
    QHash<int, const QVariantMap*> eski;
    for (const auto& r : yuklenen)
        eski.insert(r.value(K("SIRANO")).toInt(), &r);
    QSet<int> kalan;
    // Update writes every column but these two, while the change test below still compares all of
    // them.
    QList<const QVariantMap*> yeniler;
    // The invoice and the claim own their marks on a line: a copy never writes them back.
    QStringList yazilan;
    for (const QString& c : cols)
        if (c != QLatin1String("FATURANO") && c != QLatin1String("CLAIMNO"))
            yazilan << c;
    QStringList sets;
    for (const QString& c : yazilan)
        sets << QStringLiteral("%1 = :%1").arg(c);
    // Key binds carry a K_ prefix so they can never collide with a bind named after a column.
    const QString upd = QStringLiteral("UPDATE %1 SET %2 WHERE ISEMRI_NO = :K_NO AND FYILI = :K_Y AND SIRANO = :K_S")
                            .arg(tablo, sets.join(QStringLiteral(", ")));
    for (const auto& r : guncel) {
        const int s = r.value(K("SIRANO")).toInt();
        kalan.insert(s);
        const QVariantMap* e = eski.value(s);
        // Any number not in the snapshot counts as a new line.
        if (!e) {
            yeniler << &r;
            continue;
        }
        bool degisti = false;
        for (const QString& c : cols)
            if (!ayni(e->value(c), r.value(c))) {
                degisti = true;
                break;
            }
        if (!degisti)
            continue;
        Query q(db, upd);
        for (const QString& c : yazilan) {
            const QVariant v = r.value(c);
            // Empty values, including empty strings, are stored as NULL; others are converted for
            // the backend.
            q.bind(c, bos(v) ? QVariant() : Query::toDbValue(v, db.backend()));
        }
        q.bind(K("K_NO"), no).bind(K("K_Y"), fyili).bind(K("K_S"), s).execLater();
    }
    // Loaded numbers not seen in `guncel` were removed from the copy.
    for (auto it = eski.cbegin(); it != eski.cend(); ++it)
        if (!kalan.contains(it.key()))
            db.execLater(QStringLiteral("DELETE FROM %1 WHERE ISEMRI_NO = :NO AND FYILI = :Y AND SIRANO = :S").arg(tablo),
                    {{K("NO"), no}, {K("Y"), fyili}, {K("S"), it.key()}});
    if (yeniler.isEmpty())
        return;
    // Inserts use the full column list, FATURANO and CLAIMNO included, as the copy holds them.
    BatchInsert ins(db, tablo, cols);
    for (const QVariantMap* r : yeniler) {
        for (const QString& c : cols) {
            QVariant v = r->value(c);
            // Number and fiscal year are forced to this work order, whatever the row carried.
            if (c == QLatin1String("ISEMRI_NO"))
                v = no;
            else if (c == QLatin1String("FYILI"))
                v = fyili;
            ins.value(bos(v) ? QVariant() : v);
        }
        ins.endRow();
    }
    ins.flush();
}
} // namespace

QDate IsEmriBelgesi::girisTarihi() const
{
    // Date part of the vehicle's entry time; an invalid date when the header has none.
    return Query::toDateTime(isemri.value(QStringLiteral("ARAC_GIRIS_TRH"))).date();
}

QString ExpIsareti(const QString& tus, bool rOlur)
{
    // E.g. " r " gives "R" when `rOlur` holds and an empty string when it does not.
    const QString harf = tus.trimmed().toUpper();
    return harf == QLatin1String("E") || (rOlur && harf == QLatin1String("R")) ? harf : QString();
}

QString AnaDepoRafi(const Db& db, const QVariant& stokNo)
{
    // Null or invalid stock number: no lookup, empty shelf.
    if (stokNo.isNull() || !stokNo.isValid())
        return {};
    Query q(db, QStringLiteral("SELECT RAF_YERI FROM STOKMIK WHERE STOK_NO = :S AND DEPO_KOD = :D"));
    // STOK_NO is bound as a double; no row for the main warehouse gives an empty shelf.
    q.bind(K("S"), stokNo.toDouble()).bind(K("D"), AnaDepoKodu()).exec();
    return q.next() ? q.str(K("RAF_YERI")).trimmed() : QString();
}

IsEmriBelgesi IsEmriBelgesiYukle(const Db& db, const QString& isEmriNo)
{
    // An unknown number returns this default document, whose yuklu() is false.
    IsEmriBelgesi b;
    Query q(db, QStringLiteral("SELECT * FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
    q.bind(K("NO"), isEmriNo).exec();
    if (!q.next())
        return b;
    b.isemri = SatirOku(q);
    // The header query is finished before the line queries are opened.
    q.finish();
    // Working lists start equal to their snapshots, so a save with no edits writes no line.
    b.parcalar = b.parcalarYuklenen = satirlarOku(db, K("ISEAYRIN"), b.no(), b.fyili());
    b.iscilikler = b.isciliklerYuklenen = satirlarOku(db, K("ISCILIK"), b.no(), b.fyili());
    // A vehicle type with no MODEL row leaves ozel1 and modelAdi empty.
    Query m(db, QStringLiteral("SELECT MODEL, OZEL1 FROM MODEL WHERE ARC_MODEL_KODU = :T"));
    m.bind(K("T"), b.isemri.value(K("ARAC_TIP"))).exec();
    if (m.next()) {
        b.ozel1 = m.str(K("OZEL1")).trimmed();
        b.modelAdi = m.str(K("MODEL"));
    }
    b.kampanyaVar = KampanyaVarMi(db, b.isemri.value(K("KAMPIE_NO")).toDouble());
    return b;
}

bool KampanyaVarMi(const Db& db, double kampieNo)
{
    // A zero, negative or null campaign number, or a database without KAMPIE, means no campaign.
    if (kampieNo <= 0 || !db.dialect().tableExists(db, K("KAMPIE")))
        return false;
    Query q(db, QStringLiteral("SELECT 1 FROM KAMPIE WHERE SNO = :SNO"));
    q.bind(K("SNO"), kampieNo).exec();
    return q.next();
}

QVariantMap MusteriOku(const Db& db, const QString& cariKod)
{
    Query q(db, QStringLiteral("SELECT CARI_KOD, FIRMA_ADI, IND_YUZ_PAR, IND_YUZ_AKS, IND_YUZ_SRF, IND_YUZ_ISCI, "
                               "IND_YUZ_HSR, IND_YUZ_BKM, IND_YUZ_ARZ, TEL1, TEL2, TEL3, TEL4 FROM CARI "
                               "WHERE CARI_KOD = :K"));
    q.bind(K("K"), cariKod).exec();
    // Unknown customer code gives an empty map.
    return q.next() ? SatirOku(q) : QVariantMap{};
}

namespace {
double ParcaMiktari(const QVariantMap& r)
{
    // Issued quantity plus the pending delivery; a missing key counts as 0.
    return r.value(K("VERILEN_MIKTAR")).toDouble() + r.value(QLatin1String(kBekleyenTeslim)).toDouble();
}
} // namespace

ParcaTutari ParcaTutarHesapla(const QVariantMap& r)
{
    // E.g. 2 issued and 1 pending at 100 give TUTAR 300; ISK_ORAN 10 gives ISK_TUT 30 and NETTUT
    // 270; KDV 20 gives 324; STOK_MIKTAR 5 gives KALAN 2.
    ParcaTutari t;
    const double ver = ParcaMiktari(r);
    t.TUTAR = ver * r.value(K("STOK_FIYATI")).toDouble();
    t.ISK_TUT = r.value(K("ISK_ORAN")).toDouble() / 100.0 * t.TUTAR;
    t.NETTUT = t.TUTAR - t.ISK_TUT;
    t.IskluKdvliTutar = (r.value(K("KDV")).toDouble() + 100.0) * t.NETTUT / 100.0;
    t.KALAN = r.value(K("STOK_MIKTAR")).toDouble() - ver;
    return t;
}

IscilikTutari IscilikTutarHesapla(const QVariantMap& r)
{
    // E.g. price 50, SURE 2, QTY 3 give TOPLAM 300 and TSURE 6; ISK_ORAN 10 leaves NETTUT 270, and
    // KDV 20 gives 324.
    IscilikTutari t;
    const double qty = r.value(K("QTY")).toDouble(), sure = r.value(K("SURE")).toDouble();
    t.TOPLAM = r.value(K("ISCILIK_B_FIYATI")).toDouble() * sure * qty;
    t.ISK_TUT = r.value(K("ISK_ORAN")).toDouble() / 100.0 * t.TOPLAM;
    t.TSURE = qty * sure;
    t.NETTUT = t.TOPLAM - t.ISK_TUT;
    t.IskluKdvliTutar = (r.value(K("KDV")).toDouble() + 100.0) * t.NETTUT / 100.0;
    return t;
}

IsEmriToplamlari BelgeToplamlari(const QList<QVariantMap>& parcalar, const QList<QVariantMap>& iscilikler)
{
    // Only maps columns into line values, parts on issued plus pending quantity; all summing is
    // left to IsEmriToplamHesapla.
    QList<IsEmriSatiri> p, i;
    for (const auto& r : parcalar)
        p << ParcaSatiri(ParcaMiktari(r), r.value(K("STOK_FIYATI")).toDouble(),
                         r.value(K("ISK_ORAN")).toDouble(), r.value(K("KDV")).toDouble(),
                         r.value(K("GARANTI_TIPI")).toString());
    for (const auto& r : iscilikler)
        i << IscilikSatiri(r.value(K("SURE")).toDouble(), r.value(K("ISCILIK_B_FIYATI")).toDouble(),
                           r.value(K("QTY")).toDouble(), r.value(K("ISK_ORAN")).toDouble(),
                           r.value(K("KDV")).toDouble(), r.value(K("GARANTI_TIPI")).toString());
    return IsEmriToplamHesapla(p, i);
}

namespace {
double sinirla(double oran, double cap, bool kampanyaVar, const QString& tur, const Bildirim& bildir)
{
    // E.g. rate 15 with cap 10 gives 10 and a notice; cap 0 or a campaign keeps 15; rate 10 keeps
    // 10 silently.
    if (kampanyaVar || cap == 0 || oran <= cap)
        return oran;
    Bildir(bildir, MsgIcon::Information,
           QStringLiteral("Yetkiniz dahilinde uygulayabileceğiniz Max. %1 İskontosu %%2 olarak belirlenmiştir.")
               .arg(tur, FormatMoney(cap, QStringLiteral("0.##"))));
    return cap;
}
} // namespace

double ParcaIskontoSiniri(double oran, const SessionContext& ctx, bool kampanyaVar, const Bildirim& bildir)
{
    return sinirla(oran, ctx.AktifKullanici.max_isk_prc, kampanyaVar, QStringLiteral("Parça"), bildir);
}

double IscilikIskontoSiniri(double oran, const SessionContext& ctx, bool kampanyaVar, const Bildirim& bildir)
{
    return sinirla(oran, ctx.AktifKullanici.max_isk_isc, kampanyaVar, QStringLiteral("İşçilik"), bildir);
}

namespace {

int siraNo(const QVariantMap& r) { return r.value(K("SIRANO")).toInt(); }

// Always throws a warning-level IslemReddi; satirlariTazele assigns its results only at its end,
// so a throw leaves the copy's lists as they were.
[[noreturn]] void baskasiDegistirdi(const QString& tablo, const QVariantMap& r, bool sildi)
{
    // Parts lines are named by stock code, labour lines by fault code; an empty code leaves only
    // the line number.
    const QString kod = r.value(tablo == QLatin1String("ISEAYRIN") ? K("STOK_KOD_NO") : K("ARIZA_KODU")).toString().trimmed();
    const QString satir = kod.isEmpty() ? QStringLiteral("%1. satırını").arg(siraNo(r))
                                        : QStringLiteral("%1. satırını (%2)").arg(siraNo(r)).arg(kod);
    throw IslemReddi(QStringLiteral("Bu iş emrinin %1 siz açtıktan sonra başka bir kullanıcı %2. Değişiklikleriniz "
                                    "saklanmadı; iş emrini yeniden açınız.")
                         .arg(satir, sildi ? QStringLiteral("sildi") : QStringLiteral("değiştirdi")),
                     MsgIcon::Warning);
}

// Compares only the given columns, with the looser matching of ayni.
bool ayniSatir(const QVariantMap& a, const QVariantMap& b, const QStringList& cols)
{
    for (const QString& c : cols)
        if (!ayni(a.value(c), b.value(c)))
            return false;
    return true;
}

struct Tazelenen {
    QSet<int> baskalarinin;       // lines taken over from other workstations
    QHash<int, int> yeniNumaralar; // lines of this copy that moved
};

// Three-way merge per SIRANO: `yuklenen` is the base as read, `guncel` this copy, and the rows
// read now are the stored state.
Tazelenen satirlariTazele(const Db& db, const QString& tablo, const QString& no, int fyili,
                          QList<QVariantMap>& yuklenen, QList<QVariantMap>& guncel, const QSet<QString>& bizimKolonlar)
{
    const QList<QVariantMap> simdi = satirlarOku(db, tablo, no, fyili);
    const QStringList cols = kolonlar(db, tablo);
    QHash<int, const QVariantMap*> taban, bizim;
    for (const QVariantMap& r : yuklenen)
        taban.insert(siraNo(r), &r);
    for (const QVariantMap& r : guncel)
        bizim.insert(siraNo(r), &r);
    Tazelenen t;
    QList<QVariantMap> sonuc;
    QSet<int> kullanilan, kayitli;
    for (const QVariantMap& d : simdi) {
        const int s = siraNo(d);
        kayitli.insert(s);
        const QVariantMap* b = taban.value(s);
        // Kept as stored and counted as taken, so a new line of this copy cannot reuse the number.
        if (!b) {
            // Added by another workstation since this copy was read.
            t.baskalarinin.insert(s);
            sonuc << d;
            kullanilan.insert(s);
            continue;
        }
        const QVariantMap* m = bizim.value(s);
        // A line this copy deleted stays deleted only if nobody touched it since.
        if (!m) {
            // Deleted here: only as the copy read it.
            if (!ayniSatir(*b, d, cols))
                baskasiDegistirdi(tablo, d, false);
            continue;
        }
        // Starts from the stored row; a column takes this copy's value when it is one of ours or
        // still matches the base. E.g. base 100, stored 120: ours 100 keeps 120, ours 120 keeps
        // 120, ours 110 is refused.
        QVariantMap r = d;
        for (const QString& c : cols) {
            // The invoice and the claim own their marks: the stored one stands.
            if (c == QLatin1String("FATURANO") || c == QLatin1String("CLAIMNO"))
                continue;
            const QVariant& mv = m->value(c);
            if (bizimKolonlar.contains(c) || ayni(d.value(c), b->value(c)))
                r[c] = mv;
            else if (!ayni(mv, b->value(c)) && !ayni(mv, d.value(c)))
                baskasiDegistirdi(tablo, *m, false); // both changed the same field
        }
        sonuc << r;
        kullanilan.insert(s);
    }
    // Lines the copy read that are stored no more: deleted elsewhere.
    for (const QVariantMap& b : yuklenen) {
        const int s = siraNo(b);
        if (kayitli.contains(s))
            continue;
        const QVariantMap* m = bizim.value(s);
        if (m && !ayniSatir(*m, b, cols))
            baskasiDegistirdi(tablo, *m, true);
    }
    // This copy's new lines, past the numbers taken meanwhile.
    int enBuyuk = 0;
    for (const int s : std::as_const(kullanilan))
        enBuyuk = qMax(enBuyuk, s);
    for (const QVariantMap& m : guncel) {
        const int s = siraNo(m);
        if (taban.contains(s))
            continue;
        QVariantMap r = m;
        if (kullanilan.contains(s)) {
            r[K("SIRANO")] = ++enBuyuk;
            t.yeniNumaralar.insert(s, enBuyuk);
        }
        enBuyuk = qMax(enBuyuk, siraNo(r));
        kullanilan.insert(siraNo(r));
        sonuc << r;
    }
    // Stable, so rows with equal numbers keep their order.
    std::stable_sort(sonuc.begin(), sonuc.end(),
                     [](const QVariantMap& a, const QVariantMap& b) { return siraNo(a) < siraNo(b); });
    // From here the snapshot is the stored state, so the later diff writes exactly this copy's
    // part of the merge.
    yuklenen = simdi;
    guncel = sonuc;
    return t;
}

} // namespace

SatirTazeleme IsEmriSatirlariniTazele(const Db& db, IsEmriBelgesi& b, bool iscilikler, const QSet<QString>& bizimKolonlar)
{
    SatirTazeleme out;
    // Labour is merged first so its renumbering is known before the parts are; labour has no
    // columns that are ours alone.
    if (iscilikler) {
        const Tazelenen i = satirlariTazele(db, K("ISCILIK"), b.no(), b.fyili(), b.isciliklerYuklenen, b.iscilikler, {});
        out.yeniIscilikNumaralari = i.yeniNumaralar;
        // This copy's parts that name a labour line of its own follow the line.
        // (A number that moved was new in this copy, so a part naming it named that new line.)
        if (!i.yeniNumaralar.isEmpty()) {
            // A part's link is moved only in this copy's working list, before the parts merge
            // reads it.
            for (QVariantMap& p : b.parcalar) {
                const QVariant isc = p.value(K("ISC_SIRANO"));
                if (!isc.isNull() && i.yeniNumaralar.contains(isc.toInt()))
                    p[K("ISC_SIRANO")] = i.yeniNumaralar.value(isc.toInt());
            }
        }
    }
    const Tazelenen p = satirlariTazele(db, K("ISEAYRIN"), b.no(), b.fyili(), b.parcalarYuklenen, b.parcalar, bizimKolonlar);
    out.baskalarininParcalari = p.baskalarinin;
    return out;
}

void IsEmriMiktarKontrol(const IsEmriBelgesi& b)
{
    // Each parts line is checked on STOK_MIKTAR; the first failing line throws and stops the
    // check.
    for (const QVariantMap& r : b.parcalar)
        MiktarKontrol(r.value(K("STOK_MIKTAR")).toDouble(), r.value(K("SIRANO")).toInt(),
                      r.value(K("STOK_KOD_NO")).toString());
    // A labour line without a count is one piece.
    for (const QVariantMap& r : b.iscilikler)
        if (!r.value(K("QTY")).isNull())
            MiktarKontrol(r.value(K("QTY")).toDouble(), r.value(K("SIRANO")).toInt(), r.value(K("ARIZA_KODU")).toString());
}

IsEmriToplamlari IsEmriSatirlariYaz(const Db& db, const SessionContext& ctx, const IsEmriBelgesi& b,
                                    const IsEmriYazimi& w)
{
    // The step callback is optional; an empty one is skipped.
    const auto adim = [&w](const char* a) {
        if (w.adim)
            w.adim(a);
    };
    // Each table is written only when asked; the step names are reported either way.
    if (w.parcalar)
        satirlariUygula(db, K("ISEAYRIN"), b.no(), b.fyili(), b.parcalarYuklenen, b.parcalar);
    adim("parcalar");
    if (w.iscilikler)
        satirlariUygula(db, K("ISCILIK"), b.no(), b.fyili(), b.isciliklerYuklenen, b.iscilikler);
    adim("iscilikler");

    // Totals come from IsEmriToplamOku on the stored rows, not from the lists in memory.
    const IsEmriToplamlari t = IsEmriToplamOku(db, b.no(), b.fyili());
    QVariantMap binds = t.asRow();
    // Header columns are added after the totals, so a key naming a total replaces it.
    for (auto it = w.basliklar.cbegin(); it != w.basliklar.cend(); ++it)
        binds.insert(it.key(), Query::toDbValue(it.value(), db.backend()));
    QStringList sets;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        sets << QStringLiteral("%1 = :%1").arg(it.key());
    // Added after the SET list is built, so the key is only in the WHERE clause.
    binds.insert(K("K_NO"), b.no());
    db.execLater(QStringLiteral("UPDATE ISEMRI SET %1 WHERE IS_EMRI_NO = :K_NO").arg(sets.join(QStringLiteral(", "))),
                 binds);
    adim("toplamlar");

    // The movements follow the parts lines as they are stored now, whoever
    // wrote them: a copy that did not write its parts, or did not hold every
    // line, never drops another save's movements.
    const QList<QVariantMap> parcalar = w.parcalar ? b.parcalar : satirlarOku(db, K("ISEAYRIN"), b.no(), b.fyili());
    QList<stock::DepoHrkSatiri> hrk;
    hrk.reserve(parcalar.size() * 2);
    // Service warehouse "2" when the session names none.
    const QString servis = ctx.ServisDepoKodu.isEmpty() ? QStringLiteral("2") : ctx.ServisDepoKodu;
    for (const auto& r : parcalar) {
        const double stokNo = r.value(K("STOK_NO")).toDouble();
        // Lines without a stock number, 0 or missing, make no movement.
        if (stokNo == 0)
            continue;
        QString depo = r.value(K("DEPO_KODU")).toString().trimmed();
        if (depo.isEmpty())
            depo = AnaDepoKodu();
        // A line without a delivery date takes the vehicle's entry date.
        QDateTime tarih = Query::toDateTime(r.value(K("TESLIM_TRH")));
        if (!tarih.isValid())
            tarih = Query::toDateTime(b.isemri.value(K("ARAC_GIRIS_TRH")));
        const double ver = r.value(K("VERILEN_MIKTAR")).toDouble();
        const int sira = r.value(K("SIRANO")).toInt();
        const QVariant fiyat = r.value(K("STOK_FIYATI"));
        // Both rows use the issued quantity only, without the pending delivery, and carry the
        // line's number and price.
        stock::DepoHrkSatiri cikis = stock::DepoHrkHareket(u'I', sira, b.cariKod(), stokNo, depo, tarih, ver, fiyat);
        // The batch leaves stock with the part; the placeholder is no batch.
        const QString seri = r.value(K("SERINO")).toString().trimmed();
        if (!seri.isEmpty() && seri != QLatin1String("SERI/PARTI NO GIRINIZ"))
            cikis.SERINO = seri;
        hrk << cikis << stock::DepoHrkHareket(u'G', sira, b.cariKod(), stokNo, servis, tarih, ver, fiyat);
    }
    // One write for the whole work order's set, even when it is empty.
    stock::DepoHrkYazici(db).yaz(stock::DepoHrkBelge::Isemri(b.no()), hrk);
    adim("hareketler");
    return t;
}

double KabulKuru(const Db& db, const QString& doviz, const QDate& giris)
{
    // Returns whatever GetCurrencyRate finds for that date; callers read 0 as no rate.
    return GetCurrencyRate(db, doviz, false, giris);
}

bool DovizliFiyat(const Db& db, const SessionContext& ctx, const IsEmriBelgesi& b, QVariantMap& s,
                  const QString& fiyatKolonu)
{
    const QString dvz = s.value(K("DOVIZ_KODU")).toString().trimmed();
    // A blank or local currency clears all three currency fields and succeeds.
    if (dvz.isEmpty() || dvz == ctx.YerelPara) {
        s[K("TL_KURDEGER")] = QVariant();
        s[K("FYT_DOVIZ")] = QVariant();
        s[K("DOVIZ_KODU")] = QVariant();
        return true;
    }
    double kur = s.value(K("TL_KURDEGER")).toDouble();
    // A stored rate of 0 or 1 counts as not set and is looked up again.
    if (kur == 0 || kur == 1)
        kur = KabulKuru(db, dvz, b.girisTarihi());
    // No rate: warned through the document's notice and the line's price is left untouched.
    if (kur == 0) {
        Bildir(b.bildirim, MsgIcon::Warning, KurYokMesaji(dvz, b.girisTarihi()));
        return false;
    }
    s[K("TL_KURDEGER")] = kur;
    // E.g. FYT_DOVIZ 10 at rate 30 puts 300 in the given price column.
    s[fiyatKolonu] = kur * s.value(K("FYT_DOVIZ")).toDouble();
    return true;
}

} // namespace tornaly::workshop
