// The menu keys on a tree of the program's own shape: bar items that all have pull-downs
// except Quit (close after select); pull-downs nested in a pull-down and hanging from items
// without the pull-down flag (Others); a pull-down, vertical, remembering menu (Style
// settings) whose submenus are vertical and remembering without the pull-down type; a
// vertical menu that is no pull-down (print Engine). The run is rebuilt after Esc on the
// bar, as the program's main loop does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "kit/window.h"
#include "menu_records.h"

namespace {

using harness::key_for;
namespace keys = kit::keys;
using kit::key_code;
using menu_test::bar_attr;
using menu_test::hot_attr;
using menu_test::text_attr;

// Describes a whole menu tree as a table, builds it through the kit, plays key sequences on it and
// compares what the screen shows. build() walks the table from index 0 and gives the selecting
// items functions that write their tags to a log. shape_session owns that log and runs the tree,
// and where() turns the active window and the selection bar back into a name from the table. Both
// tests go through a list of cases and start a new session for each, so nothing remembered or
// logged carries over.
constexpr int no_submenu = -1;

// The table fills these fields by position, so a new field belongs at the end, with a default.
// Tags need not be unique: Others and Quit on the bar both have 4, but only Quit has a select
// function, so a 4 in the log comes from Quit.
struct item_def {
    int row, col;
    const char* text;
    char hot;
    kit::menu_tag tag;
    int flags = 0;
    bool selects = false;  // has a select function (it logs the item's tag)
    // Index into program_shape() of the menu this item opens.
    int submenu = no_submenu;
    key_code hot_key = 0;
};

// The corners are those of the outer window, border included. Item positions count from the first
// cell inside it: in Printing, whose top left corner is 1,21, the item at 0,0 appears on the
// screen at 2,22.
struct menu_def {
    const char* name;
    int top, left, bottom, right, border;
    // The width is handed to the kit as it stands and may exceed the window, as Printing's 75
    // does; 0 makes the bar as wide as the text.
    int type, bar_width;
    std::vector<item_def> items;
};

// Bits combined in a menu's type. In this tree they go with three answers to Left and Right: a
// menu with pull but not vertical moves on to the neighbouring bar item, one with both only
// closes, and one with vertical but not pull ignores the keys.
constexpr int pull = kit::menu_pull_down, vertical = kit::menu_vertical,
              remember = kit::menu_remember;
// close_after closes just the menu that holds the item; on the bar, that ends the run with the
// item's tag.
constexpr int has_pull_down = kit::item_has_pull_down, close_after = kit::item_close_after_select;

// Gives two submenus the same texts and different tags: base 400 makes 400, 401 and 412, base 500
// makes 500, 501 and 512. Since their windows coincide too, only a logged tag shows which of the
// two is open. Quit menu has no select function and leaves no trace in the log.
std::vector<item_def> style_items(kit::menu_tag base) {
    return {{0, 0, "A.......Bold face", 'A', base, 0, true},
            {1, 0, "B.....Normal face", 'B', base + 1, 0, true},
            {2, 0, "Quit menu", 'Q', base + 12, close_after}};
}

// Index 0 is the bar; submenus name the index of their menu.
const std::vector<menu_def>& program_shape() {
    // Submenus are found by position, so a menu inserted in the middle shifts the numbers after it
    // and each submenu index that points there must follow. The order here is not the building
    // order: the styles menu at index 7 is built from Style settings, before Others at index 6.
    static const std::vector<menu_def> menus = {
        {"bar",
         0,
         0,
         0,
         79,
         kit::border_none,
         kit::menu_horizontal,
         0,
         {{0, 2, "Files", 'F', 1, has_pull_down, false, 1},
          {0, 22, "Printing", 'P', 3, has_pull_down, false, 2},
          {0, 61, "Others", 'O', 4, has_pull_down, false, 6},
          {0, 73, "Quit", 'Q', 4, close_after, true}}},
        {"Files",
         1,
         1,
         8,
         27,
         kit::border_single,
         pull | remember,
         25,
         {{0, 0, "Load database  (Cntrl L)", 'L', 10, 0, true, no_submenu, keys::ctrl_l},
          {1, 0, "Erase database", 'E', 11, 0, true},
          {2, 0, "Quit menu", 'Q', 14}}},
        {"Printing",
         1,
         21,
         11,
         46,
         kit::border_single,
         pull | remember,
         75,
         {{0, 0, "Print all", 'P', 70, 0, true},
          {1, 0, "Style settings", 'S', 73, 0, false, 3},
          {2, 0, "print Engine", 'E', 75, 0, false, 5},
          {3, 0, "Quit menu", 'Q', 74}}},
        {"Style settings",
         5,
         30,
         14,
         46,
         kit::border_single,
         pull | vertical | remember,
         14,
         {{0, 0, "change line 1", '1', 100, 0, false, 4},
          {1, 0, "change line 2", '2', 101, 0, false, 7},
          {2, 0, "Quit menu", 'Q', 107, close_after, true}}},
        {"styles", 3, 40, 17, 60, kit::border_single, vertical | remember, 18, style_items(400)},
        {"print Engine",
         7,
         30,
         13,
         53,
         kit::border_single,
         vertical | remember,
         24,
         {{0, 0, "Normal mode", 'N', 190, 0, true},
          {1, 0, "Background mode", 'B', 191, 0, true},
          {2, 0, "Quit menu", 'Q', 194, close_after}}},
        {"Others",
         1,
         50,
         7,
         75,
         kit::border_single,
         pull | remember,
         23,
         {{0, 0, "Serial numbers", 'S', 60, 0, false, 8},
          {1, 0, "mOuse settings", 'O', 62, 0, false, 9},
          {2, 0, "Credits", 'C', 63, 0, true},
          {3, 0, "Quit menu", 'Q', 64}}},
        {"styles", 3, 40, 17, 60, kit::border_single, vertical | remember, 18, style_items(500)},
        {"Serial numbers",
         3,
         40,
         9,
         65,
         kit::border_single,
         pull | vertical | remember,
         23,
         {{0, 0, "Print serial no   [NO]", 'P', 80, 0, true},
          {1, 0, "Define/Edit serial no", 'D', 81, 0, true},
          {2, 0, "Quit menu", 'Q', 66}}},
        {"mOuse settings",
         5,
         40,
         10,
         66,
         kit::border_single,
         pull | vertical | remember,
         23,
         {{0, 0, "Point and shoot support", 'P', 230, 0, true},
          {1, 0, "Cursor key emulation", 'C', 231, 0, true},
          {2, 0, "Mouse sensitivity", 'H', 232, 0, true},
          {3, 0, "Quit menu", 'Q', 234}}},
    };
    return menus;
}

// Built as the program builds its tree: each submenu right after the item that opens it.
void build(int index, std::vector<std::string>& log) {
    const menu_def& menu = program_shape()[index];
    kit::menu_begin({.top = menu.top,
                     .left = menu.left,
                     .bottom = menu.bottom,
                     .right = menu.right,
                     .border = menu.border,
                     .border_attr = text_attr,
                     .text_attr = text_attr});
    for (const item_def& item : menu.items) {
        kit::action select;
        // The tag is copied into the function, but the log is held by reference and must outlive
        // the run.
        if (item.selects) select = [&log, tag = item.tag] { log.push_back(std::to_string(tag)); };
        kit::menu_item({.row = item.row,
                        .col = item.col,
                        .text = item.text,
                        .hot_char = item.hot,
                        .tag = item.tag,
                        .flags = item.flags,
                        .select = select,
                        .hot_key = item.hot_key,
                        .help = 0});
        // The submenu has to be built before the next item is added, because menu_begin attaches
        // it to the latest item. Its own menu_end then makes this menu current again. For Printing
        // the order is Style settings with everything below it, then print Engine with its menu,
        // then Quit menu.
        if (item.submenu != no_submenu) build(item.submenu, log);
    }
    kit::attribute not_selectable = index == 0 ? menu_test::bar_grey_attr : text_attr;
    // The initial tag decides only the first opening in a tree; after that, a menu with the
    // remember bit comes back on the item it was left on.
    kit::menu_end({.initial = menu.items.front().tag,
                   .type = menu.type,
                   .bar_width = menu.bar_width,
                   .text_attr = text_attr,
                   .hot_attr = hot_attr,
                   .not_selectable_attr = not_selectable,
                   .bar_attr = bar_attr});
}

// Builds and runs the tree until menu_run gives something other than -1.
struct shape_session {
    // Must stay declared before the session, whose function writes to it: members are constructed
    // in this order and destroyed in reverse, so the log is there for as long as the session is.
    std::vector<std::string> log;
    harness::session session{[this] {
        // Esc on the bar gives -1, and the loop then builds a new tree, with the bar back on Files
        // and nothing remembered. Quit gives its tag 4, which ends the session.
        for (;;) {
            build(0, log);
            kit::menu_tag tag = kit::menu_run();
            log.push_back("ended " + std::to_string(tag));
            if (tag != -1) return tag;
        }
    }};

