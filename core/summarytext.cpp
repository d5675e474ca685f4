#include "summarytext.h"

namespace {

// "Locked " switched on gives three blanks before "Selected": one from the prefix, two from the
// marker.
std::string selected(std::string text, bool on) {
    return on ? text + "  Selected" : text;
}

}  // namespace

SummaryTexts summarytexts(const SummaryInput &in) {
    SummaryTexts t;
    t.time = "Time " + in.time;
    t.language = selected("Language " + in.language, in.languagedecoded);
    t.itu = selected("ITU " + in.itu, in.itudecoded);
    t.classlimit = "Class " + std::to_string(in.classlimit);
    t.mostprobable = selected("Most probable ", in.mostprobable);
    t.name = "Name " + in.name;
    t.band = "Band " + in.band + " ( " + in.low + " - " + in.high + " )";
    t.locked = selected("Locked ", in.locked);
    return t;
}
