/*
 * Loads, checks, prices and saves workshop quotes. A quote is a header row in TEKLIF with part
 * lines in TEKPARCA and labour lines in TEKISCI, and it is held in memory as a Teklif value.
 * TeklifOku and TeklifYukle fill that value. ParcaEkle, FRTEkle and the imports change it, and
 * every part line they touch passes through ParcaSatiriniIsle, which sets the rate and local price
 * of foreign-currency lines. TeklifKaydet checks and reposts the quote, then locks the header by
 * its KAYIT_SURUM inside a transaction, writes it with totals from Teklif::toplam, and replaces
 * all lines. Most imports work on a copy and assign it back only at the end, so a thrown refusal
 * leaves the caller's quote as it was.
 */
#include "util/Utf8.h"
#include "guard/MiktarKontrol.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/SatirAlanlari.h"
#include "workshop/packages/Paket.h"
#include "stock/search/KodAdArama.h"

#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/BatchInsert.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "money/Money.h"
#include "services/KurBul.h"
#include "sql/SqlHelpers.h"
#include "util/DateCode.h"

#include <cmath>

namespace tornaly::invoicing {

namespace {

using text::S;

// A currency counts as local when it is blank after trimming or equals the session's local
// currency, so " " is treated as local too.
bool tk_yerelMi(const SessionContext& ctx, const QString& doviz)
{
    const QString d = doviz.trimmed();
    return d.isEmpty() || d == ctx.YerelPara;
}

// These header columns are in one fixed order, used for both the INSERT column list and its
// parameter names. TEKNO and KAYIT_SURUM are left out because the save adds them itself.
const QStringList& tk_baslikKolonlari()
{
    static const QStringList k{S("CARI_KODU"), S("TEKLIFTRH"), S("SASE_NO"),   S("PLAKA_NO"),    S("MOTOR_NO"),
                               S("MODEL"),     S("KM"),        S("IE_TIP"),    S("PER_KOD"),     S("DURUM"),
                               S("STATU"),     S("ACIKLAMA"),  S("ACIKLAMA1"), S("ACIKLAMA2"),   S("PARCA_TUT"),
                               S("ISCILIK_TUT"), S("BRUT"),    S("INDIRIM"),   S("YUZDE"),       S("KDVTUT"),
                               S("NETTUT")};
    return k;
}

// The totals are recomputed from the current lines through toplam(), so the stored PARCA_TUT,
// BRUT, NETTUT and the rest always follow the lines being written. The date is stored as midnight
// of TEKLIFTRH.
QVariantMap tk_baslikDegerleri(const Teklif& t)
{
    const TeklifToplam top = t.toplam();
    return {{S("TEKNO"), t.TEKNO},
            {S("CARI_KODU"), t.CARI_KODU},
            {S("TEKLIFTRH"), QDateTime(t.TEKLIFTRH, QTime(0, 0))},
            {S("SASE_NO"), t.SASE_NO},
            {S("PLAKA_NO"), t.PLAKA_NO},
            {S("MOTOR_NO"), t.MOTOR_NO},
            {S("MODEL"), t.MODEL},
            {S("KM"), t.KM},
            {S("IE_TIP"), t.IE_TIP},
            {S("PER_KOD"), t.PER_KOD},
            {S("DURUM"), t.DURUM},
            {S("STATU"), t.STATU},
            {S("ACIKLAMA"), t.ACIKLAMA},
            {S("ACIKLAMA1"), t.ACIKLAMA1},
            {S("ACIKLAMA2"), t.ACIKLAMA2},
            {S("PARCA_TUT"), top.PARCA_TUT},
            {S("ISCILIK_TUT"), top.ISCILIK_TUT},
            {S("BRUT"), top.BRUT},
            {S("INDIRIM"), top.INDIRIM},
            {S("YUZDE"), t.YUZDE},
            {S("KDVTUT"), top.KDVTUT},
            {S("NETTUT"), top.NETTUT}};
}

// Column-to-member tables read by SatirOku. The parts table names the same columns that
// tk_satirlariYaz writes.
const SatirAlani<TeklifParca> kParcaAlanlari[] = {
    {"STOK_KOD_NO", &TeklifParca::STOK_KOD_NO}, {"STOK_ADI_TR", &TeklifParca::STOK_ADI_TR},
    {"MIKTAR", &TeklifParca::MIKTAR},           {"BRFYT", &TeklifParca::BRFYT},
    {"KDV", &TeklifParca::KDV},                 {"ISKONTO", &TeklifParca::ISKONTO},
    {"FYT_DOVIZ", &TeklifParca::FYT_DOVIZ},     {"DOVIZ_KODU", &TeklifParca::DOVIZ_KODU},
    {"TL_KURDEGER", &TeklifParca::TL_KURDEGER}, {"BIRIMI", &TeklifParca::BIRIMI},
};

const SatirAlani<TeklifIscilik> kIscilikAlanlari[] = {
    {"FRT_KODU", &TeklifIscilik::FRT_KODU},   {"FRT_ADI", &TeklifIscilik::FRT_ADI},
    {"FRT_ZAMAN", &TeklifIscilik::FRT_ZAMAN}, {"BRMFYT", &TeklifIscilik::BRMFYT},
    {"KDV", &TeklifIscilik::KDV},             {"ISKONTO", &TeklifIscilik::ISKONTO},
};

const SatirAlani<StokBilgi> kStokAlanlari[] = {
    {"STOK_KOD_NO", &StokBilgi::STOK_KOD_NO},     {"STOK_ADI_TR", &StokBilgi::STOK_ADI_TR},
    {"BARKOD", &StokBilgi::BARKOD},               {"BIRIMI", &StokBilgi::BIRIMI},
    {"PAY", &StokBilgi::PAY},                     {"FYT_KUR", &StokBilgi::FYT_KUR, true},
    {"SAT_FYT_TL", &StokBilgi::SAT_FYT_TL},       {"SAT_FYT_DOVIZ", &StokBilgi::SAT_FYT_DOVIZ},
    {"KDV", &StokBilgi::KDV},
};

// Lines are read back ordered by stock code, so a reloaded quote lists its parts by code whatever
// order they were entered in.
QList<TeklifParca> tk_parcalariOku(const Db& db, double tekno)
{
    QList<TeklifParca> r;
    Query q(db, S("SELECT * FROM TEKPARCA WHERE TEKNO = :N ORDER BY STOK_KOD_NO"));
    q.bind(S("N"), tekno).exec();
    while (q.next())
        r.append(SatirOku(q, kParcaAlanlari));
    return r;
}

// Labour lines come back ordered by FRT_KODU, the same way part lines are ordered by stock code.
QList<TeklifIscilik> tk_iscilikleriOku(const Db& db, double tekno)
{
    QList<TeklifIscilik> r;
    Query q(db, S("SELECT * FROM TEKISCI WHERE TEKNO = :N ORDER BY FRT_KODU"));
    q.bind(S("N"), tekno).exec();
    while (q.next())
        r.append(SatirOku(q, kIscilikAlanlari));
    return r;
}

// Replaces every line of the quote by deleting both line tables' rows and inserting the in-memory
// lines. Both callers run this inside an open Transaction before commit, so the deletes and
// inserts commit together with the header.
void tk_satirlariYaz(const Db& db, const Teklif& t)
{
    const QVariantMap n{{S("N"), t.TEKNO}};
    db.exec(S("DELETE FROM TEKPARCA WHERE TEKNO = :N"), n);
    db.exec(S("DELETE FROM TEKISCI WHERE TEKNO = :N"), n);
    // Empty strings are stored as SQL NULL, so a blank currency code or unit is written as NULL
    // and not as ''.
    const auto bos = [](const QString& s) { return s.isEmpty() ? QVariant() : QVariant(s); };
    BatchInsert p(db, S("TEKPARCA"),
                  {S("TEKNO"), S("STOK_KOD_NO"), S("STOK_ADI_TR"), S("MIKTAR"), S("BRFYT"), S("KDV"), S("ISKONTO"),
                   S("FYT_DOVIZ"), S("DOVIZ_KODU"), S("TL_KURDEGER"), S("BIRIMI")});
    for (const TeklifParca& s : t.parcalar) {
        // A line counts as foreign only when it has a currency code. Local lines store NULL for
        // foreign price and rate, whatever numbers those members still hold.
        const bool doviz = !s.DOVIZ_KODU.isEmpty();
        p.value(t.TEKNO).value(s.STOK_KOD_NO).value(s.STOK_ADI_TR).value(s.MIKTAR).value(s.BRFYT).value(s.KDV)
            .value(s.ISKONTO).value(doviz ? QVariant(s.FYT_DOVIZ) : QVariant()).value(bos(s.DOVIZ_KODU))
            .value(doviz ? QVariant(s.TL_KURDEGER) : QVariant()).value(bos(s.BIRIMI));
        p.endRow();
    }
    p.flush();
    BatchInsert i(db, S("TEKISCI"),
                  {S("TEKNO"), S("FRT_KODU"), S("FRT_ADI"), S("FRT_ZAMAN"), S("BRMFYT"), S("KDV"), S("ISKONTO")});
    for (const TeklifIscilik& s : t.iscilikler) {
        if (s.FRT_KODU.trimmed().isEmpty())
            continue; // a labour line without code is never written
        i.value(t.TEKNO).value(s.FRT_KODU).value(s.FRT_ADI).value(s.FRT_ZAMAN).value(s.BRMFYT).value(s.KDV)
            .value(s.ISKONTO);
        i.endRow();
    }
    i.flush();
}

// The numeric member alone cannot tell a missing card price from 0, so fiyatVar records whether
// SAT_FYT_TL was NULL.
StokBilgi tk_stokBilgisi(const Query& q)
{
    StokBilgi s = SatirOku(q, kStokAlanlari);
    s.fiyatVar = !q.isNull(S("SAT_FYT_TL"));
    return s;
}

// This select list is shared by card lookups; the trailing space lets a WHERE clause be appended
// directly.
const QString tk_stokSecimi = QStringLiteral(
    "SELECT STOK_NO, STOK_ADI_TR, BARKOD, STOK_KOD_NO, GRUP_NO, BIRIMI, SAT_FYT_TL, KDV, PAY, SAT_FYT_DOVIZ, FYT_KUR, "
    "MERKEZ FROM STOK ");

// Returns the card whose code matches exactly, taking the first row if several match, or nullopt
// when there is none.
std::optional<StokBilgi> tk_stokKarti(const Db& db, const QString& kod)
{
    Query q(db, tk_stokSecimi + S("WHERE STOK_KOD_NO = :K"));
    q.bind(S("K"), kod).exec();
    if (!q.next())
        return std::nullopt;
    return tk_stokBilgisi(q);
}

// Parses a trimmed cell as money. An empty cell is refused even if ParseMoney would accept it; on
// any refusal *tamam is false and the result is 0.
double tk_sayi(const QString& metin, bool* tamam)
{
    double v = 0;
    *tamam = ParseMoney(metin.trimmed(), &v) && !metin.trimmed().isEmpty();
    return *tamam ? v : 0;
}

} // namespace

// Each part line, and each labour line with its time as quantity and its labour flag set, becomes
// one TeklifToplam::Satir. TeklifToplam then applies the header's YUZDE.
TeklifToplam Teklif::toplam() const
{
    QList<TeklifToplam::Satir> satirlar;
    for (const TeklifParca& p : parcalar)
        satirlar.append(p.satir());
    for (const TeklifIscilik& i : iscilikler)
        satirlar.append(i.satir());
    return TeklifToplam(satirlar, YUZDE);
}

// Returns the first index whose code is exactly equal, or -1. There is no trimming, so "A1 " and
// "A1" are separate lines.
int Teklif::parcaSirasi(const QString& kod) const
{
    for (int i = 0; i < parcalar.size(); ++i)
        if (parcalar.at(i).STOK_KOD_NO == kod)
            return i;
    return -1;
}

int Teklif::iscilikSirasi(const QString& kod) const
{
    for (int i = 0; i < iscilikler.size(); ++i)
        if (iscilikler.at(i).FRT_KODU == kod)
            return i;
    return -1;
}

// ---- records ----------------------------------------------------------------

Teklif YeniTeklif(const SessionContext& ctx, const Db& db)
{
    // Fields not set here keep the Teklif defaults: DURUM "R", STATU 1, and yeni true, so the
    // first save inserts the header.
    Teklif t;
    t.TEKNO = double(TakeCounterNumber(db, S("NEWTEKLF")));
    t.TEKLIFTRH = ServerToday(db);
    t.PER_KOD = ctx.AktifKullanici.per_kod;
    return t;
}

// KAYIT_SURUM is read into surum, the version TeklifKaydet later hands to the lock. STATU is not
// in this table and is read by hand below.
const SatirAlani<Teklif> kTeklifAlanlari[] = {
    {"TEKNO", &Teklif::TEKNO},
    {"CARI_KODU", &Teklif::CARI_KODU},
    {"TEKLIFTRH", &Teklif::TEKLIFTRH},
    {"SASE_NO", &Teklif::SASE_NO},
    {"PLAKA_NO", &Teklif::PLAKA_NO},
    {"MOTOR_NO", &Teklif::MOTOR_NO},
    {"MODEL", &Teklif::MODEL},
    {"KM", &Teklif::KM},
    {"IE_TIP", &Teklif::IE_TIP},
    {"PER_KOD", &Teklif::PER_KOD},
    {"DURUM", &Teklif::DURUM},
    {"ACIKLAMA", &Teklif::ACIKLAMA},
    {"ACIKLAMA1", &Teklif::ACIKLAMA1},
    {"ACIKLAMA2", &Teklif::ACIKLAMA2},
    {"YUZDE", &Teklif::YUZDE},
    {"KAYIT_SURUM", &Teklif::surum},
};

std::optional<Teklif> TeklifOku(const Db& db, double tekno)
{
    Query q(db, S("SELECT * FROM TEKLIF WHERE TEKNO = :N"));
    q.bind(S("N"), tekno).exec();
    if (!q.next())
        return std::nullopt;
    Teklif t = SatirOku(q, kTeklifAlanlari);
    // A NULL STATU reads as 0, not as the struct's default of 1.
    t.STATU = q.isNull(S("STATU")) ? 0 : int(q.integer(S("STATU")));
    // A quote read from the table must be updated, not inserted, at its next save.
    t.yeni = false;
    // The header query is finished before the two line queries run on the same Db.
    q.finish();
    t.parcalar = tk_parcalariOku(db, tekno);
    t.iscilikler = tk_iscilikleriOku(db, tekno);
    return t;
}

Teklif TeklifYukle(const SessionContext& ctx, const Db& db, double tekno)
{
    // A negative number, such as the -1 of a new editor, skips the read. A number that is not
    // found also gives a new quote, which takes a fresh number from the counter rather than the
    // one asked for.
    if (tekno >= 0)
        if (auto t = TeklifOku(db, tekno))
            return *t;
    return YeniTeklif(ctx, db);
}

void TeklifKontrol(const Teklif& t)
{
    // An empty chassis number passes this length check; any other must be exactly 17 characters,
    // so a 16-character entry is refused.
    if (!t.SASE_NO.isEmpty() && t.SASE_NO.size() != 17)
        throw IslemReddi(S("Şase 17 hane olmalı!"), MsgIcon::Warning);
    if (!IsUpperAlnumCode(t.SASE_NO))
        throw IslemReddi(S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (!IsUpperAlnumCode(t.PLAKA_NO))
        throw IslemReddi(S("PLAKA da Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    // Each part's quantity is checked with a 1-based line number and its stock code for the
    // message.
    for (int i = 0; i < t.parcalar.size(); ++i)
        MiktarKontrol(t.parcalar.at(i).MIKTAR, i + 1, t.parcalar.at(i).STOK_KOD_NO);
}

QString EskiKopyaMesaji() { return KayitEskiKopyaMesaji(); }

void TeklifKaydet(const SessionContext& ctx, const Db& db, Teklif& t)
{
    // The checks run before anything is reposted or written, so a refused quote leaves both the
    // tables and t untouched.
    TeklifKontrol(t);
    // Lines are reposted on t itself, so rates fetched here stay on the caller's quote even if the
    // write below fails. A line with no rate throws before any database write.
    for (TeklifParca& p : t.parcalar)
        ParcaSatiriniIsle(ctx, db, t, p);
    // The header values are built once, outside the retried block, from the reposted lines. Each
    // attempt replaces only SURUM.
    QVariantMap b = tk_baslikDegerleri(t);
    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        // The expected version is YeniKayitSurumu for an unsaved quote and the version read
        // otherwise. The version the lock returns becomes the new KAYIT_SURUM.
        b[S("SURUM")] = KayitKilitle(db, {S("TEKLIF"), S("TEKNO = :N"), {{S("N"), t.TEKNO}}},
                                     t.yeni ? YeniKayitSurumu : t.surum)
                            .surum;
        // The parameter names repeat the column names with a colon, e.g. "(TEKNO, CARI_KODU, …,
        // KAYIT_SURUM) VALUES (:TEKNO, :CARI_KODU, …, :SURUM)", which is why the map keys must
        // equal the column names.
        if (t.yeni)
            db.exec(S("INSERT INTO TEKLIF (TEKNO, ") + tk_baslikKolonlari().join(S(", ")) + S(", KAYIT_SURUM) VALUES (:TEKNO, :") +
                        tk_baslikKolonlari().join(S(", :")) + S(", :SURUM)"),
                    b);
        else
            db.exec(S("UPDATE TEKLIF SET ") + AssignSql(tk_baslikKolonlari()) + S(", KAYIT_SURUM = :SURUM WHERE TEKNO = :TEKNO"), b);
        // Lines are replaced after the header, in the same transaction, so header totals and lines
        // commit together.
        tk_satirlariYaz(db, t);
        tr.commit();
    });
    // yeni and surum change only after the block returns. If an error escapes, the quote keeps its
    // old state and the next save again inserts or locks with the old version.
    t.yeni = false;
    t.surum = b.value(S("SURUM")).toInt();
}

bool TeklifSatistaKullanildi(const Db& db, double tekno)
{
    // Without a SATIS table or a TEKLIF_NO column, the quote is reported as unused instead of
    // running a query that would fail.
    if (!db.dialect().tableExists(db, S("SATIS")) || !db.dialect().columnExists(db, S("SATIS"), S("TEKLIF_NO")))
        return false;
    Query q(db, S("SELECT COUNT(*) FROM SATIS WHERE TEKLIF_NO = :N"));
    q.bind(S("N"), tekno).exec();
    return q.next() && q.value(0).toLongLong() > 0;
}

void TeklifSil(const SessionContext& ctx, const Db& db, double tekno)
{
    // Deletion needs the first character of the user's teklif right to be "Y".
    RequireRight(ctx.AktifKullanici.teklif.left(1) == QLatin1String("Y"));
    const QVariantMap n{{S("N"), tekno}};
    // Lines are deleted before the header, all in one transaction. Unlike saving, no version check
    // is made.
    Transaction tr(db);
    db.exec(S("DELETE FROM TEKPARCA WHERE TEKNO = :N"), n);
    db.exec(S("DELETE FROM TEKISCI WHERE TEKNO = :N"), n);
    db.exec(S("DELETE FROM TEKLIF WHERE TEKNO = :N"), n);
    tr.commit();
}

void TeklifFiyatGuncelle(const SessionContext& ctx, const Db& db, double tekno)
{
    RetryAfterAsking(db, [&] {
        Transaction tr(db);
        const QVariantMap n{{S("N"), tekno}};
        // The header row is locked with the dialect's row-lock suffix. A missing quote returns
        // before commit with nothing changed.
        Query kilit(db, S("SELECT KAYIT_SURUM FROM TEKLIF WHERE TEKNO = :N") + db.dialect().rowLockSuffix());
        kilit.bind(S("N"), tekno).exec();
        if (!kilit.next())
            return;
        kilit.finish();
        // Each labour line takes the highest FRT price of its code. The EXISTS condition keeps
        // lines whose code has no priced FRT row, which would otherwise get the subquery's NULL
        // MAX.
        db.exec(S("UPDATE TEKISCI SET BRMFYT = (SELECT MAX(F.BIRIM_FIYAT_TL) FROM FRT F WHERE F.FRT_KODU = TEKISCI.FRT_KODU) "
                  "WHERE TEKNO = :N AND EXISTS (SELECT 1 FROM FRT F WHERE F.FRT_KODU = TEKISCI.FRT_KODU "
                  "AND F.BIRIM_FIYAT_TL IS NOT NULL)"),
                n);
        // NULL discounts and a NULL header percentage are stored as 0 before the quote is read
        // back.
        db.exec(S("UPDATE TEKISCI SET ISKONTO = 0 WHERE TEKNO = :N AND ISKONTO IS NULL"), n);
        db.exec(S("UPDATE TEKPARCA SET ISKONTO = 0 WHERE TEKNO = :N AND ISKONTO IS NULL"), n);
        db.exec(S("UPDATE TEKLIF SET YUZDE = 0 WHERE TEKNO = :N AND YUZDE IS NULL"), n);
        // Parts are priced as the editor's own refresh prices them: a foreign card
        // gives its foreign price re-rated, so the editor's next save keeps it.
        Teklif t = *TeklifOku(db, tekno);
        // Part prices follow the same rule as ParcaFiyatGuncelle: foreign cards get their foreign
        // price rated at the quote date, and the lines are then rewritten.
        ParcaFiyatGuncelle(ctx, db, t);
        tk_satirlariYaz(db, t);
        // The header's totals as the editor computes them.
        QVariantMap b = tk_baslikDegerleri(t);
        // The version is raised by one here, not through KayitKilitle, so the stored version no
        // longer matches what any open editor read.
        b[S("SURUM")] = t.surum + 1;
        // Only totals and version are updated; the other header columns stay as stored.
        db.exec(S("UPDATE TEKLIF SET PARCA_TUT = :PARCA_TUT, ISCILIK_TUT = :ISCILIK_TUT, BRUT = :BRUT, INDIRIM = :INDIRIM, "
                  "KDVTUT = :KDVTUT, NETTUT = :NETTUT, KAYIT_SURUM = :SURUM WHERE TEKNO = :TEKNO"),
                b);
        tr.commit();
    });
}

// ---- lines ------------------------------------------------------------------

const QStringList& StokBilgiKolonlari()
{
    // These are the columns asked of the search beyond code and name; StokBilgisi reads exactly
    // these keys.
    static const QStringList k{S("BARKOD"), S("BIRIMI"), S("PAY"), S("FYT_KUR"), S("SAT_FYT_TL"), S("SAT_FYT_DOVIZ"),
                               S("KDV")};
    return k;
}

// Missing keys give empty strings and zeros, and a missing SAT_FYT_TL leaves fiyatVar false.
// FYT_KUR is trimmed so the currency comparisons see no padding.
StokBilgi StokBilgisi(const QVariantMap& r)
{
    StokBilgi s;
    s.STOK_KOD_NO = r.value(S("STOK_KOD_NO")).toString();
    s.STOK_ADI_TR = r.value(S("STOK_ADI_TR")).toString();
    s.BARKOD = r.value(S("BARKOD")).toString();
    s.BIRIMI = r.value(S("BIRIMI")).toString();
    s.PAY = r.value(S("PAY")).toString();
    s.FYT_KUR = r.value(S("FYT_KUR")).toString().trimmed();
    s.fiyatVar = !r.value(S("SAT_FYT_TL")).isNull();
    s.SAT_FYT_TL = r.value(S("SAT_FYT_TL")).toDouble();
    s.SAT_FYT_DOVIZ = r.value(S("SAT_FYT_DOVIZ")).toDouble();
    s.KDV = r.value(S("KDV")).toDouble();
    return s;
}

QList<StokBilgi> StokAra(const Db& db, StokArama tur, const QString& metin)
{
    stock::AramaIstegi istek;
    istek.mod = tur == StokArama::Kod ? stock::AramaModu::Kod
                : tur == StokArama::Ad ? stock::AramaModu::Ad
                                       : stock::AramaModu::Barkod;
    istek.adBasta = true;
    istek.metin = metin;
    istek.ekKolonlar = StokBilgiKolonlari();
    istek.sinir = 0;
    QList<StokBilgi> r;
    for (const QVariantMap& satir : stock::KodAdAra(db, istek))
        r.append(StokBilgisi(satir));
    return r;
}

QList<FrtBilgi> FrtAra(const Db& db, FrtArama tur, const QString& metin, const QString& model)
{
    stock::AramaIstegi istek;
    istek.kaynak = stock::AramaKaynagi::Iscilik;
    istek.mod = tur == FrtArama::Kod ? stock::AramaModu::Kod : stock::AramaModu::Ad;
    istek.adBasta = true;
    istek.metin = metin;
    istek.ekKolonlar = {S("MODEL_KODU"), S("FRT_ZAMAN"), S("BIRIM_FIYAT_TL"), S("KDV")};
    istek.sinir = 0;
    // The general operations, and those of the model's labour group.
    if (!model.trimmed().isEmpty()) {
        // The model's labour group is found through MODEL.ARC_MODEL_KODU and MODELKOD; only the
        // first matching row is used.
        Query g(db, S("SELECT K.ISCILIK_KOD FROM MODEL M JOIN MODELKOD K ON K.MODEL_KOD = M.MODEL "
                      "WHERE M.ARC_MODEL_KODU = :M"));
        g.bind(S("M"), model.trimmed()).exec();
        istek.ekKosul = S("AND MODEL_KODU IN ('ZZ', :G)");
        // A model with no group binds an empty string, so besides 'ZZ' only rows whose MODEL_KODU
        // is empty can match.
        istek.ekDegerler[S("G")] = g.next() ? g.str(S("ISCILIK_KOD")) : QString();
    } else {
        istek.ekKosul = S("AND MODEL_KODU = 'ZZ'");
    }
    QList<FrtBilgi> r;
    for (const QVariantMap& satir : stock::KodAdAra(db, istek)) {
        FrtBilgi f;
        f.FRT_KODU = satir.value(S("FRT_KODU")).toString();
        f.FRT_ADI = satir.value(S("FRT_ADI")).toString();
        f.MODEL_KODU = satir.value(S("MODEL_KODU")).toString();
        f.FRT_ZAMAN = satir.value(S("FRT_ZAMAN")).toDouble();
        f.BIRIM_FIYAT_TL = satir.value(S("BIRIM_FIYAT_TL")).toDouble();
        f.KDV = satir.value(S("KDV")).toDouble();
        r.append(f);
    }
    return r;
}

namespace {
// Reads one rate column of the customer row. A blank customer code gives 0 without a query, and so
// does a customer that is not found.
double tk_cariOrani(const Db& db, const QString& cariKod, const QString& kolon)
{
    if (cariKod.trimmed().isEmpty())
        return 0;
    // The column is one of this file's fixed names.
    Query q(db, S("SELECT %1 FROM CARI WHERE CARI_KOD = :K").arg(kolon));
    q.bind(S("K"), cariKod).exec();
    return q.next() ? q.num(kolon) : 0;
}
} // namespace

// The PAY letter picks the column: A for IND_YUZ_AKS, P for IND_YUZ_PAR, S or Y for IND_YUZ_SRF.
// Any other letter gives 0 without a query.
double ParcaMusteriIskontosu(const Db& db, const QString& cariKod, const QString& pay)
{
    const QString p = pay.trimmed();
    if (p == QLatin1String("A"))
        return tk_cariOrani(db, cariKod, S("IND_YUZ_AKS"));
    if (p == QLatin1String("P"))
        return tk_cariOrani(db, cariKod, S("IND_YUZ_PAR"));
    if (p == QLatin1String("S") || p == QLatin1String("Y"))
        return tk_cariOrani(db, cariKod, S("IND_YUZ_SRF"));
    return 0;
}

// H reads IND_YUZ_HSR and P reads IND_YUZ_BKM. Every other type, an empty one included, reads
// IND_YUZ_ARZ.
double IscilikMusteriIskontosu(const Db& db, const QString& cariKod, const QString& ieTip)
{
    const QString t = ieTip.trimmed();
    if (t == QLatin1String("H"))
        return tk_cariOrani(db, cariKod, S("IND_YUZ_HSR"));
    if (t == QLatin1String("P"))
        return tk_cariOrani(db, cariKod, S("IND_YUZ_BKM"));
    return tk_cariOrani(db, cariKod, S("IND_YUZ_ARZ"));
}

void ParcaSatiriniIsle(const SessionContext& ctx, const Db& db, const Teklif& t, TeklifParca& p)
{
    // A local line keeps BRFYT as it is and has its foreign price, code and rate cleared.
    if (tk_yerelMi(ctx, p.DOVIZ_KODU)) {
        p.FYT_DOVIZ = 0;
        p.DOVIZ_KODU.clear();
        p.TL_KURDEGER = 0;
        return;
    }
    p.DOVIZ_KODU = p.DOVIZ_KODU.trimmed();
    // A rate of 0 or 1 is taken as not set and fetched for the quote date; any other rate is kept
    // as given.
    if (p.TL_KURDEGER == 0 || p.TL_KURDEGER == 1) {
        const double kur = GetCurrencyRate(db, p.DOVIZ_KODU, false, t.TEKLIFTRH);
        // A foreign price is never turned into a local one at a rate of 1.
        if (kur <= 0)
            throw IslemReddi(p.STOK_KOD_NO + S(": ") + KurYokMesaji(p.DOVIZ_KODU, t.TEKLIFTRH));
        p.TL_KURDEGER = kur;
    }
    // The local price is always recomputed for a foreign line. For example, FYT_DOVIZ 10 at rate
    // 32.5 gives BRFYT 325, whatever BRFYT held before.
    p.BRFYT = p.FYT_DOVIZ * p.TL_KURDEGER;
}

int ParcaEkle(const SessionContext& ctx, const Db& db, Teklif& t, const StokBilgi& s)
{
    int i = t.parcaSirasi(s.STOK_KOD_NO);
    // An existing line is copied, so its quantity, price, discount and currency fields survive.
    TeklifParca p = i >= 0 ? t.parcalar.at(i) : TeklifParca{};
    p.STOK_KOD_NO = s.STOK_KOD_NO;
    p.STOK_ADI_TR = s.STOK_ADI_TR;
    // VAT is truncated toward zero, e.g. 18.9 becomes 18.
    p.KDV = std::trunc(s.KDV);
    p.BIRIMI = s.BIRIMI;
    // Only a new line takes quantity 1, the card's price and the customer's discount.
    if (i < 0) {
        p.MIKTAR = 1;
        const KartFiyati f = KartinSatisFiyati(ctx.YerelPara, s.SAT_FYT_TL, s.SAT_FYT_DOVIZ, s.FYT_KUR);
        p.BRFYT = f.yerel;
        if (!f.dovizKodu.isEmpty()) {
            p.FYT_DOVIZ = f.doviz;
            p.DOVIZ_KODU = f.dovizKodu;
            // A rate of 0 makes ParcaSatiriniIsle fetch the quote date's rate.
            p.TL_KURDEGER = 0;
        }
        p.ISKONTO = ParcaMusteriIskontosu(db, t.CARI_KODU, s.PAY);
    }
    // Existing lines are reposted too, so a foreign line already on the quote gets its BRFYT
    // recomputed.
    ParcaSatiriniIsle(ctx, db, t, p);
    if (i < 0) {
        t.parcalar.append(p);
        i = int(t.parcalar.size()) - 1;
    } else {
        t.parcalar[i] = p;
    }
    return i;
}

int FRTEkle(const Db& db, Teklif& t, const FrtBilgi& f)
{
    // A code refused by the damage-labour check returns -1 and leaves the quote unchanged.
    if (!CheckDamageLabourCode(t.IE_TIP, t.SASE_NO, f.FRT_KODU, true))
        return -1;
    int i = t.iscilikSirasi(f.FRT_KODU);
    if (i < 0) {
        TeklifIscilik yeni;
        // Only a new line takes the customer's discount; an existing line keeps its own and takes
        // the name, time, price and VAT.
        yeni.ISKONTO = IscilikMusteriIskontosu(db, t.CARI_KODU, t.IE_TIP);
        t.iscilikler.append(yeni);
        i = int(t.iscilikler.size()) - 1;
    }
    // The reference is taken after any append, because appending can move the list's elements.
    TeklifIscilik& l = t.iscilikler[i];
    l.FRT_KODU = f.FRT_KODU;
    l.FRT_ADI = f.FRT_ADI;
    l.FRT_ZAMAN = f.FRT_ZAMAN;
    l.BRMFYT = f.BIRIM_FIYAT_TL;
    l.KDV = f.KDV;
    return i;
}

std::optional<QString> IskontoSiniri(const t_user& user, bool iscilik, double& iskonto)
{
    const double sinir = iscilik ? user.max_isk_isc : user.max_isk_prc;
    // A cap of 0 means no cap, and a rate equal to the cap is allowed. With a cap of 10 and 15
    // asked, iskonto becomes 10 and the message shows "10".
    if (sinir == 0 || iskonto <= sinir)
        return std::nullopt;
    iskonto = sinir;
    const QString oran = FormatMoney(sinir, S("0.##"));
    return (iscilik ? S("Yetkiniz dahilinde uygulayabileceğiniz Max. İşçilik İskontosu %")
                    : S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %")) +
           oran + S(" olarak belirlenmiştir.");
}

// ---- imports and price maintenance ------------------------------------------

namespace {
// A labour line taken from another document: the line with that code takes
// its name, time, price and VAT and keeps its discount; otherwise a new line.
void tk_iscilikKoy(Teklif& y, const TeklifIscilik& gelen)
{
    int i = y.iscilikSirasi(gelen.FRT_KODU);
    if (i < 0) {
        y.iscilikler.append(TeklifIscilik{});
        i = int(y.iscilikler.size()) - 1;
    }
    // The incoming discount is not copied: a new line starts at 0 and an existing one keeps its
    // own.
    TeklifIscilik& l = y.iscilikler[i];
    l.FRT_KODU = gelen.FRT_KODU;
    l.FRT_ADI = gelen.FRT_ADI;
    l.FRT_ZAMAN = gelen.FRT_ZAMAN;
    l.BRMFYT = gelen.BRMFYT;
    l.KDV = gelen.KDV;
}
} // namespace

void IsEmrindenAktar(const SessionContext& ctx, const Db& db, Teklif& t, const QString& isEmriNo)
{
    // With several fiscal years, the newest row is taken, and its FYILI selects the lines below.
    Query h(db, S("SELECT * FROM ISEMRI WHERE IS_EMRI_NO = :N ORDER BY FYILI DESC"));
    h.bind(S("N"), isEmriNo).exec();
    if (!h.next())
        return;
    Teklif y = t;
    y.CARI_KODU = h.str(S("CARI_KOD"));
    y.SASE_NO = h.str(S("SASI_NO"));
    y.PLAKA_NO = h.str(S("PLAKA_NO"));
    y.MOTOR_NO = h.str(S("MOTOR_NO"));
    y.MODEL = h.str(S("ARAC_MODEL"));
    y.KM = h.num(S("KM"));
    // The order number and year are captured before the header query is finished, and both line
    // queries bind them.
    const QVariantMap b{{S("N"), isEmriNo}, {S("Y"), h.value(S("FYILI"))}};
    h.finish();
    Query p(db, S("SELECT * FROM ISEAYRIN WHERE ISEMRI_NO = :N AND FYILI = :Y ORDER BY SIRANO"));
    p.bindAll(b).exec();
    while (p.next()) {
        const QString kod = p.str(S("STOK_KOD_NO"));
        if (kod.trimmed().isEmpty())
            continue;
        const int i = y.parcaSirasi(kod);
        TeklifParca l = i >= 0 ? y.parcalar.at(i) : TeklifParca{};
        l.STOK_KOD_NO = kod;
        l.STOK_ADI_TR = p.str(S("YEDEK_P_ADI"));
        l.KDV = p.num(S("KDV"));
        l.FYT_DOVIZ = p.num(S("FYT_DOVIZ"));
        // Currency and rate come from the work-order line. A rate of 0 or 1 is replaced by the
        // quote date's rate, and a local currency clears these fields.
        l.TL_KURDEGER = p.num(S("TL_KURDEGER"));
        l.DOVIZ_KODU = p.str(S("DOVIZ_KODU"));
        if (i < 0) {
            // A line already on the quote keeps its quantity and price, as the stock search leaves it.
            l.MIKTAR = p.num(S("VERILEN_MIKTAR")) > 0 ? p.num(S("VERILEN_MIKTAR")) : 1;
            l.BRFYT = p.num(S("STOK_FIYATI"));
        }
        // For a foreign line, the STOK_FIYATI set above is replaced by FYT_DOVIZ times the rate.
        ParcaSatiriniIsle(ctx, db, y, l);
        if (i < 0)
            y.parcalar.append(l);
        else
            y.parcalar[i] = l;
    }
    p.finish();
    Query c(db, S("SELECT * FROM ISCILIK WHERE ISEMRI_NO = :N AND FYILI = :Y ORDER BY SIRANO"));
    c.bindAll(b).exec();
    while (c.next()) {
        const QString kod = c.str(S("ARIZA_KODU"));
        // Blank codes and codes refused by the damage-labour check are skipped without a message.
        if (kod.trimmed().isEmpty() || !CheckDamageLabourCode(y.IE_TIP, y.SASE_NO, kod, true))
            continue;
        // The braces follow the member order of TeklifIscilik: code, name, time, unit price, VAT,
        // discount.
        tk_iscilikKoy(y, TeklifIscilik{kod, c.str(S("ARIZA_ADI")), c.num(S("SURE")), c.num(S("ISCILIK_B_FIYATI")),
                                        c.num(S("KDV")), 0});
    }
    t = y;
}

void PakettenAktar(const SessionContext& ctx, const Db& db, Teklif& t, double paketNo, const QString& paketTip)
{
    // A package number of 0 or less does nothing.
    if (paketNo <= 0)
        return;
    Teklif y = t;
    for (const QVariantMap& r : workshop::PaketParcalari(db, paketNo, paketTip)) {
        const QString kod = r.value(S("STOK_KOD_NO")).toString().trimmed();
        if (kod.isEmpty())
            continue;
        const int i = y.parcaSirasi(kod);
        TeklifParca l = i >= 0 ? y.parcalar.at(i) : TeklifParca{};
        l.STOK_KOD_NO = kod;
        l.STOK_ADI_TR = r.value(S("STOK_ADI_TR")).toString();
        l.KDV = r.value(S("KDV")).toDouble();
        if (i < 0) {
            l.MIKTAR = r.value(S("MIKTAR")).toDouble();
            l.BRFYT = r.value(S("BRFYT")).toDouble();
        } else {
            // The package quantity is added to the line's own, so 2 on the quote plus 3 in the
            // package gives 5.
            l.MIKTAR += r.value(S("MIKTAR")).toDouble();
        }
        ParcaSatiriniIsle(ctx, db, y, l);
        if (i < 0)
            y.parcalar.append(l);
        else
            y.parcalar[i] = l;
    }
    for (const QVariantMap& r : workshop::PaketIscilikleri(db, paketNo, paketTip)) {
        const QString kod = r.value(S("FRT_KODU")).toString().trimmed();
        if (kod.isEmpty())
            continue;
        tk_iscilikKoy(y, TeklifIscilik{kod, r.value(S("FRT_ADI")).toString(), r.value(S("FRT_ZAMAN")).toDouble(),
                                        r.value(S("BRFYT")).toDouble(), r.value(S("KDV")).toDouble(), 0});
    }
    t = y;
}

QString ExcelFormatMesaji()
{
    return S("Aktarım formatı :\r\nStokKodu, Miktar, Fiyat_TL, Fiyat_Döviz, DövizKodu, DövizKuru, İskontoOranı\r\n"
             "Şeklinde Olmalıdır");
}

void ExceldenAktar(const SessionContext& ctx, const Db& db, Teklif& t, const SheetTable& sayfa)
{
    Teklif y = t;
    // Errors report sheet row r + 2, so the first entry of rows is reported as row 2.
    for (int r = 0; r < sayfa.rows.size(); ++r) {
        const QStringList& row = sayfa.rows.at(r);
        const auto hucre = [&](int i) { return i < row.size() ? row.at(i).trimmed() : QString(); };
        const QString kod = hucre(0);
        bool mikTamam = false, fiyatTamam = false;
        const double miktar = tk_sayi(hucre(1), &mikTamam);
        const double fiyat = tk_sayi(hucre(2), &fiyatTamam);
        // Quantity and price are checked before the code, so a row with an empty code but bad
        // numbers still refuses the sheet. The message quotes the price cell when the quantity was
        // fine, and the quantity cell otherwise.
        if (!mikTamam || !fiyatTamam)
            throw IslemReddi(S("'%1' geçerli bir sayı değil (Excel satırı %2). Hiçbir satır aktarılmadı.")
                                 .arg(mikTamam ? hucre(2) : hucre(1))
                                 .arg(r + 2));
        bool dvzFiyatTamam = false, kurTamam = false, iskTamam = false;
        double dvzFiyat = tk_sayi(hucre(3), &dvzFiyatTamam);
        QString doviz = hucre(4);
        // With no valid foreign price or no currency, the row becomes local at its TL price, and
        // ParcaSatiriniIsle then clears the currency fields.
        if (!dvzFiyatTamam || doviz.isEmpty()) {
            dvzFiyat = fiyat;
            doviz = ctx.YerelPara;
        }
        // A missing rate becomes 1, which ParcaSatiriniIsle treats as unset. A rate of 1 written
        // in the sheet is therefore also replaced by the quote date's rate.
        double kur = tk_sayi(hucre(5), &kurTamam);
        if (!kurTamam)
            kur = 1;
        double isk = tk_sayi(hucre(6), &iskTamam);
        if (!iskTamam)
            isk = 0;
        if (kod.isEmpty())
            continue;
        const auto kart = tk_stokKarti(db, kod);
        if (!kart)
            continue; // codes without a stock card are skipped
        // ParcaEkle supplies the card's name, VAT and unit and the line's index; the sheet values
        // then overwrite it. A code that appears twice takes its later row's quantity; the
        // quantities are not added.
        const int i = ParcaEkle(ctx, db, y, *kart);
        TeklifParca& p = y.parcalar[i];
        p.MIKTAR = miktar;
        p.BRFYT = fiyat;
        p.FYT_DOVIZ = dvzFiyat;
        p.DOVIZ_KODU = doviz;
        p.TL_KURDEGER = kur;
        p.ISKONTO = isk;
        ParcaSatiriniIsle(ctx, db, y, p);
    }
    t = y;
}

QStringList KatalogKodlariniEkle(const Db& db, Teklif& t, const QStringList& kodlar)
{
    QStringList bulunamayan;
    for (const QString& kod : kodlar) {
        // The code search can return several rows, so the exact code is picked out. A code that
        // FRTEkle refuses is not reported as missing.
        const QList<FrtBilgi> bulunan = FrtAra(db, FrtArama::Kod, kod, t.MODEL);
        auto it = std::find_if(bulunan.begin(), bulunan.end(), [&](const FrtBilgi& f) { return f.FRT_KODU == kod; });
        if (it == bulunan.end())
            bulunamayan << kod;
        else
            FRTEkle(db, t, *it);
    }
    return bulunamayan;
}

void ParcaFiyatGuncelle(const SessionContext& ctx, const Db& db, Teklif& t)
{
    Teklif y = t;
    for (TeklifParca& p : y.parcalar) {
        const auto kart = tk_stokKarti(db, p.STOK_KOD_NO);
        // Lines with no card, or with a card without a price, keep their current values.
        if (!kart || !kart->fiyatVar)
            continue;
        p.BRFYT = kart->SAT_FYT_TL;
        // For a foreign card, rate 0 makes ParcaSatiriniIsle fetch the quote date's rate and
        // recompute BRFYT, replacing the card's local price set above.
        if (!tk_yerelMi(ctx, kart->FYT_KUR)) {
            p.FYT_DOVIZ = kart->SAT_FYT_DOVIZ;
            p.DOVIZ_KODU = kart->FYT_KUR;
        } else {
            p.FYT_DOVIZ = 0;
            p.DOVIZ_KODU.clear();
        }
        p.TL_KURDEGER = 0;
        ParcaSatiriniIsle(ctx, db, y, p);
    }
    t = y;
}

void FiyatlariTLyeSabitle(Teklif& t)
{
    // BRFYT is kept, so each line keeps its current local price, and ParcaSatiriniIsle will treat
    // it as a local line from now on.
    for (TeklifParca& p : t.parcalar) {
        p.DOVIZ_KODU.clear();
        p.TL_KURDEGER = 0;
        p.FYT_DOVIZ = 0;
    }
}

} // namespace tornaly::invoicing
