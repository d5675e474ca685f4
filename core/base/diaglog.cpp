#include "base/diaglog.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "base/posixlock.h"
#include "base/timeofday.h"

namespace ondalis {

DiagLog::~DiagLog() {
    close();
}

bool DiagLog::open(const std::string &dir) {
    close();
    for (int n = 0; n <= kMaxNumbered; ++n) {
        const std::string name =
            dir + (n == 0 ? std::string("ondalis.dia") : "ondalis" + std::to_string(n) + ".dia");
        // Not truncated before the lock is ours: the file may be another copy's log.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
        if (fd < 0) continue;
        if (!lockWholeFile(fd) || ::ftruncate(fd, 0) != 0) {
            ::close(fd);
            continue;
        }
        fd_ = fd;
        name_ = name;
        size_ = 0;
        return true;
    }
    return false;
}

void DiagLog::openOnFirstWrite(const std::string &dir) {
    close();
    pendingDir_ = dir;
}

void DiagLog::close() {
    pendingDir_.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    name_.clear();
}

namespace {

std::string emptiedNote(std::size_t bound) {
    return "log svuotato: superati " + std::to_string(bound) + " byte\r\n";
}

}  // namespace

void DiagLog::setMaxBytes(std::size_t bytes) {
    // Room for the note of an emptied log and a short entry after it.
    maxBytes_ = std::max(bytes, emptiedNote(bytes).size() + 64);
}

void DiagLog::write(std::string_view line) {
    if (fd_ < 0 && !pendingDir_.empty()) open(std::string(pendingDir_));
    if (fd_ < 0) return;
    std::string text(line);
    text += "\r\n";
    if (size_ + text.size() > maxBytes_) {
        // Emptied, and begun again with the note; an entry too long for the
        // bound keeps its beginning.
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) return;
        size_ = 0;
        const std::string note = emptiedNote(maxBytes_);
        append(note);
        if (size_ + text.size() > maxBytes_) {
            text.resize(maxBytes_ - size_ - 2);
            text += "\r\n";
        }
    }
    append(text);
}

void DiagLog::append(std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            break;  // a full disk must not stop the program
        }
        done += static_cast<std::size_t>(n);
    }
    size_ += done;
}

void DiagLog::logMissingFile(const std::string &path) {
    write("File mancante: " + path);
}

void DiagLog::logNotFound(const std::string &path) {
    write("Non trovato: " + path);
}

void DiagLog::logOpenDbError(int code) {
    write("errore apertura database: " + std::to_string(code));
}

void DiagLog::logCloseDbError(int code) {
    write(" errore in chiusura database:" + std::to_string(code));
}

void DiagLog::logBadRecord(const std::string &localtime, std::string_view record) {
    write(localtime + "  " + "Bad record: " + std::string(record));
}

void DiagLog::logSortStart(std::string_view heading) {
    write(logTimestamp() + "inizio sort" + std::string(heading));
}

void DiagLog::logSortEnd(std::string_view heading) {
    write(logTimestamp() + "fine sort" + std::string(heading));
}

void DiagLog::logSocketError(int code) {
    write("errore" + std::to_string(code));
}

void DiagLog::logClosingAfterImport() {
    write("chiusura aggiornato");
}

void DiagLog::logImportStart() {
    write(" Inizio Aggiornamento dbase.lst");
}

void DiagLog::logImportUpdating() {
    write("Updating");
}

void DiagLog::logImportConverting() {
    write("Aggiornamento dbase.lst");
}

void DiagLog::logImportDone() {
    write("Aggiornato dbase.lst");
}

void DiagLog::logImportLineError(long lineno, std::string_view line, std::string_view reason) {
    std::string text = "errore linea " + std::to_string(lineno) + "  " + std::string(line);
    if (!reason.empty()) text.append(" (").append(reason).append(")");
    write(text);
}

}  // namespace ondalis
