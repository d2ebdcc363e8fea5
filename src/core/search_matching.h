#pragma once
// The search criteria and the matching rule: does a label satisfy them.
#include <cstddef>
#include <string_view>

#include "core/label_record.h"
#include "core/label_record_layout.h"

namespace core {

constexpr std::size_t key_criterion_size = 11;   // up to 10 characters and a NUL
constexpr std::size_t line_criterion_size = 30;  // up to 29 characters and a NUL

enum search_kind : int { search_and = 0, search_or = 1 };

// One criterion per field; an empty one asks nothing of its field.
struct search_criteria {
    char key_criteria[key_count][key_criterion_size] = {};
    char line_criteria[line_count][line_criterion_size] = {};
    int search_type = search_and;
};

// 1 when the criterion occurs anywhere in the field (a-z and A-Z equal regardless of case,
// every other character only to itself), else 0. An empty criterion answers 0 and adds 1 to
// `blank_count`.
int criterion_matches(std::string_view criterion, std::string_view field, int& blank_count);

// AND: every non-empty criterion occurs in its own field (all empty: every label matches).
// OR: at least one non-empty criterion occurs in its field (all empty: no label matches).
bool label_matches(const label_record& label, const search_criteria& criteria);
// The same for a record as the label file holds it, each field taken as reading the label
// would take it, without decoding the label.
bool label_matches(const label_bytes& label, const search_criteria& criteria);

// The criteria made ready for matching many records as the file holds them: each criterion
// that asks something, with its field's place in the record and its letters folded once. A
// scan matches every record with one of these; the answers are label_matches's.
class record_matcher {
  public:
    explicit record_matcher(const search_criteria& criteria);
    bool matches(const label_bytes& label) const;

  private:
    struct asked_field {
        std::size_t offset;  // of the field in the record
        std::size_t most;    // characters the field can hold (its width less the NUL)
        std::size_t size;    // of the criterion
        char folded[line_criterion_size];
    };
    asked_field asked_[key_count + line_count] = {};
    int asked_count_ = 0;
    bool any_ = false;  // OR: one criterion is enough
};

// Removes the trailing blanks of all ten criteria, so that a field left blank is empty.
void trim_criteria(search_criteria& criteria);

}  // namespace core
