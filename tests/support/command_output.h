#pragma once
// A shell command run to its end, with what it wrote and how it ended: for tests that start
// a built program beside another one without a terminal.
#include <string>

namespace support {

struct command_result {
    int status = -1;     // the exit status; -1 when the command could not run or was killed
    std::string output;  // what it wrote to the pipe
};

// Runs `command` through the shell and reads its standard output to the end.
command_result run_command(const std::string& command);

}  // namespace support
