/*
 * Tests the damage expertise file end to end against a test database: the estimate totals, the
 * second-hand value, the labour time from an amount, save, reload and delete with all child rows,
 * refusal of bad input, the freeze once an invoice of kind E exists, refusal of stale copies, a
 * race with an invoice, stock cards and discount caps, quote import, and transfer into the work
 * order's line grids. The fixture seeds work order H000001, and file() builds a one-part,
 * one-labour file for it. Guard returns false when the wrapped call is refused, and the refusal
 * text can then be read from messages.lastText().
 */
#include "aftersales/AftersalesSchema.h"
#include "aftersales/expertise/Expert.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "invoicing/InvoicingSchema.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/partsissue/IsDetay.h"
#include "sql/SqlHelpers.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QBuffer>
#include <QImage>
#include <QTime>

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

// Each test starts from a fresh database that holds one work order. Tests that need more rows
// insert them on the fixture's connection, or on a second one opened from database.
class ExpertTest : public test::DbTest {
protected:
    // Both schemas are registered because these tests use tables from each, for example SERFAT
    // rows next to the EXPER tables.
    void registerSchema() override
    {
        aftersales::RegisterSchema();
        invoicing::RegisterSchema();
    }
    // ctx.Database1 is pointed at the fixture connection, so calls that take ctx and calls that
    // take db see the same data. H000001 is the work order that file() uses by default.
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        workOrder("H000001", "34ABC01", "WVWZZZ1JZXW000001");
    }
    // Returns the first column of the first row as an int. Besides COUNT(*), it also reads a
    // single ADET value, as in the invoice test.
    int count(const QString& sql) { return SqlLookup(db, sql).toInt(); }
    // Inserts a work order of type 'H' for account C1 at 45000 km, entered 2026-03-02 09:00. Only
    // the number, plate and chassis vary, so a second work order can differ from the first.
    void workOrder(const char* no, const char* plaka, const char* sase)
    {
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, ARAC_GIRIS_TRH) "
                  "VALUES (:NO, 2026, 'H', 'C1', :SA, 'M1', :PL, 45000, :GIR)"),
                {{S("NO"), S(no)}, {S("SA"), S(sase)}, {S("PL"), S(plaka)},
                 {S("GIR"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    }
    // Writes an invoice row of kind 'E' for the work order on the given connection. This lets a
    // test act as another workstation that invoices the expertise.
    void invoiceE(const Db& on, const char* ie, double satisNo)
    {
        on.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_TUR, IS_EMRI_NO) VALUES (:S, 'E', :IE)"),
                {{S("S"), satisNo}, {S("IE"), S(ie)}});
    }
    // Part P-1 is 2 × 100 at 10% discount and 20% VAT, and labour L1 is 1.5 h × 200 at 20% VAT.
    // TOPLAM is left for the saver to set, which later gives 180 and 300. tahminDegisti marks the
    // estimate as changed, so the save writes the rows.
    ExpertDosya file(const char* ie = "H000001")
    {
        ExpertDosya d = YeniExpert();
        ExpertIsEmriAl(db, d, S(ie));
        ExpertParca p;
        p.SIRANO = 1;
        p.PARCA_NO = S("P-1");
        p.YP_AD = S("ÇAMURLUK");
        p.ADET = 2;
        p.BRFIYAT = 100;
        p.KDV = 20;
        p.ISK_ORAN = 10;
        d.parcalar << p;
        ExpertIscilik r;
        r.ISCILIK_KOD = S("L1");
        r.ISCILIK_AD = S("BOYA");
        r.SURE = 1.5;
        r.BRFIYAT = 200;
        r.KDV = 20;
        d.iscilikler << r;
        d.tahminDegisti = true;
        return d;
    }
    // A 4×4 red image encoded as JPEG in memory gives photo rows real image bytes, unlike the "not
    // a picture" case below.
    static QByteArray jpeg()
    {
        QImage img(4, 4, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPEG");
        return b;
    }
};

