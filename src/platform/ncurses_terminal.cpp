#define NCURSES_NOMACROS
#include "platform/ncurses_terminal.h"

#include <curses.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

// Cursor styles of the Ss capability (DECSCUSR): the PC's blinking underline, and the
// blinking block of insert mode.
constexpr int underline_cursor_style = 3;
constexpr int block_cursor_style = 1;

// A gap of this many cells or fewer in a row may be crossed by sending its cells again.
constexpr int widest_gap_resent = 4;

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
    const std::array<wchar_t, 256> glyphs = terminal_glyphs();
    for (int byte = 0; byte < 256; ++byte) {
        glyphs_[byte] = utf8_of(char32_t(glyphs[byte]));
        looks_[byte] = colours_.shown(std::uint8_t(byte));
    }
    const curses_screen& screen = session_.screen();
    for (const auto& [name, sequence] :
         std::initializer_list<std::pair<const char*, std::string terminal_sequences::*>>{
             {"cup", &terminal_sequences::move},
             {"cuf", &terminal_sequences::right},
             {"clear", &terminal_sequences::clear},
             {"sgr0", &terminal_sequences::plain},
             {"op", &terminal_sequences::plain_colours},
             {"bold", &terminal_sequences::bold},
             {"blink", &terminal_sequences::blink},
             {"rev", &terminal_sequences::reverse},
             {"setaf", &terminal_sequences::foreground},
             {"setab", &terminal_sequences::background},
             {"civis", &terminal_sequences::cursor_hidden},
             {"cnorm", &terminal_sequences::cursor_normal},
             {"cvvis", &terminal_sequences::cursor_very_visible},
             {"Ss", &terminal_sequences::cursor_style},
         })
        sequences_.*sequence = screen.capability(name);
    cursor_shapes_ = !sequences_.cursor_style.empty();
    bottom_right_scrolls_ = tigetflag("am") > 0 && tigetflag("xenl") <= 0;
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
    // The new size marks ncurses' own window as changed; it is never drawn by ncurses while
    // the frame is shown, so nothing must make a key read draw it.
    untouchwin(stdscr);
    shown_valid_ = false;
    showing_message_ = false;
    if (session_.too_small()) {
        show_too_small_message();
    } else if (have_frame_) {
        draw_frame();
    }
}

void ncurses_terminal::draw_frame() {
    session_.screen().make_current();
    if (!shown_valid_) {
        start_whole_screen();
    } else if (wanted_.cells == shown_.cells && same_cursor(wanted_, shown_)) {
        return;
    }
    for (int row = 0; row < screen_rows; ++row) {
        for (int col = 0; col < screen_cols; ++col) {
            const screen_cell& cell = wanted_.at(row, col);
            if (!shown_valid_ || !(cell == shown_.at(row, col))) draw_cell(row, col, cell);
        }
    }
    place_cursor();
    session_.flush_output();
    shown_ = wanted_;
    shown_valid_ = true;
}

// The whole screen is sent again: cleared in the plain attribute, so that a terminal that
// clears in the current background colour leaves no colour behind.
void ncurses_terminal::start_whole_screen() {
    showing_message_ = false;
    forget_terminal_state();
    session_.send(sequences_.plain);
    session_.send(sequences_.plain_colours);
    session_.send(sequences_.clear);
    at_row_ = 0, at_col_ = 0;
}

void ncurses_terminal::draw_cell(int row, int col, const screen_cell& cell) {
    if (bottom_right_scrolls_ && row == LINES - 1 && col == COLS - 1) return;
    move_to(row, col);
    use_attribute(cell.attr);
    session_.send(glyphs_[cell.ch]);
    // At the terminal's right edge the cursor waits in a state of its own; place it anew.
    if (col + 1 < COLS) {
        at_col_ = col + 1;
    } else {
        at_row_.reset(), at_col_.reset();
    }
}

