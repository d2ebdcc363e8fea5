// Every code page 437 byte reaches the terminal as its own one-cell Unicode character.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/cp437.h"
#include "platform/utf8_locale.h"

namespace {

// Checks the glyph table twice: all 256 entries against cp437_to_unicode, then twelve against
// characters written out here, so that a mistake the table and the conversion share still shows.
TEST(terminal_glyphs, the_whole_code_page_is_shown_as_unicode) {
    ASSERT_TRUE(platform::use_utf8_characters());
    std::array<wchar_t, 256> glyphs = platform::terminal_glyphs();
    // An int counter can reach 256 and end the loop; a std::uint8_t would wrap from 255 to 0.
    for (int byte = 0; byte < 256; ++byte) {
        EXPECT_EQ(glyphs[byte], wchar_t(platform::cp437_to_unicode(std::uint8_t(byte)))) << byte;
    }
    struct sample {
        std::uint8_t byte;
        wchar_t shown;
    };
    constexpr sample samples[] = {
        {0x00, L' '},      {0x01, L'\u263A'}, {0x1B, L'\u2190'}, {'A', L'A'},
        {0x7F, L'\u2302'}, {0x82, L'\u00E9'}, {0xB1, L'\u2592'}, {0xC9, L'\u2554'},
        {0xDB, L'\u2588'}, {0xE1, L'\u00DF'}, {0xFE, L'\u25A0'}, {0xFF, L'\u00A0'},
    };
    for (const sample& s : samples) {
        // The cast makes a failure print the byte as a number, not as a character.
        EXPECT_EQ(glyphs[s.byte], s.shown) << int(s.byte);
    }
}

}  // namespace
