#include "workshop/planning/Planlama.h"
#include "util/GunSiniri.h"

#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "db/NullIfEmpty.h"
#include "guard/IslemReddi.h"
#include "util/Utf8.h"
#include "workshop/vehicles/RecordIo.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <optional>
#include <algorithm>
#include <cmath>

namespace tornaly::workshop {

namespace {
using text::S;
QString planMetni(const QVariant& v) { return v.toString().trimmed(); }

PlanSatiri planSatiriOku(const QVariantMap& r)
{
    PlanSatiri s;
    s.SIRANO = r.value(QStringLiteral("SIRANO")).toInt();
    s.ATOLYE = planMetni(r.value(QStringLiteral("ATOLYE")));
    s.YAPILACAKIS = planMetni(r.value(QStringLiteral("YAPILACAKIS")));
    s.STOLKOD = planMetni(r.value(QStringLiteral("STOLKOD")));
    s.PERSON_KOD = planMetni(r.value(QStringLiteral("PERSON_KOD")));
    s.TAHSURE = r.value(QStringLiteral("TAHSURE")).isNull() ? QVariant() : QVariant(r.value(QStringLiteral("TAHSURE")).toDouble());
    s.BASTRH = Query::toDateTime(r.value(QStringLiteral("BASTRH")));
    s.BITRH = Query::toDateTime(r.value(QStringLiteral("BITRH")));
    return s;
}

QVariant planZamani(const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime)); }

// The widths of STOL.STOLKOD and ISCIUSTA.ISCI_KOD.
constexpr int kStolKodUzunlugu = 4;
constexpr int kPersonKodUzunlugu = 11;

QString eksikStolMetni(int no, const QString& stol) { return S("%1. satır: %2 Nolu Stol tanımlı değil!").arg(no).arg(stol); }
QString eksikPersonelMetni(int no, const QString& kisi)
{
    return S("%1. satır: %2 Kodlu Personel tanımlı değil!").arg(no).arg(kisi);
}

// The first check a line fails, as the message the form shows; empty when none.
QString planSatirHatasi(const PlanSatiri& s, int no)
{
    const QString on = S("%1. satır: ").arg(no);
    if (s.ATOLYE.isEmpty())
        return on + S("Atölye girilmeden satır saklanamaz!");
    if (s.STOLKOD.isEmpty())
        return on + S("Stol girilmeden satır saklanamaz!");
    if (s.TAHSURE.isNull())
        return on + S("Tahmini süre girilmeden satır saklanamaz!");
    if (s.TAHSURE.toDouble() <= 0)
        return on + S("Tahmini süre sıfırdan büyük olmalı!");
    if (!s.BASTRH.isValid())
        return on + S("Başlangıç tarih ve saati girilmeden satır saklanamaz!");
    return {};
}

// Locks one row by its code for the rest of the transaction; false when there is none.
bool planKilidi(const Db& db, const QString& table, const QString& column, const QString& kod)
{
    Query q(db, QStringLiteral("SELECT %2 FROM %1 WHERE %2 = :K").arg(table, column) + db.dialect().rowLockSuffix());
    q.bind(QStringLiteral("K"), kod).exec();
    const bool var = q.next();
    q.finish();
    return var;
}

// The lock statement of `n` codes of a table, in code order. The list is
// not padded to a few lengths: the server compares every row with every
// code, and a plan names few stalls and people. With `adetli` it also fails
// (a division by zero) when fewer rows than :ADET are locked, so a code
// without a card stops the transaction on the server before the commit that
// follows it in the same round trip.
QString kilitMetni(const Db& db, const QString& table, const QString& column, int n, bool adetli)
{
    static QMutex kilit;
    static QHash<QString, QString> metinler;
    const QString anahtar = QStringLiteral("%1 %2 %3 %4").arg(table).arg(n).arg(int(adetli)).arg(int(db.backend()));
    QMutexLocker l(&kilit);
    if (const auto it = metinler.constFind(anahtar); it != metinler.cend())
        return *it;
    QString yerler;
    for (int i = 0; i < n; ++i)
        yerler += (i ? QStringLiteral(", :K") : QStringLiteral(":K")) + QString::number(i);
    QString sql = QStringLiteral("SELECT %2 FROM %1 WHERE %2 IN (%3) ORDER BY %2").arg(table, column, yerler)
                  + db.dialect().rowLockSuffix();
    if (adetli)
        sql = QStringLiteral("SELECT 1 / (CASE WHEN COUNT(*) = :ADET THEN 1 ELSE 0 END) FROM (%1) K").arg(sql);
    return *metinler.insert(anahtar, sql);
}

