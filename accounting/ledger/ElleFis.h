#pragma once
#include "accounting/ledger/MuhFis.h"

#include <QChar>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::accounting {

// A voucher the bookkeeper types: no document stands behind it (its
// ENT_TIP is empty), so it is changed only by hand.
struct ElleFisSatiri {
    QString HSPKODU;
    QString ACIKLAMA;
    double BORC = 0;
    double ALACAK = 0;
    // Nothing typed on the line: it is left out of the voucher.
    bool bos() const;
};

struct ElleFis {
    double FISNO = 0; // 0 for a new voucher
    QDate TARIH;
    QChar TUR = QLatin1Char('M');
    QString ACIKLAMA;
    QList<ElleFisSatiri> satirlar;
    // As read, for the head of the window; the save keeps them.
    QString FISNUMARA;
    double YEVMIYE_NO = 0;
    // The write the copy was read at: a save over a later write is refused.
    qint64 KAYIT_SURUM = 0;

    double borc() const;
    double alacak() const;
    // The voucher as the engine checks and writes it.
    MuhFisi muhFisi() const;
};

// The voucher types the head offers: letter and name.
QList<QPair<QChar, QString>> MuhFisTurleri();

QString BelgeFisiMesaji();
QString FisSilinmisMesaji();
QString FisEskiKopyaMesaji();

// Reads a voucher for a change by hand. Refused (IslemReddi) when it belongs
// to a document or lies on or before the accounting lock date; nullopt when
// there is no such voucher.
std::optional<ElleFis> ElleFisOku(const SessionContext& ctx, const Db& db, double fisNo);

// Checks a typed voucher and writes it in one transaction: a new one takes
// its numbers, a changed one is rebuilt in place with its numbers kept.
// Refusals of the lines, the date, a document's voucher, a deleted voucher
// and a stale copy are thrown as IslemReddi; the engine's own refusals
// (unbalanced, unknown code, closed period) come back for FisKontrolMesaji.
// Nothing is written unless the answer is Kabul.
FisKontrolSonucu ElleFisKaydet(const SessionContext& ctx, const Db& db, ElleFis& fis);

} // namespace tornaly::accounting
