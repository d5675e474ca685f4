#include "codes/columntranslator.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/errors.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "grid/gridmodel.h"

namespace ondalis {

namespace {

bool isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string_view::npos;
}

bool canOpen(const std::string &path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

}  // namespace

std::optional<std::string> findFileAnyCase(const std::string &dir, std::string_view name) {
    if (!isPlainName(name)) return std::nullopt;
    const std::string exact = dir + std::string(name);
    if (::access(exact.c_str(), F_OK) == 0) return exact;
    DIR *d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return std::nullopt;
    const std::string wanted = toUpperAscii(std::string(name));
    std::optional<std::string> found;
    while (const dirent *e = ::readdir(d)) {
        if (toUpperAscii(e->d_name) == wanted) {
            found = dir + e->d_name;
            break;
        }
    }
    ::closedir(d);
    return found;
}

void ensureListFile(const std::string &dir, const std::string &name) {
    std::string stem = name;
    if (const auto p = stem.find(".lst"); p != std::string::npos) stem.erase(p, 4);
    const std::string list = stem + ".lst";
    if (const auto have = findFileAnyCase(dir, list); have && canOpen(*have)) return;
    const auto deflt = findFileAnyCase(dir, stem + ".1st");
    if (!deflt) return;
    // The default keeps the letter case it was shipped with: itu.1st becomes itu.lst.
    std::string target = deflt->substr(0, deflt->size() - 4) + ".lst";
    if (::access(target.c_str(), F_OK) == 0) return;  // a rename would replace it
    std::rename(deflt->c_str(), target.c_str());      // a failure is ignored
}

void ensureListFile(const std::string &name) {
    ensureListFile(programDir(), name);
}

std::string columnListName(const GridModel &grid, int col) {
    return std::string(grid.cell(col, 0)) + ".lst";
}

void ColumnTranslator::load(GridModel &grid, int col, const std::string &dir) {
    const std::string name = columnListName(grid, col);
    ensureListFile(dir, name);
    if (!isPlainName(name)) {
        tr_.clear();
        throw IoError(ENOENT, "Cannot open file \"" + name + "\". " + std::strerror(ENOENT));
    }
    tr_.setFilename(findFileAnyCase(dir, name).value_or(dir + name));
}

void ColumnTranslator::rewrite(GridModel &grid, int col) {
    GridUpdateBlock block(grid);
    for (int r = 1; r < grid.rowCount(); ++r)
        grid.setCell(col, r, tr_.translate(cutToShortText(std::string(grid.cell(col, r))), ""));
}

bool ColumnTranslator::translateColumn(GridModel &grid, int col, const std::string &dir) {
    tr_.clear();
    tr_.setReverse(false);
    tr_.setPassThrough(true);
    try {
        load(grid, col, dir);
        rewrite(grid, col);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool ColumnTranslator::translateColumn(GridModel &grid, int col) {
    return translateColumn(grid, col, programDir());
}

void ColumnTranslator::backTranslateColumn(GridModel &grid, int col, const std::string &dir) {
    tr_.clear();
    tr_.setReverse(true);
    load(grid, col, dir);
    rewrite(grid, col);
}

void ColumnTranslator::backTranslateColumn(GridModel &grid, int col) {
    backTranslateColumn(grid, col, programDir());
}

}  // namespace ondalis
