#include "places/sitelist.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "base/atomicfile.h"
#include "base/errors.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "places/decimaltext.h"
#include "places/placefiles.h"
#include "station/import.h"

namespace ondalis {

// ---- the list ----------------------------------------------------------------

void SiteList::add(TransmitterSite site) {
    readAll();
    centres_.clear();
    sites_.push_back(std::move(site));
    indexed_ = false;
}

TransmitterSite &SiteList::addEmpty() {
    readAll();
    centres_.clear();
    indexed_ = false;
    return sites_.emplace_back();
}

void SiteList::index() const {
    if (indexed_) return;
    indexed_ = true;
    std::vector<std::uint32_t> order(sites_.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [this](std::uint32_t i) {
        return std::pair<std::string_view, std::string_view>(sites_[i].itu, sites_[i].code);
    };
    const auto before = [&key](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); };
    // sites.lst is written in this order: read back, it needs no sort.
    if (!std::is_sorted(order.begin(), order.end(), before))
        std::stable_sort(order.begin(), order.end(), before);
    // Of two sites with one country and code the first added stays.
    std::vector<bool> keep(sites_.size(), true);
    bool doubles = false;
    for (std::size_t i = 1; i < order.size(); ++i)
        if (key(order[i]) == key(order[i - 1])) {
            keep[order[i]] = false;
            doubles = true;
        }
    if (!doubles) {
        order_ = std::move(order);
        return;
    }
    std::vector<std::uint32_t> newIndex(sites_.size());
    std::vector<TransmitterSite> kept;
    kept.reserve(sites_.size());
    for (std::uint32_t i = 0; i < sites_.size(); ++i) {
        if (!keep[i]) continue;
        newIndex[i] = static_cast<std::uint32_t>(kept.size());
        kept.push_back(std::move(sites_[i]));
    }
    order_.clear();
    for (std::uint32_t i : order)
        if (keep[i]) order_.push_back(newIndex[i]);
    sites_ = std::move(kept);
}

std::pair<std::size_t, std::size_t> SiteList::countryRange(std::string_view itu) const {
    index();
    const auto lo = std::lower_bound(order_.begin(), order_.end(), itu,
                                     [this](std::uint32_t i, std::string_view c) {
                                         return std::string_view(sites_[i].itu) < c;
                                     });
    auto hi = lo;
    while (hi != order_.end() && sites_[*hi].itu == itu) ++hi;
    return {static_cast<std::size_t>(lo - order_.begin()),
            static_cast<std::size_t>(hi - order_.begin())};
}

bool SiteList::lazy() const {
    return lazy_ && !lazyReadAll_;
}

const TransmitterSite *SiteList::find(std::string_view itu, std::string_view code) const {
    if (lazy()) return lazyFind(itu, code);
    const auto [first, last] = countryRange(itu);
    const auto begin = order_.begin() + static_cast<long>(first);
    const auto end = order_.begin() + static_cast<long>(last);
    const auto it = std::lower_bound(begin, end, code, [this](std::uint32_t i, std::string_view c) {
        return std::string_view(sites_[i].code) < c;
    });
    return it != end && sites_[*it].code == code ? &sites_[*it] : nullptr;
}

const TransmitterSite *SiteList::defaultSite(std::string_view itu) const {
    return find(itu, "");
}

bool SiteList::hasCountry(std::string_view itu) const {
    if (lazy()) {
        const LazyCountry *c = countryOf(itu);
        if (!c) return false;
        for (std::uint32_t line = c->firstLine; line < c->lastLine; ++line)
            if (const TransmitterSite *site = siteAtLine(line); site && site->itu == itu)
                return true;
        return false;
    }
    const auto [first, last] = countryRange(itu);
    return first != last;
}

bool SiteList::empty() const {
    if (lazy()) {
        for (const LazyCountry &c : lazy_->countries)
            if (lazyCountry(std::string_view(lazy_->text).substr(c.ituBegin, c.ituSize))
                    ->byCode.size() > 0)
                return false;
        return true;
    }
    return sites_.empty();
}

const std::vector<TransmitterSite> &SiteList::sites() const {
    readAll();
    index();
    return sites_;
}

std::vector<TransmitterSite> SiteList::sitesByCode() const {
    readAll();
    index();
    std::vector<TransmitterSite> out;
    out.reserve(order_.size());
    for (std::uint32_t i : order_) out.push_back(sites_[i]);
    return out;
}

std::size_t SiteList::countryCount() const {
    readAll();
    index();
    std::size_t n = 0;
    for (std::size_t i = 0; i < order_.size(); ++i)
        if (i == 0 || sites_[order_[i]].itu != sites_[order_[i - 1]].itu) ++n;
    return n;
}

namespace {

// The middle of the sites with coordinates that site(k) gives for k from 0 to n.
template <typename SiteAt>
std::optional<GeoPoint> centreOf(std::size_t n, const SiteAt &site) {
    constexpr double kRad = M_PI / 180.0;
    double x = 0, y = 0, z = 0;
    int counted = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const TransmitterSite &s = site(k);
        if (!s.where) continue;
        const GeoPoint p = *s.where;
        x += std::cos(p.lat * kRad) * std::cos(p.lon * kRad);
        y += std::cos(p.lat * kRad) * std::sin(p.lon * kRad);
        z += std::sin(p.lat * kRad);
        ++counted;
    }
    if (counted == 0) return std::nullopt;
    const double h = std::hypot(x, y);
    if (h == 0 && z == 0) return std::nullopt;
    return GeoPoint{std::atan2(z, h) / kRad, std::atan2(y, x) / kRad};
}

}  // namespace

