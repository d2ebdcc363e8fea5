#include "platform/mounted_drives.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/mount_table.h"

namespace platform {

namespace {

std::vector<std::string> roots_from_mount_table() {
    std::ifstream file("/proc/self/mounts");
    std::stringstream text;
    text << file.rdbuf();
    return drive_roots(parse_mounts(text.str()), [](const std::string& dir) {
        std::error_code error;
        return std::filesystem::is_directory(dir, error) && access(dir.c_str(), R_OK | X_OK) == 0;
    });
}

}  // namespace

mounted_drives::mounted_drives() : mounted_drives(roots_from_mount_table()) {}

mounted_drives::mounted_drives(std::vector<std::string> roots)
    : roots_(std::move(roots)), directories_(roots_) {
    if (roots_.empty()) {
        roots_.push_back("/");
        directories_.push_back("/");
    }
    directories_[current()] = working_directory();
}

std::string mounted_drives::working_directory() const {
    std::error_code error;
    std::filesystem::path here = std::filesystem::current_path(error);
    return error ? std::string("/") : here.string();
}

int mounted_drives::current() {
    return drive_holding(roots_, working_directory());
}

bool mounted_drives::set_current(int drive) {
    if (drive < 0 || drive >= count()) return false;
    directories_[current()] = working_directory();
    // The remembered directory may have gone; the drive's root is the way back in.
    if (chdir(directories_[drive].c_str()) == 0) return true;
    if (chdir(roots_[drive].c_str()) != 0) return false;
    directories_[drive] = roots_[drive];
    return true;
}

std::string mounted_drives::current_directory() {
    std::string here = working_directory();
    directories_[drive_holding(roots_, here)] = here;
    return here;
}

bool mounted_drives::set_current_directory(const std::string& path) {
    if (path.empty() || chdir(path.c_str()) != 0) return false;
    current_directory();
    return true;
}

}  // namespace platform
