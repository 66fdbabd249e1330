#include "stock/StockSchema.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StokFisi.h"
#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the stock slip's save, given the copy
// its window holds, leaves every column it does not show and every column
// other operations write as stored, and refuses a copy older than the stored
// one.

using namespace tornaly;
using namespace tornaly::stock;

namespace {

using tornaly::text::S;

// Two parts and a second warehouse, as the slips' other tests have them.
class FisKayitKorumaTest : public test::DbTest {
public:
    using test::DbTest::ctx;
    using test::DbTest::db;
    using test::DbTest::messages;

protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        for (int i = 1; i <= 2; ++i)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, PAY, KDV, FYT_KUR, ALIS_FYT_TL, SAT_FYT_TL) "
                      "VALUES (:N, :K, 'Parça', 'P', 20, 'TL', 10, 200)"),
                    {{S("N"), i}, {S("K"), S("P-%1").arg(i)}});
        db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
        ctx.CalismaYiliNo = 2026;
        ctx.AktifKullanici.per_kod = S("P01");
        ctx.AktifKullanici.diger06 = S("Y");
    }
};

using Yer = test::KorunanYer<FisKayitKorumaTest>;
const QDate kGun(2026, 3, 14);

QVariant fisKur(FisKayitKorumaTest& t)
{
    StokFisi f = YeniStokFisi(t.ctx, t.db, QLatin1Char('L'));
    f.TARIH = kGun.startOfDay();
    f.ACIKLAMA1 = S("Deneme");
    f.GIRDEPO = S("3");
    for (const double stok : {1.0, 2.0}) {
        const int i = StokFisineEkle(t.ctx, f, *StokKartiOzeti(t.db, stok), {2, std::nullopt, true});
        f.satirlar[i].FIYAT = 5;
    }
    StokFisiKaydet(t.ctx, t.db, f);
    return f.HRKNO;
}

// The slip opened in its window and saved with its "Sakla"; the changed
// field is its second note, typed.
std::function<void(bool)> fisAc(FisKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormStkFis>(t.ctx, no.toDouble(), QLatin1Char('L'));
    f->setAttribute(Qt::WA_DeleteOnClose, false);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EditAciklama2->setFocus();
            f->EditAciklama2->selectAll();
            QTest::keyClicks(f->EditAciklama2, S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Stok fişi",
         {{"FISTK", "HRKNO=:K", "HRKNO"}, {"FISTKAYR", "HRKNO=:K", "SIRANO"}},
         // the dollar figures follow the day's rate
         {S("BRUT_USD"), S("KDV_USD"), S("NET_USD"), S("GER_TUT_USD")},
         fisKur,
         fisAc,
         {},
         {S("ACIKLAMA2")},
         // a currency code names a stored rate; a posted slip is no longer
         // changed
         {S("DOVIZ_KODU"), S("FYT_DOVIZ"), S("FIS_NO")},
         {S("ONAY")}},
    };
    return l;
}

TEST_F(FisKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
