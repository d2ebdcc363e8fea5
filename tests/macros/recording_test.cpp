// Recording through the keys: the slot list, the name, the notice, the banner and its
// counter, the ways a recording ends, and what lands in "macronam.qbp" and "macros.dat".
#include <gtest/gtest.h>

#include <filesystem>

#include "harness/harness.h"
#include "macro_session.h"
#include "macros/macro_recording.h"
#include "shell/start_up.h"

namespace {

using namespace macro_test;
using harness::key_for;

// This text and the two banners below are each exactly 80 cells wide, so comparing a whole row
// also shows that nothing of the previous text is left behind.
const std::string status_text =
    "  F1-Help  F2-Add  F3-Back  F4-Forward  F5-Edit  F6-Type  F7-Mark  F9/10 Match  ";
// 30 + 21 + 29 cells. On screen the key counter covers the first 8 of them, so the test below
// compares this banner from cell 8 on.
const std::string recording_banner =
    std::string(30, ' ') + "** RECORDING MACRO **" + std::string(29, ' ');
const std::string success_banner =
    std::string(18, ' ') + "MACRO SUCCESFULLY RECORDED - PRESS ANY KEY" + std::string(20, ' ');

// Builds 100 entries of 29 characters, 2900 bytes without separators, with the name in slot 0 and
// the rest unused. The name must not exceed 29 characters: the subtraction is unsigned, so a
// longer one would ask for a huge run of blanks.
std::string directory_with(const std::string& name) {
    std::string bytes = name + std::string(29 - name.size(), ' ');
    for (int slot = 1; slot < 100; ++slot)
        bytes += "    UNUSED DIRECTORY SLOT    ";
    return bytes;
}

key_list typed(const std::string& text) {
    key_list keys;
    for (char ch : text)
        keys.push_back(key_for(ch));
    return keys;
}

// Extends its own copy of the first list, so calls can be nested to chain several parts.
key_list joined(key_list first, const key_list& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The macro window's interior starts at row 12, column 57; names stand 4 cells in.
std::string macro_window_name(harness::session& run, int slot) {
    // Slot 1 is on row 12, slot 3 on row 14. Expected names must be padded with blanks to the 15
    // cells read.
    return run.text(12 + slot - 1, 61, 15);
}

class recording : public macro_screen {};

// The keys act on the database while they are recorded, so the label typed by hand can be compared
// with the one that playback adds.
TEST_F(recording, a_recorded_label_entry_plays_back_with_ctrl_f1_and_adds_a_second_label) {
    start();
    s().write_file("dirs.qbp", directory_with("Customers"));
    s().press({keys::ctrl_l, keys::enter});
    ASSERT_EQ(state().database.loaded_slot, 0);

    begin_recording(1, "Add Ann");
    EXPECT_EQ(s().row_text(bottom_row), " 000/199" + recording_banner.substr(8)) << s().dump();
    EXPECT_TRUE(s().rect_has_attr(bottom_row, 1, bottom_row, 7, 0x47));
    EXPECT_TRUE(s().rect_has_attr(bottom_row, 8, bottom_row, 79, 0x4E));
    EXPECT_EQ(macro_window_name(s(), 1), "Add Ann        ");

    // F2, three letters, Ctrl-Enter and y are 6 keys, which the counter then shows as 006.
    const key_list entry =
        joined(joined({keys::function_key(2)}, typed("Ann")), {keys::ctrl_enter, key_for('y')});
    type_recorded(entry);
    EXPECT_EQ(s().text(bottom_row, 1, 7), "006/199");
    EXPECT_EQ(state().database.label_count, 1);

    s().press(keys::ctrl_r);
    EXPECT_EQ(s().row_text(bottom_row), success_banner);
    EXPECT_TRUE(s().rect_has_attr(bottom_row, 0, bottom_row, 79, 0x70));
    s().press(key_for(' '));
    EXPECT_EQ(s().row_text(bottom_row), status_text);
    EXPECT_EQ(state().macros.macro_recording, 0);

    const std::string keys_file = s().read_file("macros.dat");
    const std::string names = s().read_file("macronam.qbp");
    // 31 lists of 100 two-byte keys give 6200 bytes, and 31 names of 30 bytes give 930; both files
    // hold every slot, used or not.
    ASSERT_EQ(keys_file.size(), 6200u);
    ASSERT_EQ(names.size(), 930u);
    key_list expected = entry;
    expected.resize(100, 0);
    EXPECT_EQ(stored_list(keys_file, 1), expected);
    EXPECT_EQ(names.substr(0, 30), "Add Ann" + std::string(23, '\0'));
    // Byte 900 (30 * 30) starts the 31st name, still the free one. In the key file byte 200 starts
    // list 2, so the 6000 zero bytes from there are the 30 lists not recorded.
    EXPECT_EQ(names.substr(900), free_name + '\0');
    EXPECT_EQ(keys_file.substr(200), std::string(6000, '\0'));

    s().press(keys::ctrl_function_key(1));
    EXPECT_EQ(state().database.label_count, 2);
    EXPECT_EQ(state().macros.macro_playing, 0);
    const std::string labels = s().read_file("labdb0.ldb");
    ASSERT_EQ(labels.size(), 2u * 283);
    // A label record takes 283 bytes. Equal halves mean that playback entered just what was typed
    // by hand.
    EXPECT_EQ(labels.substr(0, 283), labels.substr(283));
}

// A list has 100 places and the last is needed for the end mark, so 99 keys fill it, although the
// counter reads /199. The status line returns at once, without the success banner and its wait for
// a key.
TEST_F(recording, the_99th_key_ends_the_recording_silently_and_still_acts) {
    start();
    begin_recording(1, "Long");
    type_recorded(key_list(98, keys::right));
    EXPECT_EQ(s().text(bottom_row, 1, 7), "098/199");
    s().press(keys::right);
    EXPECT_EQ(s().row_text(bottom_row), status_text);
    EXPECT_EQ(state().macros.macro_recording, 0);
    // 99 % 7 is 1; had the last key been swallowed, 98 Rights would leave the bar on 0.
    EXPECT_EQ(bar_selection(), 99 % 7);
    key_list expected(99, keys::right);
    expected.push_back(0);
    EXPECT_EQ(stored_list(s().read_file("macros.dat"), 1), expected);
}

// The slot held two Rights before. With a 0 now in first place Ctrl-F2 finds nothing to play, and
// the bar stays on item 0.
TEST_F(recording, ctrl_r_as_the_first_key_stores_an_empty_list_that_plays_nothing) {
    start({{2, "Old"}}, {{2, {keys::right, keys::right}}});
    begin_recording(2, "Empty");
    finish_recording();
    // The end mark comes first; what follows it has no meaning.
    EXPECT_EQ(stored_list(s().read_file("macros.dat"), 2)[0], 0);
    s().press(keys::ctrl_function_key(2));
    EXPECT_EQ(state().macros.macro_playing, 0);
    EXPECT_EQ(bar_selection(), 0);
    EXPECT_EQ(s().row_text(bottom_row), status_text);
}

// An empty name is not the free-slot name, so the slot counts as used. The bar reaches 2 by one
// Right while recording and one from playback; the old Left would have taken it back to 0.
TEST_F(recording, an_empty_name_is_stored_and_its_slot_plays) {
    start({{3, "Old"}}, {{3, {keys::left}}});
    begin_recording(3, "");
    type_recorded({keys::right});
    finish_recording();
    EXPECT_EQ(s().read_file("macronam.qbp").substr(60, 30), std::string(30, '\0'));
    EXPECT_EQ(macro_window_name(s(), 3), std::string(15, ' '));
    s().press(keys::ctrl_function_key(3));
    EXPECT_EQ(bar_selection(), 2);
}

struct abort_case {
    const char* name;
    key_list keys;            // after Ctrl-R
    bool aborted_message;     // " Recording aborted. " shows
    const char* stored_name;  // slot 1's name afterwards, on disk and in the window
};

// The name is stored when Enter confirms it, before the notice is answered, so Esc at the notice
// leaves the new name beside the old keys. At the two earlier points Esc changes neither.
TEST_F(recording, esc_before_the_recording_starts_keeps_the_old_keys) {
    const abort_case cases[] = {
        {"Esc at the slot list", {keys::escape}, false, "Old"},
        {"Esc at the name", joined({keys::enter}, joined(typed("New"), {keys::escape})), true,
         "Old"},
        {"Esc at the notice",
         joined({keys::enter}, joined(typed("New"), {keys::enter, keys::escape})), true, "New"},
    };
    for (const abort_case& c : cases) {
        SCOPED_TRACE(c.name);
        start({{1, "Old"}}, {{1, {keys::right}}});
        const std::string keys_before = s().read_file("macros.dat");
        s().press(keys::ctrl_r);
        for (kit::key_code key : c.keys)
            s().press(key);
        EXPECT_EQ(screen_shows(" Recording aborted. "), c.aborted_message) << s().dump();
        if (c.aborted_message) s().press(key_for(' '));
        EXPECT_EQ(state().macros.macro_recording, 0);
        EXPECT_EQ(s().row_text(bottom_row), status_text);
        EXPECT_EQ(stored_name(s().read_file("macronam.qbp"), 1), c.stored_name);
        std::string shown = c.stored_name;
        shown.resize(15, ' ');
        EXPECT_EQ(macro_window_name(s(), 1), shown);
        EXPECT_EQ(s().read_file("macros.dat"), keys_before);
        s().press(keys::ctrl_function_key(1));
        EXPECT_EQ(bar_selection(), 1);
    }
}

// Ctrl-F2 typed while slot 2 is being recorded ends the recording. The key is saved as the last of
// the list but not carried out, so the bar stays on 1, where the recorded Right put it.
TEST_F(recording, a_macro_that_plays_itself_is_saved_with_a_warning_and_does_not_play) {
    start({{2, "Loop"}}, {{2, {keys::left}}});
    begin_recording(2, "Loop");
    type_recorded({keys::right});
    const int bells = s().terminal().bells();
    s().press(keys::ctrl_function_key(2));
    EXPECT_EQ(s().terminal().bells(), bells + 1);
    // The window's interior starts at row 9, column 21; its texts stand in column 1.
    EXPECT_EQ(s().text(10, 22, 25), "               WARNING!  ") << s().dump();
    EXPECT_EQ(s().attr(10, 37), 0x84);
    EXPECT_EQ(s().text(11, 22, 35), " The macro you recorded is one wich");
    EXPECT_EQ(s().text(13, 22, 26), "             endless loop!");
    EXPECT_EQ(s().text(17, 22, 32), "      LEFT and RIGHT SHIFT keys.");
    EXPECT_EQ(s().attr(17, 30), 0x0E);
    EXPECT_EQ(state().macros.macro_recording, 0);
    EXPECT_EQ(state().macros.macro_playing, 0);
    key_list expected = {keys::right, keys::ctrl_function_key(2)};
    expected.resize(100, 0);
    EXPECT_EQ(stored_list(s().read_file("macros.dat"), 2), expected);
    s().press(key_for(' '));
    EXPECT_FALSE(screen_shows("WARNING!"));
    EXPECT_EQ(s().row_text(bottom_row), status_text);
    EXPECT_EQ(bar_selection(), 1);
}

// The counter reads 3: Ctrl-F5 itself and the two Rights it played. Slot 7 can hold them all
// without doubling the Rights, because a hot key for another used slot is ignored during playback.
TEST_F(recording, a_macro_played_while_recording_is_recorded_with_its_keys) {
    start({{5, "Five"}}, {{5, {keys::right, keys::right}}});
    begin_recording(7, "Seven");
    type_recorded({keys::ctrl_function_key(5)});
    EXPECT_EQ(bar_selection(), 2);
    EXPECT_EQ(s().text(bottom_row, 1, 7), "003/199");
    finish_recording();
    key_list expected = {keys::ctrl_function_key(5), keys::right, keys::right};
    expected.resize(100, 0);
    EXPECT_EQ(stored_list(s().read_file("macros.dat"), 7), expected);
    EXPECT_EQ(stored_list(s().read_file("macros.dat"), 5)[0], keys::right);
}

TEST_F(recording, a_names_file_that_cannot_be_written_keeps_the_old_name_and_records_nothing) {
    start({{1, "Old"}}, {{1, {keys::right}}});
    const std::string names_before = s().read_file("macronam.qbp");
    // A directory under the temporary file's name keeps that file from being created, so saving
    // fails while the real names file stays readable for the comparison.
    std::filesystem::create_directory(s().dir() / "macronam.qbp.tmp");
    s().press({keys::ctrl_r, keys::enter});
    s().type("New");
    s().press(keys::enter);
    EXPECT_TRUE(screen_shows("DISK ERROR! Macro not saved.")) << s().dump();
    s().press(key_for(' '));
    EXPECT_EQ(state().macros.macro_recording, 0);
    // The name has to go back in memory and in the window too, or they would disagree with the
    // disk.
    EXPECT_STREQ(state().macros.macro_names[0].data(), "Old");
    EXPECT_EQ(macro_window_name(s(), 1), "Old            ");
    EXPECT_EQ(s().read_file("macronam.qbp"), names_before);
    EXPECT_FALSE(screen_shows("notice"));
    EXPECT_EQ(s().row_text(bottom_row), status_text);
}

// Only the key file is blocked, so the recording starts and runs normally, and the failure comes
// at the final save.
TEST_F(recording, a_key_file_that_cannot_be_written_keeps_the_stored_keys) {
    start({{1, "Old"}}, {{1, {keys::right}}});
    const std::string keys_before = s().read_file("macros.dat");
    std::filesystem::create_directory(s().dir() / "macros.dat.tmp");
    begin_recording(1, "New");
    type_recorded({keys::right, keys::right});
    finish_recording();
    EXPECT_TRUE(screen_shows("DISK ERROR! Macro not saved.")) << s().dump();
    s().press(key_for(' '));
    EXPECT_EQ(s().read_file("macros.dat"), keys_before);
    // The two typed Rights did act, giving 2. Ctrl-F1 then adds one step and not two, so memory
    // holds the stored list again.
    EXPECT_EQ(bar_selection(), 2);
    s().press(keys::ctrl_function_key(1));  // plays the stored single Right
    EXPECT_EQ(bar_selection(), 3);
}

// Two messages follow each other, each needing its own key: the first reports the cancelled
// recording, then the import goes on and stops for want of a database.
TEST_F(recording, importing_during_a_recording_cancels_it_and_keeps_the_stored_keys) {
    start({{1, "Old"}}, {{1, {keys::left}}});
    const std::string keys_before = s().read_file("macros.dat");
    begin_recording(1, "New");
    type_recorded({keys::right, key_for('f'), key_for('i')});  // Files, Import data
    EXPECT_TRUE(screen_shows(" Sorry, can't record macro's here. ")) << s().dump();
    s().press(key_for(' '));
    EXPECT_EQ(state().macros.macro_recording, 0);
    EXPECT_EQ(s().row_text(bottom_row), status_text);
    EXPECT_TRUE(screen_shows(" No database has been loaded ")) << s().dump();
    s().press(key_for(' '));
    EXPECT_EQ(s().read_file("macros.dat"), keys_before);
    EXPECT_EQ(state().macros.macro_buffers[0][0], keys::left);
    EXPECT_EQ(state().macros.macro_buffers[0][1], 0);
}

// Works on a recording state built by hand: index 2 is slot 3, and one key has replaced the start
// of its list. stored_keys is set before that, while the buffer still holds the two Lefts from the
// file.
TEST(cancel_recording, drops_the_recorded_keys_and_says_why) {
    harness::workspace dir;
    dir.write_file("macros.dat", key_file({{3, {keys::left, keys::left}}}));
    ASSERT_TRUE(shell::start_up(shell::every_buffer_available));
    shell::program_state& st = shell::state();
    st.macros.current_macro = 2;
    st.macros.stored_keys = st.macros.macro_buffers[2];
    st.macros.macro_buffers[2][0] = keys::right;  // a key recorded so far
    st.macros.recorded_count = 1;
    st.macros.macro_recording = 1;
    std::vector<std::string> messages;
    // Runs while the program waits for a key. It notes the message row, then supplies a blank,
    // without which the wait would not end. One entry in messages means the text was up for a
    // single wait.
    dir.input.on_idle_wait = [&] {  // a key answers the message
        for (int row = 0; row < 25; ++row) {
            const std::string text = dir.text(row, 0, 80);
            if (text.find("Sorry") != std::string::npos) messages.push_back(text);
        }
        dir.input.push_key(key_for(' '));
    };
    macros::cancel_recording();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(" Sorry, can't record macro's here. "), std::string::npos);
    EXPECT_EQ(st.macros.macro_recording, 0);
    EXPECT_EQ(st.macros.recorded_count, 0);
    EXPECT_EQ(st.macros.macro_buffers[2][0], keys::left);
    EXPECT_EQ(st.macros.macro_buffers[2][1], keys::left);
    EXPECT_EQ(st.macros.macro_buffers[2][2], 0);
    EXPECT_EQ(dir.read_file("macros.dat"), key_file({{3, {keys::left, keys::left}}}));
    EXPECT_EQ(dir.text(bottom_row, 0, 80), status_text);
}

}  // namespace
