#pragma once
// The platform services of the real program: the terminal it runs in, the computer's clock,
// the console speaker, the printer files and devices, commands, and the mounted drives.
#include <memory>
#include <string>

#include "platform/curses_session.h"
#include "platform/linux_console.h"
#include "platform/mounted_drives.h"
#include "platform/ncurses_terminal.h"
#include "platform/posix_command_runner.h"
#include "platform/posix_printer_ports.h"
#include "platform/services.h"
#include "platform/system_clock.h"
#include "platform/terminal_input.h"

namespace platform {

class real_services {
  public:
    explicit real_services(std::unique_ptr<curses_session> session);
    real_services(const real_services&) = delete;
    real_services& operator=(const real_services&) = delete;
    // The services as the kit takes them; valid while this object lives.
    const services& table() const { return table_; }

  private:
    // Declared first, so that it ends full-screen mode last of all.
    std::unique_ptr<curses_session> session_;
    ncurses_terminal terminal_;
    terminal_input input_;
    system_clock clock_;
    console_speaker speaker_;
    posix_printer_ports printers_;
    posix_command_runner commands_;
    mounted_drives drives_;
    services table_;
};

// Opens the terminal and builds the services; no value, and `error` says why, when the
// program cannot run in this terminal.
std::unique_ptr<real_services> make_real_services(std::string& error);

}  // namespace platform
