/*
 * Stores and reads documents in the BINDOC table. Each row holds a group, a text or numeric owner
 * key, a file name, a description, the server time, the user and the file's bytes. DokumanKosulu
 * turns a group, key and document id into the WHERE clause that DokumanListesi uses, and
 * DokumanEkle writes the key into the matching column. Adding checks the size limit, turns TIF
 * scans into JPEG copies through ResimBoyutla, and then inserts the row. Reading, writing to a
 * folder, changing the description and deleting all go by ROW_ID, and failures are thrown as
 * IslemReddi with an error icon.
 */
#include "accounts/documents/Dokuman.h"
#include "util/Utf8.h"

#include "context/SessionContext.h"
#include "db/Database.h"
#include "export/SafeFile.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <cmath>

namespace tornaly::accounts {

using text::S;

namespace {

QString anahtarMetni(const QVariant& anahtar)
{
    // A null key gives an empty string and other keys are trimmed, so " C1 " and "C1" match the
    // same records.
    return anahtar.isNull() ? QString() : anahtar.toString().trimmed();
}

} // namespace

bool DokumanMetinAnahtarli(int grup)
{
    // Groups 1 to 3 and 102 key their records by text in DOC_REF_ID2; every other owning group
    // uses the rounded number in DOC_REF_ID.
    return (grup >= 1 && grup <= 3) || grup == 102;
}

bool DokumanKaydinListesi(int grup, int dokumanId)
{
    // The editable list is used for groups 1 to 110 when no single document is asked for.
    return dokumanId <= 0 && grup > 0 && grup <= 110;
}

QString DokumanGrupAdi(int grup)
{
    switch (grup) {
    case DokGenel:
        return S("Genel");
    case DokSatis:
        return S("Satış");
    case DokServis:
        return S("Servis");
    default:
        // A group without a name shows its number; for example, 50 shows "50".
        return QString::number(grup);
    }
}

// The cases are chosen in order: a document id overrides everything, group 0 lists every group
// from 111 up, and a group above 110 or below 0 matches on the group alone. Otherwise the key is
// matched too, and for a numeric group it is rounded, so 17.2 finds the record stored with 17.
QString DokumanKosulu(int grup, const QVariant& anahtar, int dokumanId, QVariantMap& b)
{
    if (dokumanId > 0) {
        b.insert(S("ROW_ID"), dokumanId);
        return S("ROW_ID=:ROW_ID");
    }
    if (grup == 0)
        return S("DOC_GRP>=111");
    b.insert(S("DOC_GRP"), grup);
    if (grup > 110 || grup < 0)
        return S("DOC_GRP=:DOC_GRP");
    if (DokumanMetinAnahtarli(grup)) {
        b.insert(S("KEY"), anahtarMetni(anahtar));
        return S("DOC_GRP=:DOC_GRP AND DOC_REF_ID2=:KEY");
    }
    b.insert(S("KEY"), std::nearbyint(anahtar.toDouble()));
    return S("DOC_GRP=:DOC_GRP AND DOC_REF_ID=:KEY");
}

QList<DokumanSatiri> DokumanListesi(const Db& db, int grup, const QVariant& anahtar, int dokumanId)
{
    QVariantMap b;
    Query q(db, S("SELECT ROW_ID, DOC_GRP, DOC_NAME, DOC_DESC, DOC_DATE, DOC_USER FROM BINDOC WHERE ")
                    + DokumanKosulu(grup, anahtar, dokumanId, b) + S(" ORDER BY ROW_ID"));
    q.bindAll(b).exec();
    // Rows come back in ROW_ID order; no match gives an empty list.
    QList<DokumanSatiri> l;
    while (q.next())
        l << DokumanSatiri{q.integer(S("ROW_ID")), int(q.integer(S("DOC_GRP"))), q.str(S("DOC_NAME")),
                           q.str(S("DOC_DESC")), q.str(S("DOC_USER")), q.dateTime(S("DOC_DATE"))};
    return l;
}

qint64 DokumanEkle(const SessionContext& ctx, const Db& db, int grup, const QVariant& anahtar, const QString& ad,
                   const QByteArray& veri)
{
    // The limit is checked on the bytes as well, because DokumanEkle can be called directly
    // without DokumanDosyasiEkle's file-size check.
    if (veri.size() > kDokumanSiniri)
        throw IslemReddi(DokumanBuyukText(), MsgIcon::Error);
    const QString kod = anahtarMetni(anahtar);
    // Null values typed as a string and a double fill whichever of the two key columns the group
    // does not use.
    const QVariant bosMetin(QMetaType(QMetaType::QString));
    const QVariant bosSayi(QMetaType(QMetaType::Double));
    QVariant ref2 = bosMetin, ref = bosSayi;
    int g = grup;
    // Without a key the record is stored under group 0 with both key columns null, and group 0
    // only lists groups from 111 up, so no list finds it.
    if (kod.isEmpty())
        g = 0;
    else if (DokumanMetinAnahtarli(grup))
        ref2 = kod;
    else
        ref = std::nearbyint(anahtar.toDouble());
    // Only the file name is kept, and it also serves as the first description.
    const QString isim = QFileInfo(ad).fileName();
    // The user is "code/name" cut to 32 characters, for example "B123/Ayşe"; it is empty only when
    // both parts are empty.
    const QString kullanici = ctx.UretBKod.isEmpty() && ctx.AktifKullanici.name.isEmpty()
                                  ? QString()
                                  : (ctx.UretBKod + QLatin1Char('/') + ctx.AktifKullanici.name).left(32);
    Query q(db, S("INSERT INTO BINDOC (DOC_GRP, DOC_REF_ID2, DOC_REF_ID, DOC_NAME, DOC_DESC, DOC_DATE, DOC_USER, DOC_BIN)"
                  " VALUES (:DOC_GRP, :DOC_REF_ID2, :DOC_REF_ID, :DOC_NAME, :DOC_DESC, :DOC_DATE, :DOC_USER, :DOC_BIN)"
                  " RETURNING ROW_ID"));
    q.bind(S("DOC_GRP"), g)
        .bind(S("DOC_REF_ID2"), ref2)
        .bind(S("DOC_REF_ID"), ref)
        .bind(S("DOC_NAME"), isim)
        .bind(S("DOC_DESC"), isim)
        .bind(S("DOC_DATE"), ServerNow(db))
        .bind(S("DOC_USER"), kullanici)
        .bind(S("DOC_BIN"), veri)
        .exec();
    // Returns the new ROW_ID from RETURNING, or 0 if no row came back.
    return q.next() ? q.integer(S("ROW_ID")) : 0;
}

qint64 DokumanDosyasiEkle(const SessionContext& ctx, const Db& db, int grup, const QVariant& anahtar,
                          const QString& yol)
{
    QString dosya = yol;
    // The suffix check ignores case and covers both .tif and .tiff. The scan is replaced by a JPEG
    // copy at most 1600 by 1600 at quality 80, and the copy's name becomes the stored name.
    if (QFileInfo(yol).suffix().toUpper().startsWith(S("TIF")))
        dosya = ResimBoyutla(yol, {}, 1600, 80, 1600);
    // Refused before the file is read whole.
    if (QFileInfo(dosya).size() > kDokumanSiniri)
        throw IslemReddi(DokumanBuyukText(), MsgIcon::Error);
    QFile f(dosya);
    if (!f.open(QIODevice::ReadOnly))
        throw IslemReddi(dosya + S(" dosyası okunamadı."), MsgIcon::Error);
    return DokumanEkle(ctx, db, grup, anahtar, QFileInfo(dosya).fileName(), f.readAll());
}

QByteArray DokumanOku(const Db& db, qint64 rowId)
{
    Query q(db, S("SELECT DOC_BIN FROM BINDOC WHERE ROW_ID=:ROW_ID"));
    q.bind(S("ROW_ID"), rowId).exec();
    // An unknown id gives an empty array.
    return q.next() ? q.value(S("DOC_BIN")).toByteArray() : QByteArray();
}

void DokumanTanimiYaz(const Db& db, qint64 rowId, const QString& tanim)
{
    db.exec(S("UPDATE BINDOC SET DOC_DESC=:D WHERE ROW_ID=:R"), {{S("D"), tanim}, {S("R"), rowId}});
}

void DokumanSil(const Db& db, qint64 rowId)
{
    db.exec(S("DELETE FROM BINDOC WHERE ROW_ID=:R"), {{S("R"), rowId}});
}

QString DokumanDosyayaYaz(const Db& db, qint64 rowId, const QString& ad, const QString& klasor)
{
    // Only the name: a stored name never leads the file out of the folder.
    const QString yol = QDir(klasor).filePath(QFileInfo(ad).fileName());
    SaveFileData(yol, DokumanOku(db, rowId));
    return yol;
}

// Fits the picture inside the limits without changing its shape and never enlarges it; a limit of
// 0 leaves that side free. For 4000x3000 at 1600x1600, W=H=1600 and the ratios are 2.5 and 1.875;
// the width ratio wins, so H=3000/2.5=1200. For 1000x500 with width 0 and height 100, W=1000 and
// H=100 with ratios 1 and 5, so W=1000/5=200.
QString ResimBoyutla(const QString& dosya, const QString& baslik, int maxGenislik, int kalite, int maxYukseklik)
{
    QImage resim(dosya);
    if (resim.isNull())
        throw IslemReddi(dosya + S(" resim olarak açılamadı."), MsgIcon::Error);
    const int w0 = resim.width(), h0 = resim.height();
    int W = maxGenislik == 0 ? w0 : std::min(maxGenislik, w0);
    int H = maxYukseklik == 0 ? h0 : std::min(maxYukseklik, h0);
    const double oranW = double(w0) / W, oranH = double(h0) / H;
    if (oranW > oranH)
        H = int(std::nearbyint(h0 / oranW));
    else
        W = int(std::nearbyint(w0 / oranH));
    QImage hedef(W, H, QImage::Format_RGB888);
    {
        QPainter p(&hedef);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(QRect(0, 0, W, H), resim);
        // A non-empty title is drawn over a light grey band 111 by 16 pixels in the top-left
        // corner.
        if (!baslik.isEmpty()) {
            p.fillRect(QRect(0, 0, 111, 16), QColor(0xEE, 0xEE, 0xEE));
            p.setPen(Qt::black);
            p.drawText(QRect(5, 0, 106, 16), Qt::AlignLeft | Qt::AlignVCenter, baslik);
        }
    }
    // The copy is written beside the source as its name plus "_resized.jpg", for example
    // "scan.tif_resized.jpg"; a failed write throws.
    const QString cikti = dosya + S("_resized.jpg");
    if (!hedef.save(cikti, "JPG", kalite))
        throw IslemReddi(cikti + S(" yazılamadı."), MsgIcon::Error);
    return cikti;
}

const QStringList& DokumanTanimOnerileri()
{
    // Built once, on the first call, and shared afterwards; the description editor offers these in
    // this order.
    static const QStringList l = {S("Proforma Fatura"), S("Fatura"), S("Nüfus Cüzdanı"), S("Gelir Beyanı"),
                                  S("İmza Beyanı"), S("Vergi Levhası"), S("İmza Sirküleri"),
                                  S("Ticari Sicil Gazetesi"), S("Faaliyet Belgesi"), S("Onaylı Bilanço")};
    return l;
}

} // namespace tornaly::accounts
