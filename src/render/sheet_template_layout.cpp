// Finding a template by name, and turning one into the cells text is placed in.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "render/sheet_templates.h"

namespace render {

namespace {

// Lengths in templates are rounded to a hundredth of a millimetre or so: a layout may
// overshoot its page by this much and still fit.
constexpr double length_tolerance = 0.5;  // points
// The smallest character a label must hold: a 6 point glyph of the monospace face.
constexpr double least_character_width = 3.6;   // points
constexpr double least_character_height = 6.0;  // points
// More labels than any sheet of paper can carry: the file is damaged.
constexpr int most_labels_per_sheet = 10000;

std::string folded(std::string_view text) {
    std::string result;
    bool blank = false;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) {
            blank = !result.empty();
            continue;
        }
        if (blank) result += ' ';
        blank = false;
        result += char(std::tolower(static_cast<unsigned char>(ch)));
    }
    return result;
}

std::string points_text(double points) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", points);
    return text;
}

std::string page_size_fault(const sheet_template& sheet) {
    if (sheet.page_width > 0 && sheet.page_height > 0) return {};
    if (sheet.paper_id.empty()) return "it names no paper size";
    if (sheet.paper_id == "Other") return "its page width and height are missing or not above zero";
    return "its paper \"" + sheet.paper_id + "\" is not a paper size the database knows";
}

std::string grid_fault(const sheet_template& sheet, const label_grid& grid) {
    if (grid.across < 1 || grid.down < 1) {
        return "a layout of " + std::to_string(grid.across) + " by " + std::to_string(grid.down) +
               " holds no labels";
    }
    if (grid.across > most_labels_per_sheet / grid.down) {
        return "a layout of " + std::to_string(grid.across) + " by " + std::to_string(grid.down) +
               " holds more labels than any sheet";
    }
    if ((grid.across > 1 && grid.pitch_across <= 0) || (grid.down > 1 && grid.pitch_down <= 0)) {
        return "a layout's label pitch is zero or negative";
    }
    const double right = grid.left + (grid.across - 1) * grid.pitch_across + sheet.label_width;
    const double bottom = grid.top + (grid.down - 1) * grid.pitch_down + sheet.label_height;
    if (grid.left < -length_tolerance || grid.top < -length_tolerance ||
        right > sheet.page_width + length_tolerance ||
        bottom > sheet.page_height + length_tolerance) {
        return "its labels reach beyond the page (" + points_text(right) + " by " +
               points_text(bottom) + " points on a page of " + points_text(sheet.page_width) +
               " by " + points_text(sheet.page_height) + ")";
    }
    return {};
}

std::string template_fault(const sheet_template& sheet) {
    if (!sheet.fault.empty()) return sheet.fault;
    if (std::string page = page_size_fault(sheet); !page.empty()) return page;
    if (!sheet.has_label) return "it describes no label";
    if (sheet.label_width <= 0 || sheet.label_height <= 0) {
        return "its labels' size is zero or negative";
    }
    if (sheet.shape == label_shape::cd) {
        return "it is a CD label, whose hole leaves no place for lines of text: choose a "
               "rectangular, oval or round label";
    }
    if (sheet.margin < 0) return "its markup margin is negative";
    if (sheet.grids.empty()) return "it has no layout";
    for (const label_grid& grid : sheet.grids) {
        if (std::string fault = grid_fault(sheet, grid); !fault.empty()) return fault;
    }
    return {};
}

// The box text may fill inside a label whose edge starts at (0, 0): the label less its margin
// for a rectangle; the largest rectangle inside the margin for an oval or round label.
sheet_cell text_box(const sheet_template& sheet) {
    sheet_cell cell;
    cell.width = sheet.label_width;
    cell.height = sheet.label_height;
    if (sheet.shape == label_shape::rectangle) {
        cell.text_left = cell.text_top = sheet.margin;
        cell.text_width = cell.width - 2 * sheet.margin;
        cell.text_height = cell.height - 2 * sheet.margin;
        return cell;
    }
    cell.text_width = (cell.width - 2 * sheet.margin) / std::sqrt(2.0);
    cell.text_height = (cell.height - 2 * sheet.margin) / std::sqrt(2.0);
    cell.text_left = (cell.width - cell.text_width) / 2;
    cell.text_top = (cell.height - cell.text_height) / 2;
    return cell;
}

}  // namespace

const sheet_template* find_template(const std::vector<sheet_template>& templates,
                                    std::string_view name) {
    const std::string wanted = folded(name);
    for (const sheet_template& sheet : templates) {
        if (folded(sheet.name()) == wanted) return &sheet;
    }
    return nullptr;
}

std::vector<const sheet_template*> templates_matching(const std::vector<sheet_template>& templates,
                                                      std::string_view word) {
    const std::string wanted = folded(word);
    std::vector<const sheet_template*> found;
    for (const sheet_template& sheet : templates) {
        if (folded(sheet.name()).find(wanted) != std::string::npos ||
            folded(sheet.description).find(wanted) != std::string::npos) {
            found.push_back(&sheet);
        }
    }
    return found;
}

std::optional<sheet_layout> lay_out_sheet(const sheet_template& sheet, std::string& error) {
    const std::string what = "\"" + sheet.file + "\", template \"" + sheet.name() + "\": ";
    if (std::string fault = template_fault(sheet); !fault.empty()) {
        error = what + fault;
        return std::nullopt;
    }
    const sheet_cell box = text_box(sheet);
    if (box.text_width < least_character_width || box.text_height < least_character_height) {
        error = what + "its labels, less their margin, are smaller than one character";
        return std::nullopt;
    }
    sheet_layout layout{sheet.name(), sheet.page_width, sheet.page_height, sheet.shape, {}};
    for (const label_grid& grid : sheet.grids) {
        for (int row = 0; row < grid.down; ++row) {
            for (int column = 0; column < grid.across; ++column) {
                sheet_cell cell = box;
                cell.left = grid.left + column * grid.pitch_across;
                cell.top = grid.top + row * grid.pitch_down;
                cell.text_left += cell.left;
                cell.text_top += cell.top;
                layout.cells.push_back(cell);
            }
        }
    }
    // Several grids (a running bond, say) are filled together, row by row across the sheet.
    // Tops are compared to the whole point, so that a rounding in the file does not start a row.
    std::stable_sort(
        layout.cells.begin(), layout.cells.end(), [](const sheet_cell& a, const sheet_cell& b) {
            return std::pair(std::round(a.top), a.left) < std::pair(std::round(b.top), b.left);
        });
    return layout;
}

}  // namespace render
