// The formatter called directly, without a terminal session: the bytes a row of labels
// becomes for given printer settings, serial numbers and clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/label_format.h"
#include "core/text.h"

namespace {

const std::string crlf = "\r\n";
const platform::date_time noon_on_new_year = {2027, 1, 2, 12, 30, 15, 0};

std::string blanks(std::size_t count) {
    return std::string(count, ' ');
}
// The text must not be longer than the width: the subtraction is unsigned, so a longer text would
// wrap round to a huge count of blanks.
std::string padded(const std::string& text, std::size_t width) {
    return text + blanks(width - text.size());
}
std::string repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += text;
    return out;
}

// Lines not given stay empty, because the record starts zeroed. A line of line_width characters or
// more is cut to leave room for its NUL.
core::label_record label(std::vector<std::string> lines, const char* copies = "01") {
    core::label_record record{};
    for (std::size_t i = 0; i < lines.size(); ++i)
        std::snprintf(record.lines[i], core::line_width, "%s", lines[i].c_str());
    std::snprintf(record.copies, core::copies_width, "%s", copies);
    return record;
}

core::printer_settings settings_with(const std::function<void(core::printer_settings&)>& change) {
    core::printer_settings settings = core::default_printer_settings();
    change(settings);
    return settings;
}

// Styles count lines from 1 while the texts of a record count from 0: index 1 here styles
// lines[0].
void style(core::printer_settings& s, int line, const char* letters) {
    std::snprintf(s.line_styles[line], core::line_style_width, "%s", letters);
}

// The bytes of a job of these labels, each printed once.
std::string job(const core::printer_settings& settings,
                const std::vector<core::label_record>& labels, core::serial_definition numbers = {},
                bool print_serial = false) {
    // The run refers to `numbers` and advances it while printing. Here that is this function's own
    // copy, so two jobs given the same definition start from the same number.
    const core::print_run run{settings, numbers, print_serial, noon_on_new_year};
    return core::format_labels(labels, run, {.copies_field = false});
}

// What line 1 prints of a job of one label whose line 1 is `text`.
std::string first_line_printed(const core::printer_settings& settings, const char* text) {
    const std::string bytes = job(settings, {label({text})});
    return bytes.substr(0, bytes.find(crlf));
}

TEST(label_format, labels_side_by_side_fill_a_row_line_by_line) {
    struct across_case {
        int across;
        std::vector<core::label_record> labels;
        std::string expected;
    };
    const core::label_record a = label({"A1", "A2"}), b = label({"B1", "B2"}),
                             c = label({"C1", "C2"});
    // The expected bytes of one row: two lines of text and four of blanks. The width is taken once
    // per label present, so a row holding one label is 12 wide, not 24.
    auto row = [](std::vector<std::string> first, std::vector<std::string> second, int width) {
        std::string bytes;
        for (const std::string& text : first)
            bytes += padded(text, std::size_t(width));
        bytes += crlf;
        for (const std::string& text : second)
            bytes += padded(text, std::size_t(width));
        bytes += crlf + repeat(blanks(first.size() * std::size_t(width)) + crlf, 4);
        return bytes;
    };
    // Six bare line ends close a job whose last row is full. A part-filled last row closes the job
    // itself: three labels two across leave C alone, and nothing follows its lines.
    const std::string end_of_job = repeat(crlf, 6);
    const across_case cases[] = {
        {1, {a, b}, row({"A1"}, {"A2"}, 12) + row({"B1"}, {"B2"}, 12) + end_of_job},
        {2, {a, b, c}, row({"A1", "B1"}, {"A2", "B2"}, 12) + row({"C1"}, {"C2"}, 12)},
        {3, {a, b, c}, row({"A1", "B1", "C1"}, {"A2", "B2", "C2"}, 12) + end_of_job},
    };
    for (const across_case& t : cases) {
        SCOPED_TRACE(t.across);
        const core::printer_settings settings = settings_with([&](core::printer_settings& s) {
            s.labels_per_line = std::int16_t(t.across);
            s.label_width = 10;
            s.spaces_between = 2;
        });
        EXPECT_EQ(job(settings, t.labels), t.expected);
    }
}

