// The "When" analysis: for the station of a selected result row, in which
// periods of the UTC day it is on the air with no stronger station on its
// whole-kHz frequency.
//
// The day is cut into 288 five-minute slots (slot k starts at minute 5k; slot
// 288 is the end of the day and never marked). The database is read twice:
// the first pass lists the selected station's own records and marks its on-air
// slots, the second lists every other record on the frequency and marks the
// slots of those whose class is higher than the selected class. The on-air
// slots and the strength marks are kept in two tables: a slot is usable when
// the station is on the air there and no stronger station is. So a station of
// class 0 (its country not in the class table) gets its real periods too.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

class DiagLog;
class GridModel;
class CodeTranslator;

inline constexpr int kDaySlots = 288;
inline constexpr int kSlotCount = kDaySlots + 1;
using SlotTable = std::array<int, kSlotCount>;

// The two headings of the list (65 characters each).
inline constexpr std::string_view kInterferingHeading =
    "--- Interfering stations ----------------------------------------";
inline constexpr std::string_view kUsableHeading =
    "--- Usable periods ----------------------------------------------";
// What the window shows when the database cannot be opened.
inline constexpr std::string_view kDatabaseNotFound = "database not found";

// A run of slots: first up to, not including, end (0 <= first < end <= 288).
struct SlotRange {
    int first = 0;
    int end = 0;
    bool operator==(const SlotRange &) const = default;
};

// The slots of the period from start up to, not including, end (texts hhmm,
// UTC). Minutes are cut down to their five-minute slot; an end before the
// start runs over midnight and gives two runs (the evening one first); an end
// equal to the start gives none; 0000 to 2400 gives the whole day.
std::vector<SlotRange> periodSlots(std::string_view start, std::string_view end);

// Marks the slots of periodSlots(start, end) with cls: each slot keeps the
// larger of its value and cls.
void markPeriod(SlotTable &slots, std::string_view start, std::string_view end, int cls);

// The slot's time as the list writes it: hours "." minutes, plain decimal
// integers (slot 84 is "7.0", 90 is "7.30", 288 is "24.0").
std::string slotTime(int slot);

// The usable runs of slots: those in which onair is not 0 and no strength mark
// is above cls, earliest first.
std::vector<SlotRange> usableRanges(const SlotTable &onair, const SlotTable &marks, int cls);
// The list line of a usable run: "From h.m to h.m".
std::string periodLine(SlotRange range);
// The usable periods as list lines, earliest first.
std::vector<std::string> usablePeriods(const SlotTable &onair, const SlotTable &marks, int cls);

// A list line as the When window and `ondalis-cli when` show it. A station
// name of the full 23 characters (columns 9 to 31) runs straight into the
// start time in column 32; such a line gets one blank between the two. Every
// other line (shorter names, whose column 31 is blank, the headings and the
// periods) is shown as it is.
std::string shownListLine(std::string_view line);

// Decides which database lines take part in the analysis and completes
// continuation records.
class RecordAcceptor {
  public:
    // Refuses a line shorter than 32 characters or whose column 32 (first digit
    // of the start hour) is not "0", "1" or "2". A continuation record (column
    // 10 and columns 1 to 7 blank) takes columns 1 to 31 of the previous
    // accepted record. The accepted line, completed, is then record() and the
    // previous accepted record.
    bool acceptRecord(std::string_view line);
    const std::string &record() const { return previous_; }
    // Empties the previous accepted record.
    void reset() { previous_.clear(); }

  private:
    std::string previous_;
    std::string work_;
};

// The cells of the selected result row that the analysis reads.
struct WhenSelection {
    std::string freq;     // "Freq." cell
    std::string station;  // "Station" cell: columns 8 to 29 of the record, unchanged
    std::string itu;      // "ITU" cell: the code, or the country name when decoded
};

// A record of the list and the class it is listed with.
struct WhenEntry {
    std::string record;  // the database line as read, continuation completed
    int cls = 0;
};

struct WhenResult {
    enum Status {
        NothingSelected,   // the heading row was selected: nothing happens
        DatabaseNotFound,  // message holds "database not found"; the list is empty
        Listed,            // lines holds the list
    };
    Status status = NothingSelected;
    std::vector<std::string> lines;
    std::string message;

    // What the lines are made of, for the day timeline.
    WhenSelection selection;
    int selectedClass = 0;
    std::vector<WhenEntry> own;     // the selected station's records
    std::vector<WhenEntry> others;  // every other record on the frequency
    std::vector<SlotRange> usable;  // the usable periods
};

// The translators the analysis uses: the reverse ITU translator (country name
// back to code, used when the ITU column is decoded) and the class translator.
struct WhenTranslators {
    CodeTranslator &reverseItu;
    CodeTranslator &cls;
};

// Runs the analysis for a selection against the station database at dbpath.
// A database that cannot be opened is logged by the reader
// ("errore apertura database: ") and gives DatabaseNotFound. Read errors raise
// IoError.
WhenResult whenAnalysis(const WhenSelection &sel, bool decodeitu, WhenTranslators tr, DiagLog &log,
                        const std::string &dbpath);

// The "When" command over the result grid: row is the selected row; row 0
// (the heading row, the only row of an empty grid) or a row outside the grid
// gives NothingSelected. Reads the cells of columns 1, 2 and 7 of the row.
WhenResult whenAnalysis(const GridModel &grid, int row, bool decodeitu, WhenTranslators tr,
                        DiagLog &log, const std::string &dbpath);
// The same against programDir() + "dbase.lst".
WhenResult whenAnalysis(const GridModel &grid, int row, bool decodeitu, WhenTranslators tr,
                        DiagLog &log);

}  // namespace ondalis
