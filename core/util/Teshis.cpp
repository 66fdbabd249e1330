#include "util/Teshis.h"
#include "messages/Messages.h"

#include <QCoreApplication>

namespace tornaly {

QStringList& BaslangicParametreleri()
{
    static QStringList parametreler;
    return parametreler;
}

bool TeshisParametresi(int sira)
{
    const QStringList a = BaslangicParametreleri().isEmpty() ? QCoreApplication::arguments() : BaslangicParametreleri();
    return sira >= 1 && a.size() > sira && a.at(sira) == QLatin1String("D");
}

void TeshisMesaji(int sira, const QString& metin)
{
    if (TeshisParametresi(sira))
        ShowInfo(metin);
}

void SorguMetniniGoster(int sira, const QString& sql, const QVariantMap& binds)
{
    if (!TeshisParametresi(sira))
        return;
    QString metin = sql;
    for (auto it = binds.cbegin(); it != binds.cend(); ++it)
        metin += QStringLiteral("\n:") + it.key() + QStringLiteral(" = ") + it.value().toString();
    ShowInfo(metin);
}

} // namespace tornaly
