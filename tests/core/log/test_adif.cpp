// ADIF export read back by a reader of the format's own rules, written here
// apart from the program's; export and import round trip without duplicates;
// damaged files refused naming their first bad record; CSV.
#include <gtest/gtest.h>

#include <map>

#include "dbtestutil.h"
#include "log/adif.h"
#include "log/receptionlog.h"
#include "logtestutil.h"

using namespace ondalis;
using dbtest::TempDir;
using logtest::sampleEntry;

namespace {

// The ADI rules: an optional header (text not starting with "<") ending in
// <EOH>; data-specifiers <NAME:LENGTH[:TYPE]> followed by exactly LENGTH bytes
// of value; <EOR> ends a record; names are case-independent; anything between
// data-specifiers is ignored.
struct Adi {
    std::map<std::string, std::string> header;
    std::vector<std::map<std::string, std::string>> records;
};

Adi readAdi(const std::string &s) {
    Adi adi;
    std::size_t i = 0;
    bool header = !s.empty() && s[0] != '<';
    std::map<std::string, std::string> record;
    while ((i = s.find('<', i)) != std::string::npos) {
        const std::size_t gt = s.find('>', i);
        if (gt == std::string::npos) throw std::runtime_error("tag not closed");
        std::string tag = s.substr(i + 1, gt - i - 1);
        for (char &c : tag) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        i = gt + 1;
        const std::size_t colon = tag.find(':');
        if (colon == std::string::npos) {
            if (tag == "EOH" && header) {
                header = false;
            } else if (tag == "EOR" && !header) {
                adi.records.push_back(record);
                record.clear();
            } else {
                throw std::runtime_error("stray tag " + tag);
            }
            continue;
        }
        const std::string name = tag.substr(0, colon);
        const std::size_t length = std::stoul(tag.substr(colon + 1));
        if (i + length > s.size()) throw std::runtime_error("value past the end");
        (header ? adi.header : record)[name] = s.substr(i, length);
        i += length;
    }
    if (!record.empty()) throw std::runtime_error("record without EOR");
    return adi;
}

std::string get(const std::map<std::string, std::string> &m, const std::string &k) {
    const auto it = m.find(k);
    return it == m.end() ? std::string() : it->second;
}

}  // namespace

TEST(Adif, ExportReadBackByTheFormatsRulesGivesEveryField) {
    std::vector<LogEntry> entries;
    for (int n = 0; n < 10; ++n) {
        entries.push_back(sampleEntry(n));
        entries.back().written = "2026-12-01 10:00:0" + std::to_string(n);
        entries.back().changed = "2026-12-02 11:00:0" + std::to_string(n);
    }
    entries[3].station =
        "\xD0\xA0\xD0\xB0\xD0\xB4\xD0\xB8\xD0\xBE <EOR> \xE5\x9B\xBD";  // tags inside a value
    const Adi adi = readAdi(adifText(entries, "2027-01-02 09:30:05"));
    EXPECT_EQ(get(adi.header, "ADIF_VER"), "3.1.4");
    EXPECT_EQ(get(adi.header, "CREATED_TIMESTAMP"), "20270102 093005");
    EXPECT_EQ(get(adi.header, "PROGRAMID"), "Ondalis");
    ASSERT_EQ(adi.records.size(), entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const LogEntry &e = entries[i];
        const auto &r = adi.records[i];
        const std::string date = e.utc.substr(0, 4) + e.utc.substr(5, 2) + e.utc.substr(8, 2);
        const std::string time = e.utc.substr(11, 2) + e.utc.substr(14, 2) + e.utc.substr(17, 2);
        EXPECT_EQ(get(r, "QSO_DATE"), date);
        EXPECT_EQ(get(r, "TIME_ON"), time);
        EXPECT_EQ(std::stod(get(r, "FREQ")) * 1e6, static_cast<double>(e.freqHz));
        EXPECT_EQ(get(r, "SWL"), "Y");
        EXPECT_EQ(get(r, "CALL"), e.station);
        EXPECT_EQ(get(r, "RST_RCVD"), e.sinpo);
        EXPECT_EQ(get(r, "COMMENT") + get(r, "NOTES"), e.notes);
        EXPECT_EQ(get(r, "COMMENT").find('\n'), std::string::npos);
        EXPECT_EQ(get(r, "MY_RIG"), e.receiver);
        EXPECT_EQ(get(r, "MY_ANTENNA"), e.antenna);
        if (e.distanceKm)
            EXPECT_EQ(std::stod(get(r, "DISTANCE")), *e.distanceKm);
        else
            EXPECT_EQ(get(r, "DISTANCE"), "");
        EXPECT_EQ(get(r, "APP_ONDALIS_LANGUAGE"), e.language);
        EXPECT_EQ(get(r, "APP_ONDALIS_ITU"), e.itu);
        EXPECT_EQ(get(r, "APP_ONDALIS_TARGET"), e.target);
        EXPECT_EQ(get(r, "APP_ONDALIS_SITE"), e.site);
        EXPECT_EQ(get(r, "APP_ONDALIS_PLACE"), e.place);
        EXPECT_EQ(get(r, "APP_ONDALIS_WRITTEN"), e.written);
        EXPECT_EQ(get(r, "APP_ONDALIS_CHANGED"), e.changed);
    }
}