std::optional<GeoPoint> SiteList::countryCentre(std::string_view itu) const {
    if (const auto it = centres_.find(itu); it != centres_.end()) return it->second;
    return centres_.emplace(std::string(itu), centreOfCountry(itu)).first->second;
}

std::optional<GeoPoint> SiteList::centreOfCountry(std::string_view itu) const {
    if (lazy()) {
        const LazyCountry *c = lazyCountry(itu);
        if (!c) return std::nullopt;
        return centreOf(c->byCode.size(), [&](std::size_t k) -> const TransmitterSite & {
            return lazy_->sites[c->byCode[k]];
        });
    }
    const auto range = countryRange(itu);  // not a binding: a lambda takes it below
    const std::size_t first = range.first, last = range.second;
    if (first == last) return std::nullopt;
    return centreOf(last - first, [&](std::size_t k) -> const TransmitterSite & {
        return sites_[order_[first + k]];
    });
}

std::size_t SiteList::withoutCoordinates() const {
    std::size_t n = 0;
    for (const TransmitterSite &s : sites())
        if (!s.where) ++n;
    return n;
}

// ---- the publisher's coordinates ---------------------------------------------

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isAlnum(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Digits at p (at most maxDigits); -1 when there are none.
int readNumber(std::string_view s, std::size_t &p, int maxDigits) {
    int value = 0, n = 0;
    while (p < s.size() && isDigit(s[p]) && n < maxDigits) {
        value = value * 10 + (s[p] - '0');
        ++p;
        ++n;
    }
    return n == 0 ? -1 : value;
}

// One half "DD[H]MM'SS"" at p, the hemisphere one of the two letters given;
// the signed degrees, or none.
std::optional<double> readHalf(std::string_view s, std::size_t &p, int maxDegreeDigits,
                               char positive, char negative, double limit) {
    std::size_t q = p;
    const int deg = readNumber(s, q, maxDegreeDigits);
    if (deg < 0 || q >= s.size() || (s[q] != positive && s[q] != negative)) return std::nullopt;
    const double sign = s[q] == negative ? -1.0 : 1.0;
    ++q;
    double minutes = 0, seconds = 0;
    std::size_t r = q;
    while (r < s.size() && s[r] == ' ') ++r;
    if (r < s.size() && isDigit(s[r])) {
        const int m = readNumber(s, r, 2);
        if (m >= 60) return std::nullopt;
        minutes = m;
        q = r;
        if (q < s.size() && s[q] == '\'') {
            ++q;
            std::size_t t = q;
            const int sec = readNumber(s, t, 2);
            if (sec >= 0) {
                if (sec >= 60) return std::nullopt;
                seconds = sec;
                q = t;
                if (q < s.size() && s[q] == '"')
                    ++q;
                else if (q + 1 < s.size() && s[q] == '\'' && s[q + 1] == '\'')
                    q += 2;
            }
        }
    }
    const double value = deg + minutes / 60.0 + seconds / 3600.0;
    if (value > limit) return std::nullopt;
    p = q;
    return sign * value;
}

}  // namespace

