/*
 * Tests the settings store and the grid layout helpers. Each fixture test sets TORNALY_CONFIG_DIR
 * to a fresh temporary directory, so any INI files written land there and can be counted.
 * Registry-style, file and legacy stores are written and read back. A grid layout travels as text,
 * through GridLayoutToText and GridLayoutFromText, or as a saved entry through SaveGridLayout and
 * RestoreGridLayout. ApplyGridLayout puts a parsed layout onto a QTableView's header.
 */
#include "settings/GridLayout.h"
#include "settings/Settings.h"
#include "testsupport/QtPrinters.h"
#include "testsupport/ScopedEnv.h"

#include <QDir>
#include <QFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QHeaderView>
#include <QTableView>
#include <QTemporaryDir>
#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

using namespace tornaly;

// configDir is built from dir.path() and depends on dir being declared first, because members are
// initialised in declaration order.
class SettingsTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::ScopedEnv configDir{"TORNALY_CONFIG_DIR", dir.path()};
};

// An empty file name with StoreRegistry stores by section and key alone. A key never written reads
// as an empty QString rather than failing.
TEST_F(SettingsTest, StoresReadBackAndMissingReadsEmpty)
{
    EXPECT_EQ(ReadSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), StoreRegistry), QString());
    WriteSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), QStringLiteral("Örnek Otomotiv"),
                 StoreRegistry);
    EXPECT_EQ(ReadSetting({}, QStringLiteral("Login"), QStringLiteral("Company Name"), StoreRegistry),
              QStringLiteral("Örnek Otomotiv"));
    // Registry names ignore case.
    EXPECT_EQ(ReadSetting({}, QStringLiteral("LOGIN"), QStringLiteral("company name"), StoreRegistry),
              QStringLiteral("Örnek Otomotiv"));

    // Without a store argument the value goes to a file named after the first argument plus ".INI"
    // in the configured directory. Reading a file that was never written gives an empty string.
    WriteSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), QStringLiteral("x.y"), QStringLiteral("v"));
    EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath(QStringLiteral("AYARLAR.INI"))));
    EXPECT_EQ(ReadSetting(QStringLiteral("AYARLAR"), QStringLiteral("GRIDS"), QStringLiteral("x.y"), StoreFile),
              QStringLiteral("v"));
    EXPECT_EQ(ReadSetting(QStringLiteral("YOK"), QStringLiteral("GRIDS"), QStringLiteral("x.y"), StoreFile), QString());
}

// The connection settings, the program switches and the report menu's value
// are one settings file, whatever case each part of the program names it in.
TEST_F(SettingsTest, KalvesaIsOneFileWhateverTheCaseOfItsName)
{
    WriteSetting(QStringLiteral("KALVESA"), QStringLiteral("STARTUP"), QStringLiteral("MARKA"), QStringLiteral("R"));
    WriteSetting(QStringLiteral("Kalvesa"), QStringLiteral("PROGRAMLAR"), QStringLiteral("LISTE"), QStringLiteral("x"));
    WriteSetting(QStringLiteral("Kalvesa.ini"), QStringLiteral("SERVER"), QStringLiteral("ServerAdi"),
                 QStringLiteral("srv"));
    EXPECT_EQ(ReadSetting(QStringLiteral("kalvesa.INI"), QStringLiteral("STARTUP"), QStringLiteral("MARKA")),
              QStringLiteral("R"));
    // Counting both "*.ini" and "*.INI" catches a second file that differs only by case; all three
    // spellings must have gone to the same single file.
    EXPECT_EQ(QDir(dir.path()).entryList({QStringLiteral("*.ini"), QStringLiteral("*.INI")}, QDir::Files).size(), 1);
    // Reads the file with plain QSettings to show the sections written under other spellings
    // really sit in that one file.
    QSettings ini(SettingsFilePath(QStringLiteral("KALVESA.INI")), QSettings::IniFormat);
    EXPECT_EQ(ini.value(QStringLiteral("PROGRAMLAR/LISTE")).toString(), QStringLiteral("x"));
    EXPECT_EQ(ini.value(QStringLiteral("SERVER/ServerAdi")).toString(), QStringLiteral("srv"));
}

TEST_F(SettingsTest, LegacyStoreIsReadOnly)
{
    // With no file name the legacy store drops the write, and the read below comes back empty.
    WriteSetting({}, QStringLiteral("TFormFirmaSec"), QStringLiteral("Label3_Caption"), QStringLiteral("X"),
                 StoreLegacy);
    EXPECT_EQ(ReadSetting({}, QStringLiteral("TFormFirmaSec"), QStringLiteral("Label3_Caption"), StoreLegacy),
              QString());
    // With a file name, store 3 reads like store 2.
    WriteSetting(QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("K"), QStringLiteral("2"), StoreRegistry);
    EXPECT_EQ(ReadSetting(QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("K"), StoreLegacy),
              QStringLiteral("2"));
}

