/*
 * Expands date and time markers in place, scanning left to right: marker_text decides whether one
 * starts at a given "!" and yields its text, which the loop then splices in.
 */
#include "core/date_time_markers.h"

#include <optional>

#include "core/clock_text.h"

namespace core {

namespace {

constexpr std::size_t marker_length = 3;
constexpr char last_format = '5';

// The text for the marker at `at`, or nothing when no marker starts there.
std::optional<std::string> marker_text(const std::string& text, std::size_t at,
                                       const platform::date_time& now) {
    if (at + marker_length > text.size() || text[at] != '!') return std::nullopt;
    const char kind = text[at + 1];
    const char digit = text[at + 2];
    if (digit < '0' || digit > last_format) return std::nullopt;
    if (kind == 'D' || kind == 'd') return date_text(now, digit - '0');
    if (kind == 'T' || kind == 't') return time_text(now, digit - '0');
    return std::nullopt;
}

}  // namespace

void expand_date_time_markers(std::string& text, const platform::date_time& now) {
    for (std::size_t at = text.find('!'); at != std::string::npos; at = text.find('!', at)) {
        if (const std::optional<std::string> value = marker_text(text, at, now)) {
            text.replace(at, marker_length, *value);
            // Steps past the inserted text, so that it is not searched for markers itself.
            at += value->size();
        } else {
            // Moves one character only: in "!!D1" the first "!" fails and the marker at 1 is still
            // found.
            ++at;
        }
    }
}

}  // namespace core
