#pragma once
// The matching rule: does a label satisfy the search criteria.
#include <string_view>

#include "database/label_record.h"
#include "database/label_record_layout.h"
#include "search/search_state.h"

namespace search {

// 1 when the criterion occurs anywhere in the field (a-z and A-Z equal regardless of case,
// every other character only to itself), else 0. An empty criterion answers 0 and adds 1 to
// `blank_count`.
int criterion_matches(std::string_view criterion, std::string_view field, int& blank_count);

// AND: every non-empty criterion occurs in its own field (all empty: every label matches).
// OR: at least one non-empty criterion occurs in its field (all empty: no label matches).
bool label_matches(const database::label_record& label, const search_criteria& criteria);
// The same for a record as the label file holds it, each field taken as reading the label
// would take it, without decoding the label.
bool label_matches(const database::label_bytes& label, const search_criteria& criteria);

// Removes the trailing blanks of all ten criteria, so that a field left blank is empty.
void trim_criteria(search_criteria& criteria);

}  // namespace search