// A layout line holds seven ";"-separated fields, field name first, visible as 1/0, width last;
// columns are separated by commas. A name with a space gets the whole column quoted.
TEST(GridLayoutText, RoundTripWithQuotingAndLimits)
{
    QList<GridColumnLayout> cols;
    cols << GridColumnLayout{QStringLiteral("CARI_KOD"), true, 0, -1, 0, 1, 120}
         << GridColumnLayout{QStringLiteral("AD SOYAD"), false, 1, -1, -1, 0, 80};
    const QString text = GridLayoutToText(cols);
    EXPECT_EQ(text, QStringLiteral("CARI_KOD;1;0;-1;0;1;120,\"AD SOYAD;0;1;-1;-1;0;80\""));
    const auto back = GridLayoutFromText(text);
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back[1].field, QStringLiteral("AD SOYAD"));
    EXPECT_FALSE(back[1].visible);
    EXPECT_EQ(back[0].width, 120);
    // Width is read up to five characters.
    EXPECT_EQ(GridLayoutFromText(QStringLiteral("A;1;0;-1;-1;0;1234567")).first().width, 12345);
    // A line with fewer than seven fields yields no column at all rather than a partial one.
    EXPECT_TRUE(GridLayoutFromText(QStringLiteral("A;1;0")).isEmpty());
    // Inside quotes a doubled quote stands for one quote character, and the comma after the
    // closing quote splits items.
    EXPECT_EQ(FromCommaText(QStringLiteral("\"a \"\"b\"\"\",c")), (QStringList{QStringLiteral("a \"b\""), QStringLiteral("c")}));
}

// With the sorting flag, a stored sort index and order sort the grid (an
// order it does not know keeps the one it has), and a column stored as not
// sorted (index -1 or order 0) clears the sort the grid has on it.
TEST_F(SettingsTest, GridLayoutSortingAppliesIndexAndOrder)
{
    // In the stored line the fifth field is the sort index and the sixth the order: 1 ascending, 2
    // descending, any other non-zero value keeps the current order.
    const struct {
        const char* ad;
        const char* saklanan; // the layout of column ADI
        int bolum;            // the sort indicator afterwards
        Qt::SortOrder sira;
        const char* ilk;      // the first row's name afterwards
    } durumlar[] = {
        {"ascending", "ADI;1;1;-1;0;1;50", 1, Qt::AscendingOrder, "a"},
        {"descending", "ADI;1;1;-1;0;2;50", 1, Qt::DescendingOrder, "c"},
        {"unknown order keeps the one it has", "ADI;1;1;-1;0;3;50", 1, Qt::DescendingOrder, "c"},
        {"index -1 clears the sort", "ADI;1;1;-1;-1;1;50", -1, Qt::AscendingOrder, "b"},
        {"order 0 clears the sort", "ADI;1;1;-1;0;0;50", -1, Qt::AscendingOrder, "b"},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QStandardItemModel model;
        model.setHorizontalHeaderLabels({QStringLiteral("KOD"), QStringLiteral("ADI")});
        for (const char* ad : {"b", "a", "c"})
            model.appendRow({new QStandardItem(QStringLiteral("k")), new QStandardItem(QLatin1String(ad))});
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        QTableView view;
        view.setModel(&proxy);
        view.setSortingEnabled(true);
        // The grid starts sorted descending on ADI, so a layout that keeps the order shows "c"
        // first, and one that clears the sort shows the source order, starting with "b".
        view.sortByColumn(1, Qt::DescendingOrder);
        ApplyGridLayout(&view, GridLayoutFromText(QLatin1String(d.saklanan)), RestoreFlags{});
        EXPECT_EQ(view.horizontalHeader()->sortIndicatorSection(), d.bolum);
        if (d.bolum >= 0) {
            EXPECT_EQ(view.horizontalHeader()->sortIndicatorOrder(), d.sira);
        }
        // Reads through the proxy, so the first row reflects the sort that is actually applied,
        // not only the header indicator.
        EXPECT_EQ(proxy.index(0, 1).data().toString(), QLatin1String(d.ilk));
    }
}

TEST_F(SettingsTest, GridLayoutSavedAndRestoredSkippingUnknownFields)
{
    QStandardItemModel model(3, 3);
    model.setHorizontalHeaderLabels({QStringLiteral("KOD"), QStringLiteral("ADI"), QStringLiteral("BAKIYE")});
    QTableView view;
    view.setObjectName(QStringLiteral("GridCari"));
    view.setModel(&model);
    // Gives the saved layout a width, a moved column and a hidden column, so each of the three can
    // be checked on restore.
    view.horizontalHeader()->resizeSection(1, 222);
    view.horizontalHeader()->moveSection(2, 0);
    view.horizontalHeader()->setSectionHidden(0, true);
    SaveGridLayout(QStringLiteral("CariHareketGiris"), &view);

    QTableView fresh;
    fresh.setObjectName(QStringLiteral("GridCari"));
    fresh.setModel(&model);
    // Only width and position are expected back from these flags; the hidden state saved for
    // column 0 must not be applied.
    RestoreFlags onlyPositionAndWidth{false, true, false, false, true};
    RestoreGridLayout(QStringLiteral("CariHareketGiris"), &fresh, onlyPositionAndWidth);
    EXPECT_EQ(fresh.horizontalHeader()->sectionSize(1), 222);
    EXPECT_EQ(fresh.horizontalHeader()->logicalIndex(0), 2);
    EXPECT_FALSE(fresh.horizontalHeader()->isSectionHidden(0)) << "visibility was not asked for";

    // A stored field the grid no longer has is skipped; the others apply.
    ApplyGridLayout(&fresh,
                    GridLayoutFromText(QStringLiteral("GONE;0;0;-1;-1;0;10,ADI;1;1;-1;-1;0;99")),
                    RestoreFlags{});
    EXPECT_EQ(fresh.horizontalHeader()->sectionSize(1), 99);
}
