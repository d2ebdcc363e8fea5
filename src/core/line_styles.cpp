/*
 * Works on a line style as letters at fixed positions, stopping each search of a field at
 * line_style_width so that a field without its NUL is never overrun.
 */
#include "core/line_styles.h"

#include <cstring>

#include "core/printer_settings.h"

namespace core {

namespace {

struct style_word {
    char letter;
    const char* word;
};
// In the order the words are shown.
constexpr style_word style_words[] = {
    {'O', "NORMAL "}, {'B', "BOLD "},   {'L', "LEFT "},       {'C', "CENTRE "},
    {'I', "RIGHT "},  {'D', "DOUBLE "}, {'N', "SINGLE "},     {'Q', "NLQ "},
    {'R', "DRAFT "},  {'T', "ITALIC "}, {'*', "NON-ITALIC "}, {'U', "UD"},
};

}  // namespace

std::string_view style_text(const char* style) {
    return {style, strnlen(style, line_style_width)};
}

void set_style_letter(char* style, int position, char letter) {
    style[position] = letter;
}

// Adds or cuts the U at the end of the text: "OLNR*" becomes "OLNR*U" and back. The earlier
// positions must hold letters, since a NUL among them would hide the U.
void toggle_user_defined(char* style) {
    if (std::memchr(style, 'U', strnlen(style, line_style_width))) {
        style[user_defined_position] = '\0';
    } else {
        style[user_defined_position] = 'U';
        style[user_defined_position + 1] = '\0';
    }
}

std::string describe_style(std::string_view style) {
    std::string words;
    for (const style_word& entry : style_words) {
        if (style.find(entry.letter) != std::string_view::npos) words += entry.word;
    }
    return words;
}

}  // namespace core
