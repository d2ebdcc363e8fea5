/*
 * Searches and edits NUL-terminated text inside the caller's own buffer. Searching that ignores
 * case goes through find_from, shared by find_nocase and replace_all, while delete_all compares
 * bytes exactly. The justify functions rotate the blanks to the other end and so keep the length;
 * trim_left shortens the text.
 */
#include "kit/text.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace kit {

namespace {

bool same_nocase(char a, char b) {
    // The casts matter: tolower is undefined for a negative char other than EOF.
    return std::tolower(std::uint8_t(a)) == std::tolower(std::uint8_t(b));
}

int find_from(const char* text, const char* buffer, int from) {
    int n = int(std::strlen(text)), length = int(std::strlen(buffer));
    // Empty text is never found, so no caller gets a match of length 0.
    if (n == 0) return -1;
    for (int i = from; i + n <= length; ++i) {
        bool match = true;
        for (int j = 0; j < n && match; ++j)
            match = same_nocase(buffer[i + j], text[j]);
        if (match) return i;
    }
    return -1;
}

}  // namespace

char* delete_all(const char* text, char* buffer) {
    std::size_t n = std::strlen(text);
    if (n == 0) return nullptr;
    bool removed = false;
    // Each search starts again at the front, so text formed by a removal goes too: taking "ab" out
    // of "aabb" leaves "ab", then nothing.
    while (char* hit = std::strstr(buffer, text)) {
        std::memmove(hit, hit + n, std::strlen(hit + n) + 1);
        removed = true;
    }
    return removed ? buffer : nullptr;
}

int find_nocase(const char* text, const char* buffer) {
    return find_from(text, buffer, 0);
}

char* replace_all(char* buffer, std::size_t capacity, const char* old_text, const char* new_text) {
    if (capacity == 0 || *old_text == '\0') return nullptr;
    std::string result = buffer;
    std::size_t old_length = std::strlen(old_text), new_length = std::strlen(new_text);
    bool replaced = false;
    int at = find_from(old_text, result.c_str(), 0);
    while (at >= 0) {
        // The >= keeps a byte for the NUL. Each replacement changes the length by the same amount,
        // so stopping at the first that does not fit loses none that would.
        if (result.size() - old_length + new_length >= capacity) break;
        result.replace(std::size_t(at), old_length, new_text);
        replaced = true;
        // Resuming after the inserted text lets "a" become "aa" without matching its own output
        // forever.
        at = find_from(old_text, result.c_str(), at + int(new_length));
    }
    if (!replaced) return nullptr;
    std::memcpy(buffer, result.c_str(), result.size() + 1);
    return buffer;
}

void left_justify(char* buffer) {
    char* end = buffer + std::strlen(buffer);
    char* first = std::find_if(buffer, end, [](char c) { return !is_blank(c); });
    // For text that is all blanks, first equals end and nothing moves.
    std::rotate(buffer, first, end);
}

void right_justify(char* buffer) {
    char* end = buffer + std::strlen(buffer);
    char* last = end;
    while (last > buffer && is_blank(last[-1]))
        --last;
    std::rotate(buffer, last, end);
}

void trim_left(char* buffer) {
    char* first = buffer;
    while (*first && is_blank(*first))
        ++first;
    std::memmove(buffer, first, std::strlen(first) + 1);
}

}  // namespace kit
