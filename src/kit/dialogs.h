#pragma once
#include <optional>
#include <string>

#include "kit/kit.h"

namespace kit {

// A red three-row box with the message; beeps, waits for a key, closes.
void error_box(const char* message);

// Shows the strings (ending with a null entry) in as many columns as fit and lets the user
// pick one: the index on Enter, -1 on Esc (status 1) or when the longest string does not fit
// (status 8). right == -1 makes the window as wide as the longest string plus the border.
int pick_list(int top, int left, int bottom, int right, int border, attribute border_attr,
              attribute text_attr, attribute bar_attr, const char* const* strings, int first,
              const action& open = {});

// Lists the sub-directories and the files matching the mask of `path_mask` and lets the user
// walk the directories and pick a file: its full path, or none (status 1 on Esc, 24 when
// nothing matches, 26 when the path cannot be entered).
std::optional<std::string> pick_file(int top, int left, int bottom, int right, int border,
                                     attribute border_attr, attribute text_attr, attribute bar_attr,
                                     bool title, const std::string& path_mask,
                                     const action& open = {});

// Whether the directory of `path_mask` holds a file that pick_file would offer under its mask
// (sub-directories do not count): false as well when the directory cannot be read.
bool has_matching_file(const std::string& path_mask);

}  // namespace kit
