#include "InvoiceFixture.h"
#include "invoicing/workorder/forms/IEFatura.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the work-order invoice's save, given
// the copy its window holds, leaves every column it does not show and every
// column other operations write as stored, and refuses a copy older than the
// stored one.

using namespace tornaly;
using namespace tornaly::invoicing;

namespace {

using tornaly::text::S;

class IEFatKayitKorumaTest : public test::InvoiceTest {
public:
    using test::InvoiceTest::ctx;
    using test::InvoiceTest::db;
    using test::InvoiceTest::messages;

    IEFatura kes(const QString& ie) { return build(ie); }
};

using Yer = test::KorunanYer<IEFatKayitKorumaTest>;

QVariant ieFatKur(IEFatKayitKorumaTest& t)
{
    IEFatura f = t.kes(S("W000001"));
    EXPECT_TRUE(IEFaturaKaydet(t.ctx, t.db, f)) << t.messages.texts().join(S(" | ")).toStdString();
    // the e-invoice exchange marks it an e-invoice
    t.db.exec(S("UPDATE SERFAT SET EF_STATU = 1 WHERE SATIS_NO = :K"), {{S("K"), f.satisNo()}});
    return f.satisNo();
}

// Meanwhile the exchange, outside the program, writes its answer "Red"
// without touching the record version.
void ieFatDegisimi(IEFatKayitKorumaTest& t, const QVariant& no)
{
    t.db.exec(S("UPDATE SERFAT SET EF_STATU = 5 WHERE SATIS_NO = :K"), {{S("K"), no}});
}

// The invoice opened in its window, "&Düzelt" pressed and saved with its
// "&Sakla"; the changed field is its warranty paper number, typed.
std::function<void(bool)> ieFatAc(IEFatKayitKorumaTest& t, const QVariant& no)
{
    t.ctx.Database1 = t.db;
    auto f = std::make_shared<TFormIEFatura>(t.ctx);
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->faturaAc(no.toDouble());
    f->show();
    const qsizetype acilis = t.messages.texts().size();
    f->findChild<QPushButton*>(S("BtnEdit"))->click();
    test::PencereReddiniAt(t.messages, acilis);
    return [&t, f](bool degistir) {
        if (degistir) {
            auto* e = f->findChild<QLineEdit*>(S("DBEditGARANTI_BELGENO"));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->text() == QLatin1String("GB1") ? S("GB2") : S("GB1"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->findChild<QPushButton*>(S("BtnSAKLA"))->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"İş emri faturası",
         {{"SERFAT", "SATIS_NO=:K", "SATIS_NO"}, {"SERFATDT", "SATIS_NO=:K", "SIRA"}},
         // the save works out the discounts, withheld tax, warranty share and
         // totals from the lines and the customer's labour discount, and
         // clears the transfer mark so the outside transfer takes it again
         {S("AKTARILDI"), S("BRUT_TUTAR"), S("INDIRIM"), S("TOPLAM_TUTAR"), S("KDV_TUTARI"), S("KDVTEV_TUT"), S("NET_TUTAR"),
          S("GARANTI_TUTAR"), S("IND_YUZ_ISCI"), S("BRUT_TUTAR_DVZ"), S("INDIRIM_DVZ"), S("TOPLAM_TUTAR_DVZ"),
          S("KDV_TUTARI_DVZ"), S("KDVTEV_TUT_DVZ"), S("IND_YUZ_ISCI_DVZ"), S("NETTUT_DVZ")},
         ieFatKur,
         ieFatAc,
         ieFatDegisimi,
         {S("GARANTI_BELGENO")},
         // a currency code names a stored rate; a local-money line has no
         // foreign price or rate; a posted or sent invoice is no longer changed
         {S("DOVIZ_KODU"), S("FYT_DOVIZ"), S("TL_KURDEGER"), S("FIS_NO"), S("EF_GUID")},
         // the transfer mark the outside transfer sets; the window's entry and
         // status boxes
         {S("AKTARILDI"), S("ENT_KOD"), S("STATU")}},
    };
    return l;
}

TEST_F(IEFatKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), invoiceDay);
}

// The outside transfer marked the invoice taken; every save, untouched or
// changed, clears the mark so the transfer takes the invoice again.
TEST_F(IEFatKayitKorumaTest, EverySaveClearsTheTransferMark)
{
    IEFatura f = kes(S("W000001"));
    ASSERT_TRUE(IEFaturaKaydet(ctx, db, f)) << messages.texts().join(S(" | ")).toStdString();
    const QVariant no = f.satisNo();
    for (const bool degistir : {false, true}) {
        SCOPED_TRACE(degistir ? "one field changed" : "untouched");
        db.exec(S("UPDATE SERFAT SET AKTARILDI = :A WHERE SATIS_NO = :K"), {{S("A"), true}, {S("K"), no}});
        ieFatAc(*this, no)(degistir);
        EXPECT_FALSE(IEFaturaOku(db, no.toDouble()).deger(S("AKTARILDI")).toBool());
    }
}

} // namespace
