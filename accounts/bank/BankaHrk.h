#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "db/KayitSurumu.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <functional>
#include <optional>

namespace tornaly::accounts {

// One BANKHRKA row: a line of a bank voucher, or a row another document
// (offset slip, cheque and note slip) writes into the bank ledger.
struct BankaHrkaSatiri {
    double HRK_NO = 0;
    double SIRANO = 0;
    QDate TARIH;
    QString TIP;
    QString BANKA_KOD, HESAP_NO, CARI_KOD;
    double BORC = 0, BORC_USD = 0, BORC_DVZ = 0, ALACAK = 0, ALACAK_USD = 0, ALACAK_DVZ = 0;
    QString DOVIZ_KODU;
    QChar PARA_BAZ = QLatin1Char('T');
    double TL_KURDEGER = 0, TL_USDEGER = 0;
    QString KASAKOD, MUH_KARSI;
    double KOMISYON = 0;
    int TAKSIT_SAY = 0;
    QString BELGE_NO, ACIKLAMA;
    QVariant REF_NO;
    QString REF_TIP, ALT_TIP;
    QVariant PORTFOYNO;
    QString CS_TIP;

    // Any credit amount above 0: the line carries the credit side.
    bool alacakli() const { return ALACAK > 0 || ALACAK_USD > 0 || ALACAK_DVZ > 0; }
};

// The six amounts of a line and the base they were typed in (BORC, BORC_USD,
// BORC_DVZ, ALACAK, ALACAK_USD, ALACAK_DVZ, PARA_BAZ), as the bank ledger and
// the cash and offset slips store them: bound into a statement, read from a row.
template <class Satir>
Query& TutarlariBagla(Query& q, const Satir& s)
{
    return q.bind(QStringLiteral("BORC"), s.BORC)
        .bind(QStringLiteral("BORC_USD"), s.BORC_USD)
        .bind(QStringLiteral("BORC_DVZ"), s.BORC_DVZ)
        .bind(QStringLiteral("ALACAK"), s.ALACAK)
        .bind(QStringLiteral("ALACAK_USD"), s.ALACAK_USD)
        .bind(QStringLiteral("ALACAK_DVZ"), s.ALACAK_DVZ)
        .bind(QStringLiteral("PARA_BAZ"), QString(s.PARA_BAZ));
}
template <class Satir>
void TutarlariOku(const Query& q, Satir& s)
{
    s.BORC = q.num(QStringLiteral("BORC"));
    s.BORC_USD = q.num(QStringLiteral("BORC_USD"));
    s.BORC_DVZ = q.num(QStringLiteral("BORC_DVZ"));
    s.ALACAK = q.num(QStringLiteral("ALACAK"));
    s.ALACAK_USD = q.num(QStringLiteral("ALACAK_USD"));
    s.ALACAK_DVZ = q.num(QStringLiteral("ALACAK_DVZ"));
    const QString baz = q.str(QStringLiteral("PARA_BAZ"));
    s.PARA_BAZ = baz.isEmpty() ? QLatin1Char('T') : baz.at(0);
}

// Reads a money document numbered `no`: its head from `tablo` (key HRK_NO),
// with the fields every head has (HRK_NO, TARIH, TIP, FIS_NO, KAYIT_SURUM)
// read into `f` and the rest through `bas`, then its lines from
// `satirTablosu` in the order of `sira`, each through `satir`. False when
// there is no such document.
template <class Fis>
bool HrkBelgesiOku(const Db& db, const QString& tablo, const QString& satirTablosu, const QString& sira, double no,
                   Fis& f, const std::function<void(const Query&)>& bas,
                   const std::function<void(const Query&)>& satir)
{
    Query h(db, QStringLiteral("SELECT * FROM ") + tablo + QStringLiteral(" WHERE HRK_NO=:N"));
    h.bind(QStringLiteral("N"), no).exec();
    if (!h.next())
        return false;
    f.HRK_NO = h.num(QStringLiteral("HRK_NO"));
    f.TARIH = h.date(QStringLiteral("TARIH"));
    f.TIP = h.str(QStringLiteral("TIP"));
    f.FIS_NO = h.value(QStringLiteral("FIS_NO"));
    f.KAYIT_SURUM = KayitSurumuOku(h.value(QStringLiteral("KAYIT_SURUM")));
    bas(h);
    Query q(db, QStringLiteral("SELECT * FROM ") + satirTablosu + QStringLiteral(" WHERE HRK_NO=:N ORDER BY ") + sira);
    q.bind(QStringLiteral("N"), no).exec();
    while (q.next())
        satir(q);
    f.toplamlariHesapla();
    return true;
}

// The one writer of the bank ledger: inserts the row inside the caller's
// transaction. The month and year follow the row's date.
void BankaHrkaYaz(const Db& db, const BankaHrkaSatiri& s);
// Removes the rows another document wrote under its own number and kind
// (an offset slip's rows are kind B).
void BankaHrkaSil(const Db& db, double refNo, const QString& tip);

// A bank voucher: the BANKHRK head and its lines.
struct BankaHrkFisi {
    double HRK_NO = 0;
    QDate TARIH;
    QString TIP;
    double BORC = 0, BORC_USD = 0, ALACAK = 0, ALACAK_USD = 0;
    QVariant FIS_NO, REF_NO;
    QString REF_TIP, ALT_TIP;
    qint64 KAYIT_SURUM = YeniKayitSurumu; // as read; a save over an older copy is refused
    QList<BankaHrkaSatiri> satirlar;