std::optional<GeoPoint> findPublisherCoordinates(std::string_view s, std::size_t *begin,
                                                 std::size_t *end) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (!isDigit(s[i])) continue;
        if (i > 0 && (isAlnum(s[i - 1]) || s[i - 1] == '.' || s[i - 1] == '\'')) continue;
        std::size_t p = i;
        const std::optional<double> lat = readHalf(s, p, 2, 'N', 'S', 90.0);
        if (!lat) continue;
        while (p < s.size() && s[p] == ' ') ++p;
        if (p < s.size() && s[p] == '-') ++p;
        while (p < s.size() && s[p] == ' ') ++p;
        const std::optional<double> lon = readHalf(s, p, 3, 'E', 'W', 180.0);
        if (!lon) continue;
        if (begin) *begin = i;
        if (end) *end = p;
        return GeoPoint{*lat, *lon};
    }
    return std::nullopt;
}

// ---- the publisher's section ---------------------------------------------------

namespace {

std::size_t leadingBlanks(std::string_view line) {
    std::size_t n = 0;
    while (n < line.size() && line[n] == ' ') ++n;
    return n;
}

// "   XXX: rest": the country code and the rest, or false.
bool countryLine(std::string_view line, std::string &itu, std::string_view &rest) {
    if (leadingBlanks(line) != 3) return false;
    std::size_t p = 3, n = 0;
    while (p < line.size() && line[p] >= 'A' && line[p] <= 'Z' && n < 3) ++p, ++n;
    if (n == 0 || p >= line.size() || line[p] != ':') return false;
    itu.assign(line.substr(3, n));
    rest = trimView(line.substr(p + 1));
    return true;
}

// A site entry: an optional code of one to three letters or digits and "-",
// the name, the coordinates and a final "except:" (the country's default).
struct SiteEntry {
    std::string code;
    std::string name;
    std::optional<GeoPoint> where;
    bool isDefault = false;
};

SiteEntry readEntry(std::string_view text) {
    SiteEntry e;
    text = trimView(text);
    constexpr std::string_view kExcept = "except:";
    if (text.size() >= kExcept.size() && text.substr(text.size() - kExcept.size()) == kExcept) {
        e.isDefault = true;
        text = trimView(text.substr(0, text.size() - kExcept.size()));
    }
    std::size_t c = 0;
    while (c < text.size() && c < 4 && isAlnum(text[c])) ++c;
    if (c >= 1 && c <= 3 && c < text.size() && text[c] == '-') {
        e.code.assign(text.substr(0, c));
        text = text.substr(c + 1);
    }
    std::size_t begin = 0;
    e.where = findPublisherCoordinates(text, &begin);
    std::string_view name = e.where ? text.substr(0, begin) : text;
    name = trimView(name);
    while (!name.empty() && (name.back() == ',' || name.back() == ' ')) name.remove_suffix(1);
    e.name.assign(name);
    for (char &ch : e.name)
        if (ch == '|') ch = '/';
    return e;
}

bool romanHeading(std::string_view line) {
    const std::string_view t = trimView(line);
    std::size_t p = 0;
    while (p < t.size() && (t[p] == 'I' || t[p] == 'V' || t[p] == 'X')) ++p;
    return p > 0 && p < t.size() && t[p] == ')';
}

}  // namespace

SiteListParse parsePublisherSites(std::string_view text) {
    SiteListParse r;
    for (char c : text) {
        const unsigned char u = static_cast<unsigned char>(c);
        if (u < 32 && c != '\n' && c != '\r' && c != '\t') {
            r.message = "not a text file";
            return r;
        }
    }
    std::vector<std::string_view> lines;
    for (std::size_t p = 0; p <= text.size();) {
        std::size_t e = text.find('\n', p);
        if (e == std::string_view::npos) e = text.size();
        std::string_view line = text.substr(p, e - p);
        while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        p = e + 1;
    }
    // The section starts below its heading when the text has one (a whole
    // README, whose table of contents may name the section too: the last
    // heading counts); a text of the section alone starts at once.
    std::size_t first = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("Transmitter site codes") != std::string_view::npos &&
            (first == 0 || romanHeading(lines[i])))
            first = i + 1;
    std::string itu, latin1;
    bool started = false;
    bool countryOpen = false;
    for (std::size_t i = first; i < lines.size(); ++i) {
        std::string_view line = lines[i];
        if (utf8ToLatin1(line, latin1)) line = latin1;
        std::string_view rest;
        if (countryLine(line, itu, rest)) {
            started = true;
            countryOpen = true;
            ++r.countryLines;
            SiteEntry e = readEntry(rest);
            // A country's one site, or the site marked "except:", is its default.
            const bool isDefault = e.code.empty() || e.isDefault;
            if (!e.code.empty()) r.list.add({itu, e.code, e.name, e.where});
            if (isDefault) r.list.add({itu, "", e.name, e.where});
            continue;
        }
        if (!started) continue;
        if (trimView(line).empty()) continue;
        if (leadingBlanks(line) == 0 || romanHeading(line)) break;  // the next section
        if (leadingBlanks(line) == 8 && countryOpen) {
            SiteEntry e = readEntry(line);
            if (!e.code.empty()) {
                ++r.siteLines;
                r.list.add({itu, e.code, e.name, e.where});
                continue;
            }
        }
        ++r.otherLines;
    }
    if (r.countryLines == 0) {
        r.message =
            "no transmitter-site list (no country line such as \"   AFS: Meyerton "
            "26S35-28E08\")";
        return r;
    }
    const std::size_t all = r.countryLines + r.siteLines + r.otherLines;
    if (r.otherLines * 10 > all) {
        r.message = "damaged transmitter-site list: " + std::to_string(r.otherLines) + " of " +
                    std::to_string(all) + " lines are neither a country nor a site";
        return r;
    }
    r.ok = true;
    return r;
}

