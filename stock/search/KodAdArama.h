#pragma once
#include "db/Database.h"
#include "sql/SqlHelpers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tornaly::stock {

// What the document editors search their lines from: the parts of the stock
// cards or the labour operations.
enum class AramaKaynagi { Parca, Iscilik };

// How the typed text is matched.
// Kod: the code starts with the text; a part also matches when its old part
// number starts with it, and the card named as the old part number of a part
// found comes along (a request may ask for the text anywhere in the code:
// kodIcinde). Ad: the name contains the text. Barkod: the barcode equals the
// text. Code and name compare with the Turkish case folding on both backends;
// every character typed is taken literally ("%" and "_" too).
enum class AramaModu { Kod, Ad, Barkod };

struct AramaIstegi {
    AramaKaynagi kaynak = AramaKaynagi::Parca;
    AramaModu mod = AramaModu::Kod;
    QString metin;
    // Further columns of the result, each "expression AS NAME" over the
    // source table (STOK or FRT).
    QStringList ekKolonlar;
    // A further condition of the editor ("AND ..."), with its values.
    QString ekKosul;
    QVariantMap ekDegerler;
    int sinir = 500;  // rows read at most
    // The code mode matches the text anywhere in the code (and the old part
    // number), not only at its start: the invoices search their parts so.
    bool kodIcinde = false;
    // The parts counter's code mode: codes containing the text, and the
    // cards named as the old part number of a card whose code starts with
    // it; a card is not found by its own old part number.
    bool parcaTeslimKodu = false;
    // The name mode matches names that start with the text (the quote editor's searches).
    bool adBasta = false;
};

// The statement of a search, every typed value bound.
SqlText AramaSorgusu(const Dialect& dialect, const AramaIstegi& istek);

// The code and name columns of a source, first in every result row.
QString KodKolonu(AramaKaynagi kaynak);
QString AdKolonu(AramaKaynagi kaynak);

// Runs a search: one map per row, keyed by the result's column names
// (the code and name columns, STOK_NO for parts, then the further columns).
QList<QVariantMap> KodAdAra(const Db& db, const AramaIstegi& istek);

} // namespace tornaly::stock
