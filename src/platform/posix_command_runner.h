#pragma once
// Runs a command without a shell (the program is looked up on PATH), its standard output and
// error captured through a pipe, its standard input empty.
#include "platform/services.h"

namespace platform {

class posix_command_runner : public command_runner {
  public:
    command_result run(const std::vector<std::string>& argv,
                       const std::function<void(const std::string&)>& output) override;
};

}  // namespace platform
