// The stock and cost reports opened from the main window over the demo
// company with movements in several months, currencies and warehouses, the
// way a user reaches them: each window is kept as a picture when
// TORNALY_LOOK_DIR names a folder.
#include "progress/UzunIs.h"
#include "reports/ReportsSchema.h"
#include "testsupport/TestSupport.h"

#include "mainwindow/A_Pro.h"
#include "mainwindow/Targets.h"
#include "report/ListePattern.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "report/ReportPaint.h"
#include "reports/ReportsEntry.h"
#include "reports/menu/listem.h"
#include "reports/stock/MaliAnaliz.h"
#include "reports/stock/SatisMaliyet.h"
#include "reports/stock/SrAylikRapor2.h"
#include "reports/stock/srAylikRapList.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "util/Utf8.h"

#include <QButtonGroup>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <atomic>
#include <memory>

using namespace tornaly;
using namespace tornaly::reports;
using namespace tornaly::test;

namespace {

using tornaly::text::S;

// Hands every dialog, as it shows, to the test's handler once its window is up.
class Gozcu : public QObject {
public:
    std::function<void(QDialog*)> handler;
    Gozcu() { qApp->installEventFilter(this); }
    ~Gozcu() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* d = qobject_cast<QDialog*>(o);
        // The progress window goes by itself when its work ends.
        if (d && e->type() == QEvent::Show && !qobject_cast<TFormListe*>(d) && !qobject_cast<TIlerlemePenceresi*>(d)
            && !m_gorulen.contains(d)) {
            m_gorulen.insert(d);
            QPointer<QDialog> p(d);
            QMetaObject::invokeMethod(
                qApp,
                [this, p] {
                    if (p)
                        handler(p);
                },
                Qt::QueuedConnection);
        }
        if (d && e->type() == QEvent::Hide)
            m_gorulen.remove(d);
        return false;
    }

private:
    QSet<QObject*> m_gorulen;
};

