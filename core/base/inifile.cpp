#include "base/inifile.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y) return false;
    }
    return true;
}

// Line ends inside a value or name would split the line when written.
std::string oneLine(std::string_view s) {
    std::string r(s);
    for (char &c : r)
        if (c == '\r' || c == '\n') c = ' ';
    return r;
}

bool parseInteger(std::string_view text, int32_t &out) {
    std::string s = trim(text);
    if (s.empty()) return false;
    bool negative = false;
    std::size_t i = 0;
    if (s[0] == '-' || s[0] == '+') {
        negative = s[0] == '-';
        i = 1;
    }
    int base = 10;
    if (s.compare(i, 2, "0x") == 0 || s.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    } else if (s.compare(i, 1, "$") == 0) {
        base = 16;
        i += 1;
    }
    if (i >= s.size()) return false;
    int64_t value = 0;
    const char *first = s.data() + i;
    const char *last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, base);
    if (ec != std::errc() || ptr != last) return false;
    if (negative) value = -value;
    if (base == 16 && !negative && value > INT32_MAX && value <= UINT32_MAX)
        value = static_cast<int32_t>(static_cast<uint32_t>(value));  // $FFFFFFFF is -1
    if (value < INT32_MIN || value > INT32_MAX) return false;
    out = static_cast<int32_t>(value);
    return true;
}

bool parseFloat(std::string_view text, double &out) {
    std::string s = trim(text);
    if (s.empty()) return false;
    const char mark = decimalMark();
    if (mark != '.') {
        // Read the locale's mark; a full stop is read as well.
        if (s.find(mark) != std::string::npos && s.find('.') != std::string::npos) return false;
        for (char &c : s)
            if (c == mark) c = '.';
    }
    std::size_t i = s[0] == '+' ? 1 : 0;
    const char *first = s.data() + i;
    const char *last = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(first, last, out);
    return ec == std::errc() && ptr == last && std::isfinite(out);
}

}  // namespace

IniFile::IniFile(const std::string &path) {
    open(path);
}

void IniFile::open(const std::string &path) {
    path_ = path;
    lines_.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return;
    std::ostringstream content;
    content << in.rdbuf();
    parse(content.str());
}

void IniFile::parse(const std::string &content) {
    std::size_t pos = 0;
    while (pos < content.size()) {
        auto end = content.find('\n', pos);
        if (end == std::string::npos) end = content.size();
        Line line;
        line.raw = content.substr(pos, end - pos);
        if (!line.raw.empty() && line.raw.back() == '\r') line.raw.pop_back();
        pos = end + 1;
        const std::string t = trim(line.raw);
        if (!t.empty() && t.front() == '[') {
            const auto close = t.find(']');
            line.kind = Line::Section;
            line.section = trim(std::string_view(t).substr(
                1, close == std::string::npos ? std::string::npos : close - 1));
        } else if (const auto eq = t.find('='); eq != std::string::npos && eq > 0) {
            line.kind = Line::Key;
            line.key = trim(std::string_view(t).substr(0, eq));
            line.value = trim(std::string_view(t).substr(eq + 1));
        }
        lines_.push_back(std::move(line));
    }
}

long IniFile::findSection(std::string_view section) const {
    const std::string name = trim(section);
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].kind == Line::Section && sameName(lines_[i].section, name))
            return static_cast<long>(i);
    return -1;
}

long IniFile::findKey(std::string_view section, std::string_view key) const {
    const long s = findSection(section);
    if (s < 0) return -1;
    const std::string name = trim(key);
    for (std::size_t i = static_cast<std::size_t>(s) + 1; i < lines_.size(); ++i) {
        if (lines_[i].kind == Line::Section) break;
        if (lines_[i].kind == Line::Key && sameName(lines_[i].key, name))
            return static_cast<long>(i);
    }
    return -1;
}

bool IniFile::sectionExists(std::string_view section) const {
    return findSection(section) >= 0;
}

bool IniFile::valueExists(std::string_view section, std::string_view key) const {
    return findKey(section, key) >= 0;
}

std::string IniFile::readString(std::string_view section, std::string_view key,
                                const std::string &def) const {
    const long i = findKey(section, key);
    return i < 0 ? def : lines_[static_cast<std::size_t>(i)].value;
}

int32_t IniFile::readInteger(std::string_view section, std::string_view key, int32_t def) const {
    const long i = findKey(section, key);
    int32_t value;
    if (i < 0 || !parseInteger(lines_[static_cast<std::size_t>(i)].value, value)) return def;
    return value;
}

bool IniFile::readBool(std::string_view section, std::string_view key, bool def) const {
    return readInteger(section, key, def ? 1 : 0) != 0;
}

double IniFile::readFloat(std::string_view section, std::string_view key, double def) const {
    const long i = findKey(section, key);
    double value;
    if (i < 0 || !parseFloat(lines_[static_cast<std::size_t>(i)].value, value)) return def;
    return value;
}

void IniFile::writeString(std::string_view section, std::string_view key, std::string_view value) {
    const std::string v = trim(oneLine(value));
    if (const long i = findKey(section, key); i >= 0) {
        Line &line = lines_[static_cast<std::size_t>(i)];
        line.value = v;
        line.raw = line.key + "=" + v;
        return;
    }
    Line line;
    line.kind = Line::Key;
    line.key = trim(oneLine(key));
    line.value = v;
    line.raw = line.key + "=" + v;
    long s = findSection(section);
    if (s < 0) {
        if (!lines_.empty() && !trim(lines_.back().raw).empty()) lines_.push_back(Line{});
        Line head;
        head.kind = Line::Section;
        head.section = trim(oneLine(section));
        head.raw = "[" + head.section + "]";
        lines_.push_back(std::move(head));
        lines_.push_back(std::move(line));
        return;
    }
    // After the last key of the section (or right after its heading).
    std::size_t at = static_cast<std::size_t>(s) + 1;
    for (std::size_t i = at; i < lines_.size() && lines_[i].kind != Line::Section; ++i)
        if (lines_[i].kind == Line::Key) at = i + 1;
    lines_.insert(lines_.begin() + static_cast<long>(at), std::move(line));
}

void IniFile::writeInteger(std::string_view section, std::string_view key, int32_t value) {
    writeString(section, key, std::to_string(value));
}

void IniFile::writeBool(std::string_view section, std::string_view key, bool value) {
    writeString(section, key, value ? "1" : "0");
}

void IniFile::writeFloat(std::string_view section, std::string_view key, double value) {
    writeString(section, key, generalFloatText(value));
}

void IniFile::eraseKey(std::string_view section, std::string_view key) {
    if (const long i = findKey(section, key); i >= 0) lines_.erase(lines_.begin() + i);
}

std::string IniFile::text() const {
    std::string out;
    for (const Line &line : lines_) {
        out += line.raw;
        out += "\r\n";
    }
    return out;
}

void IniFile::save() const {
    // A failed write never leaves half a settings file.
    writeFileAtomically(path_, text());
}

}  // namespace ondalis
