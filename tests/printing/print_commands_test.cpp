// The print commands: which labels a job prints and how often, the end of a job (also an
// aborted one), Type 'n print straight to the printer device, the page settings form, the form
// feed, and a spool file that cannot be written.
#include <filesystem>

#include "print_session.h"

namespace {

using namespace printing_test;

// Starts jobs from the menu and by hot key, then checks both the bytes sent and what the job
// leaves behind: the current label, the window, the page count and the spool flag. printed() keeps
// growing until the next start, so a test with several jobs compares all their bytes in one
// string. To act in the middle of a job, tests make the printer refuse a string and press keys
// while the message waits, or hook on_present and move the clock so that a frame falls due.
// Spooled jobs and Type 'n print take other ways out and are read through spooled() and
// standard_bytes().
constexpr kit::key_code print_current_key = keys::function_key(8);
constexpr kit::key_code type_and_print_key = keys::function_key(6);
constexpr kit::key_code forward_key = keys::function_key(4);
constexpr kit::key_code mark_key = keys::function_key(7);

std::string label_bytes(const std::string& line1) {
    return padded(line1, 40) + crlf + repeat(blanks(40) + crlf, 5);
}
const std::string end_of_job = repeat(crlf, 6);

class print_commands : public print_session {
  protected:
    std::string number_shown() { return s().text(label_row, label_col + 10, 6); }
    std::string line_shown(int n) { return s().text(label_row + 3 + n, label_col + 8, 40); }
    // The escapes before the choice close any open menu, and those after it close the printing
    // menu again, so that the next command starts from the label window.
    void choose_background_engine() {
        s().press({keys::escape, keys::escape, keys::escape, key_for('p'), key_for('e'),
                   key_for('b'), keys::escape, keys::escape, keys::escape});
    }
};

TEST_F(print_commands, print_all_prints_each_label_as_often_as_its_copies_say) {
    // The copies field decides: 01 prints once, 02 twice, and both blanks and 0 leave the label
    // out.
    start_loaded({make_label({"One"}, "01"), make_label({"Two"}, "02"), make_label({"Three"}, "  "),
                  make_label({"Four"}, "0")});
    printing_item('p');
    EXPECT_TRUE(screen_shows(" Do you wish to print")) << s().dump();
    EXPECT_TRUE(screen_shows("      all labels?"));
    EXPECT_TRUE(screen_shows("         (Y/N)"));
    s().press(keys::enter);  // Enter means Y
    // The end of the job comes once, after the last copy, and not after each label.
    EXPECT_EQ(printed(), label_bytes("One") + label_bytes("Two") + label_bytes("Two") + end_of_job);
    // The label that was current before the job is current and shown again.
    EXPECT_EQ(state().database.current_label, 1);
    EXPECT_EQ(number_shown(), "     1");
    EXPECT_EQ(line_shown(1), padded("One", 40));
    EXPECT_FALSE(screen_shows("P R I N T I N G"));
    EXPECT_EQ(state().printing.spool_ready, 0);
}

TEST_F(print_commands, print_all_answered_no_prints_nothing) {
    // Esc at the question counts as no.
    for (kit::key_code answer : {key_for('n'), keys::escape}) {
        start_loaded({make_label({"One"})});
        printing_item('p');
        s().press(answer);
        EXPECT_EQ(printed(), "");
        EXPECT_FALSE(screen_shows("Do you wish"));
    }
}

TEST_F(print_commands, print_marked_prints_only_the_marked_labels) {
    start_loaded({make_label({"One"}), make_label({"Two"}, "02"), make_label({"Three"})});
    printing_item('m');
    EXPECT_TRUE(screen_shows("  all marked labels?")) << s().dump();
    s().press(key_for('y'));
    // No label is marked yet. The job still runs to its end and sends its six line ends.
    EXPECT_EQ(printed(), end_of_job);

    // Closes the menu first, since the keys to move to label 2 and mark it belong to the label
    // window.
    s().press({keys::escape, keys::escape, forward_key, mark_key});
    printing_item('m');
    s().press(key_for('y'));
    // The first six line ends are those of the earlier job. A marked label follows its copies
    // field too, so Two comes twice.
    EXPECT_EQ(printed(), end_of_job + label_bytes("Two") + label_bytes("Two") + end_of_job);
    EXPECT_EQ(state().database.current_label, 2);
}

TEST_F(print_commands, without_a_database_print_all_offers_the_load_and_the_others_refuse) {
    start();
    printing_item('m');
    expect_refusal("No database has been loaded!");
    EXPECT_FALSE(screen_shows("Do you wish")) << s().dump();
    s().press(print_current_key);
    expect_refusal("No database has been loaded!");
    // Print all goes on after the refusal: it opens the load list, and only leaving that list with
    // Esc ends the command without its question.
    printing_item('p');
    expect_refusal("No database has been loaded!");
    EXPECT_TRUE(screen_shows("UNUSED DIRECTORY SLOT")) << s().dump();  // the load command's list
    s().press(keys::escape);
    EXPECT_FALSE(screen_shows("Do you wish")) << s().dump();
    EXPECT_EQ(printed(), "");
}

TEST_F(print_commands, esc_during_print_all_completes_the_half_row_and_stops) {
    start_loaded({make_label({"One", "Two"}), make_label({"Three"}), make_label({"Four"})},
                 settings_file([](core::printer_settings& s) { s.labels_per_line = 2; }));
    // The first string of the job is refused; while its message waits, Esc is typed ahead.
    s().printers().set_status(0, platform::printer_not_busy);
    printing_item('p');
    s().press(key_for('y'));
    EXPECT_TRUE(screen_shows("Printer not selected.")) << s().dump();
    s().printers().set_status(0, platform::printer_not_busy | platform::printer_selected);
    // Enter closes the message and lets label 1 finish; the Esc behind it is read before label 2.
    s().press({keys::enter, keys::escape});
    expect_refusal("Printing aborted.");
    EXPECT_EQ(printed(),
              std::string(crlf) + padded("Two", 40) + crlf + repeat(blanks(40) + crlf, 4));
    EXPECT_EQ(state().database.current_label, 1);
    // Nothing of the half row may stay behind, or the next job would begin in the middle of a row.
    EXPECT_TRUE(state().printing.pending_row.labels.empty());
}

TEST_F(print_commands, each_label_of_a_job_reads_one_waiting_key_before_it_is_printed) {
    start_loaded(
        {make_label({"One"}), make_label({"Two"}), make_label({"Three"}), make_label({"Four"})});
    s().printers().set_status(0, platform::printer_not_busy);
    printing_item('p');
    s().press(key_for('y'));
    EXPECT_TRUE(screen_shows("Printer not selected.")) << s().dump();
    s().printers().set_status(0, platform::printer_not_busy | platform::printer_selected);
    // Typed ahead while the message waits: the second label drops the x, the third reads Esc.
    s().press({keys::enter, key_for('x'), keys::escape});
    expect_refusal("Printing aborted.");
    // Label 1 lost its first text to the refusal and label 2 is whole. Label 3 was never begun,
    // but the job still ends in the regular way.
    EXPECT_EQ(printed(),
              std::string(crlf) + repeat(blanks(40) + crlf, 5) + label_bytes("Two") + end_of_job);
}

TEST_F(print_commands, the_label_window_shows_each_label_printed_in_frames_and_at_a_message) {
    // Line 4 of the label window is the part the job's window leaves uncovered.
    const std::vector<std::string> names = {"One", "Two", "Three", "Four", "Five"};
    std::vector<core::label_record> labels;
    for (const std::string& name : names)
        labels.push_back(make_label({name, "", "", name}));
    start_loaded(labels);
    printing_item('p');
    // Every frame lets the next one come a quarter second later, so that the job shows each
    // label; the first frame of label 2 makes the printer refuse what comes next.
    std::vector<std::string> frames;
    bool refused = false;
    s().terminal().on_present = [&](const platform::screen_frame& frame) {
        std::string line4;
        for (int col = 0; col < 40; ++col)
            line4 += char(frame.at(label_row + 7, label_col + 8 + col).ch);
        frames.push_back(line4);
        s().clock().advance_ms(250);
        // The flag makes this happen once. The window still shows Two while the message waits, so
        // without the flag a later frame would make the printer refuse again after it was set
        // ready.
        if (line4 == padded("Two", 40) && !refused) {
            s().printers().set_status(0, platform::printer_not_busy);
            refused = true;
        }
    };
    // Makes a frame due at once, so that label 1 is shown as well.
    s().clock().advance_ms(250);
    s().press(key_for('y'));
    EXPECT_TRUE(screen_shows("Printer not selected.")) << s().dump();
    // The refused text belongs to label 3, but the window still shows label 2, the last one
    // printed in full.
    EXPECT_EQ(line_shown(4), padded("Two", 40));
    s().printers().set_status(0, platform::printer_not_busy | platform::printer_selected);
    s().press(keys::enter);
    // The hook refers to local variables of this test, so it must be gone before they are.
    s().terminal().on_present = nullptr;
    EXPECT_FALSE(error_shown()) << s().dump();
    std::vector<std::string> shown;
    // Several frames can show the same label, so equal neighbours are merged and only the order of
    // the changes is compared.
    for (const std::string& line4 : frames) {
        if (shown.empty() || shown.back() != line4) shown.push_back(line4);
    }
    std::vector<std::string> expected;
    for (const std::string& name : names)
        expected.push_back(padded(name, 40));
    expected.push_back(padded("One", 40));  // the label current before the job, shown again
    EXPECT_EQ(shown, expected);
    auto bytes_of = [](const std::string& line1, const std::string& line4) {
        return padded(line1, 40) + crlf + repeat(blanks(40) + crlf, 2) + padded(line4, 40) + crlf +
               repeat(blanks(40) + crlf, 2);
    };
    // Label 3's line 1 was refused; the rest of the job went out.
    EXPECT_EQ(printed(), bytes_of("One", "One") + bytes_of("Two", "Two") + crlf +
                             bytes_of("", "Three").substr(40 + 2) + bytes_of("Four", "Four") +
                             bytes_of("Five", "Five") + end_of_job);
}

TEST_F(print_commands, an_esc_typed_while_the_job_runs_stops_it_before_the_next_label) {
    start_loaded({make_label({"One"}), make_label({"Two"}), make_label({"Three"})});
    printing_item('p');
    // Esc reaches the terminal with the frame after label 1, a few milliseconds before the job
    // looks at the keyboard again.
    bool typed = false;
    s().terminal().on_present = [&](const platform::screen_frame&) {
        // Only the first frame types the Esc; later frames must not leave more keys waiting for
        // the message that follows.
        if (typed) return;
        s().input().push_key(keys::escape);
        s().clock().advance_ms(5);
        typed = true;
    };
    // Without this step no frame would be due after label 1, and the Esc would come later than the
    // test expects.
    s().clock().advance_ms(250);
    s().press(key_for('y'));
    s().terminal().on_present = nullptr;
    expect_refusal("Printing aborted.");
    EXPECT_EQ(printed(), label_bytes("One") + end_of_job);
    EXPECT_EQ(state().database.current_label, 1);
}

TEST_F(print_commands, print_current_prints_the_label_once_and_an_empty_database_a_blank_one) {
    // The copies field says 03, but printing the current label ignores it and prints one.
    start_loaded({make_label({"One"}, "03")});
    s().press(print_current_key);
    EXPECT_EQ(printed(), label_bytes("One") + end_of_job);

    start_loaded({});
    s().press(print_current_key);
    EXPECT_EQ(printed(), label_bytes("") + end_of_job);

    // The serial mask is laid over the printed label only, also when there is no stored one.
    serial::serial_state& serial = state().serial;
    std::snprintf(serial.serial_definition.mask, sizeof serial.serial_definition.mask, "No. !#");
    serial.serial_definition.next_value = 7;
    serial.print_serial = true;
    s().press(print_current_key);
    // The first label and job end are those of the blank print before the mask was set. The marker
    // in the mask is expanded like typed text, so the 7 appears.
    EXPECT_EQ(printed(), label_bytes("") + end_of_job + label_bytes("No. 7") + end_of_job);
    // The record in memory still holds 39 blanks, so the mask was not written into it.
    EXPECT_EQ(std::string(state().database.current_record.lines[0]), blanks(39));
}

TEST_F(print_commands, type_and_print_sends_six_plain_lines_per_copy) {
    struct count_case {
        const char* typed;
        int copies;
    };
    const count_case cases[] = {{"3", 3}, {"0", 0}, {"", 0}};
    for (const count_case& c : cases) {
        SCOPED_TRACE(c.typed);
        start_loaded({make_label({"Stored"})}, settings_file([](core::printer_settings& s) {
                         std::snprintf(s.line_styles[1], 8, "BI");
                     }));
        s().press(type_and_print_key);
        // The form is numbered after the one stored label, although what is typed there is never
        // added to the database.
        EXPECT_EQ(number_shown(), "     2");
        s().type("Ann !D0");
        s().press(keys::ctrl_enter);
        EXPECT_TRUE(screen_shows("Do you wish to print")) << s().dump();
        s().press(keys::enter);
        EXPECT_TRUE(screen_shows("How many times shall")) << s().dump();
        EXPECT_TRUE(screen_shows("the label be printed?"));
        s().type(c.typed);
        s().press(keys::enter);
        // Lines are 39 wide here, not the 40 of the label settings, and a bare line end closes
        // each copy.
        const std::string one = padded("Ann !D0", 39) + crlf + repeat(blanks(39) + crlf, 5) + crlf;
        // An empty answer counts as 0 copies, just as a typed 0 does. Each copy has 7 line ends
        // but only 6 pieces, so the closing one travels together with a line.
        EXPECT_EQ(s().printers().standard_bytes(), repeat(one, c.copies));
        // Each line reaches the device in one piece.
        EXPECT_EQ(s().printers().standard_pieces().size(), std::size_t(6 * c.copies));
        EXPECT_EQ(printed(), "");  // nothing through the formatter or the printer port
        EXPECT_EQ(s().read_file("labdb0.ldb"), label_file({make_label({"Stored"})}));
        EXPECT_EQ(line_shown(1), padded("Stored", 40));
        EXPECT_EQ(state().database.form_in_progress, 0);
        EXPECT_FALSE(screen_shows("Do you wish"));
    }
}

TEST_F(print_commands, the_page_settings_form_stores_what_is_typed) {
    struct page_case {
        const char* typed;  // paged output, form feed line, header lines
        const char* paged;
        int form_feed, header;
        const char* refusal;
    };
    // The typed text fills one column for Y or N and three for each number, with blanks to reach
    // the next field. With paging on, the header must be smaller than the form feed line: 2 under
    // 10 passes, 5 under 5 does not. A refusal turns paging back to N but keeps the numbers. Blank
    // numbers become 0 and so fail as well.
    const page_case cases[] = {
        {"y10 2  ", "Y", 10, 2, nullptr},
        {"Y0  0  ", "N", 0, 0, "Header lines value is too large!"},
        {"y5  5  ", "N", 5, 0, "Header lines value is too large!"},
        {"n64 0  ", "N", 64, 0, nullptr},
        {"y      ", "N", 0, 0, "Header lines value is too large!"},
    };
    for (const page_case& c : cases) {
        SCOPED_TRACE(c.typed);
        start();
        printing_item('a');
        EXPECT_TRUE(screen_shows("Page Settings")) << s().dump();
        EXPECT_TRUE(screen_shows(" Paged output? [Y or N]: N"));
        EXPECT_TRUE(screen_shows(" Form feed after line #: 64 "));
        s().type(c.typed);
        s().press(keys::ctrl_enter);
        if (c.refusal) expect_refusal(c.refusal);
        EXPECT_FALSE(error_shown());
        EXPECT_EQ(std::string(state().printing.paged_output), c.paged);
        EXPECT_EQ(state().printing.form_feed_line, c.form_feed);
        EXPECT_EQ(state().printing.header_lines, c.header);
    }
    start();
    printing_item('a');
    // Esc after a typed y must leave the stored N as it was.
    s().type("y");
    s().press(keys::escape);
    EXPECT_EQ(std::string(state().printing.paged_output), "N");
}

TEST_F(print_commands, send_form_feed_starts_a_new_page_on_the_printer_or_in_the_spool_file) {
    start();
    // Any value other than 1 would do; it lets the check below see that the form feed resets the
    // count.
    state().printing.page_line = 7;
    printing_item('f');
    EXPECT_EQ(printed(), "\f\r");
    EXPECT_EQ(state().printing.page_line, 1);

    choose_background_engine();
    printing_item('f');
    // The printer still has only the first form feed, because the second went to the spool file.
    EXPECT_EQ(printed(), "\f\r");
    EXPECT_EQ(spooled(), "\f\r");
    EXPECT_EQ(state().printing.spool_ready, 0);  // printed with the next completed job
}

TEST_F(print_commands, a_spool_file_that_cannot_be_written_is_reported_once_per_job) {
    start_loaded({make_label({"One"}), make_label({"Two"}), make_label({"Three"})});
    // A directory under the spool file's name makes every attempt to write that file fail.
    std::filesystem::create_directory(s().dir() / "to_print.qbx");
    choose_background_engine();
    printing_item('p');
    s().press(key_for('y'));
    // Three labels fail, but one message stands for the whole job. The printer gets nothing in its
    // place.
    expect_refusal("DISK ERROR! Print job not spooled.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(state().printing.spool_ready, 0);
    // A new job reports the failure again, so the earlier message does not silence later ones.
    s().press(print_current_key);
    expect_refusal("DISK ERROR! Print job not spooled.");
    EXPECT_FALSE(error_shown()) << s().dump();
    EXPECT_EQ(state().printing.spool_ready, 0);
    EXPECT_EQ(printed(), "");
}

TEST_F(print_commands, a_print_command_from_a_key_wait_inside_a_job_does_nothing) {
    start_loaded({make_label({"One"})});
    s().printers().set_status(0, platform::printer_not_busy);
    s().press(print_current_key);
    EXPECT_TRUE(screen_shows("Printer not selected.")) << s().dump();
    // The printer is ready before the key is pressed again, so a second job started by that key
    // would show up in the bytes.
    s().printers().set_status(0, platform::printer_not_busy | platform::printer_selected);
    s().press(print_current_key);  // a hot key in the message's key wait
    // The hot key does not close the message either; that takes the Enter below.
    EXPECT_TRUE(screen_shows("Printer not selected.")) << s().dump();
    s().press(keys::enter);
    EXPECT_FALSE(error_shown()) << s().dump();
    // Line 1's text was refused; the rest of the one job went out once.
    EXPECT_EQ(printed(), std::string(crlf) + repeat(blanks(40) + crlf, 5) + end_of_job);
}

}  // namespace
