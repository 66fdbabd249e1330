/*
 * Saves, reads and deletes current-account vouchers, each a CARIHRKM head with CARIHRK lines. A
 * save in CariHrkFisKaydet runs in this order: it checks the typed amounts, fills missing rates
 * from a per-currency cache, runs CariHrkSatirHesapla on each line, totals the head and runs
 * fisKontrol. It then checks the posted amounts, takes a number for a new voucher and, inside one
 * transaction, locks the head, writes it with basligiYaz and its lines with satirlariYaz, renews
 * the cash mirrors, reposts and commits. CariHrkFisOku sets each line's kayitli flag, which tells
 * satirlariYaz to update that row in place rather than insert a new one. Deletes go through
 * OdemeFisiniSil, which reads the accounting mark again under a row lock.
 */
#include "accounts/vouchers/CariHrkFis.h"

#include "accounts/cash/Kasa.h"
#include "accounts/ledger/CariHrk.h"
#include "accounts/ledger/CariHrkTutar.h"
#include "accounts/vouchers/MuhasebeSorusu.h"
#include "company/Kilit.h"
#include "counters/Counters.h"
#include "guard/SatirKontrol.h"
#include "messages/Messages.h"
#include "services/BelgeKilidi.h"
#include "services/KurBul.h"
#include "services/MuhasebeEntegre.h"
#include "sql/SqlHelpers.h"
#include "db/NullIfEmpty.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace tornaly::accounts {