// The cheapest way there: nothing, sending the cells in between again (when they are already
// shown in the attribute in force), a move to the right, or a move to the place.
void ncurses_terminal::move_to(int row, int col) {
    if (at_row_ == row && at_col_ == col) return;
    std::string move = tiparm(sequences_.move.c_str(), row, col);
    if (at_row_ == row && at_col_ && *at_col_ < col) {
        const int gap = col - *at_col_;
        if (!sequences_.right.empty()) {
            std::string by_steps = tiparm(sequences_.right.c_str(), gap);
            if (by_steps.size() < move.size()) move = by_steps;
        }
        if (gap <= widest_gap_resent && shown_valid_) {
            std::string cells;
            bool same_attribute = true;
            for (int c = *at_col_; c < col; ++c) {
                const screen_cell& cell = shown_.at(row, c);
                same_attribute = same_attribute && attribute_in_force_ == cell.attr &&
                                 cell == wanted_.at(row, c);
                cells += glyphs_[cell.ch];
            }
            if (same_attribute && cells.size() < move.size()) move = cells;
        }
    }
    session_.send(move);
    at_row_ = row, at_col_ = col;
}

// Only what differs from the attribute in force: the colour that changed, or, when bold,
// blink or reverse change, everything from the plain look on.
void ncurses_terminal::use_attribute(std::uint8_t attr) {
    if (attribute_in_force_ == attr) return;
    const terminal_look& to = looks_[attr];
    const terminal_look* from = attribute_in_force_ ? &looks_[*attribute_in_force_] : nullptr;
    const bool same_modes =
        from && from->bold == to.bold && from->blink == to.blink && from->reverse == to.reverse;
    bool colours_plain = false;
    if (!same_modes) {
        session_.send(sequences_.plain);
        if (to.bold) session_.send(sequences_.bold);
        if (to.blink) session_.send(sequences_.blink);
        if (to.reverse) session_.send(sequences_.reverse);
        colours_plain = true;
    } else if ((to.foreground < 0 && from->foreground >= 0) ||
               (to.background < 0 && from->background >= 0)) {
        session_.send(sequences_.plain_colours);
        colours_plain = true;
    }
    if (to.foreground >= 0 && (colours_plain || from->foreground != to.foreground))
        session_.send(tiparm(sequences_.foreground.c_str(), to.foreground));
    if (to.background >= 0 && (colours_plain || from->background != to.background))
        session_.send(tiparm(sequences_.background.c_str(), to.background));
    attribute_in_force_ = attr;
}

void ncurses_terminal::place_cursor() {
    const int level = wanted_.cursor_visible ? (wanted_.cursor_block ? 2 : 1) : 0;
    if (cursor_shapes_ && level > 0 && cursor_block_ != wanted_.cursor_block) {
        session_.send(tiparm(sequences_.cursor_style.c_str(),
                             wanted_.cursor_block ? block_cursor_style : underline_cursor_style));
        cursor_block_ = wanted_.cursor_block;
    }
    // Hidden or not, the cursor goes where the program put it, never left where the last cell
    // of the frame (the clock, say) happened to leave it.
    move_to(wanted_.cursor_row, wanted_.cursor_col);
    if (cursor_level_ != level) {
        const std::string& very_visible = sequences_.cursor_very_visible.empty()
                                              ? sequences_.cursor_normal
                                              : sequences_.cursor_very_visible;
        session_.send(level == 0   ? sequences_.cursor_hidden
                      : level == 1 ? sequences_.cursor_normal
                                   : very_visible);
        cursor_level_ = level;
    }
}

void ncurses_terminal::show_too_small_message() {
    session_.screen().make_current();
    clearok(curscr, TRUE);  // ncurses does not know what the frames left on the terminal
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
    session_.flush_output();
    curs_set(0);
    refresh();
    forget_terminal_state();
    cursor_level_ = 0;
    showing_message_ = true;
    shown_valid_ = false;
}

void ncurses_terminal::forget_terminal_state() {
    at_row_.reset(), at_col_.reset();
    attribute_in_force_.reset();
}

}  // namespace platform
