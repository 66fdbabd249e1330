#pragma once
#include "db/Database.h"
#include "db/KayitSurumu.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace tornaly::accounts {

// ---- account groups (CARIYETKIGRUP) -------------------------------------------

struct CariGrubu {
    QString GRUP_KODU, GRUP_ADI;
    bool sabit = false;
};
QList<CariGrubu> CariGruplari(const Db& db);
inline QString SabitGrupText() { return QStringLiteral("Sabit Grup Tanımlarında Değişiklik Yapamazsınız !"); }
// Renames a group; fixed groups are refused with SabitGrupText (returned).
std::optional<QString> CariGrupAdiDegistir(const Db& db, const QString& kod, const QString& yeniAd);

// The group letters of the program's own fixed lists, in their order.
const QList<QPair<QString, QString>>& SabitCariGruplari();

// The groups hidden from a user by USERCARI, the groups each user may see:
// every other group of the account groups and of the accounts, when the user
// has rows there; none when not (or when the table is not installed).
QStringList KullaniciGizliGruplari(const Db& db, const QString& kullanici);
// The condition (" AND ...") that leaves out the rows whose account code
// (`cariKolonu`) belongs to an account of one of `gruplar`; rows without an
// account, or of an account without a group, stay. Its values go into
// `baglar` as GG0, GG1, ...; empty when there is no group.
QString GizliGrupKosulu(const QStringList& gruplar, const QString& cariKolonu, QVariantMap& baglar);

// ---- special codes (CARIG) -------------------------------------------------------

QStringList CariOzelKodlari(const Db& db, int cgNo);
void CariOzelKodEkle(const Db& db, int cgNo, const QString& kod);
inline QString OzelKodKullanilmisText() { return QStringLiteral("Kayıt kullanılmış silinemez!"); }
inline QString OzelKodVarText() { return QStringLiteral("Bu kod listede zaten var."); }
// Corrects a code of list `cgNo` (1 to 3): the list and every account that
// carries the code in that list's column (OZEL_KOD_n) take the new one, in one
// transaction, so that no account is left with a code the list no longer
// offers. An empty or too long code, or one the list holds already, is
// refused, as is a code removed meanwhile. Returns the code stored.
QString CariOzelKodDegistir(const Db& db, int cgNo, const QString& eski, const QString& yeni);
// Deletes a code of list `cgNo` unless an account uses it in that list's column.
std::optional<QString> CariOzelKodSil(const Db& db, int cgNo, const QString& kod);
// Adds every non-empty special code used on the accounts and missing from the
// list of its number; returns how many were added.
int CariKartlardakiGruplariGetir(const Db& db);

// ---- provinces and districts --------------------------------------------------------

struct Sehir {
    QString SEHIR, ALANKODU, PLAKA;
    qint64 KAYIT_SURUM = YeniKayitSurumu; // as read; a save over an older copy is refused
};
QList<Sehir> Sehirler(const Db& db);
// A province read by its name, with its version; none when there is none.
std::optional<Sehir> SehirOku(const Db& db, const QString& sehir);
QStringList Ilceler(const Db& db, const QString& sehir);
inline QString SehirBosText() { return QStringLiteral("Şehir ve Plaka (sayı) boş geçilemez."); }
inline QString SehirVarText() { return QStringLiteral("Bu şehir zaten tanımlı."); }
inline QString IlceVarText() { return QStringLiteral("Bu ilçe zaten tanımlı."); }
inline QString SehirKullanilmisText() { return QStringLiteral("Kayıt ile İlgili İşlem Var.Silinemez!"); }
// Stores a province, the one save of its card and of its list's grid: a new
// one (KAYIT_SURUM new: its name must be free), or the area code of a stored
// one over the version read (its name and plate stay: the accounts' addresses
// and the districts hang on them). A name left empty or a plate that is no
// number is refused, as is a copy older than the stored one. Returns the
// version stored.
qint64 SehirKaydet(const Db& db, const Sehir& s);
void IlceEkle(const Db& db, const QString& plaka, const QString& ilce);
void IlceSil(const Db& db, const QString& plaka, const QString& ilce);
// Corrects a district's name (an account's address keeps the text it holds).
// An empty or too long name, or one the province has already, is refused, as
// is a district removed meanwhile. Returns the name stored.
QString IlceAdiDegistir(const Db& db, const QString& plaka, const QString& eski, const QString& yeni);
// Removes a province read at `s.KAYIT_SURUM` together with its districts;
// refused when an account's address names it or when it changed meanwhile.
void SehirSil(const Db& db, const Sehir& s);

// ---- countries -------------------------------------------------------------------------

QStringList Ulkeler(const Db& db);

// Turkey's 81 provinces with their plate and area codes, their districts, and
// the countries, from the lists kept with the program (accounts/data). Each
// table is filled only while it is empty, so a company's own lists stay as
// they are. Every new company database gets them through its migration.
void IlIlceUlkeYukle(const Db& db);

} // namespace tornaly::accounts
