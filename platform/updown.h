// UpDown: the up-down control, a pair of arrow buttons that step a whole-number
// position between Min and Max. onChanging runs before every step, while the
// position still has its old value, and may refuse the step.
#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace ondalis {

class UpDown : public QWidget {
    Q_OBJECT
  public:
    explicit UpDown(QWidget *parent = nullptr);

    int minimum = 0;
    int maximum = 100;
    int increment = 1;

    int position() const { return position_; }
    // Sets the position, kept inside Min..Max; no onChanging.
    void setPosition(int position);

    // Runs before a step with allow true; setting allow false cancels the step.
    std::function<void(bool &allow)> onChanging;

    // Steps up or down as a click on the arrow does (nothing at the end of the range).
    void stepUp();
    void stepDown();

    QToolButton *upButton() const { return up_; }
    QToolButton *downButton() const { return down_; }

  protected:
    void resizeEvent(QResizeEvent *event) override;

  private:
    void step(int by);

    int position_ = 0;
    QToolButton *up_;
    QToolButton *down_;
};

}  // namespace ondalis
