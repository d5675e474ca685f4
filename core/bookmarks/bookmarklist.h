// Bookmarks made of broadcasts: one bookmark per frequency and time, the
// broadcasts on one frequency that share some moment of the day joined into one
// ("CFRX Toronto / Channel 292"), texts in UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "bookmarks/broadcasts.h"

namespace ondalis {

enum class BookmarkMode { Am, Usb, Lsb };

struct Bookmark {
    std::int64_t hz = 0;
    BookmarkMode mode = BookmarkMode::Am;
    int bandwidth = 0;  // Hz
    // The station names, each once, joined by " / ".
    std::string name;
    // The name with the on-air times: "A / B (0000-2400)" when every broadcast
    // has the same period, else each name with its own: "A (0000-0100, 0300-0400)
    // / B (0030-0200)".
    std::string timedName;
    // The distinct texts of the broadcasts, joined by " / ".
    std::string utc, days, languages, targets, itus;
    // The tags (languages, each once; "Untagged" without one).
    std::vector<std::string> tags;
    // The broadcasts joined, as positions in the list they were made of.
    std::vector<std::size_t> members;
};

// How broadcasts on one frequency are joined.
enum class BookmarkJoin {
    SameTime,      // those that share a moment of the day (in chains)
    SameFrequency  // all of them: for a program that keeps one bookmark a frequency
};

// The bookmarks of the broadcasts, by frequency and then by the first start;
// the broadcasts of a bookmark in the order of the list. Modulation from the
// "Mod." cell (USB, LSB; anything else AM), bandwidth 10 kHz for AM and
// 2.8 kHz for a side band.
std::vector<Bookmark> makeBookmarks(const std::vector<Broadcast> &broadcasts,
                                    BookmarkJoin join = BookmarkJoin::SameTime);

// Names are joined by this.
inline constexpr const char *kNameJoiner = " / ";
inline constexpr const char *kUntaggedTag = "Untagged";

}  // namespace ondalis
