#pragma once
// What a printer's status byte says is wrong, in the words the user is shown.
#include <cstdint>

namespace core {

struct printer_refusal {
    std::uint8_t bit;  // the status bit behind it (1, 8, 16 or 32)
    const char* message;
};

// What stops the printer taking bytes ("Printer is out of paper."), or null when it is
// ready: the tests are made in a fixed order and the first that applies is given.
const printer_refusal* printer_status_refusal(std::uint8_t status);

}  // namespace core
