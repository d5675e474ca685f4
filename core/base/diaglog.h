// DiagLog: the diagnostic log ondalis.dia in the program directory. Created empty
// at every start-up and held under a POSIX write lock for the run, so a second
// running copy moves on to ondalis1.dia, ondalis2.dia, ... ondalis99.dia and runs
// without a log after that. One entry per line, CR LF, 8-bit text, flushed at once.
//
// The file stays under a size bound: an entry that would take it past the bound
// empties it first, and the emptied log begins with a line that says so
// ("log svuotato: superati " + bound + " byte"). The newest entries are kept.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondalis {

class DiagLog {
  public:
    static constexpr int kMaxNumbered = 99;
    static constexpr std::size_t kDefaultMaxBytes = 8u << 20;

    DiagLog() = default;
    ~DiagLog();
    DiagLog(const DiagLog &) = delete;
    DiagLog &operator=(const DiagLog &) = delete;

    // Opens (creating or emptying) the first free log name in dir (the program
    // directory, ending in "/"). Returns false when no name could be taken; the
    // log then writes nothing.
    bool open(const std::string &dir);
    // The same, put off until the first entry is written: a run that logs
    // nothing (the command-line front end, mostly) creates and empties no file.
    void openOnFirstWrite(const std::string &dir);
    void close();
    bool isOpen() const { return fd_ >= 0; }
    // Full path of the log in use, empty when there is none.
    const std::string &name() const { return name_; }

    // Appends one entry and CR LF; a no-op without a log. Write errors are ignored.
    // An entry longer than the bound is cut to fit it.
    void write(std::string_view line);

    // The size bound of the file in bytes (kDefaultMaxBytes unless set).
    std::size_t maxBytes() const { return maxBytes_; }
    void setMaxBytes(std::size_t bytes);

    // The entries other modules write.
    void logMissingFile(const std::string &path);  // "File mancante: " + path
    void logNotFound(const std::string &path);     // "Non trovato: " + path
    void logOpenDbError(int code);                 // "errore apertura database: " + code
    void logCloseDbError(int code);                // " errore in chiusura database:" + code
    // localtime (long time format) + "  " + "Bad record: " + record
    void logBadRecord(const std::string &localtime, std::string_view record);
    void logSortStart(std::string_view heading);  // logTimestamp() + "inizio sort" + heading
    void logSortEnd(std::string_view heading);    // logTimestamp() + "fine sort" + heading
    void logSocketError(int code);                // "errore" + code
    void logClosingAfterImport();                 // "chiusura aggiornato"
    // Import progress.
    void logImportStart();       // " Inizio Aggiornamento dbase.lst"
    void logImportUpdating();    // "Updating"
    void logImportConverting();  // "Aggiornamento dbase.lst"
    void logImportDone();        // "Aggiornato dbase.lst"
    // "errore linea " + n + "  " + line, then " (" + reason + ")" when a reason
    // is given (the file and the system's reason for the failure).
    void logImportLineError(long lineno, std::string_view line, std::string_view reason = {});

  private:
    void append(std::string_view text);

    int fd_ = -1;
    std::string name_;
    std::string pendingDir_;  // where openOnFirstWrite() will open the log
    std::size_t size_ = 0;    // bytes in the file
    std::size_t maxBytes_ = kDefaultMaxBytes;
};

}  // namespace ondalis
