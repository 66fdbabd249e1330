#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QList>
#include <optional>
#include <QString>

namespace tornaly::stock {

// The stock groups and subgroups as the windows list them: by code or by
// name (a group without a name keeps an empty `ad`).
enum class GrupSirasi { Koda, Ada };
struct GrupKodu {
    QString grup; // a subgroup's group; empty for a group
    QString kod, ad;
};
QList<GrupKodu> Gruplar(const Db& db, GrupSirasi sira);
// The subgroups of `grup`, or of every group when it is empty.
QList<GrupKodu> AltGruplar(const Db& db, GrupSirasi sira, const QString& grup = {});

// Saving and deleting the small code lists of the stock cards. Each routine
// returns the Turkish message that refused the change (nothing written) or an
// empty text when done; several-row changes run in one transaction.

QString AyniKodluKayitMesaji(); // "Aynı Kodlu Kayıt Var."

// Groups. `eskiKod` empty for a new group. A changed code is carried to the
// stock cards and subgroups of the group in the same transaction, so no card
// is left pointing at a code that no longer exists.
QString GrupKaydet(const Db& db, const QString& eskiKod, const QString& kod, const QString& ad);
QString GrupSil(const Db& db, const QString& kod);

// Subgroups, named by group and code (two groups may each hold the same
// code). The code of an existing subgroup does not change; `eskiGrup` is the
// group it had when its card was opened (empty: `grup`), `grup` the one it
// has now. A subgroup gone since then is not written (KayitSilinmisMesaji).
QString AltGrupKaydet(const Db& db, bool yeni, const QString& grup, const QString& kod, const QString& ad,
                      bool ozel, const QString& eskiGrup = {});
QString AltGrupSil(const Db& db, const QString& grup, const QString& kod);

// Vehicle brands. `eskiKod` empty for a new brand.
QString MarkaKaydet(const Db& db, const QString& eskiKod, const QString& kod, const QString& uretici,
                    const QString& distributor);
// Refuses (returns the message) a brand a stock card uses.
QString MarkaSil(const Db& db, const QString& kod);

// Warehouses: only name and location change, never those of the service
// warehouse; a warehouse gone meanwhile is refused (the refusal is returned).
// The table keeps no record version, so only what the clerk changed is
// written: a column another workstation changed meanwhile stays as it stored it.
QString ServisDeposuMesaji(const SessionContext& ctx);
struct DepoDegisikligi {
    std::optional<QString> ad;  // DEPO_ADI, when changed
    std::optional<QString> yer; // DEPO_YERI, when changed
};
QString DepoGuncelle(const Db& db, const SessionContext& ctx, const QString& kod, const DepoDegisikligi& d);

// Packaging kinds.
struct Ambalaj {
    QString AMBALAJ_KOD;
    double AMBALAJ_ADET = 0, AMBALAJ_BOY = 0, AMBALAJ_AGIR = 0, BIRIM_AGIR = 0;
};
// "Ambalaj Kodu Bilgisini Vermeden Kayıt Saklanamaz." (the card says it as information).
QString AmbalajKodsuzMesaji();
QString AmbalajKaydet(const Db& db, const QString& eskiKod, const Ambalaj& a);
// Refuses (returns the message) a packaging a stock card uses.
QString AmbalajSil(const Db& db, const QString& kod);
Ambalaj AmbalajOku(const Db& db, const QString& kod);

// Vehicle accessories.
struct Aksesuar {
    QString AKSESUAR_KODU, AKSESUAR_ADI, AKS_KISA_KOD;
    double ALIS_TL = 0, SATIS_TL = 0, KDV = 0;
};
// "Aksesuar Kodu Bilgisini Vermeden Kayıt Saklanamaz." (the card says it as information).
QString AksesuarKodsuzMesaji();
QString AksesuarKaydet(const Db& db, const QString& eskiKod, const Aksesuar& a);
QString AksesuarSil(const Db& db, const QString& kod);

} // namespace tornaly::stock
