#pragma once
#include "context/SessionContext.h"
#include "db/Database.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QVariantMap>

namespace tornaly::aftersales {

// ---------------------------------------------------------------------------
// Complaint phone reports (TELRAP)

// The flag columns: complaint areas, then product complaints, each with its caption.
struct TelRapBayrak {
    const char* kolon;
    const char* baslik;
};
const QList<TelRapBayrak>& SikayetAlanlari();   // the eleven areas, "İş ve Tamir Kalitesi" ...
const QList<TelRapBayrak>& UrunSikayetleri();   // the ten product flags, "MOTOR" ...
const QStringList& TelRapKolonlari();           // every column, SNO first

// A new report: every flag 0, the call date today (server).
QVariantMap TelRapYeni(const Db& db);
std::optional<QVariantMap> TelRapOku(const Db& db, double sno);
// "Sakla F2": the model year and model are required; a new report takes the
// next number of the counter. A stored report is saved only over the version
// (KAYIT_SURUM) its card read: an older copy, or one of a report deleted
// meanwhile, is refused and writes nothing. Returns the report's number.
double TelRapKaydet(const Db& db, QVariantMap& r);
void TelRapSil(const Db& db, double sno);

struct TelRapFiltre {
    QString adSoyad;
    QDate araBas, araSon, kapBas, kapSon; // whole days, both inclusive
    bool takipAcildi = false, takipKapandi = false;
    int siralama = 0; // "S.No", "İ.E.No", "İ.E.K.Trh", "Ara.trh", "Ad Soyad", "Plaka"
};
struct TelRapSorgu {
    QString sql;
    QVariantMap binds;
};
TelRapSorgu TelRapListeSql(const Db& db, const TelRapFiltre& f);

// The charts' counts over the reports called within [bas, son] (whole days).
QList<QPair<QString, double>> SikayetDagilimi(const Db& db, const QDate& bas, const QDate& son);
QList<QPair<QString, double>> UrunSikayetDagilimi(const Db& db, const QDate& bas, const QDate& son);
// The satisfaction pie ("Şikayetçi" / "Memnun").
QList<QPair<QString, double>> SikayetOrani(const Db& db, const QDate& bas, const QDate& son);
// Per model year or per model: (key, satisfied, complaining).
struct MemnunSikayetci {
    QString anahtar;
    double memnun = 0, sikayetci = 0;
};
QList<MemnunSikayetci> ModelYilinaGore(const Db& db, const QDate& bas, const QDate& son);
QList<MemnunSikayetci> ModeleGore(const Db& db, const QDate& bas, const QDate& son);

inline const QString kModelYiliYok = QStringLiteral("Model Yılı Bir Değere Sahip Olmalı !");
inline const QString kModelKoduYok = QStringLiteral("Model Kodu Bir Değere Sahip Olmalı !");

// ---------------------------------------------------------------------------
// Service follow-up reports (SRTELRAP)

struct SerTelRapSoru {
    const char* kolon;
    const char* soru;
};
const QList<SerTelRapSoru>& SerTelRapSorulari(); // SER_1 .. SER_6, GNL_1 .. GNL_3
const QStringList& SerTelRapKolonlari();

// A new report: today's call date and the user's personnel code.
QVariantMap SerTelRapYeni(const Db& db, const SessionContext& ctx);
std::optional<QVariantMap> SerTelRapOku(const Db& db, int rapNo);
// The card's record navigator: the stored report first, before, after or last
// of `rapNo` in report-number order; 0 when there is none.
enum class SerTelRapYon { Ilk, Onceki, Sonraki, Son };
int SerTelRapKomsu(const Db& db, int rapNo, SerTelRapYon yon);
// The report number of a work order's survey; 0 when none.
int SerTelRapNo(const Db& db, const QString& isEmriNo);
// The work order's and its customer's data into the report ("Sec &2").
void SerTelRapIsEmriAl(const Db& db, QVariantMap& r, const QString& isEmriNo);
// "Sakla": checks, then in one transaction the report (numbered by the
// counter when new) and, for a call-list row, its outcome and report number.
// A stored report is saved only over the version (KAYIT_SURUM) its card read:
// an older copy, or one of a report deleted meanwhile, is refused and writes
// nothing.
int SerTelRapKaydet(const Db& db, QVariantMap& r, const QVariant& aramaId = {});
void SerTelRapSil(const Db& db, int rapNo);

// The search of "SERVİS TELEFON RAPORLARI ARAMA": by work order or plate
// (beginning with the text), by customer code, or by call date (whole days);
// an empty text lists every report.
struct SerTelRapFiltre {
    enum Tur { IsEmri, Cari, Plaka, Tarih };
    Tur tur = Tarih;
    QString metin;
    QDate bas, son;
};
TelRapSorgu SerTelRapListeSql(const Db& db, const SerTelRapFiltre& f);

inline const QString kPersonelSec = QStringLiteral("Personel seçiniz!");
inline const QString kMusteriSec = QStringLiteral("Müşteri seçiniz!");
inline const QString kAramaSonucu = QStringLiteral("Arama sonucunu seçiniz!");
inline const QString kRaporVar = QStringLiteral("Bu işemrinin telefon raporu zaten var!");

// "A" "Anket Yapıldı", "U" "Ulaşılamıyor", "Y" "Telefon Yanlış", "R" "Görüşme Reddedildi".
QStringList AramaSonucHarfleri();
QString AramaSonucAdi(const QString& harf);

} // namespace tornaly::aftersales
