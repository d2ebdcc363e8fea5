/*
 * Turns a parsed vCard into the texts of label fields, and a label back into a vCard 3.0.
 * card_sources drives the first direction: it looks for text that could not be decoded, then takes
 * the card's own field properties if there is no map, else gathers the addresses, narrows them by
 * the address choice and builds one label for each address left, through the map or the standard
 * layout. The chosen addresses are pointers into a list that card_sources holds, and each address
 * points into the card, so both must outlive the building. parse_card_map prepares the map
 * beforehand, and card_reads_property tells which properties have to be read for all this.
 * vcard_of_label writes the same own properties that own_fields reads, so a written card gives its
 * fields back without being laid out again.
 */
#include "labels_tool/vcard_labels.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "labels_tool/column_map.h"

namespace labels_tool {

namespace {

// The names of the properties that carry a label's fields, in the import's order.
constexpr const char* own_property_names[] = {
    "X-QUILBY-LINE1", "X-QUILBY-LINE2", "X-QUILBY-LINE3", "X-QUILBY-LINE4", "X-QUILBY-LINE5",
    "X-QUILBY-LINE6", "X-QUILBY-KEY1",  "X-QUILBY-KEY2",  "X-QUILBY-KEY3",  "X-QUILBY-KEY4"};
constexpr char own_copies_name[] = "X-QUILBY-COPIES";
// Loops up to this count index own_property_names, so that array needs a name for each field.
constexpr std::size_t field_count = core::mapped_field_count;
constexpr std::size_t fold_width = 75;  // bytes of a line before it is folded
constexpr int label_lines = 6;
constexpr int lines_kept_at_the_end = 2;  // of a LABEL: the city line and the country
constexpr char joined_lines[] = ", ";     // between street lines joined to fit the label
// The largest int, so that an address without a mark loses to one with a rank, even PREF=100.
constexpr int not_preferred = INT_MAX;

// The values are indexes into label_source::fields and own_property_names. line1 must stay 0 and
// the lines must stay together, because laid_out_source stores label line i in field i.
enum field : std::size_t { line1, line2, line3, line4, line5, line6, key1, key2, key3, key4 };
// The order in which the parts stand in an N value; the numbers index what value_parts returns.
enum name_part : std::size_t { family, given, additional, prefix, suffix };
// The order in which the parts stand in an ADR value, used as indexes in the same way.
enum address_part : std::size_t {
    post_office_box,
    extended,
    street,
    locality,
    region,
    postal_code,
    country
};

// A spelling accepted after the dot in a --map reference, and the index of the part it stands for.
struct part_name {
    const char* name;
    std::size_t part;
};

// The parts of N and ADR as --map names them (in small letters).
constexpr part_name name_parts[] = {{"family", family},
                                    {"given", given},
                                    {"additional", additional},
                                    {"prefix", prefix},
                                    {"suffix", suffix}};
// Several spellings may lead to one part. They hold small letters only, because part_named drops
// blanks and punctuation before it compares.
constexpr part_name address_parts[] = {
    {"pobox", post_office_box},  {"extended", extended}, {"street", street},  {"city", locality},
    {"locality", locality},      {"region", region},     {"state", region},   {"code", postal_code},
    {"postalcode", postal_code}, {"zip", postal_code},   {"country", country}};

// A value may leave out its last parts: "Doe" as an N has only part 0, and asking for `given` then
// yields an empty text instead of reading past the end.
std::string part(const std::vector<std::string>& parts, std::size_t n) {
    return n < parts.size() ? parts[n] : std::string();
}

std::string blank_trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return std::string(text);
}

// The lines of a text: LF, CR LF and CR each break it; blank lines are left out.
std::vector<std::string> lines_of(std::string_view text) {
    std::vector<std::string> lines;
    // Going on while `at` equals the size is harmless: the last piece is then empty and is
    // dropped. CR LF breaks twice, and the empty piece between the two is dropped as well, so it
    // counts as one break.
    for (std::size_t at = 0; at <= text.size();) {
        const std::size_t end = std::min(text.find_first_of("\r\n", at), text.size());
        std::string line = blank_trimmed(text.substr(at, end - at));
        if (!line.empty()) lines.push_back(std::move(line));
        at = end + 1;
    }
    return lines;
}

// The non-empty texts joined with `between`.
std::string joined(const std::vector<std::string>& texts, std::string_view between = " ") {
    std::string out;
    for (const std::string& text : texts) {
        const std::string one = blank_trimmed(text);
        if (one.empty()) continue;
        // The separator is written only between two texts that remain, so a city "Springfield", an
        // empty region and the code "12345" give "Springfield 12345" with one blank.
        if (!out.empty()) out += between;
        out += one;
    }
    return out;
}

// One address of a card: the parts of an ADR, or the lines of a LABEL.
struct card_address {
    // Points into the card's properties, so the card must stay alive and unchanged while the
    // address is used. Of `parts` and `lines` one is filled and the other empty; laid_out_source
    // and referenced_text tell the two forms apart by whether `parts` is empty.
    const vcard_property* property = nullptr;
    std::vector<std::string> parts;
    std::vector<std::string> lines;
    int preference = not_preferred;  // 1 is the most preferred
};

// The first PREF parameter decides, before any TYPE=PREF. std::from_chars leaves `rank` as it was
// when the value is no number, so such a PREF counts as 1, while PREF=2 gives 2.
int preference_of(const vcard_property& property) {
    for (const vcard_parameter& parameter : property.parameters) {
        if (parameter.name != "PREF") continue;
        int rank = 1;
        std::from_chars(parameter.value.data(), parameter.value.data() + parameter.value.size(),
                        rank);
        return rank;
    }
    return has_parameter(property, "TYPE", "PREF") ? 1 : not_preferred;
}

// An ADR of nothing but separators, such as ";;;;;;", still splits into parts, so their number
// tells nothing; each has to be looked at.
bool has_text(const std::vector<std::string>& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [](const std::string& one) { return !blank_trimmed(one).empty(); });
}

