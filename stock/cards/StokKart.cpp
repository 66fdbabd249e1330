/*
 * Builds, reads, copies, checks, saves and deletes stock cards (STOK rows), and computes the
 * card's derived prices, opening figures, warehouse lines, equivalent codes and vehicle-model
 * links. A StokKarti comes from YeniStokKarti, StokKartiOku or StokKartiKopyala. The form then
 * edits its `alan` map and `raflar`, and StokKartiKaydet writes it back. The snapshot in `okunan`
 * and the version in KAYIT_SURUM tie a read to its later save: an update writes only the columns
 * that differ from `okunan`. After each successful save both are refreshed, so the next save again
 * writes only the edits made since.
 */
#include "stock/cards/StokKart.h"
#include "db/NullIfEmpty.h"

#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "db/Dialect.h"
#include "db/KayitSurumu.h"
#include "services/KurBul.h"
#include "sql/RecordUpdate.h"

namespace tornaly::stock {

// Built once on first call and shared by every later call. Its order is the column order of both
// the SELECT in StokKartiOku and the INSERT in StokKartiKaydet.
const QStringList& StokKartKolonlari()
{
    static const QStringList k = {
        QStringLiteral("STOK_NO"), QStringLiteral("STOK_ADI_TR"), QStringLiteral("STOK_ADI_ING"),
        QStringLiteral("BARKOD"), QStringLiteral("BARK_TIP"), QStringLiteral("STOK_KOD_NO"),
        QStringLiteral("ACILIS_TRH"), QStringLiteral("GRUP_NO"), QStringLiteral("ALTGRUP_NO"),
        QStringLiteral("PNC_NO"), QStringLiteral("PNCSUBNO"), QStringLiteral("BIRIMI"), QStringLiteral("KRITIK_SEV"),
        QStringLiteral("SIPARIS_SEV"), QStringLiteral("HEDEF_SEV"), QStringLiteral("FYT_TRH"),
        QStringLiteral("ALIS_FYT_TL"), QStringLiteral("ALIS_FYT_USD"), QStringLiteral("ALIS_FYT_DOVIZ"),
        QStringLiteral("SAT_FYT_TL"), QStringLiteral("SAT_FYT_USD"), QStringLiteral("SAT_FYT_DOVIZ"),
        QStringLiteral("MALIYET_FYT_TL"), QStringLiteral("MALIYET_FYT_USD"), QStringLiteral("MALIYET_FYT_DOVIZ"),
        QStringLiteral("FYT_KUR"), QStringLiteral("KDV"), QStringLiteral("SIPARIS_SURESI"),
        QStringLiteral("ISKONTO_GRP"), QStringLiteral("VERGILER"), QStringLiteral("KAR_ORAN"),
        QStringLiteral("AMBALAJ_NO"), QStringLiteral("ACIKLAMA"), QStringLiteral("RESIM_NO"), QStringLiteral("KOORX"),
        QStringLiteral("KOORY"), QStringLiteral("ESKI_PART_NO"), QStringLiteral("KAYNAK"), QStringLiteral("ETIKET"),
        QStringLiteral("QTY"), QStringLiteral("CLAIM_TUR"), QStringLiteral("PAY"), QStringLiteral("ORJ"),
        QStringLiteral("MUH_A"), QStringLiteral("MUH_S"), QStringLiteral("MUH_IADE_A"), QStringLiteral("MUH_IADE_S"),
        QStringLiteral("MUH_ISK_A"), QStringLiteral("MUH_ISK_S"), QStringLiteral("MUH_KDV_A"),
        QStringLiteral("MUH_KDV_S"), QStringLiteral("MUH_GRSAT"), QStringLiteral("MUH_GRSATISK"),
        QStringLiteral("ATILSTK_ISK"), QStringLiteral("YENI_KOD"), QStringLiteral("YENI_KOD_SON"),
        QStringLiteral("MODEL_NO"), QStringLiteral("WIRACC0"), QStringLiteral("MERKEZ"), QStringLiteral("REKABET"),
        QStringLiteral("MARKAKOD"), QStringLiteral("ISKGRUP"), QStringLiteral("SONALIS_FYT_TL"),
        QStringLiteral("SONALIS_FYT_DOVIZ"), QStringLiteral("GARANTI_BELGE"), QStringLiteral("SERITAKIP")};
    return k;
}

// STOK_NO, STOK_KOD_NO, ACILIS_TRH and MERKEZ are not in this list, so a copy keeps the fresh
// number, opening date and MERKEZ 0 of a new card.
const QStringList& StokKopyaKolonlari()
{
    static const QStringList k = {
        QStringLiteral("STOK_ADI_TR"), QStringLiteral("STOK_ADI_ING"), QStringLiteral("BARKOD"),
        QStringLiteral("BARK_TIP"), QStringLiteral("BIRIMI"), QStringLiteral("AMBALAJ_NO"), QStringLiteral("GRUP_NO"),
        QStringLiteral("KRITIK_SEV"), QStringLiteral("SIPARIS_SEV"), QStringLiteral("FYT_TRH"),
        QStringLiteral("ALIS_FYT_TL"), QStringLiteral("ALIS_FYT_USD"), QStringLiteral("ALIS_FYT_DOVIZ"),
        QStringLiteral("SAT_FYT_TL"), QStringLiteral("SAT_FYT_USD"), QStringLiteral("SAT_FYT_DOVIZ"),
        QStringLiteral("MALIYET_FYT_TL"), QStringLiteral("MALIYET_FYT_USD"), QStringLiteral("MALIYET_FYT_DOVIZ"),
        QStringLiteral("FYT_KUR"), QStringLiteral("SIPARIS_SURESI"), QStringLiteral("KDV"), QStringLiteral("KAR_ORAN"),
        QStringLiteral("MODEL_NO"), QStringLiteral("ACIKLAMA"), QStringLiteral("WIRACC0"), QStringLiteral("ORJ"),
        QStringLiteral("PAY"), QStringLiteral("KAYNAK"), QStringLiteral("MUH_A"), QStringLiteral("MUH_S"),
        QStringLiteral("MUH_IADE_A"), QStringLiteral("MUH_IADE_S"), QStringLiteral("MUH_ISK_A"),
        QStringLiteral("MUH_ISK_S"), QStringLiteral("MUH_KDV_A"), QStringLiteral("MUH_KDV_S"),
        QStringLiteral("MUH_GRSAT"), QStringLiteral("MUH_GRSATISK")};
    return k;
}

// These texts are returned as refusals. The save and delete functions signal success with an empty
// string, so each message must be non-empty.
QString ParcaNoVarMesaji()
{
    return QStringLiteral("Bu parçano-ya sahip bir stok var. İkinci kere aynı parçanolu bir ürün saklayamazsınız...");
}
QString RafYeriYokMesaji(const QString& depoKodu)
{
    return QStringLiteral("Parçanın %1 kodlu depoda stok kaydı olmadığından raf yeri saklanamaz.").arg(depoKodu);
}
QString ParcaNoYokMesaji() { return QStringLiteral("Parça No Bilgisini Vermeden Kayıt Saklanamaz."); }
QString StokAdiYokMesaji() { return QStringLiteral("Stok Adı Bilgisini Vermeden Kayıt Saklanamaz."); }
QString DovizKoduYokMesaji() { return QStringLiteral("Döviz Kodu Bilgisini Vermeden Kayıt Saklanamaz."); }
QString BarkodVarMesaji() { return QStringLiteral("Bu borkodlu kayıt var"); }
QString HareketliStokMesaji() { return QStringLiteral("Bu Stokğun Hareket Kaydı var. Silinemez!"); }

// Each entry is letter, card caption, list caption, in the order the groups are offered.
const QList<AnaGrup>& AnaGruplar()
{
    static const QList<AnaGrup> g = {
        {QStringLiteral("P"), QStringLiteral("Yedek Parça"), QStringLiteral("Y.Parça")},
        {QStringLiteral("A"), QStringLiteral("Aksesuar"), QStringLiteral("Aksesuar")},
        {QStringLiteral("Y"), QStringLiteral("Yağ"), QStringLiteral("Yağ")},
        {QStringLiteral("S"), QStringLiteral("Sarf Malzeme"), QStringLiteral("Sarf")},
        {QStringLiteral("2"), QStringLiteral("2.El"), QStringLiteral("2.El")},
        {QStringLiteral("L"), QStringLiteral("Alet"), QStringLiteral("Alet")},
        {QStringLiteral("T"), QStringLiteral("Lastik"), QStringLiteral("Lastik")},
        {QStringLiteral("D"), QStringLiteral("Diğer"), QStringLiteral("Diğer")},
    };
    return g;
}

// Linear search over the eight groups. An unknown letter comes back unchanged, e.g. "X" gives "X",
// so the list still shows something.
QString AnaGrupListeAdi(const QString& harf)
{
    for (const AnaGrup& g : AnaGruplar())
        if (g.harf == harf)
            return g.listeAdi;
    return harf;
}

// The counter's integer is returned as a double because STOK_NO is carried as a double everywhere
// in these cards.
double YeniStokNo(const Db& db)
{
    return double(TakeCounterNumber(db, QStringLiteral("NEWSTOK")));
}

// Each call consumes a NEWSTOK number. `okunan` stays empty and KAYIT_SURUM keeps its default,
// which StokKartiKaydet treats as a new row.
StokKarti YeniStokKarti(const Db& db, const SessionContext& ctx, const QDate& bugun)
{
    StokKarti k;
    k.yeni = true;
    k.alan.insert(QStringLiteral("STOK_NO"), YeniStokNo(db));
    k.alan.insert(QStringLiteral("BARK_TIP"), QStringLiteral("E"));
    k.alan.insert(QStringLiteral("ACILIS_TRH"), QDateTime(bugun, QTime(0, 0)));
    k.alan.insert(QStringLiteral("MERKEZ"), 0);
    k.alan.insert(QStringLiteral("FYT_KUR"), ctx.YerelPara);
    k.alan.insert(QStringLiteral("PAY"), QStringLiteral("P"));
    // The company's default rate (PARAMETRE.DF_KDV); today's general rate without one.
    k.alan.insert(QStringLiteral("KDV"), ctx.DfKdv > 0 ? qRound(ctx.DfKdv) : 20);
    k.alan.insert(QStringLiteral("BIRIMI"), QStringLiteral("ADET"));
    k.alan.insert(QStringLiteral("WIRACC0"), QStringLiteral("H"));
    k.alan.insert(QStringLiteral("GARANTI_BELGE"), QStringLiteral("H"));
    return k;
}

// When no row matches, the default card is returned: `alan` is empty and `yeni` is false, so
// callers must test `alan.isEmpty()` rather than `yeni`.
StokKarti StokKartiOku(const Db& db, double stokNo)
{
    StokKarti k;
    // KAYIT_SURUM is read in the same row so the version matches exactly the values read.
    Query q(db, QStringLiteral("SELECT %1, KAYIT_SURUM FROM STOK WHERE STOK_NO = :STOK_NO").arg(StokKartKolonlari().join(u", ")));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    if (!q.next())
        return k;
    const QSqlRecord r = q.record();
    for (const QString& c : StokKartKolonlari()) {
        QVariant v = q.value(c);
        // A null date stays a null QVariant instead of being converted to an invalid date-time.
        if (c == QLatin1String("ACILIS_TRH") || c == QLatin1String("FYT_TRH"))
            v = v.isNull() ? QVariant() : QVariant(Query::toDateTime(v));
        k.alan.insert(c, v);
    }
    k.KAYIT_SURUM = KayitSurumuOku(q.value(QStringLiteral("KAYIT_SURUM")));
    // The snapshot is taken after the date conversion, so ChangedColumns later compares like with
    // like.
    k.okunan = k.alan;
    return k;
}

// Starts from a fresh new card (new number and defaults) and overwrites only the copy columns
// present in the source. Without the "*", e.g. "ABC" stays "ABC", the copy's part number equals
// the source's and the save refuses it as a duplicate until the user changes it.
StokKarti StokKartiKopyala(const Db& db, const SessionContext& ctx, const StokKarti& kaynak, const QDate& bugun)
{
    StokKarti k = YeniStokKarti(db, ctx, bugun);
    for (const QString& c : StokKopyaKolonlari())
        if (kaynak.alan.contains(c))
            k.alan.insert(c, kaynak.alan.value(c));
    QString no = kaynak.parcaNo();
    if (kaynak.alan.value(QStringLiteral("MERKEZ")).toInt() == 1)
        no += QLatin1Char('*');
    k.alan.insert(QStringLiteral("STOK_KOD_NO"), no);
    return k;
}

namespace {
// Exact comparison; StokKartiKaydet passes the trimmed number.
bool parcaNoVar(const Db& db, const QString& no)
{
    Query q(db, QStringLiteral("SELECT STOK_KOD_NO FROM STOK WHERE STOK_KOD_NO = :STOKKOD"));
    q.bind(QStringLiteral("STOKKOD"), no).exec();
    return q.next();
}

} // namespace

// Checks run in order and the first failure returns before any database work. Only a new card has
// its part number checked, because an existing card's STOK_KOD_NO is removed from the written
// columns further down.
QString StokKartiKaydet(const Db& db, StokKarti& kart)
{
    const QString no = kart.parcaNo().trimmed();
    if (kart.yeni) {
        if (no.isEmpty())
            return ParcaNoYokMesaji();
        if (parcaNoVar(db, no))
            return ParcaNoVarMesaji();
    }
    if (kart.alan.value(QStringLiteral("STOK_ADI_TR")).toString().trimmed().isEmpty())
        return StokAdiYokMesaji();
    if (kart.alan.value(QStringLiteral("FYT_KUR")).toString().trimmed().isEmpty())
        return DovizKoduYokMesaji();
    // The trimmed number is stored back so the INSERT writes it without surrounding spaces.
    kart.alan.insert(QStringLiteral("STOK_KOD_NO"), no);
    // A blank PAY falls back to "P" and a null KDV to 0, so neither column is written empty.
    if (kart.alan.value(QStringLiteral("PAY")).toString().isEmpty())
        kart.alan.insert(QStringLiteral("PAY"), QStringLiteral("P"));
    if (kart.alan.value(QStringLiteral("KDV")).isNull())
        kart.alan.insert(QStringLiteral("KDV"), 0);

    // Declared outside the try so the version from the lock survives past the commit into `kart`.
    qint64 surum = 0;
    try {
        Transaction tx(db);
        // A new card locks with YeniKayitSurumu and an existing one with the version it was read
        // at. The `.surum` returned is kept as the card's version after the save.
        surum = KayitKilitle(db, {QStringLiteral("STOK"), QStringLiteral("STOK_NO = :N"), {{QStringLiteral("N"), kart.stokNo()}}},
                             kart.yeni ? YeniKayitSurumu : kart.KAYIT_SURUM)
                    .surum;
        QStringList kolonlar;
        // A new card inserts every known column present in `alan`, in list order. An existing card
        // updates only the columns that changed, and never its key or part number.
        if (kart.yeni) {
            for (const QString& c : StokKartKolonlari())
                if (kart.alan.contains(c))
                    kolonlar << c;
        } else {
            kolonlar = ChangedColumns(kart.okunan, kart.alan, StokKartKolonlari());
            kolonlar.removeAll(QStringLiteral("STOK_KOD_NO"));
            kolonlar.removeAll(QStringLiteral("STOK_NO"));
        }
        QString sql;
        if (kart.yeni) {
            QStringList yer;
            for (const QString& c : kolonlar)
                yer << QLatin1Char(':') + c;
            sql = QStringLiteral("INSERT INTO STOK (%1) VALUES (%2)").arg(kolonlar.join(u", "), yer.join(u", "));
        } else if (!kolonlar.isEmpty()) {
            QStringList set;
            for (const QString& c : kolonlar)
                set << QStringLiteral("%1 = :%1").arg(c);
            sql = QStringLiteral("UPDATE STOK SET %1 WHERE STOK_NO = :STOK_NO").arg(set.join(u", "));
            kolonlar << QStringLiteral("STOK_NO");
        }
        if (!sql.isEmpty()) {
            Query q(db, sql);
            for (const QString& c : kolonlar)
                q.bind(c, NullIfEmptyValue(kart.alan.value(c)));
            q.exec();
        }

        // One prepared statement serves every warehouse in `raflar`. A blank shelf is bound as a
        // typed null so the stored shelf is cleared.
        Query raf(db, QStringLiteral("UPDATE STOKMIK SET RAF_YERI = :RAF_YERI WHERE DEPO_KOD = :DEPO_KODU "
                                     "AND STOK_NO = :STOK_NO"));
        // An early return inside this loop skips tx.commit(), so the card row written above is not
        // committed either.
        for (auto it = kart.raflar.cbegin(); it != kart.raflar.cend(); ++it) {
            raf.bind(QStringLiteral("RAF_YERI"), it.value().trimmed().isEmpty()
                                                      ? QVariant(QMetaType(QMetaType::QString))
                                                      : QVariant(it.value().trimmed()));
            raf.bind(QStringLiteral("DEPO_KODU"), it.key());
            raf.bind(QStringLiteral("STOK_NO"), kart.stokNo());
            // A shelf typed where the part has no quantity row would be lost.
            if (raf.exec().rowsAffected() == 0 && !it.value().trimmed().isEmpty())
                return RafYeriYokMesaji(it.key());
        }
        // Reached only when every shelf found its row.
        tx.commit();
    } catch (const DbError& e) {
        // Only a duplicate part number on a new card becomes the user message; any other database
        // error, or a unique violation on an existing card, propagates.
        if (e.isUniqueViolation() && kart.yeni)
            return ParcaNoVarMesaji();
        throw;
    }
    // Runs only after commit. Clearing `raflar` and copying `alan` into `okunan` makes the next
    // save write only later edits.
    kart.yeni = false;
    kart.raflar.clear();
    kart.KAYIT_SURUM = surum;
    kart.okunan = kart.alan;
    return {};
}

// A blank barcode never counts as taken. Both sides are upper-cased through the dialect, e.g.
// "ab12" matches "AB12". The card's own number is excluded, so keeping its own barcode is not
// reported.
bool BarkodBaskaKartta(const Db& db, const QString& barkod, double stokNo)
{
    const QString b = barkod.trimmed();
    if (b.isEmpty())
        return false;
    Query q(db, QStringLiteral("SELECT STOK.STOK_NO, STOK.BARKOD FROM STOK WHERE %1 = %2 AND STOK_NO <> :STOK_NO")
                    .arg(db.dialect().upperExpr(QStringLiteral("BARKOD")),
                         db.dialect().upperExpr(QStringLiteral(":kodver"))));
    q.bind(QStringLiteral("kodver"), b).bind(QStringLiteral("STOK_NO"), stokNo).exec();
    return q.next();
}

// The right is checked before the transaction opens. The row is locked before the movement check,
// and a refusal returns without commit, so nothing is deleted.
QString StokKartiSil(const SessionContext& ctx, const Db& db, double stokNo)
{
    RequireRight(ctx.AktifKullanici.stok.left(1).toUpper() == QLatin1String("Y"));
    Transaction tx(db);
    SilinecekKaydiKilitle(db, {QStringLiteral("STOK"), QStringLiteral("STOK_NO = :N"), {{QStringLiteral("N"), stokNo}}});
    Query q(db, QStringLiteral("SELECT 1 FROM DEPOHRK WHERE STOK_NO = :StkNo"));
    q.bind(QStringLiteral("StkNo"), stokNo).exec();
    if (q.next())
        return HareketliStokMesaji();
    db.exec(QStringLiteral("DELETE FROM STOK WHERE STOK_NO = :STOK_NO"), {{QStringLiteral("STOK_NO"), stokNo}});
    tx.commit();
    return {};
}

// Example: SAT_FYT_TL 100, AcilIskonto 10, StokIskonto 5, KDV 20 gives ISKLI1 90, ISKLI2 95,
// SATIS_KDVLI 120. The rate is looked up only when SONALIS_FYT_TL is non-zero. An invalid FYT_TRH,
// or a missing or non-positive rate, leaves the divisor at 1, so SONALISFYT_USD then equals the
// local price.
StokHesapliFiyatlar StokHesapliFiyatlariBul(const Db& db, const SessionContext& ctx, const QVariantMap& k)
{
    StokHesapliFiyatlar f;
    const double satTl = k.value(QStringLiteral("SAT_FYT_TL")).toDouble();
    const double kdv = k.value(QStringLiteral("KDV")).toDouble();
    f.ISKLI1 = satTl * (100 - ctx.AcilIskonto) / 100;
    f.ISKLI2 = satTl * (100 - ctx.StokIskonto) / 100;
    f.SATIS_KDVLI = satTl * (kdv + 100) / 100;
    f.SAT_KDVLI_USD = k.value(QStringLiteral("SAT_FYT_USD")).toDouble() * (kdv + 100) / 100;
    f.SAT_KDVLI_DVZ = k.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble() * (kdv + 100) / 100;
    const double sonAlis = k.value(QStringLiteral("SONALIS_FYT_TL")).toDouble();
    double kur = 1;
    if (sonAlis != 0) {
        const QDate gun = Query::toDate(k.value(QStringLiteral("FYT_TRH")));
        const auto bulunan = gun.isValid() ? KurBul(ctx, db, QStringLiteral("USD"), 2, gun) : std::nullopt;
        kur = bulunan && *bulunan > 0 ? *bulunan : 1.0;
    }
    f.SONALISFYT_USD = sonAlis / kur;
    return f;
}

// Overwrites SAT_FYT_DOVIZ in place: 120 with KDV 20 becomes 120 / 1.2 = 100. A second call would
// divide again, giving about 83.33.
void KdvHaricFiyatHesapla(QVariantMap& k)
{
    const double kdv = k.value(QStringLiteral("KDV")).toDouble();
    k.insert(QStringLiteral("SAT_FYT_DOVIZ"), k.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble() / (kdv / 100 + 1));
}

// FYT_KUR is compared trimmed. E.g. FYT_KUR equal to YerelPara and SAT_FYT_DOVIZ 50 sets
// SAT_FYT_TL to 50; with a zero currency price the local price is left alone.
void YerelSatisFiyatiniEsitle(QVariantMap& k, const SessionContext& ctx)
{
    const double dvz = k.value(QStringLiteral("SAT_FYT_DOVIZ")).toDouble();
    if (k.value(QStringLiteral("FYT_KUR")).toString().trimmed() == ctx.YerelPara && dvz > 0)
        k.insert(QStringLiteral("SAT_FYT_TL"), dvz);
}

// COALESCE turns "no kind D rows" into zeros. Unit prices are computed only for a positive
// quantity, so a zero or negative sum leaves them 0 rather than dividing by it.
DonemBasi DonemBasiBul(const Db& db, double stokNo)
{
    DonemBasi d;
    Query q(db, QStringLiteral("SELECT COALESCE(SUM(GIRMIK), 0), COALESCE(SUM(GIRMIK * FIYAT), 0), "
                               "COALESCE(SUM(GIRMIK * FYT_USD), 0) FROM DEPOHRK WHERE TIP = 'D' AND STOK_NO = :STOK_NO"));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    if (q.next()) {
        d.miktar = q.value(0).toDouble();
        d.tutarTL = q.value(1).toDouble();
        d.tutarUSD = q.value(2).toDouble();
        if (d.miktar > 0) {
            d.birimTL = d.tutarTL / d.miktar;
            d.birimUSD = d.tutarUSD / d.miktar;
        }
    }
    return d;
}

// Both joins are LEFT, so each DEPO row appears even where the part has no movement; the null sums
// then read as 0. MIK_VAR is non-null only where a STOKMIK row exists, which is what a shelf save
// needs.
QList<DepoSatiri> StokDepoSatirlari(const Db& db, double stokNo)
{
    Query q(db, QStringLiteral(
                    "SELECT D.DEPO_KODU, D.DEPO_ADI, H.GIRMIK * 1.0 AS GIRMIK, H.CIKMIK * 1.0 AS CIKMIK, "
                    "H.MIK * 1.0 AS MIK, M.RAF_YERI, M.STOK_NO AS MIK_VAR FROM DEPO D "
                    "LEFT JOIN (SELECT DEPO_KODU, SUM(GIRMIK) AS GIRMIK, SUM(CIKMIK) AS CIKMIK, "
                    "SUM(GIRMIK - CIKMIK) AS MIK FROM DEPOHRK WHERE STOK_NO = :STOK_NO GROUP BY DEPO_KODU) H "
                    "ON H.DEPO_KODU = D.DEPO_KODU "
                    "LEFT JOIN STOKMIK M ON M.DEPO_KOD = D.DEPO_KODU AND M.STOK_NO = :STOK_NO "
                    "ORDER BY D.SIRA, D.DEPO_KODU"));
    q.bind(QStringLiteral("STOK_NO"), stokNo).exec();
    QList<DepoSatiri> out;
    while (q.next()) {
        DepoSatiri s;
        s.DEPO_KODU = q.value(0).toString();
        s.DEPO_ADI = q.value(1).toString();
        s.GIRMIK = q.value(2).toDouble();
        s.CIKMIK = q.value(3).toDouble();
        s.MIK = q.value(4).toDouble();
        s.RAF_YERI = q.value(5).toString();
        s.mikSatiriVar = !q.value(6).isNull();
        out << s;
    }
    return out;
}

// Only codes owned by this part number are returned, sorted by ESKI_KOD.
QStringList MuadilKodlar(const Db& db, const QString& parcaNo)
{
    Query q(db, QStringLiteral("SELECT ESKI_KOD FROM STOKKOD WHERE STOK_KOD = :STOK_KOD ORDER BY ESKI_KOD"));
    q.bind(QStringLiteral("STOK_KOD"), parcaNo).exec();
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

// Removing the replaced code, deleting any existing identical pair and inserting happen in one
// transaction. Writing a pair that already exists therefore leaves exactly one row.
bool MuadilKoduYaz(const Db& db, const QString& parcaNo, const QString& eskiKod, const QString& degisenKod)
{
    if (parcaNo.trimmed().isEmpty() || eskiKod.trimmed().isEmpty())
        return false;
    Transaction tx(db);
    if (!degisenKod.isEmpty())
        MuadilKoduSil(db, parcaNo, degisenKod);
    db.exec(QStringLiteral("DELETE FROM STOKKOD WHERE STOK_KOD = :S AND ESKI_KOD = :E"),
            {{QStringLiteral("S"), parcaNo.trimmed()}, {QStringLiteral("E"), eskiKod.trimmed()}});
    db.exec(QStringLiteral("INSERT INTO STOKKOD (STOK_KOD, ESKI_KOD) VALUES (:S, :E)"),
            {{QStringLiteral("S"), parcaNo.trimmed()}, {QStringLiteral("E"), eskiKod.trimmed()}});
    tx.commit();
    return true;
}

namespace {

// The link's values bound for PARACTIP, or the refusal of a year that is no year.
QString modelDegerleri(const QString& parcaNo, const ParcaModeli& m, QVariantMap& b)
{
    // Each year is checked trimmed. "" is bound as a typed null int and "2005" as 2005, while
    // "19x" or "0" returns the refusal naming that year. A blank type is bound through
    // NullIfBlank.
    b = {{QStringLiteral("S"), parcaNo.trimmed()}, {QStringLiteral("M"), m.model.trimmed()},
         {QStringLiteral("T"), NullIfBlank(m.tip.trimmed())}};
    const std::pair<const char*, const QString*> yillar[] = {{"Yıl Baş.", &m.yil1}, {"Yıl Bit.", &m.yil2}};
    for (int i = 0; i < 2; ++i) {
        const QString t = yillar[i].second->trimmed();
        bool ok = true;
        const int y = t.toInt(&ok);
        if (!t.isEmpty() && (!ok || y < 1 || y > 9999))
            return QString::fromUtf8(yillar[i].first) + QStringLiteral(" geçerli bir yıl değil.");
        b.insert(QStringLiteral("Y%1").arg(i + 1), t.isEmpty() ? QVariant(QMetaType(QMetaType::Int)) : QVariant(y));
    }
    return {};
}

} // namespace

// The model is required here only; ParcaModeliDegistir matches on it instead.
QString ParcaModeliEkle(const Db& db, const QString& parcaNo, const ParcaModeli& m)
{
    if (m.model.trimmed().isEmpty())
        return QStringLiteral("Model Seçmeden Kayıt Saklanamaz.");
    QVariantMap b;
    if (const QString hata = modelDegerleri(parcaNo, m, b); !hata.isEmpty())
        return hata;
    db.exec(QStringLiteral("INSERT INTO PARACTIP (PA_STOK, PA_MODEL, PA_TIP, MODEL_YIL1, MODEL_YIL2) "
                           "VALUES (:S, :M, :T, :Y1, :Y2)"),
            b);
    return {};
}

// Zero affected rows means the link is no longer there, reported with KayitSilinmisMesaji.
QString ParcaModeliDegistir(const Db& db, const QString& parcaNo, const ParcaModeli& m)
{
    QVariantMap b;
    if (const QString hata = modelDegerleri(parcaNo, m, b); !hata.isEmpty())
        return hata;
    const int n = db.exec(QStringLiteral("UPDATE PARACTIP SET PA_TIP = :T, MODEL_YIL1 = :Y1, MODEL_YIL2 = :Y2 "
                                         "WHERE PA_STOK = :S AND PA_MODEL = :M"),
                          b);
    return n > 0 ? QString() : KayitSilinmisMesaji();
}

// The part number is trimmed but `kod` is bound as given, so it must match the stored code
// exactly.
void MuadilKoduSil(const Db& db, const QString& parcaNo, const QString& kod)
{
    db.exec(QStringLiteral("DELETE FROM STOKKOD WHERE STOK_KOD = :S AND ESKI_KOD = :E"),
            {{QStringLiteral("S"), parcaNo.trimmed()}, {QStringLiteral("E"), kod}});
}

} // namespace tornaly::stock
