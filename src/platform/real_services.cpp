/*
 * Opens the terminal session first, then builds the services around it and gathers pointers to
 * them in one table.
 */
#include "platform/real_services.h"

#include "platform/posix_printer_ports.h"

namespace platform {

// Members initialise in declaration order, so session_ is already set when the next ones
// dereference it; session must not be null.
real_services::real_services(std::unique_ptr<curses_session> session)
    : session_(std::move(session)),
      terminal_(*session_),
      input_(*session_),
      speaker_(session_->input_fd()),
      printers_(printer_paths_from_environment()) {
    table_.screen = &terminal_;
    table_.input = &input_;
    table_.time = &clock_;
    table_.sound = &speaker_;
    table_.printers = &printers_;
    table_.commands = &commands_;
    table_.disks = &drives_;
}

std::unique_ptr<real_services> make_real_services(std::string& error) {
    std::unique_ptr<curses_session> session = curses_session::open(error);
    if (!session) return nullptr;
    return std::make_unique<real_services>(std::move(session));
}

}  // namespace platform
