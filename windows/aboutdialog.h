// AboutDialog: the about box, shown without waiting; "OK" closes it.
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace ondalis {

class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget *parent = nullptr);

    QFrame *panel;
    QLabel *programIcon;
    QLabel *productName;
    QLabel *versionLabel;
    QLabel *commentsLabel;
    QLabel *programDirLabel;  // the program directory in use, filled each time the box shows
    QPushButton *okButton;

    void dismiss();

  protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace ondalis
