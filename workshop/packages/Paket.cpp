/*
 * Keeps service, maintenance and technical-campaign packages. Each one is a header row in IPAKET
 * with part lines in IPARCAYR and labour lines in IPAKFRT, all keyed by IPNO and MERBAY, and held
 * in memory as an IPaket of QVariantMaps. A package is opened or copied, then edited through the
 * line-adding functions, which recompute line amounts and header totals after each change.
 * IPaketKaydet then checks it and writes it back, refusing when the stored SURUM no longer matches
 * the one read. IPaketFiyatGuncelle reprices stored lines from the stock and labour cards and
 * raises SURUM so older open copies are refused. The remaining functions list and search packages
 * and copy their lines into a work order's labour and parts tables.
 */
#include "workshop/packages/Paket.h"
#include "stock/search/KodAdArama.h"

#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "guard/MiktarKontrol.h"
#include "guard/SatirKontrol.h"
#include "workshop/common/RowValues.h"
#include "workshop/workorders/WorkOrders.h"

namespace tornaly::workshop {

namespace {
using rowvals::K;
using rowvals::num;
using rowvals::str;

// Columns written on save, one list per table; any other key in a row map is left out of the
// INSERT.
const char* const kIpaketKolonlari[] = {"IPNO",  "MERBAY", "TARIH",  "ADI",    "MODEL",  "YILI",    "KM",
                                        "MOTOR", "KAMP_KOD", "GAR_TIP", "CGRUP", "PARTUT", "ISCTUT", "TUTAR",
                                        "ISK_TUT", "KDV_TUT", "GER_TUT", "SURUM"};
const char* const kIparcayrKolonlari[] = {"IPNO",  "MERBAY",   "STOK_KOD_NO", "STOK_ADI_TR", "MIKTAR",
                                       "BRFYT", "ISK_ORAN", "TUTAR",       "KDV",         "GER_TUT"};
const char* const kIpakfrtKolonlari[] = {"IPNO",  "MERBAY",   "FRT_KODU", "FRT_ADI", "FRT_ZAMAN",
                                         "BRFYT", "ISK_ORAN", "TUTAR",    "KDV",     "GER_TUT"};

// N is deduced from the array, so each column list becomes a QStringList without a separate count.
template <std::size_t N>
QStringList paketKolonlari(const char* const (&k)[N])
{
    QStringList l;
    for (const char* c : k)
        l << K(c);
    return l;
}

// Field names are upper-cased so rows can be looked up by the upper-case names used throughout
// this file, whatever case the driver reports. An empty result gives an empty list.
QList<QVariantMap> paketSatirlari(Query& q)
{
    QList<QVariantMap> rows;
    while (q.next()) {
        const QSqlRecord rec = q.record();
        QVariantMap r;
        for (int i = 0; i < rec.count(); ++i)
            r.insert(rec.fieldName(i).toUpper(), rec.value(i));
        rows << r;
    }
    return rows;
}

QList<QVariantMap> paketOkuSql(const Db& db, const QString& sql, const QVariantMap& binds)
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    return paketSatirlari(q);
}

// Builds one named parameter per column, named as the column itself, and binds the row's value
// under that name. A column absent from the row is bound with a default-constructed QVariant.
// Table and column names go into the SQL text as given; only values are bound.
void paketSatiriEkle(const Db& db, const QString& tablo, const QStringList& cols, const QVariantMap& row)
{
    QStringList params;
    QVariantMap b;
    for (const QString& c : cols) {
        params << QLatin1Char(':') + c;
        b.insert(c, row.value(c));
    }
    db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(tablo, cols.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
            b);
}

QVariantMap paketAnahtari(double no, const QString& merbay)
{
    return {{K("IPNO"), no}, {K("MERBAY"), merbay}};
}

// Lines read from another package, or added before numbering, can carry another key. So every part
// and labour line gets the header number and the package's tip() before a save or copy.
void numaraVer(IPaket& p, double no)
{
    p.baslik[K("IPNO")] = no;
    for (auto* l : {&p.parcalar, &p.iscilikler})
        for (QVariantMap& r : *l) {
            r[K("IPNO")] = no;
            r[K("MERBAY")] = p.tip();
        }
}
} // namespace

// Any value other than "T" or "B", empty included, gets the service package title.
QString PaketBasligi(const QString& merbay)
{
    if (merbay == QLatin1String("T"))
        return QStringLiteral("Teknik Kampanya Paketi");
    if (merbay == QLatin1String("B"))
        return QStringLiteral("Bakım Paketi");
    return QStringLiteral("Servis Paketi");
}

