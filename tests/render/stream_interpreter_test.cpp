// The printer stream as a page model: what lands where, in which style, for each code.
#include "render/stream_interpreter.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace render {

// Found by argument-dependent lookup from the test macros; only this file needs it.
static void PrintTo(const printed_glyph& glyph, std::ostream* out) {
    *out << "{line " << glyph.line << ", column " << glyph.column << ", code " << int(glyph.code)
         << (glyph.style.bold ? " bold" : "") << (glyph.style.italic ? " italic" : "")
         << (glyph.style.double_width ? " double" : "")
         << (glyph.style.letter_quality ? " letter-quality" : "") << "}";
}

}  // namespace render

namespace {

using render::glyph_style;
using render::page_format;
using render::printed_glyph;
using render::printed_page;

// What one run gave: the pages in the order the sink got them, and the summary that finish
// returned.
struct interpreted {
    std::vector<printed_page> pages;
    render::stream_end end;
};

// Runs a whole stream through a new interpreter in one feed. The sink moves each page into result
// and returns true, which tells the interpreter to go on. finish has to come after the last feed:
// a page that no form feed has ended is handed over only then, so "A b" would give no page without
// it.
interpreted interpret(const std::string& bytes, page_format format = {}) {
    interpreted result;
    render::stream_interpreter interpreter(format, [&](printed_page&& page) {
        result.pages.push_back(std::move(page));
        return true;
    });
    interpreter.feed(bytes);
    result.end = interpreter.finish();
    return result;
}

// The glyphs of the only page.
std::vector<printed_glyph> glyphs_of(const std::string& bytes, page_format format = {}) {
    interpreted result = interpret(bytes, format);
    // These checks record a failure but do not stop the test, so the return below still has to
    // cope with a run that gave no page and not index into an empty vector.
    EXPECT_EQ(result.pages.size(), 1u) << "the stream should print one page";
    EXPECT_EQ(result.end.unfinished_escape_bytes, 0u);
    return result.pages.empty() ? std::vector<printed_glyph>{} : result.pages[0].glyphs;
}

// A field left out keeps its default, so each constant differs from plain just in the fields it
// names. Designated initialisers have to follow the order in which glyph_style declares its
// fields.
constexpr glyph_style plain{};
constexpr glyph_style bold{.bold = true};
constexpr glyph_style italic{.italic = true};
constexpr glyph_style wide{.double_width = true};
constexpr glyph_style letter_quality{.letter_quality = true};
constexpr glyph_style bold_wide_italic{.bold = true, .italic = true, .double_width = true};

// One stream and the glyphs it should leave. The bytes are a std::string because many streams hold
// zero bytes; a literal turned into a string ends at its first zero, so the cases append '\0' as a
// character of its own. The field what is also the test's name, so it has to be unique and made of
// letters, digits and underscores.
struct code_case {
    const char* what;
    std::string bytes;
    std::vector<printed_glyph> glyphs;
};

// Failure messages name the case with this instead of dumping the bytes of the struct.
void PrintTo(const code_case& c, std::ostream* out) {
    *out << c.what;
}

class printer_codes : public testing::TestWithParam<code_case> {};

// Going through glyphs_of, each case must also print exactly one page and end outside an escape
// sequence. The comparison includes the order of printing: in "ABC\rx" the x comes fourth although
// it sits in column 0, and the A below it stays.
TEST_P(printer_codes, place_and_style_the_glyphs) {
    EXPECT_EQ(glyphs_of(GetParam().bytes), GetParam().glyphs);
}

// Literals are split after a hex escape when the next character is a hex digit, because "\x1b"
// followed directly by "Eb" would be read as one longer number. Cases about skipped sequences end
// in an 'a' expected in column 0: skipping too little prints parameters as text, skipping too much
// loses the 'a'. ESC K with the count bytes 3 and 0 takes the 3 bytes "ABC"; ESC * with 0x21 and a
// count of 2 takes 6 bytes, three for each column.
INSTANTIATE_TEST_SUITE_P(
    each_code, printer_codes,
    testing::Values(
        code_case{"text_goes_left_to_right_and_blanks_print_nothing",
                  "A b",
                  {{0, 0, 'A', plain}, {0, 2, 'b', plain}}},
        code_case{"carriage_return_goes_back_to_the_first_column",
                  "ABC\rx",
                  {{0, 0, 'A', plain}, {0, 1, 'B', plain}, {0, 2, 'C', plain}, {0, 0, 'x', plain}}},
        code_case{"line_feeds_go_down_a_line_to_the_first_column",
                  "ab\r\ncd\ne",
                  {{0, 0, 'a', plain},
                   {0, 1, 'b', plain},
                   {1, 0, 'c', plain},
                   {1, 1, 'd', plain},
                   {2, 0, 'e', plain}}},
        code_case{"esc_e_and_esc_f_turn_bold_on_and_off",
                  "a\x1b"
                  "Eb\x1b"
                  "Fc",
                  {{0, 0, 'a', plain}, {0, 1, 'b', bold}, {0, 2, 'c', plain}}},
        code_case{"esc_4_and_esc_5_turn_italics_on_and_off",
                  "\x1b"
                  "4a\x1b"
                  "5b",
                  {{0, 0, 'a', italic}, {0, 1, 'b', plain}}},
        code_case{"esc_x_1_and_esc_x_0_choose_letter_quality_and_draft",
                  std::string("\x1bx\x01"
                              "a\x1bx") +
                      '\0' + "b\x1bx1c\x1bx0d",
                  {{0, 0, 'a', letter_quality},
                   {0, 1, 'b', plain},
                   {0, 2, 'c', letter_quality},
                   {0, 3, 'd', plain}}},
        code_case{"esc_x_with_another_value_changes_nothing",
                  "\x1bx\x01\x1bx\x07"
                  "a",
                  {{0, 0, 'a', letter_quality}}},
        code_case{"shift_out_doubles_the_width_until_dc4",
                  "\x0e"
                  "ab\x14"
                  "c",
                  {{0, 0, 'a', wide}, {0, 2, 'b', wide}, {0, 4, 'c', plain}}},
        code_case{"shift_out_lasts_to_the_end_of_the_line",
                  "\x0e"
                  "a\r\nb",
                  {{0, 0, 'a', wide}, {1, 0, 'b', plain}}},
        code_case{"styles_combine",
                  "\x1b"
                  "E\x0e\x1b"
                  "4a",
                  {{0, 0, 'a', bold_wide_italic}}},
        code_case{"esc_at_resets_every_style",
                  "\x1b"
                  "E\x1b"
                  "4\x1bx\x01\x0e"
                  "a\x1b@b",
                  {{0, 0, 'a', {true, true, true, true}}, {0, 2, 'b', plain}}},
        code_case{"zero_bytes_and_other_control_codes_print_nothing",
                  std::string("a") + '\0' + "\x01\x07\x08\x09\x0b\x0f\x12\x7f" + "b",
                  {{0, 0, 'a', plain}, {0, 1, 'b', plain}}},
        code_case{
            "bytes_of_128_and_more_are_code_page_437_characters",
            "\x80\xb0\xdb\xfe",
            {{0, 0, 0x80, plain}, {0, 1, 0xb0, plain}, {0, 2, 0xdb, plain}, {0, 3, 0xfe, plain}}},
        code_case{"sequences_with_one_parameter_are_skipped_whole",
                  "\x1b!E\x1b-1\x1bWA\x1b"
                  "3Z"
                  "a",
                  {{0, 0, 'a', plain}}},
        code_case{"esc_c_takes_one_parameter_or_a_zero_and_one_more",
                  std::string("\x1b"
                              "CB") +
                      "\x1b"
                      "C" +
                      '\0' + "Ka",
                  {{0, 0, 'a', plain}}},
        code_case{"bit_images_are_skipped_by_their_column_counts",
                  std::string("\x1bK\x03") + '\0' + "ABC" + "\x1b*\x21\x02" + '\0' + "ABCDEF" + "a",
                  {{0, 0, 'a', plain}}},
        code_case{"extended_sequences_are_skipped_by_their_length",
                  std::string("\x1b(U\x01") + '\0' + "X" + "a",
                  {{0, 0, 'a', plain}}},
        code_case{"tab_stops_are_skipped_up_to_their_zero",
                  std::string("\x1b"
                              "D\x08\x10") +
                      '\0' +
                      "\x1b"
                      "b" +
                      '\0' + "\x05" + '\0' + "a",
                  {{0, 0, 'a', plain}}},
        code_case{"an_escape_the_printer_has_no_parameters_for_takes_one_byte",
                  "\x1b"
                  "0a\x1b\x1b"
                  "b",
                  {{0, 0, 'a', plain}, {0, 1, 'b', plain}}}),
    [](const testing::TestParamInfo<code_case>& test_case) { return test_case.param.what; });

TEST(stream_interpreter, a_line_that_reaches_the_right_margin_goes_on_below) {
    const page_format narrow{.columns = 4, .page_lines = 10};
    EXPECT_EQ(glyphs_of("abcde\x0e"
                        "fg",
                        narrow),
              (std::vector<printed_glyph>{{0, 0, 'a', plain},
                                          {0, 1, 'b', plain},
                                          {0, 2, 'c', plain},
                                          {0, 3, 'd', plain},
                                          {1, 0, 'e', plain},
                                          {1, 1, 'f', wide},
                                          {2, 0, 'g', plain}}));
}

// The line feed after c leaves the third and last line, so d starts page 2 without a form feed.
// The form feeds then end the pages of d and e and one blank page. Nothing follows the last of
// them, so there is no page 5.
TEST(stream_interpreter, form_feeds_and_full_pages_start_new_pages) {
    const page_format short_pages{.columns = 80, .page_lines = 3};
    interpreted result = interpret("a\r\nb\r\nc\r\nd\f\re\f\f", short_pages);
    // Stops the test here on a wrong count, since the lines below index all four pages.
    ASSERT_EQ(result.pages.size(), 4u);
    EXPECT_EQ(
        result.pages[0].glyphs,
        (std::vector<printed_glyph>{{0, 0, 'a', plain}, {1, 0, 'b', plain}, {2, 0, 'c', plain}}));
    EXPECT_EQ(result.pages[1].glyphs, (std::vector<printed_glyph>{{0, 0, 'd', plain}}));
    EXPECT_EQ(result.pages[2].glyphs, (std::vector<printed_glyph>{{0, 0, 'e', plain}}));
    EXPECT_TRUE(result.pages[3].glyphs.empty());  // two form feeds in a row: a blank sheet
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(result.pages[i].number, i + 1);
    // The paper reached page 2 by line feeds: its stock goes on from page 1.
    EXPECT_EQ(result.pages[0].stock_line, 0);
    // Page 1 used up three lines of stock before the paper ran on to page 2. A form feed starts
    // the count at 0 again, as page 3 shows.
    EXPECT_EQ(result.pages[1].stock_line, 3);
    EXPECT_EQ(result.pages[2].stock_line, 0);
    EXPECT_EQ(result.end.pages, 4);
}

// A reset and a carriage return leave the paper where it is, so they make no page. A line feed
// moves it, so "a\f\r\n" has a second page without a glyph, and a form feed ends a page even if
// that page is blank.
TEST(stream_interpreter, the_last_page_counts_only_when_something_happened_on_it) {
    struct ending {
        std::string bytes;
        int pages;
    };
    for (const ending& e : {ending{"", 0}, ending{"\x1b@\r", 0}, ending{"a\f", 1},
                            ending{"a\f\r\n", 2}, ending{"\f\f\f", 3}}) {
        EXPECT_EQ(interpret(e.bytes).pages.size(), std::size_t(e.pages)) << e.bytes;
    }
}

TEST(stream_interpreter, a_stream_ending_inside_an_escape_sequence_says_how_much_is_left) {
    struct truncated {
        std::string bytes;
        std::size_t unfinished;
    };
    // The count starts at the ESC itself. ESC K, 5 and 0 announce five bytes of image; with only
    // "zz" there, 4 + 2 = 6 bytes are left over. ESC D with two stops and no closing zero leaves
    // 4. None of these bytes may show up as glyphs, so the page holds just the 'a'.
    for (const truncated& t :
         {truncated{"a\x1b", 1}, truncated{"a\x1bx", 2}, truncated{"a\x1bK\x05", 3},
          truncated{std::string("a\x1bK\x05") + '\0' + "zz", 6},
          truncated{std::string("a\x1b"
                                "D\x08\x10"),
                    4}}) {
        interpreted result = interpret(t.bytes);
        EXPECT_EQ(result.end.unfinished_escape_bytes, t.unfinished) << t.bytes;
        ASSERT_EQ(result.pages.size(), 1u);
        EXPECT_EQ(result.pages[0].glyphs, (std::vector<printed_glyph>{{0, 0, 'a', plain}}));
    }
}

// Feeding single bytes cuts every escape sequence of the job at every possible place, the image
// data and its zero count byte included. The pages can match only if the interpreter keeps its
// position in a sequence, the style and the cursor from one feed to the next.
TEST(stream_interpreter, a_stream_fed_byte_by_byte_prints_the_same_pages) {
    const std::string job = std::string(
                                "\x1b@\x1b"
                                "EName\x1b"
                                "F  \x0e"
                                "Wide\x14\r\n") +
                            "\x1bK\x02" + '\0' +
                            "xy\x1bx\x01"
                            "Street\r\n\f\x1b"
                            "4Town";
    std::vector<printed_page> whole = interpret(job).pages;
    std::vector<printed_page> pieces;
    render::stream_interpreter interpreter({}, [&](printed_page&& page) {
        pieces.push_back(std::move(page));
        return true;
    });
    // The string is built from a count and a character so that a zero byte is fed as one byte and
    // not as an empty string.
    for (char byte : job)
        interpreter.feed(std::string(1, byte));
    interpreter.finish();
    ASSERT_EQ(pieces.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        EXPECT_EQ(pieces[i].glyphs, whole[i].glyphs);
}

// The tiny page has 2 * 2 = 4 cells, so it may hold 4 * most_glyphs_per_cell glyphs. Page 2 gets
// the b and that many x on top, one more than allowed. The carriage return after each x keeps them
// all on the first line, so the page never fills up by running down.
TEST(stream_interpreter, a_page_overprinted_without_end_stops_the_stream) {
    const page_format tiny{.columns = 2, .page_lines = 2};
    std::string overprinted = "a\fb";
    for (int i = 0; i < 2 * 2 * render::most_glyphs_per_cell; ++i)
        overprinted += "x\r";
    interpreted result = interpret(overprinted + "\fnever", tiny);
    ASSERT_EQ(result.pages.size(), 1u);  // page 1; page 2 is cut off
    EXPECT_EQ(result.end.overfull_page, 2);
    // Without the last "x\r" the page holds exactly the limit, which is still accepted; an
    // overfull_page of 0 means that no page was overfull.
    EXPECT_EQ(interpret(overprinted.substr(0, overprinted.size() - 2), tiny).end.overfull_page, 0);
}

TEST(stream_interpreter, a_sink_that_refuses_a_page_stops_the_stream) {
    int pages = 0;
    // Accepts page 1 and refuses page 2. The refused page still counts in the total, and neither
    // the rest of the feed nor finish calls the sink again, so c and d never reach it.
    render::stream_interpreter interpreter({}, [&](printed_page&&) { return ++pages < 2; });
    interpreter.feed("a\fb\fc\fd");
    EXPECT_EQ(interpreter.finish().pages, 2);
    EXPECT_EQ(pages, 2);
}

}  // namespace
