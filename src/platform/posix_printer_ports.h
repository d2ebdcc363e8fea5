#pragma once
// Printer ports 0 and 1 and the standard printer device on files and devices: where each
// one writes, and how a byte reaches it.
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/services.h"

namespace platform {

// Where the printer ports and the standard printer device write: the files or devices named
// by the settings QUILBY_LPT1, QUILBY_LPT2 and QUILBY_PRN. Without settings LPT1 is the file
// lpt1.prn and LPT2 lpt2.prn in the current directory; the standard printer device is the
// same as LPT1.
struct printer_paths {
    std::string lpt1;
    std::string lpt2;
    std::string prn;
};

// `setting` gives the value of a setting (nullptr or empty when not set); relative paths are
// taken from `base_directory`.
printer_paths printer_paths_from_settings(const std::function<const char*(const char*)>& setting,
                                          const std::filesystem::path& base_directory);
// From the environment and the current directory.
printer_paths printer_paths_from_environment();

// The BIOS status bits for the Linux printer driver's status register: the BIOS reports
// acknowledge and error the other way up.
std::uint8_t bios_status_from_lp_register(std::uint8_t lp_status);
// A status on which the BIOS model stops sending a string: a time-out, an I/O error, a printer
// out of paper or one that is not selected.
bool stops_sending(std::uint8_t status);
// How a parallel port takes a string: a byte at a time through `send`, which gives the status
// after it, up to and including the first byte whose status stops the string; the status after
// the last byte sent (0 when there are none).
std::uint8_t send_each_byte(std::string_view bytes,
                            const std::function<std::uint8_t(std::uint8_t)>& send);

// A port keeps its file, device or pipe open from its first byte to the next flush (the end
// of a print job), so that a program reading a pipe sees the whole job as one stream; a plain
// file is written in blocks, so that a job costs a few writes rather than an open and a close
// per byte. A parallel port (a device that answers the printer driver's status request) takes
// a string a byte at a time with its status after each, as the BIOS sends it; any other device
// takes a string in as few writes as it will. While a port is open its status is the open
// file's or device's, with an I/O error once a write to it has failed. The standard printer
// device stays open for the Background feed in the same way until end_standard.
class posix_printer_ports : public printer_ports {
  public:
    explicit posix_printer_ports(printer_paths paths);
    ~posix_printer_ports() override;
    posix_printer_ports(const posix_printer_ports&) = delete;
    posix_printer_ports& operator=(const posix_printer_ports&) = delete;
    std::uint8_t status(int port) override;
    std::uint8_t write(int port, std::uint8_t byte) override;
    std::uint8_t write_bytes(int port, std::string_view bytes) override;
    // A plain file, or an open device that is not a parallel port (a device is asked what it is
    // when its first string opens it).
    bool takes_blocks(int port) override;
    void write_standard(std::uint8_t byte) override;
    void write_standard_bytes(std::string_view bytes) override;
    // One try without patience on a device or pipe: a device that has no room, a pipe that
    // nobody reads, or a write that fails leaves the byte untaken, after a short pause so that
    // a caller offering it again on every pass does not spin. A plain file always takes it.
    bool offer_standard(std::uint8_t byte) override;
    void end_standard() override;
    void flush() override;
    std::uint8_t flush_status(int port) override;

  private:
    struct file_writer {
        int fd = -1;
        bool device = false;         // a device or pipe: every string written at once
        bool parallel_port = false;  // a device with a printer's status: tested per byte
        bool failed = false;         // a write has failed: the port reports an I/O error
        std::string pending;         // a plain file's bytes not yet written
        // The status of a plain file, tested once until the next flush (a job spooled elsewhere
        // still asks the port before every string).
        std::optional<std::uint8_t> file_status;
    };
    const std::string* port_path(int port) const;
    bool open_writer(file_writer& writer, const std::string& path);
    std::uint8_t open_status(const file_writer& writer) const;
    std::uint8_t write_to_open_device(file_writer& writer, std::string_view bytes);
    std::uint8_t write_to_parallel_port(file_writer& writer, std::string_view bytes);
    bool write_pending(file_writer& writer);
    // The standard device may be the file of a port: what the ports hold goes first.
    void write_port_files();
    // False when a byte held for the writer or the close failed.
    bool close_writer(file_writer& writer);
    // Ends the job on both ports: for each, whether what it held reached its printer.
    std::array<bool, 2> close_ports();

    printer_paths paths_;
    file_writer writers_[2];
    file_writer standard_;
};

}  // namespace platform
