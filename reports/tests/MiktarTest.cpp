// Every document line with a quantity takes one above zero: a line of 0 or
// below is refused with a message naming it, before anything is written or a
// number is taken. Goods that come back are documents of their own kinds,
// with positive quantities. An invoice with nothing to bill is not saved.
// Each document is made on the demo company through the service its window
// uses.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"
#include "aftersales/expertise/Expert.h"
#include "dm/DATA1.h"
#include "guard/FormGuard.h"
#include "guard/MiktarKontrol.h"
#include "invoicing/orders/AlSip.h"
#include "invoicing/orders/VerSip.h"
#include "invoicing/purchases/Alis.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/workorder/IEFatura.h"
#include "login/Kullanici.h"
#include "startup/EmbeddedDemo.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/TestSupport.h"
#include "reports/tests/DemoOturumu.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/partsissue/IsDetay.h"
#include "util/Utf8.h"

#include <functional>

using namespace tornaly;

namespace {

using tornaly::text::S;

// Seeds the demo company for the current year, opens the demo user's session and picks a stock
// part; each case builds a one-line document through its service, and yazilanlar snapshots what a
// save could write.
class MiktarTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        bugun = QDate::currentDate();
        // The company is seeded for this year, written as text; bugun also dates each document
        // below.
        SeedDemoCompany(db, QString::number(bugun.year()));
        // Messages from seeding are dropped so later checks see only their own.
        messages.clear();
        // The session as the start-up opens it for the demo's user.
        ASSERT_TRUE(DemoOturumuAc(ctx, db, bugun));
        // A part of the main warehouse with enough stock and no batches.
        stok = deger(S("SELECT MIN(M.STOK_NO) FROM STOKMIK M JOIN STOK K ON K.STOK_NO = M.STOK_NO "
                       "WHERE M.DEPO_KOD = '1' AND M.MIKTAR >= 10 AND COALESCE(K.SERITAKIP, 'H') <> 'E'"))
                   .toDouble();
        // Lowest STOK_NO in warehouse '1' with at least 10 on hand and no serial tracking (a null
        // SERITAKIP counts as 'H'); with no match MIN gives NULL, stok becomes 0 and the assert
        // below stops the test.
        stokKodu = deger(S("SELECT STOK_KOD_NO FROM STOK WHERE STOK_NO = :N"), {{S("N"), stok}}).toString();
        ASSERT_GT(stok, 0) << "the demo has no part in stock";
    }

    // First column of the first row, or an invalid QVariant when there is no row.
    QVariant deger(const QString& sql, const QVariantMap& b = {})
    {
        Query q(db, sql);
        q.bindAll(b).exec();
        return q.next() ? q.value(0) : QVariant();
    }
    // An open work order of the demo with parts lines (and, when asked,
    // without a damage file).
    QString acikIsEmri(bool ekspersiz = false)
    {
        // Lowest open work order (KAPANDI 'H'), not numbered from 'D', with an arrival date and at
        // least one ISEAYRIN line; ekspersiz adds that no EXPER file may name it.
        return deger(S("SELECT MIN(I.IS_EMRI_NO) FROM ISEMRI I WHERE I.KAPANDI = 'H' AND I.IS_EMRI_NO NOT LIKE 'D%' "
                       "AND I.ARAC_GIRIS_TRH IS NOT NULL "
                       "AND EXISTS (SELECT 1 FROM ISEAYRIN A WHERE A.ISEMRI_NO = I.IS_EMRI_NO)") +
                     (ekspersiz ? S(" AND NOT EXISTS (SELECT 1 FROM EXPER E WHERE E.IS_EMRI_NO = I.IS_EMRI_NO)")
                                : QString()))
            .toString();
    }
    // What a save may write: the documents, their lines and quantities, the
    // ledgers, and the numbers of the series.
    QString yazilanlar()
    {
        // Row counts, the ISEAYRIN and STOKMIK quantity sums, and the series numbers, joined by
        // '|': any row written, stock moved or number taken changes the string.
        QStringList out;
        for (const char* sql :
             {"SELECT COUNT(*) FROM SATIS", "SELECT COUNT(*) FROM SATISAYR", "SELECT COUNT(*) FROM ALIS",
              "SELECT COUNT(*) FROM ALISAYR", "SELECT COUNT(*) FROM FISTK", "SELECT COUNT(*) FROM FISTKAYR",
              "SELECT COUNT(*) FROM ALSIPMAS", "SELECT COUNT(*) FROM ALSIPDET", "SELECT COUNT(*) FROM VERSIPMA",
              "SELECT COUNT(*) FROM VERSIPDE", "SELECT COUNT(*) FROM TEKLIF", "SELECT COUNT(*) FROM TEKPARCA",
              "SELECT COUNT(*) FROM ISEAYRIN", "SELECT SUM(STOK_MIKTAR) FROM ISEAYRIN", "SELECT COUNT(*) FROM EXPER",
              "SELECT COUNT(*) FROM EXPERPAR", "SELECT COUNT(*) FROM SERFAT", "SELECT COUNT(*) FROM SERFATDT",
              "SELECT COUNT(*) FROM DEPOHRK", "SELECT SUM(MIKTAR) FROM STOKMIK", "SELECT COUNT(*) FROM CARIHRK",
              "SELECT FATNO FROM NEWSATIS", "SELECT YENINO FROM NEWSATIS", "SELECT YENINO FROM NEWALIS",
              "SELECT YENINO FROM NEWTEKLF", "SELECT YENINO FROM NEWSIPAL", "SELECT YENINO FROM NEWSPVER"})
            out << deger(S(sql)).toString();
        return out.join(QLatin1Char('|'));
    }

    // A document with one line of a quantity, ready to save: the message its
    // line is refused with, and the save through the document's service.
    struct Belge {
        QString mesaj;
        std::function<void()> sakla;
    };
    // A document kind by name, with a builder that takes the quantity of its single line.
    struct Case {
        const char* ad;
        std::function<Belge(double miktar)> hazirla;
    };

    Belge satis(const char* tip, double miktar)
    {
        // Held by shared_ptr so the save lambda keeps the document alive after satis returns.
        auto s = std::make_shared<invoicing::Satis>(invoicing::YeniSatis(ctx, db));
        invoicing::SatisCariAta(ctx, db, *s, S("120.001"));
        invoicing::SatisTipSec(ctx, db, *s, S(tip));
        const QDateTime gun(bugun, QTime(0, 0));
        s->set(S("FATARIH"), gun);
        s->set(S("IRSTARIH"), gun);
        // sayac makes each paper number distinct: a first satis writes IRS-1, a following alis
        // ALF-2 and ALI-2.
        s->set(S("IRS_NO"), S("IRS-%1").arg(++sayac));
        invoicing::SatisParcaEkle(ctx, db, *s, stok);
        // The quantity is set after the line is added, so only the line under test carries it; the
        // expected message names that line's SIRANO and STOK_KODU.
        s->satirlar[0].MIKTAR = miktar;
        return {MiktarHatasiMetni(s->satirlar[0].SIRANO, s->satirlar[0].STOK_KODU), [this, s] {
                    // SatisKaydet reports a refusal in its result, so it is turned into a throw
                    // and the Guard call fails.
                    if (!invoicing::SatisKaydet(ctx, db, *s).kaydedildi)
                        throw IslemReddi(S("kaydedilmedi"));
                }};
    }
    Belge alis(int tipNo, double miktar)
    {
        auto b = std::make_shared<invoicing::AlisBelge>(invoicing::YeniAlis(ctx, db, tipNo));
        invoicing::AlisCariAta(ctx, db, *b, S("320.001"));
        const QDateTime gun(bugun, QTime(0, 0));
        b->set(S("FATIRSNO"), S("ALF-%1").arg(++sayac));
        b->set(S("FATARIH"), gun);
        b->set(S("IRS_NO"), S("ALI-%1").arg(sayac));
        b->set(S("IRSTARIH"), gun);
        // AlisStokEkle returns the index of the new line, which is the one given the quantity.
        const int i = invoicing::AlisStokEkle(ctx, db, *b, stok);
        b->satirlar[i].MIKTAR = miktar;
        return {MiktarHatasiMetni(b->satirlar[i].SIRANO, b->satirlar[i].STOK_KODU),
                [this, b] { invoicing::AlisKaydet(ctx, db, *b); }};
    }

    QDate bugun;
    double stok = 0;
    QString stokKodu;
    int sayac = 0;
};

