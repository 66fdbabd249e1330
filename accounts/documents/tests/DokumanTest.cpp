/*
 * GoogleTest cases for the document store and its dialog, built on test::DbTest with the accounts
 * schema and a temporary folder for files. Helpers write plain files of a given size and blue PNG
 * pictures, and count the rows in BINDOC. The dialog cases queue file and yes/no answers on the
 * fake message service before clicking buttons. A zero-delay timer runs the checks inside a modal
 * dialog's event loop.
 */
#include "accounts/AccountsEntry.h"
#include "accounts/AccountsSchema.h"
#include "accounts/documents/DocBr.h"
#include "accounts/tests/BaslikTiklama.h"
#include "guard/FormGuard.h"
#include "mainwindow/EntryPoints.h"
#include "mainwindow/Targets.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace tornaly;
using namespace tornaly::accounts;

namespace {

using tornaly::text::S;

class DokumanTest : public test::DbTest {
protected:
    void registerSchema() override { accounts::RegisterSchema(); }
    void SetUp() override
    {
        test::DbTest::SetUp();
        // Every helper writes into this folder, so a case cannot go on without it.
        ASSERT_TRUE(dir.isValid());
    }
    QString dosya(const char* ad, qint64 boyut)
    {
        const QString yol = dir.filePath(S(ad));
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        // Writes boyut bytes of 'x', so a size read back later identifies the file it came from.
        f.write(QByteArray(boyut, 'x'));
        return yol;
    }
    QString resim(const char* ad, int w, int h)
    {
        const QString yol = dir.filePath(S(ad));
        QImage i(w, h, QImage::Format_RGB32);
        i.fill(Qt::blue);
        // Saved as PNG whatever the name says: the reader goes by the content.
        i.save(yol, "PNG");
        return yol;
    }
    int say() const
    {
        Query q(db, S("SELECT COUNT(*) FROM BINDOC"));
        q.exec();
        // -1 means the count query returned no row.
        return q.next() ? q.value(0).toInt() : -1;
    }
    QTemporaryDir dir;
};

TEST_F(DokumanTest, AFileOverThreeMegabytesIsRefusedAndNothingStored)
{
    struct Case {
        qint64 boyut;
        bool saklanir;
    };
    // Tests the boundary: a file of exactly kDokumanSiniri bytes is stored whole, while one byte
    // more is refused with the message and leaves the table empty.
    for (const Case& c : {Case{kDokumanSiniri, true}, Case{kDokumanSiniri + 1, false}}) {
        // The table and messages are cleared each round, so the count and the texts belong only to
        // that round.
        db.exec(S("DELETE FROM BINDOC"));
        messages.clear();
        const QString yol = dosya("teklif.pdf", c.boyut);
        const bool ok = Guard([&] { DokumanDosyasiEkle(ctx, db, DokCari, S("C1"), yol); });
        EXPECT_EQ(ok, c.saklanir) << c.boyut;
        EXPECT_EQ(say(), c.saklanir ? 1 : 0) << c.boyut;
        EXPECT_EQ(messages.texts(), c.saklanir ? QStringList{} : QStringList{S("3 mb tan büyük dosya yükleyemezsiniz!")})
            << c.boyut;
        if (c.saklanir) {
            EXPECT_EQ(DokumanOku(db, DokumanListesi(db, DokCari, S("C1"), 0).value(0).ROW_ID).size(), kDokumanSiniri);
        }
    }
}

TEST_F(DokumanTest, GroupsKeepTheDocumentsOfEqualCodesApart)
{
    ctx.UretBKod = S("B123");
    ctx.AktifKullanici.name = S("Ayşe");
    DokumanEkle(ctx, db, DokCari, S("P01"), S("vergi.pdf"), "a");
    DokumanEkle(ctx, db, DokPersonel, S("P01"), S("nufus.jpg"), "b");
    DokumanEkle(ctx, db, DokIsEmri, S("S000010"), S("hasar.jpg"), "c");
    // 17.0 goes into the numeric key column; listing with 17.2 rounds to 17 and finds it.
    DokumanEkle(ctx, db, 50, 17.0, S("numara.pdf"), "d");
    DokumanEkle(ctx, db, DokGenel, S("x"), S("genel.pdf"), "e");
    // Without a key the file goes to no record.
    DokumanEkle(ctx, db, DokCari, QString(), S("sahipsiz.pdf"), "f");
    const auto adlar = [&](int g, const QVariant& k, int id = 0) {
        QStringList l;
        for (const auto& d : DokumanListesi(db, g, k, id))
            l << d.DOC_NAME;
        return l;
    };
    EXPECT_EQ(adlar(DokCari, S("P01")), QStringList{S("vergi.pdf")});
    EXPECT_EQ(adlar(DokPersonel, S("P01")), QStringList{S("nufus.jpg")});
    EXPECT_EQ(adlar(50, 17.2), QStringList{S("numara.pdf")});
    // Group 0 lists only groups from 111 up, and the keyless "sahipsiz.pdf" was stored under group
    // 0 itself, so only genel.pdf appears.
    EXPECT_EQ(adlar(0, {}), QStringList{S("genel.pdf")});
    const auto d = DokumanListesi(db, DokPersonel, S("P01"), 0).first();
    EXPECT_EQ(d.DOC_DESC, S("nufus.jpg"));
    EXPECT_EQ(d.DOC_USER, S("B123/Ayşe"));
    EXPECT_TRUE(d.DOC_DATE.isValid());
    // Given a document id, the group and key are ignored, even with DokCari passed.
    EXPECT_EQ(adlar(DokCari, {}, int(d.ROW_ID)), QStringList{S("nufus.jpg")});
    EXPECT_EQ(DokumanOku(db, d.ROW_ID), QByteArray("b"));
}

TEST_F(DokumanTest, PicturesShrinkToTheLimitKeepingTheirShapeAndNeverGrow)
{
    struct Case {
        int w, h, maxW, maxH, beklenenW, beklenenH;
    };
    // 4000x3000 becomes 1600x1200 through the width ratio 2.5, and 800x600 stays as it is because
    // the limits never enlarge. The last case leaves the width free and fits the height to 100,
    // which gives 200 wide.
    const QList<Case> cases{{4000, 3000, 1600, 1600, 1600, 1200},
                            {1200, 1600, 1600, 1600, 1200, 1600},
                            {3000, 4000, 1600, 1600, 1200, 1600},
                            {800, 600, 1600, 1600, 800, 600},
                            {1000, 500, 0, 100, 200, 100}};
    for (const Case& c : cases) {
        // Every round writes the same r.png and reads back the same copy name.
        const QString yol = ResimBoyutla(resim("r.png", c.w, c.h), {}, c.maxW, 80, c.maxH);
        EXPECT_EQ(yol, dir.filePath(S("r.png_resized.jpg")));
        const QImage sonuc(yol);
        EXPECT_EQ(sonuc.size(), QSize(c.beklenenW, c.beklenenH)) << c.w << "x" << c.h;
    }
    // A scan named TIF is stored as its JPEG copy.
    DokumanDosyasiEkle(ctx, db, DokCari, S("C1"), resim("tarama.tif", 4000, 3000));
    const auto l = DokumanListesi(db, DokCari, S("C1"), 0);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l.first().DOC_NAME, S("tarama.tif_resized.jpg"));
    QImage saklanan;
    saklanan.loadFromData(DokumanOku(db, l.first().ROW_ID));
    EXPECT_EQ(saklanan.size(), QSize(1600, 1200));
}