TEST(label_format, styles_place_the_text_within_the_label_width_between_their_codes) {
    struct style_case {
        const char* letters;
        int width;
        const char* text;
        std::string segment;  // what line 1 prints
    };
    // Without L the leading blanks stay. C centres the trimmed text: (10 - 2) / 2 = 4 blanks come
    // before "ab". D halves the width, so 10 leaves room for five letters. The codes that end a
    // style follow the padding blanks. The last string gives its length, 5, because a zero byte
    // inside would end it early.
    const style_case cases[] = {
        {"OLNR*", 8, "  ab", padded("ab", 8)},
        {"ONR*", 8, "  ab", padded("  ab", 8)},
        {"OCNR*", 10, "  ab  ", blanks(4) + padded("ab", 6)},
        {"OINR*", 10, " Smith ", blanks(5) + "Smith"},
        {"OLNR*", 3, "abcdef", "abc"},
        {"BLDR*", 10, "Hello", std::string("\x1b\x45\x0e") + "Hello" + "\x1b\x46\x14"},
        {"BLDR*", 10, "abcdefgh", std::string("\x1b\x45\x0e") + "abcde" + "\x1b\x46\x14"},
        {"OLNQT", 4, "ab",
         std::string("\x1b\x78\x01\x1b\x34") + "ab  " + std::string("\x1b\x78\x00\x1b\x35", 5)},
    };
    for (const style_case& c : cases) {
        SCOPED_TRACE(c.letters + std::string(" ") + c.text);
        const core::printer_settings settings = settings_with([&](core::printer_settings& s) {
            style(s, 1, c.letters);
            s.label_width = std::int16_t(c.width);
            s.label_depth = 1;
        });
        EXPECT_EQ(first_line_printed(settings, c.text), c.segment);
    }
}

TEST(label_format, serial_numbers_go_in_the_order_the_printer_gets_the_lines) {
    const core::printer_settings settings = settings_with([](core::printer_settings& s) {
        s.labels_per_line = 2;
        s.label_width = 8;
        s.label_depth = 2;
    });
    core::serial_definition numbers;
    numbers.next_value = 10;
    numbers.increment = 5;
    std::vector<core::serial_definition> taken;
    // Keeps a copy of the definition at each number taken. The pointer has no value until it is
    // set below, which must come before the first label is added.
    struct watching_sink : core::printed_bytes {
        std::vector<core::serial_definition>* taken;
        void number_taken(const core::serial_definition& d) override { taken->push_back(d); }
    } sink;
    sink.taken = &taken;
    const core::print_run run{settings, numbers, false, noon_on_new_year};
    core::label_row row;
    core::add_to_row(row, label({"a!#", "c!# !#"}), run, sink);
    core::add_to_row(row, label({"b!#", "d!#"}), run, sink);
    core::finish_row(row, run, sink);
    EXPECT_EQ(sink.bytes(), padded("a10", 8) + padded("b15", 8) + crlf + padded("c20 20", 8) +
                                padded("d25", 8) + crlf + repeat(crlf, 4) + repeat(crlf, 6));
    ASSERT_EQ(taken.size(), 4u);
    // The sink is told after the advance: with 10 just taken, the definition already holds 15.
    // Four numbers at steps of 5 leave 10 + 4 * 5 = 30.
    EXPECT_EQ(taken.front().next_value, 15);
    EXPECT_EQ(numbers.next_value, 30);
}

TEST(label_format, the_serial_mask_replaces_its_line_of_every_label_when_printing_serials) {
    const core::printer_settings settings =
        settings_with([](core::printer_settings& s) { s.label_width = 8; });
    core::serial_definition numbers;
    std::snprintf(numbers.mask, core::mask_width, "No. !#");
    numbers.next_value = 7;
    numbers.increment = 1;
    numbers.mask_line = 2;
    const std::vector<core::label_record> labels = {label({"Ann", "Line 2"}),
                                                    label({"Bob", "Line 2"})};
    const std::string masked = job(settings, labels, numbers, true);
    EXPECT_EQ(masked.substr(0, 20), padded("Ann", 8) + crlf + padded("No. 7", 8) + crlf);
    EXPECT_NE(masked.find(padded("No. 8", 8)), std::string::npos);
    const std::string plain = job(settings, labels, numbers, false);
    EXPECT_EQ(plain.substr(0, 20), padded("Ann", 8) + crlf + padded("Line 2", 8) + crlf);
}

