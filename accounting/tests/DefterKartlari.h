#pragma once
// The session and the cash and bank cards the books-check tests share.
#include "accounts/bank/Banka.h"
#include "accounts/cash/Kasa.h"
#include "context/SessionContext.h"
#include "db/Database.h"

namespace tornaly::test {

// The year 2026 as working period, an administrator (personnel P01) working on `db`.
inline void DefterBaglami(SessionContext& ctx, const Db& db)
{
    ctx.CalismaYili = QStringLiteral("2026");
    ctx.CalismaYiliNo = 2026;
    ctx.DonemBasTarih = QDate(2026, 1, 1);
    ctx.DonemBitTarih = QDate(2026, 12, 31);
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    ctx.AktifKullanici.per_kod = QStringLiteral("P01");
    ctx.Database1 = db;
}

// The cash boxes MERKEZ (100.01) and SUBE (100.02), the bank ZB and its
// account 100 in the local currency (102.01), saved by their card services.
inline void KasalarVeBanka(const SessionContext& ctx, const Db& db)
{
    accounts::KasaKaydet(db, {QStringLiteral("MERKEZ"), QStringLiteral("Merkez Kasa"), {}, {}, {}, QStringLiteral("100.01")},
                         true);
    accounts::KasaKaydet(db, {QStringLiteral("SUBE"), QStringLiteral("Şube Kasası"), {}, {}, {}, QStringLiteral("100.02")},
                         true);
    accounts::BankaKaydet(db, {QStringLiteral("ZB"), QStringLiteral("Ziraat Bankası"), QStringLiteral("Merkez")}, true);
    accounts::BankaHesabi h;
    h.BANKA_KOD = QStringLiteral("ZB");
    h.HESAP_NO = QStringLiteral("100");
    h.HESAR_TURU = QStringLiteral("1");
    h.DOVIZ_KODU = QStringLiteral("TL");
    h.MUH_CHES = QStringLiteral("102.01");
    accounts::BankaHesabiKaydet(ctx, db, h, true);
}

} // namespace tornaly::test