// Totals are built from each row's TOPLAM, the amount after discount. The discount total is gross
// minus TOPLAM, and VAT is taken on TOPLAM at the row's rate. In the "mixed rates" case, parts
// give 50 + 15 = 65 with 30 − 15 = 15 discount. Labour gives 200 × 0.75 = 150 with 50 discount.
// VAT is 5 + 3 + 30 = 38.
TEST_F(ExpertTest, TotalsTakeDiscountsOffAndVatFromTheRowAmounts)
{
    struct Case {
        const char* name;
        QList<ExpertParca> parts;
        QList<ExpertIscilik> labour;
        ExpertToplam want;
    };
    // The helpers set TOPLAM themselves, because ExpertTutarHesapla reads the row amount rather
    // than recomputing it from quantity and price.
    auto part = [](double adet, double fiyat, double isk, double kdv) {
        ExpertParca p;
        p.ADET = adet;
        p.BRFIYAT = fiyat;
        p.ISK_ORAN = isk;
        p.KDV = kdv;
        p.TOPLAM = adet * fiyat * (1 - isk / 100);
        return p;
    };
    auto labour = [](double sure, double fiyat, double isk, double kdv) {
        ExpertIscilik r;
        r.SURE = sure;
        r.BRFIYAT = fiyat;
        r.ISK_ORAN = isk;
        r.KDV = kdv;
        r.TOPLAM = sure * fiyat * (1 - isk / 100);
        return r;
    };
    const Case cases[] = {
        {"empty estimate", {}, {}, {}},
        {"one part with discount", {part(2, 100, 10, 20)}, {}, {180, 20, 0, 0, 36}},
        {"labour only", {}, {labour(1.5, 200, 0, 20)}, {0, 0, 300, 0, 60}},
        {"mixed rates", {part(1, 50, 0, 10), part(3, 10, 50, 20)}, {labour(2, 100, 25, 20)}, {65, 15, 150, 50, 38}},
    };
    // hasar() must equal parts + labour + VAT, the net amounts plus tax, with the discounts
    // already taken out.
    for (const Case& c : cases) {
        const ExpertToplam t = ExpertTutarHesapla(c.parts, c.labour);
        EXPECT_NEAR(t.parca, c.want.parca, 1e-9) << c.name;
        EXPECT_NEAR(t.parcaIskonto, c.want.parcaIskonto, 1e-9) << c.name;
        EXPECT_NEAR(t.iscilik, c.want.iscilik, 1e-9) << c.name;
        EXPECT_NEAR(t.iscilikIskonto, c.want.iscilikIskonto, 1e-9) << c.name;
        EXPECT_NEAR(t.kdv, c.want.kdv, 1e-9) << c.name;
        EXPECT_NEAR(t.hasar(), c.want.parca + c.want.iscilik + c.want.kdv, 1e-9) << c.name;
    }
}

TEST_F(ExpertTest, SecondHandValueRoundsMonthsToEvenAndTakesTheNextFactorRow)
{
    // Months map to factors 6→0.9, 12→0.8 and 24→0.7. Thousands of km map to 10→0.95 and 50→0.85.
    // A value between rows takes the next row up.
    for (const auto& [ay, c] : {std::pair{6, 0.9}, {12, 0.8}, {24, 0.7}})
        db.exec(S("INSERT INTO ZAMANX (AY, CARPAN) VALUES (:A, :C)"), {{S("A"), ay}, {S("C"), c}});
    for (const auto& [km, c] : {std::pair{10, 0.95}, {50, 0.85}})
        db.exec(S("INSERT INTO BINKMX (BINKM, CARPAN) VALUES (:A, :C)"), {{S("A"), km}, {S("C"), c}});
    // exec returns the affected row count, so zero means PARAMET has no row yet and one is
    // inserted with the wear factor 0.5.
    if (db.exec(S("UPDATE PARAMET SET ARAC_YIPRANMA_X = 0.5")) == 0)
        db.exec(S("INSERT INTO PARAMET (ARAC_YIPRANMA_X) VALUES (0.5)"));

    // 195 days are 6.5 months: the tie goes to 6, not 7.
    EXPECT_EQ(HasarAylari(QDateTime(QDate(2026, 7, 15), QTime(0, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))), 6);
    // 225 days at 30 per month are 7.5 months, and the tie goes to the even 8.
    EXPECT_EQ(HasarAylari(QDateTime(QDate(2026, 8, 14), QTime(0, 0)), QDateTime(QDate(2026, 1, 1), QTime(0, 0))), 8);

    struct Case {
        const char* name;
        QDate garanti;
        QVariant km;
        double want;
    };
    const QDate hasar(2026, 7, 15);
    // Value = (sale price − transfer cost) × wear × km factor × month factor. For the 8-month
    // case, 2025-11-17 to 2026-07-15 is 240 days, or 8 months, so it takes the 12-month row (0.8).
    // 30,000 km takes the 50 row (0.85). 90,000 km and 6.5 years are past both tables, so they
    // take the last rows.
    const Case cases[] = {
        {"6 months, 10,000 km", QDate(2026, 1, 1), 10000.0, (1000.0 - 100) * 0.5 * 0.95 * 0.9},
        {"8 months take the 12-month row", QDate(2025, 11, 17), 30000.0, (1000.0 - 100) * 0.5 * 0.85 * 0.8},
        {"beyond the table takes its last row", QDate(2020, 1, 1), 90000.0, (1000.0 - 100) * 0.5 * 0.85 * 0.7},
        {"no kilometres give nothing", QDate(2026, 1, 1), QVariant(), 0},
    };
    for (const Case& c : cases) {
        // The damage and warranty start dates are at midnight, so the month count depends only on
        // the day difference.
        QVariantMap b{{S("HASAR_TRH"), QDateTime(hasar, QTime(0, 0))},
                      {S("GARANTI_BAS"), QDateTime(c.garanti, QTime(0, 0))},
                      {S("KM"), c.km},
                      {S("SATIS_FYT"), 1000.0},
                      {S("DEVIR_MASRAFI"), 100.0}};
        EXPECT_NEAR(IkinciElDegerHesapla(db, b), c.want, 1e-9) << c.name;
    }
}