// Locks the rows of the codes, in code order, in one statement sent without
// waiting for its answer: it joins the transaction's pipeline, so the server
// takes the locks before what follows. Without `adetli` missing cards are
// left to the check.
void planKilitleGonder(const Db& db, const QString& table, const QString& column, QStringList kodlar, bool adetli)
{
    kodlar.removeAll(QString());
    kodlar.sort();
    kodlar.removeDuplicates();
    if (kodlar.isEmpty())
        return;
    const int n = int(kodlar.size());
    Query q(db, kilitMetni(db, table, column, n, adetli));
    // The count comes first in the text of a counted lock.
    const int ilk = adetli ? 1 : 0;
    if (adetli)
        q.bindAt(0, n);
    for (int i = 0; i < n; ++i)
        q.bindAt(ilk + i, kodlar.at(i));
    q.execLater();
}

// What the save finds wrong with the stored lines of a work order, asked
// in one statement after they are written: the lines whose stall (TUR 1) or
// person (TUR 2) has no card, and the first line whose open job shares a
// moment with another open job on the same stall, or else on the same person.
// The statement reads the order's own lines by their key alone and asks each
// question per line: a filter over the whole table (a person code that is
// "not null", say) may look selective to a plan made while the column was
// nearly empty, and would then walk every planned job on each save. Each
// line looks for its other job through the stall's (person's) index from the
// line's start on and stops at the first, so the search never walks the
// stall's past nor joins the whole table.
struct PlanDenetimi {
    QList<std::pair<int, int>> eksikler; // (TUR, SIRANO)
    int cakisanTur = 0;                  // 0: no clash
    QString cakisanKod, digerIsEmri;
};

PlanDenetimi planDenetle(const Db& db, const QString& isEmriNo)
{
    Query q(db, PlanDenetimSorgusu());
    q.bind(QStringLiteral("N"), isEmriNo).exec();
    PlanDenetimi d;
    // The first clash on a stall and on a person: its code and the other work order.
    struct Cakisma {
        bool var = false;
        QString kod, diger;
    } stol, kisi;
    while (q.next()) {
        const int sira = q.value(0).toInt();
        if (q.value(3).toInt() != 0)
            d.eksikler.append({1, sira});
        if (q.value(4).toInt() != 0)
            d.eksikler.append({2, sira});
        if (!stol.var && !q.value(5).isNull())
            stol = {true, planMetni(q.value(1)), planMetni(q.value(5))};
        if (!kisi.var && !q.value(6).isNull())
            kisi = {true, planMetni(q.value(2)), planMetni(q.value(6))};
    }
    q.finish();
    const Cakisma& c = stol.var ? stol : kisi;
    if (c.var) {
        d.cakisanTur = &c == &stol ? 1 : 2;
        d.cakisanKod = c.kod;
        d.digerIsEmri = c.diger;
    }
    return d;
}
} // namespace

QString PlanDenetimSorgusu()
{
    static const QString sql = [] {
        const QString diger = QStringLiteral(
            "(SELECT B.ISEMRINO FROM IEPMEK B WHERE B.%1 = A.%1 AND B.TAHBIT > A.BASTRH AND B.BASTRH < A.TAHBIT "
            "AND B.BITRH IS NULL AND B.TAHBIT > B.BASTRH AND NOT (B.ISEMRINO = A.ISEMRINO AND B.SIRANO = A.SIRANO) "
            "AND A.BITRH IS NULL AND A.TAHBIT > A.BASTRH ORDER BY B.TAHBIT LIMIT 1)");
        return QStringLiteral("SELECT A.SIRANO, A.STOLKOD, A.PERSON_KOD, "
                              "CASE WHEN EXISTS (SELECT 1 FROM STOL K WHERE K.STOLKOD = A.STOLKOD) THEN 0 ELSE 1 END, "
                              "CASE WHEN A.PERSON_KOD IS NULL OR EXISTS (SELECT 1 FROM ISCIUSTA K "
                              "WHERE K.ISCI_KOD = A.PERSON_KOD) THEN 0 ELSE 1 END, ")
            + diger.arg(QStringLiteral("STOLKOD")) + QStringLiteral(", ") + diger.arg(QStringLiteral("PERSON_KOD"))
            + QStringLiteral(" FROM IEPMEK A WHERE A.ISEMRINO = :N ORDER BY A.SIRANO");
    }();
    return sql;
}

