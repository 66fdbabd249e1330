#include "stock/ledger/Maliyet.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace tornaly::stock {

namespace {
constexpr double kKucuk = 0.00000001;
} // namespace

double MaliyetAlisEkle(std::optional<double> Q, double maliyet, double q, double v)
{
    const double bolen = Q.value_or(0) + q;
    if (bolen == 0)
        return maliyet;
    return ((Q ? *Q * maliyet : 0.0) + v) / bolen;
}

double MaliyetAlisGeriAl(std::optional<double> Q, double maliyet, double q, double v)
{
    if (!Q || *Q - q <= 0)
        return maliyet;
    return (*Q * maliyet - v) / (*Q - q + kKucuk);
}

namespace {
std::pair<std::optional<double>, double> miktarVeMaliyet(const Db& db, double stokNo)
{
    Query q(db, QStringLiteral("SELECT (SELECT SUM(MIKTAR) FROM STOKMIK WHERE STOK_NO = :STOK_NO) AS Q, "
                               "MALIYET_FYT_TL FROM STOK WHERE STOK_NO = :STOK_NO"));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    if (!q.next())
        return {std::nullopt, 0.0};
    std::optional<double> Q;
    if (!q.value(0).isNull())
        Q = q.value(0).toDouble();
    return {Q, q.value(1).toDouble()};
}

void maliyetYaz(const Db& db, double stokNo, double maliyet)
{
    db.exec(QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = :M WHERE STOK_NO = :STOK_NO"),
            {{QStringLiteral("M"), maliyet}, {QStringLiteral("STOK_NO"), stokNo}});
}
} // namespace

void MaliyetAlisIsle(const Db& db, double stokNo, double q, double v)
{
    const auto [Q, maliyet] = miktarVeMaliyet(db, stokNo);
    maliyetYaz(db, stokNo, MaliyetAlisEkle(Q, maliyet, q, v));
}

void MaliyetAlisGeriIsle(const Db& db, double stokNo, double q, double v)
{
    const auto [Q, maliyet] = miktarVeMaliyet(db, stokNo);
    maliyetYaz(db, stokNo, MaliyetAlisGeriAl(Q, maliyet, q, v));
}

