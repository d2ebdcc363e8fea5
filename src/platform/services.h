#pragma once
// What the kit and the program ask of the computer, each behind a small interface: the
// real ones in the binary, fakes in the tests. The terminal and the keyboard have headers of
// their own (terminal.h, input.h).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input.h"
#include "platform/terminal.h"

namespace platform {

// The date and time of day, and a count of milliseconds for measuring waits.
struct date_time {
    int year = 1990;
    int month = 1;  // 1-12
    int day = 1;    // 1-31
    int hour = 0;   // 0-23
    int minute = 0;
    int second = 0;
    int hundredth = 0;
};

class clock {
  public:
    virtual ~clock() = default;
    virtual date_time now() = 0;
    // Milliseconds from an arbitrary start, never going backwards.
    virtual std::int64_t monotonic_ms() = 0;
};

// The PC speaker: tones, and waits that take their time.
class speaker {
  public:
    virtual ~speaker() = default;
    virtual void tone_on(int frequency_hz) = 0;
    virtual void tone_off() = 0;
    // Lets the given number of milliseconds pass.
    virtual void wait_ms(int ms) = 0;
};

// Runs an external command without a shell.
struct command_result {
    bool started = false;  // false when the program could not be started (or does not exist)
    int exit_status = 0;
};

class command_runner {
  public:
    virtual ~command_runner() = default;
    // Runs argv[0] with the arguments argv[1..]; every chunk of its output (stdout and
    // stderr) is handed to `output` as it arrives. Waits for the command to end.
    virtual command_result run(const std::vector<std::string>& argv,
                               const std::function<void(const std::string&)>& output) = 0;
};

// Drive letters stand for the mounted file systems a user can read, lettered in mount order.
// Each drive remembers its own current directory, as on DOS.
class drives {
  public:
    virtual ~drives() = default;
    // Number of drives (at least 1).
    virtual int count() = 0;
    // Drive that holds the current directory (0 = A:).
    virtual int current() = 0;
    // Makes the drive current (its remembered directory becomes the process's current
    // directory); false when there is no such drive or it cannot be entered.
    virtual bool set_current(int drive) = 0;
    // The current directory of the current drive, as an absolute path with "/".
    virtual std::string current_directory() = 0;
    // Enters the directory (absolute or relative); false when it cannot be entered.
    virtual bool set_current_directory(const std::string& path) = 0;
};

// The BIOS printer service (ports 0 and 1) and the operating system's standard printer
// device. Status bits as the BIOS printer service reports them.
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
    // Sends the bytes to port 0 or 1 in order, as that many writes would, and returns the
    // status after the last (the port's status when there are none). A port that writes in
    // blocks takes them in one piece.
    virtual std::uint8_t write_bytes(int port, std::string_view bytes) {
        std::uint8_t after = bytes.empty() ? status(port) : 0;
        for (char ch : bytes)
            after = write(port, static_cast<std::uint8_t>(ch));
        return after;
    }
    // True when the printer at port 0 or 1 has no status of its own to show (a plain file, a
    // device that is not a parallel port): its status changes only when a write to it fails,
    // so a caller that tests the status before each string may gather strings and hand them
    // over in blocks, learning of a failure at the write of a block.
    virtual bool takes_blocks(int /*port*/) { return false; }
    // Sends one byte to the standard printer device; no status.
    virtual void write_standard(std::uint8_t byte) = 0;
    // Sends the bytes to the standard printer device in order, as that many write_standard
    // calls would; no status. A device that writes in blocks takes them in one piece.
    virtual void write_standard_bytes(std::string_view bytes) {
        for (char ch : bytes)
            write_standard(static_cast<std::uint8_t>(ch));
    }
    // Offers one byte to the standard printer device without waiting for it: true when the
    // device took it, false when it could not take it now (a busy printer, a pipe that nobody
    // reads), so that the caller can offer the same byte again later and nothing is lost or
    // sent twice. A device that never refuses takes it as write_standard does.
    virtual bool offer_standard(std::uint8_t byte) {
        write_standard(byte);
        return true;
    }
    // The end of what the Background feed sends to the standard printer device: a device or
    // pipe held open for it is let go.
    virtual void end_standard() {}
    // The end of a piece of output (a print job): bytes a port holds back to write in blocks
    // reach their printer now.
    virtual void flush() {}
    // flush, and then the status of port 0 or 1 with an I/O error when bytes it held back
    // could not be written there, so that the end of a job can tell a printer that lost them.
    virtual std::uint8_t flush_status(int port) {
        flush();
        return status(port);
    }
};

// The whole set, as the kit is started with it.
struct services {
    terminal* screen = nullptr;
    input_source* input = nullptr;
    clock* time = nullptr;
    speaker* sound = nullptr;
    printer_ports* printers = nullptr;
    command_runner* commands = nullptr;
    drives* disks = nullptr;
};

}  // namespace platform
