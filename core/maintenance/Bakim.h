#pragma once
#include "maintenance/VeriOnarim.h"

namespace tornaly {

struct SessionContext;

// "Belge Referans Noları Güncelle": every counter table gets as next number
// 1 + the highest number in use; the series columns of the counter keep
// their highest value. One transaction; counters and documents of modules
// not installed are left out (and named in the result). Only the
// administrator may run it (IslemReddi otherwise).
TOnarimSonucu BelgeReferansNolariGuncelle(const SessionContext& ctx, const Db& db);

// The size line of the database's storage for the versions panel, and the
// text for "Veri Tabanı Log Dosyasını Temizle", which has no counterpart on
// these backends.
QString VeriTabaniBoyutu(const Db& db);
QString LogTemizlemeMetni(const Db& db);

} // namespace tornaly
