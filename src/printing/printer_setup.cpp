/*
 * Loads and saves the printer settings record kept in the printing state, and lets the user edit
 * its control codes and layout numbers as text in a form. The form works on a separate set of text
 * buffers, filled from the record; only when it is accepted are they turned back into bytes and
 * numbers, and the record then goes to disk. Filling and storing walk the same two tables in the
 * same order, so a position in a table ties together a label, a buffer and a field of the record.
 */
#include "printing/printer_setup.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/printer_settings.h"
#include "kit/form.h"
#include "kit/palette.h"
#include "kit/window.h"
#include "printing/print_output.h"
#include "printing/printing_state.h"
#include "ui/dialog.h"
#include "ui/messages.h"

namespace printing {

namespace {

// The hex escape ends before '@', which is no hex digit: the string is the two bytes 27 and 64.
constexpr char printer_reset[] = "\x1b@";
constexpr int label_col = 1;
constexpr int group_width = 3;
// The form covers the first five bytes of a short code and the first nine of a long one; any bytes
// of the field after those are neither shown nor changed.
constexpr int short_code_groups = 5;
constexpr int long_code_groups = 9;
// A zero byte ends a code in the record, so a zero meant for the printer is kept as this value
// instead.
constexpr std::uint8_t stored_zero = 255;
constexpr char group_picture[] = "<012 >%%";
constexpr char group_separator[] = "'\xB3'";  // '│' between the groups on screen

struct layout_row {
    // The member pointer lets one loop show all the numbers and another store them, without a case
    // for each field.
    int row;
    int col;
    std::int16_t core::printer_settings::*field;
    const char* picture;
    int shown_offset;  // the port is shown one-based
};

// The position here is also the index into setup_texts::numbers. The port's offset of 1 shows a
// stored 0 as 1, and a typed 2 is stored as 1.
constexpr layout_row layout_rows[] = {
    {11, 23, &core::printer_settings::label_width, "<123456789>< 1234567890>", 0},
    {11, 52, &core::printer_settings::label_depth, "<123456789>< 1234567890>", 0},
    {12, 23, &core::printer_settings::labels_per_line, "<123>", 0},
    {12, 52, &core::printer_settings::spaces_between, "<1234567890>< 1234567890>", 0},
    {13, 23, &core::printer_settings::printer_port, "<12>", 1},
    {13, 52, &core::printer_settings::lines_between, "<1234567890>< 1234567890>", 0},
};
constexpr int layout_fields = sizeof layout_rows / sizeof layout_rows[0];

// Each string holds the captions of two fields on one row, so its spacing has to fit the columns
// in layout_rows.
constexpr const char* layout_labels[] = {
    "        Label width :                Label depth :",
    "     Label per line :      Spaces between labels :",
    "               Port :       Lines between labels : ",
};
constexpr int first_layout_label_row = 11;

struct code_field {
    const char* label;
    char* bytes;
    int groups;
};

// The entries point into the record passed in, so the list must not outlive it. Their order gives
// both the form row and the index into setup_texts::codes, which has room for exactly these ten.
std::vector<code_field> code_fields(core::printer_settings& s) {
    return {
        {"           Bold  on :", s.bold_on, short_code_groups},
        {"           Bold off :", s.bold_off, short_code_groups},
        {"   Double width  on :", s.double_width_on, short_code_groups},
        {"   Double width off :", s.double_width_off, short_code_groups},
        {" Letter quality  on :", s.letter_quality_on, short_code_groups},
        {" Letter quality off :", s.letter_quality_off, short_code_groups},
        {"        Italics  on :", s.italics_on, short_code_groups},
        {"        Italics off :", s.italics_off, short_code_groups},
        {"   User defined  on :", s.user_defined_on, long_code_groups},
        {"   User defined off :", s.user_defined_off, long_code_groups},
    };
}
constexpr int code_field_col = 23;

// The separators belong to the picture only: five groups take four of them on screen, while the
// text from code_groups is 15 characters without any.
std::string code_picture(int groups) {
    std::string picture = group_picture;
    for (int i = 1; i < groups; ++i)
        picture += std::string(group_separator) + group_picture;
    return picture;
}

// The texts the form edits: one buffer per code field and per layout number.
struct setup_texts {
    // Sized for a long code, 9 * 3 characters and the NUL; a short code fills 15 of them.
    char codes[10][long_code_groups * group_width + 1] = {};
    char numbers[layout_fields][8] = {};
};

// The labels are more than a dialog record holds: the window opens empty and they follow.
constexpr ui::dialog setup_window = {.top = 5,
                                     .left = 10,
                                     .bottom = 20,
                                     .right = 70,
                                     .border = kit::border_single,
                                     .attr = kit::palette::form};

void print_setup_labels(const std::vector<code_field>& codes) {
    for (std::size_t i = 0; i < codes.size(); ++i)
        kit::window_print(int(i), label_col, kit::palette::form_caption, codes[i].label);
    for (int i = 0; i < 3; ++i)
        kit::window_print(first_layout_label_row + i, label_col, kit::palette::form_caption,
                          layout_labels[i]);
}

// Returns true when the user accepts the form. The record is only read here; what was typed stays
// in `texts` for store_setup_texts.
bool run_setup_form(core::printer_settings& s, setup_texts& texts) {
    const std::vector<code_field> codes = code_fields(s);
    const ui::dialog_window window = ui::open_dialog(setup_window);
    print_setup_labels(codes);
    // Both pictures are built before the loop and live to the end of the function, so the pointers
    // given to the fields still hold while form_read runs.
    const std::string short_picture = code_picture(short_code_groups);
    const std::string long_picture = code_picture(long_code_groups);
    kit::form_begin(kit::palette::form, kit::palette::editing);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        std::snprintf(texts.codes[i], sizeof texts.codes[i], "%s",
                      code_groups(codes[i].bytes, codes[i].groups).c_str());
        const std::string& picture =
            codes[i].groups == short_code_groups ? short_picture : long_picture;
        kit::form_field({.row = int(i),
                         .col = code_field_col,
                         .buffer = texts.codes[i],
                         .picture = picture.c_str(),
                         .mode = kit::field_keep});
    }
    for (int i = 0; i < layout_fields; ++i) {
        const layout_row& row = layout_rows[i];
        std::snprintf(texts.numbers[i], sizeof texts.numbers[i], "%d",
                      s.*row.field + row.shown_offset);
        kit::form_field({.row = row.row,
                         .col = row.col,
                         .buffer = texts.numbers[i],
                         .picture = row.picture,
                         .mode = kit::field_keep});
    }
    return kit::form_read() == 0;
}

// The length of each view comes from the group count, not from the end of the text: a short code
// passes 15 characters and so sets five bytes.
void store_setup_texts(core::printer_settings& s, const setup_texts& texts) {
    const std::vector<code_field> codes = code_fields(s);
    for (std::size_t i = 0; i < codes.size(); ++i)
        store_code_groups(
            std::string_view(texts.codes[i], std::size_t(codes[i].groups) * group_width),
            codes[i].bytes);
    for (int i = 0; i < layout_fields; ++i) {
        const layout_row& row = layout_rows[i];
        s.*row.field = std::int16_t(std::atoi(texts.numbers[i]) - row.shown_offset);
    }
}

}  // namespace

