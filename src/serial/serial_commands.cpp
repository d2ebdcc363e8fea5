/*
 * Lets the user define a serial number, keep definitions in named slots and switch its printing on
 * or off. The form works on text fields: the definition in the serial state is turned into text,
 * edited, and turned back into numbers only when the form is accepted. An accepted definition is
 * in force at once, and the user is then offered a slot to save it in. Saving and loading both
 * start from the same slot list, shown beside a window that explains it.
 */
#include "serial/serial_commands.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "core/serial_files.h"
#include "kit/form.h"
#include "kit/keys.h"
#include "kit/palette.h"
#include "kit/screen.h"
#include "kit/window.h"
#include "serial/serial_slots.h"
#include "serial/serial_state.h"
#include "ui/dialog.h"
#include "ui/info_window.h"
#include "ui/messages.h"
#include "ui/name_window.h"

namespace serial {

namespace {

constexpr char undefined_message[] = " Serial number remains undefined. ";
constexpr char empty_slot_message[] = " This slot is empty.";

// The item's text and the info window's value for each setting of print_serial.
struct print_serial_texts {
    const char* item;
    const char* info;
};
// Both item texts are 22 characters long and both info values 3, so each fully covers the other
// when printed over it.
constexpr print_serial_texts print_off = {"Print serial no   [NO]", "No "};
constexpr print_serial_texts print_on = {"Print serial no  [YES]", "Yes"};

constexpr int mask_cells = 30;
constexpr int number_cells = 12;
constexpr int name_cells = 28;

// Each label ends just before the field that edit_definition puts on its row: " Mask: " is 7
// characters from column 1, so its field starts at column 8, and the 19-character labels put
// theirs at column 20. Change a label and its field's column together.
const ui::dialog definition_form = {
    .top = 8,
    .left = 15,
    .bottom = 17,
    .right = 65,
    .border = kit::border_single,
    .attr = kit::palette::pop_up_quiet,
    .texts = {{0, 0, kit::palette::pop_up, "             Serial number definition"},
              {1, 0, kit::palette::pop_up, "             ------------------------"},
              {3, 1, kit::palette::pop_up_quiet, " Mask: "},
              {5, 1, kit::palette::pop_up_quiet, "   Starting value: "},
              {6, 1, kit::palette::pop_up_quiet, " Additional value: "},
              {7, 1, kit::palette::pop_up_quiet, "      Line number: "}},
    .title = "\xB4 Press F1 for help \xC3",
    .title_attr = kit::palette::pop_up_quiet};

// The windows that explain the slot list beside them.
const ui::dialog save_prompt = {
    .top = 6,
    .left = 12,
    .bottom = 10,
    .right = 38,
    .border = kit::border_double,
    .attr = kit::palette::pop_up,
    .texts = {{0, 1, kit::palette::pop_up_note, "Please choose a slot in "},
              {1, 1, kit::palette::pop_up_note, "   which to save your   "},
              {2, 1, kit::palette::pop_up_note, "      definition."}}};
const ui::dialog load_prompt = {
    .top = 6,
    .left = 12,
    .bottom = 10,
    .right = 38,
    .border = kit::border_double,
    .attr = kit::palette::pop_up,
    .texts = {{0, 1, kit::palette::pop_up_note, "Please select the serial"},
              {1, 1, kit::palette::pop_up_note, " number definition you"},
              {2, 1, kit::palette::pop_up_note, "     wish to load."}}};
const ui::dialog name_window = ui::name_window("Please enter a name for this definition.");

// Puts the texts into the serial state and shows the new value in the info window; the caller sets
// print_serial itself. The two stuffed keys cancel out, so the selection ends on the same item.
void show_print_serial(const print_serial_texts& texts) {
    serial_state& st = serial::state();
    std::snprintf(st.serial_print_text, sizeof st.serial_print_text, "%s", texts.item);
    std::snprintf(st.serial_display_text, sizeof st.serial_display_text, "%s", texts.info);
    kit::stuff_key(kit::keys::down);  // the menu redraws the item with its new text
    kit::stuff_key(kit::keys::up);
    ui::show_info_value(ui::info_serial, st.serial_display_text);
}

// The number a field of digits and blanks holds (blank: 0); a value past the 32-bit range
// wraps as a 32-bit signed number does.
std::int32_t field_number(const char* text) {
    // Only leading blanks are skipped: reading stops at the first character that is not a digit,
    // so "12 5" gives 12.
    while (*text == ' ')
        ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be:
    // 4294967297 comes out as 1.
    std::uint32_t value = 0;
    for (; *text >= '0' && *text <= '9'; ++text)
        value = value * 10u + std::uint32_t(*text - '0');
    return std::int32_t(negative ? 0u - value : value);
}

// Each buffer has one character more than its field has cells, for the NUL. The zero initialisers
// matter, because fields_of copies the mask without a terminator.
struct definition_fields {
    char mask[mask_cells + 1] = {};
    char next_value[number_cells + 1] = {};
    char increment[number_cells + 1] = {};
    char mask_line[2] = {};
};

definition_fields fields_of(const core::serial_definition& definition) {
    definition_fields fields;
    // A mask may fill all 30 cells with no NUL after it, so the search for its end is bounded and
    // a full mask is copied whole.
    const void* end = std::memchr(definition.mask, 0, mask_cells);
    std::memcpy(fields.mask, definition.mask,
                end ? std::size_t(static_cast<const char*>(end) - definition.mask) : mask_cells);
    std::snprintf(fields.next_value, sizeof fields.next_value, "%d", int(definition.next_value));
    std::snprintf(fields.increment, sizeof fields.increment, "%d", int(definition.increment));
    const int line = definition.mask_line;
    // The field has a single cell, so a line outside 0 to 9 shows as a blank. A blank reads back
    // as 0, which limited_line raises to 1.
    fields.mask_line[0] = line >= 0 && line <= 9 ? char('0' + line) : ' ';
    return fields;
}

// The line number the mask replaces: at least 1 and at most the label depth.
std::int16_t limited_line(std::int32_t line, int label_depth) {
    if (line > label_depth) line = label_depth;
    return std::int16_t(line < 1 ? 1 : line);
}

void store_fields(const definition_fields& fields, int label_depth,
                  core::serial_definition& definition) {
    // Clears the whole array first, so nothing of an older mask stays beyond the mask_cells bytes
    // copied next.
    std::memset(definition.mask, 0, sizeof definition.mask);
    std::memcpy(definition.mask, fields.mask, mask_cells);
    definition.next_value = field_number(fields.next_value);
    definition.increment = field_number(fields.increment);
    definition.mask_line = limited_line(field_number(fields.mask_line), label_depth);
}

// Returns true when the form was accepted. The form edits only the local fields, so leaving it
// otherwise keeps the definition as it was.
bool edit_definition(core::serial_definition& definition, int label_depth) {
    const ui::dialog_window window = ui::open_dialog(definition_form);
    definition_fields fields = fields_of(definition);
    // Named strings keep the picture pointers given to form_field valid until form_read has
    // finished.
    const std::string mask_picture(mask_cells, '*');
    const std::string number_picture(number_cells, '%');
    kit::form_begin(kit::palette::form, kit::palette::editing);
    kit::form_field({.row = 3,
                     .col = 8,
                     .buffer = fields.mask,
                     .picture = mask_picture.c_str(),
                     .mode = kit::field_keep});
    kit::form_field({.row = 5,
                     .col = 20,
                     .buffer = fields.next_value,
                     .picture = number_picture.c_str(),
                     .mode = kit::field_keep});
    kit::form_field({.row = 6,
                     .col = 20,
                     .buffer = fields.increment,
                     .picture = number_picture.c_str(),
                     .mode = kit::field_keep});
    kit::form_field(
        {.row = 7, .col = 20, .buffer = fields.mask_line, .picture = "%", .mode = kit::field_keep});
    const bool accepted = kit::form_read() == 0;
    if (accepted) store_fields(fields, label_depth, definition);
    return accepted;
}

// Reads the slot's new name in its own window: none on Esc.
std::optional<std::string> read_slot_name() {
    // This window closes on return, before the caller writes the slot, while the slot window
    // beneath stays open.
    const ui::dialog_window window = ui::open_dialog(name_window);
    return ui::read_name(name_cells);
}

}  // namespace

void toggle_print_serial() {
    serial_state& st = serial::state();
    // Switching off needs no condition; switching on needs a defined serial number, and without
    // one the setting and its texts stay unchanged.
    if (st.print_serial) {
        st.print_serial = false;
        show_print_serial(print_off);
    } else if (st.serial_defined) {
        st.print_serial = true;
        show_print_serial(print_on);
    } else {
        ui::refuse(undefined_message);
    }
}

void define_serial(int label_depth) {
    // Leaving the slot list or the name window afterwards skips only the saving: the accepted
    // definition stays in the serial state.
    if (edit_definition(serial::state().serial_definition, label_depth)) save_serial_definition();
}

// The slot window stays open over the name window and while the files are written (so that
// a message about them shows over it), and closes on every way out, Esc at the name too.
void save_serial_definition() {
    const ui::dialog_window prompt = ui::open_dialog(save_prompt);
    const int slot = pick_serial_slot();
    // A negative slot means none was picked.
    if (slot < 0) return;
    // The slot is written only once a name has been given, so Esc there leaves its old content
    // alone.
    if (const std::optional<std::string> name = read_slot_name()) store_in_slot(slot, *name);
}

void load_serial_definition() {
    const ui::dialog_window prompt = ui::open_dialog(load_prompt);
    const int slot = pick_serial_slot();
    if (slot < 0) return;
    // An empty slot is refused before any loading starts, so the definition in force is kept.
    if (slot_is_free(slot))
        ui::refuse(empty_slot_message);
    else
        load_from_slot(slot);
}

}  // namespace serial
