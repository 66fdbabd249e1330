#pragma once
#include "report/ReportModel.h"
#include "report/TemplateStore.h"
#include "reports/userdefined/KullaniciSorgu.h"

#include <QDateTime>
#include <QList>

namespace tornaly::reports {

// The explorer's folders and saved reports (rb_folder, rb_item) and the data
// dictionary (rb_table, rb_field) of user-defined reports.

struct RbKlasor {
    int id = 0;
    QString ad;
    int ust = 0; // 0: a top folder
};

struct RbRapor {
    int id = 0; // 0: not saved yet
    int klasor = 1;
    QString ad;
    QString sorgu;      // the statement the report reads
    int satirSiniri = 1000;
    QByteArray tasarim; // the layout (our report template); empty: an automatic list
};

// The template column of rb_item holds our own JSON:
//   {"format": "tornaly-kullanici-rapor", "version": 1, "sql": ..., "limit": n, "layout": template or null}
QByteArray RbSablonYaz(const RbRapor& r);
// Throws IslemReddi for a template that is not ours.
void RbSablonOku(const QByteArray& bytes, RbRapor& r);

QList<RbKlasor> RbKlasorler(const Db& db);
int RbKlasorEkle(const Db& db, const QString& ad, int ust);
// Reports of a folder that are not deleted, by name.
QList<RbRapor> RbRaporlar(const Db& db, int klasor);
RbRapor RbRaporOku(const Db& db, int id);
// Saves the report (a new one gets its number); checks the statement first.
void RbRaporSakla(const Db& db, RbRapor& r);
// Marks the report deleted; the explorer no longer lists it.
void RbRaporSil(const Db& db, int id);

struct RbTablo {
    QString ad;
    QString takmaAd;
};
struct RbAlan {
    QString tablo, ad, takmaAd;
    bool secilebilir = true, aranabilir = true, siralanabilir = true;
};
QList<RbTablo> RbTablolar(const Db& db);
QList<RbAlan> RbAlanlar(const Db& db, const QString& tablo = {});
// Replaces the dictionary in one transaction. Only a program started with
// "D" may change it (`veriAyarlari`); otherwise refused.
void RbSozlukSakla(const Db& db, bool veriAyarlari, const QList<RbTablo>& tablolar, const QList<RbAlan>& alanlar);

// Whether the program was started with "D" as its first parameter (the
// start parameters of BaslangicParametreleri).
bool VeriAyarlariAcik();

// Runs a report's statement on a reading connection of its own (opened and
// closed on this thread).
KullaniciSorguSonucu RbRaporVerisi(const Db& db, const RbRapor& r, SorguIptal* iptal = nullptr);

// The report to print over a run's rows: the stored layout, else a list of
// every column. A cut list says so under its title.
report::Report RbRaporBaski(const RbRapor& r, const KullaniciSorguSonucu& veri);
// The designer's holder of a report: its layout kept in rb_item, its data
// the columns of its statement.
report::TemplateHolder RbTasarimSahibi(const Db& db, int raporId);

} // namespace tornaly::reports
