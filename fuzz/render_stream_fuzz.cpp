// Feeds arbitrary bytes to the printer stream interpreter, in two pieces split where the
// first byte says: every glyph must land on its page, each page in turn, the same pages as
// when the stream comes whole, and the label outlines of any layout must be computable.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "render/label_outlines.h"
#include "render/stream_interpreter.h"

namespace {

// A small page, so that short inputs reach the margins and the page ends.
constexpr render::page_format format{.columns = 7, .page_lines = 5};
constexpr int most_pages = 64;

std::vector<render::printed_page> interpret(std::string_view first, std::string_view second) {
    std::vector<render::printed_page> pages;
    render::stream_interpreter interpreter(format, [&](render::printed_page&& page) {
        require(page.number == int(pages.size()) + 1);
        require(page.stock_line >= 0 && page.stock_line % format.page_lines == 0);
        for (const render::printed_glyph& glyph : page.glyphs) {
            const int width = glyph.style.double_width ? 2 : 1;
            require(glyph.line >= 0 && glyph.line < format.page_lines);
            require(glyph.column >= 0 && glyph.column + width <= format.columns);
            require(glyph.code >= 32 && glyph.code != 127);
        }
        pages.push_back(std::move(page));
        return pages.size() < most_pages;
    });
    interpreter.feed(first);
    interpreter.feed(second);
    const render::stream_end end = interpreter.finish();
    require(end.pages == int(pages.size()));
    return pages;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = std::size_t(data[0]) % (stream.size() + 1);
    const std::vector<render::printed_page> pieces =
        interpret(stream.substr(0, split), stream.substr(split));
    const std::vector<render::printed_page> whole = interpret(stream, {});
    require(pieces.size() == whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i)
        require(pieces[i].glyphs == whole[i].glyphs);

    if (stream.size() >= 10) {
        auto number = [&](std::size_t at) {
            return int(std::int16_t(
                std::uint16_t(std::uint8_t(stream[at]) | std::uint8_t(stream[at + 1]) << 8)));
        };
        const render::label_layout layout{number(0), number(2), number(4), number(6), number(8)};
        const std::vector<render::cell_box> boxes =
            render::label_outlines(layout, {.columns = 255, .page_lines = 255}, 255 * 7);
        for (const render::cell_box& box : boxes) {
            require(box.column >= 0 && box.column < 255);
            require(box.line < 255 && box.line + box.lines > 0);
        }
    }
    return 0;
}
