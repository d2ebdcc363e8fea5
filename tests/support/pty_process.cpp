/*
 * Forks a program onto a new pseudo-terminal and lets the caller read its output, type to it and
 * learn how it ended. The methods that take terminal output all go through read_some(), and differ
 * in when they stop. The child's end is noticed in one place, reap(), which collects it once and
 * keeps the result in ended_ and wait_status_. end_signal() and exit_status() look at those fields
 * without collecting, so running(), wait_for_end() or terminate() has to have seen the end first.
 */
#include "support/pty_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace support {

namespace {

using steady = std::chrono::steady_clock;

int ms_since(steady::time_point start) {
    return int(
        std::chrono::duration_cast<std::chrono::milliseconds>(steady::now() - start).count());
}

// Waits up to `ms` for output and appends what there is; false once the terminal is closed.
bool read_some(int fd, int ms, std::string& out) {
    pollfd watched{fd, POLLIN, 0};
    int ready = ::poll(&watched, 1, ms);
    // A timeout or an interrupted poll counts as "still open"; the callers keep their own clocks
    // and decide whether to try again.
    if (ready <= 0) return true;
    char buffer[4096];
    ssize_t got = read(fd, buffer, sizeof buffer);
    if (got > 0) {
        out.append(buffer, std::size_t(got));
        return true;
    }
    // End of file, or the EIO that Linux gives on the master once the program's side is closed,
    // means the terminal has gone; an interrupted read does not.
    return got < 0 && errno == EINTR;
}

}  // namespace

