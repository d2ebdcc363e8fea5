#include "core/search_matching.h"

#include <algorithm>
#include <cstring>

#include "core/text.h"

namespace core {

namespace {

// Only the letters of the Latin alphabet fold; code page 437's accented letters and every
// other byte compare only to themselves.
char fold_latin_letter(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

bool same_ignoring_letter_case(char a, char b) {
    return fold_latin_letter(a) == fold_latin_letter(b);
}

// A field's text up to its NUL, never past its width (a damaged label file may hold a field
// without a terminator).
template <std::size_t width>
std::string_view field_text(const char (&field)[width]) {
    return std::string_view(field, strnlen(field, width));
}

}  // namespace

int criterion_matches(std::string_view criterion, std::string_view field, int& blank_count) {
    if (criterion.empty()) {
        ++blank_count;
        return 0;
    }
    auto found = std::search(field.begin(), field.end(), criterion.begin(), criterion.end(),
                             same_ignoring_letter_case);
    return found != field.end() ? 1 : 0;
}

namespace {

// `field_of(i)` gives the text of field i in file order: the four keys, then the six lines.
template <typename Fields>
bool fields_match(const Fields& field_of, const search_criteria& criteria) {
    int blank_count = 0;
    int hits = 0;
    for (int i = 0; i < key_count; ++i) {
        hits += criterion_matches(field_text(criteria.key_criteria[i]), field_of(i), blank_count);
    }
    for (int j = 0; j < line_count; ++j) {
        hits += criterion_matches(field_text(criteria.line_criteria[j]), field_of(key_count + j),
                                  blank_count);
    }
    if (criteria.search_type == search_or) return hits > 0;
    return hits + blank_count == key_count + line_count;
}

}  // namespace

bool label_matches(const label_record& label, const search_criteria& criteria) {
    return fields_match(
        [&label](int field) {
            return field < key_count ? field_text(label.keys[field])
                                     : field_text(label.lines[field - key_count]);
        },
        criteria);
}

bool label_matches(const label_bytes& label, const search_criteria& criteria) {
    return fields_match([&label](int field) { return label_field_text(label, field); }, criteria);
}

void trim_criteria(search_criteria& criteria) {
    for (auto& criterion : criteria.key_criteria)
        trim_right(criterion);
    for (auto& criterion : criteria.line_criteria)
        trim_right(criterion);
}

}  // namespace core