// Each kind is built twice, with 0 and with -3: the save must fail with exactly the line's message
// and change nothing yazilanlar sees.
TEST_F(MiktarTest, NoDocumentLineTakesAQuantityOfZeroOrLess)
{
    const QList<Case> cases{
        {"satış faturası", [&](double m) { return satis("F", m); }},
        {"satış irsaliyeli faturası", [&](double m) { return satis("R", m); }},
        {"satış irsaliyesi", [&](double m) { return satis("İ", m); }},
        {"alış faturası", [&](double m) { return alis(1, m); }},
        {"alış irsaliyesi", [&](double m) { return alis(2, m); }},
        {"stok fişi", [&](double m) {
             // A slip of kind 'F' out of warehouse 1; PERSON_KOD is set to P1 only when the new
             // slip has none.
             auto f = std::make_shared<stock::StokFisi>(stock::YeniStokFisi(ctx, db, u'F'));
             f->CIKDEPO = S("1");
             f->ACIKLAMA1 = S("Fire");
             if (f->PERSON_KOD.isEmpty())
                 f->PERSON_KOD = S("P1");
             stock::StokFisSatiri s;
             s.SIRANO = 1;
             s.STOK_NO = stok;
             s.STOK_KOD_NO = stokKodu;
             s.STOK_ADI = stokKodu;
             s.MIKTAR = m;
             s.FIYAT = 10;
             s.DEPO_KODU = S("1");
             f->satirlar << s;
             return Belge{MiktarHatasiMetni(1, stokKodu), [this, f] { stock::StokFisiKaydet(ctx, db, *f); }};
         }},
        {"müşteri siparişi", [&](double m) {
             auto s = std::make_shared<invoicing::AlSip>(invoicing::YeniAlSip(ctx, db));
             s->CARI_KODU = S("120.001");
             const int i = invoicing::AlSipParcaEkle(ctx, db, *s, stok);
             s->satirlar[i].SIP_MIK = m;
             return Belge{MiktarHatasiMetni(s->satirlar[i].SIRA_NO, s->satirlar[i].STOK_KODU),
                          [this, s] { invoicing::AlSipKaydet(ctx, db, *s); }};
         }},
        {"parça siparişi", [&](double m) {
             auto s = std::make_shared<invoicing::VerSip>(invoicing::YeniVerSip(ctx, db));
             s->SIPARIS_TURU = S("S");
             const int i = invoicing::VerSipParcaEkle(ctx, db, *s, *invoicing::SipStokOku(db, stok));
             s->satirlar[i].SIP_MIK = m;
             return Belge{MiktarHatasiMetni(s->satirlar[i].SIRA_NO, s->satirlar[i].STOK_KODU),
                          [this, s] { invoicing::VerSipKaydet(ctx, db, *s); }};
         }},
        {"teklif", [&](double m) {
             auto t = std::make_shared<invoicing::Teklif>(invoicing::YeniTeklif(ctx, db));
             t->CARI_KODU = S("120.001");
             invoicing::TeklifParca p;
             p.STOK_KOD_NO = stokKodu;
             p.STOK_ADI_TR = stokKodu;
             p.MIKTAR = m;
             p.BRFYT = 100;
             t->parcalar << p;
             return Belge{MiktarHatasiMetni(1, stokKodu), [this, t] { invoicing::TeklifKaydet(ctx, db, *t); }};
         }},
        {"parça çıkışı", [&](double m) {
             auto b = std::make_shared<workshop::IsDetayBelgesi>(workshop::IsDetayYukle(db, ctx, acikIsEmri()));
             // The Yes is queued before YPDuzenle, which asks the question it answers.
             messages.answer(MsgYes);
             EXPECT_TRUE(workshop::YPDuzenle(ctx, *b, workshop::EvetHayir()));
             const int i = workshop::AlisEkle(db, ctx, *b, stok);
             b->parcalar[i][S("STOK_MIKTAR")] = m;
             // TESLIM_MIKTAR is zeroed so the quantity under test is STOK_MIKTAR alone.
             b->parcalar[i][S("TESLIM_MIKTAR")] = 0.0;
             const QVariantMap r = b->parcalar[i];
             return Belge{MiktarHatasiMetni(r.value(S("SIRANO")).toInt(), r.value(S("STOK_KOD_NO")).toString()),
                          [this, b] {
                              if (!workshop::IsDetayKaydet(db, ctx, *b).kaydedildi)
                                  throw IslemReddi(S("kaydedilmedi"));
                          }};
         }},
        {"iş emri dispozisyonu", [&](double m) {
             // The disposition's first loaded line takes the quantity.
             auto b = std::make_shared<workshop::DispozBelgesi>(workshop::DispozYukle(db, acikIsEmri()));
             b->parcalar[0][S("STOK_MIKTAR")] = m;
             const QVariantMap r = b->parcalar[0];
             return Belge{MiktarHatasiMetni(r.value(S("SIRANO")).toInt(), r.value(S("STOK_KOD_NO")).toString()),
                          [this, b] {
                              if (!workshop::DispozKaydet(db, ctx, *b))
                                  throw IslemReddi(S("kaydedilmedi"));
                          }};
         }},
        {"eksper dosyası", [&](double m) {
             auto d = std::make_shared<aftersales::ExpertDosya>(aftersales::YeniExpert());
             // A work order without an expertise file; tahminDegisti marks the file as changed.
             aftersales::ExpertIsEmriAl(db, *d, acikIsEmri(true));
             aftersales::ExpertParca p;
             p.SIRANO = 1;
             p.PARCA_NO = stokKodu;
             p.YP_AD = stokKodu;
             p.ADET = m;
             p.BRFIYAT = 100;
             d->parcalar << p;
             d->tahminDegisti = true;
             return Belge{MiktarHatasiMetni(1, stokKodu), [this, d] { aftersales::ExpertKaydet(ctx, db, *d); }};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        for (const double miktar : {0.0, -3.0}) {
            const Belge b = c.hazirla(miktar);
            // The snapshot is taken after the document is built, so only what the save writes is
            // compared.
            const QString once = yazilanlar();
            // Cleared after building, so a question asked while building is not among the save's
            // messages.
            messages.clear();
            EXPECT_FALSE(Guard(b.sakla)) << miktar;
            EXPECT_EQ(messages.texts(), QStringList{b.mesaj}) << miktar;
            EXPECT_EQ(yazilanlar(), once) << miktar;
        }
        // The same document with a quantity saves: the refusal was the quantity's.
        const Belge b = c.hazirla(2);
        messages.clear();
        EXPECT_TRUE(Guard(b.sakla)) << messages.texts().join(S(" | ")).toStdString();
    }
}

// Goods that come back are entered as the return kinds, with positive quantities.
TEST_F(MiktarTest, ReturnsAreTheirOwnKindsAndStillSave)
{
    // Purchase returns go through satis as types A and L, sale returns through alis as kinds 4 and
    // 5: -1 is refused, 1 saves.
    const QList<Case> cases{
        {"alış faturası iadesi", [&](double m) { return satis("A", m); }},
        {"alış irsaliyesi iadesi", [&](double m) { return satis("L", m); }},
        {"satış faturası iadesi", [&](double m) { return alis(4, m); }},
        {"satış irsaliyesi iadesi", [&](double m) { return alis(5, m); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const Belge b = c.hazirla(-1);
        messages.clear();
        EXPECT_FALSE(Guard(b.sakla));
        EXPECT_EQ(messages.texts(), QStringList{b.mesaj});
        const Belge iade = c.hazirla(1);
        messages.clear();
        EXPECT_TRUE(Guard(iade.sakla)) << messages.texts().join(S(" | ")).toStdString();
    }
}

// "Evet" to "Bu İşEmrine Fatura Kesilmiş!!!" on a work order with nothing
// left to bill gives an invoice without lines: it is not saved and takes no
// number. A line below zero is refused as on every document.
TEST_F(MiktarTest, AWorkOrderInvoiceWithNothingLeftToBillIsNotSaved)
{
    const QString ie = acikIsEmri();
    const int fyili = deger(S("SELECT FYILI FROM ISEMRI WHERE IS_EMRI_NO = :N"), {{S("N"), ie}}).toInt();
    // Yes is queued before IsEmriFaturaOlustur, which may ask whether to go on.
    const auto olustur = [&] {
        invoicing::IEFatura f = invoicing::YeniIEFatura(ctx, db, S("I"));
        f.set(S("TARIH"), QDateTime(bugun, QTime(0, 0)));
        messages.answer(MsgYes);
        EXPECT_TRUE(invoicing::IsEmriFaturaOlustur(ctx, db, f, ie, fyili)) << messages.texts().join(S(" | ")).toStdString();
        return f;
    };
    invoicing::IEFatura eksi = olustur();
    ASSERT_FALSE(eksi.satirlar.isEmpty());
    // A line of -3 on a freshly built invoice: refused, naming its SIRA and PI_KOD, with nothing
    // written.
    eksi.satirlar[0].MIKTAR = -3;
    const QString once = yazilanlar();
    messages.clear();
    EXPECT_FALSE(Guard([&] { invoicing::IEFaturaKaydet(ctx, db, eksi); }));
    EXPECT_EQ(messages.texts(), QStringList{MiktarHatasiMetni(eksi.satirlar[0].SIRA, eksi.satirlar[0].PI_KOD)});
    EXPECT_EQ(yazilanlar(), once);

    invoicing::IEFatura f = olustur();
    // This invoice bills the work order, so the next one finds nothing left.
    ASSERT_TRUE(invoicing::IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    messages.clear();
    invoicing::IEFatura bos = olustur();
    // The third build asks whether to go on on an already invoiced order; the queued Yes yields an
    // invoice without lines.
    EXPECT_TRUE(messages.contains(S("[") + ie + S("] Bu İşEmrine Fatura Kesilmiş!!! Devam etmek istiyormusunuz?")));
    const QString sonra = yazilanlar();
    messages.clear();
    // The lineless invoice is refused with SatirsizFaturaMetni and takes no number, leaving
    // yazilanlar as it was.
    EXPECT_FALSE(Guard([&] { invoicing::IEFaturaKaydet(ctx, db, bos); }));
    EXPECT_EQ(messages.texts(), QStringList{SatirsizFaturaMetni()});
    EXPECT_EQ(yazilanlar(), sonra);
}

} // namespace
