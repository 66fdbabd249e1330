#pragma once
#include "invoicing/common/SatirMaliyeti.h"

#include <QDateTime>
#include <QList>
#include <QString>

namespace tornaly::invoicing {

// One line of a counter sale (SATISAYR) as the form edits it.
struct SatisSatir {
    int SIRANO = 0;
    QString SAT_TIP = QStringLiteral("P"); // P part, I labour, A text
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI;
    double MIKTAR = 0, FIYAT = 0, KDV = 0;
    QString KDV_DAHIL = QStringLiteral("H"); // D: FIYAT includes VAT
    double ISK_ORAN = 0, ISK_TUT = 0, GER_TUT = 0;
    QString DEPO_KODU;
    double FYT_DOVIZ = 0;
    QString DOVIZ_KODU;
    double TL_KURDEGER = 0, FYT_USD = 0;
    QString PER_KOD;
    double IRS_NO = 0; // invoice line: the dispatch note it came from
    int IRS_SIRA = 0;
    double FAT_NO = 0; // dispatch-note line: the invoice that took it
    double SIP_NO = 0;
    int SIP_SIRANO = 0;
    QDateTime KAYIT_TRH;
    SatirMaliyeti MALIYET; // a part line's cost price when it was sold
};

bool SatisMetinSatiri(const SatisSatir& s);
// Unit prices without and with VAT, the line amount and its own discount.
double KDVsizBrFyt(const SatisSatir& s);
double KDVliBrFyt(const SatisSatir& s);
double SatisSatirTutari(const SatisSatir& s);
double KALEM_ISK(const SatisSatir& s);

// Posting a line: kinds and flags made regular, a foreign price turned into
// lira at the line's rate (`kur` fetches one when the line has none), then
// ISK_TUT and GER_TUT with the header percentage applied after the line's.
template <typename KurFn>
void SatisSatirHazirla(SatisSatir& s, double yuzde, const QString& yerelPara, KurFn kur);
void SatisSatirTutarlari(SatisSatir& s, double yuzde);

struct SatisToplamGirdisi {
    double YUZDE = 0;
    QString KDVTEV = QStringLiteral("0");
    QString FatYuvarTip;
    QString DOVIZ_KODU;
    QString YerelPara = QStringLiteral("TL");
    double TL_KURDEGER = 1;
};

struct SatisToplamlar {
    double BRUTTUT = 0, INR_YUZD = 0, TOP_ISK = 0, KDVTUT = 0, KDVTEV_TUT = 0, NETTUT = 0, NETTUT_DVZ = 0;
    double kalemIskonto = 0; // the line discounts to the kuruş, printed as "Kalem İsk."
    double ARA_TOPLAM() const { return BRUTTUT - INR_YUZD; }
    double TEVSIZ_TUTAR() const { return NETTUT + KDVTEV_TUT; }
};

// The header totals over posted lines (text lines count nowhere), as a tax
// inspector adds them up (FaturaSatirToplami): the gross and the base are
// the sums of the lines' amounts as shown, to the kuruş; the VAT of each rate
// is that rate of its base (up with the rounding letter Y, down with A, half
// up otherwise), the withholding its ratio of the VAT, the discount the gross
// less the base and the net the base and VAT less the withholding.
SatisToplamlar SatisToplamHesapla(const QList<SatisSatir>& satirlar, const SatisToplamGirdisi& g);

// VAT bases per rate, each the sum of its lines' amounts as shown, ordered by
// rate (the printout's VAT table).
struct SatisKdvMatrahi {
    double KDV = 0, matrah = 0;
    double kdvTutari() const { return matrah * KDV / 100.0; }
};
QList<SatisKdvMatrahi> SatisKdvMatrahlari(const QList<SatisSatir>& satirlar);

// "Yuvarla": the header percentage that brings `netTutar` to `hedef`, with
// the totals run at YUZDE 0 first. Refused (false) for a target not above 0
// and for a zero total, which would divide by zero.
bool SatisYuvarlaYuzde(double hedef, double sifirYuzdeNet, double* yuzde);

// ---- template body ----
template <typename KurFn>
void SatisSatirHazirla(SatisSatir& s, double yuzde, const QString& yerelPara, KurFn kur)
{
    if (s.KDV_DAHIL != QLatin1String("D"))
        s.KDV_DAHIL = QStringLiteral("H");
    if (s.SAT_TIP.isEmpty())
        s.SAT_TIP = QStringLiteral("P");
    if (SatisMetinSatiri(s)) {
        s.STOK_KODU.clear();
        s.MIKTAR = 0;
        s.FIYAT = 0;
        s.KDV = 0;
    }
    if (!s.DOVIZ_KODU.isEmpty() && s.DOVIZ_KODU != yerelPara) {
        if (s.TL_KURDEGER == 0 || s.TL_KURDEGER == 1)
            s.TL_KURDEGER = kur(s.DOVIZ_KODU);
        s.FIYAT = s.TL_KURDEGER * s.FYT_DOVIZ;
    } else {
        s.TL_KURDEGER = 0;
        s.FYT_DOVIZ = 0;
        s.DOVIZ_KODU.clear();
    }
    SatisSatirTutarlari(s, yuzde);
}

} // namespace tornaly::invoicing
