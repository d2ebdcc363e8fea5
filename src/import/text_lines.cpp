#include "import/text_lines.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "core/byte_runs.h"

namespace import {

namespace {

constexpr std::size_t block_size = 1 << 16;
constexpr int end_of_text = -1;
constexpr char ctrl_z = 0x1A;
constexpr char carriage_return = '\r';

// The characters that end a run of plain ones, as bits of their codes: all lie below 32.
constexpr std::uint32_t run_enders =
    1u << carriage_return | 1u << line_break | 1u << static_cast<unsigned>(ctrl_z);

bool ends_plain_run(char ch) {
    const auto code = static_cast<unsigned char>(ch);
    return code <= static_cast<unsigned char>(ctrl_z) && (run_enders >> code & 1u) != 0;
}

// The first character from `from` that ends a run of plain characters, or `limit`: groups of
// eight with no byte below Ctrl-Z (the highest of the characters that end a run) are passed
// over whole, the others looked at byte by byte.
const char* end_of_plain_run(const char* from, const char* limit) {
    constexpr auto floor = static_cast<unsigned char>(ctrl_z + 1);
    while (from != limit) {
        from = core::skip_bytes_at_or_above(from, limit, floor);
        const char* const group_end = limit - from < 8 ? limit : from + 8;
        for (; from != group_end; ++from) {
            if (ends_plain_run(*from)) return from;
        }
    }
    return limit;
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

bool text_line_reader::refill() {
    position_ = 0;
    filled_ = source_(buffer_.data(), buffer_.size());
    ended_ = filled_ == 0;
    return !ended_;
}

int text_line_reader::peek() {
    if (!buffered()) return end_of_text;
    const char ch = buffer_[position_];
    if (ch == ctrl_z) {
        ended_ = true;
        return end_of_text;
    }
    return static_cast<unsigned char>(ch);
}

bool text_line_reader::at_end() {
    return peek() == end_of_text;
}

std::string text_line_reader::read_line() {
    std::string line;
    read_line(line);
    return line;
}

void text_line_reader::read_line(std::string& line) {
    line.clear();
    while (line.size() < line_chars_ && buffered()) {
        // The characters up to a break (or a Ctrl-Z) are taken from the buffer at once.
        const char* const start = buffer_.data() + position_;
        const char* const limit = start + std::min(line_chars_ - line.size(), filled_ - position_);
        const char* const stop = end_of_plain_run(start, limit);
        line.append(start, stop);
        position_ += std::size_t(stop - start);
        if (stop == limit) continue;
        if (*stop == ctrl_z) {
            ended_ = true;
            break;
        }
        // A CR LF pair is one break, even when the pair straddles two blocks.
        const bool carriage = *stop == carriage_return;
        ++position_;
        if (carriage && buffered() && buffer_[position_] == line_break) ++position_;
        line += line_break;
        break;
    }
}

std::string_view without_break(std::string_view line) {
    if (!line.empty() && line.back() == line_break) line.remove_suffix(1);
    return line;
}

}  // namespace import