class StokLook : public DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }
    void TearDown() override
    {
        report::SetPreviewHook({});
        Targets().clear();
        DbTest::TearDown();
    }
    double tek(const QString& sql) { return SqlLookup(db, sql).toDouble(); }
    QString dir() const { return qEnvironmentVariable("TORNALY_LOOK_DIR"); }
    // keep() saves a picture of the widget to the look folder only when TORNALY_LOOK_DIR is set;
    // otherwise it still runs the pending events.
    void keep(QWidget* w, const QString& name)
    {
        // Running the pending events first lets layout and painting finish, so grab() takes the
        // window as it is now.
        QApplication::processEvents();
        if (!dir().isEmpty()) {
            // mkpath creates any missing parent folders and does nothing if the folder already
            // exists.
            QDir().mkpath(dir());
            w->grab().save(QDir(dir()).filePath(name));
        }
    }
    // Saves the document's pages as name-1.png, name-2.png and so on, stopping at `pages` or at
    // the document's page count, whichever comes first. For example, pages = 2 with a one-page
    // document writes only name-1.png.
    void keepPrint(const report::Document& doc, const QString& name, int pages = 1)
    {
        if (dir().isEmpty())
            return;
        for (int p = 0; p < pages && p < doc.pageCount(); ++p)
            report::PageImage(doc, p, 100).save(QDir(dir()).filePath(QStringLiteral("%1-%2.png").arg(name).arg(p + 1)));
    }

    // Eleven months of purchases and counter sales of six demo parts in
    // lira, euro and dollar, in the main and the branch warehouse, transfers
    // between them, work orders with their invoices and distributor orders.
    void hareketler(int yil)
    {
        // Warehouse '3' is inserted only when it is missing, so a seed that already has it does
        // not get a duplicate.
        if (tek(S("SELECT COUNT(*) FROM DEPO WHERE DEPO_KODU = '3'")) == 0)
            db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'ŞUBE DEPO')"));
        if (tek(S("SELECT COUNT(*) FROM FIRKIM")) == 0)
            db.exec(S("INSERT INTO FIRKIM (ADI, EADI, URET_BKOD) VALUES ('DEMO SERVİS', 'DEMO SERVİS', 'D0001')"));
        // Every FIRKIM row gets '320.001', the same account the purchases, orders and ledger rows
        // below use.
        db.exec(S("UPDATE FIRKIM SET TED_CKOD = '320.001'"));
        struct Parca {
            double no;
            QString kod;
            double fiyat;
        };
        QList<Parca> parcalar;
        {
            // Takes the parts that have a sale price, in STOK_NO order. The loop stops after six.
            Query q(db, S("SELECT STOK_NO, STOK_KOD_NO, SAT_FYT_TL FROM STOK WHERE SAT_FYT_TL > 0 ORDER BY STOK_NO"));
            q.exec();
            while (q.next() && parcalar.size() < 6)
                parcalar << Parca{q.num(S("STOK_NO")), q.str(S("STOK_KOD_NO")), q.num(S("SAT_FYT_TL"))};
        }
        // At least three parts are needed, because each distributor order below uses parcalar[0]
        // to parcalar[2].
        ASSERT_GE(parcalar.size(), 3);
        // The sales customer is the smallest account code other than '320.001'.
        const QString musteri = SqlLookup(db, S("SELECT MIN(CARI_KOD) FROM CARI WHERE CARI_KOD <> '320.001'")).toString();
        const char* const dovizler[] = {"TL", "EUR", "USD"};
        // Every document number (purchase, sale, transfer or invoice) comes from this counter. It
        // is incremented before use, so numbers start at 900001 and never repeat.
        double belge = 900000;
        int ie = 0;
        for (int ay = 1; ay <= 11; ++ay) {
            for (int i = 0; i < parcalar.size(); ++i) {
                const Parca& p = parcalar[i];
                // Parts with an odd index go to the branch warehouse '3', and parts with an even
                // index go to '1'.
                const char* depo = i % 2 ? "3" : "1";
                const QString dvz = S(dovizler[i % 3]);
                // The rate depends on i % 3. TL is exactly 1.0. EUR is 36 + 0.4·ay and USD is 33 +
                // 0.4·ay. For example, in month 5 a EUR part has a rate of 38.
                const double kur = i % 3 == 0 ? 1.0 : (i % 3 == 1 ? 36.0 : 33.0) + ay * 0.4;
                // The purchase quantity is 6 to 9. The unit cost rises from 56% of the sale price
                // in January by one point a month, rounded to cents. For example, a price of 100
                // in month 1 gives 56.00.
                const double mik = 6 + (ay + i) % 4, brm = std::round(p.fiyat * (0.55 + 0.01 * ay) * 100) / 100;
                // Purchase days 2 to 7 and sale days 14 to 19 exist in every month, so QDate stays
                // valid for all six parts.
                const QDateTime alisT(QDate(yil, ay, 2 + i), QTime(10, 0));
                const double an = ++belge;
                db.exec(S("INSERT INTO ALIS (ALIS_NO, TIP, CARIKOD, FATARIH) VALUES (:N, 'R', '320.001', :T)"),
                        {{S("N"), an}, {S("T"), alisT}});
                db.exec(S("INSERT INTO ALISAYR (ALIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, GER_TUT, "
                          "TL_KURDEGER, DOVIZ_KODU, DEPO_KODU, SIP_NO) VALUES (:N, 1, 'P', :S, :K, :M, :G, :KUR, :D, "
                          ":DP, :SIP)"),
                        {{S("N"), an}, {S("S"), p.no}, {S("K"), p.kod}, {S("M"), mik}, {S("G"), mik * brm},
                         {S("KUR"), kur}, {S("D"), dvz}, {S("DP"), S(depo)}, {S("SIP"), 800000 + ay * 10 + i % 2}});
                hareket(p.no, depo, alisT, "A", mik, 0, brm, an);
                // The sale quantity is 2 to 5, always below the month's purchase of 6 to 9 for the
                // same part and warehouse.
                const double smik = 2 + (ay * (i + 1)) % 4;
                const QDateTime satT(QDate(yil, ay, 14 + i), QTime(15, 30));
                const double sn = ++belge;
                db.exec(S("INSERT INTO SATIS (SATIS_NO, CARIKOD, TIP, FATARIH) VALUES (:N, :C, 'F', :T)"),
                        {{S("N"), sn}, {S("C"), musteri}, {S("T"), satT}});
                db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_NO, STOK_KODU, MIKTAR, GER_TUT, "
                          "TL_KURDEGER, DOVIZ_KODU, DEPO_KODU) VALUES (:N, 1, 'P', :S, :K, :M, :G, :KUR, :D, :DP)"),
                        {{S("N"), sn}, {S("S"), p.no}, {S("K"), p.kod}, {S("M"), smik}, {S("G"), smik * p.fiyat},
                         {S("KUR"), kur}, {S("D"), dvz}, {S("DP"), S(depo)}});
                // Only the first part's sale gets a second line. It is an 'I' line with code
                // B15000 and no STOK_NO.
                if (i == 0)
                    db.exec(S("INSERT INTO SATISAYR (SATIS_NO, SIRANO, SAT_TIP, STOK_KODU, MIKTAR, GER_TUT, DEPO_KODU) "
                              "VALUES (:N, 2, 'I', 'B15000', 1, 1450, '1')"),
                            {{S("N"), sn}});
                hareket(p.no, depo, satT, "S", 0, smik, p.fiyat, sn);
            }
            // In months 3, 6, 9 and the first part moves 2 units from '1' to '3' at 60% of its
            // price. Both 'O' rows share one document number, because the second row reuses belge
            // without incrementing it.
            if (ay % 3 == 0) {
                const QDateTime t(QDate(yil, ay, 20), QTime(9, 0));
                hareket(parcalar[0].no, "1", t, "O", 0, 2, parcalar[0].fiyat * 0.6, ++belge);
                hareket(parcalar[0].no, "3", t, "O", 2, 0, parcalar[0].fiyat * 0.6, belge);
            }
            // Work orders of the month and their invoices.
            for (int k = 0; k < 3 + ay % 3; ++k) {
                // ie runs across all months, so the work order numbers are L000001, L000002 and so
                // on, and are unique for the year.
                const QString no = QStringLiteral("L%1").arg(++ie, 6, 10, QLatin1Char('0'));
                const char* const tipler[] = {"B", "H", "G", "A"};
                const QDateTime t(QDate(yil, ay, 3 + 5 * k), QTime(8, 30));
                db.exec(S("INSERT INTO ISEMRI (IS_EMRI_NO, FYILI, IE_TIP, ARAC_GIRIS_TRH, KAPANDI) VALUES (:N, :Y, :T, "
                          ":G, :K)"),
                        {{S("N"), no}, {S("Y"), yil}, {S("T"), S(tipler[k % 4])}, {S("G"), t},
                         {S("K"), k == 0 && ay == 11 ? S("H") : S("E")}});
                const double fn = ++belge;
                const char* const turler[] = {"I", "E", "G", "I"};
                db.exec(S("INSERT INTO SERFAT (SATIS_NO, FAT_TUR, TARIH, IS_EMRI_NO) VALUES (:N, :T, :D, :I)"),
                        {{S("N"), fn}, {S("T"), S(turler[k % 4])}, {S("D"), t.addDays(1)}, {S("I"), no}});
                // Each invoice has two lines: an 'I' line at 1450 + 100·k, and a 'P' line for part
                // k % size priced at fiyat·(1 + k).
                db.exec(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT) VALUES "
                          "(:N, 1, 'I', 'B15000', 20, :T)"),
                        {{S("N"), fn}, {S("T"), 1450.0 + 100 * k}});
                db.exec(S("INSERT INTO SERFATDT (SATIS_NO, SIRA, PARCA_ISCILIK, PI_KOD, KDV, GER_TUT) VALUES "
                          "(:N, 2, 'P', :K, 20, :T)"),
                        {{S("N"), fn}, {S("K"), parcalar[k % parcalar.size()].kod},
                         {S("T"), parcalar[k % parcalar.size()].fiyat * (1 + k)}});
            }
            // An urgent and a stock order of the month, one line owed.
            for (int s = 0; s < 2; ++s) {
                // These order numbers equal the purchases' SIP values for the same month.
                const double sn = 800000 + ay * 10 + s;
                db.exec(S("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TRH, SIPARIS_TURU, CARI_KODU, SIP_NO_MAL) VALUES "
                          "(:N, :T, :TUR, '320.001', :M)"),
                        {{S("N"), sn}, {S("T"), QDateTime(QDate(yil, ay, 1), QTime(9, 0))}, {S("TUR"), s ? S("S") : S("A")},
                         {S("M"), QStringLiteral("S%1-%2").arg(ay).arg(s)}});
                // Each order has three lines of 4 units. The line with index ay % 3 received 2
                // units and owes 2; the others arrived in full. For example, in month 4 the second
                // line (SIRA_NO 2) is owed.
                for (int l = 0; l < 3; ++l)
                    db.exec(S("INSERT INTO VERSIPDE (SIP_NO, SIRA_NO, STOK_NO, STOK_KODU, SIP_MIK, GELEN_MIK, BACK_ORDER) "
                              "VALUES (:N, :L, :S, :K, 4, :G, :B)"),
                            {{S("N"), sn}, {S("L"), l + 1}, {S("S"), parcalar[l].no}, {S("K"), parcalar[l].kod},
                             {S("G"), l == ay % 3 ? 2.0 : 4.0}, {S("B"), l == ay % 3 ? 2.0 : 0.0}});
            }
        }
    }
    // Writes one ledger row and keeps the STOKMIK quantity in step with it.
    void hareket(double stok, const char* depo, const QDateTime& t, const char* tip, double gir, double cik,
                 double fyt, double no)
    {
        db.exec(S("INSERT INTO DEPOHRK (SATISNO, TIP, SIRANO, STOK_NO, DEPO_KODU, TARIH, AY, YIL, GIRMIK, CIKMIK, FIYAT, "
                  "FYT_USD, CARIKOD) VALUES (:R, :T, 1, :S, :D, :TR, :AY, :YIL, :G, :C, :F, :U, '320.001')"),
                {{S("R"), no}, {S("T"), S(tip)}, {S("S"), stok}, {S("D"), S(depo)}, {S("TR"), t},
                 {S("AY"), t.date().month()}, {S("YIL"), t.date().year()}, {S("G"), gir}, {S("C"), cik},
                 {S("F"), fyt}, {S("U"), fyt / 33}});
        // The upsert adds gir − cik to the existing quantity for that part and warehouse. For
        // example, 8 in followed by 3 out leaves 5. ON CONFLICT needs a unique key on (STOK_NO,
        // DEPO_KOD).
        db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR) VALUES (:S, :D, :M) ON CONFLICT "
                  "(STOK_NO, DEPO_KOD) DO UPDATE SET MIKTAR = STOKMIK.MIKTAR + excluded.MIKTAR"),
                {{S("S"), stok}, {S("D"), S(depo)}, {S("M"), gir - cik}});
    }
};

} // namespace

