#include "picturebuttons.h"

#include <QBoxLayout>
#include <QPushButton>

#include "handler.h"
#include "pictureoutput.h"

namespace ondalis {

QPushButton *windowButton(const char *name, const char *caption, QWidget *parent) {
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

PictureButtons addPictureButtons(QWidget *window, QBoxLayout *row,
                                 std::function<const Picture &()> shown,
                                 std::function<Picture(double, double)> forPage) {
    const auto make = [window, row](const char *name, const char *caption) {
        QPushButton *b = windowButton(name, caption, window);
        row->addWidget(b);
        return b;
    };
    PictureButtons b;
    b.png = make("pngButton", "PNG...");
    b.svg = make("svgButton", "SVG...");
    b.print = make("printButton", "Print...");
    b.close = make("closeButton", "Close");
    QObject::connect(b.png, &QPushButton::clicked, window, handler([window, shown] {
                         savePictureAs(window, shown(), PictureFormat::Png);
                     }));
    QObject::connect(b.svg, &QPushButton::clicked, window, handler([window, shown] {
                         savePictureAs(window, shown(), PictureFormat::Svg);
                     }));
    QObject::connect(b.print, &QPushButton::clicked, window,
                     handler([window, forPage] { printPictureAsked(window, forPage); }));
    QObject::connect(b.close, &QPushButton::clicked, window,
                     handler([window] { window->close(); }));
    return b;
}

}  // namespace ondalis
