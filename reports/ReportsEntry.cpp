#include "reports/ReportsEntry.h"
#include "reports/finance/BankaHrk.h"
#include "reports/finance/CHrkList.h"
#include "reports/finance/CariList.h"
#include "reports/finance/CekSenet.h"
#include "reports/finance/Kasa.h"
#include "reports/mali/MaliRaporlar.h"
#include "reports/kullanici/KullaniciRaporlari.h"
#include "reports/listeler/ListeRaporlari2.h"
#include "reports/menu/listem.h"
#include "reports/satis/SatisRaporlari.h"
#include "reports/stok/MaliAnaliz.h"
#include "reports/servis/ServisRaporlari.h"
#include "reports/servis2/ServisRaporlari2.h"
#include "reports/servis3/ServisRaporlari3.h"
#include "accounting/AccountingEntry.h"
#include "aftersales/AftersalesEntry.h"
#include "aftersales/sms/SmsForm.h"

#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"

namespace tornaly::reports {

void RegisterEntryPoints()
{
    accounting::RegisterEntryPoints();
    aftersales::RegisterEntryPoints();
    RegisterForm(QString::fromLatin1(entry::TFormListe), [](const OpenRequest& r) -> QWidget* {
        auto* f = new TFormListe(*r.ctx, r.owner);
        f->setAttribute(Qt::WA_DeleteOnClose);
        f->setModal(false);
        return f;
    });
    ReportRegistry::addPair(QStringLiteral("Cari Hareketler Listesi"), &CariHrkSorgula, &CariHrkListele,
                            {QStringLiteral("CARI"), QStringLiteral("CARIHRK")});
    ReportRegistry::addPair(QStringLiteral("Cari Hesap Listesi"), &CariSorgula, &CariListele,
                            {QStringLiteral("CARI"), QStringLiteral("CARIHRK")});
    ReportRegistry::addPair(QStringLiteral("Banka Hareketleri Listesi"), &BankaHrkSorgula, &BankaHrkListele,
                            {QStringLiteral("BANKHRKA"), QStringLiteral("BANKAYR"), QStringLiteral("BANKA"),
                             QStringLiteral("CARI")});
    ReportRegistry::addPair(QStringLiteral("Kasa Fişleri Raporu"), &SrFisGSorgu, &SrFisGListe,
                            {QStringLiteral("FISG"), QStringLiteral("FISGA")});
    ReportRegistry::addPair(QStringLiteral("Çek Senet Kartları Listesi"), &CekSenetKartSorgula, &CekSenetKartListele,
                            {QStringLiteral("CSKART"), QStringLiteral("CARI")});
    RegisterServisRaporlari();
    RegisterServisRaporlari2();
    RegisterServisRaporlari3();
    ReportRegistry::add(QStringLiteral("Kasa Raporu"), &KasaListesiGoster, {QStringLiteral("KASAHRKT"), QStringLiteral("KASA")});
    ReportRegistry::add(QStringLiteral("Kasa Ekstresi"), &KasaEkstresiGoster,
                        {QStringLiteral("KASAHRKT"), QStringLiteral("KASA"), QStringLiteral("CARI"), QStringLiteral("BANKA")});
    RegisterSatisRaporlari();
    RegisterStokMaliyetRaporlari();
    RegisterMaliRaporlar();
    RegisterKullaniciRaporlari();
    RegisterListeRaporlari2();
    // "Sms Modülü": the SMS sending form, empty, modeless (the menu checks the right first).
    ReportRegistry::add(SmsNodeText, [](ReportMenuEnv& e) { aftersales::SmsNumaraYukle(*e.ctx, {}); });
}

} // namespace tornaly::reports
