#pragma once
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>

namespace tornaly::test {

// Watches the window named `name` while a call makes and shows it modally:
// whether the wait cursor was up at each child the window took while it was
// made, and when it was shown; the shown window is then closed.
class BekleImleciIzleyici : public QObject {
public:
    explicit BekleImleciIzleyici(QString name) : m_name(std::move(name)) { qApp->installEventFilter(this); }
    ~BekleImleciIzleyici() override { qApp->removeEventFilter(this); }
    QList<bool> kurulurken;
    bool gosterirken = true;

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o->objectName() == m_name) {
            const QCursor* c = QApplication::overrideCursor();
            const bool bekle = c && c->shape() == Qt::WaitCursor;
            if (e->type() == QEvent::ChildAdded)
                kurulurken << bekle;
            else if (e->type() == QEvent::Show) {
                gosterirken = bekle;
                QMetaObject::invokeMethod(static_cast<QDialog*>(o), &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return QObject::eventFilter(o, e);
    }

private:
    QString m_name;
};

} // namespace tornaly::test
