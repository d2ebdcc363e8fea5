/*
 * Maps a regular file read-only and shows it as a string_view, which must not be used after the
 * object is gone. released_ marks how far release_before has handed pages back, so the next call
 * covers only the stretch after it.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>

namespace platform {

mapped_file::~mapped_file() {
    if (address_) munmap(address_, size_);
}

bool mapped_file::open(const std::string& name) {
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait here, before fstat can
    // refuse it.
    const int descriptor = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    bool mapped = fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode);
    // mmap refuses a length of zero, so an empty file succeeds with address_ left null.
    if (mapped && status.st_size > 0) {
        size_ = static_cast<std::size_t>(status.st_size);
        void* address = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
        mapped = address != MAP_FAILED;
        if (mapped) {
            address_ = address;
            madvise(address_, size_, MADV_SEQUENTIAL);
        } else {
            size_ = 0;
        }
    }
    close(descriptor);
    return mapped;
}

std::string_view mapped_file::text() const {
    if (!address_) return {};
    return {static_cast<const char*>(address_), size_};
}

void mapped_file::release_before(std::size_t offset) {
    const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    // Rounded down to whole pages: with 4096-byte pages, offset 10000 gives 8192.
    const std::size_t end = std::min(offset, size_) / page * page;
    if (!address_ || end <= released_) return;
    madvise(static_cast<char*>(address_) + released_, end - released_, MADV_DONTNEED);
    released_ = end;
}

}  // namespace platform

namespace platform {

void mapped_file::release_all() {
    if (address_) madvise(address_, size_, MADV_DONTNEED);
    released_ = 0;  // pages read from here on come back, wherever they are
}

}  // namespace platform
