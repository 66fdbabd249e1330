// Inventory valuation: four ways to price what is left, and the print at
// the warehouses' quantities.
#include "StokMaliyetFixture.h"

#include "connection/DialogRunner.h"
#include "testsupport/IlerlemeSupport.h"
#include "report/RaporCikti.h"
#include "stock/cards/StokBr.h"
#include "stock/catalog/KodListeleri.h"
#include "reports/stock/Envanter.h"
#include "reports/stock/MaliAnaliz.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

const QDate kBugun(2026, 6, 10);

class Envanter : public StokMaliyetTest {
protected:
    // Three layers of part 1 on the last three days, `cikan` issued today; a
    // transfer between two warehouses and the service warehouse's arrival
    // take no part when every warehouse is valued.
    void katmanlar(double cikan)
    {
        temizle();
        const auto t = [](int geri) { return QDateTime(kBugun.addDays(-geri), QTime(9, 0)); };
        hrk(1, "1", t(2), "A", 10, 0, 1);
        hrk(1, "1", t(1), "A", 10, 0, 2);
        hrk(1, "1", t(0), "A", 10, 0, 3);
        hrk(1, "1", t(1), "O", 0, 5, 1);
        hrk(1, "3", t(1), "O", 5, 0, 1);
        hrk(1, "2", t(0), "G", 5, 0, 100);
        if (cikan > 0)
            hrk(1, "1", t(0), "S", 0, cikan, 9);
    }
    EnvanterSatiri satir(const EnvanterBaskiKriteri& b = {})
    {
        const QVector<EnvanterSatiri> rows = EnvanterListesi(db, ctx, b);
        return rows.isEmpty() ? EnvanterSatiri() : rows.constFirst();
    }
    void hazirla(EnvanterYontemi y)
    {
        EnvanterKriter k;
        k.yontem = y;
        k.bugun = kBugun;
        EnvanterHazirla(db, ctx, k);
    }
};

} // namespace

TEST_F(Envanter, EachMethodPricesWhatIsLeft)
{
    struct Case {
        const char* ad;
        EnvanterYontemi yontem;
        double cikan, girmik, fiyat, tut;
    };
    const QList<Case> cases{
        {"FIFO keeps the newest layers", EnvanterYontemi::Fifo, 15, 15, 40.0 / 15, 40},
        {"LIFO keeps the oldest layers", EnvanterYontemi::Lifo, 15, 15, 20.0 / 15, 20},
        {"FIFO with nothing issued", EnvanterYontemi::Fifo, 0, 30, 2, 60},
        {"FIFO beyond stock: the last price, the intake value", EnvanterYontemi::Fifo, 35, -5, 3, 60},
        {"the intakes' average by quantity", EnvanterYontemi::OrtalamaMaliyet, 15, 30, 2, 60},
        // Ages 3, 2 and 1 days counted to the day after: (3x1 + 2x2 + 1x3) / 6.
        {"the intakes' average by age", EnvanterYontemi::GirisOrtalamasi, 15, 30, 10.0 / 6, 0},
    };
    for (const Case& c : cases) {
        katmanlar(c.cikan);
        hazirla(c.yontem);
        const EnvanterSatiri r = satir();
        EXPECT_EQ(r.STOK_KOD_NO, QStringLiteral("P-1")) << c.ad;
        EXPECT_NEAR(r.GIRMIK, c.girmik, 1e-9) << c.ad;
        EXPECT_NEAR(r.GIR_FYT, c.fiyat, 1e-9) << c.ad;
        EXPECT_NEAR(r.TUT, c.tut, 1e-9) << c.ad;
        // The print values the stock of every warehouse but the service one.
        EXPECT_DOUBLE_EQ(r.MIKTAR, 30 - c.cikan) << c.ad;
        EXPECT_NEAR(r.envTUT, c.fiyat * (30 - c.cikan), 1e-9) << c.ad;
    }
}

