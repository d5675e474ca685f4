// ColorsDialog: the colour chooser. It previews the background and text colours
// on itself; on "Done" (mrOk) the main window copies Color() and textColor().
// Colours are kept as the settings file keeps them (tcolor.h).
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QColorDialog;
class QLabel;
class QPushButton;

namespace ondalis {

// A colour swatch that reports clicks.
class ColorSwatch : public QWidget {
    Q_OBJECT
  public:
    explicit ColorSwatch(QWidget *parent = nullptr) : QWidget(parent) {}
    QColor color() const { return color_; }
    void setColor(const QColor &color) {
        if (color == color_) return;
        color_ = color;
        update();
    }
  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

  private:
    QColor color_;
};

// Fills the box with the colour, outlines it in black and draws a white outline
// one pixel inside.
void drawSwatch(ColorSwatch *box, QPainter &painter, const QColor &color);

struct WindowColors {
    int32_t background = 0;  // background
    int32_t text = 0;        // text
};

class ColorsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ColorsDialog(QWidget *parent = nullptr);

    // The main window's colours, read at every activation.
    void setSource(std::function<WindowColors()> source) { source_ = std::move(source); }

    int32_t backgroundColor() const { return backgroundColor_; }
    int32_t textColor() const { return textColor_; }

    ColorSwatch *backgroundSwatch;  // background swatch
    QLabel *backgroundLabel;        // "Background"
    ColorSwatch *textSwatch;        // text swatch
    QLabel *textLabel;              // "Text"
    QPushButton *doneButton;        // "Done"
    QPushButton *cancelButton;      // "Cancel"
    QColorDialog *colorDialog;

    void takeSourceColors();
    void updateSwatches();
    void chooseBackground();
    void chooseTextColor();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void setBackgroundColor(int32_t color);
    void setTextColor(int32_t color);
    // Runs the colour dialog preset to a colour; true when the user confirmed.
    bool chooseColor(int32_t &color);

    std::function<WindowColors()> source_;
    int32_t backgroundColor_ = 0;
    int32_t textColor_ = 0;
};

}  // namespace ondalis
