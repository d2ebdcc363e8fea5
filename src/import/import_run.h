#pragma once
// What one import keeps while it runs, handed from step to step: the drive and directory it
// began in, the chosen file, the preview's lines and the field map.
#include <array>
#include <optional>
#include <string>

#include "core/label_mapping.h"
#include "kit/kit.h"

namespace import {

struct import_run {
    kit::window_handle backdrop = 0;  // the full-screen window every import screen lies on
    int import_drive = 0;             // current when the import began, and whenever no list is
    std::string import_directory;     // the current directory of that drive then
    bool relist_pending = false;      // the picker is to be shown again after its list closes
    std::optional<std::string> import_file;  // full path of the chosen file
    core::field_map map{};
    // The lines of the record on screen: the preview's first lines, then each record read.
    std::array<std::string, core::max_record_length> record_lines{};
};

// The steps of the import, each on the backdrop.
// Notes the drive and directory the import begins in; the picker lists that drive first.
void note_starting_place(import_run& run);
// 0 a file was chosen (import_file), 1 none; the starting drive and directory are current.
int pick_import_file(import_run& run);
// The number of lines of a record (1-20), or 0 when the user left with Esc or the file
// cannot be read.
int choose_record_length(import_run& run);
// 1 when the user finished the map (key F), 0 when left with Esc.
int map_fields(import_run& run, int record_length);
// Appends one label per record of the file to the loaded database.
void run_import(import_run& run, int record_length);

}  // namespace import
