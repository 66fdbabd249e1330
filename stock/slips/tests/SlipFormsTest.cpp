#include "connection/DialogRunner.h"
#include "help/Yardim.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "stock/StockEntry.h"
#include "stock/StockSchema.h"
#include "stock/count/MikDevret.h"
#include "stock/count/StokAyPrm.h"
#include "stock/ledger/StokMik.h"
#include "stock/movements/DepoHrkForm.h"
#include "stock/slips/StkFis.h"
#include "stock/slips/StkFisAktarim.h"
#include "export/SpreadsheetReader.h"
#include "stock/slips/StkFisIrsaliye.h"
#include "export/TableExport.h"
#include "stock/slips/StokFisi.h"
#include "stock/slips/StokFisBak.h"
#include "stock/common/ListeGorunumu.h"
#include "stock/tools/QRListForm.h"
#include "stock/catalog/Kodlar.h"
#include "platform/Desktop.h"
#include "personnel/Personel.h"
#include "money/Money.h"
#include "progress/UzunIs.h"
#include "testsupport/IlerlemeSupport.h"
#include "testsupport/TestSupport.h"
#include "settings/Settings.h"
#include "testsupport/HucreDugmesiTiklama.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"
#include "testsupport/LookSupport.h"
#include "util/Utf8.h"
#include "util/WebPages.h"
#include "services/MuhasebeEntegre.h"
#include "testsupport/CalismaYili.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDoubleSpinBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStandardItemModel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using namespace tornaly;
using namespace tornaly::stock;

namespace {

using tornaly::text::S;

void tus(QWidget* w, int key, const QString& metin = {})
{
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier, metin);
    QApplication::sendEvent(w, &e);
}

class StockSlipFormsTest : public test::DbTest {
protected:
    void registerSchema() override { stock::RegisterSchema(); }
    void SetUp() override
    {
        DbTest::SetUp();
        ctx.Database1 = db;
        ctx.CalismaYiliNo = 2026;
        ctx.AktifKullanici.per_kod = S("P01");
        ctx.AktifKullanici.diger06 = S("Y");
        ctx.AktifKullanici.stok = S("Y");
        ctx.AktifKullanici.DepoTransferOnayi = true;
        db.exec(S("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yan Depo')"));
        for (int i = 1; i <= 3; ++i)
            db.exec(S("INSERT INTO STOK (STOK_NO, STOK_KOD_NO, STOK_ADI_TR, BARKOD, PAY, KDV, FYT_KUR, ALIS_FYT_TL) "
                      "VALUES (:N, :K, 'Parça', :B, 'P', 20, 'TL', 10)"),
                    {{S("N"), i}, {S("K"), S("P-%1").arg(i)}, {S("B"), S("B%1").arg(i)}});
        report::SetPreviewHook([](const report::Document&) {});
    }
    void TearDown() override
    {
        report::SetPreviewHook({});
        DbTest::TearDown();
    }
    int say(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -1;
    }
    // Parts 1 to 3 in warehouse 1, two of each, `sayim` of each counted.
    void sayimStoklari(int sayim)
    {
        for (int no = 1; no <= 3; ++no)
            db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (:N, '1', 2, :S, 2)"),
                    {{S("N"), no}, {S("S"), sayim}});
    }
    // The hand-held terminal's count file holding `satirlar`, in `dir`.
    static QString terminalDosyasi(const QTemporaryDir& dir, const QByteArray& satirlar)
    {
        const QString yol = dir.filePath(S("sayim.txt"));
        QFile dosya(yol);
        EXPECT_TRUE(dosya.open(QIODevice::WriteOnly));
        dosya.write(satirlar);
        return yol;
    }
    // A new slip of `tip` opened from the list, with warehouse "1" on both
    // sides, part P-1 on a line and `aciklama` as its first description.
    TFormStkFis* yeniDoluFis(TFormStokFisBak& b, QChar tip, const QString& aciklama)
    {
        b.YeniFis(tip);
        TFormStkFis* f = b.sonPencere();
        if (!f)
            return nullptr;
        f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
        f->CmbGirDepo->setCurrentIndex(f->CmbGirDepo->findData(S("1")));
        f->EditAra->setText(S("P-1"));
        f->EditAraEnter();
        f->StokEkle();
        f->EditAciklama1->setText(aciklama);
        return f;
    }
};

TEST_F(StockSlipFormsTest, BarcodeReaderModeByKeys)
{
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    EXPECT_EQ(f->LblTip->text(), S("Fire"));
    EXPECT_FALSE(f->CmbGirDepo->isVisible());

    tus(f->GridStok, Qt::Key_F5);
    EXPECT_TRUE(f->barkodModu());
    EXPECT_EQ(f->LblMod->text(), S("Barkod Aktif"));
    EXPECT_EQ(f->BtnBarkod->text(), S("Klavye F5"));
    EXPECT_EQ(f->LblAraAlan->text(), S("Barkod a Göre"));
    tus(f->GridStok, Qt::Key_F5);
    EXPECT_EQ(f->LblMod->text(), S("Klavye Aktif"));
    EXPECT_EQ(f->LblAraAlan->text(), S("Kod a Göre"));

    // F9, the code, F9: the part is added; the same code again keeps one line.
    for (int n = 0; n < 2; ++n) {
        tus(f->GridStok, Qt::Key_F9);
        EXPECT_TRUE(f->barkodModu());
        tus(f->GridStok, Qt::Key_B, S("b"));
        tus(f->GridStok, Qt::Key_X, S("x"));
        tus(f->GridStok, Qt::Key_Backspace);
        tus(f->GridStok, Qt::Key_2, S("2"));
        tus(f->GridStok, Qt::Key_F9);
    }
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_EQ(f->fis().satirlar[0].STOK_KOD_NO, S("P-2"));
    EXPECT_DOUBLE_EQ(f->fis().satirlar[0].FIYAT, 10);

    // An unknown code adds nothing and, after the closing F9, goes back to the keyboard.
    tus(f->GridStok, Qt::Key_F9);
    tus(f->GridStok, Qt::Key_Z, S("z"));
    tus(f->GridStok, Qt::Key_F9);
    EXPECT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_FALSE(f->barkodModu());

    // The code search box: a part number adds on a pick from the list.
    f->EditAra->setText(S("P-3"));
    f->EditAraEnter();
    f->StokEkle();
    EXPECT_EQ(f->fis().satirlar.size(), 2);

    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("3")));
    f->EditAciklama1->setText(S("Kırık"));
    tus(f->GridSatir, Qt::Key_F2);
    EXPECT_TRUE(fp.isNull() || !fp->isVisible()) << messages.lastText().toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'F' AND DEPO_KODU = '3'")), 2);
    EXPECT_TRUE(StokMikFarklari(db, 1e-9).isEmpty());
    delete fp.data();
}