TEST_F(StokLook, StockAndCostReportsFromTheMainWindow)
{
    // Clearing here and again in TearDown keeps entries left by an earlier test out of this run.
    Targets().clear();
    reports::RegisterEntryPoints();
    RunDemoSeeds(db);
    ctx.Database1 = db;
    ctx.ServisDepoKodu = S("2");
    // The current year is used, so the movements from January to November fall inside the working
    // year the reports read.
    const int yil = QDate::currentDate().year();
    ctx.CalismaYiliNo = yil;
    ctx.CalismaYili = QString::number(yil);
    ctx.AktifKullanici.diger12 = S("E");
    hareketler(yil);
    // Monthly figures are stored for each month that has movements, before any report window
    // opens.
    for (int ay = 1; ay <= 11; ++ay)
        AylikRakamSakla(db, yil, ay);

    // The preview hook files each document under the name set in sonBaski just before the click. A
    // later preview under the same name replaces the earlier one.
    QMap<QString, report::Document> baskilar;
    QString sonBaski;
    report::SetPreviewHook([&](const report::Document& d) {
        baskilar.insert(sonBaski, d);
    });
    // onizle runs one button's action under a name, then saves the first page of whatever preview
    // was caught under that name.
    const auto onizle = [&](const QString& ad, const std::function<void()>& f) {
        sonBaski = ad;
        f();
        if (baskilar.contains(ad))
            keepPrint(baskilar.value(ad), ad);
    };
    // Both backends run this test at once: each writes its own file.
    QTemporaryDir gecici;
    ASSERT_TRUE(gecici.isValid());
    // The PDF goes to the look folder when it is set; otherwise it goes to a folder removed at the
    // end of the test.
    const QString pdf = QDir(dir().isEmpty() ? gecici.path() : dir()).filePath(S("envanter.pdf"));
    QStringList gorulen;
    // sira numbers the dialogs in the order they show. The two-digit prefix, as in "01-…", makes
    // the picture files sort in that order.
    int sira = 0;
    Gozcu gozcu;
    gozcu.handler = [&](QDialog* d) {
        const QString ad = QStringLiteral("%1-%2").arg(++sira, 2, 10, QLatin1Char('0')).arg(d->objectName());
        gorulen << d->windowTitle();
        // The cost analysis runs over the whole year with method 0, first with the grid output and
        // then as a preview with and without currency. It then runs months 1 to 11 with method 1
        // through btnToplu, and finally method 2 and the inventory button.
        if (auto* m = qobject_cast<TFormMaliAnaliz*>(d)) {
            keep(m, ad + S(".png"));
            m->DateEdit1->setText(QDate(yil, 1, 1).toString(S("dd.MM.yyyy")));
            m->DateEdit2->setText(QDate(yil, 12, 31).toString(S("dd.MM.yyyy")));
            m->rgYontem->button(0)->setChecked(true);
            m->ComboBox1->setCurrentText(S("Izgara"));
            m->BtnOZYAZ->click();
            m->ComboBox1->setCurrentText(S("Ön İzleme"));
            onizle(S("maliyet-yillik"), [&] { m->BtnOZYAZ->click(); });
            m->cxDovizli->setChecked(true);
            onizle(S("maliyet-yillik-dovizli"), [&] { m->BtnOZYAZ->click(); });
            m->cxDovizli->setChecked(false);
            m->rgYontem->button(1)->setChecked(true);
            m->cbYil->setCurrentText(QString::number(yil));
            m->ComboBox2->setCurrentText(S("1"));
            m->ComboBox3->setCurrentText(S("11"));
            onizle(S("maliyet-aylik"), [&] { m->btnToplu->click(); });
            keep(m, ad + S("-aylik.png"));
            m->rgYontem->button(2)->setChecked(true);
            onizle(S("maliyet-fifo"), [&] { m->BtnOZYAZ->click(); });
            onizle(S("envanter-listesi"), [&] { m->BtnEnv->click(); });
        } else if (auto* e = qobject_cast<TFormEnvanter*>(d)) {
            keep(e, ad + S(".png"));
            // The four RadioGroup1 choices each run over the whole year. Only the first one goes
            // to PDF.
            for (int y = 0; y < 4; ++y) {
                e->RadioGroup1->setCurrentIndex(y);
                e->DateEdit1->setText(QDate(yil, 1, 1).toString(S("dd.MM.yyyy")));
                e->DateEdit2->setText(QDate(yil, 12, 31).toString(S("dd.MM.yyyy")));
                e->BitBtn1->click();
                if (y == 0) {
                    e->ComboBox1->setCurrentText(S("PDF"));
                    // answerFile supplies the path the save dialog asks for, and BtnOZYAZClick is
                    // expected to return the file it wrote.
                    messages.answerFile(pdf);
                    EXPECT_EQ(e->BtnOZYAZClick(), pdf);
                } else {
                    e->ComboBox1->setCurrentText(S("Ön İzleme"));
                    // The progress window the run shows, kept at its first step.
                    auto alindi = std::make_shared<std::atomic<bool>>(false);
                    IsIzleyici::setAdimKancasi([&, alindi, y](int, int) {
                        // exchange returns the previous value, so only the first step's call goes
                        // on to take the picture.
                        if (alindi->exchange(true))
                            return;
                        // BlockingQueuedConnection makes the calling thread wait until the GUI
                        // thread has taken the picture, so the window is kept at its first step.
                        // This needs the hook to be called from a thread other than the GUI
                        // thread.
                        QMetaObject::invokeMethod(
                            qApp,
                            [&, y] {
                                if (TIlerlemePenceresi* p = AcikIlerlemePenceresi())
                                    keep(p, ad + QStringLiteral("-ilerleme-%1.png").arg(y));
                            },
                            Qt::BlockingQueuedConnection);
                    });
                    onizle(QStringLiteral("envanter-%1").arg(y), [&] { e->BtnOZYAZ->click(); });
                    IsIzleyici::setAdimKancasi({});
                    // A false value means no step was reported for this choice y.
                    EXPECT_TRUE(*alindi) << y;
                }
            }
        } else if (auto* a = qobject_cast<TFormServisAylikRapor2*>(d)) {
            // The month is set to index 5 before the pictures. Each chart button is found by its
            // object name and kept after its click.
            a->cbAy->setCurrentIndex(5);
            keep(a, ad + S(".png"));
            for (const char* b : {"BtnGrafik_SG_TPL", "BtnGrafik_IE_TPL"}) {
                a->findChild<QPushButton*>(S(b))->click();
                keep(a, ad + QStringLiteral("-%1.png").arg(S(b)));
            }
            a->BtnGrafikCik->click();
            onizle(S("servis-gelir"), [&] { a->BtnServisGelir->click(); });
            onizle(S("iscilik-detay"), [&] { a->findChild<QPushButton*>(S("BtnDetay_IG_MEK_ATL"))->click(); });
            // BtnListe is clicked after the previews. Any dialog it shows reaches the handler
            // through the same filter.
            a->BtnListe->click();
        } else if (auto* l = qobject_cast<TFormServisAylikRapList*>(d)) {
            // An empty month text is set before BtnGosterClick fills the list. The listing
            // document is then kept as two pages.
            l->cbAy->setCurrentText(QString());
            l->BtnGosterClick();
            keep(l, ad + S(".png"));
            keepPrint(AylikListeBelgesi(l->satirlar(), S("DEMO SERVİS")), S("aylik-liste"), 2);
        } else if (auto* bm = qobject_cast<TFormBankoMaliyet*>(d)) {
            bm->DateEdit1->setText(QDate(yil, 1, 1).toString(S("dd.MM.yyyy")));
            bm->BtnListele->click();
            // The resize comes before keep(), so the picture is 1100 by 600.
            bm->resize(1100, 600);
            keep(bm, ad + S(".png"));
            onizle(S("banko-maliyet"), [&] { bm->BtnYazdir->click(); });
        } else if (auto* s = qobject_cast<report::TSorguDlg*>(d)) {
            keep(s, ad + S(".png"));
            // OK already closes the query dialog, so the handler returns here and skips the reject
            // below.
            s->OKBtn->click();
            return;
        } else {
            keep(d, ad + S(".png"));
            if (auto* lf = qobject_cast<report::TListeForm*>(d)) {
                // Other list forms print as a preview under the dialog's own name with "-baski"
                // added.
                lf->CmbCikti->setCurrentText(report::OutputPreview);
                onizle(ad + S("-baski"), [&] { lf->BtnListeClick(); });
            }
        }
        // Rejecting each handled dialog ends its exec, so the double-click that opened it can
        // return and the next menu item can run.
        d->reject();
    };

    TAnaForm main(ctx);
    main.resize(1366, 768);
    main.show();
    QApplication::processEvents();
    // The command opens the lists and reports menu. The loop keeps the last TFormListe found among
    // the top-level widgets.
    main.triggerCommand(S("TileListeVeRaporlar"));
    QApplication::processEvents();
    TFormListe* menu = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormListe*>(w))
            menu = f;
    ASSERT_TRUE(menu);
    // Expanding every group lets the menu picture show all its items.
    for (int g = 0; g < menu->tvListe->topLevelItemCount(); ++g)
        menu->tvListe->topLevelItem(g)->setExpanded(true);
    keep(menu, S("00-menu.png"));
    for (const char* text : {"Maliyet Analiz", "Envanter Raporu", "Aylık Servis - Yedek Parça Raporu",
                             "Banko Satış Maliyet", "Yedek Parça Stok Hareketleri", "Yedek Parça Stok Bilgileri",
                             "Yedek Parça Tüketim", "En Çok Kullanılan Yedek Parçalar",
                             "Bekleyen Parça (Backorder) Listesi", "Parça Bekleyen İşemirleri", "Çekirdek (Core) Stok"}) {
        QTreeWidgetItem* item = nullptr;
        // Only items one level under the groups are searched, and their text must match exactly.
        // The first match stops the outer loop.
        for (int g = 0; g < menu->tvListe->topLevelItemCount() && !item; ++g)
            for (int r = 0; r < menu->tvListe->topLevelItem(g)->childCount(); ++r)
                if (menu->tvListe->topLevelItem(g)->child(r)->text(0) == S(text))
                    item = menu->tvListe->topLevelItem(g)->child(r);
        ASSERT_TRUE(item) << text;
        menu->tvListe->setCurrentItem(item);
        // The double-click opens the report. processEvents then lets the filter's queued handler
        // call run for the dialog it shows.
        menu->tvListeDblClick();
        QApplication::processEvents();
    }
    menu->close();
    EXPECT_TRUE(gorulen.contains(S("Maliyet Analizi")));
    EXPECT_TRUE(gorulen.contains(S("Aylık Yedek Parça Raporu")));
    EXPECT_TRUE(gorulen.contains(S("Aylık Rapor Listesi")));
    // The PDF file must exist after the first inventory choice has run.
    EXPECT_TRUE(QFile::exists(pdf));
    for (const char* b : {"maliyet-yillik", "maliyet-aylik", "maliyet-fifo", "servis-gelir"})
        EXPECT_TRUE(baskilar.contains(S(b))) << b;
}
