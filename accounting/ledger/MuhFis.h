#pragma once
#include "db/Database.h"

#include <QChar>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::accounting {

// An amount inside the ledger engine, in millionths: sums of many lines and
// of rate products stay exact, and the balance tolerance is compared exactly.
class MuhTutar {
public:
    constexpr MuhTutar() = default;
    static MuhTutar fromDouble(double v);
    static constexpr MuhTutar fromMillionths(qint64 v) { MuhTutar t; t.m_v = v; return t; }
    double toDouble() const { return double(m_v) / 1e6; }
    qint64 millionths() const { return m_v; }
    bool isPositive() const { return m_v > 0; }
    MuhTutar& operator+=(MuhTutar o) { m_v += o.m_v; return *this; }
    friend MuhTutar operator+(MuhTutar a, MuhTutar b) { return fromMillionths(a.m_v + b.m_v); }
    friend MuhTutar operator-(MuhTutar a, MuhTutar b) { return fromMillionths(a.m_v - b.m_v); }
    friend bool operator==(MuhTutar a, MuhTutar b) { return a.m_v == b.m_v; }

private:
    qint64 m_v = 0;
};

// Balanced means within a thousandth.
inline constexpr qint64 FisToleransi = 1000; // millionths

// Chart rows the lines copy their level parts from.
struct HesapSeviyesi {
    QString HKOD;
    int HSINIF = 0, HGRUBU = 0, KEBIR = 0;
    QString MUAVIN, TALI, DETAY;
};
struct MuhFisSatiri {
    QString HSPKODU;
    QString ACIKLAMA;
    QString BELGE_NO;
    MuhTutar BORC;
    MuhTutar ALACAK;
    double ENT_REF_NO = 0;
    QChar ENT_REF_TIP;
    // The document line the amount came from, as a refusal names it (not
    // stored); empty for a voucher typed by hand.
    QString kaynak;
    // Set by the save check: the code is empty or not in the chart.
    bool hataliKod = false;
};

struct MuhFisi {
    double FISNO = 0;
    QDate TARIH;
    int AY = 0;
    QChar TUR = QLatin1Char('M');
    QChar ENT_TIP;
    double ENT_REF_NO = 0;
    double YEVMIYE_NO = 0;
    QString FISNUMARA;
    QString ACIKLAMA;
    QString MASRAFM_KOD;
    QString BELGENO;
    QString BELGE_TUR;
    QList<MuhFisSatiri> satirlar;
    // The chart rows of the line codes, as the save check found them.
    QHash<QString, HesapSeviyesi> hesaplar;
    // Lines copy the chart levels only from rows with a main account (the bulk run).
    bool seviyeYalnizKebirli = false;

    MuhTutar borc() const;
    MuhTutar alacak() const;
};

// What the per-document transfer and the bulk transfer of a day do
// differently; one engine serves both.
struct MuhPolitika {
    // Whether an amount joins an earlier line of the same account and side.
    std::function<bool(QChar tip, bool iade, const QString& kod)> birlestir;
    bool bosKodIsaretle = true;   // an empty code blocks the voucher
    bool yilaZorla = true;        // the date is moved into the working year
    bool kullaniciDamgasi = true; // INS_USER / UPD_USER
    // A merge finds only lines of the same document (the bulk run's
    // per-invoice option).
    bool belgeIcinde = false;
    // Chart levels come only from rows whose KEBIR is above 0 (both the
    // per-document and the bulk transfer); false: from any row the code names.
    bool seviyeYalnizKebirli = false;

    static MuhPolitika BelgeBazinda();
};

// The per-document merge rule: never for current-account and cheque slips,
// bank slips only on request, cash/offset slips not for VAT accounts.
bool BelgeBazindaBirlestir(QChar tip, bool iade, const QString& kod);

// Builds the lines of one voucher in memory.
class MuhFisOlusturucu {
public:
    MuhFisOlusturucu(MuhPolitika politika, QChar tipEntegre, bool iadeMi, double bRefNo);

    void AyrHesapGir(const QString& MuhKodu, double Tutar, QChar B_ATip, const QString& AciklaYaz,
                     const QString& BelgeNo = {});
    void AyrHesapGir(const QString& MuhKodu, MuhTutar Tutar, QChar B_ATip, const QString& AciklaYaz,
                     const QString& BelgeNo = {});

