// The layout designers on screen: editors, preview, save, files and the design list.
#include "connection/DialogRunner.h"
#include "invoicing/InvoicingSchema.h"
#include "invoicing/designers/LayoutDesigner.h"
#include "invoicing/print/IEFatYaz.h"
#include "report/PageSetup.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"
#include "workshop/prints/IsEmriYaz.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace tornaly;
using namespace tornaly::invoicing;
using text::S;

namespace {

// Fixture for the designer windows: every test of it runs with the invoicing schema registered,
// and it offers two helpers that write and read rows straight through the fixture's db, outside
// any designer.
class DesignerForm : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }

    // Inserts one named design and returns its ID. extra is an optional "COLUMN=value" pair split
    // at its first '=', so "KR_S=33" on KOORFAT gives INSERT INTO KOORFAT (FATFORM_ADI, KR_S)
    // VALUES (:A, 33). Only the name is bound; the value is pasted into the SQL text, so it must
    // be a literal the database accepts as it stands.
    int design(const QString& table, const QString& nameColumn, const QString& name, const QString& extra = {})
    {
        db.exec(S("INSERT INTO %1 (%2%3) VALUES (:A%4)")
                    .arg(table, nameColumn, extra.isEmpty() ? QString() : S(", ") + extra.section(QLatin1Char('='), 0, 0),
                         extra.isEmpty() ? QString() : S(", ") + extra.section(QLatin1Char('='), 1)),
                {{S("A"), name}});
        // The new row is taken to be the one with the largest ID in the table, so these helpers
        // expect IDs that only grow.
        Query q(db, S("SELECT MAX(ID) AS ID FROM ") + table);
        q.exec();
        q.next();
        return int(q.integer(S("ID")));
    }
    // Returns the first column of the first row as an int, or -9999 when the query yields no row,
    // so a missing row fails an equality check instead of passing as 0. A NULL value reads as 0.
    int mm(const QString& sql)
    {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0).toInt() : -9999;
    }
};

} // namespace

TEST_F(DesignerForm, EditorsMoveTheirLabelsAtTheTwoScales)
{
    // SAYFA_S=5 is the horizontal page start that the form panel's position is checked against
    // below.
    design(S("KOORFAT"), S("FATFORM_ADI"), S("Matbu"), S("SAYFA_S=5"));
    TLayoutDesigner f(ctx, FaturaTasarimSpec());
    const report::PreviewScale sc = f.scale();
    // KR_S and KR_U are the left and top editors of the "KR" item. Each axis goes through its own
    // scale function, since sc.x and sc.y differ except at 72 pixels per inch.
    f.editor(S("KR_S"))->setValue(70);
    f.editor(S("KR_U"))->setValue(35);
    EXPECT_EQ(f.previewLabel(S("KR"))->pos(), QPoint(sc.x(70), sc.y(35)));
    // The page start moves the whole form inside the paper.
    EXPECT_EQ(f.formPanel()->pos(), QPoint(sc.x(5), 0));
    // A negative top offset moves the panel up; the horizontal 5 set at creation stays as it was.
    f.editor(S("SAYFA_U"))->setValue(-10);
    EXPECT_EQ(f.formPanel()->pos(), QPoint(sc.x(5), sc.y(-10)));
    // "Sütunlar" moves every line column the print lays out from the block.
    f.editor(S("SUTB_S"))->setValue(40);
    // The expected lefts come from the print's own column layout, worked out on the designer's
    // working values, so preview and print are compared with each other rather than with fixed
    // numbers. Items without a preview label and columns of zero width are skipped.
    for (const report::PlacedColumn& c : IEFatMatbuSutunlari(f.working())) {
        if (QLabel* l = f.previewLabel(c.item); l && c.width > 0) {
            EXPECT_EQ(l->x(), sc.x(int(c.left))) << c.item.toStdString();
        }
    }
    // SIRA starts at the block's left edge, which is the 40 just typed into SUTB_S.
    EXPECT_EQ(f.previewLabel(S("SIRA"))->x(), sc.x(40));
}

TEST_F(DesignerForm, ClosingPreviewPlacesItemsWhereThePrintDoes)
{
    // One closing row, SATIR 1, with page start (4, 6), the KR and ALAN9 positions, the block
    // start (12, 90) and the tops of the SIRA and URUNAD columns.
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, SAYFA_S, SAYFA_U, KR_S, KR_U, SUTB_S, SUTB_U, SIRA_U, URUNAD_U, ALAN9_S, "
              "ALAN9_U) VALUES (1, 4, 6, 20, 30, 12, 90, 24, 60, 150, 250)"));
    TLayoutDesigner f(ctx, IEKapamaFormTasarimSpec());
    const report::PreviewScale sc = f.scale();

    // Just enough print data for the closing print to place KR, ALAN9 and the line items SIRA,
    // URUNAD and TUTAR: one customer name, one part line and a total.
    workshop::IsEmriBaskiVerisi v;
    v.found = true;
    v.cari.insert(S("FIRMA_ADI"), S("Öztürk Oto"));
    v.parcalar.append({S("P-1"), S("Fren balatası"), 2, 10, 20});
    v.genelToplam = 20;
    // The print reads the same stored row the designer loaded when it opened.
    const report::LayoutRow row = report::ReadLayout(db, report::LayoutWorkOrderClosing);
    const report::PrePrintedResult printed =
        report::RenderPrePrinted(workshop::IsEmriKapanisFormu(row, report::LayoutPage(report::PageA4, 210, 297), v));
    // The print's rectangles include the page start, so it is subtracted before scaling. The
    // preview places labels inside the form panel, and the form panel carries the page start
    // itself, as the last check shows: sc.x(4), sc.y(6).
    const QPointF start = row.pageStart();
    for (const char* item : {"KR", "ALAN9", "SIRA", "URUNAD", "TUTAR"}) {
        const QList<report::LayoutItem> found = printed.document.find(1, S(item));
        ASSERT_FALSE(found.isEmpty()) << item;
        const QRectF r = found.first().rect;
        QLabel* l = f.previewLabel(S(item));
        ASSERT_TRUE(l) << item;
        EXPECT_EQ(l->x(), sc.x(int(r.x() - start.x()))) << item;
        // For the three line columns only the horizontal place is compared. The other items must
        // match on both axes.
        if (QByteArray(item) != "SIRA" && QByteArray(item) != "URUNAD" && QByteArray(item) != "TUTAR") {
            EXPECT_EQ(l->y(), sc.y(int(r.y() - start.y()))) << item;
        }
    }
    EXPECT_EQ(f.formPanel()->pos(), QPoint(sc.x(4), sc.y(6)));
}

