#pragma once
// Drive letters stand for the mounted file systems a user can read, lettered in mount order.
// Each drive remembers its own current directory, as on DOS.
#include <string>

namespace platform {

class drives {
public:
    virtual ~drives() = default;
    // Number of drives (at least 1).
    virtual int count() = 0;
    // Drive that holds the current directory (0 = A:).
    virtual int current() = 0;
    // Makes the drive current (its remembered directory becomes the process's current
    // directory); false when there is no such drive or it cannot be entered.
    virtual bool set_current(int drive) = 0;
    // The current directory of the current drive, as an absolute path with "/".
    virtual std::string current_directory() = 0;
    // Enters the directory (absolute or relative); false when it cannot be entered.
    virtual bool set_current_directory(const std::string& path) = 0;
};

}  // namespace platform
