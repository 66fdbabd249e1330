// The layout rows the designers save and the exchange files that carry them.
#include "invoicing/InvoicingSchema.h"
#include "report/LayoutDesign.h"
#include "testsupport/Mutants.h"
#include "testsupport/TestSupport.h"
#include "util/Utf8.h"

using namespace tornaly;
using namespace tornaly::report;
using text::S;

namespace {

class LayoutDesignDb : public test::DbTest {
protected:
    void registerSchema() override { invoicing::RegisterSchema(); }

    int design(const QString& name, int krS)
    {
        db.exec(S("INSERT INTO KOORFAT (FATFORM_ADI, KR_S) VALUES (:A, :K)"), {{S("A"), name}, {S("K"), krS}});
        Query q(db, S("SELECT MAX(ID) AS ID FROM KOORFAT"));
        q.exec();
        q.next();
        return int(q.integer(S("ID")));
    }
};

} // namespace

TEST(LayoutFile, RoundTripKeepsTurkishLettersAndNulls)
{
    const LayoutTable& t = InvoiceLayoutTable();
    LayoutRow row;
    row.found = true;
    row.set(S("KR_S"), 12);
    row.set(S("KR_U"), -4);
    row.set(S("SABIT1"), S("Şişli Ğüzel İğdır ıöç"));
    row.set(S("ID"), 9);
    const QByteArray bytes = LayoutFileText(t, row);
    EXPECT_EQ(bytes.count("\r\n"), 121);
    EXPECT_TRUE(bytes.startsWith("VADETRH_S=\r\nVADETRH_U=\r\n")); // NULL as an empty value, in the file's order
    EXPECT_TRUE(bytes.contains("KR_U=-4\r\n"));
    EXPECT_FALSE(bytes.contains("ID=")); // the key never travels
    EXPECT_TRUE(bytes.contains("SABIT1=\xDE" "i\xFE" "li \xD0\xFC" "zel \xDD\xF0" "d\xFD" "r \xFD\xF6\xE7\r\n"));

    LayoutRow other;
    other.set(S("KR_S"), 1);
    other.set(S("TRH_S"), 55);
    const LayoutRow back = ApplyLayoutFile(t, other, bytes, S("faturatasarim.txt"));
    EXPECT_EQ(back.mm(S("KR_S")), 12);
    EXPECT_EQ(back.mm(S("KR_U")), -4);
    EXPECT_EQ(back.text(S("SABIT1")), S("Şişli Ğüzel İğdır ıöç"));
    EXPECT_EQ(back.mm(S("TRH_S")), 55); // an empty value leaves the column as it was
}

TEST(LayoutFile, LinesThatAreSkippedOrApplied)
{
    struct Case {
        const char* line;
        const char* column;
        int expected;
    };
    const Case cases[]{
        {"ID=7", "ID", 3},            // the key is never set from a file
        {"KR_S=", "KR_S", 5},         // empty value: unchanged
        {"NOPE_S=4", "NOPE_S", 0},    // not a column of the design
        {"kr_s=12", "KR_S", 12},      // names match without regard to case
        {"KR_U= 8 ", "KR_U", 8},      // blanks around a number
        {"SAYFA_S=-50", "SAYFA_S", -50},
        {"no equals sign", "KR_S", 5},
        {"FATFORM_ADI=X", "FATFORM_ADI", 0}, // the name is not in the file
    };
    for (const Case& c : cases) {
        LayoutRow row;
        row.set(S("ID"), 3);
        row.set(S("KR_S"), 5);
        // The line after a file that names every column with no value.
        const QByteArray dosya = LayoutFileText(InvoiceLayoutTable(), {}) + c.line + "\r\n";
        const LayoutRow out = ApplyLayoutFile(InvoiceLayoutTable(), row, dosya, S("faturatasarim.txt"));
        EXPECT_EQ(out.mm(S(c.column)), c.expected) << c.line;
    }
}

