/*
 * Drains a named pipe on a background thread into a string that other threads copy under a mutex.
 * The pipe is opened by whichever comes first, filling it or starting to read. The poll times out
 * after 20 ms so that the thread notices the stop flag; the destructor sets it and joins before
 * closing the descriptor the thread uses.
 */
#include "support/pipe_reader.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <utility>

namespace support {

pipe_reader::pipe_reader(std::filesystem::path pipe) : pipe_(std::move(pipe)) {}

pipe_reader::~pipe_reader() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
}

void pipe_reader::open_pipe() {
    fd_ = ::open(pipe_.c_str(), O_RDWR | O_NONBLOCK);
}

std::string pipe_reader::hold_full() {
    open_pipe();
    std::string filler;
    char byte = 'f';
    // The descriptor is non-blocking, so a write to the full pipe fails instead of waiting, which
    // ends the loop.
    while (::write(fd_, &byte, 1) == 1)
        filler += byte;
    return filler;
}

void pipe_reader::start_reading() {
    if (fd_ < 0) open_pipe();
    thread_ = std::thread([this] {
        while (!stop_) {
            pollfd ready{fd_, POLLIN, 0};
            if (::poll(&ready, 1, 20) <= 0) continue;
            char block[4096];
            const ssize_t got = ::read(fd_, block, sizeof block);
            if (got <= 0) continue;
            std::lock_guard lock(mutex_);
            read_.append(block, std::size_t(got));
        }
    });
}

std::string pipe_reader::read() {
    std::lock_guard lock(mutex_);
    return read_;
}

std::string pipe_reader::settled() {
    std::string before = read();
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        std::string now = read();
        if (now == before) return now;
        before = now;
    }
}

}  // namespace support
