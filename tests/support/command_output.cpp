/*
 * Runs a command through popen, gathers its output in pieces of up to 255 characters until the
 * stream ends, and only then collects the exit status with pclose.
 */
#include "support/command_output.h"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace support {

command_result run_command(const std::string& command) {
    command_result result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr)
        result.output += chunk.data();
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

}  // namespace support