const vcard_parameter* label_parameter(const vcard_property& property) {
    for (const vcard_parameter& parameter : property.parameters) {
        if (parameter.name == "LABEL") return &parameter;
    }
    return nullptr;
}

// The address lines of a LABEL: its line breaks, and the "\n" a parameter may hold as well.
std::vector<std::string> label_lines_of(const std::string& text) {
    // Breaks written as ^n are real line breaks by now, as the reader decoded them; here the two
    // characters "\n" become breaks too, so that lines_of can split at both.
    std::string broken;
    std::size_t from = 0;
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", from)) {
        broken.append(text, from, at - from);
        broken += '\n';
        from = at + 2;
    }
    broken.append(text, from);
    return lines_of(broken);
}

// Gathers the usable addresses in card order. LABEL properties are looked at only when no ADR was
// usable, so that an address given in both forms does not make two labels.
std::vector<card_address> addresses_of(const vcard& card) {
    std::vector<card_address> addresses;
    for (const vcard_property& property : card.properties) {
        if (property.name != "ADR") continue;
        card_address address{&property, value_parts(property.value), {}, preference_of(property)};
        // An ADR without text counts only if its LABEL parameter has lines. Otherwise it is left
        // out, so it neither adds to the number of addresses nor keeps the LABEL properties from
        // being used.
        if (!has_text(address.parts)) {
            const vcard_parameter* label = label_parameter(property);
            if (!label) continue;
            address.lines = label_lines_of(label->value);
            // value_parts returns at least one part even for an empty value; without clearing,
            // this address would be taken for one made of parts.
            address.parts.clear();
            if (address.lines.empty()) continue;
        }
        addresses.push_back(std::move(address));
    }
    if (!addresses.empty()) return addresses;
    for (const vcard_property& property : card.properties) {
        if (property.name != "LABEL") continue;
        // With NUL as the separator, semicolons and commas stay in the text while value_parts
        // still undoes the escapes, so an escaped "\n" arrives as a real line break.
        card_address address{&property,
                             {},
                             label_lines_of(part(value_parts(property.value, '\0'), 0)),
                             preference_of(property)};
        if (!address.lines.empty()) addresses.push_back(std::move(address));
    }
    return addresses;
}

// Needs at least one address, since 0 is returned for an empty list too. The strict comparison
// keeps the first of equals: ranks 2, 1, 1 give index 1.
std::size_t preferred_one(const std::vector<card_address>& addresses) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < addresses.size(); ++i) {
        if (addresses[i].preference < addresses[best].preference) best = i;
    }
    return best;
}

