// Bookmark files written from a real station database and read back by the
// rules of the programs that read them: Gqrx's semicolon fields and tag lines,
// the JSON of SDR++ and OpenWebRX through a JSON parser, and the plain CSV.
// Every bookmark is checked against the rows of the query it was made of.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "base/charset.h"
#include "base/errors.h"
#include "base/textroutines.h"
#include "bookmarks/bookmarkchoice.h"
#include "bookmarks/bookmarkfile.h"
#include "dbtestutil.h"
#include "filesizelimit.h"
#include "station/bandfile.h"

using namespace ondalis;
using dbtest::Rec;
using dbtest::stationRecord;

namespace {

std::vector<std::string> splitOn(const std::string &s, char sep) {
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t p = s.find(sep, start);
        out.push_back(s.substr(start, p == std::string::npos ? std::string::npos : p - start));
        if (p == std::string::npos) return out;
        start = p + 1;
    }
}

// One entry of a file read back.
struct Entry {
    long long hz = 0;
    std::string name;
    std::string mode;
    long long bandwidth = 0;
    std::vector<std::string> tags;
};

// Gqrx's reading: tag lines up to the first empty line ("#" lines skipped,
// exactly two ";" fields: name and colour), then bookmark lines of exactly five
// ";" fields (frequency, name, modulation, bandwidth, tags split at ","), all
// trimmed. A line it would ignore fails the test.
struct GqrxFile {
    std::map<std::string, std::string> tagColors;
    std::vector<Entry> entries;
};
GqrxFile readGqrx(const std::string &text) {
    GqrxFile f;
    const std::vector<std::string> lines = splitOn(text, '\n');
    std::size_t i = 0;
    for (; i < lines.size(); ++i) {
        const std::string line = trim(lines[i]);
        if (line.empty()) break;
        if (line[0] == '#') continue;
        const auto fields = splitOn(line, ';');
        EXPECT_EQ(fields.size(), 2u) << "tag line Gqrx ignores: " << line;
        if (fields.size() != 2) continue;
        const std::string color = trim(fields[1]);
        EXPECT_EQ(color.size(), 7u);
        EXPECT_EQ(color[0], '#');
        f.tagColors[trim(fields[0])] = color;
    }
    for (++i; i < lines.size(); ++i) {
        const std::string line = trim(lines[i]);
        if (line.empty() || line[0] == '#') continue;
        const auto fields = splitOn(line, ';');
        EXPECT_EQ(fields.size(), 5u) << "bookmark line Gqrx ignores: " << line;
        if (fields.size() != 5) continue;
        Entry e;
        e.hz = std::stoll(trim(fields[0]));
        e.name = trim(fields[1]);
        e.mode = trim(fields[2]);
        e.bandwidth = std::stoll(trim(fields[3]));
        for (const std::string &t : splitOn(fields[4], ',')) e.tags.push_back(trim(t));
        f.entries.push_back(e);
    }
    return f;
}

// SDR++'s frequency manager import: an object "bookmarks" of named objects,
// each with frequency, bandwidth and mode (AM is 2).
std::vector<Entry> readSdrpp(const std::string &text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_TRUE(j.contains("bookmarks"));
    EXPECT_TRUE(j["bookmarks"].is_object());
    std::vector<Entry> out;
    for (const auto &[name, bm] : j["bookmarks"].items()) {
        Entry e;
        e.name = name;
        e.hz = static_cast<long long>(bm["frequency"].get<double>());
        e.bandwidth = static_cast<long long>(bm["bandwidth"].get<double>());
        e.mode = std::to_string(bm["mode"].get<int>());
        out.push_back(e);
    }
    return out;
}

// OpenWebRX: a list of objects with name, frequency and modulation; one
// bookmark a frequency.
std::vector<Entry> readOpenWebRx(const std::string &text) {
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_TRUE(j.is_array());
    std::vector<Entry> out;
    std::set<long long> frequencies;
    for (const auto &bm : j) {
        Entry e;
        e.name = bm["name"].get<std::string>();
        e.hz = bm["frequency"].get<long long>();
        e.mode = bm["modulation"].get<std::string>();
        EXPECT_TRUE(bm["description"].is_string());
        EXPECT_TRUE(frequencies.insert(e.hz).second) << "a second bookmark on " << e.hz;
        out.push_back(e);
    }
    return out;
}