// The part list answers the keys of every editor's search: Enter searches,
// Down in the box moves in the results, a second Enter goes to them and Enter
// there adds the line (the focus goes to the lines, for its quantity);
// Ctrl+U and Ctrl+L jump between results and lines; Ctrl+A from the box turns
// to names, found anywhere in the name whatever its case.
TEST_F(StockSlipFormsTest, APartIsFoundAndAddedByKeyboard)
{
    db.exec(S("UPDATE STOK SET STOK_ADI_TR = 'Fren Balatası' WHERE STOK_NO = 3"));
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    QApplication::setActiveWindow(f);
    f->EditAra->setFocus();
    QTest::keyClicks(f->EditAra, S("P-"));
    QTest::keyClick(f->EditAra, Qt::Key_Return);
    ASSERT_EQ(f->QStok->rowCount(), 3);
    EXPECT_EQ(QApplication::focusWidget(), f->EditAra);
    QTest::keyClick(f->EditAra, Qt::Key_Down);
    EXPECT_EQ(f->GridStok->currentIndex().row(), 1);
    QTest::keyClick(f->EditAra, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f->GridStok);
    QTest::keyClick(f->GridStok, Qt::Key_Return);
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_EQ(f->fis().satirlar[0].STOK_KOD_NO, S("P-2"));
    EXPECT_EQ(QApplication::focusWidget(), f->GridSatir);

    QTest::keyClick(f->GridSatir, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->GridStok);
    QTest::keyClick(f->GridStok, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f->GridSatir);

    f->EditAra->setFocus();
    QTest::keyClick(f->EditAra, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(f->LblAraAlan->text(), S("Ada Göre"));
    f->EditAra->clear();
    QTest::keyClicks(f->EditAra, S("BALATA"));
    QTest::keyClick(f->EditAra, Qt::Key_Return);
    ASSERT_EQ(f->QStok->rowCount(), 1);
    QTest::keyClick(f->EditAra, Qt::Key_Return);
    QTest::keyClick(f->GridStok, Qt::Key_Return);
    ASSERT_EQ(f->fis().satirlar.size(), 2);
    EXPECT_EQ(f->fis().satirlar[1].STOK_KOD_NO, S("P-3"));
    delete fp.data();
}

// The slip is a window of its own beside the main window. Its keys stand in
// one layer, bound once each: F2 and Ctrl+S save, F6 and Ctrl+P print, F5
// turns the barcode reader on; Esc asks about an unsaved slip as "Kapat" and
// the close box do.
TEST_F(StockSlipFormsTest, TheSlipsKeysAreOneLayerAndEscAsks)
{
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_TRUE(f->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_TRUE(test::CakisanTuslar(f).isEmpty()) << test::CakisanTuslar(f).join(S("; ")).toStdString();
    const std::pair<QKeySequence, BelgeKomutu> beklenen[] = {
        {QKeySequence(Qt::Key_F2), BelgeKomutu::Kaydet},
        {QKeySequence(Qt::CTRL | Qt::Key_S), BelgeKomutu::Kaydet},
        {QKeySequence(Qt::Key_F6), BelgeKomutu::Yazdir},
        {QKeySequence(Qt::CTRL | Qt::Key_P), BelgeKomutu::Yazdir},
    };
    for (const auto& b : beklenen)
        EXPECT_TRUE(f->tuslar().contains(b)) << b.first.toString().toStdString();

    f->GridSatir->setFocus();
    QTest::keyClick(f->GridSatir, Qt::Key_F5);
    EXPECT_TRUE(f->barkodModu());
    QTest::keyClick(f->GridSatir, Qt::Key_F5);
    EXPECT_FALSE(f->barkodModu());

    test::HerYoldaSorar(f, f->BtnKapat, messages, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);

    f->EditAra->setText(S("P-2"));
    f->EditAraEnter();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("3")));
    f->EditAciklama1->setText(S("Kırık"));
    f->GridSatir->setFocus();
    QTest::keyClick(f->GridSatir, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(fp.isNull() || !fp->isVisible()) << messages.lastText().toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'F' AND DEPO_KODU = '3'")), 1);
    delete fp.data();
}

// A line's "Seri/Parti No" is picked from the part's batches that still hold
// stock (the cell's "..." button; a double click opens no picker); the slip
// saves with the picked batch, and a closed picker keeps what the line had.
TEST_F(StockSlipFormsTest, ALinesBatchIsPickedFromThePartsBatchesInStock)
{
    for (const auto& [seri, miktar] : {std::pair{"L1", 5.0}, std::pair{"L2", 3.0}, std::pair{"L3", 2.0}}) {
        StokFisi g = YeniStokFisi(ctx, db, u'L');
        g.TARIH = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        g.GIRDEPO = S("1");
        g.ACIKLAMA1 = S("Giriş");
        const int i = StokFisineEkle(ctx, g, *StokKartiOzeti(db, 1), {miktar, std::nullopt, true});
        g.satirlar[i].SERINO = S(seri);
        StokFisiKaydet(ctx, db, g);
    }
    {
        StokFisi c = YeniStokFisi(ctx, db, u'F'); // L3 is used up: not offered
        c.TARIH = QDateTime(QDate(2026, 3, 2), QTime(0, 0));
        c.CIKDEPO = S("1");
        c.ACIKLAMA1 = S("Çıkış");
        const int i = StokFisineEkle(ctx, c, *StokKartiOzeti(db, 1), {2.0, std::nullopt, true});
        c.satirlar[i].SERINO = S("L3");
        StokFisiKaydet(ctx, db, c);
    }
    QStringList listelenen;
    QString secilecek = S("L2");
    SetModalRunner([&](QDialog& d) {
        auto* v = d.findChild<QTableView*>(S("GridSeriNo"));
        if (d.objectName() != S("FormPartiSeriNoStok") || !v)
            return int(QDialog::Rejected);
        listelenen.clear();
        d.show();
        test::LookSupport().sakla(&d, "stok-fisi-seri-secimi.png");
        for (int r = 0; r < v->model()->rowCount(); ++r)
            listelenen << v->model()->index(r, 0).data().toString();
        EXPECT_EQ(v->model()->headerData(1, Qt::Horizontal).toString(), S("Giriş Tarih"));
        EXPECT_EQ(v->model()->headerData(4, Qt::Horizontal).toString(), S("Stok Miktar"));
        if (v->model()->rowCount() > 0) {
            EXPECT_EQ(Query::toDateTime(v->model()->index(0, 1).data(Qt::EditRole)).date(), QDate(2026, 3, 1));
            // Shown as every other date of the program, on each engine.
            EXPECT_EQ(v->model()->index(0, 1).data().toString(), S("01.03.2026"));
        }
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (!secilecek.isEmpty() && v->model()->index(r, 0).data().toString() == secilecek) {
                v->setCurrentIndex(v->model()->index(r, 0));
                d.findChild<QPushButton*>(S("BtnSec"))->click();
                return d.result();
            }
        return int(QDialog::Rejected);
    });
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    f->EditAra->setText(S("P-1"));
    f->EditAraEnter();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    const int seriKolonu = 6;
    ASSERT_EQ(f->GridSatir->horizontalHeaderItem(seriKolonu)->text(), S("Seri/Parti No"));
    test::HucreyeCiftTikla(f->GridSatir, 0, seriKolonu);
    EXPECT_EQ(listelenen, QStringList{}) << "a double click opens no picker";
    EXPECT_EQ(f->fis().satirlar[0].SERINO, QString());
    test::HucreDugmesineTikla(f->GridSatir, 0, seriKolonu);
    EXPECT_EQ(listelenen, (QStringList{S("L1"), S("L2")}));
    EXPECT_EQ(f->fis().satirlar[0].SERINO, S("L2"));
    EXPECT_EQ(f->GridSatir->item(0, seriKolonu)->text(), S("L2"));
    secilecek.clear();
    test::HucreDugmesineTikla(f->GridSatir, 0, seriKolonu);
    EXPECT_EQ(f->fis().satirlar[0].SERINO, S("L2"));
    SetModalRunner({});

    f->EditAciklama1->setText(S("Kırık"));
    f->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'F' AND SERINO = 'L2' AND CIKMIK = 1")), 1)
        << messages.lastText().toStdString();
    delete fp.data();
}

// "Excelden Aktar" shows the rows read and the faulty ones before anything is
// added, and the faulty list goes to a workbook; "Kapat" adds nothing, and
// "Aktar" with "Maliyeti Aktar" cleared adds the rows at the card's price.
TEST_F(StockSlipFormsTest, TheExcelImportShowsBothListsAndTakesTheCostOnlyWhenAsked)
{
    QTemporaryDir dir;
    const QString sayfa = dir.filePath(S("fis.xlsx"));
    const QString hataliDosya = dir.filePath(S("hatali.xlsx"));
    {
        QStandardItemModel m(3, 3);
        m.setHorizontalHeaderLabels({S("Stok Kodu"), S("Miktar"), S("Birim Maliyet")});
        const char* satirlar[][3] = {{"P-1", "2", "7"}, {"YOK-9", "1", "1"}, {"P-2", "3", "4"}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                m.setItem(r, c, new QStandardItem(S(satirlar[r][c])));
        ExportModel(m, ExportFormat::Xlsx, sayfa);
    }
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    int acilis = 0;
    QStringList dogru, hatali;
    SetModalRunner([&](QDialog& d) {
        auto* p = qobject_cast<TFormStkFisAktarim*>(&d);
        if (!p)
            return int(QDialog::Rejected);
        ++acilis;
        dogru.clear();
        hatali.clear();
        for (int r = 0; r < p->GridDogru->rowCount(); ++r)
            dogru << p->GridDogru->item(r, 0)->text();
        for (int r = 0; r < p->GridHatali->rowCount(); ++r)
            hatali << p->GridHatali->item(r, 0)->text();
        EXPECT_TRUE(p->ChkMaliyet->isChecked());
        p->show();
        test::LookSupport().sakla(p, "stok-fisi-excel-paneli.png");
        if (acilis == 1) {
            messages.answerFile(hataliDosya);
            p->BtnHataliExcel->click();
            p->BtnKapat->click();
        } else {
            p->ChkMaliyet->setChecked(false);
            p->BtnAktar->click();
        }
        return p->result();
    });
    for (int kez = 0; kez < 2; ++kez) {
        messages.clear();
        messages.answer(MsgYes);
        messages.answerFile(sayfa);
        f->BtnExcel->click();
        EXPECT_TRUE(messages.texts().contains(S("Hatalı okunan stoklar mevcut!"))) << kez;
        EXPECT_EQ(dogru, (QStringList{S("P-1"), S("P-2")})) << kez;
        EXPECT_EQ(hatali, QStringList{S("YOK-9")}) << kez;
        if (kez == 0) {
            EXPECT_TRUE(QFileInfo::exists(hataliDosya));
            EXPECT_TRUE(f->fis().satirlar.isEmpty()) << "Kapat adds nothing";
        }
    }
    SetModalRunner({});
    EXPECT_EQ(acilis, 2);
    ASSERT_EQ(f->fis().satirlar.size(), 2);
    EXPECT_DOUBLE_EQ(f->fis().satirlar[0].MIKTAR, 2);
    EXPECT_DOUBLE_EQ(f->fis().satirlar[0].FIYAT, 10) << "the card's purchase price, not the sheet's cost";
    EXPECT_EQ(messages.lastText(), S("2 adet sayım aktarımı tamamlandı"));
    f->BtnIptal->click();
    delete fp.data();
}

TEST_F(StockSlipFormsTest, BrowseOpensAtMostTwoSlipWindowsAndDeletes)
{
    TFormStokFisBak b(ctx);
    b.show();
    b.MenuTip->findChild<QAction*>(S("YeniFisO"))->trigger();
    TFormStkFis* ilk = b.sonPencere();
    ASSERT_NE(ilk, nullptr);
    EXPECT_EQ(ilk->LblTip->text(), S("Depo Transferi"));
    b.YeniFis(u'D');
    TFormStkFis* acilis = b.sonPencere();
    ASSERT_EQ(TFormStkFis::AcikPencereSayisi(), 2);
    b.YeniFis(u'F');
    EXPECT_EQ(messages.lastText(), S("2 den fazla Stok Fişi Penceresi ile Çalışılmaz.Lütfen Stok Fişi Pencerelerinden "
                                     "Birini Kapatıp Bu Kaydı yeniden Çağırmayo Deneyin."));
    EXPECT_EQ(TFormStkFis::AcikPencereSayisi(), 2);

    // The transfer: lines from the part list, approved and saved from its window.
    ilk->EditAra->setText(S("P-1"));
    ilk->EditAraEnter();
    ilk->StokEkle();
    ilk->CmbCikDepo->setCurrentIndex(ilk->CmbCikDepo->findData(S("1")));
    ilk->CmbGirDepo->setCurrentIndex(ilk->CmbGirDepo->findData(S("3")));
    ilk->ChkOnay->setChecked(true);
    ilk->EditAciklama1->setText(S("Depo değişimi"));
    const double no = ilk->fis().HRKNO;
    ilk->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'O'")), 2);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormStkFis::AcikPencereSayisi(), 1);
    b.YeniFis(u'F');
    EXPECT_EQ(TFormStkFis::AcikPencereSayisi(), 2);

    // Closing an unsaved slip asks first; No keeps it open.
    TFormStkFis* acik = b.sonPencere();
    messages.answer(MsgNo);
    acik->close();
    EXPECT_EQ(messages.lastText(), S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"));
    EXPECT_TRUE(acik->isVisible());
    acik->BtnIptal->click();

    b.Yenile();
    EXPECT_EQ(b.LblKayitSayisi->text(), S("Listedeki Kayıt Sayısı : 1"));
    EXPECT_DOUBLE_EQ(b.seciliFis(), no);
    // Enter on the slip's row opens it, as "&Düzelt/Gör" and a double click do.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const int acikOnce = TFormStkFis::AcikPencereSayisi();
    b.GridFis->setFocus();
    QTest::keyClick(b.GridFis, Qt::Key_Return);
    ASSERT_EQ(TFormStkFis::AcikPencereSayisi(), acikOnce + 1);
    EXPECT_DOUBLE_EQ(b.sonPencere()->fis().HRKNO, no);
    b.sonPencere()->BtnIptal->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormStkFis::AcikPencereSayisi(), acikOnce);
    messages.answer(MsgYes);
    b.BtnSil->click();
    EXPECT_EQ(messages.lastText(), S("Kayıt Silnsin mi?"));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 0);

    ctx.AktifKullanici.per_kod.clear();
    b.YeniFis(u'F');
    EXPECT_EQ(messages.lastText(), S("Oturum kimliği için Bir Personel Atanmamış, Personel Atamak için lütfen Kullanıcı "
                                     "Hakları Bölümünü Kullanınız."));
    acilis->BtnIptal->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TFormStkFis::AcikPencereSayisi(), 0);
}

