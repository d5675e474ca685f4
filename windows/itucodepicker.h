// ItuCodePicker: the ITU country code picker. Its list and search come with the
// picker work; the window exists from start-up with its caption and size.
#pragma once

#include <QDialog>

class ItuCodePicker : public QDialog {
    Q_OBJECT
  public:
    explicit ItuCodePicker(QWidget *parent = nullptr);

    void reject() override;
};