// Time = amount / (unit price × (1 − discount/100)), kept to two decimals. For example, 900 / (100
// × 0.9) = 10 and 100 / 30 = 3.33. A zero price or a 100% discount leaves no divisor and gives no
// value.
TEST_F(ExpertTest, TimeFromATypedAmountKeepsTwoDecimalsAndNeedsADivisor)
{
    EXPECT_EQ(IscilikSuresi(900, 100, 10), std::optional<double>(10));
    EXPECT_EQ(IscilikSuresi(100, 30, 0), std::optional<double>(3.33));
    EXPECT_EQ(IscilikSuresi(150, 100, 0), std::optional<double>(1.5)); // half an hour is kept, not rounded to even
    EXPECT_EQ(IscilikSuresi(75, 150, 0), std::optional<double>(0.5));
    EXPECT_FALSE(IscilikSuresi(900, 0, 10).has_value());
    EXPECT_FALSE(IscilikSuresi(900, 100, 100).has_value());
}

// The photo, call and payment rows go to EXPERTRESIMLER, SIGORTAARAMALARD and SIGORTAALODEMELERD,
// which the delete check below covers. An empty result means the save produced no notes.
TEST_F(ExpertTest, SaveWritesTheFileAndItsChildrenAndReadsThemBack)
{
    ExpertDosya d = file();
    ExpertResim r;
    r.SIRANO = 1;
    r.TIP = 2;
    r.FOTO = jpeg();
    d.resimler << r;
    ExpertArama a;
    a.SIRANO = 1;
    a.ARANAN_KISI = S("Eksper Bey");
    a.TARIH = QDateTime(QDate(2026, 3, 3), QTime(0, 0));
    d.aramalar << a;
    ExpertOdeme o;
    o.SIRANO = 1;
    o.TUTAR_DOVIZ = 500;
    d.odemeler << o;
    EXPECT_TRUE(ExpertKaydet(ctx, db, d).isEmpty());
    const auto back = ExpertYukle(db, S("H000001"));
    ASSERT_TRUE(back);
    // A new file is stored with status "0", and the plate is copied from the work order.
    EXPECT_EQ(back->deger("STATU").toString(), S("0"));
    EXPECT_EQ(back->deger("PLAKA_NO").toString(), S("34ABC01"));
    ASSERT_EQ(back->parcalar.size(), 1);
    EXPECT_DOUBLE_EQ(back->parcalar[0].TOPLAM, 180);
    // HASAR_TUT = part 180 + labour 300 + part VAT 36 + labour VAT 60.
    EXPECT_DOUBLE_EQ(back->sayi("HASAR_TUT"), 180 + 300 + 36 + 60);
    EXPECT_EQ(back->resimler.value(0).FOTO, r.FOTO);
    EXPECT_EQ(back->aramalar.value(0).ARANAN_KISI, S("Eksper Bey"));
    EXPECT_DOUBLE_EQ(back->odemeler.value(0).TUTAR_DOVIZ, 500);

    // One file per work order: a second new file for it is refused.
    ExpertDosya ikinci = file();
    // The refusal comes before any write: EXPERPAR still holds only the first file's single row.
    EXPECT_FALSE(Guard([&] { ExpertKaydet(ctx, db, ikinci); }));
    EXPECT_EQ(messages.lastText(), kDosyaVar);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 1);

    // The delete takes every child with the file.
    ExpertSil(db, S("H000001"));
    for (const char* t : {"EXPER", "EXPERPAR", "EXPERISC", "EXPERTRESIMLER", "SIGORTAARAMALARD", "SIGORTAALODEMELERD"})
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ") + S(t)), 0) << t;
}