// A transfer saved without approval moves no stock: its window and the list
// say it waits; approved later from the list, it moves the stock.
// A stored slip whose line figures carry more decimals than the grid shows,
// opened, given a note and saved: the line keeps every figure it was not
// given, at full precision.
TEST_F(StockSlipFormsTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    StokFisi fis = YeniStokFisi(ctx, db, u'F');
    fis.TARIH = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    fis.CIKDEPO = S("1");
    fis.ACIKLAMA1 = S("Fire");
    const int i = StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.125, std::nullopt, true});
    fis.satirlar[i].FIYAT = 12.34567;
    StokFisiKaydet(ctx, db, fis);
    auto* f = new TFormStkFis(ctx, fis.HRKNO, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    f->EditAciklama1->setFocus();
    QTest::keyClicks(f->EditAciklama1, S(" not"));
    f->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE ACIKLAMA1 = 'Fire not'")), 1) << messages.lastText().toStdString();
    Query q(db, S("SELECT MIKTAR, FIYAT FROM FISTKAYR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.value(0).toDouble(), 1.125);
    EXPECT_DOUBLE_EQ(q.value(1).toDouble(), 12.34567);
    if (fp)
        fp->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A quantity still being typed on a stored slip (no Enter yet) is typed work
// on the close box as on "Kapat": the question comes, and "Hayır" keeps the
// window with the quantity taken.
TEST_F(StockSlipFormsTest, AQuantityBeingTypedIsAskedAboutOnTheCloseBox)
{
    StokFisi fis = YeniStokFisi(ctx, db, u'F');
    fis.CIKDEPO = S("1");
    fis.ACIKLAMA1 = S("Fire");
    StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, fis);
    auto* f = new TFormStkFis(ctx, fis.HRKNO, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_FALSE(f->degisti());
    const int miktarKolonu = 3;
    ASSERT_TRUE(test::HucreyeYazarkenKal(f->GridSatir, 0, miktarKolonu, S("4")));
    messages.clear();
    messages.answer(MsgNo);
    test::Birak(f, test::KapanisYolu::KapatmaKutusu, f->BtnKapat);
    ASSERT_FALSE(fp.isNull()) << "the typed quantity went unasked";
    EXPECT_EQ(messages.texts(), QStringList{S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?")});
    EXPECT_TRUE(f->isVisible());
    EXPECT_DOUBLE_EQ(f->fis().satirlar[0].MIKTAR, 4);
    delete fp.data();
}

// "Sakla" on a stored slip only opened writes nothing and keeps the window;
// once something is typed it saves and closes.
TEST_F(StockSlipFormsTest, SaklaOnAnOpenedUnchangedSlipDoesNothing)
{
    for (const QChar tip : {QChar(u'F'), QChar(u'T')}) {
        SCOPED_TRACE(QString(tip).toStdString());
        StokFisi fis = YeniStokFisi(ctx, db, tip);
        (tip == u'T' ? fis.GIRDEPO : fis.CIKDEPO) = S("1");
        fis.ACIKLAMA1 = S("Fiş");
        StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
        StokFisiKaydet(ctx, db, fis);
        const QStringList once = test::DatabaseSnapshot(db);
        auto* f = new TFormStkFis(ctx, fis.HRKNO, tip, nullptr);
        QPointer<TFormStkFis> fp(f);
        f->show();
        messages.clear();
        f->BtnSakla->click();
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
        EXPECT_EQ(test::DatabaseSnapshot(db), once);
        ASSERT_FALSE(fp.isNull());
        EXPECT_TRUE(f->isVisible());
        f->EditAciklama1->setFocus();
        QTest::keyClicks(f->EditAciklama1, S(" not"));
        messages.answer(MsgNo);
        f->BtnSakla->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(fp.isNull() || !fp->isVisible());
        EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE ACIKLAMA1 = 'Fiş not' AND HRKNO = %1").arg(fis.HRKNO, 0, 'f', 0)),
                  1);
        delete fp.data();
    }
}

// A slip whose kind hides a warehouse box keeps the warehouse stored there
// when a field is typed and the slip saved.
TEST_F(StockSlipFormsTest, ASaveKeepsTheWarehouseItsKindDoesNotShow)
{
    StokFisi fis = YeniStokFisi(ctx, db, u'L');
    fis.GIRDEPO = S("1");
    fis.ACIKLAMA1 = S("Fiş");
    StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, fis);
    db.exec(S("UPDATE FISTK SET CIKDEPO = '2' WHERE HRKNO = :H"), {{S("H"), fis.HRKNO}});
    auto* f = new TFormStkFis(ctx, fis.HRKNO, u'L', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    ASSERT_FALSE(f->CmbCikDepo->isVisibleTo(f));
    f->EditAciklama1->setFocus();
    QTest::keyClicks(f->EditAciklama1, S(" not"));
    messages.answer(MsgNo);
    f->BtnSakla->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE ACIKLAMA1 = 'Fiş not' AND CIKDEPO = '2'")), 1)
        << messages.texts().join(S(" | ")).toStdString();
    delete fp.data();
}

// The warehouse strip and the part commands follow the part list's row once
// the list has the focus, also when a command is clicked with the mouse.
TEST_F(StockSlipFormsTest, TheStripAndThePartCommandsFollowThePartList)
{
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (3, '1', 2, 0, 2)"));
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    f->EditAra->setText(S("P-1"));
    f->EditAraEnter();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_EQ(f->GridDepo->item(0, 0)->text(), S("0")) << "the line's part";
    f->EditAra->setText(S("P-3"));
    f->EditAraEnter();
    f->GridStok->setFocus();
    ASSERT_TRUE(f->GridStok->hasFocus());
    EXPECT_EQ(f->GridDepo->item(0, 0)->text(), S("2")) << "the list's part";
    double acilan = -1;
    const ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        if (auto* h = qobject_cast<TFormDepoHrk*>(&d))
            acilan = h->filtre.stokNo;
        return int(QDialog::Rejected);
    });
    QTest::mouseClick(f->BtnStokHareket, Qt::LeftButton);
    SetModalRunner(onceki);
    EXPECT_DOUBLE_EQ(acilan, 3);
    // The lines take the focus back: the strip shows the line's part again.
    f->GridSatir->setFocus();
    EXPECT_EQ(f->GridDepo->item(0, 0)->text(), S("0"));
    delete fp.data();
}

// A slip whose date is locked is only shown: its head takes no typing, as
// its date and lines take none.
TEST_F(StockSlipFormsTest, ALockedSlipsHeadIsOnlyShown)
{
    StokFisi fis = YeniStokFisi(ctx, db, u'F');
    fis.TARIH = QDateTime(QDate(2026, 1, 14), QTime(0, 0));
    fis.CIKDEPO = S("1");
    fis.ACIKLAMA1 = S("Fire");
    StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, fis);
    ctx.KilitTarihi = QDate(2026, 1, 31);
    messages.clear();
    auto* f = new TFormStkFis(ctx, fis.HRKNO, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    EXPECT_FALSE(f->EditTarih->isEnabled()) << "control";
    for (QLineEdit* e : {f->EditOzelKod, f->EditAciklama1, f->EditAciklama2, f->EditAciklama3}) {
        const QString once = e->text();
        e->setFocus();
        QTest::keyClicks(e, S("x"));
        EXPECT_EQ(e->text(), once) << e->objectName().toStdString();
    }
    EXPECT_FALSE(f->CmbCikDepo->isEnabled());
    delete fp.data();
}

// A stored slip whose date alone is changed, typed or picked, is unsaved
// work: every way out asks, and "Hayır" keeps the window with the new date.
TEST_F(StockSlipFormsTest, AChangedDateIsAskedAboutOnEveryWayOut)
{
    StokFisi fis = YeniStokFisi(ctx, db, u'F');
    fis.TARIH = QDateTime(QDate(2026, 3, 14), QTime(0, 0));
    fis.CIKDEPO = S("1");
    fis.ACIKLAMA1 = S("Fire");
    StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, fis);
    auto* f = new TFormStkFis(ctx, fis.HRKNO, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_FALSE(f->degisti());
    f->EditTarih->setFocus();
    QTest::keyClick(f->EditTarih, Qt::Key_Up);
    ASSERT_NE(f->EditTarih->tarih(), QDate(2026, 3, 14));
    const QDate yeni = f->EditTarih->tarih();
    test::HerYoldaSorar(f, f->BtnKapat, messages, S("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?"), MsgNo);
    EXPECT_EQ(f->EditTarih->tarih(), yeni);
    delete fp.data();
}

// In brand-dealer mode the barcode reader finds only what the part list
// shows: a distributor's part waits for the counter code.
TEST_F(StockSlipFormsTest, ABrandDealersReaderDoesNotAddAHiddenDistributorPart)
{
    sayimStoklari(0);
    db.exec(S("UPDATE STOK SET MERKEZ = 1 WHERE STOK_NO = 2"));
    ctx.MarkaBayiModu = true;
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    const auto oku = [&](Qt::Key k, const char* rakam) {
        tus(f->GridStok, Qt::Key_F9);
        tus(f->GridStok, Qt::Key_B, S("b"));
        tus(f->GridStok, k, S(rakam));
        tus(f->GridStok, Qt::Key_F9);
    };
    oku(Qt::Key_2, "2");
    EXPECT_TRUE(f->fis().satirlar.isEmpty()) << "the distributor's part";
    oku(Qt::Key_1, "1");
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_EQ(f->fis().satirlar[0].STOK_KOD_NO, S("P-1"));
    delete fp.data();
}

// The line number and the part name are never typed: entering either (a
// click, an arrow) puts the cursor on the line's quantity.
TEST_F(StockSlipFormsTest, EnteringALinesNumberOrNameMovesToItsQuantity)
{
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    for (const char* kod : {"P-1", "P-2"}) {
        f->EditAra->setText(S(kod));
        f->EditAraEnter();
        f->StokEkle();
    }
    ASSERT_EQ(f->GridSatir->rowCount(), 2);
    const int miktar = 3;
    const struct {
        int satir, kolon, beklenen;
    } cases[] = {{0, 0, miktar}, {1, 2, miktar}, {1, 1, 1}, {0, 4, 4}};
    for (const auto& c : cases) {
        f->GridSatir->setCurrentCell(c.satir, c.kolon);
        EXPECT_EQ(f->GridSatir->currentRow(), c.satir) << c.kolon;
        EXPECT_EQ(f->GridSatir->currentColumn(), c.beklenen) << c.kolon;
    }
    f->GridSatir->setFocus();
    f->GridSatir->setCurrentCell(0, 1);
    QTest::keyClick(f->GridSatir, Qt::Key_Right);
    EXPECT_EQ(f->GridSatir->currentColumn(), miktar);
    delete fp.data();
}

// A line picked by mistake comes off the slip with Ctrl+Delete on the lines
// (the part list's Ctrl+Delete still does nothing); the slip then counts as
// changed and saves without it. A slip whose date is locked keeps its lines
// and says why.
TEST_F(StockSlipFormsTest, CtrlDeleteTakesALineOffTheSlipUnlessItsDateIsLocked)
{
    const auto kayitliFis = [&](const QDate& tarih) {
        StokFisi fis = YeniStokFisi(ctx, db, u'F');
        fis.TARIH = QDateTime(tarih, QTime(0, 0));
        fis.CIKDEPO = S("1");
        fis.ACIKLAMA1 = S("Fire");
        for (int stok : {1, 2})
            StokFisineEkle(ctx, fis, *StokKartiOzeti(db, stok), {1.0, std::nullopt, true});
        StokFisiKaydet(ctx, db, fis);
        return fis.HRKNO;
    };
    const double acik = kayitliFis(QDate(2026, 3, 14)), kilitli = kayitliFis(QDate(2026, 1, 14));
    ctx.KilitTarihi = QDate(2026, 1, 31);

    auto* f = new TFormStkFis(ctx, acik, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    QApplication::setActiveWindow(f);
    ASSERT_EQ(f->fis().satirlar.size(), 2);
    f->EditAra->setText(S("P-3"));
    f->EditAraEnter();
    f->GridStok->setFocus();
    QTest::keyClick(f->GridStok, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(f->fis().satirlar.size(), 2) << "the part list's Ctrl+Delete took a line";
    EXPECT_FALSE(f->degisti());
    f->GridSatir->setFocus();
    f->GridSatir->setCurrentCell(0, 3);
    QTest::keyClick(f->GridSatir, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    EXPECT_EQ(f->fis().satirlar[0].STOK_KOD_NO, S("P-2"));
    EXPECT_EQ(f->GridSatir->rowCount(), 1);
    EXPECT_TRUE(f->degisti());
    f->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTKAYR WHERE HRKNO = %1").arg(acik)), 1) << messages.lastText().toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = %1 AND STOK_NO = 1").arg(acik)), 0);
    delete fp.data();

    auto* k = new TFormStkFis(ctx, kilitli, u'F', nullptr);
    QPointer<TFormStkFis> kp(k);
    k->show();
    QApplication::setActiveWindow(k);
    k->GridSatir->setFocus();
    k->GridSatir->setCurrentCell(0, 3);
    messages.clear();
    QTest::keyClick(k->GridSatir, Qt::Key_Delete, Qt::ControlModifier);
    EXPECT_EQ(k->fis().satirlar.size(), 2);
    EXPECT_EQ(messages.lastText(), S("İlgili tarih için işlem yapılamaz!"));
    delete kp.data();
}

TEST_F(StockSlipFormsTest, TransferWaitingForApprovalSaysSoOnTheSlipAndInTheList)
{
    ctx.AktifKullanici.DepoTransferOnayi = true;
    TFormStokFisBak b(ctx);
    b.show();
    b.YeniFis(u'O');
    TFormStkFis* f = b.sonPencere();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->LblOnayBekliyor->isVisible()) << "a new transfer waits until it is approved";
    f->EditAra->setText(S("P-1"));
    f->EditAraEnter();
    f->StokEkle();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    f->CmbGirDepo->setCurrentIndex(f->CmbGirDepo->findData(S("3")));
    f->EditAciklama1->setText(S("Yan depoya"));
    // The print names the responsible person and says the transfer waits.
    {
        TPersonelKart p = YeniPersonelKarti(db);
        p.insert(S("ISCI_KOD"), S("P01"));
        p.insert(S("ISCI_ADI"), S("Depo Sorumlusu Ali"));
        ASSERT_EQ(PersonelKaydet(db, p, true, {}), QString());
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        f->CmbYazdir->setCurrentText(report::OutputPreview);
        f->BtnYazdir->click();
        report::SetPreviewHook([](const report::Document&) {});
        const QString metin = sayfa.join(S("|"));
        EXPECT_TRUE(metin.contains(S("Sorumlu Depo Sorumlusu Ali"))) << metin.toStdString();
        EXPECT_TRUE(metin.contains(S("STOK FİŞİ"))) << metin.toStdString();
    }
    const double no = f->fis().HRKNO;
    f->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 1) << messages.lastText().toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK")), 0);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    const auto durum = [&] {
        b.Yenile();
        for (int r = 0; r < b.QFis->rowCount(); ++r)
            if (b.QFis->index(r, b.QFis->columnOf(S("HRKNO"))).data(Qt::EditRole).toDouble() == no)
                return b.QFis->index(r, b.QFis->columnOf(S("ONAY_DURUMU"))).data().toString();
        return S("<yok>");
    };
    EXPECT_EQ(durum(), S("Onay Bekliyor"));
    EXPECT_EQ(b.QFis->headerData(b.QFis->columnOf(S("ONAY_DURUMU")), Qt::Horizontal).toString(), S("Onay Durumu"));

    ASSERT_DOUBLE_EQ(b.seciliFis(), no);
    b.BtnDuzelt->click();
    TFormStkFis* acik = b.sonPencere();
    ASSERT_NE(acik, nullptr);
    EXPECT_TRUE(acik->LblOnayBekliyor->isVisible());
    acik->ChkOnay->setChecked(true);
    EXPECT_FALSE(acik->LblOnayBekliyor->isVisible());
    acik->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'O'")), 2) << messages.lastText().toStdString();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(durum(), S("Onaylandı"));

    // Other kinds of slip have no approval.
    b.YeniFis(u'F');
    TFormStkFis* fire = b.sonPencere();
    ASSERT_NE(fire, nullptr);
    EXPECT_FALSE(fire->LblOnayBekliyor->isVisible());
    fire->BtnIptal->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The configured company's slips: waste is "Hurda" and consumption "Iade"