// The clash question of the check as one statement that fails (a division
// by zero) when an open job of the work order shares a moment with another
// open job on its stall or person: sent before the commit in the same round
// trip, it keeps a clashing plan from being committed.
QString PlanCakismaSorusu()
{
    static const QString sql = [] {
        const QString diger = QStringLiteral(
            "EXISTS (SELECT 1 FROM IEPMEK B WHERE B.%1 = A.%1 AND B.TAHBIT > A.BASTRH AND B.BASTRH < A.TAHBIT "
            "AND B.BITRH IS NULL AND B.TAHBIT > B.BASTRH AND NOT (B.ISEMRINO = A.ISEMRINO AND B.SIRANO = A.SIRANO))");
        return QStringLiteral("SELECT 1 / (CASE WHEN EXISTS (SELECT 1 FROM IEPMEK A WHERE A.ISEMRINO = :N "
                              "AND A.BITRH IS NULL AND A.TAHBIT > A.BASTRH AND (")
            + diger.arg(QStringLiteral("STOLKOD")) + QStringLiteral(" OR (A.PERSON_KOD IS NOT NULL AND ")
            + diger.arg(QStringLiteral("PERSON_KOD")) + QStringLiteral("))) THEN 0 ELSE 1 END)");
    }();
    return sql;
}

QDateTime IsBitisi(const QDateTime& bas, double tahSure)
{
    if (!bas.isValid())
        return {};
    const double saat = std::trunc(tahSure);
    return bas.addSecs(static_cast<qint64>(saat) * 3600);
}

bool Cakisir(const QDateTime& bas1, const QDateTime& bit1, const QDateTime& bas2, const QDateTime& bit2)
{
    if (!(bas1 < bit1) || !(bas2 < bit2))
        return false;
    return bas1 < bit2 && bas2 < bit1;
}

QString StolCakismaMetni(const QString& stol, const QString& digerIsEmri)
{
    return S("%1 Nolu Stol bu saatlerde %2 Nolu İş Emrine planlı! Başka stol yada saat seçiniz.").arg(stol, digerIsEmri);
}

QString PersonelCakismaMetni(const QString& kisi, const QString& digerIsEmri)
{
    return S("%1 Kodlu Personel bu saatlerde %2 Nolu İş Emrine planlı! Başka personel yada saat seçiniz.")
        .arg(kisi, digerIsEmri);
}

IsPlani IsPlanAc(const Db& db, const QString& isEmriNo)
{
    IsPlani p;
    p.ISEMRINO = isEmriNo.trimmed();
    const QVariantMap bas = ReadRow(db, QStringLiteral("SELECT ISEMRINO, IEBASTRH, KAYIT_SURUM FROM IEPLAN WHERE ISEMRINO = :N"),
                                    {{QStringLiteral("N"), p.ISEMRINO}});
    p.yeni = bas.isEmpty();
    p.surum = KayitSurumuOku(bas.value(QStringLiteral("KAYIT_SURUM")));
    p.IEBASTRH = Query::toDateTime(bas.value(QStringLiteral("IEBASTRH")));
    QString sql = QStringLiteral("SELECT I.IE_TIP, I.IS_EMRI_NO, I.CARI_KOD, I.ARAC_TIP, I.SASI_NO, I.MOTOR_NO, "
                                 "I.PLAKA_NO, I.ARAC_GIRIS_TRH, C.FIRMA_ADI, M.ARC_MODEL_ADI, M.MARKA");
    for (int i = 1; i <= 10; ++i)
        sql += QStringLiteral(", I.MUSTALIM_%1").arg(i);
    sql += QStringLiteral(" FROM ISEMRI I LEFT OUTER JOIN CARI C ON (I.CARI_KOD = C.CARI_KOD) "
                          "LEFT OUTER JOIN MODEL M ON (M.ARC_MODEL_KODU = I.ARAC_TIP) WHERE I.IS_EMRI_NO = :N");
    p.isEmri = ReadRow(db, sql, {{QStringLiteral("N"), p.ISEMRINO}});
    for (const QVariantMap& r : ReadRows(db,
                                         QStringLiteral("SELECT SIRANO, ATOLYE, YAPILACAKIS, STOLKOD, PERSON_KOD, TAHSURE, "
                                                        "BASTRH, BITRH FROM IEPMEK WHERE ISEMRINO = :N ORDER BY SIRANO"),
                                         {{QStringLiteral("N"), p.ISEMRINO}}))
        p.satirlar << planSatiriOku(r);
    if (!p.satirlar.isEmpty())
        p.sonSira = p.satirlar.last().SIRANO;
    for (const PlanSatiri& s : std::as_const(p.satirlar))
        p.sakliSonSira = std::max(p.sakliSonSira, s.SIRANO);
    return p;
}

