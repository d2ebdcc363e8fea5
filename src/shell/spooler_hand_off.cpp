#include "shell/spooler_hand_off.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "core/data_file.h"
#include "kit/dialogs.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "shell/background_feed.h"
#include "shell/feed_record.h"
#include "shell/program_state.h"
#include "ui/messages.h"

namespace shell {

namespace {

constexpr const char* starting_message = "Executing DOS's PRINT.EXE program...\n";
constexpr const char* cannot_start_message = "Unable to execute DOS's PRINT.EXE program.";
constexpr const char* spooler_setting = "QUILBY_SPOOLER";
constexpr int console_bottom_row = 5;
// window_printf formats at most 255 characters at a time.
constexpr std::size_t console_piece = 200;

void show_console_text(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); at += console_piece) {
        const std::string_view piece = text.substr(at, console_piece);
        kit::window_printf("%.*s", int(piece.size()), piece.data());
    }
    kit::present_screen();
}

// The words of a command line, split at blanks; single or double quotes keep blanks within a
// word ("--sheet 'Avery 5160'"). No shell is involved: nothing else in it has a meaning.
std::vector<std::string> split_words(const char* text) {
    std::vector<std::string> words;
    std::string word;
    bool in_word = false;
    char quote = 0;
    for (const char* at = text; *at; ++at) {
        const char ch = *at;
        if (quote) {
            if (ch == quote)
                quote = 0;
            else
                word += ch;
        } else if (ch == '\'' || ch == '"') {
            quote = ch;
            in_word = true;
        } else if (std::isspace(static_cast<unsigned char>(ch))) {
            if (in_word) words.push_back(word);
            word.clear();
            in_word = false;
        } else {
            word += ch;
            in_word = true;
        }
    }
    if (in_word) words.push_back(word);
    return words;
}

// The spool file becomes the hand-off file. When the Background feed has already sent part
// of it, only what it has not sent is handed over, so that no byte is printed twice.
void rename_spool_file() {
    program_state& st = state();
    std::error_code error;
    std::filesystem::remove(hand_off_file, error);
    const bool feed_started =
        st.feed.feed_chunk > 0 || st.feed.feed_chunk_taken > 0 || st.feed.feed_position > 0;
    if (!feed_started) {
        std::filesystem::rename(spool_file, hand_off_file, error);
        return;
    }
    // With the feed position at 0 no chunk is in hand: every byte of the buffer has been sent.
    std::string unsent;
    if (st.feed.feed_position > 0)
        unsent.assign(
            st.feed.feed_buffer.begin() + st.feed.feed_position,
            st.feed.feed_buffer.begin() + std::max(st.feed.feed_position, st.feed.feed_count));
    unsent += core::read_file_bytes(spool_file, feed_read_offset()).value_or("");
    // When the hand-off file cannot be written the spool file stays as it is, and so does the
    // feed's place in it, so that a later job goes on from the first byte not yet sent.
    if (!core::replace_file(hand_off_file, unsent)) return;
    std::filesystem::remove(spool_file, error);
    reset_feed();
    forget_feed_record();
}

}  // namespace

std::vector<std::string> spooler_command(const char* setting, const std::string& file) {
    std::vector<std::string> argv = split_words(setting ? setting : "");
    if (argv.empty()) argv = split_words(default_spooler);
    argv.push_back(file);
    return argv;
}

bool hand_off_to_spooler() {
    program_state& st = state();
    st.printing.spool_ready = 0;
    kit::open_window({.top = 0,
                      .left = 0,
                      .bottom = console_bottom_row,
                      .right = kit::screen_cols - 1,
                      .border = kit::border_none,
                      .border_attr = kit::palette::plain,
                      .text_attr = kit::palette::plain});
    kit::window_cursor(0, 0);
    show_console_text(starting_message);
    rename_spool_file();
    const std::vector<std::string> argv =
        spooler_command(std::getenv(spooler_setting), hand_off_file);
    const bool started =
        kit::kit_services()
            .commands->run(argv, [](const std::string& output) { show_console_text(output); })
            .started;
    if (!started) ui::refuse(cannot_start_message);
    kit::close_window();
    return started;
}

}  // namespace shell
