/*
 * Registers the stock, cost and parts entries of the report menu with ReportRegistry. Each entry
 * pairs a caption with the table names it lists and with either one function that opens the report
 * (add) or a criteria function plus a listing function (addPair). Entries whose function needs
 * more than the menu environment are wrapped in lambdas that supply the missing arguments.
 */
#include "reports/stock/StockReports.h"

#include "reports/menu/ReportRegistry.h"
#include "reports/stock/MaliAnaliz.h"
#include "reports/stock/ParcaListeleri.h"
#include "reports/stock/SatisMaliyet.h"
#include "reports/stock/SrAylikRapor2.h"
#include "reports/stock/StokListeleri.h"

namespace tornaly::reports {

void RegisterStockReports()
{
    // Captions and table names are UTF-8 literals, so they are turned into QString through
    // fromUtf8 to keep the Turkish letters intact.
    const auto t = [](const char* s) { return QString::fromUtf8(s); };
    ReportRegistry::add(t("Maliyet Analiz"), &MaliAnalizGoster, {t("DEPOHRK"), t("STKAYMAL"), t("STOK")});
    ReportRegistry::add(t("Envanter Raporu"), &EnvanterGoster, {t("DEPOHRK"), t("STOKMIK"), t("STOK")});
    ReportRegistry::add(t("Banko Satış Maliyet"), &SatisMaliyetGoster,
                        {t("SATIS"), t("SATISAYR"), t("STOK"), t("PARAMKEY"), t("KURDEGER")});
    // AylikRaporGoster takes an extra mode argument, so this lambda fits it to the menu's
    // one-argument signature and always passes mode 0.
    ReportRegistry::add(t("Aylık Servis - Yedek Parça Raporu"), [](ReportMenuEnv& e) { AylikRaporGoster(e, 0); },
                        {t("SERRAP2"), t("ISEMRI"), t("SERFAT"), t("SATIS"), t("ALIS"), t("VERSIPMA"), t("DEPOHRK"),
                         t("AYLAR")});
    ReportRegistry::addPair(t("Yedek Parça Stok Hareketleri"), &StokHrkSorgula, &StokHrkListele,
                            {t("DEPOHRK"), t("STOK"), t("STOKMIK")});
    ReportRegistry::addPair(t("Yedek Parça Stok Bilgileri"), &StokBilgiSorgula, &StokBilgiListele,
                            {t("DEPOHRK"), t("STOK"), t("STOKMIK")});
    ReportRegistry::addPair(t("Yedek Parça Tüketim"), &YedekParcaSorgula, &YedekParcaListele,
                            {t("ISEMRI"), t("ISEAYRIN"), t("STOK")});
    ReportRegistry::add(t("En Çok Kullanılan Yedek Parçalar"), &EnCokParcaGoster, {t("ISEMRI"), t("ISEAYRIN"), t("MODEL")});
    ReportRegistry::add(
        t("Çekirdek (Core) Stok"),
        [](ReportMenuEnv& env) {
            // CoreStokGoster needs a criteria record; a freshly made TSorgu is passed on each
            // call, so no criteria are carried over between runs.
            TSorgu s;
            CoreStokGoster(env, s);
        },
        {t("STOK"), t("STOKMIK")});
    ReportRegistry::add(t("Parça Bekleyen İşemirleri"), &IEBackOrderGoster,
                        {t("ISEMRI"), t("ISEAYRIN"), t("STOKMIK"), t("CARI")});
    ReportRegistry::add(t("Bekleyen Parça (Backorder) Listesi"), &BackOrderGoster, {t("VERSIPMA"), t("VERSIPDE"), t("STOK")});
}

} // namespace tornaly::reports
