#pragma once
#include "stock/StockDemo.h"
#include "stock/StockSchema.h"
#include "testsupport/TestSupport.h"

namespace tornaly::test {

// A database holding the stock demo: parts, warehouses, slips and their
// movements, entered by a user who may change stock cards.
class StokDemoTest : public DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        Transaction tx(db);
        stock::StokDemoVerisi(db);
        tx.commit();
        ctx.AktifKullanici.stok = QStringLiteral("Y");
    }
};

} // namespace tornaly::test
