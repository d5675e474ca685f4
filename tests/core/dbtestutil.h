// Helpers of the station database, query and import tests: a temporary program
// directory, files written and read back, log lines, records built by columns,
// and a program directory set up for queries.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/diaglog.h"
#include "base/programdir.h"
#include "codes/maintranslators.h"
#include "grid/gridmodel.h"
#include "query/query.h"

namespace ondalis {

namespace dbtest {

// A fresh directory under the system's temporary directory, removed at the end.
class TempDir {
  public:
    TempDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "ondalis-db-XXXXXX").string();
        char *p = ::mkdtemp(tmpl.data());
        if (!p) throw std::runtime_error("mkdtemp failed");
        path_ = std::string(p) + "/";
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    // Ends in "/".
    const std::string &path() const { return path_; }
    std::string file(std::string_view name) const { return path_ + std::string(name); }

  private:
    std::string path_;
};

inline void writeFile(const std::string &path, std::string_view content) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(content.data(), static_cast<std::streamsize>(content.size()));
}

inline std::string readFile(const std::string &path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The lines of a file written with CR LF line ends.
inline std::vector<std::string> crlfLines(const std::string &content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
        std::size_t end = content.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(content.substr(start));
            break;
        }
        lines.push_back(content.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Lines joined with CR LF, each one ended by it.
inline std::string joinCrLf(const std::vector<std::string> &lines) {
    std::string s;
    for (const auto &l : lines) s += l + "\r\n";
    return s;
}

inline std::string fix(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.append(width - s.size(), ' ');
    return s;
}

// A station record as the import writes it (95 characters).
struct Rec {
    std::string freq = "6070.0";
    std::string name = "Radio Example";
    std::string utc = "0600-0700";
    std::string days = "Mo-Fr";
    std::string lang = "E";
    std::string target = "Eu";
    std::string itu = "GRC";
    std::string note = "/GRC-k";

    std::string line() const {
        std::string f = freq.size() < 7 ? std::string(7 - freq.size(), ' ') + freq : freq;
        return f + " " + fix(name, 23) + fix(utc, 10) + fix(days, 8) + fix(lang, 19) +
               fix(target, 9) + fix(itu, 8) + fix(note, 10);
    }
};

// A station's record on a frequency for a period, of a country; its remark
// names the country as the import's site rule writes it ("/GRC-k").
inline Rec stationRecord(std::string freq, std::string name, std::string utc, std::string itu) {
    Rec r;
    r.freq = std::move(freq);
    r.name = std::move(name);
    r.utc = std::move(utc);
    r.itu = std::move(itu);
    r.note = "/" + r.itu + "-k";
    return r;
}

// A temporary program directory with the given language and country tables,
// and what a query over it needs: the log, the code tables read from it and the
// result grid.
struct QueryHome {
    QueryHome(std::string_view langcsv, std::string_view itulst, std::string_view ituini) {
        setProgramDir(dir.path());
        writeFile(dir.file("lang.csv"), langcsv);
        writeFile(dir.file("itu.lst"), itulst);
        writeFile(dir.file("itu.ini"), ituini);
        log.open(dir.path());
        loadMainTranslators(translators, dir.path(), log);
        setupResultGrid(grid);
    }

    void writeDb(const std::vector<std::string> &lines) const {
        writeFile(dir.file("dbase.lst"), joinCrLf(lines));
    }
    void writeDb(const std::vector<Rec> &recs) const {
        std::vector<std::string> lines;
        for (const Rec &r : recs) lines.push_back(r.line());
        writeDb(lines);
    }

    std::vector<std::string> logLines() const {
        return crlfLines(readFile(dir.file("ondalis.dia")));
    }

    TempDir dir;
    DiagLog log;
    MainTranslators translators;
    GridModel grid;
    SortDirections directions = initialSortDirections();
    QuerySummary summary;
};

}  // namespace dbtest

}  // namespace ondalis
