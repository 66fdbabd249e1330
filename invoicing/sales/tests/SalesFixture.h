#pragma once
#include "../../workorder/tests/InvoiceFixture.h"
#include "invoicing/sales/Satis.h"

namespace tornaly::test {

// The invoice fixture with a counter clerk's rights, two parts in the main
// warehouse (FILTRE 10 pieces, BUJI 3) and a sales call period.
class SalesTest : public InvoiceTest {
protected:
    void registerSchema() override;
    void SetUp() override;

    // Stock into a warehouse through a purchase row of the ledger.
    void stockIn(double stokNo, const QString& depo, double miktar);
    // A new document of a kind for M001 dated on the invoice day.
    invoicing::Satis newSale(const QString& tip, const QString& cari = QStringLiteral("M001"));
    // A part line (by stock number) or a labour line.
    void addLine(invoicing::Satis& s, double stokNo, double miktar, double fiyat, double kdv = 20,
                 const QString& depo = QStringLiteral("1"));
    invoicing::SatisKayitSonucu save(invoicing::Satis& s, const invoicing::SatisKayitSecenekleri& sec = {});
    // A stored sale of a kind for M001: one FILTRE piece at a price.
    invoicing::Satis savedSale(const QString& tip, double fiyat);

    double filtre = 0, buji = 0; // STOK_NO of the two parts
    double stockAt(double stokNo, const QString& depo);
};

} // namespace tornaly::test
