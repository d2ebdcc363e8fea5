#pragma once
// Runs a program in a pseudo-terminal of its own, as a person at a terminal would: for the
// benchmarks and end-to-end checks of the built binary.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class pty_process {
  public:
    struct options {
        std::string program;
        std::string directory;                 // where it starts
        std::vector<std::string> environment;  // "NAME=value" settings added to ours
        int rows = 25;
        int cols = 80;
    };

    // No value, and `error` says why, when the program cannot be started.
    static std::unique_ptr<pty_process> start(const options& how, std::string& error);
    ~pty_process();  // ends the program if it still runs
    pty_process(const pty_process&) = delete;
    pty_process& operator=(const pty_process&) = delete;

    // Takes what the program writes to its terminal for the given time (so that it never
    // waits for its output to be read), and returns it.
    std::string read_for(int ms);
    // Reads until the program has written nothing for `quiet_ms` (or `limit_ms` has passed).
    std::string read_until_quiet(int quiet_ms, int limit_ms);
    // Sends bytes as typed keys.
    void send(std::string_view bytes);
    // Processor time the program has used so far (user and system, all threads), in seconds.
    double cpu_seconds() const;
    bool running();
    // Asks the program to end with SIGTERM, and kills it when it has not ended after
    // `grace_ms`. The wait status as waitpid gives it.
    int terminate(int grace_ms);

  private:
    pty_process(int pid, int master_fd) : pid_(pid), master_fd_(master_fd) {}
    bool reap(bool wait);

    int pid_;
    int master_fd_;
    bool ended_ = false;
    int wait_status_ = 0;
};

}  // namespace platform
