#pragma once
// Lays out the help file: the "*I" line, the index with its end record, and the sections,
// pages separated by "*P" lines and each section ended by an "*E" line.
#include <string>
#include <vector>

namespace help_build {

struct section_text {
    int number = 0;
    std::string name;
    std::vector<std::vector<std::string>> pages;  // text lines, as the source writes them
};

std::string help_file_bytes(const std::vector<section_text>& sections);

}  // namespace help_build
