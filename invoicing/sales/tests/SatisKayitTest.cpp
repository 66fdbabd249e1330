#include "SalesFixture.h"
#include "accounts/closing/BorcKapama.h"
#include "accounts/vouchers/CariHrkFis.h"
#include "guard/FormGuard.h"
#include "invoicing/dialogs/YanTablolar.h"
#include "invoicing/numbering/FatNo.h"
#include "services/KurBul.h"
#include "invoicing/print/IEFatExcel.h"

#include <QFile>
#include <QTemporaryDir>
#include "util/Utf8.h"

#include <QMutex>
#include <functional>
#include <tuple>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

namespace {

double fatNo(const Db& db)
{
    return FatNoOku(db).FATNO;
}

} // namespace

// Each kind writes its own rows: stock out for the goods-moving kinds, one
// account row (debit) for invoices, none for notes, calls for F and R.
TEST_F(SalesTest, EachKindWritesItsRows)
{
    struct Case {
        QString tip;
        int depoHrk;
        int cariHrk;
        QString altTip, aciklamaSonu;
        int arama;
    };
    const QList<Case> cases{
        {S("R"), 1, 1, S("B"), S(" No.lu Satış Fat."), 1},
        {S("F"), 0, 1, S("B"), S(" No.lu Satış Fat."), 1},
        {S("İ"), 1, 0, {}, {}, 0},
        {S("A"), 0, 1, S("A"), S(" No.lu Alış İade Fat."), 0},
        {S("E"), 1, 1, S("A"), S(" No.lu Alış İade Fat."), 0},
        {S("L"), 1, 0, {}, {}, 0},
        {S("M"), 0, 1, S("M"), S(" No.lu Satış Fat."), 0},
        {S("N"), 0, 1, S("N"), S(" No.lu Satış Fat."), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip.toStdString());
        Satis s = newSale(c.tip);
        addLine(s, filtre, 2, 100);
        const SatisKayitSonucu r = save(s);
        ASSERT_TRUE(r.kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        const QVariantMap k{{S("S"), s.satisNo()}};
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'S'"), k), c.depoHrk);
        if (c.depoHrk) {
            EXPECT_DOUBLE_EQ(scalar(S("SELECT FIYAT FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'S'"), k).toDouble(), 100);
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"), k), c.cariHrk);
        if (c.cariHrk) {
            EXPECT_EQ(scalar(S("SELECT ALT_TIP FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"), k).toString(), c.altTip);
            EXPECT_DOUBLE_EQ(scalar(S("SELECT BORC FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"), k).toDouble(), 240);
            EXPECT_TRUE(scalar(S("SELECT ACIKLAMA FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"), k)
                            .toString()
                            .endsWith(c.aciklamaSonu));
        }
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE MUS_TIP = 'B' AND SATIS_NO = :S"), k), c.arama);
        // A note prints no invoice number and keeps no invoice date.
        if (SatisIrsaliyeTipi(c.tip)) {
            EXPECT_TRUE(scalar(S("SELECT FATARIH FROM SATIS WHERE SATIS_NO = :S"), k).isNull());
        }
    }
    // The ledger and the kept quantities agree after all of it.
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 10 - 2 * 4);
    // Each account row has a number of its own, the counter's, which has
    // moved past them all.
    EXPECT_EQ(count(S("SELECT COUNT(DISTINCT CARI_NO) FROM CARIHRK WHERE CRHRK_TUR = 'S'")), 6);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO IS NULL")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE CARI_NO >= (SELECT YENINO FROM NEWCARI)")), 0);
}

// The account row of an invoice carries the dollar at the rate of the
// invoice's day: the last one entered up to the day's end, none when no rate
// is kept.
// A part line keeps the stock card's cost price of the day it was first
// saved: a later change of the card's cost leaves it, a change of the line's
// part takes the new part's cost; labour lines keep none.
TEST_F(SalesTest, APartLineKeepsTheCostPriceItWasSoldAt)
{
    Satis s = newSale(S("F"));
    addLine(s, filtre, 2, 100);
    addLine(s, buji, 1, 30);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const double no = s.satisNo();
    const auto maliyet = [&](int sira) {
        return scalar(S("SELECT MALIYET_FYT_TL FROM SATISAYR WHERE SATIS_NO = :S AND SIRANO = :R"),
                      {{S("S"), no}, {S("R"), sira}});
    };
    EXPECT_DOUBLE_EQ(maliyet(1).toDouble(), 40);
    EXPECT_DOUBLE_EQ(maliyet(2).toDouble(), 10);

    db.exec(S("UPDATE STOK SET MALIYET_FYT_TL = 55 WHERE STOK_KOD_NO IN ('FILTRE', 'BUJI')"));
    Satis g = SatisOku(db, no);
    g.satirlar[1].STOK_NO = filtre;
    g.satirlar[1].STOK_KODU = S("FILTRE");
    ASSERT_TRUE(save(g).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(maliyet(1).toDouble(), 40) << "sold at 40";
    EXPECT_DOUBLE_EQ(maliyet(2).toDouble(), 55) << "its part changed";
}

TEST_F(SalesTest, TheAccountRowTakesTheDollarRateOfTheInvoiceDay)
{
    const auto hesap = [&](const Satis& s, const char* kolon) {
        return scalar(S("SELECT ") + S(kolon) + S(" FROM CARIHRK WHERE CRHRK_TUR = 'S' AND REF_NO = :S"),
                      {{S("S"), s.satisNo()}});
    };
    Satis once = newSale(S("R"));
    addLine(once, filtre, 1, 100);
    ASSERT_TRUE(save(once).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_TRUE(hesap(once, "TL_USDEGER").isNull());
    EXPECT_TRUE(hesap(once, "BORC_USD").isNull());

    // The day before, the invoice's afternoon and the next morning.
    for (const auto& [gun, saat, kur] : {std::tuple{-1, 10, 30.0}, std::tuple{0, 15, 32.0}, std::tuple{1, 9, 40.0}})
        db.exec(S("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_ALIS, TLDEGERI_SATIS) VALUES ('USD', :T, :A, :K)"),
                {{S("T"), QDateTime(invoiceDay.addDays(gun), QTime(saat, 0))}, {S("A"), kur - 1}, {S("K"), kur}});
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(hesap(s, "TL_USDEGER").toDouble(), 32);
    EXPECT_DOUBLE_EQ(hesap(s, "BORC_USD").toDouble(), 240.0 / 32);
}

// Re-saving replaces the stock rows and the account row, moves the calls'
// dates, and changing the kind to one that moves no stock removes the rows.
TEST_F(SalesTest, ResaveReplacesAndMovesTheCalls)
{
    Satis s = newSale(S("R"));
    addLine(s, filtre, 2, 100);
    ASSERT_TRUE(save(s).kaydedildi);
    s.satirlar[0].MIKTAR = 3;
    s.set(S("FATARIH"), QDateTime(invoiceDay.addDays(2), QTime(0, 0)));
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const QVariantMap k{{S("S"), s.satisNo()}};
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S"), k), 1);
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 7);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), k), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE SATIS_NO = :S"), k), 1);
    EXPECT_EQ(Query::toDate(scalar(S("SELECT ARAMA_TRH FROM ARAMAPER WHERE SATIS_NO = :S"), k)),
              invoiceDay.addDays(9));
    // The series moved once, for the first save only.
    EXPECT_EQ(fatNo(db), 2);

    s.set(S("TIP"), S("F"));
    ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S"), k), 0);
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 10);
}

