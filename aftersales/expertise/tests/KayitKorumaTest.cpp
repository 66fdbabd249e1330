#include "aftersales/AftersalesSchema.h"
#include "aftersales/expertise/Expert.h"
#include "aftersales/expertise/forms/expert.h"
#include "invoicing/InvoicingSchema.h"
#include "testsupport/KayitKorumaSupport.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the damage file's save, given the copy
// its window holds, leaves every column it does not show, every column other
// operations write and the discounts another user typed as stored, and
// refuses a copy older than the stored one.

namespace tornaly::aftersales {
namespace {

using tornaly::text::S;

// A work order of the damage kind, as the damage file's other tests have it.
class HasarKayitKorumaTest : public test::DbTest {
public:
    using test::DbTest::ctx;
    using test::DbTest::db;
    using test::DbTest::messages;

protected:
    void registerSchema() override
    {
        aftersales::RegisterSchema();
        invoicing::RegisterSchema();
    }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, CARI_KOD, SASI_NO, MOTOR_NO, PLAKA_NO, KM, ARAC_GIRIS_TRH) "
                  "VALUES ('H000001', 2026, 'H', 'C1', 'WVWZZZ1JZXW000001', 'M1', '34ABC01', 45000, :GIR)"),
                {{S("GIR"), QDateTime(QDate(2026, 3, 2), QTime(9, 0))}});
    }
};

using Yer = test::KorunanYer<HasarKayitKorumaTest>;
const QDate kGun(2026, 3, 10);

QVariant hasarKur(HasarKayitKorumaTest& t)
{
    ExpertDosya d = YeniExpert();
    ExpertIsEmriAl(t.db, d, S("H000001"));
    d.bas[S("NOTLAR")] = S("not");
    for (const int sira : {1, 2}) {
        ExpertParca p;
        p.SIRANO = sira;
        p.PARCA_NO = S("P-%1").arg(sira);
        p.YP_AD = S("ÇAMURLUK");
        p.ADET = 2;
        p.BRFIYAT = 100;
        p.KDV = 20;
        p.ISK_ORAN = 30;
        d.parcalar << p;
    }
    ExpertIscilik r;
    r.ISCILIK_KOD = S("L1");
    r.ISCILIK_AD = S("BOYA");
    r.SURE = 1.5;
    r.BRFIYAT = 200;
    r.KDV = 20;
    r.ISK_ORAN = 30;
    d.iscilikler << r;
    d.tahminDegisti = true;
    // Another user, allowed larger discounts, typed them.
    t.ctx.AktifKullanici.max_isk_prc = 50;
    t.ctx.AktifKullanici.max_isk_isc = 50;
    ExpertKaydet(t.ctx, t.db, d);
    t.ctx.AktifKullanici.max_isk_prc = 5;
    t.ctx.AktifKullanici.max_isk_isc = 5;
    return d.isEmriNo();
}

// The file opened in its window as "Değiştir" of the list opens it and saved
// with the window's "Kaydet"; the changed field is its first note, typed.
std::function<void(bool)> hasarAc(HasarKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormExpert>(t.ctx);
    EXPECT_TRUE(f->dosyaAc(no.toString()));
    f->show();
    return [&t, f](bool degistir) {
        if (degistir) {
            f->Notlar1->setFocus();
            QTest::keyClicks(f->Notlar1, S(" yeni"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"Hasar dosyası",
         {{"EXPER", "IS_EMRI_NO=:K", "IS_EMRI_NO"},
          {"EXPERPAR", "IS_EMRI_NO=:K", "SIRANO"},
          {"EXPERISC", "IS_EMRI_NO=:K", "ISCILIK_KOD"}},
         {},
         hasarKur,
         hasarAc,
         {},
         {S("NOTLAR")},
         // a currency code names a stored rate; a local-money row has no
         // foreign price or rate
         {S("DOVIZ_KODU"), S("FYT_DOVIZ"), S("TL_KURDEGER")}},
    };
    return l;
}

TEST_F(HasarKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    ctx.AktifKullanici.exper = S("Y"); // the window's "Kaydet" changes files
    test::HerKayitKorunur(*this, db, yerler(), kGun);
}

} // namespace
} // namespace tornaly::aftersales
