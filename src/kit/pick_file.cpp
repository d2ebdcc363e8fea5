// The file picker: a pick list of a directory's sub-directories and of its files that match a
// DOS-style mask, walked until the user chooses a file or leaves.
//
// The picker lists directories by their absolute paths and never changes the current drive
// or directory, so both are the same after the call as before it. Names are shown as their
// bytes. Names starting with "." are the platform's hidden files and are left out, as DOS
// left out hidden files; only regular files (or links to them) are offered, so a device or
// a pipe can never be picked. Sorting is by name ignoring ASCII case, ties by the bytes.
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "kit/detail/file_mask.h"
#include "kit/dialogs.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t most_entries = 500;
constexpr std::string_view parent_entry = "..";
constexpr std::string_view directory_mark = "/";
constexpr std::string_view cut_title_mark = "...";

struct picker_entry {
    std::string name;
    bool is_directory = false;
};

struct directory_listing {
    int status = status_ok;
    std::vector<picker_entry> entries;
};

struct picker_request {
    fs::path directory;
    file_mask mask;
};

fs::path current_directory() {
    return fs::path(kit_services().disks->current_directory());
}

// "/a/b/" and "/a/b/." both become "/a/b"; the root stays "/".
fs::path without_trailing_separator(fs::path path) {
    path = path.lexically_normal();
    if (!path.has_filename() && path != path.root_path()) path = path.parent_path();
    return path;
}

// The directory is everything before the last "/" (relative to the current directory), the
// mask everything after it.
picker_request split_path_mask(const std::string& path_mask) {
    const std::size_t slash = path_mask.rfind('/');
    picker_request request;
    if (slash == std::string::npos) {
        request.directory = current_directory();
        request.mask = parse_file_mask(path_mask);
    } else {
        const std::string directory = slash == 0 ? "/" : path_mask.substr(0, slash);
        request.directory = current_directory() / directory;
        request.mask = parse_file_mask(std::string_view(path_mask).substr(slash + 1));
    }
    request.directory = without_trailing_separator(request.directory);
    return request;
}

// Entering a directory needs search permission, which a look at its "." entry tests without
// changing the current directory.
bool can_enter(const fs::path& directory) {
    std::error_code error;
    const fs::file_status status = fs::status(directory / ".", error);
    return !error && fs::is_directory(status);
}

char fold_case(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

bool name_before(const picker_entry& a, const picker_entry& b) {
    const auto folded_less = [](char x, char y) {
        return static_cast<unsigned char>(fold_case(x)) < static_cast<unsigned char>(fold_case(y));
    };
    if (std::lexicographical_compare(a.name.begin(), a.name.end(), b.name.begin(), b.name.end(),
                                     folded_less)) {
        return true;
    }
    if (std::lexicographical_compare(b.name.begin(), b.name.end(), a.name.begin(), a.name.end(),
                                     folded_less)) {
        return false;
    }
    return a.name < b.name;
}

bool is_hidden(const std::string& name) {
    return name.empty() || name.front() == '.';
}

// A file the picker offers under the mask: a regular file (or a link to one), not hidden.
bool offered_file(const fs::directory_entry& entry, const std::string& name,
                  const file_mask& mask) {
    std::error_code error;
    return !is_hidden(name) && entry.is_regular_file(error) && !error &&
           file_mask_matches(mask, name);
}

// ".." first (except at the root), the sub-directories, then the matching files; status 26
// when the directory cannot be read, 24 when there is neither a sub-directory nor a matching
// file. A directory the user has walked into is listed with ".." alone rather than ending
// the whole walk, so that the way back stays open.
directory_listing read_directory(const fs::path& directory, const file_mask& mask,
                                 bool walked_into) {
    directory_listing listing;
    std::vector<picker_entry> directories, files;
    std::error_code error;
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        if (is_hidden(name)) continue;
        std::error_code type_error;
        if (it->is_directory(type_error)) {
            directories.push_back({std::move(name), true});
        } else if (!type_error && offered_file(*it, name, mask)) {
            files.push_back({std::move(name), false});
        }
    }
    if (error) {
        listing.status = status_path_not_entered;
        return listing;
    }
    const bool has_parent = directory != directory.root_path();
    if (directories.empty() && files.empty() && !(walked_into && has_parent)) {
        listing.status = status_no_match;
        return listing;
    }
    std::sort(directories.begin(), directories.end(), name_before);
    std::sort(files.begin(), files.end(), name_before);
    if (has_parent) {
        listing.entries.push_back({std::string(parent_entry), true});
    }
    listing.entries.insert(listing.entries.end(), directories.begin(), directories.end());
    listing.entries.insert(listing.entries.end(), files.begin(), files.end());
    if (listing.entries.size() > most_entries) listing.entries.resize(most_entries);
    return listing;
}