// A sale saved again keeps what the debt closing wrote on its account row
// (its number, the closed part, the closing due date) while the row still
// holds that part on its account; a lower amount than the closed part or
// another account undoes the account's closing on both sides.
TEST_F(SalesTest, ASaveKeepsWhatTheDebtClosingWroteOnItsAccountRow)
{
    addCustomer(S("M002"), S("AHMET KAYA"));
    ctx.AktifKullanici.diger09 = S("Y");
    struct Case {
        const char* ad;
        std::function<void(Satis&)> degistir;
        double kapananB, kapananA; // closed parts of the sale's row and of the payment
        bool kaldi;                // the row keeps its number and closing due date
    } const cases[] = {
        {"saved again as it is", [](Satis&) {}, 50, 50, true},
        {"its price raised", [this](Satis& s) { s.satirlar[0].FIYAT = 200; UpdateTotals(ctx, db, s); }, 50, 50, true},
        {"its amount lowered below the closed part",
         [this](Satis& s) { s.satirlar[0].FIYAT = 30; UpdateTotals(ctx, db, s); }, 0, 0, false},
        {"another account", [this](Satis& s) { SatisCariAta(ctx, db, s, S("M002")); }, 0, 0, false},
    };
    const auto satir = [this](const char* tur, double ref, const char* kolon) {
        return scalar(S("SELECT %1 FROM CARIHRK WHERE CRHRK_TUR=:T AND REF_NO=:R").arg(S(kolon)),
                      {{S("T"), S(tur)}, {S("R"), ref}});
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ad);
        Satis s = savedSale(S("F"), 100);
        accounts::CariHrkFisi odeme;
        odeme.TIP = S("D");
        odeme.TARIH = invoiceDay.addDays(5);
        accounts::CariHrkFisSatiri l;
        l.CARI_KOD = S("M001");
        l.ALACAK = 50;
        l.VADE_TRH = odeme.TARIH;
        odeme.satirlar << l;
        const double o = accounts::CariHrkFisKaydet(ctx, db, odeme);
        accounts::BorcKapamaFiltresi filtre;
        filtre.ilkKod = filtre.sonKod = S("M001");
        accounts::VadeliKapat(db, filtre);
        ASSERT_EQ(satir("S", s.satisNo(), "KAPANANB").toDouble(), 50);
        const QVariant no = satir("S", s.satisNo(), "CARI_NO");
        const QDate vade = Query::toDate(satir("S", s.satisNo(), "KAPATAN_VADE"));
        ASSERT_EQ(vade, odeme.TARIH);

        c.degistir(s);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE CRHRK_TUR='S' AND REF_NO=:R"), {{S("R"), s.satisNo()}}),
                  1);
        EXPECT_EQ(satir("S", s.satisNo(), "KAPANANB").toDouble(), c.kapananB);
        Query a(db, S("SELECT KAPANANA FROM CARIHRK WHERE CARI_NO=:N"));
        a.bind(S("N"), o).exec();
        ASSERT_TRUE(a.next());
        EXPECT_EQ(a.value(0).toDouble(), c.kapananA);
        EXPECT_EQ(Query::toDate(satir("S", s.satisNo(), "KAPATAN_VADE")).isValid(), c.kaldi);
        if (c.kaldi) {
            EXPECT_EQ(satir("S", s.satisNo(), "CARI_NO"), no);
        }
        db.exec(S("DELETE FROM CARIHRK"));
        db.exec(S("DELETE FROM CARIHRKM"));
    }
}

