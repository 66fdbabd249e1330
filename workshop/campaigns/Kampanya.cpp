/*
 * Stores and queries two kinds of vehicle campaign. Service campaigns are a KAMPIE row plus a
 * vehicle list in KAMPIEAY, built either from criteria by one INSERT ... SELECT or from chassis
 * numbers pasted from a sheet. Technical campaigns are a KAMPDOC document plus a KAMPANYA chassis
 * list whose YAPILDI column marks the work done; that mark can also be reported to a central
 * database. Saves of either header row go through KayitKilitle with the version the window read.
 * Changes to a campaign whose KAYNAK is "M" are refused, except the whole-campaign delete.
 */
#include "workshop/campaigns/Kampanya.h"
#include "util/GunSiniri.h"

#include "counters/Counters.h"
#include "db/KayitSurumu.h"
#include "guard/IslemReddi.h"
#include "progress/UzunIs.h"
#include "sql/SqlHelpers.h"
#include "workshop/common/RowValues.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/workorders/WorkOrders.h"

#include <QSet>

namespace tornaly::workshop {

namespace {

// One chassis done of `toplam`: the progress window hears of it, and "İptal" ends the run here.
void saseAdimi(IsIzleyici* iz, int bitti, int toplam)
{
    // A null watcher means the caller wants no progress, so the step is skipped and the run cannot
    // be cancelled from here.
    if (!iz)
        return;
    iz->ilerleme(bitti, toplam);
    iz->iptalDenetle();
}
using rowvals::K;
using rowvals::num;
using rowvals::str;

// Every KAMPIE column this code writes. The same array seeds a new campaign, filters the values
// copied for a save, and names the columns for InsertRow and UpdateRow, so a column added here
// reaches all three.
const char* const kKampieKolonlari[] = {"SNO",        "ADI",        "MODEL",   "MODEL_YILI", "MODEL_YILI2",
                                        "GELMEBASTRH", "GELMESONTRH", "KAMPBASTRH", "KAMPSONTRH", "ACIKLAMA",
                                        "TIP",        "ISK_YP",     "ISK_ISC", "KAYNAK",     "DETAYLI",
                                        "UYARI"};
const char* const kKampDocKolonlari[] = {"DOC_NO", "KAMPKOD", "YAZI", "TARIH", "BITTRH", "AKTIF", "TIP", "PAKETKOD"};

// Builds the column-name list for InsertRow and UpdateRow from a column array, in array order. N
// is deduced from the array, so nothing else needs changing when the array grows.
template <std::size_t N>
QStringList kmpKolonlar(const char* const (&k)[N])
{
    QStringList l;
    for (const char* c : k)
        l << K(c);
    return l;
}

// The list columns as KAMPIEAY names them, after SNO.
const QString kKmpListeKolonlari = QStringLiteral(
    "CARI_KOD, SASE_NO, PLAKA, FIRMA_ADI, YETKILI_ADI, YETKILI_SOYAD, MARKA, MODEL, ARC_MODEL_ADI, ARC_MODEL_KODU, "
    "ARC_MODEL_TRH, ADRES_1, ADRES_2, PK, SEMT, ILI, TEL1, TEL2, TEL3, TEL4, EMAIL, KIMLIKNO, VERGINO");
// The same columns read from a vehicle card, its owner and its model.
const QString kKmpListeSecimi = QStringLiteral(
    "C.CARI_KOD, A.SASE_NO, A.PLAKA, C.FIRMA_ADI, C.YETKILI_ADI, C.YETKILI_SOYAD, M.MARKA, M.MODEL, "
    "M.ARC_MODEL_ADI, A.ARC_MODEL_KODU, A.ARC_MODEL_TRH, C.ADRES_1, C.ADRES_2, C.PK, C.SEMT, C.ILI, C.TEL1, C.TEL2, "
    "C.TEL3, C.TEL4, C.EMAIL, SUBSTR(C.KIMLIKNO, 1, 10) AS KIMLIKNO, SUBSTR(C.VN, 1, 11) AS VERGINO");

// Midnight at the start of `d`, used as the inclusive lower bound of a day.
QDateTime kmpGunBasi(const QDate& d) { return QDateTime(d, QTime(0, 0)); }

// FROM and WHERE of the list: the vehicles with their owner and model whose
// chassis has no work order received in the period. NOT EXISTS, so a work
// order without a chassis does not empty the list.
QString listeGovdesi(const KampanyaKriteri& k, QVariantMap& b)
{
    // The period is half-open: from midnight of gelmeBas up to, but excluding, the GunSonuSiniri
    // bound of gelmeSon. `b` collects the parameters as the clauses are appended.
    QString sql = QStringLiteral(
        " FROM ARAC A JOIN CARI C ON C.CARI_KOD = A.CARI_KOD JOIN MODEL M ON M.ARC_MODEL_KODU = A.ARC_MODEL_KODU"
        " WHERE NOT EXISTS (SELECT 1 FROM ISEMRI I WHERE I.SASI_NO = A.SASE_NO AND I.ARAC_GIRIS_TRH >= :BTRH"
        " AND I.ARAC_GIRIS_TRH < :STRH)");
    b.insert(K("BTRH"), kmpGunBasi(k.gelmeBas));
    b.insert(K("STRH"), GunSonuSiniri(k.gelmeSon));
    // Year choice, for example: yil 2015 with yil2 2018 gives the range 2015..2018. yil 2015 with
    // yil2 0 or 2010 gives only 2015. When yil is 0, no year filter is added, whatever yil2 holds.
    if (k.yil > 0 && k.yil2 >= k.yil) {
        sql += QStringLiteral(" AND A.ARC_MODEL_TRH >= :YIL AND A.ARC_MODEL_TRH <= :YIL2");
        b.insert(K("YIL"), k.yil);
        b.insert(K("YIL2"), k.yil2);
    } else if (k.yil > 0) {
        sql += QStringLiteral(" AND A.ARC_MODEL_TRH = :YIL");
        b.insert(K("YIL"), k.yil);
    }
    if (!k.model.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND M.MODEL = :MODEL");
        b.insert(K("MODEL"), k.model.trimmed());
    }
    // The group is compared untrimmed. An empty value, as "Tümü" gives, adds no filter.
    if (!k.cariGrup.isEmpty()) {
        sql += QStringLiteral(" AND C.CARI_GRP_KOD = :GRP");
        b.insert(K("GRP"), k.cariGrup);
    }
    return sql;
}

void kriterKontrol(const KampanyaKriteri& k)
{
    // A single day is allowed, since only an end before the start is refused.
    if (!k.gelmeBas.isValid() || !k.gelmeSon.isValid())
        throw IslemReddi(QStringLiteral("Servise Gelmediği Tarih Aralığını Giriniz!"));
    if (k.gelmeSon < k.gelmeBas)
        throw IslemReddi(QStringLiteral("Servise Gelmediği Tarih Aralığı Hatalı!"));
}

// Copies only the KAMPIE columns, so extra keys such as KAYIT_SURUM or joined fields never reach
// the table. A key missing from `k` is written as a null QVariant.
QVariantMap kampanyaDegerleri(const QVariantMap& k)
{
    QVariantMap v;
    for (const char* c : kKampieKolonlari)
        v.insert(K(c), k.value(K(c)));
    return v;
}

// The version a window's copy was read at; a copy never stored carries none.
qint64 okunanSurum(const QVariantMap& k)
{
    return k.contains(K("KAYIT_SURUM")) ? KayitSurumuOku(k.value(K("KAYIT_SURUM"))) : YeniKayitSurumu;
}

// Writes the campaign row inside the caller's transaction: inserted when new,
// otherwise changed unless it came from the centre. The copy as its window
// read it must still be the stored one; `k` takes the version the save left.
void kampanyaYaz(const Db& db, QVariantMap& k)
{
    // Locks the stored row against the window's version and reads its KAYNAK in the same step. The
    // centre check therefore sees the row as it is under the lock, not as the window's copy shows
    // it.
    const KilitliKayit eski = KayitKilitle(db, {K("KAMPIE"), K("SNO = :S"), {{K("S"), num(k, "SNO")}}}, okunanSurum(k),
                                           {K("KAYNAK")});
    if (eski.mevcut && KampanyaMerkezden(eski.degerler))
        throw IslemReddi(MerkezKampanyaMesaji(), MsgIcon::Warning);
    const QVariantMap v = kampanyaDegerleri(k);
    if (!eski.mevcut)
        InsertRow(db, QStringLiteral("KAMPIE"), v, kmpKolonlar(kKampieKolonlari));
    else
        UpdateRow(db, QStringLiteral("KAMPIE"), v, kmpKolonlar(kKampieKolonlari), {{K("SNO"), num(k, "SNO")}});
    // Set only after the write succeeded. Callers pass a copy, so a refused save leaves their map
    // untouched.
    k[K("KAYIT_SURUM")] = eski.surum;
}

void degisebilirMi(const Db& db, double sno)
{
    const QVariantMap k = ReadRow(db, QStringLiteral("SELECT KAYNAK FROM KAMPIE WHERE SNO = :S"), {{K("S"), sno}});
    if (KampanyaMerkezden(k))
        throw IslemReddi(MerkezKampanyaMesaji(), MsgIcon::Warning);
}

// Trims, drops blanks and keeps the first of each repeat, in input order. Matching is
// case-sensitive. For example, [" A1 ", "A1", "", "B2", "b2"] gives ["A1", "B2", "b2"].
QStringList temizSaseler(const QStringList& hucreler)
{
    QStringList out;
    QSet<QString> gorulen;
    for (const QString& h : hucreler) {
        const QString s = h.trimmed();
        if (s.isEmpty() || gorulen.contains(s))
            continue;
        gorulen.insert(s);
        out << s;
    }
    return out;
}
} // namespace

// Built once on first call and shared by every caller. The empty letter of "Tümü" is what
// listeGovdesi reads as no group filter.
const QList<CariGrupSecenegi>& KampanyaCariGruplari()
{
    static const QList<CariGrupSecenegi> g{{"Tümü", ""},        {"Son Kullanıcı", "K"}, {"Şirket", "R"},
                                           {"Tedarikçi", "T"},  {"Distribütör", "D"},   {"Filo", "F"},
                                           {"Diğer", "Z"}};
    return g;
}

bool KampanyaMerkezden(const QVariantMap& kampanya)
{
    return str(kampanya, "KAYNAK") == QLatin1String("M");
}

QVariantMap KampIEYeni(const Db& db)
{
    // The counter is taken before anything is stored, so an abandoned new campaign leaves a gap in
    // the numbers.
    const double sno = double(TakeCounterNumber(db, QStringLiteral("NEWKAMP")));
    const QDate bugun = ServerToday(db);
    QVariantMap k;
    // Every column is present as a null value, so a window can bind each field of a fresh
    // campaign.
    for (const char* c : kKampieKolonlari)
        k.insert(K(c), QVariant());
    k[K("SNO")] = sno;
    k[K("GELMEBASTRH")] = kmpGunBasi(bugun.addDays(-180));
    k[K("GELMESONTRH")] = kmpGunBasi(bugun);
    k[K("TIP")] = K("S");
    k[K("KAYNAK")] = K("B");
    k[K("DETAYLI")] = 0;
    return k;
}

QVariantMap KampIEOku(const Db& db, double sno)
{
    return ReadRow(db, QStringLiteral("SELECT * FROM KAMPIE WHERE SNO = :S"), {{K("S"), sno}});
}

QList<QVariantMap> KampanyaAracListesi(const Db& db, const KampanyaKriteri& k)
{
    kriterKontrol(k);
    QVariantMap b;
    // Uses the same body as KampanyaListeSakla, so the preview shows the rows that saving would
    // keep.
    const QString govde = listeGovdesi(k, b);
    return ReadRows(db, QStringLiteral("SELECT ") + kKmpListeSecimi + govde + QStringLiteral(" ORDER BY C.CARI_KOD, A.SASE_NO"),
                    b);
}

int KampanyaListeSakla(const Db& db, const QVariantMap& kampanya, const KampanyaKriteri& k)
{
    kriterKontrol(k);
    QVariantMap b;
    const QString govde = listeGovdesi(k, b);
    QVariantMap kayit = kampanya;
    // The criteria are written into the campaign row, recording how its list was built. Blank
    // model and year 0 are stored as null.
    kayit[K("MODEL")] = k.model.trimmed().isEmpty() ? QVariant() : QVariant(k.model.trimmed());
    kayit[K("MODEL_YILI")] = k.yil > 0 ? QVariant(k.yil) : QVariant();
    kayit[K("MODEL_YILI2")] = k.yil2 > 0 ? QVariant(k.yil2) : QVariant();
    kayit[K("GELMEBASTRH")] = kmpGunBasi(k.gelmeBas);
    kayit[K("GELMESONTRH")] = kmpGunBasi(k.gelmeSon);
    Transaction tr(db);
    kampanyaYaz(db, kayit);
    // SNO is bound after listeGovdesi has filled `b`. The CAST gives the bare parameter in the
    // SELECT list an explicit type.
    b.insert(K("SNO"), num(kayit, "SNO"));
    const int n = db.exec(QStringLiteral("INSERT INTO KAMPIEAY (SNO, ") + kKmpListeKolonlari +
                              QStringLiteral(") SELECT CAST(:SNO AS DOUBLE PRECISION), ") + kKmpListeSecimi + govde,
                          b);
    // A list without rows keeps nothing, not even the campaign row.
    if (n <= 0) {
        // Rolling back also undoes the campaign row kampanyaYaz wrote in this transaction.
        tr.rollback();
        return 0;
    }
    tr.commit();
    return n;
}

void KampIEKaydet(const Db& db, QVariantMap& kampanya)
{
    const QDateTime bas = Query::toDateTime(kampanya.value(K("KAMPBASTRH")));
    const QDateTime son = Query::toDateTime(kampanya.value(K("KAMPSONTRH")));
    // The order of the dates is checked only when both are present, so either may stay empty.
    if (bas.isValid() && son.isValid() && son < bas)
        throw IslemReddi(QStringLiteral("Kampanya Bitiş Tarihi Başlangıç Tarihinden Önce Olamaz!"));
    // Both discount rates must lie in 0..100, ends included.
    for (const char* c : {"ISK_YP", "ISK_ISC"})
        if (num(kampanya, c) < 0 || num(kampanya, c) > 100)
            throw IslemReddi(QStringLiteral("İskonto Oranı 0 ile 100 Arasında Olmalıdır!"));
    QVariantMap kayit = kampanya;
    Transaction tr(db);
    kampanyaYaz(db, kayit);
    tr.commit();
    // The caller's map is replaced only after the commit, so it then carries the new version.
    kampanya = kayit;
}

void KampIESil(const Db& db, double sno)
{
    // Both tables are cleared together, so a campaign never outlives its list or the reverse. No
    // centre check is made here.
    Transaction tr(db);
    const QVariantMap b{{K("Nosu"), sno}};
    db.exec(QStringLiteral("DELETE FROM KAMPIE WHERE SNO = :Nosu"), b);
    db.exec(QStringLiteral("DELETE FROM KAMPIEAY WHERE SNO = :Nosu"), b);
    tr.commit();
}

QList<QVariantMap> KampIEListesi(const Db& db, KampIESirasi sira)
{
    // Names and start dates may repeat or be empty; the number keeps the order whole.
    const QString order = sira == KampIESirasi::No          ? QStringLiteral("SNO")
                          : sira == KampIESirasi::Baslangic ? QStringLiteral("KAMPBASTRH, SNO")
                                                            : db.dialect().turkishOrderExpr(QStringLiteral("ADI")) + QStringLiteral(", SNO");
    return ReadRows(db, QStringLiteral("SELECT * FROM KAMPIE ORDER BY ") + order);
}

QList<QVariantMap> KampIEAraclari(const Db& db, double sno, bool sadeceKatilimci)
{
    // A participant is a list row whose ISEMRINO is neither null nor empty. Rows added without a
    // vehicle card have a null CARI_KOD, and COALESCE sorts them as an empty code.
    return ReadRows(db,
                    QStringLiteral("SELECT * FROM KAMPIEAY WHERE SNO = :S") +
                        (sadeceKatilimci ? QStringLiteral(" AND ISEMRINO IS NOT NULL AND ISEMRINO <> ''") : QString()) +
                        QStringLiteral(" ORDER BY COALESCE(CARI_KOD, ''), SASE_NO"),
                    {{K("S"), sno}});
}

void KampIEAracSil(const Db& db, double sno, const QString& sase)
{
    Transaction tr(db);
    // The centre check runs inside the transaction that deletes.
    degisebilirMi(db, sno);
    db.exec(QStringLiteral("DELETE FROM KAMPIEAY WHERE SNO = :S AND SASE_NO = :SASE"),
            {{K("S"), sno}, {K("SASE"), sase.trimmed()}});
    tr.commit();
}

int KampIEExcelSase(const Db& db, const QVariantMap& kampanya, const QStringList& saseler, IsIzleyici* iz)
{
    const QStringList liste = temizSaseler(saseler);
    const double sno = num(kampanya, "SNO");
    Transaction tr(db);
    // A campaign not yet stored is written first, with its version check. The copy in the
    // if-initializer keeps `kampanya` unchanged, and the version it receives is dropped. A stored
    // campaign is only checked for centre origin.
    if (QVariantMap kayit = kampanya; KampIEOku(db, sno).isEmpty())
        kampanyaYaz(db, kayit);
    else
        degisebilirMi(db, sno);
    int eklenen = 0;
    int bitti = 0;
    for (const QString& s : liste) {
        const QVariantMap b{{K("SNO"), sno}, {K("SASE"), s}};
        // A chassis already on this campaign's list is skipped but still counts as a step, so the
        // progress reaches the list size.
        if (!ReadRow(db, QStringLiteral("SELECT 1 AS X FROM KAMPIEAY WHERE SNO = :SNO AND SASE_NO = :SASE"), b).isEmpty()) {
            saseAdimi(iz, ++bitti, int(liste.size()));
            continue;
        }
        // A chassis the vehicle cards know comes with its owner; another is kept alone.
        int n = db.exec(QStringLiteral("INSERT INTO KAMPIEAY (SNO, ") + kKmpListeKolonlari +
                            QStringLiteral(") SELECT CAST(:SNO AS DOUBLE PRECISION), ") + kKmpListeSecimi +
                            QStringLiteral(" FROM ARAC A LEFT JOIN CARI C ON C.CARI_KOD = A.CARI_KOD"
                                           " LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = A.ARC_MODEL_KODU"
                                           " WHERE A.SASE_NO = :SASE"),
                        b);
        // No vehicle card with this chassis exists. The chassis is then stored with every owner
        // column null.
        if (n == 0)
            n = db.exec(QStringLiteral("INSERT INTO KAMPIEAY (SNO, SASE_NO) VALUES (:SNO, :SASE)"), b);
        eklenen += n;
        saseAdimi(iz, ++bitti, int(liste.size()));
    }
    tr.commit();
    return eklenen;
}

// The reception day falls inside the campaign when KAMPBASTRH is before the next-day bound and
// KAMPSONTRH is at or after midnight of `gun`.
QList<QVariantMap> KampanyaSecListesi(const Db& db, const QString& sase, const QString& arcModelKodu, int modelYili,
                                      const QDate& gun)
{
    // In the year test, a null or 0 MODEL_YILI puts no lower limit, and a null or 0 MODEL_YILI2
    // becomes 9999. For example, 2015 and 0 accept a 2020 vehicle. A null DETAYLI counts as 0. MAX
    // picks one segment when several MODEL rows share the code.
    return ReadRows(
        db,
        QStringLiteral(
            "SELECT K.SNO, A.ISEMRINO, A.SASE_NO, A.CARI_KOD, A.TEL1, K.KAMPSONTRH, K.KAMPBASTRH, K.ACIKLAMA,"
            " K.GELMEBASTRH, K.GELMESONTRH, K.TIP, K.ISK_YP, K.ISK_ISC, K.UYARI"
            " FROM KAMPIE K LEFT JOIN KAMPIEAY A ON A.SNO = K.SNO AND A.SASE_NO = :SASE"
            " WHERE K.KAMPBASTRH < :ERTESI AND K.KAMPSONTRH >= :GUN"
            " AND ((COALESCE(K.DETAYLI, 0) = 0 AND COALESCE(K.MODEL_YILI, 0) <= :YIL"
            " AND COALESCE(NULLIF(K.MODEL_YILI2, 0), 9999) >= :YIL"
            " AND (K.MODEL IS NULL OR K.MODEL = '' OR K.MODEL = (SELECT MAX(MD.MODEL) FROM MODEL MD"
            " WHERE MD.ARC_MODEL_KODU = :ARCMODEL)))"
            " OR (K.DETAYLI = 1 AND A.SASE_NO IS NOT NULL))"
            " ORDER BY K.KAMPSONTRH DESC, K.SNO"),
        {{K("SASE"), sase.trimmed()},
         {K("GUN"), kmpGunBasi(gun)},
         {K("ERTESI"), GunSonuSiniri(gun)},
         {K("YIL"), modelYili},
         {K("ARCMODEL"), arcModelKodu.trimmed()}});
}

void IsEmriKampanyaYaz(const Db& db, const QString& isEmriNo, const QString& sase, double yeniSno)
{
    const QVariantMap b{{K("IE"), isEmriNo}, {K("SASE"), sase.trimmed()}, {K("Y"), yeniSno}};
    // Clears this work order's mark from every other campaign's list first, so the mark ends on
    // one campaign at most. With yeniSno 0 or less, only list rows whose SNO equals that value
    // keep the mark.
    db.exec(QStringLiteral("UPDATE KAMPIEAY SET ISEMRINO = NULL WHERE ISEMRINO = :IE AND SNO <> :Y"), b);
    // The mark is set only when the chassis is on the new campaign's list. Otherwise the UPDATE
    // matches no row and only ISEMRI records the campaign.
    if (yeniSno > 0)
        db.exec(QStringLiteral("UPDATE KAMPIEAY SET ISEMRINO = :IE WHERE SNO = :Y AND SASE_NO = :SASE"), b);
    // No transaction is opened here, so these three updates commit or fail with the caller's
    // work-order save.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAMPIE_NO = :KNO WHERE IS_EMRI_NO = :IE"),
            {{K("IE"), isEmriNo}, {K("KNO"), yeniSno > 0 ? QVariant(yeniSno) : QVariant()}});
}

