// Forms: form_begin and form_field describe the fields, form_read shows and edits them.
#include "kit/form.h"

#include <cstring>
#include <optional>
#include <string>

#include "kit/detail/form_editor.h"
#include "kit/detail/kit_state.h"
#include "kit/help.h"
#include "kit/keys.h"
#include "kit/screen.h"
#include "kit/window.h"

namespace kit {

namespace {

// The form described since form_begin; form_read takes it over.
struct form_in_building {
    bool begun = false;
    detail::form_record form;
};

form_in_building& building() {
    static form_in_building record;
    return record;
}

struct interior_size {
    int rows = 0, cols = 0;
};

std::optional<interior_size> interior_of(window_handle handle) {
    detail::window_record* window = detail::find_window(handle);
    if (window == nullptr) return std::nullopt;
    return interior_size{window->height() - 2 * window->inset(),
                         window->width() - 2 * window->inset()};
}

// The buffer's text, cut or blank-padded to the width; never reads past the width.
std::string field_text(const char* buffer, int width) {
    std::string text(buffer, strnlen(buffer, std::size_t(width)));
    text.resize(std::size_t(width), ' ');
    return text;
}

void draw_field(const detail::form_record& form, const detail::form_field_record& field,
                const std::string& text, bool editing) {
    std::string shown = field.layout.shown;
    for (int i = 0; i < field.width(); ++i) {
        const picture::position& pos = field.layout.positions[i];
        shown[pos.column] = picture::shown_char(pos, text[i]);
    }
    window_print_to(form.window, field.row, field.col, editing ? form.edit_attr : form.field_attr,
                    shown.c_str());
}

// Shows every field, the one being edited (if any) in the edit attribute, and places the
// cursor at the edit position.
void draw_form(const detail::form_editor& editor, bool editing) {
    const detail::form_record& form = *editor.form;
    for (int i = 0; i < editor.field_count(); ++i) {
        draw_field(form, form.fields[i], editor.texts[i], editing && i == editor.current);
    }
    if (editing && active_window() == form.window) {
        const detail::form_field_record& field = editor.field();
        window_cursor(field.row, field.col + field.layout.positions[editor.pos].column);
        set_block_cursor(editor.insert);
    }
}

// What form_read changes in the kit while it runs, given back when it ends.
class kit_settings_saved {
  public:
    kit_settings_saved()
        : help_(current_help_category()), block_cursor_(detail::state().cursor_block) {}
    ~kit_settings_saved() {
        set_help_category(help_);
        set_block_cursor(block_cursor_);
    }
    kit_settings_saved(const kit_settings_saved&) = delete;
    kit_settings_saved& operator=(const kit_settings_saved&) = delete;

  private:
    help_category help_;
    bool block_cursor_;
    cursor_shown cursor_;
};

detail::form_outcome edit(detail::form_editor& editor) {
    detail::enter_field(editor, 0);
    for (;;) {
        set_help_category(editor.field().help);
        draw_form(editor, true);
        const window_handle active_before = active_window();
        key_code key = get_key();
        // A key handler run inside get_key may have closed the form's window, or raised
        // another one over it: the form goes on in its own window, on top again.
        const window_handle window = editor.form->window;
        if (detail::find_window(window) == nullptr) return detail::form_outcome::cancelled;
        if (active_before == window && active_window() != window) activate_window(window);
        detail::form_outcome outcome = detail::apply_form_key(editor, key);
        if (outcome != detail::form_outcome::editing) return outcome;
    }
}

}  // namespace

void detail::reset_forms() {
    building() = {};
}

void form_begin(attribute field_attr, attribute edit_attr) {
    form_in_building& record = building();
    record = {};
    window_handle window = active_window();
    if (window == 0) {
        set_kit_status(status_no_active_window);
        return;
    }
    record.begun = true;
    record.form.window = window;
    record.form.field_attr = field_attr;
    record.form.edit_attr = edit_attr;
    set_kit_status(status_ok);
}

void form_field(const field_spec& field) {
    const auto [row, col, buffer, picture, mode, help] = field;
    form_in_building& record = building();
    if (!record.begun) {
        set_kit_status(status_no_form);
        return;
    }
    std::optional<interior_size> interior = interior_of(record.form.window);
    if (!interior) {
        set_kit_status(status_no_active_window);
        return;
    }
    std::optional<picture::layout> layout;
    if (picture != nullptr) layout = picture::parse(picture);
    if (buffer == nullptr || !layout || layout->width() == 0) {
        set_kit_status(status_bad_picture);
        return;
    }
    int shown_width = int(layout->shown.size());
    if (row < 0 || row >= interior->rows || col < 0 || col + shown_width > interior->cols) {
        set_kit_status(status_outside_window);
        return;
    }
    if (mode == field_blank) {
        std::memset(buffer, ' ', std::size_t(layout->width()));
        buffer[layout->width()] = '\0';
    }
    record.form.fields.push_back({row, col, buffer, std::move(*layout), mode, help});
    set_kit_status(status_ok);
}

int form_read() {
    form_in_building& record = building();
    if (!record.begun) {
        set_kit_status(status_no_form);
        return 1;
    }
    // The form is ours from here on: a form run from a key handler inside this one starts
    // a record of its own.
    const detail::form_record form = std::move(record.form);
    record = {};
    if (form.fields.empty()) {
        set_kit_status(status_form_without_fields);
        return 1;
    }
    if (detail::find_window(form.window) == nullptr) {
        set_kit_status(status_no_active_window);
        return 1;
    }

    detail::form_editor editor;
    editor.form = &form;
    for (const detail::form_field_record& field : form.fields) {
        editor.texts.push_back(field_text(field.buffer, field.width()));
    }
    editor.before = editor.texts;

    kit_settings_saved saved;
    detail::form_outcome outcome = edit(editor);
    if (outcome == detail::form_outcome::accepted) {
        for (std::size_t i = 0; i < form.fields.size(); ++i) {
            const detail::form_field_record& field = form.fields[i];
            std::memcpy(field.buffer, editor.texts[i].data(), std::size_t(field.width()));
            field.buffer[field.width()] = '\0';
        }
    } else {
        editor.texts = editor.before;
    }
    if (detail::find_window(form.window) == nullptr) {
        set_kit_status(status_no_active_window);
        return 1;
    }
    draw_form(editor, false);
    set_kit_status(outcome == detail::form_outcome::accepted ? status_ok : status_escape);
    return outcome == detail::form_outcome::accepted ? 0 : 1;
}

}  // namespace kit
