#include "stock/labels/BarKodForm.h"
#include "stock/cards/StokSakla.h"
#include "stock/movements/DepoHrkForm.h"
#include "AlisFixture.h"

#include "invoicing/InvoicingEntry.h"
#include "invoicing/purchases/forms/AlisA.h"
#include "testsupport/BekleImleciSupport.h"
#include "invoicing/purchases/forms/AlisBak.h"
#include "invoicing/purchases/AlisListe.h"
#include "controls/TarihEdit.h"
#include "connection/DialogRunner.h"
#include "mainwindow/A_Pro.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "money/Money.h"
#include "report/RaporCikti.h"
#include "report/ReportEngine.h"
#include "startup/EmbeddedDemo.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/dialogs/DepoSeridi.h"
#include "invoicing/sales/Satis.h"
#include "workshop/labour/Frt.h"
#include "guard/FormGuard.h"
#include "history/ChLogBr.h"
#include "settings/Settings.h"
#include "accounts/statements/carihrk.h"
#include "invoicing/orders/VerSip.h"
#include "stock/slips/StkFisKK.h"
#include "util/WebPages.h"
#include "sql/SqlHelpers.h"
#include "testsupport/AlanUzunlugu.h"
#include "testsupport/HucreTiklama.h"
#include "testsupport/KapanisSupport.h"
#include "testsupport/TusSupport.h"

#include <QCheckBox>
#include <QScopeGuard>
#include <QPointer>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QDir>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <functional>
#include "testsupport/AramaSupport.h"

using namespace tornaly;
using namespace tornaly::invoicing;

namespace tornaly::test {
namespace {

class AlisFormTest : public AlisTest {
protected:
    void SetUp() override
    {
        AlisTest::SetUp();
        ctx.Database1 = db;
        ctx.AktifKullanici.stok = QStringLiteral("Y");
    }
    // Types a value into a cell of the lines grid as the clerk would.
    static void yaz(TFormAlisA& f, int satir, int kolon, const QString& metin)
    {
        f.cxGrid1->item(satir, kolon)->setText(metin);
    }
    // Opens a new waybill of one part line, shown as the clerk sees it.
    void tekSatirliAc(TFormAlisA& f, const QString& irsaliyeNo)
    {
        f.belgeAc(0, 2);
        f.cariAta(QStringLiteral("T001"));
        f.EditIRS_NO->setText(irsaliyeNo);
        f.stokEkle(1);
        ASSERT_EQ(f.cxGrid1->rowCount(), 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        f.show();
        QApplication::setActiveWindow(&f);
    }
    // The lines grid's column under a caption.
    static int satirKolonu(const TFormAlisA& f, const QString& baslik)
    {
        for (int c = 0; c < f.cxGrid1->columnCount(); ++c)
            if (f.cxGrid1->horizontalHeaderItem(c)->text() == baslik)
                return c;
        ADD_FAILURE() << baslik.toStdString();
        return 0;
    }
};

// A new document takes its supplier's currency at the day's rate; a
// supplier without one gives the local currency at rate 1.
TEST_F(AlisFormTest, ANewDocumentTakesTheSuppliersCurrency)
{
    if (num(QStringLiteral("SELECT COUNT(*) FROM DOVIZ WHERE DOVIZ_KODU = 'EUR'")) == 0)
        db.exec(QStringLiteral("INSERT INTO DOVIZ (DOVIZ_KODU, DOVIZ_ADI) VALUES ('EUR', 'EURO')"));
    db.exec(QStringLiteral("INSERT INTO KURDEGER (DOVIZ_KODU, TARIH, TLDEGERI_SATIS, TLDEGERI_ALIS) "
                           "VALUES ('EUR', :T, 35.5, 35)"),
            {{QStringLiteral("T"), QDateTime(QDate(2000, 1, 3), QTime(0, 0))}});
    struct Durum {
        const char* kart;
        QString doviz;
        double kur;
    } const durumlar[] = {{"EUR", QStringLiteral("EUR"), 35.5}, {"", ctx.YerelPara, 1.0}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.kart);
        db.exec(QStringLiteral("UPDATE CARI SET DOVIZ = :D WHERE CARI_KOD = 'T001'"),
                {{QStringLiteral("D"), QString::fromUtf8(d.kart)}});
        AlisBelge b = YeniAlis(ctx, db, 1);
        AlisCariAta(ctx, db, b, QStringLiteral("T001"));
        EXPECT_EQ(b.deger(QStringLiteral("DOVIZ_KODU")).toString(), d.doviz);
        EXPECT_DOUBLE_EQ(b.deger(QStringLiteral("TL_KURDEGER")).toDouble(), d.kur);
        TFormAlisA f(ctx);
        f.belgeAc(0, 1);
        f.cariAta(QStringLiteral("T001"));
        EXPECT_EQ(f.EditDOVIZ->text(), d.doviz);
        EXPECT_EQ(f.belge().deger(QStringLiteral("DOVIZ_KODU")).toString(), d.doviz);
        EXPECT_DOUBLE_EQ(f.belge().deger(QStringLiteral("TL_KURDEGER")).toDouble(), d.kur);
    }
}

// The invoice lock date is read when it is checked: one stored after login
// keeps an invoice dated before it from being opened for change or deleted.
TEST_F(AlisFormTest, ALockDateStoredAfterLoginHoldsAtOnce)
{
    ctx.AktifKullanici.alis = QStringLiteral("Y");
    AlisBelge a = belge(QStringLiteral("F"), {{1, 1, 10}}, QStringLiteral("KL-1"), QDate(2026, 3, 10));
    kaydet(a);
    ASSERT_FALSE(ctx.FatKilitTrh.isValid());
    const QDateTime kilit(QDate(2026, 3, 20), QTime(0, 0));
    if (num(QStringLiteral("SELECT COUNT(*) FROM PARAMET")) == 0)
        db.exec(QStringLiteral("INSERT INTO PARAMET (FAT_KILIT_TRH) VALUES (:T)"), {{QStringLiteral("T"), kilit}});
    else
        db.exec(QStringLiteral("UPDATE PARAMET SET FAT_KILIT_TRH = :T"), {{QStringLiteral("T"), kilit}});
    const QString red = QStringLiteral("20.03.2026 Tarihinden önceki Faturalarda değişiklik yapamazsınız !");

    TFormAlisBak bak(ctx);
    ASSERT_TRUE(bak.seciliSatiraGit(a.alisNo()));
    messages.clear();
    bak.BtnDuzenleClick();
    EXPECT_EQ(messages.texts().value(0), red);
    EXPECT_TRUE(bak.findChildren<TFormAlisA*>().isEmpty());

    EXPECT_FALSE(GuardOr(false, [&] { return AlisSil(ctx, db, a.alisNo()); }));
    EXPECT_EQ(messages.texts().last(), red);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 1);
}

// A user limited to his own documents (diger27 other than "H") who has no
// personnel code sees none of the clerks' documents, in the list and in the
// waybill picker; with a code, only his own.
TEST_F(AlisFormTest, AUserLimitedToHisOwnDocumentsSeesNoOtherClerks)
{
    for (const char* per : {"P1", "P2"}) {
        ctx.AktifKullanici.per_kod = QString::fromLatin1(per);
        AlisBelge b = belge(QStringLiteral("İ"), {{1, 1, 10}});
        kaydet(b);
    }
    struct Durum {
        const char* diger27;
        const char* per;
        int gorunen;
    } const durumlar[] = {{"H", "", 2}, {"E", "P1", 1}, {"E", "", 0}, {"", "", 0}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(std::string(d.diger27) + "/" + d.per);
        ctx.AktifKullanici.diger27 = QString::fromLatin1(d.diger27);
        ctx.AktifKullanici.per_kod = QString::fromLatin1(d.per);
        TFormAlisBak bak(ctx);
        EXPECT_EQ(bak.TableBak->rowCount(), d.gorunen);
        TFormAlisBak secici(ctx, 100);
        secici.setIrsaliyeCarisi(QStringLiteral("T001"));
        secici.listele();
        EXPECT_EQ(secici.TableBak->rowCount(), d.gorunen);
    }
}

// A purchase being typed in a window opened from the list is not lost when
// the list goes: the window stays, with what was typed.
TEST_F(AlisFormTest, APurchaseOpenedFromTheListOutlivesTheList)
{
    QWidget sahip;
    sahip.show();
    auto* bak = new TFormAlisBak(ctx, 0, &sahip);
    // The supplier picker "&Yeni" opens is closed unanswered.
    QTimer kapatici;
    kapatici.setInterval(10);
    QObject::connect(&kapatici, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    kapatici.start();
    bak->BtnYeniClick(2);
    kapatici.stop();
    const QList<TFormAlisA*> acik = bak->findChildren<TFormAlisA*>();
    ASSERT_EQ(acik.size(), 1);
    QPointer<TFormAlisA> f = acik.first();
    f->cariAta(QStringLiteral("T001"));
    f->stokEkle(1);
    ASSERT_EQ(f->belge().satirlar.size(), 1);
    messages.clear();
    delete bak;
    QApplication::processEvents();
    ASSERT_FALSE(f.isNull()) << "the typed purchase went with the list";
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(f->belge().satirlar.size(), 1);
    EXPECT_EQ(messages.texts(), QStringList{});
    delete f.data();
}

// The list's search folds Turkish letters as Turkish: "izmir" finds
// "İZMİR OTOMOTİV" and "ışık" finds "IŞIK YEDEK PARÇA".
TEST_F(AlisFormTest, TheListsSearchFindsTurkishCapitals)
{
    db.exec(QStringLiteral("UPDATE CARI SET FIRMA_ADI = :A WHERE CARI_KOD = 'T001'"),
            {{QStringLiteral("A"), QString::fromUtf8("İZMİR OTOMOTİV")}});
    db.exec(QStringLiteral("INSERT INTO CARI (CARI_KOD, FIRMA_ADI) VALUES ('T002', :A)"),
            {{QStringLiteral("A"), QString::fromUtf8("IŞIK YEDEK PARÇA")}});
    for (const char* kod : {"T001", "T002"}) {
        AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 10}});
        AlisCariAta(ctx, db, b, QString::fromLatin1(kod));
        kaydet(b);
    }
    TFormAlisBak bak(ctx);
    ASSERT_GE(bak.TableBak->rowCount(), 2);
    struct Durum {
        const char* aranan;
        const char* bulunan;
    } const durumlar[] = {{"izmir", "İZMİR OTOMOTİV"}, {"ışık", "IŞIK YEDEK PARÇA"}, {"İzMiR", "İZMİR OTOMOTİV"}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.aranan);
        bak.GridBak->setCurrentIndex(bak.TableBak->index(0, 0));
        bak.cbAramaAlani->setCurrentIndex(0); // "Firma Adı"
        bak.EditAranan->setText(QString::fromUtf8(d.aranan));
        bak.AraClick();
        EXPECT_EQ(bak.TableBak->satir(bak.GridBak->currentIndex().row()).FIRMA_ADI, QString::fromUtf8(d.bulunan));
    }
}

// The purchase window's figures add up as a tax inspector adds them: 2.175
// at 50 % and 1.770 x 3 with 5 % off come to 1.033,13 and 5.044,50, 6.077,63
// together, 20 % of it 1.215,53, the total 7.293,16.
TEST_F(AlisFormTest, TheWindowsFiguresAddUpAsATaxInspectorAddsThem)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 2175, 50, 20}, {2, 3, 1770, 0, 20}});
    b.set(QStringLiteral("YUZDE"), 5.0);
    kaydet(b);
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    f.show();
    const int tutar = satirKolonu(f, QStringLiteral("Gerçek Tutar"));
    EXPECT_EQ(f.cxGrid1->item(0, tutar)->text(), QStringLiteral("1.033,13"));
    EXPECT_EQ(f.cxGrid1->item(1, tutar)->text(), QStringLiteral("5.044,50"));
    EXPECT_EQ(f.lblBrut->text(), QStringLiteral("7.485,00"));
    EXPECT_EQ(f.lblIskonto->text(), QStringLiteral("1.407,37"));
    EXPECT_EQ(f.lblAraToplam->text(), QStringLiteral("6.077,63"));
    EXPECT_EQ(f.lblKdv->text(), QStringLiteral("1.215,53"));
    EXPECT_EQ(f.lblNet->text(), QStringLiteral("7.293,16"));
}

