#pragma once
#include "accounts/ledger/CariHrkTutar.h"

#include <QDate>
#include <QVariant>
#include <map>
#include <memory>

namespace tornaly::accounts {

// The values a document hands to CariHrkYaz; null where a value does not apply.
struct CariHrkYazDegerleri {
    QString CARI_KOD;
    QChar CRHRK_TUR;
    QVariant REF_NO;
    QDate TARIH;
    QVariant VADE_TRH;
    QVariant BORC, ALACAK, BORC_DVZ, ALACAK_DVZ;
    QString PARA_BAZ;  // T, U or D; empty counts as T
    QString DOVIZ_KODU;
    QVariant TL_KURDEGER, TL_USDEGER;
    QVariant ACIKLAMA, BELGE_NO, KASAKOD, PORTFOYNO1, ALT_TIP;
    // A document with one row per line (a bank voucher) names the line: the
    // row takes it as SIRANO and replaces only the row of the same line; a
    // row about a paper (PORTFOYNO1) replaces only the row of that paper.
    QVariant SIRANO;
    // A number the caller took from NEWCARI inside its open transaction
    // (TakeCounterNumbers, one block for a document's rows); 0: drawn here.
    double CARI_NO = 0;
    // With no CARI_NO given: the counter moves with the row's other writes
    // and the row's insert reads the number under the counter's lock, with
    // no round trip to wait for it; the writer then returns 0.
    bool numaraSunucuda = false;
    // The row's rates as SatirKurlariniBelirle gave them for these values, when
    // the caller asked once for many rows alike; empty: asked here.
    std::optional<SatirKurlari> kurlar;
    // The caller removed every row of the document in this transaction (under
    // the document's own lock): there is no earlier row to replace.
    bool eskilerSilindi = false;
};

// Writes the ledger row of one movement of a document, inside the caller's
// transaction when one is open. A repeated call for the same kind and
// reference (and line, paper) changes the earlier row in place, so a document
// saved again keeps one row per key, also when workstations re-post it at the
// same time (the NEWCARI row is locked before the row is looked for, and the
// invoice kinds S and A carry a unique key). The row keeps its CARI_NO and
// what the debt closing wrote on it, unless it moves to another account or
// its amount falls below the closed part: then its account's closing is
// undone (CariKapanisiniBoz). The amounts not typed are derived by PARA_BAZ;
// a foreign amount without a rate is refused with CariHrkHatasi. Returns the
// row's CARI_NO, drawn from NEWCARI (0 when drawn on the server). Inside a transaction the row's writes do
// not wait for their answers (Db::execLater): an error comes with the
// transaction's next read or its commit.
double CariHrkYaz(const SessionContext& ctx, const Db& db, const CariHrkYazDegerleri& d);

// CariHrkYaz for a document that writes many rows (a slip of many papers):
// each yaz() writes the row CariHrkYaz would write, through statements kept
// for all of them.
class CariHrkYazici {
public:
    CariHrkYazici(const SessionContext& ctx, const Db& db);
    ~CariHrkYazici();
    CariHrkYazici(const CariHrkYazici&) = delete;
    CariHrkYazici& operator=(const CariHrkYazici&) = delete;

    double yaz(const CariHrkYazDegerleri& d);

private:
    Query& sorgu(const QString& sql); // kept for every row alike

    const SessionContext& m_ctx;
    Db m_db;
    std::map<QString, std::unique_ptr<Query>> m_sorgular;
};

// Removes every ledger row a source document wrote (CariHrkSilDisinda with no line kept).
void CariHrkSil(const Db& db, QChar CRHRK_TUR, double REF_NO);
// Removes the rows of a document's lines that are no longer on it (every row
// when `kalanSiralar` is empty), before the lines left are written again. A
// removed row that was closed undoes its account's closing (CariKapanisiniBoz).
void CariHrkSilDisinda(const Db& db, QChar CRHRK_TUR, double REF_NO, const QList<int>& kalanSiralar);
// Removes the rows matching `kosul` (an SQL condition on CARIHRK with its
// values in `b`); a removed row that was closed undoes its account's closing.
void CariHrkSatirlariniSil(const Db& db, const QString& kosul, const QVariantMap& b);
// Before a row matching `nerede` (with its values in `anahtar`) is changed in
// place to `cariKod` with the local amounts `borc` and `alacak`: when it moves
// to another account, or a side falls below its closed part, its account's
// closing is undone (CariKapanisiniBoz); else it keeps what was closed on it.
void CariKapanisiniDenetle(const Db& db, const QString& nerede, const QVariantMap& anahtar, const QString& cariKod,
                           double borc, double alacak);
// Undoes the debt closing (closed amounts, closing due dates, closing pairs)
// of every account that has a closed row matching `kosul` (an SQL condition
// on CARIHRK with its values in `b`), on both sides, so that the closed
// debits and credits of an account always agree.
void CariKapanisiniBoz(const Db& db, const QString& kosul, const QVariantMap& b);

// The sums of an account's rows; null amounts count as 0.
struct CariBakiye {
    double borc = 0, alacak = 0;
    double borcUsd = 0, alacakUsd = 0;
    double bakiye() const { return borc - alacak; }
    double bakiyeUsd() const { return borcUsd - alacakUsd; }
};
CariBakiye CariBakiyeOku(const Db& db, const QString& CARI_KOD);

// True when the limit is above 0 and the account's balance is above it.
bool CariRiskAsimi(const Db& db, const QString& CARI_KOD, double limit);

// "KALAN (BORÇ)", "KALAN (ALACAK)" or "KALAN" (and the "$ " forms) by the
// sign of a balance compared at two decimals.
QString BakiyeBasligi(double bakiye);
QString UsdBakiyeBasligi(double bakiye);
// "(B)", "(A)" or empty, for balances shown with a suffix.
QString BakiyeEki(double bakiye);

} // namespace tornaly::accounts
