#pragma once
#include "workshop/workorders/WorkOrders.h"
#include "workshop/common/IsEmriSatirlari.h"
#include "workshop/common/Soru.h"
#include "dm/DataTransfer.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <functional>
#include <utility>

namespace tornaly::workshop {

// The parts counter's view of one work order: its parts lines and whether a
// delivery is being typed ("&Düzenle" ... "&Kaydet").
struct IsDetayBelgesi : IsEmriBelgesi {
    QVariantMap musteri;
    QVariantMap baslikDegisiklikleri; // YP_TESLIM_ALAN, YPTESLIMEDEN
    bool duzenleme = false;
    int YENI_KALEM = 0;
};

// How the parts counter's services reach the clerk. They show nothing
// themselves: the window hands in `sor`, which asks before anything changes
// (without it the answer is no), and `bildir`, which tells a warning that does
// not stop the command, or the refusal of one item of many while the others go
// on (without it nothing is told). A refusal of the command itself is thrown
// (IslemReddi).
struct YPMuhatap {
    Soru sor;
    Bildirim bildir;
};
// The window's: Yes/No questions, and each notice in a box with OK.
inline YPMuhatap PencereMuhatabi()
{
    return {EvetHayir(), MesajKutusu()};
}

// One item of a command: a refusal it throws is told (`m.bildir`) and `red`
// answered, so that the command goes on with the next item.
template <typename T, typename F>
T Kalemde(const YPMuhatap& m, T red, F&& f)
{
    try {
        return std::forward<F>(f)();
    } catch (const IslemReddi& r) {
        Bildir(m.bildir, r.icon(), r.text());
        return red;
    }
}

// Loads the work order; one with no parts lines gets the user as parts issuer.
IsDetayBelgesi IsDetayYukle(const Db& db, const SessionContext& ctx, const QString& isEmriNo);

// "&Düzenle": rights, open work order, reception date (a failed one throws
// IslemReddi), then clears the last delivery's quantities once `sor` agrees.
// True when the delivery may be typed; false when the question was declined.
bool YPDuzenle(const SessionContext& ctx, IsDetayBelgesi& b, const Soru& sor = {});

// The checks of a posted line. `kontrol` off: the quantity check is skipped
// (during "&Düzenle" and the save). `iskontoDegisti`: the user typed the
// discount, which is then cut to the user's limit (lines filled by the
// program keep the discount they were given). A failed check throws
// IslemReddi; false when the line's currency has no rate (told by the rate
// rule).
bool ParcaSatirKontrol(const Db& db, const SessionContext& ctx, const IsDetayBelgesi& b, QVariantMap& satir,
                       bool kontrol = true, bool iskontoDegisti = false);

// Adds a part (AlisEkle): the same part raises its line's quantity by one,
// unless that line came from the expert's list (then asks); the configured
// company gives every add a line of its own. A new line of a damage work
// order (type H) whose expert listed the part takes the expert's quantity,
// price and discount and is marked as the expert's ("EXP" E), unless the
// clerk asked for it beside the expert's line. Answers the index of the line
// added or changed, -1 when nothing changed; a refusal throws IslemReddi. A
// part below its critical level is told (`bildir`) and added.
int AlisEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, double stokNo, const YPMuhatap& m = {});

// "Eksperden Aktar": the expertise file's parts into a work order without
// parts, each at the file's quantity, price and discount, marked as the
// expert's ("EXP" E). Answers the lines added; refusals throw IslemReddi,
// but a part the line checks refuse is told (`bildir`) and the others go on.
int EksperdenParcaAktar(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const YPMuhatap& m = {});

// Adds one part of a chosen package (PaketEkle): quantity, price, VAT and
// discount from the package line; on a damage work order whose expert listed
// the part it is marked as the expert's. A part the work order has is
// skipped, unless its line came from the expert's list and the clerk asks for
// a new line (the customer's). Answers the index of the line added, -1 when none; a refusal throws
// IslemReddi.
int PaketEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const QVariantMap& paketSatiri,
              const YPMuhatap& m = {});
// The technical-campaign package of the chassis (-1 when none).
double KampanyaPaketKodu(const Db& db, const QString& sase);

