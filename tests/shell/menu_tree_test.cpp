// The menu tree as the user meets it: the bar, every pull-down and submenu with its texts,
// position, hot characters and bar width, moving across the bar, Esc, hot keys and Quit.
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "harness/harness.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/menu.h"
#include "shell/main_screen.h"
#include "shell/menu_tree.h"
#include "shell/program_entry.h"
#include "shell/program_state.h"

namespace {

namespace keys = kit::keys;
using harness::key_for;

// These tests run the program in a harness session, press keys as a user would, and compare
// characters, colours and help categories with fixed tables. The path tables hold the hot
// characters that lead from the bar to a menu, so one test body can reach any depth. expect_bar_on
// is the shared check of which bar item is highlighted. Tests that must see which command ran
// build the menu tree themselves and replace the rows' callbacks first. Texts, positions and
// colours are matched exactly, so a change to the menu tree needs the same change here.
constexpr std::uint8_t menu_attr = 0x70, hot_attr = 0x74, selection_attr = 0x0F;

struct bar_item {
    int col;
    const char* text;
};
// Columns count from 0. The order is the bar's own order, and tests refer to items by index here,
// so 0 is Files, 3 is Searching and 6 is Quit.
const bar_item bar_items[] = {{2, "Files"},   {11, "Labels"}, {22, "Printing"}, {35, "Searching"},
                              {49, "Macros"}, {61, "Others"}, {73, "Quit"}};

// Takes an index into bar_items, from 0 to 6, not a screen column. It looks at all seven items, so
// a highlight left behind on the old item fails as surely as a missing one on the new.
void expect_bar_on(const harness::session& run, int selected) {
    SCOPED_TRACE(testing::Message() << "bar on " << bar_items[selected].text << run.dump());
    // The 7 has to follow the number of entries in bar_items.
    for (int i = 0; i < 7; ++i) {
        const bar_item& item = bar_items[i];
        const int length = int(std::strlen(item.text));
        const std::uint8_t attr = i == selected ? selection_attr : menu_attr;
        // The hot character is each text's first letter.
        EXPECT_EQ(run.attr(0, item.col), i == selected ? selection_attr : hot_attr) << item.text;
        // Covers the text after its first letter, which was checked above because it has a colour
        // of its own while unselected. Files starts at column 2 with 5 letters, so this is columns
        // 3 to 6.
        EXPECT_TRUE(run.rect_has_attr(0, item.col + 1, 0, item.col + length - 1, attr))
            << item.text;
        // The highlight has to stop with the text: for Files, column 7 keeps the menu colour even
        // when Files is selected.
        EXPECT_EQ(run.attr(0, item.col + length), menu_attr) << item.text;
    }
}

TEST(menu_bar, shows_every_item_at_its_column_with_files_selected) {
    harness::session run(shell::program_main);
    // Each replace swaps as many blanks as the text is long, so the string stays 80 wide and the
    // comparison also proves that the gaps between items are blank.
    std::string expected(80, ' ');
    for (const bar_item& item : bar_items)
        expected.replace(item.col, std::strlen(item.text), item.text);
    EXPECT_EQ(run.row_text(0), expected);
    EXPECT_EQ(run.attr(0, 0), menu_attr);
    EXPECT_EQ(run.attr(0, 79), menu_attr);
    expect_bar_on(run, 0);
}

struct item_text {
    const char* text;
    // Case counts: the first match of this character in the text is the one expected in the hot
    // colour. In "step Forward       (F4) " that is the F of Forward, at index 5, not the one in
    // (F4).
    char hot;
};

// The four edges are the border cells, counted from 0, so items begin at top + 1 and left + 1. In
// the cases below bottom is top + number of items + 1: Files has 6 items, from row 2 to row 7,
// between borders at 1 and 8. Adding an item to a menu therefore moves its bottom too.
struct pull_down_case {
    const char* name;
    std::vector<char> path;  // hot characters typed from the bar
    int top, left, bottom, right;
    int bar_width;  // cells of the selection bar, as the window limits it
    std::vector<item_text> items;
};

// The style menus for a single line and for all lines show the same thirteen items, so their cases
// share this list.
std::vector<item_text> style_items() {
    return {{"A.......Bold face", 'A'}, {"B.....Normal face", 'B'}, {"C....Left Justify", 'C'},
            {"D...Right justify", 'D'}, {"E..Centre justify", 'E'}, {"F....Double width", 'F'},
            {"G....Single width", 'G'}, {"H....User Defined", 'H'}, {"I.............NLQ", 'I'},
            {"J...........Draft", 'J'}, {"K.........Italics", 'K'}, {"L.....Non-italics", 'L'},
            {"Quit menu", 'Q'}};
}

const pull_down_case pull_down_cases[] = {
    {"Files",
     {'f'},
     1,
     1,
     8,
     27,
     25,
     {{"Load database  (Cntrl L)", 'L'},
      {"Erase database", 'E'},
      {"Rename database", 'R'},
      {"Directory", 'D'},
      {"Import data", 'I'},
      {"Quit menu", 'Q'}}},
    {"Labels",
     {'l'},
     1,
     10,
     11,
     36,
     24,
     {{"Add label          (F2)", 'A'},
      {"Delete label  (Cntrl D)", 'D'},
      {"Edit label         (F5)", 'E'},
      {"Type 'n print      (F6)", 'T'},
      {"step Forward       (F4) ", 'F'},
      {"step Back          (F3)", 'B'},
      {"Mark/unmark label  (F7)", 'M'},
      {"Jump to label (Cntrl J) ", 'J'},
      {"Quit menu", 'Q'}}},
    {"Printing",
     {'p'},
     1,
     21,
     11,
     46,
     24,
     {{"Print all", 'P'},
      {"print Marked", 'M'},
      {"print Current    (F8)", 'C'},
      {"Style settings", 'S'},
      {"print Engine", 'E'},
      {"printer setUp", 'U'},
      {"pAge settings", 'A'},
      {"send Form feed", 'F'},
      {"Quit menu", 'Q'}}},
    {"Style settings",
     {'p', 's'},
     5,
     30,
     14,
     46,
     14,
     {{"change line 1", '1'},
      {"change line 2", '2'},
      {"change line 3", '3'},
      {"change line 4", '4'},
      {"change line 5", '5'},
      {"change line 6", '6'},
      {"change All", 'A'},
      {"Quit menu", 'Q'}}},
    {"style of line 1", {'p', 's', '1'}, 3, 40, 17, 60, 18, style_items()},
    {"style of line 6", {'p', 's', '6'}, 3, 40, 17, 60, 18, style_items()},
    {"style of all lines", {'p', 's', 'a'}, 3, 40, 17, 60, 18, style_items()},
    {"print Engine",
     {'p', 'e'},
     7,
     30,
     13,
     53,
     22,
     {{"Normal mode", 'N'},
      {"Background mode", 'B'},
      {"Memory resident mode", 'M'},
      {"backround Speed: 2", 'S'},
      {"Quit menu", 'Q'}}},
    {"Searching",
     {'s'},
     1,
     34,
     11,
     59,
     23,
     {{"Add search info", 'A'},
      {"Edit search info", 'E'},
      {"search Type       [AND]", 'T'},
      {"Next matching     (F10)", 'N'},
      {"Previous matching  (F9)", 'P'},
      {"Mark all matching", 'M'},
      {"mark all nOt matching", 'O'},
      {"Unmark all", 'U'},
      {"Quit menu", 'Q'}}},
    {"Macros",
     {'m'},
     1,
     48,
     6,
     75,
     24,
     {{"Playback macro (Cntrl M)", 'P'},
      {"Record macro   (Cntrl R)", 'R'},
      {"Adjust playback speed   ", 'A'},
      {"Quit menu", 'Q'}}},
    {"Others",
     {'o'},
     1,
     50,
     7,
     75,
     23,
     {{"Serial numbers", 'S'},
      {"Move windows", 'M'},
      {"mOuse settings", 'O'},
      {"Credits", 'C'},
      {"Quit menu", 'Q'}}},
    {"Serial numbers",
     {'o', 's'},
     3,
     40,
     9,
     65,
     23,
     {{"Print serial no   [NO]", 'P'},
      {"Define/Edit serial no", 'D'},
      {"Load serial number", 'L'},
      {"Save serial number", 'S'},
      {"Quit menu", 'Q'}}},
    {"Move windows",
     {'o', 'm'},
     3,
     40,
     9,
     65,
     23,
     {{"move Search window", 'S'},
      {"move Label window", 'L'},
      {"move Info window", 'I'},
      {"move Macro window", 'M'},
      {"Quit menu", 'Q'}}},
    {"mOuse settings",
     {'o', 'o'},
     5,
     40,
     10,
     66,
     23,
     {{"Point and shoot support", 'P'},
      {"Cursor key emulation", 'C'},
      {"Mouse sensitivity", 'H'},
      {"Quit menu", 'Q'}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Without it a failing case would be printed as raw bytes.
void PrintTo(const pull_down_case& menu, std::ostream* out) {
    *out << menu.name;
}

class pull_down : public testing::TestWithParam<pull_down_case> {};

// Each key of the path opens one level, so {'p', 's', '1'} goes through Printing and Style
// settings to the menu under test. Only the last menu opened is measured.
TEST_P(pull_down, opens_where_it_belongs_with_its_items) {
    const pull_down_case& menu = GetParam();
    harness::session run(shell::program_main);
    for (char hot : menu.path)
        run.press(key_for(hot));
    SCOPED_TRACE(run.dump());

    // Border, colours and the standard shadow.
    EXPECT_EQ(run.cell(menu.top, menu.left).ch, 0xDA);
    EXPECT_EQ(run.cell(menu.bottom, menu.right).ch, 0xD9);
    EXPECT_EQ(run.attr(menu.top, menu.left), menu_attr);
    // The shadow is sampled once on each side: one column right of the right border, starting a
    // row below the top, and one row under the bottom border.
    EXPECT_EQ(run.attr(menu.top + 1, menu.right + 1), 0x08);
    EXPECT_EQ(run.attr(menu.bottom + 1, menu.left + 2), 0x08);

    // Cells between the two borders: 27 - 1 - 1 = 25 for Files.
    const int inner = menu.right - menu.left - 1;
    for (int row = 0; row < int(menu.items.size()); ++row) {
        const item_text& item = menu.items[row];
        const int screen_row = menu.top + 1 + row;
        const std::string text = item.text;
        SCOPED_TRACE(text);
        EXPECT_EQ(run.text(screen_row, menu.left + 1, int(text.size())), text);
        // The first item lies under the selection bar, which hides the hot colour; its colours are
        // checked after the loop.
        if (row == 0) continue;
        // The search is case sensitive, so "pAge settings" gives index 1. "Mouse sensitivity" has
        // the hot key H, which is not in its text: find returns npos and the whole row is then
        // expected in the plain menu colour.
        const std::size_t hot = text.find(item.hot);
        for (int col = 0; col < inner; ++col) {
            const bool is_hot = hot != std::string::npos && col == int(hot);
            EXPECT_EQ(run.attr(screen_row, menu.left + 1 + col), is_hot ? hot_attr : menu_attr)
                << "column " << col;
        }
    }
    // The selection bar starts on the first item and is bar_width cells wide.
    EXPECT_TRUE(run.rect_has_attr(menu.top + 1, menu.left + 1, menu.top + 1,
                                  menu.left + menu.bar_width, selection_attr));
    // Some bars are narrower than the window. Macros has 26 inner cells and a bar of 24, so column
    // 73 must not be highlighted. Where the widths are equal, as in Files, the next cell is the
    // border and there is nothing to check.
    if (menu.bar_width < inner) {
        EXPECT_NE(run.attr(menu.top + 1, menu.left + 1 + menu.bar_width), selection_attr);
    }
}

INSTANTIATE_TEST_SUITE_P(every_menu, pull_down, testing::ValuesIn(pull_down_cases),
                         [](const testing::TestParamInfo<pull_down_case>& test_case) {
                             std::string name;
                             for (char ch : std::string(test_case.param.name))
                                 if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                             return name;
                         });

// Quit has no pull-down, and reaching it sideways from an open one must only highlight it. The
// session still running shows that the command was not taken.
TEST(menu_bar, left_from_files_and_right_from_others_move_the_bar_to_quit_without_running_it) {
    harness::session run(shell::program_main);
    run.press({key_for('f'), keys::left});
    EXPECT_FALSE(run.finished());
    expect_bar_on(run, 6);
    // Row 2, column 2 is where the first item of Files stood, so this shows the pull-down has
    // closed.
    EXPECT_NE(run.text(2, 2, 13), "Load database");

    run.press({key_for('o'), keys::right});
    EXPECT_FALSE(run.finished());
    expect_bar_on(run, 6);
}

// With a pull-down open, Right and Left carry the open state along: the neighbour's first item
// appears at once on row 2, one column inside its left border.
TEST(menu_bar, right_from_a_pull_down_opens_the_next_one) {
    harness::session run(shell::program_main);
    run.press({key_for('f'), keys::right});
    expect_bar_on(run, 1);
    EXPECT_EQ(run.text(2, 11, 23), "Add label          (F2)");
    run.press(keys::left);
    expect_bar_on(run, 0);
    EXPECT_EQ(run.text(2, 2, 24), "Load database  (Cntrl L)");
}

// Here no pull-down is open, so the arrows only move the highlight. The last Right goes on to
// Labels to show that the bar moves normally after wrapping.
TEST(menu_bar, left_and_right_on_the_bar_wrap_between_files_and_quit) {
    harness::session run(shell::program_main);
    run.press(keys::left);
    expect_bar_on(run, 6);
    run.press(keys::right);
    expect_bar_on(run, 0);
    run.press(keys::right);
    expect_bar_on(run, 1);
}

// Print Engine hangs below Printing, and its first item must still be at row 8, column 31, with
// the bar on Printing (index 2).
TEST(menu_bar, vertical_submenus_ignore_left_and_right) {
    harness::session run(shell::program_main);
    run.press({key_for('p'), key_for('e'), keys::left, keys::right});
    EXPECT_EQ(run.text(8, 31, 11), "Normal mode");
    expect_bar_on(run, 2);
}

// Esc does two different things: in a pull-down it closes just that menu, which keeps its selected
// item, while on the bar itself it resets the selections and puts the info window back on top.
// Cell (11, 39) tells which window is in front, as the label window's edge and the info window's
// corner both fall there.
TEST(menu_bar, esc_on_the_bar_rebuilds_the_tree) {
    harness::session run(shell::program_main);
    run.press({key_for('l'), keys::down, keys::down, keys::down});
    // The first item is on row 2, so three Downs reach row 5.
    EXPECT_EQ(run.attr(5, 11), selection_attr);  // "Type 'n print"
    // Closing the pull-down and opening it again: it remembers the item.
    run.press({keys::escape, key_for('l')});
    EXPECT_EQ(run.attr(5, 11), selection_attr);
    EXPECT_EQ(run.cell(11, 39).ch, 0xC4);  // the label window lies over the info window
    EXPECT_EQ(run.attr(11, 39), 0x1F);

    // The first Esc closes Labels, the second is pressed on the bar and causes the reset.
    run.press({keys::escape, keys::escape});
    EXPECT_FALSE(run.finished());
    expect_bar_on(run, 0);
    EXPECT_EQ(run.cell(11, 39).ch, 0xC0);  // the info window is on top again
    EXPECT_EQ(run.attr(11, 39), 0x30);
    run.press(key_for('l'));
    EXPECT_EQ(run.attr(2, 11), selection_attr);
    // Column 12 is used because column 11 holds the hot T, which has the hot colour when the row
    // is not selected.
    EXPECT_EQ(run.attr(5, 12), menu_attr);
}

// The buffers are filled before program_main starts, so the menus must show what is already there
// instead of default texts. Each replacement is as long as the text it stands for, which keeps the
// row's layout.
TEST(menu_bar, rewritable_item_texts_show_what_their_buffers_hold) {
    harness::session run([] {
        shell::program_state& st = shell::state();
        std::strcpy(st.printing.speed_text, "backround Speed: 4");
        std::strcpy(st.search.search_type_text, "search Type        [OR]");
        std::strcpy(st.serial.serial_print_text, "Print serial no  [YES]");
        return shell::program_main();
    });
    run.press({key_for('p'), key_for('e')});
    EXPECT_EQ(run.text(11, 31, 18), "backround Speed: 4");
    // Two Escs go from Print Engine through Printing to the bar; only there does 's' mean
    // Searching.
    run.press({keys::escape, keys::escape, key_for('s')});
    EXPECT_EQ(run.text(4, 35, 23), "search Type        [OR]");
    run.press({keys::escape, key_for('o'), key_for('s')});
    EXPECT_EQ(run.text(4, 41, 22), "Print serial no  [YES]");
}

// A hot key pressed while another pull-down is open runs its item's command there and then;
// the pull-down stays open.
TEST(menu_hot_keys, hot_key_in_an_open_pull_down_runs_its_item) {
    struct hot_key_case {
        const char* item;
        kit::key_code key;
    };
    // The four items belong to Labels, Files, Searching and Printing, none of them the open Macros
    // menu, so the command can only be found by searching beyond the open pull-down.
    for (hot_key_case hot : {hot_key_case{"Add label          (F2)", keys::function_key(2)},
                             {"Load database  (Cntrl L)", keys::ctrl_l},
                             {"Next matching     (F10)", keys::function_key(10)},
                             {"print Current    (F8)", keys::function_key(8)}}) {
        SCOPED_TRACE(hot.item);
        // Static, so that the callback can count without capturing anything. It outlives one pass
        // of the loop and has to be reset for each key.
        static std::atomic<int> runs;
        runs = 0;
        // The name is held as a std::string so that the comparison with row.text goes by
        // characters; it must match the menu text to the last blank.
        harness::session run([item = std::string(hot.item)] {
            shell::menu_tree tree = shell::main_menu_tree();
            for (shell::menu_spec& menu : tree) {
                for (shell::menu_row& row : menu.rows) {
                    if (row.text == item) row.select = [] { ++runs; };
                }
            }
            // The callbacks must be in place before the tree is built from these rows. menu_run
            // then runs the menus alone, without the rest of the program's start.
            shell::build_menu_tree(tree);
            return kit::menu_run();
        });
        run.press(key_for('m'));  // the Macros pull-down
        run.press(hot.key);
        EXPECT_EQ(runs, 1);
        EXPECT_EQ(run.text(2, 49, 24), "Playback macro (Cntrl M)");
    }
}

// Every menu hot key runs the command of its own item, and of no other, from the bar.
TEST(menu_hot_keys, every_hot_key_runs_its_own_item) {
    struct hot_key_case {
        kit::key_code key;
        const char* item;
    };
    const hot_key_case hot_keys[] = {
        {keys::ctrl_l, "Load database  (Cntrl L)"}, {keys::f2, "Add label          (F2)"},
        {keys::ctrl_d, "Delete label  (Cntrl D)"},  {keys::f5, "Edit label         (F5)"},
        {keys::f6, "Type 'n print      (F6)"},      {keys::f4, "step Forward       (F4) "},
        {keys::f3, "step Back          (F3)"},      {keys::f7, "Mark/unmark label  (F7)"},
        {keys::ctrl_j, "Jump to label (Cntrl J) "}, {keys::f8, "print Current    (F8)"},
        {keys::f10, "Next matching     (F10)"},     {keys::f9, "Previous matching  (F9)"},
        {keys::ctrl_m, "Playback macro (Cntrl M)"}, {keys::ctrl_r, "Record macro   (Cntrl R)"},
    };
    // Collects the text of each row whose command runs, in order. Comparing the whole list with
    // one entry catches a wrong command, a second one and none at all.
    static std::vector<std::string> ran;
    ran.clear();
    harness::session run([] {
        shell::menu_tree tree = shell::main_menu_tree();
        for (shell::menu_spec& menu : tree) {
            for (shell::menu_row& row : menu.rows) {
                // Rows without a command are left without one, so the tree keeps its shape and
                // only existing commands are replaced by recorders.
                if (row.select)
                    row.select = [text = std::string(row.text)] { ran.push_back(text); };
            }
        }
        shell::build_menu_tree(tree);
        return kit::menu_run();
    });
    for (const hot_key_case& hot : hot_keys) {
        SCOPED_TRACE(hot.item);
        ran.clear();
        run.press(hot.key);
        EXPECT_EQ(ran, std::vector<std::string>{hot.item});
        // One session serves all the keys, and a hot key must leave the highlight on Files, ready
        // for the next.
        expect_bar_on(run, 0);
    }
}

// The help category of each item is current while the selection bar is on it (F1 shows that
// page), on the bar and in every pull-down and submenu.
struct help_case {
    const char* name;
    std::vector<char> path;  // hot characters typed from the bar
    std::vector<int> help;   // item by item, from the first
};

void PrintTo(const help_case& c, std::ostream* out) {
    *out << c.name;
}

// Twelve style items and then 7, the category that Quit menu has in every pull-down and submenu
// listed here.
const std::vector<int> style_help = {35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46, 7};

const help_case help_cases[] = {
    {"Bar", {}, {1, 8, 18, 51, 63, 63, 90}},
    {"Files", {'f'}, {2, 3, 4, 5, 6, 7}},
    {"Labels", {'l'}, {9, 10, 11, 12, 13, 14, 15, 16, 7}},
    {"Printing", {'p'}, {19, 20, 21, 22, 23, 24, 25, 26, 7}},
    {"StyleSettings", {'p', 's'}, {28, 29, 30, 31, 32, 33, 34, 7}},
    {"StyleOfLine2", {'p', 's', '2'}, style_help},
    {"StyleOfAllLines", {'p', 's', 'a'}, style_help},
    {"PrintEngine", {'p', 'e'}, {47, 48, 49, 50, 7}},
    {"Searching", {'s'}, {52, 53, 54, 55, 56, 57, 58, 59, 7}},
    {"Macros", {'m'}, {60, 61, 62, 7}},
    {"Others", {'o'}, {64, 69, 74, 78, 7}},
    {"SerialNumbers", {'o', 's'}, {65, 66, 67, 68, 7}},
    {"MoveWindows", {'o', 'm'}, {70, 71, 72, 73, 7}},
    {"MouseSettings", {'o', 'o'}, {75, 76, 77, 7}},
};

class menu_help : public testing::TestWithParam<help_case> {};

// Reads the category first and then moves, once per item, so the list begins with the item
// selected on opening. Files takes six readings and six Downs, and the sixth Down wraps to the
// first item, which the last check relies on.
TEST_P(menu_help, every_item_carries_its_help_category) {
    const help_case& menu = GetParam();
    harness::session run(shell::program_main);
    for (char hot : menu.path)
        run.press(key_for(hot));
    // The bar runs sideways and the menus downwards.
    const kit::key_code next = menu.path.empty() ? keys::right : keys::down;
    std::vector<int> seen;
    for (std::size_t item = 0; item < menu.help.size(); ++item) {
        seen.push_back(kit::current_help_category());
        run.press(next);
    }
    EXPECT_EQ(seen, menu.help);
    // The bar has come round to the first item again.
    EXPECT_EQ(kit::current_help_category(), menu.help.front());
}

INSTANTIATE_TEST_SUITE_P(every_menu, menu_help, testing::ValuesIn(help_cases),
                         [](const testing::TestParamInfo<help_case>& test_case) {
                             return std::string(test_case.param.name);
                         });

// Inside a menu 'q' picks Quit menu, which closes that one level; on the bar the same key would
// end the program. From Move windows it therefore leads back to Others, not to the bar.
TEST(menu_bar, quit_menu_closes_its_pull_down_and_leaves_the_bar_where_it_was) {
    harness::session run(shell::program_main);
    run.press({key_for('s'), key_for('q')});
    EXPECT_FALSE(run.finished());
    EXPECT_NE(run.text(2, 35, 15), "Add search info");
    expect_bar_on(run, 3);
    run.press({key_for('o'), key_for('m'), key_for('q')});
    EXPECT_EQ(run.text(2, 51, 14), "Serial numbers");  // Others is open again
    EXPECT_NE(run.text(4, 41, 18), "move Search window");
}

TEST(menu_hooks, style_items_set_the_target_line) {
    harness::session run(shell::program_main);
    run.press({key_for('p'), key_for('s'), keys::down, keys::down});
    EXPECT_EQ(shell::state().printing.style_target, 3);
    run.press(key_for('a'));
    EXPECT_EQ(shell::state().printing.style_target, 99);
}

// The status is read only after the session has finished, hence the ASSERT. The screen left behind
// must be blank in one colour, with the cursor at the top left corner.
TEST(quit, ends_the_program_with_status_four_on_a_clean_screen) {
    harness::session run(shell::program_main);
    run.press(key_for('q'));
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exit_code(), 4);
    EXPECT_TRUE(run.rect_has_attr(0, 0, 24, 79, 0x0F));
    EXPECT_EQ(run.text(12, 0, 80), std::string(80, ' '));
    EXPECT_EQ(run.row_text(0), std::string(80, ' '));
    EXPECT_EQ(run.cursor_row(), 0);
    EXPECT_EQ(run.cursor_col(), 0);
    EXPECT_EQ(run.dump().find("(hidden)"), std::string::npos);
}

TEST(quit, quit_reached_with_the_arrow_keys_and_enter) {
    harness::session run(shell::program_main);
    // Left wraps from Files to Quit, and Enter then runs it.
    run.press({keys::left, keys::enter});
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exit_code(), 4);
}

// Runs the steps of the program one by one, with start-up and the main screen before the loop. The
// loop's return value becomes the exit code, so Quit's tag has to be the same 4 that the program
// ends with.
TEST(quit, main_loop_returns_quits_tag) {
    harness::session run([] {
        shell::start_up(shell::every_buffer_available);
        shell::build_main_screen();
        return int(shell::main_loop());
    });
    run.press(key_for('q'));
    ASSERT_TRUE(run.finished());
    EXPECT_EQ(run.exit_code(), 4);
}

}  // namespace