int SatirEkle(IsPlani& p)
{
    PlanSatiri s;
    if (p.yeni) {
        // A new plan counts its lines; after a line was dropped on the form the
        // count would repeat a number still in use, so it never goes below the
        // highest number present.
        int enBuyuk = 0;
        for (const PlanSatiri& v : std::as_const(p.satirlar))
            enBuyuk = std::max(enBuyuk, v.SIRANO);
        s.SIRANO = std::max(int(p.satirlar.size()), enBuyuk) + 1;
    } else {
        s.SIRANO = ++p.sonSira;
    }
    p.satirlar << s;
    return int(p.satirlar.size()) - 1;
}

void SatirSil(IsPlani& p, int index)
{
    if (index < 0 || index >= p.satirlar.size())
        return;
    const int sira = p.satirlar.at(index).SIRANO;
    p.satirlar.removeAt(index);
    // Deleting a line that was never stored deletes nothing.
    p.silinenler << sira;
}

QString AtolyeHarfi(const QString& typed)
{
    return typed.compare(QStringLiteral("K"), Qt::CaseInsensitive) == 0 ? QStringLiteral("K") : QStringLiteral("M");
}

void PlanKilitleriGonder(const Db& db, const QStringList& stollar, const QStringList& kisiler)
{
    // SQLite's write transaction (BEGIN IMMEDIATE) already holds the whole
    // database for one writer.
    if (db.backend() != Backend::PostgreSQL)
        return;
    planKilitleGonder(db, QStringLiteral("STOL"), QStringLiteral("STOLKOD"), stollar, false);
    planKilitleGonder(db, QStringLiteral("ISCIUSTA"), QStringLiteral("ISCI_KOD"), kisiler, false);
}

namespace {
// Sends the head and every line of the plan inside the open transaction,
// without waiting for their answers. A plan or a line the form made is
// inserted; a stored one is upserted by its key. A stored plan's version
// (KAYIT_SURUM) was taken by the caller (`surumAlindi`), or rises here in a
// statement that divides by zero when the copy is older than the stored plan,
// so that it stops the batch before any line is written.
void planYazGonder(const Db& db, const IsPlani& p, bool surumAlindi)
{
    static const QString basEkle = QStringLiteral("INSERT INTO IEPLAN (ISEMRINO, IEBASTRH) VALUES (:N, :T)");
    static const QString basYaz = QStringLiteral("UPDATE IEPLAN SET IEBASTRH = :T WHERE ISEMRINO = :N");
    // PostgreSQL only (the batched save): no row updated divides by zero.
    static const QString basSurumle = QStringLiteral(
        "WITH U AS (UPDATE IEPLAN SET IEBASTRH = :T, KAYIT_SURUM = KAYIT_SURUM + 1 WHERE ISEMRINO = :N "
        "AND KAYIT_SURUM = :V RETURNING 1) SELECT 1 / (SELECT COUNT(*) FROM U)");
    static const QString satirEkle = QStringLiteral(
        "INSERT INTO IEPMEK (ISEMRINO, SIRANO, ATOLYE, YAPILACAKIS, STOLKOD, PERSON_KOD, TAHSURE, BASTRH, BITRH, "
        "TAHBIT) VALUES (:N, :S, :A, :Y, :ST, :P, :TS, :B, :BI, :TB)");
    static const QString satirYaz = satirEkle + QStringLiteral(
        " ON CONFLICT (ISEMRINO, SIRANO) DO UPDATE SET ATOLYE = excluded.ATOLYE, YAPILACAKIS = excluded.YAPILACAKIS, "
        "STOLKOD = excluded.STOLKOD, PERSON_KOD = excluded.PERSON_KOD, TAHSURE = excluded.TAHSURE, "
        "BASTRH = excluded.BASTRH, BITRH = excluded.BITRH, TAHBIT = excluded.TAHBIT");
    static const QString sil = QStringLiteral("DELETE FROM IEPMEK WHERE ISEMRINO = :N AND SIRANO = :S");
    if (p.yeni) {
        Query q(db, basEkle);
        q.bind(QStringLiteral("N"), p.ISEMRINO).bind(QStringLiteral("T"), planZamani(p.IEBASTRH)).execLater();
    } else if (surumAlindi) {
        Query q(db, basYaz);
        q.bind(QStringLiteral("N"), p.ISEMRINO).bind(QStringLiteral("T"), planZamani(p.IEBASTRH)).execLater();
    } else {
        Query q(db, basSurumle);
        q.bind(QStringLiteral("N"), p.ISEMRINO)
            .bind(QStringLiteral("T"), planZamani(p.IEBASTRH))
            .bind(QStringLiteral("V"), p.surum)
            .execLater();
    }
    if (!p.silinenler.isEmpty()) {
        Query q(db, sil);
        for (int sira : std::as_const(p.silinenler))
            q.bindAt(0, p.ISEMRINO).bindAt(1, sira).execLater();
    }
    // One prepared statement of each kind, sent once a line: the server runs
    // a single row's insert as cheaply as a row of a longer statement, and
    // the texts never change.
    std::optional<Query> ekle, yaz;
    for (const PlanSatiri& s : std::as_const(p.satirlar)) {
        const bool yeniSatir = p.yeni || s.SIRANO > p.sakliSonSira;
        std::optional<Query>& q = yeniSatir ? ekle : yaz;
        if (!q)
            q.emplace(db, yeniSatir ? satirEkle : satirYaz);
        const double sure = s.TAHSURE.toDouble();
        q->bindAt(0, p.ISEMRINO)
            .bindAt(1, s.SIRANO)
            .bindAt(2, s.ATOLYE)
            .bindAt(3, s.YAPILACAKIS)
            .bindAt(4, s.STOLKOD)
            .bindAt(5, NullIfEmpty(s.PERSON_KOD))
            .bindAt(6, sure)
            .bindAt(7, s.BASTRH)
            .bindAt(8, planZamani(s.BITRH))
            .bindAt(9, IsBitisi(s.BASTRH, sure))
            .execLater();
    }
}

// The state of a plan once it is stored.
void planSaklandi(IsPlani& p)
{
    p.surum = p.yeni ? 0 : p.surum + 1;
    p.yeni = false;
    p.silinenler.clear();
    for (const PlanSatiri& s : std::as_const(p.satirlar))
        p.sonSira = std::max(p.sonSira, s.SIRANO);
    p.sakliSonSira = std::max(p.sakliSonSira, p.sonSira);
}

// What the server answers when a statement divides by zero.
const QString kSifiraBolme = QStringLiteral("22012");
} // namespace

