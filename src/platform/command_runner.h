#pragma once
// Runs an external command without a shell.
#include <functional>
#include <string>
#include <vector>

namespace platform {

struct command_result {
    bool started = false;  // false when the program could not be started (or does not exist)
    int exit_status = 0;
};

class command_runner {
public:
    virtual ~command_runner() = default;
    // Runs argv[0] with the arguments argv[1..]; every chunk of its output (stdout and
    // stderr) is handed to `output` as it arrives. Waits for the command to end.
    virtual command_result run(const std::vector<std::string>& argv,
                               const std::function<void(const std::string&)>& output) = 0;
};

}  // namespace platform
