#pragma once
// The keys of a help page: paging, leaving, and the cross-reference menu when the page has
// cross-references.
#include <string>

#include "kit/kit.h"
#include "ui/help_page_layout.h"

namespace ui {

struct help_page_place {
    bool first = true;  // PgUp does nothing on the first page
    bool last = true;   // PgDn does nothing on the last
};

struct help_page_choice {
    enum kind { leave, previous_page, next_page, follow } what = leave;
    std::string reference;  // for follow: the name of the section
};

// Waits for Esc, or PgUp or PgDn where they lead to a page; every other key is ignored.
help_page_choice wait_for_page_key(help_page_place place);

// Draws the page's cross-references in `reference_attr` with the bar in `bar_attr` over the
// first one, and runs them as a menu: the arrow keys move the bar to the nearest one in that
// direction, a cross-reference's first character moves the bar to it, Enter follows the one
// under the bar; Esc, PgUp and PgDn end the menu as on a page without cross-references.
help_page_choice run_reference_menu(const help_screen_page& page, help_page_place place,
                                    kit::attribute reference_attr, kit::attribute bar_attr);

}  // namespace ui