TEST_F(DesignerForm, RangesFromThePageClampWhatIsLoaded)
{
    // With this A4 page record the closing designer's KR_S editor gets a maximum of 207.
    db.exec(S("INSERT INTO SAYFA (SAYFAISIM, SAYFAGEN, SAYFAYUK, PRBICIMI) VALUES (:N, 210, 297, 0)"),
            {{S("N"), report::PageA4}});
    // The stored 250 lies beyond that maximum.
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S) VALUES (1, 250)"));
    TLayoutDesigner f(ctx, IEKapamaFormTasarimSpec());
    EXPECT_EQ(f.editor(S("KR_S"))->maximum(), 207);
    // The value is already clamped when it is loaded, not only when someone types it.
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 207);
    f.BtnSakla->click();
    // Sakla writes the clamped 207, so the stored 250 is gone.
    EXPECT_EQ(mm(S("SELECT KR_S FROM KOORIEKAPA WHERE SATIR=1")), 207); // the clamped value is what is saved

    // The claim form's page start: a typed 76 stands back at 75.
    design(S("KOORIE"), S("IEFORM_ADI"), S("Form"));
    // The warranty claim designer has no "İlk Tanım" button, so BtnIlkTanim stays null.
    TLayoutDesigner g(ctx, GarantiFormTasarimSpec());
    EXPECT_EQ(g.BtnIlkTanim, nullptr);
    // The page start's range ends at 75 on each side, so a 76 set here stands at 75 and a -75
    // stays as it is.
    g.editor(S("OZEL3_S"))->setValue(76);
    g.editor(S("OZEL3_U"))->setValue(-75);
    // This designer moves its form panel by the raw values as pixels, whereas the other designers
    // scale them through sc.
    EXPECT_EQ(g.formPanel()->pos(), QPoint(75, -75)); // moved by pixels, unscaled
    g.BtnSakla->click();
    EXPECT_EQ(mm(S("SELECT OZEL3_S FROM KOORIE")), 75);
    EXPECT_EQ(mm(S("SELECT OZEL3_U FROM KOORIE")), -75);
}

TEST_F(DesignerForm, WorkOrderPageSizeChoices)
{
    // The work-order design starts with a typed width of 150, which the first choice replaces.
    design(S("KOORIE"), S("IEFORM_ADI"), S("Form"), S("SAYFAGEN=150"));
    TLayoutDesigner f(ctx, IEFormTasarimSpec());
    // Each named page sets its own width and height. The custom page keeps whatever the editors
    // already hold, here A4's 210 x 297 from the row before it.
    const QList<std::tuple<QString, int, int>> cases{{report::PageB5, 182, 257},
                                                     {report::PageLegal, 203, 355},
                                                     {report::PageMektup, 230, 274},
                                                     {report::PageA4, 210, 297},
                                                     {report::PageCustom, 210, 297}}; // the typed size stays
    for (const auto& [name, w, h] : cases) {
        f.CBSayfa->setCurrentText(name);
        // setCurrentText alone never emits activated, which is the user-choice signal the designer
        // handles, so the signal is emitted by hand with the new index.
        emit f.CBSayfa->activated(f.CBSayfa->currentIndex());
        EXPECT_EQ(f.editor(S("SAYFAGEN"))->value(), w) << name.toStdString();
        EXPECT_EQ(f.editor(S("SAYFAYUK"))->value(), h) << name.toStdString();
    }
    // A width typed after the choices resizes the paper panel to the scaled width, and the row is
    // saved under the custom page's name with the typed 100.
    f.editor(S("SAYFAGEN"))->setValue(100);
    EXPECT_EQ(f.paperPanel()->width(), f.scale().x(100));
    f.BtnSakla->click();
    Query q(db, S("SELECT SAYFAISIM, SAYFAGEN FROM KOORIE"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.str(S("SAYFAISIM")), report::PageCustom);
    EXPECT_EQ(q.integer(S("SAYFAGEN")), 100);
}

TEST_F(DesignerForm, ExchangeFileThroughTheFormAndItsMessages)
{
    QTemporaryDir dir;
    // The stored design has KR_S 33.
    const int id = design(S("KOORFAT"), S("FATFORM_ADI"), S("Matbu"), S("KR_S=33"));
    TLayoutDesigner f(ctx, FaturaTasarimSpec());
    const QString path = dir.filePath(S("faturatasarim.txt"));
    // Writing the file uses the stored row, so the unsaved 44 does not reach the file.
    f.editor(S("KR_S"))->setValue(44); // not saved: the file carries the stored design
    // answerFile sets the path that the next file dialog returns.
    messages.answerFile(path);
    f.BtnDosyayaYaz->click();
    EXPECT_EQ(messages.lastText(), S("Dosyaya Yazma İşlemi Tamamlandı"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("KR_S=33\r\n"));
    file.close();

    // A bad file: the message, and neither the editors nor the table change.
    const QString bad = dir.filePath(S("bozuk.txt"));
    QFile b(bad);
    ASSERT_TRUE(b.open(QIODevice::WriteOnly));
    // The second line's value is not a number, so the whole file must be refused, its valid first
    // line included.
    b.write("KR_S=12\r\nKR_U=x\r\n");
    b.close();
    messages.answerFile(bad);
    f.BtnDosyadanAl->click();
    // The message is "Hata:" followed by the file path in native separators and the reader's own
    // line-by-line message.
    EXPECT_EQ(messages.lastText(), S("Hata:%1 dosyası, 2. satır: KR_U için \"x\" bir tam sayı değil.")
                                       .arg(QDir::toNativeSeparators(bad)));
    // The editor still holds the unsaved 44: a refused file changes neither the editors nor the
    // stored row.
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 44);
    // A path with no file behind it gets the "not found" message instead.
    messages.answerFile(dir.filePath(S("yok.txt")));
    f.BtnDosyadanAl->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Hata:Dosya bulunamadı: ")));

    // A good file fills the editors; the table waits for "Sakla".
    messages.answerFile(path);
    // The good file replaces the editor's 44 with the stored 33. The table changes only on the
    // Sakla that follows, which also stores the 9 typed into KR_U.
    f.BtnDosyadanAl->click();
    EXPECT_EQ(messages.lastText(), S("Dosyadan Yazma İşlemi Tamamlandı"));
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 33);
    f.editor(S("KR_U"))->setValue(9);
    f.BtnSakla->click();
    EXPECT_EQ(mm(S("SELECT KR_U FROM KOORFAT WHERE ID=%1").arg(id)), 9);
}

