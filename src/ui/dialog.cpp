/*
 * Turns a dialog record into an open window and ties that window's life to an object. open_dialog
 * opens it, then adds title, shadow and texts, which all go to the active window. The returned
 * dialog_window reads answers and closes its window once.
 */
#include "ui/dialog.h"

#include "kit/keys.h"
#include "kit/window.h"
#include "ui/messages.h"

namespace ui {

dialog_window::dialog_window(kit::window_handle handle, const char* answers, char enter_answer)
    : handle_(handle), answers_(answers), enter_answer_(enter_answer) {}

dialog_window::~dialog_window() {
    close();
}

char dialog_window::answer() const {
    return kit::wait_key_from(answers_ ? answers_ : "", enter_answer_);
}

// A key handler run inside the dialog's key waits may have left another window on top: the
// dialog's own window is the one that closes.
void dialog_window::close() {
    // A handle of 0 marks the window as closed, so the destructor does nothing after an explicit
    // close().
    if (handle_ == 0) return;
    if (kit::active_window() != handle_) kit::activate_window(handle_);
    // Checked again because close_window takes no handle: if activation failed, no other window is
    // closed in its place.
    if (kit::active_window() == handle_) kit::close_window();
    handle_ = 0;
}

dialog_window open_dialog(const dialog& spec) {
    const kit::window_handle handle = kit::open_window({.top = spec.top,
                                                        .left = spec.left,
                                                        .bottom = spec.bottom,
                                                        .right = spec.right,
                                                        .border = spec.border,
                                                        .border_attr = spec.attr,
                                                        .text_attr = spec.attr});
    if (spec.title) kit::window_title(spec.title, kit::title_centre, spec.title_attr);
    add_shadow();
    for (const dialog_text& text : spec.texts) {
        if (!text.text) break;
        kit::window_print(text.row, text.col, text.attr, text.text);
    }
    kit::window_cursor(spec.cursor_row, spec.cursor_col);
    // Returned as a temporary, so no copy is made and no second destructor closes the window
    // early.
    return dialog_window(handle, spec.answers, spec.enter_answer);
}

active_window_scope::active_window_scope() : previous_(kit::active_window()) {}

active_window_scope::~active_window_scope() {
    if (previous_ != 0) kit::activate_window(previous_);
}

}  // namespace ui
