/*
 * Seeds the user-defined report module once: a folder, two saved SQL reports in it, and the
 * dictionary of the tables and fields those reports read. Nothing is written if rb_item already
 * has rows. The folder id from RbKlasorEkle is set on both reports before RbRaporSakla stores each
 * one. RbSozlukSakla then stores the table and field lists together.
 */
#include "reports/demo/ReportsDemo.h"

#include "db/Database.h"
#include "reports/userdefined/KullaniciRapor.h"

namespace tornaly::reports {

// Two saved reports in a folder of their own, for the demo's workshop.
void SeedKullaniciRaporDemo(const Db& db)
{
    // Any row in rb_item stops the seed, so running it twice adds nothing.
    Query var(db, QStringLiteral("SELECT COUNT(*) FROM rb_item"));
    var.exec();
    if (var.next() && var.value(0).toLongLong() > 0)
        return;
    // Releases the count query before the writes start.
    var.finish();
    const int klasor = RbKlasorEkle(db, QStringLiteral("Servis"), 1);
    RbRapor model;
    model.klasor = klasor;
    model.ad = QStringLiteral("Modele Göre Servis Girişleri");
    // The left join keeps work orders whose ARAC_TIP has no MODEL row, counted under a null model
    // name. ORDER BY 2 sorts by the GIRIS count, largest first.
    model.sorgu = QStringLiteral("SELECT MODEL.ARC_MODEL_ADI AS MODEL, COUNT(*) AS GIRIS, SUM(ISEMRI.PAR_TOP_TUTAR) AS PARCA,\n"
                                 "       SUM(ISEMRI.IS_TOP_TUTAR) AS ISCILIK, SUM(ISEMRI.TOP_TUTAR) AS TOPLAM\n"
                                 "FROM ISEMRI LEFT OUTER JOIN MODEL ON (MODEL.ARC_MODEL_KODU = ISEMRI.ARAC_TIP)\n"
                                 "GROUP BY MODEL.ARC_MODEL_ADI\nORDER BY 2 DESC");
    RbRaporSakla(db, model);
    RbRapor usta;
    usta.klasor = klasor;
    usta.ad = QStringLiteral("Teknisyen İşçilik Saatleri");
    // ORDER BY 3 sorts technicians by summed SURE, largest first. A labour line whose technician
    // has no personnel card still counts, under a null name.
    usta.sorgu = QStringLiteral("SELECT ISCILIK.ONARAN_KISI AS USTA, ISCIUSTA.ISCI_ADI AS ADI, SUM(ISCILIK.SURE) AS SURE,\n"
                                "       SUM(ISCILIK.FIILISURE) AS FIILI\n"
                                "FROM ISCILIK LEFT OUTER JOIN ISCIUSTA ON (ISCIUSTA.ISCI_KOD = ISCILIK.ONARAN_KISI)\n"
                                "GROUP BY ISCILIK.ONARAN_KISI, ISCIUSTA.ISCI_ADI\nORDER BY 3 DESC");
    // Only this report sets a row limit; the model report keeps RbRapor's default.
    usta.satirSiniri = 50;
    RbRaporSakla(db, usta);
    // The dictionary offers the tables these reports read.
    const QList<RbTablo> tablolar{{QStringLiteral("ISEMRI"), QStringLiteral("İş Emirleri")},
                                  {QStringLiteral("ISCILIK"), QStringLiteral("İşçilik Satırları")},
                                  {QStringLiteral("ISCIUSTA"), QStringLiteral("Personel")},
                                  {QStringLiteral("MODEL"), QStringLiteral("Araç Modelleri")}};
    QList<RbAlan> alanlar;
    // Appends one field to alanlar. Table and column names are ASCII and read as Latin-1, while
    // display names hold Turkish letters and are read as UTF-8.
    const auto alan = [&](const char* tablo, const char* ad, const char* takma) {
        RbAlan a;
        a.tablo = QString::fromLatin1(tablo);
        a.ad = QString::fromLatin1(ad);
        a.takmaAd = QString::fromUtf8(takma);
        alanlar << a;
    };
    alan("ISEMRI", "IS_EMRI_NO", "İş Emri No");
    alan("ISEMRI", "ARAC_TIP", "Model Kodu");
    alan("ISEMRI", "ARAC_GIRIS_TRH", "Giriş Tarihi");
    alan("ISEMRI", "TOP_TUTAR", "Toplam Tutar");
    alan("ISCILIK", "ARIZA_KODU", "İşçilik Kodu");
    alan("ISCILIK", "SURE", "Süre");
    alan("ISCILIK", "ONARAN_KISI", "Onaran");
    alan("ISCIUSTA", "ISCI_KOD", "Personel Kodu");
    alan("ISCIUSTA", "ISCI_ADI", "Adı Soyadı");
    alan("MODEL", "ARC_MODEL_KODU", "Model Kodu");
    alan("MODEL", "ARC_MODEL_ADI", "Model Adı");
    // Tables and fields are stored in one call, after both reports.
    RbSozlukSakla(db, true, tablolar, alanlar);
}

} // namespace tornaly::reports
