// ScheduleDiffDialog: what an import would change, shown before it replaces
// the station database: the counts of broadcasts added, removed and moved,
// the import's question when the new database would hold fewer than half the
// records, and the three lists (by station; sorted by a click on a heading,
// searched with the search box), with "Import" and "Cancel". The import's
// collaborator shows it when the user turned it on in Dbase Preferences.
#pragma once

#include <QDialog>

#include "query/query.h"
#include "station/schedulediff.h"

class QLabel;
class QPushButton;

namespace ondalis {

class GridSearchBox;
class GridView;
class RadioGroup;

class ScheduleDiffDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ScheduleDiffDialog(QWidget *parent = nullptr);

    QLabel *countsLabel;        // "12 added, 3 removed, 1 moved"
    QLabel *shrinkLabel;        // the fewer-than-half question, when it is asked
    RadioGroup *listGroup;      // "Added", "Removed", "Moved"
    GridView *changesGrid;      // the list chosen
    GridSearchBox *search;      // searches the list in its current column
    QPushButton *importButton;  // "Import": mrOk
    QPushButton *cancelButton;  // "Cancel": mrCancel

    // Shows what the import would change; the added broadcasts first.
    void showPreview(const ImportPreview &preview);
    // Fills the grid with list 0 (added), 1 (removed) or 2 (moved).
    void showList(int index);

  private:
    ImportPreview preview_;
    SortDirections directions_ = initialSortDirections();
};

}  // namespace ondalis
