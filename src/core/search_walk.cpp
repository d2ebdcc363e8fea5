/*
 * Visits label numbers one by one, fetching each record through the scan and testing it with a
 * matcher built once per walk. One walk stops at the first match, the other collects numbers to
 * the end.
 */
#include "core/search_walk.h"

namespace core {

namespace {

// Whether label n can be read and matches; nothing when it cannot be read.
std::optional<bool> matches(const search_walk& walk, const record_matcher& matcher,
                            std::int32_t n) {
    const label_bytes* label = walk.scan.record(n);
    // The record is still used after this call, so the callback must leave it valid.
    if (walk.between) walk.between();
    if (!label) return std::nullopt;
    return matcher.matches(*label);
}

}  // namespace

std::optional<std::int32_t> next_match(const search_walk& walk, std::int32_t from, int direction) {
    const int step = direction > 0 ? 1 : -1;
    const record_matcher matcher(walk.criteria);
    // With 5 labels, from 0 walks 1 to 5 and from 6 backwards 5 to 1.
    for (std::int32_t n = from + step; n >= 1 && n <= walk.label_count; n += step) {
        if (matches(walk, matcher, n).value_or(false)) return n;
    }
    return std::nullopt;
}

std::vector<std::int32_t> labels_to_mark(const search_walk& walk, bool matching) {
    std::vector<std::int32_t> found;
    const record_matcher matcher(walk.criteria);
    for (std::int32_t n = 1; n <= walk.label_count; ++n) {
        const std::optional<bool> match = matches(walk, matcher, n);
        if (match && *match == matching) found.push_back(n);
    }
    return found;
}

}  // namespace core
