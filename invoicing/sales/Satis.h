#pragma once
#include "db/Database.h"
#include "invoicing/sales/SatisToplam.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// ---- document kinds (SATIS.TIP) ---------------------------------------------
// F sale invoice, İ sale dispatch note, R invoice with dispatch note, A
// purchase return invoice, L purchase return note, E purchase return invoice
// with note, M and N bonus invoices.
const QStringList& SatisTipleri();            // the eight letters in chooser order
QString SatisTipAdi(const QString& tip);      // the form's caption: "Satış Faturası" ...
QString SatisTipListeMetni(const QString& tip); // the browser's column text: "Satış Fat." ...
bool SatisFaturaTipi(const QString& tip);     // A E F M N R
bool SatisIrsaliyeTipi(const QString& tip);   // İ L
bool SatisStokluTip(const QString& tip);      // E L R İ: the goods leave the warehouse
bool SatisIadeTipi(const QString& tip);       // A E: posted as a return
QString SatisIrsaliyeHarfi();                 // "İ"

// ---- the document ----------------------------------------------------------
struct Satis {
    QVariantMap baslik;          // SATIS columns
    QList<SatisSatir> satirlar;
    bool yeni = true;
    QString onerilenFatNo;       // the series' proposal the number field holds, if any
    SatisToplamlar toplamlar;
    int sonSira = 0;             // the form's own line counter

    double satisNo() const;
    QString tip() const;
    QString cariKod() const;
    QDate faturaTarihi() const;
    QDate irsaliyeTarihi() const;
    QVariant deger(const QString& k) const { return baslik.value(k); }
    void set(const QString& k, const QVariant& v) { baslik.insert(k, v); }
};

Satis SatisOku(const Db& db, double satisNo);
bool SatisVar(const Db& db, double satisNo);
// The refusal of a save over a copy another workstation has saved since
// (sales and purchases alike): the one refusal of every record a window saves.
QString BelgeEskiKopyaMesaji();

// A new document: SATIS_NO drawn (used up even when never saved), time,
// kind R, today, the user's salesperson code.
Satis YeniSatis(const SessionContext& ctx, const Db& db);
// The kind chooser's "Tamam" (and "Satış Tipi" on a saved sale): invoice
// kinds get the series' proposal (unless an e-invoice), dispatch-note kinds
// lose the invoice number and date.
void SatisTipSec(const SessionContext& ctx, const Db& db, Satis& s, const QString& tip);
// The header discount (YUZDE) and the kind of a saved sale are not the
// user's whose sales right is "K" (invoice cutting only): IslemReddi
// "Yalnız fatura kesme yetkiniz var!". Every command that changes them asks
// first, so that a refusal leaves the window as it was.
void SatisYuzdeVeTipYetkisi(const SessionContext& ctx);
// "İsk %": the typed header discount, cut to the user's limit (`bilgi` then
// says so); the totals run.
void SatisYuzdeAta(const SessionContext& ctx, const Db& db, Satis& s, double yuzde, QString& bilgi);
// The customer: the right, the central-dealer rule, the account's discount,
// due date, currency and e-invoice default. Refusals throw IslemReddi.
void SatisCariAta(const SessionContext& ctx, const Db& db, Satis& s, const QString& cariKod);
// The header going into edit: an empty currency is filled as choosing the
// customer fills it; true when it was filled.
bool SatisBosDovizDoldur(const SessionContext& ctx, const Db& db, Satis& s);
// Due date: invoice (or dispatch) date + the account's days when empty or earlier.
void SatisVadeHesapla(const Db& db, Satis& s);
// "Vade": the discount rate `iskNo` (ISKORAN) becomes the header discount
// (cut to the user's limit, `bilgi` then says so), its days give the due date
// when there is none or it lies before the invoice date, its text the payment
// terms; the totals run. A rate not above 0, or none chosen (-1), changes nothing: false.
bool SatisVadeUygula(const SessionContext& ctx, const Db& db, Satis& s, int iskNo, QString& bilgi);
// The payment plan and its type letter.
void SatisOdemePlaniAta(const Db& db, Satis& s, const QString& odeKod);
// A delivery note number typed in the head; the payment plan's type follows.
void SatisIrsaliyeNoAta(const Db& db, Satis& s, const QString& irsNo);
// "Kur Değeri Seç": the document currency's selling rate on the invoice date.
void SatisKurDegeriSec(const SessionContext& ctx, const Db& db, Satis& s);

// Re-posts every line and writes the totals into the header.
void UpdateTotals(const SessionContext& ctx, const Db& db, Satis& s);

// Line numbering: one past the last line or the form's counter.
int SatisYeniSira(Satis& s);
// "AlisEkle": a part from the stock list. Refusals throw IslemReddi; the
// returned text is a warning to show (critical level), empty when none.
QString SatisParcaEkle(const SessionContext& ctx, const Db& db, Satis& s, double stokNo);
// "FrtEkle": a labour operation of a model (and its three note lines when asked).
void SatisIscilikEkle(const SessionContext& ctx, const Db& db, Satis& s, const QString& frtKodu,
                      const QString& modelKodu, bool aciklamaSatirlari);
