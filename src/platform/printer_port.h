#pragma once
// The BIOS printer service (ports 0 and 1) and the operating system's standard printer device.
#include <cstdint>

namespace platform {

// Status bits as the BIOS printer service reports them.
constexpr std::uint8_t printer_timeout = 0x01;
constexpr std::uint8_t printer_io_error = 0x08;
constexpr std::uint8_t printer_selected = 0x10;
constexpr std::uint8_t printer_out_of_paper = 0x20;
constexpr std::uint8_t printer_acknowledge = 0x40;
constexpr std::uint8_t printer_not_busy = 0x80;

class printer_ports {
public:
    virtual ~printer_ports() = default;
    // Status of port 0 or 1.
    virtual std::uint8_t status(int port) = 0;
    // Sends one byte to port 0 or 1 and returns the status after it.
    virtual std::uint8_t write(int port, std::uint8_t byte) = 0;
    // Sends one byte to the standard printer device; no status.
    virtual void write_standard(std::uint8_t byte) = 0;
};

}  // namespace platform