// The net amount is quantity times unit price less the discount percent, and the gross adds the
// VAT percent on top. MIKTAR 2, BRFYT 100, ISK_ORAN 10 and KDV 20 give TUTAR 180 and GER_TUT 216.
// miktarKolonu is MIKTAR for parts and FRT_ZAMAN for labour, where time plays the role of
// quantity.
void PaketSatirTutari(QVariantMap& satir, const char* miktarKolonu)
{
    const double tutar = num(satir, miktarKolonu) * num(satir, "BRFYT") * (1 - num(satir, "ISK_ORAN") / 100);
    satir[K("TUTAR")] = tutar;
    satir[K("GER_TUT")] = (num(satir, "KDV") / 100 + 1) * tutar;
}

// Works on copies of the lines, so the inputs keep their own amounts. PARTUT and ISCTUT add up
// amounts before discount, and header TUTAR is their sum, unlike a line's TUTAR, which is after
// discount. With the part line above alone, PARTUT and TUTAR are 200, ISK_TUT 20, KDV_TUT 36 and
// GER_TUT 216.
PaketToplamlari PaketToplamlari::hesapla(const QList<QVariantMap>& parcalar, const QList<QVariantMap>& iscilikler)
{
    PaketToplamlari t;
    auto say = [&t](const QVariantMap& r, const char* miktar, double& brutHanesi) {
        QVariantMap s = r;
        PaketSatirTutari(s, miktar);
        const double brut = num(s, miktar) * num(s, "BRFYT");
        brutHanesi += brut;
        t.ISK_TUT += brut * num(s, "ISK_ORAN") / 100;
        t.KDV_TUT += num(s, "GER_TUT") - num(s, "TUTAR");
        t.GER_TUT += num(s, "GER_TUT");
    };
    for (const QVariantMap& r : parcalar)
        say(r, "MIKTAR", t.PARTUT);
    for (const QVariantMap& r : iscilikler)
        say(r, "FRT_ZAMAN", t.ISCTUT);
    t.TUTAR = t.PARTUT + t.ISCTUT;
    return t;
}

// Overwrites the six total fields in the given header map and leaves its other fields as they are.
void PaketToplamlari::yaz(QVariantMap& b) const
{
    b[K("PARTUT")] = PARTUT;
    b[K("ISCTUT")] = ISCTUT;
    b[K("TUTAR")] = TUTAR;
    b[K("ISK_TUT")] = ISK_TUT;
    b[K("KDV_TUT")] = KDV_TUT;
    b[K("GER_TUT")] = GER_TUT;
}

// Line amounts are refreshed in place first, so each line's TUTAR and GER_TUT agree with the
// header totals. The line-adding functions and the save call this after every change.
void IPaket::toplamlariYenile()
{
    for (QVariantMap& r : parcalar)
        PaketSatirTutari(r, "MIKTAR");
    for (QVariantMap& r : iscilikler)
        PaketSatirTutari(r, "FRT_ZAMAN");
    PaketToplamlari::hesapla(parcalar, iscilikler).yaz(baslik);
}

namespace {
// Reads a stored package; false when (no, merbay) does not exist.
bool paketOku(const Db& db, double no, const QString& merbay, IPaket& p)
{
    // The header is read first; when it is missing, p is left as it was and the line queries are
    // not run.
    const QList<QVariantMap> b = paketOkuSql(db, QStringLiteral("SELECT * FROM IPAKET WHERE IPNO = :IPNO AND MERBAY = :MERBAY"),
                                     paketAnahtari(no, merbay));
    if (b.isEmpty())
        return false;
    p.baslik = b.first();
    p.parcalar = paketOkuSql(db, QStringLiteral("SELECT * FROM IPARCAYR WHERE IPNO = :IPNO AND MERBAY = :MERBAY ORDER BY STOK_KOD_NO"),
                     paketAnahtari(no, merbay));
    p.iscilikler = paketOkuSql(db, QStringLiteral("SELECT * FROM IPAKFRT WHERE IPNO = :IPNO AND MERBAY = :MERBAY ORDER BY FRT_KODU"),
                       paketAnahtari(no, merbay));
    // Marks the copy as stored, so IPaketKaydet expects the row to exist when saving.
    p.yeni = false;
    return true;
}

// Each call takes a new number from the NEWIPAK counter, even if the package is never saved. TARIH
// is the server's date at midnight. SURUM is left unset, so the first save reads it as 0 and
// writes 1.
IPaket yeniPaket(const Db& db, const QString& merbay)
{
    IPaket p;
    p.yeni = true;
    p.baslik[K("MERBAY")] = merbay;
    p.baslik[K("TARIH")] = QDateTime(SunucuBugun(db), QTime(0, 0));
    numaraVer(p, double(TakeCounterNumber(db, K("NEWIPAK"))));
    return p;
}
} // namespace

IPaket IPaketAc(const Db& db, double no, const QString& merbay)
{
    IPaket p;
    // A number that does not exist under this type starts a new package with
    // a fresh number, so that another type's number is never taken over.
    if (!paketOku(db, no, merbay, p))
        p = yeniPaket(db, merbay);
    return p;
}