// The cap works per part and warehouse over all lines of the document.
TEST_F(SalesTest, StockIsCappedPerPartAndWarehouse)
{
    struct Case {
        const char* ad;
        bool negatif;
        QList<double> istenen;
        QList<double> kalan;
        bool uyari;
    };
    const QList<Case> cases{
        {"enough", false, {2}, {2}, false},
        {"more than stock", false, {5}, {3}, true},
        {"two lines share the stock", false, {2, 2}, {2, 1}, true},
        {"negative stock allowed", true, {5}, {5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        ctx.NegatifStok = c.negatif;
        Satis s = newSale(S("İ"));
        for (double m : c.istenen)
            addLine(s, buji, m, 10);
        const SatisKayitSonucu r = save(s);
        ASSERT_TRUE(r.kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        ASSERT_EQ(s.satirlar.size(), c.kalan.size());
        for (int i = 0; i < c.kalan.size(); ++i)
            EXPECT_DOUBLE_EQ(s.satirlar[i].MIKTAR, c.kalan[i]);
        EXPECT_EQ(!r.uyari.isEmpty(), c.uyari) << r.uyari.toStdString();
        if (c.uyari) {
            EXPECT_TRUE(r.uyari.contains(S("'BUJI' Kodlu ürünün miktarı depo miktarından fazla")));
        }
        // Delete again so that every case starts with 3 pieces.
        messages.answer(MsgYes);
        ASSERT_TRUE(SatisSil(ctx, db, s.satisNo()));
        EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 3);
    }
    // Another warehouse's stock does not count.
    ctx.NegatifStok = false;
    stockIn(buji, S("3"), 10);
    Satis s = newSale(S("İ"));
    addLine(s, buji, 5, 10);
    save(s);
    EXPECT_DOUBLE_EQ(s.satirlar[0].MIKTAR, 3);
    messages.answer(MsgYes);
    ASSERT_TRUE(SatisSil(ctx, db, s.satisNo()));

    // Several parts over several warehouses in one sale: each pair has its
    // own stock, shared by the lines that name it, in their order.
    {
        Satis c = newSale(S("İ"));
        const QList<std::tuple<double, const char*, double, double>> satirlar{
            {buji, "1", 2, 2}, {buji, "3", 6, 6}, {filtre, "1", 8, 8},
            {buji, "1", 2, 1}, {filtre, "1", 4, 2}, {filtre, "3", 1, 0}};
        for (const auto& [parca, depo, istenen, kalan] : satirlar)
            addLine(c, parca, istenen, 10, 20, S(depo));
        const SatisKayitSonucu r = save(c);
        ASSERT_TRUE(r.kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        for (int i = 0; i < satirlar.size(); ++i)
            EXPECT_DOUBLE_EQ(c.satirlar[i].MIKTAR, std::get<3>(satirlar[i])) << "line " << i + 1;
        EXPECT_TRUE(r.uyari.contains(S("'BUJI' Kodlu")) && r.uyari.contains(S("'FILTRE' Kodlu")))
            << r.uyari.toStdString();
        EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 0);
        EXPECT_DOUBLE_EQ(stockAt(buji, S("3")), 4);
        EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 0);
        messages.answer(MsgYes);
        ASSERT_TRUE(SatisSil(ctx, db, c.satisNo()));
    }

    // A stored sale saved again counts its own pieces as still there: the
    // save takes them back before it writes the lines again.
    struct Duzeltme {
        const char* ad;
        double yeni;
        double kalan;
        bool uyari;
    };
    const QList<Duzeltme> duzeltmeler{
        {"saved again as it is", 3, 3, false},
        {"fewer pieces", 2, 2, false},
        {"more than its own and the rest", 4, 3, true},
    };
    for (const Duzeltme& d : duzeltmeler) {
        SCOPED_TRACE(d.ad);
        Satis e = newSale(S("İ"));
        addLine(e, buji, 3, 10);
        ASSERT_TRUE(save(e).kaydedildi);
        EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 0);
        e.satirlar[0].MIKTAR = d.yeni;
        const SatisKayitSonucu r = save(e);
        ASSERT_TRUE(r.kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(e.satirlar[0].MIKTAR, d.kalan);
        EXPECT_EQ(!r.uyari.isEmpty(), d.uyari) << r.uyari.toStdString();
        EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 3 - d.kalan);
        messages.answer(MsgYes);
        ASSERT_TRUE(SatisSil(ctx, db, e.satisNo()));
    }
}

// Notes go into an invoice: the invoice moves no stock, links the note lines
// and numbers the notes; the note cannot go while invoiced; deleting the
// invoice frees it.
TEST_F(SalesTest, NotesIntoAnInvoiceThenDeleted)
{
    Satis n1 = newSale(S("İ"));
    addLine(n1, filtre, 2, 100);
    addLine(n1, buji, 1, 10);
    ASSERT_TRUE(save(n1).kaydedildi);
    Satis n2 = newSale(S("İ"));
    addLine(n2, filtre, 1, 100);
    ASSERT_TRUE(save(n2).kaydedildi);
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 7);

    Satis f = newSale(S("F"));
    ASSERT_TRUE(Guard([&] { SatisIrsaliyeEkle(ctx, db, f, n1.satisNo()); }));
    ASSERT_TRUE(Guard([&] { SatisIrsaliyeEkle(ctx, db, f, n2.satisNo()); }));
    // The same note twice adds nothing.
    ASSERT_TRUE(Guard([&] { SatisIrsaliyeEkle(ctx, db, f, n2.satisNo()); }));
    ASSERT_EQ(f.satirlar.size(), 3);
    EXPECT_EQ(f.deger(S("IRS_NO")).toString(), n2.deger(S("IRS_NO")).toString());
    ASSERT_TRUE(save(f).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    const QString no = f.deger(S("FATIRSNO")).toString();
    EXPECT_EQ(no, S("A000001"));
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 7);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO = :F"), {{S("F"), f.satisNo()}}), 3);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS WHERE FATIRSNO = :N AND TIP = 'İ'"), {{S("N"), no}}), 2);
    // The note's copy read before the invoice is refused; read again, it saves
    // and keeps the invoice's marks.
    EXPECT_FALSE(save(n1).kaydedildi);
    EXPECT_EQ(messages.texts().last(), BelgeEskiKopyaMesaji());
    n1 = SatisOku(db, n1.satisNo());
    ASSERT_TRUE(save(n1).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO = :F"), {{S("F"), f.satisNo()}}), 3);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS WHERE FATIRSNO = :N AND TIP = 'İ'"), {{S("N"), no}}), 2);
    // An F invoice moves no stock: part lines typed on it are pointed out.
    {
        Satis yalin = newSale(S("F"));
        addLine(yalin, buji, 1, 10);
        const SatisKayitSonucu r = save(yalin);
        ASSERT_TRUE(r.kaydedildi);
        EXPECT_TRUE(r.bilgi.contains(S("irsaliyesiz parça satırları stoktan düşülmez")));
        EXPECT_TRUE(r.uyari.isEmpty()) << "no shortage and no zero price: " << r.uyari.toStdString();
        messages.answer(MsgYes);
        ASSERT_TRUE(SatisSil(ctx, db, yalin.satisNo()));
    }
    // The invoice on the note's picker: nothing left to invoice.
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS WHERE 1=1") + SatisIrsaliyeSecimKosulu(), {{S("PCARI"), S("M001")}}), 0);

    // Removing the second note's line frees it and its number.
    f.satirlar.removeLast();
    ASSERT_TRUE(save(f).kaydedildi);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NULL AND SATIS_NO = :N"), {{S("N"), n2.satisNo()}}), 1);
    EXPECT_TRUE(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :N"), {{S("N"), n2.satisNo()}}).isNull());

    EXPECT_FALSE(Guard([&] { SatisSil(ctx, db, n1.satisNo()); }));
    EXPECT_EQ(messages.texts().last(), S("Bu İrsaliye Faturalaştırılmış Önce Faturalarını Silmelisiniz!"));
    messages.answer(MsgYes);
    ASSERT_TRUE(SatisSil(ctx, db, f.satisNo()));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NOT NULL")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS WHERE FATIRSNO IS NOT NULL")), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), {{S("S"), f.satisNo()}}), 0);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE SATIS_NO = :S"), {{S("S"), f.satisNo()}}), 0);
    messages.answer(MsgYes);
    ASSERT_TRUE(Guard([&] { SatisSil(ctx, db, n1.satisNo()); })) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 9);
    EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 3);
}

