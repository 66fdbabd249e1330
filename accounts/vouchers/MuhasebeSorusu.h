#pragma once
#include "db/KayitSurumu.h"
#include "services/MuhasebeEntegre.h"

#include <QDate>
#include <QVariant>
#include <functional>

class QWidget;

namespace tornaly {
struct SessionContext;
class Db;
} // namespace tornaly

namespace tornaly::accounts {

// After a committed save: posts the document when its transfer switch says so,
// asks first when the switch says to ask, and leaves it otherwise. Answers
// whether the document was handed to accounting.
// The transfer switch of a document kind, with its question when it says to ask:
// whether the document goes to accounting now.
bool MuhasebelensinMi(const Db& db, QChar belgeTuru, QChar kagitTipi = QChar());

bool KayittanSonraMuhasebele(const SessionContext& ctx, const Db& db, const MuhasebeEntegreIstegi& istek);

// "Muhasebe" of the document lists: whether the user may open the
// accounting vouchers from them, and opening the list on one voucher (none
// for a document not posted yet).
bool MuhasebeAcilabilir(const SessionContext& ctx);
void MuhasebeFisiniAc(SessionContext& ctx, QWidget* owner, double fisNo);
// The same for a document of a list: its voucher number read afresh by
// `fisSorgusu` (a SELECT of FIS_NO with one parameter, the document's number).
void BelgeninMuhasebeFisiniAc(SessionContext& ctx, const Db& db, QWidget* owner, const QString& fisSorgusu,
                              const QVariant& belgeNo);

// A document to delete that may have been posted: its head row, its voucher
// mark and its date as read.
struct SilinecekBelge {
    KayitYeri yer;
    QVariant fisNo;
    QDate tarih;
};
// The delete of such a document, in one transaction: refused while it is
// posted (its mark read again under the head row's lock) or while its date
// is locked; otherwise `sil` removes its rows and mirrors.
void MuhasebesizBelgeyiSil(const SessionContext& ctx, const Db& db, const SilinecekBelge& belge,
                           const std::function<void()>& sil);

} // namespace tornaly::accounts
