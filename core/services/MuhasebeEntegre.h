#pragma once
#include <QChar>
#include <QVariant>
#include <functional>
#include <memory>

namespace tornaly {

class Db;
struct SessionContext;

// What the accounting transfer read of a document inside the document's own
// transaction (MuhasebeOnOku), for its posting after the commit.
class MuhasebeOnOkumasi {
public:
    virtual ~MuhasebeOnOkumasi() = default;
};

// One document handed to the accounting transfer. Named fields, so that the
// voucher number already made and the document's own number cannot be
// swapped at a call.
struct MuhasebeEntegreIstegi {
    QChar belgeTuru;       // C account voucher, B bank, P cash transfer, X offset slip, E cheque slip, ...
    bool iade = false;     // a return document
    QVariant mevcutFisNo;  // the document's FIS_NO as it stands; null or 0 when not posted yet
    double kaynakNo = 0;   // the document's own number (CARI_NO, HRKNO, ...)
    // When given: the voucher number the transfer left on the document (0 for
    // none), set only when the transfer wrote the document's mark.
    double* yazilanFisNo = nullptr;
    // When given: the document as its own transaction stored it, read ahead
    // with that transaction's commit (MuhasebeOnOku). The posting builds
    // the voucher from it when the document is still as read, else reads
    // the document again as without it.
    std::shared_ptr<MuhasebeOnOkumasi> onOkuma = nullptr;
};

// What a document's transfer switch says: post without asking, ask first, or never.
enum class MuhasebeAktarimi { Aktar, Sor, Aktarma };

// The accounting library installs the transfer and the reading of the
// switches; until it does, nothing is posted and every switch says never.
using MuhasebeEntegreFn = std::function<void(const SessionContext&, const Db&, const MuhasebeEntegreIstegi&)>;
// `kagitTipi` tells cheque slips ('Ç') from note slips ('E') for kind E, which
// keep a switch each; other kinds leave it empty.
using MuhasebeAnahtariFn = std::function<MuhasebeAktarimi(const Db&, QChar belgeTuru, QChar kagitTipi)>;
void SetMuhasebeEntegre(MuhasebeEntegreFn transfer, MuhasebeAnahtariFn anahtar);

// Posts one document to accounting; runs only after the document's own
// transaction has committed.
void MuhasebeEntegre(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek);
// The transfer switch of a document kind.
MuhasebeAktarimi MuhasebeAktarimSecimi(const Db& db, QChar belgeTuru, QChar kagitTipi = QChar());
// The same read sent ahead inside the caller's transaction (Query::execAhead),
// so that it costs no round trip of its own: the function returned gives the
// switch as it stood in the transaction, read when first called (after the
// commit). Until the accounting library installs the read, the switch is
// read when first called, as MuhasebeAktarimSecimi reads it.
using MuhasebeAnahtariGondericiFn = std::function<std::function<MuhasebeAktarimi()>(const Db&, QChar, QChar)>;
void SetMuhasebeAnahtariGonderici(MuhasebeAnahtariGondericiFn fn);
std::function<MuhasebeAktarimi()> MuhasebeAktarimSecimiGonder(const Db& db, QChar belgeTuru, QChar kagitTipi = QChar());

// The reads a document's posting makes, sent ahead inside the document's
// own write transaction, before its commit (Query::execAhead): they cost no
// round trip of their own, and the posting after the commit needs none to
// read the document. Null where the kind or the engine gains nothing from it
// (then the posting reads the document as always), and until the accounting
// library installs the reads.
using MuhasebeOnOkuyucuFn =
    std::function<std::shared_ptr<MuhasebeOnOkumasi>(const SessionContext&, const Db&, const MuhasebeEntegreIstegi&)>;
void SetMuhasebeOnOkuyucu(MuhasebeOnOkuyucuFn fn);
std::shared_ptr<MuhasebeOnOkumasi> MuhasebeOnOku(const SessionContext& ctx, const Db& db,
                                                 const MuhasebeEntegreIstegi& istek);

// A posted document's voucher as its save sees it, under the document's
// lock: whether the voucher holds other documents too (a day's bulk run's
// class voucher, or a voucher made for another document) rather than being
// the document's own. Until the accounting library installs the check, a
// voucher counts as the document's own.
using MuhasebeFisiPaylasimiFn = std::function<bool(const Db&, QChar belgeTuru, double belgeNo, double fisNo)>;
// The posting of one document inside the caller's open transaction (a save
// that rebuilds its own voucher): nothing is shown and nothing asked; a
// refusal throws IslemReddi with its message and the caller rolls back.
// Until the accounting library installs it, the rebuild is refused.
using MuhasebeIslemIcindeFn = std::function<void(const SessionContext&, const Db&, const MuhasebeEntegreIstegi&)>;
void SetMuhasebeIslemIcinde(MuhasebeFisiPaylasimiFn paylasim, MuhasebeIslemIcindeFn yaz);
bool MuhasebeFisiPaylasilmis(const Db& db, QChar belgeTuru, double belgeNo, double fisNo);
void MuhasebeEntegreIslemIcinde(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek);

} // namespace tornaly