// RFC 4180 fields: quoted fields may hold commas, quotes (doubled) and line ends.
std::vector<std::vector<std::string>> readCsv(const std::string &text) {
    std::vector<std::vector<std::string>> rows(1);
    std::string field;
    bool quoted = false, wasQuoted = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (quoted) {
            if (c == '"' && i + 1 < text.size() && text[i + 1] == '"') {
                field += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == ',') {
            rows.back().push_back(field);
            field.clear();
        } else if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            rows.back().push_back(field);
            field.clear();
            rows.emplace_back();
            ++i;
        } else {
            EXPECT_NE(c, '\n') << "a bare line feed outside quotes";
            field += c;
        }
    }
    EXPECT_TRUE(field.empty() && rows.back().empty()) << "the last line is not ended";
    rows.pop_back();
    (void)wasQuoted;
    return rows;
}

class BookmarkFilesTest : public ::testing::Test, protected dbtest::QueryHome {
  protected:
    BookmarkFilesTest()
        : QueryHome("E|English\r\nF|French\r\nD|German\r\nAF|Arabic, French\r\n",
                    "CAN|Canada\r\nF|France\r\nD|Germany\r\n", "CAN|3\r\nF|4\r\nD|5\r\n") {
        Rec a = stationRecord("6070.0", "CFRX Toronto", "0000-2400", "CAN");
        Rec b = stationRecord("6070.0", "Channel 292", "0000-2400", "D");
        b.lang = "D";
        // Two broadcasts of one station on one frequency, at other times.
        Rec c = stationRecord("9420.5",
                              "Radio Fran\xE7"
                              "a",
                              "0600-0700", "F");
        c.lang = "F";
        Rec d = stationRecord("9420.5",
                              "Radio Fran\xE7"
                              "a",
                              "1800-1900", "F");
        d.lang = "F";
        // Names the formats must escape or keep apart from their separators.
        Rec e = stationRecord("11700.0", "Say \"Hi\"; a\\b,c", "2300-0100", "D");
        e.lang = "D";
        Rec f = stationRecord("15000.0", "Late ##show", "1200-1300", "D");
        f.lang = "AF";  // a language name with Gqrx's tag separator
        writeDb({a, b, c, d, e, f});
        bands.load({Band{"31 mb", "9400", "9900"}});
    }

    BroadcastSource source() {
        return BroadcastSource{translators, log, nullptr, "", systemLocalMs};
    }

    std::vector<Broadcast> choose(BookmarkSelection what, const std::string &now, int hours = 3) {
        BookmarkChoice c;
        c.what = what;
        c.hours = hours;
        return chosenBroadcasts(c, QueryInputs{}, now, grid, bands, source());
    }

    // Every broadcast is in a bookmark of its frequency whose name holds its
    // station (UTF-8, as the format writes names) and its time; every bookmark
    // holds a broadcast.
    template <typename E>
    void expectEntriesCover(
        const std::vector<Broadcast> &rows, const std::vector<E> &entries,
        std::string (*asWritten)(std::string) = [](std::string s) { return s; }) {
        ASSERT_FALSE(rows.empty());
        for (const Broadcast &b : rows) {
            int found = 0;
            for (const E &e : entries)
                if (e.hz == b.hz &&
                    e.name.find(asWritten(latin1ToUtf8(b.station))) != std::string::npos &&
                    e.name.find(latin1ToUtf8(b.utc)) != std::string::npos)
                    ++found;
            EXPECT_GE(found, 1) << b.station << " on " << b.hz;
        }
        for (const E &e : entries) {
            bool ours = false;
            for (const Broadcast &b : rows) ours = ours || b.hz == e.hz;
            EXPECT_TRUE(ours) << e.name;
        }
    }

    std::string write(BookmarkFormat f, const std::vector<Broadcast> &rows) {
        const std::string path = dir.file("out");
        writeBookmarkFile(path, f, rows);
        return dbtest::readFile(path);
    }

