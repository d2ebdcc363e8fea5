#pragma once
// The character sets of the companion's files: the UTF-8 of CSV and vCard files (or the set a
// file is named to be in) and the code page 437 of QUILBY's label files. A character code
// page 437 lacks is given its Latin reading: the letters code page 437 has (é ü ß ñ å) stay as
// they are, the others lose their accents ("Łódź" gives "Lódz"), and a word of another script
// is spelt in Latin letters ("Иван Петров" gives "Ivan Petrov"); a character with no Latin
// reading becomes "?", unless it is a sign that can be spelt out ("€" gives "EUR").
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace labels_tool {

// Readies iconv's spelling out of signs (the euro's as "EUR"), which follows the C library's
// character-type locale: called once at the start of a run.
void use_transliterating_locale();

struct cp437_text {
    std::string bytes;
    int replaced = 0;    // characters that had no code page 437 form and were read in Latin
    int unreadable = 0;  // characters with no Latin reading either, given as "?"
};

// The code page 437 form of UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<cp437_text> utf8_to_cp437(std::string_view utf8);

// The UTF-8 form of code page 437 text (every byte has one).
std::string cp437_to_utf8(std::string_view cp437);

// Text in a named character set (a vCard's CHARSET) as UTF-8; nothing when iconv does not know
// the set or the text is not valid in it.
std::optional<std::string> to_utf8(std::string_view text, const std::string& charset);

// A text in the character set `encoding` made UTF-8 a block at a time: a character cut by the
// end of a block is finished with the next one.
class utf8_conversion {
  public:
    utf8_conversion() = default;
    utf8_conversion(const utf8_conversion&) = delete;
    utf8_conversion& operator=(const utf8_conversion&) = delete;
    ~utf8_conversion();

    // False when iconv knows no set of that name.
    bool open(const std::string& encoding);
    // Appends the UTF-8 of the next block to `out`. False at the first byte not valid in the
    // set (what comes before it is converted); when `last` (no block follows), a character the
    // block leaves unfinished is one.
    bool convert(std::string_view block, bool last, std::string& out);

  private:
    void* cd_ = nullptr;  // iconv's descriptor
    std::string held_;    // the bytes of a character the block before left unfinished
};

// How many bytes of `text` hold whole UTF-8 characters: all but the start of a character cut
// off by its end (at most three bytes; valid or not, as far as it goes).
std::size_t whole_characters_length(std::string_view text);

// The offset of the first byte that is not part of valid UTF-8, or nothing.
std::optional<std::size_t> invalid_utf8_at(std::string_view text);

// The encoding a byte order mark of UTF-16 at the start names, or nothing.
std::optional<std::string> utf16_by_its_mark(std::string_view text);

}  // namespace labels_tool
