#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace tornaly::stock {

// What "Bayi Stokları" asks the centre: a dealer (empty: all), a part number
// or a name (a typed "%" is a wildcard, "_" is not), idle stock only, and the
// order (by dealer or by part).
struct BayiStokSorgusu {
    QString bayiKod;
    QString parcaKod;
    QString parcaAdi;
    bool adaGore = false;   // the name box was used
    bool yalnizAtil = false;
    bool bayiSirasi = true; // "B&ayi Kod"; otherwise "S&tok Kod"
};

// The most rows one dealers' stock search returns.
inline constexpr int BayiStokSiniri = 128;

// Quantities the centre hides: a dealer's own stock is shown as "Var" or
// "Yok" unless it is offered as idle stock.
inline constexpr double MiktarVar = 999999;
inline constexpr double MiktarYok = -999999;
// "Var", "Yok" or the idle quantity itself.
QString BayiMiktarMetni(const QVariant& miktar);

// The distributor's server as the three look-ups see it: other dealers'
// stock (SERSTK), the centre's stock of a part (SP_STOKMIK_REQ) and the
// dealer's open back orders (SP_GET_YPBO). Rows carry the result columns by
// name; nothing is written.
class MerkezStokKaynagi {
public:
    virtual ~MerkezStokKaynagi() = default;
    // SER_KOD, STOK_KOD, STOK_ADI_TR, SAT_FYT_TL, ATILSTK_ISK, MIKTAR, UPTRH, ATIL.
    virtual QList<QVariantMap> bayiStoklari(const BayiStokSorgusu& s) = 0;
    // STOK_KOD_NO, STOK_ADI, SAT_SKFYT_TL, ACIKLAMA, SYSDATE: what the centre's
    // SP_STOKMIK_REQ_WAIT and SP_STOKMIK_REQ answer for a part number.
    virtual QList<QVariantMap> merkezStoku(const QString& stokKod) = 0;
    // MSIP_NO, MSIRA_NO, SIP_TARIH, SIP_SEKLI, STOK_KOD, STOK_ADI, SIP_MIK,
    // SIP_FIYAT, SEV_MIK, SIP_KALAN, SEV_EDILECEK, TERMIN_TRH, ACIKLAMA,
    // GUN_DK, SIP_TUTAR.
    virtual QList<QVariantMap> siparisKalanlari(const QString& bayiKod) = 0;
};

// The stand-in that reads the centre's tables of a database of our own (the
// "merkez_stok" module): what the tests and the demo use.
std::unique_ptr<MerkezStokKaynagi> MerkezStokVeritabani(const Db& central);

// The source the forms use over an open central connection; the stand-in
// unless another is installed (an empty function restores the stand-in).
using MerkezStokFabrikasi = std::function<std::unique_ptr<MerkezStokKaynagi>(const Db& central)>;
void SetMerkezStokFabrikasi(MerkezStokFabrikasi fabrika);
std::unique_ptr<MerkezStokKaynagi> MerkezStokKaynagiAc(const Db& central);

// A typed search text as a LIKE pattern: "_" and "\" are taken literally, a
// "%" the user typed stays a wildcard.
QString YazilanDesen(const QString& typed);

} // namespace tornaly::stock
