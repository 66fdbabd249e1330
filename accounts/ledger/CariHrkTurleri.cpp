/*
 * Turns the one-letter codes of ledger rows into the captions each screen shows: movement kinds
 * per screen, sub-kinds, the amount base and the paid flag. A movement kind is looked up in
 * kTurler by its letter. A few screen and letter pairs that depend on the reference number or the
 * collection flag are settled in code before that lookup. Letters outside the table fall back per
 * screen. The other three helpers map single letters directly and return any other text unchanged.
 */
#include "accounts/ledger/CariHrkTurleri.h"

namespace tornaly::accounts {

namespace {

// Marks a caption that prints the kind letter itself.
const char* const kHarf = "\x01";

// One row per kind letter, with its caption for each of the four screens in the order of
// CariHrkEkrani. An empty caption shows nothing, and kHarf shows the letter itself.
struct TurSatiri {
    char16_t harf;
    const char* fisBasligi;
    const char* fisListesi;
    const char* hareketListesi;
    const char* ekstre;
};

// Cash vouchers and the kinds captioned by their reference are handled in code.
const TurSatiri kTurler[] = {
    {u'N', "", "Nakit", "Nakit", "Nakit"},
    {u'D', "Dekont", "Dekont", "Dekont", "Dekont"},
    {u'V', "Virman", "Virman", "Virman", "Virman"},
    {u'O', "Özel", "Özel", "Verilen Vade Farkı Fat.", kHarf},
    {u'I', "İlk Açılış", "İlk Açılış", "Devir", "Açılış"},
    {u'F', "", "Kur Farkı", "Verilen Vade Farkı Fat.", kHarf},
    {u'S', "Satış Faturası", "Satış Faturası", "Satış Ft.", "Satış Ft."},
    {u'A', "Alış Faturası", "Alış Faturası", "Alış Ft.", "Alış Ft."},
    {u'G', "Gelen Havaleler", "Gelen Havaleler", "Gel.Hvl.", "Gel.Hvl."},
    {u'H', "Gönderilen Havaleler", "Gönderilen Havaleler", "Gönd.Hvl.", "Gönd.Hvl."},
    {u'K', "", "", "Kredi Kartı", "Kredi Kartı"},
    {u'Ç', "Çek", "Çek", "Çek", "Çek"},
    {u'E', "Senet", "Senet", "Senet", "Senet"},
    {u'M', "", "", "Fiş", "Fiş"},
    {u'L', "", "Alınan Vade Farkı Fat.", "", "Araç Al.Ft."},
    {u'T', "", "", "Araç Sat.Ft.", "Araç Sat.Ft."},
    {u'R', "", "Verilen Vade Farkı Fat.", "", "Araç Prim Ft"},
    {u'1', "2.El Araç Alım", "2.El Araç Alış", "Verilen Vade Farkı Fat.", kHarf},
    {u'2', "2.EL Araç Satışı", "2.El Araç Satış", "Verilen Vade Farkı Fat.", kHarf},
};

// A reference counts as missing when it is null, invalid, blank, or reads as the number zero, so
// both "" and "0" give the caption meant for no reference.
bool refBos(const QVariant& refNo)
{
    return refNo.isNull() || !refNo.isValid() || refNo.toString().trimmed().isEmpty() || refNo.toDouble() == 0.0;
}

} // namespace

QString CariHrkTurBasligi(CariHrkEkrani ekran, QChar tur, const QVariant& refNo, bool tahsilat)
{
    // The vehicle kinds L and R on the movement list depend on the reference. L without one is
    // captioned as a received late-charge invoice and with one as a vehicle purchase; R with a
    // reference shows nothing.
    if (ekran == CariHrkEkrani::HareketListesi) {
        if (tur == QLatin1Char('L'))
            return refBos(refNo) ? QStringLiteral("Alınan Vade Farkı Fat.") : QStringLiteral("Araç Al.Ft.");
        if (tur == QLatin1Char('R'))
            return refBos(refNo) ? QStringLiteral("Araç Prim Ft") : QString();
    }
    // A cash voucher's header says whether it collects or pays; the table's entry for this screen
    // is empty and is never reached for N.
    if (ekran == CariHrkEkrani::FisBasligi && tur == QLatin1Char('N'))
        return tahsilat ? QStringLiteral("Nakit Tahsilat") : QStringLiteral("Nakit Ödeme");
    for (const TurSatiri& s : kTurler) {
        if (QChar(s.harf) != tur)
            continue;
        // Picks the caption column for the screen. The statement is the last branch, so any value
        // not matched before it takes the statement caption.
        const char* c = ekran == CariHrkEkrani::FisBasligi ? s.fisBasligi
                        : ekran == CariHrkEkrani::FisListesi ? s.fisListesi
                        : ekran == CariHrkEkrani::HareketListesi ? s.hareketListesi
                                                                 : s.ekstre;
        // The marker is compared by address, so a row must point at kHarf itself for the letter to
        // be printed; for example O on the statement gives "O".
        return c == kHarf ? QString(tur) : QString::fromUtf8(c);
    }
    // For letters not in the table, the movement list shows the given-late-charge caption and the
    // statement prints the letter (empty for a null letter). Both voucher screens show nothing.
    switch (ekran) {
    case CariHrkEkrani::HareketListesi:
        return QStringLiteral("Verilen Vade Farkı Fat.");
    case CariHrkEkrani::Ekstre:
        return tur.isNull() ? QString() : QString(tur);
    default:
        return {};
    }
}

QString AltTipBasligi(AltTipEkrani ekran, const QString& altTip, QChar tur)
{
    const bool liste = ekran == AltTipEkrani::HareketListesi;
    // Only a single letter is captioned; empty or longer texts come back as they are.
    if (altTip.size() != 1)
        return altTip;
    switch (altTip.at(0).unicode()) {
    case u'A': return QStringLiteral("İade");
    // B reads Bonus only on the movement list for an R movement; in every other case, including
    // the balance detail, it reads Banko.
    case u'B': return liste && tur == QLatin1Char('R') ? QStringLiteral("Bonus") : QStringLiteral("Banko");
    case u'D': return QStringLiteral("Diğer");
    case u'E': return QStringLiteral("Hasar");
    case u'F': return liste ? QStringLiteral("Filo") : altTip;
    case u'G': return QStringLiteral("Garanti");
    case u'H': return liste ? QStringLiteral("Personel") : altTip;
    case u'I': return liste ? QStringLiteral("İşEmri") : QStringLiteral("İş Emri");
    case u'K': return QStringLiteral("Kampanya");
    case u'M': return liste ? QStringLiteral("Prim.Srv.") : altTip;
    case u'N': return liste ? QStringLiteral("Prim.St.") : altTip;
    default: return altTip;
    }
}

// Exact, case-sensitive match: "t" or any other text is returned unchanged, as the paid-flag
// helper below also does.
QString ParaBazBasligi(const QString& paraBaz)
{
    if (paraBaz == QLatin1String("T"))
        return QStringLiteral("TL");
    if (paraBaz == QLatin1String("U"))
        return QStringLiteral("USD");
    if (paraBaz == QLatin1String("D"))
        return QStringLiteral("DÖVİZ");
    return paraBaz;
}

QString OdendiBasligi(const QString& odendiMi)
{
    if (odendiMi == QLatin1String("E"))
        return QStringLiteral("Evet");
    if (odendiMi == QLatin1String("H"))
        return QStringLiteral("Hayır");
    return odendiMi;
}

} // namespace tornaly::accounts
