#include "query/query.h"

#include <time.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <memory>
#include <span>
#include <utility>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "base/timeofday.h"
#include "codes/codetranslator.h"
#include "codes/maintranslators.h"
#include "query/report.h"
#include "station/bandfile.h"
#include "station/databasesnapshot.h"

namespace ondalis {

namespace {

// Trimmed of blanks and upper-cased (ASCII letters only).
std::string filterText(std::string_view s) {
    return toUpperAscii(trim(s));
}

}  // namespace

// ---- inputs -----------------------------------------------------------------

void clearQueryInputs(QueryInputs &in) {
    in.time.clear();
    in.lang.clear();
    in.itu.clear();
    in.low.clear();
    in.high.clear();
    in.name.clear();
}

bool lowLimitCopies(std::string_view low, std::string_view high) {
    return parseIntStrict(high) < parseIntStrict(low);
}

void lowLimitChanged(QueryInputs &in) {
    if (lowLimitCopies(in.low, in.high)) in.high = in.low;
}

void selectBand(QueryInputs &in, const BandTable &bands, std::size_t i) {
    Band b = bands.entry(i);
    in.low = b.lower;
    in.high = b.upper;
}

bool limitsAreBand(const QueryInputs &in, const BandTable &bands, std::size_t i) {
    if (i >= bands.size()) return false;
    const Band b = bands.entry(i);
    return in.low == b.lower && in.high == b.upper;
}

// ---- clock and times --------------------------------------------------------

int64_t systemLocalMs() {
    using namespace std::chrono;
    auto now = system_clock::now();
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count();
    time_t secs = static_cast<time_t>(ms / 1000);
    struct tm lt;
    localtime_r(&secs, &lt);
    return (static_cast<int64_t>(lt.tm_hour) * 3600 + lt.tm_min * 60 + lt.tm_sec) * 1000 +
           ms % 1000;
}

std::string longTimeFromMs(int64_t ms) {
    constexpr int64_t day = int64_t{kDaySeconds} * 1000;
    ms %= day;
    if (ms < 0) ms += day;
    int64_t s = ms / 1000;
    return longTimeText(static_cast<int>(s / 3600), static_cast<int>(s / 60 % 60),
                        static_cast<int>(s % 60));
}

std::string utcNowText(double zoneOffset, const LocalClock &clock) {
    int64_t shift = std::llround(zoneOffset * 3600000.0);
    return longTimeFromMs(clock() - shift);
}

int utcMinuteOfDay(double zoneOffset, const LocalClock &clock) {
    constexpr int64_t day = int64_t{kDaySeconds} * 1000;
    int64_t ms = (clock() - std::llround(zoneOffset * 3600000.0)) % day;
    if (ms < 0) ms += day;
    return static_cast<int>(ms / 60000);
}

void setTimeToNow(QueryInputs &in, double zoneOffset, const LocalClock &clock) {
    in.time = utcNowText(zoneOffset, clock);
}

std::optional<int> recordTime(std::string_view hhmm) {
    const int s = recordSeconds(hhmm);
    if (s < 0) return std::nullopt;
    return s;
}

std::optional<int> referenceTime(std::string_view text) {
    text = text.substr(0, std::min(text.size(), kShortText));
    if (text.empty()) return std::nullopt;
    auto t = readTimeOfDay(text);
    if (!t) return 0;
    long long s = std::llround(*t * kDaySeconds);
    if (s < 0) s = 0;
    if (s > kDaySeconds) s = kDaySeconds;
    return static_cast<int>(s);
}

// ---- the result grid --------------------------------------------------------

SortDirections initialSortDirections() {
    SortDirections d;
    d.fill(SortedUp);
    return d;
}

void setupResultGrid(GridModel &grid) {
    GridUpdateBlock block(grid);
    grid.setColCount(kResultColumnCount);
    grid.setRowCount(1);
    grid.setFixedRows(0);
    grid.setFixedCols(1);
    for (int c = 0; c < kResultColumnCount; ++c)
        grid.setCell(c, 0, std::string(kResultHeadings[c]));
    grid.setSearchMode(smExact);
    grid.setSortMode(SortedDown);
    grid.setStartDataCol(1);
    grid.setStartDataRow(1);
    grid.setAutoSize(false);
    grid.setFilename("None");
    // The rows a query writes point into their records.
    GridModel::RecordLayout layout;
    layout.cell = &resultCell;
    layout.columns = kResultColumnCount;
    layout.nameColumns[0] = rcLanguage;
    layout.nameColumns[1] = rcItu;
    grid.setRecordLayout(layout);
}

void sortResultColumn(GridModel &grid, SortDirections &directions, int col, DiagLog *log) {
    if (col < 0 || col >= kResultColumnCount) return;
    GridUpdateBlock block(grid);
    int top = grid.topRow();
    const std::string heading(grid.cell(col, 0));
    grid.setSortMode(directions[col]);
    // The empty row that a key or a click below the last row appended for a
    // new entry stays the last row: sorted, its line of separators would come
    // first and be saved and printed as a row.
    const bool entryRow =
        grid.rowCount() > grid.startDataRow() + 1 && writtenRowCount(grid) < grid.rowCount();
    if (entryRow) grid.setRowCount(grid.rowCount() - 1);
    if (log) log->logSortStart(heading);
    grid.sortColumn(col);
    if (log) log->logSortEnd(heading);
    if (entryRow) grid.setRowCount(grid.rowCount() + 1);
    directions[col] = directions[col] == SortedUp ? SortedDown : SortedUp;
    if (grid.rowCount() > 1) grid.setFixedRows(grid.startDataRow());
    grid.setTopRow(top);
    grid.numberRows(0);
}

// ---- addRecordToGrid -----------------------------------------------------------------

namespace {

int32_t limitValue(const std::string &text, const char *which) {
    if (const auto value = parseInt32(text)) return *value;
    throw IntOverflowError(std::string("Integer overflow: the ") + which + " limit \"" + text +
                           "\" does not fit a whole number");
}

}  // namespace

QueryLimits queryLimits(const QueryInputs &in) {
    QueryLimits l;
    l.classLimit = in.classLimit;
    if (!in.low.empty()) l.low = limitValue(in.low, "low");
    if (!in.high.empty()) l.high = limitValue(in.high, "high");
    return l;
}

int ClassCache::operator()(std::string_view code) {
    last_ = nullptr;
    if (!known_.packable(code)) return classOfCountry(cls_, code);
    if ((last_ = known_.find(code))) return last_->cls;
    last_ = &known_.insert(code, Known{classOfCountry(cls_, code)});
    return last_->cls;
}

namespace {

// The decoded text of each code met in one query or decoding pass, found by
// the cell as it stands: the code's column with its blanks, which the decoder
// trims only the first time. A cell too long to be packed is decoded each time.
class DecodeCache {
  public:
    // A decoded text, and its number among the names of the grid it is shown
    // in (0 until asked for).
    struct Decoded {
        std::string text;
        std::uint16_t name = 0;
        // The number of the text among the grid's names; 0 when the grid keeps
        // no more names.
        std::uint16_t nameIn(GridModel &grid) {
            if (name == 0) name = grid.nameNumber(text);
            return name;
        }
    };
    explicit DecodeCache(std::function<std::string(std::string_view)> decode)
        : decode_(std::move(decode)) {}
    // The text stays valid until the next call.
    Decoded &operator()(std::string_view cell) {
        if (!known_.packable(cell)) return other_ = Decoded{decode_(trimView(cell))};
        if (Decoded *text = known_.find(cell)) return *text;
        return known_.insert(cell, Decoded{decode_(trimView(cell))});
    }

