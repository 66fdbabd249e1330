/*
 * Checks the dispositions document: loading it, adding and repricing labour lines, tying parts to
 * labour, and saving. A save writes lines, totals, stock movements and attendance readings. The
 * file also checks closing and reopening a work order. DispozSaveTest builds on the DispozTest
 * fixture. issueTwo prepares a fully issued parts line through the parts issue functions, frt
 * reads a labour card, and snapshot flattens every table a save touches into text. That lets a
 * failed save be compared with the state before it. Message answers are queued ahead with
 * messages.answer, and Guard returns false when the wrapped call is refused with a message.
 */
#include "DispozFixture.h"
#include "guard/FormGuard.h"
#include "workshop/dispositions/Dispoz.h"
#include "workshop/labour/Frt.h"
#include "workshop/partsissue/IsDetay.h"

#include <stdexcept>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::DispozTest;

namespace {

class DispozSaveTest : public DispozTest {
protected:
    // A work order with one issued parts line (2 of part 1).
    void issueTwo()
    {
        // AlisEkle adds part 1 to the parts issue document. Its ordered and delivered quantities
        // are both set to 2, so nothing stays pending, unlike the 3 ordered and 2 delivered in the
        // last test.
        IsDetayBelgesi p = IsDetayYukle(db, ctx, wo);
        ASSERT_GE(AlisEkle(db, ctx, p, 1), 0);
        p.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 2.0;
        p.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 2.0;
        ASSERT_TRUE(IsDetayKaydet(db, ctx, p).kaydedildi);
    }
    // Reads the labour card for the given code and model.
    QVariantMap frt(const char* kod, const char* model) { return FrtOku(db, QString::fromLatin1(kod), QString::fromLatin1(model)); }
    // Each row's columns are joined with '|' and the rows with newlines. The ORDER BY clauses keep
    // the row order fixed, so two snapshots match only when the data does.
    QString snapshot()
    {
        QStringList out;
        for (const char* sql : {"SELECT IS_TOP_TUTAR, PAR_TOP_TUTAR, NET_TUT, GAR_TUT, DISPOZ_YAP FROM ISEMRI",
                                "SELECT SIRANO, ARIZA_KODU, ISCILIK_B_FIYATI, TOPLAM FROM ISCILIK ORDER BY SIRANO",
                                "SELECT SIRANO, STOK_FIYATI, ISK_ORAN, ARIZA_KODU FROM ISEAYRIN ORDER BY SIRANO",
                                "SELECT TIP, SIRANO, DEPO_KODU, GIRMIK, CIKMIK, FIYAT FROM DEPOHRK ORDER BY TIP, SIRANO, DEPO_KODU",
                                "SELECT STOK_NO, DEPO_KOD, MIKTAR FROM STOKMIK ORDER BY STOK_NO, DEPO_KOD",
                                "SELECT SIRANO, ARIZA_KODU, IE_SIRANO, SATILAN_SURE FROM PEROKUM ORDER BY SIRANO"}) {
            Query q(db, QString::fromLatin1(sql));
            q.exec();
            while (q.next()) {
                QStringList row;
                for (int i = 0; i < q.record().count(); ++i)
                    row << q.value(i).toString();
                out << row.join(QLatin1Char('|'));
            }
        }
        return out.join(QLatin1Char('\n'));
    }
};

TEST_F(DispozSaveTest, LabourCardsBecomeLinesPricedForTheVehicleModel)
{
    // Gives customer M001 an IND_YUZ_ARZ of 15. It appears as ISK_ORAN 15 on the type A labour
    // line.
    db.exec(QStringLiteral("UPDATE CARI SET IND_YUZ_ARZ = 15 WHERE CARI_KOD = 'M001'"));
    DispozBelgesi b = DispozYukle(db, wo);
    // The vehicle's ozel1 is VS1. That is the model whose card sets the price even though model ZZ
    // is asked for.
    ASSERT_EQ(b.ozel1, QStringLiteral("VS1"));
    const int i = IscilikEkle(db, ctx, b, frt("M100", "ZZ"));
    ASSERT_EQ(i, 0);
    const QVariantMap& s = b.iscilikler[0];
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("ISCILIK_B_FIYATI")).toDouble(), 200); // the model's own card wins
    // 300 is the price of 200 times the line's time of 1.5. The same 1.5 is written as
    // SATILAN_SURE in a later test.
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("TOPLAM")).toDouble(), 300);
    EXPECT_DOUBLE_EQ(s.value(QStringLiteral("ISK_ORAN")).toDouble(), 15);          // type A: IND_YUZ_ARZ
    EXPECT_EQ(s.value(QStringLiteral("GARANTI_TIPI")).toString(), QStringLiteral("M"));
    EXPECT_EQ(s.value(QStringLiteral("SIRANO")).toInt(), 1);

    // These three refusals return -1 without a message. The next one, by code, is refused with a
    // message, which is why it runs inside Guard.
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), -1);      // same code again: nothing
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("K300", "KH1")), -1);      // another labour model
    addFrt(QStringLiteral("P900"), QStringLiteral("ZZ"), 1, 1, 18, QStringLiteral("M"), QStringLiteral("P"));
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("P900", "ZZ")), -1);       // passive card
    EXPECT_FALSE(Guard([&] { IscilikEkleKod(db, ctx, b, QStringLiteral("K300")); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Parçaya tanımlı işçilik kodu bulunamadı!"));
    // Adding by code Z200 succeeds and returns the new line's index, 1.
    EXPECT_EQ(IscilikEkleKod(db, ctx, b, QStringLiteral("Z200")), 1);
    EXPECT_EQ(b.iscilikler.size(), 2);

    // quantity 2 doubles the amount; the kind change M -> G takes the warranty hourly price and back
    db.exec(QStringLiteral("UPDATE FRTFYT SET BR_FIYAT_TL = 80 WHERE GRUP_KOD = 'G'"));
    QVariantMap e = b.iscilikler[0];
    e[QStringLiteral("QTY")] = 2;
    e[QStringLiteral("GARANTI_TIPI")] = QStringLiteral("G");
    // IscilikSatirKontrol gets the edited row, its kind before the edit and the row as stored. It
    // recomputes TOPLAM as 80 × 1.5 × 2 = 240.
    ASSERT_TRUE(IscilikSatirKontrol(db, ctx, b, e, QStringLiteral("M"), b.iscilikler[0]));
    EXPECT_DOUBLE_EQ(e.value(QStringLiteral("TOPLAM")).toDouble(), 80 * 1.5 * 2);
    QVariantMap geri = e;
    geri[QStringLiteral("GARANTI_TIPI")] = QStringLiteral("M");
    geri[QStringLiteral("SURE")] = 0.0; // a time of 0 goes back to the time before the edit
    ASSERT_TRUE(IscilikSatirKontrol(db, ctx, b, geri, QStringLiteral("G"), e));
    // Back on kind M with the time reset to 1.5: 200 × 1.5 × 2 = 600.
    EXPECT_DOUBLE_EQ(geri.value(QStringLiteral("TOPLAM")).toDouble(), 200 * 1.5 * 2);

    // a labour line without code is refused silently; a comment line is zeroed
    QVariantMap bos{{QStringLiteral("SURE"), 1.0}};
    // A row with no ARIZA_KODU is refused and returns false.
    EXPECT_FALSE(IscilikSatirKontrol(db, ctx, b, bos, QStringLiteral(" "), {}));
}

// The "DIS01" card's notes follow its line as comment lines whenever the
// line is added: also as a second line beside the expert's, after Yes.
TEST_F(DispozSaveTest, TheDis01NotesFollowEveryLineAdded)
{
    // Adds a DIS01 card for model ZZ. The next line gives it the note text that notlar counts.
    addFrt(QStringLiteral("DIS01"), QStringLiteral("ZZ"), 1, 100);
    db.exec(QStringLiteral("UPDATE FRT SET ACIKLAMA1 = 'Boya kalınlığı ölçülecek' WHERE FRT_KODU = 'DIS01'"));
    DispozBelgesi b = DispozYukle(db, wo);
    // Counts the labour rows whose ARIZA_ADI equals the card's note, meaning the note lines added
    // so far.
    const auto notlar = [&] {
        int n = 0;
        for (const QVariantMap& r : b.iscilikler)
            if (r.value(QStringLiteral("ARIZA_ADI")).toString() == QStringLiteral("Boya kalınlığı ölçülecek"))
                ++n;
        return n;
    };
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("DIS01", "ZZ")), 0);
    EXPECT_EQ(notlar(), 1);
    // Marking the line as the expert's means the same code can only be added again after a
    // question. With Yes queued, the second add brings a second note line.
    b.iscilikler[0][QStringLiteral("EXP")] = QStringLiteral("E"); // the expert's line
    messages.answer(MsgYes);
    ASSERT_GE(IscilikEkle(db, ctx, b, frt("DIS01", "ZZ"), false, EvetHayir()), 0);
    EXPECT_EQ(notlar(), 2);
}