void IsPlanKaydet(const Db& db, IsPlani& p)
{
    if (p.ISEMRINO.isEmpty())
        throw IslemReddi(PlanYazdirUyarisi(), MsgIcon::Warning);
    QStringList stollar, kisiler;
    for (int i = 0; i < p.satirlar.size(); ++i) {
        const PlanSatiri& s = p.satirlar.at(i);
        if (const QString h = planSatirHatasi(s, i + 1); !h.isEmpty())
            throw IslemReddi(h, MsgIcon::Warning);
        // A code longer than its column cannot name a card; the write would
        // fail on the column before the check could tell which line it is.
        if (s.STOLKOD.size() > kStolKodUzunlugu)
            throw IslemReddi(eksikStolMetni(i + 1, s.STOLKOD), MsgIcon::Warning);
        if (s.PERSON_KOD.size() > kPersonKodUzunlugu)
            throw IslemReddi(eksikPersonelMetni(i + 1, s.PERSON_KOD), MsgIcon::Warning);
        stollar << s.STOLKOD;
        kisiler << s.PERSON_KOD;
    }

    try {
        // On PostgreSQL the locks, the writes, the checks and the commit go
        // out together: one round trip for a plan that is accepted. The locks
        // fail when a code has no card, the clash question when a job
        // clashes; the plan is then rolled back whole and written again
        // below, where the check's answer is read to tell the user why.
        if (db.backend() == Backend::PostgreSQL && !db.inTransaction()) {
            try {
                Transaction tr(db);
                planKilitleGonder(db, QStringLiteral("STOL"), QStringLiteral("STOLKOD"), stollar, true);
                planKilitleGonder(db, QStringLiteral("ISCIUSTA"), QStringLiteral("ISCI_KOD"), kisiler, true);
                planYazGonder(db, p, false);
                Query(db, PlanCakismaSorusu()).bind(QStringLiteral("N"), p.ISEMRINO).execLater();
                tr.commit();
                planSaklandi(p);
                return;
            } catch (const DbError& e) {
                if (e.nativeCode() != kSifiraBolme)
                    throw;
            }
        }

        // The locks, the writes and the check go out together and the
        // check's answer is read; the commit follows.
        Transaction tr(db);
        PlanKilitleriGonder(db, stollar, kisiler);
        // A plan saved from another copy meanwhile (or deleted) is refused.
        if (!p.yeni) {
            try {
                KayitKilitle(db, {QStringLiteral("IEPLAN"), QStringLiteral("ISEMRINO = :N"), {{QStringLiteral("N"), p.ISEMRINO}}},
                             p.surum);
            } catch (const IslemReddi& e) {
                if (e.text() == KayitEskiKopyaMesaji())
                    throw IslemReddi(PlanBaskasiSakladiMetni(), MsgIcon::Warning);
                throw;
            }
        }
        planYazGonder(db, p, true);
        // Checked after writing, under the locks: the plan's own lines count
        // as other jobs too, and no other workstation can add one meanwhile.
        // A missing card is told first, for the first line that names one.
        const PlanDenetimi d = planDenetle(db, p.ISEMRINO);
        for (int i = 0; i < p.satirlar.size() && !d.eksikler.isEmpty(); ++i) {
            const PlanSatiri& s = p.satirlar.at(i);
            if (d.eksikler.contains({1, s.SIRANO}))
                throw IslemReddi(eksikStolMetni(i + 1, s.STOLKOD), MsgIcon::Warning);
            if (d.eksikler.contains({2, s.SIRANO}))
                throw IslemReddi(eksikPersonelMetni(i + 1, s.PERSON_KOD), MsgIcon::Warning);
        }
        if (d.cakisanTur != 0)
            throw IslemReddi(d.cakisanTur == 1 ? StolCakismaMetni(d.cakisanKod, d.digerIsEmri)
                                               : PersonelCakismaMetni(d.cakisanKod, d.digerIsEmri),
                             MsgIcon::Warning);
        tr.commit();
        planSaklandi(p);
    } catch (const DbError& e) {
        // A new plan or line whose key another workstation stored meanwhile.
        if (e.isUniqueViolation())
            throw IslemReddi(PlanBaskasiSakladiMetni(), MsgIcon::Warning);
        throw;
    }
}

