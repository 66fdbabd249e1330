#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"
#include "money/MoneyFormat.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace tornaly::accounts {

// ---- banks and their accounts ---------------------------------------------------

struct BankaKaydi {
    QString BANKA_KOD{}, BANKA_ADI{}, BANKA_SUBE{};
    qint64 KAYIT_SURUM = 0; // the version read with the bank
};

struct BankaHesabi {
    QString BANKA_KOD{}, HESAP_ADI{}, HESAR_TURU{}, HESAP_NO{}, DOVIZ_KODU{}, IBAN{};
    int VALOR = 0;
    double KOMISYON = 0;
    QString MUH_CHES{}, MUH_TAHSEN{}, MUH_KESCEK{}, MUH_TAKCEK{}, MUH_TEMSEN{}, MUH_SENKRED{}, MUH_TEMCEK{},
        MUH_CEKREDI{}, MUH_KOMISYON{};
    qint64 KAYIT_SURUM = 0; // the version read with the account
};

// The ledger-code columns of an account, in the order of its "Seç" buttons.
const QStringList& BankaMuhKodKolonlari();

QList<BankaKaydi> Bankalar(const Db& db);
std::optional<BankaKaydi> BankaOku(const Db& db, const QString& kod);
QList<BankaHesabi> BankaHesaplari(const Db& db, const QString& bankaKod);
std::optional<BankaHesabi> BankaHesabiOku(const Db& db, const QString& bankaKod, const QString& hesapNo);

// Saves a bank; a saved bank keeps its code. A change is refused over a
// bank saved elsewhere since it was read (its KAYIT_SURUM).
void BankaKaydet(const Db& db, const BankaKaydi& b, bool yeni);
// Saves an account. A new account of type 1 or 2 holds the local currency
// whatever was chosen; a saved one keeps its number, type and currency, and
// its change writes only the name, the IBAN and the commission, refused over
// an account saved elsewhere since it was read.
void BankaHesabiKaydet(const SessionContext& ctx, const Db& db, BankaHesabi h, bool yeni);
// Writes one ledger code of a saved account (the "Seç" buttons): a change
// of the account, refused without the right to change accounts (diger09 D
// or Y); an account deleted meanwhile is refused.
void BankaHesabiMuhKoduYaz(const SessionContext& ctx, const Db& db, const QString& bankaKod, const QString& hesapNo,
                           const QString& kolon, const QString& kod);
// A bank with accounts, or an account with any bank row, is refused.
void BankaSil(const Db& db, const QString& kod);
void BankaHesabiSil(const Db& db, const QString& bankaKod, const QString& hesapNo);
inline QString BankaHesabiVarText() { return QStringLiteral("Bu Banka ile Hesapları Var.Silinemez!"); }
inline QString BankaHesapNoGerekliText() { return QStringLiteral("Hesap No Bilgisini Vermeden Kayıt Saklanamaz."); }
inline QString BankaHesapHareketVarText() { return QStringLiteral("Bu Banka Hesap No ile İlgili İşlem Var.Silinemez!"); }

// "1.Ticari Hesap" ... "6.Kredi Kartı Komisyon Hesabı"; empty for other letters.
QString HesapTuruMetni(const QString& tur);
QStringList HesapTurleri();
// The letter of a type's text; empty for a text of no type.
QString HesapTuruHarfi(const QString& metin);

// What the picker returns; an empty BanKodu means nothing was chosen.
struct TBankParam {
    QString BanKodu, BankAd, BankHspNo;
    double Komisyonu = 0;
    QString HTur, DvzKod, BSubesi, HspMuhKod;
};

// What the picker returns for an account (the bank's name and branch read).
TBankParam BankaParametresi(const Db& db, const BankaHesabi& h);

// The picker's checks on the chosen account, in order; the message, or none.
std::optional<QString> BankaHesapSecKontrol(const BankaHesabi* hesap, const QString& tipUyumu,
                                            const QString& tipDoviz);

// ---- balances ------------------------------------------------------------------

// Sums of one account's rows in one currency (or over all currencies).
struct BankaToplami {
    QString doviz;
    double borc = 0, alacak = 0, borcUsd = 0, alacakUsd = 0, borcDvz = 0, alacakDvz = 0;
    // Credit less debit: money in the account gives a negative balance, a "B".
    double bakiye() const { return alacak - borc; }
    double bakiyeUsd() const { return alacakUsd - borcUsd; }
    double bakiyeDvz() const { return alacakDvz - borcDvz; }
    void ekle(const BankaToplami& t);
};

// The three balances of an account, per currency and in total: the current
// account without cheques and notes, the cash balance that counts the papers
// already collected, and the general balance that adds the papers still in
// clearing or at collection at this account. Nothing is stored: every
// reader (bank form, picker, statement) asks here. With an end date only the
// rows up to that day count.
struct BankaBakiyeleri {
    QList<BankaToplami> cariHesap, nakit, genel;
    BankaToplami cariHesapToplam, nakitToplam, genelToplam;
};
BankaBakiyeleri BankaBakiyeleriOku(const Db& db, const QString& bankaKod, const QString& hesapNo,
                                   const QDate& bitis = {});
// A bank's sums over all its accounts and rows, without restriction.
BankaToplami BankaToplamiOku(const Db& db, const QString& bankaKod);

// The cash-balance rule as a condition on BANKHRKA rows aliased A.
QString NakitBakiyeKosulu();

// The cash balance alone (the statement's balance grid), up to a day when given.
BankaToplami BankaNakitToplami(const Db& db, const QString& bankaKod, const QString& hesapNo,
                               const QDate& bitis = {});

// ---- the account statement -------------------------------------------------------

// Which rows a statement shows: a range of days (either end may be open)
// and, for the print, the cheque and note rows alone or without them.
struct BankaEkstreFiltresi {
    enum CekSenet { Tumu, CekSenetDisi, CekSenetHareketleri };
    QDate bas, bit;
    CekSenet cekSenet = Tumu;
};
// The statement's rows in date order, and its values.
QString BankaEkstreSorgusu(const BankaEkstreFiltresi& f, const QString& bankaKod, const QString& hesapNo,
                           QVariantMap& binds);
// The rows of the statement summed per kind and paper kind, over the filter.
struct BankaTurToplami {
    QString tip, csTip;
    double borc = 0, alacak = 0, borcUsd = 0, alacakUsd = 0;
};
QList<BankaTurToplami> BankaEkstreTurToplamlari(const Db& db, const BankaEkstreFiltresi& f, const QString& bankaKod,
                                                const QString& hesapNo);

// "---   " for zero, else the value with " (A)" or, negated, " (B)".
QString BankaBakiyeMetni(double bakiye, const QString& format = MoneyDisplayFormat());

} // namespace tornaly::accounts