// The clerk books a waybill, later invoices it from the browser's picker,
// prints it and deletes the invoice; the waybill stays until then.
TEST_F(AlisFormTest, WaybillThenInvoiceFromTheForms)
{
    RegisterEntryPoints();
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::TFormAlisBak)));
    EXPECT_TRUE(Targets().isRegistered(QString::fromLatin1(entry::AlisAc)));

    TFormAlisA irs(ctx);
    irs.belgeAc(0, 2);
    EXPECT_TRUE(irs.BtnSiP->isEnabled()); // placed orders' deliveries come through their receipt transfer
    irs.cariAta(QStringLiteral("T001"));
    EXPECT_EQ(irs.LabelFirma->text(), QStringLiteral("Tedarikçi A"));
    irs.EditIRS_NO->setText(QStringLiteral("IRS-7"));
    irs.stokEkle(1);
    irs.stokEkle(1); // the same part again: one line, one more piece
    ASSERT_EQ(irs.cxGrid1->rowCount(), 1);
    yaz(irs, 0, 4, QStringLiteral("10"));
    yaz(irs, 0, 5, QStringLiteral("8,00"));
    EXPECT_EQ(irs.lblNet->text(), QStringLiteral("96,00")); // the card's 20 % VAT
    EXPECT_EQ(irs.lblKalem->text(), QStringLiteral("1"));
    irs.BtnSakla->click();
    EXPECT_FALSE(irs.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(miktar(1), 20);
    EXPECT_NEAR(maliyet(1), 6.5, 1e-9);

    TFormAlisA fat(ctx);
    fat.belgeAc(0, 3);
    fat.cariAta(QStringLiteral("T001"));
    fat.BtnIrsaliye->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("İrsaliye ekleyebilmeniz için Alış Tipinin Fatura olması gerekmektedir!"));
    fat.belgeAc(0, 1);
    fat.cariAta(QStringLiteral("T001"));
    fat.EditFATIRSNO->setText(QStringLiteral("FAT-7"));
    int listelenen = -1;
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TFormAlisBak*>(QApplication::activeModalWidget())) {
            listelenen = w->TableBak->rowCount();
            w->BtnSec->click();
        }
    });
    fat.BtnIrsaliye->click();
    EXPECT_EQ(listelenen, 1);
    ASSERT_EQ(fat.cxGrid1->rowCount(), 1);
    EXPECT_EQ(fat.EditIRS_NO->text(), QStringLiteral("IRS-7"));
    EXPECT_FALSE(fat.cxGrid1->isColumnHidden(16)); // "İrs.Ref" shows on an invoice
    fat.BtnSakla->click();
    EXPECT_FALSE(fat.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(miktar(1), 20);
    EXPECT_NEAR(maliyet(1), 6.5, 1e-9);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE FAT_NO = :F"), {{QStringLiteral("F"), fat.belge().alisNo()}}), 1);

    // "Ö&deme Al" needs a payment plan first.
    fat.BtnOdeme->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Ödeme yapmadan önce Ödeme Tipini Seçiniz..."));

    {
        // Enter on a row of the picker chooses it as a double click does.
        TFormAlisBak secici(ctx, 2);
        secici.show();
        QApplication::setActiveWindow(&secici);
        ASSERT_TRUE(secici.seciliSatiraGit(fat.belge().alisNo()));
        secici.GridBak->setFocus();
        QTest::keyClick(secici.GridBak, Qt::Key_Return);
        EXPECT_EQ(secici.result(), int(QDialog::Accepted));
        EXPECT_EQ(secici.secilen(), fat.belge().alisNo());
    }
    TFormAlisBak bak(ctx);
    ASSERT_EQ(bak.TableBak->rowCount(), 2);
    EXPECT_EQ(bak.LabelKayitSayisi->text(), QStringLiteral("Kayıt Sayısı = 2"));
    ASSERT_TRUE(bak.seciliSatiraGit(irs.belge().alisNo()));
    EXPECT_EQ(bak.TableDetay->rowCount(), 1);
    bak.BtnSil->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Bu İrsaliye Faturalaştırılmış. Önce Faturalarını Silmelisiniz!"));

    ASSERT_TRUE(bak.seciliSatiraGit(fat.belge().alisNo()));
    QStringList sayfa;
    report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
    bak.YazdirClick(false);
    report::SetPreviewHook({});
    const QString metin = sayfa.join(QLatin1Char('|'));
    for (const QString& t : {QStringLiteral("ALIŞ FATURA AYRINTISI"), QStringLiteral("Cari Kod - Ad :"),
                             QStringLiteral("T001 - Tedarikçi A"), QStringLiteral("FAT-7"), QStringLiteral("P-1"),
                             QStringLiteral("Genel Toplam :"), QStringLiteral("Teslim Alan Ad Soyad / İmza")})
        EXPECT_TRUE(metin.contains(t)) << t.toStdString() << " in " << metin.toStdString();

    // "Kayıt Geçmişi" shows this invoice's history with its line.
    ctx.AktifKullanici.u_type = QStringLiteral("A");
    bak.show();
    ASSERT_TRUE(bak.BtnKayitGecmisi->isEnabled());
    messages.clear();
    bak.BtnKayitGecmisi->click();
    std::unique_ptr<TFormChLogBr> gecmis;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<TFormChLogBr*>(w))
            gecmis.reset(f);
    ASSERT_TRUE(gecmis) << messages.lastText().toStdString();
    EXPECT_EQ(gecmis->windowTitle(), QStringLiteral("Alışların Geçmiş Listesi"));
    const auto kolon = [](BoundQueryModel* m, const QString& ad) {
        QStringList out;
        for (int r = 0; r < m->rowCount(); ++r)
            out << m->index(r, m->columnOf(ad)).data().toString();
        return out;
    };
    const QStringList numaralar = kolon(gecmis->TableBr, QStringLiteral("FATIRSNO"));
    ASSERT_FALSE(numaralar.isEmpty());
    EXPECT_EQ(numaralar.count(QStringLiteral("FAT-7")), numaralar.size()) << numaralar.join(QLatin1Char(',')).toStdString();
    gecmis->dbgridbr->setCurrentIndex(gecmis->TableBr->index(0, 0));
    gecmis->openLines();
    EXPECT_TRUE(kolon(gecmis->QAyr, QStringLiteral("STOK_KODU")).contains(QStringLiteral("P-1")));
    gecmis.reset();

    messages.answer(MsgYes);
    bak.BtnSil->click();
    EXPECT_EQ(bak.TableBak->rowCount(), 1) << messages.lastText().toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE FAT_NO IS NOT NULL")), 0);
}

// "Görünümü Sakla" of the list keeps its columns for the next window: a hidden
// column stays hidden and a width is not fitted to the rows again.
TEST_F(AlisFormTest, TheListKeepsItsStoredLayout)
{
    AlisBelge a = belge(QStringLiteral("F"), {{1, 2, 10}}, QStringLiteral("GRN-1"));
    kaydet(a);
    {
        TFormAlisBak bak(ctx);
        bak.show();
        ASSERT_EQ(bak.TableBak->rowCount(), 1);
        bak.GridBak->setColumnWidth(5, 321);
        bak.GridBak->setColumnHidden(1, true);
        QAction* sakla = bak.GridBak->findChild<QAction*>(QStringLiteral("GorunumSakla"));
        ASSERT_NE(sakla, nullptr);
        EXPECT_EQ(sakla->text(), QStringLiteral("Görünümü Sakla"));
        sakla->trigger();
    }
    TFormAlisBak bak(ctx);
    bak.show();
    ASSERT_EQ(bak.TableBak->rowCount(), 1);
    EXPECT_EQ(bak.GridBak->columnWidth(5), 321);
    EXPECT_TRUE(bak.GridBak->isColumnHidden(1));
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), QStringLiteral("FormAlisBak.TableBak"), QString());
}

// The list reads its documents page by page. For each filter, every row read
// shows, in the same order, the texts a plain read of the whole list gives;
// the count of a list longer than its first page comes from the database off
// the window's thread; the search and "go to" reach rows beyond the pages read.
TEST_F(AlisFormTest, ThePagedListShowsWhatAPlainReadShows)
{
    const auto S = [](const char* t) { return QString::fromUtf8(t); };
    struct Belge {
        const char* tip;
        const char* no;
        int gun;
        double isk;
    };
    QList<double> nolar;
    for (const Belge& k : {Belge{"F", "PF-1", 1, 0}, Belge{"İ", "PI-1", 2, 0}, Belge{"R", "PR-1", 3, 12.5},
                           Belge{"F", "PF-2", 4, 0}, Belge{"İ", "PI-2", 5, 0}, Belge{"A", "PA-1", 6, 0}}) {
        AlisBelge b = belge(S(k.tip), {{1, 2, 10, k.isk, 20}, {2, 1.5, 7.25, 0, 10}}, S(k.no), QDate(2026, 3, k.gun));
        kaydet(b);
        ASSERT_FALSE(b.yeni) << messages.texts().join(S(" | ")).toStdString();
        nolar << b.alisNo();
    }
    TFormAlisBak bak(ctx);
    struct Case {
        const char* ad;
        std::function<void(AlisListeFiltresi&)> kur;
    };
    const QList<Case> cases{
        {"every document", [](AlisListeFiltresi&) {}},
        {"invoices", [&](AlisListeFiltresi& f) {
             bak.cbBelgeTipi->setCurrentIndex(bak.cbBelgeTipi->findData(S("F")));
             f.belgeTipi = S("F");
         }},
        {"waybills awaiting their invoice", [&](AlisListeFiltresi& f) {
             bak.cbBelgeTipi->setCurrentIndex(bak.cbBelgeTipi->findData(S("*")));
             f.belgeTipi = S("*");
         }},
        {"invoices not posted", [&](AlisListeFiltresi& f) {
             bak.cbMuhasebe->setCurrentIndex(2);
             f.muhasebe = 2;
         }},
        {"an invoice date range", [&](AlisListeFiltresi& f) {
             bak.EditFatB->setTarih(QDate(2026, 3, 3));
             bak.EditFatS->setTarih(QDate(2026, 3, 6));
             f.fatBas = QDate(2026, 3, 3);
             f.fatSon = QDate(2026, 3, 6);
         }},
        {"one account", [&](AlisListeFiltresi& f) {
             bak.EditCariKod->setText(S("T001"));
             f.cariKod = S("T001");
         }},
        {"an account with none", [&](AlisListeFiltresi& f) {
             bak.EditCariKod->setText(S("YOK"));
             f.cariKod = S("YOK");
         }},
    };
    for (const Case& k : cases) {
        bak.FiltreKaldirClick();
        AlisListeFiltresi f;
        k.kur(f);
        bak.TableBak->setPageSize(2);
        bak.BtnFiltre->click();
        const QList<AlisListeSatiri> duz = AlisListesi(db, f);
        EXPECT_EQ(bak.TableBak->canFetchMore(), duz.size() > 2) << k.ad;
        bak.sayimiBekle();
        EXPECT_EQ(bak.LabelKayitSayisi->text(), S("Kayıt Sayısı = ") + QString::number(duz.size())) << k.ad;
        while (bak.TableBak->canFetchMore())
            bak.TableBak->fetchMore();
        ASSERT_EQ(bak.TableBak->rowCount(), duz.size()) << k.ad;
        for (int r = 0; r < duz.size(); ++r) {
            const QStringList beklenen = AlisListeMetinleri(duz.at(r));
            for (int c = 0; c < beklenen.size(); ++c)
                EXPECT_EQ(bak.TableBak->index(r, c).data().toString(), beklenen.at(c))
                    << k.ad << ", row " << r << ", " << bak.TableBak->headerData(c, Qt::Horizontal).toString().toStdString();
        }
        for (int c = alkGosterilen; c < bak.TableBak->columnCount(); ++c)
            EXPECT_TRUE(bak.GridBak->isColumnHidden(c)) << k.ad;
    }

    // The oldest document is on the last page: the search and "go to" read on to it.
    bak.FiltreKaldirClick();
    bak.TableBak->setPageSize(2);
    bak.BtnFiltre->click();
    ASSERT_TRUE(bak.TableBak->canFetchMore());
    bak.cbAramaAlani->setCurrentIndex(2); // "Fatura No"
    bak.EditAranan->setText(S("PF-1"));
    bak.AraClick();
    EXPECT_EQ(bak.seciliAlisNo(), nolar.first());
    bak.BtnFiltre->click();
    ASSERT_TRUE(bak.seciliSatiraGit(nolar.first()));
    EXPECT_EQ(bak.seciliAlisNo(), nolar.first());
    EXPECT_EQ(bak.TableDetay->rowCount(), 2);
}

// The part's movement list shows, under the list, the purchase of the
// incoming movement chosen: number, account, document number, amounts, dates.
TEST_F(AlisFormTest, TheMovementListShowsThePurchaseOfTheChosenMovement)
{
    AlisBelge a = belge(QStringLiteral("R"), {{1, 2, 10}}, QStringLiteral("HRK-1")); // a kind that moves stock
    kaydet(a);
    const double net = num(QStringLiteral("SELECT NETTUT FROM ALIS WHERE ALIS_NO = :N"), {{QStringLiteral("N"), a.alisNo()}});
    stock::TFormDepoHrk f(ctx, QString(), 1);
    f.show();
    int satir = -1;
    for (int r = 0; r < f.QHareket->rowCount(); ++r)
        if (f.QHareket->index(r, f.QHareket->columnOf(QStringLiteral("SATISNO"))).data(Qt::EditRole).toDouble() == a.alisNo())
            satir = r;
    ASSERT_GE(satir, 0);
    f.GridHareket->setCurrentIndex(f.QHareket->index(satir, 0));
    const QString panel = f.LblBelge->text();
    for (const QString& t : {QStringLiteral("Alış No: %1").arg(qRound64(a.alisNo())), QStringLiteral("Cari Kodu: T001"),
                             QStringLiteral("Fat.-İrs.No: HRK-1"),
                             QStringLiteral("Net Tutarı: ") + FormatMoney(net, QStringLiteral(",0.00"))})
        EXPECT_TRUE(panel.contains(t)) << t.toStdString() << " in " << panel.toStdString();
}