TEST(LayoutFile, BadFilesChangeNothing)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        QString message;
    };
    LayoutRow dolu; // a design with every column given
    for (const QString& c : InvoiceLayoutTable().fileColumns)
        dolu.set(c, InvoiceLayoutTable().isText(c) ? QVariant(S("Yazı")) : QVariant(17));
    const QByteArray tam = LayoutFileText(InvoiceLayoutTable(), dolu);
    const qsizetype kr = tam.indexOf("KR_U=");
    const QString ad = S("faturatasarim.txt");
    const QList<Case> cases{
        {"letters in a number", "KR_S=12\r\nKR_U=1a\r\n", ad + S(" dosyası, 2. satır: KR_U için \"1a\" bir tam sayı değil.")},
        {"beyond smallint", "KR_S=40000\r\n", ad + S(" dosyası, 1. satır: KR_S için \"40000\" bir tam sayı değil.")},
        {"decimal", "KR_S=1.5\r\n", ad + S(" dosyası, 1. satır: KR_S için \"1.5\" bir tam sayı değil.")},
        {"unassigned byte", "SABIT1=a\x81\r\nKR_S=1\r\n",
         ad + S(" dosyası Türkçe Windows kod sayfasında (1254) okunamadı.")},
        {"empty", {}, ad + S(" dosyası boş.")},
        {"blanks only", "\r\n \r\n", ad + S(" dosyası boş.")},
        {"cut inside a value", tam.left(kr + 6), ad + S(" dosyası eksik: son satırı (6. satır) yarım kalmış.")},
        {"cut between CR and LF", tam.left(kr + 8), ad + S(" dosyası eksik: son satırı (6. satır) yarım kalmış.")},
        {"cut at a line end", tam.left(kr + 9), ad + S(" dosyası eksik: ADR1_S satırı yok.")},
        {"one line left out", tam.left(kr) + tam.mid(kr + 9), ad + S(" dosyası eksik: KR_U satırı yok.")},
        {"the work-order designer's file",
         LayoutFileText(WorkOrderLayoutTable(), {}), ad + S(" dosyası eksik: VADETRH_S satırı yok.")},
    };
    for (const Case& c : cases) {
        LayoutRow row;
        row.set(S("KR_S"), 5);
        try {
            ApplyLayoutFile(InvoiceLayoutTable(), row, c.bytes, ad);
            ADD_FAILURE() << c.name;
        } catch (const IslemReddi& e) {
            EXPECT_EQ(e.text(), c.message) << c.name;
        }
        EXPECT_EQ(row.mm(S("KR_S")), 5) << c.name;
    }
    EXPECT_THROW(ReadLayoutFile(S("/nonexistent/faturatasarim.txt")), IslemReddi);
}

// Beside the cases above, a seeded loop of damaged copies of a full invoice
// layout file: each is refused with the file named, or sets every column of
// the design; none is applied in part.
TEST(LayoutFile, RandomlyDamagedFilesAreRefusedOrSetEveryColumn)
{
    const LayoutTable& t = InvoiceLayoutTable();
    LayoutRow dolu, eski;
    for (const QString& c : t.fileColumns) {
        dolu.set(c, t.isText(c) ? QVariant(S("Yazı")) : QVariant(17));
        eski.set(c, t.isText(c) ? QVariant(S("ESKİ")) : QVariant(-999));
    }
    const QString ad = S("faturatasarim.txt");
    for (const test::Mutant& m : test::Mutants(LayoutFileText(t, dolu), 5151)) {
        SCOPED_TRACE(m.name.toStdString());
        try {
            const LayoutRow r = ApplyLayoutFile(t, eski, m.bytes, ad);
            for (const QString& c : t.fileColumns)
                EXPECT_TRUE(t.isText(c) ? r.text(c) != S("ESKİ") : r.mm(c) != -999) << c.toStdString();
        } catch (const IslemReddi& e) {
            EXPECT_TRUE(e.text().startsWith(ad)) << e.text().toStdString();
        }
    }
}

