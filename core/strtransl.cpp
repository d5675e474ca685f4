/*
 * Loads a table of delimited lines into a map and turns a code into the text beside it. load files
 * each line under its trimmed, upper-cased first field, applying the delimiter, reverse and
 * duplicate settings as they stand at that moment. translate looks up the key, joins the lines
 * found in lastfound_ and hands them to expand, which fills "{...}" placeholders from param and
 * may call translate again. Held lines and results are cut at 255 characters. A code that is not
 * found gives the code itself or the default text, depending on passthrough_.
 */
#include "strtransl.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "routines2.h"

namespace {

// Depth of "{@...}" translations inside one translate: a list whose entries
// translate into each other must not recurse without end.
constexpr int kMaxNesting = 8;
thread_local int g_nesting = 0;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Reads one line up to LF (a CR before the LF is dropped) and keeps its first
// 255 characters. Returns false at the end of the file.
bool readline(std::FILE *f, std::string &line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    // A blank line still counts as read because its LF was seen, and so does a last line without
    // LF; only an immediate end of file stops the loop in load.
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kShortText) line.resize(kShortText);
    return true;
}

// The key of a held line: its first field, trimmed and upper-cased.
std::string keyof(const std::string &held, char delimiter) {
    const auto p = held.find(delimiter);
    return upcase(trim(std::string_view(held).substr(0, p)));
}

// The held line without its first field and first delimiter.
std::string textof(const std::string &held, char delimiter) {
    const auto p = held.find(delimiter);
    return p == std::string::npos ? std::string() : held.substr(p + 1);
}

// The n-th (from 1) field of a ";"-separated text; empty when there are fewer.
std::string nthfield(std::string_view text, int32_t n) {
    std::string rest(text);
    std::string field;
    for (int32_t i = 0; i < n; ++i) {
        if (rest.empty()) return {};
        field = extractfield(rest, ';');
    }
    return field;
}

}  // namespace

void tstrtranslator::setFilename(std::string name) {
    filename_ = cut255(std::move(name));
    if (!filename_.empty()) load();
}

void tstrtranslator::setDefaultstr(std::string s) {
    defaultstr_ = cut255(std::move(s));
}

std::size_t tstrtranslator::linecount() const {
    std::size_t n = 0;
    for (const auto &[key, lines] : entries_) n += lines.size();
    return n;
}

void tstrtranslator::load() {
    // The old table goes first, so a file that fails to open leaves no entries, although filename_
    // already holds the new name.
    entries_.clear();
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(filename_.c_str(), "rb"));
    if (!f) {
        const int err = errno;
        throw IoError(err, "Cannot open file \"" + filename_ + "\". " + std::strerror(err));
    }
    lastfound_.clear();
    std::string line;
    while (readline(f.get(), line)) {
        std::string held;
        if (reverse_) {
            std::string rest = line;
            const std::string code = extractfield(rest, delimiter_);
            // With delimiter ";" the line "I;Italy" is held as "Italy;I", so the lookup key
            // becomes "ITALY" and the text "I".
            held = cut255(rest + delimiter_ + code);
        } else {
            held = line;
        }
        // Without allowduplicated_ the first line of a key wins and later ones are dropped; with
        // it they are held in file order.
        auto [it, inserted] = entries_.try_emplace(keyof(held, delimiter_));
        if (inserted)
            it->second.push_back(std::move(held));
        else if (allowduplicated_)
            it->second.push_back(std::move(held));
    }
    if (std::ferror(f.get())) {
        const int err = errno;
        entries_.clear();
        throw IoError(err, "Cannot read file \"" + filename_ + "\". " + std::strerror(err));
    }
}

void tstrtranslator::clear() {
    entries_.clear();
    filename_.clear();
    lastfound_.clear();
}

void tstrtranslator::report(int ernum) {
    errorstr_ = ernum == kNotFound ? "Not found" : "Error in parameters";
    if (OnError) OnError(*this, ernum);
}

std::string tstrtranslator::translate(std::string_view code, std::string_view param) {
    lastfound_.clear();
    std::string result = defaultstr_;
    const auto it = entries_.find(upcase(trim(code)));
    if (it != entries_.end()) {
        const auto &lines = it->second;
        lastfound_ = lines.front();
        multiple_ = false;
        if (allowduplicated_) {
            for (std::size_t i = 1; i < lines.size(); ++i) {
                lastfound_ += delimiter_;
                lastfound_ += textof(lines[i], delimiter_);
                multiple_ = true;
            }
        }
        lastfound_ = cut255(std::move(lastfound_));
    }
    if (!lastfound_.empty()) {
        // A copy, because a "{@...}" placeholder calls translate on this same object, which
        // overwrites lastfound_ while expand is still running.
        const std::string found = lastfound_;
        result = expand(found, param);
        if (result.empty() && !passthrough_) report(kErrorInParameters);
    } else if (passthrough_) {
        result = cut255(std::string(code));
    } else {
        report(kNotFound);
    }
    return result;
}

std::string tstrtranslator::expand(const std::string &found, std::string_view param) {
    // kind outlives a placeholder: after "{H%1}" a following "{%2}" is hexadecimal too, until a
    // "#" or "@" marker changes it. A bare "{H}" only switches the kind and adds no text.
    enum class Kind { Plain, Hex, Translate } kind = Kind::Plain;
    std::string w = textof(found, delimiter_);
    std::string out;
    std::size_t open;
    // Takes w apart from left to right, so inserted text is not searched for braces again. For the
    // text "Freq {%1} kHz" and param "6070;AM", out grows from "Freq " to "Freq 6070", and the
    // rest " kHz" is added after the loop.
    while ((open = w.find('{')) != std::string::npos) {
        out = cut255(out + w.substr(0, open));
        w.erase(0, open + 1);
        std::string p;
        if (const auto close = w.find('}'); close == std::string::npos) {
            p.swap(w);
        } else {
            p = w.substr(0, close);
            w.erase(0, close + 1);
        }
        if (p.empty()) continue;
        switch (p.front()) {
            case '#':
                kind = Kind::Plain;
                p.erase(0, 1);
                break;
            case 'H':
                kind = Kind::Hex;
                p.erase(0, 1);
                break;
            case '@':
                kind = Kind::Translate;
                p.erase(0, 1);
                break;
            default:
                break;
        }
        if (p.empty()) continue;
        if (p.front() == '%') {
            p.erase(0, 1);
            const int32_t n = texttoint(p);
            // A number below 1 leaves the characters after "%" themselves as the value; a field
            // beyond the last one gives an empty value.
            if (n >= 1) p = nthfield(param, n);
        } else {
            p = cut255(std::string(param));
        }
        switch (kind) {
            case Kind::Plain:
                break;
            case Kind::Hex:
                p = inttohexstr(static_cast<uint32_t>(texttoint(p)), 0);
                break;
            case Kind::Translate:
                if (g_nesting < kMaxNesting) {
                    ++g_nesting;
                    try {
                        p = translate(p, "");
                    } catch (...) {
                        // The count must also drop on an exception, or later translations on this
                        // thread would reach the limit early and lose their nested texts.
                        --g_nesting;
                        throw;
                    }
                    --g_nesting;
                } else {
                    p.clear();
                }
                break;
        }
        out = cut255(out + p);
    }
    return cut255(out + w);
}
