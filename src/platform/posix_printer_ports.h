#pragma once
// Printer ports 0 and 1 and the standard printer device, on the paths of printer_paths.
#include "platform/printer_paths.h"
#include "platform/printer_port.h"

namespace platform {

class posix_printer_ports : public printer_ports {
  public:
    explicit posix_printer_ports(printer_paths paths) : paths_(std::move(paths)) {}
    std::uint8_t status(int port) override;
    std::uint8_t write(int port, std::uint8_t byte) override;
    void write_standard(std::uint8_t byte) override;

  private:
    const std::string* port_path(int port) const;

    printer_paths paths_;
};

}  // namespace platform
