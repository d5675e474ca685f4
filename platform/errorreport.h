// The application's general error report. An exception that leaves any event
// handler is caught where Qt dispatches the event and shown in a message box
// with its text; only the command that raised it ends, never the process.
#pragma once

#include <QApplication>
#include <QString>
#include <concepts>
#include <exception>
#include <functional>
#include <utility>

namespace ondalis {

// Shows the error in a message box (or hands it to the reporter set below).
void reportError(const std::exception &e);
void reportError(const QString &text);

// A plain message for the user (no error), in a message box or through the
// reporter set below.
void showMessage(const QString &text);

// Replaces the message box, for tests and programs that run without a user;
// an empty function brings the message box back.
void setErrorReporter(std::function<void(const QString &)> reporter);

// The application object: its notify() catches whatever an event handler throws.
class GuardedApplication : public QApplication {
  public:
    GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;
};

// Wraps a handler so that an exception it throws is reported at once instead of
// travelling through Qt's signal code: connect(b, &QPushButton::clicked,
// guarded([this] { showOnAirNow(); })).
// The wrapper takes as many of a signal's arguments as the handler does.
template <typename F>
auto guarded(F f) {
    return
        [f = std::move(f)]<typename... A>(A && ...args) requires std::invocable<const F &, A...> {
        try {
            f(std::forward<A>(args)...);
        } catch (const std::exception &e) {
            reportError(e);
        }
    };
}

}  // namespace ondalis