// (which names the warehouse it goes back to) on the slip and in the list; a
// tracked part's batch must be named; the outside system's numbers show, and
// a slip it has taken (or will take) is not changed. Other companies keep the
// usual captions and may save such a slip.
TEST_F(StockSlipFormsTest, TheConfiguredCompanysSlipsTheirCaptionsAndTheSentSlipsLock)
{
    ctx.FirmaId = 7;
    const auto ozel = [&](bool acik) {
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), acik ? S("7") : QString());
    };
    struct Geri {
        std::function<void(bool)> ozel;
        ~Geri() { ozel(false); }
    } geri{ozel};
    ozel(true);
    db.exec(S("UPDATE STOK SET SERITAKIP = 'E' WHERE STOK_NO = 2"));
    StokFisi giris = YeniStokFisi(ctx, db, u'L');
    giris.GIRDEPO = S("1");
    giris.ACIKLAMA1 = S("Giriş");
    StokFisineEkle(ctx, giris, *StokKartiOzeti(db, 1), {5.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, giris);
    StokFisi hurda = YeniStokFisi(ctx, db, u'F');
    hurda.CIKDEPO = S("1");
    hurda.ACIKLAMA1 = S("Kırık");
    StokFisineEkle(ctx, hurda, *StokKartiOzeti(db, 1));
    StokFisiKaydet(ctx, db, hurda);
    TFormStokFisBak b(ctx);
    b.show();
    // The list's filter and new-slip menu name the two types its way, and
    // another company's list the usual way.
    const auto listeAdlari = [](TFormStokFisBak& l) {
        QStringList adlar;
        for (const char* tip : {"F", "R"})
            adlar << l.MenuTip->findChild<QAction*>(S("YeniFis") + S(tip))->text();
        for (const char* kosul : {"(TIP='F')", "(TIP='R')"})
            adlar << l.CmbTipFiltre->itemText(l.CmbTipFiltre->findData(S(kosul)));
        return adlar;
    };
    EXPECT_EQ(listeAdlari(b), (QStringList{S("Hurda"), S("İade"), S("Hurda"), S("İade")}));
    // The type filter has no item for transfers: "Tümü" (preselected) shows them.
    EXPECT_EQ(b.CmbTipFiltre->findData(S("(TIP='O')")), -1);
    EXPECT_EQ(b.CmbTipFiltre->count(), 8);
    EXPECT_EQ(b.CmbTipFiltre->currentText(), S("Tümü"));
    struct Case {
        QChar tip;
        const char* baslik;
        bool girisDepo;
    };
    for (const Case& c : {Case{u'F', "Hurda", false}, Case{u'R', "Iade", true}, Case{u'O', "Depo Transferi", true}}) {
        b.YeniFis(c.tip);
        TFormStkFis* f = b.sonPencere();
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->LblTip->text(), S(c.baslik));
        EXPECT_EQ(f->CmbGirDepo->isVisible(), c.girisDepo) << c.baslik;
        EXPECT_TRUE(f->PanelTransfer->isVisible());
        if (c.tip == u'R')
            test::LookSupport().sakla(f, "stok-fisi-iade.png");
        f->BtnIptal->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A tracked part asks for its batch.
    b.YeniFis(u'L');
    TFormStkFis* f = b.sonPencere();
    ASSERT_NE(f, nullptr);
    f->CmbGirDepo->setCurrentIndex(f->CmbGirDepo->findData(S("1")));
    for (const char* kod : {"P-1", "P-2"}) {
        f->EditAra->setText(S(kod));
        f->EditAraEnter();
        f->StokEkle();
    }
    ASSERT_EQ(f->fis().satirlar.size(), 2);
    EXPECT_EQ(f->fis().satirlar[0].SERINO, QString());
    EXPECT_EQ(f->fis().satirlar[1].SERINO, S("SERI/PARTI NO GIRINIZ"));
    f->EditAciklama1->setText(S("Üretimden"));
    const double no = f->fis().HRKNO;
    f->BtnSakla->click();
    ASSERT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 3) << messages.lastText().toStdString();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // The outside system marks the slip as to be sent.
    db.exec(S("UPDATE FISTK SET TX_STATU = 1, MBEL_NO = '5000012' WHERE HRKNO = :H"), {{S("H"), no}});
    const auto degistir = [&](const char* aciklama) {
        auto* d = new TFormStkFis(ctx, no, u'L', nullptr);
        QPointer<TFormStkFis> dp(d);
        d->show();
        EXPECT_EQ(d->EditMbelNo->text(), S("5000012"));
        EXPECT_EQ(d->EditTxStatu->text(), S("Gönder"));
        QApplication::setActiveWindow(d);
        d->EditAciklama1->setFocus();
        d->EditAciklama1->selectAll();
        for (const QChar ch : S(aciklama)) // typed, as the clerk does
            tus(d->EditAciklama1, Qt::Key_A, QString(ch));
        d->BtnSakla->click();
        delete dp.data();
        Query q(db, S("SELECT ACIKLAMA1 FROM FISTK WHERE HRKNO = :H"));
        q.bind(S("H"), no).exec();
        return q.next() ? q.str(S("ACIKLAMA1")) : QString();
    };
    EXPECT_EQ(degistir("Değişti"), S("Üretimden"));
    EXPECT_EQ(messages.lastText(), kTransferliFis);
    const auto listedeTip = [&](TFormStokFisBak& b, double hrkno) {
        b.Yenile();
        for (int r = 0; r < b.QFis->rowCount(); ++r)
            if (b.QFis->index(r, b.QFis->columnOf(S("HRKNO"))).data(Qt::EditRole).toDouble() == hrkno) {
                // As the list's grid shows it.
                const QModelIndex i = b.QFis->index(r, b.QFis->columnOf(S("TIP")));
                auto* d = qobject_cast<TurkceBicim*>(b.GridFis->itemDelegateForIndex(i));
                if (!d)
                    return S("<temsilci yok>");
                QStyleOptionViewItem o;
                d->initStyleOption(&o, i);
                return o.text;
            }
        return S("<yok>");
    };
    EXPECT_EQ(listedeTip(b, hurda.HRKNO), S("Hurda"));

    // Another company: the usual captions, no panel, and the slip saves.
    ozel(false);
    b.YeniFis(u'R');
    TFormStkFis* sarf = b.sonPencere();
    ASSERT_NE(sarf, nullptr);
    EXPECT_EQ(sarf->LblTip->text(), S("Sarf"));
    EXPECT_FALSE(sarf->CmbGirDepo->isVisible());
    EXPECT_FALSE(sarf->PanelTransfer->isVisible());
    sarf->BtnIptal->click();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(degistir("Değişti"), S("Değişti"));
    TFormStokFisBak baska(ctx); // the list reads the setting when it opens
    baska.show();
    EXPECT_EQ(listedeTip(baska, hurda.HRKNO), S("Fire"));
    EXPECT_EQ(listeAdlari(baska), (QStringList{S("Fire"), S("Sarf"), S("Fire"), S("Sarf")}));
}

