#pragma once
// Data-entry forms with picture strings, and single-line input.
#include "kit/kit.h"

namespace kit {

// Field modes.
enum field_mode : int { field_blank = 0, field_keep = 1, field_keep_clear_on_type = 2 };

void form_begin(attribute field_attr, attribute edit_attr);
struct field_spec {
    int row, col;  // inside the form's window
    char* buffer;  // room for one character per input position of the picture and a NUL
    const char* picture;
    int mode;  // a field_mode; any other value keeps the buffer's text as field_keep does
    help_category help = 0;
};

void form_field(const field_spec& field);
// 0 accepted (buffers blank-padded to their widths), 1 cancelled with Esc (buffers as before).
int form_read();

// Reads a line at the active window's cursor (status 0 on Enter, 1 on Esc with the buffer
// emptied). `buffer` has room for the picture's positions and a NUL.
void input_line(char* buffer, const char* picture);
// The same, echoed through the console output at the screen cursor: 0 accepted, 1 Esc,
// 2 bad picture.
int input_formatted(char* buffer, const char* picture);

}  // namespace kit
