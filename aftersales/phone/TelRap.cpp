/*
 * Stores, lists and summarises two kinds of telephone report. TELRAP holds follow-up calls with
 * yes/no complaint flags; SRTELRAP holds service surveys tied to a work order and, optionally, to
 * a row of the ARAMAPER call list. Static column lists drive the SELECT, INSERT and UPDATE of each
 * table, and the flag lists also drive the per-flag chart sums. A save checks its required fields,
 * draws a counter number for a new report, and for a stored one locks the row against the
 * KAYIT_SURUM version the caller read. Date ranges run from midnight of the first day up to, but
 * not including, the end of the last day.
 */
#include "aftersales/phone/TelRap.h"
#include "util/GunSiniri.h"
#include "util/Utf8.h"

#include "counters/Counters.h"
#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"

#include <QTime>

namespace tornaly::aftersales {

namespace {

using text::S;

// Midnight of the day, the lower bound of every day filter here.
QDateTime gun(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

QStringList kolonListesi(std::initializer_list<const char*> adlar)
{
    QStringList l;
    for (const char* a : adlar)
        l << QString::fromLatin1(a);
    return l;
}

// The reports called within the days [bas, son]: half-open at the next midnight.
QVariantMap aralik(const QDate& bas, const QDate& son)
{
    return {{S("B"), gun(bas)}, {S("S"), GunSonuSiniri(son)}};
}

// Builds one aggregate SELECT with a COALESCE(SUM(col), 0) per flag. For MOTOR and SES it reads
// "SELECT COALESCE(SUM(MOTOR), 0), COALESCE(SUM(SES), 0) FROM TELRAP WHERE …". Flags with no
// report in the range therefore give 0.
QList<QPair<QString, double>> bayrakToplamlari(const Db& db, const QList<TelRapBayrak>& bayraklar, const QDate& bas,
                                               const QDate& son)
{
    QStringList toplamlar;
    for (const TelRapBayrak& b : bayraklar)
        toplamlar << S("COALESCE(SUM(%1), 0)").arg(QString::fromLatin1(b.kolon));
    Query q(db, S("SELECT ") + toplamlar.join(S(", ")) + S(" FROM TELRAP WHERE ARATRH >= :B AND ARATRH < :S"));
    q.bindAll(aralik(bas, son)).exec();
    // An aggregate without GROUP BY yields exactly one row, so the result of next() is not
    // checked.
    q.next();
    QList<QPair<QString, double>> out;
    for (int i = 0; i < bayraklar.size(); ++i)
        out << qMakePair(S(bayraklar[i].baslik), q.value(i).toDouble());
    return out;
}

} // namespace

// Each flag's column name and the title shown for it. This order fixes where the flags sit in
// TelRapKolonlari and the order of the chart slices.
const QList<TelRapBayrak>& SikayetAlanlari()
{
    static const QList<TelRapBayrak> l = {
        {"ISTTAMKALITE", "İş ve Tamir Kalitesi"}, {"MUSDAVRAN", "Müşteriye Davranış"}, {"PERSON", "Personel"},
        {"FIYAT", "Fiyat"}, {"RANDEVU", "Randevu"}, {"ZAMANTES", "Zamanında Teslim"}, {"PARCA", "Parça"},
        {"MKATALAN", "Müşteri Kabul ve Atölye Alanı"}, {"GRNIYET", "Garanti ve iyi niyet"},
        {"DIGDEPT", "Diğer Departmanlar"}, {"URUN", "Ürün"}};
    return l;
}

const QList<TelRapBayrak>& UrunSikayetleri()
{
    static const QList<TelRapBayrak> l = {{"MOTOR", "MOTOR"},     {"SANZMAN", "SANZMAN"}, {"ELKTRIK", "ELKTRIK"},
                                          {"DIREKSIYON", "DIREKSIYON"}, {"KLIMA", "KLIMA"}, {"AKSESUAR", "AKSESUAR"},
                                          {"SES", "SES"},         {"LASTIK", "LASTIK"},   {"KAPORTA", "KAPORTA"},
                                          {"BOYA", "BOYA"}};
    return l;
}

// SNO must stay first, because the update writes every column except the first and uses SNO as its
// key. After the 18 base columns come the 11 complaint flags and then the 10 product flags.
const QStringList& TelRapKolonlari()
{
    static const QStringList l = [] {
        QStringList k = kolonListesi({"SNO", "AD_SOYAD", "TELNO", "ISEMRINO", "PERSON_KOD", "IEKAPATRH", "ARATRH",
                                      "ULASILAMADI", "ARCG_ADSOY", "GOR_ADSAY", "PLAKA_NO", "MYIL", "MODEL_KOD",
                                      "SIKAYETCI", "MTAKFACIL", "MTAKAPA", "MUSTAKIP", "ACIKLAMA"});
        for (const TelRapBayrak& b : SikayetAlanlari())
            k << QString::fromLatin1(b.kolon);
        for (const TelRapBayrak& b : UrunSikayetleri())
            k << QString::fromLatin1(b.kolon);
        return k;
    }();
    return l;
}

// Every column starts as null. The four yes/no columns and every flag start at 0, and the call
// date is the server's today.
QVariantMap TelRapYeni(const Db& db)
{
    QVariantMap r;
    for (const QString& k : TelRapKolonlari())
        r.insert(k, QVariant());
    for (const char* k : {"ULASILAMADI", "SIKAYETCI", "MTAKFACIL", "MTAKAPA"})
        r[QString::fromLatin1(k)] = 0;
    for (const TelRapBayrak& b : SikayetAlanlari())
        r[QString::fromLatin1(b.kolon)] = 0;
    for (const TelRapBayrak& b : UrunSikayetleri())
        r[QString::fromLatin1(b.kolon)] = 0;
    r[S("ARATRH")] = gun(ServerToday(db));
    return r;
}

// KAYIT_SURUM is read with the row, so a later save can tell whether someone saved in between. No
// report with that number gives nullopt.
std::optional<QVariantMap> TelRapOku(const Db& db, double sno)
{
    Query q(db, S("SELECT ") + TelRapKolonlari().join(S(", ")) + S(", KAYIT_SURUM FROM TELRAP WHERE SNO = :S"));
    q.bind(S("S"), sno).exec();
    if (!q.next())
        return std::nullopt;
    QVariantMap r;
    for (const QString& k : TelRapKolonlari())
        r.insert(k, q.value(k));
    r.insert(S("KAYIT_SURUM"), q.value(S("KAYIT_SURUM")));
    return r;
}

// Model year and model code are required, and blanks count as empty. The work is done on the copy
// y, so r is replaced only after the save completes. A refusal leaves r as the caller had it.
double TelRapKaydet(const Db& db, QVariantMap& r)
{
    if (r.value(S("MYIL")).isNull() || r.value(S("MYIL")).toString().trimmed().isEmpty())
        throw IslemReddi(kModelYiliYok, MsgIcon::Warning);
    if (r.value(S("MODEL_KOD")).toString().trimmed().isEmpty())
        throw IslemReddi(kModelKoduYok, MsgIcon::Warning);
    QVariantMap y = r;
    // A null or zero SNO is a new report, and the NEWTELRAP counter gives its number.
    const bool yeni = y.value(S("SNO")).toDouble() <= 0;
    if (yeni)
        y[S("SNO")] = double(TakeCounterNumber(db, S("NEWTELRAP")));
    QVariantMap b;
    for (const QString& k : TelRapKolonlari())
        b.insert(k, y.value(k));
    if (yeni) {
        // A new report starts at version 0, and the caller's map takes that version so its next
        // save passes the check.
        db.exec(InsertSql(S("TELRAP"), TelRapKolonlari()), b);
        y[S("KAYIT_SURUM")] = 0;
    } else {
        // The report as its card read it must still be the stored one.
        Transaction tr(db);
        // KayitKilitle locks the row and compares it with the version r was read with, then
        // returns the stored version that y carries forward.
        y[S("KAYIT_SURUM")] = KayitKilitle(db, {S("TELRAP"), S("SNO = :SNO"), {{S("SNO"), y.value(S("SNO"))}}},
                                           KayitSurumuOku(r.value(S("KAYIT_SURUM"))))
                                  .surum;
        // mid(1) leaves SNO out of SET, and the same bind map supplies it to the WHERE. Any count
        // but 1 refuses the save.
        if (db.exec(S("UPDATE TELRAP SET ") + AssignSql(TelRapKolonlari().mid(1)) + S(" WHERE SNO = :SNO"), b) != 1)
            throw IslemReddi(S("Kayıt bulunamadı!"));
        tr.commit();
    }
    r = y;
    return y.value(S("SNO")).toDouble();
}

void TelRapSil(const Db& db, double sno) { db.exec(S("DELETE FROM TELRAP WHERE SNO = :S"), {{S("S"), sno}}); }

// Builds the list query and its binds from the filter. The name filter is a case-insensitive
// "contains" match with LIKE characters in the text escaped.
TelRapSorgu TelRapListeSql(const Db& db, const TelRapFiltre& f)
{
    TelRapSorgu q;
    q.sql = S("SELECT SNO, AD_SOYAD, TELNO, IEKAPATRH, ARATRH, ARCG_ADSOY, GOR_ADSAY, PLAKA_NO, MYIL, MODEL_KOD, ISEMRINO, "
              "MTAKFACIL, MTAKAPA FROM TELRAP");
    QStringList k;
    if (!f.adSoyad.trimmed().isEmpty()) {
        k << S("(") + db.dialect().ciLike(S("AD_SOYAD"), S(":AD")) + S(")");
        q.binds.insert(S("AD"), S("%") + Dialect::escapeLike(f.adSoyad.trimmed()) + S("%"));
    }
    // An end date is bound as the next midnight with a strict "<". For example, araSon 2026-03-10
    // binds 2026-03-11 00:00 and includes the whole 10th. An invalid date adds no condition.
    const auto tarih = [&](const QDate& d, const char* kosul, const char* ad, int ileri) {
        if (!d.isValid())
            return;
        k << S(kosul);
        q.binds.insert(S(ad), gun(d.addDays(ileri)));
    };
    tarih(f.araBas, "(ARATRH >= :ftrhb)", "ftrhb", 0);
    tarih(f.araSon, "(ARATRH < :ftrhs)", "ftrhs", 1);
    tarih(f.kapBas, "(IEKAPATRH >= :trhb)", "trhb", 0);
    tarih(f.kapSon, "(IEKAPATRH < :trhs)", "trhs", 1);
    // The flag filter applies only when exactly one of the two boxes is set. Both set or neither
    // set lists every report.
    if (f.takipAcildi != f.takipKapandi)
        k << (f.takipAcildi ? S("(MTAKFACIL = 1)") : S("(MTAKAPA = 1)"));
    if (!k.isEmpty())
        q.sql += S(" WHERE ") + k.join(S(" AND "));
    static const char* const sira[] = {"SNO", "ISEMRINO", "IEKAPATRH", "ARATRH", "AD_SOYAD", "PLAKA_NO"};
    // The sort choice is clamped to 0..5: 9 sorts by PLAKA_NO and -2 by SNO. Any choice other than
    // 0 adds SNO as a tiebreak.
    const int s = qBound(0, f.siralama, 5);
    // Names in the Turkish alphabet.
    q.sql += S(" ORDER BY ") + (s == 4 ? db.dialect().turkishOrderExpr(S(sira[s])) : S(sira[s]));
    if (f.siralama != 0)
        q.sql += S(", SNO");
    return q;
}

QList<QPair<QString, double>> SikayetDagilimi(const Db& db, const QDate& bas, const QDate& son)
{
    return bayrakToplamlari(db, SikayetAlanlari(), bas, son);
}

QList<QPair<QString, double>> UrunSikayetDagilimi(const Db& db, const QDate& bas, const QDate& son)
{
    return bayrakToplamlari(db, UrunSikayetleri(), bas, son);
}

// Splits reports into complainants (SIKAYETCI = 1) and everyone else, a null included. ORDER BY 1
// DESC puts complainants first, and a group with no reports in the range is absent rather than 0.
QList<QPair<QString, double>> SikayetOrani(const Db& db, const QDate& bas, const QDate& son)
{
    Query q(db, S("SELECT CASE WHEN SIKAYETCI = 1 THEN 1 ELSE 0 END AS S, COUNT(*) AS N FROM TELRAP "
                  "WHERE ARATRH >= :B AND ARATRH < :S GROUP BY CASE WHEN SIKAYETCI = 1 THEN 1 ELSE 0 END ORDER BY 1 DESC"));
    q.bindAll(aralik(bas, son)).exec();
    QList<QPair<QString, double>> out;
    while (q.next())
        out << qMakePair(q.value(0).toInt() == 1 ? S("Şikayetçi") : S("Memnun"), q.value(1).toDouble());
    return out;
}

// COUNT(SIKAYETCI) counts the non-null flags, and subtracting their sum leaves the zeros. For
// example, 5 reports with 2 complainants give M = 3 and S = 2. A report whose flag is null is
// counted in neither.
QList<MemnunSikayetci> ModelYilinaGore(const Db& db, const QDate& bas, const QDate& son)
{
    Query q(db, S("SELECT MYIL, COUNT(SIKAYETCI) - COALESCE(SUM(SIKAYETCI), 0) AS M, COALESCE(SUM(SIKAYETCI), 0) AS S "
                  "FROM TELRAP WHERE ARATRH >= :B AND ARATRH < :S GROUP BY MYIL ORDER BY MYIL"));
    q.bindAll(aralik(bas, son)).exec();
    QList<MemnunSikayetci> out;
    while (q.next())
        out << MemnunSikayetci{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()};
    return out;
}

// Lists every model in MODELKOD except 'HEPSI'. The date range sits in the join condition, so a
// model with no reports in the range still appears with 0 and 0.
QList<MemnunSikayetci> ModeleGore(const Db& db, const QDate& bas, const QDate& son)
{
    Query q(db, S("SELECT K.MODEL_KOD, COUNT(T.SIKAYETCI) - COALESCE(SUM(T.SIKAYETCI), 0) AS M, "
                  "COALESCE(SUM(T.SIKAYETCI), 0) AS S FROM MODELKOD K LEFT JOIN TELRAP T ON T.MODEL_KOD = K.MODEL_KOD "
                  "AND T.ARATRH >= :B AND T.ARATRH < :S WHERE K.MODEL_KOD <> 'HEPSI' GROUP BY K.MODEL_KOD "
                  "ORDER BY K.MODEL_KOD"));
    q.bindAll(aralik(bas, son)).exec();
    QList<MemnunSikayetci> out;
    while (q.next())
        out << MemnunSikayetci{q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()};
    return out;
}

// ---------------------------------------------------------------------------

const QList<SerTelRapSoru>& SerTelRapSorulari()
{
    static const QList<SerTelRapSoru> l = {
        {"SER_1", "Servis Sonrası Aracınızdan Memnun musunuz?"},
        {"SER_2", "Kolay Randevu Alabildiniz mi?"},
        {"SER_3", "Servis Bilirtilen Zamanda Tamamlanabildi mi?"},
        {"SER_4", "Servis Danışmanı Yeterince Açıklama Yaptı mı?, Nazik miydi?"},
        {"SER_5", "Bekleme Salonları Temiz ve Rahat mıydı?"},
        {"SER_6", "Servis Ücreti Hakkında Detaylı Açıklama Yapıldı mı?"},
        {"GNL_1", "Servis Ücretlerini Uygun Buluyor musunuz?"},
        {"GNL_2", "Yedek Parça Temini ve Bekleme Süreleri Makul mü?"},
        {"GNL_3", "Servisimizden Memnun Kaldınız mı?"}};
    return l;
}

// RAP_NO must stay first for the same reason as SNO: the update writes all columns but the first.
const QStringList& SerTelRapKolonlari()
{
    static const QStringList l = [] {
        QStringList k = kolonListesi({"RAP_NO", "PER_KOD", "CARI_KOD", "CARI_AD", "TELEFON", "GSM", "SASE_NO",
                                      "PLAKA_NO", "MODEL_KOD", "MODEL_YIL", "ISEMRI_NO", "GELIS_TRH", "ARAMA_TRH",
                                      "ARC_10", "ACIKLAMA", "AKTARILDI", "ANKET_ID"});
        for (const SerTelRapSoru& s : SerTelRapSorulari())
            k << QString::fromLatin1(s.kolon);
        return k;
    }();
    return l;
}

// The call date is the server's today. The personnel code comes from the active user only when the
// user has one.
QVariantMap SerTelRapYeni(const Db& db, const SessionContext& ctx)
{
    QVariantMap r;
    for (const QString& k : SerTelRapKolonlari())
        r.insert(k, QVariant());
    r[S("ARAMA_TRH")] = gun(ServerToday(db));
    if (!ctx.AktifKullanici.per_kod.isEmpty())
        r[S("PER_KOD")] = ctx.AktifKullanici.per_kod;
    return r;
}

std::optional<QVariantMap> SerTelRapOku(const Db& db, int rapNo)
{
    Query q(db, S("SELECT ") + SerTelRapKolonlari().join(S(", ")) + S(", KAYIT_SURUM FROM SRTELRAP WHERE RAP_NO = :R"));
    q.bind(S("R"), rapNo).exec();
    if (!q.next())
        return std::nullopt;
    QVariantMap r;
    for (const QString& k : SerTelRapKolonlari())
        r.insert(k, q.value(k));
    r.insert(S("KAYIT_SURUM"), q.value(S("KAYIT_SURUM")));
    return r;
}

// Steps through reports by number. MIN and MAX over no rows give null, which becomes 0, so 0 means
// there is no such report. The final return is reached only for a value outside the four
// directions.
int SerTelRapKomsu(const Db& db, int rapNo, SerTelRapYon yon)
{
    switch (yon) {
    case SerTelRapYon::Ilk: return SqlLookup(db, S("SELECT MIN(RAP_NO) FROM SRTELRAP")).toInt();
    case SerTelRapYon::Son: return SqlLookup(db, S("SELECT MAX(RAP_NO) FROM SRTELRAP")).toInt();
    case SerTelRapYon::Onceki:
        return SqlLookup(db, S("SELECT MAX(RAP_NO) FROM SRTELRAP WHERE RAP_NO < :R"), rapNo).toInt();
    case SerTelRapYon::Sonraki:
        return SqlLookup(db, S("SELECT MIN(RAP_NO) FROM SRTELRAP WHERE RAP_NO > :R"), rapNo).toInt();
    }
    return 0;
}

// Gives the lowest report number for the work order, or 0 when it has none.
int SerTelRapNo(const Db& db, const QString& isEmriNo)
{
    return SqlLookup(db, S("SELECT MIN(RAP_NO) FROM SRTELRAP WHERE ISEMRI_NO = :IE"), isEmriNo).toInt();
}

// Copies the account, contact numbers, vehicle and arrival date from the work order and its
// account. An unknown work order leaves r untouched.
void SerTelRapIsEmriAl(const Db& db, QVariantMap& r, const QString& isEmriNo)
{
    Query q(db, S("SELECT I.CARI_KOD, C.FIRMA_ADI, C.TEL1, C.TEL3, I.ARAC_TIP, I.ARAC_MODEL, I.SASI_NO, I.PLAKA_NO, "
                  "I.ARAC_GIRIS_TRH, I.IS_EMRI_NO FROM ISEMRI I LEFT JOIN CARI C ON C.CARI_KOD = I.CARI_KOD "
                  "WHERE I.IS_EMRI_NO = :IE"));
    q.bind(S("IE"), isEmriNo).exec();
    if (!q.next())
        return;
    r[S("ISEMRI_NO")] = q.value(S("IS_EMRI_NO"));
    r[S("CARI_KOD")] = q.value(S("CARI_KOD"));
    r[S("CARI_AD")] = q.value(S("FIRMA_ADI"));
    r[S("SASE_NO")] = q.value(S("SASI_NO"));
    r[S("PLAKA_NO")] = q.value(S("PLAKA_NO"));
    r[S("GELIS_TRH")] = q.value(S("ARAC_GIRIS_TRH"));
    r[S("TELEFON")] = q.value(S("TEL1"));
    r[S("MODEL_KOD")] = q.value(S("ARAC_TIP"));
    r[S("GSM")] = q.value(S("TEL3"));
    bool ok = false;
    // The model year must parse as a whole number after trimming: "2019 " gives 2019, while
    // "2019a" or an empty text gives null.
    const int yil = q.str(S("ARAC_MODEL")).trimmed().toInt(&ok);
    r[S("MODEL_YIL")] = ok ? QVariant(yil) : QVariant();
}

// Personnel, account and call outcome are required. The body runs under RetryAfterAsking, and r
// receives the result only after it returns, so a refusal leaves r unchanged.
int SerTelRapKaydet(const Db& db, QVariantMap& r, const QVariant& aramaId)
{
    if (r.value(S("PER_KOD")).toString().trimmed().isEmpty())
        throw IslemReddi(kPersonelSec, MsgIcon::Warning);
    if (r.value(S("CARI_KOD")).toString().trimmed().isEmpty())
        throw IslemReddi(kMusteriSec, MsgIcon::Warning);
    if (r.value(S("ARC_10")).toString().trimmed().isEmpty())
        throw IslemReddi(kAramaSonucu, MsgIcon::Warning);
    QVariantMap y = r;
    RetryAfterAsking(db, [&] {
        // Each attempt restarts from r, so a counter number drawn or a text cut in a failed
        // attempt is not carried into the next one.
        y = r;
        Transaction tr(db);
        const bool yeni = y.value(S("RAP_NO")).toInt() <= 0;
        const QString ie = y.value(S("ISEMRI_NO")).toString().trimmed();
        // The texts copied from the work order, vehicle and account are cut
        // to the report's columns (a name of 45 letters takes 40).
        for (const auto& [kolon, uzunluk] : {std::pair{"CARI_AD", 40}, {"TELEFON", 17}, {"GSM", 20}, {"SASE_NO", 20},
                                             {"PLAKA_NO", 12}, {"MODEL_KOD", 15}}) {
            const QString k = QString::fromLatin1(kolon);
            // Only string values are cut; a null or a number is left as it is.
            if (y.value(k).typeId() == QMetaType::QString && y.value(k).toString().size() > uzunluk)
                y[k] = y.value(k).toString().left(uzunluk);
        }
        // A survey answering a call-list row carries that row's work order:
        // each telephone call of a work order takes its own survey. The one
        // report rule holds a new report and a report moved to another work
        // order; a stored report keeps its work order's other surveys.
        if (!ie.isEmpty() && aramaId.isNull()) {
            // For a stored report, this reads the stored work order, so the rule is checked only
            // when the report moves to another one.
            const bool isEmriDegisti =
                yeni || SqlLookup(db, S("SELECT ISEMRI_NO FROM SRTELRAP WHERE RAP_NO = :R"), y.value(S("RAP_NO")))
                                .toString()
                                .trimmed() != ie;
            // A new report's RAP_NO is still 0 here, so every other report of the work order
            // counts.
            if (isEmriDegisti
                && SqlLookup(db, S("SELECT COUNT(*) FROM SRTELRAP WHERE ISEMRI_NO = :IE AND RAP_NO <> :R"),
                             QVariantList{ie, y.value(S("RAP_NO")).toInt()})
                           .toInt()
                       > 0)
                throw IslemReddi(kRaporVar);
        }
        if (yeni)
            y[S("RAP_NO")] = int(TakeCounterNumber(db, S("NEWSRTELRAP")));
        // Every save marks the report as not yet transferred.
        y[S("AKTARILDI")] = 0;
        QVariantMap b;
        for (const QString& k : SerTelRapKolonlari())
            b.insert(k, y.value(k));
        // An empty work order is stored as null rather than as blank text.
        if (ie.isEmpty())
            b[S("ISEMRI_NO")] = QVariant();
        if (yeni) {
            db.exec(InsertSql(S("SRTELRAP"), SerTelRapKolonlari()), b);
            y[S("KAYIT_SURUM")] = 0;
        } else {
            // The report as its card read it must still be the stored one.
            y[S("KAYIT_SURUM")] = KayitKilitle(db, {S("SRTELRAP"), S("RAP_NO = :RAP_NO"), {{S("RAP_NO"), b.value(S("RAP_NO"))}}},
                                               KayitSurumuOku(r.value(S("KAYIT_SURUM"))))
                                      .surum;
            if (db.exec(S("UPDATE SRTELRAP SET ") + AssignSql(SerTelRapKolonlari().mid(1)) + S(" WHERE RAP_NO = :RAP_NO"),
                        b) != 1)
                throw IslemReddi(S("Kayıt bulunamadı!"));
        }
        // The call the survey answers takes its outcome with the report.
        if (!aramaId.isNull())
            db.exec(S("UPDATE ARAMAPER SET DURUM = :D, RAP_NO = :R WHERE ARAMA_ID = :A"),
                    {{S("D"), y.value(S("ARC_10"))}, {S("R"), y.value(S("RAP_NO"))}, {S("A"), aramaId}});
        tr.commit();
    });
    r = y;
    return y.value(S("RAP_NO")).toInt();
}

// Lists surveys with the outcome letter turned into its text, where any unknown letter is shown as
// it is, and with the personnel name joined from ISCIUSTA.
TelRapSorgu SerTelRapListeSql(const Db& db, const SerTelRapFiltre& f)
{
    TelRapSorgu q;
    q.sql = S("SELECT R.RAP_NO, R.CARI_KOD, R.CARI_AD, R.TELEFON, R.SASE_NO, R.PLAKA_NO, R.MODEL_KOD, R.MODEL_YIL, "
              "R.ISEMRI_NO, R.GELIS_TRH, R.ARAMA_TRH, R.PER_KOD, "
              // The list says "Ulaşılamadı" where the card says "Ulaşılamıyor".
              "CASE R.ARC_10 WHEN 'A' THEN 'Anket Yapıldı' WHEN 'U' THEN 'Ulaşılamadı' "
              "WHEN 'Y' THEN 'Telefon Yanlış' WHEN 'R' THEN 'Görüşme Reddedildi' ELSE R.ARC_10 END AS ARC_10, "
              "P.ISCI_ADI "
              "FROM SRTELRAP R LEFT JOIN ISCIUSTA P ON P.ISCI_KOD = R.PER_KOD");
    const QString metin = f.metin.trimmed();
    QString sira = S(" ORDER BY R.RAP_NO");
    switch (f.tur) {
    case SerTelRapFiltre::IsEmri:
    case SerTelRapFiltre::Plaka:
        // An empty text lists every report that has a work order (or plate).
        q.sql += S(" WHERE ") + db.dialect().ciLike(f.tur == SerTelRapFiltre::IsEmri ? S("R.ISEMRI_NO") : S("R.PLAKA_NO"),
                                                    S(":T"));
        // A prefix match: "34A" finds "34ABC01" but not "X34A".
        q.binds.insert(S("T"), Dialect::escapeLike(metin) + S("%"));
        if (f.tur == SerTelRapFiltre::Plaka)
            sira = S(" ORDER BY R.PLAKA_NO, R.RAP_NO");
        break;
    // The account filter is an exact code, and an empty one lists all reports with the most recent
    // arrivals first.
    case SerTelRapFiltre::Cari:
        if (!metin.isEmpty()) {
            q.sql += S(" WHERE R.CARI_KOD = :T");
            q.binds.insert(S("T"), metin);
        }
        sira = S(" ORDER BY R.GELIS_TRH DESC, R.RAP_NO");
        break;
    // Either end of the date range may be left open. The end is bound through GunSonuSiniri, so
    // the whole last day is included.
    case SerTelRapFiltre::Tarih: {
        QStringList k;
        if (f.bas.isValid()) {
            k << S("R.ARAMA_TRH >= :B");
            q.binds.insert(S("B"), gun(f.bas));
        }
        if (f.son.isValid()) {
            k << S("R.ARAMA_TRH < :S");
            q.binds.insert(S("S"), GunSonuSiniri(f.son));
        }
        if (!k.isEmpty())
            q.sql += S(" WHERE ") + k.join(S(" AND "));
        break;
    }
    }
    q.sql += sira;
    return q;
}

// Both statements commit together, so no call row is left pointing at a deleted survey. Only call
// rows with MUS_TIP 'S' are cleared.
void SerTelRapSil(const Db& db, int rapNo)
{
    Transaction tr(db);
    // Call rows lose the number of a survey that no longer exists.
    db.exec(S("UPDATE ARAMAPER SET RAP_NO = NULL WHERE RAP_NO = :R AND MUS_TIP = 'S'"), {{S("R"), rapNo}});
    db.exec(S("DELETE FROM SRTELRAP WHERE RAP_NO = :R"), {{S("R"), rapNo}});
    tr.commit();
}

// Gives the outcome letters in the order the choices are listed. AramaSonucAdi names each of them.
QStringList AramaSonucHarfleri() { return {S("A"), S("U"), S("Y"), S("R")}; }

// Any other letter gives an empty text.
QString AramaSonucAdi(const QString& harf)
{
    if (harf == QLatin1String("A"))
        return S("Anket Yapıldı");
    if (harf == QLatin1String("U"))
        return S("Ulaşılamıyor");
    if (harf == QLatin1String("Y"))
        return S("Telefon Yanlış");
    if (harf == QLatin1String("R"))
        return S("Görüşme Reddedildi");
    return {};
}

} // namespace tornaly::aftersales
