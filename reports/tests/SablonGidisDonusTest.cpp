// Every template the program's windows design, on the demo company: opened
// in the report designer and saved untouched, it prints the same texts at the
// same places, in the laid-out pages and in the PDF, as the built-in layout
// printed before; a second trip through the designer changes nothing more.
#include "reports/ReportsEntry.h"
#include "reports/ReportsSchema.h"

#include "connection/DialogRunner.h"
#include "report/PageDesigner.h"
#include "report/ReportDesigner.h"
#include "report/ReportPaint.h"
#include "report/TemplateStore.h"
#include "reports/tests/DemoOturumu.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace tornaly;
using namespace tornaly::report;

namespace {

using tornaly::text::S;

// A print as the test compares it: the laid-out items, and each word of the
// PDF with its box (points, to a tenth).
struct Baski {
    QString dump;
    QStringList words;
    bool texts = false; // the pages print some text
};

QStringList pdfWords(const QString& pdf)
{
    QProcess p;
    p.start(S("pdftotext"), {S("-bbox"), pdf, S("-")});
    if (!p.waitForFinished(-1))
        return {S("pdftotext did not finish")};
    static const QRegularExpression word(
        S("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QStringList out;
    for (auto it = word.globalMatch(QString::fromUtf8(p.readAllStandardOutput())); it.hasNext();) {
        const auto m = it.next();
        out << QStringLiteral("%1 @ %2,%3 %4,%5")
                   .arg(m.captured(5))
                   .arg(m.captured(1).toDouble(), 0, 'f', 1)
                   .arg(m.captured(2).toDouble(), 0, 'f', 1)
                   .arg(m.captured(3).toDouble(), 0, 'f', 1)
                   .arg(m.captured(4).toDouble(), 0, 'f', 1);
    }
    return out;
}

class SablonGidisDonusTest : public test::DbTest {
protected:
    void registerSchema() override { reports::RegisterSchema(); }

    void SetUp() override
    {
        reports::RegisterEntryPoints();
        DbTest::SetUp();
        ASSERT_TRUE(DemoSirketiAc(ctx, db, QDate::currentDate()));
    }
    void TearDown() override
    {
        SetModalRunner({});
        DbTest::TearDown();
    }

    // The holder's print over its sample document: the stored template, else
    // the built-in layout through the template reader, as the prints read it.
    Baski bas(const TemplateHolder& h, const QString& file)
    {
        const PipelineSet data = h.data(db, {});
        const QString master = data.pipelines.isEmpty() ? QString() : data.pipelines.first().name;
        Report r = LoadReportTemplate(db, h.name, data, [&] {
            return LoadReportTemplateText(SaveReportTemplate(h.builtIn(), master), data);
        });
        r.printTime = QDateTime(QDate(2026, 3, 2), QTime(9, 30));
        const Document d = Render(r);
        const QString pdf = m_dir.filePath(file + S(".pdf"));
        WritePdf(d, pdf);
        bool texts = false;
        for (int p = 1; p <= d.pageCount(); ++p)
            texts = texts || !d.texts(p).isEmpty();
        return {d.dump(), pdfWords(pdf), texts};
    }

    // Opens the designer from its door, looks at both views and saves untouched.
    void tasarimdanGecir(const TemplateHolder& h)
    {
        bool opened = false;
        SetModalRunner([&](QDialog& d) {
            auto* t = qobject_cast<TRaporTasarim*>(&d);
            if (!t)
                return int(QDialog::Rejected);
            opened = true;
            t->show();
            t->SekmeGorunum->setCurrentIndex(1);
            t->SekmeGorunum->setCurrentIndex(0);
            t->SayfaTasarim->refresh();
            t->BtnSakla->click();
            return int(QDialog::Accepted);
        });
        RaporTasarla(db, h.name);
        SetModalRunner({});
        EXPECT_TRUE(opened);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SablonGidisDonusTest, EveryBuiltInTemplatePrintsTheSameAfterTheDesignerSavesIt)
{
    int checked = 0;
    QStringList without;
    for (const QString& name : TemplateHolderNames()) {
        const TemplateHolder h = *FindTemplateHolder(name);
        if (!h.builtIn || !h.data) {
            without << name;
            continue;
        }
        SCOPED_TRACE(name.toStdString());
        const QString file = QString::number(checked);
        const Baski once = bas(h, file + S("-0"));
        tasarimdanGecir(h);
        const StoredTemplate ilk = ReadStoredTemplate(db, h);
        ASSERT_FALSE(ilk.bytes.isEmpty()) << messages.texts().join(S(" / ")).toStdString();
        const Baski sonra = bas(h, file + S("-1"));
        EXPECT_EQ(once.dump, sonra.dump);
        EXPECT_EQ(once.words, sonra.words);
        // The PDF is read: what prints text gives words.
        EXPECT_EQ(sonra.texts, !sonra.words.isEmpty());

        tasarimdanGecir(h);
        EXPECT_EQ(ReadStoredTemplate(db, h).bytes, ilk.bytes);
        EXPECT_EQ(bas(h, file + S("-2")).words, sonra.words);
        ++checked;
    }
    // Every template a window designs has its layout and its data.
    EXPECT_TRUE(without.isEmpty()) << without.join(S(", ")).toStdString();
    EXPECT_TRUE(messages.texts().isEmpty()) << messages.texts().join(S(" / ")).toStdString();
}
