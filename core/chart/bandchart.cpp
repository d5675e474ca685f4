#include "chart/bandchart.h"

#include <algorithm>
#include <map>

#include "base/diaglog.h"
#include "base/numbertext.h"
#include "base/textroutines.h"
#include "chart/chartcolors.h"
#include "chart/dayaxis.h"
#include "codes/codetranslator.h"
#include "places/sitematch.h"
#include "query/query.h"
#include "station/stationdb.h"

namespace ondalis {

namespace {

// A record's start or stop in minutes: blank is `blank`, unreadable nullopt.
std::optional<int> recordMinutes(std::string_view hhmm, int blank) {
    if (trim(hhmm).empty()) return blank;
    const std::optional<int> s = recordTime(hhmm);
    if (!s) return std::nullopt;
    return *s / 60;
}

std::string filterText(std::string_view s) {
    return toUpperAscii(trim(s));
}

// The legend of the language colouring, in bars.
void languageLegend(BandChart &chart, const ChartOptions &options) {
    std::map<std::string, int> count;
    for (const ChartBar &bar : chart.bars) ++count[chart.broadcasts[bar.broadcast].language];
    ColorLegend legend = languageColorLegend(count, [&](const std::string &code) {
        if (options.decodeLanguages)
            for (const ChartBroadcast &b : chart.broadcasts)
                if (b.language == code && !b.languageName.empty()) return b.languageName;
        return std::string();
    });
    for (ChartBar &bar : chart.bars)
        bar.key = legend.entryOf(chart.broadcasts[bar.broadcast].language);
    chart.legend = std::move(legend.entries);
}

// The legend of the class colouring, in bars.
void classLegend(BandChart &chart) {
    std::map<int, int> count;
    for (const ChartBar &bar : chart.bars) ++count[chart.broadcasts[bar.broadcast].cls];
    ColorLegend legend = classColorLegend(count);
    for (ChartBar &bar : chart.bars)
        bar.key = legend.entryOf(std::to_string(chart.broadcasts[bar.broadcast].cls));
    chart.legend = std::move(legend.entries);
}

// The legend of the likelihood colouring, in bars.
void likelyLegend(BandChart &chart) {
    const auto keyOf = [&chart](const ChartBar &bar) {
        const std::optional<LikelyGrade> &g = chart.broadcasts[bar.broadcast].grade;
        return g ? static_cast<int>(*g) : kOffTheAirKey;
    };
    std::map<int, int> count;
    for (const ChartBar &bar : chart.bars) ++count[keyOf(bar)];
    ColorLegend legend = likelyColorLegend(count, chart.likelyMinute);
    for (ChartBar &bar : chart.bars) bar.key = legend.entryOf(std::to_string(keyOf(bar)));
    chart.legend = std::move(legend.entries);
}

// Bars of one whole-kHz frequency whose times overlap go side by side: each
// takes the first lane free at its start.
void assignLanes(BandChart &chart) {
    std::size_t first = 0;
    std::vector<int> laneEnds;
    while (first < chart.bars.size()) {
        const int32_t khz = chart.broadcasts[chart.bars[first].broadcast].wholeKhz;
        std::size_t last = first;
        laneEnds.clear();
        for (; last < chart.bars.size() &&
               chart.broadcasts[chart.bars[last].broadcast].wholeKhz == khz;
             ++last) {
            ChartBar &bar = chart.bars[last];
            std::size_t lane = 0;
            while (lane < laneEnds.size() && laneEnds[lane] > bar.start) ++lane;
            if (lane == laneEnds.size()) laneEnds.push_back(0);
            laneEnds[lane] = bar.end;
            bar.lane = static_cast<int>(lane);
        }
        for (std::size_t i = first; i < last; ++i)
            chart.bars[i].lanes = static_cast<int>(laneEnds.size());
        first = last;
    }
}

}  // namespace

ChartLimits chartLimits(const QueryInputs &in) {
    const QueryLimits q = queryLimits(in);
    ChartLimits l;
    l.low = q.low;
    l.high = q.high;
    l.classLimit = q.classLimit;
    l.lang = filterText(in.lang);
    l.itu = filterText(in.itu);
    l.days.todayOnly = in.days.todayOnly;
    l.days.referenceDate = in.days.referenceDate;
    return l;
}

struct BandChartBuilder::Impl {
    ChartLimits limits;
    ChartOptions options;
    ClassCache classes;
    CodeTranslator &lang;
    BandChart chart;
    std::map<std::string, std::string, std::less<>> languageNames;
    std::optional<LikelyModel> likely;  // coloured by likelihood