// A brand dealer's slip takes only parts the out-warehouse holds (but for a
// production return or a count surplus); a quantity must be above 0, and a
// transfer's no more than the warehouse holds (it goes back to 1); and its
// slips take no lines from Excel.
TEST_F(StockSlipFormsTest, ABrandDealersSlipTakesOnlyWhatTheWarehouseHolds)
{
    {
        StokFisi g = YeniStokFisi(ctx, db, u'L');
        g.GIRDEPO = S("1");
        g.ACIKLAMA1 = S("Giriş");
        StokFisineEkle(ctx, g, *StokKartiOzeti(db, 1), {3.0, std::nullopt, true});
        StokFisiKaydet(ctx, db, g);
    }
    ctx.MarkaBayiModu = true;
    auto* f = new TFormStkFis(ctx, 0, u'O', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    f->CmbGirDepo->setCurrentIndex(f->CmbGirDepo->findData(S("3")));
    const auto ekle = [&](const char* kod) {
        f->EditAra->setText(S(kod));
        f->EditAraEnter();
        f->StokEkle();
    };
    ekle("P-2");
    EXPECT_TRUE(f->fis().satirlar.isEmpty());
    EXPECT_EQ(messages.lastText(), S("Yetersiz Stok Miktarı...İşlem Yapamazsınız!"));
    ekle("P-1");
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    const int miktarKolonu = 3;
    struct Case {
        const char* yazilan;
        double kalan;
        const char* mesaj;
    };
    for (const Case& c : {Case{"5", 1, "Stok Miktarından Fazla Miktarda Transfer Yapılamaz!.."},
                          Case{"2", 2, nullptr}, Case{"0", 2, "Stok Miktarı Geçersiz..Lütfen Değiştiriniz!"},
                          Case{"3", 3, nullptr}}) {
        const qsizetype once = messages.texts().size();
        f->GridSatir->item(0, miktarKolonu)->setText(S(c.yazilan));
        EXPECT_DOUBLE_EQ(f->fis().satirlar[0].MIKTAR, c.kalan) << c.yazilan;
        EXPECT_EQ(f->GridSatir->item(0, miktarKolonu)->text(), FormatMoney(c.kalan, S(",0.00##"))) << c.yazilan;
        if (c.mesaj)
            EXPECT_EQ(messages.lastText(), S(c.mesaj)) << c.yazilan;
        else
            EXPECT_EQ(messages.texts().size(), once) << c.yazilan;
    }
    // The hidden "EXCEL" item does not bring the import back.
    f->findChild<QAction*>(S("EXCEL"))->trigger();
    EXPECT_FALSE(f->BtnExcel->isVisible());
    f->EditAciklama1->setText(S("Yan depoya"));
    f->ChkOnay->setChecked(true);
    f->BtnSakla->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM DEPOHRK WHERE TIP = 'O'")), 2) << messages.lastText().toStdString();
    delete fp.data();

    // A count surplus takes a part the warehouse does not hold.
    auto* t = new TFormStkFis(ctx, 0, u'T', nullptr);
    QPointer<TFormStkFis> tp(t);
    t->show();
    t->CmbGirDepo->setCurrentIndex(t->CmbGirDepo->findData(S("1")));
    t->EditAra->setText(S("P-2"));
    t->EditAraEnter();
    t->StokEkle();
    EXPECT_EQ(t->fis().satirlar.size(), 1);
    delete tp.data();
}

TEST_F(StockSlipFormsTest, QuickCountScansAndBooks)
{
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (1, '1', 2, 0, 2)"));
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (2, '1', 1, 0, 1)"));
    TFormMikDevret f(ctx, 0);
    EXPECT_EQ(f.depo(), S("1"));
    f.BtnSonraki->click();
    ASSERT_EQ(f.sayfa().size(), 2);
    for (int i = 0; i < 3; ++i) {
        f.EditBarkod->setText(S("B1"));
        f.AraBarkod();
    }
    f.Kaydet();
    Query q(db, S("SELECT SAYIM_MIK FROM STOKMIK WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_DOUBLE_EQ(q.num(S("SAYIM_MIK")), 3);
    q.finish();

    // Typed into the grid: part 2 counted at 1.
    f.BtnSonraki->click();
    f.GridSayim->item(1, 5)->setText(S("1"));
    f.BtnFisOlustur->click();
    EXPECT_EQ(messages.lastText(),
              S("Sayım fişini oluşturmadan önce SAYIM FARKI OLUŞTURMA SEÇENEĞİ ni belirlemeniz gerekmektedir."));
    f.RadioSimdiki->setChecked(true);
    messages.answer(MsgYes);
    f.BtnFisOlustur->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE TIP = 'T'")), 1);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE TIP = 'Z'")), 0);
    EXPECT_EQ(say(S("SELECT CAST(SUM(MIKTAR) AS INTEGER) FROM STOKMIK WHERE DEPO_KOD = '1'")), 4);
    // The slip made is named by its number.
    EXPECT_EQ(messages.lastText(), S("Sayım farkı fişi oluşturuldu.\nSayım Fazlası Fişi (T) No: %1")
                                       .arg(say(S("SELECT CAST(HRKNO AS INTEGER) FROM FISTK WHERE TIP = 'T'"))));

    f.CmbDepo->setCurrentIndex(0);
    f.BtnExcel->click();
    EXPECT_EQ(messages.lastText(), S("Lütfen Sayım yapacağınız depoyu seçiniz."));

    // "Stok Fişleri" shows every slip's date as a day, one stamped with its
    // time of day (as older slips are) too: one format in the column.
    db.exec(S("UPDATE FISTK SET TARIH = :T WHERE TIP = 'T'"), {{S("T"), QDateTime(QDate(2026, 1, 28), QTime(9, 0))}});
    TFormStokFisBak b(ctx);
    b.show();
    b.Yenile();
    ASSERT_GT(b.QFis->rowCount(), 0);
    for (int r = 0; r < b.QFis->rowCount(); ++r) {
        const QModelIndex i = b.QFis->index(r, b.QFis->columnOf(S("TARIH")));
        auto* d = qobject_cast<TurkceBicim*>(b.GridFis->itemDelegateForIndex(i));
        ASSERT_TRUE(d);
        QStyleOptionViewItem o;
        d->initStyleOption(&o, i);
        EXPECT_EQ(o.text, S("28.01.2026"));
    }
}

// Typed counts are stored as the clerk last typed them, in the warehouse the
// list was read for: a count corrected after "&Sakla" replaces the stored one;
// choosing another "Sayım Deposu" first saves the entries where they were
// typed; a declined save question shows the stored count again.
TEST_F(StockSlipFormsTest, QuickCountStoresTheLastTypedCountInTheListsWarehouse)
{
    const auto sayim = [&](int no, const QString& depo) {
        Query q(db, S("SELECT SAYIM_MIK, RAF_YERI FROM STOKMIK WHERE STOK_NO = :N AND DEPO_KOD = :D"));
        q.bind(S("N"), no).bind(S("D"), depo).exec();
        return q.next() ? std::pair{q.num(S("SAYIM_MIK")), q.str(S("RAF_YERI"))} : std::pair{-1.0, S("yok")};
    };
    const auto satir = [](const TFormMikDevret& f, int no) {
        for (int r = 0; r < f.sayfa().size(); ++r)
            if (int(f.sayfa()[r].STOK_NO) == no)
                return r;
        return -1;
    };
    sayimStoklari(0);
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (1, '3', 4, 0, 4)"));

    // Counts typed one after another into one cell, "&Sakla" after each.
    const struct {
        int no;
        QList<int> yazilan;
    } duzeltmeler[] = {{1, {7, 9}}, {2, {7, 5}}, {3, {3, 3, 4}}};
    {
        TFormMikDevret f(ctx, 0);
        f.show();
        f.BtnSonraki->click();
        for (const auto& d : duzeltmeler) {
            const int r = satir(f, d.no);
            ASSERT_GE(r, 0) << d.no;
            for (int v : d.yazilan) {
                f.GridSayim->item(r, 5)->setText(QString::number(v));
                f.BtnSakla->click();
            }
            EXPECT_DOUBLE_EQ(sayim(d.no, S("1")).first, d.yazilan.last()) << d.no;
            EXPECT_EQ(f.GridSayim->item(r, 5)->text(), QString::number(d.yazilan.last())) << d.no;
        }
    }
    db.exec(S("UPDATE STOKMIK SET SAYIM_MIK = 0"));

    // Another warehouse chosen with entries pending: part 1 is held in both,
    // part 2 only in warehouse 1.
    {
        TFormMikDevret f(ctx, 0);
        f.show();
        f.BtnSonraki->click();
        f.GridSayim->item(satir(f, 1), 5)->setText(S("7"));
        f.GridSayim->item(satir(f, 1), 6)->setText(S("A-9"));
        f.GridSayim->item(satir(f, 2), 5)->setText(S("6"));
        const int yan = f.CmbDepo->findData(S("3"));
        ASSERT_GE(yan, 0);
        f.CmbDepo->setCurrentIndex(yan);
        emit f.CmbDepo->activated(yan);
        EXPECT_EQ(sayim(1, S("1")), (std::pair{7.0, S("A-9")}));
        EXPECT_EQ(sayim(2, S("1")).first, 6.0);
        EXPECT_EQ(sayim(1, S("3")), (std::pair{0.0, QString()}));
        ASSERT_EQ(f.sayfa().size(), 1) << "the list is warehouse 3's now";
    }
    db.exec(S("UPDATE STOKMIK SET SAYIM_MIK = 0, RAF_YERI = NULL"));

    // "Otomatik Sakla" unticked: the answer to the save question.
    const struct {
        MsgButton cevap;
        double saklanan;
    } cevaplar[] = {{MsgYes, 7}, {MsgNo, 0}, {MsgCancel, 0}};
    for (const auto& c : cevaplar) {
        SCOPED_TRACE(int(c.cevap));
        db.exec(S("UPDATE STOKMIK SET SAYIM_MIK = 0, RAF_YERI = NULL"));
        TFormMikDevret f(ctx, 0);
        f.show();
        f.ChkOtomatik->setChecked(false);
        f.BtnSonraki->click();
        const int r = satir(f, 1);
        f.GridSayim->item(r, 5)->setText(S("7"));
        f.GridSayim->item(r, 6)->setText(S("B-1"));
        messages.answer(c.cevap);
        f.BtnSakla->click();
        EXPECT_EQ(messages.lastText(), S("Girişleri Saklamak İstiyor musunuz?"));
        EXPECT_DOUBLE_EQ(sayim(1, S("1")).first, c.saklanan);
        EXPECT_EQ(f.GridSayim->item(r, 5)->text(), QString::number(c.saklanan)) << "the list shows what is stored";
        EXPECT_EQ(f.GridSayim->item(r, 6)->text(), c.saklanan > 0 ? S("B-1") : QString());
        f.ChkOtomatik->setChecked(true);
    }
}

