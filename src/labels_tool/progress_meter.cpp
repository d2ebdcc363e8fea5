/*
 * Turns byte counts into a percentage and writes it only when it has moved far enough since the
 * last one shown.
 */
#include "labels_tool/progress_meter.h"

#include <string>

namespace labels_tool {

namespace {

constexpr std::size_t smallest_shown = 1 << 20;  // bytes of input before progress is shown
constexpr int bar_width = 40;
constexpr int line_step = 25;  // percent between lines when not on a terminal

}  // namespace

progress_meter::progress_meter(std::ostream& err, bool is_terminal, std::size_t total_bytes)
    : err_(err), is_terminal_(is_terminal), total_(total_bytes) {}

void progress_meter::show(std::size_t bytes_done) {
    // This also keeps a total of zero from reaching the division below.
    if (total_ < smallest_shown) return;
    const int percent = static_cast<int>(bytes_done * 100 / total_);
    // Off a terminal, -1 / 25 is 0, so 0 to 24 percent print nothing and 25 prints the first line.
    if (percent == shown_ || (!is_terminal_ && percent / line_step == shown_ / line_step)) return;
    shown_ = percent;
    if (is_terminal_) {
        const int filled = percent * bar_width / 100;
        err_ << "\r[" << std::string(filled, '#') << std::string(bar_width - filled, ' ') << "] "
             << percent << "%" << std::flush;
    } else {
        err_ << "quilby-labels: " << percent << "% read\n" << std::flush;
    }
}

void progress_meter::finish() {
    // Still -1 when no bar was drawn, so no stray line is ended.
    if (is_terminal_ && shown_ >= 0) err_ << "\n";
}

}  // namespace labels_tool
