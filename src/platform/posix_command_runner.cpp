#include "platform/posix_command_runner.h"

#include <fcntl.h>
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

void read_until_end(int fd, const std::function<void(const std::string&)>& output) {
    char buffer[4096];
    for (;;) {
        ssize_t got = read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return;
        if (output) output(std::string(buffer, std::size_t(got)));
    }
}

int wait_for(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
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
    read_until_end(pipe_fds.read_end, output);
    result.started = true;
    result.exit_status = wait_for(child);
    return result;
}

}  // namespace platform
