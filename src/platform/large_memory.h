#pragma once
// Memory for a large working buffer (the labels a sort gathers for a window of its new file),
// taken from the system in one piece and, where the system offers them, in pages of 2 MiB:
// filling it then costs the system one page fault for each 2 MiB instead of one for each
// 4 KiB. It is handed back to the system whole when it goes.
#include <cstddef>

namespace platform {

class large_memory {
  public:
    // At least `bytes` of memory, cleared; std::bad_alloc when the system has none to give.
    explicit large_memory(std::size_t bytes);
    large_memory(const large_memory&) = delete;
    large_memory& operator=(const large_memory&) = delete;
    ~large_memory();

    void* data() const { return start_; }

  private:
    void* start_ = nullptr;
    std::size_t size_ = 0;
};

// Hands the pages that the program's allocations let go of, and that the allocator still
// keeps, back to the system, so that a job entering a phase that needs much memory does not
// hold what its earlier phases no longer use.
void hand_back_free_memory();

}  // namespace platform