TEST(Adif, ExportImportRoundTripsWithoutDuplicates) {
    TempDir dir;
    ReceptionLog log(dir.file("log.db"));
    for (int n = 0; n < 40; ++n) log.add(sampleEntry(n));
    const std::vector<LogEntry> before = log.entries();
    const std::string text = adifText(before, utcNowText());

    // Into an empty log: every entry as it was, times of writing included.
    ReceptionLog other(dir.file("other.db"));
    const AdifImport in = adifEntries(text);
    ASSERT_TRUE(in.ok) << in.message;
    const LogImportOutcome first = other.addAll(in.entries);
    EXPECT_EQ(first.added, 40u);
    const std::vector<LogEntry> after = other.entries();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        EXPECT_TRUE(after[i].sameReception(before[i])) << i << " " << before[i].station;
        EXPECT_EQ(after[i].written, before[i].written);
        EXPECT_EQ(after[i].changed, before[i].changed);
    }
    // Again, and into the log it came from: nothing twice.
    EXPECT_EQ(other.addAll(in.entries).duplicates, 40u);
    EXPECT_EQ(log.addAll(in.entries).added, 0u);
    EXPECT_EQ(log.count(), 40);
    // A file holding the same record twice adds it once.
    std::vector<LogEntry> twice = {in.entries[0], in.entries[0]};
    twice[1].notes = "another note, the same reception";
    ReceptionLog third(dir.file("third.db"));
    const LogImportOutcome t = third.addAll(twice);
    EXPECT_EQ(t.added, 1u);
    EXPECT_EQ(t.duplicates, 1u);
}

TEST(Adif, RecordsOfOtherProgramsAreRead) {
    const AdifImport in = adifEntries(
        "<adif_ver:5>3.1.4<eoh>\n"
        "<call:6>R Nord<qso_date:8>20261103<time_on:4>1805<freq:6>6.0705<swl:1>Y<rst_rcvd:3>454"
        "<notes:10>line\r\nline<distance:7>1234.56<eor>\n"
        "<CALL:5:S>R S\xC3\xBC"
        "<QSO_DATE:8:D>20261104<TIME_ON:6:T>010203<FREQ:5:N>15.14<EOR>");
    ASSERT_TRUE(in.ok) << in.message;
    ASSERT_EQ(in.entries.size(), 2u);
    EXPECT_EQ(in.entries[0].utc, "2026-11-03 18:05:00");
    EXPECT_EQ(in.entries[0].freqHz, 6070500);
    EXPECT_EQ(in.entries[0].sinpo, "454");
    EXPECT_EQ(in.entries[0].notes, "line\r\nline");
    EXPECT_EQ(in.entries[0].distanceKm, 1234.6);
    EXPECT_EQ(in.entries[1].station, "R S\xC3\xBC");  // counted in bytes: 5 of them
    EXPECT_EQ(in.entries[1].utc, "2026-11-04 01:02:03");
}

TEST(Adif, DamagedFilesAreRefusedNamingTheFirstBadRecord) {
    const std::string good = "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:5>6.070<CALL:1>A<EOR>\n";
    const struct {
        std::string text;
        const char *message;
    } cases[] = {
        {good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:5>6.070<CALL:9>A<EOR>",
         "record 2 (at byte 63): the value of CALL (9 bytes) runs past the end of the file"},
        {good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:5>6.070", "record 2 (at byte 63) is cut"},
        {good + "<QSO_DATE:8>20261131<TIME_ON:4>1805<FREQ:5>6.070<EOR>",
         "record 2 (at byte 63): QSO_DATE \"20261131\" TIME_ON \"180500\" is not a time"},
        {good + good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<EOR>",
         "record 3 (at byte 126): no FREQ"},
        {good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:3>abc<EOR>",
         "record 2 (at byte 63): FREQ \"abc\" is not a frequency in MHz"},
        {good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:5>6.070<RST_RCVD:3>599<EOR>",
         "record 2 (at byte 63): RST_RCVD \"599\" is not a SINPO report"},
        {good + "<QSO_DATE:x>20261103<EOR>", "record 2 (at byte 63): field QSO_DATE has no length"},
        {good + "<FOO BAR>", "record 2 (at byte 63): \"<FOO BAR>\" is not a field"},
        {good + "<EOH>", "record 2 (at byte 63): unexpected <EOH>"},
        {"header text <ADIF_VER:5>3.1.4 " + good, "the header: unexpected <EOR>"},
        {"header text <ADIF_VER:5>3.1.4 ", "the header has no <EOH>"},
        {good + "<QSO_DATE:8>20261103<TIME_ON:4>1805<FREQ:5>6.070<CALL:1",
         "a tag without its \">\""},
        {good + "<EOR>", "record 2 (at byte 63) holds no field"},
    };
    for (const auto &c : cases) {
        const AdifImport in = adifEntries(c.text);
        EXPECT_FALSE(in.ok) << c.text;
        EXPECT_TRUE(in.entries.empty());
        EXPECT_NE(in.message.find(c.message), std::string::npos) << in.message;
    }
    EXPECT_TRUE(adifEntries(good).ok);
    EXPECT_TRUE(adifEntries("").ok);  // an empty log
}

TEST(LogCsv, HeaderAndQuotedFieldsInUtf8) {
    LogEntry e = sampleEntry(4);  // "Voice, \"Free\" 4"
    e.written = e.changed = "2026-12-01 10:00:00";
    const std::string text = csvText({e});
    const std::vector<std::string> lines = dbtest::crlfLines(text);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], kLogCsvHeading);
    EXPECT_EQ(lines[1],
              "2026-05-05 04:04:28,5920,\"Voice, \"\"Free\"\" 4\",E,GRC,Eu,,,,4-4,\"heard "
              "well, 4\",R-75,long wire \xE2\x80\x93 20 m,2026-12-01 10:00:00,2026-12-01 10:00:00");
}