// Intakes of types B, O and J are no FIFO layers, but the "LİFO" option
// takes intakes of every type in (transfers only when one warehouse is
// valued: over all of them they cancel out).
TEST_F(Envanter, OnlyTheLifoOptionPricesIntakesOfEveryType)
{
    struct Case {
        const char* ad;
        EnvanterYontemi yontem;
        const char* tip;
        const char* depo;
        bool fiyatli;
    };
    const QList<Case> cases{
        {"LIFO, type B", EnvanterYontemi::Lifo, "B", "", true},
        {"LIFO, type J", EnvanterYontemi::Lifo, "J", "", true},
        {"LIFO, a transfer into the valued warehouse", EnvanterYontemi::Lifo, "O", "1", true},
        {"FIFO, type B", EnvanterYontemi::Fifo, "B", "", false},
        {"FIFO, type J", EnvanterYontemi::Fifo, "J", "", false},
    };
    for (const Case& c : cases) {
        temizle();
        hrk(1, "1", QDateTime(kBugun.addDays(-3), QTime(9, 0)), c.tip, 10, 0, 7);
        EnvanterKriter k;
        k.yontem = c.yontem;
        k.bugun = kBugun;
        k.depo = QString::fromUtf8(c.depo);
        EnvanterHazirla(db, ctx, k);
        const QVector<EnvanterSatiri> rows = EnvanterListesi(db, ctx, {});
        ASSERT_EQ(rows.size(), 1) << c.ad;
        if (!c.fiyatli) {
            // FIFO keeps the part listed with its intakes and no price.
            EXPECT_FALSE(rows[0].fiyatli) << c.ad;
            EXPECT_DOUBLE_EQ(rows[0].GIRMIK, 10) << c.ad;
            const report::Document d = report::Render(EnvanterRaporu(rows, c.yontem, QString()));
            QStringList fiyat;
            for (const report::LayoutItem& it : d.find(1, QStringLiteral("GIR_FYT")))
                if (it.bandKind == report::BandKind::Detail)
                    fiyat << it.text;
            EXPECT_TRUE(d.texts(1).contains(QStringLiteral("P-1"))) << c.ad;
            EXPECT_TRUE(d.texts(1).contains(QStringLiteral("Sayfa No:1"))) << d.texts(1).join('|').toStdString();
            EXPECT_EQ(fiyat, QStringList{QString()}) << c.ad;
            continue;
        }
        EXPECT_DOUBLE_EQ(rows[0].GIR_FYT, 7) << c.ad;
        EXPECT_DOUBLE_EQ(rows[0].GIRMIK, 10) << c.ad;
    }
}

TEST_F(Envanter, EachWorkstationPrintsItsOwnPreparation)
{
    katmanlar(15);
    hazirla(EnvanterYontemi::Fifo);
    const Db ikinci = database->open(QStringLiteral("ikinci"));
    EnvanterKriter k;
    k.yontem = EnvanterYontemi::Lifo;
    EnvanterHazirla(ikinci, ctx, k);
    EXPECT_NEAR(satir().GIR_FYT, 40.0 / 15, 1e-9);
    EXPECT_NEAR(EnvanterListesi(ikinci, ctx, {}).value(0).GIR_FYT, 20.0 / 15, 1e-9);
}

TEST_F(Envanter, TheFormPreparesOncePerPrintAndWritesThePdf)
{
    katmanlar(15);
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormEnvanter f(env);
    f.RadioGroup1->setCurrentIndex(2);
    EXPECT_FALSE(f.BtnOZYAZ->isEnabled());
    f.BitBtn1->click();
    ASSERT_TRUE(f.BtnOZYAZ->isEnabled());
    hazirla(EnvanterYontemi::Fifo);

    struct Case {
        const char* ad;
        QString enAz;
        int satirlar;
    };
    // "Miktar>=" typed with a decimal comma, or not a number at all.
    const QList<Case> cases{{"2,5 keeps the part", QStringLiteral("2,5"), 1},
                            {"20 leaves it out", QStringLiteral("20"), 0}};
    for (const Case& c : cases) {
        EnvanterBaskiKriteri b;
        QString hata;
        ASSERT_TRUE(SayiOku(c.enAz, &b.enAzMiktar, &hata)) << c.ad;
        EXPECT_EQ(EnvanterListesi(db, ctx, b).size(), c.satirlar) << c.ad;
    }
    f.EditStok->setText(QStringLiteral("iki"));
    f.BtnOZYAZ->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("\"iki\" geçerli bir sayı değil!"));
    EXPECT_TRUE(f.BtnOZYAZ->isEnabled());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("envanter.pdf"));
    f.EditStok->setText(QStringLiteral("2,5"));
    f.ComboBox1->setCurrentText(QStringLiteral("PDF"));
    messages.answerFile(path);
    EXPECT_EQ(f.BtnOZYAZClick(), path);
    // The save dialog names the PDF a picture of the report.
    EXPECT_TRUE(messages.contains(QStringLiteral("Resim(PDF) Olarak Sakla"))) << messages.texts().join('|').toStdString();
    QFile pdf(path);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
    EXPECT_FALSE(f.BtnOZYAZ->isEnabled()); // a new print needs a new preparation
}

