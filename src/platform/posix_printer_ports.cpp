#include "platform/posix_printer_ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/services.h"

namespace platform {

namespace {

std::string resolve(const std::function<const char*(const char*)>& setting, const char* name,
                    const std::string& fallback, const std::filesystem::path& base) {
    const char* value = setting(name);
    if (value == nullptr || *value == '\0') return fallback;
    std::filesystem::path path(value);
    return (path.is_absolute() ? path : base / path).string();
}

}  // namespace

printer_paths printer_paths_from_settings(const std::function<const char*(const char*)>& setting,
                                          const std::filesystem::path& base_directory) {
    printer_paths paths;
    paths.lpt1 =
        resolve(setting, "QUILBY_LPT1", (base_directory / "lpt1.prn").string(), base_directory);
    paths.lpt2 =
        resolve(setting, "QUILBY_LPT2", (base_directory / "lpt2.prn").string(), base_directory);
    paths.prn = resolve(setting, "QUILBY_PRN", paths.lpt1, base_directory);
    return paths;
}

printer_paths printer_paths_from_environment() {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    if (error) here = ".";
    return printer_paths_from_settings([](const char* name) { return std::getenv(name); }, here);
}

namespace {

constexpr std::uint8_t ready = printer_not_busy | printer_selected;
// Status register bits the BIOS reports (the low three are unused by the register).
constexpr std::uint8_t lp_status_bits = 0xF8;
constexpr std::uint8_t lp_inverted_bits = printer_acknowledge | printer_io_error;
// How long a busy device is waited for, and how often it is tried meanwhile.
constexpr int device_patience_ms = 5000;
constexpr int device_retry_ms = 10;
// How long an offer to the standard device that it could not take waits before it says so.
constexpr int refused_offer_pause_ms = 10;
// A port on a plain file writes its bytes in blocks of this size.
constexpr std::size_t file_block_size = 64 * 1024;

// A device, or a named pipe to a program that prints: opened without waiting (a pipe with no
// program reading it would otherwise hold the program for good) and written to as a device.
bool is_device(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

// The BIOS status of a parallel port, or nothing when the device is not one (it does not answer
// the printer driver's status request: /dev/null, a pipe, a terminal).
std::optional<std::uint8_t> parallel_port_status(int fd) {
    int lp_status = 0;
    if (ioctl(fd, LPGETSTATUS, &lp_status) != 0) return std::nullopt;
    return bios_status_from_lp_register(std::uint8_t(lp_status));
}

std::uint8_t device_status(int fd) {
    return parallel_port_status(fd).value_or(ready);
}

// A plain file that does not exist yet is ready when it could be created.
bool file_writable(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) == 0) {
        return !S_ISDIR(info.st_mode) && access(path.c_str(), W_OK) == 0;
    }
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (parent.empty()) parent = ".";
    return access(parent.c_str(), W_OK | X_OK) == 0;
}

int write_to_file(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return (written < 0 && errno != 0) ? errno : EIO;
        bytes.remove_prefix(std::size_t(written));
    }
    return 0;
}

// A busy printer takes the bytes once it is ready, as the BIOS waits for each byte; one that
// takes nothing for the whole patience gives a time-out (EAGAIN) rather than holding the
// program for good. A device may take part of the bytes at a time: the patience starts again
// with every part taken.
int write_to_device(int fd, std::string_view bytes) {
    int waited = 0;
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written > 0) {
            bytes.remove_prefix(std::size_t(written));
            waited = 0;
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) return errno;
        if (waited >= device_patience_ms) return EAGAIN;
        std::this_thread::sleep_for(std::chrono::milliseconds(device_retry_ms));
        waited += device_retry_ms;
    }
    return 0;
}

enum class offer_result { taken, no_room, failed };

// One write of one byte, never waiting.
offer_result offer_to_device(int fd, std::uint8_t byte) {
    for (;;) {
        const ssize_t written = ::write(fd, &byte, 1);
        if (written == 1) return offer_result::taken;
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return offer_result::no_room;
        return offer_result::failed;
    }
}

