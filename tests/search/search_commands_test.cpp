// The Searching menu through the whole program: criteria typed into the search window,
// stepping to matches, marking by match, and the search type.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "search_session.h"

namespace {

using namespace search_test;

// Adds to the session fixture the two steps that several tests below repeat.
class searching : public search_session {
  protected:
    // Presses F10 until the label window stops moving: the labels it stopped on.
    std::vector<int> walk_with_next() {
        std::vector<int> visited;
        for (;;) {
            // Next stays on its label when no later one matches, so an unchanged number ends the
            // walk. The label shown at the start is not in the result: from label 1 of three
            // matching labels it gives 2 and 3.
            const int before = label_number();
            s().press(keys::function_key(10));
            if (label_number() == before) return visited;
            visited.push_back(label_number());
        }
    }
    // The menu item toggles the type, so this gives OR only when the type was AND before.
    void set_or() { searching_item('t'); }
};

// Criteria typed into the Add form (keys 1-4, then lines 1-6), the type, and the labels
// that match among a database whose label 1 is blank.
struct matching_case {
    // Also the name of the generated test, so it has to be unique and made of letters, digits and
    // underscores.
    const char* name;
    std::vector<std::string> criteria;
    bool use_or;
    std::vector<label_text> labels;  // labels 2, 3, ...
    std::vector<int> matching;       // label numbers, label 1 included
};

void PrintTo(const matching_case& c, std::ostream* out) {
    *out << c.name;
}

const label_text blank_label{};

const std::vector<matching_case> matching_cases = {
    {"AllEmptyAnd", {}, false, {{{"SMITH"}}, {{"JONES"}}}, {1, 2, 3}},
    {"AllEmptyOr", {}, true, {{{"SMITH"}}, {{"JONES"}}}, {}},
    // A key holds at most 9 characters: "Blacksmith" and "ABCDEFGHIJ" are stored cut to 9.
    {"SmiInKey1Only",
     {"smi"},
     false,
     {{{"SMITH"}}, {{"JONES", "SMITH"}}, {{"Blacksmith"}}},
     {2, 4}},
    {"TenCharacterKeyNeverMatches", {"ABCDEFGHIJ"}, false, {{{"ABCDEFGHI"}}, {{"ABCDEFGHIJ"}}}, {}},
    {"BlankAndStInLine",
     {"", "", "", "", " St"},
     false,
     {{{}, {"12 High St"}}, {{}, {"Station Road"}}, {{}, {"1 Bank Street"}}},
     {2, 4}},
    {"TwoCriteriaAnd",
     {"A", "", "", "", "", "", "B"},
     false,
     {{{"Ann"}, {"", "", "Bob"}}, {{"Ann"}, {"", "", "Cy"}}, {{"Zed"}, {"", "", "bee"}}},
     {2}},
    {"TwoCriteriaOr",
     {"A", "", "", "", "", "", "B"},
     true,
     {{{"Ann"}, {"", "", "Bob"}},
      {{"Ann"}, {"", "", "Cy"}},
      {{"Zed"}, {"", "", "bee"}},
      {{"Zed"}, {"", "", "Cy"}}},
     {2, 3, 4}},
};

class searching_cases : public searching, public testing::WithParamInterface<matching_case> {
  protected:
    // Puts the blank label in front, so the case's own labels start at number 2, then enters the
    // criteria and switches the type if the case asks for OR. The tests then start with label 1
    // shown.
    void start_case() {
        const matching_case& c = GetParam();
        std::vector<label_text> labels{blank_label};
        labels.insert(labels.end(), c.labels.begin(), c.labels.end());
        start_loaded(labels);
        add_search_info(c.criteria);
        if (c.use_or) set_or();
    }
    // One more than the case lists, for the blank label 1.
    int label_total() { return int(GetParam().labels.size()) + 1; }
};

TEST_P(searching_cases, next_matching_visits_the_matches_after_label_1) {
    start_case();
    std::vector<int> expected;
    // Next looks only after the label shown, so a match on label 1 is left out of the walk:
    // matching labels 1, 2 and 3 are visited as 2 and 3. A case without matches expects an empty
    // walk and no error box.
    for (int n : GetParam().matching) {
        if (n > 1) expected.push_back(n);
    }
    EXPECT_EQ(walk_with_next(), expected) << s().dump();
    EXPECT_FALSE(screen_shows("[ Error ]"));
}

// Unlike Next, marking covers the whole database, label 1 included, and comes back to the label
// that was shown.
TEST_P(searching_cases, mark_all_matching_marks_the_matches) {
    start_case();
    searching_item('m');
    EXPECT_EQ(marked_labels(), GetParam().matching);
    // stoi stops at the blanks that pad the count on the screen.
    EXPECT_EQ(std::stoi(marked_count_shown()), int(GetParam().matching.size()));
    EXPECT_EQ(label_number(), 1);
}

TEST_P(searching_cases, mark_all_not_matching_marks_the_others) {
    start_case();
    searching_item('o');
    // The labels missing from matching: with 4 labels and matches 2 and 4, these are 1 and 3.
    std::vector<int> others;
    for (int n = 1; n <= label_total(); ++n) {
        if (std::find(GetParam().matching.begin(), GetParam().matching.end(), n) ==
            GetParam().matching.end()) {
            others.push_back(n);
        }
    }
    EXPECT_EQ(marked_labels(), others);
    EXPECT_EQ(std::stoi(marked_count_shown()), int(others.size()));
    EXPECT_EQ(label_number(), 1);
}

INSTANTIATE_TEST_SUITE_P(cases, searching_cases, testing::ValuesIn(matching_cases),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// F9 is Previous and F10 is Next. At either end the key has to leave the label alone without an
// error box, and the search window must look at the end as it did at the start.
TEST_F(searching, next_on_the_last_label_and_previous_on_label_1_stay_silently) {
    start_loaded({{{"A"}}, {{"B"}}, {{"C"}}});
    const cells_shown at_start = search_window_shown();
    s().press(keys::function_key(9));
    EXPECT_EQ(label_number(), 1);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    EXPECT_EQ(walk_with_next(), (std::vector<int>{2, 3}));
    // The walk already ended with a press on the last label; this one shows that staying there can
    // be repeated.
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 3);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    EXPECT_EQ(search_window_shown(), at_start);
}

TEST_F(searching, no_later_match_leaves_the_label_shown) {
    start_loaded({{{"SMITH"}}, {{"JONES"}}, {{"BROWN"}}});
    s().press(keys::function_key(10));  // all empty, AND: one label on
    add_search_info({"smi"});
    // The only label with "smi" is label 1, behind the one shown. Next does not wrap around to it,
    // while Previous below finds it.
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 2);
    // Reads ten cells, padding included, so remains of a longer text shown before would fail the
    // check.
    EXPECT_EQ(s().text(label_row + 1, label_col + 7, 10), "JONES     ");
    s().press(keys::function_key(9));
    EXPECT_EQ(label_number(), 1);
    EXPECT_EQ(s().text(label_row + 1, label_col + 7, 10), "SMITH     ");
}

