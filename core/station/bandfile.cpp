#include "station/bandfile.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "base/fileroutines.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

const std::string kEmpty;

// The cell of a band by column: 0 name, 1 lower limit, 2 upper limit.
template <typename B>
auto field(B &band, int col) -> decltype(&band.name) {
    switch (col) {
        case 0:
            return &band.name;
        case 1:
            return &band.lower;
        case 2:
            return &band.upper;
        default:
            return nullptr;
    }
}

}  // namespace

Band parseBandLine(std::string line) {
    if (line.size() > kShortText) line.resize(kShortText);
    Band band;
    band.name = extractField(line, '|');
    band.lower = extractField(line, '|');
    band.upper = extractField(line, '|');
    return band;
}

std::string bandLine(const Band &band) {
    return cutToShortText(band.name + "|" + band.lower + "|" + band.upper);
}

std::optional<std::vector<Band>> readBandFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open()) return std::nullopt;
    std::vector<Band> bands;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        bands.push_back(parseBandLine(std::move(line)));
    }
    if (in.bad()) throw IoError(errno ? errno : EIO, "Read error: " + path);
    return bands;
}

void writeBandFile(const std::string &path, const std::vector<Band> &bands) {
    std::size_t count = bands.size();
    while (count > 0 && bands[count - 1].empty()) --count;
    AtomicFile out(path);
    for (std::size_t i = 0; i < count; ++i) out.writeLine(bandLine(bands[i]));
    out.commit();
}

bool placeBandFile(const std::string &dir) {
    const std::string working = dir + kBandFile;
    const std::string firstrun = dir + kBandDefaultFile;
    if (canReadFile(working) == 0 || canReadFile(firstrun) != 0) return false;
    return std::rename(firstrun.c_str(), working.c_str()) == 0;
}

BandTable::BandTable() : rows_(1) {}

void BandTable::load(const std::vector<Band> &bands) {
    for (const Band &band : bands) {
        rows_.back() = band;
        rows_.emplace_back();
    }
}

const std::string &BandTable::cell(int col, std::size_t row) const {
    if (row >= rows_.size()) return kEmpty;
    const std::string *text = field(rows_[row], col);
    return text ? *text : kEmpty;
}

void BandTable::setCell(int col, std::size_t row, std::string text) {
    if (row >= rows_.size()) return;
    if (std::string *target = field(rows_[row], col)) *target = std::move(text);
}

bool BandTable::openNewBandRow() {
    const std::string_view lastname =
        rows_.empty() ? std::string_view(kHeader[0]) : std::string_view(rows_.back().name);
    if (lastname.empty()) return false;
    rows_.emplace_back();
    return true;
}

bool BandTable::deleteRow(std::size_t row) {
    if (row >= rows_.size()) return false;
    undoBand_ = rows_[row];
    undoIndex_ = row;
    undoAvailable_ = true;
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    return true;
}

std::optional<std::size_t> BandTable::undo() {
    if (!undoAvailable_) return std::nullopt;
    undoAvailable_ = false;
    return insertRow(undoIndex_, undoBand_);
}

std::size_t BandTable::insertRow(std::size_t index, const Band &band) {
    if (index > rows_.size()) index = rows_.size();
    rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(index), band);
    return index;
}

std::vector<std::string> BandTable::selectorItems() const {
    std::vector<std::string> items;
    items.reserve(rows_.size());
    for (const Band &band : rows_) items.push_back(band.name);
    return items;
}

Band BandTable::entry(std::size_t i) const {
    return i < rows_.size() ? rows_[i] : Band{};
}

}  // namespace ondalis
