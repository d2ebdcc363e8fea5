#pragma once
// The search's state: the one set of search criteria the user keeps for the whole run.
#include <cstddef>

#include "database/label_record.h"

namespace search {

constexpr std::size_t key_criterion_size = 11;   // up to 10 characters and a NUL
constexpr std::size_t line_criterion_size = 30;  // up to 29 characters and a NUL

enum search_kind : int { search_and = 0, search_or = 1 };

struct search_criteria {
    char key_criteria[database::key_count][key_criterion_size] = {};
    char line_criteria[database::line_count][line_criterion_size] = {};
    int search_type = search_and;
};

struct search_state {
    search_criteria criteria{};
    char search_type_text[24] = "search Type       [AND]";  // text of the search type item
};

// The program's one record of these (part of the program state).
search_state& state();

}  // namespace search
