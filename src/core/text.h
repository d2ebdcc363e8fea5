#pragma once
// Blanks in the text of data fields: a space, tab, carriage return, line feed, vertical tab or
// form feed. These are the rules the label fields, search criteria and imported lines share.
#include <algorithm>
#include <cstring>
#include <string>

namespace core {

inline bool is_blank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n' || ch == '\v' || ch == '\f';
}

// Cuts the blanks off the end of a NUL-terminated buffer.
inline void trim_right(char* buffer) {
    char* end = buffer + std::strlen(buffer);
    while (end > buffer && is_blank(end[-1]))
        --end;
    *end = '\0';
}

// Drops the blanks at both ends of `text`.
inline void trim(std::string& text) {
    const auto first = std::find_if_not(text.begin(), text.end(), is_blank);
    text.erase(text.begin(), first);
    const auto last = std::find_if_not(text.rbegin(), text.rend(), is_blank);
    text.erase(last.base(), text.end());
}

}  // namespace core