// The addresses that give labels, by the choice; `kind_missing` set when the card has none of
// the kind asked for.
std::vector<const card_address*> chosen(const std::vector<card_address>& addresses,
                                        address_choice choice, bool& kind_missing) {
    std::vector<const card_address*> out;
    // One null entry rather than none: a card without an address still gives a label, with its
    // name and organisation. `kind_missing` stays unset in this case.
    if (addresses.empty()) return {nullptr};
    if (choice == address_choice::all) {
        // These are pointers into the caller's vector, which must not change or go away while they
        // are used.
        for (const card_address& address : addresses)
            out.push_back(&address);
        return out;
    }
    if (choice != address_choice::preferred) {
        const char* kind = choice == address_choice::home ? "HOME" : "WORK";
        for (const card_address& address : addresses) {
            // The first address of the kind wins, whatever its preference; a preference only
            // matters in the fallback below.
            if (has_parameter(*address.property, "TYPE", kind)) return {&address};
        }
        kind_missing = true;
    }
    return {&addresses[preferred_one(addresses)]};
}

// One such property is enough to have the whole label taken from own_fields, with FN, N and ADR
// left aside.
bool has_own_fields(const vcard& card) {
    for (const char* name : own_property_names) {
        if (card.find(name)) return true;
    }
    return card.find(own_copies_name) != nullptr;
}

// A field whose property is absent keeps an empty list of texts, whereas a property with an empty
// value adds one empty text.
label_source own_fields(const vcard& card) {
    label_source source;
    for (std::size_t f = 0; f < field_count; ++f) {
        if (const vcard_property* property = card.find(own_property_names[f]))
            source.fields[f].push_back(part(value_parts(property->value, '\0'), 0));
    }
    if (const vcard_property* copies = card.find(own_copies_name))
        source.copies = part(value_parts(copies->value, '\0'), 0);
    return source;
}

std::string name_line(const vcard& card, const std::vector<std::string>& name) {
    if (const vcard_property* full_name = card.find("FN"))
        return blank_trimmed(part(value_parts(full_name->value, '\0'), 0));
    // The order in which a name is read, not the one N stores: "Doe;Jane;;Dr.;" becomes "Dr. Jane
    // Doe".
    return joined({part(name, prefix), part(name, given), part(name, additional),
                   part(name, family), part(name, suffix)});
}

std::string organisation_line(const vcard& card) {
    const vcard_property* org = card.find("ORG");
    return org ? joined(value_parts(org->value)) : std::string();
}

// Letters are compared byte by byte, so both texts must have the same number of bytes; checking
// this first also keeps std::equal from reading past the end of `b`. The casts are needed because
// std::tolower is undefined for negative values.
bool same_letters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// The lines of a label: the name and organisation, the address lines between (joined at the
// end when there are too many), the city line and country after.
std::vector<std::string> laid_out(const std::vector<std::string>& before,
                                  std::vector<std::string> between,
                                  const std::vector<std::string>& after) {
    std::vector<std::string> lines;
    for (const std::string& line : before) {
        if (!line.empty()) lines.push_back(line);
    }
    // Lines of `after` are counted before any address line is placed, so that their room is set
    // aside.
    std::size_t kept_after = 0;
    for (const std::string& line : after)
        kept_after += line.empty() ? 0 : 1;
    // The std::min keeps the unsigned subtraction from wrapping round. laid_out_source passes at
    // most two lines before and two after, so at least two are left for the address.
    const std::size_t room =
        std::size_t(label_lines) - std::min(lines.size() + kept_after, std::size_t(label_lines));
    // Lines from number `room` on become one. With a name, an organisation, a city line and a
    // country, room is 2, so four street lines A, B, C, D become "A" and "B, C, D", six lines in
    // all. The test for room above 0 guards `room - 1`.
    if (between.size() > room && room > 0) {
        std::vector<std::string> rest(between.begin() + std::ptrdiff_t(room) - 1, between.end());
        between.resize(room - 1);
        between.push_back(joined(rest, joined_lines));
    }
    for (const std::string& line : between) {
        // Stops adding while there is still a place for each line of `after`.
        if (lines.size() + kept_after < std::size_t(label_lines)) lines.push_back(line);
    }
    for (const std::string& line : after) {
        if (!line.empty()) lines.push_back(line);
    }
    return lines;
}

