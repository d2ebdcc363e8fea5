#pragma once
// Making a label from the UTF-8 texts a CSV row or a vCard gives each of its ten fields: each
// text in code page 437, the texts of a field joined by the import's rule, a field longer than
// its width cut (and counted), and the address lines closed up when the map asks for it.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/label_mapping.h"
#include "core/label_record.h"

namespace labels_tool {

// The texts of each field, in the import's order (the six lines, then the four keys).
using field_texts = std::array<std::vector<std::string>, core::mapped_field_count>;

struct label_source {
    field_texts fields;
    std::string copies;           // empty: "01", as for any new label
    bool close_up_lines = false;  // move the lines up over empty ones
};

struct import_summary {
    long labels = 0;
    long fields_cut = 0;
    long characters_replaced = 0;
    long characters_unreadable = 0;  // with no Latin reading: given as "?"
    long passed_over = 0;            // records that gave nothing to put on a label
    long stray_quotes = 0;           // quotes of a CSV file kept inside fields that are not quoted
    long foreign_components = 0;     // components of a vCard file other than cards, passed over
    long lines_passed_over = 0;      // lines of cards that are no property
    long cards_without_address = 0;  // cards that gave a label without an address
    long cards_with_several_addresses = 0;
    long cards_without_kind = 0;  // cards without the kind of address asked for: preferred taken
};

// The label, or nothing when a text is not valid UTF-8.
std::optional<core::label_record> build_label(const label_source& source, import_summary& summary);

// True when no field of the label holds any text.
bool is_blank(const core::label_record& label);

// The text of each field of a label in the import's order, and its copies, as UTF-8 without
// the blanks that pad the end of a field typed in QUILBY.
field_texts label_texts(const core::label_record& label);
std::string copies_text(const core::label_record& label);

}  // namespace labels_tool
