#include "station/stationdb.h"

#include <algorithm>
#include <cstring>

#include "base/diaglog.h"
#include "base/errors.h"
#include "base/numbertext.h"
#include "base/programdir.h"
#include "base/textroutines.h"
#include "codes/codetranslator.h"

namespace ondalis {

std::string databasePath() {
    return programDir() + std::string(kDatabaseName);
}

void completeContinuation(std::string_view line, std::string_view previous, std::string &out) {
    out.assign(previous.substr(0, std::min(previous.size(), kHeadColumns)));
    if (out.size() < kHeadColumns) out.append(kHeadColumns - out.size(), ' ');
    if (line.size() > kHeadColumns) out.append(line.substr(kHeadColumns));
}

// ---- DatabaseLines ----------------------------------------------------------

bool DatabaseLines::open(DiagLog &log) {
    return open(databasePath(), log);
}

bool DatabaseLines::open(const std::string &path, DiagLog &log) {
    log_ = &log;
    openError_ = reader_.open(path);
    if (openError_ != 0) {
        log.logOpenDbError(openError_);
        return false;
    }
    return true;
}

void DatabaseLines::close() {
    if (!reader_.isOpen()) return;
    int code = reader_.close();
    if (code != 0 && log_) log_->logCloseDbError(code);
}

// ---- StationRecords ---------------------------------------------------------

StationRecords::StationRecords(DatabaseLines &lines) : lines_(lines) {
    completed_.reserve(kLineLimit + 1);
}

// ---- classes and summary ----------------------------------------------------

int classOfCountry(CodeTranslator &cls, std::string_view code) {
    const std::string text = cls.translate(code, "");
    if (const auto value = parseInt32(text)) return *value;
    throw IntOverflowError("Integer overflow: the class \"" + text + "\" of \"" +
                           std::string(trim(code)) + "\" in " + cls.filename() +
                           " does not fit a whole number");
}

void QuerySummary::setText(std::string s) {
    text_ = cutToShortText(std::move(s));
}

void QuerySummary::add(std::string_view name, std::string_view itu) {
    // A full summary cannot change any more: whatever would be appended is cut.
    if (text_.size() >= kShortText) return;
    entry_.assign(name).append(" (").append(itu).append(")");
    if (text_.find(entry_) != std::string::npos) return;
    text_.append(trim(entry_)).append(" /");
    if (text_.size() > kShortText) text_.resize(kShortText);
}

}  // namespace ondalis