// A warehouse typed into a line: a warehouse of DEPO other than the service
// warehouse; refused otherwise (IslemReddi naming it), an emptied one too:
// the line keeps its warehouse.
void SatisSatirDeposu(const SessionContext& ctx, const Db& db, Satis& s, int index, const QString& depoKodu);
// A text line.
void SatisMetinEkle(Satis& s, const QString& metin);
// Deleting a line (the K right is refused).
void SatisSatirSil(const SessionContext& ctx, const Db& db, Satis& s, int index);
// The part found by an exact barcode; 0 when none.
double BarkodluStok(const Db& db, const QString& barkod);
// "Yuvarla": refuses a target not above 0 or a zero total.
void SatisYuvarla(const SessionContext& ctx, const Db& db, Satis& s, double hedef);

// "Fiyatları Güncelle" (and after the customer or payment plan changed):
// every part line asks the discount agreements again (price, currency
// price, currency, discount); the totals run once at the end.
void parcaiskguncelle(const SessionContext& ctx, const Db& db, Satis& s);
// "Kur Güncelle": foreign lines take the rate of the invoice date again.
void SatisKurGuncelle(const SessionContext& ctx, const Db& db, Satis& s);
// "Fiyatları TL ye Sabitle": the lines keep their lira price and lose the currency.
void SatisTLyeSabitle(const SessionContext& ctx, const Db& db, Satis& s);
// "Seçilen Satırdaki Depoyu Tüm Satırlara Ata".
void DepoAta(const SessionContext& ctx, const Db& db, Satis& s, const QString& depoKodu);
// The availability panel (QStokMik): reserved for open customer orders,
// on hand over all warehouses, and what can be sold.
struct SatisStokMik {
    double BO_MIK = 0, MIKTAR = 0;
    double SatilabilirMik() const { return MIKTAR - BO_MIK; }
};
SatisStokMik QStokMik(const Db& db, double stokNo);
// The ship-to account's name, address ("ADRES_1 ADRES_2 SEMT/ILI") and telephone.
QStringList SevkBilgileri(const Db& db, const QString& sevkCari);

// "İrsaliye Ekle": the note's open lines onto an F invoice.
void SatisIrsaliyeEkle(const SessionContext& ctx, const Db& db, Satis& s, double irsaliyeNo);
// The customer's dispatch notes with uninvoiced lines (the picker's list).
QString SatisIrsaliyeSecimKosulu();
// "Sipariş Aktar": the open quantities of a customer order's lines; a line
// already taken from the same order line is raised up to the ordered quantity.
void SatisSiparisAktar(const SessionContext& ctx, const Db& db, Satis& s, double siparisNo);
// "Teklif Aktar": a quote's parts (with a stock card) and labour.
void SatisTeklifAktar(const SessionContext& ctx, const Db& db, Satis& s, double tekNo);

// ---- saving and deleting -----------------------------------------------------
struct SatisKayitSecenekleri {
    // Called after each posting step inside the transaction (tests throw here).
    std::function<void(const QString& adim)> adim;
    // Shows the below-cost lines; none by default.
    std::function<void(double satisNo)> fiyatKontrolGoster;
    // The voucher of an invoice kind (after the commit); the default asks the
    // accounting transfer switch.
    bool muhasebe = true;
};
struct SatisKayitSonucu {
    bool kaydedildi = false;
    QString uyari; // stock capped or zero prices: shown after the commit
    QString bilgi; // a note that is neither: an F invoice's part lines move no stock
};
// The checks (IslemReddi with the Turkish message, nothing written), then one
// transaction: note links, stock rows, header, lines, the account row,
// reservations and calls. After the commit: the below-cost check and the
// accounting transfer.
SatisKayitSonucu SatisKaydet(const SessionContext& ctx, const Db& db, Satis& s, const SatisKayitSecenekleri& sec = {});

// The browser's "Sil": the checks, the question, then one transaction undoing
// everything the save wrote. False when not confirmed.
bool SatisSil(const SessionContext& ctx, const Db& db, double satisNo,
              const std::function<void(const QString& adim)>& adim = {});
// The refusals of a delete, without the question (IslemReddi).
void SatisSilinebilir(const SessionContext& ctx, const Db& db, double satisNo);

// The delivered quantity of customer-order lines: REZERV_MIK = what the
// goods-moving sales (E L R İ) deliver against them, leaving out `haric`.
void SatisRezervGuncelle(const Db& db, const QList<QPair<double, int>>& siparisSatirlari, double haric = -1);

// Payments taken for a sale: bank, account voucher, cheque slip.
struct SatisTahsilat {
    QString tur; // "Banka", "Cari", "Çek-Senet"
    QDate tarih;
    double tutar = 0;
    QString aciklama;
};
QList<SatisTahsilat> SatisTahsilatlari(const Db& db, double satisNo);
// "Ödeme Tipi" texts of ODE_TIP.
QString OdeTipMetni(const QString& harf);

} // namespace tornaly::invoicing
