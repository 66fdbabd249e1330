#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>
#include <optional>

namespace tornaly::reports {

// The service and parts figures of one month as stored in SERRAP2, by column
// name (the computed ones and the calculated columns of the shown row).
struct AylikRakamlar {
    int yil = 0, ay = 0;
    QHash<QString, double> deger;
    double operator[](const char* kolon) const { return deger.value(QString::fromLatin1(kolon)); }
    // SG_TPL, PA_TedTop, PA_TedTopKalem, PA_DigerKalem, PA_TedDisiDiger,
    // PG_DigerParca and IE_KAPA from the stored columns.
    void hesaplananlariDoldur();
};

// The columns "Hesapla" fills; the table's other columns keep what they hold.
const QStringList& AylikHesapKolonlari();

// The stored row of a month; empty when the month was never computed.
std::optional<AylikRakamlar> AylikRakamOku(const Db& db, int yil, int ay);

// The steps of a computation, for a progress bar: called with 1, 2, ... after
// each group of figures.
using AylikAdim = std::function<void(int)>;
constexpr int AylikAdimSayisi = 7;

// Works the month's figures out from its documents (nothing is written).
AylikRakamlar AylikRakamHesapla(const Db& db, int yil, int ay, const AylikAdim& adim = {});

// "Hesapla": works the month out and stores it, replacing the computed
// columns of its row (or adding the row) in one transaction.
AylikRakamlar AylikRakamSakla(const Db& db, int yil, int ay, const AylikAdim& adim = {});

// A figure the chart buttons draw: the column or expression and its caption.
struct AylikGrafikAlani {
    QString alan;   // a column, or "<expression> AS TPLM"
    QString baslik;
};
const QList<AylikGrafikAlani>& AylikGrafikAlanlari();
// The twelve months of `alan` over the stored rows of `yil` (0 for a month
// not computed), titled "Aylara Göre <baslik> Grafiği".
report::ChartSpec AylikGrafik(const Db& db, int yil, const AylikGrafikAlani& alan);

// The "Detay" of a revenue line: sums by labour kind or by main group.
enum class DetayKaynagi { IsEmri, Ekspertiz, Garanti, Banko };
struct AylikDetay {
    QString BASLIK;
    QStringList basliklar; // the kinds' captions, "TOPLAM" last
    QVector<double> tutarlar;
};
AylikDetay IscilikDetayi(const Db& db, int yil, int ay, DetayKaynagi kaynak);
AylikDetay ParcaDetayi(const Db& db, int yil, int ay, DetayKaynagi kaynak);
report::Report AylikDetayRaporu(const AylikDetay& detay, const QString& firma);

// "Servis Gelir": every month of AYLAR with the stored row of `yil`.
struct ServisGelirSatiri {
    int AYNO = 0;
    QString AYADI;
    std::optional<AylikRakamlar> rakam; // empty for a month not computed
};
// Every month of the month table with the stored columns of the year bound
// as :Y, and its revenue without the premium invoices as SG_TPL.
QString ServisGelirYiliSql();
QVector<ServisGelirSatiri> ServisGelirYili(const Db& db, int yil);
report::Report ServisGelirRaporu(const QVector<ServisGelirSatiri>& satirlar, int yil, const QString& bayiKodu,
                                 const QString& bayiAdi);

// The list of stored months: optional year and month limits.
struct AylikListeKriteri {
    std::optional<int> yil, ay;
};
// The list's columns in grid order: (field, caption, format; kParaKolonu for
// money).
struct AylikListeKolonu {
    QString alan, baslik, bicim;
};
const QList<AylikListeKolonu>& AylikListeKolonlari();
// One line per stored year and month, ordered; `toplam` gets the sums of
// every numeric column over the same rows.
QVector<AylikRakamlar> AylikRaporListesi(const Db& db, const AylikListeKriteri& k, AylikRakamlar* toplam);

// A figure as the forms and the list show it: counts ",0", amounts
// (kParaKolonu) in the money format, ratios "% ,0.00".
QString AylikRakamMetni(double v, const QString& bicim);

} // namespace tornaly::reports
