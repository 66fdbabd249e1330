#include "invoicing/quotes/TeklifToplam.h"

#include <algorithm>
#include <cmath>

namespace tornaly::invoicing {

double TeklifToplam::KdvOrani(double kdv)
{
    // The rate is a whole number for the amounts; a half goes to the even neighbour.
    const double alt = std::floor(kdv);
    const double fark = kdv - alt;
    if (std::fabs(fark - 0.5) < 1e-9)
        return std::fmod(alt, 2.0) == 0 ? alt : alt + 1;
    return std::round(kdv);
}

double TeklifToplam::Tutar(const Satir& s) { return s.miktar * s.fiyat; }

namespace {

// A line's amount after its own discount.
double iskluTutar(const TeklifToplam::Satir& s) { return (100.0 - s.iskonto) / 100.0 * TeklifToplam::Tutar(s); }

} // namespace

double TeklifToplam::KdvTutar(const Satir& s)
{
    return KdvOrani(s.kdv) / 100.0 * Tutar(s) * (100.0 - s.iskonto) / 100.0;
}

double TeklifToplam::IskluKdvliTutar(const Satir& s)
{
    return iskluTutar(s) + KdvTutar(s);
}

TeklifToplam::TeklifToplam(const QList<Satir>& satirlar, double yuzde) : YUZDE(yuzde), m_satirlar(satirlar)
{
    // As a tax inspector adds them up: the lines' amounts to the kuruş, the
    // general discount taken off each rate's base, the VAT of each rate that
    // rate of its discounted base.
    FaturaSatirToplami parca, iscilik, hepsi;
    for (const Satir& s : satirlar) {
        (s.iscilik ? iscilik : parca).ekle(Tutar(s), iskluTutar(s), 0);
        hepsi.ekle(Tutar(s), iskluTutar(s), KdvOrani(s.kdv));
    }
    FaturaSatirToplami genel;
    for (const FaturaSatirToplami::KdvDilimi& d : hepsi.dilimler())
        genel.ekle(0, d.matrah * (100.0 - YUZDE) / 100.0, d.oran);
    for (const FaturaSatirToplami::KdvDilimi& d : genel.dilimler())
        m_dilimler.insert(d.oran, d);
    PARCA_TUT = parca.brut();
    ISCILIK_TUT = iscilik.brut();
    BRUT = hepsi.brut();
    INDIRIM = hepsi.iskonto();
    TOPLAM_TUTAR = genel.matrah();
    GENEL_ISK_TUT = RoundHalfUp2(hepsi.matrah() - TOPLAM_TUTAR);
    KDVTUT = genel.kdv();
    NETTUT = RoundHalfUp2(TOPLAM_TUTAR + KDVTUT);
}

QList<TeklifToplam::KdvDilimi> TeklifToplam::kdvDilimleri(int enCok) const
{
    // The rates in the order they first appear, parts before labour.
    QList<double> oranlar;
    for (const bool iscilik : {false, true})
        for (const Satir& s : m_satirlar) {
            const double oran = KdvOrani(s.kdv);
            if (s.iscilik == iscilik && oran > 0 && !oranlar.contains(oran) && oranlar.size() < enCok)
                oranlar << oran;
        }
    QList<KdvDilimi> dilimler;
    for (double oran : oranlar) {
        const FaturaSatirToplami::KdvDilimi& d = m_dilimler[oran];
        dilimler.append({oran, d.matrah, d.kdv});
    }
    return dilimler;
}

} // namespace tornaly::invoicing
