#pragma once
// Help files made for the tests, and a session of the whole program with one of them in its
// directory.
#include <string>
#include <vector>

#include "harness/harness.h"
#include "help_file_writer.h"
#include "kit/keys.h"
#include "shell/program_entry.h"

namespace help_test {

namespace keys = kit::keys;
using help_build::section_text;

// The help window's interior starts at screen row 1, column 1; its bottom border is row 24.
constexpr int page_row = 1, page_col = 1;
constexpr int bottom_border = 24, indicator_col = 52;

inline std::string sample_help_file() {
    return help_build::help_file_bytes({
        {1, "Files", {{"Files menu", "Press ^^ to see ^Printing^ or ^No such page^."}}},
        {3, "Erase database", {{"Erase database page"}}},
        {9, "Add label", {{"Add label page"}}},
        {18, "Printing", {{"Printing page 1"}, {"Printing page 2"}, {"Printing page 3"}}},
        {51, "Searching", {{"^Alpha^ and ^Beta^ on the first row", "", "  then ^Gamma^ below"}}},
    });
}

// A fresh run of the program with `help_file` as QUILBY.HLP in its directory (none when
// empty).
inline std::unique_ptr<harness::session> run_with_help(const std::string& help_file) {
    auto run = std::make_unique<harness::session>(shell::program_main);
    if (!help_file.empty()) run->write_file("QUILBY.HLP", help_file);
    return run;
}

// The text shown on a row of the help page, without the blanks that end it.
inline std::string page_line(const harness::session& run, int row) {
    std::string text = run.text(page_row + row, page_col, 78);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

}  // namespace help_test