TEST(label_format, date_and_time_markers_are_the_clock_given_and_cut_with_the_line) {
    struct marker_case {
        const char* text;
        int width;
        std::string printed;
    };
    // Markers are replaced before the line is cut: "!D0!D0" grows to 30 characters and keeps 20.
    // Small letters are accepted too, and an unknown marker such as !x1 or !D9 prints as it
    // stands.
    const marker_case cases[] = {
        {"!D0", 20, padded("January 2, 2027", 20)}, {"!d2 !t1", 20, padded("1-2-27 12:30:15", 20)},
        {"!T2", 10, padded("12:30 PM", 10)},        {"!D0!D0", 20, "January 2, 2027Janua"},
        {"!x1 !D9", 10, padded("!x1 !D9", 10)},
    };
    for (const marker_case& c : cases) {
        SCOPED_TRACE(c.text);
        const core::printer_settings settings = settings_with([&](core::printer_settings& s) {
            s.label_width = std::int16_t(c.width);
            s.label_depth = 1;
        });
        EXPECT_EQ(first_line_printed(settings, c.text), c.printed);
    }
}

TEST(label_format, copies_print_a_label_as_often_as_its_copies_field_says) {
    const core::printer_settings settings = settings_with([](core::printer_settings& s) {
        s.labels_per_line = 3;
        s.label_width = 4;
        s.label_depth = 1;
    });
    core::serial_definition numbers;
    const core::print_run run{settings, numbers, false, noon_on_new_year};
    const std::vector<core::label_record> labels = {label({"One"}, "02"), label({"Two"}, "00"),
                                                    label({"Six"}, " 1")};
    // "One" prints twice, "Two" with 00 copies takes no place in the row, and " 1" counts as one.
    const std::string first_lines = "One One Six " + crlf;
    EXPECT_EQ(core::format_labels(labels, run).substr(0, first_lines.size()), first_lines);
    const std::string once = "One Two Six " + crlf;
    EXPECT_EQ(core::format_labels(labels, run, {.copies_field = false}).substr(0, once.size()),
              once);
    EXPECT_EQ(core::copies_of(label({}, "12")), 12);
    EXPECT_EQ(core::copies_of(label({}, "")), 0);
}

TEST(label_format, the_copies_field_reads_as_a_leading_number) {
    struct copies_case {
        const char* field;
        int copies;
    };
    // Leading blanks and tabs are skipped, a sign is taken, and reading stops at the first
    // character that is no digit. Without digits the result is 0; a minus gives a negative count.
    const copies_case cases[] = {{" 3", 3}, {"3x", 3},  {"x3", 0}, {"-1", -1},
                                 {"+2", 2}, {"\t4", 4}, {"  ", 0}, {"07", 7}};
    for (const copies_case& c : cases)
        EXPECT_EQ(core::copies_of(label({}, c.field)), c.copies) << c.field;
}

TEST(label_format, a_stored_zero_in_a_control_code_reaches_the_printer_as_zero) {
    // In a control code the byte 0xFF becomes zero, while in text 0x81 passes unchanged. The
    // expected string gives its length, as the zero would end it early.
    EXPECT_EQ(core::sent_bytes("\x1b\xff", core::byte_form::control_codes),
              std::string("\x1b\0", 2));
    EXPECT_EQ(core::sent_bytes("M\x81ller", core::byte_form::text), "M\x81ller");
}

