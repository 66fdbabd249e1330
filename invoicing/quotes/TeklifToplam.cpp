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

double TeklifToplam::KdvTutar(const Satir& s)
{
    return KdvOrani(s.kdv) / 100.0 * Tutar(s) * (100.0 - s.iskonto) / 100.0;
}

double TeklifToplam::IskluKdvliTutar(const Satir& s)
{
    return (100.0 - s.iskonto) / 100.0 * Tutar(s) + KdvTutar(s);
}

TeklifToplam::TeklifToplam(const QList<Satir>& satirlar, double yuzde) : YUZDE(yuzde), m_satirlar(satirlar)
{
    double kdvToplam = 0;
    for (const Satir& s : satirlar) {
        const double tutar = Tutar(s);
        (s.iscilik ? ISCILIK_TUT : PARCA_TUT) += tutar;
        kdvToplam += KdvTutar(s);
        INDIRIM += s.iskonto / 100.0 * tutar;
    }
    BRUT = PARCA_TUT + ISCILIK_TUT;
    GENEL_ISK_TUT = (BRUT - INDIRIM) * YUZDE / 100.0;
    TOPLAM_TUTAR = (BRUT - INDIRIM) * (100.0 - YUZDE) / 100.0;
    KDVTUT = (100.0 - YUZDE) * kdvToplam / 100.0;
    NETTUT = TOPLAM_TUTAR + KDVTUT;
}

QList<TeklifToplam::KdvDilimi> TeklifToplam::kdvDilimleri(int enCok) const
{
    QList<KdvDilimi> dilimler;
    const auto ekle = [&](bool iscilik) {
        for (const Satir& s : m_satirlar) {
            if (s.iscilik != iscilik)
                continue;
            const double oran = KdvOrani(s.kdv);
            if (oran <= 0)
                continue;
            auto it = std::find_if(dilimler.begin(), dilimler.end(), [&](const KdvDilimi& d) { return d.oran == oran; });
            if (it == dilimler.end()) {
                if (dilimler.size() >= enCok)
                    continue;
                dilimler.append({oran, 0, 0});
                it = dilimler.end() - 1;
            }
            const double net = Tutar(s) * (100.0 - s.iskonto) / 100.0 * (100.0 - YUZDE) / 100.0;
            it->matrah += net;
            it->kdv += net * oran / 100.0;
        }
    };
    ekle(false);
    ekle(true);
    return dilimler;
}

} // namespace tornaly::invoicing
