#pragma once
// The help categories that screens push while they run (the menu items carry their own):
// each has a page in the help file.
#include <array>

#include "kit/kit.h"

namespace ui::help_categories {

constexpr kit::help_category import_file_picker = 100;
constexpr kit::help_category import_record_length = 101;
constexpr kit::help_category import_field_mapping = 102;

constexpr std::array<kit::help_category, 3> pushed = {import_file_picker, import_record_length,
                                                      import_field_mapping};

}  // namespace ui::help_categories
