/*
 * Sends characters to the emulated screen and to the standard printer. Screen output works on the
 * cursor and cells of the shared kit state and then reports the change, while the bell, console
 * messages and printer bytes go straight to the platform services. Printer text is formatted first
 * and handed over in a single call.
 */
#include "kit/console.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "kit/detail/kit_state.h"
#include "kit/screen.h"

namespace kit {

void beep() {
    kit_services().screen->bell();
}

void console_message(const char* text) {
    kit_services().screen->console_message(text);
}

void dos_putc(char ch) {
    detail::kit_state& st = detail::state();
    switch (ch) {
        case 7:
            beep();
            return;
        case 8:
            // Only the cursor moves; the character it steps back over stays on the screen.
            if (st.cursor_col > 0) --st.cursor_col;
            break;
        // The column is kept, so starting a new line takes a 13 as well as a 10.
        case 10:
            if (st.cursor_row < screen_rows - 1) ++st.cursor_row;
            break;
        case 13:
            st.cursor_col = 0;
            break;
        default:
            // A cursor off the screen (a window moved partly off it) writes nothing and stays.
            if (!detail::on_screen(st.cursor_row, st.cursor_col)) return;
            detail::put_screen_cell(st.cursor_row, st.cursor_col, std::uint8_t(ch), std::nullopt);
            // Past the last column the cursor goes to column 0 of the next row; on the bottom row
            // it returns to the start of that same row, and further text overwrites it.
            if (++st.cursor_col >= screen_cols) {
                st.cursor_col = 0;
                if (st.cursor_row < screen_rows - 1) ++st.cursor_row;
            }
    }
    // Reached by plain cursor moves too, since they change what the screen shows; the bell and a
    // character off the screen return earlier.
    detail::screen_touched();
}

void dos_puts(const char* text) {
    for (const char* p = text; *p; ++p)
        dos_putc(*p);
}

void printer_putc(char ch) {
    platform::printer_ports* printers = kit_services().printers;
    if (ch == '\n') printers->write_standard('\r');
    printers->write_standard(std::uint8_t(ch));
}

void printer_printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = detail::format_text(format, args);
    va_end(args);
    // The whole text in one piece, each line feed after a carriage return as printer_putc
    // sends it.
    std::string sent;
    // Room for the worst case, a text of line feeds alone, where each one becomes two bytes.
    sent.reserve(text.size() * 2);
    for (char ch : text) {
        if (ch == '\n') sent += '\r';
        sent += ch;
    }
    if (!sent.empty()) kit_services().printers->write_standard_bytes(sent);
}

}  // namespace kit
