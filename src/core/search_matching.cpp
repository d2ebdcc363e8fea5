#include "core/search_matching.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/text.h"

namespace core {

namespace {

// Only the letters of the Latin alphabet fold; code page 437's accented letters and every
// other byte compare only to themselves.
constexpr char fold_latin_letter(char ch) {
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
    return record_matcher(criteria).matches(label);
}

namespace {

// fold_latin_letter for every byte, looked up rather than worked out in the inner loop.
constexpr std::array<char, 256> folded_bytes = [] {
    std::array<char, 256> folded{};
    for (int byte = 0; byte < 256; ++byte)
        folded[std::size_t(byte)] = fold_latin_letter(char(byte));
    return folded;
}();

char folded(char ch) {
    return folded_bytes[static_cast<unsigned char>(ch)];
}

// Whether the folded criterion occurs in the text: each place where its first letter occurs
// is compared further.
bool occurs(const char* text, std::size_t length, const char* criterion, std::size_t size) {
    if (size > length) return false;
    const char first = criterion[0];
    for (std::size_t at = 0; at + size <= length; ++at) {
        if (folded(text[at]) != first) continue;
        std::size_t same = 1;
        while (same < size && folded(text[at + same]) == criterion[same])
            ++same;
        if (same == size) return true;
    }
    return false;
}

}  // namespace

record_matcher::record_matcher(const search_criteria& criteria)
    : any_(criteria.search_type == search_or) {
    std::size_t offset = 0;
    for (int field = 0; field < key_count + line_count; ++field) {
        const bool key = field < key_count;
        const std::size_t width = key ? key_width : line_width;
        const std::string_view criterion =
            key ? field_text(criteria.key_criteria[field])
                : field_text(criteria.line_criteria[field - key_count]);
        if (!criterion.empty()) {
            asked_field& asked = asked_[asked_count_++];
            asked.offset = offset;
            asked.most = width - 1;
            asked.size = criterion.size();
            for (std::size_t i = 0; i < criterion.size(); ++i)
                asked.folded[i] = folded(criterion[i]);
        }
        offset += width;
    }
}

// AND: every criterion asked occurs (none asked: every label matches); OR: one does (none
// asked: no label matches).
bool record_matcher::matches(const label_bytes& label) const {
    const char* record = reinterpret_cast<const char*>(label.data());
    for (int i = 0; i < asked_count_; ++i) {
        const asked_field& asked = asked_[i];
        const char* text = record + asked.offset;
        const void* end = std::memchr(text, '\0', asked.most);
        const std::size_t length =
            end ? std::size_t(static_cast<const char*>(end) - text) : asked.most;
        if (occurs(text, length, asked.folded, asked.size) == any_) return any_;
    }
    return !any_;
}

void trim_criteria(search_criteria& criteria) {
    for (auto& criterion : criteria.key_criteria)
        trim_right(criterion);
    for (auto& criterion : criteria.line_criteria)
        trim_right(criterion);
}

}  // namespace core
