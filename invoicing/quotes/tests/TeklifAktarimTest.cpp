#include "../../workorder/tests/InvoiceFixture.h"
#include "connection/DialogRunner.h"
#include "aftersales/AftersalesEntry.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/sales/Satis.h"
#include "invoicing/quotes/forms/BakTeklif.h"
#include "mainwindow/Targets.h"
#include "services/TeklifSecici.h"
#include "workshop/dispositions/forms/dispoz.h"
#include "workshop/partsissue/forms/IsDetayForm.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace tornaly::invoicing;

namespace tornaly::test {

namespace {
using tornaly::text::S;

// With TORNALY_LOOK_DIR set the window is kept there as a picture.
void resim(QWidget& w, const char* ad)
{
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    w.resize(w.sizeHint().expandedTo(QSize(1300, 800)));
    w.show();
    QApplication::processEvents();
    w.grab().save(QDir(dir).filePath(QString::fromLatin1(ad)));
    w.hide();
}

QVariantMap satir(const QList<QVariantMap>& satirlar, const char* kolon, const QString& kod)
{
    for (const QVariantMap& r : satirlar)
        if (r.value(QString::fromLatin1(kolon)).toString() == kod)
            return r;
    return {};
}
} // namespace

// A quote agreed with the customer reaches the work order at the workshop
// (its labour, on the dispositions) and at the parts counter (its parts).
class QuoteImportTest : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.stok = S("Y");
        ctx.AktifKullanici.diger20 = S("E");
        ctx.AktifKullanici.ie_ackapat = S("E");
        addStockCard(S("HAVAFILT"), 30);
        // The counter knows a line's part by its stock number.
        db.exec(S("UPDATE ISEAYRIN SET STOK_NO = (SELECT S.STOK_NO FROM STOK S WHERE S.STOK_KOD_NO = ISEAYRIN.STOK_KOD_NO)"));
        Teklif t = YeniTeklif(ctx, db);
        t.TEKLIFTRH = invoiceDay;
        t.CARI_KODU = S("M001");
        t.PLAKA_NO = S("34AB12");
        t.STATU = 1;
        t.parcalar = {TeklifParca{S("YAGFILTRE"), S("YAĞ FİLTRESİ"), 4, 90, 20, 0, 0, {}, 0, {}},
                      TeklifParca{S("HAVAFILT"), S("HAVA FİLTRESİ"), 2, 75, 20, 5, 0, {}, 0, {}},
                      TeklifParca{S("KARTSIZ"), S("KARTI OLMAYAN"), 1, 10, 20, 0, 0, {}, 0, {}}};
        t.iscilikler = {TeklifIscilik{S("BAKIM"), S("PERİYODİK BAKIM"), 2, 250, 20, 10},
                        TeklifIscilik{S("YIKAMA"), S("YIKAMA"), 0.5, 100, 20, 0}};
        TeklifKaydet(ctx, db, t);
        tekNo = t.TEKNO;
        RegisterEntryPoints();
        // The quote list answers with its first quote, as the clerk's double click would.
        SetModalRunner([](QDialog& d) {
            if (auto* l = qobject_cast<TFormBakTeklif*>(&d)) {
                l->BtnSecClick();
                return d.result();
            }
            return int(QDialog::Rejected);
        });
    }
    void TearDown() override
    {
        SetModalRunner({});
        SetTeklifSecici({});
        Targets().clear();
        InvoiceTest::TearDown();
    }
    double tekNo = 0;
};

