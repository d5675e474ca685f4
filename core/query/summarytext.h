// The texts of the summary window: what the main window's query controls hold,
// each behind a fixed prefix.
#pragma once

#include <string>

namespace ondalis {

// The query controls of the main window as the summary reads them.
struct SummaryInput {
    std::string time;              // time box
    std::string language;          // Language box
    bool languageDecoded = false;  // its "Decode" check box
    std::string itu;               // ITU box
    bool ituDecoded = false;       // its "Decode" check box
    int classLimit = 1;            // number of the chosen "Class limit" entry, 1 to 5
    bool mostProbable = false;     // "Most Probable" check box
    std::string name;              // station name box
    std::string band;              // band selector's text
    std::string low;               // Low limit box
    std::string high;              // High limit box
    bool locked = false;           // "Lock" check box
};

struct SummaryTexts {
    std::string time;          // "Time " ...
    std::string language;      // "Language " ... ["  Selected"]
    std::string itu;           // "ITU " ... ["  Selected"]
    std::string classLimit;    // "Class " ...
    std::string mostProbable;  // "Most probable " ["  Selected"]
    std::string name;          // "Name " ...
    std::string band;          // "Band " ... " ( " low " - " high " )"
    std::string locked;        // "Locked " ["  Selected"]
};

SummaryTexts summaryTexts(const SummaryInput &in);

}  // namespace ondalis
