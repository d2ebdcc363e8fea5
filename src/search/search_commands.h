#pragma once
// The commands of the Searching menu (Unmark all, its last item, belongs to the label
// database). Next and Previous matching move the current label to the match the core's walk
// finds; the mark commands mark the labels it names.

namespace search {

void add_search_info();
void edit_search_info();
void toggle_search_type();
void next_matching();
void previous_matching();
void mark_all_matching();
void mark_all_not_matching();

}  // namespace search
