#pragma once
#include "db/Database.h"
#include "invoicing/common/SatirMaliyeti.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <QVariant>

namespace tornaly { struct SessionContext; }

// Small record helpers the sale and the work-order invoice write their rows
// with, and the customer's columns both read before a save.
namespace tornaly::invoicing {

// A day as a timestamp at midnight; null for no day.
QDateTime gun(const QDate& d);

// The invoice lock date as stored now (PARAMET.FAT_KILIT_TRH), so a date set
// after login holds at once; the session's copy where no parameters are
// stored. Invalid when there is none.
QDate FaturaKilitTarihi(const SessionContext& ctx, const Db& db);
// The refusal of a change to an invoice dated before the lock date:
// "<date> Tarihinden önceki Faturalarda değişiklik yapamazsınız !"; empty
// when the date is not locked.
QString FaturaKilitMesaji(const SessionContext& ctx, const Db& db, const QDate& tarih);

// The customer (CARI) as an invoice takes it over.
struct CariBilgi {
    bool var = false;
    QString FIRMA_ADI, DOVIZ, MERKEZ_BAYI, CARI_GRP_KOD;
    QString VD, VN; // tax office, and the tax number or identity number
    bool dovizNull = true;
    int VADEGUN = 0;
    double IND_YUZ_PAR = 0, IND_YUZ_ISCI = 0, RISK_LIMITI = 0;
    int EF_MUKELLEF = 0;
};

// The number a customer is known by on an invoice: a company (CINSIYET "F")
// by its tax number, a person by the identity number (the tax number when
// none is stored).
QString CariVergiNo(const QString& cinsiyet, const QString& vn, const QString& kimlikNo);
// The same on a CARI row read whole: its "VN" becomes that number.
void CariVergiNoAta(QVariantMap& cari);

// The customer's columns, under the alias C, that cariBilgisi reads.
extern const char* const kCariKolonlari;
// The customer of a row that selected kCariKolonlari (none when CARI_KOD is null).
CariBilgi cariBilgisi(const Query& q);
// The customer of a code; `var` is false for an unknown code.
CariBilgi cariOku(const Db& db, const QString& kod);

// A warehouse typed into a document's line: one of DEPO other than the
// service warehouse. An emptied one is refused ("Depo Kodu Boş
// Bırakılamaz!"), a code DEPO does not hold with "Depo Kodu Bulunamadı: …",
// the service warehouse with `servisMesaji` (IslemReddi).
void SatirDeposunuDenetle(const SessionContext& ctx, const Db& db, const QString& depoKodu,
                          const QString& servisMesaji);

// The stock cards' cost prices (STOK.MALIYET_FYT_TL) of part codes; a code
// without a card is left out.
QHash<QString, QVariant> KartMaliyetleri(const Db& db, const QStringList& kodlar);

// Gives each part line whose cost was not taken for its part (`maliyet.kod`
// is not the line's code: a new line, or its part changed) the card's cost
// now, asked in one statement; the other lines keep what they hold.
template <class Satir>
void SatirMaliyetleriniAl(const Db& db, QList<Satir>& satirlar, QString Satir::*kod, bool (*parcaMi)(const Satir&),
                          SatirMaliyeti Satir::*maliyet)
{
    QStringList kodlar;
    for (const Satir& s : satirlar)
        if (parcaMi(s) && (s.*maliyet).kod != s.*kod && !(s.*kod).isEmpty() && !kodlar.contains(s.*kod))
            kodlar << s.*kod;
    if (kodlar.isEmpty())
        return;
    const QHash<QString, QVariant> kart = KartMaliyetleri(db, kodlar);
    for (Satir& s : satirlar)
        if (parcaMi(s) && (s.*maliyet).kod != s.*kod && !(s.*kod).isEmpty())
            s.*maliyet = {kart.value(s.*kod), s.*kod};
}

} // namespace tornaly::invoicing
