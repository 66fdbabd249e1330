/*
 * Sets up the purchase tests' database: session rights and a working year, two accounts, three
 * part cards and an opening stock for part 1, written as a warehouse movement. belge builds an
 * unsaved document of a kind letter through the purchase module. kaydet and sil run the save and
 * the delete under Guard, so a refusal fails the test or gives false instead of escaping. num and
 * its wrappers read single figures back, and sifirla empties the document and stock tables and
 * writes the opening stock again.
 */
#include "AlisFixture.h"

#include "guard/FormGuard.h"
#include "invoicing/InvoicingSchema.h"
#include "stock/ledger/DepoHrk.h"

namespace tornaly::test {

using invoicing::AlisBelge;

void AlisTest::registerSchema() { invoicing::RegisterSchema(); }

void AlisTest::SetUp()
{
    // The base SetUp runs first because it opens db, which every insert below uses.
    DbTest::SetUp();
    ctx.AktifKullanici.alis = QStringLiteral("Y");
    ctx.AktifKullanici.depo = QStringLiteral("1");
    ctx.DonemBasTarih = QDate(2026, 1, 1);
    ctx.DonemBitTarih = QDate(2026, 12, 31);
    ctx.CalismaYili = QStringLiteral("2026");
    for (const auto& [kod, ad] : {std::pair{"T001", "Tedarikçi A"}, std::pair{"M001", "Müşteri B"}})
        db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, VADEGUN) VALUES (:K, :A, 30)"),
                {{QStringLiteral("K"), QString::fromUtf8(kod)}, {QStringLiteral("A"), QString::fromUtf8(ad)}});
    for (int i = 1; i <= 3; ++i)
        db.exec(QStringLiteral("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, ALIS_FYT_TL, "
                               "MALIYET_FYT_TL) VALUES (:N, :K, :A, 'P', 20, 7, 0)"),
                {{QStringLiteral("N"), i}, {QStringLiteral("K"), QStringLiteral("P-%1").arg(i)},
                 {QStringLiteral("A"), QStringLiteral("Parça %1").arg(i)}});
    // Part 1 gets 10 pieces at a cost of 5; parts 2 and 3 start with no stock and a cost of 0.
    acilis(1, 10, 5);
}

void AlisTest::acilis(double stokNo, double mik, double mal)
{
    // The movement's document number is 900 plus the part number, so part 1's opening is document
    // 901 and openings of different parts never share a number.
    stock::DepoHrkYaz(db, stock::DepoHrkBelge::Belge(900 + stokNo, u'D'),
                      {stock::DepoHrkHareket(u'D', 1, stock::StokFisiCariKod(), stokNo, QStringLiteral("1"),
                                             QDateTime(QDate(2026, 1, 2), QTime()), mik, mal)});
    // The card's cost is written on its own as well, so maliyet reads the opening cost straight
    // away.
    db.exec(QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = :M WHERE STOK_NO = :N"),
            {{QStringLiteral("M"), mal}, {QStringLiteral("N"), stokNo}});
}

void AlisTest::sifirla()
{
    for (const char* t : {"ALISAYR", "ALIS", "DEPOHRK", "STOKMIK", "CARIHRK"})
        db.exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    // A NULL last price reads back through num as 0, since the row exists and a null value
    // converts to 0.
    db.exec(QStringLiteral("UPDATE STOK SET MALIYET_FYT_TL = 0, SONALIS_FYT_TL = NULL"));
    acilis(1, 10, 5);
}

AlisBelge AlisTest::belge(const QString& tip, const QList<Satir>& satirlar, const QString& no, const QDate& tarih)
{
    static const QStringList tipler = {QStringLiteral("F"), QStringLiteral("İ"), QStringLiteral("R"),
                                       QStringLiteral("A"), QStringLiteral("L"), QStringLiteral("E")};
    // The kind number is the letter's place in tipler plus one: "F" gives 1, "İ" 2, "E" 6; a
    // letter not in the list gives -1 + 1 = 0.
    AlisBelge b = invoicing::YeniAlis(ctx, db, int(tipler.indexOf(tip)) + 1);
    // Kinds L, E and A are booked to customer M001; every other kind goes to supplier T001.
    invoicing::AlisCariAta(ctx, db, b, tip == QLatin1String("L") || tip == QLatin1String("E") || tip == QLatin1String("A")
                                           ? QStringLiteral("M001")
                                           : QStringLiteral("T001"));
    // Without a given number, one is built from the document's ALIS_NO, e.g. 12 gives "B-12".
    const QString numara = no.isEmpty() ? QStringLiteral("B-%1").arg(b.alisNo()) : no;
    if (invoicing::AlisFaturaTipi(tip)) {
        b.set(QStringLiteral("FATIRSNO"), numara);
        b.set(QStringLiteral("FATARIH"), QDateTime(tarih, QTime()));
    }
    // Waybill fields are filled for every kind that is not an invoice, and also for R and E, which
    // carry both an invoice and a waybill number.
    if (!invoicing::AlisFaturaTipi(tip) || tip == QLatin1String("R") || tip == QLatin1String("E")) {
        b.set(QStringLiteral("IRS_NO"), numara);
        b.set(QStringLiteral("IRSTARIH"), QDateTime(tarih, QTime()));
    }
    for (const Satir& s : satirlar) {
        invoicing::AlisSatir l;
        l.SIRANO = b.yeniSiraNo();
        l.STOK_NO = s.stokNo;
        l.STOK_KODU = QStringLiteral("P-%1").arg(s.stokNo);
        l.STOK_ADI = QStringLiteral("Parça %1").arg(s.stokNo);
        l.DEPO_KODU = QStringLiteral("1");
        l.MIKTAR = s.miktar;
        l.FIYAT_TL = s.fiyat;
        l.ISK_ORAN = s.isk;
        l.KDV = s.kdv;
        b.satirlar << l;
    }
    return b;
}

void AlisTest::kaydet(AlisBelge& b)
{
    EXPECT_TRUE(Guard([&] { invoicing::AlisKaydet(ctx, db, b); })) << messages.lastText().toStdString();
}

bool AlisTest::sil(double alisNo)
{
    bool silindi = false;
    // True only when Guard saw no refusal and AlisSil reported that it deleted.
    const bool ok = Guard([&] { silindi = invoicing::AlisSil(ctx, db, alisNo); });
    return ok && silindi;
}

double AlisTest::num(const QString& sql, const QVariantMap& b)
{
    Query q(db, sql);
    q.bindAll(b).exec();
    // -1 marks "no row" so a test can tell it from a stored 0.
    return q.next() ? q.value(0).toDouble() : -1;
}

double AlisTest::maliyet(double stokNo)
{
    return num(QStringLiteral("SELECT MALIYET_FYT_TL FROM STOK WHERE STOK_NO = :N"), {{QStringLiteral("N"), stokNo}});
}

double AlisTest::sonFiyat(double stokNo)
{
    return num(QStringLiteral("SELECT SONALIS_FYT_TL FROM STOK WHERE STOK_NO = :N"), {{QStringLiteral("N"), stokNo}});
}

double AlisTest::miktar(double stokNo)
{
    // COALESCE turns a part with no STOKMIK rows into 0 rather than NULL.
    return num(QStringLiteral("SELECT COALESCE(SUM(MIKTAR), 0) FROM STOKMIK WHERE STOK_NO = :N"),
               {{QStringLiteral("N"), stokNo}});
}

} // namespace tornaly::test
