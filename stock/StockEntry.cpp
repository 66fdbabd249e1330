/*
 * Registers the stock area's entry points with the main window, binding each entry name to a
 * lambda that unpacks an OpenRequest (context, mode, key, owner) and calls the matching routine or
 * builds the matching form. Routines run and return, while form factories return a QWidget. Four
 * of those factories first look for an open form by its object name and return it instead of
 * building a second one. The same call also installs the stock price updater, the label and
 * delivery-note templates, and the three demo seeds for the company and central databases.
 */
#include "stock/StockEntry.h"
#include "stock/slips/StkFisIrsaliye.h"

#include "currency/KurDeger.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "stock/StockDemo.h"
#include "stock/cards/StokBr.h"
#include "stock/central/MerkezStokFormlari.h"
#include "stock/labels/BarKodForm.h"
#include "stock/import/FytXferForm.h"
#include "dm/Klasorler.h"
#include "stock/prices/FytList.h"
#include "stock/prices/IskKural.h"
#include "stock/maintenance/OnarimFormlari.h"
#include "stock/catalog/KodListeleri.h"
#include "stock/pictures/Fotos.h"
#include "stock/prices/StokFiyatlari.h"
#include "stock/slips/StokFisBak.h"
#include "stock/count/MikDevret.h"
#include "stock/count/StokAyPrm.h"
#include "util/FormHelpers.h"
#include "stock/tools/BarTest.h"
#include "stock/tools/QRListForm.h"

namespace tornaly::stock {

void RegisterEntryPoints()
{
    // Every lambda here dereferences r.ctx, so any request routed to the stock area must carry a
    // context. Which of mode, key and owner a lambda passes on differs from entry to entry.
    RegisterRoutine(QString::fromLatin1(entry::StokSec), [](const OpenRequest& r) { StokSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::GrupSec), [](const OpenRequest& r) { GrupSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::AltGrupSec), [](const OpenRequest& r) { AltGrupSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::MarkaSec), [](const OpenRequest& r) { MarkaSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::DepoSec), [](const OpenRequest& r) { DepoSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::AmbalajSec), [](const OpenRequest& r) { AmbalajSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::AksesuarSec), [](const OpenRequest& r) {
        // A fresh default TypeSec is built for each request, so no choice made in an earlier
        // accessory selection carries over into the next one.
        TypeSec sec;
        AksesuarSec(*r.ctx, r.mode, sec, r.owner);
    });
    RegisterRoutine(QString::fromLatin1(entry::StokResimSec),
                    [](const OpenRequest& r) { StokResimSec(*r.ctx, r.mode == 1, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::TBarTest), [](const OpenRequest& r) {
        // The dialog lives on the stack and exec() blocks, so the routine returns only after the
        // user closes the barcode test, and the dialog is destroyed then.
        TBarTest f(r.owner);
        f.exec();
    });
    RegisterRoutine(QString::fromLatin1(entry::BayiStokSorgula),
                    [](const OpenRequest& r) { BayiStokSorgula(*r.ctx, r.mode, r.key, r.owner); });
    // Unlike the dealer query, the central query is passed only the key; r.mode is not forwarded.
    RegisterRoutine(QString::fromLatin1(entry::MerkezStokSorgula),
                    [](const OpenRequest& r) { MerkezStokSorgula(*r.ctx, r.key, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::MerkezSiparisKalanListesi),
                    [](const OpenRequest& r) { MerkezSiparisKalanListesi(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ShowQRListForm), [](const OpenRequest& r) { ShowQRListForm(*r.ctx, r.owner); });

    RegisterRoutine(QString::fromLatin1(entry::ShowStokMiktarGuncelleForm),
                    [](const OpenRequest& r) { ShowStokMiktarGuncelleForm(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ShowStkMikUyamanForm),
                    [](const OpenRequest& r) { ShowStkMikUyamanForm(*r.ctx, r.owner); });
    // These four maintenance commands receive only the context, so the caller's owner window, mode
    // and key are all dropped.
    RegisterRoutine(QString::fromLatin1(entry::BaslangicMaliyetiYaz), [](const OpenRequest& r) { BaslangicMaliyetiKomutu(*r.ctx); });
    RegisterRoutine(QString::fromLatin1(entry::StokMaliyetiHesapla), [](const OpenRequest& r) { StokMaliyetiHesaplaKomutu(*r.ctx); });
    RegisterRoutine(QString::fromLatin1(entry::AnagrupAta), [](const OpenRequest& r) { AnagrupAtaKomutu(*r.ctx); });
    RegisterRoutine(QString::fromLatin1(entry::StokYeniKodlariniGuncelle),
                    [](const OpenRequest& r) { StokYeniKodlariKomutu(*r.ctx); });

    // One slip list per program run, whichever window asks for it.
    RegisterForm(QString::fromLatin1(entry::TFormStokFisBak), [](const OpenRequest& r) -> QWidget* {
        // The lookup only succeeds if the form created below carries exactly this object name; if
        // the two ever differ, each request builds another slip list.
        if (QWidget* w = FindFormByName(QStringLiteral("FormStokFisBak")))
            return w;
        return new TFormStokFisBak(*r.ctx, r.owner);
    });

    RegisterRoutine(QString::fromLatin1(entry::MikDevretAc), [](const OpenRequest& r) { MikDevretAc(*r.ctx, r.mode, r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFormStokAyPrm), [](const OpenRequest& r) -> QWidget* {
        if (QWidget* w = FindFormByName(QStringLiteral("FormStokAyPrm")))
            return w;
        return new TFormStokAyPrm(*r.ctx, r.owner);
    });

    // One label window per program run; the main window brings it forward.
    RegisterForm(QString::fromLatin1(entry::TFormBarKod), [](const OpenRequest& r) -> QWidget* {
        if (QWidget* w = FindFormByName(QStringLiteral("FormBarKod")))
            return w;
        return new TFormBarKod(*r.ctx, r.owner);
    });
    // The label and delivery-note templates are registered here alongside the forms, so they
    // become available at the same point as the stock entries.
    RegisterEtiketSablonu();
    RegisterIrsaliyeSablonu();
    RegisterRoutine(QString::fromLatin1(entry::TFormFytXfer), [](const OpenRequest& r) { FytXferAc(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::FiyatDisketiAktar),
                    [](const OpenRequest& r) { FiyatDisketiAktar(*r.ctx, Klasorler().TempDizini); });
    RegisterRoutine(QString::fromLatin1(entry::IskKuralListesi), [](const OpenRequest& r) { IskKuralListesi(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::FytStokSec), [](const OpenRequest& r) { FytStokSec(*r.ctx, r.mode, r.owner); });
    RegisterForm(QString::fromLatin1(entry::TFormFytList), [](const OpenRequest& r) -> QWidget* {
        if (QWidget* w = FindFormByName(QStringLiteral("FormFytList")))
            return w;
        return new TFormFytList(*r.ctx, r.owner);
    });

    // The updater is handed over as a plain function pointer to StokFiyatlariniGuncelle.
    SetStokFiyatGuncelleyici(&StokFiyatlariniGuncelle);
    // The two company seeds go through RegisterDemoSeed, while the central seed uses
    // RegisterCentralDemoSeed, which matches the merkez_stok schema being registered as a Central
    // database.
    RegisterDemoSeed(QStringLiteral("stock"), &StokDemoVerisi);
    RegisterDemoSeed(QStringLiteral("stock-prices"), &FiyatDemoVerisi);
    RegisterCentralDemoSeed(QStringLiteral("stock-central"), &MerkezDemoVerisi);
}

} // namespace tornaly::stock
