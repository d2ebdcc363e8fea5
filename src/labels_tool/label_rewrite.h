#pragma once
// Writing a label file anew in another order or with labels left out (sort, dedupe), holding
// no more of it than a window of its labels: the new file is written a window at a time, each
// window gathered by one read through the part of the old file that holds its labels.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/label_file.h"
#include "core/result.h"
#include "labels_tool/label_order.h"

namespace labels_tool {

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

}  // namespace labels_tool
