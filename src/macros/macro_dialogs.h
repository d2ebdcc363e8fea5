#pragma once
// The windows of the macro commands: fixed texts in a shadowed window, and the list of the 30
// macro slots.
#include <initializer_list>

#include "kit/kit.h"

namespace macros {

struct window_text {
    int row, col;
    kit::attribute attr;
    const char* text;
};

struct text_window {
    int top, left, bottom, right;
    int border;
    kit::attribute attr;  // border and text
    std::initializer_list<window_text> lines;
};

// Opens the window with the standard shadow and writes its texts; the caller closes it.
void open_text_window(const text_window& window);

// Shows the prompt window ("Please select the macro" over the action line), then the list of the 30
// slot names (free ones included) with the first one selected; closes the prompt and gives the
// chosen slot (0-29), or -1 on Esc.
int pick_macro_slot(const char* action_line);

}  // namespace macros
