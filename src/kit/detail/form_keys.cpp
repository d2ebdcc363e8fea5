// The keys of form_read: moving between and within fields, typing and deleting.
#include <algorithm>
#include <limits>

#include "kit/detail/form_editor.h"
#include "kit/keys.h"

namespace kit::detail {

namespace {

// The position must lie inside the text, since the index is not checked.
bool blank_at(const std::string& text, int pos) {
    return text[pos] == ' ';
}

// Just after the last non-blank character, kept inside the field.
int end_position(const std::string& text) {
    int end = int(text.find_last_not_of(' ') + 1);  // npos + 1 == 0 for an all-blank text
    // In a field of 5, "AB" gives 2, while a full "ABCDE" would give 5 and is held at 4, the last
    // character. The field needs at least one position.
    return std::min(end, int(text.size()) - 1);
}

// Start of the word after the cursor (the field's width when there is none).
int next_word_start(const std::string& text, int pos) {
    // Skips the rest of the current word, then the blanks: in "AB CD" position 0 goes to 2 and
    // then 3. The result can equal the width, which is not a cursor position, so callers that move
    // there must check it.
    int width = int(text.size());
    while (pos < width && !blank_at(text, pos))
        ++pos;
    while (pos < width && blank_at(text, pos))
        ++pos;
    return pos;
}

// Start of the word before the cursor (0 when there is none).
int previous_word_start(const std::string& text, int pos) {
    // Both loops look at the character before pos, so a cursor already on a word's start goes on
    // to the word before: in "AB CD" 3 goes to 2 and then 0.
    while (pos > 0 && blank_at(text, pos - 1))
        --pos;
    while (pos > 0 && !blank_at(text, pos - 1))
        --pos;
    return pos;
}

// Removes [from, to) and blank-pads the text at its end.
void erase_range(std::string& text, int from, int to) {
    // As many blanks are added as characters removed, which keeps the text exactly as wide as its
    // field; an empty range changes nothing.
    text.erase(from, to - from);
    text.append(to - from, ' ');
}

// Places the cursor at an exact position and drops any pending clear, so typing after Left or
// Right has crossed into a field edits its text instead of replacing it.
void enter_field_at(form_editor& editor, int index, int pos) {
    editor.current = index;
    editor.pos = pos;
    editor.clear_on_type = false;
}

int next_index(const form_editor& editor) {
    return (editor.current + 1) % editor.field_count();
}
int previous_index(const form_editor& editor) {
    // Adding the count first keeps the remainder from going negative: with 3 fields, 0 gives (0 +
    // 2) % 3 = 2.
    return (editor.current + editor.field_count() - 1) % editor.field_count();
}

// The nearest field above (direction -1) or below (+1) the cursor: the closest row first,
// then the field whose cells come closest to the cursor's column.
void move_vertically(form_editor& editor, int direction) {
    const form_field_record& from = editor.field();
    // Input positions are not screen columns; the layout tells in which cell of the shown field
    // each one stands.
    int cursor_col = from.col + from.layout.positions[editor.pos].column;
    int best = -1;
    int best_rows = std::numeric_limits<int>::max();
    int best_cols = std::numeric_limits<int>::max();
    for (int i = 0; i < editor.field_count(); ++i) {
        const form_field_record& to = editor.form->fields[i];
        // Multiplying by the direction makes rows positive only on the wanted side: going up from
        // row 5, row 3 gives 2 and row 6 gives -1. Fields on the cursor's own row give 0 and are
        // passed over.
        int rows = (to.row - from.row) * direction;
        if (rows <= 0) continue;
        int last_col = to.col + int(to.layout.shown.size()) - 1;
        // Columns between the field and the cursor, 0 when the cursor is over the field: for cells
        // 10 to 14, column 7 gives 3, 12 gives 0 and 16 gives 2.
        int cols = cursor_col < to.col     ? to.col - cursor_col
                   : cursor_col > last_col ? cursor_col - last_col
                                           : 0;
        // The comparisons are strict, so of two equally close fields the one with the lower index
        // wins.
        if (rows < best_rows || (rows == best_rows && cols < best_cols)) {
            best = i;
            best_rows = rows;
            best_cols = cols;
        }
    }
    // With no field on that side the cursor stays. Otherwise the field's mode sets the position in
    // it; the old column only helps to choose the field.
    if (best >= 0) enter_field(editor, best);
}

form_outcome on_enter(form_editor& editor) {
    // Enter steps through the fields and accepts the form only from the last one, unlike Tab,
    // which wraps round to the first.
    if (editor.current == editor.field_count() - 1) return form_outcome::accepted;
    enter_field(editor, editor.current + 1);
    return form_outcome::editing;
}

form_outcome on_ctrl_enter(form_editor&) {
    return form_outcome::accepted;
}

form_outcome on_escape(form_editor&) {
    // While escape is disabled the key is swallowed and editing goes on.
    return escape_enabled() ? form_outcome::cancelled : form_outcome::editing;
}

form_outcome on_tab(form_editor& editor) {
    enter_field(editor, next_index(editor));
    return form_outcome::editing;
}

form_outcome on_shift_tab(form_editor& editor) {
    enter_field(editor, previous_index(editor));
    return form_outcome::editing;
}

form_outcome on_up(form_editor& editor) {
    move_vertically(editor, -1);
    return form_outcome::editing;
}

form_outcome on_down(form_editor& editor) {
    move_vertically(editor, +1);
    return form_outcome::editing;
}

form_outcome on_ctrl_home(form_editor& editor) {
    enter_field(editor, 0);
    return form_outcome::editing;
}

form_outcome on_ctrl_end(form_editor& editor) {
    enter_field(editor, editor.field_count() - 1);
    return form_outcome::editing;
}

form_outcome on_left(form_editor& editor) {
    if (editor.pos > 0) {
        --editor.pos;
    } else {
        // Going left from the first position leads to the last position of the previous field,
        // even if it is blank there; from the first field it wraps to the last one.
        int index = previous_index(editor);
        enter_field_at(editor, index, editor.form->fields[index].width() - 1);
    }
    return form_outcome::editing;
}

form_outcome on_right(form_editor& editor) {
    if (editor.pos < editor.field().width() - 1) {
        ++editor.pos;
    } else {
        enter_field_at(editor, next_index(editor), 0);
    }
    return form_outcome::editing;
}

form_outcome on_home(form_editor& editor) {
    editor.pos = 0;
    return form_outcome::editing;
}

form_outcome on_end(form_editor& editor) {
    editor.pos = end_position(editor.text());
    return form_outcome::editing;
}

form_outcome on_ctrl_left(form_editor& editor) {
    editor.pos = previous_word_start(editor.text(), editor.pos);
    return form_outcome::editing;
}

form_outcome on_ctrl_right(form_editor& editor) {
    int start = next_word_start(editor.text(), editor.pos);
    // With no further word the search returns the width, and the cursor goes to the end of the
    // text instead.
    editor.pos = start < editor.field().width() ? start : end_position(editor.text());
    return form_outcome::editing;
}

form_outcome on_insert(form_editor& editor) {
    editor.insert = !editor.insert;
    return form_outcome::editing;
}

form_outcome on_delete(form_editor& editor) {
    erase_range(editor.text(), editor.pos, editor.pos + 1);
    return form_outcome::editing;
}

form_outcome on_backspace(form_editor& editor) {
    // Backspace stays within its field; at the first position it does nothing.
    if (editor.pos == 0) return form_outcome::editing;
    --editor.pos;
    // The rest of the text closes up in overwrite mode as well as in insert mode.
    erase_range(editor.text(), editor.pos, editor.pos + 1);
    return form_outcome::editing;
}

form_outcome on_delete_word_left(form_editor& editor) {
    int start = previous_word_start(editor.text(), editor.pos);
    // Removes from the word's start up to the cursor, blanks between them included; the cursor
    // must then move to that start to stay on the same character.
    erase_range(editor.text(), start, editor.pos);
    editor.pos = start;
    return form_outcome::editing;
}

form_outcome on_delete_word_right(form_editor& editor) {
    // The blanks after the word go with it, so in "AB CD" at position 0 "CD" moves to the front.
    erase_range(editor.text(), editor.pos, next_word_start(editor.text(), editor.pos));
    return form_outcome::editing;
}

form_outcome on_blank_rest(form_editor& editor) {
    std::string& text = editor.text();
    text.replace(editor.pos, std::string::npos, text.size() - editor.pos, ' ');
    return form_outcome::editing;
}

form_outcome on_blank_rest_of_form(form_editor& editor) {
    // The current field loses only what stands from the cursor on; later fields are blanked whole,
    // and earlier ones and the cursor are left alone.
    on_blank_rest(editor);
    for (int i = editor.current + 1; i < editor.field_count(); ++i) {
        editor.texts[i].assign(editor.texts[i].size(), ' ');
    }
    return form_outcome::editing;
}

form_outcome on_restore(form_editor& editor) {
    // Goes back to the text from when form_read began, not from when the field was entered. Both
    // texts have the field's width, so the cursor position stays valid.
    editor.text() = editor.before[editor.current];
    return form_outcome::editing;
}

struct form_key {
    key_code code;
    form_outcome (*apply)(form_editor&);
};

// Codes are compared whole, character and scan parts together, and before a key is considered for
// typing, so a key listed here is never stored as text.
constexpr form_key form_keys[] = {
    {keys::enter, on_enter},
    {keys::ctrl_enter, on_ctrl_enter},
    {keys::escape, on_escape},
    {keys::tab, on_tab},
    {keys::shift_tab, on_shift_tab},
    {keys::up, on_up},
    {keys::down, on_down},
    {keys::ctrl_home, on_ctrl_home},
    {keys::ctrl_end, on_ctrl_end},
    {keys::left, on_left},
    {keys::right, on_right},
    {keys::home, on_home},
    {keys::end, on_end},
    {keys::ctrl_left, on_ctrl_left},
    {keys::ctrl_right, on_ctrl_right},
    {keys::insert, on_insert},
    {keys::del, on_delete},
    {keys::backspace, on_backspace},
    {keys::ctrl_backspace, on_delete_word_left},
    {keys::ctrl_t, on_delete_word_right},
    {keys::ctrl_u, on_blank_rest},
    {keys::ctrl_y, on_blank_rest_of_form},
    {keys::ctrl_r, on_restore},
};

// Stores a typed character at the cursor and moves on; a character the position does not
// accept is dropped, and so is one typed in insert mode into a full field (it would push the
// field's last character out).
void type_character(form_editor& editor, char ch, bool clear_first) {
    const picture::layout& layout = editor.field().layout;
    int pos = clear_first ? 0 : editor.pos;
    // The test comes before the clearing, so a refused character leaves the old text of a mode 2
    // field in place.
    if (!picture::accepts(layout.positions[pos], std::uint8_t(ch), true)) return;
    std::string& text = editor.text();
    // Clearing precedes the check for a full field; otherwise insert mode would refuse the first
    // character typed over a full text.
    if (clear_first) text.assign(text.size(), ' ');
    if (editor.insert && !blank_at(text, int(text.size()) - 1)) return;
    // Must be read before the text changes; the conversion is told whether the character begins a
    // word, that is, stands first or after a blank.
    bool word_start = pos == 0 || blank_at(text, pos - 1);
    char stored = picture::convert(layout.positions[pos], ch, word_start);
    if (editor.insert) {
        // The last character is known to be blank here, so dropping it keeps the width: X typed at
        // position 1 of "AB  " gives "AXB ".
        text.pop_back();
        text.insert(text.begin() + pos, stored);
    } else {
        text[pos] = stored;
    }
    if (pos + 1 < editor.field().width()) {
        editor.pos = pos + 1;
    } else if (editor.current + 1 < editor.field_count()) {
        // Filling the last position moves on to the next field by itself, without Enter.
        enter_field(editor, editor.current + 1);
    } else {
        // A full last field keeps the cursor, so that the Enter that follows accepts the form
        // instead of landing in the first field.
        editor.pos = pos;
    }
}

}  // namespace

void enter_field(form_editor& editor, int index) {
    const form_field_record& field = editor.form->fields[index];
    bool after_text = field.mode == 2;
    enter_field_at(editor, index, after_text ? end_position(editor.texts[index]) : 0);
    // Has to follow enter_field_at, which resets the flag.
    editor.clear_on_type = after_text;
}

form_outcome apply_form_key(form_editor& editor, key_code key) {
    bool clear_first = editor.clear_on_type;
    // The flag lasts for one key and is dropped before the handler runs, since Tab or Enter may
    // set it again for the field they enter. After Left, for example, typing no longer clears the
    // field.
    editor.clear_on_type = false;
    for (const form_key& entry : form_keys) {
        if (entry.code == key) return entry.apply(editor);
    }
    std::uint8_t ch = key_char(key);
    // Control codes and 0x7F that have no entry in the table are ignored, as are keys whose
    // character byte is 0; bytes from 0x80 up count as text.
    if ((ch >= 0x20 && ch <= 0x7E) || ch >= 0x80) type_character(editor, char(ch), clear_first);
    return form_outcome::editing;
}

}  // namespace kit::detail
