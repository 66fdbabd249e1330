/*
 * Reads, numbers, validates and stores appointments: a head row in RANMAST with its instruction
 * lines in RANDET and its stall and person plan lines in RANPLAN. RandevuYeni or RandevuAc gives a
 * Randevu, TalimatEkle and PlanSatiriEkle add lines to it, and RandevuKaydet writes all three
 * tables in one transaction, after the same stall and person locks the work plans take, refusing
 * clashes with any other plan line. RandevuGeldiYaz marks an appointment as taken over by a work
 * order, and from then on RandevuIsEmriKontrol refuses it. The rest serve the list, the vehicle
 * lookup, the reception check and the day chart.
 */
#include "workshop/planning/Randevu.h"
#include "util/GunSiniri.h"

#include "company/Kilit.h"
#include "counters/Counters.h"
#include "guard/IslemReddi.h"
#include "sql/SqlHelpers.h"
#include "util/Utf8.h"
#include "workshop/planning/Planlama.h"
#include "workshop/vehicles/RecordIo.h"
#include "db/KayitSurumu.h"
#include "db/NullIfEmpty.h"
#include "db/Dialect.h"

namespace tornaly::workshop {

namespace {
using text::S;

// Every text read from the appointment tables goes through this trim, so padded columns compare
// and display without trailing blanks.
QString ranMetni(const QVariant& v) { return v.toString().trimmed(); }

// An invalid time binds as a typed QDateTime null rather than an untyped value, so the column gets
// NULL.
QVariant ranZamani(const QDateTime& t) { return t.isValid() ? QVariant(t) : QVariant(QMetaType(QMetaType::QDateTime)); }

// The first other plan line on the stall (person) that shares a moment with the span.
double ranIlkCakisan(const Db& db, const QString& kolon, const QString& kod, double ranNo, int sira,
                     const QDateTime& bas, const QDateTime& bit)
{
    // Half-open overlap: a line ending at 10:00 does not clash with a span starting at 10:00,
    // since BAS_TRH < :BIT and BIT_TRH > :BAS both must hold. Lines whose end is not after their
    // start never match. Only the line being checked is left out by number and line, so this
    // appointment's other lines count too. The earliest ending clash is named.
    const QVariantMap r = ReadRow(db,
                                  QStringLiteral("SELECT RAN_NO FROM RANPLAN WHERE %1 = :K AND BAS_TRH < :BIT "
                                                 "AND BIT_TRH > :BAS AND BIT_TRH > BAS_TRH "
                                                 "AND NOT (RAN_NO = :N AND SIRA_NO = :S) ORDER BY BIT_TRH")
                                      .arg(kolon),
                                  {{QStringLiteral("K"), kod},
                                   {QStringLiteral("BIT"), bit},
                                   {QStringLiteral("BAS"), bas},
                                   {QStringLiteral("N"), ranNo},
                                   {QStringLiteral("S"), sira}});
    // 0 means no clash, which lets the caller test the result directly as a condition.
    return r.isEmpty() ? 0 : r.value(QStringLiteral("RAN_NO")).toDouble();
}

// The number is shown as a whole number, 1234.0 as "1234".
QString ranNoMetni(double n) { return QString::number(qint64(n)); }
} // namespace

// A time is stored as that time on the fixed date 1899-12-30; an invalid time gives an invalid
// QDateTime and so a null once bound.
QDateTime SaatDegeri(const QTime& t) { return t.isValid() ? QDateTime(QDate(1899, 12, 30), t) : QDateTime(); }

QTime SaatKismi(const QVariant& stored)
{
    const QDateTime t = Query::toDateTime(stored);
    // Only hour and minute are kept, so 09:30:45 reads back as 09:30; a null or unreadable value
    // gives an invalid QTime.
    return t.isValid() ? QTime(t.time().hour(), t.time().minute()) : QTime();
}

QString RandevuKayitHatasi() { return S("Kayıt Hatası : Aynı randevu no yada Eksik bilgi var!"); }
QString RandevuIsEmriAcildi() { return S("Bu Randevu için İş Emri Açıldı!"); }
QString RandevuTarihSaatGiriniz() { return S("Randevu tarih ve saati giriniz!"); }

QString RandevuStolCakismaMetni(const QString& stol, double digerRanNo)
{
    return S("%1 Nolu Stol bu saatlerde %2 Nolu Randevuya planlı! Başka stol yada saat seçiniz.")
        .arg(stol, ranNoMetni(digerRanNo));
}

QString RandevuStolYokMetni(int satirNo, const QString& stol)
{
    return S("%1. satır: %2 Nolu Stol tanımlı değil!").arg(satirNo).arg(stol);
}

QString RandevuPersonelYokMetni(const QString& yazilan)
{
    return S("Personel: \"%1\" kodlu ya da adlı personel yok!").arg(yazilan);
}

// A typed code is tried first; when none matches, the trimmed name upper-cased the Turkish way,
// and of several people with that name the lowest code wins. With servis set both lookups keep to
// GRUBU 'S'. Empty input gives an empty code, and input matching neither is refused.
QString RandevuPersonelKodu(const Db& db, const QString& yazilan, bool servis)
{
    const QString metin = yazilan.trimmed();
    if (metin.isEmpty())
        return {};
    const QString grup = servis ? QStringLiteral(" AND GRUBU = 'S'") : QString();
    QVariantMap r = ReadRow(db, QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA WHERE ISCI_KOD = :K") + grup,
                            {{QStringLiteral("K"), metin}});
    if (r.isEmpty())
        r = ReadRow(db,
                    QStringLiteral("SELECT ISCI_KOD FROM ISCIUSTA WHERE %1 = :A%2 ORDER BY ISCI_KOD")
                        .arg(db.dialect().upperExpr(QStringLiteral("TRIM(ISCI_ADI)")), grup),
                    {{QStringLiteral("A"), Dialect::turkishUpper(metin)}});
    if (r.isEmpty())
        throw IslemReddi(RandevuPersonelYokMetni(metin), MsgIcon::Warning);
    return ranMetni(r.value(QStringLiteral("ISCI_KOD")));
}

QString RandevuPersonelCakismaMetni(const QString& kisi, double digerRanNo)
{
    return S("%1 Kodlu Personel bu saatlerde %2 Nolu Randevuya planlı! Başka personel yada saat seçiniz.")
        .arg(kisi, ranNoMetni(digerRanNo));
}

Randevu RandevuYeni(const Db& db)
{
    Randevu r;
    // Takes the next number of the NEWRAND counter as the appointment number, held as a double
    // like the RAN_NO column; GELDI starts at 'H'.
    r.row.insert(QStringLiteral("RAN_NO"), double(TakeCounterNumber(db, QStringLiteral("NEWRAND"))));
    r.row.insert(QStringLiteral("KYT_TARIH"), ServerNow(db));
    r.row.insert(QStringLiteral("GELDI"), QStringLiteral("H"));
    return r;
}

Randevu RandevuAc(const Db& db, double ranNo)
{
    Randevu r;
    r.row = ReadRow(db, QStringLiteral("SELECT * FROM RANMAST WHERE RAN_NO = :N"), {{QStringLiteral("N"), ranNo}});
    // A number with no head row gives a new appointment; its lines are still read by the number.
    r.yeni = r.row.isEmpty();
    for (const QVariantMap& t : ReadRows(db, QStringLiteral("SELECT SIRA_NO, TALIMAT, SURE, PER_KOD FROM RANDET "
                                                            "WHERE RAN_NO = :N ORDER BY SIRA_NO"),
                                         {{QStringLiteral("N"), ranNo}})) {
        RandevuTalimati x;
        x.SIRA_NO = t.value(QStringLiteral("SIRA_NO")).toInt();
        x.TALIMAT = ranMetni(t.value(QStringLiteral("TALIMAT")));
        x.SURE = t.value(QStringLiteral("SURE")).toDouble();
        x.PER_KOD = ranMetni(t.value(QStringLiteral("PER_KOD")));
        r.talimatlar << x;
    }
    for (const QVariantMap& p : ReadRows(db, QStringLiteral("SELECT SIRA_NO, BAS_TRH, SURE_SA, BIT_TRH, ATELYE, STALL, "
                                                            "PER_KOD, ACIKLAMA, DURUM FROM RANPLAN WHERE RAN_NO = :N "
                                                            "ORDER BY SIRA_NO"),
                                         {{QStringLiteral("N"), ranNo}})) {
        RandevuPlanSatiri x;
        x.SIRA_NO = p.value(QStringLiteral("SIRA_NO")).toInt();
        x.BAS_TRH = Query::toDateTime(p.value(QStringLiteral("BAS_TRH")));
        x.BIT_TRH = Query::toDateTime(p.value(QStringLiteral("BIT_TRH")));
        x.SURE_SA = SaatKismi(p.value(QStringLiteral("SURE_SA")));
        x.ATELYE = ranMetni(p.value(QStringLiteral("ATELYE")));
        x.STALL = ranMetni(p.value(QStringLiteral("STALL")));
        x.PER_KOD = ranMetni(p.value(QStringLiteral("PER_KOD")));
        x.ACIKLAMA = ranMetni(p.value(QStringLiteral("ACIKLAMA")));
        x.DURUM = ranMetni(p.value(QStringLiteral("DURUM")));
        r.plan << x;
    }
    return r;
}

int RandevuSiraNo(const Db& db, const QDate& gun)
{
    const QVariantMap r = ReadRow(db, QStringLiteral("SELECT COUNT(*) AS N FROM RANMAST WHERE RAN_TARIH >= :D1 AND RAN_TARIH < :D2"),
                                  {{QStringLiteral("D1"), QDateTime(gun, QTime(0, 0))},
                                   {QStringLiteral("D2"), GunSonuSiniri(gun)}});
    // Appointments already on the day plus one: with three stored that day the next gets 4. The
    // day runs from midnight up to, not including, GunSonuSiniri.
    return r.value(QStringLiteral("N")).toInt() + 1;
}

RandevuTalimati& TalimatEkle(Randevu& r)
{
    RandevuTalimati t;
    t.SIRA_NO = r.talimatlar.isEmpty() ? 1 : r.talimatlar.last().SIRA_NO + 1;
    r.talimatlar << t;
    return r.talimatlar.last();
}

RandevuPlanSatiri& PlanSatiriEkle(Randevu& r)
{
    const QDate gun = Query::toDate(r.row.value(QStringLiteral("RAN_TARIH")));
    const QTime saat = SaatKismi(r.row.value(QStringLiteral("RAN_SAAT")));
    // Refused only when neither the date nor the hour is set; with an hour but no date the line
    // gets no start.
    if (!gun.isValid() && !saat.isValid())
        throw IslemReddi(RandevuTarihSaatGiriniz(), MsgIcon::Warning);
    RandevuPlanSatiri p;
    int enBuyuk = 0;
    for (const RandevuPlanSatiri& v : std::as_const(r.plan))
        enBuyuk = std::max(enBuyuk, v.SIRA_NO);
    // One past the highest line number, whatever the order of the lines.
    p.SIRA_NO = enBuyuk + 1;
    if (gun.isValid())
        p.BAS_TRH = QDateTime(gun, saat.isValid() ? saat : QTime(0, 0));
    // End = start + the line's duration in seconds; a line without a start has no end.
    p.BIT_TRH = p.BAS_TRH.isValid() ? p.BAS_TRH.addSecs(QTime(0, 0).secsTo(p.SURE_SA)) : QDateTime();
    r.plan << p;
    return r.plan.last();
}

// Checks the chassis and plate, computes totals and ends, then in one transaction locks, checks
// stalls and version, rewrites the head and all lines, and checks clashes. Any refusal leaves
// before the commit.
void RandevuKaydet(const Db& db, Randevu& r)
{
    const QString sase = ranMetni(r.row.value(QStringLiteral("SASE")));
    const QString plaka = ranMetni(r.row.value(QStringLiteral("PLAKA")));
    // An empty chassis is allowed; any other must be exactly 17 characters.
    if (!sase.isEmpty() && sase.size() != 17)
        throw IslemReddi(S("Şase 17 hane olmalı!"), MsgIcon::Warning);
    if (!IsUpperAlnumCode(sase))
        throw IslemReddi(S("ŞASE de Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    if (!IsUpperAlnumCode(plaka))
        throw IslemReddi(S("PLAKA da Hatalı yada Boşluklu Karakter kullandınız."), MsgIcon::Warning);
    // TOPLAM_SURE is always the sum of the instruction hours, whatever was typed: 1 + 0.5 gives
    // 1.5.
    double toplam = 0;
    for (const RandevuTalimati& t : std::as_const(r.talimatlar))
        toplam += t.SURE;
    r.row[QStringLiteral("TOPLAM_SURE")] = toplam;
    QStringList stollar, kisiler;
    for (RandevuPlanSatiri& p : r.plan) {
        // Every end is recomputed from start and duration, so a stored end can never disagree with
        // its start and hours.
        p.BIT_TRH = p.BAS_TRH.isValid() ? p.BAS_TRH.addSecs(QTime(0, 0).secsTo(p.SURE_SA)) : QDateTime();
        stollar << p.STALL;
        kisiler << p.PER_KOD;
    }
    // The number is taken before the transaction; a new appointment keeps the number its counter
    // gave.
    const double no = r.ranNo();

    Transaction tr(db);
    // Locks every plan line's stall and person, the way the work plan save takes them, so a plan
    // save and an appointment save on the same stall cannot both pass their clash checks.
    PlanKilitleriGonder(db, stollar, kisiler);
    // A plan line's stall is one of the stalls stored.
    for (int i = 0; i < r.plan.size(); ++i)
        if (!r.plan.at(i).STALL.isEmpty() && !StolKayitli(db, r.plan.at(i).STALL))
            throw IslemReddi(RandevuStolYokMetni(i + 1, r.plan.at(i).STALL), MsgIcon::Warning);
    // A stored appointment saved from another copy meanwhile (or deleted) is
    // refused; a new one that clashes on its number gives the save error below.
    qint64 surum = 0;
    // A stored appointment is locked at the version it was read at; a new one stays at version 0.
    if (!r.yeni)
        surum = KayitKilitle(db, {QStringLiteral("RANMAST"), QStringLiteral("RAN_NO = :N"), {{QStringLiteral("N"), no}}},
                             KayitSurumuOku(r.row.value(QStringLiteral("KAYIT_SURUM"))))
                    .surum;
    const QStringList kolonlar{QStringLiteral("SIRA_NO"),  QStringLiteral("KYT_TARIH"), QStringLiteral("RAN_TARIH"),
                               QStringLiteral("RAN_SAAT"), QStringLiteral("CARI_KOD"),  QStringLiteral("CARI_AD"),
                               QStringLiteral("TELEFON"),  QStringLiteral("SASE"),      QStringLiteral("PLAKA"),
                               QStringLiteral("MODEL_KOD"), QStringLiteral("MODEL_YIL"), QStringLiteral("TOPLAM_SURE"),
                               QStringLiteral("ACIKLAMA")};
    QVariantMap b{{QStringLiteral("RAN_NO"), no}};
    // Each head column is normalised before binding: the hour to hour and minute on the fixed
    // date, the dates to QDateTime or typed null, text trimmed through NullIfEmpty, and anything
    // invalid to a typed string null.
    for (const QString& k : kolonlar) {
        QVariant v = r.row.value(k);
        if (k == QLatin1String("RAN_SAAT"))
            v = ranZamani(SaatDegeri(SaatKismi(v)));
        else if (k == QLatin1String("RAN_TARIH") || k == QLatin1String("KYT_TARIH"))
            v = ranZamani(Query::toDateTime(v));
        else if (v.typeId() == QMetaType::QString)
            v = NullIfEmpty(v.toString().trimmed());
        b.insert(k, v.isValid() ? v : QVariant(QMetaType(QMetaType::QString)));
    }
    // A number or model year with no value binds as a typed Int null instead of empty text.
    if (b.value(QStringLiteral("SIRA_NO")).toString().isEmpty())
        b[QStringLiteral("SIRA_NO")] = QVariant(QMetaType(QMetaType::Int));
    if (b.value(QStringLiteral("MODEL_YIL")).toString().isEmpty())
        b[QStringLiteral("MODEL_YIL")] = QVariant(QMetaType(QMetaType::Int));
    try {
        if (r.yeni) {
            b.insert(QStringLiteral("GELDI"), QStringLiteral("H"));
            // The column list is joined twice, once as names and once as ":NAME" placeholders, so
            // every column binds by its own name.
            db.exec(QStringLiteral("INSERT INTO RANMAST (RAN_NO, GELDI, %1) VALUES (:RAN_NO, :GELDI, :%2)")
                        .arg(kolonlar.join(QStringLiteral(", ")), kolonlar.join(QStringLiteral(", :"))),
                    b);
        } else {
            // GELDI belongs to "İşemri Aç"; the save never writes it back.
            QStringList set;
            for (const QString& k : kolonlar)
                set << k + QStringLiteral(" = :") + k;
            // The update has to touch exactly one row; any other count is refused as a save error.
            if (db.exec(QStringLiteral("UPDATE RANMAST SET %1 WHERE RAN_NO = :RAN_NO").arg(set.join(QStringLiteral(", "))), b)
                != 1)
                throw IslemReddi(RandevuKayitHatasi());
        }
        const QVariantMap nb{{QStringLiteral("N"), no}};
        // The lines are replaced as a whole: the stored ones go and the current ones are inserted,
        // so a line deleted on the form is gone after the save.
        db.exec(QStringLiteral("DELETE FROM RANDET WHERE RAN_NO = :N"), nb);
        db.exec(QStringLiteral("DELETE FROM RANPLAN WHERE RAN_NO = :N"), nb);
        for (const RandevuTalimati& t : std::as_const(r.talimatlar))
            db.exec(QStringLiteral("INSERT INTO RANDET (RAN_NO, SIRA_NO, TALIMAT, SURE, PER_KOD) VALUES (:N, :S, :T, :SU, :P)"),
                    {{QStringLiteral("N"), no},
                     {QStringLiteral("S"), t.SIRA_NO},
                     {QStringLiteral("T"), t.TALIMAT.left(40)},
                     {QStringLiteral("SU"), t.SURE},
                     {QStringLiteral("P"), NullIfEmpty(t.PER_KOD)}});
        for (const RandevuPlanSatiri& p : std::as_const(r.plan))
            db.exec(QStringLiteral("INSERT INTO RANPLAN (RAN_NO, SIRA_NO, BAS_TRH, SURE_SA, BIT_TRH, ATELYE, STALL, PER_KOD, "
                                   "ACIKLAMA, DURUM) VALUES (:N, :S, :BAS, :SURE, :BIT, :A, :ST, :P, :AC, :D)"),
                    {{QStringLiteral("N"), no},
                     {QStringLiteral("S"), p.SIRA_NO},
                     {QStringLiteral("BAS"), ranZamani(p.BAS_TRH)},
                     {QStringLiteral("SURE"), ranZamani(SaatDegeri(p.SURE_SA))},
                     {QStringLiteral("BIT"), ranZamani(p.BIT_TRH)},
                     {QStringLiteral("A"), NullIfEmpty(p.ATELYE)},
                     {QStringLiteral("ST"), NullIfEmpty(p.STALL)},
                     {QStringLiteral("P"), NullIfEmpty(p.PER_KOD)},
                     {QStringLiteral("AC"), NullIfEmpty(p.ACIKLAMA.left(100))},
                     {QStringLiteral("D"), NullIfEmpty(p.DURUM)}});
    } catch (const DbError&) {
        // Any database error, a duplicate appointment number included, is shown as the one save
        // error.
        throw IslemReddi(RandevuKayitHatasi());
    }
    // Runs after the rows are written, inside the same transaction, so the check sees this
    // appointment's new lines and also the lines of any other appointment already stored.
    for (const RandevuPlanSatiri& p : std::as_const(r.plan)) {
        // Lines without a start, or whose end is not after their start, never clash and are
        // skipped.
        if (!p.BAS_TRH.isValid() || !(p.BAS_TRH < p.BIT_TRH))
            continue;
        if (!p.STALL.isEmpty())
            if (const double d = ranIlkCakisan(db, QStringLiteral("STALL"), p.STALL, no, p.SIRA_NO, p.BAS_TRH, p.BIT_TRH))
                throw IslemReddi(RandevuStolCakismaMetni(p.STALL, d), MsgIcon::Warning);
        if (!p.PER_KOD.isEmpty())
            if (const double d = ranIlkCakisan(db, QStringLiteral("PER_KOD"), p.PER_KOD, no, p.SIRA_NO, p.BAS_TRH, p.BIT_TRH))
                throw IslemReddi(RandevuPersonelCakismaMetni(p.PER_KOD, d), MsgIcon::Warning);
    }
    tr.commit();
    r.yeni = false;
    // The copy becomes a stored appointment at the version the lock returned, so its next save is
    // checked against that version.
    r.row[QStringLiteral("KAYIT_SURUM")] = surum;
}

// Removes the instruction lines, plan lines and head together in one transaction, without a
// version check.
void RandevuSil(const Db& db, double ranNo)
{
    Transaction tr(db);
    const QVariantMap b{{QStringLiteral("N"), ranNo}};
    db.exec(QStringLiteral("DELETE FROM RANDET WHERE RAN_NO = :N"), b);
    db.exec(QStringLiteral("DELETE FROM RANPLAN WHERE RAN_NO = :N"), b);
    db.exec(QStringLiteral("DELETE FROM RANMAST WHERE RAN_NO = :N"), b);
    tr.commit();
}

void RandevuIsEmriKontrol(const Db& db, double ranNo)
{
    const QVariantMap r = ReadRow(db, QStringLiteral("SELECT GELDI FROM RANMAST WHERE RAN_NO = :N"), {{QStringLiteral("N"), ranNo}});
    // Only the letter 'E' counts as taken over; an empty, 'H' or missing row passes.
    if (ranMetni(r.value(QStringLiteral("GELDI"))) == QLatin1String("E"))
        throw IslemReddi(RandevuIsEmriAcildi(), MsgIcon::Warning);
}

void RandevuGeldiYaz(const Db& db, double ranNo)
{
    const QVariantMap b{{QStringLiteral("N"), ranNo}};
    // The condition makes the mark one step: of two workstations marking the same appointment,
    // only one updates a row.
    if (db.exec(QStringLiteral("UPDATE RANMAST SET GELDI = 'E' WHERE RAN_NO = :N AND COALESCE(GELDI, 'H') <> 'E'"), b)
        == 1)
        return;
    // No row updated but the appointment exists means it was already marked, which is refused; an
    // appointment that does not exist returns quietly.
    if (!ReadRow(db, QStringLiteral("SELECT GELDI FROM RANMAST WHERE RAN_NO = :N"), b).isEmpty())
        throw IslemReddi(RandevuIsEmriAcildi(), MsgIcon::Warning);
}

QList<QVariantMap> RandevuListesi(const Db& db, const RandevuFiltre& f)
{
    // The customer's address comes with each appointment.
    QString sql = QStringLiteral("SELECT RAN_NO, RANMAST.CARI_KOD, RANMAST.CARI_AD, RANMAST.PLAKA, RANMAST.TELEFON, "
                                 "RANMAST.KYT_TARIH, RAN_TARIH, RAN_SAAT, TOPLAM_SURE, RANMAST.ACIKLAMA, CARI.ADRES_1, "
                                 "CARI.ADRES_2, CARI.SEMT, CARI.ILI FROM RANMAST LEFT OUTER JOIN CARI "
                                 "ON RANMAST.CARI_KOD = CARI.CARI_KOD WHERE 1=1");
    QVariantMap b;
    const Dialect& d = db.dialect();
    // Only one filter applies, in this order: customer name, then plate, then the date range. Both
    // text filters are case-insensitive contains matches, with LIKE's wildcards in the input
    // escaped.
    if (!f.musteri.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + d.ciLike(QStringLiteral("RANMAST.CARI_AD"), QStringLiteral("CARI"));
        b.insert(QStringLiteral("CARI"), QLatin1Char('%') + Dialect::escapeLike(f.musteri.trimmed()) + QLatin1Char('%'));
    } else if (!f.plaka.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ") + d.ciLike(QStringLiteral("RANMAST.PLAKA"), QStringLiteral("PLAKA"));
        b.insert(QStringLiteral("PLAKA"), QLatin1Char('%') + Dialect::escapeLike(f.plaka.trimmed()) + QLatin1Char('%'));
    } else {
        // A date counts as set after day 100 of the date scale (9 April 1900).
        const QDate esik(1900, 4, 9);
        if (f.bas.isValid() && f.bas > esik) {
            // The start day counts from its midnight, and the end day is included up to
            // GunSonuSiniri.
            sql += QStringLiteral(" AND RAN_TARIH >= :trh1");
            b.insert(QStringLiteral("trh1"), QDateTime(f.bas, QTime(0, 0)));
        }
        if (f.bit.isValid() && f.bit > esik) {
            sql += QStringLiteral(" AND RAN_TARIH < :trh2");
            b.insert(QStringLiteral("trh2"), GunSonuSiniri(f.bit));
        }
    }
    sql += QStringLiteral(" ORDER BY RAN_TARIH, RAN_SAAT, RAN_NO");
    return ReadRows(db, sql, b);
}

void RandevuAracBul(const Db& db, Randevu& r, bool plakaAlani, const QString& deger)
{
    const QVariantMap a = ReadRow(db,
                                  QStringLiteral("SELECT A.SASE_NO, A.PLAKA, A.ARC_MODEL_KODU, A.ARC_MODEL_TRH, A.CARI_KOD, "
                                                 "C.FIRMA_ADI, C.TEL1, C.CARI_GRP_KOD FROM ARAC A LEFT OUTER JOIN CARI C "
                                                 "ON (C.CARI_KOD = A.CARI_KOD) WHERE %1 = :V")
                                      .arg(plakaAlani ? QStringLiteral("A.PLAKA") : QStringLiteral("A.SASE_NO")),
                                  {{QStringLiteral("V"), deger.trimmed()}});
    if (a.isEmpty())
        throw IslemReddi(S("Bu Araç Beyanda Kayıtlı değil"), MsgIcon::Warning);
    r.row[QStringLiteral("CARI_KOD")] = ranMetni(a.value(QStringLiteral("CARI_KOD")));
    // The customer name is cut to 30 characters and the phone to 15 before they go into the
    // appointment.
    r.row[QStringLiteral("CARI_AD")] = ranMetni(a.value(QStringLiteral("FIRMA_ADI"))).left(30);
    r.row[QStringLiteral("SASE")] = ranMetni(a.value(QStringLiteral("SASE_NO")));
    r.row[QStringLiteral("PLAKA")] = ranMetni(a.value(QStringLiteral("PLAKA")));
    r.row[QStringLiteral("TELEFON")] = ranMetni(a.value(QStringLiteral("TEL1"))).left(15);
    r.row[QStringLiteral("MODEL_KOD")] = ranMetni(a.value(QStringLiteral("ARC_MODEL_KODU")));
    r.row[QStringLiteral("MODEL_YIL")] = a.value(QStringLiteral("ARC_MODEL_TRH")).toInt();
    r.cariGrup = ranMetni(a.value(QStringLiteral("CARI_GRP_KOD")));
}

bool RandevuVarMi(const Db& db, const QString& sase, const QString& plaka, const QDate& gun)
{
    // No date, or neither chassis nor plate, never finds an appointment.
    if (!gun.isValid() || (sase.trimmed().isEmpty() && plaka.trimmed().isEmpty()))
        return false;
    QStringList kosul;
    QVariantMap b{{QStringLiteral("D1"), QDateTime(gun, QTime(0, 0))}, {QStringLiteral("D2"), GunSonuSiniri(gun)}};
    if (!sase.trimmed().isEmpty()) {
        kosul << QStringLiteral("SASE = :S");
        b.insert(QStringLiteral("S"), sase.trimmed());
    }
    if (!plaka.trimmed().isEmpty()) {
        kosul << QStringLiteral("PLAKA = :P");
        b.insert(QStringLiteral("P"), plaka.trimmed());
    }
    // Any appointment on the day that has the chassis or the plate counts.
    return !ReadRow(db,
                    QStringLiteral("SELECT RAN_NO FROM RANMAST WHERE RAN_TARIH >= :D1 AND RAN_TARIH < :D2 AND (%1)")
                        .arg(kosul.join(QStringLiteral(" OR "))),
                    b)
                .isEmpty();
}

QList<RandevuPlanIsi> RandevuPlanGunu(const Db& db, const QDate& gun, bool stolIcin)
{
    const QString kolon = stolIcin ? QStringLiteral("P.STALL") : QStringLiteral("P.PER_KOD");
    // The stall chart covers 08:00 to 20:00 of the day and the person chart the whole day; lines
    // starting outside the window are left out.
    const QDateTime d1(gun, stolIcin ? QTime(8, 0) : QTime(0, 0));
    const QDateTime d2 = stolIcin ? QDateTime(gun, QTime(20, 0)) : GunSonuSiniri(gun);
    QList<RandevuPlanIsi> l;
    // Only lines with a stall (person) are read, in the order the chart draws them: by code, then
    // by start.
    for (const QVariantMap& r : ReadRows(db,
                                         QStringLiteral("SELECT %1 AS KOD, P.RAN_NO, M.PLAKA, P.BAS_TRH, P.BIT_TRH FROM RANPLAN P "
                                                        "INNER JOIN RANMAST M ON (M.RAN_NO = P.RAN_NO) WHERE %1 IS NOT NULL "
                                                        "AND P.BAS_TRH >= :D1 AND P.BAS_TRH < :D2 ORDER BY %1, P.BAS_TRH")
                                             .arg(kolon),
                                         {{QStringLiteral("D1"), d1}, {QStringLiteral("D2"), d2}})) {
        RandevuPlanIsi i;
        i.kod = ranMetni(r.value(QStringLiteral("KOD")));
        i.ranNo = r.value(QStringLiteral("RAN_NO")).toDouble();
        i.plaka = ranMetni(r.value(QStringLiteral("PLAKA")));
        i.bas = Query::toDateTime(r.value(QStringLiteral("BAS_TRH")));
        i.bit = Query::toDateTime(r.value(QStringLiteral("BIT_TRH")));
        l << i;
    }
    return l;
}

} // namespace tornaly::workshop
