/*
 * Decides which columns of a CSV file fill each label field, then copies the texts of a row over
 * by that plan. The plan, a column_map, comes either from a --map text, which is cut into entries
 * whose references are looked up in the header row, or from the names in the header row alone. It
 * is made once per header and then applied to row after row, refilling the same label_source.
 * Header names are compared in folded form, so case, blanks and punctuation make no difference. A
 * map text that cannot be used gives a message in place of a plan.
 */
#include "labels_tool/column_map.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

namespace labels_tool {

namespace {

// The export's column names, in the import's field order; the last is the copies column.
constexpr const char* export_names[] = {"Line 1", "Line 2", "Line 3", "Line 4", "Line 5", "Line 6",
                                        "Key 1",  "Key 2",  "Key 3",  "Key 4",  "Copies"};

// A name as it is compared: its letters and digits in small letters ("First Name" and
// "first_name" are the same name).
std::string folded(std::string_view name) {
    std::string out;
    for (char ch : name) {
        // The cast matters: a byte above 127 may be a negative char, which isalnum and tolower
        // must not be given.
        if (std::isalnum(static_cast<unsigned char>(ch)))
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    return out;
}

// The order carries meaning: role_of takes everything from street on as a part of an address. A
// new part belongs after street, a new non-address role before it, and count stays last because it
// sizes the table in default_column_map.
enum class role {
    full_name,
    first,
    middle,
    last,
    company,
    street,
    street2,
    city,
    region,
    postal,
    country,
    count
};

struct role_names {
    role what;
    std::initializer_list<const char*> names;  // folded
};

// Each name must be written as folded leaves it, small letters and digits only, or it can never
// match: "Address 1: City" arrives here as "address1city".
const role_names known_names[] = {
    {role::full_name, {"name", "fullname", "displayname", "contactname", "contact"}},
    {role::first, {"firstname", "givenname", "forename", "first"}},
    {role::middle, {"middlename", "additionalname", "middle"}},
    {role::last, {"lastname", "familyname", "surname", "last"}},
    {role::company,
     {"company", "companyname", "organization", "organisation", "organizationname", "org"}},
    {role::street,
     {"street", "address", "address1", "addressline1", "streetaddress", "street1",
      "address1street"}},
    {role::street2,
     {"street2", "address2", "addressline2", "extendedaddress", "address1extendedaddress"}},
    {role::city, {"city", "town", "locality", "address1city"}},
    {role::region, {"state", "region", "province", "county", "stateprovince", "address1region"}},
    {role::postal, {"postalcode", "postcode", "zip", "zipcode", "address1postalcode"}},
    {role::country, {"country", "countryregion", "address1country"}},
};

// Address books put a kind of address before its parts: "Home Street", "Business City".
constexpr const char* address_kinds[] = {"home", "business", "work", "mailing", "primary", "other"};

// Expects a folded name. The whole name is tried first, then the name without a leading address
// kind: "Home Street" comes as "homestreet", loses "home" and is found as street. The recursion
// ends because each step shortens the name.
std::optional<role> role_of(const std::string& name) {
    for (const role_names& known : known_names) {
        for (const char* one : known.names) {
            if (name == one) return known.what;
        }
    }
    for (const char* kind : address_kinds) {
        if (!name.starts_with(kind)) continue;
        const std::optional<role> rest = role_of(name.substr(std::string_view(kind).size()));
        // Only address parts may carry a kind, so "workcompany" gets no role even though "company"
        // alone has one.
        if (rest && *rest >= role::street) return rest;
    }
    return std::nullopt;
}

// Field numbers in the import's order.
enum field : int { line1, line2, line3, line4, line5, line6, key1, key2, key3, key4 };

// Looks for the export's own names and gives nothing when no column has one. When a name occurs
// twice the later column wins, since each match overwrites the one before.
std::optional<column_map> own_export_map(const std::vector<std::string>& header) {
    column_map map;
    bool any = false;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::string name = folded(header[column]);
        for (std::size_t f = 0; f <= copies_field; ++f) {
            if (name != folded(export_names[f])) continue;
            any = true;
            if (f == copies_field) {
                map.copies = column;
            } else {
                map.columns[f] = {column};
            }
        }
    }
    return any ? std::optional(map) : std::nullopt;
}

// A header name goes before a number, so "2" means a column headed "2" if there is one, and
// otherwise the second column, index 1. The number is not held against the header's length;
// fill_row_source passes over columns a row does not have.
std::optional<std::size_t> column_named(std::string_view reference,
                                        const std::vector<std::string>& header) {
    const std::string name = folded(reference);
    for (std::size_t column = 0; column < header.size(); ++column) {
        // A reference with no letters or digits folds to nothing and would otherwise match the
        // first column whose header is blank.
        if (folded(header[column]) == name && !name.empty()) return column;
    }
    // At most six digits, so the number is 999999 at most and stoul cannot overflow.
    const bool number = !reference.empty() && reference.size() < 7 &&
                        std::all_of(reference.begin(), reference.end(), [](char ch) {
                            return std::isdigit(static_cast<unsigned char>(ch));
                        });
    if (number && std::stoul(std::string(reference)) >= 1)
        return std::stoul(std::string(reference)) - 1;
    return std::nullopt;
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Gives at least one piece, an empty one for empty text, and parse_column_map relies on that. The
// pieces are views into the text, which must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0;;) {
        const std::size_t end = text.find(separator, at);
        pieces.push_back(
            text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
        if (end == std::string_view::npos) return pieces;
        at = end + 1;
    }
}

// The field a --map names: 0-9 in the import's order, copies_field for copies.
std::optional<std::size_t> field_named(std::string_view name) {
    static constexpr const char* map_names[] = {"line1", "line2", "line3", "line4",
                                                "line5", "line6", "key1",  "key2",
                                                "key3",  "key4",  "copies"};
    for (std::size_t f = 0; f <= copies_field; ++f) {
        if (folded(name) == map_names[f]) return f;
    }
    return std::nullopt;
}

}  // namespace

// Leaves the references as text, so no header row is needed yet. Blank entries are passed over,
// which lets a map end in ";". Only the first "=" divides an entry; later ones belong to the
// column names.
std::variant<std::vector<map_entry>, std::string> parse_map_entries(std::string_view text) {
    std::vector<map_entry> entries;
    for (std::string_view entry : split(text, ';')) {
        if (trimmed(entry).empty()) continue;
        const std::size_t equals = entry.find('=');
        if (equals == std::string_view::npos)
            return "--map: \"" + std::string(entry) + "\" is not FIELD=COLUMNS";
        const std::optional<std::size_t> f = field_named(trimmed(entry.substr(0, equals)));
        if (!f)
            return "--map: there is no field \"" + std::string(trimmed(entry.substr(0, equals))) +
                   "\" (line1-line6, key1-key4, copies)";
        map_entry parsed{*f, {}};
        // A header name that itself holds a comma would be cut here, but can be given without it:
        // "CityState" finds "City, State", as both fold alike.
        for (std::string_view reference : split(entry.substr(equals + 1), ','))
            parsed.references.emplace_back(trimmed(reference));
        entries.push_back(std::move(parsed));
    }
    return entries;
}

// Stops at the first reference that names no column. An entry without columns, such as "line1=",
// holds one empty reference and fails the same way.
std::variant<column_map, std::string> parse_column_map(std::string_view text,
                                                       const std::vector<std::string>& header) {
    auto entries = parse_map_entries(text);
    if (std::holds_alternative<std::string>(entries)) return std::get<std::string>(entries);
    column_map map;
    for (const map_entry& entry : std::get<std::vector<map_entry>>(entries)) {
        std::vector<std::size_t> columns;
        for (const std::string& reference : entry.references) {
            const std::optional<std::size_t> column = column_named(reference, header);
            if (!column) return "--map: the file has no column \"" + reference + "\"";
            columns.push_back(*column);
        }
        if (entry.field == copies_field) {
            // There is a first element because split gave at least one reference and each was
            // found. Further columns named for copies are not used.
            map.copies = columns.front();
        } else {
            // Replaces rather than adds: when a field is named in two entries, the later one
            // holds.
            map.columns[entry.field] = columns;
        }
    }
    return map;
}

// For "First Name,Last Name,ZIP" line1 gets columns 0 and 1, line5 gets 2, key1 gets 1, key2 gets
// 2 and key4 gets 0.
std::optional<column_map> default_column_map(const std::vector<std::string>& header) {
    if (std::optional<column_map> own = own_export_map(header)) return own;
    std::array<std::optional<std::size_t>, std::size_t(role::count)> found;
    bool any = false;
    for (std::size_t column = 0; column < header.size(); ++column) {
        const std::optional<role> what = role_of(folded(header[column]));
        // The first column of a role keeps it, so with "Home City" before "Business City" the home
        // one is used.
        if (!what || found[std::size_t(*what)]) continue;
        found[std::size_t(*what)] = column;
        any = true;
    }
    if (!any) return std::nullopt;
    column_map map;
    map.close_up_lines = true;
    // Columns go in by the order of the roles given, not their order in the file, and roles
    // without a column are left out: the city comes before the postal code even if the file has
    // them the other way round.
    const auto add = [&](int f, std::initializer_list<role> roles) {
        for (role what : roles) {
            if (found[std::size_t(what)]) map.columns[f].push_back(*found[std::size_t(what)]);
        }
    };
    if (found[std::size_t(role::full_name)]) {
        add(line1, {role::full_name});
    } else {
        add(line1, {role::first, role::middle, role::last});
    }
    add(line2, {role::company});
    add(line3, {role::street});
    add(line4, {role::street2});
    add(line5, {role::city, role::region, role::postal});
    add(line6, {role::country});
    // Without a last name column the labels are keyed by the full name, if there is one.
    add(key1, {found[std::size_t(role::last)] ? role::last : role::full_name});
    add(key2, {role::postal});
    add(key3, {role::city});
    add(key4, {role::first});
    return map;
}

std::vector<std::string> export_header() {
    return std::vector<std::string>(std::begin(export_names), std::end(export_names));
}

// Writes over what the row before left in the source, growing or cutting each field's list to the
// number of texts this row gives.
void fill_row_source(const column_map& map, const std::vector<std::string>& row,
                     label_source& source) {
    source.close_up_lines = map.close_up_lines;
    for (int f = 0; f < core::mapped_field_count; ++f) {
        std::vector<std::string>& texts = source.fields[f];
        std::size_t count = 0;
        for (std::size_t column : map.columns[f]) {
            // A row may be shorter than the header; a column it lacks adds no text, while an empty
            // cell still adds an empty one.
            if (column >= row.size()) continue;
            if (count == texts.size()) texts.emplace_back();
            texts[count++] = row[column];
        }
        // Drops texts left from an earlier row that gave this field more of them.
        texts.resize(count);
    }
    // Cleared first, so that a row without a copies cell does not inherit the count of the row
    // before.
    source.copies.clear();
    if (map.copies && *map.copies < row.size()) source.copies = row[*map.copies];
}

}  // namespace labels_tool
