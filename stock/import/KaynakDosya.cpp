#include "stock/import/KaynakDosya.h"

#include "guard/IslemReddi.h"
#include "report/LayoutDesign.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

// pxlib's header declares its functions without C linkage.
extern "C" {
#include <paradox.h>
}
#include <shapefil.h>

namespace tornaly::stock {

namespace {

// Old programs wrote their tables in the Turkish Windows code page; a file
// already in UTF-8 is taken as it is.
QString metin(const QByteArray& b)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString s = utf8(b);
    if (!utf8.hasError())
        return s;
    return report::FromCp1254(b);
}

class DbfTablo : public KaynakTablo {
public:
    explicit DbfTablo(DBFHandle h)
    {
        const int alanSayisi = DBFGetFieldCount(h);
        QVector<DBFFieldType> turler;
        for (int f = 0; f < alanSayisi; ++f) {
            char ad[XBASE_FLDNAME_LEN_READ + 1] = {};
            int en = 0, ondalik = 0;
            turler << DBFGetFieldInfo(h, f, ad, &en, &ondalik);
            m_alanlar << QString::fromLatin1(ad).trimmed().toUpper();
        }
        const int n = DBFGetRecordCount(h);
        m_satirlar.reserve(n);
        for (int r = 0; r < n; ++r) {
            if (DBFIsRecordDeleted(h, r))
                continue;
            QVector<QVariant> v(alanSayisi);
            for (int f = 0; f < alanSayisi; ++f) {
                if (DBFIsAttributeNULL(h, r, f))
                    continue;
                const QByteArray ham = QByteArray(DBFReadStringAttribute(h, r, f)).trimmed();
                switch (turler[f]) {
                case FTInteger:
                case FTDouble:
                    v[f] = ham.toDouble();
                    break;
                case FTDate:
                    v[f] = QDate::fromString(QString::fromLatin1(ham), QStringLiteral("yyyyMMdd"));
                    break;
                default:
                    v[f] = metin(ham);
                }
            }
            m_satirlar << v;
        }
    }
};

class ParadoxTablo : public KaynakTablo {
public:
    explicit ParadoxTablo(pxdoc_t* px)
    {
        const int alanSayisi = PX_get_num_fields(px);
        pxfield_t* f = PX_get_fields(px);
        for (int i = 0; i < alanSayisi; ++i)
            m_alanlar << QString::fromLatin1(f[i].px_fname).trimmed().toUpper();
        const int n = PX_get_num_records(px);
        for (int r = 0; r < n; ++r) {
            pxval_t** d = PX_retrieve_record(px, r);
            if (!d)
                continue;
            QVector<QVariant> v(alanSayisi);
            for (int i = 0; i < alanSayisi; ++i) {
                pxval_t* x = d[i];
                if (!x->isnull) {
                    switch (x->type) {
                    case pxfAlpha:
                    case pxfMemoBLOb:
                    case pxfFmtMemoBLOb:
                        v[i] = metin(QByteArray(x->value.str.val, x->value.str.len)).trimmed();
                        break;
                    case pxfShort:
                    case pxfLong:
                    case pxfAutoInc:
                    case pxfLogical:
                        v[i] = double(x->value.lval);
                        break;
                    case pxfDate:
                        v[i] = QDate(1, 1, 1).addDays(x->value.lval - 1);
                        break;
                    default:
                        v[i] = x->value.dval;
                    }
                }
                FREE_PXVAL(px, x);
            }
            px->free(px, d);
            m_satirlar << v;
        }
    }
};

// A dBase header starts with its version byte and a plausible date of last change.
bool dbfBasligi(const QByteArray& b)
{
    if (b.size() < 32)
        return false;
    const unsigned char v = static_cast<unsigned char>(b[0]);
    const int ay = static_cast<unsigned char>(b[2]), gun = static_cast<unsigned char>(b[3]);
    const bool surum = v == 0x02 || v == 0x03 || v == 0x04 || v == 0x05 || v == 0x30 || v == 0x31 || v == 0x43 ||
                       v == 0x83 || v == 0x8B || v == 0x8E || v == 0xF5;
    const int baslik = static_cast<unsigned char>(b[8]) | (static_cast<unsigned char>(b[9]) << 8);
    return surum && ay >= 1 && ay <= 12 && gun >= 1 && gun <= 31 && baslik >= 33;
}

} // namespace

int KaynakTablo::alanSirasi(const QString& ad) const { return int(alanlar().indexOf(ad.trimmed().toUpper())); }

std::unique_ptr<KaynakTablo> KaynakTabloAc(const QString& yol)
{
    const QString ad = QFileInfo(yol).fileName();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw IslemReddi(QStringLiteral("Dosya açılamadı: %1").arg(ad));
    const QByteArray bas = f.read(64);
    f.close();
    const QByteArray yerel = QFile::encodeName(yol);
    if (dbfBasligi(bas)) {
        DBFHandle h = DBFOpen(yerel.constData(), "rb");
        if (h) {
            std::unique_ptr<KaynakTablo> t = std::make_unique<DbfTablo>(h);
            DBFClose(h);
            return t;
        }
    }
    static const bool basladi = (PX_boot(), true);
    Q_UNUSED(basladi);
    pxdoc_t* px = PX_new();
    if (px && PX_open_file(px, yerel.constData()) == 0) {
        std::unique_ptr<KaynakTablo> t = std::make_unique<ParadoxTablo>(px);
        PX_close(px);
        PX_delete(px);
        return t;
    }
    if (px)
        PX_delete(px);
    throw IslemReddi(QStringLiteral("%1 bir dBase (.dbf) ya da Paradox (.db) dosyası değil.").arg(ad));
}

} // namespace tornaly::stock
