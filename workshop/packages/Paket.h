#pragma once
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace tornaly::workshop {

// Type letters of a package: the distributor's technical campaigns (T) and
// maintenance packages (B), and the dealer's own service packages (S).
inline QString PaketTipAdi(const QString& merbay)
{
    if (merbay == QLatin1String("T"))
        return QStringLiteral("Teknik Kampanya");
    if (merbay == QLatin1String("B"))
        return QStringLiteral("Bakım Paketi");
    return QStringLiteral("Servis Paketi");
}
// The editor's caption for a package of that type.
QString PaketBasligi(const QString& merbay);

// A line's amounts: TUTAR = quantity x BRFYT x (1 - ISK_ORAN/100),
// GER_TUT = TUTAR x (1 + KDV/100). `miktarKolonu` is MIKTAR for parts and
// FRT_ZAMAN for labour.
void PaketSatirTutari(QVariantMap& satir, const char* miktarKolonu);

// The header totals of a package from its lines, at full precision. The
// editor, the copy and the price refresh all count with it.
struct PaketToplamlari {
    double PARTUT = 0, ISCTUT = 0, TUTAR = 0, ISK_TUT = 0, KDV_TUT = 0, GER_TUT = 0;
    static PaketToplamlari hesapla(const QList<QVariantMap>& parcalar, const QList<QVariantMap>& iscilikler);
    void yaz(QVariantMap& baslik) const;
};

// A package as the editor holds it until "&Sakla".
struct IPaket {
    QVariantMap baslik;                // IPAKET row
    QList<QVariantMap> parcalar;       // IPARCAYR rows
    QList<QVariantMap> iscilikler;     // IPAKFRT rows
    bool yeni = false;                 // not stored yet
    double no() const { return baslik.value(QStringLiteral("IPNO")).toDouble(); }
    QString tip() const { return baslik.value(QStringLiteral("MERBAY")).toString(); }
    void toplamlariYenile();
};

// Opens the package (number, type); one that does not exist under that type
// becomes a new package with a number taken from NEWIPAK (the number is used
// up even when the package is never saved).
IPaket IPaketAc(const Db& db, double no, const QString& merbay);
// A new service package filled from the package (no, merbay): header data and
// every line with all its price fields, dated with the server's day.
IPaket IPaketKopyala(const Db& db, double kaynakNo, const QString& kaynakTip);

// Double click on a stock row: the same part raises its quantity by one,
// otherwise a line with quantity 1 at the card's sales price. Answers the
// line's index.
int PaketParcaEkle(IPaket& p, const QVariantMap& stok);
// Double click on a labour row: the line with that code takes the card's
// name, time, price and VAT, or a new line does. Answers the line's index.
int PaketIscilikEkle(IPaket& p, const QVariantMap& frt);

// Whether a line may stand in a package, checked as it is typed and again on
// "&Sakla": a part's quantity above zero, a labour time, unit price and VAT
// rate not below zero, a discount rate from 0 to 100. Throws IslemReddi naming
// the line by its number `sira` (from 1) and its code.
void PaketSatirKontrol(const QVariantMap& satir, bool parca, int sira);
QString PaketIskontoMesaji(int sira, const QString& kod);

// Whether the package may be saved: types other than T need a model.
bool PaketModelEksik(const IPaket& p);
inline QString PaketModelMesaji() { return QStringLiteral("Lütfen Model Bilgisini Seçiniz."); }
inline QString PaketDegismisMesaji()
{
    return QStringLiteral("Bu paket siz açtıktan sonra başka bir kullanıcı tarafından değiştirilmiş veya silinmiş. "
                          "Değişiklikleriniz saklanmadı; paketi kapatıp yeniden açınız.");
}
// "&Sakla": header and lines in one transaction (the lines are replaced). A
// copy read before another workstation's save or delete is refused, and so is
// a line PaketSatirKontrol refuses; a refused save writes nothing.
void IPaketKaydet(const Db& db, IPaket& p);
// "&Sil": only the dealer's own packages (S); header and lines in one transaction.
void IPaketSil(const Db& db, double no, const QString& merbay);
inline QString MerkezPaketMesaji() { return QStringLiteral("Merkez Bilgisi Değiştirilemez"); }
// Price refresh of one package from the stock and labour cards, in one
// transaction. A labour line whose card is not found for the model's labour
// code keeps its price; a part without a card keeps its price too.
void IPaketFiyatGuncelle(const Db& db, double no, const QString& merbay);

// The list's filters: customer group letter (empty all), model (empty all),
// type letter (T, B, S meaning S or B; empty all).
struct PaketFiltresi {
    QString cgrup, model, tip;
};
enum class PaketSirasi { No, Adi, Tarih, ModelYil };
QList<QVariantMap> PaketListesi(const Db& db, const PaketFiltresi& f, PaketSirasi sira);
// The lines of a package; the parts carry DEPO_MIK (quantity in the main warehouse).
QList<QVariantMap> PaketParcalari(const Db& db, double no, const QString& merbay);
QList<QVariantMap> PaketIscilikleri(const Db& db, double no, const QString& merbay);

// The editor's searches (prefix, typed text bound). Labour is limited to the
// package model's labour code unless the package is a technical campaign.
QList<QVariantMap> PaketStokAra(const Db& db, bool adaGore, const QString& metin);
QList<QVariantMap> PaketIscilikAra(const Db& db, bool adaGore, const QString& metin, const QString& iscilikKodu);
// The labour code of a model segment (MODELKOD.ISCILIK_KOD).
QString ModelIscilikKodu(const Db& db, const QString& model);
// The segment codes of the model box.
QStringList PaketModelleri(const Db& db);

// A package link of a work order (ISEMRIPKT).
struct IsEmriPaketi {
    double paketNo = 0;
    QString paketTip;
    int tekKampNo = 0;
};
QList<IsEmriPaketi> IsEmriPaketleri(const Db& db, const QString& isEmriNo);
// The packages of the open technical-campaign documents of a chassis, as
// links of kind T (none before the campaigns are installed).
QList<IsEmriPaketi> KampanyaPaketleri(const Db& db, const QString& sase);
// Copies a package into the work order inside the caller's transaction:
// labour codes and part codes the work order already has are skipped; lines
// take every price field of the package, VAT from the card (labour: the
// vehicle's model card, else any card of the code, else the package line),
// parts without a stock card are left out. Answers the lines added.
int IsEmriPaketKopyala(const Db& db, const QString& isEmriNo, int fyili, const QDateTime& giris,
                       const IsEmriPaketi& paket);
// Writes the links not stored yet and copies each of them (inside the caller's transaction).
void IsEmriPaketleriYaz(const Db& db, const QString& isEmriNo, int fyili, const QDateTime& giris,
                        const QList<IsEmriPaketi>& paketler);

} // namespace tornaly::workshop
