#pragma once
#include "db/Database.h"
#include "invoicing/purchases/AlisToplam.h"

#include <QDate>
#include <QVariantMap>
#include <functional>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// The six kinds of a purchase document (ALIS.TIP), in the order "Alış Tipi"
// shows them; the type numbers 1..6 of the "Yeni" menu follow the same order.
QString AlisTipHarfi(int tipNo);       // 1 F, 2 İ, 3 R, 4 A, 5 L, 6 E; "" otherwise
QString AlisTipBasligi(const QString& tip); // "Alış Faturası", ... as "Alış Tipi" shows them
QString AlisTipListeMetni(const QString& tip); // "Alış Faturası", "Alış İrs.", ... as the browser shows them
bool AlisStokluTip(const QString& tip);  // İ R L E bring goods in
bool AlisFaturaTipi(const QString& tip); // F R A E carry an invoice number and credit the account
bool AlisIadeTipi(const QString& tip);   // A L E: goods sold that come back
// The e-invoice state of a purchase as its form shows it ("1:E-Faturaya Tabi" ..
// "3:Kontrol Edilecek", "4:Kontrol Edildi" .. "6:İptal"); empty for none.
QString AlisEfStatuMetni(int statu);

// One purchase document being edited: the ALIS header (column names as keys)
// and its lines, kept in memory until the save.
struct AlisBelge {
    QVariantMap baslik;
    QList<AlisSatir> satirlar;
    bool yeni = true; // no stored header yet

    double alisNo() const { return baslik.value(QStringLiteral("ALIS_NO")).toDouble(); }
    QString tip() const { return baslik.value(QStringLiteral("TIP")).toString(); }
    QVariant deger(const QString& k) const { return baslik.value(k); }
    void set(const QString& k, const QVariant& v) { baslik.insert(k, v); }
    QDate fatTarih() const;
    QDate irsTarih() const;
    AlisBaslikToplam toplamGirdisi() const;
    // The next line number: one past the largest.
    int yeniSiraNo() const;
};

// The columns of ALIS the form edits and the save writes.
const QStringList& AlisKolonlari();

// A new document of a type number (1..6): ALIS_NO drawn from NEWALIS (used up
// even when the document is never saved), time, dates and representative.
AlisBelge YeniAlis(const SessionContext& ctx, const Db& db, int tipNo);
// The stored document; an empty header when there is none.
AlisBelge AlisOku(const Db& db, double alisNo);

// The supplier: account code, the document currency from the card when it is
// empty, the day's rate of a foreign currency and the due date.
void AlisCariAta(const SessionContext& ctx, const Db& db, AlisBelge& b, const QString& cariKod);
// Due date: with none and an invoice date, invoice date + the card's VADEGUN.
void AlisVadeHesapla(const Db& db, AlisBelge& b);
// "Kur Değeri Seç": the day's selling rate of the document currency; kept when none.
void AlisKurDegeriSec(const SessionContext& ctx, const Db& db, AlisBelge& b);
// The payment plan and its kind into the header; an empty code clears both.
void AlisOdemePlaniAta(const Db& db, AlisBelge& b, const QString& odeKod);

// Totals with the day's rates of the invoice date ("Net Hesap Güncelle").
void AlisToplamGuncelle(const SessionContext& ctx, const Db& db, AlisBelge& b);
// "Yuvarla" and "Dağıt" on the document, totals recomputed.
void AlisYuvarla(const SessionContext& ctx, const Db& db, AlisBelge& b, double hedef);
void AlisDagit(const SessionContext& ctx, const Db& db, AlisBelge& b);

// A new part line from a stock card (the card's code, name, purchase price,
// VAT); the same code already on the document gets one more instead.
// Returns the line's index.
int AlisStokEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, double stokNo);
// The warehouse a new part line gets: the user's, or the main one for "99".
QString AlisVarsayilanDepo(const SessionContext& ctx);
// A warehouse typed into a line: a warehouse of DEPO, never the service
// warehouse ("Servis deposuna alış yapılamaz."); refusals throw (an emptied
// one too) and the line keeps its warehouse.
void AlisSatirDeposu(const SessionContext& ctx, const Db& db, AlisBelge& b, int index, const QString& depoKodu);

// "İrsaliye Ekle": the uninvoiced lines of a waybill of the supplier become
// lines of this invoice (the links are written by the save). Refusals throw.
void IrsaliyeEkle(const SessionContext& ctx, const Db& db, AlisBelge& b, double irsaliyeNo);
// The supplier's waybills that still hold uninvoiced lines.
QList<double> FaturalanmamisIrsaliyeler(const Db& db, const QString& cariKod);

// Saving: checks first (refusals throw IslemReddi, nothing written), then one
// transaction writes the document, its links to waybills, its stock rows with
// the parts' cost and last price, its account row and its orders' receipts.
// After the commit comes the accounting hand-over.
struct AlisKayitSecenekleri {
    // Called after each posting step inside the transaction (tests throw here).
    std::function<void(const QString& adim)> adim;
};
void AlisKaydet(const SessionContext& ctx, const Db& db, AlisBelge& b, const AlisKayitSecenekleri& s = {});

// Deleting undoes every posting of the save in one transaction. Refusals
// throw IslemReddi; false when the confirmation was not given.
bool AlisSil(const SessionContext& ctx, const Db& db, double alisNo, const AlisKayitSecenekleri& s = {});

// The purchase number saved last (the browser makes it current).
double SonAlisNo();
void SetSonAlisNo(double no);

} // namespace tornaly::invoicing
