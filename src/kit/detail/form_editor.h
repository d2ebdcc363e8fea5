#pragma once
// The inside of a form: its fields, and the editing state of one form_read (kept on the stack
// of form_read, so that a form run from a key handler inside another form has its own).
#include <string>
#include <vector>

#include "kit/detail/picture.h"
#include "kit/kit.h"

namespace kit::detail {

struct form_field_record {
    int row = 0, col = 0;  // inside the form's window
    char* buffer = nullptr;
    picture::layout layout;
    int mode = 0;
    help_category help = 0;

    int width() const { return layout.width(); }
};

struct form_record {
    window_handle window = 0;
    attribute field_attr = 0, edit_attr = 0;
    std::vector<form_field_record> fields;
};

struct form_editor {
    const form_record* form = nullptr;
    std::vector<std::string> texts;   // each field's text, exactly its width
    std::vector<std::string> before;  // each field's text when form_read began
    int current = 0;                  // the field being edited
    int pos = 0;                      // the input position of the cursor in it
    bool insert = false;
    // Set when the cursor has just entered a mode 2 field: a printable key clears it first.
    bool clear_on_type = false;

    const form_field_record& field() const { return form->fields[current]; }
    std::string& text() { return texts[current]; }
    int field_count() const { return int(form->fields.size()); }
};

enum class form_outcome { editing, accepted, cancelled };

// Puts the cursor into a field the way Tab and Enter do: at the start, or after the text in
// a mode 2 field.
void enter_field(form_editor& editor, int index);
// Applies one key read by form_read.
form_outcome apply_form_key(form_editor& editor, key_code key);

}  // namespace kit::detail
