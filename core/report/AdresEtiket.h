#pragma once
#include "report/ReportModel.h"

namespace tornaly::report {

// Address labels ("Adres Etiket Döküm") of any rows with the columns
// FIRMA_ADI, ADRES_1, ADRES_2, PK, SEMT and ILI, on sheets of labels.

// The label sheet presets.
enum class THLabel { L7159, L7160, L7161, HP1, HP2, HP3, A1, A2, KT };

// The entries of "Etiket Boyutu", in their order.
QStringList EtiketBoyutlari();
// The preset an entry selects: the sixth selects A1, HP3 is never offered.
THLabel EtiketBoyutu(int entry);
// The entries of "Sayfa".
QStringList EtiketSayfalari();

// What the label window's options say.
struct EtiketAyar {
    int boyut = -1;                       // entry of "Etiket Boyutu"; -1: none chosen
    QString fontAdi;                      // empty: the report's font
    int fontBoyu = 10;
    bool kalin = false;
    bool italik = false;
    QString atla = QStringLiteral("0");   // "Atlanacak Satır Sayısı", as typed
    double ustBos = 5;                    // "Yazı Üsttten"
    double sagBos = 5;                    // "Yazı Sağdan"
    QString sayfa = QStringLiteral("A4"); // "Sayfa", as chosen or typed
    double en = 210;
    double boy = 297;
    // The sheet of the user-defined preset.
    double yukseklik = 25;
    double genislik = 100;
    double sagMarjin = 4; // becomes the page's left margin
    double ustMarjin = 4;
    double altMarjin = 0;
    QString sutun = QStringLiteral("2");  // "Sütun Sayısı": "2" gives two across, anything else three
};

// One sheet: labels across, label height and width, and the page's left,
// top and bottom margins (millimetres).
struct EtiketOlcusu {
    int across = 3;
    double height = 0;
    double width = 0;
    double left = 0;
    double top = 0;
    double bottom = 0;
};
EtiketOlcusu EtiketOlcusuOf(const EtiketAyar& ayar);

// The page "Sayfa" names, with the paper code the printer is handed
// (9 A4, 45 Letter, 256 a paper of its own size).
PageSettings EtiketSayfasi(const EtiketAyar& ayar, const EtiketOlcusu& olcu);

// The lines of one label.
QString EtiketMetni(const Record& r);

// Where the k-th record (from 0) lands after `atla` empty rows: labels are
// laid out by index, slot = atla × across + k.
struct EtiketYeri {
    int satir = 0;
    int sutun = 0;
};
EtiketYeri EtiketYerleri(int atla, int across, int k);

// The skip count as a whole number; throws IslemReddi otherwise.
int AtlanacakSatir(const QString& text);

// The labels of the source's rows. Throws IslemReddi when no preset is
// chosen ("Lütfen Etiket Boyutunu Seçiniz.") or the skip count is no whole
// number. An empty source gives a report without rows.
Report AdresEtiketRaporu(const SourcePtr& source, const EtiketAyar& ayar);
// With the first preset on A4 and no rows skipped.
Report AdresEtiketRaporu(const SourcePtr& source);

} // namespace tornaly::report
