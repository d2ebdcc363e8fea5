// Menu items on the screen: the cells an item covers, their characters and attributes.
#include "kit/detail/menu_draw.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "kit/window.h"

namespace kit::detail {

namespace {

struct item_span {
    int bar = 0;     // cells of the selection bar from the item's column
    int extent = 0;  // cells the item covers: the bar, or its text when that reaches further
};

// Bar width 0 makes the bar as wide as the text (after the text position); every bar and
// text is cut at the right edge of the interior.
item_span span_of(const menu_record& menu, const menu_item_record& item) {
    int text_end = menu.text_position + int(std::strlen(item.text));
    int room = menu.interior_cols() - item.col;
    item_span span;
    span.bar = std::min(menu.bar_width > 0 ? menu.bar_width : text_end, room);
    span.extent = std::min(std::max(span.bar, text_end), room);
    return span;
}

// The hot character's cell: the first occurrence of that exact character in the text.
int hot_char_offset(const menu_item_record& item) {
    if (item.hot_char == 0) return -1;
    const char* hit = std::strchr(item.text, item.hot_char);
    return hit ? int(hit - item.text) : -1;
}

// Writes the cells in runs of one attribute each.
void put_cells(window_handle window, int row, int col, const std::string& chars,
               const std::string& attrs) {
    std::size_t start = 0;
    while (start < chars.size()) {
        std::size_t end = start + 1;
        while (end < chars.size() && attrs[end] == attrs[start])
            ++end;
        window_print_to(window, row, col + int(start), attribute(attrs[start]),
                        chars.substr(start, end - start).c_str());
        start = end;
    }
}

}  // namespace

void draw_menu_item(menu_record& menu, window_handle window, int index, bool under_bar) {
    menu_item_record& item = menu.items[index];
    item_span span = span_of(menu, item);
    // Cells a longer text covered before are blanked in the window's own attribute.
    int width = std::max(span.extent, std::min(item.drawn_width, menu.interior_cols() - item.col));
    std::string chars(width, ' ');
    std::string attrs(width, char(menu.window_attr));
    int text_length = int(std::strlen(item.text));
    for (int i = 0; i < text_length && menu.text_position + i < span.extent; ++i) {
        chars[menu.text_position + i] = item.text[i];
    }
    attribute normal = item.selectable() ? menu.text_attr : menu.not_selectable_attr;
    for (int cell = 0; cell < span.extent; ++cell) {
        attrs[cell] = char(under_bar && cell < span.bar ? menu.bar_attr : normal);
    }
    int hot = hot_char_offset(item);
    int hot_cell = menu.text_position + hot;
    bool hot_shown = hot >= 0 && item.selectable() && hot_cell < span.extent &&
                     !(under_bar && hot_cell < span.bar);
    if (hot_shown) attrs[hot_cell] = char(menu.hot_attr);
    put_cells(window, item.row, item.col, chars, attrs);
    item.drawn_width = span.extent;
}

void draw_menu_items(menu_record& menu, window_handle window, int bar_item) {
    for (int i = 0; i < int(menu.items.size()); ++i)
        draw_menu_item(menu, window, i, i == bar_item);
}

int menu_item_at(const menu_record& menu, int screen_row, int screen_col) {
    int row = screen_row - (menu.top + menu.inset());
    int col = screen_col - (menu.left + menu.inset());
    for (int i = 0; i < int(menu.items.size()); ++i) {
        const menu_item_record& item = menu.items[i];
        if (item.row == row && col >= item.col && col < item.col + span_of(menu, item).extent) {
            return i;
        }
    }
    return -1;
}

}  // namespace kit::detail
