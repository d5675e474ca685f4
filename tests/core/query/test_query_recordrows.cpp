// Result rows that point into their records: whatever reads the grid (cells,
// the delimited lines, the saved file, the row texts of Remove, the sort on
// every column, the search) reads what it reads from rows of strings, edits
// make a row one of strings without touching the others, and the records stay
// alive under the grid however the database changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "codes/maintranslators.h"
#include "dbtestutil.h"
#include "grid/gridmodel.h"
#include "query/query.h"
#include "station/databasesnapshot.h"

using namespace ondalis;

using dbtest::Rec;
using dbtest::stationRecord;

namespace {

constexpr const char *kLang = "E|English\r\nD|German\r\nF|French|x\r\n";
constexpr const char *kItu = "GRC|Greece\r\nD|Germany*x\r\nI|Italy#2\r\n";
constexpr const char *kClasses = "GRC|4\r\nD|5\r\nI|2\r\n";

std::vector<std::string> someRecords(const std::string &tag) {
    Rec pipe = stationRecord("7200.0", "Radio|Pipe " + tag, "0000-2400", "D");
    pipe.lang = "F";
    Rec lower = stationRecord("  153", "radio long " + tag, "0500-2300", "I");
    lower.lang = "D";
    Rec unknown = stationRecord("9420.0", "Unknown Land", "1200-1300", "XYZ");
    unknown.lang = "QQ";
    std::vector<std::string> lines = {
        stationRecord("6070.0", "Radio Example " + tag, "0600-1300", "GRC").line(),
        stationRecord("6070.0", "Radio Other", "0630-1300", "D").line(),
        pipe.line(),
        lower.line(),
        unknown.line(),
        // Shorter than the "Mod." columns: its cells end where it ends.
        stationRecord("15400.0", "Short Line", "1200-1300", "GRC").line().substr(0, 60),
        stationRecord("6070.5", "Radio Half", "0000-2400", "I").line(),
    };
    lines.push_back(std::string(31, ' ') + lines[0].substr(31));  // a continuation
    return lines;
}

// Two program directories over the same database: one grid of rows that
// point into records, one whose rows are strings (no record layout).
struct Homes {
    explicit Homes(bool held) {
        for (Home *h : {&records, &strings}) {
            h->writeDb(someRecords("a"));
            if (held) h->context.snapshot = &h->snapshot;
        }
        strings.grid.setRecordLayout(GridModel::RecordLayout{});
    }

