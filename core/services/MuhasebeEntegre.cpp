/*
 * Keeps the accounting library's hooks, each in its own program hook slot, and forwards every call
 * to the installed hook or a fixed fallback: no posting, the never switch, no read-ahead, an
 * unshared voucher, a refused in-transaction rebuild, an empty account code. SetMuhasebeEntegre
 * installs the transfer and the switch reader; a call with an empty switch reader also empties the
 * sender, read-ahead, sharing check and in-transaction posting.
 */
#include "services/MuhasebeEntegre.h"
#include "services/HesapSecici.h"
#include "services/BelgeKilidi.h"

#include "guard/IslemReddi.h"
#include "services/ProgramHooks.h"

namespace tornaly {

namespace {
MuhasebeEntegreFn& transferFn()
{
    static MuhasebeEntegreFn& fn = NewProgramHook<MuhasebeEntegreFn>();
    return fn;
}
MuhasebeAnahtariFn& anahtarFn()
{
    static MuhasebeAnahtariFn& fn = NewProgramHook<MuhasebeAnahtariFn>();
    return fn;
}
MuhasebeAnahtariGondericiFn& gondericiFn()
{
    static MuhasebeAnahtariGondericiFn& fn = NewProgramHook<MuhasebeAnahtariGondericiFn>();
    return fn;
}
MuhasebeOnOkuyucuFn& onOkuyucuFn()
{
    static MuhasebeOnOkuyucuFn& fn = NewProgramHook<MuhasebeOnOkuyucuFn>();
    return fn;
}
MuhasebeFisiPaylasimiFn& paylasimFn()
{
    static MuhasebeFisiPaylasimiFn& fn = NewProgramHook<MuhasebeFisiPaylasimiFn>();
    return fn;
}
MuhasebeIslemIcindeFn& islemIcindeFn()
{
    static MuhasebeIslemIcindeFn& fn = NewProgramHook<MuhasebeIslemIcindeFn>();
    return fn;
}
HesapSeciciFn& seciciFn()
{
    static HesapSeciciFn& fn = NewProgramHook<HesapSeciciFn>();
    return fn;
}
} // namespace

void SetMuhasebeEntegre(MuhasebeEntegreFn transfer, MuhasebeAnahtariFn anahtar)
{
    transferFn() = std::move(transfer);
    anahtarFn() = std::move(anahtar);
    // An empty switch reader also empties the four hooks that depend on it; a non-empty one leaves
    // them as they were.
    if (!anahtarFn()) { // the library that read the switches is gone
        gondericiFn() = {};
        onOkuyucuFn() = {};
        paylasimFn() = {};
        islemIcindeFn() = {};
    }
}

void MuhasebeEntegre(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek)
{
    if (transferFn())
        transferFn()(ctx, db, istek);
}

MuhasebeAktarimi MuhasebeAktarimSecimi(const Db& db, QChar belgeTuru, QChar kagitTipi)
{
    // With no switch reader this is Aktarma, so no document is posted or asked about.
    return anahtarFn() ? anahtarFn()(db, belgeTuru, kagitTipi) : MuhasebeAktarimi::Aktarma;
}

void SetMuhasebeAnahtariGonderici(MuhasebeAnahtariGondericiFn fn) { gondericiFn() = std::move(fn); }

std::function<MuhasebeAktarimi()> MuhasebeAktarimSecimiGonder(const Db& db, QChar belgeTuru, QChar kagitTipi)
{
    if (gondericiFn())
        return gondericiFn()(db, belgeTuru, kagitTipi);
    // Without a sender, the returned function reads the switch only when called, through
    // MuhasebeAktarimSecimi with the captured handle and kinds, so that read costs its own round
    // trip.
    return [db, belgeTuru, kagitTipi] { return MuhasebeAktarimSecimi(db, belgeTuru, kagitTipi); };
}

void SetMuhasebeOnOkuyucu(MuhasebeOnOkuyucuFn fn) { onOkuyucuFn() = std::move(fn); }

std::shared_ptr<MuhasebeOnOkumasi> MuhasebeOnOku(const SessionContext& ctx, const Db& db,
                                                 const MuhasebeEntegreIstegi& istek)
{
    return onOkuyucuFn() ? onOkuyucuFn()(ctx, db, istek) : nullptr;
}

void SetMuhasebeIslemIcinde(MuhasebeFisiPaylasimiFn paylasim, MuhasebeIslemIcindeFn yaz)
{
    paylasimFn() = std::move(paylasim);
    islemIcindeFn() = std::move(yaz);
}

bool MuhasebeFisiPaylasilmis(const Db& db, QChar belgeTuru, double belgeNo, double fisNo)
{
    // Without the check installed this is false, so every voucher counts as the document's own.
    return paylasimFn() && paylasimFn()(db, belgeTuru, belgeNo, fisNo);
}

void MuhasebeEntegreIslemIcinde(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek)
{
    // Throwing rather than returning lets the caller roll back its open transaction; the refusal
    // carries the unchangeable-voucher message as a warning.
    if (!islemIcindeFn())
        throw IslemReddi(MuhasebeFisiDegismezMesaji(), MsgIcon::Warning);
    islemIcindeFn()(ctx, db, istek);
}

void SetHesapSecici(HesapSeciciFn secici) { seciciFn() = std::move(secici); }

bool HesapSeciciVar() { return bool(seciciFn()); }

QString HesapSecimi(SessionContext& ctx, QWidget* owner)
{
    return seciciFn() ? seciciFn()(ctx, owner) : QString();
}

} // namespace tornaly
