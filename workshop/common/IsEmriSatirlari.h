#pragma once
#include "db/Database.h"
#include "workshop/workorders/WorkOrders.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QVariantMap>
#include <exception>
#include <functional>

namespace tornaly { struct SessionContext; }

namespace tornaly::workshop {

// The main warehouse parts are taken from when a line names none.
inline QString AnaDepoKodu() { return QStringLiteral("1"); }

// One work order with its parts lines (ISEAYRIN) and labour lines (ISCILIK) as
// a form holds them between load and save. Rows are keyed by upper-case
// column names; `...Yuklenen` keep the rows as loaded, so that a save writes
// only what changed (the lines' change history sees real edits).
struct IsEmriBelgesi {
    QVariantMap isemri;
    QList<QVariantMap> parcalar;
    QList<QVariantMap> iscilikler;
    QList<QVariantMap> parcalarYuklenen;
    QList<QVariantMap> isciliklerYuklenen;
    QString ozel1;          // the vehicle model's labour model (MODEL.OZEL1)
    QString modelAdi;       // MODEL.MODEL
    bool kampanyaVar = false;
    // How the window holding the document tells what its line rules notice on
    // the way (a discount cut to the clerk's cap, a currency without a rate);
    // empty where no window holds it: nothing is told.
    Bildirim bildirim;

    QString no() const { return isemri.value(QStringLiteral("IS_EMRI_NO")).toString(); }
    int fyili() const { return isemri.value(QStringLiteral("FYILI")).toInt(); }
    bool yuklu() const { return !isemri.isEmpty(); }
    bool kapali() const { return isemri.value(QStringLiteral("KAPANDI")).toString() == QLatin1String("E"); }
    QString cariKod() const { return isemri.value(QStringLiteral("CARI_KOD")).toString(); }
    QDate girisTarihi() const;
};

// The expert mark ("Exp/R.") a key typed in its cell gives: "E", or "R"
// where `rOlur`; any other key gives none (a blank).
QString ExpIsareti(const QString& tus, bool rOlur);

// The shelf of a part (its STOK_NO) in the main warehouse; empty when it has none.
QString AnaDepoRafi(const Db& db, const QVariant& stokNo);

// Loads the work order and its lines; an unknown number gives an empty
// document (no header, no lines).
IsEmriBelgesi IsEmriBelgesiYukle(const Db& db, const QString& isEmriNo);
// Whether the work order has service-campaign rows (KAMPIE by its KAMPIE_NO).
bool KampanyaVarMi(const Db& db, double kampieNo);
// The customer's row (discount rates, phones) of the work order.
QVariantMap MusteriOku(const Db& db, const QString& cariKod);

// Totals of the lines in memory: parts on the issued quantity, labour on
// time x price x count; the one rule of IsEmriToplamHesapla.
IsEmriToplamlari BelgeToplamlari(const QList<QVariantMap>& parcalar, const QList<QVariantMap>& iscilikler);

// A line of the parts lines: the amounts a grid shows, on the quantity issued,
// together with a quantity typed for issue and not yet saved where a form puts
// it under this key of its copy.
inline constexpr char kBekleyenTeslim[] = "BEKLEYEN_TESLIM";
struct ParcaTutari {
    double TUTAR = 0, ISK_TUT = 0, NETTUT = 0, IskluKdvliTutar = 0, KALAN = 0;
};
ParcaTutari ParcaTutarHesapla(const QVariantMap& satir);
struct IscilikTutari {
    double TOPLAM = 0, ISK_TUT = 0, TSURE = 0, NETTUT = 0, IskluKdvliTutar = 0;
};
IscilikTutari IscilikTutarHesapla(const QVariantMap& satir);

// A discount rate above the user's cap is cut to the cap, told through
// `bildir` (information), unless the work order has a service campaign or the
// cap is 0.
double ParcaIskontoSiniri(double oran, const SessionContext& ctx, bool kampanyaVar, const Bildirim& bildir);
double IscilikIskontoSiniri(double oran, const SessionContext& ctx, bool kampanyaVar, const Bildirim& bildir);

// Every parts line asks for a quantity above zero and every labour line for
// a count above zero (parts coming back are a negative delivery on their
// line, never a line below zero). Throws IslemReddi naming the first line
// that does not, before a save writes anything.
void IsEmriMiktarKontrol(const IsEmriBelgesi& b);

// Brings a copy's lines up to what is stored now: a save calls it under the
// work order's head lock, so two saves of one work order wait for each other
// and the second starts from what the first wrote. Lines other workstations
// added, changed or deleted since the copy was read are taken over, and this
// copy's own changes stay on top of them, column by column; the lines it
// added move past the numbers others took meanwhile (a part's link to a moved
// labour line moves with it). A line this copy changed or deleted that
// another user changed or deleted meanwhile is refused (IslemReddi naming
// the line and what the other user did). `bizimKolonlar` are the parts'
// columns that are this save's own whatever is stored (the delivery typed
// now). Afterwards the copy's `...Yuklenen` are the stored lines. Answers the
// parts lines taken over from others (their number), which the save leaves as
// they are.
struct SatirTazeleme {
    QSet<int> baskalarininParcalari;
    QHash<int, int> yeniIscilikNumaralari; // labour lines of this copy that moved: old -> new number
};
SatirTazeleme IsEmriSatirlariniTazele(const Db& db, IsEmriBelgesi& b, bool iscilikler,
                                      const QSet<QString>& bizimKolonlar = {});

// A step of a save, for tests that make a save fail half way.
using KayitAdimi = std::function<void(const char* adim)>;

struct IsEmriYazimi {
    QVariantMap basliklar;      // ISEMRI columns written with the totals (e.g. DISPOZ_YAP)
    bool parcalar = true;       // write the parts lines
    bool iscilikler = true;     // write the labour lines
    KayitAdimi adim;            // called between steps (tests)
};
// Writes the lines that changed, the totals from the stored lines, the given
// header columns and the work order's warehouse movements (one I row out of
// the line's warehouse and one G row into the service warehouse per parts line,
// replacing the earlier set). Runs inside the caller's transaction.
IsEmriToplamlari IsEmriSatirlariYaz(const Db& db, const SessionContext& ctx, const IsEmriBelgesi& b,
                                    const IsEmriYazimi& w);

// Rate of the currency on the reception date; 0 when none (the caller refuses).
double KabulKuru(const Db& db, const QString& doviz, const QDate& giris);
// The currency rule of a posted line: a foreign price is converted at the
// line's rate (taken again from the reception date when 0 or 1) into
// `fiyatKolonu`; a local line loses its currency fields. False when no rate
// exists, told through the document's `bildirim` (a warning, KurYokMesaji): a
// foreign amount is never booked at 1.
bool DovizliFiyat(const Db& db, const SessionContext& ctx, const IsEmriBelgesi& b, QVariantMap& satir,
                  const QString& fiyatKolonu);

// The current row of a query keyed by upper-case column names.
QVariantMap SatirOku(const Query& q);
// "Hata:" and the refusal's text, for a save that was rolled back; a
// database failure in the guard's words (no engine codes).
QString KayitHataMetni(const std::exception& e);

} // namespace tornaly::workshop