// ---- Technical campaigns ----

QVariantMap KampDocYeni(const Db& db)
{
    QVariantMap d;
    d[K("DOC_NO")] = int(TakeCounterNumber(db, QStringLiteral("NEWKAMPDOC")));
    d[K("KAMPKOD")] = QString();
    d[K("YAZI")] = QString();
    d[K("TARIH")] = kmpGunBasi(ServerToday(db));
    d[K("AKTIF")] = K("E");
    d[K("TIP")] = K("K");
    d[K("PAKETKOD")] = QVariant();
    return d;
}

QList<QVariantMap> KampDocListesi(const Db& db)
{
    return ReadRows(db, QStringLiteral("SELECT * FROM KAMPDOC ORDER BY DOC_NO"));
}

QVariantMap KampDocOku(const Db& db, int docNo)
{
    return ReadRow(db, QStringLiteral("SELECT * FROM KAMPDOC WHERE DOC_NO = :D"), {{K("D"), docNo}});
}

void KampDocKaydet(const Db& db, QVariantMap& doc)
{
    if (str(doc, "KAMPKOD").isEmpty())
        throw IslemReddi(QStringLiteral("Kampanya Kodunu Giriniz!"));
    if (!Query::toDateTime(doc.value(K("TARIH"))).isValid())
        throw IslemReddi(QStringLiteral("Kampanya Tarihini Giriniz!"));
    QVariantMap v;
    for (const char* c : kKampDocKolonlari)
        v.insert(K(c), doc.value(K(c)));
    v[K("KAMPKOD")] = str(doc, "KAMPKOD");
    // A package code of 0 or below is stored as null.
    if (num(doc, "PAKETKOD") <= 0)
        v[K("PAKETKOD")] = QVariant();
    Transaction tr(db);
    // The key is read as an int to match the DOC_NO column, whatever type the window's map holds.
    const QVariantMap key{{K("DOC_NO"), doc.value(K("DOC_NO")).toInt()}};
    // The document as its window read it must still be the stored one.
    const KilitliKayit eski = KayitKilitle(db, {K("KAMPDOC"), K("DOC_NO = :DOC_NO"), key}, okunanSurum(doc));
    if (!eski.mevcut)
        InsertRow(db, QStringLiteral("KAMPDOC"), v, kmpKolonlar(kKampDocKolonlari));
    else
        UpdateRow(db, QStringLiteral("KAMPDOC"), v, kmpKolonlar(kKampDocKolonlari), key);
    tr.commit();
    doc[K("KAYIT_SURUM")] = eski.surum;
}

