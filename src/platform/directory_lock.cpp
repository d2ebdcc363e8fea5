#include "platform/directory_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <sstream>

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

namespace {

// The process that holds a whole-file lock on the file with this device and inode, as the
// system lists its locks ("1: FLOCK  ADVISORY  WRITE 4711 fe:00:1093 0 EOF"); 0 when none.
long lock_holder_pid(const struct stat& info) {
    char device_and_inode[64];
    std::snprintf(device_and_inode, sizeof device_and_inode, "%02x:%02x:%llu", ::major(info.st_dev),
                  ::minor(info.st_dev), static_cast<unsigned long long>(info.st_ino));
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, advisory, access, file;
        long pid = 0;
        // A waiting taker is listed with "->" before its kind: it holds nothing.
        if (!(fields >> number >> kind >> advisory >> access >> pid >> file)) continue;
        if (kind == "FLOCK" && file == device_and_inode) return pid;
    }
    return 0;
}

}  // namespace

std::string lock_holder_name(const std::string& directory) {
    struct stat info {};
    if (::stat(directory.c_str(), &info) != 0) return {};
    const long pid = lock_holder_pid(info);
    if (pid <= 0) return {};
    std::ifstream command("/proc/" + std::to_string(pid) + "/comm");
    std::string name;
    std::getline(command, name);
    return name;
}

}  // namespace platform