TEST_F(DokumanTest, TheClerkAddsDescribesSavesAndDeletesAnAccountsDocuments)
{
    accounts::RegisterEntryPoints();
    const RoutineOpener ac = Targets().routine(QLatin1String(entry::DokumanlarAc));
    ASSERT_TRUE(ac);
    OpenRequest r;
    r.target = QLatin1String(entry::DokumanlarAc);
    r.ctx = &ctx;
    r.mode = DokCari;

    // A card without a code has no documents yet: nothing opens.
    bool acildi = false;
    // The timer fires inside any modal loop that opens; if none opens, it runs during
    // processEvents and finds no modal widget.
    QTimer::singleShot(0, [&] {
        if (auto* w = QApplication::activeModalWidget()) {
            acildi = true;
            static_cast<QDialog*>(w)->reject();
        }
    });
    ac(r);
    QCoreApplication::processEvents();
    EXPECT_FALSE(acildi);

    const QString pdf = dosya("vergi levhasi.pdf", 10);
    const QString kayit = dir.filePath(S("kopya.pdf"));
    // The answers are used in order: the file to add, then the save-as path, then yes for the
    // delete.
    messages.answerFile(pdf);
    messages.answerFile(kayit);
    messages.answer(MsgYes);
    r.key = S("C1");
    QTimer::singleShot(0, [&] {
        auto* f = qobject_cast<TFormDocBr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->BtnDokumanEkle->isVisible());
        EXPECT_TRUE(f->cxGrid->isColumnHidden(0));
        f->BtnDokumanEkle->click();
        ASSERT_EQ(f->cxGrid->rowCount(), 1);
        EXPECT_EQ(f->cxGrid->item(0, 2)->text(), S("vergi levhasi.pdf"));
        // setText raises cellChanged, so the description is stored at once, as the next line
        // checks.
        f->cxGrid->item(0, 3)->setText(S("Vergi Levhası"));
        EXPECT_EQ(DokumanListesi(db, DokCari, S("C1"), 0).first().DOC_DESC, S("Vergi Levhası"));
        f->BtnFarkliKaydet->click();
        f->BtnSil->click();
        EXPECT_EQ(f->cxGrid->rowCount(), 0);
        f->BtnCikis->click();
    });
    // exec returns after the Exit click; by then the table is empty and the copy holds the 10
    // bytes.
    ac(r);
    EXPECT_EQ(say(), 0);
    QFile k(kayit);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.readAll(), QByteArray(10, 'x'));
}

