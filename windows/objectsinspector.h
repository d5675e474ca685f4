// ObjectsInspector: the objects inspector. Its lists come with the inspector work;
// the window exists from start-up with its caption and size.
#pragma once

#include <QDialog>

class ObjectsInspector : public QDialog {
    Q_OBJECT
  public:
    explicit ObjectsInspector(QWidget *parent = nullptr);
};
