// Translate and Back Trans. of one result column through the code list named
// after its heading, and the first-run default lists.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/programdir.h"
#include "codes/columntranslator.h"
#include "codes/maintranslators.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "station/stationdb.h"

using namespace ondalis;

using dbtest::TempDir;
namespace fs = std::filesystem;

namespace {

// A result grid whose column col holds the cells given, rows 1 and on.
void fillcolumn(GridModel &grid, int col, const std::vector<std::string> &cells) {
    setupResultGrid(grid);
    grid.setRowCount(static_cast<int>(cells.size()) + 1);
    for (std::size_t i = 0; i < cells.size(); ++i)
        grid.setCell(col, static_cast<int>(i) + 1, cells[i]);
}

std::vector<std::string> column(const GridModel &grid, int col) {
    std::vector<std::string> v;
    for (int r = 1; r < grid.rowCount(); ++r) v.emplace_back(grid.cell(col, r));
    return v;
}

using Cells = std::vector<std::string>;

class ColumnTranslate : public ::testing::Test {
  protected:
    void SetUp() override {
        // The heading is "Language", the file's name is all lower case.
        dbtest::writeFile(dir.file("language.lst"),
                          "E|English\r\nD|German\r\nEN|English\r\nX|\r\n");
    }
    TempDir dir;
    GridModel grid;
    ColumnTranslator ct;
};

}  // namespace

TEST_F(ColumnTranslate, TranslateTurnsCodesIntoTextsAndLeavesUnknownCodes) {
    fillcolumn(grid, rcLanguage, {"E   ", "d", "QQ", "X", ""});
    EXPECT_TRUE(ct.translateColumn(grid, rcLanguage, dir.path()));
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"English", "German", "QQ", "", ""}));
    EXPECT_EQ(grid.cell(rcLanguage, 0), "Language");

    // A second run finds texts, not codes, and leaves them.
    EXPECT_TRUE(ct.translateColumn(grid, rcLanguage, dir.path()));
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"English", "German", "QQ", "", ""}));
}

TEST_F(ColumnTranslate, TranslateWithoutAListChangesNothing) {
    fillcolumn(grid, rcTarget, {"Eu", "NAm"});
    EXPECT_FALSE(ct.translateColumn(grid, rcTarget, dir.path()));
    EXPECT_EQ(column(grid, rcTarget), (Cells{"Eu", "NAm"}));
    EXPECT_EQ(ct.translator().keyCount(), 0u);
}

TEST_F(ColumnTranslate, BackAfterTranslateGivesTheFirstCodeOfEachText) {
    fillcolumn(grid, rcLanguage, {"E", "D", "EN", "QQ"});
    ASSERT_TRUE(ct.translateColumn(grid, rcLanguage, dir.path()));
    ct.backTranslateColumn(grid, rcLanguage, dir.path());
    // English is held by E and EN: the first in file order wins. passThrough
    // stays on after Translate, so QQ stays as it is.
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"E", "D", "E", "QQ"}));
}

TEST_F(ColumnTranslate, BackBeforeAnyTranslateEmptiesUnknownTexts) {
    fillcolumn(grid, rcLanguage, {"german", "Klingon"});
    ct.backTranslateColumn(grid, rcLanguage, dir.path());
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"D", ""}));
}

TEST_F(ColumnTranslate, BackWithoutAListRaisesAndKeepsTheColumn) {
    fillcolumn(grid, rcTarget, {"Europe"});
    EXPECT_THROW(ct.backTranslateColumn(grid, rcTarget, dir.path()), IoError);
    EXPECT_EQ(column(grid, rcTarget), (Cells{"Europe"}));
    EXPECT_EQ(ct.translator().keyCount(), 0u);
}

