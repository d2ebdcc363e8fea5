#pragma once
// A full disk for as long as the object lives: no file of this process grows beyond `bytes`,
// and a write past it fails (EFBIG) instead of raising SIGXFSZ.
#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace support {

class file_size_limit {
  public:
    explicit file_size_limit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &before_);
        previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::rlimit limited = before_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~file_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &before_);
        std::signal(SIGXFSZ, previous_handler_);
    }
    file_size_limit(const file_size_limit&) = delete;
    file_size_limit& operator=(const file_size_limit&) = delete;

  private:
    ::rlimit before_{};
    void (*previous_handler_)(int) = SIG_DFL;
};

}  // namespace support