// After "&Sakla" a row shows what is stored: a shelf typed with blanks or
// longer than its column, a count typed with blanks.
TEST_F(StockSlipFormsTest, QuickCountShowsTheStoredShelfAndCount)
{
    sayimStoklari(0);
    const struct {
        const char* sayim;
        const char* raf;
    } cases[] = {{" 7 ", "  A-9  "}, {"3", "RAF-1234567890-UZUN"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raf);
        TFormMikDevret f(ctx, 0);
        f.show();
        f.BtnSonraki->click();
        int r = -1;
        for (int i = 0; i < f.sayfa().size(); ++i)
            if (int(f.sayfa()[i].STOK_NO) == 1)
                r = i;
        ASSERT_GE(r, 0);
        f.GridSayim->item(r, 5)->setText(S(c.sayim));
        f.GridSayim->item(r, 6)->setText(S(c.raf));
        f.BtnSakla->click();
        Query q(db, S("SELECT SAYIM_MIK, RAF_YERI FROM STOKMIK WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
        q.exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(f.GridSayim->item(r, 5)->text(), FormatMoney(q.num(S("SAYIM_MIK")), S(",0.##")));
        EXPECT_EQ(f.GridSayim->item(r, 6)->text(), q.str(S("RAF_YERI")));
        db.exec(S("UPDATE STOKMIK SET SAYIM_MIK = 0, RAF_YERI = NULL"));
    }
}

// Booking the count's differences writes stock slips and resets the counts:
// only a user with the slips' right ("Y") finds its button enabled.
TEST_F(StockSlipFormsTest, QuickCountBooksOnlyForTheSlipsRight)
{
    for (const char* hak : {"Y", "D", "N", "O"}) {
        ctx.AktifKullanici.diger06 = S(hak);
        TFormMikDevret f(ctx, 0);
        EXPECT_EQ(f.BtnFisOlustur->isEnabled(), S(hak) == S("Y")) << hak;
        EXPECT_EQ(f.BtnSifirla->isEnabled(), S(hak) == S("Y")) << hak;
    }
}

// The keyboard path of the quick count: entering the list puts the cursor on
// the count, Enter there goes back to the search box last used, and Insert on
// "Sayım Farkı Listesi" runs it.
TEST_F(StockSlipFormsTest, QuickCountKeysGoBetweenTheListAndTheLastSearchBox)
{
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (1, '1', 2, 0, 2)"));
    TFormMikDevret f(ctx, 0);
    f.show();
    QApplication::setActiveWindow(&f);
    for (QLineEdit* kutu : {f.EditAd, f.EditRaf, f.EditKod}) {
        SCOPED_TRACE(kutu->objectName().toStdString());
        kutu->setFocus();
        QTest::keyClick(kutu, Qt::Key_Return);
        ASSERT_GT(f.GridSayim->rowCount(), 0);
        f.GridSayim->setFocus();
        EXPECT_EQ(f.GridSayim->currentColumn(), 5) << "the count column";
        QTest::keyClick(f.GridSayim, Qt::Key_Return);
        EXPECT_TRUE(kutu->hasFocus());
    }
    int onizlenen = 0;
    report::SetPreviewHook([&](const report::Document&) { ++onizlenen; });
    f.BtnFarkListesi->setFocus();
    QTest::keyClick(f.BtnFarkListesi, Qt::Key_Insert);
    report::SetPreviewHook([](const report::Document&) {});
    EXPECT_EQ(onizlenen, 1) << "Insert on the button previews the difference list";
}

// A count of one part among several: before booking, the form says how many
// parts were never counted and what they are worth; "İptal" says nothing was
// booked, "Hayır" books the counted part alone, "Evet" books them all.
TEST_F(StockSlipFormsTest, QuickCountAsksAboutTheUncountedPartsBeforeBooking)
{
    db.exec(S("UPDATE STOK SET SAT_FYT_TL = 200 WHERE STOK_NO IN (2, 3)"));
    for (const auto& [no, miktar] : {std::pair{1, 2}, {2, 1}, {3, 4}})
        db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (:N, '1', :M, 0, :M)"),
                {{S("N"), no}, {S("M"), miktar}});
    TFormMikDevret f(ctx, 0);
    f.show();
    f.BtnSonraki->click();
    for (int i = 0; i < 3; ++i) {
        f.EditBarkod->setText(S("B1"));
        f.AraBarkod();
    }
    f.RadioSimdiki->setChecked(true);
    f.SpinYuzde->setValue(10);
    const QString tutar = FormatMoney(5 * 200 * 0.9, ctx.ParaFormat);
    const auto soruldu = [&] {
        for (const QString& t : messages.texts())
            if (t.contains(S("2 adet stok sayılmamış")) && t.contains(tutar))
                return true;
        return false;
    };

    messages.clear();
    messages.answer(MsgYes);
    messages.answer(MsgCancel);
    f.BtnFisOlustur->click();
    EXPECT_TRUE(soruldu()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(messages.lastText(), S("Sayım farkı fişi oluşturulmadı."));
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), 0);

    messages.clear();
    messages.answer(MsgYes);
    messages.answer(MsgNo);
    f.BtnFisOlustur->click();
    EXPECT_TRUE(soruldu()) << messages.texts().join(S(" | ")).toStdString();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE TIP = 'T'")), 1);
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE TIP = 'Z'")), 0) << "the uncounted parts are not written off";
    for (const auto& [no, miktar] : {std::pair{1, 3.0}, {2, 1.0}, {3, 4.0}})
        EXPECT_DOUBLE_EQ(StokMikMiktari(db, no, S("1")), miktar) << no;

    // Counted again, only part 3 this time, and all booked.
    for (int i = 0; i < 2; ++i) {
        f.EditBarkod->setText(S("B3"));
        f.AraBarkod();
    }
    messages.clear();
    messages.answer(MsgYes);
    messages.answer(MsgYes);
    f.BtnFisOlustur->click();
    EXPECT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE TIP = 'Z'")), 1);
    for (const auto& [no, miktar] : {std::pair{1, 0.0}, {2, 0.0}, {3, 2.0}})
        EXPECT_DOUBLE_EQ(StokMikMiktari(db, no, S("1")), miktar) << no;
}

// "P.-Model List." opens the workshop's part-fit window on the count list
// (caller kind 2), whose current row names the part by its code and name.
TEST_F(StockSlipFormsTest, QuickCountShowsTheModelsThePartFits)
{
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, SAYIM_MIK, SAYIM_FIILI) VALUES (1, '1', 2, 0, 2)"));
    Targets().unregister(QLatin1String(entry::ParcaAracTipGoster));
    {
        TFormMikDevret f(ctx, 0);
        EXPECT_FALSE(f.BtnModel->isEnabled()) << "no workshop in this build";
    }
    QList<OpenRequest> acilan;
    QString kod;
    RegisterRoutine(QLatin1String(entry::ParcaAracTipGoster), [&](const OpenRequest& r) {
        acilan << r;
        auto* liste = qobject_cast<QTableWidget*>(r.owner);
        const int satir = liste ? liste->currentRow() : -1;
        for (int c = 0; liste && satir >= 0 && c < liste->columnCount(); ++c)
            if (liste->horizontalHeaderItem(c)->data(Qt::UserRole).toString() == S("STOK_KOD_NO"))
                kod = liste->item(satir, c)->text();
    });
    TFormMikDevret f(ctx, 0);
    f.show();
    f.BtnSonraki->click();
    ASSERT_FALSE(f.sayfa().isEmpty());
    f.GridSayim->setCurrentCell(0, 1);
    // The warehouse strip under the list follows the current part.
    {
        QStringList basliklar;
        for (int c = 0; c < f.GridDepo->columnCount(); ++c)
            basliklar << f.GridDepo->horizontalHeaderItem(c)->text();
        const int ana = int(basliklar.indexOf(QRegularExpression(S(".* DK:1$"))));
        const int yan = int(basliklar.indexOf(S("Yan Depo DK:3")));
        ASSERT_GE(ana, 0) << basliklar.join(S(",")).toStdString();
        ASSERT_GE(yan, 0) << basliklar.join(S(",")).toStdString();
        EXPECT_TRUE(f.GridDepo->isVisible());
        EXPECT_EQ(f.GridDepo->item(0, ana)->text(), S("2"));
        EXPECT_EQ(f.GridDepo->item(0, yan)->text(), S("0"));
    }
    ASSERT_TRUE(f.BtnModel->isEnabled());
    f.BtnModel->click();
    Targets().unregister(QLatin1String(entry::ParcaAracTipGoster));
    ASSERT_EQ(acilan.size(), 1);
    EXPECT_EQ(acilan[0].mode, 2);
    EXPECT_EQ(acilan[0].owner, f.GridSayim);
    EXPECT_EQ(kod, f.GridSayim->item(0, 0)->text());
    EXPECT_FALSE(kod.isEmpty());

    // "Yardım" opens the program's help at the count window's section.
    f.BtnYardim->click();
    ASSERT_TRUE(FormYardim) << messages.lastText().toStdString();
    EXPECT_TRUE(FormYardim->isVisible());
    EXPECT_EQ(FormYardim->bolum(), S("TFormMikDevret"));
    delete FormYardim.data();
}

// The hand-held terminal's count file is read and imported under the
// progress window: "İptal" while it is read leaves no list to import, and in
// the import ("Aktar", which resets first, or "Sayıma İlave Et") it writes
// nothing; the same import without a cancel writes.
TEST_F(StockSlipFormsTest, QuickCountImportCancelledInMidRunWritesNothing)
{
    sayimStoklari(5);
    QTemporaryDir dir;
    const QString yol = terminalDosyasi(dir, "P-1;3;D1;01.01.2026;10:00;R9;SYM\nP-2;4;\nP-3;1;\n");
    TFormMikDevret f(ctx, 0);
    f.show();
    const auto oku = [&] {
        messages.answer(MsgYes);
        messages.answerFile(yol);
        f.BtnTerminal->click();
    };
    {
        test::IptalAdimda iptal(2);
        oku();
        EXPECT_TRUE(iptal.gorundu);
        EXPECT_EQ(messages.lastText(), IptalEdildiMetni());
        EXPECT_EQ(f.GridDogru->rowCount(), 0);
    }
    oku();
    ASSERT_EQ(f.GridDogru->rowCount(), 3);
    const QStringList once = test::DatabaseSnapshot(db);
    for (QPushButton* b : {f.BtnAktar, f.BtnIlave})
        for (int adim : {1, 3}) {
            test::IptalAdimda iptal(adim);
            messages.answer(MsgYes);
            b->click();
            EXPECT_TRUE(iptal.gorundu) << adim;
            EXPECT_EQ(messages.lastText(), IptalEdildiMetni()) << adim;
            EXPECT_EQ(test::DatabaseSnapshot(db), once) << b->objectName().toStdString() << " " << adim;
        }
    messages.answer(MsgYes);
    f.BtnAktar->click();
    EXPECT_EQ(messages.lastText(), S("3 adet sayım aktarımı tamamlandı"));
    EXPECT_EQ(say(S("SELECT CAST(SAYIM_MIK AS INTEGER) FROM STOKMIK WHERE STOK_NO = 2 AND DEPO_KOD = '1'")), 4);
}

// A quantity read wrong from the terminal is corrected in "Doğru Okunan
// Stoklar" before "Aktar": the typed figure is the one counted, in the row of
// the part it stands beside after the list was sorted; a text that is no
// quantity is refused and the row keeps its figure.
TEST_F(StockSlipFormsTest, QuickCountImportTakesAQuantityCorrectedInTheList)
{
    sayimStoklari(0);
    QTemporaryDir dir;
    const QString yol = terminalDosyasi(dir, "P-1;3;\nP-2;4;\nP-3;1;\nYOK-9;2;\n");
    TFormMikDevret f(ctx, 0);
    f.show();
    messages.answer(MsgYes);
    messages.answerFile(yol);
    f.BtnTerminal->click();
    ASSERT_EQ(f.GridDogru->rowCount(), 3);
    QHeaderView* h = f.GridDogru->horizontalHeader();
    for (int i = 0; i < 2; ++i) { // "StokKod" twice: P-3 first
        QApplication::processEvents();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(2) + h->sectionSize(2) / 2, h->height() / 2));
    }
    ASSERT_EQ(f.GridDogru->item(0, 2)->text(), S("P-3"));
    struct Yazim {
        int satir;
        QString metin, mesaj, gorunen;
    };
    const QList<Yazim> yazimlar{
        {0, S("7,5"), {}, S("7,5")},
        {1, S("iki"), S("Miktar sayı olmalıdır."), S("4")},
        {2, S("-1"), S("Miktar sıfır ya da pozitif bir sayı olmalıdır."), S("3")},
    };
    for (const Yazim& y : yazimlar) {
        messages.clear();
        test::HucreyeYaz(f.GridDogru, y.satir, 1, y.metin);
        EXPECT_EQ(messages.texts(), y.mesaj.isEmpty() ? QStringList{} : QStringList{y.mesaj}) << y.metin.toStdString();
        EXPECT_EQ(f.GridDogru->item(y.satir, 1)->text(), y.gorunen) << y.metin.toStdString();
    }
    QTableWidgetItem* kod = f.GridDogru->item(0, 2);
    EXPECT_FALSE(kod->flags() & Qt::ItemIsEditable) << "only the quantity is corrected";
    EXPECT_FALSE(f.GridHatali->editTriggers() != QAbstractItemView::NoEditTriggers) << "faulty rows stay as read";
    messages.answer(MsgYes);
    f.BtnAktar->click();
    EXPECT_EQ(messages.lastText(), S("3 adet sayım aktarımı tamamlandı"));
    Query q(db, S("SELECT STOK_NO, SAYIM_MIK FROM STOKMIK WHERE DEPO_KOD = '1' ORDER BY STOK_NO"));
    q.exec();
    QList<double> sayim;
    while (q.next())
        sayim << q.num(S("SAYIM_MIK"));
    EXPECT_EQ(sayim, (QList<double>{3, 4, 7.5}));
}

