#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::workshop {

// ---- Service campaigns (KAMPIE, KAMPIEAY) ----

// What the vehicle list of a new campaign is built from: the owners of
// vehicle cards whose chassis has no work order received in the no-visit
// period (both days included). Empty model, year 0 and empty group mean all.
struct KampanyaKriteri {
    QString model;       // segment code (MODEL.MODEL)
    int yil = 0;         // ARC_MODEL_TRH; with `yil2` the range yil..yil2
    int yil2 = 0;
    QString cariGrup;    // CARI_GRP_KOD
    QDate gelmeBas, gelmeSon;
};

// The account-group choices of the criteria, in the order of the radio items:
// "Tümü" first (no letter).
struct CariGrupSecenegi {
    const char* baslik;
    const char* harf;
};
const QList<CariGrupSecenegi>& KampanyaCariGruplari();

inline QString MerkezKampanyaMesaji()
{
    return QStringLiteral("Merkez Kaynaklı Kampanyalarda Değişiklik Yapamazsınız...!");
}
// True for a campaign that came from the distributor's centre (read-only).
bool KampanyaMerkezden(const QVariantMap& kampanya);

// A new campaign: SNO taken from NEWKAMP (used up even when never saved),
// no-visit period from 180 days before the server's day to that day, type
// "S", origin "B".
QVariantMap KampIEYeni(const Db& db);
// The stored campaign; empty when there is none.
QVariantMap KampIEOku(const Db& db, double sno);

// The vehicles the criteria find, as the list shows them before it is kept.
QList<QVariantMap> KampanyaAracListesi(const Db& db, const KampanyaKriteri& k);
// "Listeyi Sakla": the campaign row and the list the criteria find, in one
// transaction, by one INSERT ... SELECT. A list without rows writes nothing.
// Answers the rows kept.
int KampanyaListeSakla(const Db& db, const QVariantMap& kampanya, const KampanyaKriteri& k);
// "&Kaydet": the campaign row (new or changed). A centre campaign is refused.
// A stored campaign is saved only over the version (KAYIT_SURUM) its window
// read: an older copy, or one of a campaign deleted meanwhile, is refused and
// writes nothing. `kampanya` takes the version the save left.
void KampIEKaydet(const Db& db, QVariantMap& kampanya);
// "&Sil" of the browser: the campaign and its list together (centre ones too).
void KampIESil(const Db& db, double sno);

enum class KampIESirasi { Adi, No, Baslangic };
QList<QVariantMap> KampIEListesi(const Db& db, KampIESirasi sira);
// The kept list of a campaign; with `sadeceKatilimci` only the vehicles that
// came with a work order.
QList<QVariantMap> KampIEAraclari(const Db& db, double sno, bool sadeceKatilimci = false);
// Removes one vehicle from a campaign's list (refused for a centre campaign).
void KampIEAracSil(const Db& db, double sno, const QString& sase);
// "&Excelden Şase Al": stores the chassis numbers (trimmed, blanks skipped,
// each once) in the campaign's list with the owner's data when the vehicle
// card is known; the campaign row is written first when it is new. Answers
// the rows added. Each chassis is a step of `iz` when given; its "İptal"
// (IsIptalEdildi) leaves nothing written.
int KampIEExcelSase(const Db& db, const QVariantMap& kampanya, const QStringList& saseler, IsIzleyici* iz = nullptr);

// The campaigns a vehicle can take on the reception day: the day inside the
// campaign's period, and either the campaign is not per-chassis and model
// segment and year fit, or it lists the chassis. Newest end date first; each
// campaign once, with the vehicle's list row when it has one.
QList<QVariantMap> KampanyaSecListesi(const Db& db, const QString& sase, const QString& arcModelKodu, int modelYili,
                                      const QDate& gun);
// Inside the caller's work-order save: sets ISEMRI.KAMPIE_NO and moves the
// campaign's participation mark (KAMPIEAY.ISEMRINO) from the old campaign to
// the new one.
void IsEmriKampanyaYaz(const Db& db, const QString& isEmriNo, const QString& sase, double yeniSno);

// ---- Technical campaigns (KAMPDOC, KAMPANYA) ----

// A new document: DOC_NO from the NEWKAMPDOC counter (1000 first), today,
// active. Not stored until KampDocKaydet.
QVariantMap KampDocYeni(const Db& db);
QList<QVariantMap> KampDocListesi(const Db& db);
QVariantMap KampDocOku(const Db& db, int docNo);
// Writes a document (inserted when new); the campaign code and date are
// required. A stored document is saved only over the version (KAYIT_SURUM)
// its window read: an older copy, or one of a document deleted meanwhile, is
// refused and writes nothing. `doc` takes the version the save left.
void KampDocKaydet(const Db& db, QVariantMap& doc);
// Deletes a document with its chassis list, in one transaction.
void KampDocSil(const Db& db, int docNo);

// "Şase &Ara": every vehicle card whose chassis matches the typed text (the
// user's % is a wildcard, _ is taken literally), in chassis order.
QList<QVariantMap> KampAracAra(const Db& db, const QString& desen);
// "Ekle": puts the chassis on the document's list; false when it is already there.
bool KampanyaAracEkle(const Db& db, int docNo, const QString& sase);
// "&Excelden Şase Al": every non-blank cell, trimmed, once; answers the rows
// added. Steps and "İptal" as KampIEExcelSase.
int KampanyaExcelSase(const Db& db, int docNo, const QStringList& hucreler, IsIzleyici* iz = nullptr);
QList<QVariantMap> KampanyaAraclari(const Db& db, int docNo);
void KampanyaAracSil(const Db& db, int docNo, const QString& sase);
// "Kamp.Yapıldı": switches the done mark; answers the new mark.
int KampanyaYapildiDegistir(const Db& db, int docNo, const QString& sase);
// "Yapıldı" picked in its cell: stores the done mark (1 or 0).
void KampanyaYapildiYaz(const Db& db, int docNo, const QString& sase, int yapildi);

// The open technical campaigns of a chassis (not done yet), active ones first.
QList<QVariantMap> AracTeknikKampanyalari(const Db& db, const QString& sase);
// True when the chassis has an open technical-campaign document.
bool TeknikKampanyaVar(const Db& db, const QString& sase);
// "Tek.Kamp.Merkeze Gön.": reports the campaign work on the chassis to the
// distributor (as this dealer, with the work order) and marks it done here.
// The central row is committed before the local mark; a second report of the
// same work is refused.
void TeknikKampanyaMerkezeGonder(const Db& central, const Db& db, const SessionContext& ctx, int docNo,
                                 const QString& sase, const QString& isEmriNo);

// The chassis-keyed tables the campaigns answer at reception.
void KampanyaKontrolleriniKur();

} // namespace tornaly::workshop
