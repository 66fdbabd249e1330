#pragma once
#include "../../workorder/tests/InvoiceFixture.h"
#include "invoicing/orders/VerSip.h"

namespace tornaly::test {

// The invoice fixture with priced cards FILTRE (package of 4), BALATA and an
// accessory PASPAS, stock outside the service warehouse, a dollar rate of 30
// and a supplier D001.
class OrderTest : public InvoiceTest {
protected:
    void SetUp() override;

    invoicing::SipStok kart(const QString& kod);
    // A new order of type `tur` dated on `gun`.
    invoicing::VerSip yeni(const QString& tur = QStringLiteral("S"));
    // A saved order with one line per part code.
    invoicing::VerSip kayitli(const QStringList& kodlar, const QString& tur = QStringLiteral("S"));
    void stokMiktari(const QString& kod, const QString& depo, double miktar);

    QDate gun = QDate(2025, 3, 1);
};

} // namespace tornaly::test
