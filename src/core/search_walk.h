#pragma once
// Walks over a label file that look for the labels matching search criteria. Each label is
// matched on its bytes as the file holds them; a label that cannot be read (the file changed
// behind the program's back) is never taken for a match, nor for a label that does not match.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/label_scan.h"
#include "core/search_matching.h"

namespace core {

// Called once for every label a walk looks at, so that a long walk can keep other work going.
using between_labels = std::function<void()>;

// The labels a walk may look at: 1 to `label_count`.
struct search_walk {
    label_scan& scan;
    const search_criteria& criteria;
    std::int32_t label_count;
    between_labels between = {};
};

// The first label that matches after `from` (direction +1) or before it (direction -1): its
// number, or nothing when the walk reaches the end of the labels first. `from` itself is never
// tested, and there is no wrap-around.
std::optional<std::int32_t> next_match(const search_walk& walk, std::int32_t from, int direction);

// The numbers of every label that matches (`matching` true) or that does not (false), in
// ascending order.
std::vector<std::int32_t> labels_to_mark(const search_walk& walk, bool matching);

}  // namespace core
