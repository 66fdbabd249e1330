#pragma once
#include <optional>
#include "db/Database.h"
#include "report/ReportModel.h"
#include "sql/SqlHelpers.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// One purchase document as the browser lists it.
struct AlisListeSatiri {
    double ALIS_NO = 0;
    QString TIP, CARIKOD, FIRMA_ADI, FATIRSNO, IRS_NO, ODE_TIP, DOVIZ_KODU, MBEL_NO, PER_KOD;
    QDate FATARIH, IRSTARIH, VADETRH;
    QDateTime SAAT;
    double BRUTTUT = 0, YUZDE = 0, INR_YUZD = 0, KDVTUT = 0, NETTUT = 0, TL_KURDEGER = 0, NETTUT_DVZ = 0;
    // The gross, the discount and the VAT in the document's currency (divided by its rate).
    double BRUTTUT_DVZ = 0, INR_YUZD_DVZ = 0, KDVTUT_DVZ = 0;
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
    // Only the user's own documents (right diger27 other than "H"): those of
    // this personnel code; a user without one sees none of another clerk's.
    std::optional<QString> perKod;
    // The documents of accounts in these groups are left out (the groups the
    // user may not see).
    QStringList gizliGruplar;
};
// The browser's statement: its columns come in the list's order
// (AlisListeKolonu), each document once, newest first.
struct AlisListeSorgusu {
    QString sql;
    QVariantMap binds;
};
AlisListeSorgusu AlisListeSorgusunuKur(const AlisListeFiltresi& f);
// Every document of that statement, read whole.
QList<AlisListeSatiri> AlisListesi(const Db& db, const AlisListeFiltresi& f);

// The browser's columns, in the statement's order; those after alkNetDvz are not shown.
enum AlisListeKolonu {
    alkDurum, alkOdeme, alkTip, alkNo, alkCari, alkFirma, alkFatTarih, alkSaat, alkFatNo, alkFisNo, alkVade, alkBrut, alkNet, alkKdv,
    alkYuzde, alkIskonto, alkIrsTarih, alkIrsNo, alkMbel, alkEf, alkDoviz, alkKur, alkBrutDvz, alkIskontoDvz, alkKdvDvz,
    alkNetDvz, alkGosterilen
};
// The texts the browser shows of a document, one per shown column, and
// whether a column stands to the right.
QStringList AlisListeMetinleri(const AlisListeSatiri& s);
bool AlisListeSagda(int kolon);

// The browser's rows page by page from AlisListeSorgusunuKur's statement,
// shown with AlisListeMetinleri's texts.
class AlisListeModeli final : public BoundQueryModel {
    Q_OBJECT
public:
    explicit AlisListeModeli(QObject* parent = nullptr);
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // A read row as the plain read gives it.
    AlisListeSatiri satir(int row) const;

private:
    const QStringList& metinler(int row) const;
    mutable std::vector<QStringList> m_metinler;
};

// The payment state of a document: paid by the current-account and bank
// movements that reference it (cheque slips do not count).
QString AlisOdemeDurumu(double odenen, double net);

// A line of the browser's current document, with the order line it answers
// (its order's code, ordered quantity and work order) and the shelf and
// quantity of the part in the line's warehouse.
struct AlisBakSatiri {
    int SIRANO = 0;
    QString STOK_KODU, STOK_ADI, DEPO_KODU, RAF_YERI, IS_EMRI_NO, SIP_NO_MAL;
    double MIKTAR = 0, FIYAT_TL = 0, FIYAT_DOVIZ = 0, KDV = 0, ISK_ORAN = 0, SIP_NO = 0, SIP_MIK = 0, DEPO_MIK = 0,
           FAT_NO = 0;
};
QList<AlisBakSatiri> AlisBakSatirlari(const Db& db, double alisNo);

// "ALIŞ FATURA AYRINTISI": one document, its totals and lines; `dovizli`
// prints the amounts in the document currency ("Dövizli Yazdır").
report::Report AlisAyrintiRaporu(const SessionContext& ctx, const Db& db, double alisNo, bool dovizli);

} // namespace tornaly::invoicing
