#pragma once
// The list of the 30 macro slots that Record macro and Playback macro show.

namespace macros {

// Shows the prompt window ("Please select the macro" over the action line), then the list of the 30
// slot names (free ones included) with the first one selected; closes the prompt and gives the
// chosen slot (0-29), or -1 on Esc.
int pick_macro_slot(const char* action_line);

}  // namespace macros
