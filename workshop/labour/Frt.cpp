/*
 * Reads, checks and writes labour cards, which are FRT rows keyed by FRT_KODU and MODEL_KODU, and
 * keeps the group prices in FRTFYT that reprice them. A card travels as a QVariantMap keyed by the
 * FrtKolonlari names. FrtOku also adds KAYIT_SURUM, and FrtKaydet and FrtFiyatSatiriKaydet pass it
 * to KayitKilitle inside a transaction, then write the version they leave back into the row. Bulk
 * repricing runs in three steps: FrtBirimFiyatKomutlari builds the statements,
 * FrtFiyatKomutlariMetni renders them and FrtBirimFiyatGuncelle runs them. The price form instead
 * reads prices once with FrtGrupFiyatlariOku, then posts each row through FrtFiyatSatiriKaydet,
 * which calls FrtSatirFiyatla.
 */
#include "workshop/labour/Frt.h"
#include "util/Teshis.h"
#include "sql/RecordUpdate.h"

#include "db/DbError.h"
#include "db/KayitSurumu.h"
#include "currency/DovizKodlari.h"
#include "guard/IslemReddi.h"
#include "messages/Messages.h"

#include <cmath>
#include <utility>

namespace tornaly::workshop {

// This one list sets the SELECT order in FrtOku and the order of columns in FrtKaydet's INSERT and
// UPDATE; KAYIT_SURUM is not in it, so a save never writes the version column directly.
QStringList FrtKolonlari()
{
    return QStringLiteral("MODEL_KODU,FRT_KODU,FRT_ADI,FRT_ING_ADI,FRT_GRP_KODU,FRT_GRP_ADI,FRT_ZAMAN,"
                          "BIRIM_FIYAT_TL,BIRIM_FIYAT_DVZ,DOVIZ_KODU,KDV,KLEIM_TURU,KBMY,MUH_S,MUH_IADE_S,"
                          "MUH_ISK_S,MUH_KDV_S,MUH_A,MUH_IADE_A,MUH_ISK_A,MUH_KDV_A,ALT_GRUP,ALTER_KOD,"
                          "LOKAS_KOD,PREW_KOD1,PREW_KOD2,ACIKLAMA1,ACIKLAMA2,ACIKLAMA3,MUH_GRSAT,MUH_GRSATISK")
        .split(QLatin1Char(','));
}

QVariantMap FrtOku(const Db& db, const QString& kod, const QString& model)
{
    // Values are read back by column name, so the joined list only has to match the names and not
    // their positions.
    Query q(db, QStringLiteral("SELECT %1, KAYIT_SURUM FROM FRT WHERE MODEL_KODU = :M AND FRT_KODU = :K")
                    .arg(FrtKolonlari().join(QStringLiteral(", "))));
    q.bind(QStringLiteral("M"), model).bind(QStringLiteral("K"), kod).exec();
    QVariantMap r;
    // Only the first matching row is read; with no match the map stays empty, which FrtKaydet
    // treats as "compare nothing" when it is passed as okunan.
    if (q.next()) {
        for (const QString& c : FrtKolonlari())
            r.insert(c, q.value(c));
        r.insert(QStringLiteral("KAYIT_SURUM"), q.value(QStringLiteral("KAYIT_SURUM")));
    }
    return r;
}

QVariantMap YeniFrtSatiri()
{
    // FrtKaydet compares a new card's currency against this default, so a new card left at "USD"
    // is never run through the currency check.
    return {{QStringLiteral("DOVIZ_KODU"), QStringLiteral("USD")}};
}

void FrtTurSec(QVariantMap& row, const QString& kbmy)
{
    row[QStringLiteral("KBMY")] = kbmy;
    // Kinds H and D force the model to "ZZ"; any other kind keeps whatever model the row already
    // had.
    if (kbmy == QLatin1String("H") || kbmy == QLatin1String("D"))
        row[QStringLiteral("MODEL_KODU")] = GenelModel();
}

bool FrtKaydet(const Db& db, QVariantMap& row, bool yeni, const QString& eskiKod, const QString& eskiModel,
               const QVariantMap& okunan, const Soru& sor)
{
    // The trimmed code is written back into the row at the FRT_KODU assignment below, so the
    // stored code never carries surrounding spaces.
    const QString kod = row.value(QStringLiteral("FRT_KODU")).toString().trimmed();
    const QVariant kdv = row.value(QStringLiteral("KDV"));
    // A KDV of 0 passes, because only a null or blank text is refused.
    if (kod.isEmpty() || kdv.isNull() || kdv.toString().trimmed().isEmpty()) {
        throw IslemReddi(QStringLiteral("Frt Kodu ve Kdv Yazılmadan Kayıt Saklanamaz."), MsgIcon::Information);
    }
    // The card's other required texts, named as the card shows them; an edit
    // that does not carry one leaves it as stored.
    for (const auto& [kolon, baslik] : {std::pair{"FRT_ADI", "İşçilik Adı TR"}, std::pair{"MODEL_KODU", "Segment İşçilik Kodu"}})
        if ((yeni || row.contains(QLatin1String(kolon))) && row.value(QLatin1String(kolon)).toString().trimmed().isEmpty())
            throw IslemReddi(QStringLiteral("%1 boş bırakılamaz.").arg(QString::fromUtf8(baslik)), MsgIcon::Warning);
    // This question is asked before any transaction opens, so answering no, or passing no `sor`,
    // returns false with nothing written.
    const QVariant zaman = row.value(QStringLiteral("FRT_ZAMAN"));
    if ((zaman.isNull() || zaman.toString().trimmed().isEmpty())
        && !(sor && sor(QStringLiteral("İşçilik Süresini yazmadınız. Kayıt saklansın mı?"))))
        return false;
    // A currency code typed on the card must be a code of the currency list;
    // the code the card opened with (stored, or a new card's default) is kept.
    const QString doviz = row.value(QStringLiteral("DOVIZ_KODU")).toString().trimmed();
    // For a stored card the opening value is taken from okunan; when okunan is empty the condition
    // below is false, so the check is skipped.
    const QVariant acilista = yeni ? YeniFrtSatiri().value(QStringLiteral("DOVIZ_KODU")) : okunan.value(QStringLiteral("DOVIZ_KODU"));
    // The check runs only when the typed code differs from the opening one; for example, a new
    // card changed from "USD" to "EUR" is checked, while one left at "USD" is not.
    const bool dovizYazildi = row.contains(QStringLiteral("DOVIZ_KODU")) && !doviz.isEmpty() && (yeni || !okunan.isEmpty())
                              && ValueChanged(acilista, row.value(QStringLiteral("DOVIZ_KODU")));
    if (dovizYazildi)
        DovizKoduDenetle(db, doviz);
    row[QStringLiteral("FRT_KODU")] = kod;
    QStringList cols;
    QVariantMap binds;
    // Columns are chosen in FrtKolonlari order; a new card always includes FRT_KODU, because the
    // row was just given it, so its INSERT column list is never empty.
    for (const QString& c : FrtKolonlari()) {
        if (c == QLatin1String("KLEIM_TURU") && (yeni || !row.contains(c)))
            continue; // the distributor's flag: a new card gets the database's default
        // On a stored card with okunan, a column equal to what the window read is left out, so a
        // value another operation wrote meanwhile is not overwritten.
        if (!row.contains(c) || (!yeni && !okunan.isEmpty() && !ValueChanged(okunan.value(c), row.value(c))))
            continue;
        QVariant v = row.value(c);
        // An empty text is stored as NULL; a text of spaces only is not emptied here.
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            v = QVariant();
        cols << c;
        binds.insert(c, v);
    }
    // The lock, the version check and the write share this transaction; commit is reached only if
    // none of them threw.
    Transaction tx(db);
    // A new card's row gets version 0 back, since no version check runs on insert.
    qint64 surum = 0;
    if (yeni) {
        QStringList ph;
        for (const QString& c : cols)
            ph << QLatin1Char(':') + c;
        db.exec(QStringLiteral("INSERT INTO FRT (%1) VALUES (%2)").arg(cols.join(QStringLiteral(", ")),
                                                                         ph.join(QStringLiteral(", "))),
                binds);
    } else {
        QStringList sets;
        for (const QString& c : cols)
            sets << QStringLiteral("%1 = :%1").arg(c);
        if (sets.isEmpty())
            sets << QStringLiteral("FRT_KODU = FRT_KODU"); // nothing changed: the card must still be there
        // The stored row is found by the code and model it was opened with, so a rename such as
        // "A" to "B" binds ESKI_K "A" and sets FRT_KODU to "B"; without an old code, the current
        // code and model are used.
        binds.insert(QStringLiteral("ESKI_K"), eskiKod.isEmpty() ? kod : eskiKod);
        binds.insert(QStringLiteral("ESKI_M"),
                     eskiModel.isEmpty() ? row.value(QStringLiteral("MODEL_KODU")) : QVariant(eskiModel));
        const QString kart = QStringLiteral("%1 işçilik kartı").arg(binds.value(QStringLiteral("ESKI_K")).toString());
        const KayitYeri yer{QStringLiteral("FRT"), QStringLiteral("FRT_KODU = :ESKI_K AND MODEL_KODU = :ESKI_M"),
                            {{QStringLiteral("ESKI_K"), binds.value(QStringLiteral("ESKI_K"))},
                             {QStringLiteral("ESKI_M"), binds.value(QStringLiteral("ESKI_M"))}}};
        // A card deleted meanwhile is named in the refusal; one still there
        // must be the stored card as its window read it.
        if (!SilinecekKaydiKilitle(db, yer))
            throw RecordGone(kart);
        // The deletion check runs first so that a vanished card gets RecordGone naming it; the
        // version read from the row must then match, and the version this returns goes back into
        // the row after commit.
        surum = KayitKilitle(db, yer, KayitSurumuOku(row.value(QStringLiteral("KAYIT_SURUM")))).surum;
        UpdateRecord(db,
                     QStringLiteral("UPDATE FRT SET %1 WHERE FRT_KODU = :ESKI_K AND MODEL_KODU = :ESKI_M")
                         .arg(sets.join(QStringLiteral(", "))),
                     binds, kart);
    }
    tx.commit();
    row[QStringLiteral("KAYIT_SURUM")] = surum;
    return true;
}

void FrtSil(const Db& db, const QString& kod, const QString& model)
{
    // Only the code is bound, so the in-use checks below ignore the model: a code used anywhere
    // blocks deleting any of its model rows.
    const QVariantMap b{{QStringLiteral("K"), kod}};
    bool kullanimda = false;
    const auto var = [&](const QString& sql) {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next();
    };
    // Each sales or purchase line table is queried only if it exists, and only while no use has
    // been found yet; lines of type 'I' hold labour codes in STOK_KODU.
    for (const QString& t : {QStringLiteral("ALISAYR"), QStringLiteral("SATISAYR")})
        if (!kullanimda && db.dialect().tableExists(db, t))
            kullanimda = var(QStringLiteral("SELECT STOK_KODU FROM %1 WHERE STOK_KODU = :K AND SAT_TIP = 'I'").arg(t));
    if (!kullanimda)
        kullanimda = var(QStringLiteral("SELECT ARIZA_KODU FROM ISCILIK WHERE ARIZA_KODU = :K"));
    if (kullanimda)
        throw IslemReddi(QStringLiteral("İşçilik kodu İşemri yada Faturaya İşlenmiş!. Silinemez."), MsgIcon::Information);
    // FrtSatiriSil refuses when no row matched, so a card deleted meanwhile is reported, not
    // ignored.
    FrtSatiriSil(db, kod, model);
}

QString FrtListeSorgusu(const FrtArama& a, const Db& db, QVariantMap& binds)
{
    // "WHERE 1=1" lets each filter below be added as " AND …" without tracking whether it is the
    // first.
    QString sql = QStringLiteral("SELECT FRT_KODU, FRT_ADI, FRT_ING_ADI, MODEL_KODU, FRT_GRP_KODU, FRT_GRP_ADI, "
                                 "FRT_ZAMAN, BIRIM_FIYAT_TL, KDV, KBMY, KLEIM_TURU, ACIKLAMA1, ACIKLAMA2, "
                                 "ACIKLAMA3, DOVIZ_KODU FROM FRT WHERE 1=1");
    binds.clear();
    // A code filter replaces the name filter, so a name is used only when no code is given; for
    // example, kod "BAK" binds "BAK%" and matches "BAKIM-15".
    if (!a.kod.isEmpty()) {
        sql += QStringLiteral(" AND FRT_KODU LIKE :KOD ESCAPE '\\'");
        binds.insert(QStringLiteral("KOD"), Dialect::escapeLike(a.kod) + QLatin1Char('%'));
    } else if (!a.ad.isEmpty()) {
        // The dialect supplies the case-insensitive LIKE for the name, bound the same way as a
        // prefix.
        sql += QStringLiteral(" AND ") + db.dialect().ciLike(QStringLiteral("FRT_ADI"), QStringLiteral("AD"));
        binds.insert(QStringLiteral("AD"), Dialect::escapeLike(a.ad) + QLatin1Char('%'));
    }
    if (!a.model.isEmpty()) {
        sql += QStringLiteral(" AND MODEL_KODU = :MODEL");
        binds.insert(QStringLiteral("MODEL"), a.model);
    }
    return sql + QStringLiteral(" ORDER BY FRT_KODU, MODEL_KODU");
}

TDonPara FrtDonPara(const QVariantMap& r)
{
    TDonPara d;
    d.KodStr = r.value(QStringLiteral("FRT_KODU")).toString();
    d.IlkStr = r.value(QStringLiteral("MODEL_KODU")).toString();
    d.str1 = r.value(QStringLiteral("FRT_ADI")).toString();
    d.num1 = r.value(QStringLiteral("FRT_ZAMAN")).toDouble();
    d.num2 = r.value(QStringLiteral("BIRIM_FIYAT_TL")).toDouble();
    d.num3 = r.value(QStringLiteral("KDV")).toDouble();
    d.dvz = r.value(QStringLiteral("DOVIZ_KODU")).toString();
    return d;
}

double FrtListeFiyati(const Db& db, const QString& kod, const QString& ozel1)
{
    // At most two rows come back: the "ZZ" card and the card of the requested model.
    Query q(db, QStringLiteral("SELECT MODEL_KODU, BIRIM_FIYAT_TL FROM FRT WHERE FRT_KODU = :K "
                               "AND (MODEL_KODU = 'ZZ' OR MODEL_KODU = :M)"));
    q.bind(QStringLiteral("K"), kod).bind(QStringLiteral("M"), ozel1).exec();
    double genel = 0, ozel = 0;
    bool ozelVar = false;
    while (q.next()) {
        // A "ZZ" row counts as the general price only when the requested model is not "ZZ" itself.
        // For example, BAKIM-15 with VS01 returns 900 from the VS01 row over 850 from "ZZ", KS01
        // falls back to 850, and no rows gives 0.
        if (q.str(QStringLiteral("MODEL_KODU")) == GenelModel() && ozel1 != GenelModel())
            genel = q.num(QStringLiteral("BIRIM_FIYAT_TL"));
        else {
            ozel = q.num(QStringLiteral("BIRIM_FIYAT_TL"));
            ozelVar = true;
        }
    }
    return ozelVar ? ozel : genel;
}

double GarantiSaatFiyati(const Db& db)
{
    Query q(db, QStringLiteral("SELECT BR_FIYAT_TL FROM FRTFYT WHERE GRUP_KOD = 'G'"));
    q.exec();
    // Only the first "G" row is read.
    return q.next() ? q.num(QStringLiteral("BR_FIYAT_TL")) : 0;
}

double FiyatDortHane(double fiyat)
{
    // For example, 1.03125 × 10000 gives exactly 10312.5, which rounds to the even 10312, so the
    // result is 1.0312; nearbyint follows the current rounding mode.
    return std::nearbyint(fiyat * 10000.0) / 10000.0; // FE_TONEAREST: halves to even
}

QList<FrtFiyatKomutu> FrtBirimFiyatKomutlari(const Db& db, double grupsuz)
{
    // Statements come out ordered by group letter.
    Query q(db, QStringLiteral("SELECT GRUP_KOD, BR_FIYAT_TL FROM FRTFYT ORDER BY GRUP_KOD"));
    q.exec();
    QList<FrtFiyatKomutu> komutlar;
    bool dVar = false;
    while (q.next()) {
        const QString harf = q.str(QStringLiteral("GRUP_KOD"));
        const double fiyat = q.num(QStringLiteral("BR_FIYAT_TL"));
        // Groups with no positive price are left out, and so is the warranty group "G"; their
        // cards keep their prices.
        if (fiyat <= 0 || harf == QLatin1String("G"))
            continue;
        if (harf == QLatin1String("D"))
            dVar = true;
        komutlar.append({QStringLiteral("UPDATE FRT SET BIRIM_FIYAT_TL = :F WHERE KBMY = :H"),
                         {{QStringLiteral("F"), FiyatDortHane(fiyat)}, {QStringLiteral("H"), harf}}});
    }
    // When D has its own positive price, the no-group price goes only to cards without a kind;
    // otherwise D cards get it too. For example, K 1000, D 600 and grupsuz 750 give K=1000, D=600
    // and blank=750.
    if (grupsuz > 0)
        komutlar.append({dVar ? QStringLiteral("UPDATE FRT SET BIRIM_FIYAT_TL = :F WHERE KBMY IS NULL OR KBMY = ''")
                              : QStringLiteral("UPDATE FRT SET BIRIM_FIYAT_TL = :F WHERE KBMY = 'D' OR KBMY IS NULL "
                                               "OR KBMY = ''"),
                         {{QStringLiteral("F"), FiyatDortHane(grupsuz)}}});
    // The marking runs last even when grupsuz is 0. If it ran earlier, kindless cards would
    // already be D and would take the D price instead of the no-group price.
    komutlar.append({QStringLiteral("UPDATE FRT SET KBMY = 'D' WHERE KBMY IS NULL OR KBMY = ''"), {}});
    return komutlar;
}

QString FrtFiyatKomutlariMetni(const QList<FrtFiyatKomutu>& komutlar)
{
    QStringList satirlar;
    for (const FrtFiyatKomutu& k : komutlar) {
        QString satir = k.sql;
        // Each bind is added as "  :NAME = value" in QVariantMap key order, so a group statement
        // ends "  :F = 1000  :H = K".
        for (auto it = k.binds.cbegin(); it != k.binds.cend(); ++it)
            satir += QStringLiteral("  :") + it.key() + QStringLiteral(" = ") + it.value().toString();
        satirlar.append(satir);
    }
    return satirlar.join(QLatin1Char('\n'));
}

void FrtBirimFiyatGuncelle(const Db& db, double grupsuz)
{
    // The statements are built and shown before the transaction opens, so a failing FRTFYT read
    // writes nothing.
    const QList<FrtFiyatKomutu> komutlar = FrtBirimFiyatKomutlari(db, grupsuz);
    // Started with "D": the whole batch, before it runs.
    TeshisMesaji(1, FrtFiyatKomutlariMetni(komutlar));
    // Every statement runs in one transaction, and commit is reached only after the last one.
    Transaction tx(db);
    for (const FrtFiyatKomutu& k : komutlar)
        db.exec(k.sql, k.binds);
    tx.commit();
}

// These four forward to the Kart* ledger-code functions, so labour and stock cards share one
// column list, one rights rule and one picker.
QList<QPair<QString, QString>> FrtMuhKodlari() { return KartMuhKodlari(); }
bool FrtMuhKoduHakIster(const QString& kolon) { return KartMuhKoduHakIster(kolon); }
void SetMuhKodSecici(MuhKodSecici secici) { SetKartMuhKodSecici(std::move(secici)); }
const MuhKodSecici& FrtMuhKodSecici() { return KartMuhKodSecici(); }

void FrtGrupFiyatlariOku(const Db& db, FrtCalismaFiyatlari& f, double grupsuz)
{
    Query q(db, QStringLiteral("SELECT GRUP_KOD, BR_FIYAT_TL FROM FRTFYT"));
    q.exec();
    while (q.next()) {
        // Letters are trimmed before matching; "G" and any other letter are ignored, and a group
        // with no row leaves its field in f as it was.
        const QString g = q.str(QStringLiteral("GRUP_KOD")).trimmed();
        const double p = q.num(QStringLiteral("BR_FIYAT_TL"));
        if (g == QLatin1String("K"))
            f.kf = p;
        else if (g == QLatin1String("B"))
            f.bf = p;
        else if (g == QLatin1String("M"))
            f.mf = p;
        else if (g == QLatin1String("D"))
            f.df = p;
    }
    // A no-group price of 0 or less leaves f.ef unchanged.
    if (grupsuz > 0)
        f.ef = grupsuz;
}

void FrtSatirFiyatla(QVariantMap& row, const FrtCalismaFiyatlari& f)
{
    const QString tur = row.value(QStringLiteral("KBMY")).toString().trimmed();
    // operator[] inserts the price key when it is missing, so the row always has BIRIM_FIYAT_TL
    // afterwards.
    QVariant& fiyat = row[QStringLiteral("BIRIM_FIYAT_TL")];
    // K, B and M take their group price even when it is 0.
    if (tur == QLatin1String("K"))
        fiyat = f.kf;
    else if (tur == QLatin1String("B"))
        fiyat = f.bf;
    else if (tur == QLatin1String("M"))
        fiyat = f.mf;
    else if (tur == QLatin1String("D")) {
        // D falls back to the no-group price only when the D price is 0 or less; when both are,
        // the price stays.
        if (f.df > 0)
            fiyat = f.df;
        else if (f.ef > 0)
            fiyat = f.ef;
    } else {
        // Any other kind, including H or blank, is turned into D. For example, kind "" with ef 750
        // becomes price 750 and kind "D".
        if (f.ef > 0)
            fiyat = f.ef;
        row[QStringLiteral("KBMY")] = QStringLiteral("D");
    }
}

QList<QVariantMap> FrtGruplari(const Db& db)
{
    QList<QVariantMap> out;
    Query q(db, QStringLiteral("SELECT GRUP_KOD, GRUP_AD, BR_FIYAT_TL, BR_FYT_USD FROM FRTFYT ORDER BY GRUP_KOD"));
    q.exec();
    while (q.next()) {
        QVariantMap r;
        for (const char* c : {"GRUP_KOD", "GRUP_AD", "BR_FIYAT_TL", "BR_FYT_USD"})
            r.insert(QString::fromLatin1(c), q.value(QString::fromLatin1(c)));
        out << r;
    }
    return out;
}

void FrtGrupKaydet(const Db& db, const QString& eskiKod, const QVariantMap& row)
{
    // The letter is stored trimmed and upper-case, so "k " is saved as "K".
    const QString kod = row.value(QStringLiteral("GRUP_KOD")).toString().trimmed().toUpper();
    if (kod.isEmpty())
        throw IslemReddi(QStringLiteral("Grup Kod Yazılmadan Kayıt Saklanamaz."));
    const QVariantMap b{{QStringLiteral("K"), kod},
                        {QStringLiteral("A"), row.value(QStringLiteral("GRUP_AD"))},
                        {QStringLiteral("F"), row.value(QStringLiteral("BR_FIYAT_TL"))},
                        {QStringLiteral("U"), row.value(QStringLiteral("BR_FYT_USD"))},
                        {QStringLiteral("E"), eskiKod}};
    // An empty eskiKod inserts a row; otherwise the row with the old letter is rewritten, and
    // anything but exactly one updated row is refused.
    if (eskiKod.isEmpty())
        db.exec(QStringLiteral("INSERT INTO FRTFYT (GRUP_KOD, GRUP_AD, BR_FIYAT_TL, BR_FYT_USD) VALUES (:K, :A, :F, :U)"),
                b);
    else if (db.exec(QStringLiteral("UPDATE FRTFYT SET GRUP_KOD = :K, GRUP_AD = :A, BR_FIYAT_TL = :F, BR_FYT_USD = :U "
                                    "WHERE GRUP_KOD = :E"),
                     b)
             != 1)
        throw IslemReddi(QStringLiteral("Kayıt başka bir kullanıcı tarafından silinmiş."));
}

void FrtGrupSil(const Db& db, const QString& kod)
{
    // The row count is not checked, so deleting a missing letter is silent.
    db.exec(QStringLiteral("DELETE FROM FRTFYT WHERE GRUP_KOD = :K"), {{QStringLiteral("K"), kod}});
}

void FrtSatiriSil(const Db& db, const QString& kod, const QString& model)
{
    // Zero deleted rows means another workstation removed the row first.
    if (db.exec(QStringLiteral("DELETE FROM FRT WHERE FRT_KODU = :K AND MODEL_KODU = :M"),
                {{QStringLiteral("K"), kod}, {QStringLiteral("M"), model}})
        == 0)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
}

void FrtFiyatSatiriKaydet(const Db& db, QVariantMap& row, const FrtCalismaFiyatlari& f)
{
    // The row is repriced before binding, so the UPDATE carries the kind and price that
    // FrtSatirFiyatla chose.
    FrtSatirFiyatla(row, f);
    QVariantMap b;
    for (const char* c : {"FRT_ZAMAN", "KBMY", "BIRIM_FIYAT_TL", "BIRIM_FIYAT_DVZ", "DOVIZ_KODU", "FRT_ING_ADI",
                          "FRT_GRP_KODU", "FRT_KODU", "MODEL_KODU"}) {
        QVariant v = row.value(QString::fromLatin1(c));
        // Unlike FrtKaydet, a text of spaces only is also stored as NULL here.
        if (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty())
            v = QVariant();
        b.insert(QString::fromLatin1(c), v);
    }
    // The version check and the UPDATE share this transaction; KayitKilitle runs first, so a stale
    // row writes nothing.
    Transaction tx(db);
    // The row as the price form read it must still be the stored card.
    const qint64 surum = KayitKilitle(db,
                                      {QStringLiteral("FRT"), QStringLiteral("FRT_KODU = :FRT_KODU AND MODEL_KODU = :MODEL_KODU"),
                                       {{QStringLiteral("FRT_KODU"), b.value(QStringLiteral("FRT_KODU"))},
                                        {QStringLiteral("MODEL_KODU"), b.value(QStringLiteral("MODEL_KODU"))}}},
                                      KayitSurumuOku(row.value(QStringLiteral("KAYIT_SURUM"))))
                             .surum;
    db.exec(QStringLiteral("UPDATE FRT SET FRT_ZAMAN = :FRT_ZAMAN, KBMY = :KBMY, BIRIM_FIYAT_TL = :BIRIM_FIYAT_TL, "
                           "BIRIM_FIYAT_DVZ = :BIRIM_FIYAT_DVZ, DOVIZ_KODU = :DOVIZ_KODU, FRT_ING_ADI = :FRT_ING_ADI, "
                           "FRT_GRP_KODU = :FRT_GRP_KODU WHERE FRT_KODU = :FRT_KODU AND MODEL_KODU = :MODEL_KODU"),
            b);
    tx.commit();
    // Like the card save, the version left by the save goes back into the row for the next post.
    row[QStringLiteral("KAYIT_SURUM")] = surum;
}

} // namespace tornaly::workshop
