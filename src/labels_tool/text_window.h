#pragma once
// The part of an input text a reader has not yet handed on, fed a block at a time: a row or
// line that a block's end cuts is read on with the next block, and the text before it is let
// go, so that a reader holds about a block however long the input is.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace labels_tool {

// Appends the next block of the text to `buffer`; false at the end of the text.
using text_feed = std::function<bool(std::string& buffer)>;

// A UTF-8 byte order mark, which an input may start with.
constexpr std::string_view utf8_byte_order_mark = "\xEF\xBB\xBF";

class text_window {
  public:
    explicit text_window(const text_feed& more) : more_(more) {}

    // Reads at least as much again as the window holds, so that a row longer than a block
    // costs reading it once, not once for each block.
    void grow();
    // Reads the first block and tells where the text starts: past a byte order mark, if any.
    std::size_t start();
    // Lets go of the text before `at`, a place in the window.
    void drop_before(std::size_t at);

    const std::string& text() const { return buffer_; }
    // The window holds the rest of the text.
    bool whole() const { return whole_; }
    // Bytes of the text before the window.
    std::size_t dropped() const { return dropped_; }

  private:
    const text_feed& more_;
    std::string buffer_;
    std::size_t dropped_ = 0;
    bool whole_ = false;
};

// A feed that hands on `text` in one block.
text_feed whole_text_feed(std::string_view text);

}  // namespace labels_tool
