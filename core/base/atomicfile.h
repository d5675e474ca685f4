// Writing a file so that it is always either the old file or the new one.
//
// The new content goes to a temporary file beside the target (same directory,
// so the rename cannot cross file systems), named target + ".XXXXXX" with the
// Xs made unique. The temporary is written, flushed to disk (fsync), renamed
// over the target, and the directory is synced so that the rename itself
// survives a crash. Any failure removes the temporary and leaves the old file
// whole; the IoError names the file and the system's reason (strerror).
//
// While it exists the temporary is held under a write lock on its open file:
// a temporary that nobody holds locked was left by a writer that was killed,
// and removeStaleTemporariesOf can take it away without disturbing a writer that
// is still at work (in this process or another).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ondalis {

// The end of a temporary's name; mkstemp makes the Xs unique.
inline constexpr std::string_view kTemporarySuffix = ".XXXXXX";

class AtomicFile {
  public:
    // Removes the stale temporaries of path (removeStaleTemporariesOf), then
    // creates its own beside path; raises IoError ("Cannot create " + path +
    // ": " + reason) when it cannot. The temporary gets the mode of the file it
    // replaces, or that of a new file (0666 less the umask).
    explicit AtomicFile(std::string path);
    // Discards the temporary unless commit() succeeded.
    ~AtomicFile();
    AtomicFile(const AtomicFile &) = delete;
    AtomicFile &operator=(const AtomicFile &) = delete;

    // Appends bytes (buffered); raises IoError ("Cannot write " + path + ": " +
    // reason) when the system refuses them. After a failure the temporary is
    // already gone.
    void write(std::string_view bytes);
    // Writes text and a CR LF.
    void writeLine(std::string_view text);
    // Hands the buffered bytes to the temporary, so that it can be read before
    // commit() (the new file checked where it waits). Raises IoError as write().
    void flush();
    // Flushes, syncs, renames over the target and syncs the directory. A
    // failure before the rename leaves the target as it was.
    void commit();
    // Removes the temporary; the target stays as it was. Safe to call twice.
    void discard() noexcept;

    const std::string &path() const { return path_; }
    const std::string &temporaryPath() const { return temp_; }
    bool committed() const { return committed_; }

  private:
    [[noreturn]] void fail(const char *what, int code);

    std::string path_;
    std::string temp_;
    std::string buf_;
    int fd_ = -1;
    bool committed_ = false;
};

// The whole content written to path by way of an AtomicFile.
void writeFileAtomically(const std::string &path, std::string_view content);

// The text of an IoError for a file: what + " " + path + ": " + strerror(code)
// ("Cannot write /x/bands.ini: No space left on device").
std::string fileErrorText(std::string_view what, const std::string &path, int code);

// Whether name (a file name, no directory) is that of a temporary of the
// target named targetName: targetName + "." + six letters or digits.
bool isTemporaryNameOf(std::string_view name, std::string_view targetName);

// Removes the temporaries of path that a killed writer left behind: those of
// its naming in its directory whose lock nobody holds. Returns the paths
// removed.
std::vector<std::string> removeStaleTemporariesOf(const std::string &path);

}  // namespace ondalis
