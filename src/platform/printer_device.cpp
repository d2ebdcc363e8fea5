#include "platform/printer_device.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/printer_port.h"

namespace platform {

namespace {

constexpr std::uint8_t ready = printer_not_busy | printer_selected;
// Status register bits the BIOS reports (the low three are unused by the register).
constexpr std::uint8_t lp_status_bits = 0xF8;
constexpr std::uint8_t lp_inverted_bits = printer_acknowledge | printer_io_error;
// How long a busy device is waited for, and how often it is tried meanwhile.
constexpr int device_patience_ms = 5000;
constexpr int device_retry_ms = 10;

// A device, or a named pipe to a program that prints: opened without waiting (a pipe with no
// program reading it would otherwise hold the program for good) and written to as a device.
bool is_device(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && (S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode));
}

std::uint8_t device_status(int fd) {
    int lp_status = 0;
    if (ioctl(fd, LPGETSTATUS, &lp_status) != 0) return ready;  // not a parallel port
    return bios_status_from_lp_register(std::uint8_t(lp_status));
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

int write_to_file(int fd, std::uint8_t byte) {
    ssize_t written;
    do {
        written = ::write(fd, &byte, 1);
    } while (written < 0 && errno == EINTR);
    if (written == 1) return 0;
    return (written < 0 && errno != 0) ? errno : EIO;
}

// A busy printer takes the byte once it is ready, as the BIOS waits for it; one that stays
// busy gives a time-out (EAGAIN) rather than holding the program for good.
int write_to_device(int fd, std::uint8_t byte) {
    for (int waited = 0;; waited += device_retry_ms) {
        ssize_t written = ::write(fd, &byte, 1);
        if (written == 1) return 0;
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno != EAGAIN) return errno;
        if (waited >= device_patience_ms) return EAGAIN;
        std::this_thread::sleep_for(std::chrono::milliseconds(device_retry_ms));
    }
}

}  // namespace

std::uint8_t bios_status_from_lp_register(std::uint8_t lp_status) {
    return std::uint8_t((lp_status & lp_status_bits) ^ lp_inverted_bits);
}

std::uint8_t printer_status_at(const std::string& path) {
    if (!is_device(path)) return file_writable(path) ? ready : printer_io_error;
    int fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return printer_io_error;
    std::uint8_t status = device_status(fd);
    close(fd);
    return status;
}

std::uint8_t print_byte_at(const std::string& path, std::uint8_t byte) {
    bool device = is_device(path);
    int flags = device ? (O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)
                       : (O_WRONLY | O_APPEND | O_CREAT | O_NOCTTY | O_CLOEXEC);
    int fd = open(path.c_str(), flags, 0666);
    if (fd < 0) return printer_io_error;
    int write_error = device ? write_to_device(fd, byte) : write_to_file(fd, byte);
    std::uint8_t status = device ? device_status(fd) : ready;
    if (close(fd) != 0 && !device && write_error == 0) write_error = errno;
    if (write_error == EAGAIN) return std::uint8_t((status & ~printer_not_busy) | printer_timeout);
    if (write_error != 0) return std::uint8_t(status | printer_io_error);
    return status;
}

}  // namespace platform
