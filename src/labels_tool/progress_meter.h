#pragma once
// The progress of a long import on standard error: a bar redrawn in place when standard error
// is a terminal, else a line at every quarter. Small files show nothing.
#include <cstddef>
#include <ostream>

namespace labels_tool {

class progress_meter {
  public:
    progress_meter(std::ostream& err, bool is_terminal, std::size_t total_bytes);
    progress_meter(const progress_meter&) = delete;
    progress_meter& operator=(const progress_meter&) = delete;

    void show(std::size_t bytes_done);
    // Ends the bar's line.
    void finish();

  private:
    std::ostream& err_;
    bool is_terminal_;
    std::size_t total_;
    int shown_ = -1;  // the percentage last shown
};

}  // namespace labels_tool
