// What a test of the table windows (code table editor, city coordinates, ITU
// picker) keeps from test to test: a fresh program directory for the lists the
// test writes, the error reports raised, and, where the test creates them, the
// code table editor with the save prompt it asks through. The test class's
// initTestCase, init and cleanup slots call the set-up and tear-down here.
#pragma once

#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "base/programdir.h"
#include "codetableeditor.h"
#include "confirmdialog.h"
#include "errorreports.h"
#include "fonts.h"

namespace ondalis {

class TableWindowFixture {
  protected:
    // Once for all tests: the fonts, and error reports kept instead of shown.
    void setUpOnce() {
        installFontSubstitutes();
        reports.install();
    }
    // Before each test: no reports yet, and an empty program directory.
    void setUp() {
        reports.reset();
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        setProgramDir(dir->path().toStdString() + "/");
    }
    void createEditor() {
        prompt = std::make_unique<ConfirmDialog>();
        editor = std::make_unique<CodeTableEditor>();
        editor->setConfirmDialog(prompt.get());
    }
    // After each test, once the windows that use the editor are gone: the
    // editor, its prompt, then a report that the test did not announce fails it.
    void tearDown() {
        editor.reset();
        prompt.reset();
        reports.verifyAsAnnounced();
    }

    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<ConfirmDialog> prompt;
    std::unique_ptr<CodeTableEditor> editor;
    ErrorReports reports;
};

}  // namespace ondalis
