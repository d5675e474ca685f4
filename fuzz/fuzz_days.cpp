// The calendar texts of a schedule and of the settings: the Days column, the
// Start and Stop dates with their windows, the dates kept behind a database
// record, ISO dates and season tags in file names and addresses. Input: a Days
// text, a Start text, a Stop text, an ISO date and a name, in five parts.
#include <cstddef>
#include <cstdint>
#include <string>

#include "calendar/civildate.h"
#include "calendar/datewindow.h"
#include "calendar/season.h"
#include "calendar/weekdayset.h"
#include "fuzzinput.h"
#include "station/recorddates.h"

using namespace ondalis;

namespace {

constexpr Weekday kDays[] = {Weekday::Monday,   Weekday::Tuesday, Weekday::Wednesday,
                             Weekday::Thursday, Weekday::Friday,  Weekday::Saturday,
                             Weekday::Sunday};

void checkDays(const std::string &text) {
    const auto days = parseDays(text);
    fuzz::require(!days || !days->empty(), "a pattern of weekdays names at least one day");
    for (Weekday d : kDays) {
        const bool on = daysInclude(text, d);
        fuzz::require(days ? on == days->contains(d) : on,
                      "a day is included as the pattern says, any day for an unknown text");
    }
    if (days) {
        const auto again = parseDays(days->names());
        fuzz::require(again && *again == *days, "the names of a day set read back as that set");
    }
}

void checkDates(const std::string &start, const std::string &stop, const CivilDate &date) {
    const auto from = parseStartDate(start);
    fuzz::require(!from || (from->month >= 1 && from->month <= 12 && from->day >= 1 &&
                            from->day <= daysInMonth(2024, from->month)),
                  "a start date is a day of the year");
    const DateWindow window = DateWindow::fromTexts(start, stop);
    (void)window.contains(date);
    // Behind a record: what is appended reads back as the same window.
    std::string record(kDatedRecordLength, 'x');
    appendDates(record, start, stop);
    const DatedLine line = splitDates(record);
    fuzz::require(line.record.size() == kDatedRecordLength, "the record keeps its length");
    const DateWindow kept = dateWindowOf(line.dates);
    fuzz::require(kept.start() == window.start() || !window.start(),
                  "a start date read back from the database as it was");
}

void checkName(const std::string &name, const CivilDate &date) {
    const Season season = Season::of(date);
    fuzz::require(season.firstDay() <= date && date <= season.lastDay(),
                  "a date lies in its own season");
    fuzz::require(
        Season::fromTag(season.tag()) == season || season.year() < 2000 || season.year() > 2099,
        "a season's tag reads back as the season");
    const auto place = findSeasonTag(name);
    const auto turned = withSeason(name, season);
    fuzz::require(bool(place) == bool(turned), "a name with a tag can be turned to a season");
    if (turned && season.year() >= 2000 && season.year() <= 2099) {
        fuzz::require(turned->size() == name.size(), "turning a name keeps its length");
        fuzz::require(seasonOfName(*turned) == season, "a turned name names its new season");
    }
    (void)importedSeasonTag(name, name);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size) {
    const auto p = fuzz::parts(data, size, 5);
    checkDays(p[0]);
    const CivilDate date = parseIsoDate(p[3]).value_or(CivilDate(2026, 3, 31));
    fuzz::require(date.isValid(), "an ISO date read is a valid date");
    checkDates(p[1], p[2], date);
    checkName(p[4], date);
    return 0;
}