    void toplamlariHesapla();
};

// "Banka-Kasa İşlemleri" ... for the entry form (`kisa` false) and the
// statement's shorter texts (`kisa` true); empty for unknown letters.
QString BankaHrkTipMetni(const QString& tip, bool kisa = false);
// The eight kinds a new voucher may take, in the browse menu's order.
const QStringList& BankaHrkYeniTipleri();
bool BankaHrkCariliMi(const QString& tip); // G, H, K

// Takes the next voucher number (NEWBHRK), committed at once: the form
// takes it when it opens a new voucher, so a cancelled one leaves a gap.
double YeniBankaHrkNo(const Db& db);
// `adet` numbers from NEWBHRK at once, for a document's bank lines; the first.
double YeniBankaHrkNolari(const Db& db, int adet);

// The posting rules of one line: the day's selling rate for an empty or 0
// rate (1 for the local currency), and the amounts of its side from PARA_BAZ,
// without rounding. A foreign line without a rate is refused.
void BankaHrkSatirHesapla(const SessionContext& ctx, const Db& db, const QDate& tarih, BankaHrkaSatiri& s);
// The same rules without refusing: the missing rate's message, and the line
// then keeps its amounts (an entry form shows them as typed until the save).
std::optional<QString> BankaHrkSatiriniCevir(const SessionContext& ctx, const Db& db, const QDate& tarih,
                                            BankaHrkaSatiri& s);

// The first line of a cash voucher (kind I) whose cash box is empty or no
// known one; -1 when none. Such a line is refused "Kasa Kodu Seçilmelidir !".
int BankaHrkKasasizSatir(const Db& db, const BankaHrkFisi& fis);
// The save checks in the form's order; the message, or none.
std::optional<QString> BankaHrkKontrol(const SessionContext& ctx, const Db& db, const BankaHrkFisi& fis);

// Saves a voucher in one transaction: the head, its lines, the current-account
// mirrors (kinds G, H, K: one row per line, sides swapped) and the cash
// mirrors (kind I). A failure leaves nothing. Returns HRK_NO. A copy older
// than the stored voucher is refused; so is a voucher inside a voucher
// shared with others (a day's bulk run). A voucher posted on its own gets
// its accounting voucher rebuilt in the same transaction (`birlestir`: lines
// of one account merged, as the posting takes it).
double BankaHrkKaydet(const SessionContext& ctx, const Db& db, BankaHrkFisi& fis, bool birlestir = false);

std::optional<BankaHrkFisi> BankaHrkOku(const Db& db, double hrkNo);

// Deletes a voucher with its lines and the mirrors of its own kind, in one
// transaction; one posted to accounting is refused.
void BankaHrkSil(const SessionContext& ctx, const Db& db, double hrkNo);

// The voucher of an invoice's bank payment: the one written before for the
// same source and kind, or a new one with one line of the amount (debit for
// side B, else credit).
BankaHrkFisi BankaHrkFaturaOdemeHazirla(const SessionContext& ctx, const Db& db, const QString& refTip,
                                        const QString& taraf, const QString& tip, double tutar,
                                        const QString& hesapNo, const QString& bankaKod, const QString& cariKod,
                                        const QString& belgeNo, double refNo);

// Accounting hand-over after a committed save, kind B: the bank switch
// decides, asking when it says so. `birlestir` merges lines of one code. A
// voucher posted before was posted again by its save: nothing is asked.
bool BankaHrkMuhasebeyeAktar(const SessionContext& ctx, const Db& db, const BankaHrkFisi& fis, bool birlestir);

} // namespace tornaly::accounts
