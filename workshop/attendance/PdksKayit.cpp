#include "workshop/attendance/PdksKayit.h"
#include "util/GunSiniri.h"
#include "context/SessionContext.h"
#include "guard/IslemReddi.h"
#include "db/MultiRowInsert.h"
#include "settings/Settings.h"
#include "util/TextFile.h"
#include "db/NullIfEmpty.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <utility>

namespace tornaly::workshop {

namespace {

// The unique key of a reading: badge, day, minute and code.
struct OkumaAnahtari {
    QString cihaz, ieno;
    qint64 gun, saatGunu;
    int saat;
    bool operator==(const OkumaAnahtari&) const = default;
};
size_t qHash(const OkumaAnahtari& k, size_t seed = 0)
{
    return qHashMulti(seed, k.cihaz, k.ieno, k.gun, k.saatGunu, k.saat);
}

} // namespace

QString PdksDosyaYolu(const Db& db)
{
    Query q(db, QStringLiteral("SELECT BBSDIZIN FROM FIRKIM"));
    q.exec();
    return q.next() ? q.str(pdks::U("BBSDIZIN")).trimmed() : QString();
}

QTime PdksMesaiBitisi(const Db& db)
{
    Query q(db, QStringLiteral("SELECT MESAIBIT FROM FIRKIM"));
    q.exec();
    if (!q.next() || q.isNull(pdks::U("MESAIBIT")))
        return {};
    return q.dateTime(pdks::U("MESAIBIT")).time();
}

PdksDosyaSonucu CihazDosyasiOku(const Db& db, const QString& yol, bool tumu, const QDateTime& simdi,
                                const std::function<void(int, int)>& ilerleme)
{
    // The device software writes the Windows Turkish code page; a UTF-8 file is read as such.
    const TextFileLines dosya = ReadTextFileLines(yol);
    const QString ad = QDir::toNativeSeparators(yol);
    switch (dosya.fault) {
    case TextFileLines::None: break;
    case TextFileLines::Unreadable:
        throw IslemReddi(pdks::U("Dosyaya Ulaşılamadı!, Parametrelerden PDKS Dosyası Yolunu Kontrol Ediniz!"));
    case TextFileLines::Empty: throw IslemReddi(pdks::U("%1 dosyası boş.").arg(ad));
    case TextFileLines::NotText:
    case TextFileLines::TooLarge: throw IslemReddi(pdks::U("%1 bir PDKS cihaz dosyası değil.").arg(ad));
    }
    // A reading line holds its number, badge, date, time and kind up to the
    // 39th character, and a work order's seven characters up to the 46th: a
    // last line cut short of either would be stored with a wrong time, kind
    // or work order. A file that ends inside its three header lines was cut
    // there: it would pass for a file without readings.
    if (dosya.lines.size() < 3)
        throw IslemReddi(pdks::U("%1 dosyası eksik: üç başlık satırından yalnız %2 tanesi var.").arg(ad).arg(dosya.lines.size()));
    const qsizetype sonUzunluk = dosya.lines.last().size();
    if (!dosya.endsWithLineEnd &&
        (dosya.lines.size() == 3 || sonUzunluk < 39 || (sonUzunluk > 39 && sonUzunluk < 46)))
        throw IslemReddi(pdks::U("%1 dosyası eksik: son satırı (%2. satır) yarım kalmış.").arg(ad).arg(dosya.lines.size()));
    // The header lines hold no reading: a reading at the end of one was run
    // together with it where a line end was lost, and would be skipped with it.
    // A later line that holds a control character is damage (or garbage after
    // the last reading), and the file is refused rather than read in part; one
    // whose record number does not read is skipped and listed.
    for (qsizetype i = 0; i < dosya.lines.size(); ++i) {
        const QString& l = dosya.lines.at(i);
        const int no = int(i) + 1;
        if (no <= 3 && !pdks::KontrolKarakteriVar(l) && !pdks::OkumaIleBitiyor(l))
            continue;
        if (no <= 3)
            throw IslemReddi(pdks::U("%1 dosyası bozuk: %2. satır bir başlık satırı olmalı, bir okuma ya da metin olmayan "
                                     "bir karakter içeriyor.").arg(ad).arg(no));
        if (l.trimmed().isEmpty())
            continue;
        if (pdks::KontrolKarakteriVar(l))
            throw IslemReddi(pdks::U("%1 dosyası bozuk: %2. satır bir okuma değil (metin olmayan bir karakter var).")
                                 .arg(ad)
                                 .arg(no));
    }
    PdksDosyaSonucu r;
    r.dosyaZamani = QFileInfo(yol).lastModified();
    const QStringList& lines = dosya.lines;

    Transaction tx(db);
    int esik = 0;
    if (!tumu) {
        Query m(db, QStringLiteral("SELECT MAX(SIRANO) AS SONNO FROM PEROKU"));
        m.exec();
        esik = m.next() ? int(m.integer(pdks::U("SONNO"))) : 0;
    }
    // Readings go out many to a statement. A line sees the stored readings as
    // the lines before it left them: the pending rows are written before a
    // look-up, before the other kind of write, and before a second reading of
    // the same key (one statement must not update a row twice).
    const QStringList kolonlar{pdks::U("IENO"), pdks::U("CIHAZ_ID"), pdks::U("TARIH"), pdks::U("SAAT"),
                               pdks::U("TIPKOD"), pdks::U("SIRANO")};
    MultiRowInsert yaz(db, pdks::U("PEROKU"), kolonlar,
                       pdks::U("ON CONFLICT (CIHAZ_ID, TARIH, SAAT, IENO) DO UPDATE SET "
                               "TIPKOD = excluded.TIPKOD, SIRANO = excluded.SIRANO"));
    // A line at or below the stored number is added only when its reading is
    // missing: stored readings keep what a later file wrote into them.
    MultiRowInsert ekle(db, pdks::U("PEROKU"), kolonlar, pdks::U("ON CONFLICT (CIHAZ_ID, TARIH, SAAT, IENO) DO NOTHING"));
    QSet<OkumaAnahtari> bekleyen; // keys of the rows not yet written
    MultiRowInsert* bekleyenYazim = nullptr;
    const auto bosalt = [&] {
        if (bekleyenYazim)
            bekleyenYazim->flush();
        bekleyenYazim = nullptr;
        bekleyen.clear();
    };
    // A line without a usable date is stored with the moment of its first import only.
    Query onceden(db, QStringLiteral("SELECT COUNT(*) FROM PEROKU WHERE SIRANO = :sirano AND CIHAZ_ID = :cid "
                                     "AND IENO = :ieno AND TIPKOD = :tipKodu"));
    int satirNo = 0;
    for (const QString& line : lines) {
        ++satirNo;
        r.okunanSatir = satirNo;
        if (ilerleme)
            ilerleme(satirNo, int(lines.size()));
        if (satirNo <= 3 || line.trimmed().isEmpty())
            continue;
        const pdks::CihazSatiri s = pdks::CihazSatiriOku(line, simdi);
        if (s.siraGecersiz)
            r.atlananSatirlar << pdks::U("%1. satır: %2").arg(satirNo).arg(line);
        if (s.SIRANO <= 0)
            continue;
        if (s.tarihGecersiz) {
            r.hataliSatirlar << pdks::U("%1. satır (tarih/saat okunamadı): %2").arg(satirNo).arg(line);
            bosalt();
            onceden.bind(pdks::U("sirano"), s.SIRANO)
                .bind(pdks::U("cid"), s.CIHAZ_ID)
                .bind(pdks::U("ieno"), s.IENO)
                .bind(pdks::U("tipKodu"), s.TIPKOD)
                .exec();
            const bool var = onceden.next() && onceden.value(0).toInt() > 0;
            onceden.finish();
            if (var)
                continue;
        }
        MultiRowInsert& hedef = s.SIRANO > esik ? yaz : ekle;
        const QDateTime gun = pdks::GunBasi(s.TARIH);
        OkumaAnahtari anahtar{s.CIHAZ_ID, s.IENO, s.TARIH.toJulianDay(), s.SAAT.date().toJulianDay(),
                              s.SAAT.time().msecsSinceStartOfDay()};
        if (bekleyenYazim != &hedef || bekleyen.contains(anahtar))
            bosalt();
        bekleyenYazim = &hedef;
        bekleyen.insert(std::move(anahtar));
        hedef.value(s.IENO).value(s.CIHAZ_ID).value(gun).value(s.SAAT).value(s.TIPKOD).value(s.SIRANO);
        hedef.endRow();
        if (hedef.pendingRows() == 0)
            bekleyen.clear();
        if (&hedef == &yaz)
            ++r.yazilan;
    }
    bosalt();
    r.yazilan += int(ekle.rowsAffected());
    r.yenidenNumarali += int(ekle.rowsAffected());
    tx.commit();
    return r;
}

// ---- Pairing ------------------------------------------------------------------

namespace {

struct PdksGrup {
    QDate gun;
    QString cihaz;
    QList<pdks::Okuma> okumalar;
};

QList<PdksGrup> pdksGruplar(const Db& db, const QDate& ilkGun, bool hepsi)
{
    QList<PdksGrup> out;
    Query q(db, hepsi ? QStringLiteral("SELECT TARIH, CIHAZ_ID, SIRANO, SAAT, TIPKOD, IENO FROM PEROKU "
                                       "ORDER BY TARIH, CIHAZ_ID, SAAT, SIRANO")
                      : QStringLiteral("SELECT TARIH, CIHAZ_ID, SIRANO, SAAT, TIPKOD, IENO FROM PEROKU "
                                       "WHERE TARIH >= :trh ORDER BY TARIH, CIHAZ_ID, SAAT, SIRANO"));
    if (!hepsi)
        q.bind(pdks::U("trh"), pdks::GunBasi(ilkGun));
    q.exec();
    // Read by position: the statements above fix the columns' order.
    while (q.next()) {
        const QDate gun = Query::toDate(q.value(0));
        const QString cihaz = q.value(1).toString();
        if (out.isEmpty() || out.last().gun != gun || out.last().cihaz != cihaz)
            out << PdksGrup{gun, cihaz, {}};
        out.last().okumalar << pdks::Okuma{q.value(2).toInt(), Query::toDateTime(q.value(3)), q.value(4).toString(),
                                           q.value(5).toString()};
    }
    return out;
}

QHash<QString, QString> pdksPersonelKodlari(const Db& db)
{
    QHash<QString, QString> out;
    Query q(db, QStringLiteral("SELECT CIHAZ_ID, ISCI_KOD FROM ISCIUSTA WHERE CIHAZ_ID IS NOT NULL "
                               "ORDER BY ISCI_KOD"));
    q.exec();
    while (q.next())
        if (!out.contains(q.str(pdks::U("CIHAZ_ID"))))
            out.insert(q.str(pdks::U("CIHAZ_ID")), q.str(pdks::U("ISCI_KOD")));
    return out;
}

const QString kPdksKilitsiz = QStringLiteral("(ARIZA_KODU IS NULL OR ARIZA_KODU = '') AND COALESCE(SATILAN_SURE, 0) <= 0");

// Writes the intervals of groups many rows to a statement: an interval found
// again by its key is changed, a new one added; none is ever deleted (an
// interval that no longer matches the readings stays until a user deletes it).
// Only the pairing's own columns are written: the labour assignment and a
// work type already set stay; the person code is refreshed only when asked
// ("Hesapla").
class PdksYazici {
public:
    PdksYazici(const Db& db, bool perKodYenile)
        : m_yeni(db, pdks::U("PEROKUM"), kolonlar(), cakisma(false, perKodYenile)),
          m_koru(db, pdks::U("PEROKUM"), kolonlar(), cakisma(true, perKodYenile))
    {
    }

