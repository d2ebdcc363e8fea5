#include "platform/posix_command_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace platform {

namespace {

// Closes the descriptors of a pipe when it goes out of scope.
struct pipe_ends {
    int read_end = -1;
    int write_end = -1;
    ~pipe_ends() {
        if (read_end >= 0) close(read_end);
        if (write_end >= 0) close(write_end);
    }
};

// How often the wait for output looks whether the command has ended meanwhile.
constexpr int end_check_interval_ms = 100;
// At most this many chunks are taken once the command has ended, should something it left
// behind go on writing.
constexpr int most_chunks_after_end = 256;

int exit_status_of(int raw) {
    if (WIFEXITED(raw)) return WEXITSTATUS(raw);
    if (WIFSIGNALED(raw)) return 128 + WTERMSIG(raw);
    return -1;
}

// Whether the command has ended (waiting for it to end when `wait`); its exit status goes to
// `status`.
bool has_ended(pid_t child, bool wait, int& status) {
    int raw = 0;
    pid_t got;
    do {
        got = waitpid(child, &raw, wait ? 0 : WNOHANG);
    } while (got < 0 && errno == EINTR);
    if (got == 0) return false;
    status = got < 0 ? -1 : exit_status_of(raw);
    return true;
}

// One chunk of output: false at the end of it (every writer is gone).
bool read_chunk(int fd, const std::function<void(const std::string&)>& output) {
    char buffer[4096];
    ssize_t got;
    do {
        got = read(fd, buffer, sizeof buffer);
    } while (got < 0 && errno == EINTR);
    if (got <= 0) return false;
    if (output) output(std::string(buffer, std::size_t(got)));
    return true;
}

bool output_waiting(int fd, int timeout_ms) {
    pollfd watched{fd, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&watched, 1, timeout_ms);
    } while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// Hands on the command's output until the command has ended and its output is read. A
// program it left running in the background may keep the output open: once the command has
// ended, what has been written by then is taken, and the wait ends.
int read_output_until_end(int fd, pid_t child,
                          const std::function<void(const std::string&)>& output) {
    int status = -1;
    for (;;) {
        if (has_ended(child, false, status)) {
            for (int chunk = 0; chunk < most_chunks_after_end; ++chunk) {
                if (!output_waiting(fd, 0) || !read_chunk(fd, output)) break;
            }
            return status;
        }
        if (output_waiting(fd, end_check_interval_ms) && !read_chunk(fd, output)) break;
    }
    has_ended(child, true, status);
    return status;
}

}  // namespace

command_result posix_command_runner::run(const std::vector<std::string>& argv,
                                         const std::function<void(const std::string&)>& output) {
    command_result result;
    if (argv.empty() || argv.front().empty()) return result;
    pipe_ends pipe_fds;
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return result;
    pipe_fds.read_end = fds[0];
    pipe_fds.write_end = fds[1];

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds.write_end, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds.write_end, STDERR_FILENO);

    // The command starts with every signal at its default and none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);

    pid_t child = 0;
    int error = posix_spawnp(&child, args[0], &actions, &attributes, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) return result;  // no such program, or it cannot be run

    close(pipe_fds.write_end);  // the command holds the only writing end now
    pipe_fds.write_end = -1;
    result.started = true;
    result.exit_status = read_output_until_end(pipe_fds.read_end, child, output);
    return result;
}

}  // namespace platform
