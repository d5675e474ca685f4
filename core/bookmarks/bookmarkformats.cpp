#include "bookmarks/bookmarkformats.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>

#include "base/textroutines.h"
#include "chart/chartcolors.h"

namespace ondalis {

namespace {

struct FormatInfo {
    BookmarkFormat format;
    std::string_view name;
    std::string_view caption;
    std::string_view fileName;
};
constexpr FormatInfo kInfo[] = {
    {BookmarkFormat::Gqrx, "gqrx", "Gqrx (bookmarks.csv)", "bookmarks.csv"},
    {BookmarkFormat::Sdrpp, "sdrpp", "SDR++ frequency manager (JSON)", "bookmarks.json"},
    {BookmarkFormat::OpenWebRx, "openwebrx", "OpenWebRX (bookmarks.json)", "bookmarks.json"},
    {BookmarkFormat::Csv, "csv", "Plain CSV", "bookmarks.csv"},
};

const FormatInfo &infoOf(BookmarkFormat f) {
    for (const FormatInfo &i : kInfo)
        if (i.format == f) return i;
    return kInfo[0];
}

std::string leftJustified(std::string s, std::size_t width) {
    // Counted in characters: UTF-8 continuation bytes take no column.
    std::size_t chars = 0;
    for (const char c : s) chars += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    if (chars < width) s.append(width - chars, ' ');
    return s;
}

std::string rightJustified(const std::string &s, std::size_t width) {
    return s.size() < width ? std::string(width - s.size(), ' ') + s : s;
}

// A text on one line of a line-based file: control characters become blanks,
// and each of `drop` becomes replacement.
std::string oneLine(std::string_view s, std::string_view drop = {}, char replacement = ' ') {
    std::string out;
    out.reserve(s.size());
    for (const char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7F)
            out.push_back(' ');
        else if (drop.find(c) != std::string_view::npos)
            out.push_back(replacement);
        else
            out.push_back(c);
    }
    return out;
}

// Gqrx's fields: ";" separates the fields of a line and "," the tags; a tag
// line that starts with "#" is a comment, and an empty one ends the tags.
std::string gqrxName(std::string_view s) {
    return std::string(trimView(oneLine(s, ";", ',')));
}
std::string gqrxTag(std::string_view s) {
    // "Arabic, French" reads "Arabic/French".
    std::string t;
    for (const char c : oneLine(s, ";,", '/'))
        if (!(c == ' ' && !t.empty() && t.back() == '/')) t.push_back(c);
    t = std::string(trimView(t));
    while (!t.empty() && t.front() == '#') t.erase(0, 1);
    t = std::string(trimView(t));
    return t.empty() ? std::string(kUntaggedTag) : t;
}

std::string_view gqrxMode(BookmarkMode m) {
    switch (m) {
        case BookmarkMode::Usb:
            return "USB";
        case BookmarkMode::Lsb:
            return "LSB";
        case BookmarkMode::Am:
            break;
    }
    return "AM";
}
// The frequency manager's modes: NFM, WFM, AM, DSB, USB, CW, LSB, RAW.
int sdrppMode(BookmarkMode m) {
    switch (m) {
        case BookmarkMode::Usb:
            return 4;
        case BookmarkMode::Lsb:
            return 6;
        case BookmarkMode::Am:
            break;
    }
    return 2;
}
std::string_view openWebRxMode(BookmarkMode m) {
    switch (m) {
        case BookmarkMode::Usb:
            return "usb";
        case BookmarkMode::Lsb:
            return "lsb";
        case BookmarkMode::Am:
            break;
    }
    return "am";
}

// The frequency manager shows a name as a label of its toolkit, where "##"
// starts a hidden part.
std::string sdrppName(std::string_view s) {
    std::string out;
    for (const char c : s)
        if (!(c == '#' && !out.empty() && out.back() == '#')) out.push_back(c);
    return out;
}

std::string csvField(std::string_view s) {
    if (s.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(s);
    std::string out = "\"";
    for (const char c : s) {
        if (c == '"') out.push_back('"');
        out.push_back(c);
    }
    out.push_back('"');
    return out;
}

}  // namespace

std::string_view bookmarkFormatName(BookmarkFormat f) {
    return infoOf(f).name;
}
std::string_view bookmarkFormatCaption(BookmarkFormat f) {
    return infoOf(f).caption;
}
std::string_view bookmarkFormatFileName(BookmarkFormat f) {
    return infoOf(f).fileName;
}

std::optional<BookmarkFormat> bookmarkFormatByName(std::string_view name) {
    for (const FormatInfo &i : kInfo)
        if (i.name == name) return i.format;
    return std::nullopt;
}

BookmarkJoin bookmarkJoinOf(BookmarkFormat f) {
    return f == BookmarkFormat::OpenWebRx ? BookmarkJoin::SameFrequency : BookmarkJoin::SameTime;
}

std::string jsonString(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size() + 2);
    out.push_back('"');
    for (const char c : utf8) {
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            default:
                if (u < 0x20 || u == 0x7F) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", u);
                    out += buf;
                } else {
                    out.push_back(c);
                }
        }
    }
    out.push_back('"');
    return out;
}

