#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "services/TeklifSecici.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

namespace tornaly::aftersales {

// ---------------------------------------------------------------------------
// The estimate's rows

struct ExpertParca {
    int SIRANO = 0;
    QString PARCA_NO, YP_AD;
    double ADET = 1, BRFIYAT = 0, KDV = 0, ISK_ORAN = 0, TOPLAM = 0;
    double FYT_DOVIZ = 0, TL_KURDEGER = 0;
    QString DOVIZ_KODU;
    int TEMIN = 0;
};

struct ExpertIscilik {
    QString ISCILIK_KOD, ISCILIK_AD;
    double SURE = 0, BRFIYAT = 0, KDV = 0, ISK_ORAN = 0, TOPLAM = 0;
    double FYT_DOVIZ = 0, TL_KURDEGER = 0;
    QString DOVIZ_KODU;
};

// Repair stages of a photo: 1 "Araç Geliş", 2 "Kaporta", 3 "Boya", 4 "Teslim".
struct ExpertResim {
    int SIRANO = 0;
    int TIP = 1;
    QByteArray FOTO; // JPEG (any image Qt reads)
    QString CSELECT = QStringLiteral("0");
};

struct ExpertArama {
    int SIRANO = 0;
    QString STATU, ARANAN_KISI, ACIKLAMA;
    QDateTime TARIH, SAAT;
};

struct ExpertOdeme {
    int SIRANO = 0;
    double TUTAR_DOVIZ = 0;
    QString ACIKLAMA;
    QDateTime TARIH, SAAT, ODEME_TARIHI, ODEME_ALINMA_TARIHI;
    QString ODEME_ALINDI = QStringLiteral("0");
};

// One expertise file with its children, as the form edits it.
struct ExpertDosya {
    QVariantMap bas; // EXPER's columns
    QList<ExpertParca> parcalar;
    QList<ExpertIscilik> iscilikler;
    QList<ExpertResim> resimler;
    QList<ExpertArama> aramalar;
    QList<ExpertOdeme> odemeler;
    bool yeni = true;
    // Parts or labour changed since the file was read: only then are they
    // written, and only while the work order has no expertise invoice.
    bool tahminDegisti = false;