// "Sip.Türü": the documents with a line received against a placed order of
// the chosen type; "&Filtre Kaldır" shows them all again.
TEST_F(AlisFormTest, TheOrderTypeFilterFindsDocumentsReceivingThatType)
{
    for (const auto& [no, tur] : {std::pair{901, "A"}, std::pair{902, "S"}})
        db.exec(QStringLiteral("INSERT INTO VERSIPMA (SIPARIS_NO, SIPARIS_TURU) VALUES (:N, :T)"),
                {{QStringLiteral("N"), no}, {QStringLiteral("T"), QString::fromLatin1(tur)}});
    AlisBelge a = belge(QStringLiteral("F"), {{1, 2, 10}}, QStringLiteral("ACIL-1"));
    kaydet(a);
    AlisBelge b = belge(QStringLiteral("F"), {{2, 1, 10}, {3, 1, 10}}, QStringLiteral("STOK-1"));
    kaydet(b);
    AlisBelge c = belge(QStringLiteral("F"), {{3, 1, 10}}, QStringLiteral("YOK-1"));
    kaydet(c);
    db.exec(QStringLiteral("UPDATE ALISAYR SET SIP_NO = 901 WHERE ALIS_NO = :N"), {{QStringLiteral("N"), a.alisNo()}});
    // Two lines of one order: the document is listed once.
    db.exec(QStringLiteral("UPDATE ALISAYR SET SIP_NO = 902 WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}});
    const auto no = [](const AlisBelge& x) { return QString::number(qRound64(x.alisNo())); };

    TFormAlisBak bak(ctx);
    const auto listelenen = [&] {
        QStringList l;
        for (int r = 0; r < bak.TableBak->rowCount(); ++r)
            l << bak.TableBak->index(r, 3).data().toString();
        l.sort();
        return l;
    };
    struct Case {
        const char* tur;
        QStringList want;
    };
    const Case cases[] = {
        {"Acil", {no(a)}}, {"Stok", {no(b)}}, {"Garanti", {}}, {"", {no(a), no(b), no(c)}},
    };
    for (const Case& k : cases) {
        bak.cbSipTuru->setCurrentIndex(bak.cbSipTuru->findText(QString::fromUtf8(k.tur)));
        bak.BtnFiltre->click();
        QStringList want = k.want;
        want.sort();
        EXPECT_EQ(listelenen(), want) << k.tur;
    }
    // "&Filtre Kaldır" clears the rest and keeps the order type, which still filters.
    bak.cbSipTuru->setCurrentIndex(bak.cbSipTuru->findText(QStringLiteral("Acil")));
    bak.EditCariKod->setText(QStringLiteral("YOK"));
    bak.BtnFiltre->click();
    EXPECT_TRUE(listelenen().isEmpty());
    bak.BtnFiltreKaldir->click();
    EXPECT_EQ(bak.cbSipTuru->currentText(), QStringLiteral("Acil"));
    EXPECT_TRUE(bak.EditCariKod->text().isEmpty());
    EXPECT_EQ(listelenen(), QStringList{no(a)});
}

// A click on a cell of "Firma Adı", "Cari Kod", "Fatura No", "Alış No" or
// "İrsaliye No" makes that column the one "Aramak İstenilen" searches; a
// click elsewhere leaves the choice as it was.
TEST_F(AlisFormTest, ACellClickChoosesTheSearchColumn)
{
    AlisBelge a = belge(QStringLiteral("R"), {{1, 1, 10}}, QStringLiteral("FAT-C"));
    kaydet(a);
    TFormAlisBak bak(ctx);
    bak.show();
    ASSERT_GT(bak.TableBak->rowCount(), 0);
    const struct {
        int kolon;
        const char* alan;
    } cases[] = {{alkCari, "Cari Kod"},      {alkFirma, "Firma Adı"}, {alkNo, "Alış No"},
                 {alkIrsNo, "İrsaliye No"},  {alkBrut, "İrsaliye No"}, {alkFatNo, "Fatura No"}};
    for (const auto& k : cases) {
        const QModelIndex i = bak.TableBak->index(0, k.kolon);
        bak.GridBak->scrollTo(i);
        QTest::mouseClick(bak.GridBak->viewport(), Qt::LeftButton, {}, bak.GridBak->visualRect(i).center());
        EXPECT_EQ(bak.cbAramaAlani->currentText(), QString::fromUtf8(k.alan)) << k.kolon;
    }
}

// "Faturalanmamış İrs." lists the waybills whose lines no invoice took, but
// not one whose number an invoice names as its waybill (an invoice keyed in
// with the waybill's number without taking its lines).
TEST_F(AlisFormTest, TheUninvoicedWaybillsLeaveOutAWaybillAnInvoiceNames)
{
    AlisBelge adli = belge(QStringLiteral("İ"), {{1, 2, 10}}, QStringLiteral("IRS-77"));
    kaydet(adli);
    AlisBelge bekleyen = belge(QStringLiteral("İ"), {{1, 2, 10}}, QStringLiteral("IRS-78"));
    kaydet(bekleyen);
    AlisBelge fat = belge(QStringLiteral("F"), {{1, 2, 10}}, QStringLiteral("FAT-77"));
    fat.set(QStringLiteral("IRS_NO"), QStringLiteral("IRS-77"));
    kaydet(fat);
    ASSERT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE IRS_NO = 'IRS-77'")), 2);
    AlisListeFiltresi f;
    f.belgeTipi = QStringLiteral("*");
    QList<double> nolar;
    for (const AlisListeSatiri& s : AlisListesi(db, f))
        nolar << s.ALIS_NO;
    EXPECT_EQ(nolar, QList<double>{bekleyen.alisNo()});
    TFormAlisBak bak(ctx);
    bak.cbBelgeTipi->setCurrentIndex(bak.cbBelgeTipi->findData(QStringLiteral("*")));
    bak.BtnFiltre->click();
    ASSERT_EQ(bak.TableBak->rowCount(), 1);
    EXPECT_EQ(bak.TableBak->satir(0).ALIS_NO, bekleyen.alisNo());
}

// The browser and the waybill picker leave out the documents of the account
// groups the user may not see (USERCARI); a user with no rows there sees
// every group, and an account without a group stays visible.
TEST_F(AlisFormTest, TheBrowserShowsOnlyTheGroupsTheUserMaySee)
{
    AlisBelge a = belge(QStringLiteral("İ"), {{1, 1, 10}}, QStringLiteral("IRS-G"));
    kaydet(a);
    db.exec(QStringLiteral("INSERT INTO USERCARI (USER_KOD, CARI_GRP_KOD) VALUES ('ALİ', 'K'), ('ALİ', 'T')"));
    const struct {
        const char* kullanici;
        const char* grup; // the supplier's group, none when null
        int gorunen;
    } durumlar[] = {{"ALİ", "Z", 0}, {"ALİ", "K", 1}, {"ALİ", nullptr, 1}, {"VELİ", "Z", 1}};
    for (const auto& d : durumlar) {
        const std::string ad = std::string(d.kullanici) + '/' + (d.grup ? d.grup : "-");
        db.exec(QStringLiteral("UPDATE CARI SET CARI_GRP_KOD = :G WHERE CARI_KOD = 'T001'"),
                {{QStringLiteral("G"), d.grup ? QVariant(QString::fromUtf8(d.grup)) : QVariant(QMetaType(QMetaType::QString))}});
        ctx.AktifKullanici.login = QString::fromUtf8(d.kullanici);
        TFormAlisBak bak(ctx);
        EXPECT_EQ(bak.TableBak->rowCount(), d.gorunen) << ad;
        TFormAlisBak secici(ctx, 100);
        secici.setIrsaliyeCarisi(QStringLiteral("T001"));
        secici.listele();
        EXPECT_EQ(secici.TableBak->rowCount(), d.gorunen) << ad;
    }
}

// The browser's delete and print commands: "&Sil" (Alt+S) where the list
// picks nothing; a picker, whose "&Seç" has Alt+S, offers no delete.
// "Ya&zdır" gives Alt+Y to "&Yeni". No key of either stands twice.
TEST_F(AlisFormTest, TheBrowsersCommandsKeepTheirKeysApart)
{
    for (const int mode : {0, 2, 100}) {
        SCOPED_TRACE(mode);
        TFormAlisBak bak(ctx, mode);
        bak.show();
        EXPECT_EQ(bak.BtnSil->text(), QStringLiteral("&Sil"));
        EXPECT_EQ(bak.BtnSil->isVisible(), mode == 0);
        EXPECT_EQ(bak.BtnSec->isVisible(), mode != 0);
        EXPECT_TRUE(CakisanTuslar(&bak).isEmpty()) << CakisanTuslar(&bak).join(QStringLiteral("; ")).toStdString();
    }
}

// F9 with a barcode in the stock search adds its part; an unknown barcode
// is pointed out. The warehouse strip follows the current stock row and line.
TEST_F(AlisFormTest, F9BarcodeAndTheWarehouseStrip)
{
    db.exec(QStringLiteral("UPDATE STOK SET BARKOD = '8690002' WHERE STOK_NO = 2"));
    db.exec(QStringLiteral("UPDATE STOKMIK SET RAF_YERI = 'R-3' WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    struct Case {
        const char* barkod;
        int satir;
        QString mesaj;
    };
    const QList<Case> cases{{"8690009", 0, QStringLiteral("Aranan Barkod Bir Ürüne Atanmamış.")},
                            {"8690002", 1, {}},
                            {"8690002", 1, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.barkod);
        messages.clear();
        f.EditAranan->setFocus();
        f.EditAranan->setText(QString::fromLatin1(c.barkod));
        f.F9Click();
        EXPECT_EQ(f.belge().satirlar.size(), c.satir);
        EXPECT_EQ(messages.count() ? messages.lastText() : QString(), c.mesaj);
    }
    ASSERT_EQ(f.belge().satirlar.size(), 1);
    EXPECT_EQ(f.belge().satirlar[0].STOK_NO, 2);
    EXPECT_EQ(f.belge().satirlar[0].MIKTAR, 2);
    // The code search leaves its mode as it was: a code, not a barcode.
    f.EditAranan->setText(QStringLiteral("P-1"));
    f.StokAraClick();
    ASSERT_GE(f.GridStok->rowCount(), 1);
    f.GridStok->setCurrentCell(0, 1);
    EXPECT_EQ(f.GridDepo->horizontalHeaderItem(0)->text(), QStringLiteral("Ana Depo>R-3"));
    EXPECT_EQ(f.GridDepo->item(0, f.GridDepo->columnCount() - 1)->text(), QStringLiteral("10"));
    f.cxGrid1->setCurrentCell(-1, -1);
    f.cxGrid1->setCurrentCell(0, 2);
    EXPECT_EQ(f.GridDepo->horizontalHeaderItem(0)->text(), QStringLiteral("Ana Depo"));
    EXPECT_EQ(f.GridDepo->item(0, f.GridDepo->columnCount() - 1)->text(), QStringLiteral("0"));
}

// A stored invoice whose line figures carry more decimals than the grid
// shows, opened, given a note and saved: the line keeps every figure it was
// not given, at full precision.
TEST_F(AlisFormTest, ASaveKeepsTheFiguresItWasNotGivenAtFullPrecision)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 1.125, 12.34567, 7.125, 20}}, QStringLiteral("HASSAS-1"));
    b.set(QStringLiteral("YUZDE"), 2.125);
    b.set(QStringLiteral("MASRAFTUT_TL"), 10.005);
    kaydet(b);
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditACIKLAMA->setFocus();
    QTest::keyClicks(f.EditACIKLAMA, QStringLiteral("not"));
    QTest::keyClick(f.EditACIKLAMA, Qt::Key_S, Qt::ControlModifier);
    const QVariantMap n{{QStringLiteral("A"), b.alisNo()}};
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE ALIS_NO = :A AND ACIKLAMA = 'not'"), n), 1)
        << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT FIYAT_TL FROM ALISAYR WHERE ALIS_NO = :A"), n), 12.34567);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT MIKTAR FROM ALISAYR WHERE ALIS_NO = :A"), n), 1.125);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT ISK_ORAN FROM ALISAYR WHERE ALIS_NO = :A"), n), 7.125);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT YUZDE FROM ALIS WHERE ALIS_NO = :A"), n), 2.125);
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT MASRAFTUT_TL FROM ALIS WHERE ALIS_NO = :A"), n), 10.005);
}

// The clerk adds a part by keyboard only; the line-grid keys move between
// the lines and the results.
TEST_F(AlisFormTest, APartIsFoundAndAddedByKeyboard)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    test::KlavyeIleEkle(&f, f.EditAranan, f.GridStok, QStringLiteral("P-1"));
    ASSERT_EQ(f.belge().satirlar.size(), 1);
    EXPECT_EQ(QApplication::focusWidget(), f.EditAranan);
    QTest::keyClick(f.EditAranan, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.cxGrid1);
    QTest::keyClick(f.cxGrid1, Qt::Key_U, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.GridStok);
}

// The stock list shows the card's model, group, origin, main group, genuine
// or local mark, profit rate and critical level; Insert there opens a new
// stock card and Insert in the labour list a new labour card, as their
// buttons do, and nothing while those are disabled.
TEST_F(AlisFormTest, TheStockListShowsTheCardsMarksAndInsertOpensNewCards)
{
    ctx.AktifKullanici.frtfct = QStringLiteral("Y");
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    QApplication::setActiveWindow(&f);
    test::KlavyeIleEkle(&f, f.EditAranan, f.GridStok, QStringLiteral("P-1"));
    QStringList basliklar;
    for (int c = 0; c < f.GridStok->columnCount(); ++c)
        basliklar << f.GridStok->horizontalHeaderItem(c)->text();
    for (const char* b : {"Model", "Grup", "Menşei", "Ana Grup", "Orjinal-Yerli", "Kar Oranı", "Kritik Seviye"})
        EXPECT_TRUE(basliklar.contains(QString::fromUtf8(b))) << b;
    QStringList acilanlar;
    SetModalRunner([&](QDialog& d) {
        acilanlar << d.objectName();
        return int(QDialog::Rejected);
    });
    const auto birak = qScopeGuard([] { SetModalRunner({}); });
    f.GridStok->setFocus();
    QTest::keyClick(f.GridStok, Qt::Key_Insert);
    ASSERT_EQ(acilanlar.size(), 1);
    f.Sayfalar->setCurrentIndex(1);
    f.GridIscilik->setFocus();
    QTest::keyClick(f.GridIscilik, Qt::Key_Insert);
    ASSERT_EQ(acilanlar.size(), 2);
    EXPECT_NE(acilanlar[0], acilanlar[1]);
    f.BtnYeniIscilik->setEnabled(false);
    QTest::keyClick(f.GridIscilik, Qt::Key_Insert);
    EXPECT_EQ(acilanlar.size(), 2);
}

