#define NCURSES_NOMACROS
#include "platform/ncurses_terminal.h"

#include <curses.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

// Cursor styles of the Ss capability (DECSCUSR): the PC's blinking underline, and the
// blinking block of insert mode.
constexpr int underline_cursor_style = 3;
constexpr int block_cursor_style = 1;

bool same_cursor(const screen_frame& a, const screen_frame& b) {
    return a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col &&
           a.cursor_visible == b.cursor_visible && a.cursor_block == b.cursor_block;
}

}  // namespace

std::vector<std::string> wrap_words(const std::vector<std::string>& paragraphs, int width) {
    std::vector<std::string> lines;
    if (width < 1) return lines;
    const auto cells = static_cast<std::size_t>(width);
    for (const std::string& paragraph : paragraphs) {
        std::string line;
        std::size_t start = 0;
        while (start < paragraph.size()) {
            std::size_t end = paragraph.find(' ', start);
            if (end == std::string::npos) end = paragraph.size();
            std::string word = paragraph.substr(start, end - start);
            start = end + 1;
            if (!line.empty() && line.size() + 1 + word.size() > cells) {
                lines.push_back(line);
                line.clear();
            }
            // A word wider than the terminal is cut into pieces that fit.
            while (word.size() > cells) {
                lines.push_back(word.substr(0, cells));
                word.erase(0, cells);
            }
            if (!line.empty()) line += ' ';
            line += word;
        }
        lines.push_back(line);
    }
    return lines;
}

ncurses_terminal::ncurses_terminal(curses_session& session) : session_(session) {
    session_.screen().make_current();
    glyphs_ = terminal_glyphs();
    cursor_shapes_ = !session_.screen().capability("Ss").empty();
    session_.set_resize_listener([this] { redraw(); });
}

void ncurses_terminal::present(const screen_frame& frame) {
    wanted_ = frame;
    have_frame_ = true;
    session_.check_resize();
    if (session_.too_small()) {
        if (!showing_message_) show_too_small_message();
        return;
    }
    draw_frame();
}

void ncurses_terminal::bell() {
    session_.screen().make_current();
    beep();
}

void ncurses_terminal::console_message(const std::string& text) {
    session_.close();
    std::fputs(text.c_str(), stdout);
    std::fflush(stdout);
}

void ncurses_terminal::redraw() {
    session_.screen().make_current();
    erase();
    clearok(curscr, TRUE);
    shown_valid_ = false;
    showing_message_ = false;
    if (session_.too_small()) {
        show_too_small_message();
    } else if (have_frame_) {
        draw_frame();
    } else {
        refresh();
    }
}

void ncurses_terminal::draw_frame() {
    session_.screen().make_current();
    if (showing_message_) {
        erase();
        showing_message_ = false;
        shown_valid_ = false;
    }
    bool cells_changed = !shown_valid_ || wanted_.cells != shown_.cells;
    if (!cells_changed && same_cursor(wanted_, shown_)) return;
    if (cells_changed) {
        for (int row = 0; row < screen_rows; ++row) {
            for (int col = 0; col < screen_cols; ++col) {
                const screen_cell& cell = wanted_.at(row, col);
                if (!shown_valid_ || !(cell == shown_.at(row, col))) draw_cell(row, col, cell);
            }
        }
    }
    place_cursor();
    refresh();
    shown_ = wanted_;
    shown_valid_ = true;
}

void ncurses_terminal::draw_cell(int row, int col, const screen_cell& cell) {
    const curses_look& look = colours_.look(cell.attr);
    wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
    cchar_t shown{};
    setcchar(&shown, text, attr_t(look.attributes), look.pair, nullptr);
    // The bottom-right cell cannot advance the cursor; ncurses still stores it.
    mvadd_wch(row, col, &shown);
}

void ncurses_terminal::place_cursor() {
    bool shape_changed = !shown_valid_ || wanted_.cursor_block != shown_.cursor_block;
    if (cursor_shapes_ && shape_changed) {
        std::string style = session_.screen().capability("Ss");
        session_.send(tiparm(style.c_str(),
                             wanted_.cursor_block ? block_cursor_style : underline_cursor_style));
    }
    move(wanted_.cursor_row, wanted_.cursor_col);
    curs_set(wanted_.cursor_visible ? (wanted_.cursor_block ? 2 : 1) : 0);
}

void ncurses_terminal::show_too_small_message() {
    session_.screen().make_current();
    erase();
    char size[80];
    std::snprintf(size, sizeof size, "This one has %d x %d.", session_.cols(), session_.rows());
    const std::vector<std::string> lines =
        wrap_words({"QUILBY needs a terminal of at least 80 x 25 characters.", size,
                    "Please make it larger; Ctrl-C ends the program."},
                   session_.cols());
    const int count = int(lines.size());
    const int first_row = session_.rows() > count ? (session_.rows() - count) / 2 : 0;
    for (int i = 0; i < count && first_row + i < session_.rows(); ++i) {
        const int width = session_.cols();
        const int length = int(lines[i].size());
        const int col = length < width ? (width - length) / 2 : 0;
        mvaddnstr(first_row + i, col, lines[i].c_str(), width - col);
    }
    curs_set(0);
    refresh();
    showing_message_ = true;
    shown_valid_ = false;
}

}  // namespace platform
