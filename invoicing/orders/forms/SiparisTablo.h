#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class QTableWidget;
class QWidget;
class QPushButton;
class QBoxLayout;

namespace tornaly::invoicing {

// A read-only grid with the given captions (the order forms' lists).
QTableWidget* SiparisTablosu(QWidget* parent, const char* ad, const QStringList& basliklar);
// Puts a value into a cell as the grids show it (amounts with two decimals,
// days as dd.MM.yyyy); `duzenlenir` lets the user change it.
void SiparisHucre(QTableWidget* t, int satir, int sutun, const QVariant& deger, bool duzenlenir = false);
// Widens the columns to their captions and values (at most 320 pixels each)
// the first time the grid has rows; later fills keep the widths the user set.
void SiparisSutunlariSigdir(QTableWidget* t);

} // namespace tornaly::invoicing
