// IniFile: reader and writer of INI text files ("[Section]" lines, "key=value"
// lines) that keeps every line it does not change, so sections and keys of other
// programs survive a write. Written files end their lines with CR LF. A damaged
// file never fails: lines that are neither a section nor hold "=" are kept as
// they are and otherwise ignored.
//
// Section and key names are matched without regard to ASCII case, with blanks
// around them ignored; values are taken as written after the first "=" (blanks
// around them removed).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

class IniFile {
  public:
    IniFile() = default;
    // Opens path: reads it when it exists (a missing or unreadable file gives an
    // empty one). The same as open(path).
    explicit IniFile(const std::string &path);

    void open(const std::string &path);
    const std::string &path() const { return path_; }

    bool sectionExists(std::string_view section) const;
    bool valueExists(std::string_view section, std::string_view key) const;

    std::string readString(std::string_view section, std::string_view key,
                           const std::string &def) const;
    // Decimal integer ("0x" hex also read); anything else gives def.
    int32_t readInteger(std::string_view section, std::string_view key, int32_t def) const;
    // True for any integer other than 0; a value that is no integer gives def.
    bool readBool(std::string_view section, std::string_view key, bool def) const;
    // A number in the decimal mark of decimalMark() (a "." is also read); anything
    // else gives def.
    double readFloat(std::string_view section, std::string_view key, double def) const;

    // Changes or adds the key (the section is added at the end when missing).
    void writeString(std::string_view section, std::string_view key, std::string_view value);
    void writeInteger(std::string_view section, std::string_view key, int32_t value);
    void writeBool(std::string_view section, std::string_view key, bool value);  // 1 or 0
    void writeFloat(std::string_view section, std::string_view key, double value);

    void eraseKey(std::string_view section, std::string_view key);

    // Writes the file with every line kept; throws IoError when it cannot be written.
    void save() const;
    // The same as save().
    void updateFile() const { save(); }

    // The file's text as save() writes it.
    std::string text() const;

  private:
    struct Line {
        std::string raw;      // the line as read (without its line end)
        std::string section;  // for a section line: the name
        std::string key;      // for a key line: the key
        std::string value;    // for a key line: the value
        enum Kind { Other, Section, Key } kind = Other;
    };

    // Index of the key line, or -1.
    long findKey(std::string_view section, std::string_view key) const;
    // Index of the section line, or -1.
    long findSection(std::string_view section) const;
    void parse(const std::string &content);

    std::string path_;
    std::vector<Line> lines_;
};

}  // namespace ondalis
