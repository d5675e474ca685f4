// A full disk, as tests make it without one: while a FileSizeLimit lives, no
// file of the process may grow beyond the limit (writes beyond it fail with
// EFBIG; SIGXFSZ is ignored so that they fail rather than end the process).
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace ondalis::dbtest {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t limit) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        handler_ = signal(SIGXFSZ, SIG_IGN);
        struct rlimit lim = saved_;
        lim.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

  private:
    struct rlimit saved_ {};
    void (*handler_)(int) = nullptr;
};

}  // namespace ondalis::dbtest
