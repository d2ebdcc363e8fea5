#pragma once
// Putting the labels of a label file in order and finding those with the same address, holding
// only a key and a label number for each label, never the labels themselves: the file is read
// from start to end for the keys, and the new file is written in windows of its labels, each
// window filled by one more read through the old file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/label_file.h"
#include "core/label_record_layout.h"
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

// The groups of labels with the same address, one after another: each group's label numbers
// in their order, the groups in the order of their first labels. Two labels are the same
// address when each of the fields is the same with the case of a-z, runs of blanks and
// punctuation left aside.
struct address_groups {
    std::vector<std::int32_t> labels;  // the labels of every group, group after group
    std::vector<std::size_t> ends;     // where in `labels` each group ends
    // The sum of the group's copies fields, or nothing when one of them is not a number.
    std::vector<std::optional<int>> copies;

    std::size_t size() const { return ends.size(); }
    std::span<const std::int32_t> group(std::size_t g) const {
        const std::size_t start = g == 0 ? 0 : ends[g - 1];
        return std::span<const std::int32_t>(labels).subspan(start, ends[g] - start);
    }
};
core::result<address_groups> same_address_groups(const core::label_file& file, std::int32_t count,
                                                 const std::vector<int>& fields,
                                                 const progress_handler& progress);

// A label whose copies field the new file gives another value.
struct copies_change {
    std::int32_t number = 0;
    int copies = 0;
};

// How much memory a window of the new file may take: the labels written are gathered this
// many bytes at a time, each window by one read through the old file.
constexpr std::size_t rewrite_window_bytes = std::size_t(48) << 20;

// Replaces the label file by the labels `order` names by their old numbers, in that order,
// with the copies of those in `changes` (in the order of their numbers) changed: the new file
// is written beside the old and renamed over it, so the old file stays whole until the new
// one is on disk.
core::status rewrite_labels(const core::label_file& file, std::span<const std::int32_t> order,
                            std::span<const copies_change> changes,
                            const progress_handler& progress,
                            std::size_t window_bytes = rewrite_window_bytes);

// The copies field of a label as a number; nothing when it holds anything else.
std::optional<int> copies_number(const core::label_bytes& label);

// The six lines of a label, the empty ones left out, in code page 437.
std::vector<std::string> label_lines(const core::label_bytes& label);

}  // namespace labels_tool
