// CodeTableEditor: the code table editor. Its table, search and editing come with the
// code table work; the window exists from start-up with its caption and size.
#pragma once

#include <QDialog>

class CodeTableEditor : public QDialog {
    Q_OBJECT
  public:
    explicit CodeTableEditor(QWidget *parent = nullptr);

    // Closing by the frame or Esc gives Cancel.
    void reject() override;
};