std::string gqrxTagColor(std::size_t n) {
    const Rgb c = n < static_cast<std::size_t>(kLanguageColorCount)
                      ? languageColor(static_cast<int>(n))
                      : kOtherLanguagesColor;
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

std::string gqrxBookmarks(const std::vector<Bookmark> &bookmarks) {
    // The tags in order of first use, each with its colour.
    std::vector<std::string> tags;
    std::vector<std::vector<std::string>> lineTags;
    lineTags.reserve(bookmarks.size());
    {
        std::set<std::string> seen;
        for (const Bookmark &b : bookmarks) {
            std::vector<std::string> mine;
            for (const std::string &t : b.tags) {
                std::string tag = gqrxTag(t);
                if (std::find(mine.begin(), mine.end(), tag) != mine.end()) continue;
                if (seen.insert(tag).second) tags.push_back(tag);
                mine.push_back(std::move(tag));
            }
            lineTags.push_back(std::move(mine));
        }
    }
    std::string out = leftJustified("# Tag name", 20) + ";  color\n";
    for (std::size_t i = 0; i < tags.size(); ++i)
        out += leftJustified(tags[i], 20) + "; " + gqrxTagColor(i) + '\n';
    out += '\n';
    out += leftJustified("# Frequency", 12) + "; " + leftJustified("Name", 25) + "; " +
           leftJustified("Modulation", 20) + "; " + rightJustified("Bandwidth", 10) + "; Tags\n";
    for (std::size_t i = 0; i < bookmarks.size(); ++i) {
        const Bookmark &b = bookmarks[i];
        std::string tagList;
        for (const std::string &t : lineTags[i]) {
            if (!tagList.empty()) tagList += ',';
            tagList += t;
        }
        out += rightJustified(std::to_string(b.hz), 12) + "; " +
               leftJustified(gqrxName(b.timedName), 25) + "; " +
               leftJustified(std::string(gqrxMode(b.mode)), 20) + "; " +
               rightJustified(std::to_string(b.bandwidth), 10) + "; " + tagList + '\n';
    }
    return out;
}

std::string sdrppBookmarks(const std::vector<Bookmark> &bookmarks) {
    // Names are the keys of the list: a name used already gets " [2]", " [3]"...
    std::set<std::string> used;
    std::string out = "{\n    \"bookmarks\": {";
    bool first = true;
    for (const Bookmark &b : bookmarks) {
        const std::string base = sdrppName(b.timedName);
        std::string name = base;
        for (int n = 2; !used.insert(name).second; ++n)
            name = base + " [" + std::to_string(n) + "]";
        out += first ? "\n" : ",\n";
        first = false;
        out += "        " + jsonString(name) + ": {\n";
        out += "            \"bandwidth\": " + std::to_string(b.bandwidth) + ",\n";
        out += "            \"frequency\": " + std::to_string(b.hz) + ",\n";
        out += "            \"mode\": " + std::to_string(sdrppMode(b.mode)) + "\n        }";
    }
    out += first ? "}\n}\n" : "\n    }\n}\n";
    return out;
}

std::string openWebRxBookmarks(const std::vector<Bookmark> &bookmarks) {
    std::string out = "[";
    bool first = true;
    for (const Bookmark &b : bookmarks) {
        std::string description;
        for (const std::string *part : {&b.languages, &b.targets, &b.days}) {
            if (part->empty()) continue;
            if (!description.empty()) description += ", ";
            description += *part;
        }
        out += first ? "\n" : ",\n";
        first = false;
        out += "    {\n";
        out += "        \"name\": " + jsonString(b.timedName) + ",\n";
        out += "        \"frequency\": " + std::to_string(b.hz) + ",\n";
        out += "        \"modulation\": " + jsonString(openWebRxMode(b.mode)) + ",\n";
        out += "        \"description\": " + jsonString(description) + "\n    }";
    }
    out += first ? "]\n" : "\n]\n";
    return out;
}

std::string csvBookmarks(const std::vector<Bookmark> &bookmarks) {
    std::string out =
        "Frequency (Hz),Name,Modulation,Bandwidth (Hz),UTC,Days,Language,Target,ITU\r\n";
    for (const Bookmark &b : bookmarks) {
        out += std::to_string(b.hz) + ',' + csvField(b.name) + ',' + std::string(gqrxMode(b.mode)) +
               ',' + std::to_string(b.bandwidth) + ',' + csvField(b.utc) + ',' + csvField(b.days) +
               ',' + csvField(b.languages) + ',' + csvField(b.targets) + ',' + csvField(b.itus) +
               "\r\n";
    }
    return out;
}

std::string bookmarkText(BookmarkFormat f, const std::vector<Bookmark> &bookmarks) {
    switch (f) {
        case BookmarkFormat::Gqrx:
            return gqrxBookmarks(bookmarks);
        case BookmarkFormat::Sdrpp:
            return sdrppBookmarks(bookmarks);
        case BookmarkFormat::OpenWebRx:
            return openWebRxBookmarks(bookmarks);
        case BookmarkFormat::Csv:
            break;
    }
    return csvBookmarks(bookmarks);
}

}  // namespace ondalis
