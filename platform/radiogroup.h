// RadioGroup: a captioned group of radio buttons laid out in columns, with the
// index of the chosen item (itemIndex, -1 when none).
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace ondalis {

class RadioGroup : public QGroupBox {
    Q_OBJECT
  public:
    RadioGroup(const QString &caption, const QStringList &items, int columns,
               QWidget *parent = nullptr);

    int itemIndex() const;
    void setItemIndex(int index);  // -1 clears the choice
    int count() const { return static_cast<int>(buttons_.size()); }
    QRadioButton *button(int index) const;

  signals:
    // The user or the program chose another item.
    void itemIndexChanged(int index);

  private:
    QButtonGroup *group_;
    std::vector<QRadioButton *> buttons_;
};

}  // namespace ondalis
