/*
 * Imports stock cards and customer accounts from a source table in two steps, and separately
 * applies a price list straight onto stock cards. DosyayiSorgula validates the field mapping,
 * refills the staging table (FYTTMP or TMPCARI) and the FYTMAP field map, and marks each staged
 * code with the card it matches; KartlariGuncelle then reads only that staging table, so it must
 * follow DosyayiSorgula. KartlariGuncelle copies mapped columns onto matched cards and can add the
 * unmatched rows as new cards. FiyatListesiniAktar updates or adds stock cards by code and records
 * model pairs. New stock and group numbers come from the locked counters NEWSTOK and NEWGR, and
 * each public step runs in one transaction.
 */
#include "stock/import/FytXfer.h"

#include "db/BatchInsert.h"
#include "guard/IslemReddi.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "util/DateCode.h"
#include "util/Utf8.h"

#include <QDate>
#include <QDir>
#include <QHash>
#include <QSet>

namespace tornaly::stock {

using text::S;

namespace {

using K = AktarimKolonu;


// Staging columns for stock, in staging-table order; DosyayiSorgula takes the first entry as the
// key column and uses its width as the code limit (25 here). A width limits only text columns.
const QList<AktarimKolonu>& stokKolonlari()
{
    static const QList<AktarimKolonu> k{
        {S("STOK_KOD_NO"), K::Metin, 25}, {S("STOK_ADI_TR"), K::Metin, 45},   {S("STOK_ADI_ING"), K::Metin, 60},
        {S("BARKOD"), K::Metin, 36},      {S("BARK_TIP"), K::Metin, 1},       {S("BIRIMI"), K::Metin, 5},
        {S("ACILIS_TRH"), K::Tarih},      {S("FYT_TRH"), K::Tarih},           {S("KRITIK_SEV"), K::Sayi},
        {S("SIPARIS_SEV"), K::Sayi},      {S("SIPARIS_SURESI"), K::Sayi},     {S("KDV"), K::Sayi},
        {S("ALIS_FYT_TL"), K::Sayi},      {S("ALIS_FYT_USD"), K::Sayi},       {S("ALIS_FYT_DOVIZ"), K::Sayi},
        {S("SAT_FYT_TL"), K::Sayi},       {S("SAT_FYT_USD"), K::Sayi},        {S("SAT_FYT_DOVIZ"), K::Sayi},
        {S("MALIYET_FYT_TL"), K::Sayi},   {S("MALIYET_FYT_USD"), K::Sayi},    {S("MALIYET_FYT_DOVIZ"), K::Sayi},
        {S("FYT_KUR"), K::Metin, 5},      {S("MODEL_NO"), K::Metin, 15},      {S("YENI_KOD"), K::Metin, 25},
        {S("ESKI_PART_NO"), K::Metin, 25}, {S("GRUP_NO"), K::Metin, 36},      {S("MARKA"), K::Metin, 15},
    };
    return k;
}

// Staging columns for customers; CARI_KOD comes first because it is the key, which gives an
// 11-character code limit.
const QList<AktarimKolonu>& cariKolonlari()
{
    static const QList<AktarimKolonu> k{
        {S("CARI_KOD"), K::Metin, 11},   {S("FIRMA_ADI"), K::Metin, 45},  {S("YETKILI_ADI"), K::Metin, 25},
        {S("YETKILI_SOYAD"), K::Metin, 25}, {S("ADRES_1"), K::Metin, 45}, {S("ADRES_2"), K::Metin, 45},
        {S("SEMT"), K::Metin, 25},       {S("ILI"), K::Metin, 25},        {S("ULKE"), K::Metin, 25},
        {S("TEL1"), K::Metin, 17},       {S("TEL2"), K::Metin, 17},       {S("TEL3"), K::Metin, 17},
        {S("TEL4"), K::Metin, 17},       {S("FAKS"), K::Metin, 17},       {S("EMAIL"), K::Metin, 30},
        {S("URL"), K::Metin, 30},        {S("MESLEK_KOD"), K::Metin, 20}, {S("VD"), K::Metin, 20},
        {S("VN"), K::Metin, 17},         {S("BANKA_1"), K::Metin, 15},    {S("BANKA_2"), K::Metin, 15},
        {S("TEM_BANK_1"), K::Metin, 15}, {S("TEM_BANK_2"), K::Metin, 15}, {S("SERMAYE"), K::Sayi},
        {S("TEMINAT_1"), K::Sayi},       {S("TEMINAT_2"), K::Sayi},       {S("RISK_LIMITI"), K::Sayi},
        {S("CARI_GRP_KOD"), K::Metin, 1}, {S("MUH_KOD"), K::Metin, 30},   {S("DOVIZ"), K::Metin, 5},
        {S("VADEGUN"), K::Sayi},
    };
    return k;
}

// In these three helpers, any kind other than Stok is treated as the customer side.
QString hazirlik(AktarimTuru t) { return t == AktarimTuru::Stok ? S("FYTTMP") : S("TMPCARI"); }
QString kart(AktarimTuru t) { return t == AktarimTuru::Stok ? S("STOK") : S("CARI"); }
QString anahtar(AktarimTuru t) { return t == AktarimTuru::Stok ? S("STOK_KOD_NO") : S("CARI_KOD"); }

// The card's column a staged column goes to (brands are kept on the card as MARKAKOD).
QString kartKolonu(const QString& k) { return k == QLatin1String("MARKA") ? S("MARKAKOD") : k; }

// A source value as the staging column takes it; an invalid QVariant when it
// cannot be assigned (the value is then left out, as the file had no value).
QVariant ata(const AktarimKolonu& k, const QVariant& v, bool* sigmadi)
{
    *sigmadi = false;
    // A missing or null source value gives an invalid result, so the staged column stays NULL.
    if (!v.isValid() || v.isNull())
        return {};
    switch (k.tur) {
    case K::Sayi: {
        // Doubles pass through unchanged; other values are parsed as text with a comma decimal
        // mark allowed, so " 12,5 " becomes 12.5. Unparsable text is dropped without setting
        // sigmadi.
        if (v.typeId() == QMetaType::Double)
            return v;
        bool ok = false;
        const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    case K::Tarih: {
        // Dates are stored as midnight datetimes; text goes through TypedDate, and an invalid date
        // is dropped quietly.
        if (v.typeId() == QMetaType::QDate)
            return QDateTime(v.toDate(), QTime(0, 0));
        const QDate d = TypedDate(v.toString());
        return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant();
    }
    case K::Metin: {
        // A double in a text column is written with up to 15 significant digits, so 123456.0
        // becomes "123456".
        const QString s = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'g', 15) : v.toString().trimmed();
        if (s.isEmpty())
            return {};
        // An over-long value is not cut short: it is dropped and flagged. For example, a
        // 30-character value for MODEL_NO (width 15) sets sigmadi and returns nothing.
        if (k.genislik > 0 && s.size() > k.genislik) {
            *sigmadi = true;
            return {};
        }
        return s;
    }
    }
    return {};
}

// The stock group of a name, created with the next group number when new.
QString grupKodu(const Db& db, const QString& ad, QHash<QString, QString>& bilinen)
{
    // The cache is keyed by the exact name, so repeats in one run cost no query and give the same
    // code.
    if (bilinen.contains(ad))
        return bilinen.value(ad);
    Query q(db, S("SELECT GRUP_KODU FROM GRUP WHERE GRUP_ADI=:A"));
    q.bind(S("A"), ad).exec();
    QString kod;
    if (q.next()) {
        kod = q.str(S("GRUP_KODU"));
    } else {
        // The counter row is read with the dialect's row-lock suffix, so concurrent numbering
        // waits for this transaction.
        Query n(db, S("SELECT YENINO FROM NEWGR") + db.dialect().rowLockSuffix());
        n.exec();
        int no = n.next() ? int(n.integer(S("YENINO"))) : 0;
        // A missing or non-positive counter is reset to a single row holding 1.
        if (no <= 0) {
            no = 1;
            db.exec(S("DELETE FROM NEWGR"));
            db.exec(S("INSERT INTO NEWGR (YENINO) VALUES (1)"));
        }
        // A number already used by a group typed in by hand is passed over.
        for (;; ++no) {
            Query v(db, S("SELECT 1 FROM GRUP WHERE GRUP_KODU=:K"));
            v.bind(S("K"), QString::number(no)).exec();
            if (!v.next())
                break;
        }
        kod = QString::number(no);
        // With the counter at 5 and codes 5 and 6 already taken, the group gets "7" and the
        // counter becomes 8.
        db.exec(S("UPDATE NEWGR SET YENINO=:N"), {{S("N"), no + 1}});
        // The stored name is cut to 36 characters, but the cache and the lookup above use the full
        // name.
        db.exec(S("INSERT INTO GRUP (GRUP_KODU, GRUP_ADI) VALUES (:K, :A)"), {{S("K"), kod}, {S("A"), ad.left(36)}});
    }
    bilinen.insert(ad, kod);
    return kod;
}

// Registers a brand code in MARKALAR if it is absent. The name is marked as known before the
// lookup, so each brand is queried at most once per run.
void markaKaydet(const Db& db, const QString& marka, QSet<QString>& bilinen)
{
    if (bilinen.contains(marka))
        return;
    bilinen.insert(marka);
    Query q(db, S("SELECT 1 FROM MARKALAR WHERE MARKA_KOD=:M"));
    q.bind(S("M"), marka).exec();
    if (!q.next())
        db.exec(S("INSERT INTO MARKALAR (MARKA_KOD) VALUES (:M)"), {{S("M"), marka}});
}

// The next stock numbers for `adet` new cards, the counter advanced past them
// under its lock (an empty counter starts at 1).
double stokNumaralariAl(const Db& db, int adet)
{
    // With the counter at 40 and adet 3, this returns 40 and leaves 43, so numbers 40 to 42 belong
    // to the caller. With an empty or non-positive counter it returns 1 and stores 1+adet.
    Query q(db, S("SELECT YENINO FROM NEWSTOK") + db.dialect().rowLockSuffix());
    q.exec();
    const bool var = q.next();
    double ilk = var ? q.num(S("YENINO")) : 0;
    if (!var || ilk <= 0) {
        ilk = 1;
        db.exec(S("DELETE FROM NEWSTOK"));
        db.exec(S("INSERT INTO NEWSTOK (YENINO) VALUES (:N)"), {{S("N"), ilk + adet}});
    } else {
        db.exec(S("UPDATE NEWSTOK SET YENINO=:N"), {{S("N"), ilk + adet}});
    }
    return ilk;
}

} // namespace

const QList<AktarimKolonu>& AktarimKolonlari(AktarimTuru tur)
{
    return tur == AktarimTuru::Stok ? stokKolonlari() : cariKolonlari();
}

// Names are in AktarimKolonlari order, so an index into this list is also an index into the column
// list.
QStringList HedefAlanlari(AktarimTuru tur)
{
    QStringList out;
    for (const AktarimKolonu& k : AktarimKolonlari(tur))
        out << k.ad;
    return out;
}

// The source header the key field must carry; for stock it differs from the staging key
// STOK_KOD_NO.
QString KodAlani(AktarimTuru tur) { return tur == AktarimTuru::Stok ? S("STOK_KOD") : S("CARI_KOD"); }

namespace {
// Reports row `r` of `n` (the first, every hundredth and the last) and stops
// at "İptal"; the caller's transaction rolls back as the cancel unwinds.
void satirAdimi(IsIzleyici* iz, int r, int n)
{
    if (!iz)
        return;
    // With n=250, progress is reported at 1, 100, 200 and 250.
    if (r == 0 || (r + 1) % 100 == 0 || r + 1 == n)
        iz->ilerleme(r + 1, n);
    // Cancellation is checked on every row, not only on rows that report progress.
    iz->iptalDenetle();
}
} // namespace

SorguSonucu DosyayiSorgula(const Db& db, AktarimTuru tur, const KaynakTablo& kaynak,
                           const QList<AlanEslesmesi>& eslesmeler, IsIzleyici* iz)
{
    const QList<AktarimKolonu>& kolonlar = AktarimKolonlari(tur);
    // (source column, staging column) of every mapped pair; targets are
    // checked against the staging columns before anything is written.
    QList<QPair<int, int>> ciftler;
    bool kodVar = false;
    // Targets are compared trimmed and upper-cased; a blank target leaves its source unmapped.
    for (const AlanEslesmesi& e : eslesmeler) {
        const QString hedef = e.hedef.trimmed().toUpper();
        if (hedef.isEmpty())
            continue;
        // h is the staging column index, which matches the index into kolonlar.
        const int h = int(HedefAlanlari(tur).indexOf(hedef));
        if (h < 0)
            throw IslemReddi(S("\"%1\" aktarılabilecek bir hedef alan değil.").arg(e.hedef.trimmed()));
        const int k = kaynak.alanSirasi(e.kaynak);
        if (k < 0)
            throw IslemReddi(S("\"%1\" alanı dosyada yok.").arg(e.kaynak));
        // The key counts as present only if some mapped source header is the code field itself,
        // whatever its target.
        kodVar = kodVar || e.kaynak.trimmed().toUpper() == KodAlani(tur);
        ciftler << qMakePair(k, h);
    }
    if (!kodVar)
        throw IslemReddi(tur == AktarimTuru::Stok
                             ? S("Stok Kodu olmadan aktarım yapılamaz! Lütfen Stok Kodu alanının başlığına 'STOK_KOD' yazınız.")
                             : S("Cari Kodu olmadan aktarım yapılamaz! Lütfen Cari Kodu alanının başlığına 'CARI_KOD' yazınız."));
    const int kodKaynak = kaynak.alanSirasi(KodAlani(tur));
    const int kodHedef = 0; // the staging key is the first staging column
    // The key column's width sets the limit for codes checked below.
    const AktarimKolonu& kodKolonu = kolonlar[kodHedef];

    SorguSonucu s;
    s.dosyada = kaynak.satirSayisi();
    QStringList yazilan;
    for (const AktarimKolonu& k : kolonlar)
        yazilan << k.ad;
    QSet<QString> gorulen;
    QHash<QString, QString> gruplar;
    QSet<QString> markalar;
    // All writes here, including new groups and brands, are committed together at the end; a
    // rejection or cancel leaves nothing committed.
    Transaction tr(db);
    // Both tables are emptied, so only this file's rows and mapping remain for the next step.
    db.exec(S("DELETE FROM ") + hazirlik(tur));
    db.exec(S("DELETE FROM FYTMAP"));
    {
        // FYTMAP records each source field's 1-based position, its name cut to 30 characters and
        // its target, or NULL when unmapped.
        BatchInsert harita(db, S("FYTMAP"), {S("X_INDEX"), S("X_ALAN"), S("G_ALAN")});
        const QStringList alanlar = kaynak.alanlar();
        for (int i = 0; i < alanlar.size(); ++i) {
            QString hedef;
            // If several mappings name the same source, the last one is recorded.
            for (const AlanEslesmesi& e : eslesmeler)
                if (e.kaynak.trimmed().toUpper() == alanlar[i])
                    hedef = e.hedef.trimmed().toUpper();
            harita.value(i + 1).value(alanlar[i].left(30)).value(hedef.isEmpty() ? QVariant() : QVariant(hedef)).endRow();
        }
        harita.flush();
    }
    BatchInsert ins(db, hazirlik(tur), yazilan);
    // Each row is reported once staged, skipped rows too.
    for (int r = 0; r < kaynak.satirSayisi(); satirAdimi(iz, r, kaynak.satirSayisi()), ++r) {
        const QVector<QVariant> satir = kaynak.satir(r);
        const QString kod = satir[kodKaynak].toString().trimmed();
        // Only the first row with a given code is staged; later rows with that code and rows with
        // no code are listed as repeats, an empty code as an empty string.
        if (kod.isEmpty() || gorulen.contains(kod)) {
            s.tekrarlananlar << kod;
            continue;
        }
        // A too-long code is not added to gorulen, so every later row with that code is reported
        // the same way.
        if (kod.size() > kodKolonu.genislik) {
            s.hatalar << S("- | %1 | Kodu %2 karakterden uzun. |").arg(kod).arg(kodKolonu.genislik);
            continue;
        }
        gorulen.insert(kod);
        QVector<QVariant> deger(kolonlar.size());
        // The key is always the trimmed code, and pairs aimed at column 0 are skipped so they
        // cannot overwrite it.
        deger[kodHedef] = kod;
        for (const auto& [k, h] : ciftler) {
            if (h == kodHedef)
                continue;
            bool sigmadi = false;
            QVariant v = ata(kolonlar[h], satir[k], &sigmadi);
            // The row is still staged; only the value that did not fit is left NULL.
            if (sigmadi)
                s.hatalar << S("- | %1 | %2 | Alanına sığmadı. Atanamayan Değer : | %3 |")
                                 .arg(kod, kolonlar[h].ad, satir[k].toString());
            // Group names are replaced by their group code, which is created if new. Brands stay
            // as names but are registered in MARKALAR.
            if (tur == AktarimTuru::Stok && v.isValid() && kolonlar[h].ad == QLatin1String("GRUP_NO"))
                v = grupKodu(db, v.toString(), gruplar);
            else if (tur == AktarimTuru::Stok && v.isValid() && kolonlar[h].ad == QLatin1String("MARKA"))
                markaKaydet(db, v.toString(), markalar);
            deger[h] = v;
        }
        // Every staging column is written in order, and unmapped ones are written as NULL.
        for (const QVariant& v : deger)
            ins.value(v.isValid() ? v : QVariant());
        ins.endRow();
        ++s.listede;
    }
    ins.flush();
    // Matched all at once: the card of each staged code.
    if (tur == AktarimTuru::Stok)
        db.exec(S("UPDATE FYTTMP SET GER_NO=(SELECT S.STOK_NO FROM STOK S WHERE S.STOK_KOD_NO=FYTTMP.STOK_KOD_NO), "
                  "GER_KOD=(SELECT S.STOK_KOD_NO FROM STOK S WHERE S.STOK_KOD_NO=FYTTMP.STOK_KOD_NO), "
                  "GER_AD=(SELECT S.STOK_ADI_TR FROM STOK S WHERE S.STOK_KOD_NO=FYTTMP.STOK_KOD_NO)"));
    else
        db.exec(S("UPDATE TMPCARI SET GER_KOD=(SELECT C.CARI_KOD FROM CARI C WHERE C.CARI_KOD=TMPCARI.CARI_KOD), "
                  "GER_AD=(SELECT C.FIRMA_ADI FROM CARI C WHERE C.CARI_KOD=TMPCARI.CARI_KOD)"));
    // Unmatched codes are reported in code order.
    Query q(db, S("SELECT %1 FROM %2 WHERE GER_KOD IS NULL ORDER BY %1").arg(anahtar(tur), hazirlik(tur)));
    q.exec();
    while (q.next())
        s.olmayanlar << q.value(0).toString();
    tr.commit();
    return s;
}

GuncellemeSonucu KartlariGuncelle(const Db& db, AktarimTuru tur, const QList<AlanEslesmesi>& eslesmeler, bool ekle,
                                  IsIzleyici* iz)
{
    QStringList kolonlar;
    // The key target and repeated targets are dropped; an unknown target rejects the call before
    // anything is written.
    for (const AlanEslesmesi& e : eslesmeler) {
        const QString h = e.hedef.trimmed().toUpper();
        if (h.isEmpty() || h == anahtar(tur) || kolonlar.contains(h))
            continue;
        if (!HedefAlanlari(tur).contains(h))
            throw IslemReddi(S("\"%1\" aktarılabilecek bir hedef alan değil.").arg(e.hedef.trimmed()));
        kolonlar << h;
    }
    const QString t = hazirlik(tur), c = kart(tur), a = anahtar(tur);
    // Stock rows are matched through the card number found during staging, and customer rows
    // through the code.
    const QString esle = tur == AktarimTuru::Stok ? S("T.GER_NO=%1.STOK_NO").arg(c) : S("T.GER_KOD=%1.CARI_KOD").arg(c);
    GuncellemeSonucu s;
    Transaction tr(db);
    // Each mapped column of every matched card in one statement; an empty
    // staged value keeps the card's own.
    if (!kolonlar.isEmpty()) {
        QStringList atamalar;
        for (const QString& k : kolonlar)
            atamalar << S("%1=COALESCE((SELECT T.%2 FROM %3 T WHERE %4),%1)").arg(kartKolonu(k), k, t, esle);
        // Only cards that have a staged row are touched; guncellenen is whatever db.exec returns
        // for this statement.
        s.guncellenen = db.exec(S("UPDATE %1 SET %2 WHERE EXISTS (SELECT 1 FROM %3 T WHERE %4)")
                                    .arg(c, atamalar.join(QLatin1Char(',')), t, esle));
        satirAdimi(iz, 0, 2);
    } else {
        // When no column is mapped, the number of matched staged rows is reported as updated,
        // without any write.
        Query q(db, S("SELECT COUNT(*) FROM %1 WHERE GER_KOD IS NOT NULL").arg(t));
        q.exec();
        s.guncellenen = q.next() ? q.value(0).toInt() : 0;
    }
    if (ekle) {
        Query q(db, S("SELECT COUNT(*) FROM %1 WHERE GER_KOD IS NULL").arg(t));
        q.exec();
        const int yeni = q.next() ? q.value(0).toInt() : 0;
        if (yeni > 0) {
            // The key always leads, followed by each mapped column under its card name.
            QStringList hedef{a}, kaynak{S("T.") + a};
            for (const QString& k : kolonlar) {
                hedef << kartKolonu(k);
                // A card's VAT rate is required: an empty one is 0 %, as the card's own save makes it.
                kaynak << (k == QLatin1String("KDV") ? S("COALESCE(T.KDV, 0)") : S("T.") + k);
            }
            if (tur == AktarimTuru::Stok) {
                // Numbers are reserved for all new rows at once. ROW_NUMBER ordered by code makes
                // them consecutive: with ilk 40 and codes A, B, C, the cards get 40, 41 and 42.
                const double ilk = stokNumaralariAl(db, yeni);
                hedef.prepend(S("STOK_NO"));
                kaynak.prepend(S("(ROW_NUMBER() OVER (ORDER BY T.STOK_KOD_NO)) + %1").arg(ilk - 1, 0, 'f', 0));
            }
            s.eklenen = db.exec(S("INSERT INTO %1 (%2) SELECT %3 FROM %4 T WHERE T.GER_KOD IS NULL ORDER BY T.%5")
                                    .arg(c, hedef.join(QLatin1Char(',')), kaynak.join(QLatin1Char(',')), t, a));
            // Progress reaches step 2 of 2 only when cards were added.
            satirAdimi(iz, 1, 2);
        }
    }
    tr.commit();
    return s;
}

QString FiyatTablosuYolu(const QString& klasor)
{
    const QDir d(klasor);
    // The first file named Stokfyt.dbf or Stokfyt.db in any letter case is returned; when there is
    // none, the result is an empty string.
    for (const QString& ad : d.entryList(QDir::Files))
        if (ad.compare(S("Stokfyt.dbf"), Qt::CaseInsensitive) == 0 || ad.compare(S("Stokfyt.db"), Qt::CaseInsensitive) == 0)
            return d.filePath(ad);
    return {};
}

FiyatListesiSonucu FiyatListesiniAktar(const Db& db, const KaynakTablo& liste, const QDate& bugun, IsIzleyici* iz)
{
    // MODEL is optional; a missing required field rejects the list before the transaction starts.
    const int kKod = liste.alanSirasi(S("KOD")), kAd = liste.alanSirasi(S("AD")), kKdv = liste.alanSirasi(S("KDV"));
    const int kFiyat = liste.alanSirasi(S("FIYAT")), kYeni = liste.alanSirasi(S("YENIKOD"));
    const int kModel = liste.alanSirasi(S("MODEL"));
    if (kKod < 0 || kAd < 0 || kKdv < 0 || kFiyat < 0 || kYeni < 0)
        throw IslemReddi(S("Yeni Fiyat Tablosuna Ulaşılamadı! Hata(KOD, AD, KDV, FIYAT ve YENIKOD alanları olmalı)"));
    FiyatListesiSonucu s;
    // Today at midnight is used as the price date and, for new cards, as the opening date.
    const QDateTime gun(bugun, QTime(0, 0));
    auto metin = [](const QVariant& v) { return v.isValid() ? v.toString().trimmed() : QString(); };
    Transaction tr(db);
    // The codes already on cards, read once; the list is matched and added by its whole code.
    QHash<QString, double> kartlar;
    {
        Query q(db, S("SELECT STOK_NO, STOK_KOD_NO FROM STOK"));
        q.exec();
        while (q.next())
            kartlar.insert(q.value(1).toString(), q.value(0).toDouble());
    }
    QList<QVector<QVariant>> yeniler;
    QSet<QString> eklenecek;
    // Prepared once and rebound for each row; every updated card also gets MERKEZ set to 0.
    Query guncelle(db, S("UPDATE STOK SET STOK_ADI_TR=:STOK_ADI_TR, SAT_FYT_TL=:SAT_FYT_TL, YENI_KOD=:YENI_KOD, KDV=COALESCE(:KDV, KDV), "
                         "FYT_TRH=:FYT_TRH, MERKEZ=0 WHERE STOK_NO=:STOK_NO"));
    QSet<QPair<QString, QString>> modeller;
    // Each row is reported once written, skipped rows too.
    for (int r = 0; r < liste.satirSayisi(); satirAdimi(iz, r, liste.satirSayisi()), ++r) {
        const QVector<QVariant> v = liste.satir(r);
        const QString kod = metin(v[kKod]);
        // Rejected rows are counted and listed, with the code as read.
        if (kod.isEmpty() || kod.size() > 25) {
            ++s.reddedilen;
            s.hatalar << S("- | %1 | Kodu boş ya da 25 karakterden uzun. |").arg(kod);
            continue;
        }
        // Names over 45 characters and new codes over 25 are cut short without any report.
        const QString ad = metin(v[kAd]).left(45), yeniKod = metin(v[kYeni]).left(25);
        // A missing price binds a typed NULL, so the card's selling price is cleared. A rate of
        // 17.6 is rounded to 18.
        const QVariant fiyat = v[kFiyat].isValid() ? QVariant(v[kFiyat].toDouble()) : QVariant(QMetaType(QMetaType::Double));
        // A row without a rate keeps the card's own (a new card gets 0 %): the rate is required.
        const QVariant kdv = v[kKdv].isValid() ? QVariant(qRound(v[kKdv].toDouble())) : QVariant(QMetaType(QMetaType::Int));
        if (kartlar.contains(kod)) {
            guncelle.bind(S("STOK_ADI_TR"), ad).bind(S("SAT_FYT_TL"), fiyat).bind(S("YENI_KOD"), yeniKod);
            guncelle.bind(S("KDV"), kdv).bind(S("FYT_TRH"), gun).bind(S("STOK_NO"), kartlar.value(kod)).exec();
            ++s.guncellenen;
        } else if (!eklenecek.contains(kod)) {
            eklenecek.insert(kod);
            // Only the first occurrence of a new code is added; a missing rate becomes 0.
            yeniler << QVector<QVariant>{kod, ad, fiyat, yeniKod, kdv.isNull() ? QVariant(0) : kdv};
        }
        // Models are cut to 15 characters, and each code and model pair is kept once.
        if (kModel >= 0 && !metin(v[kModel]).isEmpty())
            modeller.insert(qMakePair(kod, metin(v[kModel]).left(15)));
    }
    if (!yeniler.isEmpty()) {
        // New cards get consecutive numbers starting from the counter, in list order.
        double no = stokNumaralariAl(db, int(yeniler.size()));
        BatchInsert ins(db, S("STOK"),
                        {S("STOK_NO"), S("STOK_KOD_NO"), S("STOK_ADI_TR"), S("SAT_FYT_TL"), S("YENI_KOD"), S("KDV"),
                         S("ACILIS_TRH"), S("FYT_TRH"), S("GRUP_NO"), S("PAY"), S("MERKEZ")});
        for (const QVector<QVariant>& y : yeniler) {
            ins.value(no++).value(y[0]).value(y[1]).value(y[2]).value(y[3]).value(y[4]);
            // Both dates are today; group, PAY and MERKEZ take the fixed values shown.
            ins.value(gun).value(gun).value(S("PRC")).value(S("P")).value(0);
            ins.endRow();
        }
        ins.flush();
        s.eklenen = int(yeniler.size());
    }
    // Each pair is inserted into PARACTIP only when it is not already there.
    for (const auto& [kod, model] : modeller) {
        Query q(db, S("SELECT 1 FROM PARACTIP WHERE PA_STOK=:KOD AND PA_MODEL=:MODEL"));
        q.bind(S("KOD"), kod).bind(S("MODEL"), model).exec();
        if (!q.next())
            db.exec(S("INSERT INTO PARACTIP (PA_STOK, PA_MODEL) VALUES (:KOD, :MODEL)"), {{S("KOD"), kod}, {S("MODEL"), model}});
    }
    // A last cancel check before the commit lets a cancel still undo the whole list.
    if (iz)
        iz->iptalDenetle();
    tr.commit();
    return s;
}

} // namespace tornaly::stock
