#pragma once
#include "db/Database.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <span>

namespace tornaly::test {

// The typed fields of a window, each named with the column it is stored in
// ("ALIS.FATIRSNO"), or with an empty column when it holds no text of a
// column (a figure, a search, a target). A text field takes no more than its
// column: typed on, the rest is not taken, rather than refused at the save
// with the column's name. A field held shorter by design names its length
// after the column ("ISEMRI.SASI_NO/17": a chassis number's 17 characters).
// Gives each field whose length differs from its column's or from the one
// named (a field under an input mask takes the mask's length, which may be
// shorter), and each typed field of the window that the list leaves out.
inline QStringList UzunlukFarklari(const QWidget* pencere, const Db& db,
                                   const std::map<QString, QString>& alanlar)
{
    QStringList farklar;
    for (const QLineEdit* e : pencere->findChildren<QLineEdit*>()) {
        const QWidget* ust = e->parentWidget();
        if (e->isReadOnly() || qobject_cast<const QAbstractSpinBox*>(ust) || qobject_cast<const QComboBox*>(ust))
            continue;
        const auto alan = alanlar.find(e->objectName());
        if (alan == alanlar.end()) {
            farklar << e->objectName() + QStringLiteral(": not listed");
            continue;
        }
        if (alan->second.isEmpty())
            continue;
        const QString kolon = alan->second.section(QLatin1Char('/'), 0, 0);
        const int kolonda = db.columnSize(kolon.section(QLatin1Char('.'), 0, 0), kolon.section(QLatin1Char('.'), 1));
        const QString kisa = alan->second.section(QLatin1Char('/'), 1);
        const int uzunluk = kisa.isEmpty() ? kolonda : std::min(kisa.toInt(), kolonda);
        if (uzunluk <= 0)
            farklar << e->objectName() + QStringLiteral(": ") + kolon + QStringLiteral(" has no length");
        else if (e->maxLength() != uzunluk && (e->inputMask().isEmpty() || e->maxLength() > uzunluk))
            farklar << QStringLiteral("%1: takes %2, %3 holds %4")
                           .arg(e->objectName())
                           .arg(e->maxLength())
                           .arg(alan->second)
                           .arg(uzunluk);
    }
    return farklar;
}

// A window to check: its name, how it is opened, and its fields' columns as
// above.
struct UzunlukPenceresi {
    const char* ad;
    std::function<std::unique_ptr<QWidget>()> ac;
    std::map<QString, QString> alanlar;
};

// The differences of each window, opened in turn, each after its name.
inline QStringList UzunlukFarklari(const Db& db, std::span<const UzunlukPenceresi> pencereler)
{
    QStringList farklar;
    for (const UzunlukPenceresi& p : pencereler) {
        const std::unique_ptr<QWidget> w = p.ac();
        for (const QString& fark : UzunlukFarklari(w.get(), db, p.alanlar))
            farklar << QString::fromUtf8(p.ad) + QStringLiteral(": ") + fark;
    }
    return farklar;
}

} // namespace tornaly::test
