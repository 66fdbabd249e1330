#include "reports/ReportsEntry.h"
#include "reports/accounts/BankaHrk.h"
#include "reports/accounts/CHrkList.h"
#include "reports/accounts/CariList.h"
#include "reports/accounts/CekSenet.h"
#include "reports/accounts/Kasa.h"
#include "reports/accounting/MaliRaporlar.h"
#include "reports/userdefined/KullaniciRaporlari.h"
#include "reports/aftersales/ListeRaporlari2.h"
#include "reports/menu/listem.h"
#include "reports/invoicing/SatisRaporlari.h"
#include "reports/stock/MaliAnaliz.h"
#include "reports/workshop/ServisRaporlari.h"
#include "reports/workshop/ServisRaporlari2.h"
#include "reports/aftersales/ServisRaporlari3.h"
#include "accounting/AccountingEntry.h"
#include "aftersales/AftersalesEntry.h"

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
}

} // namespace tornaly::reports
