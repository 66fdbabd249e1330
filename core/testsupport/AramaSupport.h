#pragma once
#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <gtest/gtest.h>

namespace tornaly::test {

// The clerk types a code into an editor's part search and adds the part by
// keyboard only: Enter searches (the focus stays in the box), a second Enter
// goes to the results, Enter there adds the first result.
inline void KlavyeIleEkle(QWidget* pencere, QLineEdit* kutu, QAbstractItemView* sonuclar, const QString& kod)
{
    QApplication::setActiveWindow(pencere);
    kutu->setFocus();
    kutu->selectAll();
    QTest::keyClicks(kutu, kod);
    QTest::keyClick(kutu, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), kutu);
    ASSERT_GT(sonuclar->model()->rowCount(), 0) << kod.toStdString();
    QTest::keyClick(kutu, Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), sonuclar);
    QTest::keyClick(sonuclar, Qt::Key_Return);
    // A picture of the editor for a reviewer, when asked for one.
    const QString klasor = qEnvironmentVariable("TORNALY_SHOTS");
    if (!klasor.isEmpty())
        pencere->grab().save(klasor + QLatin1Char('/') + QString::fromLatin1(pencere->metaObject()->className()).section(QStringLiteral("::"), -1) + QStringLiteral(".png"));
}

} // namespace tornaly::test
