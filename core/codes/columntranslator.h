// "Translate" and "Back Trans." of one result-grid column through the code list
// named after the column's heading: the column headed "Language" goes through
// language.lst, "ITU" through itu.lst, any other column through its own list as
// soon as a file of that name exists.
//
// The commands work on a translator of their own, so the language translator
// that the query decodes with keeps lang.csv whatever is translated here.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "codes/codetranslator.h"

namespace ondalis {

class GridModel;

// The path of the file called name in dir (dir ends in "/"), the name's ASCII
// letter case ignored: names on the system these lists come from are not
// case-sensitive. An entry spelt exactly as name wins over one that differs in
// case. nullopt when dir holds no such file or when name is not a plain file
// name.
std::optional<std::string> findFileAnyCase(const std::string &dir, std::string_view name);

// Puts a first-run default code list into place: stem := name less its first
// ".lst" (as written); when no stem.lst can be opened in dir, stem.1st is
// renamed to stem.lst. A failed rename (no default, or the list already there)
// is ignored. Both names are looked up whatever their letter case.
void ensureListFile(const std::string &dir, const std::string &name);
// The same in the program directory.
void ensureListFile(const std::string &name);

// The code list name of a column: its heading (row 0) + ".lst".
std::string columnListName(const GridModel &grid, int col);

class ColumnTranslator {
  public:
    // Translate: codes of column col (rows 1 to the last) become their texts.
    // passThrough is turned on, so a code not in the list stays as it was and an
    // entry with an empty text empties its cell. Every error (above all a
    // missing list) ends the command silently; rows already rewritten stay.
    // Returns false when it ended on an error.
    bool translateColumn(GridModel &grid, int col, const std::string &dir);
    bool translateColumn(GridModel &grid, int col);

    // Back Trans.: texts of column col become their codes through the reversed
    // list. passThrough is left as it is: off until Translate has been used once,
    // so a text not in the list becomes empty; on after that, so it stays.
    // A list that cannot be loaded raises IoError and leaves the column as it was.
    void backTranslateColumn(GridModel &grid, int col, const std::string &dir);
    void backTranslateColumn(GridModel &grid, int col);

    // The translator the two commands share (empty after a failed load).
    const CodeTranslator &translator() const { return tr_; }

  private:
    void load(GridModel &grid, int col, const std::string &dir);
    void rewrite(GridModel &grid, int col);

    CodeTranslator tr_;
};

}  // namespace ondalis
