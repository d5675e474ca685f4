// Tcolorstn: the colour chooser. It previews the background and text colours
// on itself; on "Done" (mrOk) the main window copies Color() and FontColor().
// Colours are kept as the settings file keeps them (tcolor.h).
#pragma once

#include <QDialog>
#include <cstdint>
#include <functional>

class QColorDialog;
class QLabel;
class QPushButton;

// A colour swatch that reports clicks.
class TPaintBox : public QWidget {
    Q_OBJECT
  public:
    explicit TPaintBox(QWidget *parent = nullptr) : QWidget(parent) {}
    QColor color() const { return color_; }
    void setcolor(const QColor &color) {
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
void drawswatch(TPaintBox *box, QPainter &painter, const QColor &color);

struct FormColors {
    int32_t color = 0;      // background
    int32_t fontcolor = 0;  // text
};

class Tcolorstn : public QDialog {
    Q_OBJECT
  public:
    explicit Tcolorstn(QWidget *parent = nullptr);

    // The main window's colours, read at every activation.
    void setsource(std::function<FormColors()> source) { source_ = std::move(source); }

    int32_t Color() const { return color_; }
    int32_t FontColor() const { return fontcolor_; }

    TPaintBox *PaintBox1;  // background swatch
    QLabel *Label1;        // "Background"
    TPaintBox *PaintBox2;  // text swatch
    QLabel *Label2;        // "Text"
    QPushButton *Button1;  // "Done"
    QPushButton *Button2;  // "Cancel"
    QColorDialog *ColorDialog1;

    void FormActivate();
    void FormPaint();
    void PaintBox1Click();
    void PaintBox2Click();

    void reject() override;

  protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

  private:
    void setColor(int32_t color);
    void setFontColor(int32_t color);
    // Runs the colour dialog preset to a colour; true when the user confirmed.
    bool choosecolor(int32_t &color);

    std::function<FormColors()> source_;
    int32_t color_ = 0;
    int32_t fontcolor_ = 0;
};
