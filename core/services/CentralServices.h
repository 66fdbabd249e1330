#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QDateTime>

namespace tornaly {

// The company database server's date and time, and its date alone.
QDateTime SunucuTarihSaat(const Db& db);
QDate SunucuTarih(const Db& db);

// Opens the central connection (dbMerkez) from the profile the start-up set
// up, unless it is open already; true when it is open afterwards. A failure
// is logged, never shown: callers give their own message.
bool MerkezBaglan(const SessionContext& ctx);
// The open central connection, connecting when it is closed; an invalid
// handle when it cannot be had.
Db MerkezBaglantisi(const SessionContext& ctx);
// True when the central connection is open; otherwise asks whether to connect.
bool MerkezBaglantiSor(const SessionContext& ctx, const Db& central);

// Where the company offers the notes (`CariMsgVar` "1"), offers the note of
// an account that has one; on Yes shows it and opens the account's movements
// window (`CariHareketGoster`, which the accounts area registers).
void CariMesajKontrol(SessionContext& ctx, const Db& db, const QString& CARI_KOD, const QString& name);

} // namespace tornaly
