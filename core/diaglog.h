// DiagLog: the diagnostic log ondalis.dia in the program directory. Created empty
// at every start-up and held under a POSIX write lock for the run, so a second
// running copy moves on to ondalis1.dia, ondalis2.dia, ... ondalis99.dia and runs
// without a log after that. One entry per line, CR LF, 8-bit text, flushed at once.
#pragma once

#include <string>
#include <string_view>

class DiagLog {
  public:
    static constexpr int kMaxNumbered = 99;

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
    void write(std::string_view line);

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
    void logImportLineError(long lineno,
                            std::string_view line);  // "errore linea " + n + "  " + line

  private:
    int fd_ = -1;
    std::string name_;
    std::string pendingDir_;  // where openOnFirstWrite() will open the log
};
