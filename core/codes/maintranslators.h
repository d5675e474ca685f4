// The four code translators of the main window and their start-up loading.
#pragma once

#include <string>
#include <vector>

#include "codes/codetranslator.h"

namespace ondalis {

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

// Which of the four translators to load: the program loads them all at
// start-up; the command-line front end only those its command uses.
struct TranslatorChoice {
    bool lang = true;
    bool itu = true;
    bool reverseItu = true;
    bool cls = true;
};

// Loads the four translators (or those chosen) in start-up order: lang.csv,
// then itu.lst into the ITU and reverse ITU translators, then itu.ini into the
// class translator. A list that cannot be loaded is logged ("Non trovato: " +
// path) and loading goes on with the next. Returns one message per problem, for
// the window to show (empty when all loaded).
std::vector<std::string> loadMainTranslators(MainTranslators &t, const std::string &progdir,
                                             DiagLog &log, const TranslatorChoice &which = {});

// The language names the code table editor saves (language.lst) made the ones
// the query decodes with: language.lst copied over lang.csv as a whole file
// (the old lang.csv stays whole on any failure; IoError names the reason).
void useLanguageListForDecoding(const std::string &progdir);

}  // namespace ondalis