// The copy is always a service ("S") package with a fresh number, whatever the source type. A
// source that cannot be read yields an empty new service package.
IPaket IPaketKopyala(const Db& db, double kaynakNo, const QString& kaynakTip)
{
    IPaket kaynak;
    if (!paketOku(db, kaynakNo, kaynakTip, kaynak))
        return yeniPaket(db, QStringLiteral("S"));
    IPaket p = yeniPaket(db, QStringLiteral("S"));
    // Only these vehicle and group fields come from the source header; the date and number stay
    // those of the new package.
    for (const char* c : {"MODEL", "YILI", "KM", "ADI", "CGRUP", "MOTOR"})
        p.baslik[K(c)] = kaynak.baslik.value(K(c));
    // Copied lines still carry the source number and type, hence the renumbering. Totals are then
    // recomputed rather than taken from the source.
    p.parcalar = kaynak.parcalar;
    p.iscilikler = kaynak.iscilikler;
    numaraVer(p, p.no());
    p.toplamlariYenile();
    return p;
}

// Adding a stock code that is already a line raises its MIKTAR by one and keeps its price and
// discount, so adding one code twice gives a single line with MIKTAR 2. A new code starts with
// MIKTAR 1, the card's SAT_FYT_TL and no discount. Returns the index of the line touched.
int PaketParcaEkle(IPaket& p, const QVariantMap& stok)
{
    const QString kod = str(stok, "STOK_KOD_NO");
    int i = 0;
    for (; i < p.parcalar.size(); ++i)
        if (str(p.parcalar[i], "STOK_KOD_NO") == kod)
            break;
    if (i == p.parcalar.size()) {
        QVariantMap r;
        r[K("MIKTAR")] = 1.0;
        r[K("BRFYT")] = num(stok, "SAT_FYT_TL");
        r[K("ISK_ORAN")] = 0.0;
        p.parcalar << r;
    } else {
        p.parcalar[i][K("MIKTAR")] = num(p.parcalar[i], "MIKTAR") + 1;
    }
    // On both paths the name and VAT are refreshed from the stock row, and the line is stamped
    // with the package key.
    QVariantMap& r = p.parcalar[i];
    r[K("IPNO")] = p.no();
    r[K("MERBAY")] = p.tip();
    r[K("STOK_KOD_NO")] = kod;
    r[K("STOK_ADI_TR")] = stok.value(K("STOK_ADI_TR"));
    r[K("KDV")] = num(stok, "KDV");
    p.toplamlariYenile();
    return i;
}

// Labour lines are matched by FRT_KODU, and no count is raised on a repeat. An existing line keeps
// only its discount and takes time, name, unit price and VAT from the card again. Returns the
// index of the line touched.
int PaketIscilikEkle(IPaket& p, const QVariantMap& frt)
{
    const QString kod = str(frt, "FRT_KODU");
    int i = 0;
    for (; i < p.iscilikler.size(); ++i)
        if (str(p.iscilikler[i], "FRT_KODU") == kod)
            break;
    if (i == p.iscilikler.size())
        p.iscilikler << QVariantMap{{K("ISK_ORAN"), 0.0}};
    QVariantMap& r = p.iscilikler[i];
    r[K("IPNO")] = p.no();
    r[K("MERBAY")] = p.tip();
    r[K("FRT_KODU")] = kod;
    r[K("FRT_ADI")] = frt.value(K("FRT_ADI"));
    r[K("FRT_ZAMAN")] = num(frt, "FRT_ZAMAN");
    r[K("BRFYT")] = num(frt, "BIRIM_FIYAT_TL");
    r[K("KDV")] = num(frt, "KDV");
    p.toplamlariYenile();
    return i;
}

// Technical campaign packages may be saved without a model; every other type needs one.
bool PaketModelEksik(const IPaket& p)
{
    return p.tip() != QLatin1String("T") && str(p.baslik, "MODEL").isEmpty();
}

// sira is the 1-based line number shown to the user.
QString PaketIskontoMesaji(int sira, const QString& kod)
{
    return QStringLiteral("%1. satırın (%2) İskonto Oranı 0 ile 100 Arasında Olmalıdır!").arg(sira).arg(kod.trimmed());
}

