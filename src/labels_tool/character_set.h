#pragma once
// The character sets of the companion's files: the UTF-8 of CSV and vCard files and the code
// page 437 of QUILBY's label files, converted through iconv. A character with no code page 437
// form becomes its closest plain letters where iconv's transliteration knows them, else "?".
#include <optional>
#include <string>
#include <string_view>

namespace labels_tool {

// Readies the transliteration, which follows the C library's character-type locale: called
// once at the start of a run.
void use_transliterating_locale();

struct cp437_text {
    std::string bytes;
    int replaced = 0;  // characters that had no code page 437 form
};

// The code page 437 form of UTF-8 text; nothing when the text is not valid UTF-8.
std::optional<cp437_text> utf8_to_cp437(std::string_view utf8);

// The UTF-8 form of code page 437 text (every byte has one).
std::string cp437_to_utf8(std::string_view cp437);

// Text in a named character set (a vCard's CHARSET) as UTF-8; nothing when iconv does not know
// the set or the text is not valid in it.
std::optional<std::string> to_utf8(std::string_view text, const std::string& charset);

}  // namespace labels_tool
