// Band presets: the band file (bands.ini and its first-run default bands.1st)
// and the band table that the band window edits and the band selector reads.
//
// A band file holds one band a line: name "|" lower limit "|" upper limit,
// lines ended by CR LF, Latin-1 text. The limits are free text.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ondalis {

struct Band {
    std::string name;
    std::string lower;
    std::string upper;

    bool empty() const { return name.empty() && lower.empty() && upper.empty(); }
    bool operator==(const Band &) const = default;
};

// File names inside the program directory.
inline constexpr const char *kBandFile = "bands.ini";
inline constexpr const char *kBandDefaultFile = "bands.1st";

// Reads one line of a band file: the first 255 characters, three fields cut
// with extractField on "|"; missing fields are empty, a fourth is ignored.
Band parseBandLine(std::string line);
// The file line of a band: name|lower|upper, cut to 255 characters.
std::string bandLine(const Band &band);

// Reads every line of a band file. nullopt when the file cannot be opened;
// throws IoError when reading fails after it opened.
std::optional<std::vector<Band>> readBandFile(const std::string &path);
// Writes the bands in order, one line each with CR LF, replacing the file whole
// (AtomicFile: a failure leaves the old file as it was). Empty rows at the end
// of the list (the table's new-band row) are not written, so saving never adds
// "||" lines. Throws IoError naming the file and the system's reason when it
// cannot be created or written.
void writeBandFile(const std::string &path, const std::vector<Band> &bands);

// Start-up placement of the working band file: when dir + bands.ini cannot be
// opened and dir + bands.1st can, bands.1st is renamed to bands.ini. Returns
// true when it renamed.
bool placeBandFile(const std::string &dir);

// The band table: the bands in selector order, ending with the new-band row
// (an empty row in which a new band is typed). Rows are counted from 0 here;
// the band window shows row i as its grid row i + 1, below the header.
class BandTable {
  public:
    static constexpr const char *kHeader[3] = {"Band", "Lower lim.", "Upper lim."};

    // A new table holds one empty row.
    BandTable();

    const std::vector<Band> &rows() const { return rows_; }
    std::size_t size() const { return rows_.size(); }

    // Stores the bands in the table's last row one after the other, appending
    // an empty row after each, so the table ends with the new-band row.
    void load(const std::vector<Band> &bands);

    // Cell access by column 0 (name), 1 (lower), 2 (upper).
    const std::string &cell(int col, std::size_t row) const;
    void setCell(int col, std::size_t row, std::string text);

    // New-band row rule, run when a key is released in the grid: when the name
    // of the last row is not empty (the header's "Band" when no row is left),
    // appends an empty row and returns true.
    bool openNewBandRow();

    // Removes row, keeping it and its index as the undo store; enables undo.
    // A row outside the table is ignored (returns false).
    bool deleteRow(std::size_t row);
    bool undoAvailable() const { return undoAvailable_; }
    // Puts the last deleted row back at its index and disables undo. Returns
    // the index of the restored row, nullopt when undo is not available.
    std::optional<std::size_t> undo();
    // Appends a row and moves the rows from index on down by one, then stores
    // the band at index (an index past the end appends).
    std::size_t insertRow(std::size_t index, const Band &band);

    // Selector entries: every row's name, new-band row included.
    std::vector<std::string> selectorItems() const;
    // Limits of selector entry i (counted from 0); empty texts when the entry
    // does not exist, as an empty limit means no limit.
    Band entry(std::size_t i) const;

  private:
    std::vector<Band> rows_;
    Band undoBand_;
    std::size_t undoIndex_ = 0;
    bool undoAvailable_ = false;
};

}  // namespace ondalis
