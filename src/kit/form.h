#pragma once
// Data-entry forms with picture strings, and single-line input.
#include "kit/kit.h"

namespace kit {

// Field modes.
enum field_mode : int { field_blank = 0, field_keep = 1, field_keep_clear_on_type = 2 };

void form_begin(attribute field_attr, attribute edit_attr);
// `buffer` has room for one character per input position of the picture and a NUL. A mode
// other than those above keeps the buffer's text as field_keep does.
void form_field(int row, int col, char* buffer, const char* picture, int mode,
                help_category help = 0);
// 0 accepted (buffers blank-padded to their widths), 1 cancelled with Esc (buffers as before).
int form_read();

// Reads a line at the active window's cursor (status 0 on Enter, 1 on Esc with the buffer
// emptied). `buffer` has room for the picture's positions and a NUL.
void input_line(char* buffer, const char* picture);
// The same, echoed through the console output at the screen cursor: 0 accepted, 1 Esc,
// 2 bad picture.
int input_formatted(char* buffer, const char* picture);

}  // namespace kit