// SMITHS, SMITHY and ASMITH all contain "smith", so JONES alone is left to mark.
TEST_F(searching, mark_all_not_matching_marks_only_the_one_label_that_does_not_match) {
    start_loaded({{{"SMITH"}}, {{"SMITHS"}}, {{"SMITHY"}}, {{"ASMITH"}}, {{"JONES"}}});
    add_search_info({"smith"});
    searching_item('o');
    EXPECT_EQ(marked_labels(), (std::vector<int>{5}));
    EXPECT_EQ(marked_count_shown(), "1     ");
    EXPECT_EQ(mark_shown(), "No ");  // label 1 is shown again
}

TEST_F(searching, mark_all_matching_twice_counts_each_label_once) {
    start_loaded({{{"SMITH"}}, {{"JONES"}}, {{"SMITHY"}}});
    add_search_info({"smith"});
    searching_item('m');
    EXPECT_EQ(marked_count_shown(), "2     ");
    EXPECT_EQ(mark_shown(), "Yes");
    // Labels 1 and 3 are marked already. The count has to stay at 2 and not grow to 4, on the
    // screen as well as in the database state.
    searching_item('m');
    EXPECT_EQ(marked_labels(), (std::vector<int>{1, 3}));
    EXPECT_EQ(marked_count_shown(), "2     ");
    EXPECT_EQ(shell::state().database.marked_count, 2);
}

