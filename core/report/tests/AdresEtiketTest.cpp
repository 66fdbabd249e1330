// Address labels: where each record lands on the sheet, what a label says,
// which paper the printer is handed, and the label window's refusals.
#include "guard/IslemReddi.h"
#include "report/AdresEtiket.h"
#include "report/RaporCikti.h"
#include "report/ReportPaint.h"
#include "report/horLabelsr1.h"
#include "testsupport/TestSupport.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>

#include <QDir>

#include <cmath>

using namespace tornaly;
using namespace tornaly::report;

namespace {

// Field order here is the value order in every record that kisiler and kayit build.
const QStringList kEtiketAlanlari{QStringLiteral("FIRMA_ADI"), QStringLiteral("ADRES_1"), QStringLiteral("ADRES_2"),
                           QStringLiteral("PK"), QStringLiteral("SEMT"), QStringLiteral("ILI")};

// Builds n records numbered from 1. ADRES_2 is always empty, so each label has a name line, a
// street line and a postcode line.
SourcePtr kisiler(int n)
{
    QVector<QVector<QVariant>> rows;
    for (int i = 1; i <= n; ++i)
        rows.append({QStringLiteral("KİŞİ %1").arg(i), QStringLiteral("Sokak %1").arg(i), QString(),
                     QStringLiteral("34000"), QStringLiteral("Semt"), QStringLiteral("ANKARA")});
    return RecordsSource(kEtiketAlanlari, rows);
}

// A record over the label fields holding exactly the given values.
Record kayit(const QVector<QVariant>& v)
{
    Record r;
    r.fields = std::make_shared<FieldSet>(kEtiketAlanlari);
    r.values = v;
    return r;
}

// The label texts of a report's rows, row by row ("" for an empty slot).
QList<QStringList> slotlar(const Report& rep)
{
    QList<QStringList> out;
    rep.source->open();
    Record r;
    while (rep.source->next(r)) {
        QStringList satir;
        // Only the first line of each slot is kept, so a filled slot compares as its "Sn. ..."
        // name line and an empty slot as "".
        for (const QVariant& v : r.values)
            satir << v.toString().section(QLatin1Char('\n'), 0, 0);
        out << satir;
    }
    return out;
}

} // namespace

// Each case fixes a preset, a column text, a skip count and a record count, and expects every
// printed row of slots. Example: with preset 0 and skip 2, four records give two empty rows of
// three, then KİŞİ 1 to 3, then KİŞİ 4 and two blanks.
TEST(AdresEtiket, SlotsAreLaidOutByIndex)
{
    struct Case {
        const char* ad;
        int boyut;       // entry of "Etiket Boyutu"
        QString sutun;   // "Sütun Sayısı" for the user-defined preset
        QString atla;
        int kayit;
        QList<QStringList> beklenen;
    };
    const QString e;
    // The first line the report gives record i.
    const auto k = [](int i) { return QStringLiteral("Sn. KİŞİ %1").arg(i); };
    const QList<Case> cases{
        {"seven on three across", 0, {}, QStringLiteral("0"), 7,
         {{k(1), k(2), k(3)}, {k(4), k(5), k(6)}, {k(7), e, e}}},
        {"two rows skipped, three across", 0, {}, QStringLiteral("2"), 4,
         {{e, e, e}, {e, e, e}, {k(1), k(2), k(3)}, {k(4), e, e}}},
        {"one row skipped, two across", 3, {}, QStringLiteral(" 1 "), 3, {{e, e}, {k(1), k(2)}, {k(3), e}}},
        {"the first record is not lost after a skip", 6, {}, QStringLiteral("1"), 1, {{e, e}, {k(1), e}}},
        {"user-defined, two across", 7, QStringLiteral("2"), QStringLiteral("0"), 3, {{k(1), k(2)}, {k(3), e}}},
        {"user-defined, three across", 7, QStringLiteral("3"), QStringLiteral("0"), 4,
         {{k(1), k(2), k(3)}, {k(4), e, e}}},
        {"user-defined, any other text is three", 7, QStringLiteral("x"), QStringLiteral("0"), 3,
         {{k(1), k(2), k(3)}}},
        {"a negative skip skips nothing", 0, {}, QStringLiteral("-2"), 1, {{k(1), e, e}}},
        {"an empty list prints nothing", 0, {}, QStringLiteral("3"), 0, {}},
    };
    // Only the preset, column text and skip are set; every other option keeps its EtiketAyar
    // default.
    for (const Case& c : cases) {
        EtiketAyar a;
        a.boyut = c.boyut;
        a.sutun = c.sutun;
        a.atla = c.atla;
        EXPECT_EQ(slotlar(AdresEtiketRaporu(kisiler(c.kayit), a)), c.beklenen) << c.ad;
    }
}