QString PlanBaskasiSakladiMetni()
{
    return S("Bu iş emrinin planı siz açtıktan sonra başka bir kullanıcı tarafından saklanmış. Değişiklikleriniz "
             "saklanmadı; planı kapatıp yeniden açınız.");
}

// ---- Free stalls and people ---------------------------------------------

QList<BosAday> BosStollar(const Db& db)
{
    QList<BosAday> l;
    for (const QVariantMap& r :
         ReadRows(db, QStringLiteral("SELECT S.STOLKOD, (SELECT MAX(P.TAHBIT) FROM IEPMEK P WHERE P.STOLKOD = S.STOLKOD "
                                     "AND P.BITRH IS NULL) AS TRHENERKEN FROM STOL S ORDER BY S.STOLKOD"))) {
        BosAday a;
        a.kod = planMetni(r.value(QStringLiteral("STOLKOD")));
        a.ad = a.kod;
        a.bosZaman = Query::toDateTime(r.value(QStringLiteral("TRHENERKEN")));
        l << a;
    }
    return l;
}

QList<BosAday> BosPersoneller(const Db& db)
{
    QList<BosAday> l;
    for (const QVariantMap& r : ReadRows(
             db, QStringLiteral("SELECT U.ISCI_KOD, U.ISCI_ADI, U.BOLUMU, U.ISCI_TIP, (SELECT MAX(P.TAHBIT) FROM IEPMEK P "
                                "WHERE P.PERSON_KOD = U.ISCI_KOD AND P.BITRH IS NULL) AS ZAMANI FROM ISCIUSTA U "
                                "WHERE U.ISCI_TIP IN ('F', 'U', 'K', 'C') ORDER BY %1, U.ISCI_KOD").arg(db.dialect().turkishOrderExpr(QStringLiteral("U.ISCI_ADI"))))) {
        BosAday a;
        a.kod = planMetni(r.value(QStringLiteral("ISCI_KOD")));
        a.ad = planMetni(r.value(QStringLiteral("ISCI_ADI")));
        a.bolum = BolumAdi(planMetni(r.value(QStringLiteral("BOLUMU"))));
        a.pozisyon = PozisyonAdi(planMetni(r.value(QStringLiteral("ISCI_TIP"))));
        a.bosZaman = Query::toDateTime(r.value(QStringLiteral("ZAMANI")));
        l << a;
    }
    return l;
}

