// The demo company's counter from the main window: "Satış İşlemleri" lists
// the sales; the clerk makes a dispatch note, invoices it from the note
// picker, saves and previews "Fatura Kes"; an invoice to the e-invoice
// customer asks for its mailbox and is never printed on paper. With
// TORNALY_LOOK_DIR set every window is kept there as a picture.
#include "testsupport/TestSupport.h"
#include "aftersales/AftersalesEntry.h"
#include "aftersales/AftersalesSchema.h"
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingEntry.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/sales/forms/SatisA.h"
#include "invoicing/sales/forms/SatisBak.h"
#include "mainwindow/A_Pro.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "mainwindow/Targets.h"
#include "sql/SqlHelpers.h"
#include "startup/EmbeddedDemo.h"
#include "util/Utf8.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>

namespace tornaly::test {

using namespace tornaly::invoicing;
using text::S;

namespace {

class SatisLookTest : public DbTest {
protected:
    // The invoicing and aftersales schemas are both registered because the test reads tables from
    // each, including the sales periods and the call rows checked at the end.
    void registerSchema() override
    {
        invoicing::RegisterSchema();
        aftersales::RegisterSchema();
    }
    // Returns the first column of the first row, or a null QVariant when there is no row, so that
    // toString() gives an empty text and toInt() gives 0 for an empty result.
    QVariant scalar(const QString& sql, const QVariantMap& binds = {})
    {
        Query q(db, sql);
        q.bindAll(binds).exec();
        return q.next() ? q.value(0) : QVariant();
    }
};

QString lookDir() { return qEnvironmentVariable("TORNALY_LOOK_DIR"); }

// Always shows the widget and processes events so it is laid out even when no pictures are kept;
// only with the directory set is it grabbed and saved as "<ad>.png", creating the directory if
// needed.
void resim(QWidget* w, const char* ad)
{
    w->show();
    QApplication::processEvents();
    if (lookDir().isEmpty())
        return;
    QDir().mkpath(lookDir());
    w->grab().save(QDir(lookDir()).filePath(S(ad) + S(".png")));
}

// The sale window the browser's "Yeni" opened last.
TFormSatisA* sonSatis(QWidget* bak)
{
    // Returns null when the browser has no sale window, so callers must check before using it.
    const QList<TFormSatisA*> l = bak->findChildren<TFormSatisA*>();
    return l.isEmpty() ? nullptr : l.last();
}

void tipSec(TFormSatisA* f, const QString& tip)
{
    // Checks the radio button at the letter's position in SatisTipleri, then cxButton1 confirms
    // the chosen type.
    f->cxRgTip[int(SatisTipleri().indexOf(tip))]->setChecked(true);
    f->cxButton1->click();
}

} // namespace

TEST_F(SatisLookTest, DemoCounterFromTheMainWindow)
{
    // Cleared first so that "TileSatisIslemleri" resolves only to the entry points registered
    // below.
    Targets().clear();
    invoicing::RegisterEntryPoints();
    aftersales::RegisterEntryPoints(); // the sales call periods
    RunDemoSeeds(db);
    const QDate bugun = QDate::currentDate();
    ctx.Database1 = db;
    // The working period spans the whole current year, so documents dated today fall inside it.
    ctx.CalismaYili = QString::number(bugun.year());
    ctx.DonemBasTarih = QDate(bugun.year(), 1, 1);
    ctx.DonemBitTarih = QDate(bugun.year(), 12, 31);
    ctx.AktifKullanici.satis = S("Y");
    ctx.AktifKullanici.stok = S("Y");
    // Warehouse "1" matches the warehouse the stock query below reads quantities from.
    ctx.AktifKullanici.depo = S("1");
    ctx.AktifKullanici.stok_fiyat = 2;
    ctx.AktifKullanici.diger27 = S("H");
    // The lowest 120.% account not flagged for e-invoice; efatura is the lowest account that is
    // flagged.
    const QString musteri = scalar(S("SELECT MIN(CARI_KOD) FROM CARI WHERE CARI_KOD LIKE '120.%' AND "
                                     "COALESCE(EF_MUKELLEF, 0) = 0"))
                                .toString();
    const QString efatura = scalar(S("SELECT MIN(CARI_KOD) FROM CARI WHERE EF_MUKELLEF = 1")).toString();
    ASSERT_FALSE(musteri.isEmpty());
    ASSERT_FALSE(efatura.isEmpty());
    // Two parts the warehouse holds.
    QStringList parcalar;
    {
        // At least 3 in stock, ordered by STOK_NO so that the same two parts are picked on every
        // run.
        Query q(db, S("SELECT S.STOK_KOD_NO FROM STOK S JOIN STOKMIK M ON M.STOK_NO = S.STOK_NO "
                      "WHERE M.DEPO_KOD = '1' AND M.MIKTAR >= 3 ORDER BY S.STOK_NO"));
        q.exec();
        while (q.next() && parcalar.size() < 2)
            parcalar << q.str(S("STOK_KOD_NO"));
    }
    ASSERT_EQ(parcalar.size(), 2);
    ASSERT_GT(scalar(S("SELECT COUNT(*) FROM KOORFAT WHERE FATFORM_ADI = 'Satış Faturası'")).toInt(), 0)
        << "the demo's sales design";
    ASSERT_GT(scalar(S("SELECT COUNT(*) FROM SATIS")).toInt(), 0) << "the demo's sales";
    ASSERT_GT(scalar(S("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = 'B'")).toInt(), 0) << "the demo's sales periods";

    TAnaForm main(ctx);
    main.resize(1366, 768);
    resim(&main, "satis-00-ana-pencere");

    // These are filled inside the modal runner and checked only after triggerCommand returns.
    double notNo = 0, faturaNo = 0;
    int listeler = 0, secimler = 0, onizlemeler = 0;
    QString basilan;
    // Counts previews and keeps the texts d.texts(1) gives, joined by '|', for the checks at the
    // end.
    report::SetPreviewHook([&](const report::Document& d) {
        ++onizlemeler;
        basilan = d.texts(1).join(QLatin1Char('|'));
        if (!lookDir().isEmpty())
            report::PageImage(d, 0, 96).save(QDir(lookDir()).filePath(S("satis-08-fatura-kes-onizleme.png")));
    });
    // Every modal dialog goes through this callback instead of running its own loop; any dialog
    // that is not a TFormSatisBak is rejected unshown. The previous runner is restored after the
    // command.
    ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        auto* b = qobject_cast<TFormSatisBak*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        // The picker is the same browser class with its selection button visible; it is reached
        // from BtnIrsaliye inside the browser branch below, and expects only the one note saved
        // there.
        if (b->BtnSecim->isVisibleTo(b)) { // the note picker of "İrsaliye Ekle"
            ++secimler;
            EXPECT_EQ(b->TableBak->rowCount(), 1);
            b->GridBak->setCurrentIndex(b->TableBak->index(0, 0));
            resim(b, "satis-05-irsaliye-secimi");
            b->BtnSecim->click();
            // Returns whatever result the selection button left on the dialog.
            return d.result();
        }
        ++listeler;
        resim(b, "satis-01-satis-islemleri");

        // The dispatch note.
        b->BtnYeni->click();
        TFormSatisA* n = sonSatis(b);
        if (!n) {
            ADD_FAILURE() << "no sale window";
            return int(QDialog::Rejected);
        }
        n->resize(1366, 768);
        // Replaces the account picker so the form takes the chosen customer without another
        // dialog.
        n->cariSecici = [&] { return musteri; };
        resim(n, "satis-02-yeni-satis-tip-secimi");
        tipSec(n, S("İ"));
        n->EditIRSNO->setText(S("IRS-%1-001").arg(bugun.year()));
        n->EditIRSTARIH->setDate(bugun);
        for (const QString& p : parcalar) {
            n->stokAra(p, 0);
            n->AlisEkle();
        }
        n->AlisEkle(); // the same part again: one line of two
        resim(n, "satis-03-irsaliye-satirlari");
        n->BtnSAKLA->click();
        // A form no longer in editing state means the save went through; otherwise the collected
        // messages explain why.
        EXPECT_FALSE(n->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
        notNo = n->satis().satisNo();
        resim(n, "satis-04-irsaliye-kaydedildi");
        n->close();

        // The invoice of the note.
        b->BtnYeni->click();
        TFormSatisA* f = sonSatis(b);
        f->resize(1366, 768);
        f->cariSecici = [&] { return musteri; };
        tipSec(f, S("F"));
        // Opens the nested note picker, which adds the note's two lines to the invoice.
        f->BtnIrsaliye->click();
        EXPECT_EQ(f->satis().satirlar.size(), 2);
        resim(f, "satis-06-fatura-irsaliyeden");
        f->BtnSAKLA->click();
        EXPECT_FALSE(f->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
        faturaNo = f->satis().satisNo();
        resim(f, "satis-07-fatura-kaydedildi");
        // "Fatura Kes" on the counter's own design, from the button's drop-down.
        QAction* desen = nullptr;
        // The drop-down menu is found by its object name; if several actions match, the last
        // matching action is used.
        for (QMenu* m : f->findChildren<QMenu*>(S("PopupFatKes")))
            for (QAction* a : m->actions())
                if (a->text() == S("Satış Faturası"))
                    desen = a;
        if (!desen) {
            ADD_FAILURE() << "no sales design";
            return int(QDialog::Rejected);
        }
        // Runs the preview hook, so the preview count becomes one and the printed texts are
        // captured.
        desen->trigger();
        f->close();

        // The e-invoice customer: two mailboxes, so the clerk picks one; no paper print.
        b->BtnYeni->click();
        TFormSatisA* e = sonSatis(b);
        e->resize(1366, 768);
        e->cariSecici = [&] { return efatura; };
        tipSec(e, S("R"));
        e->stokAra(parcalar.first(), 0);
        e->AlisEkle();
        e->BtnSAKLA->click();
        // The first save is refused until a mailbox is chosen; the last mailbox in the combo is
        // then picked.
        EXPECT_EQ(messages.lastText(), S("Lütfen E-Fatura Posta Kutusunu Seçiniz!"));
        resim(e, "satis-09-efatura-posta-kutusu");
        e->CmbPostaKutusu->setCurrentIndex(e->CmbPostaKutusu->count() - 1);
        e->BtnSAKLA->click();
        EXPECT_FALSE(e->duzenleniyor()) << messages.texts().join(S(" | ")).toStdString();
        // The paper print is refused, so no second preview is counted.
        e->BtnFATKES->click();
        EXPECT_EQ(messages.lastText(), S("E-Fatura Müşterisine Matbu Fatura Kesilemez."));
        resim(e, "satis-10-efatura-kaydedildi");
        e->close();

        b->listeyiAc();
        resim(b, "satis-11-liste");
        // Rejecting closes the browser, which lets triggerCommand return.
        return int(QDialog::Rejected);
    });
    main.triggerCommand(S("TileSatisIslemleri"));
    SetModalRunner(onceki);
    report::SetPreviewHook({});
    EXPECT_EQ(listeler, 1);
    EXPECT_EQ(secimler, 1);
    EXPECT_EQ(onizlemeler, 1);
    ASSERT_GT(faturaNo, 0);
    // One SATISAYR row for each of the note's two lines links the note to the invoice.
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM SATISAYR WHERE SATIS_NO = :N AND FAT_NO = :F"),
                     {{S("N"), notNo}, {S("F"), faturaNo}})
                  .toInt(),
              2);
    // The print names the dispatch note's number where the design asks for it.
    EXPECT_TRUE(basilan.contains(S("IRS-%1-001").arg(bugun.year()))) << basilan.toStdString();
    EXPECT_FALSE(basilan.contains(S("Par.Tut."))) << basilan.toStdString();
    // The invoice gets one ARAMAPER row of type 'B' for each sales period.
    EXPECT_EQ(scalar(S("SELECT COUNT(*) FROM ARAMAPER WHERE MUS_TIP = 'B' AND SATIS_NO = :F"), {{S("F"), faturaNo}}).toInt(),
              scalar(S("SELECT COUNT(*) FROM PERIYOT WHERE SAT_SER = 'B'")).toInt());
}

} // namespace tornaly::test
