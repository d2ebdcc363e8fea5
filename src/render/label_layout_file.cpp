/*
 * Turns a printer settings file into the label layout the drawing code works with: five numbers
 * are copied as they stand, and a failed read becomes a message.
 */
#include "render/label_layout_file.h"

#include "core/printer_settings.h"

namespace render {

bool read_label_layout(const std::filesystem::path& path, label_layout& layout,
                       std::string& error) {
    const core::result<core::printer_settings> read = core::read_printer_settings(path.string());
    if (!read) {
        error = read.error().kind == core::error_kind::bad_data
                    ? "the printer settings \"" + path.string() +
                          "\" are too short to hold the label layout"
                    : "cannot read the printer settings \"" + path.string() + "\"";
        // Nothing has been assigned yet, so `layout` keeps the values the caller gave it.
        return false;
    }
    const core::printer_settings& settings = *read;
    layout.width = settings.label_width;
    layout.depth = settings.label_depth;
    layout.labels_per_line = settings.labels_per_line;
    layout.spaces_between = settings.spaces_between;
    layout.lines_between = settings.lines_between;
    return true;
}

}  // namespace render
