// Times of day: the zone offset, the log's time stamp, the long time format and
// its reader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ondalis {

// Minutes to add to local time to get UTC (Central Europe: -60, summer -120).
// Throws RangeError when the time zone cannot be read.
double utcBias();
// The current local time as "{HH:MM:SS.mmm} ".
std::string logTimestamp();
// The same text for a given time of day.
std::string logTimestampOf(int h, int m, int s, int ms);
// Long time format: "HH:MM:SS", 24 hours.
std::string longTimeText(int h, int m, int s);
// Reads H:MM or H:MM:SS (hours 0-23, minutes and seconds 0-59, surrounding blanks
// allowed) into a fraction of a day; nullopt when the text is not a time of day.
std::optional<double> readTimeOfDay(std::string_view s);

}  // namespace ondalis
