#pragma once
// Which columns of a CSV file feed each field of a label: given with --map, or found from the
// names in the file's header row.
//
// A map is a list of FIELD=COLUMNS separated by ";", FIELD one of line1-line6, key1-key4 and
// copies, COLUMNS one or more header names or column numbers (from 1) separated by ",", whose
// texts are joined with blanks: "line1=First Name,Last Name;line2=Company;key1=Last Name".
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/label_mapping.h"
#include "labels_tool/label_building.h"

namespace labels_tool {

// The field a --map entry names: 0-9 in the import's order (the six lines, then the four
// keys), or copies_field.
constexpr std::size_t copies_field = core::mapped_field_count;

struct map_entry {
    std::size_t field = 0;
    std::vector<std::string> references;  // as written, without the blanks around them
};

// The entries of a --map text, or why it is none.
std::variant<std::vector<map_entry>, std::string> parse_map_entries(std::string_view text);

struct column_map {
    std::array<std::vector<std::size_t>, core::mapped_field_count> columns;  // from 0
    std::optional<std::size_t> copies;
    bool close_up_lines = false;
};

// The map a --map text gives for this header row, or why it gives none.
std::variant<column_map, std::string> parse_column_map(std::string_view text,
                                                       const std::vector<std::string>& header);

// The map the header's names give: the columns QUILBY's own export writes ("Line 1" ...
// "Copies") one to one, else the common names of names and addresses (name, first and last
// name, company, street, address lines, city, state or region, postal code, country) laid out
// as a label with its lines closed up and the keys taken from the last name, the postal code,
// the city and the first name. Nothing when no column has such a name.
std::optional<column_map> default_column_map(const std::vector<std::string>& header);

// The header QUILBY's own export writes.
std::vector<std::string> export_header();

// The texts a row gives each field, put in `source`, whose strings are used again so that
// their room is kept from row to row.
void fill_row_source(const column_map& map, const std::vector<std::string>& row,
                     label_source& source);

}  // namespace labels_tool
