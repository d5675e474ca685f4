// ConfirmDialog: the confirmation window. A caller sets the question into
// questionLabel, may hide buttons, and shows it modally: "Ok" gives mrOk (1), "No"
// mrNo (7), "Cancel" and the window's frame mrCancel (2).
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace ondalis {

class ConfirmDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ConfirmDialog(QWidget *parent = nullptr);

    QLabel *questionLabel;
    QPushButton *okButton;      // "Ok"
    QPushButton *noButton;      // "No"
    QPushButton *cancelButton;  // "Cancel"

    void applyUserStyle();

    // The save prompt of the table editors: "Save changes?" with "Ok" and "No"
    // ("Cancel" hidden for good). True when the answer is "Ok"; "No" and
    // closing the window answer no.
    bool askSaveChanges();

    // The frame's close box and Esc give Cancel.
    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
};

}  // namespace ondalis
