#include "WorkOrderFixture.h"
#include "connection/DialogRunner.h"
#include "db/KayitSurumu.h"
#include "guard/FormGuard.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "workshop/WorkshopEntry.h"
#include "workshop/vehicles/RecordIo.h"
#include "workshop/vehicles/SaseDegis.h"
#include "workshop/vehicles/Vehicles.h"
#include "sql/RecordUpdate.h"
#include "workshop/vehicles/forms/AracSakla.h"
#include "workshop/vehicles/forms/SaseDegis.h"
#include "util/Utf8.h"

#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <memory>
#include <stdexcept>

using namespace tornaly;
using namespace tornaly::workshop;
using tornaly::test::WorkOrderTest;

namespace {
using tornaly::text::S;

const QString A = S("VF1AAA11111111111");
const QString B = S("VF1BBB22222222222");
const QString C = S("VF1CCC33333333333");

// A vehicle whose chassis number is on its work order, its service note,
// its PDI record, PDI form and document form, and its registration.
class SaseDegisTest : public WorkOrderTest {
protected:
    void SetUp() override
    {
        WorkOrderTest::SetUp();
        ctx.Database1 = db;
        addVehicle(A, S("34AB12"), S("M001"));
        addWorkOrder(S("W000001"), A, 1000);
        addWorkOrder(S("W000002"), S("VF1ZZZ99999999999"), 1000);
        insert(S("SERNOT"), {{S("SASE_NO"), A}, {S("SER_NOT"), S("Not")}});
        insert(S("PDIMAST"), {{S("PDI_NO"), S("P000001")}, {S("SASE_NO"), A}});
        insert(S("PDIFORMU"), {{S("SASI_NO"), A}, {S("TARIH"), QDateTime(QDate(2025, 1, 2), QTime(9, 0))}});
        insert(S("BELGEFORM"), {{S("BEL_ID"), 1}, {S("BEL_SASE_NO"), A}});
        insert(S("BEYAN"), {{S("SASE_NO"), A}});
    }
    // Rows carrying the number in any chassis column present in this database.
    int tasiyan(const QString& sase)
    {
        int n = 0;
        for (const TKodKolonu& k : SaseKolonlari())
            if (db.dialect().tableExists(db, QLatin1String(k.tablo)))
                n += count(S("SELECT COUNT(*) FROM %1 WHERE %2 = :S").arg(QLatin1String(k.tablo), QLatin1String(k.kolon)),
                           {{S("S"), sase}});
        return n;
    }
    QStringList eskiler()
    {
        QStringList l;
        Query q(db, S("SELECT E_SASE, Y_SASE FROM SASEESKI ORDER BY E_SASE"));
        q.exec();
        while (q.next())
            l << q.str(S("E_SASE")) + S(">") + q.str(S("Y_SASE"));
        return l;
    }
};

TEST_F(SaseDegisTest, EveryChassisColumnTakesTheNewNumberButTheDeclaration)
{
    ASSERT_EQ(tasiyan(A), 6);
    const SaseDegisimi d = SaseDegistirIslemi(db, A, B);
    ASSERT_TRUE(d.hata.isEmpty()) << d.hata.toStdString();
    EXPECT_EQ(tasiyan(A), 0);
    EXPECT_EQ(tasiyan(B), 6);
    for (const char* t : {"ISEMRI WHERE SASI_NO", "PDIFORMU WHERE SASI_NO", "BELGEFORM WHERE BEL_SASE_NO"})
        EXPECT_EQ(count(S("SELECT COUNT(*) FROM %1 = :S").arg(S(t)), {{S("S"), B}}), 1) << t;
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM BEYAN WHERE SASE_NO = :S"), {{S("S"), A}}), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI WHERE SASI_NO = 'VF1ZZZ99999999999'")), 1);
    EXPECT_EQ(eskiler(), QStringList{A + S(">") + B});
}

TEST_F(SaseDegisTest, TwoChangesInARowLeaveTwoPairs)
{
    ASSERT_TRUE(SaseDegistirIslemi(db, A, B).hata.isEmpty());
    ASSERT_TRUE(SaseDegistirIslemi(db, B, C).hata.isEmpty());
    EXPECT_EQ(eskiler(), (QStringList{A + S(">") + B, B + S(">") + C}));
    EXPECT_EQ(tasiyan(C), 6);
}

