#pragma once
#include "connection/DonPara.h"
#include "db/Database.h"
#include "services/MuhasebeHesapSec.h"
#include "workshop/common/Soru.h"

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

namespace tornaly {
struct SessionContext;
}

namespace tornaly::workshop {

// The labour model that stands for every model.
inline QString GenelModel() { return QStringLiteral("ZZ"); }

// Columns of the labour card, in the order the card reads them.
QStringList FrtKolonlari();
// A labour card; empty when the (code, model) has none.
QVariantMap FrtOku(const Db& db, const QString& kod, const QString& model);
// A new card's row: currency "USD".
QVariantMap YeniFrtSatiri();
// The kinds "Hizmet-Masraf" (H) and "Diğer" (D) are valid for every model.
void FrtTurSec(QVariantMap& row, const QString& kbmy);

// Save of the card. A card without code or VAT is refused (IslemReddi); false
// when the time question is answered no and nothing is written. A database
// error (a duplicate code and model) is thrown with the database's text.
// A stored card gets only the columns that differ from `okunan`, the row as
// the window read it (all when empty): a price or an accounting code written
// meanwhile by another operation stays.
// A card without a time is saved only when `sor` answers yes (without `sor`,
// it is not saved). A stored card is saved only over the version
// (KAYIT_SURUM) its window read: an older copy, or one of a card deleted
// meanwhile, is refused and writes nothing; `row` takes the version the save
// leaves.
bool FrtKaydet(const Db& db, QVariantMap& row, bool yeni, const QString& eskiKod = {},
               const QString& eskiModel = {}, const QVariantMap& okunan = {}, const Soru& sor = {});
// Delete from the list, once the window has asked: refuses (IslemReddi) a code
// used on any invoice or work order (for every model), then deletes the
// (code, model) row.
void FrtSil(const Db& db, const QString& kod, const QString& model);

// The labour list query. Code and name match as prefixes (LIKE escaped),
// the model exactly; `tumu` lists every card.
struct FrtArama {
    QString kod, ad, model;
};
QString FrtListeSorgusu(const FrtArama& a, const Db& db, QVariantMap& binds);

// The picker's answer from a list row (KodStr code, IlkStr model, str1 name,
// num1 time, num2 unit price, num3 VAT, dvz currency).
TDonPara FrtDonPara(const QVariantMap& row);

// List price of a labour code for the vehicle's labour model: the model's own
// card wins over the "ZZ" card. 0 when neither exists.
double FrtListeFiyati(const Db& db, const QString& kod, const QString& ozel1);
// The warranty hourly price (group "G"); 0 when none.
double GarantiSaatFiyati(const Db& db);

// The statements of "Birim Fiyatları Güncelle", in the order they run.
struct FrtFiyatKomutu {
    QString sql;
    QVariantMap binds;
};
QList<FrtFiyatKomutu> FrtBirimFiyatKomutlari(const Db& db, double grupsuz);
// The batch as the "D" start parameter shows it: a statement a line, with its values.
QString FrtFiyatKomutlariMetni(const QList<FrtFiyatKomutu>& komutlar);

// Price × 10000 rounded to the nearest whole number, halves to even, / 10000.
double FiyatDortHane(double fiyat);
// "Birim Fiyatları Güncelle": writes every group price (but "G") into the
// operations of that kind and the no-group price `grupsuz` into the operations
// without a kind (and kind D when D has no price), marks those D. One
// transaction: on failure nothing changes and the error is thrown.
void FrtBirimFiyatGuncelle(const Db& db, double grupsuz);

// The ledger-code columns of a labour card with their captions, in the card's
// order, and whether a code's picker needs the accounting-code right: those
// of the stock card (KartMuhKodlari, KartMuhKoduHakIster).
QList<QPair<QString, QString>> FrtMuhKodlari();
bool FrtMuhKoduHakIster(const QString& kolon);
// The cards' ledger-code picker (KartMuhKodSecici), which accounting installs.
using MuhKodSecici = KartMuhKodSeciciFn;
void SetMuhKodSecici(MuhKodSecici secici);
const MuhKodSecici& FrtMuhKodSecici();

// The working prices of the labour price form: the group prices K, B, M, D
// and the no-group price.
struct FrtCalismaFiyatlari {
    double kf = 0, bf = 0, mf = 0, df = 0, ef = 0;
};
// Reads the group prices; `grupsuz` above 0 becomes the no-group price,
// otherwise `f.ef` stays.
void FrtGrupFiyatlariOku(const Db& db, FrtCalismaFiyatlari& f, double grupsuz);
// The price a labour row takes when it is posted from the price form, by its
// kind letter: K, B and M their group's price (0 too); D the D price, else
// the no-group price, else unchanged; any other letter or none the no-group
// price (else unchanged) and the kind becomes D.
void FrtSatirFiyatla(QVariantMap& row, const FrtCalismaFiyatlari& f);

// The group rows (GRUP_KOD, GRUP_AD, BR_FIYAT_TL, BR_FYT_USD) by letter.
QList<QVariantMap> FrtGruplari(const Db& db);
// Stores a group row; `eskiKod` empty adds it. A letter in use by another
// row is refused.
void FrtGrupKaydet(const Db& db, const QString& eskiKod, const QVariantMap& row);
void FrtGrupSil(const Db& db, const QString& kod);
// Posts a labour row edited in the price form (time, kind, prices, currency,
// English name, group), repriced by its kind first. Like the card, only over
// the version (KAYIT_SURUM) the row was read at; `row` takes the version left.
void FrtFiyatSatiriKaydet(const Db& db, QVariantMap& row, const FrtCalismaFiyatlari& f);
// The price form's own delete: the (code, model) row, without the in-use check
// of the list. A row another workstation deleted meanwhile is refused.
void FrtSatiriSil(const Db& db, const QString& kod, const QString& model);

} // namespace tornaly::workshop
