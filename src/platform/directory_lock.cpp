#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

directory_lock::~directory_lock() {
    if (fd_ >= 0) ::close(fd_);
}

directory_lock::outcome directory_lock::take(const std::string& directory) {
    if (fd_ >= 0) return outcome::held;
    // Close-on-exec, so that a command the program starts (the print spooler) does not keep
    // the directory locked after the program has ended.
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return outcome::failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool busy = errno == EWOULDBLOCK;
        ::close(fd);
        return busy ? outcome::in_use : outcome::failed;
    }
    fd_ = fd;
    return outcome::held;
}

}  // namespace platform
