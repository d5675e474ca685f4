#include "query/summarytext.h"

namespace ondalis {

namespace {

std::string selected(std::string text, bool on) {
    return on ? text + "  Selected" : text;
}

}  // namespace

SummaryTexts summaryTexts(const SummaryInput &in) {
    SummaryTexts t;
    t.time = "Time " + in.time;
    t.language = selected("Language " + in.language, in.languageDecoded);
    t.itu = selected("ITU " + in.itu, in.ituDecoded);
    t.classLimit = "Class " + std::to_string(in.classLimit);
    t.mostProbable = selected("Most probable ", in.mostProbable);
    t.name = "Name " + in.name;
    t.band = "Band " + in.band + " ( " + in.low + " - " + in.high + " )";
    t.locked = selected("Locked ", in.locked);
    return t;
}

}  // namespace ondalis
