#pragma once
#include "db/Database.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// One line of a parts order placed with the distributor.
struct VerSipSatir {
    int SIRA_NO = 0;
    double STOK_NO = 0;
    QString STOK_KODU, STOK_ADI;
    double SIP_MIK = 0, GELEN_MIK = 0, BACK_ORDER = 0, SON_GELEN = 0;
    double BRM_FYT = 0, FYT_DOVIZ = 0, TL_KURDEGER = 0, FIYAT_USD = 0, KDV = 0, SIP_TUTAR = 0;
    QString DOVIZ_KODU;
    QDate TESLIM_TRH;
    QString IS_EMRI_NO;
    int IE_SIRANO = 0;
    QString ACIKLAMA;
    double CLAIMNO = 0;
    int CI_SIRANO = 0;
};

// The totals of an order: nothing is rounded.
struct VerSipToplam {
    double TOPLAM_TUTAR = 0, ISK_TUTAR = 0, NET_TUTAR = 0, KDV_TUTAR = 0, GENEL_TOPLAM = 0;
};

// TED_AKTAR: 0 not sent, 2 claimed by a workstation that is sending it, 1 sent.
enum SipGonderim { SipGonderilmedi = 0, SipGonderildi = 1, SipGonderiliyor = 2 };

struct VerSip {
    double SIPARIS_NO = -1;
    QDate SIPARIS_TRH;
    QString SIPARIS_TURU;
    QString SIP_NO_MAL;
    QString CARI_KODU;
    double ISKONTO = 0;
    int TED_AKTAR = SipGonderilmedi;
    QDateTime TED_AKTRH;
    QString TED_AKUSR;
    QDate GOND_TRH;
    QString GONDEREN;
    QString ODE_TIP;
    double CLAIMNO = 0;
    QString IENO, SASE_NO, DIST_SIPNO;
    qint64 KAYIT_SURUM = 0; // as read; a save over an older copy is refused
    QList<VerSipSatir> satirlar;
    // Suggestion rows taken into the order: deleted when the order saves.
    struct Oneri {
        double STOK_NO = 0, IHTIYAC_MIKTARI = 0;
        QDateTime TARIH;
        QString ISEMRI_NO;
    };
    QList<Oneri> alinanOneriler;

    bool yeni = true;
    // Sent or being sent: lines and key fields stay as they are.
    bool gonderildi() const { return TED_AKTAR != SipGonderilmedi; }
    // The send finished (stamped); a claim (being sent) may still be
    // finished or taken over with "Merkeze Aktar".
    bool gonderimBitti() const { return TED_AKTAR == SipGonderildi || TED_AKTRH.isValid(); }
    VerSipToplam toplam() const;
    int satirSirasi(const QString& stokKodu) const;
    int sonrakiSiraNo() const;
};

// The order code: the type's first letter, the last digit of the working
// year and the number padded to five digits (longer numbers in full).
QString SipNoMal(const QString& siparisTuru, const QString& calismaYili, double siparisNo);

// The price fields of an order line, in place.
struct SipFiyat {
    QString& DOVIZ_KODU;
    double& FYT_DOVIZ;
    double& TL_KURDEGER;
    double& BRM_FYT;
};
// The currency rule of both order kinds: a foreign line takes the rate of the
// order date and its local price follows; a local line loses rate, foreign
// price and currency. No rate for the day refuses the line.
void SipDovizKurali(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, SipFiyat f);

// The line check: the rate of a foreign line for the order date and its local
// price, a local line's currency fields cleared, amount and back order.
void VerSipSatirKontrol(const SessionContext& ctx, const Db& db, const QDate& siparisTrh, VerSipSatir& s);

QString GonderilmisDegisiklikMesaji();   // "Bu Sipariş merkeze aktarılmış. Değişiklik Yapılamaz."

// A new order: its number taken from NEWSPVER at once, dated today.
VerSip YeniVerSip(const SessionContext& ctx, const Db& db);
std::optional<VerSip> VerSipOku(const Db& db, double siparisNo);

