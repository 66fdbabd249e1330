#pragma once
#include "accounts/portfolio/CekSenetDurum.h"
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/KayitSurumu.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <optional>

namespace tornaly::accounts {

// One CSKART row.
struct CSKartBilgisi {
    double PORTFOYNO = 0; // 0 or below: a paper keyed in on a slip, numbered when the slip is saved
    QString CS_TIP, SAHIP, CARIKOD, BORCLUSU, SERI_NO, KESIDEYER;
    QDate VADETARIH, TANZIMTARIH, TARIH;
    QString BANKA_KOD, BANKA_ADI, HESAP_NO, MUHABIR;
    double TUTAR = 0, TUTAR_USD = 0, TUTAR_DOVIZ = 0;
    QString DOVIZ_KOD, BA_DVZ, PARA_BAZ = QStringLiteral("T");
    double TL_KURDEGER = 1, TL_USDEGER = 0, PUL = 0;
    QString KEFIL_1, KEFIL_2, MUH_KOD, SON_DURUMU, B_TUR;
    double BORDRONO = 0;
    QString CIRO_CKOD, TEMTAHSP_NO;
    bool tutarVar = true; // false when the amount was left empty
};

// One paper on a slip: the line's own columns and the paper's card.
struct CSSatir {
    CSKartBilgisi kart;
    bool yeni = false; // keyed in on this slip (entry kinds and own papers)
    QString CARIKOD, BANK_KOD, HESAP_NO, CIRO_CKOD, MUH_KOD, KASAKOD;
    double MASRAF = 0;
    QString SON_DURUMU; // as stored; the save sets it from the kind
    // The card as the slip read it (none for a line added since): a save
    // writes over a paper's stored columns only those the slip changed.
    std::optional<CSKartBilgisi> okunan;
};

struct CSBordro {
    double BORDRONO = 0; // 0 for a new slip: numbered when it is saved
    QChar B_TUR, IS_TUR = QLatin1Char('Y');
    QString B_CARIKOD, B_HSPNO, ACIKLAMA;
    QDate BORDROTRH;
    QVariant FIS_NO, REF_NO;
    QString REF_TIP;
    qint64 KAYIT_SURUM = YeniKayitSurumu; // as read; a save over an older copy is refused
    QList<CSSatir> satirlar;