TEST_F(StockSlipFormsTest, CountPreListPrintsAndExports)
{
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, RAF_YERI) VALUES (1, '1', 2, 'A-1')"));
    db.exec(S("INSERT INTO STOKMIK (STOK_NO, DEPO_KOD, MIKTAR, RAF_YERI) VALUES (2, '1', 5, 'A-2')"));
    int onizleme = 0;
    report::SetPreviewHook([&](const report::Document&) { ++onizleme; });
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& yol) { acilan << yol; });
    TQRListForm f(ctx);
    f.CmbDepo->setCurrentIndex(f.CmbDepo->findData(S("1")));
    f.BtnYazdir->click();
    EXPECT_EQ(onizleme, 1);
    QTemporaryDir dir;
    const QString yol = dir.filePath(S("sayim.xlsx"));
    messages.answerFile(yol);
    f.BtnExcel->click();
    EXPECT_TRUE(QFileInfo::exists(yol)) << messages.lastText().toStdString();
    SetOpenDocumentHook({});
}

// The count pre-list: Delete or Escape in "Stok Grubu" lists every group again
// (Escape leaves the window open); the sort choices read with one "&"; the
// band stays over the columns under the depot and date heading; the list is
// read under the wait cursor.
TEST_F(StockSlipFormsTest, CountPreListCriteriaAndHeadings)
{
    GrupKaydet(db, {}, S("G1"), S("Motor"));
    TQRListForm f(ctx);
    f.show();
    f.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    for (const Qt::Key tus : {Qt::Key_Delete, Qt::Key_Escape}) {
        SCOPED_TRACE(tus);
        f.CmbGrup->setCurrentIndex(f.CmbGrup->findData(S("G1")));
        f.CmbGrup->setFocus();
        QTest::keyClick(f.CmbGrup, tus);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.CmbGrup->currentIndex(), 0);
        EXPECT_TRUE(f.CmbGrup->currentData().toString().isEmpty());
    }
    QStringList siralar;
    for (int i = 0; i < f.CmbSiralama->count(); ++i)
        siralar << f.CmbSiralama->itemText(i);
    EXPECT_EQ(siralar, (QStringList{S("Raf Yeri & Stok Kodu"), S("Raf Yeri & Stok Adı"), S("Stok Kodu "),
                                    S("Stok Adı")}));
    QList<bool> beklerken;
    QObject::connect(f.QListe, &QAbstractItemModel::modelReset, &f, [&] {
        const QCursor* c = QApplication::overrideCursor();
        beklerken << (c && c->shape() == Qt::WaitCursor);
    });
    f.CmbDepo->setCurrentIndex(f.CmbDepo->findData(S("3")));
    f.findChild<QPushButton*>(S("BtnListele"))->click();
    EXPECT_TRUE(f.LblBaslik->text().startsWith(S("Depo: Yan Depo  Tarih :")));
    auto* bant = f.findChild<QLabel*>(S("LblBant"));
    ASSERT_TRUE(bant);
    EXPECT_TRUE(bant->isVisible());
    EXPECT_EQ(bant->text(), S("SAYIM ÖNCESİ DÖKÜMÜ"));
    ASSERT_FALSE(beklerken.isEmpty());
    EXPECT_FALSE(beklerken.contains(false));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// "Excele Aktar" on the pop-up menu exports the grid it was opened on: the
// part list's results from the results, the slip's lines from the lines.
TEST_F(StockSlipFormsTest, ThePopUpExportWritesTheGridItWasOpenedOn)
{
    QStringList acilan;
    SetOpenDocumentHook([&](const QString& yol) { acilan << yol; });
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->EditAra->setText(S("P-"));
    f->EditAraEnter();
    ASSERT_EQ(f->QStok->rowCount(), 3);
    f->EditAra->setText(S("P-2"));
    f->EditAraEnter();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    f->EditAra->setText(S("P-"));
    f->EditAraEnter();
    QTemporaryDir dir;
    const struct {
        const char* ad;
        QTableView* grid;
        int satir;
    } gridler[] = {{"results", f->GridStok, 3}, {"lines", f->GridSatir, 1}};
    for (const auto& g : gridler) {
        SCOPED_TRACE(g.ad);
        const QPoint p(5, 5);
        QContextMenuEvent sag(QContextMenuEvent::Mouse, p, g.grid->viewport()->mapToGlobal(p));
        QApplication::sendEvent(g.grid->viewport(), &sag);
        ASSERT_TRUE(f->MenuAra->isVisible());
        const QString yol = dir.filePath(S(g.ad) + S(".xlsx"));
        messages.answerFile(yol);
        f->MenuAra->findChild<QAction*>(S("ExceleAktar"))->trigger();
        f->MenuAra->close();
        ASSERT_TRUE(QFileInfo::exists(yol)) << messages.lastText().toStdString();
        EXPECT_EQ(ReadXlsx(yol).rows.size(), g.satir);
    }
    SetOpenDocumentHook({});
    delete fp.data();
}

TEST_F(StockSlipFormsTest, TheProgramsWindowsReachEveryForm)
{
    Targets().clear();
    RegisterEntryPoints();
    for (const char* ad : {entry::TFormStokFisBak, entry::MikDevretAc, entry::TFormStokAyPrm, entry::StokMaliyetiHesapla,
                           entry::ShowStokMiktarGuncelleForm})
        EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(ad))) << ad;
    OpenRequest r;
    r.ctx = &ctx;
    QWidget* liste = Targets().form(QString::fromLatin1(entry::TFormStokFisBak))(r);
    EXPECT_EQ(Targets().form(QString::fromLatin1(entry::TFormStokFisBak))(r), liste) << "one list per program run";
    liste->close();
    EXPECT_FALSE(liste->isVisible());
    delete liste;

    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1, A2, A3, A4, A5, A6, A7) VALUES (0, 3, 6, 9, 12, 15, 18, 24)"));
    db.exec(S("INSERT INTO SIPMTRX (FIYAT, A1) VALUES (1000, 2)"));
    auto* m = qobject_cast<TFormStokAyPrm*>(Targets().form(QString::fromLatin1(entry::TFormStokAyPrm))(r));
    ASSERT_NE(m, nullptr);
    m->show();
    EXPECT_EQ(m->Grid->rowCount(), 1);
    EXPECT_EQ(m->Grid->horizontalHeaderItem(1)->text(), S("3"));
    EXPECT_EQ(m->Grid->item(0, 0)->text(), S("1.000 TL"));
    delete m;
    Targets().clear();
}

// The boxes above the lines find a line by part number or by name: Enter
// goes to the first line holding the text, whatever its case; an unknown
// text leaves the current line; the boxes stand above the lines grid.
TEST_F(StockSlipFormsTest, TheLineSearchAboveTheLinesFindsALine)
{
    db.exec(S("UPDATE STOK SET STOK_ADI_TR = 'Fren Balatası' WHERE STOK_NO = 3"));
    db.exec(S("UPDATE STOK SET STOK_ADI_TR = 'Işık Ampulü' WHERE STOK_NO = 2"));
    auto* f = new TFormStkFis(ctx, 0, u'L', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    for (const char* kod : {"P-1", "P-2", "P-3"}) {
        f->EditAra->setText(S(kod));
        f->EditAraEnter();
        f->StokEkle();
    }
    ASSERT_EQ(f->fis().satirlar.size(), 3);
    EXPECT_LT(f->EditBulKod->mapTo(f, QPoint(0, 0)).y(), f->GridSatir->mapTo(f, QPoint(0, 0)).y());
    struct Case {
        QLineEdit* kutu;
        const char* metin;
        int satir;
        int kolon;
    };
    f->GridSatir->setCurrentCell(0, 3);
    // By name the cursor lands on the line's quantity: the name column is never entered.
    for (const Case& c : {Case{f->EditBulKod, "-3", 2, 1}, Case{f->EditBulAd, "balata", 2, 3},
                          Case{f->EditBulAd, "ışık", 1, 3}, Case{f->EditBulKod, "p-1", 0, 1},
                          Case{f->EditBulKod, "YOK", 0, 1}}) {
        SCOPED_TRACE(c.metin);
        c.kutu->setText(S(c.metin));
        QTest::keyClick(c.kutu, Qt::Key_Return);
        EXPECT_EQ(f->GridSatir->currentRow(), c.satir);
        EXPECT_EQ(f->GridSatir->currentColumn(), c.kolon);
    }
    f->BtnIptal->click();
    delete fp.data();
}

// The configured company's slip prints its waybill "İrsaliye Bas" (two
// copies, the warehouses' names and the kind's caption) and designs it with
// "İrsaliye Tasarım" (administrators and system users only); another
// company's slip offers neither.
TEST_F(StockSlipFormsTest, TheConfiguredCompanysWaybillPrintsAndIsDesigned)
{
    RegisterIrsaliyeSablonu();
    ctx.FirmaId = 7;
    struct Geri {
        ~Geri()
        {
            WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString());
            SetModalRunner({});
        }
    } geri;
    struct Case {
        bool ozel;
        const char* kullanici;
        bool bas;
        bool tasarim;
    };
    for (const Case& c : {Case{true, "A", true, true}, Case{true, "S", true, true}, Case{true, "K", true, false},
                          Case{false, "A", false, false}}) {
        SCOPED_TRACE(std::string(c.ozel ? "configured " : "other ") + c.kullanici);
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), c.ozel ? S("7") : QString());
        ctx.AktifKullanici.u_type = S(c.kullanici);
        auto* f = new TFormStkFis(ctx, 0, u'O', nullptr);
        QPointer<TFormStkFis> fp(f);
        f->show();
        EXPECT_EQ(f->BtnIrsaliyeBas->isVisible(), c.bas);
        EXPECT_EQ(f->BtnIrsaliyeTasarim->isVisible(), c.tasarim);
        if (c.bas && c.tasarim && c.kullanici == std::string("A")) {
            f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
            f->CmbGirDepo->setCurrentIndex(f->CmbGirDepo->findData(S("3")));
            f->EditAra->setText(S("P-2"));
            f->EditAraEnter();
            f->StokEkle();
            QList<report::Document> basilan;
            report::SetPreviewHook([&](const report::Document& d) { basilan << d; });
            f->BtnIrsaliyeBas->click();
            report::SetPreviewHook([](const report::Document&) {});
            ASSERT_EQ(basilan.size(), 1) << messages.lastText().toStdString();
            const report::Document& d = basilan.first();
            ASSERT_EQ(d.pageCount() % 2, 0) << "two copies";
            for (int p : {1, d.pageCount() / 2 + 1}) {
                const QStringList t = d.texts(p);
                for (const QString& beklenen : {S("Yan Depo"), S("Depo Transferi"), S("P-2")})
                    EXPECT_TRUE(t.contains(beklenen)) << beklenen.toStdString() << " in " << t.join(S("|")).toStdString();
            }
            QStringList acilan;
            SetModalRunner([&](QDialog& dlg) {
                acilan << dlg.windowTitle();
                return int(QDialog::Rejected);
            });
            f->BtnIrsaliyeTasarim->click();
            SetModalRunner({});
            ASSERT_EQ(acilan.size(), 1) << messages.lastText().toStdString();
            EXPECT_TRUE(acilan.first().contains(S("İrsaliye Tasarım"))) << acilan.first().toStdString();
        }
        f->BtnIptal->click();
        delete fp.data();
    }
}

