#pragma once
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace tornaly {

// The diagnostic start parameter: when the program's start parameter number
// `sira` (1 the first after the program's name) is "D", a window shows what it
// is about to run before it runs it. Tests set the parameters through
// BaslangicParametreleri (empty: the program's own).
QStringList& BaslangicParametreleri();
bool TeshisParametresi(int sira = 1);
// Shows `metin` when the parameter is "D"; nothing otherwise.
void TeshisMesaji(int sira, const QString& metin);
// The statement with each bound value in its place (texts and dates quoted).
QString SorguMetni(const QString& sql, const QVariantMap& binds);
// Shows a statement with its bound values when the parameter is "D".
void SorguMetniniGoster(int sira, const QString& sql, const QVariantMap& binds);

} // namespace tornaly
