#pragma once
// Text utilities working in place on NUL-terminated buffers. A blank is a space, tab,
// carriage return, line feed, vertical tab or form feed: the platform's rule, which the core's
// data fields keep to as well.
#include <cstddef>

#include "platform/blanks.h"

namespace kit {

using platform::is_blank;
// Removes every occurrence of `text` (exact case); the buffer, or null when nothing was removed.
char* delete_all(const char* text, char* buffer);
// Position of the first occurrence ignoring case, or -1.
int find_nocase(const char* text, const char* buffer);
// Replaces every occurrence (ignoring case) within a buffer of `capacity` bytes; replacements
// that would not fit are left out. Null when nothing was replaced.
char* replace_all(char* buffer, std::size_t capacity, const char* old_text, const char* new_text);
void left_justify(char* buffer);
void right_justify(char* buffer);
void trim_left(char* buffer);
using platform::trim_right;

}  // namespace kit