TEST_F(DesignerForm, AStaleSaveAsksAndReloadsOrOverwrites)
{
    const int id = design(S("KOORFAT"), S("FATFORM_ADI"), S("Matbu"));
    TLayoutDesigner f(ctx, FaturaTasarimSpec());
    // The design is chosen by ID, so the designer's copy carries that row's version.
    f.chooseDesign(id);
    // Stands in for another workstation's save: it changes KR_S and raises SURUM, which makes the
    // designer's copy stale. COALESCE covers a row whose SURUM is still NULL.
    const auto otherSaves = [&](int v) {
        db.exec(S("UPDATE KOORFAT SET KR_S=:V, SURUM=COALESCE(SURUM,0)+1 WHERE ID=:I"), {{S("V"), v}, {S("I"), id}});
    };
    otherSaves(80);
    f.editor(S("KR_S"))->setValue(15);
    // The answer "no" makes the designer reload the stored row, so the typed 15 gives way to the
    // other save's 80 and nothing is written.
    messages.answer(MsgNo);
    f.BtnSakla->click();
    EXPECT_TRUE(messages.lastText().startsWith(S("Bu tasarım siz düzenlerken başka bir iş istasyonunda saklandı.")));
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 80); // reloaded
    EXPECT_EQ(mm(S("SELECT KR_S FROM KOORFAT")), 80);

    otherSaves(81);
    f.editor(S("KR_S"))->setValue(16);
    // The answer "yes" overwrites the other save's 81 with the typed 16, and the editor keeps 16.
    messages.answer(MsgYes);
    f.BtnSakla->click();
    EXPECT_EQ(mm(S("SELECT KR_S FROM KOORFAT")), 16);
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 16);
}

TEST_F(DesignerForm, InitialValuesAndHiddenEditorsAreSavedBack)
{
    // The design with the lower ID is the one in use. The second row holds the initial values and
    // sets no SABIT2_S.
    design(S("KOORFAT"), S("FATFORM_ADI"), S("Birinci"), S("SABIT2_S=61"));
    design(S("KOORFAT"), S("FATFORM_ADI"), S("İlk Değerler"), S("KR_S=42"));
    // With ModulSevk at 0 the SEVKYER_S editor is hidden, yet the saved row is still checked
    // below.
    ctx.ModulSevk = 0;
    TLayoutDesigner f(ctx, FaturaTasarimSpec());
    EXPECT_TRUE(f.editor(S("SEVKYER_S"))->isHidden());
    // The second row's values go into the editors. Its unset SABIT2_S replaces the first row's 61,
    // and the stored value then reads as 0.
    f.BtnIlkTanim->click();
    EXPECT_EQ(f.editor(S("KR_S"))->value(), 42);
    f.BtnSakla->click();
    EXPECT_EQ(mm(S("SELECT KR_S FROM KOORFAT WHERE FATFORM_ADI='Birinci'")), 42);
    EXPECT_EQ(mm(S("SELECT SABIT2_S FROM KOORFAT WHERE FATFORM_ADI='Birinci'")), 0); // İlk Tanım brought row 2's value
    // Sakla updates the design in use in place; no row is added.
    EXPECT_EQ(mm(S("SELECT COUNT(*) FROM KOORFAT")), 2);
}