    BandTable bands;
};

TEST_F(BookmarkFilesTest, GqrxFileReadsBackAsTheQueryRows) {
    const auto rows = choose(BookmarkSelection::NextHours, "05:30:00", 24);
    ASSERT_EQ(rows.size(), 6u);
    const GqrxFile f = readGqrx(write(BookmarkFormat::Gqrx, rows));
    expectEntriesCover(rows, f.entries, [](std::string s) {
        std::replace(s.begin(), s.end(), ';', ',');
        return s;
    });
    // The two stations on 6070 at one time are one bookmark; Radio França's
    // two broadcasts stay two. The name cannot hold Gqrx's ";".
    ASSERT_EQ(f.entries.size(), 5u);
    EXPECT_EQ(f.entries[0].name, "CFRX Toronto / Channel 292 (0000-2400)");
    EXPECT_EQ(f.entries[0].hz, 6070000);
    EXPECT_EQ(f.entries[0].mode, "AM");
    EXPECT_EQ(f.entries[0].bandwidth, 10000);
    EXPECT_EQ(f.entries[0].tags, (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(f.entries[1].name, "Radio França (0600-0700)");
    EXPECT_EQ(f.entries[2].name, "Radio França (1800-1900)");
    EXPECT_EQ(f.entries[2].hz, 9420500);
    EXPECT_EQ(f.entries[3].name, "Say \"Hi\", a\\b,c (2300-0100)");
    // Every tag has its line and colour.
    for (const Entry &e : f.entries)
        for (const std::string &t : e.tags) EXPECT_TRUE(f.tagColors.count(t)) << t;
    EXPECT_EQ(f.entries[4].tags, (std::vector<std::string>{"Arabic/French"}));
    EXPECT_EQ(f.tagColors.size(), 4u);
}

TEST_F(BookmarkFilesTest, SdrppListParsesWithUniqueNames) {
    auto rows = choose(BookmarkSelection::NextHours, "00:00:00", 24);
    // The same station at the same time on a second frequency: the names still differ.
    rows.push_back(rows.back());
    rows.back().hz += 5000;
    const auto entries = readSdrpp(write(BookmarkFormat::Sdrpp, rows));
    expectEntriesCover(rows, entries, [](std::string s) {
        for (std::size_t p; (p = s.find("##")) != std::string::npos;) s.erase(p, 1);
        return s;
    });
    ASSERT_EQ(entries.size(), 6u);
    std::set<std::string> names;
    for (const Entry &e : entries) {
        names.insert(e.name);
        EXPECT_EQ(e.mode, "2");
        EXPECT_EQ(e.bandwidth, 10000);
        EXPECT_EQ(e.name.find("##"), std::string::npos);
    }
    EXPECT_TRUE(names.count("Say \"Hi\"; a\\b,c (2300-0100)"));
    EXPECT_TRUE(names.count("Late #show (1200-1300)"));
    EXPECT_TRUE(names.count("Late #show (1200-1300) [2]"));
}

TEST_F(BookmarkFilesTest, OpenWebRxListKeepsOneBookmarkAFrequency) {
    const auto rows = choose(BookmarkSelection::NextHours, "00:00:00", 24);
    const auto entries = readOpenWebRx(write(BookmarkFormat::OpenWebRx, rows));
    expectEntriesCover(rows, entries);
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[1].name, "Radio França (0600-0700, 1800-1900)");
    EXPECT_EQ(entries[1].mode, "am");
}

TEST_F(BookmarkFilesTest, PlainCsvHasAHeaderAndTheTimesInAField) {
    const auto rows = choose(BookmarkSelection::NextHours, "00:00:00", 24);
    const auto csv = readCsv(write(BookmarkFormat::Csv, rows));
    ASSERT_EQ(csv.size(), 6u);
    EXPECT_EQ(csv[0],
              (std::vector<std::string>{"Frequency (Hz)", "Name", "Modulation", "Bandwidth (Hz)",
                                        "UTC", "Days", "Language", "Target", "ITU"}));
    EXPECT_EQ(csv[1], (std::vector<std::string>{"6070000", "CFRX Toronto / Channel 292", "AM",
                                                "10000", "0000-2400", "Mo-Fr", "English / German",
                                                "Eu", "Canada / Germany"}));
    EXPECT_EQ(csv[4][1], "Say \"Hi\"; a\\b,c");
    EXPECT_EQ(csv[4][4], "2300-0100");
}

TEST_F(BookmarkFilesTest, ChoicesTakeWhatIsOnTheAir) {
    struct Case {
        BookmarkSelection what;
        const char *now;
        int hours;
        std::vector<std::string> stations;
    };
    const std::vector<Case> cases{
        {BookmarkSelection::OnAirNow,
         "06:30:00",
         0,
         {"CFRX Toronto", "Channel 292",
          "Radio Fran\xE7"
          "a"}},
        // 23:30 plus two hours: the broadcast over midnight, not the morning one.
        {BookmarkSelection::NextHours,
         "23:30:00",
         2,
         {"CFRX Toronto", "Channel 292", "Say \"Hi\"; a\\b,c"}},
        // Next hours from 05:00 for 1 hour ends before the 0600 start.
        {BookmarkSelection::NextHours, "05:00:00", 1, {"CFRX Toronto", "Channel 292"}},
        {BookmarkSelection::Band,
         "12:00:00",
         0,
         {"Radio Fran\xE7"
          "a",
          "Radio Fran\xE7"
          "a"}},
    };
    for (const Case &c : cases) {
        std::vector<std::string> got;
        for (const Broadcast &b : choose(c.what, c.now, c.hours)) got.push_back(b.station);
        std::sort(got.begin(), got.end());
        std::vector<std::string> want = c.stations;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want) << c.now;
    }
}