// "Stok Kartı" and "Stok Hrk.leri" act on the stock list's row when that list
// had the focus last, on the current line when the lines had it.
TEST_F(AlisFormTest, StockCardAndMovementsFollowTheListThatHadTheFocusLast)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    QApplication::setActiveWindow(&f);
    test::KlavyeIleEkle(&f, f.EditAranan, f.GridStok, QStringLiteral("P-1"));
    ASSERT_EQ(f.belge().satirlar.size(), 1);
    QString acilan; // the code of the card or movements opened
    SetModalRunner([&](QDialog& d) {
        if (auto* kart = qobject_cast<stock::TFormStokSakla*>(&d))
            acilan = kart->kart().alan.value(QStringLiteral("STOK_KOD_NO")).toString();
        else if (auto* baslik = d.findChild<QLabel*>(QStringLiteral("LblBaslik")))
            acilan = baslik->text();
        return int(QDialog::Rejected);
    });
    const auto birak = qScopeGuard([] { SetModalRunner({}); });
    for (QPushButton* dugme : {f.BtnStokKarti, f.BtnStokHrk}) {
        const std::string ad = dugme->objectName().toStdString();
        // The stock list showing P-2 has the focus last.
        f.EditAranan->setFocus();
        f.EditAranan->selectAll();
        QTest::keyClicks(f.EditAranan, QStringLiteral("P-2"));
        QTest::keyClick(f.EditAranan, Qt::Key_Return);
        QTest::keyClick(f.EditAranan, Qt::Key_Return);
        ASSERT_EQ(QApplication::focusWidget(), f.GridStok) << ad;
        acilan.clear();
        QTest::mouseClick(dugme, Qt::LeftButton);
        EXPECT_TRUE(acilan.contains(QStringLiteral("P-2"))) << ad << " " << acilan.toStdString();
        // The lines (P-1) have it last.
        QTest::mouseClick(f.cxGrid1->viewport(), Qt::LeftButton, {},
                          f.cxGrid1->visualItemRect(f.cxGrid1->item(0, 1)).center());
        acilan.clear();
        QTest::mouseClick(dugme, Qt::LeftButton);
        EXPECT_TRUE(acilan.contains(QStringLiteral("P-1"))) << ad << " " << acilan.toStdString();
    }
}

// The clerk finds a labour operation by keyboard: Ctrl+Alt+A turns the labour
// search to names ("İşçilik Ad Ara"), the name is found whatever its case, and
// Enter on the result adds it with its descriptions when they are asked for.
TEST_F(AlisFormTest, ALabourOperationIsFoundByNameAndAddedByKeyboard)
{
    QVariantMap frt = workshop::YeniFrtSatiri();
    frt[QStringLiteral("FRT_KODU")] = QStringLiteral("BKM-10");
    frt[QStringLiteral("MODEL_KODU")] = QStringLiteral("ZZ");
    frt[QStringLiteral("FRT_ADI")] = QStringLiteral("PERİYODİK BAKIM");
    frt[QStringLiteral("FRT_ZAMAN")] = 1.5;
    frt[QStringLiteral("BIRIM_FIYAT_TL")] = 200.0;
    frt[QStringLiteral("KDV")] = 20.0;
    frt[QStringLiteral("ACIKLAMA1")] = QStringLiteral("Yağ değişimi");
    ASSERT_TRUE(workshop::FrtKaydet(db, frt, true));
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    f.Sayfalar->setCurrentIndex(1);
    f.cbAciklamaEkle->setChecked(true);
    QApplication::setActiveWindow(&f);
    f.EditArananIscilik->setFocus();
    // A code is looked for from its start: the name's letters find nothing.
    QTest::keyClicks(f.EditArananIscilik, QStringLiteral("periyod"));
    QTest::keyClick(f.EditArananIscilik, Qt::Key_Return);
    EXPECT_EQ(f.GridIscilik->rowCount(), 0);
    QTest::keyClick(f.EditArananIscilik, Qt::Key_A, Qt::ControlModifier | Qt::AltModifier);
    // Typed in lower case, "i" finds the name's "İ" (Turkish case folding).
    test::KlavyeIleEkle(&f, f.EditArananIscilik, f.GridIscilik, QStringLiteral("periyod"));
    const auto& satirlar = f.belge().satirlar;
    ASSERT_GE(satirlar.size(), 2);
    EXPECT_EQ(satirlar[0].SAT_TIP, QStringLiteral("I"));
    EXPECT_EQ(satirlar[0].STOK_KODU, QStringLiteral("BKM-10"));
    EXPECT_EQ(satirlar[0].MIKTAR, 1.5);
    EXPECT_EQ(satirlar[0].FIYAT_TL, 200.0);
    EXPECT_EQ(satirlar[1].SAT_TIP, QStringLiteral("A"));
    EXPECT_EQ(satirlar[1].STOK_ADI, QStringLiteral("Yağ değişimi"));
    EXPECT_EQ(QApplication::focusWidget(), f.EditArananIscilik);
}

// "Cari Kod" is typed as well as picked: a known code left with Tab sets the
// supplier and its name as the picker does; an unknown one, left with Enter,
// is refused with a message, keeps the focus and changes nothing.
TEST_F(AlisFormTest, ASupplierCodeTypedIsLookedUpOrRefused)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    QApplication::setActiveWindow(&f);
    f.EditCARIKOD->setFocus();
    f.EditCARIKOD->selectAll();
    QTest::keyClicks(f.EditCARIKOD, QStringLiteral("M001"));
    QTest::keyClick(f.EditCARIKOD, Qt::Key_Tab);
    EXPECT_EQ(f.belge().deger(QStringLiteral("CARIKOD")).toString(), QStringLiteral("M001"));
    EXPECT_TRUE(f.LabelFirma->text().contains(QStringLiteral("Müşteri B"))) << f.LabelFirma->text().toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();

    f.EditCARIKOD->setFocus();
    f.EditCARIKOD->selectAll();
    QTest::keyClicks(f.EditCARIKOD, QStringLiteral("YOK-9"));
    QTest::keyClick(f.EditCARIKOD, Qt::Key_Return);
    EXPECT_EQ(messages.lastText(), QStringLiteral("Cari Kodu Bulunamadı: YOK-9"));
    EXPECT_EQ(f.belge().deger(QStringLiteral("CARIKOD")).toString(), QStringLiteral("M001"));
    EXPECT_EQ(QApplication::focusWidget(), f.EditCARIKOD);
}

// A new document with a part the clerk picked: Esc, "Kapat" and the close box
// each ask before the lines are dropped; "Hayır" keeps them, "Evet" lets go.
TEST_F(AlisFormTest, EveryWayOutOfAnUnsavedDocumentAsksFirst)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.show();
    QTest::keyClicks(f.EditAranan, QStringLiteral("P-1"));
    QTest::keyClick(f.EditAranan, Qt::Key_Return);
    ASSERT_GE(f.GridStok->rowCount(), 1);
    SatiraCiftTikla(f.GridStok, 0);
    ASSERT_EQ(f.belge().satirlar.size(), 1);
    const QString soru = QStringLiteral("Çalıştığınız Kaydı Saklamadınız. İptal Edilsin mi?");
    HerYoldaSorar(&f, f.BtnKapat, messages, soru, MsgNo);
    EXPECT_EQ(f.belge().satirlar.size(), 1);
    messages.clear();
    messages.answer(MsgYes);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(messages.texts(), QStringList{soru});
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR")), 0);
}

// The document keys: no key is bound twice, Ctrl+Delete deletes the current
// line, Ctrl+S saves the document.
TEST_F(AlisFormTest, TheDocumentKeysDeleteALineAndSave)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 2);
    f.cariAta(QStringLiteral("T001"));
    f.EditIRS_NO->setText(QStringLiteral("IRS-K"));
    f.stokEkle(1);
    f.stokEkle(2);
    ASSERT_EQ(f.cxGrid1->rowCount(), 2) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_TRUE(CakisanTuslar(&f).isEmpty()) << CakisanTuslar(&f).join(QStringLiteral("; ")).toStdString();

    f.cxGrid1->setCurrentCell(0, 3);
    QTest::keyClick(&f, Qt::Key_Delete, Qt::ControlModifier);
    ASSERT_EQ(f.belge().satirlar.size(), 1);
    EXPECT_EQ(f.cxGrid1->rowCount(), 1);
    yaz(f, 0, 4, QStringLiteral("3"));
    yaz(f, 0, 5, QStringLiteral("8,00"));
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    EXPECT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR")), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT SUM(MIKTAR) FROM ALISAYR")), 3);
    messages.clear();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_TRUE(messages.texts().isEmpty()) << "a saved document asked before closing";
    EXPECT_FALSE(f.isVisible());
}

// A line's cells typed as the clerk types them: each is read by its column's
// rules and shown back in its format. A figure that does not read (a dot for
// the decimal sign) is refused with a message and the line keeps its value;
// it never turns into a price or a quantity of zero. What the grid took is
// what the save stores.
TEST_F(AlisFormTest, ALinesTypedCellsAreReadByTheirColumns)
{
    TFormAlisA f(ctx);
    ASSERT_NO_FATAL_FAILURE(tekSatirliAc(f, QStringLiteral("IRS-H")));
    struct Case {
        const char* ad;
        const char* baslik;
        const char* yazilan;
        const char* gorunen; // the cell's text afterwards
        const char* red;     // the refusal said, none when taken
    };
    const Case cases[] = {
        {"a currency in capitals", "Döviz", " usd ", "USD", nullptr},
        {"an emptied currency", "Döviz", "", "", nullptr},
        {"a quantity", "Miktarı", "1.500", "1.500", nullptr},
        {"a quantity with a dot for a decimal", "Miktarı", "2.5", "1.500", "'2.5' geçerli bir sayı değil."},
        {"a price", "Fiyatı", "12,5", "12,50", nullptr},
        {"a price with a dot for a decimal", "Fiyatı", "12.75", "12,50", "'12.75' geçerli bir sayı değil."},
        {"a price that does not read", "Fiyatı", "on iki", "12,50", "'on iki' geçerli bir sayı değil."},
        {"VAT included, by its letter", "Dahil", "d", "Dahil", nullptr},
        {"a name trimmed", "Stok Adı", "  YAG FILTRESI ", "YAG FILTRESI", nullptr},
    };
    for (const Case& c : cases) {
        messages.clear();
        const int k = satirKolonu(f, QString::fromUtf8(c.baslik));
        HucreyeYaz(f.cxGrid1, 0, k, QString::fromUtf8(c.yazilan));
        EXPECT_EQ(messages.texts(), c.red ? QStringList{QString::fromUtf8(c.red)} : QStringList()) << c.ad;
        EXPECT_EQ(f.cxGrid1->item(0, k)->text(), QString::fromUtf8(c.gorunen)) << c.ad;
    }
    const AlisSatir& l = f.belge().satirlar[0];
    EXPECT_DOUBLE_EQ(l.MIKTAR, 1500);
    EXPECT_DOUBLE_EQ(l.FIYAT_TL, 12.5);
    EXPECT_EQ(l.KDV_DAHIL, QStringLiteral("D"));
    messages.clear();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT MIKTAR FROM ALISAYR")), 1500);
    EXPECT_EQ(num(QStringLiteral("SELECT FIYAT_TL FROM ALISAYR")), 12.5);
}

