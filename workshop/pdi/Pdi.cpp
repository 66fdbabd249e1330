/*
 * Keeps PDI records, each a master row with numbered fault lines, along with browsing, chassis
 * search and code-to-name lookups. Saving checks the chassis and the fault lines and, for a stored
 * record, locks it against the version it was loaded with. It refuses a chassis that another
 * record uses, then writes the master and replaces all fault lines in one transaction. "İşemri Aç"
 * reads the record, the vehicle's model year, the clock and the faults in one statement. It then
 * inserts or updates the work order whose number the record keeps in MODEL_SERISI and calls the
 * caller's hook just before the commit.
 */
#include "workshop/pdi/Pdi.h"
#include "db/NullIfEmpty.h"
#include "workshop/pdi/PdiOrtak.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/WorkOrders.h"
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"
#include "sql/SqlHelpers.h"

#include <algorithm>
#include <cmath>

namespace tornaly::workshop {

using namespace pdiortak;

namespace {

// Returns the first column of the first row, trimmed, or an empty string when there is no row; a
// NULL such as MIN over no rows also comes back empty.
QString tekDeger(const Db& db, const QString& sql, const QVariantMap& binds)
{
    Query q(db, sql);
    q.bindAll(binds).exec();
    return q.next() ? q.value(0).toString().trimmed() : QString();
}

// The left joins keep lines whose place or fault code has no name entry; their names come back
// blank.
QList<PdiHata> hatalariOku(const Db& db, const QString& pdiNo)
{
    QList<PdiHata> out;
    Query q(db, QStringLiteral("SELECT D.SIRA_NO, D.HATA_YERI_KODU, Y.HATA_YERI_ADI, D.HATA_ADI_KODU, H.PDI_HATA_ADI "
                               "FROM PDIDET D LEFT JOIN PDIHYER Y ON Y.HATA_YERI_KODU = D.HATA_YERI_KODU "
                               "LEFT JOIN PDIHATAD H ON H.PDI_HATA_KODU = D.HATA_ADI_KODU "
                               "WHERE D.PDI_NO = :NO ORDER BY D.SIRA_NO"));
    q.bind(QStringLiteral("NO"), pdiNo).exec();
    while (q.next()) {
        PdiHata h;
        h.SIRA_NO = int(q.integer(QStringLiteral("SIRA_NO")));
        h.HATA_YERI_KODU = q.str(QStringLiteral("HATA_YERI_KODU")).trimmed();
        h.HATA_YERI_ADI = q.str(QStringLiteral("HATA_YERI_ADI")).trimmed();
        h.HATA_ADI_KODU = q.str(QStringLiteral("HATA_ADI_KODU")).trimmed();
        h.PDI_HATA_ADI = q.str(QStringLiteral("PDI_HATA_ADI")).trimmed();
        out << h;
    }
    return out;
}

} // namespace

// Every PDIMAST column the screen handles; a save leaves MODEL_SERISI out, since only "İşemri Aç"
// writes it.
QStringList PdiKolonlari()
{
    return {K("PDI_NO"),         K("TARIH"),       K("SASE_NO"),       K("MOTOR_NO"),   K("MODEL_KODU"),
            K("RENK_KODU"),      K("LASTIK_MARKASI"), K("AKU_MARKASI"), K("ANAHTAR_KNL_NO"), K("IMM_KNT_KOD"),
            K("TEYP_KOD"),       K("BIJON_SIFRE"), K("ONAY_VEREN"),    K("MODEL_SERISI"), K("AKTARILDI")};
}

QString PdiNoBicim(double yeniNo)
{
    // Rounds, then pads with zeros to at least six digits: 42.0 and 41.6 both give "000042".
    // Longer numbers are not cut, so 1234567 stays "1234567".
    return QStringLiteral("%1").arg(qint64(std::llround(yeniNo)), 6, 10, QLatin1Char('0'));
}

PdiKaydi PdiYeni(const Db& db)
{
    PdiKaydi k;
    // The number is taken when the record is created, not when it is saved.
    k.row[K("PDI_NO")] = PdiNoBicim(double(TakeCounterNumber(db, QStringLiteral("NEWPDI"))));
    k.row[K("TARIH")] = QDateTime(ServerToday(db), QTime(0, 0));
    return k;
}

PdiKaydi PdiOku(const Db& db, const QString& pdiNo)
{
    PdiKaydi k;
    k.row = ReadRow(db, QStringLiteral("SELECT * FROM PDIMAST WHERE PDI_NO = :NO"), {{K("NO"), pdiNo}});
    // An empty row means no such record; faults are read only for one that exists.
    if (!k.row.isEmpty())
        k.hatalar = hatalariOku(db, pdiNo);
    return k;
}

// Navigation compares PDI_NO as stored text. The six-digit padding keeps that order equal to
// numeric order until numbers grow past six digits. At either end the result is an empty string.
QString PdiIlk(const Db& db) { return tekDeger(db, QStringLiteral("SELECT MIN(PDI_NO) FROM PDIMAST"), {}); }
QString PdiSon(const Db& db) { return tekDeger(db, QStringLiteral("SELECT MAX(PDI_NO) FROM PDIMAST"), {}); }
QString PdiSonraki(const Db& db, const QString& pdiNo)
{
    return tekDeger(db, QStringLiteral("SELECT MIN(PDI_NO) FROM PDIMAST WHERE PDI_NO > :NO"), {{K("NO"), pdiNo}});
}
QString PdiOnceki(const Db& db, const QString& pdiNo)
{
    return tekDeger(db, QStringLiteral("SELECT MAX(PDI_NO) FROM PDIMAST WHERE PDI_NO < :NO"), {{K("NO"), pdiNo}});
}

void PdiSaseKontrol(const QString& sase)
{
    // Length is checked before characters: a 16-character entry gets the length message even if it
    // also holds spaces.
    if (sase.size() != 17)
        throw IslemReddi(QStringLiteral("Şase 17 hane olmalı!"), MsgIcon::Warning);
    if (!IsUpperAlnumCode(sase))
        throw IslemReddi(QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
}

bool PdiSaseVar(const Db& db, const QString& sase, const QString& haricPdiNo)
{
    // The record's own number is excluded, so resaving a record never trips over its own chassis.
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM PDIMAST WHERE SASE_NO = :S AND PDI_NO <> :NO"));
    q.bind(QStringLiteral("S"), sase).bind(QStringLiteral("NO"), haricPdiNo).exec();
    q.next();
    return q.value(0).toLongLong() > 0;
}

int PdiYeniSiraNo(const QList<PdiHata>& hatalar)
{
    return hatalar.isEmpty() ? 1 : hatalar.last().SIRA_NO + 1;
}

void PdiKaydet(const Db& db, PdiKaydi& k, bool yeni)
{
    const QString sase = metin(k.row, "SASE_NO");
    PdiSaseKontrol(sase);
    const QString pdiNo = metin(k.row, "PDI_NO");
    // Checked before the transaction opens, so a missing code costs no database work.
    for (const PdiHata& h : k.hatalar)
        if (h.HATA_YERI_KODU.isEmpty() || h.HATA_ADI_KODU.isEmpty())
            throw IslemReddi(QStringLiteral("Hata Yeri ve Hata Kodu Bilgisini Vermeden Kayıt Saklanamaz."),
                             MsgIcon::Warning);
    QVariantMap w = k.row;
    w[K("SASE_NO")] = sase;
    // Every save clears AKTARILDI, whatever it was before.
    w[K("AKTARILDI")] = false;
    // The work-order number is written only by "İşemri Aç".
    QStringList kolonlar = PdiKolonlari();
    kolonlar.removeAll(K("MODEL_SERISI"));
    QVariantMap binds;
    for (const QString& c : kolonlar)
        binds.insert(c, NullIfBlankValue(w.value(c)));
    Transaction tx(db);
    // A stored record saved from another copy meanwhile (or deleted) is refused.
    if (!yeni)
        w[K("KAYIT_SURUM")] = KayitKilitle(db, {K("PDIMAST"), K("PDI_NO = :N"), {{K("N"), pdiNo}}},
                                           KayitSurumuOku(k.row.value(K("KAYIT_SURUM"))))
                                  .surum;
    else
        w[K("KAYIT_SURUM")] = 0;
    // Checked inside the transaction, after the lock.
    if (PdiSaseVar(db, sase, pdiNo))
        throw IslemReddi(QStringLiteral("Bu Aracın PDI ı var!"));
    if (yeni) {
        db.exec(InsertSql(QStringLiteral("PDIMAST"), kolonlar), binds);
    } else {
        kolonlar.removeAll(K("PDI_NO"));
        // An update that touches other than one row is refused and the transaction is not
        // committed.
        if (db.exec(QStringLiteral("UPDATE PDIMAST SET ") + AssignSql(kolonlar) + QStringLiteral(" WHERE PDI_NO = :PDI_NO"),
                    binds)
            != 1)
            throw IslemReddi(QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş."));
    }
    // All stored lines are deleted and the current list is written again, so removed lines
    // disappear.
    db.exec(QStringLiteral("DELETE FROM PDIDET WHERE PDI_NO = :NO"), {{K("NO"), pdiNo}});
    // A line keeps its number when another is removed; a line without one
    // takes the last line's number + 1.
    int son = 0;
    // Example: lines numbered 1, 3, 0, 0 are written as 1, 3, 4, 5. The new numbers are also set
    // on k.hatalar.
    for (PdiHata& h : k.hatalar) {
        if (h.SIRA_NO <= 0)
            h.SIRA_NO = son + 1;
        son = std::max(son, h.SIRA_NO);
        db.exec(QStringLiteral("INSERT INTO PDIDET (PDI_NO, SIRA_NO, HATA_YERI_KODU, HATA_ADI_KODU) "
                               "VALUES (:NO, :SIRA, :HY, :HA)"),
                {{K("NO"), pdiNo}, {K("SIRA"), h.SIRA_NO}, {K("HY"), h.HATA_YERI_KODU}, {K("HA"), h.HATA_ADI_KODU}});
    }
    tx.commit();
    // k.row takes the written values and the new version only after the commit.
    k.row = w;
}

void PdiSil(const Db& db, const QString& pdiNo)
{
    // Lines first, then the master, in one transaction; a missing record is not reported.
    Transaction tx(db);
    db.exec(QStringLiteral("DELETE FROM PDIDET WHERE PDI_NO = :NO"), {{K("NO"), pdiNo}});
    db.exec(QStringLiteral("DELETE FROM PDIMAST WHERE PDI_NO = :NO"), {{K("NO"), pdiNo}});
    tx.commit();
}

QString PdiSaseAraSql(const Db& db, const QString& typed, QVariantMap& binds)
{
    // A chassis holds upper-case letters and digits only; a typed `%` stays a
    // wildcard, every other character is taken as it stands.
    const QString t = Dialect::turkishUpper(typed.trimmed());
    QString pattern;
    for (const QChar c : t) {
        if (c == QLatin1Char('%'))
            pattern += c;
        else
            pattern += Dialect::escapeLike(QString(c));
    }
    // Example: "wba%12" becomes "WBA%12"; every character except % is escaped, and "WBA", the text
    // before the first %, also goes to PrefixCondition under the ONEK bind.
    const int yuzde = t.indexOf(QLatin1Char('%'));
    const QString onEk = yuzde < 0 ? t : t.left(yuzde);
    binds.insert(K("SASE_NO"), pattern);
    QString sql = QStringLiteral("SELECT PDI_NO, SASE_NO, MODEL_KODU, RENK_KODU FROM PDIMAST WHERE SASE_NO LIKE :SASE_NO "
                                 "ESCAPE '\\'");
    // An entry that starts with %, or is empty, gets no prefix condition; an empty entry leaves an
    // empty LIKE pattern.
    if (!onEk.isEmpty())
        sql += QStringLiteral(" AND ") + PrefixCondition(db, K("SASE_NO"), onEk, K("ONEK"), binds);
    return sql + QStringLiteral(" ORDER BY SASE_NO");
}

QList<PdiSaseSonucu> PdiSaseAra(const Db& db, const QString& typed)
{
    QVariantMap binds;
    const QString sql = PdiSaseAraSql(db, typed, binds);
    QList<PdiSaseSonucu> out;
    Query q(db, sql);
    q.bindAll(binds).exec();
    // Read by position and as text: the statement above fixes the columns'
    // order, and a search may list thousands of records.
    while (q.next())
        out.emplaceBack(PdiSaseSonucu{q.text(0).trimmed(), q.text(1).trimmed(), q.text(2).trimmed(), q.text(3).trimmed()});
    return out;
}

QString PdiModelAdi(const Db& db, const QString& model)
{
    // Each lookup returns an empty string when the code has no entry.
    return tekDeger(db, QStringLiteral("SELECT ARC_MODEL_ADI FROM MODEL WHERE ARC_MODEL_KODU = :K"), {{K("K"), model}});
}

QString PdiRenkAdi(const Db& db, const QString& renk)
{
    return tekDeger(db, QStringLiteral("SELECT ARC_RENK_ADI FROM RENK WHERE ARC_RENK_KODU = :K"), {{K("K"), renk}});
}

QString PdiHataYeriAdi(const Db& db, const QString& kod)
{
    return tekDeger(db, QStringLiteral("SELECT HATA_YERI_ADI FROM PDIHYER WHERE HATA_YERI_KODU = :K"), {{K("K"), kod}});
}

QString PdiHataAdi(const Db& db, const QString& kod)
{
    return tekDeger(db, QStringLiteral("SELECT PDI_HATA_ADI FROM PDIHATAD WHERE PDI_HATA_KODU = :K"), {{K("K"), kod}});
}

QString PdiAracYokMesaji() { return QStringLiteral("Bu Araç Kayıtlı değil"); }

bool PdiAracBul(const Db& db, QVariantMap& row, PdiAracAlani alan, const QString& typed)
{
    // Only the field that has the focus is looked for; the other value is
    // one no vehicle has.
    const QString yok = QStringLiteral("\x01");
    const QString t = typed.trimmed();
    // An empty entry makes both values the one no vehicle has, so nothing is found.
    const QString sase = alan == PdiAracAlani::Sase && !t.isEmpty() ? t : yok;
    const QString motor = alan == PdiAracAlani::Motor && !t.isEmpty() ? t : yok;
    const QVariantMap a = ReadRow(db,
                                  QStringLiteral("SELECT SASE_NO, MOTOR_NO, ARC_MODEL_KODU, ARC_RENK_KODU FROM ARAC "
                                                 "WHERE (SASE_NO = :SasiNo) OR (MOTOR_NO = :MotorNosu)"),
                                  {{K("SasiNo"), sase}, {K("MotorNosu"), motor}});
    // Not found clears model and colour but leaves the typed chassis and motor in the row.
    if (a.isEmpty()) {
        row[K("MODEL_KODU")] = QString();
        row[K("RENK_KODU")] = QString();
        return false;
    }
    // A match fills both identifiers, so typing a motor number also fills the chassis.
    row[K("MOTOR_NO")] = metin(a, "MOTOR_NO");
    row[K("SASE_NO")] = metin(a, "SASE_NO");
    row[K("MODEL_KODU")] = metin(a, "ARC_MODEL_KODU");
    row[K("RENK_KODU")] = metin(a, "ARC_RENK_KODU");
    return true;
}

namespace {

// What "İşemri Aç" reads, in one statement: the record under its lock, the
// vehicle card's model year, the server's clock and the fault lines with
// their names (one row per line; one row with empty line columns when the
// record has none).
struct IsemriAcOkunan {
    // Holds the first seven columns of the first row, keyed by their upper-case names.
    QVariantMap kayit;
    QVariant modelYili, simdi;
    QList<PdiHata> hatalar;
};

IsemriAcOkunan isemriAcOku(const Db& db, const QString& pdiNo)
{
    Query q(db, QStringLiteral("SELECT P.SASE_NO, P.MODEL_SERISI, P.MOTOR_NO, P.RENK_KODU, P.TARIH, P.ONAY_VEREN, "
                               "P.MODEL_KODU, A.ARC_MODEL_TRH, %1 AS TORNALY_SIMDI, D.SIRA_NO, Y.HATA_YERI_ADI, "
                               "H.PDI_HATA_ADI FROM PDIMAST P "
                               "LEFT JOIN ARAC A ON A.SASE_NO = P.SASE_NO "
                               "LEFT JOIN PDIDET D ON D.PDI_NO = P.PDI_NO "
                               "LEFT JOIN PDIHYER Y ON Y.HATA_YERI_KODU = D.HATA_YERI_KODU "
                               "LEFT JOIN PDIHATAD H ON H.PDI_HATA_KODU = D.HATA_ADI_KODU "
                               "WHERE P.PDI_NO = :NO ORDER BY D.SIRA_NO%2")
                    .arg(db.dialect().nowExpr(),
                         db.backend() == Backend::PostgreSQL ? QStringLiteral(" FOR UPDATE OF P") : QString()));
    q.bind(QStringLiteral("NO"), pdiNo).exec();
    IsemriAcOkunan o;
    while (q.next()) {
        // Every row repeats the record columns, so they are taken from the first row only.
        if (o.kayit.isEmpty()) {
            // Columns 0 to 6 are the PDIMAST columns in SELECT order, 7 is ARC_MODEL_TRH and 8 the
            // clock.
            for (int c = 0; c < 7; ++c)
                o.kayit.insert(q.record().fieldName(c).toUpper(), q.value(c));
            o.modelYili = q.value(7);
            o.simdi = q.value(8);
        }
        // The single row of a record without lines has a null SIRA_NO and adds no fault.
        if (q.isNull(QStringLiteral("SIRA_NO")))
            continue;
        PdiHata h;
        h.SIRA_NO = int(q.integer(QStringLiteral("SIRA_NO")));
        h.HATA_YERI_ADI = q.str(QStringLiteral("HATA_YERI_ADI")).trimmed();
        h.PDI_HATA_ADI = q.str(QStringLiteral("PDI_HATA_ADI")).trimmed();
        o.hatalar << h;
    }
    return o;
}

} // namespace

QString PdiIsemriAc(const Db& db, const SessionContext& ctx, const QString& pdiNo,
                    const std::function<void()>& oncesiCommit)
{
    // Everything from the read to the hook runs in one transaction; nothing is committed if any
    // step throws.
    Transaction tx(db);
    const IsemriAcOkunan o = isemriAcOku(db, pdiNo);
    const QVariantMap& p = o.kayit;
    if (p.isEmpty())
        throw IslemReddi(QStringLiteral("PDI kaydı bulunamadı."));
    const QString sase = metin(p, "SASE_NO");
    PdiSaseKontrol(sase);
    QString no = metin(p, "MODEL_SERISI");
    QVariantMap mevcut;
    if (!no.isEmpty())
        mevcut = ReadRow(db, QStringLiteral("SELECT IS_EMRI_NO, FYILI FROM ISEMRI WHERE IS_EMRI_NO = :NO") +
                                 db.dialect().rowLockSuffix(),
                         {{K("NO"), no}});
    // A stored number that names no work order also counts as new and gets a fresh number.
    const bool yeni = mevcut.isEmpty();
    if (yeni) {
        no = IsEmriNoAlHarfsiz(db);
        // The new number is written back to the record, and AKTARILDI is cleared.
        db.exec(QStringLiteral("UPDATE PDIMAST SET MODEL_SERISI = :IE, AKTARILDI = :A WHERE PDI_NO = :NO"),
                {{K("IE"), no}, {K("A"), false}, {K("NO"), pdiNo}});
    }
    // Today is taken from the clock value read in the same statement.
    const QDateTime bugun(ServerNowAsRead(db, o.simdi).date(), QTime(0, 0));
    // The vehicle card is found by the chassis as the record keeps it; one
    // kept with blanks around it is looked for trimmed.
    const QString modelYili = p.value(K("SASE_NO")).toString() == sase
        ? o.modelYili.toString().trimmed()
        : tekDeger(db, QStringLiteral("SELECT ARC_MODEL_TRH FROM ARAC WHERE SASE_NO = :sase"), {{K("sase"), sase}});
    QVariantMap w;
    w[K("IE_TIP")] = QStringLiteral("P");
    w[K("SERVIS_KOD")] = ctx.UretBKod;
    w[K("IS_ENO")] = QStringLiteral("999");
    w[K("CARI_KOD")] = QStringLiteral("PDI");
    w[K("SASI_NO")] = sase;
    w[K("MOTOR_NO")] = NullIfBlankValue(p.value(K("MOTOR_NO")));
    w[K("RENK_KOD")] = NullIfBlankValue(p.value(K("RENK_KODU")));
    w[K("ARAC_GIRIS_TRH")] = p.value(K("TARIH"));
    w[K("ARAC_TESLIM_ALAN")] = NullIfBlankValue(p.value(K("ONAY_VEREN")));
    w[K("ARAC_TIP")] = NullIfBlankValue(p.value(K("MODEL_KODU")));
    w[K("ARAC_MODEL")] = NullIfBlankValue(modelYili);
    w[K("KM")] = 0.0;
    w[K("IPTAL")] = QStringLiteral("H");
    w[K("KAPANDI")] = QStringLiteral("H");
    w[K("TAHMINI_TES_TRH")] = bugun;
    // Each fault becomes a complaint (a blank first one without faults); the
    // complaints beyond the faults keep what the work-order card holds there.
    const QList<PdiHata>& hatalar = o.hatalar;
    // The first complaint starts blank and is overwritten by the first fault. Only the first ten
    // faults are used. With two faults, complaints 3 and up are not in w, so an update leaves them
    // as they were.
    w[K("MUSTALIM_1")] = QStringLiteral(" ");
    for (int i = 0; i < std::min<qsizetype>(hatalar.size(), 10); ++i) {
        const PdiHata& h = hatalar.at(i);
        w[QStringLiteral("MUSTALIM_%1").arg(i + 1)] = h.HATA_YERI_ADI + QLatin1Char(' ') + h.PDI_HATA_ADI;
    }
    const int yil = ctx.CalismaYili.toInt();
    if (yeni) {
        w[K("IS_EMRI_NO")] = no;
        w[K("FYILI")] = yil;
        db.exec(InsertSql(QStringLiteral("ISEMRI"), w.keys()), w);
    } else {
        // An existing work order keeps its year unless the stored year reads as 0.
        if (mevcut.value(K("FYILI")).toInt() == 0)
            w[K("FYILI")] = yil;
        // The keys are taken before IS_EMRI_NO is added, so the number is bound for the WHERE
        // clause but not assigned in SET.
        const QStringList kolonlar = w.keys();
        w[K("IS_EMRI_NO")] = no;
        db.exec(QStringLiteral("UPDATE ISEMRI SET ") + AssignSql(kolonlar) + QStringLiteral(" WHERE IS_EMRI_NO = :IS_EMRI_NO"),
                w);
    }
    // The hook runs inside the transaction, so throwing from it skips the commit.
    if (oncesiCommit)
        oncesiCommit();
    tx.commit();
    return no;
}

} // namespace tornaly::workshop