// The caller offers the byte again on its next pass, and the loop that makes those passes
// does not sleep while a job is in progress: without the pause a printer that stays busy would
// keep the processor busy too.
bool refuse_offer() {
    std::this_thread::sleep_for(std::chrono::milliseconds(refused_offer_pause_ms));
    return false;
}

// Opens, appends and closes; false when a byte could not be written.
bool append_to_file(const std::string& path, std::string_view bytes) {
    const int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return false;
    const int write_error = write_to_file(fd, bytes);
    return close(fd) == 0 && write_error == 0;
}

std::string_view one_byte(const std::uint8_t& byte) {
    return std::string_view(reinterpret_cast<const char*>(&byte), 1);
}

}  // namespace

std::uint8_t bios_status_from_lp_register(std::uint8_t lp_status) {
    return std::uint8_t((lp_status & lp_status_bits) ^ lp_inverted_bits);
}

bool stops_sending(std::uint8_t status) {
    return (status & (printer_timeout | printer_io_error | printer_out_of_paper)) != 0 ||
           (status & printer_selected) == 0;
}

std::uint8_t send_each_byte(std::string_view bytes,
                            const std::function<std::uint8_t(std::uint8_t)>& send) {
    std::uint8_t status = 0;
    for (const char ch : bytes) {
        status = send(std::uint8_t(ch));
        if (stops_sending(status)) break;
    }
    return status;
}

namespace {

std::uint8_t file_status_at(const std::string& path) {
    return file_writable(path) ? ready : printer_io_error;
}

std::uint8_t device_status_at(const std::string& path) {
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return printer_io_error;
    std::uint8_t status = device_status(fd);
    close(fd);
    return status;
}

}  // namespace

const std::string* posix_printer_ports::port_path(int port) const {
    if (port == 0) return &paths_.lpt1;
    if (port == 1) return &paths_.lpt2;
    return nullptr;
}

