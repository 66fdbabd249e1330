#pragma once
#include "db/Database.h"
#include "maintenance/VeriOnarim.h"

#include <functional>

namespace tornaly::workshop {

// The outcome of the chassis-number checks or change: `hata` is set (and
// nothing changed) when refused, with the field the cursor goes to.
struct SaseDegisimi {
    QString hata;
    enum class Odak { Yok, Eski, Yeni } odak = Odak::Yok;
    TOnarimSonucu sonuc;
};

// The vehicle under the old number (SASE_NO, MOTOR_NO, ARC_MODEL_KODU,
// PLAKA, CARI_KOD); empty when none.
QVariantMap SaseAracOku(const Db& db, const QString& sase);
// The checks of "Değiştir" before the question: both numbers given and
// different, the new one 17 characters of 0-9 and A-Z, the old one a vehicle,
// the new one used in none of the chassis columns.
SaseDegisimi SaseDegisimKontrol(const Db& db, const QString& eski, const QString& yeni);
// The change: every declared chassis column and the SASEESKI row in one
// transaction, with the tables held against other writers while it runs.
// `adim` runs after each column is moved, inside the transaction (tests fail it there).
SaseDegisimi SaseDegistirIslemi(const Db& db, const QString& eski, const QString& yeni,
                                const std::function<void(const QString& adim)>& adim = {});

} // namespace tornaly::workshop