// A part's or a labour's name longer than its column: the file the save
// hands back (the one the window shows) holds the name as it is stored.
TEST_F(ExpertTest, TheSavedFileHoldsTheRowNamesAsStored)
{
    ExpertDosya d = file();
    ASSERT_FALSE(d.parcalar.isEmpty());
    ASSERT_FALSE(d.iscilikler.isEmpty());
    d.parcalar[0].YP_AD = S("Ön Fren Balatası Takımı Şİ") + QString(30, QChar(u'ç'));
    d.iscilikler[0].ISCILIK_AD = S("Akü Değişimi ve Test Şİ") + QString(30, QChar(u'ç'));
    ExpertKaydet(ctx, db, d);
    const auto back = ExpertYukle(db, d.isEmriNo());
    ASSERT_TRUE(back);
    // ExpertKaydet takes the file by reference and leaves the stored, shortened name in d. The
    // window's copy then matches the database.
    EXPECT_EQ(d.parcalar.value(0).YP_AD, back->parcalar.value(0).YP_AD);
    EXPECT_EQ(d.iscilikler.value(0).ISCILIK_AD, back->iscilikler.value(0).ISCILIK_AD);
    // The stored name keeps its first 40 characters.
    EXPECT_EQ(back->parcalar.value(0).YP_AD.size(), 40);
}

// Each case spoils one field of a fresh file. The save must be refused with that field's message,
// and the file and part tables must stay empty. The checks cover plates in upper case without
// blanks, a chassis without a dash, a required work order, a date on a received payment, and photo
// bytes that decode as an image.
TEST_F(ExpertTest, BadInputIsRefusedWithItsMessageAndNothingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(ExpertDosya&)> bozuk;
        QString mesaj;
    };
    const QList<Case> cases{
        {"lower-case plate", [](ExpertDosya& d) { d.bas[S("PLAKA_NO")] = S("34abc01"); }, kPlakaHatali},
        {"plate with a blank", [](ExpertDosya& d) { d.bas[S("PLAKA_NO")] = S("34 ABC 01"); }, kPlakaHatali},
        {"chassis with a dash", [](ExpertDosya& d) { d.bas[S("SASE_NO")] = S("WVW-1"); }, kSaseHatali},
        {"no work order", [](ExpertDosya& d) { d.bas[S("IS_EMRI_NO")] = QString(); }, kIsEmriSecilmeli},
        {"received without a date",
         [](ExpertDosya& d) {
             ExpertOdeme o;
             o.SIRANO = 1;
             o.ODEME_ALINDI = S("1");
             d.odemeler << o;
         },
         kOdemeTarihi},
        {"a photo that is no image",
         [](ExpertDosya& d) {
             ExpertResim r;
             r.SIRANO = 1;
             r.FOTO = QByteArray("not a picture");
             d.resimler << r;
         },
         kResimDegil},
    };
    for (const Case& c : cases) {
        ExpertDosya d = file();
        c.bozuk(d);
        EXPECT_FALSE(Guard([&] { ExpertKaydet(ctx, db, d); })) << c.name;
        EXPECT_EQ(messages.lastText(), c.mesaj) << c.name;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0) << c.name;
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 0) << c.name;
    }
}

// Once an invoice of kind E exists for the work order, a save that changes the estimate is
// refused. A save that changes only header fields such as NOTLAR still goes through.
TEST_F(ExpertTest, AnInvoiceOfKindEFreezesTheEstimateButNotTheRestOfTheFile)
{
    ExpertDosya d = file();
    ExpertKaydet(ctx, db, d);
    auto okunan = ExpertYukle(db, S("H000001"));
    ASSERT_TRUE(okunan);
    // Another workstation invoices the expertise after this one read the file.
    Db ikinci = database->open(S("second"));
    invoiceE(ikinci, "H000001", 1);

    // The copy was read before the invoice, so the refusal comes from the stored state at save
    // time, not from the copy.
    ExpertDosya degisen = *okunan;
    degisen.parcalar[0].ADET = 5;
    degisen.tahminDegisti = true;
    EXPECT_FALSE(Guard([&] { ExpertKaydet(ctx, db, degisen); }));
    EXPECT_EQ(messages.lastText(), kFaturaKesilmis);
    // ADET keeps the first save's 2.
    EXPECT_EQ(count(S("SELECT ADET FROM EXPERPAR")), 2);

    // Adding from the stock is refused the same way.
    EXPECT_FALSE(Guard([&] { ExpertParcaEkle(ctx, db, degisen, 1); }));
    EXPECT_EQ(messages.lastText(), kFaturaKesilmis);

    // Nothing in the estimate is changed here, and the save succeeds with the part rows left as
    // they were.
    ExpertDosya notlu = *okunan;
    notlu.bas[S("NOTLAR")] = S("Sigorta onayı bekleniyor");
    EXPECT_TRUE(Guard([&] { ExpertKaydet(ctx, db, notlu); }));
    EXPECT_EQ(SqlLookup(db, S("SELECT NOTLAR FROM EXPER")).toString(), S("Sigorta onayı bekleniyor"));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 1);
}

