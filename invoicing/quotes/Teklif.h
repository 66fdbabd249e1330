#pragma once
#include "db/Database.h"
#include "export/SpreadsheetReader.h"
#include "invoicing/quotes/TeklifToplam.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tornaly { struct SessionContext; struct t_user; }

namespace tornaly::invoicing {

struct TeklifParca {
    QString STOK_KOD_NO;
    QString STOK_ADI_TR;
    double MIKTAR = 0;
    double BRFYT = 0;
    double KDV = 0;
    double ISKONTO = 0;
    double FYT_DOVIZ = 0;
    QString DOVIZ_KODU;
    double TL_KURDEGER = 0;
    QString BIRIMI;

    TeklifToplam::Satir satir() const { return {MIKTAR, BRFYT, KDV, ISKONTO, false}; }
};

struct TeklifIscilik {
    QString FRT_KODU;
    QString FRT_ADI;
    double FRT_ZAMAN = 0;
    double BRMFYT = 0;
    double KDV = 0;
    double ISKONTO = 0;

    TeklifToplam::Satir satir() const { return {FRT_ZAMAN, BRMFYT, KDV, ISKONTO, true}; }
};

// One quote with its lines, as the editor holds it until "Sakla".
struct Teklif {
    double TEKNO = -1;
    QString CARI_KODU;
    QDate TEKLIFTRH;
    QString SASE_NO, PLAKA_NO, MOTOR_NO, MODEL;
    double KM = 0;
    QString IE_TIP;
    QString PER_KOD;
    QString DURUM = QStringLiteral("R");
    int STATU = 1;
    QString ACIKLAMA, ACIKLAMA1, ACIKLAMA2;
    double YUZDE = 0;
    QList<TeklifParca> parcalar;
    QList<TeklifIscilik> iscilikler;

    bool yeni = true; // no row written yet
    int surum = 0;    // KAYIT_SURUM as read

    TeklifToplam toplam() const;
    int parcaSirasi(const QString& kod) const;
    int iscilikSirasi(const QString& kod) const;
};

// ---- records --------------------------------------------------------------

// A new quote: its number is taken from NEWTEKLF at once (an abandoned quote
// leaves a gap), dated today by the server's clock, active, "Onaylanmadı",
// in the user's name.
Teklif YeniTeklif(const SessionContext& ctx, const Db& db);
std::optional<Teklif> TeklifOku(const Db& db, double tekno);
// The quote of `tekno`, or a new one when it is -1 or does not exist.
Teklif TeklifYukle(const SessionContext& ctx, const Db& db, double tekno);

// The chassis and plate checks of "Sakla"; throws IslemReddi with the warning.
void TeklifKontrol(const Teklif& t);
// Writes header and lines in one transaction under the header's row lock.
// A copy that another workstation saved or deleted meanwhile is refused.
void TeklifKaydet(const SessionContext& ctx, const Db& db, Teklif& t);
QString EskiKopyaMesaji();

// True when a sale names the quote in SATIS.TEKLIF_NO.
bool TeklifSatistaKullanildi(const Db& db, double tekno);
void TeklifSil(const SessionContext& ctx, const Db& db, double tekno);
// Labour prices from FRT (the highest price of the code), part prices from
// the stock cards that have one; the totals as the editor computes them.
void TeklifFiyatGuncelle(const SessionContext& ctx, const Db& db, double tekno);

// ---- lines ----------------------------------------------------------------

enum class StokArama { Kod, Ad, Barkod };
struct StokBilgi {
    QString STOK_KOD_NO, STOK_ADI_TR, BARKOD, BIRIMI, PAY, FYT_KUR;
    double SAT_FYT_TL = 0, SAT_FYT_DOVIZ = 0, KDV = 0;
    bool fiyatVar = false; // SAT_FYT_TL is not empty
};
// Parts found by the editors' one part search (code, name or barcode).
QList<StokBilgi> StokAra(const Db& db, StokArama tur, const QString& metin);
// The columns a search row needs beyond code and name, and the part it holds.
const QStringList& StokBilgiKolonlari();
StokBilgi StokBilgisi(const QVariantMap& satir);

enum class FrtArama { Kod, Ad };
struct FrtBilgi {
    QString FRT_KODU, FRT_ADI, MODEL_KODU;
    double FRT_ZAMAN = 0, BIRIM_FIYAT_TL = 0, KDV = 0;
};
// Operations of the model's labour group and the general 'ZZ' ones; only
// 'ZZ' when the quote has no model.
QList<FrtBilgi> FrtAra(const Db& db, FrtArama tur, const QString& metin, const QString& model);

// The customer's discount for a part of stock type PAY, and for labour of a work-order type.
double ParcaMusteriIskontosu(const Db& db, const QString& cariKod, const QString& pay);
double IscilikMusteriIskontosu(const Db& db, const QString& cariKod, const QString& ieTip);

// Adds a part or puts its new name, VAT and unit on the line that holds it
// (quantity and price stay). Returns the line's index.
int ParcaEkle(const SessionContext& ctx, const Db& db, Teklif& t, const StokBilgi& s);
int FRTEkle(const Db& db, Teklif& t, const FrtBilgi& f);

// The posting rule of a parts line: a foreign line whose rate is 0 or 1 takes
// the rate of the quote date and its local price follows; a local line loses
// its currency fields. No rate for the day refuses the line.
void ParcaSatiriniIsle(const SessionContext& ctx, const Db& db, const Teklif& t, TeklifParca& p);

// The user's cap for a line discount: the rate lowered to it, with the
// message to show; nullopt when the rate is allowed.
std::optional<QString> IskontoSiniri(const t_user& user, bool iscilik, double& iskonto);

// ---- imports and price maintenance ----------------------------------------

// The vehicle, parts and labour of a work order.
void IsEmrindenAktar(const SessionContext& ctx, const Db& db, Teklif& t, const QString& isEmriNo);
// "Paket Ekle": the package's parts (a line already on the quote takes the
// package's quantity on top of its own and keeps its price) and labour
// (time, price and VAT from the package).
void PakettenAktar(const SessionContext& ctx, const Db& db, Teklif& t, double paketNo, const QString& paketTip);
QString ExcelFormatMesaji();
// The parts of the sheet by column position; a row whose quantity or price is
// not a number refuses the whole sheet and the quote keeps its lines.
void ExceldenAktar(const SessionContext& ctx, const Db& db, Teklif& t, const SheetTable& sayfa);
// Labour codes from the outside catalogue; the codes it could not find.
QStringList KatalogKodlariniEkle(const Db& db, Teklif& t, const QStringList& kodlar);
void ParcaFiyatGuncelle(const SessionContext& ctx, const Db& db, Teklif& t);
void FiyatlariTLyeSabitle(Teklif& t);

} // namespace tornaly::invoicing
