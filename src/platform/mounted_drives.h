#pragma once
// Drive letters for the mounted file systems: the mount table as /proc/self/mounts lists it,
// which of its entries are drives, and the drives the program works with.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/services.h"

namespace platform {

struct mount_entry {
    std::string device;
    std::string mount_point;
    std::string type;
};

// One entry per line: device, mount point, type, options ... (octal escapes such as \040
// for a blank are undone). Lines with fewer fields are skipped.
std::vector<mount_entry> parse_mounts(std::string_view text);

// The kernel's own file systems (proc, sysfs, cgroup ...) and anything mounted inside /proc,
// /sys, /dev or /run hold no files of the user's.
bool is_system_mount(const mount_entry& entry);

// The mount points that are drives, in mount order: no system mounts, each mount point once,
// only those `usable` accepts (a readable directory), at most 26; "/" is always among them.
std::vector<std::string> drive_roots(const std::vector<mount_entry>& mounts,
                                     const std::function<bool(const std::string&)>& usable);

// The drive whose root is the longest leading part of the absolute path, whole names only.
int drive_holding(const std::vector<std::string>& roots, const std::string& path);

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
