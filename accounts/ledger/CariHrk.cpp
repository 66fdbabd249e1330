#include "accounts/ledger/CariHrk.h"

#include "counters/Counters.h"
#include "money/Money.h"
#include "services/KurBul.h"

#include <optional>

namespace tornaly::accounts {

namespace {

QVariant nullDouble()
{
    return QVariant(QMetaType(QMetaType::Double));
}

QVariant textOrNull(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    return v.toString();
}

bool dolu(const QVariant& v)
{
    return v.isValid() && !v.isNull();
}

// Amounts of one side of the row from the typed one, or all null when the
// side carries nothing.
struct Taraf {
    QVariant tl, usd, dvz;
};

Taraf tarafHesapla(QChar baz, const QVariant& tl, const QVariant& dvz, const SatirKurlari& k)
{
    Taraf t{nullDouble(), nullDouble(), nullDouble()};
    const bool dvzBazli = baz == QLatin1Char('D') && dolu(dvz);
    const QVariant girilen = dvzBazli ? dvz : tl;
    if (!dolu(girilen))
        return t;
    const UcTutar u = UcTutarHesapla(dvzBazli ? QLatin1Char('D') : QLatin1Char('T'), girilen.toDouble(),
                                     *k.tlKurDeger, k.tlUsDeger.value_or(1.0));
    t.tl = u.tl;
    t.dvz = u.dvz;
    if (k.tlUsDeger)
        t.usd = u.usd;
    return t;
}

// The columns a document gives its row, set again when it is saved again.
const char* const kGuncellenen =
    "CARI_KOD=:CARI_KOD, TARIH=:TARIH, VADE_TRH=:VADE_TRH, ALT_TIP=:ALT_TIP, BORC=:BORC, ALACAK=:ALACAK, "
    "BORC_USD=:BORC_USD, ALACAK_USD=:ALACAK_USD, BORC_DVZ=:BORC_DVZ, ALACAK_DVZ=:ALACAK_DVZ, DOVIZ_KODU=:DOVIZ_KODU, "
    "PARA_BAZ=:PARA_BAZ, TL_KURDEGER=:TL_KURDEGER, TL_USDEGER=:TL_USDEGER, ACIKLAMA=:ACIKLAMA, BELGE_NO=:BELGE_NO, "
    "KASAKOD=:KASAKOD, PORTFOYNO=:PORTFOYNO, AY=:AY, YIL=:YIL";

const char* const kSutunlar =
    "INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, ALT_TIP, REF_NO, BORC, ALACAK, "
    "BORC_USD, ALACAK_USD, BORC_DVZ, ALACAK_DVZ, DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, TL_USDEGER, ACIKLAMA, BELGE_NO, "
    "KASAKOD, PORTFOYNO, AY, YIL, ODENDI_MI) ";
const char* const kDegerler =
    "%1, :SIRANO, :CARI_KOD, :TARIH, :VADE_TRH, :CRHRK_TUR, :ALT_TIP, :REF_NO, :BORC, :ALACAK, :BORC_USD, "
    ":ALACAK_USD, :BORC_DVZ, :ALACAK_DVZ, :DOVIZ_KODU, :PARA_BAZ, :TL_KURDEGER, :TL_USDEGER, :ACIKLAMA, :BELGE_NO, "
    ":KASAKOD, :PORTFOYNO, :AY, :YIL, 'H'";

// The values of the columns a document gives its row.
QVariantMap satirDegerleri(const CariHrkYazDegerleri& d, const Taraf& borc, const Taraf& alacak, const QString& doviz,
                           QChar baz, const SatirKurlari& k)
{
    return {
        {QStringLiteral("CARI_KOD"), d.CARI_KOD.trimmed()},
        {QStringLiteral("TARIH"), d.TARIH.startOfDay()},
        {QStringLiteral("VADE_TRH"), dolu(d.VADE_TRH) ? QVariant(Query::toDateTime(d.VADE_TRH))
                                                      : QVariant(QMetaType(QMetaType::QDateTime))},
        {QStringLiteral("ALT_TIP"), textOrNull(d.ALT_TIP)},
        {QStringLiteral("BORC"), borc.tl},
        {QStringLiteral("ALACAK"), alacak.tl},
        {QStringLiteral("BORC_USD"), borc.usd},
        {QStringLiteral("ALACAK_USD"), alacak.usd},
        {QStringLiteral("BORC_DVZ"), borc.dvz},
        {QStringLiteral("ALACAK_DVZ"), alacak.dvz},
        {QStringLiteral("DOVIZ_KODU"), doviz},
        {QStringLiteral("PARA_BAZ"), QString(baz)},
        {QStringLiteral("TL_KURDEGER"), *k.tlKurDeger},
        {QStringLiteral("TL_USDEGER"), k.tlUsDeger ? QVariant(*k.tlUsDeger) : nullDouble()},
        {QStringLiteral("ACIKLAMA"), textOrNull(d.ACIKLAMA)},
        {QStringLiteral("BELGE_NO"), textOrNull(d.BELGE_NO)},
        {QStringLiteral("KASAKOD"), textOrNull(d.KASAKOD)},
        {QStringLiteral("PORTFOYNO"), dolu(d.PORTFOYNO1) ? QVariant(d.PORTFOYNO1.toDouble()) : nullDouble()},
        {QStringLiteral("AY"), d.TARIH.month()},
        {QStringLiteral("YIL"), d.TARIH.year()}};
}

// The row a document writes for one movement: its kind and reference, and the
// line or paper where the document names one.
QString anahtarKosulu(const CariHrkYazDegerleri& d, QVariantMap& b)
{
    b.insert(QStringLiteral("K_TUR"), QString(d.CRHRK_TUR));
    b.insert(QStringLiteral("K_REF"), d.REF_NO.toDouble());
    QString sql = QStringLiteral("CRHRK_TUR=:K_TUR AND REF_NO=:K_REF");
    if (dolu(d.SIRANO)) {
        sql += QStringLiteral(" AND SIRANO=:K_SIRA");
        b.insert(QStringLiteral("K_SIRA"), d.SIRANO.toInt());
    }
    // A slip moving several papers keeps one row per paper.
    if (dolu(d.PORTFOYNO1)) {
        sql += QStringLiteral(" AND PORTFOYNO=:K_PORT");
        b.insert(QStringLiteral("K_PORT"), d.PORTFOYNO1.toDouble());
    }
    return sql;
}

} // namespace

void CariKapanisiniBoz(const Db& db, const QString& kosul, const QVariantMap& b)
{
    // A closing pairs an account's debits with its credits as a whole: a row
    // that no longer holds what was closed on it leaves its account's closing
    // undone on both sides, to be run again, never half of a pair closed.
    const QString hesaplar = QStringLiteral(" CARI_KOD IN (SELECT CARI_KOD FROM CARIHRK WHERE (") + kosul
        + QStringLiteral(") AND (COALESCE(KAPANANB,0)<>0 OR COALESCE(KAPANANA,0)<>0))");
    db.execLater(QStringLiteral("DELETE FROM CHFIFO WHERE") + hesaplar, b);
    db.execLater(QStringLiteral("UPDATE CARIHRK SET KAPANANB=0, KAPANANA=0, KAPATAN_VADE=NULL WHERE (COALESCE(KAPANANB,0)"
                                "<>0 OR COALESCE(KAPANANA,0)<>0 OR KAPATAN_VADE IS NOT NULL) AND")
                     + hesaplar,
                 b);
}

void CariKapanisiniDenetle(const Db& db, const QString& nerede, const QVariantMap& anahtar, const QString& cariKod,
                           double borc, double alacak)
{
    QVariantMap b = anahtar;
    b.insert(QStringLiteral("Y_KOD"), cariKod);
    // Compared in cents: a closed part equal to the amount stays closed.
    b.insert(QStringLiteral("Y_BORC"), borc + 0.005);
    b.insert(QStringLiteral("Y_ALACAK"), alacak + 0.005);
    CariKapanisiniBoz(db,
                      QLatin1Char('(') + nerede
                          + QStringLiteral(") AND (CARI_KOD<>:Y_KOD OR COALESCE(KAPANANB,0)>:Y_BORC OR "
                                           "COALESCE(KAPANANA,0)>:Y_ALACAK)"),
                      b);
}

Query& CariHrkYazici::sorgu(const QString& sql)
{
    std::unique_ptr<Query>& q = m_sorgular[sql];
    if (!q)
        q = std::make_unique<Query>(m_db, sql);
    return *q;
}

void CariHrkSilDisinda(const Db& db, QChar CRHRK_TUR, double REF_NO, const QList<int>& kalanSiralar)
{
    QVariantMap b{{QStringLiteral("TUR"), QString(CRHRK_TUR)}, {QStringLiteral("REF_NO"), REF_NO}};
    QString kosul = QStringLiteral("CRHRK_TUR=:TUR AND REF_NO=:REF_NO");
    if (!kalanSiralar.isEmpty()) {
        QStringList adlar;
        for (int i = 0; i < kalanSiralar.size(); ++i) {
            adlar << QStringLiteral(":S%1").arg(i);
            b.insert(QStringLiteral("S%1").arg(i), kalanSiralar.at(i));
        }
        kosul += QStringLiteral(" AND SIRANO NOT IN (") + adlar.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    CariHrkSatirlariniSil(db, kosul, b);
}

void CariHrkSatirlariniSil(const Db& db, const QString& kosul, const QVariantMap& b)
{
    CariKapanisiniBoz(db, kosul, b);
    db.execLater(QStringLiteral("DELETE FROM CARIHRK WHERE ") + kosul, b);
}

CariHrkYazici::CariHrkYazici(const SessionContext& ctx, const Db& db) : m_ctx(ctx), m_db(db) {}

CariHrkYazici::~CariHrkYazici() = default;

double CariHrkYaz(const SessionContext& ctx, const Db& db, const CariHrkYazDegerleri& d)
{
    return CariHrkYazici(ctx, db).yaz(d);
}

double CariHrkYazici::yaz(const CariHrkYazDegerleri& d)
{
    const SessionContext& ctx = m_ctx;
    const Db& db = m_db;
    if (d.CARI_KOD.trimmed().isEmpty())
        throw CariHrkHatasi(QStringLiteral("Cari kodu boş olan hareket kaydedilemez."));
    QChar baz = d.PARA_BAZ.isEmpty() ? QLatin1Char('T') : d.PARA_BAZ.at(0);
    const QString doviz = d.DOVIZ_KODU.trimmed().isEmpty() ? ctx.YerelPara : d.DOVIZ_KODU.trimmed();

    const SatirKurlari k = d.kurlar ? *d.kurlar
                                    : SatirKurlariniBelirle(ctx, db, doviz, d.TL_KURDEGER.toDouble(),
                                                            d.TL_USDEGER.toDouble(), d.TARIH);
    if (!k.tlKurDeger)
        throw CariHrkHatasi(KurYokMesaji(doviz, d.TARIH));
    if (baz == QLatin1Char('U')) {
        // The dollar amount is not among the values handed over: the local amount is the base.
        if (!k.tlUsDeger)
            throw CariHrkHatasi(KurYokMesaji(QStringLiteral("USD"), d.TARIH));
    }
    const Taraf borc = tarafHesapla(baz, d.BORC, d.BORC_DVZ, k);
    const Taraf alacak = tarafHesapla(baz, d.ALACAK, d.ALACAK_DVZ, k);

    // A number taken by the caller holds the same lock, taken in the same transaction.
    if (d.CARI_NO > 0 && !db.inTransaction())
        throw CariHrkHatasi(QStringLiteral("Cari hareket numarası işlemin dışında alınmış."));
    // Inside the caller's transaction the row needs no savepoint of its own:
    // a failed write fails that whole transaction, which is rolled back.
    std::optional<Transaction> tx;
    if (!db.inTransaction())
        tx.emplace(db);
    // The counter row is locked first and held to the commit: a second
    // workstation re-posting the same document waits here, and its update then
    // sees the row this one writes, so one row per (kind, reference) remains.
    const bool sunucuda = !(d.CARI_NO > 0) && d.numaraSunucuda;
    double cariNo = d.CARI_NO;
    if (sunucuda)
        TakeCounterNumberLater(db, QStringLiteral("NEWCARI"));
    else if (!(cariNo > 0))
        cariNo = double(TakeCounterNumber(db, QStringLiteral("NEWCARI")));
    const bool yerinde = dolu(d.REF_NO) && !d.eskilerSilindi;
    QVariantMap anahtar;
    const QString nerede = yerinde ? anahtarKosulu(d, anahtar) : QString();
    if (yerinde)
        CariKapanisiniDenetle(db, nerede, anahtar, d.CARI_KOD.trimmed(), borc.tl.toDouble(), alacak.tl.toDouble());
    QVariantMap degerler = satirDegerleri(d, borc, alacak, doviz, baz, k);
    // The row of the same key is changed in place: it keeps its number, which
    // the closing pairs name, and the columns other operations own (the
    // closed amounts and their due date, the paid flag).
    if (yerinde)
        sorgu(QStringLiteral("UPDATE CARIHRK SET ") + QLatin1String(kGuncellenen) + QStringLiteral(" WHERE ") + nerede)
            .bindAll(degerler)
            .bindAll(anahtar)
            .execLater();
    degerler.insert(QStringLiteral("CRHRK_TUR"), QString(d.CRHRK_TUR));
    degerler.insert(QStringLiteral("REF_NO"), dolu(d.REF_NO) ? QVariant(d.REF_NO.toDouble()) : nullDouble());
    degerler.insert(QStringLiteral("SIRANO"), dolu(d.SIRANO) ? d.SIRANO.toInt() : 1);
    if (!sunucuda)
        degerler.insert(QStringLiteral("CARI_NO"), cariNo);
    // Else a new row, written only when no row of the key is there; under the
    // counter's lock a second workstation's save finds the row this one wrote.
    const QString numara = sunucuda ? CounterNumberTakenSql(db, QStringLiteral("NEWCARI")) : QStringLiteral(":CARI_NO");
    const QString degerListesi = QString::fromLatin1(kDegerler).arg(numara);
    sorgu(yerinde ? QLatin1String(kSutunlar) + QStringLiteral("SELECT ") + degerListesi
                        + QStringLiteral(" WHERE NOT EXISTS (SELECT 1 FROM CARIHRK WHERE ") + nerede + QLatin1Char(')')
                  : QLatin1String(kSutunlar) + QStringLiteral("VALUES (") + degerListesi + QLatin1Char(')'))
        .bindAll(degerler)
        .bindAll(anahtar)
        .execLater();
    if (tx)
        tx->commit();
    return cariNo;
}

void CariHrkSil(const Db& db, QChar CRHRK_TUR, double REF_NO)
{
    CariHrkSilDisinda(db, CRHRK_TUR, REF_NO, {});
}

CariBakiye CariBakiyeOku(const Db& db, const QString& CARI_KOD)
{
    // Summed from the account's ledger rows at each read.
    Query q(db, QStringLiteral("SELECT SUM(BORC) AS BORCT, SUM(ALACAK) AS ALAT, SUM(BORC_USD) AS BORCU, "
                               "SUM(ALACAK_USD) AS ALAU FROM CARIHRK WHERE CARI_KOD=:CARI_KOD"));
    q.bind(QStringLiteral("CARI_KOD"), CARI_KOD).exec();
    CariBakiye b;
    if (q.next()) {
        b.borc = q.num(QStringLiteral("BORCT"));
        b.alacak = q.num(QStringLiteral("ALAT"));
        b.borcUsd = q.num(QStringLiteral("BORCU"));
        b.alacakUsd = q.num(QStringLiteral("ALAU"));
    }
    return b;
}

bool CariRiskAsimi(const Db& db, const QString& CARI_KOD, double limit)
{
    if (limit <= 0)
        return false;
    return RoundTo2(CariBakiyeOku(db, CARI_KOD).bakiye()) > RoundTo2(limit);
}

namespace {
int isaret(double bakiye)
{
    const double r = RoundTo2(bakiye);
    return r > 0 ? 1 : r < 0 ? -1 : 0;
}
} // namespace

QString BakiyeBasligi(double bakiye)
{
    switch (isaret(bakiye)) {
    case 1: return QStringLiteral("KALAN (BORÇ)");
    case -1: return QStringLiteral("KALAN (ALACAK)");
    default: return QStringLiteral("KALAN");
    }
}

QString UsdBakiyeBasligi(double bakiye)
{
    return QStringLiteral("$ ") + BakiyeBasligi(bakiye);
}

QString BakiyeEki(double bakiye)
{
    switch (isaret(bakiye)) {
    case 1: return QStringLiteral("(B)");
    case -1: return QStringLiteral("(A)");
    default: return {};
    }
}

} // namespace tornaly::accounts
