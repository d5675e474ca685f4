// The band chart's data: every broadcast of a frequency range as bars on the
// UTC day, within the control panel's class, language, ITU and "Today only"
// limits, each bar with the colour key of its language, its class or how likely
// it is heard at the listener's place at the chart's time, and a legend.
//
// A broadcast over midnight (2200-0200) gives two bars, 22:00 to 24:00 and
// 00:00 to 02:00. Times are read as the query reads them: blank columns are the
// start or the end of the day, unreadable ones make the broadcast last the whole
// day, and a start equal to the stop is on the air at any time. Broadcasts of
// one whole-kHz frequency whose times overlap go into lanes beside each other,
// so that no bar hides another.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chart/picture.h"
#include "places/likelygrade.h"
#include "places/likelyhere.h"
#include "places/listenerplace.h"
#include "query/daylimits.h"

namespace ondalis {

struct QueryInputs;
class CodeTranslator;
class DiagLog;
class SiteList;

enum class ChartColoring { Language, ItuClass, Likely };

// The limits a broadcast must pass to be drawn.
struct ChartLimits {
    std::optional<int32_t> low;   // whole kHz, inclusive; none: no lower limit
    std::optional<int32_t> high;  // whole kHz, inclusive; none: no upper limit
    int classLimit = 1;           // class at least this, or class 0
    std::string lang;             // exact language code, trimmed and upper-cased; empty: all
    std::string itu;              // exact ITU code, trimmed and upper-cased; empty: all
    // The panel's "Today only" with its reference day: a broadcast is drawn
    // when its Days and its date window take in that day. "Next" has no place
    // in a picture of the whole day and is left out.
    DayLimits days;
};

// The limits of the panel's fields, as the query reads them: the frequency
// limits with valint (may raise IntOverflowError), the class limit, the
// language and ITU filters trimmed and upper-cased, and "Today only".
ChartLimits chartLimits(const QueryInputs &in);

// What the colouring by likelihood reckons with: the listener's place, the
// transmitter sites and the chart's moment (its UTC date and time, the sunspot
// number). A broadcast on the air at that moment is scored by "Likely here"
// and graded; the others are drawn as off the air.
struct ChartLikelihood {
    const SiteList *sites = nullptr;  // must outlive the chart's building
    ListenerPlace place;
    LikelyConditions conditions;
};

struct ChartOptions {
    ChartColoring coloring = ChartColoring::Language;
    bool decodeLanguages = false;  // language names in the legend and the descriptions
    // With the colouring Likely: what it reckons with (without it every bar
    // is off the air).
    std::optional<ChartLikelihood> likelihood;
};

// One broadcast of the chart: a record's fields, trimmed.
struct ChartBroadcast {
    std::string freq;  // "Freq." text, e.g. "6070.0"
    double khz = 0;    // the frequency in kHz, decimals kept
    int32_t wholeKhz = 0;
    std::string station;
    std::string utc;  // "0600-0800" as the record holds it
    std::string days;
    std::string language;      // code
    std::string languageName;  // with decodeLanguages, else empty
    std::string target;
    std::string itu;  // code
    int cls = 0;
    int start = 0;    // minutes of the UTC day, 0 to 1440
    int stop = 1440;  // minutes of the UTC day; before start over midnight
    // Coloured by likelihood: the grade at the chart's moment and the score's
    // reason ("1,280 km, dark path, below MUF"); no grade when the broadcast
    // is off the air then.
    std::optional<LikelyGrade> grade;
    std::string reason;
};

// One bar: a broadcast's period, or one of the two parts of a period over
// midnight. start < end, both in minutes of the UTC day (0 to 1440).
struct ChartBar {
    std::size_t broadcast = 0;
    int start = 0;
    int end = 0;
    int key = 0;    // its legend entry
    int lane = 0;   // its lane on its whole-kHz frequency, 0 .. lanes - 1
    int lanes = 1;  // lanes of that frequency
};

struct LegendEntry {
    std::string key;    // language code or class digit; empty for the other languages
    std::string label;  // what the legend shows
    Rgb color;
    int bars = 0;  // bars in this colour
};

// The legend of either colouring from how many items (bars, sites) each
// language or class has: the most used languages first, each in a colour of
// its own, the rest sharing "Other languages"; the classes present, class 5
// first, as the band chart has always shown them.
class ColorLegend {
  public:
    std::vector<LegendEntry> entries;
    int otherEntry = -1;  // the entry of the other languages, or -1
    // The entry of a language code or a class digit; the other languages' entry
    // for a language without a colour of its own.
    int entryOf(const std::string &key) const;

  private:
    friend ColorLegend languageColorLegend(const std::map<std::string, int> &,
                                           const std::function<std::string(const std::string &)> &);
    friend ColorLegend classColorLegend(const std::map<int, int> &);
    friend ColorLegend likelyColorLegend(const std::map<int, int> &, int);
    std::map<std::string, int> entries_;
};
// nameOf gives a language's name for the legend, or empty for its code.
ColorLegend languageColorLegend(const std::map<std::string, int> &count,
                                const std::function<std::string(const std::string &)> &nameOf);
ColorLegend classColorLegend(const std::map<int, int> &count);
// The legend of the likelihood colouring from the items of each grade (the
// grade's number in kLikelyGrades, or kOffTheAirKey), the grades present from
// strong to weak, then the unknown sites, then those off the air at minute:
// "Off the air at 18:00". Keys are the grades' numbers as text.
inline constexpr int kOffTheAirKey = static_cast<int>(kLikelyGrades.size());
ColorLegend likelyColorLegend(const std::map<int, int> &count, int minute);

struct BandChart {
    ChartColoring coloring = ChartColoring::Language;
    std::vector<ChartBroadcast> broadcasts;  // in database order
    std::vector<ChartBar> bars;              // by frequency, then start
    std::vector<LegendEntry> legend;
    // Coloured by likelihood: the listener's place and the chart's minute of
    // the UTC day.
    std::string placeName;
    int likelyMinute = 0;
    // The kHz range to show: the limits, or where the broadcasts lie when a
    // limit is empty. low <= high.
    double low = 0;
    double high = 0;
    bool databaseMissing = false;
};

// Builds a chart from records offered one at a time.
class BandChartBuilder {
  public:
    // cls gives the classes; lang the language names when options ask for them.
    BandChartBuilder(ChartLimits limits, ChartOptions options, CodeTranslator &cls,
                     CodeTranslator &lang);
    ~BandChartBuilder();

    // Offers a record (after the record test and continuation) and its date
    // columns; returns whether it is drawn.
    bool add(std::string_view record, std::string_view dates = {});
    // Lanes, legend and range. The builder is spent afterwards.
    BandChart finish();

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Reads the chart from the station database at dbpath. A database that cannot
// be opened is logged by the reader and gives databaseMissing. Read errors
// raise IoError.
BandChart readBandChart(const std::string &dbpath, const ChartLimits &limits,
                        const ChartOptions &options, CodeTranslator &cls, CodeTranslator &lang,
                        DiagLog &log);

// What hovering shows of a bar's broadcast, one line a field:
//   6070.0 kHz  Radio Example
//   0600-0800 UTC  Mo-Fr
//   Language: E (English)  Target: Eu
//   ITU: GRC  Class: 2
// and coloured by likelihood a last line with its grade and the reason:
//   Likely here at 18:00: Strong (1,280 km, dark path, below MUF)
//   Likely here: off the air at 18:00
std::string describeBroadcast(const ChartBroadcast &b);
std::string describeBroadcast(const BandChart &chart, const ChartBroadcast &b);

}  // namespace ondalis