TEST_F(DispozSaveTest, SaveWritesLinesTotalsAndOneMovementPairPerPartsLine)
{
    issueTwo();
    DispozBelgesi b = DispozYukle(db, wo);
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), 0);
    // The labour line is set to warranty and the part gets a 10% discount before the part is tied
    // to that line.
    b.iscilikler[0][QStringLiteral("GARANTI_TIPI")] = QStringLiteral("G");
    b.parcalar[0][QStringLiteral("ISK_ORAN")] = 10.0;
    ParcayaIscilikAta(b, {0}, 0);
    // A header change is written with the save, as KM_RESET = 1 shows.
    b.baslikDegisiklikleri.insert(QStringLiteral("KM_RESET"), 1);
    ASSERT_TRUE(DispozKaydet(db, ctx, b));
    const QVariantMap n{{QStringLiteral("N"), wo}};
    EXPECT_NEAR(scalar(QStringLiteral("SELECT NET_TUT FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toDouble(), 566.4, 1e-9);
    EXPECT_NEAR(scalar(QStringLiteral("SELECT GAR_TUT FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toDouble(), 354, 1e-9);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DISPOZ_YAP FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toString(), QStringLiteral("E"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KM_RESET FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toInt(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISEAYRIN")).toString(), QStringLiteral("M100"));
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM ISCILIK")), 1);
    // One pair per parts line: a 'I' row taking 2 out of depot 1 and a 'G' row putting 2 into
    // depot 2. Stock ends at 3 in depot 1 and 2 in depot 2.
    EXPECT_EQ(ledgerRows(QStringLiteral("TIP = 'I' AND DEPO_KODU = '1' AND CIKMIK = 2")), 1);
    EXPECT_EQ(ledgerRows(QStringLiteral("TIP = 'G' AND DEPO_KODU = '2' AND GIRMIK = 2")), 1);
    EXPECT_EQ(ledgerRows(QStringLiteral("ISEMRINO IS NOT NULL")), 2);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("1")), 3);
    EXPECT_DOUBLE_EQ(stokmik(1, QStringLiteral("2")), 2);
    expectLedgerInStep();
}

