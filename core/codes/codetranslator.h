// CodeTranslator: loads a code list (lines "code|text") and translates codes to
// texts, with placeholders in braces filled from a parameter text.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

class CodeTranslator {
  public:
    // Error numbers passed to onError.
    static constexpr int kNotFound = 1;           // "Not found"
    static constexpr int kErrorInParameters = 2;  // "Error in parameters"

    // Called with the translator itself and the error number after errorString is set.
    std::function<void(CodeTranslator &owner, int ernum)> onError;

    CodeTranslator() = default;

    // Setting a non-empty name loads the file at once (replacing all entries);
    // throws IoError when it cannot be opened, leaving the translator empty and
    // Filename set. Setting the empty text only changes the property.
    const std::string &filename() const { return filename_; }
    void setFilename(std::string name);

    char delimiter() const { return delimiter_; }
    void setDelimiter(char d) {
        delimiter_ = d;
        changed();
    }
    bool isReverse() const { return reverse_; }
    void setReverse(bool on) {
        reverse_ = on;
        changed();
    }
    bool allowDuplicated() const { return allowDuplicated_; }
    void setAllowDuplicated(bool on) {
        allowDuplicated_ = on;
        changed();
    }
    bool passThrough() const { return passThrough_; }
    void setPassThrough(bool on) {
        passThrough_ = on;
        changed();
    }
    const std::string &defaultString() const { return defaultString_; }
    void setDefaultString(std::string s);

    const std::string &lastFound() const { return lastFound_; }
    bool isMultiple() const { return multiple_; }
    const std::string &errorString() const { return errorString_; }

    // Number of distinct keys / of held lines (duplicates included).
    std::size_t keyCount() const { return entries_.size(); }
    std::size_t lineCount() const;

    // Looks code up (trimmed, ASCII upper-cased) and returns its expanded text.
    std::string translate(std::string_view code, std::string_view param);

    // Drops all entries and empties Filename and lastFound.
    void clear();

    // Changes with every change of what translate() gives (a load, a clear, a
    // setting), and is never the same for two translators that translate
    // differently: what was worked out from the translations can be kept for as
    // long as it stays the same.
    std::uint64_t revision() const { return revision_; }

  private:
    // Byte-wise comparison as unsigned 8-bit values; a prefix is the smaller.
    struct KeyLess {
        bool operator()(const std::string &a, const std::string &b) const {
            return std::string_view(a).compare(b) < 0;  // char_traits<char> compares as unsigned
        }
    };

    void load();
    void changed();
    void report(int ernum);
    std::string expand(const std::string &found, std::string_view param);

    std::string filename_;
    char delimiter_ = '|';
    bool reverse_ = false;
    bool allowDuplicated_ = false;
    bool passThrough_ = false;
    std::string defaultString_;
    std::string lastFound_;
    bool multiple_ = false;
    std::string errorString_;
    // "{@...}" translations: how deep the current one is nested, and how many
    // more the outermost translate may still make.
    int nesting_ = 0;
    int nestedTranslationsLeft_ = 0;
    // key -> held lines in file order (the first one is the entry, the rest its
    // duplicates, kept only with allowDuplicated).
    std::map<std::string, std::vector<std::string>, KeyLess> entries_;
    std::uint64_t revision_ = nextRevision();
    static std::uint64_t nextRevision();
};

}  // namespace ondalis
