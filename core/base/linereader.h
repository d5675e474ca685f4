// LineReader: streams the lines of a text file through one large buffer, so
// that memory stays the same whatever the size of the file and no line costs an
// allocation. A line ends at LF; a CR right before the LF is dropped; the line is
// then cut to the reader's limit. A last line without LF counts when it is not
// empty.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

namespace ondalis {

class LineReader {
  public:
    explicit LineReader(std::size_t limit = 255);
    ~LineReader();  // closes the file when still open
    LineReader(const LineReader &) = delete;
    LineReader &operator=(const LineReader &) = delete;

    // Opens the file for reading: 0, or the errno of the failure.
    int open(const std::string &path);
    bool isOpen() const { return fd_ >= 0; }

    // The next line; the view stays valid until the next call of next() or
    // close(). Returns false at the end of the file. A read error raises IoError.
    bool next(std::string_view &line) {
        const std::string_view l = nextLine();
        if (!l.data()) return false;
        line = l;
        return true;
    }
    // The same, the line given back as the result: a view whose data() is
    // nullptr at the end of the file. (A view handed back through memory that
    // the caller reads at once costs a stalled load for every line.) A line
    // whose end is in the buffer, nearly every one, takes the short way here.
    std::string_view nextLine() {
        if (fd_ >= 0) {
            const char *start = buf_ + begin_;
            if (const void *lf = std::memchr(start, '\n', end_ - begin_)) {
                std::size_t len = static_cast<std::size_t>(static_cast<const char *>(lf) - start);
                begin_ += len + 1;
                if (len > 0 && start[len - 1] == '\r') --len;
                return std::string_view(start, len < limit_ ? len : limit_);
            }
        }
        return nextLineRefilling();
    }

    // The line last returned ended the file without its LF (a file cut short
    // ends so).
    bool lineUnended() const { return unended_; }

    // Closes the file: 0, or the errno of the failure. Closing a reader that is
    // not open gives 0.
    int close();

  private:
    std::string_view nextLineRefilling();  // nextLine when the buffer holds no whole line
    bool fill();  // reads more data behind the unread part; false at end of file

    std::size_t limit_;
    int fd_ = -1;
    char *buf_ = nullptr;
    std::size_t cap_ = 0;
    std::size_t begin_ = 0;  // start of the unread data
    std::size_t end_ = 0;    // end of the valid data
    bool eof_ = false;
    bool unended_ = false;
};

}  // namespace ondalis
