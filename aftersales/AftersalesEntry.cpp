/*
 * Registers this area's openable routines and forms under their entry names, together with the
 * claim and expert templates, the vehicle reminder writer, the expert list source and the demo
 * seed. Each routine is a lambda that takes an OpenRequest and passes its session context, key,
 * mode, code type, day and owner window on to the matching screen function. Some routines adjust
 * the request first: they default a key, build a call document, or look up an account.
 */
#include "aftersales/AftersalesEntry.h"
#include "aftersales/claims/ClaimSablonu.h"
#include "aftersales/AftersalesDemo.h"
#include "aftersales/calls/AracHatirlatma.h"
#include "aftersales/calls/forms/AraPeriyotTanim.h"
#include "aftersales/calls/forms/SerAramaSorgu.h"
#include "aftersales/calls/forms/ServisAramaPer.h"
#include "aftersales/claims/forms/BrFCT.h"
#include "aftersales/claims/forms/Claimvarnek.h"
#include "aftersales/claims/forms/brClaim.h"
#include "aftersales/expertise/Expert.h"
#include "aftersales/expertise/ExpertListe.h"
#include "aftersales/expertise/forms/expert.h"
#include "aftersales/phone/forms/TelRapForms.h"
#include "aftersales/sms/SmsForm.h"
#include "dm/DATA1.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "startup/EmbeddedDemo.h"
#include "workshop/WorkshopEntry.h"

namespace tornaly::aftersales {

void RegisterEntryPoints()
{
    // The workshop area's entries are registered by this same call, so registering this area also
    // registers them.
    workshop::RegisterEntryPoints();
    // The start-up's vehicle reminders go into this library's call list.
    SetVehicleReminderWriter(AracHatirlatmalariniYaz);
    RegisterClaimSablonu();
    RegisterRoutine(QString::fromLatin1(entry::HasarKodSec),
                    [](const OpenRequest& r) { HasarKodSec(*r.ctx, r.codeType, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ClaimListeSec),
                    [](const OpenRequest& r) { ClaimListeSec(*r.ctx, r.mode, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ClaimIsemriAc), [](const OpenRequest& r) {
        // The request's key goes through as is, but the year always comes from the session's
        // CalismaYiliNo, not from the request.
        ClaimIsemriAc(*r.ctx, r.key, r.ctx->CalismaYiliNo, r.owner);
    });
    RegisterRoutine(QString::fromLatin1(entry::AramaSorguGoster), [](const OpenRequest& r) {
        // An empty key is replaced with "S". For example, a request with key "" and mode m opens
        // AramaSorguGoster(ctx, "S", m, owner).
        AramaSorguGoster(*r.ctx, r.key.isEmpty() ? QStringLiteral("S") : r.key, r.mode, r.owner);
    });
    RegisterRoutine(QString::fromLatin1(entry::AraPeriyotGoster),
                    [](const OpenRequest& r) { AraPeriyotGoster(*r.ctx, r.owner); });
    RegisterRoutine(QString::fromLatin1(entry::ShowServisAramaPer), [](const OpenRequest& r) {
        // The request's key and day fill the first two members of the call document, and the
        // remaining two are left value-initialized.
        ShowServisAramaPer(*r.ctx, ServisAramaBelge{r.key, r.day, {}, {}}, r.owner);
    });
    RegisterExpertSablonu();
    // The expert list is filled from ExpertSatirlari rows.
    SetEksperListesi(ExpertSatirlari);
    RegisterRoutine(QString::fromLatin1(entry::ExpertSec), [](const OpenRequest& r) { ExpertSec(*r.ctx, r.mode, r.owner); });
    // Cards and lists hand over an account code (a work order's windows their
    // customer's), with a text after a tab; the form gets the account's name
    // and four phones.
    RegisterRoutine(QString::fromLatin1(entry::SmsFormAc), [](const OpenRequest& r) {
        const Db& db = r.ctx->Database1;
        // For example, key "C001\tHello" gives kod "C001" and metin "Hello". A key with no tab
        // gives the whole key as kod and an empty metin.
        const QString kod = r.key.section(QLatin1Char('\t'), 0, 0);
        const QString metin = r.key.section(QLatin1Char('\t'), 1);
        Query q(db, QStringLiteral("SELECT FIRMA_ADI, TEL1, TEL2, TEL3, TEL4 FROM CARI WHERE CARI_KOD = :K"));
        q.bind(QStringLiteral("K"), kod).exec();
        // If the account code is not found, no form opens and no message is shown.
        if (!q.next())
            return;
        const QString ad = q.str(QStringLiteral("FIRMA_ADI"));
        // When no text came with the key, the message starts as "SAYIN " followed by the account's
        // name.
        SmsFormAc(*r.ctx, ad, q.str(QStringLiteral("TEL1")), q.str(QStringLiteral("TEL2")), q.str(QStringLiteral("TEL3")),
                  q.str(QStringLiteral("TEL4")), metin.isEmpty() ? QStringLiteral("SAYIN ") + ad : metin, r.owner);
    });
    RegisterRoutine(QString::fromLatin1(entry::TelRapSec), [](const OpenRequest& r) { TelRapSec(*r.ctx, r.mode, r.owner); });
    // "Telefon Raporları" and "Servis Anketi": the follow-up report card, one kept instance.
    RegisterForm(QString::fromLatin1(entry::TFormSerTelRapVarnek),
                 [](const OpenRequest& r) -> QWidget* { return new TFormSerTelRapVarnek(*r.ctx, 0, r.owner); });
    // Each chart's entry name is paired with the chart kind it shows. The loop registers one
    // routine per pair, and each routine captures its kind by value.
    const std::pair<const char*, TFormSikayetGrafik::Tur> grafikler[] = {
        {entry::SikayetDagilimGoster, TFormSikayetGrafik::Dagilim},
        {entry::SikayetUrunGoster, TFormSikayetGrafik::Urun},
        {entry::SikayetAracTipiGoster, TFormSikayetGrafik::Oran},
        {entry::SikayetModelYiliGoster, TFormSikayetGrafik::ModelYili},
        {entry::SikayetModelGoster, TFormSikayetGrafik::Model}};
    for (const auto& [ad, tur] : grafikler)
        RegisterRoutine(QString::fromLatin1(ad), [tur](const OpenRequest& r) { SikayetGrafikGoster(*r.ctx, tur, r.owner); });
    // The "aftersales" demo data comes from SeedAftersalesDemo.
    RegisterDemoSeed(QStringLiteral("aftersales"), SeedAftersalesDemo);
}

} // namespace tornaly::aftersales