// Two workstations open the same file: the second save of an old copy is
// refused and the first one's change stays; a deleted file is not brought back.
TEST_F(ExpertTest, ASaveOverAStaleCopyIsRefusedAndKeepsTheOtherSave)
{
    ExpertDosya d = file();
    ExpertKaydet(ctx, db, d);
    ExpertDosya a = *ExpertYukle(db, S("H000001"));
    ExpertDosya b = *ExpertYukle(db, S("H000001"));

    const Db other = database->open(S("expert-ikinci"));
    a.bas[S("NOTLAR")] = S("birinci");
    ExpertKaydet(ctx, other, a);
    b.bas[S("NOTLAR")] = S("ikinci");
    b.parcalar[0].ADET = 7;
    b.tahminDegisti = true;
    // b carries the older version, so its save is refused as a whole: neither its note nor its
    // quantity of 7 is written.
    EXPECT_FALSE(Guard([&] { ExpertKaydet(ctx, db, b); }));
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_EQ(SqlLookup(db, S("SELECT NOTLAR FROM EXPER")).toString(), S("birinci"));
    EXPECT_DOUBLE_EQ(SqlLookup(db, S("SELECT ADET FROM EXPERPAR")).toDouble(), 2);

    // The copy the first workstation kept saves again; a reread copy saves too.
    a.bas[S("NOTLAR")] = S("birinci 2");
    // This second save of a succeeds, so the first save left a holding the new stored version.
    ExpertKaydet(ctx, other, a);
    ExpertDosya c = *ExpertYukle(db, S("H000001"));
    c.bas[S("NOTLAR")] = S("ucuncu");
    ExpertKaydet(ctx, db, c);
    EXPECT_EQ(SqlLookup(db, S("SELECT NOTLAR FROM EXPER")).toString(), S("ucuncu"));

    ExpertSil(other, S("H000001"));
    // Once the file is deleted, a save of a current copy is refused and does not insert the rows
    // again.
    EXPECT_FALSE(Guard([&] { ExpertKaydet(ctx, db, c); }));
    EXPECT_EQ(messages.lastText(), KayitSilinmisMesaji());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 0);
}

// Station 0 writes an invoice of kind E while station 1 saves a changed estimate. Either order may
// win. If the save came first, ADET is 9 and no error is reported. Otherwise the single error
// carries kFaturaKesilmis and ADET stays 2.
TEST_F(ExpertTest, ASaveRacingAnExpertiseInvoiceNeverChangesAnInvoicedEstimate)
{
    ExpertDosya d = file();
    ExpertKaydet(ctx, db, d);
    const ExpertDosya okunan = *ExpertYukle(db, S("H000001"));
    const QStringList hatalar = test::OnWorkstations(database->profile(), 2, [&](const Db& own, int i) {
        if (i == 0) {
            Transaction tr(own);
            // Station 0 locks the work order row inside its transaction before writing the
            // invoice. It commits the invoice with the lock still held up to that point.
            Query k(own, S("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = 'H000001'") + own.dialect().rowLockSuffix());
            k.exec();
            k.finish();
            invoiceE(own, "H000001", 7);
            tr.commit();
            return;
        }
        ExpertDosya degisen = okunan;
        degisen.parcalar[0].ADET = 9;
        degisen.tahminDegisti = true;
        ExpertKaydet(ctx, own, degisen);
    });
    const double adet = SqlLookup(db, S("SELECT ADET FROM EXPERPAR")).toDouble();
    if (hatalar.isEmpty()) {
        EXPECT_EQ(adet, 9); // the expertise came first
    } else {
        ASSERT_EQ(hatalar.size(), 1) << hatalar.join(S("; ")).toStdString();
        EXPECT_TRUE(hatalar[0].contains(kFaturaKesilmis)) << hatalar[0].toStdString();
        EXPECT_EQ(adet, 2);
    }
    // Whatever the order, exactly one invoice of kind E exists.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SERFAT WHERE FAT_TUR = 'E'")), 1);
}

