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

void watched_printer::put(std::string_view bytes, core::byte_form form) {
    if (fault_ || !ready(ports_.status(port_))) return;
    // The port stops a string at the first byte its printer refuses, and gives that status.
    if (form == core::byte_form::text) {
        ready(ports_.write_bytes(port_, bytes));
    } else {
        ready(ports_.write_bytes(port_, core::sent_bytes(bytes, form)));
    }
}

void watched_printer::flush() {
    const std::uint8_t status = ports_.flush_status(port_);
    if (!fault_) ready(status);
}

}  // namespace labels_tool