void KampDocSil(const Db& db, int docNo)
{
    Transaction tr(db);
    const QVariantMap b{{K("D"), docNo}};
    // The chassis list is deleted before its document, in the same transaction.
    db.exec(QStringLiteral("DELETE FROM KAMPANYA WHERE DOC_NO = :D"), b);
    db.exec(QStringLiteral("DELETE FROM KAMPDOC WHERE DOC_NO = :D"), b);
    tr.commit();
}

QList<QVariantMap> KampAracAra(const Db& db, const QString& desen)
{
    // The user's % and _ stay wildcards; the escape character is taken literally.
    QString p;
    // Upper-cased Turkish-style before matching. For example, "ab\c" becomes "AB\\C", so the
    // backslash matches itself.
    for (const QChar c : Dialect::turkishUpper(desen.trimmed())) {
        if (c == QLatin1Char('\\'))
            p += QLatin1Char('\\');
        p += c;
    }
    return ReadRows(db,
                    QStringLiteral("SELECT SASE_NO, MOTOR_NO, PLAKA FROM ARAC WHERE SASE_NO LIKE :P ESCAPE '\\'"
                                   " ORDER BY SASE_NO"),
                    {{K("P"), p}});
}

bool KampanyaAracEkle(const Db& db, int docNo, const QString& sase)
{
    const QString s = sase.trimmed();
    // A blank chassis returns before any transaction or document check.
    if (s.isEmpty())
        return false;
    Transaction tr(db);
    if (KampDocOku(db, docNo).isEmpty())
        throw IslemReddi(QStringLiteral("Önce Kampanya Dokümanını Saklayınız!"));
    const QVariantMap b{{K("D"), docNo}, {K("S"), s}};
    // A chassis already listed returns false without committing; nothing was written.
    if (!ReadRow(db, QStringLiteral("SELECT 1 AS X FROM KAMPANYA WHERE DOC_NO = :D AND SASE_NO = :S"), b).isEmpty())
        return false;
    db.exec(QStringLiteral("INSERT INTO KAMPANYA (DOC_NO, SASE_NO, YAPILDI) VALUES (:D, :S, 0)"), b);
    tr.commit();
    return true;
}