// Stock card P-9 costs 50 with 20% VAT.
TEST_F(ExpertTest, RowsFromCardsCapsAndThePriceRefresh)
{
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (1, 'P-9', 'FAR', 50, 20)"));
    ExpertDosya d = file();
    // The same code twice edits its row and keeps the quantity.
    ExpertParcaEkle(ctx, db, d, 1);
    d.parcalar.last().ADET = 3;
    // Adding the same card again edits the existing row instead of appending one. The quantity of
    // 3 is kept, and the row stays second after P-1.
    ExpertParcaEkle(ctx, db, d, 1);
    ASSERT_EQ(d.parcalar.size(), 2);
    EXPECT_EQ(d.parcalar.last().ADET, 3);
    EXPECT_EQ(d.parcalar.last().SIRANO, 2);
    EXPECT_FALSE(Guard([&] { ExpertParcaEkle(ctx, db, d, 99); }));
    EXPECT_EQ(messages.lastText(), kIsemriParcaYok);

    // A discount above the user's limit is cut on the save; 0 is no limit.
    ctx.AktifKullanici.max_isk_prc = 5;
    d.parcalar.last().ISK_ORAN = 40;
    const QStringList notlar = ExpertKaydet(ctx, db, d);
    EXPECT_EQ(notlar, QStringList{S("Yetkiniz dahilinde uygulayabileceğiniz Max. Parça İskontosu %5 olarak belirlenmiştir.")});
    EXPECT_EQ(SqlLookup(db, S("SELECT ISK_ORAN FROM EXPERPAR WHERE PARCA_NO = 'P-9'")).toDouble(), 5);
    // A new file's rows are all set by the saver: the one typed before the limit too.
    EXPECT_EQ(SqlLookup(db, S("SELECT TOPLAM FROM EXPERPAR WHERE PARCA_NO = 'P-1'")).toDouble(), 190);
    // A limit of 0 leaves any rate untouched, as the 80% shows.
    ctx.AktifKullanici.max_isk_prc = 0;
    double oran = 80;
    EXPECT_TRUE(ParcaIskontoSiniri(ctx, oran).isEmpty());
    EXPECT_EQ(oran, 80);

    // The refresh takes the card's price and keeps the discount in the amount.
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 60"));
    ExpertParcaFiyatGuncelle(ctx, db, d);
    EXPECT_DOUBLE_EQ(d.parcalar.last().TOPLAM, 3 * 60 * 0.95);
    const ExpertToplam t = ExpertTutarHesapla(d.parcalar, d.iscilikler);
    EXPECT_NEAR(t.kdv, (190 + 171) * 0.2 + 60, 1e-9);
}

// A call to the insurer needs the person called, and the parts percentage
// lies between 0 and 99: anything else is refused and nothing is written.
TEST_F(ExpertTest, ACallNeedsThePersonAndThePercentageItsRange)
{
    const struct {
        const char* ad;
        const char* kisi;
        QVariant yuzde;
        QString mesaj; // empty: saved
    } cases[] = {{"named call", "Eksper Bey", 50.0, {}},
                 {"99 percent", "Eksper Bey", 99.0, {}},
                 {"no percentage", "Eksper Bey", QVariant(), {}},
                 {"call left empty", "", 50.0, kArananKisiYok.arg(1)},
                 {"blanks only", "   ", 50.0, kArananKisiYok.arg(1)},
                 {"150 percent", "Eksper Bey", 150.0, kYuzdeAraligi},
                 {"below 0", "Eksper Bey", -5.0, kYuzdeAraligi}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        // The tables are emptied before each case, because a second new file for the same work
        // order would be refused.
        db.exec(S("DELETE FROM SIGORTAARAMALARD"));
        db.exec(S("DELETE FROM EXPERPAR"));
        db.exec(S("DELETE FROM EXPERISC"));
        db.exec(S("DELETE FROM EXPER"));
        ExpertDosya d = file();
        ExpertArama a;
        a.SIRANO = 1;
        a.ARANAN_KISI = S(c.kisi);
        a.TARIH = QDateTime(QDate(2026, 3, 3), QTime(0, 0));
        d.aramalar << a;
        d.bas[S("YED_PAR_KYUZDE")] = c.yuzde;
        // Clearing messages means lastText can only come from this case's save.
        messages.clear();
        EXPECT_EQ(Guard([&] { ExpertKaydet(ctx, db, d); }), c.mesaj.isEmpty());
        if (!c.mesaj.isEmpty()) {
            EXPECT_EQ(messages.lastText(), c.mesaj);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPER")), c.mesaj.isEmpty() ? 1 : 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SIGORTAARAMALARD")), c.mesaj.isEmpty() ? 1 : 0);
    }
}

