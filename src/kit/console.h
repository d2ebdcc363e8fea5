#pragma once
// The operating system's console output and standard printer device.
#include "kit/kit.h"

namespace kit {

// Writes one character at the screen cursor (keeping the cell's attribute) and advances the
// cursor, on to the next row after the last column; 7 beeps, 8 moves back, 10 goes down a row,
// 13 to column 0. The cursor never leaves the bottom row: the screen does not scroll.
void dos_putc(char ch);
void dos_puts(const char* text);
// One byte to the printer device; a line feed goes out after a carriage return.
void printer_putc(char ch);
// Formats (at most 255 characters) and sends the text as printer_putc would, in one piece.
void printer_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));
void beep();
// A line for the user to read on the console after a fatal error ends the program.
void console_message(const char* text);

}  // namespace kit
