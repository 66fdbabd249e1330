/*
 * Writes a document's stock ledger rows (DEPOHRK) and keeps the per-part, per-warehouse quantities
 * in STOKMIK in step with them. A fixed table of kind letters gives each kind a direction. The row
 * builders use that direction to choose the in or out quantity, and DepoHrkKuralHatasi checks rows
 * against the table and the owning document. DepoHrkYazici::yaz checks every row first. degistir
 * then deletes the document's old rows, reading their quantities back from the delete,
 * bulk-inserts the new set and applies the net change per part and warehouse to STOKMIK in sorted
 * order. The writer prepares its delete statements on first use and either joins the caller's open
 * transaction or opens one of its own.
 */
#include "stock/ledger/DepoHrk.h"

#include "db/BatchInsert.h"
#include "db/NullIfEmpty.h"

#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace tornaly::stock {

const QList<DepoHrkTuru>& DepoHrkTurleri()
{
    using Y = HareketYonu;
    // Built once on the first call and kept for the program's life, so the references and pointers
    // handed out stay valid; each letter appears once.
    static const QList<DepoHrkTuru> turler = {
        {u'A', Y::Giris, QStringLiteral("Alış")},
        {u'S', Y::Cikis, QStringLiteral("Satış")},
        {u'C', Y::Cikis, QStringLiteral("İş Emri Faturası")},
        {u'I', Y::Cikis, QStringLiteral("İş Emrine Çıkış")},
        {u'G', Y::Giris, QStringLiteral("Servis Deposuna Giriş")},
        {u'M', Y::GirisCikis, QStringLiteral("Kasa Fişi")},
        {u'D', Y::Giris, QStringLiteral("Dönem Başı Deviri")},
        {u'O', Y::Transfer, QStringLiteral("Depo Transferi")},
        {u'F', Y::Cikis, QStringLiteral("Fire")},
        {u'R', Y::Cikis, QStringLiteral("Sarf")},
        {u'U', Y::Cikis, QStringLiteral("Üretime Gidiş")},
        {u'L', Y::Giris, QStringLiteral("Üretimden Geliş")},
        {u'T', Y::Giris, QStringLiteral("Sayım Fazlası")},
        {u'Z', Y::Cikis, QStringLiteral("Sayım Eksiği")},
    };
    return turler;
}

const DepoHrkTuru* DepoHrkTuruBul(QChar harf)
{
    // Linear scan over the 14 kinds; the address returned points into the static table.
    for (const DepoHrkTuru& t : DepoHrkTurleri())
        if (t.harf == harf)
            return &t;
    return nullptr;
}

QString StokFisiCariKod() { return QStringLiteral("-STOK FİŞİ-"); }
QString KasaFisiCariKod() { return QStringLiteral("-KASA FISI-"); }

DepoHrkBelge DepoHrkBelge::Belge(double satisNo, QChar tip)
{
    // ISEMRINO stays empty, so isemri() is false and rows are matched by SATISNO and TIP.
    DepoHrkBelge b;
    b.SATISNO = satisNo;
    b.TIP = tip;
    return b;
}

DepoHrkBelge DepoHrkBelge::Isemri(const QString& isemriNo)
{
    DepoHrkBelge b;
    // Trimmed, so a blank number leaves isemri() false; with TIP null, degistir then refuses the
    // document.
    b.ISEMRINO = isemriNo.trimmed();
    return b;
}

bool DepoHrkBelge::tipUygun(const QString& tip) const
{
    if (tip.size() != 1)
        return false;
    if (isemri())
        return tip == QLatin1String("I") || tip == QLatin1String("G");
    return tip.at(0) == TIP;
}

DepoHrkSatiri DepoHrkHareket(QChar tip, int sira, const QString& cariKod, double stokNo, const QString& depo,
                             const QDateTime& tarih, double miktar, const QVariant& fiyat, const QVariant& fiyatUsd)
{
    DepoHrkSatiri s;
    s.TIP = QString(tip);
    s.SIRANO = sira;
    s.CARIKOD = cariKod;
    s.STOK_NO = stokNo;
    s.DEPO_KODU = depo;
    s.TARIH = tarih;
    const DepoHrkTuru* t = DepoHrkTuruBul(tip);
    // Only an in-kind fills GIRMIK; an unknown letter and the kinds M and O land in CIKMIK. For
    // example 'A' with 5 gives GIRMIK 5, while 'S' with 5 gives CIKMIK 5.
    if (t && t->yon == HareketYonu::Giris)
        s.GIRMIK = miktar;
    else
        s.CIKMIK = miktar;
    s.FIYAT = fiyat;
    s.FYT_USD = fiyatUsd;
    return s;
}

