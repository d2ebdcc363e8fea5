#pragma once
// Putting the labels of a label file in order and finding those with the same address, holding
// only a key and a label number for each label, never the labels themselves: the labels are
// read through the file as they are needed and written to the new file one at a time.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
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

// The labels with the same address, each group in the order of its label numbers, the groups
// in the order of their first labels. Two labels are the same address when each of the fields
// is the same with the case of a-z, runs of blanks and punctuation left aside.
core::result<std::vector<std::vector<std::int32_t>>> same_address_groups(
    const core::label_file& file, std::int32_t count, const std::vector<int>& fields,
    const progress_handler& progress);

// A label of the new file: its number in the old one and, when it changes, its copies.
struct kept_label {
    std::int32_t number = 0;
    std::optional<int> copies;
};

// Replaces the label file by the labels `kept` names, in that order: the new file is written
// beside it and renamed over it, so the old file stays whole until the new one is on disk.
core::status rewrite_labels(const core::label_file& file, const std::vector<kept_label>& kept,
                            const progress_handler& progress);

// The copies field of label `number` as a number; nothing when it holds anything else.
std::optional<int> copies_number(const core::label_file& file, std::int32_t number);

// The six lines of label `number`, the empty ones left out, in code page 437.
std::vector<std::string> label_lines(const core::label_file& file, std::int32_t number);

}  // namespace labels_tool