void AlisMaliyetiIsle(const Db& db, const QList<AlisMaliyetSatiri>& geriAlinan,
                      const QList<AlisMaliyetSatiri>& eklenen)
{
    QList<double> parcalar;
    for (const QList<AlisMaliyetSatiri>* l : {&geriAlinan, &eklenen})
        for (const AlisMaliyetSatiri& s : *l)
            if (!parcalar.contains(s.stokNo))
                parcalar << s.stokNo;
    if (parcalar.isEmpty())
        return;
    std::sort(parcalar.begin(), parcalar.end());
    QStringList yerler;
    QVariantMap b;
    for (qsizetype i = 0; i < parcalar.size(); ++i) {
        yerler << QStringLiteral(":P%1").arg(i);
        b.insert(QStringLiteral("P%1").arg(i), parcalar.at(i));
    }
    const QString liste = yerler.join(QLatin1Char(','));
    {
        Query kilit(db, QStringLiteral("SELECT STOK_NO FROM STOK WHERE STOK_NO IN (%1) ORDER BY STOK_NO").arg(liste) +
                            db.dialect().rowWriteLockSuffix());
        kilit.bindAll(b).exec();
        while (kilit.next()) {
        }
    }
    // A statement of its own after the locks, so that it sees what the
    // workstation that held them committed.
    struct Kart {
        std::optional<double> Q;
        double maliyet = 0;
        bool degisti = false;
        std::optional<double> sonFiyat, sonFiyatDoviz;
    };
    QHash<double, Kart> kartlar;
    {
        Query q(db, QStringLiteral("SELECT S.STOK_NO, S.MALIYET_FYT_TL, "
                                   "(SELECT SUM(M.MIKTAR) FROM STOKMIK M WHERE M.STOK_NO = S.STOK_NO) AS Q "
                                   "FROM STOK S WHERE S.STOK_NO IN (%1)").arg(liste));
        q.bindAll(b).exec();
        while (q.next()) {
            Kart k;
            k.maliyet = q.value(1).toDouble();
            if (!q.value(2).isNull())
                k.Q = q.value(2).toDouble();
            kartlar.insert(q.value(0).toDouble(), k);
        }
    }
    QHash<double, std::pair<double, double>> geri; // part -> (sum q, sum v)
    for (const AlisMaliyetSatiri& s : geriAlinan) {
        geri[s.stokNo].first += s.miktar;
        geri[s.stokNo].second += s.tutar;
    }
    for (auto it = geri.cbegin(); it != geri.cend(); ++it) {
        auto k = kartlar.find(it.key());
        if (k == kartlar.end())
            continue;
        const double Q = k->Q.value_or(0);
        const double kalan = Q - it->first;
        if (kalan > 0) {
            k->maliyet = (Q * k->maliyet - it->second) / kalan;
            k->degisti = true;
        }
        k->Q = kalan;
    }
    for (const AlisMaliyetSatiri& s : eklenen) {
        auto k = kartlar.find(s.stokNo);
        if (k == kartlar.end())
            continue;
        const double once = k->maliyet;
        k->maliyet = MaliyetAlisEkle(k->Q, k->maliyet, s.miktar, s.tutar);
        k->degisti = k->degisti || k->maliyet != once;
        k->Q = k->Q.value_or(0) + s.miktar;
        if (s.sonFiyat) {
            k->sonFiyat = s.sonFiyat;
            k->sonFiyatDoviz = s.sonFiyatDoviz;
        }
    }
    // The cards whose cost or last price moves, in the lock order.
    struct Yeni {
        double no, maliyet;
        std::optional<double> sonFiyat, sonFiyatDoviz;
    };
    std::vector<Yeni> yeniler;
    for (double no : parcalar) {
        const Kart& k = kartlar[no];
        if (k.degisti || k.sonFiyat)
            yeniler.push_back({no, k.maliyet, k.sonFiyat, k.sonFiyatDoviz});
    }
    // One statement takes a block of cards: on PostgreSQL all of them in one
    // round trip. On SQLite a block stays small. SQLite copies every page a
    // statement changes (the card's, its history row's and that row's index
    // pages: two or three a card) to the statement's undo journal; a journal
    // beyond SQLite's 64 KiB in memory goes to a temporary file, and stays
    // one for the rest of the transaction, so every later statement of the
    // save (each of 50 line inserts) would write its undo pages to disk.
    const size_t blok = db.backend() == Backend::SQLite ? 3 : yeniler.size();
    const auto sayi = [](const QString& ad) { return QStringLiteral("CAST(:%1 AS DOUBLE PRECISION)").arg(ad); };
    const auto bosOlabilir = [](const std::optional<double>& v) {
        return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Double));
    };
    for (size_t ilk = 0; ilk < yeniler.size(); ilk += blok) {
        const size_t son = std::min(yeniler.size(), ilk + blok);
        QStringList satirlar;
        QVariantMap yb;
        for (size_t j = ilk; j < son; ++j) {
            const int i = int(j - ilk);
            const QString n = QStringLiteral("N%1").arg(i), m = QStringLiteral("M%1").arg(i),
                          t = QStringLiteral("T%1").arg(i), d = QStringLiteral("D%1").arg(i);
            satirlar << QStringLiteral("(%1, %2, %3, %4)").arg(sayi(n), sayi(m), sayi(t), sayi(d));
            yb.insert(n, yeniler[j].no);
            yb.insert(m, yeniler[j].maliyet);
            yb.insert(t, bosOlabilir(yeniler[j].sonFiyat));
            yb.insert(d, bosOlabilir(yeniler[j].sonFiyatDoviz));
        }
        db.exec(QStringLiteral("WITH V (N, M, T, D) AS (VALUES %1) "
                               "UPDATE STOK SET MALIYET_FYT_TL = V.M, "
                               "SONALIS_FYT_TL = COALESCE(V.T, STOK.SONALIS_FYT_TL), "
                               "SONALIS_FYT_DOVIZ = COALESCE(V.D, STOK.SONALIS_FYT_DOVIZ) "
                               "FROM V WHERE STOK.STOK_NO = V.N")
                    .arg(satirlar.join(QStringLiteral(", "))),
                yb);
    }
}