TEST_F(ColumnTranslate, QueryDecodingKeepsLangCsv) {
    // The commands have a translator of their own: after Translate and Back
    // Trans. of any column the query still decodes languages through lang.csv.
    setProgramDir(dir.path());
    dbtest::writeFile(dir.file("lang.csv"), "E|English (lang.csv)\r\n");
    dbtest::writeFile(dir.file("dbase.lst"), dbtest::joinCrLf({dbtest::Rec{}.line()}));
    DiagLog log;
    MainTranslators tr;
    loadMainTranslators(tr, dir.path(), log);
    SortDirections dirs = initialSortDirections();
    QuerySummary summary;
    setupResultGrid(grid);
    QueryContext ctx{grid, tr, log, dirs, summary, systemLocalMs, dir.file("dbase.lst")};
    QueryInputs in;
    in.decodeItu = false;
    in.decodeLang = false;

    runQuery(in, ctx);
    EXPECT_TRUE(ct.translateColumn(grid, rcLanguage, dir.path()));
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"English"}));  // language.lst
    ct.backTranslateColumn(grid, rcLanguage, dir.path());
    in.decodeLang = true;
    runQuery(in, ctx);
    EXPECT_EQ(column(grid, rcLanguage), (Cells{"English (lang.csv)"}));
}

TEST(EnsureListFile, DefaultIsRenamedIntoPlaceOnlyWhenTheListIsMissing) {
    TempDir dir;
    dbtest::writeFile(dir.file("itu.1st"), "GRC|Greece\r\n");
    ensureListFile(dir.path(), "ITU.lst");  // the heading's case
    EXPECT_TRUE(fs::exists(dir.file("itu.lst")));
    EXPECT_FALSE(fs::exists(dir.file("itu.1st")));

    // With the list there, a default stays where it is.
    dbtest::writeFile(dir.file("itu.1st"), "D|Germany\r\n");
    ensureListFile(dir.path(), "ITU.lst");
    EXPECT_EQ(dbtest::readFile(dir.file("itu.lst")), "GRC|Greece\r\n");
    EXPECT_TRUE(fs::exists(dir.file("itu.1st")));

    // No default: nothing happens, no error.
    EXPECT_NO_THROW(ensureListFile(dir.path(), "Target.lst"));
    EXPECT_FALSE(fs::exists(dir.file("Target.lst")));

    // The stem is the name less its first ".lst" as written.
    dbtest::writeFile(dir.file("Mod..1st"), "AM|Amplitude\r\n");
    ensureListFile(dir.path(), "Mod..lst");
    EXPECT_TRUE(fs::exists(dir.file("Mod..lst")));
}

TEST(EnsureListFile, TranslateUsesTheRenamedDefault) {
    TempDir dir;
    dbtest::writeFile(dir.file("target.1st"), "Eu|Europe\r\n");
    GridModel grid;
    fillcolumn(grid, rcTarget, {"Eu "});
    ColumnTranslator ct;
    EXPECT_TRUE(ct.translateColumn(grid, rcTarget, dir.path()));
    EXPECT_EQ(column(grid, rcTarget), (Cells{"Europe"}));
    EXPECT_TRUE(fs::exists(dir.file("target.lst")));
}

TEST(FindFileAnyCase, ExactSpellingWinsAndPathsAreRefused) {
    TempDir dir;
    dbtest::writeFile(dir.file("ITU.lst"), "a");
    EXPECT_EQ(findFileAnyCase(dir.path(), "itu.LST"), dir.file("ITU.lst"));
    dbtest::writeFile(dir.file("itu.lst"), "b");
    EXPECT_EQ(findFileAnyCase(dir.path(), "itu.lst"), dir.file("itu.lst"));
    EXPECT_EQ(findFileAnyCase(dir.path(), "ITU.lst"), dir.file("ITU.lst"));
    EXPECT_FALSE(findFileAnyCase(dir.path(), "none.lst"));
    EXPECT_FALSE(findFileAnyCase(dir.path(), "../x.lst"));
    EXPECT_FALSE(findFileAnyCase(dir.path(), ""));
}