// A line's text cell takes no more than the column its line is saved in, as
// the clerk types it: what goes over is not taken, the spaces around the text
// (which the line drops) not counted, and the saved line holds what the grid
// shows. A cell that shows a word for the code the line keeps takes the word
// whole.
TEST_F(AlisFormTest, ALinesTextCellTakesNoMoreThanItsColumnAndAWordCellKeepsItsWord)
{
    TFormAlisA f(ctx);
    ASSERT_NO_FATAL_FAILURE(tekSatirliAc(f, QStringLiteral("IRS-L")));
    const int uzunluk = db.columnSize(QStringLiteral("ALISAYR"), QStringLiteral("STOK_ADI"));
    ASSERT_GT(uzunluk, 0);
    QString uzun;
    for (int i = 0; i < uzunluk + 15; ++i)
        uzun += QLatin1Char(char('A' + i % 26));
    const QString ad = uzun.left(uzunluk);
    struct Case {
        const char* ad;
        const char* baslik;
        QString yazilan;
        QString editorde; // the editor's text as the last key is typed
        QString gorunen;  // the cell's text afterwards
    };
    const Case cases[] = {
        {"a name longer than its column", "Stok Adı", uzun, ad, ad},
        {"a name with spaces around it", "Stok Adı", QStringLiteral("  ") + uzun.left(uzunluk - 2) + QStringLiteral("  "),
         QStringLiteral("  ") + uzun.left(uzunluk - 2) + QStringLiteral("  "), uzun.left(uzunluk - 2)},
        {"a longer name with spaces around it", "Stok Adı", QStringLiteral("   ") + uzun + QStringLiteral(" "),
         QStringLiteral("   ") + ad + QStringLiteral(" "), ad},
        {"VAT excluded, by its word", "Dahil", QStringLiteral("Hariç"), QStringLiteral("Hariç"), QStringLiteral("Hariç")},
        {"VAT included, by its word", "Dahil", QStringLiteral("Dahil"), QStringLiteral("Dahil"), QStringLiteral("Dahil")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        const int k = satirKolonu(f, QString::fromUtf8(c.baslik));
        QLineEdit* e = HucreyeYazarkenKal(f.cxGrid1, 0, k, {});
        ASSERT_TRUE(e);
        QTest::keyClick(e, Qt::Key_Backspace);
        HarfHarfYaz(e, c.yazilan);
        EXPECT_EQ(e->text(), c.editorde);
        QTest::keyClick(e, Qt::Key_Return);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(f.cxGrid1->item(0, k)->text(), c.gorunen);
    }
    EXPECT_EQ(f.belge().satirlar[0].STOK_ADI, ad);
    EXPECT_EQ(f.belge().satirlar[0].KDV_DAHIL, QStringLiteral("D"));
    messages.clear();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    Query q(db, QStringLiteral("SELECT STOK_ADI, KDV_DAHIL FROM ALISAYR"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(QStringLiteral("STOK_ADI")), f.cxGrid1->item(0, satirKolonu(f, QStringLiteral("Stok Adı")))->text());
    EXPECT_EQ(q.str(QStringLiteral("KDV_DAHIL")), QStringLiteral("D"));
}

// The lines' warehouse is a warehouse of the company, never the service
// warehouse: a code typed into the cell that names none is refused with a
// word as the service warehouse is, and the line keeps its warehouse; the
// save stores the warehouse taken.
TEST_F(AlisFormTest, TheLinesWarehouseIsAWarehouseOtherThanTheServiceOne)
{
    db.exec(QStringLiteral("INSERT INTO DEPO (SIRA, DEPO_KODU, DEPO_ADI) VALUES (3, '3', 'Yedek Parça Deposu')"));
    TFormAlisA f(ctx);
    ASSERT_NO_FATAL_FAILURE(tekSatirliAc(f, QStringLiteral("IRS-W")));
    const int k = satirKolonu(f, QStringLiteral("Depo"));
    struct Case {
        const char* ad;
        const char* yazilan;
        const char* depo; // the line's warehouse afterwards
        const char* red;  // the refusal said, none when taken
    };
    const Case cases[] = {
        {"no such warehouse", "ZZ", "1", "Depo Kodu Bulunamadı: ZZ"},
        {"the service warehouse", "2", "1", "Servis deposuna alış yapılamaz."},
        {"emptied", "", "1", "Depo Kodu Boş Bırakılamaz!"},
        {"another warehouse", " 3 ", "3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ad);
        messages.clear();
        HucreyeYaz(f.cxGrid1, 0, k, QString::fromUtf8(c.yazilan));
        EXPECT_EQ(messages.texts(), c.red ? QStringList{QString::fromUtf8(c.red)} : QStringList());
        EXPECT_EQ(f.belge().satirlar[0].DEPO_KODU, QString::fromUtf8(c.depo));
        EXPECT_EQ(f.cxGrid1->item(0, k)->text(), QString::fromUtf8(c.depo));
    }
    messages.clear();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE DEPO_KODU = '3'")), 1);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE DEPO_KODU = '3'")), 1);
}

// Every text field of the purchase holds no more than its column takes: a
// number typed too long is cut as it is typed, not refused at the save with
// the column's name; an invoice number of the full length is stored.
TEST_F(AlisFormTest, ThePurchasesFieldsTakeNoMoreThanTheirColumns)
{
    TFormAlisA f(ctx);
    ASSERT_NO_FATAL_FAILURE(tekSatirliAc(f, QStringLiteral("IRS-U")));
    const std::map<QString, QString> alanlar{
        {QStringLiteral("EditCARIKOD"), QStringLiteral("ALIS.CARIKOD")},
        {QStringLiteral("EditFATIRSNO"), QStringLiteral("ALIS.FATIRSNO")},
        {QStringLiteral("EditIRS_NO"), QStringLiteral("ALIS.IRS_NO")},
        {QStringLiteral("EditDOVIZ_KODU"), QStringLiteral("ALIS.DOVIZ_KODU")},
        {QStringLiteral("EditPER_KOD"), QStringLiteral("ALIS.PER_KOD")},
        {QStringLiteral("EditACIKLAMA"), QStringLiteral("ALIS.ACIKLAMA")},
        {QStringLiteral("EditMBEL_NO"), QStringLiteral("ALIS.MBEL_NO")},
        {QStringLiteral("EditMBEL_NO_OK"), QStringLiteral("ALIS.MBEL_NO_OK")},
        {QStringLiteral("EditYUZDE"), {}},
        {QStringLiteral("EditMASRAFTUT_TL"), {}},
        {QStringLiteral("EditTL_KURDEGER"), {}},
        {QStringLiteral("EditYuvarla"), {}},
        {QStringLiteral("EditBulKod"), {}},
        {QStringLiteral("EditBulAd"), {}},
        {QStringLiteral("EditAranan"), {}},
        {QStringLiteral("EditArananIscilik"), {}}};
    const QStringList farklar = UzunlukFarklari(&f, db, alanlar);
    EXPECT_TRUE(farklar.isEmpty()) << farklar.join(QLatin1Char('\n')).toStdString();
    f.EditIRS_NO->setFocus();
    f.EditIRS_NO->selectAll();
    QTest::keyClicks(f.EditIRS_NO, QStringLiteral("IRS-") + QString(30, QLatin1Char('7')));
    messages.clear();
    QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
    ASSERT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(SqlLookup(db, QStringLiteral("SELECT IRS_NO FROM ALIS")).toString(),
              QStringLiteral("IRS-") + QString(21, QLatin1Char('7')));
}

// A currency set on a line whose foreign price is still empty leaves the
// typed local price as it is; once a foreign price is typed, the local
// price is that price at the line's rate. The save stores what the grid shows.
TEST_F(AlisFormTest, ACurrencyWithoutAForeignPriceKeepsTheLocalPrice)
{
    TFormAlisA f(ctx);
    ASSERT_NO_FATAL_FAILURE(tekSatirliAc(f, QStringLiteral("IRS-D")));
    struct Adim {
        const char* baslik;
        const char* yazilan;
        double fiyat; // the line's local price afterwards
    };
    const Adim adimlar[] = {
        {"Fiyatı", "12,5", 12.5},
        {"Döviz", "USD", 12.5},
        {"Kur", "2", 12.5},
        {"Fiyat Döviz", "3", 6},
    };
    const int fiyat = satirKolonu(f, QStringLiteral("Fiyatı"));
    for (const Adim& a : adimlar) {
        SCOPED_TRACE(a.baslik);
        messages.clear();
        HucreyeYaz(f.cxGrid1, 0, satirKolonu(f, QString::fromUtf8(a.baslik)), QString::fromUtf8(a.yazilan));
        EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_DOUBLE_EQ(f.belge().satirlar[0].FIYAT_TL, a.fiyat);
        EXPECT_EQ(f.cxGrid1->item(0, fiyat)->text(), FormatMoney(a.fiyat, QStringLiteral(",0.00")));
        QTest::keyClick(&f, Qt::Key_S, Qt::ControlModifier);
        ASSERT_FALSE(f.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        EXPECT_EQ(num(QStringLiteral("SELECT FIYAT_TL FROM ALISAYR")), a.fiyat);
    }
    EXPECT_EQ(num(QStringLiteral("SELECT FIYAT_DOVIZ FROM ALISAYR WHERE DOVIZ_KODU = 'USD'")), 3);
}

// The supplier's delivery and acceptance numbers: the configured company
// sees and stores them; any other company neither sees nor changes them.
TEST_F(AlisFormTest, SupplierDocumentNumbersForTheConfiguredCompany)
{
    ctx.FirmaId = 7;
    for (const bool ozel : {true, false}) {
        SCOPED_TRACE(ozel);
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     ozel ? QStringLiteral("7") : QString());
        TFormAlisA f(ctx);
        f.belgeAc(0, 2);
        f.cariAta(QStringLiteral("T001"));
        f.EditIRS_NO->setText(QStringLiteral("IRS-%1").arg(ozel));
        f.stokEkle(1);
        EXPECT_EQ(f.PanelTedarikci->isHidden(), !ozel);
        f.EditMBEL_NO->setText(QStringLiteral("TES-1"));
        f.EditMBEL_NO_OK->setText(QStringLiteral("KABUL-1"));
        f.BtnSakla->click();
        ASSERT_FALSE(f.belge().yeni) << messages.lastText().toStdString();
        const AlisBelge b = AlisOku(db, f.belge().alisNo());
        EXPECT_EQ(b.deger(QStringLiteral("MBEL_NO")).toString(), ozel ? QStringLiteral("TES-1") : QString());
        EXPECT_EQ(b.deger(QStringLiteral("MBEL_NO_OK")).toString(), ozel ? QStringLiteral("KABUL-1") : QString());
    }
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString());
}

// The configured company sees and stores the lines' serial numbers, asks the
// distributor's authorisation for the centre's parts, and takes a supplier's
// document back on the goods-acceptance page instead of deleting it.
TEST_F(AlisFormTest, TheConfiguredCompanysSerialsAuthorisationAndSupplierDocuments)
{
    db.exec(QStringLiteral("INSERT INTO WEBPAGES (ID, PAGE, LOGIN) VALUES ('mal_kabul_tk', 'https://bayi.local/kabul.php', 0)"));
    QList<WebPageCall> acilan;
    SetWebPageOpener([&](const WebPageCall& c) { acilan << c; });
    struct Geri {
        ~Geri()
        {
            WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"), QString());
            WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("Distributor"), QStringLiteral("KarsiKodSirri"), QString());
            SetWebPageOpener({});
            SetModalRunner({});
        }
    } geri;
    // The distributor's secret the counter codes are worked out with.
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("Distributor"), QStringLiteral("KarsiKodSirri"),
                 QStringLiteral("deneme-sirri"));
    ctx.FirmaId = 7;
    ctx.UretBKod = QStringLiteral("DLR");
    ctx.AktifKullanici.alis = QStringLiteral("Y");
    struct Case {
        bool ozel;
        const char* mbel;
        bool sayfa;   // the acceptance page opens, nothing is deleted
    };
    for (const Case& c : {Case{true, "TES-1", true}, Case{true, "", false}, Case{false, "TES-2", false}}) {
        SCOPED_TRACE(std::string(c.ozel ? "configured " : "other ") + c.mbel);
        WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("SERVIS"), QStringLiteral("OzelFirmaId"),
                     c.ozel ? QStringLiteral("7") : QString());
        double no = 0;
        {
            TFormAlisA f(ctx);
            f.show();
            f.belgeAc(0, 1);
            f.cariAta(QStringLiteral("T001"));
            f.EditFATIRSNO->setText(QStringLiteral("FS-%1").arg(c.mbel));
            f.stokEkle(1);
            const int seri = f.cxGrid1->columnCount() - 1;
            EXPECT_EQ(f.cxGrid1->horizontalHeaderItem(seri)->text(), QStringLiteral("Seri No"));
            EXPECT_EQ(f.cxGrid1->isColumnHidden(seri), !c.ozel);
            if (c.ozel)
                yaz(f, 0, seri, QStringLiteral("LOT-42"));
            f.EditMBEL_NO->setText(QString::fromUtf8(c.mbel));

            // "Merkez Kaynaklıları Göster": a wrong counter code grants nothing, the right one does.
            bool dogru = false;
            SetModalRunner([&](QDialog& d) {
                auto& kk = dynamic_cast<stock::TFormStkFisKK&>(d);
                kk.EditKarsiKod->setText(dogru ? stock::KarsiKodHesapla(*stock::AnahtarKodu::coz(kk.EditAnahtar->text()),
                                                                        stock::KarsiKodSirri())
                                               : QStringLiteral("00000000x"));
                kk.BtnOK->click();
                return kk.result();
            });
            f.BtnMerkez->click();
            EXPECT_FALSE(f.merkezYetkisi());
            dogru = true;
            f.BtnMerkez->click();
            EXPECT_TRUE(f.merkezYetkisi());
            SetModalRunner({});

            f.BtnSakla->click();
            ASSERT_FALSE(f.belge().yeni) << messages.lastText().toStdString();
            no = f.belge().alisNo();
        }
        EXPECT_EQ(AlisOku(db, no).satirlar.value(0).SERINO, c.ozel ? QStringLiteral("LOT-42") : QString());

        acilan.clear();
        TFormAlisBak bak(ctx);
        ASSERT_TRUE(bak.seciliSatiraGit(no));
        bak.BtnSil->click();
        const bool duruyor = !AlisOku(db, no).baslik.isEmpty();
        EXPECT_EQ(duruyor, c.sayfa);
        if (c.sayfa) {
            ASSERT_EQ(acilan.size(), 1);
            EXPECT_EQ(acilan.first().address, QStringLiteral("https://bayi.local/kabul.php"));
            EXPECT_EQ(acilan.first().parameters, QStringLiteral("teslimatno=&teslimatno2=TES-1"));
        } else {
            EXPECT_TRUE(acilan.isEmpty());
        }
    }
}

// A click on a column header orders the list by it, descending, and names it.
TEST_F(AlisFormTest, AHeaderClickOrdersTheListDescending)
{
    for (const char* no : {"GRN-2", "GRN-1", "GRN-3"}) {
        AlisBelge a = belge(QStringLiteral("F"), {{1, 1, 10}}, QString::fromLatin1(no));
        kaydet(a);
    }
    TFormAlisBak bak(ctx);
    bak.show();
    const int kolon = bak.TableBak->columnOf(QStringLiteral("FATIRSNO"));
    ASSERT_GE(kolon, 0);
    const auto sira = [&] {
        QStringList l;
        for (int r = 0; r < bak.TableBak->rowCount(); ++r)
            l << bak.TableBak->index(r, kolon).data().toString();
        return l;
    };
    EXPECT_EQ(sira(), (QStringList{QStringLiteral("GRN-3"), QStringLiteral("GRN-1"), QStringLiteral("GRN-2")}));
    for (int tik = 0; tik < 2; ++tik) { // a second click keeps it descending
        bak.GridBak->horizontalHeader()->sectionClicked(kolon);
        EXPECT_EQ(sira(), (QStringList{QStringLiteral("GRN-3"), QStringLiteral("GRN-2"), QStringLiteral("GRN-1")}));
        EXPECT_EQ(bak.lblSira->text(), QStringLiteral("Sıralanan Alan: Fatura No"));
    }
    // A filter keeps the order chosen.
    bak.BtnFiltre->click();
    EXPECT_EQ(sira(), (QStringList{QStringLiteral("GRN-3"), QStringLiteral("GRN-2"), QStringLiteral("GRN-1")}));
}