DepoHrkSatiri DepoHrkKasa(int sira, bool borc, double stokNo, const QString& depo, const QDateTime& tarih,
                          double miktar, const QVariant& fiyat)
{
    DepoHrkSatiri s;
    s.TIP = QStringLiteral("M");
    s.SIRANO = sira;
    s.CARIKOD = KasaFisiCariKod();
    s.STOK_NO = stokNo;
    s.DEPO_KODU = depo;
    s.TARIH = tarih;
    (borc ? s.GIRMIK : s.CIKMIK) = miktar;
    s.FIYAT = fiyat;
    return s;
}

QList<DepoHrkSatiri> DepoHrkTransfer(int sira, double stokNo, const QString& cikisDepo, const QString& girisDepo,
                                     const QDateTime& tarih, double miktar, const QVariant& fiyat,
                                     const QVariant& fiyatUsd)
{
    DepoHrkSatiri cikis;
    cikis.TIP = QStringLiteral("O");
    cikis.SIRANO = sira;
    cikis.CARIKOD = StokFisiCariKod();
    cikis.STOK_NO = stokNo;
    cikis.DEPO_KODU = cikisDepo;
    cikis.TARIH = tarih;
    cikis.CIKMIK = miktar;
    cikis.FIYAT = fiyat;
    cikis.FYT_USD = fiyatUsd;
    DepoHrkSatiri giris = cikis;
    giris.SIRANO = sira + TransferGirisSiraFarki;
    giris.DEPO_KODU = girisDepo;
    giris.CIKMIK = 0;
    giris.GIRMIK = miktar;
    return {cikis, giris};
}

QVariant StokFisiBirimFiyat(double netTutar, double miktar)
{
    // A quantity of 0 gives a typed null double instead of dividing; 250 over 10 gives 25.
    if (miktar == 0)
        return QVariant(QMetaType(QMetaType::Double));
    return netTutar / miktar;
}

QString DepoHrkKuralHatasi(const DepoHrkBelge& belge, const DepoHrkSatiri& s)
{
    // An empty or multi-letter TIP counts as an unknown kind.
    const DepoHrkTuru* tur = s.TIP.size() == 1 ? DepoHrkTuruBul(s.TIP.at(0)) : nullptr;
    if (!tur)
        return QStringLiteral("Depo hareketinin türü tanınmıyor: \"%1\".").arg(s.TIP);
    if (!belge.tipUygun(s.TIP))
        return QStringLiteral("\"%1\" türündeki depo hareketi bu belgeye ait değil.").arg(s.TIP);
    // Written as a negation, so a NaN part number is refused too.
    if (!(s.STOK_NO > 0))
        return QStringLiteral("Depo hareketinin stok numarası yok (sıra %1).").arg(s.SIRANO);
    if (s.DEPO_KODU.trimmed().isEmpty())
        return QStringLiteral("Depo hareketinin deposu yok (sıra %1).").arg(s.SIRANO);
    if (!s.TARIH.isValid())
        return QStringLiteral("Depo hareketinin tarihi yok (sıra %1).").arg(s.SIRANO);
    // Checks run in order and the first failure is returned; an empty string means the row is
    // accepted. The M and O kinds may use either column, but not both.
    if (s.GIRMIK != 0 && s.CIKMIK != 0)
        return QStringLiteral("Bir depo hareketi hem giriş hem çıkış olamaz (sıra %1).").arg(s.SIRANO);
    if (tur->yon == HareketYonu::Giris && s.CIKMIK != 0)
        return QStringLiteral("\"%1\" türü yalnız giriş hareketidir (sıra %2).").arg(s.TIP).arg(s.SIRANO);
    if (tur->yon == HareketYonu::Cikis && s.GIRMIK != 0)
        return QStringLiteral("\"%1\" türü yalnız çıkış hareketidir (sıra %2).").arg(s.TIP).arg(s.SIRANO);
    return {};
}

namespace {

using StokDepo = std::pair<double, QString>;
using Farklar = std::map<StokDepo, double>;

} // namespace