    QString isEmriNo() const { return bas.value(QStringLiteral("IS_EMRI_NO")).toString().trimmed(); }
    QVariant deger(const char* kolon) const { return bas.value(QString::fromLatin1(kolon)); }
    double sayi(const char* kolon) const { return bas.value(QString::fromLatin1(kolon)).toDouble(); }
};

// The columns of EXPER the file form writes (its key first).
const QStringList& ExpertKolonlari();

// ---------------------------------------------------------------------------
// Totals

struct ExpertToplam {
    double parca = 0, parcaIskonto = 0, iscilik = 0, iscilikIskonto = 0, kdv = 0;
    double hasar() const { return parca + iscilik + kdv; }
};

// Parts and labour totals after discount, their discounts and the VAT of the
// rows' stored amounts. Nothing is rounded.
ExpertToplam ExpertTutarHesapla(const QList<ExpertParca>& parcalar, const QList<ExpertIscilik>& iscilikler);
// Writes the totals into the file's columns.
void ExpertToplamlariYaz(ExpertDosya& d);

// A discount above the user's limit (0: no limit) is cut to it; the
// information text is returned then, empty otherwise.
QString ParcaIskontoSiniri(const SessionContext& ctx, double& oran);
QString IscilikIskontoSiniri(const SessionContext& ctx, double& oran);

// Posting a row: the currency rule (the damage date's rate when none or 1 is
// kept), the discount limit and the amount. The limit holds only a discount
// set or changed (iskontoDegisti); a row's kept discount is never cut.
// Returns the limit's text when it cut the discount.
QString ExpertParcaHesapla(const SessionContext& ctx, const Db& db, const QDate& hasarTrh, ExpertParca& p,
                           bool iskontoDegisti = true);
QString ExpertIscilikHesapla(const SessionContext& ctx, const Db& db, const QDate& hasarTrh, ExpertIscilik& r,
                             bool iskontoDegisti = true);

// The time that gives a typed amount at the row's price and discount, to two
// decimals; nothing when the price or (100 %) discount leaves no divisor.
std::optional<double> IscilikSuresi(double toplam, double birimFiyat, double iskontoOrani);

// ---------------------------------------------------------------------------
// Second-hand value

// (price new - transfer cost) x wear x kilometre factor x time factor; 0 when
// a factor is missing.
double IkinciElDegerHesapla(const Db& db, const QVariantMap& bas);
// Half-way months round to the even number, as the factor table expects.
int HasarAylari(const QDateTime& hasar, const QDateTime& garantiBas);

inline const QString kEksikBilgi = QStringLiteral("Lütfen Eksik Bilgileri Doldurunuz !");
inline const QString kFaturaKesilmis = QStringLiteral("Bu expertizin faturası kesilmiş değişiklik yapılamaz!");
inline const QString kIsemriParcaYok = QStringLiteral("İşemri yada Parça bilgisi yok");
inline const QString kPlakaHatali = QStringLiteral("PLAKA' da Hatalı yada Boşluklu Karakter kullandınız.");
inline const QString kSaseHatali = QStringLiteral("ŞASE' de Hatalı yada Boşluklu Karakter kullandınız.");
inline const QString kOdemeTarihi = QStringLiteral("Lütfen ödeme alınma tarihini doldurunuz !");
inline const QString kResimDegil = QStringLiteral("Seçilen dosya bir resim değil!");
inline const QString kIsEmriSecilmeli = QStringLiteral("İş Emri No Seçmeliydiniz!!!");
inline const QString kDosyaVar = QStringLiteral("Bu iş emrinin eksper kaydı zaten var!");
inline const QString kYuzdeAraligi = QStringLiteral("Yedek Parça Yüzdesi 0 ile 99 arasında olmalıdır.");
inline const QString kArananKisiYok = QStringLiteral("Aranan Kişi boş bırakılamaz (S.no %1).");

// ---------------------------------------------------------------------------
// Reading, saving, deleting

// The work order has an invoice of kind "E".
bool ExpertFaturaVar(const Db& db, const QString& isEmriNo);
bool ExpertVar(const Db& db, const QString& isEmriNo);
std::optional<ExpertDosya> ExpertYukle(const Db& db, const QString& isEmriNo);
// A new file as "&Yeni" starts it.
ExpertDosya YeniExpert();

// Copies the work order's, vehicle's and model's data into the file (the
// work-order choice of the form). Throws IslemReddi when the work order is unknown.
void ExpertIsEmriAl(const Db& db, ExpertDosya& d, const QString& isEmriNo);

// Checks everything first (nothing written on a refusal), then writes the file
// and its children in one transaction. The expertise invoice is re-read under
// the work order's lock: a changed estimate of an invoiced work order is refused.
// Returns the discount limits' texts of rows the save cut.
QStringList ExpertKaydet(const SessionContext& ctx, const Db& db, ExpertDosya& d);
// The file and every child row, in one transaction.
void ExpertSil(const Db& db, const QString& isEmriNo);

// ---------------------------------------------------------------------------
// Rows from cards

// A stock card into the file's parts (the same code edits its row, keeping
// its quantity). Throws IslemReddi: the invoice lock, no work order or stock.
void ExpertParcaEkle(const SessionContext& ctx, const Db& db, ExpertDosya& d, qint64 stokNo);
// A labour operation into the file's labour (a code already there is kept).
void ExpertIscilikEkle(const SessionContext& ctx, const Db& db, ExpertDosya& d, const QString& frtKodu,
                       const QString& modelKodu);
// "Parça Fiyatlarını Güncelle": the rows with a stock card take its price and
// VAT; the amounts keep their discount.
void ExpertParcaFiyatGuncelle(const SessionContext& ctx, const Db& db, ExpertDosya& d);
// "Fiyatları TL ye Sabitle": every part keeps its local price only.
void ExpertFiyatSabitle(const SessionContext& ctx, const Db& db, ExpertDosya& d);

// "Teklif Aktar": the quote's part lines (those with a stock card) and labour
// lines edit the file's rows of the same code or add rows.
void ExpertTekliftenAktar(const SessionContext& ctx, const Db& db, ExpertDosya& d, double tekNo);

// New row numbers of the numbered children.
int SonrakiSira(const QList<ExpertParca>& l);
template <class T>
int SonrakiSiraNo(const QList<T>& l)
{
    int m = 0;
    for (const T& r : l)
        m = std::max(m, r.SIRANO);
    return m + 1;
}

// The labour model code of the file's vehicle ("ZZ" when none).
QString IscilikModelKodu(const Db& db, const QString& saseNo);

// The file's parts or labour as the work-order windows take them over.
QList<EksperSatiri> ExpertSatirlari(const Db& db, const QString& isEmriNo, EksperKalem kalem);

// The part's shelf place in the main warehouse ('1'), empty when none.
QString AnaDepoRafYeri(const Db& db, const QString& parcaNo);

QString TeminAdi(int temin);
QString IeTipYazisi(const QString& harf);

} // namespace tornaly::aftersales
