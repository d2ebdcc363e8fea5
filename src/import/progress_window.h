#pragma once
// The window the import run shows while it appends labels: the file's name, and the numbers
// of the record just read and of the label it made, in full whatever their size.
#include <cstdint>
#include <string>

#include "kit/kit.h"

namespace import {

// Opens the window (active) for the file at `path`; it shows the name without directories.
kit::window_handle open_progress_window(const std::string& path);
// Writes the numbers into the active progress window.
void show_progress(std::int64_t record_number, std::int32_t label_number);

}  // namespace import