// Every case fits row = skip (a negative skip counted as 0) plus k divided by across, rounded
// down, and column = k modulo across. Example: skip 2, three across, record 5 gives row 2 + 1 = 3,
// column 2.
TEST(AdresEtiket, SlotFormula)
{
    struct Case {
        int atla, across, k, satir, sutun;
    } cases[] = {{0, 3, 0, 0, 0}, {0, 3, 2, 0, 2}, {0, 3, 3, 1, 0}, {2, 3, 0, 2, 0},
                 {2, 3, 5, 3, 2}, {1, 2, 1, 1, 1}, {1, 2, 2, 2, 0}, {-1, 2, 0, 0, 0}};
    for (const Case& c : cases) {
        const EtiketYeri y = EtiketYerleri(c.atla, c.across, c.k);
        EXPECT_EQ(y.satir, c.satir) << c.atla << " " << c.across << " " << c.k;
        EXPECT_EQ(y.sutun, c.sutun) << c.atla << " " << c.across << " " << c.k;
    }
}

// Blank-only address lines are dropped and leading spaces in a kept line survive. Both ISTANBUL
// and ISTANBUL ANADOLU print as İSTANBUL, and an all-empty record still gets the line "   / ".
TEST(AdresEtiket, LinesOfOneLabel)
{
    struct Case {
        QVector<QVariant> v;
        QString metin;
    };
    const QList<Case> cases{
        {{"ACAR OTO", "Cad. 1", "Kat 2", "06100", "Çankaya", "ANKARA"},
         "Sn. ACAR OTO\nCad. 1\nKat 2\n06100  Çankaya / ANKARA"},
        {{"ACAR OTO", "Cad. 1", "   ", "06100", "Çankaya", "ANKARA"}, "Sn. ACAR OTO\nCad. 1\n06100  Çankaya / ANKARA"},
        {{"B", "", "", "", "", ""}, "Sn. B\n   / "},
        {{"C", "", "", "34000", "Kadıköy", "ISTANBUL"}, "Sn. C\n34000  Kadıköy / İSTANBUL"},
        {{"D", "", "", "34000", "Kartal", "ISTANBUL ANADOLU"}, "Sn. D\n34000  Kartal / İSTANBUL"},
        {{"E", "", "", "34000", "Şişli", "İSTANBUL"}, "Sn. E\n34000  Şişli / İSTANBUL"},
        {{"F", "  Cad. 2", "", "35000", "Bornova", "İZMİR"}, "Sn. F\n  Cad. 2\n35000  Bornova / İZMİR"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EtiketMetni(kayit(c.v)), c.metin) << c.metin.toStdString();
}

// Each page name must give the listed page id, size in millimetres and printer paper code. Named
// sizes such as 175X228 come from the name, while the user-defined entry and any typed text take
// en and boy.
TEST(AdresEtiket, PagesAndPaperCodes)
{
    struct Case {
        QString sayfa;
        QPageSize::PageSizeId id;
        QSizeF mm;
        int kod;
    };
    const QList<Case> cases{
        {QStringLiteral("A4"), QPageSize::A4, {210, 297}, 9},
        {QStringLiteral("Letter"), QPageSize::Letter, {215.9, 279.4}, 45},
        {QStringLiteral("175X228"), QPageSize::Custom, {175, 228}, 256},
        {QStringLiteral("250X228"), QPageSize::Custom, {250, 228}, 256},
        {QStringLiteral("Kullanıcı Tanımlı"), QPageSize::Custom, {180.5, 240.25}, 256},
        {QStringLiteral("typed by hand"), QPageSize::Custom, {180.5, 240.25}, 256},
    };
    // Preset 3 fixes the margins checked below, whatever the page.
    for (const Case& c : cases) {
        EtiketAyar a;
        a.boyut = 3;
        a.sayfa = c.sayfa;
        a.en = 180.5;
        a.boy = 240.25;
        const Report r = AdresEtiketRaporu(kisiler(1), a);
        EXPECT_EQ(r.page.paperId, c.id) << c.sayfa.toStdString();
        EXPECT_NEAR(r.page.sizeMm.width(), c.mm.width(), 0.1) << c.sayfa.toStdString();
        EXPECT_NEAR(r.page.sizeMm.height(), c.mm.height(), 0.1) << c.sayfa.toStdString();
        EXPECT_EQ(r.page.printerPaperCode, c.kod) << c.sayfa.toStdString();
        // The preset's margins; the right one stays at 1 mm.
        EXPECT_DOUBLE_EQ(r.page.marginsMm.left(), 4.7);
        EXPECT_DOUBLE_EQ(r.page.marginsMm.top(), 15.9);
        EXPECT_DOUBLE_EQ(r.page.marginsMm.right(), 1.0);
        // For these pages the printer height is the height rounded to 0.1 mm: 240.25 times 10 is
        // 2402.5, which rounds to 2403, giving 240.3.
        if (c.kod == 256) {
            EXPECT_NEAR(r.page.printerSizeMm.height(), std::round(c.mm.height() * 10) / 10, 1e-9);
        }
    }
}

TEST(AdresEtiket, TextBoxesAbutByLabelWidth)
{
    EtiketAyar a;
    a.boyut = 7; // user-defined
    a.sutun = QStringLiteral("3");
    a.genislik = 70;
    a.yukseklik = 30;
    a.sagMarjin = 8; // the page's left margin
    a.sagBos = 4.6;  // the indent's whole part places the boxes
    a.ustBos = 2.5;
    const Report r = AdresEtiketRaporu(kisiler(3), a);
    EXPECT_DOUBLE_EQ(r.detail.height, 30);
    EXPECT_DOUBLE_EQ(r.page.marginsMm.left(), 8);
    ASSERT_EQ(r.detail.elements.size(), 3);
    for (int i = 0; i < 3; ++i) {
        const QRectF box = r.detail.elements.at(i).rect;
        EXPECT_DOUBLE_EQ(box.left(), i * 70 + 4) << i;
        EXPECT_DOUBLE_EQ(box.width(), 70 - 4.6) << i;
        EXPECT_DOUBLE_EQ(box.top(), 2.5) << i;
        EXPECT_DOUBLE_EQ(box.height(), 30 - 2.5) << i;
    }
}

// Each refusal is thrown as IslemReddi with the exact message, and the test fails if a report
// comes back instead.
TEST(AdresEtiket, RefusalsLeaveNothingPrinted)
{
    struct Case {
        int boyut;
        QString atla;
        QString mesaj;
    };
    // An unselected preset (-1) is refused, and so is any skip text that is not a whole number,
    // including empty text and "1.5".
    const QList<Case> cases{
        {-1, QStringLiteral("0"), QStringLiteral("Lütfen Etiket Boyutunu Seçiniz.")},
        {0, QStringLiteral("abc"), QStringLiteral("'abc' geçerli bir tam sayı değildir.")},
        {0, QStringLiteral("1.5"), QStringLiteral("'1.5' geçerli bir tam sayı değildir.")},
        {0, QString(), QStringLiteral("'' geçerli bir tam sayı değildir.")},
    };
    for (const Case& c : cases) {
        EtiketAyar a;
        a.boyut = c.boyut;
        a.atla = c.atla;
        try {
            AdresEtiketRaporu(kisiler(2), a);
            ADD_FAILURE() << c.mesaj.toStdString();
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), c.mesaj);
        }
    }
}