// What a line's text prints as, by the rule: cut to the label width (half of it in double
// width), centred, justified right or left as the style says, then blanks up to the next label,
// at most 50 of them. A model to hold the formatter to, written plainly.
std::string text_by_the_rule(std::string text, const core::printer_settings& s,
                             const std::string& style) {
    const auto cut = [](std::string& t, int width) {
        t.resize(std::min(t.size(), std::size_t(std::max(width, 0))));
    };
    const auto has = [&](char letter) { return style.find(letter) != std::string::npos; };
    int width = s.label_width;
    cut(text, width);
    // Halving rounds down, so a width of 9 prints 4 characters. The smaller width holds for the
    // steps that follow, the final padding included.
    if (has('D')) {
        width /= 2;
        cut(text, width);
    }
    if (has('C')) {
        core::trim(text);
        // An odd blank left over goes to the right: "ab" in a width of 7 gets 2 before it and 3
        // after.
        const int gap = (width - int(text.size())) / 2;
        if (gap > 0) text.insert(0, std::size_t(gap), ' ');
    }
    // Pads on the right, then moves the trailing blanks to the front. With 50 blanks at most, a
    // wide label is not filled: "ab" in a width of 71 ends in column 52.
    if (has('I')) {
        core::trim(text);
        text.append(50, ' ');
        cut(text, width);
        const std::size_t last = text.find_last_not_of(' ');
        const std::size_t trailing =
            last == std::string::npos ? text.size() : text.size() - last - 1;
        text = text.substr(text.size() - trailing) + text.substr(0, text.size() - trailing);
    }
    // Leading blanks move to the end, which keeps the length. Coming after C and I, this step
    // undoes them when the letters are combined: "LC" and "LI" print at the left.
    if (has('L')) {
        std::size_t leading = 0;
        while (leading < text.size() && core::is_blank(text[leading]))
            ++leading;
        text = text.substr(leading) + text.substr(0, leading);
    }
    // The sum may be less than the text: a gap of -3 at a width of 10 prints 7 characters.
    text.append(50, ' ');
    cut(text, width + s.spaces_between);
    return text;
}

// Lines with blanks and tabs at either end, of every length, in every style and at widths and
// gaps down to nothing and below, print as the rule says.
TEST(label_format, every_style_and_width_prints_a_line_as_the_rule_says) {
    const std::vector<std::string> styles = {"",   "L",  "D",     "DL",  "C",  "DC",
                                             "I",  "DI", "LC",    "LI",  "CI", "BLDR*",
                                             "QT", "U",  "OLNR*", "DLCI"};
    const std::string alphabet = "ab \t  Z9.";
    // A fixed seed gives the same 4000 lines in every run, so a failure can be repeated.
    std::mt19937 random(26);
    for (int round = 0; round < 4000; ++round) {
        std::string text;
        // 0 to 39 characters: the longest still fits a line with its NUL, so the formatter and the
        // model get the same text.
        for (std::size_t length = random() % 40; length > 0; --length)
            text += alphabet[random() % alphabet.size()];
        const std::string& chosen = styles[random() % styles.size()];
        const core::printer_settings settings = settings_with([&](core::printer_settings& s) {
            // Widths run from -3 to 71 and gaps from -3 to 61. The int conversion comes before the
            // subtraction, which would wrap round on the unsigned remainder.
            s.label_width = std::int16_t(int(random() % 75) - 3);
            s.spaces_between = std::int16_t(int(random() % 65) - 3);
            // No codes, so that what line 1 prints is its text alone.
            for (char* code :
                 {s.bold_on, s.bold_off, s.double_width_on, s.double_width_off, s.letter_quality_on,
                  s.letter_quality_off, s.italics_on, s.italics_off})
                std::memset(code, 0, core::short_code_width);
            std::memset(s.user_defined_on, 0, core::long_code_width);
            std::memset(s.user_defined_off, 0, core::long_code_width);
            style(s, 1, chosen.c_str());
        });
        ASSERT_EQ(first_line_printed(settings, text.c_str()),
                  text_by_the_rule(text, settings, chosen))
            << "text \"" << text << "\" style " << chosen << " width " << settings.label_width
            << " gap " << settings.spaces_between;
    }
}

}  // namespace
