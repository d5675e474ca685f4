#include "log/adif.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "base/programinfo.h"

namespace ondalis {

namespace {

char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string upper(std::string_view s) {
    std::string out(s);
    for (char &c : out) c = upperAscii(c);
    return out;
}

void field(std::string &out, std::string_view name, std::string_view value) {
    if (value.empty()) return;
    out += '<';
    out += name;
    out += ':';
    out += std::to_string(value.size());
    out += '>';
    out += value;
    out += ' ';
}

std::string distanceText(double km) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", km);
    return buf;
}

std::string recordText(std::size_t number, std::size_t offset) {
    return "record " + std::to_string(number) + " (at byte " + std::to_string(offset) + ")";
}

bool allDigits(std::string_view s) {
    for (char c : s)
        if (c < '0' || c > '9') return false;
    return true;
}

}  // namespace

const AdifField *AdifRecord::field(std::string_view name) const {
    for (const AdifField &f : fields)
        if (f.name == name) return &f;
    return nullptr;
}

AdifParse parseAdif(std::string_view text) {
    AdifParse p;
    if (text.size() > kMaxAdifBytes) {
        p.message = "the file is larger than " + std::to_string(kMaxAdifBytes >> 20) + " MiB";
        return p;
    }
    bool inHeader = !text.empty() && text[0] != '<';
    AdifRecord current;
    std::size_t pos = 0;
    const auto where = [&](std::size_t at) {
        if (inHeader) return std::string("the header");
        return recordText(p.records.size() + 1, current.fields.empty() ? at : current.offset);
    };
    for (;;) {
        const std::size_t open = text.find('<', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open);
        if (close == std::string_view::npos) {
            p.message = where(open) + ": a tag without its \">\" at byte " + std::to_string(open);
            return p;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        const std::size_t colon = tag.find(':');
        const std::string name = upper(tag.substr(0, colon));
        if (name.empty() || name.size() > 100 || name.find_first_of(" ,<{}") != std::string::npos) {
            p.message =
                where(open) + ": \"<" + std::string(tag.substr(0, 40)) + ">\" is not a field";
            return p;
        }
        if (colon == std::string_view::npos) {
            pos = close + 1;
            if (name == "EOH" && inHeader) {
                inHeader = false;
            } else if (name == "EOH" && p.records.empty() && p.header.empty()) {
                // A header that starts with a field, as some programs write
                // it (the format wants text first): its fields are the header's.
                p.header = std::move(current.fields);
                current = AdifRecord();
            } else if (name == "EOR" && !inHeader) {
                if (current.fields.empty()) {
                    p.message = recordText(p.records.size() + 1, open) + " holds no field";
                    return p;
                }
                p.records.push_back(std::move(current));
                current = AdifRecord();
            } else {
                p.message = where(open) + ": unexpected <" + name + ">";
                return p;
            }
            continue;
        }
        std::string_view length = tag.substr(colon + 1);
        if (const std::size_t type = length.find(':'); type != std::string_view::npos)
            length = length.substr(0, type);
        if (length.empty() || length.size() > 9 || !allDigits(length)) {
            p.message = where(open) + ": field " + name + " has no length";
            return p;
        }
        const std::size_t n = std::strtoul(std::string(length).c_str(), nullptr, 10);
        if (n > text.size() - close - 1) {
            p.message = where(open) + ": the value of " + name + " (" + std::to_string(n) +
                        " bytes) runs past the end of the file";
            return p;
        }
        AdifField f{name, std::string(text.substr(close + 1, n))};
        pos = close + 1 + n;
        if (inHeader) {
            p.header.push_back(std::move(f));
        } else {
            if (current.fields.empty()) current.offset = open;
            current.fields.push_back(std::move(f));
        }
    }
    if (inHeader) {
        p.message = "the header has no <EOH>";
        return p;
    }
    if (!current.fields.empty()) {
        p.message = recordText(p.records.size() + 1, current.offset) +
                    " is cut: no <EOR> after its last field";
        return p;
    }
    p.ok = true;
    return p;
}

std::string adifText(const std::vector<LogEntry> &entries, std::string_view createdUtc) {
    std::string out = "Reception log of Ondalis " + std::string(kProgramVersion) + ", " +
                      std::to_string(entries.size()) + " entries\r\n";
    std::string stamp;
    if (createdUtc.size() >= 19)
        stamp = std::string(createdUtc.substr(0, 4)) + std::string(createdUtc.substr(5, 2)) +
                std::string(createdUtc.substr(8, 2)) + " " + std::string(createdUtc.substr(11, 2)) +
                std::string(createdUtc.substr(14, 2)) + std::string(createdUtc.substr(17, 2));
    field(out, "ADIF_VER", "3.1.4");
    field(out, "CREATED_TIMESTAMP", stamp);
    field(out, "PROGRAMID", "Ondalis");
    field(out, "PROGRAMVERSION", kProgramVersion);
    out += "<EOH>\r\n";
    out.reserve(out.size() + entries.size() * 256);
    for (const LogEntry &e : entries) {
        const std::string_view utc = e.utc;
        field(out, "QSO_DATE",
              std::string(utc.substr(0, 4)) + std::string(utc.substr(5, 2)) +
                  std::string(utc.substr(8, 2)));
        field(out, "TIME_ON",
              std::string(utc.substr(11, 2)) + std::string(utc.substr(14, 2)) +
                  std::string(utc.substr(17, 2)));
        field(out, "FREQ", mhzText(e.freqHz));
        field(out, "SWL", "Y");
        field(out, "CALL", e.station);
        field(out, "RST_RCVD", e.sinpo);
        const bool multiline = e.notes.find_first_of("\r\n") != std::string::npos;
        field(out, multiline ? "NOTES" : "COMMENT", e.notes);
        field(out, "MY_RIG", e.receiver);
        field(out, "MY_ANTENNA", e.antenna);
        if (e.distanceKm) field(out, "DISTANCE", distanceText(*e.distanceKm));
        field(out, "APP_ONDALIS_LANGUAGE", e.language);
        field(out, "APP_ONDALIS_ITU", e.itu);
        field(out, "APP_ONDALIS_TARGET", e.target);
        field(out, "APP_ONDALIS_SITE", e.site);
        field(out, "APP_ONDALIS_PLACE", e.place);
        field(out, "APP_ONDALIS_WRITTEN", e.written);
        field(out, "APP_ONDALIS_CHANGED", e.changed);
        out += "<EOR>\r\n";
    }
    return out;
}

AdifImport adifEntries(std::string_view text) {
    AdifImport r;
    const AdifParse p = parseAdif(text);
    if (!p.ok) {
        r.message = p.message;
        return r;
    }
    r.entries.reserve(p.records.size());
    for (std::size_t i = 0; i < p.records.size(); ++i) {
        const AdifRecord &rec = p.records[i];
        const std::string what = recordText(i + 1, rec.offset);
        const auto fail = [&](const std::string &why) {
            r.entries.clear();
            r.message = what + ": " + why;
            return r;
        };
        const auto get = [&](std::string_view name) {
            const AdifField *f = rec.field(name);
            return f ? asUtf8(f->value) : std::string();
        };
        const std::string date = get("QSO_DATE");
        std::string time = get("TIME_ON");
        if (date.empty()) return fail("no QSO_DATE");
        if (time.empty()) return fail("no TIME_ON");
        if (get("FREQ").empty()) return fail("no FREQ");
        if (time.size() == 4) time += "00";
        std::optional<std::string> utc;
        if (date.size() == 8 && allDigits(date) && time.size() == 6 && allDigits(time))
            utc = parseUtcText(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" +
                               date.substr(6, 2) + " " + time.substr(0, 2) + ":" +
                               time.substr(2, 2) + ":" + time.substr(4, 2));
        if (!utc) return fail("QSO_DATE \"" + date + "\" TIME_ON \"" + time + "\" is not a time");
        LogEntry e;
        e.utc = *utc;
        const auto hz = parseMhz(get("FREQ"));
        if (!hz) return fail("FREQ \"" + get("FREQ") + "\" is not a frequency in MHz");
        e.freqHz = *hz;
        e.station = get("CALL");
        e.sinpo = get("RST_RCVD");
        if (!isValidSinpo(e.sinpo))
            return fail("RST_RCVD \"" + e.sinpo + "\" is not a SINPO report");
        e.notes = get("COMMENT");
        if (e.notes.empty()) e.notes = get("NOTES");
        e.receiver = get("MY_RIG");
        e.antenna = get("MY_ANTENNA");
        if (const std::string d = get("DISTANCE"); !d.empty()) {
            char *end = nullptr;
            const double km = std::strtod(d.c_str(), &end);
            if (*end != '\0' || !(km >= 0) || km > 40100)
                return fail("DISTANCE \"" + d + "\" is not a distance in km");
            e.distanceKm = std::round(km * 10) / 10;
        }
        e.language = get("APP_ONDALIS_LANGUAGE");
        e.itu = get("APP_ONDALIS_ITU");
        e.target = get("APP_ONDALIS_TARGET");
        e.site = get("APP_ONDALIS_SITE");
        e.place = get("APP_ONDALIS_PLACE");
        e.written = parseUtcText(get("APP_ONDALIS_WRITTEN")).value_or("");
        e.changed = parseUtcText(get("APP_ONDALIS_CHANGED")).value_or("");
        r.entries.push_back(std::move(e));
    }
    r.ok = true;
    return r;
}

const char *const kLogCsvHeading =
    "UTC,kHz,Station,Language,ITU,Target,Site,Place,Distance km,SINPO,Notes,Receiver,Antenna,"
    "Written,Changed";

namespace {

void csvField(std::string &out, std::string_view value, bool last = false) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += value;
    } else {
        out += '"';
        for (char c : value) {
            if (c == '"') out += '"';
            out += c;
        }
        out += '"';
    }
    out += last ? "\r\n" : ",";
}

}  // namespace

std::string csvText(const std::vector<LogEntry> &entries) {
    std::string out = std::string(kLogCsvHeading) + "\r\n";
    out.reserve(entries.size() * 160);
    for (const LogEntry &e : entries) {
        csvField(out, e.utc);
        csvField(out, khzText(e.freqHz));
        csvField(out, e.station);
        csvField(out, e.language);
        csvField(out, e.itu);
        csvField(out, e.target);
        csvField(out, e.site);
        csvField(out, e.place);
        csvField(out, e.distanceKm ? distanceText(*e.distanceKm) : std::string());
        csvField(out, e.sinpo);
        csvField(out, e.notes);
        csvField(out, e.receiver);
        csvField(out, e.antenna);
        csvField(out, e.written);
        csvField(out, e.changed, true);
    }
    return out;
}

}  // namespace ondalis
