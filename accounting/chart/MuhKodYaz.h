#pragma once
#include "db/Database.h"

#include <QMap>
#include <QStringList>

namespace tornaly::accounting {

// One rule of the bulk account code assignment (a MUHBAG row).
struct MuhBag {
    int BAG_NO = 0; // 0 until stored
    QString BAG_TANIM;
    int BAG_TIP = 1; // 1 stock cards, 2 labour cards, 3 vehicle models
    QString BAG_GRUP1, BAG_GRUP2, BAG_GRUP3;
    int BAG_KDV = 0, BAG_OTV = 0, BAG_UYGULA = 0;
    QMap<QString, QString> hesap; // account column -> code
};

// Every account column of a rule, the ones the window edits first.
const QStringList& MuhBagHesapKolonlari();
// The columns a page writes onto its cards, in the order the assignment lists them.
QStringList MuhKodYazKolonlari(int bagTip);

QList<MuhBag> MuhBaglari(const Db& db, int bagTip);
// Stores a rule; a new one takes the greatest BAG_NO + 1 (again on a clash).
void MuhBagSakla(const Db& db, MuhBag& bag);

// The assignment of one rule: one bound UPDATE and the COUNT over the same cards.
struct MuhKodYazimi {
    QString guncelle;
    QString say;
    QVariantMap binds;
};
// Refuses a rule without codes ("Hata : En az bir adet muhasebe kodu
// girmelisiniz!"). With `sadeceBoslara` only cards where every written
// column is still empty change. Engine sizes compare as numbers.
MuhKodYazimi MuhKodYazSorgusu(const Db& db, const MuhBag& bag, bool sadeceBoslara);
int MuhKodYazEtkilenen(const Db& db, const MuhKodYazimi& y);
// The assignment's statement with its codes and values in place of the
// placeholders, as the diagnostic start ("D") shows it.
QString MuhKodYazMetni(const MuhKodYazimi& y);
// Runs the assignment in one transaction; returns the cards changed.
int MuhKodYaz(const Db& db, const MuhKodYazimi& y);

} // namespace tornaly::accounting