QString BolumAdi(const QString& harf)
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("A"), S("Kabul")},         {QStringLiteral("B"), S("Boya")},
        {QStringLiteral("D"), S("Diğer")},         {QStringLiteral("E"), S("Elektrik")},
        {QStringLiteral("H"), S("Showroom")},      {QStringLiteral("K"), S("Kaporta")},
        {QStringLiteral("M"), S("Mekanik")},       {QStringLiteral("N"), S("Servis Danışmanı")},
        {QStringLiteral("R"), S("Servis Ofis")},   {QStringLiteral("S"), S("Satış Ofis")},
        {QStringLiteral("Y"), S("Parça")},         {QStringLiteral("Z"), S("Hizmet")}};
    return adlar.value(harf, harf);
}

QString PozisyonAdi(const QString& harf)
{
    static const QHash<QString, QString> adlar{
        {QStringLiteral("C"), S("Çırak")},  {QStringLiteral("D"), S("Diğer")},    {QStringLiteral("F"), S("Formen")},
        {QStringLiteral("I"), S("İdari")},  {QStringLiteral("K"), S("Kalfa")},    {QStringLiteral("M"), S("Müdür")},
        {QStringLiteral("N"), S("Danışman")}, {QStringLiteral("S"), S("Satış Elemanı")}, {QStringLiteral("U"), S("Usta")}};
    return adlar.value(harf, harf);
}

QList<GunIsi> GunIsleri(const Db& db, const QDate& gun, bool stolIcin)
{
    const QString kolon = stolIcin ? QStringLiteral("STOLKOD") : QStringLiteral("PERSON_KOD");
    QList<GunIsi> l;
    Query q(db, QStringLiteral("SELECT %1, ISEMRINO, BASTRH, TAHBIT, TAHSURE FROM IEPMEK WHERE BITRH IS NULL "
                               "AND BASTRH >= :D1 AND BASTRH < :D2 AND %1 IS NOT NULL ORDER BY %1, BASTRH")
                    .arg(kolon));
    q.bind(QStringLiteral("D1"), QDateTime(gun, QTime(0, 0)))
        .bind(QStringLiteral("D2"), GunSonuSiniri(gun))
        .exec();
    while (q.next()) {
        GunIsi g;
        g.kod = q.value(0).toString().trimmed();
        g.isEmriNo = q.value(1).toString().trimmed();
        g.bas = Query::toDateTime(q.value(2));
        g.bit = Query::toDateTime(q.value(3));
        g.tahSure = q.value(4).toDouble();
        l << g;
    }
    return l;
}

// ---- Stalls -------------------------------------------------------------

QString StolSilinemezMetni() { return S("Bu Stol Kodu ile ilgili işlem var.Silinemez!"); }

void StolSil(const Db& db, const QString& kod)
{
    Transaction tr(db);
    if (!planKilidi(db, QStringLiteral("STOL"), QStringLiteral("STOLKOD"), kod))
        return;
    const QVariantMap b{{QStringLiteral("K"), kod}};
    if (!ReadRow(db, QStringLiteral("SELECT ISEMRINO FROM IEPMEK WHERE STOLKOD = :K"), b).isEmpty()
        || !ReadRow(db, QStringLiteral("SELECT RAN_NO FROM RANPLAN WHERE STALL = :K"), b).isEmpty())
        throw IslemReddi(StolSilinemezMetni(), MsgIcon::Information);
    db.exec(QStringLiteral("DELETE FROM STOL WHERE STOLKOD = :K"), b);
    tr.commit();
}

QString LiftHarfi(const QString& typed)
{
    return typed.compare(QStringLiteral("H"), Qt::CaseInsensitive) == 0 ? QStringLiteral("H") : QStringLiteral("E");
}

QString StolKodu(const QString& typed) { return Dialect::turkishUpper(typed.trimmed()).left(4).trimmed(); }

QString StolKoduBul(const Db& db, const QString& typed)
{
    const QString kod = StolKodu(typed);
    const QString duz = typed.trimmed().toUpper().left(4).trimmed();
    if (kod == duz || duz.isEmpty())
        return kod;
    return !StolKayitli(db, kod) && StolKayitli(db, duz) ? duz : kod;
}

bool StolKayitli(const Db& db, const QString& kod)
{
    return !ReadRow(db, QStringLiteral("SELECT STOLKOD FROM STOL WHERE STOLKOD = :K"), {{QStringLiteral("K"), kod}}).isEmpty();
}

