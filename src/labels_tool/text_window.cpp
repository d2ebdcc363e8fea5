/*
 * Holds a moving part of the input in one buffer, filled from a feed and trimmed at the front.
 */
#include "labels_tool/text_window.h"

namespace labels_tool {

void text_window::grow() {
    // Doubling keeps refills few; the loop asks the feed at least once, even when the buffer is
    // empty.
    const std::size_t wanted = buffer_.size() * 2;
    do {
        whole_ = !more_(buffer_);
    } while (!whole_ && buffer_.size() < wanted);
}

std::size_t text_window::start() {
    grow();
    while (!whole_ && buffer_.size() < utf8_byte_order_mark.size())
        grow();
    return std::string_view(buffer_).starts_with(utf8_byte_order_mark) ? utf8_byte_order_mark.size()
                                                                       : 0;
}

void text_window::drop_before(std::size_t at) {
    buffer_.erase(0, at);
    dropped_ += at;
}

text_feed whole_text_feed(std::string_view text) {
    // Only the view is captured, so its bytes must live until the first call.
    return [text, given = false](std::string& buffer) mutable {
        if (given) return false;
        buffer.append(text);
        given = true;
        return true;
    };
}

}  // namespace labels_tool
