#pragma once
// Reads the help file held in memory: finds a section through the index, by category number
// or by name, and splits a section into its pages of text lines. Nothing here reads outside
// the bytes it is given, whatever they hold.
#include <cstddef>
#include <string_view>
#include <vector>

#include "kit/kit.h"

namespace ui {

enum class help_lookup_status {
    found,
    no_index_line,  // the file does not begin with "*I"
    not_in_index,   // no index record has the number or name
    damaged,        // the first line is too long, or the section lies outside the file
};

struct help_lookup {
    help_lookup_status status = help_lookup_status::not_in_index;
    std::size_t offset = 0;  // where the section starts, when found
};

help_lookup find_help_section(std::string_view file, kit::help_category number);
help_lookup find_help_section(std::string_view file, std::string_view name);

// Where each page of the section starting at `offset` begins: a "*P" line ends a page, an
// "*E" line or the end of the file the last one. Always at least one page.
std::vector<std::size_t> find_help_pages(std::string_view file, std::size_t offset);

// The text lines (without their line ends) of the page that begins at `at`, at most `limit`.
using help_page_lines = std::vector<std::string_view>;
help_page_lines read_help_page(std::string_view file, std::size_t at, std::size_t limit);

}  // namespace ui