    // Joins the entries with single spaces, so a run left through Quit reads "4 ended 4" and one
    // in which nothing ran gives an empty string.
    std::string joined_log() const {
        std::string out;
        for (const std::string& entry : log)
            out += (out.empty() ? "" : " ") + entry;
        return out;
    }
};

// "menu:item" for the active menu and the item under its selection bar, as the screen
// shows them; "ended" when the run is over.
std::string where(const shape_session& t) {
    const harness::session& s = t.session;
    // Checked first because after the run there is no menu window left to look up.
    if (s.finished()) return "ended";
    const kit::window_geometry g = kit::active_window_geometry();
    for (const menu_def& menu : program_shape()) {
        if (menu.top != g.top || menu.left != g.left) continue;
        const item_def& first = menu.items.front();
        const std::string first_text = first.text;
        // The corner alone is not enough: both styles menus and Serial numbers start at 3,40. The
        // first item's text separates Serial numbers from the other two, which are alike and give
        // the same name.
        if (s.text(g.inner_top + first.row, g.inner_left + first.col, int(first_text.size())) !=
            first_text) {
            continue;
        }
        for (const item_def& item : menu.items) {
            // The first cell is enough to find the bar, since the bar starts in the item's own
            // column.
            if (s.attr(g.inner_top + item.row, g.inner_left + item.col) == bar_attr) {
                return std::string(menu.name) + ":" + item.text;
            }
        }
        return std::string(menu.name) + ": no bar";
    }
    // No case expects this text, so the comparison fails and the message shows the whole screen.
    return "unknown window\n" + s.dump();
}

// The names from where() and the log complement each other: the first tells where the keys led,
// the second what ran on the way.
struct key_case {
    const char* name;
    std::vector<key_code> keys;
    const char* where;
    const char* log;  // the select functions that ran (their tags) and the ends of the run
};

key_code k(char ch) {
    return key_for(ch);
}

// Each sequence starts on a new tree with the bar on Files. For example, p, s and 2 open Printing,
// Style settings and the second styles menu; of the four Esc that follow, three close these menus
// and the fourth ends the run, which logs "ended -1" and starts a new tree on Files. An empty log
// is an expectation too: it shows that moving onto Quit with Left or Right does not run it.
const key_case key_cases[] = {
    {"Down on a bar item with a pull-down opens it",
     {keys::down},
     "Files:Load database  (Cntrl L)",
     ""},
    {"Down on Quit does nothing", {keys::left, keys::down}, "bar:Quit", ""},
    {"Left and Right on the bar wrap", {keys::left, keys::right, keys::right}, "bar:Printing", ""},
    {"Left in the leftmost pull-down reaches Quit without running it",
     {keys::down, keys::left},
     "bar:Quit",
     ""},
    {"Right in the rightmost pull-down reaches Quit without running it",
     {k('o'), keys::right},
     "bar:Quit",
     ""},
    {"Right opens the next bar item's pull-down", {k('f'), keys::right}, "Printing:Print all", ""},
    {"Left opens the previous bar item's pull-down",
     {k('p'), keys::left},
     "Files:Load database  (Cntrl L)",
     ""},
    {"Left in a nested pull-down closes only it",
     {k('o'), k('s'), keys::left},
     "Others:Serial numbers",
     ""},
    {"Right in a nested pull-down closes only it",
     {k('o'), k('o'), keys::right},
     "Others:mOuse settings",
     ""},
    {"Left in the pull-down under it then moves the bar on",
     {k('o'), k('s'), keys::left, keys::left},
     "Printing:Print all",
     ""},
    {"Left in Style settings closes it and Printing stays",
     {k('p'), k('s'), keys::left},
     "Printing:Style settings",
     ""},
    {"Right in Style settings closes it and Printing stays",
     {k('p'), k('s'), keys::down, keys::right},
     "Printing:Style settings",
     ""},
    {"A style submenu ignores Left and Right",
     {k('p'), k('s'), k('1'), keys::down, keys::left, keys::right},
     "styles:B.....Normal face",
     ""},
    {"print Engine ignores Left and Right",
     {k('p'), k('e'), keys::down, keys::left, keys::right},
     "print Engine:Background mode",
     ""},
    {"Up and Down wrap in a style submenu",
     {k('p'), k('s'), k('1'), keys::up},
     "styles:Quit menu",
     ""},
    {"A style item runs and its submenu stays",
     {k('p'), k('s'), k('2'), k('a')},
     "styles:A.......Bold face",
     "500"},
    {"Close after select in a style submenu closes only it",
     {k('p'), k('s'), k('1'), k('q')},
     "Style settings:change line 1",
     ""},
    {"Quit menu of Style settings runs its function and closes only Style settings",
     {k('p'), k('s'), k('q')},
     "Printing:Style settings",
     "107"},
    {"Esc closes one menu at a time",
     {k('p'), k('s'), k('2'), keys::escape},
     "Style settings:change line 2",
     ""},
    {"Esc from the bar ends the run and the new tree starts on Files",
     {k('p'), k('s'), k('2'), keys::escape, keys::escape, keys::escape, keys::escape},
     "bar:Files",
     "ended -1"},
    {"A pull-down reopens on the item it was left on",
     {keys::down, keys::down, keys::escape, keys::down},
     "Files:Erase database",
     ""},
    {"A pull-down reopened by Left or Right starts on its remembered item",
     {k('p'), k('e'), k('q'), keys::left, keys::right},
     "Printing:print Engine",
     ""},
    {"Nested menus remember their items",
     {k('p'), k('s'), k('2'), keys::down, keys::escape, keys::escape, k('s'), k('2')},
     "styles:B.....Normal face",
     ""},
    {"A nested pull-down left with Left remembers its item",
     {k('o'), k('s'), keys::down, keys::left, k('s')},
     "Serial numbers:Define/Edit serial no",
     ""},
    {"A new tree forgets what the old one remembered",
     {k('p'), k('s'), k('2'), keys::down, keys::escape, keys::escape, keys::escape, keys::escape,
      k('p'), k('s'), k('2')},
     "styles:A.......Bold face",
     "ended -1"},
    {"A hot key runs from inside a nested submenu",
     {k('p'), k('s'), k('1'), keys::ctrl_l},
     "styles:A.......Bold face",
     "10"},
    {"The hot character H of Mouse sensitivity selects it",
     {k('o'), k('o'), k('h')},
     "mOuse settings:Mouse sensitivity",
     "232"},
    {"Quit runs its function and ends the run with its tag", {k('q')}, "ended", "4 ended 4"},
};

TEST(menu_program_shape, menu_keys) {
    for (const key_case& c : key_cases) {
        SCOPED_TRACE(c.name);
        shape_session t;
        for (key_code key : c.keys)
            t.session.queue(key);
        // Screen and log are read only after this, when the queued keys have been dealt with.
        t.session.settle();
        EXPECT_EQ(where(t), c.where);
        EXPECT_EQ(t.joined_log(), c.log);
    }
}

struct drawing_case {
    const char* name;
    std::vector<key_code> keys;  // open the menu and put the bar on another item
    int row, col;                // the item's first cell on the screen
    std::string text;
    int hot_cell;   // -1: no cell highlighted
    // The width that remains after the cut to the window, not the one in the menu table.
    int bar_cells;  // 0: the bar is elsewhere
};

// Positions and widths follow from the menu table. print Engine spans columns 30 to 53 with a
// border, which leaves 31 to 52, so its bar of 24 is cut to 22; its top row is 7, so its first
// item is on row 8. The mouse menu has 25 inner columns, and its bar of 23 fits uncut.
const drawing_case drawing_cases[] = {
    {"Bar items are as wide as their texts", {}, 0, 2, "Files", -1, 5},
    {"A bar item off the bar shows its hot character", {}, 0, 22, "Printing", 0, 0},
    {"Printing's bar of 75 is cut to its 24 inner columns", {k('p')}, 2, 22, "Print all", -1, 24},
    {"print Engine's bar of 24 is cut to its 22 inner columns",
     {k('p'), k('e')},
     8,
     31,
     "Normal mode",
     -1,
     22},
    {"The first occurrence of the exact hot character is highlighted",
     {k('o')},
     3,
     51,
     "mOuse settings",
     1,
     0},
    {"A digit as hot character", {k('p'), k('s')}, 7, 31, "change line 2", 12, 0},
    {"A hot character that does not occur highlights nothing",
     {k('o'), k('o')},
     8,
     41,
     "Mouse sensitivity",
     -1,
     0},
    {"Under the bar no hot character is highlighted",
     {k('o'), k('o'), keys::down, keys::down},
     8,
     41,
     "Mouse sensitivity",
     -1,
     23},
};

TEST(menu_program_shape, items_and_bars) {
    for (const drawing_case& c : drawing_cases) {
        SCOPED_TRACE(c.name);
        shape_session t;
        for (key_code key : c.keys)
            t.session.queue(key);
        t.session.settle();
        const harness::session& s = t.session;
        // Stops the test if the text is elsewhere, since the attributes checked below would then
        // belong to other cells.
        ASSERT_EQ(s.text(c.row, c.col, int(c.text.size())), c.text) << s.dump();
        // Covers the longer of text and bar: "Mouse sensitivity" has 17 characters, but under the
        // bar 23 cells are checked.
        const int cells = std::max(int(c.text.size()), c.bar_cells);
        for (int i = 0; i < cells; ++i) {
            // The bar is tested first because it hides the highlight of the hot character. A
            // hot_cell of -1 matches no cell, as i starts at 0.
            kit::attribute expected = i < c.bar_cells   ? bar_attr
                                      : i == c.hot_cell ? hot_attr
                                                        : text_attr;
            EXPECT_EQ(s.attr(c.row, c.col + i), expected) << "cell " << i;
        }
        if (c.bar_cells > 0) {
            // Catches a bar that is too wide, which the loop cannot see. For Printing this is
            // column 22 + 24 = 46, the window's right border.
            EXPECT_NE(s.attr(c.row, c.col + c.bar_cells), bar_attr) << "the bar ends there";
        }
    }
}

}  // namespace
