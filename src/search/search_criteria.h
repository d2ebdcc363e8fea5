#pragma once
// The one set of search criteria the user keeps for the whole run.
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

}  // namespace search
