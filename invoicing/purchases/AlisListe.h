#pragma once
#include "db/Database.h"
#include "report/ReportModel.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// One purchase document as the browser lists it.
struct AlisListeSatiri {
    double ALIS_NO = 0;
    QString TIP, CARIKOD, FIRMA_ADI, FATIRSNO, IRS_NO, ODE_TIP, DOVIZ_KODU, MBEL_NO, PER_KOD;
    QDate FATARIH, IRSTARIH, VADETRH;
    QDateTime SAAT;
    double BRUTTUT = 0, YUZDE = 0, INR_YUZD = 0, KDVTUT = 0, NETTUT = 0, TL_KURDEGER = 0, NETTUT_DVZ = 0;
    double FIS_NO = 0;
    int EF_STATU = 0;
    double odenen = 0;
    QString ODEMEDRM; // "KAPALI", "AÇIK" or "KISMI ÖDEME"
};

// The browser's filters; empty fields filter nothing. Date ranges are whole days.
struct AlisListeFiltresi {
    QString cariKod;
    QDate fatBas, fatSon, irsBas, irsSon, vadeBas, vadeSon;
    // "Belge Tipi": a kind letter, "*" for the uninvoiced waybills, empty for all.
    QString belgeTipi;
    // "Muhasebe Durumu": 0 all, 1 posted invoices, 2 invoices not posted.
    int muhasebe = 0;
    // "Sip.Türü": documents with a line received against a placed order of
    // this type letter; empty for all.
    QString siparisTuru;
    // The waybill picker: only this account's waybills that keep uninvoiced lines.
    QString irsaliyeCarisi;
    // Only the user's own documents (right diger27 other than "H").
    QString perKod;
};
QList<AlisListeSatiri> AlisListesi(const Db& db, const AlisListeFiltresi& f);

// The payment state of a document: paid by the current-account and bank
// movements that reference it (cheque slips do not count).
QString AlisOdemeDurumu(double odenen, double net);

// "ALIŞ FATURA AYRINTISI": one document, its totals and lines; `dovizli`
// prints the amounts in the document currency ("Dövizli Yazdır").
report::Report AlisAyrintiRaporu(const SessionContext& ctx, const Db& db, double alisNo, bool dovizli);

} // namespace tornaly::invoicing