// "Teklif Aktar": the quote's labour updates the line of the same operation
// and appends the others, at the quote's price; the save keeps them with the
// quote's number on the work order.
TEST_F(QuoteImportTest, DispositionsTakeTheQuotesLabour)
{
    workshop::TFormDispoz f(ctx);
    f.isemriniac(S("W000001"));
    ASSERT_TRUE(f.BtnTeklifAktar->isEnabled());
    messages.answer(MsgYes);
    f.BtnTeklifAktar->click();
    EXPECT_TRUE(messages.contains(S("Seçtiğiniz Teklifteki İşçilikler Aktarılsın mı?")));
    EXPECT_TRUE(f.edit_mod);
    EXPECT_EQ(f.EdTeklifNo->text(), QString::number(tekNo, 'f', 0));
    ASSERT_EQ(f.Belge.iscilikler.size(), 3);
    const QVariantMap bakim = satir(f.Belge.iscilikler, "ARIZA_KODU", S("BAKIM"));
    EXPECT_EQ(bakim.value(S("SIRANO")).toInt(), 1);
    EXPECT_DOUBLE_EQ(bakim.value(S("SURE")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(bakim.value(S("ISCILIK_B_FIYATI")).toDouble(), 250);
    EXPECT_DOUBLE_EQ(bakim.value(S("ISK_ORAN")).toDouble(), 10);
    const QVariantMap yikama = satir(f.Belge.iscilikler, "ARIZA_KODU", S("YIKAMA"));
    EXPECT_EQ(yikama.value(S("SIRANO")).toInt(), 3);
    EXPECT_EQ(yikama.value(S("GARANTI_TIPI")).toString(), S("M"));
    EXPECT_DOUBLE_EQ(yikama.value(S("TOPLAM")).toDouble(), 50);

    f.BtnSakla->click();
    EXPECT_FALSE(f.edit_mod);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISCILIK WHERE ISEMRI_NO = 'W000001'")), 3);
    Query q(db, S("SELECT TEKLIF_NO FROM ISEMRI WHERE IS_EMRI_NO = 'W000001'"));
    ASSERT_TRUE(q.exec().next());
    EXPECT_DOUBLE_EQ(q.num(S("TEKLIF_NO")), tekNo);
    EXPECT_EQ(f.EdTeklifNo->text(), QString::number(tekNo, 'f', 0));
    resim(f, "dispositions-quote-taken.png");

    // Answering No takes nothing.
    messages.answer(MsgNo);
    f.BtnTeklifAktar->click();
    EXPECT_FALSE(f.edit_mod);
}

// "Tekliften Aktar": the quote's parts that have a stock card and are not on
// the work order yet become lines with the quote's quantity, price and discount.
TEST_F(QuoteImportTest, PartsCounterTakesTheQuotesParts)
{
    workshop::TFormIsDetay f(ctx);
    f.isemriypac(S("W000001"));
    EXPECT_FALSE(f.BtnTekliftenAktar->isEnabled());
    f.BtnDuzenle->click();
    ASSERT_TRUE(f.Belge.duzenleme);
    ASSERT_TRUE(f.BtnTekliftenAktar->isEnabled());
    messages.answer(MsgYes);
    f.BtnTekliftenAktar->click();
    EXPECT_TRUE(messages.contains(S("Seçtiğiniz Teklifteki Yedek Parçalar Aktarılsın mı?")));
    ASSERT_EQ(f.Belge.parcalar.size(), 3);
    const QVariantMap yeni = satir(f.Belge.parcalar, "STOK_KOD_NO", S("HAVAFILT"));
    EXPECT_DOUBLE_EQ(yeni.value(S("STOK_MIKTAR")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(yeni.value(S("STOK_FIYATI")).toDouble(), 75);
    EXPECT_DOUBLE_EQ(yeni.value(S("ISK_ORAN")).toDouble(), 5);
    // The part already on the work order keeps its own line.
    EXPECT_DOUBLE_EQ(satir(f.Belge.parcalar, "STOK_KOD_NO", S("YAGFILTRE")).value(S("STOK_MIKTAR")).toDouble(), 2);
    resim(f, "parts-issue-quote-taken.png");
}

// "Teklif Aktar" of a sale: the quote's customer with his payment days and
// the quote's general discount (not the card's parts discount: the customer
// was quoted that price), its carded parts (a part already sold gets one
// more) and its labour known to the labour list, at the quote's prices.
TEST_F(QuoteImportTest, ASaleTakesTheQuotesCustomerPartsAndLabour)
{
    insert(S("FRT"), {{S("MODEL_KODU"), S("ZZ")}, {S("FRT_KODU"), S("BAKIM")}, {S("FRT_ADI"), S("BAKIM")}});
    db.exec(S("UPDATE CARI SET IND_YUZ_PAR = 7, VADEGUN = 30 WHERE CARI_KOD = 'M001'"));
    Teklif teklif = *TeklifOku(db, tekNo);
    teklif.YUZDE = 5;
    TeklifKaydet(ctx, db, teklif);
    Satis s = YeniSatis(ctx, db);
    SatisTipSec(ctx, db, s, S("F"));
    s.set(S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    SatisSatir sold;
    sold.SIRANO = SatisYeniSira(s);
    sold.SAT_TIP = S("P");
    sold.STOK_KODU = S("YAGFILTRE");
    sold.MIKTAR = 3;
    s.satirlar << sold;
    const double once = 3;
    SatisTeklifAktar(ctx, db, s, tekNo);
    EXPECT_DOUBLE_EQ(s.deger(S("TEKLIF_NO")).toDouble(), tekNo);
    EXPECT_EQ(s.cariKod(), S("M001"));
    EXPECT_DOUBLE_EQ(s.deger(S("YUZDE")).toDouble(), 5);
    EXPECT_EQ(Query::toDate(s.deger(S("VADETRH"))), invoiceDay.addDays(30));
    QStringList kodlar;
    for (const SatisSatir& l : s.satirlar)
        kodlar << l.SAT_TIP + S(":") + l.STOK_KODU;
    EXPECT_EQ(kodlar, (QStringList{S("P:YAGFILTRE"), S("P:HAVAFILT"), S("I:BAKIM")}));
    ASSERT_EQ(s.satirlar.size(), 3);
    EXPECT_DOUBLE_EQ(s.satirlar[0].MIKTAR, once + 1);
    const SatisSatir& p = s.satirlar[1];
    EXPECT_DOUBLE_EQ(p.MIKTAR, 2);
    EXPECT_DOUBLE_EQ(p.FIYAT, 75);
    EXPECT_DOUBLE_EQ(p.ISK_ORAN, 5);
    EXPECT_EQ(p.DEPO_KODU, S("1"));
    const SatisSatir& i = s.satirlar[2];
    EXPECT_DOUBLE_EQ(i.MIKTAR, 2);
    EXPECT_DOUBLE_EQ(i.FIYAT, 250);
    EXPECT_DOUBLE_EQ(i.ISK_ORAN, 10);
}

// A sale made from a quote alone totals as the quote did: the customer pays
// the price quoted, general discount included.
TEST_F(QuoteImportTest, ASaleFromAQuoteTotalsAsTheQuote)
{
    insert(S("FRT"), {{S("MODEL_KODU"), S("ZZ")}, {S("FRT_KODU"), S("BAKIM")}, {S("FRT_ADI"), S("BAKIM")}});
    db.exec(S("UPDATE CARI SET IND_YUZ_PAR = 0 WHERE CARI_KOD = 'M001'"));
    Teklif teklif = *TeklifOku(db, tekNo);
    teklif.YUZDE = 5;
    // Only lines the sale takes over: carded parts and known labour.
    teklif.parcalar.removeIf([](const TeklifParca& p) { return p.STOK_KOD_NO == QLatin1String("KARTSIZ"); });
    teklif.iscilikler.removeIf([](const TeklifIscilik& i) { return i.FRT_KODU != QLatin1String("BAKIM"); });
    TeklifKaydet(ctx, db, teklif);
    const Teklif kayitli = *TeklifOku(db, tekNo);
    Satis s = YeniSatis(ctx, db);
    SatisTipSec(ctx, db, s, S("F"));
    s.set(S("FATARIH"), QDateTime(invoiceDay, QTime(0, 0)));
    SatisTeklifAktar(ctx, db, s, tekNo);
    EXPECT_DOUBLE_EQ(s.deger(S("YUZDE")).toDouble(), 5);
    EXPECT_NEAR(s.toplamlar.NETTUT, kayitli.toplam().NETTUT, 0.005);
}

// The dispositions show the work order's warranty claims beside their button.
TEST_F(QuoteImportTest, DispositionsShowTheWorkOrdersClaims)
{
    db.exec(S("INSERT INTO CLAIMM (CL_CLAIMNO, CL_ISEMRI, CL_TAMIRTRH, CL_TESLIMTRH, CL_SASE, CL_KM, CL_ARACTIP) "
              "VALUES (2500010001, 'W000001', :D, :D, 'VF1AAA11111111111', 15000, 'M')"),
            {{S("D"), QDateTime(QDate(2025, 1, 10), QTime())}});
    aftersales::RegisterEntryPoints();
    workshop::TFormDispoz f(ctx);
    f.isemriniac(S("W000001"));
    EXPECT_EQ(f.LblGrnTalep->text(), S("Grn.Talep: 2500010001"));
    EXPECT_TRUE(f.BtnGrnTalep->isEnabled());
    resim(f, "dispositions-claim.png");
}

} // namespace tornaly::test