// Drives the dialog as a user would: first a refused preview, then the enable rules of the
// geometry fields, then a preview that reaches the hook.
TEST(AdresEtiketForm, PreviewFromTheWindow)
{
    ScriptedMessages messages;
    SetMessageService(&messages);
    // Restores the default message service on every exit, including a failed ASSERT that returns
    // early.
    struct Geri {
        ~Geri() { SetMessageService(nullptr); }
    } geri;
    QList<Document> onizlenen;
    SetPreviewHook([&](const Document& d) { onizlenen << d; });
    // Five records, with the dialog at its starting state: no preset and skip "0".
    TfrmHorLabelsr1 f(Db(), kisiler(5));
    // No preset: the message, and nothing is shown.
    f.btnPreview->click();
    EXPECT_EQ(messages.texts().value(0), QStringLiteral("Lütfen Etiket Boyutunu Seçiniz."));
    EXPECT_TRUE(onizlenen.isEmpty());
    // The custom geometry opens only with the user-defined preset, the page
    // size only with the user-defined page.
    EXPECT_FALSE(f.rYuk->isEnabled());
    // Setting the index fires SizeCboChange through the connected signal, as a user's pick would.
    f.SizeCbo->setCurrentIndex(7);
    EXPECT_TRUE(f.rYuk->isEnabled() && f.rGen->isEnabled() && f.rSag->isEnabled() && f.rUst->isEnabled() &&
                f.rAlt->isEnabled());
    // "Sütun Sayısı" is picked from its list, not typed, with that preset.
    ASSERT_TRUE(f.cbColon->lineEdit());
    EXPECT_TRUE(f.cbColon->lineEdit()->isReadOnly());
    f.cbColon->setCurrentIndex(1);
    EXPECT_EQ(f.cbColon->currentText(), QStringLiteral("3"));
    // Leaving preset 7 makes the column text editable again and locks the custom geometry.
    f.SizeCbo->setCurrentIndex(1);
    EXPECT_FALSE(f.cbColon->lineEdit()->isReadOnly());
    EXPECT_FALSE(f.rAlt->isEnabled());
    EXPECT_FALSE(f.rSEn->isEnabled());
    // Page index 4 opens En and Boy; index 1 closes them again.
    f.cbSayfa->setCurrentIndex(4);
    EXPECT_TRUE(f.rSEn->isEnabled() && f.rSBoy->isEnabled());
    f.cbSayfa->setCurrentIndex(1);
    EXPECT_FALSE(f.rSBoy->isEnabled());

    // With a preset now chosen, the skip check is reached and refuses the non-integer with its own
    // message.
    f.SkipEdt->setText(QStringLiteral("iki"));
    f.btnPreview->click();
    EXPECT_EQ(messages.texts().last(), QStringLiteral("'iki' geçerli bir tam sayı değildir."));
    EXPECT_TRUE(onizlenen.isEmpty());

    // Preset 1, skip 1 and page index 1 give LabelSize L7160, SkipRow 1 and paper code 45 on the
    // previewed document.
    f.SkipEdt->setText(QStringLiteral("1"));
    f.btnPreview->click();
    SetPreviewHook({});
    ASSERT_EQ(onizlenen.size(), 1);
    EXPECT_EQ(f.LabelSize, THLabel::L7160);
    EXPECT_EQ(f.SkipRow, 1);
    EXPECT_EQ(onizlenen.first().page.printerPaperCode, 45);
    const QString sayfa = onizlenen.first().texts(1).join(QLatin1Char('|'));
    // Postcode, district and city join on the last line as "34000  Semt / ANKARA".
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Sn. KİŞİ 1\nSokak 1\n34000  Semt / ANKARA"))) << sayfa.toStdString();
    EXPECT_TRUE(sayfa.contains(QStringLiteral("Sn. KİŞİ 5"))) << sayfa.toStdString();
}

// With TORNALY_LOOK_DIR set, a sheet of labels on A4 and on Letter is kept
// there as a picture of the printed page.
TEST(AdresEtiket, LookOfASheet)
{
    // Pictures are written only when the variable is set; the page checks run either way.
    const QString dir = qEnvironmentVariable("TORNALY_LOOK_DIR");
    for (const QString& sayfa : {QStringLiteral("A4"), QStringLiteral("Letter")}) {
        EtiketAyar a;
        a.boyut = 0;
        a.atla = QStringLiteral("1");
        a.sayfa = sayfa;
        // Ten records after one skipped row still fit on a single page for both paper sizes.
        const Document d = Render(AdresEtiketRaporu(kisiler(10), a));
        ASSERT_EQ(d.pageCount(), 1);
        EXPECT_TRUE(d.texts(1).join(QLatin1Char('|')).contains(QStringLiteral("Sn. KİŞİ 10")));
        if (!dir.isEmpty()) {
            QDir().mkpath(dir);
            PageImage(d, 0, 90).save(QDir(dir).filePath(QStringLiteral("labels-%1.png").arg(sayfa)));
        }
    }
}
