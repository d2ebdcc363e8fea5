#pragma once
// vCards and labels. A card gives a label its name (FN, else the parts of N), its organisation
// (ORG), its address (the preferred ADR: street, extended address and post office box, then
// city, region and postal code, then country) with the lines closed up, and the keys last
// name, postal code, city and first name. A card QUILBY wrote carries every field of its label
// as X-QUILBY- properties, which are taken as they are.
#include <string>

#include "core/label_record.h"
#include "labels_tool/label_building.h"
#include "labels_tool/vcard_reader.h"

namespace labels_tool {

// The texts a card gives each field; every field empty when the card has nothing for a label.
label_source card_source(const vcard& card);

// A vCard 3.0 of the label, lines ended by CR LF and folded at 75 bytes: FN (the first line),
// N (the first key as the family name, the fourth as the given name), LABEL (the six lines)
// and the X-QUILBY- properties of every field.
std::string vcard_of_label(const core::label_record& label);

}  // namespace labels_tool