    struct Home : dbtest::QueryHome {
        Home() : QueryHome(kLang, kItu, kClasses) {}
        DatabaseSnapshot snapshot;
        QueryContext context{
            grid, translators, log, directions, summary, [] { return 0LL; }, dir.file("dbase.lst")};
        // The same context (snapshot included) writing into another grid.
        QueryContext contextInto(GridModel &other) {
            return {other,
                    translators,
                    log,
                    directions,
                    summary,
                    [] { return 0LL; },
                    dir.file("dbase.lst"),
                    context.snapshot};
        }
    };
    Home records, strings;
};

std::string gridText(const GridModel &g) {
    std::string text;
    for (int r = 0; r < g.rowCount(); ++r) {
        for (int c = 0; c < g.colCount(); ++c) (text += g.cell(c, r)) += '\x01';
        (text += g.delimitedRow(r)) += '\x02';
        text += g.rowText(r);
    }
    return text;
}

std::vector<QueryInputs> someInputs() {
    std::vector<QueryInputs> all;
    QueryInputs in;
    in.time = "12:30";
    all.push_back(in);
    in.decodeLang = in.decodeItu = false;
    all.push_back(in);
    in = QueryInputs{};
    all.push_back(in);
    in.mostProbable = true;
    in.time = "12:30";
    all.push_back(in);
    in = QueryInputs{};
    in.lang = "D";
    in.name = "RADIO";
    all.push_back(in);
    in = QueryInputs{};
    in.itu = "GRC";
    in.low = "6000";
    in.high = "7000";
    all.push_back(in);
    in = QueryInputs{};
    in.days.startingWithin = 600;
    in.time = "05:00";
    all.push_back(in);
    return all;
}

class RecordRows : public ::testing::TestWithParam<bool> {};

TEST_P(RecordRows, ReadSortAndSaveAsRowsOfStrings) {
    Homes homes(GetParam());
    for (const QueryInputs &in : someInputs()) {
        runQuery(in, homes.records.context);
        runQuery(in, homes.strings.context);
        GridModel &a = homes.records.grid, &b = homes.strings.grid;
        ASSERT_EQ(gridText(a), gridText(b)) << in.time << " " << in.lang;
        ASSERT_EQ(homes.records.summary.text(), homes.strings.summary.text());
        a.saveToFile(homes.records.dir.file("saved.txt"));
        b.saveToFile(homes.strings.dir.file("saved.txt"));
        EXPECT_EQ(dbtest::readFile(homes.records.dir.file("saved.txt")),
                  dbtest::readFile(homes.strings.dir.file("saved.txt")));
        for (int col = 0; col < kResultColumnCount; ++col) {
            for (int twice = 0; twice < 2; ++twice) {
                sortResultColumn(a, homes.records.directions, col);
                sortResultColumn(b, homes.strings.directions, col);
                ASSERT_EQ(gridText(a), gridText(b)) << "sorted on " << col;
            }
        }
        a.setNumericSort(true);
        b.setNumericSort(true);
        a.setSortMode(SortedUp);
        b.setSortMode(SortedUp);
        a.sortColumn(rcFreq);
        b.sortColumn(rcFreq);
        ASSERT_EQ(gridText(a), gridText(b));
        a.setNumericSort(false);
        b.setNumericSort(false);
        for (const char *text : {"RADIO", "Germany", "GERMAN", "0630-1300"}) {
            for (SearchMode mode : {smExact, smInitial, smIncluded}) {
                a.setSearchMode(mode);
                b.setSearchMode(mode);
                a.setRow(0);
                b.setRow(0);
                for (int col = 1; col < kResultColumnCount; ++col)
                    EXPECT_EQ(a.findInColumn(text, col), b.findInColumn(text, col)) << text;
            }
        }
        if (a.rowCount() > 2) {
            a.removeRow(2);
            b.removeRow(2);
            EXPECT_EQ(a.undoString(), b.undoString());
            a.copyRow(1, a.rowCount() - 1);
            b.copyRow(1, b.rowCount() - 1);
            a.moveRow(1, a.rowCount() - 1);
            b.moveRow(1, b.rowCount() - 1);
            ASSERT_EQ(gridText(a), gridText(b));
        }
    }
}

TEST_P(RecordRows, AnEditMakesOneRowOfStrings) {
    Homes homes(GetParam());
    QueryInputs in;
    in.time = "12:30";
    runQuery(in, homes.records.context);
    runQuery(in, homes.strings.context);
    GridModel &a = homes.records.grid, &b = homes.strings.grid;
    ASSERT_GE(a.rowCount(), 4);
    for (GridModel *g : {&a, &b}) {
        g->setCell(rcStation, 1, "Edited");
        g->setCell(rcNote, 2, std::string(g->cell(rcNote, 2)));  // the same text: no change
        g->fillRow("1|2|3", 3);
        g->setCell(12, 1, "beyond");  // not shown, not saved
        g->numberRows(0);
        g->clearRow(g->rowCount() - 1);
    }
    EXPECT_EQ(a.cell(rcStation, 1), "Edited");
    EXPECT_EQ(gridText(a), gridText(b));
    EXPECT_EQ(a.cell(12, 1), b.cell(12, 1));
    a.setColCount(8);
    b.setColCount(8);
    a.setColCount(kResultColumnCount);
    b.setColCount(kResultColumnCount);
    EXPECT_EQ(gridText(a), gridText(b));
    a.sortColumn(rcStation);
    b.sortColumn(rcStation);
    EXPECT_EQ(gridText(a), gridText(b));
}

// The rows of a query keep the records they point into: a new database under
// a shown grid (an import, the snapshot read again or dropped) changes none
// of its cells until the next query.
TEST_P(RecordRows, ANewDatabaseUnderTheGridLeavesItsCells) {
    Homes homes(GetParam());
    Homes::Home &home = homes.records;
    QueryInputs in;
    in.time = "12:30";
    runQuery(in, home.context);
    const std::string shown = gridText(home.grid);
    ASSERT_NE(shown.find("Radio Example a"), std::string::npos);

    // Another database of other lengths and texts, read by a query of its own
    // grid over the same snapshot.
    std::vector<std::string> other = someRecords("bbbbbbbbbbbbbbbbbbbbbb");
    other.insert(other.begin(), stationRecord("100", "First", "0000-2400", "D").line());
    home.writeDb(other);
    GridModel second;
    setupResultGrid(second);
    QueryContext secondContext = home.contextInto(second);
    runQuery(in, secondContext);
    EXPECT_NE(gridText(second).find("Radio Example bbbb"), std::string::npos);
    home.snapshot.clear();
    home.snapshot.refresh(home.dir.file("dbase.lst"), home.log);
    EXPECT_EQ(gridText(home.grid), shown);

    // A locked query changes nothing either.
    QueryInputs locked = in;
    locked.lock = true;
    runQuery(locked, home.context);
    EXPECT_EQ(gridText(home.grid), shown);

    // The next query shows the new database.
    runQuery(in, home.context);
    EXPECT_EQ(gridText(home.grid), gridText(second));
}

// The decoded names kept from one query to the next: new code lists are
// decoded anew, and a grid of its own gets names of its own.
TEST_P(RecordRows, KeptNamesFollowTheCodeListsAndTheGrid) {
    Homes homes(GetParam());
    Homes::Home &home = homes.records;
    QueryMemory memory;
    home.context.memory = &memory;
    QueryInputs in;
    in.time = "12:30";
    runQuery(in, home.context);
    runQuery(in, homes.strings.context);
    EXPECT_EQ(gridText(home.grid), gridText(homes.strings.grid));
    EXPECT_NE(gridText(home.grid).find("Greece"), std::string::npos);

    dbtest::writeFile(home.dir.file("itu.lst"), "GRC|Hellas\r\nD|Deutschland\r\n");
    dbtest::writeFile(home.dir.file("lang.csv"), "E|Anglais\r\n");
    loadMainTranslators(home.translators, home.dir.path(), home.log);
    runQuery(in, home.context);
    const std::string renamed = gridText(home.grid);
    EXPECT_EQ(renamed.find("Greece"), std::string::npos);
    EXPECT_NE(renamed.find("Hellas"), std::string::npos);
    EXPECT_NE(renamed.find("Anglais"), std::string::npos);

    GridModel other;
    setupResultGrid(other);
    other.nameNumber("taken first");  // its numbers differ from the first grid's
    QueryContext ctx = home.contextInto(other);
    ctx.memory = &memory;
    runQuery(in, ctx);
    EXPECT_EQ(gridText(other), renamed);
    runQuery(in, home.context);
    EXPECT_EQ(gridText(home.grid), renamed);
}

INSTANTIATE_TEST_SUITE_P(SnapshotOrStreamed, RecordRows, ::testing::Bool());

}  // namespace
