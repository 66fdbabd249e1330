#pragma once
#include "context/SessionContext.h"
#include "money/Money.h"

#include <QString>

namespace tornaly::test {

// Sets the session's working year and its money formats for a block; a
// later year comes back at its end.
class CalismaYiliAyari {
public:
    CalismaYiliAyari(SessionContext& ctx, const char* yil) : m_ctx(ctx) { kur(QString::fromLatin1(yil)); }
    ~CalismaYiliAyari() { kur(QStringLiteral("2026")); }
    CalismaYiliAyari(const CalismaYiliAyari&) = delete;
    CalismaYiliAyari& operator=(const CalismaYiliAyari&) = delete;

private:
    void kur(const QString& yil)
    {
        m_ctx.CalismaYili = yil;
        SetupMoneyFormats(m_ctx);
    }
    SessionContext& m_ctx;
};

} // namespace tornaly::test
