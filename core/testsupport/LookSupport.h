#pragma once
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace tornaly::test {

// The look tests' windows as pictures: with TORNALY_LOOK_DIR set, each window
// a step shows is kept there under the step's name.
class LookSupport {
public:
    void sakla(QWidget* w, const char* ad) const
    {
        QApplication::processEvents();
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            w->grab().save(QDir(dir).filePath(QString::fromLatin1(ad)));
        }
    }

    // Runs `fn` on the modal window the next step opens, keeps its picture,
    // then closes that window whatever happened, so that a missing window
    // never blocks the test. `ipucu` adds to the failure when it is not there.
    template <typename T>
    void acilinca(const char* ad, std::function<void(T*)> fn, std::function<std::string()> ipucu = {})
    {
        QTimer::singleShot(0, [this, ad, fn, ipucu] {
            QWidget* w = QApplication::activeModalWidget();
            auto* f = qobject_cast<T*>(w);
            EXPECT_TRUE(f) << ad << " " << (ipucu ? ipucu() : std::string());
            if (f) {
                fn(f);
                sakla(f, ad);
            }
            if (auto* d = qobject_cast<QDialog*>(w)) {
                d->reject();
                // An editor holding unsaved work refuses to go: the step is over all the same.
                if (d->isVisible())
                    d->done(QDialog::Rejected);
            }
        });
    }

    QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
};

// Shows `w` and, with TORNALY_SCREENSHOT_DIR set, keeps its picture there
// under `name`.
inline void GosterVeSakla(QWidget& w, const QString& name)
{
    w.show();
    QApplication::processEvents();
    const QString dir = qEnvironmentVariable("TORNALY_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        QDir().mkpath(dir);
        w.grab().save(QDir(dir).filePath(name));
    }
}

} // namespace tornaly::test
