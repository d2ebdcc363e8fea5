/*
 * Maps each code page 437 byte to Unicode, keeping one-cell glyphs; wcwidth consults the locale,
 * which must therefore be set first.
 */
#include "platform/terminal_glyphs.h"

#include <wchar.h>

#include <cstdint>

#include "platform/cp437.h"

namespace platform {

std::array<wchar_t, 256> terminal_glyphs() {
    std::array<wchar_t, 256> glyphs{};
    for (int byte = 0; byte < 256; ++byte) {
        wchar_t glyph = wchar_t(cp437_to_unicode(std::uint8_t(byte)));
        glyphs[byte] = wcwidth(glyph) == 1 ? glyph : L'?';
    }
    return glyphs;
}

}  // namespace platform
