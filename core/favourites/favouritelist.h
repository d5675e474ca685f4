// The favourite stations: favourites.lst in the program directory, a code list
// (lines "code|text", CR LF) whose codes are station names as the result grid
// shows them, trimmed, and whose texts are "*". Names are compared as the
// code lists compare their keys: without outer blanks and with ASCII letters
// upper-cased.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

inline constexpr std::string_view kFavouritesFileName = "favourites.lst";
// programDir() + "favourites.lst".
std::string favouritesPath();

class FavouriteList {
  public:
    // The list of a file; a missing file is an empty list. Lines are read as
    // the code lists are (the first 255 characters; the code before the first
    // "|"); a line with an empty code and a repeated name are left out. Raises
    // IoError when the file exists and cannot be read.
    static FavouriteList read(const std::string &path);

    bool contains(std::string_view station) const;
    // Stars a station that is not starred and takes the star away from one
    // that is; returns whether it is starred now. A blank name stays unstarred.
    bool toggle(std::string_view station);
    bool empty() const { return names_.empty(); }
    // The names in the order they were starred.
    const std::vector<std::string> &names() const { return names_; }
    // The keys of the names (trimmed, upper-cased), sorted: what the query keeps.
    std::vector<std::string> keys() const;

    // The file's text: one line "name|*" per station, CR LF.
    std::string text() const;
    // Writes the list through a temporary beside path, renamed into place;
    // raises IoError (the old file whole) when it cannot.
    void write(const std::string &path) const;

  private:
    std::vector<std::string> names_;
};

// The key of a station name: trimmed, ASCII letters upper-cased.
std::string favouriteKey(std::string_view station);

}  // namespace ondalis
