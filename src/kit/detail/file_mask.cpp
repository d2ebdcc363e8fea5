/*
 * Parses DOS file masks and tests file names against them. Parsing cuts the text at its last dot
 * and trims each part; matching cuts the file name in a similar way and runs the same wildcard
 * scan on each pair of parts. Whether the mask had a dot is kept as a flag, because an empty
 * extension part and no extension part match different names.
 */
#include "kit/detail/file_mask.h"

#include <cstddef>

namespace kit {
namespace {

constexpr std::string_view every_name = "*.*";

char fold_case(char ch) {
    return (ch >= 'a' && ch <= 'z') ? char(ch - 'a' + 'A') : ch;
}

std::string_view without_trailing_blanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

// Wildcard match of one part: the classic linear scan that remembers the last '*' and
// retries from one character further when the rest fails, so long names cannot make it
// take exponential time.
bool part_matches(std::string_view pattern, std::string_view text) {
    std::size_t p = 0, t = 0;
    std::size_t star = std::string_view::npos, star_text = 0;
    // p and t walk the pattern and the text; star is the place of the last '*' seen, and star_text
    // the text position where what follows that '*' is being tried.
    while (t < text.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            star_text = t;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || fold_case(pattern[p]) == fold_case(text[t]))) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // For "*AB" on "AAB" the first try matches A and fails on the second A; the '*' then
            // takes in one character, and A and B match from position 1.
            p = star + 1;
            t = ++star_text;
        } else {
            return false;
        }
    }
    // The text is used up, so what is left of the pattern can match only if it is all '*'.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

}  // namespace

file_mask parse_file_mask(std::string_view text) {
    if (without_trailing_blanks(text).empty()) text = every_name;
    file_mask mask;
    const std::size_t dot = text.rfind('.');
    if (dot == std::string_view::npos) {
        mask.name_part = without_trailing_blanks(text);
        return mask;
    }
    mask.name_part = without_trailing_blanks(text.substr(0, dot));
    mask.extension_part = without_trailing_blanks(text.substr(dot + 1));
    mask.has_extension_part = true;
    return mask;
}

std::string file_mask_text(const file_mask& mask) {
    // The flag decides, not the text: "*." keeps its dot although its extension part is empty.
    if (!mask.has_extension_part) return mask.name_part;
    return mask.name_part + "." + mask.extension_part;
}

bool file_mask_matches(const file_mask& mask, std::string_view file_name) {
    if (!mask.has_extension_part) return part_matches(mask.name_part, file_name);
    const std::size_t dot = file_name.rfind('.');
    const bool has_extension = dot != std::string_view::npos && dot > 0;
    const std::string_view name = has_extension ? file_name.substr(0, dot) : file_name;
    // A name without an extension is tested with an empty one, which "*" accepts and "TXT" does
    // not.
    const std::string_view extension = has_extension ? file_name.substr(dot + 1) : "";
    return part_matches(mask.name_part, name) && part_matches(mask.extension_part, extension);
}

}  // namespace kit
