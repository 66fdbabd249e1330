#pragma once
#include "guard/IslemReddi.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace tornaly {

class Db;
struct SessionContext;

// The largest amount or quantity a document line may carry: a double still
// holds every cent of it (2^53 cents are about 90.07 trillion), so that the
// ledgers' balances and kept totals stay equal to the sum of their rows.
inline constexpr double EnBuyukTutar = 90'000'000'000'000.0;

// What an amount may be besides a number within the bound.
enum class TutarIsareti {
    SifirOlabilir, // zero or above (a price, a side of a line left empty)
    Pozitif,       // above zero (the amount of a payment or a transfer)
};

// Throws IslemReddi for an amount that is not a number, is below zero (or
// zero where it must be positive) or lies above EnBuyukTutar, naming the line
// by its number and code and the field by `alan` ("Fiyat", "Tutar"). A line
// number of 0 names no line (an amount of the head).
void TutarKontrol(double tutar, const QString& alan, int sira = 0, const QString& kod = {},
                  TutarIsareti isaret = TutarIsareti::SifirOlabilir);

// "Lütfen Çalışma Dönemi içinde bir Tarih Yazınız" for a date that is not
// valid or lies outside the working period of the session.
QString CalismaDonemiMetni();
bool CalismaDonemiIcinde(const SessionContext& ctx, const QDate& tarih);
void CalismaDonemiKontrol(const SessionContext& ctx, const QDate& tarih);

// The cards a document names.
enum class KartTuru { Cari, Stok, Kasa, BankaHesabi, Banka, Arac, Model, Personel };
struct KartAnahtari {
    KartTuru tur;
    QVariant kod;      // CARI_KOD, STOK_NO, KASAKOD, BANKA_KOD, SASE_NO, ARC_MODEL_KODU, ISCI_KOD
    QString hesapNo;   // the bank account's HESAP_NO
    QString gosterilen; // what the refusal names; `kod` when empty (a part's STOK_KOD_NO)
};
// "Cari kart bulunamadı: YOK999" and its kin, for one card.
QString KartYokMetni(const KartAnahtari& kart);

// Inside the save's transaction: every card named must exist, else the save
// is refused with KartYokMetni of the first one missing. The cards found are
// held against deletion until the transaction ends, so that another seat
// cannot delete one between this check and the commit. Empty codes are left
// to the document's own checks.
void KartlarVar(const Db& db, const QList<KartAnahtari>& kartlar);

} // namespace tornaly