    Impl(ChartLimits l, ChartOptions o, CodeTranslator &cls, CodeTranslator &lg)
        : limits(std::move(l)), options(std::move(o)), classes(cls), lang(lg) {
        chart.coloring = options.coloring;
        if (options.coloring != ChartColoring::Likely || !options.likelihood) return;
        const ChartLikelihood &at = *options.likelihood;
        chart.placeName = at.place.name;
        chart.likelyMinute = at.conditions.secondsOfDay / 60;
        if (at.sites) likely.emplace(at.conditions, at.place.where, *at.sites);
    }

    // A broadcast on the air at the chart's moment gets its grade and reason,
    // as "Likely here" scores the query's rows at that time.
    void grade(ChartBroadcast &b, std::string_view record) {
        if (!likely) return;
        if (!onTheAir(b.start * 60, b.stop * 60, options.likelihood->conditions.secondsOfDay))
            return;
        const SiteMatch site =
            matchSite(*options.likelihood->sites, b.itu, resultCell(record, rcNote));
        const LikelyScore score = likely->score(site.where, b.khz, b.cls, b.target);
        b.grade = likelyGrade(score, b.khz);
        b.reason = score.reason;
    }

    const std::string &languageName(const std::string &code) {
        auto it = languageNames.find(code);
        if (it == languageNames.end())
            it = languageNames.emplace(code, lang.translate(code, "")).first;
        return it->second;
    }