    void ekle(const PdksGrup& g, const QString& perKod, const QList<pdks::Aralik>& araliklar)
    {
        const QDateTime gun = pdks::GunBasi(g.gun);
        for (const pdks::Aralik& a : araliklar) {
            MultiRowInsert& y = a.isTipKoru ? m_koru : m_yeni;
            y.value(gun).value(g.cihaz).value(perKod).value(a.SAATBAS).value(a.SAATBIT).value(a.SIRANO_BAS);
            y.value(a.SIRANO_SON).value(a.TIPKOD).value(a.IENO).value(NullIfEmpty(a.IS_TIP)).value(a.FIILISURE);
            y.value(a.ESLEME_NO);
            y.endRow();
        }
        m_yazilan += int(araliklar.size());
    }

    // Writes what was added since the last call; returns the intervals written.
    int yaz()
    {
        m_yeni.flush();
        m_koru.flush();
        return vazgec();
    }
    // Forgets what was added since the last write (its savepoint was undone).
    int vazgec()
    {
        m_yeni.clear();
        m_koru.clear();
        return std::exchange(m_yazilan, 0);
    }

private:
    static QStringList kolonlar()
    {
        return {pdks::U("TARIH"),      pdks::U("CIHAZ_ID"),   pdks::U("PER_KOD"), pdks::U("SAATBAS"),
                pdks::U("SAATBIT"),    pdks::U("SIRANO_BAS"), pdks::U("SIRANO_SON"), pdks::U("TIPKOD"),
                pdks::U("IENO"),       pdks::U("IS_TIP"),     pdks::U("FIILISURE"), pdks::U("ESLEME_NO")};
    }
    // A work type already set stays on the intervals that keep theirs.
    static QString cakisma(bool isTipKoru, bool perKodYenile)
    {
        return pdks::U("ON CONFLICT (CIHAZ_ID, TARIH, TIPKOD, ESLEME_NO) DO UPDATE SET SAATBAS = excluded.SAATBAS, ")
               + (perKodYenile ? pdks::U("PER_KOD = excluded.PER_KOD, ") : QString())
               + pdks::U("SAATBIT = excluded.SAATBIT, SIRANO_BAS = excluded.SIRANO_BAS, "
                         "SIRANO_SON = excluded.SIRANO_SON, IENO = excluded.IENO, FIILISURE = excluded.FIILISURE, "
                         "IS_TIP = ")
               + (isTipKoru ? pdks::U("CASE WHEN PEROKUM.IS_TIP IS NOT NULL AND PEROKUM.IS_TIP <> '' THEN PEROKUM.IS_TIP "
                                      "ELSE excluded.IS_TIP END")
                            : pdks::U("excluded.IS_TIP"));
    }