// The text of an entry in the list, cut to the interior so that a long name never makes the
// whole list refuse to open (the chosen entry is still found by its index).
std::string shown_text(const picker_entry& entry, int width) {
    const std::size_t room = std::size_t(std::max(width, 1));
    if (!entry.is_directory) return entry.name.substr(0, room);
    const std::size_t name_room = room > directory_mark.size() ? room - directory_mark.size() : 0;
    return entry.name.substr(0, name_room) + std::string(directory_mark);
}

// Width of the list's interior: the rectangle's, or for a window fitted to its longest entry
// (right == -1) as much as the screen leaves.
int interior_width(int left, int right, int border) {
    const int inset = border == border_none ? 0 : 1;
    const int outer = right == -1 ? screen_cols - left : right - left + 1;
    return outer - 2 * inset;
}

std::string upper_case(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), fold_case);
    return text;
}

// " /DIR/MASK " centred on the top border, with at least one cell of the line left on each
// side; a path too long for that loses its start (marked "...") so that the mask and the
// innermost directories stay in view.
void title_list_window(const fs::path& directory, const file_mask& mask, attribute attr) {
    constexpr int corners = 2, blanks = 2, line_cells = 2;
    std::string path = directory.string();
    if (path.empty() || path.back() != '/') path += '/';
    std::string text = upper_case(path + file_mask_text(mask));
    const window_geometry geometry = active_window_geometry();
    const int outer_width = geometry.right - geometry.left + 1;
    const std::size_t room = std::size_t(std::max(outer_width - corners - blanks - line_cells, 0));
    if (text.size() > room && room > cut_title_mark.size()) {
        text =
            std::string(cut_title_mark) + text.substr(text.size() - (room - cut_title_mark.size()));
    }
    window_title((" " + text + " ").c_str(), title_centre, attr);
}

std::optional<int> index_of_directory(const directory_listing& listing, const std::string& name) {
    for (std::size_t i = 0; i < listing.entries.size(); ++i) {
        if (listing.entries[i].is_directory && listing.entries[i].name == name) return int(i);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> pick_file(const pick_file_spec& picker) {
    const window_spec& window = picker.window;
    const picker_request request = split_path_mask(picker.path_mask);
    fs::path directory = request.directory;
    std::string came_from;  // after "..", the bar starts on the directory just left
    bool walked = false;
    for (;;) {
        if (!can_enter(directory)) {
            set_kit_status(status_path_not_entered);
            return std::nullopt;
        }
        const directory_listing listing = read_directory(directory, request.mask, walked);
        if (listing.status != status_ok) {
            set_kit_status(listing.status);
            return std::nullopt;
        }
        const int width = interior_width(window.left, window.right, window.border);
        std::vector<std::string> shown;
        for (const picker_entry& entry : listing.entries)
            shown.push_back(shown_text(entry, width));
        std::vector<const char*> strings;
        for (const std::string& text : shown)
            strings.push_back(text.c_str());
        strings.push_back(nullptr);

        const action open_list = [&] {
            if (picker.title) title_list_window(directory, request.mask, window.border_attr);
            if (picker.open) picker.open();
        };
        const int chosen = pick_list({.window = window,
                                      .bar_attr = picker.bar_attr,
                                      .strings = strings.data(),
                                      .first = index_of_directory(listing, came_from).value_or(0),
                                      .open = open_list});
        if (chosen < 0) return std::nullopt;

        const picker_entry& entry = listing.entries[std::size_t(chosen)];
        if (!entry.is_directory) {
            set_kit_status(status_ok);
            return (directory / entry.name).string();
        }
        walked = true;
        if (entry.name == parent_entry) {
            came_from = directory.filename().string();
            directory = directory.parent_path();
        } else {
            came_from.clear();
            directory /= entry.name;
        }
    }
}

bool has_matching_file(const std::string& path_mask) {
    const picker_request request = split_path_mask(path_mask);
    std::error_code error;
    for (fs::directory_iterator it(request.directory, error), end; !error && it != end;
         it.increment(error)) {
        if (offered_file(*it, it->path().filename().string(), request.mask)) return true;
    }
    return false;
}

}  // namespace kit
