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
#include <QSet>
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
        // The print's time of day is masked: the minute may turn between two prints.
        static const QRegularExpression saat(QStringLiteral("\\b\\d\\d:\\d\\d(:\\d\\d)?\\b"));
        QStringList words = pdfWords(pdf);
        for (QString& w : words)
            w.replace(saat, QStringLiteral("SS:DD"));
        return {d.dump().replace(saat, QStringLiteral("SS:DD")), words, texts};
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

namespace {

// A vehicle order delivered by the demo's vehicle sale, with its salesperson,
// type and colour, and an accessory on the sold vehicle: no window of the
// system writes these rows.
void aracBelgeleri(const Db& db)
{
    const auto ilk = [&](const QString& sql) {
        Query q(db, sql);
        q.exec();
        return q.next() ? q.value(0) : QVariant();
    };
    const QVariant satis = ilk(S("SELECT MAX(SATIS_NO) FROM ASATIS"));
    const QVariant sase = ilk(S("SELECT SASE_NO FROM ASATIS WHERE SATIS_NO = (SELECT MAX(SATIS_NO) FROM ASATIS)"));
    ASSERT_TRUE(satis.isValid() && !satis.isNull()) << "the demo sells no vehicle";
    db.exec(S("INSERT INTO AKSESUAR (AKSESUAR_KODU, AKSESUAR_ADI) VALUES ('AKS-T1', 'Paspas Takımı')"));
    db.exec(S("INSERT INTO ARCAKS (SASE_NO, AKS_KOD) VALUES (:S, 'AKS-T1')"), {{S("S"), sase}});
    db.exec(S("INSERT INTO ARCALSIP (SIP_NO, SIP_TARIH, SATIS_PER, CARI_KOD, CARI_AD, MOD_KOD1, MOD_KOD2, RENK1, RENK2, "
              "SASE_NO, SAT_TARIH, SATIS_NO) SELECT 7, FATARIH, :P, CARIKOD, 'Sipariş Müşterisi', :M, :M, :R, :R, SASE_NO, "
              "FATARIH, SATIS_NO FROM ASATIS WHERE SATIS_NO = :N"),
            {{S("P"), ilk(S("SELECT MIN(ISCI_KOD) FROM ISCIUSTA"))},
             {S("M"), ilk(S("SELECT A.ARC_MODEL_KODU FROM ARAC A WHERE A.SASE_NO = '") + sase.toString() + S("'"))},
             {S("R"), ilk(S("SELECT MIN(ARC_RENK_KODU) FROM RENK"))},
             {S("N"), satis}});
}

bool dolu(const QVariant& v)
{
    if (v.isNull() || !v.isValid() || v.typeId() == QMetaType::QByteArray)
        return false;
    return !v.toString().trimmed().isEmpty();
}

} // namespace

