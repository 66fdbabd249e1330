#pragma once
#include "money/Money.h"

#include <QList>
#include <QMap>

namespace tornaly::invoicing {

// The amounts of a quote, worked out in one place: the editor, the list's
// price refresh, the quote form and the proforma all read them from here, so
// a quote never shows two different nets. The totals add up as a tax
// inspector adds them (FaturaSatirToplami): the lines' amounts to the kuruş,
// the general discount taken off each rate's base, each rate's VAT that rate
// of its discounted base to the kuruş.
class TeklifToplam {
public:
    // A parts line (quantity, unit price) or a labour line (time, unit price).
    struct Satir {
        double miktar = 0;
        double fiyat = 0;
        double kdv = 0;     // the rate stored on the line
        double iskonto = 0; // line discount %
        bool iscilik = false;
    };
    // One printed VAT line: a rate, its taxable base and its VAT, after the
    // line and the general discounts.
    struct KdvDilimi {
        double oran = 0;
        double matrah = 0;
        double kdv = 0;
    };

    // The whole-number rate the amounts use (half to even: 18.5 -> 18, 17.5 -> 18).
    static double KdvOrani(double kdv);
    // Quantity x unit price.
    static double Tutar(const Satir& s);
    static double KdvTutar(const Satir& s);
    // The line's amount after its discount, VAT included.
    static double IskluKdvliTutar(const Satir& s);

    TeklifToplam(const QList<Satir>& satirlar, double yuzde);

    double PARCA_TUT = 0;
    double ISCILIK_TUT = 0;
    double BRUT = 0;
    double INDIRIM = 0;       // the line discounts
    double YUZDE = 0;         // general discount %
    double GENEL_ISK_TUT = 0; // the general discount amount
    double TOPLAM_TUTAR = 0;  // net before VAT
    double KDVTUT = 0;        // VAT after the general discount
    double NETTUT = 0;

    // The VAT of every rate above 0, in the order the rates first appear
    // (parts before labour), at most `enCok` rates; rates beyond are left out.
    QList<KdvDilimi> kdvDilimleri(int enCok = 3) const;

private:
    QList<Satir> m_satirlar;
    QMap<double, FaturaSatirToplami::KdvDilimi> m_dilimler; // by rate, after the general discount
};

} // namespace tornaly::invoicing