TEST(LayoutFile, WorkOrderFileCarriesItsHundredNames)
{
    const LayoutTable& t = WorkOrderLayoutTable();
    EXPECT_EQ(t.fileColumns.size(), 100);
    EXPECT_EQ(t.fileColumns.first(), S("FONTADI"));
    EXPECT_EQ(t.fileColumns.last(), S("IEBARKOD_U"));
    LayoutRow row;
    row.set(S("SAYFAISIM"), S("Kullanıcı Tanımlasın"));
    row.set(S("IEBARKOD_S"), 140);
    const LayoutRow back = ApplyLayoutFile(t, {}, LayoutFileText(t, row), S("IEFormTasarim.txt"));
    EXPECT_EQ(back.text(S("SAYFAISIM")), S("Kullanıcı Tanımlasın"));
    EXPECT_EQ(back.mm(S("IEBARKOD_S")), 140);
}

TEST(LayoutPreview, TwoScales)
{
    // 5040 is 70 x 72: at 72 pixels per inch the two axes agree, elsewhere they differ.
    const PreviewScale at96{96};
    EXPECT_EQ(at96.x(70), 96);
    EXPECT_EQ(at96.y(70), 128);
    EXPECT_EQ(at96.x(-10), -13);
    const PreviewScale at72{72};
    EXPECT_EQ(at72.x(35), at72.y(35));
}

TEST_F(LayoutDesignDb, SaveOnAnEmptyTableInsertsTheFirstRow)
{
    for (const LayoutTable* t : {&InvoiceLayoutTable(), &ClosingLayoutTable(), &DeclarationLayoutTable()}) {
        OpenLayout open = OpenLayoutRow(db, *t);
        EXPECT_FALSE(open.row.found) << t->table.toStdString();
        LayoutRow values;
        values.set(t->columns.at(3), 17);
        SaveLayoutRow(db, *t, open, values);
        const LayoutRow stored = ReadLayout(db, t->table);
        EXPECT_TRUE(stored.found);
        EXPECT_EQ(stored.mm(t->columns.at(3)), 17) << t->table.toStdString();
        EXPECT_EQ(open.version, 1);
        if (t->rowRoles()) {
            EXPECT_EQ(stored.mm(S("SATIR")), 1);
        }
    }
}

TEST_F(LayoutDesignDb, RowRolesOfTheInitialValues)
{
    // Named designs: "first" and "second" are the lowest IDs; a chosen design reloads itself.
    const int a = design(S("A"), 10);
    const int b = design(S("B"), 20);
    design(S("C"), 30);
    OpenLayout first = OpenLayoutRow(db, InvoiceLayoutTable());
    EXPECT_EQ(first.id, a);
    EXPECT_FALSE(first.chosen);
    EXPECT_EQ(InitialLayoutValues(db, InvoiceLayoutTable(), first).mm(S("KR_S")), 20);
    OpenLayout chosen = OpenLayoutRow(db, InvoiceLayoutTable(), b);
    EXPECT_TRUE(chosen.chosen);
    EXPECT_EQ(InitialLayoutValues(db, InvoiceLayoutTable(), chosen).mm(S("KR_S")), 20);
    // A deleted design is not chosen: the first row opens.
    EXPECT_EQ(OpenLayoutRow(db, InvoiceLayoutTable(), 999).id, a);

    // Tables by role: SATIR 2 holds the initial values, whatever order the rows were written in.
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S) VALUES (2, 44)"));
    db.exec(S("INSERT INTO KOORIEKAPA (SATIR, KR_S) VALUES (1, 11)"));
    const OpenLayout kapa = OpenLayoutRow(db, ClosingLayoutTable());
    EXPECT_EQ(kapa.row.mm(S("KR_S")), 11);
    EXPECT_EQ(InitialLayoutValues(db, ClosingLayoutTable(), kapa).mm(S("KR_S")), 44);
}

