// WaitWindow: a small window that says the program is busy. The query shows
// it while it searches ("Finding"); the schedule import shows a frameless one
// that stays on top ("Please wait", then "Restart the program").
#pragma once

#include <QDialog>

class QLabel;

namespace ondalis {

class WaitWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Use { Query, Import };
    explicit WaitWindow(Use use, QWidget *parent = nullptr);

    QLabel *messageLabel;

  protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace ondalis
