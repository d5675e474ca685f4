// The four code translators of the main window and their start-up loading.
#pragma once

#include <string>
#include <vector>

#include "codetranslator.h"

class DiagLog;

struct MainTranslators {
    CodeTranslator lang;        // lang.csv: language code -> language name
    CodeTranslator itu;         // itu.lst: ITU country code -> country name
    CodeTranslator reverseItu;  // itu.lst reversed: country name -> ITU code
    CodeTranslator cls;         // itu.ini: ITU country code -> class digit
};

// Logs "File mancante: " + progdir + "itu.ini" when the class table cannot be
// opened. Returns false in that case.
bool checkClassTable(const std::string &progdir, DiagLog &log);

// Loads the four translators in start-up order: lang.csv, then itu.lst into the
// ITU and reverse ITU translators, then itu.ini into the class translator. A list
// that cannot be loaded is logged ("Non trovato: " + path) and loading goes on
// with the next. Returns one message per problem, for the window to show
// (empty when all loaded).
std::vector<std::string> loadMainTranslators(MainTranslators &t, const std::string &progdir,
                                             DiagLog &log);
