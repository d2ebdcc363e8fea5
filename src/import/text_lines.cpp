#include "import/text_lines.h"

#include <algorithm>
#include <utility>

namespace import {

namespace {

constexpr std::size_t block_size = 1 << 16;
constexpr int end_of_text = -1;
constexpr char ctrl_z = 0x1A;
constexpr char carriage_return = '\r';

bool ends_plain_run(char ch) {
    return ch == carriage_return || ch == line_break || ch == ctrl_z;
}

}  // namespace

byte_source file_bytes(std::FILE* file) {
    return [file](char* buffer, std::size_t size) { return std::fread(buffer, 1, size, file); };
}

byte_source text_bytes(std::string_view text) {
    return [text](char* buffer, std::size_t size) mutable {
        const std::size_t count = std::min(size, text.size());
        std::copy_n(text.begin(), count, buffer);
        text.remove_prefix(count);
        return count;
    };
}

text_line_reader::text_line_reader(byte_source source, std::size_t line_chars)
    : source_(std::move(source)),
      line_chars_(std::max<std::size_t>(line_chars, 1)),
      buffer_(block_size) {}

int text_line_reader::peek() {
    if (ended_) return end_of_text;
    if (position_ == filled_) {
        position_ = 0;
        filled_ = source_(buffer_.data(), buffer_.size());
        if (filled_ == 0) {
            ended_ = true;
            return end_of_text;
        }
    }
    const char ch = buffer_[position_];
    if (ch == ctrl_z) {
        ended_ = true;
        return end_of_text;
    }
    return static_cast<unsigned char>(ch);
}

int text_line_reader::take() {
    const int ch = peek();
    if (ch != end_of_text) ++position_;
    return ch;
}

bool text_line_reader::at_end() {
    return peek() == end_of_text;
}

std::string text_line_reader::read_line() {
    std::string line;
    while (line.size() < line_chars_ && peek() != end_of_text) {
        // The characters up to a break (or a Ctrl-Z) are taken from the buffer at once.
        const char* const start = buffer_.data() + position_;
        const char* const limit = start + std::min(line_chars_ - line.size(), filled_ - position_);
        const char* const stop = std::find_if(start, limit, ends_plain_run);
        line.append(start, stop);
        position_ += std::size_t(stop - start);
        if (stop == limit || *stop == ctrl_z) continue;
        // A CR LF pair is one break, even when the pair straddles two blocks.
        if (take() == carriage_return && peek() == line_break) take();
        line += line_break;
        break;
    }
    return line;
}

std::string_view without_break(std::string_view line) {
    if (!line.empty() && line.back() == line_break) line.remove_suffix(1);
    return line;
}

}  // namespace import
