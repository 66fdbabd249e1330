#pragma once
#include "db/Database.h"

#include <QString>
#include <functional>
#include <optional>

namespace tornaly::invoicing {

// The printed invoice series of NEWSATIS: the letters followed by the
// number padded with "0" to six digits ("A" and 1234 give "A001234").
QString FatNoBicim(const QString& sabitHarf, double fatNo);

struct FatNoSeri {
    QString SABITHARF;
    double FATNO = 0;
    QDateTime simdi; // the server's clock as the series was read
    QString numara() const { return FatNoBicim(SABITHARF, FATNO); }
};

// The series as it stands, read without a lock (for a proposal only).
FatNoSeri FatNoOku(const Db& db);
// The series under the counter row's lock, inside the caller's transaction.
FatNoSeri FatNoKilitle(const Db& db);
// Moves the series one on (inside the caller's transaction, after FatNoKilitle).
void FatNoIlerlet(const Db& db);

// The internal document number shared by sales, work-order invoices and
// stock slips (NEWSATIS.YENINO), taken before the document is written.
double SatisNoAl(const Db& db);

// Whether a printed number is used by another work-order invoice or a sale;
// fills the other document's SATIS_NO and which kind it is.
struct FatNoKullanim {
    bool kullanildi = false;
    bool satis = false; // a sale (SATIS), else a work-order invoice
    double satisNo = 0;
};
FatNoKullanim FatNoKullanimi(const Db& db, const QString& fatNo, double haricSatisNo);
QString FatNoKullanimMesaji(const FatNoKullanim& k);

// FatNoKilitle and FatNoKullanimi of `fatNo` in one round trip: the lock goes
// first, then one statement reads the series and the number's use, so the
// use is read under the lock as FatNoKullanimi would read it there.
// `kilitAltinda`, when given, sends right after the lock what else the save
// reads under it (Query::execAhead), to share the same round trip.
FatNoSeri FatNoKilitleVeDene(const Db& db, const QString& fatNo, double haricSatisNo, FatNoKullanim& kullanim,
                             const std::function<void()>& kilitAltinda = {});

// The printed number of a document being saved, settled under the series
// lock (after FatNoKilitle, inside the save's transaction): a number left as
// the series proposed it that another workstation took meanwhile becomes the
// series' next free number; the series moves on only when a new document
// uses its own number. Returns the use of a number that stays taken (the
// caller refuses the save with its own wording).
// `bilinen` is the use of `fatNo` when it was read under the lock already.
FatNoKullanim FatNoYerlestir(const Db& db, FatNoSeri seri, QString& fatNo, double satisNo, bool yeni,
                             bool oneriyleAyni, const std::optional<FatNoKullanim>& bilinen = std::nullopt);

} // namespace tornaly::invoicing
