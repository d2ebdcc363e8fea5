#pragma once
// The paper size of the user's locale (LC_PAPER), for a system that configures no other.
#include <optional>

namespace platform {

struct paper_millimetres {
    int width = 0;
    int height = 0;
};

// The LC_PAPER size of the environment's locale; none when the locale gives none.
std::optional<paper_millimetres> locale_paper_size();

}  // namespace platform
