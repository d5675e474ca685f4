// CityCoordTable: the city coordinates table. Its table and editing come with
// the city table work; the window exists from start-up with its caption and size.
#pragma once

#include <QDialog>

class CityCoordTable : public QDialog {
    Q_OBJECT
  public:
    explicit CityCoordTable(QWidget *parent = nullptr);

    void reject() override;
};
