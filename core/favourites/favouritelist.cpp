#include "favourites/favouritelist.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "base/programdir.h"
#include "base/textroutines.h"

namespace ondalis {

std::string favouritesPath() {
    return programDir() + std::string(kFavouritesFileName);
}

std::string favouriteKey(std::string_view station) {
    return toUpperAscii(trim(station));
}

FavouriteList FavouriteList::read(const std::string &path) {
    FavouriteList list;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0 && errno == ENOENT) return list;
        throw IoError(errno, "Cannot read " + path + ": " + std::strerror(errno));
    }
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > kShortText) line.resize(kShortText);
        const std::string name = trim(std::string_view(line).substr(0, line.find('|')));
        if (name.empty() || list.contains(name)) continue;
        list.names_.push_back(name);
    }
    if (in.bad()) throw IoError(errno, "Cannot read " + path + ": " + std::strerror(errno));
    return list;
}

bool FavouriteList::contains(std::string_view station) const {
    const std::string key = favouriteKey(station);
    return std::any_of(names_.begin(), names_.end(),
                       [&key](const std::string &n) { return favouriteKey(n) == key; });
}

bool FavouriteList::toggle(std::string_view station) {
    const std::string name = trim(station);
    if (name.empty()) return false;
    const std::string key = favouriteKey(name);
    const auto it = std::find_if(names_.begin(), names_.end(),
                                 [&key](const std::string &n) { return favouriteKey(n) == key; });
    if (it != names_.end()) {
        names_.erase(it);
        return false;
    }
    names_.push_back(name);
    return true;
}

std::vector<std::string> FavouriteList::keys() const {
    std::vector<std::string> keys;
    keys.reserve(names_.size());
    for (const std::string &n : names_) keys.push_back(favouriteKey(n));
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::string FavouriteList::text() const {
    std::string text;
    for (const std::string &n : names_) text += n + "|*\r\n";
    return text;
}

void FavouriteList::write(const std::string &path) const {
    AtomicFile file(path);
    file.write(text());
    file.commit();
}

}  // namespace ondalis