// The configured company's new waste, transfer, consumption and count slips
// open its page "stok_fisi" with the slip's number once saved; another kind,
// a stored slip saved again and another company open nothing.
TEST_F(StockSlipFormsTest, TheConfiguredCompanysNewSlipOpensItsPage)
{
    db.exec(S("INSERT INTO WEBPAGES (ID, PAGE, LOGIN) VALUES ('stok_fisi', 'https://bayi.local/stok.php', 0)"));
    QList<WebPageCall> acilan;
    SetWebPageOpener([&](const WebPageCall& c) { acilan << c; });
    ctx.FirmaId = 7;
    struct Geri {
        ~Geri()
        {
            WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), QString());
            SetWebPageOpener({});
        }
    } geri;
    StokFisi giris = YeniStokFisi(ctx, db, u'L');
    giris.GIRDEPO = S("1");
    giris.ACIKLAMA1 = S("Giriş");
    StokFisineEkle(ctx, giris, *StokKartiOzeti(db, 1), {20.0, std::nullopt, true});
    StokFisiKaydet(ctx, db, giris);
    struct Case {
        QChar tip;
        bool ozel;
        bool sayfa;
    };
    TFormStokFisBak b(ctx);
    b.show();
    double sonFis = 0;
    for (const Case& c : {Case{u'F', true, true}, Case{u'Z', true, true}, Case{u'L', true, false},
                          Case{u'F', false, false}}) {
        SCOPED_TRACE(QString(c.tip).toStdString() + (c.ozel ? " configured" : " other"));
        WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), c.ozel ? S("7") : QString());
        acilan.clear();
        TFormStkFis* f = yeniDoluFis(b, c.tip, S("Sayfa"));
        ASSERT_NE(f, nullptr);
        const double no = f->fis().HRKNO;
        const int once = say(S("SELECT COUNT(*) FROM FISTK"));
        f->BtnSakla->click();
        ASSERT_EQ(say(S("SELECT COUNT(*) FROM FISTK")), once + 1) << messages.lastText().toStdString();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!c.sayfa) {
            EXPECT_TRUE(acilan.isEmpty());
            continue;
        }
        ASSERT_EQ(acilan.size(), 1);
        EXPECT_EQ(acilan.first().address, S("https://bayi.local/stok.php"));
        EXPECT_EQ(acilan.first().parameters, S("gonder=E&hrkno=") + QString::number(no, 'f', 0));
        sonFis = no;
    }
    // The stored slip saved again opens nothing.
    WriteSetting(S("Kalvesa"), S("SERVIS"), S("OzelFirmaId"), S("7"));
    acilan.clear();
    auto* d = new TFormStkFis(ctx, sonFis, u'Z', nullptr);
    QPointer<TFormStkFis> dp(d);
    d->show();
    d->EditAciklama1->setText(S("Değişti"));
    d->BtnSakla->click();
    delete dp.data();
    EXPECT_TRUE(acilan.isEmpty());
}

// Saving hands the slip to accounting only for its posting kinds: asked when
// the switch says ask, handed over at once when it says so, never otherwise.
TEST_F(StockSlipFormsTest, OnlyThePostingKindsAreHandedToAccounting)
{
    MuhasebeAktarimi anahtar = MuhasebeAktarimi::Sor;
    QList<MuhasebeEntegreIstegi> gonderilen;
    SetMuhasebeEntegre([&](const SessionContext&, const Db&, const MuhasebeEntegreIstegi& i) { gonderilen << i; },
                       [&](const Db&, QChar tur, QChar) {
                           return tur == u'H' ? anahtar : MuhasebeAktarimi::Aktarma;
                       });
    struct Geri {
        ~Geri() { SetMuhasebeEntegre({}, {}); }
    } geri;
    struct Case {
        QChar tip;
        MuhasebeAktarimi anahtar;
        MsgButton cevap;
        bool sorar, gider;
    };
    const Case cases[] = {
        {u'F', MuhasebeAktarimi::Sor, MsgYes, true, true},     {u'R', MuhasebeAktarimi::Sor, MsgNo, true, false},
        {u'U', MuhasebeAktarimi::Sor, MsgYes, true, true},     {u'L', MuhasebeAktarimi::Aktar, MsgNo, false, true},
        {u'L', MuhasebeAktarimi::Aktarma, MsgYes, false, false}, {u'D', MuhasebeAktarimi::Sor, MsgYes, false, false},
        {u'T', MuhasebeAktarimi::Sor, MsgYes, false, false},   {u'Z', MuhasebeAktarimi::Aktar, MsgYes, false, false},
    };
    TFormStokFisBak b(ctx);
    b.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.tip).toStdString() + " " + std::to_string(int(c.anahtar)));
        anahtar = c.anahtar;
        gonderilen.clear();
        TFormStkFis* f = yeniDoluFis(b, c.tip, S("Muhasebe"));
        ASSERT_NE(f, nullptr);
        const double no = f->fis().HRKNO;
        messages.clear();
        messages.answer(c.cevap);
        f->BtnSakla->click();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_EQ(say(S("SELECT COUNT(*) FROM FISTK WHERE HRKNO = %1").arg(no, 0, 'f', 0)), 1)
            << messages.lastText().toStdString();
        EXPECT_EQ(messages.texts().contains(S("Muhasebe Kaydı Yapılsın mı?")), c.sorar);
        ASSERT_EQ(gonderilen.size(), c.gider ? 1 : 0);
        if (c.gider) {
            EXPECT_EQ(gonderilen.first().belgeTuru, u'H');
            EXPECT_FALSE(gonderilen.first().iade);
            EXPECT_EQ(gonderilen.first().kaynakNo, no);
        }
    }
}

// A count typed on a page sorted by a header is the count of the part shown
// in its row.
TEST_F(StockSlipFormsTest, ACountTypedOnASortedPageIsThePartsShownInItsRow)
{
    sayimStoklari(0);
    TFormMikDevret f(ctx, 0);
    f.show();
    f.BtnSonraki->click();
    ASSERT_EQ(f.sayfa().size(), 3);
    QHeaderView* h = f.GridSayim->horizontalHeader();
    for (int i = 0; i < 2; ++i) {
        QApplication::processEvents();
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {}, QPoint(h->sectionViewportPosition(0) + h->sectionSize(0) / 2, h->height() / 2));
    }
    QStringList kodlar;
    for (int r = 0; r < f.GridSayim->rowCount(); ++r)
        kodlar << f.GridSayim->item(r, 0)->text();
    ASSERT_EQ(kodlar, (QStringList{S("P-3"), S("P-2"), S("P-1")}));
    EXPECT_EQ(f.sayfa().first().STOK_KOD_NO, S("P-3"));
    f.GridSayim->item(0, 5)->setText(S("7"));
    f.Kaydet();
    EXPECT_EQ(say(S("SELECT CAST(SAYIM_MIK AS INTEGER) FROM STOKMIK WHERE STOK_NO = 3")), 7);
    EXPECT_EQ(say(S("SELECT CAST(SUM(SAYIM_MIK) AS INTEGER) FROM STOKMIK WHERE STOK_NO <> 3")), 0);
}

// The stock slip print prints a line's quantity with its two decimals in
// every working year, and its cost in the year's money format.
TEST_F(StockSlipFormsTest, ThePrintedQuantityKeepsItsDecimalsInEveryYear)
{
    StokFisi g = YeniStokFisi(ctx, db, u'L');
    g.GIRDEPO = S("1");
    g.ACIKLAMA1 = S("Giriş");
    StokFisineEkle(ctx, g, *StokKartiOzeti(db, 1), {2.5, std::nullopt, true});
    StokFisiKaydet(ctx, db, g);
    const struct {
        const char* yil;
        const char* miktar;
        const char* maliyet;
    } yillar[] = {{"2004", "2,50", "10"}, {"2026", "2,50", "10,00"}};
    for (const auto& y : yillar) {
        SCOPED_TRACE(y.yil);
        const test::CalismaYiliAyari ayar(ctx, y.yil);
        auto* f = new TFormStkFis(ctx, g.HRKNO, u'L', nullptr);
        f->show();
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
        f->CmbYazdir->setCurrentText(report::OutputPreview);
        f->BtnYazdir->click();
        report::SetPreviewHook([](const report::Document&) {});
        EXPECT_TRUE(sayfa.contains(S(y.miktar))) << sayfa.join(S("|")).toStdString();
        EXPECT_TRUE(sayfa.contains(S(y.maliyet))) << sayfa.join(S("|")).toStdString();
        f->close();
        delete f;
    }
}

// The serial cell with its "..." button still opens with an editor that
// takes no more than the column's 30 characters.
TEST_F(StockSlipFormsTest, TheSerialCellTakesNoMoreThanItsLength)
{
    auto* f = new TFormStkFis(ctx, 0, u'F', nullptr);
    QPointer<TFormStkFis> fp(f);
    f->show();
    f->CmbCikDepo->setCurrentIndex(f->CmbCikDepo->findData(S("1")));
    f->EditAra->setText(S("P-1"));
    f->EditAraEnter();
    f->StokEkle();
    ASSERT_EQ(f->fis().satirlar.size(), 1);
    const QModelIndex seri = f->GridSatir->model()->index(0, 6);
    f->GridSatir->setCurrentIndex(seri);
    f->GridSatir->edit(seri);
    QLineEdit* e = nullptr;
    for (QLineEdit* x : f->GridSatir->viewport()->findChildren<QLineEdit*>())
        if (x->isVisible())
            e = x;
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->maxLength(), 30);
    e->selectAll();
    QTest::keyClicks(e, S("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"));
    EXPECT_EQ(e->text(), S("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"));
    QTest::keyClick(e, Qt::Key_Escape);
    fp->hide();
    delete fp;
}

} // namespace

namespace {

// A stored slip whose USDFYT is not 0, opened: leaving its date sets it back
// to 0 and the save writes it; a save with the date never left keeps it.
TEST_F(StockSlipFormsTest, LeavingTheDateSetsUsdFytBackToNought)
{
    for (const bool tarihtenCik : {false, true}) {
        SCOPED_TRACE(tarihtenCik ? "date left" : "date not left");
        StokFisi fis = YeniStokFisi(ctx, db, u'F');
        fis.CIKDEPO = S("1");
        fis.ACIKLAMA1 = S("Fire");
        StokFisineEkle(ctx, fis, *StokKartiOzeti(db, 1), {1, std::nullopt, true});
        StokFisiKaydet(ctx, db, fis);
        db.exec(S("UPDATE FISTK SET USDFYT = 7 WHERE HRKNO = :H"), {{S("H"), fis.HRKNO}});
        auto* f = new TFormStkFis(ctx, fis.HRKNO, u'F', nullptr);
        QPointer<TFormStkFis> fp(f);
        f->show();
        QApplication::setActiveWindow(f);
        if (tarihtenCik) {
            f->EditTarih->setFocus();
            EXPECT_TRUE(f->EditTarih->hasFocus());
        }
        f->EditAciklama1->setFocus();
        QTest::keyClicks(f->EditAciklama1, S(" not"));
        f->BtnSakla->click();
        Query q(db, S("SELECT USDFYT, ACIKLAMA1 FROM FISTK WHERE HRKNO = :H"));
        q.bind(S("H"), fis.HRKNO).exec();
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.str(S("ACIKLAMA1")), S("Fire not")) << messages.lastText().toStdString();
        EXPECT_DOUBLE_EQ(q.num(S("USDFYT")), tarihtenCik ? 0.0 : 7.0);
        delete fp.data();
    }
}

} // namespace
