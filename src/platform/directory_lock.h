#pragma once
// The advisory lock that keeps two programs from working on the files of one directory at
// once. The interactive program holds it for its whole run; the command-line companions hold
// it while they write. It is released when the object goes or the process ends, however it
// ends.
#include <string>

namespace platform {

class directory_lock {
  public:
    enum class outcome { held, in_use, failed };

    directory_lock() = default;
    ~directory_lock();
    directory_lock(const directory_lock&) = delete;
    directory_lock& operator=(const directory_lock&) = delete;

    // Tries to take the lock on `directory` without waiting.
    outcome take(const std::string& directory);
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

// The command name, as the system keeps it ("quilby", "quilby-labels"), of the program that
// holds the lock on `directory`; empty when it cannot be told.
std::string lock_holder_name(const std::string& directory);

}  // namespace platform
