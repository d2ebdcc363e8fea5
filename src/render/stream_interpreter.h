#pragma once
// Reads a printer byte stream the way a dot-matrix printer does and hands on each finished page
// as data. The stream may come in pieces of any size; memory holds one page at a time.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "render/page_model.h"

namespace render {

// Takes a finished page; returns false to stop the stream (the rest of it is ignored).
using page_sink = std::function<bool(printed_page&&)>;

struct stream_end {
    // Bytes of an escape sequence the stream ended inside of (0 when it ended cleanly).
    std::size_t unfinished_escape_bytes = 0;
    int pages = 0;  // pages handed on
    // The page that took more glyphs than any print job puts on a page (0 when none did):
    // the stream was cut off there.
    int overfull_page = 0;
    // With line_overflow::refuse, the first line that ran past the right margin (its page,
    // from 1, and line, from 0) and the columns it needed; the stream was stopped at its end.
    int overwide_page = 0;
    int overwide_line = 0;
    int overwide_columns = 0;
    int widest_line = 0;  // the most columns any line took (blanks counted)
};

// What a line does at the right margin: go on at the start of the next line as the printer
// does, or stop the stream once the line has ended, so that its width can be told.
enum class line_overflow { wrap, refuse };

// A page takes at most this many glyphs per character cell on average: a print job that
// overprints every cell several times stays far below it, a stream that overprints one cell
// without end is stopped before it fills the memory.
constexpr int most_glyphs_per_cell = 16;

class stream_interpreter {
  public:
    stream_interpreter(page_format format, page_sink sink,
                       line_overflow overflow = line_overflow::wrap);
    void feed(std::string_view bytes);
    // Hands on the last page if anything was printed on it or the paper moved on it.
    stream_end finish();
    // Whether the sink refused a page or a page overflowed: the rest of the stream is ignored.
    bool stopped() const { return stopped_; }

  private:
    struct print_state {
        glyph_style style;
        int line = 0;
        int column = 0;
    };

    void take(std::uint8_t byte);
    void take_escape_byte(std::uint8_t byte);
    void obey_escape();
    void print(std::uint8_t code);
    int glyph_width() const;
    void line_feed();
    void form_feed();
    void note_overwide(int columns);
    void hand_on_page(int next_stock_line);

    page_format format_;
    page_sink sink_;
    print_state state_;
    printed_page page_;
    bool page_touched_ = false;  // something printed on the page or a line fed on it
    bool stopped_ = false;
    int pages_ = 0;
    std::size_t most_glyphs_ = 0;  // on one page
    int overfull_page_ = 0;
    line_overflow overflow_ = line_overflow::wrap;
    int overwide_page_ = 0;
    int overwide_line_ = 0;
    int widest_line_ = 0;
    int overwide_columns_ = 0;  // while the overwide line is being read: its columns so far

    // An escape sequence being read: its first bytes after ESC (up to its parameters' end),
    // its length once known (0 before), and how many of its bytes have been read.
    bool in_escape_ = false;
    bool header_read_ = false;
    std::vector<std::uint8_t> escape_;
    std::size_t escape_length_ = 0;
    std::size_t escape_read_ = 0;
};

}  // namespace render