int KampanyaExcelSase(const Db& db, int docNo, const QStringList& hucreler, IsIzleyici* iz)
{
    const QStringList liste = temizSaseler(hucreler);
    Transaction tr(db);
    if (KampDocOku(db, docNo).isEmpty())
        throw IslemReddi(QStringLiteral("Önce Kampanya Dokümanını Saklayınız!"));
    int eklenen = 0;
    int bitti = 0;
    for (const QString& s : liste) {
        const QVariantMap b{{K("D"), docNo}, {K("S"), s}};
        // Only rows actually inserted are counted. Repeats already on the list still count as
        // progress steps.
        if (ReadRow(db, QStringLiteral("SELECT SASE_NO FROM KAMPANYA WHERE DOC_NO = :D AND SASE_NO = :S"), b).isEmpty())
            eklenen += db.exec(QStringLiteral("INSERT INTO KAMPANYA (DOC_NO, SASE_NO, YAPILDI) VALUES (:D, :S, 0)"), b);
        saseAdimi(iz, ++bitti, int(liste.size()));
    }
    tr.commit();
    return eklenen;
}

QList<QVariantMap> KampanyaAraclari(const Db& db, int docNo)
{
    return ReadRows(db, QStringLiteral("SELECT DOC_NO, SASE_NO, YAPILDI FROM KAMPANYA WHERE DOC_NO = :D ORDER BY SASE_NO"),
                    {{K("D"), docNo}});
}

