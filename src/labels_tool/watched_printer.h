#pragma once
// The printer ports as the companion's print command hands them to the formatter: the
// formatter always finds the printer ready, so that it never stops to show an error box on a
// screen there is not; the first status that is not ready is kept instead, and nothing more is
// sent after it, so that the command can report it and fail.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/services.h"

namespace labels_tool {

class watched_printer : public platform::printer_ports {
  public:
    explicit watched_printer(platform::printer_ports& real) : real_(real) {}

    std::uint8_t status(int port) override;
    std::uint8_t write(int port, std::uint8_t byte) override;
    void write_standard(std::uint8_t byte) override { real_.write_standard(byte); }
    void flush() override { real_.flush(); }

    // What was wrong with the printer, or nothing while it has taken every byte.
    const std::optional<std::string>& fault() const { return fault_; }

  private:
    platform::printer_ports& real_;
    std::optional<std::string> fault_;
};

}  // namespace labels_tool