// The reset goes out before the record is replaced, so it uses the port number the state holds at
// that moment, not the one in the file.
void load_printer_settings() {
    print_out(printer_reset);
    printing::state().printer_settings =
        core::load_or_create_printer_settings(core::printer_settings_file);
}

bool save_printer_settings() {
    return core::write_printer_settings(core::printer_settings_file,
                                        printing::state().printer_settings)
        .ok();
}

// The bytes 27, 64, 0 become "027064" and three blanks. Bytes after a zero are still turned into
// groups, so the text is always three characters per byte.
std::string code_groups(const char* field, int bytes) {
    std::string groups;
    for (int i = 0; i < bytes; ++i) {
        // Without the unsigned type a stored 255 could count as negative where char is signed, and
        // miss the test for 0x80 and above.
        const auto byte = std::uint8_t(field[i]);
        char group[group_width + 1];
        if (byte == 0)
            std::snprintf(group, sizeof group, "   ");
        else if (byte >= 0x80)
            std::snprintf(group, sizeof group, "000");
        else
            std::snprintf(group, sizeof group, "%03u", unsigned(byte));
        groups += group;
    }
    return groups;
}

// The field needs room for one byte per whole group; one or two characters left over at the end
// are ignored.
void store_code_groups(std::string_view groups, char* field) {
    for (std::size_t i = 0; i + group_width <= groups.size(); i += group_width) {
        const std::string group(groups.substr(i, group_width));
        const int value = std::atoi(group.c_str());
        // 256 has no low bits either: it is a zero for the printer, not the end of the code.
        std::uint8_t byte = std::uint8_t(value & 0xFF);
        // atoi gives 0 for blanks and for "000" alike, so the text itself decides: blanks store 0,
        // "000" stores 255. A group such as "027" skips this and stores 27.
        if (byte == 0) byte = group == "   " ? 0 : stored_zero;
        field[i / group_width] = char(byte);
    }
}

// The reference is to the live record, so accepted values take effect before the save, and they
// stay in use for the run when the save fails.
void printer_setup() {
    core::printer_settings& settings = printing::state().printer_settings;
    setup_texts texts;
    if (!run_setup_form(settings, texts)) return;
    store_setup_texts(settings, texts);
    if (!save_printer_settings()) ui::refuse(settings_not_saved);
}

}  // namespace printing