// ---- sites.lst ---------------------------------------------------------------

namespace {

void appendDegrees(std::string &out, double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4f", v);
    out += buf;
}

}  // namespace

std::string siteFileText(const SiteList &list) {
    std::string out;
    for (const TransmitterSite &s : list.sitesByCode()) {
        out += s.itu;
        out += '|';
        out += s.code;
        out += '|';
        if (s.where) appendDegrees(out, s.where->lat);
        out += '|';
        if (s.where) appendDegrees(out, s.where->lon);
        out += '|';
        out += s.name;
        out += "\r\n";
    }
    return out;
}

namespace {

// A coordinate as sites.lst writes it ("-26.5833"), or none for any other
// text, which readDecimalText reads then: the same number either way.
std::optional<double> plainDegrees(std::string_view f) {
    std::size_t p = 0;
    const bool minus = !f.empty() && f[0] == '-';
    if (minus) ++p;
    std::uint64_t whole = 0;
    int decimals = 0, count = 0;
    bool point = false;
    for (; p < f.size(); ++p) {
        const char c = f[p];
        if (c >= '0' && c <= '9') {
            if (++count > 18) return std::nullopt;
            whole = whole * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    if (count == 0) return std::nullopt;
    static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8, 1e9,
                                         1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18};
    return (minus ? -1.0 : 1.0) * (static_cast<double>(whole) / kPowers[decimals]);
}

std::optional<double> degreesField(std::string_view f) {
    if (const auto v = plainDegrees(f)) return v;
    return readDecimalText(f, false);
}

// One line of sites.lst: false for a line that does not read (fewer than
// five fields, no ITU code or one longer than three letters, coordinates that
// do not read); f its fields, where its place.
bool readSiteLine(std::string_view line, std::string_view (&f)[5], std::optional<GeoPoint> &where) {
    std::size_t at = 0;
    int n = 0;
    for (; n < 4; ++n) {
        std::size_t bar = at;
        while (bar < line.size() && line[bar] != '|') ++bar;
        if (bar == line.size()) break;
        f[n] = line.substr(at, bar - at);
        at = bar + 1;
    }
    if (n < 4 || f[0].empty() || f[0].size() > 3) return false;
    f[4] = line.substr(at);
    where.reset();
    if (!f[2].empty() || !f[3].empty()) {
        const auto lat = degreesField(f[2]), lon = degreesField(f[3]);
        if (!lat || !lon || !validGeoPoint(*lat, *lon)) return false;
        where = GeoPoint{*lat, *lon};
    }
    return true;
}

// Calls each(line) for the lines of text without their line ends, blank ones
// left out.
template <typename Each>
void forEachLine(std::string_view text, const Each &each) {
    const char *p = text.data(), *const end = text.data() + text.size();
    while (p < end) {
        const char *e =
            static_cast<const char *>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!e) e = end;
        std::string_view line(p, static_cast<std::size_t>(e - p));
        p = e < end ? e + 1 : end;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) each(line, static_cast<std::size_t>(p - text.data()));
    }
}

void assignSite(TransmitterSite &s, const std::string_view (&f)[5], std::optional<GeoPoint> where) {
    s.itu.assign(f[0]);
    s.code.assign(f[1]);
    s.name.assign(f[4]);
    s.where = where;
}

}  // namespace

