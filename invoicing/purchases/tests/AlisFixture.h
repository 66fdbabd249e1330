#pragma once
#include "invoicing/purchases/Alis.h"
#include "testsupport/TestSupport.h"

namespace tornaly::test {

// A supplier T001, a customer M001 and three parts (1 P-1, 2 P-2, 3 P-3);
// part 1 holds 10 pieces in warehouse 1 at a cost of 5.
class AlisTest : public DbTest {
protected:
    void registerSchema() override;
    void SetUp() override;

    struct Satir {
        double stokNo;
        double miktar;
        double fiyat;
        double isk = 0;
        double kdv = 0;
    };
    // A new document of a kind letter with part lines, supplier T001 and a number.
    invoicing::AlisBelge belge(const QString& tip, const QList<Satir>& satirlar, const QString& no = {},
                               const QDate& tarih = QDate(2026, 3, 10));
    void kaydet(invoicing::AlisBelge& b);
    bool sil(double alisNo);

    double maliyet(double stokNo);
    double sonFiyat(double stokNo);
    double miktar(double stokNo);
    double num(const QString& sql, const QVariantMap& b = {});
    void acilis(double stokNo, double miktar, double maliyet);
    // Back to the state SetUp leaves: no documents, part 1 with its opening stock.
    void sifirla();
};

} // namespace tornaly::test
