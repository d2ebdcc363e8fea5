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
    for (char ch : bytes) {
        if (!ready(ports_.write(port_, core::sent_byte(ch, form)))) return;
    }
}

}  // namespace labels_tool