// Builds a label by the standard layout. `address` may be null: the label then has the name and
// organisation lines, and only the keys that come from N.
label_source laid_out_source(const vcard& card, const card_address* address) {
    label_source source;
    std::vector<std::string> name;
    if (const vcard_property* n = card.find("N")) name = value_parts(n->value);
    const std::vector<std::string> before = {name_line(card, name), organisation_line(card)};
    std::vector<std::string> between;
    std::vector<std::string> after;
    std::vector<std::string> parts;
    if (address && !address->parts.empty()) {
        parts = address->parts;
        // This is the order on the label, not that of ADR. Each part may hold several lines, and
        // lines_of makes each a line of its own.
        for (std::size_t p : {street, extended, post_office_box}) {
            for (std::string& line : lines_of(part(parts, p)))
                between.push_back(std::move(line));
        }
        after = {joined({part(parts, locality), part(parts, region), part(parts, postal_code)}),
                 blank_trimmed(part(parts, country))};
    } else if (address) {
        // A copy, because the first line may be taken out below while the address itself stays
        // const.
        std::vector<std::string> lines = address->lines;
        // A LABEL may start with the name the label has already.
        if (!lines.empty() && same_letters(lines.front(), before.front()))
            lines.erase(lines.begin());
        // The last two lines are taken for the city line and country, as a LABEL does not say
        // which is which. Five lines split into three and two; a single line goes wholly into
        // `after`, and so is not joined with others.
        const std::size_t split =
            lines.size() - std::min(lines.size(), std::size_t(lines_kept_at_the_end));
        between.assign(lines.begin(), lines.begin() + std::ptrdiff_t(split));
        after.assign(lines.begin() + std::ptrdiff_t(split), lines.end());
    }
    const std::vector<std::string> label = laid_out(before, between, after);
    // laid_out returns at most label_lines lines here, so only the fields line1 to line6 are
    // written.
    for (std::size_t line = 0; line < label.size(); ++line)
        source.fields[line].push_back(label[line]);
    // For an address made of LABEL lines `parts` is empty, so the postal code and city keys get no
    // text; nothing is guessed from the lines.
    for (const auto& [f, text] :
         {std::pair{key1, part(name, family)}, std::pair{key2, part(parts, postal_code)},
          std::pair{key3, part(parts, locality)}, std::pair{key4, part(name, given)}}) {
        const std::string one = blank_trimmed(text);
        if (!one.empty()) source.fields[std::size_t(f)].push_back(one);
    }
    return source;
}

// The text a map's reference gives for this card and address.
std::string referenced_text(const vcard& card, const card_address* address,
                            const card_reference& reference) {
    // ADR means the address chosen for this label, not the first ADR of the card; otherwise the
    // labels made for all addresses would repeat one address.
    if (reference.property == "ADR") {
        if (!address) return {};
        // LABEL lines cannot be told apart by part, so ADR and ADR.street both give all the lines
        // joined by ", ", while a reference such as ADR.city gives an empty text.
        if (address->parts.empty())
            return !reference.part || *reference.part == street
                       ? joined(address->lines, joined_lines)
                       : std::string();
        return reference.part ? part(address->parts, *reference.part) : joined(address->parts);
    }
    const vcard_property* property = card.find(reference.property);
    if (!property) return {};
    // N and ORG are split at their separators before they are joined or a part is picked; other
    // properties, below, are taken as one text.
    if (reference.property == "N" || reference.property == "ORG") {
        const std::vector<std::string> parts = value_parts(property->value);
        return reference.part ? part(parts, *reference.part) : joined(parts);
    }
    return part(value_parts(property->value, '\0'), 0);
}

label_source mapped_source(const vcard& card, const card_address* address, const card_map& map) {
    label_source source;
    for (std::size_t f = 0; f < field_count; ++f) {
        // Each reference adds a text even when the card has nothing for it, so a field's texts
        // match the map's references in number and order.
        for (const card_reference& reference : map.fields[f])
            source.fields[f].push_back(referenced_text(card, address, reference));
    }
    if (map.copies) source.copies = referenced_text(card, address, *map.copies);
    return source;
}

