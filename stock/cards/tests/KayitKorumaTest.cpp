#include "stock/cards/StokKart.h"
#include "stock/cards/StokSakla.h"
#include "stock/cards/tests/StokDemoFixture.h"
#include "testsupport/KayitKorumaSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the stock card's save, as its window
// makes it, leaves every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::stock;

namespace {

class StokKayitKorumaTest : public test::StokDemoTest {
public:
    using test::StokDemoTest::ctx;
    using test::StokDemoTest::db;
    using test::StokDemoTest::messages;
};

using Yer = test::KorunanYer<StokKayitKorumaTest>;
const QDate kGun(2026, 12, 11);

QVariant stokKur(StokKayitKorumaTest& t)
{
    StokKarti k = YeniStokKarti(t.db, t.ctx, kGun);
    k.alan.insert(QStringLiteral("STOK_KOD_NO"), QStringLiteral("KORU-001"));
    k.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Yağ Filtresi"));
    EXPECT_EQ(StokKartiKaydet(t.db, k), QString());
    return k.stokNo();
}

std::function<void(bool)> stokAc(StokKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormStokSakla>(t.ctx, StokKartiOku(t.db, no.toDouble()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->EditStokAdiIng->setFocus();
            QTest::keyClicks(f->EditStokAdiIng, QStringLiteral(" X"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Stok kartı", {{"STOK", "STOK_NO=:K", "STOK_NO"}}, {}, stokKur, stokAc, {}, {QStringLiteral("STOK_ADI_ING")}, {}},
    };
    return l;
}

TEST_F(StokKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    ctx.AktifKullanici.arac_al = QStringLiteral("Y");
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
