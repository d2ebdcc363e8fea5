#pragma once
// One text line of a help section as it is shown: carets taken out, the cross-references
// found. Shared by the help display and the tool that builds the help file.
#include <string>
#include <string_view>
#include <vector>

namespace ui {

struct help_line_reference {
    std::size_t column = 0;  // characters shown on the line before the cross-reference
    std::string text;        // the name of the section it leads to, as shown
};

struct help_text_line {
    std::string shown;
    std::vector<help_line_reference> references;
    // A caret with no partner: it is shown as it stands, with the rest of the line.
    bool unmatched_caret = false;
};

// "^^" shows one caret; "^name^" shows the name and makes it a cross-reference.
help_text_line parse_help_line(std::string_view line);

// Whether a section line ends a page ("*P") or the section ("*E"), and whether the file's
// first line starts the index ("*I"), in either case.
bool is_help_page_end(std::string_view line);
bool is_help_section_end(std::string_view line);
bool is_help_index_line(std::string_view line);

// Index names compare without regard to case.
bool same_help_name(std::string_view a, std::string_view b);

}  // namespace ui
