// TPromptyesnot: the confirmation window. A caller sets the question into
// Label1, may hide buttons, and shows it modally: "Ok" gives mrOk (1), "No"
// mrNo (7), "Cancel" and the window's frame mrCancel (2).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

class TPromptyesnot : public QDialog {
    Q_OBJECT
  public:
    explicit TPromptyesnot(QWidget *parent = nullptr);

    QLabel *Label1;
    QPushButton *BitBtn1;  // "Ok"
    QPushButton *BitBtn3;  // "No"
    QPushButton *BitBtn2;  // "Cancel"

    void FormActivate();

    // The frame's close box and Esc give Cancel.
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
};
