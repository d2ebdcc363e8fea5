// The bytes a printed label becomes: rows of labels across the paper, widths and gaps, line
// styles and their codes, justification, serial numbers and date and time markers, paging, the
// printer's status, and settings files written elsewhere with odd numbers.
#include <cstring>

#include "print_session.h"

namespace {

using namespace printing_test;

// Runs print jobs by key press and compares the bytes that reach the printer with strings put
// together from padded, blanks, repeat and crlf. Each case begins with start_loaded, which takes
// the labels and, where the layout matters, a settings file whose record a lambda has changed; the
// tables keep that lambda next to the bytes it must lead to. Paging, serial numbers and the
// printer's status are not part of that record here, so they are set in the running session, after
// the start and before the print key.
constexpr kit::key_code print_current_key = keys::function_key(8);

using settings_change = std::function<void(core::printer_settings&)>;

class label_formatter : public print_session {
  protected:
    void print_current() { s().press(print_current_key); }
    // The menu item only raises the Y/N question; nothing is printed until the y that follows.
    void print_all() {
        printing_item('p');
        s().press(key_for('y'));
    }
    // The line number is used directly as the index, so the label's lines are entries 1 to 6 and
    // entry 0 belongs to none of them. An entry has 8 bytes, of which snprintf fills at most 7
    // before the terminator.
    void set_style(core::printer_settings& s, int line, const char* style) {
        std::snprintf(s.line_styles[line], 8, "%s", style);
    }
};

// Six lines of the label at width 40, then the six line ends of the end of the job.
std::string default_label(const std::vector<std::string>& lines) {
    std::string bytes;
    // Lines missing from the vector count as empty, and an empty line still costs 40 blanks and a
    // line end. The result is therefore always 6 * 42 = 252 bytes.
    for (std::size_t line = 0; line < 6; ++line)
        bytes += padded(line < lines.size() ? lines[line] : "", 40) + crlf;
    return bytes;
}
// Sent once per job, not once per label. A job that ends with a half-filled row sends the six
// lines of that row instead of these.
const std::string end_of_job = repeat(crlf, 6);

TEST_F(label_formatter, a_label_on_the_factory_settings_is_six_lines_of_40) {
    start_loaded({make_label({"Ann Smith", "12 High Street", "", "", "", "Springfield"})});
    print_current();
    EXPECT_EQ(printed(), default_label({"Ann Smith", "12 High Street", "", "", "", "Springfield"}) +
                             end_of_job);
    // On the factory settings the job goes straight to the printer, so no spool file may be left
    // behind.
    EXPECT_FALSE(s().file_exists("to_print.qbx"));
}

TEST_F(label_formatter, three_across_at_width_30_with_2_between) {
    start_loaded({make_label({"A1", "A2"}), make_label({"B1", "B2"}), make_label({"C1", "C2"})},
                 settings_file([](core::printer_settings& s) {
                     s.labels_per_line = 3;
                     s.label_width = 30;
                     s.spaces_between = 2;
                 }));
    print_all();
    // The gap follows the third label as well: each column is 30 + 2 = 32 wide and a line is 3 *
    // 32 = 96 characters before its line end.
    std::string row = padded("A1", 32) + padded("B1", 32) + padded("C1", 32) + crlf;
    row += padded("A2", 32) + padded("B2", 32) + padded("C2", 32) + crlf;
    row += repeat(blanks(96) + crlf, 4);
    EXPECT_EQ(printed(), row + end_of_job);
}

TEST_F(label_formatter, a_partial_last_row_is_completed_at_the_end_of_the_job) {
    // With two labels across, 4 labels fill two rows exactly and 5 leave the third row with one
    // label.
    for (int labels : {4, 5}) {
        SCOPED_TRACE(labels);
        std::vector<core::label_record> file;
        for (int n = 1; n <= labels; ++n) {
            const std::string number = std::to_string(n);
            file.push_back(make_label({"L" + number, "M" + number}));
        }
        start_loaded(file, settings_file([](core::printer_settings& s) {
                         s.labels_per_line = 2;
                         s.label_width = 10;
                     }));
        print_all();
        auto row = [](const std::string& a, const std::string& b) {
            return padded("L" + a, 10) + padded("L" + b, 10) + crlf + padded("M" + a, 10) +
                   padded("M" + b, 10) + crlf + repeat(blanks(20) + crlf, 4);
        };
        std::string expected = row("1", "2") + row("3", "4");
        // The absent neighbour of label 5 is not padded, so these lines are 10 wide and not 20.
        // The row's own six lines take the place of the six line ends that close a job with full
        // rows.
        if (labels == 5)
            expected +=
                padded("L5", 10) + crlf + padded("M5", 10) + crlf + repeat(blanks(10) + crlf, 4);
        else
            expected += end_of_job;
        EXPECT_EQ(printed(), expected);
    }
}

TEST_F(label_formatter, the_depth_and_lines_between_set_how_far_a_row_moves) {
    struct depth_case {
        int depth, lines_between;
        std::string row;
    };
    const std::string six = padded("1", 5) + crlf + padded("2", 5) + crlf + padded("3", 5) + crlf +
                            padded("4", 5) + crlf + padded("5", 5) + crlf + padded("6", 5) + crlf;
    const depth_case cases[] = {
        {4, 0,
         padded("1", 5) + crlf + padded("2", 5) + crlf + padded("3", 5) + crlf + padded("4", 5) +
             crlf + crlf + crlf},
        {8, 1, six + repeat(crlf, 2 + 1)},
    };
    for (const depth_case& c : cases) {
        SCOPED_TRACE(c.depth);
        start_loaded({make_label({"1", "2", "3", "4", "5", "6"}),
                      make_label({"1", "2", "3", "4", "5", "6"})},
                     settings_file([&](core::printer_settings& s) {
                         s.label_width = 5;
                         s.label_depth = std::int16_t(c.depth);
                         s.lines_between = std::int16_t(c.lines_between);
                     }));
        print_all();
        // Two equal labels show that the distance applies after each row, the last one included,
        // before the end of the job adds its own line ends.
        EXPECT_EQ(printed(), c.row + c.row + end_of_job);
    }
}

TEST_F(label_formatter, styles_send_their_codes_and_place_the_text) {
    struct style_case {
        const char* name;
        settings_change change;
        const char* text;
        std::string segment;  // what line 1 prints
    };
    // The first case halves the factory width of 40, so 20 characters stand between the on codes
    // and the off codes. The codes themselves take nothing from the width.
    const style_case cases[] = {
        {"bold and double width halve the width",
         [this](core::printer_settings& s) { set_style(s, 1, "BLDR*"); }, "Hello",
         std::string("\x1b\x45\x0e") + padded("Hello", 20) + "\x1b\x46\x14"},
        {"centre on width 10",
         [this](core::printer_settings& s) {
             // The blanks around the text are dropped first, which leaves 2 characters. (10 - 2) /
             // 2 = 4 blanks go in front; 4 to fill the width and 3 of the gap follow, hence ab
             // padded to 9.
             set_style(s, 1, "OCNR*");
             s.label_width = 10;
             s.spaces_between = 3;
         },
         "  ab  ", blanks(4) + padded("ab", 9)},
        {"right on width 60 ends after 50 blanks",
         [this](core::printer_settings& s) {
             // Full right justification would need 60 - 5 = 55 blanks in front, but at most 50 are
             // put there. The other 5 follow the text, so the line still comes to 60.
             set_style(s, 1, "OINR*");
             s.label_width = 60;
         },
         "Smith", blanks(50) + "Smith" + blanks(5)},
        {"right on width 10",
         [this](core::printer_settings& s) {
             // The blank on each side of Smith is dropped before the text is placed, so 10 - 5 = 5
             // blanks go in front and none behind.
             set_style(s, 1, "OINR*");
             s.label_width = 10;
         },
         " Smith ", blanks(5) + "Smith"},
        {"left moves leading blanks to the end",
         [](core::printer_settings& s) { s.label_width = 8; }, "  ab", padded("ab", 8)},
        {"no justification leaves the text where it was typed",
         [this](core::printer_settings& s) {
             set_style(s, 1, "ONR*");
             s.label_width = 8;
         },
         "  ab", padded("  ab", 8)},
        {"every code in the fixed order, the off codes in the same order",
         [this](core::printer_settings& s) {
             // The letters stand in another order than the codes they cause, so the style's order
             // must not decide the order of sending. Double width turns the 4 into 2 characters.
             // The off codes contain a zero byte, at which a plain literal would end, so their
             // length of 12 is given.
             set_style(s, 1, "TQBDU");
             s.label_width = 4;
             std::snprintf(s.user_defined_on, 11, "<u>");
             std::snprintf(s.user_defined_off, 11, "</u>");
         },
         "abcdef",
         std::string("\x1b\x45\x0e\x1b\x78\x01\x1b\x34<u>") + "ab" +
             std::string("\x1b\x46\x14\x1b\x78\x00\x1b\x35</u>", 12)},
        {"an accented letter goes out as typed", [](core::printer_settings&) {}, "M\x81ller",
         padded("M\x81ller", 40)},
        {"a line longer than the width is cut",
         [](core::printer_settings& s) { s.label_width = 3; }, "abcdef", "abc"},
    };
    for (const style_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_loaded({make_label({c.text})}, settings_file(c.change));
        print_current();
        const std::string bytes = printed();
        EXPECT_EQ(bytes.substr(0, bytes.find(crlf)), c.segment);
    }
}

TEST_F(label_formatter, serial_and_date_and_time_markers_are_expanded_before_the_cut) {
    start_loaded({make_label({"No. !# and !#", "Next !#", "!d2 !D0", "!t1 !T2 !x1 !D9"})});
    state().serial.serial_definition.next_value = 41;
    state().serial.serial_definition.increment = 2;
    print_current();
    EXPECT_EQ(printed(), default_label({"No. 41 and 41", "Next 43", "12-22-26 December 22, 2026",
                                        "13:45:30 1:45 PM !x1 !D9"}) +
                             end_of_job);
    // Two lines used the number, so it has moved twice: 41, 43, 45.
    EXPECT_EQ(state().serial.serial_definition.next_value, 45);

    // An expansion can push the text past the label width: the cut comes after it.
    start_loaded({make_label({"!D0!D0"})},
                 settings_file([](core::printer_settings& s) { s.label_width = 20; }));
    print_current();
    // One expansion is 17 characters long, so a width of 20 holds all of the first and 3
    // characters of the second. Cutting the 6 typed characters first would have let both through
    // whole. The 22 compared bytes include the line end.
    EXPECT_EQ(printed().substr(0, 22), std::string("December 22, 2026Dec") + crlf);
}

TEST_F(label_formatter, paging_breaks_the_page_before_the_line_that_passes_the_form_feed_line) {
    start_loaded({make_label({"1", "2", "3", "4", "5", "6"})},
                 settings_file([](core::printer_settings& s) { s.label_width = 1; }));
    std::snprintf(state().printing.paged_output, 2, "Y");
    state().printing.form_feed_line = 3;
    print_current();
    const std::string page_break = "\f\r";
    EXPECT_EQ(printed(), std::string("1\r\n2\r\n3") + page_break + "\r\n4\r\n5\r\n6" + page_break +
                             "\r\n\r\n\r\n" + page_break + "\r\n\r\n\r\n" + page_break + "\r\n");
    // The twelfth line end broke the page, which leaves the count at 1.
    EXPECT_EQ(state().printing.page_line, 1);
}

TEST_F(label_formatter, header_lines_follow_every_page_break) {
    struct header_case {
        int header_lines;
        std::string start;
    };
    // A value of 1 adds no line end of its own. A value of 3 puts three at the start of the job
    // and, after a break, three more behind the line end that caused it.
    const header_case cases[] = {
        {1, "1\r\n2\f\r\r\n3\r\n"},
        {3, "\r\n\r\n\r\n1\r\n2\f\r\r\n\r\n\r\n\r\n3\r\n"},
    };
    for (const header_case& c : cases) {
        SCOPED_TRACE(c.header_lines);
        start_loaded({make_label({"1", "2", "3", "4", "5", "6"})},
                     settings_file([](core::printer_settings& s) { s.label_width = 1; }));
        std::snprintf(state().printing.paged_output, 2, "Y");
        state().printing.form_feed_line = std::int16_t(c.header_lines + 1);
        if (c.header_lines == 3) state().printing.form_feed_line = 5;
        state().printing.header_lines = std::int16_t(c.header_lines);
        print_current();
        EXPECT_EQ(printed().substr(0, c.start.size()), c.start);
    }
}

TEST_F(label_formatter, a_printer_that_is_not_ready_refuses_each_string_with_its_message) {
    struct status_case {
        std::uint8_t status;
        const char* message;
    };
    constexpr std::uint8_t ready = platform::printer_selected | platform::printer_not_busy;
    // The statuses overlap on purpose to fix which message wins: a time out before an I/O error,
    // and an I/O error or a missing selected bit before the lack of paper.
    const status_case cases[] = {
        {ready | platform::printer_timeout | platform::printer_io_error, "Printer time out."},
        {ready | platform::printer_io_error | platform::printer_out_of_paper,
         "I/O error. (Turn printer on?)"},
        {platform::printer_not_busy | platform::printer_out_of_paper,
         "Printer not selected. Please turn on-line."},
        {ready | platform::printer_out_of_paper, "Printer is out of paper."},
    };
    for (const status_case& c : cases) {
        SCOPED_TRACE(c.message);
        start_loaded({make_label({"Ann"}, "01")},
                     settings_file([](core::printer_settings& s) { s.label_depth = 1; }));
        s().printers().set_status(0, c.status);
        print_current();
        // Line 1, its line end, five line ends of lines 2-6, then six of the end of the job.
        for (int refused = 0; refused < 13; ++refused) {
            SCOPED_TRACE(refused);
            expect_refusal(c.message);
        }
        EXPECT_FALSE(error_shown()) << s().dump();
        // Refused strings are lost; nothing is held back to be sent once the printer is ready.
        EXPECT_EQ(printed(), "");
        // The same label now prints in full, which shows that the refusals left nothing behind
        // that would disturb the next job.
        s().printers().set_status(0, ready);
        print_current();
        EXPECT_EQ(printed(), padded("Ann", 40) + repeat(crlf, 12));
    }
}

TEST_F(label_formatter, odd_numbers_in_a_settings_file_are_used_as_they_stand) {
    struct odd_case {
        const char* name;
        settings_change change;
        std::string expected;
    };
    // With width 0 the text is cut to nothing, but the six line ends of the row and the six of the
    // end of the job remain.
    const odd_case cases[] = {
        {"width 0", [](core::printer_settings& s) { s.label_width = 0; }, repeat(crlf, 12)},
        {"width 32767",
         [](core::printer_settings& s) {
             // The fill stops at 50 blanks, so the line is 3 + 50 = 53 long and not 32767.
             s.label_width = 32767;
             s.label_depth = 1;
         },
         padded("Ann", 53) + repeat(crlf, 12)},
        {"depth 0", [](core::printer_settings& s) { s.label_depth = 0; },
         padded("Ann", 40) + repeat(crlf, 12)},
        {"depth 200",
         [](core::printer_settings& s) {
             // Six lines carry text or blanks, and 200 - 6 = 194 bare line ends make up the depth
             // before the end of the job.
             s.label_depth = 200;
             s.label_width = 3;
         },
         "Ann\r\nBob\r\n" + repeat("   \r\n", 4) + repeat(crlf, 194) + repeat(crlf, 6)},
        {"99 labels per line",
         [](core::printer_settings& s) {
             s.labels_per_line = 99;
             s.label_width = 3;
             s.label_depth = 2;
         },
         "Ann\r\nBob\r\n" + repeat(crlf, 4)},
        {"negative spaces between",
         [](core::printer_settings& s) {
             // Width and gap are added before the fill: 40 - 37 = 3, which the text already takes
             // up.
             s.spaces_between = -37;
             s.label_depth = 1;
         },
         "Ann" + repeat(crlf, 12)},
        {"negative lines between",
         [](core::printer_settings& s) {
             // A negative distance takes no line ends away; the row keeps its six.
             s.lines_between = -5;
             s.label_depth = 1;
             s.label_width = 3;
         },
         "Ann" + repeat(crlf, 12)},
        {"codes without a terminator",
         [](core::printer_settings& s) {
             // Both fields are full to their last byte, so reading must stop at the field's size.
             // Seven A's and the A of Ann make the eight in the expected text.
             std::memset(s.bold_on, 'A', 7);
             std::memset(s.user_defined_off, 'Z', 11);
             std::snprintf(s.line_styles[1], 8, "BU");
             s.label_width = 3;
             s.label_depth = 1;
         },
         "AAAAAAAAnn\x1b\x46ZZZZZZZZZZZ" + repeat(crlf, 12)},
        {"a style without a terminator",
         [](core::printer_settings& s) {
             // The B in the eighth place still turns bold on, so the whole field counts when no
             // terminator ends it. The expected literal is split before Ann because A is a hex
             // digit and would be read as part of the escape.
             std::memcpy(s.line_styles[1], "OLNR*RRB", 8);
             std::memset(s.line_styles[2], 'I', 8);  // runs into line 3's style
             s.label_width = 3;
             s.label_depth = 1;
         },
         "\x1b\x45"
         "Ann\x1b\x46" +
             repeat(crlf, 12)},
    };
    for (const odd_case& c : cases) {
        SCOPED_TRACE(c.name);
        start_loaded({make_label({"Ann", "Bob"})}, settings_file(c.change));
        print_current();
        EXPECT_EQ(printed(), c.expected);
    }
}

}  // namespace
