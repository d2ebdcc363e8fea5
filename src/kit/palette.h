#pragma once
// The program's colours, named by what they colour. An attribute is the PC's text-mode byte:
// the text colour in bits 0-3, the background in bits 4-6, and bit 7 makes the text blink.
#include <cstdint>

#include "kit/kit.h"

namespace kit::palette {

enum colour : std::uint8_t {
    black,
    blue,
    green,
    cyan,
    red,
    magenta,
    brown,
    light_grey,
    dark_grey,
    light_blue,
    light_green,
    light_cyan,
    light_red,
    light_magenta,
    yellow,
    white,
};

constexpr attribute blink_bit = 0x80;
constexpr attribute colour_bits = 0x7F;

// Text of one colour on a background of another (backgrounds are the first eight colours).
constexpr attribute on(colour text, colour background) {
    return attribute(background << 4 | text);
}
constexpr attribute blinking(attribute plain) {
    return attribute(plain | blink_bit);
}

// The screen under the windows.
constexpr attribute plain = on(light_grey, black);   // console, position bar, field areas
constexpr attribute backdrop = on(cyan, blue);       // what no window of the main screen covers
constexpr attribute exit_screen = on(white, black);  // the screen the program leaves behind
constexpr attribute shadow = on(dark_grey, black);   // beside and below every pop-up window

// The main screen's windows.
constexpr attribute label_window = on(white, blue);
constexpr attribute label_value = on(white, blue);         // its keys and lines
constexpr attribute label_number = on(light_red, blue);    // label number, copies, mark
constexpr attribute label_heading = on(yellow, blue);      // the row of number, copies and mark
constexpr attribute label_caption = on(light_grey, blue);  // "Key 1:", "Line 1:" ...
constexpr attribute search_window = on(cyan, blue);
constexpr attribute info_window = on(black, cyan);
constexpr attribute info_value = on(yellow, cyan);
constexpr attribute macro_window = on(black, light_grey);
constexpr attribute macro_name = on(blue, light_grey);

// The menus.
constexpr attribute menu = on(black, light_grey);
constexpr attribute menu_hot_char = on(red, light_grey);
constexpr attribute menu_hidden = on(light_grey, light_grey);  // bar items never chosen
constexpr attribute selection_bar = on(white, black);          // menus, help references

// Grey pop-up windows: questions, lists, the help window, the status line.
constexpr attribute pop_up = on(black, light_grey);            // frame and text
constexpr attribute pop_up_accent = on(red, light_grey);       // prompts, key names, values
constexpr attribute pop_up_quiet = on(dark_grey, light_grey);  // question texts, form frames
constexpr attribute pop_up_note = on(blue, light_grey);        // explanations
constexpr attribute pop_up_caption = on(yellow, light_grey);
constexpr attribute highlight = on(white, black);    // what a grey pop-up asks for or names
constexpr attribute list_bar = on(light_grey, red);  // the bar of the pick lists
constexpr attribute title = on(yellow, black);       // a list's title in its border

// Typing.
constexpr attribute editing = on(cyan, black);  // the form field being edited
constexpr attribute form = on(white, blue);     // the blue forms: window and fields
constexpr attribute form_caption = on(light_grey, blue);
constexpr attribute name_entry = on(yellow, black);  // a name typed on its own row

// Messages.
constexpr attribute error_frame = on(white, red);
constexpr attribute error_text = on(yellow, red);
constexpr attribute alarm = blinking(on(red, light_grey));     // "Y" to erase, "P R I N T I N G !"
constexpr attribute warning_flash = blinking(on(red, black));  // "WARNING!"
constexpr attribute warning_text = on(yellow, black);
constexpr attribute notice = on(black, cyan);
constexpr attribute notice_text = on(yellow, cyan);
constexpr attribute recording_banner = on(yellow, red);
constexpr attribute recording_counter = on(light_grey, red);

// The import screens.
constexpr attribute import_backdrop = on(blue, cyan);
constexpr attribute import_pop_up = on(black, cyan);          // the drive list and the mask window
constexpr attribute import_bar = on(cyan, black);             // the drive list's bar
constexpr attribute import_highlight = on(black, cyan);       // the bar over the record lines
constexpr attribute import_file_bar = on(light_grey, black);  // the file list's bar

}  // namespace kit::palette
