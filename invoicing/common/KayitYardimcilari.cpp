/*
 * Helpers that the invoice saves share. The lock date is read fresh from PARAMET and turned into a
 * refusal text. A customer row is read into CariBilgi: cariOku selects kCariKolonlari under the
 * alias C and hands the row to cariBilgisi, which picks the printed number through CariVergiNo. A
 * line's warehouse is checked in a fixed order, and stock card costs are fetched for many codes in
 * one statement for SatirMaliyetleriniAl.
 */
#include "invoicing/common/KayitYardimcilari.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "util/Utf8.h"

#include <QTime>

namespace tornaly::invoicing {

namespace {
using text::S;
} // namespace

QDateTime gun(const QDate& d)
{
    // An invalid date gives a null QDateTime, not a timestamp built on an invalid day.
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDate FaturaKilitTarihi(const SessionContext& ctx, const Db& db)
{
    Query q(db, S("SELECT FAT_KILIT_TRH FROM PARAMET"));
    q.exec();
    // With no PARAMET row the session's copy is used. A row whose column is null means no lock at
    // all (an invalid date), not the session's copy.
    if (!q.next())
        return ctx.FatKilitTrh;
    return q.isNull(S("FAT_KILIT_TRH")) ? QDate() : q.date(S("FAT_KILIT_TRH"));
}

QString FaturaKilitMesaji(const SessionContext& ctx, const Db& db, const QDate& tarih)
{
    const QDate kilit = FaturaKilitTarihi(ctx, db);
    // A date is locked only when both dates are valid and the document's date is strictly earlier.
    // With the lock at 01.03, an invoice dated 01.03 passes and one dated 28.02 is refused.
    if (!kilit.isValid() || !tarih.isValid() || !(tarih < kilit))
        return {};
    return kilit.toString(S("dd.MM.yyyy")) + S(" Tarihinden önceki Faturalarda değişiklik yapamazsınız !");
}

const char* const kCariKolonlari = "C.CARI_KOD, C.FIRMA_ADI, C.DOVIZ, C.VADEGUN, C.IND_YUZ_PAR, C.IND_YUZ_ISCI, "
                                   "C.EF_MUKELLEF, C.MERKEZ_BAYI, C.RISK_LIMITI, C.CARI_GRP_KOD, C.VD, C.VN, "
                                   "C.KIMLIKNO, C.CINSIYET";

CariBilgi cariBilgisi(const Query& q)
{
    CariBilgi c;
    // With a null CARI_KOD, `var` stays false and every field keeps its default.
    if (q.isNull(S("CARI_KOD")))
        return c;
    c.var = true;
    c.FIRMA_ADI = q.str(S("FIRMA_ADI"));
    // The null flag is taken before trimming, because the trimmed text cannot tell a null DOVIZ
    // from an empty one.
    c.dovizNull = q.isNull(S("DOVIZ"));
    c.DOVIZ = q.str(S("DOVIZ")).trimmed();
    c.VADEGUN = int(q.num(S("VADEGUN")));
    c.IND_YUZ_PAR = q.num(S("IND_YUZ_PAR"));
    c.IND_YUZ_ISCI = q.num(S("IND_YUZ_ISCI"));
    c.EF_MUKELLEF = int(q.num(S("EF_MUKELLEF")));
    c.MERKEZ_BAYI = q.str(S("MERKEZ_BAYI")).trimmed();
    c.RISK_LIMITI = q.num(S("RISK_LIMITI"));
    c.CARI_GRP_KOD = q.str(S("CARI_GRP_KOD")).trimmed();
    c.VD = q.str(S("VD"));
    c.VN = CariVergiNo(q.str(S("CINSIYET")), q.str(S("VN")), q.str(S("KIMLIKNO")));
    return c;
}

QString CariVergiNo(const QString& cinsiyet, const QString& vn, const QString& kimlikNo)
{
    // A company is known by its tax number, a person by the identity number.
    return cinsiyet == QLatin1String("F") || kimlikNo.isEmpty() ? vn : kimlikNo;
}

void CariVergiNoAta(QVariantMap& cari)
{
    // An empty map, which means no row was read, is left without a VN key.
    if (cari.isEmpty())
        return;
    cari.insert(S("VN"), CariVergiNo(cari.value(S("CINSIYET")).toString(), cari.value(S("VN")).toString(),
                                     cari.value(S("KIMLIKNO")).toString()));
}

CariBilgi cariOku(const Db& db, const QString& kod)
{
    Query q(db, S("SELECT ") + S(kCariKolonlari) + S(" FROM CARI C WHERE C.CARI_KOD = :K"));
    q.bind(S("K"), kod).exec();
    return q.next() ? cariBilgisi(q) : CariBilgi();
}

void SatirDeposunuDenetle(const SessionContext& ctx, const Db& db, const QString& depoKodu,
                          const QString& servisMesaji)
{
    // The code is trimmed first, so a code of only spaces counts as empty. The checks then run as
    // empty, service warehouse, and unknown code.
    const QString kod = depoKodu.trimmed();
    if (kod.isEmpty())
        throw IslemReddi(S("Depo Kodu Boş Bırakılamaz!"), MsgIcon::Warning);
    if (kod == ctx.ServisDepoKodu)
        throw IslemReddi(servisMesaji, MsgIcon::Warning);
    Query q(db, S("SELECT 1 FROM DEPO WHERE DEPO_KODU = :K"));
    if (!q.bind(S("K"), kod).exec().next())
        throw IslemReddi(S("Depo Kodu Bulunamadı: ") + kod, MsgIcon::Warning);
}

QHash<QString, QVariant> KartMaliyetleri(const Db& db, const QStringList& kodlar)
{
    QHash<QString, QVariant> r;
    if (kodlar.isEmpty())
        return r;
    // The codes bound by place: :K0, :K1 ... stand in the text in that order.
    QString sql = S("SELECT STOK_KOD_NO, MAX(MALIYET_FYT_TL) AS MALIYET FROM STOK WHERE STOK_KOD_NO IN (");
    // For three codes the text reads IN (:K0,:K1,:K2). The bindAt loop then fills the placeholders
    // by position in the same order. MAX with GROUP BY gives one cost per code. A code whose cost
    // is null is left out of the hash, like a code with no card.
    for (int i = 0; i < kodlar.size(); ++i)
        sql += (i ? S(",:K") : S(":K")) + QString::number(i);
    Query q(db, sql + S(") GROUP BY STOK_KOD_NO"));
    for (int i = 0; i < kodlar.size(); ++i)
        q.bindAt(i, kodlar.at(i));
    q.exec();
    while (q.next())
        if (!q.isNull(S("MALIYET")))
            r.insert(q.str(S("STOK_KOD_NO")), q.num(S("MALIYET")));
    return r;
}

} // namespace tornaly::invoicing
