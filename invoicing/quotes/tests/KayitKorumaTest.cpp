#include "../../workorder/tests/InvoiceFixture.h"
#include "invoicing/quotes/Teklif.h"
#include "invoicing/quotes/forms/TeklifYaz.h"
#include "testsupport/KayitKorumaSupport.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the quote's save, given the copy its
// window holds, leaves every column it does not show and every column other
// operations write as stored, and refuses a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::invoicing;
using tornaly::text::S;

namespace {

// The invoice fixture's customer M001 and cards YAGFILTRE and BALATA, priced,
// and a labour operation.
class TeklifKayitKorumaTest : public test::InvoiceTest {
public:
    using test::InvoiceTest::ctx;
    using test::InvoiceTest::db;
    using test::InvoiceTest::messages;

protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.teklif = S("Y");
        db.exec(S("UPDATE STOK SET SAT_FYT_TL = 100, KDV = 20 WHERE STOK_KOD_NO IN ('YAGFILTRE', 'BALATA')"));
        insert(S("FRT"), {{S("MODEL_KODU"), S("ZZ")}, {S("FRT_KODU"), S("YIKAMA")}, {S("FRT_ADI"), S("YIKAMA İŞÇİLİĞİ")},
                          {S("FRT_ZAMAN"), 0.5}, {S("BIRIM_FIYAT_TL"), 100.0}, {S("KDV"), 20.0}});
    }
};

using Yer = test::KorunanYer<TeklifKayitKorumaTest>;
const QDate kGun(2025, 3, 1);

QVariant teklifKur(TeklifKayitKorumaTest& t)
{
    Teklif k = YeniTeklif(t.ctx, t.db);
    k.TEKLIFTRH = kGun;
    k.CARI_KODU = S("M001");
    k.IE_TIP = S("A");
    k.ACIKLAMA = S("not");
    for (const char* kod : {"YAGFILTRE", "BALATA"})
        ParcaEkle(t.ctx, t.db, k, StokAra(t.db, StokArama::Kod, S(kod)).value(0));
    FRTEkle(t.db, k, FrtAra(t.db, FrtArama::Kod, S("YIKAMA"), {}).value(0));
    TeklifKaydet(t.ctx, t.db, k);
    return k.TEKNO;
}

// The quote opened in its window and saved with its "Sakla"; the changed
// field is its note, typed.
std::function<void(bool)> teklifAc(TeklifKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormTeklifYaz>(t.ctx);
    f->teklifAc(no.toDouble());
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->DBEditACIKLAMA;
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->text() == QLatin1String("yeni not") ? S("diger not") : S("yeni not"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Teklif",
         {{"TEKLIF", "TEKNO=:K", "TEKNO"}, {"TEKPARCA", "TEKNO=:K", "STOK_KOD_NO"}, {"TEKISCI", "TEKNO=:K", "FRT_KODU"}},
         // the save works out the discount and totals from the lines
         {S("INDIRIM"), S("KDVTUT"), S("NETTUT")},
         teklifKur,
         teklifAc,
         {},
         {S("ACIKLAMA")},
         // a currency code names a stored rate; a local-money line has no
         // foreign price or rate; a chassis number is checked as typed
         {S("DOVIZ_KODU"), S("FYT_DOVIZ"), S("TL_KURDEGER"), S("SASE_NO")}},
    };
    return l;
}

TEST_F(TeklifKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
