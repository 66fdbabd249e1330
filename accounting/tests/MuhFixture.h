/*
 * Fixture for the accounting tests. SetUp seeds a company with a small chart, three customers,
 * three cash boxes and one row each of PARAMUH and PARAFAT. One customer and one cash box carry an
 * empty account code. Helpers save current-account vouchers and cash transfers through their own
 * services, post a document to accounting, and read single values or voucher lines back as text.
 * Every helper works on db and ctx, which exist only after SetUp has run.
 */
#pragma once
#include "accounting/AccountingSchema.h"
#include "accounting/ledger/MuhFis.h"
#include "accounting/transfer/MuhEntegre.h"
#include "accounts/cash/Kasa.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "testsupport/TestSupport.h"

namespace tornaly::accounting::test {

// A company with a small chart, customers, cash boxes and link parameters.
class MuhTest : public tornaly::test::DbTest {
protected:
    void registerSchema() override { accounting::RegisterSchema(); }
    void SetUp() override
    {
        // The base SetUp runs first because it provides db. The working year 2026 matches the
        // dates the tests give.
        tornaly::test::DbTest::SetUp();
        ctx.CalismaYili = QStringLiteral("2026");
        // Main accounts such as "100" and "120" are stored alongside their sub-accounts; hesap
        // leaves MUAVIN null for them.
        for (const char* k : {"100", "100.01", "100.02", "102.01", "120", "120.01", "120.02", "191.01", "391.01",
                              "391.02", "600.01", "600.02", "601.01", "610.01", "611.01", "653.01", "770.01"})
            hesap(QLatin1String(k));
        // C003 with an empty code serves cases where a customer's account has no accounting code.
        for (const auto& [kod, muh] : {std::pair{"C001", "120.01"}, std::pair{"C002", "120.02"},
                                       std::pair{"C003", ""}})
            db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, MUH_KOD) VALUES (:K, :A, :M)"),
                    {{QStringLiteral("K"), QLatin1String(kod)},
                     {QStringLiteral("A"), QStringLiteral("Müşteri ") + QLatin1String(kod)},
                     {QStringLiteral("M"), QLatin1String(muh)}});
        // KASAKOD and ADI take the same value. BOS has an empty code, like C003.
        for (const auto& [kod, muh] : {std::pair{"MERKEZ", "100.01"}, std::pair{"SUBE", "100.02"},
                                       std::pair{"BOS", ""}})
            db.exec(QStringLiteral("INSERT INTO KASA (KASAKOD, ADI, MUH_KOD) VALUES (:K, :K, :M)"),
                    {{QStringLiteral("K"), QLatin1String(kod)}, {QStringLiteral("M"), QLatin1String(muh)}});
        // PARAMUH and PARAFAT each get one row; tests update them without a WHERE clause.
        db.exec(QStringLiteral("INSERT INTO PARAMUH (C_MUH_KAY, IE_MUH_KAY, ISK_DUS) VALUES ('O', 'O', 'D')"));
        db.exec(QStringLiteral("INSERT INTO PARAFAT (MUH_KAY) VALUES ('E')"));
    }

    // Levels come from the part before the dot. For "120.01": KEBIR 120, HSINIF 120/100 = 1,
    // HGRUBU 120/10 = 12, MUAVIN "01". A code without a dot gets a null string as MUAVIN.
    void hesap(const QString& kod)
    {
        const QStringList p = kod.split(QLatin1Char('.'));
        const int kebir = p.at(0).toInt();
        db.exec(QStringLiteral("INSERT INTO HSPLAN (HKOD, HESAP_ADI, HSINIF, HGRUBU, KEBIR, MUAVIN) "
                               "VALUES (:K, :A, :S, :G, :KB, :M)"),
                {{QStringLiteral("K"), kod}, {QStringLiteral("A"), QStringLiteral("Hesap ") + kod},
                 {QStringLiteral("S"), kebir / 100}, {QStringLiteral("G"), kebir / 10}, {QStringLiteral("KB"), kebir},
                 {QStringLiteral("M"), p.size() > 1 ? QVariant(p.at(1)) : QVariant(QMetaType(QMetaType::QString))}});
    }

    // A current-account voucher saved by its window's service: (customer,
    // debit, credit, cash box); `no` 0 takes the next number.
    struct CariSatir {
        const char* cari;
        double borc, alacak;
        const char* kasa;
        const char* aciklama = ""; // the row's note
    };
    // Lines are numbered from 1 in the given order. Zero amounts leave BORC or ALACAK unset.
    // Totals are computed before saving, and the number CariHrkFisKaydet returns is handed back.
    double cariFis(double no, const QString& tip, const QList<CariSatir>& satirlar, QDate tarih = QDate(2026, 5, 4))
    {
        accounts::CariHrkFisi f;
        f.CARI_NO = no;
        f.TIP = tip;
        f.TARIH = tarih;
        for (const auto& s : satirlar) {
            accounts::CariHrkFisSatiri l;
            l.SIRANO = int(f.satirlar.size()) + 1;
            l.CARI_KOD = QLatin1String(s.cari);
            if (s.borc > 0)
                l.BORC = s.borc;
            if (s.alacak > 0)
                l.ALACAK = s.alacak;
            l.KASAKOD = QLatin1String(s.kasa);
            l.ACIKLAMA = QString::fromUtf8(s.aciklama);
            f.satirlar << l;
        }
        f.toplamlariHesapla();
        return accounts::CariHrkFisKaydet(ctx, db, f);
    }

    // A cash transfer saved by its window's service (two rows): kind V takes
    // `tutar` out of `kasa` into `karsi`, kind B brings it into `kasa` from
    // `karsi`. Returns its number.
    double virman(QDate tarih, const char* tur, const char* kasa, const char* karsi, double tutar, double no = 0)
    {
        accounts::KasaHareketi h;
        h.HRKNO = no;
        h.TARIH = tarih;
        // Only the first character of tur is used.
        h.HRK_TURU = QLatin1Char(*tur);
        h.KASAKOD = QLatin1String(kasa);
        h.KARSIKOD = QLatin1String(karsi);
        h.TUTAR = tutar;
        return accounts::KasaHareketKaydet(ctx, db, h);
    }

    // The session of a bookkeeper: the accounting right that deletes and
    // writes vouchers by hand.
    SessionContext muhasebeci() const
    {
        SessionContext c = ctx;
        c.AktifKullanici.diger10 = QStringLiteral("Y");
        return c;
    }

    // on lets a test post through another connection; otherwise db is used.
    MuhasebeKaydiSonucu post(QChar tur, double no, bool iade = false, const Db* on = nullptr)
    {
        return MuhasebeKayit(ctx, on ? *on : db, MuhasebeEntegreIstegi{tur, iade, {}, no});
    }

    int say(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        // -1 for no row keeps a missing result apart from a count of 0.
        return q.next() ? int(q.value(0).toLongLong()) : -1;
    }
    double deger(const QString& sql, const QVariantMap& b = {}) const
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0).toDouble() : -1;
    }

    // The lines of a voucher as "code B amount" / "code A amount", in order.
    QStringList satirlar(double fisNo) const { return fisSatirlari(fisNo, false); }
    // The same followed by " | " and each line's text.
    QStringList metinli(double fisNo) const { return fisSatirlari(fisNo, true); }

private:
    QStringList fisSatirlari(double fisNo, bool metinle) const
    {
        Query q(db, QStringLiteral("SELECT HSPKODU, BORC, ALACAK, ACIKLAMA FROM FISAYR WHERE FISNO=:F ORDER BY SIRANO"));
        q.bind(QStringLiteral("F"), fisNo).exec();
        QStringList out;
        while (q.next()) {
            // A line is shown as debit when BORC > 0, otherwise as credit, so an all-zero line
            // reads "A 0". QString::number drops trailing zeros: 2940 prints as "2940".
            const double b = q.num(QStringLiteral("BORC")), a = q.num(QStringLiteral("ALACAK"));
            out << q.str(QStringLiteral("HSPKODU")) +
                       (b > 0 ? QStringLiteral(" B ") + QString::number(b) : QStringLiteral(" A ") + QString::number(a)) +
                       (metinle ? QStringLiteral(" | ") + q.str(QStringLiteral("ACIKLAMA")) : QString());
        }
        return out;
    }
};

} // namespace tornaly::accounting::test
