#pragma once
// The commands of the Labels menu that work on single labels. Each is a menu select function
// or hot-key handler without arguments; each reads and writes labels of the loaded database's
// label file through the core's read_label and write_label. Add, Delete and Edit do nothing while
// form_in_progress is set (a hot key pressed inside one of their forms or questions).

namespace database {

void add_label();      // F2
void delete_label();   // Ctrl-D
void edit_label();     // F5
void step_forward();   // F4
void step_back();      // F3
void toggle_mark();    // F7
void jump_to_label();  // Ctrl-J

}  // namespace database
