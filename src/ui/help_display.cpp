/*
 * Shows help in a window of its own. show_help saves the keyboard, mouse and category state, opens
 * the window, picks a category and afterwards restores that state. show_category reads the file
 * afresh on each call and finds the section; show_section then loops, laying out one page, drawing
 * it and acting on the key choice until Esc. Errors become a message in the same window that waits
 * for a key. The drawing functions write to the active window, so the help window must be open and
 * on top.
 */
#include "ui/help_display.h"

#include <string>
#include <string_view>
#include <vector>

#include "kit/help.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "ui/help_file.h"
#include "ui/help_file_source.h"
#include "ui/help_page_keys.h"
#include "ui/help_page_layout.h"

namespace ui {

namespace {

constexpr const char* help_title = "[ Help ]";
constexpr const char* press_a_key = "\nPress a key to continue.";
constexpr const char* no_category_message = "No help category defined.";
constexpr const char* file_not_found_message = "Help file not found:  ";
constexpr const char* category_not_found_message = "Help category not found:  ";
constexpr const char* file_damaged_message = "Help file damaged:  ";

// The page indicator in the bottom border: where it starts, and its texts ('-' stands for the
// window's own horizontal border character).
constexpr int indicator_offset = 52;
// The four texts are nine characters long, so each one fully covers the one drawn before it.
constexpr const char* only_page = "---------";
constexpr const char* first_page = "-----PgDn";
constexpr const char* middle_page = "PgUp/PgDn";
constexpr const char* last_page = "-----PgUp";

// The category to show: the current one; else (a form field, whose category is 0) the one
// that the latest push still in effect made current, which is the command's own even when a
// hot key started it from another menu item; else the latest one the help stack holds.
kit::help_category chosen_category(kit::help_category current) {
    if (current != 0) return current;
    for (const std::vector<kit::help_category>& categories :
         {kit::help_pushed_categories(), kit::help_stack()}) {
        // Searches from the newest entry back and skips zeros: pushed categories 5, 0 give 5. The
        // help stack is searched only when the pushed list has no nonzero entry.
        for (auto it = categories.rbegin(); it != categories.rend(); ++it) {
            if (*it != 0) return *it;
        }
    }
    return 0;
}

// Writes a message in the help window's text attribute and waits for a key.
void show_message(const std::string& message) {
    kit::window_attr(kit::help_settings().text_attr);
    // The message goes in as an argument, not as the format, so a percent sign in a file or
    // section name is printed as it is.
    kit::window_printf("%s%s", message.c_str(), press_a_key);
    kit::wait_key();
}

void show_damaged() {
    show_message(file_damaged_message + kit::help_settings().file_name);
}

void draw_page_indicator(std::size_t page, std::size_t pages) {
    const kit::help_definition& help = kit::help_settings();
    const kit::window_geometry area = kit::active_window_geometry();
    // The single page is tested first, since page 0 of 1 would also pass as a first page. With
    // three pages, page 0 gets first_page, 1 gets middle_page and 2 gets last_page.
    const char* text = pages <= 1          ? only_page
                       : page == 0         ? first_page
                       : page + 1 == pages ? last_page
                                           : middle_page;
    if (help.border == kit::border_none) return;
    const int col = area.left + indicator_offset;
    std::string indicator(text);
    // Leaves the indicator out of a narrow window: with nine characters at offset 52, the right
    // edge must lie at least 61 columns from the left one.
    if (col + int(indicator.size()) > area.right) return;
    // Taken from the cell beside the corner, which the indicator never covers, so the dashes match
    // the border style in use.
    const char horizontal = char(kit::screen_cell_at(area.bottom, area.left + 1).ch);
    for (char& ch : indicator) {
        if (ch == '-') ch = horizontal;
    }
    kit::screen_print(area.bottom, col, help.window_attr, indicator.c_str());
}

void draw_page(const help_screen_page& page, std::size_t number, std::size_t pages) {
    const kit::attribute text_attr = kit::help_settings().text_attr;
    // Cleared first, because a shorter page would otherwise leave rows of the previous one below
    // it.
    kit::window_clear(text_attr);
    for (std::size_t row = 0; row < page.rows.size(); ++row)
        kit::window_print(int(row), 0, text_attr, page.rows[row].c_str());
    draw_page_indicator(number, pages);
}

// Shows the section starting at `offset` page by page until the user leaves with Esc;
// following a cross-reference makes its section the one shown.
void show_section(std::string_view file, std::size_t offset) {
    const kit::help_definition& help = kit::help_settings();
    const kit::window_geometry area = kit::active_window_geometry();
    std::vector<std::size_t> pages = find_help_pages(file, offset);
    std::size_t page = 0;
    for (;;) {
        // Each text line takes at least one row, so reading more lines than the window has rows
        // would gain nothing.
        const help_page_lines lines = read_help_page(file, pages[page], std::size_t(area.rows));
        const help_screen_page laid = lay_out_help_page(lines, area.cols, area.rows);
        draw_page(laid, page, pages.size());
        const help_page_place place{page == 0, page + 1 == pages.size()};
        // The reference menu puts its bar on the first reference at once, so it must not be run on
        // a page that has none.
        const help_page_choice choice =
            laid.references.empty()
                ? wait_for_page_key(place)
                : run_reference_menu(laid, place, help.xref_attr, help.xref_bar_attr);
        switch (choice.what) {
            case help_page_choice::leave:
                // Drops keys still waiting, so that they do not run on into the key wait that goes
                // on after help.
                kit::keyboard_discard();
                return;
            case help_page_choice::previous_page:
                // Cannot go below zero: the key functions return previous_page only when
                // place.first is false, and next_page only when place.last is false.
                --page;
                break;
            case help_page_choice::next_page:
                ++page;
                break;
            case help_page_choice::follow: {
                const help_lookup target = find_help_section(file, choice.reference);
                if (target.status == help_lookup_status::found) {
                    // Replaced only when the lookup succeeds; otherwise the page list of the
                    // section already shown stays in use.
                    pages = find_help_pages(file, target.offset);
                } else {
                    kit::window_clear(help.text_attr);
                    if (target.status == help_lookup_status::damaged)
                        show_damaged();
                    else
                        show_message(category_not_found_message + choice.reference);
                }
                // Both outcomes start at a first page: that of the new section, or that of the
                // current one after the message.
                page = 0;
                break;
            }
        }
    }
}

void show_category(kit::help_category category) {
    if (category == 0) return show_message(no_category_message);
    const std::string& file_name = kit::help_settings().file_name;
    // The lines of a page are views into source.bytes, so source must live until show_section
    // returns.
    const help_source source = read_help_source(file_name);
    if (source.status == help_source_status::not_found)
        return show_message(file_not_found_message + file_name);
    if (source.status == help_source_status::too_large) return show_damaged();
    const help_lookup section = find_help_section(source.bytes, category);
    switch (section.status) {
        case help_lookup_status::found:
            return show_section(source.bytes, section.offset);
        case help_lookup_status::damaged:
            return show_damaged();
        case help_lookup_status::no_index_line:
        case help_lookup_status::not_in_index:
            return show_message(category_not_found_message + std::to_string(category));
    }
}

}  // namespace

void show_help() {
    const kit::help_definition& help = kit::help_settings();
    // These values are read before anything is changed, and the restoring calls stand outside the
    // window block, so they also run when the window does not open.
    const kit::help_category remembered = kit::current_help_category();
    const bool escape_was_enabled = kit::escape_enabled();
    const int mouse_mode = kit::mouse_mode();
    // The program's bound keys (the help key itself, the macro keys) do nothing meanwhile.
    kit::on_key_table bindings = kit::take_on_key_table();
    // Esc is the only key that leaves a section, so it is enabled here whatever the interrupted
    // code had set.
    kit::set_escape_enabled(true);
    if (kit::open_window({.top = help.top,
                          .left = help.left,
                          .bottom = help.bottom,
                          .right = help.right,
                          .border = help.border,
                          .border_attr = help.window_attr,
                          .text_attr = help.text_attr})) {
        if (help.title) kit::window_title(help_title, kit::title_centre, help.window_attr);
        if (help.open) help.open();
        kit::mouse_key_emulation(1);
        kit::hide_cursor();
        // Uses the category read at entry, so a change of the current category made by help.open()
        // does not alter the choice.
        show_category(chosen_category(remembered));
        kit::close_window();
    }
    kit::mouse_key_emulation(mouse_mode);
    kit::restore_on_key_table(std::move(bindings));
    kit::set_escape_enabled(escape_was_enabled);
    kit::set_help_category(remembered);
}

}  // namespace ui
