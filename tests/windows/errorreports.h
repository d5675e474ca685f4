// Error reports during a window test. A report would open a message box and
// wait for a click, so the tests record them instead; after each test the
// recorded reports must be those the test announced with expect(): any other
// report fails the test that raised it.
#pragma once

#include <QStringList>
#include <QTest>

#include "errorreport.h"

namespace ondalis {

class ErrorReports {
  public:
    // Every report since the test began, in order.
    QStringList texts;

    // Once for the test program: reports are recorded from now on.
    void install() {
        setErrorReporter([this](const QString &text) { texts << text; });
    }
    // Before each test: nothing reported, nothing announced.
    void reset() {
        texts.clear();
        expected_ = 0;
    }
    // The running test raises count reports on purpose and checks them itself.
    void expect(int count = 1) { expected_ += count; }
    // After each test (its cleanup slot): fails it on a report it did not announce.
    void verifyAsAnnounced() {
        QVERIFY2(texts.size() == expected_,
                 qPrintable(QStringLiteral("%1 error report(s) announced, %2 raised: %3")
                                .arg(expected_)
                                .arg(texts.size())
                                .arg(texts.join(QStringLiteral(" | ")))));
    }

  private:
    int expected_ = 0;
};

}  // namespace ondalis
