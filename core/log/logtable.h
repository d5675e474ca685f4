// The reception log as the Log window shows it: its columns, the text of each
// cell, what an edit of a cell makes of an entry, the sort on a column and the
// search. The window holds the widgets; everything it decides is here.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "log/logentry.h"

namespace ondalis {

enum LogColumn {
    lcUtc,
    lcKhz,
    lcStation,
    lcLanguage,
    lcItu,
    lcTarget,
    lcSinpo,
    lcSite,
    lcKm,
    lcNotes,
    lcReceiver,
    lcAntenna,
    lcChanged,
    kLogColumnCount
};

// "UTC", "kHz", "Station", "Language", "ITU", "Target", "SINPO", "Site", "km",
// "Notes", "Receiver", "Antenna", "Changed".
const char *logColumnHeading(int col);
// The cell's text (UTF-8): the time heard without seconds when they are 0,
// kHz as khzText, km whole.
std::string logCellText(const LogEntry &e, int col);
// Every column but km (reckoned from the places) and Changed is edited in place.
bool logColumnEditable(int col);
// Takes the text typed into a cell (UTF-8, blanks around it dropped): a UTC
// time (parseUtcText, "YYYY-MM-DD HH:MM" too), a frequency in kHz, a SINPO
// report, or any text. Returns what is wrong with it, or "" when the entry
// took it.
std::string editLogCell(LogEntry &e, int col, std::string_view text);

// Sorts on a column: times and texts as text (texts ignoring ASCII letter
// case), kHz and km as numbers (an unknown distance last); equal keys keep the
// order of the time heard, then of the entry's number.
void sortLogEntries(std::vector<LogEntry> &entries, int col, bool ascending);
// Whether the text (ASCII letter case ignored) is in one of the entry's cells;
// the empty text is in every entry.
bool logEntryMatches(const LogEntry &e, std::string_view text);

// What the grid's mark of stations heard before compares: the station's name
// trimmed, its ASCII letters in upper case.
std::string heardStationKey(std::string_view station);

}  // namespace ondalis
