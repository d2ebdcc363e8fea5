// Switching between AND and OR: the menu item and the search window show the type in force.
#include <cstring>
#include <string_view>

#include "kit/window.h"
#include "search/search_commands.h"
#include "search/search_criteria.h"
#include "search/search_state.h"
#include "ui/main_screen_state.h"

namespace search {

namespace {

struct search_type_texts {
    int type;
    std::string_view item_text;  // the Searching menu's item
    const char* window_text;     // the search window, row 5
};

constexpr search_type_texts type_texts[] = {
    {search_and, "search Type       [AND]", "Type [AND]"},
    {search_or, "search Type        [OR]", "Type [OR ]"},
};
// Both item texts have the same length, so the item keeps its width.
static_assert(type_texts[0].item_text.size() == type_texts[1].item_text.size());
static_assert(type_texts[0].item_text.size() < sizeof(search_state::search_type_text));

// Where the item sits in the open Searching menu (the active window while the command runs),
// and the selection bar's attribute.
constexpr int item_row = 2;
constexpr int item_col = 0;
constexpr kit::attribute item_bar_attr = 0x0F;
constexpr int type_row = 5;
constexpr int type_col = 1;
constexpr kit::attribute search_window_attr = 0x13;

}  // namespace

void toggle_search_type() {
    auto& state = search::state();
    const search_type_texts& next = type_texts[state.criteria.search_type == search_and ? 1 : 0];
    char* item_text = state.search_type_text;
    std::memcpy(item_text, next.item_text.data(), next.item_text.size());
    item_text[next.item_text.size()] = '\0';
    kit::window_print(item_row, item_col, item_bar_attr, item_text);
    state.criteria.search_type = next.type;
    kit::window_print_to(ui::main_screen().search_window, type_row, type_col, search_window_attr,
                         next.window_text);
}

}  // namespace search
