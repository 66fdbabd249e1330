#pragma once
#include "guard/IslemReddi.h"
#include "db/Database.h"
#include "export/SpreadsheetReader.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

struct VerSip;

// ---- the order suggestion ----------------------------------------------------

// The suggestion's period: `ay` months of 30 days before the server date,
// up to and including yesterday.
struct TavsiyeDonemi {
    QDate TRH, BUGUN;
    int HAFTA = 0;
};
TavsiyeDonemi TavsiyeDonemiHesapla(const QDate& sunucuTarihi, int ay);

// Refills this workstation's STKAYTMP, one row per part that sold in the
// period, has a core stock or is awaited by customers or on orders:
//   TOP_SAT   = issued quantity (sales and work-order issues, less their
//               returns) from TRH up to the end of BUGUN;
//   AOT       = TOP_SAT / HAFTA (months);
//   MUS_BO    = open customer-order quantity (orders not delivered);
//   SIP_BO    = quantity awaited on placed orders (BACK_ORDER > 0);
//   STOK_MIK  = stock outside the service warehouse;
//   MIN_STOK  = the card's critical level (core stock);
//   SAY_PRM   = months of demand to keep (1);
//   SIP_KATSAYI = package quantity (at least 1);
//   ESM_AND_MIN = max(AOT x SAY_PRM, MIN_STOK) + MUS_BO - STOK_MIK - SIP_BO;
//   TAVSIYE_SIP = ESM_AND_MIN rounded up to a whole package, 0 when not above 0.
void SP_SIPHAZIRLA(const SessionContext& ctx, const Db& db, const TavsiyeDonemi& donem);

struct TavsiyeSatir {
    QString STOK_KOD, STOK_ADI_TR;
    double TOP_SAT = 0, AOT = 0, MUS_BO = 0, SIP_BO = 0, STOK_MIK = 0, MIN_STOK = 0, FOB = 0, TAVSIYE_SIP = 0,
           ESM_AND_MIN = 0, SAT_FYT_TL = 0;
    QString PAY, MARKAKOD, GRUP_ADI, ALTGRUP_ADI;
    QDate KART_AC_TRH; // the day the part's stock card was opened
    // The card's number, dollar price, VAT rate and model.
    double STOK_NO = 0, SAT_FYT_USD = 0, KDV = 0;
    QString MODEL_NO;
    double tutar() const { return TAVSIYE_SIP > 0 ? TAVSIYE_SIP * SAT_FYT_TL : 0; }
};
QList<TavsiyeSatir> TavsiyeListesi(const SessionContext& ctx, const Db& db, bool tavsiyeOlanlar, bool hareketGorenler);
// An edited recommendation is stored, so that the order takes it.
void TavsiyeDegistir(const SessionContext& ctx, const Db& db, const QString& stokKod, double tavsiye);
QString PayAdi(const QString& pay);

// ---- imports into a placed order ----------------------------------------------

// The rows of a sheet the stock list's add refused, named after the rows
// that fit came into the order.
class SatirlarAtlandi : public IslemReddi {
public:
    using IslemReddi::IslemReddi;
};

// "Tavsiye Sip.Hazırla": every recommended part with a stock quantity row.
void TavsiyedenAktar(const SessionContext& ctx, const Db& db, VerSip& s);
// "Önerileri Aktar": the work-order suggestions; they leave SIPONERI with the order's save.
// Says whether there was none, whether some were there but none was taken (all
// given already, without a card, or taken before), or whether one not yet
// given came into the order, as a new line or on top of a line already there.
enum OneriSonucu { OneriYok = 0, OneriAlinmadi, OneriAlindi };
OneriSonucu OnerileriAktar(const SessionContext& ctx, const Db& db, VerSip& s);
// "Alınan Siparişi Aktar": the lines of the chosen customer orders, merged by part or not.
void AlinanSiparisAktar(const SessionContext& ctx, const Db& db, VerSip& s, const QList<double>& siparisler, bool birlestir);
// "Teklif Aktar": the quote's parts that have a stock card.
void VerSipTekliftenAktar(const SessionContext& ctx, const Db& db, VerSip& s, double tekno);
// "Ekspertizden Aktar": the damage file's parts of the work order that have a
// stock card, in their line order; refused when there is none.
void EkspertizdenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const QString& isEmriNo);
// "Garantiden Aktar": the claim's ordered items; a claim ordered already is refused.
void GarantidenAktar(const SessionContext& ctx, const Db& db, VerSip& s, double claimNo, const QString& ieNo,
                     const QString& saseNo);
// "Sorgula Listeye Ekle": the criteria of the stock-level query.
struct SipListeKriteri {
    QString grup, marka;
    int miktar = 3; // 0 critical, 1 order, 2 target level, 3 all
};
void StokSeviyesindenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const SipListeKriteri& k);
// "Excelden Al": a sheet that does not read is refused whole; a row the stock
// list's add refuses is passed over, and SatirlarAtlandi names those rows
// after the rows that fit came into `s`.
QString VerSipExcelFormatMesaji();
void VerSipExceldenAktar(const SessionContext& ctx, const Db& db, VerSip& s, const SheetTable& sayfa);

// ---- the receipt transfer -------------------------------------------------------

// An order line as the receipt transfer shows it; SON_GELEN is what the
// delivery at hand brings, kept until the purchase invoice saves it.
struct SipAktarSatir {
    double SIP_NO = 0;
    int SIRA_NO = 0;
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI, IS_EMRI_NO, ACIKLAMA, DOVIZ_KODU;
    QDate TESLIM_TRH;
    double SIP_MIK = 0, GELEN_MIK = 0, SON_GELEN = 0, BACK_ORDER = 0, BRM_FYT = 0, SIP_TUTAR = 0, KDV = 0;
    double FYT_DOVIZ = 0, TL_KURDEGER = 0;
};
// The cap: negative quantities become 0 and GELEN_MIK + SON_GELEN never exceeds SIP_MIK.
void SonGelenKontrol(SipAktarSatir& s);
QList<SipAktarSatir> SipAktarSatirlari(const Db& db, double siparisNo);
// Why "Aktar" of the receipt transfer would take nothing: no order chosen
// (`siparisSayisi` 0), or no line of the chosen orders with a "Son Gelen"
// above 0. Empty when it may go ahead.
QString SipAktarEngel(int siparisSayisi, const QList<SipAktarSatir>& aktarilacaklar);

// A placed order as the browser lists it.
struct VerSipListeSatir {
    double SIPARIS_NO = 0;
    QString SIP_NO_MAL, SIPARIS_TURU, CARI_KODU, FIRMA_ADI;
    QDate SIPARIS_TRH;
    double GENEL_TOPLAM = 0, ISKONTO = 0;
    int TED_AKTAR = 0;
};
// The browser's one search condition: the field (or order-type list) used last.
enum class VerSipArama { Yok, SiparisNo, Cari, Stok, Tur };
struct VerSipFiltre {
    QString cariSabit;     // the supplier the list is limited to
    VerSipArama arama = VerSipArama::Yok;
    QString aranan;        // the text searched for; empty leaves the search blank
    int gonderim = 0;      // 0 all, 1 sent, 2 not sent
    bool bekleyen = true;  // only orders with a line awaiting parts
};
QList<VerSipListeSatir> VerSipListesi(const Db& db, const VerSipFiltre& f);

} // namespace tornaly::invoicing
