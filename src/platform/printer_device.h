#pragma once
// One printer: a plain file (always ready, bytes appended), or a device such as /dev/lp0 or a
// named pipe (its real status; a pipe that no program reads is an I/O error). A path that
// cannot be opened reports an I/O error.
#include <cstdint>
#include <string>

namespace platform {

// The status the BIOS printer service would report for the printer at `path`.
std::uint8_t printer_status_at(const std::string& path);
// Sends one byte; the status after it (a device that cannot take it now reports a time-out).
std::uint8_t print_byte_at(const std::string& path, std::uint8_t byte);
// The BIOS status bits for the Linux printer driver's status register: the BIOS reports
// acknowledge and error the other way up.
std::uint8_t bios_status_from_lp_register(std::uint8_t lp_status);

}  // namespace platform
