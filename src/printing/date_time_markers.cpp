/*
 * Walks the line once from left to right and swaps each marker for its text, going on after the
 * inserted text so that a '!' inside it is not expanded.
 */
#include "printing/date_time_markers.h"

#include "kit/clock_text.h"

namespace printing {

namespace {

constexpr std::size_t marker_length = 3;
constexpr char last_format = '5';

// The text for the marker at `at`, or nothing when no marker starts there.
const char* marker_text(const std::string& text, std::size_t at) {
    // The length is tested first, so both reads below stay inside the text.
    if (at + marker_length > text.size() || text[at] != '!') return nullptr;
    const char kind = text[at + 1];
    const char digit = text[at + 2];
    if (digit < '0' || digit > last_format) return nullptr;
    if (kind == 'D' || kind == 'd') return kit::date_string(digit - '0');
    if (kind == 'T' || kind == 't') return kit::time_string(digit - '0');
    return nullptr;
}

}  // namespace

void expand_date_time_markers(std::string& text) {
    for (std::size_t at = text.find('!'); at != std::string::npos; at = text.find('!', at)) {
        if (const char* replacement = marker_text(text, at)) {
            const std::string value = replacement;
            text.replace(at, marker_length, value);
            at += value.size();
        } else {
            // Passes only the '!' itself: in "!!D1" the second one still starts a marker.
            ++at;
        }
    }
}

}  // namespace printing