// Throws at the first failing check, in this order: quantity or time, unit price, discount, VAT.
void PaketSatirKontrol(const QVariantMap& satir, bool parca, int sira)
{
    const QString kod = str(satir, parca ? "STOK_KOD_NO" : "FRT_KODU");
    if (parca)
        MiktarKontrol(num(satir, "MIKTAR"), sira, kod);
    else
        TutarKontrol(num(satir, "FRT_ZAMAN"), QStringLiteral("Süresi"), sira, kod);
    TutarKontrol(num(satir, "BRFYT"), QStringLiteral("Birim Fiyatı"), sira, kod);
    const double isk = num(satir, "ISK_ORAN");
    // Written as a negation so that a NaN discount, which fails both comparisons, is refused too;
    // 0 and 100 themselves pass.
    if (!(isk >= 0 && isk <= 100))
        throw IslemReddi(PaketIskontoMesaji(sira, kod), MsgIcon::Warning);
    TutarKontrol(num(satir, "KDV"), QStringLiteral("KDV Oranı"), sira, kod);
}

// Validation runs before any database access, so a refused line changes neither the database nor
// the copy. Totals are then recomputed and the lines restamped before the transaction opens.
void IPaketKaydet(const Db& db, IPaket& p)
{
    if (PaketModelEksik(p))
        throw IslemReddi(PaketModelMesaji());
    for (int i = 0; i < p.parcalar.size(); ++i)
        PaketSatirKontrol(p.parcalar.at(i), true, i + 1);
    for (int i = 0; i < p.iscilikler.size(); ++i)
        PaketSatirKontrol(p.iscilikler.at(i), false, i + 1);
    p.toplamlariYenile();
    numaraVer(p, p.no());
    Transaction tx(db);
    const QVariantMap k = paketAnahtari(p.no(), p.tip());
    // The stored version must still be the one this copy was read at.
    Query surum(db, QStringLiteral("SELECT SURUM FROM IPAKET WHERE IPNO = :IPNO AND MERBAY = :MERBAY") +
                        db.dialect().rowLockSuffix());
    // The stored version is read with the dialect's row-lock suffix, inside the transaction and
    // before anything is written.
    const bool var = surum.bindAll(k).exec().next();
    const int okunan = p.baslik.value(K("SURUM")).toInt();
    // A new copy must find no stored row, and an opened one must find its row at the same SURUM.
    // So a copy read at 3 that another save has made 4, a row deleted meanwhile, or a new number
    // already stored all make the save refused.
    if (var != !p.yeni || (var && int(surum.integer(K("SURUM"))) != okunan))
        throw IslemReddi(PaketDegismisMesaji());
    // The raised SURUM goes into a local header copy and reaches p only after commit, so a failed
    // write leaves p at the version it was read at.
    QVariantMap baslik = p.baslik;
    baslik[K("SURUM")] = okunan + 1;
    // The whole package is replaced: all three tables are cleared for the key and rewritten, so
    // lines removed in memory disappear from storage.
    db.exec(QStringLiteral("DELETE FROM IPAKET WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    db.exec(QStringLiteral("DELETE FROM IPARCAYR WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    db.exec(QStringLiteral("DELETE FROM IPAKFRT WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    paketSatiriEkle(db, K("IPAKET"), paketKolonlari(kIpaketKolonlari), baslik);
    for (const QVariantMap& r : std::as_const(p.parcalar))
        paketSatiriEkle(db, K("IPARCAYR"), paketKolonlari(kIparcayrKolonlari), r);
    for (const QVariantMap& r : std::as_const(p.iscilikler))
        paketSatiriEkle(db, K("IPAKFRT"), paketKolonlari(kIpakfrtKolonlari), r);
    tx.commit();
    p.baslik = baslik;
    p.yeni = false;
}

// Only service packages can be deleted; other types are refused with a message. A key that does
// not exist deletes nothing.
void IPaketSil(const Db& db, double no, const QString& merbay)
{
    if (merbay != QLatin1String("S"))
        throw IslemReddi(MerkezPaketMesaji());
    Transaction tx(db);
    const QVariantMap k = paketAnahtari(no, merbay);
    db.exec(QStringLiteral("DELETE FROM IPAKET WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    db.exec(QStringLiteral("DELETE FROM IPARCAYR WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    db.exec(QStringLiteral("DELETE FROM IPAKFRT WHERE IPNO = :IPNO AND MERBAY = :MERBAY"), k);
    tx.commit();
}

// Reprices a stored package from the current cards inside one transaction, without going through
// an editor's copy.
void IPaketFiyatGuncelle(const Db& db, double no, const QString& merbay)
{
    Transaction tx(db);
    IPaket p;
    if (!paketOku(db, no, merbay, p))
        return; // deleted meanwhile
    // Labour prices come from the card for the model's labour code; a line with no matching card
    // keeps its price and VAT.
    const QString iscKod = ModelIscilikKodu(db, str(p.baslik, "MODEL"));
    for (QVariantMap& r : p.iscilikler) {
        Query q(db, QStringLiteral("SELECT BIRIM_FIYAT_TL, KDV FROM FRT WHERE FRT_KODU = :K AND MODEL_KODU = :M"));
        if (q.bind(K("K"), str(r, "FRT_KODU")).bind(K("M"), iscKod).exec().next()) {
            r[K("BRFYT")] = q.num(K("BIRIM_FIYAT_TL"));
            r[K("KDV")] = q.num(K("KDV"));
        }
    }
    // Parts are looked up by stock code alone; discount and quantity of every line stay as stored.
    for (QVariantMap& r : p.parcalar) {
        Query q(db, QStringLiteral("SELECT SAT_FYT_TL, KDV FROM STOK WHERE STOK_KOD_NO = :K"));
        if (q.bind(K("K"), str(r, "STOK_KOD_NO")).exec().next()) {
            r[K("BRFYT")] = q.num(K("SAT_FYT_TL"));
            r[K("KDV")] = q.num(K("KDV"));
        }
    }
    // A package without lines keeps the totals it has.
    if (p.parcalar.isEmpty() && p.iscilikler.isEmpty())
        return;
    // Only the prices and the amounts they make are written: the editor's
    // checks are for what is typed, and a package stored without them (one
    // without model, from the centre) takes its prices as any other.
    p.toplamlariYenile();
    const QVariantMap anahtar = paketAnahtari(no, merbay);
    // Updates one stored line by the package key plus its code column, binding the code under KOD
    // and writing only the four price fields.
    const auto satirYaz = [&](const QString& tablo, const char* kodKolonu, const QVariantMap& r) {
        QVariantMap b = anahtar;
        for (const char* c : {"BRFYT", "KDV", "TUTAR", "GER_TUT"})
            b.insert(QString::fromLatin1(c), r.value(QString::fromLatin1(c)));
        b.insert(K("KOD"), r.value(QString::fromLatin1(kodKolonu)));
        db.exec(QStringLiteral("UPDATE %1 SET BRFYT = :BRFYT, KDV = :KDV, TUTAR = :TUTAR, GER_TUT = :GER_TUT "
                               "WHERE IPNO = :IPNO AND MERBAY = :MERBAY AND %2 = :KOD")
                    .arg(tablo, QString::fromLatin1(kodKolonu)),
                b);
    };
    for (const QVariantMap& r : std::as_const(p.parcalar))
        satirYaz(K("IPARCAYR"), "STOK_KOD_NO", r);
    for (const QVariantMap& r : std::as_const(p.iscilikler))
        satirYaz(K("IPAKFRT"), "FRT_KODU", r);
    // SURUM counts from 0 when stored as NULL, so such a row becomes 1.
    QVariantMap b = anahtar;
    for (const char* c : {"PARTUT", "ISCTUT", "TUTAR", "ISK_TUT", "KDV_TUT", "GER_TUT"})
        b.insert(QString::fromLatin1(c), p.baslik.value(QString::fromLatin1(c)));
    // A copy open in the editor is older now: its save is refused.
    db.exec(QStringLiteral("UPDATE IPAKET SET PARTUT = :PARTUT, ISCTUT = :ISCTUT, TUTAR = :TUTAR, ISK_TUT = :ISK_TUT, "
                           "KDV_TUT = :KDV_TUT, GER_TUT = :GER_TUT, SURUM = COALESCE(SURUM, 0) + 1 "
                           "WHERE IPNO = :IPNO AND MERBAY = :MERBAY"),
            b);
    tx.commit();
}

// MODEL is grouped with MAX(MARKA) so a model listed with several brands still gives one row per
// package. "WHERE 1=1" lets each filter be appended with AND.
QList<QVariantMap> PaketListesi(const Db& db, const PaketFiltresi& f, PaketSirasi sira)
{
    QString sql = QStringLiteral("SELECT M.MARKA, IPAKET.* FROM IPAKET LEFT JOIN (SELECT MAX(MARKA) MARKA, MODEL FROM MODEL "
                                 "GROUP BY MODEL) M ON (M.MODEL = IPAKET.MODEL) WHERE 1=1");
    QVariantMap b;
    if (!f.cgrup.isEmpty()) {
        sql += QStringLiteral(" AND CGRUP = :CGRUP");
        b[K("CGRUP")] = f.cgrup;
    }
    if (!f.model.isEmpty()) {
        sql += QStringLiteral(" AND IPAKET.MODEL = :MODEL");
        b[K("MODEL")] = f.model;
    }
    // The service filter also shows maintenance packages; an empty type shows every type.
    if (f.tip == QLatin1String("S"))
        sql += QStringLiteral(" AND (MERBAY = 'S' OR MERBAY = 'B')");
    else if (!f.tip.isEmpty()) {
        sql += QStringLiteral(" AND MERBAY = :MERBAY");
        b[K("MERBAY")] = f.tip;
    }
    // IPNO DESC ends every order except No, where MERBAY breaks ties between types sharing a
    // number.
    switch (sira) {
    case PaketSirasi::Adi: sql += QStringLiteral(" ORDER BY ADI COLLATE TURKCE, IPNO DESC"); break;
    case PaketSirasi::Tarih: sql += QStringLiteral(" ORDER BY TARIH DESC, IPAKET.MODEL COLLATE TURKCE, YILI, IPNO DESC"); break;
    case PaketSirasi::ModelYil: sql += QStringLiteral(" ORDER BY IPAKET.MODEL COLLATE TURKCE, YILI, TARIH DESC, IPNO DESC"); break;
    case PaketSirasi::No: sql += QStringLiteral(" ORDER BY IPNO DESC, MERBAY"); break;
    }
    return paketOkuSql(db, sql, b);
}

// DEPO_MIK sums the quantities in depot '1' over every stock record with the line's code; SQL
// gives NULL when there are none.
QList<QVariantMap> PaketParcalari(const Db& db, double no, const QString& merbay)
{
    return paketOkuSql(db,
               QStringLiteral("SELECT A.*, (SELECT SUM(M.MIKTAR) FROM STOKMIK M JOIN STOK D ON D.STOK_NO = M.STOK_NO "
                              "WHERE M.DEPO_KOD = '1' AND D.STOK_KOD_NO = A.STOK_KOD_NO) DEPO_MIK "
                              "FROM IPARCAYR A WHERE IPNO = :IPNO AND MERBAY = :MERBAY ORDER BY STOK_KOD_NO"),
               paketAnahtari(no, merbay));
}

QList<QVariantMap> PaketIscilikleri(const Db& db, double no, const QString& merbay)
{
    return paketOkuSql(db, QStringLiteral("SELECT * FROM IPAKFRT WHERE IPNO = :IPNO AND MERBAY = :MERBAY ORDER BY FRT_KODU"),
               paketAnahtari(no, merbay));
}

// The extra columns carry the price and VAT that PaketParcaEkle reads from the chosen row.
QList<QVariantMap> PaketStokAra(const Db& db, bool adaGore, const QString& metin)
{
    stock::AramaIstegi istek;
    istek.mod = adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod;
    istek.metin = metin;
    istek.sinir = 0;
    istek.ekKolonlar = {K("BARKOD"), K("BIRIMI"), K("SAT_FYT_TL"), K("KDV")};
    return stock::KodAdAra(db, istek);
}

// Returns labour cards with the fields PaketIscilikEkle reads. When a labour code is given, only
// cards for that model code are returned.
QList<QVariantMap> PaketIscilikAra(const Db& db, bool adaGore, const QString& metin, const QString& iscilikKodu)
{
    stock::AramaIstegi istek;
    istek.kaynak = stock::AramaKaynagi::Iscilik;
    istek.mod = adaGore ? stock::AramaModu::Ad : stock::AramaModu::Kod;
    istek.metin = metin;
    istek.ekKolonlar = {K("FRT_ING_ADI"), K("MODEL_KODU"), K("FRT_GRP_KODU"), K("FRT_ZAMAN"), K("BIRIM_FIYAT_TL"),
                        K("KDV"), K("KBMY")};
    istek.sinir = 0;
    if (!iscilikKodu.isEmpty()) {
        istek.ekKosul = QStringLiteral("AND MODEL_KODU = :MODEL");
        istek.ekDegerler[K("MODEL")] = iscilikKodu;
    }
    return stock::KodAdAra(db, istek);
}

// A blank model, or one with no MODELKOD row, gives an empty code; the model is trimmed before the
// lookup.
QString ModelIscilikKodu(const Db& db, const QString& model)
{
    if (model.trimmed().isEmpty())
        return {};
    Query q(db, QStringLiteral("SELECT ISCILIK_KOD FROM MODELKOD WHERE MODEL_KOD = :M"));
    return q.bind(K("M"), model.trimmed()).exec().next() ? q.str(K("ISCILIK_KOD")).trimmed() : QString();
}

QStringList PaketModelleri(const Db& db)
{
    QStringList l;
    Query q(db, QStringLiteral("SELECT MODEL_KOD FROM MODELKOD ORDER BY MODEL_KOD"));
    q.exec();
    while (q.next())
        l << q.str(K("MODEL_KOD")).trimmed();
    return l;
}

// Packages already attached to the work order, in PAKETNO order, with their type trimmed.
QList<IsEmriPaketi> IsEmriPaketleri(const Db& db, const QString& isEmriNo)
{
    QList<IsEmriPaketi> l;
    Query q(db, QStringLiteral("SELECT PAKETNO, PAKETTIP, TEKKAMPNO FROM ISEMRIPKT WHERE ISEMRINO = :NO ORDER BY PAKETNO"));
    q.bind(K("NO"), isEmriNo).exec();
    while (q.next())
        l << IsEmriPaketi{q.num(K("PAKETNO")), q.str(K("PAKETTIP")).trimmed(), int(q.integer(K("TEKKAMPNO")))};
    return l;
}

// Open campaign packages for a chassis: documents with a positive PAKETKOD that still have an
// undone (YAPILDI 0 or NULL) campaign row for it. They come back as type "T" with the document
// number as tekKampNo. A blank chassis, or a database without KAMPDOC, gives an empty list.
QList<IsEmriPaketi> KampanyaPaketleri(const Db& db, const QString& sase)
{
    QList<IsEmriPaketi> l;
    if (sase.trimmed().isEmpty() || !db.dialect().tableExists(db, K("KAMPDOC")))
        return l;
    Query q(db, QStringLiteral("SELECT D.DOC_NO, D.PAKETKOD FROM KAMPDOC D WHERE D.PAKETKOD > 0 AND EXISTS (SELECT 1 FROM "
                               "KAMPANYA K WHERE K.DOC_NO = D.DOC_NO AND K.SASE_NO = :S AND (K.YAPILDI = 0 OR K.YAPILDI IS "
                               "NULL)) ORDER BY D.DOC_NO"));
    q.bind(K("S"), sase.trimmed()).exec();
    while (q.next())
        l << IsEmriPaketi{q.num(K("PAKETKOD")), K("T"), int(q.integer(K("DOC_NO")))};
    return l;
}

// Copies a package's labour lines into ISCILIK and its part lines into ISEAYRIN for one work order
// and year, returning how many lines were added. Lines whose code is already on the work order are
// skipped, so a repeated call adds only what is missing. Technical campaign packages get warranty
// type "S", all others "K".
int IsEmriPaketKopyala(const Db& db, const QString& isEmriNo, int fyili, const QDateTime& giris, const IsEmriPaketi& paket)
{
    const QString garanti = paket.paketTip == QLatin1String("T") ? K("S") : K("K");
    const QVariantMap k = paketAnahtari(paket.paketNo, paket.paketTip);
    int eklenen = 0;

    // The vehicle's labour model decides which labour card's VAT counts.
    QString ozel1;
    {
        Query q(db, QStringLiteral("SELECT M.OZEL1 FROM ISEMRI I JOIN MODEL M ON M.ARC_MODEL_KODU = I.ARAC_TIP "
                                   "WHERE I.IS_EMRI_NO = :NO"));
        if (q.bind(K("NO"), isEmriNo).exec().next())
            ozel1 = q.str(K("OZEL1")).trimmed();
    }
    // New lines continue the numbering after the highest SIRANO already used for this work order
    // and year in that table.
    auto sonSira = [&](const QString& tablo) {
        Query q(db, QStringLiteral("SELECT MAX(SIRANO) S FROM %1 WHERE ISEMRI_NO = :NO AND FYILI = :Y").arg(tablo));
        q.bind(K("NO"), isEmriNo).bind(K("Y"), fyili).exec();
        return q.next() ? int(q.integer(K("S"))) : 0;
    };

    int sira = sonSira(K("ISCILIK"));
    for (const QVariantMap& r :
         paketOkuSql(db,
             QStringLiteral("SELECT P.*, (SELECT MAX(F.KDV) FROM FRT F WHERE F.FRT_KODU = P.FRT_KODU AND F.MODEL_KODU = :OZEL1) "
                            "KDV_MODEL, (SELECT MAX(F.KDV) FROM FRT F WHERE F.FRT_KODU = P.FRT_KODU) KDV_KART FROM IPAKFRT P "
                            "WHERE P.IPNO = :IPNO AND P.MERBAY = :MERBAY AND NOT EXISTS (SELECT 1 FROM ISCILIK I "
                            "WHERE I.ISEMRI_NO = :NO AND I.FYILI = :Y AND I.ARIZA_KODU = P.FRT_KODU) ORDER BY P.FRT_KODU"),
             {{K("IPNO"), k.value(K("IPNO"))}, {K("MERBAY"), k.value(K("MERBAY"))}, {K("NO"), isEmriNo}, {K("Y"), fyili},
              {K("OZEL1"), ozel1}})) {
        // VAT comes from the labour card for the vehicle's model if there is one, else from any
        // card with that code, else from the package line.
        const QVariant kdv = !r.value(K("KDV_MODEL")).isNull() ? r.value(K("KDV_MODEL"))
                             : !r.value(K("KDV_KART")).isNull() ? r.value(K("KDV_KART"))
                                                                : r.value(K("KDV"));
        // TOPLAM is time times unit price with no discount taken off; the discount travels
        // separately in ISK_ORAN.
        QVariantMap s{{K("ISEMRI_NO"), isEmriNo},
                      {K("FYILI"), fyili},
                      {K("SIRANO"), ++sira},
                      {K("ARIZA_KODU"), r.value(K("FRT_KODU"))},
                      {K("ARIZA_ADI"), r.value(K("FRT_ADI"))},
                      {K("SURE"), num(r, "FRT_ZAMAN")},
                      {K("QTY"), 1},
                      {K("ISCILIK_B_FIYATI"), num(r, "BRFYT")},
                      {K("TOPLAM"), num(r, "FRT_ZAMAN") * num(r, "BRFYT")},
                      {K("KDV"), kdv.toDouble()},
                      {K("ISK_ORAN"), num(r, "ISK_ORAN")},
                      {K("GARANTI_TIPI"), garanti},
                      {K("PAKETNO"), paket.paketNo},
                      {K("PAKETTIP"), paket.paketTip},
                      {K("KAMPNO"), paket.tekKampNo}};
        // s.keys() supplies the column list, so every key in the map must be a column of the
        // table.
        paketSatiriEkle(db, K("ISCILIK"), s.keys(), s);
        ++eklenen;
    }

    sira = sonSira(K("ISEAYRIN"));
    // The join with STOK drops part lines whose code has no stock card. VAT is always the card's,
    // not the package's.
    for (const QVariantMap& r :
         paketOkuSql(db,
             QStringLiteral("SELECT P.*, S.STOK_NO, S.KDV KART_KDV, S.SERITAKIP FROM IPARCAYR P JOIN STOK S ON "
                            "S.STOK_KOD_NO = P.STOK_KOD_NO WHERE P.IPNO = :IPNO AND P.MERBAY = :MERBAY AND NOT EXISTS "
                            "(SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = :NO AND A.FYILI = :Y AND A.STOK_KOD_NO = "
                            "P.STOK_KOD_NO) ORDER BY P.STOK_KOD_NO"),
             {{K("IPNO"), k.value(K("IPNO"))}, {K("MERBAY"), k.value(K("MERBAY"))}, {K("NO"), isEmriNo}, {K("Y"), fyili}})) {
        QVariantMap s{{K("ISEMRI_NO"), isEmriNo},
                      {K("FYILI"), fyili},
                      {K("SIRANO"), ++sira},
                      {K("STOK_NO"), r.value(K("STOK_NO"))},
                      {K("STOK_KOD_NO"), r.value(K("STOK_KOD_NO"))},
                      {K("YEDEK_P_ADI"), r.value(K("STOK_ADI_TR"))},
                      {K("STOK_MIKTAR"), num(r, "MIKTAR")},
                      {K("STOK_FIYATI"), num(r, "BRFYT")},
                      {K("KDV"), num(r, "KART_KDV")},
                      {K("ISK_ORAN"), num(r, "ISK_ORAN")},
                      {K("TESLIM_TRH"), giris},
                      {K("DEPO_KODU"), K("1")},
                      {K("GARANTI_TIPI"), garanti},
                      {K("PAKETNO"), paket.paketNo},
                      {K("PAKETTIP"), paket.paketTip},
                      {K("KAMPNO"), paket.tekKampNo}};
        // Serial- or lot-tracked parts get placeholder text in SERINO for the user to replace.
        if (str(r, "SERITAKIP") == QLatin1String("E"))
            s[K("SERINO")] = QStringLiteral("SERI/PARTI NO GIRINIZ");
        paketSatiriEkle(db, K("ISEAYRIN"), s.keys(), s);
        ++eklenen;
    }
    return eklenen;
}

// Registers each package in ISEMRIPKT with STATU 0 if it is not there yet, then copies its lines.
// The work order totals are rewritten only when some line was actually added.
void IsEmriPaketleriYaz(const Db& db, const QString& isEmriNo, int fyili, const QDateTime& giris,
                        const QList<IsEmriPaketi>& paketler)
{
    if (paketler.isEmpty())
        return;
    QList<double> kayitli;
    for (const IsEmriPaketi& p : IsEmriPaketleri(db, isEmriNo))
        kayitli << p.paketNo;
    bool eklendi = false;
    for (const IsEmriPaketi& p : paketler) {
        if (!kayitli.contains(p.paketNo)) {
            db.exec(QStringLiteral("INSERT INTO ISEMRIPKT (ISEMRINO, PAKETNO, PAKETTIP, TEKKAMPNO, STATU) "
                                   "VALUES (:NO, :P, :T, :K, 0)"),
                    {{K("NO"), isEmriNo}, {K("P"), p.paketNo}, {K("T"), p.paketTip}, {K("K"), p.tekKampNo}});
            // Added to the local list so a package repeated in paketler is registered once.
            kayitli << p.paketNo;
        }
        // The copy sits before the OR, so it runs for every package even after an earlier one has
        // added lines.
        eklendi = IsEmriPaketKopyala(db, isEmriNo, fyili, giris, p) > 0 || eklendi;
    }
    if (eklendi)
        IsEmriToplamYaz(db, isEmriNo, fyili);
}

} // namespace tornaly::workshop