TEST_F(DispozSaveTest, AFailureHalfWayLeavesWorkOrderStockAndAttendanceAsTheyWere)
{
    issueTwo();
    // An attendance reading of 30 for U1 on this work order gives the pdks step something to
    // write.
    insert(QStringLiteral("PEROKUM"), {{QStringLiteral("IENO"), wo}, {QStringLiteral("PER_KOD"), QStringLiteral("U1")},
                                       {QStringLiteral("TIPKOD"), QStringLiteral("I")}, {QStringLiteral("FIILISURE"), 30.0}});
    const QString before = snapshot();
    // The save fails at each named step in turn. The fail callback throws only when its step comes
    // up, and the error text reaches the message as "Hata:" followed by the exception text.
    for (const char* step : {"parcalar", "iscilikler", "toplamlar", "hareketler", "pdks"}) {
        SCOPED_TRACE(step);
        DispozBelgesi b = DispozYukle(db, wo);
        ASSERT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), 0);
        b.iscilikler[0][QStringLiteral("ONARAN_KISI")] = QStringLiteral("U1");
        CihazdanGelenSec(db, b, 0, QStringLiteral("U1"), {});
        b.parcalar[0][QStringLiteral("STOK_FIYATI")] = 120.0;
        messages.clear();
        const auto fail = [step](const char* at) {
            if (qstrcmp(at, step) == 0)
                throw std::runtime_error("enjekte");
        };
        EXPECT_FALSE(Guard([&] { DispozKaydet(db, ctx, b, {}, fail); }));
        EXPECT_EQ(messages.lastText(), QStringLiteral("Hata:enjekte"));
        // An unchanged snapshot shows that everything written before the failure was undone.
        // Meanwhile the in-memory document keeps its line and reading.
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(b.iscilikler.size(), 1); // the form keeps its changes
        EXPECT_EQ(b.pdks.size(), 1);
    }
    DispozBelgesi b = DispozYukle(db, wo);
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), 0);
    b.iscilikler[0][QStringLiteral("ONARAN_KISI")] = QStringLiteral("U1");
    const PdksSonuc p = CihazdanGelenSec(db, b, 0, QStringLiteral("U1"), {});
    // The picked time of 30 is the FIILISURE of the inserted reading.
    EXPECT_DOUBLE_EQ(p.zaman, 30);
    ASSERT_TRUE(DispozKaydet(db, ctx, b));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM PEROKUM")).toString(), QStringLiteral("M100"));
    // The reading takes the line's code and its time of 1.5.
    EXPECT_DOUBLE_EQ(scalar(QStringLiteral("SELECT SATILAN_SURE FROM PEROKUM")).toDouble(), 1.5);
    // the mechanic is removed: the reading is released at the next save
    b = DispozYukle(db, wo);
    // With no mechanic on the line, the next save clears the reading's ARIZA_KODU.
    b.iscilikler[0][QStringLiteral("ONARAN_KISI")] = QString();
    ASSERT_TRUE(DispozKaydet(db, ctx, b));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ARIZA_KODU FROM PEROKUM")).isNull());
    expectLedgerInStep();
}