// Whether a label made from the card reads the property.
bool is_used(const vcard_property& property, const card_options& options) {
    if (options.map) {
        // A reference to ADR also reads LABEL, because addresses_of turns to the LABEL properties
        // when no ADR is usable. Names compare exactly, as both sides are in capitals.
        const auto reads = [&](const card_reference& reference) {
            return reference.property == property.name ||
                   (reference.property == "ADR" && property.name == "LABEL");
        };
        for (const auto& references : options.map->fields) {
            if (std::any_of(references.begin(), references.end(), reads)) return true;
        }
        return options.map->copies && reads(*options.map->copies);
    }
    for (const char* name : {"FN", "N", "ORG", "ADR", "LABEL"}) {
        if (property.name == name) return true;
    }
    return property.name.starts_with("X-QUILBY-");
}

// Gives the first property in card order whose text could not be converted and which matters to
// the label. An undecodable property that no label reads, such as a NOTE without a map, does not
// stop the card.
std::optional<read_failure> undecodable_property(const vcard& card, const card_options& options) {
    for (const vcard_property& property : card.properties) {
        if (property.undecodable && is_used(property, options))
            return read_failure{property.line,
                                "the text of " + property.name +
                                    " is not in the CHARSET it names; correct the CHARSET, or "
                                    "give --encoding to read the whole file in one character set"};
    }
    return std::nullopt;
}

// Compares letters and digits only, in small letters: "Postal-Code" becomes "postalcode" and finds
// postal_code. A name with none of these, as in "N.", matches nothing.
std::optional<std::size_t> part_named(std::string_view name, std::span<const part_name> parts) {
    std::string folded;
    for (char ch : name) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            folded += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    for (const part_name& known : parts) {
        if (folded == known.name) return known.part;
    }
    return std::nullopt;
}

// Reads "PROPERTY" or "PROPERTY.part"; the variant holds a message for the user when the text is
// neither. What stands before the first dot is the property, so a group is not understood:
// "item1.ADR" is refused as a part of ITEM1.
std::variant<card_reference, std::string> reference_named(std::string_view text) {
    const std::size_t dot = text.find('.');
    card_reference reference;
    for (char ch : text.substr(0, dot))
        reference.property += static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // An empty name, as in ".city", is refused here, along with characters other than letters,
    // digits and "-".
    const bool name_ok =
        !reference.property.empty() &&
        std::all_of(reference.property.begin(), reference.property.end(), [](char ch) {
            return std::isalnum(static_cast<unsigned char>(ch)) || ch == '-';
        });
    if (!name_ok) return "--map: \"" + std::string(text) + "\" names no vCard property";
    // Without a dot `part` stays unset, which referenced_text takes as the whole property.
    if (dot == std::string_view::npos) return reference;
    const bool is_name = reference.property == "N";
    if (!is_name && reference.property != "ADR")
        return "--map: \"" + std::string(text) + "\": only N and ADR have parts";
    reference.part = is_name ? part_named(text.substr(dot + 1), name_parts)
                             : part_named(text.substr(dot + 1), address_parts);
    if (!reference.part)
        return "--map: \"" + std::string(text) + "\": " +
               (is_name ? "N's parts are family, given, additional, prefix, suffix"
                        : "ADR's parts are pobox, extended, street, city, region, code, country");
    return reference;
}

// The escapes of a 3.0 text value.
std::string escaped(std::string_view text) {
    std::string out;
    for (char ch : text) {
        // value_parts undoes this by dropping the backslash and keeping the character after it.
        if (ch == '\\' || ch == ',' || ch == ';') out += '\\';
        out += ch;
    }
    return out;
}

bool is_continuation_byte(char ch) {
    return (static_cast<unsigned char>(ch) & 0xC0) == 0x80;
}

// A content line folded at 75 bytes, never inside a UTF-8 character.
std::string folded_line(std::string_view line) {
    std::string out;
    std::size_t width = fold_width;
    // A line of 160 ASCII bytes is cut into 75, 74 and 11. `cut` starts below the line's size, so
    // line[cut] exists; it is the byte that would start the next piece, and the cut moves back
    // until that byte begins a character. Stopping at 1 makes each turn take something off the
    // line even when the bytes are not UTF-8.
    while (line.size() > width) {
        std::size_t cut = width;
        while (cut > 1 && is_continuation_byte(line[cut]))
            --cut;
        out.append(line.substr(0, cut));
        // The blank marks a continuation, and a reader drops it with the line end, so the text
        // comes back unchanged.
        out += "\r\n ";
        line.remove_prefix(cut);
        width = fold_width - 1;  // the blank that starts a continuation counts
    }
    out.append(line);
    out += "\r\n";
    return out;
}

}  // namespace

