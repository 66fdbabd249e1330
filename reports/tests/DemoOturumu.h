#pragma once
// The session the start-up opens for the demo company's user, for the tests
// that work the seeded demo as a user would.
#include "context/SessionContext.h"
#include "db/Database.h"
#include "dm/DATA1.h"
#include "login/Kullanici.h"
#include "startup/EmbeddedDemo.h"

#include <QDate>

namespace tornaly {

// The working year of `gun`, the demo user signed in, and the company's and
// accounting parameters read; false when the user could not sign in.
inline bool DemoOturumuAc(SessionContext& ctx, const Db& db, QDate gun)
{
    ctx.CalismaYiliNo = gun.year();
    ctx.CalismaYili = QString::number(gun.year());
    ctx.DonemBasTarih = QDate(gun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(gun.year(), 12, 31);
    ctx.FirmaAdi = kDemoFirma;
    if (!Kullanici(db, kDemoKullanici, kDemoSifre, ctx.AktifKullanici).ok)
        return false;
    TDM1 dm(ctx, {}, {});
    dm.getfirmaparams();
    dm.getMuhasebeParam();
    dm.getParams();
    return true;
}

// The demo company made on `db` as a first run makes it, for the year of
// `gun`, and its user signed in; false when the user could not sign in.
inline bool DemoSirketiAc(SessionContext& ctx, const Db& db, QDate gun)
{
    SeedDemoCompany(db, QString::number(gun.year()));
    return DemoOturumuAc(ctx, db, gun);
}

} // namespace tornaly
