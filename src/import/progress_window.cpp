/*
 * Draws the pop-up that reports an import's progress. One call opens the window, writes its title,
 * the captions and the file's name, and leaves it active. Later calls rewrite just the two numbers
 * in the window active at that time, so the window must be opened first and be the active one at
 * each update.
 */
#include "import/progress_window.h"

#include "kit/palette.h"
#include "kit/window.h"
#include "ui/messages.h"

namespace import {

namespace {

// Rows and columns count inside the border. Each caption is 17 characters, so one starting at
// column 3 ends just before the values at column 20.
constexpr int caption_col = 3;
constexpr int value_col = 20;
constexpr int file_row = 1;
constexpr int record_row = 3;
constexpr int label_row = 5;

// "lists/a.txt" gives "a.txt"; a path without a slash comes back whole, and one ending in a slash
// gives an empty name.
std::string name_without_directories(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// No blanks are written after the digits, so the display counts on numbers that do not get
// shorter.
void show_number(int row, std::int64_t number) {
    kit::window_print(row, value_col, kit::palette::pop_up_accent, std::to_string(number).c_str());
}

}  // namespace

kit::window_handle open_progress_window(const std::string& path) {
    const kit::window_handle window = kit::open_window({.top = 7,
                                                        .left = 22,
                                                        .bottom = 15,
                                                        .right = 62,
                                                        .border = kit::border_single,
                                                        .border_attr = kit::palette::pop_up,
                                                        .text_attr = kit::palette::pop_up_accent});
    ui::add_shadow();
    kit::window_title(" Importing... ", kit::title_left, kit::palette::pop_up);
    kit::window_print(file_row, caption_col, kit::palette::pop_up_caption, "Importing File : ");
    kit::window_print(file_row, value_col, kit::palette::pop_up_accent,
                      name_without_directories(path).c_str());
    kit::window_print(record_row, caption_col, kit::palette::pop_up_caption, "Record Number  : ");
    kit::window_print(label_row, caption_col, kit::palette::pop_up_caption, " Label Number  : ");
    return window;
}

void show_progress(std::int64_t record_number, std::int32_t label_number) {
    show_number(record_row, record_number);
    show_number(label_row, label_number);
}

}  // namespace import