TEST_F(Envanter, PartAndBrandArePickedNotTyped)
{
    // "Stok Seç" writes the picked part's internal number and names the part;
    // the brand button writes the picked brand. Both the inventory and the
    // cost analysis forms pick their part the same way.
    const ModalRunner once = SetModalRunner([](QDialog& d) {
        if (auto* s = qobject_cast<stock::TFormStokBr*>(&d)) {
            s->secilen.StokNo = 77;
            s->secilen.StokKod = QStringLiteral("P-77");
            s->secilen.StokAd = QStringLiteral("Filtre");
            return int(QDialog::Accepted);
        }
        if (auto* m = qobject_cast<stock::TFormMarkaBr*>(&d)) {
            m->secim = QStringLiteral("FIAT");
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
    ctx.AktifKullanici.stok = QStringLiteral("Y");
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormEnvanter f(env);
    f.show();
    f.BtnStokSec->click();
    EXPECT_EQ(f.Edit1->text(), QStringLiteral("77"));
    auto* ad = f.findChild<QLabel*>(QStringLiteral("LblStokAdi"));
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->text(), QStringLiteral("P-77  Filtre"));
    f.BtnMarka->click();
    EXPECT_EQ(f.EditMarka->text(), QStringLiteral("FIAT"));
    TFormMaliAnaliz m(env);
    m.show();
    m.BtnStokSec->click();
    EXPECT_EQ(m.Edit1->text(), QStringLiteral("77"));
    SetModalRunner(once);
    // The part number is not typed; Delete empties it and the name beside it.
    for (QLineEdit* e : {f.Edit1, m.Edit1}) {
        e->setFocus();
        QTest::keyClicks(e, QStringLiteral("5"));
        EXPECT_EQ(e->text(), QStringLiteral("77"));
        QTest::keyClick(e, Qt::Key_Delete);
        EXPECT_TRUE(e->text().isEmpty());
        EXPECT_TRUE(e->parentWidget()->findChild<QLabel*>(QStringLiteral("LblStokAdi"))->text().isEmpty());
    }
    // Backspace empties the warehouse of the valuation.
    f.cmbDepo->setCurrentIndex(1);
    f.cmbDepo->setFocus();
    QTest::keyClick(f.cmbDepo, Qt::Key_Backspace);
    EXPECT_EQ(f.cmbDepo->currentIndex(), 0);
}

namespace {

// The detail and summary lines of a laid-out print.
QStringList envanterBaskiSatirlari(const report::Document& d)
{
    QStringList out;
    for (const QString& line : d.dump().split(QLatin1Char('\n')))
        if (line.contains(QLatin1String("| Detail |")) || line.contains(QLatin1String("| Summary |")))
            out.append(line);
    return out;
}

} // namespace

// The print prepares the valuation on a connection of its own, off the
// window's thread under the progress window: run to the end it shows the
// figures the preparation gives, and leaves neither rows nor a working table
// behind on the window's connection. "İptal" at any step of the preparation,
// or after the list was read, shows no report, writes nothing and leaves the
// print ready to run again.
TEST_F(Envanter, ThePrintRunsUnderTheProgressWindowAndACancelShowsNothing)
{
    katmanlar(15);
    hazirla(EnvanterYontemi::Fifo);
    const QStringList beklenen = envanterBaskiSatirlari(report::Render(EnvanterRaporu(EnvanterListesi(db, ctx, {}),
                                                                        EnvanterYontemi::Fifo, QString())));
    ASSERT_FALSE(beklenen.isEmpty());
    db.exec(QStringLiteral("DROP TABLE ENVAN"));
    const QStringList once = test::DatabaseSnapshot(db);

    QList<report::Document> gosterilen;
    report::SetPreviewHook([&](const report::Document& d) { gosterilen.append(d); });
    ReportMenuEnv env{&ctx, nullptr, nullptr};
    TFormEnvanter f(env);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.RadioGroup1->setCurrentIndex(2);
    f.BitBtn1->click();
    // Steps: the one part of the layer walk, then the list read.
    for (int adim : {1, 2}) {
        test::IptalAdimda iptal(adim);
        EXPECT_TRUE(f.BtnOZYAZClick().isEmpty()) << adim;
        EXPECT_TRUE(iptal.gorundu) << adim;
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
        EXPECT_TRUE(gosterilen.isEmpty()) << adim;
        EXPECT_TRUE(f.BtnOZYAZ->isEnabled()) << adim;
        EXPECT_EQ(AcikIlerlemePenceresi(), nullptr) << adim;
        EXPECT_EQ(test::DatabaseSnapshot(db), once) << adim;
    }
    EXPECT_TRUE(f.BtnOZYAZClick().isEmpty());
    ASSERT_EQ(gosterilen.size(), 1);
    EXPECT_EQ(envanterBaskiSatirlari(gosterilen.constFirst()), beklenen);
    EXPECT_FALSE(f.BtnOZYAZ->isEnabled());
    EXPECT_EQ(test::DatabaseSnapshot(db), once);
    EXPECT_TRUE(EnvanterListesi(db, ctx, {}).isEmpty()); // nothing was prepared here
    report::SetPreviewHook({});
}
