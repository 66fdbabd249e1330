#pragma once
#include "db/Database.h"
#include "stock/import/KaynakDosya.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tornaly {
class IsIzleyici;
}

namespace tornaly::stock {

// What a card import brings in: stock cards (STOK through FYTTMP) or
// current-account cards (CARI through TMPCARI).
enum class AktarimTuru { Stok, Cari };

// One column of a staging table: its name, kind and width (text only).
struct AktarimKolonu {
    QString ad;
    enum Tur { Metin, Sayi, Tarih } tur = Metin;
    int genislik = 0;
};
// The target fields offered in the map (the staging columns without the match columns).
const QList<AktarimKolonu>& AktarimKolonlari(AktarimTuru tur);
QStringList HedefAlanlari(AktarimTuru tur);
// The source field the code comes from: "STOK_KOD" / "CARI_KOD".
QString KodAlani(AktarimTuru tur);

struct AlanEslesmesi {
    QString kaynak; // the source field
    QString hedef;  // a target field; empty: not transferred
};

struct SorguSonucu {
    int dosyada = 0;
    int listede = 0;
    QStringList olmayanlar;     // "Stok Kartı Olmayanlar"
    QStringList tekrarlananlar; // "Listede Tekrarlananlar" (empty codes too)
    QStringList hatalar;        // values the staging refused
};
// Step 3: stages the file's rows (one per distinct code) and matches them
// with the existing cards, in one transaction. Throws IslemReddi when the
// map has no code field or names a target that is not a staging column;
// nothing is staged then. Groups named in the file are found or created,
// brands recorded.
// With `iz`, the rows are reported as steps and "İptal" ends the run with
// IsIptalEdildi, nothing staged (as in the two steps below).
SorguSonucu DosyayiSorgula(const Db& db, AktarimTuru tur, const KaynakTablo& kaynak,
                           const QList<AlanEslesmesi>& eslesmeler, IsIzleyici* iz = nullptr);

struct GuncellemeSonucu {
    int guncellenen = 0;
    int eklenen = 0;
    QStringList hatalar; // "Hata Raporu :" lines
};
// Step 4: updates the matched cards with the mapped columns (never the code,
// and never with an empty staged value) and, when `ekle`, adds the others
// with numbers from the locked counter; one transaction.
GuncellemeSonucu KartlariGuncelle(const Db& db, AktarimTuru tur, const QList<AlanEslesmesi>& eslesmeler, bool ekle,
                                  IsIzleyici* iz = nullptr);

// The price list "Stokfyt" (KOD, AD, KDV, FIYAT, ESKIKOD, YENIKOD, ALTKOD and
// optionally MODEL): cards are found and added by the whole code, so a
// second run only updates; one transaction.
struct FiyatListesiSonucu {
    int eklenen = 0;
    int guncellenen = 0;
    int reddedilen = 0;
    QStringList hatalar;
};
FiyatListesiSonucu FiyatListesiniAktar(const Db& db, const KaynakTablo& liste, const QDate& bugun,
                                       IsIzleyici* iz = nullptr);
// The price table's file in a folder ("Stokfyt.dbf" or "Stokfyt.db"); empty when none.
QString FiyatTablosuYolu(const QString& klasor);

} // namespace tornaly::stock