void KampanyaAracSil(const Db& db, int docNo, const QString& sase)
{
    Transaction tr(db);
    db.exec(QStringLiteral("DELETE FROM KAMPANYA WHERE DOC_NO = :D AND SASE_NO = :S"),
            {{K("D"), docNo}, {K("S"), sase.trimmed()}});
    tr.commit();
}

int KampanyaYapildiDegistir(const Db& db, int docNo, const QString& sase)
{
    Transaction tr(db);
    const QVariantMap b{{K("D"), docNo}, {K("S"), sase.trimmed()}};
    // The row lock keeps two concurrent toggles from reading the same mark and both writing the
    // same new value.
    const QVariantMap r = ReadRow(db, QStringLiteral("SELECT YAPILDI FROM KAMPANYA WHERE DOC_NO = :D AND SASE_NO = :S") +
                                          db.dialect().rowLockSuffix(),
                                  b);
    // A missing row also answers 0, which callers cannot tell apart from a mark switched off.
    if (r.isEmpty())
        return 0;
    // Any stored value other than 1, null included, becomes 1.
    const int yeni = r.value(K("YAPILDI")).toInt() == 1 ? 0 : 1;
    QVariantMap u = b;
    u.insert(K("Y"), yeni);
    db.exec(QStringLiteral("UPDATE KAMPANYA SET YAPILDI = :Y WHERE DOC_NO = :D AND SASE_NO = :S"), u);
    tr.commit();
    return yeni;
}

