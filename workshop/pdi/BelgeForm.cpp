/*
 * Builds, reads and stores check-list documents and their answers. A new document takes its id
 * from a counter and the server's day, then loads its question list. The pickers copy vehicle and
 * customer columns into the row map from a work order or a vehicle card. Saving refuses unanswered
 * check points, then writes the row and every answer in one transaction that is retried on
 * request, and finally reloads the stored document into the caller's record. A document that is
 * already stored takes its change stamp from the central server's clock, read before each
 * attempt's transaction opens.
 */
#include "workshop/pdi/BelgeForm.h"
#include "db/NullIfEmpty.h"
#include "workshop/pdi/PdiOrtak.h"
#include "workshop/vehicles/RecordIo.h"
#include "context/SessionContext.h"
#include "counters/Counters.h"
#include "db/KayitSurumu.h"
#include "db/DbError.h"
#include "db/Dialect.h"
#include "guard/IslemReddi.h"
#include "guard/SatirKontrol.h"
#include "services/CentralServices.h"
#include "sql/SqlHelpers.h"

namespace tornaly::workshop {

using namespace pdiortak;

namespace {

// The columns a save can write. The save drops the stamp columns that don't apply to an insert or
// an update; KAYIT_SURUM is not listed, so it is never written from here.
QStringList belgeKolonlari()
{
    return {K("BEL_ID"),        K("BEL_TIP"),       K("BEL_SIRA_NO"),   K("BEL_TARIH"),     K("BEL_PER_KOD"),
            K("BEL_ONAY_PER"),  K("BEL_ISEMRI"),    K("BEL_SASE_NO"),   K("BEL_MOTOR_NO"),  K("BEL_PLAKA"),
            K("BEL_MODEL"),     K("BEL_MODEL_YIL"), K("BEL_ARAC_YAS"),  K("BEL_KM"),        K("BEL_TRAFIK_TRH"),
            K("BEL_CARI_KOD"),  K("BEL_CARI_AD"),   K("BEL_CARI_IRT"),  K("BEL_CARI_TEL1"), K("BEL_CARI_TEL2"),
            K("BEL_FAKS"),      K("BEL_VNO"),       K("BEL_EMAIL"),     K("BEL_VD"),        K("BEL_ACIKLAMA1"),
            K("INS_DATE"),      K("INS_USER"),      K("UPD_DATE"),      K("UPD_USER")};
}

// Name, contact, phones and tax data of the customer onto the document.
void cariDoldur(QVariantMap& row, const QVariantMap& c)
{
    row[K("BEL_CARI_KOD")] = NullIfBlankValue(metin(c, "CARI_KOD"));
    // The two name parts are joined with a space and trimmed, so an empty second part leaves no
    // trailing blank and two empty parts give an empty string before NullIfBlankValue.
    row[K("BEL_CARI_AD")] = NullIfBlankValue((metin(c, "FIRMA_ADI") + QLatin1Char(' ') + metin(c, "FIRMA_ADI2")).trimmed());
    row[K("BEL_CARI_IRT")] = NullIfBlankValue((metin(c, "YETKILI_ADI") + QLatin1Char(' ') + metin(c, "YETKILI_SOYAD")).trimmed());
    row[K("BEL_CARI_TEL1")] = NullIfBlankValue(metin(c, "TEL1"));
    // The document's second phone is taken from the customer's TEL3 column, not TEL2.
    row[K("BEL_CARI_TEL2")] = NullIfBlankValue(metin(c, "TEL3"));
    row[K("BEL_VD")] = NullIfBlankValue(metin(c, "VD"));
    row[K("BEL_VNO")] = NullIfBlankValue(metin(c, "VN"));
}

// Sets the model year and the vehicle's age from year text. Example: " 2019 " with a server year
// of 2024 gives BEL_MODEL_YIL 2019 and BEL_ARAC_YAS 5; a year later than the server's gives a
// negative age.
void modelYili(const Db& db, QVariantMap& row, const QString& yilMetni)
{
    bool ok = false;
    const int yil = yilMetni.trimmed().toInt(&ok);
    if (!ok)
        return; // a model year that is no number leaves both as they are
    row[K("BEL_MODEL_YIL")] = yil;
    row[K("BEL_ARAC_YAS")] = SunucuTarih(db).year() - yil;
}

QString kullaniciMetni(const SessionContext& ctx)
{
    // The insert or update user stamp: the branch code, '/', then the user name, cut to at most 32
    // characters.
    return (ctx.UretBKod + QLatin1Char('/') + ctx.AktifKullanici.name).left(32);
}
} // namespace

int SP_NEW_BELGEFORM(const Db& db)
{
    return int(TakeCounterNumber(db, QStringLiteral("NEWBELGEFORM")));
}

int BelgeFormBul(const Db& db, int tip, const QString& isEmriNo, const QString& sase)
{
    const QString ie = isEmriNo.trimmed();
    const QString s = sase.trimmed();
    // With neither key given there is nothing to match, so no query runs.
    if (ie.isEmpty() && s.isEmpty())
        return -1;
    // Only documents of the caller's type: a chassis that has a document of
    // another type gets its own of this type.
    Query q(db, QStringLiteral("SELECT MIN(BEL_ID) FROM BELGEFORM WHERE BEL_TIP = :TIP AND "
                               "((BEL_ISEMRI = :IE AND :IE2 <> '') OR (BEL_SASE_NO = :SASE AND :SASE2 <> ''))"));
    // Each value is bound under two names so that the emptiness tests have their own placeholders;
    // an empty value then matches nothing on its side, so blank BEL_ISEMRI rows are not picked up
    // by an empty work order.
    q.bind(K("TIP"), tip).bind(K("IE"), ie).bind(K("IE2"), ie).bind(K("SASE"), s).bind(K("SASE2"), s).exec();
    // MIN gives one row even when nothing matches, with a NULL value, which maps to -1.
    if (!q.next() || q.value(0).isNull())
        return -1;
    return q.value(0).toInt();
}

QList<BelgeSoru> BelgeSorulari(const Db& db, int belId, int tip)
{
    Query say(db, QStringLiteral("SELECT COUNT(*) FROM BELGEFORMCEVAP WHERE BEL_ID = :ID"));
    say.bind(K("ID"), belId).exec();
    say.next();
    // Any stored answer switches the filter, so the document keeps showing the questions it was
    // filled with even after they are deactivated.
    const bool cevapli = say.value(0).toLongLong() > 0;
    const QString kosul = cevapli ? QStringLiteral("(C.BEL_ID IS NOT NULL OR S.BS_SORU_TIP = 1)")
                                  : QStringLiteral("S.BS_AKTIF = 1");
    // The left join keeps answers to this document only; a question without one comes back with
    // null BS_DEGER and BS_BILGI.
    Query q(db, QStringLiteral("SELECT S.BS_ID, S.BS_SORU_NO, S.BS_SORU_TEXT, S.BS_SORU_TIP, C.BS_DEGER, C.BS_BILGI "
                               "FROM BELGEFORMSORU S LEFT JOIN BELGEFORMCEVAP C ON C.BS_ID = S.BS_ID AND C.BEL_ID = :ID "
                               "WHERE S.BS_BELGE_TIP = :TIP AND ") +
                    kosul + QStringLiteral(" ORDER BY S.BS_SIRA_NO, S.BS_ID"));
    q.bind(K("ID"), belId).bind(K("TIP"), tip).exec();
    QList<BelgeSoru> out;
    while (q.next()) {
        BelgeSoru s;
        s.BS_ID = int(q.integer(K("BS_ID")));
        s.BS_SORU_NO = int(q.integer(K("BS_SORU_NO")));
        s.BS_SORU_TEXT = q.str(K("BS_SORU_TEXT")).trimmed();
        s.baslik = q.integer(K("BS_SORU_TIP")) == 1;
        // A null value is left as a null QVariant, which marks the question unanswered and makes
        // BelgeFormKaydet refuse the save.
        if (!q.isNull(K("BS_DEGER")))
            s.BS_DEGER = int(q.integer(K("BS_DEGER")));
        s.BS_BILGI = q.str(K("BS_BILGI"));
        out << s;
    }
    return out;
}

// The id is taken when the form is created, before any save. Its question list comes from
// BelgeSorulari for that fresh id, which has no answers yet, so it holds the type's active
// questions.
BelgeFormKaydi BelgeFormYeni(const Db& db, const SessionContext& ctx, int tip)
{
    BelgeFormKaydi b;
    b.row[K("BEL_ID")] = SP_NEW_BELGEFORM(db);
    b.row[K("BEL_TIP")] = tip;
    b.row[K("BEL_PER_KOD")] = NullIfBlankValue(ctx.AktifKullanici.per_kod);
    b.row[K("BEL_TARIH")] = QDateTime(SunucuTarih(db), QTime(0, 0));
    b.sorular = BelgeSorulari(db, b.row.value(K("BEL_ID")).toInt(), tip);
    return b;
}

BelgeFormKaydi BelgeFormOku(const Db& db, int belId, int tip)
{
    BelgeFormKaydi b;
    b.row = ReadRow(db, QStringLiteral("SELECT * FROM BELGEFORM WHERE BEL_ID = :BEL_ID"), {{K("BEL_ID"), belId}});
    // An empty row means no document has this id; the questions are still read for the given type.
    b.kayitli = !b.row.isEmpty();
    b.sorular = BelgeSorulari(db, belId, tip);
    return b;
}

void BelgeIsemriDoldur(const Db& db, QVariantMap& row, const QString& isEmriNo)
{
    const QVariantMap ie = ReadRow(
        db,
        QStringLiteral("SELECT I.IS_EMRI_NO, I.SASI_NO, I.MOTOR_NO, I.PLAKA_NO, I.ARAC_TIP, I.ARAC_MODEL, I.KM, "
                       "I.TESLIM_TRH, I.CARI_KOD, C.FIRMA_ADI, C.FIRMA_ADI2, C.TEL1, C.TEL2, C.TEL3, C.TEL4, C.VD, C.VN, "
                       "C.YETKILI_ADI, C.YETKILI_SOYAD, M.ARC_MODEL_ADI FROM ISEMRI I "
                       "LEFT JOIN CARI C ON C.CARI_KOD = I.CARI_KOD "
                       "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = I.ARAC_TIP WHERE I.IS_EMRI_NO = :NO"),
        {{K("NO"), isEmriNo.trimmed()}});
    // The refusal is thrown before any assignment, so the row is left exactly as it was.
    if (ie.isEmpty())
        throw IslemReddi(QStringLiteral("İş Emri Bulunamadı!"), MsgIcon::Warning);
    row[K("BEL_ISEMRI")] = metin(ie, "IS_EMRI_NO");
    row[K("BEL_SASE_NO")] = NullIfBlankValue(metin(ie, "SASI_NO"));
    row[K("BEL_MOTOR_NO")] = NullIfBlankValue(metin(ie, "MOTOR_NO"));
    row[K("BEL_PLAKA")] = NullIfBlankValue(metin(ie, "PLAKA_NO"));
    // KM and the delivery date are copied unchanged, including nulls.
    row[K("BEL_KM")] = ie.value(K("KM"));
    row[K("BEL_MODEL")] = NullIfBlankValue(metin(ie, "ARAC_TIP"));
    modelYili(db, row, metin(ie, "ARAC_MODEL"));
    row[K("BEL_TRAFIK_TRH")] = ie.value(K("TESLIM_TRH"));
    cariDoldur(row, ie);
}

void BelgeAracDoldur(const Db& db, QVariantMap& row, const QString& sase)
{
    const QVariantMap a = ReadRow(
        db,
        QStringLiteral("SELECT A.SASE_NO, A.MOTOR_NO, A.PLAKA, A.ARC_MODEL_KODU, A.ARC_MODEL_TRH, A.GARANTI_BAS, "
                       "A.CARI_KOD, C.FIRMA_ADI, C.FIRMA_ADI2, C.TEL1, C.TEL3, C.VD, C.VN, C.YETKILI_ADI, C.YETKILI_SOYAD "
                       "FROM ARAC A LEFT JOIN CARI C ON C.CARI_KOD = A.CARI_KOD "
                       "LEFT JOIN MODEL M ON M.ARC_MODEL_KODU = A.ARC_MODEL_KODU WHERE A.SASE_NO = :SASE"),
        {{K("SASE"), sase.trimmed()}});
    if (a.isEmpty())
        throw IslemReddi(QStringLiteral("Araç Bulunamadı!"), MsgIcon::Warning);
    row[K("BEL_SASE_NO")] = metin(a, "SASE_NO");
    row[K("BEL_MOTOR_NO")] = NullIfBlankValue(metin(a, "MOTOR_NO"));
    row[K("BEL_PLAKA")] = NullIfBlankValue(metin(a, "PLAKA"));
    row[K("BEL_MODEL")] = NullIfBlankValue(metin(a, "ARC_MODEL_KODU"));
    modelYili(db, row, metin(a, "ARC_MODEL_TRH"));
    // The vehicle card carries no mileage, so any mileage from an earlier pick is cleared.
    row[K("BEL_KM")] = QVariant();
    // A warranty start on or before day 100 (1900-04-09) stands for none.
    const QDateTime garanti = Query::toDateTime(a.value(K("GARANTI_BAS")));
    row[K("BEL_TRAFIK_TRH")] = garanti.isValid() && garanti.date() > QDate(1900, 4, 9) ? QVariant(garanti) : QVariant();
    cariDoldur(row, a);
}

bool BelgeAracUyumlu(const Db& db, const QVariantMap& row)
{
    const QVariantMap a = ReadRow(db,
                                  QStringLiteral("SELECT SASE_NO, MOTOR_NO, PLAKA, ARAC.ARC_MODEL_KODU, ARAC.ARC_MODEL_TRH, "
                                                 "GARANTI_BAS FROM ARAC WHERE SASE_NO = :SASE"),
                                  {{K("SASE"), metin(row, "BEL_SASE_NO")}});
    // No card for the chassis, or a model code that differs from the document's, counts as a
    // mismatch.
    if (a.isEmpty() || metin(a, "ARC_MODEL_KODU") != metin(row, "BEL_MODEL"))
        return false;
    const QDateTime garanti = Query::toDateTime(a.value(K("GARANTI_BAS")));
    const QDateTime trafik = Query::toDateTime(row.value(K("BEL_TRAFIK_TRH")));
    // A document without a valid registration date has nothing further to compare.
    if (!trafik.isValid())
        return true;
    // Example: a registration on 2023-05-01 with a warranty start of 2023-04-30 gives false; a
    // start on 2023-05-01 or later gives true.
    return garanti.isValid() && garanti >= trafik;
}

namespace {

// A document stored before takes its change stamp from the central server's
// clock, read before the company transaction opens; a new one needs none
// (invalid). Without the central server the change cannot be stamped and is
// refused.
QDateTime degisiklikSaati(const Db& db, const SessionContext& ctx, int belId)
{
    // The id is not stored yet, so this is a first save and needs no stamp.
    if (ReadRow(db, QStringLiteral("SELECT BEL_ID FROM BELGEFORM WHERE BEL_ID = :ID"), {{K("ID"), belId}}).isEmpty())
        return {};
    const QString yok = QStringLiteral("Merkeze bağlanılamadı! Kayıtlı belgedeki değişiklik, değişiklik tarihi "
                                       "merkezden alındığı için merkez bağlantısı olmadan saklanamaz.");
    const Db central = MerkezBaglantisi(ctx);
    if (!central.isValid())
        throw IslemReddi(yok, MsgIcon::Warning);
    try {
        // A DbError is logged and turned into the same refusal as a missing connection; any other
        // exception passes through.
        return CentralServerNow(central);
    } catch (const DbError& e) {
        LogDbError(e);
        throw IslemReddi(yok, MsgIcon::Warning);
    }
}

} // namespace

void BelgeFormKaydet(const Db& db, const SessionContext& ctx, BelgeFormKaydi& b)
{
    // Headings are never answered, so only non-heading questions are checked; this runs before any
    // database work.
    for (const BelgeSoru& s : b.sorular)
        if (!s.baslik && s.BS_DEGER.isNull())
            throw IslemReddi(QStringLiteral("Lütfen kontrol noktalarını doldurunuz"), MsgIcon::Warning);
    // w holds the row across attempts. Each attempt works on a fresh copy r, so the sequence
    // number and stamps of a failed attempt never reach the next one; w takes r only after a
    // commit.
    QVariantMap w = b.row;
    const int belId = w.value(K("BEL_ID")).toInt();
    RetryAfterAsking(db, [&] {
        QVariantMap r = w;
        const QDateTime degisiklik = degisiklikSaati(db, ctx, belId);
        Transaction tx(db);
        const QDateTime simdi = SunucuTarihSaat(db);
        // A document without a valid date gets midnight of the server's day.
        if (!Query::toDateTime(r.value(K("BEL_TARIH"))).isValid())
            r[K("BEL_TARIH")] = QDateTime(simdi.date(), QTime(0, 0));
        // Locks the existing row and decides insert or update inside the transaction, so two
        // copies cannot both take the insert path for one id.
        Query var(db, QStringLiteral("SELECT BEL_SIRA_NO FROM BELGEFORM WHERE BEL_ID = :ID") + db.dialect().rowLockSuffix());
        var.bind(K("ID"), belId).exec();
        const bool kayitli = var.next();
        var.finish();
        // The cards the document names are held until it is stored.
        KartlarVar(db, {{KartTuru::Arac, r.value(K("BEL_SASE_NO")), {}, {}},
                        {KartTuru::Model, r.value(K("BEL_MODEL")), {}, {}},
                        {KartTuru::Cari, r.value(K("BEL_CARI_KOD")), {}, {}},
                        {KartTuru::Personel, r.value(K("BEL_PER_KOD")), {}, {}},
                        {KartTuru::Personel, r.value(K("BEL_ONAY_PER")), {}, {}}});
        // A document saved from another copy meanwhile is refused.
        if (kayitli)
            KayitKilitle(db, {QStringLiteral("BELGEFORM"), QStringLiteral("BEL_ID = :ID"), {{K("ID"), belId}}},
                         KayitSurumuOku(w.value(K("KAYIT_SURUM"))));
        QStringList kolonlar = belgeKolonlari();
        if (!kayitli) {
            // Inside the transaction: a rolled-back save gives its number back.
            r[K("BEL_SIRA_NO")] = int(TakeCounterNumber(db, QStringLiteral("NEWBELSIRA")));
            r[K("INS_DATE")] = simdi;
            r[K("INS_USER")] = kullaniciMetni(ctx);
            // A first save writes no update stamps.
            kolonlar.removeAll(K("UPD_DATE"));
            kolonlar.removeAll(K("UPD_USER"));
        } else {
            // Stored by another copy since the check above: that copy's save wins.
            if (!degisiklik.isValid())
                throw IslemReddi(KayitEskiKopyaMesaji());
            r[K("UPD_DATE")] = degisiklik;
            r[K("UPD_USER")] = kullaniciMetni(ctx);
            // An update never rewrites the key, the sequence number or the insert stamps.
            for (const char* c : {"BEL_ID", "BEL_SIRA_NO", "INS_DATE", "INS_USER"})
                kolonlar.removeAll(K(c));
        }
        QVariantMap binds;
        for (const QString& c : kolonlar)
            binds.insert(c, r.value(c));
        if (!kayitli) {
            db.exec(InsertSql(QStringLiteral("BELGEFORM"), kolonlar), binds);
        } else {
            // BEL_ID was removed from the column list, so it is bound here for the WHERE clause
            // only.
            binds.insert(K("BEL_ID"), belId);
            db.exec(QStringLiteral("UPDATE BELGEFORM SET ") + AssignSql(kolonlar) + QStringLiteral(" WHERE BEL_ID = :BEL_ID"),
                    binds);
        }
        // Keyed on (BEL_ID, BS_ID), so a later save overwrites each question's earlier answer
        // instead of adding a row.
        const QString upsert = db.dialect().upsert(QStringLiteral("BELGEFORMCEVAP"), {K("BEL_ID"), K("BS_ID")},
                                                   {K("BEL_ID"), K("BS_ID"), K("BS_DEGER"), K("BS_BILGI")});
        for (const BelgeSoru& s : b.sorular) {
            if (s.baslik)
                continue;
            db.exec(upsert, {{K("BEL_ID"), belId},
                             {K("BS_ID"), s.BS_ID},
                             {K("BS_DEGER"), s.BS_DEGER},
                             {K("BS_BILGI"), NullIfBlankValue(s.BS_BILGI)}});
        }
        tx.commit();
        w = r;
    });
    // Reloading gives the caller the stored row with its current version, kayitli set, and the
    // question list as the database now has it.
    b = BelgeFormOku(db, belId, w.value(K("BEL_TIP")).toInt());
}

} // namespace tornaly::workshop
