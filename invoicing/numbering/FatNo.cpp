/*
 * Keeps the printed invoice series stored in NEWSATIS and checks whether a printed number is
 * already held by another document. The series can be read plainly for a proposal, or under a lock
 * inside the caller's transaction; FatNoKilitleVeDene combines the lock, the series read and the
 * use check into one statement after the lock. FatNoYerlestir then settles the number under that
 * lock, skipping numbers that are taken and moving the series on through FatNoIlerlet. SatisNoAl
 * hands out the internal document number from a separate counter.
 */
#include "invoicing/numbering/FatNo.h"
#include "counters/Counters.h"
#include "sql/SqlHelpers.h"
#include "util/DateCode.h"

namespace tornaly::invoicing {

QString FatNoBicim(const QString& sabitHarf, double fatNo)
{
    return FormatNumberPadded(sabitHarf, 6, QLatin1Char('0'), fatNo);
}

namespace {

// kilit is appended to the statement as given: empty for a plain read, or the dialect's row-lock
// suffix for a locked read.
FatNoSeri oku(const Db& db, const QString& kilit)
{
    // The server's clock comes with the series: a save stamps its rows with
    // it without a round trip of its own.
    Query q(db, QStringLiteral("SELECT SABITHARF, FATNO, %1 AS SIMDI FROM NEWSATIS").arg(db.dialect().nowExpr()) +
                    kilit);
    q.exec();
    FatNoSeri s;
    // With no series row, SABITHARF stays empty, FATNO stays 0 and simdi stays an invalid
    // QDateTime.
    if (q.next()) {
        // Trimmed so that trailing blanks stored with the letters do not enter the printed number.
        s.SABITHARF = q.str(QStringLiteral("SABITHARF")).trimmed();
        s.FATNO = q.num(QStringLiteral("FATNO"));
        s.simdi = ServerNowAsRead(db, q.value(QStringLiteral("SIMDI")));
    }
    return s;
}

} // namespace

FatNoSeri FatNoOku(const Db& db)
{
    return oku(db, {});
}

FatNoSeri FatNoKilitle(const Db& db)
{
    // SQLite's write transaction already holds the database; PostgreSQL locks the row.
    return oku(db, db.dialect().rowLockSuffix());
}

void FatNoIlerlet(const Db& db)
{
    // COALESCE makes a NULL FATNO count as 0, so the first move stores 1.
    db.execLater(QStringLiteral("UPDATE NEWSATIS SET FATNO = COALESCE(FATNO, 0) + 1"));
}

double SatisNoAl(const Db& db)
{
    return double(TakeCounterNumber(db, QStringLiteral("NEWSATIS")));
}

FatNoKullanim FatNoKullanimi(const Db& db, const QString& fatNo, double haricSatisNo)
{
    FatNoKullanim k;
    // A blank number is never looked up; it counts as unused.
    if (fatNo.trimmed().isEmpty())
        return k;
    // Only the invoice kinds of sales hold a printed number; a dispatch note
    // keeps the invoice's number once it is invoiced. Both tables are asked
    // in one statement, a work-order invoice first.
    const bool satis = db.dialect().tableExists(db, QStringLiteral("SATIS"));
    Query q(db, satis ? QStringLiteral("SELECT 0 AS SATIS, SATIS_NO FROM SERFAT WHERE FAT_NO = :FAT_NO AND SATIS_NO <> :SATIS_NO "
                                       "UNION ALL SELECT 1, SATIS_NO FROM SATIS WHERE FATIRSNO = :FAT_NO AND "
                                       "SATIS_NO <> :SATIS_NO AND TIP IN ('F','R','A','E','M','N') ORDER BY 1 LIMIT 1")
                      : QStringLiteral("SELECT 0 AS SATIS, SATIS_NO FROM SERFAT WHERE FAT_NO = :FAT_NO AND "
                                       "SATIS_NO <> :SATIS_NO LIMIT 1"));
    // haricSatisNo is the document being saved, so the number it already stores is not counted as
    // a use.
    q.bind(QStringLiteral("FAT_NO"), fatNo).bind(QStringLiteral("SATIS_NO"), haricSatisNo).exec();
    if (q.next()) {
        k.kullanildi = true;
        k.satis = q.integer(QStringLiteral("SATIS")) == 1;
        k.satisNo = q.num(QStringLiteral("SATIS_NO"));
    }
    return k;
}

FatNoSeri FatNoKilitleVeDene(const Db& db, const QString& fatNo, double haricSatisNo, FatNoKullanim& kullanim,
                             const std::function<void()>& kilitAltinda)
{
    // SQLite's write transaction holds the database already; on PostgreSQL
    // the row is locked by a write sent ahead, and the reading statements
    // that follow it see what the lock's holder committed.
    if (!db.dialect().rowLockSuffix().isEmpty())
        db.execLater(QStringLiteral("UPDATE NEWSATIS SET FATNO = FATNO"));
    // The callback runs after the lock statement and before the read below, so its statements
    // follow the lock in order.
    if (kilitAltinda)
        kilitAltinda();
    const bool satis = db.dialect().tableExists(db, QStringLiteral("SATIS"));
    // Each use is a MIN scalar subquery, so the statement yields one row per series row. IE_NO is
    // the lowest other work-order invoice holding the number, and SATIS_NO is the lowest other
    // sale of an invoice kind; each is NULL when there is none.
    Query q(db, QStringLiteral("SELECT SABITHARF, FATNO, %1 AS SIMDI, (SELECT MIN(SATIS_NO) FROM SERFAT "
                               "WHERE FAT_NO = :FAT_NO AND SATIS_NO <> :SATIS_NO) AS IE_NO, ")
                        .arg(db.dialect().nowExpr()) +
                    (satis ? QStringLiteral("(SELECT MIN(SATIS_NO) FROM SATIS WHERE FATIRSNO = :FAT_NO AND "
                                            "SATIS_NO <> :SATIS_NO AND TIP IN ('F','R','A','E','M','N')) AS SATIS_NO")
                           : QStringLiteral("NULL AS SATIS_NO")) +
                    QStringLiteral(" FROM NEWSATIS"));
    q.bind(QStringLiteral("FAT_NO"), fatNo).bind(QStringLiteral("SATIS_NO"), haricSatisNo).exec();
    FatNoSeri s;
    // Reset first, so a caller's earlier value never survives a blank number or a missing series
    // row.
    kullanim = {};
    // With no series row, the subqueries return nothing, so the use is asked separately and an
    // empty series is returned.
    if (!q.next()) {
        kullanim = FatNoKullanimi(db, fatNo, haricSatisNo);
        return s;
    }
    s.SABITHARF = q.str(QStringLiteral("SABITHARF")).trimmed();
    s.FATNO = q.num(QStringLiteral("FATNO"));
    s.simdi = ServerNowAsRead(db, q.value(QStringLiteral("SIMDI")));
    if (fatNo.trimmed().isEmpty())
        return s;
    // A work-order invoice is reported before a sale, matching the order FatNoKullanimi uses.
    if (!q.isNull(QStringLiteral("IE_NO"))) {
        kullanim.kullanildi = true;
        kullanim.satisNo = q.num(QStringLiteral("IE_NO"));
    } else if (!q.isNull(QStringLiteral("SATIS_NO"))) {
        kullanim.kullanildi = true;
        kullanim.satis = true;
        kullanim.satisNo = q.num(QStringLiteral("SATIS_NO"));
    }
    return s;
}

FatNoKullanim FatNoYerlestir(const Db& db, FatNoSeri seri, QString& fatNo, double satisNo, bool yeni,
                             bool oneriyleAyni, const std::optional<FatNoKullanim>& bilinen)
{
    // A use already read under the lock is taken as given; otherwise it is asked now.
    FatNoKullanim k = bilinen ? *bilinen : FatNoKullanimi(db, fatNo, satisNo);
    // Only a number left as proposed is replaced, when it is taken or the series moved since the
    // proposal. Example: the series stood at A/120 and proposed A000120, but another save moved it
    // to 121. A000121 is tried; if it is also held, FATNO moves to 122 and A000122 is tried, and
    // so on until a free number is found.
    if (oneriyleAyni && (k.kullanildi || fatNo != seri.numara())) {
        for (;;) {
            fatNo = seri.numara();
            if (!FatNoKullanimi(db, fatNo, satisNo).kullanildi)
                break;
            FatNoIlerlet(db);
            seri.FATNO += 1;
        }
        // The number now in place was found free, so no use is reported.
        k = {};
    }
    // The series moves past a number only when a new document takes the series' current number; a
    // typed number or a re-saved document leaves the series where it is.
    if (!k.kullanildi && yeni && fatNo == seri.numara())
        FatNoIlerlet(db);
    return k;
}

QString FatNoKullanimMesaji(const FatNoKullanim& k)
{
    // Printed without decimals: 1500.0 gives "1500".
    const QString no = QString::number(k.satisNo, 'f', 0);
    return k.satis ? QStringLiteral("Aynı Fatura Nolu Satış Faturası Kaydı var !Satış No:") + no
                   : QStringLiteral("Aynı Fatura Nolu İşemri Faturası Kaydı var !Satış No:") + no;
}

} // namespace tornaly::invoicing
