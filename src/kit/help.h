#pragma once
// Context help: the current category, the help stack, and where help is shown.
#include <string>
#include <vector>

#include "kit/kit.h"
#include "kit/palette.h"

namespace kit {

struct help_definition {
    std::string file_name;  // stored upper-cased
    key_code help_key = 0;
    attribute window_attr = palette::pop_up, text_attr = palette::pop_up,
              xref_attr = palette::pop_up_accent, xref_bar_attr = palette::selection_bar;
    action open;
    int top = 0, left = 0, bottom = 24, right = 79, border = 0;
    bool title = true;
    bool defined = false;
};

// The help file, the key that shows it and the colours of the help window.
struct help_spec {
    const char* file_name;
    key_code help_key;
    attribute window_attr, text_attr;
    attribute xref_attr, xref_bar_attr;  // cross-references, and the bar over the chosen one
    action open = {};                    // runs once the help window has opened
};

// Where help is shown.
struct help_window_spec {
    int top, left, bottom, right;  // outer corners
    int border;
    bool title;  // the section's name in the top border
};

// Binds the help key to the help display (set with set_help_display).
void help_define(const help_spec& help);
void help_window(const help_window_spec& window);
const help_definition& help_settings();
// The program's help display, run when the help key is read.
void set_help_display(action display);

void help_push(help_category category);
void help_pop();
help_category current_help_category();
void set_help_category(help_category category);
// Depth and entries of the help stack (most recent last).
const std::vector<help_category>& help_stack();
// The categories that the pushes still in effect made current (most recent last).
std::vector<help_category> help_pushed_categories();

}  // namespace kit