// A discount stored by a user without a limit stays when a clerk with a
// limit adds a part, refreshes the prices and saves: the limit holds only a
// discount the saver sets or changes.
TEST_F(ExpertTest, SavingKeepsTheDiscountOfARowTheSaverDidNotTouch)
{
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (1, 'P-9', 'FAR', 50, 20)"));
    // A card for P-1 lets the price refresh reach that row too, so the untouched discount is
    // tested through a refresh.
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (2, 'P-1', 'ÇAMURLUK', 100, 20)"));
    const struct {
        const char* ad;
        bool iscilik;
    } cases[] = {{"part row", false}, {"labour row", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        db.exec(S("DELETE FROM EXPERPAR"));
        db.exec(S("DELETE FROM EXPERISC"));
        db.exec(S("DELETE FROM EXPER"));
        ctx.AktifKullanici.max_isk_prc = 0;
        ctx.AktifKullanici.max_isk_isc = 0;
        ExpertDosya d = file();
        if (c.iscilik)
            d.iscilikler[0].ISK_ORAN = 30;
        else
            d.parcalar[0].ISK_ORAN = 30;
        EXPECT_TRUE(ExpertKaydet(ctx, db, d).isEmpty());

        ctx.AktifKullanici.max_isk_prc = 10;
        ctx.AktifKullanici.max_isk_isc = 10;
        ExpertDosya a = *ExpertYukle(db, S("H000001"));
        ExpertParcaEkle(ctx, db, a, 1);
        ExpertParcaFiyatGuncelle(ctx, db, a);
        ExpertFiyatSabitle(ctx, db, a);
        EXPECT_TRUE(ExpertKaydet(ctx, db, a).isEmpty());
        const QString sql = c.iscilik ? S("SELECT ISK_ORAN FROM EXPERISC WHERE ISCILIK_KOD = 'L1'")
                                      : S("SELECT ISK_ORAN FROM EXPERPAR WHERE PARCA_NO = 'P-1'");
        EXPECT_EQ(SqlLookup(db, sql).toDouble(), 30);
        // P-1 plus the P-9 added from stock.
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM EXPERPAR")), 2);

        // A discount the clerk changes is held to their limit.
        ExpertDosya b = *ExpertYukle(db, S("H000001"));
        if (c.iscilik)
            b.iscilikler[0].ISK_ORAN = 25;
        else
            b.parcalar[0].ISK_ORAN = 25;
        b.tahminDegisti = true;
        EXPECT_EQ(ExpertKaydet(ctx, db, b).size(), 1);
        EXPECT_EQ(SqlLookup(db, sql).toDouble(), 10);
    }
}

} // namespace
} // namespace tornaly::aftersales

namespace tornaly::aftersales {
namespace {

// "Teklif Aktar": a quote's carded parts and its labour join the estimate,
// a part or labour already there is taken over by the quote's row.
TEST_F(ExpertTest, AQuotesCardedPartsAndLabourJoinTheEstimate)
{
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (7, 'P-1', 'ÇAMURLUK', 90, 20)"));
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (8, 'P-2', 'FAR', 300, 20)"));
    const struct {
        const char* kod;
        double miktar, fiyat, iskonto;
    } parcalar[] = {{"P-1", 3, 110, 5}, {"P-2", 1, 320, 0}, {"KARTSIZ", 4, 10, 0}};
    for (const auto& p : parcalar)
        db.exec(S("INSERT INTO TEKPARCA (TEKNO, STOK_KOD_NO, MIKTAR, BRFYT, KDV, ISKONTO) VALUES (5, :K, :M, :F, 20, :I)"),
                {{S("K"), S(p.kod)}, {S("M"), p.miktar}, {S("F"), p.fiyat}, {S("I"), p.iskonto}});
    db.exec(S("INSERT INTO TEKISCI (TEKNO, FRT_KODU, FRT_ADI, FRT_ZAMAN, BRMFYT, KDV, ISKONTO) "
              "VALUES (5, 'L9', 'FAR AYARI', 0.5, 400, 20, 10)"));
    ExpertDosya d = file();
    ExpertTekliftenAktar(ctx, db, d, 5);
    // P-1 already in the file takes the quote's quantity and price rather than the card's 90: 3 ×
    // 110 × 0.95 = 313.5. P-2 is appended as row 2.
    ASSERT_EQ(d.parcalar.size(), 2); // the part without a card stays out
    EXPECT_EQ(d.parcalar[0].PARCA_NO, S("P-1"));
    EXPECT_EQ(d.parcalar[0].ADET, 3);
    EXPECT_NEAR(d.parcalar[0].TOPLAM, 3 * 110 * 0.95, 1e-9);
    EXPECT_EQ(d.parcalar[1].PARCA_NO, S("P-2"));
    EXPECT_EQ(d.parcalar[1].SIRANO, 2);
    ASSERT_EQ(d.iscilikler.size(), 2);
    EXPECT_EQ(d.iscilikler[1].ISCILIK_KOD, S("L9"));
    // L9 is appended after L1: 0.5 × 400 × 0.9 = 180.
    EXPECT_NEAR(d.iscilikler[1].TOPLAM, 0.5 * 400 * 0.9, 1e-9);
    // The parts total is recomputed into the header: 313.5 + 320 = 633.5.
    EXPECT_NEAR(d.deger("T_YP_TUT").toDouble(), 3 * 110 * 0.95 + 320, 1e-9);
    ExpertKaydet(ctx, db, d);
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM EXPERPAR")).toInt(), 2);
    EXPECT_EQ(SqlLookup(db, S("SELECT COUNT(*) FROM EXPERISC")).toInt(), 2);
}

// The expert's list goes into the parts issue (parts) and the dispositions
// (labour) at the file's quantities and prices, marked as the expert's.
TEST_F(ExpertTest, EksperdenAktarFillsBothLineGridsOfTheWorkOrder)
{
    SetEksperListesi(ExpertSatirlari);
    // Account C1's labour discount of 15% is what the transferred labour row takes, instead of the
    // file's rate.
    db.exec(S("INSERT INTO CARI (CARI_KOD, FIRMA_ADI, IND_YUZ_ISCI) VALUES ('C1', 'Ayşe', 15)"));
    db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, SAT_FYT_TL, KDV) VALUES (7, 'P-1', 'ÇAMURLUK', 90, 20)"));
    ExpertDosya d = file();
    ExpertKaydet(ctx, db, d);
    ctx.AktifKullanici.stok = S("Y");
    ctx.AktifKullanici.diger20 = S("E");

