#pragma once
// Marks live only in memory, one per label number (entry 0 unused). The table starts with
// entries for labels 1-5000 and grows when a label numbered beyond its end is marked, so every
// label of a database of any size can be marked.
#include <cstdint>

namespace database {

bool label_marked(std::int32_t n);
// Sets or clears the mark of label n (n >= 1) and keeps marked_count equal to the number of
// marks set.
void set_label_mark(std::int32_t n, bool marked);
// Clears every mark and sets marked_count to 0 (the label window is not redrawn).
void clear_marks();

}  // namespace database
