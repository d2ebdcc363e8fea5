#pragma once
#include <optional>
#include <string>

#include "kit/kit.h"
#include "kit/window.h"

namespace kit {

// A red three-row box with the message; beeps, waits for a key, closes.
void error_box(const char* message);

struct pick_list_spec {
    window_spec window;  // right == -1: as wide as the longest string plus the border
    attribute bar_attr;
    const char* const* strings;  // ending with a null entry
    int first = 0;               // the entry the bar starts on
    action open = {};            // runs once the window has opened (a title, a shadow)
};

// Shows the strings in as many columns as fit and lets the user pick one: the index on
// Enter, -1 on Esc (status 1) or when the longest string does not fit (status 8).
int pick_list(const pick_list_spec& list);

struct pick_file_spec {
    window_spec window;
    attribute bar_attr;
    bool title = false;     // the directory and the mask in the top border
    std::string path_mask;  // the directory to start in and the mask of the files offered
    action open = {};       // runs each time the list's window has opened
};

// Lists the sub-directories and the files matching the mask and lets the user walk the
// directories and pick a file: its full path, or none (status 1 on Esc, 24 when nothing
// matches, 26 when the path cannot be entered).
std::optional<std::string> pick_file(const pick_file_spec& picker);

// Whether the directory of `path_mask` holds a file that pick_file would offer under its mask
// (sub-directories do not count): false as well when the directory cannot be read.
bool has_matching_file(const std::string& path_mask);

}  // namespace kit