TEST_F(searching, toggling_the_type_twice_is_back_to_and) {
    start_loaded(
        {{{"Zed"}, {"", "", "Cy"}}, {{"Ann"}, {"", "", "Cy"}}, {{"Ann"}, {"", "", "Bob"}}});
    add_search_info({"A", "", "", "", "", "", "B"});
    // open_searching_item leaves the menu open, so the item's text can be read before Esc closes
    // it. The same call also carries out the toggle.
    open_searching_item('t');
    EXPECT_EQ(s().text(type_item_row, type_item_col, 23), "search Type        [OR]");
    EXPECT_EQ(type_shown(), "Type [OR ]");
    EXPECT_EQ(s().attr(search_row + 5, search_col + 1), 0x13);
    s().press(keys::escape);
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 2);  // key 1 alone is enough with OR

    // Label 2 stays shown although it no longer matches with AND: changing the type does not move
    // the label, and the next search starts from there.
    open_searching_item('t');
    EXPECT_EQ(s().text(type_item_row, type_item_col, 23), "search Type       [AND]");
    EXPECT_EQ(type_shown(), "Type [AND]");
    s().press(keys::escape);
    s().press(keys::function_key(9));
    EXPECT_EQ(label_number(), 2);  // label 1 matches neither criterion
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 3);  // both criteria needed with AND
}

// The refusal takes two steps: Enter closes the error box and opens the directory list, and Esc
// closes the list. After that there is still no database loaded and no label shown.
TEST_F(searching, without_a_database_refuses_then_offers_the_database_list) {
    start();
    s().press(keys::function_key(10));
    EXPECT_TRUE(screen_shows("[ Error ]")) << s().dump();
    EXPECT_TRUE(screen_shows(" No Database has been loaded!")) << s().dump();
    s().press(keys::enter);
    EXPECT_FALSE(screen_shows("[ Error ]"));
    EXPECT_TRUE(screen_shows("[ Database directory ]")) << s().dump();
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("[ Database directory ]"));
    EXPECT_EQ(shell::state().database.loaded_slot, database::no_database);
    EXPECT_EQ(label_number(), 0);
}

TEST_F(searching, every_search_command_refuses_without_a_database) {
    for (char hot : {'n', 'p', 'm', 'o'}) {
        // Each hot key gets a session of its own, so what one refusal leaves behind cannot affect
        // the next.
        start();
        open_searching_item(hot);
        EXPECT_TRUE(screen_shows(" No Database has been loaded!")) << hot << s().dump();
        s().press(keys::enter);
        EXPECT_TRUE(screen_shows("[ Database directory ]")) << hot << s().dump();
        s().press(keys::escape);
        EXPECT_EQ(shell::state().database.marked_count, 0);
        EXPECT_EQ(label_number(), 0);
    }
}

TEST_F(searching, a_database_loaded_from_the_offered_list_is_searched_at_once) {
    start();
    // Written after the start, so the program comes up without a loaded database and finds this
    // one when it offers the list.
    write_database({{{"A"}}, {{"B"}}, {{"C"}}});
    s().press(keys::function_key(10));
    s().press(keys::enter);  // the error box
    s().press(keys::enter);  // slot 0 in the list
    // A single F10 was enough: after the load the command goes on with its search, and the empty
    // criteria with AND match label 2.
    EXPECT_EQ(label_number(), 2);
}

TEST_F(searching, esc_in_the_first_add_form_leaves_the_criteria_empty) {
    start_loaded({{{"A"}}, {{"B"}}, {{"C"}}});
    // Opening the Searching menu raises the search window over the info window.
    s().press(harness::key_for('s'));
    s().press(keys::escape);
    // Taken after the menu has been opened once, so that both snapshots show the search window on
    // top.
    const cells_shown at_start = search_window_shown();
    open_searching_item('a');
    s().type("xyz");
    // The first Esc leaves the form and drops "xyz", the second closes the menu.
    s().press(keys::escape);
    s().press(keys::escape);
    EXPECT_EQ(search_window_shown(), at_start);
    // Empty criteria with AND match every label.
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 2);
}

