#pragma once
#include <QByteArray>
#include <QString>

namespace tornaly::test {

// Sets an environment variable while it lives and then puts back the value it
// found, or unsets it if there was none: a test that points the settings or
// data folder at a folder of its own leaves the program's own folder (which the
// test main sets) to the tests after it, never the user's.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const QString& value)
        : m_name(name), m_was(qEnvironmentVariableIsSet(name)), m_old(qgetenv(name))
    {
        qputenv(name, value.toUtf8());
    }
    ~ScopedEnv()
    {
        if (m_was)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* m_name;
    bool m_was;
    QByteArray m_old;
};

} // namespace tornaly::test
