/*
 * Decides whether dated work falls in the closed period that ends at the session's lock date, and
 * warns or throws when it does. It also builds the session text passed to the separate programs
 * and checks codes. Every date test goes through lockedOn, so an invalid date or lock date never
 * locks, and the lock date itself is locked.
 */
#include "company/Kilit.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

namespace tornaly {

namespace {
// Example: with lock date 2024-03-31, 2024-03-31 is locked and 2024-04-01 is not.
bool lockedOn(const SessionContext& ctx, const QDate& date)
{
    return ctx.KilitTarihi.isValid() && date.isValid() && date <= ctx.KilitTarihi;
}
} // namespace

QString TarihKilitliMesaji() { return QStringLiteral("İlgili tarih için işlem yapılamaz!"); }

bool IsDateLocked(const SessionContext& ctx, bool warn, const QDate& date)
{
    if (!lockedOn(ctx, date))
        return false;
    if (warn)
        ShowWarning(TarihKilitliMesaji());
    return true;
}

void TarihKilitliyseReddet(const SessionContext& ctx, const QDate& date)
{
    // Throwing stops the save or delete in the caller before anything is written.
    if (lockedOn(ctx, date))
        throw IslemReddi(TarihKilitliMesaji(), MsgIcon::Warning);
}

bool BelgeKilitli(const SessionContext& ctx, bool kayitli, const QDate& tarih, bool muhasebeKilidi)
{
    // An unsaved document (kayitli false) is never locked, whatever its date or posting.
    return kayitli && (muhasebeKilidi || lockedOn(ctx, tarih));
}

bool IsDocDateLocked(const SessionContext& ctx, const QString& docType, bool warn, InvoiceDate invoice,
                     DeliveryNoteDate deliveryNote)
{
    // An empty type has no initial, so it is tested against the invoice date.
    const QChar first = docType.isEmpty() ? QChar() : docType.at(0);
    const bool deliveryKind = first == QLatin1Char('K') || first == QLatin1Char('L') || first == QChar(0x0130);
    const QDate date = deliveryKind ? deliveryNote.value : invoice.value;
    if (!lockedOn(ctx, date))
        return false;
    if (warn)
        ShowWarning(deliveryKind ? QStringLiteral("İlgili irsaliye tarihi için işlem yapılamaz!")
                                 : QStringLiteral("İlgili fatura tarihi için işlem yapılamaz!"));
    return true;
}

QString BuildSessionInfoText(const SessionContext& ctx)
{
    // Each empty value, and the two slots that are always empty, become this mark, so every field
    // keeps its place in the space-separated text.
    const QString empty = QStringLiteral("¢");
    QString out = QStringLiteral(" ") + ctx.FirmaAlias;
    const QString values[] = {ctx.GirisKullaniciAdi, QString(), ctx.DbKullaniciAdi, QString(),
                              ctx.CalismaYili,       ctx.FirmaVeritabani, ctx.FirmaAdi, ctx.SunucuAdi};
    for (const QString& v : values)
        out += QLatin1Char(' ') + (v.isEmpty() ? empty : v);
    return out;
}

bool IsUpperAlnumCode(const QString& code)
{
    for (const QChar c : code) {
        const ushort u = c.unicode();
        // Only ASCII digits and capitals pass: "AB1" is true, while "ab1" and letters outside A–Z
        // are false.
        if (!((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z')))
            return false;
    }
    return true;
}

} // namespace tornaly
