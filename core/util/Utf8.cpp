#include "util/Utf8.h"

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace tornaly::text {

namespace {
struct Made {
    const char* at = nullptr;
    QByteArray bytes; // what `at` held when the text was made
    QString text;
};
constexpr std::size_t MadeKept = 1024;
} // namespace

QString S(const char* s)
{
    if (!s)
        return QString::fromUtf8(s);
    // One table per thread: a text handed out is shared, never changed in place.
    thread_local Made made[MadeKept];
    const auto a = reinterpret_cast<std::uintptr_t>(s);
    Made& m = made[(a ^ (a >> 10)) % MadeKept];
    // The bytes are compared too: an address may hold another text by now (a buffer).
    if (m.at == s && std::strcmp(s, m.bytes.constData()) == 0)
        return m.text;
    m.bytes = QByteArray(s);
    m.text = QString::fromUtf8(m.bytes);
    m.at = s;
    return m.text;
}

} // namespace tornaly::text