TEST_F(LayoutDesignDb, AStaleCopyIsRefusedAndTheRowStaysOneWholeSave)
{
    const int id = design(S("Matbu"), 10);
    const Db other = database->open(S("designer-other"));
    OpenLayout mine = OpenLayoutRow(db, InvoiceLayoutTable(), id);
    OpenLayout theirs = OpenLayoutRow(other, InvoiceLayoutTable(), id);

    LayoutRow theirValues = theirs.row;
    theirValues.set(S("KR_S"), 70);
    theirValues.set(S("KR_U"), 71);
    SaveLayoutRow(other, InvoiceLayoutTable(), theirs, theirValues);

    LayoutRow myValues = mine.row;
    myValues.set(S("KR_S"), 30);
    myValues.set(S("TRH_S"), 31);
    EXPECT_THROW(SaveLayoutRow(db, InvoiceLayoutTable(), mine, myValues), LayoutChanged);
    LayoutRow stored = ReadLayout(db, LayoutInvoice, id);
    EXPECT_EQ(stored.mm(S("KR_S")), 70);
    EXPECT_EQ(stored.mm(S("KR_U")), 71);
    EXPECT_EQ(stored.mm(S("TRH_S")), 0); // nothing of the refused save
    EXPECT_EQ(mine.version, 0);

    // The user keeps their values: the whole of their save, none of the other.
    SaveLayoutRow(db, InvoiceLayoutTable(), mine, myValues, true);
    stored = ReadLayout(db, LayoutInvoice, id);
    EXPECT_EQ(stored.mm(S("KR_S")), 30);
    EXPECT_EQ(stored.mm(S("TRH_S")), 31);
    EXPECT_EQ(stored.mm(S("KR_U")), 0);
    EXPECT_EQ(stored.mm(S("SURUM")), 2);
    EXPECT_EQ(stored.text(S("FATFORM_ADI")), S("Matbu")); // the name is not the designer's column

    // A design deleted meanwhile is not brought back by a save.
    db.exec(S("DELETE FROM KOORFAT WHERE ID=:I"), {{S("I"), id}});
    try {
        SaveLayoutRow(other, InvoiceLayoutTable(), theirs, theirValues, true);
        ADD_FAILURE();
    } catch (const IslemReddi& e) {
        EXPECT_EQ(e.text(), S("Tasarım başka bir iş istasyonunda silinmiş; saklanamadı."));
    }
    EXPECT_FALSE(ReadLayout(db, LayoutInvoice).found);
}

TEST_F(LayoutDesignDb, SavesFromManyWorkstationsLeaveOneWholeSave)
{
    const int id = design(S("Matbu"), 0);
    const QStringList failed = test::OnWorkstations(database->profile(), 4, [&](const Db& own, int i) {
        OpenLayout open = OpenLayoutRow(own, InvoiceLayoutTable(), id);
        LayoutRow v = open.row;
        for (const QString& c : {S("KR_S"), S("KR_U"), S("TRH_S"), S("SNETTUT_U")})
            v.set(c, 100 + i);
        try {
            SaveLayoutRow(own, InvoiceLayoutTable(), open, v);
        } catch (const LayoutChanged&) {
        }
        // A print meanwhile reads one save's values throughout.
        const LayoutRow seen = ReadLayout(own, LayoutInvoice, id);
        if (seen.mm(S("KR_S")) != seen.mm(S("SNETTUT_U")) || seen.mm(S("KR_U")) != seen.mm(S("TRH_S")))
            throw std::runtime_error("mixed row");
    });
    EXPECT_TRUE(failed.isEmpty()) << failed.join(S("; ")).toStdString();
    const LayoutRow stored = ReadLayout(db, LayoutInvoice, id);
    const int v = stored.mm(S("KR_S"));
    EXPECT_GE(v, 100);
    for (const QString& c : {S("KR_U"), S("TRH_S"), S("SNETTUT_U")})
        EXPECT_EQ(stored.mm(c), v) << c.toStdString();
}
