#include "codes/codetranslator.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "base/errors.h"
#include "base/numbertext.h"
#include "base/textroutines.h"

namespace ondalis {

namespace {

// "{@...}" translations inside one translate: a list whose entries translate
// into each other must not recurse without end (the depth), nor take time that
// grows as a power of the number of placeholders (the total). A sane list needs
// a handful of each.
constexpr int kMaxNesting = 8;
constexpr int kMaxNestedTranslations = 256;

struct FileCloser {
    void operator()(std::FILE *f) const { std::fclose(f); }
};

// Reads one line up to LF (a CR before the LF is dropped) and keeps its first
// 255 characters. Returns false at the end of the file.
bool readLine(std::FILE *f, std::string &line) {
    line.clear();
    int c;
    bool any = false;
    while ((c = std::getc(f)) != EOF) {
        any = true;
        if (c == '\n') break;
        line.push_back(static_cast<char>(c));
    }
    if (!any) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kShortText) line.resize(kShortText);
    return true;
}

// The key of a held line: its first field, trimmed and upper-cased.
std::string keyOf(const std::string &held, char delimiter) {
    const auto p = held.find(delimiter);
    return toUpperAscii(trim(std::string_view(held).substr(0, p)));
}

// The held line without its first field and first delimiter.
std::string textOf(const std::string &held, char delimiter) {
    const auto p = held.find(delimiter);
    return p == std::string::npos ? std::string() : held.substr(p + 1);
}

// The n-th (from 1) field of a ";"-separated text; empty when there are fewer.
std::string nthField(std::string_view text, int32_t n) {
    std::string rest(text);
    std::string field;
    for (int32_t i = 0; i < n; ++i) {
        if (rest.empty()) return {};
        field = extractField(rest, ';');
    }
    return field;
}

// One level deeper for as long as it lives, whatever way the translation ends.
class NestingGuard {
  public:
    explicit NestingGuard(int &depth) : depth_(depth) { ++depth_; }
    ~NestingGuard() { --depth_; }
    NestingGuard(const NestingGuard &) = delete;
    NestingGuard &operator=(const NestingGuard &) = delete;

  private:
    int &depth_;
};

}  // namespace

std::uint64_t CodeTranslator::nextRevision() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

void CodeTranslator::changed() {
    revision_ = nextRevision();
}

void CodeTranslator::setFilename(std::string name) {
    filename_ = cutToShortText(std::move(name));
    changed();
    if (!filename_.empty()) load();
}

void CodeTranslator::setDefaultString(std::string s) {
    defaultString_ = cutToShortText(std::move(s));
    changed();
}

std::size_t CodeTranslator::lineCount() const {
    std::size_t n = 0;
    for (const auto &[key, lines] : entries_) n += lines.size();
    return n;
}

void CodeTranslator::load() {
    // Whatever way the load ends, the entries are no longer those of before.
    changed();
    entries_.clear();
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(filename_.c_str(), "rb"));
    if (!f) {
        const int err = errno;
        throw IoError(err, "Cannot open file \"" + filename_ + "\". " + std::strerror(err));
    }
    lastFound_.clear();
    std::string line;
    while (readLine(f.get(), line)) {
        std::string held;
        if (reverse_) {
            std::string rest = line;
            const std::string code = extractField(rest, delimiter_);
            held = cutToShortText(rest + delimiter_ + code);
        } else {
            held = line;
        }
        auto [it, inserted] = entries_.try_emplace(keyOf(held, delimiter_));
        if (inserted)
            it->second.push_back(std::move(held));
        else if (allowDuplicated_)
            it->second.push_back(std::move(held));
    }
    if (std::ferror(f.get())) {
        const int err = errno;
        entries_.clear();
        throw IoError(err, "Cannot read file \"" + filename_ + "\". " + std::strerror(err));
    }
}

void CodeTranslator::clear() {
    changed();
    entries_.clear();
    filename_.clear();
    lastFound_.clear();
}

void CodeTranslator::report(int ernum) {
    errorString_ = ernum == kNotFound ? "Not found" : "Error in parameters";
    if (onError) onError(*this, ernum);
}

std::string CodeTranslator::translate(std::string_view code, std::string_view param) {
    if (nesting_ == 0) nestedTranslationsLeft_ = kMaxNestedTranslations;
    lastFound_.clear();
    std::string result = defaultString_;
    const auto it = entries_.find(toUpperAscii(trim(code)));
    if (it != entries_.end()) {
        const auto &lines = it->second;
        lastFound_ = lines.front();
        multiple_ = false;
        if (allowDuplicated_) {
            for (std::size_t i = 1; i < lines.size(); ++i) {
                lastFound_ += delimiter_;
                lastFound_ += textOf(lines[i], delimiter_);
                multiple_ = true;
            }
        }
        lastFound_ = cutToShortText(std::move(lastFound_));
    }
    if (!lastFound_.empty()) {
        const std::string found = lastFound_;
        result = expand(found, param);
        if (result.empty() && !passThrough_) report(kErrorInParameters);
    } else if (passThrough_) {
        result = cutToShortText(std::string(code));
    } else {
        report(kNotFound);
    }
    return result;
}

std::string CodeTranslator::expand(const std::string &found, std::string_view param) {
    enum class Kind { Plain, Hex, Translate } kind = Kind::Plain;
    std::string w = textOf(found, delimiter_);
    std::string out;
    std::size_t open;
    while ((open = w.find('{')) != std::string::npos) {
        out = cutToShortText(out + w.substr(0, open));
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
            const int32_t n = textToInt(p);
            if (n >= 1) p = nthField(param, n);
        } else {
            p = cutToShortText(std::string(param));
        }
        switch (kind) {
            case Kind::Plain:
                break;
            case Kind::Hex:
                p = intToHex(static_cast<uint32_t>(textToInt(p)), 0);
                break;
            case Kind::Translate:
                if (nesting_ < kMaxNesting && nestedTranslationsLeft_ > 0) {
                    --nestedTranslationsLeft_;
                    NestingGuard nested(nesting_);
                    p = translate(p, "");
                } else {
                    p.clear();
                }
                break;
        }
        out = cutToShortText(out + p);
    }
    return cutToShortText(out + w);
}

}  // namespace ondalis
