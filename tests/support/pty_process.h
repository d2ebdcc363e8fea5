#pragma once
// Runs a program in a pseudo-terminal of its own, as a person at a terminal would: for the
// benchmarks and end-to-end checks of the built binary.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace support {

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
    // Waits for the program's next output, however long it is in coming (up to `limit_ms`),
    // then reads until it has written nothing for `quiet_ms`: the answer to a key, on a
    // machine too busy to answer within any quiet window.
    std::string read_reply(int quiet_ms, int limit_ms);
    // Reads until the output holds `text` (or `limit_ms` has passed, or the terminal closes).
    std::string read_until(std::string_view text, int limit_ms);
    // Sends bytes as typed keys.
    void send(std::string_view bytes);
    // Gives the terminal a new size; the program hears of it through SIGWINCH.
    void resize(int rows, int cols);
    // What the program's main thread has used so far: processor time, times it was woken
    // to run, and write calls (to its terminal and any file).
    struct usage {
        double cpu_seconds = 0;
        long wake_ups = 0;
        long write_calls = 0;
    };
    usage used() const;
    bool running();
    void send_signal(int number);
    // Waits for the program to end, reading its output meanwhile; false when it still runs
    // after `limit_ms`.
    bool wait_for_end(int limit_ms);
    // Once it has ended: the signal that ended it (0 when it exited), and its exit status.
    int end_signal() const;
    int exit_status() const;
    // Whether the terminal is in the mode a shell expects: typed characters echoed, lines
    // edited, Ctrl-C a signal.
    bool line_mode() const;
    // Whether it was in that mode when the program was started: looked at before the program
    // runs, since a program that starts at once may change the mode before anyone looks.
    bool started_in_line_mode() const { return started_in_line_mode_; }
    // Asks the program to end with SIGTERM, and kills it when it has not ended after
    // `grace_ms`.
    void terminate(int grace_ms);

  private:
    pty_process(int pid, int master_fd) : pid_(pid), master_fd_(master_fd) {}
    bool reap(bool wait);

    int pid_;
    int master_fd_;
    bool started_in_line_mode_ = false;
    bool ended_ = false;
    int wait_status_ = 0;
};

}  // namespace support
