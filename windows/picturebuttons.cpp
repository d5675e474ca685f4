#include "picturebuttons.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "handler.h"
#include "pictureoutput.h"
#include "pictureview.h"

namespace ondalis {

QPushButton *windowButton(const char *name, const char *caption, QWidget *parent) {
    auto *b = new QPushButton(QString::fromLatin1(caption), parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoDefault(false);
    return b;
}

PictureButtons layOutPictureWindow(QWidget *window, QBoxLayout *top, PictureView *view,
                                   QLabel *info, std::function<Picture(double, double)> forPage) {
    const auto make = [window, top](const char *name, const char *caption) {
        QPushButton *b = windowButton(name, caption, window);
        top->addWidget(b);
        return b;
    };
    const auto shown = [view]() -> const Picture & { return view->picture(); };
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
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addLayout(top);
    layout->addWidget(view, 1);
    layout->addWidget(info);
    return b;
}

}  // namespace ondalis