TEST_F(DesignerForm, DeclarationEditorsAreNamedAfterTheirColumns)
{
    // Only the SATIR 2 row, which holds the initial values, exists, so the save below has to
    // insert SATIR 1.
    db.exec(S("INSERT INTO KOORBYN2 (SATIR, SB_SX, SAAD_S, SAAD_U) VALUES (2, 3, 30, 40)"));
    TLayoutDesigner f(ctx, BeyannameTasarimSpec());
    // Each declaration column has an editor found under the column's own name.
    for (const QString& c : report::DeclarationLayoutTable().columns)
        EXPECT_TRUE(f.editor(c)) << c.toStdString();
    f.BtnIlkTanim->click();
    f.BtnSakla->click();
    // "İlk Tanım" then "Sakla" copies row 2 into row 1.
    EXPECT_EQ(mm(S("SELECT SAAD_U FROM KOORBYN2 WHERE SATIR=1")), 40);
    EXPECT_EQ(mm(S("SELECT SB_SX FROM KOORBYN2 WHERE SATIR=1")), 3);
    // The label for SAAD is 60 x 15 pixels.
    EXPECT_EQ(f.previewLabel(S("SAAD"))->size(), QSize(60, 15));
    // Each label is captioned "L" and its left editor's name.
    EXPECT_EQ(f.editor(S("SAAD_S"))->objectName(), S("SAAD_S"));
    EXPECT_EQ(f.previewLabel(S("SAAD"))->text(), S("LSAAD_S"));
}

// Enter on a design in the list picks it, as a double click does.
TEST_F(DesignerForm, DesignListEnterPicksTheCurrentDesign)
{
    design(S("KOORIE"), S("IEFORM_ADI"), S("Ana"));
    const int b = design(S("KOORIE"), S("IEFORM_ADI"), S("Yedek"));
    // The third argument is the design open in the designer; 0 means none, so nothing is protected
    // from deletion here.
    TFormTasarimFormBr list(ctx, 1, 0);
    // The list must be shown for the key click to reach the focused grid.
    list.show();
    ASSERT_EQ(list.Grid->rowCount(), 2);
    // Row 1 is the second design, b.
    list.Grid->selectRow(1);
    list.Grid->setFocus();
    // Return on the grid accepts the dialog with the selected design, as a double click does.
    QTest::keyClick(list.Grid, Qt::Key_Return);
    EXPECT_EQ(list.result(), int(QDialog::Accepted));
    EXPECT_EQ(list.chosenId(), b);
}

TEST_F(DesignerForm, DesignListChoosesAndRefusesDeletingTheOpenDesign)
{
    const int a = design(S("KOORIE"), S("IEFORM_ADI"), S("Ana"));
    const int b = design(S("KOORIE"), S("IEFORM_ADI"), S("Yedek"));
    // Design a is open in the designer, so it cannot be deleted from the list.
    TFormTasarimFormBr list(ctx, 1, a);
    // isVisibleTo answers relative to the dialog, which works before the dialog is shown.
    EXPECT_TRUE(list.BtnSec->isVisibleTo(&list));
    EXPECT_EQ(list.Grid->rowCount(), 2);
    list.Grid->selectRow(0);
    // Deleting the open design shows both the confirmation and the refusal, and both rows remain.
    list.BtnSil->click();
    EXPECT_EQ(messages.texts(), (QStringList{S("Kaydı Silmek İstiyormunuz?"),
                                             S("Bu tasarım tasarım penceresinde açık; silinemez.")}));
    EXPECT_EQ(mm(S("SELECT COUNT(*) FROM KOORIE")), 2);
    // The name given to the prompt that "Yeni" raises.
    messages.answerText(S("Kampanya Formu"));
    list.BtnYeni->click();
    EXPECT_EQ(list.Grid->rowCount(), 3);
    // Row 1 is b, which is not open, so it is deleted.
    list.Grid->selectRow(1);
    list.BtnSil->click();
    EXPECT_EQ(mm(S("SELECT COUNT(*) FROM KOORIE WHERE ID=%1").arg(b)), 0);
    // Row 1 is now the new design, whose ID is greater than b's.
    list.Grid->selectRow(1);
    list.BtnSecClick();
    EXPECT_GT(list.chosenId(), b);

    // The designer's "..." takes the chosen design.
    SetModalRunner([&](QDialog& d) {
        auto* l = qobject_cast<TFormTasarimFormBr*>(&d);
        if (!l)
            return int(QDialog::Rejected);
        l->Grid->selectRow(1);
        l->BtnSecClick();
        return int(QDialog::Accepted);
    });
    TLayoutDesigner f(ctx, IEFormTasarimSpec());
    f.BtnFormlar->click();
    SetModalRunner({});
    // The designer opens the design picked in the list and shows its name in the lookup.
    EXPECT_EQ(f.openLayout().id, list.chosenId());
    EXPECT_EQ(f.designLookup()->currentText(), S("Kampanya Formu"));
}

TEST(BoslukSilText, RemovesEverySpace)
{
    // Spaces are removed inside the text as well as at both ends, and a null string stays null.
    EXPECT_EQ(BoslukSil(S(" 0212 555 12 34 ")), S("02125551234"));
    EXPECT_EQ(BoslukSil(QString()), QString());
}

// Every designer opens from the system-management window's own commands.
#include "invoicing/InvoicingEntry.h"
#include "maintenance/ekj.h"
#include "report/ReportDesigner.h"

#include <QAction>

