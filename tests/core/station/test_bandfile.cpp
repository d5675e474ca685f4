// Band file reading and writing, and the band table's editing.
#include "station/bandfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "base/errors.h"

using namespace ondalis;

namespace fs = std::filesystem;

namespace {

class TempDir {
  public:
    TempDir() {
        char pattern[] = "/tmp/ondalis-bandfile-XXXXXX";
        path_ = mkdtemp(pattern);
        path_ += "/";
    }
    ~TempDir() { fs::remove_all(path_); }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};

std::string readall(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeAll(const std::string &path, const std::string &text) {
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace

TEST(BandLine, FieldsAreCutByTheSeparator) {
    struct Case {
        std::string line;
        Band band;
    } cases[] = {
        {"MW|531|1602", {"MW", "531", "1602"}},
        {"MW", {"MW", "", ""}},
        {"49 mb|5900", {"49 mb", "5900", ""}},
        {"a|1|2|extra", {"a", "1", "2"}},
        {"||", {"", "", ""}},
        {"|100|", {"", "100", ""}},
        {"", {"", "", ""}},
    };
    for (const Case &c : cases) EXPECT_EQ(parseBandLine(c.line), c.band) << c.line;
}

TEST(BandLine, OnlyTheFirst255CharactersAreRead) {
    const std::string name(250, 'n');
    const Band band = parseBandLine(name + "|12345|67890" + std::string(30, 'x'));
    EXPECT_EQ(band.name, name);
    EXPECT_EQ(band.lower, "1234");  // 250 + "|" + 4 characters make 255
    EXPECT_EQ(band.upper, "");
}

TEST(BandLine, WrittenLineIsCutAt255) {
    EXPECT_EQ(bandLine({"HF", "1600", "30000"}), "HF|1600|30000");
    EXPECT_EQ(bandLine({}), "||");
    EXPECT_EQ(bandLine({std::string(300, 'x'), "1", "2"}).size(), 255u);
}

TEST(BandFile, ReadsCrLfAndLfLinesAndALastLineWithoutEnd) {
    TempDir dir;
    const std::string path = dir.path() + "bands.ini";
    writeAll(path, "LW|150|285\r\nMW|531|1602\nHF|1600|30000");
    const auto bands = readBandFile(path);
    ASSERT_TRUE(bands);
    ASSERT_EQ(bands->size(), 3u);
    EXPECT_EQ((*bands)[0], (Band{"LW", "150", "285"}));
    EXPECT_EQ((*bands)[1], (Band{"MW", "531", "1602"}));
    EXPECT_EQ((*bands)[2], (Band{"HF", "1600", "30000"}));
}

TEST(BandFile, MissingFileIsNotAnError) {
    TempDir dir;
    EXPECT_EQ(readBandFile(dir.path() + "none.ini"), std::nullopt);
}

TEST(BandFile, WritesCrLfLinesWithoutTheTrailingEmptyRows) {
    TempDir dir;
    const std::string path = dir.path() + "bands.ini";
    writeBandFile(path, {{"MW", "531", "1602"}, {}, {"HF", "", ""}, {}, {}});
    // An empty row between bands stays, the empty rows at the end do not.
    EXPECT_EQ(readall(path), "MW|531|1602\r\n||\r\nHF||\r\n");
    writeBandFile(path, {{}});
    EXPECT_EQ(readall(path), "");
}

TEST(BandFile, WriteIntoAMissingDirectoryRaises) {
    TempDir dir;
    EXPECT_THROW(writeBandFile(dir.path() + "no/such/bands.ini", {{"MW", "1", "2"}}), IoError);
}

TEST(BandFile, SavingALoadedTableGivesTheSameFileRunAfterRun) {
    TempDir dir;
    const std::string path = dir.path() + "bands.ini";
    const std::string content = "All||\r\nMW|531|1602\r\n49 mb|5900|6200\r\n";
    writeAll(path, content);
    for (int run = 0; run < 3; ++run) {
        BandTable table;
        table.load(*readBandFile(path));
        writeBandFile(path, table.rows());
        EXPECT_EQ(readall(path), content) << "run " << run;
    }
}

TEST(BandFile, PlacementRenamesTheDefaultOnlyWhenTheWorkingFileIsMissing) {
    TempDir dir;
    writeAll(dir.path() + "bands.1st", "MW|531|1602\r\n");
    EXPECT_TRUE(placeBandFile(dir.path()));
    EXPECT_FALSE(fs::exists(dir.path() + "bands.1st"));
    EXPECT_EQ(readall(dir.path() + "bands.ini"), "MW|531|1602\r\n");

    writeAll(dir.path() + "bands.1st", "LW|150|285\r\n");
    EXPECT_FALSE(placeBandFile(dir.path()));
    EXPECT_EQ(readall(dir.path() + "bands.ini"), "MW|531|1602\r\n");
    EXPECT_TRUE(fs::exists(dir.path() + "bands.1st"));

    TempDir empty;
    EXPECT_FALSE(placeBandFile(empty.path()));
    EXPECT_FALSE(fs::exists(empty.path() + "bands.ini"));
}

TEST(BandTable, LoadingEndsWithTheNewBandRow) {
    BandTable table;
    EXPECT_EQ(table.size(), 1u);
    table.load({{"LW", "150", "285"}, {"MW", "531", "1602"}});
    ASSERT_EQ(table.size(), 3u);
    EXPECT_TRUE(table.rows().back().empty());
    EXPECT_EQ(table.selectorItems(), (std::vector<std::string>{"LW", "MW", ""}));
}

TEST(BandTable, EntryLimitsByPosition) {
    BandTable table;
    table.load({{"LW", "150", "285"}, {"MW", "", ""}});
    EXPECT_EQ(table.entry(0), (Band{"LW", "150", "285"}));
    EXPECT_EQ(table.entry(1), (Band{"MW", "", ""}));
    EXPECT_EQ(table.entry(2), Band{});   // the new-band row
    EXPECT_EQ(table.entry(99), Band{});  // no such entry: no limits
    table.setCell(1, 1, "531");
    EXPECT_EQ(table.entry(1).lower, "531");
    EXPECT_EQ(table.cell(1, 1), "531");
    EXPECT_EQ(table.cell(5, 1), "");
    EXPECT_EQ(table.cell(0, 42), "");
}

TEST(BandTable, NewBandRowOpensWhenTheLastNameIsTyped) {
    BandTable table;
    table.load({{"LW", "150", "285"}});
    EXPECT_FALSE(table.openNewBandRow());
    table.setCell(1, 1, "100");  // a limit alone does not open a row
    EXPECT_FALSE(table.openNewBandRow());
    table.setCell(0, 1, "X");
    EXPECT_TRUE(table.openNewBandRow());
    EXPECT_EQ(table.size(), 3u);
    EXPECT_FALSE(table.openNewBandRow());
}

TEST(BandTable, DeleteAndUndo) {
    BandTable table;
    table.load({{"LW", "150", "285"}, {"MW", "531", "1602"}, {"HF", "1600", "30000"}});
    EXPECT_FALSE(table.undoAvailable());
    EXPECT_FALSE(table.undo());

    // Deleting the last band moves the new-band row up; undo puts it back above.
    ASSERT_TRUE(table.deleteRow(2));
    EXPECT_EQ(table.selectorItems(), (std::vector<std::string>{"LW", "MW", ""}));
    EXPECT_TRUE(table.undoAvailable());
    EXPECT_EQ(table.undo(), 2u);
    EXPECT_EQ(table.selectorItems(), (std::vector<std::string>{"LW", "MW", "HF", ""}));
    EXPECT_EQ(table.entry(2), (Band{"HF", "1600", "30000"}));
    // Only once.
    EXPECT_FALSE(table.undoAvailable());
    EXPECT_FALSE(table.undo());
    EXPECT_EQ(table.size(), 4u);

    // A second deletion replaces the undo store.
    table.deleteRow(0);
    table.deleteRow(0);
    EXPECT_EQ(table.undo(), 0u);
    EXPECT_EQ(table.selectorItems(), (std::vector<std::string>{"MW", "HF", ""}));

    EXPECT_FALSE(table.deleteRow(3));
}

TEST(BandTable, DeletingEveryRowLeavesTheHeaderWhoseNameOpensANewRow) {
    BandTable table;
    ASSERT_TRUE(table.deleteRow(0));
    EXPECT_EQ(table.size(), 0u);
    EXPECT_TRUE(table.selectorItems().empty());
    EXPECT_TRUE(table.openNewBandRow());
    EXPECT_EQ(table.size(), 1u);
}

TEST(BandTable, InsertRowPastTheEndAppends) {
    BandTable table;
    EXPECT_EQ(table.insertRow(7, {"X", "1", "2"}), 1u);
    EXPECT_EQ(table.insertRow(0, {"Y", "", ""}), 0u);
    EXPECT_EQ(table.selectorItems(), (std::vector<std::string>{"Y", "", "X"}));
}