// Stops at the first entry or reference that cannot be understood and returns its message, so a
// map is either complete or not given at all.
std::variant<card_map, std::string> parse_card_map(std::string_view text) {
    auto entries = parse_map_entries(text);
    if (std::holds_alternative<std::string>(entries)) return std::get<std::string>(entries);
    card_map map;
    for (const map_entry& entry : std::get<std::vector<map_entry>>(entries)) {
        std::vector<card_reference> references;
        for (const std::string& name : entry.references) {
            auto reference = reference_named(name);
            if (std::holds_alternative<std::string>(reference))
                return std::get<std::string>(reference);
            references.push_back(std::get<card_reference>(reference));
        }
        // copies_field stands for the number of copies, which has no place in `fields`, so it must
        // be caught before it is used as an index. Copies take one reference, the first.
        if (entry.field == copies_field) {
            map.copies = references.front();
        } else {
            map.fields[entry.field] = references;
        }
    }
    return map;
}

// Must accept each name that is_used accepts and that the label functions look up: a property
// passed over in reading never reaches the card, and would look as if it were absent.
bool card_reads_property(const std::string& name, const card_options& options) {
    if (name == "ADR" || name == "LABEL") return true;  // they tell how many labels a card gives
    if (options.map) {
        const auto names = [&](const card_reference& reference) {
            return reference.property == name;
        };
        for (const auto& references : options.map->fields) {
            if (std::any_of(references.begin(), references.end(), names)) return true;
        }
        return options.map->copies && names(*options.map->copies);
    }
    return name == "FN" || name == "N" || name == "ORG" || name.starts_with("X-QUILBY-");
}

card_labels card_sources(const vcard& card, const card_options& options) {
    card_labels made;
    // Comes before any label is made, so a card with a fault returns no labels.
    made.fault = undecodable_property(card, options);
    if (made.fault) return made;
    // A map goes before the card's own fields. When these are used the address choice plays no
    // part, and `addresses` stays 0.
    if (!options.map && has_own_fields(card)) {
        made.labels.push_back(own_fields(card));
        return made;
    }
    const std::vector<card_address> addresses = addresses_of(card);
    made.addresses = int(addresses.size());
    // The list of chosen addresses has at least one entry, null for a card without an address, so
    // at least one label is made here.
    for (const card_address* address : chosen(addresses, options.address, made.kind_missing)) {
        made.labels.push_back(options.map ? mapped_source(card, address, *options.map)
                                          : laid_out_source(card, address));
    }
    return made;
}

std::string vcard_of_label(const core::label_record& label) {
    const field_texts texts = label_texts(label);
    // Takes the first text of a field, so label_texts must give each field at least one.
    const auto text = [&](std::size_t f) { return texts[f].front(); };
    std::string card = "BEGIN:VCARD\r\nVERSION:3.0\r\n";
    card += folded_line("FN:" + escaped(text(line1)));
    // Five parts in the order of name_part, the last three empty: keys "Doe" and "Jane" give
    // "N:Doe;Jane;;;".
    card += folded_line("N:" + escaped(text(key1)) + ";" + escaped(text(key4)) + ";;;");
    std::string lines;
    for (std::size_t f = line1; f <= line6; ++f) {
        // Each line is escaped by itself and the "\n" added afterwards; escaping the joined text
        // would double the backslash and lose the break. Empty lines are written too, so a line
        // keeps its position.
        if (f > line1) lines += "\\n";
        lines += escaped(text(f));
    }
    card += folded_line("LABEL:" + lines);
    for (std::size_t f = 0; f < field_count; ++f) {
        if (!text(f).empty())
            card += folded_line(std::string(own_property_names[f]) + ":" + escaped(text(f)));
    }
    // Written even when all fields are empty, so has_own_fields recognises the card when it is
    // read again.
    card += folded_line(std::string(own_copies_name) + ":" + escaped(copies_text(label)));
    card += "END:VCARD\r\n";
    return card;
}

}  // namespace labels_tool
