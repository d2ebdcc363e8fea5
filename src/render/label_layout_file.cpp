#include "render/label_layout_file.h"

#include <optional>

#include "core/data_file.h"
#include "core/printer_settings.h"

namespace render {

bool read_label_layout(const std::filesystem::path& path, label_layout& layout,
                       std::string& error) {
    const std::optional<std::string> bytes = core::read_file_bytes(path.string());
    if (!bytes) {
        error = "cannot read the printer settings \"" + path.string() + "\"";
        return false;
    }
    // The layout numbers end the first half of the record; a file that stops before them
    // holds no layout at all.
    if (bytes->size() < core::codes_and_layout_size) {
        error =
            "the printer settings \"" + path.string() + "\" are too short to hold the label layout";
        return false;
    }
    const core::printer_settings settings = core::decode_printer_settings(*bytes);
    layout.width = settings.label_width;
    layout.depth = settings.label_depth;
    layout.labels_per_line = settings.labels_per_line;
    layout.spaces_between = settings.spaces_between;
    layout.lines_between = settings.lines_between;
    return true;
}

}  // namespace render