// The detail print shows the work order and the ordered quantity of a line
// that answered a placed order.
TEST_F(AlisFormTest, TheDetailPrintShowsTheOrdersWorkOrderAndQuantity)
{
    VerSip s = YeniVerSip(ctx, db);
    s.SIPARIS_TRH = QDate(2026, 3, 1);
    s.SIPARIS_TURU = QStringLiteral("S");
    s.CARI_KODU = QStringLiteral("T001");
    const auto kart = SipStokOku(db, 1.0);
    ASSERT_TRUE(kart.has_value());
    VerSipParcaEkle(ctx, db, s, *kart);
    ASSERT_EQ(s.satirlar.size(), 1);
    s.satirlar[0].SIP_MIK = 7;
    s.satirlar[0].IS_EMRI_NO = QStringLiteral("W000042");
    VerSipKaydet(ctx, db, s);
    AlisBelge a = belge(QStringLiteral("F"), {{1, 3, 10}}, QStringLiteral("FAT-SIP"));
    a.satirlar[0].SIP_NO = s.SIPARIS_NO;
    a.satirlar[0].SIP_SIRA = s.satirlar[0].SIRA_NO;
    kaydet(a);
    QStringList sayfa;
    report::SetPreviewHook([&](const report::Document& d) { sayfa = d.texts(1); });
    TFormAlisBak bak(ctx);
    ASSERT_TRUE(bak.seciliSatiraGit(a.alisNo()));
    bak.YazdirClick(false);
    report::SetPreviewHook({});
    // "Sipariş No" is the order's code, not its internal number.
    const QString kod = VerSipOku(db, s.SIPARIS_NO)->SIP_NO_MAL;
    ASSERT_FALSE(kod.isEmpty());
    for (const QString& t : {QStringLiteral("İş Emri"), QStringLiteral("Sip.Mik"), QStringLiteral("W000042"),
                             QStringLiteral("7"), kod})
        EXPECT_TRUE(sayfa.contains(t)) << t.toStdString() << " in " << sayfa.join(QLatin1Char('|')).toStdString();

    // The lines under the list: the order line's number, quantity and work
    // order, and the shelf and quantity of the part in the line's warehouse.
    db.exec(QStringLiteral("UPDATE STOKMIK SET RAF_YERI = 'A-12' WHERE STOK_NO = 1 AND DEPO_KOD = '1'"));
    bak.seciliSatiraGit(a.alisNo());
    bak.listele();
    ASSERT_EQ(bak.TableDetay->rowCount(), 1);
    const auto hucre = [&](const char* baslik) {
        for (int c = 0; c < bak.TableDetay->columnCount(); ++c)
            if (bak.TableDetay->horizontalHeaderItem(c)->text() == QString::fromUtf8(baslik))
                return bak.TableDetay->item(0, c)->text();
        ADD_FAILURE() << baslik;
        return QString();
    };
    EXPECT_EQ(hucre("Sip.No"), QString::number(qRound64(s.SIPARIS_NO)));
    EXPECT_EQ(hucre("Sip.Mik"), QStringLiteral("7"));
    EXPECT_EQ(hucre("İş Emri"), QStringLiteral("W000042"));
    EXPECT_EQ(hucre("Raf"), QStringLiteral("A-12"));
    EXPECT_EQ(hucre("Depo Mik"),
              FormatMoney(num(QStringLiteral("SELECT MIKTAR FROM STOKMIK WHERE STOK_NO = 1 AND DEPO_KOD = '1'")),
                          QStringLiteral(",0.##")));
    EXPECT_EQ(hucre("Fiyat"), QStringLiteral("10,00"));
}

// The list shows the gross, the discount and the VAT in the document's
// currency beside its net, each amount divided by the rate; a document in
// local money (no rate) shows its own amounts there.
TEST_F(AlisFormTest, TheListShowsTheAmountsInTheDocumentsCurrency)
{
    AlisBelge a = belge(QStringLiteral("F"), {{1, 2, 100}}, QStringLiteral("FAT-DVZ"));
    kaydet(a);
    db.exec(QStringLiteral("UPDATE ALIS SET TL_KURDEGER = 20, DOVIZ_KODU = 'USD' WHERE ALIS_NO = :N"),
            {{QStringLiteral("N"), a.alisNo()}});
    AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 50}}, QStringLiteral("FAT-TL"));
    kaydet(b);
    db.exec(QStringLiteral("UPDATE ALIS SET TL_KURDEGER = NULL WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}});
    TFormAlisBak bak(ctx);
    for (const auto& [belgeNo, kur] : {std::pair{a.alisNo(), 20.0}, std::pair{b.alisNo(), 1.0}}) {
        ASSERT_TRUE(bak.seciliSatiraGit(belgeNo));
        const int r = bak.GridBak->currentIndex().row();
        const AlisListeSatiri s = bak.TableBak->satir(r);
        const struct {
            int kolon;
            const char* baslik;
            double tutar;
        } kolonlar[] = {{alkBrutDvz, "Brüt Tutar Dvz", s.BRUTTUT / kur},
                        {alkIskontoDvz, "İskonto Dvz", s.INR_YUZD / kur},
                        {alkKdvDvz, "KDV Tutar Dvz", s.KDVTUT / kur}};
        for (const auto& k : kolonlar) {
            EXPECT_EQ(bak.TableBak->headerData(k.kolon, Qt::Horizontal).toString(), QString::fromUtf8(k.baslik));
            EXPECT_EQ(bak.TableBak->index(r, k.kolon).data().toString(), FormatMoney(k.tutar, QStringLiteral(",0.00")))
                << k.baslik << " of " << belgeNo;
        }
        EXPECT_GT(s.BRUTTUT, 0);
    }
}

// "Detaylı Ekstre" prints each purchase's goods under its row of the
// supplier's local-currency statement; without it the goods stay out.
TEST_F(AlisFormTest, TheDetailedStatementPrintsEachInvoicesGoods)
{
    AlisBelge a = belge(QStringLiteral("F"), {{1, 2, 10}, {2, 3, 4}}, QStringLiteral("FAT-DTY"));
    kaydet(a);
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    accounts::TFormCariHrk f(ctx, QStringLiteral("T001"));
    f.show();
    ASSERT_TRUE(f.CBDetay->isEnabled());
    for (const bool detayli : {true, false}) {
        SCOPED_TRACE(detayli);
        f.CBDetay->setChecked(detayli);
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& d) {
            for (int p = 1; p <= d.pageCount(); ++p)
                sayfa << d.texts(p);
        });
        f.BtnEkstre->click();
        report::SetPreviewHook({});
        ASSERT_TRUE(sayfa.contains(QStringLiteral("Cari Hesap Ekstresi"))) << sayfa.join(QLatin1Char('|')).toStdString();
        for (const QString& t : {QStringLiteral("P-1"), QStringLiteral("Parça 1"), QStringLiteral("20,00"),
                                 QStringLiteral("P-2"), QStringLiteral("Parça 2"), QStringLiteral("12,00")})
            EXPECT_EQ(sayfa.contains(t), detayli) << t.toStdString() << " in " << sayfa.join(QLatin1Char('|')).toStdString();
    }
}

// The designed statement ("e-mail") prints the goods under each purchase's
// row too when "Detaylı Ekstre" is ticked, and only on the local-currency one.
TEST_F(AlisFormTest, TheDesignedStatementPrintsTheGoodsWhenAskedFor)
{
    accounts::RegisterEkstreSablonlari();
    AlisBelge a = belge(QStringLiteral("F"), {{1, 2, 10}, {2, 3, 4}}, QStringLiteral("FAT-DZY"));
    kaydet(a);
    ctx.AktifKullanici.diger09 = QStringLiteral("Y");
    accounts::TFormCariHrk f(ctx, QStringLiteral("T001"));
    f.RGYazim->setCurrentText(QStringLiteral("e-mail"));
    struct Durum {
        bool detayli, yerel, kalemler;
    } const durumlar[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(testing::Message() << d.detayli << d.yerel);
        f.CBDetay->setChecked(d.detayli);
        f.CBTL->setChecked(d.yerel);
        QStringList sayfa;
        report::SetPreviewHook([&](const report::Document& doc) {
            for (int p = 1; p <= doc.pageCount(); ++p)
                sayfa << doc.texts(p);
        });
        f.BtnEkstre->click();
        report::SetPreviewHook({});
        ASSERT_TRUE(sayfa.contains(QStringLiteral("Çek Durum"))) << sayfa.join(QLatin1Char('|')).toStdString();
        for (const QString& t : {QStringLiteral("P-1"), QStringLiteral("Parça 1"), QStringLiteral("P-2"),
                                 QStringLiteral("Parça 2")})
            EXPECT_EQ(sayfa.contains(t), d.kalemler) << t.toStdString() << " in " << sayfa.join(QLatin1Char('|')).toStdString();
    }
}

// A purchase open in the form that another workstation saves meanwhile: the
// save is refused with the message and the form keeps what was typed.
TEST_F(AlisFormTest, TheFormKeepsItsEditsWhenItsCopyIsOld)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-9"));
    kaydet(b);
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    const Db other = database->open(QStringLiteral("alis-form-other"));
    AlisBelge o = AlisOku(other, b.alisNo());
    o.set(QStringLiteral("ACIKLAMA"), QStringLiteral("öteki"));
    ASSERT_TRUE(Guard([&] { AlisKaydet(ctx, other, o); }));
    f.stokEkle(2);
    f.BtnSakla->click();
    EXPECT_EQ(messages.lastText(), BelgeEskiKopyaMesaji());
    EXPECT_EQ(f.belge().satirlar.size(), 2);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}}), 1);
    EXPECT_EQ(AlisOku(db, b.alisNo()).deger(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("öteki"));
    EXPECT_DOUBLE_EQ(miktar(2), 0);
}

// "&Kaydet" on a stored document with nothing changed writes nothing; a
// change of the head or of a line is saved.
TEST_F(AlisFormTest, AnUnchangedDocumentIsNotSavedAgain)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-12"));
    b.set(QStringLiteral("TL_KURDEGER"), 32.123456789);
    kaydet(b);
    const auto surum = [&] {
        return num(QStringLiteral("SELECT KAYIT_SURUM FROM ALIS WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}});
    };
    const double ilk = surum();
    TFormAlisA f(ctx);
    f.show();
    f.belgeAc(b.alisNo());
    f.BtnSakla->click();
    EXPECT_EQ(surum(), ilk) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    f.EditACIKLAMA->setFocus();
    QTest::keyClicks(f.EditACIKLAMA, QStringLiteral("x"));
    f.BtnSakla->click();
    EXPECT_EQ(surum(), ilk + 1) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    // Saved: pressed again, nothing is written.
    f.BtnSakla->click();
    EXPECT_EQ(surum(), ilk + 1);
    f.stokEkle(2);
    f.BtnSakla->click();
    EXPECT_EQ(surum(), ilk + 2);
    EXPECT_DOUBLE_EQ(miktar(2), 1);
}

// An unchanged e-invoice awaiting its check is still saved by "&Kaydet":
// the save marks it checked.
TEST_F(AlisFormTest, AnUnchangedInvoiceAwaitingItsCheckIsMarkedCheckedBySaving)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 2, 8}});
    kaydet(b);
    db.exec(QStringLiteral("UPDATE ALIS SET EF_STATU = 3 WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}});
    TFormAlisA f(ctx);
    f.show();
    f.belgeAc(b.alisNo());
    f.BtnSakla->click();
    EXPECT_EQ(num(QStringLiteral("SELECT EF_STATU FROM ALIS WHERE ALIS_NO = :N"), {{QStringLiteral("N"), b.alisNo()}}), 4)
        << messages.texts().join(QStringLiteral(" | ")).toStdString();
}

// The header's discount, expense and rate, stored finer than their fields
// show, stay as stored when the clerk saves another change.
TEST_F(AlisFormTest, HeaderFiguresFinerThanTheirFieldsKeepTheirPrecisionThroughASave)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-9"));
    b.set(QStringLiteral("YUZDE"), 3.456);
    b.set(QStringLiteral("MASRAFTUT_TL"), 12.345);
    b.set(QStringLiteral("TL_KURDEGER"), 32.123456789);
    kaydet(b);
    TFormAlisA f(ctx);
    f.show();
    f.belgeAc(b.alisNo());
    EXPECT_EQ(f.EditKUR->text(), QStringLiteral("32,1235"));
    f.EditACIKLAMA->setFocus();
    QTest::keyClicks(f.EditACIKLAMA, QStringLiteral("teslim edildi"));
    f.BtnSakla->click();
    const AlisBelge o = AlisOku(db, b.alisNo());
    EXPECT_EQ(o.deger(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("teslim edildi"))
        << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(o.deger(QStringLiteral("YUZDE")).toDouble(), 3.456);
    EXPECT_EQ(o.deger(QStringLiteral("MASRAFTUT_TL")).toDouble(), 12.345);
    EXPECT_EQ(o.deger(QStringLiteral("TL_KURDEGER")).toDouble(), 32.123456789);
}

// The header discount, the expenses and the rate show fewer decimals than
// their columns: a save of another change keeps their stored figures.
TEST_F(AlisFormTest, FiguresShownShorterKeepTheirStoredValueOnASave)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-11"));
    b.set(QStringLiteral("YUZDE"), 12.345);
    b.set(QStringLiteral("MASRAFTUT_TL"), 10.005);
    kaydet(b);
    const auto deger = [&](const char* kolon) {
        return num(QStringLiteral("SELECT ") + QString::fromLatin1(kolon) + QStringLiteral(" FROM ALIS WHERE ALIS_NO = :N"),
                   {{QStringLiteral("N"), b.alisNo()}});
    };
    ASSERT_DOUBLE_EQ(deger("YUZDE"), 12.345);
    const double kur = deger("TL_KURDEGER");
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    EXPECT_EQ(f.EditYUZDE->text(), QStringLiteral("12,35"));
    f.EditACIKLAMA->setFocus();
    QTest::keyClicks(f.EditACIKLAMA, QStringLiteral("not"));
    f.BtnSakla->click();
    EXPECT_EQ(AlisOku(db, b.alisNo()).deger(QStringLiteral("ACIKLAMA")).toString(), QStringLiteral("not"))
        << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_DOUBLE_EQ(deger("YUZDE"), 12.345);
    EXPECT_DOUBLE_EQ(deger("MASRAFTUT_TL"), 10.005);
    EXPECT_DOUBLE_EQ(deger("TL_KURDEGER"), kur);
}