// Statements prepared once per writer and reused for every row and document.
struct DepoHrkYazici::Hazir {
    explicit Hazir(const Db& db)
        : silBelge(db), silBelgeDepo(db), silIsemri(db)
    {
        silBelge.prepare(QStringLiteral(
            "DELETE FROM DEPOHRK WHERE SATISNO = :SATISNO AND TIP = :TIP "
            "RETURNING STOK_NO, DEPO_KODU, GIRMIK, CIKMIK"));
        silBelgeDepo.prepare(QStringLiteral(
            "DELETE FROM DEPOHRK WHERE SATISNO = :SATISNO AND TIP = :TIP AND DEPO_KODU = :DEPO_KODU "
            "RETURNING STOK_NO, DEPO_KODU, GIRMIK, CIKMIK"));
        silIsemri.prepare(QStringLiteral(
            "DELETE FROM DEPOHRK WHERE ISEMRINO = :ISEMRINO AND TIP IN ('I', 'G') "
            "RETURNING STOK_NO, DEPO_KODU, GIRMIK, CIKMIK"));
    }
    // Each statement returns the deleted rows' part, warehouse and quantities, which degistir
    // turns into STOKMIK changes.
    Query silBelge, silBelgeDepo, silIsemri;
};

// m_hazir stays null until the first degistir, so building a writer prepares nothing.
DepoHrkYazici::DepoHrkYazici(const Db& db) : m_db(db) {}
DepoHrkYazici::~DepoHrkYazici() { delete m_hazir; }

void DepoHrkYazici::yaz(const DepoHrkBelge& belge, const QList<DepoHrkSatiri>& satirlar)
{
    // Every row is checked before degistir runs, so one bad row throws before anything is deleted
    // or inserted.
    for (const DepoHrkSatiri& s : satirlar) {
        const QString hata = DepoHrkKuralHatasi(belge, s);
        if (!hata.isEmpty())
            throw DbError(DbError::Kind::Other, hata);
    }
    degistir(belge, satirlar);
}

void DepoHrkYazici::sil(const DepoHrkBelge& belge)
{
    // An empty set deletes the document's rows and takes their net quantities off STOKMIK.
    degistir(belge, {});
}

namespace {

// The quantity rows' statement for `rows` rows, kept per thread: the same
// text each time, so the connection finds it prepared without building it.
const QString& stokMikMetni(const QString& simdi, int rows)
{
    // The cache is keyed by the now-expression text and the row count; std::map nodes never move,
    // so the returned reference stays valid for later calls.
    thread_local std::map<std::pair<QString, int>, QString> metinler;
    QString& metin = metinler[{simdi, rows}];
    if (metin.isEmpty()) {
        QStringList satirlar;
        for (int i = 0; i < rows; ++i)
            satirlar << QStringLiteral("(:S%1, :D%1, :M%1, %2)").arg(QString::number(i), simdi);
        metin = QStringLiteral("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, UPDATE_TRH) VALUES %1 "
                               "ON CONFLICT (STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + "
                               "excluded.MIKTAR, UPDATE_TRH = excluded.UPDATE_TRH")
                    .arg(satirlar.join(QStringLiteral(", ")));
    }
    return metin;
}

} // namespace

