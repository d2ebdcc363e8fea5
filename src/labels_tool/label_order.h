#pragma once
// Putting the labels of a label file in order, holding only a key and a label number for each
// label, never the labels themselves: the file is read from start to end for the keys, and the
// order found is written by rewrite_labels (label_rewrite.h).
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/label_file.h"
#include "core/result.h"

namespace labels_tool {

// The fields of a list such as "key2,key1,line1", as their places in file order (key1-key4,
// then line1-line6); nothing when a name is none of those or the list is empty.
std::optional<std::vector<int>> fields_named(const std::string& list);

struct sort_rule {
    std::vector<int> fields;
    bool numeric = false;  // runs of digits compared as numbers
    bool reverse = false;
};

// Called with how many labels have been read or written so far.
using progress_handler = std::function<void(std::int64_t done)>;

// The label numbers 1..count in the order of the rule; labels equal in every field keep the
// order they have. The letters a-z compare as A-Z; trailing blanks are left out.
core::result<std::vector<std::int32_t>> sorted_order(const core::label_file& file,
                                                     std::int32_t count, const sort_rule& rule,
                                                     const progress_handler& progress);

// Characters as sort and dedupe compare them: the letters a-z as A-Z.
constexpr char folded(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}
constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
// A field's text without the blanks that end it (QUILBY's forms pad every field).
constexpr std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

}  // namespace labels_tool
