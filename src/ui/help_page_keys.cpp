#include "ui/help_page_keys.h"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "kit/keys.h"
#include "kit/window.h"
#include "ui/help_text_line.h"

namespace ui {

namespace {

namespace keys = kit::keys;

// The paging keys, on a page with or without cross-references.
std::optional<help_page_choice> paging(kit::key_code key, help_page_place place) {
    if (key == keys::escape) return help_page_choice{help_page_choice::leave, {}};
    if (key == keys::page_up && !place.first)
        return help_page_choice{help_page_choice::previous_page, {}};
    if (key == keys::page_down && !place.last)
        return help_page_choice{help_page_choice::next_page, {}};
    return std::nullopt;
}

// Writes a cross-reference's cells, wrapping at the right border as the page does.
void draw_reference(const help_screen_page& page, const help_reference& reference,
                    kit::attribute attr) {
    const int columns = kit::active_window_geometry().cols;
    for (int i = 0; i < reference.length; ++i) {
        const int row = reference.row + (reference.col + i) / columns;
        const int col = (reference.col + i) % columns;
        const std::string& text = page.rows[std::size_t(row)];
        const char cell[2] = {std::size_t(col) < text.size() ? text[std::size_t(col)] : ' ', 0};
        kit::window_print(row, col, attr, cell);
    }
}

// The nearest cross-reference on a row above (step -1) or below (+1), the nearest column
// first; with none that way, the farthest one the other way; the bar's own when alone.
std::size_t nearest_row(const help_screen_page& page, std::size_t bar, int step) {
    const help_reference& from = page.references[bar];
    std::size_t best = bar;
    long best_along = 0, best_across = 0;
    bool best_ahead = false;
    for (std::size_t i = 0; i < page.references.size(); ++i) {
        const help_reference& to = page.references[i];
        const long along = long(to.row - from.row) * step;
        if (along == 0) continue;
        const long across = std::labs(long(to.col - from.col));
        const bool ahead = along > 0;
        // Ahead: the smallest step; wrapping (nothing ahead): the farthest back.
        const bool better = best == bar || (ahead && !best_ahead) ||
                            (ahead == best_ahead &&
                             (along < best_along || (along == best_along && across < best_across)));
        if (better) best = i, best_along = along, best_across = across, best_ahead = ahead;
    }
    return best;
}

// The next cross-reference after the bar (wrapping) whose first character was typed, in
// either case, as index names compare.
std::size_t with_first_character(const help_screen_page& page, std::size_t bar, char typed) {
    const std::size_t count = page.references.size();
    for (std::size_t k = 1; k <= count; ++k) {
        const std::size_t i = (bar + k) % count;
        const std::string_view first = std::string_view(page.references[i].text).substr(0, 1);
        if (same_help_name(first, std::string_view(&typed, 1))) return i;
    }
    return bar;
}

std::size_t moved_bar(const help_screen_page& page, std::size_t bar, kit::key_code key) {
    const std::size_t count = page.references.size();
    if (key == keys::up) return nearest_row(page, bar, -1);
    if (key == keys::down) return nearest_row(page, bar, 1);
    if (key == keys::left) return (bar + count - 1) % count;
    if (key == keys::right) return (bar + 1) % count;
    const char typed = char(kit::key_char(key));
    if (typed > ' ' && typed < 0x7F) return with_first_character(page, bar, typed);
    return bar;
}

}  // namespace

help_page_choice wait_for_page_key(help_page_place place) {
    for (;;) {
        if (std::optional<help_page_choice> choice = paging(kit::get_key(), place)) return *choice;
    }
}

help_page_choice run_reference_menu(const help_screen_page& page, help_page_place place,
                                    kit::attribute reference_attr, kit::attribute bar_attr) {
    for (const help_reference& reference : page.references)
        draw_reference(page, reference, reference_attr);
    std::size_t bar = 0;
    draw_reference(page, page.references[bar], bar_attr);
    for (;;) {
        const kit::key_code key = kit::get_key();
        if (std::optional<help_page_choice> choice = paging(key, place)) return *choice;
        if (key == keys::enter) return {help_page_choice::follow, page.references[bar].text};
        const std::size_t moved = moved_bar(page, bar, key);
        if (moved == bar) continue;
        draw_reference(page, page.references[bar], reference_attr);
        bar = moved;
        draw_reference(page, page.references[bar], bar_attr);
    }
}

}  // namespace ui
