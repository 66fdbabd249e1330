#pragma once
#include "db/Database.h"

#include <QList>
#include <QString>
#include <functional>

namespace tornaly {
struct SessionContext;
}

namespace tornaly::accounting {

// One row on which two records of the books disagree: which comparison found
// it, the table and row it concerns, what the other side says the row should
// hold and what it holds. Texts are Turkish, for the administrator's list.
struct DefterBulgusu {
    QString kontrol;  // the comparison, e.g. "Stok miktarı"
    QString tablo;    // the table whose row disagrees
    QString anahtar;  // the row, e.g. "Stok No 12, Depo 1"
    QString beklenen; // what the other side says
    QString bulunan;  // what the row holds
    QString metin() const; // all of it on one line
};

// The comparisons in the order they run; the progress names them.
QStringList DefterKontrolAdimlari();

// What the check reports while it works, perhaps from another thread.
// `iptalMi` is asked between comparisons and between the documents of the
// longest one; true ends the check with what was found so far.
struct DefterKontrolIzleyici {
    std::function<void(int bitti, int toplam, const QString& adim)> ilerleme;
    std::function<bool()> iptalMi;
};

struct DefterKontrolSonucu {
    QList<DefterBulgusu> bulgular;
    bool iptal = false;
};

// Reads the books and lists every row on which they disagree: stock kept
// against its movements (and the stored months against each other), every
// document head against its rows, the cash
// and current-account mirrors against the documents that wrote them, rows
// naming a card that does not exist, every accounting voucher (lines,
// balance, totals, codes), every posted document against its voucher (the
// mark, the amount the document would post now, one voucher only), voucher
// numbers on lines and mirrors, numbers unique in their series and counters
// ahead of the numbers used. Writes nothing.
DefterKontrolSonucu DefterleriKontrolEt(const SessionContext& ctx, const Db& db,
                                        const DefterKontrolIzleyici& izleyici = {});

// The check's findings as lines (DefterBulgusu::metin), in the order found.
QStringList DefterBulgulari(const SessionContext& ctx, const Db& db);

} // namespace tornaly::accounting