TEST_F(DispozSaveTest, WarrantyPartWithoutLabourAsksAndClosedWorkOrderRefuses)
{
    issueTwo();
    DispozBelgesi b = DispozYukle(db, wo);
    // A warranty part not tied to any labour line makes the save ask first. The No answer queued
    // below stops it.
    b.parcalar[0][QStringLiteral("GARANTI_TIPI")] = QStringLiteral("G");
    const DispozKaydetSorulari pencere{MesajKutusu(), UyariEvetHayir()};
    messages.answer(MsgNo);
    EXPECT_FALSE(DispozKaydet(db, ctx, b, pencere));
    EXPECT_EQ(messages.lastText(),
              QStringLiteral("İşçilik Ataması Yapılmamış Garantili Ürünler Var.Yine de Kayıt Saklansın mı?"));
    // The refused save leaves the part's stored kind at M.
    EXPECT_EQ(scalar(QStringLiteral("SELECT GARANTI_TIPI FROM ISEAYRIN")).toString(), QStringLiteral("M"));
    // The question comes through UyariEvetHayir, which shows the warning icon.
    EXPECT_EQ(messages.entries().last().icon, MsgIcon::Warning);

    // Once the work order is closed, both saving and adding labour are refused. Adding returns -1
    // on a freshly loaded document.
    db.exec(QStringLiteral("UPDATE ISEMRI SET KAPANDI = 'E'"));
    EXPECT_FALSE(Guard([&] { DispozKaydet(db, ctx, b, pencere); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İşemri Kapalı yada Seçilmemiş!"));
    EXPECT_EQ(IscilikEkle(db, ctx, b = DispozYukle(db, wo), frt("M100", "VS1")), -1);
}

TEST_F(DispozSaveTest, CloseAndReopenRules)
{
    EXPECT_TRUE(IsEmriKapat(db, ctx, wo, EvetHayir()));
    EXPECT_EQ(messages.lastText(), QStringLiteral("İş Emrini Kapatmak İstedeğinizden Emin misiniz?"));
    const QVariantMap n{{QStringLiteral("N"), wo}};
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toString(), QStringLiteral("E"));
    // The estimated date is stored at midnight. The time field is stored on the 1899-12-30 base
    // date with no milliseconds.
    const QDateTime ttt = Query::toDateTime(scalar(QStringLiteral("SELECT TAHMINI_TES_TRH FROM ISEMRI"), {}));
    const QDateTime tts = Query::toDateTime(scalar(QStringLiteral("SELECT TAH_TES_SAAT FROM ISEMRI"), {}));
    EXPECT_EQ(ttt.time(), QTime(0, 0));
    EXPECT_EQ(tts.date(), QDate(1899, 12, 30));
    EXPECT_EQ(tts.time().msec(), 0);

    // With the working year set to 2026, the work order counts as an earlier year's and cannot be
    // reopened. 2025 is restored after the check.
    ctx.CalismaYiliNo = 2026;
    EXPECT_FALSE(Guard([&] { IsEmriTekrarAc(db, ctx, wo, EvetHayir()); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Geçmiş Yılın İş Emrini Açamazsınız!"));
    ctx.CalismaYiliNo = 2025;

    // an invoice row of the work order refuses the reopen (the invoice table
    // belongs to the invoicing; a stand-in when it is not linked here)
    if (!db.dialect().tableExists(db, QStringLiteral("SERFAT"))) {
        db.exec(QStringLiteral("CREATE TABLE SERFAT (IS_EMRI_NO VARCHAR(7))"));
        db.exec(QStringLiteral("INSERT INTO SERFAT (IS_EMRI_NO) VALUES (:N)"), n);
        EXPECT_FALSE(Guard([&] { IsEmriTekrarAc(db, ctx, wo, EvetHayir()); }));
        EXPECT_EQ(messages.lastText(),
                  QStringLiteral("Bu İşemrine Fatura Kesilmiş.Lütfen Fatura Değerlerini Değiştirmeden Düzeltme Yapınız. !"));
        db.exec(QStringLiteral("DROP TABLE SERFAT"));
    }

    // The first reopen is answered No and returns false. The second goes through and sets KAPANDI
    // to H.
    messages.answer(MsgNo);
    EXPECT_FALSE(IsEmriTekrarAc(db, ctx, wo, EvetHayir()));
    EXPECT_TRUE(IsEmriTekrarAc(db, ctx, wo, EvetHayir()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT KAPANDI FROM ISEMRI"), {}).toString(), QStringLiteral("H"));
    // reopening keeps the closing moment of this work order, writes none of another's
    EXPECT_EQ(Query::toDateTime(scalar(QStringLiteral("SELECT TAHMINI_TES_TRH FROM ISEMRI"), {})), ttt);

    // Without the ie_ackapat right, closing is refused with NoRightText().
    ctx.AktifKullanici.ie_ackapat = QStringLiteral("H");
    EXPECT_FALSE(Guard([&] { IsEmriKapat(db, ctx, wo, EvetHayir()); }));
    EXPECT_EQ(messages.lastText(), NoRightText());
}

// F6 and Ctrl+F6: the labour tied to a part code (TARIZPAR) becomes a labour
// line and the parts lines are tied to it; each refusal says why.
TEST_F(DispozSaveTest, PartsPickTheirLabourThroughTheTableOfPartsPerLabour)
{
    // Each tie row links a labour code and vehicle model to a part code in TARIZPAR.
    const auto tie = [this](const char* kod, const char* model, const char* parca) {
        insert(QStringLiteral("TARIZPAR"), {{QStringLiteral("IZP_KODU"), QString::fromLatin1(kod)},
                                            {QStringLiteral("IZP_ARAC_TIPI"), QString::fromLatin1(model)},
                                            {QStringLiteral("IZP_MALZEME"), QString::fromLatin1(parca)}});
    };
    tie("M100", "VS1", "P-1");
    tie("M100", "ZZ", "P-2");
    tie("Z200", "ZZ", "P-2"); // P-2 has two labour codes: the picker decides
    tie("K900", "ZZ", "A-3"); // no labour card for K900
    // Builds a parts row with a part code and, optionally, the labour code it is already tied to.
    const auto part = [](const char* kod, const char* iscilik = "") {
        return QVariantMap{{QStringLiteral("STOK_KOD_NO"), QString::fromLatin1(kod)},
                           {QStringLiteral("ARIZA_KODU"), QString::fromLatin1(iscilik)}};
    };
    struct Case {
        const char* ad;
        QVariantMap parca;
        QString secim; // the picker's answer for a part with several codes
        QString mesaj; // empty: a line is added
        QString kod;   // the labour code the part is tied to
        int secimSayisi;
    } const cases[] = {
        {"one code", part("P-1"), {}, {}, QStringLiteral("M100"), 0},
        {"several codes, picked", part("P-2"), QStringLiteral("Z200"), {}, QStringLiteral("Z200"), 1},
        {"several codes, cancelled", part("P-2"), {}, {}, {}, 1},
        {"no labour for the part", part("X-9"), {}, QStringLiteral("Parçanın işçilik tanımı mevcut değil"), {}, 0},
        {"already tied", part("P-1", "Z200"), {}, QStringLiteral("İşçilik seçilmiş!"), QStringLiteral("Z200"), 0},
        {"no card for the code", part("A-3"), {}, QStringLiteral("Parçaya tanımlı işçilik kodu bulunamadı!"), {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        // Every case starts from a freshly loaded document with the tested part first and an
        // unselected P-1 second. Only index 0 is passed as selected.
        DispozBelgesi b = DispozYukle(db, wo);
        b.parcalar = {c.parca, part("P-1")};
        messages.clear();
        int secildi = 0;
        int i = -1;
        const bool reddedilmedi = Guard([&] {
            // The picker is called only for a part with several codes. It counts its calls, checks
            // it gets the part's code, and returns the case's answer; an empty answer means
            // cancelled.
            i = ParcayaIscilikSec(db, ctx, b, 0, {0}, [&](const QString& p) {
                ++secildi;
                EXPECT_EQ(p, c.parca.value(QStringLiteral("STOK_KOD_NO")).toString());
                return c.secim;
            });
        });
        EXPECT_EQ(secildi, c.secimSayisi);
        EXPECT_EQ(reddedilmedi, c.mesaj.isEmpty());
        EXPECT_EQ(messages.lastText(), c.mesaj);
        // A line is added only when nothing was refused and a code was chosen. In the cancelled
        // and already-tied cases no line is added, and the part keeps its earlier code.
        const bool eklendi = c.mesaj.isEmpty() && !c.kod.isEmpty();
        EXPECT_EQ(i >= 0, eklendi);
        EXPECT_EQ(b.iscilikler.size(), eklendi ? 1 : 0);
        EXPECT_EQ(b.parcalar[0].value(QStringLiteral("ARIZA_KODU")).toString(), c.kod);
        EXPECT_EQ(b.parcalar[1].value(QStringLiteral("ARIZA_KODU")).toString(), QString()); // not selected
        if (eklendi) {
            EXPECT_EQ(b.iscilikler[0].value(QStringLiteral("ARIZA_KODU")).toString(), c.kod);
            // The tied part's ISC_SIRANO equals the new line's SIRANO.
            EXPECT_EQ(b.parcalar[0].value(QStringLiteral("ISC_SIRANO")), b.iscilikler[0].value(QStringLiteral("SIRANO")));
        }
    }

    // Ctrl+F6 ties every part to a line of its own; a part without labour is
    // told and the next part follows; a second press adds nothing.
    DispozBelgesi b = DispozYukle(db, wo);
    b.parcalar = {part("P-1"), part("X-9"), part("P-2")};
    const auto z200 = [](const QString&) { return QStringLiteral("Z200"); };
    messages.clear();
    // Two lines are added: M100 for P-1 and Z200 for P-2 through the picker. X-9 brings the one
    // message and is skipped.
    EXPECT_EQ(ParcalaraIscilikSec(db, ctx, b, z200, MesajKutusu()), 2);
    EXPECT_EQ(messages.texts(), QStringList{QStringLiteral("Parçanın işçilik tanımı mevcut değil")});
    EXPECT_EQ(b.iscilikler.size(), 2);
    EXPECT_EQ(b.parcalar[0].value(QStringLiteral("ARIZA_KODU")).toString(), QStringLiteral("M100"));
    EXPECT_EQ(b.parcalar[1].value(QStringLiteral("ARIZA_KODU")).toString(), QString());
    EXPECT_EQ(b.parcalar[2].value(QStringLiteral("ARIZA_KODU")).toString(), QStringLiteral("Z200"));
    // P-2 points at the second line, SIRANO 2.
    EXPECT_EQ(b.parcalar[2].value(QStringLiteral("ISC_SIRANO")).toInt(), 2);
    // A second run adds nothing: the tied parts are skipped and X-9 still has no labour.
    EXPECT_EQ(ParcalaraIscilikSec(db, ctx, b, z200, MesajKutusu()), 0);
    EXPECT_EQ(b.iscilikler.size(), 2);
}


// The questions the window hands in decide: a code already there as the
// expert's line gets a second line only on "Evet" (and never without anyone
// to ask), and the currencies are dropped only on "Evet".
TEST_F(DispozSaveTest, TheWindowsAnswerDecidesASecondExpertLineAndTheLiraPrices)
{
    DispozBelgesi b = DispozYukle(db, wo);
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), 0);
    b.iscilikler[0][QStringLiteral("EXP")] = QStringLiteral("E");
    const QStringList soru{QStringLiteral("Bu İşçilik Kaydı var!, Yeni Kayıt Açmak İstermisiniz?")};
    messages.clear();
    // With no question function, the repeat of the expert's code is refused without any message.
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), -1);
    EXPECT_TRUE(messages.texts().isEmpty());
    messages.answer(MsgNo);
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1"), false, EvetHayir()), -1);
    EXPECT_EQ(messages.texts(), soru);
    EXPECT_EQ(b.iscilikler.size(), 1);
    messages.clear();
    messages.answer(MsgYes);
    // With Yes, the second line is added at index 1, after the same single question.
    EXPECT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1"), false, EvetHayir()), 1);
    EXPECT_EQ(messages.texts(), soru);
    EXPECT_EQ(b.iscilikler.size(), 2);

    // A parts line priced in USD, with a rate of 40 and a price of 2.5.
    b.parcalar = {{{QStringLiteral("STOK_KOD_NO"), QStringLiteral("P-1")}, {QStringLiteral("DOVIZ_KODU"), QStringLiteral("USD")},
                   {QStringLiteral("TL_KURDEGER"), 40.0}, {QStringLiteral("FYT_DOVIZ"), 2.5}}};
    messages.clear();
    // Both No and Cancel leave the currency fields in place. Only Yes clears all three, so three
    // questions are asked in all.
    for (const MsgButton cevap : {MsgNo, MsgCancel}) {
        messages.answer(cevap);
        EXPECT_FALSE(FiyatlariTLyeSabitle(b, EvetHayirIptal()));
        EXPECT_EQ(b.parcalar[0].value(QStringLiteral("DOVIZ_KODU")).toString(), QStringLiteral("USD"));
    }
    messages.answer(MsgYes);
    EXPECT_TRUE(FiyatlariTLyeSabitle(b, EvetHayirIptal()));
    EXPECT_EQ(messages.texts(), QStringList(3, QStringLiteral("Fiyatları TL ye dönüştürmek istiyor musunuz?")));
    for (const char* c : {"DOVIZ_KODU", "TL_KURDEGER", "FYT_DOVIZ"})
        EXPECT_TRUE(b.parcalar[0].value(QString::fromLatin1(c)).isNull()) << c;
}

// A total typed on a labour line buys time only on "B" operations that are
// not the expert's, to one decimal with halves to the even neighbour.
TEST(DispozLabourTotal, TypedTotalBuysTimeOnlyOnBOperations)
{
    struct Case {
        const char* name;
        const char* kod;
        const char* exp;
        double fiyat, toplam, sure;
    } const cases[] = {
        {"B code: 5 at 4 is 1.25, half to even", "B500", "", 4, 5, 1.2},
        {"B code: 7 at 4 is 1.75, half to even", "B500", "", 4, 7, 1.8},
        {"B code: 10 at 4 is 2.5", "B500", "", 4, 10, 2.5},
        {"another code keeps its time", "M100", "", 4, 7, 3},
        {"the expert's line keeps its time", "B500", "E", 4, 7, 3},
        {"no price keeps the time", "B500", "", 0, 7, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap s{{QStringLiteral("ARIZA_KODU"), QString::fromLatin1(c.kod)},
                      {QStringLiteral("EXP"), QString::fromLatin1(c.exp)},
                      {QStringLiteral("ISCILIK_B_FIYATI"), c.fiyat},
                      {QStringLiteral("SURE"), 3.0}};
        // The time becomes total ÷ price, rounded to one decimal with halves going to the even
        // neighbour: 5/4 = 1.25 → 1.2, 7/4 = 1.75 → 1.8, and 10/4 = 2.5 stays. Other codes, the
        // expert's line and a zero price keep the time of 3.
        IscilikToplamdanSure(s, c.toplam);
        EXPECT_DOUBLE_EQ(s.value(QStringLiteral("SURE")).toDouble(), c.sure);
    }
}

// The save of lines still waiting for parts tells so first and counts what
// was issued; a deleted labour line takes its parts' ties and its chosen
// readings with it, and taking the mechanic off lets his readings go.
TEST_F(DispozSaveTest, PendingPartsAreToldAndDeletedLabourLetsItsTiesGo)
{
    IsDetayBelgesi p = IsDetayYukle(db, ctx, wo);
    ASSERT_GE(AlisEkle(db, ctx, p, 1), 0);
    // Three ordered and two delivered leaves one pending, which the save reports first.
    p.parcalar[0][QStringLiteral("STOK_MIKTAR")] = 3.0;
    p.parcalar[0][QStringLiteral("TESLIM_MIKTAR")] = 2.0;
    ASSERT_TRUE(IsDetayKaydet(db, ctx, p).kaydedildi);
    insert(QStringLiteral("PEROKUM"), {{QStringLiteral("IENO"), wo}, {QStringLiteral("PER_KOD"), QStringLiteral("U1")},
                                       {QStringLiteral("TIPKOD"), QStringLiteral("I")}, {QStringLiteral("FIILISURE"), 30.0}});

    DispozBelgesi b = DispozYukle(db, wo);
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("M100", "VS1")), 0);
    ASSERT_EQ(IscilikEkle(db, ctx, b, frt("Z200", "ZZ")), 1);
    ParcayaIscilikAta(b, {0}, 0);
    IscilikUstaAta(b, 0, QStringLiteral("U1"), QStringLiteral("M"));
    CihazdanGelenSec(db, b, 0, QStringLiteral("U1"), {});
    ASSERT_EQ(b.pdks.size(), 1);
    // Taking the mechanic off empties b.pdks, nulls the line's person fields and sets S to H.
    IscilikUstaSil(b, 0);
    EXPECT_TRUE(b.pdks.isEmpty());
    for (const char* c : {"ONARAN_KISI", "FIILISURE", "BOLUM_KODU", "YARD_PER"})
        EXPECT_TRUE(b.iscilikler[0].value(QString::fromLatin1(c)).isNull()) << c;
    EXPECT_EQ(b.iscilikler[0].value(QStringLiteral("S")).toString(), QStringLiteral("H"));

    IscilikUstaAta(b, 0, QStringLiteral("U1"), QStringLiteral("M"));
    CihazdanGelenSec(db, b, 0, QStringLiteral("U1"), {});
    b.iscilikler[0][QStringLiteral("CLAIMNO")] = 5.0;
    // A line with a CLAIMNO cannot be deleted and is refused with a message.
    EXPECT_FALSE(Guard([&] { IscilikSil(b, 0); }));
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu kalemin Garanti Talebi var!"));
    b.iscilikler[0][QStringLiteral("CLAIMNO")] = QVariant();
    // The confirm callback decides: false keeps the line, and true deletes it together with its
    // reading and the parts' tie.
    EXPECT_FALSE(IscilikSil(b, 0, [] { return false; }));
    ASSERT_TRUE(IscilikSil(b, 0, [] { return true; }));
    EXPECT_TRUE(b.pdks.isEmpty());
    EXPECT_TRUE(b.parcalar[0].value(QStringLiteral("ARIZA_KODU")).isNull());
    EXPECT_TRUE(b.parcalar[0].value(QStringLiteral("ISC_SIRANO")).isNull());

    messages.clear();
    ASSERT_TRUE(DispozKaydet(db, ctx, b, {MesajKutusu(), UyariEvetHayir()}));
    ASSERT_FALSE(messages.entries().isEmpty());
    EXPECT_EQ(messages.entries().first().text, QStringLiteral("Bu İşemrine ait Bekleyen Parçalar var."));
    // The pending-parts notice comes first and offers only OK.
    EXPECT_EQ(messages.entries().first().buttons, MsgButtons(MsgOk));
    const QVariantMap n{{QStringLiteral("N"), wo}};
    EXPECT_NEAR(scalar(QStringLiteral("SELECT PAR_TOP_TUTAR FROM ISEMRI WHERE IS_EMRI_NO = :N"), n).toDouble(), 200, 1e-9);
    // Only the Z200 line is left in ISCILIK, and the reading no longer names a labour code.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ARIZA_KODU FROM ISCILIK")).toString(), QStringLiteral("Z200"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ARIZA_KODU FROM PEROKUM")).isNull());
}

} // namespace
