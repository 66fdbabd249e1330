#pragma once
#include "db/Database.h"

#include <optional>

namespace tornaly::stock {

// Moving-average unit cost (STOK.MALIYET_FYT_TL) after posting a purchase line
// of quantity q and local value v, with Q the part's quantity over all
// warehouses before the line (nullopt when the part has no quantity rows).
// A purchase that brings the stock to exactly 0 leaves the cost unchanged.
double MaliyetAlisEkle(std::optional<double> Q, double maliyet, double q, double v);
// The cost after taking a posted purchase line back (change or delete);
// v = q x FIYAT x (discount % / 100 + 1). When the stock left would be 0 or
// less the average means nothing and the cost stays as it was.
double MaliyetAlisGeriAl(std::optional<double> Q, double maliyet, double q, double v);

// The two rules on a card, reading Q from STOKMIK: call them before the
// purchase's ledger rows are written (or after they are deleted).
void MaliyetAlisIsle(const Db& db, double stokNo, double q, double v);
void MaliyetAlisGeriIsle(const Db& db, double stokNo, double q, double v);

// One stock-bearing purchase line's share in its part's moving-average cost:
// q pieces that brought the local value v.
struct AlisMaliyetSatiri {
    double stokNo = 0;
    double miktar = 0;
    double tutar = 0;
    // The line's unit price, the part's last purchase price when it is the
    // part's last line (in local money, and in the line's currency).
    std::optional<double> sonFiyat, sonFiyatDoviz;
};
// The cost side of saving or deleting a purchase document, inside the
// caller's transaction and before the document's ledger rows are replaced.
// The parts' cards are locked in part order (workstations saving the same
// parts wait for one another instead of in a circle). Q is read after the
// locks. `geriAlinan` (what the stored document added) is taken out first:
// cost := (Q x cost - sum v) / (Q - sum q), left as it was when no stock would
// be left. Then each line of `eklenen`, in order, goes in: cost := (Q x cost
// + v) / (Q + q), Q then counting the line. Q is the part's quantity over all
// warehouses without the document's rows. The cards are written by one
// statement, with the last purchase prices of the lines that carry them.
void AlisMaliyetiIsle(const Db& db, const QList<AlisMaliyetSatiri>& geriAlinan,
                      const QList<AlisMaliyetSatiri>& eklenen);

// Recomputes every card's cost from scratch: sum of value / (sum of quantity
// + 0.00000001) over its opening rows (kind D) and its purchase lines of the
// kinds F R L E; cards without such rows keep their cost; only cards whose
// cost differs or is empty are written. One transaction. Returns the number
// of cards written.
int MaliyetYenidenHesapla(const Db& db);
// The same average for one part ("Alışların Ortalaması" of a stock slip);
// nullopt when the part has no such rows.
std::optional<double> AlislarinOrtalamasi(const Db& db, double stokNo);

} // namespace tornaly::stock