SiteList readSiteFileText(std::string_view text, std::size_t *skipped) {
    SiteList list;
    list.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t bad = 0;
    forEachLine(text, [&](std::string_view line, std::size_t) {
        std::string_view f[5];
        std::optional<GeoPoint> where;
        if (!readSiteLine(line, f, where)) {
            ++bad;
            return;
        }
        assignSite(list.addEmpty(), f, where);
    });
    if (skipped) *skipped = bad;
    return list;
}

SiteList SiteList::fromFileText(std::string text) {
    auto lazy = std::make_shared<LazyText>();
    lazy->text = std::move(text);
    const std::string_view all = lazy->text;
    if (all.size() >= UINT32_MAX) return readSiteFileText(all);
    bool inOrder = true;
    std::string_view lastCode;
    // Some 40 characters a line.
    lazy->lineBegin.reserve(all.size() / 32);
    lazy->lineEnd.reserve(all.size() / 32);
    forEachLine(all, [&](std::string_view line, std::size_t) {
        if (!inOrder) return;
        // The country's code is at most three letters, the site's code short.
        std::size_t bar = 0;
        while (bar < line.size() && bar < 4 && line[bar] != '|') ++bar;
        // A line without a country is left out when the country's lines are read.
        if (bar == line.size() || bar == 0 || bar > 3) return;
        const std::string_view itu = line.substr(0, bar);
        std::size_t codeEnd = bar + 1;
        while (codeEnd < line.size() && line[codeEnd] != '|') ++codeEnd;
        if (codeEnd == line.size()) codeEnd = std::string_view::npos;
        const std::string_view code =
            line.substr(bar + 1, codeEnd == std::string_view::npos ? 0 : codeEnd - bar - 1);
        const auto lineIndex = static_cast<std::uint32_t>(lazy->lineBegin.size());
        lazy->lineBegin.push_back(static_cast<std::uint32_t>(line.data() - all.data()));
        lazy->lineEnd.push_back(static_cast<std::uint32_t>(line.data() + line.size() - all.data()));
        std::vector<LazyCountry> &countries = lazy->countries;
        if (!countries.empty()) {
            LazyCountry &last = countries.back();
            const std::string_view lastItu = all.substr(last.ituBegin, last.ituSize);
            if (itu == lastItu) {
                last.lastLine = lineIndex + 1;
                if (codeEnd == std::string_view::npos || code <= lastCode)
                    last.codesInOrder = false;
                lastCode = code;
                return;
            }
            if (itu < lastItu) {
                inOrder = false;
                return;
            }
        }
        LazyCountry c;
        c.firstLine = lineIndex;
        c.lastLine = lineIndex + 1;
        c.ituBegin = static_cast<std::size_t>(itu.data() - all.data());
        c.ituSize = itu.size();
        c.codesInOrder = codeEnd != std::string_view::npos;
        lastCode = code;
        countries.push_back(std::move(c));
    });
    if (!inOrder) return readSiteFileText(all);
    lazy->lineSite.assign(lazy->lineBegin.size(), kLineUnread);
    SiteList list;
    list.lazy_ = std::move(lazy);
    return list;
}

SiteList::LazyCountry *SiteList::countryOf(std::string_view itu) const {
    LazyText &lazy = *lazy_;
    const std::string_view all = lazy.text;
    const auto it = std::lower_bound(lazy.countries.begin(), lazy.countries.end(), itu,
                                     [all](const LazyCountry &c, std::string_view code) {
                                         return all.substr(c.ituBegin, c.ituSize) < code;
                                     });
    if (it == lazy.countries.end() || all.substr(it->ituBegin, it->ituSize) != itu) return nullptr;
    return &*it;
}

const TransmitterSite *SiteList::siteAtLine(std::uint32_t line) const {
    LazyText &lazy = *lazy_;
    std::int32_t &at = lazy.lineSite[line];
    if (at == kLineUnread) {
        const std::string_view text = std::string_view(lazy.text).substr(
            lazy.lineBegin[line], lazy.lineEnd[line] - lazy.lineBegin[line]);
        std::string_view f[5];
        std::optional<GeoPoint> where;
        if (!readSiteLine(text, f, where)) {
            at = kLineBad;
        } else {
            at = static_cast<std::int32_t>(lazy.sites.size());
            assignSite(lazy.sites.emplace_back(), f, where);
        }
    }
    return at == kLineBad ? nullptr : &lazy.sites[static_cast<std::size_t>(at)];
}

