#pragma once
// vCards and labels. A card gives a label its name (FN, else the parts of N), its organisation
// (ORG), its address and the keys last name, postal code, city and first name. The address is
// an ADR (street, extended address and post office box, then city, region and postal code,
// then country), or the LABEL parameter of an ADR that has no parts, or a LABEL property when
// the card has no ADR. Each line of a part that holds line breaks is a label line of its own;
// when there are more lines than a label has, the last street lines are joined so that the
// name, the city line and the country stay whole. A card QUILBY wrote carries every field of
// its label as X-QUILBY- properties, which are taken as they are.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/label_mapping.h"
#include "core/label_record.h"
#include "labels_tool/csv_reader.h"
#include "labels_tool/label_building.h"
#include "labels_tool/vcard_reader.h"

namespace labels_tool {

// Which of a card's addresses give labels.
enum class address_choice {
    preferred,  // the one marked preferred (TYPE=PREF, or the lowest PREF=), else the first
    home,       // the first home address, else as preferred
    work,       // the first work address, else as preferred
    all,        // one label for each
};

// A property of a card, or one part of N or ADR ("N.family", "ADR.street").
struct card_reference {
    std::string property;  // in capitals
    std::optional<std::size_t> part;
};

// What --map gives each field of a label made from a card.
struct card_map {
    std::array<std::vector<card_reference>, core::mapped_field_count> fields;
    std::optional<card_reference> copies;
};

// The map a --map text gives for vCards, or why it gives none.
std::variant<card_map, std::string> parse_card_map(std::string_view text);

struct card_options {
    address_choice address = address_choice::preferred;
    const card_map* map = nullptr;  // none: the layout above
};

struct card_labels {
    std::vector<label_source> labels;  // one, or one for each address
    int addresses = 0;                 // how many addresses the card has
    bool kind_missing = false;  // it has none of the kind --address asks for: preferred taken
    std::optional<read_failure> fault;  // a property it uses is not in its CHARSET
};

// Whether a label made from a card reads properties of this name (in capitals): the addresses
// (ADR, LABEL) always, and FN, N, ORG and the X-QUILBY- ones, or what the map names. The import
// passes any other over unread.
bool card_reads_property(const std::string& name, const card_options& options);

// The labels a card gives; their fields are all empty when the card has nothing for a label.
card_labels card_sources(const vcard& card, const card_options& options);

// A vCard 3.0 of the label, lines ended by CR LF and folded at 75 bytes: FN (the first line),
// N (the first key as the family name, the fourth as the given name), LABEL (the six lines)
// and the X-QUILBY- properties of every field.
std::string vcard_of_label(const core::label_record& label);

}  // namespace labels_tool
