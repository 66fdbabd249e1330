#include "PdiFixture.h"
#include "db/udbconn.h"
#include "testsupport/KayitKorumaSupport.h"
#include "workshop/pdi/forms/PDI.h"
#include "workshop/pdi/forms/PdiFormuForm.h"
#include "workshop/vehicles/forms/FieldPanel.h"
#include "util/Utf8.h"
#include "workshop/pdi/PdiFormu.h"
#include "workshop/pdi/PdiKodlari.h"
#include "workshop/pdi/forms/BelgeFormForm.h"
#include "workshop/pdi/forms/PdiKodForm.h"
#include "workshop/vehicles/RecordIo.h"

#include <QPlainTextEdit>
#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// A save keeps what it does not own: the PDI fault codes' and fault places'
// saves, given the copy their windows hold, leave every column they do not
// show as stored, and refuse a copy older than the stored one.

using namespace tornaly;
using namespace tornaly::workshop;

namespace {

using tornaly::text::S;

class PdiKayitKorumaTest : public test::PdiTest {
public:
    using test::PdiTest::ctx;
    using test::PdiTest::db;
    using test::PdiTest::addPdi;
    using test::PdiTest::addSoru;
    using test::PdiTest::kSase;
    using test::PdiTest::insert;
    using test::PdiTest::messages;

protected:
    // A document saved again takes its change stamp from the central
    // server: one stands in, open as the session's central connection.
    void SetUp() override
    {
        PdiTest::SetUp();
        central = std::make_unique<test::TestDatabase>(DatabaseKind::Central);
        central->open(TDBConn::MerkezName);
    }
    void TearDown() override
    {
        Db::close(TDBConn::MerkezName);
        central.reset();
        PdiTest::TearDown();
    }
    std::unique_ptr<test::TestDatabase> central;
};

using Yer = test::KorunanYer<PdiKayitKorumaTest>;

// A code of the table stored as its card stores it.
std::function<QVariant(PdiKayitKorumaTest&)> kodKur(const PdiKodTablosu& (*tablo)())
{
    return [tablo](PdiKayitKorumaTest& t) -> QVariant {
        PdiKodKaydet(t.db, tablo(), S("KR1"), S("Koruma"), true, {}, YeniKayitSurumu);
        return S("KR1");
    };
}

// The code opened in its card and saved with "Kaydet"; the changed field is
// its name, typed.
std::function<std::function<void(bool)>(PdiKayitKorumaTest&, const QVariant&)> kodAc(const PdiKodTablosu& (*tablo)())
{
    return [tablo](PdiKayitKorumaTest& t, const QVariant& kod) -> std::function<void(bool)> {
        const PdiKodTablosu& tb = tablo();
        std::shared_ptr<TFormPdiKodKart> f;
        if (&tb == &PdiHataKodlari())
            f = std::make_shared<TFormHataPdi>(t.ctx);
        else
            f = std::make_shared<TFormHataYerPdi>(t.ctx);
        f->open(ReadRow(t.db, S("SELECT * FROM %1 WHERE %2 = :K").arg(tb.tablo, tb.kodKolonu), {{S("K"), kod}}), false);
        f->show();
        return [&t, f, tablo](bool degistir) {
            if (degistir) {
                QLineEdit* e = f->Panel->editor(tablo().adKolonu);
                e->setFocus();
                e->selectAll();
                QTest::keyClicks(e, e->text() == QLatin1String("Yeni ad") ? S("Diger ad") : S("Yeni ad"));
            }
            const qsizetype onceki = t.messages.texts().size();
            f->BtnSakla->click();
            test::PencereReddiniAt(t.messages, onceki);
        };
    };
}

// A PDI record with a fault line, stored by its window's save.
QVariant pdiKur(PdiKayitKorumaTest& t)
{
    return t.addPdi(PdiKayitKorumaTest::kSase, {{S("OTP"), S("CZK")}});
}

// The record opened in its window, "Düzelt" pressed and saved with its
// "Sakla"; the changed field is its wheel-nut code, typed.
std::function<void(bool)> pdiAc(PdiKayitKorumaTest& t, const QVariant& no)
{
    auto f = std::make_shared<TFormPDI>(t.ctx);
    f->show();
    EXPECT_TRUE(f->git(no.toString()));
    f->findChild<QAbstractButton*>(S("NavDuzelt"))->click();
    return [&t, f](bool degistir) {
        if (degistir) {
            QLineEdit* e = f->Alanlar->editor(S("BIJON_SIFRE"));
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, e->text() == QLatin1String("B-42") ? S("B-43") : S("B-42"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->findChild<QAbstractButton*>(S("NavSakla"))->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QDateTime kFormGunu(QDate(2026, 3, 9), QTime(0, 0));

// The pre-sale PDI form of a chassis and a day, stored by its window's save.
QVariant pdiFormuKur(PdiKayitKorumaTest& t)
{
    QVariantMap row{{S("SASI_NO"), PdiKayitKorumaTest::kSase}, {S("TARIH"), kFormGunu}};
    // check points ticked and failed, as its boxes write them; K8_SUNROOF and
    // K9_ARCKULKIT are left unanswered
    for (const char* k :
         {"K1_MNOSIPK", "K2_MTS", "K3_ARCRENK", "K4_KOLTIKICDOS", "K5_RADANTHOP", "K6_MERILITAL", "K7_LASTEKJANT",
          "K11_HASARINC", "K12_ARCANHTAMMI", "K13_KAPIKOLBEN", "K16_ELKABLO", "K17_MOTSANSOG", "K18_MOTSANSOGCUB",
          "K19_DIREKHID", "K20_FRENHID", "K21_RADYOTOR", "K22_CAMYIKA", "K23_EMNKEMER", "K24_TAMTAKIM",
          "K26_MOTORSANAKS"})
        row.insert(QLatin1String(k), S("E"));
    for (const char* k : {"K14_ALRMCAL", "K15_AKUYUK"})
        row.insert(QLatin1String(k), S("H"));
    PdiFormuKaydet(t.db, row, true);
    return PdiKayitKorumaTest::kSase;
}

// The form of the chassis and day opened in its window and saved with its
// "Sakla"; the changed field is its first check point, clicked.
std::function<void(bool)> pdiFormuAc(PdiKayitKorumaTest& t, const QVariant& sase)
{
    auto f = std::make_shared<TFormPDIFormu>(t.ctx);
    f->ac(sase.toString(), kFormGunu);
    f->show();
    return [&t, f](bool degistir) {
        if (degistir)
            f->madde(S("K1_MNOSIPK"))->click();
        const qsizetype onceki = t.messages.texts().size();
        f->BtnSakla->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

// A check-list document of the chassis with its one question answered, naming
// its model, customer, preparer and approver.
QVariant belgeKur(PdiKayitKorumaTest& t)
{
    t.addSoru(1, 1, S("Boya"));
    t.addSoru(1, 2, S("Lastik"));
    t.addSoru(1, 3, S("Cam"));
    t.insert(S("ISCIUSTA"), {{S("ISCI_KOD"), S("P2")}, {S("ISCI_ADI"), S("Atölye Şefi")}});
    BelgeFormKaydi b = BelgeFormYeni(t.db, t.ctx, 1);
    b.row[S("BEL_SASE_NO")] = PdiKayitKorumaTest::kSase;
    b.row[S("BEL_MODEL")] = S("VRN1600");
    b.row[S("BEL_CARI_KOD")] = S("M001");
    b.row[S("BEL_PER_KOD")] = S("P1");
    b.row[S("BEL_ONAY_PER")] = S("P2");
    b.row[S("BEL_ACIKLAMA1")] = S("ilk not");
    // answers passed (one with its defect text) and failed
    EXPECT_EQ(b.sorular.size(), 3);
    b.sorular[0].BS_DEGER = 1;
    b.sorular[0].BS_BILGI = S("sağ kapıda çizik");
    b.sorular[1].BS_DEGER = 0;
    b.sorular[2].BS_DEGER = 1;
    BelgeFormKaydet(t.db, t.ctx, b);
    return b.row.value(S("BEL_ID"));
}

// The document opened in its window for its chassis and saved with the
// window's "Kaydet"; the changed field is its note, typed.
std::function<void(bool)> belgeAc(PdiKayitKorumaTest& t, const QVariant& id)
{
    auto f = std::make_shared<TFormBelgeForm>(t.ctx, 1);
    f->ac(QString(), PdiKayitKorumaTest::kSase);
    f->show();
    EXPECT_EQ(f->belge().row.value(S("BEL_ID")).toInt(), id.toInt());
    return [&t, f](bool degistir) {
        if (degistir) {
            f->MemoNotlar->setFocus();
            QTest::keyClicks(f->MemoNotlar, S(" yeni"));
        }
        const qsizetype onceki = t.messages.texts().size();
        f->BtnKaydet->click();
        test::PencereReddiniAt(t.messages, onceki);
    };
}

const QList<Yer>& yerler()
{
    static const QList<Yer> l = {
        {"PDI hata kodu", {{"PDIHATAD", "PDI_HATA_KODU=:K", "PDI_HATA_KODU"}}, {}, kodKur(PdiHataKodlari),
         kodAc(PdiHataKodlari), {}, {S("PDI_HATA_ADI")}, {}},
        {"PDI hata yeri", {{"PDIHYER", "HATA_YERI_KODU=:K", "HATA_YERI_KODU"}}, {}, kodKur(PdiHataYerleri),
         kodAc(PdiHataYerleri), {}, {S("HATA_YERI_ADI")}, {}},
        // every save clears the transfer mark
        {"PDI", {{"PDIMAST", "PDI_NO=:K", "PDI_NO"}}, {S("AKTARILDI")}, pdiKur, pdiAc, {}, {S("BIJON_SIFRE")}, {}},
        // a saved document takes the central server's time and the user as its
        // change stamp; the cards it names must exist
        // a failed point's nought is its answer
        {"Belge formu", {{"BELGEFORM", "BEL_ID=:K", "BEL_ID"}, {"BELGEFORMCEVAP", "BEL_ID=:K", "BS_ID"}},
         {S("UPD_DATE"), S("UPD_USER")}, belgeKur, belgeAc, {}, {S("BEL_ACIKLAMA1")}, {S("BS_DEGER")}},
        // an unanswered check point stays unanswered
        {"PDI formu", {{"PDIFORMU", "SASI_NO=:K", "TARIH"}}, {}, pdiFormuKur, pdiFormuAc, {}, {S("K1_MNOSIPK")},
         {S("K8_SUNROOF"), S("K9_ARCKULKIT")}},
    };
    return l;
}

TEST_F(PdiKayitKorumaTest, EverySaveKeepsWhatItDoesNotOwnAndRefusesAnOlderCopy)
{
    test::HerKayitKorunur(*this, db, yerler(), QDate(2026, 3, 10));
}

} // namespace
