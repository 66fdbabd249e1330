#pragma once
#include "accounting/ledger/MuhFis.h"

#include <QMap>
#include <QStringList>
#include <optional>
#include <utility>

namespace tornaly::accounting {

// One (card, VAT rate) group of an invoice's part or labour lines, summed
// exactly; each account is the smallest the group's rows name.
struct FaturaGrubu {
    QString kod; // the code a fault or the missing-codes window shows
    double kdv = 0; // the rate the group's VAT is computed at
    MuhTutar TUT_KDV, TUT_GER, TUT_ISK, TUT_TAM;
    QStringList hesap; // in the order of FaturaGrupSorgusu::kartHesaplari + kdvHesaplari
};

// Where one invoice kind keeps its lines and which card accounts it posts to.
struct FaturaGrupSorgusu {
    QString satirTablosu;      // e.g. ALISAYR
    QString belgeKolonu;       // its document number, e.g. ALIS_NO
    QString turKolonu;         // 'P' parts / 'I' labour
    QString parcaAnahtari;     // parts group by this line column
    QString parcaKartKolonu;   // the STOK column it matches
    QString iscilikAnahtari;   // labour groups by this line column (the FRT code)
    QString kodKolonu;         // the code shown for a group
    QString siraKolonu;        // line order inside a group
    QStringList kartHesaplari; // STOK/FRT account columns
    QStringList kdvHesaplari;  // MUHKDVAYR account columns of the card's VAT set
    // A line's discount; with no turKolonu every line is labour.
    QString iskIfadesi = QStringLiteral("D.ISK_TUT");
    // The VAT is computed at the rate's whole part, as the invoice's totals
    // compute it (a work-order line of 18.5 % is taxed at 18 %); the group's
    // VAT account is still the code set's row of the stored rate.
    bool kdvTamKismi = false;
    // A line counts as the invoice shows it and its totals add it up: its
    // real amount and its gross to the kuruş, the discount their difference,
    // the VAT of the real amount shown.
    bool satirKurusu = true;

    static FaturaGrupSorgusu Alis();
    static FaturaGrupSorgusu Satis();
    static FaturaGrupSorgusu IsEmri();
    // Bonus invoices: service lines only, the discount being what the line's
    // price times quantity exceeds its net; the lines count unrounded.
    static FaturaGrupSorgusu PrimFat();
};

// The groups of the documents a condition on the line table picks (`kosul`
// names the lines as D, e.g. "D.ALIS_NO=:N"), per document number, parts or
// labour. A labour card is the FRT row with the greatest MODEL_KODU of its
// code. Groups come in the order of their key, rate and line.
QMap<double, QList<FaturaGrubu>> FaturaGruplari(const Db& db, const FaturaGrupSorgusu& s, const QString& kosul,
                                                const QVariantMap& binds, bool parca);
// The groups of one document.
QList<FaturaGrubu> FaturaGruplari(const Db& db, const FaturaGrupSorgusu& s, double no, bool parca);
// The parts and the labour groups of one document, read in one statement.
std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> FaturaGruplariIkisi(const Db& db, const FaturaGrupSorgusu& s,
                                                                      double no);
// The same read sent ahead (Query::execAhead) when made, so that inside a
// transaction it shares the round trip of the next read that waits (the
// document's header); oku() gives the groups.
class FaturaGrupOkumasi {
public:
    FaturaGrupOkumasi(const Db& db, const FaturaGrupSorgusu& s, double no);
    std::pair<QList<FaturaGrubu>, QList<FaturaGrubu>> oku();

private:
    double m_no;
    int m_hesapSayisi;
    bool m_kdvTamKismi;
    bool m_satirKurusu;
    std::optional<Query> m_sorgu;
    QList<FaturaGrubu> m_yalnizIscilik; // a kind whose lines are all labour, read at once
};

// What one invoice group posts: goods, discount kept apart, VAT.
struct IsEmriGrupTutari {
    MuhTutar mal, isk, kdv;
};
// The amounts the groups of a sales-side invoice post, parts first: net
// goods, or with the discount kept apart (ISK_DUS "H") gross goods and the
// discount of every group with a positive gross.
QList<IsEmriGrupTutari> GrupTutarlari(const QList<FaturaGrubu>& parcalar, const QList<FaturaGrubu>& iscilikler,
                                      bool iskontoAyri);

} // namespace tornaly::accounting