  private:
    std::function<std::string(std::string_view)> decode_;
    PackedCodeMap<Decoded> known_{256};  // a season uses some hundred codes
    Decoded other_;
};

// The records of a streamed read that became rows, kept for the rows to point
// into (the reader's buffer is written over by the next lines). Only the
// columns the rows show are kept.
class RecordStore {
  public:
    std::string_view keep(std::string_view record) {
        record = record.substr(0, std::min(record.size(), kResultCellColumns[rcService].last));
        if (chunks_.empty() || used_ + record.size() > kChunkBytes) {
            // The chunks of an earlier use are used again before new ones.
            if (chunks_.empty() || ++current_ == chunks_.size()) {
                chunks_.push_back(std::make_unique<char[]>(kChunkBytes));
                current_ = chunks_.size() - 1;
            }
            used_ = 0;
        }
        char *at = chunks_[current_].get() + used_;
        std::memcpy(at, record.data(), record.size());
        used_ += record.size();
        return std::string_view(at, record.size());
    }
    // Forgets the records kept (no row may point into them any more); the
    // memory is kept for the next ones.
    void clear() {
        current_ = 0;
        used_ = 0;
    }

  private:
    static constexpr std::size_t kChunkBytes = 64 * 1024;  // more than any record
    std::vector<std::unique_ptr<char[]>> chunks_;
    std::size_t current_ = 0;
    std::size_t used_ = 0;
};

}  // namespace

namespace {

// What a new row gets besides the record's columns: its number, and the names
// of its codes when the query decodes them and nothing before the decoding
// needs the code (the language and ITU filters, the most-probable pass). The
// rows then need no second pass.
struct RowExtras {
    bool number = false;
    DecodeCache *language = nullptr;
    DecodeCache *country = nullptr;
    bool stopped = false;  // a decoding error ended the decoding
    // Where rows may point: the snapshot's text (held as snapshotHeld), and
    // a store for the records of a streamed read (held once it keeps one).
    // Neither: the rows are written as strings.
    std::string_view snapshotText;
    int snapshotHeld = 0;
    std::shared_ptr<RecordStore> store;
    int storeHeld = 0;
    // Where the number of the decoded name of the next row's country is kept
    // per code (0: not yet), set for each row by the loop that offers it; the
    // country is then decoded once per code and not looked up per row.
    std::uint16_t *countryName = nullptr;
};

// Writes the row as a record row; false when it cannot point anywhere (the
// row is then written as strings).
bool addRecordRow(std::string_view record, int row, GridModel &grid, RowExtras &extras) {
    std::uint16_t names[2] = {0, 0};
    int i = 0;
    for (int c : {rcLanguage, rcItu}) {
        DecodeCache *decoder = c == rcLanguage ? extras.language : extras.country;
        const int at = i++;
        if (!decoder || extras.stopped) continue;
        std::uint16_t *const kept = c == rcItu ? extras.countryName : nullptr;
        if (kept && *kept) {
            names[at] = *kept;
            continue;
        }
        try {
            names[at] = (*decoder)(resultCell(record, c)).nameIn(grid);
            if (names[at] == 0) return false;
            if (kept) *kept = names[at];
        } catch (const std::exception &) {
            // Decoding ends here; this cell and the rest stay coded.
            extras.stopped = true;
        }
    }
    const std::string_view text = extras.snapshotText;
    int held = 0;
    // Whether the record lies in the snapshot's text (compared as addresses:
    // the record may lie anywhere else).
    const auto at = reinterpret_cast<std::uintptr_t>(record.data());
    const auto from = reinterpret_cast<std::uintptr_t>(text.data());
    if (extras.snapshotHeld && at >= from && at + record.size() <= from + text.size()) {
        held = extras.snapshotHeld;
    } else if (extras.store) {
        if (extras.storeHeld == 0) extras.storeHeld = grid.holdRecords(extras.store);
        held = extras.storeHeld;
        record = extras.store->keep(record);
    } else {
        return false;
    }
    grid.setRecordRow(row, record, held, static_cast<std::uint32_t>(row), names);
    return true;
}

// The class and frequency limits: the class of the record's country is at
// least the class limit or 0, and its whole kHz lies inside the limits.
inline bool passesLimits(int cls, int32_t khz, const QueryLimits &limits) {
    if (!(cls >= limits.classLimit || cls == 0)) return false;
    if (limits.low && khz < *limits.low) return false;
    if (limits.high && khz > *limits.high) return false;
    return true;
}

// A record that passed the limits becomes the next row (unless lock) and an
// entry of the summary. The grid's rows in use are counted apart: rows from
// `used` on are left over from the previous query and are written over instead
// of being freed and allocated again.
void addRow(std::string_view record, bool lock, GridModel &grid, QuerySummary &summary, int &used,
            RowExtras &extras) {
    const std::string_view itu = columns(record, kItuColumns);
    std::uint16_t *const countryName = std::exchange(extras.countryName, nullptr);
    if (lock) {
        if (!summary.full()) summary.add(resultCell(record, rcStation), itu);
        return;
    }
    const int row = used++;
    if (row >= grid.rowCount()) grid.setRowCount(row + 1);
    grid.setRow(row);
    if (extras.snapshotHeld || extras.store) {
        const bool stopped = extras.stopped;
        extras.countryName = countryName;
        const bool written = addRecordRow(record, row, grid, extras);
        extras.countryName = nullptr;
        if (written) {
            // Once the summary is full, nothing more goes in: the name is not trimmed.
            if (!summary.full()) summary.add(trimView(resultCell(record, rcStation)), itu);
            return;
        }
        extras.stopped = stopped;  // the row is decoded again below
    }
    // The whole row is put together as views into the record (and into the
    // decoded names) and written in one go: no temporaries, and the cells of a
    // row left over from the previous query are written over in place.
    // A record that reaches its "Mod." columns, every imported one, holds the
    // cells up to there whole.
    std::array<std::string_view, kResultColumnCount> texts;
    const bool whole = record.size() >= kResultCellColumns[rcMod].last;
    for (int c = rcFreq; c < kResultColumnCount; ++c) {
        const ColumnRange r = kResultCellColumns[c];
        texts[c] = whole && c <= rcMod
                       ? std::string_view(record.data() + r.first - 1, r.last - r.first + 1)
                       : resultCell(record, c);
    }
    // As the decoding pass does it: the language, then the country; a decoding
    // error leaves the rest coded.
    for (int c : {rcLanguage, rcItu}) {
        DecodeCache *decoder = c == rcLanguage ? extras.language : extras.country;
        if (!decoder || extras.stopped) continue;
        try {
            texts[c] = (*decoder)(texts[c]).text;
        } catch (const std::exception &) {
            // Decoding ends here; this cell and the rest stay coded.
            extras.stopped = true;
        }
    }
    int first = rcFreq;
    char number[16];
    if (extras.number) {
        auto [end, ec] = std::to_chars(number, number + sizeof number, row);
        texts[rcNumber] = std::string_view(number, static_cast<std::size_t>(end - number));
        first = rcNumber;
    }
    grid.setRowCells(row, first, std::span<const std::string_view>(texts).subspan(first));
    // Once the summary is full, nothing more goes in: the name is not trimmed.
    if (!summary.full()) summary.add(trimView(texts[rcStation]), itu);
}

// addRecordToGrid with the rows in use counted apart (addRow).
bool offer(std::string_view record, const QueryLimits &limits, bool lock, GridModel &grid,
           QuerySummary &summary, ClassCache &classes, int &used, RowExtras &extras) {
    if (!passesLimits(classes(columns(record, kItuColumns)), wholeKhz(record), limits))
        return false;
    extras.countryName = classes.lastNameSlot();
    addRow(record, lock, grid, summary, used, extras);
    return true;
}

}  // namespace

bool addRecordToGrid(std::string_view record, const QueryLimits &limits, bool lock, GridModel &grid,
                     QuerySummary &summary, ClassCache &classes) {
    int used = grid.rowCount();
    RowExtras none;
    return offer(record, limits, lock, grid, summary, classes, used, none);
}

// ---- the passes -------------------------------------------------------------

void mostProbablePass(GridModel &grid, SortDirections &directions, CodeTranslator &cls) {
    GridUpdateBlock block(grid);
    grid.setCol(0);
    sortResultColumn(grid, directions, grid.col());
    int rows = grid.rowCount();
    if (rows <= 2) return;
    // Walk down the rows comparing each survivor with the next row: of two rows
    // with the same frequency text the one of the lower class goes, equal classes
    // both stay. The survivors are packed towards the top as the walk goes.
    ClassCache classes(cls);
    int kept = 1;  // rows 1 .. kept are the survivors; row kept is the current one
    int keptclass = classes(grid.cell(rcItu, 1));
    std::string undo;
    bool deleted = false;
    for (int r = 2; r < rows; ++r) {
        int rclass = classes(grid.cell(rcItu, r));
        if (grid.cell(rcFreq, kept) != grid.cell(rcFreq, r) || keptclass == rclass) {
            ++kept;
            if (kept != r) grid.copyRow(r, kept);
            keptclass = rclass;
        } else if (keptclass < rclass) {
            undo = grid.rowText(kept);
            deleted = true;
            grid.copyRow(r, kept);
            keptclass = rclass;
        } else {
            undo = grid.rowText(r);
            deleted = true;
        }
    }
    if (deleted) {
        grid.setRowCount(kept + 1);
        grid.setUndoString(undo);
    }
}

void filterPass(GridModel &grid, std::string_view lang, std::string_view itu,
                std::string_view name) {
    GridUpdateBlock block(grid);
    int removed = 0;
    int rows = grid.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (removed > 0) grid.copyRow(r, r - removed);
        int at = r - removed;
        if (!lang.empty() && lang != filterText(grid.cell(rcLanguage, at)))
            ++removed;
        else if (!itu.empty() && itu != filterText(grid.cell(rcItu, at)))
            ++removed;
        else if (!name.empty() &&
                 filterText(grid.cell(rcStation, at)).find(name) == std::string::npos)
            ++removed;
    }
    if (removed > 0) grid.setRowCount(rows - removed);
}