// "&Kaydet": the checks, then header and lines in one transaction under the
// header's row lock. A sent order keeps its code, lines and key fields;
// only its other header fields are written.
void VerSipKaydet(const SessionContext& ctx, const Db& db, VerSip& s);
// Refuses an order that is sent (or being sent), or one with received lines.
void VerSipSil(const SessionContext& ctx, const Db& db, double siparisNo);

// A stock card as the order editors' list shows it.
struct SipStok {
    double STOK_NO = 0;
    QString STOK_KOD_NO, STOK_ADI_TR, BARKOD, PAY, YENI_KOD, YENI_KOD_SON, ESKI_PART_NO, FYT_KUR;
    double SAT_FYT_TL = 0, SAT_FYT_USD = 0, SAT_FYT_DOVIZ = 0, KDV = 0, QTY = 0;
    double ALIS_FYT_TL = 0, ALIS_FYT_DOVIZ = 0, KRITIK_SEV = 0;
    QString GRUP_NO, ALTGRUP_NO, MARKAKOD;
};
std::optional<SipStok> SipStokOku(const Db& db, const QString& stokKodu);
std::optional<SipStok> SipStokOku(const Db& db, double stokNo);

enum class SipStokArama { Kod, Ad, Barkod };
// The editors' one part search (code, name or barcode);
// `merkez` "M" central parts only, "O" the others, empty all; in brand-dealer
// mode `siparisTuru` limits the list to the type's part group.
QList<SipStok> SipStokAra(const SessionContext& ctx, const Db& db, SipStokArama tur, const QString& metin,
                          const QString& merkez = {}, const QString& siparisTuru = {});

// "Satış Derecesi": how long ago the part last left by a sale or a
// work-order issue, as the list shows it ("1-30 gün" .. "361 gün ve üstü").
QString SatisDerecesiMetni(int gun);
// The days since each part's last sale or issue, by STOK_NO, in one query.
QHash<double, int> SonSatisGunleri(const Db& db, const QDate& bugun);

// True when the part's group fits the order type in brand-dealer mode.
bool SipTuruParcaUyumlu(const QString& siparisTuru, const QString& pay);

// Adds a part from the stock list. Returns the index of its line (an existing
// line of the part is only found). Throws when the order is sent, in
// brand-dealer mode for a 26th line or a part group that does not fit.
int VerSipParcaEkle(const SessionContext& ctx, const Db& db, VerSip& s, const SipStok& p);

// Lines of other orders of the last 60 days still awaiting parts of this one.
struct BOSatir {
    double SIPARIS_NO = 0;
    QString SIP_NO_MAL;
    QDate SIPARIS_TRH;
    double SIP_MIK = 0, GELEN_MIK = 0, BACK_ORDER = 0;
    QString ACIKLAMA, STOK_KODU, STOK_ADI;
};
QList<BOSatir> BOKontrol(const Db& db, double siparisNo);

// "Kod a göre Sırala": lines renumbered 1, 2, ... in code order, in one transaction.
void VerSipKodaGoreSirala(const Db& db, double siparisNo);

// Moving among the orders in number order from `siparisNo` (-1: none yet):
// 0 the first, 1 the one before, 2 the one after, 3 the last; -1 when there
// is none that way.
double VerSipGezin(const Db& db, double siparisNo, int yon);

// "Genel Miktarı Güncelle": the typed quantity becomes the line's received quantity.
void VerSipGelenMiktar(const Db& db, double siparisNo, int siraNo, double gelen);
// What the purchases received of one order line (order :S, line
// :R), as an SQL expression; with the typed adjustment it is GELEN_MIK.
QString SiparisAlimlariSql();

// A new order for the parts of a work order that still wait and that no order
// line names yet; refused when none waits.
void IsEmrindenSiparis(const SessionContext& ctx, const Db& db, VerSip& s, const QString& isEmriNo);

// The order types (code, name, discount) for the editor's drop-down.
struct SipTipi {
    QString kod, ad;
    double isk = 0;
};
QList<SipTipi> SipTipleri(const Db& db);

} // namespace tornaly::invoicing
