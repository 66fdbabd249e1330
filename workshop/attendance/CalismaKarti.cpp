/*
 * Stores daily work cards (PERWORKM) and their lines (PERWORKD) and keeps each card's totals
 * derived from its lines. Saving a card validates it, then either updates it under a
 * record-version lock or inserts it with the next free number. Saving or deleting a line writes
 * the line and then recomputes the totals through CalismaToplamlariniYaz, all inside one
 * transaction. CalismaToplami sorts each line by its type into productive, worked and sold hours.
 * Each save sets AKTARILDI back to 0.
 */
#include "workshop/attendance/CalismaKarti.h"
#include "util/GunSiniri.h"
#include "guard/IslemReddi.h"
#include "db/KayitSurumu.h"

namespace tornaly::workshop {

namespace {
// Times of day sit on day 0, as the card's time editors keep them.
QVariant pdksSaatDegeri(const QTime& t)
{
    // An invalid time becomes a typed null QDateTime, so the column is written as NULL. A time
    // such as 08:30 is stored on 1899-12-30.
    return t.isValid() ? QVariant(QDateTime(QDate(1899, 12, 30), t)) : QVariant(QMetaType(QMetaType::QDateTime));
}
} // namespace

// A blank type is ignored entirely, including its sold hours. Sold hours are added for every other
// line. Types starting with D, G, M or P count as both productive and worked. The exact types
// W1–W4, W8 and W9 count only as worked. For example, "D1" with 2 actual and 1.5 sold adds 2, 2
// and 1.5, while "W5" adds only its sold hours.
void CalismaToplami::ekle(const QString& isTip, double fiili, double satilan)
{
    const QString t = isTip.trimmed();
    if (t.isEmpty())
        return;
    m_satilan += satilan;
    const QChar ilk = t.at(0);
    if (ilk == QLatin1Char('D') || ilk == QLatin1Char('G') || ilk == QLatin1Char('M') || ilk == QLatin1Char('P')) {
        m_verimli += fiili;
        m_calis += fiili;
        return;
    }
    for (const char* w : {"W1", "W2", "W3", "W4", "W8", "W9"})
        if (t == QLatin1String(w))
            m_calis += fiili;
}

double CalismaToplami::calisilan() const
{
    // When the paid-break flag is set, half an hour is taken off only if the result stays above
    // zero. So 8.0 gives 7.5, while 0.4 and 0.5 stay as they are.
    if (m_mola && m_calis - 0.5 > 0)
        return m_calis - 0.5;
    return m_calis;
}

QString CalismaSatirTipi(const QString& secim)
{
    // Only the first two characters are kept, then trimmed. "D1 Direkt" gives "D1", and an empty
    // or blank choice falls back to "M".
    const QString t = secim.left(2).trimmed();
    return t.isEmpty() ? QStringLiteral("M") : t;
}

double CalismaFiiliSaat(const QTime& bas, const QTime& bit)
{
    // If either time is missing, the result is 0. Otherwise it is the hour difference within one
    // day: 08:15 to 12:45 gives 4.5, and an end before the start gives a negative value.
    if (!bas.isValid() || !bit.isValid())
        return 0;
    return double(bas.msecsTo(bit)) / 3600000.0;
}

QList<double> CalismaKartNolari(const Db& db)
{
    QList<double> out;
    Query q(db, QStringLiteral("SELECT KONT_KART_NO FROM PERWORKM ORDER BY TARIH, PER_KOD, KONT_KART_NO"));
    q.exec();
    while (q.next())
        out << q.num(pdks::U("KONT_KART_NO"));
    return out;
}

// When no card has this number, a default-constructed card comes back with none of its fields
// read.
CalismaKarti CalismaKartiOku(const Db& db, double no)
{
    CalismaKarti k;
    Query q(db, QStringLiteral("SELECT * FROM PERWORKM WHERE KONT_KART_NO = :N"));
    q.bind(pdks::U("N"), no).exec();
    if (!q.next())
        return k;
    k.KONT_KART_NO = no;
    k.PER_KOD = q.str(pdks::U("PER_KOD"));
    k.TARIH = q.date(pdks::U("TARIH"));
    k.VERIMLI_SAAT = q.num(pdks::U("VERIMLI_SAAT"));
    k.CALIS_SAAT = q.num(pdks::U("CALIS_SAAT"));
    k.SATILAN_SAAT = q.num(pdks::U("SATILAN_SAAT"));
    k.UCRETLI_MOLA = q.integer(pdks::U("UCRETLI_MOLA")) != 0;
    k.KAYIT_SURUM = KayitSurumuOku(q.value(pdks::U("KAYIT_SURUM")));
    return k;
}

QList<CalismaSatiri> CalismaSatirlari(const Db& db, double no)
{
    QList<CalismaSatiri> out;
    Query q(db, QStringLiteral("SELECT * FROM PERWORKD WHERE KONT_KART_NO = :N ORDER BY SIRA_NO"));
    q.bind(pdks::U("N"), no).exec();
    while (q.next()) {
        CalismaSatiri s;
        s.SIRA_NO = int(q.integer(pdks::U("SIRA_NO")));
        s.IS_TIP = q.str(pdks::U("IS_TIP"));
        s.IS_EMRI_NO = q.str(pdks::U("IS_EMRI_NO"));
        s.SATILAN_SAAT = q.num(pdks::U("SATILAN_SAAT"));
        // A null start or end time stays an invalid QTime; only the time part of a stored value is
        // kept.
        if (!q.isNull(pdks::U("BAS_SAAT")))
            s.BAS_SAAT = q.dateTime(pdks::U("BAS_SAAT")).time();
        if (!q.isNull(pdks::U("BIT_SAAT")))
            s.BIT_SAAT = q.dateTime(pdks::U("BIT_SAAT")).time();
        s.FIILI_SAAT = q.num(pdks::U("FIILI_SAAT"));
        out << s;
    }
    return out;
}

double CalismaKartiBul(const Db& db, const QDate& gun, const QString& perKod)
{
    // The day is matched as a half-open range from the day's start to the GunSonuSiniri bound, so
    // a time anywhere in that day counts. The result is 0 when no card exists.
    Query q(db, QStringLiteral("SELECT KONT_KART_NO FROM PERWORKM WHERE TARIH >= :G AND TARIH < :S AND PER_KOD = :P"));
    q.bind(pdks::U("G"), pdks::GunBasi(gun)).bind(pdks::U("S"), GunSonuSiniri(gun)).bind(pdks::U("P"), perKod).exec();
    return q.next() ? q.num(pdks::U("KONT_KART_NO")) : 0;
}

double CalismaKartiIlkGun(const Db& db, const QDate& gun)
{
    // Returns the first card dated on or after the day, in the same order CalismaKartNolari uses,
    // or 0 when there is none.
    Query q(db, QStringLiteral("SELECT KONT_KART_NO FROM PERWORKM WHERE TARIH >= :G "
                               "ORDER BY TARIH, PER_KOD, KONT_KART_NO"));
    q.bind(pdks::U("G"), pdks::GunBasi(gun)).exec();
    return q.next() ? q.num(pdks::U("KONT_KART_NO")) : 0;
}

double CalismaKartiKaydet(const Db& db, CalismaKarti& k)
{
    if (k.PER_KOD.trimmed().isEmpty())
        throw IslemReddi(pdks::U("Personel Kod Bilgisini Vermeden Kayıt Saklanamaz."));
    if (!k.TARIH.isValid())
        throw IslemReddi(pdks::U("Tarih Bilgisini Vermeden Kayıt Saklanamaz."));
    QVariantMap b{{pdks::U("P"), k.PER_KOD},          {pdks::U("T"), pdks::GunBasi(k.TARIH)},     {pdks::U("V"), k.VERIMLI_SAAT},
                  {pdks::U("C"), k.CALIS_SAAT},       {pdks::U("S"), k.SATILAN_SAAT},       {pdks::U("M"), k.UCRETLI_MOLA ? 1 : 0}};
    // A number above zero means an existing card. Only the person, date and break flag are updated
    // here; the totals are left to the lines.
    if (k.KONT_KART_NO > 0) {
        // The card as its window read it must still be the stored one; its
        // totals are the lines' and stay as stored.
        Transaction tx(db);
        // The version KayitKilitle returns is stored on the card only after the commit, so a
        // failed save leaves the card's old version in place.
        const qint64 surum =
            KayitKilitle(db, {QStringLiteral("PERWORKM"), QStringLiteral("KONT_KART_NO = :N"), {{pdks::U("N"), k.KONT_KART_NO}}},
                         k.KAYIT_SURUM)
                .surum;
        if (db.exec(QStringLiteral("UPDATE PERWORKM SET PER_KOD = :P, TARIH = :T, UCRETLI_MOLA = :M, AKTARILDI = 0 "
                                   "WHERE KONT_KART_NO = :N"),
                    {{pdks::U("P"), k.PER_KOD}, {pdks::U("T"), pdks::GunBasi(k.TARIH)},
                     {pdks::U("M"), k.UCRETLI_MOLA ? 1 : 0}, {pdks::U("N"), k.KONT_KART_NO}})
            == 0)
            throw IslemReddi(KayitSilinmisMesaji());
        tx.commit();
        k.KAYIT_SURUM = surum;
        return k.KONT_KART_NO;
    }
    // The highest number + 1; the key refuses a number another workstation took meanwhile.
    for (int deneme = 0;; ++deneme) {
        try {
            Transaction tx(db);
            Query m(db, QStringLiteral("SELECT COALESCE(MAX(KONT_KART_NO), 0) + 1 FROM PERWORKM"));
            m.exec();
            m.next();
            const double no = m.value(0).toDouble();
            m.finish();
            b.insert(pdks::U("N"), no);
            db.exec(QStringLiteral("INSERT INTO PERWORKM (KONT_KART_NO, PER_KOD, TARIH, VERIMLI_SAAT, CALIS_SAAT, "
                                   "SATILAN_SAAT, UCRETLI_MOLA, AKTARILDI) VALUES (:N, :P, :T, :V, :C, :S, :M, 0)"),
                    b);
            tx.commit();
            k.KONT_KART_NO = no;
            k.KAYIT_SURUM = 0;
            return no;
        } catch (const DbError& e) {
            if (!e.isUniqueViolation() || deneme >= 4)
                throw;
        }
    }
}

// Totals are recomputed from every stored line and written back, and the card is returned with
// them. There is no transaction here, so callers wrap this call in their own.
CalismaKarti CalismaToplamlariniYaz(const Db& db, double kartNo)
{
    CalismaKarti k = CalismaKartiOku(db, kartNo);
    CalismaToplami t;
    t.ucretliMola(k.UCRETLI_MOLA);
    for (const CalismaSatiri& s : CalismaSatirlari(db, kartNo))
        t.ekle(s.IS_TIP, s.FIILI_SAAT, s.SATILAN_SAAT);
    k.VERIMLI_SAAT = t.verimli();
    k.CALIS_SAAT = t.calisilan();
    k.SATILAN_SAAT = t.satilan();
    db.exec(QStringLiteral("UPDATE PERWORKM SET VERIMLI_SAAT = :V, CALIS_SAAT = :C, SATILAN_SAAT = :S, AKTARILDI = 0 "
                           "WHERE KONT_KART_NO = :N"),
            {{pdks::U("V"), k.VERIMLI_SAAT}, {pdks::U("C"), k.CALIS_SAAT}, {pdks::U("S"), k.SATILAN_SAAT}, {pdks::U("N"), kartNo}});
    return k;
}

// The card arrives by value, so the caller's copy is not updated; the saved card with fresh totals
// is returned instead. The card save, the optional line save and the totals all run in one
// transaction.
CalismaKarti CalismaKartiHesapla(const Db& db, CalismaKarti k, CalismaSatiri* satir)
{
    Transaction tx(db);
    CalismaKartiKaydet(db, k);
    if (satir)
        CalismaSatiriKaydet(db, k.KONT_KART_NO, *satir);
    const CalismaKarti sonuc = CalismaToplamlariniYaz(db, k.KONT_KART_NO);
    tx.commit();
    return sonuc;
}

int CalismaSatiriKaydet(const Db& db, double kartNo, CalismaSatiri& s)
{
    // Actual hours are recomputed only when both times are valid; otherwise the caller's
    // FIILI_SAAT is stored as given.
    s.IS_TIP = CalismaSatirTipi(s.IS_TIP);
    if (s.BAS_SAAT.isValid() && s.BIT_SAAT.isValid())
        s.FIILI_SAAT = CalismaFiiliSaat(s.BAS_SAAT, s.BIT_SAAT);
    Transaction tx(db);
    // The card's row is held to the end: two workstations adding lines to one
    // card number them one after the other.
    Query kilit(db, QStringLiteral("SELECT KONT_KART_NO FROM PERWORKM WHERE KONT_KART_NO = :N") +
                        db.dialect().rowLockSuffix());
    kilit.bind(pdks::U("N"), kartNo).exec();
    const bool kartVar = kilit.next();
    kilit.finish();
    if (!kartVar)
        throw IslemReddi(KayitSilinmisMesaji());
    // The card is read again so that each line stores the card's person and day, not values of its
    // own.
    const CalismaKarti k = CalismaKartiOku(db, kartNo);
    QVariantMap b{{pdks::U("N"), kartNo},           {pdks::U("T"), s.IS_TIP},
                  {pdks::U("E"), s.IS_EMRI_NO},     {pdks::U("SS"), s.SATILAN_SAAT},
                  {pdks::U("B"), pdksSaatDegeri(s.BAS_SAAT)}, {pdks::U("BT"), pdksSaatDegeri(s.BIT_SAAT)},
                  {pdks::U("F"), s.FIILI_SAAT},     {pdks::U("P"), k.PER_KOD},
                  {pdks::U("G"), pdks::GunBasi(k.TARIH)}};
    // A positive SIRA_NO updates that line and fails if the line is gone. Zero or less inserts a
    // new line, and the number it receives is written back into s.
    if (s.SIRA_NO > 0) {
        b.insert(pdks::U("R"), s.SIRA_NO);
        if (db.exec(QStringLiteral("UPDATE PERWORKD SET IS_TIP = :T, IS_EMRI_NO = :E, SATILAN_SAAT = :SS, BAS_SAAT = :B, "
                                   "BIT_SAAT = :BT, FIILI_SAAT = :F, PER_KOD = :P, TARIH = :G "
                                   "WHERE KONT_KART_NO = :N AND SIRA_NO = :R"),
                    b) == 0)
            throw IslemReddi(KayitSilinmisMesaji());
    } else {
        // The highest number + 1; should the key still refuse it, the number is read again.
        for (int deneme = 0;; ++deneme) {
            try {
                Transaction satir(db);
                Query m(db, QStringLiteral("SELECT COALESCE(MAX(SIRA_NO), 0) + 1 FROM PERWORKD WHERE KONT_KART_NO = :N"));
                m.bind(pdks::U("N"), kartNo).exec();
                m.next();
                const int no = m.value(0).toInt();
                m.finish();
                b.insert(pdks::U("R"), no);
                db.exec(QStringLiteral("INSERT INTO PERWORKD (KONT_KART_NO, SIRA_NO, IS_TIP, IS_EMRI_NO, SATILAN_SAAT, "
                                       "BAS_SAAT, BIT_SAAT, FIILI_SAAT, PER_KOD, TARIH) VALUES (:N, :R, :T, :E, :SS, "
                                       ":B, :BT, :F, :P, :G)"),
                        b);
                satir.commit();
                s.SIRA_NO = no;
                break;
            } catch (const DbError& e) {
                if (!e.isUniqueViolation() || deneme >= 4)
                    throw;
            }
        }
    }
    // The totals are rewritten before the outer commit, so the line and the totals are stored
    // together.
    CalismaToplamlariniYaz(db, kartNo);
    tx.commit();
    return s.SIRA_NO;
}

void CalismaSatiriSil(const Db& db, double kartNo, int siraNo)
{
    Transaction tx(db);
    // Deleting a line that does not exist raises no error; the totals are still rewritten.
    db.exec(QStringLiteral("DELETE FROM PERWORKD WHERE KONT_KART_NO = :N AND SIRA_NO = :R"),
            {{pdks::U("N"), kartNo}, {pdks::U("R"), siraNo}});
    CalismaToplamlariniYaz(db, kartNo);
    tx.commit();
}

void CalismaKartiSil(const Db& db, double kartNo)
{
    Transaction tx(db);
    // The lines are deleted before their card, both within one transaction.
    db.exec(QStringLiteral("DELETE FROM PERWORKD WHERE KONT_KART_NO = :N"), {{pdks::U("N"), kartNo}});
    db.exec(QStringLiteral("DELETE FROM PERWORKM WHERE KONT_KART_NO = :N"), {{pdks::U("N"), kartNo}});
    tx.commit();
}

} // namespace tornaly::workshop
