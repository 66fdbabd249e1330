#pragma once
// The claims' tests' starting point: a customer and a work order with one
// warranty part line.
#include "db/Database.h"
#include <QDateTime>
#include <QString>

namespace tornaly::test {

// One more work order of the same customer and vehicle, with one warranty
// part line.
inline void GarantiliIsEmriEkle(const Db& db, const QString& no)
{
    db.exec(QStringLiteral("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, "
                           "TESLIM_TRH, ARAC_GIRIS_TRH, TAHMINI_TES_TRH) VALUES (:N, 2026, 'C1', "
                           "'WVWZZZ1JZXW000001', 'M123', '34ABC01', 45000, :T, :G, :B)"),
            {{QStringLiteral("N"), no},
             {QStringLiteral("G"), QDateTime(QDate(2026, 3, 1), QTime(9, 0))},
             {QStringLiteral("T"), QDateTime(QDate(2025, 1, 10), QTime())},
             {QStringLiteral("B"), QDateTime(QDate(2026, 3, 2), QTime())}});
    db.exec(QStringLiteral("INSERT INTO ISEAYRIN (ISEMRI_NO, FYILI, SIRANO, STOK_KOD_NO, STOK_MIKTAR, STOK_FIYATI, "
                           "GARANTI_TIPI) VALUES (:N, 2026, 1, 'P1', 1, 100, 'G')"),
            {{QStringLiteral("N"), no}});
}

inline void GarantiliIsEmriYaz(const Db& db)
{
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, AKTARILDI) VALUES ('C1', 1)"));
    GarantiliIsEmriEkle(db, QStringLiteral("IE1"));
}

} // namespace tornaly::test
