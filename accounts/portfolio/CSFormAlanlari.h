#pragma once
#include "controls/SayiAlani.h"
#include "controls/TarihEdit.h"
#include "money/Money.h"
#include "money/MoneyFormat.h"

#include "accounts/portfolio/CSBordroHrk.h"

#include <QLineEdit>
#include <QRegularExpression>

#include <functional>
#include <utility>

class QFormLayout;

namespace tornaly {
class Db;
}

// The fields of the cheque and note forms, made one way in each of them.
namespace tornaly::accounts::csFormIc {

inline QLineEdit* alan(QWidget* parent, const char* ad, bool salt = false)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setReadOnly(salt);
    return e;
}

inline TTarihEdit* tarihAlani(QWidget* parent, const char* ad, const QDate& d)
{
    auto* e = new TTarihEdit(parent);
    e->setObjectName(QLatin1String(ad));
    e->setBosOlabilir(true);
    e->setTarih(d);
    return e;
}

inline QString para(double v) { return FormatMoney(v, MoneyDisplayFormat()); }
// An amount put into a field: shown in the money format, the figure kept for
// `sayi` while the field is not typed into (whole lira never saved rounded).
inline void paraGoster(QLineEdit* e, double v) { SayiGoster(e, v, para(v)); }
// A rate as it is typed and shown: four decimals, empty for none.
inline QString kurMetni(double v) { return v > 0 ? FormatMoney(v, QStringLiteral(",0.0000")) : QString(); }

// The entry bases T, U, D with the captions the company's currency settings
// give them (the local currency, "USD", "DÖVİZ"); the letter where none is set.
inline QList<std::pair<QString, QString>> paraBazlari(const SessionContext& ctx)
{
    const QStringList adlar = ctx.DovizSecenekleri.split(QRegularExpression(QStringLiteral("[\\r\\n]+")),
                                                         Qt::SkipEmptyParts);
    QList<std::pair<QString, QString>> l;
    const QStringList harfler{QStringLiteral("T"), QStringLiteral("U"), QStringLiteral("D")};
    for (int i = 0; i < harfler.size(); ++i)
        l << std::pair{i < adlar.size() ? adlar[i] : harfler[i], harfler[i]};
    return l;
}

// The typed amount (or the one `paraGoster` showed, as it was); `var` tells
// whether one was there at all.
inline double sayi(const QLineEdit* e, bool* var = nullptr)
{
    double v = 0;
    const bool ok = !e->text().trimmed().isEmpty() && ParseMoney(e->text(), &v);
    if (var)
        *var = ok;
    return ok ? SayiDegeri(e) : 0;
}


// A card's fields in the form `f` (the due date, made by `vade`, in its row
// after the serial). `salt`: the amounts and currency are shown, not typed.
void KurCSKartAlanlari(CSKartAlanlari& a, QWidget* parent, QFormLayout* f, const std::function<QWidget*()>& vade,
                       const CSKartBilgisi& k, bool salt);
// The card's cheque panel (bank, account, branch, place of issue) and note
// panel (stamp duty, guarantors); the type shows one of them.
// The cheque's and the note's panels. Each text field of the card, these
// and the ones above, then takes no more than its column of CSKART.
void KurCSKartPanelleri(CSKartAlanlari& a, QWidget* parent, const CSKartBilgisi& k, const Db& db);

} // namespace tornaly::accounts::csFormIc
