#include "labels_tool/watched_printer.h"

#include "printing/print_output.h"

namespace labels_tool {

namespace {

constexpr std::uint8_t ready = platform::printer_not_busy | platform::printer_selected;

}  // namespace

std::uint8_t watched_printer::status(int port) {
    if (fault_) return ready;
    if (const char* refusal = printing::printer_status_refusal(real_.status(port)))
        fault_ = refusal;
    return ready;
}

std::uint8_t watched_printer::write(int port, std::uint8_t byte) {
    if (fault_) return ready;
    const std::uint8_t after = real_.write(port, byte);
    if (const char* refusal = printing::printer_status_refusal(after)) fault_ = refusal;
    return ready;
}

}  // namespace labels_tool
