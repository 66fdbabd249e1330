/*
 * Holds the work order's business rules apart from its screens: line totals, work-order and daily
 * numbers taken from the PARAMSER counter, the save and delete of an ISEMRI row with their checks,
 * the reception look-up of a vehicle, service notes, and the SQL texts of the history and list
 * screens. IsEmriKaydet is the centre: it validates the row, takes a number through IsEmriNoAl for
 * a new one, writes ISEMRI and its linked records in one transaction, and hands the stored row
 * back only after the commit. The list and history functions only build Sorgu text with binds for
 * the caller to run. Two program hooks, filled through SetKampanyaBelgesiKontrol and
 * SetRandevuKontrol, answer the campaign and appointment questions.
 */
#include "workshop/common/RowValues.h"
#include "util/GunSiniri.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/WorkOrders.h"
#include "workshop/campaigns/Kampanya.h"
#include "workshop/planning/Randevu.h"

#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "guard/SatirKontrol.h"
#include "sql/LogRoutines.h"
#include "settings/Settings.h"
#include "sql/SqlHelpers.h"

#include <QTime>
#include <cmath>
#include <optional>
#include "services/ProgramHooks.h"

namespace tornaly::workshop {

namespace {
QString s(const QVariant& v) { return v.toString(); }
QString trimmed(const QVariant& v) { return v.toString().trimmed(); }
using rowvals::musteriOder;
} // namespace

// ---- Totals -------------------------------------------------------------

IsEmriSatiri ParcaSatiri(double verilenMiktar, double stokFiyati, double iskOran, double kdv, const QString& garantiTipi)
{
    // A part line's gross is the issued quantity times the stock price, e.g. 2 × 50 = 100;
    // discount and VAT stay as rates so that IsEmriToplamHesapla applies them to that gross.
    return {verilenMiktar * stokFiyati, iskOran, kdv, garantiTipi};
}

// A labour line's gross is time × unit price × count, e.g. 1.5 × 400 × 2 = 1200; discount and VAT
// stay as rates here as for parts.
IsEmriSatiri IscilikSatiri(double sure, double birimFiyat, double qty, double iskOran, double kdv,
                           const QString& garantiTipi)
{
    return {sure * birimFiyat * qty, iskOran, kdv, garantiTipi};
}

// The keys are ISEMRI column names: IsEmriToplamYaz turns each key into "KEY = :KEY", so a key
// renamed here renames the column that gets written.
QVariantMap IsEmriToplamlari::asRow() const
{
    return {{QStringLiteral("PAR_TOP_TUTAR"), PAR_TOP_TUTAR}, {QStringLiteral("IS_TOP_TUTAR"), IS_TOP_TUTAR},
            {QStringLiteral("TOP_TUTAR"), TOP_TUTAR},         {QStringLiteral("PAR_ISK"), PAR_ISK},
            {QStringLiteral("ISC_ISK"), ISC_ISK},             {QStringLiteral("ARA_TUT"), ARA_TUT},
            {QStringLiteral("KDV_TUT"), KDV_TUT},             {QStringLiteral("NET_TUT"), NET_TUT},
            {QStringLiteral("GAR_TUT"), GAR_TUT}};
}

// Both lists pass through the same lambda; parts add to PAR_TOP_TUTAR and PAR_ISK, labour to
// IS_TOP_TUTAR and ISC_ISK, while VAT and the warranty amount collect over both.
IsEmriToplamlari IsEmriToplamHesapla(const QList<IsEmriSatiri>& parcalar, const QList<IsEmriSatiri>& iscilikler)
{
    IsEmriToplamlari t;
    auto add = [&t](const IsEmriSatiri& l, double& brutTop, double& iskTop) {
        // The discount comes from the same gross the total uses, so a stored
        // line amount that drifted from its time and price cannot skew it.
        const double isk = l.brut * l.iskOran / 100.0;
        const double net = l.brut - isk;
        brutTop += l.brut;
        iskTop += isk;
        // VAT is taken on the net after discount: gross 200 with 10 % discount gives isk 20 and
        // net 180, and a VAT of 20 % adds 36 to KDV_TUT.
        t.KDV_TUT += net * l.kdv / 100.0;
        // When musteriOder is false for the line's warranty type, the net with its VAT goes to
        // GAR_TUT as well (180 × 120 / 100 = 216); the line still counts in every other total.
        if (!musteriOder(l.garantiTipi))
            t.GAR_TUT += net * (l.kdv + 100.0) / 100.0;
    };
    for (const auto& l : parcalar)
        add(l, t.PAR_TOP_TUTAR, t.PAR_ISK);
    for (const auto& l : iscilikler)
        add(l, t.IS_TOP_TUTAR, t.ISC_ISK);
    // With the single line above: TOP_TUTAR 200, ARA_TUT 200 − 20 = 180, NET_TUT 180 + 36 = 216.
    t.TOP_TUTAR = t.PAR_TOP_TUTAR + t.IS_TOP_TUTAR;
    t.ARA_TUT = t.TOP_TUTAR - t.PAR_ISK - t.ISC_ISK;
    t.NET_TUT = t.ARA_TUT + t.KDV_TUT;
    return t;
}

// Reads the lines of one number and fiscal year; a work order with no lines yields all-zero
// totals.
IsEmriToplamlari IsEmriToplamOku(const Db& db, const QString& isEmriNo, int fyili)
{
    QList<IsEmriSatiri> p, i;
    const QVariantMap binds{{QStringLiteral("NO"), isEmriNo}, {QStringLiteral("Y"), fyili}};
    Query qp(db, QStringLiteral("SELECT VERILEN_MIKTAR, STOK_FIYATI, ISK_ORAN, KDV, GARANTI_TIPI FROM ISEAYRIN "
                                "WHERE ISEMRI_NO = :NO AND FYILI = :Y"));
    qp.bindAll(binds).exec();
    while (qp.next())
        p << ParcaSatiri(qp.num(QStringLiteral("VERILEN_MIKTAR")), qp.num(QStringLiteral("STOK_FIYATI")),
                         qp.num(QStringLiteral("ISK_ORAN")), qp.num(QStringLiteral("KDV")),
                         qp.str(QStringLiteral("GARANTI_TIPI")));
    Query qi(db, QStringLiteral("SELECT SURE, ISCILIK_B_FIYATI, QTY, ISK_ORAN, KDV, GARANTI_TIPI FROM ISCILIK "
                                "WHERE ISEMRI_NO = :NO AND FYILI = :Y"));
    qi.bindAll(binds).exec();
    while (qi.next())
        i << IscilikSatiri(qi.num(QStringLiteral("SURE")), qi.num(QStringLiteral("ISCILIK_B_FIYATI")),
                           qi.num(QStringLiteral("QTY")), qi.num(QStringLiteral("ISK_ORAN")),
                           qi.num(QStringLiteral("KDV")), qi.str(QStringLiteral("GARANTI_TIPI")));
    return IsEmriToplamHesapla(p, i);
}

IsEmriToplamlari IsEmriToplamYaz(const Db& db, const QString& isEmriNo, int fyili)
{
    // The totals are recomputed from the stored lines, not from what the card shows, and then
    // written back into the nine ISEMRI columns that asRow names.
    const IsEmriToplamlari t = IsEmriToplamOku(db, isEmriNo, fyili);
    QVariantMap binds = t.asRow();
    QStringList sets;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        sets << QStringLiteral("%1 = :%1").arg(it.key());
    binds.insert(QStringLiteral("NO"), isEmriNo);
    db.exec(QStringLiteral("UPDATE ISEMRI SET %1 WHERE IS_EMRI_NO = :NO").arg(sets.join(QStringLiteral(", "))), binds);
    return t;
}

// ---- Numbering ----------------------------------------------------------

QString IsEmriNoBicim(const QString& harf, double seriNo)
{
    // Letter plus six digits: "A" with 42 gives "A000042". llround first, so a stored 41.9999
    // still gives 000042.
    return harf + QStringLiteral("%1").arg(qint64(std::llround(seriNo)), 6, 10, QLatin1Char('0'));
}

QString IsEnoBicim(double emirNo)
{
    // Four digits with leading zeros: 7 gives "0007"; the width is a minimum, so 12345 stays five
    // digits.
    return QStringLiteral("%1").arg(qint64(std::llround(emirNo)), 4, 10, QLatin1Char('0'));
}

// The day comes from the database server, so every workstation agrees on the day that restarts the
// daily numbers.
QDate SunucuBugun(const Db& db)
{
    return ServerToday(db);
}

namespace {
// An in-memory copy of the PARAMSER counter row; series and daily number start at 1 when the
// stored values are NULL.
struct Sayac {
    QString harf;
    double seriNo = 1;
    double emirNo = 1;
    QDate tarih;
};

// kilitle adds FOR UPDATE on PostgreSQL only; on SQLite the lock is taken by kilitliSeri. Only the
// first row is read, and a missing row throws DbError before any number is proposed or taken.
Sayac sayacOku(const Db& db, bool kilitle)
{
    const QString lock = kilitle && db.backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE") : QString();
    Query q(db, QStringLiteral("SELECT EMIR_HARF, SERI_NO, EMIR_NO, TARIH FROM PARAMSER") + lock);
    q.exec();
    if (!q.next())
        throw DbError(DbError::Kind::Other, QStringLiteral("İş emri sayacı (PARAMSER) bulunamadı."));
    Sayac c;
    c.harf = q.str(QStringLiteral("EMIR_HARF")).trimmed();
    c.seriNo = q.isNull(QStringLiteral("SERI_NO")) ? 1 : q.num(QStringLiteral("SERI_NO"));
    c.emirNo = q.isNull(QStringLiteral("EMIR_NO")) ? 1 : q.num(QStringLiteral("EMIR_NO"));
    c.tarih = q.date(QStringLiteral("TARIH"));
    return c;
}

QString enoOf(const Sayac& c, const QDate& bugun)
{
    // The counter's day is compared by its date alone: a stored time of day
    // must not restart the daily numbers.
    return c.tarih == bugun ? IsEnoBicim(c.emirNo) : QStringLiteral("0001");
}
} // namespace

// The proposal reads without a lock and writes nothing, so two cards can show the same number; the
// real number is taken at the save through IsEmriNoAl.
IsEmriNumarasi IsEmriNoOner(const Db& db, const QDate& bugun)
{
    const Sayac c = sayacOku(db, false);
    return {IsEmriNoBicim(c.harf, c.seriNo), enoOf(c, bugun)};
}

namespace {
// Reads the counter under its lock and moves its series number past the
// numbers already used with `harf` in front (by hand or by an older counter).
Sayac kilitliSeri(const Db& db, const QString* harf, QString* no)
{
    Sayac c = sayacOku(db, true);
    // On SQLite, which has no FOR UPDATE, this UPDATE that changes nothing makes the transaction a
    // writer on the counter row before any number is chosen.
    if (db.backend() == Backend::SQLite)
        db.exec(QStringLiteral("UPDATE PARAMSER SET SERI_NO = SERI_NO"));
    // Tries the counter's number and steps past every one already in ISEMRI: with the counter at
    // 100 and A000100 and A000101 already stored, it returns with seriNo 102 and *no set to
    // A000102. The caller stores seriNo + 1.
    for (;;) {
        *no = IsEmriNoBicim(harf ? *harf : c.harf, c.seriNo);
        Query q(db, QStringLiteral("SELECT COUNT(*) FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
        q.bind(QStringLiteral("NO"), *no).exec();
        q.next();
        if (q.value(0).toLongLong() == 0)
            return c;
        c.seriNo += 1;
        // Past 999999 the number would need a seventh digit, so the loop ends with a DbError
        // instead.
        if (c.seriNo > 999999)
            throw DbError(DbError::Kind::Other, QStringLiteral("İş emri numaraları tükendi (999999)."));
    }
}
} // namespace

// A number without the letter: harf holds no text, so the result is the six digits alone, and only
// SERI_NO moves; the daily number and its day are left as they are.
QString IsEmriNoAlHarfsiz(const Db& db)
{
    // Inside the caller's transaction the number is part of the caller's
    // work, which a failure here fails as a whole: no savepoint of its own.
    std::optional<Transaction> tx;
    // Outside a transaction one is opened here and committed at the end; inside one, nothing is
    // committed here.
    if (!db.inTransaction())
        tx.emplace(db);
    const QString harf;
    QString no;
    const Sayac c = kilitliSeri(db, &harf, &no);
    db.exec(QStringLiteral("UPDATE PARAMSER SET SERI_NO = :SERI"), {{QStringLiteral("SERI"), c.seriNo + 1}});
    if (tx)
        tx->commit();
    return no;
}

// The number a save really uses: series number and daily number are taken under one lock and
// stored together, within the caller's transaction.
IsEmriNumarasi IsEmriNoAl(const Db& db, const QDate& bugun)
{
    Transaction tx(db); // a savepoint inside the save; SQLite holds the write lock from its start
    IsEmriNumarasi n;
    const Sayac c = kilitliSeri(db, nullptr, &n.isEmriNo);
    n.isEno = enoOf(c, bugun);
    // The daily number returned is the stored one on the same day, else "0001": stored day equal
    // to today with EMIR_NO 7 gives "0007" and stores 8; an older stored day gives "0001" and
    // stores 2.
    const double emirNo = c.tarih == bugun ? c.emirNo + 1 : 2;
    // TARIH is stored at midnight, which enoOf compares as a date on the next call.
    db.exec(QStringLiteral("UPDATE PARAMSER SET SERI_NO = :SERI, EMIR_NO = :EMIR, TARIH = :TARIH"),
            {{QStringLiteral("SERI"), c.seriNo + 1},
             {QStringLiteral("EMIR"), emirNo},
             {QStringLiteral("TARIH"), QDateTime(bugun, QTime(0, 0))}});
    tx.commit();
    return n;
}

// ---- The work-order row -------------------------------------------------

QStringList IsEmriKartKolonlari()
{
    // Every column the card inserts and updates. Keys of the row not listed here, such as TEL1,
    // TEL3, KAMPIE_NO and KAYIT_SURUM, are carried in the map but never written to ISEMRI by the
    // save.
    QStringList c{QStringLiteral("IS_EMRI_NO"), QStringLiteral("FYILI"), QStringLiteral("IS_ENO"),
                  QStringLiteral("IE_TIP"), QStringLiteral("SERVIS_KOD"), QStringLiteral("PER_KOD"),
                  QStringLiteral("CARI_KOD"), QStringLiteral("SASI_NO"), QStringLiteral("MOTOR_NO"),
                  QStringLiteral("PLAKA_NO"), QStringLiteral("ARAC_TIP"), QStringLiteral("ARAC_MODEL"),
                  QStringLiteral("RENK_KOD"), QStringLiteral("IC_RENK"), QStringLiteral("KM"),
                  QStringLiteral("TESLIM_TRH"), QStringLiteral("AY"), QStringLiteral("YIL"),
                  QStringLiteral("GARANTI_BITIS"), QStringLiteral("GARANTI_NO"), QStringLiteral("KAMPANYA"),
                  QStringLiteral("YABANCI_ARAC"), QStringLiteral("KULLANIM_SEKLI"), QStringLiteral("SIGORTA"),
                  QStringLiteral("ARAC_GIRIS_TRH"), QStringLiteral("ARAC_GIRIS_SAAT"), QStringLiteral("TTT"),
                  QStringLiteral("ARIZA_BTRH"), QStringLiteral("TESLIM_EDEN"), QStringLiteral("TESLIM_ED_TEL"),
                  QStringLiteral("ARAC_TESLIM_ALAN"), QStringLiteral("TESLIM_ALAN2")};
    // MUSTALIM_1 to MUSTALIM_10, then TAHMINI_ISLER_1 to TAHMINI_ISLER_7, in that order.
    for (int i = 1; i <= 10; ++i)
        c << QStringLiteral("MUSTALIM_%1").arg(i);
    for (int i = 1; i <= 7; ++i)
        c << QStringLiteral("TAHMINI_ISLER_%1").arg(i);
    c << QStringLiteral("TAHMINI_YP_TUT") << QStringLiteral("TAHMINI_ISC_TUT") << QStringLiteral("TAHMINI_KDVSIZ_TUT")
      << QStringLiteral("TAHMINI_KDVLI_TUT") << QStringLiteral("GARANTI_PUANI") << QStringLiteral("S")
      << QStringLiteral("HASAR") << QStringLiteral("YAKIT_MIK") << QStringLiteral("RADYO_TEYP")
      << QStringLiteral("CAKMAK") << QStringLiteral("AVADANLIK") << QStringLiteral("KRIKO") << QStringLiteral("STEPNE")
      << QStringLiteral("RUHSAT") << QStringLiteral("VURUK") << QStringLiteral("CIZIK") << QStringLiteral("PAS")
      << QStringLiteral("BOYA_HATA") << QStringLiteral("DIGER_EMANET") << QStringLiteral("GENEL_DUR")
      << QStringLiteral("ACIKLAMA") << QStringLiteral("LD_SOL_ON") << QStringLiteral("LD_SOL_ARKA")
      << QStringLiteral("LD_SAG_ON") << QStringLiteral("LD_SAG_ARKA") << QStringLiteral("ATOLYE")
      << QStringLiteral("DURUM") << QStringLiteral("TEKRAR") << QStringLiteral("KAPANDI") << QStringLiteral("IPTAL")
      << QStringLiteral("DISPOZ_YAP") << QStringLiteral("DEPO_YAP") << QStringLiteral("AKTARILDI");
    return c;
}

QVariantMap ReadIsEmri(const Db& db, const QString& isEmriNo)
{
    // SELECT * brings every stored column, including KAYIT_SURUM that the change save compares; an
    // unknown number gives an empty map, which IsEmriSil checks for.
    return ReadRow(db, QStringLiteral("SELECT * FROM ISEMRI WHERE IS_EMRI_NO = :NO"), {{QStringLiteral("NO"), isEmriNo}});
}

// The row a new card starts from: reception day and time from the server, fixed flags, the working
// year, the signed-in person and a proposed (unreserved) number.
QVariantMap YeniIsEmriSatiri(const Db& db, const SessionContext& ctx)
{
    QVariantMap r;
    const QDateTime simdi = ServerNow(db);
    const QDate bugun = simdi.date();
    r[QStringLiteral("SERVIS_KOD")] = ctx.UretBKod;
    r[QStringLiteral("ARAC_GIRIS_TRH")] = QDateTime(bugun, QTime(0, 0));
    // Time-only columns are kept on the reception day, so they sort and show alike.
    r[QStringLiteral("ARAC_GIRIS_SAAT")] = QDateTime(bugun, simdi.time());
    // Text flags start as "H", the value the list and history statements read as open and not
    // cancelled (KAPANDI = 'H', IPTAL = 'H').
    for (const char* f : {"IPTAL", "KAPANDI", "TEKRAR", "YABANCI_ARAC", "AKTARILDI", "DEPO_YAP", "DISPOZ_YAP", "S"})
        r[QString::fromLatin1(f)] = QStringLiteral("H");
    for (const char* f : {"RADYO_TEYP", "AVADANLIK", "RUHSAT", "CAKMAK", "STEPNE", "KRIKO"})
        r[QString::fromLatin1(f)] = 1;
    for (const char* f : {"VURUK", "CIZIK", "PAS", "BOYA_HATA"})
        r[QString::fromLatin1(f)] = 0;
    // The fiscal year is the session's working year as a number; IsEmriKaydet fills it again when
    // it is zero.
    r[QStringLiteral("FYILI")] = ctx.CalismaYili.toInt();
    r[QStringLiteral("PER_KOD")] = ctx.AktifKullanici.per_kod;
    // Read through IsEmriNoOner, which locks nothing: the save replaces both numbers with the ones
    // IsEmriNoAl takes.
    const IsEmriNumarasi n = IsEmriNoOner(db, bugun);
    r[QStringLiteral("IS_EMRI_NO")] = n.isEmriNo;
    r[QStringLiteral("IS_ENO")] = n.isEno;
    return r;
}

QString IsEmriNoFromSearch(const QString& typed)
{
    // A leading "I" is dropped and at most seven characters follow: "I0012345" gives "0012345",
    // "I001234599" gives "0012345"; "I" alone and any text without the "I" come back trimmed as
    // typed.
    const QString t = typed.trimmed();
    if (t.startsWith(QLatin1Char('I')) && t.size() > 1)
        return t.mid(1, 7);
    return t;
}

QString IsEmriAcildiSmsMetni(const QString& ad, const QString& plaka)
{
    // The text is upper case without Turkish letters, with name and plate inserted as given.
    return QStringLiteral("SAYIN ") + ad + QLatin1Char(' ') + plaka + QStringLiteral(" PLAKALI ARACINIZA SERVIS IS EMRI ACILMISTIR");
}

bool TipBakimMi(const QString& tip)
{
    // The same three types sonBakimKm looks for when it finds the last maintenance visit.
    return tip == QLatin1String("B") || tip == QLatin1String("E") || tip == QLatin1String("F");
}

bool IsEmriYeniHakki(const QString& hak)
{
    // A right of "D", "N" or "Y" may open new work orders, "D" or "Y" may change them, only "Y"
    // may delete.
    return hak == QLatin1String("D") || hak == QLatin1String("N") || hak == QLatin1String("Y");
}
bool IsEmriDegistirHakki(const QString& hak) { return hak == QLatin1String("D") || hak == QLatin1String("Y"); }
bool IsEmriSilHakki(const QString& hak) { return hak == QLatin1String("Y"); }

double SonKm(const Db& db, const QString& sasiNo, const QString& haricIsEmriNo)
{
    Query q(db, QStringLiteral("SELECT MAX(KM) FROM ISEMRI WHERE IS_EMRI_NO <> :NO AND SASI_NO = :SASI_NO"));
    q.bind(QStringLiteral("NO"), haricIsEmriNo).bind(QStringLiteral("SASI_NO"), sasiNo).exec();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QString AcikIsEmriVar(const Db& db, const QString& sasiNo, const QString& haricIsEmriNo)
{
    // The lowest-numbered open work order of the chassis other than the given one; empty when
    // there is none.
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE SASI_NO = :SASI_NO AND KAPANDI = 'H' "
                               "AND IS_EMRI_NO <> :NO ORDER BY IS_EMRI_NO"));
    q.bind(QStringLiteral("SASI_NO"), sasiNo).bind(QStringLiteral("NO"), haricIsEmriNo).exec();
    return q.next() ? q.str(QStringLiteral("IS_EMRI_NO")) : QString();
}

void InstallOpenWorkOrderCheck()
{
    // Registered with an empty exclusion, so every open work order of the chassis counts for the
    // hook.
    SetOpenWorkOrderCheck(
        [](const Db& db, const QString& sasiNo) { return !AcikIsEmriVar(db, sasiNo, QString()).isEmpty(); });
}

namespace {
// The km of the latest maintenance visit of the chassis (0 when none).
double sonBakimKm(const Db& db, const QString& sasiNo, const QString& haric)
{
    // The latest by reception day, ties broken by the higher number; the card's own work order is
    // left out.
    Query q(db, QStringLiteral("SELECT KM FROM ISEMRI WHERE IE_TIP IN ('B','E','F') AND SASI_NO = :SASI_NO "
                               "AND IS_EMRI_NO <> :NO ORDER BY ARAC_GIRIS_TRH DESC, IS_EMRI_NO DESC LIMIT 1"));
    q.bind(QStringLiteral("SASI_NO"), sasiNo).bind(QStringLiteral("NO"), haric).exec();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

double bakimPeriyodu(const Db& db, const QString& model)
{
    // 0 when the model is unknown, which the save reads as "no period" and skips the maintenance
    // warning.
    Query q(db, QStringLiteral("SELECT MBAK_PER_KM FROM MODEL WHERE ARC_MODEL_KODU = :M"));
    q.bind(QStringLiteral("M"), model).exec();
    return q.next() ? q.value(0).toDouble() : 0.0;
}

QVariant dbValue(const QVariant& v)
{
    // Empty texts of optional fields are stored as NULL; zero-width dates too.
    if (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid())
        return QVariant();
    if (v.typeId() == QMetaType::QDate && !v.toDate().isValid())
        return QVariant();
    return v;
}
} // namespace

// Checks come first and refuse by throwing or returning before any transaction starts, so a
// refusal writes nothing. The caller's row is replaced only after the commit; until then all
// changes go into the copy w.
KayitSonucu IsEmriKaydet(const Db& db, const SessionContext& ctx, QVariantMap& row, bool yeni, double sonKm,
                         const QList<IsEmriPaketi>& paketler, double randevuNo, const IsEmriSorulari& sorular)
{
    const QString tip = trimmed(row.value(QStringLiteral("IE_TIP")));
    const QString sase = trimmed(row.value(QStringLiteral("SASI_NO")));
    const QString plaka = trimmed(row.value(QStringLiteral("PLAKA_NO")));
    // The chassis is checked before the plate and the type, and on the trimmed text.
    if (!IsUpperAlnumCode(sase))
        throw IslemReddi(QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    // Type "P" may have an empty plate and no traffic date, and is stored closed (KAPANDI "E").
    if (plaka.isEmpty() && tip != QLatin1String("P"))
        throw IslemReddi(QStringLiteral("PLAKA alanını boş geçemezsiniz."), MsgIcon::Warning);
    if (!IsUpperAlnumCode(plaka))
        throw IslemReddi(QStringLiteral("PLAKA' da Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    // A missing type is reported only after the chassis and plate have passed.
    if (tip.isEmpty())
        throw TipSecilmedi();
    const double km = row.value(QStringLiteral("KM")).toDouble();
    // The km checks run for a new work order only; a change keeps the typed km without question.
    if (yeni) {
        // Without a kmAyni handler an equal km is taken silently, since the else branch only
        // handles a km below the last one.
        if (km == sonKm && sorular.kmAyni) {
            const MsgButton b = sorular.kmAyni(QStringLiteral("KM aracın son KM si ile aynı değiştirmek istiyor musunuz?"));
            if (b == MsgYes)
                return KayitSonucu::KmSor;
            // "Vazgeç" gives up the save; only "Hayır" keeps the same km.
            if (b == MsgCancel)
                return KayitSonucu::Reddedildi;
        } else if (km < sonKm && OzelFirmaMi(ctx)) {
            // Only the configured company refuses a km below the last visit;
            // elsewhere a corrected or replaced odometer is taken as typed.
            Bildir(sorular.bildir, MsgIcon::Error, QStringLiteral("KM aracın son KM sinden küçük olamaz !"));
            return KayitSonucu::KmSor;
        }
        // Only a warning, the save continues: last maintenance at 30000 with a period of 15000
        // warns from 44001 on, as 44001 > 30000 + 15000 − 1000 = 44000.
        const double periyot = bakimPeriyodu(db, s(row.value(QStringLiteral("ARAC_TIP"))));
        if (periyot > 0 && !sase.isEmpty()) {
            const double bakimKm = sonBakimKm(db, sase, s(row.value(QStringLiteral("IS_EMRI_NO"))));
            if (bakimKm > 0 && km > bakimKm + periyot - 1000)
                Bildir(sorular.bildir, MsgIcon::Warning,
                       QStringLiteral("Aracın bakım zamanı gelmiş!. Son yapılan bakım km si :")
                           + QString::number(qint64(std::llround(bakimKm))));
        }
    }
    const QDateTime teslim = row.value(QStringLiteral("TESLIM_TRH")).toDateTime();
    // A traffic date is required unless YABANCI_ARAC is "E" or the type is "P".
    if (s(row.value(QStringLiteral("YABANCI_ARAC"))) != QLatin1String("E") && !teslim.isValid()
        && tip != QLatin1String("P"))
        throw IslemReddi(QStringLiteral("Trafiğe Çıkış Tarihini Giriniz!"), MsgIcon::Information);

    // The working copy: the card's row keeps what was typed until the save has committed.
    QVariantMap w = row;
    w[QStringLiteral("SASI_NO")] = sase;
    w[QStringLiteral("PLAKA_NO")] = plaka;
    // Month and year are derived from TESLIM_TRH; without a valid date the row's own AY and YIL
    // stay.
    if (teslim.isValid()) {
        w[QStringLiteral("AY")] = teslim.date().month();
        w[QStringLiteral("YIL")] = teslim.date().year();
    }
    if (w.value(QStringLiteral("FYILI")).toInt() == 0)
        w[QStringLiteral("FYILI")] = ctx.CalismaYili.toInt();
    if (tip == QLatin1String("P"))
        w[QStringLiteral("KAPANDI")] = QStringLiteral("E");

    // Another workstation may have saved a work order under the number this
    // card proposed: the user is asked before the next free one is taken. A
    // number known to be taken is never written (the database would refuse
    // it): any other answer leaves the card open with nothing written.
    if (yeni && sorular.yeniNo) {
        const QString onerilen = trimmed(row.value(QStringLiteral("IS_EMRI_NO")));
        if (!onerilen.isEmpty()) {
            Query q(db, QStringLiteral("SELECT COUNT(IS_EMRI_NO) VAR FROM ISEMRI WHERE IS_EMRI_NO=:IS_EMRI_NO"));
            q.bind(QStringLiteral("IS_EMRI_NO"), onerilen).exec();
            // A "yes" goes on, and IsEmriNoAl below takes the next free number. Without a yeniNo
            // handler the question is never asked and the save takes a free number the same way.
            if (q.next() && q.value(0).toLongLong() > 0
                && !sorular.yeniNo(QStringLiteral("Bu işemri No var Yeni No vermek istermisiniz?")))
                return KayitSonucu::Reddedildi;
        }
    }

    const QStringList cols = IsEmriKartKolonlari();
    {
        // Everything up to commit is one unit: leaving the scope by an exception commits nothing
        // of the work order, its phones, packages, campaign, appointment or status log.
        Transaction tx(db);
        // The cards the work order names are held until it is stored: a card
        // deleted meanwhile refuses the save, a delete waits and sees it.
        // The opening person is written by the first save only.
        KartlarVar(db, {{KartTuru::Cari, w.value(QStringLiteral("CARI_KOD")), {}, {}},
                        {KartTuru::Arac, sase, {}, {}},
                        {KartTuru::Model, w.value(QStringLiteral("ARAC_TIP")), {}, {}},
                        {KartTuru::Personel, yeni ? w.value(QStringLiteral("PER_KOD")) : QVariant(), {}, {}}});
        if (yeni) {
            // A new work order always takes its numbers here, even when the proposed one is still
            // free; the counter may have moved since the proposal.
            const IsEmriNumarasi n = IsEmriNoAl(db, SunucuBugun(db));
            w[QStringLiteral("IS_EMRI_NO")] = n.isEmriNo;
            w[QStringLiteral("IS_ENO")] = n.isEno;
            QVariantMap binds;
            QStringList names, params;
            // Every column is bound; a key the row lacks gives an empty QVariant and is stored as
            // NULL.
            for (const QString& c : cols) {
                names << c;
                params << QLatin1Char(':') + c;
                binds.insert(c, dbValue(w.value(c)));
            }
            db.exec(QStringLiteral("INSERT INTO ISEMRI (%1) VALUES (%2)")
                        .arg(names.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
                    binds);
        } else {
            // The card as it was loaded must still be the stored one; the
            // closing commands and the invoice may have closed it since.
            const KilitliKayit k = KayitKilitle(
                db, {QStringLiteral("ISEMRI"), QStringLiteral("IS_EMRI_NO = :NO"),
                     {{QStringLiteral("NO"), w.value(QStringLiteral("IS_EMRI_NO"))}}},
                KayitSurumuOku(w.value(QStringLiteral("KAYIT_SURUM"))), {QStringLiteral("KAPANDI")});
            // A type "P" work order is always stored closed, so it is let through here and stays
            // changeable.
            if (s(k.deger(QStringLiteral("KAPANDI"))) == QLatin1String("E") && tip != QLatin1String("P"))
                throw IslemReddi(IsEmriKapaliMetni());
            // The new version goes back into the row, so the next change of the same card compares
            // against what this save wrote.
            w[QStringLiteral("KAYIT_SURUM")] = k.surum;
            QVariantMap binds;
            QStringList sets;
            for (const QString& c : cols) {
                // These columns are set at creation or by other processes and are left as stored
                // by a change.
                if (c == QLatin1String("IS_EMRI_NO") || c == QLatin1String("IS_ENO") || c == QLatin1String("PER_KOD")
                    || c == QLatin1String("SERVIS_KOD") || c == QLatin1String("IPTAL")
                    || c == QLatin1String("DISPOZ_YAP") || c == QLatin1String("DEPO_YAP")
                    || c == QLatin1String("AKTARILDI"))
                    continue;
                sets << QStringLiteral("%1 = :%1").arg(c);
                binds.insert(c, dbValue(w.value(c)));
            }
            binds.insert(QStringLiteral("IS_EMRI_NO"), w.value(QStringLiteral("IS_EMRI_NO")));
            db.exec(QStringLiteral("UPDATE ISEMRI SET %1 WHERE IS_EMRI_NO = :IS_EMRI_NO").arg(sets.join(QLatin1Char(','))),
                    binds);
        }
        // The customer's phones typed on the card go to the account with the work order.
        if (w.contains(QStringLiteral("TEL1")) || w.contains(QStringLiteral("TEL3")))
            CariTelefonYaz(db, trimmed(w.value(QStringLiteral("CARI_KOD"))), s(w.value(QStringLiteral("TEL1"))),
                           s(w.value(QStringLiteral("TEL3"))));
        // The package links are written only for the configured company, with the work order's
        // number, year and reception day.
        if (OzelFirmaMi(ctx))
            IsEmriPaketleriYaz(db, s(w.value(QStringLiteral("IS_EMRI_NO"))), w.value(QStringLiteral("FYILI")).toInt(),
                               w.value(QStringLiteral("ARAC_GIRIS_TRH")).toDateTime(), paketler);
        // The service campaign the work order takes marks its vehicle as taking part.
        if (w.contains(QStringLiteral("KAMPIE_NO")))
            IsEmriKampanyaYaz(db, s(w.value(QStringLiteral("IS_EMRI_NO"))), sase,
                              w.value(QStringLiteral("KAMPIE_NO")).toDouble());
        // Only a new work order marks its appointment arrived, and only when one was given (above
        // zero).
        if (yeni && randevuNo > 0)
            RandevuGeldiYaz(db, randevuNo);
        if (OzelFirmaMi(ctx)) {
            // The log instant joins the date of ARAC_GIRIS_TRH with the time of ARAC_GIRIS_SAAT,
            // cut to whole seconds below.
            const QDateTime giris(w.value(QStringLiteral("ARAC_GIRIS_TRH")).toDate(),
                                  w.value(QStringLiteral("ARAC_GIRIS_SAAT")).toDateTime().time());
            AracStatuLogYaz(db, {QStringLiteral("A"), s(w.value(QStringLiteral("IS_EMRI_NO"))), QStringLiteral("A"),
                                 QDateTime(giris.date(), QTime(giris.time().hour(), giris.time().minute(),
                                                               giris.time().second())),
                                 sase, QStringLiteral("B"), w.value(QStringLiteral("KM")).toDouble()});
        }
        tx.commit();
    }
    // The card gets the stored values back, including the taken number, AY, YIL and the new
    // KAYIT_SURUM.
    row = w;
    return KayitSonucu::Kaydedildi;
}

void AracStatuLogYaz(const Db& db, const AracStatuLogu& l)
{
    // A typed NULL string: empty texts are sent as NULL of their type, a km of zero or below as a
    // NULL double, and the second argument is always a NULL double.
    const QVariant bos(QMetaType(QMetaType::QString));
    SP_INS_LOG_ARACSTATU(db, l.refTip, QVariant(QMetaType(QMetaType::Double)), l.isEmriNo,
                         l.ieDurum.isEmpty() ? bos : QVariant(l.ieDurum), l.an, l.sase,
                         l.statu1.isEmpty() ? bos : QVariant(l.statu1), bos,
                         l.km > 0 ? QVariant(l.km) : QVariant(QMetaType(QMetaType::Double)));
}

// Only KAPANDI "E" blocks a change; any other value, NULL included, counts as open.
bool IsEmriDegistirilebilir(const QVariantMap& row) { return s(row.value(QStringLiteral("KAPANDI"))) != QLatin1String("E"); }

QString IsEmriKapaliMetni()
{
    return QStringLiteral("Bu İşemrine Kapalı ve/veya Faturası Kesilmiş İşemrini Değiştiremezsiniz!");
}

bool IsEmriSil(const SessionContext& ctx, const Db& db, const QString& isEmriNo, const Soru& sor)
{
    // The right is checked before the number or the question, so a user without it is refused even
    // for an empty number.
    RequireRight(IsEmriSilHakki(ctx.AktifKullanici.isemri));
    if (isEmriNo.isEmpty())
        return false;
    // Without a question handler nothing is deleted and false comes back.
    if (!(sor && sor(QStringLiteral("Kayıt Silinsin mi?"))))
        return false;
    // The reason is decided inside the transaction, and the messages are thrown only after it has
    // closed.
    enum { Tamam, Yok, Kapali, Parcali } neden = Tamam;
    {
        Transaction tx(db);
        const QVariantMap row = ReadIsEmri(db, isEmriNo);
        if (row.isEmpty()) {
            neden = Yok;
        } else if (s(row.value(QStringLiteral("KAPANDI"))) == QLatin1String("E")) {
            neden = Kapali;
        } else {
            // Any part line refuses the delete; labour lines and packages do not, and are deleted
            // with the row.
            Query q(db, QStringLiteral("SELECT COUNT(*) FROM ISEAYRIN WHERE ISEMRI_NO = :NO"));
            q.bind(QStringLiteral("NO"), isEmriNo).exec();
            q.next();
            if (q.value(0).toLongLong() > 0)
                neden = Parcali;
        }
        if (neden == Tamam) {
            // Labour lines and packages go before the ISEMRI row they belong to.
            db.exec(QStringLiteral("DELETE FROM ISCILIK WHERE ISEMRI_NO = :NO"), {{QStringLiteral("NO"), isEmriNo}});
            db.exec(QStringLiteral("DELETE FROM ISEMRIPKT WHERE ISEMRINO = :NO"), {{QStringLiteral("NO"), isEmriNo}});
            db.exec(QStringLiteral("DELETE FROM ISEMRI WHERE IS_EMRI_NO = :NO"), {{QStringLiteral("NO"), isEmriNo}});
            tx.commit();
        }
    } // a refusal is rolled back here: no box waits with the write lock held
    if (neden == Tamam)
        return true;
    // A work order already gone gives false with no message.
    if (neden == Yok)
        return false;
    if (neden == Kapali)
        throw IslemReddi(QStringLiteral("Kapalı işemri silinemez !\r\nSilmek için önce varsa Fatura kaydını silip,\r\n"
                                        "parçaları iade ettikten sonra işemrini açık duruma getiriniz."),
                         MsgIcon::Warning);
    throw IslemReddi(QStringLiteral("Bu İşemri Silmek için önce Parçaları silerek iade ediniz!"), MsgIcon::Information);
}

// ---- Reception look-up --------------------------------------------------

namespace {

// The columns the card takes over, named once: a look-up is typed at the
// reception for every car that comes in.
const QStringList& aracKolonlari()
{
    // The order matters: SASE_NO must stay first, as AracAra reads column 0 and first() as the
    // chassis that finds duplicates.
    static const QStringList kolonlar{
        QStringLiteral("SASE_NO"),     QStringLiteral("MOTOR_NO"),     QStringLiteral("ARC_MODEL_KODU"),
        QStringLiteral("ARC_MODEL_TRH"), QStringLiteral("CARI_KOD"),   QStringLiteral("PLAKA"),
        QStringLiteral("ARC_RENK_KODU"), QStringLiteral("GARANTI_BAS"), QStringLiteral("GARANTI_BIT"),
        QStringLiteral("GAR_SERI_NO1"), QStringLiteral("FAT_TRH"),     QStringLiteral("KAMPANYA"),
        QStringLiteral("TRF_CIKIS_TRH"), QStringLiteral("IC_RENK")};
    return kolonlar;
}

// The look-up's statements, made once per engine: the same text each time
// also finds its kept statement without being hashed again.
struct AracAramaMetinleri {
    QString plaka, desen, sase, motor;
};

AracAramaMetinleri aracAramaMetinleri(Backend b)
{
    const Dialect d(b);
    const QString cols = QStringLiteral("SELECT ") + aracKolonlari().join(QStringLiteral(", ")) + QStringLiteral(" FROM ARAC ");
    const QString sira = QStringLiteral(" ORDER BY PLAKA, SASE_NO");
    // In order: exact plate (upper-cased column without spaces against the typed plate without
    // spaces), plate pattern, chassis and engine, each sorted by plate and chassis.
    return {cols + QStringLiteral("WHERE REPLACE(%1, ' ', '') = :P").arg(d.upperExpr(QStringLiteral("PLAKA"))) + sira,
            cols + QStringLiteral("WHERE ") + d.ciLike(QStringLiteral("PLAKA"), QStringLiteral(":P")) + sira,
            cols + QStringLiteral("WHERE %1 = :S").arg(d.upperExpr(QStringLiteral("SASE_NO"))) + sira,
            cols + QStringLiteral("WHERE %1 = :S").arg(d.upperExpr(QStringLiteral("MOTOR_NO"))) + sira};
}

const AracAramaMetinleri& aracArama(Backend b)
{
    // Each backend's texts are built once, at the first call, and reused afterwards.
    static const AracAramaMetinleri lite = aracAramaMetinleri(Backend::SQLite);
    static const AracAramaMetinleri pg = aracAramaMetinleri(Backend::PostgreSQL);
    return b == Backend::SQLite ? lite : pg;
}

// A found car's row with every key and no value, and for each key in the
// map's own order the column it takes: a row is a copy filled in place.
struct AracSatiri {
    QVariantMap bos;
    QList<int> kolon;
};

const AracSatiri& aracSatiri()
{
    // QVariantMap keeps its keys sorted, not in column order, so kolon maps each key to its SELECT
    // position: the first key, ARC_MODEL_KODU, takes column 2.
    static const AracSatiri satir = [] {
        AracSatiri s;
        const QStringList& kolonlar = aracKolonlari();
        for (const QString& k : kolonlar)
            s.bos.insert(k, QVariant());
        for (auto it = s.bos.cbegin(); it != s.bos.cend(); ++it)
            s.kolon << int(kolonlar.indexOf(it.key()));
        return s;
    }();
    return satir;
}

} // namespace

QList<QVariantMap> AracAra(const Db& db, AracAlani alan, const QString& typed)
{
    QList<QVariantMap> out;
    // Turkish upper case of the trimmed text; an empty entry finds nothing and runs no query.
    const QString text = Dialect::turkishUpper(typed.trimmed());
    if (text.isEmpty())
        return out;
    const AracAramaMetinleri& metin = aracArama(db.backend());
    const AracSatiri& satir = aracSatiri();
    const QString& saseKolonu = aracKolonlari().first();
    auto run = [&](const QString& statement, const QString& name, const QString& value) {
        Query q(db, statement);
        q.bind(name, value).exec();
        while (q.next()) {
            const QVariant sase = q.value(0);
            bool dup = false;
            // A chassis already found, by this run or the exact run before it, is not added again.
            for (const auto& o : out)
                dup = dup || o.value(saseKolonu) == sase;
            if (dup)
                continue;
            // A copy of the empty row filled in key order, each value from the column kolon names
            // for it.
            QVariantMap r = satir.bos;
            int i = 0;
            for (auto it = r.begin(); it != r.end(); ++it)
                it.value() = q.value(satir.kolon.at(i++));
            out << r;
        }
    };
    const QString p = QStringLiteral("P"), s = QStringLiteral("S");
    switch (alan) {
    case AracAlani::Plaka: {
        // "34 abc 12" becomes "34 ABC 12", looked up exactly as "34ABC12".
        QString compact = text;
        compact.remove(QLatin1Char(' '));
        run(metin.plaka, p, compact);
        // An exact plate decides alone: the pattern would add longer plates
        // that only contain it and turn a sure find into a choice.
        if (!out.isEmpty())
            break;
        // With no exact find, each word is escaped for LIKE and the words are joined by "%":
        // "34%ABC%12", so the words must appear in this order with anything between them.
        QStringList parts = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (QString& part : parts)
            part = Dialect::escapeLike(part);
        run(metin.desen, p, parts.join(QLatin1Char('%')));
        break;
    }
    case AracAlani::Sase:
        // Chassis and engine compare whole, upper-cased values; no pattern look-up follows an
        // empty result.
        run(metin.sase, s, text);
        break;
    case AracAlani::Motor:
        run(metin.motor, s, text);
        break;
    }
    return out;
}

// ---- Service note -------------------------------------------------------

QString SerNotOku(const Db& db, const QString& sase)
{
    // The chassis' note, or an empty text when it has none.
    Query q(db, QStringLiteral("SELECT SER_NOT FROM SERNOT WHERE SASE_NO = :S"));
    q.bind(QStringLiteral("S"), sase.trimmed()).exec();
    return q.next() ? q.str(QStringLiteral("SER_NOT")) : QString();
}

bool SerNotVar(const Db& db, const QString& sase)
{
    // A blank chassis gives false without a query.
    if (sase.trimmed().isEmpty())
        return false;
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM SERNOT WHERE SASE_NO = :S"));
    q.bind(QStringLiteral("S"), sase.trimmed()).exec();
    return q.next() && q.value(0).toLongLong() > 0;
}

void SerNotYaz(const Db& db, const QString& sase, const QString& metin)
{
    const QString s = sase.trimmed();
    // A blank chassis writes nothing; a blank text deletes the note instead of storing it.
    if (s.isEmpty())
        return;
    Transaction tx(db);
    if (metin.trimmed().isEmpty())
        db.exec(QStringLiteral("DELETE FROM SERNOT WHERE SASE_NO = :SASE_NO"), {{QStringLiteral("SASE_NO"), s}});
    else
        // The key keeps one note per chassis when two workstations save at once.
        db.exec(db.dialect().upsert(QStringLiteral("SERNOT"), {QStringLiteral("SASE_NO")},
                                    {QStringLiteral("SASE_NO"), QStringLiteral("SER_NOT")}),
                {{QStringLiteral("SASE_NO"), s}, {QStringLiteral("SER_NOT"), metin}});
    tx.commit();
}

namespace {
KampanyaBelgesiKontrol& kampanyaKontrol()
{
    // One hook object is made at the first call and kept; the setters below store into that same
    // object.
    static KampanyaBelgesiKontrol& f = NewProgramHook<KampanyaBelgesiKontrol>();
    return f;
}
RandevuKontrol& randevuKontrol()
{
    static RandevuKontrol& f = NewProgramHook<RandevuKontrol>();
    return f;
}
} // namespace

void SetKampanyaBelgesiKontrol(KampanyaBelgesiKontrol f) { kampanyaKontrol() = std::move(f); }
void SetRandevuKontrol(RandevuKontrol f) { randevuKontrol() = std::move(f); }

bool KampanyaBelgesiVar(const Db& db, const QString& sase)
{
    // An unset hook or a blank chassis gives false without calling the hook; the hook gets the
    // trimmed chassis.
    return kampanyaKontrol() && !sase.trimmed().isEmpty() && kampanyaKontrol()(db, sase.trimmed());
}

bool RandevuVar(const Db& db, const QString& sase, const QString& plaka, const QDate& gun)
{
    // An unset hook gives false; chassis and plate reach the hook trimmed.
    return randevuKontrol() && randevuKontrol()(db, sase.trimmed(), plaka.trimmed(), gun);
}

void CariTelefonYaz(const Db& db, const QString& cariKod, const QString& tel1, const QString& tel3)
{
    // Nothing is written for a blank code, for an unknown account, or when both trimmed phones
    // match the stored ones; the phones are stored trimmed.
    if (cariKod.trimmed().isEmpty())
        return;
    const QVariantMap eski = ReadRow(db, QStringLiteral("SELECT TEL1, TEL3 FROM CARI WHERE CARI_KOD = :K"),
                                     {{QStringLiteral("K"), cariKod.trimmed()}});
    if (eski.isEmpty())
        return;
    if (trimmed(eski.value(QStringLiteral("TEL1"))) == tel1.trimmed()
        && trimmed(eski.value(QStringLiteral("TEL3"))) == tel3.trimmed())
        return;
    db.exec(QStringLiteral("UPDATE CARI SET TEL1 = :TEL1, TEL3 = :TEL3 WHERE CARI_KOD = :K"),
            {{QStringLiteral("TEL1"), tel1.trimmed()}, {QStringLiteral("TEL3"), tel3.trimmed()},
             {QStringLiteral("K"), cariKod.trimmed()}});
}

// ---- Types --------------------------------------------------------------

bool IsemriTipSabitMi(const QString& tip) { return tip != QLatin1String("C") && tip != QLatin1String("D"); }

void IsemriTipAdiDegistir(const Db& db, const QString& tip, const QString& ad)
{
    if (IsemriTipSabitMi(tip))
        throw IslemReddi(QStringLiteral("Sabit İşemri Tipinde Değişiklik Yapamazsınız !"), MsgIcon::Warning);
    // No updated row means the type was deleted meanwhile, reported with KayitSilinmisMesaji.
    if (db.exec(QStringLiteral("UPDATE ISEMRITIP SET ISEMRI_TIP_ADI = :AD WHERE ISEMRI_TIP = :TIP"),
                {{QStringLiteral("AD"), ad}, {QStringLiteral("TIP"), tip}}) == 0)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
}

// ---- History ------------------------------------------------------------

namespace {
QVariantMap gecmisBinds(const QString& sase, const QString& plaka)
{
    // A value no chassis or plate has, so a missing one matches nothing.
    const QString none = QStringLiteral("!!!!!!!!!");
    // Each value is trimmed before it is bound.
    return {{QStringLiteral("Sasesi"), sase.trimmed().isEmpty() ? none : sase.trimmed()},
            {QStringLiteral("Plaka"), plaka.trimmed().isEmpty() ? none : plaka.trimmed()}};
}
// Every work order of the chassis or plate, cancelled ones included, with TAHMINI_TES_TRH and
// KAPANIS_NOTU; the query below leaves out cancelled ones and these two columns.
const char kGecmisKolon[] =
    "SELECT SERVIS_KOD, IS_EMRI_NO, IE_TIP, TESLIM_TRH, TAHMINI_TES_TRH, CARI_KOD, ARAC_GIRIS_TRH AS GIRIS_TRH, KM, "
    "PDI_TUTAR, HASAR_TUTAR, ARIZA_TUTAR, PDI_IS_TUTAR, ARZ_IS_TUTAR, HASAR_IS_TUTAR, PAR_TOP_TUTAR, IS_TOP_TUTAR, "
    "TOP_TUTAR, KAPANDI, MUSTALIM_1, MUSTALIM_2, MUSTALIM_3, MUSTALIM_4, MUSTALIM_5, MUSTALIM_6, MUSTALIM_7, "
    "MUSTALIM_8, MUSTALIM_9, MUSTALIM_10, GARANTI_KALAN_PUANI, IE_GAR_HARCA_PUAN, GENEL_DUR, S, KAPANIS_NOTU "
    "FROM ISEMRI WHERE (SASI_NO = :Sasesi OR PLAKA_NO = :Plaka)";
} // namespace

Sorgu IEGecmisSorgu(const QString& sase, const QString& plaka)
{
    return {QString::fromLatin1(kGecmisKolon) + QStringLiteral(" ORDER BY GIRIS_TRH"), gecmisBinds(sase, plaka)};
}

Sorgu IEGecmisTumSorgu(const QString& sase, const QString& plaka)
{
    return {QStringLiteral("SELECT SERVIS_KOD, IS_EMRI_NO, IE_TIP, TESLIM_TRH, CARI_KOD, ARAC_GIRIS_TRH AS GIRIS_TRH, KM, "
                           "PDI_TUTAR, HASAR_TUTAR, ARIZA_TUTAR, PDI_IS_TUTAR, ARZ_IS_TUTAR, HASAR_IS_TUTAR, "
                           "PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR, KAPANDI, MUSTALIM_1, MUSTALIM_2, MUSTALIM_3, "
                           "MUSTALIM_4, MUSTALIM_5, MUSTALIM_6, MUSTALIM_7, MUSTALIM_8, MUSTALIM_9, MUSTALIM_10, "
                           "GARANTI_KALAN_PUANI, IE_GAR_HARCA_PUAN, GENEL_DUR, S "
                           "FROM ISEMRI WHERE (SASI_NO = :Sasesi OR PLAKA_NO = :Plaka) AND IPTAL = 'H' "
                           "ORDER BY GIRIS_TRH"),
            gecmisBinds(sase, plaka)};
}

Sorgu IEGecmisParcaSorgu(const QString& sase, const QString& plaka)
{
    // Part lines of every non-cancelled work order of the vehicle, grouped by stock item and then
    // number.
    return {QStringLiteral("SELECT A.* FROM ISEAYRIN A INNER JOIN ISEMRI E ON (E.IS_EMRI_NO = A.ISEMRI_NO) "
                           "WHERE (E.SASI_NO = :Sasesi OR E.PLAKA_NO = :Plaka) AND E.IPTAL = 'H' "
                           "ORDER BY A.STOK_NO, A.ISEMRI_NO"),
            gecmisBinds(sase, plaka)};
}

Sorgu IEGecmisIscilikSorgu(const QString& sase, const QString& plaka)
{
    return {QStringLiteral("SELECT I.* FROM ISCILIK I INNER JOIN ISEMRI E ON (E.IS_EMRI_NO = I.ISEMRI_NO) "
                           "WHERE (E.SASI_NO = :Sasesi OR E.PLAKA_NO = :Plaka) AND E.IPTAL = 'H' "
                           "ORDER BY I.ARIZA_KODU, I.ISEMRI_NO"),
            gecmisBinds(sase, plaka)};
}

// The lines of one work order in their entered order (SIRANO); parca chooses parts or labour.
Sorgu IEGecmisSatirSorgu(const QString& isEmriNo, bool parca)
{
    const QVariantMap b{{QStringLiteral("ISEMRI_NO"), isEmriNo}};
    if (parca)
        return {QStringLiteral("SELECT STOK_KOD_NO, YEDEK_P_ADI, STOK_MIKTAR, VERILEN_MIKTAR, STOK_FIYATI, KDV, "
                               "GARANTI_TIPI, EXP, ISLEM_ACIKLAMASI, CLAIM_TURU, ARIZA_KODU FROM ISEAYRIN "
                               "WHERE ISEMRI_NO = :ISEMRI_NO ORDER BY SIRANO"),
                b};
    return {QStringLiteral("SELECT SIRANO, ARIZA_KODU, ARIZA_ADI, SURE, ISCILIK_B_FIYATI, KDV, GARANTI_TIPI, EXP, "
                           "ARIZA, ONARAN_KISI, BOLUM_KODU FROM ISCILIK WHERE ISEMRI_NO = :ISEMRI_NO ORDER BY SIRANO"),
            b};
}

QDate GarantiBaslangic(const QDate& giris, int ay)
{
    // Months go back as rounded days: 6 months are 6 × 30.44 = 182.64, rounded to 183 days before
    // the reception day.
    const double gun = std::nearbyint(ay * 30.44);
    return giris.addDays(-qint64(gun));
}

YPGarantiIsEmri YPGarantiIsEmriOku(const Db& db, const QString& isEmriNo)
{
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO, ARAC_GIRIS_TRH FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
    q.bind(QStringLiteral("NO"), isEmriNo).exec();
    YPGarantiIsEmri ie;
    // An unknown number leaves the result empty.
    if (q.next()) {
        ie.isEmriNo = q.str(QStringLiteral("IS_EMRI_NO")).trimmed();
        ie.giris = q.date(QStringLiteral("ARAC_GIRIS_TRH"));
    }
    return ie;
}

// Part lines of other work orders on the same chassis with any part code this work order also has,
// whose planned delivery is on or after the day GarantiBaslangic gives for ay months back.
Sorgu YPGarantiSorgu(const Db& db, const QString& isEmriNo, int ay)
{
    Query q(db, QStringLiteral("SELECT IS_EMRI_NO, SASI_NO, ARAC_GIRIS_TRH FROM ISEMRI WHERE IS_EMRI_NO = :NO"));
    q.bind(QStringLiteral("NO"), isEmriNo).exec();
    QString sase;
    QDate giris;
    if (q.next()) {
        sase = q.str(QStringLiteral("SASI_NO"));
        giris = q.date(QStringLiteral("ARAC_GIRIS_TRH"));
    }
    return {QStringLiteral(
                "SELECT IS_EMRI_NO, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, ISEAYRIN.TESLIM_TRH, STOK_MIKTAR, VERILEN_MIKTAR, "
                "GARANTI_TIPI, STOK_KOD_NO, YEDEK_P_ADI FROM ISEMRI INNER JOIN ISEAYRIN ON (IS_EMRI_NO = ISEMRI_NO) "
                "WHERE SASI_NO = :SASI_NO AND IS_EMRI_NO <> :IS_EMRI_NO "
                "AND STOK_KOD_NO IN (SELECT IA.STOK_KOD_NO FROM ISEAYRIN IA WHERE IA.ISEMRI_NO = :IS_EMRI_NO) "
                "AND TAHMINI_TES_TRH >= :btrh ORDER BY STOK_KOD_NO, ARAC_GIRIS_TRH DESC"),
            {{QStringLiteral("SASI_NO"), sase},
             {QStringLiteral("IS_EMRI_NO"), isEmriNo},
             {QStringLiteral("btrh"), QDateTime(GarantiBaslangic(giris, ay), QTime(0, 0))}}};
}

// ---- List ---------------------------------------------------------------

namespace {
// The parts still owed to a work order, read per listed row through the lines'
// key: a month's list never sums the lines of every other work order.
const char kBackOrder[] = "COALESCE((SELECT SUM(BO.STOK_MIKTAR - BO.VERILEN_MIKTAR) FROM ISEAYRIN BO "
                          "WHERE BO.ISEMRI_NO = ISEMRI.IS_EMRI_NO), 0)";
// Each part code (issued quantity) and labour code (time x count) of the
// year's work orders beside what the invoices billed of it as customer,
// campaign or service line; the caller adds the comparison.
const char kFaturaDurum[] =
    "SELECT I.ISEMRI_NO FROM ("
    "SELECT ISEMRI_NO, 'P' AS PAR_ISC, STOK_KOD_NO AS KOD, SUM(VERILEN_MIKTAR) AS IE_MIK FROM ISEAYRIN "
    "WHERE ISEMRI_NO IN (SELECT IS_EMRI_NO FROM ISEMRI WHERE FYILI = :FYIL) GROUP BY ISEMRI_NO, STOK_KOD_NO "
    "UNION ALL "
    "SELECT ISEMRI_NO, 'I' AS PAR_ISC, ARIZA_KODU AS KOD, SUM(SURE * QTY) AS IE_MIK FROM ISCILIK "
    "WHERE ISEMRI_NO IN (SELECT IS_EMRI_NO FROM ISEMRI WHERE FYILI = :FYIL) GROUP BY ISEMRI_NO, ARIZA_KODU"
    ") I LEFT OUTER JOIN ("
    "SELECT D.IENO, D.PARCA_ISCILIK, D.PI_KOD, SUM(D.MIKTAR) AS MIKTAR "
    "FROM %1 D INNER JOIN %2 ON (SERFAT.SATIS_NO = D.SATIS_NO) "
    "WHERE D.GARANTI_TIP IN ('M', 'K', 'S') AND D.IENO IN (SELECT IS_EMRI_NO FROM ISEMRI WHERE FYILI = :FYIL) "
    "GROUP BY D.IENO, D.PARCA_ISCILIK, D.PI_KOD"
    ") F ON (F.IENO = I.ISEMRI_NO AND F.PARCA_ISCILIK = I.PAR_ISC AND F.PI_KOD = I.KOD)";

// The same comparison for the listed work order alone (ISEMRI of the outer
// statement), through the lines' and the invoice lines' work-order indexes:
// a list ordered by number stops at its first page instead of comparing every
// work order of the year. %1 is the comparison of a code's quantity (IE) with
// what was billed of it (FT), %2 and %3 the invoice tables.
const char kFaturaDurumKosulu[] =
    "(EXISTS (SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = ISEMRI.IS_EMRI_NO GROUP BY A.STOK_KOD_NO HAVING %1) "
    "OR EXISTS (SELECT 1 FROM ISCILIK L WHERE L.ISEMRI_NO = ISEMRI.IS_EMRI_NO GROUP BY L.ARIZA_KODU HAVING %4))";
// The billed quantity of one code for the listed work order; %3 is the quoted 'P' or 'I', %4 the
// code column of the outer group, put in unquoted.
const char kFaturalanan[] =
    "(SELECT SUM(D.MIKTAR) FROM %1 D INNER JOIN %2 ON (SERFAT.SATIS_NO = D.SATIS_NO) "
    "WHERE D.IENO = ISEMRI.IS_EMRI_NO AND D.PARCA_ISCILIK = '%3' AND D.PI_KOD = %4 "
    "AND D.GARANTI_TIP IN ('M', 'K', 'S'))";

// The invoice tables, or empty stand-ins in a database without the invoicing
// subsystem (every line then counts as not invoiced).
std::pair<QString, QString> faturaTablolari(const Db& db)
{
    // Checked on every call, so a database that gains SERFATDT uses it without a restart.
    if (db.dialect().tableExists(db, QStringLiteral("SERFATDT")))
        return {QStringLiteral("SERFATDT"), QStringLiteral("SERFAT")};
    // Derived tables with the columns the statements use and no rows; the second carries the alias
    // SERFAT that the join conditions name.
    return {QStringLiteral("(SELECT CAST(NULL AS DOUBLE PRECISION) AS SATIS_NO, CAST(NULL AS VARCHAR(7)) AS IENO, "
                           "CAST(NULL AS VARCHAR(1)) AS PARCA_ISCILIK, CAST(NULL AS VARCHAR(25)) AS PI_KOD, "
                           "CAST(NULL AS DOUBLE PRECISION) AS MIKTAR, CAST(NULL AS VARCHAR(1)) AS GARANTI_TIP "
                           "WHERE 1 = 0)"),
            QStringLiteral("(SELECT CAST(NULL AS DOUBLE PRECISION) AS SATIS_NO, CAST(NULL AS VARCHAR(1)) AS FAT_TUR "
                           "WHERE 1 = 0) SERFAT")};
}
} // namespace

QString IEFaturaDurumSorgusu(const Db& db, IEBrFiltre::Fatura fatura)
{
    const auto [satirlar, basliklar] = faturaTablolari(db);
    // :FYIL appears three times and takes one bind. With 3 issued and 2 billed the difference 1
    // exceeds 0.01, so the code counts as not invoiced; with 3 billed it counts as invoiced. A
    // code billed beyond what was issued matches neither.
    return QString::fromLatin1(kFaturaDurum).arg(satirlar, basliklar)
           + (fatura == IEBrFiltre::Fatura::Kesilmis
                  ? QStringLiteral(" WHERE ABS(COALESCE(I.IE_MIK, 0) - COALESCE(F.MIKTAR, 0)) <= 0.01 AND I.IE_MIK > 0")
                  : QStringLiteral(" WHERE COALESCE(I.IE_MIK, 0) - COALESCE(F.MIKTAR, 0) > 0.01"))
           + QStringLiteral(" GROUP BY I.ISEMRI_NO");
}

QString IEFaturaDurumKosulu(const Db& db, IEBrFiltre::Fatura fatura)
{
    const auto [satirlar, basliklar] = faturaTablolari(db);
    // Kesilmis wants the billed quantity within 0.01 of a quantity above zero; otherwise more than
    // 0.01 must remain unbilled. A work order matches when any one of its codes passes.
    const auto karsilastir = [&](const char* parIsc, const char* kod, const char* miktar) {
        const QString ie = QStringLiteral("COALESCE(%1, 0)").arg(QLatin1String(miktar));
        const QString ft = QStringLiteral("COALESCE(%1, 0)")
                               .arg(QString::fromLatin1(kFaturalanan)
                                        .arg(satirlar, basliklar, QLatin1String(parIsc), QLatin1String(kod)));
        return fatura == IEBrFiltre::Fatura::Kesilmis
                   ? QStringLiteral("ABS(%1 - %2) <= 0.01 AND %3 > 0").arg(ie, ft, QLatin1String(miktar))
                   : QStringLiteral("%1 - %2 > 0.01").arg(ie, ft);
    };
    // %1 receives the part comparison and %4 the labour comparison, each grouped by its code.
    return QString::fromLatin1(kFaturaDurumKosulu)
        .replace(QLatin1String("%1"), karsilastir("P", "A.STOK_KOD_NO", "SUM(A.VERILEN_MIKTAR)"))
        .replace(QLatin1String("%4"), karsilastir("I", "L.ARIZA_KODU", "SUM(L.SURE * L.QTY)"));
}

void IEBrSorgu(const Db& db, const IEBrFiltre& f, Sorgu& out)
{
    // The query starts with WHERE 1=1 so that each filter below only appends " AND …".
    QString sql = QStringLiteral(
        "SELECT FYILI, IS_EMRI_NO, IS_ENO, IE_TIP, ARAC_GIRIS_TRH, TAHMINI_TES_TRH, KAPANDI, %1 AS BO_MIK, "
        "ISEMRI.CARI_KOD, FIRMA_ADI, PLAKA_NO, SASI_NO, ARAC_TIP, "
        "(SELECT M.ARC_MODEL_ADI FROM MODEL M WHERE M.ARC_MODEL_KODU = ISEMRI.ARAC_TIP) AS ARC_MODEL_ADI, "
        "TESLIM_TRH, ARAC_MODEL, KM, PAR_TOP_TUTAR, IS_TOP_TUTAR, TOP_TUTAR, ISCIUSTA.ISCI_ADI, IPTAL, "
        "ISEMRI.ATOLYE, ISEMRI.DURUM, MOTOR_NO, RENK_KOD "
        "FROM ISEMRI LEFT OUTER JOIN CARI ON (ISEMRI.CARI_KOD = CARI.CARI_KOD) "
        "LEFT OUTER JOIN ISCIUSTA ON (ISEMRI.ARAC_TESLIM_ALAN = ISCIUSTA.ISCI_KOD) WHERE 1=1")
                      .arg(QLatin1String(kBackOrder));
    QVariantMap b;
    IEBrFiltre::Durum durum = f.durum;
    // The filter compares ARAC_GIRIS_TRH with midnight 16 days before the server's day, and it
    // also forces the list to open work orders, whatever durum was chosen.
    if (f.onbesGun) {
        // More than 17 days between the reception day and now.
        sql += QStringLiteral(" AND ARAC_GIRIS_TRH < :ONBES");
        b[QStringLiteral("ONBES")] = QDateTime(SunucuBugun(db).addDays(-16), QTime(0, 0));
        durum = IEBrFiltre::Durum::Acik;
    }
    if (!f.cariKod.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ISEMRI.CARI_KOD = :CARI");
        b[QStringLiteral("CARI")] = f.cariKod.trimmed();
    }
    if (!f.yil.trimmed().isEmpty()) {
        bool ok = false;
        // A year that is not a number refuses the list instead of being ignored.
        const int y = f.yil.trimmed().toInt(&ok);
        if (!ok)
            throw IslemReddi(QStringLiteral("İ.E.Yılı bir sayı olmalıdır."), MsgIcon::Warning);
        sql += QStringLiteral(" AND FYILI = :YIL");
        b[QStringLiteral("YIL")] = y;
    }
    if (const QString plaka = f.plaka.trimmed(); !plaka.isEmpty()) {
        // On SQLite a text of three letters or more is looked up first in the
        // trigram index of the folded plates (ISEMRI_PLAKA_ARAMA), which holds
        // the work orders whose plate contains it; the same condition as
        // PostgreSQL's, which its trigram index serves, then decides. A
        // shorter text has no trigram to look up: every plate is read, and
        // the many work orders it finds fill the first page soon.
        if (db.backend() == Backend::SQLite && plaka.toUcs4().size() >= 3) {
            // The GLOB pattern is the escaped text between stars, upper-cased in SQL by TR_UPPER;
            // the LIKE below still decides each row.
            sql += QStringLiteral(" AND ISEMRI.IS_EMRI_NO IN (SELECT IS_EMRI_NO FROM ISEMRI_PLAKA_ARAMA "
                                  "WHERE PLAKA GLOB TR_UPPER(:PLAKA_ARA))");
            b[QStringLiteral("PLAKA_ARA")] = QLatin1Char('*') + Dialect::escapeGlob(plaka) + QLatin1Char('*');
        }
        // Added on both engines: the text may sit anywhere in the plate, with LIKE's special
        // characters escaped.
        sql += QStringLiteral(" AND ") + db.dialect().ciLike(QStringLiteral("PLAKA_NO"), QStringLiteral(":PLAKA"));
        b[QStringLiteral("PLAKA")] = QStringLiteral("%") + Dialect::escapeLike(plaka) + QStringLiteral("%");
    }
    // The end bound is exclusive at GunSonuSiniri of the last day, so a reception late on that day
    // still counts.
    auto range = [&](const char* col, const QDate& from, const QDate& to, const char* pf, const char* pt) {
        // Half-open day range: the whole last day counts.
        if (from.isValid()) {
            sql += QStringLiteral(" AND %1 >= :%2").arg(QLatin1String(col), QLatin1String(pf));
            b[QLatin1String(pf)] = QDateTime(from, QTime(0, 0));
        }
        if (to.isValid()) {
            sql += QStringLiteral(" AND %1 < :%2").arg(QLatin1String(col), QLatin1String(pt));
            b[QLatin1String(pt)] = GunSonuSiniri(to);
        }
    };
    range("ARAC_GIRIS_TRH", f.girisBas, f.girisSon, "ftrhb", "ftrhs");
    range("TAHMINI_TES_TRH", f.cikisBas, f.cikisSon, "trhb", "trhs");
    if (durum == IEBrFiltre::Durum::Acik)
        sql += QStringLiteral(" AND KAPANDI = 'H'");
    else if (durum == IEBrFiltre::Durum::Kapali)
        sql += QStringLiteral(" AND KAPANDI = 'E'");
    // Each type gets its own parameter TIP0, TIP1, … in list order.
    if (!f.tipler.isEmpty()) {
        QStringList ps;
        for (int i = 0; i < f.tipler.size(); ++i) {
            ps << QStringLiteral(":TIP%1").arg(i);
            b[QStringLiteral("TIP%1").arg(i)] = f.tipler.at(i);
        }
        sql += QStringLiteral(" AND ISEMRI.IE_TIP IN (%1)").arg(ps.join(QLatin1Char(',')));
    }
    // The same subquery as the BO_MIK column, repeated in the condition.
    if (f.backOrder)
        sql += QStringLiteral(" AND %1 > 0").arg(QLatin1String(kBackOrder));
    if (f.plan != IEBrFiltre::Plan::Tumu) {
        // Without an IEPLAN table "not planned" filters nothing and "planned" finds nothing.
        if (db.dialect().tableExists(db, QStringLiteral("IEPLAN")))
            sql += QStringLiteral(" AND ISEMRI.IS_EMRI_NO %1 IN (SELECT IEPLAN.ISEMRINO FROM IEPLAN)")
                       .arg(f.plan == IEBrFiltre::Plan::Hayir ? QStringLiteral("NOT") : QString());
        else if (f.plan == IEBrFiltre::Plan::Evet)
            sql += QStringLiteral(" AND 1=0"); // no work plans kept yet
    }
    if (f.fatura != IEBrFiltre::Fatura::Tumu) {
        // The invoice filter limits the list to the working year bound as :FYIL.
        sql += QStringLiteral(" AND ISEMRI.FYILI = :FYIL AND ") + IEFaturaDurumKosulu(db, f.fatura);
        b[QStringLiteral("FYIL")] = f.calismaYili;
    }
    if (!f.atolye.isEmpty()) {
        sql += QStringLiteral(" AND ISEMRI.ATOLYE = :ATOLYE");
        b[QStringLiteral("ATOLYE")] = f.atolye;
    }
    if (!f.aracDurum.isEmpty()) {
        sql += QStringLiteral(" AND ISEMRI.DURUM = :ADURUM");
        b[QStringLiteral("ADURUM")] = f.aracDurum;
    }
    // The order comes last, after every condition.
    sql += IEBrSiraSql(f.sira);
    out = {sql, b};
}

QString IEBrSiraSql(IEBrFiltre::Sira sira)
{
    // Sira::No, and any value the switch does not list, order by work-order number.
    switch (sira) {
    case IEBrFiltre::Sira::No: break;
    case IEBrFiltre::Sira::Cari: return QStringLiteral(" ORDER BY ISEMRI.CARI_KOD, ISEMRI.ARAC_GIRIS_TRH");
    case IEBrFiltre::Sira::Giris: return QStringLiteral(" ORDER BY ISEMRI.ARAC_GIRIS_TRH");
    case IEBrFiltre::Sira::Cikis: return QStringLiteral(" ORDER BY ISEMRI.TAHMINI_TES_TRH");
    case IEBrFiltre::Sira::Plaka: return QStringLiteral(" ORDER BY ISEMRI.PLAKA_NO");
    case IEBrFiltre::Sira::Sase: return QStringLiteral(" ORDER BY ISEMRI.SASI_NO");
    }
    return QStringLiteral(" ORDER BY ISEMRI.IS_EMRI_NO");
}

Sorgu SipOneriSorgu(const QString& isEmriNo)
{
    // DURUM is a text made from the VERILDI flag; lines with an unknown STOK_NO still show, with
    // empty stock fields.
    return {QStringLiteral("SELECT S.ISEMRI_NO, STOK.STOK_KOD_NO, STOK.STOK_ADI_TR, S.IHTIYAC_MIKTARI, S.TARIH, "
                           "CASE WHEN S.VERILDI THEN 'Sip.Verildi' ELSE 'Sip.Verilmedi' END AS DURUM "
                           "FROM SIPONERI S LEFT OUTER JOIN STOK ON (STOK.STOK_NO = S.STOK_NO) "
                           "WHERE S.ISEMRI_NO = :NO ORDER BY S.TARIH, STOK.STOK_KOD_NO"),
            {{QStringLiteral("NO"), isEmriNo}}};
}

// Counts codes per payer on both sides: 'I' rows come from the work order's lines, 'F' rows from
// its invoice lines, one row per code and payer, so two part codes and one labour code billed to
// the customer give an 'I' count of 3 for "M".
FaturaKalemAdetleri IEFaturaKalemAdetleri(const Db& db, const QString& isEmriNo)
{
    // One row per code and payer on each side; the outer query counts them.
    const auto [satirlar, basliklar] = faturaTablolari(db);
    // EXP "E" goes first and wins over the warranty type; a line matching none of the cases gets
    // NULL and is not counted.
    const QString odeyen = QStringLiteral(
        "CASE WHEN EXP = 'E' THEN 'E' WHEN GARANTI_TIPI IN ('M', 'K') THEN 'M' "
        "WHEN GARANTI_TIPI IN ('G', 'I') THEN 'G' END");
    const QString sql =
        QStringLiteral("SELECT KAYNAK, ODEYEN, COUNT(*) AS ADET FROM ("
                       "SELECT 'I' AS KAYNAK, %1 AS ODEYEN, 'P' AS PAR_ISC, STOK_KOD_NO AS KOD FROM ISEAYRIN "
                       "WHERE ISEMRI_NO = :NO GROUP BY %1, STOK_KOD_NO "
                       "UNION ALL "
                       "SELECT 'I', %1, 'I', ARIZA_KODU FROM ISCILIK WHERE ISEMRI_NO = :NO GROUP BY %1, ARIZA_KODU "
                       "UNION ALL "
                       "SELECT 'F', CASE SERFAT.FAT_TUR WHEN 'I' THEN 'M' WHEN 'E' THEN 'E' WHEN 'G' THEN 'G' END, "
                       "D.PARCA_ISCILIK, D.PI_KOD FROM %2 D INNER JOIN %3 ON (SERFAT.SATIS_NO = D.SATIS_NO) "
                       "WHERE D.IENO = :NO AND D.GARANTI_TIP IN ('M', 'K', 'S') "
                       "GROUP BY SERFAT.FAT_TUR, D.PARCA_ISCILIK, D.PI_KOD"
                       ") X WHERE ODEYEN IS NOT NULL GROUP BY KAYNAK, ODEYEN")
            .arg(odeyen, satirlar, basliklar);
    Query q(db, sql);
    q.bind(QStringLiteral("NO"), isEmriNo).exec();
    FaturaKalemAdetleri a;
    while (q.next()) {
        const bool is = q.str(QStringLiteral("KAYNAK")) == QLatin1String("I");
        const QString o = q.str(QStringLiteral("ODEYEN"));
        const int n = q.value(QStringLiteral("ADET")).toInt();
        // "M" fills the customer counts, "E" the hsr counts and anything else the grn counts; a
        // payer with no row leaves its field at its initial value.
        int* hedef = o == QLatin1String("M") ? (is ? &a.musIs : &a.musFt)
                     : o == QLatin1String("E") ? (is ? &a.hsrIs : &a.hsrFt)
                                               : (is ? &a.grnIs : &a.grnFt);
        *hedef = n;
    }
    return a;
}

} // namespace tornaly::workshop
