// CodeTableEditor: the code table editor. Shows one code list (tableFile, set by the
// caller) as a table to browse, search, sort and edit, and hands back the code
// of the row the user picks.
//
// How a caller uses it: set tableFile (and, if it likes, the caption and
// chosenCode to preselect), exec(); on mrOk read chosenCode, the code of the
// current row whatever column was current. Each showing reloads the file;
// edits reach it only through "Save" or the answer "Ok" to "Save changes?".
#pragma once

#include <string>

#include "tableeditorwindow.h"

namespace ondalis {

class CodeTableEditor : public TableEditorWindow {
    Q_OBJECT
  public:
    explicit CodeTableEditor(QWidget *parent = nullptr);

    // On entry a code to preselect (empty for none); after OK the code of the
    // current row. It stays set between showings.
    std::string chosenCode;

    // Every showing: the suite's look, the table loaded (with its first-run
    // default when the list is missing), the preselected code found below row 1
    // and made current, the rows numbered.
    void activate();
    // Column widths: the number column fits the row numbers, the code column
    // 70, the meaning column the rest.
    void fitColumns();

  protected:
    void keepChoice() override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
};

}  // namespace ondalis
