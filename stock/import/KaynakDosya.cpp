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

[[noreturn]] void bozuk(const QString& ad, const QString& neden)
{
    throw IslemReddi(QStringLiteral("%1 dosyası bozuk ya da eksik: %2").arg(ad, neden));
}

quint32 dort(const QByteArray& b, int i)
{
    return quint32(quint8(b[i])) | quint32(quint8(b[i + 1])) << 8 | quint32(quint8(b[i + 2])) << 16 |
           quint32(quint8(b[i + 3])) << 24;
}
int iki(const QByteArray& b, int i) { return int(quint8(b[i])) | int(quint8(b[i + 1])) << 8; }

// The dBase library reports a failed read through its error hook only; the
// reader on this thread collects it and refuses the file.
thread_local bool dbfHatasi = false;
void dbfHataKancasi(const char*) { dbfHatasi = true; }

class DbfTablo : public KaynakTablo {
public:
    // `kayitSayisi` is the header's count, already checked against the file's size.
    DbfTablo(DBFHandle h, const QString& ad, qint64 kayitSayisi)
    {
        const int alanSayisi = DBFGetFieldCount(h);
        QVector<DBFFieldType> turler;
        for (int f = 0; f < alanSayisi; ++f) {
            char alan[XBASE_FLDNAME_LEN_READ + 1] = {};
            int en = 0, ondalik = 0;
            turler << DBFGetFieldInfo(h, f, alan, &en, &ondalik);
            m_alanlar << QString::fromLatin1(alan).trimmed().toUpper();
        }
        m_satirlar.reserve(qsizetype(kayitSayisi));
        for (int r = 0; r < kayitSayisi; ++r) {
            const bool silinmis = DBFIsRecordDeleted(h, r);
            if (dbfHatasi)
                bozuk(ad, QStringLiteral("%1. kayıt okunamadı.").arg(r + 1));
            if (silinmis)
                continue;
            QVector<QVariant> v(alanSayisi);
            for (int f = 0; f < alanSayisi; ++f) {
                if (DBFIsAttributeNULL(h, r, f))
                    continue;
                const char* deger = DBFReadStringAttribute(h, r, f);
                if (dbfHatasi || !deger)
                    bozuk(ad, QStringLiteral("%1. kayıt okunamadı.").arg(r + 1));
                const QByteArray ham = QByteArray(deger).trimmed();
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

// What pxlib reported while a table was read: its errors refuse the file.
struct ParadoxHatasi {
    bool var = false;
};
void paradoxHataKancasi(pxdoc_t*, int tur, const char*, void* veri)
{
    if (tur != PX_Warning)
        static_cast<ParadoxHatasi*>(veri)->var = true;
}

class ParadoxTablo : public KaynakTablo {
public:
    ParadoxTablo(pxdoc_t* px, const ParadoxHatasi& hata, const QString& ad)
    {
        const int alanSayisi = PX_get_num_fields(px);
        pxfield_t* f = PX_get_fields(px);
        qint64 uzunluk = 0;
        for (int i = 0; i < alanSayisi; ++i) {
            m_alanlar << QString::fromLatin1(f[i].px_fname).trimmed().toUpper();
            uzunluk += f[i].px_flen;
        }
        if (alanSayisi <= 0 || uzunluk != px->px_head->px_recordsize)
            bozuk(ad, QStringLiteral("alanlarının uzunlukları toplamı %1, kayıt uzunluğu %2.")
                          .arg(uzunluk)
                          .arg(px->px_head->px_recordsize));
        const int n = PX_get_num_records(px);
        m_satirlar.reserve(n);
        for (int r = 0; r < n; ++r) {
            pxval_t** d = PX_retrieve_record(px, r);
            if (!d || hata.var) {
                if (d) {
                    for (int i = 0; i < alanSayisi; ++i)
                        FREE_PXVAL(px, d[i]);
                    px->free(px, d);
                }
                bozuk(ad, QStringLiteral("%1. kayıt okunamadı.").arg(r + 1));
            }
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

// A Paradox header: record size, header size (whole 2 KB pages), file type
// (a table, not an index) and a block size pxlib knows.
bool paradoxBasligi(const QByteArray& b)
{
    if (b.size() < 0x40)
        return false;
    const int kayit = iki(b, 0x00), baslik = iki(b, 0x02), tur = quint8(b[0x04]), blok = quint8(b[0x05]);
    return kayit > 0 && baslik >= 0x800 && baslik % 0x800 == 0 && (tur == 0 || tur == 2) &&
           (blok == 1 || blok == 2 || blok == 3 || blok == 4 || blok == 8 || blok == 16 || blok == 32);
}

// Whether the table is stored encrypted: its key at 0x25, or, where that
// field holds the marker 0xFF00FF00, in the data header of a version 4 or
// later table at 0x5C. pxlib would decrypt the blocks with whatever key the
// header holds, and then follow links the block walk never saw: an encrypted
// or damaged key never reaches it.
bool paradoxSifreli(const QByteArray& b)
{
    const quint32 anahtar = dort(b, 0x25);
    if (anahtar == 0)
        return false;
    if (anahtar != 0xFF00FF00u || quint8(b[0x39]) < 5 || b.size() < 0x60)
        return true;
    return dort(b, 0x5C) != 0;
}

// The data blocks of a Paradox table, walked from the first along their
// links before pxlib sees the file: every block in the file and visited once,
// and the records they hold as many as the header says. pxlib believes the
// header and the links, and reads a cut-off file as a shorter table or
// follows a looping link without end.
void paradoxBloklari(QFile& f, const QByteArray& bas, const QString& ad)
{
    const qint64 kayit = iki(bas, 0x00), baslik = iki(bas, 0x02), blok = qint64(quint8(bas[0x05])) * 1024;
    const qint64 kayitSayisi = dort(bas, 0x06), blokSayisi = iki(bas, 0x0C);
    const qint64 boy = f.size();
    const qint64 dosyadaki = boy < baslik ? 0 : (boy - baslik) / blok;
    if (blokSayisi > dosyadaki)
        bozuk(ad, QStringLiteral("başlığına göre %1 veri bloğu olmalı, dosyada %2 blok var.").arg(blokSayisi).arg(dosyadaki));
    const qint64 sigan = (blok - 6) / kayit;
    QVector<bool> gorulen(blokSayisi + 1, false);
    qint64 bulunan = 0;
    for (qint64 b = iki(bas, 0x0E); b != 0;) {
        if (b > blokSayisi || gorulen[b])
            bozuk(ad, QStringLiteral("veri bloklarının bağlantısı bozuk (%1. blok).").arg(b));
        gorulen[b] = true;
        QByteArray bb;
        if (f.seek(baslik + (b - 1) * blok))
            bb = f.read(6);
        if (bb.size() < 6)
            bozuk(ad, QStringLiteral("%1. veri bloğu okunamadı.").arg(b));
        const qint16 ek = qint16(iki(bb, 4));
        const qint64 adet = ek < 0 ? 0 : ek / kayit + 1;
        if (adet > sigan)
            bozuk(ad, QStringLiteral("%1. veri bloğu %2 kayıt diyor, bloğa %3 kayıt sığar.").arg(b).arg(adet).arg(sigan));
        bulunan += adet;
        b = iki(bb, 0);
    }
    if (bulunan != kayitSayisi)
        bozuk(ad, QStringLiteral("başlığına göre %1 kayıt olmalı, veri bloklarında %2 kayıt var.").arg(kayitSayisi).arg(bulunan));
}

} // namespace

int KaynakTablo::alanSirasi(const QString& ad) const { return int(alanlar().indexOf(ad.trimmed().toUpper())); }

std::unique_ptr<KaynakTablo> KaynakTabloAc(const QString& yol)
{
    const QString ad = QFileInfo(yol).fileName();
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw IslemReddi(QStringLiteral("Dosya açılamadı: %1").arg(ad));
    const QByteArray bas = f.read(128);
    const qint64 boy = f.size();
    f.close();
    const QByteArray yerel = QFile::encodeName(yol);
    if (dbfBasligi(bas)) {
        // The header's record count is believed only as far as the file holds
        // whole records: a damaged count would otherwise read past the end.
        const qint64 sayi = dort(bas, 4), baslik = iki(bas, 8), kayit = iki(bas, 10);
        if (kayit > 0) {
            const qint64 tutar = boy < baslik ? 0 : (boy - baslik) / kayit;
            if (sayi > tutar)
                bozuk(ad, QStringLiteral("başlığına göre %1 kayıt olmalı, dosyada %2 kayıt var.").arg(sayi).arg(tutar));
            SAHooks kancalar;
            SASetupDefaultHooks(&kancalar);
            kancalar.Error = dbfHataKancasi;
            dbfHatasi = false;
            DBFHandle h = DBFOpenLL(yerel.constData(), "rb", &kancalar);
            if (h) {
                struct Kapat {
                    DBFHandle h;
                    ~Kapat() { DBFClose(h); }
                } kapat{h};
                return std::make_unique<DbfTablo>(h, ad, sayi);
            }
        }
    }
    if (!paradoxBasligi(bas))
        throw IslemReddi(QStringLiteral("%1 bir dBase (.dbf) ya da Paradox (.db) dosyası değil.").arg(ad));
    if (!f.open(QIODevice::ReadOnly))
        throw IslemReddi(QStringLiteral("Dosya açılamadı: %1").arg(ad));
    paradoxBloklari(f, bas, ad);
    f.close();
    if (paradoxSifreli(bas))
        bozuk(ad, QStringLiteral("şifreli ya da şifre alanı bozuk; şifresi kaldırılmadan okunamaz."));

    static const bool basladi = (PX_boot(), true);
    Q_UNUSED(basladi);
    ParadoxHatasi hata;
    pxdoc_t* px = PX_new3(paradoxHataKancasi, nullptr, nullptr, nullptr, &hata);
    if (!px)
        throw IslemReddi(QStringLiteral("Dosya açılamadı: %1").arg(ad));
    struct Sil {
        pxdoc_t* px;
        bool acik = false;
        ~Sil()
        {
            if (acik)
                PX_close(px);
            PX_delete(px);
        }
    } sil{px};
    sil.acik = PX_open_file(px, yerel.constData()) == 0;
    if (sil.acik && !hata.var)
        return std::make_unique<ParadoxTablo>(px, hata, ad);
    throw IslemReddi(QStringLiteral("%1 bir dBase (.dbf) ya da Paradox (.db) dosyası değil.").arg(ad));
}

} // namespace tornaly::stock
