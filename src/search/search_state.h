#pragma once
// The search's state: the one set of search criteria the user keeps for the whole run.
#include "core/search_matching.h"

namespace search {

struct search_state {
    core::search_criteria criteria{};
    char search_type_text[24] = "search Type       [AND]";  // text of the search type item
};

// The program's one record of these (part of the program state).
search_state& state();

}  // namespace search
