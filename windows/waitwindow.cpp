#include "waitwindow.h"

#include <QLabel>

#include "controlstyle.h"
#include "formplace.h"

namespace ondalis {

namespace {

// What tells the two uses apart; everything else is shared.
struct WaitLook {
    const char *objectName;
    Qt::WindowFlags flags;
    const char *title;
    QSize size;
    const char *text;
    int pixelSize;
    QRect labelGeometry;
};

WaitLook lookOf(WaitWindow::Use use) {
    if (use == WaitWindow::Use::Import)
        return {"Waitmess",
                Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint,
                "",
                {263, 47},
                "Please wait",
                21,
                {0, 0, 263, 47}};
    // The label keeps an 8 pixel margin on each side: 8 + 175 + 8 = 191 across and 8 + 37 + 8 = 53
    // down.
    return {"Sortwait", Qt::Window, "Sorting", {191, 53}, "Please Wait", 16, {8, 8, 175, 37}};
}

}  // namespace

WaitWindow::WaitWindow(Use use, QWidget *parent) : QDialog(parent) {
    const WaitLook look = lookOf(use);
    setWindowFlags(look.flags);
    setObjectName(look.objectName);
    // An empty title, as for Import, is not set.
    if (*look.title) setWindowTitle(look.title);
    resize(look.size);

    messageLabel = new QLabel(look.text, this);
    messageLabel->setObjectName("Label1");
    messageLabel->setFont(pixelFont("Tahoma", look.pixelSize, true, true));
    setWidgetTextColor(messageLabel, kMaroon);
    messageLabel->setGeometry(look.labelGeometry);
    messageLabel->setAlignment(Qt::AlignCenter);
}

void WaitWindow::showEvent(QShowEvent *event) {
    QDialog::showEvent(event);
    centreOnMainWindow(this);
}

}  // namespace ondalis
