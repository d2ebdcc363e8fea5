#include "labels_tool/watched_printer.h"

#include "core/printer_status.h"

namespace labels_tool {

bool watched_printer::ready(std::uint8_t status) {
    if (const core::printer_refusal* refusal = core::printer_status_refusal(status)) {
        fault_ = refusal->message;
        return false;
    }
    return true;
}

namespace {

// A port that takes blocks is handed the pieces in blocks of this size.
constexpr std::size_t block_size = 64 * 1024;

}  // namespace

void watched_printer::put(std::string_view bytes, core::byte_form form) {
    if (fault_ || !ready(ports_.status(port_))) return;
    if (ports_.takes_blocks(port_)) {
        if (form == core::byte_form::text) {
            held_.append(bytes);
        } else {
            held_ += core::sent_bytes(bytes, form);
        }
        if (held_.size() >= block_size) send_held();
        return;
    }
    // The port stops a string at the first byte its printer refuses, and gives that status.
    if (form == core::byte_form::text) {
        ready(ports_.write_bytes(port_, bytes));
    } else {
        ready(ports_.write_bytes(port_, core::sent_bytes(bytes, form)));
    }
}

void watched_printer::send_held() {
    if (held_.empty()) return;
    // The pieces held passed their status tests: they go out even after a later one refused.
    const std::uint8_t status = ports_.write_bytes(port_, held_);
    held_.clear();
    if (!fault_) ready(status);
}

void watched_printer::use_port(int port) {
    send_held();
    port_ = port;
}

void watched_printer::flush() {
    send_held();
    const std::uint8_t status = ports_.flush_status(port_);
    if (!fault_) ready(status);
}

}  // namespace labels_tool
