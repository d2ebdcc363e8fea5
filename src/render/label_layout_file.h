#pragma once
// The label layout numbers of the printer settings file "label.prt".
#include <filesystem>
#include <string>

#include "render/label_outlines.h"

namespace render {

// Reads the layout from the settings file at `path`; on failure returns false and says why in
// `error`.
bool read_label_layout(const std::filesystem::path& path, label_layout& layout, std::string& error);

}  // namespace render