namespace {

struct Toplam {
    double deger = 0, miktar = 0;
};

// Value and quantity of every receipt that sets a cost: opening rows (kind D)
// and purchase lines of the kinds F R L E, each counted once at its invoiced
// value. With a part number, that part's only.
QHash<double, Toplam> maliyetToplamlari(const Db& db, std::optional<double> stokNo)
{
    QHash<double, Toplam> toplam;
    const QString tekParca = stokNo ? QStringLiteral(" AND STOK_NO = :N") : QString();
    auto topla = [&](const QString& sql) {
        Query q(db, sql);
        if (stokNo)
            q.bind(QStringLiteral("N"), *stokNo);
        q.exec();
        while (q.next()) {
            Toplam& t = toplam[q.value(0).toDouble()];
            t.deger += q.value(1).toDouble();
            t.miktar += q.value(2).toDouble();
        }
    };
    topla(QStringLiteral("SELECT STOK_NO, SUM(GIRMIK * COALESCE(FIYAT, 0)), SUM(GIRMIK) FROM DEPOHRK "
                         "WHERE TIP = 'D'") + tekParca + QStringLiteral(" GROUP BY STOK_NO"));
    const Dialect& d = db.dialect();
    if (d.tableExists(db, QStringLiteral("ALISAYR")) && d.tableExists(db, QStringLiteral("ALIS")))
        topla(QStringLiteral("SELECT STOK_NO, SUM(GER_TUT), SUM(MIKTAR) FROM (SELECT R.STOK_NO, R.GER_TUT, R.MIKTAR "
                             "FROM ALISAYR R JOIN ALIS A ON A.ALIS_NO = R.ALIS_NO WHERE A.TIP IN ('F', 'R', 'L', 'E')) X "
                             "WHERE 1 = 1") + tekParca + QStringLiteral(" GROUP BY STOK_NO"));
    return toplam;
}

} // namespace

std::optional<double> AlislarinOrtalamasi(const Db& db, double stokNo)
{
    const QHash<double, Toplam> t = maliyetToplamlari(db, stokNo);
    const auto it = t.constFind(stokNo);
    if (it == t.cend())
        return std::nullopt;
    return it->deger / (it->miktar + kKucuk);
}

int MaliyetYenidenHesapla(const Db& db)
{
    Transaction tx(db);
    const QHash<double, Toplam> toplam = maliyetToplamlari(db, std::nullopt);
    Query kartlar(db, QStringLiteral("SELECT STOK_NO, MALIYET_FYT_TL FROM STOK"));
    kartlar.exec();
    QList<std::pair<double, double>> yazilacak;
    while (kartlar.next()) {
        const double no = kartlar.value(0).toDouble();
        const auto it = toplam.constFind(no);
        // A card without receipts keeps the cost it has ("Başlangıç Maliyeti
        // Olmayan Stoklara..." fills exactly those).
        if (it == toplam.cend())
            continue;
        const double yeni = it->deger / (it->miktar + kKucuk);
        if (kartlar.value(1).isNull() || kartlar.value(1).toDouble() != yeni)
            yazilacak.append({no, yeni});
    }
    Query yaz(db, QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = :M WHERE STOK_NO = :STOK_NO"));
    for (const auto& [no, m] : yazilacak)
        yaz.bind(QStringLiteral("M"), m).bind(QStringLiteral("STOK_NO"), no).exec();
    tx.commit();
    return int(yazilacak.size());
}

} // namespace tornaly::stock
