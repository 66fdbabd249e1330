#pragma once
#include "accounting/ledger/MuhFis.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace tornaly::accounting {

// The document classes of a day's bulk run, in the order they are posted.
enum class TopluSinif { Alis, Satis, AracAlis, AracSatis, IsEmri, Cari, Banka, Kasa, CekSenet };

struct TopluMuhSecenekleri {
    QDate gun;
    QList<TopluSinif> siniflar;  // posted in the enum's order, whatever the order here
    bool birlestir = false;      // lines with the same account and side merge
    bool yalnizKdv = false;      // only VAT accounts (191, 391) merge
    bool faturaBazinda = false;  // merging stays within one invoice
    bool entegreEtmeler = false; // invoices flagged "do not transfer" instead of the others
};

struct TopluSinifSonucu {
    TopluSinif sinif = TopluSinif::Alis;
    double fisNo = 0;   // the class voucher; 0 when none was stored
    int belgeSayisi = 0; // documents marked with it
    bool dengesiz = false;
    MuhTutar borc, alacak; // of a refused voucher
};

struct TopluMuhSonucu {
    QStringList hatalar; // one line per skipped document's fault
    QList<TopluSinifSonucu> siniflar;
    bool iptal = false;   // stopped between documents: classes before stay posted
    bool kilitli = false; // the day lies in the locked period: nothing written
};

// What the run reports while it works, on its own thread. `iptalMi` is asked
// before each document; true drops the class voucher being built.
struct TopluMuhIzleyici {
    std::function<void(TopluSinif sinif, int bitti, int toplam)> ilerleme;
    std::function<bool()> iptalMi;
    // Called when a class's voucher and its documents' marks are written,
    // just before the class commits.
    std::function<void(TopluSinif sinif)> yazildi;
};

// Posts every unposted document of the day, class by class: one voucher per
// class, committed with its lines, numbers and the documents' FIS_NO in one
// transaction after the documents are locked. A document with a missing or
// unknown code, or whose own lines do not balance, is skipped with a fault
// line. Shows no message (it runs off the window's thread).
// On SQLite the classes commit without a disk sync each: the log keeps every
// commit whole, so a stopped program or a power cut leaves each class posted
// whole or not at all; the run's last commit syncs the log, so the run is on
// disk before it returns, whatever other connections are reading.
TopluMuhSonucu TopluMuhasebelestir(const SessionContext& ctx, const Db& db, const TopluMuhSecenekleri& secenekler,
                                   const TopluMuhIzleyici& izleyici = {});
// The same run, reported into `sonuc` as each class ends: when an error ends
// the run, `sonuc` still holds the vouchers and fault lines of the classes
// committed before it.
void TopluMuhasebelestir(const SessionContext& ctx, const Db& db, const TopluMuhSecenekleri& secenekler,
                         const TopluMuhIzleyici& izleyici, TopluMuhSonucu& sonuc);

// A class's name as the window's box shows it.
QString TopluSinifAdi(TopluSinif sinif);

// What a run posted, for its log: one line per class voucher (its number and
// the documents it took, or that it was refused unbalanced) and a closing
// line counting vouchers, documents and the fault lines above.
QStringList TopluMuhOzeti(const TopluMuhSonucu& sonuc);

// The classes the run can post now.
bool TopluSinifHazir(TopluSinif sinif);

// The bulk run's merge rule for the three options, for the class of kind `tip`.
MuhPolitika TopluPolitika(const TopluMuhSecenekleri& secenekler, QChar tip);

} // namespace tornaly::accounting
