#pragma once
// The byte layout of the help file "QUILBY.HLP", shared by the program's reader and the tool
// that builds the file. The file is a first line beginning with "*I", an index of fixed-size
// little-endian records ended by a record whose offset is -1, and text sections of lines
// ended by carriage return and line feed.
#include <cstddef>
#include <cstdint>

namespace ui::help_format {

// The first line, line feed included, is at most this long: the index starts right after it.
constexpr std::size_t first_line_limit = 79;
constexpr char index_mark = 'I';

// One index record.
constexpr std::size_t record_size = 36;
constexpr std::size_t number_at = 0;  // signed 16-bit category number
constexpr std::size_t name_at = 2;    // NUL-terminated name
constexpr std::size_t name_size = 30;
constexpr std::size_t name_limit = name_size - 1;
constexpr std::size_t offset_at = 32;  // signed 32-bit offset of the section from the file start
constexpr std::int32_t end_of_index = -1;

// Lines of a section: a line beginning with the page mark ends a page, one beginning with
// the end mark ends the section (either case, anything after the mark ignored).
constexpr char page_mark = 'P';
constexpr char end_mark = 'E';
constexpr char mark_lead = '*';
// Text between two carets is a cross-reference; two carets in a row show one caret.
constexpr char caret = '^';

// The help window's interior: a line should fill at most 77 columns, since a line of the
// whole width would leave the cursor on the row below before its line end moves it again.
constexpr int page_columns = 78;
constexpr int page_rows = 23;
constexpr int line_width_limit = page_columns - 1;

}  // namespace ui::help_format