TEST_F(DesignerForm, EveryDesignerOpensFromTheSystemWindow)
{
    invoicing::RegisterEntryPoints();
    // fat_tanim "Y" gives the current user the invoice designs' right.
    ctx.AktifKullanici.fat_tanim = S("Y"); // the invoice designs' right ("Fatura Tasarım İşlemleri")
    TBakimForm bakim(ctx);
    // Each command name paired with the objectName expected of the single dialog it opens.
    const QList<std::pair<const char*, const char*>> komutlar{
        {"FaturaTasarimi", "ParFatForm"},        {"IsEmriFormu", "ParIEForm"},
        {"IsEmriKapamaForm", "ParIEKapaForm"},   {"TavBeyanname", "BeyannameForm"},
        {"GarantiTalep", "FormGarYaz"},          {"IsEmriAcilis", "FormRaporTasarim"},
        {"IsEmriKapanis", "FormRaporTasarim"},   {"AracSiparis", "FormRaporTasarim"},
        {"AracFaturasi", "FormRaporTasarim"}};
    for (const auto& [komut, pencere] : komutlar) {
        QStringList acilan;
        // Records each modal dialog's objectName and title, then rejects it so the dialog closes
        // at once.
        SetModalRunner([&](QDialog& d) {
            acilan << d.objectName() + S(":") + d.windowTitle();
            return int(QDialog::Rejected);
        });
        ASSERT_TRUE(bakim.komut(S(komut))) << komut;
        // The vehicle order entry stays hidden as vehicle sales are not built; the others show.
        EXPECT_EQ(bakim.komut(S(komut))->isEnabled(), QByteArray(komut) != "AracSiparis") << komut;
        // AracSiparis runs as well, and its dialog must open even though its command is disabled.
        bakim.calistir(S(komut));
        SetModalRunner({});
        // Exactly one dialog opens for each command.
        ASSERT_EQ(acilan.size(), 1) << komut;
        EXPECT_TRUE(acilan.first().startsWith(S(pencere) + S(":"))) << komut << " " << acilan.first().toStdString();
    }
    // After the loop RBSAYFA lists exactly the two work-order report pages.
    Query q(db, S("SELECT PASADI FROM RBSAYFA ORDER BY PASADI"));
    q.exec();
    QStringList sayfalar;
    while (q.next())
        sayfalar << q.str(S("PASADI"));
    EXPECT_EQ(sayfalar, (QStringList{S("IE Açılış Tasarım"), S("IE Kapanış Tasarım")}));
    EXPECT_TRUE(bakim.komut(S("IsEmriAciklama"))->isEnabled());
    // No message box appeared during the whole loop.
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" | ")).toStdString();
}

#include "invoicing/designers/IsemriAciklama.h"

#include <QPlainTextEdit>

TEST_F(DesignerForm, FixedNoteOfTheA4FormIsKeptOnlyWhenSaved)
{
    {
        // Each window lives in its own block, so it is destroyed before the stored note is read.
        TFrmIsemriAciklama f(ctx);
        f.Memo->setPlainText(S("Araç teslim alınırken hasar kontrolü yapılmıştır.\nİkinci satır"));
        f.BtnKaydet->click();
    }
    EXPECT_EQ(IsemriAciklamaOku(db), S("Araç teslim alınırken hasar kontrolü yapılmıştır.\nİkinci satır"));
    {
        TFrmIsemriAciklama f(ctx);
        // A new window loads the stored note.
        EXPECT_EQ(f.Memo->toPlainText(), IsemriAciklamaOku(db));
        f.Memo->setPlainText(S("vazgeçilen"));
        f.BtnCikis->click(); // "&Çıkış" without "&Kaydet" discards the note
    }
    EXPECT_EQ(IsemriAciklamaOku(db), S("Araç teslim alınırken hasar kontrolü yapılmıştır.\nİkinci satır"));
    Query q(db, S("SELECT COUNT(*) FROM PARAMET"));
    q.exec();
    q.next();
    // However often the note is saved, it takes at most one PARAMET row.
    EXPECT_LE(q.value(0).toInt(), 1);
}

#include "controls/KartDiyalogu.h"
#include "invoicing/print/SayfaDuz.h"
#include "testsupport/KapanisSupport.h"

// Each layout designer and the invoice page setup: a position or size
// changed and not saved is asked about on Esc, "&Kapat" and the close box;
// "Hayır" keeps the window with the value, "Evet" closes it and nothing is
// stored; untouched, or with the change taken back, each closes quietly.
TEST_F(DesignerForm, EveryDesignerAsksBeforeAChangedLayoutIsLost)
{
    // Every window gets a stored row, so each one opens with a loaded value to change.
    design(S("KOORFAT"), S("FATFORM_ADI"), S("Matbu"), S("KR_S=20"));
    design(S("KOORIE"), S("IEFORM_ADI"), S("İş Emri"), S("KR_S=20"));
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S) VALUES (1, 20)"));
    db.exec(S("INSERT INTO KOORBYN2 (SATIR, SB_SX) VALUES (1, 3)"));
    db.exec(S("INSERT INTO SAYFA (SAYFAISIM, SAYFAGEN, SAYFAYUK, PRBICIMI) VALUES (:N, 210, 297, 0)"),
            {{S("N"), report::PageA4}});
    // ad names the case, yeni makes a fresh window, and alan is the objectName of the spin box to
    // change.
    struct Pencere {
        const char* ad;
        std::function<QDialog*()> yeni;
        const char* alan;
    };
    const Pencere pencereler[] = {
        {"invoice", [&] { return new TParFatForm(ctx); }, "KR_S"},
        {"work order", [&] { return new TParIEForm(ctx); }, "KR_S"},
        {"work-order closing", [&] { return new TParIEKapaForm(ctx); }, "KR_S"},
        {"declaration", [&] { return new TBeyannameForm(ctx); }, "SB_SX"},
        {"warranty claim", [&] { return new TFormGarYaz(ctx); }, "OZEL3_S"},
        {"page setup", [&] { return new TSayfaDuzForm(ctx); }, "SESayfaGen"},
    };
    // The database snapshot taken before the loop must match the one taken after it, which shows
    // that no window stored anything.
    const QStringList once = test::DatabaseSnapshot(db);
    for (const Pencere& p : pencereler) {
        SCOPED_TRACE(p.ad);
        const QString alan = S(p.alan);
        // The helper is given a factory for the window, lookups for the changed spin box and the
        // BtnKapat button by objectName, and the question it expects to be asked.
        test::KartHerYoldaSorar(messages, {[&] {
                                               // unique_ptr owns the window, so each run gets a new
                                               // one and every window is deleted afterwards.
                                               std::unique_ptr<QDialog> w(p.yeni());
                                               w->show();
                                               return w;
                                           },
                                           [alan](QDialog* w) { return w->findChild<QSpinBox*>(alan); },
                                           [](QDialog* w) { return w->findChild<QPushButton*>(S("BtnKapat")); },
                                           VarsayilanKapanisSorusu()});
    }
    EXPECT_EQ(test::DatabaseSnapshot(db), once) << "nothing stored";
}

