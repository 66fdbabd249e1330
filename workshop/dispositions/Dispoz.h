#pragma once
#include <functional>
#include "guard/IslemReddi.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "workshop/common/Soru.h"

namespace tornaly::workshop {

// An attendance reading chosen for a labour line, kept until the save
// writes it into PEROKUM.
struct PdksSecimi {
    QString ISEMERINO;
    int SIRANO = 0;          // labour line
    QString ARIZA_KODU;
    double SURE = 0;         // sold time
    double FIILISURE = 0;
    QString IS_TIP;
    QString PER_KOD;
    int DOSYASIRANO = 0;     // PEROKUM.SIRANO of the reading
};

// The dispositions of one work order as the form holds them.
struct DispozBelgesi : IsEmriBelgesi {
    QList<PdksSecimi> pdks;
    QVariantMap musteri;
    QString tipAdi; // the work-order type's name (ISEMRITIP)
    QVariantMap baslikDegisiklikleri; // header columns changed on the form (KM_RESET, notes)
};

DispozBelgesi DispozYukle(const Db& db, const QString& isEmriNo);
// "A:Arıza": the work order's type letter, ":" and the type's name.
QString DispozTipMetni(const DispozBelgesi& b);

// ---- Labour lines -------------------------------------------------------
// The labour search: active cards other than kind H, for the vehicle's labour
// model and "ZZ" (only "ZZ" when the vehicle has none). The typed text matches
// anywhere in the code or name (the one part and labour search: typed text
// literal, Turkish case folding); `kodTam` matches the code exactly.
struct FrtAramaDispoz {
    QString kod, ad, kodTam;
};
QString DispozFrtSorgusu(const Db& db, const FrtAramaDispoz& a, const QString& ozel1, QVariantMap& binds);

// Adds a labour card as a line (FRTEkle). Answers the new line's index, or -1
// when nothing was added (same code already there, the question answered No,
// a closed work order, a card of another labour model, an inactive card or a
// code the damage-labour check refuses).
// The code already there as the expert's line: a second line only when `sor`
// answers yes to "Bu İşçilik Kaydı var!, ..." (without `sor`, none).
// `parcadan`: the parts-to-labour commands always append a line of their own.
int IscilikEkle(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const QVariantMap& frt, bool parcadan = false,
                const Soru& sor = {});
// Adds the active card of the code for the vehicle's labour model (or "ZZ");
// refused (IslemReddi) with "Parçaya tanımlı işçilik kodu bulunamadı!" when none.
int IscilikEkleKod(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const QString& kod, bool parcadan = false);

// "Teklif Aktar": the quote's labour operations join the labour lines. A line
// of the same code that no claim holds takes the quote's time, price,
// discount and VAT; any other operation is appended as a customer line. The
// quote's number goes into TEKLIF_NO with the next save. Answers the lines
// added or changed (0: the quote has no labour, or the work order is closed).
int TeklifIscilikAktar(const Db& db, const SessionContext& ctx, DispozBelgesi& b, double tekNo);

// "Eksperden Aktar": every labour row of the work order's expertise file is
// appended as a customer line marked as the expert's ("EXP" E), at the file's
// time and price and the customer's labour discount. Answers the lines added.
int EksperIscilikAktar(const Db& db, const SessionContext& ctx, DispozBelgesi& b);

// Picks one of several labour codes tied to a part code; empty when cancelled.
using IscilikKoduSecici = std::function<QString(const QString& parcaKodu)>;
// "Parçaya İşçilik Seç" (F6): the labour tied to the parts line's part code is
// added and the parts lines `atanacak` are tied to it. Answers the new labour
// line's index, or -1 (the picker cancelled); a part already tied, or one
// without labour, is refused (IslemReddi) with the reason.
int ParcayaIscilikSec(const Db& db, const SessionContext& ctx, DispozBelgesi& b, int parcaIdx,
                      const QList<int>& atanacak, const IscilikKoduSecici& secici);
// "Parçalara İşçilik Seç" (Ctrl+F6): the same for every parts line from the
// first, each tied to its own labour line. Lines already tied are left as
// they are, so that a second press adds nothing. A part without labour is
// told through `bildir` and the next part follows. Answers the lines added.
int ParcalaraIscilikSec(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const IscilikKoduSecici& secici,
                        const Bildirim& bildir = {});

// The rules applied when a labour line is posted. `sonGtip` is the kind the
// line had when its edit began (a space for a new line), `onceki` the line
// before the edit (empty for a new line). False: the post is refused.
bool IscilikSatirKontrol(const Db& db, const SessionContext& ctx, const DispozBelgesi& b, QVariantMap& satir,
                         const QString& sonGtip, const QVariantMap& onceki, bool aktarim = false);
// A total typed into a labour line (users with the labour price right): a
// line whose code starts with "B" and that is not the expert's takes the time
// that total buys at its price, to one decimal (halves to the even
// neighbour); any other line keeps its time. The post then recomputes TOPLAM.
void IscilikToplamdanSure(QVariantMap& satir, double toplam);
// The mechanic of a labour line, as the personnel picker gives him.
void IscilikUstaAta(DispozBelgesi& b, int iscilikIdx, const QString& kod, const QString& bolum);
// Backspace or Delete on the mechanic: the line loses its mechanic, helper,
// actual time and department ("S" becomes H), and the device readings
// chosen for it are let go.
void IscilikUstaSil(DispozBelgesi& b, int iscilikIdx);
// Deletes a labour line: refused (IslemReddi) with "Bu kalemin Garanti Talebi
// var!" while a warranty claim holds it. The parts tied to it lose their tie and its
// chosen device readings are let go. `onay` asks the grid's confirmation.
bool IscilikSil(DispozBelgesi& b, int iscilikIdx, const std::function<bool()>& onay = {});

// A parts line posted on the dispositions form: EXP "R" only on kind G; a
// line taken by a warranty claim is refused with its message. The clerk's
// discount cap applies only when the discount itself was typed
// (`iskontoDegisti`): a customer's larger rate stays through other edits.
bool DispozParcaKontrol(const SessionContext& ctx, const DispozBelgesi& b, QVariantMap& satir, bool iskontoDegisti);

// Ties the parts lines `parcaIdx` to the labour line (F9) / unties one (Ctrl+F9).
void ParcayaIscilikAta(DispozBelgesi& b, const QList<int>& parcaIdx, int iscilikIdx);
void ParcaIscilikAtamaSil(DispozBelgesi& b, int parcaIdx);

// "Fiyatları Güncelle": each parts line of an open work order takes the
// card's sale price (for users without the price right too). "Fiyatları TL
// ye Sabitle" drops the currency once `sor` answers yes.
bool DispozFiyatGuncelle(const Db& db, DispozBelgesi& b);
bool FiyatlariTLyeSabitle(DispozBelgesi& b, const Soru& sor);

// ---- Totals and save ----------------------------------------------------
bool IscilikAtamaYok(const DispozBelgesi& b);
bool BekleyenYPvar(const QList<QVariantMap>& parcalar);

// What "Sakla" puts to the user before its transaction, as the window hands it in.
struct DispozKaydetSorulari {
    Bildirim bekleyenParca;   // "Bu İşemrine ait Bekleyen Parçalar var.": told, the save goes on
    Soru atamasizGaranti;     // warranty parts without labour: saved only on yes (never without it)
};

// "Sakla": a closed work order is refused, then the pending-parts notice and
// the question about warranty parts without labour, then one transaction:
// header changes, totals with DISPOZ_YAP = 'E', the parts and labour lines,
// the warehouse movements and the attendance assignments. On failure the
// database is as before and the refusal (IslemReddi) carries "Hata:" + text;
// the document keeps its changes. True when saved (the caller reloads),
// false when the question was not answered yes.
bool DispozKaydet(const Db& db, const SessionContext& ctx, DispozBelgesi& b, const DispozKaydetSorulari& sorular = {},
                  const KayitAdimi& adim = {});

// The notes panel's "Sakla": the panel's header columns (`notlar`, column ->
// value) that differ from the document are written to the work order at
// once, in their own transaction; the lines and other header changes wait
// for "Sakla". A closed or missing work order is refused (IslemReddi) and
// nothing is written. The document then holds the written values.
void DispozNotlariYaz(const Db& db, DispozBelgesi& b, const QVariantMap& notlar);

// ---- Close and reopen ---------------------------------------------------
// A user without the right, a work order of a past year or one invoiced is
// refused (IslemReddi); the close and the reopen go on only once `sor`
// answers yes to their question. The configured company's close is refused
// (LogdaIslenmemisKayit) while its outside log holds unprocessed parts
// movements, and logs the vehicle's status; its reopen only logs the reason
// and leaves the reopening to its "isemri_ac" page (`sayfadaAcilacak` set,
// false returned). A failed close is refused with "Hata:" + text.
class LogdaIslenmemisKayit : public IslemReddi {
public:
    using IslemReddi::IslemReddi;
};
bool IsEmriKapat(const Db& db, const SessionContext& ctx, const QString& isEmriNo, const Soru& sor);
// Whether the stored work order is closed (an unknown number counts as closed).
bool IsEmriKapaliMi(const Db& db, const QString& isEmriNo);
bool IsEmriTekrarAc(const Db& db, const SessionContext& ctx, const QString& isEmriNo, const Soru& sor,
                    bool* sayfadaAcilacak = nullptr);

// ---- Attendance readings ------------------------------------------------
// The readings of type I of the work order for one person, with the sum of
// their actual times; `secilen` (PEROKUM.SIRANO) picks some, empty picks all.
struct PdksSonuc {
    QString per_kod;
    double zaman = 0;
};
PdksSonuc CihazdanGelenSec(const Db& db, DispozBelgesi& b, int iscilikIdx, const QString& perKod,
                           const QList<int>& secilen);

} // namespace tornaly::workshop
