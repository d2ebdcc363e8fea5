#pragma once
// Question and message windows as records: one call opens a window with the standard shadow,
// its title and texts, and gives back an object that closes it. Beside it, the scope that
// makes the window that was active before a command active again when the command ends.
#include "kit/kit.h"

namespace ui {

struct dialog_text {
    int row, col;  // inside the window
    kit::attribute attr;
    const char* text;
};

constexpr int most_dialog_texts = 8;

// A plain value: a dialog can be kept in a table, made by a function and copied.
struct dialog {
    int top, left, bottom, right;  // outer corners
    int border;
    kit::attribute attr;                        // border and interior
    dialog_text texts[most_dialog_texts] = {};  // the first without text ends them
    const char* title = nullptr;                // centred in the top border
    kit::attribute title_attr = 0;
    int cursor_row = 0, cursor_col = 0;  // where the cursor waits for an answer or typing
    // A question's answers: the keys it takes (either case) and the one Enter stands for.
    const char* answers = nullptr;
    char enter_answer = 0;
};

// An open dialog; its window closes when the object ends or at close(), whichever is first.
class dialog_window {
  public:
    dialog_window(kit::window_handle handle, const char* answers, char enter_answer);
    dialog_window(const dialog_window&) = delete;
    dialog_window& operator=(const dialog_window&) = delete;
    ~dialog_window();

    // Waits for one of the dialog's answers: its upper-case letter, or 0 on Esc.
    char answer() const;
    void close();

  private:
    kit::window_handle handle_;
    const char* answers_;
    char enter_answer_;
};

// Opens the dialog's window over the screen and makes it the active window.
[[nodiscard]] dialog_window open_dialog(const dialog& spec);

// Remembers the active window and makes it active again when the scope ends.
class active_window_scope {
  public:
    active_window_scope();
    active_window_scope(const active_window_scope&) = delete;
    active_window_scope& operator=(const active_window_scope&) = delete;
    ~active_window_scope();

  private:
    kit::window_handle previous_;
};

}  // namespace ui
