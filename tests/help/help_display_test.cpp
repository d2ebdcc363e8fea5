// F1 through the whole program: the page for what the user is doing, paging with its
// indicator in the bottom border, cross-references, the messages, and the keys that do
// nothing while help is shown.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "help_samples.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/window.h"
#include "ui/help_display.h"

namespace {

using namespace help_test;
using harness::key_for;

constexpr std::uint8_t help_attr = 0x70, reference_attr = 0x74, bar_attr = 0x0F;
const std::string press_a_key = "Press a key to continue.";

// The bottom border's indicator, '-' standing for the border's line character.
std::string indicator(const harness::session& run) {
    std::string text = run.text(bottom_border, indicator_col, 9);
    for (char& ch : text) {
        if (std::uint8_t(ch) == 0xC4) ch = '-';
    }
    return text;
}

bool help_shown(const harness::session& run) {
    return run.text(0, 36, 8) == "[ Help ]";
}

TEST(help_display, bar_item_and_pull_down_item_show_their_own_sections) {
    auto run = run_with_help(sample_help_file());
    run->press(keys::f1);
    ASSERT_TRUE(help_shown(*run)) << run->dump();
    EXPECT_EQ(run->attr(0, 36), help_attr);
    EXPECT_EQ(page_line(*run, 0), "Files menu");
    EXPECT_TRUE(run->rect_has_attr(0, 0, 24, 0, help_attr));
    run->press(keys::escape);
    EXPECT_FALSE(help_shown(*run));
    EXPECT_EQ(run->text(0, 2, 5), "Files");  // the bar is back, still on Files
    run->press({key_for('f'), keys::down, keys::f1});
    EXPECT_EQ(page_line(*run, 0), "Erase database page");
    run->press(keys::escape);
    EXPECT_EQ(run->text(3, 2, 14), "Erase database");  // the pull-down waits where it was
}

// Inside a form (whose fields carry no category of their own) F1 shows the page of the command:
// started from its menu item, or with its hot key while the bar is on another item.
TEST(help_display, inside_a_form_shows_the_section_of_the_command_that_opened_it) {
    struct start_case {
        const char* name;
        std::vector<kit::key_code> keys;
    };
    const start_case cases[] = {
        {"from the Labels menu", {key_for('l'), key_for('a')}},
        {"with F2 while the bar is on Files", {keys::f2}},
    };
    for (const start_case& c : cases) {
        SCOPED_TRACE(c.name);
        auto run = run_with_help(sample_help_file());
        std::string directory = "Customers" + std::string(20, ' ');
        for (int slot = 1; slot < 100; ++slot)
            directory += "    UNUSED DIRECTORY SLOT    ";
        run->write_file("dirs.qbp", directory);
        run->write_file("labdb0.ldb", "");
        run->press({keys::ctrl_l, keys::enter});
        for (kit::key_code key : c.keys)
            run->press(key);
        run->type("Smith");
        run->press(keys::f1);
        EXPECT_EQ(page_line(*run, 0), "Add label page") << run->dump();
        run->press(keys::escape);
        EXPECT_FALSE(help_shown(*run));
        run->type("son");  // the form goes on where it was
        EXPECT_NE(run->dump().find("Smithson"), std::string::npos) << run->dump();
    }
}

TEST(help_display, three_pages_show_where_the_user_is_in_the_bottom_border) {
    auto run = run_with_help(sample_help_file());
    run->press({keys::right, keys::right, keys::f1});
    struct step {
        kit::key_code key;
        const char* line;
        const char* indicator;
    };
    const step steps[] = {
        {0, "Printing page 1", "-----PgDn"},
        {keys::page_up, "Printing page 1", "-----PgDn"},
        {keys::page_down, "Printing page 2", "PgUp/PgDn"},
        {keys::page_down, "Printing page 3", "-----PgUp"},
        {keys::page_down, "Printing page 3", "-----PgUp"},
        {key_for('x'), "Printing page 3", "-----PgUp"},
        {keys::page_up, "Printing page 2", "PgUp/PgDn"},
    };
    for (const step& s : steps) {
        if (s.key) run->press(s.key);
        EXPECT_EQ(page_line(*run, 0), s.line) << s.line;
        EXPECT_EQ(indicator(*run), s.indicator) << s.line;
        EXPECT_EQ(run->attr(bottom_border, indicator_col + 8), help_attr);
    }
    EXPECT_EQ(run->text(bottom_border, indicator_col - 1, 1), "\xC4");
    EXPECT_EQ(run->text(bottom_border, indicator_col + 9, 1), "\xC4");
}

TEST(help_display, one_page_has_a_plain_border_and_ignores_paging) {
    auto run = run_with_help(sample_help_file());
    run->press({key_for('f'), keys::down, keys::f1});
    EXPECT_EQ(indicator(*run), "---------");
    run->press({keys::page_down, keys::page_up});
    EXPECT_EQ(page_line(*run, 0), "Erase database page");
    EXPECT_EQ(indicator(*run), "---------");
}

TEST(help_display, carets_show_a_caret_and_selectable_cross_references) {
    auto run = run_with_help(sample_help_file());
    run->press(keys::f1);
    EXPECT_EQ(page_line(*run, 1), "Press ^ to see Printing or No such page.");
    const int printing = page_col + 15, missing = page_col + 27;
    EXPECT_TRUE(run->rect_has_attr(page_row + 1, printing, page_row + 1, printing + 7, bar_attr));
    EXPECT_TRUE(
        run->rect_has_attr(page_row + 1, missing, page_row + 1, missing + 11, reference_attr));
    EXPECT_EQ(run->attr(page_row + 1, printing - 1), help_attr);
    run->press(keys::enter);
    EXPECT_EQ(page_line(*run, 0), "Printing page 1");
    EXPECT_EQ(indicator(*run), "-----PgDn");
}

TEST(help_display, a_cross_reference_to_no_section_says_so_then_shows_the_first_page_again) {
    auto run = run_with_help(sample_help_file());
    run->press({keys::f1, keys::right, keys::enter});
    EXPECT_EQ(page_line(*run, 0), "Help category not found:  No such page");
    EXPECT_EQ(page_line(*run, 1), press_a_key);
    run->press(key_for(' '));
    EXPECT_EQ(page_line(*run, 0), "Files menu");
    run->press(keys::escape);
    EXPECT_FALSE(help_shown(*run));
}

// The bar moves to the nearest cross-reference up or down, to the previous or next one with
// Left and Right, and to the next one beginning with a typed character.
TEST(help_display, arrows_and_first_characters_move_the_bar_over_the_cross_references) {
    auto run = run_with_help(sample_help_file());
    run->press({keys::right, keys::right, keys::right, keys::f1});
    struct place {
        int row, col;
    };
    const place alpha{page_row, page_col}, beta{page_row, page_col + 10},
        gamma{page_row + 2, page_col + 7};
    struct step {
        kit::key_code key;
        place bar;
    };
    const step steps[] = {
        {0, alpha},           {keys::right, beta},   {keys::down, gamma},
        {keys::up, beta},     {keys::left, alpha},   {keys::left, gamma},
        {key_for('b'), beta}, {key_for('A'), alpha}, {key_for('z'), alpha},
        {keys::up, gamma},
    };
    for (const step& s : steps) {
        if (s.key) run->press(s.key);
        EXPECT_EQ(run->attr(s.bar.row, s.bar.col), bar_attr) << run->dump();
        int bars = 0;
        for (const place& p : {alpha, beta, gamma})
            bars += run->attr(p.row, p.col) == bar_attr;
        EXPECT_EQ(bars, 1);
    }
}

struct message_case {
    const char* name;
    std::string file;  // empty: no help file at all
    std::string message;
};

void PrintTo(const message_case& c, std::ostream* out) {
    *out << c.name;
}

std::vector<message_case> message_cases() {
    const std::string good = sample_help_file();
    const std::size_t first_line = good.find('\n') + 1;
    std::string past_end = good;
    past_end[first_line + 32 + 2] = 0x7F;  // the Files record's offset far past the end
    std::minstd_rand random(11);
    std::string garbage(2000, '\0');
    for (char& ch : garbage)
        ch = char(random());
    return {
        {"NoFile", "", "Help file not found:  QUILBY.HLP"},
        {"NoIndexLine", good.substr(1), "Help category not found:  1"},
        {"NotInIndex", help_build::help_file_bytes({{2, "Other", {{"x"}}}}),
         "Help category not found:  1"},
        {"OffsetPastTheEnd", past_end, "Help file damaged:  QUILBY.HLP"},
        {"LongFirstLine", "*I" + std::string(90, '-') + "\n", "Help file damaged:  QUILBY.HLP"},
        {"Garbage", garbage, "Help category not found:  1"},
        {"GarbageAfterTheMark", "*I\n" + garbage, ""},
    };
}

class help_message : public testing::TestWithParam<message_case> {};

// Each message waits for a key in the help window; the help display then ends.
TEST_P(help_message, shows_its_message_and_ends_on_a_key) {
    const message_case& c = GetParam();
    auto run = run_with_help(c.file);
    run->press(keys::f1);
    ASSERT_TRUE(help_shown(*run)) << run->dump();
    if (!c.message.empty()) {
        EXPECT_EQ(page_line(*run, 0), c.message);
        EXPECT_EQ(page_line(*run, 1), press_a_key);
        EXPECT_EQ(run->attr(page_row, page_col), help_attr);
        run->press(key_for('x'));
    } else {
        run->press(keys::escape);
    }
    EXPECT_FALSE(help_shown(*run)) << run->dump();
    EXPECT_FALSE(run->finished());
}

INSTANTIATE_TEST_SUITE_P(damaged_or_missing, help_message, testing::ValuesIn(message_cases()),
                         [](const testing::TestParamInfo<message_case>& test_case) {
                             return std::string(test_case.param.name);
                         });

// The help display on its own: no category shows its message; the program's bound keys do
// nothing while help is shown and are back afterwards, as are Esc, the mouse mode and the
// category.
TEST(help_display, sets_the_bound_keys_aside_and_puts_everything_back) {
    harness::workspace w;
    w.write_file("QUILBY.HLP", sample_help_file());
    kit::help_define({.file_name = "QUILBY.HLP",
                      .help_key = keys::f1,
                      .window_attr = 0x70,
                      .text_attr = 0x70,
                      .xref_attr = 0x74,
                      .xref_bar_attr = 0x0F});
    kit::help_window({.top = 0,
                      .left = 0,
                      .bottom = 24,
                      .right = 79,
                      .border = kit::border_single,
                      .title = true});
    int macro_keys = 0;
    kit::set_on_key(
        keys::ctrl_f1, [&] { ++macro_keys; }, 0);
    kit::set_escape_enabled(false);

    // The message's wait discards keys typed ahead: the key comes while it waits.
    std::string shown;
    kit::set_idle_hook([&] {
        shown = w.text(1, 1, 25);
        kit::keyboard_append_key(key_for(' '));
    });
    ui::show_help();
    EXPECT_EQ(shown, "No help category defined.");
    kit::set_idle_hook({});

    // As a menu item runs its command: the item's category is current and is pushed; then a
    // form field makes 0 current, and the category pushed is shown.
    kit::set_help_category(3);
    kit::help_push(3);
    kit::set_help_category(0);
    for (kit::key_code key : {keys::ctrl_f1, keys::f1, keys::escape})
        w.input.push_key(key);
    ui::show_help();
    EXPECT_EQ(macro_keys, 0);
    EXPECT_EQ(kit::active_window(), 0);
    EXPECT_EQ(kit::current_help_category(), 0);
    EXPECT_FALSE(kit::escape_enabled());
    w.input.push_key(keys::ctrl_f1);
    w.input.push_key(keys::enter);
    EXPECT_EQ(kit::get_key(), keys::enter);
    EXPECT_EQ(macro_keys, 1);
}

}  // namespace
