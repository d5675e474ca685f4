// The main window's side of the frequency server (FrequencyService): a request
// run as the "Now" button runs it, the window brought to the front when a
// request asks for it, and the receiver's frequency listed as a request.
#include <QAction>

#include "frequencyservice.h"
#include "mainwindow.h"

namespace ondalis {

void MainWindow::bringToFront() {
    // Out of the background mode without running its handler.
    backgroundAction->setChecked(false);
    setBorderIcons(true);
    // The background mode emptied the caption; it comes back as when the
    // mode is left from the menu. Stay on top keeps its empty caption.
    if (windowTitle().isEmpty() && !stayOnTopAction->isChecked()) setWindowTitle(normalTitle());
    show();
    if (isMinimized()) setWindowState(windowState() & ~Qt::WindowMinimized);
    raise();
    activateWindow();
}

FreqReply MainWindow::runFrequencyRequest(const FreqRequest &request) {
    FreqReply reply;
    // "Now": the time field becomes the current UTC time and the query runs
    // with the request's frequency as both limits, into the window's grid.
    runQueryInWindowColor(
        [&](QueryInputs &in, QueryContext &ctx) {
            reply = handleRequest(request, in, ctx, session().zoneOffset);
            frequencyService->showRequestFields(in);
            return reply.query;
        },
        QueryFor::Peer);
    gridShowsNow_ = true;
    return reply;
}

void MainWindow::listReceiverFrequency(int khz) {
    frequencyService->answer(std::to_string(khz) + "/I");
}

}  // namespace ondalis