qint64 StolKaydet(const Db& db, const QString& kod, const QString& bolum, const QString& lift, bool yeni,
                  qint64 okunanSurum)
{
    const QString k = StolKodu(kod);
    if (k.isEmpty())
        throw IslemReddi(S("Stall Kodu girilmeden kayıt saklanamaz!"), MsgIcon::Warning);
    const QVariantMap b{{QStringLiteral("K"), k},
                        {QStringLiteral("B"), bolum.trimmed().left(1)},
                        {QStringLiteral("L"), LiftHarfi(lift.trimmed().left(1))}};
    if (yeni) {
        db.exec(QStringLiteral("INSERT INTO STOL (STOLKOD, BOLUMU, LIFTVARMI) VALUES (:K, :B, :L)"), b);
        return 0;
    }
    Transaction tr(db);
    const qint64 surum =
        KayitKilitle(db, {QStringLiteral("STOL"), QStringLiteral("STOLKOD = :K"), {{QStringLiteral("K"), k}}}, okunanSurum)
            .surum;
    db.exec(QStringLiteral("UPDATE STOL SET BOLUMU = :B, LIFTVARMI = :L WHERE STOLKOD = :K"), b);
    tr.commit();
    return surum;
}

// ---- Print ---------------------------------------------------------------

QHash<QString, QString> ServisPersonelAdlari(const Db& db)
{
    QHash<QString, QString> adlar;
    for (const QVariantMap& r : ReadRows(db, QStringLiteral("SELECT ISCI_KOD, ISCI_ADI FROM ISCIUSTA WHERE GRUBU='S'")))
        adlar.insert(planMetni(r.value(QStringLiteral("ISCI_KOD"))), planMetni(r.value(QStringLiteral("ISCI_ADI"))));
    return adlar;
}

QString PlanYazdirUyarisi() { return S("Lütfen Önce İşi Yapacak Atölyeyi ve İş Emri No Girin!"); }

report::Report IsPlanFisi(const Db& db, const IsPlani& p)
{
    using namespace report;
    const QHash<QString, QString> adlar = ServisPersonelAdlari(db);
    auto zamanMetni = [](const QDateTime& t) {
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm")) : QString();
    };
    QVector<QVector<QVariant>> satirlar;
    for (const PlanSatiri& s : p.satirlar)
        satirlar.push_back({s.ATOLYE == QLatin1String("K") ? S("Kaporta") : S("Mekanik"), s.YAPILACAKIS, s.STOLKOD,
                            adlar.value(s.PERSON_KOD, s.PERSON_KOD), zamanMetni(s.BASTRH), zamanMetni(s.BITRH)});
    Report r;
    r.name = QStringLiteral("IsPlanFisi");
    r.title = S("İŞ PLANLAMA FİŞİ");
    r.source = RecordsSource({QStringLiteral("ATOLYE"), QStringLiteral("ISI"), QStringLiteral("STOL"),
                              QStringLiteral("PERSONEL"), QStringLiteral("BAS"), QStringLiteral("BIT")},
                             satirlar);
    Band& t = r.titleBand;
    t.height = 42;
    t.add(Sized(Bold(Label(0, 0, 190, 9, S("İŞ PLANLAMA FİŞİ"), Qt::AlignCenter)), 13));
    t.add(Label(130, 11, 20, 5, S("TARİH :")));
    t.add(Label(150, 11, 40, 5, QStringLiteral("...../....../200...")));
    t.add(Label(0, 17, 30, 5, S("İŞ EMRİ NO :")));
    t.add(Bold(Label(30, 17, 60, 5, p.ISEMRINO)));
    t.add(Label(0, 23, 30, 5, QStringLiteral("PLAKA NO :")));
    t.add(Bold(Label(30, 23, 60, 5, planMetni(p.isEmri.value(QStringLiteral("PLAKA_NO"))))));
    t.add(Label(0, 29, 30, 5, S("CARİ ADI :")));
    t.add(Bold(Label(30, 29, 160, 5, planMetni(p.isEmri.value(QStringLiteral("FIRMA_ADI"))))));
    Band& h = r.columnHeader;
    h.height = 7;
    const double xs[] = {0, 22, 82, 96, 136, 163};
    const double ws[] = {22, 60, 14, 40, 27, 27};
    const char* basliklar[] = {"ATÖLYE", "YAPILACAK İŞ", "STOL", "PERSONEL", "BAŞ.TARİH", "BİT.TARİH"};
    const char* alanlar[] = {"ATOLYE", "ISI", "STOL", "PERSONEL", "BAS", "BIT"};
    for (int i = 0; i < 6; ++i) {
        h.add(Bold(Label(xs[i], 0, ws[i], 6, S(basliklar[i]))));
        r.detail.add(Field(xs[i], 0, ws[i], 5, QString::fromLatin1(alanlar[i])));
    }
    h.add(HLine(0, 6.5, 190));
    r.detail.height = 5.5;
    return r;
}

} // namespace tornaly::workshop
