/*
 * Turns the mount table into a list of drive roots and gives each drive a remembered directory,
 * although the process has only one working directory. The table's text is parsed into entries,
 * filtered by drive_roots, and kept in roots_; a drive number is an index into it and into
 * directories_, so the two must stay the same length. The current drive is not stored: it is
 * worked out from the working directory whenever it is asked for. Changing drives therefore means
 * saving the directory being left and calling chdir.
 */
#include "platform/mounted_drives.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

constexpr std::size_t most_drives = 26;  // A: to Z:

constexpr std::string_view system_types[] = {
    "proc",       "sysfs",    "devtmpfs",  "devpts",      "cgroup",      "cgroup2",
    "securityfs", "debugfs",  "tracefs",   "pstore",      "bpf",         "mqueue",
    "hugetlbfs",  "configfs", "fusectl",   "binfmt_misc", "autofs",      "efivarfs",
    "rpc_pipefs", "nsfs",     "selinuxfs", "ramfs",       "fuse.portal", "fuse.gvfsd-fuse",
};

constexpr std::string_view system_directories[] = {"/proc", "/sys", "/dev", "/run"};

// Whether `path` is `root` or lies inside it (whole names: /homework is not in /home).
bool inside(const std::string& path, std::string_view root) {
    // The general test below would look for a '/' just after the root and so reject "/home" here.
    if (root == "/") return !path.empty() && path.front() == '/';
    if (path.compare(0, root.size(), root) != 0) return false;
    return path.size() == root.size() || path[root.size()] == '/';
}

bool is_octal(char ch) {
    return ch >= '0' && ch <= '7';
}

// Turns a backslash and three octal digits into one byte: \040 is 0 * 64 + 4 * 8 + 0 = 32, a
// blank. A backslash without three such digits after it is kept as it is.
std::string unescape(std::string_view field) {
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size() && is_octal(field[i + 1]) &&
            is_octal(field[i + 2]) && is_octal(field[i + 3])) {
            out +=
                char((field[i + 1] - '0') * 64 + (field[i + 2] - '0') * 8 + (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

}  // namespace

std::vector<mount_entry> parse_mounts(std::string_view text) {
    std::vector<mount_entry> entries;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string device, mount_point, type;
        if (!(fields >> device >> mount_point >> type)) continue;
        // Escapes are undone only after the split, since a blank inside a mount point would
        // otherwise end the field early.
        entries.push_back({unescape(device), unescape(mount_point), unescape(type)});
    }
    return entries;
}

bool is_system_mount(const mount_entry& entry) {
    if (std::find(std::begin(system_types), std::end(system_types), entry.type) !=
        std::end(system_types)) {
        return true;
    }
    return std::any_of(std::begin(system_directories), std::end(system_directories),
                       [&](std::string_view dir) { return inside(entry.mount_point, dir); });
}

std::vector<std::string> drive_roots(const std::vector<mount_entry>& mounts,
                                     const std::function<bool(const std::string&)>& usable) {
    std::vector<std::string> roots;
    for (const mount_entry& entry : mounts) {
        if (entry.mount_point.empty() || entry.mount_point.front() != '/') continue;
        if (is_system_mount(entry)) continue;
        // A mount point listed twice keeps its first place, and usable is not asked again about
        // one already accepted.
        if (std::find(roots.begin(), roots.end(), entry.mount_point) != roots.end()) continue;
        if (!usable(entry.mount_point)) continue;
        roots.push_back(entry.mount_point);
    }
    // Inserted before the list is cut to 26, so a root added here survives the cut.
    if (std::find(roots.begin(), roots.end(), "/") == roots.end()) roots.insert(roots.begin(), "/");
    if (roots.size() > most_drives) roots.resize(most_drives);
    return roots;
}

// With roots "/" and "/home", "/home/x" matches both and the longer one wins, giving 1;
// "/homework" gives 0. A path inside none of the roots also gives 0, so callers always get an
// index, provided that roots is not empty.
int drive_holding(const std::vector<std::string>& roots, const std::string& path) {
    int best = 0;
    std::size_t best_length = 0;
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (inside(path, roots[i]) && roots[i].size() >= best_length) {
            best = int(i);
            best_length = roots[i].size();
        }
    }
    return best;
}

namespace {

std::vector<std::string> roots_from_mount_table() {
    std::ifstream file("/proc/self/mounts");
    std::stringstream text;
    text << file.rdbuf();
    return drive_roots(parse_mounts(text.str()), [](const std::string& dir) {
        // With an error code, is_directory reports a failure as false instead of throwing. Execute
        // permission is asked for as well because chdir needs it.
        std::error_code error;
        return std::filesystem::is_directory(dir, error) && access(dir.c_str(), R_OK | X_OK) == 0;
    });
}

}  // namespace

mounted_drives::mounted_drives() : mounted_drives(roots_from_mount_table()) {}

// Every drive starts with its own root as the remembered directory; then the current drive's entry
// is replaced by the real working directory.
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
    // Saved before chdir, because afterwards the directory of the drive being left could no longer
    // be found out.
    directories_[current()] = working_directory();
    // The remembered directory may have gone; the drive's root is the way back in.
    if (chdir(directories_[drive].c_str()) == 0) return true;
    // If the root fails too, the process has not moved and the current drive stays the same.
    if (chdir(roots_[drive].c_str()) != 0) return false;
    directories_[drive] = roots_[drive];
    return true;
}

std::string mounted_drives::current_directory() {
    std::string here = working_directory();
    // Filed under the drive that holds the directory now, which also catches changes made by a
    // chdir elsewhere in the process.
    directories_[drive_holding(roots_, here)] = here;
    return here;
}

bool mounted_drives::set_current_directory(const std::string& path) {
    if (path.empty() || chdir(path.c_str()) != 0) return false;
    // Called for its effect of remembering the new directory; a path on another drive makes that
    // drive the current one.
    current_directory();
    return true;
}

}  // namespace platform