// Bad input: the Part's message and nothing written.
TEST_F(SalesTest, BadInputIsRefusedWithNothingWritten)
{
    insert(S("SATIS"), {{S("SATIS_NO"), 500.0}, {S("CARIKOD"), S("M001")}, {S("TIP"), S("F")},
                        {S("FATIRSNO"), S("USED01")}, {S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0))}});
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:a")}});
    struct Case {
        const char* ad;
        QString tip;
        std::function<void(SessionContext&, Satis&)> boz;
        QString mesaj;
    };
    const QList<Case> cases{
        {"no customer", S("F"), [](SessionContext&, Satis& s) { s.set(S("CARIKOD"), QString()); },
         S("Lütfen bir Cari seçiniz!..")},
        {"no kind", S("F"), [](SessionContext&, Satis& s) { s.set(S("TIP"), QString()); },
         S("Lütfen Satış Tipini seçiniz!..")},
        {"outside the working year", S("F"),
         [](SessionContext&, Satis& s) { s.set(S("FATARIH"), QDateTime(QDate(2024, 12, 31), QTime(0, 0))); },
         S("Lütfen Çalışma Dönemi içinde bir Tarih Yazınız")},
        {"no number on a plain invoice", S("R"), [](SessionContext&, Satis& s) { s.set(S("FATIRSNO"), QString()); },
         S("Fatura No Yazılmadan Kayıt Saklanamaz.")},
        {"number already used", S("F"), [](SessionContext&, Satis& s) { s.set(S("FATIRSNO"), S("USED01")); },
         S("Aynı Fatura Nolu Satış Faturası Kaydı var ! Satış No:500")},
        {"e-invoice without mailbox", S("F"),
         [](SessionContext&, Satis& s) {
             s.set(S("EF_STATU"), 1);
             s.set(S("EF_POSTAKUTUSU"), QString());
         },
         S("Lütfen E-Fatura Posta Kutusunu Seçiniz!")},
        {"note without number", S("İ"), [](SessionContext&, Satis& s) { s.set(S("IRS_NO"), QString()); },
         S("İrs.No/İrs.Trh Yazılmadan Saklanamaz.")},
        {"foreign line without rate", S("F"),
         [](SessionContext&, Satis& s) {
             s.satirlar[0].DOVIZ_KODU = S("XXX");
             s.satirlar[0].TL_KURDEGER = 0;
         },
         KurYokMesaji(S("XXX"), QDate(2025, 3, 1))},
        {"locked period", S("F"), [](SessionContext& c, Satis&) { c.KilitTarihi = QDate(2025, 3, 31); },
         S("İlgili fatura tarihi için işlem yapılamaz!")},
        {"no right", S("F"), [](SessionContext& c, Satis&) { c.AktifKullanici.satis = S("H"); },
         S("Kayıt yetkiniz yok!")},
    };
    const double seri = fatNo(db);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        SessionContext eski = ctx;
        Satis s = newSale(c.tip);
        addLine(s, filtre, 1, 100);
        c.boz(ctx, s);
        EXPECT_FALSE(save(s).kaydedildi);
        EXPECT_EQ(messages.texts().last(), c.mesaj);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS")), 1);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'S'")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), 0);
        EXPECT_EQ(fatNo(db), seri);
        ctx = eski;
    }
}

// An e-invoice customer's invoice never holds the paper series' proposal,
// whichever is chosen first, kind or customer; its save leaves the series
// alone. A plain customer chosen instead gets the proposal back.
TEST_F(SalesTest, AnEInvoiceTakesNoPaperNumber)
{
    addCustomer(S("M002"), S("DÜZ MÜŞTERİ"));
    db.exec(S("UPDATE CARI SET EF_MUKELLEF = 1 WHERE CARI_KOD = 'M001'"));
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:m001")}});
    const double seri = fatNo(db);
    for (const bool tipOnce : {true, false}) {
        SCOPED_TRACE(tipOnce ? "kind first" : "customer first");
        Satis s = YeniSatis(ctx, db);
        s.set(S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
        if (tipOnce) {
            SatisTipSec(ctx, db, s, S("F"));
            EXPECT_EQ(s.deger(S("FATIRSNO")).toString(), S("A000001"));
            SatisCariAta(ctx, db, s, S("M001"));
        } else {
            SatisTipSec(ctx, db, s, S("İ"));
            SatisCariAta(ctx, db, s, S("M001"));
            SatisTipSec(ctx, db, s, S("F"));
        }
        EXPECT_EQ(s.deger(S("EF_STATU")).toInt(), 1);
        EXPECT_TRUE(s.deger(S("FATIRSNO")).toString().isEmpty());
        EXPECT_EQ(s.deger(S("EF_POSTAKUTUSU")).toString(), S("urn:mail:m001"));
        if (tipOnce) {
            addLine(s, filtre, 1, 100);
            ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
            EXPECT_TRUE(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}}).isNull());
            EXPECT_EQ(fatNo(db), seri);
        } else {
            SatisCariAta(ctx, db, s, S("M002"));
            EXPECT_EQ(s.deger(S("EF_STATU")).toInt(), 0);
            EXPECT_EQ(s.deger(S("FATIRSNO")).toString(), S("A000001"));
        }
    }
}

