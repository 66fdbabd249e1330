#pragma once
#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tornaly::invoicing {

// One line of a purchase document (ALISAYR), kept in memory until the save.
struct AlisSatir {
    int SIRANO = 0;
    QString SAT_TIP = QStringLiteral("P"); // P part, I labour or service, A description
    double STOK_NO = 0;                    // 0: no stock card
    QString STOK_KODU, STOK_ADI;
    double MIKTAR = 0, KDV = 0;
    QString KDV_DAHIL = QStringLiteral("H");
    double FIYAT_TL = 0, FIYAT_DOVIZ = 0;
    QString DOVIZ_KODU;
    double TL_KURDEGER = 0, FIYAT_USD = 0;
    double ISK_ORAN = 0, ISK_TUT = 0, MASRAF_TL = 0, GER_TUT = 0;
    QString DEPO_KODU;
    double SIP_NO = 0;
    int SIP_SIRA = 0;
    double IRS_NO = 0; // in an invoice: the waybill the line came from
    int IRS_SIRA = 0;
    double FAT_NO = 0; // in a waybill: the invoice that took the line
    QDateTime KAYIT_TRH;
    QString SERINO;
    // What the line added to its part's cost when it was saved (stored lines).
    std::optional<double> MALIYET_TUT;
};

// The calculated values of a line, never stored.
struct AlisSatirDegerleri {
    double KDVliBrFyt = 0, KDVsizBrFyt = 0, TUTAR = 0, KALEM_ISK = 0, ISK_FIYAT = 0, ISKLU_TUTAR = 0;
};
// `yuzde` is the header discount percent.
AlisSatirDegerleri AlisSatirHesapla(const AlisSatir& s, double yuzde);

// The header values the totals read and write.
struct AlisBaslikToplam {
    double YUZDE = 0, MASRAFTUT_TL = 0, TL_KURDEGER = 0;
    QString KDVTEV, DOVIZ_KODU;
    double BRUTTUT = 0, INR_YUZD = 0, KDVTUT = 0, KDVTEV_TUT = 0, NETTUT = 0;
    std::optional<double> NETTUT_DVZ; // kept as it is when the document is in local money
    int kalemSayisi = 0;
    double miktarToplam = 0;
    // "Net Tutar"
    double ARA_TOPLAM() const { return BRUTTUT - INR_YUZD + MASRAFTUT_TL; }
};

// The rate of a foreign line currency on the invoice date (0 when none).
using AlisKurBul = std::function<double(const QString& doviz)>;

// A line as it is stored after a post: kinds and description lines tidied,
// the foreign price converted (a rate of 0 or 1 replaced by the day's rate),
// the discount and the real amount computed.
void AlisSatirPost(AlisSatir& s, double yuzde, const QString& yerelPara, const AlisKurBul& kurBul);

// Every line re-posted in order, as the save does before its totals.
void KalemleriYenidenHesapla(QList<AlisSatir>& satirlar, double yuzde, const QString& yerelPara, const AlisKurBul& kurBul);

// The totals pass: every line re-posted, then the header totals. With
// `yaz` false only the item count and the quantity total change.
void AlisToplamHesapla(QList<AlisSatir>& satirlar, AlisBaslikToplam& b, const QString& yerelPara,
                       const AlisKurBul& kurBul, bool yaz = true);

// "Yuvarla": the header discount percent that brings the grand total to
// `hedef`; refuses (IslemReddi) on a document whose totals are 0.
double AlisYuvarlaYuzde(const AlisBaslikToplam& b, double hedef);
// "Dağıt": each line's share of the document expenses; refuses on a
// document without lines or whose discounted total is 0.
void AlisMasrafDagit(QList<AlisSatir>& satirlar, const AlisBaslikToplam& b);

} // namespace tornaly::invoicing
