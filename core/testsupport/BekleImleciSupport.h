#pragma once
#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QEvent>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QStringList>

#include "messages/ScriptedMessages.h"

namespace tornaly::test {

// Whether the wait cursor is up now.
inline bool BeklemeImleciVar()
{
    const QCursor* c = QApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

// Scripted messages that also keep each box or question put while the wait
// cursor was up: a question is asked under the normal cursor.
class BekleImleciMesajlari : public ScriptedMessages {
public:
    QStringList beklerkenSorulan;
    MsgButton show(MsgIcon icon, const QString& text, MsgButtons buttons, MsgButton def,
                   const QString& caption) override
    {
        if (BeklemeImleciVar())
            beklerkenSorulan << text;
        return ScriptedMessages::show(icon, text, buttons, def, caption);
    }
    std::optional<QString> askText(const QString& caption, const QString& prompt, const QString& initial) override
    {
        if (BeklemeImleciVar())
            beklerkenSorulan << prompt;
        return ScriptedMessages::askText(caption, prompt, initial);
    }
};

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
            const bool bekle = BeklemeImleciVar();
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
