#pragma once
#include "guard/IslemReddi.h"

#include <QString>

namespace tornaly {

// The refusal of a document line whose quantity is zero or less, naming the
// line by its number and, when given, its code: "3. satırın (P-1) Miktarı
// sıfırdan büyük olmalıdır !". A return is a document of its own kind with
// positive quantities, never a line below zero.
QString MiktarHatasiMetni(int sira, const QString& kod = {});
// Whether a quantity may stand on a document line: above zero (and a number).
bool MiktarGecerli(double miktar);
// Throws IslemReddi(MiktarHatasiMetni(...)) for a quantity that may not stand,
// and the bound's refusal of TutarKontrol for one above EnBuyukTutar.
void MiktarKontrol(double miktar, int sira, const QString& kod = {});

// The refusal of an invoice with no line to bill: it would be a 0.00 invoice
// and use up its number.
QString SatirsizFaturaMetni();

} // namespace tornaly