    workshop::IsDetayBelgesi p = workshop::IsDetayYukle(db, ctx, S("H000001"));
    p.duzenleme = true;
    EXPECT_EQ(workshop::EksperdenParcaAktar(db, ctx, p), 1);
    ASSERT_EQ(p.parcalar.size(), 1);
    EXPECT_EQ(p.parcalar[0].value(S("STOK_KOD_NO")).toString(), S("P-1"));
    EXPECT_EQ(p.parcalar[0].value(S("STOK_MIKTAR")).toDouble(), 2);
    // The part keeps the file's quantity of 2, price 100 and 10% discount, and EXP = "E" marks it
    // as the expert's.
    EXPECT_EQ(p.parcalar[0].value(S("STOK_FIYATI")).toDouble(), 100); // the file's price, not the card's
    EXPECT_EQ(p.parcalar[0].value(S("ISK_ORAN")).toDouble(), 10);
    EXPECT_EQ(p.parcalar[0].value(S("EXP")).toString(), S("E"));
    // The list is taken only into a work order without parts.
    EXPECT_FALSE(Guard([&] { workshop::EksperdenParcaAktar(db, ctx, p); }));
    EXPECT_EQ(messages.lastText(), S("Eksper listesini aktarmak için parçaları siliniz"));

    workshop::DispozBelgesi w = workshop::DispozYukle(db, S("H000001"));
    const qsizetype once = w.iscilikler.size();
    EXPECT_EQ(workshop::EksperIscilikAktar(db, ctx, w), 1);
    ASSERT_EQ(w.iscilikler.size(), once + 1);
    const QVariantMap& l = w.iscilikler.last();
    EXPECT_EQ(l.value(S("ARIZA_KODU")).toString(), S("L1"));
    EXPECT_EQ(l.value(S("SURE")).toDouble(), 1.5);
    EXPECT_EQ(l.value(S("ISCILIK_B_FIYATI")).toDouble(), 200);
    // Labour keeps the file's time and unit price, but its discount comes from the customer's
    // card.
    EXPECT_EQ(l.value(S("ISK_ORAN")).toDouble(), 15); // the customer's labour discount
    EXPECT_EQ(l.value(S("EXP")).toString(), S("E"));

    // Without a file there is nothing to take.
    workOrder("H000002", "34XYZ02", "WVWZZZ1JZXW000002");
    workshop::IsDetayBelgesi bos = workshop::IsDetayYukle(db, ctx, S("H000002"));
    bos.duzenleme = true;
    EXPECT_FALSE(Guard([&] { workshop::EksperdenParcaAktar(db, ctx, bos); }));
    EXPECT_EQ(messages.lastText(), S("Aktarılacak Eksper bilgisi yok!"));
    SetEksperListesi({});
}

} // namespace
} // namespace tornaly::aftersales