// "&Döküman Ekle" lists Excel, Word, PDF, XML and all files, with PDF chosen
// at the start and "pdf" added to a name typed without an extension.
TEST_F(DokumanTest, TheDocumentDialogStartsOnPdf)
{
    // No file answer is queued, so the open dialog returns an empty path.
    TFormDocBr f(ctx, DokCari, S("C1"), 0);
    f.show();
    messages.clear();
    f.BtnDokumanEkle->click();
    ASSERT_FALSE(messages.entries().isEmpty());
    EXPECT_EQ(messages.entries().last().caption,
              S("Excel (*.xls*);;Word (*.doc*);;PDF (*.pdf);;XML (*.xml);;Tümü (*.*)"));
    EXPECT_EQ(messages.lastOpenFilter(), S("PDF (*.pdf)"));
    EXPECT_EQ(messages.lastOpenSuffix(), S("pdf"));
    EXPECT_EQ(f.cxGrid->rowCount(), 0) << "a cancelled dialog adds nothing";
}

// The documents sort on a click of a column's header; a description typed,
// a file saved elsewhere or a deletion acts on the document its row shows,
// even with a description being typed as the header is clicked.
TEST_F(DokumanTest, HeaderClicksSortTheDocumentsAndTheCommandsFollowTheRows)
{
    TFormDocBr f(ctx, DokCari, S("C1"), 0);
    f.show();
    for (const char* ad : {"b-ruhsat.pdf", "c-sigorta.pdf", "a-kimlik.pdf"}) {
        // Each file is 10 bytes plus the length of its name, so b-ruhsat.pdf is 22 bytes and a
        // saved copy's size shows which document it came from.
        messages.answerFile(dosya(ad, 10 + qstrlen(ad)));
        f.BtnDokumanEkle->click();
    }
    ASSERT_EQ(f.cxGrid->rowCount(), 3);
    const auto aciklama = [&](const char* ad) {
        for (const DokumanSatiri& d : DokumanListesi(db, DokCari, S("C1"), 0))
            if (d.DOC_NAME == S(ad))
                return d.DOC_DESC;
        return S("-");
    };
    // Two clicks on the name column leave it descending (c, b, a), so row 2 is a-kimlik.
    test::basligaTikla(f.cxGrid, 2);
    test::basligaTikla(f.cxGrid, 2);
    EXPECT_EQ(test::kolonMetinleri(f.cxGrid, 2), (QStringList{S("c-sigorta.pdf"), S("b-ruhsat.pdf"), S("a-kimlik.pdf")}));
    f.cxGrid->item(2, 3)->setText(S("Kimlik Fotokopisi"));
    EXPECT_EQ(aciklama("a-kimlik.pdf"), S("Kimlik Fotokopisi"));
    // A description half typed when the header is clicked goes to its own document.
    const QString ruhsat = aciklama("b-ruhsat.pdf");
    // Row 0 is c-sigorta. Its editor is still open when the header is clicked, and the typed text
    // must reach c-sigorta even though the sort moves that row to row 2.
    f.cxGrid->setCurrentCell(0, 3);
    f.cxGrid->editItem(f.cxGrid->item(0, 3));
    QApplication::processEvents();
    auto* kutu = f.cxGrid->findChild<QComboBox*>();
    ASSERT_TRUE(kutu);
    kutu->setEditText(S("Kasko Poliçesi"));
    test::basligaTikla(f.cxGrid, 2);
    f.cxGrid->setFocus();
    f.cxGrid->setCurrentCell(1, 2);
    QApplication::processEvents();
    EXPECT_EQ(test::kolonMetinleri(f.cxGrid, 2), (QStringList{S("a-kimlik.pdf"), S("b-ruhsat.pdf"), S("c-sigorta.pdf")}));
    EXPECT_EQ(aciklama("c-sigorta.pdf"), S("Kasko Poliçesi"));
    EXPECT_EQ(aciklama("a-kimlik.pdf"), S("Kimlik Fotokopisi"));
    EXPECT_EQ(aciklama("b-ruhsat.pdf"), ruhsat);
    EXPECT_EQ(test::kolonMetinleri(f.cxGrid, 3), (QStringList{S("Kimlik Fotokopisi"), ruhsat, S("Kasko Poliçesi")}));
    // "Farklı Kaydet" and "Sil" on the second row: the registration.
    const QString kayit = dir.filePath(S("kopya.pdf"));
    // After the ascending sort, row 1 is b-ruhsat.
    f.cxGrid->setCurrentCell(1, 2);
    messages.answerFile(kayit);
    f.BtnFarkliKaydet->click();
    QFile k(kayit);
    ASSERT_TRUE(k.open(QIODevice::ReadOnly));
    EXPECT_EQ(k.size(), 10 + qstrlen("b-ruhsat.pdf"));
    messages.answer(MsgYes);
    f.BtnSil->click();
    EXPECT_EQ(aciklama("b-ruhsat.pdf"), S("-"));
    EXPECT_EQ(say(), 2);
    EXPECT_EQ(f.cxGrid->horizontalHeader()->sortIndicatorSection(), -1);
}