    double toplam() const;
    // The average due date weighted by amount; the slip date when the total is 0.
    QDateTime ortalamaVade() const;
};

// ---- reading -------------------------------------------------------------------

std::optional<CSKartBilgisi> CSKartOku(const Db& db, double portfoyNo);
std::optional<CSBordro> CSBordroOku(const Db& db, double bordroNo);

// One history line of a paper (CSBORAYR).
struct CSHareket {
    double BORDRONO = 0, PORTFOYNO = 0;
    QDate TARIH;
    QChar SON_DURUMU, B_TUR, IS_TUR;
    QString CARIKOD, BANK_KOD, HESAP_NO, CIRO_CKOD;
};
QList<CSHareket> CSHareketleri(const Db& db, double portfoyNo);

// The cards a slip kind offers in bulk ("Toplu Seçim"): the WHERE lines of
// the kind, bound values only.
QString CSAktarmaKosulu(QChar bTur, QChar isTur);
QList<CSKartBilgisi> CSAktarilabilirKartlar(const Db& db, QChar bTur, QChar isTur);

// The line a picked card becomes on a slip of the kind: location, bank and
// the accounting code of its movement.
CSSatir CSTopluSatir(const Db& db, const CSBordro& b, const CSKartBilgisi& k);
// A paper keyed in with "Ekle": the new card's defaults for the kind.
CSSatir CSYeniKagit(const SessionContext& ctx, const Db& db, const CSBordro& b, const QString& cariDoviz);

// ---- saving ----------------------------------------------------------------------

// The save checks in the form's order; throws IslemReddi with the message.
void CSBordroKontrol(const Db& db, const CSBordro& b);
// The first line whose cash box is no known one, on a kind that takes a cash
// box; -1 when none.
int CSKasasizSatir(const Db& db, const CSBordro& b);
// A card's three amounts from the one its base (PARA_BAZ T, U, D) names and
// the rates: a missing dollar or currency rate is the day's selling rate, a
// rate the card holds is kept (the local currency is always 1). Answers the
// stamp duty the amount needs ("Gerekli Pul"). A rate the base needs and the
// day lacks is refused (CSKurKontrol) with the card left as it was.
double CSTutarHesapla(const SessionContext& ctx, const Db& db, CSKartBilgisi& k, const QDate& tarih);
// The card dialog's checks ("&Sakla"), without the due-date question.
void CSKartKontrol(const CSKartBilgisi& k);
// A paper in a foreign currency needs its rate, and a paper entered in dollars
// (base U) the dollar's: none (0) is refused with the missing-rate message for
// the day the rate was looked up on. CSTutarHesapla checks this first, so a
// typed amount is never converted into 0.
void CSKurKontrol(const SessionContext& ctx, const CSKartBilgisi& k, const QDate& kurTarihi);

// Saves a slip in one transaction: the number (new slip), the head, the
// lines, the cards and the mirror rows. Each card is locked and read again; a
// paper newly put on the slip that is no longer in a status the kind takes,
// or whose latest movement is later than the slip, is refused and nothing is
// written. Returns BORDRONO. Does not ask; see CSBordroKaydet.
double CSBordroYaz(const SessionContext& ctx, const Db& db, CSBordro& b);
// CSBordroYaz, run again after asking when another workstation holds a row.
double CSBordroKaydet(const SessionContext& ctx, const Db& db, CSBordro& b);

// After the commit: the accounting hand-over of kind E, by the switch of
// the slip's paper type (cheques C_MUH_KAY, notes S_MUH_KAY), for users
// whose diger10 is Y. Kinds whose lines end nothing in accounting are skipped.
bool CSBordroMuhasebeyeAktar(const SessionContext& ctx, const Db& db, double bordroNo);

// Whether the line of a paper on the slip may be removed (no later movement).
bool CSSatirSilinebilirMi(const Db& db, const CSBordro& b, const CSSatir& s);
// Whether the mirror row of a paper on the slip is tied into a debt closing.
bool CSBorcKapamaVar(const Db& db, double bordroNo, const CSGecis& g, double portfoyNo);

// The checks before the delete question: posted slip, closed debts.
void CSBordroSilOnKontrol(const Db& db, double bordroNo);
// Deletes a slip as the exact reverse of its save, in one transaction.
void CSBordroSil(const SessionContext& ctx, const Db& db, double bordroNo);

// The slip that an invoice opened, 0 when none.
double CSFaturaBordrosu(const Db& db, double refNo, const QString& refTip);

// ---- serial papers ---------------------------------------------------------------

// Due dates of `adet` serial papers after `kaynak`: kural 'H' every month on
// the source's day of month (clamped to the month's end), 'G' every `gun` days.
QList<QDate> CSSiraVadeleri(const QDate& kaynak, int adet, QChar kural, int gun);
// The copies of a line's paper with those due dates.
QList<CSSatir> CSSiraKagitlari(const CSSatir& kaynak, const QList<QDate>& vadeler);

// ---- opening cards ------------------------------------------------------------------

// What an opening card's status leaves of its places: a paper at the bank
// keeps the bank it lies at (CIRO_CKOD, TEMTAHSP_NO), an endorsed one its
// endorsee, an ended one none; a customer's paper keeps a bank only while it
// lies there, an own paper always keeps the account it is drawn on.
void CSDevirDurumAlanlari(CSKartBilgisi& k);
// Saves an opening card (B_TUR D) with its opening history line; a new one
// (PORTFOYNO 0) takes its number from NEWCSNO. Returns PORTFOYNO. A user
// whose cheque right (diger09) does not add is refused.
double CSDevirKaydet(const SessionContext& ctx, const Db& db, CSKartBilgisi k);
// Whether a card may be drawn on another account: an own paper with at
// most one history line.
bool CSBankasiDegisebilir(const CSKartBilgisi& k, int hareketSayisi);
// Corrects the descriptive columns of a card and, where the card may be
// drawn on another account, its bank code and account; amounts, status and
// places stay as the slips left them. A card deleted meanwhile is refused, so
// is a user whose cheque right (diger09) does not change.
void CSKartDuzelt(const SessionContext& ctx, const Db& db, const CSKartBilgisi& k);
// Register delete: only an opening card that no slip has moved, by a user
// whose cheque right deletes.
void CSKartSil(const SessionContext& ctx, const Db& db, double portfoyNo);

// Messages of this area.
QString CSKagitAlinamazMesaji(double portfoyNo);
inline QString CSKasaKoduMesaji() { return QStringLiteral("Kasa Kodu Seçilmelidir !"); }

} // namespace tornaly::accounts
