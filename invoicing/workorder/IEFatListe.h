#pragma once
#include "browse/BrowseRules.h"
#include "db/Database.h"
#include "sql/SqlHelpers.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace tornaly { struct SessionContext; }

namespace tornaly::invoicing {

// The filters of the work-order invoice lists; every typed value is bound.
struct IEFatListeFiltre {
    QString satisNo;          // typed internal number: invoices from it on, newest first
    QString fatNo, isEmriNo;  // equal to the typed text
    QString cariKod;
    QString cariKodAdi;       // "Cari Kod/Adı": the code itself or a name containing the text
    QString plaka;            // invoices of the work orders of a plate (any case)
    int fatTur = 0;           // 0 all, 1 I (or empty), 2 E, 3 G, 4 D
    int muhasebe = 0;         // 0 all, 1 transferred, 2 not
    int dokum = 0;            // 0 all, 1 printed, 2 not
    QDate ilkTarih, sonTarih; // whole days, both included
    // Hidden account groups (Diger01 with GizliCariGruplari): invoices of
    // accounts in these groups are left out, and so are those of the groups
    // the session's user may not see (USERCARI).
    QStringList gizliGruplar;
    // The grid filter of "İşemri Faturaları": conditions on the list's own
    // columns (`kolon` names them with the alias F), each must hold.
    QList<FiltreKosulu> izgaraFiltresi;
};

struct IEFatListeSatiri {
    double SATIS_NO = 0;
    QString FAT_NO, FAT_TUR, IS_EMRI_NO, CARI_KOD, CARI_AD, ODE_TIP;
    QDate TARIH, VADE_TRH;
    QTime SAAT;
    QString IE_TIP, TURU, MUSTERI_KOD, ODE_KOD, PER_KOD;
    int FYILI = 0;
    int STATU = 0; // "Döküm": 1 printed
    double TOPLAM_TUTAR = 0, GARANTI_TUTAR = 0, KDV_TUTARI = 0, NET_TUTAR = 0;
    bool muhasebelesmis = false;
    int EF_STATU = 0;
    QString ODEMEDRM; // "KAPALI", "AÇIK", "KISMI ÖDEME"
};

// The invoices a filter finds, newest first. A typed number that is not a
// number finds nothing. A user whose diger27 is not "H" sees only his own.
QList<IEFatListeSatiri> IEFatListe(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f);

// The list statement of a filter: SERFAT's columns the lists show, newest
// first, SATIS_NO the key. Every typed value is bound. `sayfa`: only the
// columns the browser's grid shows, with its payment state `ODEMEDRM` worked
// out by the statement (the full list leaves it empty for `IEFatListe`).
SqlText IEFatListeSorgusu(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f, bool sayfa = false);

// What was paid on each of the invoices: the account, bank and cheque rows
// with REF_TIP 'I' that name it, summed in one statement. Invoices with no
// payment are left out.
QHash<double, double> IEFatOdenenler(const Db& db, const QList<double>& satisNolari);
// The same for counter sales: the rows with REF_TIP 'S'.
QHash<double, double> SatisOdenenler(const Db& db, const QList<double>& satisNolari);

// The paged list of the invoice browsers. The rows come page by page from
// the list statement, each with its payment state.
class IEFatListeModeli : public BoundQueryModel {
    Q_OBJECT
public:
    explicit IEFatListeModeli(QObject* parent = nullptr);
    // Opens the list of a filter and reads its first page; throws DbError.
    void ac(const SessionContext& ctx, const Db& db, const IEFatListeFiltre& f);
    BoundQueryModel* liste() { return this; }
    int kolon(const char* alan) const;
    QVariant deger(int satir, const char* alan) const;
    double satisNo(int satir) const;
    // The invoices the filter finds, however many pages have been read.
    qint64 kayitSayisi() const;
    // Every invoice number the filter finds (the bulk commands act on them).
    QList<double> satisNolari() const;
    // The row of an invoice, reading pages up to it; -1 when the filter leaves it out.
    int satirBul(double satisNo);
    // The first row whose SATIS_NO, FAT_NO or IS_EMRI_NO starts with the text
    // (any case), reading pages up to it; -1 when none does.
    int ara(const char* alan, const QString& metin);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    SqlText m_sorgu;
};

// "Açık Hesap", "Banka", "Diğer", "Nakit Ödeme", "Çek/Senet"; empty for any other letter.
QString OdemeTipiMetni(const QString& harf);

// The table whose e-invoice state the commands below change: its name, the
// printed-number column a fresh start clears, and the version column a change
// moves on, so that an open copy goes stale.
struct EFaturaTablosu {
    const char* tablo;
    const char* numara;
    const char* surum;
};
inline constexpr EFaturaTablosu kIsEmriFaturalari{"SERFAT", "FAT_NO", "KAYIT_SURUM"};
inline constexpr EFaturaTablosu kSatisFaturalari{"SATIS", "FATIRSNO", "KAYIT_SURUM"};

// The e-invoice state commands: 1 -> 2 and 2 -> 1 (5 and 6 ask first and
// clear the number). Returns the message to show when refused, empty when done.
QString EFaturaDurumDegistir(const Db& db, double satisNo, int yeniDurum,
                             const std::function<bool(const QString&)>& sor,
                             const EFaturaTablosu& t = kIsEmriFaturalari);

// The bulk e-invoice commands' question before and report after
// (`degisen` invoices changed), for the lists of both tables.
QString EFaturaTopluSorusu(int yeniDurum);
QString EFaturaTopluSonucu(int yeniDurum, int degisen);

// The bulk e-invoice commands over the listed invoices: every one in state 1
// goes to 2 (`yeniDurum` 2), or every one in state 2 to 1; the number changed.
int EFaturaTopluDurum(const Db& db, const QList<double>& satisNolari, int yeniDurum,
                      const EFaturaTablosu& t = kIsEmriFaturalari);

} // namespace tornaly::invoicing
