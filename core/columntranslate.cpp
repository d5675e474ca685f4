/*
 * Replaces the codes in one grid column by texts from the list file named after the column's
 * heading, or turns texts back into codes. Both commands empty the shared translator tr_, set its
 * direction, load the list and then rewrite the column. Loading first puts a default ".1st" list
 * into place if no ".lst" can be opened, and file names are matched without regard to letter case.
 */
#include "columntranslate.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "myGrid1class.h"
#include "routines2.h"

namespace {

// Keeps a name inside dir: a slash, "." or ".." would make dir + name point elsewhere, and an
// empty one would name dir itself.
bool plainname(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool canopen(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::optional<std::string> findfileanycase(const std::string &dir, std::string_view name) {
    if (!plainname(name)) return std::nullopt;
    const std::string exact = dir + std::string(name);
    // The exact spelling is tried first, so the directory is read only when that is missing; among
    // names differing in case, the first that readdir returns wins.
    if (::access(exact.c_str(), F_OK) == 0) return exact;
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    const std::string wanted = upcase(std::string(name));
    std::optional<std::string> found;
    while (const dirent *e = ::readdir(d)) {
        if (upcase(e->d_name) == wanted) {
            found = dir + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

void ensurelistfile(const std::string &dir, const std::string &name) {
    std::string stem = name;
    if (const auto p = stem.find(".lst"); p != std::string::npos) stem.erase(p, 4);
    const std::string list = stem + ".lst";
    if (const auto have = findfileanycase(dir, list); have && canopen(*have)) return;
    const auto deflt = findfileanycase(dir, stem + ".1st");
    if (!deflt) return;
    // The default keeps the letter case it was shipped with: itu.1st becomes itu.lst.
    std::string target = deflt->substr(0, deflt->size() - 4) + ".lst";
    if (::access(target.c_str(), F_OK) == 0) return;  // a rename would replace it
    std::rename(deflt->c_str(), target.c_str());      // a failure is ignored
}

void ensurelistfile(const std::string &name) {
    ensurelistfile(programdir(), name);
}

std::string columnlistname(const MyGridModel &grid, int col) {
    return grid.Cells(col, 0) + ".lst";
}

void ColumnTranslator::load(MyGridModel &grid, int col, const std::string &dir) {
    const std::string name = columnlistname(grid, col);
    ensurelistfile(dir, name);
    if (!plainname(name)) {
        tr_.clear();
        throw IoError(ENOENT, "Cannot open file \"" + name + "\". " + std::strerror(ENOENT));
    }
    tr_.setFilename(findfileanycase(dir, name).value_or(dir + name));
}

void ColumnTranslator::rewrite(MyGridModel &grid, int col) {
    GridUpdateBlock block(grid);
    // Row 0 holds the heading that names the list, so it is left out.
    for (int r = 1; r < grid.RowCount(); ++r)
        grid.setCell(col, r, tr_.translate(cut255(grid.Cells(col, r)), ""));
}

bool ColumnTranslator::translatecolumn(MyGridModel &grid, int col, const std::string &dir) {
    tr_.clear();
    tr_.setReverse(false);
    tr_.setPassThrough(true);
    // Load errors arise before any cell is written; an error in rewrite leaves the rows already
    // done changed.
    try {
        load(grid, col, dir);
        rewrite(grid, col);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool ColumnTranslator::translatecolumn(MyGridModel &grid, int col) {
    return translatecolumn(grid, col, programdir());
}

void ColumnTranslator::backtranslatecolumn(MyGridModel &grid, int col, const std::string &dir) {
    tr_.clear();
    // passThrough is not set here, so what an earlier translatecolumn switched on still holds.
    tr_.setReverse(true);
    load(grid, col, dir);
    rewrite(grid, col);
}

void ColumnTranslator::backtranslatecolumn(MyGridModel &grid, int col) {
    backtranslatecolumn(grid, col, programdir());
}