// A zero price is pointed out on the documents whose goods move (R İ E L),
// after the save, in the words of the shortage remarks; the others save
// without a remark.
TEST_F(SalesTest, AZeroPriceIsPointedOutOnGoodsMovingKinds)
{
    for (const char* tip : {"R", "İ", "E", "L", "F", "A", "M", "N"}) {
        SCOPED_TRACE(tip);
        Satis s = newSale(S(tip));
        addLine(s, filtre, 1, 0);
        const SatisKayitSonucu r = save(s);
        ASSERT_TRUE(r.kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(r.uyari, SatisStokluTip(S(tip)) ? S(" \"FILTRE\" Kodlu ürünün fiyatı \"0\" girilmiş.\r\n") : QString());
    }
}

// A dispatch note is no e-invoice: its save empties the e-invoice state and
// the mailbox, each on its own (a customer of several mailboxes gets none
// chosen for him).
TEST_F(SalesTest, ADispatchNoteKeepsNoEInvoiceState)
{
    db.exec(S("UPDATE CARI SET EF_MUKELLEF = 1 WHERE CARI_KOD = 'M001'"));
    insert(S("CARIPK"), {{S("CARI_KOD"), S("M001")}, {S("EF_POSTAKUTUSU"), S("urn:mail:a")}});
    for (const char* kutu : {"urn:mail:a", ""}) {
        SCOPED_TRACE(kutu);
        Satis s = newSale(S("İ"));
        SatisCariAta(ctx, db, s, S("M001"));
        s.set(S("EF_STATU"), 1);
        s.set(S("EF_POSTAKUTUSU"), S(kutu));
        addLine(s, filtre, 1, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        const QVariantMap k{{S("S"), s.satisNo()}};
        EXPECT_EQ(scalar(S("SELECT EF_STATU FROM SATIS WHERE SATIS_NO = :S"), k).toInt(), 0);
        EXPECT_TRUE(scalar(S("SELECT EF_POSTAKUTUSU FROM SATIS WHERE SATIS_NO = :S"), k).isNull());
    }
}

// The delivered quantity of a customer-order line follows the goods-moving
// sales that take it (İ R L E), at their save and their delete only; an
// invoice F takes lines but delivers nothing; a sale taking the order again
// never takes more than is left open to it.
TEST_F(SalesTest, OrderLinesFollowTheGoodsMovingSales)
{
    insert(S("ALSIPMAS"), {{S("SIPARIS_NO"), 70.0}, {S("SIPARIS_TRH"), QDateTime(invoiceDay, QTime(0, 0))},
                           {S("CARI_KODU"), S("M001")}});
    insert(S("ALSIPDET"), {{S("SIP_NO"), 70.0}, {S("SIRA_NO"), 1}, {S("STOK_NO"), filtre}, {S("STOK_KODU"), S("FILTRE")},
                           {S("SIP_MIK"), 5.0}, {S("REZERV_MIK"), 0.0}, {S("BRM_FYT"), 100.0}, {S("KDV"), 20.0}});
    const auto teslim = [&] { return scalar(S("SELECT REZERV_MIK FROM ALSIPDET WHERE SIP_NO = 70")).toDouble(); };
    const auto siparistenSatis = [&](const QString& tip, double miktar) {
        Satis x = newSale(tip);
        SatisSiparisAktar(ctx, db, x, 70);
        x.satirlar.last().MIKTAR = miktar;
        UpdateTotals(ctx, db, x);
        EXPECT_TRUE(save(x).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        return x;
    };
    Satis r = siparistenSatis(S("R"), 3);
    EXPECT_DOUBLE_EQ(teslim(), 3);
    siparistenSatis(S("F"), 1);
    EXPECT_DOUBLE_EQ(teslim(), 3) << "an invoice delivers nothing";
    Satis irs = siparistenSatis(S("İ"), 1);
    EXPECT_DOUBLE_EQ(teslim(), 4);

    // Taken again, the stored sale grows to what is open to it: 5 less the note's 1.
    SatisSiparisAktar(ctx, db, r, 70);
    EXPECT_DOUBLE_EQ(r.satirlar.last().MIKTAR, 4);
    ASSERT_TRUE(save(r).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(teslim(), 5);

    // A line taken off counts only once the sale is saved.
    SatisSatirSil(ctx, db, irs, int(irs.satirlar.size()) - 1);
    EXPECT_DOUBLE_EQ(teslim(), 5);
    ASSERT_TRUE(save(irs).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(teslim(), 4);

    // The delete gives back what the sale delivered.
    messages.answer(MsgYes);
    ASSERT_TRUE(Guard([&] { SatisSil(ctx, db, r.satisNo()); }));
    EXPECT_DOUBLE_EQ(teslim(), 0);
}

// A posted or sent document is neither changed nor deleted; a K user only
// invoices.
TEST_F(SalesTest, LockedDocumentsAndTheKRight)
{
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi);
    db.exec(S("UPDATE SATIS SET FIS_NO = 77 WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}});
    Satis kopya = s;
    kopya.set(S("FIS_NO"), QVariant());
    EXPECT_FALSE(save(kopya).kaydedildi);
    EXPECT_EQ(messages.texts().last(), S("Muhasebeleşmiş kayıt değiştirilemez!"));
    EXPECT_FALSE(Guard([&] { SatisSil(ctx, db, s.satisNo()); }));
    EXPECT_EQ(messages.texts().last(), S("Muhasebeleşmiş Kayıt Silinemez !"));
    db.exec(S("UPDATE SATIS SET FIS_NO = NULL, EF_STATU = 3 WHERE SATIS_NO = :S"), {{S("S"), s.satisNo()}});
    EXPECT_FALSE(Guard([&] { SatisSil(ctx, db, s.satisNo()); }));
    EXPECT_EQ(messages.texts().last(), S("Bu statüdeki E-Faturayı silemezsiniz!"));

    Satis y = newSale(S("R"));
    ctx.AktifKullanici.satis = S("K");
    EXPECT_FALSE(Guard([&] { SatisParcaEkle(ctx, db, y, filtre); }));
    EXPECT_EQ(messages.texts().last(), S("Yalnız fatura kesme yetkiniz var!"));
    EXPECT_FALSE(Guard([&] { SatisCariAta(ctx, db, y, S("M001")); }));
    EXPECT_EQ(messages.texts().last(), S("Yalnız fatura kesme yetkiniz var!"));
}

// A "K" user cuts invoices and changes neither the header discount nor the
// kind of a saved one: every command that would is refused with the Part's
// words and leaves the sale as it was, and a copy changed past them is
// refused by the save, which then writes nothing.
TEST_F(SalesTest, AKUserKeepsTheHeaderDiscountAndTheKind)
{
    IskontoOraniYaz(db, IskontoOrani{1, 30, 5, S("30 gün %5")});
    const Satis s = savedSale(S("F"), 1000);
    ctx.AktifKullanici.satis = S("K");
    QString bilgi;
    struct Case {
        const char* ad;
        std::function<void(Satis&)> yap;
    };
    const Case cases[] = {
        {"İsk %", [&](Satis& k) { SatisYuzdeAta(ctx, db, k, 10, bilgi); }},
        {"Vade", [&](Satis& k) { SatisVadeUygula(ctx, db, k, 1, bilgi); }},
        {"Yuvarla", [&](Satis& k) { SatisYuvarla(ctx, db, k, 1000); }},
        {"Teklif Aktar", [&](Satis& k) { SatisTeklifAktar(ctx, db, k, 1); }},
        {"Satış Tipi", [&](Satis& k) { SatisTipSec(ctx, db, k, S("R")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        Satis k = SatisOku(db, s.satisNo());
        messages.clear();
        EXPECT_FALSE(Guard([&] { c.yap(k); }));
        EXPECT_EQ(messages.texts(), QStringList{S("Yalnız fatura kesme yetkiniz var!")});
        EXPECT_DOUBLE_EQ(k.deger(S("YUZDE")).toDouble(), 0);
        EXPECT_EQ(k.tip(), S("F"));
        EXPECT_EQ(k.satirlar.size(), 1);
        EXPECT_DOUBLE_EQ(k.toplamlar.NETTUT, 1200);
    }
    const QVariantMap n{{S("S"), s.satisNo()}};
    const QVariant surum = scalar(S("SELECT KAYIT_SURUM FROM SATIS WHERE SATIS_NO = :S"), n);
    struct Kopya {
        const char* ad;
        const char* kolon;
        QVariant deger;
    };
    const Kopya kopyalar[] = {{"a header discount", "YUZDE", 10.0}, {"a kind", "TIP", S("R")}};
    for (const Kopya& c : kopyalar) {
        SCOPED_TRACE(c.ad);
        Satis k = SatisOku(db, s.satisNo());
        k.set(S(c.kolon), c.deger);
        messages.clear();
        EXPECT_FALSE(save(k).kaydedildi);
        EXPECT_EQ(messages.texts(), QStringList{S("Yalnız fatura kesme yetkiniz var!")});
        EXPECT_EQ(scalar(S("SELECT KAYIT_SURUM FROM SATIS WHERE SATIS_NO = :S"), n), surum);
        EXPECT_DOUBLE_EQ(scalar(S("SELECT YUZDE FROM SATIS WHERE SATIS_NO = :S"), n).toDouble(), 0);
        EXPECT_EQ(scalar(S("SELECT TIP FROM SATIS WHERE SATIS_NO = :S"), n).toString(), S("F"));
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = :S AND TIP = 'S'"), n), 0);
    }
    // As it is, the sale is the K user's to save.
    Satis k = SatisOku(db, s.satisNo());
    messages.clear();
    EXPECT_TRUE(save(k).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
}

// The delete refuses a user without the delete right itself, whatever window
// calls it, before it asks: only "Y" deletes.
TEST_F(SalesTest, DeleteRefusesAUserWithoutTheDeleteRight)
{
    Satis s = newSale(S("R"));
    addLine(s, filtre, 1, 100);
    ASSERT_TRUE(save(s).kaydedildi);
    test::ExpectRefusedForEachLetter(db, messages, ctx.AktifKullanici.satis, {"H", "O", "N", "D", "K", ""},
                                     [&] { SatisSil(ctx, db, s.satisNo()); });
    ctx.AktifKullanici.satis = S("Y");
    ASSERT_TRUE(SatisSil(ctx, db, s.satisNo()));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS")), 0);
}

// A failure at any step inside the save leaves nothing and the series as it was.
TEST_F(SalesTest, AFailureMidSaveLeavesNothing)
{
    Satis n = newSale(S("İ"));
    addLine(n, filtre, 1, 100);
    ASSERT_TRUE(save(n).kaydedildi);
    const double seri = fatNo(db);
    const int satis = count(S("SELECT COUNT(*) FROM SATIS"));
    const int depo = count(S("SELECT COUNT(*) FROM DEPOHRK"));
    for (const char* adim : {"irsaliye", "satis", "stok", "cari", "arama"}) {
        SCOPED_TRACE(adim);
        Satis f = newSale(S("F"));
        ASSERT_TRUE(Guard([&] { SatisIrsaliyeEkle(ctx, db, f, n.satisNo()); }));
        addLine(f, buji, 1, 10);
        SatisKayitSecenekleri sec;
        sec.adim = [&](const QString& a) {
            if (a == QLatin1String(adim))
                throw DbError(DbError::Kind::Other, S("injected"));
        };
        EXPECT_FALSE(save(f, sec).kaydedildi);
        EXPECT_EQ(fatNo(db), seri);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS")), satis);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), f.satisNo()}}), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE FAT_NO IS NOT NULL")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM DEPOHRK")), depo);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK")), 0);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAMAPER WHERE MUS_TIP = 'B'")), 0);
    }
    // The same failure inside a delete keeps the document whole.
    messages.answer(MsgYes);
    EXPECT_FALSE(Guard([&] {
        SatisSil(ctx, db, n.satisNo(), [](const QString& a) {
            if (a == QLatin1String("stok"))
                throw DbError(DbError::Kind::Other, S("injected"));
        });
    }));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :S"), {{S("S"), n.satisNo()}}), 1);
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 9);
}

// The series is shared with the work-order invoices: a proposal taken
// meanwhile becomes the next free number, and the series moves only for its
// own proposal.
TEST_F(SalesTest, TheSeriesMovesOnlyForItsProposal)
{
    Satis a = newSale(S("R"));
    Satis b = newSale(S("R"));
    addLine(a, filtre, 1, 100);
    addLine(b, filtre, 1, 100);
    EXPECT_EQ(a.deger(S("FATIRSNO")).toString(), S("A000001"));
    EXPECT_EQ(b.deger(S("FATIRSNO")).toString(), S("A000001"));
    ASSERT_TRUE(save(a).kaydedildi);
    ASSERT_TRUE(save(b).kaydedildi);
    EXPECT_EQ(b.deger(S("FATIRSNO")).toString(), S("A000002"));
    EXPECT_EQ(fatNo(db), 3);
    Satis typed = newSale(S("R"));
    typed.set(S("FATIRSNO"), S("EL-55"));
    addLine(typed, filtre, 1, 100);
    ASSERT_TRUE(save(typed).kaydedildi);
    Satis irs = newSale(S("İ"));
    addLine(irs, filtre, 1, 100);
    ASSERT_TRUE(save(irs).kaydedildi);
    EXPECT_EQ(fatNo(db), 3);
    // A work-order invoice cannot take a sale's number.
    EXPECT_EQ(FatNoKullanimi(db, S("A000002"), 0).satisNo, b.satisNo());
}

// Eight workstations save sales and work-order invoices at once: every
// printed number once, the series one past the last.
TEST_F(SalesTest, EightWorkstationsShareTheSeries)
{
    const int n = 8;
    for (int i = 0; i < n; i += 2) {
        const QString ie = S("C%1").arg(i, 6, 10, QLatin1Char('0'));
        addWorkOrder(ie, S("VF1CONC%1").arg(i, 10, 10, QLatin1Char('0')), 1000);
        addPart(ie, 1, S("YAGFILTRE"), 1, 1, 50);
    }
    QMutex kilit;
    QStringList numaralar;
    const QStringList hatalar = OnWorkstations(database->profile(), n, [&](const Db& own, int i) {
        SessionContext c = ctx;
        c.Database1 = own;
        QString no;
        if (i % 2 == 0) {
            IEFatura f = YeniIEFatura(c, own, S("I"));
            f.set(S("TARIH"), QDateTime(invoiceDay, QTime(0, 0)));
            if (!IsEmriFaturaOlustur(c, own, f, S("C%1").arg(i, 6, 10, QLatin1Char('0')), 2025))
                throw std::runtime_error("build failed");
            if (!IEFaturaKaydet(c, own, f))
                throw std::runtime_error("save failed");
            no = f.deger(S("FAT_NO")).toString();
        } else {
            Satis s = YeniSatis(c, own);
            s.set(S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
            SatisCariAta(c, own, s, S("M001"));
            SatisTipSec(c, own, s, S("R"));
            SatisParcaEkle(c, own, s, filtre);
            if (!SatisKaydet(c, own, s).kaydedildi)
                throw std::runtime_error("sale failed");
            no = s.deger(S("FATIRSNO")).toString();
        }
        QMutexLocker l(&kilit);
        numaralar << no;
    });
    ASSERT_TRUE(hatalar.isEmpty()) << hatalar.join(S(" | ")).toStdString()
                                   << messages.texts().join(S(" | ")).toStdString();
    numaralar.sort();
    numaralar.removeDuplicates();
    EXPECT_EQ(numaralar.size(), n);
    EXPECT_EQ(fatNo(db), 1 + n);
    EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), 10 - n / 2);
}

} // namespace tornaly::test

namespace tornaly::test {

// The Excel copy of the week holds the counter sales' invoice lines beside
// the work-order invoices' and marks them; notes stay out.
TEST_F(SalesTest, ExcelCopyTakesTheSalesInvoices)
{
    Satis r = newSale(S("R"));
    addLine(r, filtre, 2, 100);
    ASSERT_TRUE(save(r).kaydedildi);
    Satis n = newSale(S("İ"));
    addLine(n, buji, 1, 10);
    ASSERT_TRUE(save(n).kaydedildi);
    const FaturaExcelSecimi secim = FaturaExcelSatirlari(db, false, invoiceDay);
    ASSERT_EQ(secim.satirlar.size(), 1);
    EXPECT_EQ(secim.satirlar[0].FATURA_NO, r.deger(S("FATIRSNO")).toString());
    EXPECT_EQ(secim.satirlar[0].STOK_KODU, S("FILTRE"));
    EXPECT_DOUBLE_EQ(secim.satirlar[0].TUTAR, 200);
    EXPECT_EQ(secim.isaretlenecekSatis, QList<double>{r.satisNo()});
    QTemporaryDir klasor;
    ctx.FirmaAdi = S("DEMO");
    const QString dosya = InvoiceExportExcel(ctx, db, klasor.path(), false, invoiceDay);
    EXPECT_TRUE(QFile::exists(dosya));
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATIS WHERE EXCEL_AKTAR = 1")), 1);
}

} // namespace tornaly::test

namespace tornaly::test {

// Two workstations hold one document. The later save of a copy read before
// the other workstation's save is refused, the stored document stays as the
// other left it (stock and account too), and a copy read again saves.
TEST_F(SalesTest, ASaveOverAnOlderCopyIsRefused)
{
    struct Case {
        const char* ad;
        QString tip;
        // What the other workstation does with the stored document.
        std::function<void(const Db& other, double satisNo)> baskasi;
    };
    const QList<Case> cases{
        {"the same sale saved elsewhere", S("R"),
         [&](const Db& other, double no) {
             Satis o = SatisOku(other, no);
             o.set(S("ACIKLAMA"), S("birinci"));
             o.satirlar[0].MIKTAR = 3;
             ASSERT_TRUE(Guard([&] { SatisKaydet(ctx, other, o); })) << messages.texts().join(S(" | ")).toStdString();
         }},
        {"the note invoiced elsewhere", S("İ"),
         [&](const Db& other, double no) {
             Satis f = YeniSatis(ctx, other);
             f.set(S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
             SatisCariAta(ctx, other, f, S("M001"));
             SatisTipSec(ctx, other, f, S("F"));
             ASSERT_TRUE(Guard([&] { SatisIrsaliyeEkle(ctx, other, f, no); }));
             ASSERT_TRUE(Guard([&] { SatisKaydet(ctx, other, f); })) << messages.texts().join(S(" | ")).toStdString();
         }},
    };
    const Db other = database->open(S("sales-other"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        Satis s = newSale(c.tip);
        addLine(s, filtre, 2, 100);
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        const QVariantMap k{{S("S"), s.satisNo()}};
        Satis eski = SatisOku(db, s.satisNo());
        c.baskasi(other, s.satisNo());
        const QVariant aciklama = scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), k);
        const QVariant fatIrsNo = scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), k);
        const double miktar = scalar(S("SELECT MIKTAR FROM SATISAYR WHERE SATIS_NO = :S"), k).toDouble();
        const double stok = stockAt(filtre, S("1"));
        const int cari = count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), k);

        eski.set(S("ACIKLAMA"), S("ikinci"));
        addLine(eski, buji, 1, 10);
        EXPECT_FALSE(save(eski).kaydedildi);
        EXPECT_EQ(messages.texts().last(), BelgeEskiKopyaMesaji());
        EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), k), aciklama);
        EXPECT_EQ(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), k), fatIrsNo);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :S"), k), 1);
        EXPECT_DOUBLE_EQ(scalar(S("SELECT MIKTAR FROM SATISAYR WHERE SATIS_NO = :S"), k).toDouble(), miktar);
        EXPECT_DOUBLE_EQ(stockAt(filtre, S("1")), stok);
        EXPECT_DOUBLE_EQ(stockAt(buji, S("1")), 3);
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM CARIHRK WHERE REF_NO = :S"), k), cari);

        // Read again, the change saves over the other's.
        Satis yeniden = SatisOku(db, s.satisNo());
        yeniden.set(S("ACIKLAMA"), S("ikinci"));
        ASSERT_TRUE(save(yeniden).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(scalar(S("SELECT ACIKLAMA FROM SATIS WHERE SATIS_NO = :S"), k).toString(), S("ikinci"));
        EXPECT_EQ(scalar(S("SELECT FATIRSNO FROM SATIS WHERE SATIS_NO = :S"), k), fatIrsNo);
        // The copy the save leaves behind saves again.
        ASSERT_TRUE(save(yeniden).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
    }
}