// Delete on a line's currency cell takes the currency away; the line keeps
// its local price.
TEST_F(AlisFormTest, DeleteOnALinesCurrencyTakesItAway)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-12"));
    b.satirlar[0].DOVIZ_KODU = QStringLiteral("USD");
    b.satirlar[0].FIYAT_DOVIZ = 4;
    b.satirlar[0].TL_KURDEGER = 2;
    kaydet(b);
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_EQ(f.belge().satirlar[0].DOVIZ_KODU, QStringLiteral("USD"));
    int doviz = -1;
    for (int c = 0; c < f.cxGrid1->columnCount(); ++c)
        if (f.cxGrid1->horizontalHeaderItem(c)->text() == QStringLiteral("Döviz"))
            doviz = c;
    ASSERT_GE(doviz, 0);
    f.cxGrid1->setFocus();
    f.cxGrid1->setCurrentCell(0, doviz);
    QTest::keyClick(f.cxGrid1, Qt::Key_Delete);
    EXPECT_EQ(f.belge().satirlar[0].DOVIZ_KODU, QString()) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(f.belge().satirlar[0].FIYAT_DOVIZ, 0);
    EXPECT_DOUBLE_EQ(f.belge().satirlar[0].FIYAT_TL, 8);
}

// The waybill picker is made and read under the wait cursor and shown under
// the normal one; a picker offers "&Yeni" by the purchase right, as the browser does.
TEST_F(AlisFormTest, TheWaybillPickerWaitsWhileItIsMadeAndOffersNew)
{
    {
        BekleImleciIzleyici izle(QStringLiteral("FormAlisBak"));
        EXPECT_EQ(EskiIrsaliyeSec(ctx, QStringLiteral("T001")), 0);
        ASSERT_FALSE(izle.kurulurken.isEmpty());
        EXPECT_FALSE(izle.kurulurken.contains(false));
        EXPECT_FALSE(izle.gosterirken);
        EXPECT_FALSE(BeklemeImleciVar());
    }
    for (const char* hak : {"Y", "N", "O"}) {
        ctx.AktifKullanici.alis = QString::fromLatin1(hak);
        TFormAlisBak secici(ctx, 100);
        EXPECT_EQ(secici.BtnYeni->isEnabled(), RightAdds(ctx.AktifKullanici.alis)) << hak;
    }
    // Picking a purchase for labels needs the right to open one.
    ctx.AktifKullanici.alis = QStringLiteral("Y");
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-L"));
    kaydet(b);
    for (const char* hak : {"O", "D", "Y"}) {
        ctx.AktifKullanici.alis = QString::fromLatin1(hak);
        TFormAlisBak secici(ctx, 2);
        secici.show();
        ASSERT_TRUE(secici.seciliSatiraGit(b.alisNo()));
        secici.BtnDuzenle->click();
        EXPECT_EQ(secici.result() == QDialog::Accepted, RightChanges(ctx.AktifKullanici.alis)) << hak;
    }
}

// "Barkod Etiketi Bas" stays off without the label form; with it, the
// document's part lines become the label counts (a part on two lines counts
// both) and the form opens.
TEST_F(AlisFormTest, BarcodeLabelsTakeTheDocumentsQuantities)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}, {2, 3, 5}, {1, 4, 8}}, QStringLiteral("B-5"));
    kaydet(b);
    db.exec(QStringLiteral("UPDATE STOK SET ETIKET = 9"));
    const QString ad = QString::fromLatin1(entry::TFormBarKod);
    Targets().unregister(ad);
    {
        TFormAlisBak bak(ctx);
        EXPECT_FALSE(bak.BtnBarkod->isEnabled());
        EXPECT_FALSE(bak.BtnBarkod->toolTip().isEmpty());
    }
    int acilan = 0;
    Targets().registerForm(ad, [&](const OpenRequest& r) -> QWidget* {
        ++acilan;
        return new stock::TFormBarKod(*r.ctx, r.owner);
    });
    {
        TFormAlisBak bak(ctx);
        ASSERT_TRUE(bak.BtnBarkod->isEnabled());
        ASSERT_TRUE(bak.seciliSatiraGit(b.alisNo()));
        bak.BtnBarkod->click();
        EXPECT_EQ(acilan, 1) << messages.lastText().toStdString();
    }
    Targets().unregister(ad);
    EXPECT_EQ(num(QStringLiteral("SELECT ETIKET FROM STOK WHERE STOK_NO = 1")), 6);
    EXPECT_EQ(num(QStringLiteral("SELECT ETIKET FROM STOK WHERE STOK_NO = 2")), 3);
    EXPECT_EQ(num(QStringLiteral("SELECT ETIKET FROM STOK WHERE STOK_NO = 3")), 9); // not on the document
}

// A purchase typed from the waybill picker's "&Yeni" and the label window of
// its "Barkod Etiketi Bas" stay when the picker and the purchase window that
// opened it close: they belong to the main window.
TEST_F(AlisFormTest, WhatAPickerOpensOutlivesThePickerAndItsOpener)
{
    AlisBelge b = belge(QStringLiteral("R"), {{1, 2, 8}}, QStringLiteral("B-P"));
    kaydet(b);
    const QString ad = QString::fromLatin1(entry::TFormBarKod);
    Targets().unregister(ad);
    QPointer<QWidget> etiket;
    Targets().registerForm(ad, [&](const OpenRequest& r) -> QWidget* {
        etiket = new stock::TFormBarKod(*r.ctx, r.owner);
        return etiket;
    });
    QWidget ana;
    ana.show();
    auto* acan = new TFormAlisA(ctx, &ana);
    acan->show();
    auto* secici = new TFormAlisBak(ctx, 2, acan);
    secici->show();
    // The supplier picker "&Yeni" opens is closed unanswered.
    QTimer kapatici;
    kapatici.setInterval(10);
    QObject::connect(&kapatici, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    kapatici.start();
    secici->BtnYeniClick(2);
    kapatici.stop();
    const QList<TFormAlisA*> acik = secici->findChildren<TFormAlisA*>();
    ASSERT_EQ(acik.size(), 1);
    QPointer<TFormAlisA> yeni = acik.first();
    yeni->cariAta(QStringLiteral("T001"));
    yeni->stokEkle(1);
    ASSERT_TRUE(secici->seciliSatiraGit(b.alisNo()));
    secici->BtnBarkod->click();
    ASSERT_FALSE(etiket.isNull()) << messages.lastText().toStdString();
    messages.clear();
    delete secici;
    delete acan;
    QApplication::processEvents();
    Targets().unregister(ad);
    ASSERT_FALSE(yeni.isNull()) << "the typed purchase went with the purchase window that opened the picker";
    EXPECT_EQ(yeni->belge().satirlar.size(), 1);
    EXPECT_TRUE(yeni->isVisible());
    ASSERT_FALSE(etiket.isNull()) << "the label window went with the picker";
    EXPECT_EQ(messages.texts(), QStringList{});
    delete yeni.data();
    delete etiket.data();
}

TEST_F(AlisFormTest, RoundingAndSpreadingOnZeroTotalsAreRefused)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.EditYuvarla->setText(QStringLiteral("100"));
    f.BtnYuvarla->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Toplam tutar sıfır iken yuvarlama yapılamaz."));
    f.BtnDagit->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Toplam tutar sıfır iken masraf dağıtılamaz."));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 0);
}

TEST_F(AlisFormTest, RoundingToATargetSetsTheHeaderDiscount)
{
    TFormAlisA f(ctx);
    f.belgeAc(0, 3);
    f.cariAta(QStringLiteral("T001"));
    f.stokEkle(2);
    yaz(f, 0, 4, QStringLiteral("2"));
    yaz(f, 0, 5, QStringLiteral("100"));
    yaz(f, 0, 6, QStringLiteral("18"));
    EXPECT_EQ(f.lblNet->text(), QStringLiteral("236,00"));
    f.EditYuvarla->setText(QStringLiteral("200"));
    f.BtnYuvarla->click();
    EXPECT_EQ(f.lblNet->text(), QStringLiteral("200,00"));
    EXPECT_NE(f.EditYUZDE->text(), QStringLiteral("0"));
}

TEST_F(AlisFormTest, PostedDocumentOpensLocked)
{
    AlisBelge b = belge(QStringLiteral("F"), {{1, 1, 8}});
    kaydet(b);
    db.exec(QStringLiteral("UPDATE ALIS SET FIS_NO = 5"));
    struct Case {
        const char* ad;
        QString diger10;
        bool kilitli;
    };
    for (const Case& c : {Case{"without the accounting right", QStringLiteral("H"), true},
                          Case{"with it", QStringLiteral("Y"), false}}) {
        ctx.AktifKullanici.diger10 = c.diger10;
        TFormAlisA f(ctx);
        f.belgeAc(b.alisNo());
        EXPECT_EQ(f.kilitli(), c.kilitli) << c.ad;
        EXPECT_EQ(f.BtnSakla->isEnabled(), !c.kilitli) << c.ad;
        EXPECT_EQ(f.BtnIrsaliye->isEnabled(), !c.kilitli) << c.ad;
        // Ctrl+Delete takes a line off an open document only.
        f.show();
        QApplication::setActiveWindow(&f);
        f.cxGrid1->setCurrentCell(0, 3);
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f, Qt::Key_Delete, Qt::ControlModifier);
        EXPECT_EQ(f.belge().satirlar.size(), c.kilitli ? 1 : 0) << c.ad;
        EXPECT_EQ(f.cxGrid1->rowCount(), c.kilitli ? 1 : 0) << c.ad;
        for (QPushButton* satirKomutu : {f.BtnSatirSil, f.BtnNetHesap, f.BtnYuvarla, f.BtnDagit, f.BtnFiyat, f.BtnStokBilg, f.BtnSirala})
            EXPECT_EQ(satirKomutu->isEnabled(), !c.kilitli) << c.ad << " " << satirKomutu->objectName().toStdString();
    }
}

// "Stok Kod a Göre Sırala" puts the lines in code order on screen only; the
// save writes the new numbers with the stock rows. A waybill whose lines an
// invoice took keeps its numbers.
TEST_F(AlisFormTest, SortingByCodeRenumbersOnScreenUntilTheSave)
{
    AlisBelge b = belge(QStringLiteral("İ"), {{3, 1, 10}, {1, 2, 10}, {2, 3, 10}});
    kaydet(b);
    const auto sira = [&](double stokNo) {
        return num(QStringLiteral("SELECT SIRANO FROM ALISAYR WHERE ALIS_NO = :N AND STOK_NO = :S"),
                   {{QStringLiteral("N"), b.alisNo()}, {QStringLiteral("S"), stokNo}});
    };
    const auto hrkSira = [&](double stokNo) {
        return num(QStringLiteral("SELECT SIRANO FROM DEPOHRK WHERE SATISNO = :N AND TIP = 'A' AND STOK_NO = :S"),
                   {{QStringLiteral("N"), b.alisNo()}, {QStringLiteral("S"), stokNo}});
    };
    TFormAlisA f(ctx);
    f.belgeAc(b.alisNo());
    f.BtnSirala->click();
    QStringList kodlar;
    for (const AlisSatir& s : f.belge().satirlar)
        kodlar << QString::number(s.SIRANO) + s.STOK_KODU;
    EXPECT_EQ(kodlar, (QStringList{QStringLiteral("1P-1"), QStringLiteral("2P-2"), QStringLiteral("3P-3")}));
    EXPECT_DOUBLE_EQ(sira(3), 1) << "nothing is written before the save";
    f.BtnSakla->click();
    EXPECT_DOUBLE_EQ(sira(1), 1);
    EXPECT_DOUBLE_EQ(sira(3), 3);
    EXPECT_DOUBLE_EQ(hrkSira(3), 3);

    AlisBelge fat = belge(QStringLiteral("F"), {}, QStringLiteral("F-77"));
    IrsaliyeEkle(ctx, db, fat, b.alisNo());
    kaydet(fat);
    TFormAlisA g(ctx);
    g.belgeAc(b.alisNo());
    g.BtnSirala->click();
    EXPECT_EQ(messages.lastText(), QStringLiteral("Faturalaşmış irsaliye satırlarının sırası değiştirilemez."));
}