TEST_F(BookmarkFilesTest, GridRowsAreTheGridAsItStands) {
    QueryInputs in;
    in.time = "18:30";
    QueryContext ctx{grid, translators, log, directions, summary, systemLocalMs, ""};
    runQuery(in, ctx);
    // Rows the user removed are not exported.
    grid.setRowCount(grid.rowCount() - 1);
    const auto rows = choose(BookmarkSelection::GridRows, "00:00:00");
    ASSERT_EQ(static_cast<int>(rows.size()), grid.rowCount() - 1);
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].station, trim(grid.cell(rcStation, static_cast<int>(i) + 1)));
}

TEST_F(BookmarkFilesTest, FileThatCannotBeWrittenKeepsThePreviousOne) {
    const auto rows = choose(BookmarkSelection::NextHours, "00:00:00", 24);
    const std::string path = dir.file("bookmarks.csv");
    writeBookmarkFile(path, BookmarkFormat::Gqrx, rows);
    const std::string before = dbtest::readFile(path);

    // The disk takes no more than a few bytes of a new file.
    std::string message;
    int code = 0;
    try {
        const dbtest::FileSizeLimit small(64);
        writeBookmarkFile(path, BookmarkFormat::OpenWebRx, rows);
    } catch (const IoError &e) {
        message = e.what();
        code = e.code;
    }

    EXPECT_EQ(code, EFBIG);
    EXPECT_EQ(message, "Cannot write " + path + ": " + std::strerror(EFBIG));
    EXPECT_EQ(dbtest::readFile(path), before);
    // Nothing is left beside it.
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.path().filename().string().rfind("bookmarks.csv", 0) == 0;
    EXPECT_EQ(files, 1);

    // A directory that does not exist is named.
    EXPECT_THROW(
        {
            try {
                writeBookmarkFile(dir.file("missing/bookmarks.csv"), BookmarkFormat::Csv, rows);
            } catch (const IoError &e) {
                EXPECT_EQ(std::string(e.what()), "Cannot create " +
                                                     dir.file("missing/bookmarks.csv") + ": " +
                                                     std::strerror(ENOENT));
                throw;
            }
        },
        IoError);
}

TEST_F(BookmarkFilesTest, MissingDatabaseIsAnError) {
    std::filesystem::remove(dir.file("dbase.lst"));
    EXPECT_THROW(choose(BookmarkSelection::OnAirNow, "06:00:00"), IoError);
}

}  // namespace
