#pragma once
#include <QString>

namespace tornaly::text {

// Turkish captions written as UTF-8 literals. Sources take it into their own
// anonymous namespace with `using text::S;`, so that sources compiled together
// share one definition.
// The same literal is made again and again (a document's column names on
// every save, 600 instructions each): the texts made lately are kept by the
// address of their bytes, checked against the bytes, and handed out shared.
QString S(const char* s);

} // namespace tornaly::text
