#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QWidget;

namespace tornaly {

struct SessionContext;

// The chart-of-accounts picker belongs to accounting; cards of earlier
// subsystems reach it through this hook, which accounting installs.
using MuhasebeHesapSecFn = std::function<QString(SessionContext&, int mode, QWidget* owner)>;
void SetMuhasebeHesapSec(MuhasebeHesapSecFn fn);
bool MuhasebeHesapSecVar();
// The chosen ledger code (mode 1: posting accounts); empty when cancelled or not installed.
QString MuhasebeHesapSec(SessionContext& ctx, int mode, QWidget* owner);

// The picker behind the "Seç" of a stock, labour or model card's ledger code:
// the chart of accounts (posting accounts), or for the VAT code the VAT code
// sets. Accounting installs it; the chosen code, empty without a choice.
using KartMuhKodSeciciFn = std::function<QString(SessionContext& ctx, bool kdvSeti, QWidget* owner)>;
void SetKartMuhKodSecici(KartMuhKodSeciciFn secici);
const KartMuhKodSeciciFn& KartMuhKodSecici();

// The ledger-code columns a stock or labour card shows, with their captions,
// in the card's order (MUH_KDV_A names the card's VAT code set).
QList<QPair<QString, QString>> KartMuhKodlari();
// Whether the code's picker needs the accounting-code right (diger10 "Y"):
// the sales, purchase, discount and return codes do; warranty and VAT codes do not.
bool KartMuhKoduHakIster(const QString& kolon);

} // namespace tornaly