void stationPass(GridModel &grid, const std::vector<std::string> &keys) {
    GridUpdateBlock block(grid);
    int kept = 1;
    const int rows = grid.rowCount();
    for (int r = 1; r < rows; ++r) {
        if (!std::binary_search(keys.begin(), keys.end(), filterText(grid.cell(rcStation, r))))
            continue;
        if (kept != r) grid.copyRow(r, kept);
        ++kept;
    }
    if (kept < rows) grid.setRowCount(kept);
}

namespace {

DecodeCache languageDecoder(CodeTranslator &lang) {
    return DecodeCache([&lang](std::string_view code) { return lang.translate(code, ""); });
}

DecodeCache countryDecoder(CodeTranslator &itu) {
    return DecodeCache([&itu](std::string_view code) {
        std::string text = itu.translate(code, "");
        std::string name = extractField(text, '*');
        return extractField(name, '#');
    });
}

}  // namespace

struct QueryMemory::Kept {
    const CodeTranslator *lang = nullptr;
    const CodeTranslator *itu = nullptr;
    std::uint64_t langRevision = 0;
    std::uint64_t ituRevision = 0;
    std::uint64_t grid = 0;
    std::optional<DecodeCache> langnames;
    std::optional<DecodeCache> itunames;
    // The stores of the last streamed queries: one the grid no longer holds
    // is used again, its memory already in place.
    std::shared_ptr<RecordStore> stores[2];
    std::size_t nextStore = 0;
};