// What a designer did not type counts too: values read from "İlk Tanım" or
// from a file are asked about; a saved design, another design chosen and a
// stale save reloaded close quietly.
TEST_F(DesignerForm, ReadValuesAskAndSavedOrChosenDesignsCloseQuietly)
{
    QTemporaryDir dir;
    const int ilk = design(S("KOORFAT"), S("FATFORM_ADI"), S("Birinci"), S("KR_S=20"));
    const int ikinci = design(S("KOORFAT"), S("FATFORM_ADI"), S("İkinci"), S("KR_S=42"));
    // The second design in a file.
    const QString dosya = dir.filePath(S("faturatasarim.txt"));
    {
        // The block closes this window before the cases open their own.
        TParFatForm w(ctx);
        // The file carries the second design, KR_S 42. Reading it into the first design, KR_S 20,
        // therefore really changes values.
        w.chooseDesign(ikinci);
        messages.answerFile(dosya);
        w.BtnDosyayaYaz->click();
        ASSERT_TRUE(QFile::exists(dosya));
    }
    struct Durum {
        const char* ad;
        std::function<void(TLayoutDesigner&)> yap;
        bool sorar;
    };
    const Durum durumlar[] = {
        {"initial values (another row)", [](TLayoutDesigner& d) { d.BtnIlkTanim->click(); }, true},
        {"file read", [&](TLayoutDesigner& d) { messages.answerFile(dosya); d.BtnDosyadanAl->click(); }, true},
        {"another design", [&](TLayoutDesigner& d) { d.chooseDesign(ikinci); }, false},
        {"saved",
         [](TLayoutDesigner& d) {
             // AlanaYaz types into KR_U so that Sakla has a change to store.
             test::AlanaYaz(d.editor(S("KR_U")));
             d.BtnSakla->click();
         },
         false},
        {"stale save reloaded",
         [&](TLayoutDesigner& d) {
             // Raising the first design's version before Sakla makes the designer's copy stale.
             // The answer "no" then reloads the stored row.
             db.exec(S("UPDATE KOORFAT SET KR_S = 81, SURUM = COALESCE(SURUM, 0) + 1 WHERE ID = :I"), {{S("I"), ilk}});
             test::AlanaYaz(d.editor(S("KR_U")));
             messages.answer(MsgNo);
             d.BtnSakla->click();
         },
         false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        TParFatForm w(ctx);
        w.show();
        // With no design chosen "İlk Tanım" shows the second row.
        if (!QByteArray(d.ad).startsWith("initial"))
            w.chooseDesign(ilk);
        d.yap(w);
        // Clears what the action itself showed, so only the closing question is counted, and
        // answers "no" so an asked window stays open.
        messages.clear();
        messages.answer(MsgNo);
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_EQ(messages.texts(), d.sorar ? QStringList{VarsayilanKapanisSorusu()} : QStringList{});
        // A window that asked stays visible after the answer "no"; a window that did not ask has
        // closed.
        EXPECT_EQ(w.isVisible(), d.sorar);
    }
}

// Choosing another design in the list replaces the values on screen: with
// typed values not saved it asks first, "Hayır" keeps the design and what was
// typed, "Evet" lets them go; with nothing typed it does not ask.
TEST_F(DesignerForm, ChoosingAnotherDesignAsksBeforeTypedValuesAreLost)
{
    const int ilk = design(S("KOORFAT"), S("FATFORM_ADI"), S("Birinci"), S("KR_S=20"));
    const int ikinci = design(S("KOORFAT"), S("FATFORM_ADI"), S("İkinci"), S("KR_S=42"));
    TParFatForm w(ctx);
    w.show();
    w.chooseDesign(ilk);
    // Picks a design as a user does: the lookup's index is set, then activated is emitted, since
    // that is the signal the designer acts on. ASSERT_GE inside the lambda returns only from the
    // lambda.
    auto sec = [&](int id) {
        const int i = w.designLookup()->findData(id);
        ASSERT_GE(i, 0);
        w.designLookup()->setCurrentIndex(i);
        emit w.designLookup()->activated(i);
    };
    test::AlanaYaz(w.editor(S("KR_U")));
    // The typed text is kept, so it can be checked again after the answer "no".
    const QString yazilan = test::AlanMetni(w.editor(S("KR_U")));
    messages.clear();
    messages.answer(MsgNo);
    sec(ikinci);
    EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
    // "Hayır" leaves the lookup on the first design and keeps the typed text.
    EXPECT_EQ(w.designLookup()->currentData().toInt(), ilk);
    EXPECT_EQ(test::AlanMetni(w.editor(S("KR_U"))), yazilan);

    messages.clear();
    messages.answer(MsgYes);
    sec(ikinci);
    EXPECT_EQ(messages.texts(), QStringList{VarsayilanKapanisSorusu()});
    EXPECT_EQ(w.designLookup()->currentData().toInt(), ikinci);
    // "Evet" loads the second design: KR_S 42.
    EXPECT_EQ(w.editor(S("KR_S"))->value(), 42);

    messages.clear();
    // Nothing has been typed since the second design loaded, so going back asks nothing and shows
    // KR_S 20.
    sec(ilk);
    EXPECT_TRUE(messages.texts().isEmpty());
    EXPECT_EQ(w.editor(S("KR_S"))->value(), 20);
}

// "İlk Tanım" loads the initial values into the editors only: the columns no
// editor shows (time, currency and the other carried positions, the font and
// page columns) keep the design's own values through "Sakla".
TEST_F(DesignerForm, InitialValuesLeaveColumnsWithoutAnEditor)
{
    design(S("KOORFAT"), S("FATFORM_ADI"), S("Birinci"), S("KR_S=10"));
    design(S("KOORFAT"), S("FATFORM_ADI"), S("İkinci"), S("KR_S=20"));
    // Columns that no editor shows get values derived from ID, so the two rows differ in them. The
    // UPDATE below then gives the second row another PRBICIMI and FONTADI.
    db.exec(S("UPDATE KOORFAT SET DOVIZ_S = ID + 4, SAAT_S = ID + 6, SISK_U = ID + 8, PRBICIMI = :P, FONTADI = :F"),
            {{S("P"), S("D")}, {S("F"), S("Arial")}});
    db.exec(S("UPDATE KOORFAT SET PRBICIMI = 'Y', FONTADI = 'Courier New' WHERE FATFORM_ADI <> 'Birinci'"));
    design(S("KOORIE"), S("IEFORM_ADI"), S("Birinci"), S("KR_S=10"));
    design(S("KOORIE"), S("IEFORM_ADI"), S("İkinci"), S("KR_S=20"));
    // The work-order rows also differ by ID in the columns that have no editor.
    db.exec(S("UPDATE KOORIE SET DOVIZ_S = ID + 4, PK_S = ID + 6, ACIKLA_S = ID + 8, FONTSIZE = ID + 8"));
    // The closing rows SATIR 1 and SATIR 2 differ in PK_S and FONTSIZE, the closing designer's
    // columns without an editor.
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S, PK_S, FONTSIZE) VALUES (1, 10, 5, 9)"));
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S, PK_S, FONTSIZE) VALUES (2, 20, 15, 12)"));
    struct Case {
        const char* what;
        DesignerSpec (*spec)();
        QString firstRow;        // the design in use
        QStringList unchanged;   // columns with no editor
    };
    const Case cases[] = {
        {"invoice", FaturaTasarimSpec, S("FROM KOORFAT WHERE FATFORM_ADI = 'Birinci'"),
         {S("DOVIZ_S"), S("SAAT_S"), S("SISK_U"), S("PRBICIMI"), S("FONTADI")}},
        {"work order", IEFormTasarimSpec, S("FROM KOORIE WHERE IEFORM_ADI = 'Birinci'"),
         {S("DOVIZ_S"), S("PK_S"), S("ACIKLA_S"), S("FONTSIZE")}},
        {"work-order closing", IEKapamaFormTasarimSpec, S("FROM KOORIEKAPA WHERE SATIR = 1"),
         {S("PK_S"), S("FONTSIZE")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QHash<QString, QString> before;
        for (const QString& col : c.unchanged) {
            Query q(db, S("SELECT %1 ").arg(col) + c.firstRow);
            q.exec();
            ASSERT_TRUE(q.next());
            // Values are compared as trimmed text, whatever the column's type.
            before.insert(col, q.str(col).trimmed());
        }
        TLayoutDesigner f(ctx, c.spec());
        f.BtnIlkTanim->click();
        // 20 is the KR_S of the second row in each of the three tables.
        EXPECT_EQ(f.editor(S("KR_S"))->value(), 20);
        f.BtnSakla->click();
        EXPECT_EQ(mm(S("SELECT KR_S ") + c.firstRow), 20) << "the editors' values are saved";
        for (const QString& col : c.unchanged) {
            Query q(db, S("SELECT %1 ").arg(col) + c.firstRow);
            q.exec();
            ASSERT_TRUE(q.next());
            EXPECT_EQ(q.str(col).trimmed(), before.value(col)) << col.toStdString();
        }
    }
}

// A number typed outside an editor's range is taken and set back to the
// range's nearer end when the editor is left, or by "Sakla" straight from the
// editor; the ends themselves stand.
TEST_F(DesignerForm, TypedValuesOutsideTheRangeStandAtItsEnd)
{
    design(S("KOORIE"), S("IEFORM_ADI"), S("Form"));
    // With the A4 page the closing designer's KR_S editor ends at 207.
    db.exec(S("INSERT INTO SAYFA (SAYFAISIM, SAYFAGEN, SAYFAYUK, PRBICIMI) VALUES (:N, 210, 297, 0)"),
            {{S("N"), report::PageA4}});
    struct Case {
        const char* what;
        DesignerSpec (*spec)();
        const char* column;
        const char* typed;
        int stands;
        // When set, the Tab step is skipped, so Sakla has to clamp a value that is still in the
        // focused editor.
        bool savedFromTheEditor = false;
    };
    const Case cases[] = {
        {"claim page start above 75", GarantiFormTasarimSpec, "OZEL3_S", "76", 75},
        {"claim page start above 75, saved at once", GarantiFormTasarimSpec, "OZEL3_S", "76", 75, true},
        {"claim page start below -75", GarantiFormTasarimSpec, "OZEL3_U", "-80", -75},
        {"claim page start at 75", GarantiFormTasarimSpec, "OZEL3_S", "75", 75},
        {"claim page start at -75", GarantiFormTasarimSpec, "OZEL3_U", "-75", -75},
        {"closing name left past the page", IEKapamaFormTasarimSpec, "KR_S", "250", 207},
        {"work-order part number width above 30", IEFormTasarimSpec, "SIRA_U", "45", 30},
        {"work-order part number width below 8", IEFormTasarimSpec, "SIRA_U", "5", 8},
        {"work-order page start above 75", IEFormTasarimSpec, "SAYFA_S", "99", 75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TLayoutDesigner f(ctx, c.spec());
        f.show();
        // The window is made active so that focus and key clicks reach the editor.
        QApplication::setActiveWindow(&f);
        QSpinBox* s = f.editor(S(c.column));
        ASSERT_TRUE(s);
        s->setFocus();
        // selectAll makes the typed text replace the current value instead of adding to it.
        s->selectAll();
        QTest::keyClicks(s, S(c.typed));
        if (!c.savedFromTheEditor) {
            // Tab leaves the editor, and the spin box then takes the typed text and sets it to the
            // range's nearer end.
            QTest::keyClick(s, Qt::Key_Tab);
            EXPECT_NE(QApplication::focusWidget(), s) << "the editor was left";
            EXPECT_EQ(s->value(), c.stands);
        }
        f.BtnSakla->click();
        // KOORIEKAPA holds rows by role, so the stored value is read from SATIR 1.
        const QString table = c.spec().table->table;
        EXPECT_EQ(mm(S("SELECT %1 FROM %2").arg(S(c.column), table == S("KOORIEKAPA") ? table + S(" WHERE SATIR = 1")
                                                                                      : table)),
                  c.stands);
    }
}

// The warranty claim's page start heads its editors "Soldan" and "Üstten  (mm)";
// the other designers head theirs "Soldan" and "Üstten".
TEST_F(DesignerForm, ColumnHeadingsOfThePositionEditors)
{
    design(S("KOORIE"), S("IEFORM_ADI"), S("Form"));
    const std::pair<DesignerSpec (*)(), QString> cases[] = {
        {GarantiFormTasarimSpec, S("Üstten  (mm)")},
        {FaturaTasarimSpec, S("Üstten")},
        {IEFormTasarimSpec, S("Üstten")},
    };
    for (const auto& [spec, ustten] : cases) {
        TLayoutDesigner f(ctx, spec());
        SCOPED_TRACE(f.objectName().toStdString());
        // Several labels can share this objectName; findChildren returns them all and each is
        // checked.
        const QList<QLabel*> basliklar = f.findChildren<QLabel*>(S("BaslikUstten"));
        ASSERT_FALSE(basliklar.isEmpty());
        for (const QLabel* l : basliklar)
            EXPECT_EQ(l->text(), ustten);
        for (const QLabel* l : f.findChildren<QLabel*>(S("BaslikSoldan")))
            EXPECT_EQ(l->text(), S("Soldan"));
    }
}

// The invoice, closing and declaration designers show their preview in the
// font, style and size of the invoice page setup; the work-order designer,
// which has its own page, keeps its small preview font.
TEST_F(DesignerForm, PreviewTakesTheFontOfThePageSetup)
{
    design(S("KOORIE"), S("IEFORM_ADI"), S("Form"));
    struct Style {
        const char* text;
        bool bold, italic;
    };
    for (const Style& st : {Style{"Normal", false, false}, Style{"İtalik", false, true}, Style{"Kalın", true, false},
                            Style{"Kalın ve İtalik", true, true}}) {
        // The SAYFA row is replaced on each round, so a single page setup is stored with this
        // round's style.
        db.exec(S("DELETE FROM SAYFA"));
        db.exec(S("INSERT INTO SAYFA (SAYFAISIM, SAYFAGEN, SAYFAYUK, PRBICIMI, FONTADI, FONTSTYLE, FONTSIZE) "
                  "VALUES (:N, 210, 297, 0, 'Courier New', :S, 14)"),
                {{S("N"), report::PageA4}, {S("S"), S(st.text)}});
        const std::pair<DesignerSpec (*)(), const char*> designers[] = {
            {FaturaTasarimSpec, "KR"}, {IEKapamaFormTasarimSpec, "KR"}, {BeyannameTasarimSpec, "SAAD"}};
        for (const auto& [spec, item] : designers) {
            TLayoutDesigner f(ctx, spec());
            f.show();
            SCOPED_TRACE(f.objectName().toStdString() + " " + st.text);
            // Family, size, bold and italic all come from the stored page setup.
            const QFont font = f.previewLabel(S(item))->font();
            EXPECT_EQ(font.family(), S("Courier New"));
            EXPECT_EQ(font.pointSize(), 14);
            EXPECT_EQ(font.bold(), st.bold);
            EXPECT_EQ(font.italic(), st.italic);
        }
        // The work-order designer's preview font is not Courier New, whatever the page setup
        // holds.
        TLayoutDesigner is(ctx, IEFormTasarimSpec());
        is.show();
        EXPECT_NE(is.previewLabel(S("KR"))->font().family(), S("Courier New"));
    }
}
