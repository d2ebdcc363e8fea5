#pragma once
// Finding the labels of a label file that are the same address (dedupe), holding a hash and a
// label number for each label, never the labels themselves: labels whose hashes agree are read
// again and compared in full.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/label_file.h"
#include "core/label_record_layout.h"
#include "core/result.h"
#include "labels_tool/label_order.h"
#include "labels_tool/label_rewrite.h"

namespace labels_tool {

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

// What dedupe keeps of a file of `count` labels: every label but the first of its group, in
// the order of their numbers, and for each group whose copies are numbers its first label with
// their sum (at most 99). The groups are let go, their memory for the writing.
struct kept_labels {
    std::vector<std::int32_t> numbers;
    std::vector<copies_change> raised;
};
kept_labels first_of_each_group(address_groups&& groups, std::int32_t count);

// The copies field of a label as a number; nothing when it holds anything else.
std::optional<int> copies_number(const core::label_bytes& label);

// The six lines of a label, the empty ones left out, in code page 437.
std::vector<std::string> label_lines(const core::label_bytes& label);

}  // namespace labels_tool