// Every field a designer offers, placed in the band of its data, prints the
// sample document's value: nothing the user can place prints empty where the
// document has that value. A field of a band's other data is refused on save.
TEST_F(SablonGidisDonusTest, EveryFieldTheDesignerOffersPrintsInTheBandOfItsData)
{
    aracBelgeleri(db);
    QStringList bos;
    QStringList ornekYok;
    QStringList dolular; // the holders whose sample has values to check
    for (const QString& name : TemplateHolderNames()) {
        const TemplateHolder h = *FindTemplateHolder(name);
        if (!h.builtIn || !h.data)
            continue;
        SCOPED_TRACE(name.toStdString());
        const PipelineSet data = h.data(db, {});
        if (data.pipelines.isEmpty())
            continue;
        // The layout as the designer opens it, with the bands it offers.
        Report tasarim;
        {
            TRaporTasarim t(db, h);
            tasarim = t.report();
        }
        // Each pipeline's fields in a grid of its band, six to a line.
        QHash<QString, std::pair<QString, QString>> yerlesen; // element -> pipeline, field
        for (int i = 0; i < data.pipelines.size(); ++i) {
            const Pipeline& p = data.pipelines.at(i);
            Band* b = &tasarim.detail;
            if (i > 0) {
                b = nullptr;
                for (SubDetail& s : tasarim.subDetails)
                    if (s.name.compare(p.name, Qt::CaseInsensitive) == 0)
                        b = &s.detail;
            }
            ASSERT_NE(b, nullptr) << p.name.toStdString() << " is offered with no band to print in";
            b->elements.clear();
            for (int n = 0; n < p.fields.size(); ++n) {
                Element e = Field(32 * (n % 6), 4.5 * (n / 6), 31, 4, p.fields.at(n));
                e.name = S("ALAN_%1_%2").arg(i).arg(n);
                b->add(e);
                yerlesen.insert(e.name, {p.name, p.fields.at(n)});
            }
            b->height = 4.5 * ((p.fields.size() + 5) / 6);
        }
        const QString master = data.pipelines.first().name;
        EXPECT_TRUE(UnknownTemplateFields(tasarim, data).isEmpty()) << UnknownTemplateFields(tasarim, data).join(S("; ")).toStdString();
        const Document d = Render(LoadReportTemplateText(SaveReportTemplate(tasarim, master), data));

        // The values of the sample document: its first master row and the rows under it.
        const SourcePtr ana = data.pipelines.first().rows(nullptr);
        ana->open();
        Record satir;
        if (!ana->next(satir)) {
            ornekYok << name;
            continue;
        }
        QHash<QString, bool> degerli; // pipeline/field -> the document has a value
        for (int i = 0; i < data.pipelines.size(); ++i) {
            const Pipeline& p = data.pipelines.at(i);
            QList<Record> kayitlar{satir};
            if (i > 0) {
                kayitlar.clear();
                const SourcePtr alt = p.rows(&satir);
                alt->open();
                for (Record r; alt->next(r);)
                    kayitlar << r;
            }
            for (const QString& f : p.fields)
                for (const Record& r : kayitlar)
                    degerli[p.name + S(" . ") + f] = degerli.value(p.name + S(" . ") + f) || dolu(r.value(f));
        }
        QSet<QString> basilan;
        for (const RenderedPage& sayfa : d.pages)
            for (const LayoutItem& it : sayfa.items)
                if (!it.text.trimmed().isEmpty())
                    basilan.insert(it.element);
        int degerliAlan = 0;
        for (auto it = yerlesen.cbegin(); it != yerlesen.cend(); ++it) {
            const QString alan = it.value().first + S(" . ") + it.value().second;
            if (!degerli.value(alan))
                continue;
            ++degerliAlan;
            if (!basilan.contains(it.key()))
                bos << name + S(": ") + alan;
        }
        if (degerliAlan > 0)
            dolular << name;
        // The vehicle holders offer each of their data, and the sample has a row in each.
        if (name == S("ARCSIP") || name == S("FAT")) {
            QStringList hatlar;
            for (const Pipeline& p : data.pipelines)
                hatlar << p.name;
            const QStringList beklenen = name == S("FAT")
                                             ? QStringList{S("Fatura"), S("Cari"), S("Satici"), S("Arac"), S("Model"), S("Aksesuar")}
                                             : QStringList{S("Siparis"), S("Personel"), S("Model"), S("Renk"), S("Cari")};
            EXPECT_EQ(hatlar, beklenen);
            for (const QString& hat : hatlar.mid(1)) {
                bool dolu = false;
                for (auto it = degerli.cbegin(); it != degerli.cend(); ++it)
                    dolu = dolu || (it.key().startsWith(hat + S(" . ")) && it.value());
                EXPECT_TRUE(dolu) << name.toStdString() << " / " << hat.toStdString() << " has no row for the sample";
            }
        }
    }
    bos.sort();
    EXPECT_TRUE(bos.isEmpty()) << bos.join(S("\n")).toStdString();
    EXPECT_TRUE(ornekYok.isEmpty()) << "no sample document: " << ornekYok.join(S(", ")).toStdString();
    for (const char* h : {"ARCSIP", "FAT", "TEKLIF", "CLAIM", "EKSPERTIZ", "IE Açılış Tasarım", "IE Kapanış Tasarım"})
        EXPECT_TRUE(dolular.contains(S(h))) << h << " has no sample to check; checked: " << dolular.join(S(", ")).toStdString();

    // The salesperson's name is no field of the invoice row: placed among the invoice's fields it is refused.
    const TemplateHolder* fat = FindTemplateHolder(S("FAT"));
    ASSERT_NE(fat, nullptr);
    Report yanlis = fat->builtIn();
    yanlis.detail.add(Named(Field(0, 12, 40, 5, S("ISCI_ADI")), S("Alan")));
    EXPECT_EQ(UnknownTemplateFields(yanlis, fat->data(db, {})), QStringList{S("Detay / Alan: ISCI_ADI")});
}