std::unique_ptr<pty_process> pty_process::start(const options& how, std::string& error) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(how.rows);
    size.ws_col = static_cast<unsigned short>(how.cols);
    // The child waits at this gate until the terminal's first mode has been looked at.
    int gate[2];
    // Close-on-exec keeps the gate out of the started program.
    if (pipe2(gate, O_CLOEXEC) != 0) {
        error = "cannot create a pipe";
        return nullptr;
    }
    int master_fd = -1;
    pid_t pid = forkpty(&master_fd, nullptr, nullptr, &size);
    if (pid < 0) {
        close(gate[0]);
        close(gate[1]);
        error = "cannot open a pseudo-terminal";
        return nullptr;
    }
    if (pid == 0) {
        // The child must drop its own copy of the write end, or its read below would never see the
        // end of the pipe.
        close(gate[1]);
        char go = 0;
        while (read(gate[0], &go, 1) < 0 && errno == EINTR) {
        }
        if (!how.directory.empty() && chdir(how.directory.c_str()) != 0) _exit(126);
        // putenv keeps the pointer instead of copying, which works here because `how` stays alive
        // in the child until the exec.
        for (const std::string& setting : how.environment)
            putenv(const_cast<char*>(setting.c_str()));
        // There is no PATH search, and a relative program path is resolved after the chdir. A
        // failed chdir or exec does not make start() fail: it shows later as exit status 126 or
        // 127.
        execl(how.program.c_str(), how.program.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(gate[0]);
    std::unique_ptr<pty_process> program(new pty_process(pid, master_fd));
    program->started_in_line_mode_ = program->line_mode();
    close(gate[1]);  // the child reads the end of the pipe and goes on
    return program;
}

pty_process::~pty_process() {
    // The program is ended before the master is closed, since terminate() still reads from it
    // while waiting.
    if (!reap(false)) terminate(1000);
    close(master_fd_);
}

std::string pty_process::read_for(int ms) {
    std::string out;
    steady::time_point start = steady::now();
    while (ms_since(start) < ms) {
        if (!read_some(master_fd_, ms - ms_since(start), out)) break;
    }
    return out;
}

std::string pty_process::read_until_quiet(int quiet_ms, int limit_ms) {
    std::string out;
    steady::time_point start = steady::now();
    steady::time_point last_output = start;
    // The quiet window also runs from the call itself, so a silent program returns an empty string
    // after `quiet_ms`.
    while (ms_since(start) < limit_ms && ms_since(last_output) < quiet_ms) {
        std::size_t before = out.size();
        if (!read_some(master_fd_, quiet_ms, out)) break;
        if (out.size() != before) last_output = steady::now();
    }
    return out;
}

std::string pty_process::read_reply(int quiet_ms, int limit_ms) {
    std::string out;
    steady::time_point start = steady::now();
    while (out.empty() && ms_since(start) < limit_ms) {
        if (!read_some(master_fd_, limit_ms - ms_since(start), out)) return out;
    }
    // Both phases share one limit: with 2000 ms and a first output after 1500, about 500 remain
    // for the quiet phase.
    return out + read_until_quiet(quiet_ms, std::max(0, limit_ms - ms_since(start)));
}

std::string pty_process::read_until(std::string_view text, int limit_ms) {
    std::string out;
    steady::time_point start = steady::now();
    // The whole output is searched each time, so a text split between two reads is still found.
    // Whatever came after it in the same read is returned too.
    while (out.find(text) == std::string::npos && ms_since(start) < limit_ms) {
        if (!read_some(master_fd_, limit_ms - ms_since(start), out)) break;
    }
    return out;
}

void pty_process::send(std::string_view bytes) {
    // A write may take just part of the bytes, so the rest is offered again; on an error the
    // remainder is dropped silently.
    while (!bytes.empty()) {
        ssize_t written = write(master_fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return;
        bytes.remove_prefix(std::size_t(written));
    }
}

void pty_process::resize(int rows, int cols) {
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    ioctl(master_fd_, TIOCSWINSZ, &size);
}

pty_process::usage pty_process::used() const {
    const std::string proc = "/proc/" + std::to_string(pid_);
    usage now;
    // Nanoseconds on a processor, nanoseconds waiting for one, times it was given one.
    std::ifstream schedstat(proc + "/schedstat");
    // The waiting time is read merely to reach the third number. If the file cannot be opened, the
    // figures stay 0.
    long long run_ns = 0, wait_ns = 0;
    schedstat >> run_ns >> wait_ns >> now.wake_ups;
    now.cpu_seconds = double(run_ns) / 1e9;
    std::ifstream io(proc + "/io");
    for (std::string name; io >> name;) {
        if (name == "syscw:") io >> now.write_calls;
    }
    return now;
}

bool pty_process::reap(bool wait) {
    // After waitpid has collected the child, its pid may be given to another process, so it must
    // not be waited for or signalled again.
    if (ended_) return true;
    int status = 0;
    pid_t got = waitpid(pid_, &status, wait ? 0 : WNOHANG);
    if (got == pid_) {
        ended_ = true;
        wait_status_ = status;
    }
    return ended_;
}

bool pty_process::running() {
    return !reap(false);
}

void pty_process::send_signal(int number) {
    // A child that ends between the check and the kill still holds its pid until it is reaped, so
    // the signal cannot reach a stranger.
    if (!reap(false)) kill(pid_, number);
}

bool pty_process::wait_for_end(int limit_ms) {
    steady::time_point start = steady::now();
    while (!reap(false)) {
        if (ms_since(start) >= limit_ms) return false;
        std::string ignored;
        // The program may be writing its last screen; once the terminal has closed, the
        // end is near and a short pause is enough.
        if (!read_some(master_fd_, 10, ignored)) ::poll(nullptr, 0, 10);
    }
    return true;
}

int pty_process::end_signal() const {
    return ended_ && WIFSIGNALED(wait_status_) ? WTERMSIG(wait_status_) : 0;
}

int pty_process::exit_status() const {
    // -1 stands for both "not seen to end" and "ended by a signal"; end_signal() tells the second
    // apart.
    return ended_ && WIFEXITED(wait_status_) ? WEXITSTATUS(wait_status_) : -1;
}

bool pty_process::line_mode() const {
    termios settings{};
    if (tcgetattr(master_fd_, &settings) != 0) return false;
    tcflag_t wanted = ECHO | ICANON | ISIG;
    return (settings.c_lflag & wanted) == wanted;
}

void pty_process::terminate(int grace_ms) {
    if (reap(false)) return;
    send_signal(SIGTERM);
    if (wait_for_end(grace_ms)) return;
    kill(pid_, SIGKILL);
    // SIGKILL cannot be caught or ignored, so this wait without a limit is expected to be short.
    reap(true);
}

}  // namespace support