TEST_F(searching, esc_in_either_form_keeps_the_criteria_and_the_window_as_they_were) {
    for (char form : {'a', 'e'}) {
        start_loaded({{{"SMITH"}}, {{"JONES"}}, {{"Blacksmith"}}, {{}, {" St"}}});
        add_search_info({"smi", "", "", "", "", "", " x"});
        set_or();
        const cells_shown before = search_window_shown();
        const core::search_criteria criteria = shell::state().search.criteria;
        open_searching_item(form);
        s().press(keys::ctrl_y);  // blanks every field
        s().type("zzz");
        s().press(keys::escape);
        s().press(keys::escape);
        EXPECT_EQ(search_window_shown(), before) << form << s().dump();
        // Compares the whole structure byte by byte, which also catches changes behind the closing
        // zero of a text that a string comparison would miss.
        EXPECT_EQ(std::memcmp(&shell::state().search.criteria, &criteria, sizeof criteria), 0)
            << form;
        EXPECT_STREQ(shell::state().search.criteria.key_criteria[0], "smi");
        EXPECT_STREQ(shell::state().search.criteria.line_criteria[2], " x");
        EXPECT_STREQ(shell::state().search.criteria.key_criteria[1], "");
        EXPECT_EQ(walk_with_next(), (std::vector<int>{3})) << form;
    }
}

TEST_F(searching, edit_starts_with_the_criteria_and_trims_what_it_takes) {
    start_loaded({{{"SMITH"}}, {{"JONES"}, {"", "Mr Jones"}}, {{"Blacksmith"}}});
    add_search_info({"smi"});
    open_searching_item('e');
    EXPECT_EQ(s().text(search_row, search_col + 7, 10), "smi       ");
    // Empties the field that Edit filled with "smi"; without it the typed text would not replace
    // the old criterion.
    s().press(keys::ctrl_u);
    s().type("jo");
    // Ctrl+Enter takes the whole form from any field, and the Esc after it closes the menu.
    s().press(keys::ctrl_enter);
    s().press(keys::escape);
    EXPECT_STREQ(shell::state().search.criteria.key_criteria[0], "jo");
    EXPECT_EQ(walk_with_next(), (std::vector<int>{2}));
}

TEST_F(searching, edit_offers_one_more_line_character_than_add) {
    start_loaded({{{}, {std::string(26, 'q')}}, {{}, {std::string(26, 'q')}}});
    // The line field of Add holds 25 characters, so the X typed as the 26th is dropped.
    add_search_info({"", "", "", "", std::string(25, 'q') + "X"});
    EXPECT_EQ(shell::state().search.criteria.line_criteria[0], std::string(25, 'q'));
    open_searching_item('e');
    s().press(keys::tab);
    s().press(keys::tab);
    s().press(keys::tab);
    s().press(keys::tab);
    s().press(keys::end);
    // Edit has room for one character more: the q becomes the 26th and the X is dropped.
    s().type("qX");
    s().press(keys::ctrl_enter);
    s().press(keys::escape);
    EXPECT_EQ(shell::state().search.criteria.line_criteria[0], std::string(26, 'q'));
}

TEST_F(searching, labels_numbered_above_5000_are_marked) {
    std::vector<label_text> labels(5003, label_text{{"PLAIN"}});
    labels[5001] = label_text{{"TARGET"}};  // label 5002
    start_loaded(labels);
    add_search_info({"target"});
    searching_item('m');
    EXPECT_EQ(marked_labels(), (std::vector<int>{5002}));
    EXPECT_EQ(marked_count_shown(), "1     ");
    // Takes the mark off label 5002 before the others are marked. Otherwise the count would come
    // to 5003 instead of 5003 - 1 = 5002.
    searching_item('u');
    searching_item('o');
    EXPECT_EQ(std::stoi(marked_count_shown()), 5002);
    // More than 5003 entries, so that an index equal to the last label number is still inside.
    EXPECT_GT(shell::state().database.marks.size(), 5003u);
    EXPECT_EQ(
        std::count(shell::state().database.marks.begin(), shell::state().database.marks.end(), 1),
        5002);
    s().press(keys::function_key(10));
    EXPECT_EQ(label_number(), 5002);
}

// No label contains "absent", so Next and both mark commands each go through all 400 labels.
// Sending the screen for each label would take hundreds of frames; the limit of 20 leaves room for
// the key presses and the menus only.
TEST_F(searching, a_scan_sends_the_screen_at_key_waits_only) {
    start_loaded(std::vector<label_text>(400, label_text{{"PLAIN"}}));
    add_search_info({"absent"});
    const int frames_before = s().terminal().frames_presented();
    s().press(keys::function_key(10));
    searching_item('m');
    searching_item('o');
    EXPECT_LT(s().terminal().frames_presented() - frames_before, 20);
    // The first command marks nothing and the second marks every label, which shows that the scans
    // really ran to the end.
    EXPECT_EQ(marked_labels().size(), 400u);
}

}  // namespace
