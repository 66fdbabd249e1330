#include "testsupport/HucreTiklama.h"
#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "workshop/WorkshopSchema.h"
#include "workshop/labour/Tarizpar.h"
#include "workshop/labour/forms/SecFrt.h"

#include <QPushButton>
#include <QTableWidget>

#include <memory>

// A save keeps what it does not own: the editor of parts per labour code,
// given the row it read, leaves every column it does not show as stored, and
// refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class IscilikKayitKorumaTest : public test::DbTest {
public:
    using test::DbTest::ctx;
    using test::DbTest::db;
    using test::DbTest::messages;

protected:
    void registerSchema() override { workshop::RegisterSchema(); }
};

using Yer = test::KorunanYer<IscilikKayitKorumaTest>;

QVariant tarizparKur(IscilikKayitKorumaTest& t)
{
    TarizparYaz(t.db, {},
                {{S("IZP_KODU"), S("KR1")}, {S("IZP_ARAC_TIPI"), S("GOLF")}, {S("IZP_GRUP"), S("G1")},
                 {S("IZP_MALZEME"), S("P-1")}});
    return S("KR1");
}

// The row in the editor of parts per labour code, which writes a row typed
// in on its "Kaydet": untouched, nothing is typed; the changed field is the
// row's group, typed in its cell.
std::function<void(bool)> tarizparAc(IscilikKayitKorumaTest& t, const QVariant& kod)
{
    auto f = std::make_shared<TFormFRTSTK>(t.ctx);
    f->show();
    int satir = -1;
    for (int r = 0; r < f->Grid->rowCount(); ++r)
        if (f->Grid->item(r, 1) && f->Grid->item(r, 1)->text().trimmed() == kod.toString())
            satir = r;
    EXPECT_GE(satir, 0);
    return [&t, f, satir](bool degistir) {
        if (degistir) {
            const QTableWidgetItem* i = f->Grid->item(satir, 2); // "Grup"
            test::HucreyeYaz(f->Grid, satir, 2, i && i->text() == QLatin1String("G2") ? S("G3") : S("G2"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->findChild<QPushButton*>(S("BtnKaydet"))->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"İşçiliğe göre parça", {{"TARIZPAR", "IZP_KODU=:K", "IZP_KODU"}}, {}, tarizparKur, tarizparAc, {},
         {S("IZP_GRUP")}, {}},
    };
    return l;
}

TEST_F(IscilikKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