TEST_F(SaseDegisTest, RefusalsChangeNothing)
{
    addVehicle(C);
    struct Case {
        const char* ad;
        QString eski, yeni;
        const char* mesaj;
    };
    const QList<Case> cases{
        {"empty new", A, QString(), "Şase [ler] Boş / Eşit / 17 haneden farklı Olamaz!"},
        {"empty old", QString(), B, "Şase [ler] Boş / Eşit / 17 haneden farklı Olamaz!"},
        {"equal", A, A, "Şase [ler] Boş / Eşit / 17 haneden farklı Olamaz!"},
        {"16 characters", A, B.left(16), "Şase [ler] Boş / Eşit / 17 haneden farklı Olamaz!"},
        {"a blank", A, S("VF1BBB 2222222222"), "Yeni Şase No Farklı Karakter içermekte, Lütfen düzeltiniz!"},
        {"a Turkish letter", A, S("VF1BBBŞ2222222222"), "Yeni Şase No Farklı Karakter içermekte, Lütfen düzeltiniz!"},
        {"unknown old", S("VF1XXX00000000000"), B, "Değiştirilmek İstenen Şase Bulunamadı!"},
        {"a vehicle has it", A, C, "Yeni Verilen Şase Kullanımda, Lütfen Kullanılmayan Bir Şase Veriniz!"},
        // Only a work order carries it: still two vehicles' histories would merge.
        {"a work order has it", A, S("VF1ZZZ99999999999"),
         "Yeni Verilen Şase Kullanımda, Lütfen Kullanılmayan Bir Şase Veriniz!"},
    };
    for (const Case& c : cases) {
        const SaseDegisimi d = SaseDegistirIslemi(db, c.eski, c.yeni);
        EXPECT_EQ(d.hata, S(c.mesaj)) << c.ad;
        EXPECT_EQ(tasiyan(A), 6) << c.ad;
        EXPECT_TRUE(eskiler().isEmpty()) << c.ad;
    }
}

TEST_F(SaseDegisTest, AFailureHalfWayLeavesEveryTableOnTheOldNumber)
{
    EXPECT_FALSE(Guard([&] {
        SaseDegistirIslemi(db, A, B, [](const QString& adim) {
            if (adim == QLatin1String("PDIMAST.SASE_NO"))
                throw std::runtime_error("disk full");
        });
    }));
    EXPECT_EQ(tasiyan(A), 6);
    EXPECT_EQ(tasiyan(B), 0);
    EXPECT_TRUE(eskiler().isEmpty());
}

// Another workstation is saving a work order of the vehicle: the change
// waits for nobody and changes nothing; once that save is in, it takes the
// new work order along.
TEST_F(SaseDegisTest, AWorkOrderBeingSavedElsewhereIsNotLeftBehind)
{
    const Db baska = database->open(S("baska"));
    {
        Transaction tx(baska);
        baska.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, IE_TIP) VALUES ('W000009', 2025, :S, 'A')"),
                   {{S("S"), A}});
        EXPECT_FALSE(Guard([&] { OnarimAdimi([&] { SaseDegistirIslemi(db, A, B); }); }));
        EXPECT_EQ(tasiyan(B), 0);
        tx.commit();
    }
    ASSERT_TRUE(SaseDegistirIslemi(db, A, B).hata.isEmpty());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ISEMRI WHERE SASI_NO = :S"), {{S("S"), B}}), 2);
    EXPECT_EQ(tasiyan(A), 0);
}

// A database error during the change: "Hata:" and the error, every table
// left on the old number, the dialog still open.
TEST_F(SaseDegisTest, TheDialogShowsADatabaseErrorAfterHata)
{
    const Db baska = database->open(S("baska"));
    TFormSaseDegis f(ctx, A);
    f.show();
    f.EdYeni->setText(B);
    {
        Transaction tx(baska);
        baska.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, SASI_NO, IE_TIP) VALUES ('W000009', 2025, :S, 'A')"),
                   {{S("S"), A}});
        messages.answer(MsgYes);
        f.BtnDegistir->click();
        tx.rollback();
    }
    EXPECT_TRUE(messages.lastText().startsWith(S("Hata:"))) << messages.lastText().toStdString();
    EXPECT_EQ(tasiyan(B), 0);
    EXPECT_TRUE(f.isVisible());
}

TEST_F(SaseDegisTest, TheDialogTakesALowerCaseNumberAfterTheQuestion)
{
    Targets().clear();
    workshop::RegisterEntryPoints();
    ASSERT_TRUE(Targets().isRegistered(S(entry::SaseDegistir)));
    Targets().clear();
    TFormSaseDegis f(ctx, A);
    EXPECT_EQ(f.windowTitle(), S("Şase Değiştirme"));
    EXPECT_EQ(f.EdYeni->text(), A);
    f.EdYeni->setText(B.toLower());
    messages.answer(MsgNo);
    f.BtnDegistir->click();
    EXPECT_EQ(messages.lastText(), A + S(" Şasesi ") + B + S(" ile değiştirilecektir. Onaylıyormusunuz?"));
    EXPECT_EQ(tasiyan(B), 0);
    f.BtnDegistir->click();
    EXPECT_EQ(tasiyan(B), 6);
    EXPECT_EQ(f.EdEski->text(), B);
    f.EdYeni->setText(S("VF1ıBB22222222222"));
    f.BtnDegistir->click();
    EXPECT_EQ(messages.lastText(), S("Yeni Şase No Farklı Karakter içermekte, Lütfen düzeltiniz!"));
}

