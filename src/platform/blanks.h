#pragma once
// Blanks in text: a space, tab, carriage return, line feed, vertical tab or form feed. The
// kit's text calls and the core's data fields (label lines, search criteria, imported lines)
// keep to the same rule, so it lies below both.
#include <cstring>

namespace platform {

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

}  // namespace platform
