#pragma once
// The commands of the Searching menu (Unmark all, its last item, belongs to the label
// database), and the step they share.
#include "database/label_scan.h"

namespace search {

// Moves current_label one label at a time in `direction` (+1 or -1) and reads each label,
// keeping the idle work going, until one matches the criteria (true, the label is then in
// current_record) or the end of the database is reached (false: current_label is the last
// label examined). The label current at the start is never tested, and there is no
// wrap-around.
bool find_step(int direction);
// The same on a walk that the caller keeps open across several steps.
bool find_step(int direction, database::label_scan& scan);

void add_search_info();
void edit_search_info();
void toggle_search_type();
void next_matching();
void previous_matching();
void mark_all_matching();
void mark_all_not_matching();

}  // namespace search