QueryMemory::QueryMemory() : kept_(std::make_unique<Kept>()) {}
QueryMemory::~QueryMemory() = default;

namespace {

// The decoders of a query: those kept in the memory while they still decode
// the same into the same grid, else fresh ones.
struct Decoders {
    Decoders(QueryMemory *memory, CodeTranslator &lang, CodeTranslator &itu, const GridModel &grid)
        : freshLang(languageDecoder(lang)), freshItu(countryDecoder(itu)) {
        if (!memory || lang.onError || itu.onError) return;
        QueryMemory::Kept &k = memory->kept();
        if (!k.langnames || k.lang != &lang || k.itu != &itu || k.langRevision != lang.revision() ||
            k.ituRevision != itu.revision() || k.grid != grid.serial()) {
            k.lang = &lang;
            k.itu = &itu;
            k.langRevision = lang.revision();
            k.ituRevision = itu.revision();
            k.grid = grid.serial();
            k.langnames.emplace(languageDecoder(lang));
            k.itunames.emplace(countryDecoder(itu));
        }
        langnames = &*k.langnames;
        itunames = &*k.itunames;
    }
    DecodeCache freshLang, freshItu;
    DecodeCache *langnames = &freshLang;
    DecodeCache *itunames = &freshItu;
};

// A store for the records of a streamed query: one the memory keeps and
// nothing else holds, else a new one (kept in the memory for later queries).
std::shared_ptr<RecordStore> recordStore(QueryMemory *memory) {
    if (!memory) return std::make_shared<RecordStore>();
    QueryMemory::Kept &k = memory->kept();
    for (std::shared_ptr<RecordStore> &store : k.stores) {
        if (store && store.use_count() == 1) {
            store->clear();
            return store;
        }
    }
    std::shared_ptr<RecordStore> &slot = k.stores[k.nextStore++ % std::size(k.stores)];
    slot = std::make_shared<RecordStore>();
    return slot;
}

void decodeRows(GridModel &grid, bool languages, bool countries, DecodeCache &langnames,
                DecodeCache &itunames) {
    GridUpdateBlock block(grid);
    try {
        for (int r = 1; r < grid.rowCount(); ++r) {
            // A row that points into its record goes on doing so.
            for (const int c : {rcLanguage, rcItu}) {
                if (!(c == rcLanguage ? languages : countries)) continue;
                DecodeCache::Decoded &name =
                    (c == rcLanguage ? langnames : itunames)(grid.cell(c, r));
                if (const std::uint16_t number = name.nameIn(grid))
                    grid.setCellName(c, r, number);
                else
                    grid.setCell(c, r, name.text);
            }
        }
    } catch (const std::exception &) {
        // The rest of the grid stays coded.
    }
}

}  // namespace

