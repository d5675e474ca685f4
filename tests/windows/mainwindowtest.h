// What a test of the main window keeps from test to test: its program
// directory, the error reports raised, and the main window once created. The
// test class's initTestCase, init and cleanup slots call the set-up and
// tear-down here.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "errorreports.h"
#include "fonts.h"
#include "mainwindow.h"
#include "programwindows.h"
#include "testhome.h"

namespace ondalis {

template <class Home = TestHome>
class MainWindowTest {
  protected:
    // Once for all tests: the fonts, and error reports kept instead of shown.
    void setUpOnce() {
        installFontSubstitutes();
        reports.install();
    }
    // Before each test: no reports yet, and a fresh program directory.
    void setUp() {
        reports.reset();
        home = std::make_unique<Home>();
    }
    // After each test: every window gone, then the program directory.
    // A report that the test did not announce fails it.
    void tearDown() {
        reports.verifyAsAnnounced();
        destroyWindows();
        m = nullptr;
        home.reset();
    }

    std::unique_ptr<Home> home;
    ErrorReports reports;
    const QStringList &errors = reports.texts;
    MainWindow *m = nullptr;
};

}  // namespace ondalis
