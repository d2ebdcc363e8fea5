#include "labels_tool/label_rewrite.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/label_batch_writer.h"
#include "core/label_reader.h"
#include "platform/large_memory.h"

namespace labels_tool {

namespace {

// Writes `copies` into the copies field in two digits.
void set_copies(core::label_bytes& label, int copies) {
    char text[core::copies_width];
    std::snprintf(text, sizeof text, "%02d", copies);
    std::copy(std::begin(text), std::end(text), label.end() - core::copies_width);
}

}  // namespace

core::status rewrite_labels(const core::label_file& file, std::span<const std::int32_t> order,
                            std::span<const copies_change> changes,
                            const progress_handler& progress, std::size_t window_bytes) {
    core::label_reader reader(file.name);
    // The place in the new file of each label of the old, -1 for those left out.
    const std::int32_t last = order.empty() ? 0 : *std::max_element(order.begin(), order.end());
    std::vector<std::int32_t> place(std::size_t(last), -1);
    for (std::size_t at = 0; at < order.size(); ++at)
        place[std::size_t(order[at] - 1)] = std::int32_t(at);
    const std::size_t window_labels =
        std::max<std::size_t>(1, window_bytes / core::label_record_size);
    const std::size_t window_size = std::min(window_labels, order.size());
    // What finding the order or the groups let go of is handed back before the window is
    // taken.
    platform::hand_back_free_memory();
    const platform::large_memory memory(window_size * sizeof(core::label_bytes));
    const std::span<core::label_bytes> window(static_cast<core::label_bytes*>(memory.data()),
                                              window_size);
    std::uninitialized_default_construct(window.begin(), window.end());

    core::label_batch_writer writer;
    if (core::status started = writer.begin_new(file.name); !started) return started;
    for (std::size_t start = 0; start < order.size(); start += window.size()) {
        // The window's labels, gathered by one read through the part of the old file that
        // holds them.
        const std::size_t end = std::min(order.size(), start + window.size());
        const auto [low, high] = std::minmax_element(order.begin() + std::ptrdiff_t(start),
                                                     order.begin() + std::ptrdiff_t(end));
        const bool read = reader.read_each(*low, *high, [&](std::int32_t n, const auto& bytes) {
            const auto at = std::size_t(place[std::size_t(n - 1)]);
            if (at >= start && at < end) window[at - start] = bytes;
        });
        if (!read) return core::fail(core::error_kind::cannot_read, file.name);
        for (std::size_t at = start; at < end; ++at) {
            core::label_bytes& label = window[at - start];
            const auto change = std::lower_bound(
                changes.begin(), changes.end(), order[at],
                [](const copies_change& c, std::int32_t n) { return c.number < n; });
            if (change != changes.end() && change->number == order[at])
                set_copies(label, change->copies);
            if (core::status added = writer.add(label); !added) return added;
            if ((at + 1) % 4096 == 0) progress(std::int64_t(at + 1));
        }
    }
    return writer.finish();
}

}  // namespace labels_tool
