/*
 * Compares the status byte with a fixed table of tests and returns a pointer to the first that
 * applies, which stays valid because the table is static.
 */
#include "core/printer_status.h"

#include "platform/services.h"

namespace core {

namespace {

struct status_test {
    printer_refusal refusal;
    bool refuses_when_set;
};
// In the order they are tried.
constexpr status_test status_tests[] = {
    {{platform::printer_timeout, "Printer time out."}, true},
    {{platform::printer_io_error, "I/O error. (Turn printer on?)"}, true},
    {{platform::printer_selected, "Printer not selected. Please turn on-line."}, false},
    {{platform::printer_out_of_paper, "Printer is out of paper."}, true},
};

}  // namespace

const printer_refusal* printer_status_refusal(std::uint8_t status) {
    for (const status_test& test : status_tests) {
        // The bool cast is needed because the masked value may be 8 or 16, never equal to true.
        if (bool(status & test.refusal.bit) == test.refuses_when_set) return &test.refusal;
    }
    return nullptr;
}

}  // namespace core
