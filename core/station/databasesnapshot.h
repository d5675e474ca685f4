// The records of the station database held in memory between queries, for as
// long as the file stays the same. A frequency server answers request after
// request; reading and taking apart the whole file for each one costs far more
// than the query itself. The file is looked at (device, inode, size,
// modification and change times) before every use and read again when any of
// these differ, so an import, which puts a new file in place, or an edit is seen
// by the next query. No file handle is kept between queries.
//
// The records are those the query's reading loop gives (record test,
// continuation records completed, dates taken off), in database order, each with
// what every query needs of it worked out once: its on-air period, its whole kHz
// and its country code.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

class CodeTranslator;
class DiagLog;

class DatabaseSnapshot {
  public:
    // A larger file is not held: the query streams it as it always did.
    static constexpr std::size_t kDefaultMaxBytes = 64u << 20;

    explicit DatabaseSnapshot(std::size_t maxBytes = kDefaultMaxBytes) : maxBytes_(maxBytes) {}

    enum class State {
        Current,    // the records of the file as it is now are held
        NotOpened,  // the file cannot be opened (logged as the query logs it)
        TooLarge,   // the file is larger than the bound: nothing is held
    };
    // Makes the snapshot that of the file at path: nothing to do when the file
    // is the one read last, else it is read again. A read error raises IoError
    // and leaves nothing held.
    State refresh(const std::string &path, DiagLog &log);

    struct Record {
        std::uint32_t offset = 0;       // of the record text in the snapshot's text
        std::uint16_t length = 0;       // the record text
        std::uint16_t datesLength = 0;  // the date columns, right behind it
        std::int32_t start = 0;         // on-air period in seconds, -1: unreadable
        std::int32_t stop = 0;
        std::int32_t khz = 0;    // whole kHz of columns 1-5
        std::uint32_t code = 0;  // index of its ITU columns 78-80 in codes()
    };
    const std::vector<Record> &records() const { return records_; }
    std::string_view text(const Record &r) const {
        return std::string_view(*text_).substr(r.offset, r.length);
    }
    std::string_view dates(const Record &r) const {
        return std::string_view(*text_).substr(r.offset + r.length, r.datesLength);
    }
    // The text every record lies in. Each reading of the file makes a new one,
    // so a holder of it (the rows of a grid) keeps what it points into however
    // the snapshot changes.
    const std::shared_ptr<const std::string> &texts() const { return text_; }
    // The distinct ITU columns of the records, as they stand (blanks kept).
    const std::vector<std::string> &codes() const { return codes_; }
    // The records whose period does not read as a time, in database order.
    const std::vector<std::uint32_t> &unreadablePeriods() const { return unreadable_; }

    // The positions of the records whose whole kHz lies within low..high (no
    // limit where none is given), in database order. The span stays valid until
    // the next call or refresh.
    std::span<const std::uint32_t> recordsWithin(std::optional<std::int32_t> low,
                                                 std::optional<std::int32_t> high);
    // Calls visit(position) for the records within low..high, in database
    // order; without either limit every record is visited as it stands, with
    // no positions gathered.
    template <class Visit>
    void forEachWithin(std::optional<std::int32_t> low, std::optional<std::int32_t> high,
                       Visit &&visit) {
        if (!low && !high) {
            for (std::uint32_t i = 0; i < records_.size(); ++i) visit(i);
            return;
        }
        for (const std::uint32_t i : recordsWithin(low, high)) visit(i);
    }
    // How many records are on the air at t (seconds of the day), a record whose
    // period does not read as a time counting as on the air all day.
    long long onAirCount(int t);

    // Works out the class of every code by the class table cls (classOfCountry),
    // once for each revision of the table. False when some code's class cannot be
    // worked out (it does not fit a whole number): the caller then asks for the
    // classes record by record, where the failure belongs.
    bool classesKnown(CodeTranslator &cls);
    // The class of a record's code; only after classesKnown() gave true.
    int classOf(const Record &r) const { return classes_[r.code]; }

    // How many times the file was read (tests and benchmarks).
    std::size_t reads() const { return reads_; }
    // Forgets the records; the next refresh reads the file.
    void clear();

  private:
    struct FileIdentity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = -1;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const FileIdentity &) const = default;
    };
    static bool identify(const std::string &path, FileIdentity &out);
    State read(const std::string &path, DiagLog &log);

    std::size_t maxBytes_;
    bool held_ = false;
    std::string path_;
    FileIdentity identity_;
    std::shared_ptr<const std::string> text_ = std::make_shared<const std::string>();
    std::vector<Record> records_;
    std::vector<std::string> codes_;
    std::vector<std::uint32_t> unreadable_;
    std::vector<std::uint32_t> byKhz_;   // positions, ordered by whole kHz, then position
    std::vector<std::uint32_t> within_;  // scratch of recordsWithin
    // A range holding more than 1/kWideRangeShare of the records is gathered
    // by a pass over the records rather than by sorting its positions.
    static constexpr std::size_t kWideRangeShare = 8;
    std::optional<std::pair<int, long long>> onAir_;  // the last t asked and its count
    // The classes of codes_ and the class table they were worked out by.
    std::vector<int> classes_;
    const CodeTranslator *classTable_ = nullptr;
    std::uint64_t classRevision_ = 0;
    bool classesComplete_ = false;
    std::size_t reads_ = 0;
};

}  // namespace ondalis
