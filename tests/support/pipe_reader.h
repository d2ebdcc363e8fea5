#pragma once
// A program reading a named pipe as a printing program would, on a thread of its own. It opens
// the pipe for reading and writing, so that the stream never ends while the test holds it, and
// reads from when it is told to start.
#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace support {

class pipe_reader {
  public:
    explicit pipe_reader(std::filesystem::path pipe);
    ~pipe_reader();
    pipe_reader(const pipe_reader&) = delete;
    pipe_reader& operator=(const pipe_reader&) = delete;

    // Opens the pipe, reading nothing, and fills it; what it wrote is the start of the stream.
    std::string hold_full();
    // From now on everything that comes through the pipe is read.
    void start_reading();
    // What has been read so far.
    std::string read();
    // What has come once nothing more comes for a while.
    std::string settled();

  private:
    void open_pipe();

    std::filesystem::path pipe_;
    int fd_ = -1;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::string read_;
    std::thread thread_;
};

}  // namespace support
