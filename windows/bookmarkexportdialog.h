// BookmarkExportDialog: "Export bookmarks", beside the grid's menu. The
// listener picks the format (Gqrx, SDR++, OpenWebRX, plain CSV), the file, and
// what goes into it: the grid's rows, what is on the air now, what is on the air
// in the next hours, or a preset band. "Keep it current" (off unless ticked)
// rewrites the file every few minutes with what is on the air then. "Export"
// hands the choice to its owner, which writes the file; the window stays open
// and tells what was written.
#pragma once

#include <QDialog>
#include <functional>

#include "bookmarks/bookmarkchoice.h"
#include "bookmarks/bookmarksettings.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace ondalis {

class BookmarkExportDialog : public QDialog {
    Q_OBJECT
  public:
    explicit BookmarkExportDialog(QWidget *parent = nullptr);

    QComboBox *formatBox;  // one entry a format, in kBookmarkFormats order
    QLineEdit *fileEdit;
    QPushButton *browseButton;
    QRadioButton *gridRowsButton, *onAirNowButton, *nextHoursButton, *bandButton;
    QSpinBox *hoursBox;  // "next N hours": 1 to 24
    QComboBox *bandBox;  // the band selector's bands
    QCheckBox *keepCurrentBox;
    QSpinBox *minutesBox;  // how often the file is rewritten
    QLabel *statusLabel;
    QPushButton *exportButton;
    QPushButton *closeButton;

    // Runs when "Export" is clicked (the owner writes the file).
    std::function<void()> onExport;

    // The band selector's entries, in its order.
    void setBands(const QStringList &names);
    // Shows these settings (format, file, hours, keep current, minutes).
    void setSettings(const BookmarkSettings &settings);
    BookmarkSettings settings() const;
    BookmarkChoice choice() const;

    // A save dialog for the file, starting at the file given or the format's
    // usual name.
    void chooseFile();
    void exportClick();
};

}  // namespace ondalis