// A description typed with blanks is stored without them, and its row shows
// it as stored, as the list read again shows it.
TEST_F(DokumanTest, ADescriptionShowsAsStored)
{
    TFormDocBr f(ctx, DokCari, S("C1"), 0);
    f.show();
    messages.answerFile(dosya("ruhsat.pdf", 12));
    f.BtnDokumanEkle->click();
    ASSERT_EQ(f.cxGrid->rowCount(), 1);
    // Raises cellChanged; the second dialog then reads what was stored.
    f.cxGrid->item(0, 3)->setText(S("  Ruhsat  "));
    TFormDocBr okunan(ctx, DokCari, S("C1"), 0);
    okunan.show();
    ASSERT_EQ(okunan.cxGrid->rowCount(), 1);
    EXPECT_EQ(okunan.cxGrid->item(0, 3)->text(), S("Ruhsat"));
    EXPECT_EQ(f.cxGrid->item(0, 3)->text(), okunan.cxGrid->item(0, 3)->text());
}

TEST_F(DokumanTest, AStoredNameNeverWritesOutsideTheFolder)
{
    // DokumanDosyayaYaz is given the raw name, so only its own stripping keeps the written file
    // inside dir.
    const qint64 id = DokumanEkle(ctx, db, DokCari, S("C1"), S("../../kacak.pdf"), "z");
    const QString yol = DokumanDosyayaYaz(db, id, S("../../kacak.pdf"), dir.path());
    EXPECT_EQ(yol, dir.filePath(S("kacak.pdf")));
}

} // namespace
