#pragma once
// Drive letters for the mounted file systems (from /proc/self/mounts), lettered in mount
// order. The current drive is the one that holds the current directory; each drive
// remembers the directory that was current on it, as on DOS.
#include <string>
#include <vector>

#include "platform/drives.h"

namespace platform {

class mounted_drives : public drives {
  public:
    mounted_drives();  // reads the mount table now
    explicit mounted_drives(std::vector<std::string> roots);
    int count() override { return int(roots_.size()); }
    int current() override;
    bool set_current(int drive) override;
    std::string current_directory() override;
    bool set_current_directory(const std::string& path) override;

  private:
    std::string working_directory() const;

    std::vector<std::string> roots_;
    std::vector<std::string> directories_;  // the remembered directory of each drive
};

}  // namespace platform