    MultiRowInsert m_yeni;
    MultiRowInsert m_koru;
    int m_yazilan = 0;
};

// Groups paired by one statement's worth of intervals at a time.
constexpr int kPdksGrupBirYazimda = 32;

} // namespace

int PdksEsle(const Db& db, const PdksEslemeAyari& ayar, const std::function<void(int, int, int)>& ilerleme,
             const std::function<void(const QDate&, const QString&)>& adim)
{
    const QHash<QString, QString> kisiler = pdksPersonelKodlari(db);
    int yazilan = 0;
    // One transaction for the run. The groups are written a batch at a time,
    // each batch in a savepoint; a batch that fails is undone and written
    // again one group to a savepoint, so that the failing day and badge is
    // undone alone and ends the run, and the groups before it are kept. A
    // step hook sees each group alone.
    Transaction calisma(db);
    try {
        const QList<PdksGrup> gruplar = pdksGruplar(db, ayar.ilkGun, false);
        PdksYazici y(db, false);
        const auto yaz = [&](qsizetype ilk, qsizetype son) {
            try {
                Transaction parca(db);
                for (qsizetype i = ilk; i < son; ++i) {
                    const PdksGrup& g = gruplar[i];
                    if (adim)
                        adim(g.gun, g.cihaz);
                    const bool varlik = pdks::VarlikAraligiYapilir(g.gun, ayar.mesaiBitis, ayar.dosyaZamani);
                    y.ekle(g, kisiler.value(g.cihaz), pdks::BasBitZamanHesapla(g.okumalar, varlik));
                }
                const int n = y.yaz();
                parca.commit();
                return n;
            } catch (...) {
                y.vazgec();
                throw;
            }
        };
        const qsizetype adimda = adim ? 1 : kPdksGrupBirYazimda;
        for (qsizetype i = 0; i < gruplar.size(); i += adimda) {
            const qsizetype son = std::min(gruplar.size(), i + adimda);
            try {
                yazilan += yaz(i, son);
            } catch (...) {
                if (son - i == 1)
                    throw;
                for (qsizetype j = i; j < son; ++j)
                    yazilan += yaz(j, j + 1);
            }
            if (ilerleme)
                ilerleme(yazilan, int(son), int(gruplar.size()));
        }
    } catch (...) {
        try {
            calisma.commit();
        } catch (...) {
            // The connection broke too: the error that ended the run is the one to show.
        }
        throw;
    }
    calisma.commit();
    return yazilan;
}

QStringList PdksHesapla(const Db& db)
{
    QDate ilk;
    {
        Query q(db, QStringLiteral("SELECT MAX(TARIH) AS SON FROM PEROKUM"));
        q.exec();
        if (q.next() && !q.isNull(pdks::U("SON")))
            ilk = q.date(pdks::U("SON")).addDays(-3);
    }
    const QHash<QString, QString> kisiler = pdksPersonelKodlari(db);
    QStringList hatalar;
    for (const PdksGrup& g : pdksGruplar(db, ilk, !ilk.isValid())) {
        try {
            Transaction tx(db);
            PdksYazici y(db, true);
            y.ekle(g, kisiler.value(g.cihaz), pdks::ElleGirilenleriEsle(g.okumalar));
            y.yaz();
            tx.commit();
        } catch (const std::exception& e) {
            hatalar << pdks::U("%1 %2: %3").arg(g.gun.toString(QStringLiteral("dd.MM.yyyy")), g.cihaz.trimmed(),
                                         QString::fromUtf8(e.what()));
        }
    }
    return hatalar;
}

// ---- Hand entry of readings -------------------------------------------------------

bool PdksGirisModu(const Db& db)
{
    if (db.backend() == Backend::PostgreSQL) {
        Query q(db, QStringLiteral("SELECT is_identity FROM information_schema.columns WHERE "
                                   "lower(table_name) = 'peroku' AND lower(column_name) = 'sirano' "
                                   "AND table_schema = current_schema()"));
        q.exec();
        return q.next() && q.value(0).toString().compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0;
    }
    return ReadSetting(pdks::U("Kalvesa.ini"), pdks::U("PDKS"), pdks::U("ElleGiris")).trimmed().toUpper() == QLatin1String("E");
}

PdksOkumaGirisi PdksOkumaOku(const Db& db, int sirano)
{
    PdksOkumaGirisi g;
    Query q(db, QStringLiteral("SELECT * FROM PEROKU WHERE SIRANO = :SIRANO"));
    q.bind(pdks::U("SIRANO"), sirano).exec();
    if (q.next()) {
        g.SIRANO = sirano;
        g.CIHAZ_ID = q.str(pdks::U("CIHAZ_ID"));
        g.TARIH = q.date(pdks::U("TARIH"));
        const QTime t = q.dateTime(pdks::U("SAAT")).time();
        g.SAAT = QTime(t.hour(), t.minute());
        g.TIPKOD = q.str(pdks::U("TIPKOD"));
        g.IENO = q.str(pdks::U("IENO"));
    }
    return g;
}

int PdksOkumaKaydet(const Db& db, const SessionContext& ctx, const PdksOkumaGirisi& g)
{
    const auto red = [](const char* t) { return IslemReddi(QString::fromUtf8(t), MsgIcon::None); };
    if (g.CIHAZ_ID.trimmed().isEmpty())
        throw red("Lütfen personel seçiniz!");
    if (!g.TARIH.isValid() || g.TARIH < QDate(1902, 9, 26) || !g.SAAT.isValid())
        throw red("Lütfen tarih/saat giriniz!");
    const bool kodlu = g.TIPKOD == QLatin1String("I") || g.TIPKOD == QLatin1String("M");
    if (g.TIPKOD.isEmpty() || (kodlu && g.IENO.trimmed().isEmpty()))
        throw red("Lütfen İş tipi/İşemri/Mazeret kodunu giriniz!");
    if (g.TIPKOD == QLatin1String("I")) {
        Query q(db, QStringLiteral("SELECT IS_EMRI_NO FROM ISEMRI WHERE IS_EMRI_NO = :IS_EMRI_NO AND FYILI = :YIL"));
        q.bind(pdks::U("IS_EMRI_NO"), g.IENO.trimmed()).bind(pdks::U("YIL"), ctx.CalismaYiliNo).exec();
        if (!q.next())
            throw red("İş emri no sistemde mevcut değil!");
    }
    const QString ieno = kodlu ? g.IENO.trimmed() : g.TIPKOD;
    const QVariantMap b{{pdks::U("CIHAZ_ID"), g.CIHAZ_ID},     {pdks::U("TARIH"), pdks::GunBasi(g.TARIH)},
                        {pdks::U("SAAT"), QDateTime(g.TARIH, QTime(g.SAAT.hour(), g.SAAT.minute()))},
                        {pdks::U("TIPKOD"), g.TIPKOD},         {pdks::U("IENO"), ieno}};
    Transaction tx(db);
    int sirano = g.SIRANO;
    if (sirano > 0) {
        QVariantMap u = b;
        u.insert(pdks::U("SIRANO"), sirano);
        db.exec(QStringLiteral("UPDATE PEROKU SET CIHAZ_ID = :CIHAZ_ID, TARIH = :TARIH, SAAT = :SAAT, "
                               "TIPKOD = :TIPKOD, IENO = :IENO WHERE SIRANO = :SIRANO"),
                u);
    } else if (db.backend() == Backend::PostgreSQL) {
        Query q(db, QStringLiteral("INSERT INTO PEROKU (CIHAZ_ID, TARIH, SAAT, TIPKOD, IENO, PORTNO) "
                                   "VALUES (:CIHAZ_ID, :TARIH, :SAAT, :TIPKOD, :IENO, 99) RETURNING SIRANO"));
        q.bindAll(b).exec();
        q.next();
        sirano = int(q.integer(pdks::U("SIRANO")));
    } else {
        // SQLite numbers the reading itself; its write transaction keeps other workstations out.
        Query m(db, QStringLiteral("SELECT COALESCE(MAX(SIRANO), 0) + 1 FROM PEROKU"));
        m.exec();
        m.next();
        sirano = m.value(0).toInt();
        m.finish();
        QVariantMap i = b;
        i.insert(pdks::U("SIRANO"), sirano);
        db.exec(QStringLiteral("INSERT INTO PEROKU (SIRANO, CIHAZ_ID, TARIH, SAAT, TIPKOD, IENO, PORTNO) "
                               "VALUES (:SIRANO, :CIHAZ_ID, :TARIH, :SAAT, :TIPKOD, :IENO, 99)"),
                i);
    }
    tx.commit();
    return sirano;
}

// ---- Intervals by hand --------------------------------------------------------------

QString KilitsizAralikKosulu() { return kPdksKilitsiz; }

bool AralikKilitli(const Db& db, int sirano)
{
    Query q(db, QStringLiteral("SELECT COUNT(*) FROM PEROKUM WHERE SIRANO = :S AND NOT (") + kPdksKilitsiz
                    + QLatin1Char(')'));
    q.bind(pdks::U("S"), sirano).exec();
    return q.next() && q.value(0).toInt() > 0;
}

PdksAralikGirisi PdksAralikOku(const Db& db, int sirano)
{
    PdksAralikGirisi g;
    Query q(db, QStringLiteral("SELECT * FROM PEROKUM WHERE SIRANO = :SIRANO"));
    q.bind(pdks::U("SIRANO"), sirano).exec();
    if (!q.next())
        return g;
    g.SIRANO = sirano;
    g.PER_KOD = q.str(pdks::U("PER_KOD"));
    g.TARIH = q.date(pdks::U("TARIH"));
    g.SAATBAS = q.dateTime(pdks::U("SAATBAS")).time();
    g.SAATBIT = q.dateTime(pdks::U("SAATBIT")).time();
    g.IS_TIP = q.str(pdks::U("IS_TIP"));
    g.IENO = q.str(pdks::U("IENO"));
    return g;
}

int PdksAralikKaydet(const Db& db, const PdksAralikGirisi& g)
{
    const auto red = [](const char* t) { return IslemReddi(QString::fromUtf8(t), MsgIcon::Warning); };
    if (g.PER_KOD.trimmed().isEmpty())
        throw red("Lütfen Personel Seçiniz!..");
    if (g.IS_TIP.trimmed().isEmpty())
        throw red("Lütfen İş Tipini Seçiniz!..");
    if (!g.TARIH.isValid())
        throw red("Lütfen İşlem Tarihini Giriniz!..");
    if (!g.SAATBAS.isValid())
        throw red("Lütfen Başlama Saatini Giriniz!..");
    if (!g.SAATBIT.isValid())
        throw red("Lütfen Bitiş Saatini Giriniz!..");
    const bool isEmirli = pdks::IsEmriGerekir(g.IS_TIP);
    if (isEmirli) {
        Query q(db, QStringLiteral("SELECT COUNT(IS_EMRI_NO) SAY FROM ISEMRI WHERE IS_EMRI_NO = :NO AND FYILI = :Y"));
        q.bind(pdks::U("NO"), g.IENO.trimmed()).bind(pdks::U("Y"), g.TARIH.year()).exec();
        if (!q.next() || q.value(0).toInt() == 0)
            throw red("Kayıtlı İş Emri Bulunamadı!..");
    }
    // Hand intervals carry their day, and an end before the start lies on the next day.
    const QDateTime bas(g.TARIH, g.SAATBAS);
    const QDateTime bit = pdks::ElleBitis(bas, g.SAATBIT);
    QVariantMap b{{pdks::U("PER_KOD"), g.PER_KOD},
                  {pdks::U("TARIH"), pdks::GunBasi(g.TARIH)},
                  {pdks::U("SAATBAS"), bas},
                  {pdks::U("SAATBIT"), bit},
                  {pdks::U("IS_TIP"), g.IS_TIP},
                  {pdks::U("TIPKOD"), g.IS_TIP == QLatin1String("WW2") ? pdks::U("I") : pdks::U("M")},
                  {pdks::U("FIILISURE"), pdks::ElleFiiliSure(bas, bit)},
                  {pdks::U("IENO"), isEmirli ? QVariant(g.IENO.trimmed()) : QVariant(QString())}};
    Transaction tx(db);
    QString cihaz;
    bool kisiVar = false;
    {
        Query q(db, QStringLiteral("SELECT CIHAZ_ID FROM ISCIUSTA WHERE ISCI_KOD = :K"));
        q.bind(pdks::U("K"), g.PER_KOD).exec();
        if (q.next()) {
            kisiVar = true;
            cihaz = q.str(pdks::U("CIHAZ_ID"));
        }
    }
    int sirano = g.SIRANO;
    if (sirano > 0) {
        b.insert(pdks::U("SIRANO"), sirano);
        QString set = QStringLiteral("PER_KOD = :PER_KOD, TARIH = :TARIH, SAATBAS = :SAATBAS, SAATBIT = :SAATBIT, "
                                     "IS_TIP = :IS_TIP, TIPKOD = :TIPKOD, FIILISURE = :FIILISURE, IENO = :IENO");
        if (kisiVar) {
            set += QStringLiteral(", CIHAZ_ID = :CIHAZ_ID");
            b.insert(pdks::U("CIHAZ_ID"), cihaz);
        }
        // The dispositions may have assigned the interval since it was opened.
        if (db.exec(QStringLiteral("UPDATE PEROKUM SET ") + set + QStringLiteral(" WHERE SIRANO = :SIRANO AND ")
                        + kPdksKilitsiz,
                    b)
            != 1)
            throw red("Arıza Kodu atanmış işlem üzerinde değişiklik yapılamaz!..");
    } else {
        b.insert(pdks::U("CIHAZ_ID"), cihaz);
        Query q(db, db.backend() == Backend::PostgreSQL
                        ? QStringLiteral("INSERT INTO PEROKUM (PER_KOD, CIHAZ_ID, TARIH, SAATBAS, SAATBIT, IS_TIP, "
                                         "TIPKOD, FIILISURE, IENO) VALUES (:PER_KOD, :CIHAZ_ID, :TARIH, :SAATBAS, "
                                         ":SAATBIT, :IS_TIP, :TIPKOD, :FIILISURE, :IENO) RETURNING SIRANO")
                        : QStringLiteral("INSERT INTO PEROKUM (PER_KOD, CIHAZ_ID, TARIH, SAATBAS, SAATBIT, IS_TIP, "
                                         "TIPKOD, FIILISURE, IENO) VALUES (:PER_KOD, :CIHAZ_ID, :TARIH, :SAATBAS, "
                                         ":SAATBIT, :IS_TIP, :TIPKOD, :FIILISURE, :IENO)"));
        q.bindAll(b).exec();
        if (db.backend() == Backend::PostgreSQL) {
            q.next();
            sirano = int(q.integer(pdks::U("SIRANO")));
        } else {
            q.finish();
            Query id(db, QStringLiteral("SELECT last_insert_rowid()"));
            id.exec();
            id.next();
            sirano = id.value(0).toInt();
        }
    }
    tx.commit();
    return sirano;
}

void PdksAralikSil(const Db& db, int sirano)
{
    if (db.exec(QStringLiteral("DELETE FROM PEROKUM WHERE SIRANO = :S AND ") + kPdksKilitsiz, {{pdks::U("S"), sirano}}) != 1)
        throw IslemReddi(pdks::U("Arıza Kodu atanmış işlem silinemez!.."), MsgIcon::Warning);
}

QString PdksAralikSorgusu(const PdksAralikFiltresi& f, QVariantMap& binds)
{
    QStringList kosul;
    if (!f.isTip.isEmpty()) {
        if (f.isTip == QLatin1String("WW2")) {
            kosul << QStringLiteral("(IS_TIP = 'WW2')");
        } else if (f.isTip == QLatin1String("I")) {
            kosul << QStringLiteral("(IS_TIP IN ('I', 'M', 'GA'))");
        } else {
            kosul << QStringLiteral("(IS_TIP = :IT1 OR IS_TIP = :IT2)");
            binds.insert(pdks::U("IT1"), f.isTip);
            binds.insert(pdks::U("IT2"), QStringLiteral("%1").arg(f.isTip.mid(1).toInt(), 3, 10, QLatin1Char('0')));
        }
    }
    // Days are half-open, so the last day counts whole.
    if (f.bas.isValid()) {
        kosul << QStringLiteral("(PEROKUM.TARIH >= :TB)");
        binds.insert(pdks::U("TB"), pdks::GunBasi(f.bas));
    }
    if (f.bit.isValid()) {
        kosul << QStringLiteral("(PEROKUM.TARIH < :TS)");
        binds.insert(pdks::U("TS"), GunSonuSiniri(f.bit));
    }
    if (!f.perKod.isEmpty()) {
        kosul << QStringLiteral("(PER_KOD = :PK)");
        binds.insert(pdks::U("PK"), f.perKod);
    }
    QString sql = QStringLiteral("SELECT PEROKUM.*, ISCI_ADI FROM PEROKUM LEFT OUTER JOIN ISCIUSTA ON "
                                 "(PER_KOD = ISCI_KOD AND PEROKUM.CIHAZ_ID = ISCIUSTA.CIHAZ_ID)");
    if (!kosul.isEmpty())
        sql += QStringLiteral(" WHERE ") + kosul.join(QStringLiteral(" AND "));
    sql += f.perKodSirali ? QStringLiteral(" ORDER BY PER_KOD, PEROKUM.TARIH DESC, PEROKUM.SAATBAS DESC, PEROKUM.SIRANO DESC")
                          : QStringLiteral(" ORDER BY PEROKUM.TARIH DESC, PER_KOD, PEROKUM.SAATBAS DESC, PEROKUM.SIRANO DESC");
    return sql;
}

} // namespace tornaly::workshop
