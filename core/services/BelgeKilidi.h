#pragma once
#include "db/KayitSurumu.h"

#include <QChar>
#include <QDate>

namespace tornaly {

struct SessionContext;

// "Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir. ..." (three lines): a
// document inside a voucher shared with other documents (a day's bulk run).
QString TopluMuhasebeMesaji();
// A document whose own voucher its save may not rebuild.
QString MuhasebeFisiDegismezMesaji();

// What a posted document's save does with a voucher of its own.
enum class KendiFisi {
    Reddet,     // refuse the save: the voucher is deleted first in accounting
    YenidenYaz, // rebuild the voucher in the save's own transaction
};

// A save of a document that may be posted to accounting.
struct BelgeKilidiIstegi {
    KayitYeri yer;
    qint64 okunanSurum = YeniKayitSurumu; // KAYIT_SURUM as the window read it
    QChar belgeTuru;                     // the posting kind ('B', 'P', ...); empty when it never posts
    double belgeNo = 0;                  // the document's own number (the voucher's reference)
    QString fisKolonu = QStringLiteral("FIS_NO");
    KendiFisi kendiFisi = KendiFisi::Reddet;
    QString kendiFisiMesaji = MuhasebeFisiDegismezMesaji();
    QString topluMesaji = TopluMuhasebeMesaji();
    QStringList kolonlar; // further marks other operations own, read under the lock
    // A stored document dated on or before the accounting lock date keeps as
    // it is, whatever date the window now holds: the column of its date, read
    // under the lock, and the lock date (empty: no lock).
    QString tarihKolonu;
    QDate kilitTarihi;
};

// The document under its save's lock.
struct BelgeKilidi : KilitliKayit {
    QVariant fisNo;                   // the voucher mark as stored now (null when not posted)
    bool yenidenMuhasebelesir = false; // its own voucher is rebuilt by BelgeyiYenidenMuhasebele
    QChar belgeTuru;
    double belgeNo = 0;
};

// The gate of every document save, inside its transaction and before
// anything is written: the version check of KayitKilitle, the stored date
// against the lock date (when asked), then the voucher mark as stored now. A document in a voucher shared with others is refused
// with `topluMesaji`; one with a voucher of its own is refused with
// `kendiFisiMesaji` unless the request lets the save rebuild it.
BelgeKilidi BelgeKilitle(const Db& db, const BelgeKilidiIstegi& istek);

// After the document's rows are written, before the commit: rebuilds the
// document's own voucher from what is stored now, in the same transaction.
// Nothing for a document that was not posted. A posting refused (a missing
// account code, a closed period) throws IslemReddi and the save rolls back.
// `iade` as the posting takes it (the bank voucher's merge flag).
void BelgeyiYenidenMuhasebele(const SessionContext& ctx, const Db& db, const BelgeKilidi& kilit, bool iade = false);

// Whether a voucher mark names a posted document (a number above 0).
bool MuhasebelesmisMi(const QVariant& fisNo);

} // namespace tornaly