    void addBar(std::size_t broadcast, int start, int end) {
        if (end > start) chart.bars.push_back(ChartBar{broadcast, start, end, 0, 0, 1});
    }
};

BandChartBuilder::BandChartBuilder(ChartLimits limits, ChartOptions options, CodeTranslator &cls,
                                   CodeTranslator &lang)
    : impl_(std::make_unique<Impl>(std::move(limits), std::move(options), cls, lang)) {}

BandChartBuilder::~BandChartBuilder() = default;

bool BandChartBuilder::add(std::string_view record, std::string_view dates) {
    Impl &m = *impl_;
    const int cls = m.classes(columns(record, kItuColumns));
    if (!(cls >= m.limits.classLimit || cls == 0)) return false;
    const int32_t khz = parseIntStrict(columns(record, kWholeKhzColumns));
    if (m.limits.low && khz < *m.limits.low) return false;
    if (m.limits.high && khz > *m.limits.high) return false;
    const std::string language = filterText(resultCell(record, rcLanguage));
    if (!m.limits.lang.empty() && language != m.limits.lang) return false;
    const std::string itu = filterText(resultCell(record, rcItu));
    if (!m.limits.itu.empty() && itu != m.limits.itu) return false;

    std::optional<int> start = recordMinutes(columns(record, kStartColumns), 0);
    std::optional<int> stop = recordMinutes(columns(record, kStopColumns), kDayMinutes);
    if (!start || !stop) {
        start = 0;
        stop = kDayMinutes;
    }
    if (m.limits.days.todayOnly) {
        // No time test: the day of every airing is the reference day.
        int ahead = 0;
        if (!passesDayLimits(m.limits.days, record, dates, *start * 60, *stop * 60, std::nullopt,
                             ahead))
            return false;
    }

    ChartBroadcast b;
    b.freq = trim(resultCell(record, rcFreq));
    b.khz = textToReal(b.freq);
    b.wholeKhz = khz;
    b.station = trim(resultCell(record, rcStation));
    b.utc = trim(resultCell(record, rcUtc));
    b.days = trim(resultCell(record, rcDays));
    b.language = trim(resultCell(record, rcLanguage));
    if (m.options.decodeLanguages) b.languageName = m.languageName(b.language);
    b.target = trim(resultCell(record, rcTarget));
    b.itu = trim(resultCell(record, rcItu));
    b.cls = cls;
    b.start = *start;
    b.stop = *stop;
    m.grade(b, record);
    const std::size_t index = m.chart.broadcasts.size();
    m.chart.broadcasts.push_back(std::move(b));

    if (*start == *stop) {
        m.addBar(index, 0, kDayMinutes);
    } else if (*start < *stop) {
        m.addBar(index, *start, *stop);
    } else {
        m.addBar(index, *start, kDayMinutes);
        m.addBar(index, 0, *stop);
    }
    return true;
}

BandChart BandChartBuilder::finish() {
    BandChart &chart = impl_->chart;
    std::stable_sort(chart.bars.begin(), chart.bars.end(),
                     [&chart](const ChartBar &a, const ChartBar &b) {
                         const ChartBroadcast &x = chart.broadcasts[a.broadcast];
                         const ChartBroadcast &y = chart.broadcasts[b.broadcast];
                         if (x.wholeKhz != y.wholeKhz) return x.wholeKhz < y.wholeKhz;
                         return a.start < b.start;
                     });
    assignLanes(chart);
    if (chart.coloring == ChartColoring::Language)
        languageLegend(chart, impl_->options);
    else if (chart.coloring == ChartColoring::ItuClass)
        classLegend(chart);
    else
        likelyLegend(chart);

    double lo = 0, hi = 0;
    bool any = false;
    for (const ChartBroadcast &b : chart.broadcasts) {
        lo = any ? std::min(lo, b.khz) : b.khz;
        hi = any ? std::max(hi, b.khz) : b.khz;
        any = true;
    }
    const ChartLimits &l = impl_->limits;
    chart.low = l.low ? *l.low : lo;
    chart.high = l.high ? *l.high : hi;
    if (!l.low && l.high && chart.low > chart.high) chart.low = chart.high;
    if (chart.high < chart.low) chart.high = chart.low;
    return std::move(chart);
}

BandChart readBandChart(const std::string &dbpath, const ChartLimits &limits,
                        const ChartOptions &options, CodeTranslator &cls, CodeTranslator &lang,
                        DiagLog &log) {
    DatabaseLines lines;
    if (!lines.open(dbpath, log)) {
        BandChart missing;
        missing.coloring = options.coloring;
        missing.databaseMissing = true;
        return missing;
    }
    BandChartBuilder builder(limits, options, cls, lang);
    {
        StationRecords records(lines);
        std::string_view record;
        while (records.next(record)) builder.add(record, records.dates());
    }
    lines.close();
    return builder.finish();
}

std::string describeBroadcast(const ChartBroadcast &b) {
    std::string language = b.language.empty() ? "-" : b.language;
    if (!b.languageName.empty()) language += " (" + b.languageName + ")";
    return b.freq + " kHz  " + b.station + "\n" + b.utc + " UTC" +
           (b.days.empty() ? "" : "  " + b.days) + "\nLanguage: " + language +
           "  Target: " + (b.target.empty() ? "-" : b.target) +
           "\nITU: " + (b.itu.empty() ? "-" : b.itu) + "  Class: " + std::to_string(b.cls);
}

std::string describeBroadcast(const BandChart &chart, const ChartBroadcast &b) {
    std::string text = describeBroadcast(b);
    if (chart.coloring != ChartColoring::Likely) return text;
    const std::string at = minuteText(chart.likelyMinute);
    if (!b.grade) return text + "\nLikely here: off the air at " + at;
    return text + "\nLikely here at " + at + ": " + likelyGradeText(*b.grade) + " (" + b.reason +
           ")";
}

int ColorLegend::entryOf(const std::string &key) const {
    const auto it = entries_.find(key);
    return it != entries_.end() ? it->second : otherEntry;
}

ColorLegend languageColorLegend(const std::map<std::string, int> &count,
                                const std::function<std::string(const std::string &)> &nameOf) {
    std::vector<std::pair<std::string, int>> order(count.begin(), count.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const auto &a, const auto &b) { return a.second > b.second; });
    ColorLegend legend;
    int others = 0;
    for (const auto &[code, n] : order) {
        if (static_cast<int>(legend.entries.size()) < kLanguageColorCount) {
            LegendEntry e;
            e.key = code;
            e.label = nameOf(code);
            if (e.label.empty()) e.label = code.empty() ? "(no language)" : code;
            e.color = languageColor(static_cast<int>(legend.entries.size()));
            e.bars = n;
            legend.entries_[code] = static_cast<int>(legend.entries.size());
            legend.entries.push_back(std::move(e));
        } else {
            others += n;
        }
    }
    if (others > 0) {
        legend.otherEntry = static_cast<int>(legend.entries.size());
        legend.entries.push_back(LegendEntry{"", "Other languages", kOtherLanguagesColor, others});
    }
    return legend;
}

ColorLegend likelyColorLegend(const std::map<int, int> &count, int minute) {
    ColorLegend legend;
    for (const auto &[key, n] : count) {
        LegendEntry e;
        e.key = std::to_string(key);
        if (key == kOffTheAirKey) {
            e.label = "Off the air at " + minuteText(minute);
            e.color = kOffTheAirColor;
        } else {
            const LikelyGrade grade = kLikelyGrades[static_cast<std::size_t>(key)];
            e.label = likelyGradeText(grade);
            e.color = likelyGradeColor(grade);
        }
        e.bars = n;
        legend.entries_[e.key] = static_cast<int>(legend.entries.size());
        legend.entries.push_back(std::move(e));
    }
    return legend;
}

ColorLegend classColorLegend(const std::map<int, int> &count) {
    ColorLegend legend;
    for (auto it = count.rbegin(); it != count.rend(); ++it) {
        const auto &[cls, n] = *it;
        legend.entries_[std::to_string(cls)] = static_cast<int>(legend.entries.size());
        legend.entries.push_back(LegendEntry{
            std::to_string(cls), cls == 0 ? "Class 0 (not listed)" : "Class " + std::to_string(cls),
            classColor(cls), n});
    }
    return legend;
}

}  // namespace ondalis
