#include "platform/posix_printer_ports.h"

#include "platform/printer_device.h"

namespace platform {

const std::string* posix_printer_ports::port_path(int port) const {
    if (port == 0) return &paths_.lpt1;
    if (port == 1) return &paths_.lpt2;
    return nullptr;
}

std::uint8_t posix_printer_ports::status(int port) {
    const std::string* path = port_path(port);
    return path ? printer_status_at(*path) : printer_io_error;
}

std::uint8_t posix_printer_ports::write(int port, std::uint8_t byte) {
    const std::string* path = port_path(port);
    return path ? print_byte_at(*path, byte) : printer_io_error;
}

void posix_printer_ports::write_standard(std::uint8_t byte) {
    print_byte_at(paths_.prn, byte);
}

}  // namespace platform
