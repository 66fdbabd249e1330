#pragma once
#include <QAbstractButton>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace tornaly::test {

// Whether a button's text (the ampersand of a mnemonic left out) is one of
// the English texts Qt and older windows give their buttons.
inline bool IngilizceDugmeMetni(const QString& metin)
{
    static const QSet<QString> ingilizce{
        QStringLiteral("OK"), QStringLiteral("Cancel"), QStringLiteral("Yes"), QStringLiteral("No"),
        QStringLiteral("Save"), QStringLiteral("Save All"), QStringLiteral("Open"), QStringLiteral("Close"),
        QStringLiteral("Apply"), QStringLiteral("Reset"), QStringLiteral("Help"), QStringLiteral("Discard"),
        QStringLiteral("Abort"), QStringLiteral("Retry"), QStringLiteral("Ignore"), QStringLiteral("Choose"),
        QStringLiteral("Yes to All"), QStringLiteral("No to All"), QStringLiteral("Don't Save"),
        QStringLiteral("Restore Defaults"), QStringLiteral("Close without Saving"),
        QStringLiteral("Add to Custom Colors"), QStringLiteral("Pick Screen Color"),
        QStringLiteral("Show Details..."), QStringLiteral("Hide Details..."), QStringLiteral("< Back"),
        QStringLiteral("Next"), QStringLiteral("Finish")};
    return ingilizce.contains(QString(metin).remove(QLatin1Char('&')).trimmed());
}

// The texts of the window's buttons that read English (the ampersand of a
// mnemonic left out): every button the clerk sees reads Turkish.
inline QStringList IngilizceDugmeMetinleri(const QWidget* pencere)
{
    QStringList out;
    for (const QAbstractButton* b : pencere->findChildren<QAbstractButton*>())
        if (IngilizceDugmeMetni(b->text()))
            out << QString(b->text()).remove(QLatin1Char('&')).trimmed();
    return out;
}

} // namespace tornaly::test
