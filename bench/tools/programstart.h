// The start-up the tools that show the program's windows share with the
// program: the program directory, the decimal mark and the suite settings
// before the application exists, the fonts and an error report on standard
// error after.
#pragma once

#include <QApplication>
#include <cstdio>

#include "base/numbertext.h"
#include "base/programdir.h"
#include "errorreport.h"
#include "fonts.h"
#include "settings/suitesettings.h"

namespace ondalis {

inline void prepareProgram(const char *argv0) {
    initProgramDir(argv0);
    initDecimalMark();
    initSuiteSettings();
}

inline void prepareWindows() {
    QApplication::setApplicationName(QStringLiteral("Ondalis"));
    installFontSubstitutes();
    setErrorReporter(
        [](const QString &text) { std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData()); });
}

}  // namespace ondalis