void KampanyaYapildiYaz(const Db& db, int docNo, const QString& sase, int yapildi)
{
    if (yapildi != 0 && yapildi != 1)
        throw IslemReddi(QStringLiteral("Yapıldı 1 ya da 0 olabilir."), MsgIcon::Warning);
    // Zero rows updated means the row is gone, so the deleted-record message is shown.
    if (db.exec(QStringLiteral("UPDATE KAMPANYA SET YAPILDI = :Y WHERE DOC_NO = :D AND SASE_NO = :S"),
                {{K("Y"), yapildi}, {K("D"), docNo}, {K("S"), sase.trimmed()}})
        == 0)
        throw IslemReddi(KayitSilinmisMesaji(), MsgIcon::Warning);
}

QList<QVariantMap> AracTeknikKampanyalari(const Db& db, const QString& sase)
{
    // A blank chassis answers an empty list without querying.
    if (sase.trimmed().isEmpty())
        return {};
    // A null YAPILDI counts as not done. Documents with AKTIF 'E' come first, then by number.
    return ReadRows(db,
                    QStringLiteral("SELECT D.DOC_NO, D.KAMPKOD, D.PAKETKOD, D.AKTIF, K.SASE_NO FROM KAMPDOC D"
                                   " JOIN KAMPANYA K ON K.DOC_NO = D.DOC_NO"
                                   " WHERE K.SASE_NO = :S AND (K.YAPILDI = 0 OR K.YAPILDI IS NULL)"
                                   " ORDER BY CASE WHEN D.AKTIF = 'E' THEN 0 ELSE 1 END, D.DOC_NO"),
                    {{K("S"), sase.trimmed()}});
}

