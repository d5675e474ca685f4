// WhenWindow: the "When" window. It lists a station's records, the records that
// share its frequency and the periods in which it is free of stronger
// stations, in a fixed-pitch font so that the record columns line up.
//
// What the main window uses: clearList() at the start of the analysis,
// fillList() with the lines, then show().
#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class WhenWindow : public QDialog {
    Q_OBJECT
  public:
    explicit WhenWindow(QWidget *parent = nullptr);

    QListWidget *lineList;
    QPushButton *closeButton;  // "Close"
    QLabel *infoLabel;

    // Replaces the list with the lines (Latin-1 text).
    void fillList(const std::vector<std::string> &lines);
    void clearList();
    // The lines the list holds, as Latin-1 text.
    std::vector<std::string> lines() const;

    void closeWindow();
};
