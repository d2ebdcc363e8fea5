#pragma once
// The printer port as the companion's print command hands it the formatter's bytes: each
// piece is sent when the printer's status says it is ready, and the first status that is not
// ready is kept instead of shown, with nothing more sent after it, so that the command can
// report it and fail. A port whose printer has no status of its own gets the pieces in blocks.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/label_format.h"
#include "platform/services.h"

namespace labels_tool {

class watched_printer : public core::print_sink {
  public:
    watched_printer(platform::printer_ports& ports, int port) : ports_(ports), port_(port) {}

    // The port the pieces go to from now on (what the last one holds back goes to it first).
    void use_port(int port);

    void put(std::string_view bytes, core::byte_form form) override;
    void number_taken(const core::serial_definition&) override {}
    // The end of the job: what the port held back reaches the printer, and a write that
    // failed there is kept as the fault.
    void flush();

    // What was wrong with the printer, or nothing while it has taken every byte.
    const std::optional<std::string>& fault() const { return fault_; }

  private:
    // False (and the fault kept) when the status refuses.
    bool ready(std::uint8_t status);
    // Hands over the pieces held back for a port that takes blocks.
    void send_held();

    platform::printer_ports& ports_;
    int port_;
    std::optional<std::string> fault_;
    std::string held_;
};

}  // namespace labels_tool