void decodePass(GridModel &grid, bool languages, bool countries, CodeTranslator &lang,
                CodeTranslator &itu) {
    // A result shows the same few codes over and over: each code is translated
    // once per pass.
    DecodeCache langnames = languageDecoder(lang);
    DecodeCache itunames = countryDecoder(itu);
    decodeRows(grid, languages, countries, langnames, itunames);
}

// ---- the query --------------------------------------------------------------

QueryResult runQuery(const QueryInputs &in, QueryContext &ctx) {
    QueryResult result;
    // Everything that can raise on the inputs is read before anything changes.
    const QueryLimits limits = queryLimits(in);
    const std::optional<int> t = referenceTime(in.time);
    const bool decodeLang = in.decodeLang;
    const bool decodeItu = in.decodeItu;
    const bool lock = in.lock;
    const std::string langFilter = filterText(in.lang);
    const std::string ituFilter = filterText(in.itu);
    const std::string nameFilter = filterText(in.name);
    const bool filtering =
        !langFilter.empty() || !ituFilter.empty() || !nameFilter.empty() || in.stations.has_value();

    // The work that can be done while the rows are written.
    Decoders decoders(ctx.memory, ctx.translators.lang, ctx.translators.itu, ctx.grid);
    DecodeCache &langnames = *decoders.langnames;
    DecodeCache &itunames = *decoders.itunames;
    // An extension reads the ITU codes of the rows after they are all in.
    QueryExtension *const extension = ctx.extension;
    const bool perFrequency = extension && extension->keepsPerFrequency();
    const bool thinned = in.mostProbable || perFrequency;
    RowExtras extras;
    extras.number = !thinned && !filtering;
    if (decodeLang && langFilter.empty()) extras.language = &langnames;
    if (decodeItu && ituFilter.empty() && !thinned && !extension) extras.country = &itunames;

    GridModel &grid = ctx.grid;
    GridUpdateBlock block(grid);
    ctx.summary.clear();
    // With the lock off the grid is cut to its heading row. The rows are kept
    // until the records are in, to be written over; whatever way the reading
    // ends, the grid holds the heading row and the rows found.
    int used = 1;
    struct Cut {
        GridModel &grid;
        const int &used;
        bool on;
        ~Cut() {
            if (on) grid.setRowCount(used);
        }
    } cut{grid, used, !lock};

    const std::string path = ctx.databaseFile.empty() ? databasePath() : ctx.databaseFile;
    DatabaseSnapshot *snapshot = ctx.snapshot;
    DatabaseLines lines;
    bool opened = true;
    if (snapshot) {
        const DatabaseSnapshot::State state = snapshot->refresh(path, ctx.log);
        if (state == DatabaseSnapshot::State::TooLarge) snapshot = nullptr;
        opened = state != DatabaseSnapshot::State::NotOpened;
    }
    if (opened && !snapshot) opened = lines.open(path, ctx.log);
    if (!opened) {
        ctx.summary.setText(std::string(kNoDataSummary));
        result.databaseMissing = true;
        return result;
    }
    // The rows point into the records: those of the snapshot, or those of the
    // streamed read, kept as they become rows.
    if (!lock && grid.recordLayout().columns > 0) {
        if (snapshot) {
            extras.snapshotText = *snapshot->texts();
            extras.snapshotHeld = grid.holdRecords(snapshot->texts());
        }
        extras.store = recordStore(ctx.memory);
    }
    {
        ClassCache classes(ctx.translators.cls);
        const bool timed = t.has_value();
        const int at = t.value_or(0);
        const bool dayLimits = in.days.any();
        const bool next = in.days.startingWithin.has_value();
        UpcomingRecords upcoming;
        // One record of the database in order, with its period (either end -1
        // when unreadable); classOf gives the class of its country, khzOf its
        // whole kHz (worked out only for a record on the air).
        auto visit = [&](std::string_view record, std::string_view dates, int start, int stop,
                         auto &&classOf, auto &&khzOf) {
            ++result.records;
            if (start < 0 || stop < 0) {
                start = 0;
                stop = kDaySeconds;
                ctx.log.logBadRecord(longTimeFromMs(ctx.clock()), record);
            }
            if (dayLimits) {
                // "Next" asks what starts soon instead of what is on the air.
                if (!next && timed && !onTheAir(start, stop, at)) return;
                int ahead = 0;
                if (!passesDayLimits(in.days, record, dates, start, stop, t, ahead)) return;
                ++result.onAir;
                if (next)
                    upcoming.add(record, ahead);
                else if (passesLimits(classOf(), khzOf(), limits))
                    addRow(record, lock, grid, ctx.summary, used, extras);
                return;
            }
            if (timed && !onTheAir(start, stop, at)) return;
            ++result.onAir;
            if (passesLimits(classOf(), khzOf(), limits))
                addRow(record, lock, grid, ctx.summary, used, extras);
        };
        if (snapshot && !dayLimits && snapshot->classesKnown(ctx.translators.cls)) {
            // Every class is known and none fails: only the records within the
            // frequency limits can pass; the others would only be counted, and
            // logged when their period does not read as a time.
            const std::vector<DatabaseSnapshot::Record> &all = snapshot->records();
            result.records = static_cast<long long>(all.size());
            for (const std::uint32_t i : snapshot->unreadablePeriods())
                ctx.log.logBadRecord(longTimeFromMs(ctx.clock()), snapshot->text(all[i]));
            result.onAir = timed ? snapshot->onAirCount(at) : result.records;
            std::vector<std::uint16_t> countryNames(snapshot->codes().size());
            snapshot->forEachWithin(limits.low, limits.high, [&](std::uint32_t i) {
                const DatabaseSnapshot::Record &r = all[i];
                const bool readable = r.start >= 0 && r.stop >= 0;
                if (timed && readable && !onTheAir(r.start, r.stop, at)) return;
                if (passesLimits(snapshot->classOf(r), r.khz, limits)) {
                    extras.countryName = &countryNames[r.code];
                    addRow(snapshot->text(r), lock, grid, ctx.summary, used, extras);
                }
            });
        } else if (snapshot) {
            // The class of each country once per query, in the order the
            // records first ask for it, as the streamed read does.
            const std::vector<std::string> &codes = snapshot->codes();
            std::vector<std::optional<int>> classByCode(codes.size());
            std::vector<std::uint16_t> countryNames(codes.size());
            for (const DatabaseSnapshot::Record &r : snapshot->records()) {
                auto classOf = [&] {
                    std::optional<int> &cls = classByCode[r.code];
                    if (!cls) cls = classOfCountry(ctx.translators.cls, codes[r.code]);
                    extras.countryName = &countryNames[r.code];
                    return *cls;
                };
                visit(snapshot->text(r), snapshot->dates(r), r.start, r.stop, classOf,
                      [&] { return r.khz; });
            }
        } else {
            StationRecords records(lines);
            for (;;) {
                const std::string_view record = records.nextRecord();
                if (!record.data()) break;
                const Period period = periodOf(record);
                visit(
                    record, records.dates(), period.start, period.stop,
                    [&] {
                        const int cls = classes(columns(record, kItuColumns));
                        extras.countryName = classes.lastNameSlot();
                        return cls;
                    },
                    [&] { return wholeKhz(record); });
            }
        }
        extras.countryName = nullptr;
        for (const std::string_view record : upcoming.soonestFirst())
            offer(record, limits, lock, grid, ctx.summary, classes, used, extras);
    }
    lines.close();
    if (!lock) grid.setRowCount(used);
    cut.on = false;

    if (!lock) {
        if (grid.rowCount() >= 2) grid.setFixedRows(1);
        if (perFrequency)
            extension->keepPerFrequency(grid, ctx.sortDirections);
        else if (in.mostProbable)
            mostProbablePass(grid, ctx.sortDirections, ctx.translators.cls);
        if (filtering) filterPass(grid, langFilter, ituFilter, nameFilter);
        if (in.stations) stationPass(grid, *in.stations);
        if (extension) extension->beforeDecoding(grid);
        result.gridChanged = true;
        result.found = grid.rowCount() - 1;
        result.foundText = "Found: " + std::to_string(result.found);
        const bool langLeft = decodeLang && !extras.language && !extras.stopped;
        const bool ituLeft = decodeItu && !extras.country && !extras.stopped;
        if (langLeft || ituLeft) decodeRows(grid, langLeft, ituLeft, langnames, itunames);
    }
    if (lock || !extras.number) grid.numberRows(0);
    return result;
}

}  // namespace ondalis