bool TeknikKampanyaVar(const Db& db, const QString& sase)
{
    // Any open row counts, whether or not its document is active.
    return !ReadRow(db,
                    QStringLiteral("SELECT 1 AS X FROM KAMPANYA WHERE SASE_NO = :S AND (YAPILDI = 0 OR YAPILDI IS NULL)"),
                    {{K("S"), sase.trimmed()}})
                .isEmpty();
}

void TeknikKampanyaMerkezeGonder(const Db& central, const Db& db, const SessionContext& ctx, int docNo,
                                 const QString& sase, const QString& isEmriNo)
{
    // The document is read before any transaction, only to check it exists and to take its KAMPKOD
    // for the central row.
    const QString s = sase.trimmed();
    const QVariantMap doc = KampDocOku(db, docNo);
    if (doc.isEmpty() || s.isEmpty())
        throw IslemReddi(QStringLiteral("Aracın Açık Teknik Kampanyası Yok!"));
    if (isEmriNo.trimmed().isEmpty())
        throw IslemReddi(QStringLiteral("Lütfen İşemri Seçiniz"));
    // The dealer code from the session is part of the duplicate key on the centre, together with
    // document and chassis.
    const QString bayi = ctx.UretBKod.trimmed();
    const QVariantMap b{{K("B"), bayi}, {K("D"), docNo}, {K("S"), s}};
    // Local first under its lock, then the centre: the centre's commit decides,
    // and a failure there leaves the local mark as it was.
    Transaction yerel(db);
    // Locks the local row so that no other session changes the mark while the centre is written.
    const QVariantMap satir = ReadRow(
        db, QStringLiteral("SELECT YAPILDI FROM KAMPANYA WHERE DOC_NO = :D AND SASE_NO = :S") + db.dialect().rowLockSuffix(),
        {{K("D"), docNo}, {K("S"), s}});
    if (satir.isEmpty())
        throw IslemReddi(QStringLiteral("Aracın Açık Teknik Kampanyası Yok!"));
    // The local row is set to done, but this is not committed until the central insert has
    // committed.
    db.exec(QStringLiteral("UPDATE KAMPANYA SET YAPILDI = 1 WHERE DOC_NO = :D AND SASE_NO = :S"),
            {{K("D"), docNo}, {K("S"), s}});
    {
        Transaction merkez(central);
        // An earlier report of the same dealer, document and chassis is refused before anything is
        // inserted centrally.
        if (!ReadRow(central,
                     QStringLiteral("SELECT 1 AS X FROM KAMPYAPILAN WHERE BAYI_KOD = :B AND DOC_NO = :D AND SASE_NO = :S"), b)
                 .isEmpty())
            throw IslemReddi(QStringLiteral("Bu Kampanya Merkeze Daha Önce Gönderilmiş!"));
        QVariantMap v = b;
        v.insert(K("K"), str(doc, "KAMPKOD"));
        v.insert(K("IE"), isEmriNo.trimmed());
        // The time is taken from the central server, not the local clock.
        v.insert(K("T"), CentralServerNow(central));
        central.exec(QStringLiteral("INSERT INTO KAMPYAPILAN (BAYI_KOD, DOC_NO, KAMPKOD, SASE_NO, ISEMRI_NO, TARIH)"
                                    " VALUES (:B, :D, :K, :S, :IE, :T)"),
                     v);
        merkez.commit();
    }
    yerel.commit();
}

void KampanyaKontrolleriniKur()
{
    // Hands TeknikKampanyaVar to SetKampanyaBelgesiKontrol, so that code can ask whether a chassis
    // has an open technical campaign.
    SetKampanyaBelgesiKontrol([](const Db& db, const QString& sase) { return TeknikKampanyaVar(db, sase); });
}

} // namespace tornaly::workshop