namespace {

// True only for a valid, non-null value whose number is above zero; text that does not convert
// gives 0 and so false.
bool pozitif(const QVariant& v)
{
    return v.isValid() && !v.isNull() && v.toDouble() > 0;
}

QVariant sayi(double d)
{
    return QVariant(d);
}

// A typed null Double, bound wherever an amount or number column is to be written as NULL.
QVariant bosSayi()
{
    return QVariant(QMetaType(QMetaType::Double));
}

// An invalid date becomes a null QDate, so VADE_TRH is written as NULL.
QVariant tarihVeyaBos(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

// Whole hundredths, so that sums compare without floating error: 0.1 + 0.2 and 0.3 both give 30.
qint64 kurus(double v)
{
    return std::llround(v * 100.0);
}

// For these kinds a line keeps its own due date; every other kind derives it from the account's
// payment term (see CariHrkSatirHesapla).
bool vadeliTur(const QString& tip)
{
    return tip == QLatin1String("D") || tip == QLatin1String("I") || tip == QLatin1String("O");
}

// Payment terms of the accounts of a voucher, read with one statement; an
// account that does not exist is missing from the answer.
QHash<QString, int> hesapVadeleri(const Db& db, const QList<CariHrkFisSatiri>& satirlar)
{
    // Distinct non-empty codes in first-seen order, so each is bound once.
    QStringList kodlar;
    for (const CariHrkFisSatiri& s : satirlar)
        if (!s.CARI_KOD.isEmpty() && !kodlar.contains(s.CARI_KOD))
            kodlar << s.CARI_KOD;
    QHash<QString, int> out;
    // With no codes no statement is run, because an empty IN list is not valid SQL.
    if (kodlar.isEmpty())
        return out;
    // One named placeholder per code (:K0, :K1, ...), so the codes are bound as values and not
    // pasted into the text.
    QStringList yerler;
    for (int i = 0; i < kodlar.size(); ++i)
        yerler << QStringLiteral(":K%1").arg(i);
    Query q(db, QStringLiteral("SELECT CARI_KOD, VADEGUN FROM CARI WHERE CARI_KOD IN (%1)").arg(yerler.join(QLatin1Char(','))));
    for (int i = 0; i < kodlar.size(); ++i)
        q.bind(QStringLiteral("K%1").arg(i), kodlar.at(i));
    q.exec();
    // A code with no CARI row gets no entry here; fisKontrol takes that absence as an unknown
    // account.
    while (q.next())
        out.insert(q.str(QStringLiteral("CARI_KOD")), int(q.integer(QStringLiteral("VADEGUN"))));
    return out;
}

// mevcut chooses between an UPDATE keyed by CARI_NO and an INSERT. The same twelve-key map serves
// both, and empty strings and an unset REF_NO go in as NULL.
void basligiYaz(const Db& db, const CariHrkFisi& f, bool mevcut)
{
    const QVariantMap b{{QStringLiteral("CARI_NO"), f.CARI_NO},
                        {QStringLiteral("TARIH"), f.TARIH},
                        {QStringLiteral("TIP"), f.TIP},
                        {QStringLiteral("BORC"), f.BORC},
                        {QStringLiteral("ALACAK"), f.ALACAK},
                        {QStringLiteral("BORC_USD"), f.BORC_USD},
                        {QStringLiteral("ALACAK_USD"), f.ALACAK_USD},
                        {QStringLiteral("DOVIZ_KODU"), NullIfEmpty(f.DOVIZ_KODU)},
                        {QStringLiteral("BELGE_NO"), NullIfEmpty(f.BELGE_NO)},
                        {QStringLiteral("REF_NO"), f.REF_NO.isValid() ? f.REF_NO : bosSayi()},
                        {QStringLiteral("REF_TIP"), NullIfEmpty(f.REF_TIP)},
                        {QStringLiteral("ALT_TIP"), NullIfEmpty(f.ALT_TIP)}};
    // FIS_NO belongs to the accounting transfer: never written from the copy.
    if (mevcut)
        db.exec(QStringLiteral("UPDATE CARIHRKM SET TARIH=:TARIH, TIP=:TIP, BORC=:BORC, ALACAK=:ALACAK, "
                               "BORC_USD=:BORC_USD, ALACAK_USD=:ALACAK_USD, DOVIZ_KODU=:DOVIZ_KODU, "
                               "BELGE_NO=:BELGE_NO, REF_NO=:REF_NO, REF_TIP=:REF_TIP, ALT_TIP=:ALT_TIP "
                               "WHERE CARI_NO=:CARI_NO"),
                b);
    else
        db.exec(QStringLiteral("INSERT INTO CARIHRKM (CARI_NO, TARIH, TIP, BORC, ALACAK, BORC_USD, ALACAK_USD, "
                               "DOVIZ_KODU, BELGE_NO, REF_NO, REF_TIP, ALT_TIP) VALUES (:CARI_NO, :TARIH, "
                               ":TIP, :BORC, :ALACAK, :BORC_USD, :ALACAK_USD, :DOVIZ_KODU, :BELGE_NO, "
                               ":REF_NO, :REF_TIP, :ALT_TIP)"),
                b);
}

// Binds one line's columns, those the voucher owns, to an insert or an update of its row.
void satiriBagla(Query& q, const CariHrkFisi& f, const CariHrkFisSatiri& s)
{
    // The head supplies CARI_NO, TARIH, CRHRK_TUR (its TIP), AY and YIL (the month and year of its
    // date) and FIS_NO, so every line row repeats them. A TL_USDEGER of 0 or less is stored as
    // NULL, while TL_KURDEGER is always bound as a number.
    q.bind(QStringLiteral("CARI_NO"), f.CARI_NO)
        .bind(QStringLiteral("SIRANO"), s.SIRANO)
        .bind(QStringLiteral("CARI_KOD"), s.CARI_KOD)
        .bind(QStringLiteral("TARIH"), f.TARIH)
        .bind(QStringLiteral("VADE_TRH"), tarihVeyaBos(s.VADE_TRH))
        .bind(QStringLiteral("CRHRK_TUR"), f.TIP)
        .bind(QStringLiteral("ALT_TIP"), NullIfEmpty(s.ALT_TIP))
        .bind(QStringLiteral("REF_NO"), s.REF_NO.isValid() ? s.REF_NO : bosSayi())
        .bind(QStringLiteral("REF_TIP"), NullIfEmpty(s.REF_TIP))
        .bind(QStringLiteral("BORC"), s.BORC.isValid() ? s.BORC : bosSayi())
        .bind(QStringLiteral("ALACAK"), s.ALACAK.isValid() ? s.ALACAK : bosSayi())
        .bind(QStringLiteral("BORC_USD"), s.BORC_USD.isValid() ? s.BORC_USD : bosSayi())
        .bind(QStringLiteral("ALACAK_USD"), s.ALACAK_USD.isValid() ? s.ALACAK_USD : bosSayi())
        .bind(QStringLiteral("BORC_DVZ"), s.BORC_DVZ.isValid() ? s.BORC_DVZ : bosSayi())
        .bind(QStringLiteral("ALACAK_DVZ"), s.ALACAK_DVZ.isValid() ? s.ALACAK_DVZ : bosSayi())
        .bind(QStringLiteral("DOVIZ_KODU"), NullIfEmpty(s.DOVIZ_KODU))
        .bind(QStringLiteral("PARA_BAZ"), QString(s.PARA_BAZ))
        .bind(QStringLiteral("TL_KURDEGER"), s.TL_KURDEGER)
        .bind(QStringLiteral("TL_USDEGER"), s.TL_USDEGER > 0 ? sayi(s.TL_USDEGER) : bosSayi())
        .bind(QStringLiteral("ACIKLAMA"), NullIfEmpty(s.ACIKLAMA))
        .bind(QStringLiteral("BELGE_NO"), NullIfEmpty(s.BELGE_NO))
        .bind(QStringLiteral("KASAKOD"), NullIfEmpty(s.KASAKOD))
        .bind(QStringLiteral("ODE_KOD"), NullIfEmpty(s.ODE_KOD))
        .bind(QStringLiteral("AY"), f.TARIH.month())
        .bind(QStringLiteral("YIL"), f.TARIH.year())
        .bind(QStringLiteral("FIS_NO"), f.FIS_NO.isValid() ? f.FIS_NO : bosSayi());
}

// The voucher's lines as the cached changes of its rows: the rows of lines
// taken away go, a stored line's row is changed in place and a new line gets
// a row. The columns other operations write on a row (the debt closing's
// closed amounts and closing due date) stay as they are.
void satirlariYaz(const Db& db, const CariHrkFisi& f, bool mevcut)
{
    // A row is known by its line number: lines that share one (a caller that
    // numbered none) are written again.
    QHash<int, int> numaralar;
    // Counts how often each line number is used; a number used twice cannot pick out one row.
    for (const CariHrkFisSatiri& s : f.satirlar)
        ++numaralar[s.SIRANO];
    // A line is updated in place only when the head already exists, the line came from a stored
    // row and its number is used once; every other line is inserted.
    const auto yerinde = [&](const CariHrkFisSatiri& s) {
        return mevcut && s.kayitli && numaralar.value(s.SIRANO) == 1;
    };
    QVariantMap b{{QStringLiteral("N"), f.CARI_NO}};
    // Collects one placeholder per line that is updated in place, so the delete below spares those
    // rows.
    QStringList kalanlar;
    for (const CariHrkFisSatiri& s : f.satirlar)
        if (yerinde(s)) {
            const QString ad = QStringLiteral("S%1").arg(kalanlar.size());
            kalanlar << QLatin1Char(':') + ad;
            b.insert(ad, s.SIRANO);
        }
    // Deletes every row of the voucher except the ones kept. When none are kept, all rows go and
    // every line is inserted again.
    CariHrkSatirlariniSil(db,
                          QStringLiteral("CARI_NO=:N") +
                              (kalanlar.isEmpty()
                                   ? QString()
                                   : QStringLiteral(" AND SIRANO NOT IN (%1)").arg(kalanlar.join(QLatin1Char(',')))),
                          b);
    // Each statement is prepared when first needed and then reused for the later lines of its
    // kind.
    std::optional<Query> ekle, degistir;
    for (const CariHrkFisSatiri& s : f.satirlar) {
        if (!yerinde(s)) {
            if (!ekle)
                ekle.emplace(db, QStringLiteral(
                                     "INSERT INTO CARIHRK (CARI_NO, SIRANO, CARI_KOD, TARIH, VADE_TRH, CRHRK_TUR, ALT_TIP, "
                                     "REF_NO, REF_TIP, BORC, ALACAK, BORC_USD, ALACAK_USD, BORC_DVZ, ALACAK_DVZ, "
                                     "DOVIZ_KODU, PARA_BAZ, TL_KURDEGER, TL_USDEGER, ACIKLAMA, BELGE_NO, KASAKOD, ODE_KOD, "
                                     "AY, YIL, FIS_NO) VALUES (:CARI_NO, :SIRANO, :CARI_KOD, :TARIH, :VADE_TRH, "
                                     ":CRHRK_TUR, :ALT_TIP, :REF_NO, :REF_TIP, :BORC, :ALACAK, :BORC_USD, :ALACAK_USD, "
                                     ":BORC_DVZ, :ALACAK_DVZ, :DOVIZ_KODU, :PARA_BAZ, :TL_KURDEGER, :TL_USDEGER, "
                                     ":ACIKLAMA, :BELGE_NO, :KASAKOD, :ODE_KOD, :AY, :YIL, :FIS_NO)"));
            satiriBagla(*ekle, f, s);
            ekle->exec();
            continue;
        }
        if (!degistir)
            degistir.emplace(db, QStringLiteral(
                                     "UPDATE CARIHRK SET CARI_KOD=:CARI_KOD, TARIH=:TARIH, VADE_TRH=:VADE_TRH, "
                                     "CRHRK_TUR=:CRHRK_TUR, ALT_TIP=:ALT_TIP, REF_NO=:REF_NO, REF_TIP=:REF_TIP, BORC=:BORC, "
                                     "ALACAK=:ALACAK, BORC_USD=:BORC_USD, ALACAK_USD=:ALACAK_USD, BORC_DVZ=:BORC_DVZ, "
                                     "ALACAK_DVZ=:ALACAK_DVZ, DOVIZ_KODU=:DOVIZ_KODU, PARA_BAZ=:PARA_BAZ, "
                                     "TL_KURDEGER=:TL_KURDEGER, TL_USDEGER=:TL_USDEGER, ACIKLAMA=:ACIKLAMA, "
                                     "BELGE_NO=:BELGE_NO, KASAKOD=:KASAKOD, ODE_KOD=:ODE_KOD, AY=:AY, YIL=:YIL, "
                                     "FIS_NO=:FIS_NO WHERE CARI_NO=:CARI_NO AND SIRANO=:SIRANO"));
        // Before a stored row is overwritten, the closing check gets that row's key together with
        // the line's new account and amounts.
        CariKapanisiniDenetle(db, QStringLiteral("CARI_NO=:K_NO AND SIRANO=:K_SIRA"),
                              {{QStringLiteral("K_NO"), f.CARI_NO}, {QStringLiteral("K_SIRA"), s.SIRANO}}, s.CARI_KOD,
                              s.BORC.toDouble(), s.ALACAK.toDouble());
        satiriBagla(*degistir, f, s);
        // A stored line whose row is gone: the voucher changed since it was read.
        if (degistir->exec().rowsAffected() != 1)
            throw CariHrkFisHatasi(KayitEskiKopyaMesaji());
    }
}

} // namespace

// Any of the three credit amounts above zero makes the line a credit; for example, ALACAK null
// with ALACAK_USD 5 counts as credit. A line with no positive credit counts as debit.
bool CariHrkFisSatiri::alacakli() const
{
    return pozitif(ALACAK) || pozitif(ALACAK_USD) || pozitif(ALACAK_DVZ);
}

// Null amounts add 0.
double CariHrkFisSatiri::tutar() const
{
    return BORC.toDouble() + ALACAK.toDouble();
}

// Null amounts count as 0. The foreign-currency amounts are not totalled, since the head has no
// columns for them.
void CariHrkFisi::toplamlariHesapla()
{
    BORC = ALACAK = BORC_USD = ALACAK_USD = 0;
    for (const CariHrkFisSatiri& s : satirlar) {
        BORC += s.BORC.toDouble();
        ALACAK += s.ALACAK.toDouble();
        BORC_USD += s.BORC_USD.toDouble();
        ALACAK_USD += s.ALACAK_USD.toDouble();
    }
}

// The listed kinds get no side lock (an empty string). Any other kind gets B when the head's
// credit total is above zero and A otherwise, so the totals must be current: TIP N with ALACAK 150
// gives B.
QString KilitTipiTahmini(const CariHrkFisi& fis)
{
    static const QStringList kilitsiz = {QStringLiteral("V"), QStringLiteral("I"), QStringLiteral("O"),
                                         QStringLiteral("K"), QStringLiteral("F"), QStringLiteral("D"),
                                         QStringLiteral("1"), QStringLiteral("2")};
    if (kilitsiz.contains(fis.TIP))
        return {};
    return fis.ALACAK > 0 ? QStringLiteral("B") : QStringLiteral("A");
}

void CariHrkSatirHesapla(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis, CariHrkFisSatiri& s,
                         int vadeGun)
{
    // A blank currency becomes the session's local currency before any rate is looked up.
    if (s.DOVIZ_KODU.trimmed().isEmpty())
        s.DOVIZ_KODU = ctx.YerelPara;
    const SatirKurlari k = SatirKurlariniBelirle(ctx, db, s.DOVIZ_KODU, s.TL_KURDEGER, s.TL_USDEGER, fis.TARIH);
    // A missing rate for the line's currency always refuses. A missing USD rate refuses only a
    // USD-based line; other lines just get no USD amounts.
    if (!k.tlKurDeger)
        throw CariHrkFisHatasi(KurYokMesaji(s.DOVIZ_KODU, fis.TARIH));
    if (!k.tlUsDeger && s.PARA_BAZ == QLatin1Char('U'))
        throw CariHrkFisHatasi(KurYokMesaji(QStringLiteral("USD"), fis.TARIH));
    s.TL_KURDEGER = *k.tlKurDeger;
    // 0 is stored when there is no USD rate.
    s.TL_USDEGER = k.tlUsDeger.value_or(0.0);

    // The side is chosen before anything is cleared, so a line with amounts on both sides is
    // posted as credit and its debit amounts are dropped.
    const bool alacak = s.alacakli();
    QVariant& tl = alacak ? s.ALACAK : s.BORC;
    QVariant& usd = alacak ? s.ALACAK_USD : s.BORC_USD;
    QVariant& dvz = alacak ? s.ALACAK_DVZ : s.BORC_DVZ;
    // Any base other than U or D counts as T.
    const QChar baz = s.PARA_BAZ == QLatin1Char('U') || s.PARA_BAZ == QLatin1Char('D') ? s.PARA_BAZ : QLatin1Char('T');
    const QVariant& girilen = baz == QLatin1Char('U') ? usd : baz == QLatin1Char('D') ? dvz : tl;
    // Only the amount typed in the base's column drives the other two. When that amount is null,
    // the side's three amounts keep whatever they held.
    if (girilen.isValid() && !girilen.isNull()) {
        // Without a USD rate, 1.0 is passed and the USD result is replaced with null.
        const UcTutar u = UcTutarHesapla(baz, girilen.toDouble(), s.TL_KURDEGER, k.tlUsDeger.value_or(1.0));
        tl = u.tl;
        dvz = u.dvz;
        usd = k.tlUsDeger ? QVariant(u.usd) : bosSayi();
    }
    // The other side carries nothing.
    (alacak ? s.BORC : s.ALACAK) = bosSayi();
    (alacak ? s.BORC_USD : s.ALACAK_USD) = bosSayi();
    (alacak ? s.BORC_DVZ : s.ALACAK_DVZ) = bosSayi();

    if (vadeliTur(fis.TIP)) {
        if (!s.VADE_TRH.isValid())
            s.VADE_TRH = fis.TARIH;
    } else {
        // Other kinds always overwrite the due date. A term of 30 gives a date 30 days after the
        // head date; 0 or less, which includes an account that was not found, gives the head date.
        s.VADE_TRH = vadeGun >= 1 ? fis.TARIH.addDays(vadeGun) : fis.TARIH;
    }
}

namespace {

// The checks run in a fixed order and the first message found is returned. An empty kind returns
// an empty string rather than nullopt, and CariHrkFisKaydet still treats that as a refusal.
std::optional<QString> fisKontrol(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis,
                                  const QHash<QString, int>& hesaplar)
{
    // An accounting number shared by more than one head marks a voucher that was posted together
    // with others.
    if (pozitif(fis.FIS_NO)) {
        Query q(db, QStringLiteral("SELECT COUNT(*) FAT_SAYISI FROM CARIHRKM WHERE FIS_NO = :FIS_NO"));
        q.bind(QStringLiteral("FIS_NO"), fis.FIS_NO).exec();
        if (q.next() && q.integer(QStringLiteral("FAT_SAYISI")) > 1)
            return QStringLiteral("Uyarı: Bu Kayıt Toplu Muhasebeleştirilmiştir.\n"
                                  "Muhasebe modülünden fiş kaydını silerek !\n"
                                  "belge üzerindeki değişiklikleri saklıyabilirsinz.");
    }
    if (fis.TIP.isEmpty())
        return QString(); // nothing to save; stops without a message
    if (IsDateLocked(ctx, false, fis.TARIH))
        return QStringLiteral("İlgili tarih için işlem yapılamaz!");
    // For a cash voucher each distinct box code is looked up once. The set is keyed on the raw
    // code, while the lookup uses the trimmed one.
    if (fis.TIP == QLatin1String("N")) {
        QSet<QString> bakilan;
        for (const CariHrkFisSatiri& s : fis.satirlar) {
            if (bakilan.contains(s.KASAKOD))
                continue;
            // A box never chosen and one deleted since are refused alike.
            if (!KasaVar(db, s.KASAKOD.trimmed()))
                return KasaSecilmeliText();
            bakilan.insert(s.KASAKOD);
        }
    }
    // A transfer's debit and credit totals must match to the cent: 100.01 against 100.00 gives
    // 10001 against 10000 and is refused.
    if (fis.TIP == QLatin1String("V")) {
        double borc = 0, alacak = 0;
        for (const CariHrkFisSatiri& s : fis.satirlar) {
            borc += s.BORC.toDouble();
            alacak += s.ALACAK.toDouble();
        }
        if (kurus(borc) != kurus(alacak))
            return QStringLiteral("Borç-Alacak Toplamları Eşit olmalı");
    }
    // This comes after the kind checks, so a transfer with no lines passes the balance check (0 =
    // 0) and is refused here.
    if (fis.satirlar.isEmpty())
        return QStringLiteral("Dikkat Hareket Kaydı olmadan Kayıt Yapılmaz");
    for (const CariHrkFisSatiri& s : fis.satirlar) {
        if (s.CARI_KOD.trimmed().isEmpty())
            return QStringLiteral("Cari Kod alanı boş geçilemez.");
        // Uses the code as typed, untrimmed, as the key into the accounts read from CARI.
        if (!hesaplar.contains(s.CARI_KOD))
            return QStringLiteral("Cari Kodu Bulunamadı: ") + s.CARI_KOD;
    }
    return std::nullopt;
}

// Every amount of a line is a number within the bound, none below zero.
void satirTutarlari(const CariHrkFisSatiri& s, int sira)
{
    // Null amounts are checked as 0; sira is the line's 1-based position, used in the message.
    for (const QVariant& t : {s.BORC, s.BORC_USD, s.BORC_DVZ, s.ALACAK, s.ALACAK_USD, s.ALACAK_DVZ})
        TutarKontrol(t.toDouble(), QStringLiteral("Tutarı"), sira, s.CARI_KOD);
}

} // namespace

// Checks the voucher as it stands: no posting rules run, so no amount or due date is derived
// first.
std::optional<QString> CariHrkFisKontrol(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis)
{
    return fisKontrol(ctx, db, fis, hesapVadeleri(db, fis.satirlar));
}

double CariHrkFisKaydet(const SessionContext& ctx, const Db& db, CariHrkFisi& fis)
{
    // Amounts first, so that the transfer balance is checked on the posted values.
    // Lines of one account share its payment term: read it once.
    const QHash<QString, int> vadeler = hesapVadeleri(db, fis.satirlar);
    // Caches each KurBul answer per currency, a missing rate included, so a currency is looked up
    // at most once per save.
    QHash<QString, std::optional<double>> kurlar;
    // A negative amount typed on one side is refused before the posting rules clear that side.
    try {
        // This first pass checks the amounts as typed; the pass after the posting rules checks the
        // derived ones.
        for (int i = 0; i < fis.satirlar.size(); ++i)
            satirTutarlari(fis.satirlar[i], i + 1);
    } catch (const IslemReddi& e) {
        throw CariHrkFisHatasi(e.text(), e.icon());
    }
    for (CariHrkFisSatiri& s : fis.satirlar) {
        // A cash voucher with a document number stamps it on every line, replacing each line's own
        // number.
        if (fis.TIP == QLatin1String("N") && !fis.BELGE_NO.isEmpty())
            s.BELGE_NO = fis.BELGE_NO;
        // Lines without their own rates take the day's rate: one look-up per currency.
        const auto gunKuru = [&](const QString& doviz, double& kur) {
            // A rate that is already set to something other than 0 or 1 is kept as typed.
            if (kur != 0.0 && kur != 1.0)
                return;
            auto k = kurlar.find(doviz);
            if (k == kurlar.end())
                k = kurlar.insert(doviz, KurBul(ctx, db, doviz, 2, fis.TARIH));
            if (k.value())
                kur = *k.value();
        };
        // The USD rate is filled only when USD is not the local currency, and likewise for the
        // line's own currency. That lookup uses the trimmed code.
        if (!YerelParaMi(ctx, QStringLiteral("USD")))
            gunKuru(QStringLiteral("USD"), s.TL_USDEGER);
        if (!YerelParaMi(ctx, s.DOVIZ_KODU))
            gunKuru(s.DOVIZ_KODU.trimmed(), s.TL_KURDEGER);
        // An account that was not found gets a term of 0 here; fisKontrol then refuses it.
        CariHrkSatirHesapla(ctx, db, fis, s, vadeler.value(s.CARI_KOD));
    }
    // The head totals are rebuilt from the posted amounts, so the transfer balance and the side
    // lock use those values.
    fis.toplamlariHesapla();
    // Any message, an empty one included, stops the save.
    if (const auto m = fisKontrol(ctx, db, fis, vadeler))
        throw CariHrkFisHatasi(*m);
    QList<KartAnahtari> kartlar;
    try {
        for (int i = 0; i < fis.satirlar.size(); ++i) {
            const CariHrkFisSatiri& s = fis.satirlar[i];
            // After the posting rules only one side holds amounts. If that side's BORC or ALACAK
            // is null or 0, the larger of the two is 0.
            satirTutarlari(s, i + 1);
            // A line carries a payment above zero on one side.
            TutarKontrol(std::max(s.BORC.toDouble(), s.ALACAK.toDouble()), QStringLiteral("Tutarı"), i + 1, s.CARI_KOD,
                         TutarIsareti::Pozitif);
            // Each line's account, and for a cash voucher its box, is collected to be checked
            // inside the transaction. Duplicates are kept.
            kartlar.append({KartTuru::Cari, s.CARI_KOD, {}, {}});
            if (fis.TIP == QLatin1String("N"))
                kartlar.append({KartTuru::Kasa, s.KASAKOD, {}, {}});
        }
    } catch (const IslemReddi& e) {
        throw CariHrkFisHatasi(e.text(), e.icon());
    }
    // The number is taken before the transaction opens, and only when CARI_NO is 0 or less.
    if (fis.CARI_NO <= 0)
        fis.CARI_NO = double(TakeCounterNumber(db, QStringLiteral("NEWCARI")));

    try {
        Transaction tx(db);
        // The head is locked and its mark read again before anything is
        // written: another workstation may have posted it meanwhile.
        BelgeKilidiIstegi istek;
        istek.yer = {QStringLiteral("CARIHRKM"), QStringLiteral("CARI_NO=:N"), {{QStringLiteral("N"), fis.CARI_NO}}};
        // The version read with the voucher is passed so that the lock can compare it with the
        // stored one.
        istek.okunanSurum = fis.KAYIT_SURUM;
        istek.belgeTuru = QLatin1Char('C');
        istek.belgeNo = fis.CARI_NO;
        // Its posting is the accounting right's, and an opening never posts.
        istek.kendiFisi = ctx.AktifKullanici.diger10 == QLatin1String("Y") && fis.TIP != QLatin1String("I")
                              ? KendiFisi::YenidenYaz
                              : KendiFisi::Reddet;
        istek.tarihKolonu = QStringLiteral("TARIH");
        istek.kilitTarihi = ctx.KilitTarihi;
        // Every write below depends on this result: its fisNo, whether the head exists already,
        // and the new version.
        const BelgeKilidi kilit = BelgeKilitle(db, istek);
        // Checked again under the save's lock: another seat may have deleted a card since it was picked.
        KartlarVar(db, kartlar);
        // Set before the writes so that satiriBagla puts it on every line; basligiYaz leaves
        // FIS_NO out.
        fis.FIS_NO = kilit.fisNo;
        basligiYaz(db, fis, kilit.mevcut);
        satirlariYaz(db, fis, kilit.mevcut);
        // Mirrors of kind C are deleted whatever the voucher's kind, so a voucher that is no
        // longer N loses its old mirrors; they are written again only for N.
        KasaAynaSil(db, fis.CARI_NO, QLatin1Char('C'));
        if (fis.TIP == QLatin1String("N"))
            CariHrkKasaAynaYaz(db, fis.CARI_NO);
        // Reposting runs before the commit, so a failure there rolls back the whole save.
        BelgeyiYenidenMuhasebele(ctx, db, kilit);
        tx.commit();
        // The version and line flags change only after the commit. After this, every line has a
        // row under its number, so the next save updates rows whose number is used once.
        fis.KAYIT_SURUM = kilit.surum;
        for (CariHrkFisSatiri& s : fis.satirlar)
            s.kayitli = true;
    } catch (const CariHrkFisHatasi&) {
        // Refusals of the voucher's own type pass on unchanged; DbError is not caught here.
        throw;
    } catch (const IslemReddi& e) {
        // The form shows the voucher's refusals as its own.
        throw CariHrkFisHatasi(e.text(), e.icon());
    }
    return fis.CARI_NO;
}

std::optional<CariHrkFisi> CariHrkFisOku(const Db& db, double cariNo)
{
    // No head means nullopt, even if lines with this number exist.
    Query h(db, QStringLiteral("SELECT * FROM CARIHRKM WHERE CARI_NO=:CARI_NO"));
    h.bind(QStringLiteral("CARI_NO"), cariNo).exec();
    if (!h.next())
        return std::nullopt;
    CariHrkFisi f;
    f.CARI_NO = h.num(QStringLiteral("CARI_NO"));
    f.TARIH = h.date(QStringLiteral("TARIH"));
    f.TIP = h.str(QStringLiteral("TIP"));
    f.BELGE_NO = h.str(QStringLiteral("BELGE_NO"));
    f.FIS_NO = h.value(QStringLiteral("FIS_NO"));
    f.REF_NO = h.value(QStringLiteral("REF_NO"));
    f.REF_TIP = h.str(QStringLiteral("REF_TIP"));
    f.ALT_TIP = h.str(QStringLiteral("ALT_TIP"));
    f.DOVIZ_KODU = h.str(QStringLiteral("DOVIZ_KODU"));
    f.KAYIT_SURUM = KayitSurumuOku(h.value(QStringLiteral("KAYIT_SURUM")));
    // Lines come back sorted by SIRANO; the flag pass below depends on that, because it compares
    // neighbours.
    Query q(db, QStringLiteral("SELECT * FROM CARIHRK WHERE CARI_NO=:CARI_NO ORDER BY SIRANO"));
    q.bind(QStringLiteral("CARI_NO"), cariNo).exec();
    while (q.next()) {
        CariHrkFisSatiri s;
        s.SIRANO = int(q.integer(QStringLiteral("SIRANO")));
        s.CARI_KOD = q.str(QStringLiteral("CARI_KOD"));
        s.BORC = q.value(QStringLiteral("BORC"));
        s.BORC_USD = q.value(QStringLiteral("BORC_USD"));
        s.BORC_DVZ = q.value(QStringLiteral("BORC_DVZ"));
        s.ALACAK = q.value(QStringLiteral("ALACAK"));
        s.ALACAK_USD = q.value(QStringLiteral("ALACAK_USD"));
        s.ALACAK_DVZ = q.value(QStringLiteral("ALACAK_DVZ"));
        const QString baz = q.str(QStringLiteral("PARA_BAZ"));
        // An empty base reads as T.
        s.PARA_BAZ = baz.isEmpty() ? QLatin1Char('T') : baz.at(0);
        s.DOVIZ_KODU = q.str(QStringLiteral("DOVIZ_KODU"));
        s.TL_KURDEGER = q.num(QStringLiteral("TL_KURDEGER"));
        s.TL_USDEGER = q.num(QStringLiteral("TL_USDEGER"));
        s.KASAKOD = q.str(QStringLiteral("KASAKOD"));
        s.ODE_KOD = q.str(QStringLiteral("ODE_KOD"));
        s.BELGE_NO = q.str(QStringLiteral("BELGE_NO"));
        s.ACIKLAMA = q.str(QStringLiteral("ACIKLAMA"));
        s.VADE_TRH = q.date(QStringLiteral("VADE_TRH"));
        s.REF_NO = q.value(QStringLiteral("REF_NO"));
        s.REF_TIP = q.str(QStringLiteral("REF_TIP"));
        s.ALT_TIP = q.str(QStringLiteral("ALT_TIP"));
        f.satirlar << s;
    }
    // Only a line number the voucher's rows do not share names one row.
    for (qsizetype i = 0; i < f.satirlar.size(); ++i) {
        const int no = f.satirlar[i].SIRANO;
        // For numbers 1, 2, 2, 3 the flags come out true, false, false, true.
        f.satirlar[i].kayitli = (i == 0 || f.satirlar[i - 1].SIRANO != no) &&
                                (i + 1 == f.satirlar.size() || f.satirlar[i + 1].SIRANO != no);
    }
    // The totals are computed from the lines; the head's stored totals are not read.
    f.toplamlariHesapla();
    return f;
}

std::optional<double> FaturaOdemeFisi(const Db& db, double refNo, const QString& refTip, const QString& tip)
{
    // When several heads match, the one with the lowest CARI_NO is returned.
    Query q(db, QStringLiteral("SELECT CARI_NO FROM CARIHRKM WHERE REF_NO=:refno AND REF_TIP=:alttip AND TIP=:tip "
                               "ORDER BY CARI_NO"));
    q.bind(QStringLiteral("refno"), refNo).bind(QStringLiteral("alttip"), refTip).bind(QStringLiteral("tip"), tip).exec();
    if (q.next())
        return q.num(QStringLiteral("CARI_NO"));
    return std::nullopt;
}

void CariHrkFisSil(const SessionContext& ctx, const Db& db, double cariNo)
{
    // The delete right is checked only here; OdemeFisiniSil relies on its caller's right.
    RequireRight(RightDeletes(ctx.AktifKullanici.diger09));
    OdemeFisiniSil(ctx, db, cariNo);
}

void OdemeFisiniSil(const SessionContext& ctx, const Db& db, double cariNo)
{
    const auto fis = CariHrkFisOku(db, cariNo);
    // A voucher that does not exist is not an error; nothing is deleted.
    if (!fis)
        return;
    // This early check uses the copy just read; the transaction repeats it under the lock.
    if (pozitif(fis->FIS_NO))
        throw CariHrkFisHatasi(MuhasebeFisiVarText());
    if (IsDateLocked(ctx, false, fis->TARIH))
        throw CariHrkFisHatasi(QStringLiteral("İlgili tarih için işlem yapılamaz!"));
    Transaction tx(db);
    const QVariantMap b{{QStringLiteral("N"), cariNo}};
    // The mark read again under the head's lock: it may have been posted since it was read.
    Query kilit(db, QStringLiteral("SELECT FIS_NO FROM CARIHRKM WHERE CARI_NO=:N") + db.dialect().rowLockSuffix());
    kilit.bindAll(b).exec();
    if (kilit.next() && pozitif(kilit.value(QStringLiteral("FIS_NO"))))
        throw CariHrkFisHatasi(MuhasebeFisiVarText());
    // Releases the result set before the deletes run on the same connection.
    kilit.finish();
    // Deletes the mirrors, then the lines, then the head.
    KasaAynaSil(db, cariNo, QLatin1Char('C'));
    CariHrkSatirlariniSil(db, QStringLiteral("CARI_NO=:N"), b);
    db.exec(QStringLiteral("DELETE FROM CARIHRKM WHERE CARI_NO=:N"), b);
    tx.commit();
}

CariHrkFisi FaturaOdemeFisiHazirla(const SessionContext& ctx, const Db& db, const QString& REF_TIP,
                                  const QString& TIP, const QString& KILITLETIP, double tutar,
                                  const QString& kasaKod, const QString& cariKod, const QString& belgeNo,
                                  double REF_NO)
{
    // An existing voucher for the invoice is returned as stored, and the amount, box and account
    // given here are ignored. If its head has gone meanwhile, a new voucher is built.
    if (const auto no = FaturaOdemeFisi(db, REF_NO, REF_TIP, TIP))
        if (const auto f = CariHrkFisOku(db, *no))
            return *f;
    CariHrkFisi f;
    f.TIP = TIP;
    // The date comes from the server, not the workstation.
    f.TARIH = ServerToday(db);
    f.BELGE_NO = belgeNo;
    f.REF_NO = REF_NO;
    f.REF_TIP = REF_TIP;
    f.ALT_TIP = TIP;
    CariHrkFisSatiri s;
    s.SIRANO = 1;
    s.CARI_KOD = cariKod;
    (KILITLETIP == QLatin1String("B") ? s.ALACAK : s.BORC) = tutar;
    s.REF_NO = REF_NO;
    s.BELGE_NO = belgeNo;
    s.ACIKLAMA = belgeNo + QStringLiteral(" Nolu Fatura Ödemesi.");
    s.REF_TIP = REF_TIP;
    s.ALT_TIP = TIP;
    s.KASAKOD = kasaKod;
    // The rates stay 0, so the save's posting rules fill them.
    s.DOVIZ_KODU = ctx.YerelPara;
    f.satirlar << s;
    f.toplamlariHesapla();
    return f;
}

bool CariHrkMuhasebeyeAktar(const SessionContext& ctx, const Db& db, const CariHrkFisi& fis)
{
    // A voucher posted before had its accounting voucher rebuilt by its save.
    if (ctx.AktifKullanici.diger10 != QLatin1String("Y") || fis.TIP == QLatin1String("I") || pozitif(fis.FIS_NO))
        return false;
    // Reached only with no positive FIS_NO; this call's answer is the function's result.
    return KayittanSonraMuhasebele(ctx, db, MuhasebeEntegreIstegi{QLatin1Char('C'), false, fis.FIS_NO, fis.CARI_NO});
}

const QList<CariHrkYeniSecenek>& CariHrkYeniSecenekleri()
{
    // The third field is the side lock, with the letters KilitTipiTahmini returns. Kind N appears
    // twice, with B for a collection and A for a payment; the other kinds have no lock.
    static const QList<CariHrkYeniSecenek> l = {
        {QStringLiteral("Nakit Tahsilat"), QStringLiteral("N"), QStringLiteral("B")},
        {QStringLiteral("Nakit Ödeme"), QStringLiteral("N"), QStringLiteral("A")},
        {QStringLiteral("Dekont"), QStringLiteral("D"), QString()},
        {QStringLiteral("Virman"), QStringLiteral("V"), QString()},
        {QStringLiteral("Özel"), QStringLiteral("O"), QString()},
        {QStringLiteral("İlk Açılış"), QStringLiteral("I"), QString()},
        {QStringLiteral("Kur Farkı"), QStringLiteral("F"), QString()}};
    return l;
}

} // namespace tornaly::accounts
