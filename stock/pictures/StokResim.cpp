/*
 * Stores pictures as bytes in STOKRESM rows keyed by a number and checks that the bytes decode as
 * an image before any add or replace. It also converts points between a display frame and the
 * picture's own pixels in both directions.
 */
#include "stock/pictures/StokResim.h"

#include "counters/Counters.h"

#include <QImage>

namespace tornaly::stock {

QString DosyaHatasiMesaji() { return QStringLiteral("Dosya Hatası !!!"); }
QString ResimHatasiEtiketi() { return QStringLiteral("Hata !!!"); }

bool ResimGecerli(const QByteArray& bytes)
{
    // Empty bytes are refused without decoding. Otherwise QImage gives a null image when no known
    // format reads the bytes.
    return !bytes.isEmpty() && !QImage::fromData(bytes).isNull();
}

int ResimEkle(const Db& db, const QString& ad, const QByteArray& bytes, QString* hata)
{
    if (!ResimGecerli(bytes)) {
        if (hata)
            *hata = DosyaHatasiMesaji();
        return -1;
    }
    // Numbers come from a counter: a deleted picture's number is never given
    // again, so a card that still points to it cannot show another picture.
    int no = -1;
    RetryAfterAsking(db, [&] {
        Transaction tx(db);
        no = int(TakeCounterNumber(db, QStringLiteral("NEWRESIM")));
        Query ekle(db, QStringLiteral("INSERT INTO STOKRESM (RESIM_NO, RESIM_ADI, RESIM_BIN) VALUES (:N, :A, :B)"));
        ekle.bind(QStringLiteral("N"), no).bind(QStringLiteral("A"), ad);
        ekle.bind(QStringLiteral("B"), bytes).exec();
        tx.commit();
    });
    return no;
}

bool ResimDegistir(const Db& db, int resimNo, const QByteArray& bytes, QString* hata)
{
    if (!ResimGecerli(bytes)) {
        if (hata)
            *hata = DosyaHatasiMesaji();
        return false;
    }
    // No row count is checked, so a number with no row changes nothing and still returns true.
    db.exec(QStringLiteral("UPDATE STOKRESM SET RESIM_BIN = :B WHERE RESIM_NO = :N"),
            {{QStringLiteral("B"), bytes}, {QStringLiteral("N"), resimNo}});
    return true;
}

void ResimAdiDegistir(const Db& db, int resimNo, const QString& ad)
{
    db.exec(QStringLiteral("UPDATE STOKRESM SET RESIM_ADI = :A WHERE RESIM_NO = :N"),
            {{QStringLiteral("A"), ad}, {QStringLiteral("N"), resimNo}});
}

void ResimSil(const Db& db, int resimNo)
{
    // Cards that show the picture keep its number: it is never given again,
    // and a card whose picture is gone shows none.
    db.exec(QStringLiteral("DELETE FROM STOKRESM WHERE RESIM_NO = :N"), {{QStringLiteral("N"), resimNo}});
}

QByteArray ResimOku(const Db& db, int resimNo)
{
    Query q(db, QStringLiteral("SELECT RESIM_BIN FROM STOKRESM WHERE RESIM_NO = :N"));
    q.bind(QStringLiteral("N"), resimNo).exec();
    // A number with no row gives an empty array, which ResimGecerli also refuses.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

QPoint ResimNoktasi(const QPoint& tik, const QSize& cerceve, const QSize& resim, bool sigdir)
{
    // An unstretched picture, or a frame with a zero side, keeps the click as it is, which also
    // avoids a division by zero.
    if (!sigdir || cerceve.width() <= 0 || cerceve.height() <= 0)
        return tik;
    // Example: frame 200x100, picture 400x300, click (50,20) gives (round(2*50), round(3*20)) =
    // (100,60).
    return {qRound(double(resim.width()) / cerceve.width() * tik.x()),
            qRound(double(resim.height()) / cerceve.height() * tik.y())};
}

QPoint CerceveNoktasi(const QPoint& nokta, const QSize& cerceve, const QSize& resim, bool sigdir)
{
    if (!sigdir || resim.width() <= 0 || resim.height() <= 0)
        return nokta;
    // This is the inverse of ResimNoktasi: with the same sizes, stored point (100,60) is drawn at
    // (round(0.5*100), round(0.333…*60)) = (50,20).
    return {qRound(double(cerceve.width()) / resim.width() * nokta.x()),
            qRound(double(cerceve.height()) / resim.height() * nokta.y())};
}

} // namespace tornaly::stock
