#include "platform/large_memory.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <new>

namespace platform {

namespace {

constexpr std::size_t huge_page = std::size_t(2) << 20;

std::size_t rounded_up(std::size_t bytes, std::size_t unit) {
    return (bytes + unit - 1) / unit * unit;
}

}  // namespace

large_memory::large_memory(std::size_t bytes)
    : size_(rounded_up(bytes == 0 ? 1 : bytes, huge_page)) {
    // A piece a huge page larger than asked, cut down to the part that starts on a huge page,
    // since only such a part can be given huge pages.
    const std::size_t taken = size_ + huge_page;
    void* piece = mmap(nullptr, taken, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (piece == MAP_FAILED) throw std::bad_alloc();
    const auto at = reinterpret_cast<std::uintptr_t>(piece);
    const std::uintptr_t start = rounded_up(at, huge_page);
    if (start > at) munmap(piece, start - at);
    const std::uintptr_t end = start + size_;
    if (at + taken > end) munmap(reinterpret_cast<void*>(end), at + taken - end);
    start_ = reinterpret_cast<void*>(start);
    madvise(start_, size_, MADV_HUGEPAGE);
}

large_memory::~large_memory() {
    munmap(start_, size_);
}

void hand_back_free_memory() {
    malloc_trim(0);
}

}  // namespace platform
