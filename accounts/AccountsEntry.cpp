/*
 * Registers the accounts module's routines, starting with core's, then the print templates and the
 * picker callbacks that the stock and core modules call. Each routine named in `entry` unpacks an
 * `OpenRequest` (context, mode, key, owner, code type) into its form's call. Some routines carry
 * several values in `key` as tab-separated fields. A demo seed for the module is registered last.
 */
#include "accounts/AccountsEntry.h"
#include "CoreEntry.h"

#include "accounts/bank/BankHrk.h"
#include "accounts/vouchers/CariHrkYazdir.h"
#include "accounts/bank/BrBanka.h"
#include "accounts/bank/BrBnkHrk.h"
#include "accounts/cards/BrCari.h"
#include "accounts/cash/BrMFis.h"
#include "accounts/cash/KasaBr.h"
#include "accounts/cash/MFis.h"
#include "accounts/cash/KasaHrkBr.h"
#include "accounts/closing/HizliBorcKapa.h"
#include "accounts/codes/Bayiler.h"
#include "accounts/documents/DocBr.h"
#include "accounts/codes/CariGrupBr.h"
#include "accounts/codes/CariozelGrupBr.h"
#include "accounts/codes/IlIlceBr.h"
#include "accounts/demo/AccountsDemo.h"
#include "accounts/portfolio/CSBordroHrk.h"
#include "accounts/portfolio/CSBordroYaz.h"
#include "accounts/portfolio/CSListeler.h"
#include "accounts/statements/carihrk.h"
#include "accounts/vouchers/BrCarHrk.h"
#include "services/CariSecici.h"
#include "mainwindow/EntryPoints.h"
#include "stock/central/MerkezStokFormlari.h"
#include "stock/prices/IskKural.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"

namespace tornaly::accounts {

void RegisterEntryPoints()
{
    core::RegisterEntryPoints();
    RegisterMakbuzSablonu();
    RegisterCSBordroSablonu();
    RegisterEkstreSablonlari();
    // Stock and core get their account and dealer pickers from here: each opens its list in mode 1
    // and gives back only the chosen code, and for a dealer that is its account code.
    stock::SetKuralCariSecici([](SessionContext& ctx, QWidget* owner) { return CariSec(ctx, 1, owner); });
    SetCoreCariSecici([](SessionContext& ctx, QWidget* owner) { return CariSec(ctx, 1, owner); });
    stock::SetBayiSecici([](SessionContext& ctx, QWidget* owner) { return BayiSec(ctx, 1, owner).CariKod; });
    RegisterRoutine(QLatin1String(entry::CariSec),
                    [](const OpenRequest& r) { CariSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::CariHrkSec),
                    [](const OpenRequest& r) { CariHrkSec(*r.ctx, 0, r.key, TypeCariOku(r.ctx->Database1, r.key).CariAd, r.owner); });
    RegisterRoutine(QLatin1String(entry::KasaSec), [](const OpenRequest& r) { KasaSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::KasaHrkSec), [](const OpenRequest& r) { KasaHrkSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::BayiSec), [](const OpenRequest& r) { BayiSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::CariGrupSec),
                    [](const OpenRequest& r) { CariGrupSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::CariOzelGrupAc),
                    [](const OpenRequest& r) { CariOzelGrupAc(*r.ctx, qMax(1, r.mode), r.owner); });
    SehirSatirDuzenleyicisiniKaydet();
    RegisterRoutine(QLatin1String(entry::IlIlceSec),
                    [](const OpenRequest& r) { IlIlceSec(*r.ctx, qMax(1, r.mode), r.owner); });
    RegisterRoutine(QLatin1String(entry::CariHareketGoster),
                    [](const OpenRequest& r) { CariHareketGoster(*r.ctx, r.key, r.owner); });
    RegisterRoutine(QLatin1String(entry::BankaSec), [](const OpenRequest& r) { BankaSec(*r.ctx, r.mode, {}, {}, r.owner); });
    RegisterRoutine(QLatin1String(entry::BankaHrkSec), [](const OpenRequest& r) { BankaHrkSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::BankaHrkGir), [](const OpenRequest& r) {
        // A positive code type becomes a one-character voucher type, and 0 gives an empty type.
        // The key is the movement number: above 0 it opens that stored voucher, otherwise a new
        // one.
        BankaHrkGir(*r.ctx, r.codeType > 0 ? QString(QChar(r.codeType)) : QString(), r.key.toDouble(), r.owner);
    });
    RegisterRoutine(QLatin1String(entry::BankaHrkFaturaOdeme), [](const OpenRequest& r) {
        const QStringList a = r.key.split(QLatin1Char('\t'));
        // The key carries nine tab-separated fields: reference kind, side, type, amount, account
        // number, bank code, account code, document number and reference number. With fewer than
        // nine fields, nothing opens.
        if (a.size() < 9)
            return;
        BankaHrkFaturaOdeme(*r.ctx, a[0], a[1], a[2], a[3].toDouble(), a[4], a[5], a[6], a[7], a[8].toDouble(),
                            r.owner);
    });
    RegisterRoutine(QLatin1String(entry::MFisSec), [](const OpenRequest& r) {
        // An empty key opens with no account and skips the name lookup.
        MFisSec(*r.ctx, r.mode, r.key, r.key.isEmpty() ? QString() : TypeCariOku(r.ctx->Database1, r.key).CariAd, r.owner);
    });
    RegisterRoutine(QLatin1String(entry::MahsupFisiGir), [](const OpenRequest& r) {
        const QStringList a = r.key.split(QLatin1Char('\t'));
        // The key is the voucher number, a tab, then the account code. `value` gives an empty
        // string for a missing field, so a key with no tab has no account, and a non-numeric first
        // field becomes 0.
        const QString cari = a.value(1);
        MahsupFisiGir(*r.ctx, {}, cari, cari.isEmpty() ? QString() : TypeCariOku(r.ctx->Database1, cari).CariAd,
                      a.value(0).toDouble(), r.owner);
    });
    RegisterRoutine(QLatin1String(entry::HizliBorcKapaAc),
                    [](const OpenRequest& r) { HizliBorcKapaAc(*r.ctx, r.key, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::DokumanlarAc),
                    [](const OpenRequest& r) { DokumanlarAc(*r.ctx, r.mode, r.key, 0, r.owner); });
    RegisterRoutine(QLatin1String(entry::BordroSec), [](const OpenRequest& r) { BordroSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::CekSenetSec), [](const OpenRequest& r) { CekSenetSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QLatin1String(entry::BordroHrkGir),
                    [](const OpenRequest& r) { BordroHrkGir(*r.ctx, r.key.toDouble(), r.owner); });
    // An invoice's cheque/note payment: key = source kind (I, S, A) TAB source number TAB account code.
    RegisterRoutine(QStringLiteral("TFormCSBordroHrk"), [](const OpenRequest& r) {
        const QStringList a = r.key.split(QLatin1Char('\t'));
        // Missing fields arrive as empty strings, and the source number as 0.
        CSFaturaOdeme(*r.ctx, a.value(0), a.value(1).toDouble(), a.value(2), r.owner);
    });
    RegisterDemoSeed(QStringLiteral("accounts"), &AccountsDemoSeed);
}

} // namespace tornaly::accounts
