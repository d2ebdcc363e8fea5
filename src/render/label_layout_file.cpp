#include "render/label_layout_file.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <vector>

namespace render {

namespace {

// The layout numbers sit after the control codes, each a 16-bit signed little-endian number.
constexpr std::size_t label_width_offset = 78;
constexpr std::size_t label_depth_offset = 80;
constexpr std::size_t labels_per_line_offset = 82;
constexpr std::size_t spaces_between_offset = 84;
constexpr std::size_t lines_between_offset = 88;
constexpr std::size_t layout_end = 90;

int signed_16_at(const std::vector<char>& bytes, std::size_t offset) {
    const auto low = std::uint16_t(std::uint8_t(bytes[offset]));
    const auto high = std::uint16_t(std::uint8_t(bytes[offset + 1]));
    return std::int16_t(std::uint16_t(low | (high << 8)));
}

}  // namespace

bool read_label_layout(const std::filesystem::path& path, label_layout& layout,
                       std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the printer settings \"" + path.string() + "\"";
        return false;
    }
    std::vector<char> bytes(layout_end);
    file.read(bytes.data(), std::streamsize(bytes.size()));
    if (std::size_t(file.gcount()) < layout_end) {
        error =
            "the printer settings \"" + path.string() + "\" are too short to hold the label layout";
        return false;
    }
    layout.width = signed_16_at(bytes, label_width_offset);
    layout.depth = signed_16_at(bytes, label_depth_offset);
    layout.labels_per_line = signed_16_at(bytes, labels_per_line_offset);
    layout.spaces_between = signed_16_at(bytes, spaces_between_offset);
    layout.lines_between = signed_16_at(bytes, lines_between_offset);
    return true;
}

}  // namespace render