posix_printer_ports::posix_printer_ports(printer_paths paths) : paths_(std::move(paths)) {
    // A pipe whose reader has gone makes a write fail (an I/O error), not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

posix_printer_ports::~posix_printer_ports() {
    flush();
    end_standard();
}

bool posix_printer_ports::write_pending(file_writer& writer) {
    if (write_to_file(writer.fd, writer.pending) != 0) writer.failed = true;
    writer.pending.clear();
    return !writer.failed;
}

bool posix_printer_ports::open_writer(file_writer& writer, const std::string& path) {
    writer.device = is_device(path);
    const int flags = writer.device ? (O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                                    : (O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC);
    writer.fd = open(path.c_str(), flags, 0666);
    writer.failed = false;
    // Asked once: a parallel port's status is read again after every byte, any other device's
    // is that of a ready printer until a write fails.
    writer.parallel_port = writer.fd >= 0 && writer.device && parallel_port_status(writer.fd);
    return writer.fd >= 0;
}

std::uint8_t posix_printer_ports::open_status(const file_writer& writer) const {
    const std::uint8_t status = writer.parallel_port ? device_status(writer.fd) : ready;
    return writer.failed ? std::uint8_t(status | printer_io_error) : status;
}

std::uint8_t posix_printer_ports::write_to_open_device(file_writer& writer,
                                                       std::string_view bytes) {
    const int error = write_to_device(writer.fd, bytes);
    if (error == EAGAIN)
        return std::uint8_t((open_status(writer) & ~printer_not_busy) | printer_timeout);
    if (error != 0) writer.failed = true;
    return open_status(writer);
}

std::uint8_t posix_printer_ports::write_to_parallel_port(file_writer& writer,
                                                         std::string_view bytes) {
    if (bytes.empty()) return open_status(writer);
    return send_each_byte(
        bytes, [&](std::uint8_t byte) { return write_to_open_device(writer, one_byte(byte)); });
}

bool posix_printer_ports::close_writer(file_writer& writer) {
    if (writer.fd < 0) return true;
    if (!writer.device) write_pending(writer);
    const bool closed = close(writer.fd) == 0;
    writer.fd = -1;
    return closed && !writer.failed;
}

std::uint8_t posix_printer_ports::status(int port) {
    const std::string* path = port_path(port);
    if (!path) return printer_io_error;
    file_writer& writer = writers_[port];
    if (writer.fd >= 0) return open_status(writer);
    if (writer.file_status) return *writer.file_status;
    if (is_device(*path)) return device_status_at(*path);
    writer.file_status = file_status_at(*path);
    return *writer.file_status;
}

std::uint8_t posix_printer_ports::write(int port, std::uint8_t byte) {
    return write_bytes(port, one_byte(byte));
}

std::uint8_t posix_printer_ports::write_bytes(int port, std::string_view bytes) {
    const std::string* path = port_path(port);
    if (!path) return printer_io_error;
    file_writer& writer = writers_[port];
    if (writer.fd < 0 && !open_writer(writer, *path)) return printer_io_error;
    if (writer.parallel_port) return write_to_parallel_port(writer, bytes);
    // Any other device shows no status of its own: it takes the string in as few writes as it
    // can, and the printer behind it sees the same bytes in the same order.
    if (writer.device) return write_to_open_device(writer, bytes);
    // A whole block handed over with nothing held back goes out as it is, without a copy.
    if (writer.pending.empty() && bytes.size() >= file_block_size) {
        if (write_to_file(writer.fd, bytes) != 0) writer.failed = true;
        return open_status(writer);
    }
    writer.pending.append(bytes);
    if (writer.pending.size() >= file_block_size) write_pending(writer);
    return open_status(writer);
}

bool posix_printer_ports::takes_blocks(int port) {
    const std::string* path = port_path(port);
    if (!path) return false;
    const file_writer& writer = writers_[port];
    // A status kept from an earlier test is a plain file's.
    if (writer.fd < 0 && writer.file_status) return true;
    return writer.fd >= 0 ? !writer.parallel_port : !is_device(*path);
}

void posix_printer_ports::write_standard(std::uint8_t byte) {
    write_standard_bytes(one_byte(byte));
}

void posix_printer_ports::write_port_files() {
    for (file_writer& writer : writers_) {
        if (writer.fd >= 0 && !writer.device) write_pending(writer);
    }
}

void posix_printer_ports::write_standard_bytes(std::string_view bytes) {
    if (bytes.empty()) return;
    write_port_files();
    // A device or pipe stays open from one string to the next, so that a program reading the
    // pipe sees one stream until the feed ends; a plain file is opened for each string. The
    // standard device reports nothing: a string it does not take is lost, as on DOS.
    if (standard_.fd < 0) {
        if (!is_device(paths_.prn)) {
            append_to_file(paths_.prn, bytes);
            return;
        }
        if (!open_writer(standard_, paths_.prn)) return;
    }
    write_to_open_device(standard_, bytes);
}

bool posix_printer_ports::offer_standard(std::uint8_t byte) {
    write_port_files();
    if (standard_.fd < 0) {
        if (!is_device(paths_.prn)) {
            append_to_file(paths_.prn, one_byte(byte));
            return true;
        }
        // A pipe that no program reads yet cannot be opened: the byte waits for a reader.
        if (!open_writer(standard_, paths_.prn)) return refuse_offer();
    }
    switch (offer_to_device(standard_.fd, byte)) {
        case offer_result::taken:
            return true;
        case offer_result::no_room:
            return refuse_offer();
        case offer_result::failed:
            break;
    }
    // A pipe whose reader has gone, or a device that failed: it is opened anew for the next
    // offer, so that a program that reads the pipe later gets the rest of the stream.
    close_writer(standard_);
    return refuse_offer();
}

void posix_printer_ports::end_standard() {
    close_writer(standard_);
}

std::array<bool, 2> posix_printer_ports::close_ports() {
    std::array<bool, 2> written{};
    for (std::size_t port = 0; port < written.size(); ++port) {
        writers_[port].file_status.reset();
        written[port] = close_writer(writers_[port]);
    }
    return written;
}

void posix_printer_ports::flush() {
    close_ports();
}

std::uint8_t posix_printer_ports::flush_status(int port) {
    const std::array<bool, 2> written = close_ports();
    if (!port_path(port)) return printer_io_error;
    const std::uint8_t after = status(port);
    return written[std::size_t(port)] ? after : std::uint8_t(after | printer_io_error);
}

}  // namespace platform
