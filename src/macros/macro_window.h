#pragma once

namespace macros {

// Rewrites the names of macro slots 1-10 in the "Macro top ten" window (row 9 shows slot 10,
// labelled 0), at most 15 characters each.
void fill_macro_window();

}  // namespace macros