// A line's optional values (currency, rate, dollar price, staff, order)
// are stored as the line holds them, on a sale where only one line has
// them and again once no line has them: the empty ones stay NULL.
TEST_F(SalesTest, EveryLineIsStoredWithTheValuesItHolds)
{
    Satis s = newSale(S("F"));
    addLine(s, filtre, 2, 100);
    addLine(s, buji, 1, 50);
    SatisSatir& dolu = s.satirlar[1];
    dolu.FYT_DOVIZ = 2.5;
    dolu.DOVIZ_KODU = S("USD");
    dolu.TL_KURDEGER = 20;
    dolu.FYT_USD = 2.5;
    dolu.PER_KOD = S("P01");
    dolu.SIP_NO = 9001;
    dolu.SIP_SIRANO = 3;
    const QString kolonlar = S("FYT_DOVIZ, DOVIZ_KODU, TL_KURDEGER, FYT_USD, PER_KOD, SIP_NO, SIP_SIRANO");
    for (const bool bosalt : {false, true}) {
        SCOPED_TRACE(bosalt ? "no line holds them" : "one line holds them");
        if (bosalt) {
            SatisSatir& l = s.satirlar[1];
            l.FYT_DOVIZ = l.TL_KURDEGER = l.FYT_USD = l.SIP_NO = 0;
            l.SIP_SIRANO = 0;
            l.DOVIZ_KODU.clear();
            l.PER_KOD.clear();
        }
        ASSERT_TRUE(save(s).kaydedildi) << messages.texts().join(S(" | ")).toStdString();
        Query q(db, S("SELECT SIRANO, ") + kolonlar + S(" FROM SATISAYR WHERE SATIS_NO = :S ORDER BY SIRANO"));
        q.bind(S("S"), s.satisNo()).exec();
        for (const SatisSatir& l : s.satirlar) {
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.value(S("SIRANO")).toInt(), l.SIRANO);
            const bool var = l.SIRANO == 2 && !bosalt;
            for (const QString& k : kolonlar.split(S(", ")))
                EXPECT_EQ(q.isNull(k), !var) << k.toStdString() << " on line " << l.SIRANO;
            if (var) {
                EXPECT_DOUBLE_EQ(q.num(S("FYT_DOVIZ")), l.FYT_DOVIZ);
                EXPECT_EQ(q.str(S("DOVIZ_KODU")), S("USD"));
                EXPECT_DOUBLE_EQ(q.num(S("TL_KURDEGER")), l.TL_KURDEGER);
                EXPECT_DOUBLE_EQ(q.num(S("FYT_USD")), l.FYT_USD);
                EXPECT_EQ(q.str(S("PER_KOD")), S("P01"));
                EXPECT_EQ(q.num(S("SIP_NO")), 9001);
                EXPECT_EQ(q.num(S("SIP_SIRANO")), 3);
            }
        }
        EXPECT_FALSE(q.next());
    }
}

} // namespace tornaly::test