// Batch/serial numbers. A tracked part added for the configured company gets
// this placeholder until its number is chosen.
inline QString SeriNoGiriniz() { return QStringLiteral("SERI/PARTI NO GIRINIZ"); }
// Whether the line's SERINO may be typed or picked now: a line with delivered
// quantity refuses (IslemReddi); the picker also refuses a part without
// batch tracking.
void SeriNoDegisebilir(const IsDetayBelgesi& b, const QVariantMap& satir);
void SeriNoSecilebilir(const Db& db, const IsDetayBelgesi& b, const QVariantMap& satir);
// The remaining quantity of one batch of a part (0 when unknown).
double PartiSeriKalan(const Db& db, double stokNo, const QString& seriNo);

// F9 in the stock search box: the part whose barcode is exactly the text,
// to be added (AlisEkle); an unknown barcode, or a user without the stock
// right to add, is refused (IslemReddi) with "Aranan Barkod Bir Ürüne Atanmamış.".
double BarkodluParca(const Db& db, const SessionContext& ctx, const QString& barkod);

// "Dosyadan Aktar" (a terminal's text file of kind CKS) and "Mobil Terminalden
// Aktar" (the terminal's rows of kind IE for this work order): each item read
// is added as AlisEkle adds a part, then its line asks for the item's
// quantity more (a new line asks for exactly that much and hands it all over).
// The items the reader could not match to a stock card, and those the line
// checks refused (each refusal told through `bildir`), are listed for the clerk.
struct SayimAktarimi {
    int eklenen = 0;
    QStringList aktarilamayan; // "code (quantity)"
};
SayimAktarimi SayimdanEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const SayimTablolari& okunan,
                           const YPMuhatap& m = {});
// What the clerk is told after such an import.
QString SayimAktarimMesaji(const SayimAktarimi& r);

// Deletes a line (kept until the save) once `sor` agrees; a line that may
// not go is refused (IslemReddi). False when nothing was deleted.
bool ParcaSatirSil(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, int idx, const Soru& sor = {});

// "Fiyatları Güncelle": each line not from the expert's list takes the card's
// prices; a card with no currency clears the line's currency fields. A line
// the checks refuse keeps its prices (the refusal told through `bildir`).
bool YPFiyatGuncelle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const YPMuhatap& m = {});

// "&İşçilik Seç": adds every part the labour operation may use that the
// stock list's central-source filter (`merkez`: T all, M central-sourced, O
// not) shows; a part refused is told (`bildir`) and the others go on.
int IscilikParcalariEkle(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const QString& kod,
                         const QString& model, const YPMuhatap& m = {}, QChar merkez = u'T');

// The stock search (StokFilter), the editors' one part search: 0 code, 1 name,
// 2 barcode. `merkez` T all, M central-sourced, O not. Values are bound.
QString StokAramaSorgusu(const Dialect& dialect, int mod, const QString& metin, QChar merkez, QVariantMap& binds);

// The save ("&Kaydet"). Works on a copy of the lines: the delivered
// quantities are checked against the stock of each line's warehouse (the
// demand of every line of the same part and warehouse counted together),
// short or over-returned lines are not delivered and listed in `sorun`; then
// one transaction writes the lines, the totals and the movements. The
// document takes the saved lines only after the commit. A save that was
// rolled back answers its error text for the window to show.
struct YPKayitSonucu {
    bool kaydedildi = false;
    bool bekleyenVar = false;
    QString sorun;          // the problem panel's text (empty: none)
    QString hata;           // why nothing was saved ("Hata:..."; empty: no error)
};
YPKayitSonucu IsDetayKaydet(const Db& db, const SessionContext& ctx, IsDetayBelgesi& b, const KayitAdimi& adim = {});
// The parts lines as the save would book the deliveries typed: each line
// carries under kBekleyenTeslim the quantity its save adds to the issued one
// (a delivery beyond the stock at hand books nothing unless stock may go
// negative). Reads only.
QList<QVariantMap> IsDetayTeslimOnizleme(const Db& db, const SessionContext& ctx, const IsDetayBelgesi& b);
// What the clerk is told after a save that leaves parts waiting (bekleyenVar).
inline QString BekleyenParcaMetni() { return QStringLiteral("Bu İşemrine ait Bekleyen Parçalar var."); }
// The problem panel's full text for a result.
QString SorunPaneliMetni(const SessionContext& ctx, const QString& sorun);

// The name of a person of the personnel list; empty for an unknown code.
QString IsciAdi(const Db& db, const QString& kod);

} // namespace tornaly::workshop
