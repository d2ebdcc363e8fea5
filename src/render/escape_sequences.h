#pragma once
// How long a printer escape sequence is, so that sequences the renderer does not draw are
// skipped whole instead of printing their parameters as text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace render {

// `sequence` holds the bytes after ESC read so far (at least one, the command letter). Gives
// the length of the whole sequence after ESC once these bytes tell it, nothing while more are
// needed to know it. A sequence ended by a zero byte (tab stops) is as long as up to its zero.
std::optional<std::size_t> escape_sequence_length(std::span<const std::uint8_t> sequence);

// The most bytes after ESC that can be needed to know a sequence's length.
constexpr std::size_t longest_escape_header = 40;

}  // namespace render
