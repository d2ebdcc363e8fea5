#pragma once
// Reading a text file as the lines the import takes its records from, kept apart from the
// import's screens so that any reader of mailing lists can take lines the same way.
//
// A carriage return and line feed pair, a lone carriage return and a lone line feed each end
// a line and are kept as one "\n"; a Ctrl-Z character ends the text. A line is read as at most
// 39 characters, its line break included when it fits: a longer text line is split into
// pieces of 39 characters without a break, the last piece carrying the break (so a text line
// of exactly 39 characters is followed by a piece that holds only its break).
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace import {

constexpr std::size_t record_line_chars = 39;
constexpr char line_break = '\n';

// Where a reader's bytes come from: fills the buffer and tells how many bytes it put there,
// 0 at the end of the data.
using byte_source = std::function<std::size_t(char* buffer, std::size_t size)>;

// The bytes of an open file (not owned), read in large blocks.
byte_source file_bytes(std::FILE* file);
// The bytes of a text held in memory (which must outlive the source).
byte_source text_bytes(std::string_view text);

class text_line_reader {
  public:
    explicit text_line_reader(byte_source source, std::size_t line_chars = record_line_chars);

    // True when no character is left (the end of the data, or a Ctrl-Z).
    bool at_end();
    // The next line as described above; empty only at the end.
    std::string read_line();
    // The same into `line`, whose storage is kept for the next line.
    void read_line(std::string& line);

  private:
    // True when the buffer holds a byte at the position, refilled first when it is used up.
    bool buffered() { return !ended_ && (position_ != filled_ || refill()); }
    bool refill();
    int peek();

    byte_source source_;
    std::size_t line_chars_;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t filled_ = 0;
    bool ended_ = false;
};

// A line without its line break, as it is shown.
std::string_view without_break(std::string_view line);

}  // namespace import
