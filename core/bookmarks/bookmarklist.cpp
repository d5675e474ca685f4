#include "bookmarks/bookmarklist.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "base/charset.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

BookmarkMode modeOf(std::string_view mod) {
    const std::string m = toUpperAscii(trim(mod));
    if (m == "USB") return BookmarkMode::Usb;
    if (m == "LSB") return BookmarkMode::Lsb;
    return BookmarkMode::Am;
}

// Appends text to a " / " list unless it is there already (or empty).
void addDistinct(std::vector<std::string> &list, std::string text) {
    if (text.empty()) return;
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

std::string joined(const std::vector<std::string> &list) {
    std::string out;
    for (const std::string &s : list) {
        if (!out.empty()) out += kNameJoiner;
        out += s;
    }
    return out;
}

// Groups of positions: union-find over the broadcasts of one frequency.
struct Groups {
    std::vector<std::size_t> parent;
    explicit Groups(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    std::size_t root(std::size_t i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
    void join(std::size_t a, std::size_t b) {
        a = root(a);
        b = root(b);
        if (a != b) parent[std::max(a, b)] = std::min(a, b);
    }
};

Bookmark bookmarkOf(const std::vector<Broadcast> &all, std::vector<std::size_t> members) {
    Bookmark bm;
    const Broadcast &first = all[members.front()];
    bm.hz = first.hz;
    bm.mode = modeOf(first.modulation);
    bm.bandwidth = bm.mode == BookmarkMode::Am ? 10000 : 2800;
    std::vector<std::string> names, utcs, days, languages, targets, itus;
    // The periods of each station, by its place in names.
    std::vector<std::vector<std::string>> periods;
    for (std::size_t i : members) {
        const Broadcast &b = all[i];
        const std::string station = latin1ToUtf8(b.station);
        addDistinct(names, station);
        const std::size_t at = static_cast<std::size_t>(
            std::find(names.begin(), names.end(), station) - names.begin());
        if (at == periods.size()) periods.emplace_back();
        if (at < periods.size()) addDistinct(periods[at], latin1ToUtf8(b.utc));
        addDistinct(utcs, latin1ToUtf8(b.utc));
        addDistinct(days, latin1ToUtf8(b.days));
        addDistinct(languages, latin1ToUtf8(b.language));
        addDistinct(targets, latin1ToUtf8(b.target));
        addDistinct(itus, latin1ToUtf8(b.itu));
    }
    bm.name = joined(names);
    bm.utc = joined(utcs);
    bm.days = joined(days);
    bm.languages = joined(languages);
    bm.targets = joined(targets);
    bm.itus = joined(itus);
    if (utcs.size() == 1) {
        bm.timedName = bm.name + " (" + utcs.front() + ")";
    } else {
        std::vector<std::string> timed;
        for (std::size_t i = 0; i < names.size(); ++i) {
            std::string spans;
            for (const std::string &p : periods[i]) spans += (spans.empty() ? "" : ", ") + p;
            timed.push_back(spans.empty() ? names[i] : names[i] + " (" + spans + ")");
        }
        bm.timedName = joined(timed);
    }
    bm.tags = languages.empty() ? std::vector<std::string>{kUntaggedTag} : languages;
    bm.members = std::move(members);
    return bm;
}

}  // namespace

std::vector<Bookmark> makeBookmarks(const std::vector<Broadcast> &broadcasts, BookmarkJoin join) {
    // Positions ordered by frequency, then by list order.
    std::vector<std::size_t> order(broadcasts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return broadcasts[a].hz < broadcasts[b].hz;
    });

    std::vector<Bookmark> out;
    for (std::size_t lo = 0; lo < order.size();) {
        std::size_t hi = lo + 1;
        while (hi < order.size() && broadcasts[order[hi]].hz == broadcasts[order[lo]].hz) ++hi;
        const std::size_t n = hi - lo;
        Groups groups(n);
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = i + 1; j < n; ++j) {
                const Broadcast &a = broadcasts[order[lo + i]];
                const Broadcast &b = broadcasts[order[lo + j]];
                if (join == BookmarkJoin::SameFrequency ||
                    periodsOverlap(a.start, a.stop, b.start, b.stop))
                    groups.join(i, j);
            }
        // Each group in list order; the groups by their earliest start.
        std::vector<std::vector<std::size_t>> members(n);
        for (std::size_t i = 0; i < n; ++i) members[groups.root(i)].push_back(order[lo + i]);
        std::vector<std::vector<std::size_t>> found;
        for (auto &m : members)
            if (!m.empty()) found.push_back(std::move(m));
        const auto earliest = [&](const std::vector<std::size_t> &m) {
            int s = broadcasts[m.front()].start;
            for (std::size_t i : m) s = std::min(s, broadcasts[i].start);
            return s;
        };
        std::stable_sort(found.begin(), found.end(),
                         [&](const auto &a, const auto &b) { return earliest(a) < earliest(b); });
        for (auto &m : found) out.push_back(bookmarkOf(broadcasts, std::move(m)));
        lo = hi;
    }
    return out;
}

}  // namespace ondalis