    // The document whose amounts follow (the bulk run posts many into one voucher).
    void setBelge(double bRefNo) { m_refNo = bRefNo; }
    // The document line the amounts that follow come from (MuhFisSatiri::kaynak).
    void setKaynak(const QString& kaynak) { m_kaynak = kaynak; }

    MuhFisi fis;
    bool HalaEksikMuhKodVar = false;
    const MuhPolitika& politika() const { return m_politika; }

private:
    MuhPolitika m_politika;
    QChar m_tip;
    bool m_iade;
    double m_refNo;
    QString m_kaynak;
};

QHash<QString, HesapSeviyesi> HesapSeviyeleri(const Db& db, const QStringList& kodlar);

// True when the chart holds exactly this code (at any level).
bool SeviyeKontroluYap(const Db& db, const QString& kod);

// The printed voucher number: prefix, zeros up to eight characters, number.
QString FisNumarasiBicimle(const QString& onek, qint64 no);

enum class FisKontrolSonucu { Kabul, Dengesiz, HataliKod, KilitliDonem, GecersizTarih };

// The save check (FisTabBeforePost) without the numbering: date into the
// working year, month, totals, balance and codes, and the lock date. Numbers
// are drawn only when the voucher is written, so a refused voucher takes none.
// `kilit` is the lock date (MuhasebeKilitTarihi) when it was read already in
// the same transaction.
FisKontrolSonucu FisTabBeforePost(const SessionContext& ctx, const Db& db, MuhFisi& fis,
                                  const MuhPolitika& politika, const std::optional<QDate>& kilit = std::nullopt);
// The refusal of a date on or before the accounting lock date.
inline QString KilitliDonemMesaji() { return QStringLiteral("İlgili tarih için işlem yapılamaz!"); }

// Shows the refusal of a check (outside any transaction).
void FisKontrolMesaji(FisKontrolSonucu sonuc, const MuhFisi& fis);
// The same refusal as one text, for a posting inside a save that shows nothing itself.
QString FisKontrolMetni(FisKontrolSonucu sonuc, const MuhFisi& fis);
// The lines a HataliKod refusal names, one text each: the voucher line, the
// document line it came from and the code that is empty or not in the chart
// (the lines the save check marked).
QStringList HataliKodSatirlari(const MuhFisi& fis);
inline QString HataliKodMesaji() { return QStringLiteral("Hatalı Hesap Kodları Var. Fiş Kaydı Yapılamaz"); }

// The accounting lock date: PARAMUH.KILIT_TRH as stored now, else the session's.
QDate MuhasebeKilitTarihi(const SessionContext& ctx, const Db& db);

// Writes an accepted voucher inside the caller's transaction. A voucher
// numbered `mevcutFisNo` that exists is rebuilt in place (its numbers kept);
// otherwise a new one takes FISNO, YEVMIYE_NO and FISNUMARA from NEWFIS under
// its row lock. A rebuilt voucher's KAYIT_SURUM rises by one. Returns FISNO.
// `damga` false leaves INS_USER and UPD_USER empty, as the bulk run writes.
// A new voucher's numbers with `satirAdedi` lines, their counters' edits and
// read sent ahead (Query::execAhead) inside the voucher's transaction: made
// before the voucher's last checks, they share the round trip of the checks'
// read. Given to MuhFisYaz for a voucher with that many lines; a voucher not
// written gives them back with its rollback.
class MuhFisNumaralari {
public:
    MuhFisNumaralari(const Db& db, int satirAdedi);
    ~MuhFisNumaralari();
    int satirAdedi() const { return m_satirAdedi; }
    Query& sorgu() { return *m_sorgu; }
    // The voucher number these numbers give, as an SQL expression for a
    // write sent after them in the same transaction (a document's mark).
    static QString fisNoIfadesi();

private:
    int m_satirAdedi;
    std::unique_ptr<Query> m_sorgu;
};

double MuhFisYaz(const SessionContext& ctx, const Db& db, MuhFisi& fis, double mevcutFisNo, bool damga = true,
                 MuhFisNumaralari* numaralar = nullptr);

// Removes a voucher's header and lines inside the caller's transaction; the
// documents pointing to it are the caller's business (the user's delete is
// MuhFisSil of the transfer, which clears them too).
void MuhFisKaydiniSil(const Db& db, double fisNo);

} // namespace tornaly::accounting