const TransmitterSite *SiteList::lazyFind(std::string_view itu, std::string_view code) const {
    const LazyCountry *c = countryOf(itu);
    if (!c) return nullptr;
    if (!c->codesInOrder) {
        const LazyCountry &read = *lazyCountry(itu);
        const std::deque<TransmitterSite> &all = lazy_->sites;
        const auto it = std::lower_bound(read.byCode.begin(), read.byCode.end(), code,
                                         [&all](std::uint32_t i, std::string_view k) {
                                             return std::string_view(all[i].code) < k;
                                         });
        return it != read.byCode.end() && all[*it].code == code ? &all[*it] : nullptr;
    }
    // The lines of the country stand in the order of their codes, one line a
    // code: the line of the code alone is read.
    const LazyText &lazy = *lazy_;
    const std::string_view all = lazy.text;
    const auto codeOf = [&](std::uint32_t line) {
        const std::string_view text = all.substr(lazy.lineBegin[line] + c->ituSize + 1);
        return text.substr(0, text.find('|'));
    };
    std::uint32_t lo = c->firstLine, hi = c->lastLine;
    while (lo < hi) {
        const std::uint32_t mid = lo + (hi - lo) / 2;
        if (codeOf(mid) < code)
            lo = mid + 1;
        else
            hi = mid;
    }
    if (lo == c->lastLine || codeOf(lo) != code) return nullptr;
    return siteAtLine(lo);
}

const SiteList::LazyCountry *SiteList::lazyCountry(std::string_view itu) const {
    LazyCountry *found = countryOf(itu);
    if (!found) return nullptr;
    LazyCountry &c = *found;
    if (c.read) return &c;
    c.read = true;
    LazyText &lazy = *lazy_;
    for (std::uint32_t line = c.firstLine; line < c.lastLine; ++line)
        if (const TransmitterSite *s = siteAtLine(line); s && s->itu == itu)
            c.byCode.push_back(static_cast<std::uint32_t>(lazy.lineSite[line]));
    // As index() orders them: on code, of two with one code the first.
    const auto code = [&lazy](std::uint32_t i) { return std::string_view(lazy.sites[i].code); };
    std::stable_sort(c.byCode.begin(), c.byCode.end(),
                     [&code](std::uint32_t a, std::uint32_t b) { return code(a) < code(b); });
    c.byCode.erase(
        std::unique(c.byCode.begin(), c.byCode.end(),
                    [&code](std::uint32_t a, std::uint32_t b) { return code(a) == code(b); }),
        c.byCode.end());
    return &c;
}

void SiteList::readAll() const {
    if (!lazy_ || lazyReadAll_) return;
    SiteList whole = readSiteFileText(lazy_->text);
    sites_ = std::move(whole.sites_);
    indexed_ = false;
    lazyReadAll_ = true;
}

std::string siteFilePath() {
    return programDir() + std::string(kSiteFileName);
}

SiteList loadSiteFile(const std::string &path) {
    std::string text;
    if (!readWholeFile(path, text)) return {};
    return SiteList::fromFileText(std::move(text));
}

SiteImportResult importSiteList(const std::string &source, const std::string &target) {
    SiteImportResult r;
    std::string text;
    if (!readWholeFile(source, text, kMaxPlaceFileBytes)) {
        r.message = source + " cannot be read; " + target + " is unchanged";
        return r;
    }
    SiteListParse parsed = parsePublisherSites(text);
    if (!parsed.ok) {
        r.message = source + ": " + parsed.message + "; " + target + " is unchanged";
        return r;
    }
    const SiteList current = loadSiteFile(target);
    if (parsed.list.sites().size() * 2 < current.sites().size()) {
        r.message = source + " holds " + std::to_string(parsed.list.sites().size()) +
                    " sites, fewer than half of the " + std::to_string(current.sites().size()) +
                    " in use; " + target + " is unchanged";
        return r;
    }
    writeFileAtomically(target, siteFileText(parsed.list));
    r.ok = true;
    r.countries = parsed.list.countryCount();
    r.sites = parsed.list.sites().size();
    r.withoutCoordinates = parsed.list.withoutCoordinates();
    r.message = std::to_string(r.sites) + " sites of " + std::to_string(r.countries) +
                " countries (" + std::to_string(r.withoutCoordinates) +
                " without coordinates) written to " + target;
    return r;
}

}  // namespace ondalis
