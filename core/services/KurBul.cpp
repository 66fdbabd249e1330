#include "services/KurBul.h"
#include "util/GunSiniri.h"

namespace tornaly {

bool YerelParaMi(const SessionContext& ctx, const QString& dovizKodu)
{
    const QString code = dovizKodu.trimmed();
    return code.isEmpty() || code.compare(ctx.YerelPara, Qt::CaseInsensitive) == 0;
}

namespace {

// The latest rate row before (or at) the moment; its time is read only when
// the caller asks for it (turning the stored text into a local time costs
// more than the rest of the row).
std::optional<KurKaydi> sonKur(const Db& db, const QString& doviz, const QDateTime& sinir, bool sinirDahil,
                               bool tarihiOku)
{
    static const QString oncesi = QStringLiteral("SELECT TLDEGERI_SATIS, TLDEGERI_ALIS, TARIH\n"
                                                 "FROM KURDEGER\n"
                                                 "WHERE (DOVIZ_KODU=:dvz) AND (TARIH<:trh)\n"
                                                 "ORDER BY TARIH DESC\n"
                                                 "LIMIT 1");
    static const QString dahil = QStringLiteral("SELECT TLDEGERI_SATIS, TLDEGERI_ALIS, TARIH\n"
                                                "FROM KURDEGER\n"
                                                "WHERE (DOVIZ_KODU=:dvz) AND (TARIH<=:trh)\n"
                                                "ORDER BY TARIH DESC\n"
                                                "LIMIT 1");
    Query q(db, sinirDahil ? dahil : oncesi,
            // The key's newest entry before the moment: one step down the
            // primary key's index, whatever the moment.
            Query::Planning::SameForEveryValue);
    q.bind(QStringLiteral("dvz"), doviz.trimmed()).bind(QStringLiteral("trh"), sinir).exec();
    if (!q.next())
        return std::nullopt;
    return KurKaydi{q.value(0).toDouble(), q.value(1).toDouble(), tarihiOku ? Query::toDateTime(q.value(2)) : QDateTime()};
}

} // namespace

std::optional<KurKaydi> SonKurKaydi(const Db& db, const QString& doviz, const QDateTime& sinir, bool sinirDahil)
{
    return sonKur(db, doviz, sinir, sinirDahil, true);
}

std::optional<double> KurBul(const SessionContext& ctx, const Db& db, const QString& DoviziNe, int AlisTanmi,
                             const QDate& TarihiNe)
{
    if (DoviziNe.trimmed().compare(ctx.YerelPara, Qt::CaseInsensitive) == 0)
        return 1.0;
    // Every rate entered during the day counts: the day ends before midnight of the next.
    const auto kayit = sonKur(db, DoviziNe, GunSonuSiniri(TarihiNe), false, false);
    if (!kayit)
        return std::nullopt;
    const double rate = AlisTanmi == 1 ? kayit->alis : kayit->satis;
    if (rate == 0.0)
        return std::nullopt;
    return rate;
}

double KurBulDeger(const SessionContext& ctx, const Db& db, const QString& DoviziNe, int AlisTanmi,
                   const QDate& TarihiNe, bool* bulundu)
{
    const auto rate = KurBul(ctx, db, DoviziNe, AlisTanmi, TarihiNe);
    if (bulundu)
        *bulundu = rate.has_value();
    return rate.value_or(1.0);
}

QString KurYokMesaji(const QString& dovizKodu, const QDate& tarih)
{
    return QStringLiteral("%1 için %2 tarihinde geçerli bir kur bulunamadı. Lütfen önce kur değerini giriniz.")
        .arg(dovizKodu.trimmed(), tarih.toString(QStringLiteral("dd.MM.yyyy")));
}

} // namespace tornaly
