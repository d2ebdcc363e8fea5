#include "core/search_walk.h"

namespace core {

namespace {

// Whether label n can be read and matches; nothing when it cannot be read.
std::optional<bool> matches(const search_walk& walk, std::int32_t n) {
    const label_bytes* label = walk.scan.record(n);
    if (walk.between) walk.between();
    if (!label) return std::nullopt;
    return label_matches(*label, walk.criteria);
}

}  // namespace

std::optional<std::int32_t> next_match(const search_walk& walk, std::int32_t from, int direction) {
    const int step = direction > 0 ? 1 : -1;
    for (std::int32_t n = from + step; n >= 1 && n <= walk.label_count; n += step) {
        if (matches(walk, n).value_or(false)) return n;
    }
    return std::nullopt;
}

std::vector<std::int32_t> labels_to_mark(const search_walk& walk, bool matching) {
    std::vector<std::int32_t> found;
    for (std::int32_t n = 1; n <= walk.label_count; ++n) {
        const std::optional<bool> match = matches(walk, n);
        if (match && *match == matching) found.push_back(n);
    }
    return found;
}

}  // namespace core