// The demo company: a waybill of its supplier waits for its invoice. The
// clerk opens "Alış İşlemleri", lists the uninvoiced waybills, invoices the
// waybill and saves. With TORNALY_LOOK_DIR set each window is saved as a picture.
class AlisDemoTest : public DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }
    void SetUp() override
    {
        RegisterEntryPoints();
        DbTest::SetUp();
        const QDate bugun = QDate::currentDate();
        SeedDemoCompany(db, QString::number(bugun.year()));
        messages.clear();
        ctx.Database1 = db;
        ctx.DonemBasTarih = QDate(bugun.year(), 1, 1);
        ctx.DonemBitTarih = QDate(bugun.year(), 12, 31);
        ctx.AktifKullanici.alis = QStringLiteral("Y");
        ctx.AktifKullanici.stok = QStringLiteral("Y");
        ctx.AktifKullanici.depo = QStringLiteral("1");
    }
    void resim(QWidget* w, const char* ad)
    {
        const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
        if (dir.isEmpty())
            return;
        QDir().mkpath(dir);
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(QDir(dir).filePath(QString::fromLatin1(ad) + QStringLiteral(".png"))));
    }
    double num(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toDouble() : -1;
    }
};

TEST_F(AlisDemoTest, AWaybillAwaitingItsInvoiceIsInvoiced)
{
    const QList<double> bekleyen = FaturalanmamisIrsaliyeler(db, QStringLiteral("320.001"));
    ASSERT_EQ(bekleyen.size(), 1);
    const double stok = num(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK"));

    TFormAlisBak bak(ctx);
    EXPECT_EQ(bak.TableBak->rowCount(), 2);
    resim(&bak, "01-alis-islemleri");
    bak.cbBelgeTipi->setCurrentIndex(bak.cbBelgeTipi->findData(QStringLiteral("*")));
    bak.BtnFiltre->click();
    ASSERT_EQ(bak.TableBak->rowCount(), 1);
    resim(&bak, "02-faturalanmamis-irsaliyeler");

    TFormAlisA fat(ctx);
    fat.belgeAc(0, 1);
    fat.cariAta(QStringLiteral("320.001"));
    fat.EditFATIRSNO->setText(QStringLiteral("OYP2026-0431"));
    resim(&fat, "03-yeni-alis-faturasi");
    QTimer::singleShot(0, [&] {
        if (auto* w = qobject_cast<TFormAlisBak*>(QApplication::activeModalWidget())) {
            resim(w, "04-irsaliye-sec");
            w->BtnSec->click();
        }
    });
    fat.BtnIrsaliye->click();
    ASSERT_EQ(fat.cxGrid1->rowCount(), 2);
    resim(&fat, "05-irsaliye-eklendi");
    fat.BtnSakla->click();
    ASSERT_FALSE(fat.belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
    resim(&fat, "06-kaydedildi");
    EXPECT_TRUE(FaturalanmamisIrsaliyeler(db, QStringLiteral("320.001")).isEmpty());
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK")), stok);
    bak.FiltreKaldirClick();
    EXPECT_EQ(bak.TableBak->rowCount(), 3);
    resim(&bak, "07-liste");
}

// The same from the main window: the "Alış İşlemleri" tile opens the list,
// "Yeni" > "Alış Faturası" a purchase window, and "İrsaliye Ekle" its picker.
TEST_F(AlisDemoTest, TheClerkInvoicesTheWaybillFromTheMainWindow)
{
    const double irsaliye = FaturalanmamisIrsaliyeler(db, QStringLiteral("320.001")).value(0);
    ASSERT_GT(irsaliye, 0);
    const double stok = num(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK"));
    TAnaForm main(ctx);
    main.resize(1366, 768);
    resim(&main, "alis-00-ana-pencere");
    double fatura = 0;
    int listeler = 0, secimler = 0;
    ModalRunner onceki = SetModalRunner([&](QDialog& d) {
        auto* b = qobject_cast<TFormAlisBak*>(&d);
        if (!b)
            return int(QDialog::Rejected);
        if (b->BtnSec->isVisibleTo(b)) {
            ++secimler;
            EXPECT_EQ(b->TableBak->rowCount(), 1);
            resim(b, "alis-04-irsaliye-sec");
            b->BtnSec->click();
            return d.result();
        }
        ++listeler;
        b->resize(1366, 768);
        resim(b, "alis-01-alis-islemleri");
        b->cbBelgeTipi->setCurrentIndex(b->cbBelgeTipi->findData(QStringLiteral("*")));
        b->BtnFiltre->click();
        EXPECT_EQ(b->TableBak->rowCount(), 1);
        resim(b, "alis-02-faturalanmamis-irsaliyeler");
        // A new document asks for its supplier first; the picker is closed
        // and the supplier set below.
        QTimer::singleShot(0, [] {
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
        });
        b->PopupYeni->findChild<QAction*>(QStringLiteral("Yeni1"))->trigger();
        const QList<TFormAlisA*> pencereler = b->findChildren<TFormAlisA*>();
        if (pencereler.isEmpty()) {
            ADD_FAILURE() << "no purchase window";
            return int(QDialog::Rejected);
        }
        TFormAlisA* f = pencereler.last();
        f->resize(1366, 768);
        f->cariAta(QStringLiteral("320.001"));
        f->EditFATIRSNO->setText(QStringLiteral("OYP2026-0431"));
        resim(f, "alis-03-yeni-alis-faturasi");
        f->BtnIrsaliye->click();
        EXPECT_EQ(f->cxGrid1->rowCount(), 2);
        resim(f, "alis-05-irsaliye-eklendi");
        f->BtnSakla->click();
        EXPECT_FALSE(f->belge().yeni) << messages.texts().join(QStringLiteral(" | ")).toStdString();
        fatura = f->belge().alisNo();
        resim(f, "alis-06-kaydedildi");
        f->close();
        b->FiltreKaldirClick();
        resim(b, "alis-07-liste");
        return int(QDialog::Rejected);
    });
    main.triggerCommand(QStringLiteral("TileAlisIslemleri"));
    SetModalRunner(onceki);
    EXPECT_EQ(listeler, 1);
    EXPECT_EQ(secimler, 1);
    ASSERT_GT(fatura, 0);
    EXPECT_TRUE(FaturalanmamisIrsaliyeler(db, QStringLiteral("320.001")).isEmpty());
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALISAYR WHERE ALIS_NO = %1 AND FAT_NO = %2")
                      .arg(qint64(irsaliye))
                      .arg(qint64(fatura))),
              2);
    // The invoice brings nothing in: its waybill did.
    EXPECT_DOUBLE_EQ(num(QStringLiteral("SELECT SUM(MIKTAR) FROM STOKMIK")), stok);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM DEPOHRK WHERE SATISNO = %1 AND TIP = 'A'").arg(qint64(fatura))), 0);
}

// The stock card is open while another seat saves a purchase of the part,
// which writes the part's cost and last purchase price. The clerk then types
// a new name and saves: the name is written, the cost and the last price keep
// the purchase's values and a sale price with three decimals keeps them all.
// A card saved meanwhile through its own window is still refused as a stale copy.
TEST_F(AlisFormTest, TheStockCardsSaveKeepsTheCostAPurchaseWroteWhileItWasOpen)
{
    stock::StokKarti kart = stock::StokKartiOku(db, 1);
    kart.alan.insert(QStringLiteral("SAT_FYT_TL"), 12.345);
    kart.alan.insert(QStringLiteral("FYT_KUR"), QStringLiteral("TL"));
    ASSERT_EQ(stock::StokKartiKaydet(db, kart), QString());

    stock::TFormStokSakla f(ctx, stock::StokKartiOku(db, 1));
    f.show();
    const QString ad = QStringLiteral("diger_koltuk");
    {
        const Db diger = database->open(ad);
        SessionContext c = ctx;
        c.Database1 = diger;
        AlisBelge b = belge(QStringLiteral("R"), {{1, 10, 7}});
        invoicing::AlisKaydet(c, diger, b);
    }
    Db::close(ad);
    const double yeniMaliyet = maliyet(1), yeniSonFiyat = sonFiyat(1);
    ASSERT_NE(yeniMaliyet, 5.0);

    f.EditStokAdiTr->setFocus();
    f.EditStokAdiTr->selectAll();
    QTest::keyClicks(f.EditStokAdiTr, QStringLiteral("Fren Diski"));
    f.BtnKaydet->click();
    ASSERT_EQ(f.result(), QDialog::Accepted) << messages.lastText().toStdString();
    Query q(db, QStringLiteral("SELECT STOK_ADI_TR, MALIYET_FYT_TL, SONALIS_FYT_TL, SAT_FYT_TL FROM STOK WHERE STOK_NO = 1"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), QStringLiteral("Fren Diski"));
    EXPECT_EQ(q.value(1).toDouble(), yeniMaliyet);
    EXPECT_EQ(q.value(2).toDouble(), yeniSonFiyat);
    EXPECT_EQ(q.value(3).toDouble(), 12.345);

    stock::TFormStokSakla eski(ctx, stock::StokKartiOku(db, 1));
    eski.show();
    stock::StokKarti baskasi = stock::StokKartiOku(db, 1);
    baskasi.alan.insert(QStringLiteral("STOK_ADI_TR"), QStringLiteral("Başka Koltuk"));
    ASSERT_EQ(stock::StokKartiKaydet(db, baskasi), QString());
    eski.EditStokAdiTr->setFocus();
    QTest::keyClicks(eski.EditStokAdiTr, QStringLiteral(" On"));
    eski.BtnKaydet->click();
    EXPECT_EQ(messages.lastText(), KayitEskiKopyaMesaji());
    EXPECT_NE(eski.result(), QDialog::Accepted);
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM STOK WHERE STOK_ADI_TR = :A"),
                  {{QStringLiteral("A"), QStringLiteral("Başka Koltuk")}}),
              1);
}

} // namespace
} // namespace tornaly::test

namespace tornaly::test {

// Leaving the invoice number says when the supplier has that number on a
// document of the same kind already; it stops nothing there, the save does.
TEST_F(AlisFormTest, LeavingAUsedInvoiceNumberSaysSo)
{
    AlisBelge ilk = belge(QStringLiteral("F"), {{1, 1, 8}}, QStringLiteral("TED-1"));
    kaydet(ilk);
    AlisBelge ikinci = belge(QStringLiteral("F"), {{1, 1, 8}}, QStringLiteral("TED-2"));
    kaydet(ikinci);
    TFormAlisA f(ctx);
    f.belgeAc(ikinci.alisNo());
    f.show();
    QApplication::setActiveWindow(&f);
    struct Case {
        const char* no;
        bool uyari;
    };
    for (const Case& c : {Case{"TED-3", false}, Case{"TED-1", true}}) {
        SCOPED_TRACE(c.no);
        messages.clear();
        f.EditFATIRSNO->setFocus();
        f.EditFATIRSNO->selectAll();
        QTest::keyClicks(f.EditFATIRSNO, QString::fromLatin1(c.no));
        QTest::keyClick(f.EditFATIRSNO, Qt::Key_Tab);
        EXPECT_EQ(messages.texts(), c.uyari ? QStringList{QStringLiteral("Aynı Fatura Nolu Kayıt Mevcut!")} : QStringList{});
        EXPECT_EQ(f.EditFATIRSNO->text(), QString::fromLatin1(c.no));
    }
    // The save refuses it and stores nothing.
    messages.clear();
    QTest::keyClick(f.EditFATIRSNO, Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(messages.contains(QStringLiteral("Aynı Fatura Nolu Kayıt Mevcut!")));
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS WHERE FATIRSNO = 'TED-1'")), 1);
}

} // namespace tornaly::test

namespace tornaly::test {

// A save refused for a missing waybill or invoice number or a date outside
// the working period puts the clerk on that field.
TEST_F(AlisFormTest, ARefusedSaveLandsOnTheFieldItNames)
{
    struct Case {
        int tipNo;
        const char* fatNo;
        QDate fatTarih;
        bool donem;
        const char* mesaj;
        std::function<QWidget*(const TFormAlisA&)> alan;
    };
    const QDate gun(2000, 6, 1);
    const Case cases[] = {
        {2, "", gun, false, "İrs.No/İrs.Trh Yazılmadan Saklanamaz.",
         [](const TFormAlisA& f) -> QWidget* { return f.EditIRS_NO; }},
        {1, "", gun, false, "Fat.No,Fat.Trh .Yazılmadan Saklanamaz.",
         [](const TFormAlisA& f) -> QWidget* { return f.EditFATIRSNO; }},
        {1, "TED-9", gun.addYears(1), true, "Lütfen Çalışma Dönemi içinde bir Tarih Yazınız",
         [](const TFormAlisA& f) -> QWidget* { return f.EditFATARIH; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesaj);
        ctx.DonemBasTarih = c.donem ? QDate(2000, 1, 1) : QDate();
        ctx.DonemBitTarih = c.donem ? QDate(2000, 12, 31) : QDate();
        TFormAlisA f(ctx);
        f.belgeAc(0, c.tipNo);
        f.cariAta(QStringLiteral("T001"));
        f.stokEkle(1);
        f.show();
        QApplication::setActiveWindow(&f);
        f.EditIRS_NO->clear();
        f.EditFATIRSNO->setText(QString::fromUtf8(c.fatNo));
        f.EditFATARIH->setTarih(c.fatTarih);
        f.cxGrid1->setFocus();
        messages.clear();
        f.BtnSakla->click();
        EXPECT_EQ(messages.lastText(), QString::fromUtf8(c.mesaj));
        EXPECT_EQ(QApplication::focusWidget(), c.alan(f));
    }
    EXPECT_EQ(num(QStringLiteral("SELECT COUNT(*) FROM ALIS")), 0);
}

} // namespace tornaly::test
