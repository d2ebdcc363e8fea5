#pragma once
// What ICU knows of characters: their composed form, which are letters of a script other
// than Latin, and the Latin reading of a text in another script ("Иван" gives "Ivan", kana
// their romaji, Han characters their Mandarin reading), in plain ASCII letters.
#include <string>
#include <string_view>

namespace labels_tool {

// The text with each letter and its accents composed into one character where Unicode has
// one ("e" and a combining acute become "é").
std::string composed(std::string_view utf8);

// A letter or a combining mark: a part of a word.
bool is_word_part(char32_t ch);

// A letter of a script other than Latin (Greek, Cyrillic, kana, Han ...).
bool is_other_script_letter(char32_t ch);

// The text in ASCII Latin letters; a character with no Latin reading stays as it is.
std::string latin_reading(std::string_view utf8);

}  // namespace labels_tool
