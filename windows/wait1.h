// TSortwait: the small window the query shows while it searches ("Finding").
#pragma once

#include <QDialog>

class QLabel;

class TSortwait : public QDialog {
    Q_OBJECT
  public:
    explicit TSortwait(QWidget *parent = nullptr);

    QLabel *Label1;

  protected:
    void showEvent(QShowEvent *event) override;
};