// The dialog looks the vehicle up as it opens: a database error there ends
// in one message and a usable dialog, not in an exception out of the caller.
TEST_F(SaseDegisTest, ALookUpFailureAsItOpensEndsInAMessage)
{
    db.exec(S("ALTER TABLE ARAC RENAME TO ARAC_YOK"));
    std::unique_ptr<TFormSaseDegis> f;
    EXPECT_NO_THROW(f = std::make_unique<TFormSaseDegis>(ctx, A));
    db.exec(S("ALTER TABLE ARAC_YOK RENAME TO ARAC"));
    ASSERT_TRUE(f);
    EXPECT_FALSE(messages.lastText().isEmpty());
    EXPECT_EQ(f->EdEski->text(), A);
}

TEST_F(SaseDegisTest, TheVehicleCardOpensTheChangeOnItsNumber)
{
    QStringList acilan;
    QString eski;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        acilan << d.objectName();
        if (auto* s = dynamic_cast<TFormSaseDegis*>(&d))
            eski = s->EdEski->text();
        return int(QDialog::Rejected);
    });
    TFormAracSakla kart(ctx);
    kart.loadArac(ReadRow(db, S("SELECT * FROM ARAC WHERE SASE_NO = :S"), {{S("S"), A}}), false);
    ASSERT_TRUE(kart.BtnSaseDegis->isEnabled());
    kart.BtnSaseDegis->click();
    SetModalRunner(onceki);
    EXPECT_EQ(acilan, QStringList{S("FormSaseDegis")});
    EXPECT_EQ(eski, A);
}

// The card stays open on a vehicle whose number the dialog changes: what the
// clerk typed before and after the change is saved on the vehicle's new row.
TEST_F(SaseDegisTest, TheVehicleCardSavesOnTheNewNumberAfterTheChange)
{
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        if (auto* s = dynamic_cast<TFormSaseDegis*>(&d)) {
            s->EdYeni->setText(B);
            s->BtnDegistir->click(); // the question is answered Yes
            s->BtnKapat->click();
        }
        return d.result();
    });
    TFormAracSakla kart(ctx);
    kart.loadArac(ReadRow(db, S("SELECT * FROM ARAC WHERE SASE_NO = :S"), {{S("S"), A}}), false);
    kart.show();
    auto* motor = kart.Panel->editor(S("MOTOR_NO"));
    motor->setFocus();
    motor->selectAll();
    QTest::keyClicks(motor, S("YENIMOTOR"));
    kart.BtnSaseDegis->click();
    SetModalRunner(onceki);
    ASSERT_EQ(tasiyan(B), 6);
    EXPECT_EQ(kart.Panel->editor(S("SASE_NO"))->text(), B);
    messages.clear();
    kart.BtnSakla->click();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(kart.result(), B);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = :S AND MOTOR_NO = 'YENIMOTOR'"), {{S("S"), B}}), 1);
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAC WHERE SASE_NO = :S"), {{S("S"), A}}), 0);
}

// A card whose vehicle another workstation renumbered meanwhile finds no row
// to write: the save is refused in words (the record is gone from under the
// number the card holds) and the card stays open, never closed as if saved.
TEST_F(SaseDegisTest, ACardWhoseVehicleMovedElsewhereIsNotSavedForNothing)
{
    TFormAracSakla kart(ctx);
    kart.loadArac(ReadRow(db, S("SELECT * FROM ARAC WHERE SASE_NO = :S"), {{S("S"), A}}), false);
    kart.show();
    ASSERT_TRUE(SaseDegistirIslemi(database->open(S("baska_istasyon")), A, B).hata.isEmpty());
    Db::close(S("baska_istasyon"));
    auto* motor = kart.Panel->editor(S("MOTOR_NO"));
    motor->setFocus();
    QTest::keyClicks(motor, S("X"));
    messages.clear();
    kart.BtnSakla->click();
    EXPECT_EQ(messages.texts(), QStringList{KayitSilinmisMesaji()});
    EXPECT_TRUE(kart.isVisible());
    EXPECT_TRUE(kart.result().isEmpty());
    EXPECT_EQ(count(S("SELECT COUNT(*) FROM ARAC WHERE MOTOR_NO LIKE '%X'")), 0);
}

} // namespace
