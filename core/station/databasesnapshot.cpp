#include "station/databasesnapshot.h"

#include <sys/stat.h>

#include <algorithm>
#include <numeric>
#include <unordered_map>

#include "codes/codetranslator.h"
#include "station/recordfields.h"
#include "station/stationdb.h"

namespace ondalis {

bool DatabaseSnapshot::identify(const std::string &path, FileIdentity &out) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return false;
    out.device = st.st_dev;
    out.inode = st.st_ino;
    out.size = st.st_size;
    out.modifiedNs = std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    out.changedNs = std::int64_t(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
    return true;
}

void DatabaseSnapshot::clear() {
    held_ = false;
    path_.clear();
    identity_ = FileIdentity{};
    if (!text_->empty()) text_ = std::make_shared<const std::string>();
    records_.clear();
    codes_.clear();
    unreadable_.clear();
    byKhz_.clear();
    within_.clear();
    onAir_.reset();
    classes_.clear();
    classTable_ = nullptr;
    classesComplete_ = false;
}

DatabaseSnapshot::State DatabaseSnapshot::refresh(const std::string &path, DiagLog &log) {
    FileIdentity now;
    if (held_ && path == path_ && identify(path, now) && now == identity_) return State::Current;
    return read(path, log);
}

DatabaseSnapshot::State DatabaseSnapshot::read(const std::string &path, DiagLog &log) {
    clear();
    FileIdentity before;
    const bool known = identify(path, before);
    if (known && before.size > off_t(maxBytes_)) return State::TooLarge;
    DatabaseLines lines;
    if (!lines.open(path, log)) return State::NotOpened;
    ++reads_;

    std::string text;
    std::vector<Record> records;
    std::vector<std::string> codes;
    std::unordered_map<std::string, std::uint32_t> codeIndex;
    if (known) text.reserve(std::size_t(before.size));
    StationRecords reader(lines);
    for (;;) {
        const std::string_view record = reader.nextRecord();
        if (!record.data()) break;
        const std::string_view dates = reader.dates();
        // The file may have grown since it was looked at.
        if (text.size() + record.size() + dates.size() > maxBytes_) {
            lines.close();
            return State::TooLarge;
        }
        Record r;
        r.offset = std::uint32_t(text.size());
        r.length = std::uint16_t(record.size());
        r.datesLength = std::uint16_t(dates.size());
        const Period period = periodOf(record);
        r.start = period.start;
        r.stop = period.stop;
        r.khz = wholeKhz(record);
        const auto [it, added] =
            codeIndex.try_emplace(std::string(columns(record, kItuColumns)), codes.size());
        if (added) codes.push_back(it->first);
        r.code = it->second;
        if (r.start < 0 || r.stop < 0) unreadable_.push_back(std::uint32_t(records.size()));
        text.append(record).append(dates);
        records.push_back(r);
    }
    lines.close();

    text_ = std::make_shared<const std::string>(std::move(text));
    records_ = std::move(records);
    codes_ = std::move(codes);
    byKhz_.resize(records_.size());
    std::iota(byKhz_.begin(), byKhz_.end(), 0u);
    std::stable_sort(byKhz_.begin(), byKhz_.end(), [this](std::uint32_t a, std::uint32_t b) {
        return records_[a].khz < records_[b].khz;
    });
    // A file that changed while it was read is read again next time; what was
    // read serves the query at hand, as a streamed read would have.
    FileIdentity after;
    held_ = true;
    path_ = path;
    if (!known || !identify(path, after) || !(after == before))
        identity_ = FileIdentity{};
    else
        identity_ = after;
    return State::Current;
}

std::span<const std::uint32_t> DatabaseSnapshot::recordsWithin(std::optional<std::int32_t> low,
                                                               std::optional<std::int32_t> high) {
    const auto khzBelow = [this](std::uint32_t i, std::int32_t khz) {
        return records_[i].khz < khz;
    };
    const auto khzAbove = [this](std::int32_t khz, std::uint32_t i) {
        return khz < records_[i].khz;
    };
    const auto first =
        low ? std::lower_bound(byKhz_.begin(), byKhz_.end(), *low, khzBelow) : byKhz_.begin();
    const auto last = high ? std::upper_bound(first, byKhz_.end(), *high, khzAbove) : byKhz_.end();
    if (first >= last) return {};
    // One frequency: its records are already in database order.
    if (records_[*first].khz == records_[*(last - 1)].khz)
        return {&*first, std::size_t(last - first)};
    const std::size_t count = std::size_t(last - first);
    within_.clear();
    if (count > records_.size() / kWideRangeShare) {
        // A wide range (a whole band, one limit only): one pass over the
        // records in order costs less than sorting the positions back.
        within_.reserve(count);
        const std::int32_t lo = records_[*first].khz;
        const std::int32_t hi = records_[*(last - 1)].khz;
        for (std::uint32_t i = 0; i < records_.size(); ++i)
            if (records_[i].khz >= lo && records_[i].khz <= hi) within_.push_back(i);
        return within_;
    }
    within_.assign(first, last);
    std::sort(within_.begin(), within_.end());
    return within_;
}

long long DatabaseSnapshot::onAirCount(int t) {
    // Requests that follow each other within a second ask for the same time.
    if (onAir_ && onAir_->first == t) return onAir_->second;
    long long n = 0;
    for (const Record &r : records_) n += r.start < 0 || r.stop < 0 || onTheAir(r.start, r.stop, t);
    onAir_.emplace(t, n);
    return n;
}

bool DatabaseSnapshot::classesKnown(CodeTranslator &cls) {
    if (classTable_ == &cls && classRevision_ == cls.revision()) return classesComplete_;
    classTable_ = &cls;
    classRevision_ = cls.revision();
    classesComplete_ = false;
    classes_.assign(codes_.size(), 0);
    try {
        for (std::size_t i = 0; i < codes_.size(); ++i)
            classes_[i] = classOfCountry(cls, codes_[i]);
    } catch (const std::exception &) {
        return false;
    }
    classesComplete_ = true;
    return true;
}

}  // namespace ondalis