void DepoHrkYazici::degistir(const DepoHrkBelge& belge, const QList<DepoHrkSatiri>& satirlar)
{
    // A work-order document needs no TIP; any other document must carry one.
    if (!belge.isemri() && belge.TIP.isNull())
        throw DbError(DbError::Kind::Other, QStringLiteral("Depo hareketlerinin belgesi belirsiz."));
    if (!m_hazir)
        m_hazir = new Hazir(m_db);
    Hazir& h = *m_hazir;
    // Inside the caller's transaction the rows go in without a savepoint of
    // their own: a failure here fails the caller's whole transaction, and on
    // SQLite a savepoint journals every page the rows touch to a temporary
    // file. Alone, the writer opens its own transaction.
    std::optional<Transaction> tx;
    if (!m_db.inTransaction())
        tx.emplace(m_db);

    // The quantities the old set carried come back from the delete itself, so
    // only rows this transaction really removed are taken off STOKMIK.
    Farklar fark;
    if (!belge.yeni) {
        // DEPO_KODU narrows the delete only for SATISNO/TIP documents; for a work order it is
        // ignored.
        const bool depoyla = !belge.isemri() && !belge.DEPO_KODU.isEmpty();
        Query& sil = belge.isemri() ? h.silIsemri : depoyla ? h.silBelgeDepo : h.silBelge;
        if (belge.isemri()) {
            sil.bind(QStringLiteral("ISEMRINO"), belge.ISEMRINO);
        } else {
            sil.bind(QStringLiteral("SATISNO"), belge.SATISNO);
            sil.bind(QStringLiteral("TIP"), QString(belge.TIP));
            if (depoyla)
                sil.bind(QStringLiteral("DEPO_KODU"), belge.DEPO_KODU);
        }
        sil.exec();
        while (sil.next()) {
            const StokDepo k{sil.value(0).toDouble(), sil.value(1).toString()};
            // A deleted row with GIRMIK 10 adds −10 to its key; a new row with GIRMIK 4 in the
            // same place then adds +4, for a net −6.
            fark[k] -= sil.value(2).toDouble() - sil.value(3).toDouble();
        }
    }

    // The rows go through the batch path: one kept statement per row on
    // SQLite, one COPY on PostgreSQL.
    const QVariant satisNo = belge.isemri() ? QVariant(QMetaType(QMetaType::Double)) : QVariant(belge.SATISNO);
    const QVariant bosSayi(QMetaType(QMetaType::Double));
    BatchInsert ekle(m_db, QStringLiteral("DEPOHRK"),
                     {QStringLiteral("SATISNO"), QStringLiteral("ISEMRINO"), QStringLiteral("TIP"),
                      QStringLiteral("SIRANO"), QStringLiteral("CARIKOD"), QStringLiteral("STOK_NO"),
                      QStringLiteral("DEPO_KODU"), QStringLiteral("TARIH"), QStringLiteral("AY"), QStringLiteral("YIL"),
                      QStringLiteral("GIRMIK"), QStringLiteral("CIKMIK"), QStringLiteral("FIYAT"),
                      QStringLiteral("FYT_USD"), QStringLiteral("SERINO")});
    for (const DepoHrkSatiri& s : satirlar) {
        // The value order must match the column list given to BatchInsert: fifteen values per row,
        // AY and YIL taken from TARIH.
        ekle.value(satisNo).value(NullIfEmpty(belge.isemri() ? belge.ISEMRINO : s.ISEMRINO)).value(s.TIP).value(s.SIRANO);
        ekle.value(NullIfEmpty(s.CARIKOD)).value(s.STOK_NO).value(s.DEPO_KODU).value(s.TARIH);
        ekle.value(s.TARIH.date().month()).value(s.TARIH.date().year()).value(s.GIRMIK).value(s.CIKMIK);
        // A missing price is written as a typed null double.
        ekle.value(s.FIYAT.isValid() ? s.FIYAT : bosSayi).value(s.FYT_USD.isValid() ? s.FYT_USD : bosSayi);
        ekle.value(NullIfEmpty(s.SERINO));
        ekle.endRow();
        fark[{s.STOK_NO, s.DEPO_KODU}] += s.GIRMIK - s.CIKMIK;
    }
    ekle.flush();

    // Quantity rows are changed in one fixed order (part, warehouse), so
    // documents posting at the same moment wait for each other and never
    // deadlock; a part that moves in a warehouse for the first time gets its
    // row. One statement takes a block of rows, in that order.
    std::vector<std::pair<StokDepo, double>> degisen;
    // std::map iterates in (STOK_NO, DEPO_KODU) order. Zero nets are dropped, so re-posting
    // identical rows touches no STOKMIK row.
    for (const auto& [k, miktar] : fark)
        if (miktar != 0)
            degisen.emplace_back(k, miktar);
    // For example, 130 changed keys go out as blocks of 64, 64 and 2.
    constexpr size_t blok = 64;
    for (size_t ilk = 0; ilk < degisen.size(); ilk += blok) {
        const size_t son = std::min(degisen.size(), ilk + blok);
        Query mik(m_db, stokMikMetni(m_db.dialect().nowExpr(), int(son - ilk)));
        // Bound by position: part, warehouse and quantity of each row in turn.
        for (size_t i = ilk; i < son; ++i) {
            // Block row k uses positions 3k, 3k+1 and 3k+2, matching the :S, :D, :M order of
            // stokMikMetni.
            const int n = int(i - ilk) * 3;
            mik.bindAt(n, degisen[i].first.first);
            mik.bindAt(n + 1, degisen[i].first.second);
            mik.bindAt(n + 2, degisen[i].second);
        }
        mik.execLater();
    }
    // Only a transaction the writer opened itself is committed here; the caller's transaction is
    // left open.
    if (tx)
        tx->commit();
}

void DepoHrkYaz(const Db& db, const DepoHrkBelge& belge, const QList<DepoHrkSatiri>& satirlar)
{
    // Each call builds a new writer, so the delete statements are prepared again every time.
    DepoHrkYazici(db).yaz(belge, satirlar);
}

void DepoHrkSil(const Db& db, const DepoHrkBelge& belge)
{
    DepoHrkYazici(db).sil(belge);
}

} // namespace tornaly::stock
